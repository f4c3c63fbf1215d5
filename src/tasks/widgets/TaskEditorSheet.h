#pragma once

#include "tasks/NewTaskDraft.h"

#include <QDialog>
#include <QList>

class AppModel;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimeEdit;
class TasksModel;

/// The sheet in which the user enters one new task: title, list, an optional due day and time, notes. It hands
/// the task to the task model and closes once it was added; a failed add shows the task model's text and
/// keeps everything typed.
class TaskEditorSheet : public QDialog {
    Q_OBJECT
public:
    TaskEditorSheet(AppModel& model, TasksModel& tasks, QWidget* parent);

    const NewTaskDraft& draft() const { return m_draft; }
    bool isSaving() const { return m_saving; }
    /// Adds the task when it may be saved.
    void save();

    /// Presents the sheet over `window` whenever the task model asks for it, and clears the request when it
    /// closes.
    static void presentOn(QWidget& window, AppModel& model, TasksModel& tasks);

private:
    QWidget* row(const QString& label, QWidget* content, bool top = false);
    QWidget* listBox();
    QWidget* dueRow();
    QHBoxLayout* buttonRow();
    QWidget* timeRow();
    QPushButton* dueChoice(const QString& label, int days);
    /// Shows the draft in the controls.
    void refresh();

    AppModel& m_model;
    TasksModel& m_tasks;
    NewTaskDraft m_draft;
    bool m_saving = false;
    QLineEdit* m_title = nullptr;
    QComboBox* m_list = nullptr;
    QLabel* m_listProblem = nullptr;
    QList<QPushButton*> m_dueChoices;
    QDateEdit* m_date = nullptr;
    QCheckBox* m_timed = nullptr;
    QTimeEdit* m_time = nullptr;
    QPlainTextEdit* m_notes = nullptr;
    QLabel* m_error = nullptr;
    QLabel* m_busy = nullptr;
    QPushButton* m_add = nullptr;
};
