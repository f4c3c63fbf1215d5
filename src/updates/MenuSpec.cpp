/*
 * Describes the app menu and the help menu as plain lists of entries, without creating any
 * widgets. An entry built by item carries a command, a title and an optional shortcut, while
 * extras carry only an index. A default-constructed Entry stands between groups, and both menus
 * avoid placing two of these in a row.
 */
#include "updates/MenuSpec.h"

namespace {

using Entry = MenuSpec::Entry;
using Command = MenuSpec::Command;

Entry item(Command command, const QString& title, const QString& key = {})
{
    // The index -1 says that this is not an extra, since extras count from 0.
    return Entry{command, title, key, -1};
}

// Titles stay empty, so whoever uses the list must find each extra by its index; a count of zero
// or less gives no entries.
QList<Entry> extras(int count)
{
    QList<Entry> out;
    for (int i = 0; i < count; ++i)
        out << Entry{Command::Extra, {}, {}, i};
    return out;
}

} // namespace

QList<MenuSpec::Entry> MenuSpec::appMenu(const StandardMenus::Config& config, int extraCount)
{
    QList<Entry> out;
    out << item(Command::About, StandardMenus::L(QStringLiteral("%@について"), config.appName));
    if (config.checkForUpdates)
        out << item(Command::CheckForUpdates, StandardMenus::L(QStringLiteral("アップデートを確認…")));
    // The divider appears only when settings or extras follow; otherwise it would sit directly
    // beside the one before Quit.
    if (config.showSettings || extraCount > 0)
        out << Entry{};
    if (config.showSettings)
        out << item(Command::Settings, StandardMenus::L(QStringLiteral("設定…")), QStringLiteral("Ctrl+,"));
    out << extras(extraCount);
    out << Entry{};
    out << item(Command::Quit, StandardMenus::L(QStringLiteral("%@を終了"), config.appName), QStringLiteral("Ctrl+Q"));
    return out;
}

QList<MenuSpec::Entry> MenuSpec::helpMenu(const StandardMenus::Config& config, int extraCount)
{
    QList<QList<Entry>> groups;
    if (config.help) {
        groups << QList<Entry>{item(
            Command::Help, StandardMenus::L(QStringLiteral("%@ヘルプ"), config.appName), QStringLiteral("Ctrl+?"))};
    }
    groups << QList<Entry>{item(Command::ReleaseNotes, StandardMenus::L(QStringLiteral("改定履歴")))};
    QList<Entry> contact;
    if (config.report)
        contact << item(Command::Report, StandardMenus::L(QStringLiteral("不具合を報告")));
    if (config.website)
        contact << item(Command::Website, StandardMenus::L(QStringLiteral("%@のウェブサイト"), config.appName));
    groups << contact << extras(extraCount);
    QList<Entry> out;
    for (const QList<Entry>& group : groups) {
        if (group.isEmpty())
            continue;
        // Skipping empty groups and dividing only after earlier output prevents leading, trailing
        // and doubled dividers: with no help, contact or extras, the release notes stand alone.
        if (!out.isEmpty())
            out << Entry{};
        out << group;
    }
    return out;
}

QString MenuSpec::appMenuTitle(const StandardMenus::Config& config)
{
    return config.appName;
}

QString MenuSpec::helpMenuTitle()
{
    return StandardMenus::L(QStringLiteral("ヘルプ"));
}
