#pragma once

#include "server/records/collectionschema.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace standin {

class RequestContext;

// The items a settlement holds (legs, the charges of every payee kind, fuel-card
// transactions, express codes and tolls) stay as they were settled, so that the
// settlement's figures, worked out from them again on its next save, keep what it
// paid: while a settlement holds an item, a write that would store another value
// than it holds, or its deletion, is refused (409) and stores nothing; the same
// values written back still save. A driver's charge may still change its expense
// account until it is exported to the accounting package, as its editor offers.
// Attaching and freeing items are the settlement's own routes.
namespace SettledItems {

// Whether settlements take items of `collection`.
bool takesFrom(const QString &collection);
// How a message names an item of `collection` ("fuel-card transaction").
QString itemName(const QString &collection);
// The settlement that holds the item (its driver's, co-driver's or carrier's); 0: none.
qint64 holderOf(const QJsonObject &item);
bool isHeld(const QJsonObject &item);

// The fields to which a write of `body` would give another value than `before`,
// a record of `collection` as read, holds: compared as the store keeps them.
QStringList changedFields(RequestContext &ctx, const QString &collection, const QJsonObject &before,
                          const QJsonObject &body);
// Those of them a settlement holding `before`, an item of `collection` (one of the
// collections whose items settlements take), keeps; none when no settlement holds it.
QStringList settledChanges(RequestContext &ctx, const QString &collection, const QJsonObject &before,
                           const QJsonObject &body);

// Refuses (409) a write of `body` over `before` that would change a value the
// store keeps while a settlement holds the item.
void checkWrite(RequestContext &ctx, const QString &collection, const QJsonObject &before, const QJsonObject &body);
// Refuses (409) the deletion of an item of `collection` a settlement holds.
void checkDelete(const QString &collection, const QJsonObject &item);
// Refuses (409) an action that would delete an item of `collection` a settlement
// holds: "<refusal>: the movement 12 is held by settlement 5."
void checkRemovedBy(const QString &refusal, const QString &collection, const QJsonObject &item);

// The write and delete checks of such a collection: `then` (its own, when given),
// then the rule above.
CollectionSchema::WriteCheckHook writeCheck(const QString &collection, CollectionSchema::WriteCheckHook then = {});
CollectionSchema::DeleteCheckHook deleteCheck(const QString &collection, CollectionSchema::DeleteCheckHook then = {});

} // namespace SettledItems

} // namespace standin
