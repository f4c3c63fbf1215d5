/*
 * Checks that undo and redo restore settings, events and tasks, and that a reversal which fails
 * leaves its entry in place. SetUp() writes a settings file with one set and then starts the model
 * over it. Tests compare that file's bytes with the flash line and the two stacks, so a change
 * that only reaches memory is noticed. For tasks, HeldWriter holds back the answer to a
 * completion, which lets a test change the history while an undo is still under way.
 */
#include "ModelFixture.h"

#include "tasks/TaskWriter.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

namespace {

// A file that cannot be opened gives the same empty array as an empty file, so a missing file
// shows up as a failed comparison.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The time limit applies to each pass, so a steady stream of events holds a test up for about 50
// ms at most.
void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

/// A task writer whose completions answer only when the test says so.
class HeldWriter : public TaskWriter {
public:
    // Replies stay here in call order until the test calls them. The other methods answer inside
    // the call itself.
    QList<TaskReply<TaskDone>> held;
    void setCompleted(const TaskItem&, bool, TaskReply<TaskDone> reply) override { held << reply; }
    // Answers with the task as it was, so the wanted change is not reflected in the reply.
    void update(const TaskItem& current, const TaskItem&, TaskReply<TaskItem> reply) override { reply(current); }
    void move(const TaskItem& task, const QString&, TaskReply<TaskItem> reply) override { reply(task); }
    void remove(const TaskItem&, TaskReply<TaskDone> reply) override { reply(TaskDone{}); }
    void recreate(const TaskItem& task, TaskReply<TaskItem> reply) override { reply(task); }
    QString listName(const QString&) const override { return {}; }
};

} // namespace

class AppModelUndo : public ModelFixture {
public:
    void SetUp() override
    {
        m_kept = QUuid::createUuid();
        AppSettings s;
        s.sets << CalendarSet{m_kept, QStringLiteral("仕事"), {}, {}, {}, {}, {}};
        // Must come before the model starts, so that the model loads this set. It is the one set
        // counted in the import line.
        writeSettings(s);
        m_model = startedModel();
    }
    QString exportPath() const { return m_dir.filePath(QStringLiteral("export.json")); }
    // Writes the export and reads it back from disk. If decoding fails, std::get throws and the
    // test ends there. The export also replaces the flash line, so read any earlier line before
    // calling this.
    SettingsTransfer::Imported exported()
    {
        m_model->exportSettings(exportPath());
        return std::get<SettingsTransfer::Imported>(SettingsTransfer::decode(bytesOf(exportPath())));
    }
    QString flashText() const { return m_model->flash() ? m_model->flash()->text : QString(); }

    QUuid m_kept;
    std::unique_ptr<AppModel> m_model;
};

TEST_F(AppModelUndo, ImportReplacesEverythingAndOneUndoPutsItBack)
{
    const QByteArray original = bytesOf(setsPath());
    const SettingsTransfer::Imported file = exported();
    EXPECT_EQ(flashText(), QStringLiteral("設定を書き出しました: export.json"));

    // Meanwhile a second set is added, selected, and the text grows.
    const QUuid added = m_model->addSet(QStringLiteral("家"), std::nullopt, std::nullopt, {}, std::nullopt);
    // Selects the set that the import is about to remove, so the test can see the selection being
    // cleared.
    m_model->setSelectedSetID(added);
    m_model->setLocal([](LocalPrefs& p) { p.textSize = LocalPrefs::TextSize::Large; });
    // Taken after the changes, because undo must return to this state and not to the exported one.
    const QByteArray changed = bytesOf(setsPath());

    const Flash imported = m_model->importSettings(file);
    EXPECT_EQ(imported.kind, Flash::Kind::Done);
    EXPECT_EQ(imported.text, QStringLiteral("設定を読み込みました（セット 1件・テンプレート 0件）"));
    ASSERT_TRUE(imported.undoEventID);
    EXPECT_EQ(bytesOf(setsPath()), original) << "the file as it was exported, byte for byte";
    EXPECT_FALSE(m_model->selectedSetID()) << "the selected set is gone";
    EXPECT_EQ(m_model->local().textSize, LocalPrefs::TextSize::Standard);

    m_model->undo(*imported.undoEventID);
    EXPECT_EQ(flashText(), QStringLiteral("取り消しました（設定の読み込み）"));
    EXPECT_EQ(bytesOf(setsPath()), changed);
    EXPECT_EQ(m_model->local().textSize, LocalPrefs::TextSize::Large);
    m_model->redoLast();
    EXPECT_EQ(flashText(), QStringLiteral("やり直しました（設定の読み込み）"));
    EXPECT_EQ(bytesOf(setsPath()), original);

    // The very file just exported still writes and still records.
    const qsizetype entries = m_model->undoStack().size();
    // After the redo the file already equals the export, so this import changes no content and
    // still adds one entry.
    m_model->importSettings(exported());
    EXPECT_EQ(m_model->undoStack().size(), entries + 1);
}

TEST_F(AppModelUndo, ABrokenSettingsFileRefusesImportAndUndoAlike)
{
    const SettingsTransfer::Imported file = exported();
    const Flash imported = m_model->importSettings(file);
    ASSERT_TRUE(imported.undoEventID);

    // Valid JSON, but "sets" is a number where a list belongs, which yields the problem text
    // expected below.
    const QByteArray broken = "{\"version\": 6, \"sets\": 3}";
    // Written past the model, between the import and its undo, so both commands meet a file they
    // cannot read and must leave as it is.
    writeRaw(broken);
    const QString problem = SetsFile::LoadError::broken(QStringLiteral("sets: expected a list")).description();
    const Flash refused = m_model->importSettings(file);
    EXPECT_EQ(refused.kind, Flash::Kind::Error);
    EXPECT_EQ(refused.text.toStdString(),
              QString(QStringLiteral("読み込めませんでした（今のセットのファイルに問題があります）: ") + problem)
                  .toStdString());
    EXPECT_EQ(bytesOf(setsPath()), broken);

    m_model->undo(*imported.undoEventID);
    EXPECT_EQ(flashText().toStdString(),
              QString(QStringLiteral("取り消せませんでした: 今のセットのファイルに問題があります: ") + problem)
                  .toStdString());
    EXPECT_EQ(bytesOf(setsPath()), broken);
    EXPECT_EQ(m_model->undoStack().size(), 1) << "kept for when the file is mended";
}

TEST_F(AppModelUndo, ExportThatCannotBeWrittenSaysWhy)
{
    // The parent folders do not exist, so the file cannot be created.
    const Flash line = m_model->exportSettings(m_dir.filePath(QStringLiteral("no/such/folder/export.json")));
    EXPECT_EQ(line.kind, Flash::Kind::Error);
    EXPECT_TRUE(line.text.startsWith(QStringLiteral("設定を書き出せませんでした: "))) << line.text.toStdString();
    EXPECT_TRUE(m_model->undoStack().isEmpty());
}

TEST_F(AppModelUndo, UndoOfAnAddedEventClearsItsSelectionAndReloads)
{
    const Instant start = m_model->calendar().date(2026, 9, 29, 15, 0);
    // Created on the source directly, so the model records nothing and the test can push its own
    // undo entry.
    const QString id = m_demo->create(
        EventDraft(QStringLiteral("打ち合わせ"), start, start.addSecs(3600), false, QStringLiteral("c1")));
    m_model->reloadEvents(false);
    // A selection names one occurrence: the event ID, "@" and the start in whole seconds. The
    // reload before it puts the event into the model's list.
    m_model->setSelectedEventID(id + QStringLiteral("@") + QString::number(start.wholeSecs()));
    m_model->undo(m_model->pushUndo(RemoveAgain{{AddedEvent{id}}}));

    EXPECT_EQ(flashText(), QStringLiteral("取り消しました"));
    EXPECT_FALSE(m_model->flash()->undoEventID);
    EXPECT_FALSE(m_model->selectedEventID());
    for (const EventInfo& e : m_model->events())
        EXPECT_NE(e.eventID, id);

    // Redo brings the event back, and this time the line offers an undo again.
    m_model->redoLast();
    EXPECT_EQ(flashText(), QStringLiteral("やり直しました（打ち合わせを復元しました）"));
    EXPECT_TRUE(m_model->flash()->undoEventID);
}

TEST_F(AppModelUndo, ALateTaskReversalShowsItsLineButLeavesNoRedo)
{
    TaskItem task;
    task.id = QStringLiteral("t1");
    task.title = QStringLiteral("X");
    // The reply comes at once and reports a completion, so the entry exists without a task writer.
    // Its reversal is to mark the task as not completed.
    m_model->runTaskChange(QStringLiteral("完了にしました: X"), [&](TaskReply<TaskRun> reply) {
        reply(TaskRun{TaskChange(TaskChange::Completed{task, true}), std::nullopt});
    });
    ASSERT_EQ(m_model->undoStack().size(), 1);
    EXPECT_EQ(flashText(), QStringLiteral("完了にしました: X"));

    // Without the task model the reversal fails and the entry stays.
    m_model->undoLast();
    EXPECT_EQ(flashText().toStdString(), "取り消せませんでした: リマインダーを読み込めていません");
    ASSERT_EQ(m_model->undoStack().size(), 1);

    // The local variable keeps the writer alive for the test and gives access to the held reply.
    const auto writer = std::make_shared<HeldWriter>();
    m_model->setTaskWriter(writer);
    m_model->undoLast();
    settle();
    ASSERT_EQ(writer->held.size(), 1);
    // A new entry arrives while the reversal still waits for its answer. The late answer may then
    // show its line, but it must not add a redo behind the newer change.
    m_model->pushUndo(SettingsUndo{});
    writer->held.first()(TaskDone{});
    settle();
    EXPECT_EQ(flashText().toStdString(), "取り消しました（X を未完了に）");
    EXPECT_TRUE(m_model->redoStack().isEmpty());
}
