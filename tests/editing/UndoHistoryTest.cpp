/*
 * Exercises the undo history together with the performer that carries out each reversal on an
 * event store. Recording an action returns a key, and undoing by that key takes the entry off the
 * undo stack, reverses it and puts the opposite action on the redo stack. The tests follow what
 * happens when a reversal succeeds, fails or succeeds in part: which line is shown, and which
 * entries remain. Task reversals run in two steps, since the history hands the task out and gets
 * the result later through `finishTask`. Failures come from counters on the store or from
 * `swapFailure`.
 */
#include "editing/UndoHistory.h"
#include "core/AppCalendar.h"
#include "editing/UndoPerformer.h"

#include "FlakySource.h"

#include <gtest/gtest.h>

// GoogleTest looks this up by the type of its argument when an expectation fails, so it stays
// outside the unnamed namespace.
void PrintTo(const UndoLine& line, std::ostream* out)
{
    *out << (line.kind == UndoLine::Kind::Done ? "done " : "error ") << line.text.toStdString()
         << (line.undoKey ? " [" + line.undoKey->toStdString() + "]" : std::string());
}

namespace {

const QSet<QString> kAll{
    QStringLiteral("c1"), QStringLiteral("c2"), QStringLiteral("c3"), QStringLiteral("c4"), QStringLiteral("c5")};

Instant at(int month, int day, int hour = 0)
{
    return AppCalendar().date(2026, month, day, hour, 0);
}

QString q(const char* text)
{
    return QString::fromUtf8(text);
}

// Builds an expected line. Comparisons cover the key too, so leaving it out states that the line
// offers no undo.
UndoLine done(const char* text, std::optional<QString> key = std::nullopt)
{
    return UndoLine{UndoLine::Kind::Done, q(text), std::move(key)};
}

UndoLine error(const char* text, std::optional<QString> key = std::nullopt)
{
    return UndoLine{UndoLine::Kind::Error, q(text), std::move(key)};
}

// Each test gets a new store, performer and history, so keys and stacks do not carry over.
class UndoHistoryTest : public ::testing::Test {
protected:
    // The range runs from 1970 to 400 days past the end of 2026, wide enough for whatever the
    // tests create, move or restore that year.
    QList<EventInfo> all() { return src.events(Instant::fromMs(0), at(12, 31).addSecs(400.0 * 86400), kAll); }
    QList<EventInfo> titled(const QString& title)
    {
        QList<EventInfo> out;
        for (const EventInfo& e : all()) {
            if (e.title == title)
                out << e;
        }
        return out;
    }
    // A meeting that is not found records a failure but does not stop the test; the caller goes on
    // with an empty event.
    EventInfo meeting(int month, int day)
    {
        for (const EventInfo& e : all()) {
            if (e.eventID == QLatin1String("rec") && e.start == at(month, day, 10))
                return e;
        }
        ADD_FAILURE() << "no meeting on " << month << "/" << day;
        return {};
    }
    QString create(const char* title, int day)
    {
        return src.create(EventDraft(q(title), at(10, day, 9), at(10, day, 10), false, QStringLiteral("c1")));
    }
    /// The line of an undo or redo, with the key of a done line of a redo replaced by "key" when there is one.
    static UndoLine lineOf(const UndoRun& run)
    {
        // A run without a line becomes a "(none)" line, so a comparison fails readably instead of
        // reading an empty optional.
        UndoLine line = run.line.value_or(UndoLine{UndoLine::Kind::Done, QStringLiteral("(none)"), std::nullopt});
        if (line.undoKey)
            line.undoKey = QStringLiteral("key");
        return line;
    }

    // Declared before `performer`, which is built with it and sees failure counts set on it later.
    FlakySource src;
    // While set, a settings swap throws with this text and leaves `swapped` as it was.
    std::optional<QString> swapFailure;
    QList<SettingsUndo> swapped;
    // Stands in for replacing the settings. What it returns is the reversal that goes onto the
    // opposite stack.
    UndoPerformer performer{src, [this](const SettingsUndo& s) {
                                if (swapFailure)
                                    throw SettingsUndoError::setsProblem(*swapFailure);
                                swapped << s;
                                return SettingsUndo{};
                            }};
    UndoHistory history;
};

} // namespace

TEST_F(UndoHistoryTest, BothStacksKeepTheNewestFifty)
{
    QStringList keys;
    for (int i = 0; i < 51; ++i)
        keys << history.push(SettingsUndo{});
    ASSERT_EQ(history.undoStack().size(), 50);
    // The 51st push dropped the oldest entry, so the second key now comes first.
    EXPECT_EQ(history.undoStack().first().key, keys[1]);
    EXPECT_EQ(keys.first().size(), 36);
    const int generation = history.generation();
    EXPECT_FALSE(history.undo(keys[0], performer).line) << "the dropped entry's key undoes nothing";
    EXPECT_EQ(history.generation(), generation);

    // Undoes from the newest to the oldest. Each undo moves one entry across, which fills the redo
    // stack to its limit of 50.
    for (qsizetype i = keys.size() - 1; i >= 1; --i)
        EXPECT_EQ(lineOf(history.undo(keys[i], performer)), done("取り消しました（設定の読み込み）"));
    EXPECT_EQ(history.redoStack().size(), 50);
    // `push` leaves the redo stack alone, whereas `record` empties it. With `record` here the size
    // below would be 1 and the limit would go untested.
    const QString extra = history.push(SettingsUndo{});
    history.undo(extra, performer);
    EXPECT_EQ(history.redoStack().size(), 50);
    // The 50 undos and the extra one each swapped once; the dropped key swapped nothing.
    EXPECT_EQ(swapped.size(), 51);
}

TEST_F(UndoHistoryTest, GenerationMovesOnEveryChangeOfTheHistory)
{
    QString key;
    struct Step {
        const char* what;
        std::function<void()> run;
        int delta;
    };
    // The steps share one history, so their order matters: the undo uses the key that `record` has
    // just stored, and the redo needs what that undo left. `record` counts 2, once for the new
    // entry and once for clearing the redo stack, even when that is empty. After `clear`, 50
    // pushes fill the stack and the 51st counts twice because it also trims, which makes 52.
    const std::vector<Step> steps{
        {"push", [&] { key = history.push(SettingsUndo{}); }, 1},
        {"record", [&] { key = history.record(SettingsUndo{}); }, 2},
        {"undo: removal and redo append", [&] { history.undo(key, performer); }, 2},
        {"undo of an unknown key", [&] { history.undo(QStringLiteral("nope"), performer); }, 0},
        {"redo: request and new undo entry", [&] { history.redo(performer); }, 2},
        {"redo of an empty stack", [&] { history.redo(performer); }, 1},
        {"clear: once per stack", [&] { history.clear(); }, 2},
        {"push beyond the cap trims",
         [&] {
             for (int i = 0; i < 50; ++i)
                 history.push(SettingsUndo{});
             const int before = history.generation();
             history.push(SettingsUndo{});
             EXPECT_EQ(history.generation() - before, 2);
         },
         52},
    };
    for (const Step& step : steps) {
        const int before = history.generation();
        step.run();
        EXPECT_EQ(history.generation() - before, step.delta) << step.what;
    }
}

TEST_F(UndoHistoryTest, UndoOfAnAddedEventSaysOnlyThatAndRedoBringsItBack)
{
    // The demo store may already hold events with this title, so the counts are compared with the
    // number at the start.
    const qsizetype seeded = titled(q("打ち合わせ")).size();
    const QString id = create("打ち合わせ", 5);
    const QString key = history.record(RemoveAgain{{AddedEvent{id}}});

    EXPECT_EQ(lineOf(history.undo(key, performer)), done("取り消しました"));
    EXPECT_FALSE(src.event(id));
    EXPECT_TRUE(history.undoStack().isEmpty());
    ASSERT_EQ(history.redoStack().size(), 1);

    const UndoRun redone = history.redo(performer);
    EXPECT_EQ(lineOf(redone), done("やり直しました（打ち合わせを復元しました）", QStringLiteral("key")));
    EXPECT_EQ(titled(q("打ち合わせ")).size(), seeded + 1);
    // The redo brought its own key for the event it restored, and undoing by that key removes it
    // again.
    EXPECT_EQ(lineOf(history.undo(*redone.line->undoKey, performer)), done("取り消しました"));
    EXPECT_EQ(titled(q("打ち合わせ")).size(), seeded);
}

TEST_F(UndoHistoryTest, RestoreNotesAndWhatARedoRemovesAgain)
{
    struct Case {
        const char* what;
        EditSpan span;
        bool attendees;
        // Sets `seriesRemains` on the deletion even if the store did not, to show that this flag
        // alone does not put a single occurrence back into its series.
        bool claimsSeriesRemains;
        const char* line;
        // Whether the redo has to cut the series again from this occurrence on, instead of
        // removing one event.
        bool redoesTail;
    };
    const Case cases[] = {
        {"one occurrence",
         EditSpan::ThisEvent,
         false,
         false,
         "取り消しました（定例ミーティングを復元しました。繰り返しの外の、1回だけの予定として復元しました）",
         false},
        {"one occurrence with attendees",
         EditSpan::ThisEvent,
         true,
         false,
         "取り消しました（定例ミーティングを復元しました。出席者・招待は戻りません）",
         false},
        // A middle occurrence leaves the series going on, but only a cut tail goes back onto it.
        {"one occurrence, series goes on",
         EditSpan::ThisEvent,
         false,
         true,
         "取り消しました（定例ミーティングを復元しました。繰り返しの外の、1回だけの予定として復元しました）",
         false},
        {"this and following",
         EditSpan::FutureEvents,
         false,
         false,
         "取り消しました（定例ミーティングを復元しました）",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case changes the series, so each starts from an untouched store with its own
        // history.
        FlakySource fresh;
        UndoPerformer freshPerformer(fresh);
        UndoHistory fresher;
        const auto count = [&] {
            int n = 0;
            for (const EventInfo& e : fresh.events(Instant::fromMs(0), at(12, 31).addSecs(400.0 * 86400), kAll))
                n += e.title == q("定例ミーティング") ? 1 : 0;
            return n;
        };
        EventInfo target;
        for (const EventInfo& e : fresh.events(at(10, 13), at(10, 14), kAll)) {
            if (e.eventID == QLatin1String("rec"))
                target = e;
        }
        const int before = count();
        DeletedEvent deleted = fresh.remove(target, c.span);
        deleted.hadAttendees = c.attendees;
        deleted.seriesRemains = deleted.seriesRemains || c.claimsSeriesRemains;
        const int afterDelete = count();

        // `record` runs first and its key goes straight to `undo`, which reverses the deletion
        // made above.
        EXPECT_EQ(lineOf(fresher.undo(fresher.record(RestoreDeleted{{deleted}}), freshPerformer)), done(c.line));
        // Both kinds of restore bring back the full number of meetings, whether as a separate
        // event or as the tail of the series.
        EXPECT_EQ(count(), before);
        ASSERT_EQ(fresher.redoStack().size(), 1);
        const auto& again = std::get<RemoveAgain>(fresher.redoStack().first()).removals;
        ASSERT_EQ(again.size(), 1);
        // A restored tail is part of the series again, so its redo is stored as an occurrence to
        // cut from. The other cases came back as events of their own.
        EXPECT_EQ(std::holds_alternative<RemovedOccurrence>(again.first()), c.redoesTail);

        EXPECT_EQ(fresher.redo(freshPerformer).line->kind, UndoLine::Kind::Done);
        EXPECT_EQ(count(), afterDelete) << "the redo removes what the deletion did";
    }
}

TEST_F(UndoHistoryTest, CopiesDeletedElsewhereAreListedAndNotKept)
{
    const QString a = create("A", 5);
    const QString b = create("B", 6);
    const QString c = create("C", 7);
    const QString key = history.record(RemoveAgain{{AddedEvent{a}, AddedEvent{b}, AddedEvent{c}}});
    // Deletes the second copy behind the history's back, so the recorded removal no longer finds
    // it.
    src.remove(*src.event(b), EditSpan::ThisEvent);

    EXPECT_EQ(lineOf(history.undo(key, performer)),
              error("元に戻せなかった予定があります: 追加した予定（2件の予定を削除しました）"));
    EXPECT_TRUE(history.undoStack().isEmpty()) << "a copy that is gone can never be removed";
    // Only the two copies this undo really deleted can be restored by a redo.
    ASSERT_EQ(history.redoStack().size(), 1);
    EXPECT_EQ(std::get<RestoreDeleted>(history.redoStack().first()).deleted.size(), 2);
}

TEST_F(UndoHistoryTest, AFailingReversalKeepsWhatItDidNotDo)
{
    // An edit that cannot be written back stays, and goes through once the store answers again.
    const EventInfo before = titled(q("定例ミーティング")).first();
    EventDraft renamed(before);
    renamed.title = q("改名");
    const EventInfo after = src.update(before, renamed, EditSpan::ThisEvent);
    // Holds the event as it is now, the values to go back to and the span to write them with.
    const QString edit = history.record(RestoreEdit{after, EventDraft(before), EditSpan::ThisEvent});
    // The counter covers one write only, so the first undo fails and the second, under the same
    // key, goes through.
    src.failUpdates = 1;
    EXPECT_EQ(lineOf(history.undo(edit, performer)), error("取り消せませんでした: busy"));
    ASSERT_EQ(history.undoStack().size(), 1);
    EXPECT_EQ(history.undoStack().first().key, edit);
    EXPECT_EQ(lineOf(history.undo(edit, performer)), done("取り消しました"));
    // The same holds for a redo: the entry stays on its stack until the store accepts the write.
    src.failUpdates = 1;
    EXPECT_EQ(lineOf(history.redo(performer)), error("やり直せませんでした: busy"));
    EXPECT_EQ(history.redoStack().size(), 1);
    EXPECT_EQ(lineOf(history.redo(performer)), done("やり直しました", QStringLiteral("key")));
    EXPECT_EQ(titled(q("改名")).size(), 1);

    // A restore of three events of which one fails keeps that one under the same key.
    const QString x = create("X", 5);
    const QString y = create("Y", 6);
    const QString z = create("Z", 7);
    QList<DeletedEvent> deleted;
    // All three lookups and deletions finish before a failure is set, so the failure hits the
    // restore alone.
    for (const QString& id : {x, y, z})
        deleted << src.remove(*src.event(id), EditSpan::ThisEvent);
    const QString key = history.record(RestoreDeleted{deleted});
    // The single failure falls on the first restore, which is X, and the other two are still
    // attempted.
    src.failRestores = 1;
    EXPECT_EQ(lineOf(history.undo(key, performer)),
              error("元に戻せなかった予定があります: X（2件の予定を復元しました）"));
    ASSERT_EQ(history.undoStack().last().key, key);
    // The entry has been split: X waits on the undo stack, while Y and Z are already on the redo
    // stack as two removals.
    EXPECT_EQ(std::get<RestoreDeleted>(history.undoStack().last().action).deleted.size(), 1);
    EXPECT_EQ(std::get<RemoveAgain>(history.redoStack().last()).removals.size(), 2);
    EXPECT_EQ(lineOf(history.undo(key, performer)), done("取り消しました（Xを復元しました）"));
    EXPECT_EQ(titled(q("X")).size(), 1);

    // A store that does not answer whether an added event is there keeps its removal too.
    const QString added = create("W", 8);
    const QString addedKey = history.record(RemoveAgain{{AddedEvent{added}}});
    // A lookup that throws is not the same as one that finds nothing. The event may still exist,
    // so the removal is kept, unlike that of a copy known to be gone.
    src.failLookups = 1;
    EXPECT_EQ(lineOf(history.undo(addedKey, performer)), error("元に戻せなかった予定があります: 追加した予定"));
    EXPECT_EQ(history.undoStack().last().key, addedKey);
    EXPECT_EQ(lineOf(history.undo(addedKey, performer)), done("取り消しました"));
    EXPECT_FALSE(src.event(added));
}

TEST_F(UndoHistoryTest, SettingsUndoRefusesWhileTheFileHasAProblem)
{
    const QString key = history.record(SettingsUndo{});
    swapFailure = q("壊れています");
    // The swap throws, so the entry stays for another try and `swapped` stays empty. The run also
    // asks for a reload.
    const UndoRun run = history.undo(key, performer);
    EXPECT_EQ(lineOf(run), error("取り消せませんでした: 今のセットのファイルに問題があります: 壊れています"));
    EXPECT_TRUE(run.reload);
    EXPECT_TRUE(swapped.isEmpty());
    EXPECT_EQ(history.undoStack().size(), 1);
}

TEST_F(UndoHistoryTest, TaskReversalsEndingLateStoreNothing)
{
    // The title is only a label that lets the checks below tell one change from another.
    const auto change = [](const char* title) {
        TaskItem task;
        task.title = q(title);
        return TaskChange(TaskChange::Completed{task, true});
    };
    const auto text = [](const TaskUndo& t) { return std::get<TaskChange::Completed>(t.change.value()).task.title; };
    // A successful result carries the opposite change and a label; the last two values, the
    // problem and the part not reached, stay empty.
    const auto finished = [&](const char* label) {
        return TaskReversalResult{change("inverse"), q(label), std::nullopt, std::nullopt};
    };

    const QString key = history.record(TaskUndo{change("completed")});
    // Nothing is reversed yet: the run hands back the task and no line, and the line comes from
    // `finishTask`.
    UndoRun started = history.undo(key, performer);
    ASSERT_TRUE(started.task);
    EXPECT_FALSE(started.line);
    EXPECT_TRUE(history.undoStack().isEmpty()) << "taken off while it runs, so it cannot run twice";
    EXPECT_EQ(text(started.task->change), QStringLiteral("completed"));
    EXPECT_EQ(history.finishTask(*started.task, finished("X を未完了に")), done("取り消しました（X を未完了に）"));
    ASSERT_EQ(history.redoStack().size(), 1);

    // Another command records while the redo runs: the line shows, the inverse is dropped.
    started = history.redo(performer);
    ASSERT_TRUE(started.task);
    // Recording empties the redo stack and adds its own entry while the task is still out.
    history.record(SettingsUndo{});
    EXPECT_EQ(history.finishTask(*started.task, finished("X を完了に")), done("やり直しました（X を完了に）"));
    // The one entry left is the settings undo recorded in between, so the finished redo added
    // none.
    EXPECT_EQ(history.undoStack().size(), 1);
    EXPECT_TRUE(history.redoStack().isEmpty());

    // A failure puts the entry back under its key; a batch failing part-way keeps what it did not reach.
    const QString task = history.record(TaskUndo{change("batch")});
    started = history.undo(task, performer);
    // With a problem but no opposite change and no remainder, nothing was done, so the whole entry
    // goes back.
    EXPECT_EQ(
        history.finishTask(*started.task,
                           TaskReversalResult{std::nullopt, {}, q("リマインダーを読み込めていません"), std::nullopt}),
        error("取り消せませんでした: リマインダーを読み込めていません"));
    ASSERT_EQ(history.undoStack().last().key, task);
    started = history.undo(task, performer);
    // Here part of the batch was done. The remainder goes back for undo, the finished part becomes
    // a redo, and the line reports only the problem.
    EXPECT_EQ(
        history.finishTask(*started.task,
                           TaskReversalResult{change("first undone"), q("A を未完了に"), q("busy"), change("rest")}),
        error("取り消せませんでした: busy"));
    EXPECT_EQ(text(std::get<TaskUndo>(history.undoStack().last().action)), QStringLiteral("rest"));
    EXPECT_EQ(text(std::get<TaskUndo>(history.redoStack().last())), QStringLiteral("first undone"));
}

TEST_F(UndoHistoryTest, EntriesFollowAnOccurrenceThatCameBackAsItsOwnEvent)
{
    // Edit one meeting, delete it, undo the deletion (it returns as a one-off event under a new id), then undo
    // the edit: the edit must find the event under its new id.
    const EventInfo original = meeting(10, 13);
    EventDraft renamed(original);
    renamed.title = q("特別回");
    const EventInfo edited = src.update(original, renamed, EditSpan::ThisEvent);
    // The edit is recorded before the deletion, so it lies below it on the undo stack and still
    // names the old event id.
    const QString edit = history.record(RestoreEdit{edited, EventDraft(original), EditSpan::ThisEvent});
    const QString removal = history.record(RestoreDeleted{{src.remove(edited, EditSpan::ThisEvent)}});

    ASSERT_EQ(history.undo(removal, performer).line->kind, UndoLine::Kind::Done);
    const QList<EventInfo> back = titled(q("特別回"));
    ASSERT_EQ(back.size(), 1);
    // The restored event is no longer part of the series, so the old id would lead the edit to the
    // wrong event.
    EXPECT_NE(back.first().eventID, QStringLiteral("rec"));
    // Undoing the deletion also rewrote the event stored in the older entry, which now points at
    // the restored one.
    EXPECT_EQ(std::get<RestoreEdit>(history.undoStack().first().action).current.eventID, back.first().eventID);

    const UndoRun undone = history.undo(edit, performer);
    EXPECT_EQ(lineOf(undone), done("取り消しました"));
    EXPECT_TRUE(titled(q("特別回")).isEmpty());
    // The outcome names the event to select afterwards, and that too has to be the one with the
    // new id.
    ASSERT_TRUE(undone.outcome.reselect);
    EXPECT_EQ(undone.outcome.reselect->second.eventID, back.first().eventID);
}
