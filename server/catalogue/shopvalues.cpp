/*
 * Turns the loosely typed JSON values of an order body into checked ids, numbers and texts, and
 * reads the records an order refers to. The converters throw ApiError 400 on a malformed value but
 * take an absent or null one as 0 or an empty text, so a caller that needs the value must test for
 * that; only quantityValue refuses it by itself. The lookups take the store and session from the
 * request, and the scope that requireOrder returns can be handed on to partRecord and
 * requireStockSource.
 */
#include "server/catalogue/shopvalues.h"

#include "server/http/apierror.h"
#include "server/http/requestcontext.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/recordaccess.h"
#include "server/records/recordscope.h"
#include "server/records/recordstore.h"

#include <cmath>
#include <cstdint>
#include <optional>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

constexpr int kAdministrator = 4;
constexpr int kMaxSerial = 100;

} // namespace

double ShopValues::money(double value)
{
    // NaN and infinity become 0, as casting either to an integer below would be undefined.
    if (!std::isfinite(value))
        return 0;
    const double product = value * 100.0;
    // From 2^63 on the cast to int64 would be undefined too. A value that large has no cents left
    // to round, so it goes back as it came.
    if (std::fabs(product) >= 9223372036854775808.0)
        return value;
    // The cast cuts towards zero, so the half is added or taken first: 0.125 gives 12.5, then 13,
    // then 0.13, and -0.125 gives -0.13.
    return double(std::int64_t(product >= 0 ? product + 0.5 : product - 0.5)) / 100.0;
}

qint64 ShopValues::idValue(const QJsonValue &value, const QString &what)
{
    if (value.isUndefined() || value.isNull())
        return 0;
    if (value.isString()) {
        const QString text = value.toString().trimmed();
        if (text.isEmpty())
            return 0;
        bool ok = false;
        const qint64 id = text.toLongLong(&ok);
        if (ok && id >= 0)
            return id;
    } else if (value.isDouble()) {
        const double number = value.toDouble();
        // Below 9.0e15 a double still holds whole numbers exactly, so the id survives the
        // conversion. 12.5 and -1 fall through to the 400.
        if (number >= 0 && number == std::floor(number) && number < 9.0e15)
            return qint64(number);
    }
    throw ApiError(400, u"\"%1\" must be a record id."_s.arg(what));
}

double ShopValues::numberValue(const QJsonValue &value, const QString &what)
{
    if (value.isUndefined() || value.isNull())
        return 0;
    bool ok = value.isDouble();
    double number = value.toDouble();
    // The text must be a number as a whole: "12 kg" leaves ok false, and so does an empty text,
    // which idValue would take as 0.
    if (value.isString())
        number = value.toString().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(number))
        throw ApiError(400, u"\"%1\" must be a number."_s.arg(what));
    return number;
}

double ShopValues::quantityValue(const QJsonValue &value)
{
    // An absent quantity arrives as 0 and fails the lower bound. Times 1000, three decimals leave
    // a whole number but for float noise: 1.234 passes as 1234, while 1.2345 gives 1234.5 and is
    // refused.
    const double quantity = numberValue(value, u"quantity"_s);
    // Three decimals at most, as the quantity dialogs take them.
    if (quantity < 0.001 || quantity > kMaxQuantity || std::fabs(quantity * 1000 - std::round(quantity * 1000)) > 1e-6)
        throw ApiError(400, u"The quantity must lie between 0.001 and 9999999.999, with at most three decimals."_s);
    return quantity;
}

QString ShopValues::serialValue(const QJsonValue &value)
{
    if (!value.isUndefined() && !value.isNull() && !value.isString())
        throw ApiError(400, u"\"serialNumber\" must be a text."_s);
    const QString serial = value.toString().trimmed();
    if (serial.size() > kMaxSerial)
        throw ApiError(400, u"A serial number has at most %1 characters."_s.arg(kMaxSerial));
    return serial;
}

const CollectionSchema &ShopValues::schemaOf(const RecordStore &store, const QString &path)
{
    const CollectionSchema *schema = store.catalogue().find(path);
    Q_ASSERT(schema);
    return *schema;
}

ShopValues::Order ShopValues::requireOrder(RequestContext &ctx, const QString &collection, RightsGuard::Action action,
                                           const QString &what)
{
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &orders = schemaOf(store, collection);
    RightsGuard::require(ctx.session, orders, action);
    Order order;
    order.id = ctx.idParam(u"id"_s);
    order.scope = RecordAccess::scope(ctx);
    const std::optional<QJsonObject> record = store.read(orders, order.scope, order.id);
    if (!record)
        throw ApiError(404, u"There is no %1 %2."_s.arg(what).arg(order.id));
    order.record = *record;
    return order;
}

QJsonObject ShopValues::partRecord(RequestContext &ctx, const RecordScope &scope, qint64 part)
{
    RecordStore &store = RecordAccess::store(ctx);
    const std::optional<QJsonObject> record = store.read(schemaOf(store, u"parts"_s), scope, part);
    if (!record)
        throw ApiError(400, u"There is no part %1."_s.arg(part));
    return *record;
}

QJsonObject ShopValues::requireStockSource(RequestContext &ctx, const RecordScope &scope, qint64 id,
                                           const QString &missing)
{
    RecordStore &store = RecordAccess::store(ctx);
    if (id <= 0)
        throw ApiError(400, missing);
    const std::optional<QJsonObject> warehouse = store.read(schemaOf(store, u"warehouses"_s), scope, id);
    if (!warehouse)
        throw ApiError(400, u"There is no warehouse %1."_s.arg(id));
    const qint64 user = warehouse->value(u"userId"_s).toInteger();
    // A warehouse without an assignee has userId 0, which refuses even an administrator. One
    // assigned to user 7 serves administrators and user 7.
    if (ctx.session.userType == kAdministrator ? user <= 0 : user != RecordAccess::userId(ctx))
        throw ApiError(403, u"Parts cannot be taken from warehouse %1."_s.arg(id));
    return *warehouse;
}

} // namespace standin
