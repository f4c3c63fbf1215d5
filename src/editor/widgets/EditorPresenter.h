#pragma once

#include "editor/widgets/EditorSheet.h"
#include "events/EventInfo.h"

#include <QObject>
#include <QPointer>
#include <QUuid>
#include <optional>

class AppModel;
class QWidget;

/// Presents the event editor over the calendar window while the model holds an event being edited or a new
/// event, and clears that property when the sheet closes. A property cleared or replaced elsewhere closes the
/// sheet on screen first, so an old sheet never outlives the value it was opened for.
class EditorPresenter : public QObject {
    Q_OBJECT
public:
    EditorPresenter(AppModel& model, QWidget* window);

    /// The sheet on screen, or null.
    EditorSheet* sheet() const { return m_sheet; }

private:
    void follow();
    void open();

    AppModel& m_model;
    QWidget* m_window;
    QPointer<EditorSheet> m_sheet;
    /// The value the sheet on screen was opened for: the edited event, or the new event's id.
    std::optional<EventInfo> m_event;
    std::optional<QUuid> m_newID;
};
