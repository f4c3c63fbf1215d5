/*
 * Lets a second start pass its arguments to the one already running. A start should try handOver()
 * first and call listen() only when that fails, because listen() removes an existing socket of the
 * same name if it cannot take the name at once. The message is a serialised string list without a
 * length field; its end is marked by the sender hanging up, upon which readFrom() decodes it and
 * emits started().
 */
#include "shell/SingleInstance.h"

#include <QDataStream>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <unistd.h>

namespace {

// A start's message is small; anything longer is not one.
constexpr qint64 kMaxMessage = 64 * 1024;

} // namespace

SingleInstance::SingleInstance(QString name, QObject* parent) : QObject(parent), m_name(std::move(name)) {}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::defaultName(const QString& appId)
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // The full path places the socket in the user's own folder. Without one, the name carries the
    // user id to keep users apart: "app" for user 1000 gives "app.instance-1000".
    if (!runtime.isEmpty())
        return runtime + QLatin1Char('/') + appId + QStringLiteral(".instance");
    return appId + QStringLiteral(".instance-") + QString::number(getuid());
}

bool SingleInstance::handOver(const QStringList& arguments, int timeoutMs) const
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
    // Connecting and writing each get the whole timeout, so a call can block for about twice
    // `timeoutMs`.
    if (!socket.waitForConnected(timeoutMs))
        return false;
    QByteArray message;
    QDataStream stream(&message, QIODevice::WriteOnly);
    stream << arguments;
    socket.write(message);
    // True means that the bytes were passed to the socket, not that the other instance has decoded
    // them.
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    socket.disconnectFromServer();
    return true;
}

bool SingleInstance::listen()
{
    if (m_server)
        return true;
    auto* server = new QLocalServer(this);
    // The access option has to be set before listen(), as it applies when the socket is created.
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(m_name)) {
        // A socket file left by a process that ended without removing it.
        QLocalServer::removeServer(m_name);
        if (!server->listen(m_name)) {
            // `m_server` is still null here, so a later call can try again.
            delete server;
            return false;
        }
    }
    m_server = server;
    connect(server, &QLocalServer::newConnection, this, [this] {
        // One signal may stand for several waiting connections, so the queue is emptied.
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            // The whole message is there once the other start has hung up.
            connect(socket, &QLocalSocket::readChannelFinished, this, [this, socket] { readFrom(socket); });
        }
    });
    return true;
}

void SingleInstance::readFrom(QLocalSocket* socket)
{
    // Disconnecting keeps a message from being read twice. The socket is deleted later because
    // this runs inside its own signal.
    socket->disconnect(this);
    socket->deleteLater();
    QStringList arguments;
    const QByteArray bytes = socket->read(kMaxMessage);
    QDataStream stream(bytes);
    stream >> arguments;
    // A list cut off at kMaxMessage or otherwise undecodable becomes an empty one; started() is
    // emitted all the same.
    if (stream.status() != QDataStream::Ok)
        arguments.clear();
    Q_EMIT started(arguments);
}
