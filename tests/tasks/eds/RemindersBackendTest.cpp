/*
 * Drives one shared RemindersBackend against a live store on the session bus and checks it from
 * two sides: through the backend's own replies and loads, and through the raw iCalendar text that
 * EdsAdmin reads. Every backend call takes a callback, which await turns into a plain return
 * value, so the tests read as a sequence of steps. A test first makes its lists with makeList,
 * which waits until the backend can load them, and TearDown removes them again. Without a bus or a
 * working load, SetUp skips the test. The last test also changes process-wide permission state and
 * puts it back.
 */
#include "tasks/eds/RemindersBackend.h"
#include "core/AppCalendar.h"
#include "core/Edition.h"
#include "permissions/Permissions.h"
#include "support/EdsAdmin.h"

#include "support/WaitUntil.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QUuid>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

/// Runs one backend operation and waits for its answer.
template <typename T, typename Call> TaskResult<T> await(Call call)
{
    // Empty means no reply yet, while a reply that carries an error still fills it, so a failed
    // operation ends the wait as quickly as a successful one.
    std::optional<TaskResult<T>> out;
    call([&](TaskResult<T> r) { out = std::move(r); });
    EXPECT_TRUE(waitUntil([&] { return out.has_value(); }));
    // The failed expectation above does not return, so a timeout is handed on as a store error and
    // callers that check ok() take their usual failure path.
    return out ? *out : TaskResult<T>(TaskError::store(QStringLiteral("no answer")));
}

/// The stored task of a UID as iCalendar text, empty when the list does not hold it.
QString stored(const QString& listID, const QString& uid)
{
    // Joined with nothing in between, so a search that includes "\r\n" can only match line ends
    // that are in the stored text itself.
    return EdsAdmin::readRaw(listID, uid, EdsAdmin::Kind::Tasks).join(QString());
}

QString unique(const char* what)
{
    // Id128 prints the UUID as hex digits without dashes, so the first eight are a plain suffix.
    // It keeps lists left by an aborted run from sharing a title with new ones.
    return QString::fromUtf8(what) + QLatin1Char(' ') + QUuid::createUuid().toString(QUuid::Id128).left(8);
}

/// One backend for the whole run (the store's factories stay up while a client is open); every test makes
/// its own task lists with unique titles.
class RemindersBackendTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Without a bus address the pointer stays null, and SetUp then skips each test instead of
        // failing it.
        if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            s_backend = new RemindersBackend;
    }
    static void TearDownTestSuite()
    {
        delete s_backend;
        s_backend = nullptr;
    }
    void SetUp() override
    {
        // The null check has to come first, because loadAll goes through s_backend. A skip here
        // keeps the test body from running, so the tests may use backend() without checking again.
        if (!s_backend || !loadAll().ok())
            GTEST_SKIP() << "needs the store on a private session bus (scripts/test.sh)";
    }
    void TearDown() override
    {
        // Runs after a failed ASSERT too, so a test that stops halfway still has its lists
        // removed.
        for (const QString& id : m_made)
            EdsAdmin::removeCalendar(id);
    }

    RemindersBackend& backend() { return *s_backend; }

    TaskResult<QList<TaskList>> loadAll()
    {
        // The reply is a closure made inside await, whose type cannot be written here, hence the
        // auto parameter.
        return await<QList<TaskList>>([&](auto reply) { s_backend->lists(reply); });
    }
    std::optional<TaskList> load(const QString& listID)
    {
        // A failed load and a list that is not there both give nullopt. The tests dereference the
        // result directly because makeList has already seen the list load.
        const auto r = loadAll();
        if (!r.ok())
            return std::nullopt;
        for (const TaskList& l : r.value()) {
            if (l.id == listID)
                return l;
        }
        return std::nullopt;
    }
    QString makeList(const QString& title)
    {
        const QString id = EdsAdmin::createLocalCalendar(title, EdsAdmin::Kind::Tasks);
        EXPECT_FALSE(id.isEmpty());
        // Noted before the wait below, so the list is removed even when the backend never shows
        // it.
        m_made << id;
        // The backend connects a new list by itself once the registry has settled.
        EXPECT_TRUE(waitUntil([&] { return load(id).has_value(); }));
        return id;
    }
    TaskItem insert(const QString& listID, const QString& title, std::optional<Instant> due = {}, bool timed = false)
    {
        const auto r =
            await<TaskItem>([&](auto reply) { backend().insert(title, QString(), due, timed, listID, reply); });
        EXPECT_TRUE(r.ok()) << (r.ok() ? "" : qPrintable(r.error().text));
        // After a failure the caller gets an empty item and goes on, since the expectation above
        // only records the error.
        return r.ok() ? r.value() : TaskItem{};
    }

    static RemindersBackend* s_backend;
    QStringList m_made;
};

RemindersBackend* RemindersBackendTest::s_backend = nullptr;

TEST_F(RemindersBackendTest, InsertUpdateCompleteReopenAndDeleteRoundTrip)
{
    const AppCalendar cal;
    const QString list = makeList(unique("往復"));
    // The 18:00 is given on purpose with timed false: the time of day has to be dropped, leaving
    // 09/29 at 0:00.
    const TaskItem added = insert(list, QStringLiteral("見積書"), cal.date(2026, 9, 29, 18), false);
    EXPECT_EQ(added.listID, list);
    EXPECT_EQ(added.due, cal.date(2026, 9, 29)) << "an untimed due is the start of its day";
    EXPECT_FALSE(added.dueHasTime);
    EXPECT_FALSE(added.notes) << "empty notes are stored as none";
    // A key that starts with 0 belongs to a task with a due; one without a due starts with 1 and
    // so sorts after it.
    EXPECT_TRUE(added.position.startsWith(QLatin1Char('0')));
    QString raw = stored(list, added.id);
    EXPECT_TRUE(raw.contains(QStringLiteral("DUE;VALUE=DATE:20260929"))) << qPrintable(raw);
    EXPECT_FALSE(raw.contains(QStringLiteral("DESCRIPTION")));
    // What insert answered must equal what a fresh load reads back, so a caller can use the reply
    // without loading again.
    EXPECT_EQ(load(list)->tasks, QList<TaskItem>{added});

    // A timed due is a floating date-time.
    auto updated = await<TaskItem>([&](auto reply) {
        backend().update(
            added, QStringLiteral("見積書を送る"), QStringLiteral("至急"), cal.date(2026, 9, 29, 15, 30), true, reply);
    });
    ASSERT_TRUE(updated.ok());
    EXPECT_EQ(updated.value().id, added.id);
    EXPECT_EQ(updated.value().due, cal.date(2026, 9, 29, 15, 30));
    EXPECT_TRUE(updated.value().dueHasTime);
    EXPECT_EQ(updated.value().notes, QStringLiteral("至急"));
    raw = stored(list, added.id);
    // The line end is part of the match and rules out a trailing Z; the colon right after DUE
    // rules out a TZID parameter.
    EXPECT_TRUE(raw.contains(QStringLiteral("DUE:20260929T153000\r\n"))) << qPrintable(raw);

    // This one item serves for completing, reopening and removing. Reopening works although loads
    // no longer list the task at that point.
    const TaskItem task = updated.value();
    ASSERT_TRUE(await<TaskDone>([&](auto reply) { backend().setCompleted(task, true, reply); }).ok());
    EXPECT_TRUE(load(list)->tasks.isEmpty()) << "completed tasks are not loaded";
    raw = stored(list, added.id);
    EXPECT_TRUE(raw.contains(QStringLiteral("STATUS:COMPLETED")));
    // The colon tells the COMPLETED property apart from the STATUS value checked just before.
    EXPECT_TRUE(raw.contains(QStringLiteral("COMPLETED:")));

    ASSERT_TRUE(await<TaskDone>([&](auto reply) { backend().setCompleted(task, false, reply); }).ok());
    EXPECT_EQ(load(list)->tasks, QList<TaskItem>{task});

    ASSERT_TRUE(await<TaskDone>([&](auto reply) { backend().remove(task, reply); }).ok());
    EXPECT_TRUE(load(list)->tasks.isEmpty());
    EXPECT_TRUE(stored(list, added.id).isEmpty());
    // The second removal of the same task must report NotFound rather than pass as done.
    const auto again = await<TaskDone>([&](auto reply) { backend().remove(task, reply); });
    ASSERT_FALSE(again.ok());
    EXPECT_EQ(again.error().kind, TaskError::Kind::NotFound);
}

// The stored due has seconds and a Z, neither of which a TaskItem shows: 15:30:45Z loads as 15:30.
// Passing that 15:30 back with a new title must leave the DUE line as it was, not rewrite it as
// 153000.
TEST_F(RemindersBackendTest, AnUnchangedDueKeepsWhatTheStoreHad)
{
    const AppCalendar cal;
    const QString list = makeList(unique("期限"));
    const QString uid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    ASSERT_EQ(EdsAdmin::writeRaw(list,
                                 QStringLiteral("BEGIN:VTODO\r\nUID:%1\r\nSUMMARY:電話\r\n"
                                                "DUE:20260929T153045Z\r\nEND:VTODO\r\n")
                                     .arg(uid),
                                 EdsAdmin::Kind::Tasks),
              QString());
    // The task was written past the backend, so its arrival has to be waited for.
    ASSERT_TRUE(waitUntil([&] { return !load(list)->tasks.isEmpty(); }));
    const TaskItem task = load(list)->tasks[0];
    EXPECT_EQ(task.due, cal.date(2026, 9, 29, 15, 30));
    const auto r = await<TaskItem>(
        [&](auto reply) { backend().update(task, QStringLiteral("電話する"), std::nullopt, task.due, true, reply); });
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.value().title, QStringLiteral("電話する"));
    EXPECT_TRUE(stored(list, uid).contains(QStringLiteral("DUE:20260929T153045Z")));
}

TEST_F(RemindersBackendTest, AMoveKeepsTheIdAndChecksBothLists)
{
    // Both titles share the base and differ only in the number. Compared as text, " 10" would come
    // before " 9".
    const QString base = unique("移動");
    const QString a = makeList(base + QStringLiteral(" 10"));
    const QString b = makeList(base + QStringLiteral(" 9"));
    {
        const auto all = loadAll().value();
        const auto at = [&](const QString& id) {
            return std::find_if(all.begin(), all.end(), [&](const TaskList& l) { return l.id == id; }) - all.begin();
        };
        EXPECT_LT(at(b), at(a)) << "list titles compare their numbers by value";
    }
    const TaskItem task = insert(a, QStringLiteral("報告書"));
    const auto moved = await<TaskItem>([&](auto reply) { backend().move(task, b, reply); });
    ASSERT_TRUE(moved.ok());
    EXPECT_EQ(moved.value().id, task.id);
    EXPECT_EQ(moved.value().listID, b);
    EXPECT_TRUE(load(a)->tasks.isEmpty());
    EXPECT_EQ(load(b)->tasks, QList<TaskItem>{moved.value()});
    // Read from the store itself, to show that the move took the task out of the old list and did
    // not just copy it.
    EXPECT_TRUE(stored(a, task.id).isEmpty());

    const auto nowhere =
        await<TaskItem>([&](auto reply) { backend().move(moved.value(), QStringLiteral("gone"), reply); });
    ASSERT_FALSE(nowhere.ok());
    EXPECT_EQ(nowhere.error().kind, TaskError::Kind::ListNotFound);
    // A move to an unknown list must fail before the task leaves the list it is in.
    EXPECT_EQ(load(b)->tasks.size(), 1);

    // A task that still names its old list is found where it is now.
    ASSERT_TRUE(await<TaskDone>([&](auto reply) { backend().setCompleted(task, true, reply); }).ok());
    EXPECT_TRUE(load(b)->tasks.isEmpty());

    const auto noList = await<TaskItem>(
        [&](auto reply) { backend().insert(QStringLiteral("x"), {}, {}, false, QStringLiteral("gone"), reply); });
    EXPECT_EQ(noList.error().kind, TaskError::Kind::ListNotFound);
}

TEST_F(RemindersBackendTest, ATaskAddedElsewhereArrivesWithTheChangeSignal)
{
    const QString list = makeList(unique("外部"));
    int changed = 0;
    const auto connection = QObject::connect(&backend(), &RemindersBackend::storeChanged, [&] { ++changed; });
    waitUntil([] { return false; }, 400); // let the signals of making the list pass
    // Signals counted so far may stem from making the list, so only those after this point speak
    // for the task written below.
    changed = 0;
    const QString uid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    ASSERT_EQ(EdsAdmin::writeRaw(list,
                                 QStringLiteral("BEGIN:VTODO\r\nUID:%1\r\nSUMMARY:よそから\r\nEND:VTODO\r\n").arg(uid),
                                 EdsAdmin::Kind::Tasks),
              QString());
    const bool signalled = waitUntil([&] { return changed > 0; });
    // Disconnected before the next ASSERT can return: the backend outlives this test, and the
    // lambda writes to a local counter. The result is kept in signalled for that reason.
    QObject::disconnect(connection);
    ASSERT_TRUE(signalled);
    // Loaded without another wait, so the signal must not come before a load can see the task.
    const auto tasks = load(list)->tasks;
    ASSERT_EQ(tasks.size(), 1);
    EXPECT_EQ(tasks[0].id, uid);
    EXPECT_EQ(tasks[0].title, QStringLiteral("よそから"));
}

} // namespace

namespace {

TEST_F(RemindersBackendTest, NoLoadWhileOnboardingHoldsTheRequest)
{
    // Two settings make up the state under test: the permission reads as not asked, and the
    // request for it is held.
    Permissions::shared().fixForSnapshot(QStringLiteral("reminders=notAsked"));
    Permissions::held().insert(PermissionKind::Reminders);
    const auto held = loadAll();
    // Both are put back before the first ASSERT, since they are shared by the whole process and an
    // early return would leave them set for later tests.
    Permissions::held().remove(PermissionKind::Reminders);
    Permissions::shared().fixForSnapshot(QString());
    ASSERT_FALSE(held.ok());
    EXPECT_EQ(held.error().kind, TaskError::Kind::NotAsked);
    EXPECT_EQ(held.error().text, Edition::remindersNotAsked());
    EXPECT_TRUE(loadAll().ok()) << "once the user asks, the next load reads the store";
}

} // namespace
