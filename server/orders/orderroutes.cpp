/*
 * Serves what a client reads about one order (the record, its miles by state, its tracking),
 * starts and stops its tracking link, and reads rate confirmations. The handlers for "orders/:id"
 * paths go through requireOrder, which checks the right and the tenant, and then reach the order's
 * side collections with a scope fixed to its id. The tracking handlers share one "order-tracking"
 * row: starting writes it, stopping removes it, and the others answer 404 without it. extraData
 * works from a store and a tenant instead of a request, and install also hooks in the other order
 * route groups.
 */
#include "server/orders/orderroutes.h"

#include "server/orders/orderdocumentroutes.h"
#include "server/orders/orderlistquery.h"
#include "server/orders/ordermilesroutes.h"
#include "server/orders/orderofferroutes.h"
#include "server/orders/ordersaveroutes.h"
#include "server/orders/orderstatusroutes.h"
#include "server/orders/rateconfreader.h"

#include "server/http/requestcontext.h"
#include "server/http/response.h"
#include "server/http/router.h"
#include "server/app/servercontext.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/listrequest.h"
#include "server/records/recordaccess.h"
#include "server/records/recordstore.h"
#include "server/records/rightsguard.h"
#include "server/records/savebases.h"
#include "server/reports/iftareportroutes.h"

#include "server/http/apierror.h"

#include <QDateTime>
#include <QHash>
#include <QJsonDocument>
#include <QJsonArray>
#include <QUuid>

#include <algorithm>
#include <cmath>
#include <optional>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

// The miles by state of one order: [{"unitNumber", "state", "distance"}]: the rows
// stored for it (an ELD's), else its legs' miles split by the states they run
// through, by truck and state (the legs in their order, a leg's states by name).
Response iftaList(RequestContext &ctx)
{
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &orders = *store.catalogue().find(u"orders"_s);
    RightsGuard::require(ctx.session, orders, RightsGuard::Action::View);
    const qint64 id = ctx.idParam(u"id"_s);
    // The result is dropped, so this call matters only for its failure: an id that is not there
    // should end here and not in an empty list.
    RecordAccess::requireRecord(ctx, orders, id);

    RecordScope scope = RecordAccess::scope(ctx);
    scope.fixed = {{u"orderId"_s, id}};
    ListRequest request;
    request.fields = {u"unitNumber"_s, u"state"_s, u"distance"_s};
    request.sort = {{u"id"_s, false}};
    QJsonArray rows;
    for (const QJsonValue &row : store.list(*store.catalogue().find(u"order-ifta"_s), scope, request, false).items) {
        const QJsonObject record = row.toObject();
        rows.append(QJsonObject{{u"unitNumber"_s, record.value(u"unitNumber"_s)},
                                {u"state"_s, record.value(u"state"_s)},
                                {u"distance"_s, record.value(u"distance"_s)}});
    }
    // Stored rows win outright. Miles worked out from the legs are never mixed in with them, which
    // would count the same road twice.
    if (!rows.isEmpty())
        return Response::json(rows);

    // A scope without the fixed "orderId": readByKey filters by that key itself, and the order
    // read further down is found by its own id.
    RecordScope plain = RecordAccess::scope(ctx);
    QList<QJsonObject> legs = store.readByKey(*store.catalogue().find(u"movements"_s), plain, u"orderId"_s, {id});
    // Sorts by priority, then by id, so legs of equal priority keep a stable order. Legs given as
    // (priority 2, id 5), (1, 9), (1, 7) come out as 7, 9, 5. A leg without a priority counts as 0
    // and goes first among these.
    std::sort(legs.begin(), legs.end(), [](const QJsonObject &a, const QJsonObject &b) {
        const auto key = [](const QJsonObject &leg) {
            return std::pair{leg.value(u"priority"_s).toInt(), leg.value(u"id"_s).toInteger()};
        };
        return key(a) < key(b);
    });
    // The order's own truck stands in for legs that name none. When the order cannot be read or
    // has no truck, the unit stays empty and the miles are still listed.
    const QString orderUnit = store.read(orders, plain, id).value_or(QJsonObject()).value(u"truckUnitNumber"_s).toString();
    // A QHash has no dependable order, so the sums live in the hash and this list remembers the
    // sequence in which the rows are to appear.
    QList<std::pair<QString, QString>> order;   // (unit, state) as first met
    QHash<QString, double> miles;
    for (const QJsonObject &leg : std::as_const(legs)) {
        QString unit = leg.value(u"truckUnitNumber"_s).toString();
        if (unit.isEmpty())
            unit = orderUnit;
        // A QMap iterates by key, which is what puts the states of one leg in order of name.
        const QMap<QString, double> states = IftaReportRoutes::legMilesByState(ctx, leg);
        for (auto it = states.cbegin(); it != states.cend(); ++it) {
            const std::pair<QString, QString> key{unit, it.key()};
            // Two legs of the same truck through the same state share one row, at the place where
            // the pair was first met.
            if (!order.contains(key))
                order.append(key);
            // The control character keeps unit and state apart in the key; without it "A" + "BC"
            // and "AB" + "C" would add up in one sum. The lookup below has to build the key in
            // exactly the same way.
            miles[unit + u'\x1f' + it.key()] += it.value();
        }
    }
    for (const auto &[unit, state] : std::as_const(order)) {
        // Rounded to two decimals only after adding up, so that rounding errors of single legs do
        // not pile up: 100.126 and 50.2 add to 150.326, times 100 rounds to 15033, and 150.33 is
        // sent.
        const double distance = std::round(miles.value(unit + u'\x1f' + state) * 100.0) / 100.0;
        rows.append(QJsonObject{{u"unitNumber"_s, unit}, {u"state"_s, state}, {u"distance"_s, distance}});
    }
    return Response::json(rows);
}

// The number of a tender status key; -1 for a key the client does not know.
int tenderStatusNumber(const QString &key)
{
    static const QHash<QString, int> numbers{{u"Available"_s, 0}, {u"Canceled"_s, 1}, {u"Updated"_s, 4}};
    // The match is exact, so a key in other letter case also gives -1.
    return numbers.value(key, -1);
}

const CollectionSchema &ordersSchema(RecordStore &store)
{
    return *store.catalogue().find(u"orders"_s);
}

// The order named by the path, in the caller's tenant: 400 for an id that is no
// positive number, 404 for one that is not there.
QJsonObject requireOrder(RequestContext &ctx, RightsGuard::Action action)
{
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &orders = ordersSchema(store);
    // The right is checked before the read, so a caller without it is refused without learning
    // whether the order exists.
    RightsGuard::require(ctx.session, orders, action);
    const qint64 id = ctx.idParam(u"id"_s);
    std::optional<QJsonObject> order = store.read(orders, RecordAccess::scope(ctx), id);
    if (!order)
        throw ApiError(404, u"There is no order %1."_s.arg(id));
    return *order;
}

// The one row of an order in an internal per-order collection; empty when none.
QJsonObject orderRow(RequestContext &ctx, const QString &collection, qint64 orderId)
{
    RecordStore &store = RecordAccess::store(ctx);
    RecordScope scope = RecordAccess::scope(ctx);
    // With the scope fixed to the order, a caller cannot be handed another order's row by mistake.
    scope.fixed = {{u"orderId"_s, orderId}};
    ListRequest request;
    request.limit = 1;
    request.sort = {{u"id"_s, true}};
    const QJsonArray items = store.list(*store.catalogue().find(collection), scope, request, false).items;
    // At most one row is fetched, and callers tell "none" from "some" by isEmpty on the object.
    return items.isEmpty() ? QJsonObject() : items.first().toObject();
}

// GET "orders/<id>": the generic record read, with the tender's status as its number.
Response readOrder(RequestContext &ctx)
{
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &orders = ordersSchema(store);
    const QJsonObject order = requireOrder(ctx, RightsGuard::Action::View);
    // Noted before decorate runs, so the session's base for this order holds the record as it was
    // read, without the relations added for display.
    ctx.server.saveBases->note(ctx.session.sessionId, orders, order.value(u"id"_s).toInteger(), order);
    QList<QJsonObject> records{order};
    store.decorate(orders, RecordAccess::scope(ctx), ListRequest::relationsFromQuery(ctx.request.query()), records);
    // The second note needs the decorated record, and it comes before the tender's status is
    // turned into a number, so the noted data keeps the status text.
    ctx.server.saveBases->noteLists(ctx.session.sessionId, orders, order.value(u"id"_s).toInteger(), records.first());
    QJsonObject record = records.first();
    QJsonValue tender = record.value(u"tender"_s);
    if (tender.isObject()) {
        QJsonObject embedded = tender.toObject();
        const QJsonValue status = embedded.value(u"status"_s);
        // "Updated" becomes 4 and a text not in the table becomes -1. A status that is not text is
        // passed on unchanged.
        if (status.isString())
            embedded.insert(u"status"_s, tenderStatusNumber(status.toString()));
        // toObject returned a copy, so the changed tender has to be put back into the record.
        record.insert(u"tender"_s, embedded);
    }
    return Response::json(record);
}

// GET "orders/<id>/macropoint": the stored tracking order, "emailTo" with the customers' names.
Response macropoint(RequestContext &ctx)
{
    const QJsonObject order = requireOrder(ctx, RightsGuard::Action::View);
    const qint64 orderId = order.value(u"id"_s).toInteger();
    // Without a stored row this is empty and the reply is still a normal one: duration and
    // interval 0, orderCreated false, no recipients, and no "startTracking" key, since an
    // undefined value adds none.
    const QJsonObject stored = orderRow(ctx, u"order-macropoint"_s, orderId);
    QList<qint64> ids;
    for (const QJsonValue &id : stored.value(u"emailTo"_s).toArray()) {
        // Entries that are no whole number above 0 read as 0 or less and are skipped, so they
        // never reach the customer lookup.
        if (id.toInteger() > 0)
            ids.append(id.toInteger());
    }
    RecordStore &store = RecordAccess::store(ctx);
    QHash<qint64, QString> names;
    // The customers are read in one call and indexed by id, instead of one read per recipient.
    for (const QJsonObject &customer : store.readMany(*store.catalogue().find(u"customers"_s), RecordAccess::scope(ctx), ids))
        names.insert(customer.value(u"id"_s).toInteger(), customer.value(u"companyName"_s).toString());
    QJsonArray emailTo;
    // Walks the stored ids and not the rows found, which keeps the stored order. Customers that
    // were not found drop out: for [7, 0, 9, 7] with customer 9 gone, customer 7 is listed twice
    // and nothing else.
    for (const qint64 id : std::as_const(ids)) {
        if (names.contains(id))
            emailTo.append(QJsonObject{{u"id"_s, id}, {u"companyName"_s, names.value(id)}});
    }
    return Response::json(QJsonObject{{u"startTracking"_s, stored.value(u"startTracking"_s)},
                                      {u"trackingDuration"_s, stored.value(u"trackingDuration"_s).toInt()},
                                      {u"trackingInterval"_s, stored.value(u"trackingInterval"_s).toInt()},
                                      {u"orderCreated"_s, stored.value(u"orderCreated"_s).toBool()},
                                      {u"emailTo"_s, emailTo}});
}

// A key that is missing or not text reads as an empty string, which is no valid date, so it gets
// the same 422 as a malformed one.
QDateTime requiredDateTime(const QJsonObject &body, const QString &key)
{
    const QDateTime value = QDateTime::fromString(body.value(key).toString(), Qt::ISODateWithMs);
    if (!value.isValid())
        throw ApiError(422, u"\"%1\" must be a date and time."_s.arg(key));
    return value;
}

// Stored times are in UTC and whole seconds: "2024-05-01T08:00:00.500+02:00" becomes
// "2024-05-01T06:00:00Z".
QString isoText(const QDateTime &value)
{
    return value.toUTC().toString(Qt::ISODate);
}

// POST "orders/<id>/start-tracking" {"startTracking", "endTracking"}: starts (or restarts)
// the order's tracking link for the period.
Response startTracking(RequestContext &ctx)
{
    const QJsonObject order = requireOrder(ctx, RightsGuard::Action::Edit);
    const qint64 orderId = order.value(u"id"_s).toInteger();
    const QJsonObject body = ctx.jsonObject();
    const QDateTime start = requiredDateTime(body, u"startTracking"_s);
    const QDateTime end = requiredDateTime(body, u"endTracking"_s);
    // Compares moments and not texts, so the two times may carry different offsets. Equal times
    // are refused too, as the period would be empty.
    if (start >= end)
        throw ApiError(422, u"The tracking must start before it ends."_s);
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &tracking = *store.catalogue().find(u"order-tracking"_s);
    RecordScope scope = RecordAccess::scope(ctx);
    scope.fixed = {{u"orderId"_s, orderId}};
    // Each start draws a new id, also on a restart, so the link handed out before is no longer the
    // one stored for the order.
    const QString trackingId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QJsonObject values{{u"trackingId"_s, trackingId},
                             {u"startTracking"_s, isoText(start)},
                             {u"endTracking"_s, isoText(end)},
                             {u"trackingLink"_s, u"https://track.velquor.example/t/%1"_s.arg(trackingId)}};
    const QJsonObject running = orderRow(ctx, u"order-tracking"_s, orderId);
    // A restart overwrites the existing row instead of adding a second one. orderRow reads a
    // single row, so this keeps what it finds unambiguous.
    if (running.isEmpty())
        store.create(tracking, scope, values, RecordAccess::author(ctx));
    else
        store.update(tracking, scope, running.value(u"id"_s).toInteger(), values, RecordAccess::author(ctx));
    return Response::json(QJsonObject{{u"trackingId"_s, trackingId}, {u"trackingLink"_s, values.value(u"trackingLink"_s)}});
}

// Turns the empty row into a 404 for the handlers that make sense only while tracking is set up.
// The end time is not looked at: a row whose period is over still counts until it is stopped.
QJsonObject requireTracking(RequestContext &ctx, qint64 orderId)
{
    const QJsonObject running = orderRow(ctx, u"order-tracking"_s, orderId);
    if (running.isEmpty())
        throw ApiError(404, u"No tracking runs for this order."_s);
    return running;
}

// Stopping removes the row itself, so a second stop answers 404, as do the tracking info and the
// e-mail preview until tracking is started again.
Response stopTracking(RequestContext &ctx)
{
    const QJsonObject order = requireOrder(ctx, RightsGuard::Action::Edit);
    const qint64 orderId = order.value(u"id"_s).toInteger();
    const QJsonObject running = requireTracking(ctx, orderId);
    RecordStore &store = RecordAccess::store(ctx);
    RecordScope scope = RecordAccess::scope(ctx);
    scope.fixed = {{u"orderId"_s, orderId}};
    store.remove(*store.catalogue().find(u"order-tracking"_s), scope, running.value(u"id"_s).toInteger(),
                 RecordAccess::author(ctx));
    return Response::json(QJsonObject{});
}

// The id under which the truck's ELD reports its location; empty without one.
QString truckLocationId(RequestContext &ctx, qint64 truckId)
{
    // An order without a truck has id 0 here; returning early spares a query that has no truck to
    // look for.
    if (truckId <= 0)
        return {};
    RecordStore &store = RecordAccess::store(ctx);
    RecordScope scope = RecordAccess::scope(ctx);
    scope.fixed = {{u"truckId"_s, truckId}};
    ListRequest request;
    request.limit = 1;
    const QJsonArray states = store.list(*store.catalogue().find(u"eld-hos-states"_s), scope, request, false).items;
    return states.isEmpty() ? QString() : states.first().toObject().value(u"truckEld"_s).toString();
}

// The truck's location id is looked up through the order's present truck and not stored with the
// tracking, so a change of truck shows in the next answer. It is empty text when the order has no
// truck or the truck has no ELD state.
Response trackingInfo(RequestContext &ctx)
{
    const QJsonObject order = requireOrder(ctx, RightsGuard::Action::View);
    const QJsonObject running = requireTracking(ctx, order.value(u"id"_s).toInteger());
    return Response::json(QJsonObject{{u"startTracking"_s, running.value(u"startTracking"_s)},
                                      {u"endTracking"_s, running.value(u"endTracking"_s)},
                                      {u"trackingId"_s, running.value(u"trackingId"_s)},
                                      {u"trackingLink"_s, running.value(u"trackingLink"_s)},
                                      {u"truckLocationId"_s, truckLocationId(ctx, order.value(u"truckId"_s).toInteger())}});
}

// The e-mail that announces the running tracking link to the bill-to customer.
Response trackingEmailPreview(RequestContext &ctx)
{
    const QJsonObject order = requireOrder(ctx, RightsGuard::Action::View);
    const QJsonObject running = requireTracking(ctx, order.value(u"id"_s).toInteger());
    const QString loadNumber = order.value(u"loadNumber"_s).toString();
    const QString link = running.value(u"trackingLink"_s).toString();
    // The body is HTML, so each inserted value is escaped, the link included, which appears both
    // inside the quoted attribute and as text. The three-argument arg fills the places in one
    // pass; chained calls would expand a "%2" inside a load number.
    const QString body = u"<p>Load %1 can be followed until %2:</p><p><a href=\"%3\">%3</a></p>"_s
                             .arg(loadNumber.toHtmlEscaped(), running.value(u"endTracking"_s).toString().toHtmlEscaped(),
                                  link.toHtmlEscaped());
    QJsonArray recipients;
    RecordStore &store = RecordAccess::store(ctx);
    const qint64 customerId = order.value(u"billCustomerId"_s).toInteger();
    if (customerId > 0) {
        const std::optional<QJsonObject> customer =
            store.read(*store.catalogue().find(u"customers"_s), RecordAccess::scope(ctx), customerId);
        // No bill-to customer, one that is not found, or one without an e-mail address leaves the
        // recipients empty; the preview is still returned.
        if (customer && !customer->value(u"email"_s).toString().isEmpty())
            recipients.append(QJsonObject{{u"email"_s, customer->value(u"email"_s)},
                                          {u"name"_s, customer->value(u"companyName"_s)}});
    }
    // The subject is plain text, so the load number goes in unescaped here, unlike in the body.
    return Response::json(QJsonObject{{u"subject"_s, u"Tracking of load %1"_s.arg(loadNumber)},
                                      {u"body"_s, body},
                                      {u"recipients"_s, recipients}});
}

// POST "orders/parse" (multipart, part "file"): the order a rate confirmation in
// the stand-in's layout describes; its bill-to customer carries the id of the
// tenant's customer with the same MC number, when there is one.
Response parseRateConfirmation(RequestContext &ctx)
{
    // The right is checked before the upload is unpacked.
    RightsGuard::requireKey(ctx.session, u"orders_add"_s, u"read rate confirmations"_s);
    QByteArray pdf;
    bool found = false;
    // The first part that is named "file" and is a file counts. A plain form field of that name is
    // passed over, and further files are ignored.
    for (const MultipartPart &part : ctx.multipartParts()) {
        if (part.name == "file" && part.isFile()) {
            pdf = part.data;
            found = true;
            break;
        }
    }
    if (!found)
        throw ApiError(400, u"The rate confirmation is missing: send it as the part \"file\"."_s);
    // Judged by the leading bytes of the data and not by a file name or declared type. An empty
    // upload fails here too.
    if (!pdf.startsWith("%PDF-"))
        throw ApiError(415, u"The rate confirmation must be a PDF file."_s);
    const std::optional<QString> text = RateConfReader::pdfText(pdf);
    // Text extraction and reading can each come back empty; both end in the same 422, and read is
    // not called without text.
    const std::optional<QJsonObject> parsed = text ? RateConfReader::read(*text) : std::nullopt;
    if (!parsed)
        throw ApiError(422, u"Unable to read the rate confirmation."_s);
    QJsonObject reply = *parsed;
    QJsonObject customer = reply.value(u"billToCustomer"_s).toObject();
    const QString mcNumber = customer.value(u"mcNumber"_s).toString();
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &customers = *store.catalogue().find(u"customers"_s);
    // Matching needs the right to view customers. Without it, or without an MC number, the parsed
    // order is still returned, only without the customer's id, so the reply does not reveal that a
    // match exists.
    if (!mcNumber.isEmpty() && RightsGuard::may(ctx.session, customers, RightsGuard::Action::View)) {
        ListRequest request;
        request.fields = {u"id"_s, u"name"_s};
        request.limit = 1;
        request.skipCount = true;
        // Building the filter as a JSON object lets Qt escape the number taken from the PDF; a
        // quote mark in it stays part of the value instead of ending it.
        request.search = QString::fromUtf8(QJsonDocument(QJsonObject{
            {u"mcNumber"_s, QJsonObject{{u"$eq"_s, mcNumber}}}}).toJson(QJsonDocument::Compact));
        const QJsonArray rows = store.list(customers, RecordAccess::scope(ctx), request, false).items;
        if (!rows.isEmpty())
            customer.insert(u"id"_s, rows.first().toObject().value(u"id"_s));
    }
    // The customer was changed as a copy and must be written back. An empty one is not inserted,
    // so the reply gains no hollow "billToCustomer".
    if (!customer.isEmpty())
        reply.insert(u"billToCustomer"_s, customer);
    return Response::json(reply);
}

} // namespace

// Takes no session and checks no right, so the caller must have settled both the right and the
// tenant. The tenant given here is what keeps the charges and the job to the proper company.
QJsonObject OrderRoutes::extraData(const RecordStore &store, const QString &tenant, const QJsonObject &order)
{
    const qint64 id = order.value(u"id"_s).toInteger();
    RecordScope scope;
    scope.tenant = tenant;
    scope.fixed = {{u"orderId"_s, id}};
    ListRequest request;
    request.fields = {u"total"_s, u"customerCharge"_s};
    double fees = 0;
    for (const QJsonValue &row : store.list(*store.catalogue().find(u"order-charges"_s), scope, request, false).items) {
        const QJsonObject charge = row.toObject();
        // Only charges marked for the customer count: totals of 100 (marked), 50 (not marked) and
        // 25 (marked) give 125. An order without charges gives 0.
        if (charge.value(u"customerCharge"_s).toBool())
            fees += charge.value(u"total"_s).toDouble();
    }
    // Starts as JSON null and stays so unless a job is found, so "scheduledDate" is present in the
    // result even when nothing is scheduled.
    QJsonValue scheduled;
    const qint64 job = order.value(u"scheduledJobID"_s).toInteger();
    if (job > 0) {
        RecordScope jobs;
        jobs.tenant = tenant;
        const std::optional<QJsonObject> found = store.read(*store.catalogue().find(u"scheduled-jobs"_s), jobs, job);
        // The order may still name a job that is no longer waiting; its date is passed on only
        // while the status is exactly "Scheduled".
        if (found && found->value(u"status"_s).toString() == QLatin1String("Scheduled"))
            scheduled = found->value(u"scheduledDate"_s);
    }
    return QJsonObject{{u"customersFees"_s, fees},
                       {u"scheduledDate"_s, scheduled},
                       {u"billToCustomerName"_s, order.value(u"billCustomerName"_s)}};
}

void OrderRoutes::install(Router &router)
{
    router.get(u"order-ifta/:id/list"_s, [](RequestContext &ctx) { return iftaList(ctx); });
    // This fixed path also fits the pattern "orders/:id" registered below. Keep it ahead of that
    // one unless the router is known to prefer fixed paths.
    router.get(u"orders/groups"_s, [](RequestContext &ctx) { return RecordAccess::choiceList(ctx, u"order-groups"_s); });
    router.post(u"orders/parse"_s, [](RequestContext &ctx) { return parseRateConfirmation(ctx); });
    router.get(u"orders/:id"_s, [](RequestContext &ctx) { return readOrder(ctx); });
    router.get(u"orders/:id/macropoint"_s, [](RequestContext &ctx) { return macropoint(ctx); });
    router.post(u"orders/:id/start-tracking"_s, [](RequestContext &ctx) { return startTracking(ctx); });
    router.post(u"orders/:id/stop-tracking"_s, [](RequestContext &ctx) { return stopTracking(ctx); });
    router.get(u"orders/:id/tracking-info"_s, [](RequestContext &ctx) { return trackingInfo(ctx); });
    router.get(u"orders/:id/tracking-email-preview"_s, [](RequestContext &ctx) { return trackingEmailPreview(ctx); });
    OrderMilesRoutes::install(router);
    OrderDocumentRoutes::install(router);
    OrderSaveRoutes::install(router);
    OrderStatusRoutes::install(router);
    OrderOfferRoutes::install(router);
    // Takes no router: it sets up filters for order lists and not a route, but belongs to the same
    // start-up step.
    OrderListQuery::installFilters();
}

} // namespace standin
