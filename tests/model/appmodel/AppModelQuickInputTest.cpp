/*
 * Follows a typed line from the input field to the store: setInput() sets the text, parsed() and
 * inputTask() show how it is understood, and submit() creates the event or flashes why it could
 * not. A success clears the field and leaves an undo entry, while a problem keeps the text and
 * records nothing. Further tests cover a target calendar that the selected set hides, and which
 * task lists and tasks are shown. Dates such as 明日 count from the fixture's today, 09/29/2026.
 */
#include "ModelFixture.h"

namespace {

// Asks the model's store over two years, so the result does not depend on the view. It returns the
// first match in whatever order the store gives, and nothing when there is none, which is how the
// undo is checked.
std::optional<EventInfo> findTitled(AppModel& model, const QString& title)
{
    const TimeRange wide{model.calendar().date(2026, 1, 1), model.calendar().date(2028, 1, 1)};
    for (const EventInfo& e : model.source().events(
             wide.start,
             wide.end,
             {QStringLiteral("c1"), QStringLiteral("c2"), QStringLiteral("c3"), QStringLiteral("c5")})) {
        if (e.title == title)
            return e;
    }
    return std::nullopt;
}

} // namespace

class AppModelQuickInput : public ModelFixture {
public:
    void SetUp() override { m_model = startedModel(); }
    QString flashText() const { return m_model->flash() ? m_model->flash()->text : QString(); }
    std::unique_ptr<AppModel> m_model;
};

TEST_F(AppModelQuickInput, SubmitAddsTheLineAsOneUndoableEvent)
{
    // The part after @ becomes the location and the part after / picks the calendar; neither stays
    // in the title.
    m_model->setInput(QStringLiteral("明日15時 面談 @仙台 /仕事"));
    const std::optional<ParsedEvent> parsed = m_model->parsed();
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->title, QStringLiteral("面談"));
    EXPECT_EQ(parsed->location, QStringLiteral("仙台"));
    EXPECT_EQ(m_model->inputTarget().calendar->id, QStringLiteral("c1"));

    // The line names no end, so the event gets one hour: 15:00 to 16:00.
    m_model->submit();
    EXPECT_EQ(flashText(), QStringLiteral("「仕事」に追加しました: 09/30（水） 15:00〜16:00　面談"));
    // Fatal on failure, because the id is dereferenced for the undo further down.
    ASSERT_TRUE(m_model->flash()->undoEventID);
    EXPECT_TRUE(m_model->input().isEmpty());
    const std::optional<EventInfo> added = findTitled(*m_model, QStringLiteral("面談"));
    ASSERT_TRUE(added);
    EXPECT_EQ(added->start, m_model->calendar().date(2026, 9, 30, 15));
    EXPECT_EQ(added->location, QStringLiteral("仙台"));
    EXPECT_EQ(m_model->undoStack().size(), 1);

    m_model->undo(*m_model->flash()->undoEventID);
    EXPECT_FALSE(findTitled(*m_model, QStringLiteral("面談")));
}

TEST_F(AppModelQuickInput, ProblemsKeepTheTextAndRecordNothing)
{
    struct Row {
        const char* input;
        const char* line;
    };
    // The first calendar exists but is read-only. For the second, 商工会議所 contains 会 only in the
    // middle, and that does not count as a match.
    const Row rows[] = {
        {"/日本の祝日 休み", "追加できませんでした: 「/日本の祝日」に合う、書き込めるカレンダーがありません"},
        {"/会 会議", "追加できませんでした: 「/会」に合う、書き込めるカレンダーがありません"},
    };
    for (const Row& r : rows) {
        m_model->setInput(QString::fromUtf8(r.input));
        m_model->submit();
        EXPECT_EQ(flashText(), QString::fromUtf8(r.line));
        EXPECT_EQ(m_model->flash()->kind, Flash::Kind::Error);
        EXPECT_FALSE(m_model->flash()->undoEventID);
        // The line stays in the field so that it can be corrected and sent again.
        EXPECT_EQ(m_model->input(), QString::fromUtf8(r.input));
    }
    // Without a default calendar, a line that names none has nowhere to go.
    m_model->setGlobalDefaults(std::nullopt, std::nullopt);
    m_model->setInput(QStringLiteral("会議"));
    m_model->submit();
    EXPECT_EQ(
        flashText(),
        QStringLiteral(
            "追加できませんでした: デフォルトのカレンダーが決まっていません（左下の「設定」から選択してください）"));
    // Covers all three failed lines: none of them left an undo entry.
    EXPECT_TRUE(m_model->undoStack().isEmpty());

    // An empty line does nothing at all.
    m_model->setFlash(std::nullopt);
    // A calendar alone, without any title, counts as an empty line and not as a problem, so
    // submitting it gives no message.
    m_model->setInput(QStringLiteral(" /仕事 "));
    EXPECT_FALSE(m_model->parsed());
    m_model->submit();
    EXPECT_FALSE(m_model->flash());
}

TEST_F(AppModelQuickInput, AHiddenCalendarIsNotedAndAFarDayMovesTheView)
{
    AppSettings s = m_model->settings();
    // The new set shows only c5, so an event for 仕事 can be added but not seen while the set is
    // selected.
    s.sets << CalendarSet{
        QUuid::createUuid(), QStringLiteral("家"), {cal(*m_model, QStringLiteral("c5")).ref}, {}, {}, {}, {}};
    writeSettings(s);
    // The set was written straight to the settings file, so the model has to read it before the
    // set can be selected.
    m_model->loadSets();
    m_model->setSelectedSetID(m_model->settings().sets.last().id);
    m_model->setInput(QStringLiteral("12/25 忘年会 /仕事"));
    m_model->submit();
    EXPECT_EQ(flashText(),
              QStringLiteral("「仕事」に追加しました（このセットでは表示されません）: 12/25（金） 終日　忘年会"));
    EXPECT_EQ(m_model->anchor(), m_model->calendar().date(2026, 12, 25));

    // A day already shown leaves the anchor alone.
    const Instant anchor = m_model->anchor();
    // 12/24 is in the same week as 12/25, which the view already shows.
    m_model->setInput(QStringLiteral("12/24 前夜祭 /仕事"));
    m_model->submit();
    EXPECT_EQ(m_model->anchor(), anchor);
}

TEST_F(AppModelQuickInput, TaskLinesAndTheirDue)
{
    m_model->setInput(QStringLiteral("Task: 明日15時 電話"));
    std::optional<AppModel::TaskLine> task = m_model->inputTask();
    ASSERT_TRUE(task);
    EXPECT_EQ(task->title, QStringLiteral("電話"));
    EXPECT_EQ(task->due, m_model->calendar().date(2026, 9, 30, 15));
    EXPECT_EQ(AppModel::inputTaskDueLabel(*task), QStringLiteral("09/30（水） 15:00"));

    // The date is all there is after the prefix. Taking it out would leave no title, so it serves
    // as both title and due date.
    m_model->setInput(QStringLiteral("タスク 明日"));
    task = m_model->inputTask();
    ASSERT_TRUE(task);
    EXPECT_EQ(task->title, QStringLiteral("明日"));
    EXPECT_EQ(task->due, m_model->calendar().date(2026, 9, 30));
    // No time was given: the due date is midnight of the day, and hasTime tells it from a task
    // really due at 00:00.
    EXPECT_FALSE(task->hasTime);

    // Without a space or colon after it, the word is no task prefix, and the line is read as an
    // event with a date.
    m_model->setInput(QStringLiteral("task明日"));
    EXPECT_FALSE(m_model->inputTask());
    EXPECT_TRUE(m_model->parsed()->hasDate);
}

TEST_F(AppModelQuickInput, TaskListsOfTheSetAndTheTimeGrid)
{
    const TaskList shop{QStringLiteral("l1"), QStringLiteral("買い物"), {}, false};
    const TaskList work{QStringLiteral("l2"), QStringLiteral("仕事"), {}, false};
    // Before a set that names lists is selected, both lists are visible.
    EXPECT_EQ(m_model->visibleTaskLists({shop, work}).size(), 2);
    AppSettings s = m_model->settings();
    // The set's entry ends in an emoji that the list's title lacks; the two still have to match.
    s.sets << CalendarSet{QUuid::createUuid(), QStringLiteral("家"), {}, {QStringLiteral("買い物🛒")}, {}, {}, {}};
    writeSettings(s);
    m_model->loadSets();
    m_model->setSelectedSetID(m_model->settings().sets.last().id);
    const QList<TaskList> shown = m_model->visibleTaskLists({shop, work});
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.front().id, QStringLiteral("l1"));

    const AppCalendar& c = m_model->calendar();
    TaskItem yesterday;
    yesterday.due = c.date(2026, 9, 28, 10);
    yesterday.dueHasTime = true;
    // Copied after dueHasTime was set, so today's task at 00:00 counts as timed. The time grid
    // takes it but leaves out yesterday's.
    TaskItem today = yesterday;
    today.due = c.date(2026, 9, 29);
    EXPECT_FALSE(m_model->showsInTimeGrid(yesterday));
    EXPECT_TRUE(m_model->showsInTimeGrid(today));
}
