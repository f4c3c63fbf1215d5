#pragma once

#include "updates/StandardMenus.h"

#include <QString>
#include <QUrl>

/// The problem report: a text with room for what happened and the user's environment, handed to a web form, a
/// mail message or the clipboard. The app itself sends nothing.
class ProblemReport {
public:
    /// "起きたこと・手順:", two empty lines, "お使いの環境:", the environment, and a closing line feed.
    static QString text(const StandardMenus::Config& config);
    static QString text(const QString& environment);
    /// Three lines: the app and its version, the operating system, the machine.
    static QString environmentText(const StandardMenus::Config& config);
    static QString
    environmentText(const QString& appName, const QString& version, const QString& system, const QString& machine);
    /// The running system ("Debian GNU/Linux 12 (bookworm), Linux 6.1.0") and the machine's product name ("?"
    /// when the system names none).
    static QString systemName();
    static QString machineName();

    /// `form` with the query item "body" holding `text` after its own items; every character outside the
    /// unreserved set is percent-encoded, "+" as %2B, so that a form reader cannot take it for a space.
    static QUrl webAddress(const QUrl& form, const QString& text);
    /// A "mailto:" address with the subject "<app>の不具合の報告" and the report as the body.
    static QUrl mailAddress(const QString& address, const QString& appName, const QString& text);
};
