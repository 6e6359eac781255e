#include "server/quickbooks/quickbooksshopkinds.h"

#include "server/app/servercontext.h"
#include "server/http/apierror.h"
#include "server/http/requestcontext.h"
#include "server/http/response.h"
#include "server/http/router.h"
#include "server/quickbooks/quickbookskinds.h"
#include "server/quickbooks/quickbookslinks.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/recordaccess.h"
#include "server/records/recordscope.h"
#include "server/records/recordstore.h"
#include "server/records/rightsguard.h"
#include "server/settings/companysettings.h"

#include <QJsonArray>

#include <cmath>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

// The accounting id of the account a company setting names ("ShopPartsIncomeAccount"
// holds the account's record id); empty when the setting or the account's link is missing.
QString settingAccount(const QuickBooksKind::Context &context, const QHash<qint64, QString> &accounts, const QString &name)
{
    if (!context.settings)
        return {};
    for (const QJsonValue &entry : context.settings->config(context.scope.tenant)) {
        const QJsonObject setting = entry.toObject();
        if (setting.value(u"name"_s).toString() == name && setting.value(u"companyId"_s).toInteger() == context.companyId)
            return accounts.value(setting.value(u"value"_s).toString().toLongLong());
    }
    return {};
}

// Parts and services hold no accounts of their own: the company's shop accounts are theirs.
QuickBooksKind::ExportHook shopAccounts(const QList<QPair<QString, QString>> &keys)
{
    return [keys](const QuickBooksKind::Context &context, const QJsonObject &, QJsonObject &row) {
        const QHash<qint64, QString> accounts = context.linksOf(QuickBooksLinks::kAccount);
        for (const auto &[key, setting] : keys)
            row.insert(key, settingAccount(context, accounts, setting));
    };
}

// The record as stored, guarded values included, whatever the caller may see.
QJsonObject storedRecord(const QuickBooksKind::Context &context, const QString &collection, qint64 id)
{
    RecordScope stored;
    stored.tenant = context.scope.tenant;
    return context.store.read(*context.store.catalogue().find(collection), stored, id).value_or(QJsonObject());
}

QList<QJsonObject> linesOf(const QuickBooksKind::Context &context, const QString &collection, const QString &key, qint64 order)
{
    RecordScope stored;
    stored.tenant = context.scope.tenant;
    return context.store.readByKey(*context.store.catalogue().find(collection), stored, key, {order});
}

double money(double value)
{
    return std::round(value * 100) / 100;
}

void stockOrderRow(const QuickBooksKind::Context &context, const QJsonObject &order, QJsonObject &row)
{
    const qint64 vendor = order.value(u"vendorId"_s).toInteger();
    row.insert(u"vendorId"_s, vendor);
    row.insert(u"companyQbListId"_s, vendor > 0 ? context.linksOf(QuickBooksLinks::kVendor).value(vendor) : QString());
    const QHash<qint64, QString> parts = context.linksOf(QuickBooksLinks::kPart);
    QJsonArray lines;
    for (const QJsonObject &line : linesOf(context, u"stock-order-parts"_s, u"stockOrderId"_s, order.value(u"id"_s).toInteger())) {
        const qint64 part = line.value(u"partId"_s).toInteger();
        const double price = money(line.value(u"price"_s).toDouble());
        const double quantity = line.value(u"quantity"_s).toDouble();
        lines.append(QJsonObject{{u"id"_s, line.value(u"id"_s)}, {u"partId"_s, part}, {u"qbListId"_s, parts.value(part)},
                                 {u"price"_s, price}, {u"quantity"_s, quantity}, {u"amount"_s, money(price * quantity)}});
    }
    row.insert(u"parts"_s, lines);
}

QString nameOf(const QuickBooksKind::Context &context, const QString &collection, qint64 id)
{
    return id > 0 ? storedRecord(context, collection, id).value(u"name"_s).toString() : QString();
}

void workOrderRow(const QuickBooksKind::Context &context, const QJsonObject &listed, QJsonObject &row)
{
    const qint64 id = listed.value(u"id"_s).toInteger();
    const QJsonObject order = storedRecord(context, u"work-orders"_s, id);
    const qint64 customer = order.value(u"customerId"_s).toInteger();
    const bool taxable = order.value(u"taxable"_s).toBool();
    row.insert(u"customerId"_s, customer);
    row.insert(u"customerQbListId"_s, customer > 0 ? context.linksOf(QuickBooksLinks::kCustomer).value(customer) : QString());
    row.insert(u"taxable"_s, taxable);
    QJsonArray items;
    const QHash<qint64, QString> parts = context.linksOf(QuickBooksLinks::kPart);
    for (const QJsonObject &line : linesOf(context, u"work-order-parts"_s, u"workOrderId"_s, id)) {
        const qint64 part = line.value(u"partId"_s).toInteger();
        // Tax is charged on parts only.
        items.append(QJsonObject{{u"itemType"_s, u"Part"_s}, {u"itemId"_s, part}, {u"qbListId"_s, parts.value(part)},
                                 {u"salePrice"_s, line.value(u"salePrice"_s)}, {u"quantity"_s, line.value(u"quantity"_s)},
                                 {u"amount"_s, line.value(u"amount"_s)}, {u"description"_s, nameOf(context, u"parts"_s, part)},
                                 {u"taxable"_s, true}});
    }
    const QHash<qint64, QString> services = context.linksOf(QuickBooksLinks::kService);
    for (const QJsonObject &line : linesOf(context, u"work-order-services"_s, u"workOrderId"_s, id)) {
        const qint64 service = line.value(u"serviceId"_s).toInteger();
        QString description = line.value(u"description"_s).toString();
        if (description.isEmpty())
            description = nameOf(context, u"services"_s, service);
        items.append(QJsonObject{{u"itemType"_s, u"Service"_s}, {u"itemId"_s, service},
                                 {u"qbListId"_s, services.value(service)}, {u"salePrice"_s, line.value(u"price"_s)},
                                 {u"quantity"_s, line.value(u"quantity"_s)}, {u"amount"_s, line.value(u"amount"_s)},
                                 {u"description"_s, description}, {u"taxable"_s, false}});
    }
    row.insert(u"items"_s, items);
}

Response updateInvoiceNumber(RequestContext &ctx)
{
    RightsGuard::requireKey(ctx.session, u"quickbooks"_s, u"QuickBooks"_s);
    const qint64 id = ctx.idParam(u"id"_s);
    const QJsonValue number = ctx.jsonObject().value(u"invoiceNumber"_s);
    const QString text = number.isDouble() ? QString::number(number.toInteger()) : number.toString().trimmed();
    // An empty number would erase the one the work order has.
    if ((!number.isString() && !number.isDouble()) || text.isEmpty())
        throw ApiError(400, u"\"invoiceNumber\" must be the invoice number QuickBooks gave."_s);
    RecordStore &store = RecordAccess::store(ctx);
    const QJsonObject order = store.update(*store.catalogue().find(u"work-orders"_s), RecordAccess::scope(ctx), id,
                                           QJsonObject{{u"invoiceNumber"_s, text}}, RecordAccess::author(ctx));
    return Response::json(QJsonObject{{u"id"_s, id}, {u"invoiceNumber"_s, order.value(u"invoiceNumber"_s)}});
}

} // namespace

void QuickBooksShopKinds::declare(QuickBooksKinds &kinds)
{
    kinds.declare(u"parts"_s, u"parts"_s, u"PART"_s, u"Part"_s)
        .exports(u"name"_s, shopAccounts({{u"incomeAccountQBListId"_s, u"ShopPartsIncomeAccount"_s},
                                          {u"expenseAccountQBListId"_s, u"ShopPartsExpenseAccount"_s},
                                          {u"assetAccountQBListId"_s, u"ShopPartsAssetAccount"_s}}));
    kinds.declare(u"services"_s, u"services"_s, u"SERVICE"_s, u"Service"_s)
        .exports(u"name"_s, shopAccounts({{u"incomeAccountQBListId"_s, u"ShopServicesIncomeAccount"_s}}));
    kinds.declare(u"stock-orders"_s, u"stock-orders"_s, u"STOCK_ORDER"_s, u"Stock order"_s)
        .names(u"invoiceNumber"_s)
        .exports(u"invoiceNumber"_s, &stockOrderRow);
    kinds.declare(u"work-orders"_s, u"work-orders"_s, u"WORK_ORDER_INVOICE"_s, u"Work order"_s)
        .names(u"invoiceNumber"_s)
        .exports(u"truckUnitNumber trailerUnitNumber technician comments invoiceNumber"_s, &workOrderRow);
}

void QuickBooksShopKinds::install(Router &router)
{
    router.post(u"quickbooks/work-order-update-invoice-number/:id"_s, RecordAccess::idempotent(&updateInvoiceNumber));
}

} // namespace standin
