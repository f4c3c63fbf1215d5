/*
 * Ties a source to its store client, runs a live view on it and watches the registry for source
 * changes. connectClient must succeed before startView or listAll, which use its client. Handlers
 * receive a raw data pointer, so both destructors disconnect them.
 */
#include "events/eds/EdsLink.h"

#include <cstdio>

namespace Eds {

Link::~Link()
{
    // Handlers go before the stop, so that no late signal reaches data that is being destroyed.
    if (view) {
        if (m_viewData)
            g_signal_handlers_disconnect_by_data(view.get(), m_viewData);
        Error e;
        e_cal_client_view_stop(view.get(), e.out());
    }
}

bool Link::writable() const
{
    // `local` skips the read-only check, but not the need for a client.
    return client && (local || !e_client_is_readonly(E_CLIENT(client.get())));
}

bool Link::connectClient(ECalClientSourceType type, const char* kind)
{
    Error e;
    // An endless wait returns as soon as the backend is there; a finite one always takes all of it while this
    // thread's context is not iterated.
    EClient* c = e_cal_client_connect_sync(source.get(), type, static_cast<guint32>(-1), nullptr, e.out());
    if (!c) {
        std::fprintf(stderr, "%s %s not connected: %s\n", kind, qPrintable(id), qPrintable(e.message()));
        return false;
    }
    client = Ref<ECalClient>(E_CAL_CLIENT(c));
    return true;
}

void Link::startView(GCallback onObjects, GCallback onRemoved, gpointer data)
{
    Error e;
    ECalClientView* v = nullptr;
    if (!e_cal_client_get_view_sync(client.get(), "#t", &v, nullptr, e.out()) || !v)
        return;
    view = Ref<ECalClientView>(v);
    m_viewData = data;
    // Without flags the view reports only later changes; objects already there have to be read
    // separately, as with listAll.
    e_cal_client_view_set_flags(v, E_CAL_CLIENT_VIEW_FLAGS_NONE, nullptr);
    g_signal_connect(v, "objects-added", onObjects, data);
    g_signal_connect(v, "objects-modified", onObjects, data);
    g_signal_connect(v, "objects-removed", onRemoved, data);
    e_cal_client_view_start(v, e.out());
}

bool Link::listAll(SList& comps) const
{
    Error e;
    return e_cal_client_get_object_list_sync(client.get(), "#t", comps.out(), nullptr, e.out());
}

RegistryWatch::~RegistryWatch()
{
    if (!m_reg)
        return;
    for (gulong id : m_ids) {
        if (id)
            g_signal_handler_disconnect(m_reg, id);
    }
}

// Call it once: a second call would overwrite the ids, leaving the first handlers connected after
// destruction.
void RegistryWatch::start(ESourceRegistry* reg, GCallback handler, gpointer data)
{
    m_reg = reg;
    const char* names[] = {"source-added", "source-removed", "source-changed", "source-enabled", "source-disabled"};
    for (int i = 0; i < 5; ++i)
        m_ids[i] = g_signal_connect(reg, names[i], handler, data);
}

} // namespace Eds
