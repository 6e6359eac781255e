/*
 * Answers the driver requests that need more than plain record access: the driver with its truck
 * and coordinator, recurring charge plans, charge totals, the photo, and taking the driver off a
 * fuel card transaction. The handlers check rights before they change anything, then work through
 * RecordStore, using the caller's scope or, for supporting data, the reduced one of plainScope().
 * Plans become charges in createCharges(), which takes the due days from
 * UnitChargeRoutes::dueDays() and prices use-based plans with chargeByUse(). Money is added up in
 * whole cents and turned back into decimals for storage or the reply. extraData() is no route: it
 * derives a driver's owner flag and document dates from the store.
 */
#include "server/catalogue/driverroutes.h"

#include "server/app/servercontext.h"
#include "server/catalogue/unitchargeroutes.h"
#include "server/http/apierror.h"
#include "server/http/multipartpart.h"
#include "server/http/requestcontext.h"
#include "server/http/router.h"
#include "server/media/mediastore.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/listrequest.h"
#include "server/records/recordaccess.h"
#include "server/records/recordstore.h"
#include "server/records/rightsguard.h"
#include "server/records/savebases.h"

#include <QBuffer>
#include <QImageReader>
#include <QJsonArray>
#include <QMimeDatabase>
#include <QSet>

#include <optional>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

using Action = RightsGuard::Action;

const QString kDrivers = u"drivers"_s;
const QString kPlans = u"driver-recurring-charges"_s;
const QString kCharges = u"driver-charges"_s;
// 25 * 1024 * 1024 bytes; a file of exactly this size is still accepted.
constexpr qint64 kMaxPhotoBytes = 26214400;

// A document type of driver files and the extra-data key its files give: the
// expiration of a licence or medical card, else the issue date.
struct DocumentDate
{
    // Compared with the document type's name without regard to case, so renaming a type in the
    // store detaches its files from the key.
    const char *type;
    const char *key;
    bool expiration;
};

const DocumentDate kDocumentDates[] = {
    {"CDL", "cdlDateExpFromDocs", true},
    {"Medical Card", "medicalCardExpDateFromDocs", true},
    {"Annual MVR", "annualMVRIssuedDateFromDocs", false},
    {"Pre-employment MVR", "preEmploymentMVRIssuedDateFromDocs", false},
    {"Annual Clearinghouse Query", "annualCQIssuedDateFromDocs", false},
    {"Pre-employment Clearinghouse Query", "preEmploymentCQIssuedDateFromDocs", false},
    {"Random Drug Test", "randomDTIssuedDateFromDocs", false},
    {"Pre-employment Drug Test", "preEmploymentDTIssuedDateFromDocs", false},
};

// Dereferences the lookup unchecked, so pass only paths the catalogue is known to hold;
// extraData() calls find() itself where a collection may be absent.
const CollectionSchema &schemaOf(const RecordStore &store, const QString &path)
{
    return *store.catalogue().find(path);
}

// Records read on the caller's behalf whatever their own collection's rights.
RecordScope plainScope(const RecordScope &scope)
{
    // Built field by field instead of copied, so the fixed conditions of the caller's scope do not
    // carry over. The tenant must, as it keeps the reads within the company; zone and time are
    // kept for day calculations.
    RecordScope plain;
    plain.tenant = scope.tenant;
    plain.zone = scope.zone;
    plain.now = scope.now;
    return plain;
}

// Takes an id as a number or as its digits. Null, a missing field and other text give 0, which
// callers treat as "no record" by testing for above 0.
qint64 idOf(const QJsonValue &value)
{
    return value.isDouble() ? qint64(value.toDouble()) : value.toString().toLongLong();
}

// The driver of the path, after the driver view right; 404 when there is none.
QJsonObject requireDriver(RequestContext &ctx, qint64 id)
{
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &drivers = schemaOf(store, kDrivers);
    // Checked before the read, so a caller without the right is refused the same way whether or
    // not the driver exists.
    RightsGuard::require(ctx.session, drivers, Action::View);
    const std::optional<QJsonObject> driver = store.read(drivers, RecordAccess::scope(ctx), id);
    if (!driver)
        throw ApiError(404, u"There is no record %1 in \"drivers\"."_s.arg(id));
    return *driver;
}

bool isActivePlan(const QJsonObject &plan)
{
    // A plan without the field, or with null in it, counts as active; only a stored value other
    // than true switches it off.
    const QJsonValue active = plan.value(u"active"_s);
    return active.isUndefined() || active.isNull() || active.toBool();
}

Response readDriver(RequestContext &ctx)
{
    const qint64 id = ctx.idParam(u"id"_s);
    QJsonObject driver = requireDriver(ctx, id);
    RecordStore &store = RecordAccess::store(ctx);
    // Noted as read from the store, before relations, truck, coordinator and renamed dates are
    // added to the reply. Keep this ahead of the reshaping below.
    ctx.server.saveBases->note(ctx.session.sessionId, schemaOf(store, kDrivers), id, driver);
    const RecordScope scope = RecordAccess::scope(ctx);
    const RecordScope plain = plainScope(scope);

    // What the editor always shows: the truck and its trailer, the coordinator's name.
    QJsonValue truck = QJsonValue::Null;
    // Truck and trailer are looked up in turn, and either stays null when its id is unset or its
    // record is not found. A truck without a trailer is still sent, with "trailer" null.
    if (const qint64 truckId = idOf(driver.value(u"truckId"_s)); truckId > 0) {
        if (const auto record = store.read(schemaOf(store, u"trucks"_s), plain, truckId, {u"trailerId"_s, u"unitNumber"_s})) {
            QJsonValue trailer = QJsonValue::Null;
            if (const qint64 trailerId = idOf(record->value(u"trailerId"_s)); trailerId > 0) {
                if (const auto unit = store.read(schemaOf(store, u"trailers"_s), plain, trailerId, {u"unitNumber"_s}))
                    trailer = QJsonObject{{u"id"_s, trailerId}, {u"unitNumber"_s, unit->value(u"unitNumber"_s)}};
            }
            truck = QJsonObject{{u"id"_s, truckId}, {u"unitNumber"_s, record->value(u"unitNumber"_s)},
                                {u"trailer"_s, trailer}};
        }
    }
    QJsonValue coordinator = QJsonValue::Null;
    if (const qint64 userId = idOf(driver.value(u"dispatcherId"_s)); userId > 0) {
        if (const auto user = store.read(schemaOf(store, u"users"_s), plain, userId, {u"name"_s}))
            coordinator = QJsonObject{{u"name"_s, user->value(u"name"_s)}};
    }

    QList<QJsonObject> records{driver};
    ListRequest groups;
    groups.relations = QJsonObject{{u"driverGroups"_s, true}};
    groups.mergeRelations = true;
    // The driver groups get a pass of their own under the plain scope, so they are requested even
    // when the query does not name them. The second pass adds the relations the query asks for,
    // under the caller's own scope.
    store.decorate(schemaOf(store, kDrivers), plain, groups, records);
    store.decorate(schemaOf(store, kDrivers), scope, ListRequest::relationsFromQuery(ctx.request.query()), records);
    QJsonObject &reply = records.first();
    // Has to follow both decorate() calls, as it takes the lists from the decorated reply, and
    // comes before the fields that exist only in the reply are inserted.
    ctx.server.saveBases->noteLists(ctx.session.sessionId, schemaOf(store, kDrivers), id, reply);
    reply.insert(u"truck"_s, truck);
    reply.insert(u"coordinator"_s, coordinator);
    // The reply spells these two keys differently from the store. take() removes the stored
    // spelling, so only one of the two is sent, and a field missing from the record stays missing.
    for (const auto &[stored, sent] : {std::pair{u"lastMvrDate"_s, u"lastMVRDate"_s},
                                       std::pair{u"lastCqDate"_s, u"lastCQDate"_s}}) {
        if (reply.contains(stored))
            reply.insert(sent, reply.take(stored));
    }
    return Response::json(reply);
}

Response activeRecurringChargeCount(RequestContext &ctx)
{
    const qint64 id = ctx.idParam(u"id"_s);
    requireDriver(ctx, id);
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &plans = schemaOf(store, kPlans);
    // Seeing the driver is not enough: the count also needs the view right on the plans.
    RightsGuard::require(ctx.session, plans, Action::View);
    const QList<QJsonObject> found = store.readByKey(plans, RecordAccess::scope(ctx), u"driverId"_s, {id});
    const qint64 count = std::count_if(found.cbegin(), found.cend(), isActivePlan);
    return Response::json(QJsonObject{{u"count"_s, count}});
}

Response deactivateRecurringCharges(RequestContext &ctx)
{
    const qint64 id = ctx.idParam(u"id"_s);
    requireDriver(ctx, id);
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &plans = schemaOf(store, kPlans);
    RightsGuard::require(ctx.session, plans, Action::Edit);
    const RecordScope scope = RecordAccess::scope(ctx);
    const ChangeAuthor author = RecordAccess::author(ctx);
    int changed = 0;
    // The plans are read inside the transaction that changes them. Those already inactive are
    // skipped, so they get no needless update and "deactivated" counts real changes: a repeated
    // call answers 0.
    store.transaction([&] {
        for (const QJsonObject &plan : store.readByKey(plans, scope, u"driverId"_s, {id})) {
            if (!isActivePlan(plan))
                continue;
            store.update(plans, scope, idOf(plan.value(u"id"_s)), {{u"active"_s, false}}, author);
            ++changed;
        }
    });
    return Response::json(QJsonObject{{u"deactivated"_s, changed}});
}

// Cuts a date or a timestamp to its first ten characters, without converting between time zones.
// An empty, null or malformed value gives an invalid date, which callers must test for.
QDate dayOf(const QJsonValue &value)
{
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

// The company's day of a stored instant, or the day of a stored date.
QDate companyDayOf(const QJsonValue &value, const QTimeZone &zone)
{
    const QString text = value.toString();
    // Ten characters or fewer can only be a plain date, which has no zone to convert. A longer
    // text is an instant: "2024-03-05T02:00:00Z" is March 4 for a company five hours behind UTC.
    if (text.size() <= 10)
        return dayOf(value);
    const QDateTime instant = QDateTime::fromString(text, Qt::ISODateWithMs);
    return instant.isValid() ? instant.toTimeZone(zone).date() : dayOf(value);
}

// Whether `day` falls within one of the driver's times off.
bool onTimeOff(const QList<QJsonObject> &timeOff, const QDate &day)
{
    // Both ends are included. A row without an end date runs on without limit, and one without a
    // valid start matches no day.
    return std::any_of(timeOff.cbegin(), timeOff.cend(), [&day](const QJsonObject &row) {
        const QDate from = dayOf(row.value(u"dateFrom"_s));
        const QDate to = dayOf(row.value(u"dateTo"_s));
        return from.isValid() && day >= from && (!to.isValid() || day <= to);
    });
}

// How far a unit's readings (odometer miles, engine hours) went from the last one
// before `from` (the first one from `from` on when there is none) to the last one up
// to `to`; 0 without two readings.
double readingsDifference(const QList<QJsonObject> &readings, const QString &key, const QDate &from, const QDate &to,
                          const QTimeZone &zone)
{
    // Traced for March 10 to 16 with readings 1000 on March 8, 1300 on March 12 and 1750 on March
    // 15: before is 1000, last is 1750, so 750 were used. Without the March 8 reading the count
    // starts at 1300 and gives 450. The rows may come in any order.
    std::optional<std::pair<QDate, double>> before, first, last;
    for (const QJsonObject &row : readings) {
        const QDate day = companyDayOf(row.value(u"date"_s), zone);
        if (!day.isValid() || day > to)
            continue;
        const std::pair reading{day, row.value(key).toDouble()};
        if (day < from && (!before || day >= before->first))
            before = reading;
        if (day >= from && (!first || day < first->first))
            first = reading;
        // On equal days the row later in the list wins, for "before" as well, while "first" keeps
        // the earlier one.
        if (!last || day >= last->first)
            last = reading;
    }
    const auto start = before ? before : first;
    // A single reading is both start and last and gives 0. A reading lower than the start, as
    // after a replaced odometer, also gives 0 instead of a negative amount.
    return start && last ? qMax(0.0, last->second - start->second) : 0.0;
}

// A charge's amount for a plan that charges by use, from `from` to `to` (company
// days): its rate per order mile of the driver's legs ended then, per odometer mile
// of its truck or per engine hour of its trailer, plus its fixed charge. The miles
// or hours go into the charge as "mileage" or "engineHours". False for a plan of a
// plain rate.
bool chargeByUse(const RecordStore &store, const RecordScope &scope, const QJsonObject &plan, qint64 driverId,
                 const QDate &from, const QDate &to, QJsonObject &charge)
{
    // The subtype chooses the source of the use. One not handled below returns false with the
    // charge untouched, which leaves the caller the plain rate copied from the plan.
    const QString subtype = plan.value(u"subtype"_s).toString();
    double used = 0;
    QString key = u"mileage"_s;
    if (subtype == u"EquipmentLeasingMiles"_s) {
        const CollectionSchema &legs = schemaOf(store, u"movements"_s);
        // Legs are searched once per seat, so one that names the driver in both would turn up
        // twice; the ids seen keep its distance from being added again.
        QSet<qint64> seen;
        for (const QString &seat : {u"driverId"_s, u"coDriverId"_s}) {
            for (const QJsonObject &leg : store.readByKey(legs, scope, seat, {driverId}, {u"endDate"_s, u"distance"_s})) {
                const QDate day = dayOf(leg.value(u"endDate"_s));
                if (day.isValid() && day >= from && day <= to && !seen.contains(idOf(leg.value(u"id"_s)))) {
                    seen.insert(idOf(leg.value(u"id"_s)));
                    used += leg.value(u"distance"_s).toDouble();
                }
            }
        }
    } else if (subtype == u"EquipmentLeasingOdometer"_s) {
        used = readingsDifference(store.readByKey(schemaOf(store, u"truck-odometers"_s), scope, u"truckId"_s,
                                                  {idOf(plan.value(u"truckId"_s))}),
                                  u"odometer"_s, from, to, scope.zone);
    } else if (subtype == u"Reefer"_s) {
        used = readingsDifference(store.readByKey(schemaOf(store, u"trailer-engine-hours"_s), scope, u"trailerId"_s,
                                                  {idOf(plan.value(u"trailerId"_s))}),
                                  u"engineHours"_s, from, to, scope.zone);
        key = u"engineHours"_s;
    } else {
        return false;
    }
    // Each part is rounded to cents on its own. A fixed charge of 50.00 plus 0.12 for each of 750
    // miles gives 5000 + 9000 = 14000 cents, a rate of 140.00. For a trailer "ratePerMile" is
    // multiplied by engine hours.
    const qint64 cents = qRound64(plan.value(u"fixedCharge"_s).toDouble() * 100)
                         + qRound64(plan.value(u"ratePerMile"_s).toDouble() * used * 100);
    charge.insert(u"rate"_s, double(cents) / 100);
    // Engine hours are stored as text but mileage as a number; code that reads the charges has to
    // expect both forms.
    charge.insert(key, key == u"engineHours"_s ? QJsonValue(QString::number(used)) : QJsonValue(used));
    return true;
}

Response createCharges(RequestContext &ctx)
{
    const qint64 id = ctx.idParam(u"id"_s);
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &plans = schemaOf(store, kPlans);
    const CollectionSchema &charges = schemaOf(store, kCharges);
    // Generate Settlements makes the due charges first: whoever may generate
    // settlements has them made, without the rights of the charges themselves.
    if (RightsGuard::holds(ctx.session, u"settlements"_s)) {
        // Only existence is tested here, since requireDriver() would demand the driver view right
        // that this branch does without.
        if (!store.exists(schemaOf(store, kDrivers), RecordAccess::scope(ctx), id))
            throw ApiError(404, u"There is no record %1 in \"drivers\"."_s.arg(id));
    } else {
        requireDriver(ctx, id);
        RightsGuard::require(ctx.session, plans, Action::View);
        RightsGuard::require(ctx.session, charges, Action::Add);
    }
    const RecordScope scope = RecordAccess::scope(ctx);
    // Due days are decided by the company's calendar, so the instant is moved to its zone before
    // the date is taken.
    const QDate today = scope.now.toTimeZone(scope.zone).date();
    const ChangeAuthor author = RecordAccess::author(ctx);
    int created = 0;
    store.transaction([&] {
        // Read once, before the loop, so it does not hold the charges this run adds. For those,
        // "charged" and "usedFrom" carry the state from one due day to the next.
        const QList<QJsonObject> made = store.readByKey(charges, scope, u"driverId"_s, {id});
        const RecordScope plain = plainScope(scope);
        const QList<QJsonObject> timeOff = store.readByKey(schemaOf(store, u"driver-pto"_s), plain, u"driverId"_s, {id});
        // Each plan is a copy because it gets a field added for dueDays(); the stored plan is not
        // changed.
        for (QJsonObject plan : store.readByKey(plans, scope, u"driverId"_s, {id})) {
            // The driver's plans name their weekday "deductionDay".
            plan.insert(u"recurringChargeDay"_s, plan.value(u"deductionDay"_s));
            if (!isActivePlan(plan))
                continue;
            const qint64 planId = idOf(plan.value(u"id"_s));
            // Use is counted from the day after the plan's last charge, or from the
            // day it collects data from (its start when it names none).
            QDate usedFrom = dayOf(plan.value(u"collectDataFrom"_s));
            if (!usedFrom.isValid())
                usedFrom = dayOf(plan.value(u"dateFrom"_s));
            qint64 charged = 0;
            for (const QJsonObject &charge : made) {
                if (idOf(charge.value(u"recurringChargeId"_s)) != planId)
                    continue;
                charged += qRound64(charge.value(u"rate"_s).toDouble() * 100);
                // Moves past each earlier charge whatever their order. Collecting from March 1
                // with charges on March 3 and 10 ends at March 11, so no day's use is charged
                // twice.
                if (const QDate day = dayOf(charge.value(u"date"_s)); day.isValid() && day >= usedFrom)
                    usedFrom = day.addDays(1);
            }
            // In cents, like the sum it is compared with; 0 or a missing value means no limit.
            const qint64 rateLimit = qRound64(plan.value(u"rateLimit"_s).toDouble() * 100);
            const bool paused = plan.value(u"pauseDuringPto"_s).toBool();
            for (const QDate &day : UnitChargeRoutes::dueDays(plans, plan, made, today)) {
                // A day skipped for time off leaves "usedFrom" where it was, so the next charge by
                // use also covers the use since then.
                if (paused && onTimeOff(timeOff, day))
                    continue;
                QJsonObject charge{{u"driverId"_s, id}, {u"recurringChargeId"_s, planId}, {u"date"_s, day.toString(Qt::ISODate)}};
                // Null fields of the plan are left out, so the new charge has no such key. The
                // "rate" copied here is final for a plain plan and is replaced by chargeByUse()
                // for one that charges by use.
                for (const char *key : {"type", "subtype", "rate", "description", "accountId", "expenseAccount",
                                        "ownerCharge", "chargesCodeId"}) {
                    const QString name = QLatin1String(key);
                    if (plan.contains(name) && !plan.value(name).isNull())
                        charge.insert(name, plan.value(name));
                }
                // Given the plain scope, so legs and readings are found without the caller needing
                // rights to those collections.
                if (chargeByUse(store, plain, plan, id, usedFrom, day, charge)) {
                    const qint64 cents = qRound64(charge.value(u"rate"_s).toDouble() * 100);
                    // With a limit of 500.00 and 450.00 charged, another 60.00 would make 51000
                    // cents against 50000 and is not created, while 50.00 would still fit. The
                    // break also gives up the plan's later due days; the charge is not cut down to
                    // the remainder.
                    if (rateLimit > 0 && charged + cents > rateLimit)
                        break;
                    charged += cents;
                }
                // The next due day of this plan starts counting after this one, so neighbouring
                // periods do not overlap.
                usedFrom = day.addDays(1);
                store.create(charges, scope, charge, author);
                ++created;
            }
        }
    });
    return Response::json(QJsonObject{{u"created"_s, created}});
}

Response chargeTotals(RequestContext &ctx)
{
    const qint64 id = ctx.idParam(u"id"_s);
    requireDriver(ctx, id);
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &charges = schemaOf(store, kCharges);
    RightsGuard::require(ctx.session, charges, Action::View);
    // Whole cents keep the sums exact, where adding many decimal rates as doubles would drift.
    // Charges of other subtypes count towards neither total.
    qint64 escrow = 0;
    qint64 advance = 0;
    for (const QJsonObject &charge : store.readByKey(charges, RecordAccess::scope(ctx), u"driverId"_s, {id})) {
        const QString subtype = charge.value(u"subtype"_s).toString();
        const qint64 cents = qRound64(charge.value(u"rate"_s).toDouble() * 100);
        if (subtype == u"Escrow"_s)
            escrow += cents;
        else if (subtype == u"Advance"_s)
            advance += cents;
    }
    return Response::json(QJsonObject{{u"totalEscrow"_s, double(escrow) / 100}, {u"totalAdvance"_s, double(advance) / 100}});
}

// The driver's photo: the picture as sent, also served as its thumbnail.
Response uploadPhoto(RequestContext &ctx)
{
    const qint64 id = ctx.idParam(u"id"_s);
    requireDriver(ctx, id);
    RightsGuard::require(ctx.session, schemaOf(RecordAccess::store(ctx), kDrivers), Action::Edit);
    if (ctx.request.mediaType() != "multipart/form-data")
        throw ApiError(415, u"Send the photo as multipart/form-data with a part \"file\"."_s);
    const QList<MultipartPart> form = ctx.multipartParts();
    const auto file = std::find_if(form.cbegin(), form.cend(),
                                   [](const MultipartPart &part) { return part.name == "file" && part.isFile(); });
    // A part that is there but empty is treated like a missing one, before its size or format is
    // looked at.
    if (file == form.cend() || file->data.isEmpty())
        throw ApiError(400, u"The photo is missing: send it in the part \"file\"."_s);
    if (file->data.size() > kMaxPhotoBytes)
        throw ApiError(413, u"File size must be less than 25 Mb!"_s);
    // Judged by the bytes, not by the file name or the type the client declares; the result also
    // becomes the stored content type and picks the file extension.
    const QString mime = QMimeDatabase().mimeTypeForData(file->data).name();
    QBuffer source;
    source.setData(file->data);
    source.open(QIODevice::ReadOnly);
    // For PNG and JPEG the size comes from the header, so a huge picture can be refused without
    // decoding it.
    const QSize size = QImageReader(&source).size();
    // A picture of 10000 by 10000 pixels just passes; 12000 by 9000, 108 million, is refused.
    // Widening the first factor to 64 bits keeps the product from overflowing an int.
    if ((mime != u"image/png"_s && mime != u"image/jpeg"_s) || !size.isValid()
        || qint64(size.width()) * size.height() > 100'000'000)
        throw ApiError(400, u"Not supported photo format"_s);
    MediaStore::Item item;
    item.fileName = mime == u"image/png"_s ? u"photo.png"_s : u"photo.jpg"_s;
    item.contentType = mime.toLatin1();
    item.data = file->data;
    item.updated = ctx.server.clock.nowSeconds();
    const QString record = u"drivers/%1"_s.arg(id);
    ctx.server.media->put(ctx.session.tenant, record, u"photo"_s, item);
    // The same bytes are stored under both names, as no smaller picture is made. deletePhoto()
    // must remove every name written here, or a deleted photo would live on as a thumbnail.
    ctx.server.media->put(ctx.session.tenant, record, u"photoThumb"_s, item);
    return Response::json(QJsonObject{{u"id"_s, id}, {u"size"_s, qint64(file->data.size())}});
}

Response deletePhoto(RequestContext &ctx)
{
    const qint64 id = ctx.idParam(u"id"_s);
    requireDriver(ctx, id);
    RightsGuard::require(ctx.session, schemaOf(RecordAccess::store(ctx), kDrivers), Action::Edit);
    const QString record = u"drivers/%1"_s.arg(id);
    ctx.server.media->remove(ctx.session.tenant, record, u"photo"_s);
    ctx.server.media->remove(ctx.session.tenant, record, u"photoThumb"_s);
    return Response::json(QJsonObject{{u"id"_s, id}});
}

Response detachFuelCardTransaction(RequestContext &ctx)
{
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &transactions = schemaOf(store, u"fuel-card-transactions"_s);
    // Two edit rights are needed, on the transactions and on the drivers, because the link between
    // them is what changes.
    RightsGuard::require(ctx.session, transactions, Action::Edit);
    RightsGuard::require(ctx.session, schemaOf(store, kDrivers), Action::Edit);
    const qint64 id = ctx.idParam(u"id"_s);
    const std::optional<QJsonObject> transaction = store.read(transactions, RecordAccess::scope(ctx), id);
    if (!transaction)
        throw ApiError(404, u"There is no record %1 in \"fuel-card-transactions\"."_s.arg(id));
    // Holds just the one field, so the check below sees exactly what changes and the rest of the
    // transaction stays as it is.
    const QJsonObject cleared{{u"driverId"_s, QJsonValue::Null}};
    // As the transactions' writes allow (a settled one keeps its driver).
    if (const auto &check = transactions.writeCheckHook())
        check(ctx, *transaction, cleared);
    store.update(transactions, RecordAccess::scope(ctx), id, cleared, RecordAccess::author(ctx));
    return Response::json(QJsonObject{{u"id"_s, id}});
}

} // namespace

QJsonObject DriverRoutes::extraData(const RecordStore &store, const QString &tenant, const QJsonObject &driver)
{
    const qint64 id = idOf(driver.value(u"id"_s));
    // A missing key and a null differ here: null means the driver has no owner and is used as it
    // is, while a missing key means the field was withheld and the stored record is asked. Only
    // the yes or no goes out, not the owner's id.
    QJsonValue owner = driver.value(u"payToOwnerId"_s);
    if (owner.isUndefined() && id > 0) {
        // Withheld from a caller without the pay rights; whether owner charges apply is not.
        RecordScope plain;
        plain.tenant = tenant;
        if (const auto stored = store.read(*store.catalogue().find(kDrivers), plain, id))
            owner = stored->value(u"payToOwnerId"_s);
    }
    QJsonObject extra{{u"hasOwner"_s, idOf(owner) > 0}};
    // Set up front, so every key is present and null even when the early return below is taken or
    // the driver has no matching file.
    for (const DocumentDate &date : kDocumentDates)
        extra.insert(QLatin1String(date.key), QJsonValue::Null);
    const CollectionSchema *files = store.catalogue().find(u"files"_s);
    const CollectionSchema *types = store.catalogue().find(u"driver-document-types"_s);
    if (id <= 0 || !files || !types)
        return extra;
    RecordScope scope;
    scope.tenant = tenant;
    // An owner id alone is ambiguous, since a record of another table can have the same number;
    // the fixed condition limits the files to those of drivers.
    scope.fixed = {{u"ownerTable"_s, kDrivers}};
    const QList<QJsonObject> driverFiles = store.readByKey(*files, scope, u"ownerId"_s, {id});
    QList<qint64> typeIds;
    // Collected first so that the type names are fetched with one read instead of one per file.
    for (const QJsonObject &file : driverFiles)
        typeIds.append(idOf(file.value(u"documentTypeId"_s)));
    RecordScope typeScope;
    typeScope.tenant = tenant;
    QHash<qint64, QString> typeNames;
    for (const QJsonObject &type : store.readMany(*types, typeScope, typeIds))
        typeNames.insert(idOf(type.value(u"id"_s)), type.value(u"name"_s).toString());
    // The latest date of each kind among the driver's files.
    for (const QJsonObject &file : driverFiles) {
        // A file without a type, or with one that was not found, gets an empty name and matches no
        // entry of the table.
        const QString type = typeNames.value(idOf(file.value(u"documentTypeId"_s)));
        for (const DocumentDate &date : kDocumentDates) {
            if (type.compare(QLatin1String(date.type), Qt::CaseInsensitive) != 0)
                continue;
            const QString value = file.value(date.expiration ? u"expiration"_s : u"issued"_s).toString().left(10);
            const QString key = QLatin1String(date.key);
            // Dates in ISO form sort as text, so "2025-01-31" beats "2024-12-31" without parsing.
            // The initial null reads as an empty text, which lets the first date in, and a file
            // without a date is passed over.
            if (!value.isEmpty() && value > extra.value(key).toString())
                extra.insert(key, value);
        }
    }
    return extra;
}

void DriverRoutes::install(Router &router)
{
    // The POST routes go through RecordAccess::idempotent(); the GET and DELETE ones are
    // registered directly. A new POST route that creates or changes records belongs in the first
    // group.
    router.get(u"drivers/:id"_s, [](RequestContext &ctx) { return readDriver(ctx); });
    router.get(u"drivers/:id/active-recurring-charges-count"_s,
               [](RequestContext &ctx) { return activeRecurringChargeCount(ctx); });
    router.post(u"drivers/:id/recurring-charges/deactivate"_s,
                RecordAccess::idempotent([](RequestContext &ctx) { return deactivateRecurringCharges(ctx); }));
    router.post(u"drivers/:id/recurring-charges/create-charges"_s,
                RecordAccess::idempotent([](RequestContext &ctx) { return createCharges(ctx); }));
    // This path also fits "drivers/:id/charges/:cid", which DriverChargeRoutes registers for GET,
    // so the answer depends on the router preferring this one. Keep that in mind when changing
    // either path or the order of installation.
    router.get(u"drivers/:id/charges/totals"_s, [](RequestContext &ctx) { return chargeTotals(ctx); });
    router.post(u"drivers/:id/photo"_s, RecordAccess::idempotent([](RequestContext &ctx) { return uploadPhoto(ctx); }));
    router.del(u"drivers/:id/photo"_s, [](RequestContext &ctx) { return deletePhoto(ctx); });
    router.del(u"fuel-card-transactions/:id/driver"_s, [](RequestContext &ctx) { return detachFuelCardTransaction(ctx); });
}

} // namespace standin
