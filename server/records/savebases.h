#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMutex>
#include <QString>

#include <optional>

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
    // The lists of records a read carried ("truckGroups", "fuelCards": each key whose
    // value is an array of {"id"} objects), as the session's window shows them.
    void noteLists(const QString &sessionId, const CollectionSchema &schema, qint64 id, const QJsonObject &read);
    // The ids a save of list `list` of record `id` writes: none when it sends the ids
    // the session read (its user left the list alone); ApiError(409) naming the list
    // when another user changed it since (it is `current` now) and this save sends
    // yet another; else `sent`. A list never read is taken as sent.
    std::optional<QList<qint64>> listChange(const QString &sessionId, const CollectionSchema &schema, qint64 id,
                                            const QString &list, const QList<qint64> &current,
                                            const QList<qint64> &sent) const;
    // After a save wrote list `list` of record `id`: the window shows `now`.
    void noteListSaved(const QString &sessionId, const CollectionSchema &schema, qint64 id, const QString &list,
                       const QList<qint64> &now);
    void clear();

    // Whether two stored-form values say the same (a number and its text, null and
    // a missing value).
    static bool same(const QJsonValue &a, const QJsonValue &b);

private:
    static QString key(const QString &sessionId, const CollectionSchema &schema, qint64 id);

    void forgetBeyondLimit();

    mutable QMutex m_mutex;
    QHash<QString, QJsonObject> m_bases;
    // By record key, then list name: the ids read, sorted.
    QHash<QString, QHash<QString, QList<qint64>>> m_lists;
    QList<QString> m_order;   // oldest first, to forget beyond kMaxRecords
};

} // namespace standin
