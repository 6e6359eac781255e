/*
 * Passes the readiness of many sockets from one epoll set to the clients that registered them.
 * watch() puts the client's pointer into the event data, the notifier on the epoll descriptor
 * calls dispatch(), and dispatch() calls the client back. A callback may itself call forget(), so
 * clients dropped during a pass are remembered until it ends, and their remaining events are
 * skipped.
 */
#include "server/http/socketpoller.h"

#include <QLoggingCategory>
#include <QSocketNotifier>

#include <sys/epoll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

Q_LOGGING_CATEGORY(lcSocketPoller, "velquor.server.http")

namespace standin {

namespace {

// Ready sockets taken per pass; the rest report on the next one.
constexpr int kBatch = 256;

} // namespace

SocketPoller::SocketPoller(QObject *parent)
    : QObject(parent)
{
    m_epoll = ::epoll_create1(EPOLL_CLOEXEC);
    // Without an epoll set m_epoll stays negative, and watch() then returns at once.
    if (m_epoll < 0) {
        qCCritical(lcSocketPoller) << "epoll_create1 failed:" << std::strerror(errno);
        return;
    }
    m_notifier = new QSocketNotifier(m_epoll, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SocketPoller::dispatch);
}

SocketPoller::~SocketPoller()
{
    // The notifier has to go before the descriptor it watches is closed.
    delete m_notifier;
    if (m_epoll >= 0)
        ::close(m_epoll);
}

void SocketPoller::watch(int descriptor, Client *client, bool read, bool write)
{
    if (m_epoll < 0 || descriptor < 0)
        return;
    epoll_event event{};
    event.events = (read ? EPOLLIN : 0u) | (write ? EPOLLOUT : 0u);
    event.data.ptr = client;
    // epoll refuses to add a descriptor twice or to modify one it does not hold, so m_watched
    // decides which operation is used.
    const bool known = m_watched.contains(descriptor);
    if (::epoll_ctl(m_epoll, known ? EPOLL_CTL_MOD : EPOLL_CTL_ADD, descriptor, &event) != 0) {
        qCWarning(lcSocketPoller) << "epoll_ctl failed:" << std::strerror(errno);
        return;
    }
    m_watched.insert(descriptor);
    // Registering lifts the mute, also for a new client that was given the address of one
    // forgotten in this pass.
    m_forgotten.remove(client);
}

void SocketPoller::forget(int descriptor, Client *client)
{
    if (m_watched.remove(descriptor))
        ::epoll_ctl(m_epoll, EPOLL_CTL_DEL, descriptor, nullptr);
    if (m_dispatching)
        m_forgotten.insert(client);
}

void SocketPoller::dispatch()
{
    epoll_event events[kBatch];
    // The timeout of 0 keeps this call from blocking the event loop when nothing is ready.
    const int count = ::epoll_wait(m_epoll, events, kBatch, 0);
    if (count <= 0)
        return;
    m_dispatching = true;
    for (int i = 0; i < count; ++i) {
        auto *client = static_cast<Client *>(events[i].data.ptr);
        const uint32_t ready = events[i].events;
        // epoll reports hang-ups and errors even when they were not asked for; the client learns
        // of them by reading.
        if ((ready & (EPOLLIN | EPOLLHUP | EPOLLERR)) && !m_forgotten.contains(client))
            client->socketReadable();
        // Looked up afresh, because socketReadable() may have made the client forget itself or
        // even be deleted. Only the pointer's value is compared before the call.
        if ((ready & EPOLLOUT) && !m_forgotten.contains(client))
            client->socketWritable();
    }
    m_dispatching = false;
    m_forgotten.clear();
}

} // namespace standin
