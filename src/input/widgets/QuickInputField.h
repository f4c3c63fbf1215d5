#pragma once

#include <QPointer>
#include <QWidget>

class AppModel;
class QLineEdit;
class QMainWindow;
class QToolBar;
class TasksModel;

/// The one-line input: a capsule with a lightning icon and a text field bound to the model's input. Return
/// commits the line as an event, or as a task when it starts with a task word; Escape empties it and lets go of
/// the keyboard focus.
class QuickInputField : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 30;
    static constexpr int kToolbarWidth = 320;
    static constexpr int kMiniWidth = 316;

    /// `place` is "main" (the calendar window's toolbar) or "mini"; `tasks` may be null (no task lines then).
    QuickInputField(AppModel& model,
                    TasksModel* tasks,
                    int width = 230,
                    const QString& place = QStringLiteral("main"),
                    QWidget* parent = nullptr);

    QString place() const { return m_place; }
    QLineEdit* edit() const { return m_edit; }
    /// Commits the current line (what Return does).
    void submit();

    /// Gives the keyboard focus to the field of that place; an empty place means "main". One request
    /// focuses exactly one field.
    static void focusInput(const QString& place);
    /// Adds the toolbar "PlennaMain" to the window: a flexible space, then a 320 × 30 field of place "main";
    /// Ctrl+L focuses it.
    static QToolBar* addToolbar(QMainWindow& window, AppModel& model, TasksModel* tasks);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void showInput();

    AppModel& m_model;
    QPointer<TasksModel> m_tasks;
    QString m_place;
    QLineEdit* m_edit = nullptr;
};
