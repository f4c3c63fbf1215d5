#pragma once

// What the event feed and the task backend share of their store upkeep. Only src/events/eds and src/tasks/eds
// include this.

#include "events/eds/EdsHandles.h"
#include "events/eds/EdsRegistry.h"

#include <QString>

#include <memory>
#include <vector>

namespace Eds {

/// One source of the registry read through a client and mirrored through a live view: a calendar of the event
/// feed, a task list of the task backend.
struct Link {
    QString id;
    QString title;
    /// Kept on this computer. Such a source reports read-only for a moment whenever another client opens it, and
    /// now and then keeps reporting it while it accepts every write: only a refused write tells.
    bool local = false;
    Ref<ESource> source;
    Ref<ECalClient> client;
    Ref<ECalClientView> view;

    Link() = default;
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;
    /// Stops the view; its signals no longer arrive.
    ~Link();

    /// The source's own flag tells whether its file is writable; the client's is read each time.
    bool writable() const;
    /// Connects the client; prints why and returns false when it cannot. `kind` names the source in the message.
    bool connectClient(ECalClientSourceType type, const char* kind);
    /// Starts a view of everything without its initial objects: additions and changes go to `onObjects`,
    /// removals to `onRemoved`, each with `data`. Started before the full list is read, so that nothing that
    /// changes in between is lost (a change that the list already holds arrives again harmlessly).
    void startView(GCallback onObjects, GCallback onRemoved, gpointer data);
    /// Everything the store holds now, into `comps` (a list of ICalComponent); false when it did not answer.
    bool listAll(SList& comps) const;

private:
    gpointer m_viewData = nullptr;
};

/// The five source signals of the registry connected to one handler, disconnected when this goes.
class RegistryWatch {
public:
    RegistryWatch() = default;
    RegistryWatch(const RegistryWatch&) = delete;
    RegistryWatch& operator=(const RegistryWatch&) = delete;
    ~RegistryWatch();

    /// `handler` is a void(ESourceRegistry*, ESource*, gpointer data).
    void start(ESourceRegistry* reg, GCallback handler, gpointer data);

private:
    ESourceRegistry* m_reg = nullptr;
    gulong m_ids[5] = {};
};

/// The enabled sources with the extension `extension`, in the registry's order: each one taken out of `old`
/// when it is there (by id), else made by `make(src, facts)`; then `update(link, facts)`. What stays in `old`
/// is gone from the registry.
template <typename T, typename Make, typename Update>
std::vector<std::unique_ptr<T>> enabledSources(
    ESourceRegistry* reg, const char* extension, std::vector<std::unique_ptr<T>>& old, Make make, Update update)
{
    std::vector<std::unique_ptr<T>> next;
    const List list(e_source_registry_list_enabled(reg, extension), g_object_unref);
    for (GList* i = list.get(); i; i = i->next) {
        auto* src = static_cast<ESource*>(i->data);
        const SourceFacts facts = sourceFacts(reg, src, extension);
        std::unique_ptr<T> link;
        for (auto& kept : old) {
            if (kept && kept->id == facts.id)
                link = std::move(kept);
        }
        if (!link) {
            link = make(facts);
            link->id = facts.id;
            link->source = Ref<ESource>::retain(src);
        }
        link->title = facts.title;
        link->local = facts.local;
        update(*link, facts);
        next.push_back(std::move(link));
    }
    return next;
}

} // namespace Eds
