#include "server/edi/ediroutes.h"

#include "server/app/servercontext.h"
#include "server/catalogue/shopvalues.h"
#include "server/http/apierror.h"
#include "server/http/requestcontext.h"
#include "server/http/response.h"
#include "server/http/router.h"
#include "server/orders/orderstatusroutes.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/listrequest.h"
#include "server/records/recordaccess.h"
#include "server/records/recordstore.h"
#include "server/records/rightsguard.h"

#include <QJsonDocument>
#include <QUrl>

#include <optional>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

const QString kTenders = u"edi-tenders"_s;
const QString kStops = u"edi-tender-stops"_s;
const QString kPartnerships = u"edi-partnerships"_s;
const QString kQueue = u"edi-partner-queue"_s;

const CollectionSchema &ediSchema(RequestContext &ctx, const QString &path)
{
    return *RecordAccess::store(ctx).catalogue().find(path);
}

// The tenant's records whatever the caller's view of them: what the partner itself reads.
RecordScope partnerScope(RequestContext &ctx)
{
    RecordScope scope;
    scope.tenant = ctx.session.tenant;
    scope.zone = RecordAccess::scope(ctx).zone;
    scope.now = RecordAccess::scope(ctx).now;
    return scope;
}

RecordScope ownedBy(RecordScope scope, const QString &key, qint64 id)
{
    scope.fixed = {{key, id}};
    return scope;
}

// The stops of a tender in route order, each with its "location" object.
QJsonArray stopsOf(RequestContext &ctx, qint64 tenderId)
{
    ListRequest request;
    request.sort = {{u"priority"_s, false}, {u"id"_s, false}};
    request.relations = QJsonObject{{u"location"_s, true}};
    request.mergeRelations = true;
    return RecordAccess::store(ctx)
        .list(ediSchema(ctx, kStops), ownedBy(RecordAccess::scope(ctx), u"tenderId"_s, tenderId), request, false)
        .items;
}

const QStringList kStatuses{u"Available"_s, u"Canceled"_s, u"Updated"_s};

// POST "edi-tenders/<id>/retrieve": the tender as its partner last sent it, with its
// shipper, consignee and order; {} once it is answered, when the partner has nothing newer.
Response retrieveTender(RequestContext &ctx)
{
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &tenders = ediSchema(ctx, kTenders);
    RightsGuard::require(ctx.session, tenders, RightsGuard::Action::View);
    const qint64 id = ctx.idParam(u"id"_s);
    const RecordScope scope = RecordAccess::scope(ctx);
    const std::optional<QJsonObject> found = store.read(tenders, scope, id);
    if (!found)
        throw ApiError(404, u"There is no tender %1."_s.arg(id));
    if (found->value(u"accepted"_s).toBool() || found->value(u"rejected"_s).toBool())
        return Response::json(QJsonObject());
    QList<QJsonObject> records{*found};
    ListRequest request;
    request.relations = QJsonObject{{u"shipper"_s, true}, {u"consignee"_s, true}, {u"order"_s, true}};
    request.mergeRelations = true;
    store.decorate(tenders, scope, request, records);
    QJsonObject tender = records.first();
    QJsonArray warnings;
    const QString status = tender.value(u"status"_s).toString();
    if (!kStatuses.contains(status))
        warnings.append(u"The tender's status \"%1\" is not known."_s.arg(status));
    tender.insert(u"status"_s, status);
    tender.insert(u"rejected"_s, false);
    tender.insert(u"warnings"_s, warnings);
    return Response::json(tender);
}

// GET "edi-tenders/<id>/stops": the tender's stops in route order.
Response tenderStops(RequestContext &ctx)
{
    RightsGuard::require(ctx.session, ediSchema(ctx, kTenders), RightsGuard::Action::View);
    const qint64 id = ctx.idParam(u"id"_s);
    RecordAccess::requireRecord(ctx, ediSchema(ctx, kTenders), id);
    return Response::json(stopsOf(ctx, id));
}

// POST "edi-tenders/retrieve": the partners hand over the tenders they hold for the
// company's partnerships whose provider is active; each comes once.
Response retrieveQueued(RequestContext &ctx)
{
    RecordStore &store = RecordAccess::store(ctx);
    RightsGuard::require(ctx.session, ediSchema(ctx, kTenders), RightsGuard::Action::View);
    const RecordScope scope = partnerScope(ctx);
    const ChangeAuthor author = RecordAccess::author(ctx);
    ListRequest all;
    all.sort = {{u"id"_s, false}};
    int retrieved = 0;
    store.transaction([&] {
        for (const QJsonValue &value : store.list(ediSchema(ctx, kQueue), scope, all, false).items) {
            const QJsonObject queued = value.toObject();
            const std::optional<QJsonObject> partnership =
                store.read(ediSchema(ctx, kPartnerships), scope, queued.value(u"partnershipId"_s).toInteger());
            if (!partnership)
                continue;
            const std::optional<QJsonObject> provider =
                store.read(ediSchema(ctx, u"edi-providers"_s), scope, partnership->value(u"providerId"_s).toInteger());
            if (!provider || !provider->value(u"active"_s).toBool())
                continue;
            QJsonObject fields = queued.value(u"tender"_s).toObject();
            fields.insert(u"partnershipId"_s, partnership->value(u"id"_s));
            fields.insert(u"offerDate"_s, scope.now.toUTC().toString(Qt::ISODate));
            fields.insert(u"offerExpiration"_s, scope.now.addDays(2).toUTC().toString(Qt::ISODate));
            const qint64 tenderId = store.create(ediSchema(ctx, kTenders), scope, fields, author)
                                        .value(u"id"_s).toInteger();
            int priority = 0;
            for (const QJsonValue &stop : queued.value(u"stops"_s).toArray()) {
                QJsonObject row = stop.toObject();
                row.insert(u"tenderId"_s, tenderId);
                row.insert(u"priority"_s, ++priority);
                store.create(ediSchema(ctx, kStops), scope, row, author);
            }
            store.remove(ediSchema(ctx, kQueue), scope, queued.value(u"id"_s).toInteger(), author);
            ++retrieved;
        }
        // The tenders a reset marked come again as a fresh offer, with their ids kept.
        ListRequest resent;
        resent.fields = {u"id"_s, u"resent"_s};
        resent.sort = {{u"id"_s, false}};
        for (const QJsonValue &value : store.list(ediSchema(ctx, kTenders), scope, resent, false).items) {
            if (!value.toObject().value(u"resent"_s).toBool())
                continue;
            store.update(ediSchema(ctx, kTenders), scope, value.toObject().value(u"id"_s).toInteger(),
                         {{u"resent"_s, false},
                          {u"offerDate"_s, scope.now.toUTC().toString(Qt::ISODate)},
                          {u"offerExpiration"_s, scope.now.addDays(2).toUTC().toString(Qt::ISODate)}},
                         author);
            ++retrieved;
        }
    });
    return Response::json(QJsonObject{{u"retrieved"_s, retrieved}, {u"warnings"_s, QJsonArray()}});
}

// POST "edi-tenders/reset" {"ids": [partnership ids]}: the service's staff have the
// partners send the tenders of those partnerships again on the next fetch.
Response resetRetrieved(RequestContext &ctx)
{
    RightsGuard::requireKey(ctx.session, QLatin1String(RightsGuard::kStaffClaim),
                            u"reset the retrieval of EDI tenders"_s);
    RecordStore &store = RecordAccess::store(ctx);
    const QJsonValue ids = ctx.jsonObject().value(u"ids"_s);
    if (!ids.isArray())
        throw ApiError(400, u"\"ids\" must be a list of partnership ids."_s);
    const RecordScope scope = partnerScope(ctx);
    QList<qint64> partnerships;
    for (const QJsonValue &id : ids.toArray()) {
        const qint64 number = id.isDouble() ? id.toInteger(-1) : -1;
        if (number <= 0 || double(number) != id.toDouble())
            throw ApiError(400, u"\"ids\" must be a list of partnership ids."_s);
        if (!store.exists(ediSchema(ctx, kPartnerships), scope, number))
            throw ApiError(400, u"There is no partnership %1."_s.arg(number));
        partnerships.append(number);
    }
    const ChangeAuthor author = RecordAccess::author(ctx);
    int marked = 0;
    store.transaction([&] {
        for (const qint64 partnership : partnerships) {
            ListRequest request;
            request.fields = {u"id"_s};
            const RecordScope owned = ownedBy(scope, u"partnershipId"_s, partnership);
            for (const QJsonValue &value : store.list(ediSchema(ctx, kTenders), owned, request, false).items) {
                store.update(ediSchema(ctx, kTenders), scope, value.toObject().value(u"id"_s).toInteger(),
                             {{u"resent"_s, true}}, author);
                ++marked;
            }
        }
    });
    return Response::json(QJsonObject{{u"marked"_s, marked}, {u"warnings"_s, QJsonArray()}});
}

// 400 unless the id the body sends for `key` (when it sends one other than 0) names
// a record of the caller's company in `target`.
void requireOwnRecord(RequestContext &ctx, const QJsonObject &body, const QString &key, const QString &target,
                      const QString &what)
{
    if (!body.contains(key))
        return;
    const qint64 id = ShopValues::idValue(body.value(key), key);
    if (id == 0)
        return;
    RecordScope plain;
    plain.tenant = ctx.session.tenant;
    if (!RecordAccess::store(ctx).exists(ediSchema(ctx, target), plain, id))
        throw ApiError(400, u"\"%1\" names no %2 of this company."_s.arg(key, what));
}

void checkPartnershipWrite(RequestContext &ctx, const QJsonObject &, const QJsonObject &body)
{
    requireOwnRecord(ctx, body, u"providerId"_s, u"edi-providers"_s, u"EDI provider"_s);
    requireOwnRecord(ctx, body, u"customerId"_s, u"customers"_s, u"customer"_s);
}

QString textOf(const QJsonObject &record, const QString &key)
{
    const QJsonValue value = record.value(key);
    return value.isDouble() ? QString::number(value.toDouble(), 'g', 15) : value.toString();
}

} // namespace

void EdiRoutes::declare(CollectionCatalogue &catalogue)
{
    // The company's partnerships with its shippers at the EDI providers: read by
    // whoever reads the tenders, kept by administrators.
    catalogue.declare(kPartnerships).sort(u"id"_s)
        .rightKey(u"view"_s, RightsGuard::anyOf({u"tenders_view"_s, RightsGuard::administratorKey()}))
        .rightKey(u"add"_s, RightsGuard::administratorKey())
        .rightKey(u"edit"_s, RightsGuard::administratorKey())
        .rightKey(u"delete"_s, RightsGuard::administratorKey())
        .rightKey(u"import"_s, RightsGuard::administratorKey())
        // "partnershipId" is the partnership's identifier at the provider, a text.
        .fields(u"providerId customerId partnershipId:text updateInterval sendUpdatesOnDispatch:bool"_s)
        .keyedCodes(u"updateInterval"_s, u"0=None 15=FifteenMinutes 30=ThirtyMinutes 60=OneHour 120=TwoHours "
                                          u"180=ThreeHours 240=FourHours 1440=OneDay"_s)
        .lookup(u"providerName"_s, u"providerId"_s, u"edi-providers"_s, u"name"_s)
        .lookup(u"customerName"_s, u"customerId"_s, u"customers"_s, u"name"_s)
        .checkWrite(&checkPartnershipWrite);

    // The stops of a tender, its type as the key text of the order stop types, in route order.
    catalogue.declare(kStops).rights(u"tenders"_s).sort(u"priority"_s)
        .rightKey(u"add"_s, u"tenders_accept_reject"_s)
        .rightKey(u"edit"_s, u"tenders_accept_reject"_s)
        .rightKey(u"delete"_s, u"tenders_accept_reject"_s)
        .fields(u"tenderId type locationId dateFrom:datetime dateTo:datetime priority:int"_s)
        .toOne(u"location"_s, u"locations"_s, u"locationId"_s)
        .childOf(kTenders, u"tenderId"_s, u"stops"_s);

    // What the partners hold for a partnership and hand over on the next fetch.
    catalogue.declare(kQueue).rights(u"tenders"_s).sort(u"id"_s)
        .fields(u"partnershipId tender:json stops:json"_s)
        .internal();
}

void EdiRoutes::install(Router &router)
{
    router.post(u"edi-tenders/retrieve"_s, [](RequestContext &ctx) { return retrieveQueued(ctx); });
    router.post(u"edi-tenders/reset"_s, [](RequestContext &ctx) { return resetRetrieved(ctx); });
    router.post(u"edi-tenders/:id/retrieve"_s, [](RequestContext &ctx) { return retrieveTender(ctx); });
    router.get(u"edi-tenders/:id/stops"_s, [](RequestContext &ctx) { return tenderStops(ctx); });
}

SqlFragment EdiRoutes::tenderListQuery(const FilterContext &, const QUrlQuery &query)
{
    if (!query.hasQueryItem(u"status"_s))
        return {};
    bool ok = false;
    const int tab = query.queryItemValue(u"status"_s).toInt(&ok);
    // -1 is the list before the client has chosen a tab.
    if (!ok || tab < -1 || tab > 5)
        throw ApiError(400, u"\"status\" must be a tender tab from 0 to 5."_s);
    return {};
}

qint64 EdiRoutes::makeOrder(RequestContext &ctx, const QJsonObject &tender, QJsonArray &warnings)
{
    RecordStore &store = RecordAccess::store(ctx);
    const RecordScope scope = partnerScope(ctx);
    const ChangeAuthor author = RecordAccess::author(ctx);
    const qint64 tenderId = tender.value(u"id"_s).toInteger();
    QJsonObject order{
        {u"status"_s, u"Unassigned"_s},
        {u"type"_s, u"General"_s},
        {u"tenderId"_s, tenderId},
        {u"fromEdi"_s, true},
        {u"loadNumber"_s, tender.value(u"loadNumber"_s)},
        {u"rate"_s, tender.value(u"rate"_s)},
        {u"loadedMiles"_s, tender.value(u"loadedMiles"_s)},
        {u"weight"_s, tender.value(u"weight"_s)},
        {u"pieces"_s, textOf(tender, u"pieces"_s)},
        {u"pallets"_s, textOf(tender, u"pallets"_s)},
        {u"seal"_s, tender.value(u"seal"_s)},
        {u"bol"_s, tender.value(u"bolNumber"_s)},
        {u"pickupNumber"_s, tender.value(u"pickupNumber"_s)},
        {u"deliveryNumber"_s, tender.value(u"deliveryNumber"_s)},
        {u"shipperDateFrom"_s, tender.value(u"pickupDateFrom"_s)},
        {u"shipperDateTo"_s, tender.value(u"pickupDateTo"_s)},
        {u"consigneeDateFrom"_s, tender.value(u"deliveryDateFrom"_s)},
        {u"consigneeDateTo"_s, tender.value(u"deliveryDateTo"_s)},
        {u"customerName"_s, tender.value(u"customerName"_s)},
        {u"billCustomerName"_s, tender.value(u"customerName"_s)},
        {u"invoicingCompanyName"_s, tender.value(u"invoicingCompanyName"_s)},
    };
    // The lane as the order lists show it.
    for (const auto &[from, to] : {std::pair{u"shipper"_s, u"pickup"_s}, std::pair{u"consignee"_s, u"delivery"_s}}) {
        for (const QString &part : {u"Name"_s, u"City"_s, u"State"_s, u"Country"_s, u"Zip"_s})
            order.insert(to + part, tender.value(from + part));
    }
    for (const QString &part : {u"Name"_s, u"City"_s, u"State"_s, u"Country"_s, u"Zip"_s})
        order.insert(u"shipper"_s + part, tender.value(u"shipper"_s + part));
    const CollectionSchema &locations = ediSchema(ctx, u"locations"_s);
    const auto known = [&](const CollectionSchema &schema, const QJsonValue &id) {
        return id.toInteger() > 0 && store.exists(schema, scope, id.toInteger());
    };
    if (known(locations, tender.value(u"pickupId"_s)))
        order.insert(u"pickupLocationId"_s, tender.value(u"pickupId"_s));
    if (known(locations, tender.value(u"deliveryId"_s)))
        order.insert(u"deliveryLocationId"_s, tender.value(u"deliveryId"_s));
    if (known(ediSchema(ctx, u"customers"_s), tender.value(u"billCustomerId"_s)))
        order.insert(u"billCustomerId"_s, tender.value(u"billCustomerId"_s));
    else
        warnings.append(u"The tender names no bill-to customer of the company; the order has none."_s);
    if (known(ediSchema(ctx, u"companies"_s), tender.value(u"invoicingCompanyId"_s)))
        order.insert(u"invoicingCompanyId"_s, tender.value(u"invoicingCompanyId"_s));
    // Written as any saved order is: its totals from the rate (a new order has no
    // charges yet), the gross pay of the load, the miles, the equipment and the
    // tender's comments as the dispatch notes.
    const QJsonObject totals = OrderStatusRoutes::chargeTotals(ctx, order);
    for (auto it = totals.begin(); it != totals.end(); ++it)
        order.insert(it.key(), it.value());
    order.insert(u"payUnit"_s, totals.value(u"orderTotal"_s));
    order.insert(u"emptyMiles"_s, 0);
    order.insert(u"orderTotalMiles"_s, tender.value(u"loadedMiles"_s).toDouble());
    order.insert(u"equipmentType"_s, tender.value(u"equipmentType"_s).toString());
    order.insert(u"powerOnly"_s, tender.value(u"powerOnly"_s).toBool());
    if (const QString comments = tender.value(u"comments"_s).toString().trimmed(); !comments.isEmpty())
        order.insert(u"dispatchNotes"_s, comments);

    const CollectionSchema &orders = ediSchema(ctx, u"orders"_s);
    const qint64 orderId = store.create(orders, scope, order, author).value(u"id"_s).toInteger();
    const CollectionSchema &orderStops = ediSchema(ctx, u"order-stops"_s);
    int priority = 0;
    int number = 0;
    for (const QJsonValue &value : stopsOf(ctx, tenderId)) {
        const QJsonObject stop = value.toObject();
        ++number;
        if (!known(locations, stop.value(u"locationId"_s))) {
            warnings.append(u"Stop %1 names no location of the company and was left out of the order."_s.arg(number));
            continue;
        }
        const QJsonObject location = stop.value(u"location"_s).toObject();
        store.create(orderStops, ownedBy(scope, u"orderId"_s, orderId),
                     {{u"orderId"_s, orderId},
                      {u"tenderStopId"_s, stop.value(u"id"_s)},
                      {u"type"_s, stop.value(u"type"_s)},
                      {u"locationId"_s, stop.value(u"locationId"_s)},
                      {u"locationName"_s, location.value(u"name"_s)},
                      {u"address"_s, location.value(u"address"_s)},
                      {u"scheduledDateFrom"_s, stop.value(u"dateFrom"_s)},
                      {u"scheduledDateTo"_s, stop.value(u"dateTo"_s)},
                      {u"priority"_s, ++priority}},
                     author);
    }
    store.update(orders, scope, orderId, {{u"stopsCount"_s, QString::number(priority)}}, author);
    return orderId;
}

void EdiRoutes::checkProviderWrite(RequestContext &ctx, const QJsonObject &before, const QJsonObject &body)
{
    requireOwnRecord(ctx, body, u"companyId"_s, u"companies"_s, u"invoicing company"_s);
    if (!body.contains(u"url"_s))
        return;
    const QUrl url(body.value(u"url"_s).toString().trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != u"http"_s && scheme != u"https"_s) || url.host().isEmpty())
        throw ApiError(400, u"\"url\" must be an http or https address."_s);
}

void EdiRoutes::checkProviderDelete(RequestContext &ctx, const QJsonObject &provider)
{
    ListRequest request;
    request.fields = {u"id"_s};
    request.limit = 1;
    request.search = QString::fromUtf8(
        QJsonDocument(QJsonObject{{u"providerId"_s, QJsonObject{{u"$eq"_s, provider.value(u"id"_s)}}}})
            .toJson(QJsonDocument::Compact));
    if (!RecordAccess::store(ctx).list(ediSchema(ctx, kPartnerships), partnerScope(ctx), request, false).items.isEmpty())
        throw ApiError(409, u"The EDI provider still has partnerships: delete them first."_s);
}

} // namespace standin
