#include "views/timegrid/widgets/TimeGridView.h"

#include "kit/widgets/Theme.h"
#include "model/AppModel.h"
#include "views/WeekLanes.h"
#include "views/timegrid/TimeGridGeometry.h"
#include "views/timegrid/widgets/AllDayRowView.h"
#include "views/timegrid/widgets/TimeGridCanvas.h"
#include "views/timegrid/widgets/TimeGridHeader.h"
#include "views/widgets/EventLook.h"

#include <QDateTime>
#include <QFrame>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimeZone>
#include <QTimer>
#include <QVBoxLayout>

namespace TG = TimeGridGeometry;

TimeGridView::TimeGridView(AppModel& model, QWidget* parent) : QWidget(parent), m_model(model)
{
    setObjectName(QStringLiteral("timegrid"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_header = new TimeGridHeader(*this, this);
    layout->addWidget(m_header);
    connect(m_header, &TimeGridHeader::dayClicked, this, &TimeGridView::showDayRequested);
    layout->addSpacing(6);
    m_allDay = new AllDayRowView(*this, this);
    layout->addSpacing(4);
    layout->addWidget(m_allDay);
    layout->addSpacing(4);
    auto* divider = new QFrame(this);
    divider->setFixedHeight(1);
    divider->setAutoFillBackground(true);
    QPalette dp = divider->palette();
    dp.setColor(QPalette::Window, Theme::current().separator);
    divider->setPalette(dp);
    layout->addWidget(divider);

    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_scroll->setWidgetResizable(false);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_scroll->setAutoFillBackground(false);
    m_canvas = new TimeGridCanvas(*this);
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
                        &AppModel::repeatDraftChanged}) {
        connect(&m_model, signal, this, &TimeGridView::scheduleRebuild);
    }
    for (auto signal : {&AppModel::selectedEventIDChanged,
                        &AppModel::extraSelectedChanged,
                        &AppModel::selectedDayChanged,
                        &AppModel::hiddenChanged,
                        &AppModel::showsHiddenChanged,
                        &AppModel::clipboardChanged,
                        &AppModel::dayMoveChanged}) {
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
    m_rebuildPending = true;
    rebuildNow();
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
    // The scroll bar takes its width from the grid; the header and the all-day row use the same width so
    // their columns stay over the grid's.
    const double w = m_scroll ? m_scroll->viewport()->width() : width();
    return TG::columnWidth(w, gutter(), static_cast<int>(days().size()));
}

double TimeGridView::hourHeight() const
{
    const double viewportH = m_scroll ? m_scroll->viewport()->height() : 0;
    return TG::hourHeight(m_model.local().visibleHours, viewportH);
}

double TimeGridView::gridHeight() const
{
    return 24 * hourHeight();
}

std::optional<int> TimeGridView::todayColumn() const
{
    const QList<Instant> ds = days();
    const Instant now = m_model.clock()();
    for (int i = 0; i < ds.size(); ++i) {
        if (m_model.calendar().isSameDay(ds[i], now))
            return i;
    }
    return std::nullopt;
}

std::optional<int> TimeGridView::todayTintColumn() const
{
    if (days().size() <= 1)
        return std::nullopt;
    return todayColumn();
}

QColor TimeGridView::dayTint(Instant day) const
{
    if (m_model.selectedDay() == m_model.calendar().startOfDay(day))
        return Theme::withOpacity(Theme::current().primary, 0.05);
    return Qt::transparent;
}

QString TimeGridView::zoneHour(int hour) const
{
    const auto zone = secondZone();
    const QList<Instant> ds = days();
    if (!zone || ds.isEmpty())
        return {};
    const Instant at = m_model.calendar().atTime(ds.first(), hour, 0);
    const QDateTime there = QDateTime::fromMSecsSinceEpoch(at.ms(), QTimeZone(zone->toUtf8()));
    return QString::asprintf("%d:%02d", there.time().hour(), there.time().minute());
}

void TimeGridView::setAllDayExpanded(bool expanded)
{
    if (m_allDayExpanded == expanded)
        return;
    m_allDayExpanded = expanded;
    m_allDay->rebuild();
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

    // Timed events: every loaded event that is not a bar of the all-day row.
    QList<EventInfo> timed;
    for (const EventInfo& e : m_model.events()) {
        if (!WeekLanes::isBar(e))
            timed.append(e);
    }
    m_slots.clear();
    for (const Instant day : ds)
        m_slots.append(DayLayout::place(timed, day, cal));

    m_bars = WeekLanes::layout(
        ds, m_model.events(), {}, cal, QString::fromLatin1(EventLook::dragPreviewID), m_model.clock()(), false);

    m_allDay->rebuild();
    m_canvas->rebuild();
    relayout();
    update();
}

void TimeGridView::refreshLook()
{
    m_canvas->relayout();
    m_allDay->update();
    for (QWidget* w : m_allDay->findChildren<QWidget*>())
        w->update();
    m_header->update();
    update();
}

void TimeGridView::relayout()
{
    m_canvas->relayout();
    m_allDay->relayout();
    m_header->update();
    update();
    // The first scroll waits until the grid has its size, so the hour rows have their final height.
    if (m_wantsScroll && m_scroll->viewport()->height() > 0) {
        m_wantsScroll = false;
        scrollToDayStart();
    }
}

void TimeGridView::scrollToDayStart()
{
    const int hour = std::clamp(m_model.prefs().dayStartHour, 0, 23);
    m_scroll->verticalScrollBar()->setValue(static_cast<int>(hour * hourHeight()));
}

void TimeGridView::paintEvent(QPaintEvent*)
{
    const auto col = todayTintColumn();
    if (!col)
        return;
    QPainter p(this);
    p.fillRect(QRectF(gutter() + *col * colW(), 0, colW(), height()),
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
