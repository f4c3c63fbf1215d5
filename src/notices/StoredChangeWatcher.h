#pragma once

#include "core/Clock.h"
#include "core/RunOptions.h"
#include "events/EventSource.h"
#include "notices/Baseline.h"
#include "notices/ChangeWatcher.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QThreadPool>
#include <atomic>
#include <functional>
#include <memory>

class PrefsStore;

/// The change watcher over the unwrapped event source: the snapshot in its own file, the notices in the
/// preferences under "notices". Everything runs on the main thread except the writing of the snapshot file,
/// which goes to a thread of its own (a busy store's snapshot takes long to write) and is done, in order, before
/// the watcher is gone; and, once readInBackground() is called, the reading of the watched window.
class StoredChangeWatcher : public ChangeWatcher {
public:
    static constexpr int kMaxNotices = 50;
    static constexpr int kDaysBefore = 30;
    static constexpr int kDaysAfter = 180;
    /// The window is read in slices of this many days.
    static constexpr int kSliceDays = 31;
    static constexpr double kExpectSecs = 600;
    /// How long after the app's own write the store may still be delivering it to the source's listing.
    static constexpr int kOwnWriteSettleMs = 3000;

    /// Reads the stored snapshot and notices; touches neither the source nor the files otherwise.
    StoredChangeWatcher(std::shared_ptr<EventSource> source, Clock clock, PrefsStore* prefs, QString baselinePath);

    bool enabled() const override { return m_enabled; }
    void setEnabled(bool enabled) override { m_enabled = m_enabled || enabled; }
    void check() override;
    /// Also opens a short settling time: checks within it re-take the snapshot instead of comparing, because
    /// the store may list the app's own write only after its change notice has arrived.
    void rebase() override;
    const QList<ChangeNotice>& notices() const override { return m_notices; }
    bool isOpen() const override { return m_open; }
    void setOpen(bool open) override;
    void dismissAll() override;
    void expect(const QString& title) override;

    /// Beside the preferences file: the app's config folder, or the automation run's own folder (none when that
    /// folder cannot be made; the snapshot then lives in memory only).
    static QString defaultBaselinePath(const RunOptions& options, const QString& configDir);

    /// From now on the watched window is read on a thread of its own (half a year of a busy store takes a
    /// quarter of a second, which neither the window's start nor a store change should wait for); the snapshot
    /// is taken, or the comparison made, on this thread when the read is in. Checks asked for meanwhile run
    /// once after it. Without it (tests) check() and rebase() read at once.
    void readInBackground();
    /// Waits for a background read and what it brings about.
    void finishReads();

    const std::optional<Baseline>& baseline() const { return m_baseline; }
    /// Writes the snapshot (when there is one; in the background) and the notices.
    void save();

private:
    struct Window {
        Instant from;
        Instant to;
    };
    /// What a read was for; a retake asked for while a check is read overrides it.
    enum class Next { Nothing, Check, Retake };
    using Reading = std::function<void(QList<WatchedEvent>)>;
    void retake();
    void compare(const QList<WatchedEvent>& present, const QSet<QString>& ids, const QHash<QString, QString>& names);
    /// Reads `window` of the calendars `ids` and hands the entries to `then`, at once or when a background read
    /// is in; while one is in progress, `next` is remembered instead.
    void read(Window window, const QSet<QString>& ids, Next next, Reading then);
    void landed(QList<WatchedEvent> entries, const Reading& then);
    Window windowOfToday() const;
    QList<CalInfo> watchedCalendars() const;
    QList<WatchedEvent> entries(Instant from, Instant to, const QSet<QString>& ids) const;
    void dropExpected(QList<ChangeNotice>& notices, Instant now);

    std::shared_ptr<EventSource> m_source;
    Clock m_clock;
    PrefsStore* m_prefs;
    QString m_baselinePath;
    bool m_enabled = false;
    bool m_open = false;
    std::optional<Baseline> m_baseline;
    QList<ChangeNotice> m_notices;
    QHash<QString, Instant> m_expected;
    QDeadlineTimer m_ownWriteSettles{0};
    /// The snapshot writes asked for so far; a write that a later one supersedes before it starts is skipped.
    std::shared_ptr<std::atomic<quint64>> m_saves = std::make_shared<std::atomic<quint64>>(0);
    /// Where background reads are handed back; queued hand-overs die with it.
    std::unique_ptr<QObject> m_readsHome;
    bool m_reading = false;
    /// The app wrote while a read was in progress.
    bool m_stale = false;
    Next m_next = Next::Nothing;
    /// Last, so that they are destroyed first: their destructors wait for the reads and writes.
    QThreadPool m_reader;
    QThreadPool m_writer;
};
