#pragma once

#include "events/CalInfo.h"
#include "events/eds/CalendarLoad.h"
#include "events/eds/Coalescer.h"
#include "events/eds/EdsHandles.h"
#include "events/eds/EdsLink.h"
#include "events/eds/EdsMirror.h"
#include "events/eds/SeriesPlanner.h"
#include "events/eds/SeriesStore.h"

#include <QPair>
#include <QSet>
#include <QTimer>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace Eds {

/// The store's side of the event source: the enabled calendars with their clients and live views, the mirror
/// those views keep up to date, fresh reads of one UID, and the component writes that the series writer uses.
///
/// Store changes (view signals and calendar-list changes) are coalesced into one call of `onStoreChanged`
/// 0.3 s after the last one, at most 2 s after the first one of a burst.
class EdsFeed : public SeriesStore {
public:
    struct Cal : Link {
        EdsFeed* owner = nullptr;
        QString account;
        Color color;
        std::shared_ptr<ZoneTable> zones = std::make_shared<ZoneTable>();
        QSet<QString> zonesAdded;
    };

    explicit EdsFeed(std::function<void()> onStoreChanged);
    ~EdsFeed() override;
    EdsFeed(const EdsFeed&) = delete;
    EdsFeed& operator=(const EdsFeed&) = delete;

    bool dispatcherOk() const { return m_dispatcherOk; }
    /// Re-reads the calendar list and connects calendars that appeared.
    void syncCalendars();
    bool hasCalendars() const { return !m_cals.empty(); }
    QList<CalInfo> calendars() const;
    Cal* cal(const QString& id);
    /// The calendar for a write: connected and writable, else the error that says why not.
    Cal* writableCal(const QString& calendarID);
    /// The mirror, once every calendar's first read is in.
    const Mirror& mirror();
    /// Puts the calendars' first reads into the mirror, waiting for those still running. Every use of the
    /// mirror or of a calendar's zones comes after it; any thread may call it.
    void settleLoads();

    /// The calendars to look in for a UID: the named one first, then every other that mirrors it.
    std::vector<Cal*> candidates(const QString& calendarID, const QString& uid);
    /// Reads a UID from the store into the mirror now; null when the store holds none or did not answer (then
    /// the mirror keeps what it had).
    std::shared_ptr<const Series> refresh(Cal* c, const QString& uid);
    /// The occurrence that an EventInfo names, read fresh from the store: a single event by its UID, an
    /// occurrence of a series by a start within a second of the one read.
    std::optional<Located> find(const EventInfo& info);
    /// The occurrence read back after a write: the one of the UID that starts at `start`, else the first.
    std::optional<EventInfo> readBack(const QString& calendarID, const QString& uid, Instant start);

    void create(const QString& calendarID, const std::vector<Ical>& comps) override;
    void modify(const QString& calendarID, const icalcomponent* comp) override;
    void remove(const QString& calendarID, const QString& uid) override;
    void settle(const QString& calendarID, const QString& uid) override;

private:
    std::shared_ptr<const Series>
    build(Cal* c, const QString& uid, std::vector<Ical> comps, bool keep, const AppCalendar& local);
    void changed();
    void wrote(Cal* c, const QString& uid);
    void connect(Cal* c);
    void registrySettled();
    void addZones(Cal* c, const std::vector<Ical>& comps);
    Cal* writeTarget(const QString& calendarID);
    [[noreturn]] static void storeError(const Error& e, const Cal* c);

    static void onObjects(ECalClientView*, const GSList* objects, gpointer data);
    static void onRemoved(ECalClientView*, const GSList* ids, gpointer data);
    static void onRegistry(ESourceRegistry*, ESource* src, gpointer data);

    std::vector<std::unique_ptr<Cal>> m_cals; // the registry's order
    std::mutex m_loadsLock;
    std::vector<std::unique_ptr<CalendarLoad>> m_loads;
    Mirror m_mirror;
    Coalescer m_notify;
    QTimer m_settle;
    RegistryWatch m_registry;
    bool m_dispatcherOk = false;
    /// UIDs that this program wrote since the store last went quiet: their view signals are echoes, some of
    /// them of states older than the one mirrored right after the write, so they are read again from the store.
    QSet<QPair<QString, QString>> m_recent;
};

} // namespace Eds
