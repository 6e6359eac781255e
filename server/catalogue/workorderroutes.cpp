/*
 * Serves work orders with their part lines, service lines and technicians, and keeps warehouse
 * stock, order totals and displayed names in step with them. A line change loads the order under
 * the needed right, then writes the line in a transaction; part lines book their units through
 * takeStock, and lineChanged renews totals and names at the end. The Order passed between the
 * helpers has its record replaced after such writes, so later steps see current values. Prices are
 * shown to, and taken from, callers with the approval right; for others new lines are priced here.
 */
#include "server/catalogue/workorderroutes.h"

#include "server/catalogue/shopvalues.h"
#include "server/catalogue/stockledger.h"

#include "server/app/servercontext.h"
#include "server/filters/filterregistry.h"
#include "server/http/apierror.h"
#include "server/http/requestcontext.h"
#include "server/http/router.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/recordaccess.h"
#include "server/records/recordscope.h"
#include "server/records/recordstore.h"
#include "server/records/rightsguard.h"
#include "server/records/savebases.h"
#include "server/filters/storedtime.h"
#include "server/storage/database.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSqlQuery>

#include <cmath>
#include <cstdint>
#include <map>
#include <optional>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

using Action = RightsGuard::Action;

// These names select the schema and also steer logic: removeLine compares its collection with
// kParts to decide between returning stock and clearing technicians.
const QString kWorkOrders = u"work-orders"_s;
const QString kParts = u"work-order-parts"_s;
const QString kServices = u"work-order-services"_s;
const QString kMechanics = u"work-order-service-mechanics"_s;
const QString kApprove = u"work_orders_approve"_s;

// Decides both whether prices appear in answers and whether a price sent by the caller counts.
bool approves(RequestContext &ctx)
{
    return RightsGuard::holds(ctx.session, kApprove);
}

using Order = ShopValues::Order;

Order requireOrder(RequestContext &ctx, Action action)
{
    return ShopValues::requireOrder(ctx, kWorkOrders, action, u"work order"_s);
}

// Sets what a part line takes from the ledger to `quantity` units, refusing what
// would bring the warehouse's stock below zero. A stored line (`stored`) took its
// recorded quantity so far: taking less than that returns units and is never refused.
void takeStock(RequestContext &ctx, const Order &order, const QJsonObject &line, double quantity, bool stored = true)
{
    // The ledger holds use as negative units, so a line of 3 is entered as -3. The entry is tied
    // to the order, the line and the order's current warehouse, so the order's record must still
    // name the warehouse the units came from.
    StockLedger::LineUnits units{u"WorkOrder"_s, order.id, u"WO-%1"_s.arg(order.id), line.value(u"id"_s).toInteger(),
                                 line.value(u"partId"_s).toInteger(), order.record.value(u"warehouseId"_s).toInteger(),
                                 line.value(u"serialNumber"_s).toString(), line.value(u"price"_s).toDouble(), u"Used"_s};
    // For a stored line of 3 set to 5, recorded is -3 and the new value -5, so two more units are
    // needed. A new line skips this: its record already carries the full quantity although nothing
    // has been taken yet.
    if (stored)
        units.recorded = -line.value(u"quantity"_s).toDouble();
    StockLedger::setUnits(ctx, order.scope, units, -quantity);
}

// The lines' amounts summed into the order's totals; tax is charged on parts only.
// The tax rule is the stored one, also where the caller may not see it.
void recomputeTotals(RequestContext &ctx, Order &order)
{
    RecordStore &store = RecordAccess::store(ctx);
    const QString tenant = order.scope.tenant;
    RecordScope stored;
    stored.tenant = tenant;
    // An order that cannot be read gives an empty rule and so no tax.
    const QJsonObject rule = store.read(ShopValues::schemaOf(store, kWorkOrders), stored, order.id).value_or(QJsonObject());
    // The sums come from the database, so a line must be created, changed or removed before this
    // runs. COALESCE turns the NULL of an order without lines into 0.
    const auto sum = [&](const QString &table) {
        return store.database()
            .scalar(u"SELECT COALESCE(SUM(\"amount\"), 0) FROM %1 WHERE tenant_id = ? AND \"workOrderId\" = ?"_s.arg(table),
                    {tenant, order.id})
            .toDouble();
    };
    const double parts = sum(u"rec_work_order_parts"_s);
    const double services = sum(u"rec_work_order_services"_s);
    const double tax = rule.value(u"tax"_s).toDouble();
    // The tax is a percentage. Parts of 200 and services of 100 at 8.25 give a tax of 16.50, a
    // subtotal of 300 and a total of 316.50.
    const double taxTotal = rule.value(u"taxable"_s).toBool() ? ShopValues::money(tax * parts / 100) : 0;
    // Money is kept in whole cents, whatever a sum of binary fractions comes to.
    const double subtotal = ShopValues::money(parts + services);
    // The updated record replaces the one held, because createMaintenanceIfAsked copies the new
    // total from it.
    order.record = store.update(ShopValues::schemaOf(store, kWorkOrders), order.scope, order.id,
                                {{u"subtotal"_s, subtotal}, {u"taxTotal"_s, taxTotal},
                                 {u"total"_s, ShopValues::money(subtotal + taxTotal)}},
                                RecordAccess::author(ctx));
}

// The names the list shows: the parts and the technicians of the order.
void refreshNames(RequestContext &ctx, Order &order)
{
    RecordStore &store = RecordAccess::store(ctx);
    const QString tenant = order.scope.tenant;
    // Both queries sort by name, so the joined text is alphabetical. A name is listed once even
    // when several lines use it, and empty names leave no stray comma.
    const auto names = [&](const QString &sql) {
        QStringList list;
        QSqlQuery query = store.database().exec(sql, {tenant, order.id});
        while (query.next()) {
            const QString name = query.value(0).toString();
            if (!name.isEmpty() && !list.contains(name))
                list << name;
        }
        return list.join(u", "_s);
    };
    const QString parts = names(u"SELECT p.\"name\" FROM rec_work_order_parts l JOIN rec_parts p ON p.tenant_id = "
                                u"l.tenant_id AND p.id = l.\"partId\" WHERE l.tenant_id = ? AND l.\"workOrderId\" = ? "
                                u"ORDER BY p.\"name\""_s);
    // Technicians hang on service lines rather than on the order, hence the way through the link
    // table. A service line without technicians adds no row.
    const QString technicians =
        names(u"SELECT u.\"name\" FROM rec_work_order_services s JOIN rec_work_order_service_mechanics m ON "
              u"m.tenant_id = s.tenant_id AND m.\"workOrderServiceId\" = s.id JOIN rec_users u ON u.tenant_id = "
              u"m.tenant_id AND u.id = m.\"mechanicId\" WHERE s.tenant_id = ? AND s.\"workOrderId\" = ? "
              u"ORDER BY u.\"name\""_s);
    QString warehouse;
    // With no warehouse, or one that cannot be read in this scope, the name stays empty and the
    // update clears the name stored before.
    if (const qint64 id = order.record.value(u"warehouseId"_s).toInteger(); id > 0) {
        if (const auto record = store.read(ShopValues::schemaOf(store, u"warehouses"_s), order.scope, id))
            warehouse = record->value(u"name"_s).toString();
    }
    order.record = store.update(ShopValues::schemaOf(store, kWorkOrders), order.scope, order.id,
                                {{u"partNames"_s, parts}, {u"technician"_s, technicians},
                                 {u"warehouseName"_s, warehouse}},
                                RecordAccess::author(ctx));
}

// Call this after the line itself is written and inside the same transaction, because both steps
// read the stored lines. Each step replaces order.record.
void lineChanged(RequestContext &ctx, Order &order)
{
    recomputeTotals(ctx, order);
    refreshNames(ctx, order);
}

// The technicians named by a line: {"ids": [...]} of a stored order or the
// [{"mechanicId"}] of a new one. Each must be a user of the company.
QList<qint64> mechanicIds(RequestContext &ctx, const RecordScope &scope, const QJsonValue &value, bool objects)
{
    // A missing or null list means no technicians. Through changeService this clears the links the
    // line has.
    if (value.isUndefined() || value.isNull())
        return {};
    if (!value.isArray())
        throw ApiError(400, u"The technicians must be an array."_s);
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &users = ShopValues::schemaOf(store, u"users"_s);
    QList<qint64> ids;
    for (const QJsonValue &entry : value.toArray()) {
        if (objects && !entry.isObject())
            throw ApiError(400, u"Each technician must be an object with \"mechanicId\"."_s);
        // The two callers send different shapes: a new order sends objects with "mechanicId", a
        // stored line's "ids" are plain values.
        const qint64 id = ShopValues::idValue(objects ? entry.toObject().value(u"mechanicId"_s) : entry, u"mechanicId"_s);
        if (id <= 0 || !store.exists(users, scope, id))
            throw ApiError(400, u"There is no technician %1."_s.arg(id));
        // A repeated technician is kept once: 4, 4, 7 gives two links.
        if (!ids.contains(id))
            ids << id;
    }
    return ids;
}

// Replaces the whole set: the old links of the line go first, then one link per id is made, and an
// empty list just clears them. The ids are not checked here, so they must come from mechanicIds.
// Run it inside the caller's transaction, since the line has no technicians between the two loops.
void setMechanics(RequestContext &ctx, const RecordScope &scope, qint64 serviceLine, const QList<qint64> &ids)
{
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &mechanics = ShopValues::schemaOf(store, kMechanics);
    const ChangeAuthor author = RecordAccess::author(ctx);
    for (const QJsonObject &record : store.readByKey(mechanics, scope, u"workOrderServiceId"_s, {serviceLine}))
        store.remove(mechanics, scope, record.value(u"id"_s).toInteger(), author);
    for (const qint64 id : ids)
        store.create(mechanics, scope, {{u"workOrderServiceId"_s, serviceLine}, {u"mechanicId"_s, id}}, author);
}

// A new part line of the order (stock taken); its price is the caller's when he may
// set prices, else the ledger's.
QJsonObject createPartLine(RequestContext &ctx, const Order &order, qint64 part, const QString &serial,
                           double quantity, std::optional<double> price)
{
    RecordStore &store = RecordAccess::store(ctx);
    ShopValues::partRecord(ctx, order.scope, part);
    // A serial number stands for one physical piece, so any quantity other than 1 would book units
    // that do not exist.
    if (!serial.isEmpty() && quantity != 1)
        throw ApiError(400, u"A part with a serial number is taken one at a time."_s);
    // An absent price is not the same as a price of 0: a sent 0 is used as it is, and only a
    // missing one is looked up in the ledger for this part and serial number.
    const double itemPrice = price ? *price : StockLedger::receivedPrice(store, order.scope.tenant, part, serial);
    if (itemPrice < 0)
        throw ApiError(400, u"A price cannot be negative."_s);
    const double margin = order.record.value(u"margin"_s).toDouble();
    // The margin is a percentage on top of the item price: 20 with a margin of 25 sells at 25.00.
    // The sale price is rounded before it is multiplied, so three pieces make 75.00, exactly the
    // displayed price times the quantity.
    const double salePrice = ShopValues::money(itemPrice * (1 + margin / 100));
    const QJsonObject line = store.create(
        ShopValues::schemaOf(store, kParts), order.scope,
        {{u"workOrderId"_s, order.id}, {u"partId"_s, part}, {u"serialNumber"_s, serial}, {u"quantity"_s, quantity},
         {u"price"_s, itemPrice}, {u"salePrice"_s, salePrice}, {u"amount"_s, ShopValues::money(salePrice * quantity)}},
        RecordAccess::author(ctx));
    // Stock follows the creation of the line because the ledger entry needs the line's id. The
    // false says that the quantity now in the record has not been taken yet.
    takeStock(ctx, order, line, quantity, false);
    return line;
}

// Adds a service line, with no stock and no margin involved: the amount is the price times the
// quantity, so 1.5 at 60 makes 90. Without a sent price the service's own price applies. Totals
// and technicians are left to the caller.
QJsonObject createServiceLine(RequestContext &ctx, const Order &order, qint64 service, double quantity,
                              std::optional<double> price, const QString &description)
{
    RecordStore &store = RecordAccess::store(ctx);
    const std::optional<QJsonObject> record = store.read(ShopValues::schemaOf(store, u"services"_s), order.scope, service);
    if (!record)
        throw ApiError(400, u"There is no service %1."_s.arg(service));
    const double itemPrice = price ? *price : record->value(u"price"_s).toDouble();
    if (itemPrice < 0)
        throw ApiError(400, u"A price cannot be negative."_s);
    return store.create(ShopValues::schemaOf(store, kServices), order.scope,
                        {{u"workOrderId"_s, order.id}, {u"serviceId"_s, service}, {u"quantity"_s, quantity},
                         {u"price"_s, itemPrice}, {u"amount"_s, ShopValues::money(itemPrice * quantity)},
                         {u"description"_s, description.left(1024)}},
                        RecordAccess::author(ctx));
}

std::optional<double> sentPrice(RequestContext &ctx, const QJsonObject &body)
{
    // A price sent without the approval right is passed over, not refused. The empty result makes
    // the line creators use their own source of the price.
    if (!approves(ctx) || !body.contains(u"price"_s))
        return std::nullopt;
    return ShopValues::numberValue(body.value(u"price"_s), u"price"_s);
}

// A maintenance record made from the order when asked and none is linked yet.
void createMaintenanceIfAsked(RequestContext &ctx, Order &order, bool asked)
{
    // A positive maintenanceId marks the order as linked, so saving again with the same request
    // makes no second record.
    if (!asked || order.record.value(u"maintenanceId"_s).toInteger() > 0)
        return;
    const qint64 truck = order.record.value(u"truckId"_s).toInteger();
    const qint64 trailer = order.record.value(u"trailerId"_s).toInteger();
    // The two tests are equal when both vehicles are set or neither is; the order is then still
    // saved, just without a maintenance record.
    if ((truck > 0) == (trailer > 0))
        return; // the record is made for exactly one vehicle
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &maintenances = ShopValues::schemaOf(store, u"maintenances"_s);
    // The right is asked for only once a record will really be made, so a request that leads to
    // none is not refused for lack of it.
    RightsGuard::require(ctx.session, maintenances, Action::Add);
    // The amount is the order's total at this moment, so the totals must have been recomputed
    // first. Later changes of the order are not carried over here.
    QJsonObject values{{u"dateFrom"_s, order.record.value(u"date"_s)},
                       {u"invoiceNumber"_s, order.record.value(u"invoiceNumber"_s)},
                       {u"description"_s, order.record.value(u"comments"_s)},
                       {u"amount"_s, order.record.value(u"total"_s).toDouble()}};
    values.insert(truck > 0 ? u"truckId"_s : u"trailerId"_s, truck > 0 ? truck : trailer);
    const QJsonObject maintenance = store.create(maintenances, order.scope, values, RecordAccess::author(ctx));
    // Storing the link is what keeps the next save from creating another record.
    order.record = store.update(ShopValues::schemaOf(store, kWorkOrders), order.scope, order.id,
                                {{u"maintenanceId"_s, maintenance.value(u"id"_s)}}, RecordAccess::author(ctx));
}

// The header a body may write: never the lines, the warehouse or the request for
// a maintenance record, which have their own handling.
QJsonObject headerOf(RequestContext &ctx, const QJsonObject &body, bool created)
{
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &orders = ShopValues::schemaOf(store, kWorkOrders);
    // Under the fields' own names, whatever spelling the body uses.
    QJsonObject header = store.storedForm(orders, RecordAccess::scope(ctx), body);
    // The keys are removed after storedForm has renamed the fields, so another spelling of one of
    // them is caught as well. A subtotal or tax total that passes is overwritten by
    // recomputeTotals.
    for (const char16_t *key : {u"parts", u"services", u"createMaintenance", u"warehouseId", u"id", u"total",
                                u"qbListId", u"maintenanceId"})
        header.remove(QString::fromUtf16(key));
    // Works with ignoreGuardedWrites in declare: what the caller may not write is dropped from the
    // header instead of failing the save.
    return RecordAccess::withoutIgnoredWrites(ctx, orders, header, created);
}

Response createOrder(RequestContext &ctx)
{
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &orders = ShopValues::schemaOf(store, kWorkOrders);
    RightsGuard::require(ctx.session, orders, Action::Add);
    const QJsonObject body = ctx.jsonObject();
    Order order;
    order.scope = RecordAccess::scope(ctx);
    for (const char16_t *key : {u"parts", u"services"}) {
        // Checked before anything is written. A missing or null list means no lines, while any
        // other value that is not an array is refused rather than read as empty.
        const QJsonValue lines = body.value(QString::fromUtf16(key));
        if (!lines.isUndefined() && !lines.isNull() && !lines.isArray())
            throw ApiError(400, u"\"%1\" must be an array of lines."_s.arg(QString::fromUtf16(key)));
    }
    // A work order of services alone may go without a warehouse.
    const qint64 warehouse = ShopValues::idValue(body.value(u"warehouseId"_s), u"warehouseId"_s);
    // An order with part lines but no warehouse also goes through this check, since its units must
    // come from somewhere.
    if (warehouse > 0 || !body.value(u"parts"_s).toArray().isEmpty())
        ShopValues::requireStockSource(ctx, order.scope, warehouse, u"A work order needs a warehouse."_s);
    QJsonObject header = headerOf(ctx, body, true);
    // headerOf drops the warehouse from the body, so the checked id is put back here. Without one
    // the field is left unset.
    if (warehouse > 0)
        header.insert(u"warehouseId"_s, warehouse);
    const bool askMaintenance = body.value(u"createMaintenance"_s).toBool();

    store.transaction([&] {
        // The order is stored before its lines because they need its id, and because
        // createPartLine takes the margin from the stored record.
        order.record = store.create(orders, order.scope, header, RecordAccess::author(ctx));
        order.id = order.record.value(u"id"_s).toInteger();
        for (const QJsonValue &value : body.value(u"parts"_s).toArray()) {
            // An entry that is not an object turns into an empty one and is refused below for
            // naming no part.
            const QJsonObject line = value.toObject();
            const qint64 part = ShopValues::idValue(line.value(u"partId"_s), u"partId"_s);
            if (part <= 0)
                throw ApiError(400, u"A part line must name its part."_s);
            createPartLine(ctx, order, part, ShopValues::serialValue(line.value(u"serialNumber"_s)),
                           ShopValues::quantityValue(line.value(u"quantity"_s)), sentPrice(ctx, line));
        }
        for (const QJsonValue &value : body.value(u"services"_s).toArray()) {
            const QJsonObject line = value.toObject();
            const qint64 service = ShopValues::idValue(line.value(u"serviceId"_s), u"serviceId"_s);
            if (service <= 0)
                throw ApiError(400, u"A service line must name its service."_s);
            // The technicians are checked before the line is created but linked after it, because
            // the links need the line's id.
            const QList<qint64> mechanics = mechanicIds(ctx, order.scope, line.value(u"mechanics"_s), true);
            const QJsonObject created = createServiceLine(ctx, order, service, ShopValues::quantityValue(line.value(u"quantity"_s)),
                                                          sentPrice(ctx, line), line.value(u"description"_s).toString());
            setMechanics(ctx, order.scope, created.value(u"id"_s).toInteger(), mechanics);
        }
        // Runs even for an order without lines, which gives it zero totals and its warehouse name.
        // The maintenance record comes after it because it copies the total.
        lineChanged(ctx, order);
        createMaintenanceIfAsked(ctx, order, askMaintenance);
    });
    return Response::json(QJsonObject{{u"id"_s, order.id}, {u"maintenanceId"_s, order.record.value(u"maintenanceId"_s)}});
}

Response updateOrder(RequestContext &ctx)
{
    Order order = requireOrder(ctx, Action::Edit);
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &orders = ShopValues::schemaOf(store, kWorkOrders);
    const QJsonObject body = ctx.jsonObject();
    // Only what its user changed since the order was read.
    const QJsonObject header = ctx.server.saveBases->changesOnly(ctx.session.sessionId, orders, order.id, order.record,
                                                                 headerOf(ctx, body, false));
    // The check sees the reduced header together with the stored record, so fields left out as
    // unchanged are not part of it.
    RecordAccess::checkGuardedWrites(ctx, orders, header, &order.record);
    store.transaction([&] {
        // The displayed names need no refresh here: headerOf strips the lines and the warehouse,
        // which are what refreshNames reads from the order.
        order.record = store.update(orders, order.scope, order.id, header, RecordAccess::author(ctx));
        // A changed tax rule changes the tax of the lines held.
        recomputeTotals(ctx, order);
        // Has to follow recomputeTotals, or the maintenance record would carry the total from
        // before this save.
        createMaintenanceIfAsked(ctx, order, body.value(u"createMaintenance"_s).toBool());
    });
    // Noted after the transaction has ended, with the record as it stands after the totals and a
    // possible maintenance link were written.
    ctx.server.saveBases->noteSaved(ctx.session.sessionId, orders, order.id, header, order.record);
    return Response::json(order.record);
}

QJsonObject partLineJson(const QJsonObject &line, const QJsonObject &part, bool prices)
{
    QJsonObject row{{u"id"_s, line.value(u"id"_s)},
                    {u"partId"_s, line.value(u"partId"_s)},
                    {u"quantity"_s, line.value(u"quantity"_s)},
                    {u"serialNumber"_s, line.value(u"serialNumber"_s).toString()},
                    {u"part"_s, QJsonObject{{u"name"_s, part.value(u"name"_s)}, {u"make"_s, part.value(u"make"_s)},
                                            {u"partNumber"_s, part.value(u"partNumber"_s)}}}};
    // Without the approval right the price keys are absent, not null or 0, so a reader must not
    // take their absence for a free part.
    if (prices) {
        row.insert(u"price"_s, line.value(u"price"_s));
        row.insert(u"salePrice"_s, line.value(u"salePrice"_s));
        row.insert(u"amount"_s, line.value(u"amount"_s));
    }
    return row;
}

Response listParts(RequestContext &ctx)
{
    const Order order = requireOrder(ctx, Action::View);
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &parts = ShopValues::schemaOf(store, u"parts"_s);
    const bool prices = approves(ctx);
    QJsonArray rows;
    for (const QJsonObject &line : store.readByKey(ShopValues::schemaOf(store, kParts), order.scope, u"workOrderId"_s, {order.id})) {
        const auto part = store.read(parts, order.scope, line.value(u"partId"_s).toInteger());
        // A line whose part cannot be read is still listed: undefined values are not inserted into
        // a QJsonObject, so its "part" is an empty object.
        rows.append(partLineJson(line, part.value_or(QJsonObject()), prices));
    }
    return Response::json(rows);
}

Response listServices(RequestContext &ctx)
{
    const Order order = requireOrder(ctx, Action::View);
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &services = ShopValues::schemaOf(store, u"services"_s);
    const CollectionSchema &users = ShopValues::schemaOf(store, u"users"_s);
    const bool prices = approves(ctx);
    QJsonArray rows;
    for (const QJsonObject &line :
         store.readByKey(ShopValues::schemaOf(store, kServices), order.scope, u"workOrderId"_s, {order.id})) {
        const qint64 lineId = line.value(u"id"_s).toInteger();
        const auto service = store.read(services, order.scope, line.value(u"serviceId"_s).toInteger());
        QJsonArray mechanics;
        for (const QJsonObject &link : store.readByKey(ShopValues::schemaOf(store, kMechanics), order.scope,
                                                       u"workOrderServiceId"_s, {lineId})) {
            // The link outlives what can be read of the user: the technician is then listed with
            // his id and a null name. A service that cannot be read is handled the same way below.
            const auto user = store.read(users, order.scope, link.value(u"mechanicId"_s).toInteger());
            mechanics.append(QJsonObject{{u"mechanic"_s, QJsonObject{{u"id"_s, link.value(u"mechanicId"_s)},
                                                                      {u"name"_s, user ? user->value(u"name"_s)
                                                                                       : QJsonValue()}}}});
        }
        QJsonObject row{{u"id"_s, lineId},
                        {u"service"_s, QJsonObject{{u"id"_s, line.value(u"serviceId"_s)},
                                                   {u"name"_s, service ? service->value(u"name"_s) : QJsonValue()}}},
                        {u"quantity"_s, line.value(u"quantity"_s)},
                        {u"description"_s, line.value(u"description"_s).toString()},
                        {u"mechanics"_s, mechanics}};
        // The same rule as for part lines: the keys are left out for callers who may not see
        // prices.
        if (prices) {
            row.insert(u"price"_s, line.value(u"price"_s));
            row.insert(u"amount"_s, line.value(u"amount"_s));
        }
        rows.append(row);
    }
    return Response::json(rows);
}

// A part line of the order: POST adds one, PUT ".../parts/<part id>" sets the
// quantity of the line of that part and serial number (adding it when missing).
Response addPart(RequestContext &ctx, qint64 catalogueId)
{
    Order order = requireOrder(ctx, Action::Edit);
    RecordStore &store = RecordAccess::store(ctx);
    const QJsonObject body = ctx.jsonObject();
    // The id from the path wins over the body. POST passes 0 and so depends on "partId".
    const qint64 part = catalogueId > 0 ? catalogueId : ShopValues::idValue(body.value(u"partId"_s), u"partId"_s);
    if (part <= 0)
        throw ApiError(400, u"A part line must name its part."_s);
    const QString serial = ShopValues::serialValue(body.value(u"serialNumber"_s));
    const double quantity = ShopValues::quantityValue(body.value(u"quantity"_s));
    QJsonObject line;
    store.transaction([&] {
        std::optional<QJsonObject> existing;
        // The held lines are read inside the transaction that changes them. A part may stand on
        // the order several times under different serial numbers, so both values must match; if
        // several lines match, the last one read is used.
        for (const QJsonObject &held : store.readByKey(ShopValues::schemaOf(store, kParts), order.scope, u"workOrderId"_s, {order.id})) {
            if (held.value(u"partId"_s).toInteger() == part && held.value(u"serialNumber"_s).toString() == serial)
                existing = held;
        }
        if (!existing) {
            line = createPartLine(ctx, order, part, serial, quantity, sentPrice(ctx, body));
        } else {
            // A held serial number already accounts for its single piece, so there is nothing to
            // add or change.
            if (!serial.isEmpty())
                throw ApiError(400, u"Serial number \"%1\" is already on the work order."_s.arg(serial));
            const double salePrice = existing->value(u"salePrice"_s).toDouble();
            // The sent quantity replaces the held one, for POST as well as PUT: a line of 2 sent 5
            // takes 3 more units, and at a sale price of 25 its amount becomes 125. The sale price
            // stays as stored, and a price in the body is not read on this path.
            takeStock(ctx, order, *existing, quantity);
            line = store.update(ShopValues::schemaOf(store, kParts), order.scope, existing->value(u"id"_s).toInteger(),
                                {{u"quantity"_s, quantity}, {u"amount"_s, ShopValues::money(salePrice * quantity)}},
                                RecordAccess::author(ctx));
        }
        lineChanged(ctx, order);
    });
    return Response::json(QJsonObject{{u"id"_s, line.value(u"id"_s)}});
}

// Reads the line named in the path. A line of another order gets the same 404 as a missing one;
// otherwise one order's line could be changed while the totals of a different order were
// recomputed.
QJsonObject requireLine(RequestContext &ctx, const Order &order, const QString &collection)
{
    RecordStore &store = RecordAccess::store(ctx);
    const qint64 id = ctx.idParam(u"line"_s);
    const std::optional<QJsonObject> line = store.read(ShopValues::schemaOf(store, collection), order.scope, id);
    if (!line || line->value(u"workOrderId"_s).toInteger() != order.id)
        throw ApiError(404, u"Line %1 is not on work order %2."_s.arg(id).arg(order.id));
    return *line;
}

Response changePart(RequestContext &ctx, const QString &what)
{
    Order order = requireOrder(ctx, Action::Edit);
    RecordStore &store = RecordAccess::store(ctx);
    const QJsonObject line = requireLine(ctx, order, kParts);
    const QJsonObject body = ctx.jsonObject();
    const qint64 lineId = line.value(u"id"_s).toInteger();
    store.transaction([&] {
        QJsonObject changes;
        // Both factors start from the stored line, so the amount below is right whichever of the
        // two the request changes.
        double quantity = line.value(u"quantity"_s).toDouble();
        double salePrice = line.value(u"salePrice"_s).toDouble();
        if (what == u"price") {
            if (!approves(ctx))
                throw ApiError(403, u"Only who approves work orders sets their prices."_s);
            const double price = ShopValues::numberValue(body.value(u"price"_s), u"price"_s);
            if (price < 0)
                throw ApiError(400, u"A price cannot be negative."_s);
            // The margin is the order's current one, which may differ from the one the line was
            // created with. A price of 40 with a margin of 10 gives 44.00, and an amount of 88.00
            // for two pieces.
            salePrice = ShopValues::money(price * (1 + order.record.value(u"margin"_s).toDouble() / 100));
            changes = {{u"price"_s, price}, {u"salePrice"_s, salePrice}};
        } else {
            quantity = ShopValues::quantityValue(body.value(u"quantity"_s));
            if (!line.value(u"serialNumber"_s).toString().isEmpty() && quantity != 1)
                throw ApiError(400, u"A part with a serial number is taken one at a time."_s);
            // Pass the line as it was read, before the update: its old quantity tells the ledger
            // what was taken so far. Going from 5 to 2 returns 3 units.
            takeStock(ctx, order, line, quantity);
            changes = {{u"quantity"_s, quantity}};
        }
        changes.insert(u"amount"_s, ShopValues::money(salePrice * quantity));
        store.update(ShopValues::schemaOf(store, kParts), order.scope, lineId, changes, RecordAccess::author(ctx));
        lineChanged(ctx, order);
    });
    return Response::json(QJsonObject{{u"id"_s, lineId}});
}

Response changeService(RequestContext &ctx, const QString &what)
{
    Order order = requireOrder(ctx, Action::Edit);
    RecordStore &store = RecordAccess::store(ctx);
    const QJsonObject line = requireLine(ctx, order, kServices);
    const QJsonObject body = ctx.jsonObject();
    const qint64 lineId = line.value(u"id"_s).toInteger();
    store.transaction([&] {
        QJsonObject changes;
        double quantity = line.value(u"quantity"_s).toDouble();
        double price = line.value(u"price"_s).toDouble();
        if (what == u"price") {
            if (!approves(ctx))
                throw ApiError(403, u"Only who approves work orders sets their prices."_s);
            price = ShopValues::numberValue(body.value(u"price"_s), u"price"_s);
            // Zero is refused here, while a new line may start at 0 when its service has no price.
            if (price <= 0)
                throw ApiError(400, u"A service's price must be above 0."_s);
            changes = {{u"price"_s, price}};
        } else if (what == u"quantity") {
            quantity = ShopValues::quantityValue(body.value(u"quantity"_s));
            changes = {{u"quantity"_s, quantity}};
        } else if (what == u"description") {
            // Null is accepted and clears the text. A missing description is neither a text nor
            // null, so it is refused.
            const QJsonValue text = body.value(u"description"_s);
            if (!text.isString() && !text.isNull())
                throw ApiError(400, u"\"description\" must be a text."_s);
            changes = {{u"description"_s, text.toString().left(1024)}};
        } else {
            // What remains is the "mechanics" route. It changes the link records, and the line
            // itself only gets its amount written again.
            setMechanics(ctx, order.scope, lineId, mechanicIds(ctx, order.scope, body.value(u"ids"_s), false));
        }
        // Written for each kind of change from the current price and quantity; for a description
        // or the technicians it comes out as the same product as before.
        changes.insert(u"amount"_s, ShopValues::money(price * quantity));
        store.update(ShopValues::schemaOf(store, kServices), order.scope, lineId, changes, RecordAccess::author(ctx));
        lineChanged(ctx, order);
    });
    return Response::json(QJsonObject{{u"id"_s, lineId}});
}

Response removeLine(RequestContext &ctx, const QString &collection)
{
    Order order = requireOrder(ctx, Action::Edit);
    RecordStore &store = RecordAccess::store(ctx);
    const QJsonObject line = requireLine(ctx, order, collection);
    const qint64 lineId = line.value(u"id"_s).toInteger();
    store.transaction([&] {
        // What depends on the line is undone before the line goes: a quantity of 0 hands all its
        // units back, and a service line loses its technician links, which would otherwise point
        // to nothing.
        if (collection == kParts)
            takeStock(ctx, order, line, 0);
        else
            setMechanics(ctx, order.scope, lineId, {});
        store.remove(ShopValues::schemaOf(store, collection), order.scope, lineId, RecordAccess::author(ctx));
        lineChanged(ctx, order);
    });
    return Response::json(QJsonObject{{u"id"_s, lineId}});
}

// The work order with its lines: every piece its part lines took goes back to its
// warehouse, and the ledger keeps no entry of the order.
Response removeOrder(RequestContext &ctx)
{
    Order order = requireOrder(ctx, Action::Delete);
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &orders = ShopValues::schemaOf(store, kWorkOrders);
    // Asked before the transaction, so an order that is refused here has had no stock returned and
    // no line removed.
    RecordAccess::requireUnused(store, orders, order.scope, order.id);
    const ChangeAuthor author = RecordAccess::author(ctx);
    store.transaction([&] {
        const CollectionSchema &parts = ShopValues::schemaOf(store, kParts);
        // Lines go before the order, and takeStock before each removal because it needs the line's
        // id and quantity. Totals are not recomputed, since the order itself is deleted at the
        // end.
        for (const QJsonObject &line : store.readByKey(parts, order.scope, u"workOrderId"_s, {order.id})) {
            takeStock(ctx, order, line, 0);
            store.remove(parts, order.scope, line.value(u"id"_s).toInteger(), author);
        }
        const CollectionSchema &services = ShopValues::schemaOf(store, kServices);
        for (const QJsonObject &line : store.readByKey(services, order.scope, u"workOrderId"_s, {order.id})) {
            setMechanics(ctx, order.scope, line.value(u"id"_s).toInteger(), {});
            store.remove(services, order.scope, line.value(u"id"_s).toInteger(), author);
        }
        store.remove(orders, order.scope, order.id, author);
    });
    return Response::json(QJsonObject{{u"id"_s, order.id}});
}

Response maxPrice(RequestContext &ctx)
{
    RecordStore &store = RecordAccess::store(ctx);
    RightsGuard::require(ctx.session, ShopValues::schemaOf(store, kWorkOrders), Action::View);
    const qint64 part = ctx.idParam(u"part"_s);
    const QString serial = ShopValues::serialValue(ctx.request.query().queryItemValue(u"serialNumber"_s, QUrl::FullyDecoded));
    // Prices stay with those who may see them; the others' lines are priced here.
    const double price = approves(ctx) ? StockLedger::receivedPrice(store, ctx.session.tenant, part, serial) : 0;
    // A 0 is also what a caller without the approval right receives, so it does not prove that the
    // part has no price.
    return Response::json(QJsonObject{{u"price"_s, price}});
}

// Asked by the work order and the transition order editors.
Response serialInUse(RequestContext &ctx)
{
    RecordStore &store = RecordAccess::store(ctx);
    // Any one of the three rights is enough, because two different editors ask this question.
    RightsGuard::requireKey(ctx.session,
                            RightsGuard::anyOf({RightsGuard::key(ShopValues::schemaOf(store, kWorkOrders), Action::View),
                                                u"transition_orders_add"_s, u"transition_orders_edit"_s}),
                            u"check the serial numbers of a warehouse"_s);
    const qint64 part = ctx.idParam(u"part"_s);
    const qint64 warehouse = ctx.idParam(u"warehouse"_s);
    const QString serial = ShopValues::serialValue(ctx.request.query().queryItemValue(u"serialNumber"_s, QUrl::FullyDecoded));
    // Without a serial number there is no piece to look for, so the answer is 0 and the ledger is
    // not asked.
    const double count = serial.isEmpty() ? 0 : StockLedger::stockOf(store, ctx.session.tenant, part, warehouse, serial);
    // The small addition keeps a stock of 0.9999999999 from being cut to 0, the floor turns 2.5
    // into 2, and a negative stock is reported as 0.
    return Response::json(QJsonObject{{u"count"_s, qint64(std::max(0.0, std::floor(count + 1e-9)))}});
}

Response changeWarehouse(RequestContext &ctx)
{
    Order order = requireOrder(ctx, Action::Edit);
    RecordStore &store = RecordAccess::store(ctx);
    const qint64 warehouse = ShopValues::idValue(ctx.jsonObject().value(u"warehouseId"_s), u"warehouseId"_s);
    const QJsonObject record = ShopValues::requireStockSource(ctx, order.scope, warehouse, u"A work order needs a warehouse."_s);
    const QString qbListId = order.record.value(u"qbListId"_s).toString();
    // An empty text, "0" and "false" in any case count as not exported; any other value blocks the
    // change.
    if (!qbListId.isEmpty() && qbListId != u"0"_s && qbListId.compare(u"false"_s, Qt::CaseInsensitive) != 0)
        throw ApiError(400, u"The warehouse of a work order exported to QuickBooks cannot change."_s);
    store.transaction([&] {
        const CollectionSchema &parts = ShopValues::schemaOf(store, kParts);
        // Part lines are not moved but removed, with their units going back to the old warehouse.
        // This must come before the update below, because takeStock reads the warehouse from
        // order.record. Service lines stay.
        for (const QJsonObject &line : store.readByKey(parts, order.scope, u"workOrderId"_s, {order.id})) {
            takeStock(ctx, order, line, 0);
            store.remove(parts, order.scope, line.value(u"id"_s).toInteger(), RecordAccess::author(ctx));
        }
        QJsonObject changes{{u"warehouseId"_s, warehouse}};
        // The new warehouse's margin applies to parts added from now on. Without a positive one
        // the order keeps the margin it had.
        if (const double margin = record.value(u"margin"_s).toDouble(); margin > 0)
            changes.insert(u"margin"_s, margin);
        order.record = store.update(ShopValues::schemaOf(store, kWorkOrders), order.scope, order.id, changes,
                                    RecordAccess::author(ctx));
        // With the part lines gone, the parts tax drops to 0 and the totals come from the services
        // alone; the warehouse name is renewed too.
        lineChanged(ctx, order);
    });
    return Response::json(QJsonObject{{u"qbListId"_s, qbListId}, {u"margin"_s, order.record.value(u"margin"_s)}});
}

Response pushTotal(RequestContext &ctx)
{
    // The body is not read at all. The edit right is needed all the same, because the order's
    // stored totals are written.
    Order order = requireOrder(ctx, Action::Edit);
    RecordStore &store = RecordAccess::store(ctx);
    // The totals the editor sends are its own sums of the lines: the stored lines
    // and tax rule give them, whatever the body says.
    store.transaction([&] { recomputeTotals(ctx, order); });
    return Response::json(QJsonObject{{u"id"_s, order.id}});
}

// The staff users, checked when they work on the service line asked about.
Response mechanicUsers(RequestContext &ctx)
{
    RecordStore &store = RecordAccess::store(ctx);
    RightsGuard::require(ctx.session, ShopValues::schemaOf(store, kWorkOrders), Action::View);
    const QString asked = ctx.request.query().queryItemValue(u"workOrderServiceId"_s, QUrl::FullyDecoded).trimmed();
    qint64 line = 0;
    // A missing or blank id, like 0, asks for the plain list with nobody checked, which suits a
    // line that is not stored yet. Text that is no number and negative ids are refused.
    if (!asked.isEmpty()) {
        bool ok = false;
        line = asked.toLongLong(&ok);
        if (!ok || line < 0)
            throw ApiError(400, u"\"workOrderServiceId\" must be a line id."_s);
    }
    const RecordScope scope = RecordAccess::scope(ctx);
    QList<qint64> checked;
    if (line > 0) {
        for (const QJsonObject &link : store.readByKey(ShopValues::schemaOf(store, kMechanics), scope, u"workOrderServiceId"_s, {line}))
            checked << link.value(u"mechanicId"_s).toInteger();
    }
    QJsonArray rows;
    // Users without a name or switched off are left out, even when they are linked to the line; an
    // unset "active" counts as on. The id as second key keeps users of the same name in a fixed
    // order.
    QSqlQuery query = store.database().exec(
        u"SELECT id, \"name\" FROM rec_users WHERE tenant_id = ? AND COALESCE(\"name\", '') <> '' "
        u"AND COALESCE(\"active\", 1) <> 0 ORDER BY \"name\", id"_s,
        {scope.tenant});
    while (query.next()) {
        const qint64 id = query.value(0).toLongLong();
        rows.append(QJsonObject{{u"id"_s, id}, {u"name"_s, query.value(1).toString()},
                                {u"checked"_s, checked.contains(id)}});
    }
    return Response::json(rows);
}

// The multi-point inspections some work order names already: the work order page
// offers those NOT IN this set.
SqlFragment unassignedInspections(const FilterContext &context)
{
    // NULL has to be kept out of the set: in SQL, NOT IN a set that contains a NULL is true for no
    // row, so a single order without an inspection would empty the whole list.
    return {u"SELECT w.\"multipointInspectionId\" FROM rec_work_orders w WHERE w.tenant_id = ? "
            u"AND w.\"multipointInspectionId\" IS NOT NULL"_s,
            {context.tenant}};
}

// Supplies the order's extra data, as registered in declare. An order without the id gives an
// empty text instead of a missing key.
QJsonObject qbListOf(const RecordStore &, const QString &, const QJsonObject &order)
{
    return {{u"qbListId"_s, order.value(u"qbListId"_s).toString()}};
}

} // namespace

void WorkOrderRoutes::declare(CollectionCatalogue &catalogue)
{
    // Tax and margin are declared as real numbers because both are percentages that may have
    // fractions, such as 8.25.
    catalogue.declare(kWorkOrders)
        .fields(u"customerId tax:real margin:real qbListId"_s)
        .lookup(u"customerName"_s, u"customerId"_s, u"customers"_s, u"name"_s)
        .toOne(u"customer"_s, u"customers"_s, u"customerId"_s)
        // Who may not approve still saves his work orders: the approval, the tax
        // rule and the totals he cannot see keep their stored values.
        .ignoreGuardedWrites()
        .extraData(&qbListOf)
        .counterTabs(u"files"_s);

    // Lines have no rights of their own but use those of the work order. They are declared
    // readOnly, and the handlers here write them, so that stock, totals and names follow each
    // change. The index serves the lookups by order, which run on each line change.
    catalogue.declare(kParts).rights(u"work_orders"_s).sort(u"id"_s).readOnly().internal()
        .fields(u"workOrderId partId serialNumber quantity:real price:real salePrice:real amount:real"_s)
        .toOne(u"part"_s, u"parts"_s, u"partId"_s)
        .index(u"workOrderId"_s);
    catalogue.declare(kServices).rights(u"work_orders"_s).sort(u"id"_s).readOnly().internal()
        .fields(u"workOrderId serviceId quantity:real price:real amount:real description"_s)
        .toOne(u"service"_s, u"services"_s, u"serviceId"_s)
        .index(u"workOrderId"_s);
    // Links are found by service line, the key that setMechanics, listServices and mechanicUsers
    // read by.
    catalogue.declare(kMechanics).rights(u"work_orders"_s).sort(u"id"_s).readOnly().internal()
        .fields(u"workOrderServiceId mechanicId"_s)
        .index(u"workOrderServiceId"_s);
}

void WorkOrderRoutes::install(Router &router)
{
    // The creating routes are wrapped in idempotent, since running one twice would add a second
    // order or line. The PUT routes set values instead.
    router.post(u"work-orders"_s, RecordAccess::idempotent(&createOrder));
    router.put(u"work-orders/:id"_s, &updateOrder);
    router.del(u"work-orders/:id"_s, &removeOrder);
    router.get(u"work-orders/:id/parts"_s, &listParts);
    router.post(u"work-orders/:id/parts"_s, RecordAccess::idempotent([](RequestContext &ctx) { return addPart(ctx, 0); }));
    // The id after "parts" is a part's id here, but a line's id in the price, quantity and DELETE
    // routes below. The line to change is found by part and serial number.
    router.put(u"work-orders/:id/parts/:part"_s, [](RequestContext &ctx) { return addPart(ctx, ctx.idParam(u"part"_s)); });
    router.put(u"work-orders/:id/parts/:line/price"_s, [](RequestContext &ctx) { return changePart(ctx, u"price"_s); });
    router.put(u"work-orders/:id/parts/:line/quantity"_s,
               [](RequestContext &ctx) { return changePart(ctx, u"quantity"_s); });
    router.del(u"work-orders/:id/parts/:line"_s, [](RequestContext &ctx) { return removeLine(ctx, kParts); });
    router.get(u"work-orders/:id/services"_s, &listServices);
    // Adds the line without technicians: a "mechanics" list in this body is not read, and they are
    // set through the line's own "mechanics" route.
    router.post(u"work-orders/:id/services"_s, RecordAccess::idempotent([](RequestContext &ctx) {
        Order order = requireOrder(ctx, Action::Edit);
        const QJsonObject body = ctx.jsonObject();
        const qint64 service = ShopValues::idValue(body.value(u"serviceId"_s), u"serviceId"_s);
        if (service <= 0)
            throw ApiError(400, u"A service line must name its service."_s);
        QJsonObject line;
        RecordAccess::store(ctx).transaction([&] {
            line = createServiceLine(ctx, order, service, ShopValues::quantityValue(body.value(u"quantity"_s)),
                                     sentPrice(ctx, body), body.value(u"description"_s).toString());
            lineChanged(ctx, order);
        });
        return Response::json(QJsonObject{{u"id"_s, line.value(u"id"_s)}});
    }));
    // The handler captures `what` by value because the loop variable is gone by the time a request
    // arrives. The last part of the path is also the word changeService branches on.
    for (const QString what : {u"price"_s, u"quantity"_s, u"description"_s, u"mechanics"_s})
        router.put(u"work-orders/:id/services/:line/"_s + what,
                   [what](RequestContext &ctx) { return changeService(ctx, what); });
    router.del(u"work-orders/:id/services/:line"_s, [](RequestContext &ctx) { return removeLine(ctx, kServices); });
    router.get(u"work-orders/max-price/:part"_s, &maxPrice);
    // The first id of this path is read as the part and the second as the warehouse, so callers
    // must send them in that order.
    router.get(u"warehouses/:part/parts/:warehouse/serial-number-in-use"_s, &serialInUse);
    router.put(u"work-orders/:id/warehouse"_s, &changeWarehouse);
    router.put(u"work-orders/:id/total"_s, &pushTotal);
    router.get(u"work-orders-service-mechanics/users"_s, &mechanicUsers);
    // Registers the set under the name by which a filter on the inspections can refer to it.
    FilterRegistry::instance().addSetFilter(u"unassignedInspections"_s, &unassignedInspections,
                                            u"multipoint-inspections"_s);
}

} // namespace standin
