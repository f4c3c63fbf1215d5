#pragma once

#include "settings/SettingsTab.h"

#include <QUuid>
#include <optional>

/// A place in the settings window that any part of the app can ask for.
struct SettingsRoute {
    SettingsTab tab = SettingsTab::General;
    /// The set to select in the sets tab; none leaves the selection as it is.
    std::optional<QUuid> setID = std::nullopt;
    /// Make a new set first and select it (the set id is then ignored).
    bool newSet = false;
    /// Ask the sets tab to open the importer of calendar sets.
    bool fantasticalImport = false;

    bool operator==(const SettingsRoute&) const = default;
};
