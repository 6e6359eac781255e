/*
 * Serves the steps before a settlement is saved: listing the payees who have something to settle,
 * marking them approved or not, and adding up what a selection would be paid. One Kind value picks
 * the collection and the rules, so drivers, carriers and staff share the same handlers. Each
 * handler checks the right first, then the input, and only then reads or changes payees. The lists
 * and totals take their amounts from a SettlementCalculator built for the requested company and
 * cutoff date; approving writes a flag on the payee record and calculates nothing.
 */
#include "server/settlements/settlementroutes.h"

#include "server/app/servercontext.h"
#include "server/http/apierror.h"
#include "server/http/requestcontext.h"
#include "server/http/response.h"
#include "server/http/router.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/recordaccess.h"
#include "server/records/recordstore.h"
#include "server/records/rightsguard.h"
#include "server/settlements/settlementrecordroutes.h"
#include "server/settlements/settlementrequest.h"

#include <QJsonArray>
#include <QUrlQuery>

#include <cmath>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

using Kind = SettlementCalculator::Kind;

using namespace SettlementRequest;

// The handlers dereference the schema found under this name, so a new Kind needs a case here and a
// declared collection to match.
QString collectionOf(Kind kind)
{
    switch (kind) {
    case Kind::Driver: return u"drivers"_s;
    case Kind::Carrier: return u"carriers"_s;
    case Kind::Staff: return u"users"_s;
    }
    return {};
}

Kind kindOf(const QJsonValue &value, const QString &key)
{
    // toInt gives 0 for a missing value or a fraction, so the type and equality tests keep 1.5 or
    // an absent key from passing as 0, drivers. The number is cast straight to Kind, so the enum's
    // values must stay 0, 1 and 2 in the order the message names.
    if (!value.isDouble() || value.toDouble() != double(value.toInt()) || value.toInt() < 0 || value.toInt() > 2)
        throw ApiError(400, u"\"%1\" must be 0 (drivers), 1 (carriers) or 2 (staff)."_s.arg(key));
    return Kind(value.toInt());
}

// The records of ids, each of the caller's tenant (else 400).
QList<QJsonObject> payees(RequestContext &ctx, Kind kind, const QList<qint64> &ids)
{
    const RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &schema = *store.catalogue().find(collectionOf(kind));
    const QList<QJsonObject> found = store.readMany(schema, fullScope(ctx), ids);
    // bodyIds has removed repeats, so a smaller result means that some id has no record. The loop
    // names the first such id in the request's order: for 4, 9, 12 without a record 9, the 400 is
    // about 9.
    if (found.size() != ids.size()) {
        QSet<qint64> present;
        for (const QJsonObject &record : found)
            present.insert(record.value(u"id"_s).toInteger());
        for (const qint64 id : ids) {
            if (!present.contains(id))
                throw ApiError(400, u"There is no %1 record %2."_s.arg(schema.path()).arg(id));
        }
    }
    return found;
}

QString fullName(const QJsonObject &driver)
{
    const QString full = driver.value(u"driverFullName"_s).toString();
    if (!full.isEmpty())
        return full;
    // Trimming removes the joining space when one of the names is missing, and leaves an empty
    // text when both are.
    return (driver.value(u"firstName"_s).toString() + u' ' + driver.value(u"lastName"_s).toString()).trimmed();
}

Response payeeList(RequestContext &ctx, Kind kind)
{
    requireRight(ctx);
    const QUrlQuery query = ctx.request.query();
    // A missing "invoicingCompanyId" arrives as empty text and means any company, whereas a
    // missing "cutoffDate" is refused by dateOf.
    const qint64 companyId = companyOf(ctx, query.queryItemValue(u"invoicingCompanyId"_s, QUrl::FullyDecoded));
    const QDate cutoff = dateOf(query.queryItemValue(u"cutoffDate"_s, QUrl::FullyDecoded));
    const RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &schema = *store.catalogue().find(collectionOf(kind));
    RecordScope scope = fullScope(ctx);
    // The drivers' selections: one field equal to a key name.
    if (kind == Kind::Driver) {
        for (const auto &[item, field] : {std::pair{u"driverType"_s, u"type"_s}, std::pair{u"payMethod"_s, u"payMethod"_s},
                                          std::pair{u"taxForm"_s, u"taxForm"_s}}) {
            // Presence of the query item decides, not its content: an item given without a value
            // still filters, for an empty field.
            if (query.hasQueryItem(item))
                scope.fixed.append({field, query.queryItemValue(item, QUrl::FullyDecoded)});
        }
    }
    ListRequest all;
    all.skipCount = true;
    all.sort = {{u"id"_s, false}};
    QList<QJsonObject> candidates;
    for (const QJsonValue &value : store.list(schema, scope, all, false).items) {
        const QJsonObject payee = value.toObject();
        // Only an explicit false excludes a payee; a record without the field, or with null in it,
        // counts as active.
        if (payee.value(u"active"_s).isBool() && !payee.value(u"active"_s).toBool())
            continue;
        if (kind == Kind::Driver && payee.value(u"freezePayable"_s).toBool())
            continue;
        candidates.append(payee);
    }
    const SettlementCalculator calc = calculator(ctx, companyId, cutoff);
    // All candidates are calculated in one call, and the rows are then looked up by id. A payee
    // without an entry gets default figures, and hasSomething decides whether he is listed.
    const QHash<qint64, SettlementCalculator::Figures> figures = calc.figures(kind, candidates);
    QJsonArray rows;
    for (const QJsonObject &payee : std::as_const(candidates)) {
        const qint64 id = payee.value(u"id"_s).toInteger();
        if (!SettlementCalculator::hasSomething(kind, payee, figures.value(id)))
            continue;
        QJsonObject row{{u"id"_s, id}, {u"settlementApproved"_s, payee.value(u"settlementApproved"_s).toBool()}};
        if (kind == Kind::Driver) {
            const QString payTo = payee.value(u"payToName"_s).toString();
            row.insert(u"name"_s, fullName(payee));
            // A driver without a separate pay-to name is shown as paid under his own name.
            row.insert(u"payTo"_s, payTo.isEmpty() ? fullName(payee) : payTo);
            row.insert(u"payMethod"_s, payee.value(u"payMethod"_s).toString());
            row.insert(u"payValue"_s, payee.value(u"payValue"_s).toDouble());
            row.insert(u"payToId"_s, payee.value(u"payToId"_s).toInteger());
            row.insert(u"payToOwnerId"_s, payee.value(u"payToOwnerId"_s).toInteger());
            row.insert(u"payValueOwner"_s, payee.value(u"payValueOwner"_s).toDouble());
        } else {
            row.insert(u"name"_s, payee.value(u"name"_s).toString());
            if (kind == Kind::Staff)
                row.insert(u"flatPayment"_s, payee.value(u"flatPayment"_s).toDouble());
        }
        rows.append(row);
    }
    return Response::json(rows);
}

Response setApproved(RequestContext &ctx, bool approved)
{
    requireRight(ctx);
    const QJsonObject body = ctx.jsonObject();
    const Kind kind = kindOf(body.value(u"settlementType"_s), u"settlementType"_s);
    const QList<qint64> ids = bodyIds(body);
    // Called for its check alone; the records it returns are not used.
    payees(ctx, kind, ids);   // every id names a payee of this tenant, before anything changes
    const RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &schema = *store.catalogue().find(collectionOf(kind));
    const RecordScope scope = fullScope(ctx);
    // The flags are written in one transaction, so the selection changes as a unit. The count in
    // the reply is that of distinct ids, including payees whose flag already had this value: [5,
    // "5", 8] answers 2.
    store.transaction([&] {
        const ChangeAuthor author = RecordAccess::author(ctx);
        for (const qint64 id : ids)
            store.update(schema, scope, id, {{u"settlementApproved"_s, approved}}, author);
    });
    return Response::json(QJsonObject{{u"count"_s, ids.size()}});
}

Response totals(RequestContext &ctx)
{
    requireRight(ctx);
    const QJsonObject body = ctx.jsonObject();
    const Kind kind = kindOf(body.value(u"type"_s), u"type"_s);
    if (kind == Kind::Carrier)
        throw ApiError(400, u"Carrier settlements have no total here: \"type\" must be 0 or 2."_s);
    const QDate cutoff = dateOf(body.value(u"cutoffDate"_s).toString());
    const qint64 companyId = companyOf(ctx, body.value(u"invoicingCompanyId"_s));
    const QList<qint64> ids = bodyIds(body);
    QHash<qint64, SettlementCalculator::ManualPaycheck> manual;
    const QJsonValue paychecks = body.value(u"manualPaychecks"_s);
    if (!paychecks.isUndefined() && !paychecks.isNull() && !paychecks.isArray())
        throw ApiError(400, u"\"manualPaychecks\" must be an array."_s);
    // For an absent or null value toArray gives an empty array, so the loop does not run. If an id
    // occurs twice, the later entry replaces the earlier one; a missing "flatUnits" becomes 0.
    for (const QJsonValue &entry : paychecks.toArray()) {
        const QJsonObject paycheck = entry.toObject();
        const QJsonValue id = paycheck.value(u"id"_s);
        const QJsonValue value = paycheck.value(u"value"_s);
        if (!entry.isObject() || !id.isDouble() || id.toInteger() <= 0 || !value.isDouble() || !std::isfinite(value.toDouble()))
            throw ApiError(400, u"Each manual paycheck must be {\"id\": a payee id, \"value\": a number}."_s);
        manual.insert(id.toInteger(), {value.toDouble(), paycheck.value(u"flatUnits"_s).toDouble()});
    }
    const QList<QJsonObject> records = payees(ctx, kind, ids);
    // A flat-salary driver whose paycheck the clerk left as it is draws one unit of
    // his pay value, as his preparation offers it.
    if (kind == Kind::Driver) {
        const int flatSalary = SettlementCalculator::payMethod(u"FlatSalary"_s);
        for (const QJsonObject &driver : records) {
            const qint64 id = driver.value(u"id"_s).toInteger();
            // The clerk's entry takes precedence, even one of 0, because the test is for the id
            // and not for the amount. Without an entry, a pay value of 1200 becomes a manual
            // paycheck of 1200 with 1 unit.
            if (!manual.contains(id) && SettlementCalculator::payMethod(driver.value(u"payMethod"_s)) == flatSalary)
                manual.insert(id, {driver.value(u"payValue"_s).toDouble(), 1.0});
        }
    }
    const SettlementCalculator calc = calculator(ctx, companyId, cutoff);
    // Adding whole cents and converting once at the end keeps binary rounding errors from building
    // up: 10010 and 20005 make 30015, answered as 300.15.
    qint64 total = 0;
    for (const SettlementCalculator::Figures &figures : calc.figures(kind, records, manual))
        total += figures.total();
    return Response::json(QJsonObject{{u"total"_s, money(total)}, {u"count"_s, ids.size()}});
}

} // namespace

// setApproved writes "settlementApproved" to whichever collection the kind selects, so all three
// must declare it. "flatPayment" is declared for users because the staff list shows it.
void SettlementRoutes::declare(CollectionCatalogue &catalogue)
{
    // The driver's pay and deduction fields are declared with the driver record.
    catalogue.declare(u"drivers"_s).fields(u"settlementApproved:bool"_s);
    catalogue.declare(u"carriers"_s).fields(u"settlementApproved:bool"_s);
    catalogue.declare(u"users"_s).fields(u"settlementApproved:bool flatPayment:real"_s);
    // The saved settlement's record, its items and the scheduled job that sends it.
    SettlementRecordRoutes::declare(catalogue);
}

void SettlementRoutes::install(Router &router)
{
    // The lists read every payee's open items: they run beside the serving thread.
    router.get(u"settlements/driver-list"_s, [](RequestContext &ctx) { return payeeList(ctx, Kind::Driver); }).offThread();
    router.get(u"settlements/carrier-list"_s, [](RequestContext &ctx) { return payeeList(ctx, Kind::Carrier); }).offThread();
    router.get(u"settlements/staff-list"_s, [](RequestContext &ctx) { return payeeList(ctx, Kind::Staff); }).offThread();
    // Both routes share one handler that sets a fixed value rather than toggling it, so approving
    // twice leaves the payee approved.
    router.post(u"settlements/approve"_s, RecordAccess::idempotent([](RequestContext &ctx) { return setApproved(ctx, true); }));
    router.post(u"settlements/unapprove"_s, RecordAccess::idempotent([](RequestContext &ctx) { return setApproved(ctx, false); }));
    // A POST because the selection and manual paychecks come in a body; it changes no record, so
    // it is registered without the idempotent wrapper.
    router.post(u"settlements/totals"_s, totals);
}

} // namespace standin
