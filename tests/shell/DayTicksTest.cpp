/*
 * Checks the two parts of DayTicks: the wait until the next local midnight, and the ticks sent
 * when the machine wakes or the time zone changes. The second test calls the sleep and timedate
 * handlers directly and writes to a temporary zone file, collecting each tick's reason in a list.
 * Its steps build on each other, so the expected counts include the earlier ticks.
 */
#include "shell/DayTicks.h"

#include "support/WaitUntil.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

TEST(DayTicks, MidnightIsTheNextLocalOne)
{
    const QTimeZone tokyo("Asia/Tokyo");
    const QTimeZone berlin("Europe/Berlin");
    struct Case {
        QDateTime now;
        qint64 ms;
    };
    // Each wait ends 500 ms after midnight: 23:59:00 gives 60,000 + 500. A time exactly at
    // midnight counts to the following one, a full day ahead.
    const QList<Case> cases{
        {QDateTime(QDate(2026, 9, 29), QTime(23, 59, 0), tokyo), 60'500},
        {QDateTime(QDate(2026, 9, 29), QTime(0, 0, 0), tokyo), 24 * 3600'000LL + 500},
        {QDateTime(QDate(2026, 9, 29), QTime(13, 40), tokyo), (10 * 60 + 20) * 60'000LL + 500},
        // The night the clocks go back is 25 hours long.
        {QDateTime(QDate(2026, 10, 25), QTime(0, 0, 0), berlin), 25 * 3600'000LL + 500},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DayTicks::msToMidnight(c.now), c.ms) << c.now.toString().toStdString();
}

TEST(DayTicks, EachChangeGivesOneTickAtOnce)
{
    QTemporaryDir dir;
    const QString zone = dir.filePath(QStringLiteral("localtime"));
    QFile file(zone);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("TZif");
    file.close();

    DayTicks ticks;
    QStringList seen;
    QObject::connect(&ticks, &DayTicks::tick, [&seen](const QString& reason) { seen << reason; });
    ticks.start({zone});
    EXPECT_TRUE(ticks.watchesClock());

    ticks.prepareForSleep(true);
    EXPECT_TRUE(seen.isEmpty()) << "going to sleep is no change";
    ticks.prepareForSleep(false);
    EXPECT_EQ(seen, QStringList{"wake"});

    ticks.timedateChanged(QStringLiteral("org.freedesktop.timedate1"), {}, {});
    EXPECT_EQ(seen.last(), QStringLiteral("zone"));
    ticks.timedateChanged(QStringLiteral("org.freedesktop.other"), {}, {});
    EXPECT_EQ(seen.size(), 2);

    // The same change arriving by the zone file as well gives no second tick.
    QFile::remove(zone);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("TZif2");
    file.close();
    // The pause lets the file notification arrive, and processEvents() delivers it while the zone
    // tick above is still recent.
    QThread::msleep(50);
    QCoreApplication::processEvents();
    EXPECT_EQ(seen.size(), 2);

    // A later change by the file alone gives one.
    QThread::msleep(1100);
    // This write goes to the recreated file, so it also shows that watching survives the removal
    // of the first one.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Append));
    file.write("x");
    file.close();
    ASSERT_TRUE(waitUntil([&seen] { return seen.size() == 3; }, 3000));
    EXPECT_EQ(seen.last(), QStringLiteral("zone"));
}

} // namespace
