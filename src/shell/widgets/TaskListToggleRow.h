#pragma once

#include <QPushButton>

/// One task list with a check box that says whether a set shows it; the whole row is the button.
class TaskListToggleRow : public QPushButton {
    Q_OBJECT
public:
    /// A row that is not `clickable` lets the pointer through without looking disabled; `faded` draws it at
    /// half opacity; `isTarget` adds the mark of the list that receives new tasks.
    TaskListToggleRow(
        const QString& title, bool on, bool clickable, bool faded, bool isTarget, QWidget* parent = nullptr);

    bool isOn() const { return m_on; }

private:
    bool m_on;
};
