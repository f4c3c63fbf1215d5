#pragma once

#include "notices/ChangeNotice.h"

#include <QList>
#include <QString>
#include <functional>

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

    // A watcher that keeps no notices (a test's counter, say) need not implement the rest.

    /// The latest check's notices first (by start), then older ones; at most 50 after a check.
    virtual const QList<ChangeNotice>& notices() const
    {
        static const QList<ChangeNotice> none;
        return none;
    }
    /// Whether the notice list is shown.
    virtual bool isOpen() const { return false; }
    virtual void setOpen(bool) {}
    /// Clears the notices, closes the list and saves.
    virtual void dismissAll() {}
    /// A title the app wrote past the write-through source: notices naming it are dropped for 600 s.
    virtual void expect(const QString&) {}

    /// Runs after the notices or the open flag changed (the badge redraws); one listener, replaced by the next.
    void setOnChange(std::function<void()> action) { m_onChange = std::move(action); }

protected:
    void changed() const
    {
        if (m_onChange)
            m_onChange();
    }

private:
    std::function<void()> m_onChange;
};
