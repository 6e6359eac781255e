#include "server/loadboards/loadboardroutes.h"

#include "server/app/servercontext.h"
#include "server/http/apierror.h"
#include "server/http/requestcontext.h"
#include "server/http/router.h"
#include "server/jobs/jobcontext.h"
#include "server/jobs/jobmanager.h"
#include "server/loadboards/loadboardlanes.h"
#include "server/loadboards/truckpostingroutes.h"
#include "server/pickers/pickerdirectory.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/listrequest.h"
#include "server/records/recordaccess.h"
#include "server/records/recordstore.h"
#include "server/records/rightsguard.h"

#include <QHash>
#include <QSet>
#include <QMutex>
#include <QThread>

#include <atomic>
#include <cmath>
#include <memory>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

const QString kAccounts = u"load-board-providers"_s;
const QString kQueue = u"load-boards"_s;
const QString kBookWhat = u"book loads on the load boards"_s;

// A running or finished booking job, so that its owner can cancel it.
struct Booking
{
    QString tenant;
    qint64 userId = 0;
    std::shared_ptr<std::atomic<bool>> cancelled;
    std::shared_ptr<std::atomic<bool>> done;
};

QMutex &bookingsMutex()
{
    static QMutex mutex;
    return mutex;
}

QHash<QString, Booking> &bookings()
{
    static QHash<QString, Booking> all;
    return all;
}

const QString kBookings = u"load-board-bookings"_s;

QList<QJsonObject> listOf(RequestContext &ctx, const QString &path)
{
    ListRequest request;
    request.sort = {{u"id"_s, false}};
    QList<QJsonObject> records;
    for (const QJsonValue &item : RecordAccess::store(ctx).list(RecordAccess::schema(ctx, path), RecordAccess::tenantScope(ctx), request, false).items)
        records.append(item.toObject());
    return records;
}

// Whether the load is booked: its booking ended "Booked", or an order of the tenant carries it.
bool isBooked(RequestContext &ctx, const QString &loadNumber)
{
    if (loadNumber.isEmpty())
        return false;
    RecordScope scope = RecordAccess::tenantScope(ctx);
    scope.fixed = {{u"loadNumber"_s, loadNumber}};
    const RecordStore &store = RecordAccess::store(ctx);
    return store.count(RecordAccess::schema(ctx, kBookings), scope) > 0
        || store.count(RecordAccess::schema(ctx, u"orders"_s), scope) > 0;
}

QList<QJsonObject> activeAccounts(RequestContext &ctx)
{
    QList<QJsonObject> accounts;
    for (const QJsonObject &account : listOf(ctx, kAccounts)) {
        if (account.value(u"active"_s).toBool())
            accounts.append(account);
    }
    return accounts;
}

// A whole number above 0, else 0.
qint64 positiveId(const QJsonValue &value)
{
    const double number = value.toDouble(-1);
    return value.isDouble() && number >= 1 && number == std::floor(number) ? qint64(number) : 0;
}

qint64 requiredCompany(RequestContext &ctx, const QJsonValue &value)
{
    const qint64 id = positiveId(value);
    if (id == 0)
        throw ApiError(400, u"\"companyId\" must be a company id."_s);
    if (!RecordAccess::store(ctx).exists(RecordAccess::schema(ctx, u"companies"_s), RecordAccess::tenantScope(ctx), id))
        throw ApiError(404, u"There is no company %1."_s.arg(id));
    return id;
}

void requireBooking(RequestContext &ctx)
{
    RightsGuard::requireKey(ctx.session, u"load_boards_book"_s, kBookWhat);
    RightsGuard::requireKey(ctx.session, u"orders_add"_s, kBookWhat);
}

bool same(const QJsonValue &a, const QJsonValue &b)
{
    return a.toString().trimmed().compare(b.toString().trimmed(), Qt::CaseInsensitive) == 0;
}

// A search place: {"location": {"city", "state", "lat", "lon"}, "radius", "fromDate", "toDate"}.
struct Area
{
    bool given = false;
    bool hasPosition = false;
    double latitude = 0;
    double longitude = 0;
    QString city;
    QString state;
    double radius = 100;
    QDateTime from;
    QDateTime to;

    static Area read(const QJsonObject &body, const QString &key)
    {
        Area area;
        const QJsonValue value = body.value(key);
        if (value.isUndefined() || value.isNull())
            return area;
        if (!value.isObject())
            throw ApiError(400, u"\"%1\" must be an object."_s.arg(key));
        const QJsonObject object = value.toObject();
        const QJsonObject location = object.value(u"location"_s).toObject();
        area.given = true;
        area.hasPosition = location.value(u"lat"_s).isDouble() && location.value(u"lon"_s).isDouble();
        area.latitude = location.value(u"lat"_s).toDouble();
        area.longitude = location.value(u"lon"_s).toDouble();
        area.city = location.value(u"city"_s).toString().trimmed();
        area.state = location.value(u"state"_s).toString().trimmed();
        if (object.contains(u"radius"_s)) {
            const QJsonValue radius = object.value(u"radius"_s);
            if (!radius.isDouble() || radius.toDouble() < 0)
                throw ApiError(400, u"\"%1\".\"radius\" must be a number of miles."_s.arg(key));
            area.radius = radius.toDouble();
        }
        for (const auto &[name, target] : {std::pair{u"fromDate"_s, &area.from}, std::pair{u"toDate"_s, &area.to}}) {
            const QJsonValue date = object.value(name);
            if (date.isUndefined() || date.isNull())
                continue;
            *target = QDateTime::fromString(date.toString(), Qt::ISODate);
            if (!target->isValid())
                throw ApiError(400, u"\"%1\".\"%2\" must be a date-time."_s.arg(key, name));
        }
        return area;
    }

    // Whether a stop of a load lies in the area.
    bool holds(const QJsonObject &stop) const
    {
        if (!given)
            return true;
        const QJsonObject location = stop.value(u"location"_s).toObject();
        const QJsonObject address = location.value(u"address"_s).toObject();
        if (hasPosition) {
            if (PickerDirectory::milesBetween(latitude, longitude, location.value(u"lat"_s).toDouble(),
                                              location.value(u"lon"_s).toDouble())
                > radius)
                return false;
        } else if (!city.isEmpty() && (!same(address.value(u"city"_s), city) || !same(address.value(u"state"_s), state))) {
            return false;
        }
        // The day a stop is due, as written (the boards' dates carry no zone).
        const QDateTime due = QDateTime::fromString(stop.value(u"scheduledDateTo"_s).toString(), Qt::ISODate);
        const QDateTime plain = QDateTime(due.date(), due.time());
        if (from.isValid() && plain < QDateTime(from.date(), from.time()))
            return false;
        return !(to.isValid() && plain > QDateTime(to.date(), to.time()));
    }
};

QJsonObject stopOfType(const QJsonArray &stops, const QString &type, bool last)
{
    QJsonObject found;
    for (const QJsonValue &stop : stops) {
        if (stop.toObject().value(u"type"_s).toString() != type)
            continue;
        found = stop.toObject();
        if (!last)
            break;
    }
    return found;
}

} // namespace

void LoadBoardRoutes::install(Router &router)
{
    router.get(u"load-boards/companies"_s, companies);
    router.get(u"load-boards/company-providers"_s, companyProviders);
    router.post(u"load-boards/search"_s, search);
    router.post(u"load-boards/validate-order"_s, validateOrder);
    router.post(u"load-boards/book"_s, book);
    router.post(u"load-boards/cancel"_s, cancel);
    router.post(u"orders/match-stops-locations"_s, matchStopsLocations);
    TruckPostingRoutes::install(router);
}

Response LoadBoardRoutes::companies(RequestContext &ctx)
{
    RightsGuard::requireKey(ctx.session, u"load_boards_view"_s, u"search the load boards"_s);
    QSet<qint64> withAccounts;
    for (const QJsonObject &account : activeAccounts(ctx))
        withAccounts.insert(account.value(u"companyId"_s).toInteger());
    QJsonArray rows;
    for (const QJsonObject &company : listOf(ctx, u"companies"_s)) {
        if (withAccounts.contains(company.value(u"id"_s).toInteger()))
            rows.append(QJsonObject{{u"id"_s, company.value(u"id"_s)}, {u"name"_s, company.value(u"name"_s)}});
    }
    return Response::json(rows);
}

Response LoadBoardRoutes::companyProviders(RequestContext &ctx)
{
    RightsGuard::requireKey(ctx.session, u"load_boards_view"_s, u"search the load boards"_s);
    bool ok = false;
    const qint64 companyId = ctx.request.query().queryItemValue(u"companyId"_s).toLongLong(&ok);
    if (!ok || companyId < 1)
        throw ApiError(400, u"\"companyId\" must be a company id."_s);
    QJsonArray rows;
    for (const QJsonObject &account : activeAccounts(ctx)) {
        if (account.value(u"companyId"_s).toInteger() == companyId)
            rows.append(QJsonObject{{u"id"_s, account.value(u"id"_s)}, {u"name"_s, account.value(u"name"_s)},
                                    {u"provider"_s, account.value(u"provider"_s)}});
    }
    return Response::json(rows);
}

Response LoadBoardRoutes::search(RequestContext &ctx)
{
    RightsGuard::requireKey(ctx.session, u"load_boards_view"_s, u"search the load boards"_s);
    const QJsonObject body = ctx.jsonObject();
    const qint64 companyId = requiredCompany(ctx, body.value(u"companyId"_s));
    const QJsonValue ids = body.value(u"providerIds"_s);
    if (!ids.isArray())
        throw ApiError(400, u"\"providerIds\" must be an array of account ids."_s);
    const Area origin = Area::read(body, u"origin"_s);
    const Area destination = Area::read(body, u"destination"_s);
    const QString equipment = body.value(u"equipmentType"_s).toString();

    QHash<qint64, QJsonObject> accounts;
    for (const QJsonObject &account : activeAccounts(ctx))
        accounts.insert(account.value(u"id"_s).toInteger(), account);
    // The first customer of the tenant is the one the boards' brokers are billed as.
    const QList<QJsonObject> customers = listOf(ctx, u"customers"_s);
    const QJsonObject customer = customers.isEmpty() ? QJsonObject() : customers.first();
    const QDate today = ctx.server.clock.now().date();

    QJsonArray loads;
    QJsonArray errors;
    for (const QJsonValue &value : ids.toArray()) {
        const qint64 id = positiveId(value);
        const auto account = accounts.constFind(id);
        if (id == 0 || account == accounts.cend() || account->value(u"companyId"_s).toInteger() != companyId)
            throw ApiError(403, u"The load-board account %1 is no active account of the company."_s.arg(value.toVariant().toString()));
        if (account->value(u"boardState"_s).toString() == QLatin1String("down")) {
            errors.append(QJsonObject{{u"provider"_s, account->value(u"name"_s)},
                                      {u"message"_s, u"The load board did not answer."_s}});
            continue;
        }
        for (const QJsonValue &load : LoadBoardLanes::loads(*account, today, customer)) {
            QJsonObject record = load.toObject();
            // A load booked once is offered no more.
            if (isBooked(ctx, record.value(u"loadNumber"_s).toString()))
                record.insert(u"isBookable"_s, false);
            const QJsonArray stops = record.value(u"stops"_s).toArray();
            if (!equipment.isEmpty() && record.value(u"equipmentType"_s).toString() != equipment)
                continue;
            if (!origin.holds(stopOfType(stops, u"Pickup"_s, false))
                || (destination.given && !destination.holds(stopOfType(stops, u"Delivery"_s, true))))
                continue;
            loads.append(record);
        }
    }
    return Response::json(QJsonObject{{u"loads"_s, loads}, {u"errors"_s, errors}});
}

Response LoadBoardRoutes::validateOrder(RequestContext &ctx)
{
    requireBooking(ctx);
    const QJsonObject body = ctx.jsonObject();
    const QJsonArray stops = body.value(u"stops"_s).toArray();
    if (stops.size() < 2)
        throw ApiError(422, u"An order needs at least two stops."_s);
    for (int i = 0; i < stops.size(); ++i) {
        const QJsonObject stop = stops.at(i).toObject();
        if (positiveId(stop.value(u"locationId"_s)) == 0 && !stop.value(u"location"_s).isObject())
            throw ApiError(422, u"Stop %1 names neither a saved location nor an address."_s.arg(i + 1));
        for (const QString &key : {u"scheduledDateFrom"_s, u"scheduledDateTo"_s}) {
            const QJsonValue date = stop.value(key);
            if (date.isUndefined() || date.isNull())
                continue;
            if (!date.isString() || !QDateTime::fromString(date.toString(), Qt::ISODateWithMs).isValid())
                throw ApiError(422, u"Stop %1 has an unreadable \"%2\"."_s.arg(i + 1).arg(key));
        }
    }
    return Response::json(QJsonObject{{u"valid"_s, true}});
}

Response LoadBoardRoutes::book(RequestContext &ctx)
{
    requireBooking(ctx);
    const QJsonObject body = ctx.jsonObject();
    const qint64 companyId = requiredCompany(ctx, body.value(u"companyId"_s));
    const QString provider = body.value(u"provider"_s).toString();
    bool hasAccount = false;
    for (const QJsonObject &account : activeAccounts(ctx)) {
        hasAccount = hasAccount
            || (account.value(u"companyId"_s).toInteger() == companyId && account.value(u"provider"_s).toString() == provider);
    }
    if (!hasAccount)
        throw ApiError(422, u"The company has no active account on the load board \"%1\"."_s.arg(provider.left(64)));
    const QString loadNumber = LoadBoardLanes::loadNumberOf(body.value(u"details"_s).toObject());
    if (loadNumber.isEmpty())
        throw ApiError(422, u"The booking details name no load."_s);
    if (isBooked(ctx, loadNumber))
        throw ApiError(409, u"The load \"%1\" is booked already."_s.arg(loadNumber.left(64)));

    // A DAT booking waits for the broker's confirmation long enough to be cancelled.
    const int steps = provider == QLatin1String("DAT") ? 10 : 2;
    const int stepMs = ctx.server.options.loadBoardStepMs;
    const bool fails = LoadBoardLanes::failsBooking(loadNumber);
    Booking booking{ctx.session.tenant, ctx.session.userId, std::make_shared<std::atomic<bool>>(false),
                    std::make_shared<std::atomic<bool>>(false)};
    const RecordStore *store = &RecordAccess::store(ctx);
    const CollectionSchema *bookedSchema = &RecordAccess::schema(ctx, kBookings);
    const QJsonObject booked{{u"loadNumber"_s, loadNumber}, {u"provider"_s, provider}};
    const ChangeAuthor author = RecordAccess::author(ctx);
    const QJsonObject reference = ctx.server.jobs->start(kQueue, ctx.session, [booking, store, bookedSchema, booked, author, steps,
                                                                               stepMs, fails](JobContext &job) {
        const auto answer = [&booking](const QString &status) {
            booking.done->store(true);
            return Response::json(QJsonObject{{u"status"_s, status}});
        };
        for (int step = 0; step < steps; ++step) {
            job.reportProgress(step * 100 / steps);
            for (int waited = 0; waited < stepMs; waited += 10) {
                if (booking.cancelled->load() || job.isCancelled())
                    return answer(u"Cancelled"_s);
                QThread::msleep(std::min(10, stepMs - waited));
            }
        }
        if (booking.cancelled->load())
            return answer(u"Cancelled"_s);
        if (!fails) {
            RecordScope scope;
            scope.tenant = booking.tenant;
            store->create(*bookedSchema, scope, booked, author);
        }
        return answer(fails ? u"Failed"_s : u"Booked"_s);
    });
    {
        QMutexLocker lock(&bookingsMutex());
        bookings().insert(reference.value(u"jobId"_s).toString(), booking);
    }
    return Response::json(reference, 202);
}

Response LoadBoardRoutes::cancel(RequestContext &ctx)
{
    requireBooking(ctx);
    const QString jobId = ctx.jsonObject().value(u"jobId"_s).toString();
    QMutexLocker lock(&bookingsMutex());
    const auto found = bookings().constFind(jobId);
    if (jobId.isEmpty() || found == bookings().cend() || found->tenant != ctx.session.tenant
        || found->userId != ctx.session.userId || found->done->load())
        throw ApiError(404, u"There is no running booking \"%1\"."_s.arg(jobId.left(64)));
    // The job ends with "Cancelled" and keeps its answer: the client reads it as any result.
    found->cancelled->store(true);
    return Response::json(QJsonObject{{u"jobId"_s, jobId}});
}

Response LoadBoardRoutes::matchStopsLocations(RequestContext &ctx)
{
    RightsGuard::requireKey(ctx.session, u"orders_add"_s, u"match stops with locations"_s);
    const QJsonValue stops = ctx.jsonObject().value(u"stops"_s);
    if (!stops.isArray())
        throw ApiError(400, u"\"stops\" must be an array of stop addresses."_s);
    const QList<QJsonObject> locations = listOf(ctx, u"locations"_s);
    QJsonArray rows;
    for (const QJsonValue &value : stops.toArray()) {
        const QJsonObject stop = value.toObject();
        QJsonArray exact;
        QJsonArray near;
        for (const QJsonObject &location : locations) {
            QJsonObject candidate;
            for (const char *key : {"id", "name", "address", "city", "state", "zip", "country", "latitude", "longitude"})
                candidate.insert(QLatin1String(key), location.value(QLatin1String(key)));
            const bool sameAddress = same(location.value(u"address"_s), stop.value(u"address"_s))
                && same(location.value(u"city"_s), stop.value(u"city"_s))
                && same(location.value(u"state"_s), stop.value(u"state"_s))
                && same(location.value(u"zip"_s), stop.value(u"zip"_s));
            const bool sameZip = !stop.value(u"zip"_s).toString().trimmed().isEmpty()
                && same(location.value(u"zip"_s), stop.value(u"zip"_s));
            const bool samePlace = !stop.value(u"city"_s).toString().trimmed().isEmpty()
                && same(location.value(u"city"_s), stop.value(u"city"_s))
                && same(location.value(u"state"_s), stop.value(u"state"_s));
            if (sameAddress && !stop.value(u"address"_s).toString().trimmed().isEmpty())
                exact.append(candidate);
            else if (sameZip || samePlace)
                near.append(candidate);
        }
        for (const QJsonValue &candidate : near)
            exact.append(candidate);
        rows.append(QJsonObject{{u"itemId"_s, stop.value(u"itemId"_s)}, {u"locations"_s, exact}});
    }
    return Response::json(rows);
}

} // namespace standin
