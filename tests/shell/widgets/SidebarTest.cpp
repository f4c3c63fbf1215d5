/*
 * Checks the sidebar and its parts against a started demo model: the menu for choosing a calendar
 * set, the small month, the agenda list with its rows, and the message about an unreadable set
 * file. The tests change the model and then read the widgets, mostly without running the event
 * loop, so these views must follow the model's changes at once. The agenda with many events is the
 * exception: it is shown at a real size and scrolled, with events processed after each step,
 * because it builds rows as they come into reach.
 */
#include "shell/widgets/AgendaDayHeader.h"
#include "shell/widgets/AgendaListView.h"
#include "shell/widgets/AgendaTimedRow.h"
#include "shell/widgets/MiniMonthView.h"
#include "shell/widgets/SetPicker.h"
#include "shell/widgets/SidebarView.h"

#include "events/DemoSource.h"
#include "model/AppModel.h"
#include "settings/JsonPrefsStore.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Owns the model and what it uses. The model is declared last and so destroyed first, while the
// preferences it points to still exist.
class Sidebar : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_model = std::make_unique<AppModel>(
            m_demo,
            m_dir.filePath(QStringLiteral("sets.json")),
            [] { return DemoSource::now(); },
            false,
            false,
            &m_prefs);
        // Started here, so events, agenda days and the month's days are loaded before each test
        // body.
        m_model->start(false);
    }

    // The menu's choices and commands, without the section heading and the divider.
    static QList<QAction*> items(QMenu& menu)
    {
        QList<QAction*> out;
        for (QAction* a : menu.actions()) {
            // A section heading in a QMenu is itself a separator with text, so this one test drops
            // both the heading and the divider.
            if (!a->isSeparator())
                out << a;
        }
        return out;
    }

    QTemporaryDir m_dir;
    std::shared_ptr<DemoSource> m_demo = std::make_shared<DemoSource>();
    JsonPrefsStore m_prefs{QString()};
    std::unique_ptr<AppModel> m_model;
};

TEST_F(Sidebar, SetPickerOffersEveryChoiceWithItsKey)
{
    // The last argument opens the settings for a set. Passing a real function is what brings the
    // editing entries into the menu.
    SetPicker picker(
        *m_model, [] {}, [](std::optional<QUuid>, bool) {});
    EXPECT_EQ(picker.label(), QStringLiteral("すべて"));
    {
        // Made without a parent, so the test has to delete the menu, and the actions in the list
        // go with it.
        std::unique_ptr<QMenu> menu(picker.buildMenu(nullptr));
        const QList<QAction*> shown = items(*menu);
        // With the divider these are the four entries of a menu without sets.
        ASSERT_EQ(shown.size(), 3);
        EXPECT_EQ(shown[0]->text(), QStringLiteral("すべてのカレンダー"));
        EXPECT_TRUE(shown[0]->isChecked());
        EXPECT_EQ(shown[0]->shortcut().toString(), QStringLiteral("Alt+1"));
        EXPECT_EQ(shown[1]->text(), QStringLiteral("表示するカレンダー…"));
        EXPECT_EQ(shown[2]->text(), QStringLiteral("セットを追加…"));
    }
    // Ten sets are more than the digit keys can serve, which is what the shortcut check below
    // needs.
    for (int i = 1; i <= 10; ++i)
        m_model->addSet(QStringLiteral("セット%1").arg(i), std::nullopt, std::nullopt, {}, std::nullopt);
    // Index 1 is the second set added, セット2. The menu built next is ticked and named after it.
    m_model->setSelectedSetID(m_model->sets()[1].id);
    std::unique_ptr<QMenu> menu(picker.buildMenu(nullptr));
    const QList<QAction*> shown = items(*menu);
    // One entry for all calendars, ten sets, and three commands: the two from the menu without
    // sets, plus one to edit the selected set.
    ASSERT_EQ(shown.size(), 1 + 10 + 3);
    for (int i = 1; i <= 10; ++i) {
        // Alt+1 belongs to the entry for all calendars, so set 1 gets Alt+2 and set 8 gets Alt+9.
        // Sets 9 and 10 find no digit left and have no key.
        const QString expected = i <= 8 ? QStringLiteral("Alt+%1").arg(i + 1) : QString();
        EXPECT_EQ(shown[i]->shortcut().toString(), expected) << i;
    }
    // The entry for all calendars is at 0, so the set at index 1 of the model stands at 2 in the
    // menu.
    EXPECT_TRUE(shown[2]->isChecked());
    EXPECT_EQ(shown[12]->text(), QStringLiteral("「セット2」を編集…"));
    EXPECT_EQ(picker.label(), QStringLiteral("セット2"));

    // Choosing the ticked set assigns it again, which reloads the shown events.
    m_model->setEvents({});
    shown[2]->trigger();
    EXPECT_EQ(m_model->selectedSetID(), m_model->sets()[1].id);
    // The list was emptied just before, so events can be here only because choosing the same set
    // loaded them again. A check for "no change" in the setter would break this.
    EXPECT_FALSE(m_model->events().isEmpty());
    shown[0]->trigger();
    // No selected set means that all calendars are shown.
    EXPECT_EQ(m_model->selectedSetID(), std::nullopt);
}

TEST_F(Sidebar, SetPickerWithoutSettingsLeavesTheEditingItemsOut)
{
    SetPicker picker(*m_model, [] {}, {});
    std::unique_ptr<QMenu> menu(picker.buildMenu(nullptr));
    // One fewer than the three entries of the same menu when it has a function to open the
    // settings.
    EXPECT_EQ(items(*menu).size(), 2);
}

TEST_F(Sidebar, MiniMonthTintsTheShownWeekAndMarksTheSelectedDay)
{
    MiniMonthView mini(*m_model);
    mini.resize(208, mini.sizeHint().height());
    const QList<Instant> days = m_model->miniDays();
    // Gives the week row of a day, seven cells to a row: the day at index 16 is in row 2. A day
    // outside the shown weeks gives -1.
    const auto rowOf = [&](Instant day) {
        for (int i = 0; i < days.size(); ++i) {
            if (m_model->calendar().isSameDay(days[i], day))
                return i / 7;
        }
        return -1;
    };
    const Instant anchor = m_model->anchor();
    const int anchorRow = rowOf(anchor);
    // Without this a missing anchor would give row -1, and the loop below would expect no tinted
    // row at all.
    ASSERT_GE(anchorRow, 0);

    m_model->setViewMode(ViewMode::Week);
    // Drops the day selection after the change of mode, so the tint depends on the mode and the
    // anchor alone.
    m_model->deselectDay();
    for (int row = 0; row < 6; ++row)
        EXPECT_EQ(mini.rowTinted(row), row == anchorRow) << row;

    m_model->setViewMode(ViewMode::Month);
    m_model->deselectDay();
    for (int row = 0; row < 6; ++row)
        EXPECT_FALSE(mini.rowTinted(row)) << row;

    m_model->setViewMode(ViewMode::Day);
    m_model->deselectDay();
    // The anchor is read again here, since the calls before may have moved it.
    EXPECT_TRUE(mini.rowTinted(rowOf(m_model->anchor())));
    int marked = 0;
    for (int i = 0; i < 42; ++i) {
        if (mini.cell(i).selected) {
            ++marked;
            EXPECT_TRUE(m_model->calendar().isSameDay(mini.cell(i).day, m_model->anchor()));
        }
    }
    // Counted over all 42 cells, six weeks of seven days, so a second marked day anywhere in the
    // grid fails.
    EXPECT_EQ(marked, 1);

    // Four calendars on one day show three dots.
    QMap<Instant, QList<Color>> dots;
    const Color c = Color::rgb(0.2, 0.4, 0.6);
    // Dots are looked up by the start of the day, so the key is brought to midnight first; another
    // time on the same day would not be the same key.
    dots.insert(m_model->calendar().startOfDay(days[10]), {c, c, c, c});
    m_model->setMiniDots(dots);
    EXPECT_EQ(mini.cell(10).dots.size(), 3);
    EXPECT_TRUE(mini.cell(11).dots.isEmpty());
    EXPECT_EQ(mini.cellTip(10), AppModel::dayLabel(days[10], m_model->calendar()) + QStringLiteral("へ"));
}

TEST_F(Sidebar, AgendaNamesTodayAndTomorrowAndSaysWhenNothingComes)
{
    AgendaListView agenda(*m_model);
    const QList<AgendaDayHeader*> headers = agenda.headers();
    // At least three headers, so that the loop can meet a day beyond today and tomorrow, which has
    // no tag.
    ASSERT_GE(headers.size(), 3);
    const AppCalendar& cal = m_model->calendar();
    const Instant today = cal.startOfDay(DemoSource::now());
    for (AgendaDayHeader* h : headers) {
        // Counted in calendar days from midnight today, so 0 is today and 1 is tomorrow whatever
        // the hour.
        const int offset = cal.daysBetween(today, h->day());
        const QString expected = offset == 0   ? QStringLiteral("今日")
                                 : offset == 1 ? QStringLiteral("明日")
                                               : QString();
        EXPECT_EQ(h->tag(), expected) << offset;
    }
    EXPECT_EQ(agenda.emptyNote(), nullptr);

    m_model->setAgendaDays({});
    // The list changes within setAgendaDays itself; no events are processed in between.
    ASSERT_NE(agenda.emptyNote(), nullptr);
    EXPECT_EQ(agenda.emptyNote()->text(), QStringLiteral("この先60日の予定はありません"));
    EXPECT_TRUE(agenda.headers().isEmpty());
}

TEST_F(Sidebar, TimedRowsWriteTheSpanUnderEachDay)
{
    const AppCalendar& cal = m_model->calendar();
    const Instant day1 = cal.date(2026, 9, 29);
    EventInfo e;
    e.eventID = QStringLiteral("x");
    e.title = QStringLiteral("遠征");
    e.start = cal.atTime(day1, 22, 0);
    // Two days after September 29, at 2:00: the event runs from 22:00 on the 29th to 2:00 on
    // October 1 and so touches three days.
    e.end = cal.atTime(cal.add(CalUnit::Day, 2, day1), 2, 0);
    const struct {
        int day;
        const char* text;
    } cases[] = {{0, "22:00 – 翌日へ"}, {1, "前日から – 翌日へ"}, {2, "前日から – 2:00"}};
    // The first day shows the real start and runs on, the middle day has neither end within it,
    // and the last shows the real end. Each row is told its day, because the same event reads
    // differently on each.
    for (const auto& c : cases) {
        AgendaTimedRow row(*m_model, e, cal.add(CalUnit::Day, c.day, day1));
        EXPECT_EQ(row.timeText(), QString::fromUtf8(c.text)) << c.day;
    }
}

// A busy day builds its rows a screenful at a time too, and scrolling to the end builds the rest in order.
TEST_F(Sidebar, AgendaBuildsABusyDayAsItScrolls)
{
    const AppCalendar& cal = m_model->calendar();
    const Instant day1 = cal.date(2026, 9, 29);
    AgendaDay busy{day1, {}, {}};
    for (int i = 0; i < 200; ++i) {
        EventInfo e;
        e.eventID = QStringLiteral("e%1").arg(i);
        e.title = QStringLiteral("会議 %1").arg(i);
        // One minute apart, so the last of the 200 starts at 11:19 and, lasting half an hour,
        // still ends on the same day.
        e.start = cal.atTime(day1, 8, 0).addSecs(60 * i);
        e.end = e.start.addSecs(1800);
        busy.timed << e;
    }
    // Repeats the first event on the following day, so the title 会議 0 coming after 会議 199 shows
    // where the second day begins.
    AgendaDay next{cal.add(CalUnit::Day, 1, day1), {}, {busy.timed.first()}};
    m_model->setAgendaDays({busy, next});
    AgendaListView agenda(*m_model);
    agenda.resize(232, 600);
    agenda.show();
    QApplication::processEvents();
    const auto rows = [&] { return agenda.findChildren<AgendaTimedRow*>(); };
    EXPECT_LT(rows().size(), 60) << "only what is in reach";
    // The second day's header waits until the rows of the first are built, so its absence shows
    // that building stopped partway.
    EXPECT_EQ(agenda.headers().size(), 1);
    QScrollBar* bar = agenda.scrollArea()->verticalScrollBar();
    // Each jump to the bottom brings more rows into being, which moves the bottom further down.
    // The limit of 100 rounds ends the test if that never finishes.
    for (int i = 0; i < 100 && agenda.headers().size() < 2; ++i) {
        bar->setValue(bar->maximum());
        QApplication::processEvents();
    }
    // 200 rows of the busy day and one of the next.
    ASSERT_EQ(rows().size(), 201);
    ASSERT_EQ(agenda.headers().size(), 2);
    QStringList titles;
    // Children are listed in the order they were added, so the titles show the order of building
    // as well as what was built.
    for (const AgendaTimedRow* row : rows())
        titles << row->titleText();
    EXPECT_EQ(titles.mid(0, 3), (QStringList{"会議 0", "会議 1", "会議 2"}));
    EXPECT_EQ(titles.mid(198), (QStringList{"会議 198", "会議 199", "会議 0"}));
}

TEST_F(Sidebar, ShowsTheSetFileProblemInFull)
{
    SidebarView sidebar(*m_model);
    // The label's parent is what is shown or hidden. isHidden() is asked because the sidebar
    // itself is never shown, and isVisible() would be false in either case.
    EXPECT_TRUE(sidebar.problemLabel()->parentWidget()->isHidden());
    EXPECT_FALSE(sidebar.settingsButton()->isHidden());

    // The same path the model was given in SetUp, so the next loadSets() reads this broken text.
    QFile broken(m_dir.filePath(QStringLiteral("sets.json")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("{ not json");
    // Closing writes out what is buffered; the model would otherwise read a file that may still be
    // empty.
    broken.close();
    m_model->loadSets();
    ASSERT_TRUE(m_model->setsProblem().has_value());
    EXPECT_FALSE(sidebar.problemLabel()->parentWidget()->isHidden());
    EXPECT_EQ(sidebar.problemLabel()->text(), *m_model->setsProblem());
    // The message can be longer than the narrow column, so it has to wrap to be readable in full.
    EXPECT_TRUE(sidebar.problemLabel()->wordWrap());

    // With nothing to open, the settings button goes away instead of staying without effect.
    sidebar.setSettingsOpeners({}, {});
    EXPECT_TRUE(sidebar.settingsButton()->isHidden());
}

} // namespace
