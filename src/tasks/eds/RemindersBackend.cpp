#include "tasks/eds/RemindersBackend.h"

#include "core/AppLocale.h"
#include "core/L.h"
#include "events/eds/Coalescer.h"
#include "events/eds/EdsHandles.h"
#include "events/eds/EdsLink.h"
#include "events/eds/EdsRegistry.h"
#include "permissions/Permissions.h"
#include "tasks/eds/TaskIcal.h"

#include <QCollator>
#include <QDateTime>
#include <QTimer>
#include <QUuid>

#include <algorithm>
#include <map>
#include <vector>

using namespace Eds;

namespace {

/// The VTODO without RECURRENCE-ID of what the store gives for a UID (a lone VTODO, or a VCALENDAR when the
/// task has detached instances).
Ical masterOf(ICalComponent* stored)
{
    Ical native = stored ? fromGlib(stored) : nullptr;
    if (!native || icalcomponent_isa(native.get()) == ICAL_VTODO_COMPONENT)
        return native;
    for (icalcomponent* c = icalcomponent_get_first_component(native.get(), ICAL_VTODO_COMPONENT); c;
         c = icalcomponent_get_next_component(native.get(), ICAL_VTODO_COMPONENT)) {
        if (!icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY))
            return Ical(icalcomponent_new_clone(c));
    }
    return nullptr;
}

QByteArray utf8(const QString& s)
{
    return s.toUtf8();
}

} // namespace

struct RemindersBackend::Impl {
    struct List : Link {
        Impl* owner = nullptr;
        std::map<QString, Ical> todos; // by UID: the task as stored
    };

    RemindersBackend* q = nullptr;
    Clock clock;
    std::vector<std::unique_ptr<List>> lists; // the registry's order
    std::unique_ptr<Coalescer> notify;
    QTimer settle;
    RegistryWatch registryWatch;
    bool dispatcherOk = false;

    Instant now() const { return clock ? clock() : Instant::fromMs(QDateTime::currentMSecsSinceEpoch()); }

    List* list(const QString& id)
    {
        for (auto& l : lists) {
            if (l->id == id)
                return l.get();
        }
        return nullptr;
    }

    std::optional<TaskError> access()
    {
        // While onboarding holds the request back, no load asks the store behind the user's back.
        const Permissions& permissions = Permissions::shared();
        if (permissions.state(PermissionKind::Reminders) == PermissionState::NotAsked &&
            Permissions::held().contains(PermissionKind::Reminders))
            return TaskError::of(TaskError::Kind::NotAsked);
        if (!dispatcherOk || !registry())
            return TaskError::of(TaskError::Kind::Denied);
        if (lists.empty())
            sync();
        return std::nullopt;
    }

    void changed() { notify->poke(); }

    // ---- lists and their mirrors ----

    void sync()
    {
        ESourceRegistry* reg = registry();
        if (!reg)
            return;
        lists = enabledSources(
            reg,
            E_SOURCE_EXTENSION_TASK_LIST,
            lists,
            [this](const SourceFacts&) {
                auto l = std::make_unique<List>();
                l->owner = this;
                return l;
            },
            [this](List& l, const SourceFacts&) {
                if (!l.client)
                    connect(&l);
            });
    }

    void connect(List* l)
    {
        if (!l->connectClient(E_CAL_CLIENT_SOURCE_TYPE_TASKS, "task list"))
            return;
        l->startView(G_CALLBACK(&Impl::onObjects), G_CALLBACK(&Impl::onRemoved), l);
        SList comps(g_object_unref);
        l->todos.clear();
        if (l->listAll(comps)) {
            for (GSList* i = comps.get(); i; i = i->next) {
                Ical c = fromGlib(static_cast<ICalComponent*>(i->data));
                // A VTODO without UID cannot be named again, so it cannot be changed either: it is left out.
                const QString uid = c ? text(icalcomponent_get_uid(c.get())) : QString();
                if (!uid.isEmpty() && icalcomponent_isa(c.get()) == ICAL_VTODO_COMPONENT &&
                    !icalcomponent_get_first_property(c.get(), ICAL_RECURRENCEID_PROPERTY))
                    l->todos[uid] = std::move(c);
            }
        }
    }

    /// Reads one task from the store into the mirror (dropped when the store no longer holds it); returns it.
    icalcomponent* reread(List* l, const QString& uid)
    {
        ICalComponent* stored = nullptr;
        Error e;
        const QByteArray bytes = utf8(uid);
        Ical c;
        if (l->client &&
            e_cal_client_get_object_sync(l->client.get(), bytes.constData(), nullptr, &stored, nullptr, e.out())) {
            c = masterOf(stored);
            g_object_unref(stored);
        }
        if (!c) {
            l->todos.erase(uid);
            return nullptr;
        }
        return (l->todos[uid] = std::move(c)).get();
    }

    static QSet<QString> uidsOf(const GSList* objects)
    {
        QSet<QString> out;
        for (const GSList* i = objects; i; i = i->next) {
            auto* comp = static_cast<ICalComponent*>(i->data);
            out.insert(text(i_cal_component_get_uid(comp)));
        }
        return out;
    }

    // A change is read again from the store rather than applied: the echo of this program's own write may
    // carry an older state than the one mirrored right after the write.
    static void onObjects(ECalClientView*, const GSList* objects, gpointer data)
    {
        auto* l = static_cast<List*>(data);
        for (const QString& uid : uidsOf(objects)) {
            if (!uid.isEmpty())
                l->owner->reread(l, uid);
        }
        l->owner->changed();
    }

    static void onRemoved(ECalClientView*, const GSList* ids, gpointer data)
    {
        auto* l = static_cast<List*>(data);
        for (const GSList* i = ids; i; i = i->next)
            l->owner->reread(l, text(e_cal_component_id_get_uid(static_cast<const ECalComponentId*>(i->data))));
        l->owner->changed();
    }

    static void onRegistry(ESourceRegistry*, ESource* src, gpointer data)
    {
        if (!e_source_has_extension(src, E_SOURCE_EXTENSION_TASK_LIST))
            return;
        // A list that has just appeared is connected once the registry has been quiet for a moment: the store
        // opens a list it does not fully know yet as read-only.
        static_cast<Impl*>(data)->settle.start(Coalescer::kQuietMs);
    }

    // ---- loads ----

    QList<TaskList> load()
    {
        const AppCalendar local;
        QList<TaskList> out;
        for (const auto& l : lists) {
            TaskList list{l->id, l->title, {}, true};
            for (const auto& [uid, todo] : l->todos) {
                if (!TaskIcal::isCompleted(todo.get()))
                    list.tasks.append(TaskIcal::item(todo.get(), l->id, local));
            }
            std::stable_sort(list.tasks.begin(), list.tasks.end(), [](const TaskItem& a, const TaskItem& b) {
                return a.position < b.position;
            });
            out.append(std::move(list));
        }
        // File-name order: case-insensitive, runs of digits by value; equal titles keep the store's order.
        // The interface's locale: the "C" locale of a bare environment would compare plain code points.
        QCollator collator{QLocale(AppLocale::localeId())};
        collator.setNumericMode(true);
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        std::stable_sort(out.begin(), out.end(), [&](const TaskList& a, const TaskList& b) {
            return collator.compare(a.title, b.title) < 0;
        });
        return out;
    }

    // ---- checks before writing ----

    /// The list that will take a write: there, connected and writable.
    List* writableList(const QString& listID, std::optional<TaskError>& error)
    {
        List* l = list(listID);
        if (!l) {
            error = TaskError::of(TaskError::Kind::ListNotFound);
            return nullptr;
        }
        if (!l->client)
            connect(l);
        if (!l->writable()) {
            error = TaskError::store(L(QStringLiteral("「%@」は書き込めないリストです"), l->title));
            return nullptr;
        }
        return l;
    }

    /// The task as the store holds it now, looked for in its own list first; none when it is gone.
    std::pair<List*, icalcomponent*> stored(const TaskItem& task)
    {
        std::vector<List*> order;
        if (List* own = list(task.listID))
            order.push_back(own);
        for (auto& l : lists) {
            if (l->id != task.listID && l->todos.count(task.id))
                order.push_back(l.get());
        }
        for (List* l : order) {
            if (icalcomponent* c = reread(l, task.id))
                return {l, c};
        }
        return {nullptr, nullptr};
    }

    /// The stored task in a list that takes writes, or the error that stops the write.
    std::pair<List*, Ical> forWriting(const TaskItem& task, std::optional<TaskError>& error)
    {
        const auto [l, c] = stored(task);
        if (!l) {
            error = TaskError::of(TaskError::Kind::NotFound);
            return {nullptr, nullptr};
        }
        if (!writableList(l->id, error))
            return {nullptr, nullptr};
        return {l, Ical(icalcomponent_new_clone(c))};
    }

    // ---- writes ----

    std::optional<TaskError> modify(List* l, icalcomponent* todo)
    {
        Error e;
        Ref<ICalComponent> comp = toGlib(todo);
        if (!e_cal_client_modify_object_sync(
                l->client.get(), comp.get(), E_CAL_OBJ_MOD_ALL, E_CAL_OPERATION_FLAG_NONE, nullptr, e.out()))
            return TaskError::store(e.message());
        return std::nullopt;
    }

    std::optional<TaskError> create(List* l, icalcomponent* todo)
    {
        Error e;
        Ref<ICalComponent> comp = toGlib(todo);
        gchar* uid = nullptr;
        if (!e_cal_client_create_object_sync(
                l->client.get(), comp.get(), E_CAL_OPERATION_FLAG_NONE, &uid, nullptr, e.out()))
            return TaskError::store(e.message());
        g_free(uid);
        return std::nullopt;
    }

    std::optional<TaskError> removeFrom(List* l, const QString& uid)
    {
        Error e;
        const QByteArray bytes = utf8(uid);
        if (!e_cal_client_remove_object_sync(l->client.get(),
                                             bytes.constData(),
                                             nullptr,
                                             E_CAL_OBJ_MOD_ALL,
                                             E_CAL_OPERATION_FLAG_NONE,
                                             nullptr,
                                             e.out()))
            return TaskError::store(e.message());
        return std::nullopt;
    }

    /// The task as stored after a write to it.
    TaskResult<TaskItem> readBack(List* l, const QString& uid)
    {
        icalcomponent* c = reread(l, uid);
        changed();
        if (!c)
            return TaskError::of(TaskError::Kind::NotFound);
        return TaskIcal::item(c, l->id, AppCalendar());
    }
};

RemindersBackend::RemindersBackend(Clock clock, QObject* parent) : QObject(parent), d(std::make_unique<Impl>())
{
    d->q = this;
    d->clock = std::move(clock);
    d->dispatcherOk = glibDispatcherRuns();
    d->notify = std::make_unique<Coalescer>([this] { Q_EMIT storeChanged(); });
    d->settle.setSingleShot(true);
    QObject::connect(&d->settle, &QTimer::timeout, this, [this] {
        d->sync();
        d->changed();
    });
    if (!d->dispatcherOk) {
        std::fprintf(stderr, "The task store needs Qt's GLib event dispatcher: task lists stay off.\n");
        return;
    }
    if (ESourceRegistry* reg = registry()) {
        d->registryWatch.start(reg, G_CALLBACK(&Impl::onRegistry), d.get());
        d->sync();
    }
}

RemindersBackend::~RemindersBackend() = default;

void RemindersBackend::lists(TaskReply<QList<TaskList>> reply)
{
    if (const auto error = d->access()) {
        answerLater<QList<TaskList>>(std::move(reply), *error);
        return;
    }
    answerLater<QList<TaskList>>(std::move(reply), d->load());
}

void RemindersBackend::setCompleted(const TaskItem& task, bool done, TaskReply<TaskDone> reply)
{
    std::optional<TaskError> error;
    auto [l, todo] = d->forWriting(task, error);
    if (l) {
        TaskIcal::setCompleted(todo.get(), done, d->now());
        error = d->modify(l, todo.get());
        d->reread(l, task.id);
        d->changed();
    }
    answerLater<TaskDone>(std::move(reply), error ? TaskResult<TaskDone>(*error) : TaskDone{});
}

void RemindersBackend::insert(const QString& title,
                              const std::optional<QString>& notes,
                              std::optional<Instant> due,
                              bool dueHasTime,
                              const QString& listID,
                              TaskReply<TaskItem> reply)
{
    std::optional<TaskError> error = d->access();
    Impl::List* l = error ? nullptr : d->writableList(listID, error);
    if (!l) {
        answerLater<TaskItem>(std::move(reply), *error);
        return;
    }
    const QString uid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    Ical todo(icalcomponent_new(ICAL_VTODO_COMPONENT));
    TaskIcal::makeNew(todo.get(), uid, d->now());
    TaskIcal::setText(todo.get(), ICAL_SUMMARY_PROPERTY, title);
    TaskIcal::setText(todo.get(), ICAL_DESCRIPTION_PROPERTY, notes);
    TaskIcal::setDue(todo.get(), TaskIcal::dueValue(due, dueHasTime, AppCalendar()));
    if (const auto failed = d->create(l, todo.get())) {
        answerLater<TaskItem>(std::move(reply), *failed);
        return;
    }
    answerLater<TaskItem>(std::move(reply), d->readBack(l, uid));
}

void RemindersBackend::remove(const TaskItem& task, TaskReply<TaskDone> reply)
{
    std::optional<TaskError> error;
    auto [l, todo] = d->forWriting(task, error);
    if (l) {
        error = d->removeFrom(l, task.id);
        d->reread(l, task.id);
        d->changed();
    }
    answerLater<TaskDone>(std::move(reply), error ? TaskResult<TaskDone>(*error) : TaskDone{});
}

void RemindersBackend::update(const TaskItem& task,
                              const QString& title,
                              const std::optional<QString>& notes,
                              std::optional<Instant> due,
                              bool dueHasTime,
                              TaskReply<TaskItem> reply)
{
    std::optional<TaskError> error;
    auto [l, todo] = d->forWriting(task, error);
    if (!l) {
        answerLater<TaskItem>(std::move(reply), *error);
        return;
    }
    TaskIcal::setText(todo.get(), ICAL_SUMMARY_PROPERTY, title);
    TaskIcal::setText(todo.get(), ICAL_DESCRIPTION_PROPERTY, notes);
    // An unchanged due keeps whatever else the store had in it (a zone, seconds).
    const auto wanted = TaskIcal::dueValue(due, dueHasTime, AppCalendar());
    if (!TaskIcal::sameDue(TaskIcal::storedDue(todo.get()), wanted))
        TaskIcal::setDue(todo.get(), wanted);
    if (const auto failed = d->modify(l, todo.get())) {
        d->reread(l, task.id);
        answerLater<TaskItem>(std::move(reply), *failed);
        return;
    }
    answerLater<TaskItem>(std::move(reply), d->readBack(l, task.id));
}

void RemindersBackend::move(const TaskItem& task, const QString& listID, TaskReply<TaskItem> reply)
{
    std::optional<TaskError> error;
    auto [from, todo] = d->forWriting(task, error);
    Impl::List* to = from ? d->writableList(listID, error) : nullptr;
    if (!to) {
        answerLater<TaskItem>(std::move(reply), *error);
        return;
    }
    if (to == from) {
        answerLater<TaskItem>(std::move(reply), d->readBack(from, task.id));
        return;
    }
    // The store cannot move: the task is created in the target under its UID, then removed from the source;
    // when the source refuses, the copy goes again, so the task is never in both lists.
    if (const auto failed = d->create(to, todo.get())) {
        answerLater<TaskItem>(std::move(reply), *failed);
        return;
    }
    if (const auto failed = d->removeFrom(from, task.id)) {
        d->removeFrom(to, task.id);
        d->reread(to, task.id);
        answerLater<TaskItem>(std::move(reply), *failed);
        return;
    }
    d->reread(from, task.id);
    answerLater<TaskItem>(std::move(reply), d->readBack(to, task.id));
}
