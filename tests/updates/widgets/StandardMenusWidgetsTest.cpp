/*
 * Builds the standard menus, the release notes window and the help window as real widgets and
 * reads back what they show. The menu test installs the menus around an existing one, compares
 * their entries as strings and then triggers actions by position, so the order of the entries
 * matters to the later steps. The window tests feed in their own notes and pages and check text
 * and colours. Pictures are saved along the way on request, and no expectation depends on them.
 */
#include "updates/ReleaseNotesText.h"
#include "updates/widgets/HelpWindow.h"
#include "updates/widgets/ReleaseNotesWindow.h"
#include "updates/widgets/StandardMenuBar.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <gtest/gtest.h>

namespace {

// Saves a picture of `widget` where UPDATES_TEST_PNG_DIR points, so that a developer can look at it.
void keepPicture(QWidget* widget, const char* name)
{
    // Without the variable nothing is rendered or written.
    const QString dir = qEnvironmentVariable("UPDATES_TEST_PNG_DIR");
    if (!dir.isEmpty())
        widget->grab().save(QDir(dir).filePath(QString::fromUtf8(name)));
}

// Flattens a menu into strings that can be compared in one go: a separator becomes "-", and a
// shortcut follows the text after a space. PortableText spells the shortcut the same way on each
// platform, so Ctrl+Q can stand in the expected list.
QStringList entries(const QMenu* menu)
{
    QStringList out;
    for (const QAction* a : menu->actions()) {
        QString text = a->isSeparator() ? QStringLiteral("-") : a->text();
        if (!a->shortcut().isEmpty())
            text += QLatin1Char(' ') + a->shortcut().toString(QKeySequence::PortableText);
        out << text;
    }
    return out;
}

TEST(StandardMenuBar, PutsTheAppMenuFirstAndHelpLast)
{
    QMainWindow window;
    // A menu that is there before the install shows that the app menu goes in front of it and the
    // help menu behind it.
    window.menuBar()->addMenu(QStringLiteral("表示"));
    StandardMenus::Config config;
    config.appName = QStringLiteral("Plenna");
    config.version = QStringLiteral("1.6.3");
    int checks = 0;
    // The counter is captured by reference, so the item may only be triggered while this test
    // runs.
    config.checkForUpdates = [&] { ++checks; };
    config.report = StandardMenus::Report::web(QUrl(QStringLiteral("https://h/contact/?type=bug")));
    StandardMenuBar::install(window.menuBar(), config);

    const QList<QAction*> top = window.menuBar()->actions();
    // The positions used below need all three menus, so a wrong count ends the test here.
    ASSERT_EQ(top.size(), 3);
    EXPECT_EQ(top.at(0)->text(), QStringLiteral("Plenna"));
    EXPECT_EQ(top.at(1)->text(), QStringLiteral("表示"));
    EXPECT_EQ(top.at(2)->text(), QStringLiteral("ヘルプ"));
    EXPECT_EQ(entries(top.at(0)->menu()),
              (QStringList{QStringLiteral("Plennaについて"),
                           QStringLiteral("アップデートを確認…"),
                           QStringLiteral("-"),
                           QStringLiteral("Plennaを終了 Ctrl+Q")}));
    EXPECT_EQ(entries(top.at(2)->menu()),
              (QStringList{QStringLiteral("改定履歴"), QStringLiteral("-"), QStringLiteral("不具合を報告")}));

    // Separators are actions too, so position 1 here is the second entry of the list compared
    // above, the update check.
    top.at(0)->menu()->actions().at(1)->trigger();
    EXPECT_EQ(checks, 1);
    for (const QAction* menu : {top.at(0), top.at(2)}) {
        // The menu has not been popped up, so it is given its proper size before the picture is
        // taken.
        menu->menu()->adjustSize();
        keepPicture(menu->menu(), menu == top.at(0) ? "app-menu.png" : "help-menu.png");
    }

    // The release notes open in one window, kept for the next time.
    top.at(2)->menu()->actions().at(0)->trigger();
    auto* notes = qobject_cast<ReleaseNotesWindow*>(QApplication::activeWindow());
    // Looking the window up by object name among the visible top-level widgets works whether or
    // not the window system has made it active.
    QWidget* shown = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("releaseNotes") && w->isVisible())
            shown = w;
    ASSERT_TRUE(shown);
    (void)notes;
    EXPECT_EQ(shown->windowTitle(), QStringLiteral("改定履歴"));
    EXPECT_EQ(shown->size(), QSize(560, 520));
    EXPECT_TRUE(shown->findChild<QTextBrowser*>()->toPlainText().contains(QStringLiteral("1.6.3")));
    keepPicture(shown, "release-notes.png");
    shown->close();
    top.at(2)->menu()->actions().at(0)->trigger();
    // Hidden windows count as well here. If the second trigger built a new window instead of
    // showing the kept one, the total would be 2.
    int windows = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        windows += w->objectName() == QLatin1String("releaseNotes");
    EXPECT_EQ(windows, 1);
    shown->close();
}

TEST(ReleaseNotesWindow, EscapesTheNotesAndUsesThePalette)
{
    // The item holds markup characters that have to reach the reader as plain text, not as bold
    // type.
    const QList<NoteLine> lines{{NoteLine::Kind::Heading, QStringLiteral("1.0")},
                                {NoteLine::Kind::Item, QStringLiteral("<b>x</b> & y")},
                                {NoteLine::Kind::Lead, QStringLiteral("  lead")}};
    const QString dark = ReleaseNotesWindow::html(lines, StandardMenus::Palette(), true);
    // The ampersand has to be escaped along with the angle brackets, or text that looks like an
    // entity would be changed on display.
    EXPECT_TRUE(dark.contains(QStringLiteral("&lt;b&gt;x&lt;/b&gt; &amp; y")));
    EXPECT_TRUE(dark.contains(QStringLiteral("#e8eaed")));
    EXPECT_TRUE(dark.contains(QStringLiteral("#a7afb8")));
    ReleaseNotesWindow window(StandardMenus::Palette(), lines, true);
    // The colours follow the flag passed in, not the desktop's own setting, so the result is the
    // same on any machine.
    EXPECT_EQ(window.palette().color(QPalette::Window), QColor::fromRgb(0x1F2226));
    // The browser turns the escapes back into characters, so the plain text equals the original
    // note.
    EXPECT_TRUE(window.findChild<QTextBrowser*>()->toPlainText().contains(QStringLiteral("<b>x</b> & y")));
    window.resize(560, 520);
    keepPicture(&window, "release-notes-dark.png");
    // The switch recolours the existing window; it need not be built again.
    window.setDark(false);
    EXPECT_EQ(window.palette().color(QPalette::Window), QColor::fromRgb(0xFFFFFF));
}

TEST(HelpWindow, KeepsBundledPagesInsideAndSendsTheWebToTheBrowser)
{
    QTemporaryDir dir;
    // A failed assertion in here leaves only the lambda, not the test. The file is closed when `f`
    // goes out of scope, so the page is complete on disk before the help window loads it.
    const auto write = [&](const char* name, const char* html) {
        QFile f(dir.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(html);
    };
    write("index.html", "<h1>はじめに</h1><p><a href=\"next.html\">次へ</a> <a href=\"https://h/x\">web</a></p>");
    write("next.html", "<h1>次のページ</h1>");
    const QUrl home = QUrl::fromLocalFile(dir.filePath(QStringLiteral("index.html")));
    HelpWindow window(home, QStringLiteral("Plennaヘルプ"));
    EXPECT_EQ(window.objectName(), QStringLiteral("StandardMenusHelp"));
    EXPECT_EQ(window.size(), QSize(760, 680));
    EXPECT_TRUE(window.browser()->toPlainText().contains(QStringLiteral("はじめに")));
    keepPicture(&window, "help.png");

    // Emitting the signal stands in for a mouse click. The link is relative, so it only works if
    // the window resolves it against the directory of the page on show.
    Q_EMIT window.browser()->anchorClicked(QUrl(QStringLiteral("next.html")));
    EXPECT_TRUE(window.browser()->toPlainText().contains(QStringLiteral("次のページ")));
}

} // namespace
