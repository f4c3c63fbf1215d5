/*
 * Drives MonthScroller with a timer fired by hand and callbacks that record, so no test waits for
 * a delay or an animation. Precise deltas add to the offset, whole rows leave it as week steps,
 * and the snap waiting on the timer settles the rest. Line deltas step at once and leave the timer
 * alone. Further tests cover stopping, destruction with a snap still waiting, and which events the
 * scroller takes by their place.
 */
#include "views/month/MonthScroller.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A timer that runs only when the test says so.
struct FakeTimer : MonthScroller::Deferred {
    // Empty when nothing waits; a new start replaces the waiting function, so at most one can run.
    std::function<void()> pending;
    int starts = 0;
    void start(int ms, std::function<void()> fn) override
    {
        EXPECT_EQ(ms, MonthScroller::kSnapDelayMs);
        pending = std::move(fn);
        ++starts;
    }
    void cancel() override { pending = nullptr; }
    void fire()
    {
        // The function is moved out and the member cleared before the call, so that a start made
        // from inside it stays pending and is not wiped afterwards.
        auto fn = std::move(pending);
        pending = nullptr;
        if (fn)
            fn();
    }
};

// The scroller is declared last, so it is built after the timer and the vectors and destroyed
// before them. Its callbacks hold the address of this object, so a Rig must stay where it was
// built.
struct Rig {
    FakeTimer timer;
    std::vector<int> steps;
    std::vector<double> animations;
    MonthScroller scroller{timer,
                           {[this](int s) { steps.push_back(s); }, [this](double d) { animations.push_back(d); }}};
    Rig()
    {
        // With rows of 100 points a delta reads as a percentage of a week.
        scroller.setRowH(100);
        scroller.setFrame(QRectF(200, 50, 800, 626));
    }
};

} // namespace

TEST(MonthScroller, PreciseDeltasFollowTheFingersAndSnap)
{
    struct Case {
        const char* name;
        std::vector<double> deltas;
        std::vector<int> stepsBeforeSnap;
        double offsetBeforeSnap;
        std::vector<int> stepsAfterSnap;
        double offsetAfterSnap;
    };
    // A positive delta steps back in weeks: 250 gives two steps of -1 and leaves 50. The snap
    // completes a week past half a row and moves the offset by a row the other way, 60 - 100 =
    // -40, so the picture does not jump. Exactly half a row does not complete it.
    const Case cases[] = {
        {"2.5 rows down moves two weeks, half a row stays", {250}, {-1, -1}, 50, {-1, -1}, 50},
        {"0.6 rows completes the week", {60}, {}, 60, {-1}, -40},
        {"-0.6 rows completes the week the other way", {-30, -30}, {}, -60, {1}, 40},
        {"exactly one row back", {-100}, {1}, 0, {1}, 0},
        {"0.4 rows returns", {40}, {}, 40, {}, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        for (double d : c.deltas)
            rig.scroller.scroll(d, true);
        EXPECT_EQ(rig.steps, c.stepsBeforeSnap);
        EXPECT_DOUBLE_EQ(rig.scroller.offset(), c.offsetBeforeSnap);
        EXPECT_EQ(rig.timer.starts, int(c.deltas.size())) << "each precise event restarts the snap";
        EXPECT_TRUE(rig.animations.empty());
        rig.timer.fire();
        EXPECT_EQ(rig.steps, c.stepsAfterSnap);
        EXPECT_DOUBLE_EQ(rig.scroller.offset(), c.offsetAfterSnap) << "the animation starts from here";
        // The snap asks for one animation in each case, even when the offset is already 0.
        EXPECT_EQ(rig.animations, std::vector<double>{MonthScroller::kSnapSeconds});
    }
}

TEST(MonthScroller, LineDeltasMoveOneWeekPerNotch)
{
    struct Case {
        double dy;
        int step;
    };
    // The sign alone counts, not the size: 1 and 40 both move one week.
    const Case cases[] = {{1, -1}, {40, -1}, {-3, 1}};
    for (const Case& c : cases) {
        Rig rig;
        rig.scroller.scroll(c.dy, false);
        EXPECT_EQ(rig.steps, std::vector<int>{c.step});
        // The offset takes up the full row just stepped, so the grid looks unmoved until the
        // animation runs.
        EXPECT_DOUBLE_EQ(rig.scroller.offset(), 100.0 * c.step);
        EXPECT_EQ(rig.animations, std::vector<double>{MonthScroller::kLineSeconds});
        EXPECT_EQ(rig.timer.starts, 0);
    }
    Rig rig;
    rig.scroller.scroll(0, false);
    // A zero delta must not start the snap either, although precise deltas otherwise do.
    rig.scroller.scroll(0, true);
    EXPECT_TRUE(rig.steps.empty()) << "horizontal scrolls do nothing";
    EXPECT_EQ(rig.timer.starts, 0);
}

TEST(MonthScroller, TinyRowsOnlyMoveTheOffsetUntilTheSnap)
{
    Rig rig;
    // At the usual rate a delta of 5 would be five weeks with rows this low. The steps are held
    // back and the whole delta stays in the offset.
    rig.scroller.setRowH(1);
    rig.scroller.scroll(5, true);
    EXPECT_TRUE(rig.steps.empty());
    EXPECT_DOUBLE_EQ(rig.scroller.offset(), 5);
}

TEST(MonthScroller, StopCancelsTheSnap)
{
    Rig rig;
    rig.scroller.scroll(60, true);
    rig.scroller.stop();
    // Stopping drops the 60 points at once, without the week they would have completed and without
    // an animation.
    EXPECT_DOUBLE_EQ(rig.scroller.offset(), 0);
    rig.timer.fire();
    EXPECT_TRUE(rig.steps.empty());
    EXPECT_TRUE(rig.animations.empty());
}

TEST(MonthScroller, ASnapPendingWhenTheScrollerGoesDoesNotRun)
{
    FakeTimer timer;
    std::vector<int> steps;
    {
        MonthScroller scroller{timer, {[&](int s) { steps.push_back(s); }, [](double) {}}};
        scroller.scroll(60, true);
        // Makes sure that a snap is waiting, or the check after the scope would prove nothing.
        ASSERT_TRUE(timer.pending);
    }
    // The timer outlives the scroller here, and a function left in it would reach a destroyed
    // object. Destruction therefore has to cancel it.
    EXPECT_FALSE(timer.pending);
    timer.fire();
    EXPECT_TRUE(steps.empty());
}

TEST(MonthScroller, RoutesOnlyEventsOverThePane)
{
    Rig rig; // frame x 200…1000, y 50…676
    struct Case {
        const char* name;
        MonthScroller::Place place;
        bool takes;
    };
    // The left and top edges belong to the pane, the right and bottom ones do not, so neighbours
    // never both take an event. QRectF::contains would include all four. The search panel takes
    // its own area away just while a search is on; beside and below it the pane still scrolls.
    const Case cases[] = {
        {"over the grid", {true, false, 500, 300, false}, true},
        {"another window", {false, false, 500, 300, false}, false},
        {"a sheet is shown", {true, true, 500, 300, false}, false},
        {"outside the frame", {true, false, 100, 300, false}, false},
        {"on the left edge", {true, false, 200, 300, false}, true},
        {"on the top edge", {true, false, 500, 50, false}, true},
        {"on the right edge: the next column's", {true, false, 1000, 300, false}, false},
        {"on the bottom edge", {true, false, 500, 676, false}, false},
        {"over the weekday row", {true, false, 500, 60, false}, true},
        {"search panel while searching", {true, false, 900, 300, true}, false},
        {"search panel area without a search", {true, false, 900, 300, false}, true},
        {"right of the search panel", {true, false, 990, 300, true}, true},
        {"below the search panel", {true, false, 900, 600, true}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rig.scroller.takes(c.place), c.takes) << c.name;
}
