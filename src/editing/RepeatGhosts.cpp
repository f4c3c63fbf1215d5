/*
 * Works out preview events for the repeat rule of a draft. The choice is first reduced to a
 * calendar unit and an interval, then the loop steps through the occurrences by index until the
 * count, the end date, the loaded range or the cap stops it.
 */
#include "editing/RepeatGhosts.h"

#include "core/L.h"

QList<EventInfo>
RepeatGhosts::make(const EventDraft& draft, bool isNew, const TimeRange& loaded, const AppCalendar& calendar)
{
    QList<EventInfo> out;
    if (draft.repeatChoice == RepeatChoice::None || draft.repeatChoice == RepeatChoice::Custom)
        return out;
    RepeatFreq freq = draft.repeatFreq;
    // At least 1, since an interval of 0 would put every occurrence on the same start.
    int interval = std::max(draft.repeatInterval, 1);
    if (draft.repeatChoice != RepeatChoice::Every) {
        const auto fixed = RepeatChoices::fixed(draft.repeatChoice);
        if (!fixed)
            return out;
        freq = fixed->first;
        interval = fixed->second;
    }
    CalUnit unit = CalUnit::Day;
    switch (freq) {
    case RepeatFreq::Daily:
        unit = CalUnit::Day;
        break;
    case RepeatFreq::Weekly:
        unit = CalUnit::Week;
        break;
    case RepeatFreq::Monthly:
        unit = CalUnit::Month;
        break;
    case RepeatFreq::Yearly:
        unit = CalUnit::Year;
        break;
    }
    const qint64 length = draft.end.ms() - draft.start.ms();
    std::optional<Instant> until;
    // The end day itself still counts, so the limit is the start of the day after: until 10 May
    // admits starts before 11 May.
    if (draft.repeatEnd.kind == RepeatEnd::Kind::Until)
        until = calendar.add(CalUnit::Day, 1, calendar.startOfDay(draft.repeatEnd.until));
    std::optional<int> count;
    if (draft.repeatEnd.kind == RepeatEnd::Kind::Count)
        count = draft.repeatEnd.count;
    // Index 0 is the draft's own occurrence. An existing event skips it but it still uses up the
    // count: a count of 3 leaves indexes 1 and 2.
    for (int index = isNew ? 0 : 1;; ++index) {
        if (count && index >= *count)
            break;
        // Counted from the draft's start, not from the occurrence before, so a date shifted by a
        // short month does not shift the later ones.
        const Instant start = calendar.add(unit, index * interval, draft.start);
        // This is what ends a rule without count or end date.
        if ((until && start >= *until) || start >= loaded.end)
            break;
        const Instant end = start.addMs(length);
        // Occurrences over before the loaded range are passed by, yet their indexes count.
        if (end > loaded.start) {
            EventInfo ghost;
            ghost.eventID = QString::fromLatin1(kID);
            ghost.title = draft.title.isEmpty() ? L(QStringLiteral("新規予定")) : draft.title;
            ghost.start = start;
            ghost.end = end;
            ghost.isAllDay = draft.isAllDay;
            if (!draft.location.isEmpty())
                ghost.location = draft.location;
            ghost.calendarID = draft.calendarID;
            ghost.isRecurring = true;
            out << ghost;
        }
        if (out.size() >= kMax)
            break;
    }
    return out;
}
