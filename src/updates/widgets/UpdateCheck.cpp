/*
 * Decides when an update is offered and hands the work to the update window or the replacer. The
 * launch check and both offer() forms lead to dispatch(), which weighs the user's records, except
 * for snapshots and an offer without a URL, which open the window directly; checkNow() always ends
 * in a window. Feeds arrive later through callbacks, so the lambdas copy what they need.
 * Separately, noteLaunchedVersion() compares the running version with the recorded one to announce
 * a completed update.
 */
#include "updates/widgets/UpdateCheck.h"

#include "core/AppInfo.h"
#include "updates/FeedReader.h"
#include "updates/UpdateDecision.h"
#include "updates/UpdateModel.h"
#include "updates/UpdatePrompt.h"
#include "updates/UpdateRecords.h"
#include "updates/UpdateReplacer.h"
#include "updates/widgets/UpdateView.h"
#include "updates/widgets/UpdateWindow.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QJsonObject>
#include <QMessageBox>
#include <QTimer>

namespace {

constexpr int kSnapshotDelayMs = 800;
constexpr int kCompletedDelayMs = 800;

void dispatch(const QString& appName,
              const QString& version,
              const std::optional<FeedSource>& source,
              const UpdateFeed& feed)
{
    // The records give an empty string when no version is skipped; the decision expects no value
    // in that case.
    const QString skipped = UpdateRecords::skippedVersion();
    const auto decision = UpdateDecision::atLaunch(feed,
                                                   version,
                                                   skipped.isEmpty() ? std::nullopt : std::optional<QString>(skipped),
                                                   UpdateRecords::autoInstall(),
                                                   UpdatePrompt::canReplaceRunningApp());
    // A decision other than these two ends here without a word to the user.
    if (decision == UpdateDecision::AtLaunch::PrepareForQuit)
        UpdateReplacer::prepareForQuit(feed, version);
    else if (decision == UpdateDecision::AtLaunch::Offer)
        UpdateWindow::show(appName, version, feed, source, UpdatePhase::of(UpdatePhase::Kind::Offer));
}

// The phase that UPDATE_PROMPT_SNAPSHOT_PHASE names; none for "offer", an unknown or an absent value.
std::optional<UpdatePhase> snapshotPhase()
{
    using K = UpdatePhase::Kind;
    const QString name = qEnvironmentVariable("UPDATE_PROMPT_SNAPSHOT_PHASE");
    if (name == QLatin1String("downloading"))
        return UpdatePhase::downloading(0.56, 3'100'000, 5'600'000);
    if (name == QLatin1String("installing"))
        return UpdatePhase::of(K::Installing);
    if (name == QLatin1String("failed"))
        return UpdatePhase::failed(
            UpdatePrompt::L(QStringLiteral("署名を確認できませんでした。")),
            UpdatePrompt::L(QStringLiteral("ダウンロードしたものが、開発元の署名と一致しません。"
                                           "ダウンロードページから、もう一度インストールしてください。")));
    if (name == QLatin1String("uptodate"))
        return UpdatePhase::of(K::UpToDate);
    if (name == QLatin1String("checkfailed"))
        return UpdatePhase::of(K::CheckFailed);
    if (name == QLatin1String("notpublished"))
        return UpdatePhase::of(K::NotPublished);
    return std::nullopt;
}

} // namespace

void UpdateCheck::checkAtLaunch(const QString& appName,
                                const QString& currentVersion,
                                const FeedSource& source,
                                int delayMs)
{
    if (UpdatePrompt::envIsOne("UPDATE_PROMPT_TEST_RESET"))
        UpdateRecords::clearRecords();
    // A snapshot needs a window whatever the feed says, so the delay, the records and the decision
    // are passed over, and a placeholder stands in for a feed that did not arrive.
    if (UpdatePrompt::isSnapshotting()) {
        FeedReader::fetchChecked(source, [=](std::optional<UpdateFeed> feed, bool) {
            UpdateWindow::show(appName,
                               currentVersion,
                               feed ? *feed : UpdateDecision::placeholder(currentVersion, std::nullopt),
                               source,
                               UpdatePhase::of(UpdatePhase::Kind::Offer));
        });
        return;
    }
    // With qApp as context the timer is dropped if the application object goes first. A failed
    // fetch stays silent here, unlike in checkNow(), because the user did not ask for this check.
    QTimer::singleShot(delayMs, qApp, [=] {
        FeedReader::fetchChecked(source, [=](std::optional<UpdateFeed> feed, bool) {
            if (feed)
                dispatch(appName, currentVersion, source, *feed);
        });
    });
}

void UpdateCheck::checkNow(const QString& appName, const QString& currentVersion, const FeedSource& source)
{
    // The user asked, so failure and "not published" are shown as well; without a feed the
    // placeholder carries the source's fallback address.
    FeedReader::fetchChecked(source, [=](std::optional<UpdateFeed> feed, bool notPublished) {
        const UpdatePhase::Kind kind = UpdateDecision::checkNow(feed, notPublished, currentVersion);
        const UpdateFeed shown =
            feed ? *feed : UpdateDecision::placeholder(currentVersion, FeedReader::fallbackURL(source));
        UpdateWindow::show(appName, currentVersion, shown, source, UpdatePhase::of(kind));
    });
}

bool UpdateCheck::offer(const QString& appName,
                        const QString& currentVersion,
                        const UpdateFeed& feed,
                        const std::optional<FeedSource>& source)
{
    // True means the feed was passed on, not that a window opened: dispatch() may still prepare a
    // replacement for quitting or do nothing.
    if (!UpdatePrompt::isNewer(feed.version, currentVersion) || UpdateRecords::isSkipped(feed.version))
        return false;
    dispatch(appName, currentVersion, source, feed);
    return true;
}

bool UpdateCheck::offer(const QString& appName,
                        const QString& currentVersion,
                        const QString& latest,
                        const std::optional<QUrl>& url)
{
    if (UpdatePrompt::envIsOne("UPDATE_PROMPT_TEST_RESET"))
        UpdateRecords::clearRecords();
    const bool snapshotting = UpdatePrompt::isSnapshotting();
    // Snapshots skip both tests, so a window can be captured even for an old or skipped version.
    if (!snapshotting && (!UpdatePrompt::isNewer(latest, currentVersion) || UpdateRecords::isSkipped(latest)))
        return false;
    // Holds only what the caller knows, the version and the address; it is used when no matching
    // feed can be fetched.
    const UpdateFeed basic{latest, url, std::nullopt, std::nullopt};
    const UpdatePhase offerPhase = UpdatePhase::of(UpdatePhase::Kind::Offer);
    // Without an address there is no feed to look for, so the window opens at once and dispatch()
    // is not consulted.
    if (!url) {
        UpdateWindow::show(appName, currentVersion, basic, std::nullopt, offerPhase);
        return true;
    }
    // The feed lives in the folder `url` names, or beside the page `url` names.
    const FeedSource source = FeedSource::remote(url->resolved(QUrl(QStringLiteral("version.json"))));
    FeedReader::fetchChecked(source, [=](std::optional<UpdateFeed> fetched, bool) {
        // A feed for another version is set aside, so the offer names the version the caller
        // announced. With `latest` 1.3 and a feed for 1.4, the basic entry for 1.3 is used.
        const UpdateFeed feed = fetched && fetched->version == latest ? *fetched : basic;
        if (snapshotting)
            UpdateWindow::show(appName, currentVersion, feed, source, offerPhase);
        else
            dispatch(appName, currentVersion, source, feed);
    });
    // Returned before the fetch has finished; it says only that the offer is under way.
    return true;
}

void UpdateCheck::openPage(const std::optional<QUrl>& url)
{
    if (!url)
        return;
    if (!url->isLocalFile()) {
        QDesktopServices::openUrl(*url);
        return;
    }
    // A release folder (or an archive in one): the file manager shows the folder, where the newest archive is.
    const QFileInfo info(url->toLocalFile());
    // A folder is opened itself; for a file, or a path that does not exist, the folder above it is
    // opened.
    QDesktopServices::openUrl(QUrl::fromLocalFile(info.isDir() ? info.absoluteFilePath() : info.absolutePath()));
}

void UpdateCheck::noteLaunchedVersion()
{
    const QString version = AppInfo::version();
    // The test variable shows the message straight away and leaves the records untouched.
    if (!qEnvironmentVariableIsEmpty("UPDATE_PROMPT_TEST_COMPLETED_FROM")) {
        QTimer::singleShot(kCompletedDelayMs, qApp, [version] { showCompleted(version); });
        return;
    }
    // Snapshots and installs that cannot be replaced neither read nor change the recorded version.
    if (UpdatePrompt::isSnapshotting() || !UpdatePrompt::canReplaceRunningApp())
        return;
    // The whole record is read, changed and written back, so the other entries survive. The old
    // value must be taken before insert() overwrites it.
    QJsonObject records = UpdateRecords::read();
    const QJsonValue previous = records.value(UpdateRecords::kLastLaunchedVersion);
    records.insert(UpdateRecords::kLastLaunchedVersion, version);
    UpdateRecords::write(records);
    // A first launch has no previous value and stays quiet. Going from 1.2 to 1.3 is announced;
    // the same or an older version is recorded without a message.
    if (previous.isString() && UpdatePrompt::isNewer(version, previous.toString())) {
        UpdatePrompt::log(previous.toString() + QStringLiteral(" から ") + version +
                          QStringLiteral(" へのアップデートが完了しました"));
        QTimer::singleShot(kCompletedDelayMs, qApp, [version] { showCompleted(version); });
    }
}

void UpdateCheck::showCompleted(const QString& version)
{
    QMessageBox box;
    box.setTextFormat(Qt::PlainText);
    box.setText(UpdatePrompt::L(QStringLiteral("アップデートが完了しました")));
    box.setInformativeText(
        UpdatePrompt::format(QStringLiteral("%@はバージョン %@ になりました。"), {AppInfo::displayName(), version}));
    box.setStandardButtons(QMessageBox::Ok);
    box.setIconPixmap(QApplication::windowIcon().pixmap(64, 64));
    box.exec();
}

// Returned by reference so that a caller can put another function in place of the default, which
// quits the application.
std::function<void()>& UpdateCheck::snapshotFinished()
{
    static std::function<void()> finished = [] { QCoreApplication::quit(); };
    return finished;
}

// Waits for the notes before building the window, so that adjustSize() measures the final content.
// The `model` pointer is used again in that callback and must live until then.
void UpdateCheck::snapshot(UpdateModel* model)
{
    if (const std::optional<UpdatePhase> phase = snapshotPhase())
        model->setPhase(*phase);
    model->loadNotes([model] {
        const bool dark = qEnvironmentVariable("UPDATE_PROMPT_APPEARANCE") == QLatin1String("dark");
        UpdateWindow* window = UpdateWindow::makeWindow(model, dark);
        window->setAttribute(Qt::WA_ShowWithoutActivating);
        // Far outside the usual screen area, so the window is laid out and painted without
        // appearing before the user.
        window->move(-10000, -10000);
        window->adjustSize();
        // Named in full because UpdateWindow has a show() of its own with other parameters, which
        // hides the inherited one.
        window->QDialog::show();
        // Leaves the event loop time to lay out and paint the window. The timer goes with the
        // window if that is destroyed first.
        QTimer::singleShot(kSnapshotDelayMs, window, [window] {
            const QString path = qEnvironmentVariable("UPDATE_PROMPT_SNAPSHOT");
            const QPixmap image = window->grab();
            if (!image.isNull()) {
                image.save(path, "PNG");
                UpdatePrompt::log(QStringLiteral("検証用の画像を書きました: ") + path);
            }
            window->close();
            // Runs last because the default ends the application; an empty function is allowed and
            // skipped.
            if (snapshotFinished())
                snapshotFinished()();
        });
    });
}
