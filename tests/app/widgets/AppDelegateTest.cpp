// The delegate's wiring in-process, in automation mode over the demo data.
#include "app/AppDelegate.h"
#include "events/eds/EdsSource.h"
#include "model/AppModel.h"
#include "permissions/Permissions.h"
#include "support/EdsAdmin.h"
#include "support/RunOptionsReload.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

// Sets an environment variable for one test and puts the old state back.
class EnvGuard {
public:
    EnvGuard(const char* name, const QByteArray& value)
        : m_name(name), m_old(qgetenv(name)), m_had(qEnvironmentVariableIsSet(name))
    {
        qputenv(name, value);
        reloadRunOptions();
    }
    ~EnvGuard()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
        reloadRunOptions();
    }

private:
    const char* m_name;
    QByteArray m_old;
    bool m_had;
};

// The permission service lives for the process; the hooks the delegate gave it must not call into a
// delegate that is gone.
TEST(Delegate, LeavesNoPermissionHooksBehind)
{
    QTemporaryDir dir;
    const EnvGuard config("XDG_CONFIG_HOME", dir.path().toUtf8());
    const EnvGuard snapshot("PLENNA_SNAPSHOT", dir.filePath(QStringLiteral("x.png")).toUtf8());
    Permissions& permissions = Permissions::shared();
    {
        AppDelegate delegate;
        delegate.launch();
        ASSERT_TRUE(permissions.requestHandlers.contains(PermissionKind::Calendars));
        ASSERT_TRUE(static_cast<bool>(permissions.onChange));
    }
    EXPECT_FALSE(permissions.requestHandlers.contains(PermissionKind::Calendars));
    EXPECT_FALSE(static_cast<bool>(permissions.onChange));
}

bool waitUntil(const std::function<bool()>& done, int ms = 20000)
{
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return done();
}

// Over the desktop's store, an event that another program adds while the app runs reaches the shown week
// through the store's change notification.
TEST(Delegate, ChangesMadeElsewhereReachTheShownWeek)
{
    {
        EdsSource probe;
        if (probe.accessNow() != AccessState::Granted)
            GTEST_SKIP() << "needs the store on a private session bus (scripts/test.sh)";
    }
    QTemporaryDir dir;
    const EnvGuard config("XDG_CONFIG_HOME", dir.path().toUtf8());
    const EnvGuard snapshot("PLENNA_SNAPSHOT", dir.filePath(QStringLiteral("x.png")).toUtf8());
    const EnvGuard real("PLENNA_REAL", "1");
    const EnvGuard delay("PLENNA_DELAY", "100000");
    AppDelegate delegate;
    delegate.launch();
    QCoreApplication::processEvents();

    const QString title = QStringLiteral("外で追加 ") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString calendar = EdsAdmin::createLocalCalendar(title);
    ASSERT_FALSE(calendar.isEmpty());
    const QDateTime start = QDateTime::currentDateTimeUtc();
    const QString stamp = start.toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    const QString end = start.addSecs(1800).toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    const QString uid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString ics = QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:%1\r\nDTSTAMP:%2\r\n"
                                       "DTSTART:%2\r\nDTEND:%3\r\nSUMMARY:%4\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n")
                            .arg(uid, stamp, end, title);
    // The new calendar reaches the model through the store's notification; the store takes writes from then on.
    EXPECT_TRUE(waitUntil([&] {
        const QList<CalInfo>& cals = delegate.model()->calendars();
        return std::any_of(cals.begin(), cals.end(), [&](const CalInfo& c) { return c.id == calendar; });
    }));
    EXPECT_EQ(EdsAdmin::writeRaw(calendar, ics), QString());
    const bool arrived = waitUntil([&] {
        const QList<EventInfo>& events = delegate.model()->events();
        return std::any_of(events.begin(), events.end(), [&](const EventInfo& e) { return e.title == title; });
    });
    EdsAdmin::removeCalendar(calendar);
    EXPECT_TRUE(arrived);
}

} // namespace
