#include "server/catalogue/fleetcollections.h"

#include "server/attachments/attachmentroutes.h"
#include "server/catalogue/truckplanningview.h"
#include "server/http/apierror.h"
#include "server/catalogue/truckroutes.h"
#include "server/catalogue/trailerroutes.h"
#include "server/catalogue/unitchargeroutes.h"
#include "server/catalogue/driverchargeroutes.h"
#include "server/catalogue/driverroutes.h"
#include "server/http/requestcontext.h"
#include "server/http/router.h"
#include "server/media/mediastore.h"
#include "server/records/recordroutes.h"
#include "server/app/servercontext.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/listrequest.h"
#include "server/records/recordaccess.h"
#include "server/records/recordstore.h"
#include "server/records/rightsguard.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <tuple>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

const QString kDefaultGroup = u"defaultGroupId"_s;
constexpr qsizetype kMaxPlanningNotes = 1024;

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

// The order groups as a pick list.
Response orderGroupList(RequestContext &ctx)
{
    // Whoever works with orders picks their groups.
    return RecordAccess::choiceList(ctx, u"order-groups"_s);
}

// The message texts a group starts from when it has none of its own.
const QString kOrderMessageTemplate =
    u"Load <LoadNumber>: pick up at <PickupName>, <PickupAddress> on <PickupDate>. Deliver to <DeliveryName>, "
    u"<DeliveryAddress> by <DeliveryDate>."_s;
const QString kSettlementMessageTemplate =
    u"Hello <DriverName>, your settlement <SettlementNumber> for <PeriodFrom> - <PeriodTo> is ready: <NetPay>."_s;

// {"template"}: the built-in message text of a group kind, for whoever may view its groups.
Response builtInTemplate(RequestContext &ctx, const QString &groups, const QString &text)
{
    RightsGuard::require(ctx.session, *RecordAccess::store(ctx).catalogue().find(groups), RightsGuard::Action::View);
    return Response::json(QJsonObject{{u"template"_s, text}});
}

// What a truck is found by when an order is connected to it: its unit number and
// the full names of its driver and co-driver.
QString connectTruckSearch()
{
    const QString name = u"(SELECT COALESCE(NULLIF(d.\"driverFullName\", ''), TRIM(COALESCE(d.\"firstName\", '') "
                         u"|| ' ' || COALESCE(d.\"lastName\", ''))) FROM rec_drivers d WHERE d.id = t.\"%1\" "
                         u"AND d.tenant_id = t.tenant_id)"_s;
    // A driver not linked by id is still named on the truck.
    return u"TRIM(COALESCE(t.\"unitNumber\", '') || ' ' || COALESCE(NULLIF(%1, ''), t.\"driverName\", '') || ' ' "
           u"|| COALESCE(NULLIF(%2, ''), t.\"coDriverName\", ''))"_s
        .arg(name.arg(u"driverId"_s), name.arg(u"coDriverId"_s));
}

// PUT "trucks/<id>/notes" {"planningNotes"}: the dispatcher's notes of one truck.
Response savePlanningNotes(RequestContext &ctx)
{
    RightsGuard::requireKey(ctx.session, u"order_planning_edit_notes"_s, u"edit planning notes"_s);
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &trucks = *store.catalogue().find(u"trucks"_s);
    const qint64 id = ctx.idParam(u"id"_s);
    RecordAccess::requireRecord(ctx, trucks, id);
    const QJsonValue notes = ctx.jsonObject().value(u"planningNotes"_s);
    if (!notes.isString() && !notes.isNull() && !notes.isUndefined())
        throw ApiError(422, u"\"planningNotes\" must be a text."_s);
    const QString text = notes.toString();
    if (text.size() > kMaxPlanningNotes)
        throw ApiError(422, u"Planning notes may hold at most %1 characters."_s.arg(kMaxPlanningNotes));
    store.update(trucks, RecordAccess::scope(ctx), id, {{u"planningNotes"_s, text}}, RecordAccess::author(ctx));
    return Response::json(QJsonObject{{u"id"_s, id}, {u"planningNotes"_s, text}});
}

// The hours-of-service state of one truck's driver as its ELD provider last reported it:
// for those who may view trucks, and for those who may view drivers when a driver
// or co-driver drives the truck (the driver page's ELD row).
Response hosStatus(RequestContext &ctx)
{
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &trucks = *store.catalogue().find(u"trucks"_s);
    const bool viewsTrucks = RightsGuard::may(ctx.session, trucks, RightsGuard::Action::View);
    if (!viewsTrucks && !RightsGuard::may(ctx.session, *store.catalogue().find(u"drivers"_s), RightsGuard::Action::View))
        RightsGuard::require(ctx.session, trucks, RightsGuard::Action::View);
    bool ok = false;
    const qint64 truckId = ctx.request.query().queryItemValue(u"truckId"_s).toLongLong(&ok);
    if (!ok || truckId <= 0)
        throw ApiError(400, u"\"truckId\" must be a whole number above 0."_s);
    RecordScope scope = RecordAccess::scope(ctx);
    if (!viewsTrucks) {
        const std::optional<QJsonObject> truck = store.read(trucks, scope, truckId);
        const auto drives = [&truck](const QString &key) {
            return truck && truck->value(key).toVariant().toLongLong() > 0;
        };
        if (!drives(u"driverId"_s) && !drives(u"coDriverId"_s))
            RightsGuard::require(ctx.session, trucks, RightsGuard::Action::View);
    }
    scope.fixed = {{u"truckId"_s, truckId}};
    ListRequest request;
    request.limit = 1;
    const QJsonArray rows = store.list(*store.catalogue().find(u"eld-hos-states"_s), scope, request, false).items;
    QJsonObject state = rows.isEmpty() ? QJsonObject{} : rows.first().toObject();
    state.remove(u"id"_s);
    state.remove(u"truckId"_s);
    return Response::json(state);
}

// POST "<unit>/<id>/inspections" and PUT "<unit>/<id>/inspections/<sid>" as a
// form: the text parts are the record's fields, an optional "file" part (at most
// 25 MiB, not empty) becomes the record's file, its bare name kept in "fileName".
// A change without a file keeps the stored one. A JSON body is written as usual.
Response saveInspection(RequestContext &ctx, const QString &unit, bool create)
{
    ctx.params.insert(u"c"_s, unit);
    ctx.params.insert(u"seg"_s, u"inspections"_s);
    const RecordRoutes::Target target = RecordRoutes::nestedTarget(ctx);
    if (ctx.request.mediaType() != "multipart/form-data") {
        return create ? RecordRoutes::create(ctx, target)
                      : RecordRoutes::update(ctx, target, ctx.idParam(u"sid"_s));
    }
    QJsonObject body;
    const QList<MultipartPart> parts = ctx.multipartParts();
    const MultipartPart *file = nullptr;
    for (const MultipartPart &part : parts) {
        if (part.name == "file" && part.isFile())
            file = &part;
        else if (!part.isFile() && !part.name.isEmpty())
            body.insert(QString::fromUtf8(part.name), QString::fromUtf8(part.data));
    }
    // What only the server sets, under the fields' own names whatever the form spells.
    body = RecordAccess::store(ctx).storedForm(*target.schema, target.scope, body, RecordStore::Values::AsSent);
    body.remove(u"id"_s);
    body.remove(u"fileName"_s);
    if (file) {
        if (file->data.isEmpty())
            throw ApiError(400, u"Unable to upload empty file"_s);
        if (file->data.size() > AttachmentRoutes::MaxFileBytes)
            throw ApiError(413, u"File size must be less than 25 Mb!"_s);
        body.insert(u"fileName"_s, AttachmentRoutes::bareFileName(file->fileName));
    }
    ctx.request.body = QJsonDocument(body).toJson(QJsonDocument::Compact);
    Response response = create ? RecordRoutes::create(ctx, target)
                               : RecordRoutes::update(ctx, target, ctx.idParam(u"sid"_s));
    if (file && response.status == 200 && ctx.server.media) {
        const qint64 id = QJsonDocument::fromJson(response.body).object().value(u"id"_s).toInteger();
        MediaStore::Item item;
        item.fileName = body.value(u"fileName"_s).toString();
        item.contentType = QString::fromUtf8(file->contentType.isEmpty() ? QByteArray("application/octet-stream")
                                                                         : file->contentType);
        item.data = file->data;
        item.updated = ctx.server.clock.nowSeconds();
        ctx.server.media->put(ctx.session.tenant, u"%1/%2/inspections/%3"_s.arg(unit).arg(target.parentId).arg(id),
                              u"file"_s, item);
    }
    return response;
}

// A field of a unit's latest inspection ("truck" or "trailer").
QString lastInspection(const QString &unit, const QString &field)
{
    return u"(SELECT i.\"%2\" FROM rec_%1_inspections i WHERE i.tenant_id = t.tenant_id AND i.\"%1Id\" = t.id "
           u"ORDER BY i.\"date\" DESC, i.id DESC LIMIT 1)"_s.arg(unit, field);
}

// The numbers of the cards or tags of `table` whose `key` names the record.
QString numbersHeld(const QString &table, const QString &number, const QString &key)
{
    return u"(SELECT group_concat(n.\"%2\", ', ') FROM %1 n WHERE n.tenant_id = t.tenant_id AND n.\"%3\" = t.id)"_s
        .arg(table, number, key);
}

// The latest `date` ("expiration" or "issued") among a driver's files whose document
// type is one of `types` (quoted names in lower case), else the driver's own `field`.
QString fromDocuments(const QString &date, const QString &types, const QString &field)
{
    return u"COALESCE((SELECT max(substr(f.\"%1\", 1, 10)) FROM rec_files f JOIN rec_driver_document_types d "
           u"ON d.id = f.\"documentTypeId\" AND d.tenant_id = f.tenant_id WHERE f.tenant_id = t.tenant_id "
           u"AND f.\"ownerTable\" = 'drivers' AND f.\"ownerId\" = t.id AND lower(d.\"name\") IN (%2) "
           u"AND COALESCE(f.\"%1\", '') <> ''), t.\"%3\")"_s.arg(date, types, field);
}

// The names of a unit's owner, lessor, lessee and customer, as they are named now.
void partyNames(CollectionSchema &unit)
{
    unit.lookup(u"ownerName"_s, u"ownerId"_s, u"vendors"_s, u"name"_s)
        .lookup(u"lessorName"_s, u"lessorId"_s, u"vendors"_s, u"name"_s)
        .lookup(u"lesseeName"_s, u"lesseeId"_s, u"vendors"_s, u"name"_s)
        .lookup(u"customerName"_s, u"customerId"_s, u"customers"_s, u"name"_s);
}

// A value of the truck a driver is on: the truck naming him as its driver, else as
// its co-driver (the lowest id of several).
QString driverTruck(const QString &value)
{
    return u"SELECT %1 FROM rec_trucks k WHERE k.tenant_id = t.tenant_id AND k.id = COALESCE("
           u"(SELECT MIN(m.id) FROM rec_trucks m WHERE m.tenant_id = t.tenant_id AND m.\"driverId\" = t.id), "
           u"(SELECT MIN(m.id) FROM rec_trucks m WHERE m.tenant_id = t.tenant_id AND m.\"coDriverId\" = t.id))"_s.arg(value);
}

// A value of the truck that pulls a trailer (the lowest id of several).
QString trailerTruck(const QString &value)
{
    return u"SELECT %1 FROM rec_trucks k WHERE k.tenant_id = t.tenant_id AND k.id = "
           u"(SELECT MIN(m.id) FROM rec_trucks m WHERE m.tenant_id = t.tenant_id AND m.\"trailerId\" = t.id)"_s.arg(value);
}

} // namespace

void FleetCollections::declare(CollectionCatalogue &catalogue)
{
    CollectionSchema &trucks = catalogue.declare(u"trucks"_s).sort(u"id"_s)
        .fields(u"unitNumber make year ownerName companyName active:bool model driverName "
                u"coDriverName trailerUnitNumber trailerType locationFullAddress coordinatorName "
                u"locationDate:datetime assignedDate:date tag state expirationDate:date vinNumber "
                u"vinLast4 purchaseDate:date lastInspectionDate:datetime lastInspectionOdometer "
                u"liabilityOnDate:date liabilityOffDate:date fuelType fuelCardNumbers "
                u"transponderNumbers lastOdometer tax2290DueDate:date lessorName "
                u"lesseeName eldProviderType eldProviderName lastPTI:datetime truckGroupNames "
                u"comments customerName driverId coDriverId trailerId defaultGroupId locationZip planningNotes ownerId "
                u"lessorId lesseeId companyId customerId dispatcherId locationId truckGroupId mpG:real "
                u"postingData:json"_s)
        // The unit's link to an ELD account: its id there (text: providers use letters) and the account.
        .fields(u"eldId:text eldProviderId:int"_s)
        .computed(u"connectTruckSearch"_s, connectTruckSearch())
        // Its last inspection, and the numbers of its fuel cards and transponders.
        .computed(u"lastInspectionDate:datetime"_s, lastInspection(u"truck"_s, u"date"_s))
        .computed(u"lastInspectionOdometer"_s, lastInspection(u"truck"_s, u"odometer"_s))
        .computed(u"fuelCardNumbers"_s, numbersHeld(u"rec_fuel_cards"_s, u"cardNumber"_s, u"truckId"_s))
        .computed(u"transponderNumbers"_s, numbersHeld(u"rec_transponders"_s, u"transponderNumber"_s, u"truckId"_s))
        // The lists' Last Comment: the newest of its comments.
        .computed(u"lastComment"_s, AttachmentRoutes::lastCommentSql(u"trucks"_s))
        // The lists name the truck's driver, co-driver and trailer as they are named now.
        .follows(u"driverName"_s, u"driverId"_s, u"drivers"_s, u"driverFullName"_s)
        .follows(u"coDriverName"_s, u"coDriverId"_s, u"drivers"_s, u"driverFullName"_s)
        .follows(u"trailerUnitNumber"_s, u"trailerId"_s, u"trailers"_s, u"unitNumber"_s)
        // Its coordinator, the dispatcher it names.
        .follows(u"coordinatorName"_s, u"dispatcherId"_s, u"users"_s, u"name"_s)
        // The coordinators' short list reads the coordinators named.
        .index(u"dispatcherId"_s)
        // The truck a record names, on its page: an order's (found by its unit or driver),
        // a safety record's, a charge's, a toll's, a fuel card's or transaction's, a
        // transponder's; with the drivers an express code or an inspection copies, and
        // the customer and odometer of a work order.
        .namesFor(u"orders order_connect"_s, u"id unitNumber active connectTruckSearch"_s)
        .namesFor(u"tickets inspections accidents claims multipoint-inspections driver-recurring-charges tolls "
                  u"fuel-cards fuel-card-transactions transponders"_s,
                  u"id unitNumber active"_s)
        .namesFor(u"express-codes maintenances vehicle-inspections"_s, u"id unitNumber active driverId coDriverId"_s)
        .namesFor(u"work-orders"_s, u"id unitNumber active customerId lastOdometer"_s)
        // The truck the movements report picks.
        .namesFor(u"movements_history_report"_s, u"id unitNumber active"_s)
        .index(u"unitNumber"_s)
        // A driver's and a trailer's truck is read from the trucks that name them.
        .index(u"driverId"_s)
        .index(u"coDriverId"_s)
        .index(u"trailerId"_s)
        .toOne(u"driver"_s, u"drivers"_s, u"driverId"_s)
        .toOne(u"coDriver"_s, u"drivers"_s, u"coDriverId"_s)
        .toOne(u"trailer"_s, u"trailers"_s, u"trailerId"_s)
        // Fuel cards and transponders belong to one truck or driver by their key.
        .toMany(u"fuelCards"_s, u"fuel-cards"_s, u"truckId"_s)
        .toMany(u"transponders"_s, u"transponders"_s, u"truckId"_s)
        .extraData(&TruckRoutes::extraData)
        // The tabs of the truck editor.
        .counterTabs(u"inspections files comments fuelCardTransactions:fuel-card-transactions odometer:odometers "
                     u"maintenance tollTransactions:tolls tickets claims accidents vehicleInspection:vehicle-inspection "
                     u"inventory recurringCharges:recurring-charges charges"_s);
    partyNames(trucks);
    catalogue.link(u"trucks"_s, u"truck-groups"_s, u"truck-groups"_s, u"truckGroups"_s);

    CollectionSchema &trailers = catalogue.declare(u"trailers"_s).sort(u"id"_s)
        .fields(u"unitNumber make year ownerName locationFullAddress locationDate:datetime "
                u"active:bool type weight tag state vinNumber purchaseDate:date temperatureMin "
                u"temperatureMax expirationDate:date lastInspection:datetime length width height "
                u"rearDoorWidth rearDoorHeight rearDoorType weightCapacity airRide:bool "
                u"loadBars:bool platedTrailer:bool straps:bool liftGate:bool dockHigh:bool "
                u"palletJacks:bool lessorName lesseeName vinLast4 "
                u"comments customerName ownerId lessorId lesseeId customerId "
                u"locationId"_s)
        .computed(u"lastInspection:datetime"_s, lastInspection(u"trailer"_s, u"date"_s))
        // The trailer's truck is the one that pulls it, as the trucks say, named with
        // its driver as they are now.
        .computed(u"lastComment"_s, AttachmentRoutes::lastCommentSql(u"trailers"_s))
        .computed(u"truckId:int"_s, trailerTruck(u"k.id"_s))
        .computed(u"truckUnitNumber"_s, trailerTruck(u"k.\"unitNumber\""_s))
        .computed(u"driverName"_s, trailerTruck(u"k.\"driverName\""_s))
        // The trailer of a truck, on the truck page, picked among those standing where the truck stood;
        // so are the trailers of an order's dispatch.
        .namesFor(u"trucks orders"_s, u"id unitNumber active locationId locationDate"_s)
        // The trailer a safety record, a maintenance, an inspection or a charge names.
        .namesFor(u"tickets inspections accidents claims maintenances multipoint-inspections"_s,
                  u"id unitNumber active"_s)
        .namesFor(u"driver-recurring-charges"_s, u"id unitNumber active type"_s)
        // The trailer of a work order and the customer it is serviced for.
        .namesFor(u"work-orders"_s, u"id unitNumber active customerId"_s)
        // The trailer the movements and drop trailer reports pick and the one an order is connected with.
        .namesFor(u"movements_history_report drop_trailer_report order_connect"_s, u"id unitNumber active"_s)
        .index(u"unitNumber"_s)
        .toOne(u"truck"_s, u"trucks"_s, u"truckId"_s)
        // The editor's sizes and equipment: one record per trailer (TrailerRoutes writes it).
        .toOne(u"dimension"_s, u"trailer-dimensions"_s, u"id"_s, u"trailerId"_s)
        .extraData(&TrailerRoutes::extraData)
        // The tabs of the trailer editor.
        .counterTabs(u"files comments inspections engineHour:engine-hours accidents claims maintenance "
                     u"recurringCharges:recurring-charges charges"_s);
    partyNames(trailers);
    catalogue.declare(u"trailer-dimensions"_s).rights(u"trailers"_s).sort(u"id"_s).internal()
        .fields(u"trailerId insideCargoHeight:int insideCargoLength:int insideCargoWidth:int rearDoorHeight:int "
                u"rearDoorWidth:int weightCapacity:int rearDoorType platedTrailer:bool airRide:bool dockHigh:bool "
                u"liftGate:bool loadBars:bool palletJacks:bool straps:bool"_s)
        .index(u"trailerId"_s);

    // A truck group may name the highlighting preset its trucks follow (null: the default rules).
    catalogue.declare(u"truck-groups"_s).sort(u"id"_s)
        .fields(u"name color highlightSetId"_s)
        .choicesOf(u"trucks"_s);

    CollectionSchema &transponders = catalogue.declare(u"transponders"_s).sort(u"id"_s)
        .fields(u"transponderNumber driverName truckUnitNumber provider active:bool driverId "
                u"truckId"_s)
        // The drivers' and trucks' lists read the numbers each holds.
        .index(u"driverId"_s)
        .index(u"truckId"_s)
        .toOne(u"driver"_s, u"drivers"_s, u"driverId"_s)
        .toOne(u"truck"_s, u"trucks"_s, u"truckId"_s);
    unitNames(transponders);

    catalogue.declare(u"drivers"_s).sort(u"id"_s)
        // Those who make settlements pick the payees in the settlements page.
        .rightKey(u"view"_s, RightsGuard::anyOf({u"drivers_view"_s, u"settlements"_s}))
        .fields(u"firstName lastName driverFullName phoneNumber address city state zip country "
                u"email type sendPayUnit:bool active:bool gender birthDate:date emergencyContact "
                u"emergencyPhoneNumber cdlClassifications licenseTypes licenseRestrictions "
                u"licenseNumber licenseState lastLicenseExpiration:date currentDriverGroup "
                u"hireDate:date lastMedicalCardExpiration:date preemploymentVerificationDate:date "
                u"reviewDate:date lastDtDate:date lastMvrDate:date terminationDate:date "
                u"eligibleForRehire:bool fuelCardNumbers transponderNumbers advance:bool "
                u"coordinatorName companyName firstCdlIssuanceDate:date "
                u"lastCqDate:date coDriver:bool eldProviderType "
                u"eldProviderName comments defaultGroupId dispatcherId "
                u"companyId driverGroupId freezePayable:bool showSettlementsInApp:bool fuelCardDeducted deductTolls "
                u"licenseExpirationDate:date medicalCardExpiration:date lastDrugTestDate:date"_s)
        // The numbers of the fuel cards and transponders he holds.
        .computed(u"fuelCardNumbers"_s, numbersHeld(u"rec_fuel_cards"_s, u"cardNumber"_s, u"driverId"_s))
        .computed(u"transponderNumbers"_s, numbersHeld(u"rec_transponders"_s, u"transponderNumber"_s, u"driverId"_s))
        // The list's dates are those the editor shows, whichever road wrote them: the
        // latest of the driver's documents of their types, else the record's own.
        .computed(u"lastLicenseExpiration:date"_s,
                  fromDocuments(u"expiration"_s, u"'cdl'"_s, u"licenseExpirationDate"_s))
        .computed(u"lastMedicalCardExpiration:date"_s,
                  fromDocuments(u"expiration"_s, u"'medical card'"_s, u"medicalCardExpiration"_s))
        .computed(u"lastDtDate:date"_s,
                  fromDocuments(u"issued"_s, u"'random drug test', 'pre-employment drug test'"_s, u"lastDrugTestDate"_s))
        // What pickers find and records that name the driver show: his name as it is now.
        .joined(u"driverFullName"_s, u"firstName lastName"_s)
        // His coordinator as named now.
        .follows(u"coordinatorName"_s, u"dispatcherId"_s, u"users"_s, u"name"_s)
        // The coordinators' short list reads the coordinators named.
        .index(u"dispatcherId"_s)
        // His truck is the one that names him, as its driver or else as its co-driver,
        // and his trailer that truck's: as the trucks say, numbered as they are now.
        .computed(u"lastComment"_s, AttachmentRoutes::lastCommentSql(u"drivers"_s))
        .computed(u"truckId:int"_s, driverTruck(u"k.id"_s))
        .computed(u"truckUnitNumber"_s, driverTruck(u"k.\"unitNumber\""_s))
        .computed(u"trailerId:int"_s, driverTruck(u"NULLIF(k.\"trailerId\", 0)"_s))
        .computed(u"trailerUnitNumber"_s, driverTruck(u"(SELECT r.\"unitNumber\" FROM rec_trailers r WHERE r.id = k.\"trailerId\" "
                                                      u"AND r.tenant_id = k.tenant_id)"_s))
        // The driver's link to an ELD account: the driver's id there and the account.
        .fields(u"eldId:int eldProviderId:int"_s)
        // The code lists travel as JSON arrays of the checked codes.
        .fields(u"cdlClassifications:json licenseTypes:json licenseRestrictions:json"_s)
        // Enumerations travel as their key texts.
        .keyedCodes(u"type"_s, u"0=None 1=Company 2=Owner 3=Lease"_s)
        .keyedCodes(u"gender"_s, u"1=Male 2=Female"_s)
        .keyedCodes(u"fuelCardDeducted"_s, u"0=None 1=Driver 2=Owner"_s)
        .keyedCodes(u"deductTolls"_s, u"0=None 1=Driver 2=Owner"_s)
        // What the toll and fuel-card editors copy from a driver picked in a list:
        // whether the driver has an owner and the driver's group ids ("3,7").
        .computed(u"ownerChargeEnabled:bool"_s, u"(COALESCE(t.\"payToOwnerId\", 0) > 0)"_s)
        .computed(u"currentDriverGroupIds"_s,
                  u"(SELECT group_concat(l.to_id, ',') FROM record_links l WHERE l.tenant_id = t.tenant_id "
                  u"AND l.from_path = 'drivers' AND l.segment = 'driver-groups' AND l.from_id = t.id)"_s)
        // Lists give the toll and fuel-card deductions as their numbers; a record keeps the key names.
        .rowValues([](const RecordStore &, const RecordScope &, const QUrlQuery &, QJsonObject &driver) {
            static const QStringList keys{u"None"_s, u"Driver"_s, u"Owner"_s};
            for (const QString &field : {u"deductTolls"_s, u"fuelCardDeducted"_s}) {
                const auto it = driver.find(field);
                if (it == driver.end() || !it->isString())
                    continue;
                const qsizetype number = keys.indexOf(it->toString());
                *it = number < 0 ? QJsonValue(QJsonValue::Null) : QJsonValue(int(number));
            }
        })
        // Pay data: changed only with the financial-data rights. Those who make
        // settlements read what a settlement is computed from; the SSN and the tax
        // form stay behind the financial-data right.
        .guarded(RightsGuard::anyOf({u"drivers_ssn_view"_s, u"settlements"_s}), u"drivers_edit_ssn"_s,
                 u"totalMiles:real emptyMiles:real loadedMiles:real percent:real flat:real "
                 u"guaranteedMiles:int payToName payToOwnerName payValueOwner:real "
                 u"payMethod payValue:real payValue2:real payToOwnerId payToId stopFeeRate:real "
                 u"fuelDiscount:real fuelDiscountType stopFeeTypes:json"_s)
        .guarded(u"drivers_ssn_view"_s, u"drivers_edit_ssn"_s, u"taxForm ssn"_s)
        // The vendors he is paid to and his company, by their names as they are now.
        .follows(u"payToName"_s, u"payToId"_s, u"vendors"_s, u"name"_s)
        .follows(u"payToOwnerName"_s, u"payToOwnerId"_s, u"vendors"_s, u"name"_s)
        .follows(u"companyName"_s, u"companyId"_s, u"companies"_s, u"name"_s)
        // The driver charges report picks drivers by name; the pay-to name stays behind its right.
        .namesFor(u"charges_report"_s, u"id driverFullName payToName active"_s)
        // The driver and co-driver of a truck, on the truck page, and the driver of a
        // settlement, on its page.
        .namesFor(u"trucks settlements"_s, u"id driverFullName active"_s)
        // The driver an order, a safety record, a maintenance, a fuel card or a transponder names.
        .namesFor(u"orders tickets inspections accidents claims maintenances fuel-cards transponders"_s,
                  u"id driverFullName active"_s)
        // The driver of a charge, a toll, a fuel transaction or an express code, with what
        // its editor copies: the owner, the deductions, the groups, the truck and the advance.
        .namesFor(u"driver-recurring-charges tolls fuel-card-transactions express-codes"_s,
                  u"id driverFullName active ownerChargeEnabled currentDriverGroupIds deductTolls fuelCardDeducted "
                  u"truckId advance"_s)
        // The driver of a vehicle inspection, with the truck and the address its report goes to.
        .namesFor(u"vehicle-inspections"_s, u"id driverFullName active truckId email"_s)
        // The driver the movements report picks.
        .namesFor(u"movements_history_report"_s, u"id driverFullName active"_s)
        .keyedCodes(u"payMethod"_s, u"0=None 1=Miles 2=Percent 3=FlatSalary 4=LoadedMiles 5=MovementFlat "
                                    u"6=GuaranteedMiles"_s)
        .keyedCodes(u"taxForm"_s, u"0=None 1=F1099 2=W2"_s)
        .keyedCodes(u"fuelDiscountType"_s, u"0=Empty 1=None 2=TransactionAmount 3=FuelProviderDiscount 4=PerGallon"_s)
        .index(u"lastName firstName"_s)
        // The global search's prefixes.
        .index(u"firstName"_s)
        .index(u"driverFullName"_s)
        // The members of a driver group, whom the texts' groups list.
        .index(u"driverGroupId"_s)
        .toOne(u"truck"_s, u"trucks"_s, u"truckId"_s)
        .toOne(u"trailer"_s, u"trailers"_s, u"trailerId"_s)
        // Whether owner charges apply (also as the look-ups' "ownerChargeEnabled"), and
        // the dates read from the driver's documents.
        .computed(u"ownerChargeEnabled:bool"_s, u"COALESCE(t.\"payToOwnerId\", 0) > 0"_s)
        .extraData(&DriverRoutes::extraData)
        // The tabs of the driver editor.
        .counterTabs(u"files comments pto charges recurringCharges:recurring-charges expressCodes:money-codes "
                     u"fuelCardTransactions:fuel-card-transactions tollTransactions:tolls settlements tickets "
                     u"claims accidents inspections inventory"_s)
        .toMany(u"fuelCards"_s, u"fuel-cards"_s, u"driverId"_s)
        .toMany(u"transponders"_s, u"transponders"_s, u"driverId"_s);
    catalogue.link(u"drivers"_s, u"driver-groups"_s, u"driver-groups"_s, u"driverGroups"_s);

    // The editors that offer a driver-group picker.
    catalogue.declare(u"driver-groups"_s).sort(u"id"_s)
        .fields(u"name color settlementMessageTemplate"_s)
        .choicesOf(u"drivers orders movements driver-charges tolls fuel-card-transactions express-codes settlements"_s);

    catalogue.declare(u"driver-pto"_s).rights(u"drivers"_s).sort(u"id||DESC"_s)
        .fields(u"dateFrom:date dateTo:date userName userType comments"_s)
        .childOf(u"drivers"_s, u"driverId"_s, u"pto"_s);
    catalogue.declare(u"driver-inventory"_s).rights(u"drivers"_s).sort(u"id||DESC"_s)
        .fields(u"date:date quantity:int name comments"_s)
        // The editor takes 0 to 9999999 items.
        .checkWrite([](RequestContext &, const QJsonObject &, const QJsonObject &body) {
            const QJsonValue quantity = body.value(u"quantity"_s);
            const double number = quantity.isString() ? quantity.toString().trimmed().toDouble() : quantity.toDouble();
            if ((quantity.isDouble() || quantity.isString()) && (number < 0 || number > 9999999))
                throw ApiError(400, u"\"quantity\" must be from 0 to 9999999."_s);
        })
        .childOf(u"drivers"_s, u"driverId"_s, u"inventory"_s);
    // Records of other subsystems that name their driver; the driver tabs list them.
    catalogue.declare(u"fuel-card-transactions"_s).attachedTo(u"drivers"_s, u"driverId"_s, u"fuel-card-transactions"_s);
    catalogue.declare(u"tolls"_s).attachedTo(u"drivers"_s, u"driverId"_s, u"tolls"_s);
    catalogue.declare(u"tickets"_s).attachedTo(u"drivers"_s, u"driverId"_s, u"tickets"_s);
    catalogue.declare(u"claims"_s).attachedTo(u"drivers"_s, u"driverId"_s, u"claims"_s);
    catalogue.declare(u"accidents"_s).attachedTo(u"drivers"_s, u"driverId"_s, u"accidents"_s);
    catalogue.declare(u"inspections"_s).attachedTo(u"drivers"_s, u"driverId"_s, u"inspections"_s);
    catalogue.declare(u"express-codes"_s).madeFor(u"drivers"_s, u"driverId"_s, u"money-codes"_s);

    // The records of a truck and of a trailer: owned ones edited under the unit ...
    const QString recurring = u"1=Weekly 2=Biweekly 3=Monthly 4=Quarterly"_s;
    const QString weekDays = u"0=None 1=Monday 2=Tuesday 3=Wednesday 4=Thursday 5=Friday 6=Saturday 7=Sunday"_s;
    const QString chargeTypes = u"1=Deduction 2=Reimbursement 3=Earnings"_s;
    for (const auto &[unit, key, prefix] : {std::tuple{u"trucks"_s, u"truckId"_s, u"truck"_s},
                                            std::tuple{u"trailers"_s, u"trailerId"_s, u"trailer"_s}}) {
        catalogue.declare(prefix + u"-charges"_s).rights(prefix + u"_charges"_s)
            .rightKey(u"add"_s, prefix + u"_charges_edit"_s).sort(u"date||DESC"_s)
            .fields(u"type recurringChargeId date:date rate:real invoicingCompany expenseAccount vendorName "
                    u"description companyId accountId vendorId"_s)
            .keyedCodes(u"type"_s, chargeTypes)
            .childOf(unit, key, u"charges"_s);
        catalogue.declare(prefix + u"-recurring-charges"_s).rights(prefix + u"_charges"_s)
            .rightKey(u"add"_s, prefix + u"_charges_edit"_s).sort(u"id||DESC"_s)
            .fields(u"type dateFrom:date dateTo:date rate:real invoicingCompany expenseAccount vendorName "
                    u"recurring recurringChargeDay description companyId accountId vendorId"_s)
            .keyedCodes(u"type"_s, chargeTypes)
            .keyedCodes(u"recurring"_s, recurring)
            .keyedCodes(u"recurringChargeDay"_s, weekDays)
            .childOf(unit, key, u"recurring-charges"_s);
    }
    catalogue.declare(u"truck-inspections"_s).rights(u"trucks"_s).sort(u"id||DESC"_s)
        .fields(u"date:datetime type fileName odometer:int comments"_s)
        .keyedCodes(u"type"_s, u"0=None 1=AI 2=PMI 3=QI 4=TreadWear 5=OnTheRoad"_s)
        .childOf(u"trucks"_s, u"truckId"_s, u"inspections"_s);
    catalogue.declare(u"truck-odometers"_s).rights(u"trucks"_s).sort(u"id||DESC"_s)
        .fields(u"date:datetime odometer:int comments"_s)
        .childOf(u"trucks"_s, u"truckId"_s, u"odometers"_s);
    catalogue.declare(u"truck-inventory"_s).rights(u"trucks"_s).sort(u"id||DESC"_s)
        .fields(u"date:date quantity:int name comments"_s)
        .childOf(u"trucks"_s, u"truckId"_s, u"inventory"_s);
    catalogue.declare(u"trailer-inspections"_s).rights(u"trailers"_s).sort(u"id||DESC"_s)
        .fields(u"date:datetime type fileName serviceHours:int comments"_s)
        .keyedCodes(u"type"_s, u"0=None 1=AI 2=PMI 3=QI 4=RUPMS 5=OnTheRoad"_s)
        .childOf(u"trailers"_s, u"trailerId"_s, u"inspections"_s);
    catalogue.declare(u"trailer-engine-hours"_s).rights(u"trailers"_s).sort(u"id||DESC"_s)
        .fields(u"date:datetime engineHours:int"_s)
        .childOf(u"trailers"_s, u"trailerId"_s, u"engine-hours"_s);
    // ... and records of other subsystems that name the unit by its key.
    catalogue.declare(u"fuel-card-transactions"_s).attachedTo(u"trucks"_s, u"truckId"_s, u"fuel-card-transactions"_s);
    catalogue.declare(u"tolls"_s).attachedTo(u"trucks"_s, u"truckId"_s, u"tolls"_s);
    catalogue.declare(u"tickets"_s).attachedTo(u"trucks"_s, u"truckId"_s, u"tickets"_s);
    catalogue.declare(u"claims"_s).attachedTo(u"trucks"_s, u"truckId"_s, u"claims"_s)
        .attachedTo(u"trailers"_s, u"trailerId"_s, u"claims"_s)
        .fields(u"truckName"_s);
    catalogue.declare(u"accidents"_s).attachedTo(u"trucks"_s, u"truckId"_s, u"accidents"_s)
        .attachedTo(u"trailers"_s, u"trailerId"_s, u"accidents"_s)
        .fields(u"truckName trailerName"_s);
    catalogue.declare(u"maintenances"_s).attachedTo(u"trucks"_s, u"truckId"_s, u"maintenance"_s)
        .attachedTo(u"trailers"_s, u"trailerId"_s, u"maintenance"_s)
        .fields(u"invoicingCompany"_s);
    catalogue.declare(u"vehicle-inspections"_s).attachedTo(u"trucks"_s, u"truckId"_s, u"vehicle-inspection"_s);

    // What each truck's ELD provider last reported about its driver's hours of service.
    catalogue.declare(u"eld-hos-states"_s).rights(u"trucks"_s).sort(u"id"_s).readOnly().noExport()
        .fields(u"truckId eldProvider providerId unitId:text cycleTime:int shiftTime:int driveTime:int "
                u"breakTime:int status location error driverEld truckEld"_s)
        .index(u"truckId"_s);
    // The miles a truck's ELD log holds, per leg of a day and state ("pickupDate" the
    // day it set out, "deliveryDate" the day it arrived): the fuel tax and mileage
    // reports take a truck's log where it has one, else its legs. Only the demo
    // writes it, for its trucks.
    catalogue.declare(u"eld-truck-miles"_s).rights(u"trucks"_s).sort(u"id"_s).internal()
        .fields(u"truckId pickupDate:date deliveryDate:date state miles:real emptyMiles:real"_s)
        .index(u"truckId"_s);

    catalogue.declare(u"trucks-planning"_s).rights(u"order_planning"_s).sort(u"unitNumber"_s)
        .fields(u"driverName coDriverName driverId unitNumber trailerUnitNumber coordinatorName "
                u"monday tuesday wednesday thursday friday saturday sunday nextMonday lastOrder "
                u"trailerType companyName phone lastMessage weeklyGross:real "
                u"projectedWeeklyGross:real averageRatePerMile:real coordinatorPhone "
                u"coordinatorEmail lastMovement planningNotes lastPTI:datetime active:bool "
                u"calendarItems:json driverPhone lastMovementOrderId companyId postingData "
                u"isLastMessageFromChat:bool"_s)
        .viewOf(u"trucks"_s)
        .noExport()
        .listsOffThread()
        .queryHook(TruckPlanningView::where)
        .rowValues(TruckPlanningView::rowValues);
}

void FleetCollections::unitNames(CollectionSchema &schema)
{
    schema.lookup(u"driverName"_s, u"driverId"_s, u"drivers"_s, u"driverFullName"_s)
        .lookup(u"truckUnitNumber"_s, u"truckId"_s, u"trucks"_s, u"unitNumber"_s)
        .lookup(u"trailerUnitNumber"_s, u"trailerId"_s, u"trailers"_s, u"unitNumber"_s);
}

QString FleetCollections::orderMessageTemplate()
{
    return kOrderMessageTemplate;
}

QString FleetCollections::settlementMessageTemplate()
{
    return kSettlementMessageTemplate;
}

void FleetCollections::install(Router &router)
{
    router.get(u"driver-groups/:id/delete-warning"_s,
               [](RequestContext &ctx) { return deleteWarning(ctx, u"driver-groups"_s, u"drivers"_s); });
    router.get(u"truck-groups/:id/delete-warning"_s,
               [](RequestContext &ctx) { return deleteWarning(ctx, u"truck-groups"_s, u"trucks"_s); });
    router.get(u"order-groups/extra-list"_s, [](RequestContext &ctx) { return orderGroupList(ctx); });
    router.get(u"order-groups/order-message-template"_s, [](RequestContext &ctx) {
        return builtInTemplate(ctx, u"order-groups"_s, kOrderMessageTemplate);
    });
    router.get(u"driver-groups/settlement-message-template"_s, [](RequestContext &ctx) {
        return builtInTemplate(ctx, u"driver-groups"_s, kSettlementMessageTemplate);
    });
    router.put(u"trucks/:id/notes"_s, [](RequestContext &ctx) { return savePlanningNotes(ctx); });
    // The driver charges, tolls and drivers reports filter by the groups without the
    // groups' page right; a fuel-card transaction's editor books it to groups with the
    // transaction's own right.
    router.get(u"drivers/groups"_s, [](RequestContext &ctx) {
        if (RightsGuard::holds(ctx.session, RightsGuard::anyOf({u"charges_report"_s, u"tolls_report"_s,
                                                                u"driversbasic_report"_s,
                                                                u"fuel_card_transactions_view"_s})))
            return Response::json(RecordAccess::choiceRows(ctx, *RecordAccess::store(ctx).catalogue().find(u"driver-groups"_s)));
        return RecordAccess::choiceList(ctx, u"driver-groups"_s);
    });
    router.get(u"eld-providers/hos-status"_s, [](RequestContext &ctx) { return hosStatus(ctx); });
    TruckRoutes::install(router);
    TrailerRoutes::install(router);
    UnitChargeRoutes::install(router);
    for (const QString unit : {u"trucks"_s, u"trailers"_s}) {
        router.post(unit + u"/:id/inspections"_s,
                    RecordAccess::idempotent([unit](RequestContext &ctx) { return saveInspection(ctx, unit, true); }));
        router.put(unit + u"/:id/inspections/:sid"_s,
                   [unit](RequestContext &ctx) { return saveInspection(ctx, unit, false); });
    }
    DriverChargeRoutes::install(router);
    DriverRoutes::install(router);
}

} // namespace standin
