#pragma once

#include <QDate>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include "server/records/recordscope.h"

namespace standin {

class CollectionSchema;
class RecordStore;
class RequestContext;

// Reads the records of the caller's company for a report, each record once per
// collection and id, and the report's query items.
class ReportReader
{
public:
    explicit ReportReader(RequestContext &ctx);

    // Every record of the collection, by id.
    QList<QJsonObject> all(const QString &path) const;
    // The records of the collection, by id, whose day by one of `dayFields` may be
    // one of the period's in the company's zone (a few more: the report checks each
    // day itself); with `keyField`, only those whose key holds one of `keys` (none
    // when there are none), or with `orNone` no id at all; with `textIs` (a declared
    // field and a text), only those whose field holds that text. A report reads its
    // period, never the whole history.
    QList<QJsonObject> inPeriod(const QString &path, const QStringList &dayFields, const QPair<QDate, QDate> &range,
                                const QString &keyField = {}, const QList<qint64> &keys = {}, bool orNone = false,
                                const QPair<QString, QString> &textIs = {}) const;
    // The ids the collection's records name by `field` (a declared field), each once.
    QList<qint64> namedIds(const QString &path, const QString &field) const;
    // The records of the collection, by id, whose `field` (a declared field the caller
    // may read) names a record, through the field's index.
    QList<QJsonObject> naming(const QString &path, const QString &field) const;
    // The records of the collection, by id, whose `field` holds one of `keys`.
    QList<QJsonObject> byKey(const QString &path, const QString &field, const QList<qint64> &keys) const;
    // The record, or an empty object when there is none (or id is not above 0).
    QJsonObject record(const QString &path, qint64 id);
    const RecordScope &scope() const { return m_scope; }

    static QString queryText(const RequestContext &ctx, const QString &key);
    // Every value of a repeated query item, in order, as sent.
    static QStringList queryTexts(const RequestContext &ctx, const QString &key);
    // An id filter: 0 when not given; 400 for a text that is no id.
    static qint64 idFilter(const RequestContext &ctx, const QString &key);
    // Every value of a repeated id item; 400 for a text that is no id above 0.
    static QList<qint64> idList(const RequestContext &ctx, const QString &key);
    // The listed ids of a report; 400 for one that is no id above 0. Repeats go.
    static QList<qint64> reportIdList(const QStringList &ids);
    static bool boolFilter(const RequestContext &ctx, const QString &key, bool fallback);
    // A required day of a "yyyy-MM-dd" filter.
    static QDate dayFilter(const RequestContext &ctx, const QString &key);

private:
    QList<QJsonObject> read(const CollectionSchema &schema, const SqlFragment &condition) const;

    RecordStore &m_store;
    RecordScope m_scope;
    QHash<QString, QJsonObject> m_cache;
};

} // namespace standin
