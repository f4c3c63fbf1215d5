/*
 * Rewrites help addresses and decides what happens to a navigation in the help window.
 * withAppMarker and forBrowser are counterparts that add and remove the same query item, and
 * decide relies on isInside, which compares addresses without loading anything. findBundledPage is
 * the one function that looks at the disk.
 */
#include "updates/HelpLinks.h"

#include <QDir>
#include <QFileInfo>
#include <QUrlQuery>

namespace {

const QString kMarker = QStringLiteral("app");

} // namespace

QUrl HelpLinks::withAppMarker(const QUrl& url)
{
    QUrlQuery query(url);
    // The item's value does not matter: "app=0" is also left as it is.
    if (query.hasQueryItem(kMarker))
        return url;
    query.addQueryItem(kMarker, QStringLiteral("1"));
    QUrl out = url;
    out.setQuery(query);
    return out.isValid() ? out : url;
}

QUrl HelpLinks::forBrowser(const QUrl& url)
{
    if (!url.hasQuery())
        return url;
    QUrlQuery query(url);
    query.removeAllQueryItems(kMarker);
    QUrl out = url;
    if (query.isEmpty())
        out.setQuery(QString()); // a null query: no lone "?"
    else
        out.setQuery(query);
    return out.isValid() ? out : url;
}

bool HelpLinks::isInside(const QUrl& home, const QUrl& url)
{
    if (home.isLocalFile())
        return url.isLocalFile();
    if (home.scheme() != url.scheme() || home.host() != url.host())
        return false;
    const auto pathOf = [](const QUrl& u) {
        QString p = u.path(QUrl::FullyDecoded);
        if (p.isEmpty())
            p = QStringLiteral("/");
        // Trailing slashes are dropped so that "/help" and "/help/" compare equal; the root "/"
        // keeps its own.
        while (p.size() > 1 && p.endsWith(QLatin1Char('/')))
            p.chop(1);
        return p;
    };
    const QString homePath = pathOf(home);
    QString base = homePath;
    // The home page's last part is cut off but the slash stays: "/help/index" gives "/help/", so
    // "/help/faq" is inside and "/helpers" is not.
    if (!base.endsWith(QLatin1Char('/')))
        base = base.left(base.lastIndexOf(QLatin1Char('/')) + 1);
    const QString path = pathOf(url);
    return path == homePath || path.startsWith(base);
}

HelpLinks::Decision HelpLinks::decide(const QUrl& home, const QUrl& url, bool linkClicked)
{
    if (url.isEmpty())
        return Decision::Cancel;
    // This must come before the inside test, or the button's address would be handled like an
    // ordinary outside link.
    if (url.scheme() == kOpenInBrowserScheme)
        return Decision::OpenHomeInBrowser;
    if (url.scheme() == QLatin1String("about") || isInside(home, url))
        return Decision::Allow;
    return linkClicked ? Decision::OpenInBrowser : Decision::Cancel;
}

std::optional<QString> HelpLinks::findBundledPage(const QString& folder, const QString& page)
{
    const QDir dir(folder);
    const QString exact = dir.filePath(page + QStringLiteral(".html"));
    if (QFileInfo::exists(exact))
        return exact;
    // The same title may be stored composed or decomposed, for example "が" as one code point or as
    // "か" plus a mark; normalising both sides makes them match.
    const QString wanted = page.normalized(QString::NormalizationForm_C);
    for (const QString& name : dir.entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name)) {
        const QString base = QFileInfo(name).completeBaseName();
        const QString decoded = QUrl::fromPercentEncoding(base.toUtf8());
        if (decoded.normalized(QString::NormalizationForm_C) == wanted ||
            base.normalized(QString::NormalizationForm_C) == wanted)
            return dir.filePath(name);
    }
    return std::nullopt;
}
