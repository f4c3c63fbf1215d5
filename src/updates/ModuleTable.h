#pragma once

#include <QString>
#include <optional>

/// The update and standard-menu modules' own translation table (i18n/updates_<language>.ts, one context per
/// module). Consulted only under another interface language than Japanese, whose texts are the keys.
class ModuleTable {
public:
    /// The translation of `key` in `context`; none with the Japanese interface or without an entry.
    static std::optional<QString> lookup(const char* context, const QString& key);
};
