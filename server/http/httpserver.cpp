#include "server/http/httpserver.h"

#include "server/http/httpconnection.h"
#include "server/http/response.h"

#include <QLoggingCategory>

#include <QSocketNotifier>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

Q_LOGGING_CATEGORY(lcHttpServer, "velquor.server.http")

namespace standin {

namespace {

// How long accepting rests when no connection could make room (unless one
// closes first), or after an unexpected error.
constexpr int kAcceptRetryMs = 200;
constexpr int kAcceptBatch = 256;

int descriptorLimit()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return HttpLimits::kDefaultMaxConnections + HttpLimits::kReservedDescriptors;
    return int(std::min<rlim_t>(limit.rlim_cur, 1 << 30));
}

// A newcomer nobody can make room for: told so at once, without a connection object.
void refuseBusy(int descriptor)
{
    static const QByteArray answer = [] {
        const QByteArray body = R"({"message":"The server has too many open connections. Please try again later."})";
        return "HTTP/1.1 503 Service Unavailable\r\nContent-Type: application/json; charset=utf-8\r\n"
               "Retry-After: 1\r\nContent-Length: "
               + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    }();
    ::send(descriptor, answer.constData(), size_t(answer.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
    ::close(descriptor);
}

} // namespace

HttpServer::HttpServer(QObject *parent)
    : QObject(parent)
{
    connect(&m_sweepTimer, &QTimer::timeout, this, &HttpServer::enforceDeadlines);
    m_resumeTimer.setSingleShot(true);
    connect(&m_resumeTimer, &QTimer::timeout, this, &HttpServer::resumeIfPaused);
}

HttpServer::~HttpServer()
{
    delete m_acceptNotifier;
    if (m_listener >= 0)
        ::close(m_listener);
    const QSet<HttpConnection *> connections = m_connections;
    m_connections.clear();
    for (HttpConnection *c : connections) {
        disconnect(c, nullptr, this, nullptr);
        delete c;
    }
}

bool HttpServer::start(const QHostAddress &address, quint16 port)
{
    const int room = std::max(16, descriptorLimit() - HttpLimits::kReservedDescriptors);
    // Connections never take the descriptors the store and the files need.
    if (m_limits.maxConnections > room)
        qCWarning(lcHttpServer) << "The descriptor limit leaves room for" << room << "connections, not"
                                << m_limits.maxConnections;
    m_maxConnections = std::min(m_limits.maxConnections > 0 ? m_limits.maxConnections
                                                            : HttpLimits::kDefaultMaxConnections,
                                room);

    sockaddr_storage storage{};
    socklen_t length = 0;
    const bool v4 = address.protocol() == QAbstractSocket::IPv4Protocol;
    if (v4) {
        auto *in = reinterpret_cast<sockaddr_in *>(&storage);
        in->sin_family = AF_INET;
        in->sin_port = htons(port);
        in->sin_addr.s_addr = htonl(address.toIPv4Address());
        length = sizeof(sockaddr_in);
    } else {
        auto *in6 = reinterpret_cast<sockaddr_in6 *>(&storage);
        in6->sin6_family = AF_INET6;
        in6->sin6_port = htons(port);
        const Q_IPV6ADDR bytes = address.protocol() == QAbstractSocket::IPv6Protocol ? address.toIPv6Address()
                                                                                     : Q_IPV6ADDR{};
        std::memcpy(&in6->sin6_addr, &bytes, sizeof(bytes));
        length = sizeof(sockaddr_in6);
    }
    m_listener = ::socket(v4 ? AF_INET : AF_INET6, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const int one = 1;
    const int zero = 0;
    if (m_listener >= 0) {
        ::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
        if (!v4)   // "any address" serves IPv4 as well
            ::setsockopt(m_listener, IPPROTO_IPV6, IPV6_V6ONLY, &zero, sizeof(zero));
    }
    // A burst of a thousand event-stream clients must not overflow the queue.
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr *>(&storage), length) != 0
        || ::listen(m_listener, 4096) != 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        if (m_listener >= 0)
            ::close(m_listener);
        m_listener = -1;
        return false;
    }
    length = sizeof(storage);
    ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&storage), &length);
    m_port = ntohs(v4 ? reinterpret_cast<sockaddr_in *>(&storage)->sin_port
                      : reinterpret_cast<sockaddr_in6 *>(&storage)->sin6_port);
    m_acceptNotifier = new QSocketNotifier(m_listener, QSocketNotifier::Read, this);
    connect(m_acceptNotifier, &QSocketNotifier::activated, this, &HttpServer::acceptPending);

    // Often enough that no deadline is overrun by much more than a quarter.
    const int shortest = std::min({m_limits.headTimeoutMs, m_limits.bodyTimeoutMs, m_limits.keepAliveTimeoutMs});
    m_sweepTimer.setInterval(std::clamp(shortest / 4, 10, 1000));
    m_sweepTimer.start();
    return true;
}

void HttpServer::acceptPending()
{
    // A bounded batch per wake-up, so a flood of newcomers cannot starve the
    // connections already open.
    for (int i = 0; i < kAcceptBatch; ++i) {
        const int descriptor = ::accept4(m_listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (descriptor >= 0) {
            takeConnection(descriptor);
            continue;
        }
        switch (errno) {
        case EINTR:
        case ECONNABORTED:   // the client left before it was taken
        case EPROTO:
            continue;
        case EAGAIN:
#if EAGAIN != EWOULDBLOCK
        case EWOULDBLOCK:
#endif
            return;
        case EMFILE:
        case ENFILE:
        case ENOBUFS:
        case ENOMEM:
            // Out of descriptors: the quietest waiting connection makes room;
            // when every connection is busy, accepting rests until one closes
            // (or a while, in case a descriptor frees elsewhere).
            if (closeQuietest())
                continue;
            pauseAccepting();
            return;
        default:
            qCWarning(lcHttpServer) << "accept failed:" << std::strerror(errno);
            pauseAccepting();
            return;
        }
    }
}

void HttpServer::takeConnection(int descriptor)
{
    if (int(m_connections.size()) >= m_maxConnections && !closeQuietest()) {
        refuseBusy(descriptor);
        return;
    }
    auto *connection = new HttpConnection(descriptor, this);
    m_connections.insert(connection);
    connection->setActivityPosition(m_activity.insert(m_activity.end(), connection));
    connect(connection, &HttpConnection::closed, this, &HttpServer::onConnectionClosed);
}

void HttpServer::pauseAccepting()
{
    m_acceptPaused = true;
    m_acceptNotifier->setEnabled(false);
    m_resumeTimer.start(kAcceptRetryMs);
}

void HttpServer::resumeIfPaused()
{
    if (!m_acceptPaused)
        return;
    m_acceptPaused = false;
    m_resumeTimer.stop();
    m_acceptNotifier->setEnabled(true);
}

void HttpServer::noteActivity(ActivityOrder::iterator position)
{
    m_activity.splice(m_activity.end(), m_activity, position);
}

void HttpServer::leaveActivityOrder(ActivityOrder::iterator position)
{
    m_activity.erase(position);
}

bool HttpServer::closeQuietest()
{
    for (HttpConnection *c : m_activity) {
        if (c->isWaitingForRequest()) {
            c->abort();   // leaves the order at once
            return true;
        }
    }
    return false;
}

void HttpServer::onConnectionClosed(HttpConnection *connection)
{
    m_connections.remove(connection);
    resumeIfPaused();
}

void HttpServer::enforceDeadlines()
{
    const QList<HttpConnection *> connections(m_connections.begin(), m_connections.end());
    for (HttpConnection *c : connections)
        c->enforceDeadlines();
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

#include "moc_httpserver.cpp"
