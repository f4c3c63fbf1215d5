/*
 * Turns the entries that MenuSpec lists into real menus and runs their commands. build() makes one
 * action per command entry and connects it to the function commandAction() picks, which holds its
 * own copy of the configuration; later changes to the caller's configuration do not reach a
 * finished menu. Extra actions come from the caller and are placed by index. install() puts both
 * menus on a bar, without extras.
 */
#include "updates/widgets/StandardMenuBar.h"

#include "updates/MenuSpec.h"
#include "updates/ProblemReport.h"
#include "updates/widgets/HelpWindow.h"
#include "updates/widgets/ReleaseNotesWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>

namespace {

using Command = MenuSpec::Command;

// What a command of the menus does, with the configuration as it was when the menu was built.
std::function<void()> commandAction(Command command, const StandardMenus::Config& config, QWidget* parent)
{
    // May return an empty function: for None and Extra, or when the configuration has no callback
    // for updates or settings. The slot in build() tests for that before calling.
    switch (command) {
    case Command::About:
        // The parent is held as a plain pointer. That works because the menu is its child, so the
        // action goes when the parent does.
        return [config, parent] { StandardMenuBar::showAbout(config, parent); };
    case Command::CheckForUpdates:
        return config.checkForUpdates;
    case Command::Settings:
        return config.showSettings;
    case Command::Quit:
        return [] {
            // Windows receive their close events before the application is told to quit.
            QApplication::closeAllWindows();
            QCoreApplication::quit();
        };
    case Command::Help:
        return [config] {
            // A Help entry relies on config.help being set; Report and Website rely on their own
            // values in the same way.
            HelpWindow::openHelp(*config.help, StandardMenus::L(QStringLiteral("%@ヘルプ"), config.appName));
        };
    case Command::ReleaseNotes:
        return [config] { ReleaseNotesWindow::showReleaseNotes(config); };
    case Command::Report:
        return [config] { StandardMenuBar::report(*config.report, config); };
    case Command::Website:
        return [config] { QDesktopServices::openUrl(*config.website); };
    case Command::None:
    case Command::Extra:
        break;
    }
    return {};
}

QMenu* build(const QString& title,
             const QList<MenuSpec::Entry>& entries,
             const StandardMenus::Config& config,
             const QList<QAction*>& extras,
             QWidget* parent)
{
    // The menu belongs to `parent`; with a null parent the caller has to delete it.
    auto* menu = new QMenu(title, parent);
    for (const MenuSpec::Entry& entry : entries) {
        if (entry.isSeparator()) {
            menu->addSeparator();
        } else if (entry.command == Command::Extra) {
            // The index must lie within `extras`, which is why the callers pass the list's size to
            // MenuSpec. addAction() takes no ownership, so the action must be kept alive
            // elsewhere.
            menu->addAction(extras.at(entry.extra));
        } else {
            QAction* action = menu->addAction(entry.title);
            // The name ends in the command's enum number, so reordering the enum changes the names
            // by which actions can be found.
            action->setObjectName(QStringLiteral("standardMenus.%1").arg(int(entry.command)));
            if (!entry.key.isEmpty())
                action->setShortcut(QKeySequence(entry.key, QKeySequence::PortableText));
            // The roles let Qt move these items into the system's application menu on macOS,
            // whatever their titles say.
            if (entry.command == Command::Quit)
                action->setMenuRole(QAction::QuitRole);
            else if (entry.command == Command::About)
                action->setMenuRole(QAction::AboutRole);
            QObject::connect(action, &QAction::triggered, menu, [run = commandAction(entry.command, config, parent)] {
                if (run)
                    run();
            });
        }
    }
    return menu;
}

} // namespace

QMenu* StandardMenuBar::appMenu(const StandardMenus::Config& config, const QList<QAction*>& extras, QWidget* parent)
{
    return build(MenuSpec::appMenuTitle(config), MenuSpec::appMenu(config, int(extras.size())), config, extras, parent);
}

QMenu* StandardMenuBar::helpMenu(const StandardMenus::Config& config, const QList<QAction*>& extras, QWidget* parent)
{
    return build(MenuSpec::helpMenuTitle(), MenuSpec::helpMenu(config, int(extras.size())), config, extras, parent);
}

void StandardMenuBar::install(QMenuBar* bar, const StandardMenus::Config& config)
{
    QMenu* app = appMenu(config, {}, bar);
    QMenu* help = helpMenu(config, {}, bar);
    const QList<QAction*> existing = bar->actions();
    // Inserting before null appends, which covers an empty bar. A bar with File and Edit ends up
    // as application, File, Edit, Help.
    bar->insertMenu(existing.isEmpty() ? nullptr : existing.first(), app);
    bar->addMenu(help);
}

void StandardMenuBar::report(const StandardMenus::Report& report, const StandardMenus::Config& config)
{
    const QString text = ProblemReport::text(config);
    switch (report.kind) {
    case StandardMenus::Report::Kind::Web:
        QDesktopServices::openUrl(ProblemReport::webAddress(report.form, text));
        return;
    case StandardMenus::Report::Kind::Mail: {
        // An address that could not be built is invalid, and then nothing is opened.
        const QUrl mail = ProblemReport::mailAddress(report.text, config.appName, text);
        if (mail.isValid())
            QDesktopServices::openUrl(mail);
        return;
    }
    case StandardMenus::Report::Kind::Copy: {
        // The text is on the clipboard before the box opens, since exec() returns only when the
        // box is closed.
        QGuiApplication::clipboard()->setText(text);
        QMessageBox box;
        box.setIcon(QMessageBox::Information);
        box.setText(StandardMenus::L(QStringLiteral("お使いの環境をコピーしました")));
        box.setInformativeText(
            report.text + QLatin1Char('\n') +
            StandardMenus::L(QStringLiteral("貼り付けたあと、起きたことと手順を書き足してください。")));
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
        return;
    }
    }
}

void StandardMenuBar::showAbout(const StandardMenus::Config& config, QWidget* parent)
{
    QMessageBox box(parent);
    box.setWindowTitle(StandardMenus::L(QStringLiteral("%@について"), config.appName));
    box.setIconPixmap(QApplication::windowIcon().pixmap(64, 64));
    // Keeps the name and version from being read as rich text.
    box.setTextFormat(Qt::PlainText);
    box.setText(config.appName);
    box.setInformativeText(StandardMenus::L(QStringLiteral("バージョン %@"), config.version));
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}
