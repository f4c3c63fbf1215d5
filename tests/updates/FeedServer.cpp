/*
 * Accepts loopback connections and collects each request until its header is complete, then looks
 * the path up in a table of prepared answers. Tests fill the table with serve() and stall() before
 * they fetch.
 */
#include "FeedServer.h"

#include <QTcpSocket>

FeedServer::FeedServer()
{
    // Port 0 lets the system pick a free port, which url() then reads back.
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
        }
    });
}

void FeedServer::serve(const QString& path, int status, const QByteArray& body)
{
    m_answers.insert(path, Answer{status, body, false});
}

void FeedServer::stall(const QString& path)
{
    m_answers.insert(path, Answer{0, {}, true});
}

QUrl FeedServer::url(const QString& path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
}

void FeedServer::answer(QTcpSocket* socket)
{
    // A request may arrive in pieces, so what has come so far is kept on the socket until the
    // blank line is seen.
    QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", request);
    if (!request.contains("\r\n\r\n"))
        return;
    ++m_requests;
    m_lastRequest = request;
    const QList<QByteArray> line = request.left(request.indexOf("\r\n")).split(' ');
    const QString path = line.size() > 1 ? QString::fromUtf8(line.at(1)) : QString();
    // An unknown path yields a default Answer, whose status is 404.
    const Answer a = m_answers.value(path);
    if (a.stalled)
        return;
    QByteArray out = "HTTP/1.1 " + QByteArray::number(a.status) +
                     " X\r\nContent-Length: " + QByteArray::number(a.body.size()) +
                     "\r\nConnection: close\r\nSet-Cookie: s=1\r\n\r\n" + a.body;
    socket->write(out);
    socket->disconnectFromHost();
}
