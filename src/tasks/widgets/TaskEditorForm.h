#pragma once

#include "tasks/TaskEditDraft.h"
#include "tasks/TaskItem.h"
#include "tasks/TaskList.h"

#include <QWidget>
#include <functional>

class AppModel;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimeEdit;

/// The form of the task editor popover: one existing task's title, due day and time, list and notes, with
/// saving, completing and deleting. It never writes itself: the task actions do.
class TaskEditorForm : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 340;

    /// `start` holds values typed before, when an earlier save of them failed; else the task's own.
    TaskEditorForm(AppModel& model,
                   const TaskItem& task,
                   const QList<TaskList>& lists,
                   const std::optional<TaskEditDraft>& start,
                   QWidget* parent = nullptr);

    const TaskEditDraft& draft() const { return m_draft; }
    /// Saves what the form shows: the popover closes at once and the task actions write what changed.
    void save();
    /// Hears a save that did not go through, with what the form held; it may come after the form is gone.
    using FailureHandler = std::function<void(const TaskItem& task, const TaskEditDraft& typed)>;
    void setFailureHandler(FailureHandler handler) { m_failed = std::move(handler); }

Q_SIGNALS:
    void closeRequested();
    void deleteRequested();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* row(const QString& label, QWidget* content);
    QWidget* dueRow();
    QWidget* timeRow();
    QWidget* buttons();
    void refresh();

    AppModel& m_model;
    TaskItem m_task;
    QList<TaskList> m_lists;
    TaskEditDraft m_draft;
    QLineEdit* m_title = nullptr;
    QCheckBox* m_hasDue = nullptr;
    QDateEdit* m_date = nullptr;
    QLabel* m_overdue = nullptr;
    QCheckBox* m_hasTime = nullptr;
    QTimeEdit* m_time = nullptr;
    QComboBox* m_list = nullptr;
    QPlainTextEdit* m_notes = nullptr;
    QPushButton* m_save = nullptr;
    FailureHandler m_failed;
};
