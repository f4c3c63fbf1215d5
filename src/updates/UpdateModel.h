#pragma once

#include "updates/UpdateFeed.h"
#include "updates/UpdateInstaller.h"
#include "updates/UpdatePhase.h"
#include "updates/UpdateReleaseNotes.h"

#include <QObject>
#include <functional>
#include <memory>
#include <optional>

/// The state behind one update window and the only place where its choices take effect: the phase, the release
/// notes between the running and the offered version, the automatic-installation switch, and skip, later, the
/// download page. Handlers that can outlive the window hold the model weakly.
class UpdateModel : public QObject {
    Q_OBJECT
public:
    UpdateModel(const QString& appName,
                const QString& currentVersion,
                const UpdateFeed& feed,
                const std::optional<FeedSource>& source,
                const UpdatePhase& phase,
                QObject* parent = nullptr);

    const QString& appName() const { return m_appName; }
    const QString& currentVersion() const { return m_currentVersion; }
    const UpdateFeed& feed() const { return m_feed; }
    const std::optional<FeedSource>& source() const { return m_source; }
    const UpdatePhase& phase() const { return m_phase; }
    void setPhase(const UpdatePhase& phase);
    const QList<UpdateReleaseNote>& notes() const { return m_notes; }
    bool notesLoaded() const { return m_notesLoaded; }
    bool autoInstall() const { return m_autoInstall; }
    /// Publishes the new value, then writes the record at once.
    void setAutoInstall(bool on);

    /// The archive is there and this copy may replace itself.
    bool canInstall() const;
    /// The feed's page, else the folder the feed came from.
    std::optional<QUrl> pageURL() const;

    /// Downloads, checks and installs the offered version, then quits so that the new version takes over; when
    /// this copy cannot replace itself, opens the download page and closes instead.
    void install();
    /// Stops a running download and returns to the offer.
    void cancelDownload();
    void close();
    /// Records the offered version as skipped and closes.
    void skip();
    void openPage();
    /// Loads the release notes once; `done` runs after they are set (not when the model is gone by then).
    void loadNotes(std::function<void()> done = {});

    /// What closing the window means; the window sets it.
    std::function<void()> onClose;
    /// Opens a page or a release folder; the window sets it.
    std::function<void(const std::optional<QUrl>&)> pageOpener;

    /// Starts the replacement by a verified copy once the app quits; tests stand in for it.
    static std::function<bool(const QString& app, bool relaunch, QString* error)>& replaceAfterQuit();
    /// Quits the app by its normal path; tests stand in for it.
    static std::function<void()>& quitApp();

    ~UpdateModel() override;

Q_SIGNALS:
    /// The phase, the notes or the switch changed.
    void changed();

private:
    void applyNotes(const std::optional<QString>& text);
    void finishInstall(const UpdateInstaller::Result& result);

    QString m_appName;
    QString m_currentVersion;
    UpdateFeed m_feed;
    std::optional<FeedSource> m_source;
    UpdatePhase m_phase;
    QList<UpdateReleaseNote> m_notes;
    bool m_notesLoaded = false;
    bool m_autoInstall = false;
    bool m_notesStarted = false;
    std::shared_ptr<UpdateTask> m_task;
};
