/*
 * Prepares, previews and saves the settlements of carriers and staff users, with one code path for
 * both and a PayeeKind row for what differs. Each request goes through PreparedPayee::read, which
 * checks the right, loads the payee and collects the items. The prepare handlers answer rows and
 * totals, and preview draws a PDF without storing anything. Saving works the sums out again from
 * the items the body lists, compares them with the body's figures, and only then writes the
 * settlement, its items and the payee in one transaction.
 */
#include "server/settlements/payeepreparationroutes.h"

#include "server/catalogue/settlementdocumentroutes.h"
#include "server/http/apierror.h"
#include "server/http/requestcontext.h"
#include "server/http/response.h"
#include "server/http/router.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/recordaccess.h"
#include "server/records/recordstore.h"
#include "server/settlements/settlementrequest.h"

#include <QJsonArray>

#include <cmath>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

using namespace SettlementRequest;
using Calculator = SettlementCalculator;
using Kind = SettlementCalculator::Kind;
using Item = SettlementCalculator::DriverItem;
using ItemKind = SettlementCalculator::ItemKind;
using Sums = SettlementCalculator::PayeeSums;

// Reads an id given as a number or as a string of digits; anything else gives 0, which the callers
// treat as no record.
qint64 idOf(const QJsonValue &value)
{
    return value.isString() ? value.toString().toLongLong() : value.toInteger();
}

// What differs between a carrier's and a staff user's settlement.
struct PayeeKind
{
    Kind kind;
    const char *collection;   // of the payee
    const char *key;          // the settlement's field naming the payee
    const char *name;         // in texts
    const char *type;         // the settlement's "type"
    const char *charges;      // the collection of its charges
    const char *chargesKey;   // the save body's array of charges
    const char *totalKey;     // under "total" of a preparation
};

// The values are matched to the fields by position, so a field added to PayeeKind needs a value at
// the same place in both rows.
const PayeeKind kCarrier{Kind::Carrier, "carriers", "carrierId", "Carrier", "Carrier", "carrier-charges",
                         "carrierCharges", "carrier"};
const PayeeKind kStaff{Kind::Staff, "users", "userId", "User", "Staff", "user-charges", "userCharges", "user"};

// One payee's preparation as a request asks for it.
struct PreparedPayee
{
    // Points to one of the two constants above, which outlive every request; it is not owned.
    const PayeeKind *kind = nullptr;
    QJsonObject payee;
    // With 0 no company is chosen, and companyName then stays empty.
    qint64 companyId = 0;
    QString companyName;
    // An invalid date means that no cutoff was given.
    QDate cutoff;
    Calculator::DriverPreparation items;

    // Right "settlements" (else 403), a payee of the caller's tenant (else 404),
    // the company and the cutoff date (else 400).
    static PreparedPayee read(RequestContext &ctx, const PayeeKind &kind, qint64 payeeId, const QJsonValue &company,
                              const QString &companyKey, const QJsonValue &cutoff, bool withSkipped)
    {
        // The right is checked first, so a caller without it gets 403 whether or not the payee
        // exists.
        requireRight(ctx);
        PreparedPayee p;
        p.kind = &kind;
        const RecordStore &store = RecordAccess::store(ctx);
        const RecordScope scope = fullScope(ctx);
        // An id of 0 or below never reaches the store and ends in the same 404 as an unknown
        // payee.
        const std::optional<QJsonObject> payee =
            payeeId > 0 ? store.read(*store.catalogue().find(QLatin1String(kind.collection)), scope, payeeId) : std::nullopt;
        if (!payee)
            throw ApiError(404, u"%1 %2 not found."_s.arg(QLatin1String(kind.name)).arg(payeeId));
        p.payee = *payee;
        p.companyId = companyOf(ctx, company, companyKey);
        if (p.companyId > 0) {
            if (const auto record = store.read(*store.catalogue().find(u"companies"_s), scope, p.companyId))
                p.companyName = record->value(u"name"_s).toString();
        }
        // A missing or null date reads as an empty string and stands for no cutoff; other text
        // goes through dateOf.
        const QString day = cutoff.toString();
        p.cutoff = day.isEmpty() ? QDate() : dateOf(day);
        // The payee's items are collected once here. With withSkipped the items marked as paid are
        // among them, so that they can be shown or refused by name.
        p.items = calculator(ctx, p.companyId, p.cutoff).preparePayee(kind.kind, payeeId, withSkipped);
        return p;
    }

    // The counted items' sums, with a staff user's paycheck in cents.
    Sums sums(qint64 paycheck = 0) const { return Calculator::sums(items, false, paycheck); }

    // The settlement record the sums make (not stored).
    QJsonObject settlement(const Sums &sums, QDate date) const
    {
        // The record begins with the figures of the sums, and the fields about the payee are laid
        // over it, replacing a field of the same name. The payee's id goes under "carrierId" or
        // "userId", depending on the kind.
        QJsonObject record = sums.record();
        const QString name = payee.value(u"name"_s).toString();
        const QJsonObject about{
            {QLatin1String(kind->key), payee.value(u"id"_s)},
            {u"type"_s, QLatin1String(kind->type)},
            {u"name"_s, name},
            {u"payToName"_s, name},
            {u"companyName"_s, companyName},
            {u"invoicingCompanyId"_s, companyId},
            {u"date"_s, date.isValid() ? QJsonValue(date.toString(Qt::ISODate)) : QJsonValue()},
            {u"cutoffDate"_s, cutoff.isValid() ? QJsonValue(cutoff.toString(Qt::ISODate)) : QJsonValue()},
        };
        for (auto it = about.constBegin(); it != about.constEnd(); ++it)
            record.insert(it.key(), it.value());
        return record;
    }
};

QJsonValue amount(const QJsonObject &record, const QString &key)
{
    // JSON has no form for infinity or NaN, so such a number becomes 0. A missing value or one
    // that is not a number passes through unchanged.
    const QJsonValue value = record.value(key);
    return value.isDouble() && !std::isfinite(value.toDouble()) ? QJsonValue(0) : value;
}

QJsonObject movementRow(const PreparedPayee &prep, const Item &item)
{
    const QJsonObject &leg = item.record;
    // A leg whose order was not loaded gets an empty object here, so the order's columns fall back
    // or stay empty and the row is still made.
    const QJsonObject order = prep.items.orders.value(idOf(leg.value(u"orderId"_s)));
    const qint64 generalOrder = idOf(order.value(u"generalOrderId"_s));
    // An order that names itself as its general order is no suborder. Order 41 under general order
    // 40 is one; order 40 under 40, or an order with none, is "General".
    const bool suborder = generalOrder > 0 && generalOrder != idOf(order.value(u"id"_s));
    const QString company = order.value(u"invoicingCompanyName"_s).toString();
    const QString load = leg.value(u"loadNumber"_s).toString();
    // The leg's own load number and rate come before the order's, and the order's company name
    // before that of the preparation. QJsonObject stores no key for an undefined value, so a leg
    // without its order has no "status" or "dispatchNotes" in the row.
    return {{u"settlementInclude"_s, item.included},
            {u"settlementSkipped"_s, item.skipped},
            {u"movementId"_s, leg.value(u"id"_s)},
            {u"orderId"_s, leg.value(u"orderId"_s)},
            {u"loadNumber"_s, load.isEmpty() ? order.value(u"loadNumber"_s) : QJsonValue(load)},
            {u"loaded"_s, leg.value(u"status"_s).toString() == QLatin1String("Empty") ? u"No"_s : u"Yes"_s},
            {u"invoicingCompanyName"_s, company.isEmpty() ? prep.companyName : company},
            {u"type"_s, suborder ? u"Suborder"_s : u"General"_s},
            {u"status"_s, order.value(u"status"_s)},
            {u"origin"_s, leg.value(u"origin"_s)},
            {u"destination"_s, leg.value(u"destination"_s)},
            {u"startDate"_s, leg.value(u"startDate"_s)},
            {u"endDate"_s, leg.value(u"endDate"_s)},
            {u"rate"_s, leg.value(u"rate"_s).isDouble() ? amount(leg, u"rate"_s) : amount(order, u"rate"_s)},
            {u"distance"_s, amount(leg, u"distance"_s)},
            {u"grossPay"_s, amount(leg, u"payUnit"_s)},
            {u"orderFiles"_s, order.value(u"filesTypes"_s).toString()},
            {u"dispatchNotes"_s, order.value(u"dispatchNotes"_s)}};
}

QJsonObject chargeRow(const Item &item)
{
    const QJsonObject &charge = item.record;
    QJsonObject row{{u"settlementInclude"_s, item.included}, {u"settlementSkipped"_s, item.skipped},
                    {u"accountName"_s, charge.value(u"expenseAccount"_s)}};
    // A field that the charge lacks is undefined and therefore left out of the row, not sent as
    // null.
    for (const char *key : {"id", "date", "type", "rate", "description", "recurringChargeId", "orderId"})
        row.insert(QLatin1String(key), charge.value(QLatin1String(key)));
    return row;
}

PreparedPayee readPreparation(RequestContext &ctx, const PayeeKind &kind)
{
    const QJsonObject body = ctx.jsonObject();
    const QJsonValue hidden = body.value(u"showHidden"_s);
    // Missing and null both count as false. Text such as "true" is refused, because toBool would
    // quietly read it as false.
    if (!hidden.isUndefined() && !hidden.isNull() && !hidden.isBool())
        throw ApiError(400, u"\"showHidden\" must be true or false."_s);
    return PreparedPayee::read(ctx, kind, ctx.idParam(u"id"_s), body.value(u"settlementCompanyId"_s),
                               u"settlementCompanyId"_s, body.value(u"cutoffDate"_s), hidden.toBool());
}

Response prepareMovements(RequestContext &ctx)
{
    const PreparedPayee prep = readPreparation(ctx, kCarrier);
    QJsonArray rows;
    // The rows show each item of the preparation, including those not counted; "settlementInclude"
    // tells them apart, and the totals below cover the counted ones.
    for (const Item &item : prep.items.movements)
        rows.append(movementRow(prep, item));
    const Sums sums = prep.sums();
    // The distance is rounded to three decimals: 12.34567 becomes 12345.67, then 12346, then
    // 12.346.
    return Response::json(QJsonObject{
        {u"movements"_s, rows},
        {u"total"_s, QJsonObject{{u"carrier"_s, QJsonObject{{u"distance"_s, std::round(sums.distance * 1000.0) / 1000.0},
                                                             {u"grossPay"_s, money(sums.grossPay)},
                                                             {u"movements"_s, money(sums.paycheck)}}}}}});
}

Response prepareCharges(RequestContext &ctx, const PayeeKind &kind)
{
    // The whole preparation is read as for the movements, so both answers about a carrier rest on
    // the same company and cutoff rules.
    const PreparedPayee prep = readPreparation(ctx, kind);
    QJsonArray rows;
    for (const Item &item : prep.items.charges)
        rows.append(chargeRow(item));
    const Sums sums = prep.sums();
    // The totals stand under "carrier" or "user", as the kind's totalKey says, while the three
    // figures inside have the same names for both.
    QJsonObject answer{
        {u"charges"_s, rows},
        {u"total"_s, QJsonObject{{QLatin1String(kind.totalKey),
                                  QJsonObject{{u"deductions"_s, money(sums.deductions)},
                                              {u"reimbursements"_s, money(sums.reimbursements)},
                                              {u"earnings"_s, money(sums.earnings)}}}}}};
    // Staff users have no recurring charges of their own.
    if (kind.kind == Kind::Staff)
        answer.insert(u"recurring"_s, QJsonArray());
    return Response::json(answer);
}

// A staff settlement's paycheck: the flat payment the preparation shows (a number, not negative).
qint64 staffPaycheck(const QJsonObject &body)
{
    // The field must be present as a number: 0 is accepted and means no flat payment, while a
    // missing value or a text gives 400. Later sums and comparisons work in cents, so 1250.5 is
    // carried on as 125050.
    const QJsonValue value = body.value(u"paycheck"_s);
    if (!value.isDouble() || !std::isfinite(value.toDouble()) || value.toDouble() < 0)
        throw ApiError(400, u"\"paycheck\" must be the flat payment, a number not below 0."_s);
    return Calculator::cents(value.toDouble());
}

} // namespace

Response PayeePreparationRoutes::preview(RequestContext &ctx, int type)
{
    // Type 2 is a carrier and any other number is handled as staff, so the caller must pass on
    // only the types meant for this method.
    const PayeeKind &kind = type == 2 ? kCarrier : kStaff;
    const QJsonObject body = ctx.jsonObject();
    // The payee comes from the body under "carrierId" or "userId", unlike the prepare routes,
    // which take it from the path.
    const qint64 payeeId = idOf(body.value(QLatin1String(kind.key)));
    if (payeeId <= 0)
        throw ApiError(400, u"\"%1\" must name a %2."_s.arg(QLatin1String(kind.key), QString::fromLatin1(kind.name).toLower()));
    // Items marked as paid are left out, since save would refuse them.
    const PreparedPayee prep = PreparedPayee::read(ctx, kind, payeeId,
                                                   body.value(u"invoicingCompanyId"_s), u"invoicingCompanyId"_s,
                                                   body.value(u"cutoffDate"_s), false);
    const QString date = body.value(u"settlementDate"_s).toString();
    // The paycheck is read for staff only, so a carrier's body needs none; a carrier's paycheck
    // comes from the movements.
    const Sums sums = prep.sums(kind.kind == Kind::Staff ? staffPaycheck(body) : 0);
    // The settlement date may be empty in a preview and is then null in the record, whereas save
    // hands its date straight to dateOf.
    const QJsonObject figures = prep.settlement(sums, date.isEmpty() ? QDate() : dateOf(date, u"settlementDate"_s));
    Response response = Response::raw(SettlementDocumentRoutes::pdf(figures, figures.value(u"payToName"_s).toString(), {},
                                                                     SettlementDocumentRoutes::shownOn(ctx, figures)),
                                      "application/pdf");
    response.setHeader("Content-Disposition", Response::contentDisposition(u"Settlement_preview.pdf"_s));
    // With "no-cache" a browser has to ask again before it reuses the PDF, so a changed selection
    // is not answered with the old preview.
    response.setHeader("Cache-Control", "no-cache");
    return response;
}

Response PayeePreparationRoutes::save(RequestContext &ctx, const QJsonObject &body)
{
    // Any type other than "Carrier" is saved as staff, so other types must be sorted out before
    // this call.
    const PayeeKind &kind = body.value(u"type"_s).toString() == QLatin1String("Carrier") ? kCarrier : kStaff;
    const qint64 payeeId = idOf(body.value(QLatin1String(kind.key)));
    if (payeeId <= 0)
        throw ApiError(400, u"\"%1\" must name a %2."_s.arg(QLatin1String(kind.key), QString::fromLatin1(kind.name).toLower()));
    // Items marked as paid are read as well, so that listing one gives the message about it below
    // and not the one for an unknown item.
    const PreparedPayee prep = PreparedPayee::read(ctx, kind, payeeId, body.value(u"invoicingCompanyId"_s),
                                                   u"invoicingCompanyId"_s, body.value(u"cutoffDate"_s), true);
    const QDate date = dateOf(body.value(u"date"_s).toString(), u"date"_s);
    // The items the body lists, each an open item of the payee not marked as paid.
    Sums sums;
    // Filled along with the sums, so the items written in the transaction are exactly those the
    // figures were made from.
    QList<QPair<QString, qint64>> attached;   // collection, id
    // Looks up each listed id among the prepared items, adds it to the sums and remembers it for
    // the transaction. The first id that fails throws, and nothing has been stored by then.
    const auto take = [&](ItemKind itemKind, const QList<Item> &items, const QString &key, const QString &what,
                          const QString &collection) {
        for (const qint64 id : entryIds(body, key)) {
            const auto found = std::find_if(items.cbegin(), items.cend(), [id](const Item &item) {
                return idOf(item.record.value(u"id"_s)) == id;
            });
            // The item may have been settled or moved past the cutoff since the client read the
            // preparation, so this is a conflict (409) and not a malformed request.
            if (found == items.cend())
                throw ApiError(409, u"The %1 %2 is no open item of %3 %4."_s.arg(what).arg(id)
                                        .arg(QString::fromLatin1(kind.name).toLower()).arg(payeeId));
            if (found->skipped != 0)
                throw ApiError(409, u"The %1 %2 is marked as paid: it cannot be settled."_s.arg(what).arg(id));
            sums.add(itemKind, *found, false);
            attached.append({collection, id});
        }
    };
    // Movements are taken for carriers only; charges are taken for both kinds, from the array and
    // the collection that the kind names.
    if (kind.kind == Kind::Carrier)
        take(ItemKind::Movement, prep.items.movements, u"movementsForCarrier"_s, u"movement"_s, u"movements"_s);
    take(ItemKind::Charge, prep.items.charges, QLatin1String(kind.chargesKey), u"charge"_s, QLatin1String(kind.charges));
    if (kind.kind == Kind::Staff)
        sums.paycheck += staffPaycheck(body);
    // A staff settlement may consist of the flat payment alone. With a paycheck of 0 and no
    // charges it is refused, while 0 with one charge listed goes through.
    if (attached.isEmpty() && sums.paycheck == 0)
        throw ApiError(409, u"%1 %2 has nothing to settle: no item is left to attach."_s.arg(QLatin1String(kind.name))
                                .arg(payeeId));
    // Compares the figures the client showed with the sums made here. It needs the complete sums,
    // so it comes after the items and the paycheck have been added.
    checkFigures(body, sums, QString::fromLatin1(kind.name).toLower());
    // A flat payment is paid once for a period.
    if (kind.kind == Kind::Staff && sums.paycheck != 0) {
        // The id of an earlier settlement is returned when there is one, and 0 lets the save go
        // on. A staff settlement of charges alone skips this check, so several can be made for a
        // period.
        if (const qint64 paid = calculator(ctx, prep.companyId, prep.cutoff).flatSettlement(kind.kind, prep.payee))
            throw ApiError(409, u"The flat payment of user %1 up to %2 is settled already by settlement %3."_s
                                    .arg(payeeId)
                                    .arg(prep.cutoff.isValid() ? prep.cutoff.toString(Qt::ISODate) : u"no cutoff date"_s)
                                    .arg(paid));
    }

    RecordStore &store = RecordAccess::store(ctx);
    const CollectionCatalogue &catalogue = store.catalogue();
    const RecordScope scope = RecordAccess::scope(ctx);
    // Read before the transaction starts; 0 means that the request names no job, and the field is
    // then left out of the record.
    const qint64 jobId = scheduledJobOf(ctx);
    // The stored figures come from the server's sums, not from the body, whose figures have only
    // been compared with them.
    QJsonObject record = prep.settlement(sums, date);
    // A vendor it pays gives its name with its bank data; a staff user paid through a
    // business of his own is paid through it unless the body names another.
    qint64 vendorId = idOf(body.value(u"vendorId"_s));
    QJsonObject vendor = vendorOf(ctx, vendorId, u"vendorId"_s);
    if (vendor.isEmpty() && kind.kind == Kind::Staff) {
        vendorId = idOf(prep.payee.value(u"payToId"_s));
        // When the staff user's "payToId" names no vendor that can be read, the object stays empty
        // and the user is paid directly.
        vendor = vendorId > 0 ? store.read(*catalogue.find(u"vendors"_s), scope, vendorId).value_or(QJsonObject())
                              : QJsonObject();
    }
    // Must follow the choice of the vendor, because the bank data are drawn from the vendor and
    // the payee together.
    const QJsonObject bank = bankData(vendor, prep.payee);
    for (auto it = bank.constBegin(); it != bank.constEnd(); ++it)
        record.insert(it.key(), it.value());
    // The test is on the vendor's record and not on its id, so an id without a record is never
    // stored. The name replaces the payee's own, which the settlement method put under
    // "payToName".
    if (!vendor.isEmpty()) {
        record.insert(u"vendorId"_s, vendorId);
        record.insert(u"payToName"_s, vendorName(vendor));
    }
    if (jobId > 0)
        record.insert(u"scheduledJobID"_s, jobId);
    const ChangeAuthor author = RecordAccess::author(ctx);
    // Declared outside the transaction because the answer is made from it afterwards.
    QList<QJsonObject> created;
    // The settlement, the links of its items and the payee's flag belong together: if one write
    // fails, none may remain, or items would point to a settlement that does not exist.
    store.transaction([&] {
        // The settlement is created first, since the items need its id.
        created.append(store.create(*catalogue.find(u"settlements"_s), scope, record, author));
        const qint64 settlement = idOf(created.first().value(u"id"_s));
        for (const auto &[collection, id] : std::as_const(attached)) {
            // A movement keeps its carrier's settlement in a field of its own, which
            // carrierLegSeat names, while a charge uses "settlementId". With settlement 812,
            // movement 55 gets 812 in the first field and charge 9 gets it in the second.
            const QString holder = collection == QLatin1String("movements") ? Calculator::carrierLegSeat().settlement
                                                                            : u"settlementId"_s;
            store.update(*catalogue.find(collection), scope, id, {{holder, settlement}}, author);
        }
        // The approval is cleared for carriers and staff alike, and within the transaction, so it
        // stays as it was when the save fails.
        store.update(*catalogue.find(QLatin1String(kind.collection)), scope, payeeId,
                     {{u"settlementApproved"_s, false}}, author);
    });
    return answerSaved(ctx, created);
}

void PayeePreparationRoutes::install(Router &router)
{
    // The ":id" in these paths is the payee's id, a carrier or a user, although the path begins
    // with "settlements". Previewing and saving get no route here; they are public methods for
    // other handlers to call.
    router.post(u"settlements/:id/carrier-prepare-movements"_s, prepareMovements);
    // The lambdas fix the kind, because a route handler receives nothing but the context.
    router.post(u"settlements/:id/carrier-prepare-charges"_s,
                [](RequestContext &ctx) { return prepareCharges(ctx, kCarrier); });
    router.post(u"settlements/:id/staff-prepare-charges"_s,
                [](RequestContext &ctx) { return prepareCharges(ctx, kStaff); });
}

} // namespace standin
