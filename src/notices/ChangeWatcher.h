#pragma once

/// What the application model asks of the change watcher: compare the writable calendars with a stored baseline
/// and report changes made elsewhere. The app's own writes re-take the baseline (see WatchedSource), so they
/// never show up as changes.
class ChangeWatcher {
public:
    virtual ~ChangeWatcher() = default;

    /// False until the model has calendar access; while false, check() and rebase() do nothing.
    virtual bool enabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
    /// Takes a baseline when there is none; otherwise compares the current events with it, records notices for
    /// what changed elsewhere and stores the new baseline.
    virtual void check() = 0;
    /// Re-reads the watched events through the watcher's own source and stores them as the baseline.
    virtual void rebase() = 0;
};
