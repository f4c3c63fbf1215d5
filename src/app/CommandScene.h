#pragma once

#include <QMap>
#include <QString>

class AppModel;

/// The event-command steps of the automation scene, run after the selection step in this order: PLENNA_SELECT_MORE
/// adds events to the selection, PLENNA_DELETE deletes the selection (demo data only), PLENNA_TEMPLATE makes a
/// template of an event, PLENNA_DRAG drags out days (demo data only; PLENNA_SHEET "dragnew" ends the drag) and
/// PLENNA_MOVE drags an event by whole days. A value that names nothing makes its step do nothing.
class CommandScene {
public:
    using Env = QMap<QString, QString>;
    static void run(AppModel& model, const Env& env);
};
