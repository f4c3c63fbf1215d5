#pragma once

#include "shell/widgets/AgendaItem.h"

#include <QFont>
#include <optional>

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
    /// The title's width for the font it was measured in: layouts ask for the size many times, and a busy
    /// agenda has many chips.
    struct Measure {
        QFont font;
        QSize size;
    };
    mutable std::optional<Measure> m_measure;
};
