/*
 * Serves the express code editor: it offers provider accounts and order stops to pick from,
 * issues, voids and refreshes codes, searches wire codes and vets writes. The handlers check the
 * caller's rights before they read, and then read with a scope that carries only the tenant.
 * Creating fills in what the provider would report and hands the rewritten request to the generic
 * record route, while voiding and refreshing update the store directly and answer with the record
 * read back. checkWrite() is a separate entry that throws when a write is refused.
 */
#include "server/expresscodes/expresscoderoutes.h"

#include "server/app/servercontext.h"
#include "server/http/apierror.h"
#include "server/http/requestcontext.h"
#include "server/http/router.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/listrequest.h"
#include "server/records/recordaccess.h"
#include "server/records/recordroutes.h"
#include "server/records/recordstore.h"
#include "server/records/rightsguard.h"
#include "server/settlements/settleditems.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <optional>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

const QString kCodes = u"express-codes"_s;
const QString kProviders = u"express-code-providers"_s;
const QString kWireCodes = u"wire-codes"_s;
// One of the three keys is enough for the two pickers, providers() and orderStops().
const QString kIssuers = RightsGuard::anyOf({u"express_codes_view"_s, u"express_codes_add"_s, u"express_codes_edit"_s});

const CollectionSchema &schemaOf(RequestContext &ctx, const QString &path)
{
    // The result of find() is dereferenced at once, so a path must be one the catalogue holds; the
    // callers here pass constants and literals, not request text.
    return *RecordAccess::store(ctx).catalogue().find(path);
}

// The tenant's records whatever the caller's view of them.
RecordScope plainScope(RequestContext &ctx)
{
    RecordScope scope;
    scope.tenant = ctx.session.tenant;
    return scope;
}

// A record id sent as a number or as its digits; 0 for none (null, "", 0); 400 otherwise.
qint64 idIn(const QJsonValue &value, const QString &name)
{
    if (value.isNull() || value.isUndefined())
        return 0;
    bool ok = false;
    qint64 id = 0;
    if (value.isDouble()) {
        const double number = value.toDouble();
        // Converting to qint64 and back drops a fraction, so 12 passes while 12.5 compares unequal
        // and is refused. A negative number fails the first test.
        ok = number >= 0 && number == double(qint64(number));
        id = qint64(number);
    } else if (value.isString()) {
        const QString text = value.toString().trimmed();
        ok = true;
        // An empty text keeps ok true and id 0, so a cleared field counts as no id, while "12a"
        // makes toLongLong() set ok to false.
        if (!text.isEmpty())
            id = text.toLongLong(&ok);
        ok = ok && id >= 0;
    }
    // Values of another type, such as true or an array, have left ok false and are refused here as
    // well.
    if (!ok)
        throw ApiError(400, u"\"%1\" must be a record id."_s.arg(name));
    return id;
}

qint64 queryId(RequestContext &ctx, const QString &name)
{
    // An absent parameter gives an empty text, which idIn() reads as 0, so handlers cannot tell it
    // from a 0 that was sent.
    const QString text = ctx.request.query().queryItemValue(name, QUrl::FullyDecoded);
    return idIn(QJsonValue(text), name);
}

// Reads a flag that may be a JSON boolean or a number: true and 1 count as set; false, 0, null and
// a missing field do not.
bool isTrue(const QJsonValue &value)
{
    return value.isBool() ? value.toBool() : value.toVariant().toLongLong() != 0;
}

Response providers(RequestContext &ctx)
{
    RightsGuard::requireKey(ctx.session, kIssuers, u"issue express codes"_s);
    const qint64 companyId = queryId(ctx, u"invoicingCompanyId"_s);
    ListRequest request;
    request.sort = {{u"id"_s, false}};
    const QJsonArray stored =
        RecordAccess::store(ctx).list(schemaOf(ctx, kProviders), plainScope(ctx), request, false).items;
    QJsonArray rows;
    for (const QJsonValue &value : stored) {
        const QJsonObject provider = value.toObject();
        if (!isTrue(provider.value(u"active"_s)))
            continue;
        // A company id of 0 means that none was asked for, and then the active accounts of all the
        // tenant's companies are listed.
        if (companyId > 0 && provider.value(u"companyId"_s).toInteger() != companyId)
            continue;
        // Only what the editor shows: never the account's sign-in.
        rows.append(QJsonObject{{u"id"_s, provider.value(u"id"_s)},
                                {u"name"_s, provider.value(u"name"_s)},
                                {u"type"_s, provider.value(u"type"_s)},
                                {u"companyId"_s, provider.value(u"companyId"_s)},
                                {u"notesRequired"_s, isTrue(provider.value(u"notesRequired"_s))}});
    }
    return Response::json(rows);
}

QList<QJsonObject> stopsOf(RequestContext &ctx, qint64 orderId)
{
    QList<QJsonObject> stops =
        RecordAccess::store(ctx).readByKey(schemaOf(ctx, u"order-stops"_s), plainScope(ctx), u"orderId"_s, {orderId});
    // The id breaks ties, so stops of equal priority come out in the same order on each call:
    // priorities 2, 1, 1 with ids 5, 9, 7 are listed as 7, 9, 5.
    std::sort(stops.begin(), stops.end(), [](const QJsonObject &a, const QJsonObject &b) {
        const qint64 left = a.value(u"priority"_s).toInteger(), right = b.value(u"priority"_s).toInteger();
        return left != right ? left < right : a.value(u"id"_s).toInteger() < b.value(u"id"_s).toInteger();
    });
    return stops;
}

// "Pickup - Acme Dock" as the stop picker lists a stop.
QString stopName(const QJsonObject &stop)
{
    const QString type = stop.value(u"type"_s).toString();
    const QString location = stop.value(u"locationName"_s).toString();
    // Either part may be empty; the dash appears only between two texts, so a stop without a type
    // shows just its location.
    return type.isEmpty() ? location : location.isEmpty() ? type : type + u" - "_s + location;
}

Response orderStops(RequestContext &ctx)
{
    RightsGuard::requireKey(ctx.session, kIssuers, u"issue express codes"_s);
    const qint64 orderId = queryId(ctx, u"orderId"_s);
    if (orderId <= 0)
        throw ApiError(400, u"\"orderId\" must name an order."_s);
    // This check tells an unknown order (404) from an order without stops, which answers an empty
    // array.
    if (!RecordAccess::store(ctx).exists(schemaOf(ctx, u"orders"_s), plainScope(ctx), orderId))
        throw ApiError(404, u"There is no order %1."_s.arg(orderId));
    QJsonArray rows;
    for (const QJsonObject &stop : stopsOf(ctx, orderId))
        rows.append(QJsonObject{{u"id"_s, stop.value(u"id"_s)}, {u"name"_s, stopName(stop)}});
    return Response::json(rows);
}

// The numbers the stand-in provider hands out: the reference and the code of the
// n-th code of the company.
QString issuedNumber(RequestContext &ctx, qint64 base)
{
    // The number follows from how many codes are stored, so create() must take it before the
    // record is saved. With 4 codes stored, base 700100000 gives 700100005, and a second call in
    // the same request with another base ends in the same offset of 5.
    const qint64 count = RecordAccess::store(ctx).count(schemaOf(ctx, kCodes), plainScope(ctx));
    return QString::number(base + count + 1);
}

QString nowText(RequestContext &ctx)
{
    // Qt writes a UTC time in this format with a trailing "Z" and without milliseconds.
    return ctx.server.clock.now().toUTC().toString(Qt::ISODate);
}

// An EFS account issues codes only with the provider's sign-in.
bool issuesCodes(const QJsonObject &provider)
{
    // The login is trimmed first, so one made of blanks counts as none.
    return !provider.value(u"login"_s).toString().trimmed().isEmpty();
}

// Works on a rewritten copy of the body, which replaces the request's body only at the end. Every
// refusal in here is thrown before that point, so a refused request stores nothing.
Response create(RequestContext &ctx)
{
    RightsGuard::require(ctx.session, schemaOf(ctx, kCodes), RightsGuard::Action::Add);
    // Under the fields' own names, so that no spelling brings what only the provider reports.
    QJsonObject body = RecordAccess::store(ctx).storedForm(schemaOf(ctx, kCodes), plainScope(ctx), ctx.jsonObject(),
                                                           RecordStore::Values::AsSent);
    const qint64 providerId = idIn(body.value(u"providerId"_s), u"providerId"_s);
    // The reference is not among the fields removed below because both issuing types overwrite it.
    // For an EFS code, a status or location the client sent is dropped without a replacement.
    if (providerId > 0) {
        // What the provider reports is never the client's to send.
        for (const QString &key : {u"code"_s, u"status"_s, u"locationName"_s, u"updatedAt"_s})
            body.remove(key);
        const std::optional<QJsonObject> provider =
            RecordAccess::store(ctx).read(schemaOf(ctx, kProviders), plainScope(ctx), providerId);
        // An unknown id, an inactive account and one outside the tenant's scope get the same
        // answer.
        if (!provider || !isTrue(provider->value(u"active"_s)))
            throw ApiError(400, u"\"providerId\" names no active express-code provider of this company."_s);
        const QString type = provider->value(u"type"_s).toString();
        if (type == u"EFS"_s) {
            body.insert(u"refNumber"_s, issuedNumber(ctx, 700100000));
            // Without a login the code is stored as an empty text; refresh() looks for that and
            // fills it in once the account has a login.
            body.insert(u"code"_s, issuesCodes(*provider) ? issuedNumber(ctx, 4100200000) : QString());
            body.insert(u"updatedAt"_s, nowText(ctx));
        } else if (type == u"Relay"_s) {
            const qint64 orderId = idIn(body.value(u"orderId"_s), u"orderId"_s);
            const qint64 stopId = idIn(body.value(u"stopId"_s), u"stopId"_s);
            if (orderId <= 0)
                throw ApiError(400, u"A Relay lumper code needs an order."_s);
            std::optional<QJsonObject> stop;
            // The stop is searched among those of the named order, so an existing stop of a
            // different order is refused like an unknown one.
            for (const QJsonObject &one : stopsOf(ctx, orderId)) {
                if (one.value(u"id"_s).toInteger() == stopId)
                    stop = one;
            }
            if (!stop)
                throw ApiError(400, u"\"stopId\" names no stop of order %1."_s.arg(orderId));
            body.insert(u"refNumber"_s, u"RL"_s + issuedNumber(ctx, 880000));
            body.insert(u"code"_s, issuedNumber(ctx, 5300100000));
            body.insert(u"status"_s, u"Active"_s);
            // Taken from the stored stop, since a location sent by the client was removed above.
            body.insert(u"locationName"_s, stop->value(u"locationName"_s));
            body.insert(u"updatedAt"_s, nowText(ctx));
            // An expiration that was sent is kept; only a missing or null one becomes seven days
            // from now.
            if (body.value(u"expiration"_s).isNull() || body.value(u"expiration"_s).isUndefined())
                body.insert(u"expiration"_s, ctx.server.clock.now().toUTC().addDays(7).toString(Qt::ISODate));
        } else {
            // Refusing all other types here means that no code with a provider reaches the store
            // without a reference.
            throw ApiError(400, u"The provider account has no type that issues codes."_s);
        }
    }
    // The generic route works from the context, so the body must be put back into the request, and
    // the collection parameter "c" set by hand because this route's path has none.
    ctx.request.body = QJsonDocument(body).toJson(QJsonDocument::Compact);
    ctx.params.insert(u"c"_s, kCodes);
    return RecordRoutes::create(ctx, RecordRoutes::topTarget(ctx));
}

// Returns the stored code or throws 404, so callers need no check for a missing record.
QJsonObject storedCode(RequestContext &ctx, qint64 id)
{
    const std::optional<QJsonObject> code = RecordAccess::store(ctx).read(schemaOf(ctx, kCodes), plainScope(ctx), id);
    if (!code)
        throw ApiError(404, u"There is no express code %1."_s.arg(id));
    return *code;
}

Response answer(RequestContext &ctx, qint64 id)
{
    // The record is read again rather than patched in memory, so the reply shows what the store
    // now holds. decorate() works on a list, hence the list of one.
    QList<QJsonObject> records{storedCode(ctx, id)};
    RecordAccess::store(ctx).decorate(schemaOf(ctx, kCodes), plainScope(ctx),
                                      ListRequest::relationsFromQuery(ctx.request.query()), records);
    return Response::json(records.first());
}

Response voidCode(RequestContext &ctx)
{
    RightsGuard::requireKey(ctx.session, u"express_codes_void"_s, u"void express codes"_s);
    const qint64 id = ctx.idParam(u"id"_s);
    const QJsonObject code = storedCode(ctx, id);
    if (isTrue(code.value(u"void"_s)))
        throw ApiError(409, u"The express code is voided already."_s);
    // Either sign of use is enough: an amount above 0, or the status "Used" even while the amount
    // is still 0.
    if (code.value(u"amountUsed"_s).toDouble() > 0 || code.value(u"status"_s).toString() == u"Used"_s)
        throw ApiError(409, u"A used express code cannot be voided."_s);
    if (code.value(u"settlementId"_s).toInteger() > 0)
        throw ApiError(409, u"The express code belongs to a settlement and cannot be voided."_s);
    QJsonObject changes{{u"void"_s, true}, {u"updatedAt"_s, nowText(ctx)}};
    // A code stored without a status keeps none; only one that has a status moves to "Inactive".
    if (!code.value(u"status"_s).toString().isEmpty())
        changes.insert(u"status"_s, u"Inactive"_s);
    RecordAccess::store(ctx).update(schemaOf(ctx, kCodes), plainScope(ctx), id, changes, RecordAccess::author(ctx));
    return answer(ctx, id);
}

Response refresh(RequestContext &ctx)
{
    RightsGuard::require(ctx.session, schemaOf(ctx, kCodes), RightsGuard::Action::Edit);
    const qint64 id = ctx.idParam(u"id"_s);
    const QJsonObject code = storedCode(ctx, id);
    const qint64 providerId = code.value(u"providerId"_s).toInteger();
    // A code without a provider skips the read and leaves this unset, so it gets the same 400 as a
    // code of another provider type.
    const std::optional<QJsonObject> provider =
        providerId > 0 ? RecordAccess::store(ctx).read(schemaOf(ctx, kProviders), plainScope(ctx), providerId)
                       : std::nullopt;
    if (!provider || provider->value(u"type"_s).toString() != u"EFS"_s)
        throw ApiError(400, u"Only EFS express codes are refreshed from the provider."_s);
    if (isTrue(code.value(u"void"_s)))
        throw ApiError(409, u"The express code is voided."_s);
    // The amount is the stored one written back as a number, 0 if it was missing; no new figure is
    // obtained here.
    QJsonObject changes{{u"updatedAt"_s, nowText(ctx)},
                        {u"amountUsed"_s, code.value(u"amountUsed"_s).toDouble()}};
    // A code that was issued is never replaced. Only an empty one is filled in, and only when the
    // account has a login.
    if (code.value(u"code"_s).toString().isEmpty() && issuesCodes(*provider))
        changes.insert(u"code"_s, issuedNumber(ctx, 4100200000));
    RecordAccess::store(ctx).update(schemaOf(ctx, kCodes), plainScope(ctx), id, changes, RecordAccess::author(ctx));
    return answer(ctx, id);
}

// "moveStatuses" of a listed wire code as the editors' search fields read it: "1,3".
QJsonValue joinedStatuses(const QJsonValue &statuses)
{
    // toArray() gives an empty array for a text, so a list kept as JSON text is parsed in a second
    // step. Both [1,3] and the text "[1,3]" become "1,3"; a text that is no JSON array gives an
    // empty result.
    QJsonArray list = statuses.toArray();
    if (statuses.isString())
        list = QJsonDocument::fromJson(statuses.toString().toUtf8()).array();
    QStringList texts;
    for (const QJsonValue &status : list)
        texts.append(status.isDouble() ? QString::number(status.toInteger()) : status.toString());
    return texts.join(u',');
}

Response searchWireCodes(RequestContext &ctx)
{
    const CollectionSchema &schema = schemaOf(ctx, kWireCodes);
    // The second check runs only for callers without the view right on wire codes. Viewing express
    // codes is not enough here, unlike in the pickers that use kIssuers.
    if (!RightsGuard::may(ctx.session, schema, RightsGuard::Action::View))
        RightsGuard::requireKey(ctx.session, RightsGuard::anyOf({u"express_codes_add"_s, u"express_codes_edit"_s}),
                                u"view wire codes"_s);
    const ListRequest request = ListRequest::fromQuery(ctx.request.query());
    const QJsonArray items = RecordAccess::store(ctx).list(schema, plainScope(ctx), request, false).items;
    QJsonArray rows;
    for (const QJsonValue &item : items) {
        QJsonObject row = item.toObject();
        // Rows without the field stay without it instead of gaining an empty text.
        if (row.contains(u"moveStatuses"_s))
            row.insert(u"moveStatuses"_s, joinedStatuses(row.value(u"moveStatuses"_s)));
        rows.append(row);
    }
    return Response::json(rows);
}

} // namespace

// `before` is the stored record, empty for a new code, and `body` holds the fields being written.
// Returning without a throw lets the write go on.
void ExpressCodeRoutes::checkWrite(RequestContext &ctx, const QJsonObject &before, const QJsonObject &body)
{
    // Saving a voided code again with the same values passes; the 409 needs a field that really
    // changes.
    if (!before.isEmpty() && isTrue(before.value(u"void"_s))
        && !SettledItems::changedFields(ctx, kCodes, before, body).isEmpty())
        throw ApiError(409, u"A voided express code cannot be changed."_s);
    if (!body.contains(u"wireCodeId"_s))
        return;
    const qint64 wireCodeId = idIn(body.value(u"wireCodeId"_s), u"wireCodeId"_s);
    // Clearing the wire code, or sending the one already stored, needs no right to it. Someone may
    // therefore edit other fields of a code whose wire code they could not choose themselves.
    if (wireCodeId <= 0 || wireCodeId == before.value(u"wireCodeId"_s).toInteger())
        return;
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &wireCodes = schemaOf(ctx, kWireCodes);
    // Tested before the right to use it, so an unknown id answers 400 and a known but barred one
    // 403.
    if (!store.exists(wireCodes, plainScope(ctx), wireCodeId))
        throw ApiError(400, u"\"wireCodeId\" names no wire code of this company."_s);
    // The right is asked through an ordinary list filter: wire code 7 and user 3 give
    // {"id":{"$eq":7},"user":{"$eq":3}}, and no row back means that the caller may not use it.
    ListRequest request;
    request.search = QString::fromUtf8(
        QJsonDocument(QJsonObject{{u"id"_s, QJsonObject{{u"$eq"_s, wireCodeId}}},
                                  {u"user"_s, QJsonObject{{u"$eq"_s, RecordAccess::userId(ctx)}}}})
            .toJson(QJsonDocument::Compact));
    if (store.list(wireCodes, plainScope(ctx), request, false).items.isEmpty())
        throw ApiError(403, u"You may not use this wire code."_s);
}

void ExpressCodeRoutes::install(Router &router)
{
    router.get(u"express-codes/providers"_s, &providers);
    router.get(u"express-codes/order-stops"_s, &orderStops);
    // Only creation is wrapped in idempotent(), as each run of create() takes new numbers and
    // stores another record.
    router.post(kCodes, RecordAccess::idempotent(&create));
    router.post(u"express-codes/:id/void"_s, &voidCode);
    router.post(u"express-codes/:id/update"_s, &refresh);
    router.get(u"wire-codes/list/search"_s, &searchWireCodes);
}

} // namespace standin
