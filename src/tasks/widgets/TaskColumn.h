#pragma once

#include "tasks/TaskItem.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

class AppModel;
class QScrollArea;
class QVBoxLayout;
class TasksModel;

/// The expanded task column: its header, the task model's result line and, while the task store can be read,
/// one section per shown task list with a row per open task. It follows both models and keeps no copy of them.
class TaskColumn : public QWidget {
    Q_OBJECT
public:
    TaskColumn(AppModel& model, TasksModel& tasks, QWidget* parent = nullptr);

    /// The ids of every row, top to bottom across the shown lists.
    const QStringList& order() const { return m_order; }
    /// The texts of the rows in order, one line each: indentation, title and due line (for the state dump).
    QStringList rowTexts() const;

private:
    void rebuild();
    QWidget* header();
    /// The header's add button: it asks for the new-task sheet.
    QWidget* addButton(QWidget* parent);
    QWidget* body();
    QWidget* failedBox(const QString& message);

    AppModel& m_model;
    QPointer<TasksModel> m_tasks;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_body = nullptr;
    QWidget* m_header = nullptr;
    QStringList m_order;
};
