#include "events/eds/EdsFeed.h"

#include "events/SourceError.h"
#include "events/eds/EdsRegistry.h"
#include "events/eds/IcalEdit.h"

#include <cstdio>
#include <map>

namespace Eds {

EdsFeed::EdsFeed(std::function<void()> onStoreChanged)
    : m_notify([this, onStoreChanged = std::move(onStoreChanged)] {
          m_recent.clear();
          onStoreChanged();
      })
{
    m_dispatcherOk = glibDispatcherRuns();
    if (!m_dispatcherOk)
        std::fprintf(stderr,
                     "The calendar store needs Qt's GLib event dispatcher (QT_NO_GLIB is set?): "
                     "its changes would never arrive, so calendars stay off.\n");
    m_settle.setSingleShot(true);
    QObject::connect(&m_settle, &QTimer::timeout, [this] { registrySettled(); });
    if (!m_dispatcherOk)
        return;
    if (ESourceRegistry* reg = registry()) {
        m_registry.start(reg, G_CALLBACK(&EdsFeed::onRegistry), this);
        syncCalendars();
    }
}

EdsFeed::~EdsFeed() = default;

// ---- calendars ----

EdsFeed::Cal* EdsFeed::cal(const QString& id)
{
    for (auto& c : m_cals) {
        if (c->id == id)
            return c.get();
    }
    return nullptr;
}

QList<CalInfo> EdsFeed::calendars() const
{
    QList<CalInfo> out;
    for (const auto& c : m_cals)
        out.append(CalInfo{c->id, CalendarRef{c->account, c->title}, c->color, c->writable()});
    return out;
}

std::shared_ptr<const Series>
EdsFeed::build(Cal* c, const QString& uid, std::vector<Ical> comps, bool keep, const AppCalendar& local)
{
    return makeSeries(
        uid, std::move(comps), c->id, joinEventID(c->id, uid), c->zones, zoneFetcher(c->client.get()), local, keep);
}

void EdsFeed::changed()
{
    m_notify.poke();
}

void EdsFeed::wrote(Cal* c, const QString& uid)
{
    m_recent.insert({c->id, uid});
    changed();
}

void EdsFeed::syncCalendars()
{
    settleLoads();
    ESourceRegistry* reg = registry();
    if (!reg)
        return;
    auto next = enabledSources(
        reg,
        E_SOURCE_EXTENSION_CALENDAR,
        m_cals,
        [this](const SourceFacts&) {
            auto c = std::make_unique<Cal>();
            c->owner = this;
            return c;
        },
        [this](Cal& c, const SourceFacts& facts) {
            c.account = facts.account;
            c.color = facts.color;
            // A calendar that another program just made may not be known to the store's factory yet: a failed
            // connection is tried again at the next sync and before a write.
            if (!c.client)
                connect(&c);
        });
    for (auto& old : m_cals) {
        if (old)
            m_mirror.dropCalendar(old->id);
    }
    m_cals = std::move(next);
}

void EdsFeed::connect(Cal* c)
{
    if (!c->connectClient(E_CAL_CLIENT_SOURCE_TYPE_EVENTS, "calendar"))
        return;
    setDefaultZone(c->client.get());
    c->startView(G_CALLBACK(&EdsFeed::onObjects), G_CALLBACK(&EdsFeed::onRemoved), c);
    // The view above started first, so that a change made while the calendar is read is not lost.
    const std::lock_guard guard(m_loadsLock);
    m_loads.push_back(std::make_unique<CalendarLoad>(c->source, c->id, c->zones));
}

const Mirror& EdsFeed::mirror()
{
    settleLoads();
    return m_mirror;
}

void EdsFeed::settleLoads()
{
    const std::lock_guard guard(m_loadsLock);
    for (auto& load : m_loads)
        m_mirror.setCalendar(load->calendarID(), load->take());
    m_loads.clear();
}

// ---- view signals ----

void EdsFeed::onObjects(ECalClientView*, const GSList* objects, gpointer data)
{
    auto* c = static_cast<Cal*>(data);
    EdsFeed* self = c->owner;
    self->settleLoads();
    std::map<QString, std::vector<Ical>> byUid;
    for (const GSList* i = objects; i; i = i->next) {
        Ical comp = fromGlib(static_cast<ICalComponent*>(i->data));
        if (comp)
            byUid[text(icalcomponent_get_uid(comp.get()))].push_back(std::move(comp));
    }
    QHash<QString, std::shared_ptr<const Series>> changed;
    const AppCalendar local;
    for (auto& [uid, list] : byUid) {
        if (self->m_recent.contains({c->id, uid})) {
            // An echo of this program's own write, possibly of an older state than the mirror holds.
            self->refresh(c, uid);
            continue;
        }
        // Overlay the new components on the ones mirrored for that UID. A series mirrored without them is read
        // again from the store, unless a single event replaces a single event.
        std::map<QString, Ical> slots;
        if (auto old = self->m_mirror.series(c->id, uid)) {
            const bool single = list.size() == 1 && ridText(list.front().get()).isEmpty() && old->detached.empty();
            if (!old->hasComponents && !single) {
                // Without an answer the mirror keeps the series as it was rather than lose part of it.
                if (auto comps = objectsForUid(c->client.get(), uid))
                    changed.insert(uid, self->build(c, uid, std::move(*comps), false, local));
                continue;
            }
            for (Ical& comp : componentsOf(*old))
                slots[ridText(comp.get())] = std::move(comp);
        }
        for (Ical& comp : list)
            slots[ridText(comp.get())] = std::move(comp);
        std::vector<Ical> all;
        for (auto& [key, comp] : slots)
            all.push_back(std::move(comp));
        changed.insert(uid, self->build(c, uid, std::move(all), false, local));
    }
    self->m_mirror.update(c->id, changed);
    self->changed();
}

void EdsFeed::onRemoved(ECalClientView*, const GSList* ids, gpointer data)
{
    // A removal is read again from the store rather than applied: which detached instance a rid names is the
    // store's business, and a series that is rewritten (by this program or another) is removed just before it
    // is created again, so the removal may already be out of date.
    auto* c = static_cast<Cal*>(data);
    c->owner->settleLoads();
    QSet<QString> uids;
    for (const GSList* i = ids; i; i = i->next)
        uids.insert(text(e_cal_component_id_get_uid(static_cast<const ECalComponentId*>(i->data))));
    for (const QString& uid : uids)
        c->owner->refresh(c, uid);
    c->owner->changed();
}

void EdsFeed::onRegistry(ESourceRegistry*, ESource* src, gpointer data)
{
    if (!e_source_has_extension(src, E_SOURCE_EXTENSION_CALENDAR) &&
        !e_source_has_extension(src, E_SOURCE_EXTENSION_COLLECTION) && e_source_get_parent(src))
        return;
    // A calendar that has just appeared is connected once the registry has been quiet for a moment: the store's
    // factory opens a calendar that it does not know completely yet as read-only, for every client, until it
    // restarts.
    static_cast<EdsFeed*>(data)->m_settle.start(Coalescer::kQuietMs);
}

void EdsFeed::registrySettled()
{
    // Sources change for things that are not the calendars' (a connection status, for one): only a change of
    // the list as shown is a store change.
    const QList<CalInfo> before = calendars();
    syncCalendars();
    if (calendars() != before)
        m_notify.fireSoonUnlessPending();
}

// ---- reading one UID from the store ----

std::shared_ptr<const Series> EdsFeed::refresh(Cal* c, const QString& uid)
{
    settleLoads();
    auto comps = objectsForUid(c->client.get(), uid);
    if (!comps)
        return nullptr; // the store did not answer: the mirror keeps what it has
    auto s = build(c, uid, std::move(*comps), true, AppCalendar());
    m_mirror.update(c->id, {{uid, s}});
    return s;
}

std::vector<EdsFeed::Cal*> EdsFeed::candidates(const QString& calendarID, const QString& uid)
{
    settleLoads();
    std::vector<Cal*> out;
    if (Cal* c = cal(calendarID))
        out.push_back(c);
    for (auto& c : m_cals) {
        if (c->id != calendarID && m_mirror.series(c->id, uid))
            out.push_back(c.get());
    }
    return out;
}

std::optional<Located> EdsFeed::find(const EventInfo& info)
{
    const auto [calendarID, uid] = splitEventID(info.eventID);
    const AppCalendar local;
    for (Cal* c : candidates(calendarID.isEmpty() ? info.calendarID : calendarID, uid)) {
        auto s = refresh(c, uid);
        if (!s)
            continue;
        // Instances without their master (invitations to single occurrences) are found by start like occurrences
        // of a series: each of them is an event of its own.
        if (!SeriesPlanner::repeats(*s) && s->master) {
            const Item& it = *s->master;
            Located f{c->id, uid, s, {}};
            std::lock_guard guard(zoneLock());
            f.occ.item = &it;
            f.occ.info = it.base;
            f.occ.info.start = toInstant(it.start, local);
            f.occ.info.end = it.isDate ? local.add(CalUnit::Day, it.durationDays, f.occ.info.start)
                                       : f.occ.info.start.addMs(it.durationSecs * 1000);
            f.occ.rid = it.rid;
            return f;
        }
        const Instant from = info.start.addSecs(-60);
        const Instant to = std::max(info.start.addSecs(60), info.end);
        for (Occurrence& o : expand(*s, from, to, local)) {
            if (std::llabs(o.info.start.ms() - info.start.ms()) < 1000)
                return Located{c->id, uid, s, std::move(o)};
        }
    }
    return std::nullopt;
}

std::optional<EventInfo> EdsFeed::readBack(const QString& calendarID, const QString& uid, Instant start)
{
    settleLoads();
    const auto s = m_mirror.series(calendarID, uid);
    if (!s)
        return std::nullopt;
    const AppCalendar local;
    for (Occurrence& o : expand(*s, start.addSecs(-60), start.addSecs(60), local)) {
        if (std::llabs(o.info.start.ms() - start.ms()) < 1000)
            return o.info;
    }
    return firstOf(*s, local);
}

// ---- writing ----

EdsFeed::Cal* EdsFeed::writableCal(const QString& calendarID)
{
    Cal* c = cal(calendarID);
    if (!c)
        throw SourceError::calendarNotFound();
    if (!c->client)
        connect(c);
    if (!c->writable())
        throw SourceError::notWritable(c->title);
    return c;
}

EdsFeed::Cal* EdsFeed::writeTarget(const QString& calendarID)
{
    Cal* c = cal(calendarID);
    if (!c || !c->client)
        throw SourceError::calendarNotFound();
    return c;
}

void EdsFeed::storeError(const Error& e, const Cal* c)
{
    // The store's refusal of a write to a calendar that it holds read-only is that calendar's notWritable.
    if (e.is(E_CLIENT_ERROR, E_CLIENT_ERROR_PERMISSION_DENIED))
        throw SourceError::notWritable(c->title);
    throw StoreError(e.message());
}

void EdsFeed::addZones(Cal* c, const std::vector<Ical>& comps)
{
    for (const Ical& comp : comps) {
        for (icalproperty* p = icalcomponent_get_first_property(comp.get(), ICAL_ANY_PROPERTY); p;
             p = icalcomponent_get_next_property(comp.get(), ICAL_ANY_PROPERTY)) {
            icalparameter* tz = icalproperty_get_first_parameter(p, ICAL_TZID_PARAMETER);
            if (!tz)
                continue;
            const char* tzid = icalparameter_get_tzid(tz);
            if (!tzid || c->zonesAdded.contains(text(tzid)))
                continue;
            c->zonesAdded.insert(text(tzid));
            // Built-in zones are stored with the calendar, so that every reader knows them.
            ICalTimezone* zone = i_cal_timezone_get_builtin_timezone_from_tzid(tzid);
            if (!zone)
                zone = i_cal_timezone_get_builtin_timezone(tzid);
            if (zone) {
                Error e;
                e_cal_client_add_timezone_sync(c->client.get(), zone, nullptr, e.out());
            }
        }
    }
}

void EdsFeed::create(const QString& calendarID, const std::vector<Ical>& comps)
{
    Cal* c = writeTarget(calendarID);
    for (const Ical& comp : comps)
        wrote(c, text(icalcomponent_get_uid(comp.get())));
    addZones(c, comps);
    SList list(g_object_unref);
    for (const Ical& comp : comps)
        list.append(toGlib(comp.get()).release());
    SList uids(g_free);
    Error e;
    if (!e_cal_client_create_objects_sync(
            c->client.get(), list.get(), E_CAL_OPERATION_FLAG_NONE, uids.out(), nullptr, e.out()))
        storeError(e, c);
}

void EdsFeed::modify(const QString& calendarID, const icalcomponent* comp)
{
    Cal* c = writeTarget(calendarID);
    wrote(c, text(icalcomponent_get_uid(const_cast<icalcomponent*>(comp))));
    std::vector<Ical> one;
    one.push_back(clone(comp));
    addZones(c, one);
    Error e;
    auto glib = toGlib(comp);
    if (!e_cal_client_modify_object_sync(
            c->client.get(), glib.get(), E_CAL_OBJ_MOD_ALL, E_CAL_OPERATION_FLAG_NONE, nullptr, e.out()))
        storeError(e, c);
}

void EdsFeed::remove(const QString& calendarID, const QString& uid)
{
    Cal* c = writeTarget(calendarID);
    wrote(c, uid);
    Error e;
    const QByteArray bytes = uid.toUtf8();
    if (!e_cal_client_remove_object_sync(c->client.get(),
                                         bytes.constData(),
                                         nullptr,
                                         E_CAL_OBJ_MOD_ALL,
                                         E_CAL_OPERATION_FLAG_NONE,
                                         nullptr,
                                         e.out()))
        storeError(e, c);
}

void EdsFeed::settle(const QString& calendarID, const QString& uid)
{
    if (Cal* c = cal(calendarID))
        refresh(c, uid);
}

} // namespace Eds
