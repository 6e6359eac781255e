#include "server/http/httpserver.h"

#include "server/http/httpconnection.h"
#include "server/http/response.h"

#include <fcntl.h>

namespace standin {

HttpServer::HttpServer(QObject *parent)
    : QTcpServer(parent)
{
    // A burst of a thousand event-stream clients must not overflow the queue.
    setListenBacklogSize(4096);
    m_sweepTimer.setInterval(5000);
    connect(&m_sweepTimer, &QTimer::timeout, this, &HttpServer::closeIdleConnections);
}

HttpServer::~HttpServer()
{
    close();
    const QSet<HttpConnection *> connections = m_connections;
    m_connections.clear();
    for (HttpConnection *c : connections) {
        disconnect(c, nullptr, this, nullptr);
        delete c;
    }
}

bool HttpServer::start(const QHostAddress &address, quint16 port)
{
    if (!listen(address, port))
        return false;
    m_sweepTimer.start();
    return true;
}

void HttpServer::incomingConnection(qintptr descriptor)
{
    const int flags = ::fcntl(int(descriptor), F_GETFL);
    ::fcntl(int(descriptor), F_SETFL, flags | O_NONBLOCK);
    auto *connection = new HttpConnection(descriptor, this);
    m_connections.insert(connection);
    connect(connection, &HttpConnection::closed, this, [this](HttpConnection *c) { m_connections.remove(c); });
}

void HttpServer::closeIdleConnections()
{
    const QList<HttpConnection *> connections(m_connections.begin(), m_connections.end());
    for (HttpConnection *c : connections) {
        if (c->isIdle() && c->idleMilliseconds() > m_limits.keepAliveTimeoutMs)
            c->abort();
    }
}

void HttpServer::dispatch(HttpConnection &connection, Request &&request)
{
    if (!m_handler) {
        connection.respond(Response::message(503, QStringLiteral("The server is starting.")));
        return;
    }
    m_handler(connection, std::move(request));
}

} // namespace standin
