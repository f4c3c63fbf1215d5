/*
 * The constructor creates a child widget for each bar and timed event, resizeEvent() stacks them
 * one per lane under the header, and paintEvent() draws the ground, border and day number behind
 * them. Header and lane heights are read from the month view each time, so the panel needs a new
 * resize when they change. Closing is left to the view, which is told to clear its expanded day.
 */
#include "views/month/widgets/MonthDayPanel.h"

#include "core/L.h"
#include "kit/widgets/Theme.h"
#include "kit/widgets/UIType.h"
#include "model/AppModel.h"
#include "views/month/MonthLayout.h"
#include "views/month/widgets/MonthTimedRow.h"
#include "views/month/widgets/MonthView.h"
#include "views/widgets/BarView.h"
#include "views/widgets/EventDayDrag.h"
#include "views/widgets/LinkButton.h"

#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QPushButton>

namespace ML = MonthLayout;

namespace {

constexpr double kInset = 4;
constexpr double kBottomInset = 6;
constexpr double kTextInset = 6;
constexpr double kBorder = 2;

} // namespace

MonthDayPanel::MonthDayPanel(
    MonthView& view, Instant day, const QList<WeekBar>& bars, const QList<EventInfo>& timed, QWidget* parent)
    : QWidget(parent), m_view(view), m_day(day)
{
    setObjectName(QStringLiteral("expandedDay"));
    // Clicks on the panel's empty parts stay in the panel rather than reaching the cells below.
    setAttribute(Qt::WA_NoMousePropagation);
    for (const WeekBar& b : bars) {
        // A copy, reduced to one column on lane 0 with both ends closed, so a bar spanning several
        // days looks complete here and the caller's bar stays unchanged.
        WeekBar closed = b;
        closed.startCol = 0;
        closed.endCol = 0;
        closed.lane = 0;
        closed.startsHere = true;
        closed.endsHere = true;
        auto* bar = new BarView(view.model(), closed, true, this);
        view.eventDrag().watch(bar);
        // The bar asks the month view for the day under a global point, since its own columns no
        // longer say where it lies. The view is captured by pointer and must outlive the bar.
        bar->setDayAt([month = &view](QPointF global) { return month->dayAtGlobal(global); });
        m_bars.append(bar);
    }
    for (const EventInfo& e : timed)
        m_rows.append(new MonthTimedRow(view.model(), e, &view.eventDrag(), 1, this));

    m_close = LinkButton::make(L(QStringLiteral("閉じる")), this);
    m_close->setObjectName(QStringLiteral("closeExpandedDay"));
    connect(m_close, &QPushButton::clicked, this, [this] { m_view.setExpandedDay(std::nullopt); });

    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(QColor(0, 0, 0, static_cast<int>(0.35 * 255)));
    shadow->setBlurRadius(8);
    shadow->setOffset(0, 3);
    setGraphicsEffect(shadow);
}

// The top inset is part of the header height and cancels out: a header of 28 and three lanes of 19
// give 28 + 57 + 6 = 91. MonthLayout::panelRect() computes the same sum with its own constants, so
// the two must change together.
double MonthDayPanel::contentHeight() const
{
    return kInset + (m_view.headerH() - kInset) + m_view.laneH() * itemCount() + kBottomInset;
}

void MonthDayPanel::resizeEvent(QResizeEvent*)
{
    const double headerH = m_view.headerH();
    const double laneH = m_view.laneH();
    const double w = width() - 2 * kInset;
    // One counter runs through both loops, so the timed rows continue on the line after the last
    // bar.
    int line = 0;
    for (BarView* bar : m_bars) {
        bar->setGeometry(QRectF(kInset, ML::lineTop(headerH, laneH, line++), w, laneH - 2).toRect());
        bar->show();
    }
    const double rowH = MonthTimedRow::rowHeight();
    for (MonthTimedRow* row : m_rows) {
        // Centres the row in its lane: a row of 17 in a lane of 19 starts 1 point lower.
        const double top = ML::lineTop(headerH, laneH, line++) + (laneH - rowH) / 2;
        row->setGeometry(QRectF(kInset, top, w, rowH).toRect());
        row->show();
    }
    // Sized first, because the position below is worked out from the button's width and height.
    m_close->adjustSize();
    const double headerTop = kInset;
    const double headerHeight = headerH - kInset;
    m_close->move(static_cast<int>(width() - kInset - m_close->width()),
                  static_cast<int>(headerTop + (headerHeight - m_close->height()) / 2));
}

void MonthDayPanel::paintEvent(QPaintEvent*)
{
    const Theme& theme = Theme::current();
    QPainter p(this);
    // Fills the whole panel, so the cells underneath do not show through between the items.
    p.fillRect(rect(), theme.windowBackground);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Theme::withOpacity(theme.accent, 0.7), kBorder));
    p.setBrush(Qt::NoBrush);
    // A pen is centred on its path, so moving the path in by half the border keeps the full 2
    // points inside the widget.
    p.drawRect(QRectF(rect()).adjusted(kBorder / 2, kBorder / 2, -kBorder / 2, -kBorder / 2));
    p.setFont(UIType::bodyBold());
    p.setPen(theme.primary);
    const QRectF header(kInset + kTextInset, kInset, width() - 2 * kInset, m_view.headerH() - kInset);
    p.drawText(header, Qt::AlignLeft | Qt::AlignVCenter, ML::dayNumber(m_day, m_view.model().calendar()));
}
