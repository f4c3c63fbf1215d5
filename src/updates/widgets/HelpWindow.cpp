/*
 * Sends web help to the browser and shows bundled help in a single reused window. openHelp() finds
 * the page, builds the window around it on first use and brings it forward; from then on a clicked
 * link arrives in follow(), which asks HelpLinks what to do with it, judged against the home page.
 */
#include "updates/widgets/HelpWindow.h"

#include "updates/HelpLinks.h"
#include "updates/widgets/ModuleWindow.h"

#include <QApplication>
#include <QDesktopServices>
#include <QPointer>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// The QPointer turns null when the window is destroyed, so the next openHelp() builds a new one
// instead of using a dangling pointer.
QPointer<HelpWindow>& helpWindow()
{
    static QPointer<HelpWindow> window;
    return window;
}

} // namespace

HelpWindow::HelpWindow(const QUrl& home, const QString& title) : m_home(home), m_browser(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("StandardMenusHelp"));
    setWindowTitle(title.isEmpty() ? StandardMenus::L(QStringLiteral("ヘルプ")) : title);
    setWindowFlags(Qt::Window);
    setMinimumSize(420, 320);
    resize(760, 680);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_browser->setFrameShape(QFrame::NoFrame);
    // Every link goes through the help's own rule instead of the browser widget's.
    m_browser->setOpenLinks(false);
    m_browser->setOpenExternalLinks(false);
    layout->addWidget(m_browser);
    connect(m_browser, &QTextBrowser::anchorClicked, this, &HelpWindow::follow);
    m_browser->setSource(home);
}

void HelpWindow::follow(const QUrl& url)
{
    // Relative links are resolved against the page now shown, which may lie in another folder than
    // the home page.
    const QUrl target = m_browser->source().resolved(url);
    switch (HelpLinks::decide(m_home, target, true)) {
    case HelpLinks::Decision::Allow:
        // Only files are loaded in here: the bundled help never fetches from the network.
        if (target.isLocalFile() || target.scheme() == QLatin1String("qrc"))
            m_browser->setSource(target);
        break;
    case HelpLinks::Decision::OpenInBrowser:
        QDesktopServices::openUrl(HelpLinks::forBrowser(target));
        break;
    case HelpLinks::Decision::OpenHomeInBrowser:
        QDesktopServices::openUrl(HelpLinks::forBrowser(m_home));
        break;
    case HelpLinks::Decision::Cancel:
        break;
    }
}

QString HelpWindow::bundledFolder()
{
    return QStringLiteral(":/help");
}

void HelpWindow::openHelp(const StandardMenus::Help& help, const QString& title)
{
    if (help.kind == StandardMenus::Help::Kind::Web) {
        QDesktopServices::openUrl(HelpLinks::forBrowser(help.url));
        return;
    }
    QPointer<HelpWindow>& window = helpWindow();
    // While the window exists, the page and title of later calls are not used.
    if (!window) {
        const std::optional<QString> page = HelpLinks::findBundledPage(bundledFolder(), help.page);
        if (!page) {
            QApplication::beep();
            StandardMenus::log(help.page + QStringLiteral(".html が Resources にありません"));
            return;
        }
        // A resource path needs its scheme to become a URL: ":/help/index.html" turns into
        // "qrc:/help/index.html".
        const QUrl home =
            page->startsWith(QLatin1Char(':')) ? QUrl(QStringLiteral("qrc") + *page) : QUrl::fromLocalFile(*page);
        window = new HelpWindow(home, title);
        ModuleWindow::centre(window);
    }
    ModuleWindow::bringForward(window);
}
