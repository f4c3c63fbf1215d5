#pragma once

#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

/// The standard application and Help menus, as a module that knows nothing of the calendar: the shell hands it
/// one configuration and a text hook. Its texts are keyed by their Japanese wording; another interface language
/// looks first in the module's own table and then asks `localize`.
class StandardMenus {
public:
    /// Where the help lives.
    struct Help {
        enum class Kind { Web, Bundled };
        Kind kind = Kind::Web;
        /// The help page on the web (`Web`).
        QUrl url;
        /// The name of a bundled HTML page without ".html" (`Bundled`).
        QString page;
        static Help web(const QUrl& url) { return {Kind::Web, url, {}}; }
        static Help bundled(const QString& page) { return {Kind::Bundled, {}, page}; }
    };

    /// How a problem is reported.
    struct Report {
        enum class Kind { Web, Mail, Copy };
        Kind kind = Kind::Web;
        /// The form address (`Web`).
        QUrl form;
        /// The e-mail address (`Mail`) or the instruction shown after copying (`Copy`).
        QString text;
        static Report web(const QUrl& form) { return {Kind::Web, form, {}}; }
        static Report mail(const QString& address) { return {Kind::Mail, {}, address}; }
        static Report copy(const QString& instructions) { return {Kind::Copy, {}, instructions}; }
    };

    /// Colours of the release-notes window: 0xRRGGBB for the light and the dark appearance.
    struct Palette {
        quint32 inkLight = 0x1D2329;
        quint32 inkDark = 0xE8EAED;
        quint32 subLight = 0x5D6670;
        quint32 subDark = 0xA7AFB8;
        quint32 groundLight = 0xFFFFFF;
        quint32 groundDark = 0x1F2226;
    };

    struct Config {
        QString appName;
        QString version;
        std::optional<Help> help;
        std::optional<Report> report;
        std::optional<QUrl> website;
        /// Absent: no "アップデートを確認…" item.
        std::function<void()> checkForUpdates;
        /// Absent: no "設定…" item.
        std::function<void()> showSettings;
        std::optional<Palette> palette;
    };

    static QString L(const QString& key);
    /// L() of `key` with its "%@" filled by `arg`.
    static QString L(const QString& key, const QString& arg);
    /// The host's own text lookup, consulted for keys the module's table lacks; the identity by default.
    static std::function<QString(const QString&)>& localize();
    /// Writes one line to the system log with the module's prefix.
    static void log(const QString& line);
};
