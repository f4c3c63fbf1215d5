/*
 * Covers which calendars are visible, in what order they stand and in which colours. The fixture
 * owns the settings and the calendar list, and CalendarSets reads both through callbacks, so a
 * test edits the fields and then asks again. Changes reported by signal are collected in a list,
 * which lets a test prove that a repeated call reports nothing. The colour test works alone with
 * its own object.
 */
#include "model/CalendarSets.h"
#include "model/CalendarColors.h"

#include <gtest/gtest.h>

namespace {

CalInfo cal(const char* id, const char* account, const char* title, Color color = Color(), bool writable = true)
{
    return CalInfo{
        QString::fromLatin1(id), CalendarRef{QString::fromUtf8(account), QString::fromUtf8(title)}, color, writable};
}

class CalendarSetsTest : public ::testing::Test {
protected:
    AppSettings m_settings;
    QList<CalInfo> m_calendars{cal("a", "Google", "仕事"), cal("b", "Google", "家族"), cal("c", "iCloud", "祝日")};
    // The callbacks return references to the fixture's fields, so edits to m_settings are seen at
    // the next call without telling m_sets.
    CalendarSets m_sets{{[this]() -> const AppSettings& { return m_settings; },
                         [this]() -> const QList<CalInfo>& { return m_calendars; }}};
    QList<CalendarSets::Fields> m_changes;

    void SetUp() override
    {
        QObject::connect(&m_sets, &CalendarSets::changed, [this](CalendarSets::Fields f) { m_changes << f; });
    }
};

TEST_F(CalendarSetsTest, TheChosenSetSaysWhatIsShown)
{
    CalendarSet work;
    work.id = QUuid::createUuid();
    work.calendars = {m_calendars.at(0).ref, m_calendars.at(2).ref};
    m_settings.sets << work;
    // A set exists but none is selected yet, so every calendar is visible.
    EXPECT_EQ(m_sets.visibleCalendarIDs(), (QSet<QString>{"a", "b", "c"}));

    m_sets.setSelectedSetID(work.id);
    // Selecting the same set again must not signal, which is why one change is expected after two
    // calls.
    m_sets.setSelectedSetID(work.id);
    EXPECT_EQ(m_changes, QList<CalendarSets::Fields>{CalendarSets::Field::SelectedSet});
    EXPECT_EQ(m_sets.visibleCalendarIDs(), (QSet<QString>{"a", "c"}));

    // The set holds a and c. Toggling takes a out, and switching on b and c then adds only b, at
    // the end, because c is already there: the result is c, b.
    CalendarSets::toggle(work, m_calendars.at(0).ref);
    CalendarSets::setCalendars(work, {m_calendars.at(1), m_calendars.at(2)}, true);
    EXPECT_EQ(work.calendars, (QList<CalendarRef>{m_calendars.at(2).ref, m_calendars.at(1).ref}));
    CalendarSets::setCalendars(work, m_calendars, false);
    EXPECT_TRUE(work.calendars.isEmpty());
}

TEST_F(CalendarSetsTest, MovesReadAsNewOrders)
{
    // The saved order names only c. The calendars it leaves out follow in their list order, giving
    // c 0, a 1, b 2.
    m_settings.prefs.calendarOrder = {m_calendars.at(2).ref.key()};
    EXPECT_EQ(m_sets.rank(), (QHash<QString, int>{{"c", 0}, {"a", 1}, {"b", 2}}));
    // The full order is c, a, b; moving b onto a puts it in a's place and yields c, b, a.
    const std::optional<QStringList> order = m_sets.movingCalendar(m_calendars.at(1).ref.key(), m_calendars.at(0).ref);
    ASSERT_TRUE(order);
    EXPECT_EQ(*order,
              (QStringList{m_calendars.at(2).ref.key(), m_calendars.at(1).ref.key(), m_calendars.at(0).ref.key()}));
    EXPECT_FALSE(m_sets.movingCalendar(m_calendars.at(0).ref.key(), m_calendars.at(0).ref)) << "onto itself";
    EXPECT_FALSE(m_sets.movingCalendars(QStringLiteral("Exchange"), {0}, 1)) << "no such account";
    // Sources are given by index: row 1, iCloud, moves ahead of row 0, Google.
    EXPECT_EQ(m_sets.movingSources({1}, 0), (QStringList{"iCloud", "Google"}));
}

TEST(CalendarColors, OwnColoursWinOverThePreset)
{
    CalendarColors colors;
    int changes = 0;
    QObject::connect(&colors, &CalendarColors::changed, [&] { ++changes; });
    colors.setRaw(
        {cal("b", "iCloud", "家族", Color::rgb(1, 0, 0), false), cal("a", "Google", "仕事", Color::rgb(0, 0, 1))});
    EXPECT_EQ(colors.raw().first().id, QStringLiteral("a")) << "by account, then title";

    AppSettings settings;
    settings.calendarColors.insert(colors.raw().first().ref.key(), QStringLiteral("#00FF00"));
    colors.recolor(settings);
    // The second call has the same settings and changes no colour; a single signal is expected
    // over setRaw and both calls.
    colors.recolor(settings);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(colors.color(QStringLiteral("a")), *Color::fromHex(QStringLiteral("#00FF00")));
    EXPECT_EQ(colors.color(QStringLiteral("b")), Color::rgb(1, 0, 0));
    // The shown colour of a is now the green from the settings, yet its base colour is still the
    // blue it was loaded with.
    EXPECT_EQ(colors.baseColor(colors.shown().first(), ColorPreset::Original), Color::rgb(0, 0, 1));
    EXPECT_EQ(colors.readOnlyIDs(), QSet<QString>{QStringLiteral("b")});
    EXPECT_EQ(CalendarColors::preset(settings), ColorPreset::Original);
}

} // namespace
