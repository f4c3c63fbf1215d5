#pragma once

/// The importer of calendar sets from the other calendar application. For now only the check that decides
/// whether the one-time hint about it is worth showing.
class FantasticalImport {
public:
    /// Whether the other application's preferences can be found: there is no registry of installed
    /// applications to ask on Linux, so only PLENNA_FANTASTICAL_PLIST naming an existing file counts.
    static bool isInstalled();
};
