#pragma once

#include "server/http/request.h"
#include "server/http/response.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>

class QSocketNotifier;

namespace standin {

class HttpServer;

// One client connection on a raw non-blocking socket: reads HTTP/1.1 requests
// (keep-alive, pipelined, chunked or sized bodies, "Expect: 100-continue"),
// hands each to the server's handler and writes its answer; a stream answer
// keeps the connection for chunked blocks. Holds no buffers while idle, so an
// open event stream costs little.
class HttpConnection : public QObject
{
    Q_OBJECT

public:
    HttpConnection(qintptr descriptor, HttpServer *server);
    ~HttpConnection() override;

    // Answers the request being handled. Calls for a closed connection are ignored.
    void respond(const Response &response);

    // Stream mode (after a Stream answer): each block goes out as one chunk in
    // one write. Returns false when the connection is gone or its reader stalls.
    bool writeChunk(const QByteArray &data);
    bool isStreaming() const { return m_state == State::Streaming; }
    qint64 pendingBytes() const { return m_out.size(); }

    // Closes at once, without an answer (a dropped connection).
    void abort();

    QHostAddress peerAddress() const { return m_peer; }
    qint64 idleMilliseconds() const { return m_lastActivity.elapsed(); }
    // Waiting for (the rest of) a request: closed by the server after the
    // keep-alive timeout without activity.
    bool isIdle() const { return m_state == State::Reading; }

signals:
    void closed(standin::HttpConnection *connection);

private:
    enum class State { Reading, Handling, Streaming, Closing, Closed };

    void onReadable();
    void onWritable();
    void send(const QByteArray &bytes);
    void processInput();
    bool parseHead();
    bool readBody();
    bool readChunkedBody();
    void failAndClose(int status, const QString &message);
    void writeResponse(const Response &response, bool closeAfter);
    void closeGracefully();
    void shutDownWhenFlushed();
    void finish();

    int m_fd;
    HttpServer *m_server;
    QSocketNotifier *m_readNotifier;
    QSocketNotifier *m_writeNotifier;
    QHostAddress m_peer;
    State m_state = State::Reading;
    QByteArray m_in;
    QByteArray m_out;             // what the socket did not take yet
    Request m_request;
    bool m_headParsed = false;
    bool m_chunked = false;
    bool m_keepAlive = true;
    bool m_headResponse = false;
    bool m_shutDown = false;
    qint64 m_contentLength = 0;
    QElapsedTimer m_lastActivity;
};

} // namespace standin
