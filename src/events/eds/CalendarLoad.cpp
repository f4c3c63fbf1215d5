/*
 * Reads a whole calendar on a worker thread and turns it into series. The constructor starts
 * run(), which connects a client and reads through a view: each batch of objects goes to
 * readBatch(), which groups components by UID and builds the new ones. UIDs that turn up again or
 * are removed collect in m_again, and readAgain() fetches those afresh once the view is complete.
 * If that fails, one full listing takes its place. take() joins the thread before it touches the
 * result, so the members need no lock.
 */
#include "events/eds/CalendarLoad.h"

#include "events/eds/IcalEdit.h"

#include <cstdio>
#include <map>
#include <vector>

namespace Eds {

std::function<IcalZone(const char*)> zoneFetcher(ECalClient* client)
{
    // The closure keeps the bare pointer, so the client must outlive it.
    return [client](const char* tzid) -> IcalZone {
        if (!client)
            return nullptr;
        ICalTimezone* zone = nullptr;
        Error e;
        if (!e_cal_client_get_timezone_sync(client, tzid, &zone, nullptr, e.out()) || !zone)
            return nullptr;
        auto* native = static_cast<icaltimezone*>(i_cal_object_get_native(I_CAL_OBJECT(zone)));
        // Copied because the native zone belongs to the ICalTimezone around it, while the returned
        // handle owns what it holds.
        return IcalZone(native ? icaltimezone_copy(native) : nullptr);
    };
}

void setDefaultZone(ECalClient* client)
{
    const QByteArray zoneId = AppCalendar().zoneId().toUtf8();
    // A zone ID that libical does not know leaves the client's default as it was.
    if (ICalTimezone* z = i_cal_timezone_get_builtin_timezone(zoneId.constData()))
        e_cal_client_set_default_timezone(client, z);
}

std::optional<std::vector<Ical>> objectsForUid(ECalClient* client, const QString& uid)
{
    std::vector<Ical> out;
    // No client counts as no answer; an empty list would mean that the UID is gone.
    if (!client)
        return std::nullopt;
    SList comps(g_object_unref);
    Error e;
    const QByteArray bytes = uid.toUtf8();
    if (!e_cal_client_get_objects_for_uid_sync(client, bytes.constData(), comps.out(), nullptr, e.out())) {
        // "Not found" is an answer: the UID is gone. Any other failure says nothing about it.
        if (e.is(E_CAL_CLIENT_ERROR, E_CAL_CLIENT_ERROR_OBJECT_NOT_FOUND))
            return out;
        return std::nullopt;
    }
    for (GSList* i = comps.get(); i; i = i->next) {
        ICalComponent* ic = e_cal_component_get_icalcomponent(static_cast<ECalComponent*>(i->data));
        if (Ical comp = ic ? fromGlib(ic) : nullptr)
            out.push_back(std::move(comp));
    }
    return out;
}

CalendarLoad::CalendarLoad(const Ref<ESource>& source, const QString& calendarID, std::shared_ptr<ZoneTable> zones)
    : m_calendarID(calendarID), m_zones(std::move(zones))
{
    m_link.id = calendarID;
    m_link.source = source;
    // Started last, once every member is constructed: run() uses members declared after m_thread,
    // which an initialiser would start too early.
    m_thread = std::thread([this] { run(); });
}

CalendarLoad::~CalendarLoad()
{
    // After take() there is nothing left to join. Otherwise this waits for the read to end, since
    // destroying a joinable std::thread terminates the program.
    if (m_thread.joinable())
        m_thread.join();
}

CalendarLoad::Result CalendarLoad::take()
{
    if (m_thread.joinable())
        m_thread.join();
    return std::move(m_series);
}

void CalendarLoad::run()
{
    // Everything the client and its view signal is dispatched on this context, iterated only here.
    GMainContext* context = g_main_context_new();
    // Pushed before the client connects, so that the client's signals are bound to this context
    // and not to the default one.
    g_main_context_push_thread_default(context);
    bool ok = false;
    if (m_link.connectClient(E_CAL_CLIENT_SOURCE_TYPE_EVENTS, "calendar")) {
        setDefaultZone(m_link.client.get());
        m_local = std::make_unique<AppCalendar>(); // one for the read: making one costs more than an event
        ok = readView(context) && readAgain();
        if (!ok) {
            std::fprintf(stderr, "calendar %s: its view was not read, listing it whole\n", qPrintable(m_calendarID));
            // Series left from a partial view would make readBatch() take their UIDs for repeats
            // and fetch them one by one, so both sets are emptied before the listing.
            m_series.clear();
            m_again.clear();
            ok = readList();
        }
        // The client goes on this thread, before its context does.
        m_link.client = {};
    }
    // Runs what is still queued, such as the client's own teardown, while the context exists.
    while (g_main_context_pending(context))
        g_main_context_iteration(context, FALSE);
    g_main_context_pop_thread_default(context);
    g_main_context_unref(context);
    if (!ok) {
        m_series.clear();
        std::fprintf(stderr, "calendar %s: its events could not be read\n", qPrintable(m_calendarID));
    }
}

bool CalendarLoad::readView(GMainContext* context)
{
    Error e;
    ECalClientView* v = nullptr;
    // The query "#t" is true for every component, so the view covers the whole calendar.
    if (!e_cal_client_get_view_sync(m_link.client.get(), "#t", &v, nullptr, e.out()) || !v)
        return false;
    const Ref<ECalClientView> view(v);
    // Asks for the objects already stored, not just later changes. The handlers are connected
    // before the view starts, so no notification is missed.
    e_cal_client_view_set_flags(v, E_CAL_CLIENT_VIEW_FLAGS_NOTIFY_INITIAL, nullptr);
    g_signal_connect(v, "objects-added", G_CALLBACK(&CalendarLoad::onObjects), this);
    g_signal_connect(v, "objects-modified", G_CALLBACK(&CalendarLoad::onObjects), this);
    g_signal_connect(v, "objects-removed", G_CALLBACK(&CalendarLoad::onRemoved), this);
    g_signal_connect(v, "complete", G_CALLBACK(&CalendarLoad::onComplete), this);
    // A store that stops answering gives up the read rather than hold the window: the tick wakes the loop.
    GSource* tick = g_timeout_source_new_seconds(1);
    g_source_set_callback(
        tick, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr, nullptr);
    g_source_attach(tick, context);
    // Set before the loop, as the silence is measured from here until the first batch arrives.
    m_lastHeard = g_get_monotonic_time();
    e_cal_client_view_start(v, e.out());
    bool ok = !e;
    while (ok && !m_complete) {
        g_main_context_iteration(context, TRUE);
        // Each batch renews m_lastHeard, so the limit applies to one gap and not to the whole
        // read: a read of ten minutes passes if no gap reaches 60 seconds.
        ok = !m_failed && g_get_monotonic_time() - m_lastHeard < gint64(kSilenceSecs) * G_USEC_PER_SEC;
    }
    g_source_destroy(tick);
    g_source_unref(tick);
    // The handlers hold a bare `this`, so they go before the view is stopped.
    g_signal_handlers_disconnect_by_data(v, this);
    e_cal_client_view_stop(v, nullptr);
    return ok;
}

bool CalendarLoad::readList()
{
    SList comps(g_object_unref);
    if (!m_link.listAll(comps))
        return false;
    readBatch(comps.get());
    return readAgain();
}

void CalendarLoad::readBatch(const GSList* objects)
{
    m_lastHeard = g_get_monotonic_time();
    std::map<QString, std::vector<Ical>> byUid;
    for (const GSList* i = objects; i; i = i->next) {
        // The list's components are dropped by its owner right after this: taken over rather than copied.
        Ical comp(static_cast<icalcomponent*>(i_cal_object_steal_native(I_CAL_OBJECT(i->data))));
        if (comp)
            byUid[text(icalcomponent_get_uid(comp.get()))].push_back(std::move(comp));
    }
    // Erasing each entry once it is handled frees its components early. If one batch brings a
    // master and a later one its detached instance, the second finds the UID in m_series and only
    // marks it; readAgain() then rebuilds the series from all its parts.
    for (auto it = byUid.begin(); it != byUid.end(); it = byUid.erase(it)) {
        if (m_series.contains(it->first) || m_again.contains(it->first))
            m_again.insert(it->first);
        else
            build(it->first, std::move(it->second));
    }
}

bool CalendarLoad::readAgain()
{
    for (const QString& uid : std::as_const(m_again)) {
        // Removed first, so that a UID the store no longer holds does not keep its old series.
        m_series.remove(uid);
        auto comps = objectsForUid(m_link.client.get(), uid);
        if (!comps)
            return false;
        build(uid, std::move(*comps));
    }
    m_again.clear();
    return true;
}

void CalendarLoad::build(const QString& uid, std::vector<Ical> comps)
{
    auto s = makeSeries(uid,
                        std::move(comps),
                        m_calendarID,
                        joinEventID(m_calendarID, uid),
                        m_zones,
                        zoneFetcher(m_link.client.get()),
                        *m_local,
                        false);
    if (s)
        m_series.insert(uid, std::move(s));
}

void CalendarLoad::onObjects(ECalClientView*, const GSList* objects, gpointer data)
{
    static_cast<CalendarLoad*>(data)->readBatch(objects);
}
void CalendarLoad::onRemoved(ECalClientView*, const GSList* ids, gpointer data)
{
    // Which part of a series a removal names is the store's business: the UID is read again at the end.
    auto* self = static_cast<CalendarLoad*>(data);
    self->m_lastHeard = g_get_monotonic_time();
    for (const GSList* i = ids; i; i = i->next)
        self->m_again.insert(text(e_cal_component_id_get_uid(static_cast<const ECalComponentId*>(i->data))));
}

void CalendarLoad::onComplete(ECalClientView*, const GError* error, gpointer data)
{
    auto* self = static_cast<CalendarLoad*>(data);
    self->m_complete = true;
    self->m_failed = error != nullptr;
}

} // namespace Eds
