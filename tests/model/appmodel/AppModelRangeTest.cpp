/*
 * Checks the date ranges the model derives from its anchor day, view mode and week start: the grid
 * shown, the wider range loaded around it, the period's title and the list of days. Each test sets
 * a time zone first and then builds a model through the settings file, so the week start takes the
 * same way as a saved one. The later tests change the anchor, the scroll, the settings or the zone
 * on a living model and check that the derived values follow. Ranges end at the start of the day
 * after the last one.
 */
#include "ModelFixture.h"

#include "support/ZoneGuard.h"

namespace {

// A date without a zone, so that tables can be written before a model exists. day() turns it into
// an Instant with the model's own calendar.
struct Ymd {
    int y, m, d;
};

} // namespace

class AppModelRange : public ModelFixture {
public:
    /// A model whose settings say the week starts on `weekStart`, showing `mode` around the given day.
    std::unique_ptr<AppModel> modelAt(int weekStart, ViewMode mode, Ymd day)
    {
        AppSettings s;
        // Weekdays count from 1 for Sunday, so 2 is Monday and 7 is Saturday.
        s.prefs.weekStart = weekStart;
        writeSettings(s);
        auto model = makeModel();
        // Brings in the week start just written to the file; the view mode and anchor are then set
        // on top.
        model->loadSets();
        model->setViewMode(mode);
        model->setAnchor(model->calendar().date(day.y, day.m, day.d));
        return model;
    }
    static Instant day(const AppModel& model, Ymd d) { return model.calendar().date(d.y, d.m, d.d); }
};

TEST_F(AppModelRange, MonthGridFollowsTheWeekStartOfTheSettings)
{
    ZoneGuard zone("Asia/Tokyo");
    struct Case {
        int weekStart;
        Ymd gridStart, shownEnd, loadStart, loadEnd;
    };
    // 1 March 2025 is a Saturday, so a grid starting on Sundays begins on 23 February. Six rows
    // are 42 days, which ends it at 6 April, and loading adds a week on each side: 16 February to
    // 13 April. A Monday start moves all of these by one day.
    const Case cases[] = {
        {1, {2025, 2, 23}, {2025, 4, 6}, {2025, 2, 16}, {2025, 4, 13}},
        {2, {2025, 2, 24}, {2025, 4, 7}, {2025, 2, 17}, {2025, 4, 14}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weekStart);
        auto model = modelAt(c.weekStart, ViewMode::Month, {2025, 3, 15});
        EXPECT_EQ(model->calendar().firstWeekday(), c.weekStart);
        EXPECT_EQ(model->monthGridStart(), day(*model, c.gridStart));
        EXPECT_EQ(model->shownRange(), (TimeRange{day(*model, c.gridStart), day(*model, c.shownEnd)}));
        EXPECT_EQ(model->visibleRange(), (TimeRange{day(*model, c.loadStart), day(*model, c.loadEnd)}));
        // The extra week is loaded but does not count as shown.
        EXPECT_FALSE(model->isShown(day(*model, c.loadStart)));
        EXPECT_TRUE(model->isInGridPeriod(day(*model, {2025, 3, 31})));
        EXPECT_EQ(model->periodTitle(), QStringLiteral("2025年3月"));
    }
}

TEST_F(AppModelRange, TitlesOfEveryMode)
{
    ZoneGuard zone("Asia/Tokyo");
    struct Case {
        ViewMode mode;
        int weekStart;
        Ymd anchor;
        QString title;
    };
    // A week's title takes its year from the first day, so the week around 2 January 2026 is
    // titled 2025年. The month is repeated after the 〜 only when the week crosses into another one.
    const Case cases[] = {
        {ViewMode::Day, 1, {2025, 3, 15}, QStringLiteral("2025年3月15日（土）")},
        {ViewMode::Week, 1, {2025, 3, 4}, QStringLiteral("2025年3月2日〜8日")},
        {ViewMode::Week, 1, {2025, 4, 2}, QStringLiteral("2025年3月30日〜4月5日")},
        {ViewMode::Week, 1, {2026, 1, 2}, QStringLiteral("2025年12月28日〜1月3日")},
        {ViewMode::Week, 2, {2026, 1, 2}, QStringLiteral("2025年12月29日〜1月4日")},
        {ViewMode::Month, 2, {2025, 5, 31}, QStringLiteral("2025年5月")},
        {ViewMode::Quarter, 1, {2025, 5, 20}, QStringLiteral("2025年 4〜6月")},
        {ViewMode::Year, 1, {2025, 5, 20}, QStringLiteral("2025年")},
        {ViewMode::List, 1, {2025, 12, 31}, QStringLiteral("2025年12月")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        auto model = modelAt(c.weekStart, c.mode, c.anchor);
        EXPECT_EQ(model->periodTitle(), c.title);
    }
}

TEST_F(AppModelRange, QuarterLoadsItsRowsWithAWeekOnEachSide)
{
    ZoneGuard zone("Asia/Tokyo");
    auto model = modelAt(1, ViewMode::Quarter, {2025, 5, 20});
    // With a Sunday start the rows begin on 30 March. Thirteen weeks reach only to 29 June, so 30
    // June needs a fourteenth.
    EXPECT_EQ(model->gridWeeks(), 14);
    EXPECT_EQ(model->gridPeriod(), (TimeRange{day(*model, {2025, 4, 1}), day(*model, {2025, 7, 1})}));
    EXPECT_EQ(model->visibleRange(), (TimeRange{day(*model, {2025, 3, 23}), day(*model, {2025, 7, 13})}));
    // Fourteen rows of seven days; the weeks loaded on each side are not among them.
    EXPECT_EQ(model->monthDays().size(), 98);
}

TEST_F(AppModelRange, WeekWithAClockChange)
{
    ZoneGuard zone("Europe/Berlin");
    // Clocks go forward on Sunday 30 March 2025: with a Sunday start that week has 167 hours.
    auto model = modelAt(1, ViewMode::Week, {2025, 4, 2});
    // The week view loads just its seven days, without the extra weeks of the month and quarter
    // grids.
    const TimeRange week = model->visibleRange();
    EXPECT_EQ(week, (TimeRange{day(*model, {2025, 3, 30}), day(*model, {2025, 4, 6})}));
    EXPECT_EQ(week.start.secsTo(week.end), 167 * 3600);
    EXPECT_EQ(model->days().size(), 7);
    // The second day begins 23 hours after the first. Stepping by 24 hours would give 01:00
    // instead of midnight.
    EXPECT_EQ(model->days().at(1), day(*model, {2025, 3, 31}));
    EXPECT_EQ(model->periodTitle(), QStringLiteral("2025年3月30日〜4月5日"));
}

TEST_F(AppModelRange, EveryAnchorChangeResetsTheDependentState)
{
    ZoneGuard zone("Asia/Tokyo");
    auto model = modelAt(2, ViewMode::Month, {2025, 3, 15});
    // Scroll, mini month and agenda pin are all moved away from their defaults first, so that the
    // resets below can be seen.
    model->setMonthScroll(3);
    model->setMiniMonth(day(*model, {2025, 7, 1}));
    model->setAgendaPin(day(*model, {2025, 3, 20}));
    // Connected only after the preparation, so the counts cover nothing but the setAnchor() call
    // that follows.
    SignalCount anchor(model.get(), &AppModel::anchorChanged);
    SignalCount scroll(model.get(), &AppModel::monthScrollChanged);

    model->setAnchor(day(*model, {2025, 5, 31}));
    // The small month calendar goes to the first day of the anchor's month, not to the anchor
    // itself.
    EXPECT_EQ(model->miniMonth(), day(*model, {2025, 5, 1}));
    EXPECT_EQ(model->monthScroll(), 0);
    EXPECT_FALSE(model->agendaPin().has_value());
    EXPECT_EQ(anchor.count(), 1);
    EXPECT_EQ(scroll.count(), 1);

    // The same anchor again still resets what was moved since.
    model->setMonthScroll(-2);
    model->setAgendaPin(day(*model, {2025, 6, 2}));
    model->setAnchor(day(*model, {2025, 5, 31}));
    EXPECT_EQ(model->monthScroll(), 0);
    EXPECT_FALSE(model->agendaPin().has_value());
}

TEST_F(AppModelRange, ScrolledGridMovesTheShownRange)
{
    ZoneGuard zone("Asia/Tokyo");
    auto model = modelAt(1, ViewMode::Month, {2025, 3, 15});
    model->setMonthScroll(1);
    // The scroll counts weeks: one step takes the grid's start from 23 February to 2 March, and
    // the loaded range moves along with it.
    EXPECT_EQ(model->monthGridStart(), day(*model, {2025, 3, 2}));
    EXPECT_EQ(model->visibleRange().start, day(*model, {2025, 2, 23}));
}

TEST_F(AppModelRange, CalendarFollowsTheWeekStartAndTheZone)
{
    ZoneGuard tokyo("Asia/Tokyo");
    auto model = modelAt(2, ViewMode::Week, {2025, 1, 1});
    EXPECT_EQ(model->calendar().firstWeekday(), 2);
    // 1 January 2021 is a Friday: with a Monday start and 4 minimal days it is in the last week of 2020.
    EXPECT_EQ(model->weekNumber(model->calendar().date(2021, 1, 1)), 53);

    // A change made through the model takes effect at once, without reading the file again.
    model->setPrefs([](Prefs& p) { p.weekStart = 7; });
    EXPECT_EQ(model->calendar().firstWeekday(), 7);
    EXPECT_EQ(model->calendar().weekday(model->weekStart()), 7);

    // Another program changed the file: the next read brings the week start.
    AppSettings s = readSettings();
    s.prefs.weekStart = 1;
    writeSettings(s);
    model->loadSets();
    EXPECT_EQ(model->calendar().firstWeekday(), 1);

    EXPECT_EQ(model->calendar().zoneId(), QStringLiteral("Asia/Tokyo"));
    {
        // The model was made under Tokyo and is not rebuilt, yet its calendar reports the new zone
        // and keeps the week start. When the inner guard goes out of scope, Tokyo is back.
        ZoneGuard berlin("Europe/Berlin");
        EXPECT_EQ(model->calendar().zoneId(), QStringLiteral("Europe/Berlin"));
        EXPECT_EQ(model->calendar().firstWeekday(), 1);
    }
    EXPECT_EQ(model->calendar().zoneId(), QStringLiteral("Asia/Tokyo"));
}
