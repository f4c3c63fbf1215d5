/*
 * Gives change notices their display text and converts them to and from JSON. One table ties each
 * kind to its stored text, message key and icon, and the lookups in both directions go through it.
 * Reading is strict for a single notice, where a missing or malformed required member throws,
 * while the list reader catches that error entry by entry. Dates pass through NoticeTime in both
 * directions, so the shift of epoch stays in one place.
 */
#include "notices/ChangeNotice.h"

#include "core/AppLocale.h"
#include "core/L.h"
#include "input/QuickInput.h"
#include "settings/JsonReader.h"
#include "settings/UuidText.h"

#include <QJsonArray>

namespace {

constexpr double kReferenceSecs = 978307200.0; // 2001-01-01 00:00 UTC in seconds since 1970

struct KindInfo {
    ChangeNotice::Kind kind;
    const char* text;
    const char* key;
    const char* icon;
};

// Indexed by the enum's value, so the rows must stay in the order of Kind, and a new kind needs
// its row at the matching position. The second column is written to stored records; changing it
// makes existing ones unreadable.
constexpr KindInfo kKinds[] = {
    {ChangeNotice::Kind::Added, "added", "%@ に追加されました", "event_available"},
    {ChangeNotice::Kind::Removed, "removed", "%@ から削除されました", "event_busy"},
    {ChangeNotice::Kind::Moved, "moved", "%@ で日時が変更されました", "schedule"},
    {ChangeNotice::Kind::Renamed, "renamed", "%@ でタイトルが変更されました（変更前: 「%@」）", "edit"},
};

const KindInfo& info(ChangeNotice::Kind kind)
{
    return kKinds[static_cast<int>(kind)];
}

} // namespace

// An instant one minute after the reference date is stored as 60; earlier instants become
// negative.
double NoticeTime::toJson(Instant t)
{
    return t.secs() - kReferenceSecs;
}

Instant NoticeTime::fromJson(const QJsonValue& value, const QString& path)
{
    if (!value.isDouble())
        JsonReader::fail(path, QStringLiteral("a number"));
    return Instant::fromSecs(value.toDouble() + kReferenceSecs);
}

QString ChangeNotice::kindText(Kind kind)
{
    return QString::fromLatin1(info(kind).text);
}

// The match is exact, including case; an unknown text gives none, which fromJson turns into a read
// error.
std::optional<ChangeNotice::Kind> ChangeNotice::kindFrom(const QString& text)
{
    for (const KindInfo& k : kKinds)
        if (text == QLatin1String(k.text))
            return k.kind;
    return std::nullopt;
}

QString ChangeNotice::message() const
{
    // The message keys contain Japanese text and need UTF-8 decoding; the kind texts and icon
    // names are plain ASCII.
    const QString key = QString::fromUtf8(info(kind).key);
    // The renamed message has two placeholders, filled in this order: the calendar, then the
    // previous title.
    if (kind == Kind::Renamed)
        return L(key, calendarName, oldTitle.value_or(QString()));
    return L(key, calendarName);
}

QString ChangeNotice::icon() const
{
    return QString::fromLatin1(info(kind).icon);
}

QString ChangeNotice::when() const
{
    const auto point = [this](Instant t) {
        const QString day = QuickInput::dayLabel(t);
        return isAllDay ? L(QStringLiteral("%@ 終日"), day) : day + QLatin1Char(' ') + QuickInput::timeLabel(t);
    };
    // A moved notice can lack its old start, as ChangeDiff makes them for older events that came
    // into view. Such a notice falls through to the ordinary date line.
    if (kind == Kind::Moved && oldStart)
        return point(*oldStart) + QStringLiteral(" → ") + point(start);
    if (isAllDay)
        return point(start);
    return point(start) + AppLocale::rangeDash() + QuickInput::timeLabel(end);
}

QJsonObject ChangeNotice::toJson() const
{
    QJsonObject o{
        {QStringLiteral("id"), UuidText::write(id)},
        {QStringLiteral("kind"), kindText(kind)},
        {QStringLiteral("title"), title},
        {QStringLiteral("calendarName"), calendarName},
        {QStringLiteral("start"), NoticeTime::toJson(start)},
        {QStringLiteral("end"), NoticeTime::toJson(end)},
        {QStringLiteral("isAllDay"), isAllDay},
        {QStringLiteral("noticedAt"), NoticeTime::toJson(noticedAt)},
    };
    // Absent optionals are left out rather than written as null, so fromJson can tell by the
    // member's presence.
    if (oldStart)
        o.insert(QStringLiteral("oldStart"), NoticeTime::toJson(*oldStart));
    if (oldTitle)
        o.insert(QStringLiteral("oldTitle"), *oldTitle);
    return o;
}

ChangeNotice ChangeNotice::fromJson(const QJsonValue& value, const QString& path)
{
    const JsonReader r(value, path);
    ChangeNotice n;
    const std::optional<QUuid> id = UuidText::read(r.requiredString(QStringLiteral("id")));
    if (!id)
        JsonReader::fail(r.memberPath(QStringLiteral("id")), QStringLiteral("a UUID"));
    // Dereferencing here depends on fail throwing rather than returning; the kind below relies on
    // the same.
    n.id = *id;
    const std::optional<Kind> kind = kindFrom(r.requiredString(QStringLiteral("kind")));
    if (!kind)
        JsonReader::fail(r.memberPath(QStringLiteral("kind")), QStringLiteral("a known kind"));
    n.kind = *kind;
    n.title = r.requiredString(QStringLiteral("title"));
    n.calendarName = r.requiredString(QStringLiteral("calendarName"));
    const auto date = [&r](const char* name) {
        const QString key = QString::fromLatin1(name);
        return NoticeTime::fromJson(r.required(key), r.memberPath(key));
    };
    n.start = date("start");
    n.end = date("end");
    const QJsonValue allDay = r.required(QStringLiteral("isAllDay"));
    // toBool would quietly turn any other type into false, so the type is checked first.
    if (!allDay.isBool())
        JsonReader::fail(r.memberPath(QStringLiteral("isAllDay")), QStringLiteral("a Boolean"));
    n.isAllDay = allDay.toBool();
    n.noticedAt = date("noticedAt");
    // The old start may be missing, but one that is present and not a number rejects the whole
    // notice.
    if (r.has(QStringLiteral("oldStart")))
        n.oldStart = date("oldStart");
    n.oldTitle = r.optionalString(QStringLiteral("oldTitle"));
    return n;
}

QList<ChangeNotice> ChangeNotice::listFromJson(const QJsonValue& value)
{
    QList<ChangeNotice> out;
    // Anything but an array converts to an empty one, so the loop does not run.
    const QJsonArray array = value.toArray();
    for (qsizetype i = 0; i < array.size(); ++i) {
        try {
            // The path uses the position in the stored array, which also counts skipped entries.
            out << fromJson(array.at(i), QStringLiteral("notices[%1]").arg(i));
        } catch (const JsonReadError&) {
            // Skipped; the rest are still worth showing.
        }
    }
    return out;
}

QJsonArray ChangeNotice::listToJson(const QList<ChangeNotice>& notices)
{
    QJsonArray array;
    for (const ChangeNotice& n : notices)
        array.append(n.toJson());
    return array;
}
