#pragma once

#include "shell/widgets/SidebarBackground.h"

#include <QPointer>
#include <optional>

class AppModel;
class QGridLayout;
class TasksModel;

/// The preview and result area under the mini window's input, row by row: what a typed task will be (list, due,
/// title), what a typed event will be (target, date, title and place), or else the last result line with its
/// undo button. It follows the models alone and is empty when none of them has anything to show.
class MiniStatus : public SidebarBackground {
    Q_OBJECT
public:
    MiniStatus(AppModel& model, TasksModel* tasks, QWidget* parent = nullptr);

    /// What shows: "task", "preview", "flash" or "" for nothing.
    QString showing() const { return m_showing; }
    /// Width of a row's label: 56 points times the text size.
    static double labelWidth();

    /// Builds the rows again from the models.
    void rebuild();

Q_SIGNALS:
    /// The content changed (and with it the height it wants).
    void rebuilt();

private:
    void taskRows();
    void eventRows();
    /// One labelled row; a bad value is red and takes up to three lines.
    void row(const QString& label, const QString& value, bool bad, const std::optional<QColor>& dot = std::nullopt);

    AppModel& m_model;
    QPointer<TasksModel> m_tasks;
    QWidget* m_content = nullptr;
    QGridLayout* m_rows = nullptr;
    QString m_showing;
};
