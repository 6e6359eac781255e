#include "server/loadboards/truckpostingroutes.h"

#include "server/app/servercontext.h"
#include "server/http/apierror.h"
#include "server/http/requestcontext.h"
#include "server/http/router.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/listrequest.h"
#include "server/records/recordaccess.h"
#include "server/records/recordstore.h"
#include "server/records/rightsguard.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMutex>
#include <QSet>

#include <cmath>
#include <optional>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

const QString kProvider = u"dat"_s;
const QString kBoard = u"DAT"_s;
const QString kPostWhat = u"post trucks on the load boards"_s;

// The state codes the board takes: the 50 states, DC and the five inhabited territories.
const QSet<QString> &stateCodes()
{
    static const QSet<QString> codes = [] {
        QSet<QString> all;
        for (const QString &code :
             u"AK AL AR AS AZ CA CO CT DC DE FL GA GU HI IA ID IL IN KS KY LA MA MD ME MI MN MO MP MS MT NC ND NE NH "
             u"NJ NM NV NY OH OK OR PA PR RI SC SD TN TX UT VA VI VT WA WI WV WY"_s.split(u' '))
            all.insert(code);
        return all;
    }();
    return codes;
}

// The board's equipment code for a trailer type of ours; empty when it has none.
QString equipmentOf(const QString &trailerType)
{
    static const QHash<QString, QString> codes{{u"R"_s, u"R"_s}, {u"V"_s, u"V"_s}, {u"DV"_s, u"V"_s}, {u"F"_s, u"F"_s}};
    return codes.value(trailerType.trimmed().toUpper());
}

// A posting the peer holds, by tenant and posting id.
struct Posting
{
    qint64 truckId = 0;
    qint64 companyId = 0;
    QJsonObject data;
};

QMutex &postingsMutex()
{
    static QMutex mutex;
    return mutex;
}

QHash<QString, Posting> &postings()
{
    static QHash<QString, Posting> all;
    return all;
}

QString postingKey(const QString &tenant, const QString &postingId)
{
    return tenant + u'\n' + postingId;
}

int &lastPostingNumber()
{
    static int number = 9000;
    return number;
}

qint64 positiveId(const QJsonValue &value)
{
    const double number = value.toDouble(-1);
    return value.isDouble() && number >= 1 && number == std::floor(number) ? qint64(number) : 0;
}

QJsonArray postingDataOf(const QJsonObject &truck)
{
    const QJsonValue value = truck.value(u"postingData"_s);
    if (value.isArray())
        return value.toArray();
    return QJsonDocument::fromJson(value.toString().toUtf8()).array();
}

QString datPostingOf(const QJsonObject &truck)
{
    for (const QJsonValue &entry : postingDataOf(truck)) {
        if (entry.toObject().value(u"provider"_s).toString().compare(kProvider, Qt::CaseInsensitive) == 0)
            return entry.toObject().value(u"postingId"_s).toVariant().toString();
    }
    return {};
}

void requirePosting(RequestContext &ctx)
{
    RightsGuard::requireKey(ctx.session, u"load_boards_post"_s, kPostWhat);
    RightsGuard::require(ctx.session, RecordAccess::schema(ctx, u"trucks"_s), RightsGuard::Action::View);
}

QJsonObject requiredTruck(RequestContext &ctx, qint64 id)
{
    if (id == 0)
        throw ApiError(400, u"\"truckId\" must be a truck id."_s);
    const auto truck = RecordAccess::store(ctx).read(RecordAccess::schema(ctx, u"trucks"_s), RecordAccess::tenantScope(ctx), id);
    if (!truck)
        throw ApiError(404, u"There is no truck %1."_s.arg(id));
    return *truck;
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

// The defaults of a new posting: {"equipmentType", "length", "weight", "referenceId"}.
QJsonObject postingInfoOf(RequestContext &ctx, const QJsonObject &truck)
{
    QJsonObject info{{u"equipmentType"_s, equipmentOf(truck.value(u"trailerType"_s).toString())},
                     {u"referenceId"_s, truck.value(u"unitNumber"_s).toVariant().toString()}};
    const qint64 trailerId = truck.value(u"trailerId"_s).toInteger();
    std::optional<QJsonObject> trailer;
    if (trailerId > 0)
        trailer = RecordAccess::store(ctx).read(RecordAccess::schema(ctx, u"trailers"_s), RecordAccess::tenantScope(ctx), trailerId);
    info.insert(u"length"_s, trailer ? trailer->value(u"length"_s).toVariant().toInt() : 0);
    info.insert(u"weight"_s, trailer ? trailer->value(u"weightCapacity"_s).toVariant().toInt() : 0);
    return info;
}

QString isoNow(RequestContext &ctx)
{
    return ctx.server.clock.now().toUTC().toString(Qt::ISODate);
}

// A posting named on the truck that this peer has not seen: it starts from the truck.
Posting seededPosting(RequestContext &ctx, const QJsonObject &truck)
{
    const QJsonObject info = postingInfoOf(ctx, truck);
    const QStringList place = truck.value(u"locationFullAddress"_s).toString().split(u", "_s);
    const QString state = place.value(1).left(2);
    const QDate today = ctx.server.clock.now().date();
    Posting posting;
    posting.truckId = truck.value(u"id"_s).toInteger();
    posting.companyId = truck.value(u"companyId"_s).toInteger();
    posting.data = QJsonObject{
        {u"equipmentType"_s, info.value(u"equipmentType"_s)},
        {u"length"_s, std::max(1, info.value(u"length"_s).toInt())},
        {u"weight"_s, std::max(1, info.value(u"weight"_s).toInt())},
        {u"referenceId"_s, info.value(u"referenceId"_s).toString().left(8)},
        {u"minRatePerMile"_s, 2.25},
        {u"comments"_s, u"Team drivers, loads same day"_s},
        {u"contactType"_s, u"Phone"_s},
        {u"exposure"_s, QJsonObject{{u"earliestAvailability"_s, today.toString(Qt::ISODate)},
                                    {u"latestAvailability"_s, today.addDays(2).toString(Qt::ISODate)}}},
        {u"isExposed"_s, true},
        {u"origin"_s, QJsonObject{{u"city"_s, place.value(0)}, {u"state"_s, state},
                                  {u"zip"_s, truck.value(u"locationZip"_s).toVariant().toString()}}},
        {u"destination"_s, QJsonObject{{u"areaInfo"_s, QJsonObject{{u"states"_s, QJsonArray{state.isEmpty() ? u"TX"_s : state}}}}}},
        {u"createdDate"_s, ctx.server.clock.now().addSecs(-3600).toUTC().toString(Qt::ISODate)},
        {u"updatedDate"_s, ctx.server.clock.now().addSecs(-3600).toUTC().toString(Qt::ISODate)},
    };
    return posting;
}

// The posting named by {"companyId", "truckId", "ids": {"postingId", "provider"}}: it must
// be the truck's own DAT posting. Runs with the postings locked.
Posting &postingOf(RequestContext &ctx, const QJsonObject &body)
{
    requiredCompany(ctx, body.value(u"companyId"_s));
    const QJsonObject truck = requiredTruck(ctx, positiveId(body.value(u"truckId"_s)));
    const QJsonObject ids = body.value(u"ids"_s).toObject();
    if (ids.value(u"provider"_s).toString() != kProvider)
        throw ApiError(400, u"\"ids\".\"provider\" must be \"dat\"."_s);
    const QString postingId = ids.value(u"postingId"_s).toString();
    if (postingId.isEmpty() || postingId != datPostingOf(truck))
        throw ApiError(404, u"The truck has no DAT posting \"%1\"."_s.arg(postingId.left(64)));
    const QString key = postingKey(ctx.session.tenant, postingId);
    auto found = postings().find(key);
    if (found == postings().end() || found->truckId != truck.value(u"id"_s).toInteger())
        found = postings().insert(key, seededPosting(ctx, truck));
    return *found;
}

// What the board refuses of a posting's fields, as its error objects.
QJsonArray refusals(const QJsonObject &data, const QJsonObject &origin, const QJsonObject &destination)
{
    QStringList messages;
    if (data.value(u"comments"_s).toString().size() > 70)
        messages.append(u"Comments may not be longer than 70 characters."_s);
    const QJsonValue length = data.value(u"length"_s);
    if (!length.isDouble() || length.toDouble() < 1 || length.toDouble() > 199)
        messages.append(u"The length must be between 1 and 199 feet."_s);
    const QJsonValue weight = data.value(u"weight"_s);
    if (!weight.isDouble() || weight.toDouble() < 1)
        messages.append(u"The weight must be at least 1 pound."_s);
    QStringList states;
    if (!origin.value(u"state"_s).toString().isEmpty())
        states.append(origin.value(u"state"_s).toString());
    if (destination.contains(u"placeInfo"_s))
        states.append(destination.value(u"placeInfo"_s).toObject().value(u"state"_s).toString());
    for (const QJsonValue &code : destination.value(u"areaInfo"_s).toObject().value(u"states"_s).toArray())
        states.append(code.toVariant().toString());
    for (const QString &state : states) {
        if (!stateCodes().contains(state))
            messages.append(u"Unknown state code \"%1\"."_s.arg(state.left(8)));
    }
    QJsonArray errors;
    for (const QString &message : messages)
        errors.append(QJsonObject{{u"provider"_s, kBoard}, {u"message"_s, message}});
    return errors;
}

QJsonObject postedReply(const Posting &posting)
{
    return {{u"errors"_s, QJsonArray()},
            {u"postedTrucks"_s, QJsonArray{QJsonObject{{u"postedTruckData"_s, posting.data}}}}};
}

void writePostingData(RequestContext &ctx, qint64 truckId, const QJsonArray &entries)
{
    RecordAccess::store(ctx).update(RecordAccess::schema(ctx, u"trucks"_s), RecordAccess::tenantScope(ctx), truckId,
                                    {{u"postingData"_s, entries}}, RecordAccess::author(ctx));
}

const QStringList kTruckData{u"ltl"_s, u"length"_s, u"weight"_s, u"comments"_s, u"minRatePerMile"_s,
                             u"contactType"_s, u"exposure"_s};

} // namespace

void TruckPostingRoutes::install(Router &router)
{
    router.get(u"trucks/:id/posting-info"_s, postingInfo);
    router.post(u"load-boards/truck/get"_s, get);
    router.post(u"load-boards/truck/refresh"_s, refresh);
    router.post(u"load-boards/truck/post"_s, RecordAccess::idempotent(post));
    router.post(u"load-boards/truck/update"_s, update);
    router.post(u"load-boards/truck/delete"_s, remove);
}

void TruckPostingRoutes::clear()
{
    QMutexLocker lock(&postingsMutex());
    postings().clear();
}

Response TruckPostingRoutes::postingInfo(RequestContext &ctx)
{
    requirePosting(ctx);
    return Response::json(postingInfoOf(ctx, requiredTruck(ctx, ctx.idParam(u"id"_s))));
}

Response TruckPostingRoutes::get(RequestContext &ctx)
{
    requirePosting(ctx);
    const QJsonObject body = ctx.jsonObject();
    QMutexLocker lock(&postingsMutex());
    return Response::json(postedReply(postingOf(ctx, body)));
}

Response TruckPostingRoutes::refresh(RequestContext &ctx)
{
    requirePosting(ctx);
    const QJsonObject body = ctx.jsonObject();
    QMutexLocker lock(&postingsMutex());
    Posting &posting = postingOf(ctx, body);
    posting.data.insert(u"updatedDate"_s, isoNow(ctx));
    return Response::json(postedReply(posting));
}

Response TruckPostingRoutes::post(RequestContext &ctx)
{
    requirePosting(ctx);
    const QJsonObject body = ctx.jsonObject();
    const qint64 companyId = requiredCompany(ctx, body.value(u"companyId"_s));
    const QJsonObject truck = requiredTruck(ctx, positiveId(body.value(u"truckId"_s)));
    const QJsonObject origin = body.value(u"origin"_s).toObject();
    const QJsonObject destination = body.value(u"destination"_s).toObject();
    const QJsonArray errors = refusals(body, origin, destination);
    if (!errors.isEmpty())
        return Response::json(QJsonObject{{u"errors"_s, errors}, {u"ids"_s, QJsonArray()}});
    if (!datPostingOf(truck).isEmpty()) {
        const QJsonObject taken{{u"provider"_s, kBoard}, {u"message"_s, u"The truck is posted already."_s}};
        return Response::json(QJsonObject{{u"errors"_s, QJsonArray{taken}}, {u"ids"_s, QJsonArray()}});
    }

    Posting posting;
    posting.truckId = truck.value(u"id"_s).toInteger();
    posting.companyId = companyId;
    for (const QString &key : kTruckData + QStringList{u"equipmentType"_s, u"referenceId"_s, u"origin"_s}) {
        if (body.contains(key))
            posting.data.insert(key, body.value(key));
    }
    QJsonObject lane;
    if (destination.contains(u"placeInfo"_s))
        lane.insert(u"placeInfo"_s, destination.value(u"placeInfo"_s));
    else if (destination.contains(u"areaInfo"_s))
        lane.insert(u"areaInfo"_s, destination.value(u"areaInfo"_s));
    posting.data.insert(u"destination"_s, lane);
    posting.data.insert(u"isExposed"_s, true);
    posting.data.insert(u"createdDate"_s, isoNow(ctx));
    posting.data.insert(u"updatedDate"_s, isoNow(ctx));

    QString postingId;
    {
        QMutexLocker lock(&postingsMutex());
        // Above every number the tenant's trucks name, also those of an earlier run.
        int number = lastPostingNumber();
        for (const QJsonValue &item :
             RecordAccess::store(ctx).list(RecordAccess::schema(ctx, u"trucks"_s), RecordAccess::tenantScope(ctx), ListRequest(), false).items)
            number = std::max(number, datPostingOf(item.toObject()).mid(4).toInt());
        lastPostingNumber() = number + 1;
        postingId = u"DAT-%1"_s.arg(lastPostingNumber());
        postings().insert(postingKey(ctx.session.tenant, postingId), posting);
    }
    QJsonArray entries = postingDataOf(truck);
    entries.append(QJsonObject{{u"provider"_s, kProvider}, {u"postingId"_s, postingId}});
    writePostingData(ctx, posting.truckId, entries);
    return Response::json(QJsonObject{{u"errors"_s, QJsonArray()},
                                      {u"ids"_s, QJsonArray{QJsonObject{{u"postingId"_s, postingId},
                                                                        {u"provider"_s, kProvider}}}}});
}

Response TruckPostingRoutes::update(RequestContext &ctx)
{
    requirePosting(ctx);
    const QJsonObject body = ctx.jsonObject();
    const QJsonObject updating = body.value(u"updatingTruck"_s).toObject();
    const QString postingId = updating.value(u"postingId"_s).toString();
    QMutexLocker lock(&postingsMutex());
    // The posting's truck: the one whose record names it.
    qint64 truckId = 0;
    if (const auto known = postings().constFind(postingKey(ctx.session.tenant, postingId)); known != postings().cend()) {
        truckId = known->truckId;
    } else {
        for (const QJsonValue &item :
             RecordAccess::store(ctx).list(RecordAccess::schema(ctx, u"trucks"_s), RecordAccess::tenantScope(ctx), ListRequest(), false).items) {
            if (!postingId.isEmpty() && datPostingOf(item.toObject()) == postingId)
                truckId = item.toObject().value(u"id"_s).toInteger();
        }
    }
    if (truckId == 0)
        throw ApiError(404, u"There is no DAT posting \"%1\"."_s.arg(postingId.left(64)));
    const QJsonObject key{{u"companyId"_s, body.value(u"companyId"_s)}, {u"truckId"_s, truckId},
                          {u"ids"_s, QJsonObject{{u"postingId"_s, postingId}, {u"provider"_s, updating.value(u"provider"_s)}}}};
    Posting &posting = postingOf(ctx, key);
    const QJsonObject data = updating.value(u"updatingTruckData"_s).toObject();
    const QJsonArray errors = refusals(data, {}, {});
    if (!errors.isEmpty())
        return Response::json(QJsonObject{{u"errors"_s, errors}, {u"postedTrucks"_s, QJsonArray()}});
    for (const QString &field : kTruckData + QStringList{u"isExposed"_s}) {
        if (data.contains(field))
            posting.data.insert(field, data.value(field));
    }
    if (!data.contains(u"exposure"_s))
        posting.data.remove(u"exposure"_s);
    posting.data.insert(u"updatedDate"_s, isoNow(ctx));
    return Response::json(postedReply(posting));
}

Response TruckPostingRoutes::remove(RequestContext &ctx)
{
    requirePosting(ctx);
    const QJsonObject body = ctx.jsonObject();
    qint64 truckId = 0;
    {
        QMutexLocker lock(&postingsMutex());
        const Posting &posting = postingOf(ctx, body);
        truckId = posting.truckId;
        postings().remove(postingKey(ctx.session.tenant, body.value(u"ids"_s).toObject().value(u"postingId"_s).toString()));
    }
    const QJsonObject truck = requiredTruck(ctx, truckId);
    QJsonArray kept;
    for (const QJsonValue &entry : postingDataOf(truck)) {
        if (entry.toObject().value(u"provider"_s).toString().compare(kProvider, Qt::CaseInsensitive) != 0)
            kept.append(entry);
    }
    writePostingData(ctx, truckId, kept);
    return Response::json(QJsonObject{{u"errors"_s, QJsonArray()}});
}

} // namespace standin
