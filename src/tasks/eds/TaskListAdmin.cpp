/*
 * Creates and removes task lists through the source registry, and writes and reads raw iCalendar
 * text through a client connected afresh for each call. The calls block until the store answers. A
 * failure comes back as an empty string, false or an error text, so callers must look at the
 * result.
 */
#include "tasks/eds/TaskListAdmin.h"

#include "events/eds/EdsHandles.h"
#include "events/eds/EdsRegistry.h"

using namespace Eds;

namespace {

// An empty handle stands for a missing registry, an unknown id and a failed connect alike;
// writeRaw reports all three with one text.
Ref<ECalClient> client(const QString& listID)
{
    ESourceRegistry* reg = registry();
    if (!reg)
        return {};
    const QByteArray id = listID.toUtf8();
    Ref<ESource> src(e_source_registry_ref_source(reg, id.constData()));
    if (!src)
        return {};
    Error e;
    // Passing -1 tells the connect not to wait for the backend to reach its own store.
    EClient* c = e_cal_client_connect_sync(
        src.get(), E_CAL_CLIENT_SOURCE_TYPE_TASKS, static_cast<guint32>(-1), nullptr, e.out());
    return Ref<ECalClient>(c ? E_CAL_CLIENT(c) : nullptr);
}

} // namespace

QString TaskListAdmin::createLocalTaskList(const QString& title)
{
    ESourceRegistry* reg = registry();
    if (!reg)
        return {};
    Error e;
    Ref<ESource> src(e_source_new(nullptr, nullptr, e.out()));
    if (!src)
        return {};
    const QByteArray name = title.toUtf8();
    // Until the create call below, the source exists just in this process, so its name, parent and
    // backend must be set before that call.
    e_source_set_display_name(src.get(), name.constData());
    e_source_set_parent(src.get(), "local-stub");
    auto* ext = static_cast<ESourceBackend*>(e_source_get_extension(src.get(), E_SOURCE_EXTENSION_TASK_LIST));
    e_source_backend_set_backend_name(ext, "local");
    const List list(g_list_append(nullptr, src.get()));
    if (!e_source_registry_create_sources_sync(reg, list.get(), nullptr, e.out()))
        return {};
    return text(e_source_get_uid(src.get()));
}

bool TaskListAdmin::removeTaskList(const QString& listID)
{
    ESourceRegistry* reg = registry();
    if (!reg)
        return false;
    const QByteArray id = listID.toUtf8();
    Ref<ESource> src(e_source_registry_ref_source(reg, id.constData()));
    Error e;
    return src && e_source_remove_sync(src.get(), nullptr, e.out());
}

QString TaskListAdmin::writeRaw(const QString& listID, const QString& ics)
{
    Ref<ECalClient> c = client(listID);
    if (!c)
        return QStringLiteral("no task list ") + listID;
    const QByteArray bytes = ics.toUtf8();
    Ical cal(icalparser_parse_string(bytes.constData()));
    if (!cal)
        return QStringLiteral("unreadable iCalendar text");
    SList todos(g_object_unref);
    // A lone VTODO is taken by this test, the VTODOs inside a VCALENDAR by the loop: a calendar
    // holding two gives two entries. Each released reference passes to the list, which drops it
    // with g_object_unref.
    if (icalcomponent_isa(cal.get()) == ICAL_VTODO_COMPONENT)
        todos.append(toGlib(cal.get()).release());
    for (icalcomponent* v = icalcomponent_get_first_component(cal.get(), ICAL_VTODO_COMPONENT); v;
         v = icalcomponent_get_next_component(cal.get(), ICAL_VTODO_COMPONENT))
        todos.append(toGlib(v).release());
    Error e;
    SList uids(g_free);
    if (!e_cal_client_create_objects_sync(
            c.get(), todos.get(), E_CAL_OPERATION_FLAG_NONE, uids.out(), nullptr, e.out()))
        return e.message();
    return {};
}

QString TaskListAdmin::readRaw(const QString& listID, const QString& uid)
{
    Ref<ECalClient> c = client(listID);
    if (!c)
        return {};
    ICalComponent* comp = nullptr;
    Error e;
    const QByteArray bytes = uid.toUtf8();
    // The null recurrence id asks for the main object of the UID.
    if (!e_cal_client_get_object_sync(c.get(), bytes.constData(), nullptr, &comp, nullptr, e.out()) || !comp)
        return {};
    Ref<ICalComponent> owned(comp);
    GString_ s(i_cal_component_as_ical_string(comp));
    return text(s.get());
}
