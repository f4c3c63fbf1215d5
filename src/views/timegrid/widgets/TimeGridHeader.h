#pragma once

#include "core/Instant.h"

#include <QWidget>
#include <optional>

class TimeGridView;

/// The header row of the time grid: the second zone's short name, the week number box, and one cell per
/// visible day with its day number (on the accent circle when it is today) and short weekday name. In week
/// mode a click on a day shows that day in day mode.
class TimeGridHeader : public QWidget {
    Q_OBJECT
public:
    explicit TimeGridHeader(TimeGridView& grid, QWidget* parent = nullptr);

    static constexpr int kHeight = 28;

    /// The day under x, or none.
    std::optional<int> columnAt(double x) const;
    /// The texts of the week box: "%@週" with the week number, or empty.
    QString weekText() const;

Q_SIGNALS:
    /// A day header was clicked in week mode.
    void dayClicked(Instant day);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    TimeGridView& m_grid;
};
