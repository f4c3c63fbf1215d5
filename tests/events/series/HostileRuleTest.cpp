// Stored rules from anywhere: expansion stays bounded in the instants it visits and the occurrences it gives,
// whatever the rule, and rules of seconds, minutes and hours still show what they should.

#include "support/IcsSeries.h"
#include "support/ZoneGuard.h"

#include <gtest/gtest.h>

using namespace Eds;

namespace {

std::shared_ptr<const Series> seriesOf(const QString& start, const QString& rule, const AppCalendar& cal)
{
    const QString ics = QStringLiteral("BEGIN:VCALENDAR\nBEGIN:VEVENT\nUID:hostile\nDTSTAMP:20260101T000000Z\n"
                                       "DTSTART:%1\nDURATION:PT1M\nRRULE:%2\nSUMMARY:Hostile\nEND:VEVENT\n"
                                       "END:VCALENDAR\n")
                            .arg(start, rule);
    return IcsSeries::read(ics, QStringLiteral("c"), cal).value(QStringLiteral("hostile"));
}

} // namespace

TEST(HostileRules, ExpansionIsBoundedAndSubDailyRulesShowTheirOccurrences)
{
    const ZoneGuard zone("UTC");
    const AppCalendar cal;
    struct Row {
        const char* rule;
        const char* start;
        int day; // first day of the range in June 2026
        int days;
        int expected; // occurrences; -1: only bounded
    };
    const Row rows[] = {
        // Rules that can never match show their start at most and walk nothing.
        {"FREQ=MINUTELY;BYMONTH=2;BYMONTHDAY=30", "20260601T080000Z", 1, 30, 1},
        {"FREQ=HOURLY;BYMONTH=2;BYMONTHDAY=30", "20200101T000000Z", 1, 30, 0},
        {"FREQ=SECONDLY;BYMONTH=4,6,9,11;BYMONTHDAY=31", "20200101T000000Z", 1, 30, 0},
        {"FREQ=DAILY;BYMONTH=2;BYMONTHDAY=30,31", "20200101T000000Z", 1, 30, 0},
        {"FREQ=HOURLY;BYMONTH=11;BYMONTHDAY=-31", "20200101T000000Z", 1, 30, 0},
        // Endless sub-daily rules are stepped within the range, and cut off at the bound per query.
        {"FREQ=MINUTELY;INTERVAL=15", "20200101T000700Z", 1, 30, 30 * 96},
        {"FREQ=SECONDLY", "20200101T000000Z", 1, 30, kMaxOccurrencesPerQuery},
        {"FREQ=HOURLY;BYHOUR=9,17;BYDAY=MO", "20200101T090000Z", 1, 30, 10},
        {"FREQ=MINUTELY;BYSECOND=30", "20200101T000000Z", 1, 30, 0},
        // A count of minutes that started long before the range still shows its occurrences.
        {"FREQ=MINUTELY;COUNT=100000", "20260401T000000Z", 1, 2, 2 * 1440},
        {"FREQ=MINUTELY;COUNT=100000", "20260401T000000Z", 20, 1, 0},
        {"FREQ=MINUTELY;COUNT=50;BYHOUR=10", "20260601T000000Z", 1, 1, 50},
        {"FREQ=MINUTELY;COUNT=50;BYHOUR=10", "20260601T000000Z", 2, 1, 0},
        {"FREQ=HOURLY;UNTIL=20260601T115959Z", "20260101T000000Z", 1, 30, 12},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rule);
        const auto s = seriesOf(QString::fromUtf8(row.start), QString::fromUtf8(row.rule), cal);
        ASSERT_TRUE(s);
        ASSERT_EQ(s->master->rules.size(), 1u);
        const Instant from = cal.date(2026, 6, row.day);
        WalkStats stats;
        const auto occurrences = expand(*s, from, cal.add(CalUnit::Day, row.days, from), cal, &stats);
        EXPECT_LE(stats.visits, kMaxRuleVisits);
        EXPECT_LE(stats.libicalCalls, kMaxRuleVisits);
        EXPECT_LE(int(occurrences.size()), kMaxOccurrencesPerQuery);
        if (row.expected >= 0) {
            EXPECT_EQ(int(occurrences.size()), row.expected);
        }
        if (neverMatches(s->master->rules.front())) {
            EXPECT_EQ(stats.visits + stats.libicalCalls, 0);
        }
    }
}

TEST(HostileRules, AZoneWithARuleOfSecondsIsReadWithoutIt)
{
    const ZoneGuard zone("UTC");
    const AppCalendar cal;
    const QString ics = QStringLiteral(
        "BEGIN:VCALENDAR\nBEGIN:VTIMEZONE\nTZID:Hostile Time\n"
        "BEGIN:STANDARD\nDTSTART:19700101T000000\nRRULE:FREQ=SECONDLY\nTZOFFSETFROM:+0300\nTZOFFSETTO:+0300\n"
        "END:STANDARD\nEND:VTIMEZONE\n"
        "BEGIN:VEVENT\nUID:in-zone\nDTSTAMP:20260101T000000Z\nDTSTART;TZID=Hostile Time:20260610T120000\n"
        "DTEND;TZID=Hostile Time:20260610T130000\nSUMMARY:In a hostile zone\nEND:VEVENT\nEND:VCALENDAR\n");
    const auto s = IcsSeries::read(ics, QStringLiteral("c"), cal).value(QStringLiteral("in-zone"));
    ASSERT_TRUE(s);
    const auto occurrences = expand(*s, cal.date(2026, 6, 1), cal.date(2026, 7, 1), cal);
    ASSERT_EQ(occurrences.size(), 1u);
    EXPECT_EQ(occurrences.front().info.start, cal.date(2026, 6, 10, 9, 0));
}
