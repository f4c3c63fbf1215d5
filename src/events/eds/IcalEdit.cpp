/*
 * Writes the app's instants, strings and ids into libical components and reads a few parts back as
 * text. The writers replace: properties of a kind go before the new one is added, so a repeated
 * call leaves one. setTimes chooses between DATE values from dateOf and zoned ones from writeZone
 * and zonedTime, and timeProperty wraps either kind. newEvent gives a component only its UID and
 * DTSTAMP, so setFields and setTimes must follow.
 */
#include "events/eds/IcalEdit.h"

#include "core/L.h"
#include "events/eds/EdsMirror.h"

#include <QUuid>

#include <ctime>

namespace Eds {

namespace {

void setText(icalcomponent* c, icalproperty_kind kind, const std::optional<QString>& value)
{
    removeAll(c, kind);
    // No value leaves the property out altogether, while an empty string still writes an empty
    // one.
    if (!value)
        return;
    const QByteArray bytes = value->toUtf8();
    icalproperty* p = icalproperty_new(kind);
    icalproperty_set_value(p, icalvalue_new_text(bytes.constData()));
    icalcomponent_add_property(c, p);
}

void setTime(icalcomponent* c, icalproperty_kind kind, const icaltimetype& t)
{
    removeAll(c, kind);
    icalcomponent_add_property(c, timeProperty(kind, t));
}

} // namespace

QString placeholderTitle()
{
    return L(QStringLiteral("（名称未設定）"));
}

QString newUid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral("@plenna");
}

std::pair<QString, QString> splitEventID(const QString& eventID)
{
    const qsizetype slash = eventID.indexOf(QLatin1Char('/'));
    // "cal/a/b" gives "cal" and "a/b". With no slash, or one in first place, the whole text is
    // returned as the UID.
    if (slash <= 0)
        return {QString(), eventID};
    return {eventID.left(slash), eventID.mid(slash + 1)};
}

QString joinEventID(const QString& calendarID, const QString& uid)
{
    return calendarID + QLatin1Char('/') + uid;
}

Ical clone(const icalcomponent* c)
{
    return Ical(icalcomponent_new_clone(const_cast<icalcomponent*>(c)));
}

void removeAll(icalcomponent* c, icalproperty_kind kind)
{
    // Asks for the first property again each round because the last one is gone. Removing only
    // detaches it, so it must be freed here.
    while (icalproperty* p = icalcomponent_get_first_property(c, kind)) {
        icalcomponent_remove_property(c, p);
        icalproperty_free(p);
    }
}

void setUid(icalcomponent* c, const QString& uid)
{
    const QByteArray bytes = uid.toUtf8();
    icalcomponent_set_uid(c, bytes.constData());
}

icalproperty* timeProperty(icalproperty_kind kind, const icaltimetype& t)
{
    icalproperty* p = icalproperty_new(kind);
    icalproperty_set_value(p, t.is_date ? icalvalue_new_date(t) : icalvalue_new_datetime(t));
    // UTC values carry their own Z, and dates and floating times have no zone, so none of them
    // gets a TZID.
    if (!t.is_date && t.zone && !icaltime_is_utc(t)) {
        if (const char* tzid = icaltimezone_get_tzid(const_cast<icaltimezone*>(t.zone)))
            icalproperty_add_parameter(p, icalparameter_new_tzid(tzid));
    }
    return p;
}

icaltimetype dateOf(Instant t, const AppCalendar& local)
{
    const DateParts p = local.parts(t);
    icaltimetype d = icaltime_null_date();
    d.year = p.year;
    d.month = p.month;
    d.day = p.day;
    return d;
}

// The zone belongs to libical: callers must not free it.
icaltimezone* writeZone(const AppCalendar& local)
{
    const QByteArray id = local.zoneId().toUtf8();
    icaltimezone* z = icaltimezone_get_builtin_timezone(id.constData());
    return z ? z : icaltimezone_get_utc_timezone();
}

icaltimetype zonedTime(Instant t, icaltimezone* zone)
{
    const qint64 ms = t.ms();
    // Rounds down on both sides of 1970: 1500 ms gives 1 and -1500 ms gives -2, where plain
    // division would give -1.
    const qint64 secs = ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
    std::lock_guard guard(zoneLock());
    return wallTime(secs, zone);
}

void setTimes(icalcomponent* c, Instant start, Instant end, bool allDay, const AppCalendar& local)
{
    // iCalendar forbids DURATION beside DTEND, and an event read from elsewhere may have it.
    removeAll(c, ICAL_DURATION_PROPERTY);
    if (allDay) {
        const icaltimetype s = dateOf(start, local);
        // One second back puts an end at midnight on the last day covered; the day added next
        // makes it exclusive. 1 May 00:00 to 3 May 00:00 gives 2 May, then DTEND 3 May.
        icaltimetype e = dateOf(std::max(end, start).addMs(-1000), local);
        icaltime_adjust(&e, 1, 0, 0, 0);
        // An event that starts and ends at 1 May 00:00 arrives here with DTEND 1 May, which covers
        // nothing, so it becomes 2 May.
        if (icaltime_compare_date_only(e, s) <= 0) {
            e = s;
            icaltime_adjust(&e, 1, 0, 0, 0);
        }
        setTime(c, ICAL_DTSTART_PROPERTY, s);
        setTime(c, ICAL_DTEND_PROPERTY, e);
        return;
    }
    icaltimezone* zone = writeZone(local);
    setTime(c, ICAL_DTSTART_PROPERTY, zonedTime(start, zone));
    setTime(c, ICAL_DTEND_PROPERTY, zonedTime(end, zone));
}

void setFields(icalcomponent* c,
               const QString& title,
               const std::optional<QString>& location,
               const std::optional<QString>& notes)
{
    // The title is a plain string, so SUMMARY is written even when empty; callers put in the
    // placeholder first.
    setText(c, ICAL_SUMMARY_PROPERTY, title);
    setText(c, ICAL_LOCATION_PROPERTY, location);
    setText(c, ICAL_DESCRIPTION_PROPERTY, notes);
}

Ical newEvent(const QString& uid)
{
    Ical c(icalcomponent_new(ICAL_VEVENT_COMPONENT));
    setUid(c.get(), uid);
    icalcomponent_add_property(
        c.get(),
        icalproperty_new_dtstamp(icaltime_from_timet_with_zone(time(nullptr), 0, icaltimezone_get_utc_timezone())));
    return c;
}

icaltimetype shifted(const icaltimetype& t, qint64 shiftMs, int shiftDays, const AppCalendar& local)
{
    if (t.is_date) {
        icaltimetype r = t;
        icaltime_adjust(&r, shiftDays, 0, 0, 0);
        return r;
    }
    std::lock_guard guard(zoneLock());
    const Instant at = toInstant(t, local).addMs(shiftMs);
    // A floating time must stay without a zone: only its fields change, read from the same
    // calendar that turned it into an instant.
    if (!t.zone && !icaltime_is_utc(t)) {
        const DateParts p = local.parts(at);
        icaltimetype r = t;
        r.year = p.year;
        r.month = p.month;
        r.day = p.day;
        r.hour = p.hour;
        r.minute = p.minute;
        r.second = p.second;
        return r;
    }
    return wallTime(at.ms() / 1000, icaltime_is_utc(t) ? icaltimezone_get_utc_timezone() : t.zone);
}

QStringList alarmTexts(const icalcomponent* comp)
{
    auto* c = const_cast<icalcomponent*>(comp);
    QStringList out;
    for (icalcomponent* a = icalcomponent_get_first_component(c, ICAL_VALARM_COMPONENT); a;
         a = icalcomponent_get_next_component(c, ICAL_VALARM_COMPONENT)) {
        const IcalText s(icalcomponent_as_ical_string_r(a));
        out << QString::fromUtf8(s.get());
    }
    return out;
}

QString ridText(const icalcomponent* comp)
{
    icalproperty* p = icalcomponent_get_first_property(const_cast<icalcomponent*>(comp), ICAL_RECURRENCEID_PROPERTY);
    if (!p)
        return {};
    // The value's text lacks the zone, so 09:00 in two zones would look alike without the part
    // after the bar.
    icalparameter* tz = icalproperty_get_first_parameter(p, ICAL_TZID_PARAMETER);
    return text(icalproperty_get_value_as_string(p)) + QLatin1Char('|') +
           (tz ? text(icalparameter_get_tzid(tz)) : QString());
}

} // namespace Eds
