/*
 * Lists the model's agenda days in a scroll area and builds their widgets in chunks. A change of
 * the days runs rebuild, which copies them and builds the first chunk; later chunks come from
 * fillView as the scroll bar moves or its range changes. section begins a day and leaves it open
 * in the m_open fields, and buildMore adds its timed rows and closes it before the next day
 * begins. placePinned lays a separate header over the viewport, using the positions of the built
 * sections.
 */
#include "shell/widgets/AgendaListView.h"

#include "core/L.h"
#include "kit/widgets/Theme.h"
#include "kit/widgets/ThemeSignal.h"
#include "kit/widgets/UIType.h"
#include "model/AppModel.h"
#include "shell/widgets/AgendaAllDayChip.h"
#include "shell/widgets/AgendaDayHeader.h"
#include "shell/widgets/AgendaTimedRow.h"
#include "shell/widgets/FlowBox.h"

#include <QEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

/// Events built at a time: more than a tall sidebar shows, far fewer than a busy agenda holds.
constexpr int kChunkItems = 24;

} // namespace

AgendaListView::AgendaListView(AppModel& model, QWidget* parent) : QWidget(parent), m_model(model)
{
    setObjectName(QStringLiteral("agenda"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    auto* title = new QLabel(L(QStringLiteral("予定")), this);
    title->setFont(UIType::heading());
    title->setContentsMargins(16, 10, 16, 2);
    ThemeSignal::tint(title, QPalette::WindowText, &Theme::primary);
    // The title is the layout's first item and outlives each rebuild, which clears only what comes
    // after it.
    m_layout->addWidget(title);

    connect(&m_model, &AppModel::agendaDaysChanged, this, &AgendaListView::rebuild);
    // Selection, hiding and the clock change how items look, not which are listed.
    const auto redraw = [this] {
        // There is no scroll area while the agenda is empty, as rebuild then shows the note
        // instead.
        if (m_scroll)
            m_scroll->widget()->update();
        for (QWidget* w : findChildren<AgendaItem*>())
            w->update();
        for (AgendaDayHeader* h : m_headers)
            h->update();
    };
    for (auto signal : {&AppModel::selectedEventIDChanged,
                        &AppModel::extraSelectedChanged,
                        &AppModel::hiddenChanged,
                        &AppModel::showsHiddenChanged,
                        &AppModel::willChange})
        connect(&m_model, signal, this, redraw);
    rebuild();
}

// Builds a day's header and chips and leaves the day open for its timed rows. The open fields hold
// one day only, so the day before must be finished first; buildMore sees to that.
QWidget* AgendaListView::section(const AgendaDay& day, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* header = new AgendaDayHeader(m_model, day.day, box);
    // Kept in day order, with the section box as the header's parent: placePinned reads that box's
    // position to find the day at the top.
    m_headers.append(header);
    column->addWidget(header);

    auto* content = new QVBoxLayout;
    content->setContentsMargins(12, 0, 12, 8);
    content->setSpacing(2);
    if (day.allDay.isEmpty() && day.timed.isEmpty()) {
        auto* none = new QLabel(L(QStringLiteral("予定なし")), box);
        none->setFont(UIType::note());
        none->setContentsMargins(4, 0, 0, 0);
        ThemeSignal::tint(none, QPalette::WindowText, &Theme::secondary);
        content->addWidget(none);
    }
    if (!day.allDay.isEmpty()) {
        auto* chips = new QWidget(box);
        auto* flow = new FlowBox(4, chips);
        for (const EventInfo& e : day.allDay)
            flow->addWidget(new AgendaAllDayChip(m_model, e, day.day, chips));
        auto* wrap = new QVBoxLayout;
        wrap->setContentsMargins(4, 0, 0, 2);
        wrap->addWidget(chips);
        content->addLayout(wrap);
    }
    column->addLayout(content);
    // The timed rows come with the chunks, so a day of hundreds of events builds only what is in reach.
    m_openBox = box;
    m_openContent = content;
    m_openTimed = 0;
    return box;
}

void AgendaListView::rebuild()
{
    const Instant start = m_model.agendaStart();
    // The scroll position is kept only while the first day stays the same. On the first build
    // m_builtStart is empty, so the list starts at 0.
    const bool restart = !m_builtStart || *m_builtStart != start;
    const int keep = m_scroll && !restart ? m_scroll->verticalScrollBar()->value() : 0;
    m_builtStart = start;
    // These headers belong to the scroll area that is about to go, so the pointers must not
    // outlast it.
    m_headers.clear();
    m_pinned = nullptr;
    for (QWidget* old : {static_cast<QWidget*>(m_empty), static_cast<QWidget*>(m_scroll)}) {
        if (!old)
            continue;
        m_layout->removeWidget(old);
        // A press on a row can lead here through the model while that row is still handling its
        // event. The old widgets are therefore hidden now and deleted later from the event loop.
        old->hide();
        old->deleteLater();
    }
    m_empty = nullptr;
    m_scroll = nullptr;
    m_list = nullptr;
    m_column = nullptr;
    m_days.clear();
    m_built = 0;
    m_openBox = nullptr;
    m_openContent = nullptr;
    // Takes out the stretch that an empty agenda left behind; index 0 is the title and stays.
    while (m_layout->count() > 1)
        delete m_layout->takeAt(1);

    const QList<AgendaDay>& days = m_model.agendaDays();
    if (days.isEmpty()) {
        m_empty = new QLabel(
            L(QStringLiteral("この先%@日の予定はありません"), QString::number(AppModel::agendaDayCount)), this);
        m_empty->setFont(UIType::note());
        m_empty->setWordWrap(true);
        m_empty->setContentsMargins(16, 16, 16, 16);
        ThemeSignal::tint(m_empty, QPalette::WindowText, &Theme::secondary);
        m_layout->addWidget(m_empty);
        m_layout->addStretch(1);
        return;
    }
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("agendaScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_list = new QWidget(m_scroll);
    m_list->setAutoFillBackground(false);
    m_column = new QVBoxLayout(m_list);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    // This stretch stays the last item and takes up spare height, so a short list keeps to the
    // top. buildMore inserts the days before it.
    m_column->addStretch(1);
    m_days = days;
    m_built = 0;
    buildMore(kChunkItems);
    // QScrollArea switches on the widget's background fill here, so it has to be switched off
    // again afterwards.
    m_scroll->setWidget(m_list);
    // The list lies on the sidebar's own ground.
    m_list->setAutoFillBackground(false);
    m_layout->addWidget(m_scroll, 1);

    // A child of the viewport and not of the list, so it does not scroll away with the days.
    m_pinned = new AgendaDayHeader(m_model, days.first().day, m_scroll->viewport());
    m_pinned->setObjectName(QStringLiteral("agendaPinnedHeader"));
    m_pinned->hide();
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        fillView();
        placePinned();
    });
    // New rows lengthen the list and so change the range, which calls fillView again. Chunks
    // follow one another this way until enough is built below the visible part.
    connect(m_scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this, &AgendaListView::fillView);
    // Section positions are known only once the layout has run, so the pinned header is placed
    // again when the list or the viewport changes.
    m_list->installEventFilter(this);
    m_scroll->viewport()->installEventFilter(this);
    // A kept position further down than the first days reach builds the days down to it.
    while (keep > 0 && moreToBuild() && m_list->sizeHint().height() < keep + m_scroll->height())
        buildMore(kChunkItems);
    m_scroll->verticalScrollBar()->setValue(keep);
}

bool AgendaListView::moreToBuild() const
{
    // An open day counts even when it has no timed rows left; the next buildMore then just closes
    // it.
    return m_built < m_days.size() || m_openContent;
}

// A day costs one for its header and one for each chip, and each timed row costs one. With 24
// items, a day of 2 chips and 30 timed events uses 3, adds 21 rows and stays open; the next call
// adds the other 9. The count can be overshot, since a day's chips are built together and a day
// that ends exactly on the limit still lets the next one begin.
void AgendaListView::buildMore(int items)
{
    int added = 0;
    while (added < items) {
        if (m_openContent) {
            // m_built already includes the open day, so that day sits one before it.
            const AgendaDay& day = m_days.at(m_built - 1);
            for (; m_openTimed < day.timed.size() && added < items; ++added)
                m_openContent->addWidget(new AgendaTimedRow(m_model, day.timed.at(m_openTimed++), day.day, m_openBox));
            if (m_openTimed < day.timed.size())
                return;
            m_openBox = nullptr;
            m_openContent = nullptr;
        }
        if (m_built >= m_days.size())
            return;
        const AgendaDay& day = m_days.at(m_built++);
        m_column->insertWidget(m_column->count() - 1, section(day, m_list));
        added += 1 + static_cast<int>(day.allDay.size());
    }
}

void AgendaListView::fillView()
{
    if (!m_scroll || !m_list || !moreToBuild())
        return;
    const QScrollBar* bar = m_scroll->verticalScrollBar();
    const int viewH = m_scroll->viewport()->height();
    // With a viewport of 600 and a maximum of 900, position 300 leaves exactly 600 and builds
    // nothing, while 350 leaves 550 and builds a chunk.
    if (bar->maximum() - bar->value() < viewH)
        buildMore(kChunkItems);
}

AgendaDayHeader* AgendaListView::pinnedHeader() const
{
    // isHidden tells whether the header itself was hidden, so the answer holds even while the
    // window is not on screen.
    return m_pinned && !m_pinned->isHidden() ? m_pinned : nullptr;
}

void AgendaListView::placePinned()
{
    if (!m_scroll || !m_pinned || m_headers.isEmpty())
        return;
    const int top = m_scroll->verticalScrollBar()->value();
    // The header of the day that reaches over the top stays there, pushed up by the next day's header.
    int current = -1;
    for (int i = 0; i < m_headers.size(); ++i) {
        if (m_headers[i]->parentWidget()->y() <= top)
            current = i;
    }
    // At the very top the day's own header is in place and needs no copy over it.
    if (current < 0 || top <= 0) {
        m_pinned->hide();
        return;
    }
    const int h = m_headers[current]->height();
    int y = 0;
    // With the list at 500 and a header 30 high, a next section at 520 gives -10, so the pinned
    // header slides up by 10. One at 560 gives 30, which is capped at 0.
    if (current + 1 < m_headers.size())
        y = std::min(0, m_headers[current + 1]->parentWidget()->y() - top - h);
    m_pinned->setDay(m_headers[current]->day());
    m_pinned->setGeometry(0, y, m_scroll->viewport()->width(), h);
    m_pinned->show();
    m_pinned->raise();
}

bool AgendaListView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)
        placePinned();
    return QWidget::eventFilter(watched, event);
}
