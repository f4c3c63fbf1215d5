#pragma once

#include <QByteArray>
#include <QHash>
#include <QTcpServer>
#include <QUrl>

/// A tiny HTTP server on 127.0.0.1 for the feed tests: each path answers with a fixed status and body; unknown
/// paths answer 404. A path marked as stalled never answers.
class FeedServer : public QObject {
    Q_OBJECT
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
