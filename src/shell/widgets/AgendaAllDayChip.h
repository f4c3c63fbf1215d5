#pragma once

#include "shell/widgets/AgendaItem.h"

/// One all-day event of an agenda day: a small chip in the event's colour with its title on one line.
class AgendaAllDayChip : public AgendaItem {
    Q_OBJECT
public:
    AgendaAllDayChip(AppModel& model, const EventInfo& event, Instant day, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void hoverChanged() override;

private:
    /// Layouts ask for the size many times over, and a busy agenda has many chips: it is measured once per
    /// scale.
    mutable double m_sizeScale = 0;
    mutable QSize m_size;
};
