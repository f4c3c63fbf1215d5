/*
 * Translates between VTODO components and the app's task values, and edits VTODOs in place without
 * contacting the store. Reading goes through item(), which gathers the text, due, parent and
 * creation time and derives the sort key from them. Writing goes through setters that remove the
 * old property before adding a new one, so a VTODO that is edited repeatedly doesn't collect
 * duplicates. A due is a wall time to the minute in both directions. The caller keeps ownership of
 * the component and saves it.
 */
#include "tasks/eds/TaskIcal.h"

#include "events/eds/EdsHandles.h"

#include <cmath>
#include <cstdio>

namespace TaskIcal {

namespace {

/// Seconds from 1970 to 0001-01-01 00:00 UTC: the creation of a VTODO that has none.
constexpr double kDistantPast = -62135596800.0;
// Shifts creation times so that even the distant past stays positive: -62135596800 + 100000000000
// = 37864403200. Without it the minus sign would upset the text order of the keys.
constexpr double kCreationOffset = 1e11;

// Zero-pads to twelve characters so that comparing text gives numeric order: 1700000000 becomes
// 001700000000.
QString padded(double secs)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%012.0f", std::round(secs));
    return QString::fromLatin1(buf);
}

icaltimetype utcNow(Instant now)
{
    return icaltime_from_timet_with_zone(static_cast<time_t>(now.wholeSecs()), 0, icaltimezone_get_utc_timezone());
}

// Takes ownership of p; a null p just removes. The search restarts at the first property because
// each pass detaches the one it found, and detaching doesn't free it.
void replace(icalcomponent* c, icalproperty_kind kind, icalproperty* p)
{
    while (icalproperty* old = icalcomponent_get_first_property(c, kind)) {
        icalcomponent_remove_property(c, old);
        icalproperty_free(old);
    }
    if (p)
        icalcomponent_add_property(c, p);
}

std::optional<QString> parentOf(icalcomponent* todo)
{
    for (icalproperty* p = icalcomponent_get_first_property(todo, ICAL_RELATEDTO_PROPERTY); p;
         p = icalcomponent_get_next_property(todo, ICAL_RELATEDTO_PROPERTY)) {
        icalparameter* type = icalproperty_get_first_parameter(p, ICAL_RELTYPE_PARAMETER);
        // A RELATED-TO without RELTYPE means a parent by the iCalendar default, so it is accepted.
        if (type && icalparameter_get_reltype(type) != ICAL_RELTYPE_PARENT)
            continue;
        const QString id = Eds::text(icalproperty_get_relatedto(p));
        if (!id.isEmpty())
            return id;
    }
    return std::nullopt;
}

} // namespace

std::optional<icaltimetype> storedDue(icalcomponent* todo)
{
    icalproperty* p = icalcomponent_get_first_property(todo, ICAL_DUE_PROPERTY);
    if (!p)
        return std::nullopt;
    const icaltimetype t = icalproperty_get_due(p);
    if (icaltime_is_null_time(t) || !icaltime_is_valid_time(t) || t.year <= 0 || t.month <= 0 || t.day <= 0)
        return std::nullopt;
    return t;
}

TaskItem item(icalcomponent* todo, const QString& listID, const AppCalendar& local)
{
    TaskItem t;
    t.id = Eds::text(icalcomponent_get_uid(todo));
    t.listID = listID;
    t.title = Eds::text(icalcomponent_get_summary(todo));
    if (icalproperty* d = icalcomponent_get_first_property(todo, ICAL_DESCRIPTION_PROPERTY))
        t.notes = Eds::text(icalproperty_get_description(d));
    if (const auto due = storedDue(todo)) {
        // A wall time, whatever zone the store keeps with it.
        t.dueHasTime = !due->is_date;
        t.due =
            local.date(due->year, due->month, due->day, t.dueHasTime ? due->hour : 0, t.dueHasTime ? due->minute : 0);
    }
    t.parentID = parentOf(todo);
    std::optional<double> created;
    if (icalproperty* c = icalcomponent_get_first_property(todo, ICAL_CREATED_PROPERTY)) {
        const icaltimetype ct = icalproperty_get_created(c);
        if (!icaltime_is_null_time(ct))
            created = static_cast<double>(icaltime_as_timet_with_zone(ct, icaltimezone_get_utc_timezone()));
    }
    // Needs t.due, so it comes after the due has been read.
    t.position = positionKey(t.due, created);
    return t;
}

// Orders dated tasks by due, then creation, with undated ones last. Due 1700000000 and creation
// 1699990000 give 0001700000000-101699990000; without a due the key is 1-101699990000.
QString positionKey(std::optional<Instant> due, std::optional<double> createdSecs)
{
    const QString head = due ? QLatin1Char('0') + padded(static_cast<double>(due->wholeSecs())) : QStringLiteral("1");
    return head + QLatin1Char('-') + padded(createdSecs.value_or(kDistantPast) + kCreationOffset);
}

std::optional<icaltimetype> dueValue(std::optional<Instant> due, bool hasTime, const AppCalendar& local)
{
    if (!due)
        return std::nullopt;
    const DateParts p = local.parts(*due);
    // The null time carries no zone and zero seconds, so the result is a floating time.
    icaltimetype t = icaltime_null_time();
    t.year = p.year;
    t.month = p.month;
    t.day = p.day;
    if (hasTime) {
        t.hour = p.hour;
        t.minute = p.minute;
    } else {
        t.is_date = 1;
    }
    return t;
}

// Zone and seconds are ignored: a stored 14:30:45 equals a wanted 14:30. A date never equals a
// date-time, not even one at midnight.
bool sameDue(const std::optional<icaltimetype>& a, const std::optional<icaltimetype>& b)
{
    if (!a || !b)
        return !a && !b;
    if (a->year != b->year || a->month != b->month || a->day != b->day || bool(a->is_date) != bool(b->is_date))
        return false;
    return a->is_date || (a->hour == b->hour && a->minute == b->minute);
}

void setDue(icalcomponent* todo, const std::optional<icaltimetype>& due)
{
    replace(todo, ICAL_DUE_PROPERTY, nullptr);
    if (!due)
        return;
    // A DATE value is written with VALUE=DATE by libical itself.
    icalcomponent_add_property(todo, icalproperty_new_due(*due));
}

void setText(icalcomponent* todo, icalproperty_kind kind, const std::optional<QString>& value)
{
    replace(todo, kind, nullptr);
    // Empty text is stored as no property at all, the same as no value.
    if (!value || value->isEmpty())
        return;
    const QByteArray bytes = value->toUtf8();
    icalproperty* p = icalproperty_new(kind);
    icalproperty_set_value(p, icalvalue_new_text(bytes.constData()));
    icalcomponent_add_property(todo, p);
}

// Either mark is enough, so a COMPLETED time counts whatever STATUS says.
bool isCompleted(icalcomponent* todo)
{
    if (icalcomponent_get_first_property(todo, ICAL_COMPLETED_PROPERTY))
        return true;
    icalproperty* s = icalcomponent_get_first_property(todo, ICAL_STATUS_PROPERTY);
    return s && icalproperty_get_status(s) == ICAL_STATUS_COMPLETED;
}

void setCompleted(icalcomponent* todo, bool done, Instant now)
{
    replace(
        todo, ICAL_STATUS_PROPERTY, icalproperty_new_status(done ? ICAL_STATUS_COMPLETED : ICAL_STATUS_NEEDSACTION));
    // Reopening must drop the COMPLETED time, or isCompleted() would still report the task as
    // done.
    replace(todo, ICAL_COMPLETED_PROPERTY, done ? icalproperty_new_completed(utcNow(now)) : nullptr);
    replace(todo, ICAL_PERCENTCOMPLETE_PROPERTY, icalproperty_new_percentcomplete(done ? 100 : 0));
    replace(todo, ICAL_LASTMODIFIED_PROPERTY, icalproperty_new_lastmodified(utcNow(now)));
}

void makeNew(icalcomponent* todo, const QString& uid, Instant now)
{
    const QByteArray bytes = uid.toUtf8();
    icalcomponent_set_uid(todo, bytes.constData());
    // item() later reads this time back for the sort key.
    replace(todo, ICAL_CREATED_PROPERTY, icalproperty_new_created(utcNow(now)));
    replace(todo, ICAL_DTSTAMP_PROPERTY, icalproperty_new_dtstamp(utcNow(now)));
    replace(todo, ICAL_LASTMODIFIED_PROPERTY, icalproperty_new_lastmodified(utcNow(now)));
    replace(todo, ICAL_STATUS_PROPERTY, icalproperty_new_status(ICAL_STATUS_NEEDSACTION));
}

} // namespace TaskIcal
