#pragma once

#include "tasks/TaskItem.h"
#include "tasks/TaskList.h"

#include <QStringList>
#include <QWidget>

class AppModel;
class QLabel;
class QToolButton;

/// One open task in the task column: a completion box, the title and the due line. A click selects (plain),
/// toggles (Ctrl) or extends (Shift) the task selection over the column's `order`.
class TaskRow : public QWidget {
    Q_OBJECT
public:
    TaskRow(const TaskItem& task,
            bool indent,
            AppModel& model,
            const QList<TaskList>& lists,
            const QStringList& order,
            QWidget* parent = nullptr);

    const TaskItem& task() const { return m_task; }
    QLabel* dueLabel() const { return m_due; }
    QToolButton* completeButton() const { return m_complete; }
    bool isSelected() const;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void setHover(bool hover);

    TaskItem m_task;
    AppModel& m_model;
    QList<TaskList> m_lists;
    QStringList m_order;
    QToolButton* m_complete = nullptr;
    QLabel* m_due = nullptr;
    bool m_hover = false;
};
