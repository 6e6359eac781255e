#pragma once

#include <QObject>
#include <QSet>

class QSocketNotifier;

namespace standin {

// The sockets of the open connections in one epoll set: the event loop watches
// its one descriptor however many connections are open, where a notifier per
// socket had every pass of the loop poll each of them (with a thousand event
// streams open that cost as much as the requests). Level-triggered, as socket
// notifiers are: a socket reports again until it has been read or written.
class SocketPoller : public QObject
{
public:
    // What a watched socket reports to.
    class Client
    {
    public:
        virtual void socketReadable() = 0;   // also on the peer's close or an error
        virtual void socketWritable() = 0;

    protected:
        ~Client() = default;
    };

    explicit SocketPoller(QObject *parent = nullptr);
    ~SocketPoller() override;

    // Starts watching `descriptor` for `client`, or changes what it waits for.
    void watch(int descriptor, Client *client, bool read, bool write);
    // Stops watching; call before closing the descriptor. The client hears
    // nothing more, not even of what was ready already.
    void forget(int descriptor, Client *client);

private:
    void dispatch();

    int m_epoll = -1;
    QSocketNotifier *m_notifier = nullptr;
    QSet<int> m_watched;
    QSet<Client *> m_forgotten;   // during a dispatch
    bool m_dispatching = false;
};

} // namespace standin
