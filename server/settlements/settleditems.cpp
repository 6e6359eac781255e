#include "server/settlements/settleditems.h"

#include "server/http/apierror.h"
#include "server/http/requestcontext.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/recordaccess.h"
#include "server/records/recordstore.h"

#include <iterator>

namespace standin::SettledItems {

using namespace Qt::StringLiterals;

namespace {

struct Rule
{
    const char *collection;
    const char *what;                   // how a message names one
    bool accountUntilExported = false;  // "accountId" changes while "qbListId" is empty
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

} // namespace

bool isHeld(const QJsonObject &item)
{
    for (const QString &key : {u"settlementId"_s, u"coDriverSettlementId"_s, u"carrierSettlementId"_s}) {
        if (idOf(item.value(key)) > 0)
            return true;
    }
    return false;
}

void checkWrite(RequestContext &ctx, const QString &collection, const QJsonObject &before, const QJsonObject &body)
{
    const Rule &rule = ruleOf(collection);
    if (before.isEmpty() || !isHeld(before))
        return;
    const RecordStore &store = RecordAccess::store(ctx);
    QStringList changed = store.changedFields(*store.catalogue().find(collection), RecordAccess::scope(ctx), before, body);
    if (rule.accountUntilExported && before.value(u"qbListId"_s).toString().isEmpty())
        changed.removeAll(u"accountId"_s);
    if (!changed.isEmpty())
        throw ApiError(409, u"The %1 is held by a settlement and cannot be changed."_s.arg(QLatin1String(rule.what)));
}

void checkDelete(const QString &collection, const QJsonObject &item)
{
    const Rule &rule = ruleOf(collection);
    if (isHeld(item))
        throw ApiError(409, u"The %1 is held by a settlement and cannot be deleted."_s.arg(QLatin1String(rule.what)));
}

CollectionSchema::WriteCheckHook writeCheck(const QString &collection, CollectionSchema::WriteCheckHook then)
{
    ruleOf(collection);
    return [collection, then](RequestContext &ctx, const QJsonObject &before, const QJsonObject &body) {
        if (then)
            then(ctx, before, body);
        checkWrite(ctx, collection, before, body);
    };
}

CollectionSchema::DeleteCheckHook deleteCheck(const QString &collection, CollectionSchema::DeleteCheckHook then)
{
    ruleOf(collection);
    return [collection, then](RequestContext &ctx, const QJsonObject &item) {
        if (then)
            then(ctx, item);
        checkDelete(collection, item);
    };
}

} // namespace standin::SettledItems
