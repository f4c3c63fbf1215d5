/*
 * Drives a TodayButton with synthetic mouse and key events and reads the outcome back from the
 * fixture's model: its anchor, its asking-for-a-date flag and its selected day. The flag and the
 * popover are tested in both directions: a long press or setting the flag opens the popover, and
 * Escape, an accepted date or clearing the flag ends the prompt.
 */
#include "GridFixture.h"

#include "views/widgets/GoToDatePopover.h"
#include "views/widgets/TodayButton.h"

#include <QLineEdit>
#include <QTest>

namespace {

class Today : public GridFixture {
protected:
    void SetUp() override
    {
        GridFixture::SetUp();
        // Takes the anchor off today; otherwise onToday() would hold from the start and the click
        // tests would prove nothing.
        model().move(3);
        m_button = std::make_unique<TodayButton>(model());
        m_button->show();
    }
    void TearDown() override
    {
        // Clearing the flag closes an open popover while the button still exists, so this comes
        // before the reset.
        model().setAskingDate(false);
        m_button.reset();
    }
    bool onToday() { return model().anchor() == model().calendar().startOfDay(m_now); }

    std::unique_ptr<TodayButton> m_button;
};

TEST_F(Today, AClickGoesToToday)
{
    ASSERT_FALSE(onToday());
    QTest::mouseClick(m_button.get(), Qt::LeftButton);
    EXPECT_TRUE(onToday());
    EXPECT_FALSE(model().askingDate());
}

TEST_F(Today, ALongPressOpensThePopoverAndDoesNotGoToToday)
{
    const QPoint c = m_button->rect().center();
    QTest::mousePress(m_button.get(), Qt::LeftButton, {}, c);
    // The extra 150 ms lets the long-press timer fire before the checks.
    QTest::qWait(TodayButton::kLongPressMs + 150);
    EXPECT_TRUE(model().askingDate());
    ASSERT_NE(m_button->popover(), nullptr);
    EXPECT_TRUE(m_button->popover()->isVisible());
    // The button is already up while the mouse is still held, so the release below does not count
    // as a click.
    EXPECT_FALSE(m_button->isDown());
    QTest::mouseRelease(m_button.get(), Qt::LeftButton, {}, c);
    EXPECT_FALSE(onToday());

    // Closing the popover in any way ends the prompt; a later click goes to today again.
    QTest::keyClick(m_button->popover(), Qt::Key_Escape);
    EXPECT_FALSE(model().askingDate());
    EXPECT_FALSE(m_button->longFired());
    QTest::mouseClick(m_button.get(), Qt::LeftButton);
    EXPECT_TRUE(onToday());
}

TEST_F(Today, MovingTooFarFirstMakesItAnOrdinaryClick)
{
    const QPoint c = m_button->rect().center();
    QTest::mousePress(m_button.get(), Qt::LeftButton, {}, c);
    // The 11-point move must precede the wait, since it is what cancels the long press.
    QTest::mouseMove(m_button.get(), c + QPoint(11, 0));
    QTest::qWait(TodayButton::kLongPressMs + 150);
    EXPECT_FALSE(model().askingDate());
    QTest::mouseRelease(m_button.get(), Qt::LeftButton, {}, c);
    EXPECT_TRUE(onToday());
}

TEST_F(Today, TheModelsFlagOpensThePopoverUnderTheButton)
{
    model().setAskingDate(true);
    ASSERT_NE(m_button->popover(), nullptr);
    EXPECT_TRUE(m_button->popover()->isVisible());
    const QPoint under = m_button->mapToGlobal(QPoint(m_button->width() / 2, m_button->height()));
    // The window system may shift a pop-up by its frame; it still hangs from the bottom edge.
    EXPECT_NEAR(m_button->popover()->pos().y(), under.y(), 2);
    model().setAskingDate(false);
    EXPECT_TRUE(m_button->popover() == nullptr || !m_button->popover()->isVisible());
}

TEST_F(Today, ATypedDateInThePopoverSelectsItsDay)
{
    model().setAskingDate(true);
    ASSERT_NE(m_button->popover(), nullptr);
    auto* typed = m_button->popover()->findChild<QLineEdit*>(QStringLiteral("goToDateText"));
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(m_button->popover()->focusWidget(), typed) << "the field takes the keys at once";
    // Text that is no date leaves the prompt open; "10/5" then resolves to 5 October 2026 and
    // closes it.
    typed->setText(QStringLiteral("そのうち"));
    QTest::keyClick(typed, Qt::Key_Return);
    EXPECT_TRUE(model().askingDate());
    typed->setText(QStringLiteral("10/5"));
    QTest::keyClick(typed, Qt::Key_Return);
    EXPECT_FALSE(model().askingDate());
    EXPECT_EQ(model().selectedDay(), model().calendar().date(2026, 10, 5));
}

} // namespace
