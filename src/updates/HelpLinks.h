#pragma once

#include <QString>
#include <QUrl>
#include <optional>

/// The address rules of the help: the "app=1" marker of a help page opened inside the app, the address the
/// browser gets, and which links stay inside the help.
class HelpLinks {
public:
    /// The scheme of the offline page's button, which opens the help in the browser.
    static inline const QString kOpenInBrowserScheme = QStringLiteral("standardmenus-open");

    /// `url` with the query item "app=1" appended, unless an "app" item is there already.
    static QUrl withAppMarker(const QUrl& url);
    /// `url` without any "app" query item (and without a lone "?").
    static QUrl forBrowser(const QUrl& url);
    /// Whether `url` belongs to the help at `home`: with a file home any file, otherwise the same scheme and
    /// host, and a path at or below the home page's folder.
    static bool isInside(const QUrl& home, const QUrl& url);

    enum class Decision { Allow, Cancel, OpenInBrowser, OpenHomeInBrowser };
    /// What the help window does with a navigation to `url`; `linkClicked` when the reader clicked a link.
    static Decision decide(const QUrl& home, const QUrl& url, bool linkClicked);

    /// The bundled page `page` (without ".html") in `folder`: by its exact name, else by a name that is equal
    /// in composed Unicode form, first percent-decoded, then as it stands.
    static std::optional<QString> findBundledPage(const QString& folder, const QString& page);
};
