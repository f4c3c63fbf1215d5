#pragma once

#include "events/CalInfo.h"

#include <QAbstractButton>

/// The checkable row of one calendar: a check box in the calendar's colour, its name, a lock for a calendar
/// that cannot be written and the target mark for the calendar that receives new events.
class CalendarRow : public QAbstractButton {
    Q_OBJECT
public:
    CalendarRow(const CalInfo& cal, bool on, bool enabled, bool isTarget, QWidget* parent = nullptr);
    const CalInfo& calendar() const { return m_cal; }
    bool isOn() const { return m_on; }
    bool isClickable() const { return m_clickable; }
    /// 1, or 0.5 for a calendar that is off in a list that cannot be edited.
    double rowOpacity() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CalInfo m_cal;
    bool m_on;
    bool m_clickable;
};
