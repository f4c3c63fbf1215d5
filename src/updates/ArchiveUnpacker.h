#pragma once

#include <QString>
#include <optional>

/// Unpacks an update archive into a folder and refuses anything that would leave it: absolute paths, ".."
/// parts, links that point outside, device files, and archives past a size that no update reaches.
class ArchiveUnpacker {
public:
    /// Unpacks `archive` into the existing folder `target`; the reason when it cannot (nothing is promised about
    /// what was written inside `target` then, and nothing outside it is touched).
    static std::optional<QString> unpack(const QString& archive, const QString& target);
    /// Whether the archive path `name` stays inside the target: relative, without "..".
    static bool isSafePath(const QString& name);
    /// Whether a symbolic link at archive path `name` pointing at `linkTarget` stays inside the target.
    static bool isSafeLink(const QString& name, const QString& linkTarget);
};
