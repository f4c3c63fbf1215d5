#pragma once

#include "core/AppCalendar.h"

#include <QList>
#include <QWidget>
#include <optional>

/// The small month of the go-to-date sheet: a header with the year and month buttons around the month's
/// title, the weekday row and six weeks of day cells with the picked day filled, today ringed and the day
/// under the pointer tinted. It shows what the sheet gives it and reports clicks.
class GoToDateGrid : public QWidget {
    Q_OBJECT
public:
    static constexpr double kCellHeight = 32;
    static constexpr double kCircle = 30;
    static constexpr double kButtonW = 28;
    static constexpr double kButtonH = 26;
    static constexpr double kSpacing = 2;

    explicit GoToDateGrid(QWidget* parent = nullptr);

    /// What to show: the 42 days, the first day of the shown month, the picked day and today.
    void setDays(const AppCalendar& calendar, const QList<Instant>& days, Instant month, Instant picked, Instant today);

    /// The header's buttons, left to right: a year back, a month back, a month on, a year on.
    QRectF buttonRect(int index) const;
    /// How many months each header button turns.
    static int buttonMonths(int index);
    QRectF cellRect(int index) const;
    std::optional<Instant> hoverDay() const { return m_hover; }

    QSize sizeHint() const override;

Q_SIGNALS:
    void dayClicked(Instant day);
    void monthShifted(int months);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    double weekdayTop() const;
    double weekdayHeight() const;
    std::optional<int> cellAt(QPointF at) const;
    std::optional<int> buttonAt(QPointF at) const;
    void paintHeader(QPainter& p) const;
    void paintCell(QPainter& p, int index) const;

    AppCalendar m_calendar;
    QList<Instant> m_days;
    Instant m_month;
    Instant m_picked;
    Instant m_today;
    std::optional<Instant> m_hover;
};
