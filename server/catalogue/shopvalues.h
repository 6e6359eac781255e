#pragma once

#include "server/records/recordscope.h"
#include "server/records/rightsguard.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace standin {

class CollectionSchema;
class RecordStore;
class RequestContext;

// The values the shop's order routes read from a body (ids, numbers, quantities,
// serial numbers), each refusing a wrong form with a 400 that names it, and the
// warehouse rule every order that takes stock follows.
class ShopValues
{
public:
    // An order of the shop as a route reads it.
    struct Order
    {
        qint64 id = 0;
        QJsonObject record;
        RecordScope scope;
    };

    static constexpr double kMaxQuantity = 9999999.999;

    // Cents, half away from zero, as the client rounds them.
    static double money(double value);
    // A record id sent as a number or as a text; 0 when absent, null, "" or 0.
    static qint64 idValue(const QJsonValue &value, const QString &what);
    // A finite number sent as a number or as a text; 0 when absent or null.
    static double numberValue(const QJsonValue &value, const QString &what);
    // 0.001 to 9999999.999, three decimals at most.
    static double quantityValue(const QJsonValue &value);
    // A trimmed text of at most 100 characters.
    static QString serialValue(const QJsonValue &value);

    // The order of the path's "id" in the collection, for a caller holding the
    // action's right; a 404 naming `what` when there is none.
    static Order requireOrder(RequestContext &ctx, const QString &collection, RightsGuard::Action action,
                              const QString &what);
    static const CollectionSchema &schemaOf(const RecordStore &store, const QString &path);
    // The part record, a 400 when there is none.
    static QJsonObject partRecord(RequestContext &ctx, const RecordScope &scope, qint64 part);
    // The warehouse a caller may take parts from: administrators any warehouse with
    // an assignee, everyone else only his own. `missing` is the 400 of no id.
    static QJsonObject requireStockSource(RequestContext &ctx, const RecordScope &scope, qint64 id,
                                          const QString &missing);
};

} // namespace standin
