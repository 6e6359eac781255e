#pragma once

#include "server/events/eventstream.h"

#include <QHash>

#include <atomic>
#include <QJsonObject>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QTimer>

namespace standin {

class Clock;
class Database;
class HttpConnection;

// Pushed events: each is stored with a rising id (so a client that reconnects
// with Last-Event-ID gets what it missed) and written to the open streams of
// its tenant, or of one user when it is personal. Every event goes out as an
// "id: N" block followed by a "data: {...}" block, both in one write; idle
// streams get a comment line at the keep-alive interval.
// publish() may be called from any thread; streams live on the hub's thread.
class EventHub : public QObject
{
    Q_OBJECT

public:
    EventHub(const Database &database, const Clock &clock, int keepAliveMs, QObject *parent = nullptr);

    // An empty tenant reaches every stream; a user id of 0 every user of the tenant.
    quint32 publish(const QString &tenant, qint64 userId, int action, const QJsonObject &data);

    // Takes over an answered stream connection, replaying the events after
    // `lastEventId` first (when it is not 0).
    void attach(HttpConnection &connection, const QString &tenant, qint64 userId, quint32 lastEventId);
    int streamCount() const { return int(m_streams.size()); }
    void closeAll();
    // Writes `block` to every open stream in one plain loop on the hub's thread, with
    // none of an event's work (no store, no queue, no filter): what the sockets alone
    // cost, beside which a benchmark sets the fan-out of a published event. Like a
    // publish, it returns before the loop runs; bareLoopNs() is what the last one took.
    void writeToAll(const QByteArray &block);
    qint64 bareLoopNs() const { return m_bareLoopNs.load(); }

    static QByteArray formatEvent(quint32 id, int action, const QByteArray &dataJson);

private:
    struct Pending
    {
        quint32 id;
        QString tenant;
        qint64 userId;
        QByteArray chunk;   // the event's blocks, framed once for every stream
    };

    static bool reaches(const EventStream &stream, const QString &tenant, qint64 userId);
    void deliverPending();
    void sendKeepAlive();
    void detach(HttpConnection *connection);

    const Database &m_db;
    const Clock &m_clock;
    QMutex m_mutex;                // guards m_pending and the insert order
    QList<Pending> m_pending;
    std::atomic<qint64> m_bareLoopNs{0};
    bool m_deliveryQueued = false;
    quint32 m_lastPublishedId = 0;
    QHash<HttpConnection *, EventStream> m_streams;
    QTimer m_keepAlive;
    int m_ticks = 0;
};

} // namespace standin
