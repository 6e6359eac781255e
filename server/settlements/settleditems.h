#pragma once

#include "server/records/collectionschema.h"

#include <QJsonObject>
#include <QString>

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

// Whether a settlement holds the item: its driver's, co-driver's or carrier's settlement.
bool isHeld(const QJsonObject &item);
// Refuses (409) a write of `body` over `before`, an item of `collection` (one of
// the collections whose items settlements take), that would change a value the
// store keeps while a settlement holds the item.
void checkWrite(RequestContext &ctx, const QString &collection, const QJsonObject &before, const QJsonObject &body);
// Refuses (409) the deletion of an item of `collection` a settlement holds.
void checkDelete(const QString &collection, const QJsonObject &item);

// The write and delete checks of such a collection: `then` (its own, when given),
// then the rule above.
CollectionSchema::WriteCheckHook writeCheck(const QString &collection, CollectionSchema::WriteCheckHook then = {});
CollectionSchema::DeleteCheckHook deleteCheck(const QString &collection, CollectionSchema::DeleteCheckHook then = {});

} // namespace SettledItems

} // namespace standin
