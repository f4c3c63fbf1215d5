/*
 * Supplies the menu module's texts and log lines; a text comes from the module's own table, then
 * from the host's hook, then from the key itself.
 */
#include "updates/StandardMenus.h"

#include "core/L.h"
#include "updates/ModuleTable.h"

#include <QDebug>

QString StandardMenus::L(const QString& key)
{
    if (const std::optional<QString> translated = ModuleTable::lookup("StandardMenus", key))
        return *translated;
    // An empty hook is allowed and leaves the key as the text.
    return localize() ? localize()(key) : key;
}

QString StandardMenus::L(const QString& key, const QString& arg)
{
    return fillPlaceholders(L(key), {arg});
}

std::function<QString(const QString&)>& StandardMenus::localize()
{
    static std::function<QString(const QString&)> hook = [](const QString& key) { return key; };
    return hook;
}

void StandardMenus::log(const QString& line)
{
    qWarning().noquote() << QStringLiteral("StandardMenus: ") + line;
}
