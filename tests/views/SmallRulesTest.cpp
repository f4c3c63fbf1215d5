/*
 * Checks small rules that work on plain values: wrapping chips into rows, the colour and title of
 * event text, the year view's heat, grids and counts, and the week marked in the mini month. The
 * tests share no state. Those that depend on dates set the zone before they build a calendar,
 * whose argument is the first weekday, 1 for Sunday and 2 for Monday. Two of the zones are chosen
 * because a day there starts at 01:00, which breaks arithmetic in fixed hours.
 */
#include "shell/FlowLayout.h"
#include "shell/MiniMonthRules.h"
#include "views/EventText.h"
#include "views/year/YearLayout.h"

#include "ViewFixtures.h"
#include "support/ZoneGuard.h"

#include <gtest/gtest.h>

TEST(FlowLayout, WrapsAtTheExactWidth)
{
    // The 4 points separate chips in a row and also the rows themselves.
    const FlowLayout flow(4);
    const QList<QSizeF> chips = {{60, 20}, {50, 18}, {82, 20}}; // 60 + 4 + 50 + 4 + 82 = 200
    struct Case {
        const char* name;
        double width;
        int rows;
        QSizeF size;
    };
    // A row may fill the width exactly. At 199 the third chip wraps and the height is 20 + 4 + 20
    // = 44. A finite width comes back as the result's width, though the chips need less; an
    // infinite one gives the natural 200.
    const Case cases[] = {
        {"exact width: one row", 200, 1, {200, 20}},
        {"one point less: the third wraps", 199, 2, {199, 44}},
        {"no width proposed", std::numeric_limits<double>::infinity(), 1, {200, 20}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(flow.arrange(chips, c.width).size(), c.rows) << c.name;
        EXPECT_EQ(flow.sizeThatFits(chips, c.width), c.size) << c.name;
    }
    // The origin is added to each place: the second chip starts at 10 + 60 + 4 = 74, the third one
    // row down at 5 + 20 + 4 = 29.
    const auto placed = flow.place(chips, QPointF(10, 5), 199);
    EXPECT_EQ(placed[1].topLeft, QPointF(74, 5));
    EXPECT_EQ(placed[2].topLeft, QPointF(10, 29));

    // A chip wider than the width gets a row of its own at the full width.
    const auto wide = flow.place({{30, 20}, {500, 20}, {30, 20}}, QPointF(0, 0), 100);
    EXPECT_EQ(wide[1].topLeft, QPointF(0, 24));
    EXPECT_DOUBLE_EQ(wide[1].width, 100);
    // The wide chip leaves no room beside it, so the small one after it starts a third row at 2 *
    // (20 + 4).
    EXPECT_EQ(wide[2].topLeft, QPointF(0, 48));

    // Without chips the height is 0, and a proposed width is still kept.
    EXPECT_EQ(flow.sizeThatFits({}), QSizeF(0, 0));
    EXPECT_EQ(flow.sizeThatFits({}, 120), QSizeF(120, 0));
}

TEST(EventText, ReadableTextAndDisplayTitle)
{
    struct Case {
        const char* name;
        Color ground;
        Color text;
    };
    // Dark text appears on light grounds alone, and middle grey already gets white. The colour
    // marked as not convertible has the components of white, which would call for dark text, but
    // the mark decides first and gives white.
    const Case cases[] = {
        {"yellow", Color::rgb(1, 0.9, 0.2), Color::rgb(0, 0, 0, 0.85)},
        {"navy", Color::rgb(0, 0, 0.5), Color::rgb(1, 1, 1)},
        {"not convertible", Color{1, 1, 1, 1, false}, Color::rgb(1, 1, 1)},
        {"mid grey stays white", Color::rgb(0.5, 0.5, 0.5), Color::rgb(1, 1, 1)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readableText(c.ground), c.text) << c.name;

    EventInfo e;
    // An event without a title gets the placeholder, so its row is never blank.
    EXPECT_EQ(displayTitle(e), QString::fromUtf8("（名称未設定）"));
    e.title = QStringLiteral("会議");
    EXPECT_EQ(displayTitle(e), QStringLiteral("会議"));
}

TEST(YearLayout, HeatColumnsAndMonthGrid)
{
    // The opacity stops growing at four events, so 9 looks like 4, and a negative count is treated
    // as none.
    const std::pair<int, double> heats[] = {{0, 0}, {1, 0.16}, {2, 0.30}, {3, 0.44}, {4, 0.60}, {9, 0.60}, {-1, 0}};
    for (const auto& [count, opacity] : heats)
        EXPECT_DOUBLE_EQ(YearLayout::heat(count), opacity) << count;
    // The fourth column appears at exactly 760.
    EXPECT_EQ(YearLayout::columns(759), 3);
    EXPECT_EQ(YearLayout::columns(760), 4);

    ZoneGuard zone("Asia/Tokyo");
    const AppCalendar monday(2);
    // February 2027 starts on a Monday: four full rows, the rest from March.
    const auto feb = YearLayout::monthGrid(monday.date(2027, 2, 10), monday);
    ASSERT_EQ(feb.size(), 42);
    EXPECT_EQ(feb.first(), monday.date(2027, 2, 1));
    EXPECT_EQ(feb[28], monday.date(2027, 3, 1));
    const AppCalendar sunday(1);
    // August 2026 starts on a Saturday: six leading days of July.
    const auto aug = YearLayout::monthGrid(sunday.date(2026, 8, 1), sunday);
    EXPECT_EQ(aug[6], sunday.date(2026, 8, 1));

    const QHash<Instant, int> counts = {{sunday.date(2026, 7, 31), 2},
                                        {sunday.date(2026, 8, 1), 1},
                                        {sunday.date(2026, 8, 31), 5},
                                        {sunday.date(2026, 9, 1), 1}};
    // Both neighbours of August fall out, the last of July and the first of September. The size
    // counts days with events, not the six events on them.
    EXPECT_EQ(YearLayout::monthCounts(counts, sunday.date(2026, 8, 1), sunday).size(), 2);
    EXPECT_EQ(YearLayout::dayTooltipTail(0), QString::fromUtf8("、予定なし（ダブルクリックで日表示）"));
    EXPECT_EQ(YearLayout::dayTooltipTail(3), QString::fromUtf8("、予定3件（ダブルクリックで日表示）"));
}

TEST(YearLayout, DaysAndMonthsAfterASkippedMidnight)
{
    // Beirut skips midnight on Sunday 29 March 2026, the first day of April's grid with a Sunday start: that
    // day starts at 01:00, every other day at 00:00.
    {
        ZoneGuard zone("Asia/Beirut");
        const AppCalendar cal(1);
        const auto april = YearLayout::monthGrid(cal.date(2026, 4, 1), cal);
        ASSERT_EQ(april.size(), 42);
        // Adding 24 hours again and again to the first cell would carry its 01:00 into all later
        // days. Lookups by start of day would then miss them.
        for (const Instant d : april)
            EXPECT_EQ(d, cal.startOfDay(d));
        // The cells before it are 29, 30 and 31 March.
        EXPECT_EQ(april[3], cal.date(2026, 4, 1));
    }
    // Asuncion skipped midnight on Sunday 1 October 2023: October starts at 01:00, November at 00:00.
    {
        ZoneGuard zone("America/Asuncion");
        const AppCalendar cal(1);
        // One month after 1 October 01:00 is 1 November 01:00, later than that day's start at
        // 00:00. A month end not taken back to midnight would let 1 November into October.
        const QHash<Instant, int> counts = {{cal.date(2023, 10, 31), 1}, {cal.date(2023, 11, 1), 2}};
        EXPECT_EQ(YearLayout::monthCounts(counts, cal.date(2023, 10, 1), cal).keys(),
                  QList<Instant>{cal.date(2023, 10, 31)});
    }
}

TEST(MiniMonthRules, ShownWeek)
{
    ZoneGuard zone("Asia/Tokyo");
    const AppCalendar cal(2);
    QList<Instant> row;
    for (int i = 0; i < 7; ++i)
        row.append(cal.date(2026, 6, 8 + i)); // Monday 8 … Sunday 14
    const Instant weekStart = cal.date(2026, 6, 8);
    const Instant weekEnd = cal.date(2026, 6, 15);
    struct Case {
        const char* name;
        ViewMode mode;
        Instant from, to;
        std::optional<Instant> selected;
        bool shown;
    };
    // Week and day modes compare the row with the range from "from" up to but not including "to",
    // so a range that begins on Monday 15 does not touch this row. Month and list modes ignore the
    // range and ask whether the row holds the selected day; without one, no week is marked.
    const Case cases[] = {
        {"week on show", ViewMode::Week, weekStart, weekEnd, std::nullopt, true},
        {"day on show: Sunday", ViewMode::Day, cal.date(2026, 6, 14), weekEnd, std::nullopt, true},
        {"next week on show", ViewMode::Week, weekEnd, cal.date(2026, 6, 22), std::nullopt, false},
        {"month without a selected day", ViewMode::Month, weekStart, weekEnd, std::nullopt, false},
        {"month with the selected day", ViewMode::Month, weekStart, weekEnd, cal.date(2026, 6, 14), true},
        {"list with another day", ViewMode::List, weekStart, weekEnd, cal.date(2026, 6, 15), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MiniMonthRules::isShownWeek(row, c.mode, c.from, c.to, c.selected), c.shown) << c.name;
    // An empty row has no first or last day to compare and is never marked.
    EXPECT_FALSE(MiniMonthRules::isShownWeek({}, ViewMode::Week, weekStart, weekEnd, std::nullopt));
}
