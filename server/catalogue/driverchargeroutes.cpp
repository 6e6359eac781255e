#include "server/catalogue/driverchargeroutes.h"

#include "server/filters/filterregistry.h"
#include "server/http/apierror.h"
#include "server/http/requestcontext.h"
#include "server/http/response.h"
#include "server/http/router.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/recordaccess.h"
#include "server/records/recordstore.h"
#include "server/records/rightsguard.h"

#include <QJsonObject>

#include <cmath>
#include <optional>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

using Action = RightsGuard::Action;

qint64 cents(double amount)
{
    return std::llround(amount * 100.0);
}

Response split(RequestContext &ctx)
{
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &schema = *store.catalogue().find(u"driver-charges"_s);
    RightsGuard::require(ctx.session, schema, Action::Edit);
    RightsGuard::require(ctx.session, schema, Action::Add);
    const qint64 driverId = ctx.idParam(u"id"_s);
    const qint64 chargeId = ctx.idParam(u"cid"_s);
    RecordScope scope = RecordAccess::scope(ctx);
    scope.fixed.append({u"driverId"_s, driverId});
    const std::optional<QJsonObject> charge = store.read(schema, scope, chargeId);
    if (!charge)
        throw ApiError(404, u"Driver %1 has no charge %2."_s.arg(driverId).arg(chargeId));

    const QJsonValue sent = ctx.jsonObject().value(u"splitRate"_s);
    if (!sent.isDouble() || !std::isfinite(sent.toDouble()))
        throw ApiError(400, u"\"splitRate\" must be a number."_s);
    const qint64 part = cents(sent.toDouble());
    const qint64 whole = cents(charge->value(u"rate"_s).toDouble());
    if (part <= 0)
        throw ApiError(400, u"The split amount must be above 0."_s);
    if (whole - part < 1)
        throw ApiError(400, u"The split amount must leave at least 0.01 of the charge."_s);
    if (charge->value(u"settlementId"_s).toInteger() > 0)
        throw ApiError(409, u"A charge held by a settlement cannot be split."_s);

    // Unset fields stay unset in the copy.
    QJsonObject copy;
    for (auto it = charge->begin(); it != charge->end(); ++it) {
        if (!it.value().isNull() && it.key() != QLatin1String("id"))
            copy.insert(it.key(), it.value());
    }
    copy.insert(u"rate"_s, double(part) / 100.0);
    const ChangeAuthor author = RecordAccess::author(ctx);
    QJsonObject after;
    store.transaction([&] {
        store.create(schema, scope, copy, author);
        after = store.update(schema, scope, chargeId, QJsonObject{{u"rate"_s, double(whole - part) / 100.0}}, author);
    });
    return Response::json(after);
}

// "definedOrderStatus" with exactly one whole number, bound as a value.
SqlFragment definedOrderStatus(const FilterContext &, const QVariantList &params, QString *error)
{
    bool ok = params.size() == 1;
    qint64 status = 0;
    if (ok) {
        // Numbers only: a text, quoted or not, is refused.
        const QVariant &value = params.constFirst();
        const int type = value.typeId();
        ok = type == QMetaType::LongLong || type == QMetaType::Int || type == QMetaType::Double;
        if (ok) {
            const double number = value.toDouble();
            ok = number == std::trunc(number) && std::fabs(number) < 1e9;
            status = qint64(number);
        }
    }
    if (!ok) {
        *error = u"'definedOrderStatus' takes one whole number (an order status)."_s;
        return {};
    }
    return {u"json_valid(t.\"moveStatuses\") AND EXISTS (SELECT 1 FROM json_each(t.\"moveStatuses\") s "
            u"WHERE s.value = ?)"_s,
            {status}};
}

} // namespace

void DriverChargeRoutes::install(Router &router)
{
    router.post(u"drivers/:id/charges/:cid/split"_s, [](RequestContext &ctx) { return split(ctx); });
    FilterRegistry::instance().addReplaceFilter(u"definedOrderStatus"_s, &definedOrderStatus, u"charges-codes"_s);
}

} // namespace standin
