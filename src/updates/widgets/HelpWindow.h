#pragma once

#include "updates/StandardMenus.h"

#include <QUrl>
#include <QWidget>

class QTextBrowser;

/// The help. Help on the web opens in the user's browser; help that ships with the app (an HTML page among its
/// resources) shows in a window of its own, where links to other bundled pages stay and web links go to the
/// browser.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    HelpWindow(const QUrl& home, const QString& title);

    /// Opens the help: a web page in the browser, a bundled page in the one help window (made on first use and
    /// then shown again as the reader left it). A bundled page that is missing beeps and is logged.
    static void openHelp(const StandardMenus::Help& help, const QString& title);
    /// Where bundled help pages live.
    static QString bundledFolder();

    QTextBrowser* browser() const { return m_browser; }

private:
    void follow(const QUrl& url);

    QUrl m_home;
    QTextBrowser* m_browser;
};
