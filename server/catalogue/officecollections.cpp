#include "server/catalogue/officecollections.h"

#include "server/records/collectioncatalogue.h"
#include "server/records/rightsguard.h"
#include "server/catalogue/staffchargeroutes.h"
#include "server/catalogue/staffusers.h"
#include "server/records/collectionschema.h"

namespace standin {

using namespace Qt::StringLiterals;

void OfficeCollections::declare(CollectionCatalogue &catalogue)
{
    CollectionSchema &users = catalogue.declare(u"users"_s).sort(u"id"_s)
        // Those who make settlements pick the payees in the settlements page.
        .rightKey(u"view"_s, RightsGuard::anyOf({u"users_view"_s, u"settlements"_s}))
        .fields(u"email active:bool name title invoicingCompanyName address city state country zip "
                u"phoneNumber extention personalEmail gender birthDate:date systemUser:bool type "
                u"smsEnabled:bool emailEnabled:bool payToName connectDate:datetime clientVersion "
                u"ipAddress expressCodesLimit:real hireDate:date reviewDate:date "
                u"terminationDate:date login firstName lastName userType:int accountId "
                u"rights comments cellPhoneNumber payToId invoicingCompanyId paymentMethod paymentValue:real"_s)
        // The first and last name the accounting export gives: those of the full name as it is now.
        .wordsOf(u"firstName"_s, u"lastName"_s, u"name"_s)
        // The names of the invoicing company and the payee: those records' own.
        .lookup(u"invoicingCompanyName"_s, u"invoicingCompanyId"_s, u"companies"_s, u"name"_s)
        .lookup(u"payToName"_s, u"payToId"_s, u"vendors"_s, u"name"_s)
        // Searches by number ("type" = 1, the coordinators) still match the stored keys.
        .keyedCodes(u"type"_s, u"0=None 1=Dispatcher 2=Safety 3=Accounting 4=Administrator 5=Trial 6=ShopUser "
                               u"7=Manager 8=DataEntry"_s)
        .counterTabs(u"charges recurringCharges:recurring-charges settlements"_s)
        // The SSN and the tax form: for those who may view staff users, not for
        // those who only pick them as payees of a settlement.
        .guarded(u"users_view"_s, u"users_edit"_s, u"ssn taxForm"_s)
        // The bank data a staff settlement pays to: behind the financial-data right.
        .guarded(u"drivers_ssn_view"_s, u"drivers_edit_ssn"_s, u"routing accountNumber"_s)
        // The order page shows its coordinator and who entered it.
        .namesFor(u"orders"_s, u"id name type systemUser active"_s)
        // So do the driver, truck and claim pages (the coordinator).
        .namesFor(u"drivers trucks claims"_s, u"id name type systemUser active"_s)
        // The staff an inspection names, a warehouse's assignee and a settlement's payee.
        .namesFor(u"inspections vehicle-inspections multipoint-inspections warehouses settlements"_s,
                  u"id name systemUser active"_s)
        // The coordinator the truck, released trailers and movements reports and the invoicing search pick.
        .namesFor(u"trucksbasic_report released_trailers_report movements_history_report accounting"_s,
                  u"id name type systemUser active"_s)
        .index(u"email"_s)
        .index(u"accountId"_s);
    StaffUsers::declare(users);

    // A staff user's charge rules; the charges they made keep their rule's id.
    catalogue.declare(u"user-recurring-charges"_s).rights(u"users_charges"_s).sort(u"dateFrom||DESC"_s)
        .fields(u"type dateFrom:date dateTo:date rate:real recurring deductionDay description userId "
                u"invoicingCompanyName expenseAccountName invoicingCompanyId chargesCodeId accountId "
                u"countLimit:int rateLimit:real active:bool"_s)
        .keyedCodes(u"type"_s, u"0=None 1=Deduction 2=Reimbursement 3=Earnings"_s)
        .keyedCodes(u"recurring"_s, u"0=None 1=Weekly 2=Biweekly 3=Monthly 4=OneTime"_s)
        .keyedCodes(u"deductionDay"_s, u"0=None 1=Monday 2=Tuesday 3=Wednesday 4=Thursday 5=Friday 6=Saturday "
                                       u"7=Sunday"_s)
        .checkWrite(&StaffChargeRoutes::checkPlanWrite)
        .childOf(u"users"_s, u"userId"_s, u"recurring-charges"_s);
    catalogue.declare(u"user-charges"_s)
        .fields(u"recurringChargeId orderId invoicingCompanyName expenseAccountName"_s);

    catalogue.declare(u"changes-logs"_s).rights(u"changes_log"_s).sort(u"id||DESC"_s)
        .fields(u"timeStamp:datetime userName tableName actionId:text itemId userIP "
                u"userId stateBefore stateAfter"_s)
        .guarded(QLatin1String(RightsGuard::kStaffClaim), QLatin1String(RightsGuard::kStaffClaim), u"userEmail email"_s)
        // The action picker sends its letters between apostrophes.
        .codes(u"actionId"_s, u"'I'=I 'U'=U 'D'=D"_s)
        .readOnly()
        // It holds every change ever made: its pages run beside the serving thread.
        .listsOffThread()
        .index(u"tableName"_s)
        .index(u"userId"_s)
        .toOne(u"user"_s, u"users"_s, u"userId"_s, u"accountId"_s);

    // Listed from the settlements and invoicing pages, whose own rights gate them.
    // Changed only through the routes of scheduling/ (the generic writes are refused).
    catalogue.declare(u"scheduled-jobs"_s).openToAll().sort(u"scheduledDate"_s)
        .fields(u"scheduledDate:datetime status resultMessage items type action jobParams:json"_s)
        .codes(u"status"_s, u"0=None 1=Scheduled 2=Successful 3=Error 4=Canceled"_s)
        .codes(u"type"_s, u"0=None 1=Settlements 2=Invoicing"_s)
        .codes(u"action"_s, u"0=None 1=SettlementsExport 2=InvoicingExport 3=SettlementsSending 4=InvoicingFactoring"_s)
        .index(u"type action scheduledDate"_s)
        .readOnly();

    // The history has no add right: a new message needs the right to send one.
    catalogue.declare(u"text-messages"_s).rights(u"sms_history"_s).sort(u"dateUserCreated||DESC"_s)
        .rightKey(u"add"_s, u"send_sms"_s)
        .fields(u"dateUserCreated:datetime dateCreated:datetime dateUpdated:datetime "
                u"dateSent:datetime userLogin sender receiver status body driverId userId"_s)
        .fields(u"apiVersion direction errorCode errorMessage price:real priceUnit groupId isRead:bool"_s)
        // A conversation's texts: a driver's or a group's.
        .index(u"driverId"_s)
        .index(u"groupId"_s)
        .toOne(u"driver"_s, u"drivers"_s, u"driverId"_s)
        .toOne(u"user"_s, u"users"_s, u"userId"_s, u"accountId"_s)
        // "Sent by": the sender's name comes with the text to whoever may read it.
        .relationNames(u"user"_s, u"name"_s);
}

} // namespace standin
