/*
 * Shows the calendars, and the task lists when their service is connected, as rows that switch
 * what the selected set contains. The frame of the sheet is built once; the explanation and the
 * rows come from rebuild, which reads everything from the models. A click changes the model alone,
 * whose signal then asks for a rebuild through m_later, so no row updates itself. Without a
 * selected set the rows show the state but cannot switch it.
 */
#include "shell/widgets/VisibleCalendarsSheet.h"

#include "core/L.h"
#include "kit/widgets/Theme.h"
#include "kit/widgets/ThemeSignal.h"
#include "kit/widgets/UIType.h"
#include "model/AppModel.h"
#include "shell/widgets/CalendarChecklist.h"
#include "shell/widgets/CalendarColorSheet.h"
#include "shell/widgets/ShellParts.h"
#include "shell/widgets/TaskListToggleRow.h"
#include "tasks/TaskListSection.h"
#include "tasks/TasksModel.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

VisibleCalendarsSheet::VisibleCalendarsSheet(AppModel& model, TasksModel* tasks, QWidget* parent)
    : QDialog(parent), m_model(model), m_tasks(tasks)
{
    setObjectName(QStringLiteral("visibleCalendars"));
    setWindowTitle(L(QStringLiteral("表示するカレンダー")));
    setFixedSize(420, 600);
    setAutoFillBackground(true);
    ThemeSignal::tint(this, QPalette::Window, &Theme::windowBackground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QVBoxLayout;
    header->setContentsMargins(20, 20, 20, 20);
    header->setSpacing(4);
    auto* title = new QLabel(L(QStringLiteral("表示するカレンダー")), this);
    title->setFont(UIType::heading());
    header->addWidget(title);
    m_explanation = ShellParts::noteLabel(QString(), this);
    m_explanation->setObjectName(QStringLiteral("explanation"));
    header->addWidget(m_explanation);
    column->addLayout(header);
    column->addWidget(ShellParts::dividerLine(this));

    // Only the middle part scrolls; the header above and the button row below stay in place.
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget(scroll);
    m_content = new QVBoxLayout(body);
    m_content->setContentsMargins(20, 20, 20, 20);
    m_content->setSpacing(18);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);
    column->addWidget(ShellParts::dividerLine(this));

    QHBoxLayout* bottom = ShellParts::doneRow(this);
    bottom->setContentsMargins(16, 16, 16, 16);
    column->addLayout(bottom);

    // The signals share one request, so several of them within one event lead to a single rebuild.
    const auto later = [this] { m_later.request(); };
    connect(&m_model, &AppModel::selectedSetIDChanged, this, later);
    connect(&m_model, &AppModel::settingsChanged, this, later);
    // The task model may be null; the sheet then has no task part and listens to the calendar
    // model alone.
    if (m_tasks) {
        connect(m_tasks, &TasksModel::listsChanged, this, later);
        connect(m_tasks, &TasksModel::connectionChanged, this, later);
    }
    // Called directly, not through m_later, so the sheet has its rows before it is first shown.
    rebuild();
}

VisibleCalendarsSheet* VisibleCalendarsSheet::open(AppModel& model, QWidget* window)
{
    // The cast gives null when the writer is gone or is of another type, which leaves out the task
    // lists.
    auto tasks = std::dynamic_pointer_cast<TasksModel>(model.taskWriter().lock());
    auto* sheet = new VisibleCalendarsSheet(model, tasks.get(), window);
    // The sheet deletes itself when closed, so a caller must not keep the returned pointer beyond
    // that.
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setWindowModality(Qt::WindowModal);
    sheet->show();
    return sheet;
}

QString VisibleCalendarsSheet::explanation() const
{
    if (const std::optional<CalendarSet> set = m_model.selectedSet())
        return L(QStringLiteral("セット「%@」に入れるカレンダーを選択します。⋮⋮ をドラッグして並べ替えます"),
                 set->name);
    return L(QStringLiteral("「すべてのカレンダー」では並べ替えだけできます。表示の切り替えは、セットを選択してから"
                            "行ってください"));
}

void VisibleCalendarsSheet::rebuild()
{
    m_explanation->setText(explanation());
    // Taking an item out hands it to this code, and deleting it does not delete its widget. The
    // widget is hidden at once, so it does not show beneath the new rows, and deleted later
    // because one of its events may still be running. The stretch at the end is an item without a
    // widget.
    while (QLayoutItem* item = m_content->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    // The old widget is on its way out, and the pointer has to stay null when the lists are not
    // connected below.
    m_taskLists = nullptr;
    AppModel* model = &m_model;
    // Whether a set is selected decides for both parts whether the rows can be switched.
    const bool setChosen = m_model.selectedSet().has_value();
    CalendarChecklist::Options options;
    options.enabled = setChosen;
    // The checklist keeps no state of its own for these: it asks the model and changes the model
    // through the functions given here.
    options.isOn = [model](const CalInfo& c) { return model->isVisible(c); };
    options.toggle = [model](const CalInfo& c) { model->toggle(c); };
    options.setAll = [model](const QList<CalInfo>& cals, bool on, const QString& scope) {
        model->setCalendars(cals, on, std::nullopt, scope);
    };
    options.recolor = [this](const CalInfo& c) { CalendarColorSheet::open(m_model, c, this); };
    m_checklist = new CalendarChecklist(m_model, options);
    m_content->addWidget(m_checklist);

    // Checked at each rebuild, so the task part comes and goes with the connection while the sheet
    // is open.
    if (m_tasks && m_tasks->connection().state == TasksConnection::State::Connected) {
        m_taskLists = new QWidget;
        m_taskLists->setObjectName(QStringLiteral("taskLists"));
        auto* lists = new QVBoxLayout(m_taskLists);
        lists->setContentsMargins(0, 0, 0, 0);
        lists->setSpacing(2);
        QLabel* heading = ShellParts::noteLabel(LIn("heading", QStringLiteral("タスクのリスト")), m_taskLists);
        heading->setContentsMargins(0, 0, 0, 2);
        lists->addWidget(heading);
        // Looked up once for all the rows. It may have no value, in which case no row gets the
        // target mark.
        const std::optional<QString> target = m_model.taskTarget(m_tasks->lists()).id();
        for (const TaskListSection& section : TaskListSection::make(m_tasks->lists())) {
            // A section without a title adds its rows directly, with no caption above them.
            if (section.title) {
                QLabel* t = ShellParts::noteLabel(*section.title, m_taskLists);
                t->setContentsMargins(22, 6, 0, 2);
                lists->addWidget(t);
            }
            for (const TaskList& list : section.lists) {
                const bool on = m_model.showsTaskList(list.title);
                // Clicks are let through to the row only while a set is selected. Fading needs
                // both no set and a list not shown: with a set, an unchecked row stays at full
                // strength because it can be switched on; without one, a checked row does too.
                auto* button = new TaskListToggleRow(
                    list.title, on, setChosen, !setChosen && !on, target && *target == list.id, m_taskLists);
                // The click comes long after this loop has ended, so the lambda takes its own copy
                // of the title and not a reference to the list.
                const QString title = list.title;
                connect(button, &QPushButton::clicked, this, [model, title] { model->toggleTaskList(title); });
                lists->addWidget(button);
            }
        }
        m_content->addWidget(m_taskLists);
    }
    // Keeps the rows at the top when they are shorter than the sheet. It is added again each time
    // because the loop above removes it.
    m_content->addStretch(1);
}
