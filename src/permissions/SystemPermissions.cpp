/*
 * Derives a permission state from whether the store can be reached at that moment, keeping nothing
 * between calls. read() and ask() go through the same check, usable(), so they agree on what
 * counts as granted; ask() also passes on the reason for a failure.
 */
#include "permissions/SystemPermissions.h"

#include "events/eds/EdsAccess.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

namespace {

bool usable(PermissionKind kind, QString* error)
{
    if (kind == PermissionKind::Contacts)
        return EdsAccess::hasAddressBook(error);
    return EdsAccess::registryAnswers(error);
}

} // namespace

PermissionState SystemPermissions::read(PermissionKind kind)
{
    return usable(kind, nullptr) ? PermissionState::Granted : PermissionState::Denied;
}

void SystemPermissions::ask(PermissionKind kind, std::function<void(std::optional<QString> error)> done)
{
    // There is nothing to ask: trying to reach the store is the request.
    QString error;
    std::optional<QString> failure;
    if (!usable(kind, &error))
        failure = error;
    // Even though the answer is known by now, it is delivered from the event loop, so `done` does
    // not run inside ask().
    QTimer::singleShot(0, QCoreApplication::instance(), [done = std::move(done), failure] { done(failure); });
}

bool SystemPermissions::openSettings(PermissionKind)
{
    struct Tool {
        const char* program;
        const char* argument;
    };
    // The first installed program wins, GNOME's before KDE's; if it fails to start, the next one
    // is not tried.
    for (const Tool& t : {Tool{"gnome-control-center", "online-accounts"}, Tool{"systemsettings", "kcm_kaccounts"}}) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(t.program));
        if (!path.isEmpty())
            return QProcess::startDetached(path, {QString::fromLatin1(t.argument)});
    }
    return false;
}
