/*
 * Blocking helpers that work on the calendar store directly. Sources are made and removed through
 * the registry, while components are written, removed and read through a client that each call
 * connects for itself and drops on return. Those component calls share one lookup, which turns a
 * calendar id and a kind into a connected client or an error text. Failures are reported in the
 * return value: an empty id, false, an error text or an empty list.
 */
#include "support/EdsAdmin.h"

#include "events/eds/EdsHandles.h"
#include "events/eds/EdsRegistry.h"

using namespace Eds;

namespace {

ECalClientSourceType sourceType(EdsAdmin::Kind kind)
{
    return kind == EdsAdmin::Kind::Tasks ? E_CAL_CLIENT_SOURCE_TYPE_TASKS : E_CAL_CLIENT_SOURCE_TYPE_EVENTS;
}

// `error` must not be null: both failure paths here write through it. An empty handle means the
// caller should stop and report that text.
Ref<ECalClient> client(const QString& calendarID, QString* error, EdsAdmin::Kind kind)
{
    ESourceRegistry* reg = registry(error);
    if (!reg)
        return {};
    const QByteArray id = calendarID.toUtf8();
    Ref<ESource> src(e_source_registry_ref_source(reg, id.constData()));
    if (!src) {
        *error = QStringLiteral("no calendar ") + calendarID;
        return {};
    }
    Error e;
    // The cast -1 tells the library not to wait for the backend to reach its connected state.
    EClient* c = e_cal_client_connect_sync(src.get(), sourceType(kind), static_cast<guint32>(-1), nullptr, e.out());
    if (!c)
        *error = e.message();
    return Ref<ECalClient>(c ? E_CAL_CLIENT(c) : nullptr);
}

} // namespace

QString EdsAdmin::createLocalCalendar(const QString& title, Kind kind)
{
    return createLocalSource(title, kind == Kind::Tasks ? E_SOURCE_EXTENSION_TASK_LIST : E_SOURCE_EXTENSION_CALENDAR);
}

QString EdsAdmin::createLocalSource(const QString& title, const char* extension)
{
    ESourceRegistry* reg = registry();
    if (!reg)
        return {};
    Error e;
    // With no D-Bus object given, this source exists only in memory until the registry is asked to
    // create it below, so an earlier return leaves nothing behind in the store.
    Ref<ESource> src(e_source_new(nullptr, nullptr, e.out()));
    if (!src)
        return {};
    const QByteArray name = title.toUtf8();
    e_source_set_display_name(src.get(), name.constData());
    e_source_set_parent(src.get(), "local-stub");
    // The cast is unchecked, so `extension` must name an extension type derived from
    // ESourceBackend, as the calendar, task list and address book ones are.
    auto* ext = static_cast<ESourceBackend*>(e_source_get_extension(src.get(), extension));
    e_source_backend_set_backend_name(ext, "local");
    const List list(g_list_append(nullptr, src.get()));
    const bool ok = e_source_registry_create_sources_sync(reg, list.get(), nullptr, e.out());
    if (!ok) {
        std::fprintf(stderr, "source not created: %s\n", qPrintable(e.message()));
        return {};
    }
    return text(e_source_get_uid(src.get()));
}

bool EdsAdmin::removeCalendar(const QString& calendarID)
{
    ESourceRegistry* reg = registry();
    if (!reg)
        return false;
    const QByteArray id = calendarID.toUtf8();
    Ref<ESource> src(e_source_registry_ref_source(reg, id.constData()));
    if (!src)
        return false;
    Error e;
    return e_source_remove_sync(src.get(), nullptr, e.out());
}

QString EdsAdmin::writeRaw(const QString& calendarID, const QString& ics, Kind kind)
{
    QString error;
    Ref<ECalClient> c = client(calendarID, &error, kind);
    if (!c)
        return error;
    const QByteArray bytes = ics.toUtf8();
    Ical cal(icalparser_parse_string(bytes.constData()));
    if (!cal)
        return QStringLiteral("unreadable iCalendar text");
    Error e;
    // Zones go in before the components that refer to them by TZID. When one is refused, the call
    // ends with no component written, though zones added before it stay.
    for (icalcomponent* z = icalcomponent_get_first_component(cal.get(), ICAL_VTIMEZONE_COMPONENT); z;
         z = icalcomponent_get_next_component(cal.get(), ICAL_VTIMEZONE_COMPONENT)) {
        Ref<ICalComponent> comp = toGlib(z);
        Ref<ICalTimezone> zone(i_cal_timezone_new());
        i_cal_timezone_set_component(zone.get(), comp.get());
        if (!e_cal_client_add_timezone_sync(c.get(), zone.get(), nullptr, e.out()))
            return e.message();
    }
    const icalcomponent_kind wanted = kind == Kind::Tasks ? ICAL_VTODO_COMPONENT : ICAL_VEVENT_COMPONENT;
    // The list owns one reference to each component: release() hands it over, and g_object_unref
    // drops it on whichever return is taken.
    SList list(g_object_unref);
    for (icalcomponent* v = icalcomponent_get_first_component(cal.get(), wanted); v;
         v = icalcomponent_get_next_component(cal.get(), wanted))
        list.append(toGlib(v).release());
    // The text may be a bare VEVENT or VTODO with no VCALENDAR around it. The root is then the
    // component itself, which the search through its children above does not find.
    if (icalcomponent_isa(cal.get()) == wanted)
        list.append(toGlib(cal.get()).release());
    SList uids(g_free);
    if (!e_cal_client_create_objects_sync(c.get(), list.get(), E_CAL_OPERATION_FLAG_NONE, uids.out(), nullptr, e.out()))
        return e.message();
    return {};
}

QString EdsAdmin::removeRaw(const QString& calendarID, const QString& uid, Kind kind)
{
    QString error;
    Ref<ECalClient> c = client(calendarID, &error, kind);
    if (!c)
        return error;
    Error e;
    const QByteArray bytes = uid.toUtf8();
    // The null recurrence id together with E_CAL_OBJ_MOD_ALL addresses the whole series, detached
    // occurrences included, rather than one instance.
    if (!e_cal_client_remove_object_sync(
            c.get(), bytes.constData(), nullptr, E_CAL_OBJ_MOD_ALL, E_CAL_OPERATION_FLAG_NONE, nullptr, e.out()))
        return e.message();
    return {};
}

QStringList EdsAdmin::readRaw(const QString& calendarID, const QString& uid, Kind kind)
{
    QStringList out;
    QString error;
    Ref<ECalClient> c = client(calendarID, &error, kind);
    if (!c)
        return out;
    SList comps(g_object_unref);
    Error e;
    const QByteArray bytes = uid.toUtf8();
    // A failed read, such as one for an unknown UID, gives the same empty list as a failed
    // connection; the error text is dropped.
    if (!e_cal_client_get_objects_for_uid_sync(c.get(), bytes.constData(), comps.out(), nullptr, e.out()))
        return out;
    for (GSList* i = comps.get(); i; i = i->next) {
        GString_ s(e_cal_component_get_as_string(static_cast<ECalComponent*>(i->data)));
        out << text(s.get());
    }
    return out;
}
