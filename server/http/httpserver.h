#pragma once

#include "server/http/httplimits.h"
#include "server/http/request.h"
#include "server/http/socketpoller.h"

#include <QHostAddress>
#include <QObject>
#include <QSet>
#include <QTimer>

#include <functional>
#include <list>

class QSocketNotifier;

namespace standin {

class HttpConnection;

// Listens on a TCP port and turns each accepted connection into an
// HttpConnection; every parsed request goes to one handler, which answers
// through the connection.
//
// Keeps the number of open connections under a cap: a newcomer past it, or one
// that finds no descriptor left, takes the place of the connection that has
// waited longest for a request; when every connection is busy the newcomer gets
// 503, and with no descriptor left accepting rests until one closes.
class HttpServer : public QObject
{
    Q_OBJECT

public:
    explicit HttpServer(QObject *parent = nullptr);
    ~HttpServer() override;

    using Handler = std::function<void(HttpConnection &, Request &&)>;
    void setHandler(Handler handler) { m_handler = std::move(handler); }
    void setLimits(const HttpLimits &limits) { m_limits = limits; }
    const HttpLimits &limits() const { return m_limits; }

    bool start(const QHostAddress &address, quint16 port);
    quint16 serverPort() const { return m_port; }
    QString errorString() const { return m_error; }
    int connectionCount() const { return int(m_connections.size()); }
    int maxConnections() const { return m_maxConnections; }

    // Called by a connection for each complete request.
    void dispatch(HttpConnection &connection, Request &&request);
    // Where the connections' sockets are watched.
    SocketPoller &poller() { return m_poller; }

    // Connections in the order they last heard from their client, quietest
    // first; a connection moves to the end on every read and leaves the order
    // once it streams (a stream is never replaced).
    using ActivityOrder = std::list<HttpConnection *>;
    void noteActivity(ActivityOrder::iterator position);
    void leaveActivityOrder(ActivityOrder::iterator position);

private:
    void acceptPending();
    void takeConnection(int descriptor);
    void pauseAccepting();
    void resumeIfPaused();
    void enforceDeadlines();
    bool closeQuietest();
    void onConnectionClosed(HttpConnection *connection);

    int m_listener = -1;
    quint16 m_port = 0;
    QString m_error;
    SocketPoller m_poller;
    QSocketNotifier *m_acceptNotifier = nullptr;
    QTimer m_sweepTimer;
    QTimer m_resumeTimer;
    QSet<HttpConnection *> m_connections;
    ActivityOrder m_activity;
    HttpLimits m_limits;
    int m_maxConnections = HttpLimits::kDefaultMaxConnections;
    bool m_acceptPaused = false;
    Handler m_handler;
};

} // namespace standin
