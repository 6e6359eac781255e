#pragma once

#include "server/http/httpserver.h"
#include "server/http/request.h"
#include "server/http/response.h"
#include "server/http/socketpoller.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>

namespace standin {

// One client connection on a raw non-blocking socket: reads HTTP/1.1 requests
// (keep-alive, pipelined, chunked or sized bodies, "Expect: 100-continue"),
// hands each to the server's handler and writes its answer; a stream answer
// keeps the connection for chunked blocks. Holds no buffers while idle, so an
// open event stream costs little. Lines of a head may end in CRLF or a bare LF.
class HttpConnection : public QObject, private SocketPoller::Client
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
    // The same for a block framed once by chunk() (one block for many streams).
    bool writeFramed(const QByteArray &chunk);
    static QByteArray chunk(const QByteArray &data);
    bool isStreaming() const { return m_state == State::Streaming; }
    qint64 pendingBytes() const { return m_out.size(); }

    // Closes at once, without an answer (a dropped connection).
    void abort();

    QHostAddress peerAddress() const { return m_peer; }
    // Waiting for a request or for the rest of its head: such a connection may
    // be closed to make room for a newcomer.
    bool isWaitingForRequest() const { return m_state == State::Reading && !m_headParsed; }
    // Closes the connection when its client overran a deadline of the server's
    // limits: a head or a body too slow (408), a silent or idle connection.
    void enforceDeadlines();
    void setActivityPosition(HttpServer::ActivityOrder::iterator position)
    {
        m_activityPosition = position;
        m_inActivityOrder = true;
    }

signals:
    void closed(standin::HttpConnection *connection);

private:
    enum class State { Reading, Handling, Streaming, Closing, Closed };

    void socketReadable() override { onReadable(); }
    void socketWritable() override { onWritable(); }
    void onReadable();
    void onWritable();
    void setWriteWatched(bool watched);
    void send(const QByteArray &bytes);
    void processInput();
    bool parseHead();
    void leaveActivityOrder();
    bool readBody();
    bool readChunkedBody();
    void failAndClose(int status, const QString &message);
    void writeResponse(const Response &response, bool closeAfter);
    void closeGracefully();
    void shutDownWhenFlushed();
    void finish();

    int m_fd;
    HttpServer *m_server;
    bool m_writeWatched = false;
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
    // Since the current request began (its first byte; the opening of the
    // connection for the first one), or since its head ended, while its body comes.
    QElapsedTimer m_phaseTimer;
    bool m_answeredOne = false;
    qsizetype m_headScanFrom = 0;     // where the search for the head's end goes on
    qint64 m_received = 0;            // bytes read from the client so far
    qint64 m_bodyStart = 0;           // m_received where the current body began
    HttpServer::ActivityOrder::iterator m_activityPosition;
    bool m_inActivityOrder = false;
};

} // namespace standin
