#include "events/eds/EdsSource.h"

#include "core/L.h"
#include "events/SourceError.h"
#include "events/eds/EdsMirror.h"
#include "events/eds/EdsRegistry.h"
#include "events/eds/IcalChoices.h"

#include <QTimer>
#include <QUrl>
#include <QUuid>

#include <cstdio>
#include <map>

using namespace Eds;

namespace {

constexpr int kCoalesceMs = 300;

QString placeholderTitle()
{
    return L(QStringLiteral("（名称未設定）"));
}

QString newUid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral("@plenna");
}

std::pair<QString, QString> splitEventID(const QString& eventID)
{
    const qsizetype slash = eventID.indexOf(QLatin1Char('/'));
    if (slash <= 0)
        return {QString(), eventID};
    return {eventID.left(slash), eventID.mid(slash + 1)};
}

QString joinEventID(const QString& calendarID, const QString& uid)
{
    return calendarID + QLatin1Char('/') + uid;
}

Ical clone(const icalcomponent* c)
{
    return Ical(icalcomponent_new_clone(const_cast<icalcomponent*>(c)));
}

void removeAll(icalcomponent* c, icalproperty_kind kind)
{
    while (icalproperty* p = icalcomponent_get_first_property(c, kind)) {
        icalcomponent_remove_property(c, p);
        icalproperty_free(p);
    }
}

void setText(icalcomponent* c, icalproperty_kind kind, const std::optional<QString>& value)
{
    removeAll(c, kind);
    if (!value)
        return;
    const QByteArray bytes = value->toUtf8();
    icalproperty* p = icalproperty_new(kind);
    icalproperty_set_value(p, icalvalue_new_text(bytes.constData()));
    icalcomponent_add_property(c, p);
}

std::optional<QString> nonEmpty(const QString& s)
{
    return s.isEmpty() ? std::nullopt : std::optional<QString>(s);
}

/// A time property with its TZID parameter for zoned values.
icalproperty* timeProperty(icalproperty_kind kind, const icaltimetype& t)
{
    icalproperty* p = icalproperty_new(kind);
    icalproperty_set_value(p, t.is_date ? icalvalue_new_date(t) : icalvalue_new_datetime(t));
    if (!t.is_date && t.zone && !icaltime_is_utc(t)) {
        if (const char* tzid = icaltimezone_get_tzid(const_cast<icaltimezone*>(t.zone)))
            icalproperty_add_parameter(p, icalparameter_new_tzid(tzid));
    }
    return p;
}

void setTime(icalcomponent* c, icalproperty_kind kind, const icaltimetype& t)
{
    removeAll(c, kind);
    icalcomponent_add_property(c, timeProperty(kind, t));
}

icaltimetype dateOf(Instant t, const AppCalendar& local)
{
    const DateParts p = local.parts(t);
    icaltimetype d = icaltime_null_date();
    d.year = p.year;
    d.month = p.month;
    d.day = p.day;
    return d;
}

/// The zone that new times are written in: the user's, as libical knows it (UTC when it does not).
icaltimezone* writeZone(const AppCalendar& local)
{
    const QByteArray id = local.zoneId().toUtf8();
    icaltimezone* z = icaltimezone_get_builtin_timezone(id.constData());
    return z ? z : icaltimezone_get_utc_timezone();
}

icaltimetype zonedTime(Instant t, icaltimezone* zone)
{
    const qint64 ms = t.ms();
    const qint64 secs = ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
    std::lock_guard guard(zoneLock());
    return wallTime(secs, zone);
}

/// Writes start and end: DATE values for all-day events (the end exclusive, at least one day), times in the
/// user's zone otherwise.
void setTimes(icalcomponent* c, Instant start, Instant end, bool allDay, const AppCalendar& local)
{
    removeAll(c, ICAL_DURATION_PROPERTY);
    if (allDay) {
        const icaltimetype s = dateOf(start, local);
        icaltimetype e = dateOf(std::max(end, start).addMs(-1000), local);
        icaltime_adjust(&e, 1, 0, 0, 0);
        if (icaltime_compare_date_only(e, s) <= 0) {
            e = s;
            icaltime_adjust(&e, 1, 0, 0, 0);
        }
        setTime(c, ICAL_DTSTART_PROPERTY, s);
        setTime(c, ICAL_DTEND_PROPERTY, e);
        return;
    }
    icaltimezone* zone = writeZone(local);
    setTime(c, ICAL_DTSTART_PROPERTY, zonedTime(start, zone));
    setTime(c, ICAL_DTEND_PROPERTY, zonedTime(end, zone));
}

void setFields(icalcomponent* c,
               const QString& title,
               const std::optional<QString>& location,
               const std::optional<QString>& notes)
{
    setText(c, ICAL_SUMMARY_PROPERTY, title);
    setText(c, ICAL_LOCATION_PROPERTY, location);
    setText(c, ICAL_DESCRIPTION_PROPERTY, notes);
}

Ical newEvent(const QString& uid)
{
    Ical c(icalcomponent_new(ICAL_VEVENT_COMPONENT));
    const QByteArray bytes = uid.toUtf8();
    icalcomponent_set_uid(c.get(), bytes.constData());
    icalcomponent_add_property(
        c.get(),
        icalproperty_new_dtstamp(icaltime_from_timet_with_zone(time(nullptr), 0, icaltimezone_get_utc_timezone())));
    return c;
}

void setUid(icalcomponent* c, const QString& uid)
{
    const QByteArray bytes = uid.toUtf8();
    icalcomponent_set_uid(c, bytes.constData());
}

/// A time moved by a shift: whole days for DATE values, elapsed time otherwise (kept in its zone).
icaltimetype shifted(const icaltimetype& t, qint64 shiftMs, int shiftDays, const AppCalendar& local)
{
    if (t.is_date) {
        icaltimetype r = t;
        icaltime_adjust(&r, shiftDays, 0, 0, 0);
        return r;
    }
    std::lock_guard guard(zoneLock());
    const Instant at = toInstant(t, local).addMs(shiftMs);
    if (!t.zone && !icaltime_is_utc(t)) {
        const DateParts p = local.parts(at);
        icaltimetype r = t;
        r.year = p.year;
        r.month = p.month;
        r.day = p.day;
        r.hour = p.hour;
        r.minute = p.minute;
        r.second = p.second;
        return r;
    }
    return wallTime(at.ms() / 1000, icaltime_is_utc(t) ? icaltimezone_get_utc_timezone() : t.zone);
}

QStringList alarmTexts(icalcomponent* c)
{
    QStringList out;
    for (icalcomponent* a = icalcomponent_get_first_component(c, ICAL_VALARM_COMPONENT); a;
         a = icalcomponent_get_next_component(c, ICAL_VALARM_COMPONENT)) {
        const IcalText s(icalcomponent_as_ical_string_r(a));
        out << QString::fromUtf8(s.get());
    }
    return out;
}

} // namespace

struct EdsSource::Impl {
    struct Cal {
        Impl* owner = nullptr;
        QString id;
        QString title;
        QString account;
        Color color;
        /// The source's own flag tells whether its .source file is writable; the calendar's is the client's,
        /// read each time. Calendars on this computer are the exception: their backend reports read-only for
        /// a moment whenever another client opens it, and now and then keeps reporting it while it accepts
        /// every write; a local calendar that really cannot be written refuses the write itself.
        bool writable() const
        {
            if (!client)
                return false;
            return local || !e_client_is_readonly(E_CLIENT(client.get()));
        }
        bool local = false;
        Ref<ESource> source;
        Ref<ECalClient> client;
        Ref<ECalClientView> view;
        std::shared_ptr<ZoneTable> zones = std::make_shared<ZoneTable>();
        QSet<QString> zonesAdded;

        ~Cal()
        {
            if (view) {
                g_signal_handlers_disconnect_by_data(view.get(), this);
                Error e;
                e_cal_client_view_stop(view.get(), e.out());
            }
        }
    };

    EdsSource* q = nullptr;
    std::vector<std::unique_ptr<Cal>> cals; // the registry's order
    Mirror mirror;
    QTimer notify;
    QTimer settle;
    gulong registrySignals[5] = {};
    bool dispatcherOk = false;

    // ---- calendars ----

    Cal* cal(const QString& id)
    {
        for (auto& c : cals) {
            if (c->id == id)
                return c.get();
        }
        return nullptr;
    }

    std::function<IcalZone(const char*)> fetcher(Cal* c)
    {
        ECalClient* client = c->client.get();
        return [client](const char* tzid) -> IcalZone {
            if (!client)
                return nullptr;
            ICalTimezone* zone = nullptr;
            Error e;
            if (!e_cal_client_get_timezone_sync(client, tzid, &zone, nullptr, e.out()) || !zone)
                return nullptr;
            auto* native = static_cast<icaltimezone*>(i_cal_object_get_native(I_CAL_OBJECT(zone)));
            return IcalZone(native ? icaltimezone_copy(native) : nullptr);
        };
    }

    std::shared_ptr<const Series> build(Cal* c, const QString& uid, std::vector<Ical> comps)
    {
        const AppCalendar local;
        return makeSeries(uid, std::move(comps), c->id, joinEventID(c->id, uid), c->zones, fetcher(c), local);
    }

    void changed() { notify.start(kCoalesceMs); }

    /// UIDs that this program wrote since the store last went quiet: their view signals are echoes, some of
    /// them of states older than the one mirrored right after the write, so they are read again from the store.
    QSet<QPair<QString, QString>> recent;

    void wrote(Cal* c, const QString& uid)
    {
        recent.insert({c->id, uid});
        changed();
    }

    void syncCalendars()
    {
        ESourceRegistry* reg = registry();
        if (!reg)
            return;
        const List list(e_source_registry_list_enabled(reg, E_SOURCE_EXTENSION_CALENDAR), g_object_unref);
        std::vector<std::unique_ptr<Cal>> next;
        for (GList* i = list.get(); i; i = i->next) {
            auto* src = static_cast<ESource*>(i->data);
            const QString id = text(e_source_get_uid(src));
            std::unique_ptr<Cal> c;
            for (auto& old : cals) {
                if (old && old->id == id)
                    c = std::move(old);
            }
            if (!c) {
                c = std::make_unique<Cal>();
                c->owner = this;
                c->id = id;
                c->source = Ref<ESource>::retain(src);
            }
            c->title = text(e_source_get_display_name(src));
            {
                auto* backend = static_cast<ESourceBackend*>(e_source_get_extension(src, E_SOURCE_EXTENSION_CALENDAR));
                c->local = qstrcmp(e_source_backend_get_backend_name(backend), "local") == 0;
            }
            c->account.clear();
            if (const gchar* parent = e_source_get_parent(src)) {
                Ref<ESource> p(e_source_registry_ref_source(reg, parent));
                if (p)
                    c->account = text(e_source_get_display_name(p.get()));
            }
            auto* ext = static_cast<ESourceSelectable*>(e_source_get_extension(src, E_SOURCE_EXTENSION_CALENDAR));
            GString_ color(e_source_selectable_dup_color(ext));
            c->color = Color::fromHex(text(color.get())).value_or(Color::rgb(0.557, 0.557, 0.576));
            // A calendar that another program just made may not be known to the store's factory yet: a failed
            // connection is tried again at the next sync and before a write.
            if (!c->client)
                connect(c.get());
            next.push_back(std::move(c));
        }
        for (auto& old : cals) {
            if (old)
                mirror.dropCalendar(old->id);
        }
        cals = std::move(next);
    }

    void connect(Cal* c)
    {
        Error e;
        // A wait of (guint32)-1 returns as soon as the backend is there; a finite wait always takes all of it
        // while this thread's context is not iterated.
        EClient* client = e_cal_client_connect_sync(
            c->source.get(), E_CAL_CLIENT_SOURCE_TYPE_EVENTS, static_cast<guint32>(-1), nullptr, e.out());
        if (!client) {
            std::fprintf(stderr, "calendar %s not connected: %s\n", qPrintable(c->id), qPrintable(e.message()));
            return;
        }
        c->client = Ref<ECalClient>(E_CAL_CLIENT(client));
        // Unknown TZIDs would be read as UTC; the user's zone is the better guess.
        const QByteArray zoneId = AppCalendar().zoneId().toUtf8();
        if (ICalTimezone* z = i_cal_timezone_get_builtin_timezone(zoneId.constData()))
            e_cal_client_set_default_timezone(c->client.get(), z);

        // The view first, without the initial objects, then the full list: nothing that changes in between is
        // lost, and a change that the list already holds arrives again harmlessly.
        ECalClientView* view = nullptr;
        if (e_cal_client_get_view_sync(c->client.get(), "#t", &view, nullptr, e.out()) && view) {
            c->view = Ref<ECalClientView>(view);
            e_cal_client_view_set_flags(view, E_CAL_CLIENT_VIEW_FLAGS_NONE, nullptr);
            g_signal_connect(view, "objects-added", G_CALLBACK(&Impl::onObjects), c);
            g_signal_connect(view, "objects-modified", G_CALLBACK(&Impl::onObjects), c);
            g_signal_connect(view, "objects-removed", G_CALLBACK(&Impl::onRemoved), c);
            e_cal_client_view_start(view, e.out());
        }
        SList comps(g_object_unref);
        std::map<QString, std::vector<Ical>> byUid;
        if (e_cal_client_get_object_list_sync(c->client.get(), "#t", comps.out(), nullptr, e.out())) {
            for (GSList* i = comps.get(); i; i = i->next) {
                Ical comp = fromGlib(static_cast<ICalComponent*>(i->data));
                if (!comp)
                    continue;
                const QString uid = text(icalcomponent_get_uid(comp.get()));
                byUid[uid].push_back(std::move(comp));
            }
        }
        QHash<QString, std::shared_ptr<const Series>> all;
        for (auto& [uid, list] : byUid) {
            if (auto s = build(c, uid, std::move(list)))
                all.insert(uid, s);
        }
        mirror.setCalendar(c->id, std::move(all));
    }

    // ---- view signals ----

    static std::vector<Ical> componentsOf(const Series& s)
    {
        std::vector<Ical> out;
        if (s.master)
            out.push_back(clone(s.master->comp.get()));
        for (const auto& [key, d] : s.detached)
            out.push_back(clone(d.comp.get()));
        return out;
    }

    static void onObjects(ECalClientView*, const GSList* objects, gpointer data)
    {
        auto* c = static_cast<Cal*>(data);
        std::map<QString, std::vector<Ical>> byUid;
        for (const GSList* i = objects; i; i = i->next) {
            Ical comp = fromGlib(static_cast<ICalComponent*>(i->data));
            if (comp)
                byUid[text(icalcomponent_get_uid(comp.get()))].push_back(std::move(comp));
        }
        QHash<QString, std::shared_ptr<const Series>> changed;
        for (auto& [uid, list] : byUid) {
            if (c->owner->recent.contains({c->id, uid})) {
                // An echo of this program's own write, possibly of an older state than the mirror holds.
                c->owner->refresh(c, uid);
                continue;
            }
            // Overlay the new components on the ones mirrored for that UID.
            std::map<QString, Ical> slots;
            if (auto old = c->owner->mirror.series(c->id, uid)) {
                for (Ical& comp : componentsOf(*old))
                    slots[ridText(comp.get())] = std::move(comp);
            }
            for (Ical& comp : list)
                slots[ridText(comp.get())] = std::move(comp);
            std::vector<Ical> all;
            for (auto& [key, comp] : slots)
                all.push_back(std::move(comp));
            changed.insert(uid, c->owner->build(c, uid, std::move(all)));
        }
        c->owner->mirror.update(c->id, changed);
        c->owner->changed();
    }

    static void onRemoved(ECalClientView*, const GSList* ids, gpointer data)
    {
        // A removal is read again from the store rather than applied: which detached instance a rid names is
        // the store's business, and a series that is rewritten (by this program or another) is removed just
        // before it is created again, so the removal may already be out of date.
        auto* c = static_cast<Cal*>(data);
        QSet<QString> uids;
        for (const GSList* i = ids; i; i = i->next)
            uids.insert(text(e_cal_component_id_get_uid(static_cast<const ECalComponentId*>(i->data))));
        for (const QString& uid : uids)
            c->owner->refresh(c, uid);
        c->owner->changed();
    }

    static QString ridText(icalcomponent* c)
    {
        icalproperty* p = icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY);
        if (!p)
            return {};
        return text(icalproperty_get_value_as_string(p)) + QLatin1Char('|') + [&] {
            icalparameter* tz = icalproperty_get_first_parameter(p, ICAL_TZID_PARAMETER);
            return tz ? text(icalparameter_get_tzid(tz)) : QString();
        }();
    }

    static void onRegistry(ESourceRegistry*, ESource* src, gpointer data)
    {
        if (!e_source_has_extension(src, E_SOURCE_EXTENSION_CALENDAR) &&
            !e_source_has_extension(src, E_SOURCE_EXTENSION_COLLECTION) && e_source_get_parent(src))
            return;
        // A calendar that has just appeared is connected once the registry has been quiet for a moment: the
        // store's factory opens a calendar that it does not know completely yet as read-only, for every client,
        // until it restarts.
        static_cast<Impl*>(data)->settle.start(kCoalesceMs);
    }

    void registrySettled()
    {
        // Sources change for things that are not the calendars' (a connection status, for one): only a change
        // of the list as shown is a store change.
        const QList<CalInfo> before = q->calendars();
        syncCalendars();
        if (q->calendars() != before && !notify.isActive())
            notify.start(0);
    }

    // ---- reading one UID from the store ----

    /// The components of a UID as the store holds them now; none when it holds none.
    std::vector<Ical> fetch(Cal* c, const QString& uid)
    {
        std::vector<Ical> out;
        if (!c->client)
            return out;
        SList comps(g_object_unref);
        Error e;
        const QByteArray bytes = uid.toUtf8();
        if (!e_cal_client_get_objects_for_uid_sync(c->client.get(), bytes.constData(), comps.out(), nullptr, e.out()))
            return out;
        for (GSList* i = comps.get(); i; i = i->next) {
            ICalComponent* ic = e_cal_component_get_icalcomponent(static_cast<ECalComponent*>(i->data));
            if (Ical comp = ic ? fromGlib(ic) : nullptr)
                out.push_back(std::move(comp));
        }
        return out;
    }

    std::shared_ptr<const Series> refresh(Cal* c, const QString& uid)
    {
        auto s = build(c, uid, fetch(c, uid));
        mirror.update(c->id, {{uid, s}});
        return s;
    }

    /// The calendars to look in for a UID: the named one first, then every other that mirrors it.
    std::vector<Cal*> candidates(const QString& calendarID, const QString& uid)
    {
        std::vector<Cal*> out;
        if (Cal* c = cal(calendarID))
            out.push_back(c);
        const auto snap = mirror.snapshot();
        for (auto& c : cals) {
            if (c->id == calendarID)
                continue;
            const auto m = snap->calendars.value(c->id);
            if (m && m->series.contains(uid))
                out.push_back(c.get());
        }
        return out;
    }

    struct Found {
        Cal* cal = nullptr;
        QString uid;
        std::shared_ptr<const Series> series;
        Occurrence occ;
    };

    static bool repeats(const Series& s) { return s.master && (!s.master->rules.empty() || !s.master->rdates.empty()); }

    /// The occurrence that an EventInfo names, read fresh from the store: a single event by its UID, an
    /// occurrence of a series by a start within a second of the one read.
    std::optional<Found> find(const EventInfo& info)
    {
        const auto [calendarID, uid] = splitEventID(info.eventID);
        const AppCalendar local;
        for (Cal* c : candidates(calendarID.isEmpty() ? info.calendarID : calendarID, uid)) {
            auto s = refresh(c, uid);
            if (!s)
                continue;
            // Instances without their master (invitations to single occurrences) are found by start like
            // occurrences of a series: each of them is an event of its own.
            if (!repeats(*s) && s->master) {
                const Item& it = *s->master;
                Found f{c, uid, s, {}};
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
                    return Found{c, uid, s, std::move(o)};
            }
        }
        return std::nullopt;
    }

    /// The first occurrence of a series (the single event itself otherwise).
    static std::optional<EventInfo> first(const Series& s)
    {
        const AppCalendar local;
        Instant begin;
        {
            std::lock_guard guard(zoneLock());
            const Item& it = s.master ? *s.master : s.detached.begin()->second;
            begin = toInstant(it.start, local);
            for (const auto& [key, d] : s.detached)
                begin = std::min(begin, toInstant(d.start, local));
        }
        begin = begin.addSecs(-2 * 86400.0);
        for (int years : {1, 10, 100}) {
            std::optional<EventInfo> best;
            for (Occurrence& o : expand(s, begin, local.add(CalUnit::Year, years, begin), local)) {
                if (!best || o.info.start < best->start)
                    best = std::move(o.info);
            }
            if (best)
                return best;
        }
        return std::nullopt;
    }

    // ---- writing ----

    /// The store's refusal of a write to a calendar that it holds read-only is that calendar's notWritable.
    [[noreturn]] static void storeError(const Error& e, const Cal* c)
    {
        if (e.is(E_CLIENT_ERROR, E_CLIENT_ERROR_PERMISSION_DENIED))
            throw SourceError::notWritable(c->title);
        throw StoreError(e.message());
    }

    void addZones(Cal* c, const std::vector<Ical>& comps)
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

    void createAll(Cal* c, const std::vector<Ical>& comps)
    {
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

    void removeAllOf(Cal* c, const QString& uid)
    {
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

    /// Replaces every component of a UID. One master without detached instances before and after is one
    /// modify; anything else is a removal of the UID and one create of the new set, put back on failure. The
    /// store's own span modes are never used: they drop rules from endless series, leave detached instances on
    /// old recurrence ids and hand out UIDs that the call does not return.
    void writeSeries(Cal* c, const QString& uid, const Series* before, const std::vector<Ical>& after)
    {
        const bool beforeSingle = before && before->master && before->detached.empty();
        const bool afterSingle =
            after.size() == 1 && !icalcomponent_get_first_property(after.front().get(), ICAL_RECURRENCEID_PROPERTY);
        if (after.empty()) {
            removeAllOf(c, uid);
        } else if (!before) {
            createAll(c, after);
        } else if (beforeSingle && afterSingle) {
            wrote(c, uid);
            addZones(c, after);
            Error e;
            auto glib = toGlib(after.front().get());
            if (!e_cal_client_modify_object_sync(
                    c->client.get(), glib.get(), E_CAL_OBJ_MOD_ALL, E_CAL_OPERATION_FLAG_NONE, nullptr, e.out()))
                storeError(e, c);
        } else {
            removeAllOf(c, uid);
            // Any refusal (the store's own, or a write the store turned down as not writable) puts the old
            // components back, so a failed rewrite never loses the event or leaves a copy behind.
            try {
                createAll(c, after);
            } catch (const UserError&) {
                try {
                    createAll(c, componentsOf(*before));
                } catch (const UserError&) {
                }
                refresh(c, uid);
                throw;
            }
        }
        refresh(c, uid);
    }

    /// Writes a series' components into `target`, which may be another calendar than `src`. The store has no
    /// move: the series is created in the target with its UID kept, then removed from the source; when that
    /// removal fails the copy goes again.
    void writeSeriesTo(Cal* src, Cal* target, const QString& uid, const Series& before, const std::vector<Ical>& after)
    {
        if (target == src) {
            writeSeries(src, uid, &before, after);
            return;
        }
        createAll(target, after);
        try {
            removeAllOf(src, uid);
        } catch (const UserError&) {
            removeAllOf(target, uid);
            refresh(target, uid);
            throw;
        }
        refresh(target, uid);
        refresh(src, uid);
    }

    Cal* writableCal(const QString& calendarID)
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

    /// The occurrence read back after a write: the one of `eventID` that starts at `start`, else the first.
    std::optional<EventInfo> readBack(Cal* c, const QString& uid, Instant start)
    {
        const auto s = mirror.series(c->id, uid);
        if (!s)
            return std::nullopt;
        const AppCalendar local;
        for (Occurrence& o : expand(*s, start.addSecs(-60), start.addSecs(60), local)) {
            if (std::llabs(o.info.start.ms() - start.ms()) < 1000)
                return o.info;
        }
        return first(*s);
    }

    /// An instance of a series to write with its own values: the detached one, or a copy of the master that
    /// names the occurrence by RECURRENCE-ID and carries no rules of its own.
    static Ical instanceOf(const Found& f)
    {
        if (f.occ.detached)
            return clone(f.occ.item->comp.get());
        Ical inst = clone(f.series->master->comp.get());
        removeAll(inst.get(), ICAL_RRULE_PROPERTY);
        removeAll(inst.get(), ICAL_RDATE_PROPERTY);
        removeAll(inst.get(), ICAL_EXDATE_PROPERTY);
        removeAll(inst.get(), ICAL_RECURRENCEID_PROPERTY);
        icalcomponent_add_property(inst.get(), timeProperty(ICAL_RECURRENCEID_PROPERTY, f.occ.rid));
        return inst;
    }

    /// The instances of a master-less UID other than the one found: a write to that one leaves them alone.
    static std::vector<Ical> otherInstances(const Found& f)
    {
        std::vector<Ical> out;
        if (f.series->master)
            return out;
        for (const auto& [key, det] : f.series->detached) {
            if (&det != f.occ.item)
                out.push_back(clone(det.comp.get()));
        }
        return out;
    }

    static void writeDraft(icalcomponent* c, const EventDraft& d, const AppCalendar& local)
    {
        setFields(c, d.title.isEmpty() ? placeholderTitle() : d.title, nonEmpty(d.location), nonEmpty(d.notes));
        setTimes(c, d.start, d.end, d.isAllDay, local);
    }

    /// The series cut before an occurrence: every rule ends the moment before it, and what follows it (extra
    /// dates, exceptions, detached instances) is handed to the tail; the head keeps its exceptions too.
    struct Cut {
        Ical head;
        std::vector<Ical> headDetached;
        std::vector<const Item*> tailDetached;
        std::vector<icaltimetype> tailExdates;
    };

    static Cut cut(const Series& s, const Occurrence& occ, const AppCalendar& local)
    {
        Cut out;
        out.head = clone(s.master->comp.get());
        std::lock_guard guard(zoneLock());
        const Instant at = toInstant(occ.rid, local);
        std::vector<icalrecurrencetype> rules = s.master->rules;
        removeAll(out.head.get(), ICAL_RRULE_PROPERTY);
        for (icalrecurrencetype r : rules) {
            r.count = 0;
            if (occ.rid.is_date) {
                icaltimetype day = occ.rid;
                icaltime_adjust(&day, -1, 0, 0, 0);
                r.until = day;
            } else {
                r.until = icaltime_from_timet_with_zone(
                    static_cast<time_t>(at.ms() / 1000 - 1), 0, icaltimezone_get_utc_timezone());
            }
            icalcomponent_add_property(out.head.get(), icalproperty_new_rrule(r));
        }
        auto after = [&](icalproperty* p, icaltimetype v) {
            icaltimetype t = readTimeOf(p, v, *s.zones);
            return toInstant(t, local) >= at;
        };
        for (icalproperty* p = icalcomponent_get_first_property(out.head.get(), ICAL_RDATE_PROPERTY); p;) {
            icalproperty* next = icalcomponent_get_next_property(out.head.get(), ICAL_RDATE_PROPERTY);
            if (after(p, icalproperty_get_rdate(p).time)) {
                icalcomponent_remove_property(out.head.get(), p);
                icalproperty_free(p);
            }
            p = next;
        }
        // Exceptions after the cut stay on the head as well: they exclude nothing while its rules end there, and
        // a restore that puts the old rules back must not bring removed occurrences back with them.
        for (icalproperty* p = icalcomponent_get_first_property(out.head.get(), ICAL_EXDATE_PROPERTY); p;
             p = icalcomponent_get_next_property(out.head.get(), ICAL_EXDATE_PROPERTY)) {
            if (after(p, icalproperty_get_exdate(p)))
                out.tailExdates.push_back(readTimeOf(p, icalproperty_get_exdate(p), *s.zones));
        }
        for (const auto& [key, d] : s.detached) {
            if (toInstant(d.rid, local) >= at)
                out.tailDetached.push_back(&d);
            else
                out.headDetached.push_back(clone(d.comp.get()));
        }
        return out;
    }

    static icaltimetype readTimeOf(icalproperty* p, icaltimetype v, ZoneTable& zones)
    {
        return readTime(p, v, zones, nullptr);
    }

    /// How many occurrences a rule gives before an instant (for a COUNT that continues in a tail).
    static int
    countBefore(const icalrecurrencetype& rule, const icaltimetype& start, Instant at, const AppCalendar& local)
    {
        std::lock_guard guard(zoneLock());
        RecurIterator it(icalrecur_iterator_new(rule, start));
        int n = 0;
        for (; it && n < 100000; ++n) {
            icaltimetype t = icalrecur_iterator_next(it.get());
            if (icaltime_is_null_time(t))
                break;
            t.zone = start.zone;
            if (toInstant(t, local) >= at)
                break;
        }
        return n;
    }
};

EdsSource::EdsSource(QObject* parent) : QObject(parent), d(std::make_unique<Impl>())
{
    d->q = this;
    d->dispatcherOk = glibDispatcherRuns();
    if (!d->dispatcherOk)
        std::fprintf(stderr,
                     "The calendar store needs Qt's GLib event dispatcher (QT_NO_GLIB is set?): "
                     "its changes would never arrive, so calendars stay off.\n");
    d->notify.setSingleShot(true);
    QObject::connect(&d->notify, &QTimer::timeout, this, [this] {
        d->recent.clear();
        Q_EMIT storeChanged();
    });
    d->settle.setSingleShot(true);
    QObject::connect(&d->settle, &QTimer::timeout, this, [this] { d->registrySettled(); });
    if (!d->dispatcherOk)
        return;
    if (ESourceRegistry* reg = registry()) {
        const char* names[] = {"source-added", "source-removed", "source-changed", "source-enabled", "source-disabled"};
        for (int i = 0; i < 5; ++i)
            d->registrySignals[i] = g_signal_connect(reg, names[i], G_CALLBACK(&Impl::onRegistry), d.get());
        d->syncCalendars();
    }
}

EdsSource::~EdsSource()
{
    if (ESourceRegistry* reg = d->dispatcherOk ? registry() : nullptr) {
        for (gulong id : d->registrySignals) {
            if (id)
                g_signal_handler_disconnect(reg, id);
        }
    }
}

void EdsSource::reset()
{
    if (d->dispatcherOk)
        d->syncCalendars();
}

AccessState EdsSource::accessNow()
{
    if (!d->dispatcherOk)
        return AccessState::Denied;
    return registry() ? AccessState::Granted : AccessState::Denied;
}

AccessState EdsSource::requestAccess()
{
    if (!d->dispatcherOk)
        return AccessState::Denied;
    QString error;
    if (registry(&error)) {
        if (d->cals.empty())
            reset();
        return AccessState::Granted;
    }
    std::fprintf(stderr, "%s\n", qPrintable(QStringLiteral("カレンダーの許可を求められませんでした: ") + error));
    return AccessState::Denied;
}

QList<CalInfo> EdsSource::calendars()
{
    QList<CalInfo> out;
    for (const auto& c : d->cals)
        out.append(CalInfo{c->id, CalendarRef{c->account, c->title}, c->color, c->writable()});
    return out;
}

QList<EventInfo> EdsSource::events(Instant from, Instant to, const QSet<QString>& calendarIDs)
{
    if (calendarIDs.isEmpty())
        return {};
    const auto snap = d->mirror.snapshot();
    return Eds::Mirror::events(*snap, from, to, calendarIDs);
}

QString EdsSource::add(const ParsedEvent& parsed, const QString& calendarID, std::optional<int> alarmMinutes)
{
    Impl::Cal* c = d->writableCal(calendarID);
    // A line without a date has nothing to place it on; the store would otherwise get an event in 1970.
    if (!parsed.start)
        throw StoreError(L(QStringLiteral("開始日時がない予定は保存できません")));
    const AppCalendar local;
    const Instant start = *parsed.start;
    const Instant end = parsed.end.value_or(start);
    const QString uid = newUid();
    Ical comp = newEvent(uid);
    setFields(comp.get(), parsed.title.isEmpty() ? placeholderTitle() : parsed.title, parsed.location, std::nullopt);
    setTimes(comp.get(), start, std::max(start, end), parsed.isAllDay, local);
    EventDraft alarmOnly(parsed.title, start, end, parsed.isAllDay, calendarID);
    alarmOnly.alarmMinutes = alarmMinutes;
    IcalChoices::applyExtras(comp.get(), alarmOnly, std::nullopt, local);
    std::vector<Ical> all;
    all.push_back(std::move(comp));
    d->writeSeries(c, uid, nullptr, all);
    return joinEventID(c->id, uid);
}

QString EdsSource::create(const EventDraft& draft)
{
    Impl::Cal* c = d->writableCal(draft.calendarID);
    if (draft.end < draft.start)
        throw SourceError::endBeforeStart();
    const AppCalendar local;
    const QString uid = newUid();
    Ical comp = newEvent(uid);
    Impl::writeDraft(comp.get(), draft, local);
    IcalChoices::applyExtras(comp.get(), draft, std::nullopt, local);
    std::vector<Ical> all;
    all.push_back(std::move(comp));
    d->writeSeries(c, uid, nullptr, all);
    return joinEventID(c->id, uid);
}

std::optional<EventInfo> EdsSource::event(const QString& eventID)
{
    const auto [calendarID, uid] = splitEventID(eventID);
    for (Impl::Cal* c : d->candidates(calendarID, uid)) {
        auto s = d->mirror.series(c->id, uid);
        if (!s)
            s = d->refresh(c, uid); // not mirrored yet: ask the store
        if (s) {
            if (auto e = Impl::first(*s))
                return e;
        }
    }
    return std::nullopt;
}

EventInfo EdsSource::update(const EventInfo& info, const EventDraft& draft, EditSpan span)
{
    auto found = d->find(info);
    if (!found)
        throw SourceError::eventNotFound();
    Impl::Cal* src = found->cal;
    if (!src->writable())
        throw SourceError::notWritable(src->title);
    if (draft.end < draft.start)
        throw SourceError::endBeforeStart();
    Impl::Cal* target = src;
    if (!draft.calendarID.isEmpty() && draft.calendarID != src->id)
        target = d->writableCal(draft.calendarID);

    const AppCalendar local;
    const EventDraft before(info);
    const QString uid = found->uid;
    const Series& s = *found->series;
    const bool recurrenceChanges = draft.repeatChoice != RepeatChoice::Custom && !draft.sameRepeat(before);

    if (!Impl::repeats(s)) {
        Ical comp = clone(found->occ.item->comp.get());
        Impl::writeDraft(comp.get(), draft, local);
        IcalChoices::applyExtras(comp.get(), draft, before, local);
        std::vector<Ical> after;
        after.push_back(std::move(comp));
        std::vector<Ical> others = Impl::otherInstances(*found);
        if (target != src && !others.empty()) {
            // One instance of several to another calendar: the others stay where they are.
            d->createAll(target, after);
            try {
                d->writeSeries(src, uid, &s, others);
            } catch (const UserError&) {
                d->removeAllOf(target, uid);
                d->refresh(target, uid);
                throw;
            }
            d->refresh(target, uid);
            return d->readBack(target, uid, draft.start).value_or(info);
        }
        for (Ical& other : others)
            after.push_back(std::move(other));
        d->writeSeriesTo(src, target, uid, s, after);
        return d->readBack(target, uid, draft.start).value_or(info);
    }

    const Item& master = *s.master;
    const qint64 occKey = [&] {
        std::lock_guard guard(zoneLock());
        return ridKey(found->occ.rid);
    }();
    const qint64 firstKey = [&] {
        std::lock_guard guard(zoneLock());
        return ridKey(master.start);
    }();

    if (span == EditSpan::ThisEvent && !recurrenceChanges) {
        Ical inst = Impl::instanceOf(*found);
        Impl::writeDraft(inst.get(), draft, local);
        IcalChoices::applyExtras(inst.get(), draft, before, local);
        if (target == src) {
            std::vector<Ical> after;
            after.push_back(clone(master.comp.get()));
            for (const auto& [key, det] : s.detached) {
                if (key != occKey)
                    after.push_back(clone(det.comp.get()));
            }
            after.push_back(std::move(inst));
            d->writeSeries(src, uid, &s, after);
            return d->readBack(src, uid, draft.start).value_or(info);
        }
        // One occurrence to another calendar: it leaves the series and becomes an event of its own there.
        const QString newId = newUid();
        setUid(inst.get(), newId);
        removeAll(inst.get(), ICAL_RECURRENCEID_PROPERTY);
        std::vector<Ical> moved;
        moved.push_back(std::move(inst));
        d->createAll(target, moved);
        std::vector<Ical> after;
        Ical m = clone(master.comp.get());
        icalcomponent_add_property(m.get(), timeProperty(ICAL_EXDATE_PROPERTY, found->occ.rid));
        after.push_back(std::move(m));
        for (const auto& [key, det] : s.detached) {
            if (key != occKey)
                after.push_back(clone(det.comp.get()));
        }
        try {
            d->writeSeries(src, uid, &s, after);
        } catch (const UserError&) {
            d->removeAllOf(target, newId);
            d->refresh(target, newId);
            throw;
        }
        d->refresh(target, newId);
        return d->readBack(target, newId, draft.start).value_or(info);
    }

    // This and the following occurrences. The new start replaces the occurrence's original one (an occurrence
    // moved by itself shows elsewhere): exceptions, detached instances and counts follow from that.
    const Instant ridAt = [&] {
        std::lock_guard guard(zoneLock());
        return toInstant(found->occ.rid, local);
    }();
    const qint64 shiftMs = draft.start.ms() - ridAt.ms();
    const int shiftDays = local.daysBetween(ridAt, draft.start);
    const bool kindChanges = draft.isAllDay != master.isDate;
    const bool dropDetached = recurrenceChanges || kindChanges;
    auto rekeyed = [&](const Item& det, const QString& newUidText) -> Ical {
        Ical c = clone(det.comp.get());
        setUid(c.get(), newUidText);
        removeAll(c.get(), ICAL_RECURRENCEID_PROPERTY);
        icalcomponent_add_property(
            c.get(), timeProperty(ICAL_RECURRENCEID_PROPERTY, shifted(det.rid, shiftMs, shiftDays, local)));
        return c;
    };

    // An exception follows its occurrence to the new start; when the series turns all-day or timed, it names
    // the same day's occurrence in the new kind, so that a removed occurrence does not come back.
    const icaltimetype newStart =
        draft.isAllDay ? dateOf(draft.start, local) : zonedTime(draft.start, writeZone(local));
    auto carried = [&](const icaltimetype& t) -> icaltimetype {
        if (!kindChanges)
            return shifted(t, shiftMs, shiftDays, local);
        Instant at;
        {
            std::lock_guard guard(zoneLock());
            at = toInstant(t, local);
        }
        const DateParts p = local.parts(local.add(CalUnit::Day, shiftDays, at));
        icaltimetype r = newStart;
        r.year = p.year;
        r.month = p.month;
        r.day = p.day;
        return r;
    };

    if (occKey == firstKey) {
        // From the first occurrence the whole series changes; detached instances follow its new start.
        Ical m = clone(master.comp.get());
        Impl::writeDraft(m.get(), draft, local);
        IcalChoices::applyExtras(m.get(), draft, before, local);
        if (kindChanges)
            removeAll(m.get(), ICAL_RDATE_PROPERTY);
        if (kindChanges || shiftMs != 0) {
            std::vector<icaltimetype> exdates;
            for (icalproperty* p = icalcomponent_get_first_property(m.get(), ICAL_EXDATE_PROPERTY); p;
                 p = icalcomponent_get_next_property(m.get(), ICAL_EXDATE_PROPERTY)) {
                std::lock_guard guard(zoneLock());
                exdates.push_back(Impl::readTimeOf(p, icalproperty_get_exdate(p), *s.zones));
            }
            removeAll(m.get(), ICAL_EXDATE_PROPERTY);
            for (const icaltimetype& t : exdates)
                icalcomponent_add_property(m.get(), timeProperty(ICAL_EXDATE_PROPERTY, carried(t)));
        }
        std::vector<Ical> after;
        after.push_back(std::move(m));
        if (!dropDetached) {
            for (const auto& [key, det] : s.detached)
                after.push_back(rekeyed(det, uid));
        }
        d->writeSeriesTo(src, target, uid, s, after);
        return d->readBack(target, uid, draft.start).value_or(info);
    }

    // A later occurrence: the series ends before it and a new series (a new UID) carries it on.
    Impl::Cut cut = Impl::cut(s, found->occ, local);
    const QString tailUid = newUid();
    Ical tail = clone(master.comp.get());
    setUid(tail.get(), tailUid);
    removeAll(tail.get(), ICAL_EXDATE_PROPERTY);
    removeAll(tail.get(), ICAL_RDATE_PROPERTY);
    removeAll(tail.get(), ICAL_RRULE_PROPERTY);
    for (icalrecurrencetype r : master.rules) {
        if (r.count > 0)
            r.count = std::max(1, r.count - Impl::countBefore(r, master.start, ridAt, local));
        icalcomponent_add_property(tail.get(), icalproperty_new_rrule(r));
    }
    Impl::writeDraft(tail.get(), draft, local);
    IcalChoices::applyExtras(tail.get(), draft, before, local);
    for (const icaltimetype& t : cut.tailExdates)
        icalcomponent_add_property(tail.get(), timeProperty(ICAL_EXDATE_PROPERTY, carried(t)));
    std::vector<Ical> tailAll;
    tailAll.push_back(std::move(tail));
    if (!dropDetached) {
        for (const Item* det : cut.tailDetached) {
            const qint64 key = [&] {
                std::lock_guard guard(zoneLock());
                return ridKey(det->rid);
            }();
            if (key != occKey)
                tailAll.push_back(rekeyed(*det, tailUid));
        }
    }
    std::vector<Ical> head;
    head.push_back(std::move(cut.head));
    for (Ical& det : cut.headDetached)
        head.push_back(std::move(det));
    d->createAll(target, tailAll);
    try {
        d->writeSeries(src, uid, &s, head);
    } catch (const UserError&) {
        d->removeAllOf(target, tailUid);
        d->refresh(target, tailUid);
        throw;
    }
    d->refresh(target, tailUid);
    return d->readBack(target, tailUid, draft.start).value_or(info);
}

DeletedEvent EdsSource::remove(const EventInfo& info, EditSpan span)
{
    auto found = d->find(info);
    if (!found)
        throw SourceError::eventNotFound();
    Impl::Cal* c = found->cal;
    if (!c->writable())
        throw SourceError::notWritable(c->title);
    const Series& s = *found->series;
    const QString uid = found->uid;
    const AppCalendar local;

    DeletedEvent deleted(info, span);
    icalcomponent* item = const_cast<icalcomponent*>(found->occ.item->comp.get());
    const QStringList alarms = alarmTexts(item);
    if (!alarms.isEmpty())
        deleted.alarms = alarms;
    deleted.hadAttendees = icalcomponent_get_first_property(item, ICAL_ATTENDEE_PROPERTY) != nullptr;

    if (!Impl::repeats(s)) {
        d->writeSeries(c, uid, &s, Impl::otherInstances(*found));
        return deleted;
    }
    const qint64 occKey = [&] {
        std::lock_guard guard(zoneLock());
        return ridKey(found->occ.rid);
    }();
    if (span == EditSpan::ThisEvent) {
        std::vector<Ical> after;
        Ical m = clone(s.master->comp.get());
        icalcomponent_add_property(m.get(), timeProperty(ICAL_EXDATE_PROPERTY, found->occ.rid));
        after.push_back(std::move(m));
        for (const auto& [key, det] : s.detached) {
            if (key != occKey)
                after.push_back(clone(det.comp.get()));
        }
        d->writeSeries(c, uid, &s, after);
        return deleted;
    }
    QStringList rules;
    for (const icalrecurrencetype& r : s.master->rules) {
        const IcalText t(icalrecurrencetype_as_string_r(const_cast<icalrecurrencetype*>(&r)));
        rules << QString::fromUtf8(t.get());
    }
    deleted.rules = rules;
    const auto firstOcc = Impl::first(s);
    deleted.seriesRemains = firstOcc && firstOcc->start < info.start.addSecs(-1);
    if (!deleted.seriesRemains) {
        // From the first occurrence the whole series goes (a cut there would leave nothing, or, in the store's
        // own span mode, an endless series). Its exceptions are kept with its rules, so that a restore does not
        // bring back the occurrences removed before.
        const Ical m = clone(s.master->comp.get());
        for (icalproperty* p = icalcomponent_get_first_property(m.get(), ICAL_EXDATE_PROPERTY); p;
             p = icalcomponent_get_next_property(m.get(), ICAL_EXDATE_PROPERTY)) {
            const IcalText t(icalproperty_as_ical_string_r(p));
            deleted.rules->append(QString::fromUtf8(t.get()).trimmed());
        }
        d->writeSeries(c, uid, &s, {});
        return deleted;
    }
    Impl::Cut cut = Impl::cut(s, found->occ, local);
    std::vector<Ical> head;
    head.push_back(std::move(cut.head));
    for (Ical& det : cut.headDetached)
        head.push_back(std::move(det));
    d->writeSeries(c, uid, &s, head);
    return deleted;
}

QString EdsSource::restore(const DeletedEvent& deleted)
{
    const EventInfo& info = deleted.info;
    const AppCalendar local;
    if (deleted.seriesRemains && deleted.rules) {
        const auto [calendarID, uid] = splitEventID(info.eventID);
        for (Impl::Cal* c : d->candidates(calendarID.isEmpty() ? info.calendarID : calendarID, uid)) {
            auto s = d->refresh(c, uid);
            if (!s || !s->master)
                continue;
            if (!c->writable())
                throw SourceError::notWritable(c->title);
            Ical m = clone(s->master->comp.get());
            removeAll(m.get(), ICAL_RRULE_PROPERTY);
            for (const QString& text : *deleted.rules) {
                const QByteArray bytes = text.toUtf8();
                const icalrecurrencetype r = icalrecurrencetype_from_string(bytes.constData());
                if (r.freq != ICAL_NO_RECURRENCE)
                    icalcomponent_add_property(m.get(), icalproperty_new_rrule(r));
            }
            std::vector<Ical> after;
            after.push_back(std::move(m));
            for (const auto& [key, det] : s->detached)
                after.push_back(clone(det.comp.get()));
            d->writeSeries(c, uid, s.get(), after);
            return joinEventID(c->id, uid);
        }
        throw SourceError::eventNotFound();
    }
    Impl::Cal* c = d->writableCal(info.calendarID);
    const QString uid = newUid();
    Ical comp = newEvent(uid);
    setFields(comp.get(), info.title, info.location, info.notes);
    setTimes(comp.get(), info.start, std::max(info.start, info.end), info.isAllDay, local);
    if (info.url) {
        const QUrl url(info.url->trimmed(), QUrl::StrictMode);
        if (url.isValid() && !url.isEmpty()) {
            const QByteArray bytes = url.toString(QUrl::FullyEncoded).toUtf8();
            icalcomponent_add_property(comp.get(), icalproperty_new_url(bytes.constData()));
        }
    }
    if (deleted.alarms) {
        for (const QString& text : *deleted.alarms) {
            const QByteArray bytes = text.toUtf8();
            Ical a(icalparser_parse_string(bytes.constData()));
            if (a && icalcomponent_isa(a.get()) == ICAL_VALARM_COMPONENT)
                icalcomponent_add_component(comp.get(), a.release());
        }
    }
    if (!info.busy)
        icalcomponent_add_property(comp.get(), icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
    if (deleted.span == EditSpan::FutureEvents && deleted.rules) {
        for (const QString& text : *deleted.rules) {
            const QByteArray bytes = text.toUtf8();
            if (text.startsWith(QLatin1String("EXDATE"))) {
                if (icalproperty* p = icalproperty_new_from_string(bytes.constData()))
                    icalcomponent_add_property(comp.get(), p);
                continue;
            }
            const icalrecurrencetype r = icalrecurrencetype_from_string(bytes.constData());
            if (r.freq != ICAL_NO_RECURRENCE)
                icalcomponent_add_property(comp.get(), icalproperty_new_rrule(r));
        }
    }
    std::vector<Ical> all;
    all.push_back(std::move(comp));
    d->writeSeries(c, uid, nullptr, all);
    return joinEventID(c->id, uid);
}

std::optional<CalendarRef> EdsSource::defaultCalendar()
{
    ESourceRegistry* reg = d->dispatcherOk ? registry() : nullptr;
    if (!reg)
        return std::nullopt;
    Ref<ESource> def(e_source_registry_ref_default_calendar(reg));
    if (!def)
        return std::nullopt;
    if (Impl::Cal* c = d->cal(text(e_source_get_uid(def.get()))))
        return CalendarRef{c->account, c->title};
    return std::nullopt;
}
