#pragma once

#include <QByteArray>
#include <QHash>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

/// A tiny HTTP server on 127.0.0.1 for the feed tests: each path answers with a fixed status and body; unknown
/// paths answer 404. A path marked as stalled never answers. Header-only, so that the widget tests share it.
class FeedServer : public QObject {
public:
    FeedServer();

    void serve(const QString& path, int status, const QByteArray& body);
    void stall(const QString& path);
    QUrl url(const QString& path) const;
    int requests() const { return m_requests; }
    /// The raw text of the last request (request line and headers).
    const QByteArray& lastRequest() const { return m_lastRequest; }

private:
    void answer(QTcpSocket* socket);

    struct Answer {
        int status = 404;
        QByteArray body;
        bool stalled = false;
    };
    QTcpServer m_server;
    QHash<QString, Answer> m_answers;
    int m_requests = 0;
    QByteArray m_lastRequest;
};

inline FeedServer::FeedServer()
{
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
        }
    });
}

inline void FeedServer::serve(const QString& path, int status, const QByteArray& body)
{
    m_answers.insert(path, Answer{status, body, false});
}

inline void FeedServer::stall(const QString& path)
{
    m_answers.insert(path, Answer{0, {}, true});
}

inline QUrl FeedServer::url(const QString& path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
}

inline void FeedServer::answer(QTcpSocket* socket)
{
    QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", request);
    if (!request.contains("\r\n\r\n"))
        return;
    ++m_requests;
    m_lastRequest = request;
    const QList<QByteArray> line = request.left(request.indexOf("\r\n")).split(' ');
    const QString path = line.size() > 1 ? QString::fromUtf8(line.at(1)) : QString();
    const Answer a = m_answers.value(path);
    if (a.stalled)
        return;
    QByteArray out = "HTTP/1.1 " + QByteArray::number(a.status) +
                     " X\r\nContent-Length: " + QByteArray::number(a.body.size()) +
                     "\r\nConnection: close\r\nSet-Cookie: s=1\r\n\r\n" + a.body;
    socket->write(out);
    socket->disconnectFromHost();
}
