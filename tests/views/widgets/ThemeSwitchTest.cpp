#include "GridFixture.h"

#include "kit/widgets/Theme.h"
#include "settings/widgets/AppearanceController.h"
#include "shell/widgets/CalendarOrderSheet.h"
#include "shell/widgets/CalendarRow.h"
#include "shell/widgets/RootView.h"
#include "shell/widgets/ShellParts.h"
#include "shell/widgets/VisibleCalendarsSheet.h"
#include "tasks/DemoTasks.h"
#include "tasks/TasksModel.h"
#include "views/month/widgets/MonthView.h"
#include "views/timegrid/widgets/TimeGridCanvas.h"
#include "views/timegrid/widgets/TimeGridView.h"
#include "views/widgets/CalendarView.h"
#include "views/widgets/GoToDateSheet.h"
#include "views/widgets/Motion.h"

#include <QImage>
#include <QPushButton>
#include <QSet>

namespace {

constexpr QColor Theme::*kColours[] = {&Theme::accent,
                                       &Theme::primary,
                                       &Theme::secondary,
                                       &Theme::tertiary,
                                       &Theme::separator,
                                       &Theme::windowBackground,
                                       &Theme::underPageBackground,
                                       &Theme::systemGrey,
                                       &Theme::red,
                                       &Theme::blue};

/// The whole calendar window (sidebar, week pane) with the visible-calendars and calendar-order sheets open over
/// it, switched between light and dark the way the desktop switches it.
class ThemeSwitch : public GridFixture {
protected:
    void SetUp() override
    {
        GridFixture::SetUp();
        Motion::setOverride(true);
        m_appearance = std::make_unique<AppearanceController>(model(), [this] { return m_desktop; });
        // Days with more all-day events than the row shows get their "+n" toggles.
        for (int i = 0; i < 8; ++i)
            m_source->extra.append(allDay(QStringLiteral("a%1").arg(i), QStringLiteral("終日%1").arg(i), 30));
        model().reloadEvents();
        m_root = std::make_unique<RootView>(model(), m_prefs);
        m_root->resize(1400, 900);
        m_root->show();
        m_sheets = {VisibleCalendarsSheet::open(model(), m_root.get()),
                    CalendarOrderSheet::open(model(), m_root.get())};
        settle();
    }
    void TearDown() override
    {
        m_desktop = std::nullopt;
        m_appearance->desktopChanged();
        Motion::setOverride(std::nullopt);
    }

    void switchDesktop(uint value)
    {
        m_desktop = value;
        m_appearance->desktopChanged();
        settle();
    }
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    /// Every widget of the window and its sheets whose own palette or style sheet still holds a colour of
    /// `before`'s table that the table in use does not share; calendar colours are the user's, not the table's.
    QStringList stale(const Theme& before) const
    {
        QSet<QRgb> old;
        for (auto colour : kColours)
            old.insert((before.*colour).rgba());
        for (auto colour : kColours)
            old.remove((Theme::current().*colour).rgba());
        QSet<QRgb> calendarColours;
        for (const CalInfo& c : m_model->calendars())
            calendarColours.insert(ShellParts::toQColor(c.color).rgba());
        QList<QWidget*> all = m_root->findChildren<QWidget*>();
        for (QWidget* sheet : m_sheets) {
            all << sheet;
            all << sheet->findChildren<QWidget*>();
        }
        QStringList out;
        for (QWidget* w : all) {
            const QWidget* parent = w->parentWidget();
            const QString name = QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') +
                                 w->objectName() + QStringLiteral(" in ") +
                                 (parent ? QString::fromLatin1(parent->metaObject()->className()) + QLatin1Char(' ') +
                                               parent->objectName()
                                         : QStringLiteral("no window"));
            // A calendar row's box and a search result's dot show the calendar's own colour, which no table holds.
            const bool ownColour = parent && (qobject_cast<const CalendarRow*>(parent) ||
                                              parent->objectName() == QLatin1String("searchResult"));
            for (int role = 0; role < QPalette::NColorRoles; ++role) {
                for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
                    const auto r = static_cast<QPalette::ColorRole>(role);
                    const QRgb c = w->palette().color(group, r).rgba();
                    if (w->palette().isBrushSet(group, r) && old.contains(c) &&
                        !(ownColour && calendarColours.contains(c)))
                        out << name + QStringLiteral(" role ") + QString::number(role);
                }
            }
            for (auto colour : kColours) {
                const QColor c = before.*colour;
                if (!old.contains(c.rgba()) || w->styleSheet().isEmpty())
                    continue;
                if (ownColour && calendarColours.contains(c.rgba()))
                    continue;
                if (w->styleSheet().contains(c.name(QColor::HexArgb)) || w->styleSheet().contains(c.name()))
                    out << name + QStringLiteral(" style ") + w->styleSheet();
            }
        }
        out.removeDuplicates();
        return out;
    }

    void expectFresh(const Theme& before) const
    {
        const QStringList left = stale(before);
        EXPECT_TRUE(left.isEmpty()) << left.join(QLatin1Char('\n')).toStdString();
    }

    std::optional<uint> m_desktop;
    std::unique_ptr<AppearanceController> m_appearance;
    std::unique_ptr<RootView> m_root;
    QList<QWidget*> m_sheets;
};

TEST_F(ThemeSwitch, OpenWindowsAndSheetsKeepNoColourOfTheOldTable)
{
    ASSERT_EQ(Theme::scheme(), Theme::Scheme::Light);
    TimeGridView* week = m_root->calendarView()->timeGrid();
    ASSERT_NE(week, nullptr);
    EXPECT_FALSE(week->findChildren<QPushButton*>().isEmpty()) << "the all-day row shows its toggles";

    switchDesktop(1);
    ASSERT_EQ(Theme::scheme(), Theme::Scheme::Dark);
    expectFresh(Theme::light());
    // The now line and the sheet's ground, as drawn.
    QWidget* now = week->canvas()->nowLine();
    ASSERT_TRUE(now && now->isVisible());
    EXPECT_EQ(now->grab().toImage().pixelColor(0, 0), Theme::dark().red);
    EXPECT_EQ(m_sheets.first()->grab().toImage().pixelColor(2, 2), Theme::dark().windowBackground);

    // The month view with a day's panel open, switched back to light: the panel's close link follows too.
    model().setViewMode(ViewMode::Month);
    settle();
    auto* month = qobject_cast<MonthView*>(m_root->calendarView()->content());
    ASSERT_NE(month, nullptr);
    month->setExpandedDay(at(30, 0));
    settle();
    ASSERT_NE(month->findChild<QPushButton*>(QStringLiteral("closeExpandedDay")), nullptr);
    expectFresh(Theme::light());
    switchDesktop(2);
    ASSERT_EQ(Theme::scheme(), Theme::Scheme::Light);
    expectFresh(Theme::dark());
    EXPECT_EQ(m_sheets.first()->grab().toImage().pixelColor(2, 2), Theme::light().windowBackground);
}

// Every view, the search results, the go-to-date sheet and the calendar sheets with a set chosen (their rows ticked and
// clickable) follow switches back and forth.
TEST_F(ThemeSwitch, EveryViewFollowsSwitchesBackAndForth)
{
    model().setSelectedSetID(model().addSet(QStringLiteral("仕事"), std::nullopt, std::nullopt, {}, std::nullopt));
    model().setSearchText(QStringLiteral("定例"));
    model().runSearch();
    auto goToDate = std::make_unique<GoToDateSheet>(model(), [] {});
    goToDate->show();
    m_sheets << goToDate.get();
    settle();
    for (ViewMode mode : ViewModes::allCases()) {
        model().setViewMode(mode);
        settle();
        const bool dark = Theme::scheme() == Theme::Scheme::Dark;
        switchDesktop(dark ? 2 : 1);
        SCOPED_TRACE(ViewModes::rawValue(mode).toStdString());
        expectFresh(dark ? Theme::dark() : Theme::light());
    }
}

// The visible-calendars sheet with the task lists of a connected task store: their heading and rows follow too.
TEST_F(ThemeSwitch, TheSheetsTaskListsFollow)
{
    auto tasks = std::make_shared<TasksModel>(std::make_shared<DemoTasks>());
    model().setTaskWriter(tasks);
    tasks->refresh();
    settle();
    auto* sheet = VisibleCalendarsSheet::open(model(), m_root.get());
    m_sheets << sheet;
    settle();
    ASSERT_NE(sheet->findChild<QWidget*>(QStringLiteral("taskLists")), nullptr);
    switchDesktop(1);
    expectFresh(Theme::light());
    switchDesktop(2);
    expectFresh(Theme::dark());
    m_sheets.removeAll(sheet);
    delete sheet;
    model().setTaskWriter({});
}

} // namespace
