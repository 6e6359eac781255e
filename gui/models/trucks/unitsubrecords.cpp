/*
 * Describes the record lists of the truck and trailer editors and carries out the requests made on
 * their rows. The column arrays feed kTables, table() picks an entry by its List value, and
 * install() puts that entry on a table model. The actions build a path from checked ids, and an
 * empty path or id means that nothing is sent. Replies are handled with the editor as context
 * object, so a reply that arrives after the editor is gone runs no handler. A successful change
 * reloads the lists it concerns.
 */
#include "gui/models/trucks/unitsubrecords.h"

#include "core/db/foreignkey.h"
#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "gui/models/edit/editmodel.h"
#include "gui/models/tables/httptablelistmodel.h"

#include <QCoreApplication>
#include <QFile>

#include <iterator>

namespace {

constexpr int kLeft = Qt::AlignLeft;
constexpr int kRight = Qt::AlignRight;
constexpr int kCentre = Qt::AlignCenter;
using Column = SqlTableColumn;

// Titles are translated in the context of the editor that installs the list.
#define TITLE(text) QT_TRANSLATE_NOOP("UnitSubRecords", text)

// Each row begins with its position, counted from 0, followed by the title and the key under which
// the server sends the value. The title stays in its source language here and is translated only
// when install() builds the columns.
const ColumnSpec kFuelCardColumns[] = {
    {0, TITLE("ID"), "id", 100, 13, kLeft, Column::None},
    {1, TITLE("Transaction Date"), "transactionDate", 110, 9, kCentre, Column::DateTime},
    {2, TITLE("Card #"), "cardNumber", 80, 9, kLeft, Column::None},
    {3, TITLE("Invoice"), "invoice", 100, 9, kLeft, Column::None},
    {4, TITLE("Unit"), "unit", 100, 9, kLeft, Column::None},
    {5, TITLE("Location"), "locationName", 150, 1, kLeft, Column::None},
    {6, TITLE("City"), "city", 150, 9, kLeft, Column::None},
    {7, TITLE("State"), "state", 50, 9, kLeft, Column::None},
    {8, TITLE("Item"), "item", 50, 9, kLeft, Column::None},
    {9, TITLE("Discount"), "discount", 110, 9, kRight, Column::Money},
    {10, TITLE("Fees"), "fees", 110, 9, kRight, Column::Money},
    {11, TITLE("Amount"), "amount", 110, 9, kRight, Column::Money},
    {12, TITLE("Total"), "total", 110, 9, kRight, Column::Money},
};

// The odometer key and the truck's own inspection type set this list apart from the trailer's.
const ColumnSpec kTruckInspectionColumns[] = {
    {0, TITLE("ID"), "id", 50, 13, kLeft, Column::None},
    {1, TITLE("Date"), "date", 130, 13, kCentre, Column::DateTime},
    {2, TITLE("Type"), "type", 180, 13, kLeft, Column::TruckInspectionType},
    {3, TITLE("File Name"), "fileName", 150, 13, kLeft, Column::None},
    {4, TITLE("Odometer"), "odometer", 100, 13, kLeft, Column::None},
    {5, TITLE("Comments"), "comments", 500, 9, kLeft, Column::None},
};

// Follows the truck's order, with service hours in place of the odometer and the trailer's
// inspection type, so the two type columns cannot be swapped.
const ColumnSpec kTrailerInspectionColumns[] = {
    {0, TITLE("ID"), "id", 50, 13, kLeft, Column::None},
    {1, TITLE("Date"), "date", 130, 13, kCentre, Column::DateTime},
    {2, TITLE("Type"), "type", 180, 13, kLeft, Column::TrailerInspectionType},
    {3, TITLE("File Name"), "fileName", 130, 13, kLeft, Column::None},
    {4, TITLE("Service Hours"), "serviceHours", 140, 13, kLeft, Column::None},
    {5, TITLE("Comments"), "comments", 500, 9, kLeft, Column::None},
};

const ColumnSpec kTruckFileColumns[] = {
    {0, TITLE("ID"), "id", 50, 13, kLeft, Column::None},
    {1, TITLE("Date"), "date", 130, 9, kCentre, Column::DateTime},
    {2, TITLE("Name"), "name", 250, 13, kLeft, Column::None},
    {3, TITLE("Expiration"), "expiration", 110, 13, kCentre, Column::Date},
    {4, TITLE("Comments"), "comments", 500, 9, kLeft, Column::None},
};

// Differs from the truck's files only in the fifth value of the Expiration row, 9 here and 13
// there; merging the two arrays would change one of the lists.
const ColumnSpec kTrailerFileColumns[] = {
    {0, TITLE("ID"), "id", 50, 13, kLeft, Column::None},
    {1, TITLE("Date"), "date", 130, 9, kCentre, Column::DateTime},
    {2, TITLE("Name"), "name", 250, 13, kLeft, Column::None},
    {3, TITLE("Expiration"), "expiration", 110, 9, kCentre, Column::Date},
    {4, TITLE("Comments"), "comments", 500, 9, kLeft, Column::None},
};

const ColumnSpec kOdometerColumns[] = {
    {0, TITLE("ID"), "id", 50, 13, kLeft, Column::None},
    {1, TITLE("Date"), "date", 130, 9, kCentre, Column::DateTime},
    {2, TITLE("Odometer"), "odometer", 130, 9, kLeft, Column::None},
    {3, TITLE("Comments"), "comments", 500, 9, kLeft, Column::None},
};

// The truck and trailer lists both use the table name "maintenances", although their columns
// differ.
const ColumnSpec kTruckMaintenanceColumns[] = {
    {0, TITLE("ID"), "id", 50, 13, kLeft, Column::None},
    {1, TITLE("Date From"), "dateFrom", 130, 9, kCentre, Column::DateTime},
    {2, TITLE("Date To"), "dateTo", 130, 9, kCentre, Column::DateTime},
    {3, TITLE("Invoice Number"), "invoiceNumber", 130, 9, kLeft, Column::None},
    {4, TITLE("Odometer"), "odometer", 130, 9, kLeft, Column::None},
    {5, TITLE("Amount"), "amount", 120, 9, kLeft, Column::Money},
    {6, TITLE("Invoicing Company"), "invoicingCompany", 130, 9, kLeft, Column::None},
    {7, TITLE("Expense Account"), "expenseAccount", 140, 9, kLeft, Column::None},
    {8, TITLE("Description"), "description", 500, 9, kLeft, Column::None},
};

// The truck's set without the odometer.
const ColumnSpec kTrailerMaintenanceColumns[] = {
    {0, TITLE("ID"), "id", 50, 13, kLeft, Column::None},
    {1, TITLE("Date From"), "dateFrom", 130, 9, kCentre, Column::DateTime},
    {2, TITLE("Date To"), "dateTo", 130, 9, kCentre, Column::DateTime},
    {3, TITLE("Invoice Number"), "invoiceNumber", 130, 9, kLeft, Column::None},
    {4, TITLE("Amount"), "amount", 120, 9, kLeft, Column::Money},
    {5, TITLE("Invoicing Company"), "invoicingCompany", 130, 9, kLeft, Column::None},
    {6, TITLE("Expense Account"), "expenseAccount", 140, 9, kLeft, Column::None},
    {7, TITLE("Description"), "description", 500, 9, kLeft, Column::None},
};

const ColumnSpec kTollColumns[] = {
    {0, TITLE("ID"), "id", 50, 13, kLeft, Column::None},
    {1, TITLE("Driver"), "driverName", 130, 9, kLeft, Column::None},
    {2, TITLE("Transaction Date"), "transactionDate", 130, 9, kCentre, Column::DateTime},
    {3, TITLE("Post Date"), "postDate", 130, 9, kCentre, Column::DateTime},
    {4, TITLE("Amount"), "amount", 130, 9, kLeft, Column::Money},
    {5, TITLE("Location"), "location", 250, 9, kLeft, Column::None},
};

// The status and the DOT flag have column types of their own, unlike the plain columns around
// them.
const ColumnSpec kTicketColumns[] = {
    {0, TITLE("ID"), "id", 50, 13, kLeft, Column::None},
    {1, TITLE("Ticket #"), "ticketNumber", 130, 9, kLeft, Column::None},
    {2, TITLE("Status"), "status", 130, 9, kLeft, Column::TicketStatus},
    {3, TITLE("DOT Recordable"), "dot", 130, 9, kLeft, Column::YesNo},
    {4, TITLE("State"), "state", 130, 9, kLeft, Column::None},
    {5, TITLE("Violation #"), "violationCode", 130, 9, kLeft, Column::None},
    {6, TITLE("Amount"), "amount", 130, 9, kLeft, Column::Money},
};

// "File #" shows caseNumber, while the key fileNumber holds the third party's number. The key
// dateOfLost has to keep this spelling, because it is looked up in the server's rows as written.
const ColumnSpec kTruckClaimColumns[] = {
    {0, TITLE("ID"), "id", 50, 13, kLeft, Column::None},
    {1, TITLE("File #"), "caseNumber", 130, 9, kLeft, Column::None},
    {2, TITLE("Status"), "status", 70, 9, kLeft, Column::ClaimStatus},
    {3, TITLE("Date Of Loss"), "dateOfLost", 130, 9, kCentre, Column::DateTime},
    {4, TITLE("Location of Loss"), "locationName", 130, 9, kLeft, Column::None},
    {5, TITLE("Driver"), "driverName", 130, 9, kLeft, Column::None},
    {6, TITLE("Truck"), "truckName", 130, 9, kLeft, Column::None},
    {7, TITLE("3rd Party File Number"), "fileNumber", 130, 9, kLeft, Column::None},
};

// Has the same keys as the truck's claims, including truckName; only the title of the last column
// differs.
const ColumnSpec kTrailerClaimColumns[] = {
    {0, TITLE("ID"), "id", 50, 13, kLeft, Column::None},
    {1, TITLE("File #"), "caseNumber", 130, 9, kLeft, Column::None},
    {2, TITLE("Status"), "status", 70, 9, kLeft, Column::ClaimStatus},
    {3, TITLE("Date Of Loss"), "dateOfLost", 130, 9, kCentre, Column::DateTime},
    {4, TITLE("Location of Loss"), "locationName", 130, 9, kLeft, Column::None},
    {5, TITLE("Driver"), "driverName", 130, 9, kLeft, Column::None},
    {6, TITLE("Truck"), "truckName", 130, 9, kLeft, Column::None},
    {7, TITLE("3rd Party Claim Number"), "fileNumber", 130, 9, kLeft, Column::None},
};

// Names the trailer involved, since the truck is the unit being edited; the trailer's list below
// names the truck instead.
const ColumnSpec kTruckAccidentColumns[] = {
    {0, TITLE("ID"), "id", 50, 13, kLeft, Column::None},
    {1, TITLE("File #"), "caseNumber", 130, 9, kLeft, Column::None},
    {2, TITLE("Status"), "status", 70, 9, kLeft, Column::AccidentStatus},
    {3, TITLE("Date Of Loss"), "dateOfLost", 130, 9, kCentre, Column::DateTime},
    {4, TITLE("Location"), "locationName", 130, 9, kLeft, Column::None},
    {5, TITLE("Driver"), "driverName", 130, 9, kLeft, Column::None},
    {6, TITLE("Trailer"), "trailerName", 130, 9, kLeft, Column::None},
    {7, TITLE("Claimant Name"), "claimantName", 130, 9, kLeft, Column::None},
};

const ColumnSpec kTrailerAccidentColumns[] = {
    {0, TITLE("ID"), "id", 50, 13, kLeft, Column::None},
    {1, TITLE("File #"), "caseNumber", 130, 9, kLeft, Column::None},
    {2, TITLE("Status"), "status", 70, 9, kLeft, Column::AccidentStatus},
    {3, TITLE("Date Of Loss"), "dateOfLost", 130, 9, kCentre, Column::DateTime},
    {4, TITLE("Location"), "locationName", 130, 9, kLeft, Column::None},
    {5, TITLE("Driver"), "driverName", 130, 9, kLeft, Column::None},
    {6, TITLE("Truck"), "truckName", 130, 9, kLeft, Column::None},
    {7, TITLE("Claimant Name"), "claimantName", 130, 9, kLeft, Column::None},
};

const ColumnSpec kVehicleInspectionColumns[] = {
    {0, TITLE("ID"), "id", 50, 13, kLeft, Column::None},
    {1, TITLE("User"), "userName", 130, 9, kLeft, Column::None},
    {2, TITLE("Type"), "type", 150, 9, kLeft, Column::VehicleInspectionType},
    {3, TITLE("Date"), "date", 130, 9, kCentre, Column::DateTime},
    {4, TITLE("Driver"), "driverName", 130, 9, kLeft, Column::None},
    {5, TITLE("Miles"), "miles", 120, 9, kLeft, Column::None},
    {6, TITLE("Next Oil Change"), "nextOilChange", 200, 9, kLeft, Column::None},
};

// The date is shown as a plain date, where the odometer and file lists show a date with its time.
const ColumnSpec kInventoryColumns[] = {
    {0, TITLE("ID"), "id", 50, 13, kLeft, Column::None},
    {1, TITLE("Date"), "date", 130, 9, kCentre, Column::Date},
    {2, TITLE("Quantity"), "quantity", 100, 9, kLeft, Column::None},
    {3, TITLE("Name"), "name", 150, 9, kLeft, Column::None},
    {4, TITLE("Comments"), "comments", 150, 9, kLeft, Column::None},
};

// Keeps the truck and trailer charge lists identical except for the type column. The argument is
// the bare name of a Column value, pasted after "Column::". The last row ends in a comma, which
// the braces around the macro allow.
#define CHARGE_COLUMNS(deductionType)                                                                                  \
    {0, TITLE("ID"), "id", 100, 13, kLeft, Column::None},                                                              \
        {1, TITLE("Type"), "type", 100, 9, kCentre, Column::deductionType},                                            \
        {2, TITLE("Recurring Charge ID"), "recurringChargeId", 170, 9, kLeft, Column::None},                           \
        {3, TITLE("Date"), "date", 110, 9, kCentre, Column::Date},                                                     \
        {4, TITLE("Rate"), "rate", 110, 9, kRight, Column::Money},                                                     \
        {5, TITLE("Invoicing Company"), "invoicingCompany", 150, 9, kLeft, Column::None},                              \
        {6, TITLE("Expense Account"), "expenseAccount", 150, 9, kLeft, Column::None},                                  \
        {7, TITLE("Vendor"), "vendorName", 150, 9, kLeft, Column::None},                                               \
        {8, TITLE("Description"), "description", 200, 9, kLeft, Column::None},

const ColumnSpec kTruckChargeColumns[] = {CHARGE_COLUMNS(TruckDeductionType)};
const ColumnSpec kTrailerChargeColumns[] = {CHARGE_COLUMNS(TrailerDeductionType)};

// Takes three names because type, frequency and weekday each have separate truck and trailer
// column types. The parameters type and recurring replace only the bare words after "Column::";
// the quoted keys "type" and "recurring" stay as they are, since the preprocessor does not look
// inside string literals.
#define RECURRING_CHARGE_COLUMNS(type, recurring, day)                                                                 \
    {0, TITLE("ID"), "id", 100, 13, kLeft, Column::None},                                                              \
        {1, TITLE("Type"), "type", 100, 9, kCentre, Column::type},                                                     \
        {2, TITLE("Start Date"), "dateFrom", 110, 9, kCentre, Column::Date},                                           \
        {3, TITLE("End Date"), "dateTo", 110, 9, kCentre, Column::Date},                                               \
        {4, TITLE("Rate"), "rate", 110, 9, kRight, Column::Money},                                                     \
        {5, TITLE("Invoicing Company"), "invoicingCompany", 150, 1, kLeft, Column::None},                              \
        {6, TITLE("Expense Account"), "expenseAccount", 150, 1, kLeft, Column::None},                                  \
        {7, TITLE("Vendor"), "vendorName", 150, 1, kLeft, Column::None},                                               \
        {8, TITLE("Frequency"), "recurring", 100, 9, kLeft, Column::recurring},                                        \
        {9, TITLE("Charge Day"), "recurringChargeDay", 120, 1, kLeft, Column::day},                                    \
        {10, TITLE("Description"), "description", 200, 9, kLeft, Column::None},

const ColumnSpec kTruckRecurringChargeColumns[] = {
    RECURRING_CHARGE_COLUMNS(TruckDeductionType, TruckDeductionRecurring, TruckDeductionDay)};
const ColumnSpec kTrailerRecurringChargeColumns[] = {
    RECURRING_CHARGE_COLUMNS(TrailerDeductionType, TrailerDeductionRecurring, TrailerDeductionDay)};

const ColumnSpec kEngineHourColumns[] = {
    {0, TITLE("ID"), "id", 50, 13, kLeft, Column::None},
    {1, TITLE("Date"), "date", 130, 9, kCentre, Column::DateTime},
    {2, TITLE("Engine Hours"), "engineHours", 130, 9, kLeft, Column::None},
};

#undef CHARGE_COLUMNS
#undef RECURRING_CHARGE_COLUMNS
#undef TITLE

using Table = UnitSubRecords::Table;
using List = UnitSubRecords::List;

// In the order of UnitSubRecords::List.
const Table kTables[] = {
    {"truck_inspections", "truck_inspections", "id", kTruckInspectionColumns},
    {"trailer_inspections", "trailer_inspections", "id", kTrailerInspectionColumns},
    {"truck_files", "truck_files", "date", kTruckFileColumns},
    {"trailer_files", "trailer_files", "date", kTrailerFileColumns},
    {"truck_fuel_cards", "fuel_card_transactions", "transactionDate", kFuelCardColumns},
    {"truck_odometers", "truck_odometers", "id", kOdometerColumns},
    {"truck_maintenance", "maintenances", "id", kTruckMaintenanceColumns},
    {"trailer_maintenance", "maintenances", "id", kTrailerMaintenanceColumns},
    {"truck_tolls", "tolls", "id", kTollColumns},
    {"truck_tickets", "tickets", "id", kTicketColumns},
    {"truck_claims", "claims", "id", kTruckClaimColumns},
    {"trailer_claims", "claims", "id", kTrailerClaimColumns},
    {"truck_accidents", "accidents", "id", kTruckAccidentColumns},
    {"trailer_accidents", "accidents", "id", kTrailerAccidentColumns},
    {"truck_vehicle_inspections", "vehicle_inspections", "id", kVehicleInspectionColumns},
    {"truck_inventory", "truck_inventory", "id", kInventoryColumns},
    {"truck_charges", "truck_charges", "date", kTruckChargeColumns},
    {"trailer_charges", "trailer_charges", "date", kTrailerChargeColumns},
    {"truck_recurring_charges", "truck_recurring_charges", "id", kTruckRecurringChargeColumns},
    {"trailer_recurring_charges", "trailer_recurring_charges", "id", kTrailerRecurringChargeColumns},
    {"trailer_engine_hours", "trailer_engine_hours", "id", kEngineHourColumns},
};
// With 21 rows, EngineHours has to be 20 and the last list. The check catches a row that was added
// or dropped on one side only, but not two rows in the wrong order, nor a list placed after
// EngineHours. A new list therefore goes before EngineHours, with its row at the same position.
static_assert(std::size(kTables) == std::size_t(List::EngineHours) + 1);

} // namespace

// The List value is used directly as the index, without a range check, so EngineHours reads row
// 20. The reference points into a static array and stays valid for the whole run.
const UnitSubRecords::Table &UnitSubRecords::table(List list)
{
    return kTables[std::size_t(list)];
}

// Sets up the columns, sorting, table name and row limit of a list but loads nothing; the caller
// has to start the first select.
void UnitSubRecords::install(HttpTableListModel *table, const Table &spec, const char *context)
{
    table->setColumns(ColumnSpec::build(spec.columns, context), QLatin1String(spec.key), true);
    // Descending order puts the latest dates or the highest ids first, depending on the entry's
    // sort key.
    table->setDefaultSort(QLatin1String(spec.sort), Qt::DescendingOrder);
    table->setTableName(QLatin1String(spec.tableName));
    table->setLimitCount(25);
}

// Updates only the tables named in counters, and each entry must hold a valid table pointer.
void UnitSubRecords::takeCounters(const QVariantMap &counts, std::span<const Counter> counters)
{
    for (const Counter &counter : counters) {
        bool ok = false;
        // Going through text accepts a count sent as a number or as a string, so 12 and "12" both
        // give 12. A missing key gives an empty string, fails to convert and sets the total to 0
        // instead of leaving the previous record's count standing.
        const int count = counts.value(QLatin1String(counter.key)).toString().toInt(&ok);
        counter.table->setTotalCount(ok ? count : 0);
    }
}

// Builds the path of a record below its unit: collection "trucks", unit U, segment "inspections"
// and id R give "trucks/U/inspections/R".
QString UnitSubRecords::recordPath(const QString &collection, const QString &unitId, const QString &segment,
                                   const QString &id)
{
    const QString unit = DB::ForeignKey::pathSegment(unitId);
    const QString record = DB::ForeignKey::pathSegment(id);
    // One unusable id empties the whole path, and act(), viewFile() and downloadFile() take an
    // empty path as nothing to do. Without this a delete could go out to a shorter path than the
    // one meant.
    if (unit.isEmpty() || record.isEmpty())
        return {};
    // Passing all four values to one arg() call replaces them in a single pass, so a percent sign
    // inside a value is not taken for a place marker.
    return QStringLiteral("%1/%2/%3/%4").arg(collection, unit, segment, record);
}

// Sends a POST without fields when link is true and a DELETE otherwise. The call returns at once;
// then runs later, and only on success, while a failure goes to the editor's error signal.
void UnitSubRecords::act(EditModel *editor, bool link, const QString &path, const std::function<void()> &then)
{
    if (path.isEmpty())
        return;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    // The callback is copied into the handler because the caller's own is gone when the reply
    // comes. The editor as context guards only the editor: lists captured by the callback must
    // live at least as long as it does.
    QObject::connect(request, &HttpRequest::finished, editor, [editor, then](const HttpResult &result) {
        if (result.isSuccess())
            then();
        else
            emit editor->error(result.errorString(), EditModel::TextNormal);
    });
    if (link)
        request->post(path, HttpParams(), 0);
    else
        request->deleteResource(path);
}

// For records that have a path of their own directly under the collection, not below a unit. The
// list is reloaded only after the server confirms, so a failed delete leaves its row in place.
void UnitSubRecords::deleteRecord(EditModel *editor, const QString &collection, const QString &id, TableModel *list)
{
    const QString segment = DB::ForeignKey::pathSegment(id);
    // Without this test an invalid id would leave a path of just the collection and a slash.
    if (!segment.isEmpty())
        act(editor, false, collection + QLatin1Char('/') + segment, [list] { list->select(); });
}

// Reloads the charges as well as the plans after the delete. An invalid unit or record id gives an
// empty path, on which act() stops.
void UnitSubRecords::deleteRecurringCharge(EditModel *editor, const QString &collection, const QString &unitId,
                                           const QString &id, TableModel *recurringCharges,
                                           HttpTableListModel *charges)
{
    act(editor, false, recordPath(collection, unitId, QStringLiteral("recurring-charges"), id),
        [recurringCharges, charges] {
            recurringCharges->select();
            // A searched charges list is left as the user set it.
            if (charges->filter().isEmpty())
                charges->select();
        });
}

// Works on a request object owned by the caller and used again for each run, unlike the other
// actions, which create one per call. That is what lets the busy test stop a second click from
// posting the same creation twice.
void UnitSubRecords::createCharges(EditModel *editor, HttpRequest *request, const QString &collection,
                                   const QString &unitId, TableModel *charges)
{
    const QString segment = DB::ForeignKey::pathSegment(unitId);
    if (request->isBusy() || segment.isEmpty())
        return;
    // Removes every connection from this request to the editor, including any made elsewhere. A
    // handler left from an earlier run would otherwise reload the charges a second time.
    request->disconnect(editor);
    // The connection ends with its first reply, because the request object outlives it and will be
    // used again. Only a success reloads the charges.
    QObject::connect(request, &HttpRequest::finished, editor, [charges](const HttpResult &result) {
        if (result.isSuccess())
            charges->select();
    }, Qt::SingleShotConnection);
    request->post(collection + QLatin1Char('/') + segment + QStringLiteral("/recurring-charges/create-charges"),
                  HttpParams(), 0);
}

// A row outside the list, such as -1 when nothing is selected, gives an empty name. The name comes
// from the loaded row, without a request.
QString UnitSubRecords::fileName(const TableModel *inspections, int row)
{
    if (row < 0 || row >= inspections->rowCount(QModelIndex()))
        return {};
    return inspections->value(row, QStringLiteral("fileName")).toString();
}

// Fetches the file into memory and hands it to the editor's showFile signal. The fileName argument
// serves only the loading notice; the name passed on with the data is the one in the reply.
void UnitSubRecords::viewFile(EditModel *editor, const QString &path, const QString &fileName)
{
    if (path.isEmpty())
        return;
    // Viewing stays disabled until the reply arrives, so it has to come after the path test:
    // returning early from a disabled state would leave nothing to enable it again.
    editor->setViewEnabled(false);
    emit editor->fileLoadingStarted(fileName);
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    QObject::connect(request, &HttpRequest::finished, editor, [editor](const HttpResult &result) {
        // The file is shown only when the error text is empty and the status is 0; any other reply
        // goes to the error signal.
        if (result.errorString().isEmpty() && result.status == 0)
            emit editor->showFile(result.data, result.fileName);
        else
            emit editor->error(result.errorString(), EditModel::TextNormal);
        // Placed after both branches so that a failed load also makes viewing possible again.
        editor->setViewEnabled(true);
    });
    request->getMedia(path + QStringLiteral("/file"), false);
}

// Fetches from the same "/file" address as viewFile() but writes the data to target and leaves the
// view state alone.
void UnitSubRecords::downloadFile(EditModel *editor, const QString &path, const QString &target)
{
    if (path.isEmpty())
        return;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    QObject::connect(request, &HttpRequest::finished, editor, [editor, target](const HttpResult &result) {
        // The target is opened only after a successful reply, so a failed download leaves a file
        // already there untouched.
        if (!result.isSuccess()) {
            emit editor->error(result.errorString(), EditModel::TextNormal);
            return;
        }
        QFile file(target);
        // Truncate replaces the content of an existing file, so a shorter download leaves no tail
        // of the old one.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            // The message is looked up under the editor's actual class name, found at run time, so
            // each editor class needs its own translation of this text.
            emit editor->error(QCoreApplication::translate(editor->metaObject()->className(),
                                                           "Could not write the file to selected directory!"),
                               EditModel::TextNormal);
            return;
        }
        // The QFile closes, and writes out what it still buffers, when the handler returns.
        file.write(result.data);
    });
    request->getMedia(path + QStringLiteral("/file"), false);
}
