// The delegate's wiring in-process, in automation mode over the demo data.
#include "app/AppDelegate.h"
#include "permissions/Permissions.h"

#include <QByteArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Sets an environment variable for one test and puts the old state back.
class EnvGuard {
public:
    EnvGuard(const char* name, const QByteArray& value)
        : m_name(name), m_old(qgetenv(name)), m_had(qEnvironmentVariableIsSet(name))
    {
        qputenv(name, value);
    }
    ~EnvGuard()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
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

} // namespace
