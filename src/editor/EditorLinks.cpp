#include "editor/EditorLinks.h"

#include <QRegularExpression>
#include <QUrl>

namespace {

// The characters a link may hold: ASCII only, so a link written straight before Japanese text ends there.
#define PLENNA_LINK_CHARS "[A-Za-z0-9\\-._~:/?#\\[\\]@!$&'()*+,;=%]"

const QRegularExpression& detector()
{
    static const QRegularExpression re(
        QStringLiteral(
            "(?:https?|mailto):" PLENNA_LINK_CHARS "+"
            "|(?<![A-Za-z0-9.@/])www\\." PLENNA_LINK_CHARS "+"
            // A mail address starts only where a run of its characters starts, so a long run
            // without "@" (a pasted "_____" line) is scanned once, not once per character.
            "|(?<![A-Za-z0-9._%+\\-@/])[A-Za-z0-9._%+\\-]+@[A-Za-z0-9\\-]+(?:\\.[A-Za-z0-9\\-]+)*\\.[A-Za-z]{2,24}"
            "|(?<![A-Za-z0-9.@/\\-])(?:[A-Za-z0-9](?:[A-Za-z0-9\\-]*[A-Za-z0-9])?\\.)+[A-Za-z]{2,24}\\b"
            "(?:/" PLENNA_LINK_CHARS "*)?"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

#undef PLENNA_LINK_CHARS

// Sentence punctuation that ends a link written in running text.
QString trimTrailing(QString s)
{
    static const QString kTrailing = QStringLiteral(".,;:!?)]'");
    while (!s.isEmpty() && kTrailing.contains(s.back())) {
        // A closing bracket stays when the link opened one itself.
        if (s.back() == QLatin1Char(')') && s.count(QLatin1Char('(')) >= s.count(QLatin1Char(')')))
            break;
        s.chop(1);
    }
    return s;
}

// What the detector reads a match as: a mail address becomes a mailto link, anything else without a scheme an
// http one.
QString detectedURL(const QString& match)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.\\-]*:"));
    if (scheme.match(match).hasMatch())
        return match;
    if (match.contains(QLatin1Char('@')))
        return QStringLiteral("mailto:") + match;
    return QStringLiteral("http://") + match;
}

} // namespace

std::optional<QString> EditorLinks::openableURL(const QString& text)
{
    QString s = text.trimmed();
    if (s.isEmpty() || s.contains(QLatin1Char(' ')))
        return std::nullopt;
    if (s.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        s.prepend(QStringLiteral("https://"));
    const QUrl url(s, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        if (url.host().isEmpty())
            return std::nullopt;
        return s;
    }
    if (scheme == QLatin1String("mailto") && s.size() > 7)
        return s;
    return std::nullopt;
}

QStringList EditorLinks::links(const QString& text)
{
    QStringList out;
    if (text.isEmpty())
        return out;
    auto it = detector().globalMatch(text);
    while (it.hasNext()) {
        const QString match = trimTrailing(it.next().captured(0));
        if (match.isEmpty())
            continue;
        std::optional<QString> link = openableURL(match);
        if (!link)
            link = openableURL(detectedURL(match));
        if (link && !out.contains(*link))
            out.append(*link);
    }
    return out;
}
