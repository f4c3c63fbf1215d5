/*
 * Paints a task as a pill and turns mouse input into task actions. A press stores the pointer and
 * the home position, moves past the threshold shift the widget, and the release decides between
 * drop, completion and opening the editor. The chip works on its own copy of the task and never
 * changes it; changes go through TaskActions. Without task lists to write to, dragging and
 * completing do nothing, while the editor and the menu still open.
 */
#include "tasks/widgets/TaskChip.h"

#include "core/L.h"
#include "kit/widgets/MIcon.h"
#include "kit/widgets/MaterialSymbols.h"
#include "kit/widgets/Theme.h"
#include "kit/widgets/UIType.h"
#include "model/AppModel.h"
#include "tasks/TaskActions.h"
#include "tasks/TaskDrop.h"
#include "tasks/TasksModel.h"
#include "tasks/widgets/TaskEditorPopover.h"
#include "tasks/widgets/TaskMenu.h"
#include "views/widgets/BarView.h"

#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr double kInsetX = 6;
constexpr double kGap = 4;
constexpr double kMark = 14;
constexpr double kRadius = 3;

} // namespace

TaskChip::TaskChip(AppModel& model, const TaskItem& task, QWidget* parent)
    : QWidget(parent), m_model(model), m_task(task)
{
    setObjectName(QStringLiteral("taskChip-") + task.id);
    // The mark lights up under a pointer with no button held, and Qt sends such moves only with
    // tracking on.
    setMouseTracking(true);
    setToolTip(helpText(task, model.calendar()));
    connect(this, &TaskChip::editRequested, this, [this] { TaskEditorPopover::open(m_model, m_task, this); });
}

void TaskChip::installInBars()
{
    BarView::setTaskChipMaker([](AppModel& model, const TaskItem& task, BarView& bar) -> QWidget* {
        auto* chip = new TaskChip(model, task, &bar);
        // The bar clips its chip, so the bar itself follows the pointer.
        chip->setDragTarget(&bar);
        // The bar learns its view's days after it is made; a bar without them (the time grid's) keeps its chip
        // in place.
        chip->setDayAtSource([&bar] { return TaskChip::DayAt(bar.dayAt()); });
        // A child made after its parent is on screen stays hidden until it is shown.
        chip->show();
        return chip;
    });
}

QString TaskChip::helpText(const TaskItem& task, const AppCalendar& calendar)
{
    if (!task.due)
        return L(QStringLiteral("タスク: %@"), {task.title});
    return L(QStringLiteral("タスク: %@（期限 %@）"), {task.title, AppModel::dayLabel(*task.due, calendar)});
}

// Asks the model anew at each call, because the writer is held weakly and may be gone or be of
// another type; both cases give an empty list.
QList<TaskList> TaskChip::lists() const
{
    const auto tasks = std::dynamic_pointer_cast<TasksModel>(m_model.taskWriter().lock());
    return tasks ? tasks->lists() : QList<TaskList>();
}

QRectF TaskChip::markRect() const
{
    return QRectF(kInsetX, (height() - kMark) / 2, kMark, kMark);
}

void TaskChip::paintEvent(QPaintEvent*)
{
    const Theme& theme = Theme::current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), kRadius, kRadius);
    p.fillPath(shape, Theme::withOpacity(theme.secondary, isDragging() ? 0.30 : 0.14));

    const bool enabled = !lists().isEmpty();
    p.setPen(m_markHover && enabled ? theme.accent : theme.primary);
    MIcon::draw(p,
                markRect(),
                m_markHover && enabled ? QStringLiteral("check_box") : QStringLiteral("check_box_outline_blank"),
                kMark,
                MaterialSymbols::font(kMark, false));

    const QFont font = UIType::note();
    const QFontMetricsF fm(font);
    p.setFont(font);
    double x = markRect().right() + kGap;
    // For a chip 120 wide and 20 high the mark covers x 6 to 20, text starts at 24 and ends by
    // 114. A time 30 wide moves the title to 58 and leaves it 56.
    const double right = width() - kInsetX;
    const double baseline = (height() - fm.height()) / 2 + fm.ascent();
    if (m_task.due && m_task.dueHasTime) {
        const QString time = AppModel::timeLabel(*m_task.due);
        p.setPen(Theme::withOpacity(theme.primary, 0.85));
        p.drawText(QPointF(x, baseline), time);
        x += fm.horizontalAdvance(time) + kGap;
    }
    p.setPen(theme.primary);
    p.drawText(QPointF(x, baseline), fm.elidedText(m_task.title, Qt::ElideRight, std::max(0.0, right - x)));
}

void TaskChip::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Global coordinates, since the widget itself moves during a drag and local ones would shift
    // with it.
    m_pressAt = event->globalPosition();
    m_home = mover()->pos();
}

void TaskChip::mouseMoveEvent(QMouseEvent* event)
{
    const bool overMark = markRect().contains(event->position());
    if (overMark != m_markHover) {
        m_markHover = overMark;
        update();
    }
    if (!m_pressAt || !(event->buttons() & Qt::LeftButton) || !dayAt() || lists().isEmpty())
        return;
    // A pointer back at its start gives a zero offset, which isDragging would read as no drag; the
    // tiny offset below keeps the drag alive.
    const QPointF moved = event->globalPosition() - *m_pressAt;
    // A move by (3, 2) is about 3.6 and still a click; (3, 3) is about 4.2 and starts the drag.
    // Once started, the distance no longer counts.
    if (!isDragging() && std::hypot(moved.x(), moved.y()) < kDragThreshold)
        return;
    // The chip follows the pointer, drawn over its neighbours.
    m_drag = moved.isNull() ? QPointF(0.001, 0) : moved;
    mover()->raise();
    mover()->move(m_home + moved.toPoint());
    update();
}

void TaskChip::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_pressAt) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // Cleared first, so that later moves cannot resume this drag.
    m_pressAt.reset();
    if (isDragging()) {
        // Back to its cell at once; the views place it anew once the task has its new day.
        m_drag = QPointF();
        mover()->move(m_home);
        update();
        drop(event->globalPosition());
        return;
    }
    if (markRect().contains(event->position())) {
        // A release on the mark ends here even when nothing can be completed, so it does not open
        // the editor.
        if (!lists().isEmpty())
            TaskActions::complete(m_task, m_model);
        return;
    }
    Q_EMIT editRequested(m_task);
}

void TaskChip::drop(QPointF global)
{
    const DayAt days = dayAt();
    if (!days || lists().isEmpty())
        return;
    // A point without a day is passed on as none; when newDue gives no result, nothing is written.
    if (const auto day = TaskDrop::newDue(m_task, days(global), m_model.clock()(), m_model.calendar()))
        TaskActions::setDue(m_task, *day, m_model);
}

void TaskChip::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = TaskMenu::build(m_task, m_model, lists(), this);
    // popup returns at once, so the menu has to outlive this call and deletes itself when it
    // closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void TaskChip::leaveEvent(QEvent* event)
{
    // No move event follows once the pointer is outside, so the mark would otherwise stay lit.
    m_markHover = false;
    update();
    QWidget::leaveEvent(event);
}
