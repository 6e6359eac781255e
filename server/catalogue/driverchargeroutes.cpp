#include "server/catalogue/driverchargeroutes.h"

#include "server/filters/filterregistry.h"
#include "server/http/apierror.h"
#include "server/http/requestcontext.h"
#include "server/http/response.h"
#include "server/http/router.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/listrequest.h"
#include "server/records/recordaccess.h"
#include "server/records/recordroutes.h"
#include "server/records/recordstore.h"
#include "server/records/rightsguard.h"

#include <QJsonObject>
#include <QRegularExpression>

#include <cmath>
#include <optional>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

using Action = RightsGuard::Action;

const QString kDrivers = u"drivers"_s;
const QString kCharges = u"driver-charges"_s;

// The records a driver charge may be raised for besides its driver, with the right
// that lets their editors manage such a charge without the right to view drivers.
struct Owner
{
    QString key;
    QString collection;
    QString editRight;
};

const Owner kOwners[] = {
    {u"claimId"_s, u"claims"_s, u"claims_edit"_s},
    {u"maintenanceId"_s, u"maintenances"_s, u"maintenances_edit"_s},
    {u"orderId"_s, u"orders"_s, u"orders_extra_pay"_s}, // the order's extra pay
};

qint64 cents(double amount)
{
    return std::llround(amount * 100.0);
}

// A record id held as a number or as its digits; 0 for anything else.
qint64 idOf(const QJsonValue &value)
{
    if (value.isString())
        return value.toString().trimmed().toLongLong();
    const double number = value.toDouble();
    return number >= 1 && number == std::trunc(number) && number < 9.0e15 ? qint64(number) : 0;
}

const CollectionSchema &schemaOf(RequestContext &ctx, const QString &path)
{
    return *RecordAccess::store(ctx).catalogue().find(path);
}

// Whether the charge names a record of the company whose editor the caller is
// (a claim with "claims_edit", ...).
bool namesEditedOwner(RequestContext &ctx, const QJsonObject &charge)
{
    RecordScope tenant;
    tenant.tenant = ctx.session.tenant;
    for (const Owner &owner : kOwners) {
        const qint64 id = idOf(charge.value(owner.key));
        if (id > 0 && RightsGuard::holds(ctx.session, owner.editRight)
            && RecordAccess::store(ctx).exists(schemaOf(ctx, owner.collection), tenant, id))
            return true;
    }
    return false;
}

bool mayViewDrivers(RequestContext &ctx)
{
    return RightsGuard::may(ctx.session, schemaOf(ctx, kDrivers), Action::View);
}

// The charges of the driver the path names. Whoever may view drivers reaches them
// as every owned record; anyone else only the charges of a record he edits, which
// requireReach decides once the charge is known.
RecordRoutes::Target chargesTarget(RequestContext &ctx)
{
    ctx.params.insert(u"c"_s, kDrivers);
    ctx.params.insert(u"seg"_s, u"charges"_s);
    if (mayViewDrivers(ctx))
        return RecordRoutes::nestedTarget(ctx);
    RecordRoutes::Target target;
    target.parent = &schemaOf(ctx, kDrivers);
    target.parentId = ctx.idParam(u"id"_s);
    target.schema = &schemaOf(ctx, kCharges);
    target.scope = RecordAccess::scope(ctx);
    target.scope.fixed.append({u"driverId"_s, target.parentId});
    RecordAccess::requireRecord(ctx, *target.parent, target.parentId);
    return target;
}

// Without the right to view drivers, refuses (403 naming that right) a charge that
// names no record the caller edits.
void requireReach(RequestContext &ctx, const QJsonObject &charge)
{
    if (!mayViewDrivers(ctx) && !namesEditedOwner(ctx, charge))
        RightsGuard::require(ctx.session, schemaOf(ctx, kDrivers), Action::View);
}

// The stored charge the path names; 404 when the driver has no such charge.
QJsonObject storedCharge(RequestContext &ctx, const RecordRoutes::Target &target, qint64 id)
{
    const std::optional<QJsonObject> charge = RecordAccess::store(ctx).read(*target.schema, target.scope, id);
    if (!charge)
        throw ApiError(404, u"Driver %1 has no charge %2."_s.arg(target.parentId).arg(id));
    return *charge;
}

Response readCharge(RequestContext &ctx)
{
    const RecordRoutes::Target target = chargesTarget(ctx);
    const qint64 id = ctx.idParam(u"cid"_s);
    if (RightsGuard::may(ctx.session, *target.schema, Action::View) && mayViewDrivers(ctx))
        return RecordRoutes::read(ctx, target, id);
    const QJsonObject charge = storedCharge(ctx, target, id);
    if (!namesEditedOwner(ctx, charge)) {
        RightsGuard::require(ctx.session, *target.parent, Action::View);
        RightsGuard::require(ctx.session, *target.schema, Action::View);
    }
    QList<QJsonObject> records{charge};
    RecordAccess::store(ctx).decorate(*target.schema, target.scope,
                                      ListRequest::relationsFromQuery(ctx.request.query()), records);
    return Response::json(records.first());
}

Response createCharge(RequestContext &ctx)
{
    const RecordRoutes::Target target = chargesTarget(ctx);
    requireReach(ctx, ctx.jsonObject());
    return RecordRoutes::create(ctx, target);
}

Response updateCharge(RequestContext &ctx)
{
    const RecordRoutes::Target target = chargesTarget(ctx);
    const qint64 id = ctx.idParam(u"cid"_s);
    if (!mayViewDrivers(ctx)) {
        // The charge names the edited record before the change and after it.
        QJsonObject after = storedCharge(ctx, target, id);
        requireReach(ctx, after);
        const QJsonObject body = ctx.jsonObject();
        for (const Owner &owner : kOwners) {
            if (body.contains(owner.key))
                after.insert(owner.key, body.value(owner.key));
        }
        requireReach(ctx, after);
    }
    return RecordRoutes::update(ctx, target, id);
}

Response removeCharge(RequestContext &ctx)
{
    const RecordRoutes::Target target = chargesTarget(ctx);
    const qint64 id = ctx.idParam(u"cid"_s);
    if (!mayViewDrivers(ctx))
        requireReach(ctx, storedCharge(ctx, target, id));
    return RecordRoutes::remove(ctx, target, id);
}

Response split(RequestContext &ctx)
{
    RecordStore &store = RecordAccess::store(ctx);
    const RecordRoutes::Target target = chargesTarget(ctx);
    const CollectionSchema &schema = *target.schema;
    RightsGuard::require(ctx.session, schema, Action::Edit);
    RightsGuard::require(ctx.session, schema, Action::Add);
    const qint64 chargeId = ctx.idParam(u"cid"_s);
    const RecordScope &scope = target.scope;
    const QJsonObject charge = storedCharge(ctx, target, chargeId);
    requireReach(ctx, charge);

    const QJsonValue sent = ctx.jsonObject().value(u"splitRate"_s);
    if (!sent.isDouble() || !std::isfinite(sent.toDouble()))
        throw ApiError(400, u"\"splitRate\" must be a number."_s);
    const qint64 part = cents(sent.toDouble());
    const qint64 whole = cents(charge.value(u"rate"_s).toDouble());
    if (part <= 0)
        throw ApiError(400, u"The split amount must be above 0."_s);
    if (whole - part < 1)
        throw ApiError(400, u"The split amount must leave at least 0.01 of the charge."_s);
    if (charge.value(u"settlementId"_s).toInteger() > 0)
        throw ApiError(409, u"A charge held by a settlement cannot be split."_s);

    // Unset fields stay unset in the copy.
    QJsonObject copy;
    for (auto it = charge.begin(); it != charge.end(); ++it) {
        if (!it.value().isNull() && it.key() != QLatin1String("id"))
            copy.insert(it.key(), it.value());
    }
    copy.insert(u"rate"_s, double(part) / 100.0);
    // A split changes the charge and adds another: both as the collection's writes allow.
    const QJsonObject rest{{u"rate"_s, double(whole - part) / 100.0}};
    if (const auto &check = schema.writeCheckHook()) {
        check(ctx, charge, rest);
        check(ctx, {}, copy);
    }
    const ChangeAuthor author = RecordAccess::author(ctx);
    QJsonObject after;
    store.transaction([&] {
        store.create(schema, scope, copy, author);
        after = store.update(schema, scope, chargeId, rest, author);
    });
    return Response::json(after);
}

// "definedOrderStatus": the codes whose "moveStatuses" list holds one of the given
// order statuses. Each value is a whole number, sent as a number or as its digits
// (quoted in the list form, '4'), and bound as a value; anything else is refused.
SqlFragment definedOrderStatus(const FilterContext &, const QVariantList &params, QString *error)
{
    QVariantList statuses;
    for (const QVariant &value : params) {
        const int type = value.typeId();
        bool ok = false;
        double number = 0;
        if (type == QMetaType::LongLong || type == QMetaType::Int || type == QMetaType::Double) {
            number = value.toDouble();
            ok = true;
        } else if (type == QMetaType::QString) {
            static const QRegularExpression digits(u"^[0-9]{1,9}$"_s);
            const QString text = value.toString().trimmed();
            ok = digits.match(text).hasMatch();
            number = text.toDouble();
        }
        if (!ok || number != std::trunc(number) || std::fabs(number) >= 1e9) {
            *error = u"'definedOrderStatus' takes whole numbers (order statuses)."_s;
            return {};
        }
        statuses.append(qint64(number));
    }
    if (statuses.isEmpty()) {
        *error = u"'definedOrderStatus' takes whole numbers (order statuses)."_s;
        return {};
    }
    QStringList marks(statuses.size(), u"?"_s);
    return {u"json_valid(t.\"moveStatuses\") AND EXISTS (SELECT 1 FROM json_each(t.\"moveStatuses\") s "
            u"WHERE s.value IN (%1))"_s.arg(marks.join(u", "_s)),
            statuses};
}

} // namespace

void DriverChargeRoutes::install(Router &router)
{
    router.post(u"drivers/:id/charges"_s, RecordAccess::idempotent(&createCharge));
    router.get(u"drivers/:id/charges/:cid"_s, &readCharge);
    // The driver's list stays the generic one (the route above would take its path).
    router.get(u"drivers/:id/charges/list"_s, [](RequestContext &ctx) {
        ctx.params.insert(u"c"_s, kDrivers);
        ctx.params.insert(u"seg"_s, u"charges"_s);
        return RecordRoutes::list(ctx, RecordRoutes::nestedTarget(ctx));
    });
    router.put(u"drivers/:id/charges/:cid"_s, &updateCharge);
    router.del(u"drivers/:id/charges/:cid"_s, &removeCharge);
    router.post(u"drivers/:id/charges/:cid/split"_s, [](RequestContext &ctx) { return split(ctx); });
    FilterRegistry::instance().addReplaceFilter(u"definedOrderStatus"_s, &definedOrderStatus, u"charges-codes"_s);
}

} // namespace standin
