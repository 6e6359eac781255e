/*
 * Turns the recurring charge plans of a truck, trailer or user into dated charge records. A table
 * ties each kind of unit to its collections, and one handler serves them all: it checks rights,
 * then reads the unit's plans and earlier charges in one transaction, asks dueDays which days are
 * still open and stores a charge for each. dueDays applies the limits and leaves the test of a
 * single day to isDue. The stored charges are the sole memory of what was done, so a later request
 * resumes after the plan's last charge.
 */
#include "server/catalogue/unitchargeroutes.h"

#include "server/http/apierror.h"
#include "server/http/requestcontext.h"
#include "server/http/router.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/fieldspec.h"
#include "server/records/recordaccess.h"
#include "server/records/recordstore.h"
#include "server/records/rightsguard.h"

namespace standin {

using namespace Qt::StringLiterals;

namespace {

// A unit and the collections of its plans and charges.
struct Unit
{
    QString path;
    QString key;
    QString plans;
    QString charges;
    // The plan's weekday field, when it is not "recurringChargeDay".
    QString dayKey;
};

// The handlers made in install keep references to these entries, so the table must live as long as
// the router. A row without a fifth value leaves dayKey empty, and its plans are read as stored.
const Unit kUnits[] = {
    {u"trucks"_s, u"truckId"_s, u"truck-recurring-charges"_s, u"truck-charges"_s},
    {u"trailers"_s, u"trailerId"_s, u"trailer-recurring-charges"_s, u"trailer-charges"_s},
    {u"users"_s, u"userId"_s, u"user-recurring-charges"_s, u"user-charges"_s, u"deductionDay"_s},
};

const char *const kWeekDays[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

// A weekday stored as its name ("Monday") or number (1 to 7); 0 for none.
int weekDayOf(const QJsonValue &value)
{
    // The number is passed on unchecked. One outside 1 to 7 equals no QDate::dayOfWeek(), so such
    // a plan never falls due by weekday.
    if (value.isDouble())
        return value.toInt();
    const QString text = value.toString();
    for (int day = 1; day <= 7; ++day) {
        if (text.compare(QLatin1String(kWeekDays[day - 1]), Qt::CaseInsensitive) == 0)
            return day;
    }
    // Digits held as text still count: "3" gives 3 (Wednesday), while an empty or unknown word
    // gives 0, which matches no day.
    return text.toInt();
}

// A plan's frequency as its key text ("Weekly"); a number is read through the
// collection's codes, which differ between units and drivers or staff users.
QString frequencyOf(const CollectionSchema &plans, const QJsonValue &value)
{
    if (!value.isDouble())
        return value.toString();
    // A code the collection does not know yields an empty text, which isDue matches to no
    // frequency, so the plan makes no charge.
    const FieldSpec *field = plans.field(u"recurring"_s);
    return field ? field->codes.value(QString::number(value.toInteger())) : QString();
}

// The day of `month` months after `start` that keeps start's day, or the month's last day.
bool isMonthDay(const QDate &start, const QDate &day, int every)
{
    // Months are counted from the plan's start, not from its last charge, so a short month does
    // not shift later ones. A start on 31 January 2024 falls due on 29 February (months = 1,
    // min(31, 29) = 29) and on 31 March again; with `every` = 3 the next day is 30 April.
    const int months = (day.year() - start.year()) * 12 + day.month() - start.month();
    if (months < 0 || months % every != 0)
        return false;
    return day.day() == qMin(start.day(), day.daysInMonth());
}

// Whether the plan's frequency and dates make a charge on `day`, having made
// `charged` charges before (see makesCharge).
bool isDue(const CollectionSchema &plans, const QJsonObject &plan, const QDate &day, qint64 charged)
{
    // Ten characters keep the date of a stored timestamp. Both ends are inclusive; without a valid
    // start nothing is due, and without a valid end the plan stays open.
    const QDate from = QDate::fromString(plan.value(u"dateFrom"_s).toString().left(10), Qt::ISODate);
    const QDate to = QDate::fromString(plan.value(u"dateTo"_s).toString().left(10), Qt::ISODate);
    if (!from.isValid() || day < from || (to.isValid() && day > to))
        return false;
    const QString kind = frequencyOf(plans, plan.value(u"recurring"_s));
    if (kind == u"OneTime"_s)
        return charged == 0;
    if (kind == u"Weekly"_s)
        return weekDayOf(plan.value(u"recurringChargeDay"_s)) == day.dayOfWeek();
    if (kind == u"Biweekly"_s) {
        if (weekDayOf(plan.value(u"recurringChargeDay"_s)) != day.dayOfWeek())
            return false;
        // Weeks counted from the Monday of the start's week.
        const QDate firstWeek = from.addDays(1 - from.dayOfWeek());
        // With a start on Wednesday 3 January 2024 the count begins on Monday the 1st. For a
        // Friday plan the 5th is 4 days on (week 0, due), the 12th is 11 (week 1, skipped) and the
        // 19th is 18 (week 2, due).
        return (firstWeek.daysTo(day) / 7) % 2 == 0;
    }
    if (kind == u"Monthly"_s)
        return isMonthDay(from, day, 1);
    if (kind == u"Quarterly"_s)
        return isMonthDay(from, day, 3);
    return false;
}

Response createCharges(RequestContext &ctx, const Unit &unit)
{
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionCatalogue &catalogue = store.catalogue();
    const CollectionSchema &units = *catalogue.find(unit.path);
    const CollectionSchema &plans = *catalogue.find(unit.plans);
    const CollectionSchema &charges = *catalogue.find(unit.charges);
    RightsGuard::require(ctx.session, units, RightsGuard::Action::View);
    RightsGuard::require(ctx.session, plans, RightsGuard::Action::View);
    RightsGuard::require(ctx.session, charges, RightsGuard::Action::Add);
    const qint64 id = ctx.idParam(u"id"_s);
    RecordAccess::requireRecord(ctx, units, id);

    const RecordScope scope = RecordAccess::scope(ctx);
    // The calendar day depends on the zone: late evening for the company may already be tomorrow
    // in UTC, which would charge a day early.
    const QDate today = scope.now.toTimeZone(scope.zone).date();
    const ChangeAuthor author = RecordAccess::author(ctx);
    int created = 0;
    store.transaction([&] {
        // Read once for all plans of the unit. Charges created below are not added, which is
        // enough because each plan is visited once and dueDays counts its own new days.
        const QList<QJsonObject> made = store.readByKey(charges, scope, unit.key, {id});
        for (QJsonObject plan : store.readByKey(plans, scope, unit.key, {id})) {
            // dueDays and isDue look for the weekday under one name, so a differing field is
            // copied to it. `plan` is a loop copy, and the stored record stays as it is.
            if (!unit.dayKey.isEmpty())
                plan.insert(u"recurringChargeDay"_s, plan.value(unit.dayKey));
            // Only a stored false stops a plan; a missing value counts as active.
            const QJsonValue active = plan.value(u"active"_s);
            if (active.isBool() && !active.toBool())
                continue;
            const qint64 planId = plan.value(u"id"_s).toInteger();
            for (const QDate &day : UnitChargeRoutes::dueDays(plans, plan, made, today)) {
                QJsonObject charge{{unit.key, id}, {u"recurringChargeId"_s, planId}, {u"date"_s, day.toString(Qt::ISODate)}};
                for (const char *key : {"type", "rate", "description", "companyId", "accountId", "vendorId",
                                        "invoicingCompany", "expenseAccount", "vendorName", "invoicingCompanyName",
                                        "expenseAccountName", "invoicingCompanyId", "chargesCodeId"}) {
                    const QString name = QLatin1String(key);
                    if (plan.contains(name) && !plan.value(name).isNull())
                        charge.insert(name, plan.value(name));
                }
                store.create(charges, scope, charge, author);
                ++created;
            }
        }
    });
    return Response::json(QJsonObject{{u"created"_s, created}});
}

} // namespace

QList<QDate> UnitChargeRoutes::dueDays(const CollectionSchema &plans, const QJsonObject &plan,
                                      const QList<QJsonObject> &made, const QDate &today)
{
    // A charge names its plan by number or, as some callers write it, by text.
    const qint64 planId = plan.value(u"id"_s).toVariant().toLongLong();
    qint64 count = 0;
    // Whole cents keep the limit test exact, where summed binary fractions could land just above
    // or below it.
    qint64 cents = 0;
    QDate last;
    for (const QJsonObject &charge : made) {
        if (charge.value(u"recurringChargeId"_s).toVariant().toLongLong() != planId)
            continue;
        ++count;
        cents += qRound64(charge.value(u"rate"_s).toDouble() * 100);
        const QDate day = QDate::fromString(charge.value(u"date"_s).toString().left(10), Qt::ISODate);
        if (day.isValid() && (!last.isValid() || day > last))
            last = day;
    }
    const QDate from = QDate::fromString(plan.value(u"dateFrom"_s).toString().left(10), Qt::ISODate);
    if (!from.isValid())
        return {};
    // The days after the plan's last charge; a one-time plan charges on the first day asked.
    QDate day = frequencyOf(plans, plan.value(u"recurring"_s)) == u"OneTime"_s ? today : from;
    // Starting after the last charge keeps a day from being charged twice. It also means that a
    // due day before that charge is not made up later.
    if (last.isValid() && last >= day)
        day = last.addDays(1);
    const qint64 rate = qRound64(plan.value(u"rate"_s).toDouble() * 100);
    const qint64 countLimit = plan.value(u"countLimit"_s).toInteger();
    const qint64 rateLimit = qRound64(plan.value(u"rateLimit"_s).toDouble() * 100);
    QList<QDate> days;
    for (; day <= today; day = day.addDays(1)) {
        // The running count is passed on, so a one-time plan is no longer due once its day has
        // been added.
        if (!isDue(plans, plan, day, count))
            continue;
        // Nothing is added once a limit is hit, so later days would fail as well and the walk can
        // end. With a rate of 33.34 and a rateLimit of 100, two charges make 6668 cents; a third
        // would reach 10002 and is refused.
        if ((countLimit > 0 && count >= countLimit) || (rateLimit > 0 && cents + rate > rateLimit))
            break;
        days.append(day);
        ++count;
        cents += rate;
    }
    return days;
}

void UnitChargeRoutes::install(Router &router)
{
    for (const Unit &unit : kUnits) {
        router.post(unit.path + u"/:id/recurring-charges/create-charges"_s,
                    RecordAccess::idempotent([&unit](RequestContext &ctx) { return createCharges(ctx, unit); }));
    }
}

} // namespace standin
