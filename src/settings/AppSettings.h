#pragma once

#include "events/CalendarRef.h"
#include "settings/CalendarSet.h"
#include "settings/EventTemplate.h"
#include "settings/Prefs.h"

#include <QList>
#include <QMap>
#include <QString>
#include <optional>

/// Everything the settings file stores: what the user configures once and expects on every computer.
struct AppSettings {
    QList<CalendarSet> sets;
    /// Target of new events when the selected set names none.
    std::optional<CalendarRef> defaultCalendar;
    /// Title of the target list of new tasks when the selected set names none.
    std::optional<QString> defaultTaskList;
    /// Sets were made by the importer of another calendar application.
    bool seeded = false;
    /// Calendar key to colour text "#RRGGBB".
    QMap<QString, QString> calendarColors;
    /// Raw value of the colour preset; none or an unknown value means "original".
    std::optional<QString> colorPreset;
    Prefs prefs;
    QList<EventTemplate> templates;

    bool operator==(const AppSettings&) const = default;
};
