#pragma once

#include "tasks/TaskItem.h"

#include <QList>
#include <QObject>
#include <QPointer>

class AppModel;
class TasksModel;

/// The dated tasks a view draws: those of the task model the app handed the application model, whichever it
/// is at the moment of asking. Once asked, the feed announces every change of that model's lists.
class DatedTaskFeed : public QObject {
    Q_OBJECT
public:
    DatedTaskFeed(AppModel& model, QObject* parent);

    /// The dated tasks now; none without a task model.
    QList<TaskItem> tasks();

Q_SIGNALS:
    void changed();

private:
    AppModel& m_model;
    QPointer<TasksModel> m_tasks;
};
