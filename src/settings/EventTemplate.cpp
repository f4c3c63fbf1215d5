/*
 * Gives a template its time label and converts it to and from its JSON record. The label works on
 * minutes counted from midnight and wraps them into one day. Reading fills missing members with
 * defaults first and settles the id last, because a record without an id gets one computed from
 * the finished content.
 */
#include "settings/EventTemplate.h"

#include "core/AppLocale.h"
#include "core/L.h"
#include "settings/CalendarRefJson.h"
#include "settings/JsonReader.h"
#include "settings/UuidText.h"

#include <QJsonDocument>

namespace {

// Division that rounds down, where C++ rounds towards zero: -30 / 60 is 0 there, but the remainder
// is not zero and the signs differ, so the result here is -1. b must not be 0.
qint64 floorDiv(qint64 a, qint64 b)
{
    qint64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// Wraps any minute count into one day. 1500 gives hour 25 - 24 = 1 and minute 0, so "1:00"; -30
// gives hour -1 + 24 = 23 and minute -30 + 60 = 30, so "23:30". Only the minute is padded to two
// digits.
QString clockText(qint64 m)
{
    const qint64 hour = floorDiv(m, 60) - floorDiv(m, 1440) * 24;
    const qint64 minute = m - floorDiv(m, 60) * 60;
    return QStringLiteral("%1:%2").arg(hour).arg(minute, 2, 10, QLatin1Char('0'));
}

// Fixed namespace of the ids given to templates that were stored without one.
const QUuid kTemplateIdNamespace(QStringLiteral("{6B0C7F5E-3A0D-4C55-9E86-2F1D3C4B8A17}"));

} // namespace

EventTemplate::EventTemplate(const QString& title,
                             bool isAllDay,
                             int startMinute,
                             int duration,
                             const QString& location,
                             const QString& notes,
                             const std::optional<CalendarRef>& calendar,
                             std::optional<int> alarmMinutes,
                             const QString& url)
    : id(QUuid::createUuid()), title(title), isAllDay(isAllDay), startMinute(startMinute), duration(duration),
      location(location), notes(notes), calendar(calendar), alarmMinutes(alarmMinutes), url(url)
{
}

QString EventTemplate::whenLabel() const
{
    if (isAllDay) {
        // Up to one day, 1440 minutes, the label has no day count; 2880 minutes give 2 days.
        if (duration < 1441)
            return L(QStringLiteral("終日"));
        return L(QStringLiteral("終日（%@日）"), QString::number(floorDiv(duration, 1440)));
    }
    // Widened before the addition, so a large start and duration from a file cannot overflow an
    // int. A start of 1380 with 120 minutes ends at 1500 and shows as 23:00 to 1:00.
    const qint64 start = startMinute;
    return clockText(start) + AppLocale::rangeDash() + clockText(start + duration);
}

QJsonObject EventTemplate::toJson() const
{
    QJsonObject o{{QStringLiteral("id"), UuidText::write(id)},
                  {QStringLiteral("title"), title},
                  {QStringLiteral("isAllDay"), isAllDay},
                  {QStringLiteral("startMinute"), startMinute},
                  {QStringLiteral("duration"), duration},
                  {QStringLiteral("location"), location},
                  {QStringLiteral("notes"), notes},
                  {QStringLiteral("url"), url}};
    // None is stored by leaving the member out, so it keeps meaning "the default at the time of
    // use" after a reload.
    if (calendar)
        o.insert(QStringLiteral("calendar"), CalendarRefJson::write(*calendar));
    if (alarmMinutes)
        o.insert(QStringLiteral("alarmMinutes"), *alarmMinutes);
    return o;
}

EventTemplate EventTemplate::fromJson(const QJsonValue& value, int position, const QString& path)
{
    const JsonReader r(value, path);
    EventTemplate t;
    t.title = r.optionalString(QStringLiteral("title")).value_or(QString());
    t.isAllDay = r.optionalBool(QStringLiteral("isAllDay")).value_or(false);
    // 540 is 9:00. This default and the 60 minutes below match the member initializers in the
    // header, so change both places together.
    t.startMinute = r.optionalInt(QStringLiteral("startMinute")).value_or(540);
    t.duration = r.optionalInt(QStringLiteral("duration")).value_or(60);
    t.location = r.optionalString(QStringLiteral("location")).value_or(QString());
    t.notes = r.optionalString(QStringLiteral("notes")).value_or(QString());
    if (const auto cal = r.optionalObject(QStringLiteral("calendar")))
        t.calendar = CalendarRefJson::read(*cal, r.memberPath(QStringLiteral("calendar")));
    t.alarmMinutes = r.optionalInt(QStringLiteral("alarmMinutes"));
    t.url = r.optionalString(QStringLiteral("url")).value_or(QString());

    // A stored id that is no UUID is an error and is not replaced by a derived one.
    if (const auto text = r.optionalString(QStringLiteral("id"))) {
        const std::optional<QUuid> id = UuidText::read(*text);
        if (!id)
            JsonReader::fail(r.memberPath(QStringLiteral("id")), QStringLiteral("a UUID"));
        t.id = *id;
    } else {
        // A fresh random id at every read would make the template a different one after each reload (the
        // editor's selection and updateTemplate() match by id), so the id comes from what the record holds.
        QJsonObject content = t.toJson();
        // toJson() has written the still null id; without it the name consists of the template's
        // content alone.
        content.remove(QStringLiteral("id"));
        // The position keeps two identical records apart. QJsonObject sorts its keys, so the order
        // of members in the file has no effect. Defaults are already filled in, so a record
        // without "duration" and one with 60 give the same name. Changing a default or the members
        // toJson() writes changes the derived ids.
        const QByteArray name =
            QByteArray::number(position) + '\n' + QJsonDocument(content).toJson(QJsonDocument::Compact);
        // A version 5 UUID is a hash of namespace and name, so equal input gives an equal id; a
        // different namespace would change every derived id.
        t.id = QUuid::createUuidV5(kTemplateIdNamespace, name);
    }
    return t;
}
