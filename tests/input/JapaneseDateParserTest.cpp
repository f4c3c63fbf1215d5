#include "input/ParseCase.h"
#include "support/ZoneGuard.h"

#include <gtest/gtest.h>

using parsetest::Case;
using parsetest::Wall;

namespace {

constexpr auto kJa = DateParser::Language::Japanese;

// All in Asia/Tokyo.
constexpr Wall kWed{2025, 6, 11, 10, 0}; // Wednesday 11 June 2025, 10:00
constexpr Wall kToday{2025, 6, 11};
constexpr Wall kTomorrow{2025, 6, 12};

Instant nowAt(Wall w)
{
    return parsetest::at(AppCalendar(1), w);
}

} // namespace

TEST(JapaneseDateParser, FrameTimesAndTitles)
{
    ZoneGuard zone("Asia/Tokyo");
    const Case cases[] = {
        // Nothing to read.
        {"", "", kToday, kToday, false},
        {"  　 ", "", kToday, kToday, false},
        {"!?#%&*+=", "!?#%&*+=", kToday, kToday, false},
        {"買い物", "買い物", kToday, kToday, false},
        // The headline example; normalisation reaches title and place.
        {"明日15時 打ち合わせ @仙台", "打ち合わせ", {2025, 6, 12, 15, 0}, {2025, 6, 12, 16, 0}, true, "仙台"},
        {"ＭＴＧ　明日", "MTG", kTomorrow, kTomorrow},
        {"＠ＡＢＣ　会議", "会議", kToday, kToday, false, "ABC"},
        {"@A @B 会議", "@B 会議", kToday, kToday, false, "A"},
        {"@ 会議", "@ 会議", kToday, kToday, false},
        {"会議 @会議室A 明日", "会議", kTomorrow, kTomorrow, true, "会議室A"},
        // Single times.
        {"10時半", "", {2025, 6, 11, 10, 30}, {2025, 6, 11, 11, 30}, false},
        {"10時15分", "", {2025, 6, 11, 10, 15}, {2025, 6, 11, 11, 15}, false},
        {"10:15", "", {2025, 6, 11, 10, 15}, {2025, 6, 11, 11, 15}, false},
        {"１０：１５ 会議", "会議", {2025, 6, 11, 10, 15}, {2025, 6, 11, 11, 15}, false},
        {"10:75 会議", "会議", kToday, kToday, false},
        {"25時 X", "X", kToday, kToday, false},
        {"24時", "", {2025, 6, 12, 0, 0}, {2025, 6, 12, 1, 0}, false},
        {"15時から", "", {2025, 6, 11, 15, 0}, {2025, 6, 11, 16, 0}, false},
        {"15時まで", "", {2025, 6, 11, 14, 0}, {2025, 6, 11, 15, 0}, false},
        {"0時半まで", "", {2025, 6, 11, 0, 0}, {2025, 6, 11, 0, 30}, false},
        {"午後12時", "", {2025, 6, 11, 12, 0}, {2025, 6, 11, 13, 0}, false},
        {"午後0時", "", {2025, 6, 11, 12, 0}, {2025, 6, 11, 13, 0}, false},
        {"午前12時", "", {2025, 6, 11, 0, 0}, {2025, 6, 11, 1, 0}, false},
        {"午後3時 面談", "面談", {2025, 6, 11, 15, 0}, {2025, 6, 11, 16, 0}, false},
        {"2時間 会議", "2時間 会議", kToday, kToday, false},
        // Ranges, also across midnight.
        {"14時-16時 会議", "会議", {2025, 6, 11, 14, 0}, {2025, 6, 11, 16, 0}, false},
        {"10-12時", "", {2025, 6, 11, 10, 0}, {2025, 6, 11, 12, 0}, false},
        {"10-12 会議", "10-12 会議", kToday, kToday, false},
        {"9時-5時", "", {2025, 6, 11, 9, 0}, {2025, 6, 11, 17, 0}, false},
        {"午後2時〜4時", "", {2025, 6, 11, 14, 0}, {2025, 6, 11, 16, 0}, false},
        {"１５時～１７時 会議", "会議", {2025, 6, 11, 15, 0}, {2025, 6, 11, 17, 0}, false},
        {"10時-10時", "", {2025, 6, 11, 10, 0}, {2025, 6, 11, 22, 0}, false},
        {"14時-4時", "", {2025, 6, 11, 14, 0}, {2025, 6, 12, 4, 0}, false},
        {"明日22時-2時 夜勤", "夜勤", {2025, 6, 12, 22, 0}, {2025, 6, 13, 2, 0}},
        {"10:00から12:30まで 研修", "研修", {2025, 6, 11, 10, 0}, {2025, 6, 11, 12, 30}, false},
        // Minutes in digits of another script match but do not read: 0 minutes.
        {"1:٣٠-3時 会議", "会議", {2025, 6, 11, 1, 0}, {2025, 6, 11, 3, 0}, false},
        // Leading まで/から after a date or time.
        {"明日まで 資料提出", "資料提出", kTomorrow, kTomorrow},
        {"資料 明日まで", "資料 まで", kTomorrow, kTomorrow},
        {"から 会議", "から 会議", kToday, kToday, false},
        {"明日 から 会議", "会議", kTomorrow, kTomorrow},
        // Only the earliest date is taken.
        {"明日と明後日", "と明後日", kTomorrow, kTomorrow},
        {"10日 12/25", "12/25", {2025, 7, 10}, {2025, 7, 10}},
    };
    const Instant now = nowAt(kWed);
    for (const Case& c : cases)
        parsetest::expectParse(c, now, kJa);
}

TEST(JapaneseDateParser, DateRules)
{
    ZoneGuard zone("Asia/Tokyo");
    const Case cases[] = {
        {"12/25 忘年会", "忘年会", {2025, 12, 25}, {2025, 12, 25}},
        {"6/1 会議", "会議", {2026, 6, 1}, {2026, 6, 1}},
        {"6/11 会議", "会議", kToday, kToday},
        {"2025/6/1 会議", "会議", {2025, 6, 1}, {2025, 6, 1}},
        {"2025年6月1日 会議", "会議", {2025, 6, 1}, {2025, 6, 1}},
        {"2/29", "2/29", kToday, kToday, false},
        {"4/31", "4/31", kToday, kToday, false},
        {"6/3（火） 会議", "会議", {2026, 6, 3}, {2026, 6, 3}},
        {"6/3(火) 会議", "会議", {2026, 6, 3}, {2026, 6, 3}},
        // Day ranges.
        {"6/20〜6/22 出張", "出張", {2025, 6, 20}, {2025, 6, 22}},
        {"6/20〜22日 出張", "出張", {2025, 6, 20}, {2025, 6, 22}},
        {"６／２０～６／２２　出張", "出張", {2025, 6, 20}, {2025, 6, 22}},
        {"6/28〜3日", "", {2025, 6, 28}, {2025, 7, 3}},
        {"12/28〜1/5", "", {2025, 12, 28}, {2026, 1, 5}},
        {"6/20-8/30 合宿", "-8/30 合宿", {2025, 6, 20}, {2025, 6, 20}},
        {"6/20-8/21 合宿", "合宿", {2025, 6, 20}, {2025, 8, 21}}, // 62 days exactly
        {"6/20-8/22 合宿", "-8/22 合宿", {2025, 6, 20}, {2025, 6, 20}},
        {"6/20〜6/22 10時", "", {2025, 6, 20, 10, 0}, {2025, 6, 22, 11, 0}},
        {"6/20〜6/22 10時-17時 学会", "学会", {2025, 6, 20, 10, 0}, {2025, 6, 22, 17, 0}},
        // Month and day; counters are not days.
        {"3月5人", "3月5人", kToday, kToday, false},
        {"3/5人", "人", {2026, 3, 5}, {2026, 3, 5}},
        {"7月4日 花火", "花火", {2025, 7, 4}, {2025, 7, 4}},
        // Days ahead and month ends.
        {"3日後", "", {2025, 6, 14}, {2025, 6, 14}},
        {"100日後 X", "X", {2025, 9, 19}, {2025, 9, 19}},
        {"3月末", "", {2026, 3, 31}, {2026, 3, 31}},
        {"6月末", "", {2025, 6, 30}, {2025, 6, 30}},
        {"13月末", "13", {2025, 6, 30}, {2025, 6, 30}}, // no 13th month; the bare 月末 is this month's
        {"来月10日", "", {2025, 7, 10}, {2025, 7, 10}},
        {"今月1日", "", {2025, 6, 1}, {2025, 6, 1}},
        {"来月31日", "", {2025, 7, 31}, {2025, 7, 31}},
        {"今月末", "", {2025, 6, 30}, {2025, 6, 30}},
        {"来月末", "", {2025, 7, 31}, {2025, 7, 31}},
        {"再来月末", "", {2025, 8, 31}, {2025, 8, 31}},
        {"月末", "", {2025, 6, 30}, {2025, 6, 30}},
        // Words for days.
        {"明後日", "", {2025, 6, 13}, {2025, 6, 13}},
        {"明日", "", kTomorrow, kTomorrow},
        {"あす", "", kTomorrow, kTomorrow},
        {"あすなろ", "あすなろ", kToday, kToday, false},
        {"今日", "", kToday, kToday},
        // Weekdays, Sunday start.
        {"金曜", "", {2025, 6, 13}, {2025, 6, 13}},
        {"水曜", "", kToday, kToday},
        {"来週金曜", "", {2025, 6, 20}, {2025, 6, 20}},
        {"来週の金曜日", "", {2025, 6, 20}, {2025, 6, 20}},
        {"今週月曜", "", {2025, 6, 9}, {2025, 6, 9}},
        {"今週日曜", "", {2025, 6, 8}, {2025, 6, 8}},
        {"再来週火曜", "", {2025, 6, 24}, {2025, 6, 24}},
        {"金 会議", "金 会議", kToday, kToday, false},
        // Monday start moves the week words.
        {"今週日曜", "", {2025, 6, 15}, {2025, 6, 15}, true, nullptr, 2},
        {"来週月曜", "", {2025, 6, 16}, {2025, 6, 16}, true, nullptr, 2},
        {"来週日曜", "", {2025, 6, 22}, {2025, 6, 22}, true, nullptr, 2},
        {"来週日曜", "", {2025, 6, 15}, {2025, 6, 15}, true, nullptr, 1},
        // Next week.
        {"来週", "", {2025, 6, 18}, {2025, 6, 18}},
        {"再来週", "", {2025, 6, 25}, {2025, 6, 25}},
        {"来週末", "来週末", kToday, kToday, false},
        // Bare day of the month.
        {"15日", "", {2025, 6, 15}, {2025, 6, 15}},
        {"10日", "", {2025, 7, 10}, {2025, 7, 10}},
        {"31日", "", {2025, 7, 31}, {2025, 7, 31}},
        {"3日間", "3日間", kToday, kToday, false},
        {"10日ぶり", "10日ぶり", kToday, kToday, false},
        // A longer number lends no digits to a date.
        {"1000日後 X", "1000日後 X", kToday, kToday, false},
        {"12025/6/1 X", "12025/6/1 X", kToday, kToday, false},
        // Digits of other scripts match the patterns but do not read.
        {"٣日後", "٣日後", kToday, kToday, false},
    };
    const Instant now = nowAt(kWed);
    for (const Case& c : cases)
        parsetest::expectParse(c, now, kJa);
}

TEST(JapaneseDateParser, OtherNowsLeapDaysAndYearEnds)
{
    ZoneGuard zone("Asia/Tokyo");
    struct NowCase {
        Wall now;
        Case c;
    };
    const NowCase cases[] = {
        // Typed in the evening: a time that has passed is still today.
        {{2025, 6, 11, 18, 0}, {"15時 会議", "会議", {2025, 6, 11, 15, 0}, {2025, 6, 11, 16, 0}, false}},
        // In August there is no 31 September.
        {{2025, 8, 20, 9, 0}, {"来月31日", "来月31日", {2025, 8, 20}, {2025, 8, 20}, false}},
        {{2025, 8, 20, 9, 0}, {"31日", "", {2025, 8, 31}, {2025, 8, 31}}},
        {{2025, 9, 20, 9, 0}, {"31日", "", {2025, 10, 31}, {2025, 10, 31}}},
        // Leap year: Tuesday 27 February 2024.
        {{2024, 2, 27, 9, 0}, {"2/29", "", {2024, 2, 29}, {2024, 2, 29}}},
        {{2024, 2, 27, 9, 0}, {"29日", "", {2024, 2, 29}, {2024, 2, 29}}},
        {{2024, 2, 27, 9, 0}, {"2月末", "", {2024, 2, 29}, {2024, 2, 29}}},
        {{2024, 2, 27, 9, 0}, {"3日後", "", {2024, 3, 1}, {2024, 3, 1}}},
        {{2024, 2, 27, 9, 0}, {"2/28〜3/1 旅行", "旅行", {2024, 2, 28}, {2024, 3, 1}}},
        {{2024, 2, 27, 9, 0}, {"2024/2/30", "2024/2/30", {2024, 2, 27}, {2024, 2, 27}, false}},
        // After this year's 29 February the next one is four years away, beyond the next year.
        {{2024, 3, 1, 9, 0}, {"2/29", "2/29", {2024, 3, 1}, {2024, 3, 1}, false}},
        // Wednesday 31 December 2025, late: dates roll into the new year.
        {{2025, 12, 31, 23, 30}, {"明日", "", {2026, 1, 1}, {2026, 1, 1}}},
        {{2025, 12, 31, 23, 30}, {"12/31", "", {2025, 12, 31}, {2025, 12, 31}}},
        {{2025, 12, 31, 23, 30}, {"1/1 初詣", "初詣", {2026, 1, 1}, {2026, 1, 1}}},
        {{2025, 12, 31, 23, 30}, {"12/30", "", {2026, 12, 30}, {2026, 12, 30}}},
        {{2025, 12, 31, 23, 30}, {"来月末", "", {2026, 1, 31}, {2026, 1, 31}}},
        {{2025, 12, 31, 23, 30}, {"月末", "", {2025, 12, 31}, {2025, 12, 31}}},
        {{2025, 12, 31, 23, 30}, {"来週", "", {2026, 1, 7}, {2026, 1, 7}}},
        {{2025, 12, 31, 23, 30}, {"1日", "", {2026, 1, 1}, {2026, 1, 1}}},
        {{2025, 12, 31, 23, 30}, {"23時-1時 年越し", "年越し", {2025, 12, 31, 23, 0}, {2026, 1, 1, 1, 0}, false}},
        {{2025, 12, 31, 23, 30}, {"12/30〜1/2", "", {2026, 12, 30}, {2027, 1, 2}}},
        // Sunday itself with a Monday start belongs to the week that began six days earlier.
        {{2025, 6, 15, 9, 0}, {"今週月曜", "", {2025, 6, 9}, {2025, 6, 9}, true, nullptr, 2}},
        {{2025, 6, 15, 9, 0}, {"今週月曜", "", {2025, 6, 16}, {2025, 6, 16}, true, nullptr, 1}},
    };
    for (const NowCase& nc : cases)
        parsetest::expectParse(nc.c, nowAt(nc.now), kJa);
}

TEST(JapaneseDateParser, TimesFollowTheWallClockOnDaylightSavingDays)
{
    // New York springs forward on Sunday 8 March 2026 (2:00 becomes 3:00) and falls back on 1 November.
    ZoneGuard zone("America/New_York");
    const AppCalendar cal(1);
    const Instant now = cal.date(2026, 3, 7, 12, 0);
    const Case cases[] = {
        {"明日15時 会議", "会議", {2026, 3, 8, 15, 0}, {2026, 3, 8, 16, 0}},
        // 2:30 does not exist that night: the next valid time is 3:00.
        {"明日2時半", "", {2026, 3, 8, 3, 0}, {2026, 3, 8, 4, 0}},
        {"明日1時-15時", "", {2026, 3, 8, 1, 0}, {2026, 3, 8, 15, 0}},
        {"明日", "", {2026, 3, 8}, {2026, 3, 8}},
        {"3/7〜3/9 旅行", "旅行", {2026, 3, 7}, {2026, 3, 9}},
        {"11/1 15時", "", {2026, 11, 1, 15, 0}, {2026, 11, 1, 16, 0}},
        {"11/1", "", {2026, 11, 1}, {2026, 11, 1}},
    };
    for (const Case& c : cases)
        parsetest::expectParse(c, now, kJa);

    // The same, read without the calendar's help: 15:00 lies 14 elapsed hours after the short day's midnight and
    // 16 after the long day's; an all-day end is the last second of the day.
    const ParsedEvent spring = DateParser::parse(QStringLiteral("明日15時"), now, cal, kJa);
    EXPECT_EQ(cal.parts(*spring.start).hour, 15);
    EXPECT_DOUBLE_EQ(cal.secondsIntoDay(*spring.start), 14 * 3600.0);
    const ParsedEvent fall = DateParser::parse(QStringLiteral("11/1 15時"), now, cal, kJa);
    EXPECT_EQ(cal.parts(*fall.start).hour, 15);
    EXPECT_DOUBLE_EQ(cal.secondsIntoDay(*fall.start), 16 * 3600.0);
    for (const char* line : {"明日", "11/1"}) {
        const ParsedEvent day = DateParser::parse(QString::fromUtf8(line), now, cal, kJa);
        const DateParts end = cal.parts(*day.end);
        EXPECT_EQ(end.hour * 3600 + end.minute * 60 + end.second, 86399) << line;
        EXPECT_TRUE(cal.isSameDay(*day.start, *day.end)) << line;
    }
}
