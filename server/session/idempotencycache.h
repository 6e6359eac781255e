#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QMutex>
#include <QString>

#include <optional>

namespace standin {

// Remembers the answer given to an "Idempotency-Key" (together with what was
// presented, e.g. the hash of a refresh token) for a while, so a client that
// repeats a call whose answer it lost gets the same answer again. Thread-safe.
class IdempotencyCache
{
public:
    static constexpr qint64 kLifetimeSeconds = 600;

    std::optional<QJsonObject> find(const QString &key, const QByteArray &subject, qint64 now) const;
    void put(const QString &key, const QByteArray &subject, const QJsonObject &answer, qint64 now);
    void clear();

private:
    struct Entry
    {
        QJsonObject answer;
        qint64 expires = 0;
    };

    mutable QMutex m_mutex;
    QHash<QByteArray, Entry> m_entries;
};

} // namespace standin
