#include "server/quickbooks/quickbookstransactions.h"

#include "server/filters/storedtime.h"
#include "server/http/apierror.h"
#include "server/http/requestcontext.h"
#include "server/http/response.h"
#include "server/http/router.h"
#include "server/orders/orderhistory.h"
#include "server/quickbooks/quickbookslinks.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/recordaccess.h"
#include "server/records/recordscope.h"
#include "server/records/recordstore.h"
#include "server/records/rightsguard.h"

#include <QJsonArray>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

qint64 idOf(const QJsonValue &value)
{
    const qint64 id = value.toVariant().toLongLong();
    return id > 0 ? id : 0;
}

const CollectionSchema &schemaOf(const QuickBooksKind::Context &context, const QString &collection)
{
    return *context.store.catalogue().find(collection);
}

std::optional<QJsonObject> recordOf(const QuickBooksKind::Context &context, const QString &collection, qint64 id)
{
    if (id <= 0)
        return std::nullopt;
    return context.store.read(schemaOf(context, collection), context.scope, id);
}

// A location as one line: "12 Harbor Rd, Chicago, IL 60607".
QString addressOf(const QuickBooksKind::Context &context, qint64 locationId)
{
    const std::optional<QJsonObject> location = recordOf(context, u"locations"_s, locationId);
    if (!location)
        return {};
    QStringList parts;
    for (const QString &key : {u"address"_s, u"city"_s})
        if (const QString part = location->value(key).toString(); !part.isEmpty())
            parts.append(part);
    const QString stateZip = (location->value(u"state"_s).toString() + u' ' + location->value(u"zip"_s).toString()).trimmed();
    if (!stateZip.isEmpty())
        parts.append(stateZip);
    return parts.isEmpty() ? location->value(u"name"_s).toString() : parts.join(u", "_s);
}

// Records of a collection that belong to the settlement (or the order), oldest first.
QList<QJsonObject> itemsOf(const QuickBooksKind::Context &context, const QString &collection, const QString &key, qint64 id)
{
    QList<QJsonObject> items = context.store.readByKey(schemaOf(context, collection), context.scope, key, {id});
    std::sort(items.begin(), items.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return a.value(u"id"_s).toDouble() < b.value(u"id"_s).toDouble();
    });
    return items;
}

// A charge's type as its number (1 a deduction), from the number or its key text.
int chargeType(const QJsonValue &type)
{
    if (type.isDouble())
        return type.toInt();
    static const QStringList keys{u"None"_s, u"Deduction"_s, u"Reimbursement"_s, u"Earnings"_s};
    return qMax(0, int(keys.indexOf(type.toString())));
}

// The driver type's number (None 0, Company 1, Owner 2, Lease 3).
int driverTypeNumber(const QString &type)
{
    static const QStringList keys{u"None"_s, u"Company"_s, u"Owner"_s, u"Lease"_s};
    return qMax(0, int(keys.indexOf(type)));
}

// The connection's account of a kind ("paycheck", "fuelCards" ...) for the driver
// type: the owner's or lease's where set, else the common one.
qint64 accountFor(const QJsonObject &provider, const QString &stem, int type)
{
    const qint64 common = idOf(provider.value(stem + u"AccountId"_s));
    const qint64 owner = idOf(provider.value(stem + u"OwnerAccountId"_s));
    const qint64 lease = idOf(provider.value(stem + u"LeaseAccountId"_s));
    if (type == 2 && owner > 0)
        return owner;
    if (type == 3 && lease > 0)
        return lease;
    return common;
}

} // namespace

void QuickBooksTransactions::invoiceRow(const QuickBooksKind::Context &context, const QJsonObject &order, QJsonObject &row)
{
    // Orders whose work is done: the order editor offers the export from "Invoiced" on.
    static const QStringList finished{u"Invoiced"_s, u"Completed"_s, u"ReadyToBill"_s, u"PartiallyPaid"_s, u"Paid"_s};
    const bool linked = !row.value(u"qbListId"_s).toString().isEmpty();
    if (idOf(order.value(u"invoicingCompanyId"_s)) != context.companyId
        || (!linked && !finished.contains(order.value(u"status"_s).toString()))) {
        row = QJsonObject();
        return;
    }
    const qint64 customerId = idOf(order.value(u"billCustomerId"_s));
    const std::optional<QJsonObject> customer = recordOf(context, u"customers"_s, customerId);
    const qint64 billingPickup = idOf(order.value(u"billingPickupId"_s));
    const qint64 billingDelivery = idOf(order.value(u"billingDeliveryId"_s));
    // Days are the company's, as invoicing reads them.
    const QTimeZone &zone = context.scope.zone;
    QString delivered = order.value(u"realConsigneeDateTo"_s).toString();
    if (delivered.isEmpty())
        delivered = order.value(u"realConsigneeDateFrom"_s).toString();
    QString invoiceDate = order.value(u"invoiceDate"_s).toString();
    if (invoiceDate.isEmpty())
        invoiceDate = StoredTime::normalizeDate(order.value(u"statusChangeDate"_s).toString(), zone).value_or(QString());
    QJsonArray charges;
    for (const QJsonObject &charge : itemsOf(context, u"order-charges"_s, u"orderId"_s, idOf(order.value(u"id"_s)))) {
        if (!charge.value(u"customerCharge"_s).toBool())
            continue;
        charges.append(QJsonObject{{u"quantity"_s, charge.value(u"quantity"_s).toInt()},
                                   {u"rate"_s, charge.value(u"rate"_s).toDouble()},
                                   {u"total"_s, charge.value(u"total"_s).toDouble()},
                                   {u"comments"_s, charge.value(u"comments"_s).toString()}});
    }
    row.insert(u"customerQbListId"_s, context.linksOf(QuickBooksLinks::kCustomer).value(customerId));
    row.insert(u"billCustomerId"_s, customerId);
    row.insert(u"driverType"_s, order.value(u"driverType"_s).toString());
    row.insert(u"loadNumber"_s, order.value(u"loadNumber"_s).toString());
    row.insert(u"qBInvoiceRefNumber"_s, order.value(u"invoiceNumber"_s).toString());
    row.insert(u"paymentTerms"_s, customer ? customer->value(u"paymentTerms"_s).toString() : QString());
    row.insert(u"invoiceDate"_s, invoiceDate.left(10));
    row.insert(u"realDeliveryDateTo"_s, StoredTime::normalizeDate(delivered, zone).value_or(QString()));
    row.insert(u"rate"_s, order.value(u"rate"_s).toDouble());
    row.insert(u"billingPickupId"_s, billingPickup);
    row.insert(u"billingDeliveryId"_s, billingDelivery);
    row.insert(u"pickupAddress"_s, addressOf(context, idOf(order.value(u"pickupLocationId"_s))));
    row.insert(u"pickupAddressBilling"_s, addressOf(context, billingPickup));
    row.insert(u"deliveryAddress"_s, addressOf(context, idOf(order.value(u"deliveryLocationId"_s))));
    row.insert(u"deliveryAddressBilling"_s, addressOf(context, billingDelivery));
    row.insert(u"charges"_s, charges);
}

void QuickBooksTransactions::settlementRow(const QuickBooksKind::Context &context, const QJsonObject &settlement,
                                           QJsonObject &row)
{
    if (idOf(settlement.value(u"invoicingCompanyId"_s)) != context.companyId) {
        row = QJsonObject();
        return;
    }
    const qint64 id = idOf(settlement.value(u"id"_s));
    const qint64 carrierId = idOf(settlement.value(u"carrierId"_s));
    const qint64 userId = carrierId > 0 ? 0 : idOf(settlement.value(u"userId"_s));
    const qint64 driverId = idOf(settlement.value(u"driverId"_s));
    const qint64 vendorId = idOf(settlement.value(u"vendorId"_s));
    const QString driverType = settlement.value(u"driverType"_s).toString();
    const int type = driverTypeNumber(driverType);
    QJsonObject provider;
    const QList<QJsonObject> providers =
        context.store.readByKey(schemaOf(context, u"quickbooks-providers"_s), context.scope, u"companyId"_s, {context.companyId});
    if (!providers.isEmpty())
        provider = providers.first();
    const QHash<qint64, QString> accounts = context.linksOf(QuickBooksLinks::kAccount);
    const auto accountLink = [&accounts](qint64 account) { return account > 0 ? accounts.value(account) : QString(); };

    qint64 paycheckAccount = idOf(provider.value(u"paycheckAccountId"_s));
    if (userId > 0)
        paycheckAccount = idOf(provider.value(u"paycheckStaffAccountId"_s));
    else if (carrierId == 0)
        paycheckAccount = accountFor(provider, u"paycheck"_s, type);

    const auto charges = [&](const QString &collection) {
        QJsonArray list;
        for (const QJsonObject &charge : itemsOf(context, collection, u"settlementId"_s, id)) {
            const qint64 account = idOf(charge.value(u"accountId"_s));
            list.append(QJsonObject{{u"id"_s, QString::number(idOf(charge.value(u"id"_s)))},
                                    {u"rate"_s, charge.value(u"rate"_s).toDouble()},
                                    {u"type"_s, chargeType(charge.value(u"type"_s))},
                                    {u"accountId"_s, account > 0 ? QString::number(account) : QString()},
                                    {u"accountQbListId"_s, accountLink(account)}});
        }
        return list;
    };
    QJsonArray codes;
    if (carrierId == 0 && userId == 0) {
        for (const QJsonObject &code : itemsOf(context, u"express-codes"_s, u"settlementId"_s, id)) {
            if (code.value(u"void"_s).toBool())
                continue;
            const qint64 account = idOf(code.value(u"accountId"_s));
            codes.append(QJsonObject{{u"id"_s, QString::number(idOf(code.value(u"id"_s)))},
                                     {u"rate"_s, code.value(u"total"_s).toDouble()},
                                     {u"accountId"_s, account > 0 ? QString::number(account) : QString()},
                                     {u"accountQbListId"_s, accountLink(account)}});
        }
    }

    row.insert(u"date"_s, settlement.value(u"date"_s).toString());
    row.insert(u"carrierId"_s, carrierId);
    row.insert(u"userId"_s, userId);
    row.insert(u"carrierQbListId"_s, carrierId > 0 ? context.linksOf(QuickBooksLinks::kCarrier).value(carrierId) : QString());
    row.insert(u"vendorId"_s, vendorId);
    row.insert(u"vendorQbListId"_s, vendorId > 0 ? context.linksOf(QuickBooksLinks::kVendor).value(vendorId) : QString());
    row.insert(u"staffQbListId"_s, userId > 0 ? context.linksOf(QuickBooksLinks::kStaff).value(userId) : QString());
    row.insert(u"driverQbListId"_s, driverId > 0 ? context.linksOf(QuickBooksLinks::kDriver).value(driverId) : QString());
    row.insert(u"DriverID"_s, driverId);
    row.insert(u"paycheck"_s, settlement.value(u"paycheck"_s).toDouble());
    row.insert(u"paycheckAccountQbListId"_s, accountLink(paycheckAccount));
    row.insert(u"driverType"_s, driverType);
    row.insert(u"Type"_s, type);
    row.insert(u"fuelCards"_s, settlement.value(u"fuelCards"_s).toDouble());
    row.insert(u"fuelCardsAccountQbListId"_s, accountLink(accountFor(provider, u"fuelCards"_s, type)));
    row.insert(u"expressCodes"_s, codes);
    row.insert(u"moneyCodesAccountQbListId"_s, accountLink(accountFor(provider, u"moneyCodes"_s, type)));
    row.insert(u"tolls"_s, settlement.value(u"tolls"_s).toDouble());
    row.insert(u"tollsAccountQbListId"_s, accountLink(accountFor(provider, u"tolls"_s, type)));
    row.insert(u"carrierCharges"_s, carrierId > 0 ? charges(u"carrier-charges"_s) : QJsonArray());
    row.insert(u"userCharges"_s, userId > 0 ? charges(u"user-charges"_s) : QJsonArray());
    row.insert(u"driverCharges"_s, carrierId == 0 && userId == 0 ? charges(u"driver-charges"_s) : QJsonArray());
}

namespace {

// The tenant's order of the path; 404 when there is none.
QJsonObject orderOf(RequestContext &ctx)
{
    RightsGuard::requireKey(ctx.session, u"quickbooks"_s, u"QuickBooks"_s);
    const qint64 id = ctx.idParam(u"id"_s);
    RecordStore &store = RecordAccess::store(ctx);
    const std::optional<QJsonObject> order = store.read(*store.catalogue().find(u"orders"_s), RecordAccess::scope(ctx), id);
    if (!order)
        throw ApiError(404, u"There is no order %1."_s.arg(id));
    return *order;
}

Response updateHistory(RequestContext &ctx)
{
    const QJsonObject order = orderOf(ctx);
    const qint64 id = idOf(order.value(u"id"_s));
    OrderHistory::write(ctx, id, u"QB"_s, u"Exported to QuickBooks"_s);
    return Response::json(QJsonObject{{u"orderId"_s, id}});
}

} // namespace

void QuickBooksTransactions::install(Router &router)
{
    router.post(u"quickbooks/update-history/:id"_s, updateHistory);
}

} // namespace standin
