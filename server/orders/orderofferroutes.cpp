/*
 * Answers bids and EDI tenders over four POST routes. Each handler runs its checks first, then
 * makes its writes in one store transaction, and replies from the record the store's update
 * returned. requireBid and requireOpenTender find the record the path names and throw an ApiError
 * when it cannot be answered. Changes to an existing order go through OrderStatusMachine: begin
 * supplies the order as it stands and write applies the new values. Nothing is kept between
 * requests; the only shared data is the constant list of reject codes.
 */
#include "server/orders/orderofferroutes.h"

#include "server/catalogue/partnercollections.h"
#include "server/edi/ediroutes.h"
#include "server/http/apierror.h"
#include "server/http/requestcontext.h"
#include "server/http/response.h"
#include "server/http/router.h"
#include "server/orders/orderstatusmachine.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/listrequest.h"
#include "server/records/recordaccess.h"
#include "server/records/recordstore.h"
#include "server/records/rightsguard.h"

#include <QJsonArray>

#include <cmath>
#include <optional>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

using Action = OrderStatusMachine::Action;

// The reason codes an EDI answer to a load tender may give for declining it.
const QStringList kRejectReasons{
    u"REJ"_s, u"A13"_s, u"A40"_s, u"A42"_s, u"A43"_s, u"D02"_s, u"A53"_s, u"A80"_s, u"A91"_s, u"A96"_s,
    u"C11"_s, u"C12"_s, u"D30"_s, u"EXD"_s, u"MP2"_s, u"MPL"_s, u"MPT"_s, u"MPW"_s, u"MTC"_s, u"T01"_s,
    u"T02"_s, u"T04"_s, u"T05"_s, u"T06"_s, u"T07"_s, u"TP2"_s, u"TPL"_s, u"TPT"_s, u"TPW"_s,
};

// The path must be one the catalogue knows, because the result of find is dereferenced directly. A
// collection renamed in the catalogue has to be renamed in the callers here too.
const CollectionSchema &schemaOf(RequestContext &ctx, const QString &path)
{
    return *RecordAccess::store(ctx).catalogue().find(path);
}

// Ids arrive as JSON numbers or as text: 42 and "42" both give 42. A missing value, null or text
// that is no number gives 0, which is why callers test for > 0 before they treat the result as an
// id.
qint64 idOf(const QJsonValue &value)
{
    return value.isDouble() ? qint64(value.toDouble()) : value.toString().toLongLong();
}

// The bid the path names among the order's bids; 404 when the order has none such.
QJsonObject requireBid(RequestContext &ctx, qint64 orderId, RecordScope *scope)
{
    *scope = RecordAccess::scope(ctx);
    // Tying the scope to the order makes a bid of another order answer 404 even when its id
    // exists. The caller gets the same scope back and updates the bid through it, so the write is
    // held to this order as well.
    scope->fixed = {{u"orderId"_s, orderId}};
    const qint64 bidId = ctx.idParam(u"bidId"_s);
    const std::optional<QJsonObject> bid = RecordAccess::store(ctx).read(schemaOf(ctx, u"order-bids"_s), *scope, bidId);
    if (!bid)
        throw ApiError(404, u"The order %1 has no bid %2."_s.arg(orderId).arg(bidId));
    return *bid;
}

// POST "orders/<id>/bids/<bid id>/approve": the bidding carrier takes the order at its price.
Response approveBid(RequestContext &ctx)
{
    const QJsonObject order = OrderStatusMachine::begin(ctx, Action::ApproveBid);
    // An assigned order is turned away before the bid is even read, so approving a bid cannot
    // replace a carrier, truck or driver already on the order.
    if (OrderStatusMachine::isAssigned(order))
        throw ApiError(409, u"The order is assigned already; disconnect it first."_s);
    const qint64 orderId = idOf(order.value(u"id"_s));
    RecordScope bids;
    const QJsonObject bid = requireBid(ctx, orderId, &bids);
    // Only an "Unapproved" bid passes. A rejected one cannot be revived here, and an approved one
    // cannot be approved twice.
    if (bid.value(u"status"_s).toString() != u"Unapproved"_s)
        throw ApiError(409, u"A bid in the status \"%1\" cannot be approved."_s.arg(bid.value(u"status"_s).toString()));
    RecordStore &store = RecordAccess::store(ctx);
    const qint64 carrierId = idOf(bid.value(u"carrierId"_s));
    // A bid without a usable carrier id skips the read and ends in the same 422 as an id the
    // caller's scope does not find.
    const std::optional<QJsonObject> carrier =
        carrierId > 0 ? store.read(schemaOf(ctx, u"carriers"_s), RecordAccess::scope(ctx), carrierId) : std::nullopt;
    if (!carrier)
        throw ApiError(422, u"The bid names no carrier of the company."_s);
    // A missing price or one stored as text reads as 0 and fails the test below. The isfinite test
    // is needed beside it, since NaN <= 0 is false and would slip through.
    const double price = bid.value(u"price"_s).toDouble();
    if (!std::isfinite(price) || price <= 0)
        throw ApiError(422, u"The bid has no price above 0."_s);
    // The last check before the transaction; when it throws, neither the bid nor the order has
    // been touched.
    PartnerCollections::requireDispatchable(ctx, order);

    QJsonObject approved;
    // Bid and order change together: without the transaction, a failure in the second write could
    // leave an approved bid on an order with no carrier.
    store.transaction([&] {
        approved = store.update(schemaOf(ctx, u"order-bids"_s), bids, idOf(bid.value(u"id"_s)),
                                {{u"status"_s, u"Approved"_s}}, RecordAccess::author(ctx));
        const QString name = carrier->value(u"name"_s).toString();
        // Carrier name and phone are copied onto the order next to the id. The note uses the
        // two-argument arg, which fills both places in one pass, so a name containing "%2" is not
        // expanded again. A price of 1250.5 reads "1250.50" in the note, while "payUnit" keeps the
        // unrounded number.
        OrderStatusMachine::write(ctx, order,
                                  {{u"status"_s, u"Assigned"_s},
                                   {u"carrierId"_s, carrierId},
                                   {u"carrierName"_s, name},
                                   {u"carrierPhone"_s, carrier->value(u"phoneNumber"_s).toString()},
                                   {u"payUnit"_s, price}},
                                  u"PreAssign"_s, u"Bid of %1 approved at %2"_s.arg(name, QString::number(price, 'f', 2)));
    });
    return Response::json(QJsonObject{{u"id"_s, approved.value(u"id"_s)},
                                      {u"status"_s, approved.value(u"status"_s)},
                                      {u"carrierId"_s, carrierId},
                                      {u"price"_s, price}});
}

// POST "orders/<id>/bids/<bid id>/reject": the bid declined; the bid its carrier
// won leaves the order without a carrier, for another one to bid or be connected.
Response rejectBid(RequestContext &ctx)
{
    const QJsonObject order = OrderStatusMachine::begin(ctx, Action::RejectBid);
    // One of the three ids above 0 is enough to refuse; a driver alone blocks the answer just as a
    // truck does.
    for (const char *key : {"truckId", "driverId", "coDriverId"}) {
        if (idOf(order.value(QLatin1String(key))) > 0)
            throw ApiError(409, u"The order runs with a truck of the company; its bids are no longer answered."_s);
    }
    RecordScope bids;
    const QJsonObject bid = requireBid(ctx, idOf(order.value(u"id"_s)), &bids);
    // Unlike approving, rejecting also takes a bid that is already approved; that is how a carrier
    // who won is taken off again.
    if (bid.value(u"status"_s).toString() == u"Rejected"_s)
        throw ApiError(409, u"The bid is rejected already."_s);
    RecordStore &store = RecordAccess::store(ctx);
    QJsonObject rejected;
    store.transaction([&] {
        // The update does not alter the local bid, which still holds the status read beforehand.
        // The test for a won bid below relies on that, as the stored row already says "Rejected"
        // by then.
        rejected = store.update(schemaOf(ctx, u"order-bids"_s), bids, idOf(bid.value(u"id"_s)),
                                {{u"status"_s, u"Rejected"_s}}, RecordAccess::author(ctx));
        // Only the bid the order's carrier won takes him off; a losing bid leaves the order as it is.
        const bool won = bid.value(u"status"_s).toString() == u"Approved"_s
                         && idOf(bid.value(u"carrierId"_s)) == idOf(order.value(u"carrierId"_s));
        // Leaves only the lambda: the bid stays rejected and the reply is still sent. If the
        // approved bid names carrier 12 but the order now has carrier 15, the order is not
        // changed.
        if (!won)
            return;
        QJsonObject changes{{u"status"_s, u"Unassigned"_s}};
        // Adds its changes to the object that already holds the new status, so it must run before
        // write.
        OrderStatusMachine::takeAssignmentOff(order, changes);
        OrderStatusMachine::write(ctx, order, changes);
    });
    return Response::json(QJsonObject{{u"id"_s, rejected.value(u"id"_s)}, {u"status"_s, rejected.value(u"status"_s)}});
}

// The tender the path names, open for an answer, and the order made from it when
// there is one (empty when none).
struct TenderOrder
{
    // The tender as read before the answer. The reply is built from the updated record instead, so
    // that it shows the new flags.
    QJsonObject tender;
    QJsonObject order;
};

// The checks run in a fixed order and the first that fails decides the message: a tender both
// canceled and expired is reported as canceled. Both answers pass through here, so a tender marked
// accepted or rejected cannot be answered a second time.
TenderOrder requireOpenTender(RequestContext &ctx)
{
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &tenders = schemaOf(ctx, u"edi-tenders"_s);
    RightsGuard::require(ctx.session, tenders, RightsGuard::Action::Edit);
    const qint64 tenderId = ctx.idParam(u"id"_s);
    const RecordScope scope = RecordAccess::scope(ctx);
    const std::optional<QJsonObject> tender = store.read(tenders, scope, tenderId);
    if (!tender)
        throw ApiError(404, u"There is no tender %1."_s.arg(tenderId));
    if (tender->value(u"status"_s).toString() == u"Canceled"_s)
        throw ApiError(409, u"The tender was canceled by its partner."_s);
    if (tender->value(u"rejected"_s).toBool())
        throw ApiError(409, u"The tender is rejected already."_s);
    if (tender->value(u"accepted"_s).toBool())
        throw ApiError(409, u"The tender is accepted already."_s);
    // A missing or unreadable expiration gives an invalid date and counts as no limit. The
    // comparison is strict, so an offer that expires exactly at scope.now can still be answered.
    const QDateTime expiration = QDateTime::fromString(tender->value(u"offerExpiration"_s).toString(), Qt::ISODate);
    if (expiration.isValid() && expiration < scope.now)
        throw ApiError(409, u"The tender's offer has expired; it can no longer be answered."_s);
    RecordScope own = scope;
    own.fixed = {{u"tenderId"_s, tenderId}};
    ListRequest first;
    // One order is enough, and sorting by id makes the choice the same on every call.
    first.limit = 1;
    first.sort = {{u"id"_s, false}};
    const QJsonArray orders = store.list(schemaOf(ctx, u"orders"_s), own, first, false).items;
    if (orders.isEmpty())
        return {*tender, {}};
    // The id is passed explicitly because "id" in this path is the tender's, not the order's.
    return {*tender, OrderStatusMachine::begin(ctx, Action::AnswerTender, idOf(orders.first().toObject().value(u"id"_s)))};
}

Response tenderReply(const QJsonObject &tender, const QJsonArray &warnings)
{
    return Response::json(QJsonObject{{u"id"_s, tender.value(u"id"_s)},
                                      {u"accepted"_s, tender.value(u"accepted"_s).toBool()},
                                      {u"rejected"_s, tender.value(u"rejected"_s).toBool()},
                                      {u"warnings"_s, warnings}});
}

// POST "edi-tenders/<id>/accept": the tender is taken; one that no order was made
// from yet becomes an order with its stops ("warnings": what could not be taken over).
Response acceptTender(RequestContext &ctx)
{
    const TenderOrder found = requireOpenTender(ctx);
    RecordStore &store = RecordAccess::store(ctx);
    // Filled by makeOrder through the reference; it stays empty when the tender already has an
    // order.
    QJsonArray warnings;
    QJsonObject tender;
    store.transaction([&] {
        // The order is made in the same transaction that marks the tender accepted, so a failure
        // in makeOrder leaves the tender open.
        if (found.order.isEmpty())
            EdiRoutes::makeOrder(ctx, found.tender, warnings);
        tender = store.update(schemaOf(ctx, u"edi-tenders"_s), RecordAccess::scope(ctx),
                              idOf(found.tender.value(u"id"_s)), {{u"accepted"_s, true}}, RecordAccess::author(ctx));
    });
    return tenderReply(tender, warnings);
}

// POST "edi-tenders/<id>/reject" {"id", "reason", "description"}: declined with a
// reason code; the order made from it, if any, is void and no longer on hold.
Response rejectTender(RequestContext &ctx)
{
    const QJsonObject body = ctx.jsonObject();
    const qint64 tenderId = ctx.idParam(u"id"_s);
    // The body may leave "id" out, but when present it must be a number equal to the one in the
    // path: "7" as text is refused even for tender 7.
    if (body.contains(u"id"_s) && (!body.value(u"id"_s).isDouble() || idOf(body.value(u"id"_s)) != tenderId))
        throw ApiError(400, u"\"id\" must be the tender's id."_s);
    const QString reason = body.value(u"reason"_s).toString();
    // A missing reason reads as empty text and is refused like an unknown code.
    if (!OrderOfferRoutes::isRejectReason(reason))
        throw ApiError(400, u"\"reason\" must be one of the EDI reject reason codes."_s);
    const QJsonValue description = body.value(u"description"_s);
    if (!description.isUndefined() && !description.isNull() && !description.isString())
        throw ApiError(400, u"\"description\" must be a text."_s);
    // Looked up only after the body has passed, so a malformed body gets its 400 whatever state
    // the tender is in.
    const TenderOrder found = requireOpenTender(ctx);
    RecordStore &store = RecordAccess::store(ctx);
    QJsonObject tender;
    store.transaction([&] {
        // A description that is absent or null is stored as empty text.
        tender = store.update(schemaOf(ctx, u"edi-tenders"_s), RecordAccess::scope(ctx), tenderId,
                              {{u"rejected"_s, true},
                               {u"accepted"_s, false},
                               {u"reason"_s, reason},
                               {u"reasonDescription"_s, description.toString()}},
                              RecordAccess::author(ctx));
        if (!found.order.isEmpty())
            OrderStatusMachine::write(ctx, found.order, {{u"status"_s, u"Void"_s}, {u"hold"_s, false}});
    });
    return tenderReply(tender, {});
}

} // namespace

// The comparison is exact and case-sensitive: "A13" is found, "a13" is not.
bool OrderOfferRoutes::isRejectReason(const QString &code)
{
    return kRejectReasons.contains(code);
}

// The handlers read the placeholders by name through idParam, so renaming ":id" or ":bidId" here
// means changing those calls as well.
void OrderOfferRoutes::install(Router &router)
{
    router.post(u"orders/:id/bids/:bidId/approve"_s, [](RequestContext &ctx) { return approveBid(ctx); });
    router.post(u"orders/:id/bids/:bidId/reject"_s, [](RequestContext &ctx) { return rejectBid(ctx); });
    router.post(u"edi-tenders/:id/accept"_s, [](RequestContext &ctx) { return acceptTender(ctx); });
    router.post(u"edi-tenders/:id/reject"_s, [](RequestContext &ctx) { return rejectTender(ctx); });
}

} // namespace standin
