#include "server/events/eventhub.h"

#include "server/app/clock.h"
#include "server/http/httpconnection.h"
#include "server/storage/database.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QSqlQuery>
#include <QThread>

namespace standin {

namespace {

// Replays are bounded: a client that missed more reloads its data anyway.
constexpr int kMaxReplay = 1000;
// Stored events kept for replay.
constexpr int kKeptEvents = 100000;

} // namespace

EventHub::EventHub(const Database &database, const Clock &clock, int keepAliveMs, QObject *parent)
    : QObject(parent), m_db(database), m_clock(clock)
{
    m_keepAlive.setInterval(keepAliveMs);
    connect(&m_keepAlive, &QTimer::timeout, this, &EventHub::sendKeepAlive);
    m_keepAlive.start();
    m_lastPublishedId = quint32(m_db.scalar(QStringLiteral("SELECT COALESCE(MAX(id), 0) FROM events")).toULongLong());
}

QByteArray EventHub::formatEvent(quint32 id, int action, const QByteArray &dataJson)
{
    QByteArray block;
    block.reserve(dataJson.size() + 48);
    block += "id: " + QByteArray::number(id) + "\n\n";
    block += "data: {\"action\":" + QByteArray::number(action) + ",\"data\":" + dataJson + "}\n\n";
    return block;
}

bool EventHub::reaches(const EventStream &stream, const QString &tenant, qint64 userId)
{
    return (tenant.isEmpty() || stream.tenant == tenant) && (userId == 0 || stream.userId == userId);
}

quint32 EventHub::publish(const QString &tenant, qint64 userId, int action, const QJsonObject &data)
{
    const QByteArray json = QJsonDocument(data).toJson(QJsonDocument::Compact);
    quint32 id = 0;
    {
        QMutexLocker lock(&m_mutex);
        m_db.run(QStringLiteral("INSERT INTO events (tenant_id, user_id, action, data, created) VALUES (?, ?, ?, ?, ?)"),
                  {tenant.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(tenant),
                   userId == 0 ? QVariant(QMetaType(QMetaType::LongLong)) : QVariant(userId), action,
                   QString::fromUtf8(json), m_clock.nowSeconds()});
        id = quint32(m_db.scalar(QStringLiteral("SELECT last_insert_rowid()")).toULongLong());
        m_lastPublishedId = id;
        m_pending.append({id, tenant, userId, HttpConnection::chunk(formatEvent(id, action, json))});
        if (m_deliveryQueued)
            return id;
        m_deliveryQueued = true;
    }
    // Delivered from the hub's next turn, also when published on its own thread: the
    // request that published the event is answered first, not after a write to every
    // stream.
    QMetaObject::invokeMethod(this, &EventHub::deliverPending, Qt::QueuedConnection);
    return id;
}

void EventHub::writeToAll(const QByteArray &block)
{
    QMetaObject::invokeMethod(this, [this, chunk = HttpConnection::chunk(block)] {
        QElapsedTimer timer;
        timer.start();
        for (auto it = m_streams.begin(); it != m_streams.end(); ++it)
            it.key()->writeFramed(chunk);
        m_bareLoopNs.store(timer.nsecsElapsed());
    }, Qt::QueuedConnection);
}

void EventHub::deliverPending()
{
    QList<Pending> pending;
    {
        QMutexLocker lock(&m_mutex);
        pending.swap(m_pending);
        m_deliveryQueued = false;
    }
    QList<HttpConnection *> failed;
    for (const Pending &event : std::as_const(pending)) {
        for (auto it = m_streams.begin(); it != m_streams.end(); ++it) {
            EventStream &stream = it.value();
            if (event.id <= stream.lastSentId || !reaches(stream, event.tenant, event.userId))
                continue;
            stream.lastSentId = event.id;
            if (!it.key()->writeFramed(event.chunk))
                failed.append(it.key());
        }
    }
    for (HttpConnection *c : std::as_const(failed))
        detach(c);
}

void EventHub::attach(HttpConnection &connection, const QString &tenant, qint64 userId, quint32 lastEventId)
{
    EventStream stream{tenant, userId, 0};
    QByteArray replay = ":ok\n\n";
    {
        // Holding the lock keeps a concurrent publish from slipping between the
        // replay and the registration.
        QMutexLocker lock(&m_mutex);
        if (lastEventId > 0) {
            QSqlQuery query = m_db.exec(
                QStringLiteral("SELECT id, action, data FROM events WHERE id > ? "
                               "AND (tenant_id IS NULL OR tenant_id = ?) AND (user_id IS NULL OR user_id = ?) "
                               "ORDER BY id LIMIT %1")
                    .arg(kMaxReplay),
                {lastEventId, tenant, userId});
            while (query.next()) {
                const quint32 id = quint32(query.value(0).toULongLong());
                replay += formatEvent(id, query.value(1).toInt(), query.value(2).toString().toUtf8());
                stream.lastSentId = id;
            }
        }
        const quint32 delivered = m_pending.isEmpty() ? m_lastPublishedId : m_pending.first().id - 1;
        stream.lastSentId = qMax(stream.lastSentId, delivered);
    }
    if (!connection.writeChunk(replay))
        return;
    m_streams.insert(&connection, stream);
    connect(&connection, &HttpConnection::closed, this, &EventHub::detach, Qt::UniqueConnection);
}

void EventHub::detach(HttpConnection *connection)
{
    if (m_streams.remove(connection) > 0)
        connection->abort();
}

void EventHub::sendKeepAlive()
{
    static const QByteArray comment = HttpConnection::chunk(": keep-alive\n\n");
    QList<HttpConnection *> failed;
    for (auto it = m_streams.cbegin(); it != m_streams.cend(); ++it) {
        if (!it.key()->writeFramed(comment))
            failed.append(it.key());
    }
    for (HttpConnection *c : std::as_const(failed))
        detach(c);

    // Now and then, forget events too old to be replayed.
    if (++m_ticks % 20 == 0) {
        QMutexLocker lock(&m_mutex);
        m_db.exec(QStringLiteral("DELETE FROM events WHERE id <= (SELECT MAX(id) FROM events) - ?"), {kKeptEvents});
    }
}

void EventHub::closeAll()
{
    const QList<HttpConnection *> connections = m_streams.keys();
    m_streams.clear();
    for (HttpConnection *c : connections)
        c->abort();
}

} // namespace standin

#include "moc_eventhub.cpp"
