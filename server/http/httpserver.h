#pragma once

#include "server/http/httplimits.h"
#include "server/http/request.h"

#include <QHostAddress>
#include <QSet>
#include <QTcpServer>
#include <QTimer>

#include <functional>

namespace standin {

class HttpConnection;

// Accepts TCP connections and turns them into HttpConnections; every parsed
// request goes to one handler, which answers through the connection.
class HttpServer : public QTcpServer
{
    Q_OBJECT

public:
    using Handler = std::function<void(HttpConnection &, Request &&)>;

    explicit HttpServer(QObject *parent = nullptr);
    ~HttpServer() override;

    void setHandler(Handler handler) { m_handler = std::move(handler); }
    void setLimits(const HttpLimits &limits) { m_limits = limits; }
    const HttpLimits &limits() const { return m_limits; }

    bool start(const QHostAddress &address, quint16 port);
    int connectionCount() const { return int(m_connections.size()); }

    // Called by a connection for each complete request.
    void dispatch(HttpConnection &connection, Request &&request);

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    void closeIdleConnections();

    QTimer m_sweepTimer;
    QSet<HttpConnection *> m_connections;
    HttpLimits m_limits;
    Handler m_handler;
};

} // namespace standin
