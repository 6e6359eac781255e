/*
 * Tells whether a settlement holds a record and refuses, with a 409, the writes and deletions that
 * would alter it. The holder is read from the item's own settlement fields each time, so nothing
 * is cached here. A write passes from the hook of writeCheck() through checkWrite() to
 * settledChanges(), which asks the store which fields would differ and drops the one a rule still
 * lets change. Deletions need no comparison: being held is enough to refuse them.
 */
#include "server/settlements/settleditems.h"

#include "server/http/apierror.h"
#include "server/http/requestcontext.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/recordaccess.h"
#include "server/records/recordstore.h"
#include "server/quickbooks/quickbookslinks.h"

#include <algorithm>
#include <iterator>

namespace standin::SettledItems {

using namespace Qt::StringLiterals;

namespace {

// One row for each collection settlements take items from. A collection without a row makes
// ruleOf() throw, so a new kind of item needs its row before its checks can be installed.
struct Rule
{
    const char *collection;
    const char *what;                   // how a message names one
    bool accountUntilExported = false;  // "accountId" changes until its settlement is exported
};

// The collections whose items settlements take (SettlementRecord::collectionOf).
constexpr Rule kRules[] = {
    {"movements", "movement"},
    {"driver-charges", "charge", true},
    {"carrier-charges", "charge"},
    {"user-charges", "charge"},
    {"fuel-card-transactions", "fuel-card transaction"},
    {"express-codes", "express code"},
    {"tolls", "toll"},
};

// An unknown name is a mistake in the server's own code, not in the request, hence a 500.
const Rule &ruleOf(const QString &collection)
{
    for (const Rule &rule : kRules) {
        if (collection == QLatin1String(rule.collection))
            return rule;
    }
    throw ApiError(500, u"Settlements take no items of \"%1\"."_s.arg(collection));
}

qint64 idOf(const QJsonValue &value)
{
    return value.isString() ? value.toString().toLongLong() : value.toInteger();
}

// Whether the item, or the settlement that holds it, went to an accounting package:
// the item keeps its own link, or the settlement's link is stored for a company.
bool exported(RequestContext &ctx, const QJsonObject &item)
{
    // The item's own link settles the question without a query.
    if (!item.value(u"qbListId"_s).toString().isEmpty())
        return true;
    const RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema *links = store.catalogue().find(u"quickbooks"_s);
    if (!links)
        return false;
    // Only this copy of the scope is changed: its guards are lifted so that the answer does not
    // depend on which fields the caller may see.
    RecordScope scope = RecordAccess::scope(ctx);
    scope.holds = {};
    scope.mayView = {};
    // The id alone is not enough, since another kind of linked item can have the same number; the
    // type is compared below, as a number or as text.
    const QList<QJsonObject> found = store.readByKey(*links, scope, u"itemId"_s, {holderOf(item)}, {u"itemType"_s});
    return std::any_of(found.cbegin(), found.cend(), [](const QJsonObject &link) {
        const QJsonValue type = link.value(u"itemType"_s);
        return (type.isString() ? type.toString().toInt() : type.toInt()) == QuickBooksLinks::kSettlement;
    });
}

} // namespace

// Unlike itemName(), answers for an unknown collection instead of throwing, so it can be asked
// first.
bool takesFrom(const QString &collection)
{
    return std::any_of(std::begin(kRules), std::end(kRules),
                       [&collection](const Rule &rule) { return collection == QLatin1String(rule.collection); });
}

QString itemName(const QString &collection)
{
    return QLatin1String(ruleOf(collection).what);
}

// The first positive id in this order is returned. A leg can be held on several seats at once; a
// message then names one settlement, and the leg stays held until each of them has let go.
qint64 holderOf(const QJsonObject &item)
{
    for (const QString &key : {u"settlementId"_s, u"coDriverSettlementId"_s, u"carrierSettlementId"_s}) {
        if (const qint64 id = idOf(item.value(key)); id > 0)
            return id;
    }
    return 0;
}

bool isHeld(const QJsonObject &item)
{
    return holderOf(item) > 0;
}

// `collection` must be one the catalogue knows.
QStringList changedFields(RequestContext &ctx, const QString &collection, const QJsonObject &before,
                          const QJsonObject &body)
{
    const RecordStore &store = RecordAccess::store(ctx);
    return store.changedFields(*store.catalogue().find(collection), RecordAccess::scope(ctx), before, body);
}

QStringList settledChanges(RequestContext &ctx, const QString &collection, const QJsonObject &before,
                           const QJsonObject &body)
{
    // Looked up before the early return, so that a wrong collection fails even for an item nobody
    // holds.
    const Rule &rule = ruleOf(collection);
    // An empty `before` has no holder and so nothing to keep.
    if (before.isEmpty() || !isHeld(before))
        return {};
    QStringList changed = changedFields(ctx, collection, before, body);
    // The link lookup runs only for held items of a rule that needs it. Changes to "accountId" and
    // "rate" shrink to "rate" here, so that write is still refused.
    if (rule.accountUntilExported && !exported(ctx, before))
        changed.removeAll(u"accountId"_s);
    return changed;
}

void checkWrite(RequestContext &ctx, const QString &collection, const QJsonObject &before, const QJsonObject &body)
{
    if (!settledChanges(ctx, collection, before, body).isEmpty())
        throw ApiError(409, u"The %1 is held by settlement %2 and cannot be changed."_s.arg(itemName(collection))
                                .arg(holderOf(before)));
}

void checkDelete(const QString &collection, const QJsonObject &item)
{
    // Taken before the test, so that a collection without a rule throws for free items too.
    const QString what = itemName(collection);
    if (const qint64 holder = holderOf(item); holder > 0)
        throw ApiError(409, u"The %1 is held by settlement %2 and cannot be deleted."_s.arg(what).arg(holder));
}

void checkRemovedBy(const QString &refusal, const QString &collection, const QJsonObject &item)
{
    const QString what = itemName(collection);
    if (const qint64 holder = holderOf(item); holder > 0)
        throw ApiError(409, u"%1: the %2 %3 is held by settlement %4."_s.arg(refusal, what)
                                .arg(idOf(item.value(u"id"_s)))
                                .arg(holder));
}

CollectionSchema::WriteCheckHook writeCheck(const QString &collection, CollectionSchema::WriteCheckHook then)
{
    // Called for its exception alone: a wrong name shows when the hook is made, not at the first
    // write.
    ruleOf(collection);
    return [collection, then](RequestContext &ctx, const QJsonObject &before, const QJsonObject &body) {
        // The collection's own check runs first; if it throws, its error is the one reported and
        // the settlement rule is not reached.
        if (then)
            then(ctx, before, body);
        checkWrite(ctx, collection, before, body);
    };
}

CollectionSchema::DeleteCheckHook deleteCheck(const QString &collection, CollectionSchema::DeleteCheckHook then)
{
    // Fails early on a wrong name, as in writeCheck().
    ruleOf(collection);
    return [collection, then](RequestContext &ctx, const QJsonObject &item) {
        if (then)
            then(ctx, item);
        checkDelete(collection, item);
    };
}

} // namespace standin::SettledItems
