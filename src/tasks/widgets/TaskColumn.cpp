/*
 * Shows the task lists of the current set as a header above a scrolling body. It does not patch
 * single rows: a signal from either model or a colour scheme switch makes rebuild replace both
 * parts from the models' present state. The connection state picks the body, which is a failure
 * box, a plain message or the sections of rows. The body also fills the id order that each row
 * receives. Buttons just call the task model, and what they change returns through its signals.
 */
#include "tasks/widgets/TaskColumn.h"

#include "core/L.h"
#include "core/NameStyle.h"
#include "input/widgets/FlashLine.h"
#include "input/widgets/InputStatusLine.h"
#include "kit/widgets/MIcon.h"
#include "kit/widgets/Theme.h"
#include "kit/widgets/ThemeSignal.h"
#include "kit/widgets/UIType.h"
#include "model/AppModel.h"
#include "permissions/Permissions.h"
#include "tasks/TaskColumnRules.h"
#include "tasks/TasksModel.h"
#include "tasks/widgets/TaskRow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Used for list titles and store messages as well as fixed texts, hence the plain text format: a
// title such as "<b>x</b>" appears as typed instead of being read as markup.
QLabel* note(const QString& text, const QColor& colour, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setFont(UIType::note());
    l->setWordWrap(true);
    l->setTextFormat(Qt::PlainText);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
    return l;
}

// The symbol is a child widget laid over the button rather than the button's own icon. It lets
// mouse events through, so that a click on it still reaches the button.
QToolButton* iconButton(const QString& icon, const QString& tip, const QColor& colour, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setAutoRaise(true);
    b->setToolTip(tip);
    b->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    auto* row = new QHBoxLayout(b);
    row->setContentsMargins(0, 0, 0, 0);
    auto* glyph = new MIcon(icon, 18, false, 400, b);
    glyph->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette p = glyph->palette();
    p.setColor(QPalette::WindowText, colour);
    glyph->setPalette(p);
    row->addWidget(glyph);
    b->setFixedSize(22, 22);
    return b;
}

} // namespace

TaskColumn::TaskColumn(AppModel& model, TasksModel& tasks, QWidget* parent)
    : QWidget(parent), m_model(model), m_tasks(&tasks)
{
    setObjectName(QStringLiteral("tasksPanel"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    // A braced list in a for loop needs elements of one type, so this works for signals of the
    // same class with the same parameters. A signal with other parameters needs a connect of its
    // own.
    for (auto signal : {&TasksModel::listsChanged, &TasksModel::connectionChanged, &TasksModel::flashChanged})
        connect(m_tasks, signal, this, &TaskColumn::rebuild);
    for (auto signal : {&AppModel::settingsChanged, &AppModel::selectedSetIDChanged})
        connect(&m_model, signal, this, &TaskColumn::rebuild);
    // Rows, headings and buttons take their colours from the table when made; a switch makes them again.
    connect(&ThemeSignal::instance(), &ThemeSignal::schemeChanged, this, &TaskColumn::rebuild);
    rebuild();
}

void TaskColumn::rebuild()
{
    // Both pointers are null on the first call from the constructor. Later the old parts are
    // hidden at once but deleted by the event loop, because rebuild can run inside a click handler
    // of one of their own buttons: a refresh may change the connection and lead straight back
    // here.
    for (QWidget* old : {m_header, m_body}) {
        if (old) {
            m_column->removeWidget(old);
            old->hide();
            old->deleteLater();
        }
    }
    m_header = header();
    m_body = body();
    m_column->addWidget(m_header);
    // The stretch gives the body all the height that the header leaves.
    m_column->addWidget(m_body, 1);
}

QWidget* TaskColumn::header()
{
    const Theme& theme = Theme::current();
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 16, 16, 10);
    row->setSpacing(6);
    row->addWidget(new MIcon(QStringLiteral("task_alt"), 20, false, 400, bar));
    auto* title = new QLabel(L(QStringLiteral("タスク")), bar);
    title->setFont(UIType::heading());
    row->addWidget(title);
    row->addStretch(1);
    // Refreshing and adding need a readable store, so the other states show the bare title; after
    // a failure the retry button in the body takes the place of refresh.
    if (m_tasks->connection().state == TasksConnection::State::Connected) {
        QToolButton* refresh =
            iconButton(QStringLiteral("refresh"), L(QStringLiteral("再読み込み")), theme.secondary, bar);
        refresh->setObjectName(QStringLiteral("refresh"));
        // The button can outlive the task model, so the guarded pointer is tested when the click
        // comes.
        connect(refresh, &QToolButton::clicked, this, [this] {
            if (m_tasks)
                m_tasks->refresh();
        });
        row->addWidget(refresh);
        row->addWidget(addButton(bar));
    }
    return bar;
}

QWidget* TaskColumn::addButton(QWidget* parent)
{
    const QColor accent = Theme::current().accent;
    auto* add = new QToolButton(parent);
    add->setObjectName(QStringLiteral("addTask"));
    add->setAutoRaise(true);
    add->setToolTip(L(QStringLiteral("タスクを追加")));
    add->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    auto* row = new QHBoxLayout(add);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    auto* icon = new MIcon(QStringLiteral("add_circle"), 18, false, 400, add);
    auto* label = new QLabel(L(QStringLiteral("追加")), add);
    label->setFont(UIType::note());
    // The casts give the braced list one element type. Both parts let the mouse through, which
    // leaves the whole area to the button.
    for (QWidget* w : {static_cast<QWidget*>(icon), static_cast<QWidget*>(label)}) {
        QPalette p = w->palette();
        p.setColor(QPalette::WindowText, accent);
        w->setPalette(p);
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(w);
    }
    // A tool button works out its size from its own icon and text, which are empty here, so the
    // size is taken from the layout. This has to follow the loop that adds the parts.
    add->setFixedSize(row->sizeHint());
    connect(add, &QToolButton::clicked, this, [this] {
        // Just sets the request in the model; the column does not open the sheet itself.
        if (m_tasks)
            m_tasks->setAddingTask(true);
    });
    return add;
}

QWidget* TaskColumn::body()
{
    const Theme& theme = Theme::current();
    const TasksConnection& connection = m_tasks->connection();
    // Cleared before the early returns, so that order() is empty while no rows are shown.
    m_order.clear();
    if (connection.state == TasksConnection::State::Failed)
        return failedBox(connection.text);
    // Covers each state other than Failed and Connected; the model supplies the text to show.
    if (connection.state != TasksConnection::State::Connected) {
        auto* box = new QWidget(this);
        auto* row = new QVBoxLayout(box);
        row->setContentsMargins(16, 0, 16, 0);
        row->addWidget(note(connection.text, theme.secondary, box));
        row->addStretch(1);
        return box;
    }

    auto* body = new QWidget(this);
    auto* stack = new QVBoxLayout(body);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    auto* band = new QWidget(body);
    // The band keeps its height with or without a result line, so the rows below do not jump when
    // one comes or goes.
    band->setFixedHeight(InputStatusLine::height());
    auto* bandRow = new QHBoxLayout(band);
    bandRow->setContentsMargins(16, 0, 16, 8);
    if (const auto& line = m_tasks->flash()) {
        // Kinds other than Error are shown as done.
        const Flash flash(line->kind == TasksModel::Line::Kind::Error ? Flash::Kind::Error : Flash::Kind::Done,
                          line->text,
                          line->undoKey);
        QPointer<TasksModel> tasks = m_tasks;
        bandRow->addWidget(new FlashLine(
            flash,
            [tasks](const QString&) {
                // The key passed in is ignored: undo acts on the task model's own latest state.
                // The guarded pointer covers a model that goes away before the line does.
                if (tasks)
                    tasks->undo();
            },
            band));
    }
    stack->addWidget(band);

    auto* scroll = new QScrollArea(body);
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the content take the width of the viewport, so long notes wrap instead of running out
    // of sight with the horizontal bar off.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("taskRows"));
    auto* sections = new QVBoxLayout(content);
    sections->setContentsMargins(16, 0, 16, 16);
    sections->setSpacing(16);

    // The two lists tell two empty cases apart: nothing visible means the set has no task list,
    // while visible lists without tasks mean that no open task is left.
    const QList<TaskList> visible = m_model.visibleTaskLists(m_tasks->lists());
    QList<TaskList> shown;
    for (const TaskList& list : visible) {
        if (!list.tasks.isEmpty())
            shown << list;
    }
    // The order must be complete before the first row is made, since each row is given it. With
    // lists A (a1, a2), B (empty) and C (c1) it holds a1, a2, c1 and two sections follow. Both
    // loops must use the same ordering, or the ids would not match the rows on screen.
    for (const TaskList& list : shown) {
        for (const TaskItem& t : TaskColumnRules::ordered(list.tasks))
            m_order << t.id;
    }
    for (const TaskList& list : shown) {
        auto* section = new QWidget(content);
        auto* rows = new QVBoxLayout(section);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(2);
        QLabel* name = note(nameStyle(list.title), theme.secondary, section);
        name->setContentsMargins(0, 0, 0, 4);
        rows->addWidget(name);
        for (const TaskItem& t : TaskColumnRules::ordered(list.tasks))
            rows->addWidget(new TaskRow(t, t.parentID.has_value(), m_model, m_tasks->lists(), m_order, section));
        sections->addWidget(section);
    }
    if (visible.isEmpty())
        sections->addWidget(
            note(L(QStringLiteral("このセットにはタスクのリストが入っていません。左下のセットのメニュー → "
                                  "「表示するカレンダー…」で選択できます")),
                 theme.secondary,
                 content));
    else if (shown.isEmpty())
        sections->addWidget(note(L(QStringLiteral("未完了のタスクはありません")), theme.secondary, content));
    // Takes up the spare height, so a few rows stay at the top instead of spreading out.
    sections->addStretch(1);
    scroll->setWidget(content);
    stack->addWidget(scroll, 1);
    return body;
}

QWidget* TaskColumn::failedBox(const QString& message)
{
    auto* box = new QWidget(this);
    auto* stack = new QVBoxLayout(box);
    stack->setContentsMargins(16, 0, 16, 0);
    stack->setSpacing(12);
    stack->addWidget(note(message, Theme::current().red, box));
    auto* open = new QPushButton(L(QStringLiteral("設定を開く")), box);
    open->setFont(UIType::body());
    open->setDefault(true);
    connect(
        open, &QPushButton::clicked, this, [] { Permissions::shared().openSystemSettings(PermissionKind::Reminders); });
    stack->addWidget(open);
    auto* retry = new QPushButton(L(QStringLiteral("再試行")), box);
    retry->setFont(UIType::body());
    // A retry does not touch this box; the column is replaced when the model reports a changed
    // connection.
    connect(retry, &QPushButton::clicked, this, [this] {
        if (m_tasks)
            m_tasks->refresh();
    });
    stack->addWidget(retry);
    stack->addStretch(1);
    return box;
}

QStringList TaskColumn::rowTexts() const
{
    QStringList out;
    for (const TaskRow* row : findChildren<TaskRow*>()) {
        if (!row->isVisibleTo(this) && row->parent() == nullptr)
            continue;
        // A subtask "Milk" whose due label reads "5/3" gives "  Milk / 5/3"; without a due label
        // the line ends after the title.
        QString line = (row->task().parentID ? QStringLiteral("  ") : QString()) + row->task().title;
        if (row->dueLabel())
            line += QStringLiteral(" / ") + row->dueLabel()->text();
        out << line;
    }
    return out;
}
