/*
 * Model changes are folded into one rebuild on the next event-loop turn, which discards the old
 * content widget and makes a header and a block of rows for each listed day. A jump request is
 * queued the same way and runs after any pending rebuild, so its target is looked up among the new
 * headers. All scrolling goes through the vertical scroll bar, whose value and range signals place
 * the pinned header again. A position the bar cannot reach yet waits in m_pendingTop until the
 * range grows.
 */
#include "views/list/widgets/EventListView.h"

#include "core/L.h"
#include "kit/widgets/CenterNote.h"
#include "model/AgendaDay.h"
#include "model/AppModel.h"
#include "views/list/ListTexts.h"
#include "views/list/widgets/EventListHeader.h"
#include "views/list/widgets/EventListRow.h"
#include "views/widgets/Motion.h"

#include <QEasingCurve>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <algorithm>

EventListView::EventListView(AppModel& model, QWidget* parent) : QWidget(parent), m_model(model)
{
    setObjectName(QStringLiteral("list"));
    auto* stack = new QStackedLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    m_note = new CenterNote(L(QStringLiteral("この月の予定はありません")), this);
    stack->addWidget(m_note);
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scroll->setWidgetResizable(true);
    m_scroll->viewport()->setAutoFillBackground(false);
    stack->addWidget(m_scroll);

    // It is a child of the viewport rather than of the content, so it neither scrolls nor dies
    // with the content at a rebuild. The empty Instant is replaced by placePinned() before the
    // header is shown.
    m_pinned = new EventListHeader(m_model, Instant(), m_scroll->viewport());
    m_pinned->setObjectName(QStringLiteral("pinnedHeader"));
    m_pinned->hide();
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &EventListView::placePinned);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] {
        // A jump asked for before the content had its height lands once the range allows it.
        QScrollBar* bar = m_scroll->verticalScrollBar();
        // A running animation sets the bar itself, so a waiting position must not interfere.
        // setValue() clamps to the range, so reading the value back tells whether the position was
        // really reached.
        if (m_pendingTop && m_scrollAnimation->state() != QAbstractAnimation::Running) {
            bar->setValue(*m_pendingTop);
            if (bar->value() == *m_pendingTop)
                m_pendingTop.reset();
        }
        placePinned();
    });

    m_scrollAnimation = new QVariantAnimation(this);
    m_scrollAnimation->setDuration(200);
    m_scrollAnimation->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_scrollAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_scroll->verticalScrollBar()->setValue(v.toInt());
    });

    for (auto signal : {&AppModel::eventsChanged,
                        &AppModel::calendarsChanged,
                        &AppModel::anchorChanged,
                        &AppModel::viewModeChanged,
                        &AppModel::settingsChanged,
                        &AppModel::localChanged})
        connect(&m_model, signal, this, &EventListView::scheduleRebuild);
    // Selecting an event selects its day too; only a day chosen on its own scrolls the list.
    connect(&m_model, &AppModel::selectedDayChanged, this, [this] {
        if (!m_model.selectedEventID())
            requestJump(true);
    });
    // rebuildNow() skips the build unless the flag is set, so it is set by hand here to fill the
    // list before the constructor returns.
    m_rebuildPending = true;
    rebuildNow();
}

// Read from m_headers, so an index into this list is also an index into m_headers; jumpNow()
// relies on that.
QList<Instant> EventListView::listedDays() const
{
    QList<Instant> days;
    for (const EventListHeader* h : m_headers)
        days.append(h->day());
    return days;
}

QList<EventListRow*> EventListView::rows() const
{
    return m_content ? m_content->findChildren<EventListRow*>() : QList<EventListRow*>();
}

void EventListView::scheduleRebuild()
{
    if (m_rebuildPending)
        return;
    m_rebuildPending = true;
    QTimer::singleShot(0, this, &EventListView::rebuildNow);
}

void EventListView::rebuildNow()
{
    if (m_rebuildPending) {
        // Cleared before the build, so a change signalled while it runs can schedule another one.
        m_rebuildPending = false;
        const AppCalendar& cal = m_model.calendar();
        const TimeRange range = m_model.visibleRange();
        int count = cal.daysBetween(range.start, range.end);
        // An empty or reversed range still lists a span of 31 days from its start.
        if (count <= 0)
            count = 31;
        QList<EventInfo> events = m_model.events();
        // The sort is stable, so events with the same start keep the model's order.
        std::stable_sort(
            events.begin(), events.end(), [](const EventInfo& a, const EventInfo& b) { return a.start < b.start; });
        const QList<AgendaDay> days = AgendaDay::build(events, range.start, count, cal, false);

        // Rows are rebuilt on the next turn after a change, never inside one of their own mouse handlers.
        // The new content keeps the scroll position (or the one a jump still waits for).
        const int scrollY = m_pendingTop.value_or(m_scroll->verticalScrollBar()->value());
        auto* content = new QWidget;
        content->setObjectName(QStringLiteral("listContent"));
        auto* column = new QVBoxLayout(content);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        // The list is emptied and refilled before the old content is deleted, so a scroll bar
        // signal during the swap finds no deleted header in it.
        m_headers.clear();
        for (const AgendaDay& day : days) {
            auto* header = new EventListHeader(m_model, day.day, content);
            m_headers.append(header);
            column->addWidget(header);
            auto* block = new QWidget(content);
            auto* rows = new QVBoxLayout(block);
            rows->setContentsMargins(16, 0, 16, 10);
            rows->setSpacing(1);
            // All-day events come before the timed ones of the same day.
            for (const auto* list : {&day.allDay, &day.timed}) {
                for (const EventInfo& e : *list)
                    rows->addWidget(new EventListRow(m_model, e, day.day, block));
            }
            column->addWidget(block);
        }
        column->addStretch(1);
        // takeWidget() hands ownership back to the caller, so the old content has to be deleted
        // here.
        delete m_scroll->takeWidget();
        m_content = content;
        m_scroll->setWidget(content);
        // The scroll area gives its widget an opaque ground; the rows draw on the pane's own.
        content->setAutoFillBackground(false);
        // Gives the content its height now, so the bar can have a range that accepts the old
        // position in this same turn.
        content->adjustSize();
        m_scroll->verticalScrollBar()->setValue(scrollY);
        // If the bar stops short, say at 400 for a wanted 900, the 900 is kept and the range
        // handler tries it again.
        m_pendingTop.reset();
        if (m_scroll->verticalScrollBar()->value() != scrollY)
            m_pendingTop = scrollY;
        static_cast<QStackedLayout*>(layout())->setCurrentWidget(days.isEmpty() ? static_cast<QWidget*>(m_note)
                                                                                : m_scroll);
        // The new content is a sibling in the viewport and would cover the pinned header. The
        // stack's page is already chosen at this point, because placePinned() checks whether the
        // scroll area is the one shown.
        m_pinned->raise();
        placePinned();

        // Another month starts at its first listed day (or the day in focus within it).
        if (m_rangeStart != range.start) {
            // The first build asks for no jump, since showEvent() requests one.
            const bool first = !m_rangeStart.has_value();
            m_rangeStart = range.start;
            if (!first)
                requestJump(false);
        }
    }
    // Outside the block above, so a waiting jump runs even when nothing was rebuilt. A jump
    // requested just above is also served here, and its queued timer then finds nothing left to
    // do.
    if (m_jump)
        jumpNow();
}

void EventListView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // No layout manages the pinned header, so its width has to follow the viewport by hand.
    placePinned();
}

void EventListView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    requestJump(false);
}

// m_jump has three states: none, waiting without animation (false) and waiting with it (true). A
// true followed by a false in one turn gives false, and the second request starts no further
// timer.
void EventListView::requestJump(bool animated)
{
    const bool pending = m_jump.has_value();
    // An unanimated request wins over an animated one of the same turn.
    m_jump = pending ? (*m_jump && animated) : animated;
    if (!pending)
        QTimer::singleShot(0, this, [this] {
            rebuildNow();
            if (m_jump)
                jumpNow();
        });
}

void EventListView::jumpNow()
{
    const bool animated = m_jump.value_or(false);
    m_jump.reset();
    const TimeRange range = m_model.visibleRange();
    const auto index = ListTexts::jumpTarget(
        listedDays(), m_model.selectedDay(), m_model.clock()(), range.start, range.end, m_model.calendar());
    if (!index)
        return;
    // New headers have no final y() until the layout has run, so it is forced before the target is
    // read.
    if (m_content && m_content->layout())
        m_content->layout()->activate();
    QScrollBar* bar = m_scroll->verticalScrollBar();
    const int top = m_headers.at(*index)->y();
    // A running animation or an older waiting position would otherwise pull the list away from the
    // new target.
    m_scrollAnimation->stop();
    m_pendingTop.reset();
    if (animated && !Motion::reduced() && isVisible()) {
        m_scrollAnimation->setStartValue(bar->value());
        // Clamped so that the easing ends at the reachable position; with a target of 900 and a
        // maximum of 700, the list would otherwise hit its end before the motion had slowed down.
        m_scrollAnimation->setEndValue(std::clamp(top, bar->minimum(), bar->maximum()));
        m_scrollAnimation->start();
        return;
    }
    bar->setValue(top);
    if (bar->value() != top)
        m_pendingTop = top;
}

// Takes the last header at or above the scroll position: with headers at 0, 120 and 300 and the
// bar at 150, that is the second day. If the first header is still below the position, its day is
// used.
std::optional<Instant> EventListView::topDay() const
{
    const int y = m_scroll->verticalScrollBar()->value();
    std::optional<Instant> day;
    for (const EventListHeader* h : m_headers) {
        if (h->y() > y)
            break;
        day = h->day();
    }
    if (!day && !m_headers.isEmpty())
        day = m_headers.first()->day();
    return day;
}

void EventListView::placePinned()
{
    const auto day = topDay();
    if (!day || !m_scroll->isVisibleTo(this)) {
        m_pinned->hide();
        return;
    }
    const int y = m_scroll->verticalScrollBar()->value();
    int top = 0;
    // The next day's header pushes the pinned one up as it arrives.
    for (const EventListHeader* h : m_headers) {
        if (h->y() > y) {
            // With the next header at 310, the bar at 290 and a pinned height of 30, the result is
            // -10. While the next header is further away than that height, the minimum holds it at
            // 0.
            top = std::min(0, h->y() - y - m_pinned->height());
            break;
        }
    }
    m_pinned->setDay(*day);
    m_pinned->setGeometry(0, top, m_scroll->viewport()->width(), m_pinned->height());
    m_pinned->show();
    m_pinned->raise();
}
