#pragma once

#include "events/CalInfo.h"
#include "events/EventInfo.h"

#include <QList>
#include <QMenu>

class AppModel;

/// The menu of a secondary click on an event: the commands on that event, or on the whole multi-selection when
/// the event belongs to one. Every entry calls the model; the menu keeps nothing of its own.
class EventContextMenu : public QMenu {
    Q_OBJECT
public:
    EventContextMenu(AppModel& model, const EventInfo& event, QWidget* parent = nullptr);

    /// The events the entries act on: the selection when the event is part of one of two or more, else it.
    static QList<EventInfo> targets(const AppModel& model, const EventInfo& event);

private:
    void addSingle(bool writable);
    void addSeveral(const QList<EventInfo>& events, const QString& suffix);
    /// The writable calendars, the shown ones grouped by account, then the others in a submenu.
    void addCalendars(QMenu* menu,
                      const std::function<bool(const CalInfo&)>& checked,
                      const std::function<void(const QString&)>& choose);
    void addGroups(QMenu* menu,
                   const QList<CalInfo>& cals,
                   const std::function<bool(const CalInfo&)>& checked,
                   const std::function<void(const QString&)>& choose);

    AppModel& m_model;
    EventInfo m_event;
};
