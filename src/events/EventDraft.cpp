/*
 * Builds drafts from single values or from an event as read, and compares and labels their
 * recurrence. Drafts made by either constructor start without hosted extras.
 */
#include "events/EventDraft.h"

#include "core/L.h"

EventDraft::EventDraft(const QString& t, Instant s, Instant e, bool allDay, const QString& calendar)
    : title(t), start(s), end(e), isAllDay(allDay), calendarID(calendar)
{
}

EventDraft::EventDraft(const EventInfo& e)
    : title(e.title), start(e.start), end(e.end), isAllDay(e.isAllDay), location(e.location.value_or(QString())),
      notes(e.notes.value_or(QString())), calendarID(e.calendarID), repeatChoice(e.repeatChoice),
      repeatFreq(e.repeatFreq), repeatInterval(e.repeatInterval), repeatEnd(e.repeatEnd), alarmMinutes(e.alarmMinutes),
      busy(e.busy), url(e.url.value_or(QString()))
{
}

EventDraft EventDraft::withoutGoogle() const
{
    EventDraft d = *this;
    d.google.reset();
    return d;
}

bool EventDraft::sameRepeat(const EventDraft& other) const
{
    if (repeatChoice != other.repeatChoice)
        return false;
    // Frequency, interval and end are not compared for these two, so drafts that differ just there
    // still count as the same recurrence.
    if (repeatChoice == RepeatChoice::None || repeatChoice == RepeatChoice::Custom)
        return true;
    // Only Every takes its rule from these fields. Two Weekly drafts with leftover intervals 1 and
    // 3 go on to the comparison of their ends.
    if (repeatChoice == RepeatChoice::Every &&
        (repeatFreq != other.repeatFreq || repeatInterval != other.repeatInterval))
        return false;
    return repeatEnd == other.repeatEnd;
}

QString EventDraft::repeatLabel() const
{
    if (repeatChoice == RepeatChoice::Every)
        return L(QStringLiteral("%@ %@ごと"), QString::number(repeatInterval), RepeatFreqs::unit(repeatFreq));
    return RepeatChoices::label(repeatChoice);
}
