#pragma once

#include <QString>

/// The private temporary folder of an automation run (PLENNA_SNAPSHOT), where its settings file and preferences
/// live, so a scripted run never reads or writes the user's own and parallel runs never share theirs.
class AutomationFolder {
public:
    /// Made on first use, once per process, and removed when the process ends; never a name known in advance in
    /// the shared temporary folder (another user could have put a folder or link there first). Empty when no
    /// folder can be made.
    static QString path();
};
