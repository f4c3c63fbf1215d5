#include "model/FlashTimer.h"

#include "core/RunOptions.h"
#include "core/Snapshot.h"

#include <QLocale>
#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

FlashTimer::FlashTimer()
{
    m_timer.setSingleShot(true);
    // A coarse timer may fire up to 5 % early; a line should stay its full time.
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { fire(); });
}

void FlashTimer::schedule(const std::optional<Flash>& flash, Clear clear)
{
    m_timer.stop();
    m_clear = nullptr;
    m_id = QUuid();

    const std::optional<double> override = lifeOverride();
    if (!flash)
        return;
    if (!override && Snapshot::isRequested())
        return; // automation scenes keep their line until it is replaced
    const double seconds = override.value_or(flash->lifetime());
    // A negative life clears at once; a very long one waits as long as a timer can.
    const double ms = std::clamp(std::round(seconds * 1000.0), 0.0, static_cast<double>(INT_MAX));
    m_clear = std::move(clear);
    m_id = flash->id;
    m_timer.start(static_cast<int>(ms));
}

bool FlashTimer::isPending() const
{
    return m_timer.isActive();
}

int FlashTimer::remainingTime() const
{
    return m_timer.remainingTime();
}

std::optional<double> FlashTimer::lifeOverride()
{
    if (!RunOptions::current().flashLife)
        return std::nullopt;
    const QString text = *RunOptions::current().flashLife;
    // The whole text must be the number: no blanks around it, no group separators.
    if (text.isEmpty() || text.trimmed().size() != text.size())
        return std::nullopt;
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = c.toDouble(text, &ok);
    // "inf" and "nan" would make no sensible delay.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

void FlashTimer::fire()
{
    // Take the job out first: clearing the line may schedule the next one.
    Clear clear = std::exchange(m_clear, nullptr);
    const QUuid id = std::exchange(m_id, QUuid());
    if (clear)
        clear(id);
}
