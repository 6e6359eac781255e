#include "server/planning/planningroutes.h"

#include "server/app/servercontext.h"
#include "server/filters/storedtime.h"
#include "server/http/apierror.h"
#include "server/http/requestcontext.h"
#include "server/http/response.h"
#include "server/http/router.h"
#include "server/orders/orderstatusmachine.h"
#include "server/orders/orderstatusroutes.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/listrequest.h"
#include "server/records/recordaccess.h"
#include "server/records/recordstore.h"
#include "server/records/rightsguard.h"
#include "server/storage/database.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QSqlQuery>
#include <QUrlQuery>

#include <algorithm>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

using Action = OrderStatusMachine::Action;

// The most orders one connect or disconnect takes.
constexpr qsizetype kMaxOrders = 100;

void requireView(RequestContext &ctx)
{
    RightsGuard::requireKey(ctx.session, u"order_planning_view"_s, u"view the order planning"_s);
}

QList<QJsonObject> recordsOf(RequestContext &ctx, const QString &collection)
{
    RecordStore &store = RecordAccess::store(ctx);
    ListRequest request;
    request.sort = {{u"id"_s, false}};
    QList<QJsonObject> records;
    for (const QJsonValue &row :
         store.list(*store.catalogue().find(collection), RecordAccess::scope(ctx), request, false).items)
        records.append(row.toObject());
    return records;
}

// The board's look-ups answer their rows as a plain array.
Response rows(const QJsonArray &items)
{
    return Response::json(items);
}

QString orderTable(RequestContext &ctx)
{
    return u'"' + RecordAccess::store(ctx).catalogue().find(u"orders"_s)->storageTable() + u'"';
}

// GET "trucks-planning/driver-groups": {"id", "name"} per group.
Response driverGroups(RequestContext &ctx)
{
    requireView(ctx);
    QJsonArray items;
    for (const QJsonObject &group : recordsOf(ctx, u"driver-groups"_s))
        items.append(QJsonObject{{u"id"_s, group.value(u"id"_s).toInteger()}, {u"name"_s, group.value(u"name"_s)}});
    return rows(items);
}

// GET "trucks-planning/load-board-posting-providers": {"provider", "companyId"} per
// active load-board account.
Response postingProviders(RequestContext &ctx)
{
    requireView(ctx);
    QJsonArray items;
    for (const QJsonObject &account : recordsOf(ctx, u"load-board-providers"_s)) {
        if (!account.value(u"active"_s).toBool())
            continue;
        const QJsonValue company = account.value(u"companyId"_s);
        items.append(QJsonObject{
            {u"provider"_s, account.value(u"provider"_s).toString()},
            {u"companyId"_s, company.isDouble() ? QString::number(company.toInteger()) : company.toString()}});
    }
    return rows(items);
}

// GET "trucks-planning/order-for-truck?truckId&date": the order whose planned span
// holds that day on the truck, the earliest first; no row when there is none.
Response orderForTruck(RequestContext &ctx)
{
    requireView(ctx);
    const QUrlQuery query(ctx.request.query());
    bool ok = false;
    const qint64 truckId = query.queryItemValue(u"truckId"_s).toLongLong(&ok);
    if (!ok || truckId <= 0)
        throw ApiError(400, u"\"truckId\" must be a record id."_s);
    const std::optional<QDate> date = StoredTime::parseDate(query.queryItemValue(u"date"_s));
    if (!date || !date->isValid())
        throw ApiError(400, u"\"date\" must be a date yyyy-MM-dd."_s);
    // The span meets the company's day: it starts before the day ends and ends once the day has begun.
    const QTimeZone zone = RecordAccess::companyZone(ctx);
    QSqlQuery found = RecordAccess::store(ctx).database().exec(
        u"SELECT id FROM "_s + orderTable(ctx)
            + u" WHERE tenant_id = ? AND \"truckId\" = ? AND \"shipperDateFrom\" < ? AND "
              "COALESCE(\"consigneeDateTo\", \"shipperDateFrom\") >= ? ORDER BY \"shipperDateFrom\", id "
              "LIMIT 1"_s,
        {ctx.session.tenant, truckId, StoredTime::dateTimeText(StoredTime::startOfDay(date->addDays(1), zone)),
         StoredTime::dateTimeText(StoredTime::startOfDay(*date, zone))});
    QJsonArray items;
    if (found.next())
        items.append(QJsonObject{{u"id"_s, found.value(0).toLongLong()}});
    return rows(items);
}

// The truck map's five-minute step: reported positions advance by one step for
// every five minutes of the server's clock.
constexpr qint64 kPositionStepSeconds = 300;

// GET "trucks-planning/truck-map": each truck's last reported position. A truck
// reports from its location, moved a little further every five minutes; an
// inactive truck reports none (null coordinates). The provider is the truck's
// ELD account, empty when its position comes from the service itself.
Response truckMap(RequestContext &ctx)
{
    requireView(ctx);
    QHash<qint64, QJsonObject> locations;
    for (const QJsonObject &location : recordsOf(ctx, u"locations"_s))
        locations.insert(location.value(u"id"_s).toInteger(), location);
    const qint64 step = ctx.server.clock.nowSeconds() / kPositionStepSeconds;
    const QString reported =
        QDateTime::fromSecsSinceEpoch(step * kPositionStepSeconds, Qt::UTC).toString(Qt::ISODate);
    const double drift = 0.01 * double(step % 60);
    QList<QJsonObject> trucks = recordsOf(ctx, u"trucks"_s);
    std::stable_sort(trucks.begin(), trucks.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return a.value(u"unitNumber"_s).toString() < b.value(u"unitNumber"_s).toString();
    });
    QJsonArray items;
    int index = 0;
    for (const QJsonObject &truck : std::as_const(trucks)) {
        const QJsonObject location = locations.value(truck.value(u"locationId"_s).toInteger());
        const bool reports = truck.value(u"active"_s).toBool() && location.value(u"latitude"_s).isDouble()
                             && location.value(u"longitude"_s).isDouble();
        QString provider = truck.value(u"eldProviderName"_s).toString();
        if (provider.isEmpty())
            provider = truck.value(u"eldProviderType"_s).toString();
        QJsonObject item{{u"truckId"_s, truck.value(u"id"_s).toInteger()},
                         {u"unitNumber"_s, truck.value(u"unitNumber"_s).toString()},
                         {u"address"_s, truck.value(u"locationFullAddress"_s).toString()},
                         {u"driverName"_s, truck.value(u"driverName"_s).toString()},
                         {u"coDriverName"_s, truck.value(u"coDriverName"_s).toString()},
                         {u"trailerUnitNumber"_s, truck.value(u"trailerUnitNumber"_s).toString()},
                         {u"trailerType"_s, truck.value(u"trailerType"_s).toString()},
                         {u"provider"_s, provider},
                         {u"latitude"_s, QJsonValue::Null},
                         {u"longitude"_s, QJsonValue::Null}};
        if (reports) {
            // Every other truck heads north, the rest east.
            const bool north = index % 2 == 0;
            item.insert(u"latitude"_s, location.value(u"latitude"_s).toDouble() + (north ? drift : 0.0));
            item.insert(u"longitude"_s, location.value(u"longitude"_s).toDouble() + (north ? 0.0 : drift));
            item.insert(u"lastDateUpdated"_s, reported);
        }
        items.append(item);
        ++index;
    }
    return rows(items);
}

// The repeated "ids" of a connect or disconnect: 1 to kMaxOrders record ids.
QList<qint64> orderIds(RequestContext &ctx)
{
    const QStringList texts = QUrlQuery(ctx.request.query()).allQueryItemValues(u"ids"_s);
    if (texts.isEmpty())
        throw ApiError(400, u"Name the orders by \"ids\"."_s);
    if (texts.size() > kMaxOrders)
        throw ApiError(422, u"Maximum %1 orders are allowed at one time."_s.arg(kMaxOrders));
    QList<qint64> ids;
    for (const QString &text : texts) {
        bool ok = false;
        const qint64 id = text.toLongLong(&ok);
        if (!ok || id <= 0)
            throw ApiError(400, u"\"ids\" must be record ids, not \"%1\"."_s.arg(text.left(32)));
        if (!ids.contains(id))
            ids.append(id);
    }
    return ids;
}

// The other orders the truck runs on the days of this one, as a warning text.
QString overlapWarning(RequestContext &ctx, const QJsonObject &order, qint64 truckId)
{
    // The company's days of the order's span, as the instants they begin and end.
    const QTimeZone zone = RecordAccess::companyZone(ctx);
    const std::optional<QString> from = StoredTime::normalizeDate(order.value(u"shipperDateFrom"_s).toString(), zone);
    if (truckId <= 0 || !from)
        return QString();
    const QString to = StoredTime::normalizeDate(order.value(u"consigneeDateTo"_s).toString(), zone).value_or(*from);
    const QString begins = StoredTime::dateTimeText(StoredTime::startOfDay(*StoredTime::parseDate(*from), zone));
    const QString ends = StoredTime::dateTimeText(StoredTime::startOfDay(StoredTime::parseDate(to)->addDays(1), zone));
    QSqlQuery found = RecordAccess::store(ctx).database().exec(
        u"SELECT id FROM "_s + orderTable(ctx)
            + u" WHERE tenant_id = ? AND \"truckId\" = ? AND id <> ? AND \"status\" IN ('Assigned', 'InProgress') AND "
              "\"shipperDateFrom\" < ? AND COALESCE(\"consigneeDateTo\", \"shipperDateFrom\") >= ? ORDER BY id"_s,
        {ctx.session.tenant, truckId, order.value(u"id"_s).toInteger(), ends, begins});
    QStringList others;
    while (found.next())
        others.append(u'#' + found.value(0).toString());
    if (others.isEmpty())
        return QString();
    return u"The truck runs order %1 on the days of order #%2."_s.arg(others.join(u", "_s))
        .arg(order.value(u"id"_s).toInteger());
}

// POST "orders/connect?ids=..." with the single connect's body.
Response connectOrders(RequestContext &ctx)
{
    RightsGuard::requireKey(ctx.session, u"order_connect"_s, u"connect an order"_s);
    const QList<qint64> ids = orderIds(ctx);
    const QJsonObject body = ctx.jsonObject();
    QJsonArray items;
    RecordAccess::store(ctx).transaction([&] {
        for (const qint64 id : ids) {
            const QJsonObject order = OrderStatusMachine::begin(ctx, Action::Connect, id);
            const QJsonObject done = OrderStatusRoutes::connectOrder(ctx, order, body);
            QJsonObject item = done.value(u"item"_s).toObject();
            QStringList warnings;
            if (const QString own = done.value(u"warning"_s).toString(); !own.isEmpty())
                warnings.append(own);
            if (const QString overlap = overlapWarning(ctx, order, item.value(u"truckId"_s).toInteger());
                !overlap.isEmpty())
                warnings.append(overlap);
            item.insert(u"id"_s, id);
            item.insert(u"warning"_s, warnings.join(u' '));
            items.append(item);
        }
    });
    // The board shows the first row's warning: it carries every order's, whichever
    // order the dispatcher selected them in.
    QStringList all;
    for (const QJsonValue &item : std::as_const(items)) {
        if (const QString warning = item[u"warning"_s].toString(); !warning.isEmpty() && !all.contains(warning))
            all.append(warning);
    }
    if (!items.isEmpty()) {
        QJsonObject first = items.first().toObject();
        first.insert(u"warning"_s, all.join(u' '));
        items.replace(0, first);
    }
    return rows(items);
}

// POST "orders/disconnect?ids=...".
Response disconnectOrders(RequestContext &ctx)
{
    RightsGuard::requireKey(ctx.session, u"order_connect"_s, u"disconnect an order"_s);
    const QList<qint64> ids = orderIds(ctx);
    QJsonArray items;
    RecordAccess::store(ctx).transaction([&] {
        for (const qint64 id : ids) {
            const QJsonObject order = OrderStatusMachine::begin(ctx, Action::Disconnect, id);
            QJsonObject item = OrderStatusRoutes::disconnectOrder(ctx, order);
            item.insert(u"id"_s, id);
            items.append(item);
        }
    });
    return rows(items);
}

} // namespace

void PlanningRoutes::install(Router &router)
{
    router.get(u"trucks-planning/driver-groups"_s, driverGroups);
    router.get(u"trucks-planning/load-board-posting-providers"_s, postingProviders);
    router.get(u"trucks-planning/order-for-truck"_s, orderForTruck);
    // The map reads every truck of the fleet: beside the serving thread.
    router.get(u"trucks-planning/truck-map"_s, truckMap).offThread();
    router.post(u"orders/connect"_s, connectOrders);
    router.post(u"orders/disconnect"_s, disconnectOrders);
}

} // namespace standin
