/*
 * Tests the timer that clears a result line after its lifetime, and the Feedback model built on
 * it. Environment variables steer both the lifetime and the snapshot mode, so each test pins them
 * with guards before it schedules anything. A scheduled callback reports the id of the line it
 * clears, and Clears runs an event loop until that happens or a bound passes. Long lifetimes are
 * checked through the remaining time, while real expiry is tested with lives of half a second or
 * less.
 */
#include "model/FlashTimer.h"
#include "core/Snapshot.h"
#include "model/Feedback.h"
#include "support/RunOptionsReload.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QList>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

/// Sets or removes an environment variable for one test and puts the old state back.
class EnvGuard {
public:
    EnvGuard(const char* name, const char* value) : m_name(name), m_had(qEnvironmentVariableIsSet(name))
    {
        // The old value has to be copied before the next lines overwrite or remove it.
        m_old = qgetenv(name);
        // A null value removes the variable, while an empty string sets it to empty; the tests
        // need both states.
        if (value)
            qputenv(name, value);
        else
            qunsetenv(name);
        // Code under test reads these variables through the run options, so they are reloaded
        // after each change, here and in the destructor.
        reloadRunOptions();
    }
    ~EnvGuard()
    {
        // qgetenv gives an empty array both for an unset and for an empty variable, so m_had is
        // what decides between putting it back and removing it.
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
        reloadRunOptions();
    }
    // A copy would restore the variable a second time, possibly over the value of a later guard.
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the guard; string literals do.
    const char* m_name;
    QByteArray m_old;
    bool m_had;
};

/// Records cleared line ids and runs the event loop until the first one arrives or `boundMs` has passed.
class Clears {
public:
    FlashTimer::Clear recorder()
    {
        // The callback captures this object, which must still be alive when the timer fires.
        return [this](QUuid id) {
            ids << id;
            m_loop.quit();
        };
    }
    bool waitForFirst(int boundMs)
    {
        // Quitting a loop that is not running does nothing for a later exec(), so an id that has
        // already arrived must be answered here or the wait would last the full bound.
        if (!ids.isEmpty())
            return true;
        QTimer bound;
        bound.setSingleShot(true);
        QObject::connect(&bound, &QTimer::timeout, &m_loop, &QEventLoop::quit);
        bound.start(boundMs);
        m_loop.exec();
        // Both the callback and the bound quit the same loop; whether an id was recorded tells
        // which of them it was.
        return !ids.isEmpty();
    }

    QList<QUuid> ids;

private:
    QEventLoop m_loop;
};

Flash done(const char* text, std::optional<QString> undo = std::nullopt)
{
    return Flash(Flash::Kind::Done, QString::fromUtf8(text), std::move(undo));
}

} // namespace

TEST(Snapshot, IsRequestedByAnyValueReadAtEachUse)
{
    {
        EnvGuard none("PLENNA_SNAPSHOT", nullptr);
        EXPECT_FALSE(Snapshot::isRequested());
        // Set while the first guard is still alive. The guards unwind in reverse order, so the
        // variable ends as it was before the block.
        EnvGuard empty("PLENNA_SNAPSHOT", "");
        EXPECT_TRUE(Snapshot::isRequested());
    }
    EnvGuard path("PLENNA_SNAPSHOT", "/tmp/out.png");
    EXPECT_TRUE(Snapshot::isRequested());
}

TEST(FlashTimer, LifeOverrideNeedsTheWholeTextToBeANumber)
{
    struct Case {
        const char* value;
        std::optional<double> seconds;
    };
    // Zero and exponent forms count as numbers. A unit, a leading space, a comma or a non-finite
    // value makes the whole text invalid, and the result is none, not 0.
    const Case cases[] = {
        {nullptr, std::nullopt},
        {"0.5", 0.5},
        {"3", 3.0},
        {"1e1", 10.0},
        {"0", 0.0},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"0.5s", std::nullopt},
        {" 0.5", std::nullopt},
        {"0,5", std::nullopt},
        {"1,000", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(unset)");
        EnvGuard life("PLENNA_FLASH_LIFE", c.value);
        EXPECT_EQ(FlashTimer::lifeOverride(), c.seconds);
    }
}

TEST(FlashTimer, SchedulesTheLineForItsLifetime)
{
    // Both variables are removed so that values from the surrounding shell cannot alter the
    // built-in lifetimes.
    EnvGuard life("PLENNA_FLASH_LIFE", nullptr);
    EnvGuard snapshot("PLENNA_SNAPSHOT", nullptr);
    FlashTimer timer;
    EXPECT_FALSE(timer.isPending());
    timer.schedule(done("a", QStringLiteral("u")), [](QUuid) {});
    ASSERT_TRUE(timer.isPending());
    // A done line with undo lives 10 seconds; the lower limit leaves a slow machine one second
    // between the two calls.
    EXPECT_GT(timer.remainingTime(), 9000);
    EXPECT_LE(timer.remainingTime(), 10000);
    // The replacing line's own lifetime counts from its assignment.
    timer.schedule(Flash(Flash::Kind::Error, QStringLiteral("e")), [](QUuid) {});
    EXPECT_GT(timer.remainingTime(), 11000);
    EXPECT_LE(timer.remainingTime(), 12000);
}

TEST(FlashTimer, AutomationModeClearsByTimeOnlyWithTheVariable)
{
    EnvGuard snapshot("PLENNA_SNAPSHOT", "/tmp/scene.png");
    FlashTimer timer;
    for (const char* value : {static_cast<const char*>(nullptr), "abc"}) {
        // The guard lives for one pass only, so the variable is back in its old state before the
        // next value is set.
        EnvGuard life("PLENNA_FLASH_LIFE", value);
        timer.schedule(done("a"), [](QUuid) {});
        EXPECT_FALSE(timer.isPending()) << (value ? value : "(unset)");
    }

    // A valid number turns clearing on even in snapshot mode, and it replaces the 12 seconds an
    // error would otherwise get.
    EnvGuard life("PLENNA_FLASH_LIFE", "0.5");
    Clears clears;
    const Flash line(Flash::Kind::Error, QStringLiteral("e"));
    QElapsedTimer elapsed;
    elapsed.start();
    timer.schedule(line, clears.recorder());
    ASSERT_TRUE(clears.waitForFirst(5000));
    // Measured from before the scheduling; 5 ms less than the 500 are allowed for timer rounding.
    EXPECT_GE(elapsed.elapsed(), 495);
    EXPECT_EQ(clears.ids, QList<QUuid>{line.id});
    EXPECT_FALSE(timer.isPending());
}

TEST(FlashTimer, AReplacedLineIsNeverClearedByTheOlderJob)
{
    EnvGuard snapshot("PLENNA_SNAPSHOT", nullptr);
    // Both lines get the same 50 ms, which overrides their different built-in lifetimes of 10 and
    // 12 seconds.
    EnvGuard life("PLENNA_FLASH_LIFE", "0.05");
    FlashTimer timer;
    Clears clears;
    const Flash first = done("a", QStringLiteral("u"));
    const Flash second(Flash::Kind::Error, QStringLiteral("e"));
    timer.schedule(first, clears.recorder());
    timer.schedule(second, clears.recorder());
    // Had the first job survived, it would have run first: same life, scheduled earlier.
    ASSERT_TRUE(clears.waitForFirst(5000));
    EXPECT_EQ(clears.ids, QList<QUuid>{second.id});
}

TEST(FlashTimer, NoneCancelsThePendingJob)
{
    EnvGuard snapshot("PLENNA_SNAPSHOT", nullptr);
    EnvGuard life("PLENNA_FLASH_LIFE", "0.05");
    FlashTimer timer;
    Clears clears;
    const Flash first = done("a");
    timer.schedule(first, clears.recorder());
    timer.schedule(std::nullopt, clears.recorder());
    EXPECT_FALSE(timer.isPending());
    EXPECT_EQ(timer.remainingTime(), -1);

    const Flash later = done("b");
    // Waiting for a later line also gives the cancelled job the time to fire; had it survived, its
    // id would stand first in the list.
    timer.schedule(later, clears.recorder());
    ASSERT_TRUE(clears.waitForFirst(5000));
    EXPECT_EQ(clears.ids, QList<QUuid>{later.id});
}

TEST(FlashTimer, ClearingMayScheduleTheNextLine)
{
    // The model's clear sets its line to none, which schedules again from inside the job.
    EnvGuard snapshot("PLENNA_SNAPSHOT", nullptr);
    // With a life of 0 the job still runs from the event loop, not inside schedule().
    EnvGuard life("PLENNA_FLASH_LIFE", "0");
    FlashTimer timer;
    Clears clears;
    const Flash line = done("a");
    bool rescheduled = false;
    auto record = clears.recorder();
    timer.schedule(line, [&](QUuid id) {
        timer.schedule(std::nullopt, [](QUuid) {});
        rescheduled = true;
        // Recording comes last, after the nested schedule() has returned, so a recorded id also
        // shows that the callback survived the cancel.
        record(id);
    });
    ASSERT_TRUE(clears.waitForFirst(5000));
    EXPECT_TRUE(rescheduled);
    EXPECT_FALSE(timer.isPending());
    EXPECT_EQ(clears.ids, QList<QUuid>{line.id});
}

// The result line in the model: a line shows with one change, and its time up it clears itself with another.
TEST(Feedback, ShowsALineAndClearsItWhenItsTimeIsUp)
{
    EnvGuard snapshot("PLENNA_SNAPSHOT", nullptr);
    EnvGuard life("PLENNA_FLASH_LIFE", "0.05");
    Feedback feedback;
    int changes = 0;
    QEventLoop loop;
    QObject::connect(&feedback, &Feedback::changed, [&] {
        ++changes;
        // The signal also comes when the line is shown; only the one with no line left may end the
        // wait.
        if (!feedback.flash())
            loop.quit();
    });
    const Flash line = done("a");
    feedback.show(line);
    // Showing an equal line sends no second signal.
    feedback.show(line);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(feedback.flash(), line);
    EXPECT_TRUE(feedback.timer().isPending()) << "an equal line is scheduled again";

    // Bounds the wait, so a line that never clears fails the checks below instead of hanging the
    // run.
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(feedback.flash());
    EXPECT_FALSE(feedback.timer().isPending());
}
