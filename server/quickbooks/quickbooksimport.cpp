/*
 * Imports a list of QuickBooks entities into one collection, as new records or as updates, and
 * links each record to its entity. The work has two stages: entries are first checked one by one,
 * each refusal becoming a message, and those that pass are kept as Accepted; then the records,
 * their links and the kind's closing step are written inside one transaction. A bad entry
 * therefore does not stop the others. The QuickBooksKind supplies the collection, the keys that
 * may be imported and the hooks.
 */
#include "server/quickbooks/quickbooksimport.h"

#include "server/http/apierror.h"
#include "server/quickbooks/quickbookskinds.h"
#include "server/quickbooks/quickbookslinks.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/recordcodec.h"
#include "server/records/recordstore.h"

#include <QHash>
#include <QJsonObject>
#include <QSet>

#include <cmath>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

// An entry that passed its checks, waiting to be written.
struct Accepted
{
    qint64 id = 0;            // 0: a new record
    QString qbListId;
    QJsonObject values;
    // The entry as it arrived, kept for the settle hook, since values loses the keys that are not
    // imported.
    QJsonObject entry;
};

// The values of an update without those that would blank the stored ones.
QJsonObject withoutEmpty(const QJsonObject &values)
{
    QJsonObject kept;
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        // 0, false and empty lists are kept as real values: a blank phone and a rate of 0 leave
        // just the rate.
        const QJsonValue value = it.value();
        if (value.isNull() || value.isUndefined() || (value.isString() && value.toString().trimmed().isEmpty()))
            continue;
        kept.insert(it.key(), value);
    }
    return kept;
}

qint64 recordIdOf(const QJsonValue &value)
{
    // 0 is returned for anything that is not a valid id: 12 gives 12, while 12.5, -3 and the text
    // "12" give 0. The upper bound lies below 2^53, up to which a double holds each whole number
    // exactly.
    const double number = value.toDouble(-1);
    if (!value.isDouble() || number != std::trunc(number) || number < 1 || number > 9.0e15)
        return 0;
    return qint64(number);
}

} // namespace

// Names match by exact case; any other text gives an empty optional and leaves the refusal to the
// caller.
std::optional<QuickBooksImport::Type> QuickBooksImport::typeOf(const QString &name)
{
    if (name == u"New")
        return Type::New;
    if (name == u"Existing")
        return Type::Existing;
    if (name == u"All")
        return Type::All;
    return std::nullopt;
}

QuickBooksImport::Outcome QuickBooksImport::run(const RecordStore &store, const RecordScope &scope,
                                                const ChangeAuthor &author, const QuickBooksKind &kind,
                                                qint64 companyId, Type type, const QJsonArray &entries)
{
    Outcome outcome;
    const CollectionSchema &schema = *store.catalogue().find(kind.collection());
    const QuickBooksLinks links(store, scope.tenant);
    const QHash<qint64, QString> linked = links.of(kind.itemType(), companyId);
    // The links turned round, from entity to record, to see whether an entity offered as new
    // already has a record.
    QHash<QString, qint64> recordOfEntity;
    recordOfEntity.reserve(linked.size());
    for (auto it = linked.constBegin(); it != linked.constEnd(); ++it)
        recordOfEntity.insert(it.value(), it.key());
    const QuickBooksKind::Context context{store, scope, author, companyId, linked};

    const QSet<QString> importKeys(kind.importKeys().cbegin(), kind.importKeys().cend());
    QList<Accepted> accepted;
    accepted.reserve(entries.size());
    QSet<QString> seen;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (!entries.at(i).isObject()) {
            outcome.errorMessages.append(u"Entry %1 is not a record."_s.arg(i + 1));
            continue;
        }
        const QJsonObject entry = entries.at(i).toObject();
        const QJsonValue idValue = entry.value(u"id"_s);
        const bool linkedEntry = !idValue.isUndefined() && !idValue.isNull();
        // An entry outside the chosen type is passed over without a message, as it is not an
        // error. A null id counts as no id.
        if ((type == Type::New && linkedEntry) || (type == Type::Existing && !linkedEntry))
            continue;
        const QString qbListId = entry.value(u"qbListId"_s).toString().trimmed();
        const QString name = entry.value(u"name"_s).toString().trimmed();
        const auto refuse = [&](const QString &why) {
            const QString subject = name.isEmpty() ? kind.noun() : u"%1 \"%2\""_s.arg(kind.noun(), name);
            outcome.errorMessages.append(u"%1 (QuickBooks %2): %3"_s.arg(subject, qbListId.isEmpty() ? u"-"_s : qbListId, why));
        };
        if (qbListId.isEmpty() || qbListId.size() > kMaxListIdLength) {
            refuse(u"\"qbListId\" must be the id of the entity in QuickBooks"_s);
            continue;
        }
        // seen is filled only when an entry is accepted, so if the first of two entries for an
        // entity was refused, the second still gets its chance.
        if (seen.contains(qbListId)) {
            refuse(u"the entity is in the import more than once"_s);
            continue;
        }
        Accepted item;
        item.qbListId = qbListId;
        item.entry = entry;
        if (linkedEntry) {
            item.id = recordIdOf(idValue);
            if (item.id == 0) {
                refuse(u"\"id\" must be the id of a record"_s);
                continue;
            }
        } else if (recordOfEntity.contains(qbListId)) {
            // With an entity linked to record 7, an entry for it without an id would create a
            // second record for the same entity.
            refuse(u"the entity is linked to %1 %2 already"_s.arg(kind.noun().toLower()).arg(recordOfEntity.value(qbListId)));
            continue;
        } else if (name.isEmpty()) {
            refuse(u"it has no name"_s);
            continue;
        }
        // The entry less the keys the kind does not import (a copy and a few
        // removals, not one insert per key).
        item.values = entry;
        for (auto it = item.values.begin(); it != item.values.end();) {
            // erase returns the element after the removed one, so the iterator advances only when
            // a key is kept; advancing in both cases would skip keys.
            if (importKeys.contains(it.key()))
                ++it;
            else
                it = item.values.erase(it);
        }
        // The hook gets the whole entry besides the filtered values, and a non-empty answer is the
        // reason for a refusal. It runs ahead of the steps below, so they work on the values as
        // they stand after it.
        if (const auto &hook = kind.importHook()) {
            const QString why = hook(context, entry, item.id == 0, item.values);
            if (!why.isEmpty()) {
                refuse(why);
                continue;
            }
        }
        if (item.id != 0)
            item.values = withoutEmpty(item.values);
        // The values must fit their fields before anything is written.
        QString unfit;
        for (auto it = item.values.constBegin(); it != item.values.constEnd() && unfit.isEmpty(); ++it) {
            const FieldSpec *field = schema.field(it.key());
            if (!field || !field->isStored())
                continue;
            try {
                // A trial conversion: its result is dropped and only the ApiError matters. A field
                // with keyed writes is first turned into its key, except for null. The loop ends
                // at the first value that does not fit.
                const QJsonValue value = field->keyedWrites && !it.value().isNull() ? RecordCodec::keyOf(*field, it.value())
                                                                                    : it.value();
                RecordCodec::toStored(field->name, field->type, value, scope.zone, scope.now);
            } catch (const ApiError &error) {
                unfit = error.message();
            }
        }
        if (!unfit.isEmpty()) {
            refuse(unfit);
            continue;
        }
        seen.insert(qbListId);
        accepted.append(std::move(item));
    }

    // The records to update must be the tenant's.
    QList<qint64> updateIds;
    for (const Accepted &item : std::as_const(accepted)) {
        if (item.id != 0)
            updateIds.append(item.id);
    }
    // Holds the ids that were found under the scope. An id missing from it gets a message below
    // and is left out of the writes.
    QSet<qint64> existing;
    for (const QJsonObject &record : store.readMany(schema, scope, updateIds))
        existing.insert(qint64(record.value(u"id"_s).toDouble()));

    QList<QJsonObject> created;
    // These are pointers into accepted, so that list must not grow or change from here on.
    // createdItems runs parallel to created: index i is the same entry in both.
    QList<const Accepted *> createdItems;
    QList<const Accepted *> updatedItems;
    for (const Accepted &item : std::as_const(accepted)) {
        if (item.id == 0) {
            created.append(item.values);
            createdItems.append(&item);
        } else if (existing.contains(item.id)) {
            updatedItems.append(&item);
        } else {
            outcome.errorMessages.append(u"%1 %2 (QuickBooks %3): there is no such record"_s
                                             .arg(kind.noun()).arg(item.id).arg(item.qbListId));
        }
    }

    store.transaction([&] {
        QHash<QString, qint64> records;
        QList<QJsonObject> stored;
        // The new ids are matched to createdItems by position, so they must come back in the order
        // of created.
        const QList<qint64> ids = store.createMany(schema, scope, created, author);
        QStringList listIds;
        listIds.reserve(ids.size());
        for (qsizetype i = 0; i < ids.size(); ++i) {
            listIds.append(createdItems.at(i)->qbListId);
            records.insert(createdItems.at(i)->qbListId, ids.at(i));
            stored.append(createdItems.at(i)->entry);
        }
        links.addMany(kind.itemType(), ids, companyId, listIds);
        for (const Accepted *item : std::as_const(updatedItems)) {
            // An update left with no values writes no fields, but its link is still stored and it
            // counts as updated.
            if (!item->values.isEmpty())
                store.update(schema, scope, item->id, item->values, author);
            links.store(kind.itemType(), item->id, companyId, item->qbListId);
            records.insert(item->qbListId, item->id);
            stored.append(item->entry);
        }
        // Runs last, when the ids of new and updated records alike are known. records leads from a
        // QuickBooks id to the record's id, and stored holds the created entries first, then the
        // updated ones.
        if (const auto &settle = kind.settleHook())
            settle(context, records, stored);
    });
    // Reached only when the transaction did not throw, so the counts stand for completed writes.
    outcome.created = created.size();
    outcome.updated = updatedItems.size();
    return outcome;
}

} // namespace standin
