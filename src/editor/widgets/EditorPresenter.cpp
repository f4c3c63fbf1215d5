/*
 * Keeps at most one current editor sheet, matched to the model's edited or new event. Model
 * changes run follow(), which keeps a matching sheet, or finishes it and lets open() make another.
 * If both values are set, the edited event wins.
 */
#include "editor/widgets/EditorPresenter.h"

#include "editor/widgets/EditorSheet.h"
#include "editor/widgets/RepeatSheetHook.h"
#include "model/AppModel.h"

EditorPresenter::EditorPresenter(AppModel& model, QWidget* window) : QObject(window), m_model(model), m_window(window)
{
    connect(&m_model, &AppModel::editingEventChanged, this, &EditorPresenter::follow);
    connect(&m_model, &AppModel::newEventChanged, this, &EditorPresenter::follow);
    follow();
}

void EditorPresenter::follow()
{
    const std::optional<EventInfo>& editing = m_model.editingEvent();
    const std::optional<QUuid> newID = m_model.newEvent() ? std::optional<QUuid>(m_model.newEvent()->id) : std::nullopt;
    if (m_sheet) {
        // The sheet on screen still belongs to the value it was opened for: nothing to do.
        if (!m_sheet->isClosed() && (editing ? editing == m_event : newID && newID == m_newID))
            return;
        EditorSheet* old = m_sheet;
        m_sheet = nullptr;
        old->finish();
    }
    if (editing || newID)
        open();
}

void EditorPresenter::open()
{
    const bool editing = m_model.editingEvent().has_value();
    // Closing clears only the property this sheet was opened for, and only while it still holds that value.
    EditorSheet::Close close;
    // An edited event is compared by its whole value, a new one by id alone, so a changed draft
    // under the same id still counts as the same event.
    if (editing) {
        close = [this, event = *m_model.editingEvent()] {
            if (m_model.editingEvent() == event)
                m_model.setEditingEvent(std::nullopt);
        };
    } else {
        close = [this, id = m_model.newEvent()->id] {
            if (m_model.newEvent() && m_model.newEvent()->id == id)
                m_model.setNewEvent(std::nullopt);
        };
    }
    auto* sheet = editing ? new EditorSheet(m_model, *m_model.editingEvent(), std::move(close), m_window)
                          : new EditorSheet(m_model, *m_model.newEvent(), std::move(close), m_window);
    RepeatSheetHook::attach(*sheet);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setWindowModality(Qt::WindowModal);
    m_sheet = sheet;
    m_event = m_model.editingEvent();
    // Exactly one of m_event and m_newID is set after this, matching the kind of sheet.
    m_newID = editing ? std::nullopt : std::optional<QUuid>(m_model.newEvent()->id);
    // `closing` arrives before the Close callback runs, so when that callback clears the model's
    // property, follow() no longer finds this sheet.
    connect(sheet, &EditorSheet::closing, this, [this, sheet] {
        if (m_sheet == sheet)
            m_sheet = nullptr;
    });
    sheet->show();
}
