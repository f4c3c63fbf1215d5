#include "updates/UpdateModel.h"

#include "updates/FeedReader.h"
#include "updates/UpdatePrompt.h"
#include "updates/UpdateRecords.h"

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
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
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

void UpdateModel::install()
{
    // No copy of the app can replace itself yet (canInstall() is false): every install goes through the
    // download page.
    openPage();
}

void UpdateModel::cancelDownload()
{
    setPhase(UpdatePhase::of(UpdatePhase::Kind::Offer));
}

void UpdateModel::close()
{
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
        finish(std::nullopt);
        return;
    }
    const QUrl url = *m_feed.notes;
    if (url.isLocalFile()) {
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
            const QByteArray body = reply->read(kMaxNotesBytes + 1);
            if (!body.isEmpty() && body.size() <= kMaxNotesBytes)
                text = decodeUtf8(body);
        }
        reply->deleteLater();
        manager->deleteLater();
        finish(text);
    });
}

void UpdateModel::applyNotes(const std::optional<QString>& text)
{
    m_notes = text ? UpdateReleaseNotes::parse(*text, m_currentVersion, m_feed.version) : QList<UpdateReleaseNote>();
    m_notesLoaded = true;
    Q_EMIT changed();
}
