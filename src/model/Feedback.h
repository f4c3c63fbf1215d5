#pragma once

#include "model/Flash.h"
#include "model/FlashTimer.h"

#include <QObject>
#include <optional>

/// The result line of the last command and the timer that clears it. Showing a line sends one `changed`
/// when the line differs from the one shown.
class Feedback : public QObject {
    Q_OBJECT

public:
    explicit Feedback(QObject* parent = nullptr);

    const std::optional<Flash>& flash() const { return m_flash; }
    /// Shows (or clears) the line and schedules its clearing, also for an equal value.
    void show(const std::optional<Flash>& flash);
    const FlashTimer& timer() const { return m_timer; }

Q_SIGNALS:
    void changed();

private:
    std::optional<Flash> m_flash;
    FlashTimer m_timer;
};
