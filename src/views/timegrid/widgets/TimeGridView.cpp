#include "views/timegrid/widgets/TimeGridView.h"

#include "kit/widgets/Theme.h"
#include "kit/widgets/ThemeSignal.h"
#include "model/AppModel.h"
#include "views/WeekLanes.h"
#include "views/timegrid/TimeGridGeometry.h"
#include "views/timegrid/widgets/AllDayRowView.h"
#include "views/timegrid/widgets/TimeGridCanvas.h"
#include "views/timegrid/widgets/TimeGridHeader.h"
#include "views/widgets/DatedTaskFeed.h"
#include "views/widgets/EventLook.h"

#include <QDateTime>
#include <QFrame>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimeZone>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>
#include <vector>

namespace TG = TimeGridGeometry;

TimeGridView::TimeGridView(AppModel& model, QWidget* parent) : QWidget(parent), m_model(model)
{
    setObjectName(QStringLiteral("timegrid"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_header = new TimeGridHeader(m_model, this);
    layout->addWidget(m_header);
    connect(m_header, &TimeGridHeader::dayClicked, this, &TimeGridView::showDayRequested);
    layout->addSpacing(6);
    m_allDay = new AllDayRowView(m_model, this);
    connect(m_allDay, &AllDayRowView::newEventRequested, this, &TimeGridView::newEventRequested);
    connect(m_allDay, &AllDayRowView::expandToggled, this, [this] { setAllDayExpanded(!m_allDayExpanded); });
    layout->addSpacing(4);
    layout->addWidget(m_allDay);
    layout->addSpacing(4);
    auto* divider = new QFrame(this);
    divider->setFixedHeight(1);
    divider->setAutoFillBackground(true);
    ThemeSignal::tint(divider, QPalette::Window, &Theme::separator);
    layout->addWidget(divider);

    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_scroll->setWidgetResizable(false);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_scroll->setAutoFillBackground(false);
    m_canvas = new TimeGridCanvas(m_model);
    connect(m_canvas, &TimeGridCanvas::newEventRequested, this, &TimeGridView::newEventRequested);
    m_scroll->setWidget(m_canvas);
    // The scroll area gives its widget an opaque ground; the grid draws on the view's own, under the today tint.
    m_canvas->setAutoFillBackground(false);
    layout->addWidget(m_scroll, 1);

    for (auto signal : {&AppModel::eventsChanged,
                        &AppModel::calendarsChanged,
                        &AppModel::anchorChanged,
                        &AppModel::viewModeChanged,
                        &AppModel::settingsChanged,
                        &AppModel::localChanged,
                        &AppModel::repeatDraftChanged,
                        &AppModel::dragDaysChanged,
                        &AppModel::dayMoveChanged}) {
        connect(&m_model, signal, this, &TimeGridView::scheduleRebuild);
    }
    m_taskFeed = new DatedTaskFeed(m_model, this);
    connect(m_taskFeed, &DatedTaskFeed::changed, this, &TimeGridView::scheduleRebuild);
    // One selection operation (a click that sets the primary, the further events and the day) restyles once.
    connect(&m_model.selection(), &Selection::changed, this, [this](Selection::Fields fields) {
        if (fields & (Selection::Field::PrimaryEvent | Selection::Field::Extra | Selection::Field::Day))
            refreshLook();
    });
    for (auto signal : {&AppModel::hiddenChanged, &AppModel::showsHiddenChanged, &AppModel::clipboardChanged}) {
        connect(&m_model, signal, this, &TimeGridView::refreshLook);
    }
    // The minute tick moves the current-time line and may fade events that just ended; the blocks stay.
    connect(&m_model, &AppModel::willChange, this, &TimeGridView::relayout);
    // A new visible-hours preference changes the hour height: scroll to the day's start again once the rows
    // have their new height.
    m_visibleHours = m_model.local().visibleHours;
    connect(&m_model, &AppModel::localChanged, this, [this] {
        if (m_model.local().visibleHours == m_visibleHours)
            return;
        m_visibleHours = m_model.local().visibleHours;
        QTimer::singleShot(0, this, [this] {
            rebuildNow();
            scrollToDayStart();
        });
    });
    // The pane may be built before the stored settings are read: when they bring another day-start hour, the
    // grid scrolls to it once more.
    connect(&m_model, &AppModel::settingsChanged, this, [this] {
        if (m_scrolledHour && *m_scrolledHour != m_model.prefs().dayStartHour)
            QTimer::singleShot(0, this, [this] {
                rebuildNow();
                scrollToDayStart();
            });
    });
    m_rebuildPending = true;
    rebuildNow();
}

TimeGridFrame TimeGridView::frame() const
{
    // The scroll bar takes its width from the grid; the header and the all-day row use the same width so
    // their columns stay over the grid's.
    const double w = m_scroll ? m_scroll->viewport()->width() : width();
    const double h = m_scroll ? m_scroll->viewport()->height() : 0;
    return TimeGridFrame::of(m_model, w, h);
}

QList<Instant> TimeGridView::days() const
{
    return m_model.days();
}

std::optional<QString> TimeGridView::secondZone() const
{
    const auto& zone = m_model.prefs().secondTimeZone;
    if (!zone || zone->isEmpty() || !QTimeZone(zone->toUtf8()).isValid())
        return std::nullopt;
    return zone;
}

double TimeGridView::gutter() const
{
    return TG::gutter(secondZone().has_value());
}

double TimeGridView::colW() const
{
    return frame().colW;
}

double TimeGridView::hourHeight() const
{
    return frame().hourHeight;
}

double TimeGridView::gridHeight() const
{
    return frame().gridHeight();
}

std::optional<int> TimeGridView::todayColumn() const
{
    return frame().todayColumn;
}

std::optional<int> TimeGridView::todayTintColumn() const
{
    return frame().todayTintColumn();
}

QColor TimeGridView::dayTint(Instant day) const
{
    if (m_model.selectedDay() == m_model.calendar().startOfDay(day))
        return Theme::withOpacity(Theme::current().primary, 0.05);
    return Qt::transparent;
}

QString TimeGridView::zoneHour(int hour) const
{
    return frame().zoneHours.value(hour);
}

void TimeGridView::setAllDayExpanded(bool expanded)
{
    if (m_allDayExpanded == expanded)
        return;
    m_allDayExpanded = expanded;
    m_allDay->rebuild(m_bars, m_allDayExpanded, frame());
    update();
}

void TimeGridView::scheduleRebuild()
{
    if (m_rebuildPending)
        return;
    m_rebuildPending = true;
    QTimer::singleShot(0, this, &TimeGridView::rebuildNow);
}

void TimeGridView::rebuildNow()
{
    if (!m_rebuildPending)
        return;
    m_rebuildPending = false;
    const AppCalendar& cal = m_model.calendar();
    const QList<Instant> ds = days();

    // The ghosts of a drag, a move and the repeat rule being edited are drawn with the events they stand for.
    // The model's list is shared rather than copied when there are no ghosts.
    QList<EventInfo> shown = m_model.events();
    if (const QList<EventInfo>& ghosts = m_model.ghostEvents(); !ghosts.isEmpty())
        shown += ghosts;
    // Timed events: every loaded event that is not a bar of the all-day row.
    std::vector<const EventInfo*> timed;
    timed.reserve(static_cast<size_t>(shown.size()));
    for (const EventInfo& e : std::as_const(shown)) {
        if (!WeekLanes::isBar(e))
            timed.push_back(&e);
    }
    m_slots.clear();
    for (const Instant day : ds)
        m_slots.append(DayLayout::place(timed, day, cal));

    // Dated tasks are bars, except those due at a time from today on: those are chips in the grid.
    QList<TaskItem> tasks;
    QList<TaskItem> timedTasks;
    for (const TaskItem& t : m_taskFeed->tasks())
        (m_model.showsInTimeGrid(t) ? timedTasks : tasks).append(t);
    m_bars = WeekLanes::layout(
        ds, shown, tasks, cal, QString::fromLatin1(EventLook::dragPreviewID), m_model.clock()(), false);

    m_allDay->rebuild(m_bars, m_allDayExpanded, frame());
    m_canvas->rebuild(m_slots);
    m_canvas->setTimedTasks(timedTasks);
    relayout();
}

void TimeGridView::refreshLook()
{
    layOut(frame());
    for (QWidget* w : m_allDay->findChildren<QWidget*>())
        w->update();
    update();
}

void TimeGridView::layOut(const TimeGridFrame& frame)
{
    m_header->setFrame(frame);
    m_canvas->relayout(frame);
    m_allDay->relayout(frame);
}

void TimeGridView::relayout()
{
    layOut(frame());
    update();
    // The first scroll waits until the grid has its size, so the hour rows have their final height.
    if (m_wantsScroll && m_scroll->viewport()->height() > 0) {
        m_wantsScroll = false;
        scrollToDayStart();
    }
}

void TimeGridView::showPresetRange(const QString& value)
{
    QList<int> numbers;
    for (const QString& piece : value.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = piece.toInt(&ok);
        if (ok)
            numbers.append(n);
    }
    if (numbers.size() == 3)
        m_canvas->setNewRange(TimeGridCanvas::NewRange{numbers[0], {numbers[1], numbers[2]}});
}

void TimeGridView::scrollToDayStart()
{
    m_scrolledHour = m_model.prefs().dayStartHour;
    const int hour = std::clamp(m_model.prefs().dayStartHour, 0, 23);
    m_scroll->verticalScrollBar()->setValue(static_cast<int>(hour * frame().hourHeight));
}

void TimeGridView::paintEvent(QPaintEvent*)
{
    const TimeGridFrame& f = m_canvas->frame();
    const auto col = f.todayTintColumn();
    if (!col)
        return;
    QPainter p(this);
    p.fillRect(QRectF(f.gutter + *col * f.colW, 0, f.colW, height()),
               Theme::withOpacity(Theme::current().accent, AppModel::todayTintOpacity));
}

void TimeGridView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The viewport gets its new size when the layout runs; place everything after it.
    QTimer::singleShot(0, this, &TimeGridView::relayout);
    relayout();
}

void TimeGridView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_scrolled) {
        m_scrolled = true;
        m_wantsScroll = true;
    }
    relayout();
}
