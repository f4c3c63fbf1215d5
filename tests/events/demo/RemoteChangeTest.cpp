/*
 * Text commands of the form verb:title:argument are fed to a DemoSource and the resulting event
 * list is compared with expected titles, times and positions. Each case builds its own source, so
 * one command's edits never reach the next case. The helpers read the list over an unlimited range
 * and filter it by exact title. Several checks rely on list order: events keep their place when
 * moved or renamed, and added ones go to the end.
 */
#include "core/AppCalendar.h"
#include "events/DemoSource.h"
#include "events/demo/PrintEvent.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

const QSet<QString> kAll{
    QStringLiteral("c1"), QStringLiteral("c2"), QStringLiteral("c3"), QStringLiteral("c4"), QStringLiteral("c5")};

Instant at(int month, int day, int hour = 0, int minute = 0)
{
    return AppCalendar().date(2026, month, day, hour, minute);
}

QList<EventInfo> everything(DemoSource& source)
{
    // The widest possible range and all five calendars, so an event moved to any day is still
    // counted.
    return source.events(
        Instant::fromMs(std::numeric_limits<qint64>::min()), Instant::fromMs(std::numeric_limits<qint64>::max()), kAll);
}

// Keeps list order, so value(0) on the result is the first match. With no match value(0) is a
// default event, and the checks fail without a crash.
QList<EventInfo> titled(DemoSource& source, const QString& title)
{
    QList<EventInfo> out;
    for (const EventInfo& e : everything(source)) {
        if (e.title == title)
            out.append(e);
    }
    return out;
}

} // namespace

TEST(RemoteChange, CommandsThatChangeNothing)
{
    // Verbs are case-sensitive and counts must be whole numbers without spaces. 200000000000000
    // parses, but times 86,400,000 ms per day it is about 1.7e22, beyond the qint64 limit of about
    // 9.2e18; the twenty-digit count does not even parse.
    const char* const commands[] = {
        "",
        "delete",
        "Delete:移動",
        "remove:移動",
        "move:定例ミーティング",
        "move:定例ミーティング:",
        "move:定例ミーティング:1.5",
        "move:定例ミーティング:x",
        "move:定例ミーティング: 1",
        "move:定例ミーティング:1\n",
        "move:定例ミーティング:1:2",
        "move:定例ミーティング:200000000000000",
        "move:定例ミーティング:99999999999999999999",
        "move:定例ミーティング:-200000000000000",
        "rename:家族で夕食:a:b",
        "rename:家族で夕食",
        "rename:どこにもない:x",
        "delete:どこにもない",
        "move:どこにもない:1",
    };
    for (const char* command : commands) {
        DemoSource source;
        const QList<EventInfo> before = everything(source);
        source.remoteChange(QString::fromUtf8(command));
        EXPECT_EQ(everything(source), before) << command;
    }
}

TEST(RemoteChange, DeleteRemovesEveryMatch)
{
    DemoSource source;
    source.remoteChange(QStringLiteral("delete:窓口相談"));
    EXPECT_EQ(everything(source).size(), 26);
    EXPECT_TRUE(titled(source, QStringLiteral("窓口相談")).isEmpty());
    // Delete ignores a further field, while rename and move reject one. Two events match here, so
    // 26 become 24.
    source.remoteChange(QStringLiteral("delete:打ち合わせ:ignored"));
    EXPECT_EQ(everything(source).size(), 24);
}

TEST(RemoteChange, AddUsesTheSharedCounter)
{
    DemoSource source;
    source.remoteChange(QStringLiteral("add:来客"));
    const EventInfo first = titled(source, QStringLiteral("来客")).value(0);
    EXPECT_EQ(first.eventID, QStringLiteral("remote1"));
    EXPECT_EQ(first.calendarID, QStringLiteral("c5"));
    EXPECT_EQ(first.start, at(10, 1, 15));
    EXPECT_EQ(first.end, at(10, 1, 16));
    EXPECT_FALSE(first.isAllDay);

    // This ordinary add uses up number 2, so the next remote event is remote3.
    source.add(ParsedEvent(), QStringLiteral("c1"), std::nullopt);
    source.remoteChange(QStringLiteral("add:"));
    EXPECT_EQ(everything(source).last().eventID, QStringLiteral("remote3"));
    EXPECT_EQ(everything(source).last().title, QString());
}

TEST(RemoteChange, MoveShiftsTheFirstMatchByWholeDays)
{
    struct Case {
        const char* count;
        Instant start;
    };
    // The first match starts on 9/29 at 10:00, so "2" crosses the month end to 10/1. An explicit
    // plus sign is accepted.
    const Case cases[] = {{"2", at(10, 1, 10)}, {"+1", at(9, 30, 10)}, {"-1", at(9, 28, 10)}, {"0", at(9, 29, 10)}};
    for (const Case& c : cases) {
        DemoSource source;
        source.remoteChange(QStringLiteral("move:定例ミーティング:") + QLatin1String(c.count));
        const EventInfo moved = everything(source).first();
        EXPECT_EQ(moved.eventID, QStringLiteral("rec")) << "stays in place";
        EXPECT_EQ(moved.start, c.start) << c.count;
        EXPECT_EQ(moved.end, c.start.addMs(3'600'000)) << c.count;
        EXPECT_TRUE(moved.isRecurring);
        EXPECT_EQ(moved.repeatChoice, RepeatChoice::None);
        EXPECT_EQ(moved.location, QStringLiteral("オンライン"));
        EXPECT_EQ(everything(source)[9].start, at(9, 1, 10)) << "later matches stay";
    }
}

TEST(RemoteChange, RenameKeepsTimesAndCalendar)
{
    DemoSource source;
    const EventInfo before = titled(source, QStringLiteral("家族で夕食")).value(0);
    source.remoteChange(QStringLiteral("rename:家族で夕食:外食"));
    const EventInfo after = titled(source, QStringLiteral("外食")).value(0);
    EXPECT_EQ(after.eventID, QStringLiteral("e7"));
    EXPECT_EQ(after.start, before.start);
    EXPECT_EQ(after.end, before.end);
    EXPECT_EQ(after.calendarID, QStringLiteral("c5"));
    EXPECT_EQ(everything(source).indexOf(after), 6);
}

TEST(RemoteChange, EnvironmentListAppliesInOrderAndSkipsEmptyItems)
{
    DemoSource source;
    // Order matters: the move finds 移動A only because the rename ran before it.
    source.remoteChanges(QStringLiteral("rename:移動:移動A,,move:移動A:1,"));
    const EventInfo moved = titled(source, QStringLiteral("移動A")).value(0);
    EXPECT_EQ(moved.start, at(9, 26, 17));

    DemoSource other;
    const QList<EventInfo> before = everything(other);
    other.remoteChanges(QStringLiteral(",,,"));
    other.remoteChanges(QString());
    other.remoteChanges(QStringLiteral(" delete:移動"));
    EXPECT_EQ(everything(other), before) << "items are not trimmed";
}
