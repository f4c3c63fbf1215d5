/*
 * Shows one task as a row with a complete button, title and optional due line, and turns clicks
 * and keys into selection changes, the editor, the menu or deletion. The selection lives in
 * AppModel, not in the row: a click writes it there, and the change signal makes the rows repaint.
 * Completing, editing and deleting are handed to TaskActions, TaskEditorPopover and TaskMenu with
 * the row's own copy of the task.
 */
#include "tasks/widgets/TaskRow.h"

#include "core/L.h"
#include "kit/widgets/MIcon.h"
#include "kit/widgets/Theme.h"
#include "kit/widgets/UIType.h"
#include "model/AppModel.h"
#include "tasks/TaskActions.h"
#include "tasks/TaskColumnRules.h"
#include "tasks/widgets/TaskEditorPopover.h"
#include "tasks/widgets/TaskMenu.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

void colour(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::ButtonText, c);
    w->setPalette(p);
}

} // namespace

TaskRow::TaskRow(const TaskItem& task,
                 bool indent,
                 AppModel& model,
                 const QList<TaskList>& lists,
                 const QStringList& order,
                 QWidget* parent)
    : QWidget(parent), m_task(task), m_model(model), m_lists(lists), m_order(order)
{
    // TaskEditorPopover::reopenAfterFailure() looks the row up by this prefix and the task id, so
    // the two must change together.
    setObjectName(QStringLiteral("taskRow-") + task.id);
    // A click gives the row the keyboard, which Delete and Return depend on; the Tab key passes it
    // by.
    setFocusPolicy(Qt::ClickFocus);
    setToolTip(task.notes.value_or(QString()));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(indent ? 22 : 0, 3, 0, 3);
    row->setSpacing(8);

    m_complete = new QToolButton(this);
    m_complete->setObjectName(QStringLiteral("complete"));
    m_complete->setAutoRaise(true);
    m_complete->setToolTip(L(QStringLiteral("完了にする")));
    m_complete->setAccessibleName(L(QStringLiteral("完了にする")));
    m_complete->setFixedSize(22, 22);
    m_complete->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    // setHover() swaps the icon through this layout, so the button must keep one.
    auto* box = new QHBoxLayout(m_complete);
    box->setContentsMargins(0, 0, 0, 0);
    auto* icon = new MIcon(QStringLiteral("check_box_outline_blank"), 18, false, 400, m_complete);
    icon->setObjectName(QStringLiteral("box"));
    // The icon covers part of the button; without this, it would be the target of the pointer
    // there instead of the button.
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    colour(icon, Theme::current().secondary);
    box->addWidget(icon);
    connect(m_complete, &QToolButton::clicked, this, [this] { TaskActions::complete(m_task, m_model); });
    row->addWidget(m_complete, 0, Qt::AlignTop);

    auto* text = new QVBoxLayout;
    text->setSpacing(2);
    auto* title = new QLabel(task.title, this);
    title->setObjectName(QStringLiteral("title"));
    title->setTextFormat(Qt::PlainText);
    title->setWordWrap(true);
    title->setFont(UIType::body());
    text->addWidget(title);
    // A task without a due line gets no label at all, and m_due is not assigned here.
    if (const auto due = TaskColumnRules::dueLine(task, model.clock()(), model.calendar())) {
        m_due = new QLabel(due->text, this);
        m_due->setObjectName(QStringLiteral("due"));
        m_due->setFont(UIType::note());
        colour(m_due, due->late ? Theme::current().red : Theme::current().secondary);
        text->addWidget(m_due);
    }
    row->addLayout(text, 1);
    // Lets clicks on the text land on the row itself. It must run after the title and due labels
    // are created, as it finds only those that exist.
    for (QLabel* l : findChildren<QLabel*>())
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(&m_model, &AppModel::selectedTaskIDsChanged, this, qOverload<>(&QWidget::update));
}

bool TaskRow::isSelected() const
{
    return m_model.selectedTaskIDs().contains(m_task.id);
}

void TaskRow::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing outside the row abandons the click, so the user can back out by dragging away.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return QWidget::mouseReleaseEvent(event);
    const Qt::KeyboardModifiers mods = event->modifiers();
    using Click = TaskColumnRules::Click;
    // Ctrl wins when both are held.
    const Click kind = mods & Qt::ControlModifier ? Click::Toggle
                       : mods & Qt::ShiftModifier ? Click::Range
                                                  : Click::Plain;
    // focusInEvent() clears the event selection too, but only when the row gains focus. A row that
    // already has it relies on this call.
    if (kind != Click::Plain)
        m_model.clearEventSelection();
    // The new ids and anchor are both worked out from the old pair before either setter runs, so
    // the calculation never sees a half-updated selection.
    const TaskColumnRules::Selected after =
        TaskColumnRules::click({m_model.selectedTaskIDs(), m_model.taskSelectionAnchor()}, m_task.id, kind, m_order);
    m_model.setSelectedTaskIDs(after.ids);
    m_model.setTaskSelectionAnchor(after.anchor);
    update();
    // Ctrl and Shift clicks only change the selection. The editor opens last, when the model
    // already holds the new selection.
    if (kind == Click::Plain)
        TaskEditorPopover::open(m_model, m_task, this);
}

void TaskRow::paintEvent(QPaintEvent*)
{
    // An unselected row paints nothing of its own and shows the background behind it.
    if (!isSelected())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Theme::withOpacity(Theme::current().accent, 0.15));
    p.drawRoundedRect(QRectF(rect()), 6, 6);
}

void TaskRow::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    setHover(true);
}

void TaskRow::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    setHover(false);
}

void TaskRow::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // Keeps events and tasks from staying selected together once the keyboard moves to a task.
    m_model.clearEventSelection();
}

// Replaces the icon with a new one for the hover state. The old icon is looked up first, because
// both carry the name "box" for a moment and the search could otherwise return the new one.
void TaskRow::setHover(bool hover)
{
    m_hover = hover;
    auto* old = m_complete->findChild<MIcon*>(QStringLiteral("box"));
    auto* icon = new MIcon(
        hover ? QStringLiteral("check_box") : QStringLiteral("check_box_outline_blank"), 18, false, 400, m_complete);
    icon->setObjectName(QStringLiteral("box"));
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    colour(icon, hover ? Theme::current().accent : Theme::current().secondary);
    // The new icon takes over the place in the layout before the old one is deleted, so the button
    // is not left with an empty layout in between.
    m_complete->layout()->replaceWidget(old, icon);
    delete old;
    // A child added to a widget that is already on screen stays hidden until it is shown.
    icon->show();
}

void TaskRow::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = TaskMenu::build(m_task, m_model, m_lists, this);
    // popup() returns at once, so the menu has to delete itself; otherwise each right click would
    // leave one more child on the row.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void TaskRow::keyPressEvent(QKeyEvent* event)
{
    // A held key repeats the request; the one confirmation stays until it is answered.
    if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) {
        // Repeats are dropped here but still count as handled, so holding the key does not pass
        // them on to the parent.
        if (!event->isAutoRepeat())
            TaskMenu::confirmDelete(m_task, m_model, m_lists, this);
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        TaskEditorPopover::open(m_model, m_task, this);
        return;
    }
    // Other keys go to the base class, which ignores them so that a parent widget can use them.
    QWidget::keyPressEvent(event);
}
