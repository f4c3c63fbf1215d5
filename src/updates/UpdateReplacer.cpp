/*
 * Swaps the installed folder for a verified copy from outside the app, through a detached shell
 * script that outlives it. plan() gathers the paths and texts, arguments() puts them in the order
 * the script reads them, and replaceAfterQuit() launches it. prepareForQuit() is the automatic
 * route: it downloads in the background and calls replaceAfterQuit() when the app is about to
 * quit. Two process-wide flags keep the routes from starting twice.
 */
#include "updates/UpdateReplacer.h"

#include "core/AppInfo.h"
#include "core/Snapshot.h"
#include "updates/AppInstall.h"
#include "updates/UpdateInstaller.h"
#include "updates/UpdatePrompt.h"
#include "updates/UpdateRecords.h"
#include "updates/UpdateStatement.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>

namespace {

// Set once a script was launched; from then on replaceAfterQuit() refuses and the handler for
// quitting stands down.
bool s_started = false;
// Set while a background download runs and kept after it succeeds; a failure clears it so that a
// later call can try again.
bool s_prepared = false;

// The script runs with its paths as $1…$10 only; every use is quoted.
const char* const kScript = R"SH(pid=$1 new=$2 target=$3 trash=$4 name=$5 info=$6 relaunch=$7 work=$8 log=$9
lock=${10}
note() { printf '%s %s\n' "$(date '+%Y-%m-%d %H:%M:%S')" "$1" >>"$log"; }
exec 2>>"$log"
exec 9>>"$lock" || exit 1
flock 9 || exit 1
n=0
while kill -0 "$pid" 2>/dev/null; do
    n=$((n + 1))
    if [ "$n" -gt 3000 ]; then note "the app did not quit; nothing was replaced"; exit 1; fi
    sleep 0.2
done
if [ ! -d "$new" ] || [ ! -d "$target" ]; then note "nothing to replace; the old version stays"; exit 1; fi
parent=$(dirname -- "$target")
staged="$parent/.plenna-update-new-$$"
old="$parent/.plenna-update-old-$$"
rm -rf -- "$staged"
if ! cp -a -- "$new" "$staged"; then
    rm -rf -- "$staged"; note "could not copy the new version; the old version stays"; exit 1
fi
if ! mv -T -- "$target" "$old"; then
    rm -rf -- "$staged"; note "could not move the old version aside; it stays"; exit 1
fi
if ! mv -T -- "$staged" "$target"; then
    mv -T -- "$old" "$target"; rm -rf -- "$staged"; note "could not put the new version in place; the old version stays"; exit 1
fi
mkdir -p -- "$trash/files" "$trash/info"
if [ -e "$trash/files/$name" ] || [ -e "$trash/info/$name.trashinfo" ]; then name="$name-$$"; fi
if mv -T -- "$old" "$trash/files/$name"; then
    printf '%s' "$info" >"$trash/info/$name.trashinfo"
else
    note "could not move the old version to the Trash; it is kept beside the new one"
fi
rm -rf -- "$work"
note "replaced"
if [ "$relaunch" = 1 ]; then setsid -f "$target/bin/plenna" >/dev/null 2>&1 </dev/null; fi
exit 0
)SH";

// The work folder that holds `path`: the nearest folder above it whose name begins with "update-".
std::optional<QString> workFolderOf(const QString& path)
{
    QDir dir = QFileInfo(path).dir();
    // From "/c/update-a/x/App" the search starts at "x" and moves up to "/c/update-a". Needing two
    // slashes keeps a folder directly below the root from being taken, which matters because the
    // script deletes the folder found here.
    while (dir.absolutePath().count(QLatin1Char('/')) >= 2) {
        if (dir.dirName().startsWith(QLatin1String("update-")))
            return dir.absolutePath();
        if (!dir.cdUp())
            break;
    }
    return std::nullopt;
}

} // namespace

QString UpdateReplacer::logPath()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty())
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QLatin1Char('/') + AppInfo::appId() + QStringLiteral("/update.log");
}

std::optional<UpdateReplacer::Plan> UpdateReplacer::plan(
    const QString& newApp, const QString& target, const QString& oldVersion, bool relaunch, QString* error)
{
    const std::optional<QString> work = workFolderOf(newApp);
    if (!work) {
        if (error)
            *error = QStringLiteral("作業用のフォルダが見つかりません: ") + newApp;
        return std::nullopt;
    }
    // One moment is used for both the name in the Trash and the deletion date, so the two agree.
    const QDateTime now = QDateTime::currentDateTime();
    Plan p;
    p.pid = QCoreApplication::applicationPid();
    p.newApp = newApp;
    p.target = target;
    p.trash = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Trash");
    p.trashName = QFileInfo(target).fileName() + QStringLiteral("（") + oldVersion + QStringLiteral(" を置き換え ") +
                  QLocale::c().toString(now, QStringLiteral("yyyyMMdd-HHmmss")) + QStringLiteral("）");
    // The Trash format wants the original path percent-encoded with its slashes kept: "/opt/My
    // App" becomes "/opt/My%20App". The script writes this text as it is, so the line breaks
    // belong here.
    p.trashInfo = QStringLiteral("[Trash Info]\nPath=") + QString::fromLatin1(QUrl::toPercentEncoding(target, "/")) +
                  QStringLiteral("\nDeletionDate=") + now.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) +
                  QLatin1Char('\n');
    p.relaunch = relaunch;
    p.work = *work;
    p.log = logPath();
    // The lock lies beside the target, so scripts that replace the same install wait for one
    // another whichever process launched them.
    p.lock = QFileInfo(target).absolutePath() + QStringLiteral("/.plenna-update.lock");
    return p;
}

// The script polls the process every 0.2 seconds and gives up after 3000 waits, about ten minutes.
// It copies the new version into the target's own parent folder first, so that the two moves that
// follow are renames within one folder and the target is absent only between them. If the second
// move fails, the old folder is moved back. The old version goes to the Trash only once the new
// one is in place.
QString UpdateReplacer::script()
{
    return QString::fromUtf8(kScript);
}

// The order is a contract with the script. After "-c" and the script text, the shell takes the
// next word as $0, so the process id is $1 and the lock is ${10}. Adding or moving an entry means
// renumbering the script's first lines.
QStringList UpdateReplacer::arguments(const Plan& p)
{
    return {QStringLiteral("-c"),
            script(),
            QStringLiteral("plenna-update"),
            QString::number(p.pid),
            p.newApp,
            p.target,
            p.trash,
            p.trashName,
            p.trashInfo,
            p.relaunch ? QStringLiteral("1") : QStringLiteral("0"),
            p.work,
            p.log,
            p.lock};
}

bool UpdateReplacer::hasStarted()
{
    return s_started;
}

// A true result means that the script is running, not that anything was replaced. The caller has
// to quit afterwards, and whatever goes wrong from then on is reported in the log file alone.
bool UpdateReplacer::replaceAfterQuit(const QString& newApp, bool relaunch, QString* error, const QString& target)
{
    if (s_started) {
        if (error)
            *error = QStringLiteral("already replacing");
        return false;
    }
    // The version read from disk serves only to name the old copy in the Trash; the running app's
    // version stands in when the target cannot be read.
    const std::optional<AppInstall::Info> running = AppInstall::read(target);
    const std::optional<Plan> p =
        plan(newApp, target, running ? running->version : AppInfo::version(), relaunch, error);
    if (!p)
        return false;
    // The script's first redirections append to the log, and a redirection does not create missing
    // folders.
    QDir().mkpath(QFileInfo(p->log).absolutePath());
    QProcess process;
    process.setProgram(QStringLiteral("/bin/sh"));
    process.setArguments(arguments(*p));
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    // A neutral working folder, so the script does not sit in one that it moves or deletes.
    process.setWorkingDirectory(QStringLiteral("/"));
    if (!process.startDetached()) {
        if (error)
            *error = process.errorString();
        return false;
    }
    // Set only after a successful launch, so a failed attempt can be repeated.
    s_started = true;
    return true;
}

void UpdateReplacer::prepareForQuit(const UpdateFeed& feed, const QString& currentVersion)
{
    if (s_prepared || !feed.zip || Snapshot::isRequested())
        return;
    // Set before the download starts, because the result comes later and a second call in between
    // would fetch the archive again.
    s_prepared = true;
    const QString version = feed.version;
    UpdateInstaller::download(
        *feed.zip,
        currentVersion,
        [](double, qint64, qint64) {},
        [] {},
        [version](UpdateInstaller::Result result) {
            if (const auto* failure = std::get_if<UpdateFailure>(&result)) {
                UpdatePrompt::log(QStringLiteral("自動インストールの用意ができませんでした: ") + failure->headline +
                                  QLatin1Char(' ') + failure->detail);
                s_prepared = false;
                return;
            }
            const QString app = std::get<QString>(result);
            const QString zip = workFolderOf(app).value_or(QString()) + QStringLiteral("/update.zip");
            const QByteArray hash = UpdateStatement::sha256File(zip);
            UpdatePrompt::log(version + QStringLiteral(" を用意しました。終了したときに差し替えます"));
            // The swap waits for the quit, and the conditions are tested then rather than now,
            // since the user may change the setting or start an install by hand in the meantime.
            QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, [app, zip, hash] {
                // An install the user started, or automation mode, takes precedence; a switched-off choice wins.
                if (s_started || Snapshot::isRequested())
                    return;
                if (!UpdateRecords::autoInstall()) {
                    UpdatePrompt::log(QStringLiteral("自動インストールがオフになったので、差し替えません"));
                    return;
                }
                // The copy waited since launch: it must still be the archive that was checked.
                if (!QFileInfo(app).isDir() || UpdateStatement::sha256File(zip) != hash) {
                    UpdatePrompt::log(QStringLiteral("終了時の差し替えを始められませんでした: ") + app);
                    return;
                }
                QString error;
                // No relaunch here: the user is closing the app, so the new version waits for the
                // next start.
                if (!replaceAfterQuit(app, false, &error))
                    UpdatePrompt::log(QStringLiteral("終了時の差し替えを始められませんでした: ") + error);
            });
        });
}
