/*
 * Gathers what the time grid needs from the model into one plain value, and answers which column
 * lies under an x. The second zone is settled first because it sets the gutter, which in turn sets
 * the column width. The hit tests then use those stored sizes and do not go back to the model.
 */
#include "views/timegrid/TimeGridFrame.h"

#include "core/L.h"
#include "model/AppModel.h"
#include "views/timegrid/TimeGridGeometry.h"

#include <QDateTime>
#include <QTimeZone>

namespace TG = TimeGridGeometry;

namespace {

// An unset, empty or unrecognised zone name gives none, and the gutter then stays narrow.
std::optional<QTimeZone> secondZone(const AppModel& model)
{
    const auto& zone = model.prefs().secondTimeZone;
    if (!zone || zone->isEmpty())
        return std::nullopt;
    QTimeZone tz(zone->toUtf8());
    if (!tz.isValid())
        return std::nullopt;
    return tz;
}

} // namespace

std::optional<int> TimeGridFrame::todayTintColumn() const
{
    if (days.size() <= 1)
        return std::nullopt;
    return todayColumn;
}

std::optional<int> TimeGridFrame::columnAt(double x) const
{
    return TG::columnAt(x, gutter, colW, static_cast<int>(days.size()));
}

std::optional<int> TimeGridFrame::allDayColumnAt(double x) const
{
    const int n = static_cast<int>(days.size());
    // Checked here because the geometry function answers column 0 when there are no days.
    if (n == 0 || x < gutter)
        return std::nullopt;
    return TG::allDayColumnAt(x - gutter, colW, n);
}

TimeGridFrame TimeGridFrame::of(const AppModel& model, double viewportWidth, double viewportHeight)
{
    const AppCalendar& cal = model.calendar();
    TimeGridFrame f;
    f.days = model.days();
    const std::optional<QTimeZone> zone = secondZone(model);
    f.hasSecondZone = zone.has_value();
    for (int h = 0; h < 24; ++h) {
        // An empty string is still added, so the list has 24 entries and can be indexed by hour.
        if (!zone || f.days.isEmpty()) {
            f.zoneHours << QString();
            continue;
        }
        // With a second zone eight hours behind, the 9:00 entry reads "1:00".
        const Instant at = cal.atTime(f.days.first(), h, 0);
        const QTime there = QDateTime::fromMSecsSinceEpoch(at.ms(), *zone).time();
        f.zoneHours << QString::asprintf("%d:%02d", there.hour(), there.minute());
    }
    f.gutter = TG::gutter(f.hasSecondZone);
    f.colW = TG::columnWidth(viewportWidth, f.gutter, static_cast<int>(f.days.size()));
    f.hourHeight = TG::hourHeight(model.local().visibleHours, viewportHeight);
    // Read once, so today's column and the current minute come from the same instant.
    const Instant now = model.clock()();
    const std::optional<Instant> selected = model.selectedDay();
    for (int i = 0; i < f.days.size(); ++i) {
        if (!f.todayColumn && cal.isSameDay(f.days[i], now))
            f.todayColumn = i;
        // The selected day is compared as it stands, so it matches only when it holds the exact
        // start of a day.
        if (selected && *selected == cal.startOfDay(f.days[i]))
            f.selectedColumn = i;
    }
    const DateParts parts = cal.parts(now);
    f.nowMinute = parts.hour * 60 + parts.minute;
    if (model.prefs().showWeekNumbers && !f.days.isEmpty())
        f.weekText = L(QStringLiteral("%@週"), QString::number(model.weekNumber(f.days.first())));
    return f;
}
