#include "server/catalogue/safetycollections.h"

#include "server/attachments/attachmentroutes.h"
#include "server/catalogue/accountingcollections.h"
#include "server/catalogue/fleetcollections.h"
#include "server/filters/filterregistry.h"
#include "server/http/apierror.h"
#include "server/http/multipartpart.h"
#include "server/http/requestcontext.h"
#include "server/http/response.h"
#include "server/http/router.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/recordaccess.h"
#include "server/records/recordscope.h"
#include "server/records/recordstore.h"
#include "server/records/rightsguard.h"

#include <QImage>
#include <QJsonObject>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

const QString kVehicleInspections = u"vehicle-inspections"_s;
const QByteArray kPngDataUrl = "data:image/png;base64,";

QJsonObject inboundOf(const RecordStore &store, const QString &tenant, const QJsonObject &inspection)
{
    const qint64 id = inspection.value(u"id"_s).toInteger();
    const CollectionSchema *schema = store.catalogue().find(kVehicleInspections);
    QJsonValue inbound = QJsonValue::Null;
    if (schema && id > 0) {
        RecordScope scope;
        scope.tenant = tenant;
        qint64 first = 0;
        for (const QJsonObject &record : store.readByKey(*schema, scope, u"outboundInspectionId"_s, {id})) {
            const qint64 other = record.value(u"id"_s).toInteger();
            if (record.value(u"type"_s).toString() == u"Inbound"_s && other != id && (first == 0 || other < first))
                first = other;
        }
        if (first > 0)
            inbound = first;
    }
    return {{u"inboundId"_s, inbound}};
}

// The Outbound inspections that no Inbound inspection names yet: those an Inbound
// inspection may still be linked to.
SqlFragment unlinkedOutbound(const FilterContext &context)
{
    return {u"SELECT o.id FROM rec_vehicle_inspections o WHERE o.tenant_id = ? AND o.\"type\" = 'Outbound' "
            u"AND NOT EXISTS (SELECT 1 FROM rec_vehicle_inspections i WHERE i.tenant_id = o.tenant_id "
            u"AND i.\"type\" = 'Inbound' AND i.\"outboundInspectionId\" = o.id)"_s,
            {context.tenant}};
}

// The signature of an inspection: the PNG of a data URL, filed among its files.
Response generate(RequestContext &ctx)
{
    RightsGuard::requireKey(ctx.session, u"vehicle_inspections_edit"_s, u"sign vehicle inspections"_s);
    const CollectionSchema &schema = *RecordAccess::store(ctx).catalogue().find(kVehicleInspections);
    const qint64 id = ctx.idParam(u"id"_s);
    RecordAccess::requireRecord(ctx, schema, id);
    QByteArray text;
    bool found = false;
    for (const MultipartPart &part : ctx.multipartParts()) {
        if (part.name == "file") {
            text = part.data.trimmed();
            found = true;
            break;
        }
    }
    if (!found)
        throw ApiError(400, u"The signature is missing (a form part named \"file\")."_s);
    if (!text.startsWith(kPngDataUrl))
        throw ApiError(400, u"The signature is not a PNG data URL."_s);
    const QByteArray::FromBase64Result decoded =
        QByteArray::fromBase64Encoding(text.mid(kPngDataUrl.size()), QByteArray::AbortOnBase64DecodingErrors);
    const QByteArray png = decoded.decoded;
    QImage image;
    if (!decoded || png.size() > AttachmentRoutes::MaxFileBytes || !image.loadFromData(png, "PNG"))
        throw ApiError(400, u"The signature is not a PNG data URL."_s);
    return Response::json(AttachmentRoutes::addFile(ctx, schema, id, u"signature.png"_s, png));
}

QJsonObject chargesOfClaim(const RecordStore &store, const QString &tenant, const QJsonObject &claim)
{
    const qint64 id = claim.value(u"id"_s).toInteger();
    const CollectionSchema *charges = store.catalogue().find(u"driver-charges"_s);
    qint64 count = 0;
    if (charges && id > 0) {
        RecordScope scope;
        scope.tenant = tenant;
        scope.fixed = {{u"claimId"_s, id}};
        count = store.count(*charges, scope);
    }
    return {{u"countCharges"_s, count}};
}

// The names a safety record shows of the records it names are read from those
// records, so a changed link shows its new name at once. These: an accident's or
// a claim's claimant and the places of the loss and the tow.
void lossNames(CollectionSchema &schema)
{
    schema.lookup(u"claimantName"_s, u"claimantId"_s, u"vendors"_s, u"name"_s)
        .lookup(u"locationName"_s, u"locationId"_s, u"locations"_s, u"name"_s)
        .lookup(u"towingLocationName"_s, u"towingLocationId"_s, u"locations"_s, u"name"_s);
}

} // namespace

void SafetyCollections::install(Router &router)
{
    router.post(u"vehicle-inspections/:id/generate"_s, [](RequestContext &ctx) { return generate(ctx); });
    FilterRegistry::instance().addSetFilter(u"inboundOutboundFilter"_s, &unlinkedOutbound, kVehicleInspections);
}

void SafetyCollections::declare(CollectionCatalogue &catalogue)
{
    CollectionSchema &tickets = catalogue.declare(u"tickets"_s).sort(u"id"_s)
        .fields(u"ticketNumber status dot:bool state violationCode amount:real companyName orderId "
                u"driverName truckUnitNumber trailerUnitNumber comments courtDate:date "
                u"courtResult defenderName member:bool memberComments paid:bool lastComment "
                u"issuedDate:date driverInspections driverId truckId trailerId deductible:bool defenderId "
                u"companyId"_s)
        .lookup(u"companyName"_s, u"companyId"_s, u"companies"_s, u"name"_s)
        .lookup(u"defenderName"_s, u"defenderId"_s, u"vendors"_s, u"name"_s)
        // The list's description is the ticket's own text.
        .sameAs(u"description"_s, u"comments"_s)
        .codes(u"status"_s, u"0=Open 1=Pending 2=Close"_s)
        .toOne(u"driver"_s, u"drivers"_s, u"driverId"_s)
        .toOne(u"order"_s, u"orders"_s, u"orderId"_s)
        // The tickets an inspection gives, added from its page.
        .namesFor(u"inspections"_s, u"id"_s);
    FleetCollections::unitNames(tickets);

    CollectionSchema &inspections = catalogue.declare(u"inspections"_s).sort(u"date"_s)
        .fields(u"status reportNumber date:date state level driverName truckUnitNumber "
                u"trailerUnitNumber companyName deductible:bool courtMember:bool courtDate:date "
                u"defenderName courtResult amount:real tickets violation:bool driverId truckId "
                u"trailerId companyId defenderId accidentId receivedBy:int verifiedBy:int datePosted:date "
                u"dateReceived:date dateVerified:date dateSubmittedToDataQ:date dataQReviewDate:date "
                u"replyDueDate:date source dataQStatus"_s)
        .lookup(u"companyName"_s, u"companyId"_s, u"companies"_s, u"name"_s)
        .lookup(u"defenderName"_s, u"defenderId"_s, u"vendors"_s, u"name"_s)
        .codes(u"status"_s, u"0=Open 1=Pending 2=Close"_s)
        .toOne(u"driver"_s, u"drivers"_s, u"driverId"_s);
    FleetCollections::unitNames(inspections);

    // The violations found at an inspection belong to it: changing them is changing
    // the inspection, whatever the action.
    catalogue.declare(u"inspection-violations"_s).rights(u"inspections"_s).sort(u"id||DESC"_s)
        .rightKey(u"add"_s, u"inspections_edit"_s)
        .rightKey(u"delete"_s, u"inspections_edit"_s)
        .fields(u"unit violationCode oos:bool violationCategory violationDiscovered stateCitationNumber "
                u"stateCitationResult certify:bool postCrash:bool iep inspectionId"_s)
        .childOf(u"inspections"_s, u"inspectionId"_s, u"violations"_s);

    // An Outbound inspection tells which Inbound inspection names it: "extraData"
    // {"inboundId"}, null while none does.
    // The names a list shows are read from the records the inspection names, so a
    // new inspection lists its truck, driver and user as the demo ones do.
    catalogue.declare(u"vehicle-inspections"_s).sort(u"date"_s)
        .fields(u"type date:datetime miles nextOilChange "
                u"outboundInspectionId truckId trailerId driverId userId:int"_s)
        .lookup(u"userName"_s, u"userId"_s, u"users"_s, u"name"_s)
        .lookup(u"driverName"_s, u"driverId"_s, u"drivers"_s, u"driverFullName"_s)
        .lookup(u"truckUnitNumber"_s, u"truckId"_s, u"trucks"_s, u"unitNumber"_s)
        .toOne(u"truck"_s, u"trucks"_s, u"truckId"_s)
        .toOne(u"outboundInspection"_s, u"vehicle-inspections"_s, u"outboundInspectionId"_s)
        .extraData(&inboundOf);

    // "workOrderId" is the work order that names the inspection, null while none does.
    catalogue.declare(u"multipoint-inspections"_s).sort(u"date"_s)
        .fields(u"date:datetime miles:int workOrder truckId trailerId userId:int customerId"_s)
        .lookup(u"userName"_s, u"userId"_s, u"users"_s, u"name"_s)
        .lookup(u"customerName"_s, u"customerId"_s, u"customers"_s, u"name"_s)
        .lookup(u"truckUnitNumber"_s, u"truckId"_s, u"trucks"_s, u"unitNumber"_s)
        .lookup(u"trailerUnitNumber"_s, u"trailerId"_s, u"trailers"_s, u"unitNumber"_s)
        .computed(u"workOrderId:int"_s, u"(SELECT MIN(w.id) FROM rec_work_orders w WHERE w.tenant_id = t.tenant_id "
                                        u"AND w.\"multipointInspectionId\" = t.id)"_s)
        // The inspection a work order is made from, picked on its page.
        .namesFor(u"work-orders"_s, u"id workOrderId"_s)
        .toMany(u"workOrders"_s, u"work-orders"_s, u"multipointInspectionId"_s);

    CollectionSchema &accidents = catalogue.declare(u"accidents"_s).sort(u"dateOfLost"_s)
        .fields(u"status caseNumber dateOfLost:datetime locationName driverName truckUnitNumber "
                u"trailerUnitNumber claimantName fileNumber towing:bool towingLocationName "
                u"pada:bool padaFacility injury:bool humanFatality:bool bodilyInjury:bool "
                u"towAwayAccident:bool description padaCompanyName loses:bool "
                u"cargoDamage:bool policeCalled:bool citation:bool witnesses:bool "
                u"otherPassengers:bool lastComment orderId damagesCost:real "
                u"insuranceReportedDate:datetime dotRecordable:bool locationDescription driverId "
                u"truckId trailerId locationId claimantId companyId padaCompanyId towingLocationId"_s)
        .lookup(u"padaCompanyName"_s, u"padaCompanyId"_s, u"vendors"_s, u"name"_s)
        .sameAs(u"descriptionShort"_s, u"description"_s)
        // The accidents list of a claim names the status apart from the claim's own.
        .sameAs(u"accidentStatus"_s, u"status"_s)
        .codes(u"status"_s, u"0=Open 1=Pending 2=Close"_s)
        .toOne(u"driver"_s, u"drivers"_s, u"driverId"_s)
        .toOne(u"order"_s, u"orders"_s, u"orderId"_s)
        // The accident an inspection names and those a claim is linked to, on their pages.
        .namesFor(u"inspections claims"_s, u"id caseNumber"_s);
    FleetCollections::unitNames(accidents);
    lossNames(accidents);

    CollectionSchema &claims = catalogue.declare(u"claims"_s).sort(u"modifiedDate||DESC"_s).stamped()
        .fields(u"orderId createdDate:datetime modifiedDate:datetime status type amount:real "
                u"amountClaimed:real amountPaidByOo:real amountPaidByIc:real amountPaidByAp:real "
                u"amountDeclined:real amountSalvaged:real amountSubrogated:real checkNumber "
                u"caseNumber dateOfLost:datetime locationName driverName truckUnitNumber "
                u"trailerUnitNumber claimantName fileNumber preventable:bool companyName "
                u"towingCompanyName towingLocationName lastComment coordinatorName invoiceNumber "
                u"brokerName driverId truckId trailerId description coordinatorId claimantId locationId "
                u"companyId towing:bool towingCompanyId towingLocationId"_s)
        .lookup(u"companyName"_s, u"companyId"_s, u"companies"_s, u"name"_s)
        .lookup(u"coordinatorName"_s, u"coordinatorId"_s, u"users"_s, u"name"_s)
        .lookup(u"towingCompanyName"_s, u"towingCompanyId"_s, u"vendors"_s, u"name"_s)
        // The invoice number of the claim's order, read from the order.
        .lookup(u"invoiceNumber"_s, u"orderId"_s, u"orders"_s, u"invoiceNumber"_s)
        // The broker is the customer the claim's order bills.
        .computed(u"brokerName"_s, u"SELECT c.name FROM rec_orders o JOIN rec_customers c ON c.id = o.\"billCustomerId\" "
                                   u"AND c.tenant_id = o.tenant_id WHERE o.id = t.\"orderId\" AND o.tenant_id = t.tenant_id"_s)
        // The claims list of an accident names the type and a short description.
        .sameAs(u"claimType"_s, u"type"_s)
        .sameAs(u"descriptionShort"_s, u"description"_s)
        // Unlike the other safety statuses, a claim's "1" is Close.
        .codes(u"status"_s, u"0=Open 1=Close 2=Pending"_s)
        .codes(u"type"_s, u"0=None 1=Cargo 2=Liability 3=PhysicalDamage 4=Occupational"_s)
        .toOne(u"driver"_s, u"drivers"_s, u"driverId"_s)
        .toOne(u"order"_s, u"orders"_s, u"orderId"_s)
        // What the claim page reads of its own driver and order, for whoever may view the claim.
        .relationNames(u"driver"_s, u"driverFullName extraData.hasOwner"_s)
        .relationNames(u"order"_s, u"invoiceNumber billCustomerId"_s)
        // The claims an accident is linked to, added from its page.
        .namesFor(u"accidents"_s, u"id caseNumber"_s)
        // "countCharges": the driver charges booked against the claim.
        .extraData(&chargesOfClaim)
        // The claim page's charges tab counts the driver charges booked against it.
        .counter(u"charges"_s, [](const RecordStore &store, const QString &tenant, qint64 id) -> qint64 {
            return chargesOfClaim(store, tenant, QJsonObject{{u"id"_s, id}}).value(u"countCharges"_s).toInteger();
        });
    FleetCollections::unitNames(claims);
    lossNames(claims);

    // The people of a claim (adjusters, the claimant's representatives): changing
    // them is changing the claim.
    catalogue.declare(u"claim-contacts"_s).rights(u"claims"_s).sort(u"id||DESC"_s)
        .rightKey(u"add"_s, u"claims_edit"_s)
        .rightKey(u"delete"_s, u"claims_edit"_s)
        .fields(u"name title phone fax email comments claimId"_s)
        .childOf(u"claims"_s, u"claimId"_s, u"contacts"_s);

    // The driver charges booked against a claim, read with the claim's right; they
    // are written through the driver ("drivers/<id>/charges").
    catalogue.declare(u"claim-driver-charges"_s).rights(u"claims"_s).sort(u"id||DESC"_s)
        .fields(u"claimId date:date type rate:real description driverId accountId"_s)
        .computed(u"invoicingCompany"_s, AccountingCollections::accountCompanyName())
        .computed(u"expenseAccount"_s, AccountingCollections::accountColumn(u"name"_s))
        .viewOf(u"driver-charges"_s)
        .childOf(u"claims"_s, u"claimId"_s, u"driver-charges"_s);

    // Accidents and the claims they led to: one set of pairs, seen from both records.
    catalogue.link(u"accidents"_s, u"claims"_s, u"claims"_s, u"claims"_s);
    catalogue.linkBack(u"claims"_s, u"accidents"_s, u"accidents"_s, u"claims"_s, u"accidents"_s);
    // Tickets linked to the roadside inspections they came from; unlinking keeps the ticket.
    catalogue.link(u"inspections"_s, u"tickets"_s, u"tickets"_s, u"linkedTickets"_s);
}

} // namespace standin
