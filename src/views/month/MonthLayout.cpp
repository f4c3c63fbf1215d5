/*
 * Stateless arithmetic that turns row height, scale and event counts into what a cell shows and
 * where it goes. The header and lane heights feed fit(), whose line count limits visibleLanes();
 * columnLanes() then splits one column's bars into drawn and hidden, and cellFit() shares the
 * remaining lines between timed events and the overflow count. The other functions place bars,
 * rows and the expanded day with the same heights, so drawing and hit testing agree only if
 * callers pass the same values to both.
 */
#include "views/month/MonthLayout.h"

#include "core/L.h"

#include <algorithm>
#include <cmath>

namespace MonthLayout {

double headerHeight(bool quarter, double scale)
{
    return (quarter ? 23 : 28) * scale;
}

double laneHeight(double scale)
{
    return 19 * scale;
}

int fit(double rowH, double headerH, double laneH)
{
    if (laneH <= 0)
        return 0;
    // Four points stay unused: a row of 120 with a header of 28 and lanes of 19 gives 88 / 19, so
    // 4 lines. A row shorter than its header gives 0.
    return std::max(0, static_cast<int>((rowH - headerH - 4) / laneH));
}

int visibleLanes(int fit, int laneCount)
{
    return std::max(0, std::min(fit - 1, laneCount));
}

ColumnLanes columnLanes(const QList<WeekBar>& bars, int col, int visibleLanes)
{
    ColumnLanes out;
    int highest = -1;
    for (int i = 0; i < bars.size(); ++i) {
        if (!bars[i].covers(col))
            continue;
        highest = std::max(highest, bars[i].lane);
        if (bars[i].lane >= visibleLanes)
            out.hidden.append(i);
    }
    // Counts up to the highest covered lane, gaps included, because timed rows must start below
    // it. Bars on lanes 0 and 2 take 3 lanes, or 2 when only 2 are visible.
    out.lanes = highest < 0 ? 0 : std::min(highest + 1, visibleLanes);
    return out;
}

CellFit cellFit(int fit, int columnLanes, int hiddenBars, int timedCount)
{
    CellFit out;
    const int room = fit - columnLanes;
    // With 4 lines and 2 lanes there is room for 2: two timed events both fit, but of three only
    // one is listed and 2 overflow, as the count needs a line. Hidden bars imply that the lanes
    // already fill all but one line, provided the arguments come from visibleLanes() and
    // columnLanes(), so no timed event is listed then.
    out.shown = hiddenBars == 0 && timedCount <= room ? timedCount : std::max(0, room - 1);
    out.overflow = hiddenBars + timedCount - out.shown;
    if (out.overflow >= 1) {
        out.overflowInHeader = fit == 0;
        const QString n = QString::number(out.overflow);
        out.overflowText =
            columnLanes > 0 || out.shown > 0 ? L(QStringLiteral("ほか%@件"), n) : L(QStringLiteral("%@件"), n);
    }
    return out;
}

double rowTop(int week, double rowH, double offset)
{
    return offset - rowH + rowH * week;
}

double lineTop(double headerH, double laneH, int line)
{
    return headerH + laneH * line;
}

QRectF barRect(const WeekBar& bar, double colW, double headerH, double laneH)
{
    // Columns 2 to 4 at a width of 100 give x 204 and width 292: 4 points free at each side, and 2
    // below to separate the lanes.
    return QRectF(
        colW * bar.startCol + 4, headerH + laneH * bar.lane, colW * (bar.endCol - bar.startCol + 1) - 8, laneH - 2);
}

std::optional<int> dayAt(double x, double y, double rowH, double colW, double offset, int dayCount)
{
    if (rowH <= 0 || colW <= 0)
        return std::nullopt;
    // The inverse of rowTop(): with rows of 100 and an offset of 30, row 1 starts at 30, so y 20
    // falls in row 0.
    const double rowF = std::floor((y + rowH - offset) / rowH);
    // Checked before the cast, since converting a non-finite or too large double to int is
    // undefined.
    if (!std::isfinite(rowF) || rowF < 0 || rowF > dayCount)
        return std::nullopt;
    const int row = static_cast<int>(rowF);
    const int column = std::clamp(static_cast<int>(x / colW), 0, 6);
    const int index = 7 * row + column;
    if (index < 0 || index >= dayCount)
        return std::nullopt;
    return index;
}

QString dayNumber(Instant day, const AppCalendar& calendar)
{
    const DateParts p = calendar.parts(day);
    if (p.day == 1)
        return QStringLiteral("%1/1").arg(p.month);
    return QString::number(p.day);
}

QString shortRange(const EventInfo& event, const AppCalendar& calendar)
{
    auto t = [&](Instant i) {
        const DateParts p = calendar.parts(i);
        if (p.minute != 0)
            return QStringLiteral("%1:%2").arg(p.hour).arg(p.minute, 2, 10, QLatin1Char('0'));
        return QString::number(p.hour);
    };
    return t(event.start) + QLatin1Char('-') + t(event.end);
}

QList<WeekBar> panelBars(const QList<WeekBar>& bars, int col, const std::optional<QString>& dragPreviewID)
{
    QList<WeekBar> out;
    for (const WeekBar& b : bars) {
        if (!b.covers(col))
            continue;
        // A bar whose item has no event is kept, as it has no ID to compare.
        if (dragPreviewID && b.item.event() && b.item.event()->eventID == *dragPreviewID)
            continue;
        out.append(b);
    }
    return out;
}

MonthEdge monthEdge(int dayOfMonth, int col)
{
    MonthEdge e;
    // Days 1 to 7 are the ones whose cell above belongs to the previous month. The first also
    // needs a left line, unless it opens the row.
    e.top = dayOfMonth >= 1 && dayOfMonth <= 7;
    e.left = dayOfMonth == 1 && col != 0;
    return e;
}

bool panelOpensUpward(double rowH, int rowsBelow, double headerH, double laneH, int itemCount)
{
    // Two rows of 100 hold 8 items (28 + 152 + 14 = 194) but not 9 (213), with a header of 28 and
    // lanes of 19.
    return rowH * rowsBelow < headerH + laneH * itemCount + 14;
}

QRectF panelRect(const QRectF& cell, int rowsBelow, double headerH, double laneH, int itemCount)
{
    // 4 points above the header (H - 4 high), one lane per bar and timed row, 6 points below.
    const double height = 4 + (headerH - 4) + laneH * itemCount + 6;
    if (panelOpensUpward(cell.height(), rowsBelow, headerH, laneH, itemCount))
        return QRectF(cell.left(), cell.bottom() - 2 - height, cell.width(), height);
    return QRectF(cell.left(), cell.top(), cell.width(), height);
}

} // namespace MonthLayout
