#pragma once

#include "settings/SettingsRoute.h"

#include <QList>
#include <QObject>
#include <QUuid>
#include <functional>
#include <optional>

/// The settings window's current place. One exists for the life of the process, so the window reopens where it
/// was left.
class SettingsNav : public QObject {
    Q_OBJECT
public:
    /// Makes a new set for a route that asks for one and returns its id.
    using MakeSet = std::function<QUuid()>;

    explicit SettingsNav(QObject* parent = nullptr);

    SettingsTab tab() const { return m_tab; }
    void setTab(SettingsTab tab);
    const std::optional<QUuid>& setID() const { return m_setID; }
    void setSetID(const std::optional<QUuid>& id);
    bool fantasticalImport() const { return m_fantasticalImport; }
    void setFantasticalImport(bool on);

    /// Moves to the route's place: its tab; a new set (made by `makeSet`) or its set id when it names one; the
    /// importer flag only ever switched on here.
    void apply(const SettingsRoute& route, const MakeSet& makeSet);

    /// The set the sets tab shows for a chosen id: that set when it exists, otherwise the first set (none without
    /// sets). An id can name no set, for example after a new-set route that a broken settings file refused.
    static std::optional<QUuid> shownSet(const std::optional<QUuid>& id, const QList<QUuid>& sets);

Q_SIGNALS:
    void tabChanged();
    void setIDChanged();
    void fantasticalImportChanged();

private:
    SettingsTab m_tab = SettingsTab::General;
    std::optional<QUuid> m_setID;
    bool m_fantasticalImport = false;
};
