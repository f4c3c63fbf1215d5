#pragma once

#include "core/AppCalendar.h"
#include "events/EventInfo.h"
#include "settings/SettingsRoute.h"

#include <QMap>
#include <QString>
#include <functional>
#include <optional>

class AppModel;
class MainWindow;

/// The scripted scene of automation mode: environment variables applied to the model in a fixed order, then
/// the capture scheduled after PLENNA_DELAY seconds.
class SnapshotScene {
public:
    using Env = QMap<QString, QString>;

    /// The process environment, read once.
    static Env environment();
    /// The years a date value may name.
    static constexpr int kFirstYear = 1;
    static constexpr int kLastYear = 9999;

    /// A date value "year-month-day" (decimal numbers, years kFirstYear to kLastYear, a day that exists):
    /// midnight of that day in `calendar`. Anything else gives nothing and, with `why`, the reason.
    static std::optional<Instant> dateValue(const QString& text, const AppCalendar& calendar, QString* why = nullptr);
    /// dateValue() for the scene step `step`; a refused value prints "scene: <step> "<text>" refused: <reason>".
    static std::optional<Instant> stepDate(const QString& step, const QString& text, const AppCalendar& calendar);
    /// PLENNA_DELAY in seconds: 1.0 when absent or not a number; never negative.
    static double delaySeconds(const Env& env);
    /// The first loaded occurrence whose title is exactly `title`.
    static std::optional<EventInfo> findEvent(const AppModel& model, const QString& title);

    /// PLENNA_EXPORT writes an export to the path; PLENNA_IMPORT (demo data only) imports the file at the path.
    /// Each prints a "transfer: " line with the result.
    static void runTransfer(AppModel& model, const Env& env);

    /// PLENNA_SHEET "settings[:tab[:set name]]": an unknown tab is the general tab, an unknown set none;
    /// PLENNA_FANTASTICAL "1" asks for the importer.
    static SettingsRoute settingsRoute(const AppModel& model, const QString& sheet, const Env& env);

    /// Applies the scene's steps and schedules `capture` after the delay. Does nothing outside automation mode
    /// (PLENNA_SNAPSHOT absent from `env`).
    static void runIfRequested(AppModel& model, MainWindow& window, const Env& env, std::function<void()> capture);
};
