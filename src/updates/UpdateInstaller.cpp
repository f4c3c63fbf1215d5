/*
 * Fetches an update archive and its signed statement into a private work folder, checks them and
 * unpacks the new copy of the app. Copying, hashing and unpacking run on pool threads, which
 * report back through queued calls on the application's thread. The stages share one UpdateTask:
 * `cancelled` is asked between them, and `busy` marks the times when a job still holds the work
 * folder, so that cancel() leaves the deletion to that job. The result is either a path inside the
 * work folder or a failure with its texts.
 */
#include "updates/UpdateInstaller.h"

#include "core/AppInfo.h"
#include "updates/AppInstall.h"
#include "updates/ArchiveUnpacker.h"
#include "updates/FeedReader.h"
#include "updates/UpdatePrompt.h"
#include "updates/UpdateStatement.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStandardPaths>
#include <QThreadPool>
#include <QUuid>

namespace {

constexpr int kDownloadTimeoutMs = 60'000;
// Applies both when the statement is stored and when it is read back; anything beyond it is cut
// off.
constexpr qint64 kMaxStatementBytes = 64 * 1024;

QString L(const char* key)
{
    return UpdatePrompt::L(QString::fromUtf8(key));
}

UpdateFailure failure(const char* headline, const QString& detail)
{
    return {L(headline), detail};
}

UpdateFailure downloadFailure(const QString& detail)
{
    return failure("ダウンロードできませんでした。", detail);
}

QString zipPath(const QString& work)
{
    return QDir(work).filePath(QStringLiteral("update.zip"));
}

// The download, the local copy and the check all find the statement through this name, so it must
// stay the same for the three.
QString statementPath(const QString& work)
{
    return QDir(work).filePath(QStringLiteral("update.zip.sig"));
}

// Hands a result to the main thread; a cancelled task reports nothing and leaves no folder behind.
void finish(const std::shared_ptr<UpdateTask>& task,
            const std::function<void(UpdateInstaller::Result)>& completion,
            UpdateInstaller::Result result)
{
    // finish() may be called on a pool thread; `busy` and `cancelled` are touched only inside the
    // queued call.
    QMetaObject::invokeMethod(
        qApp,
        [task, completion, result = std::move(result)] {
            // Cleared before the completion runs, so a cancel() from there or later deletes the
            // folder itself.
            task->busy = false;
            // After a success the folder must stay, because the result is a path inside it.
            if (task->cancelled || std::holds_alternative<UpdateFailure>(result))
                QDir(task->work).removeRecursively();
            if (!task->cancelled)
                completion(result);
        },
        Qt::QueuedConnection);
}

void startVerifying(const std::shared_ptr<UpdateTask>& task,
                    const QString& currentVersion,
                    const std::function<void()>& verifying,
                    const std::function<void(UpdateInstaller::Result)>& completion)
{
    // Catches a cancel() made between two stages, including one made from a progress callback.
    if (task->cancelled) {
        QDir(task->work).removeRecursively();
        return;
    }
    verifying();
    // From here until finish() has run, the pool thread uses the folder and cancel() must not
    // remove it.
    task->busy = true;
    // Key and id are read before the job starts and captured by value, so the pool thread does not
    // touch the changeable static behind publicKey().
    const QByteArray key = UpdateInstaller::publicKey();
    const QString appId = AppInfo::appId();
    QThreadPool::globalInstance()->start([task, currentVersion, completion, key, appId] {
        finish(task, completion, UpdateInstaller::verifyAndUnpack(task->work, currentVersion, appId, key));
    });
}

// Copies a local archive (a release folder's) and the statement beside it into the work folder.
void copyLocal(const std::shared_ptr<UpdateTask>& task,
               const QString& source,
               const QString& currentVersion,
               const UpdateInstaller::Progress& progress,
               const std::function<void()>& verifying,
               const std::function<void(UpdateInstaller::Result)>& completion)
{
    task->busy = true;
    QThreadPool::globalInstance()->start([=] {
        const QFileInfo info(source);
        // In a synchronised folder an archive may be missing or still empty, so both cases get the
        // hint to wait instead of a read error.
        if (!info.exists() || info.size() <= 0) {
            finish(task,
                   completion,
                   failure("アップデートのファイルが、まだこのコンピュータにありません。",
                           L("Dropbox の同期が終わってから、もう一度お試しください。")));
            return;
        }
        QFile in(source);
        if (!in.copy(zipPath(task->work))) {
            finish(task, completion, failure("アップデートのファイルを読み込めませんでした。", in.errorString()));
            return;
        }
        // A missing statement is left missing: the check refuses the archive then.
        QFile::copy(source + QStringLiteral(".sig"), statementPath(task->work));
        const qint64 size = info.size();
        // The next stage calls back into the caller and reads the task's flags, so it is started
        // on the application's thread.
        QMetaObject::invokeMethod(
            qApp,
            [=] {
                task->busy = false;
                if (task->cancelled) {
                    QDir(task->work).removeRecursively();
                    return;
                }
                // A local copy reports progress once, as complete: a 2048-byte file gives 1.0,
                // 2048, 2048.
                progress(1.0, size, size);
                startVerifying(task, currentVersion, verifying, completion);
            },
            Qt::QueuedConnection);
    });
}

// Fetches the statement after the archive; without one the archive is refused.
void fetchStatement(const std::shared_ptr<UpdateTask>& task,
                    const QUrl& zip,
                    const QString& currentVersion,
                    const std::function<void()>& verifying,
                    const std::function<void(UpdateInstaller::Result)>& completion)
{
    QNetworkAccessManager* manager = FeedReader::ephemeralSession(kDownloadTimeoutMs);
    QNetworkReply* reply = manager->get(FeedReader::ephemeralRequest(UpdateInstaller::statementURL(zip)));
    // Replaces the archive's finished reply, so that cancel() aborts the transfer now running.
    task->reply = reply;
    QObject::connect(reply, &QNetworkReply::finished, manager, [=] {
        // Deletion is deferred because this handler runs inside a signal of the reply, and the
        // manager is the context of the connection.
        reply->deleteLater();
        manager->deleteLater();
        if (task->cancelled) {
            QDir(task->work).removeRecursively();
            return;
        }
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // A failed fetch writes no file and is not reported here; the check that follows refuses
        // the archive for want of a statement.
        if (reply->error() == QNetworkReply::NoError && status == 200) {
            QFile out(statementPath(task->work));
            if (out.open(QIODevice::WriteOnly))
                out.write(reply->read(kMaxStatementBytes));
        }
        startVerifying(task, currentVersion, verifying, completion);
    });
}

} // namespace

void UpdateTask::cancel()
{
    // Set before abort(), which makes the reply emit finished(): the handlers read this flag to
    // clean up and stay quiet.
    cancelled = true;
    if (reply)
        reply->abort();
    // While `busy` is set, the running job's queued call removes the folder instead. The test for
    // an empty path matters: QDir treats an empty path as the current directory, which would then
    // be deleted.
    if (!busy && !work.isEmpty())
        QDir(work).removeRecursively();
}

// Returns a reference, so a caller can replace the key for the checks that start afterwards.
QByteArray& UpdateInstaller::publicKey()
{
    static QByteArray key = UpdateStatement::buildPublicKey();
    return key;
}

UpdateFailure UpdateInstaller::signatureFailure()
{
    return failure("署名を確認できませんでした。",
                   L("ダウンロードしたものが、開発元の署名と一致しません。ダウンロードページから、もう一度インストール"
                     "してください。"));
}

QUrl UpdateInstaller::statementURL(const QUrl& zip)
{
    QUrl out = zip;
    out.setPath(zip.path() + QStringLiteral(".sig"));
    return out;
}

std::optional<QString> UpdateInstaller::newWorkFolder(QString* error)
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    const QString root = QDir(cache).filePath(AppInfo::appId());
    // The fresh UUID gives each download its own folder, so parallel or leftover ones do not mix.
    const QString work = QDir(root).filePath(QStringLiteral("update-") + AppInfo::appId() + QLatin1Char('-') +
                                             QUuid::createUuid().toString(QUuid::WithoutBraces));
    const QFileDevice::Permissions owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    // Both levels are limited to the owner before anything is written into them. mkpath() accepts
    // an existing root, and a failure at any step ends the chain.
    if (!QDir().mkpath(root) || !QFile::setPermissions(root, owner) || !QDir().mkdir(work) ||
        !QFile::setPermissions(work, owner)) {
        // The caller gets the path that could not be prepared, not a system message.
        if (error)
            *error = work;
        return std::nullopt;
    }
    return work;
}

std::shared_ptr<UpdateTask> UpdateInstaller::download(const QUrl& zip,
                                                      const QString& currentVersion,
                                                      Progress progress,
                                                      std::function<void()> verifying,
                                                      std::function<void(Result)> completion)
{
    auto task = std::make_shared<UpdateTask>();
    QString error;
    const std::optional<QString> work = newWorkFolder(&error);
    if (!work) {
        // Queued so that download() returns the task first; the caller can still cancel before the
        // completion runs.
        QMetaObject::invokeMethod(
            qApp,
            [task, completion, error] {
                if (!task->cancelled)
                    completion(failure("作業用のフォルダを作れませんでした。", error));
            },
            Qt::QueuedConnection);
        return task;
    }
    task->work = *work;
    if (zip.isLocalFile()) {
        copyLocal(task, zip.toLocalFile(), currentVersion, progress, verifying, completion);
        return task;
    }

    // The reply's handlers share ownership of the file, which therefore outlives this function.
    auto file = std::make_shared<QFile>(zipPath(task->work));
    if (!file->open(QIODevice::WriteOnly)) {
        // finish() only queues its work, so a cancel() before that must leave the folder to it.
        task->busy = true;
        finish(task, completion, downloadFailure(file->errorString()));
        return task;
    }
    QNetworkAccessManager* manager = FeedReader::ephemeralSession(kDownloadTimeoutMs);
    QNetworkReply* reply = manager->get(FeedReader::ephemeralRequest(zip));
    task->reply = reply;
    // The archive goes straight to the file as it arrives; it is never held in memory whole.
    QObject::connect(reply, &QNetworkReply::readyRead, manager, [reply, file] { file->write(reply->readAll()); });
    QObject::connect(reply, &QNetworkReply::downloadProgress, manager, [task, progress](qint64 received, qint64 total) {
        if (task->cancelled)
            return;
        // Qt reports -1 for an unknown total; it is passed on as 0 with the fraction 0.0. With a
        // known total, 512 of 2048 bytes give 0.25.
        const qint64 expected = total > 0 ? total : 0;
        progress(expected > 0 ? double(received) / double(expected) : 0.0, received, expected);
    });
    QObject::connect(reply, &QNetworkReply::finished, manager, [=] {
        // Writes what is still buffered in the reply; this and close() come before the file's
        // error is looked at, so a failed last write is noticed.
        file->write(reply->readAll());
        file->close();
        reply->deleteLater();
        manager->deleteLater();
        if (task->cancelled) {
            QDir(task->work).removeRecursively();
            return;
        }
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        task->busy = true;
        // The status is tested before the reply's error, so a 404 is shown as the server's answer.
        // Without any response there is no status, and the network error text is used.
        if (status.isValid() && status.toInt() != 200)
            finish(task,
                   completion,
                   downloadFailure(
                       UpdatePrompt::format(QStringLiteral("サーバーの応答: %@"), {QString::number(status.toInt())})));
        else if (reply->error() != QNetworkReply::NoError)
            finish(task, completion, downloadFailure(reply->errorString()));
        else if (file->error() != QFileDevice::NoError)
            finish(task, completion, downloadFailure(file->errorString()));
        else {
            // No job holds the folder during the next transfer, so cancel() may delete it directly
            // again.
            task->busy = false;
            fetchStatement(task, zip, currentVersion, verifying, completion);
        }
    });
    return task;
}

// Searches level by level, because the list is taken from the front and extended at the back: an
// install nearer the top wins over a deeper one.
std::optional<QString> UpdateInstaller::findApp(const QString& folder, const QString& appId)
{
    QStringList pending{folder};
    while (!pending.isEmpty()) {
        const QString dir = pending.takeFirst();
        const std::optional<AppInstall::Info> info = AppInstall::read(dir);
        if (info && info->id == appId)
            return dir;
        if (info)
            continue; // another app's install: not looked into
        const QDir d(dir);
        // Sorting by name makes the choice repeatable; leaving out symbolic links keeps the search
        // inside `folder` and free of loops.
        for (const QString& name : d.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name))
            pending << d.filePath(name);
    }
    return std::nullopt;
}

UpdateInstaller::Result UpdateInstaller::verifyAndUnpack(const QString& work,
                                                         const QString& currentVersion,
                                                         const QString& appId,
                                                         const QByteArray& key)
{
    // Nothing is unpacked before the statement is the maker's and the archive the one it names.
    QFile file(statementPath(work));
    const QByteArray text = file.open(QIODevice::ReadOnly) ? file.read(kMaxStatementBytes) : QByteArray();
    const std::optional<UpdateStatement> statement = UpdateStatement::parse(text);
    // The tests run from left to right, so the archive is hashed only once the statement's
    // signature has held.
    if (!statement || !statement->verify(key) || UpdateStatement::sha256File(zipPath(work)) != statement->sha256Hex)
        return signatureFailure();
    const UpdateFailure notThisApp = failure("ダウンロードしたファイルに、このアプリが入っていませんでした。",
                                             L("ダウンロードページから、もう一度インストールしてください。"));
    // A good signature is not enough: a statement made for another app ends here.
    if (statement->id != appId)
        return notThisApp;
    // Refuses a correctly signed but older or equal version, so an update cannot turn into a
    // downgrade.
    if (!UpdatePrompt::isNewer(statement->version, currentVersion))
        return failure("ダウンロードしたものが、新しいバージョンではありませんでした。",
                       UpdatePrompt::format(QStringLiteral("中身のバージョン: %@"), {statement->version}));

    // A subfolder of its own keeps the unpacked files apart from the archive and statement, and
    // findApp() sees nothing else.
    const QString x = QDir(work).filePath(QStringLiteral("x"));
    if (!QDir().mkpath(x))
        return failure("ダウンロードしたファイルを展開できませんでした。", x);
    if (const std::optional<QString> reason = ArchiveUnpacker::unpack(zipPath(work), x))
        return failure("ダウンロードしたファイルを展開できませんでした。", *reason);
    const std::optional<QString> app = findApp(x, appId);
    if (!app)
        return notThisApp;
    // The copy inside must be the version the signed statement names.
    if (AppInstall::read(*app)->version != statement->version)
        return signatureFailure();
    // The path lies inside `work`, so the folder has to last until the new copy has been put in
    // place.
    return *app;
}
