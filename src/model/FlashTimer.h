#pragma once

#include "model/Flash.h"

#include <QTimer>
#include <QUuid>
#include <functional>
#include <optional>

/// Clears the shown result line when its time is up. Holds at most one pending job; lives and runs on the main
/// thread.
class FlashTimer {
public:
    using Clear = std::function<void(QUuid)>;

    FlashTimer();
    FlashTimer(const FlashTimer&) = delete;
    FlashTimer& operator=(const FlashTimer&) = delete;

    /// Cancels the pending job and, for a line, schedules `clear(flash.id)` after its lifetime, or after
    /// PLENNA_FLASH_LIFE seconds when that is set. In automation mode a line is cleared by time only when
    /// PLENNA_FLASH_LIFE is set.
    void schedule(const std::optional<Flash>& flash, Clear clear);

    bool isPending() const;
    /// Milliseconds until the pending job runs; -1 when nothing is pending.
    int remainingTime() const;

    /// PLENNA_FLASH_LIFE as seconds, read now: none when it is unset or its whole text is not a finite number.
    static std::optional<double> lifeOverride();

private:
    void fire();

    QTimer m_timer;
    Clear m_clear;
    QUuid m_id;
};
