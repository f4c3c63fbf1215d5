#pragma once

#include "core/Color.h"
#include "events/CalInfo.h"
#include "events/ColorPreset.h"
#include "settings/AppSettings.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

/// The calendars as the store lists them and as the app shows them: each with the colour the user chose for
/// it, else the store's colour through the colour preset. Showing new colours sends one `changed` when the
/// shown calendars differ.
class CalendarColors : public QObject {
    Q_OBJECT

public:
    explicit CalendarColors(QObject* parent = nullptr);

    /// The store's calendars in plain character order of account and title.
    const QList<CalInfo>& raw() const { return m_raw; }
    /// The calendars with their shown colours, in the same order.
    const QList<CalInfo>& shown() const { return m_shown; }

    /// Takes the store's calendars; sorted, so the order is the same on every computer.
    void setRaw(QList<CalInfo> calendars);
    /// Works the shown colours out afresh from the colour settings.
    void recolor(const AppSettings& settings);
    /// Replaces the shown calendars as they are.
    void setShown(const QList<CalInfo>& calendars);

    /// The preset the settings name; the original colours when none or an unknown one.
    static ColorPreset preset(const AppSettings& settings);
    /// The colour offered as the calendar's own: the store's colour through the preset.
    Color baseColor(const CalInfo& calendar, ColorPreset preset) const;
    /// The distinct store colours, in calendar order.
    QList<Color> sampleColors() const;
    /// The shown colour of a calendar; gray when it is gone.
    Color color(const QString& calendarID) const;
    QSet<QString> readOnlyIDs() const;

Q_SIGNALS:
    void changed();

private:
    QList<CalInfo> m_raw;
    QList<CalInfo> m_shown;
};
