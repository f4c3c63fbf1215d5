/*
 * Translates between libical's properties and the choices of the event editor: repetition, alarm,
 * availability and link. Reading is cautious: a rule or alarm that the choices cannot express
 * comes back as Custom or `keep`. applyExtras() writes in the other direction and leaves those two
 * values untouched, so details the editor cannot show survive an edit. It compares the draft with
 * the state read before and changes just the properties whose choice differs. rule() and setEnd()
 * build the RRULE it writes; end() is the reverse of setEnd().
 */
#include "events/eds/IcalChoices.h"

#include <QUrl>

#include <cmath>

namespace {

// libical closes its BY arrays with this marker, so finding it in the first slot means the part is
// absent.
bool hasAny(const short* values)
{
    return values[0] != ICAL_RECURRENCE_ARRAY_MAX;
}

bool hasMoreThanOne(const short* values)
{
    return values[0] != ICAL_RECURRENCE_ARRAY_MAX && values[1] != ICAL_RECURRENCE_ARRAY_MAX;
}

icaltimetype utcTime(Instant t)
{
    // Whole seconds: UNTIL and triggers have no finer unit.
    const qint64 ms = t.ms();
    // Rounds down on both sides of 1970, where plain division would round negative values up: 1999
    // ms gives 1, -1 ms gives -1, -1000 ms gives -1 and -1001 ms gives -2.
    const qint64 secs = ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
    return icaltime_from_timet_with_zone(static_cast<time_t>(secs), 0, icaltimezone_get_utc_timezone());
}

QString trimmedSpacesAndTabs(const QString& s)
{
    qsizetype from = 0;
    qsizetype to = s.size();
    auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (from < to && blank(s.at(from)))
        ++from;
    while (to > from && blank(s.at(to - 1)))
        --to;
    return s.mid(from, to - from);
}

void removeAll(icalcomponent* c, icalproperty_kind kind)
{
    // Starts again from the first property each time, since removing one disturbs libical's
    // iteration. Removal detaches the property and leaves it to the caller, so it must come before
    // the free.
    while (icalproperty* p = icalcomponent_get_first_property(c, kind)) {
        icalcomponent_remove_property(c, p);
        icalproperty_free(p);
    }
}

void removeAlarms(icalcomponent* vevent)
{
    while (icalcomponent* a = icalcomponent_get_first_component(vevent, ICAL_VALARM_COMPONENT)) {
        icalcomponent_remove_component(vevent, a);
        icalcomponent_free(a);
    }
}

bool startsOnDate(icalcomponent* vevent)
{
    icalproperty* p = icalcomponent_get_first_property(vevent, ICAL_DTSTART_PROPERTY);
    // A component without DTSTART counts as timed.
    return p && icalproperty_get_dtstart(p).is_date;
}

} // namespace

icalrecurrencetype_frequency IcalChoices::frequency(RepeatFreq f)
{
    switch (f) {
    case RepeatFreq::Daily:
        return ICAL_DAILY_RECURRENCE;
    case RepeatFreq::Weekly:
        return ICAL_WEEKLY_RECURRENCE;
    case RepeatFreq::Monthly:
        return ICAL_MONTHLY_RECURRENCE;
    case RepeatFreq::Yearly:
        return ICAL_YEARLY_RECURRENCE;
    }
    // Reached just for a value outside the enum.
    return ICAL_YEARLY_RECURRENCE;
}

RepeatFreq IcalChoices::freq(icalrecurrencetype_frequency f)
{
    switch (f) {
    case ICAL_DAILY_RECURRENCE:
        return RepeatFreq::Daily;
    case ICAL_WEEKLY_RECURRENCE:
        return RepeatFreq::Weekly;
    case ICAL_MONTHLY_RECURRENCE:
        return RepeatFreq::Monthly;
    // Finer frequencies such as HOURLY would also land here, so read() turns them away before it
    // calls this.
    default:
        return RepeatFreq::Yearly;
    }
}

void IcalChoices::setEnd(icalrecurrencetype& rule, const RepeatEnd& end, const AppCalendar& calendar, bool dateOnly)
{
    // COUNT and UNTIL exclude each other in a rule, so both are cleared first. This also lets
    // applyExtras() call setEnd() again on a rule that already has an end.
    rule.count = 0;
    rule.until = icaltime_null_time();
    switch (end.kind) {
    case RepeatEnd::Kind::Never:
        return;
    case RepeatEnd::Kind::Count:
        // A count of 0 would mean no limit to libical, so 0 or less becomes 1.
        rule.count = std::max(end.count, 1);
        return;
    case RepeatEnd::Kind::Until:
        // RFC 5545 wants UNTIL to have the value type of DTSTART: a plain date, without time or
        // zone, for an all-day series.
        if (dateOnly) {
            const DateParts d = calendar.parts(end.until);
            icaltimetype day = icaltime_null_date();
            day.year = d.year;
            day.month = d.month;
            day.day = d.day;
            rule.until = day;
            return;
        }
        // The last second of that day: the next day's start minus one second, so that a day of 23 or 25 hours
        // ends at its own 23:59:59.
        const Instant nextDay = calendar.add(CalUnit::Day, 1, calendar.startOfDay(end.until));
        // For an end on 10 March in a UTC+9 zone, the next day starts at 15:00:00 UTC on the 10th,
        // so UNTIL becomes 14:59:59 UTC.
        rule.until = utcTime(nextDay.addMs(-1000));
        return;
    }
}

RepeatEnd IcalChoices::end(const icalrecurrencetype& rule, const AppCalendar& calendar)
{
    // UNTIL is looked at before COUNT. A date or a floating time is read on the user's calendar, a
    // UTC or zoned one as its exact instant.
    if (!icaltime_is_null_time(rule.until)) {
        const icaltimetype u = rule.until;
        if (u.is_date)
            return RepeatEnd::upTo(calendar.date(u.year, u.month, u.day));
        if (icaltime_is_utc(u))
            return RepeatEnd::upTo(Instant::fromMs(qint64(icaltime_as_timet_with_zone(u, nullptr)) * 1000));
        if (u.zone)
            return RepeatEnd::upTo(Instant::fromMs(qint64(icaltime_as_timet_with_zone(u, u.zone)) * 1000));
        return RepeatEnd::upTo(calendar.date(u.year, u.month, u.day, u.hour, u.minute, u.second));
    }
    if (rule.count > 0)
        return RepeatEnd::after(rule.count);
    return RepeatEnd::never();
}

IcalChoices::ReadRepeat IcalChoices::read(const std::vector<icalrecurrencetype>& rules, const AppCalendar& calendar)
{
    ReadRepeat r;
    if (rules.empty())
        return r;
    // The answer for whatever the editor cannot show, including several rules at once;
    // applyExtras() does not rewrite a Custom repetition.
    ReadRepeat custom;
    custom.choice = RepeatChoice::Custom;
    if (rules.size() > 1)
        return custom;
    const icalrecurrencetype& rule = rules.front();
    // A single BYDAY or BYMONTHDAY value is let through: WEEKLY;BYDAY=MO reads as weekly, while
    // BYDAY=MO,WE becomes Custom. The other BY parts make the rule Custom with even one value.
    if (hasAny(rule.by_set_pos) || hasMoreThanOne(rule.by_day) || hasMoreThanOne(rule.by_month_day) ||
        hasAny(rule.by_month) || hasAny(rule.by_week_no) || hasAny(rule.by_year_day))
        return custom;
    if (hasAny(rule.by_hour) || hasAny(rule.by_minute) || hasAny(rule.by_second))
        return custom;
    if (rule.freq != ICAL_DAILY_RECURRENCE && rule.freq != ICAL_WEEKLY_RECURRENCE &&
        rule.freq != ICAL_MONTHLY_RECURRENCE && rule.freq != ICAL_YEARLY_RECURRENCE)
        return custom;
    r.freq = freq(rule.freq);
    r.interval = std::max<int>(rule.interval, 1);
    r.choice = RepeatChoices::preset(r.freq, r.interval);
    r.end = end(rule, calendar);
    return r;
}

std::optional<icalrecurrencetype> IcalChoices::rule(
    RepeatChoice choice, RepeatFreq f, int interval, const RepeatEnd& repeatEnd, const AppCalendar& calendar)
{
    RepeatFreq useFreq = f;
    int useInterval = std::max(interval, 1);
    if (choice == RepeatChoice::None || choice == RepeatChoice::Custom)
        return std::nullopt;
    // A fixed choice brings its own frequency and interval, which replace the ones passed in.
    if (const auto fixed = RepeatChoices::fixed(choice)) {
        useFreq = fixed->first;
        useInterval = fixed->second;
    }
    icalrecurrencetype r;
    // Sets the BY arrays to their end marker; left uninitialized, they would add arbitrary parts
    // to the rule.
    icalrecurrencetype_clear(&r);
    r.freq = frequency(useFreq);
    // libical keeps the interval in a short, so 40000 is written as 32767 instead of wrapping to a
    // negative number.
    r.interval = static_cast<short>(std::min(useInterval, 32767));
    setEnd(r, repeatEnd, calendar);
    return r;
}

std::optional<int> IcalChoices::readAlarms(const std::vector<icalcomponent*>& alarms)
{
    if (alarms.empty())
        return std::nullopt;
    // One number of minutes from the start cannot stand for several alarms, a fixed trigger time
    // or a trigger counted from the end, so these all read as `keep`.
    if (alarms.size() > 1)
        return AlarmChoice::keep;
    icalproperty* trigger = icalcomponent_get_first_property(alarms.front(), ICAL_TRIGGER_PROPERTY);
    if (!trigger)
        return AlarmChoice::keep;
    const icaltriggertype t = icalproperty_get_trigger(trigger);
    if (!icaltime_is_null_time(t.time))
        return AlarmChoice::keep;
    if (icalparameter* related = icalproperty_get_first_parameter(trigger, ICAL_RELATED_PARAMETER)) {
        if (icalparameter_get_related(related) == ICAL_RELATED_END)
            return AlarmChoice::keep;
    }
    const int secs = icaldurationtype_as_int(t.duration);
    // Negative values lie before the start: -900 seconds gives -15. Parts of a minute go to the
    // nearest one, halves away from zero, so -90 seconds gives -2.
    return static_cast<int>(std::lround(secs / 60.0));
}

bool IcalChoices::applyExtras(icalcomponent* vevent,
                              const EventDraft& draft,
                              const std::optional<EventDraft>& before,
                              const AppCalendar& calendar,
                              Availability availability)
{
    // 1. Recurrence: only a choice that differs from what was read is written.
    bool wroteRecurrence = false;
    if (draft.repeatChoice != RepeatChoice::Custom) {
        // Without a state before, the event is new and has no rule yet, so None needs no write.
        const bool unchanged = before ? draft.sameRepeat(*before) : draft.repeatChoice == RepeatChoice::None;
        if (!unchanged) {
            removeAll(vevent, ICAL_RRULE_PROPERTY);
            auto r = rule(draft.repeatChoice, draft.repeatFreq, draft.repeatInterval, draft.repeatEnd, calendar);
            if (r) {
                // rule() gave UNTIL as a UTC time; for an all-day event the end is set once more
                // as a date.
                if (startsOnDate(vevent))
                    setEnd(*r, draft.repeatEnd, calendar, true);
                icalcomponent_add_property(vevent, icalproperty_new_rrule(*r));
            } else {
                // Without a rule the exceptions and extra dates of the old series mean nothing.
                removeAll(vevent, ICAL_EXDATE_PROPERTY);
                removeAll(vevent, ICAL_RDATE_PROPERTY);
            }
            // Also set when the rule was taken away, so the caller learns of both kinds of change.
            wroteRecurrence = true;
        }
    }

    // 2. Alarm.
    const std::optional<int> a = draft.alarmMinutes;
    bool writeAlarm = false;
    // No alarm in the draft removes the existing ones, `keep` leaves them alone, and a number is
    // written when it differs from what was read. A number chosen over `keep` therefore replaces
    // alarms that could not be shown.
    if (before) {
        const std::optional<int> b = before->alarmMinutes;
        if (!a && b)
            removeAlarms(vevent);
        else if (a && *a != AlarmChoice::keep && (!b || *b != *a))
            writeAlarm = true;
    } else if (a && *a != AlarmChoice::keep) {
        writeAlarm = true;
    }
    if (writeAlarm) {
        removeAlarms(vevent);
        icalcomponent* alarm = icalcomponent_new(ICAL_VALARM_COMPONENT);
        icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
        // Starting from 0 leaves the trigger's absolute time null, which marks it as relative to
        // the start; -15 minutes then becomes a duration of -900 seconds.
        icaltriggertype trigger = icaltriggertype_from_int(0);
        trigger.duration = icaldurationtype_from_int(*a * 60);
        icalcomponent_add_property(alarm, icalproperty_new_trigger(trigger));
        const QByteArray text = draft.title.toUtf8();
        // RFC 5545 requires a description in a DISPLAY alarm, so the title serves as one.
        icalcomponent_add_property(alarm, icalproperty_new_description(text.constData()));
        // From here the event owns the alarm, so it is not freed here.
        icalcomponent_add_component(vevent, alarm);
    }

    // 3. Availability.
    if ((before && before->busy != draft.busy) || (!before && !draft.busy)) {
        // A new busy event does not get this far, as a missing TRANSP already means busy. When the
        // calendar does not support the wanted state, the stored one stays.
        const bool supported = draft.busy ? availability.supportsBusy : availability.supportsFree;
        if (supported) {
            removeAll(vevent, ICAL_TRANSP_PROPERTY);
            icalcomponent_add_property(
                vevent, icalproperty_new_transp(draft.busy ? ICAL_TRANSP_OPAQUE : ICAL_TRANSP_TRANSPARENT));
        }
    }

    // 4. Link.
    const QString beforeUrl = before ? before->url : QString();
    if (draft.url != beforeUrl) {
        // The old link goes before the new text is examined, so blank text, or text that strict
        // parsing rejects, leaves the event without one.
        removeAll(vevent, ICAL_URL_PROPERTY);
        const QString text = trimmedSpacesAndTabs(draft.url);
        if (!text.isEmpty()) {
            const QUrl url(text, QUrl::StrictMode);
            if (url.isValid() && !url.isEmpty()) {
                // Percent-encoding turns characters outside ASCII into a form that a URI value may
                // hold.
                const QByteArray bytes = url.toString(QUrl::FullyEncoded).toUtf8();
                icalcomponent_add_property(vevent, icalproperty_new_url(bytes.constData()));
            }
        }
    }
    return wroteRecurrence;
}
