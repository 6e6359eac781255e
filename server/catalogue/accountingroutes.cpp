/*
 * Answers three requests of the accounting editors, each in a function that takes the record store
 * from the request context, checks the session's rights and returns JSON. Two of them only read:
 * the money codes account of a company, and the discount a driver gets on a fuel purchase. The
 * third writes one recurring charge per matching driver within a single transaction. A company or
 * driver class that can't be used ends in a 400, while unusable numbers for the fuel discount
 * count as zero.
 */
#include "server/catalogue/accountingroutes.h"

#include "server/http/apierror.h"
#include "server/http/requestcontext.h"
#include "server/http/response.h"
#include "server/http/router.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/recordaccess.h"
#include "server/records/recordstore.h"
#include "server/records/rightsguard.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QUrlQuery>

#include <cmath>
#include <optional>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

using Action = RightsGuard::Action;

Response moneyCodesAccount(RequestContext &ctx)
{
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &schema = *store.catalogue().find(u"quickbooks-providers"_s);
    RightsGuard::require(ctx.session, schema, Action::View);
    bool ok = false;
    // A missing or non-numeric "companyId" leaves ok false, and zero or a negative number parses
    // but is no usable id, so each of them ends in the 400 below.
    const qint64 company = ctx.request.query().queryItemValue(u"companyId"_s).toLongLong(&ok);
    if (!ok || company <= 0)
        throw ApiError(400, u"\"companyId\" must name an invoicing company."_s);
    const RecordScope scope = RecordAccess::scope(ctx);
    for (const QJsonObject &provider : store.readByKey(schema, scope, u"companyId"_s, {company})) {
        // The first provider with a positive account id wins. Going through QVariant reads an id
        // kept as a number or as numeric text; a missing or null one becomes 0 and is passed over.
        const QJsonValue account = provider.value(u"moneyCodesAccountId"_s);
        if (account.toVariant().toLongLong() > 0)
            return Response::json(QJsonObject{{u"moneyCodesAccountId"_s, account}});
    }
    return Response::json(QJsonObject{});
}

// The drivers' "type" a bulk selection takes; empty for every driver.
QString driverTypeOf(qint64 selection)
{
    switch (selection) {
    case 2: return {};
    case 3: return u"Company"_s;
    case 4: return u"Owner"_s;
    case 5: return u"Lease"_s;
    }
    throw ApiError(400, u"\"selection\" must name a class of drivers (2 to 5)."_s);
}

Response bulkRecurringCharges(RequestContext &ctx)
{
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &schema = *store.catalogue().find(u"driver-recurring-charges"_s);
    RightsGuard::require(ctx.session, schema, Action::Add);
    RightsGuard::requireKey(ctx.session, u"drivers_recurring_charge_for_all"_s,
                            u"create a recurring charge for a class of drivers"_s);
    const RecordScope scope = RecordAccess::scope(ctx);
    // Under the fields' own names, so that each charge is its own driver's whatever the body spells.
    QJsonObject body = store.storedForm(schema, scope, ctx.jsonObject(), RecordStore::Values::AsSent);
    const QJsonValue selection = body.value(u"selection"_s);
    // A selection that is not a JSON number becomes 0, which driverTypeOf refuses, so a body that
    // names no class creates nothing.
    const QString type = driverTypeOf(selection.isDouble() ? qint64(selection.toDouble()) : 0);
    body.remove(u"id"_s);
    // New charges are active unless the body says otherwise.
    if (!body.value(u"active"_s).isBool())
        body.insert(u"active"_s, true);
    const CollectionSchema &drivers = *store.catalogue().find(u"drivers"_s);
    QList<qint64> ids;
    // Asking for "id" beside "type" keeps one row per driver; by "type" alone, drivers of the same
    // type would fall together.
    for (const QVariantList &row : store.distinctValues(drivers, scope, {u"id"_s, u"type"_s})) {
        if (type.isEmpty() || row.value(1).toString() == type)
            ids.append(row.value(0).toLongLong());
    }
    const ChangeAuthor author = RecordAccess::author(ctx);
    QJsonArray created;
    // The charges share one transaction instead of having one per driver. When no driver matches,
    // the loop does nothing and the answer is an empty array.
    store.transaction([&] {
        for (const qint64 driver : std::as_const(ids)) {
            QJsonObject charge = body;
            charge.insert(u"driverId"_s, driver);
            created.append(store.create(schema, scope, charge, author));
        }
    });
    return Response::json(created);
}

// The discount a driver gets on a fuel purchase by the driver's own setting: a
// percent of the amount, a rate per gallon, or the provider's discount passed on.
Response driverFuelDiscount(RequestContext &ctx)
{
    RecordStore &store = RecordAccess::store(ctx);
    RightsGuard::require(ctx.session, *store.catalogue().find(u"fuel-card-transactions"_s), Action::View);
    const QUrlQuery query = ctx.request.query();
    const auto number = [&query](const QString &key) {
        bool ok = false;
        const double value = query.queryItemValue(key).toDouble(&ok);
        return ok && std::isfinite(value) ? value : 0.0;
    };
    double discount = 0;
    const qint64 driverId = query.queryItemValue(u"driverId"_s).toLongLong();
    const std::optional<QJsonObject> driver =
        driverId > 0 ? store.read(*store.catalogue().find(u"drivers"_s), RecordAccess::scope(ctx), driverId)
                     : std::nullopt;
    if (driver) {
        // The setting may be kept as a number or as a name. A number is a position in this list,
        // so its order must stay: 2 gives "TransactionAmount", 4 gives "PerGallon", and a position
        // outside the list gives an empty name and no discount.
        static const QStringList types{u"Empty"_s, u"None"_s, u"TransactionAmount"_s, u"FuelProviderDiscount"_s,
                                       u"PerGallon"_s};
        const QJsonValue type = driver->value(u"fuelDiscountType"_s);
        const QString name = type.isDouble() ? types.value(type.toInt()) : type.toString();
        const double rate = driver->value(u"fuelDiscount"_s).toDouble();
        // An amount of 500 at a rate of 3 gives 15; 120 gallons at a rate of 0.05 give 6.
        if (name == u"TransactionAmount"_s)
            discount = number(u"originalAmount"_s) * rate / 100;
        else if (name == u"PerGallon"_s)
            discount = rate * number(u"originalQuantity"_s);
        else if (name == u"FuelProviderDiscount"_s)
            discount = number(u"originalDiscount"_s);
    }
    return Response::json(QJsonObject{{u"discount"_s, std::round(discount * 100) / 100}});
}

} // namespace

void AccountingRoutes::install(Router &router)
{
    router.get(u"fuel-card-transactions/discount-for-driver"_s, [](RequestContext &ctx) { return driverFuelDiscount(ctx); });
    router.get(u"quickbooks-money-codes-account"_s, [](RequestContext &ctx) { return moneyCodesAccount(ctx); });
    router.post(u"driver-recurring-charges/bulk"_s, [](RequestContext &ctx) { return bulkRecurringCharges(ctx); });
}

} // namespace standin
