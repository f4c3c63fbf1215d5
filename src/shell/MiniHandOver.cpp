/*
 * Moves a request for a sheet from the mini window to the main window. Change signals of the model
 * queue a call to run(), which hides the mini window and opens the main one. If the main window
 * was not visible, run() first takes the edit, the new event and the deletion out of the model and
 * puts them back after a delay, using stillThere() to drop events that have gone.
 */
#include "shell/MiniHandOver.h"

#include "model/AppModel.h"

#include <QPointer>

MiniHandOver::MiniHandOver(AppModel& model, Hooks hooks, QObject* parent)
    : QObject(parent), m_model(model), m_hooks(std::move(hooks))
{
    // Clearing a value also signals a change, so only a value that is set counts as a request. The
    // queued call lets the signal's other receivers finish before windows are hidden or opened.
    const auto request = [this](bool wanted) {
        if (wanted)
            QMetaObject::invokeMethod(this, &MiniHandOver::run, Qt::QueuedConnection);
    };
    connect(&m_model, &AppModel::editingEventChanged, this, [this, request] {
        request(m_model.editingEvent().has_value());
    });
    connect(&m_model, &AppModel::newEventChanged, this, [this, request] { request(m_model.newEvent().has_value()); });
    connect(&m_model, &AppModel::pendingDeleteChanged, this, [this, request] {
        request(m_model.pendingDelete().has_value());
    });
    connect(&m_model, &AppModel::pendingBulkDeleteChanged, this, [this, request] {
        request(m_model.pendingBulkDelete().has_value());
    });
    connect(&m_model, &AppModel::pendingShiftChanged, this, [this, request] {
        request(m_model.pendingShift().has_value());
    });
    connect(&m_model, &AppModel::askingDateChanged, this, [this, request] { request(m_model.askingDate()); });
}

bool MiniHandOver::stillThere(AppModel& model, const EventInfo& event)
{
    // An event without length would give an empty search range, so the range is at least one
    // second: 10:00 to 10:00 is searched as 10:00:00 to 10:00:01.
    const Instant end = std::max(event.end, event.start.addSecs(1));
    for (const EventInfo& e : model.source().events(event.start, end, {event.calendarID})) {
        if (e.id() == event.id())
            return true;
    }
    return false;
}

void MiniHandOver::run()
{
    // Without a miniShown hook nothing happens at all. Once it reports true, the other hooks are
    // called unchecked and must be set.
    if (!m_hooks.miniShown || !m_hooks.miniShown())
        return;
    m_hooks.hideMini();
    if (m_hooks.mainVisible()) {
        m_hooks.openMain();
        return;
    }
    // The copies must be taken before the model is cleared, and the model cleared before
    // openMain(). The bulk deletion, the shift and the date question are not touched and stay in
    // the model.
    const std::optional<EventInfo> editing = m_model.editingEvent();
    const std::optional<NewEvent> fresh = m_model.newEvent();
    const std::optional<EventInfo> deleting = m_model.pendingDelete();
    m_model.setEditingEvent(std::nullopt);
    m_model.setNewEvent(std::nullopt);
    m_model.setPendingDelete(std::nullopt);
    m_hooks.openMain();
    // The model may be destroyed during the delay, hence the guarded pointer. The work captures
    // values and not `this`, so it does not depend on this object's lifetime.
    QPointer<AppModel> model(&m_model);
    m_hooks.later(kRestoreMs, [model, editing, fresh, deleting] {
        if (!model)
            return;
        // The store may have changed meanwhile (another program, a sync): only what is still there comes back.
        if (editing && stillThere(*model, *editing))
            model->setEditingEvent(editing);
        // The new event is put back without a look into the store, unlike the two that refer to an
        // existing event.
        if (fresh)
            model->setNewEvent(fresh);
        if (deleting && stillThere(*model, *deleting))
            model->setPendingDelete(deleting);
    });
}
