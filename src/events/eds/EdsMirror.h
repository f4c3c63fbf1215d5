#pragma once

#include "events/eds/EdsExpand.h"
#include "events/eds/EdsSeries.h"
#include "events/eds/SeriesIndex.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <memory>
#include <mutex>

namespace Eds {

struct CalendarMirror {
    QHash<QString, std::shared_ptr<const Series>> series;
    SeriesIndex index; // of `series`
};

/// The state that events() reads: immutable once published.
struct Snapshot {
    QHash<QString, std::shared_ptr<const CalendarMirror>> calendars;
};

/// The mirror of every enabled calendar. Written on the main thread, read from any thread.
class Mirror {
public:
    std::shared_ptr<const Snapshot> snapshot() const;
    /// Replaces the series of some UIDs of one calendar at once (none → removed).
    void update(const QString& calendarID, const QHash<QString, std::shared_ptr<const Series>>& changed);
    void setCalendar(const QString& calendarID, QHash<QString, std::shared_ptr<const Series>> all);
    void dropCalendar(const QString& calendarID);
    std::shared_ptr<const Series> series(const QString& calendarID, const QString& uid) const;

    static QList<EventInfo> events(const Snapshot& s, Instant from, Instant to, const QSet<QString>& calendarIDs);

private:
    mutable std::mutex m_lock;
    std::shared_ptr<const Snapshot> m_snapshot = std::make_shared<Snapshot>();
};

} // namespace Eds
