#pragma once

#include "core/Instant.h"
#include "views/year/YearLayout.h"

#include <QWidget>
#include <optional>

class AppModel;

/// The painted grid of the year view: per month its name (a button to the month view), the weekday row and
/// six week rows of days. A day's fill is the accent colour at the heat of its event count (full for today);
/// the selected day is outlined. A click selects a day, a double click opens it in the day view.
class YearCanvas : public QWidget {
    Q_OBJECT
public:
    explicit YearCanvas(AppModel& model, QWidget* parent = nullptr);

    /// Lays the grid out for `width` points and takes the height it needs.
    void fitWidth(int width);
    YearLayout::Grid grid() const;

    /// The day at a point (a day of the month under it, not a neighbouring month's slot), or none.
    std::optional<Instant> dayAt(QPointF p) const;
    /// The month whose name lies under a point, or none.
    std::optional<Instant> monthTitleAt(QPointF p) const;
    /// The rectangle of a month's name button.
    QRectF titleRect(int index) const;
    /// The names of the weekdays, Sunday first: one character in Japanese, one letter otherwise.
    static const QStringList& weekdayNames();
    /// The tooltip of a day.
    QString dayHelp(Instant day) const;

Q_SIGNALS:
    void heightChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void paintMonth(QPainter& p, int index, Instant month, Instant today) const;
    void setHover(std::optional<Instant> day, int title);
    /// Redraws the month cell that holds `day`, if any.
    void updateMonthOf(std::optional<Instant> day);

    AppModel& m_model;
    std::optional<Instant> m_hoverDay;
    /// The selected day last drawn.
    std::optional<Instant> m_selected;
    int m_hoverTitle = -1;
    int m_pressedTitle = -1;
};
