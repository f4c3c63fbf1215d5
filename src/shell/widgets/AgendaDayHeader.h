#pragma once

#include "core/Instant.h"

#include <QWidget>

class AppModel;

/// The header of one agenda day: the date label in its weekday colour and "今日" or "明日" for today and
/// tomorrow, on the opaque sidebar ground so that rows scrolling under a pinned header do not show through.
/// A click selects the day.
class AgendaDayHeader : public QWidget {
    Q_OBJECT
public:
    AgendaDayHeader(AppModel& model, Instant day, QWidget* parent = nullptr);
    Instant day() const { return m_day; }
    void setDay(Instant day);
    /// "今日", "明日" or nothing.
    QString tag() const;
    QString label() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    AppModel& m_model;
    Instant m_day;
};
