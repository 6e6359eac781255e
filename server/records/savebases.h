#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMutex>
#include <QString>

namespace standin {

class CollectionSchema;

// What each session last read of each record, as stored: the values its editor
// window shows. A save is weighed against them, so that it writes only what its
// user changed, and a field that someone else changed meanwhile is not written
// back over (see changesOnly). Forgotten across restarts: a save with nothing
// noted is taken as sent. Thread-safe.
class SaveBases
{
public:
    static constexpr int kMaxRecords = 20000;

    // The record as the session read it.
    void note(const QString &sessionId, const CollectionSchema &schema, qint64 id, const QJsonObject &stored);
    // The stored-form body of the session's save of record `id` (stored now as
    // `current`) without the fields the session read with the very values it sends:
    // those its user left as they were. A field whose stored value differs from
    // both the one read and the one sent was changed by another user meanwhile:
    // ApiError(409) names it, and nothing is stored. An object of keys (a json
    // field) is weighed so key by key, and named by the key.
    QJsonObject changesOnly(const QString &sessionId, const CollectionSchema &schema, qint64 id,
                            const QJsonObject &current, const QJsonObject &body) const;
    // After the session's save of record `id` wrote `changes` (what changesOnly
    // left), the record now `stored`: its window shows what it read with those
    // changes, which the server may have put in its own form.
    void noteSaved(const QString &sessionId, const CollectionSchema &schema, qint64 id, const QJsonObject &changes,
                   const QJsonObject &stored);
    void clear();

    // Whether two stored-form values say the same (a number and its text, null and
    // a missing value).
    static bool same(const QJsonValue &a, const QJsonValue &b);

private:
    static QString key(const QString &sessionId, const CollectionSchema &schema, qint64 id);

    mutable QMutex m_mutex;
    QHash<QString, QJsonObject> m_bases;
    QList<QString> m_order;   // oldest first, to forget beyond kMaxRecords
};

} // namespace standin
