#pragma once

#include "core/AppCalendar.h"
#include "core/Instant.h"
#include "events/EventInfo.h"
#include "model/AgendaDay.h"
#include "model/ChangeBatch.h"

#include <QFlags>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QSet>
#include <QString>
#include <Qt>
#include <functional>
#include <optional>

/// The selection of the calendar pane: one primary event, further events, a selected day, the selected tasks
/// (a primary event ends a task selection) and the days being dragged out. It also holds the rules of a press,
/// a Shift or Ctrl click and a double click, so keys, menus and the automation scene select as a mouse does.
/// Each operation sends one `changed` naming the fields it changed. Ids of events that are no longer loaded may
/// stay selected; the derived values leave them out.
class Selection : public QObject {
    Q_OBJECT

public:
    enum class Field {
        PrimaryEvent = 1 << 0,
        Extra = 1 << 1,
        TaskIDs = 1 << 2,
        TaskAnchor = 1 << 3,
        Day = 1 << 4,
        DragDays = 1 << 5,
    };
    Q_DECLARE_FLAGS(Fields, Field)

    /// A closed range of days (both ends included).
    struct DayRange {
        Instant first;
        Instant last;
        bool operator==(const DayRange&) const = default;
    };
    /// What the selection reads of the owner at the moment of the call: the app's calendar, the loaded
    /// events in load order and the agenda's days.
    struct Context {
        std::function<const AppCalendar&()> calendar;
        std::function<const QList<EventInfo>&()> events;
        std::function<const QList<AgendaDay>&()> agendaDays;
    };

    /// Movement (per axis) under which a release still counts as a click.
    static constexpr double kClickTolerance = 4;
    /// Straight-line distance after which a press on a day becomes a drag.
    static constexpr double kDayDragDistance = 6;

    explicit Selection(Context context, QObject* parent = nullptr);

    const std::optional<QString>& selectedEventID() const { return m_primary; }
    const QSet<QString>& extraSelected() const { return m_extra; }
    std::optional<Instant> selectedDay() const { return m_day; }
    const QSet<QString>& selectedTaskIDs() const { return m_taskIDs; }
    const std::optional<QString>& taskSelectionAnchor() const { return m_taskAnchor; }
    const std::optional<DayRange>& dragDays() const { return m_dragDays; }

    /// Selecting an event ends a task selection; clearing it leaves the tasks alone.
    void setSelectedEventID(const std::optional<QString>& id);
    void setExtraSelected(const QSet<QString>& ids);
    void setSelectedDay(std::optional<Instant> day);
    void setSelectedTaskIDs(const QSet<QString>& ids);
    void setTaskSelectionAnchor(const std::optional<QString>& id);
    void setDragDays(const std::optional<DayRange>& days);

    /// The primary or one of the further selected events.
    bool isSelected(const EventInfo& event) const;
    /// The primary among the loaded events, then among the agenda's.
    std::optional<EventInfo> selectedEvent() const;
    /// The primary first, then the further selected events in load order, then the agenda's; each once.
    QList<EventInfo> selectedEvents() const;
    /// The day selecting the event selects: the day of its start, unless the selected day lies within the
    /// event already (a click on a multi-day event does not move the selected day off one of its days).
    Instant dayToSelect(const EventInfo& event) const;

    void selectOnly(const EventInfo& event);
    /// Makes the occurrence the only selection and `day` the selected day, whatever was selected (opening a search
    /// result or an agenda entry).
    void show(const QString& eventID, Instant day);
    /// No event selected, and `day` the selected day (none clears it).
    void selectDay(std::optional<Instant> day);
    /// A modifier click: adds the event to the selection or takes it out.
    void toggleSelection(const EventInfo& event);
    /// No event selected; the selected day stays.
    void clearEventSelection();
    /// After the shown period or the hidden events changed: the primary stays while it is loaded and `shown`,
    /// the further events while they are loaded, `shown` and `extrasShown` (the year view shows none); without
    /// a primary, one of the further events takes its place.
    void keepShown(const std::function<bool(const EventInfo&)>& shown, bool extrasShown);

    /// A button going down on an event: selects only it unless Shift or Ctrl is held or it is selected already.
    void press(const EventInfo& event, Qt::KeyboardModifiers modifiers);
    /// The button going up after `moved` (release point − press point). A click with Shift or Ctrl toggles the
    /// event; a plain click inside a multi-selection keeps only this event.
    void release(const EventInfo& event, Qt::KeyboardModifiers modifiers, QPointF moved);
    /// A button down (or a move while it is down) on the day: clears the event selection and selects the day.
    /// True when the press has become a drag.
    bool pressDay(Instant day, QPointF translation);
    /// The button going up on a day: true when the press was a drag; otherwise, without a cancel action of the
    /// surface, a range of days being dragged out is cleared.
    bool releaseDay(QPointF translation, bool hasCancel);

Q_SIGNALS:
    void changed(Selection::Fields fields);

private:
    using Batch = ChangeBatch<Fields>;
    auto operation()
    {
        return Batch::Scope(m_batch, [this](Fields fields) { Q_EMIT changed(fields); });
    }
    /// Every loaded event, then the agenda's (all-day before timed, day by day), until `visit` returns true.
    void visitLoaded(const std::function<bool(const EventInfo&)>& visit) const;

    Context m_context;
    Batch m_batch;
    std::optional<QString> m_primary;
    QSet<QString> m_extra;
    std::optional<Instant> m_day;
    QSet<QString> m_taskIDs;
    std::optional<QString> m_taskAnchor;
    std::optional<DayRange> m_dragDays;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(Selection::Fields)
