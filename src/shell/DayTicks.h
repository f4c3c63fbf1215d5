#pragma once

#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QTimer>
#include <QVariantMap>
#include <functional>

class QFileSystemWatcher;
class QSocketNotifier;

/// Tells the app when what it shows may have gone out of date: every minute, at local midnight, when the system
/// clock is set, when the time zone changes and when the computer wakes. Each event gives one tick at once.
class DayTicks : public QObject {
    Q_OBJECT
public:
    using Now = std::function<QDateTime()>;
    explicit DayTicks(Now now = {}, QObject* parent = nullptr);
    ~DayTicks() override;

    /// Starts the minute timer, the midnight timer, the clock watch and the zone files' watch.
    void start(const QStringList& zoneFiles = {QStringLiteral("/etc/localtime"), QStringLiteral("/etc/timezone")});

    /// Milliseconds from `now` to the next local midnight, at least one.
    static qint64 msToMidnight(const QDateTime& now);
    /// The clock watch is armed (a kernel timer that is cancelled when the clock is set).
    bool watchesClock() const { return m_clockFd >= 0; }

public Q_SLOTS:
    /// logind's PrepareForSleep: false means the computer has woken.
    void prepareForSleep(bool sleeping);
    /// timedate1's PropertiesChanged: the zone (or the clock's mode) changed.
    void timedateChanged(const QString& interface, const QVariantMap& changed, const QStringList& invalidated);

Q_SIGNALS:
    /// "minute", "midnight", "clock", "zone" or "wake".
    void tick(const QString& reason);

private:
    void armMidnight();
    void armClock();
    void clockSet();
    void zoneFileChanged(const QString& path);
    void fire(const QString& reason);

    Now m_now;
    QTimer m_minute;
    QTimer m_midnight;
    int m_clockFd = -1;
    QSocketNotifier* m_clockNotifier = nullptr;
    QFileSystemWatcher* m_zoneWatch = nullptr;
    QHash<QString, QElapsedTimer> m_lastFired;
};
