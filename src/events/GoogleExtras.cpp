/*
 * Decides when a draft's extras need the hosted path, folds a typed address into the attendee
 * list, and maps visibility and attendee answers to raw values and localized labels. A typed
 * address counts for isEmpty() only once commitTyping() has moved it into the list, so the order
 * of these two calls matters.
 */
#include "events/GoogleExtras.h"

#include "core/L.h"

#include <algorithm>

bool GoogleExtras::isEmpty() const
{
    return visibility == Visibility::Default && attendees.isEmpty() && !meet && attachments.isEmpty() &&
           pendingFiles.isEmpty();
}

bool GoogleExtras::looksLikeEmail(const QString& text)
{
    return text.contains(QLatin1Char('@')) && text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char(' '));
}

std::optional<QString> GoogleExtras::commitTyping()
{
    // Spaces and tabs only: a line break is part of what was typed.
    const auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    qsizetype from = 0;
    qsizetype to = typingAttendee.size();
    while (from < to && blank(typingAttendee.at(from)))
        ++from;
    while (to > from && blank(typingAttendee.at(to - 1)))
        --to;
    const QString text = typingAttendee.mid(from, to - from);
    if (text.isEmpty())
        return std::nullopt;
    // Returns before the field is cleared, so the rejected text is still there to be corrected. A
    // returned string always means an error; blank, added and already listed input all give none.
    if (!looksLikeEmail(text))
        return L(QStringLiteral("出席者の「%@」は、メールアドレスの形式が正しくありません"), text);
    const bool listed = std::any_of(attendees.cbegin(), attendees.cend(), [&](const Attendee& a) {
        return a.email.compare(text, Qt::CaseInsensitive) == 0;
    });
    if (!listed)
        attendees.append(Attendee{text, std::nullopt, std::nullopt});
    typingAttendee.clear();
    return std::nullopt;
}

QList<GoogleExtras::Visibility> GoogleExtras::visibilities()
{
    return {Visibility::Default, Visibility::Public, Visibility::Private};
}

QString GoogleExtras::rawValue(Visibility v)
{
    switch (v) {
    case Visibility::Default:
        return QStringLiteral("default");
    case Visibility::Public:
        return QStringLiteral("public");
    case Visibility::Private:
        return QStringLiteral("private");
    }
    return {};
}

std::optional<GoogleExtras::Visibility> GoogleExtras::visibilityFromRaw(const QString& raw)
{
    // Searches through rawValue(), so both directions share one set of strings. A new visibility
    // must also be added to visibilities(), or its raw value will not be recognized here.
    for (const Visibility v : visibilities()) {
        if (rawValue(v) == raw)
            return v;
    }
    return std::nullopt;
}

QString GoogleExtras::label(Visibility v)
{
    switch (v) {
    case Visibility::Default:
        return L(QStringLiteral("デフォルト"));
    case Visibility::Public:
        return L(QStringLiteral("公開"));
    case Visibility::Private:
        return L(QStringLiteral("非公開"));
    }
    return {};
}

std::optional<QString> GoogleExtras::responseLabel(const std::optional<QString>& response)
{
    if (!response)
        return std::nullopt;
    if (*response == QLatin1String("accepted"))
        return L(QStringLiteral("参加"));
    if (*response == QLatin1String("declined"))
        return L(QStringLiteral("不参加"));
    if (*response == QLatin1String("tentative"))
        return L(QStringLiteral("未定"));
    if (*response == QLatin1String("needsAction"))
        return L(QStringLiteral("未回答"));
    // An unknown answer gives no label, the same as a missing one, so callers cannot tell the two
    // apart.
    return std::nullopt;
}
