#pragma once

#include "shell/widgets/AgendaItem.h"

/// One timed event of an agenda day: a colour dot, the time span and the title in at most two lines.
class AgendaTimedRow : public AgendaItem {
    Q_OBJECT
public:
    AgendaTimedRow(AppModel& model, const EventInfo& event, Instant day, QWidget* parent = nullptr);
    /// The time span as this row writes it under its day.
    QString timeText() const;
    QString titleText() const;
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int titleLines(double width) const;
    void measure() const;

    /// Layouts ask for the height many times over and at several widths: the title and the line heights are
    /// measured once per scale.
    mutable double m_titleScale = 0;
    mutable double m_titleWidth = 0;
    mutable double m_titleLineHeight = 0;
    mutable double m_timeLineHeight = 0;
};
