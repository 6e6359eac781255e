#include "server/imports/importkind.h"

namespace standin {

using namespace Qt::StringLiterals;

void ImportKinds::declareRecordKinds(ImportKinds &kinds)
{
    // Customers carry every key, "active" as true or false.
    kinds.declare(u"customers"_s).files(u"xlsx"_s).everyKey()
        .columns(u"Name=name; Company Name?=companyName; Address?=address; City?=city; State?=state; Zip?=zip; "
                 u"Country?=country; Phone Number?=phoneNumber; MC Number?=mcNumber; Email?=email; "
                 u"Active?=active:bool; Wex Capital REFNO?=wexCapitalRefNo"_s)
        // A customer is the stored one by its MC number, or by its name when it has none:
        // another company of the same name is a customer of its own.
        .naturalKey(u"mcNumber | name"_s);

    // A location is the stored one by its name and address, or by its name when a
    // row gives no address: a store of a chain elsewhere is a place of its own.
    kinds.declare(u"locations"_s).files(u"xlsx"_s).everyKey()
        .columns(u"Name=name; Address?=address; City?=city; State?=state; Zip?=zip; Country?=country"_s)
        .naturalKey(u"name address | name"_s);

    // A sheet without the type column names ordinary vendors (the client sends "Company").
    kinds.declare(u"vendors"_s).files(u"xlsx"_s)
        .columns(u"Name=name; Company Name?=vendorName; Type?=type; Address?=address; City?=city; State?=state; "
                 u"Zip?=zip; Country?=country; Phone Number?=phoneNumber; Email?=email; MC Number?=mcNumber; "
                 u"Tax ID?=taxId; Active?=active:bool; USDOT?=usdot"_s)
        // A vendor is the stored one by its Tax ID, else its MC number, else its name.
        .naturalKey(u"taxId | mcNumber | name"_s);

    // A carrier is the same carrier by its MC number, or by its name when it has none.
    kinds.declare(u"carriers"_s).files(u"xlsx"_s)
        .columns(u"Name=name; Address?=address; City?=city; State?=state; Zip?=zip; Country?=country; "
                 u"Active?=active:bool; MC Number?=mcNumber; Email?=email; Tax ID?=taxId; USDOT?=usdot; "
                 u"Legal Name?=legalName; Phone Number?=phoneNumber; SCAC?=scac"_s)
        .naturalKey(u"mcNumber | name"_s);

    kinds.declare(u"trailers"_s).files(u"xlsx"_s)
        .columns(u"Unit Number=unitNumber; Type?=type; Make?=make; Year?=year; OwnerID?=ownerId; Weight?=weight; "
                 u"Tag?=tag; State?=state; Vin Number?=vinNumber; Purchase Date?=purchaseDate:date; "
                 u"Temperature Min?=temperatureMin; Temperature Max?=temperatureMax; Active?=active:bool; "
                 u"Expiration Date?=expirationDate:date; CustomerID?=customerId"_s)
        .naturalKey(u"unitNumber"_s).links(u"ownerId=vendors customerId=customers"_s)
        // The type as the trailer page holds it, from its code or its name.
        .namedCodes(u"type"_s,
        u"AC=Auto Carrier; BT=B-Train; CN=Conestoga; C=Container; CI=Container Insulated; "
        u"CR=Container Refrigerated; CV=Conveyor; DD=Double Drop; LA=Drop Deck Landoll; DT=Dump Trailer; "
        u"F=Flatbed; FA=Flatbed Air-Ride; FN=Flatbed Conestoga; F2=Flatbed Double; FZ=Flatbed HazMat; "
        u"FH=Flatbed Hotshot; MX=Flatbed Maxi; FD=Flatbed or Step Deck; FO=Flatbed Overdimension; "
        u"FC=Flatbed w/Chains; FS=Flatbed w/Sides; FT=Flatbed w/Tarps; FM=Flatbed w/Team; "
        u"FR=Flatbed/Van/Reefer; HB=Hopper Bottom; IR=Insulated Van or Reefer; LB=Lowboy; "
        u"LR=Lowboy or Rem Gooseneck(RGN); LO=Lowboy Overdimension; MV=Moving Van; NU=Pneumatic; "
        u"PO=Power Only; R=Reefer; RA=Reefer Air-Ride; R2=Reefer Double; RZ=Reefer HazMat; "
        u"RN=Reefer Intermodal; RL=Reefer Logistics; RV=Reefer or Vented Van; RP=Reefer Pallet Exchange; "
        u"RM=Reefer w/Team; RG=Removable Gooseneck; SD=Step Deck; SDB=Step Deck Beavertail; "
        u"SR=Step Deck or Rem Gooseneck(RGN); SN=Stepdeck Conestoga; SB=Straight Box Truck; "
        u"ST=Stretch Trailer; TA=Tanker Aluminum; TN=Tanker Intermodal; TS=Tanker Steel; "
        u"TT=Truck and Trailer; DV=Dry Van; VA=Van Air-Ride; VW=Van Blanket Wrap; VS=Van Conestoga; "
        u"V2=Van Double; VZ=Van HazMat; VH=Van Hotshot; VI=Van Insulated; VN=Van Intermodal; "
        u"VG=Van Lift-Gate; VL=Van Logistics; OT=Van Open-Top; VF=Van or Flatbed; "
        u"VT=Van or Flatbed w/Tarps; VR=Van or Reefer; VP=Van Pallet Exchange; VB=Van Roller Bed; "
        u"V3=Van Triple; VV=Van Vented; VC=Van w/Curtains; VM=Van w/Team"_s);

    // The documents tab's types: its edit right imports them. "cdl" is the stored "CDL".
    for (const QString &path : {u"company-document-types"_s, u"driver-document-types"_s}) {
        kinds.declare(path).files(u"xlsx"_s).editRight()
            .columns(u"Name=name"_s)
            .naturalKey(u"name"_s).keyIgnoresCase();
    }
}

void ImportKinds::declareFleetKinds(ImportKinds &kinds)
{
    // A driver is the same driver by the licence number. A row without the pay
    // right may carry the pay method a new driver gets (Miles) and nothing else of it.
    kinds.declare(u"drivers"_s).files(u"xlsx"_s).eldAccounts()
        .columns(u"First Name=firstName; Last Name?=lastName; Type?=type; Address?=address; City?=city; "
                 u"State?=state; Country?=country; Zip?=zip; Active?=active:bool; Gender?=gender; "
                 u"Birth Date?=birthDate:date; Phone Number?=phoneNumber; Emergency Contact?=emergencyContact; "
                 u"Emergency Phone Number?=emergencyPhoneNumber; License Number=licenseNumber; "
                 u"License State?=licenseState; License Expiration Date?=licenseExpirationDate:date; "
                 u"Hire Date?=hireDate:date; Termination Date?=terminationDate:date; Review Date?=reviewDate:date; "
                 u"MVR Date?=mvrDate:date; Pay Method?=payMethod:int; Total Miles?=payValue:real; "
                 u"Empty Miles?=payValue2:real; Medical Card Expiration?=medicalCardExpiration:date; Email?=email; "
                 u"SSN?=ssn; Send Gross Pay?=sendPayUnit:bool; Fuel Card Number?=fuelCardNumber; "
                 u"Fuel Card Deducted?=fuelCardDeducted:int; Pay To Owner Percent?=payValueOwner:real; "
                 u"Eligible for Rehire?=eligibleForRehire:bool; Deduct Tolls?=deductTolls:int; Tax Form?=taxForm; "
                 u"First CDL Issuance Date?=firstCdlIssuanceDate:date"_s)
        .naturalKey(u"licenseNumber"_s).links(u"payToId payToOwnerId"_s).unsetValues(u"payMethod=1"_s)
        .pastDates(u"birthDate"_s);

    kinds.declare(u"trucks"_s).files(u"xlsx"_s).eldAccounts()
        .columns(u"Unit Number=unitNumber; Active?=active:bool; Make?=make; Model?=model; Year?=year; Tag?=tag; "
                 u"State?=state; Vin Number?=vinNumber; Assigned Date?=assignedDate:date; "
                 u"Expiration Date?=expirationDate:date; Purchase Date?=purchaseDate:date; "
                 u"Liability On Date?=liabilityOnDate:date; Liability Off Date?=liabilityOffDate:date; "
                 u"Fuel Card Number?=fuelCardNumber; Fuel Type?=fuelType; MpG?=mpG:real"_s)
        .naturalKey(u"unitNumber"_s)
        .links(u"ownerId driverId coDriverId dispatcherId customerId locationId trailerId companyId"_s);
}

} // namespace standin
