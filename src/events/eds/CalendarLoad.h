#pragma once

#include "events/eds/EdsHandles.h"
#include "events/eds/EdsLink.h"
#include "events/eds/EdsSeries.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace Eds {

/// Reads a TZID's zone from a calendar of `client` (a copy the caller owns); none when it holds none.
std::function<IcalZone(const char*)> zoneFetcher(ECalClient* client);
/// Has `client` read unknown TZIDs in the user's zone rather than as UTC.
void setDefaultZone(ECalClient* client);
/// The components of a UID as the store holds them now (none when it holds none); nothing when the store did
/// not answer.
std::optional<std::vector<Ical>> objectsForUid(ECalClient* client, const QString& uid);

/// Reads everything one calendar holds on a thread of its own, through a view's first notifications, and builds
/// each series as its components arrive: the store's whole listing is never held at once (at 100,000 events its
/// parsed components alone took 300 MB), and the window is built while the store is read.
///
/// The thread has its own client on its own GLib context, so that nothing of the caller's thread runs meanwhile.
class CalendarLoad {
public:
    using Result = QHash<QString, std::shared_ptr<const Series>>;

    /// Starts reading `source` into series of `calendarID`, resolving zones into `zones`. The table is the
    /// calendar's: the caller leaves it alone until take() has returned.
    CalendarLoad(const Ref<ESource>& source, const QString& calendarID, std::shared_ptr<ZoneTable> zones);
    ~CalendarLoad();
    CalendarLoad(const CalendarLoad&) = delete;
    CalendarLoad& operator=(const CalendarLoad&) = delete;

    const QString& calendarID() const { return m_calendarID; }
    /// Waits for the read: the series by UID; none when the store answered neither the view nor one listing
    /// (the calendar then stays empty until its next change).
    Result take();

    /// How long the store may stay silent before the read is given up.
    static constexpr int kSilenceSecs = 60;

private:
    void run();
    /// Reads the view's first notifications until it completes; false when it failed or went silent.
    bool readView(GMainContext* context);
    /// Everything in one listing: what a calendar whose view could not be read falls back to.
    bool readList();
    /// Takes over a list of ICalComponent into series, except the UIDs already read (kept for readAgain()).
    void readBatch(const GSList* objects);
    bool readAgain();
    void build(const QString& uid, std::vector<Ical> comps);
    static void onObjects(ECalClientView*, const GSList* objects, gpointer data);
    static void onRemoved(ECalClientView*, const GSList* ids, gpointer data);
    static void onComplete(ECalClientView*, const GError* error, gpointer data);

    QString m_calendarID;
    std::shared_ptr<ZoneTable> m_zones;
    std::thread m_thread;

    // The thread's own: the calendar's source, and its client while the read runs.
    Link m_link;
    std::unique_ptr<AppCalendar> m_local;
    Result m_series;
    /// UIDs met again in a later notification (a detached instance apart from its master, a change meanwhile):
    /// read once more from the store at the end, as their first components were not kept.
    QSet<QString> m_again;
    bool m_complete = false;
    bool m_failed = false;
    gint64 m_lastHeard = 0;
};

} // namespace Eds
