#pragma once

#include "core/Color.h"
#include "core/Instant.h"

#include <QList>
#include <QWidget>

class AppModel;

/// The small month calendar of the sidebar: a header that names the month and pages it, the weekday names,
/// and six weeks of day buttons with up to three calendar dots each. The week on show in the pane is tinted.
/// Everything it draws is read from the model when it paints.
class MiniMonthView : public QWidget {
    Q_OBJECT
public:
    explicit MiniMonthView(AppModel& model, QWidget* parent = nullptr);

    static constexpr int kCellHeight = 30;
    static constexpr int kNumberSize = 22;
    static constexpr int kChevronSize = 20;

    /// What one of the 42 day cells shows.
    struct Cell {
        Instant day;
        bool inMonth = false;
        bool today = false;
        bool selected = false;
        /// 1 = Sunday … 7 = Saturday.
        int weekday = 1;
        /// The day of the month.
        int number = 0;
        QList<Color> dots;
    };
    Cell cell(int index) const;
    /// Whether week row `row` (0–5) is tinted.
    bool rowTinted(int row) const;
    QRectF cellRect(int index) const;
    QRectF previousRect() const;
    QRectF nextRect() const;
    QString cellTip(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    double headerHeight() const;
    double weekdayHeight() const;
    double gridTop() const;
    int cellAt(QPointF point) const;
    void paintHeader(QPainter& p) const;
    /// What every cell of one paint shares, worked out once: the model works the days out anew on every call,
    /// and each calendar question costs as much as drawing a cell.
    struct Month {
        QList<Instant> days;
        int year = 0;
        int month = 0;
        Instant today;
        /// Where the day cells begin (the fonts' heights).
        double gridTop = 0;
    };
    Month month() const;
    void paintCell(QPainter& p, int index, const Month& month) const;
    Cell cellOf(int index, const Month& month) const;
    bool rowTinted(int row, const QList<Instant>& days) const;
    QRectF cellRect(int index, double gridTop) const;

    AppModel& m_model;
};
