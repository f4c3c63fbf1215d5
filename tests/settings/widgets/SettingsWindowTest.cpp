/*
 * Tests the settings window and its panes on a model with demo events: routes and tabs, the menus
 * that write preferences, the export and import row, and the theme. A choice is followed from the
 * widget to the model and on to the sets file. Two stores are kept apart: settings() is saved in
 * that file, while local() belongs to this computer and leaves the file alone. After breakFile()
 * the shared settings must refuse changes while local ones still work. The theme is global state,
 * so SetUp() returns to the light scheme before each test.
 */
#include "settings/widgets/SettingsWindow.h"
#include "events/DemoSource.h"
#include "kit/widgets/Theme.h"
#include "kit/widgets/ThemeSignal.h"
#include "model/AppModel.h"
#include "settings/JsonPrefsStore.h"
#include "settings/SetsFile.h"
#include "settings/SettingsNav.h"
#include "settings/widgets/AppearanceController.h"
#include "settings/widgets/AppearancePane.h"
#include "settings/widgets/ChoiceMenu.h"
#include "settings/widgets/ColorPresetPicker.h"
#include "settings/widgets/GeneralPane.h"
#include "settings/widgets/NotificationsPane.h"
#include "settings/widgets/SegmentChoice.h"
#include "settings/widgets/SetsPane.h"
#include "settings/widgets/SettingsTabButton.h"
#include "settings/widgets/SettingsTransferRow.h"
#include "settings/widgets/SettingsView.h"
#include "shell/widgets/RootView.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QString u(const char* text)
{
    return QString::fromUtf8(text);
}

/// Picks the entry with that label, as a user would.
void choose(ChoiceMenu& menu, const QString& label)
{
    const int index = menu.findText(label);
    // findText() gives -1 for a label the menu lacks. The assertion leaves this helper only, so
    // the calling test goes on after the failure.
    ASSERT_GE(index, 0) << label.toStdString();
    menu.setCurrentIndex(index);
    // Changing the index in code does not send activated(), the signal that stands for a user's
    // choice, so the pane would store nothing without it.
    Q_EMIT menu.activated(index);
}

class SettingsWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Theme::setScheme(Theme::Scheme::Light);
        m_model = std::make_unique<AppModel>(
            std::make_shared<DemoSource>(), path(), [] { return DemoSource::now(); }, false, false, &m_prefs);
        m_model->start(false);
    }
    QString path() const { return m_dir.filePath(QStringLiteral("calendar-sets.json")); }
    QByteArray fileBytes() const
    {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Opening for writing empties the file first, so nothing the model saved is left. The model is
    // not told: it keeps its values in memory and meets the damage at its next write.
    void breakFile()
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("{ broken");
    }
    template <typename T> T* find(QWidget& root, const QString& label)
    {
        for (T* w : root.findChildren<T*>()) {
            if (w->text() == label)
                return w;
        }
        return nullptr;
    }

    QTemporaryDir m_dir;
    JsonPrefsStore m_prefs{QString()};
    std::unique_ptr<AppModel> m_model;
};

} // namespace

TEST_F(SettingsWindowTest, RoutesAndTabs)
{
    SettingsNav nav;
    // The last field asks for a new set and wins over the random id next to it, which belongs to
    // no set.
    SettingsWindow::applyRoute(*m_model, nullptr, nav, SettingsRoute{SettingsTab::Sets, QUuid::createUuid(), true});
    ASSERT_TRUE(nav.setID());
    ASSERT_EQ(m_model->sets().size(), 1);
    EXPECT_EQ(m_model->sets().first().id, *nav.setID()) << "the new set is selected, not the given one";
    EXPECT_EQ(m_model->sets().first().name, u("新しいセット"));

    SettingsWindow window(*m_model, nullptr, nav, nullptr);
    EXPECT_EQ(window.objectName(), QStringLiteral("settings"));
    EXPECT_GE(window.width(), 860);
    EXPECT_GE(window.height(), 700);
    EXPECT_EQ(window.view()->shownTab(), SettingsTab::Sets);
    EXPECT_TRUE(qobject_cast<SetsPane*>(window.view()->pane()));

    // A route without a set keeps the one chosen last; no route keeps the place.
    SettingsWindow::applyRoute(*m_model, nullptr, nav, SettingsRoute{SettingsTab::General});
    EXPECT_EQ(nav.setID(), m_model->sets().first().id);
    // Goes through the real button, so the nav, the shown pane and the button's selected state all
    // have to follow one click.
    QTest::mouseClick(window.view()->tabButton(SettingsTab::Notifications), Qt::LeftButton);
    EXPECT_EQ(nav.tab(), SettingsTab::Notifications);
    EXPECT_TRUE(qobject_cast<NotificationsPane*>(window.view()->pane()));
    EXPECT_TRUE(window.view()->tabButton(SettingsTab::Notifications)->isSelected());
    SettingsWindow::applyRoute(*m_model, nullptr, nav, std::nullopt);
    EXPECT_EQ(nav.tab(), SettingsTab::Notifications);

    // Closing only hides.
    window.show();
    window.close();
    EXPECT_FALSE(window.isVisible());
    // With this attribute close() would delete the window, which here lives on the stack and has
    // to stay usable for the next opening.
    EXPECT_FALSE(window.testAttribute(Qt::WA_DeleteOnClose));
}

TEST_F(SettingsWindowTest, NewSetRefusedByABrokenFileLeavesAnUnknownID)
{
    breakFile();
    SettingsNav nav;
    SettingsWindow::applyRoute(*m_model, nullptr, nav, SettingsRoute{SettingsTab::Sets, std::nullopt, true});
    // The nav gets an id although the set could not be stored. It matches nothing, as the list is
    // still empty and the file keeps its broken bytes.
    EXPECT_TRUE(nav.setID());
    EXPECT_TRUE(m_model->sets().isEmpty());
    EXPECT_EQ(fileBytes(), QByteArray("{ broken"));
}

TEST_F(SettingsWindowTest, DefaultTargetsKeepEachOther)
{
    GeneralPane pane(*m_model, nullptr);
    auto menus = pane.findChildren<ChoiceMenu*>();
    ASSERT_GE(menus.size(), 2);
    // The menus are told apart by position only: 0 is the default calendar and 1 the task list. A
    // menu added in front of them in the pane shifts these indexes.
    ChoiceMenu& calendars = *menus[0];
    ChoiceMenu& tasks = *menus[1];
    m_model->setGlobalDefaults(std::nullopt, u("家"));
    // Brings the menus in line with values that were set in the model and not through the pane. No
    // calendar is stored, so a prompt stands in; the unknown task list 家 is shown with a note.
    pane.refresh();
    EXPECT_EQ(calendars.currentText(), u("選択してください"));
    EXPECT_EQ(tasks.currentText(), u("家（見つからない）"));

    // The prompt takes up an entry as long as no calendar is stored, hence index 1 for a real one.
    // Once a calendar is stored the prompt leaves the menu.
    const QString first = calendars.itemText(1);
    choose(calendars, first);
    ASSERT_TRUE(m_model->settings().defaultCalendar);
    EXPECT_EQ(m_model->settings().defaultTaskList, u("家")) << "choosing a calendar keeps the task list";
    EXPECT_EQ(calendars.findText(u("選択してください")), -1);
    EXPECT_EQ(calendars.currentText(), first);

    // A stored calendar that is read-only here is offered as not on this computer.
    const auto readOnly = std::find_if(
        m_model->calendars().cbegin(), m_model->calendars().cend(), [](const CalInfo& c) { return !c.writable; });
    // The demo must offer at least one calendar that is not writable, or the next steps would
    // dereference the end iterator.
    ASSERT_NE(readOnly, m_model->calendars().cend());
    m_model->setGlobalDefaults(readOnly->ref, u("家"));
    pane.refresh();
    EXPECT_EQ(calendars.currentText(),
              readOnly->ref.title + u("（") + readOnly->ref.source + u("）（このコンピュータにない）"));

    // With the file broken nothing is written and the stored values show again.
    breakFile();
    // The menu itself has already moved to the new entry when the write is refused, so it has to
    // be set back to the stored calendar.
    choose(calendars, first);
    EXPECT_EQ(fileBytes(), QByteArray("{ broken"));
    EXPECT_EQ(m_model->settings().defaultCalendar, readOnly->ref);
    EXPECT_TRUE(calendars.currentText().endsWith(u("（このコンピュータにない）")));
}

TEST_F(SettingsWindowTest, GeneralMenusWriteTheirPreference)
{
    GeneralPane pane(*m_model, nullptr);
    const auto menus = pane.findChildren<ChoiceMenu*>();
    // The count guards the positions used below: 2 is the default duration, 5 the visible hours, 6
    // the second time zone and 7 the hot key.
    ASSERT_EQ(menus.size(), 8);
    EXPECT_EQ(menus[2]->currentText(), u("1時間"));
    EXPECT_EQ(menus[3]->currentText(), u("月曜日"));
    EXPECT_EQ(menus[4]->currentText(), u("8:00"));
    EXPECT_EQ(menus[6]->currentText(), u("なし"));
    choose(*menus[2], u("1時間30分"));
    choose(*menus[6], u("インド（UTC+5:30）"));
    // What is stored differs from the label: 1時間30分 becomes 90 minutes, and the entry for India
    // becomes the zone id Asia/Kolkata.
    EXPECT_EQ(m_model->settings().prefs.defaultDuration, 90);
    EXPECT_EQ(m_model->settings().prefs.secondTimeZone, u("Asia/Kolkata"));
    // Read only after the two shared choices have been written, so any later difference would come
    // from the local ones.
    const QByteArray written = fileBytes();
    choose(*menus[5], u("8時間分"));
    EXPECT_EQ(m_model->local().visibleHours, 8);
    choose(*menus[7], u("Meta+Alt+C"));
    // The label and the enumerator use different key names: Meta+Alt+C is stored as CtrlOptC.
    EXPECT_EQ(m_model->local().hotKey, HotKeyChoice::CtrlOptC);
    EXPECT_EQ(fileBytes(), written) << "a per-computer choice writes no settings file";

    // A stored value the menu does not offer selects nothing.
    m_model->setPrefs([](Prefs& p) { p.defaultDuration = 20; });
    pane.refresh();
    EXPECT_EQ(menus[2]->currentIndex(), -1);
}

TEST_F(SettingsWindowTest, TransferRowShowsOutcomesAndUndoes)
{
    std::optional<Flash> nextImport;
    const QString exported = m_dir.filePath(QStringLiteral("out.json"));
    int exports = 0;
    // The row gets its two actions as functions, so no dialog opens here. An empty result means
    // the user cancelled; a Flash is the outcome to show.
    SettingsTransferRow row(
        *m_model,
        [&](AppModel&, QWidget*) -> std::optional<Flash> {
            // The first export is cancelled in its panel.
            return exports++ == 0 ? std::nullopt : std::optional<Flash>(Flash(Flash::Kind::Error, u("だめ")));
        },
        [&](AppModel& model, QWidget*) -> std::optional<Flash> {
            // Takes over the current settings with one flag turned on, so both the import and its
            // undo can be seen in showWeekNumbers.
            SettingsTransfer::Imported imported;
            imported.settings = model.settings();
            imported.settings.prefs.showWeekNumbers = true;
            imported.local = model.local();
            return model.importSettings(imported);
        });
    EXPECT_EQ(row.resultLabel()->text(), u(" "));
    // The row is never shown, so isVisible() would be false in any case. isVisibleTo() tells
    // whether the button would appear along with the row.
    EXPECT_FALSE(row.undoButton()->isVisibleTo(&row));

    row.importButton()->click();
    EXPECT_TRUE(row.resultLabel()->text().startsWith(u("設定を読み込みました（")));
    EXPECT_TRUE(row.undoButton()->isVisibleTo(&row));
    EXPECT_TRUE(m_model->settings().prefs.showWeekNumbers);
    // The counter is 0 here, so this export returns nothing and the import's line stays. The
    // second export below returns the error.
    row.exportButton()->click();
    EXPECT_TRUE(row.resultLabel()->text().startsWith(u("設定を読み込みました（")))
        << "a cancelled export keeps the line";

    row.undoButton()->click();
    EXPECT_FALSE(m_model->settings().prefs.showWeekNumbers);
    ASSERT_TRUE(m_model->flash());
    // After the undo the row shows the message that the model itself set for it.
    EXPECT_EQ(row.resultLabel()->text(), m_model->flash()->text);
    EXPECT_FALSE(row.undoButton()->isEnabled()) << "nothing is left to undo";

    row.exportButton()->click();
    EXPECT_EQ(row.resultLabel()->text(), u("だめ"));
    // The error carries no undo, so the button that belonged to the import is hidden again.
    EXPECT_FALSE(row.undoButton()->isVisibleTo(&row));
}

TEST_F(SettingsWindowTest, ALaterChangeWithdrawsTheImportUndo)
{
    SettingsTransfer::Imported imported;
    imported.settings = m_model->settings();
    imported.settings.prefs.dimPast = true;
    imported.local = m_model->local();
    const Flash line = m_model->importSettings(imported);
    ASSERT_TRUE(line.undoEventID);
    ASSERT_TRUE(m_model->canUndo());
    // Undoing the import now would silently take the week numbers away again.
    m_model->setPrefs([](Prefs& p) { p.showWeekNumbers = true; });
    EXPECT_FALSE(m_model->canUndo());
    // The caller still holds the id, but it has been withdrawn. The call must change nothing:
    // undoing would restore the state before the import and clear both flags.
    m_model->undo(*line.undoEventID);
    EXPECT_TRUE(m_model->settings().prefs.showWeekNumbers);
    EXPECT_TRUE(m_model->settings().prefs.dimPast);

    // The same for a preference of this computer.
    const Flash again = m_model->importSettings(imported);
    ASSERT_TRUE(m_model->canUndo());
    m_model->setLocal([](LocalPrefs& l) { l.theme = LocalPrefs::Theme::Dark; });
    EXPECT_FALSE(m_model->canUndo());
    // An undo straight after the import still works.
    const Flash third = m_model->importSettings(imported);
    // imported.local was copied before Dark was chosen, so this import takes the theme back, and
    // only a working undo can return it to Dark.
    m_model->undo(*third.undoEventID);
    EXPECT_EQ(m_model->local().theme, LocalPrefs::Theme::Dark);
}

TEST_F(SettingsWindowTest, NotificationMenus)
{
    NotificationsPane pane(*m_model);
    EXPECT_EQ(pane.timedMenu()->currentText(), u("なし"));
    EXPECT_EQ(pane.allDayMenu()->currentText(), u("なし"));
    choose(*pane.timedMenu(), u("1日前"));
    // Offsets are minutes, negative for before the start: one day is 24 × 60 = 1440.
    EXPECT_EQ(m_model->settings().prefs.alarmTimed, -1440);
    choose(*pane.allDayMenu(), u("前日 9:00"));
    // Counted from the midnight that begins the day: 9:00 on the day before lies 15 hours earlier,
    // 15 × 60 = 900.
    EXPECT_EQ(m_model->settings().prefs.alarmAllDay, -900);
    EXPECT_EQ(m_model->settings().prefs.alarmTimed, -1440);
    choose(*pane.timedMenu(), u("なし"));
    // なし is stored as no value, which differs from 0, an alarm at the start itself.
    EXPECT_EQ(m_model->settings().prefs.alarmTimed, std::nullopt);
    m_model->setPrefs([](Prefs& p) { p.alarmTimed = -20; });
    pane.refresh();
    // No entry stands for 20 minutes before, so the menu selects nothing and does not show a wrong
    // value.
    EXPECT_EQ(pane.timedMenu()->currentIndex(), -1);
}

TEST_F(SettingsWindowTest, AppearanceChoices)
{
    // The pane only writes the preference; the controller carries it to the global theme, so it
    // has to exist before the first click. Its function stands for the desktop's setting and
    // reports none here.
    AppearanceController controller(*m_model, [] { return std::optional<uint>(); });
    AppearancePane pane(*m_model);
    // Created after the controller, so a switch made while that is constructed would not be
    // counted.
    QSignalSpy switched(&ThemeSignal::instance(), &ThemeSignal::schemeChanged);
    const QByteArray written = fileBytes();
    pane.themeChoice()->group()->button(2)->click();
    EXPECT_EQ(m_model->local().theme, LocalPrefs::Theme::Dark);
    EXPECT_EQ(Theme::scheme(), Theme::Scheme::Dark);
    EXPECT_EQ(switched.count(), 1);
    EXPECT_EQ(fileBytes(), written) << "the theme is this computer's, not the settings file's";
    pane.sizeChoice()->group()->button(2)->click();
    EXPECT_EQ(m_model->local().textSize, LocalPrefs::TextSize::XLarge);

    // The picker draws its cards within one widget, so a card is chosen by clicking at the centre
    // of its rectangle. Card 3 is pastel; card 0 is the original colours and is stored as no
    // preset.
    QTest::mouseClick(pane.presetPicker(), Qt::LeftButton, {}, ColorPresetPicker::cardRect(3).center());
    EXPECT_EQ(m_model->settings().colorPreset, u("pastel"));
    QTest::mouseClick(pane.presetPicker(), Qt::LeftButton, {}, ColorPresetPicker::cardRect(0).center());
    EXPECT_EQ(m_model->settings().colorPreset, std::nullopt);

    // With the file broken the theme still works; the preset does not.
    breakFile();
    // The theme is a local preference and does not touch the broken file. The preset belongs to
    // the shared settings, so the click on card 1 is refused and the picker stays on Original.
    pane.themeChoice()->group()->button(1)->click();
    EXPECT_EQ(Theme::scheme(), Theme::Scheme::Light);
    QTest::mouseClick(pane.presetPicker(), Qt::LeftButton, {}, ColorPresetPicker::cardRect(1).center());
    EXPECT_EQ(m_model->settings().colorPreset, std::nullopt);
    EXPECT_EQ(pane.presetPicker()->selected(), ColorPreset::Original);
    // Goes back to the default local preferences while the controller is still there to apply
    // them.
    m_model->setLocal([](LocalPrefs& l) { l = LocalPrefs(); });
}

TEST_F(SettingsWindowTest, AutomaticFollowsTheDesktop)
{
    struct Case {
        LocalPrefs::Theme theme;
        std::optional<uint> desktop;
        Theme::Scheme scheme;
    };
    // With Auto only the desktop value 1 gives dark; 2, 0 and no value all give light. A fixed
    // Light or Dark ignores the desktop, even when it says the opposite.
    const Case cases[] = {
        {LocalPrefs::Theme::Auto, 1u, Theme::Scheme::Dark},
        {LocalPrefs::Theme::Auto, 2u, Theme::Scheme::Light},
        {LocalPrefs::Theme::Auto, 0u, Theme::Scheme::Light},
        {LocalPrefs::Theme::Auto, std::nullopt, Theme::Scheme::Light},
        {LocalPrefs::Theme::Light, 1u, Theme::Scheme::Light},
        {LocalPrefs::Theme::Dark, 2u, Theme::Scheme::Dark},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AppearanceController::resolve(c.theme, c.desktop), c.scheme);

    // The desktop switching while "自動" is chosen switches every window.
    std::optional<uint> desktop = 1;
    // The function reads the variable by reference, so each call sees its current value. The
    // controller applies the result at once: Auto with 1 is dark.
    AppearanceController controller(*m_model, [&] { return desktop; });
    EXPECT_EQ(Theme::scheme(), Theme::Scheme::Dark);
    desktop = 2;
    // Changing the variable has no effect by itself; this call makes the controller ask the
    // desktop again.
    controller.desktopChanged();
    EXPECT_EQ(Theme::scheme(), Theme::Scheme::Light);
    // A forced scheme goes before both the preference and the desktop. Taking it away falls back
    // to Auto with the desktop still at 2, which is light.
    controller.setForced(Theme::Scheme::Dark);
    EXPECT_EQ(Theme::scheme(), Theme::Scheme::Dark);
    controller.setForced(std::nullopt);
    EXPECT_EQ(Theme::scheme(), Theme::Scheme::Light);
}

TEST_F(SettingsWindowTest, ThemeReachesOpenWindowsAtOnce)
{
    AppearanceController controller(*m_model, [] { return std::optional<uint>(); });
    // The calendar window's content, as it sits in its window.
    QWidget window;
    // Made with new because the window, as its parent, deletes it.
    auto& root = *new RootView(*m_model, m_prefs, &window);
    SettingsNav nav;
    SettingsWindow settings(*m_model, nullptr, nav, nullptr);
    m_model->setLocal([](LocalPrefs& l) { l.theme = LocalPrefs::Theme::Dark; });
    // No events are processed between the change and this check, so the new palette must have
    // reached both windows by the time setLocal() returns.
    EXPECT_EQ(root.palette().color(QPalette::Window), Theme::dark().windowBackground);
    EXPECT_EQ(settings.view()->palette().color(QPalette::Window), Theme::dark().windowBackground);
    m_model->setLocal([](LocalPrefs& l) { l.theme = LocalPrefs::Theme::Light; });
    EXPECT_EQ(root.palette().color(QPalette::Window), Theme::light().windowBackground);
    EXPECT_EQ(settings.view()->palette().color(QPalette::Window), Theme::light().windowBackground);
}
