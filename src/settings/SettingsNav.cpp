/*
 * Keeps the settings window's place and announces each change. Every setter returns early on an
 * equal value, so a signal always means a real change and setting the same value again stays
 * silent.
 */
#include "settings/SettingsNav.h"

SettingsNav::SettingsNav(QObject* parent) : QObject(parent) {}

void SettingsNav::setTab(SettingsTab tab)
{
    if (m_tab == tab)
        return;
    m_tab = tab;
    Q_EMIT tabChanged();
}

void SettingsNav::setSetID(const std::optional<QUuid>& id)
{
    if (m_setID == id)
        return;
    m_setID = id;
    Q_EMIT setIDChanged();
}

void SettingsNav::setFantasticalImport(bool on)
{
    if (m_fantasticalImport == on)
        return;
    m_fantasticalImport = on;
    Q_EMIT fantasticalImportChanged();
}

void SettingsNav::apply(const SettingsRoute& route, const MakeSet& makeSet)
{
    setTab(route.tab);
    // A new set wins over the route's id; with an empty makeSet the id is used instead.
    if (route.newSet && makeSet)
        setSetID(makeSet());
    else if (route.setID)
        setSetID(route.setID);
    if (route.fantasticalImport)
        setFantasticalImport(true);
}

std::optional<QUuid> SettingsNav::shownSet(const std::optional<QUuid>& id, const QList<QUuid>& sets)
{
    if (id && sets.contains(*id))
        return id;
    return sets.isEmpty() ? std::nullopt : std::optional<QUuid>(sets.first());
}
