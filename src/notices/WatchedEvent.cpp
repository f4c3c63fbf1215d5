/*
 * Makes a snapshot entry from a listed event and carries it to JSON and back. toJson() and
 * fromJson() mirror each other, so a member added to one is needed in the other. Only the creation
 * time and the UID may be absent, and they are then left out of the object instead of written as
 * null.
 */
#include "notices/WatchedEvent.h"

#include "notices/ChangeNotice.h"
#include "settings/JsonReader.h"

namespace {

// Serves key(), where different times must not end up as the same text: 700000000 stays
// "700000000", and half a second more gives "700000000.5".
QString shortest(double secs)
{
    // 17 significant digits read back to the same double; 'g' drops the zeros that are not needed.
    return QString::number(secs, 'g', 17);
}

bool requiredBool(const JsonReader& r, const QString& name)
{
    const QJsonValue v = r.required(name);
    // toBool() quietly returns false for a string or a number, so the type is checked before it.
    if (!v.isBool())
        JsonReader::fail(r.memberPath(name), QStringLiteral("a Boolean"));
    return v.toBool();
}

} // namespace

WatchedEvent WatchedEvent::from(const EventInfo& e)
{
    WatchedEvent w;
    w.eventID = e.eventID;
    w.title = e.title;
    w.start = e.start;
    w.end = e.end;
    w.isAllDay = e.isAllDay;
    w.calendarID = e.calendarID;
    w.isRecurring = e.isRecurring;
    w.created = e.created;
    // An empty UID counts as none. Kept, it would be the identity() of every such event and make
    // them all look like one.
    if (e.externalID && !e.externalID->isEmpty())
        w.uid = e.externalID;
    return w;
}

QString WatchedEvent::key() const
{
    // For example "work|Lunch|700000000|700003600". The ids, the creation time and the two flags
    // stay out, so they may differ between events with equal keys.
    return calendarID + QLatin1Char('|') + title + QLatin1Char('|') + shortest(start.secs()) + QLatin1Char('|') +
           shortest(end.secs());
}

QJsonObject WatchedEvent::toJson() const
{
    QJsonObject o{
        {QStringLiteral("eventID"), eventID},
        {QStringLiteral("title"), title},
        {QStringLiteral("start"), NoticeTime::toJson(start)},
        {QStringLiteral("end"), NoticeTime::toJson(end)},
        {QStringLiteral("isAllDay"), isAllDay},
        {QStringLiteral("calendarID"), calendarID},
        {QStringLiteral("isRecurring"), isRecurring},
    };
    if (created)
        o.insert(QStringLiteral("created"), NoticeTime::toJson(*created));
    if (uid)
        o.insert(QStringLiteral("uid"), *uid);
    return o;
}

WatchedEvent WatchedEvent::fromJson(const QJsonValue& value, const QString& path)
{
    const JsonReader r(value, path);
    WatchedEvent w;
    w.eventID = r.requiredString(QStringLiteral("eventID"));
    w.title = r.requiredString(QStringLiteral("title"));
    w.start = NoticeTime::fromJson(r.required(QStringLiteral("start")), r.memberPath(QStringLiteral("start")));
    w.end = NoticeTime::fromJson(r.required(QStringLiteral("end")), r.memberPath(QStringLiteral("end")));
    w.isAllDay = requiredBool(r, QStringLiteral("isAllDay"));
    w.calendarID = r.requiredString(QStringLiteral("calendarID"));
    w.isRecurring = requiredBool(r, QStringLiteral("isRecurring"));
    // Asked for only when present, since toJson() leaves it out for an event without a creation
    // time.
    if (r.has(QStringLiteral("created")))
        w.created =
            NoticeTime::fromJson(r.required(QStringLiteral("created")), r.memberPath(QStringLiteral("created")));
    w.uid = r.optionalString(QStringLiteral("uid"));
    return w;
}
