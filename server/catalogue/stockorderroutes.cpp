/*
 * Serves stock orders, which bring parts into one warehouse, and transition orders, which move
 * parts between two, through one set of handlers told apart by a Kind. A request passes the rights
 * check, then its values are checked, and then a transaction stores the part lines and passes
 * their quantities to StockLedger::setUnits. Lines and ledger have to change together, so code
 * that writes or removes a line also calls setLineStock in the same transaction. When an order
 * stays after such a change, lineChanged rebuilds the names and totals kept on it from the stored
 * lines.
 */
#include "server/catalogue/stockorderroutes.h"

#include "server/app/servercontext.h"
#include "server/catalogue/shopvalues.h"
#include "server/catalogue/stockledger.h"
#include "server/http/apierror.h"
#include "server/http/requestcontext.h"
#include "server/http/router.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/recordaccess.h"
#include "server/records/recordscope.h"
#include "server/records/recordstore.h"
#include "server/records/rightsguard.h"
#include "server/records/savebases.h"

#include <QJsonArray>
#include <QJsonObject>

#include <cmath>
#include <optional>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

using Action = RightsGuard::Action;

// Whoever holds this right sees the line prices of stock orders in listLines and may set them in
// createLine and changeLine; without it prices are left out, carried over or refused.
const QString kApprove = u"work_orders_approve"_s;

// What differs between the two kinds of order.
struct Kind
{
    QString orders;  // the collection
    QString lines;   // its part lines
    QString key;     // the lines' field naming the order
    QString type;    // the ledger's order type
    QString prefix;  // of the ledger's order names
    QString what;    // in messages
    // Chooses the branch wherever the kinds part ways: true means one warehouse, a vendor, an
    // invoice number and prices on the lines; false means a source and a destination warehouse and
    // no stored price.
    bool stock = false;
};

// The values follow the member order of Kind, so a new member has to be added to both constants in
// the same place. With the prefix, order 12 appears in the ledger as "SO-12", and a transition
// order with that id as "TO-12".
const Kind kStock{u"stock-orders"_s, u"stock-order-parts"_s, u"stockOrderId"_s, u"StockOrder"_s, u"SO-"_s,
                  u"stock order"_s, true};
const Kind kTransition{u"transition-orders"_s, u"transition-order-parts"_s, u"transitionOrderId"_s,
                       u"TransitionOrder"_s, u"TO-"_s, u"transition order"_s, false};

using Order = ShopValues::Order;

const CollectionSchema &schemaOf(RequestContext &ctx, const QString &path)
{
    return ShopValues::schemaOf(RecordAccess::store(ctx), path);
}

// Asks without throwing, so that callers can choose between hiding a price, carrying one over and
// refusing the request.
bool approves(RequestContext &ctx)
{
    return RightsGuard::holds(ctx.session, kApprove);
}

Order requireOrder(RequestContext &ctx, const Kind &kind, Action action)
{
    return ShopValues::requireOrder(ctx, kind.orders, action, kind.what);
}

// Reads the lines from the store on each call, so inside a transaction it also returns lines
// created a moment before. createLine needs that to find a serial number given twice in one
// request.
QList<QJsonObject> linesOf(RequestContext &ctx, const Kind &kind, const Order &order)
{
    return RecordAccess::store(ctx).readByKey(schemaOf(ctx, kind.lines), order.scope, kind.key, {order.id});
}

// Finds the line by the ":line" part of the path and returns it only when it belongs to the given
// order.
QJsonObject requireLine(RequestContext &ctx, const Kind &kind, const Order &order)
{
    const qint64 id = ctx.idParam(u"line"_s);
    const std::optional<QJsonObject> line = RecordAccess::store(ctx).read(schemaOf(ctx, kind.lines), order.scope, id);
    // The read goes by the line's id alone, so a line of another order would be found too.
    // Comparing its order field keeps a request for order 5 from changing a line of order 6: both
    // that and an unknown line end as a 404.
    if (!line || line->value(kind.key).toInteger() != order.id)
        throw ApiError(404, u"Line %1 is not on %2 %3."_s.arg(id).arg(kind.what).arg(order.id));
    return *line;
}

// A field that is missing or null gives 0, which the code here treats as no warehouse.
qint64 warehouseOf(const Order &order, const QString &field)
{
    return order.record.value(field).toInteger();
}

// Brings (stock order) or moves (transition order) `quantity` units of the line;
// 0 gives back what the line brought or moved.
void setLineStock(RequestContext &ctx, const Kind &kind, const Order &order, const QJsonObject &line, double quantity)
{
    // The values are matched to LineUnits by position, so their order must follow that struct. The
    // warehouse starts as 0 and is filled in below, and "recorded" stays empty.
    StockLedger::LineUnits units{kind.type,
                                 order.id,
                                 kind.prefix + QString::number(order.id),
                                 line.value(u"id"_s).toInteger(),
                                 line.value(u"partId"_s).toInteger(),
                                 0,
                                 line.value(u"serialNumber"_s).toString(),
                                 line.value(u"price"_s).toDouble(),
                                 u"Received"_s};
    // setUnits takes what the line holds in total, not the difference. Raising a stock order line
    // from 3 to 5 therefore passes 5, and passing 0 takes back what was received.
    if (kind.stock) {
        units.warehouseId = warehouseOf(order, u"warehouseId"_s);
        StockLedger::setUnits(ctx, order.scope, units, quantity);
        return;
    }
    // Lines of transition orders have no price field, so the price read above is 0 here. The
    // ledger's highest received price for the part, and for the serial number if there is one,
    // takes its place.
    units.price = StockLedger::receivedPrice(RecordAccess::store(ctx), order.scope.tenant, units.partId,
                                             units.serialNumber);
    // The same line holds units in two warehouses with opposite signs: moving 4 units sets -4 at
    // the source and 4 at the destination, so the sum over both stays 0. The source comes first,
    // so a lack of stock there stops the move before the destination is touched.
    units.warehouseId = warehouseOf(order, u"warehouseFromId"_s);
    units.activity = u"Moved out"_s;
    StockLedger::setUnits(ctx, order.scope, units, -quantity);
    // With a quantity of 0, or one lower than before, this call takes units back out of the
    // destination. setUnits answers 400 when they are no longer there, and as the source has been
    // changed by then, callers run the whole function inside a transaction.
    units.warehouseId = warehouseOf(order, u"warehouseToId"_s);
    units.activity = u"Moved in"_s;
    StockLedger::setUnits(ctx, order.scope, units, quantity);
}

// Gives an empty name for id 0 or a warehouse that is not found. The assignee's name is written
// only when the warehouse has a user whose record exists; otherwise the caller's string stays as
// it was, so it should start empty.
QString warehouseName(RequestContext &ctx, const RecordScope &scope, qint64 id, QString *assignee = nullptr)
{
    RecordStore &store = RecordAccess::store(ctx);
    const std::optional<QJsonObject> warehouse = id > 0 ? store.read(schemaOf(ctx, u"warehouses"_s), scope, id)
                                                        : std::nullopt;
    if (assignee && warehouse) {
        const qint64 user = warehouse->value(u"userId"_s).toInteger();
        if (const auto record = user > 0 ? store.read(schemaOf(ctx, u"users"_s), scope, user) : std::nullopt)
            *assignee = record->value(u"name"_s).toString();
    }
    return warehouse ? warehouse->value(u"name"_s).toString() : QString();
}

// The names the lists show and a stock order's total, from the stored lines.
void lineChanged(RequestContext &ctx, const Kind &kind, Order &order)
{
    // Has to run after the lines are stored, as it reads them again, and after order.record holds
    // the current header, as the warehouse and vendor ids come from there. It replaces
    // order.record with the updated record, so callers can return it directly.
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &parts = schemaOf(ctx, u"parts"_s);
    QStringList numbers;
    double total = 0;
    for (const QJsonObject &line : linesOf(ctx, kind, order)) {
        // The price goes through money before it is multiplied, so the total is built from the
        // unit price in that form: 4 units at 2.50 and 2 at 1.00 give 12.
        total += ShopValues::money(line.value(u"price"_s).toDouble()) * line.value(u"quantity"_s).toDouble();
        const auto part = store.read(parts, order.scope, line.value(u"partId"_s).toInteger());
        const QString number = part ? part->value(u"partNumber"_s).toString() : QString();
        // A part on several lines, for instance once per serial number, is listed once; parts that
        // are gone or have no part number are skipped.
        if (!number.isEmpty() && !numbers.contains(number))
            numbers << number;
    }
    QJsonObject changes{{u"partNumbers"_s, numbers.join(u", "_s)}};
    if (kind.stock) {
        changes.insert(u"total"_s, total);
        changes.insert(u"warehouseName"_s, warehouseName(ctx, order.scope, warehouseOf(order, u"warehouseId"_s)));
        const qint64 vendor = order.record.value(u"vendorId"_s).toInteger();
        const auto record = vendor > 0 ? store.read(schemaOf(ctx, u"vendors"_s), order.scope, vendor) : std::nullopt;
        changes.insert(u"vendorName"_s, record ? record->value(u"name"_s).toString() : QString());
    } else {
        // Both start empty, so a warehouse without an assignee clears a name stored earlier
        // instead of keeping it.
        QString from, to;
        changes.insert(u"warehouseFromName"_s, warehouseName(ctx, order.scope, warehouseOf(order, u"warehouseFromId"_s), &from));
        changes.insert(u"warehouseToName"_s, warehouseName(ctx, order.scope, warehouseOf(order, u"warehouseToId"_s), &to));
        changes.insert(u"userFrom"_s, from);
        changes.insert(u"userTo"_s, to);
    }
    order.record = store.update(schemaOf(ctx, kind.orders), order.scope, order.id, changes, RecordAccess::author(ctx));
}

// The last price other than 0 a line of the part has on the order, as the editor
// carries it over; used for the lines of callers who may not set prices.
double carriedPrice(RequestContext &ctx, const Order &order, qint64 part)
{
    // Lines with price 0 do not reset what was found: prices of 5, 0, 7 and 0 give 7. Without a
    // priced line the result is 0.
    double price = 0;
    for (const QJsonObject &line : linesOf(ctx, kStock, order)) {
        if (line.value(u"partId"_s).toInteger() == part && line.value(u"price"_s).toDouble() != 0)
            price = line.value(u"price"_s).toDouble();
    }
    return price;
}

// The stock order holding a line of the part with the serial number; 0 when none.
qint64 serialHolder(RequestContext &ctx, const RecordScope &scope, qint64 part, const QString &serial)
{
    // Compares the exact serial number on the part's lines across the stock orders of the scope.
    // An empty serial would match the first line without one, so callers must rule that out before
    // they ask.
    for (const QJsonObject &line :
         RecordAccess::store(ctx).readByKey(schemaOf(ctx, kStock.lines), scope, u"partId"_s, {part})) {
        if (line.value(u"serialNumber"_s).toString() == serial)
            return line.value(kStock.key).toInteger();
    }
    return 0;
}

// A new part line: its units brought in or moved at once.
QJsonObject createLine(RequestContext &ctx, const Kind &kind, const Order &order, const QJsonObject &body)
{
    // The checks come before the first write, and the function expects to run inside the caller's
    // transaction, since it stores the line and then changes the ledger.
    const qint64 part = ShopValues::idValue(body.value(u"partId"_s), u"partId"_s);
    if (part <= 0)
        throw ApiError(400, u"A part line must name its part."_s);
    const QJsonObject record = ShopValues::partRecord(ctx, order.scope, part);
    const QString serial = ShopValues::serialValue(body.value(u"serialNumber"_s));
    const double quantity = ShopValues::quantityValue(body.value(u"quantity"_s));
    // A serial number stands for a single unit, so three such units need three lines. changeLine
    // holds to the same rule when a quantity is changed.
    if (!serial.isEmpty() && quantity != 1)
        throw ApiError(400, u"A part with a serial number is one unit."_s);
    if (!serial.isEmpty()) {
        for (const QJsonObject &line : linesOf(ctx, kind, order)) {
            if (line.value(u"partId"_s).toInteger() == part && line.value(u"serialNumber"_s).toString() == serial)
                throw ApiError(400, u"Serial number \"%1\" is already on the %2."_s.arg(serial, kind.what));
        }
        // On a stock order the number must also be unused for this part on the other stock orders,
        // because it can be received once. A transition order skips this test, so the same unit
        // can be moved again by a later order.
        if (kind.stock) {
            if (const qint64 holder = serialHolder(ctx, order.scope, part, serial))
                throw ApiError(400, u"Serial number \"%1\" of part \"%2\" is already on stock order %3."_s
                                        .arg(serial, record.value(u"name"_s).toString())
                                        .arg(holder));
        }
    }
    QJsonObject values{{kind.key, order.id}, {u"partId"_s, part}, {u"serialNumber"_s, serial},
                       {u"quantity"_s, quantity}};
    if (kind.stock) {
        // The carried price is the starting point, and a price in the body replaces it only for
        // callers who hold the approval right. For others a price they send is ignored rather than
        // refused.
        double price = carriedPrice(ctx, order, part);
        if (approves(ctx) && body.contains(u"price"_s))
            price = ShopValues::numberValue(body.value(u"price"_s), u"price"_s);
        if (price < 0)
            throw ApiError(400, u"A price cannot be negative."_s);
        values.insert(u"price"_s, price);
    }
    RecordStore &store = RecordAccess::store(ctx);
    // The line is created before the ledger is changed because its units are recorded under the
    // line's id, which exists only once the store has returned the record.
    const QJsonObject line = store.create(schemaOf(ctx, kind.lines), order.scope, values, RecordAccess::author(ctx));
    setLineStock(ctx, kind, order, line, quantity);
    return line;
}

QJsonArray partsArray(const QJsonObject &body)
{
    // Missing and null both mean an order without lines. Other types are refused here because
    // toArray would turn them into an empty array, and the lines the client meant to send would be
    // dropped silently.
    const QJsonValue parts = body.value(u"parts"_s);
    if (!parts.isUndefined() && !parts.isNull() && !parts.isArray())
        throw ApiError(400, u"\"parts\" must be an array of lines."_s);
    QJsonArray lines = parts.toArray();
    // Only the shape is checked, before the transaction starts; the values inside a line are
    // checked by createLine.
    for (const QJsonValue &line : std::as_const(lines)) {
        if (!line.isObject())
            throw ApiError(400, u"Each part line must be an object."_s);
    }
    return lines;
}

// The source and destination of a transition order: the caller's own source (any
// with an assignee for administrators), another warehouse as destination.
void checkWarehouses(RequestContext &ctx, const RecordScope &scope, qint64 from, qint64 to)
{
    // The source check is the one that requireOwnSource repeats later, when lines are added or
    // quantities are raised on the stored order.
    ShopValues::requireStockSource(ctx, scope, from, u"A transition order needs a warehouse to move parts from."_s);
    if (to <= 0)
        throw ApiError(400, u"A transition order needs a warehouse to move parts to."_s);
    if (to == from)
        throw ApiError(400, u"Parts cannot be moved to the warehouse they are taken from."_s);
    if (!RecordAccess::store(ctx).exists(schemaOf(ctx, u"warehouses"_s), scope, to))
        throw ApiError(400, u"There is no warehouse %1."_s.arg(to));
}

Response createOrder(RequestContext &ctx, const Kind &kind)
{
    RecordStore &store = RecordAccess::store(ctx);
    RightsGuard::require(ctx.session, schemaOf(ctx, kind.orders), Action::Add);
    const QJsonObject body = ctx.jsonObject();
    const QJsonArray parts = partsArray(body);
    Order order;
    order.scope = RecordAccess::scope(ctx);
    // QJsonObject drops a key whose value is undefined, so a body without a date leaves the field
    // out of the header.
    QJsonObject header{{u"date"_s, body.value(u"date"_s)}};
    if (kind.stock) {
        const qint64 warehouse = ShopValues::idValue(body.value(u"warehouseId"_s), u"warehouseId"_s);
        if (warehouse <= 0)
            throw ApiError(400, u"A stock order needs a warehouse."_s);
        if (!store.exists(schemaOf(ctx, u"warehouses"_s), order.scope, warehouse))
            throw ApiError(400, u"There is no warehouse %1."_s.arg(warehouse));
        const qint64 vendor = ShopValues::idValue(body.value(u"vendorId"_s), u"vendorId"_s);
        if (vendor > 0 && !store.exists(schemaOf(ctx, u"vendors"_s), order.scope, vendor))
            throw ApiError(400, u"There is no vendor %1."_s.arg(vendor));
        header.insert(u"warehouseId"_s, warehouse);
        // An order may have no vendor: an id of 0 is stored as null, while a positive id must name
        // an existing vendor.
        header.insert(u"vendorId"_s, vendor > 0 ? QJsonValue(vendor) : QJsonValue());
        header.insert(u"invoiceNumber"_s, body.value(u"invoiceNumber"_s).toString().left(50));
    } else {
        const qint64 from = ShopValues::idValue(body.value(u"warehouseFromId"_s), u"warehouseFromId"_s);
        const qint64 to = ShopValues::idValue(body.value(u"warehouseToId"_s), u"warehouseToId"_s);
        checkWarehouses(ctx, order.scope, from, to);
        header.insert(u"warehouseFromId"_s, from);
        header.insert(u"warehouseToId"_s, to);
        const auto user = store.read(schemaOf(ctx, u"users"_s), order.scope, RecordAccess::userId(ctx));
        // Stores the name of the user who creates the order; later edits here do not refresh it.
        header.insert(u"userName"_s, user ? user->value(u"name"_s).toString() : QString());
    }
    // The order is stored first because its lines refer to its id, and lineChanged comes last
    // because it adds up those lines. One transaction covers them, so a line that is refused, for
    // example for lack of stock, does not leave an order with half its parts.
    store.transaction([&] {
        order.record = store.create(schemaOf(ctx, kind.orders), order.scope, header, RecordAccess::author(ctx));
        order.id = order.record.value(u"id"_s).toInteger();
        for (const QJsonValue &line : parts)
            createLine(ctx, kind, order, line.toObject());
        lineChanged(ctx, kind, order);
    });
    return Response::json(QJsonObject{{u"id"_s, order.id}});
}

// The header only: a stored order keeps its warehouses, which its stock lies in.
Response updateOrder(RequestContext &ctx, const Kind &kind)
{
    Order order = requireOrder(ctx, kind, Action::Edit);
    const QJsonObject body = ctx.jsonObject();
    QJsonObject header;
    if (body.contains(u"date"_s))
        header.insert(u"date"_s, body.value(u"date"_s));
    const QStringList fixed = kind.stock ? QStringList{u"warehouseId"_s}
                                         : QStringList{u"warehouseFromId"_s, u"warehouseToId"_s};
    // Clients may send the whole order back: a warehouse id equal to the stored one is accepted, a
    // different one is a 400. The ledger holds the units under the stored warehouse, and this
    // handler does not move them.
    for (const QString &field : fixed) {
        if (body.contains(field) && ShopValues::idValue(body.value(field), field) != warehouseOf(order, field))
            throw ApiError(400, u"The warehouses of a stored %1 cannot change."_s.arg(kind.what));
    }
    if (kind.stock) {
        if (body.contains(u"invoiceNumber"_s))
            header.insert(u"invoiceNumber"_s, body.value(u"invoiceNumber"_s).toString().left(50));
        if (body.contains(u"vendorId"_s)) {
            const qint64 vendor = ShopValues::idValue(body.value(u"vendorId"_s), u"vendorId"_s);
            if (vendor > 0 && !RecordAccess::store(ctx).exists(schemaOf(ctx, u"vendors"_s), order.scope, vendor))
                throw ApiError(400, u"There is no vendor %1."_s.arg(vendor));
            header.insert(u"vendorId"_s, vendor > 0 ? QJsonValue(vendor) : QJsonValue());
        }
    }
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &orders = schemaOf(ctx, kind.orders);
    // Only what its user changed since the order was read.
    header = ctx.server.saveBases->changesOnly(ctx.session.sessionId, orders, order.id, order.record,
                                               store.storedForm(orders, order.scope, header));
    store.transaction([&] {
        // The updated record has to be in place before lineChanged runs, or the vendor's name
        // would be looked up from the previous vendorId.
        order.record = store.update(orders, order.scope, order.id, header, RecordAccess::author(ctx));
        lineChanged(ctx, kind, order);
    });
    // Noted after the transaction, so a save that throws is not recorded, and with the record as
    // lineChanged left it, which is also what the client receives.
    ctx.server.saveBases->noteSaved(ctx.session.sessionId, orders, order.id, header, order.record);
    return Response::json(order.record);
}

// The whole order and the stock it brought or moved.
Response removeOrder(RequestContext &ctx, const Kind &kind)
{
    // Lines go before the order, and the ledger is set to 0 while the line's part, serial number
    // and id are still at hand. If an order brought 5 units and 3 have been used since, taking
    // back 5 would leave -3, so setUnits refuses and the order stays.
    Order order = requireOrder(ctx, kind, Action::Delete);
    RecordStore &store = RecordAccess::store(ctx);
    store.transaction([&] {
        for (const QJsonObject &line : linesOf(ctx, kind, order)) {
            setLineStock(ctx, kind, order, line, 0);
            store.remove(schemaOf(ctx, kind.lines), order.scope, line.value(u"id"_s).toInteger(),
                         RecordAccess::author(ctx));
        }
        store.remove(schemaOf(ctx, kind.orders), order.scope, order.id, RecordAccess::author(ctx));
    });
    return Response::json(QJsonObject{{u"id"_s, order.id}});
}

Response listLines(RequestContext &ctx, const Kind &kind)
{
    const Order order = requireOrder(ctx, kind, Action::View);
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &parts = schemaOf(ctx, u"parts"_s);
    // Decided once for the whole list. Transition orders have no prices to show, and callers
    // without the approval right get rows without the "price" key.
    const bool prices = kind.stock && approves(ctx);
    QJsonArray rows;
    for (const QJsonObject &line : linesOf(ctx, kind, order)) {
        // A line whose part cannot be read still gets a row, with an empty "part" object, so it
        // stays visible and can be removed.
        const QJsonObject part =
            store.read(parts, order.scope, line.value(u"partId"_s).toInteger()).value_or(QJsonObject());
        QJsonObject row{{u"id"_s, line.value(u"id"_s)},
                        {u"partId"_s, line.value(u"partId"_s)},
                        {u"quantity"_s, line.value(u"quantity"_s)},
                        {u"serialNumber"_s, line.value(u"serialNumber"_s).toString()},
                        {u"part"_s, QJsonObject{{u"name"_s, part.value(u"name"_s)}, {u"make"_s, part.value(u"make"_s)},
                                                {u"partNumber"_s, part.value(u"partNumber"_s)}}}};
        if (prices)
            row.insert(u"price"_s, line.value(u"price"_s));
        rows.append(row);
    }
    return Response::json(rows);
}

// Does nothing for stock orders, which take from no warehouse. It guards requests that would take
// more from the source, so changeLine calls it only when the quantity rises.
void requireOwnSource(RequestContext &ctx, const Kind &kind, const Order &order)
{
    if (!kind.stock)
        ShopValues::requireStockSource(ctx, order.scope, warehouseOf(order, u"warehouseFromId"_s),
                                       u"The transition order names no warehouse to move parts from."_s);
}

Response addLine(RequestContext &ctx, const Kind &kind)
{
    Order order = requireOrder(ctx, kind, Action::Edit);
    const QJsonObject body = ctx.jsonObject();
    // The body may repeat the order's id under the line's own field name. It is optional, but when
    // given it must match the path, so a line cannot end up on a different order than the client
    // named.
    const qint64 named = ShopValues::idValue(body.value(kind.key), kind.key);
    if (named > 0 && named != order.id)
        throw ApiError(400, u"The line names %1 %2, not %3."_s.arg(kind.what).arg(named).arg(order.id));
    requireOwnSource(ctx, kind, order);
    // Declared outside the lambda because the answer needs the new line's id after the transaction
    // has ended.
    QJsonObject line;
    RecordAccess::store(ctx).transaction([&] {
        line = createLine(ctx, kind, order, body);
        lineChanged(ctx, kind, order);
    });
    return Response::json(QJsonObject{{u"id"_s, line.value(u"id"_s)}});
}

// Works on one field, "price" or "quantity", and uses that name both to read the request and to
// update the line. The price route is installed for stock orders alone.
Response changeLine(RequestContext &ctx, const Kind &kind, const QString &what)
{
    Order order = requireOrder(ctx, kind, Action::Edit);
    const QJsonObject line = requireLine(ctx, kind, order);
    const QJsonObject body = ctx.jsonObject();
    // The edit is made on a copy, so that setLineStock sees the new value together with the line's
    // other fields before the line itself is stored.
    QJsonObject changed = line;
    if (what == u"price") {
        if (!approves(ctx))
            throw ApiError(403, u"Only who approves work orders sets the prices of stock orders."_s);
        const double price = ShopValues::numberValue(body.value(u"price"_s), u"price"_s);
        if (price < 0)
            throw ApiError(400, u"A price cannot be negative."_s);
        changed.insert(u"price"_s, price);
    } else {
        const double quantity = ShopValues::quantityValue(body.value(u"quantity"_s));
        if (!line.value(u"serialNumber"_s).toString().isEmpty() && quantity != 1)
            throw ApiError(400, u"A part with a serial number is one unit."_s);
        // Going from 2 to 5 takes more from the source and needs the check; going from 5 to 2
        // gives units back and does not.
        if (quantity > line.value(u"quantity"_s).toDouble())
            requireOwnSource(ctx, kind, order);
        changed.insert(u"quantity"_s, quantity);
    }
    RecordStore &store = RecordAccess::store(ctx);
    const qint64 lineId = line.value(u"id"_s).toInteger();
    // For a price change the quantity passed on is the stored one, so the units keep their number
    // and take the new price. If the ledger refuses a new quantity, the line is not updated.
    store.transaction([&] {
        // The units carry the price too.
        setLineStock(ctx, kind, order, changed, changed.value(u"quantity"_s).toDouble());
        store.update(schemaOf(ctx, kind.lines), order.scope, lineId,
                     {{what, changed.value(what)}}, RecordAccess::author(ctx));
        lineChanged(ctx, kind, order);
    });
    return Response::json(QJsonObject{{u"id"_s, lineId}});
}

void removeLines(RequestContext &ctx, const Kind &kind, Order &order, const QList<QJsonObject> &lines)
{
    RecordStore &store = RecordAccess::store(ctx);
    // One transaction covers the whole list: if the units of one line can no longer be taken back,
    // none of the lines is removed. An empty list is allowed and just refreshes the order.
    store.transaction([&] {
        for (const QJsonObject &line : lines) {
            setLineStock(ctx, kind, order, line, 0);
            store.remove(schemaOf(ctx, kind.lines), order.scope, line.value(u"id"_s).toInteger(),
                         RecordAccess::author(ctx));
        }
        lineChanged(ctx, kind, order);
    });
}

Response removeLine(RequestContext &ctx, const Kind &kind)
{
    Order order = requireOrder(ctx, kind, Action::Edit);
    const QJsonObject line = requireLine(ctx, kind, order);
    removeLines(ctx, kind, order, {line});
    return Response::json(QJsonObject{{u"id"_s, line.value(u"id"_s)}});
}

// "stock-orders/<part id>/serial-number-in-use": the stock order holding the number.
Response stockSerialInUse(RequestContext &ctx)
{
    const CollectionSchema &orders = schemaOf(ctx, kStock.orders);
    // Any one of the three rights is enough, since the number is looked up while adding or editing
    // an order as well as while viewing one.
    RightsGuard::requireKey(ctx.session,
                            RightsGuard::anyOf({RightsGuard::key(orders, Action::View), RightsGuard::key(orders, Action::Add),
                                                RightsGuard::key(orders, Action::Edit)}),
                            u"check the serial numbers of stock orders"_s);
    // The id in this path is a part's, not an order's.
    const qint64 part = ctx.idParam(u"part"_s);
    const QString serial =
        ShopValues::serialValue(ctx.request.query().queryItemValue(u"serialNumber"_s, QUrl::FullyDecoded));
    // An empty number is answered with 0 without a search, because serialHolder would match it
    // with lines that have no serial number. 0 tells the client that the number is free.
    const qint64 holder = serial.isEmpty() ? 0 : serialHolder(ctx, RecordAccess::scope(ctx), part, serial);
    return Response::json(QJsonObject{{u"stockOrderId"_s, holder}});
}

} // namespace

void StockOrderRoutes::declare(CollectionCatalogue &catalogue)
{
    // The index on the order serves linesOf, and the one on the part serves serialHolder.
    // Transition lines need only the first, as their serial numbers are not searched across
    // orders, and they have no price field.
    catalogue.declare(kStock.lines).rights(u"stock_orders"_s).sort(u"id"_s).readOnly().internal()
        .fields(u"stockOrderId partId serialNumber quantity:real price:real"_s)
        .toOne(u"part"_s, u"parts"_s, u"partId"_s)
        .index(u"stockOrderId"_s)
        .index(u"partId"_s);
    catalogue.declare(kStock.orders).counterTabs(u"files"_s);

    catalogue.declare(kTransition.lines).rights(u"transition_orders"_s).sort(u"id"_s).readOnly()
        .fields(u"transitionOrderId partId serialNumber quantity:real"_s)
        .toOne(u"part"_s, u"parts"_s, u"partId"_s)
        .index(u"transitionOrderId"_s);
    catalogue.declare(kTransition.orders)
        .toMany(u"parts"_s, kTransition.lines, kTransition.key);
}

void StockOrderRoutes::install(Router &router)
{
    // The handlers capture the pointer by value. It points to a constant that lives as long as the
    // program, so it stays valid after the loop, which a reference to the loop variable would not.
    for (const Kind *kind : {&kStock, &kTransition}) {
        const QString orders = kind->orders;
        // Creating an order and adding a line are wrapped as idempotent, because running either
        // handler twice would store a second record and could count its stock twice.
        router.post(orders, RecordAccess::idempotent([kind](RequestContext &ctx) { return createOrder(ctx, *kind); }));
        router.put(orders + u"/:id"_s, [kind](RequestContext &ctx) { return updateOrder(ctx, *kind); });
        router.del(orders + u"/:id"_s, [kind](RequestContext &ctx) { return removeOrder(ctx, *kind); });
        router.get(orders + u"/:id/parts"_s, [kind](RequestContext &ctx) { return listLines(ctx, *kind); });
        router.post(orders + u"/:id/parts"_s,
                    RecordAccess::idempotent([kind](RequestContext &ctx) { return addLine(ctx, *kind); }));
        router.put(orders + u"/:id/parts/:line/quantity"_s,
                   [kind](RequestContext &ctx) { return changeLine(ctx, *kind, u"quantity"_s); });
        router.del(orders + u"/:id/parts/:line"_s, [kind](RequestContext &ctx) { return removeLine(ctx, *kind); });
    }
    router.put(u"stock-orders/:id/parts/:line/price"_s,
               [](RequestContext &ctx) { return changeLine(ctx, kStock, u"price"_s); });
    // Empties the order but keeps it. A repeat finds no lines and changes no stock, so this route
    // works without the idempotent wrapper.
    router.post(u"stock-orders/:id/delete-parts"_s, [](RequestContext &ctx) {
        Order order = requireOrder(ctx, kStock, Action::Edit);
        removeLines(ctx, kStock, order, linesOf(ctx, kStock, order));
        return Response::json(QJsonObject{{u"id"_s, order.id}});
    });
    router.get(u"stock-orders/:part/serial-number-in-use"_s, &stockSerialInUse);
}

} // namespace standin
