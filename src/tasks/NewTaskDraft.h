#pragma once

#include "core/AppCalendar.h"

#include <QString>
#include <optional>

/// What the new-task sheet holds while the user types: the title, the chosen list, the due day with an
/// optional time of day, and the notes. The day choices and the time switch move between states the same way
/// whatever control the user touched.
struct NewTaskDraft {
    QString title;
    /// Empty while no list is chosen.
    QString listID;
    bool hasDue = false;
    /// The start of the due day.
    Instant due;
    bool hasTime = false;
    int hour = 9;
    int minute = 0;
    QString notes;

    /// A draft for today in `calendar`.
    static NewTaskDraft startingOn(Instant now, const AppCalendar& calendar);

    /// The title without the blanks (every kind of space and the tab) at either end; line breaks stay.
    static QString trimmedTitle(const QString& title);
    /// A non-blank title and a chosen list.
    bool canSave() const;

    /// The due day `days` after today.
    void setDue(int days, Instant now, const AppCalendar& calendar);
    /// A picked day.
    void pickDay(Instant day, const AppCalendar& calendar);
    /// The time switch; switching it on without a due day takes today.
    void setTimed(bool on, Instant now, const AppCalendar& calendar);
    /// A picked time: it is timed from now on, on today when no day was chosen.
    void pickTime(int hour, int minute, Instant now, const AppCalendar& calendar);
    /// Timed only together with a due day.
    bool withTime() const { return hasDue && hasTime; }
    /// Which day choice shows as chosen: "なし", "今日", "明日", or none for another day.
    std::optional<int> chosenDay(Instant now, const AppCalendar& calendar) const;

    /// The due value to store: none without a due day; the day at the time (second 0) when timed; else the
    /// start of the day.
    std::optional<Instant> dueValue(const AppCalendar& calendar) const;
};
