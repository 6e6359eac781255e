/*
 * Keeps the stock of parts as a ledger: a part's stock is summed from signed units, received ones
 * positive and taken ones negative. The declared views and the computed figures of "parts" read
 * those units, and a parts list that names a warehouse is narrowed twice, by where for its rows
 * and by warehouseSums for their figures. setUnits checks the stock and then replaces the units of
 * one order line as a whole. The routes link parts to each other and list a part's stock, and seed
 * gives a tenant sample orders with the units that match them.
 */
#include "server/catalogue/stockledger.h"

#include "server/catalogue/shopvalues.h"

#include "server/http/apierror.h"
#include "server/http/requestcontext.h"
#include "server/http/router.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/listrequest.h"
#include "server/records/recordaccess.h"
#include "server/records/recordscope.h"
#include "server/records/recordstore.h"
#include "server/records/rightsguard.h"
#include "server/filters/storedtime.h"
#include "server/storage/database.h"

#include <QJsonObject>
#include <QRegularExpression>
#include <QSqlQuery>

#include <cmath>
#include <optional>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

// The stock of the part in row t (a "parts" row), optionally narrowed.
QString stockSql(const QString &condition = {})
{
    // COALESCE makes a part without units count 0 instead of null. The condition is pasted into
    // the SQL as it stands, so it must be fixed text that begins with " AND ", not a value from a
    // request.
    return u"(SELECT COALESCE(SUM(u.\"quantity\"), 0) FROM rec_stock_units u WHERE u.tenant_id = t.tenant_id "
           u"AND u.\"partId\" = t.id"_s + condition + u')';
}

// A unit without a price adds nothing. Taken units have a negative quantity and lower the total by
// their own price: 6 received at 30 and 2 taken at 30 leave 120.
const QString kPriceTotal =
    u"(SELECT COALESCE(SUM(u.\"quantity\" * COALESCE(u.\"price\", 0)), 0) FROM rec_stock_units u "
    u"WHERE u.tenant_id = t.tenant_id AND u.\"partId\" = t.id)"_s;
// One text with the numbers of the linked parts, null when there are none. Looking at "ownerId"
// alone is enough because addCrossReference stores a link from both sides.
const QString kCrossReference =
    u"(SELECT group_concat(p.\"partNumber\", ', ') FROM rec_part_cross_references x JOIN rec_parts p "
    u"ON p.tenant_id = x.tenant_id AND p.id = x.\"partId\" WHERE x.tenant_id = t.tenant_id AND x.\"ownerId\" = t.id)"_s;
// Goes one step only: with part A linked to B and B to C, the stock of B counts for A, but that of
// C does not.
const QString kQuantityReference =
    u"(SELECT COALESCE(SUM(u.\"quantity\"), 0) FROM rec_part_cross_references x JOIN rec_stock_units u "
    u"ON u.tenant_id = x.tenant_id AND u.\"partId\" = x.\"partId\" WHERE x.tenant_id = t.tenant_id "
    u"AND x.\"ownerId\" = t.id)"_s;

// One stock line of a part: a warehouse and serial number; row t is a ledger unit.
const QString kSameLine =
    u"u.tenant_id = t.tenant_id AND u.\"partId\" = t.\"partId\" AND u.\"warehouseId\" = t.\"warehouseId\" "
    u"AND COALESCE(u.\"serialNumber\", '') = COALESCE(t.\"serialNumber\", '')"_s;
// Must stay below kSameLine, as constants of one file are initialized in order. A unit without a
// warehouse matches nothing, so its sum is null and fails the "> 0" test of stockLines.
const QString kLineQuantity = u"(SELECT SUM(u.\"quantity\") FROM rec_stock_units u WHERE "_s + kSameLine + u')';

// One to eight levels of one to four digits, each closed by a dot: "1.2." matches, "1.2" does not.
// StockLedger::where relies on that closing dot to build its range.
const QRegularExpression kCategoryCode(u"^(?:[0-9]{1,4}\\.){1,8}$"_s);

// The stock lines of a part that hold stock: one row each, its first ledger unit.
SqlFragment stockLines(const FilterContext &, const QUrlQuery &)
{
    // Of the units of a line only the one with the lowest id stays, so a warehouse and serial
    // number show up once. Units of 5, -2 and -3 sum to 0: the line drops out of the list while
    // its units stay in the ledger.
    return {u"t.id = (SELECT MIN(u.id) FROM rec_stock_units u WHERE "_s + kSameLine + u") AND "_s + kLineQuantity
                + u" > 0"_s,
            {}};
}

// The warehouse a parts list names; 0 for all (the list's own query hook refuses other forms).
qint64 listedWarehouse(const QUrlQuery &query)
{
    return query.queryItemValue(u"warehouseId"_s, QUrl::FullyDecoded).trimmed().toLongLong();
}

// A part's stock figures of a list that names a warehouse: those of the warehouse.
void warehouseSums(const RecordStore &store, const RecordScope &scope, const QUrlQuery &query, QJsonObject &part)
{
    const qint64 warehouse = listedWarehouse(query);
    // Without a warehouse the computed figures stand, counted over all warehouses. A row read
    // without its id is left alone too, since the id is needed to find the part's units.
    if (warehouse <= 0 || !part.contains(u"id"_s))
        return;
    static const std::pair<const char *, const char *> figures[] = {
        {"quantitySum", "SUM(\"quantity\")"},
        {"quantitySumBySerialNumber", "SUM(CASE WHEN COALESCE(\"serialNumber\", '') <> '' THEN \"quantity\" ELSE 0 END)"},
        {"priceTotal", "SUM(\"quantity\" * COALESCE(\"price\", 0))"},
    };
    // Only figures already in the row are summed, so the reply gains no field the list did not ask
    // for, and a row with none of them costs no query.
    QStringList asked;
    for (const auto &[field, sum] : figures) {
        if (part.contains(QLatin1String(field)))
            asked.append(u"COALESCE(%1, 0)"_s.arg(QLatin1String(sum)));
    }
    if (asked.isEmpty())
        return;
    QSqlQuery sums = store.database().exec(u"SELECT %1 FROM rec_stock_units WHERE tenant_id = ? AND \"partId\" = ? "
                                           u"AND \"warehouseId\" = ?"_s.arg(asked.join(u", "_s)),
                                           {scope.tenant, part.value(u"id"_s).toInteger(), warehouse});
    if (!sums.next())
        return;
    // This loop must walk the figures in the same order and with the same test as the one that
    // built the SELECT, as nothing else ties a column to its field. With quantitySum and
    // priceTotal asked for, they are columns 0 and 1.
    int column = 0;
    for (const auto &[field, sum] : figures) {
        if (part.contains(QLatin1String(field)))
            part.insert(QLatin1String(field), sums.value(column++).toDouble());
    }
}

qint64 scalarCount(const RecordStore &store, const QString &sql, const QVariantList &values)
{
    return store.database().scalar(sql, values).toLongLong();
}

const CollectionSchema &schemaOf(const RecordStore &store, const QString &path)
{
    const CollectionSchema *schema = store.catalogue().find(path);
    Q_ASSERT(schema);
    return *schema;
}

// The parts of `owner` linked to `other` (one record each way).
QList<qint64> crossReferenceIds(const RecordStore &store, const RecordScope &scope, qint64 owner, qint64 other)
{
    // Searches the links owned by each of the two parts for one that names the other. A full link
    // gives two ids; if only one side is stored, that one is still found and can be removed.
    QList<qint64> ids;
    const CollectionSchema &links = schemaOf(store, u"part-cross-references"_s);
    for (const auto &[from, to] : {std::pair{owner, other}, std::pair{other, owner}}) {
        for (const QJsonObject &record : store.readByKey(links, scope, u"ownerId"_s, {from})) {
            if (record.value(u"partId"_s).toInteger() == to)
                ids.append(record.value(u"id"_s).toInteger());
        }
    }
    return ids;
}

Response addCrossReference(RequestContext &ctx)
{
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &parts = schemaOf(store, u"parts"_s);
    RightsGuard::require(ctx.session, parts, RightsGuard::Action::Edit);
    const qint64 id = ctx.idParam(u"id"_s);
    RecordAccess::requireRecord(ctx, parts, id);
    const QJsonObject body = ctx.jsonObject();
    const QJsonValue otherValue = body.value(u"id"_s);
    // A number with a fraction becomes -1, and a text that is no number, or an absent value,
    // becomes 0. Both are refused by the next check.
    const qint64 other = otherValue.isDouble() ? otherValue.toInteger(-1) : otherValue.toString().toLongLong();
    if (other <= 0)
        throw ApiError(400, u"\"id\" must name the part to link."_s);
    // "partId" may be left out, but if sent it must agree with the path, as a number or as a text.
    // Each form is tried by itself, because toInteger gives -1 for a text and toString gives an
    // empty text for a number.
    if (body.contains(u"partId"_s) && body.value(u"partId"_s).toInteger(-1) != id
        && body.value(u"partId"_s).toString().toLongLong() != id)
        throw ApiError(400, u"\"partId\" must be the part of the path."_s);
    if (other == id)
        throw ApiError(400, u"A part cannot be a cross reference of itself."_s);
    RecordAccess::requireRecord(ctx, parts, other);

    const RecordScope scope = RecordAccess::scope(ctx);
    const CollectionSchema &links = schemaOf(store, u"part-cross-references"_s);
    const ChangeAuthor author = RecordAccess::author(ctx);
    // The test for an existing link and both inserts belong in one transaction. The
    // cross-reference text, the list and the counter of a part look only at rows it owns, so a
    // link stored from one side would show on one part and not on the other.
    store.transaction([&] {
        if (!crossReferenceIds(store, scope, id, other).isEmpty())
            return; // linked already: asking again changes nothing
        store.create(links, scope, QJsonObject{{u"ownerId"_s, id}, {u"partId"_s, other}}, author);
        store.create(links, scope, QJsonObject{{u"ownerId"_s, other}, {u"partId"_s, id}}, author);
    });
    return Response::json(QJsonObject{{u"id"_s, other}});
}

Response removeCrossReference(RequestContext &ctx)
{
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &parts = schemaOf(store, u"parts"_s);
    RightsGuard::require(ctx.session, parts, RightsGuard::Action::Edit);
    const qint64 id = ctx.idParam(u"id"_s);
    // The other part is not looked up as a record. Whether there is a link to remove decides the
    // answer, and without one the reply is the 404 below.
    const qint64 other = ctx.idParam(u"other"_s);
    RecordAccess::requireRecord(ctx, parts, id);
    const RecordScope scope = RecordAccess::scope(ctx);
    const CollectionSchema &links = schemaOf(store, u"part-cross-references"_s);
    const ChangeAuthor author = RecordAccess::author(ctx);
    // Set inside the transaction and tested after it, so the 404 is thrown when the transaction is
    // already over and has changed nothing.
    bool removed = false;
    store.transaction([&] {
        for (const qint64 link : crossReferenceIds(store, scope, id, other)) {
            store.remove(links, scope, link, author);
            removed = true;
        }
    });
    if (!removed)
        throw ApiError(404, u"Part %1 is no cross reference of part %2."_s.arg(other).arg(id));
    return Response::json(QJsonObject{{u"id"_s, other}});
}

// "warehouses/<part id>/parts/list": the stock lines of a part.
Response stockOfPart(RequestContext &ctx)
{
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &parts = schemaOf(store, u"parts"_s);
    RightsGuard::require(ctx.session, parts, RightsGuard::Action::View);
    const qint64 id = ctx.idParam(u"id"_s);
    RecordAccess::requireRecord(ctx, parts, id);
    const CollectionSchema &lines = schemaOf(store, u"warehouse-parts"_s);
    RecordScope scope = RecordAccess::scope(ctx);
    // The part comes from the path, where it was checked above, and not from the query that
    // ListRequest reads.
    scope.fixed = {{u"partId"_s, id}};
    const ListRequest request = ListRequest::fromQuery(ctx.request.query());
    return RecordAccess::listReply(store.list(lines, scope, request), lines, ctx.session.tenant,
                                   request.toolTipsAndColors);
}

} // namespace

// The SQL in this file names tables and fields by hand, so renaming a field of "stock-units" or
// "part-cross-references" here means changing those texts too. The views "warehouse-parts" and
// "part-log" read the ledger's own rows: the first folds them into stock lines, the second shows
// them one by one.
void StockLedger::declare(CollectionCatalogue &catalogue)
{
    // The ledger: received units count up, taken ones down. "type" is the kind of
    // order ("StockOrder", "WorkOrder", "TransitionOrder"), "activity" its text.
    catalogue.declare(u"stock-units"_s).rights(u"parts"_s).sort(u"date||DESC"_s).readOnly().internal()
        .fields(u"partId warehouseId serialNumber quantity:real price:real date:datetime type orderId orderName "
                u"activity lineId"_s)
        .toOne(u"part"_s, u"parts"_s, u"partId"_s)
        .toOne(u"warehouse"_s, u"warehouses"_s, u"warehouseId"_s)
        .index(u"lineId"_s)
        .index(u"partId warehouseId quantity"_s)
        .index(u"warehouseId partId quantity"_s);

    // A part's stock per warehouse and serial number.
    catalogue.declare(u"warehouse-parts"_s).rights(u"parts"_s).sort(u"warehouseName"_s).readOnly().internal()
        .fields(u"partId warehouseId serialNumber"_s)
        .lookup(u"warehouseName"_s, u"warehouseId"_s, u"warehouses"_s, u"name"_s)
        .computed(u"quantity:real"_s, kLineQuantity)
        .queryHook(&stockLines)
        .viewOf(u"stock-units"_s);

    // The usage log of a part, read from the ledger.
    catalogue.declare(u"part-log"_s).rights(u"parts"_s).sort(u"date||DESC"_s).readOnly()
        .fields(u"partId date:datetime orderName quantity:real price:real activity orderId type"_s)
        .viewOf(u"stock-units"_s)
        .childOf(u"parts"_s, u"partId"_s, u"log"_s);

    // Cross references, kept once from each side: "partId" is the linked part.
    catalogue.declare(u"part-cross-references"_s).rights(u"parts"_s).sort(u"partId"_s).readOnly()
        .fields(u"ownerId partId"_s)
        .lookup(u"partMake"_s, u"partId"_s, u"parts"_s, u"make"_s)
        .lookup(u"partName"_s, u"partId"_s, u"parts"_s, u"name"_s)
        .lookup(u"partNumber"_s, u"partId"_s, u"parts"_s, u"partNumber"_s)
        .lookup(u"partBarcode"_s, u"partId"_s, u"parts"_s, u"barcode"_s)
        .computed(u"quantity:real"_s,
                  u"(SELECT COALESCE(SUM(u.\"quantity\"), 0) FROM rec_stock_units u WHERE u.tenant_id = t.tenant_id "
                  u"AND u.\"partId\" = t.\"partId\")"_s)
        .index(u"ownerId partId"_s)
        .childOf(u"parts"_s, u"ownerId"_s, u"cross-reference-parts"_s);

    // Each computed text sees the parts row as t. quantityTotal adds the stock of linked parts to
    // the part's own: 6 of its own and 4 of a linked part give 10. When a list names a warehouse,
    // warehouseSums replaces quantitySum, quantitySumBySerialNumber and priceTotal; quantity and
    // quantityTotal still count all warehouses.
    catalogue.declare(u"parts"_s)
        .computed(u"quantity:real"_s, stockSql())
        .computed(u"quantitySum:real"_s, stockSql())
        .computed(u"quantitySumBySerialNumber:real"_s, stockSql(u" AND COALESCE(u.\"serialNumber\", '') <> ''"_s))
        .computed(u"priceTotal:real"_s, kPriceTotal)
        .computed(u"crossReference"_s, kCrossReference)
        .computed(u"quantityReference:real"_s, kQuantityReference)
        .computed(u"quantityTotal:real"_s, u"("_s + stockSql() + u" + "_s + kQuantityReference + u')')
        // The parts a work, stock or transition order lists, picked on its page among
        // those in stock.
        .namesFor(u"work-orders stock-orders transition-orders"_s,
                  u"id name make partNumber barcode quantitySum quantitySumBySerialNumber"_s)
        // A warehouse's stock list counts the stock in that warehouse.
        .rowValues(&warehouseSums)
        .toMany(u"warehouseParts"_s, u"warehouse-parts"_s, u"partId"_s)
        // No index on "category": with one the store would gather every part of a
        // category and sort them instead of walking the parts by id until a page is full.
        .queryHook(&StockLedger::where)
        .counter(u"items"_s, [](const RecordStore &store, const QString &tenant, qint64 id) -> qint64 {
            // Counts stock lines, not units, with the grouping and the "> 0" of stockLines, which
            // keeps the number in step with the rows stockOfPart lists. Units of 6 and -2 in one
            // warehouse count as 1, units of 3 and -3 as 0.
            return scalarCount(store,
                               u"SELECT COUNT(*) FROM (SELECT 1 FROM rec_stock_units u WHERE u.tenant_id = ? "
                               u"AND u.\"partId\" = ? GROUP BY u.\"warehouseId\", COALESCE(u.\"serialNumber\", '') "
                               u"HAVING SUM(u.\"quantity\") > 0)"_s,
                               {tenant, id});
        })
        .counter(u"logs"_s, [](const RecordStore &store, const QString &tenant, qint64 id) -> qint64 {
            // Counts every unit whatever its sign, as the log has a row for each.
            return scalarCount(store, u"SELECT COUNT(*) FROM rec_stock_units WHERE tenant_id = ? AND \"partId\" = ?"_s,
                               {tenant, id});
        })
        .counter(u"crossReferences"_s, [](const RecordStore &store, const QString &tenant, qint64 id) -> qint64 {
            // Counts the rows the part owns. Counting those that name it in "partId" as well would
            // double the number, since a link is stored from both sides.
            return scalarCount(store,
                               u"SELECT COUNT(*) FROM rec_part_cross_references WHERE tenant_id = ? AND \"ownerId\" = ?"_s,
                               {tenant, id});
        });
}

void StockLedger::install(Router &router)
{
    router.post(u"parts/:id/cross-reference-parts"_s, RecordAccess::idempotent(&addCrossReference));
    router.del(u"parts/:id/cross-reference-parts/:other"_s, &removeCrossReference);
    router.get(u"warehouses/:id/parts/list"_s, &stockOfPart);
}

SqlFragment StockLedger::where(const FilterContext &, const QUrlQuery &query)
{
    // Both conditions are optional and joined by AND. Parameters are appended in the order of
    // their question marks, so a new condition must add its text and its values at the same place.
    SqlFragment where;
    const QString warehouse = query.queryItemValue(u"warehouseId"_s, QUrl::FullyDecoded).trimmed();
    if (!warehouse.isEmpty()) {
        bool ok = false;
        const qint64 id = warehouse.toLongLong(&ok);
        // Text that is no number is refused here, which lets listedWarehouse read the same
        // parameter later without a check. At most 32 characters of it are repeated in the
        // message.
        if (!ok || id < 0)
            throw ApiError(400, u"\"warehouseId\" must be a warehouse id, not \"%1\"."_s.arg(warehouse.left(32)));
        // 0 adds no condition. For a part without units in the warehouse the sum is null, and null
        // > 0 keeps it out of the list without a COALESCE.
        if (id > 0) {
            where.sql = u"(SELECT SUM(u.\"quantity\") FROM rec_stock_units u WHERE u.tenant_id = t.tenant_id "
                        u"AND u.\"partId\" = t.id AND u.\"warehouseId\" = ?) > 0"_s;
            where.params.append(id);
        }
    }
    const QString category = query.queryItemValue(u"categoryId"_s, QUrl::FullyDecoded).trimmed();
    if (!category.isEmpty()) {
        if (!kCategoryCode.match(category).hasMatch())
            throw ApiError(400, u"\"categoryId\" must be a category code such as \"1.2.\", not \"%1\"."_s
                                    .arg(category.left(32)));
        // Every code under "1." sorts from "1." up to, not including, "1/".
        QString after = category;
        // The last character is the dot the pattern demands, and one up from it is the slash. For
        // "1.2." the range ends before "1.2/", so "1.2.7." is in, while "1.3." is out and so is
        // "1.20.", because the digit 0 sorts after the slash.
        after.back() = QChar(after.back().unicode() + 1);
        if (!where.isEmpty())
            where.sql += u" AND "_s;
        where.sql += u"t.\"category\" >= ? AND t.\"category\" < ?"_s;
        where.params << category << after;
    }
    return where;
}

double StockLedger::stockOf(const RecordStore &store, const QString &tenant, qint64 part, qint64 warehouse,
                            const QString &serial)
{
    // The result can be negative when more was taken than the ledger holds. A stored null and a
    // stored empty serial number count as the same, and numbered units are not added in for an
    // empty `serial`.
    return store.database()
        .scalar(u"SELECT COALESCE(SUM(\"quantity\"), 0) FROM rec_stock_units WHERE tenant_id = ? AND \"partId\" = ? "
                u"AND \"warehouseId\" = ? AND COALESCE(\"serialNumber\", '') = ?"_s,
                {tenant, part, warehouse, serial})
        .toDouble();
}

double StockLedger::receivedPrice(const RecordStore &store, const QString &tenant, qint64 part, const QString &serial)
{
    // The highest price among units that came in, over all warehouses: 30 and 31 give 31, nothing
    // received gives 0. Taken units have a price too, but their negative quantity keeps them out.
    QString sql = u"SELECT COALESCE(MAX(\"price\"), 0) FROM rec_stock_units WHERE tenant_id = ? AND \"partId\" = ? "
                  u"AND \"quantity\" > 0"_s;
    QVariantList values{tenant, part};
    // Unlike in stockOf, an empty serial number does not narrow the search here: units with and
    // without a number count.
    if (!serial.isEmpty()) {
        sql += u" AND \"serialNumber\" = ?"_s;
        values << serial;
    }
    return store.database().scalar(sql, values).toDouble();
}

// Brings the units of one line in one warehouse to `quantity`, a signed total and not a
// difference: -5 means the line has taken 5. Calling it again with the same total leaves the stock
// as it is. No transaction is opened here, so removing the old units and creating the new one
// stand or fall together only within one of the caller's.
void StockLedger::setUnits(RequestContext &ctx, const RecordScope &scope, const LineUnits &line, double quantity)
{
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &units = schemaOf(store, u"stock-units"_s);
    QList<qint64> held;
    double before = 0;
    // The line id alone is not enough. Lines of different order types are numbered in their own
    // collections and may share an id, and a move has two units under one line id, one in each
    // warehouse, of which only this warehouse's may be replaced.
    for (const QJsonObject &unit : store.readByKey(units, scope, u"lineId"_s, {line.lineId})) {
        if (unit.value(u"type"_s).toString() != line.type
            || unit.value(u"warehouseId"_s).toInteger() != line.warehouseId)
            continue;
        held << unit.value(u"id"_s).toInteger();
        before += unit.value(u"quantity"_s).toDouble();
    }
    // What the stock gains or loses by this write. A line that took 2 and now takes 5 goes from -2
    // to -5, a change of -3, so only 3 more have to be there.
    const double change = quantity - before;
    // A line that takes less than it did returns units: it never needs stock, even
    // where the ledger lacks what the line took.
    const bool returning = line.recorded && quantity >= *line.recorded - 1e-9;
    // The stock matters only when it shrinks and the line takes more than recorded. With -5
    // recorded, no unit in the ledger and a new quantity of -3, the change is -3, yet the write
    // passes as a return. The 1e-9 absorbs the rounding in sums of decimals.
    if (change < -1e-9 && !returning) {
        const double stock = stockOf(store, scope.tenant, line.partId, line.warehouseId, line.serialNumber);
        // The stock still includes the line's old units, which is why the change is added and not
        // the quantity. With a change of -3, a stock of 3 leaves 0 and passes, a stock of 1 leaves
        // -2 and is refused.
        if (stock + change < -1e-9) {
            // The names are needed for the messages alone, so they are read only once the write is
            // bound to be refused.
            const QString part = ShopValues::partRecord(ctx, scope, line.partId).value(u"name"_s).toString();
            const std::optional<QJsonObject> warehouse =
                store.read(schemaOf(store, u"warehouses"_s), scope, line.warehouseId);
            // Without a warehouse record to name, the message falls back on the id.
            const QString place = warehouse ? warehouse->value(u"name"_s).toString() : QString::number(line.warehouseId);
            // Units the warehouse holds by serial number are taken by their numbers only.
            if (line.serialNumber.isEmpty() && std::max(0.0, stock) < 1e-9) {
                // Asked only when no unnumbered unit is left. Numbers whose units sum to more than
                // 0 are offered: if SN-7731 came in and was taken and SN-7732 only came in, the
                // message names SN-7732.
                QSqlQuery numbered = store.database().exec(
                    u"SELECT \"serialNumber\" FROM rec_stock_units WHERE tenant_id = ? AND \"partId\" = ? AND "
                    u"\"warehouseId\" = ? AND COALESCE(\"serialNumber\", '') <> '' GROUP BY \"serialNumber\" "
                    u"HAVING SUM(\"quantity\") > 0 ORDER BY \"serialNumber\""_s,
                    {scope.tenant, line.partId, line.warehouseId});
                QStringList serials;
                while (numbered.next())
                    serials.append(numbered.value(0).toString());
                if (!serials.isEmpty())
                    throw ApiError(400, u"Warehouse \"%1\" holds part \"%2\" only by serial number: choose one of %3."_s
                                            .arg(place, part, serials.join(u", "_s)));
            }
            // A negative stock is reported as 0. Twelve significant digits are enough for the
            // largest quantity with its three decimals and hide float noise, so 0.1 + 0.2 reads as
            // 0.3.
            throw ApiError(400, line.serialNumber.isEmpty()
                                    ? u"Warehouse \"%1\" holds only %2 of part \"%3\"."_s.arg(
                                          place, QString::number(std::max(0.0, stock), 'g', 12), part)
                                    : u"Warehouse \"%1\" does not hold part \"%2\" with serial number \"%3\"."_s.arg(
                                          place, part, line.serialNumber));
        }
    }
    // The stock checks are done by now, so a refusal above has not touched the ledger. Old units
    // are removed and not adjusted, which leaves the line with one unit at most in this warehouse,
    // dated at the time of this write.
    const ChangeAuthor author = RecordAccess::author(ctx);
    for (const qint64 id : std::as_const(held))
        store.remove(units, scope, id, author);
    // A quantity of 0 is how a line gives up its units: the old ones are gone, and no empty unit
    // is left to show in the part's log.
    if (std::fabs(quantity) < 1e-12)
        return;
    store.create(units, scope,
                 QJsonObject{{u"partId"_s, line.partId}, {u"warehouseId"_s, line.warehouseId},
                             {u"serialNumber"_s, line.serialNumber}, {u"quantity"_s, quantity},
                             {u"price"_s, line.price}, {u"date"_s, StoredTime::dateTimeText(scope.now)},
                             {u"type"_s, line.type}, {u"orderId"_s, line.orderId}, {u"orderName"_s, line.orderName},
                             {u"activity"_s, line.activity}, {u"lineId"_s, line.lineId}},
                 author);
}

// Inserts directly and not through setUnits, so no stock check runs and the sample figures must
// balance by themselves. Nothing here looks for earlier samples: a second call for the same tenant
// adds them all again.
void StockLedger::seed(const RecordStore &store, const QString &tenant, const QList<qint64> &parts,
                       const QList<qint64> &warehouses, const QList<qint64> &vendors, const QDateTime &now)
{
    const CollectionSchema *units = store.catalogue().find(u"stock-units"_s);
    const CollectionSchema *orders = store.catalogue().find(u"stock-orders"_s);
    const CollectionSchema *lines = store.catalogue().find(u"stock-order-parts"_s);
    const CollectionSchema *moves = store.catalogue().find(u"transition-orders"_s);
    const CollectionSchema *moveLines = store.catalogue().find(u"transition-order-parts"_s);
    // The samples use parts 0 to 3 and warehouses 0 and 1 by index, and QList::at must not be
    // given an index outside the list. With fewer records, nothing is written at all.
    if (!units || !orders || !lines || !moves || !moveLines || parts.size() < 4 || warehouses.size() < 2)
        return;
    RecordScope scope;
    scope.tenant = tenant;
    const auto when = [&](int daysAgo) { return StoredTime::dateTimeText(now.addDays(-daysAgo)); };
    // The names the order lists show.
    const auto textOf = [&](const QString &path, qint64 id, const QString &field) {
        // An undeclared collection, an id of 0 or a missing record gives an empty text, so the
        // order headers can be built without a vendor.
        const CollectionSchema *schema = store.catalogue().find(path);
        const std::optional<QJsonObject> record = schema && id > 0 ? store.read(*schema, scope, id) : std::nullopt;
        return record ? record->value(field).toString() : QString();
    };
    // Goes from the warehouse to its userId and from there to the user's name. Without an assignee
    // the id is 0 and textOf returns an empty text.
    const auto assignee = [&](qint64 warehouse) {
        const CollectionSchema *schema = store.catalogue().find(u"warehouses"_s);
        const std::optional<QJsonObject> record = schema ? store.read(*schema, scope, warehouse) : std::nullopt;
        return record ? textOf(u"users"_s, record->value(u"userId"_s).toInteger(), u"name"_s) : QString();
    };
    // `part` is an index into `parts`, but `warehouse` is already a record id. The quantity must
    // come with its sign, negative for units that leave.
    const auto unit = [&](int part, qint64 warehouse, double quantity, double price, const QString &serial,
                          int daysAgo, const QString &type, qint64 order, qint64 line, const QString &activity) {
        // The order name is the prefix and the id, so stock order 12 becomes "SO-12".
        const QString prefix = type == u"WorkOrder"_s ? u"WO-"_s : type == u"StockOrder"_s ? u"SO-"_s : u"TO-"_s;
        return QJsonObject{{u"partId"_s, parts.at(part)}, {u"warehouseId"_s, warehouse},
                           {u"serialNumber"_s, serial}, {u"quantity"_s, quantity}, {u"price"_s, price},
                           {u"date"_s, when(daysAgo)}, {u"type"_s, type}, {u"orderId"_s, order},
                           {u"orderName"_s, prefix + QString::number(order)}, {u"activity"_s, activity},
                           {u"lineId"_s, line}};
    };

    // The stock orders that brought the stock: part, quantity, price, serial number.
    struct Received
    {
        // An index into `parts`, not a record id.
        int part;
        double quantity;
        double price;
        QString serial;
    };
    struct Bought
    {
        // An index into `warehouses`, not a record id.
        int warehouse;
        int daysAgo;
        QString invoice;
        QList<Received> lines;
    };
    // Part 1 comes on two lines of 1 because a line has room for one serial number. The 24 of part
    // 2 in the second warehouse must cover the 4 that are moved out of it below.
    const QList<Bought> bought{
        {0, 6, u"INV-5521"_s, {{0, 6, 30.0, {}}, {3, 2, 48.0, {}}}},
        {1, 5, u"INV-5534"_s, {{0, 4, 31.0, {}}}},
        {0, 8, u"INV-5540"_s, {{1, 1, 420.0, u"SN-7731"_s}, {1, 1, 420.0, u"SN-7732"_s}, {0, 4, 30.0, {}}}},
        {1, 12, u"INV-5602"_s, {{2, 24, 4.25, {}}}},
    };
    // Units are gathered and inserted last, since each one names its order and its line, whose ids
    // exist only after those are stored.
    QList<QJsonObject> ledger;
    for (int i = 0; i < bought.size(); ++i) {
        const Bought &order = bought.at(i);
        const qint64 warehouse = warehouses.at(order.warehouse);
        double total = 0;
        QStringList numbers;
        for (const Received &line : order.lines) {
            // The price is rounded to cents before it is multiplied. The first order comes to 6 *
            // 30 + 2 * 48 = 276.
            total += ShopValues::money(line.price) * line.quantity;
            const QString number = textOf(u"parts"_s, parts.at(line.part), u"partNumber"_s);
            // A part on several lines is named once, as on the third order, where two lines bring
            // part 1.
            if (!numbers.contains(number))
                numbers << number;
        }
        // Vendors are used in turn: with three of them the fourth order gets the first again. The
        // test for an empty list must come first, as a remainder by 0 is undefined; the order then
        // stores null as its vendor.
        const qint64 vendor = vendors.isEmpty() ? 0 : vendors.value(i % vendors.size());
        const QJsonObject header{{u"date"_s, when(order.daysAgo)}, {u"invoiceNumber"_s, order.invoice},
                                 {u"vendorId"_s, vendor > 0 ? QJsonValue(vendor) : QJsonValue()},
                                 {u"vendorName"_s, textOf(u"vendors"_s, vendor, u"name"_s)},
                                 {u"warehouseId"_s, warehouse},
                                 {u"warehouseName"_s, textOf(u"warehouses"_s, warehouse, u"name"_s)},
                                 {u"partNumbers"_s, numbers.join(u", "_s)}, {u"total"_s, total}};
        // The header goes in before its lines because they store its id.
        const qint64 id = store.insertMany(*orders, scope, {header}).value(0);
        for (const Received &line : order.lines) {
            const qint64 lineId =
                store.insertMany(*lines, scope,
                                 {{{u"stockOrderId"_s, id}, {u"partId"_s, parts.at(line.part)},
                                   {u"serialNumber"_s, line.serial}, {u"quantity"_s, line.quantity},
                                   {u"price"_s, line.price}}})
                    .value(0);
            // The unit repeats the part, quantity, price and serial number of its line, so the
            // sums over the ledger agree with the orders shown.
            ledger << unit(line.part, warehouse, line.quantity, line.price, line.serial, order.daysAgo,
                           u"StockOrder"_s, id, lineId, u"Received"_s);
        }
    }
    // Four filters moved on from the second warehouse to the first.
    const qint64 move = store.insertMany(*moves, scope,
                                         {{{u"date"_s, when(2)}, {u"warehouseFromId"_s, warehouses.at(1)},
                                           {u"warehouseToId"_s, warehouses.at(0)},
                                           {u"warehouseFromName"_s, textOf(u"warehouses"_s, warehouses.at(1), u"name"_s)},
                                           {u"warehouseToName"_s, textOf(u"warehouses"_s, warehouses.at(0), u"name"_s)},
                                           {u"userFrom"_s, assignee(warehouses.at(1))},
                                           {u"userTo"_s, assignee(warehouses.at(0))},
                                           {u"userName"_s, assignee(warehouses.at(1))},
                                           {u"partNumbers"_s, textOf(u"parts"_s, parts.at(2), u"partNumber"_s)}}})
                            .value(0);
    const qint64 moveLine = store.insertMany(*moveLines, scope,
                                             {{{u"transitionOrderId"_s, move}, {u"partId"_s, parts.at(2)},
                                               {u"serialNumber"_s, QString()}, {u"quantity"_s, 4}}})
                                .value(0);
    // A move is two units under one line id, equal but for sign and warehouse, so the part's whole
    // stock and its worth stay the same. The second warehouse goes from 24 to 20 and the first
    // from 0 to 4.
    ledger << unit(2, warehouses.at(1), -4, 4.25, {}, 2, u"TransitionOrder"_s, move, moveLine, u"Moved out"_s)
           << unit(2, warehouses.at(0), 4, 4.25, {}, 2, u"TransitionOrder"_s, move, moveLine, u"Moved in"_s);
    store.insertMany(*units, scope, ledger);
}

} // namespace standin
