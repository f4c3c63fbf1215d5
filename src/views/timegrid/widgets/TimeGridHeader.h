#pragma once

#include "core/Instant.h"
#include "views/timegrid/TimeGridFrame.h"

#include <QWidget>
#include <optional>

class AppModel;

/// The header row of the time grid: the second zone's short name, the week number box, and one cell per
/// visible day with its day number (on the accent circle when it is today) and short weekday name. In week
/// mode a click on a day shows that day in day mode.
class TimeGridHeader : public QWidget {
    Q_OBJECT
public:
    explicit TimeGridHeader(const AppModel& model, QWidget* parent = nullptr);

    static constexpr int kHeight = 28;

    /// Draws and hit-tests in the frame from now on.
    void setFrame(const TimeGridFrame& frame);
    const TimeGridFrame& frame() const { return m_frame; }
    /// The day under x, or none.
    std::optional<int> columnAt(double x) const { return m_frame.columnAt(x); }
    /// The texts of the week box: "%@週" with the week number, or empty.
    QString weekText() const { return m_frame.weekText; }

Q_SIGNALS:
    /// A day header was clicked in week mode.
    void dayClicked(Instant day);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    const AppModel& m_model;
    TimeGridFrame m_frame;
};
