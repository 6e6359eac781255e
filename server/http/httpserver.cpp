#include "server/http/httpserver.h"

#include "server/http/httpconnection.h"
#include "server/http/response.h"

#include <QTcpSocket>

namespace standin {

HttpServer::HttpServer(QObject *parent)
    : QObject(parent)
{
    // A burst of a thousand event-stream clients must not overflow the queue.
    m_tcp.setListenBacklogSize(4096);
    connect(&m_tcp, &QTcpServer::newConnection, this, &HttpServer::acceptConnections);
    m_sweepTimer.setInterval(5000);
    connect(&m_sweepTimer, &QTimer::timeout, this, &HttpServer::closeIdleConnections);
}

HttpServer::~HttpServer()
{
    m_tcp.close();
    const QSet<HttpConnection *> connections = m_connections;
    m_connections.clear();
    for (HttpConnection *c : connections) {
        disconnect(c, nullptr, this, nullptr);
        delete c;
    }
}

bool HttpServer::listen(const QHostAddress &address, quint16 port)
{
    if (!m_tcp.listen(address, port))
        return false;
    m_sweepTimer.start();
    return true;
}

void HttpServer::acceptConnections()
{
    while (QTcpSocket *socket = m_tcp.nextPendingConnection()) {
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        auto *connection = new HttpConnection(socket, this);
        m_connections.insert(connection);
        connect(connection, &HttpConnection::closed, this,
                [this](HttpConnection *c) { m_connections.remove(c); });
        if (socket->bytesAvailable() > 0)
            QMetaObject::invokeMethod(socket, "readyRead", Qt::QueuedConnection);
    }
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
