#pragma once

#include "server/http/request.h"
#include "server/http/response.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>

class QTcpSocket;

namespace standin {

class HttpServer;

// One client connection: reads HTTP/1.1 requests (keep-alive, pipelined, chunked
// or sized bodies, "Expect: 100-continue"), hands each to the server's handler and
// writes its answer; a stream answer keeps the connection for chunked blocks.
class HttpConnection : public QObject
{
    Q_OBJECT

public:
    HttpConnection(QTcpSocket *socket, HttpServer *server);
    ~HttpConnection() override;

    // Answers the request being handled. Calls for a closed connection are ignored.
    void respond(const Response &response);

    // Stream mode (after a Stream answer): each block goes out as one chunk in
    // one write. Returns false when the connection is gone or its reader stalls.
    bool writeChunk(const QByteArray &data);
    bool isStreaming() const { return m_state == State::Streaming; }
    qint64 pendingBytes() const;

    // Closes at once, without an answer (a dropped connection).
    void abort();

    QHostAddress peerAddress() const;
    qint64 idleMilliseconds() const { return m_lastActivity.elapsed(); }
    bool isIdle() const { return m_state == State::Reading && m_in.isEmpty(); }

signals:
    void closed(standin::HttpConnection *connection);

private:
    enum class State { Reading, Handling, Streaming, Closing, Closed };

    void onReadyRead();
    void onDisconnected();
    void processInput();
    bool parseHead();
    bool readBody();
    bool readChunkedBody();
    void failAndClose(int status, const QString &message);
    void writeResponse(const Response &response, bool closeAfter);
    void closeGracefully();
    void finish();

    QTcpSocket *m_socket;
    HttpServer *m_server;
    State m_state = State::Reading;
    QByteArray m_in;
    Request m_request;
    bool m_headParsed = false;
    bool m_chunked = false;
    bool m_keepAlive = true;
    bool m_headResponse = false;
    bool m_shutDown = false;
    qint64 m_contentLength = 0;
    qsizetype m_chunkPos = 0;   // parse position inside m_in for chunked bodies
    QElapsedTimer m_lastActivity;
};

} // namespace standin
