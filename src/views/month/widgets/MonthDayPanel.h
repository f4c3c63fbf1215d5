#pragma once

#include "core/Instant.h"
#include "events/EventInfo.h"
#include "views/WeekBar.h"

#include <QList>
#include <QWidget>

class BarView;
class MonthTimedRow;
class MonthView;
class QPushButton;

/// The expanded day: a panel one column wide over the day's cell that lists every bar of the day (each drawn
/// closed at both ends) and every timed event, with a close button.
class MonthDayPanel : public QWidget {
    Q_OBJECT
public:
    /// `bars` are the bars covering the day (the new-event preview left out); `timed` all its timed events.
    MonthDayPanel(
        MonthView& view, Instant day, const QList<WeekBar>& bars, const QList<EventInfo>& timed, QWidget* parent);

    Instant day() const { return m_day; }
    int itemCount() const { return static_cast<int>(m_bars.size() + m_rows.size()); }
    const QList<BarView*>& barViews() const { return m_bars; }
    const QList<MonthTimedRow*>& timedRows() const { return m_rows; }
    QPushButton* closeButton() const { return m_close; }

    /// The panel's height for its items: header, one lane per item, insets.
    double contentHeight() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    MonthView& m_view;
    Instant m_day;
    QList<BarView*> m_bars;
    QList<MonthTimedRow*> m_rows;
    QPushButton* m_close = nullptr;
};
