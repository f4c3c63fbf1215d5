#pragma once

/// The automation mode, switched on by the environment variable PLENNA_SNAPSHOT (its value is the output path).
class Snapshot {
public:
    /// True when the run's options hold PLENNA_SNAPSHOT, with any value (see RunOptions).
    static bool isRequested();
};
