#pragma once

#include "server/filters/filterfield.h"
#include "server/filters/sqlfragment.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/listrequest.h"
#include "server/records/recordscope.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <QMutex>

#include <functional>
#include <memory>
#include <optional>

namespace standin {

class Database;
class FilterRegistry;
class StoredRow;

// The records of every declared collection, in SQLite: one table per collection
// ("rec_" and the table name) with a column per declared field, the tenant, and
// the record's undeclared keys as a JSON text. Every statement binds its values;
// field names come only from the declarations. Thread-safe (one connection per
// thread through Database).
class RecordStore
{
public:
    struct Page
    {
        QJsonArray items;
        qint64 total = -1;   // -1: not counted
        // With Items::Text, for a page that shows only what its rows hold: the
        // items as JSON text written straight from the rows (items stays empty).
        QByteArray itemsText;
    };
    enum class Items { Records, Text };

    RecordStore(const Database &database, const CollectionCatalogue &catalogue, const FilterRegistry &filters);
    ~RecordStore();

    const Database &database() const { return m_db; }
    const CollectionCatalogue &catalogue() const { return m_catalogue; }
    const FilterRegistry &filters() const { return m_filters; }

    // Creates the tables, the columns added since and the indexes.
    void ensureTables() const;
    // Runs `work` in one transaction; inside another one of this thread it joins it.
    void transaction(const std::function<void()> &work) const;

    // --- reading ---
    // With `only`, the record holds its id and just those fields (a reader that
    // needs a field or two of a related record).
    std::optional<QJsonObject> read(const CollectionSchema &schema, const RecordScope &scope, qint64 id,
                                    const QStringList &only = {}) const;
    // Records by id, in no particular order.
    QList<QJsonObject> readMany(const CollectionSchema &schema, const RecordScope &scope, const QList<qint64> &ids) const;
    // Records whose `field` holds one of `keys`; with `only`, each record holds
    // its id and just those fields (a reader that needs a few fields of many rows).
    QList<QJsonObject> readByKey(const CollectionSchema &schema, const RecordScope &scope, const QString &field,
                                 const QList<qint64> &keys, const QStringList &only = {}) const;
    bool exists(const CollectionSchema &schema, const RecordScope &scope, qint64 id) const;
    // The SQL of a value as the records hold it, for a condition of the server's own
    // ("t" names the table): a declared field's, else the key kept beside them. `name`
    // is the server's own (letters and digits), never a caller's.
    QString valueSql(const CollectionSchema &schema, const QString &name) const;
    // A page of a list request; throws ApiError(400) for unknown fields, sorts or
    // filters. `withTotal` false never counts. With Items::Text the page may come
    // as its items' JSON text (Page::itemsText), the same text the records give.
    Page list(const CollectionSchema &schema, const RecordScope &scope, const ListRequest &request,
              bool withTotal = true, Items items = Items::Records) const;
    // Embeds the relations the request names (and "extraData") into records of `schema`.
    void decorate(const CollectionSchema &schema, const RecordScope &scope, const ListRequest &request,
                  QList<QJsonObject> &records) const;
    qint64 count(const CollectionSchema &schema, const RecordScope &scope, const SqlFragment &where = {}) const;
    // The records of other collections that name record `id` of `schema` through a
    // declared link (a to-one relation, a look-up or followed key, an attachment):
    // per collection that holds some, its path and how many. The parts a parent
    // owns (its children: contacts, stops) are not counted.
    QList<QPair<QString, qint64>> holders(const CollectionSchema &schema, const QString &tenant, qint64 id) const;
    // The distinct combinations of the fields' stored values in scope, in their order.
    QList<QVariantList> distinctValues(const CollectionSchema &schema, const RecordScope &scope,
                                       const QStringList &fields) const;

    // The SQL of a field that filters and sorts may use; null for a field the
    // collection lacks or the caller may not see.
    std::optional<FilterField> resolve(const CollectionSchema &schema, const RecordScope &scope,
                                       const QString &name) const;

    // How storedForm gives the values of declared fields.
    enum class Values { Read, AsSent };
    // A write's body as the store takes it, so that every check before the write
    // sees what will be stored: each declared field it sets under the field's
    // declared name (names match without regard to case; of two spellings of one
    // field, the one the write stores: the later in key order), its value read as
    // the store reads it (an enumeration's key, true for 1, "1" or "true", a number
    // from its text, no value for an empty number or date) in the form a read gives
    // it (Values::AsSent: as sent); the scope's fixed keys at their values. A value
    // the field cannot take stays as sent (the write refuses it), and so does a
    // secret (RecordAccess::protectSecrets gives its stored form); keys the store
    // keeps apart or does not write from a body (undeclared keys, "id", relations,
    // fields read from elsewhere or made by the store) are left as they are.
    QJsonObject storedForm(const CollectionSchema &schema, const RecordScope &scope, const QJsonObject &values,
                           Values form = Values::Read) const;

    // --- writing (each in one transaction with its change-log entry) ---
    QJsonObject create(const CollectionSchema &schema, const RecordScope &scope, const QJsonObject &values,
                       const ChangeAuthor &author) const;
    // Creates the records in one transaction, each with its change-log entry, which
    // records the values as given (the stored record is not read back): for
    // imports of many records. The new ids, in order.
    QList<qint64> createMany(const CollectionSchema &schema, const RecordScope &scope, const QList<QJsonObject> &records,
                             const ChangeAuthor &author) const;
    // Partial update; throws ApiError(404) when the record is not in scope.
    QJsonObject update(const CollectionSchema &schema, const RecordScope &scope, qint64 id,
                       const QJsonObject &changes, const ChangeAuthor &author) const;
    void remove(const CollectionSchema &schema, const RecordScope &scope, qint64 id, const ChangeAuthor &author) const;
    // Writes every copy that follows a key (CollectionSchema::follows) in the
    // tenant's records afresh from the record it names: for data written around
    // the store's own writes, such as a seed.
    void refreshCopies(const QString &tenant) const;
    // The fields (by their declared names) and extra keys to which update() with
    // `changes` would give another value than `before`, the record as read, holds:
    // each value as the store would keep it (names matched as it matches them,
    // enumerations as their keys, numbers, dates and flags as it reads them back);
    // a field without a value given an empty one (0, false, "", an enumeration's
    // code 0) counts as unchanged. Throws ApiError(400) for a value its field
    // cannot take, as update() does.
    QStringList changedFields(const CollectionSchema &schema, const RecordScope &scope, const QJsonObject &before,
                              const QJsonObject &changes) const;
    // Seeding and benchmarks: plain inserts without change log, in one transaction.
    QList<qint64> insertMany(const CollectionSchema &schema, const RecordScope &scope,
                             const QList<QJsonObject> &records) const;

    // --- links between records ---
    void link(const QString &tenant, const CollectionCatalogue::Link &link, qint64 fromId, qint64 toId) const;
    bool unlink(const QString &tenant, const CollectionCatalogue::Link &link, qint64 fromId, qint64 toId) const;
    QHash<qint64, QList<qint64>> linkedIds(const QString &tenant, const CollectionCatalogue::Link &link,
                                           const QList<qint64> &fromIds) const;
    QList<qint64> linkedTo(const QString &tenant, const CollectionCatalogue::Link &link, qint64 fromId) const;

    // Writes one change-log entry (the collection "changes-logs").
    void logChange(const QString &tenant, const ChangeAuthor &author, const QString &table, const QString &action,
                   qint64 itemId, const QString &before, const QString &after) const;

    // "name=value;..." of the declared fields and the extra keys, as the change log keeps it.
    static QString stateText(const CollectionSchema &schema, const QJsonObject &record);

private:
    struct Column;
    struct Query;
    struct Plan;

    static QString quoted(const QString &name);
    // What reading a collection takes, worked out on its first read: its fields'
    // SQL and its quoted table. The catalogue is complete before the first
    // request, so a plan never goes stale.
    const Plan &plan(const CollectionSchema &schema) const;
    // The SQL of a field (a declared one of `schema` comes from its plan).
    QString fieldSql(const CollectionSchema &schema, const FieldSpec &field) const;
    QString computeFieldSql(const CollectionSchema &schema, const FieldSpec &field) const;
    Query selectQuery(const CollectionSchema &schema, const RecordScope &scope, const ListRequest &request) const;
    SqlFragment whereClause(const CollectionSchema &schema, const RecordScope &scope, const ListRequest &request) const;
    QList<QJsonObject> fetch(const CollectionSchema &schema, const RecordScope &scope, const SqlFragment &where,
                             const QString &tail = {}, const QVariantList &tailParams = {},
                             const QStringList &only = {}) const;
    QJsonObject rowToRecord(const CollectionSchema &schema, const StoredRow &row, const QList<const FieldSpec *> &fields,
                            const QStringList &only = {}) const;
    QList<const FieldSpec *> readableFields(const CollectionSchema &schema, const RecordScope &scope) const;
    // What a write does with one key of its body: the column of a declared field,
    // the scope's fixed key (written with the scope's value), a key it passes over
    // ("id", relations, markers, fields read from elsewhere or made by the store),
    // or one it keeps with the record's undeclared keys. `field` is the declared
    // field the key names, if any.
    enum class Written { Column, Fixed, Passed, Extra };
    static Written writtenAs(const CollectionSchema &schema, const CollectionSchema &storage, const RecordScope &scope,
                             const QString &key, const FieldSpec **field);
    // Column values of a body: declared fields converted, the rest kept as extras; a
    // change (`changing`) leaves an enumeration given as null as it is stored.
    void splitValues(const CollectionSchema &schema, const RecordScope &scope, const QJsonObject &values,
                     QVariantHash *columns, QJsonObject *extras, bool changing = false) const;
    // The values the store makes itself in a row being written (`before`: the
    // stored record, empty for a new one): joined fields whose parts the write
    // names, and copies that follow a key the write changes.
    void addOwnValues(const CollectionSchema &storage, const RecordScope &scope, const QJsonObject &before,
                      QVariantHash *columns) const;
    // After a change of a record: the copies of its changed fields in the records
    // that follow it, and the copies of those copies (a trailer's copy of its truck's
    // copy of the driver's name).
    void updateFollowers(const CollectionSchema &schema, const QString &tenant, const QJsonObject &before,
                         const QJsonObject &after) const;
    // Writes `value` into `field` of the follower's records whose key is one of the ids
    // `sources` selects (SQL with `params`), and on into the records that copy it.
    void writeFollowers(const CollectionSchema &follower, const FieldSpec &field, const QVariant &value,
                        const QString &sources, const QVariantList &params, const QString &tenant, int depth) const;
    qint64 insertRow(const CollectionSchema &schema, const RecordScope &scope, const QJsonObject &values) const;
    // The columns and the values of a new row, the fields in the order of their
    // names: rows of the same fields share one statement.
    void newRow(const CollectionSchema &schema, const RecordScope &scope, const QJsonObject &values,
                QStringList *names, QVariantList *params) const;
    QString insertSql(const CollectionSchema &schema, const QStringList &names) const;
    // The change-log entry logChange() writes.
    static QJsonObject changeEntry(const ChangeAuthor &author, const QString &table, const QString &action,
                                   qint64 itemId, const QString &before, const QString &after);
    // The "I" entries of new records, ids[i] with the state after[i], through one
    // prepared statement.
    void logInserts(const QString &tenant, const ChangeAuthor &author, const QString &table, const QList<qint64> &ids,
                    const QStringList &after) const;
    void embed(const CollectionSchema &schema, const RecordScope &scope, const QJsonObject &relations,
               bool merge, QList<QJsonObject> &records, int depth) const;

    const Database &m_db;
    const CollectionCatalogue &m_catalogue;
    const FilterRegistry &m_filters;
    mutable QMutex m_plansMutex;
    mutable QHash<const CollectionSchema *, std::shared_ptr<const Plan>> m_plans;
};

} // namespace standin
