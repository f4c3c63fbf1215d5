#include "shell/DayTicks.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QSocketNotifier>
#include <QTimeZone>
#include <cerrno>
#include <sys/timerfd.h>
#include <unistd.h>

namespace {

constexpr int kMinuteMs = 60'000;
// A moment past midnight, so the day has surely turned when the tick reads the clock.
constexpr qint64 kPastMidnightMs = 500;
// Ticks of one kind this close together come from one change.
constexpr qint64 kSameChangeMs = 1000;

} // namespace

DayTicks::DayTicks(Now now, QObject* parent) : QObject(parent), m_now(std::move(now))
{
    if (!m_now)
        m_now = [] { return QDateTime::currentDateTime(); };
    m_minute.setInterval(kMinuteMs);
    connect(&m_minute, &QTimer::timeout, this, [this] { fire(QStringLiteral("minute")); });
    m_midnight.setSingleShot(true);
    connect(&m_midnight, &QTimer::timeout, this, [this] {
        fire(QStringLiteral("midnight"));
        armMidnight();
    });
}

DayTicks::~DayTicks()
{
    if (m_clockFd >= 0)
        ::close(m_clockFd);
}

void DayTicks::start(const QStringList& zoneFiles)
{
    m_minute.start();
    armMidnight();
    armClock();
    m_zoneWatch = new QFileSystemWatcher(this);
    for (const QString& file : zoneFiles) {
        if (QFileInfo::exists(file))
            m_zoneWatch->addPath(file);
    }
    connect(m_zoneWatch, &QFileSystemWatcher::fileChanged, this, &DayTicks::zoneFileChanged);
}

qint64 DayTicks::msToMidnight(const QDateTime& now)
{
    const QDateTime next = QDateTime(now.date().addDays(1), QTime(0, 0), now.timeZone());
    return std::max<qint64>(1, now.msecsTo(next) + kPastMidnightMs);
}

void DayTicks::armMidnight()
{
    m_midnight.start(static_cast<int>(std::min<qint64>(msToMidnight(m_now()), std::numeric_limits<int>::max())));
}

// A kernel timer set far ahead on the wall clock, which the kernel cancels whenever the clock is set: reading it
// then fails with ECANCELED.
void DayTicks::armClock()
{
    if (m_clockFd < 0) {
        m_clockFd = timerfd_create(CLOCK_REALTIME, TFD_CLOEXEC | TFD_NONBLOCK);
        if (m_clockFd < 0)
            return;
        m_clockNotifier = new QSocketNotifier(m_clockFd, QSocketNotifier::Read, this);
        connect(m_clockNotifier, &QSocketNotifier::activated, this, &DayTicks::clockSet);
    }
    itimerspec spec{};
    spec.it_value.tv_sec = std::numeric_limits<time_t>::max() / 2;
    timerfd_settime(m_clockFd, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &spec, nullptr);
}

void DayTicks::clockSet()
{
    quint64 expirations = 0;
    const ssize_t n = ::read(m_clockFd, &expirations, sizeof expirations);
    if (n < 0 && errno != ECANCELED)
        return;
    armClock();
    armMidnight();
    fire(QStringLiteral("clock"));
}

void DayTicks::zoneFileChanged(const QString& path)
{
    // A zone change usually replaces the file: watch the new one.
    if (QFileInfo::exists(path) && !m_zoneWatch->files().contains(path))
        m_zoneWatch->addPath(path);
    armMidnight();
    fire(QStringLiteral("zone"));
}

void DayTicks::prepareForSleep(bool sleeping)
{
    if (sleeping)
        return;
    armMidnight();
    fire(QStringLiteral("wake"));
}

void DayTicks::timedateChanged(const QString& interface, const QVariantMap& changed, const QStringList& invalidated)
{
    Q_UNUSED(changed);
    Q_UNUSED(invalidated);
    if (interface != QLatin1String("org.freedesktop.timedate1"))
        return;
    armMidnight();
    fire(QStringLiteral("zone"));
}

void DayTicks::fire(const QString& reason)
{
    // One change often comes by two roads (a new zone file and the zone service's signal): one tick for both.
    QElapsedTimer& last = m_lastFired[reason];
    if (reason != QLatin1String("minute") && last.isValid() && last.elapsed() < kSameChangeMs)
        return;
    last.start();
    Q_EMIT tick(reason);
}
