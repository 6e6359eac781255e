#include "server/catalogue/safetycollections.h"

#include "server/records/collectioncatalogue.h"

namespace standin {

using namespace Qt::StringLiterals;

void SafetyCollections::declare(CollectionCatalogue &catalogue)
{
    catalogue.declare(u"tickets"_s).sort(u"id"_s)
        .fields(u"ticketNumber status dot:bool state violationCode amount:real companyName orderId "
                u"driverName truckUnitNumber trailerUnitNumber comments courtDate:date "
                u"courtResult defenderName member:bool memberComments paid:bool lastComment "
                u"issuedDate:date driverInspections driverId truckId trailerId deductible:bool defenderId "
                u"companyId"_s)
        // The list's description is the ticket's own text.
        .sameAs(u"description"_s, u"comments"_s)
        .codes(u"status"_s, u"0=Open 1=Pending 2=Close"_s)
        .toOne(u"driver"_s, u"drivers"_s, u"driverId"_s)
        .toOne(u"order"_s, u"orders"_s, u"orderId"_s);

    catalogue.declare(u"inspections"_s).sort(u"date"_s)
        .fields(u"status reportNumber date:date state level driverName truckUnitNumber "
                u"trailerUnitNumber companyName deductible:bool courtMember:bool courtDate:date "
                u"defenderName courtResult amount:real tickets violation:bool driverId truckId "
                u"trailerId companyId defenderId accidentId receivedBy:int verifiedBy:int datePosted:date "
                u"dateReceived:date dateVerified:date dateSubmittedToDataQ:date dataQReviewDate:date "
                u"replyDueDate:date source dataQStatus"_s)
        .codes(u"status"_s, u"0=Open 1=Pending 2=Close"_s)
        .toOne(u"driver"_s, u"drivers"_s, u"driverId"_s);

    // The violations found at an inspection belong to it: changing them is changing
    // the inspection, whatever the action.
    catalogue.declare(u"inspection-violations"_s).rights(u"inspections"_s).sort(u"id||DESC"_s)
        .rightKey(u"add"_s, u"inspections_edit"_s)
        .rightKey(u"delete"_s, u"inspections_edit"_s)
        .fields(u"unit violationCode oos:bool violationCategory violationDiscovered stateCitationNumber "
                u"stateCitationResult certify:bool postCrash:bool iep inspectionId"_s)
        .childOf(u"inspections"_s, u"inspectionId"_s, u"violations"_s);

    catalogue.declare(u"vehicle-inspections"_s).sort(u"date"_s)
        .fields(u"userName type date:datetime driverName truckUnitNumber miles nextOilChange "
                u"outboundInspectionId truckId trailerId driverId"_s)
        .toOne(u"truck"_s, u"trucks"_s, u"truckId"_s);

    catalogue.declare(u"multipoint-inspections"_s).sort(u"date"_s)
        .fields(u"userName date:datetime customerName truckUnitNumber trailerUnitNumber miles:int "
                u"workOrder truckId trailerId workOrderId"_s)
        .toMany(u"workOrders"_s, u"work-orders"_s, u"multipointInspectionId"_s);

    catalogue.declare(u"accidents"_s).sort(u"dateOfLost"_s)
        .fields(u"status caseNumber dateOfLost:datetime locationName driverName truckUnitNumber "
                u"trailerUnitNumber claimantName fileNumber towing:bool towingLocationName "
                u"pada:bool padaFacility injury:bool humanFatality:bool bodilyInjury:bool "
                u"towAwayAccident:bool description padaCompanyName loses:bool "
                u"cargoDamage:bool policeCalled:bool citation:bool witnesses:bool "
                u"otherPassengers:bool lastComment orderId damagesCost:real "
                u"insuranceReportedDate:datetime dotRecordable:bool locationDescription driverId "
                u"truckId trailerId locationId claimantId companyId padaCompanyId towingLocationId"_s)
        .sameAs(u"descriptionShort"_s, u"description"_s)
        // The accidents list of a claim names the status apart from the claim's own.
        .sameAs(u"accidentStatus"_s, u"status"_s)
        .codes(u"status"_s, u"0=Open 1=Pending 2=Close"_s)
        .toOne(u"driver"_s, u"drivers"_s, u"driverId"_s)
        .toOne(u"order"_s, u"orders"_s, u"orderId"_s);

    catalogue.declare(u"claims"_s).sort(u"modifiedDate||DESC"_s)
        .fields(u"orderId createdDate:datetime modifiedDate:datetime status type amount:real "
                u"amountClaimed:real amountPaidByOo:real amountPaidByIc:real amountPaidByAp:real "
                u"amountDeclined:real amountSalvaged:real amountSubrogated:real checkNumber "
                u"caseNumber dateOfLost:datetime locationName driverName truckUnitNumber "
                u"trailerUnitNumber claimantName fileNumber preventable:bool companyName "
                u"towingCompanyName towingLocationName lastComment coordinatorName invoiceNumber "
                u"brokerName driverId truckId trailerId description"_s)
        // The claims list of an accident names the type and a short description.
        .sameAs(u"claimType"_s, u"type"_s)
        .sameAs(u"descriptionShort"_s, u"description"_s)
        // Unlike the other safety statuses, a claim's "1" is Close.
        .codes(u"status"_s, u"0=Open 1=Close 2=Pending"_s)
        .toOne(u"driver"_s, u"drivers"_s, u"driverId"_s)
        .toOne(u"order"_s, u"orders"_s, u"orderId"_s);

    // Accidents and the claims they led to: one set of pairs, seen from both records.
    catalogue.link(u"accidents"_s, u"claims"_s, u"claims"_s, u"claims"_s);
    catalogue.linkBack(u"claims"_s, u"accidents"_s, u"accidents"_s, u"claims"_s, u"accidents"_s);
    // Tickets linked to the roadside inspections they came from; unlinking keeps the ticket.
    catalogue.link(u"inspections"_s, u"tickets"_s, u"tickets"_s, u"linkedTickets"_s);
}

} // namespace standin
