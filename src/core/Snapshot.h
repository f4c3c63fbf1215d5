#pragma once

/// The automation mode, switched on by the environment variable PLENNA_SNAPSHOT (its value is the output path).
class Snapshot {
public:
    /// True while the environment holds PLENNA_SNAPSHOT, with any value; read at each call.
    static bool isRequested();
};
