/*
 * Holds the data behind the driver page: the driver's own fields, the fixed choice lists and the
 * tables of records that belong to the driver. Constant tables describe the columns, child tables,
 * fields and tabs, and the setup methods loop over them. The constructor creates the models first,
 * then fills them and connects their signals; updateChildModels later points them at the driver's
 * id. Most setters go through store, which emits a signal when the value differs. Changing the
 * owner who is paid also rebuilds the deduction choices before it is announced.
 */
#include "gui/models/drivers/drivermodel.h"

#include "core/db/foreignkey.h"
#include "core/highlights/highligtsmanager.h"
#include "gui/models/comments/commentsallertpopuphelper.h"
#include "gui/models/comments/drivercommentslistmodel.h"
#include "gui/models/documents/documentslistmodel.h"
#include "gui/models/edit/childlists.h"
#include "gui/models/files/fileslisthttpmodel.h"
#include "gui/models/movements/drivergroupsloader.h"
#include "gui/models/orders/orderstopmodel.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/pickers/multicomboboxmodel.h"
#include "gui/models/pickers/searchmulticomboboxmodel.h"
#include "gui/models/providers/eldlogmodel.h"
#include "gui/models/settlements/driversettlementslistmodel.h"
#include "core/network/httprequest.h"
#include "gui/models/tables/columnspec.h"
#include "gui/models/tables/httptablelistmodel.h"
#include "gui/models/tables/tablefiltercolumn.h"
#include "gui/models/tables/tablefiltermodel.h"
#include "gui/tools/quickbooks/qbdriversprocessor.h"
#include "core/money/moneyconverter.h"
#include "core/network/httpresult.h"
#include "core/rights/rightschecker.h"
#include "gui/models/settlements/drivermessagestransformer.h"
#include "gui/models/trucks/truckmodel.h"
#include "gui/models/users/usermodel.h"
#include "gui/tools/documents/imagehelper.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>
#include <QMetaEnum>
#include <QSharedPointer>
#include <QUrlQuery>

#include <cmath>
#include <span>

namespace {

// kCentre is Qt::AlignCenter, so it centres vertically as well; the other two set the horizontal
// side alone.
constexpr int kLeft = Qt::AlignLeft;
constexpr int kRight = Qt::AlignRight;
constexpr int kCentre = Qt::AlignCenter;
using Column = SqlTableColumn;

// The macro marks a title for translation without translating it, as these arrays are built before
// a translator can be installed. The context "DriverModel" has to match the one installColumns
// passes to ColumnSpec::build, or the titles would not be found. The first number of a row equals
// its position in the array, here and in the tables below.
const ColumnSpec kPtoColumns[] = {
    {0, QT_TRANSLATE_NOOP("DriverModel", "ID"), "id", 50, 13, kLeft, Column::None},
    {1, QT_TRANSLATE_NOOP("DriverModel", "From"), "dateFrom", 130, 9, kCentre, Column::Date},
    {2, QT_TRANSLATE_NOOP("DriverModel", "To"), "dateTo", 130, 9, kCentre, Column::Date},
    {3, QT_TRANSLATE_NOOP("DriverModel", "User"), "userName", 100, 9, kLeft, Column::None},
    {4, QT_TRANSLATE_NOOP("DriverModel", "User Type"), "userType", 110, 9, kCentre, Column::UserType},
    {5, QT_TRANSLATE_NOOP("DriverModel", "Comment"), "comments", 500, 13, kLeft, Column::None},
};

// Belongs to no ChildTable: installColumns hands it to the files model through initColumns.
const ColumnSpec kFileColumns[] = {
    {0, QT_TRANSLATE_NOOP("DriverModel", "ID"), "id", 50, 13, kLeft, Column::None},
    {1, QT_TRANSLATE_NOOP("DriverModel", "Date"), "date", 130, 9, kCentre, Column::DateTime},
    {2, QT_TRANSLATE_NOOP("DriverModel", "Name"), "name", 250, 13, kLeft, Column::None},
    {3, QT_TRANSLATE_NOOP("DriverModel", "Issued"), "issued", 100, 9, kCentre, Column::Date},
    {4, QT_TRANSLATE_NOOP("DriverModel", "Expiration"), "expiration", 90, 13, kCentre, Column::Date},
    {5, QT_TRANSLATE_NOOP("DriverModel", "Created By"), "creatorName", 100, 9, kLeft, Column::None},
    {6, QT_TRANSLATE_NOOP("DriverModel", "Document Type"), "documentTypeName", 250, 9, kLeft, Column::None},
    {7, QT_TRANSLATE_NOOP("DriverModel", "Comments"), "comments", 500, 9, kLeft, Column::None},
};

// Field names are spelled as the rows carry them, so "recurringChargeId" and "settlementID" differ
// in the case of their last letter on purpose of matching; do not unify them here alone.
const ColumnSpec kChargeColumns[] = {
    {0, QT_TRANSLATE_NOOP("DriverModel", "ID"), "id", 100, 13, kLeft, Column::None},
    {1, QT_TRANSLATE_NOOP("DriverModel", "Recurring Charge ID"), "recurringChargeId", 170, 9, kLeft, Column::None},
    {2, QT_TRANSLATE_NOOP("DriverModel", "Settlement ID"), "settlementID", 120, 9, kLeft, Column::None},
    {3, QT_TRANSLATE_NOOP("DriverModel", "Date"), "date", 110, 9, kCentre, Column::Date},
    {4, QT_TRANSLATE_NOOP("DriverModel", "Type"), "type", 100, 9, kCentre, Column::DriverRecurringChargeType},
    {5, QT_TRANSLATE_NOOP("DriverModel", "Subtype"), "subtype", 150, 9, kLeft, Column::DriverRecurringChargeSubtype},
    {6, QT_TRANSLATE_NOOP("DriverModel", "Invoicing Company"), "invoicingCompany", 150, 9, kLeft, Column::None},
    {7, QT_TRANSLATE_NOOP("DriverModel", "Expense Account"), "expenseAccount", 150, 9, kLeft, Column::None},
    {8, QT_TRANSLATE_NOOP("DriverModel", "Rate"), "rate", 110, 9, kRight, Column::Money},
    {9, QT_TRANSLATE_NOOP("DriverModel", "Description"), "description", 200, 9, kLeft, Column::None},
    {10, QT_TRANSLATE_NOOP("DriverModel", "Created By"), "userName", 100, 9, kLeft, Column::None},
};

// Used by the model called deductions, whose child table is the recurring charges. Type and
// subtype use the same column kinds as the charges table, so both tables show them alike.
const ColumnSpec kRecurringChargeColumns[] = {
    {0, QT_TRANSLATE_NOOP("DriverModel", "ID"), "id", 100, 13, kLeft, Column::None},
    {1, QT_TRANSLATE_NOOP("DriverModel", "Created"), "date", 110, 9, kCentre, Column::Date},
    {2, QT_TRANSLATE_NOOP("DriverModel", "Start"), "dateFrom", 110, 9, kCentre, Column::Date},
    {3, QT_TRANSLATE_NOOP("DriverModel", "Collect Data From"), "collectDataFrom", 140, 1, kCentre, Column::Date},
    {4, QT_TRANSLATE_NOOP("DriverModel", "End"), "dateTo", 110, 9, kCentre, Column::Date},
    {5, QT_TRANSLATE_NOOP("DriverModel", "Type"), "type", 100, 9, kCentre, Column::DriverRecurringChargeType},
    {6, QT_TRANSLATE_NOOP("DriverModel", "Subtype"), "subtype", 150, 9, kLeft, Column::DriverRecurringChargeSubtype},
    {7, QT_TRANSLATE_NOOP("DriverModel", "Truck"), "truckName", 100, 9, kLeft, Column::None},
    {8, QT_TRANSLATE_NOOP("DriverModel", "Trailer"), "trailerName", 100, 9, kLeft, Column::None},
    {9, QT_TRANSLATE_NOOP("DriverModel", "Invoicing Company"), "invoicingCompany", 150, 9, kLeft, Column::None},
    {10, QT_TRANSLATE_NOOP("DriverModel", "Expense Account"), "expenseAccount", 150, 9, kLeft, Column::None},
    {11, QT_TRANSLATE_NOOP("DriverModel", "Rate"), "rate", 110, 9, kRight, Column::Money},
    {12, QT_TRANSLATE_NOOP("DriverModel", "Recurring"), "recurring", 100, 9, kLeft, Column::DriverRecurringChargeRecurring},
    {13, QT_TRANSLATE_NOOP("DriverModel", "Charge Day"), "deductionDay", 120, 9, kLeft, Column::DriverRecurringChargeDay},
    {14, QT_TRANSLATE_NOOP("DriverModel", "Description"), "description", 200, 9, kLeft, Column::None},
};

// Title and field need not match: "Amount" reads originalAmount and "Notes" reads comments.
// Renaming a title therefore leaves the data untouched, while renaming a field cuts the column off
// from it.
const ColumnSpec kExpressCodeColumns[] = {
    {0, QT_TRANSLATE_NOOP("DriverModel", "ID"), "id", 100, 13, kLeft, Column::None},
    {1, QT_TRANSLATE_NOOP("DriverModel", "Issued Date"), "issuedDate", 110, 9, kCentre, Column::Date},
    {2, QT_TRANSLATE_NOOP("DriverModel", "Ref #"), "refNumber", 100, 9, kLeft, Column::None},
    {3, QT_TRANSLATE_NOOP("DriverModel", "Invoicing Company"), "invoicingCompany", 150, 9, kLeft, Column::None},
    {4, QT_TRANSLATE_NOOP("DriverModel", "Expense Account"), "expenseAccount", 130, 9, kLeft, Column::None},
    {5, QT_TRANSLATE_NOOP("DriverModel", "Code"), "code", 100, 9, kLeft, Column::None},
    {6, QT_TRANSLATE_NOOP("DriverModel", "Order ID"), "orderID", 100, 9, kLeft, Column::None},
    {7, QT_TRANSLATE_NOOP("DriverModel", "Fee"), "fee", 110, 9, kRight, Column::Money},
    {8, QT_TRANSLATE_NOOP("DriverModel", "Amount"), "originalAmount", 110, 9, kRight, Column::Money},
    {9, QT_TRANSLATE_NOOP("DriverModel", "Amount Used"), "amountUsed", 110, 9, kRight, Column::Money},
    {10, QT_TRANSLATE_NOOP("DriverModel", "Total"), "total", 110, 9, kRight, Column::Money},
    {11, QT_TRANSLATE_NOOP("DriverModel", "Notes"), "comments", 200, 9, kLeft, Column::None},
};

// Money columns are right-aligned and date columns centred, here as in the other tables.
const ColumnSpec kFuelCardColumns[] = {
    {0, QT_TRANSLATE_NOOP("DriverModel", "ID"), "id", 100, 13, kLeft, Column::None},
    {1, QT_TRANSLATE_NOOP("DriverModel", "Transaction Date"), "transactionDate", 110, 9, kCentre, Column::DateTime},
    {2, QT_TRANSLATE_NOOP("DriverModel", "Card #"), "cardNumber", 80, 9, kLeft, Column::None},
    {3, QT_TRANSLATE_NOOP("DriverModel", "Invoice"), "invoice", 100, 9, kLeft, Column::None},
    {4, QT_TRANSLATE_NOOP("DriverModel", "Unit"), "unit", 100, 9, kLeft, Column::None},
    {5, QT_TRANSLATE_NOOP("DriverModel", "Location"), "locationName", 150, 1, kLeft, Column::None},
    {6, QT_TRANSLATE_NOOP("DriverModel", "City"), "city", 150, 9, kLeft, Column::None},
    {7, QT_TRANSLATE_NOOP("DriverModel", "State"), "state", 50, 9, kLeft, Column::None},
    {8, QT_TRANSLATE_NOOP("DriverModel", "Item"), "item", 50, 9, kLeft, Column::None},
    {9, QT_TRANSLATE_NOOP("DriverModel", "Discount"), "discount", 110, 9, kRight, Column::Money},
    {10, QT_TRANSLATE_NOOP("DriverModel", "Fees"), "fees", 110, 9, kRight, Column::Money},
    {11, QT_TRANSLATE_NOOP("DriverModel", "Amount"), "amount", 110, 9, kRight, Column::Money},
    {12, QT_TRANSLATE_NOOP("DriverModel", "Total"), "total", 110, 9, kRight, Column::Money},
};

// Of the two dates, postDate is the one kTolls sorts by, although the transaction date stands
// before it.
const ColumnSpec kTollColumns[] = {
    {0, QT_TRANSLATE_NOOP("DriverModel", "ID"), "id", 100, 13, kLeft, Column::None},
    {1, QT_TRANSLATE_NOOP("DriverModel", "Truck"), "truckUnitNumber", 100, 9, kLeft, Column::None},
    {2, QT_TRANSLATE_NOOP("DriverModel", "Transaction Date"), "transactionDate", 110, 9, kCentre, Column::DateTime},
    {3, QT_TRANSLATE_NOOP("DriverModel", "Post Date"), "postDate", 110, 9, kCentre, Column::DateTime},
    {4, QT_TRANSLATE_NOOP("DriverModel", "Plaza"), "plaza", 110, 9, kLeft, Column::None},
    {5, QT_TRANSLATE_NOOP("DriverModel", "Location"), "location", 100, 9, kLeft, Column::None},
    {6, QT_TRANSLATE_NOOP("DriverModel", "Amount"), "amount", 110, 9, kRight, Column::Money},
};

// Tickets, claims and accidents each name a status kind of their own, so a status row cannot be
// copied between these tables without changing its last value.
const ColumnSpec kTicketColumns[] = {
    {0, QT_TRANSLATE_NOOP("DriverModel", "ID"), "id", 50, 13, kLeft, Column::None},
    {1, QT_TRANSLATE_NOOP("DriverModel", "Ticket #"), "ticketNumber", 130, 9, kLeft, Column::None},
    {2, QT_TRANSLATE_NOOP("DriverModel", "Status"), "status", 150, 9, kLeft, Column::TicketStatus},
    {3, QT_TRANSLATE_NOOP("DriverModel", "DOT Recordable"), "dot", 60, 9, kCentre, Column::YesNo},
    {4, QT_TRANSLATE_NOOP("DriverModel", "State"), "state", 70, 9, kLeft, Column::None},
    {5, QT_TRANSLATE_NOOP("DriverModel", "Amount"), "amount", 200, 9, kRight, Column::Money},
    {6, QT_TRANSLATE_NOOP("DriverModel", "Violation #"), "violationCode", 120, 9, kLeft, Column::None},
};

const ColumnSpec kClaimColumns[] = {
    {0, QT_TRANSLATE_NOOP("DriverModel", "ID"), "id", 50, 13, kLeft, Column::None},
    {1, QT_TRANSLATE_NOOP("DriverModel", "File #"), "caseNumber", 130, 9, kLeft, Column::None},
    {2, QT_TRANSLATE_NOOP("DriverModel", "Status"), "status", 150, 9, kLeft, Column::ClaimStatus},
    {3, QT_TRANSLATE_NOOP("DriverModel", "Date of Loss"), "dateOfLost", 100, 9, kCentre, Column::DateTime},
    {4, QT_TRANSLATE_NOOP("DriverModel", "Location of Loss"), "locationName", 150, 9, kLeft, Column::None},
    {5, QT_TRANSLATE_NOOP("DriverModel", "Truck"), "truckName", 70, 9, kLeft, Column::None},
    {6, QT_TRANSLATE_NOOP("DriverModel", "Trailer"), "trailerName", 200, 9, kLeft, Column::None},
    {7, QT_TRANSLATE_NOOP("DriverModel", "3rd party claim number"), "fileNumber", 120, 9, kLeft, Column::None},
};

// Close to the claims table, with three differences: the status kind, the title of the location
// and the last column, which is the claimant's name here and the third party's claim number there.
const ColumnSpec kAccidentColumns[] = {
    {0, QT_TRANSLATE_NOOP("DriverModel", "ID"), "id", 50, 13, kLeft, Column::None},
    {1, QT_TRANSLATE_NOOP("DriverModel", "File #"), "caseNumber", 130, 9, kLeft, Column::None},
    {2, QT_TRANSLATE_NOOP("DriverModel", "Status"), "status", 150, 9, kLeft, Column::AccidentStatus},
    {3, QT_TRANSLATE_NOOP("DriverModel", "Date of Loss"), "dateOfLost", 100, 9, kCentre, Column::DateTime},
    {4, QT_TRANSLATE_NOOP("DriverModel", "Location"), "locationName", 150, 9, kLeft, Column::None},
    {5, QT_TRANSLATE_NOOP("DriverModel", "Truck"), "truckName", 70, 9, kLeft, Column::None},
    {6, QT_TRANSLATE_NOOP("DriverModel", "Trailer"), "trailerName", 200, 9, kLeft, Column::None},
    {7, QT_TRANSLATE_NOOP("DriverModel", "Claimant Name"), "claimantName", 120, 9, kLeft, Column::None},
};

const ColumnSpec kInspectionColumns[] = {
    {0, QT_TRANSLATE_NOOP("DriverModel", "ID"), "id", 50, 13, kLeft, Column::None},
    {1, QT_TRANSLATE_NOOP("DriverModel", "Date"), "date", 130, 9, kCentre, Column::Date},
    {2, QT_TRANSLATE_NOOP("DriverModel", "Report #"), "reportNumber", 150, 9, kLeft, Column::None},
};

// The quantity is a plain left-aligned value with no column kind.
const ColumnSpec kInventoryColumns[] = {
    {0, QT_TRANSLATE_NOOP("DriverModel", "ID"), "id", 50, 13, kLeft, Column::None},
    {1, QT_TRANSLATE_NOOP("DriverModel", "Date"), "date", 130, 9, kCentre, Column::Date},
    {2, QT_TRANSLATE_NOOP("DriverModel", "Quantity"), "quantity", 100, 9, kLeft, Column::None},
    {3, QT_TRANSLATE_NOOP("DriverModel", "Name"), "name", 150, 9, kLeft, Column::None},
    {4, QT_TRANSLATE_NOOP("DriverModel", "Comments"), "comments", 150, 9, kLeft, Column::None},
};
// One sub-record table of the driver: the name it is created with (also the key of
// its saved column layout), the record kind it then carries, the path segment
// under "drivers/<id>/", its counter tab and its default sort (newest first).
struct ChildTable
{
    // key and tableName can differ: the express codes are created as "driver_money_codes" but
    // carry the record kind "express_codes". Changing a key cuts users off from the column layout
    // saved under it, while changing tableName alone does not touch the key.
    const char *key;
    const char *tableName;
    const char *segment;
    // Passed to ChildLists together with the segment; its spelling can differ from the segment, as
    // in "recurringCharges" for "recurring-charges".
    const char *counterTab;
    // Names the field to sort by; the descending direction is added in installColumns.
    const char *sort;
    // A view and not a copy, so the array has to outlive it. The column arrays above live for the
    // whole run, which keeps this valid.
    std::span<const ColumnSpec> columns;
};

// The values are positional and the first five are all strings, so two swapped ones would still
// compile. Keep the order key, record kind, segment, counter tab, sort, columns.
const ChildTable kPto{"driver_pto", "driver_pto", "pto", "pto", "id", kPtoColumns};
// Sorted by the date of the charge and not by id, so a charge entered late with an old date lands
// among the old ones.
const ChildTable kCharges{"driver_charges", "driver_charges", "charges", "charges", "date", kChargeColumns};
const ChildTable kDeductions{"driver_recurring_charges", "driver_recurring_charges", "recurring-charges",
                             "recurringCharges", "id", kRecurringChargeColumns};
// Three names are in use for one list: "driver_money_codes" as key, "express_codes" as record kind
// and "money-codes" in the path.
const ChildTable kExpressCodes{"driver_money_codes", "express_codes", "money-codes", "expressCodes", "id",
                               kExpressCodeColumns};
const ChildTable kFuelCards{"driver_fuel_cards", "fuel_card_transactions", "fuel-card-transactions",
                            "fuelCardTransactions", "transactionDate", kFuelCardColumns};
const ChildTable kTolls{"driver_tolls", "tolls", "tolls", "tollTransactions", "postDate", kTollColumns};
// The columns are empty because installColumns does not visit this table. It supplies the segment
// and counter tab in updateChildModels.
const ChildTable kSettlements{"driver_settlements", "settlements", "settlements", "settlements", "id", {}};
const ChildTable kTickets{"driver_tickets", "tickets", "tickets", "tickets", "id", kTicketColumns};
const ChildTable kClaims{"driver_claims", "claims", "claims", "claims", "id", kClaimColumns};
const ChildTable kAccidents{"driver_accidents", "accidents", "accidents", "accidents", "id", kAccidentColumns};
const ChildTable kInspections{"driver_inspections", "inspections", "inspections", "inspections", "id",
                              kInspectionColumns};
const ChildTable kInventory{"driver_inventory", "driver_inventory", "inventory", "inventory", "id", kInventoryColumns};

// The page's customisable fields: id, title and what the settings may change
// (1: hide it, 2: make it mandatory), and whether it is mandatory by default.
struct FieldSpec
{
    // The id is also the key for looking up visibility, so an id changed here has to be changed in
    // kSettlementFields too if it is listed there.
    const char *id;
    const char *title;
    // The two values add up: 3 allows both changes, 2 on "SSN" lets it be made mandatory but not
    // hidden, and 1 on "StopFee" lets it be hidden but not made mandatory.
    int flags;
    bool required;
};

// Pay method and email are the two fields that start as mandatory. The fields are added in the
// order of this array.
const FieldSpec kFields[] = {
    {"Company", QT_TRANSLATE_NOOP("DriverModel", "Company"), 3, false},
    {"Coordinator", QT_TRANSLATE_NOOP("DriverModel", "Coordinator"), 3, false},
    {"Address", QT_TRANSLATE_NOOP("DriverModel", "Address"), 3, false},
    {"SSN", QT_TRANSLATE_NOOP("DriverModel", "SSN"), 2, false},
    {"TaxForm", QT_TRANSLATE_NOOP("DriverModel", "Tax Form"), 3, false},
    {"FuelCard", QT_TRANSLATE_NOOP("DriverModel", "Fuel Card #"), 3, false},
    {"Transponders", QT_TRANSLATE_NOOP("DriverModel", "Transponder(s) #"), 3, false},
    {"StopFee", QT_TRANSLATE_NOOP("DriverModel", "Stop Fee"), 1, false},
    {"Gender", QT_TRANSLATE_NOOP("DriverModel", "Gender"), 3, false},
    {"BirthDate", QT_TRANSLATE_NOOP("DriverModel", "Birth Date"), 3, false},
    {"Emergency", QT_TRANSLATE_NOOP("DriverModel", "Emergency Contact/Relation"), 3, false},
    {"EmergencyPhone", QT_TRANSLATE_NOOP("DriverModel", "Emergency Phone"), 3, false},
    {"LastMvrDate", QT_TRANSLATE_NOOP("DriverModel", "Last MVR Date"), 3, false},
    {"LastCQDate", QT_TRANSLATE_NOOP("DriverModel", "Last Clearinghouse Query Date"), 3, false},
    {"CdlClassifications", QT_TRANSLATE_NOOP("DriverModel", "CDL Classifications"), 3, false},
    {"CdlEndorsements", QT_TRANSLATE_NOOP("DriverModel", "CDL Endorsements"), 3, false},
    {"Restrictions", QT_TRANSLATE_NOOP("DriverModel", "Restrictions"), 3, false},
    {"LicenseExpiration", QT_TRANSLATE_NOOP("DriverModel", "License Expiration"), 3, false},
    {"Group", QT_TRANSLATE_NOOP("DriverModel", "Group"), 1, false},
    {"HireDate", QT_TRANSLATE_NOOP("DriverModel", "Hire Date"), 3, false},
    {"MedicalCardExpiration", QT_TRANSLATE_NOOP("DriverModel", "Medical Card Expiration Date"), 3, false},
    {"PreemploymentVerification", QT_TRANSLATE_NOOP("DriverModel", "Pre-employment Verification"), 3, false},
    {"ReviewDate", QT_TRANSLATE_NOOP("DriverModel", "Review Date"), 3, false},
    {"LastDrugTestDate", QT_TRANSLATE_NOOP("DriverModel", "Last Drug Test Date"), 3, false},
    {"TerminationDate", QT_TRANSLATE_NOOP("DriverModel", "Termination Date"), 3, false},
    {"Advance", QT_TRANSLATE_NOOP("DriverModel", "Allow Checks"), 1, false},
    {"FirstCDLIssuanceDate", QT_TRANSLATE_NOOP("DriverModel", "First CDL Issuance Date"), 3, false},
    {"PayTo", QT_TRANSLATE_NOOP("DriverModel", "Pay To"), 3, false},
    {"PayMethod", QT_TRANSLATE_NOOP("DriverModel", "Pay Method"), 3, true},
    {"PayToOwner", QT_TRANSLATE_NOOP("DriverModel", "Pay To Owner"), 3, false},
    {"FuelDiscount", QT_TRANSLATE_NOOP("DriverModel", "Fuel Discount"), 3, false},
    {"Email", QT_TRANSLATE_NOOP("DriverModel", "Email"), 2, true},
};

// Reuses FieldSpec for its id and title; setupTabs does not read the flags or the mandatory mark,
// so changing them here has no effect.
const FieldSpec kTabs[] = {
    {"Documents", QT_TRANSLATE_NOOP("DriverModel", "Documents"), 0, false},
    {"Files", QT_TRANSLATE_NOOP("DriverModel", "Files"), 0, false},
    {"Comments", QT_TRANSLATE_NOOP("DriverModel", "Comments"), 0, false},
    {"PTO", QT_TRANSLATE_NOOP("DriverModel", "PTO"), 0, false},
    {"ExpressCodes", QT_TRANSLATE_NOOP("DriverModel", "Express Codes"), 0, false},
    {"Tickets", QT_TRANSLATE_NOOP("DriverModel", "Tickets"), 0, false},
    {"Claims", QT_TRANSLATE_NOOP("DriverModel", "Claims"), 0, false},
    {"Accidents", QT_TRANSLATE_NOOP("DriverModel", "Accidents"), 0, false},
    {"Inspections", QT_TRANSLATE_NOOP("DriverModel", "Inspections"), 0, false},
    {"Inventory", QT_TRANSLATE_NOOP("DriverModel", "Inventory"), 0, false},
};

// The fields whose visibility makes the settlements group worth showing, in the order asked.
const char *const kSettlementFields[] = {"PayTo", "PayMethod", "PayToOwner", "FuelCard", "Transponders", "StopFee",
                                         "FuelDiscount"};

// Each code needs a case in endorsementText, or its choice would have an empty text. The array
// order is the order of the choices.
const char *const kEndorsementCodes[] = {"F", "A", "V", "S", "X", "H", "N", "P", "T"};
// Each code needs a case in restrictionText. The same letter can stand in both arrays with another
// meaning: "F" is a taxi or bus endorsement above and a mirror restriction here.
const char *const kRestrictionCodes[] = {"3", "B", "C", "D", "E", "F", "G", "K", "L", "M", "N", "O", "P", "U", "V",
                                         "W", "X", "Z"};

// Registered once under the qualified names, so that properties and signals can carry them.
void registerEnumerations()
{
    // A local static is initialised once, even with several threads, so later models skip the
    // registration.
    static const bool registered = [] {
        qRegisterMetaType<DriverModel::Deduct>("DriverModel::Deduct");
        qRegisterMetaType<DriverModel::FuelDiscountTypes>("DriverModel::FuelDiscountTypes");
        return true;
    }();
    Q_UNUSED(registered);
}

// A plain value: stored and announced only when it changes.
template<typename T, typename Signal>
void store(DriverModel *model, T &member, const T &value, Signal signal)
{
    // Both arguments share the type T, so a value has to be of the member's exact type. A NaN
    // would differ from itself and be announced on each call, which is why the double setters pass
    // their value through amountOf first.
    if (member == value)
        return;
    // The member changes before the signal goes out, so a listener that reads the property back
    // gets the new value.
    member = value;
    emit(model->*signal)();
}

// An amount or percentage as stored: an emptied field (not a number) is 0.
double amountOf(double value)
{
    // Infinity counts as not finite too and becomes 0, as does NaN; 12.5 stays 12.5.
    return std::isfinite(value) ? value : 0.0;
}

} // namespace

// A value outside the enumeration falls through the switch and gives an empty text, while None
// gives a single space. The switch has no default branch, which lets the compiler warn when a new
// type gets no text.
QString driverTypeText(int type)
{
    switch (DriverModel::Type(type)) {
    case DriverModel::Type::None:
        return QStringLiteral(" ");
    case DriverModel::Type::Company:
        return DriverModel::tr("Company Driver");
    case DriverModel::Type::Owner:
        return DriverModel::tr("Owner-Operator");
    case DriverModel::Type::Lease:
        return DriverModel::tr("Lease-Purchase");
    }
    return QString();
}

// The order of the steps matters: the models are created first, then filled, then given their
// columns, and the group loader comes after the group model it fills.
DriverModel::DriverModel(QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/DriverPage.qml"), parent)
    , m_licenseExpDate(HighligtsManager::DriverLicenseExpirationDays, true, this)
    , m_medicalCardExpDate(HighligtsManager::DriverMedicalCardExpirationDays, true, this)
    , m_reviewDate(HighligtsManager::DriverDateReviewDays, true, this)
    , m_lastCQDate(HighligtsManager::DriverDateCQDays, false, this)
    , m_lastMvrDate(HighligtsManager::DriverDateMvrDays, false, this)
{
    // Done before the rest, so the names are known by the time a property or signal carries one of
    // these enumerations.
    registerEnumerations();
    // The date items read the company's rules through the process-wide holder.
    HighligtsManager::instance();

    // Has the model as parent and is deleted with it, instead of being made anew for each call.
    m_createChargesRequest = new HttpRequest(this);

    m_typeModel = new ComboBoxListModel(this);
    m_genderModel = new GenderComboBoxListModel(this);
    m_payMethodModel = new ComboBoxListModel(this);
    m_mainGroupModel = new ComboBoxListModel(this);
    m_deductFuelCardModel = new ComboBoxListModel(this);
    m_deductTollModel = new ComboBoxListModel(this);
    m_taxFormModel = new TaxFormComboBoxListModel(this);
    m_fuelDiscountTypesModel = new ComboBoxListModel(this);
    m_stopFeeTypeModel = new MultiComboBoxModel(this);
    m_groupModel = new MultiComboBoxModel(this);
    m_cdlClassificationModel = new MultiComboBoxModel(this);
    m_licenseTypeModel = new MultiComboBoxModel(this);
    m_licenseRestrictionsModel = new MultiComboBoxModel(this);
    // This list and the transponder list are both tied to the field "driverId"; updateChildModels
    // gives them the id of the driver.
    m_fuelCardsModel = new SearchMultiComboBoxModel(QStringLiteral("fuel-cards"), QStringLiteral("driverId"),
                                                    QStringLiteral("id"),
                                                    {QStringLiteral("cardNumber"), QStringLiteral("rfid")}, this);
    m_transpondersModel = new SearchMultiComboBoxModel(QStringLiteral("transponders"), QStringLiteral("driverId"),
                                                       QStringLiteral("id"), {QStringLiteral("transponderNumber")},
                                                       this);

    m_commentsModel = new DriverCommentsListModel(this);
    m_settlementsModel = new DriverSettlementsListModel(this);
    // Created under the same key that installColumns passes again with the columns, so both have
    // to come from the one ChildTable.
    m_chargesModel = new HttpTableListModel(QLatin1String(kCharges.key), this);
    m_deductionsModel = new HttpTableListModel(QLatin1String(kDeductions.key), this);
    m_filesModel = new FilesListHttpModel(QStringLiteral("driver_files"), this);
    m_ptoModel = new HttpTableListModel(QLatin1String(kPto.key), this);
    m_expressCodesModel = new HttpTableListModel(QLatin1String(kExpressCodes.key), this);
    m_fuelCardTransactionsModel = new HttpTableListModel(QLatin1String(kFuelCards.key), this);
    m_tollsModel = new HttpTableListModel(QLatin1String(kTolls.key), this);
    m_claimsModel = new HttpTableListModel(QLatin1String(kClaims.key), this);
    m_accidentsModel = new HttpTableListModel(QLatin1String(kAccidents.key), this);
    m_inspectionsModel = new HttpTableListModel(QLatin1String(kInspections.key), this);
    m_inventoryModel = new HttpTableListModel(QLatin1String(kInventory.key), this);
    m_ticketsModel = new HttpTableListModel(QLatin1String(kTickets.key), this);
    m_eldLogModel = new EldLogModel(this);
    m_documentsModel = new DocumentsListModel(QStringLiteral("driver-document-types"), this);
    m_commentsHelper = new CommentsAllertPopupHelper(this);

    setQbProcessor(new QBDriversProcessor);

    // These lists do not depend on the record, so they are filled once here.
    fillFixedLists();
    // Unlike the fixed lists, the deduction choices depend on the owner who is paid. This first
    // call sees no owner and offers two choices; setPayToOwner rebuilds them later.
    fillDeductModels(m_payToOwner);
    // Needs the tables created above, as it calls into each of them.
    installColumns();

    m_groupsLoader = new DriverGroupsLoader(m_groupModel, this);
    // A failed group load is kept as the error text and also announced, so the page can show it at
    // once.
    connect(m_groupsLoader, &DriverGroupsLoader::failed, this, [this](const QString &text) {
        setErrorText(text);
        emit error(text, TextNormal);
    });
    connect(m_commentsHelper, &CommentsAllertPopupHelper::allert, this, &DriverModel::commentAlert);
    // The ELD row that cannot be read says why instead of staying away.
    connect(m_eldLogModel, &EldLogModel::failed, this, [this](const QString &text) { emit error(text, TextNormal); });
    // Qt emits modelReset after a model has replaced its contents, so the totals are asked for
    // again whenever the charges table is reset.
    connect(m_chargesModel, &QAbstractItemModel::modelReset, this, &DriverModel::requestChargeTotals);
}

// The models created with this one as parent are deleted by QObject, so they need no delete here.
DriverModel::~DriverModel() = default;

void DriverModel::fillFixedLists()
{
    // Walks the numbers from 0 to Lease, so the enumeration has to stay without gaps and Lease has
    // to stay last. A type added after it would not be offered, and a gap would give a choice with
    // an empty text.
    for (int type = 0; type <= int(Type::Lease); ++type)
        m_typeModel->addItem(driverTypeText(type), type);
    // Movement flat rate is paid per movement and is not offered here.
    for (const PayMethod method : {PayMethod::None, PayMethod::Miles, PayMethod::LoadedMiles, PayMethod::Percent,
                                   PayMethod::FlatSalary, PayMethod::GuaranteedMiles})
        m_payMethodModel->addItem(payMethodName(int(method)), int(method));
    // Relies on the same rule: the values run without gaps from 0 to PerGallon. Both the blank
    // Empty and the named None are offered.
    for (int type = 0; type <= int(FuelDiscountTypes::PerGallon); ++type)
        m_fuelDiscountTypesModel->addItem(fuelDiscountTypeText(type), type);
    for (const int stopType : {OrderStopModel::Pickup, OrderStopModel::Delivery, OrderStopModel::LTLPickup,
                               OrderStopModel::LTLDelivery, OrderStopModel::SplitDrop, OrderStopModel::SplitPickup,
                               OrderStopModel::Stop})
        m_stopFeeTypeModel->addItem(OrderStopModel::typeName(stopType), stopType, false);
    // The letter serves as short name and as value, while the long text is built from it: "A"
    // gives "Class A CDL".
    for (const char *letter : {"A", "B", "C"}) {
        const QString code = QLatin1String(letter);
        m_cdlClassificationModel->addItemWithShortName(tr("Class %1 CDL").arg(code), code, code, false);
    }
    // The code is stored as the value and the text comes from endorsementText, so what is kept
    // does not depend on the language.
    for (const char *code : kEndorsementCodes)
        m_licenseTypeModel->addItemWithShortName(endorsementText(QLatin1String(code)), QLatin1String(code),
                                                 QLatin1String(code), false);
    for (const char *code : kRestrictionCodes)
        m_licenseRestrictionsModel->addItemWithShortName(restrictionText(QLatin1String(code)), QLatin1String(code),
                                                         QLatin1String(code), false);
}

// Gives the tables their columns, sorting and limit. It runs once, before a driver is known; the
// binding to an id is left to updateChildModels.
void DriverModel::installColumns()
{
    m_filesModel->initColumns(ColumnSpec::build(kFileColumns, "DriverModel"));
    // Pairs each model with its description, so a new child table needs a line here and another in
    // updateChildModels. The settlements model is not listed, and its ChildTable has no columns.
    const std::pair<HttpTableListModel *, const ChildTable *> tables[] = {
        {m_ptoModel, &kPto},
        {m_chargesModel, &kCharges},
        {m_deductionsModel, &kDeductions},
        {m_expressCodesModel, &kExpressCodes},
        {m_fuelCardTransactionsModel, &kFuelCards},
        {m_tollsModel, &kTolls},
        {m_ticketsModel, &kTickets},
        {m_claimsModel, &kClaims},
        {m_accidentsModel, &kAccidents},
        {m_inspectionsModel, &kInspections},
        {m_inventoryModel, &kInventory},
    };
    for (const auto &[table, spec] : tables) {
        // build receives the context under which the titles were marked, and the key is the same
        // one the model was created with.
        table->setColumns(ColumnSpec::build(spec->columns, "DriverModel"), QLatin1String(spec->key), true);
        // Descending order puts the newest first: the highest id, or the latest date where the
        // table names a date field.
        table->setDefaultSort(QLatin1String(spec->sort), Qt::DescendingOrder);
        table->setTableName(QLatin1String(spec->tableName));
        table->setLimitCount(25);
    }
}

// Points the search lists and the tables at the current driver. Call it again after itemId has
// changed, since the id is read once at the start and passed on.
void DriverModel::updateChildModels()
{
    const QString id = itemId();
    m_fuelCardsModel->setOwnerId(id);
    m_transpondersModel->setOwnerId(id);
    // An id that cannot name a driver leaves the tables as they were: never "drivers//pto".
    const auto list = [](HttpTableListModel *table, const ChildTable &spec) {
        // Takes the three texts from the ChildTable, so the path and the counter tab are written
        // down in one place.
        return ChildLists::List{table, spec.segment, spec.counterTab, "DriverID"};
    };
    // Files and comments are listed by model alone, with no segment or counter tab. The
    // settlements appear here although installColumns leaves them out.
    const ChildLists::List lists[] = {
        {m_filesModel},
        {m_commentsModel},
        list(m_ptoModel, kPto),
        list(m_chargesModel, kCharges),
        list(m_deductionsModel, kDeductions),
        list(m_expressCodesModel, kExpressCodes),
        list(m_fuelCardTransactionsModel, kFuelCards),
        list(m_tollsModel, kTolls),
        list(m_settlementsModel, kSettlements),
        list(m_ticketsModel, kTickets),
        list(m_claimsModel, kClaims),
        list(m_accidentsModel, kAccidents),
        list(m_inspectionsModel, kInspections),
        list(m_inventoryModel, kInventory),
    };
    ChildLists::bind(QStringLiteral("drivers"), id, lists, ChildLists::Unnamed::Keep);
    // The documents list is not a table model and cannot stand in the array above, so it is bound
    // on its own. This binds it without loading.
    m_documentsModel->setForeignKey(QStringLiteral("drivers"), id);
}

void DriverModel::setupFields()
{
    // The titles are translated at this point, so they take the language in force when the fields
    // are set up.
    for (const FieldSpec &field : kFields)
        fieldsModel()->addField(QLatin1String(field.id), tr(field.title), EditFieldsModel::FieldFlags(field.flags),
                                true, field.required);
}

void DriverModel::setupTabs()
{
    for (const FieldSpec &tab : kTabs)
        tabsModel()->addTab(QLatin1String(tab.id), tr(tab.title));
    // Sent once after the loop, so listeners see the complete set of tabs.
    emit tabsModelChanged();
}

bool DriverModel::isSettlementGroupPresented() const
{
    // The first visible field settles the answer. The group disappears when the seven listed
    // fields are all hidden.
    for (const char *field : kSettlementFields) {
        if (fieldsModel()->isVisible(QLatin1String(field)))
            return true;
    }
    return false;
}

// Hands the work to the loader shared with the constructor's error handling, so a failure here is
// reported through the same connection.
void DriverModel::loadGroups(const std::function<void()> &then)
{
    m_groupsLoader->load(then);
}

// Rebuilds the two deduction lists for the given owner. The owner is offered as a choice only when
// there is one: "12" offers it, while an empty text, "0" or text that is not a number does not.
void DriverModel::fillDeductModels(const QString &payToOwnerId)
{
    // The choices are copied before the lists are cleared and written back at the end, so a value
    // that a bound view stores while the lists are empty does not survive.
    Deduct fuelCards = m_deductFuelCards;
    Deduct tolls = m_deductTolls;
    m_deductFuelCardModel->clear();
    m_deductTollModel->clear();
    for (ComboBoxListModel *list : {m_deductFuelCardModel, m_deductTollModel}) {
        list->addItem(tr("Non-deductible"), int(Deduct::None));
        list->addItem(tr("Driver"), int(Deduct::Driver));
    }
    bool numeric = false;
    // An empty text does not parse, so numeric is false; "0" parses but names no owner. Both cases
    // take the else branch.
    const qlonglong owner = payToOwnerId.toLongLong(&numeric);
    if (numeric && owner != 0) {
        m_deductFuelCardModel->addItem(tr("Owner"), int(Deduct::Owner));
        m_deductTollModel->addItem(tr("Owner"), int(Deduct::Owner));
    } else {
        // Without an owner a stored Owner would have no row in the list, so it falls back to
        // Driver. None and Driver stay as they are.
        if (fuelCards == Deduct::Owner)
            fuelCards = Deduct::Driver;
        if (tolls == Deduct::Owner)
            tolls = Deduct::Driver;
    }
    // Emitted even when the value is the same, so that views read it again after their list was
    // rebuilt. The second signal is needed because the first one goes out before the tolls value
    // is restored.
    m_deductFuelCards = fuelCards;
    emit deductValuesChanged();
    m_deductTolls = tolls;
    emit deductValuesChanged();
}

// Also names MovementFlat, which the choice list leaves out, so a driver that carries it still
// gets a text. A number outside the enumeration gives an empty text.
QString DriverModel::payMethodName(int payMethod)
{
    switch (PayMethod(payMethod)) {
    case PayMethod::None:
        return QStringLiteral(" ");
    case PayMethod::Miles:
        return tr("Total Miles");
    case PayMethod::Percent:
        return tr("Percent");
    case PayMethod::FlatSalary:
        return tr("Flat Salary");
    case PayMethod::LoadedMiles:
        return tr("Loaded Miles");
    case PayMethod::MovementFlat:
        return tr("Movement Flat Rate");
    case PayMethod::GuaranteedMiles:
        return tr("Guaranteed Miles");
    }
    return QString();
}

// Empty and None are two different values: the first shows as a blank, the second as the word
// "None". A number outside the enumeration gives an empty text.
QString DriverModel::fuelDiscountTypeText(int type)
{
    switch (FuelDiscountTypes(type)) {
    case FuelDiscountTypes::Empty:
        return QStringLiteral(" ");
    case FuelDiscountTypes::None:
        return tr("None");
    case FuelDiscountTypes::TransactionAmount:
        return tr("% of Total Transaction");
    case FuelDiscountTypes::FuelProviderDiscount:
        return tr("% of Fuel Discount");
    case FuelDiscountTypes::PerGallon:
        return tr("$ per gallon");
    }
    return QString();
}

// Lower case is accepted, so "h" gives the text for "H". A code that is not listed gives an empty
// text.
QString DriverModel::endorsementText(const QString &code)
{
    // A code is exactly one character. The check also protects at(0) below, which must not be
    // called on an empty text.
    if (code.size() != 1)
        return QString();
    switch (code.toUpper().at(0).unicode()) {
    case 'F':
        return tr("F - Taxi, Livery, Service Bus, Motor Bus or Motorcoach");
    case 'A':
        return tr("A - Activity Vehicle");
    case 'V':
        return tr("V - Student Transportation Vehicle");
    case 'S':
        return tr("S - School Bus");
    case 'X':
        return tr("X - Hazardous Material and Tank, Combined");
    case 'H':
        return tr("H - Hazardous Material");
    case 'N':
        return tr("N - Liquid Bulk/Tank Cargo");
    case 'P':
        return tr("P - Passenger/Transportation");
    case 'T':
        return tr("T - Double/Triples");
    default:
        return QString();
    }
}

// Works like endorsementText but with its own meanings, so the two cannot share a table: "P" is
// passenger transport there and a learner's permit limit here.
QString DriverModel::restrictionText(const QString &code)
{
    if (code.size() != 1)
        return QString();
    // Upper-casing leaves the digit "3" unchanged, so it is matched like the letters.
    switch (code.toUpper().at(0).unicode()) {
    case '3':
        return tr("3 - With \"M\" endorsement allows operation of a three-wheeled motorcycle");
    case 'B':
        return tr("B - Corrective lenses");
    case 'C':
        return tr("C - Mechanical Aid");
    case 'D':
        return tr("D - Prosthetic Aid");
    case 'E':
        return tr("E - Automatic Transmission only");
    case 'F':
        return tr("F - Duel Outside Mirror");
    case 'G':
        return tr("G - Daylight only operation");
    case 'K':
        return tr("K - CDL Intrastate only");
    case 'L':
        return tr("L - Vehicles without air brakes");
    case 'M':
        return tr("M - Group B or Group C passenger vehicles");
    case 'N':
        return tr("N - Group C passenger vehicles only");
    case 'O':
        return tr("O - No fifth wheel (Combination vehicles)");
    case 'P':
        return tr("P - Commercial Learner's Permit Only - No passengers other than the trainer, additional trainees "
                  "or test examiner");
    case 'U':
        return tr("U - Hearing aide required");
    case 'V':
        return tr("V - Medical variance required");
    case 'W':
        return tr("W - Medical waiver required");
    case 'X':
        return tr("X - Commercial Learner's Permit Only - No cargo in tank vehicle and tank must be purged. "
                  "Restricts \"N\" endorsement");
    case 'Z':
        return tr("Z - No full air brake equipped commercial motor vehicle");
    default:
        return QString();
    }
}

// Returning these members as their base class needs the complete types, which the includes of this
// source bring in.
QAbstractListModel *DriverModel::typeModel() const { return m_typeModel; }
QAbstractListModel *DriverModel::genderModel() const { return m_genderModel; }
QAbstractListModel *DriverModel::payMethodModel() const { return m_payMethodModel; }
QAbstractListModel *DriverModel::mainGroupModel() const { return m_mainGroupModel; }
QAbstractListModel *DriverModel::deductFuelCardModel() const { return m_deductFuelCardModel; }
QAbstractListModel *DriverModel::deductTollModel() const { return m_deductTollModel; }
QAbstractListModel *DriverModel::taxFormModel() const { return m_taxFormModel; }
QAbstractListModel *DriverModel::fuelDiscountTypesModel() const { return m_fuelDiscountTypesModel; }
QAbstractListModel *DriverModel::documentsModel() const { return m_documentsModel; }
// The tables are handed out as TableModel, so callers do not depend on which kind of table stands
// behind a tab.
TableModel *DriverModel::filesModel() const { return m_filesModel; }
TableModel *DriverModel::commentsModel() const { return m_commentsModel; }
TableModel *DriverModel::ptoModel() const { return m_ptoModel; }
TableModel *DriverModel::chargesModel() const { return m_chargesModel; }
TableModel *DriverModel::deductionsModel() const { return m_deductionsModel; }
TableModel *DriverModel::expressCodesModel() const { return m_expressCodesModel; }
TableModel *DriverModel::fuelCardTransactionsModel() const { return m_fuelCardTransactionsModel; }
TableModel *DriverModel::tollsModel() const { return m_tollsModel; }
TableModel *DriverModel::settlementsModel() const { return m_settlementsModel; }
TableModel *DriverModel::ticketsModel() const { return m_ticketsModel; }
TableModel *DriverModel::claimsModel() const { return m_claimsModel; }
TableModel *DriverModel::accidentsModel() const { return m_accidentsModel; }
TableModel *DriverModel::inspectionsModel() const { return m_inspectionsModel; }
TableModel *DriverModel::inventoryModel() const { return m_inventoryModel; }
QObject *DriverModel::eldLogModel() const { return m_eldLogModel; }

// The plain setters share dataChanged, so one change makes the bound views read again the
// properties that name this signal.
void DriverModel::setFirstName(const QString &value)
{
    store(this, m_firstName, value, &DriverModel::dataChanged);
}

void DriverModel::setLastName(const QString &value)
{
    store(this, m_lastName, value, &DriverModel::dataChanged);
}

void DriverModel::setAddress(const QString &value)
{
    store(this, m_address, value, &DriverModel::dataChanged);
}

void DriverModel::setCity(const QString &value)
{
    store(this, m_city, value, &DriverModel::dataChanged);
}

void DriverModel::setState(const QString &value)
{
    store(this, m_state, value, &DriverModel::dataChanged);
}

void DriverModel::setCountry(const QString &value)
{
    store(this, m_country, value, &DriverModel::dataChanged);
}

// The zip code has its own signal, so a listener can react to it without running on other edits.
void DriverModel::setZip(const QString &value)
{
    store(this, m_zip, value, &DriverModel::zipChanged);
}

void DriverModel::setPhone(const QString &value)
{
    store(this, m_phone, value, &DriverModel::dataChanged);
}

void DriverModel::setEmail(const QString &value)
{
    store(this, m_email, value, &DriverModel::dataChanged);
}

void DriverModel::setSsn(const QString &value)
{
    store(this, m_ssn, value, &DriverModel::dataChanged);
}

void DriverModel::setBirthDate(const QDate &value)
{
    store(this, m_birthDate, value, &DriverModel::dataChanged);
}

void DriverModel::setGender(GenderComboBoxListModel::Gender value)
{
    store(this, m_gender, value, &DriverModel::dataChanged);
}

void DriverModel::setEmergencyContact(const QString &value)
{
    store(this, m_emergencyContact, value, &DriverModel::dataChanged);
}

void DriverModel::setEmergencyPhone(const QString &value)
{
    store(this, m_emergencyPhone, value, &DriverModel::dataChanged);
}

void DriverModel::setComments(const QString &value)
{
    store(this, m_comments, value, &DriverModel::dataChanged);
}

// The photo is compared byte by byte when the sizes match, and has its own signal, so other edits
// do not make the views reload it.
void DriverModel::setDriverPhoto(const QByteArray &value)
{
    store(this, m_driverPhoto, value, &DriverModel::driverPhotoChanged);
}

void DriverModel::setType(Type value)
{
    store(this, m_type, value, &DriverModel::dataChanged);
}

void DriverModel::setActive(bool value)
{
    store(this, m_active, value, &DriverModel::dataChanged);
}

// Two invalid dates compare equal, so clearing a date that is already empty emits nothing.
void DriverModel::setHireDate(const QDate &value)
{
    store(this, m_hireDate, value, &DriverModel::dataChanged);
}

void DriverModel::setTerminationDate(const QDate &value)
{
    store(this, m_terminationDate, value, &DriverModel::dataChanged);
}

void DriverModel::setEligibleForRehire(bool value)
{
    store(this, m_eligibleForRehire, value, &DriverModel::dataChanged);
}

void DriverModel::setPreemploymentVerificationDate(const QDate &value)
{
    store(this, m_preemploymentVerificationDate, value, &DriverModel::dataChanged);
}

// Has its own signal, apart from the other dates in this group.
void DriverModel::setLastDrugTestDate(const QDate &value)
{
    store(this, m_lastDrugTestDate, value, &DriverModel::lastDrugTestDateChanged);
}

// Stored as given: the text does not pass through DB::ForeignKey as it does in setMainGroup and
// setPayToOwner.
void DriverModel::setCompanyId(const QString &value)
{
    store(this, m_companyId, value, &DriverModel::dataChanged);
}

void DriverModel::setDispatcherId(const QString &value)
{
    store(this, m_dispatcherId, value, &DriverModel::dataChanged);
}

void DriverModel::setCoordinator(const QString &value)
{
    store(this, m_coordinator, value, &DriverModel::dataChanged);
}

void DriverModel::setTruck(const QString &value)
{
    store(this, m_truck, value, &DriverModel::dataChanged);
}

void DriverModel::setTrailer(const QString &value)
{
    store(this, m_trailer, value, &DriverModel::dataChanged);
}

void DriverModel::setLicenseNumber(const QString &value)
{
    store(this, m_licenseNumber, value, &DriverModel::dataChanged);
}

void DriverModel::setLicenseState(const QString &value)
{
    store(this, m_licenseState, value, &DriverModel::dataChanged);
}

void DriverModel::setFirstCdlIssuanceDate(const QDate &value)
{
    store(this, m_firstCdlIssuanceDate, value, &DriverModel::dataChanged);
}

// The five read-only marks for dates share existsDocumntsChanged, so changing one makes the views
// read all five again.
void DriverModel::setLicenseExpDateReadOnly(bool value)
{
    store(this, m_licenseExpDateReadOnly, value, &DriverModel::existsDocumntsChanged);
}

void DriverModel::setMedicalCardExpDateReadOnly(bool value)
{
    store(this, m_medicalCardExpDateReadOnly, value, &DriverModel::existsDocumntsChanged);
}

void DriverModel::setLastCQDateReadOnly(bool value)
{
    store(this, m_lastCQDateReadOnly, value, &DriverModel::existsDocumntsChanged);
}

void DriverModel::setLastMVRDateReadOnly(bool value)
{
    store(this, m_lastMVRDateReadOnly, value, &DriverModel::existsDocumntsChanged);
}

void DriverModel::setLastDrugTestDateReadOnly(bool value)
{
    store(this, m_lastDrugTestDateReadOnly, value, &DriverModel::existsDocumntsChanged);
}

// Stores the method and leaves the amounts alone. Dropping those the new method does not use is a
// separate step, clearUnusedPayValues, so going back to the old method before that step loses
// nothing.
void DriverModel::setPayMethod(PayMethod value)
{
    store(this, m_payMethod, value, &DriverModel::dataChanged);
}

// Sets the amounts that the current pay method does not use to 0, with one signal for all of them.
// Example: with Percent chosen, a percentage of 25 and a rate of 0.6, the rate becomes 0 and the
// 25 stays.
void DriverModel::clearUnusedPayValues()
{
    // What each method keeps of the percentage, the rate, the second rate and the miles.
    struct Kept
    {
        bool percent, payValue, payValue2, guaranteedMiles;
    };
    // Starts with nothing kept, so None, which adds nothing, clears all four values.
    Kept kept{};
    switch (m_payMethod) {
    case PayMethod::None:
        break;
    case PayMethod::Miles:
    case PayMethod::FlatSalary:
        kept.payValue = true;
        break;
    // The one method that keeps both rates.
    case PayMethod::LoadedMiles:
        kept.payValue = kept.payValue2 = true;
        break;
    case PayMethod::Percent:
        kept.percent = true;
        break;
    // Keeps the rate together with the number of miles.
    case PayMethod::GuaranteedMiles:
        kept.payValue = kept.guaranteedMiles = true;
        break;
    // MovementFlat and unknown numbers land here and return with the four values untouched.
    default:
        return;
    }
    // Looks first whether something would really change, so a repeated call emits nothing.
    const bool changed = (!kept.percent && m_percent != 0.0) || (!kept.payValue && m_payValue != 0.0)
                         || (!kept.payValue2 && m_payValue2 != 0.0) || (!kept.guaranteedMiles && m_guaranteedMiles != 0);
    if (!changed)
        return;
    if (!kept.percent)
        m_percent = 0.0;
    if (!kept.payValue)
        m_payValue = 0.0;
    if (!kept.payValue2)
        m_payValue2 = 0.0;
    if (!kept.guaranteedMiles)
        m_guaranteedMiles = 0;
    emit dataChanged();
}

// An emptied field arrives as NaN and is stored as 0. If the value already was 0, nothing is
// emitted.
void DriverModel::setPayValue(double value)
{
    store(this, m_payValue, amountOf(value), &DriverModel::dataChanged);
}

void DriverModel::setPayValue2(double value)
{
    store(this, m_payValue2, amountOf(value), &DriverModel::dataChanged);
}

void DriverModel::setPercent(double value)
{
    store(this, m_percent, amountOf(value), &DriverModel::dataChanged);
}

// An unsigned whole number cannot be NaN, so it needs no amountOf.
void DriverModel::setGuaranteedMiles(uint value)
{
    store(this, m_guaranteedMiles, value, &DriverModel::dataChanged);
}

void DriverModel::setStopFeeRate(double value)
{
    store(this, m_stopFeeRate, amountOf(value), &DriverModel::dataChanged);
}

void DriverModel::setTaxForm(TaxFormComboBoxListModel::TaxForm value)
{
    store(this, m_taxForm, value, &DriverModel::dataChanged);
}

void DriverModel::setPayToDriver(const QString &value)
{
    store(this, m_payToDriver, value, &DriverModel::dataChanged);
}

void DriverModel::setFreezePayable(bool value)
{
    store(this, m_freezePayable, value, &DriverModel::dataChanged);
}

void DriverModel::setSendTargetCost(bool value)
{
    store(this, m_sendTargetCost, value, &DriverModel::dataChanged);
}

void DriverModel::setShowSettlementsInApp(bool value)
{
    store(this, m_showSettlementsInApp, value, &DriverModel::dataChanged);
}

void DriverModel::setAdvance(bool value)
{
    store(this, m_advance, value, &DriverModel::dataChanged);
}

void DriverModel::setFuelDiscountType(FuelDiscountTypes value)
{
    store(this, m_fuelDiscountType, value, &DriverModel::dataChanged);
}

void DriverModel::setFuelDiscountPercent(double value)
{
    store(this, m_fuelDiscountPercent, amountOf(value), &DriverModel::dataChanged);
}

void DriverModel::setFuelDiscountValue(double value)
{
    store(this, m_fuelDiscountValue, amountOf(value), &DriverModel::dataChanged);
}

// The totals are kept as text and share totalChargesChanged, apart from the editable fields.
void DriverModel::setTotalEscrow(const QString &value)
{
    store(this, m_totalEscrow, value, &DriverModel::totalChargesChanged);
}

void DriverModel::setTotalAdvance(const QString &value)
{
    store(this, m_totalAdvance, value, &DriverModel::totalChargesChanged);
}

void DriverModel::setPayToOwnerValue(double value)
{
    store(this, m_payToOwnerValue, amountOf(value), &DriverModel::dataChanged);
}

// Shares payToOwnerChanged with the owner id, so listeners of that signal also run when just this
// switch changes.
void DriverModel::setPayToOwnerEnabled(bool value)
{
    store(this, m_payToOwnerEnabled, value, &DriverModel::payToOwnerChanged);
}

void DriverModel::setWaitForFile(bool value)
{
    store(this, m_waitForFile, value, &DriverModel::waitForFileChanged);
}

void DriverModel::setMainGroup(const QString &value)
{
    if (m_mainGroup == value)
        return;
    // The stored text is the one DB::ForeignKey gives back, which can differ from the value passed
    // in.
    m_mainGroup = DB::ForeignKey(value).text();
    emit mainGroupChanged();
}

void DriverModel::setPayToOwner(const QString &value)
{
    if (m_payToOwner == value)
        return;
    m_payToOwner = DB::ForeignKey(value).text();
    // The lists are rebuilt before payToOwnerChanged, so listeners find choices that fit the new
    // owner. Example: going from owner "12" to an empty id removes the Owner choice and turns a
    // stored Owner into Driver.
    fillDeductModels(m_payToOwner);
    emit payToOwnerChanged();
}

// Emits without comparing, unlike the setters that use store, so a view reads the value again even
// when it is the same.
void DriverModel::setDeductFuelCards(Deduct value)
{
    m_deductFuelCards = value;
    emit deductValuesChanged();
}

// Shares its signal with the fuel card choice, so both choices are read again when either is set.
void DriverModel::setDeductTolls(Deduct value)
{
    m_deductTolls = value;
    emit deductValuesChanged();
}

#include "moc_drivermodel.cpp"
