/*
 * Exercises the number stepper and the two custom popovers on their own, with no editor sheet
 * around them. A popover is built on a starting rule or alert, changed through its own widgets,
 * then ended by a button, a key or hiding, while signal spies record what a host would receive.
 * The repeat popover reports changes while it is open and ends with a yes or no; the alert popover
 * hands over an optional offset in minutes at the end.
 */
#include "editor/widgets/AlertCustomPopover.h"
#include "editor/widgets/NumberStepper.h"
#include "editor/widgets/RepeatCustomPopover.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Types `text` over the field's contents and leaves the field.
void type(NumberStepper& stepper, const QString& text)
{
    stepper.field()->selectAll();
    QTest::keyClicks(stepper.field(), text);
    stepper.commit();
}

} // namespace

TEST(NumberStepper, TypedNumbersAreClampedButOutsideValuesShowAsTheyAre)
{
    NumberStepper stepper(3, 1, 99);
    QSignalSpy changed(&stepper, &NumberStepper::valueChanged);
    const struct {
        const char* typed;
        // The cases run in order on one stepper, so the order matters: "abc" and the empty text
        // are dropped and leave the 42 stored just before them. The last number does not fit a
        // 32-bit int and must still end at the upper bound.
        int stored;
    } cases[] = {{"150", 99}, {"0", 1}, {"-5", 1}, {"42", 42}, {"abc", 42}, {"", 42}, {"99999999999", 99}};
    for (const auto& c : cases) {
        type(stepper, QString::fromUtf8(c.typed));
        EXPECT_EQ(stepper.value(), c.stored) << c.typed;
        EXPECT_EQ(stepper.field()->text(), QLocale().toString(c.stored)) << c.typed;
    }
    // The value goes 3, 99, 1, 1, 42, 42, 42, 99. That is four real changes; storing the same
    // value again emits nothing.
    EXPECT_EQ(changed.size(), 4);

    // setValue() does not clamp, so a stored rule beyond the range shows as it is. The first step
    // brings it into range: down from 1200 gives 99, not 1199.
    stepper.setValue(1200);
    EXPECT_EQ(stepper.field()->text(), QLocale().toString(1200));
    EXPECT_EQ(stepper.value(), 1200);
    stepper.stepBy(-1);
    EXPECT_EQ(stepper.value(), 99);

    stepper.upButton()->click();
    EXPECT_EQ(stepper.value(), 99);
    stepper.setValue(1);
    stepper.downButton()->click();
    EXPECT_EQ(stepper.value(), 1);
    QTest::keyClick(stepper.field(), Qt::Key_Up);
    EXPECT_EQ(stepper.value(), 2);
}

TEST(RepeatCustomPopover, ReportsEveryPickLiveAndNamesTheUnit)
{
    RepeatCustomPopover popover(RepeatFreq::Weekly, 2, nullptr);
    EXPECT_EQ(popover.freqMenu()->currentText(), QStringLiteral("週"));
    EXPECT_EQ(popover.unitLabel()->text(), QStringLiteral("週間ごと"));
    EXPECT_EQ(popover.stepper()->field()->text(), QStringLiteral("2"));
    QSignalSpy changed(&popover, &RepeatCustomPopover::changed);
    QSignalSpy done(&popover, &RepeatCustomPopover::done);

    // QComboBox emits activated() for a user's choice and not for setCurrentIndex(), so a pick
    // needs both lines.
    popover.freqMenu()->setCurrentIndex(2);
    Q_EMIT popover.freqMenu()->activated(2);
    EXPECT_EQ(popover.unitLabel()->text(), QStringLiteral("か月ごと"));
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].value<RepeatFreq>(), RepeatFreq::Monthly);

    // A number still in the field when OK is pressed is taken, clamped, before done().
    popover.stepper()->field()->setText(QStringLiteral("150"));
    // setText() leaves the 150 uncommitted. OK commits it first, which gives the second changed()
    // with 99 in its interval argument, and then emits done(true).
    popover.okButton()->click();
    ASSERT_EQ(changed.size(), 2);
    EXPECT_EQ(changed[1][1].toInt(), 99);
    ASSERT_EQ(done.size(), 1);
    EXPECT_TRUE(done[0][0].toBool());
}

TEST(RepeatCustomPopover, KeysAndDismissal)
{
    // A key ends the popover, so both keys get a fresh one. Return confirms and Escape does not,
    // but closed() comes exactly once either way.
    for (const auto& [key, confirmed] : {std::pair{Qt::Key_Return, true}, std::pair{Qt::Key_Escape, false}}) {
        RepeatCustomPopover popover(RepeatFreq::Daily, 1, nullptr);
        QSignalSpy done(&popover, &RepeatCustomPopover::done);
        QSignalSpy closed(&popover, &ArrowPopover::closed);
        popover.show();
        QTest::keyClick(&popover, key);
        ASSERT_EQ(done.size(), 1);
        EXPECT_EQ(done[0][0].toBool(), confirmed);
        EXPECT_EQ(closed.size(), 1);
    }
    // A click outside only closes: the host restores what the popover changed.
    RepeatCustomPopover popover(RepeatFreq::Daily, 1, nullptr);
    QSignalSpy done(&popover, &RepeatCustomPopover::done);
    QSignalSpy closed(&popover, &ArrowPopover::closed);
    popover.show();
    popover.hide();
    EXPECT_EQ(done.size(), 0);
    EXPECT_EQ(closed.size(), 1);
}

TEST(AlertCustomPopover, OpensOnTheAlertAndReturnsTheOffset)
{
    {
        // The offset counts from midnight of the event's day: two days back is -2880 minutes, and
        // 9:00 adds 540, which gives -2340. An all-day alert has a time field and no unit menu; a
        // timed alert is the other way round.
        AlertCustomPopover popover(-2340, true, nullptr);
        EXPECT_EQ(popover.unitMenu(), nullptr);
        ASSERT_NE(popover.timeField(), nullptr);
        EXPECT_EQ(popover.stepper()->value(), 2);
        EXPECT_EQ(popover.timeField()->time(), QTime(9, 0));
        EXPECT_EQ(popover.previewLine()->text(), QStringLiteral("2日前 9:00"));
        QSignalSpy done(&popover, &AlertCustomPopover::done);
        popover.timeField()->setTime(QTime(8, 30));
        EXPECT_EQ(popover.previewLine()->text(), QStringLiteral("2日前 8:30"));
        popover.okButton()->click();
        ASSERT_EQ(done.size(), 1);
        // 8:30 is 510 minutes into the day, so -2880 + 510 = -2370.
        EXPECT_EQ(done[0][0].value<std::optional<int>>(), -2370);
    }
    {
        AlertCustomPopover popover(-90, false, nullptr);
        EXPECT_EQ(popover.timeField(), nullptr);
        EXPECT_EQ(popover.stepper()->value(), 90);
        EXPECT_EQ(popover.unitMenu()->currentText(), QStringLiteral("分前"));
        QSignalSpy done(&popover, &AlertCustomPopover::done);
        // Changing the unit keeps the number, so 90 minutes becomes 90 hours and is not converted
        // to 1.5.
        popover.unitMenu()->setCurrentIndex(1);
        Q_EMIT popover.unitMenu()->activated(1);
        EXPECT_EQ(popover.previewLine()->text(), QStringLiteral("90時間前"));
        popover.cancelButton()->click();
        ASSERT_EQ(done.size(), 1);
        // Cancel also emits done(), with an empty optional, so a host must test for a value before
        // using it.
        EXPECT_FALSE(done[0][0].value<std::optional<int>>().has_value());
    }
    {
        // An alert after the start comes back unchanged from a bare OK.
        AlertCustomPopover popover(15, false, nullptr);
        QSignalSpy done(&popover, &AlertCustomPopover::done);
        popover.show();
        QTest::keyClick(&popover, Qt::Key_Return);
        ASSERT_EQ(done.size(), 1);
        EXPECT_EQ(done[0][0].value<std::optional<int>>(), 15);
    }
}
