/*
 * Checks the frame of the time grid as a value worked out from the model's view mode, selected day
 * and preferences plus a viewport size. One started model is framed twice: first as seven days
 * without a second zone, then as a single day with one. The test calls `of` again after changing
 * the model and compares the new result.
 */
#include "views/timegrid/TimeGridFrame.h"
#include "model/appmodel/ModelFixture.h"
#include "support/ZoneGuard.h"

namespace {

class TimeGridFrameTest : public ModelFixture {};

// The frame is everything the grid's parts draw and hit-test against, worked out from the model and the viewport.
TEST_F(TimeGridFrameTest, ComesFromTheModelAndTheViewport)
{
    ZoneGuard zone("Asia/Tokyo");
    auto model = startedModel();
    const AppCalendar& cal = model->calendar();
    model->setSelectedDay(cal.date(2026, 10, 1));

    // The width is a gutter of 56 plus seven columns of 100, so x = 56 + 250 lies 2.5 columns in
    // and hits column 2.
    TimeGridFrame f = TimeGridFrame::of(*model, 56 + 7 * 100, 520);
    ASSERT_EQ(f.days.size(), 7);
    EXPECT_DOUBLE_EQ(f.colW, 100);
    EXPECT_EQ(f.todayColumn, cal.daysBetween(f.days.first(), cal.startOfDay(DemoSource::now())));
    EXPECT_EQ(f.todayTintColumn(), f.todayColumn);
    EXPECT_EQ(f.selectedColumn, cal.daysBetween(f.days.first(), cal.date(2026, 10, 1)));
    EXPECT_EQ(f.columnAt(56 + 250), 2);
    EXPECT_FALSE(f.columnAt(40)) << "the gutter";
    EXPECT_EQ(f.allDayColumnAt(56 + 7 * 100 + 30), 6) << "the all-day row clamps to the last day";
    EXPECT_FALSE(f.hasSecondZone);
    EXPECT_TRUE(f.zoneHours.at(9).isEmpty());
    EXPECT_EQ(f.weekText.isEmpty(), !model->prefs().showWeekNumbers);

    model->setPrefs([](Prefs& p) {
        p.secondTimeZone = QStringLiteral("America/New_York");
        p.showWeekNumbers = true;
    });
    model->setViewMode(ViewMode::Day);
    // The second zone takes another 50 of gutter, so 406 - 106 leaves 300 for the one day column.
    f = TimeGridFrame::of(*model, 56 + 50 + 300, 520);
    ASSERT_EQ(f.days.size(), 1);
    EXPECT_TRUE(f.hasSecondZone);
    EXPECT_DOUBLE_EQ(f.colW, 300);
    EXPECT_EQ(f.zoneHours.size(), 24);
    EXPECT_FALSE(f.zoneHours.at(9).isEmpty());
    EXPECT_FALSE(f.weekText.isEmpty());
    EXPECT_FALSE(f.todayTintColumn()) << "a single day is not tinted";
}

} // namespace
