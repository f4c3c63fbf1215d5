/*
 * Shows weeks of days as a scrolling grid under a row of weekday names. Model signals that change
 * the content schedule one merged rebuild, which spreads events and tasks over reusable week rows
 * and then builds the expanded day's panel from them; signals that change only the look repaint.
 * Wheel input is caught by a filter on the application while the view is shown and fed to the
 * scroller, which answers through hooks that step the model by weeks or animate the offset back to
 * 0. Rows and panel are placed from that shared offset, so they must be placed again after each
 * change of it.
 */
#include "views/month/widgets/MonthView.h"

#include "core/DateText.h"
#include "kit/widgets/Theme.h"
#include "kit/widgets/UIType.h"
#include "model/AppModel.h"
#include "views/DayItems.h"
#include "views/WeekLanes.h"
#include "views/month/MonthLayout.h"
#include "views/month/widgets/MonthDayPanel.h"
#include "views/month/widgets/MonthWeekRow.h"
#include "views/widgets/DatedTaskFeed.h"
#include "views/widgets/EventDayDrag.h"
#include "views/widgets/EventLook.h"

#include <QApplication>
#include <QDialog>
#include <QPainter>
#include <QTimer>
#include <QVariantAnimation>
#include <QWheelEvent>
#include <cmath>

namespace ML = MonthLayout;

/// The scroller's snap timer on the event loop.
class MonthView::SnapTimer : public MonthScroller::Deferred {
public:
    SnapTimer()
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            // Runs a copy, because the callback may itself call start or cancel, which replace
            // m_fn while it is being executed.
            if (const auto fn = m_fn)
                fn();
        });
    }
    void start(int ms, std::function<void()> fn) override
    {
        m_fn = std::move(fn);
        m_timer.start(ms);
    }
    void cancel() override
    {
        m_timer.stop();
        m_fn = nullptr;
    }

private:
    QTimer m_timer;
    std::function<void()> m_fn;
};

MonthView::MonthView(AppModel& model, QWidget* parent)
    : QWidget(parent), m_model(model), m_quarter(model.viewMode() == ViewMode::Quarter)
{
    m_gridArea = new QWidget(this);
    m_gridArea->setObjectName(QStringLiteral("monthGrid"));
    m_drag = new EventDayDrag(
        m_model, [this](QPointF global) { return dayAtGlobal(global); }, this);
    m_taskFeed = new DatedTaskFeed(m_model, this);
    connect(m_taskFeed, &DatedTaskFeed::changed, this, &MonthView::scheduleRebuild);

    m_snapTimer = std::make_unique<SnapTimer>();
    MonthScroller::Hooks hooks;
    hooks.scrollMonth = [this](int weeks) { m_model.scrollMonth(weeks); };
    hooks.animateToRest = [this](double seconds) { animateToRest(seconds); };
    // The scroller is given the timer itself, so the timer has to exist first. It is also declared
    // before the scroller and is therefore destroyed after it.
    m_scroller = std::make_unique<MonthScroller>(*m_snapTimer, std::move(hooks));
    m_rest = new QVariantAnimation(this);
    m_rest->setEasingCurve(QEasingCurve::InOutQuad);
    // Each animation step writes the offset into the scroller and places the rows, so the scroller
    // remains the one source of the offset.
    connect(m_rest, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_scroller->setOffset(v.toDouble());
        placeRows();
    });

    for (auto signal : {&AppModel::eventsChanged,
                        &AppModel::calendarsChanged,
                        &AppModel::anchorChanged,
                        &AppModel::monthScrollChanged,
                        &AppModel::viewModeChanged,
                        &AppModel::settingsChanged,
                        &AppModel::localChanged,
                        &AppModel::dragDaysChanged,
                        &AppModel::dayMoveChanged,
                        &AppModel::repeatDraftChanged}) {
        connect(&m_model, signal, this, &MonthView::scheduleRebuild);
    }
    // These signals are also in the list above. The rebuild is deferred, so the check closes the
    // panel first and the rebuild doesn't make it again for a period that has been left.
    for (auto signal : {&AppModel::anchorChanged,
                        &AppModel::monthScrollChanged,
                        &AppModel::viewModeChanged,
                        &AppModel::settingsChanged}) {
        connect(&m_model, signal, this, &MonthView::checkRangeStart);
    }
    // dayMoveChanged is in both lists: the rows repaint right away with the new opacity, and the
    // ghost follows with the rebuild.
    for (auto signal : {&AppModel::selectedEventIDChanged,
                        &AppModel::extraSelectedChanged,
                        &AppModel::selectedDayChanged,
                        &AppModel::hiddenChanged,
                        &AppModel::showsHiddenChanged,
                        &AppModel::clipboardChanged,
                        &AppModel::dayMoveChanged}) {
        connect(&m_model, signal, this, &MonthView::refreshLook);
    }
    // The minute tick may move today and fade events that just ended.
    connect(&m_model, &AppModel::willChange, this, &MonthView::scheduleRebuild);
    m_rangeStart = m_model.visibleRange().start;
    m_rebuildPending = true;
    rebuildNow();
}

MonthView::~MonthView()
{
    if (m_filtering)
        qApp->removeEventFilter(this);
}

int MonthView::weeks() const
{
    // At least 1, because rowH divides by it.
    return std::max(1, m_model.gridWeeks());
}

double MonthView::rowH() const
{
    // A view lower than the weekday row gives 0, not a negative height. With 600 pixels left for 6
    // weeks a row is 100 high.
    return std::max(0.0, (height() - ML::kWeekdayRowHeight) / weeks());
}

double MonthView::colW() const
{
    return width() / 7.0;
}

double MonthView::headerH() const
{
    return ML::headerHeight(m_quarter, UIType::scale());
}

double MonthView::laneH() const
{
    return ML::laneHeight(UIType::scale());
}

int MonthView::fit() const
{
    return ML::fit(rowH(), headerH(), laneH());
}

double MonthView::offset() const
{
    return m_scroller->offset();
}

std::optional<Instant> MonthView::dayAt(QPointF gridPoint) const
{
    // The index counts from the first day of the upper margin row, so it must be used with this
    // list and not with monthDays.
    const QList<Instant> days = m_model.monthDaysWithMargin();
    const auto index = ML::dayAt(gridPoint.x(), gridPoint.y(), rowH(), colW(), offset(), static_cast<int>(days.size()));
    if (!index)
        return std::nullopt;
    return days[*index];
}

std::optional<Instant> MonthView::dayAtGlobal(QPointF global) const
{
    return dayAt(m_gridArea->mapFromGlobal(global));
}

void MonthView::dragDays(Instant pressed, Instant current)
{
    m_model.dragDays(pressed, current);
}

void MonthView::finishDragDays()
{
    m_model.finishDragDays();
}

void MonthView::setExpandedDay(std::optional<Instant> day)
{
    // The panel finds its column by comparing instants for equality with the grid's days, so a
    // time within the day would match none.
    if (day)
        day = m_model.calendar().startOfDay(*day);
    // The second test lets a repeated call try again when the day is set but has no panel, as
    // happens when the day was not in the grid.
    if (day == m_expandedDay && (m_panel != nullptr) == day.has_value())
        return;
    m_expandedDay = day;
    placePanel();
}

void MonthView::scheduleRebuild()
{
    if (m_rebuildPending)
        return;
    m_rebuildPending = true;
    // A direct rebuildNow may get there first and clear the flag; the timer then finds nothing to
    // do. Passing this as context makes Qt drop the call if the view is gone.
    QTimer::singleShot(0, this, [this] {
        if (m_rebuildPending)
            rebuildNow();
    });
}

void MonthView::rebuildNow()
{
    m_rebuildPending = false;
    const AppCalendar& cal = m_model.calendar();
    const QList<Instant> days = m_model.monthDaysWithMargin();
    // The list holds whole weeks, margins included: 6 weeks and 2 margin rows make 56 days and 8
    // rows.
    const int rowCount = static_cast<int>(days.size() / 7);
    // The ghosts of a new event dragged out, of a move and of a repeat rule join the bars and the timed rows.
    const QList<EventInfo>& events = m_model.events();
    const QList<EventInfo> barEvents = events + m_model.ghostEvents();
    QList<EventInfo> timedEvents = events;
    if (const std::optional<EventInfo> move = m_model.movePreview())
        timedEvents.append(*move);
    timedEvents += m_model.repeatPreview();
    const QHash<Instant, QList<EventInfo>> timed = DayItems::timedByDay(days, timedEvents, cal);
    const QList<TaskItem> tasks = m_taskFeed->tasks();
    const Instant today = m_model.clock()();
    const std::optional<QString> pinned = QString::fromLatin1(EventLook::dragPreviewID);

    // Existing rows are kept and refilled; only the difference in number is deleted or created.
    while (m_rows.size() > rowCount)
        delete m_rows.takeLast();
    while (m_rows.size() < rowCount) {
        auto* row = new MonthWeekRow(*this, m_gridArea);
        row->show();
        m_rows.append(row);
    }
    placeRows();
    for (int w = 0; w < rowCount; ++w) {
        MonthWeekRow::Content content;
        content.week = w;
        content.days = days.mid(7 * w, 7);
        content.bars = WeekLanes::layout(content.days, barEvents, tasks, cal, pinned, today, true);
        // A day without timed events adds an empty list, which keeps the entries in step with the
        // columns.
        for (const Instant d : content.days)
            content.timed.append(timed.value(d));
        m_rows[w]->setContent(content);
    }
    // Comes last, since the panel takes its bars and timed events from the contents just set on
    // the rows.
    placePanel();
}

void MonthView::refreshLook()
{
    // The panel stays open only while its day is the selected one. Code that expands a day must
    // select it as well, or the next signal that lands here closes the panel.
    if (m_expandedDay && m_model.selectedDay() != m_expandedDay)
        setExpandedDay(std::nullopt);
    for (MonthWeekRow* row : m_rows)
        row->update();
    if (m_panel)
        m_panel->update();
}

void MonthView::checkRangeStart()
{
    // Compares the start so that, for example, a settings change that leaves the period alone
    // doesn't close the expanded day.
    const Instant start = m_model.visibleRange().start;
    if (start == m_rangeStart)
        return;
    m_rangeStart = start;
    setExpandedDay(std::nullopt);
}

void MonthView::placeRows()
{
    const double h = rowH();
    for (int w = 0; w < m_rows.size(); ++w) {
        // Both edges are rounded, not the height, so neighbours share an edge and leave no gap or
        // overlap. Edges at 100.4, 200.8 and 301.2 become 100, 201 and 301, giving rows 101 and
        // 100 high.
        const int top = static_cast<int>(std::lround(ML::rowTop(w, h, offset())));
        const int bottom = static_cast<int>(std::lround(ML::rowTop(w + 1, h, offset())));
        m_rows[w]->setGeometry(0, top, m_gridArea->width(), bottom - top);
    }
    movePanel();
}

void MonthView::placePanel()
{
    if (m_panel) {
        // Deletion waits for the event loop, so without hiding it the old panel could still be
        // drawn together with the new one.
        m_panel->hide();
        m_panel->deleteLater();
        m_panel = nullptr;
    }
    if (!m_expandedDay)
        return;
    // If no row holds the day, there is no panel but m_expandedDay stays set, and a later rebuild
    // looks for it again.
    for (int w = 0; w < m_rows.size(); ++w) {
        const MonthWeekRow::Content& content = m_rows[w]->content();
        const int col = static_cast<int>(content.days.indexOf(*m_expandedDay));
        if (col < 0)
            continue;
        const QList<WeekBar> bars = ML::panelBars(content.bars, col, QString::fromLatin1(EventLook::dragPreviewID));
        m_panel = new MonthDayPanel(*this, *m_expandedDay, bars, content.timed.value(col), m_gridArea);
        // Must be set before movePanel, which reads it to find the cell.
        m_panelCell = {w, col};
        movePanel();
        m_panel->raise();
        m_panel->show();
        return;
    }
}

void MonthView::movePanel()
{
    if (!m_panel)
        return;
    const auto [w, col] = m_panelCell;
    const QRectF cell(colW() * col, ML::rowTop(w, rowH(), offset()), colW(), rowH());
    // The second argument counts the rows from the cell's own to the last one above the lower
    // margin. Row 0 is the upper margin, so with 6 weeks and row 2 it is 6 − 2 + 1 = 5.
    m_panel->setGeometry(ML::panelRect(cell, weeks() - w + 1, headerH(), laneH(), m_panel->itemCount()).toRect());
}

void MonthView::animateToRest(double seconds)
{
    // A step by weeks may have left a rebuild pending. Running it now keeps the old days from
    // being drawn at the new offset until the event loop turns.
    if (m_rebuildPending)
        rebuildNow();
    m_rest->stop();
    // Starts from wherever the grid is, so an animation that was interrupted continues without a
    // jump.
    m_rest->setStartValue(offset());
    m_rest->setEndValue(0.0);
    m_rest->setDuration(static_cast<int>(std::lround(seconds * 1000)));
    m_rest->start();
    placeRows();
}

void MonthView::paintEvent(QPaintEvent*)
{
    const Theme& theme = Theme::current();
    const AppCalendar& cal = m_model.calendar();
    QPainter p(this);
    p.fillRect(QRectF(0, 0, width(), ML::kWeekdayRowHeight), theme.windowBackground);
    p.setFont(UIType::note());
    const QList<Instant> days = m_model.monthDays();
    const double w = colW();
    // The names come from the first seven days of the period, so their order follows the model's
    // start of the week.
    for (int i = 0; i < 7 && i < days.size(); ++i) {
        const int weekday = cal.weekday(days[i]);
        p.setPen(theme.weekday(weekday, theme.secondary));
        p.drawText(QRectF(w * i, 0, w, ML::kWeekdayRowHeight),
                   Qt::AlignCenter,
                   DateText::string(days[i], QStringLiteral("E")));
    }
    p.fillRect(QRectF(0, ML::kWeekdayRowHeight - 1, width(), 1), theme.separator);
}

void MonthView::resizeEvent(QResizeEvent*)
{
    m_gridArea->setGeometry(0,
                            static_cast<int>(ML::kWeekdayRowHeight),
                            width(),
                            std::max(0, height() - static_cast<int>(ML::kWeekdayRowHeight)));
    m_scroller->setRowH(rowH());
    // The lanes and rows that fit depend on the row height.
    m_rebuildPending = true;
    rebuildNow();
}

void MonthView::showEvent(QShowEvent* event)
{
    startScroller();
    QWidget::showEvent(event);
}

void MonthView::hideEvent(QHideEvent* event)
{
    stopScroller();
    QWidget::hideEvent(event);
}

void MonthView::startScroller()
{
    // Done before the early return, so a call with the filter already installed still updates the
    // row height.
    m_scroller->setRowH(rowH());
    if (m_filtering)
        return;
    // The filter sits on the application because wheel events go to the widget under the pointer,
    // which is often a child row or bar. m_filtering keeps installing and removing in pairs.
    qApp->installEventFilter(this);
    m_filtering = true;
}

void MonthView::stopScroller()
{
    if (m_filtering) {
        qApp->removeEventFilter(this);
        m_filtering = false;
    }
    // The animation stops first, so it can't write another offset after the scroller has stopped;
    // the rows are then placed at the offset that remains.
    m_rest->stop();
    m_scroller->stop();
    placeRows();
}

bool MonthView::takesWheel(QWidget* receiver, QPointF global) const
{
    QWidget* win = receiver->window();
    // Input over another window is never the grid's.
    if (win != window())
        return false;
    MonthScroller::Place place;
    place.inMainWindow = win->objectName() == QLatin1String("main");
    place.sheetShown = QApplication::activeModalWidget() != nullptr;
    // A visible modal dialog that is a direct child of the window counts as a sheet too, beside
    // the application's active modal widget.
    for (QDialog* d : win->findChildren<QDialog*>(Qt::FindDirectChildrenOnly)) {
        if (d->isVisible() && d->windowModality() != Qt::NonModal)
            place.sheetShown = true;
    }
    const QPointF at = win->mapFromGlobal(global);
    place.x = at.x();
    place.y = at.y();
    place.searching = MonthScroller::isSearching(m_model.searchText());
    // The pointer and the frame are both in window coordinates. The frame is set afresh for each
    // wheel event because the view may have moved or changed size.
    m_scroller->setFrame(QRectF(mapTo(win, QPoint(0, 0)), size()));
    return m_scroller->takes(place);
}

bool MonthView::eventFilter(QObject* watched, QEvent* event)
{
    // This filter sees the events of the whole application, so the cheap type test comes first.
    if (event->type() != QEvent::Wheel || !isVisible())
        return false;
    // Qt also passes wheel events through the window object, which is not a QWidget; those go on
    // and come back addressed to a widget.
    auto* receiver = qobject_cast<QWidget*>(watched);
    if (!receiver)
        return false;
    auto* wheel = static_cast<QWheelEvent*>(event);
    if (!takesWheel(receiver, wheel->globalPosition()))
        return false;
    // Devices that report pixels scroll by them directly; a wheel without pixel data goes through
    // scrollAngle with its angle instead.
    const bool precise = !wheel->pixelDelta().isNull();
    const double dy = precise ? wheel->pixelDelta().y() : wheel->angleDelta().y();
    if (dy != 0) {
        // Otherwise the next animation step would overwrite the offset this input sets.
        m_rest->stop();
        m_scroller->setRowH(rowH());
        if (precise)
            m_scroller->scroll(dy, true);
        else
            m_scroller->scrollAngle(dy);
        // The scroll may have stepped the model to other weeks. Rebuilding here lets the new days
        // and the new offset appear in the same paint.
        if (m_rebuildPending)
            rebuildNow();
        placeRows();
    }
    // Consumed even when dy is 0, so a purely horizontal scroll over the grid reaches no widget
    // beneath.
    return true;
}
