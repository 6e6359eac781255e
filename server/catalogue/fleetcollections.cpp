#include "server/catalogue/fleetcollections.h"

#include "server/catalogue/truckroutes.h"
#include "server/http/requestcontext.h"
#include "server/http/router.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/listrequest.h"
#include "server/records/recordaccess.h"
#include "server/records/recordstore.h"
#include "server/records/rightsguard.h"

#include <QJsonArray>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

const QString kDefaultGroup = u"defaultGroupId"_s;

// How many members of `members` are linked to the group of `groups` named by the
// path, and how many have it as their default group.
Response deleteWarning(RequestContext &ctx, const QString &groups, const QString &members)
{
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &groupSchema = *store.catalogue().find(groups);
    const CollectionSchema &memberSchema = *store.catalogue().find(members);
    RightsGuard::require(ctx.session, groupSchema, RightsGuard::Action::View);
    const qint64 id = ctx.idParam(u"id"_s);
    RecordAccess::requireRecord(ctx, groupSchema, id);

    const RecordScope scope = RecordAccess::scope(ctx);
    RecordScope linked = scope;
    linked.condition = {u"t.id IN (SELECT from_id FROM record_links WHERE tenant_id = ? AND from_path = ?"
                        u" AND segment = ? AND to_id = ?)"_s,
                        {scope.tenant, members, groups, id}};
    RecordScope byDefault = scope;
    byDefault.fixed = {{kDefaultGroup, id}};
    return Response::json(QJsonObject{{u"assignedCount"_s, store.count(memberSchema, linked)},
                                      {u"defaultCount"_s, store.count(memberSchema, byDefault)}});
}

Response orderGroupList(RequestContext &ctx)
{
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &schema = *store.catalogue().find(u"order-groups"_s);
    RightsGuard::require(ctx.session, schema, RightsGuard::Action::View);
    ListRequest request;
    request.fields = {u"id"_s, u"name"_s};
    request.sort = {{u"id"_s, false}};
    QJsonArray groups;
    for (const QJsonValue &item : store.list(schema, RecordAccess::scope(ctx), request, false).items) {
        const QJsonObject group = item.toObject();
        groups.append(QJsonObject{{u"id"_s, group.value(u"id"_s)}, {u"name"_s, group.value(u"name"_s)}});
    }
    return Response::json(groups);
}

} // namespace

void FleetCollections::declare(CollectionCatalogue &catalogue)
{
    catalogue.declare(u"trucks"_s).sort(u"id"_s)
        .fields(u"unitNumber make year ownerName companyName active:bool model driverName "
                u"coDriverName trailerUnitNumber trailerType locationFullAddress coordinatorName "
                u"locationDate:datetime assignedDate:date tag state expirationDate:date vinNumber "
                u"vinLast4 purchaseDate:date lastInspectionDate:datetime lastInspectionOdometer "
                u"liabilityOnDate:date liabilityOffDate:date fuelType fuelCardNumbers "
                u"transponderNumbers lastOdometer lastComment tax2290DueDate:date lessorName "
                u"lesseeName eldProviderType eldProviderName lastPTI:datetime truckGroupNames "
                u"comments customerName driverId coDriverId trailerId defaultGroupId ownerId lessorId "
                u"lesseeId companyId customerId dispatcherId locationId truckGroupId mpG:real "
                u"postingData:json"_s)
        .index(u"unitNumber"_s)
        .toOne(u"driver"_s, u"drivers"_s, u"driverId"_s)
        .toOne(u"coDriver"_s, u"drivers"_s, u"coDriverId"_s)
        .toOne(u"trailer"_s, u"trailers"_s, u"trailerId"_s)
        // Fuel cards and transponders belong to one truck or driver by their key.
        .toMany(u"fuelCards"_s, u"fuel-cards"_s, u"truckId"_s)
        .toMany(u"transponders"_s, u"transponders"_s, u"truckId"_s)
        .extraData(&TruckRoutes::extraData);
    catalogue.link(u"trucks"_s, u"truck-groups"_s, u"truck-groups"_s, u"truckGroups"_s);

    catalogue.declare(u"trailers"_s).sort(u"id"_s)
        .fields(u"unitNumber make year ownerName locationFullAddress locationDate:datetime "
                u"active:bool type weight tag state vinNumber purchaseDate:date temperatureMin "
                u"temperatureMax expirationDate:date lastInspection:datetime length width height "
                u"rearDoorWidth rearDoorHeight rearDoorType weightCapacity airRide:bool "
                u"loadBars:bool platedTrailer:bool straps:bool liftGate:bool dockHigh:bool "
                u"palletJacks:bool lastComment lessorName lesseeName vinLast4 driverName "
                u"truckUnitNumber comments customerName truckId"_s)
        .index(u"unitNumber"_s)
        .toOne(u"truck"_s, u"trucks"_s, u"truckId"_s);

    catalogue.declare(u"truck-groups"_s).sort(u"id"_s)
        .fields(u"name color"_s);

    catalogue.declare(u"transponders"_s).sort(u"id"_s)
        .fields(u"transponderNumber driverName truckUnitNumber provider active:bool driverId "
                u"truckId"_s)
        .toOne(u"driver"_s, u"drivers"_s, u"driverId"_s)
        .toOne(u"truck"_s, u"trucks"_s, u"truckId"_s);

    catalogue.declare(u"drivers"_s).sort(u"id"_s)
        .fields(u"firstName lastName driverFullName phoneNumber address city state zip country "
                u"email type sendPayUnit:bool active:bool gender birthDate:date emergencyContact "
                u"emergencyPhoneNumber cdlClassifications licenseTypes licenseRestrictions "
                u"licenseNumber licenseState lastLicenseExpiration:date currentDriverGroup "
                u"hireDate:date lastMedicalCardExpiration:date preemploymentVerificationDate:date "
                u"reviewDate:date lastDtDate:date lastMvrDate:date terminationDate:date "
                u"eligibleForRehire:bool fuelCardNumbers transponderNumbers advance:bool "
                u"lastComment coordinatorName companyName firstCdlIssuanceDate:date "
                u"lastCqDate:date truckUnitNumber trailerUnitNumber coDriver:bool eldProviderType "
                u"eldProviderName comments truckId trailerId payToOwnerId defaultGroupId dispatcherId"_s)
        .guarded(u"drivers_ssn_view"_s, u"drivers_edit_ssn"_s,
                 u"totalMiles:real emptyMiles:real loadedMiles:real percent:real flat:real "
                 u"guaranteedMiles:int taxForm payToName payToOwnerName payValueOwner:real ssn"_s)
        .index(u"lastName firstName"_s)
        // The global search's prefixes.
        .index(u"firstName"_s)
        .index(u"driverFullName"_s)
        .toOne(u"truck"_s, u"trucks"_s, u"truckId"_s)
        .toOne(u"trailer"_s, u"trailers"_s, u"trailerId"_s)
        .toMany(u"fuelCards"_s, u"fuel-cards"_s, u"driverId"_s)
        .toMany(u"transponders"_s, u"transponders"_s, u"driverId"_s);
    catalogue.link(u"drivers"_s, u"driver-groups"_s, u"driver-groups"_s, u"driverGroups"_s);

    catalogue.declare(u"driver-groups"_s).sort(u"id"_s)
        .fields(u"name color"_s);

    catalogue.declare(u"trucks-planning"_s).rights(u"order_planning"_s).sort(u"unitNumber"_s)
        .fields(u"driverName coDriverName driverId unitNumber trailerUnitNumber coordinatorName "
                u"monday tuesday wednesday thursday friday saturday sunday nextMonday lastOrder "
                u"trailerType companyName phone lastMessage weeklyGross:real "
                u"projectedWeeklyGross:real averageRatePerMile:real coordinatorPhone "
                u"coordinatorEmail lastMovement planningNotes lastPTI:datetime active:bool "
                u"calendarItems:json"_s)
        .viewOf(u"trucks"_s)
        .noExport();
}

void FleetCollections::install(Router &router)
{
    router.get(u"driver-groups/:id/delete-warning"_s,
               [](RequestContext &ctx) { return deleteWarning(ctx, u"driver-groups"_s, u"drivers"_s); });
    router.get(u"truck-groups/:id/delete-warning"_s,
               [](RequestContext &ctx) { return deleteWarning(ctx, u"truck-groups"_s, u"trucks"_s); });
    router.get(u"order-groups/extra-list"_s, [](RequestContext &ctx) { return orderGroupList(ctx); });
    TruckRoutes::install(router);
}

} // namespace standin
