/*
 * Serves one recurring charge of a staff user by the charge's own id, and checks a charge before
 * it is written. The read asks for the right to view users, then hands the schema and the tenant's
 * scope to the generic record reader. The write check compares the dates as they will stand after
 * the write, so a body that changes one date is still held against the stored other one.
 */
#include "server/catalogue/staffchargeroutes.h"

#include "server/http/apierror.h"
#include "server/http/requestcontext.h"
#include "server/http/response.h"
#include "server/http/router.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/recordaccess.h"
#include "server/records/recordroutes.h"
#include "server/records/recordstore.h"
#include "server/records/rightsguard.h"

#include <QDate>

#include <cmath>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

using Action = RightsGuard::Action;

const QString kUsers = u"users"_s;
const QString kPlans = u"user-recurring-charges"_s;

const CollectionSchema &schemaOf(RequestContext &ctx, const QString &path)
{
    return *RecordAccess::store(ctx).catalogue().find(path);
}

QDate dateOf(const QJsonValue &value)
{
    // Only the first ten characters count, so "2024-05-01T08:00:00" reads as its day. A value that
    // is no text gives an invalid date.
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

// The recurring charge the path names, read by its id alone, with the rights
// and the tenant of its user.
Response readPlan(RequestContext &ctx)
{
    const qint64 id = ctx.idParam(u"id"_s);
    const CollectionSchema &users = schemaOf(ctx, kUsers);
    RightsGuard::require(ctx.session, users, Action::View);
    RecordRoutes::Target target;
    target.schema = &schemaOf(ctx, kPlans);
    target.scope = RecordAccess::scope(ctx);
    return RecordRoutes::read(ctx, target, id);
}

} // namespace

void StaffChargeRoutes::checkPlanWrite(RequestContext &, const QJsonObject &before, const QJsonObject &body)
{
    // Sent fields cover the stored ones. A date sent as null or empty therefore clears the stored
    // one here, and the comparison of the two dates is skipped.
    QJsonObject plan = before;
    for (auto it = body.begin(); it != body.end(); ++it)
        plan.insert(it.key(), it.value());
    const QDate from = dateOf(plan.value(u"dateFrom"_s));
    const QDate to = dateOf(plan.value(u"dateTo"_s));
    // Only dates in the body are judged for their form, so an unreadable stored date does not
    // block a write that leaves it alone.
    for (const QString &key : {u"dateFrom"_s, u"dateTo"_s}) {
        const QJsonValue value = body.value(key);
        if (value.isString() && !value.toString().isEmpty() && !dateOf(value).isValid())
            throw ApiError(400, u"\"%1\" is not a date."_s.arg(key));
    }
    if (from.isValid() && to.isValid() && to < from)
        throw ApiError(400, u"The end date of a recurring charge cannot be before its start date."_s);
    for (const QString &key : {u"rate"_s, u"rateLimit"_s, u"countLimit"_s}) {
        const QJsonValue value = body.value(key);
        if (value.isDouble() && (!std::isfinite(value.toDouble()) || value.toDouble() < 0))
            throw ApiError(400, u"\"%1\" of a recurring charge cannot be negative."_s.arg(key));
    }
}

void StaffChargeRoutes::install(Router &router)
{
    router.get(u"users/recurring-charges/:id"_s, [](RequestContext &ctx) { return readPlan(ctx); });
}

} // namespace standin
