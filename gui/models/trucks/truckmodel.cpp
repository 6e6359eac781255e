/*
 * Edits one truck and the lists that hang off it. Loading waits for the truck groups, then
 * readRecord fills the fields and notes the driver, co-driver and trailer as saved. Before a save,
 * validate compares coordinators and validateReassignments asks the server what the new
 * assignments affect; applyReassignments turns the user's answer into the types and flags that
 * saveItem uses. takeSave then makes the current values the saved ones or restores the pickers. A
 * new driver or co-driver also starts a coordinator lookup, whose reply may fill in the truck's
 * coordinator or raise a question.
 */
#include "gui/models/trucks/truckmodel.h"

#include "core/highlights/highligtsmanager.h"
#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "core/rights/rightschecker.h"
#include "core/settings/configurationmanager.h"
#include "core/datetime/datehelper.h"
#include "gui/models/comments/commentsallertpopuphelper.h"
#include "gui/models/comments/truckcommentslistmodel.h"
#include "gui/models/edit/memberstore.h"
#include "gui/models/files/fileslisthttpmodel.h"
#include "gui/models/tables/httptablelistmodel.h"
#include "gui/models/tables/tablefiltermodel.h"
#include "gui/models/edit/childlists.h"
#include "gui/models/edit/editfieldsmodel.h"
#include "gui/models/edit/edittabsmodel.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/pickers/multicomboboxmodel.h"
#include "gui/models/pickers/searchmulticomboboxmodel.h"
#include "gui/models/trucks/reassignmentmodel.h"
#include "gui/models/trucks/unitsubrecords.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

#include <iterator>

namespace {

const QString kTrucks = QStringLiteral("trucks");
// The user type of coordinators.
constexpr int kDispatcherType = 1;

// One entry of the fuel type picker: text is the untranslated label, and code is the value held in
// m_fuelType and sent as "fuelType".
struct FuelType
{
    const char *text;
    const char *code;
};

// The choices of the fuel type field, the empty one first.
const FuelType kFuelTypes[] = {
    {QT_TRANSLATE_NOOP("TruckModel", " "), ""},
    {QT_TRANSLATE_NOOP("TruckModel", "Diesel"), "diesel"},
    {QT_TRANSLATE_NOOP("TruckModel", "Gasoline"), "gasoline"},
    {QT_TRANSLATE_NOOP("TruckModel", "Propane"), "propane"},
    {QT_TRANSLATE_NOOP("TruckModel", "LNG"), "lng"},
    {QT_TRANSLATE_NOOP("TruckModel", "CNG"), "cng"},
    {QT_TRANSLATE_NOOP("TruckModel", "Ethanol"), "ethanol"},
    {QT_TRANSLATE_NOOP("TruckModel", "Methanol"), "methanol"},
    {QT_TRANSLATE_NOOP("TruckModel", "E-85"), "e85"},
    {QT_TRANSLATE_NOOP("TruckModel", "M-85"), "m85"},
    {QT_TRANSLATE_NOOP("TruckModel", "A55"), "a55"},
    {QT_TRANSLATE_NOOP("TruckModel", "Biodiesel"), "biodiesel"},
    {QT_TRANSLATE_NOOP("TruckModel", "Gasohol"), "gasohol"},
    {QT_TRANSLATE_NOOP("TruckModel", "Other"), "other"},
};

// One configurable field of the page. The flags are cast to EditFieldsModel::FieldFlags in
// setupFields, so 3 allows both hiding and making mandatory, 1 only hiding and 2 only making
// mandatory. Owner is the one entry with required set.
struct FieldSpec
{
    const char *id;
    const char *title;
    int flags;
    bool required;
};

// The page's fields the company may hide (bit 0) or make mandatory (bit 1).
const FieldSpec kFields[] = {
    {"Id", QT_TRANSLATE_NOOP("TruckModel", "ID"), 1, false},
    {"Model", QT_TRANSLATE_NOOP("TruckModel", "Model"), 3, false},
    {"Year", QT_TRANSLATE_NOOP("TruckModel", "Year"), 3, false},
    {"Driver", QT_TRANSLATE_NOOP("TruckModel", "Driver"), 3, false},
    {"CoDriver", QT_TRANSLATE_NOOP("TruckModel", "Co-driver"), 3, false},
    {"AssigningDate", QT_TRANSLATE_NOOP("TruckModel", "Assigning Date"), 3, false},
    {"Trailer", QT_TRANSLATE_NOOP("TruckModel", "Trailer"), 3, false},
    {"Coordinator", QT_TRANSLATE_NOOP("TruckModel", "Coordinator"), 3, false},
    {"Customer", QT_TRANSLATE_NOOP("TruckModel", "Customer"), 3, false},
    {"MpG", QT_TRANSLATE_NOOP("TruckModel", "MpG"), 3, false},
    {"FuelCards", QT_TRANSLATE_NOOP("TruckModel", "FuelCard(s)#"), 3, false},
    {"Transponders", QT_TRANSLATE_NOOP("TruckModel", "Transponder(s)#"), 3, false},
    {"Group", QT_TRANSLATE_NOOP("TruckModel", "Group"), 3, false},
    {"VinNumber", QT_TRANSLATE_NOOP("TruckModel", "VIN Number"), 3, false},
    {"LessorID", QT_TRANSLATE_NOOP("TruckModel", "Lessor"), 3, false},
    {"LesseeID", QT_TRANSLATE_NOOP("TruckModel", "Lessee"), 3, false},
    {"PurchaseDate", QT_TRANSLATE_NOOP("TruckModel", "Purchase Date"), 3, false},
    {"Active", QT_TRANSLATE_NOOP("TruckModel", "Active"), 1, false},
    {"LiabilityEffDate", QT_TRANSLATE_NOOP("TruckModel", "Liability Eff. Date"), 3, false},
    {"LiabilityExpDate", QT_TRANSLATE_NOOP("TruckModel", "Liability Exp. Date"), 3, false},
    {"Tax2290DueDate", QT_TRANSLATE_NOOP("TruckModel", "Tax 2290 Due Date"), 3, false},
    {"Owner", QT_TRANSLATE_NOOP("TruckModel", "Owner"), 2, true},
};

// One tab of the page. The table holds source texts; setupTabs translates them as it adds the tabs
// in this order.
struct TabSpec
{
    const char *id;
    const char *title;
};

const TabSpec kTabs[] = {
    {"Inspections", QT_TRANSLATE_NOOP("TruckModel", "Inspections")},
    {"Files", QT_TRANSLATE_NOOP("TruckModel", "Files")},
    {"Comments", QT_TRANSLATE_NOOP("TruckModel", "Comments")},
    {"Odometer", QT_TRANSLATE_NOOP("TruckModel", "Odometer")},
    {"Maintenance", QT_TRANSLATE_NOOP("TruckModel", "Maintenance")},
    {"Tickets", QT_TRANSLATE_NOOP("TruckModel", "Tickets")},
    {"Claims", QT_TRANSLATE_NOOP("TruckModel", "Claims")},
    {"Accidents", QT_TRANSLATE_NOOP("TruckModel", "Accidents")},
    {"VehicleInspection", QT_TRANSLATE_NOOP("TruckModel", "Vehicle Inspection")},
    {"Inventory", QT_TRANSLATE_NOOP("TruckModel", "Inventory")},
};

using MemberStore::store;
using MemberStore::storeId;

// A reply's id, read as an unsigned number (0 and anything else give the empty id).
DB::ForeignKey idOf(const QVariant &value)
{
    DB::ForeignKey id;
    id = quint32(value.toUInt());
    return id;
}

QJsonArray arrayOf(const QVariant &value)
{
    // A relation that is null or absent gives an empty array, so callers can loop over the result
    // without testing it.
    return value.typeId() == QMetaType::QVariantList ? QJsonArray::fromVariantList(value.toList()) : QJsonArray();
}

// Turns relation objects into (name, id text) pairs. With the keys "cardNumber" and "rfid", an
// object with an empty cardNumber, rfid "77" and id 5 gives ("77", "5"). An empty fallbackKey
// means the name stays empty.
TruckModel::Items parsePairs(const QJsonArray &array, const QString &nameKey, const QString &fallbackKey)
{
    TruckModel::Items items;
    items.reserve(array.size());
    for (const QJsonValue &value : array) {
        const QJsonObject element = value.toObject();
        QString name = element.value(nameKey).toString();
        if (name.isEmpty() && !fallbackKey.isEmpty())
            name = element.value(fallbackKey).toString();
        items.append({name, QString::number(element.value(QStringLiteral("id")).toInteger())});
    }
    return items;
}

// Converts checked ids into the form the body uses for relations: "4" and "9" become [{"id": 4},
// {"id": 9}]. A text that is no number becomes id 0.
QVariantList idObjects(const QVariantList &values)
{
    QVariantList objects;
    for (const QVariant &value : values)
        objects.append(QVariantMap{{QStringLiteral("id"), value.toString().toLongLong()}});
    return objects;
}

} // namespace

QString fuelTypeText(const QString &code)
{
    // Without this test the empty code would match the first table entry and return its single
    // blank instead of an empty text.
    if (code.isEmpty())
        return {};
    for (const FuelType &type : kFuelTypes) {
        // The comparison is case-sensitive: "diesel" is found, while "Diesel" falls through to the
        // empty text.
        if (code == QLatin1String(type.code))
            return TruckModel::tr(type.text);
    }
    return {};
}

QString truckStatusText(int status)
{
    switch (status) {
    case 1:
        return TruckModel::tr("Available");
    case 2:
        return TruckModel::tr("In Progress");
    default:
        return {};
    }
}

// The child models and the recurring charge request take this object as parent, so Qt deletes them
// with it. The groups request is not made here; withTruckGroups creates it when the first load
// needs it.
TruckModel::TruckModel(QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/TruckPage.qml"), parent)
    , m_fuelCardsModel(new SearchMultiComboBoxModel(QStringLiteral("fuel-cards"), QStringLiteral("truckId"),
                                                    QStringLiteral("id"),
                                                    {QStringLiteral("cardNumber"), QStringLiteral("rfid")}, this))
    , m_transpondersModel(new SearchMultiComboBoxModel(QStringLiteral("transponders"), QStringLiteral("truckId"),
                                                       QStringLiteral("id"), {QStringLiteral("transponderNumber")}, this))
    , m_reassignmentModel(new ReassignmentModel(this))
    , m_groupModel(new MultiComboBoxModel(this))
    , m_mainGroupModel(new ComboBoxListModel(this))
    , m_fuelTypes(new ComboBoxListModel(this))
    , m_alertHelper(new CommentsAllertPopupHelper(this))
    , m_expirationDate(HighligtsManager::TruckExpirationDays, true)
    , m_liabilityOffDate(HighligtsManager::TruckLiabilityOffDateDays, true)
    , m_tax2290DueDate(HighligtsManager::TruckTax2290Days, true)
{
    m_recurringChargesRequest = new HttpRequest(this);
    m_inspectionModel = new HttpTableListModel(QStringLiteral("truck_inspections"), this);
    m_ticketsTableModel = new HttpTableListModel(QStringLiteral("truck_tickets"), this);
    m_filesModel = new FilesListHttpModel(QStringLiteral("truck_files"), this);
    m_commentsModel = new TruckCommentsListModel(this);
    m_fuelCardTransactionsModel = new HttpTableListModel(QStringLiteral("truck_fuel_cards"), this);
    m_odometersTableModel = new HttpTableListModel(QStringLiteral("truck_odometers"), this);
    m_maintenancesTableModel = new HttpTableListModel(QStringLiteral("truck_maintenance"), this);
    m_tollsTableModel = new HttpTableListModel(QStringLiteral("truck_tolls"), this);
    m_claimsTableModel = new HttpTableListModel(QStringLiteral("truck_claims"), this);
    m_accidentsTableModel = new HttpTableListModel(QStringLiteral("truck_accidents"), this);
    m_vehicleInspectionModel = new HttpTableListModel(QStringLiteral("truck_vehicle_inspections"), this);
    m_inventoryModel = new HttpTableListModel(QStringLiteral("truck_inventory"), this);
    m_chargesModel = new HttpTableListModel(QStringLiteral("truck_charges"), this);
    m_recurringChargesModel = new HttpTableListModel(QStringLiteral("truck_recurring_charges"), this);

    HighligtsManager::instance();
    for (const FuelType &type : kFuelTypes)
        m_fuelTypes->addItem(tr(type.text), QString::fromLatin1(type.code));
    // Setting the driver, confirming the coordinator question and declining a driver reassignment
    // all emit driverIdChanged, so one connection covers them. readRecord emits it as well and is
    // kept out by m_recordReady.
    connect(this, &TruckModel::driverIdChanged, this, &TruckModel::stampAssignedDate);
    installTables();
    connect(m_alertHelper, &CommentsAllertPopupHelper::allert, this, &TruckModel::commentAlert);
}

void TruckModel::installTables()
{
    using List = UnitSubRecords::List;
    // Pairs each table with the entry that describes it. A new sub-record list needs a line here,
    // one in updateChildModels for its path and one in loadCounters for its count.
    const std::pair<HttpTableListModel *, List> tables[] = {
        {m_inspectionModel, List::TruckInspections},
        {m_fuelCardTransactionsModel, List::FuelCardTransactions},
        {m_odometersTableModel, List::Odometers},
        {m_maintenancesTableModel, List::TruckMaintenance},
        {m_tollsTableModel, List::Tolls},
        {m_ticketsTableModel, List::Tickets},
        {m_claimsTableModel, List::TruckClaims},
        {m_accidentsTableModel, List::TruckAccidents},
        {m_vehicleInspectionModel, List::VehicleInspections},
        {m_inventoryModel, List::Inventory},
        {m_chargesModel, List::TruckCharges},
        {m_recurringChargesModel, List::TruckRecurringCharges},
    };
    for (const auto &[table, list] : tables)
        UnitSubRecords::install(table, UnitSubRecords::table(list), "TruckModel");
    // The files list takes columns that are already built instead of going through install.
    m_filesModel->initColumns(ColumnSpec::build(UnitSubRecords::table(List::TruckFiles).columns, "TruckModel"));
}

TableModel *TruckModel::inspectionModel() const { return m_inspectionModel; }
TableModel *TruckModel::filesModel() const { return m_filesModel; }
TableModel *TruckModel::commentsModel() const { return m_commentsModel; }
TableModel *TruckModel::chargesModel() const { return m_chargesModel; }
TableModel *TruckModel::recurringChargesModel() const { return m_recurringChargesModel; }
TableModel *TruckModel::ticketsTableModel() const { return m_ticketsTableModel; }
TableModel *TruckModel::vehicleInspectionModel() const { return m_vehicleInspectionModel; }
TableModel *TruckModel::inventoryModel() const { return m_inventoryModel; }

// --- sub-record lists and their actions ---

void TruckModel::updateChildModels()
{
    const QString id = itemId();
    m_fuelCardsModel->setOwnerId(id);
    m_transpondersModel->setOwnerId(id);
    using List = ChildLists::List;
    const char *const truck = "TruckID";
    const List inspections[] = {{m_inspectionModel, "inspections"}};
    ChildLists::bind(kTrucks, id, inspections, ChildLists::Unnamed::Clear);
    // Files and comments are bound by a call of their own because bind takes one Unnamed mode for
    // the whole array, and these two use Keep where the others use Clear.
    const List notes[] = {{m_filesModel}, {m_commentsModel}};
    ChildLists::bind(kTrucks, id, notes, ChildLists::Unnamed::Keep);
    // The third text of each entry is the same key that loadCounters uses for that list, which is
    // not always the path segment.
    const List lists[] = {
        {m_fuelCardTransactionsModel, "fuel-card-transactions", "fuelCardTransactions", truck},
        {m_odometersTableModel, "odometers", "odometer", truck},
        {m_maintenancesTableModel, "maintenance", "maintenance", truck},
        {m_tollsTableModel, "tolls", "tollTransactions", truck},
        {m_ticketsTableModel, "tickets", "tickets", truck},
        {m_claimsTableModel, "claims", "claims", truck},
        {m_accidentsTableModel, "accidents", "accidents", truck},
        {m_vehicleInspectionModel, "vehicle-inspection", "vehicleInspection", truck},
        {m_inventoryModel, "inventory", "inventory", truck},
        {m_chargesModel, "charges", "charges", truck},
        {m_recurringChargesModel, "recurring-charges", "recurringCharges", truck},
    };
    ChildLists::bind(kTrucks, id, lists, ChildLists::Unnamed::Clear);
}

void TruckModel::loadCounters()
{
    requestCounters(kTrucks, [this](const QVariantMap &counts) {
        // The keys are the server's names and can differ from the path segments: the list under
        // "tolls" is counted as "tollTransactions", and the one under "odometers" as "odometer".
        const UnitSubRecords::Counter counters[] = {
            {"inspections", m_inspectionModel}, {"files", m_filesModel}, {"comments", m_commentsModel},
            {"fuelCardTransactions", m_fuelCardTransactionsModel}, {"odometer", m_odometersTableModel},
            {"maintenance", m_maintenancesTableModel}, {"tollTransactions", m_tollsTableModel},
            {"tickets", m_ticketsTableModel}, {"claims", m_claimsTableModel}, {"accidents", m_accidentsTableModel},
            {"vehicleInspection", m_vehicleInspectionModel}, {"inventory", m_inventoryModel},
            {"recurringCharges", m_recurringChargesModel}, {"charges", m_chargesModel},
        };
        UnitSubRecords::takeCounters(counts, counters);
    });
}

// Adds or removes the tie between this truck and another record, depending on attach. For accident
// 7 of truck 12 the path is built from "trucks", "12", "accidents" and "7" in both directions. The
// table is not edited locally; the callback selects it again, so its rows come from the server.
void TruckModel::link(bool attach, const char *segment, const QString &id, HttpTableListModel *table)
{
    UnitSubRecords::act(this, attach, UnitSubRecords::recordPath(kTrucks, itemId(), QLatin1String(segment), id),
                        [table] { table->select(); });
}

void TruckModel::deleteOwned(const char *segment, const QString &id, std::initializer_list<TableModel *> tables)
{
    // The array behind an initializer_list lives only until the call ends, while the callback runs
    // later. The tables are therefore copied into a QList, and the callback captures that copy.
    const QList<TableModel *> reloaded(tables);
    UnitSubRecords::act(this, false, UnitSubRecords::recordPath(kTrucks, itemId(), QLatin1String(segment), id),
                        [reloaded] {
                            for (TableModel *table : reloaded)
                                table->select();
                        });
}

// The add and delete methods for accidents, claims, fuel card transactions, tickets and tolls
// differ only in segment and table. The segment has to be the same in both directions, or a record
// could be added but not removed.
void TruckModel::addAccident(const QString &accidentId) { link(true, "accidents", accidentId, m_accidentsTableModel); }
void TruckModel::addClaim(const QString &claimId) { link(true, "claims", claimId, m_claimsTableModel); }
void TruckModel::addFuelCardTransaction(const QString &fuelCardTransactionId)
{
    link(true, "fuel-card-transactions", fuelCardTransactionId, m_fuelCardTransactionsModel);
}
void TruckModel::addTicket(const QString &ticketId) { link(true, "tickets", ticketId, m_ticketsTableModel); }
void TruckModel::addToll(const QString &tollId) { link(true, "tolls", tollId, m_tollsTableModel); }
void TruckModel::deleteAccident(const QString &accidentId)
{
    link(false, "accidents", accidentId, m_accidentsTableModel);
}
void TruckModel::deleteClaim(const QString &claimId) { link(false, "claims", claimId, m_claimsTableModel); }
void TruckModel::deleteFuelCardTransaction(const QString &fuelCardTransactionId)
{
    link(false, "fuel-card-transactions", fuelCardTransactionId, m_fuelCardTransactionsModel);
}
void TruckModel::deleteTicket(const QString &ticketId) { link(false, "tickets", ticketId, m_ticketsTableModel); }
void TruckModel::deleteToll(const QString &tollId) { link(false, "tolls", tollId, m_tollsTableModel); }
// Charges, inspections, inventory items and odometer readings are removed under the truck's own
// path and, unlike the linked records above, have no add method here.
void TruckModel::deleteCharge(const QString &id) { deleteOwned("charges", id, {m_chargesModel}); }
void TruckModel::deleteInspection(const QString &id) { deleteOwned("inspections", id, {m_inspectionModel}); }
void TruckModel::deleteInventory(const QString &id) { deleteOwned("inventory", id, {m_inventoryModel}); }
void TruckModel::deleteOdometer(const QString &id)
{
    // A reading may have come with an inspection.
    deleteOwned("odometers", id, {m_odometersTableModel, m_inspectionModel});
}

void TruckModel::deleteRecurringCharge(const QString &id)
{
    UnitSubRecords::deleteRecurringCharge(this, kTrucks, itemId(), id, m_recurringChargesModel, m_chargesModel);
}

void TruckModel::deleteMaintenance(const QString &maintenanceId)
{
    // Addressed through the collection "maintenances" and not under the truck, so the truck's id
    // plays no part. The truck's list of the same records uses the singular segment "maintenance".
    UnitSubRecords::deleteRecord(this, QStringLiteral("maintenances"), maintenanceId, m_maintenancesTableModel);
}

void TruckModel::deleteVehicleInspection(const QString &id)
{
    // Here too the collection is plural, "vehicle-inspections", while the truck's list is bound to
    // "vehicle-inspection".
    UnitSubRecords::deleteRecord(this, QStringLiteral("vehicle-inspections"), id, m_vehicleInspectionModel);
}

void TruckModel::createRecurringCharges()
{
    // Uses the one request made in the constructor, so repeated calls share that object instead of
    // each starting a request of its own.
    UnitSubRecords::createCharges(this, m_recurringChargesRequest, kTrucks, itemId(), m_chargesModel);
}

QString TruckModel::inspectionFileName(int row) const
{
    return UnitSubRecords::fileName(m_inspectionModel, row);
}

void TruckModel::viewInspection(const QString &id, const QString &fileName)
{
    UnitSubRecords::viewFile(this, UnitSubRecords::recordPath(kTrucks, itemId(), QStringLiteral("inspections"), id),
                             fileName);
}

void TruckModel::downloadInspection(const QString &id, const QString &fileName)
{
    UnitSubRecords::downloadFile(this, UnitSubRecords::recordPath(kTrucks, itemId(), QStringLiteral("inspections"), id),
                                 fileName);
}

TableFilterModel *TruckModel::ordersFilterModel() const
{
    return ChildLists::filterOf(QStringLiteral("TruckID"), itemId());
}

TruckModel::~TruckModel() = default;

TruckModel::Items TruckModel::parseFuelCards(const QJsonArray &cards)
{
    return parsePairs(cards, QStringLiteral("cardNumber"), QStringLiteral("rfid"));
}

TruckModel::Items TruckModel::parseTransponders(const QJsonArray &transponders)
{
    return parsePairs(transponders, QStringLiteral("transponderNumber"), QString());
}

QAbstractListModel *TruckModel::mainGroupModel() const
{
    return m_mainGroupModel;
}

// --- property writes ---

void TruckModel::setMake(const QString &value)
{
    // store() tells whether the value changed, so writing the same value again emits nothing, and
    // a two-way binding in QML comes to rest. The other setters follow the same pattern and differ
    // in the signal they emit.
    if (store(m_make, value))
        emit dataChanged();
}

void TruckModel::setModel(const QString &value)
{
    if (store(m_model, value))
        emit dataChanged();
}

void TruckModel::setVin(const QString &value)
{
    if (store(m_vin, value))
        emit dataChanged();
}

void TruckModel::setState(const QString &value)
{
    if (store(m_state, value))
        emit dataChanged();
}

void TruckModel::setPlate(const QString &value)
{
    if (store(m_plate, value))
        emit dataChanged();
}

void TruckModel::setYear(const QString &value)
{
    if (store(m_year, value))
        emit dataChanged();
}

void TruckModel::setUnit(const QString &value)
{
    if (store(m_unit, value))
        emit dataChanged();
}

void TruckModel::setComments(const QString &value)
{
    if (store(m_comments, value))
        emit dataChanged();
}

void TruckModel::setFuelType(const QString &value)
{
    if (store(m_fuelType, value))
        emit dataChanged();
}

void TruckModel::setDriverId(const QString &id)
{
    // Read before storeId overwrites the field; the lookup hands it on as the previous driver if
    // the user has to be asked.
    const QString previous = m_driverId.text();
    if (!storeId(m_driverId, id))
        return;
    // stampAssignedDate runs on this signal, so the assigning date is already set when the
    // coordinator's reply arrives.
    emit driverIdChanged();
    lookUpCoordinator(id, previous, false);
}

void TruckModel::setCoDriverId(const QString &id)
{
    const QString previous = m_coDriverId.text();
    if (!storeId(m_coDriverId, id))
        return;
    // This signal is not connected to stampAssignedDate: only the main driver moves the assigning
    // date.
    emit coDriverIdChanged();
    // The last argument marks the co-driver, so the reply is checked against m_coDriverId and not
    // m_driverId.
    lookUpCoordinator(id, previous, true);
}

void TruckModel::setTrailerId(const QString &id)
{
    if (storeId(m_trailerId, id))
        emit dataChanged();
}

void TruckModel::setDispatcherId(const QString &id)
{
    if (storeId(m_dispatcherId, id))
        emit dispatcherIdChanged();
}

void TruckModel::setLocationId(const QString &id)
{
    if (storeId(m_locationId, id))
        emit dataChanged();
}

void TruckModel::setCompanyId(const QString &id)
{
    if (storeId(m_companyId, id))
        emit dataChanged();
}

void TruckModel::setCustomerId(const QString &id)
{
    if (storeId(m_customerId, id))
        emit dataChanged();
}

void TruckModel::setOwnerId(const QString &id)
{
    if (storeId(m_ownerId, id))
        emit dataChanged();
}

void TruckModel::setLessorId(const QString &id)
{
    if (storeId(m_lessorId, id))
        emit dataChanged();
}

void TruckModel::setLesseeId(const QString &id)
{
    if (storeId(m_lesseeId, id))
        emit dataChanged();
}

void TruckModel::setTrailerInProgressOrderId(const QString &id)
{
    if (storeId(m_trailerInProgressOrderId, id))
        emit dataChanged();
}

void TruckModel::setLoadBoardDatProviderId(const QString &id)
{
    if (storeId(m_loadBoardDatProviderId, id))
        emit dataChanged();
}

void TruckModel::setPostingIdDAT(const QString &id)
{
    if (store(m_postingIdDAT, id))
        emit postingIdDATChanged();
}

void TruckModel::setMainGroup(const QString &id)
{
    if (storeId(m_mainGroup, id))
        emit mainGroupChanged();
}

void TruckModel::setLocationDate(const QDateTime &value)
{
    if (store(m_locationDate, value))
        emit dataChanged();
}

void TruckModel::setAssignedDate(const QDate &value)
{
    if (store(m_assignedDate, value))
        emit dataChanged();
}

void TruckModel::setLiabilityOnDate(const QDate &value)
{
    if (store(m_liabilityOnDate, value))
        emit dataChanged();
}

void TruckModel::setPurchaseDate(const QDate &value)
{
    if (store(m_purchaseDate, value))
        emit dataChanged();
}

void TruckModel::setMpg(double value)
{
    if (store(m_mpg, value))
        emit dataChanged();
}

void TruckModel::setActive(bool value)
{
    if (store(m_active, value))
        emit dataChanged();
}

void TruckModel::setTrailerEnabled(bool value)
{
    if (store(m_trailerEnabled, value))
        emit dataChanged();
}

// --- fields, tabs, main group ---

void TruckModel::setupFields()
{
    for (const FieldSpec &field : kFields) {
        fieldsModel()->addField(QLatin1String(field.id), tr(field.title), EditFieldsModel::FieldFlags(field.flags),
                                true, field.required);
    }
    emit fieldsModelChanged();
}

void TruckModel::setupTabs()
{
    for (const TabSpec &tab : kTabs)
        tabsModel()->addTab(QLatin1String(tab.id), tr(tab.title));
    emit tabsModelChanged();
}

// Rebuilds the main group picker from the groups that are checked. The old main group stays if it
// is still checked; otherwise the first checked one is taken. With main group "4" and only "2" and
// "7" checked, the new main group is "2".
void TruckModel::fillMainGroups()
{
    const QString kept = m_mainGroup.text();
    // Cleared before the list is emptied, so the picker holds no id without an entry. It also
    // makes setting the kept id below a real change, so mainGroupChanged is emitted once the list
    // is complete and a bound picker can find the entry again.
    setMainGroup(QString());
    m_mainGroupModel->clear();
    m_mainGroupModel->addItem(QStringLiteral(" "), 0);
    QStringList checked;
    for (int row = 0; row < m_groupModel->rowCount(); ++row) {
        const QModelIndex index = m_groupModel->index(row, 0);
        if (!index.data(MultiComboBoxModel::CheckedRole).toBool())
            continue;
        const QString value = index.data(MultiComboBoxModel::ValueRole).toString();
        m_mainGroupModel->addItem(index.data(MultiComboBoxModel::NameRole).toString(), value);
        checked.append(value);
    }
    // The kept group has priority. m_keepMainGroupEmpty blocks the second branch for a truck that
    // was stored with groups but no main one; without it, merely opening such a truck would choose
    // a main group for it.
    if (!kept.isEmpty() && checked.contains(kept))
        setMainGroup(kept);
    else if (!m_keepMainGroupEmpty && !checked.isEmpty())
        setMainGroup(checked.first());
    emit dataChanged();
}

// --- loading ---

void TruckModel::clearData()
{
    m_fuelCardsModel->clear();
    m_transpondersModel->clear();
    // The groups are unchecked but not removed, because withTruckGroups fetches them once and
    // later loads use the same rows.
    m_groupModel->uncheckAll();
    m_mainGroupModel->clear();
    clearReassignmentState();
    // With empty saved ids, validateReassignments treats any driver, co-driver or trailer given to
    // a new truck as a new assignment.
    m_savedDriverId = QString();
    m_savedCoDriverId = QString();
    m_savedTrailerId = QString();
    setMainGroup(QString());
    m_keepMainGroupEmpty = false;
}

// Runs next after the groups request has been answered. With no request yet, it sends one; with
// one under way, next waits for it; with one already finished, next runs at once. It also runs
// after a failed request, so a truck can still load without its groups.
void TruckModel::withTruckGroups(const std::function<void()> &next)
{
    if (!m_groupsRequest) {
        m_groupsRequest = new HttpRequest(this);
        connect(
            m_groupsRequest, &HttpRequest::finished, this,
            [this, next](const HttpResult &result) {
                // The order matters: readRecord, reached through next, skips the truck's groups
                // while m_groupModel is empty.
                takeGroups(result);
                next();
            },
            Qt::QueuedConnection);
        m_groupsRequest->get(QStringLiteral("trucks/groups"));
        return;
    }
    if (m_groupsRequest->isBusy()) {
        // takeGroups was connected to the same signal earlier and is queued too, so it runs before
        // this callback. Single shot matters because the request object is kept, and a later
        // finished signal must not start an old load again.
        connect(m_groupsRequest, &HttpRequest::finished, this, [next] { next(); },
                Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
        return;
    }
    next();
}

void TruckModel::takeGroups(const HttpResult &result)
{
    if (!result.isSuccess()) {
        const QString text = result.errorOr(tr("Unable to load truck groups."));
        setErrorText(text);
        emit error(text, TextNormal);
        // A kept request would look finished to withTruckGroups, which would then never ask again.
        // Dropping it makes the next load send a new one.
        if (m_groupsRequest) {
            m_groupsRequest->deleteLater();
            m_groupsRequest = nullptr;
        }
        return;
    }
    m_groupModel->clear();
    const QJsonArray groups = result.json.array();
    for (const QJsonValue &value : groups) {
        const QJsonObject group = value.toObject();
        m_groupModel->addItem(group.value(QStringLiteral("name")).toString(),
                              QString::number(group.value(QStringLiteral("id")).toInteger()), false);
    }
}

void TruckModel::loadExisting()
{
    // Noted before the wait for the groups. If loadSerial() has moved on when they arrive, this
    // load is outdated and ends without asking for its record.
    const quint64 serial = loadSerial();
    withTruckGroups([this, serial] {
        if (serial != loadSerial())
            return;
        QUrlQuery query;
        HttpRequest::setRelations(query,
                                  {{QStringLiteral("fuelCards"), true},
                                   {QStringLiteral("transponders"), true},
                                   {QStringLiteral("truckGroups"), true}},
                                  true);
        // readRecord depends on this item for the values whose keys begin with "extraData.".
        query.addQueryItem(QStringLiteral("extraData"), QStringLiteral("true"));
        requestRecord({.path = recordPath(kTrucks),
                       .invalidText = tr("Not found!"),
                       .query = query,
                       .read = [this] { readRecord(); },
                       .settled = [this](LoadOutcome outcome) {
                           // With NoPath there is no record to ask alerts for; after any other
                           // outcome they are looked up.
                           if (outcome != LoadOutcome::NoPath)
                               m_alertHelper->checkAlerts(kTrucks, itemId());
                       }});
    });
}

void TruckModel::readRecord()
{
    const QVariantMap &row = recordData;
    const auto value = [&row](const char *key) { return row.value(QLatin1String(key)); };
    // Switched off while the fields are filled, because driverIdChanged at the end runs
    // stampAssignedDate, which would replace the loaded assigning date with the current one.
    m_recordReady = false;

    m_driverId = idOf(value("driverId"));
    // The saved ids are the baseline: validateReassignments compares the driver, co-driver and
    // trailer with them, and applyReassignments returns to them when the user declines.
    m_savedDriverId = m_driverId;
    m_coDriverId = idOf(value("coDriverId"));
    m_trailerId = idOf(value("trailerId"));
    m_savedCoDriverId = m_coDriverId;
    m_savedTrailerId = m_trailerId;
    m_locationId = idOf(value("locationId"));
    m_dispatcherId = idOf(value("dispatcherId"));
    m_companyId = idOf(value("companyId"));
    m_customerId = idOf(value("customerId"));

    m_make = value("make").toString();
    m_model = value("model").toString();
    m_ownerId = idOf(value("ownerId"));
    m_lessorId = idOf(value("lessorId"));
    m_lesseeId = idOf(value("lesseeId"));
    m_vin = value("vinNumber").toString();
    m_state = value("state").toString();
    m_plate = value("tag").toString();
    m_year = value("year").toString();
    m_unit = value("unitNumber").toString();
    m_comments = value("comments").toString();

    // An absent or malformed text gives an invalid QDateTime, not an error.
    m_locationDate = QDateTime::fromString(value("locationDate").toString(), Qt::ISODateWithMs);
    m_assignedDate = value("assignedDate").toDate();
    m_liabilityOffDate.setDate(value("liabilityOffDate").toDate());
    m_liabilityOnDate = value("liabilityOnDate").toDate();
    m_purchaseDate = value("purchaseDate").toDate();
    m_expirationDate.setDate(value("expirationDate").toDate());
    m_tax2290DueDate.setDate(value("tax2290DueDate").toDate());

    m_active = value("active").toBool();
    m_fuelType = value("fuelType").toString();
    m_mpg = value("mpG").toDouble();

    // These are flat keys that contain a dot, not maps inside the row, so each is looked up by its
    // whole name.
    m_trailerInProgressOrderId = idOf(value("extraData.inProgressOrderId"));
    // The coordinator known for the driver; validate compares it with the truck's own one before a
    // save.
    m_driverDispatcherId = idOf(value("extraData.driverDispatcherId"));
    m_loadBoardDatProviderId = idOf(value("extraData.loadBoardDatProviderId"));

    for (const QJsonValue &posting : arrayOf(value("postingData"))) {
        const QJsonObject object = posting.toObject();
        // Postings of other providers are skipped, and if several are "dat" the last one stays.
        // Going through QVariant accepts a postingId sent as a number, for which
        // QJsonValue::toString() would give an empty text.
        if (object.value(QStringLiteral("provider")).toString() == QLatin1String("dat"))
            setPostingIdDAT(object.value(QStringLiteral("postingId")).toVariant().toString());
    }

    m_fuelCardsModel->setCheckedItems(parseFuelCards(arrayOf(value("fuelCards"))));
    m_transpondersModel->setCheckedItems(parseTransponders(arrayOf(value("transponders"))));

    if (m_groupModel->rowCount() > 0) {
        const QJsonArray groups = arrayOf(value("truckGroups"));
        QStringList ids;
        for (const QJsonValue &group : groups)
            ids.append(group.toObject().value(QStringLiteral("id")).toVariant().toString());
        m_groupModel->setCheckedStringValues(ids);
        // A missing or null truckGroupId reads as 0, which is turned into the empty id and not
        // into "0".
        const quint32 main = value("truckGroupId").toUInt();
        setMainGroup(main ? QString::number(main) : QString());
        // Has to be set before fillMainGroups reads it. Groups 2 and 7 with truckGroupId 0 give
        // true, and the main group stays empty. A truck without any groups gives false, so the
        // first group checked later becomes the main one.
        m_keepMainGroupEmpty = m_mainGroup.text().isEmpty() && !groups.isEmpty();
        fillMainGroups();
    }

    // The trailer is locked only when two things hold: the continuity setting is on and the reply
    // names an order in progress.
    m_trailerEnabled = true;
    if (ConfigurationManager::instance().getValue(ConfigurationManager::OrderTimeLocationContinuity).toBool())
        m_trailerEnabled = !m_trailerInProgressOrderId.isValid();

    // The ids were written straight to the members, so their signals are sent here, after all
    // fields have their new values. Using setDriverId and setCoDriverId instead would start a
    // coordinator lookup on every load.
    emit driverIdChanged();
    emit coDriverIdChanged();
    emit dispatcherIdChanged();
    // The load step emits dataChanged() next.
    m_recordReady = true;
}

void TruckModel::loadNew()
{
    const quint64 serial = loadSerial();
    withTruckGroups([this, serial] {
        // Without this test, defaults for a new truck could be written over a record that was
        // opened while the groups were on their way.
        if (serial == loadSerial())
            setUpNewTruck();
    });
}

void TruckModel::setUpNewTruck()
{
    const RightsChecker &rights = RightsChecker::instance();
    // A coordinator who creates a truck becomes its coordinator; for other users the field is left
    // as it is.
    if (rights.userType() == kDispatcherType)
        m_dispatcherId = rights.userId();
    m_companyId = quint32(ConfigurationManager::instance().getValue(ConfigurationManager::CompanyID).toUInt());
    emit dataChanged();
    emit loaded(false);
    // From here on a driver change stamps the assigning date, starting with the first driver the
    // user picks.
    m_recordReady = true;
}

// --- saving ---

void TruckModel::validate()
{
    // With a driver set, truck coordinator "5" and driver coordinator "8" lead to the question and
    // not to the reassignment check. validated is not emitted on this path, so whoever handles the
    // signal has to carry the save on.
    if (m_driverId.isValid() && m_dispatcherId.text() != m_driverDispatcherId.text()) {
        emit notifyDriverCoordinatorUpdate();
        return;
    }
    validateReassignments();
}

// Sends the record under the keys that readRecord reads, among them "tag" for the plate and "mpG"
// for the mileage. Groups, fuel cards and transponders are taken from what the pickers have
// checked at the time of the call, so any exchange of their items has to come first.
QVariantMap TruckModel::saveBody() const
{
    const auto id = [](const DB::ForeignKey &key) { return QVariant::fromValue(key); };
    return {
        {QStringLiteral("active"), m_active},
        {QStringLiteral("make"), m_make},
        {QStringLiteral("year"), m_year},
        {QStringLiteral("ownerId"), id(m_ownerId)},
        {QStringLiteral("lessorId"), id(m_lessorId)},
        {QStringLiteral("lesseeId"), id(m_lesseeId)},
        {QStringLiteral("companyId"), id(m_companyId)},
        {QStringLiteral("unitNumber"), m_unit},
        {QStringLiteral("comments"), m_comments},
        {QStringLiteral("driverId"), id(m_driverId)},
        {QStringLiteral("assignedDate"), m_assignedDate},
        {QStringLiteral("coDriverId"), id(m_coDriverId)},
        {QStringLiteral("dispatcherId"), id(m_dispatcherId)},
        {QStringLiteral("model"), m_model},
        {QStringLiteral("tag"), m_plate},
        {QStringLiteral("state"), m_state},
        {QStringLiteral("vinNumber"), m_vin},
        {QStringLiteral("expirationDate"), m_expirationDate.date()},
        {QStringLiteral("purchaseDate"), m_purchaseDate},
        {QStringLiteral("liabilityOnDate"), m_liabilityOnDate},
        {QStringLiteral("liabilityOffDate"), m_liabilityOffDate.date()},
        {QStringLiteral("fuelType"), m_fuelType},
        {QStringLiteral("mpG"), m_mpg},
        {QStringLiteral("customerId"), id(m_customerId)},
        {QStringLiteral("trailerId"), id(m_trailerId)},
        {QStringLiteral("locationId"), id(m_locationId)},
        {QStringLiteral("locationDate"), m_locationDate},
        {QStringLiteral("tax2290DueDate"), m_tax2290DueDate.date()},
        {QStringLiteral("truckGroupId"), id(m_mainGroup)},
        {QStringLiteral("truckGroups"), idObjects(m_groupModel->checkedValues())},
        {QStringLiteral("fuelCards"), idObjects(m_fuelCardsModel->checkedValues())},
        {QStringLiteral("transponders"), idObjects(m_transpondersModel->checkedValues())},
    };
}

void TruckModel::saveItem()
{
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, &TruckModel::takeSave, Qt::QueuedConnection);

    // The user's own selection is put aside before the accepted items replace it, because takeSave
    // restores it when the save fails.
    if (m_reassignTransponders) {
        m_previousTransponders = m_transpondersModel->checkedItems();
        m_transpondersModel->clear();
        m_transpondersModel->setCheckedItems(m_reassignmentModel->checkedItems(ReassignmentModel::Transponder));
    }
    // The two flags are independent: the cards may be exchanged while the transponders keep the
    // user's selection, or the other way round.
    if (m_reassignFuelCards) {
        m_previousFuelCards = m_fuelCardsModel->checkedItems();
        m_fuelCardsModel->clear();
        m_fuelCardsModel->setCheckedItems(m_reassignmentModel->checkedItems(ReassignmentModel::FuelCard));
    }

    // Accepted types 0 and 2 give extraData=true, reassignments[]=0 and reassignments[]=2. Fuel
    // cards and transponders never appear here, since applyReassignments keeps them out of the
    // types; they travel in the body.
    QList<QPair<QString, QString>> query{{QStringLiteral("extraData"), QStringLiteral("true")}};
    for (const QVariant &type : std::as_const(m_reassignmentTypes))
        query.append({QStringLiteral("reassignments[]"), QString::number(type.toInt())});
    request->setQueryItems(query);

    // saveBody() is called only now, as it reads the pickers that were changed above.
    if (isNew())
        request->post(kTrucks, saveBody(), 0);
    else
        request->put(kTrucks + QLatin1Char('/') + DB::ForeignKey::pathSegment(itemId()), saveBody());
}

void TruckModel::takeSave(const HttpResult &result)
{
    const bool success = result.isSuccess();
    if (!success) {
        // The flags tell which picker was exchanged, so restoring has to happen before
        // clearReassignmentState() resets them below.
        if (m_reassignTransponders) {
            m_transpondersModel->clear();
            m_transpondersModel->setCheckedItems(m_previousTransponders);
        }
        if (m_reassignFuelCards) {
            m_fuelCardsModel->clear();
            m_fuelCardsModel->setCheckedItems(m_previousFuelCards);
        }
        setErrorText(result.errorString());
    } else {
        // The values just saved become the new baseline, so the next validate does not ask about
        // the same coordinator, driver, co-driver or trailer again.
        m_driverDispatcherId = m_dispatcherId;
        m_savedDriverId = m_driverId;
        m_savedCoDriverId = m_coDriverId;
        m_savedTrailerId = m_trailerId;
        m_previousFuelCards.clear();
        m_previousTransponders.clear();
        // Taking the id ends the new state, and a second save goes out as a PUT instead of
        // creating another truck.
        if (isNew()) {
            const QVariantMap row = result.firstRow();
            setItemId(row.value(QStringLiteral("id")).toString());
            // This key needs the extraData item that saveItem adds to the query.
            m_loadBoardDatProviderId = idOf(row.value(QStringLiteral("extraData.loadBoardDatProviderId")));
            emit dataChanged();
        }
        setErrorText(QString());
    }
    // Done after success and failure alike, since an answer counts for one save only; a retry has
    // to go through the check again. It comes before saved, so handlers of that signal find no
    // leftover answers.
    clearReassignmentState();
    emit saved(success);
}

void TruckModel::clearReassignmentState()
{
    m_reassignFuelCards = false;
    m_reassignTransponders = false;
    m_reassignmentTypes.clear();
    m_reassignmentModel->clear();
}

// --- the reassignment check ---

void TruckModel::validateReassignments()
{
    // Answers to an earlier check must not reach this save, so the types, flags and groups start
    // out empty.
    clearReassignmentState();
    QList<QPair<QString, QString>> query;
    // Only a change to another valid driver counts; removing the driver asks nothing. Going from
    // driver 3 to 8 with fuel card 21 checked gives assignedDriverId=8 and fuelCards[]=21. Cards
    // and transponders are sent only along with a new driver, so changing them alone causes no
    // check.
    if (m_driverId != m_savedDriverId && m_driverId.isValid()) {
        query.append({QStringLiteral("assignedDriverId"), m_driverId.text()});
        for (const QVariant &card : m_fuelCardsModel->checkedValues())
            query.append({QStringLiteral("fuelCards[]"), card.toString()});
        for (const QVariant &transponder : m_transpondersModel->checkedValues())
            query.append({QStringLiteral("transponders[]"), transponder.toString()});
    }
    if (m_coDriverId != m_savedCoDriverId && m_coDriverId.isValid())
        query.append({QStringLiteral("assignedCoDriverId"), m_coDriverId.text()});
    if (m_trailerId != m_savedTrailerId && m_trailerId.isValid())
        query.append({QStringLiteral("assignedTrailerId"), m_trailerId.text()});
    // Nothing is newly assigned, so no request is needed, and validated is emitted before this
    // method returns.
    if (query.isEmpty()) {
        emit validated(true);
        return;
    }
    // Added after the test for an empty query: the truck id alone is no reason to ask the server.
    // A new truck has no id to give.
    if (!isNew())
        query.append({QStringLiteral("truckId"), itemId()});
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    request->setQueryItems(query);
    connect(request, &HttpRequest::finished, this, &TruckModel::takeReassignmentInfo, Qt::QueuedConnection);
    request->get(QStringLiteral("trucks/reassignment-info"));
}

void TruckModel::takeReassignmentInfo(const HttpResult &result)
{
    // When the check itself fails, the save does not go ahead: the error is shown and
    // validated(false) is sent.
    if (!result.isSuccess()) {
        setErrorText(result.errorString());
        emit error(result.errorString(), TextNormal);
        emit validated(false);
        return;
    }
    m_reassignmentModel->setGroups(result.json.array());
    // setGroups drops groups without check boxes, so a remaining row means a question for the
    // user. validated is then held back until applyReassignments or rejectReassignments is called.
    if (m_reassignmentModel->rowCount() > 0)
        emit reassignmentRequired();
    else
        emit validated(true);
}

void TruckModel::applyReassignments()
{
    for (const QVariant &type : m_reassignmentModel->checkedTypes()) {
        // The range test relies on Driver, CoDriver and Trailer being numbered 0 to 2 in a row. It
        // leaves out FuelCard and Transponder, which become the two flags below, and the -1 of an
        // entry without a type.
        if (type.toInt() >= ReassignmentModel::Driver && type.toInt() <= ReassignmentModel::Trailer)
            m_reassignmentTypes.append(type.toInt());
    }
    // A declined driver goes back to the saved one. hasType is needed because isTypeChecked is
    // also false when the server proposed nothing for the driver, and in that case the user's new
    // driver has to stay. The co-driver and the trailer follow the same rule.
    if (m_reassignmentModel->hasType(ReassignmentModel::Driver)
        && !m_reassignmentModel->isTypeChecked(ReassignmentModel::Driver)) {
        // Set directly and not through setDriverId, so that going back starts no coordinator
        // lookup.
        m_driverId = m_savedDriverId;
        emit driverIdChanged();
    }
    if (m_reassignmentModel->hasType(ReassignmentModel::CoDriver)
        && !m_reassignmentModel->isTypeChecked(ReassignmentModel::CoDriver)) {
        m_coDriverId = m_savedCoDriverId;
        emit coDriverIdChanged();
    }
    if (m_reassignmentModel->hasType(ReassignmentModel::Trailer)
        && !m_reassignmentModel->isTypeChecked(ReassignmentModel::Trailer)) {
        m_trailerId = m_savedTrailerId;
        emit dataChanged();
    }
    // False also when the type was not proposed at all, and saveItem then leaves the picker as the
    // user set it.
    m_reassignFuelCards = m_reassignmentModel->isTypeChecked(ReassignmentModel::FuelCard);
    m_reassignTransponders = m_reassignmentModel->isTypeChecked(ReassignmentModel::Transponder);
    emit validated(true);
}

void TruckModel::rejectReassignments()
{
    // The two flags need no reset, because validateReassignments cleared them and only
    // applyReassignments sets them. The driver, co-driver and trailer the user chose stay in the
    // fields.
    m_reassignmentTypes.clear();
    m_reassignmentModel->clear();
    emit validated(false);
}

// --- the driver's coordinator ---

void TruckModel::lookUpCoordinator(const QString &driverId, const QString &previousId, bool updateCodriver)
{
    const DB::ForeignKey driver(driverId);
    // Removing a driver asks nothing and leaves the truck's coordinator as it is.
    if (!driver.isValid())
        return;
    const QString segment = DB::ForeignKey::pathSegment(driver.text());
    if (segment.isEmpty())
        return;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    // A truck without a coordinator is sent as 0, not as an empty text.
    const QString dispatcher = m_dispatcherId.isValid() ? m_dispatcherId.text() : QStringLiteral("0");
    request->setQueryItems({{QStringLiteral("dispatcherId"), dispatcher}});
    // Kept in the form that text() gives, because takeCoordinator compares it with the text() of
    // the current field.
    const QString asked = driver.text();
    connect(request, &HttpRequest::finished, this, [this, asked, previousId, updateCodriver](const HttpResult &result) {
        takeCoordinator(result, asked, previousId, updateCodriver);
    });
    request->get(QStringLiteral("drivers/%1/coordinator").arg(segment));
}

// Settles the coordinator after a driver or co-driver change. A truck without one takes the one in
// the reply. With truck coordinator "5", a reply of 8 raises the question for the user, while 5 or
// 0 is only remembered in m_driverDispatcherId for validate.
void TruckModel::takeCoordinator(const HttpResult &result, const QString &driverId, const QString &previousId,
                                 bool updateCodriver)
{
    // The answer for a driver the truck no longer has would ask about him, and write him back on OK.
    if ((updateCodriver ? m_coDriverId : m_driverId).text() != driverId)
        return;
    if (!result.isSuccess()) {
        emit error(result.errorString(), TextNormal);
        return;
    }
    const QVariantMap reply = result.firstRow();
    const quint32 coordinator = reply.value(QStringLiteral("dispatcherId")).toUInt();
    if (!m_dispatcherId.isValid()) {
        // Both ids get the same value, so validate finds no difference to ask about.
        m_dispatcherId = coordinator;
        m_driverDispatcherId = m_dispatcherId;
        emit dispatcherIdChanged();
        return;
    }
    if (coordinator != 0 && QString::number(coordinator) != m_dispatcherId.text()) {
        // Nothing is stored yet; an accepted answer is written by driverWithDispatcherConnected.
        // The previous id goes along as 0 when no driver was set before.
        emit connectingDriverWithDispatcher(driverId.toUInt(), coordinator,
                                            reply.value(QStringLiteral("driverDispatcher")).toString(),
                                            reply.value(QStringLiteral("truckDispatcher")).toString(),
                                            previousId.toUInt(), updateCodriver);
        return;
    }
    m_driverDispatcherId = coordinator;
}

void TruckModel::driverWithDispatcherConnected(uint driverId, uint driverDispatcherId, bool updateCodriver)
{
    if (updateCodriver) {
        // The ids are written directly, since setDriverId or setCoDriverId would look up the
        // coordinator just agreed on once more.
        m_coDriverId = quint32(driverId);
        emit coDriverIdChanged();
    } else {
        m_driverId = quint32(driverId);
        emit driverIdChanged();
    }
    // The truck's coordinator and the one known for the driver are made equal, so the question
    // does not come up again in validate.
    m_dispatcherId = quint32(driverDispatcherId);
    m_driverDispatcherId = m_dispatcherId;
    emit dispatcherIdChanged();
}

void TruckModel::stampAssignedDate()
{
    // Keeps the assigning date that came with the record while readRecord announces its driver.
    if (!m_recordReady)
        return;
    // Removing the driver clears the date, so no assigning date stays behind without a driver.
    m_assignedDate = m_driverId.isValid() ? DateHelper::currentServerDate() : QDate();
    emit dataChanged();
}

#include "moc_truckmodel.cpp"
