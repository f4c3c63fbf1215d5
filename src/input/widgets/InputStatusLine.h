#pragma once

#include <QPointer>
#include <QWidget>

class AppModel;
class QHBoxLayout;
class TasksModel;

/// The strip under the pane's header: while a line is typed, what it will create (a task, or the event
/// preview); otherwise the last result line; otherwise nothing. It follows the models alone.
class InputStatusLine : public QWidget {
    Q_OBJECT
public:
    /// `tasks` may be null: the task model the app model writes tasks through is used then, when there is one.
    explicit InputStatusLine(AppModel& model, TasksModel* tasks = nullptr, QWidget* parent = nullptr);

    /// The height a host gives the strip: ceil(14 × text size × 1.25 + 4) + 8.
    static int height();
    /// What shows: "task", "preview", "flash" or "" for nothing.
    QString showing() const { return m_showing; }
    QWidget* content() const { return m_content; }

    QSize sizeHint() const override;

private:
    void refresh();
    QWidget* taskPreview();

    AppModel& m_model;
    QPointer<TasksModel> m_tasks;
    QHBoxLayout* m_row = nullptr;
    QWidget* m_content = nullptr;
    QString m_showing;
};
