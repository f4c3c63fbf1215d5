/*
 * Checks how a Navigation moves its anchor and what it announces on the way. The fixture records
 * the flags of each changed signal in m_changes; a test prepares a state, clears that list, then
 * acts, so the list's size is the number of signals from that one step. Expected dates come from
 * the same calendar the Navigation uses.
 */
#include "model/Navigation.h"
#include "support/ZoneGuard.h"

#include <gtest/gtest.h>

namespace {

class NavigationTest : public ::testing::Test {
protected:
    // Members are built top down, so the zone guard stands before the calendar is built, and the
    // calendar before m_nav, whose function refers to it.
    ZoneGuard m_zone{"Asia/Tokyo"};
    AppCalendar m_cal{1};
    Navigation m_nav{[this]() -> const AppCalendar& { return m_cal; }};
    QList<Navigation::Fields> m_changes;

    void SetUp() override
    {
        QObject::connect(&m_nav, &Navigation::changed, [this](Navigation::Fields f) { m_changes << f; });
    }
    Instant date(int y, int m, int d) const { return m_cal.date(y, m, d); }
};

TEST_F(NavigationTest, MovesByThePeriodOfTheMode)
{
    struct Case {
        ViewMode mode;
        int n;
        Instant after;
    };
    // Day and week moves count exact days (15 March plus 14 is the 29th); the longer periods land
    // on their first day, so a month on is 1 April, not the 15th.
    const Case cases[] = {
        {ViewMode::Day, -1, date(2026, 3, 14)},
        {ViewMode::Week, 2, date(2026, 3, 29)},
        {ViewMode::Month, 1, date(2026, 4, 1)},
        {ViewMode::List, -1, date(2026, 2, 1)},
        {ViewMode::Quarter, 1, date(2026, 4, 1)},
        {ViewMode::Year, -1, date(2025, 1, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ViewModes::rawValue(c.mode).toStdString());
        m_nav.setViewMode(c.mode);
        m_nav.setAnchor(date(2026, 3, 15));
        m_changes.clear();
        m_nav.move(c.n);
        EXPECT_EQ(m_nav.anchor(), c.after);
        EXPECT_EQ(m_nav.miniMonth(), m_cal.startOfMonth(c.after));
        EXPECT_EQ(m_changes.size(), 1);
    }
}

TEST_F(NavigationTest, AnAnchorResetsWhatDependsOnItInOneChange)
{
    m_nav.setViewMode(ViewMode::Month);
    m_nav.setAnchor(date(2026, 3, 15));
    m_nav.setMonthScroll(3);
    m_nav.setAgendaPin(date(2026, 3, 20));
    m_changes.clear();

    m_nav.setAnchor(date(2026, 5, 31));
    ASSERT_EQ(m_changes.size(), 1);
    EXPECT_EQ(m_changes[0],
              Navigation::Field::Anchor | Navigation::Field::MiniMonth | Navigation::Field::MonthScroll |
                  Navigation::Field::AgendaPin);
    EXPECT_EQ(m_nav.monthScroll(), 0);
    EXPECT_FALSE(m_nav.agendaPin());

    m_changes.clear();
    m_nav.setAnchor(date(2026, 5, 31));
    EXPECT_TRUE(m_changes.isEmpty());
}

TEST_F(NavigationTest, ScrollingTheGridKeepsItsRowsAndFollowsTheMiddle)
{
    m_nav.setViewMode(ViewMode::Week);
    EXPECT_FALSE(m_nav.scrollMonth(1));
    m_nav.setViewMode(ViewMode::Month);
    m_nav.setAnchor(date(2026, 3, 15));
    const Instant firstRow = m_nav.period().monthGridStart();
    EXPECT_FALSE(m_nav.scrollMonth(0));
    m_changes.clear();

    EXPECT_TRUE(m_nav.scrollMonth(3));
    EXPECT_EQ(m_changes.size(), 1);
    EXPECT_EQ(m_nav.period().monthGridStart(), m_cal.add(CalUnit::Day, 21, firstRow));
    // Three rows are 21 days; 20 more give the last day of the third row now shown.
    EXPECT_EQ(m_nav.anchor(), m_cal.add(CalUnit::Day, 21 + 20, firstRow));
}

} // namespace
