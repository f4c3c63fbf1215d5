/*
 * Commits imported sets through AppModel::importFantasticalSets and compares the returned count
 * and the flash with what the settings file then holds. One test covers a commit that goes
 * through, the other a file that can't be read.
 */
#include "ModelFixture.h"

namespace {

QString u(const char* text)
{
    return QString::fromUtf8(text);
}

} // namespace

class AppModelImport : public ModelFixture {};

TEST_F(AppModelImport, ACommitCountsReloadsAndClearsBothUndoStacks)
{
    auto model = startedModel();
    const QUuid work = model->addSet(u("仕事"), std::nullopt, std::nullopt, {u("買い物")}, std::nullopt);
    // Gives the import an undo entry to clear.
    model->pushUndo(RemoveAgain{});
    ASSERT_TRUE(model->canUndo());

    const CalendarRef ref = model->calendars().first().ref;
    // The existing 仕事 is replaced and the second one is added as 仕事 2. Skip matters only on a name
    // conflict, so 家 is added as well, which makes three.
    const std::optional<int> count =
        model->importFantasticalSets({{u("仕事"), {ref}, FantasticalConflictChoice::Replace},
                                      {u("仕事"), {}, FantasticalConflictChoice::AddRenamed},
                                      {u("家"), {}, FantasticalConflictChoice::Skip}});
    EXPECT_EQ(count, 3);
    ASSERT_TRUE(model->flash());
    EXPECT_EQ(model->flash()->text, u("Fantastical からセットを3つ読み込みました"));
    EXPECT_EQ(model->flash()->undoEventID, std::nullopt);
    EXPECT_FALSE(model->canUndo()) << "an older entry would put back the settings from before the import";
    EXPECT_FALSE(model->canRedo());
    const AppSettings stored = readSettings();
    ASSERT_EQ(stored.sets.size(), 3);
    EXPECT_EQ(stored.sets.at(0).id, work);
    EXPECT_EQ(stored.sets.at(0).calendars, QList<CalendarRef>{ref});
    // Replacing takes over the calendars but keeps the set's id, place and task lists.
    EXPECT_EQ(stored.sets.at(0).taskLists, QStringList{u("買い物")});
    EXPECT_EQ(stored.sets.at(1).name, u("仕事 2"));
    EXPECT_EQ(stored.sets.at(2).name, u("家"));
    EXPECT_TRUE(stored.seeded);
}

TEST_F(AppModelImport, ARefusedCommitSaysWhyAndWritesNothing)
{
    auto model = startedModel();
    // Broken only after the start, so it is the commit that meets the bad file.
    writeRaw("{ broken");
    const std::optional<int> count =
        model->importFantasticalSets({{u("A"), {}, FantasticalConflictChoice::AddRenamed}});
    EXPECT_EQ(count, std::nullopt);
    ASSERT_TRUE(model->flash());
    EXPECT_EQ(model->flash()->kind, Flash::Kind::Error);
    ASSERT_TRUE(model->setsProblem());
    EXPECT_EQ(model->flash()->text,
              u("読み込めませんでした（今のセットのファイルに問題があります）: ") + *model->setsProblem());
    QFile f(setsPath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("{ broken"));
}
