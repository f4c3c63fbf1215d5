/*
 * Carries one offered update from the window's buttons to the quit that lets the new version in.
 * install() starts the download, whose reports become phases, and finishInstall() hands the
 * verified copy to the replacer before asking the app to quit. m_task is set while a download
 * runs, and cancelling, closing and destroying the model all go through it. Release notes load on
 * a path of their own, from disk or over the network, and both ways end in applyNotes().
 */
#include "updates/UpdateModel.h"

#include "updates/FeedReader.h"
#include "updates/UpdatePrompt.h"
#include "updates/UpdateRecords.h"
#include "updates/UpdateReplacer.h"

#include <QCoreApplication>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QStringDecoder>
#include <QThreadPool>

namespace {

constexpr int kNotesTimeoutMs = 15'000;
// Release notes are a short document; a larger one is not read.
constexpr qint64 kMaxNotesBytes = 1024 * 1024;

std::optional<QString> decodeUtf8(const QByteArray& bytes)
{
    // Stateless makes a sequence cut off at the end of the bytes an error instead of keeping it
    // for a next call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    // decode() converts lazily, while `text` is being built, so the error flag has a meaning only
    // after that line.
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

} // namespace

UpdateModel::UpdateModel(const QString& appName,
                         const QString& currentVersion,
                         const UpdateFeed& feed,
                         const std::optional<FeedSource>& source,
                         const UpdatePhase& phase,
                         QObject* parent)
    : QObject(parent), m_appName(appName), m_currentVersion(currentVersion), m_feed(feed), m_source(source),
      m_phase(phase), m_autoInstall(UpdateRecords::autoInstall())
{
}

void UpdateModel::setPhase(const UpdatePhase& phase)
{
    // An equal phase emits nothing, so a progress report that repeats the same numbers costs no
    // second signal.
    if (m_phase == phase)
        return;
    m_phase = phase;
    Q_EMIT changed();
}

void UpdateModel::setAutoInstall(bool on)
{
    if (m_autoInstall == on)
        return;
    m_autoInstall = on;
    Q_EMIT changed();
    UpdateRecords::setAutoInstall(on);
}

bool UpdateModel::canInstall() const
{
    return m_feed.zip.has_value() && UpdatePrompt::canReplaceRunningApp();
}

std::optional<QUrl> UpdateModel::pageURL() const
{
    if (m_feed.page)
        return m_feed.page;
    return FeedReader::fallbackURL(m_source);
}

UpdateModel::~UpdateModel()
{
    // A closed window drops its download; the installer removes the work folder.
    if (m_task)
        m_task->cancel();
}

std::function<bool(const QString&, bool, QString*)>& UpdateModel::replaceAfterQuit()
{
    static std::function<bool(const QString&, bool, QString*)> hook =
        [](const QString& app, bool relaunch, QString* error) {
            return UpdateReplacer::replaceAfterQuit(app, relaunch, error);
        };
    return hook;
}

std::function<void()>& UpdateModel::quitApp()
{
    static std::function<void()> hook = [] { QCoreApplication::quit(); };
    return hook;
}

void UpdateModel::install()
{
    if (!canInstall() || !m_feed.zip) {
        openPage();
        return;
    }
    // A second call during a download is ignored; overwriting m_task here would leave the first
    // transfer running with no handle to cancel it.
    if (m_task)
        return;
    setPhase(UpdatePhase::downloading(0, 0, 0));
    QPointer<UpdateModel> self(this);
    m_task = UpdateInstaller::download(
        *m_feed.zip,
        m_currentVersion,
        [self](double fraction, qint64 received, qint64 total) {
            // Without the m_task check, a report that comes after the task was dropped would turn
            // the window from the offer back to a download.
            if (self && self->m_task)
                self->setPhase(UpdatePhase::downloading(fraction, received, total));
        },
        [self] {
            if (self && self->m_task)
                self->setPhase(UpdatePhase::of(UpdatePhase::Kind::Installing));
        },
        [self](const UpdateInstaller::Result& result) {
            if (self)
                self->finishInstall(result);
        });
}

void UpdateModel::finishInstall(const UpdateInstaller::Result& result)
{
    // The task has ended, so it is dropped first; after a failure install() can then start a new
    // one.
    m_task.reset();
    if (const auto* failure = std::get_if<UpdateFailure>(&result)) {
        UpdatePrompt::log(QStringLiteral("インストールできませんでした: ") + failure->headline + QLatin1Char(' ') +
                          failure->detail);
        setPhase(UpdatePhase::failed(failure->headline, failure->detail));
        return;
    }
    const QString app = std::get<QString>(result);
    const bool relaunch = !UpdatePrompt::envIsOne("UPDATE_PROMPT_TEST_NO_RELAUNCH");
    QString error;
    // The replacement has to be started before the quit, because by default it is a separate
    // script that waits for this process to disappear. On failure the app keeps running and the
    // window shows the reason.
    if (!replaceAfterQuit()(app, relaunch, &error)) {
        UpdatePrompt::log(QStringLiteral("差し替えを始められませんでした: ") + error);
        setPhase(UpdatePhase::failed(UpdatePrompt::L(QStringLiteral("アプリを差し替えられませんでした。")), error));
        return;
    }
    UpdatePrompt::log(QStringLiteral("確認が通りました。終了して差し替えます: ") + app);
    quitApp()();
}

void UpdateModel::cancelDownload()
{
    if (m_task) {
        m_task->cancel();
        m_task.reset();
    }
    setPhase(UpdatePhase::of(UpdatePhase::Kind::Offer));
}

void UpdateModel::close()
{
    // The download is dropped before onClose runs, so the handler meets a model with no transfer
    // under way.
    if (m_task) {
        m_task->cancel();
        m_task.reset();
    }
    if (onClose)
        onClose();
}

void UpdateModel::skip()
{
    UpdateRecords::skip(m_feed.version);
    close();
}

void UpdateModel::openPage()
{
    if (pageOpener)
        pageOpener(pageURL());
    close();
}

void UpdateModel::loadNotes(std::function<void()> done)
{
    if (m_notesStarted)
        return;
    // Set at the start rather than at the end, so a call made while the first is still loading
    // does not fetch again. The `done` of such a later call is not run.
    m_notesStarted = true;
    QPointer<UpdateModel> self(this);
    const auto finish = [self, done](const std::optional<QString>& text) {
        if (!self)
            return;
        self->applyNotes(text);
        if (done)
            done();
    };
    if (!m_feed.notes) {
        // Without a notes address the empty list is set and `done` runs before loadNotes()
        // returns; the other two paths report later.
        finish(std::nullopt);
        return;
    }
    const QUrl url = *m_feed.notes;
    if (url.isLocalFile()) {
        // Reading may block, so it happens on a pool thread. The model is not touched there: the
        // text is posted to the application object's thread, where finish() tests the weak pointer
        // and uses it.
        QThreadPool::globalInstance()->start([url, finish] {
            std::optional<QString> text;
            QFile file(url.toLocalFile());
            if (file.open(QIODevice::ReadOnly) && file.size() <= kMaxNotesBytes)
                text = decodeUtf8(file.readAll());
            QMetaObject::invokeMethod(
                qApp, [finish, text] { finish(text); }, Qt::QueuedConnection);
        });
        return;
    }
    QNetworkAccessManager* manager = FeedReader::ephemeralSession(kNotesTimeoutMs);
    QNetworkReply* reply = manager->get(FeedReader::ephemeralRequest(url));
    QObject::connect(reply, &QNetworkReply::finished, manager, [manager, reply, finish] {
        std::optional<QString> text;
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (reply->error() == QNetworkReply::NoError && status.toInt() == 200) {
            // Asks for one byte past the limit to tell a full body from an oversized one:
            // 1,048,576 bytes still pass, 1,048,577 mean that the notes are too large and are
            // dropped.
            const QByteArray body = reply->read(kMaxNotesBytes + 1);
            if (!body.isEmpty() && body.size() <= kMaxNotesBytes)
                text = decodeUtf8(body);
        }
        // Deferred, because this handler runs inside the reply's own signal. The manager was made
        // for this one request and goes with it.
        reply->deleteLater();
        manager->deleteLater();
        finish(text);
    });
}

void UpdateModel::applyNotes(const std::optional<QString>& text)
{
    // A missing or unreadable document gives an empty list but still counts as loaded, so a view
    // that waits for the notes is not left waiting.
    m_notes = text ? UpdateReleaseNotes::parse(*text, m_currentVersion, m_feed.version) : QList<UpdateReleaseNote>();
    m_notesLoaded = true;
    Q_EMIT changed();
}
