/*
 * Drives an AppModel through edits as a user would make them (drags, resizes, duplicates, cut and
 * paste, bulk nudges, keyboard steps, jumps to a date) and checks the message it flashes, the
 * events in the store and the undo stack. The fixture puts one refusing store behind the model and
 * keeps hold of it, so a test can change that store directly and compare what the model has loaded
 * with what was really written. Events are found by title and returned as copies, so one fetched
 * before an edit keeps showing the old state. The clock-change test uses no fixture, because its
 * time zone has to be set before its calendar and model exist.
 */
#include "ModelFixture.h"

#include "editing/FlakySource.h"
#include "editing/Pasteboard.h"
#include "support/ZoneGuard.h"

namespace {

/// The demo store refusing to create events with some titles.
class RefusingSource : public FlakySource {
public:
    // Titles are compared as a whole. The set starts empty, so creation goes on to the base class
    // until a test fills it.
    QSet<QString> refused;
    QString create(const EventDraft& draft) override
    {
        // Throws before the base class is called, so a refused event leaves nothing behind in the
        // store.
        if (refused.contains(draft.title))
            throw StoreError(QStringLiteral("busy"));
        return FlakySource::create(draft);
    }
};

// Keeps the text in memory and counts the writes. The model can compare changeCount() with the
// value after its own copy to tell whether the clipboard has since been written again.
class CountingPasteboard : public Pasteboard {
public:
    int changeCount() const override { return count; }
    void writeText(const QString& value) override
    {
        text = value;
        // Goes up on every write, even when the same text is written twice.
        ++count;
    }
    int count = 0;
    QString text;
};

} // namespace

class AppModelMoves : public ModelFixture {
public:
    void SetUp() override
    {
        // The store has to be swapped in before startedModel() runs, so that the model works on
        // the same object that add(), titled() and refused act on.
        m_demo = m_source;
        m_model = startedModel();
        m_model->setPasteboard(m_pasteboard);
    }
    // Gives an empty string when no flash is showing, so a missing message fails a comparison
    // instead of dereferencing nothing.
    QString flashText() const { return m_model->flash() ? m_model->flash()->text : QString(); }
    // Searches only what the model has loaded for its current view, so the view must cover the
    // event's day. nth counts from 0 in order of start, which picks one occurrence of a series.
    EventInfo loaded(const QString& title, int nth = 0) const
    {
        QList<EventInfo> found;
        for (const EventInfo& e : m_model->events()) {
            if (e.title == title)
                found << e;
        }
        std::sort(found.begin(), found.end(), [](const EventInfo& a, const EventInfo& b) { return a.start < b.start; });
        if (nth < found.size())
            return found[nth];
        // This failure does not stop the test: it is recorded and the caller goes on with a
        // default EventInfo, so further failures after this message may just follow from it.
        ADD_FAILURE() << "not loaded: " << title.toStdString();
        return {};
    }
    // Asks the store and not the model, over two years and five calendars, so it also finds events
    // outside the current view. The result is sorted by start: front() is the earliest event and
    // back() the latest, which is how the tests pick out a copy made on a later day.
    QList<EventInfo> titled(const QString& title) const
    {
        const AppCalendar& c = m_model->calendar();
        QList<EventInfo> out;
        for (const EventInfo& e : m_source->events(c.date(2026, 1, 1),
                                                   c.date(2028, 1, 1),
                                                   {QStringLiteral("c1"),
                                                    QStringLiteral("c2"),
                                                    QStringLiteral("c3"),
                                                    QStringLiteral("c4"),
                                                    QStringLiteral("c5")})) {
            if (e.title == title)
                out << e;
        }
        std::sort(out.begin(), out.end(), [](const EventInfo& a, const EventInfo& b) { return a.start < b.start; });
        return out;
    }
    Instant at(int month, int day, int hour, int minute = 0) const
    {
        return m_model->calendar().date(2026, month, day, hour, minute);
    }
    // Goes round the model, so the event adds no entry to the undo stack. The paste test relies on
    // this when it expects exactly one entry after three such calls.
    void add(const char* title, Instant start, Instant end, const char* cal = "c1")
    {
        m_source->create(EventDraft(QString::fromUtf8(title), start, end, false, QString::fromLatin1(cal)));
    }

    // Held by its concrete type so that tests can reach refused.
    std::shared_ptr<RefusingSource> m_source = std::make_shared<RefusingSource>();
    std::shared_ptr<CountingPasteboard> m_pasteboard = std::make_shared<CountingPasteboard>();
    // Declared last and therefore destroyed first, while the fixture still holds the store and the
    // pasteboard.
    std::unique_ptr<AppModel> m_model;
};

TEST_F(AppModelMoves, DayDragsMoveAskOrCopy)
{
    const EventInfo e3 = loaded(QStringLiteral("見積の確認"));
    // The target is 20:00 on the event's own day. A day drag counts whole days only, so this is no
    // move: there is no preview, and finishing the drag stays silent.
    m_model->dragMove(e3, e3.start, at(9, 29, 20));
    EXPECT_FALSE(m_model->movePreview());
    m_model->finishDragMove();
    EXPECT_FALSE(m_model->flash());

    // From 09/29 to 10/01 is two days. The target's 08:00 is ignored and the event keeps its 11:00
    // to 11:30.
    m_model->dragMove(e3, e3.start, at(10, 1, 8));
    EXPECT_TRUE(m_model->isMoving(e3));
    ASSERT_TRUE(m_model->movePreview());
    EXPECT_EQ(m_model->movePreview()->start, at(10, 1, 11));
    EXPECT_EQ(m_model->movePreview()->end, at(10, 1, 11, 30));
    EXPECT_TRUE(AppModel::isGhost(*m_model->movePreview()));
    m_model->finishDragMove();
    EXPECT_EQ(flashText(), QStringLiteral("移動しました: 見積の確認（10/01（木） 11:00〜11:30）"));
    EXPECT_EQ(titled(QStringLiteral("見積の確認")).front().start, at(10, 1, 11));

    const EventInfo meeting = loaded(QStringLiteral("定例ミーティング"));
    // This event belongs to a series, so finishing the drag does not move it but leaves a pending
    // shift, for the question of which occurrences are meant.
    m_model->dragMove(meeting, meeting.start, at(9, 30, 0));
    m_model->finishDragMove();
    ASSERT_TRUE(m_model->pendingShift());
    // The deltas are in seconds: one day is 86400. Both ends carry the same value, so the length
    // stays as it was.
    EXPECT_EQ(m_model->pendingShift()->startDelta, 86400);
    EXPECT_EQ(m_model->pendingShift()->endDelta, 86400);

    // With the copy key held the event stays and a single copy lands on the target day.
    m_model->setCopyModifier([] { return true; });
    const EventInfo e2 = loaded(QStringLiteral("窓口相談"));
    // Counted beforehand because the store may already hold several events of this title; only the
    // increase by one matters.
    const qsizetype before = titled(QStringLiteral("窓口相談")).size();
    m_model->dragMove(e2, e2.start, at(10, 2, 0));
    m_model->finishDragMove();
    EXPECT_EQ(flashText(), QStringLiteral("「商工会議所」に追加しました: 10/02（金） 10:30〜12:00 窓口相談"));
    EXPECT_EQ(titled(QStringLiteral("窓口相談")).size(), before + 1);
    // The original must still be found, equal to the copy taken before the drag.
    EXPECT_EQ(titled(QStringLiteral("窓口相談")).count(e2), 1);
}

TEST_F(AppModelMoves, ResizesKeepAQuarterHour)
{
    const EventInfo e3 = loaded(QStringLiteral("見積の確認"));
    // Taking 3600 seconds off a 30-minute event would put its end at 10:30, before its 11:00
    // start. The end is held at 15 minutes after the start instead, at 11:15.
    m_model->shift(e3, 0, -3600, EditSpan::ThisEvent);
    EXPECT_EQ(flashText(), QStringLiteral("長さを変更しました: 見積の確認（09/29（火） 11:00〜11:15）"));

    m_model->selectOnly(loaded(QStringLiteral("見積の確認")));
    // Cleared so that the check after the next call can't be met or broken by the earlier message.
    m_model->setFlash(std::nullopt);
    // The event is already at its 15 minutes, so nothing changes and nothing is flashed. The
    // argument here is in minutes, while shift() takes seconds.
    m_model->resizeSelected(-15);
    EXPECT_FALSE(m_model->flash());
    m_model->resizeSelected(15);
    EXPECT_EQ(titled(QStringLiteral("見積の確認")).front().end, at(9, 29, 11, 30));
    // The selection must show the event as it is after the edit, not the version that was
    // selected.
    EXPECT_EQ(m_model->selectedEvent()->end, at(9, 29, 11, 30));
}

TEST_F(AppModelMoves, DuplicatesGoToAWritableCalendar)
{
    m_model->setViewMode(ViewMode::Month);
    const EventInfo holiday = loaded(QStringLiteral("体育の日"));
    // The holiday's own calendar is read-only, so the copy goes to 仕事 (c1) instead. The offset is
    // in seconds: 86400 takes it from 10/04 to 10/05.
    m_model->duplicate(holiday, 86400);
    EXPECT_EQ(flashText(), QStringLiteral("「仕事」に追加しました: 10/05（月） 終日 体育の日"));
    EXPECT_EQ(titled(QStringLiteral("体育の日")).back().calendarID, QStringLiteral("c1"));

    m_model->selectOnly(holiday);
    // Unlike duplicate() above, the command on the selection does not turn to another calendar: it
    // refuses and names the read-only one. With nothing selected it asks for a selection.
    m_model->duplicateSelected();
    EXPECT_EQ(flashText(), QStringLiteral("「日本の祝日」は書き込めないカレンダーなので、複製することができません"));
    m_model->clearEventSelection();
    m_model->duplicateSelected();
    EXPECT_EQ(flashText(), QStringLiteral("複製する予定を選択してください"));
}

TEST_F(AppModelMoves, PastedCopiesKeepTheirDistanceInDays)
{
    add("A", at(10, 5, 9), at(10, 5, 10));
    add("B", at(10, 6, 14), at(10, 6, 15));
    add("C", at(10, 7, 8), at(10, 7, 9), "c5");
    m_model->showDay(at(10, 5, 0));
    m_model->setViewMode(ViewMode::Week);
    // Passed out of order on purpose: the earliest event by start, A, has to set the distance, not
    // the first in the list. The second argument is false for a copy and true for a cut.
    m_model->copy({loaded(QStringLiteral("B")), loaded(QStringLiteral("C")), loaded(QStringLiteral("A"))}, false);
    EXPECT_EQ(
        flashText(),
        QStringLiteral("3件の予定をコピーしました（貼り付ける日を選んで Ctrl+V。いちばん早い予定がその日に入ります）"));
    ASSERT_TRUE(m_model->canPasteEvents());

    m_model->selectDay(at(10, 9, 0));
    // A goes from 10/05 to 10/09, four days on, and the others move by the same four days: B from
    // 10/06 to 10/10 and C from 10/07 to 10/11. Times of day and calendars are kept, so C stays in
    // c5.
    m_model->pasteEvent();
    EXPECT_EQ(flashText(), QStringLiteral("3件の予定を貼り付けました"));
    EXPECT_EQ(titled(QStringLiteral("A")).back().start, at(10, 9, 9));
    EXPECT_EQ(titled(QStringLiteral("B")).back().start, at(10, 10, 14));
    EXPECT_EQ(titled(QStringLiteral("C")).back().start, at(10, 11, 8));
    EXPECT_EQ(titled(QStringLiteral("C")).back().calendarID, QStringLiteral("c5"));
    // The three new events share one undo entry.
    EXPECT_EQ(m_model->undoStack().size(), 1);

    // Pasted again on another day, with one copy refused: the others are undone together.
    m_source->refused = {QStringLiteral("B")};
    m_model->selectDay(at(10, 1, 0));
    // This time the distance is negative, from 10/05 back to 10/01. B is refused, but A and C are
    // still created.
    m_model->pasteEvent();
    EXPECT_EQ(flashText(), QStringLiteral("2件の予定を貼り付けました（作成できなかったもの: B）"));
    // A paste that succeeds only in part counts as an error, yet it still offers an undo for what
    // was created.
    EXPECT_EQ(m_model->flash()->kind, Flash::Kind::Error);
    // The three are the original, the first paste and this one. The undo below takes back only
    // this one and leaves two.
    EXPECT_EQ(titled(QStringLiteral("A")).size(), 3);
    m_model->undo(*m_model->flash()->undoEventID);
    EXPECT_EQ(titled(QStringLiteral("A")).size(), 2);
    EXPECT_EQ(titled(QStringLiteral("C")).size(), 2);

    // A text copy in between means the clipboard holds something else now.
    m_model->copyAsText(false);
    EXPECT_EQ(flashText(), QStringLiteral("10/01（木）の予定をテキストでコピーしました"));
    EXPECT_FALSE(m_model->canPasteEvents());
}

TEST_F(AppModelMoves, ACutMovesTheEventAndEmptiesTheClipboard)
{
    const EventInfo e3 = loaded(QStringLiteral("見積の確認"));
    m_model->selectOnly(e3);
    m_model->copySelected(true);
    EXPECT_EQ(flashText(), QStringLiteral("カットしました: 見積の確認（貼り付ける日を選んで Ctrl+V）"));
    EXPECT_TRUE(m_model->isCutOut(e3));
    m_model->setFlash(std::nullopt);
    // The distance is zero days, so the event stays where it is and no message appears, but the
    // cut is still used up and the clipboard emptied.
    m_model->pasteEvent(); // onto its own day
    EXPECT_FALSE(m_model->clipboard());
    EXPECT_FALSE(m_model->flash());

    // Works without selecting again, because the paste onto its own day left the event selected.
    m_model->copySelected(true);
    m_model->selectDay(at(10, 2, 0));
    m_model->pasteEvent();
    EXPECT_EQ(flashText(), QStringLiteral("移動しました: 見積の確認（10/02（金） 11:00〜11:30）"));

    // A cut of read-only events only.
    m_model->setViewMode(ViewMode::Month);
    m_model->copy({loaded(QStringLiteral("体育の日"))}, true);
    EXPECT_EQ(flashText(), QStringLiteral("「日本の祝日」は書き込めないカレンダーなので、カットできません"));
    // In a mixed cut the read-only events are left out and counted in the message. One event
    // remains, so the wording for a single event is used.
    m_model->copy({loaded(QStringLiteral("体育の日")), loaded(QStringLiteral("窓口相談"))}, true);
    EXPECT_EQ(
        flashText(),
        QStringLiteral("カットしました: 窓口相談（貼り付ける日を選んで Ctrl+V）（書き込めない予定1件は除きました）"));
}

TEST_F(AppModelMoves, BulkNudgesSkipSeriesAndReadOnlyEvents)
{
    // Created through the model and not with add(), so that the undo stack holds an entry whose
    // fate can be followed below.
    m_model->create(EventDraft(QStringLiteral("会議"), at(10, 1, 15), at(10, 1, 16), false, QStringLiteral("c1")));
    ASSERT_EQ(m_model->undoStack().size(), 1);
    // Moving into the calendar they are in already moves nothing and keeps the history.
    m_model->moveManyToCalendar({loaded(QStringLiteral("会議")), loaded(QStringLiteral("見積の確認"))},
                                QStringLiteral("c1"));
    EXPECT_EQ(flashText(), QStringLiteral("0件の予定を「仕事」に移動しました"));
    EXPECT_EQ(m_model->undoStack().size(), 1);

    // Five events end up selected: three that can be moved, one occurrence of a series and one
    // holiday in a read-only calendar. The last two are the two left in place.
    m_model->selectOnly(loaded(QStringLiteral("打ち合わせ")));
    for (const char* title : {"窓口相談", "見積の確認", "定例ミーティング", "体育の日"})
        m_model->toggleSelection(loaded(QString::fromUtf8(title)));
    m_model->nudgeSelected(1, 0);
    EXPECT_EQ(flashText(),
              QStringLiteral("3件の予定を移動しました（繰り返しの予定・書き込めない予定など2件はそのまま）"));
    // A nudge that really moves events clears the history, including the entry for 会議, whereas the
    // move of 0 events above kept it.
    EXPECT_TRUE(m_model->undoStack().isEmpty());
    // The selection shrinks to the events that moved and holds them at their new times.
    EXPECT_EQ(m_model->selectedEvents().size(), 3);
    const QList<EventInfo> moved = m_model->selectedEvents();
    // Looks for the event anywhere in the list, since the order of the selection is not part of
    // what is tested. It started at 09:00 on 09/28.
    EXPECT_TRUE(std::any_of(moved.cbegin(), moved.cend(), [&](const EventInfo& e) {
        return e.title == QStringLiteral("打ち合わせ") && e.start == at(9, 29, 9);
    }));
}

TEST_F(AppModelMoves, KeyboardStepsAndNewEvents)
{
    // With nothing selected yet, a step forward selects an event; a step back and another forward
    // must return to the same one.
    m_model->selectEvent(1);
    ASSERT_TRUE(m_model->selectedEvent());
    const QString first = *m_model->selectedEventID();
    m_model->selectEvent(-1);
    m_model->selectEvent(1);
    EXPECT_EQ(m_model->selectedEventID(), first);
    const QList<EventInfo> shown = m_model->shownEvents();
    for (qsizetype i = 0; i < shown.size(); ++i)
        m_model->selectEvent(1);
    EXPECT_EQ(m_model->selectedEventID(), first); // all the way round

    // Moving to another day drops the event selection.
    m_model->moveSelectedDay(7);
    EXPECT_FALSE(m_model->selectedEvent());

    // Today at 13:40 in the week view: the next full hour.
    m_model->selectDay(at(9, 29, 0));
    m_model->beginNewFromKeyboard();
    EXPECT_EQ(m_model->newEvent()->draft.start, at(9, 29, 14));
    // On a day other than today the time now means nothing, so the new event starts at 10:00.
    m_model->selectDay(at(9, 30, 0));
    m_model->beginNewFromKeyboard();
    EXPECT_EQ(m_model->newEvent()->draft.start, at(9, 30, 10));
    // The month view has no hours to choose from, so the draft becomes an all-day event.
    m_model->setViewMode(ViewMode::Month);
    m_model->beginNewFromKeyboard();
    EXPECT_TRUE(m_model->newEvent()->draft.isAllDay);

    m_model->bumpTextSize(-1);
    EXPECT_EQ(m_model->local().textSize, LocalPrefs::TextSize::Standard);
    m_model->bumpTextSize(1);
    EXPECT_EQ(m_model->local().textSize, LocalPrefs::TextSize::Large);
}

TEST_F(AppModelMoves, GoToADateAndToOtherOccurrences)
{
    EXPECT_EQ(m_model->goToDatePreview(QStringLiteral("会議"), at(9, 29, 0)).text,
              QStringLiteral("日付の形式が正しくありません"));
    EXPECT_TRUE(m_model->goToDatePreview(QStringLiteral("会議"), at(9, 29, 0)).isProblem);
    EXPECT_EQ(m_model->goToDatePreview(QStringLiteral("10/20"), at(9, 29, 0)).text,
              QStringLiteral("return で10/20（火）へ"));
    // 1/5 has already passed in 2026, so the next one is taken, and the label shows the year
    // because it differs.
    EXPECT_EQ(m_model->goToDatePreview(QStringLiteral("1/5"), at(9, 29, 0)).text,
              QStringLiteral("return で2027/01/05（火）へ"));
    // An empty field previews the day passed as the second argument. goToDate() below differs:
    // given only blanks it returns false.
    EXPECT_EQ(m_model->goToDatePreview(QString(), at(10, 2, 0)).text, QStringLiteral("return で10/02（金）へ"));
    EXPECT_FALSE(m_model->goToDate(QStringLiteral("  ")));
    EXPECT_FALSE(m_model->goToDate(QStringLiteral("会議")));
    EXPECT_TRUE(m_model->goToDate(QStringLiteral("10/20")));
    EXPECT_EQ(m_model->selectedDay(), at(10, 20, 0));

    // After the jump to 10/20 the view has to come back, or loaded() would not find this week's
    // events.
    m_model->goToday();
    m_model->selectOnly(loaded(QStringLiteral("見積の確認")));
    m_model->goToOccurrence(-1);
    EXPECT_EQ(flashText(), QStringLiteral("繰り返しの予定を選択してください"));

    m_model->selectOnly(loaded(QStringLiteral("定例ミーティング")));
    // The next occurrence, on 10/06, lies outside the week from 09/28 to 10/04, so the view has to
    // follow before the event can be selected.
    m_model->goToOccurrence(1);
    ASSERT_TRUE(m_model->selectedEvent());
    EXPECT_EQ(m_model->selectedEvent()->start, at(10, 6, 10));
    const QList<EventInfo> all = titled(QStringLiteral("定例ミーティング"));
    m_model->showSearchResult(all.back());
    m_model->goToOccurrence(1);
    EXPECT_EQ(flashText(), QStringLiteral("この先1年に、次の回はありません"));
    // The failed step forward left the last occurrence selected, so one step back reaches the last
    // but one.
    m_model->goToOccurrence(-1);
    EXPECT_EQ(m_model->selectedEvent()->start, all[all.size() - 2].start);
}

TEST(AppModelNudge, ADayIsACalendarDayWhenTheClocksChange)
{
    // Has to come before the calendar, the dates and the model, which all depend on the zone.
    // Being declared first, it is also the last to be undone.
    ZoneGuard zone("America/New_York");
    QTemporaryDir dir;
    JsonPrefsStore prefs{QString()};
    auto source = std::make_shared<DemoSource>();
    const AppCalendar calendar;
    const Instant day = calendar.date(2026, 11, 1); // 25 hours long
    source->create(
        EventDraft(QStringLiteral("終日"), day, calendar.date(2026, 11, 1, 23, 59, 59), true, QStringLiteral("c1")));
    source->create(EventDraft(QStringLiteral("朝"),
                              calendar.date(2026, 11, 1, 9),
                              calendar.date(2026, 11, 1, 10),
                              false,
                              QStringLiteral("c1")));
    // The clock stands at 12 elapsed hours after midnight, which reads 11:00 because an hour was
    // repeated that night. The model gets prefs by pointer, so prefs is declared earlier and
    // outlives it.
    AppModel model(
        source,
        dir.filePath(QStringLiteral("sets.json")),
        [day] { return day.addMs(12 * 3'600'000); },
        false,
        true,
        &prefs);
    model.start(false);
    model.showDay(day);
    for (const EventInfo& e : model.events()) {
        if (e.title == QStringLiteral("終日") || e.title == QStringLiteral("朝"))
            model.toggleSelection(e);
    }
    ASSERT_EQ(model.selectedEvents().size(), 2);
    // Adding 86400 seconds to midnight of the 25-hour day would give 23:00 on the same date. The
    // move has to count calendar days, so that midnight lands on midnight of 11/02 and 09:00 on
    // 09:00.
    model.nudgeSelected(1, 0);
    EXPECT_EQ(model.flash()->text, QStringLiteral("2件の予定を移動しました"));
    for (const EventInfo& e : source->events(day, calendar.date(2026, 11, 5), {QStringLiteral("c1")})) {
        if (e.title == QStringLiteral("終日")) {
            EXPECT_EQ(e.start, calendar.date(2026, 11, 2));
            EXPECT_EQ(e.end, calendar.date(2026, 11, 2, 23, 59, 59));
        }
        if (e.title == QStringLiteral("朝")) {
            EXPECT_EQ(e.start, calendar.date(2026, 11, 2, 9));
        }
    }

    // A series' span question hands back the seconds of its start's move (here the 25 hours back to the longer
    // day): an all-day event still covers exactly its new day.
    EventInfo moved;
    // Fetched again because the shift below needs the event as it stands after the nudge.
    for (const EventInfo& e : source->events(day, calendar.date(2026, 11, 5), {QStringLiteral("c1")})) {
        if (e.title == QStringLiteral("終日"))
            moved = e;
    }
    const double back = moved.start.secsTo(day);
    EXPECT_EQ(back, -25 * 3600);
    // Taking 25 hours off the end as plain seconds would turn 23:59:59 on 11/02 into 22:59:59 on
    // 11/01. The end expected below is 23:59:59, so an all-day end can't simply follow the delta.
    model.shift(moved, back, back, EditSpan::ThisEvent);
    for (const EventInfo& e : source->events(day, calendar.date(2026, 11, 5), {QStringLiteral("c1")})) {
        if (e.title == QStringLiteral("終日")) {
            EXPECT_EQ(e.start, day);
            EXPECT_EQ(e.end, calendar.date(2026, 11, 1, 23, 59, 59));
        }
    }
}

TEST_F(AppModelMoves, TextCopiesOfADayAndAWeek)
{
    m_model->selectDay(at(10, 3, 0));
    m_model->copyAsText(false);
    EXPECT_EQ(m_pasteboard->text, m_model->dayText(at(10, 3, 0)));
    EXPECT_TRUE(m_pasteboard->text.startsWith(QStringLiteral("10/03（土）\n")));

    m_model->copyAsText(true);
    EXPECT_EQ(flashText(), QStringLiteral("この週の予定をテキストでコピーしました"));
    // A blank line separates the days, so a day's own text must not contain one, or the split
    // would give more than seven blocks.
    const QStringList blocks = m_pasteboard->text.split(QStringLiteral("\n\n"));
    ASSERT_EQ(blocks.size(), 7);
    // The week is the one around the selected day, 10/03, and starts on Monday 09/28.
    EXPECT_EQ(blocks.front(), m_model->dayText(m_model->calendar().startOfWeek(at(10, 3, 0))));
    EXPECT_EQ(m_pasteboard->count, 2);
}

TEST_F(AppModelMoves, CalendarMovesAndGhosts)
{
    const EventInfo e3 = loaded(QStringLiteral("見積の確認"));
    m_model->moveToCalendar(e3, QStringLiteral("c3"));
    EXPECT_EQ(flashText(), QStringLiteral("カレンダーを変更しました: 見積の確認（09/29（火） 11:00〜11:30）"));
    // The first event is fetched again because e3 still names the calendar it was in before the
    // move to c3.
    m_model->moveManyToCalendar({loaded(QStringLiteral("見積の確認")), loaded(QStringLiteral("打ち合わせ"))},
                                QStringLiteral("c5"));
    EXPECT_EQ(flashText(), QStringLiteral("2件の予定を「家族」に移動しました"));
    EXPECT_EQ(m_model->selectedEvents().size(), 2);

    EventDraft draft(QString(), at(9, 28, 9), at(9, 28, 10), false, QStringLiteral("c1"));
    draft.repeatChoice = RepeatChoice::Daily;
    m_model->setRepeatDraft(draft);
    m_model->setRepeatDraftIsNew(true);
    // Adds a ghost for the dragged span of days, next to those of the repeating draft.
    m_model->dragDays(at(9, 30, 0), at(10, 1, 0));
    const QList<EventInfo> ghosts = m_model->ghostEvents();
    // One ghost for the dragged days and seven for the daily draft, 09/28 to 10/04, its first day
    // included. The repeats stop at the end of the week shown.
    ASSERT_EQ(ghosts.size(), 1 + 7);
    EXPECT_FALSE(AppModel::isGhost(ghosts.front())); // the day-drag ghost
    EXPECT_TRUE(AppModel::isGhost(ghosts.back()));
    EXPECT_EQ(ghosts.back().start, at(10, 4, 9));
}

TEST_F(AppModelMoves, LateNewEventsStartAtTheLastHour)
{
    // Needs a model of its own with a later clock. The next full hour after 23:30 would be
    // midnight of the following day, so the start is held at 23:00 to stay on the selected day.
    auto late = makeModel(m_model->calendar().date(2026, 9, 29, 23, 30));
    late->start(false);
    late->selectDay(at(9, 29, 0));
    late->beginNewFromKeyboard();
    EXPECT_EQ(late->newEvent()->draft.start, at(9, 29, 23));
}
