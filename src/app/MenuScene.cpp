/*
 * Runs main menu items by name and reports layout, calendars and printing for the dump. The run
 * step finds the menu under the window, translates names through a fixed table and leaves it to
 * the menu whether an action may run; a failure is printed and the next name follows. The dump
 * step also writes the print file when a path is given, so calling it does more than collect text.
 */
#include "app/MenuScene.h"

#include "model/AppModel.h"
#include "settings/AppDefaults.h"
#include "shell/MenuCommands.h"
#include "shell/widgets/MainMenu.h"
#include "shell/widgets/MainPrinter.h"
#include "shell/widgets/MainWindow.h"

#include <QImage>
#include <QTextStream>

namespace {

// The items a scene may name, by their command names.
const QMap<QString, MenuAction>& named()
{
    // Built on the first call and kept, so the returned reference stays valid. Names are
    // case-sensitive, and an action without an entry here is reported as unknown.
    static const QMap<QString, MenuAction> names{
        {QStringLiteral("toggleSidebar"), MenuAction::ToggleSidebar},
        {QStringLiteral("toggleTasksPanel"), MenuAction::ToggleTasksPanel},
        {QStringLiteral("toggleShowsHidden"), MenuAction::ToggleShowsHidden},
        {QStringLiteral("selectAll"), MenuAction::SelectAll},
        {QStringLiteral("hideEvent"), MenuAction::HideEvent},
        {QStringLiteral("duplicateEvent"), MenuAction::DuplicateEvent},
        {QStringLiteral("duplicateAsTask"), MenuAction::DuplicateAsTask},
        {QStringLiteral("deleteEvent"), MenuAction::DeleteEvent},
        {QStringLiteral("copyDayText"), MenuAction::CopyDayText},
        {QStringLiteral("copyWeekText"), MenuAction::CopyWeekText},
        {QStringLiteral("makeTemplate"), MenuAction::MakeTemplate},
        {QStringLiteral("nudgeNextDay"), MenuAction::NudgeNextDay},
        {QStringLiteral("goToDate"), MenuAction::GoToDate},
        {QStringLiteral("textBigger"), MenuAction::TextBigger},
        {QStringLiteral("textSmaller"), MenuAction::TextSmaller},
        {QStringLiteral("showShortcuts"), MenuAction::ShowShortcuts},
        {QStringLiteral("newTask"), MenuAction::NewTask},
        {QStringLiteral("toggleMini"), MenuAction::ToggleMini},
        {QStringLiteral("focusInput"), MenuAction::FocusInput},
        {QStringLiteral("manageTemplates"), MenuAction::ManageTemplates},
    };
    return names;
}

void print(const QString& line)
{
    // Qt::endl also flushes, so the line is out before the next item runs.
    QTextStream(stdout) << line << Qt::endl;
}

QString boolText(bool b)
{
    return b ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

namespace MenuScene {

void run(MainWindow& window, const QMap<QString, QString>& env)
{
    auto* menu = window.findChild<MainMenu*>();
    if (!menu)
        return;
    const QStringList names = env.value(QStringLiteral("PLENNA_MENU")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& raw : names) {
        // Trimming allows "toggleSidebar, goToDate". An entry of blanks alone is not dropped by
        // the split and is reported as an unknown empty name.
        const QString name = raw.trimmed();
        // Has to come before the lookup below: for a missing key QMap::value() returns a default
        // MenuAction, which would be run as if it had been named.
        if (!named().contains(name))
            print(QStringLiteral("menu: ") + name + QStringLiteral(" unknown"));
        else if (!menu->run(named().value(name)))
            print(QStringLiteral("menu: ") + name + QStringLiteral(" refused"));
    }
    // Runs after the named items, and a refusal is not printed here.
    if (env.value(QStringLiteral("PLENNA_SHEET")) == QLatin1String("shortcuts"))
        menu->run(MenuAction::ShowShortcuts);
}

QStringList dumpLines(const AppModel& model, MainWindow& window, const QMap<QString, QString>& env)
{
    QStringList lines;
    if (env.value(QStringLiteral("PLENNA_DUMP_CALS")) == QLatin1String("1") &&
        env.value(QStringLiteral("PLENNA_REAL")) == QLatin1String("1")) {
        for (const CalInfo& cal : model.rawCalendars())
            lines << QStringLiteral("cal: ") + cal.ref.source + QLatin1Char('/') + cal.ref.title +
                         QStringLiteral("｜modify=") + boolText(cal.writable);
    }
    PrefsStore& prefs = AppDefaults::store();
    // Taken from the stored preferences and not from the widgets.
    lines << QStringList{QStringLiteral("layout: sidebarHidden=") +
                         boolText(prefs.boolean(MenuCommands::kSidebarHidden)) + QStringLiteral(" tasksCollapsed=") +
                         boolText(prefs.boolean(MenuCommands::kTasksCollapsed))};
    const QString path = env.value(QStringLiteral("PLENNA_PRINT"));
    QWidget* content = window.centralWidget();
    // Without a path or a central widget nothing is printed and the "print:" line is left out.
    if (path.isEmpty() || !content)
        return lines;
    // The ending is compared without regard to case, so "page.PNG" becomes an image too; any other
    // ending, even ".jpg", leads to a PDF.
    const bool written = path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)
                             ? MainPrinter::pageImage(*content, 100).save(path, "PNG")
                             : MainPrinter::toPdf(*content, path);
    // A failed write still gets its line, with written=false.
    lines << QStringLiteral("print: ") + path + QStringLiteral(" written=") + boolText(written);
    return lines;
}

} // namespace MenuScene
