#pragma once

#include "core/Instant.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class AppModel;

/// What the parts of the time grid (header, all-day row, hour grid) draw and hit-test against, worked out once
/// per layout by the grid from the model and its viewport, and handed down to each part: the parts never climb
/// back to the grid to ask.
struct TimeGridFrame {
    QList<Instant> days;
    /// A known second time zone is set: its column takes the left of the gutter.
    bool hasSecondZone = false;
    /// The wall-clock time in the second zone at each hour of the first day ("%d:%02d"); empty strings without
    /// a zone or a day.
    QStringList zoneHours;
    double gutter = 0;
    double colW = 0;
    double hourHeight = 0;
    /// The column of today in either mode, or none.
    std::optional<int> todayColumn;
    /// The minute of the day now, for the current-time line.
    int nowMinute = 0;
    /// The column of the selected day, or none.
    std::optional<int> selectedColumn;
    /// The week box of the header: "%@週" with the week number, or empty.
    QString weekText;

    bool operator==(const TimeGridFrame&) const = default;

    double gridHeight() const { return 24 * hourHeight; }
    /// Today's column tinted in week mode; a single day is not tinted.
    std::optional<int> todayTintColumn() const;
    /// The day column under x in the header and the grid; none over the gutter or past the last column.
    std::optional<int> columnAt(double x) const;
    /// The day column under x in the all-day row, clamped to the columns; none over the gutter.
    std::optional<int> allDayColumnAt(double x) const;

    /// The frame of the moment for a viewport of that size (0 × 0 before the grid is shown).
    static TimeGridFrame of(const AppModel& model, double viewportWidth, double viewportHeight);
};
