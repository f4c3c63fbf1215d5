#include "views/widgets/DatedTaskFeed.h"

#include "model/AppModel.h"
#include "tasks/TasksModel.h"

DatedTaskFeed::DatedTaskFeed(AppModel& model, QObject* parent) : QObject(parent), m_model(model) {}

QList<TaskItem> DatedTaskFeed::tasks()
{
    // The task model is the one the app gave the model to write tasks through; it lives as long as the app.
    const auto tasks = std::dynamic_pointer_cast<TasksModel>(m_model.taskWriter().lock());
    if (tasks.get() != m_tasks) {
        if (m_tasks)
            disconnect(m_tasks, nullptr, this, nullptr);
        m_tasks = tasks.get();
        if (m_tasks)
            connect(m_tasks, &TasksModel::listsChanged, this, &DatedTaskFeed::changed);
    }
    return tasks ? m_model.datedTasks(tasks->lists()) : QList<TaskItem>();
}
