#pragma once

#include <QNetworkReply>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <atomic>
#include <functional>
#include <memory>
#include <variant>

/// Why an update could not be installed: one sentence and the reason or the next step.
struct UpdateFailure {
    QString headline;
    QString detail;
    bool operator==(const UpdateFailure&) const = default;
};

/// One download of an update. Cancelling it drops every later report and removes its work folder.
struct UpdateTask {
    /// Stops the transfer; nothing is reported afterwards.
    void cancel();
    bool isCancelled() const { return cancelled; }

    bool cancelled = false;
    /// Set while work runs off the main thread; the folder is removed once it has ended.
    bool busy = false;
    QPointer<QNetworkReply> reply;
    QString work;
};

/// Turns an archive address into a verified copy of the new version on disk: the archive and its signed
/// statement ("<archive>.sig") are fetched into a private work folder in the user's cache, the statement is
/// checked against the key built into the app and the archive against the statement's hash, and only then is it
/// unpacked, safely, and the copy inside found. The running copy is never touched here.
class UpdateInstaller {
public:
    /// The verified copy's folder, or why there is none.
    using Result = std::variant<QString, UpdateFailure>;
    using Progress = std::function<void(double fraction, qint64 received, qint64 total)>;

    /// Starts the download of `zip`; the reports arrive on the main thread and stop once the task is cancelled.
    /// The archive's version must be newer than `currentVersion`.
    static std::shared_ptr<UpdateTask> download(const QUrl& zip,
                                                const QString& currentVersion,
                                                Progress progress,
                                                std::function<void()> verifying,
                                                std::function<void(Result)> completion);

    /// Checks and unpacks "update.zip" in `work` with its statement "update.zip.sig", in this order: the
    /// statement's signature, the archive's hash, the app and version it names, the safe unpacking into "x",
    /// and the copy inside. Blocking; runs off the main thread.
    static Result verifyAndUnpack(const QString& work,
                                  const QString& currentVersion,
                                  const QString& appId,
                                  const QByteArray& publicKey);
    /// The install below `folder` whose "app-info.json" names `appId` (not looking inside one once found).
    static std::optional<QString> findApp(const QString& folder, const QString& appId);
    /// A new private work folder (mode 0700) in the user's cache, "update-<app id>-<uuid>".
    static std::optional<QString> newWorkFolder(QString* error);
    /// The statement's address: the archive's with ".sig" appended.
    static QUrl statementURL(const QUrl& zip);
    /// The key updates are checked against: the build's, unless a test sets another.
    static QByteArray& publicKey();
    /// The failure every signature, hash or statement problem gives.
    static UpdateFailure signatureFailure();
};
