#pragma once

#include <QObject>
#include <QStringList>

class QLocalServer;

/// One running Plenna per user: a second start hands its arguments to the first over a local socket in the
/// user's runtime folder, named by the app id, and ends; the first then shows its window.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(QString name, QObject* parent = nullptr);
    ~SingleInstance() override;

    /// The socket for `appId` in the user's runtime folder (or, without one, a name keyed by the user id).
    static QString defaultName(const QString& appId);

    /// Gives `arguments` to a running instance; true when one took them.
    bool handOver(const QStringList& arguments, int timeoutMs = 1000) const;
    /// Listens for later starts, replacing a socket left by a process that is gone; false when it cannot.
    bool listen();

Q_SIGNALS:
    /// Another start happened, with its arguments (the program name first).
    void started(const QStringList& arguments);

private:
    void readFrom(class QLocalSocket* socket);

    QString m_name;
    QLocalServer* m_server = nullptr;
};
