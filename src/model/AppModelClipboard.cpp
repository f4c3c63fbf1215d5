// Copy, cut and paste of events inside the app, and the plain-text copies of a day or a week that go to the
// desktop's clipboard.

#include "model/AppModel.h"

#include "core/L.h"
#include "editing/DayText.h"

#include <algorithm>

// Holds selected events in an in-app clipboard and replays them onto the day under the keyboard,
// either as a move or as new copies. A selection flows through copySelected into copy, which
// stores the events with a cut flag and a pasteboard stamp; canPasteEvents compares that stamp,
// and pasteEvent works out one day offset for the whole group. The text path is separate:
// copyAsText builds its output from dayText and leaves the event clipboard alone.
void AppModel::copySelected(bool cut)
{
    const QList<EventInfo> selected = selectedEvents();
    if (selected.size() > 1) {
        copy(selected, cut);
        return;
    }
    const std::optional<EventInfo> event = cut ? editableSelection(L(QStringLiteral("カットする"))) : selectedEvent();
    if (event)
        copy({*event}, cut);
}

// A cut keeps just the writable events, while a copy takes them all. If nothing remains, it
// reports an error and returns before the earlier clipboard contents are replaced.
void AppModel::copy(const QList<EventInfo>& events, bool cut)
{
    if (events.isEmpty())
        return;
    QList<EventInfo> taken;
    for (const EventInfo& e : events) {
        if (!cut || isWritable(e))
            taken << e;
    }
    if (taken.isEmpty()) {
        setFlash(Flash(
            Flash::Kind::Error,
            L(QStringLiteral("「%@」は書き込めないカレンダーなので、カットできません"), calendarName(events.front()))));
        return;
    }
    setClipboard(EventClipboard::of(taken, cut));
    setClipboardStamp(m_pasteboard ? m_pasteboard->changeCount() : m_clipboardStamp);
    // Cutting five events of which two are read-only stores three and reports two as left out.
    const QString excluded =
        cut && taken.size() < events.size()
            ? L(QStringLiteral("（書き込めない予定%@件は除きました）"), QString::number(events.size() - taken.size()))
            : QString();
    QString text;
    if (taken.size() == 1)
        text =
            cut ? L(QStringLiteral("カットしました: %@（貼り付ける日を選んで Ctrl+V）"), taken.front().title) + excluded
                : L(QStringLiteral("コピーしました: %@（貼り付ける日を選んで Ctrl+V）"), taken.front().title);
    else
        text = cut ? L(QStringLiteral("%@件の予定をカットしました（貼り付ける日を選んで "
                                      "Ctrl+V。いちばん早い予定がその日に入ります）"),
                       QString::number(taken.size())) +
                         excluded
                   : L(QStringLiteral("%@件の予定をコピーしました（貼り付ける日を選んで "
                                      "Ctrl+V。いちばん早い予定がその日に入ります）"),
                       QString::number(taken.size()));
    setFlash(Flash(Flash::Kind::Done, text));
}

// A differing change count means the pasteboard has changed since the copy, so the stored events
// no longer count as current. Without a pasteboard the stamp is ignored.
bool AppModel::canPasteEvents() const
{
    return m_clipboard && (!m_pasteboard || m_pasteboard->changeCount() == m_clipboardStamp);
}

void AppModel::pasteEvent()
{
    if (!m_clipboard || m_clipboard->events.isEmpty())
        return;
    const EventClipboard clip = *m_clipboard;
    const AppCalendar& cal = calendar();
    const Instant earliest =
        std::min_element(clip.events.cbegin(), clip.events.cend(), [](const EventInfo& a, const EventInfo& b) {
            return a.start < b.start;
        })->start;
    // The earliest event lands on the keyboard day and the rest keep their spacing: events on the
    // 3rd and 5th pasted on the 10th give 7 days, so they land on the 10th and 12th.
    const int days = cal.daysBetween(cal.startOfDay(earliest), keyboardDay());
    if (clip.isCut) {
        // A cut can be pasted once, and even a same-day paste uses it up. The local clip keeps the
        // events available afterwards.
        setClipboard(std::nullopt);
        if (days == 0)
            return;
        if (clip.events.size() > 1) {
            shiftManyDays(clip.events, days);
            return;
        }
        const EventInfo& event = clip.events.front();
        // Calendar arithmetic keeps the wall-clock time, so one day across a clock change may be
        // 82,800 or 90,000 seconds.
        const double delta = event.start.secsTo(cal.add(CalUnit::Day, days, event.start));
        if (event.isRecurring) {
            setPendingShift(ShiftRequest{event, delta, delta});
            return;
        }
        const EventDraft draft = movedDraft(event, days, 0);
        save(event, draft, EditSpan::ThisEvent, L(QStringLiteral("移動しました")));
        reselect(event.eventID, draft.start);
        return;
    }
    QList<CopyPair> pairs;
    for (const EventInfo& event : clip.events) {
        EventDraft draft(event);
        draft.start = cal.add(CalUnit::Day, days, event.start);
        // Adding elapsed milliseconds preserves the duration, so a 90-minute event stays 90
        // minutes.
        draft.end = draft.start.addMs(event.end.ms() - event.start.ms());
        // Pasting an occurrence of a repeating event creates a single event, not a second series.
        draft.repeatChoice = RepeatChoice::None;
        draft.calendarID = copyCalendarID(event);
        pairs << CopyPair{event, draft};
    }
    createCopies(pairs, CopyKind::Paste);
}

QString AppModel::dayText(Instant date) const
{
    const AppCalendar& cal = calendar();
    const Instant start = cal.startOfDay(date);
    const Instant end = cal.add(CalUnit::Day, 1, start);
    return DayText::make(start, end, loadEvents(start, end, visibleCalendarIDs()));
}

void AppModel::copyAsText(bool week)
{
    const AppCalendar& cal = calendar();
    const Instant day = keyboardDay();
    QString text;
    if (week) {
        const Instant first = cal.startOfWeek(day);
        QStringList blocks;
        // Stepping by calendar days keeps each block on its own date when a day isn't 24 hours
        // long.
        for (int i = 0; i < 7; ++i)
            blocks << dayText(cal.add(CalUnit::Day, i, first));
        text = blocks.join(QStringLiteral("\n\n"));
    } else {
        text = dayText(day);
    }
    if (m_pasteboard)
        m_pasteboard->writeText(text);
    setFlash(Flash(Flash::Kind::Done,
                   week ? L(QStringLiteral("この週の予定をテキストでコピーしました"))
                        : L(QStringLiteral("%@の予定をテキストでコピーしました"), dayLabel(day, cal))));
}
