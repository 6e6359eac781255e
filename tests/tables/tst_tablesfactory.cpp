/*
 * Checks the catalogue that builds table models from text keys, the one that builds record
 * editors, and the texts that typed table cells show. Most tests are data-driven: a _data slot
 * lists the expected values, and the test slot builds the object for that row and compares. The
 * signed-in user and the company settings live in process-wide singletons that the catalogues read
 * while building, so init() resets them before each row and cleanup() takes the user's rights away
 * after it. Tests that load or export rows share one local server started in initTestCase() and
 * open their own client session on it before they build a model. Objects built without a parent
 * belong to the caller and are held in smart pointers.
 */
#include "../network/networkfixture.h"
#include "core/rights/rightschecker.h"
#include "core/settings/configurationmanager.h"
#include "gui/models/comments/commentmodel.h"
#include "gui/models/edit/editmodel.h"
#include "gui/models/files/basefilemodel.h"
#include "gui/models/files/documentfilemodel.h"
#include "gui/models/orders/orderslistmodel.h"
#include "gui/models/pickers/chargestypecomboboxlistmodel.h"
#include "gui/models/tables/columnsmodel.h"
#include "gui/models/tables/httptablelistmodel.h"
#include "gui/models/tables/sqltablecolumn.h"
#include "gui/models/tables/tablefiltercolumn.h"
#include "gui/models/tables/tablefiltermodel.h"
#include "gui/tools/catalogues/editfactory.h"
#include "gui/tools/catalogues/tablecelltexts.h"
#include "gui/tools/catalogues/tablesfactory.h"
#include "gui/tools/registration/registertypes.h"
#include "temporaryhome.h"

#include <QApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <QSet>
#include <memory>

namespace {

// User type value handed to setUserType(). This type needs no rights list: conditions_data()
// expects such a user with no rights to get all 58 driver columns, the same as a staff user who
// holds the financial right.
constexpr int kAdministrator = 4;

// The signed-in user and the company settings the catalogue's conditions read.
void setUser(uint id, int type, const QList<int> &rights = {})
{
    // The checker is one shared object, and id, type and rights are all overwritten together, so
    // nothing of an earlier user remains. Because rights defaults to an empty list, a call such as
    // setUser(5, 1) also takes rights away, which conditionsReadOnce() relies on.
    RightsChecker &checker = RightsChecker::instance();
    checker.setUserId(id);
    checker.setUserType(type);
    // The checker takes the rights as hexadecimal text, so the list of right numbers is converted
    // first.
    checker.setUserRights(RightsChecker::rightsToHex(rights));
}

void setConfiguration(ConfigurationManager::ConfigurationName name, const QVariant &value)
{
    // The value goes into a process-wide object and stays there after the calling test ends.
    // init() puts back only EdiTendersEnabled and HideShop, so a test that sets another name has
    // to restore it itself.
    ConfigurationManager::instance().setValue(name, value, 0, true);
}

std::unique_ptr<TableModel> build(const QString &key, TableFilterModel *filter = nullptr, const QString &path = {})
{
    // No parent is passed, so the model belongs to the caller and the smart pointer deletes it.
    // Used as a temporary, as in build(key)->columns()->rowCount(), the model lives until the end
    // of that statement and no longer. A filter that has no parent becomes the model's child, as
    // ownership() shows, so a filter that must outlive the model needs an owner of its own.
    return std::unique_ptr<TableModel>(TablesFactory::model(key, filter, path));
}

// Collects the ids of all defined columns, hidden ones included, in the order of the columns
// model. A repeated id stays in the list twice, which keyTable() needs to detect duplicates.
QList<int> columnIds(const TableModel &model)
{
    QList<int> ids;
    const ColumnsModel *columns = model.columns();
    for (int i = 0; i < columns->rowCount(); ++i)
        ids.append(columns->index(i).data(ColumnsModel::IdRole).toInt());
    return ids;
}

// Collects the field names of all defined columns, hidden ones included. A name can be empty, as
// for the calendar column of trucks_planning, so callers look for particular names instead of
// counting on each column having one.
QStringList columnNames(const TableModel &model)
{
    QStringList names;
    const ColumnsModel *columns = model.columns();
    for (int i = 0; i < columns->rowCount(); ++i)
        names.append(columns->index(i).data(ColumnsModel::NameRole).toString());
    return names;
}

// Notes every object for which a deferred delete is delivered while it lives.
class DeferredDeleteWatch : public QObject
{
public:
    // A filter on the application object sees events for objects all over the main thread, so the
    // watch needs no list of objects in advance. It has to be created before the calls whose
    // leftovers are to be counted.
    DeferredDeleteWatch() { QCoreApplication::instance()->installEventFilter(this); }
    ~DeferredDeleteWatch() override { QCoreApplication::instance()->removeEventFilter(this); }

    // Each pointer turns null once its object is destroyed. The list therefore answers two
    // questions: how many objects were sent a deferred delete, by its size, and whether they are
    // really gone, by testing the entries.
    QList<QPointer<QObject>> released;
    // The class is stored as text because a destroyed object can no longer be asked for it.
    // Entries stand at the same positions as in released.
    QStringList classNames;

protected:
    // Runs before the watched object handles the event, so the object is still alive here and its
    // class name can still be read.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::DeferredDelete) {
            released.append(watched);
            classNames.append(QString::fromLatin1(watched->metaObject()->className()));
        }
        // Returning false passes the event on. Returning true would swallow the deferred delete,
        // and the watched object would stay alive.
        return false;
    }
};

// Runs the deferred deletes posted so far.
void flushDeletes()
{
    // No event loop runs between the statements of a test, and processEvents() alone does not
    // deliver deferred deletes in that situation. They are therefore sent explicitly; a null
    // receiver means for all objects. The call after it handles whatever other events are waiting.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// The record editors: name, editor class and the constructor arguments before the parent.
struct EditorRow
{
    // The exact text given to EditFactory::model(). The built editor must also report it as its
    // tableName(), and it serves as the tag of the data row.
    QString name;
    // Compared with the editor's own class name and looked up in kBuiltEditors, so it must be
    // spelled exactly as the class is.
    QString className;
    // Empty for most editors. One entry names the owner collection; document files have a second
    // entry for the collection of document types. argumentsOf() reads them back in the same order.
    QStringList arguments;
};

// The expected contents of the editor catalogue. The order counts: editCatalogueNames() compares
// these names with EditFactory::names() as a list, so a new editor must be added here at the same
// position as in the catalogue. editCatalogue_data() and editAdministrator() walk the same rows,
// so a new row is covered by those tests as well.
QList<EditorRow> editorRows()
{
    QList<EditorRow> rows;
    // Lets the rows below be written with plain literals; the list is captured by reference
    // because the lambda appends to it.
    const auto editorRow = [&rows](const char *name, const char *className, const QStringList &arguments) {
        rows.append({QString::fromLatin1(name), QString::fromLatin1(className), arguments});
    };
    editorRow("locations", "LocationModel", QStringList{});
    editorRow("tickets", "TicketModel", QStringList{});
    editorRow("driver_groups", "DriverGroupsEditModel", QStringList{});
    editorRow("truck_groups", "TruckGroupsEditModel", QStringList{});
    editorRow("customer_groups", "CustomersGroupModel", QStringList{});
    editorRow("accounts", "AccountModel", QStringList{});
    editorRow("order_groups", "OrderGroupsEditModel", QStringList{});
    editorRow("sms_history", "SmsHistoryModel", QStringList{});
    editorRow("tolls", "TollModel", QStringList{});
    editorRow("warehouses", "WarehousesModel", QStringList{});
    editorRow("express_codes", "ExpressCodeModel", QStringList{});
    editorRow("users", "UserModel", QStringList{});
    editorRow("user_charges", "UserChargeModel", QStringList{});
    editorRow("user_recurring_charges", "UserRecurringChargeModel", QStringList{});
    editorRow("maintenances", "MaintenanceModel", QStringList{});
    editorRow("accidents", "AccidentModel", QStringList{});
    editorRow("inspections", "InspectionModel", QStringList{});
    editorRow("claims", "ClaimModel", QStringList{});
    editorRow("maintenance_files", "BaseFileModel", QStringList{"maintenances"});
    editorRow("work_orders", "WorkOrderModel", QStringList{});
    // Keys are written with underscores, but the owner collection is written as it appears in a
    // server path, with hyphens: work_order_files belongs to work-orders.
    editorRow("work_order_files", "BaseFileModel", QStringList{"work-orders"});
    editorRow("order_stop", "OrderStopModel", QStringList{});
    editorRow("driver_pay_method", "DriverPayMethodModel", QStringList{});
    editorRow("services", "ServicesModel", QStringList{});
    editorRow("carriers", "CarrierModel", QStringList{});
    editorRow("carrier_charges", "CarrierChargeModel", QStringList{});
    editorRow("carrier_files", "BaseFileModel", QStringList{"carriers"});
    editorRow("saint_john", "SaintJohnParametersModel", QStringList{});
    editorRow("settlements", "SettlementModel", QStringList{});
    editorRow("settlement_files", "BaseFileModel", QStringList{"settlements"});
    editorRow("stock_orders", "StockOrderModel", QStringList{});
    editorRow("stock_order_files", "BaseFileModel", QStringList{"stock-orders"});
    editorRow("transition_orders", "TransitionOrderModel", QStringList{});
    editorRow("vehicle_inspections", "VehicleInspectionModel", QStringList{});
    editorRow("multipoint_inspections", "MultipointVehicleInspectionModel", QStringList{});
    editorRow("companies", "CompanyModel", QStringList{});
    editorRow("vendors", "VendorModel", QStringList{});
    // Document files carry a second argument, the collection their document types come from, next
    // to the owner collection.
    editorRow("company_files", "DocumentFileModel", QStringList{"companies", "company-document-types"});
    editorRow("vendor_files", "BaseFileModel", QStringList{"vendors"});
    editorRow("parts", "PartModel", QStringList{});
    editorRow("config", "PreferencesModel", QStringList{});
    editorRow("api_keys", "ApiKeysModel", QStringList{});
    editorRow("eld_providers", "EldProvidersModel", QStringList{});
    editorRow("qb_providers", "QbProvidersModel", QStringList{});
    editorRow("toll_providers", "TollProvidersModel", QStringList{});
    editorRow("factoring_providers", "FactoringProvidersModel", QStringList{});
    editorRow("changes_log", "ChangesLogModel", QStringList{});
    editorRow("customers", "CustomerModel", QStringList{});
    editorRow("customer_files", "BaseFileModel", QStringList{"customers"});
    editorRow("trailers", "TrailerModel", QStringList{});
    editorRow("trailer_files", "BaseFileModel", QStringList{"trailers"});
    editorRow("inspection_files", "BaseFileModel", QStringList{"inspections"});
    editorRow("accident_files", "BaseFileModel", QStringList{"accidents"});
    editorRow("ticket_files", "BaseFileModel", QStringList{"tickets"});
    editorRow("trailer_inspections", "TrailerInspectionModel", QStringList{});
    editorRow("trailer_engine_hours", "TrailerEngineHourModel", QStringList{});
    editorRow("trucks", "TruckModel", QStringList{});
    editorRow("truck_files", "BaseFileModel", QStringList{"trucks"});
    editorRow("truck_inspections", "TruckInspectionModel", QStringList{});
    editorRow("drivers", "DriverModel", QStringList{});
    editorRow("driver_files", "DocumentFileModel", QStringList{"drivers", "driver-document-types"});
    editorRow("driver_comments", "CommentModel", QStringList{"drivers"});
    editorRow("carrier_comments", "CommentModel", QStringList{"carriers"});
    editorRow("truck_comments", "CommentModel", QStringList{"trucks"});
    editorRow("trailer_comments", "CommentModel", QStringList{"trailers"});
    editorRow("inspection_comments", "CommentModel", QStringList{"inspections"});
    editorRow("claim_comments", "CommentModel", QStringList{"claims"});
    editorRow("part_comments", "CommentModel", QStringList{"parts"});
    editorRow("accident_comments", "CommentModel", QStringList{"accidents"});
    editorRow("ticket_comments", "CommentModel", QStringList{"tickets"});
    editorRow("driver_pto", "DriverPtoModel", QStringList{});
    editorRow("driver_recurring_charges", "DriverRecurringChargeModel", QStringList{});
    editorRow("driver_inventory", "DriverInventoryModel", QStringList{});
    editorRow("truck_odometers", "TruckOdometerModel", QStringList{});
    editorRow("truck_inventory", "TruckInventoryModel", QStringList{});
    editorRow("order_charges", "OrderChargeModel", QStringList{});
    editorRow("driver_charges", "DriverChargeModel", QStringList{});
    editorRow("truck_charges", "TruckChargeModel", QStringList{});
    editorRow("truck_recurring_charges", "TruckRecurringChargeModel", QStringList{});
    editorRow("trailer_charges", "TrailerChargeModel", QStringList{});
    editorRow("trailer_recurring_charges", "TrailerRecurringChargeModel", QStringList{});
    editorRow("order_dispatch", "OrderDispatchModel", QStringList{});
    editorRow("claim_contacts", "ClaimContactModel", QStringList{});
    // This editor and the one for order files get no argument here although they handle files:
    // each knows its owner collection itself. editCatalogue() leaves out the argument comparison
    // for them.
    editorRow("claim_files", "ClaimFileModel", QStringList{});
    editorRow("order_bids", "OrderBidsModel", QStringList{});
    editorRow("order_files", "OrderFileModel", QStringList{});
    editorRow("orders", "OrderModel", QStringList{});
    // Shares its class with the row above, so the class name alone cannot tell the two editors
    // apart. The check of tableName() in editCatalogue() does.
    editorRow("orders_quote", "OrderModel", QStringList{});
    editorRow("customer_contacts", "CustomerContactModel", QStringList{});
    editorRow("movements", "OrderMovementModel", QStringList{});
    editorRow("carrier_contacts", "CarrierContactModel", QStringList{});
    editorRow("carrier_insurance", "CarrierInsuranceModel", QStringList{});
    editorRow("wire_codes", "WireCodeModel", QStringList{});
    editorRow("dispatch_empty_move", "DispatchEmptyMoveModel", QStringList{});
    editorRow("charges_codes", "ChargesCodeModel", QStringList{});
    editorRow("vehicle_inspections_files", "BaseFileModel", QStringList{"vehicle-inspections"});
    editorRow("inspections_violations", "InspectionViolationModel", QStringList{});
    editorRow("fuel_card_providers", "FuelCardsProvidersModel", QStringList{});
    editorRow("fuel_card_transactions", "FuelCardTransactionsModel", QStringList{});
    editorRow("email_smtp_providers", "SmtpProviderModel", QStringList{});
    editorRow("fuel_cards", "FuelCardModel", QStringList{});
    editorRow("tenders", "TenderModel", QStringList{});
    editorRow("edi_providers", "EdiProvider", QStringList{});
    editorRow("edi_partnerships", "EdiPartnershipModel", QStringList{});
    editorRow("service_providers", "ServiceProviderModel", QStringList{});
    editorRow("loadboard_providers", "LoadBoardProviderModel", QStringList{});
    editorRow("rate_conf_parse_preview", "RateConfParsePreviewModel", QStringList{});
    editorRow("post_truck_dat", "PostTruckDATModel", QStringList{});
    editorRow("scheduled_jobs", "ScheduledJobModel", QStringList{});
    editorRow("express_code_providers", "ExpressCodeProviderModel", QStringList{});
    editorRow("transponders", "TransponderModel", QStringList{});
    return rows;
}

// Editor classes that exist in this build; a row of any other class creates nothing yet.
const QSet<QString> kBuiltEditors = {
    QStringLiteral("QbProvidersModel"), QStringLiteral("LoadBoardProviderModel"), QStringLiteral("RateConfParsePreviewModel"), QStringLiteral("CommentModel"),   QStringLiteral("BaseFileModel"),  QStringLiteral("DocumentFileModel"),
    QStringLiteral("ChangesLogModel"), QStringLiteral("ClaimFileModel"), QStringLiteral("OrderFileModel"), QStringLiteral("OrderDispatchModel"),
    QStringLiteral("ScheduledJobModel"), QStringLiteral("OrderModel"), QStringLiteral("DriverModel"), QStringLiteral("AccidentModel"), QStringLiteral("ClaimModel"), QStringLiteral("ClaimContactModel"),
    QStringLiteral("CompanyModel"),    QStringLiteral("VendorModel"), QStringLiteral("TruckModel"),
    QStringLiteral("CustomerModel"), QStringLiteral("CustomerContactModel"), QStringLiteral("CarrierContactModel"),
    QStringLiteral("WarehousesModel"), QStringLiteral("ServicesModel"),
    QStringLiteral("OrderStopModel"), QStringLiteral("OrderChargeModel"), QStringLiteral("DriverPayMethodModel"),
    QStringLiteral("OrderBidsModel"), QStringLiteral("OrderGroupsEditModel"),
    QStringLiteral("DriverPtoModel"), QStringLiteral("DriverInventoryModel"), QStringLiteral("DriverChargeModel"),
    QStringLiteral("TicketModel"), QStringLiteral("InspectionModel"), QStringLiteral("InspectionViolationModel"),
    QStringLiteral("TrailerModel"), QStringLiteral("TenderModel"), QStringLiteral("EdiProvider"), QStringLiteral("EdiPartnershipModel"),
    QStringLiteral("UserModel"), QStringLiteral("UserChargeModel"), QStringLiteral("UserRecurringChargeModel"),
    QStringLiteral("OrderMovementModel"), QStringLiteral("DispatchEmptyMoveModel"),
    QStringLiteral("ServiceProviderModel"), QStringLiteral("ApiKeysModel"), QStringLiteral("TollProvidersModel"),
    QStringLiteral("CarrierModel"), QStringLiteral("CarrierChargeModel"), QStringLiteral("CarrierInsuranceModel"),
    QStringLiteral("LocationModel"), QStringLiteral("PostTruckDATModel"),
    QStringLiteral("VehicleInspectionModel"), QStringLiteral("MultipointVehicleInspectionModel"),
    QStringLiteral("PartModel"), QStringLiteral("MaintenanceModel"), QStringLiteral("WorkOrderModel"),
    QStringLiteral("StockOrderModel"), QStringLiteral("TransitionOrderModel"),
    QStringLiteral("TruckChargeModel"), QStringLiteral("TrailerChargeModel"),
    QStringLiteral("TruckRecurringChargeModel"), QStringLiteral("TrailerRecurringChargeModel"),
    QStringLiteral("TruckInspectionModel"), QStringLiteral("TrailerInspectionModel"),
    QStringLiteral("TruckOdometerModel"), QStringLiteral("TrailerEngineHourModel"), QStringLiteral("TruckInventoryModel"),
    QStringLiteral("TransponderModel"), QStringLiteral("TollModel"), QStringLiteral("FuelCardModel"), QStringLiteral("FuelCardTransactionsModel"),
    QStringLiteral("SmsHistoryModel"),
    QStringLiteral("FuelCardsProvidersModel"),
    QStringLiteral("EldProvidersModel"),
    QStringLiteral("ExpressCodeProviderModel"), QStringLiteral("ExpressCodeModel"), QStringLiteral("DriverGroupsEditModel"), QStringLiteral("TruckGroupsEditModel"),
    QStringLiteral("CustomersGroupModel"),
    QStringLiteral("AccountModel"), QStringLiteral("ChargesCodeModel"), QStringLiteral("WireCodeModel"),
    QStringLiteral("DriverRecurringChargeModel"),
    QStringLiteral("PreferencesModel"),
    QStringLiteral("SaintJohnParametersModel"),
    QStringLiteral("SettlementModel"),
    QStringLiteral("FactoringProvidersModel"),
    QStringLiteral("SmtpProviderModel"),
};

// The constructor arguments an editor was built with, as far as it shows them:
// the owner collection, then the collection of document types.
QStringList argumentsOf(EditModel *model)
{
    if (auto *comment = qobject_cast<CommentModel *>(model))
        return {comment->foreignTable()};
    // Tested before the plain file model, so that a document model which is also a BaseFileModel
    // reports both of its arguments. With the two tests swapped, such a model would return only
    // the owner collection and its rows would not match.
    if (auto *document = qobject_cast<DocumentFileModel *>(model))
        return {document->foreignTable(), document->documentTypesPath()};
    if (auto *file = qobject_cast<BaseFileModel *>(model))
        return {file->foreignTable()};
    // Editors of other classes do not show any arguments. The empty list equals the empty list in
    // their rows.
    return {};
}

// Signs in a user whose rights are given by their text keys, such as trucks_edit, which keeps the
// rows of editEditable_data() readable. Each key is turned into its number and the whole set
// replaces the earlier one.
void setUserKeys(int type, const QStringList &keys)
{
    QList<int> rights;
    for (const QString &key : keys) {
        const int right = RightsChecker::instance().string2right(key);
        // A misspelled key stops the whole run. Otherwise the user would just hold fewer rights,
        // and the many rows that expect false would still pass without testing the right they
        // name.
        if (right == RightsChecker::Empty)
            qFatal("no right named %s", qPrintable(key));
        rights.append(right);
    }
    setUser(7, type, rights);
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot whose name ends in
// _data supplies the rows for the slot of the same name without that ending. The class is declared
// in a source file, so the generated moc file is included at the end.
class TablesFactoryTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void keyTable_data();
    void keyTable();
    void columnDefinitions();
    void conditions_data();
    void conditions();
    void conditionsReadOnce();
    void changesLogFilter();
    void unknownKeys_data();
    void unknownKeys();
    void ownership();
    void pageSignatures();
    void cellTexts_data();
    void cellTexts();
    void fileTypesColumn_data();
    void fileTypesColumn();
    void firstListRequests_data();
    void firstListRequests();
    void ordersStopFilters();
    void driversFinancialData();
    void exportPerModelClass_data();
    void exportPerModelClass();

    void editCatalogue_data();
    void editCatalogue();
    void editCatalogueNames();
    void editBadNames_data();
    void editBadNames();
    void editRightName_data();
    void editRightName();
    void editEditable_data();
    void editEditable();
    void editAdministrator();
    void editFromPage();

private:
    // Declared first and therefore destroyed last, after the session and the server, since members
    // are destroyed in reverse order of declaration.
    std::unique_ptr<TemporaryHome> home;
    // Started once and shared by all tests, so saved users and its journal of requests carry over
    // from one test to the next. Tests that count requests clear the journal first.
    std::unique_ptr<StandInServer> server;
    // Null in tests that need no signed-in client. Those that do create a new one, and cleanup()
    // drops it, so a sign-in does not reach the next row.
    std::unique_ptr<ClientSession> session;
};

void TablesFactoryTest::initTestCase()
{
    home = std::make_unique<TemporaryHome>();
    server = std::make_unique<StandInServer>();
    // A failure here returns at once, and Qt Test then skips all the other tests, since
    // initTestCase() has failed.
    QVERIFY2(server->isRunning(), qPrintable(server->errorString()));
    prepareClientFor(*server);
    // The QML snippets in pageSignatures() and editFromPage() import tms.utils and tms.models, so
    // the types have to be registered before an engine loads those pages.
    registerTypes();
}

// Qt Test calls this before each data row, not just once per test function, so a row that changes
// the user or a setting does not affect the next one. It is called after the _data slot has run,
// so rows that build models while they are being listed do not see this state.
void TablesFactoryTest::init()
{
    // An administrator with user id 0, EDI tenders on and the shop shown: every column exists.
    setUser(0, kAdministrator);
    setConfiguration(ConfigurationManager::EdiTendersEnabled, QStringLiteral("1"));
    // An invalid variant stands for a setting that is not set. conditions_data() expects the
    // trucks table to keep all 40 columns in that case.
    setConfiguration(ConfigurationManager::HideShop, QVariant());
}

// Qt Test calls this after each row, also when the row failed. The user left behind has type 0 and
// no rights.
void TablesFactoryTest::cleanup()
{
    session.reset();
    setUser(0, 0);
}

// The tag of each row is the catalogue key itself, and keyTable() reads it back as the key to
// build. The column counts hold for the state set by init(): user id 0, administrator, EDI tenders
// on, HideShop not set. Under other conditions several tables are smaller, which conditions_data()
// covers.
void TablesFactoryTest::keyTable_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("tableName");
    QTest::addColumn<QString>("defaultPath");
    QTest::addColumn<QString>("pathWithArgument");
    QTest::addColumn<int>("limit");
    QTest::addColumn<bool>("httpExport");
    QTest::addColumn<bool>("idIsInt");
    QTest::addColumn<QString>("idName");
    QTest::addColumn<bool>("activeOnly");
    QTest::addColumn<int>("columnCount");
    QTest::addColumn<int>("shownAtFirst");
    QTest::addColumn<int>("sortedId");
    QTest::addColumn<int>("sortOrder");
    QTest::addColumn<QList<int>>("requiredIds");
    QTest::addColumn<QList<int>>("actedOnIds");

    // key, class, table name, path for "", path for "a_b", page size, server export,
    // integer ids, row id field, active only, columns, shown at first, default sort
    // column id (-1: none) and order, required column ids, column ids pages act on.
    const auto addKey = [](const char *key, const char *className, const char *tableName, const char *path,
                           const char *pathWithArgument, int limit, bool httpExport, bool idIsInt, const char *idName,
                           bool activeOnly, int columns, int shown, int sortedId, int sortOrder,
                           const QList<int> &required, const QList<int> &actedOn) {
        // The values have to be streamed in the same order and with the same types as the
        // addColumn() calls above, because Qt Test checks each value's type against its column.
        // That is why the literals are converted to QString first.
        QTest::newRow(key) << QString::fromLatin1(className) << QString::fromLatin1(tableName)
                           << QString::fromLatin1(path) << QString::fromLatin1(pathWithArgument) << limit << httpExport
                           << idIsInt << QString::fromLatin1(idName) << activeOnly << columns << shown << sortedId
                           << sortOrder << required << actedOn;
    };
    // The key, the table name and the path can all differ: this table is named trucks but asks
    // trucks-planning. It has 28 columns, of which 17 are shown at first, with no default sort
    // (-1) and no required column. The long last list names the ids that pages act on, so
    // renumbering those columns fails here.
    addKey("trucks_planning", "TrucksPlanningListModel", "trucks", "trucks-planning", "a_b", 50, false, true, "id", true, 28, 17, -1, 0, {}, {0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15, 24, 25, 26});
    addKey("companies", "HttpTableListModel", "companies", "companies", "a_b", 50, true, true, "id", true, 21, 9, 0, 0, {0}, {});
    addKey("vendors", "HttpTableListModel", "vendors", "vendors", "a_b", 50, true, true, "id", true, 23, 9, 0, 0, {0}, {});
    addKey("multipoint_inspections", "HttpTableListModel", "multipoint_inspections", "multipoint-inspections", "a_b", 50, true, true, "id", false, 8, 7, 2, 0, {0}, {});
    addKey("services", "HttpTableListModel", "services", "services", "a_b", 50, true, true, "id", false, 4, 4, 0, 0, {0}, {});
    addKey("warehouses", "HttpTableListModel", "warehouses", "warehouses", "a_b", 50, true, true, "id", false, 5, 4, 0, 0, {0}, {});
    addKey("stock_orders", "HttpTableListModel", "stock_orders", "stock-orders", "a_b", 50, true, true, "id", false, 7, 7, 1, 1, {0}, {});
    addKey("work_orders", "HttpTableListModel", "work_orders", "work-orders", "a_b", 50, true, true, "id", false, 17, 9, 1, 1, {0}, {});
    addKey("transition_orders", "HttpTableListModel", "transition_orders", "transition-orders", "a_b", 50, true, true, "id", false, 8, 8, 3, 0, {0}, {});
    addKey("parts", "StockPartsListModel", "parts", "parts", "a_b", 50, true, true, "id", false, 13, 8, 0, 0, {0, 5}, {});
    addKey("trailers", "HttpTableListModel", "trailers", "trailers", "a_b", 50, true, true, "id", true, 40, 6, 0, 0, {0}, {});
    addKey("trucks", "HttpTableListModel", "trucks", "trucks", "a_b", 50, true, true, "id", true, 40, 8, 0, 0, {0}, {});
    addKey("drivers", "HttpTableListModel", "drivers", "drivers", "a_b", 50, true, true, "id", true, 58, 10, 0, 0, {0}, {});
    addKey("carriers", "HttpTableListModel", "carriers", "carriers", "a_b", 50, true, true, "id", true, 30, 9, 0, 0, {0}, {});
    addKey("customers", "HttpTableListModel", "customers", "customers", "a_b", 50, true, true, "id", true, 29, 10, 0, 0, {0}, {});
    addKey("tickets", "HttpTableListModel", "tickets", "tickets", "a_b", 50, true, true, "id", false, 22, 5, 0, 0, {0}, {});
    addKey("inspections", "HttpTableListModel", "inspections", "inspections", "a_b", 50, true, true, "id", false, 18, 17, 2, 0, {0}, {});
    addKey("users", "HttpTableListModel", "users", "users", "a_b", 50, true, true, "id", true, 30, 5, 0, 0, {0}, {});
    addKey("order_groups", "HttpTableListModel", "order_groups", "order-groups", "a_b", 50, true, true, "id", false, 3, 3, 0, 0, {0}, {});
    addKey("customer_groups", "HttpTableListModel", "customer_groups", "customer-groups", "a_b", 50, true, true, "id", false, 2, 2, 0, 0, {0}, {});
    addKey("driver_groups", "GroupsTableListModel", "driver_groups", "driver-groups", "a_b", 50, true, true, "id", false, 3, 3, 0, 0, {0}, {});
    addKey("truck_groups", "GroupsTableListModel", "truck_groups", "truck-groups", "a_b", 50, true, true, "id", false, 3, 3, 0, 0, {0}, {});
    addKey("locations", "HttpTableListModel", "locations", "locations", "a_b", 50, true, true, "id", false, 10, 7, 0, 0, {0}, {});
    // The path of this table is fixed: with the argument a_b it still asks changes-logs. The 8
    // columns are those for user id 0; for user id 5 conditions_data() expects 7, without
    // userEmail.
    addKey("changes_log", "HttpTableListModel", "changes_log", "changes-logs", "changes-logs", 50, true, true, "id", false, 8, 7, 0, 1, {0}, {});
    addKey("fuel_card_transactions", "HttpTableListModel", "fuel_card_transactions", "fuel-card-transactions", "a_b", 50, true, true, "id", false, 24, 16, 2, 1, {0}, {});
    addKey("tolls", "HttpTableListModel", "tolls", "tolls", "a_b", 50, true, true, "id", false, 14, 9, 9, 0, {0}, {});
    addKey("edi_tenders", "TendersListModel", "edi_tenders", "edi-tenders", "a_b", 50, true, true, "id", false, 32, 16, -1, 0, {0, 3}, {});
    addKey("vehicle_inspections", "HttpTableListModel", "vehicle_inspections", "vehicle-inspections", "a_b", 50, true, true, "id", false, 9, 8, 2, 0, {0}, {});
    addKey("maintenances", "HttpTableListModel", "maintenances", "maintenances", "a_b", 50, true, true, "id", false, 15, 7, 0, 0, {0}, {});
    addKey("accidents", "HttpTableListModel", "accidents", "accidents", "a_b", 50, true, true, "id", false, 32, 7, 3, 0, {0}, {});
    addKey("claims", "HttpTableListModel", "claims", "claims", "a_b", 50, true, true, "id", false, 31, 6, 3, 1, {0}, {});
    addKey("charges_codes", "HttpTableListModel", "charges_codes", "charges-codes", "a_b", 50, true, true, "id", true, 8, 4, 0, 0, {0}, {});
    addKey("wire_codes", "HttpTableListModel", "wire_codes", "wire-codes", "a_b", 50, true, true, "id", true, 8, 4, 0, 0, {0}, {});
    addKey("accounts", "HttpTableListModel", "accounts", "accounts", "a_b", 50, true, true, "id", true, 10, 4, 0, 0, {0}, {});
    addKey("express_codes", "HttpTableListModel", "express_codes", "express-codes", "a_b", 50, true, true, "id", false, 22, 11, 3, 1, {0}, {});
    addKey("driver_recurring_charges", "DriverRecurringChargeListModel", "driver_recurring_charges", "driver-recurring-charges", "a_b", 50, true, true, "id", true, 18, 16, 0, 1, {0}, {});
    // Rows of this table are identified by the field zip instead of id, and the server export is
    // off. firstListRequests() expects the same difference in the request, where idName is zip and
    // distinct is 1.
    addKey("zips", "HttpTableListModel", "zips", "zips", "a_b", 50, false, true, "zip", false, 4, 4, -1, 0, {4}, {});
    // The 91 columns include the two EDI ones, fromEdi and tenderId, because init() turns EDI
    // tenders on. With the setting off, 89 remain.
    addKey("orders", "OrdersListModel", "orders", "orders", "a_b", 50, true, true, "id", false, 91, 16, 0, 1, {0}, {});
    // Shares its table name and path with the orders list but has its own class and columns, and
    // its path cannot be changed by an argument. Column 70 holds the file kinds that
    // fileTypesColumn() looks up by this id.
    addKey("orders_planning", "OrdersPlanningListModel", "orders", "orders", "orders", 50, true, true, "id", false, 88, 32, 0, 1, {0}, {70});
    addKey("driver_charges", "HttpTableListModel", "driver_charges", "driver-charges", "a_b", 50, true, true, "id", false, 12, 11, -1, 0, {0, 1}, {});
    addKey("carrier_charges", "HttpTableListModel", "carrier_charges", "carrier-charges", "a_b", 50, true, true, "id", true, 6, 6, -1, 0, {0, 1}, {});
    addKey("user_charges", "HttpTableListModel", "user_charges", "user-charges", "a_b", 50, true, true, "id", false, 6, 6, -1, 0, {0, 1}, {});
    addKey("edi_providers", "HttpTableListModel", "edi_providers", "edi-providers", "a_b", 50, true, true, "id", true, 4, 3, 0, 1, {0}, {});
    addKey("settlements", "SettlementsListModel", "settlements", "settlements", "a_b", 50, true, true, "id", false, 26, 8, 0, 1, {0, 6}, {});
    addKey("fuel_cards", "HttpTableListModel", "fuel_cards", "fuel-cards", "a_b", 50, true, true, "id", true, 6, 5, 0, 0, {0}, {});
    // The only table here with a page size other than 50. Column 14 in the last list is the one
    // that fileTypesColumn() shows and fills.
    addKey("orders_accounting", "OrdersAccountingListModel", "orders_accounting", "orders-accounting", "a_b", 200, true, true, "id", false, 41, 15, 0, 1, {0}, {5, 6, 7, 9, 10, 11, 14, 20, 37});
    // Two departures in one row: the path is text-messages, not a form of the key, and the row ids
    // are not integers. The path stays the same when an argument is given.
    addKey("sms_history", "HttpTableListModel", "sms_history", "text-messages", "text-messages", 50, true, false, "id", false, 10, 10, 1, 1, {0}, {});
    addKey("movements", "HttpTableListModel", "movements", "movements", "a_b", 50, true, true, "id", false, 19, 18, -1, 0, {0, 1}, {});
    addKey("scheduled_jobs", "ScheduledJobsListModel", "scheduled_jobs", "scheduled-jobs", "a_b", 50, true, true, "id", false, 5, 5, 1, 0, {0}, {});
    addKey("transponders", "HttpTableListModel", "transponders", "transponders", "a_b", 50, true, true, "id", true, 5, 5, 0, 0, {0}, {});
}

// Builds the table twice: once without a path, to compare all its properties with the row, and
// once with a path argument, to see whether the argument is taken.
void TablesFactoryTest::keyTable()
{
    // The row's tag doubles as the key, so a tag in keyTable_data() must be a valid key and cannot
    // carry extra words.
    const QString key = QString::fromLatin1(QTest::currentDataTag());
    QFETCH(QString, className);
    QFETCH(QString, tableName);
    QFETCH(QString, defaultPath);
    QFETCH(QString, pathWithArgument);
    QFETCH(int, limit);
    QFETCH(bool, httpExport);
    QFETCH(bool, idIsInt);
    QFETCH(QString, idName);
    QFETCH(bool, activeOnly);
    QFETCH(int, columnCount);
    QFETCH(int, shownAtFirst);
    QFETCH(int, sortedId);
    QFETCH(int, sortOrder);
    QFETCH(QList<int>, requiredIds);
    QFETCH(QList<int>, actedOnIds);

    std::unique_ptr<TableModel> model = build(key);
    QVERIFY(model);
    // Path, export and the active-only switch belong to HttpTableListModel, so each table of the
    // catalogue has to be of that class or derive from it.
    auto *list = qobject_cast<HttpTableListModel *>(model.get());
    QVERIFY(list);
    // Compares the exact class. The cast above also accepts derived classes, so it would not
    // notice if parts came back as a plain HttpTableListModel instead of StockPartsListModel.
    QCOMPARE(model->metaObject()->className(), className.toLatin1());
    QCOMPARE(model->tableName(), tableName);
    QCOMPARE(list->path(), defaultPath);
    QCOMPARE(model->limitCount(), limit);
    QCOMPARE(list->useHttpExport(), httpExport);
    QCOMPARE(model->isIdIntType(), idIsInt);
    QCOMPARE(model->rowIdName(), idName);
    QCOMPARE(list->hasActiveOnlyFilter(), activeOnly);
    QCOMPARE(list->activeOnly(), activeOnly);
    // Look-ups ask this before they make the model.
    QCOMPARE(TablesFactory::activeOnly(key), activeOnly);
    QCOMPARE(list->filterModel(), nullptr);
    QCOMPARE(model->parent(), nullptr);
    // The options key is built from the catalogue key and not from the table name. Thus orders and
    // orders_planning, which share the table name orders, still get separate option keys.
    QCOMPARE(model->columnOptionsKey(), QStringLiteral("ColumnOptions_0_") + key);

    const ColumnsModel *columns = model->columns();
    // As the model's child, the columns model is destroyed together with it, so callers must not
    // keep the pointer after the model is gone.
    QCOMPARE(columns->parent(), model.get());
    QCOMPARE(columns->rowCount(), columnCount);
    // The columns model counts all defined columns, while the table model counts only the shown
    // ones. For drivers these are 58 and 10.
    QCOMPARE(model->columnCount(), shownAtFirst);
    // Gathered in a list instead of a single number, so a table that marks two columns as its
    // default sort fails the comparison below.
    QList<int> sorted;
    QList<int> required;
    for (int i = 0; i < columns->rowCount(); ++i) {
        const QModelIndex index = columns->index(i);
        if (index.data(ColumnsModel::DefaultSortedColumnRole).toBool()) {
            sorted.append(index.data(ColumnsModel::IdRole).toInt());
            // Checked only for a column that is marked as the default sort. For tables with
            // sortedId -1 this line is not reached, and the sort order in their row has no effect.
            QCOMPARE(index.data(ColumnsModel::DefaultSortOrderRole).toInt(), sortOrder);
        }
        if (index.data(ColumnsModel::RequiredRole).toBool())
            required.append(index.data(ColumnsModel::IdRole).toInt());
    }
    // A sortedId of -1 means that no column may be marked, so it becomes an empty list. An id of 0
    // is a real column and must not be taken for none.
    QCOMPARE(sorted, sortedId < 0 ? QList<int>() : QList<int>{sortedId});
    QCOMPARE(required, requiredIds);
    const QList<int> ids = columnIds(*model);
    // Pages find these columns by id, so the ids must exist, whether the column is shown or
    // hidden.
    for (int id : actedOnIds)
        QVERIFY2(ids.contains(id), qPrintable(QString::number(id)));
    // A set drops repeats, so equal sizes prove that each id occurs once. Ids 0, 1, 1 would give a
    // set of 2 against a list of 3.
    QCOMPARE(QSet<int>(ids.begin(), ids.end()).size(), ids.size());

    // A path argument is used as given, except by the tables whose path is fixed.
    std::unique_ptr<TableModel> withPath = build(key, nullptr, QStringLiteral("a_b"));
    // The underscore in a_b has to survive. Default paths are spelled with hyphens, so an argument
    // that was converted in the same way would come out as a-b and fail.
    QCOMPARE(qobject_cast<HttpTableListModel *>(withPath.get())->path(), pathWithArgument);
}

// Spot checks of single definitions: every argument of a few columns whose values
// are easy to get wrong in a transcription.
void TablesFactoryTest::columnDefinitions()
{
    // Filled by position in the cases below, so the order of these fields must match the order of
    // the values there.
    struct Expected
    {
        const char *key;
        int id;
        const char *title;
        const char *name;
        int width;
        int type;
        int precision;
        const char *toolTip;
        bool shown;
        bool exportable;
        bool selectable;
    };
    // The rows cover different combinations. The calendar column has an empty field name, is
    // hidden and cannot be exported, while column 6 of charges_codes is hidden but can be
    // exported. Being shown and being exportable are thus separate properties.
    const Expected cases[] = {
        {"orders", 100, "Dispatched", "dispatched", 100, SqlTableColumn::YesNo, 0,
         "Dispatched orders are sent to driver app", false, true, true},
        {"trucks_planning", 25, "Calendar", "", 1000, SqlTableColumn::TruckPlanningCalendar, 2, "", false, false,
         true},
        {"charges_codes", 6, "Description", "descriptionShort", 150, SqlTableColumn::None, 2, "", false, true, true},
        {"accounts", 3, "Company", "companyName", 300, SqlTableColumn::None, 2, "", true, true, true},
    };
    for (const Expected &e : cases) {
        std::unique_ptr<TableModel> model = build(QString::fromLatin1(e.key));
        const ColumnsModel *columns = model->columns();
        // An id is not a row number. The orders table has 91 columns, rows 0 to 90, so its column
        // with id 100 can only be found through this look-up. A negative result means there is no
        // such column.
        const int row = columns->indexById(e.id);
        QVERIFY2(row >= 0, e.key);
        const QModelIndex index = columns->index(row);
        QCOMPARE(index.data(ColumnsModel::TitleRole).toString(), QString::fromLatin1(e.title));
        QCOMPARE(index.data(ColumnsModel::NameRole).toString(), QString::fromLatin1(e.name));
        QCOMPARE(index.data(ColumnsModel::WidthRole).toInt(), e.width);
        QCOMPARE(index.data(ColumnsModel::TypeRole).toInt(), e.type);
        QCOMPARE(index.data(ColumnsModel::PrecisionRole).toInt(), e.precision);
        QCOMPARE(index.data(ColumnsModel::ToolTipRole).toString(), QString::fromLatin1(e.toolTip));
        // The model stores whether a column is hidden, and the expectation states whether it is
        // shown, hence the negation.
        QCOMPARE(!index.data(ColumnsModel::HiddenRole).toBool(), e.shown);
        QCOMPARE(index.data(ColumnsModel::ExportableRole).toBool(), e.exportable);
        QCOMPARE(index.data(ColumnsModel::SelectableRole).toBool(), e.selectable);
    }
    // Titles stay as written, also where they look like slips.
    const QStringList trucks = [] {
        // The model lives only inside this lambda. The titles are copied into the list before it
        // goes, so the list can be used afterwards.
        std::unique_ptr<TableModel> model = build(QStringLiteral("trucks"));
        QStringList titles;
        for (int i = 0; i < model->columns()->rowCount(); ++i)
            titles.append(model->columns()->index(i).data(ColumnsModel::TitleRole).toString());
        return titles;
    }();
    QVERIFY(trucks.contains(QStringLiteral("LastPTI")));
    // The orders list names its stops "pickup", the planning board "shipper", on one collection.
    QVERIFY(columnNames(*build(QStringLiteral("orders"))).contains(QStringLiteral("pickupName")));
    QVERIFY(columnNames(*build(QStringLiteral("orders_planning"))).contains(QStringLiteral("shipperName")));
}

// Each row names a user, optionally one setting, and the columns that must result. The count
// catches columns that appear or vanish unnoticed, and the name lists make sure that the right
// ones did.
void TablesFactoryTest::conditions_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<uint>("userId");
    QTest::addColumn<int>("userType");
    QTest::addColumn<QList<int>>("rights");
    QTest::addColumn<int>("configuration");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("columnCount");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");

    // Stands for a row that changes no setting, so that init()'s values remain. It is negative
    // because conditions() applies a setting for any number from 0 up.
    const int none = -1;
    const QList<int> noRights;
    const QList<int> financial{RightsChecker::DriverFinancialDataView};
    const QList<int> approve{RightsChecker::WorkOrderApprove};
    const QStringList pay{"ssn", "taxForm"};
    // Without the financial right 11 columns drop out, 58 - 47, with ssn and taxForm among them.
    // The ordinary column lastName must stay.
    QTest::newRow("drivers, staff without the right") << "drivers" << 5u << 1 << noRights << none << QVariant() << 47
                                                      << QStringList{"lastName"} << pay;
    QTest::newRow("drivers, staff with the right") << "drivers" << 5u << 1 << financial << none << QVariant() << 58
                                                   << pay << QStringList();
    // Same result as with the right, although the rights list is empty: the user type alone is
    // enough.
    QTest::newRow("drivers, administrator") << "drivers" << 5u << kAdministrator << noRights << none << QVariant()
                                            << 58 << pay << QStringList();
    QTest::newRow("services without approve") << "services" << 5u << 1 << noRights << none << QVariant() << 3
                                              << QStringList() << QStringList();
    QTest::newRow("services with approve") << "services" << 5u << 1 << approve << none << QVariant() << 4
                                           << QStringList() << QStringList();
    QTest::newRow("stock orders without approve") << "stock_orders" << 5u << 1 << noRights << none << QVariant() << 6
                                                  << QStringList() << QStringList();
    QTest::newRow("stock orders with approve") << "stock_orders" << 5u << 1 << approve << none << QVariant() << 7
                                               << QStringList() << QStringList();
    // Approval guards five columns here, 17 - 12, but only one each in services (4 - 3) and stock
    // orders (7 - 6).
    QTest::newRow("work orders without approve") << "work_orders" << 5u << 1 << noRights << none << QVariant() << 12
                                                 << QStringList() << QStringList();
    QTest::newRow("work orders with approve") << "work_orders" << 5u << 1 << approve << none << QVariant() << 17
                                              << QStringList() << QStringList();
    const int hideShop = ConfigurationManager::HideShop;
    const QStringList customer{"customerName"};
    // For both tables the setting counts as on for the texts 1 and true, and as off when unset,
    // empty or 0. When it is on, only customerName goes, leaving 39 of 40 columns.
    for (const char *key : {"trucks", "trailers"}) {
        const QString k = QString::fromLatin1(key);
        QTest::addRow("%s, HideShop unset", key) << k << 5u << 1 << noRights << hideShop << QVariant() << 40 << customer
                                                 << QStringList();
        // A variant holding an empty string is a valid value, unlike the unset one in the row
        // above. Both must leave the column in place.
        QTest::addRow("%s, HideShop empty", key) << k << 5u << 1 << noRights << hideShop << QVariant(QString()) << 40
                                                 << customer << QStringList();
        QTest::addRow("%s, HideShop 0", key) << k << 5u << 1 << noRights << hideShop << QVariant("0") << 40
                                             << customer << QStringList();
        QTest::addRow("%s, HideShop 1", key) << k << 5u << 1 << noRights << hideShop << QVariant("1") << 39
                                             << QStringList() << customer;
        QTest::addRow("%s, HideShop true", key) << k << 5u << 1 << noRights << hideShop << QVariant("true") << 39
                                                << QStringList() << customer;
    }
    const int edi = ConfigurationManager::EdiTendersEnabled;
    const QStringList ediColumns{"fromEdi", "tenderId"};
    for (const char *key : {"orders", "orders_planning"}) {
        const QString k = QString::fromLatin1(key);
        // The full column count with EDI on. The rows with it off expect two fewer, for fromEdi
        // and tenderId: 89 for orders and 86 for the planning board.
        const int on = k == QLatin1String("orders") ? 91 : 88;
        QTest::addRow("%s, EDI unset", key) << k << 5u << 1 << noRights << edi << QVariant() << on - 2
                                            << QStringList() << ediColumns;
        QTest::addRow("%s, EDI empty", key) << k << 5u << 1 << noRights << edi << QVariant(QString()) << on - 2
                                            << QStringList() << ediColumns;
        QTest::addRow("%s, EDI 0", key) << k << 5u << 1 << noRights << edi << QVariant("0") << on - 2 << QStringList()
                                        << ediColumns;
        QTest::addRow("%s, EDI 1", key) << k << 5u << 1 << noRights << edi << QVariant("1") << on << ediColumns
                                        << QStringList();
        QTest::addRow("%s, EDI true", key) << k << 5u << 1 << noRights << edi << QVariant("true") << on << ediColumns
                                           << QStringList();
    }
    // Here the user id decides and not the type: both rows sign in an administrator, but only user
    // 0 gets the userEmail column.
    QTest::newRow("changes log, user 0") << "changes_log" << 0u << kAdministrator << noRights << none << QVariant()
                                         << 8 << QStringList{"userEmail"} << QStringList();
    QTest::newRow("changes log, user 5") << "changes_log" << 5u << kAdministrator << noRights << none << QVariant()
                                         << 7 << QStringList() << QStringList{"userEmail"};
}

void TablesFactoryTest::conditions()
{
    QFETCH(QString, key);
    QFETCH(uint, userId);
    QFETCH(int, userType);
    QFETCH(QList<int>, rights);
    QFETCH(int, configuration);
    QFETCH(QVariant, value);
    QFETCH(int, columnCount);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);

    // User and setting must be in place before build(), because the conditions are read while the
    // table is being made.
    setUser(userId, userType, rights);
    // A negative number leaves the settings as init() made them. The value itself may be an
    // invalid variant, which is how the unset rows are expressed.
    if (configuration >= 0)
        setConfiguration(ConfigurationManager::ConfigurationName(configuration), value);
    std::unique_ptr<TableModel> model = build(key);
    QCOMPARE(model->columns()->rowCount(), columnCount);
    const QStringList names = columnNames(*model);
    for (const QString &name : present)
        QVERIFY2(names.contains(name), qPrintable(name));
    for (const QString &name : absent)
        QVERIFY2(!names.contains(name), qPrintable(name));
}

// A right or setting changed after a build leaves that table alone; the next build follows it.
void TablesFactoryTest::conditionsReadOnce()
{
    setUser(5, 1, {RightsChecker::DriverFinancialDataView});
    setConfiguration(ConfigurationManager::HideShop, QStringLiteral("0"));
    std::unique_ptr<TableModel> drivers = build(QStringLiteral("drivers"));
    std::unique_ptr<TableModel> trucks = build(QStringLiteral("trucks"));
    // The same user without the rights list, so the financial right given above is withdrawn while
    // the two tables already exist.
    setUser(5, 1);
    setConfiguration(ConfigurationManager::HideShop, QStringLiteral("1"));
    // The tables built earlier keep their size, 58 and 40. Those built after the change follow the
    // new state: 58 - 11 = 47 for drivers and 40 - 1 = 39 for trucks.
    QCOMPARE(drivers->columns()->rowCount(), 58);
    QCOMPARE(trucks->columns()->rowCount(), 40);
    QCOMPARE(build(QStringLiteral("drivers"))->columns()->rowCount(), 47);
    QCOMPARE(build(QStringLiteral("trucks"))->columns()->rowCount(), 39);
}

void TablesFactoryTest::changesLogFilter()
{
    // An id other than 0 is needed here, because user 0 gets no condition at all, as the last part
    // of this test shows.
    setUser(5, kAdministrator);
    // Without a filter model: a new one, the model's child, holding the one condition.
    {
        std::unique_ptr<TableModel> model = build(QStringLiteral("changes_log"));
        TableFilterModel *filter = qobject_cast<HttpTableListModel *>(model.get())->filterModel();
        QVERIFY(filter);
        // A filter that the catalogue makes itself is the model's child, so nobody else has to
        // delete it.
        QCOMPARE(filter->parent(), model.get());
        QCOMPARE(filter->columns().size(), 1);
        // Together these values read as userID > 0, joined with AND. For users other than user 0,
        // the log thus leaves out entries whose user id is 0.
        const TableFilterColumn *column = filter->columns().constFirst();
        QCOMPARE(column->name(), QStringLiteral("userID"));
        QCOMPARE(column->value(), QVariant(QStringLiteral("0")));
        QCOMPARE(column->operation(), QStringLiteral(">"));
        QCOMPARE(column->condition(), QStringLiteral("AND"));
        QCOMPARE(column->groupOr(), false);
    }
    // The caller's filter model (kept by its owner) gains the condition once per build.
    QObject owner;
    // With an owner of its own this filter is not adopted by the tables, so it survives each of
    // them and can be passed to several builds.
    TableFilterModel &owned = *new TableFilterModel(&owner);
    // One condition is present from the start. The first build makes it two and the second three,
    // since a build appends its condition without looking for an equal one. Callers that reuse a
    // filter have to expect this growth.
    owned.append(new TableFilterColumn(QStringLiteral("action"), QStringLiteral("1")));
    {
        std::unique_ptr<TableModel> first = build(QStringLiteral("changes_log"), &owned);
        QCOMPARE(qobject_cast<HttpTableListModel *>(first.get())->filterModel(), &owned);
        QCOMPARE(owned.columns().size(), 2);
        std::unique_ptr<TableModel> second = build(QStringLiteral("changes_log"), &owned);
        QCOMPARE(owned.columns().size(), 3);
    }
    // User 0: no condition, the caller's model untouched.
    setUser(0, kAdministrator);
    std::unique_ptr<TableModel> model = build(QStringLiteral("changes_log"), &owned);
    QCOMPARE(owned.columns().size(), 3);
    // For user 0 without a filter from the caller, no empty filter model is created either; the
    // table has none.
    QCOMPARE(qobject_cast<HttpTableListModel *>(build(QStringLiteral("changes_log")).get())->filterModel(), nullptr);
}

// Names close to a real key that must still be refused. The look-up takes the exact text: no
// trimming, no change of case, no match on a beginning such as order, and no path spelling with
// hyphens.
void TablesFactoryTest::unknownKeys_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << QString();
    QTest::newRow("capitals") << QStringLiteral("Orders");
    QTest::newRow("blank after") << QStringLiteral("orders ");
    QTest::newRow("blank before") << QStringLiteral(" orders");
    QTest::newRow("line break") << QStringLiteral("orders\n");
    QTest::newRow("path form") << QStringLiteral("fuel-card-transactions");
    // A very long name has to be refused like a short one.
    QTest::newRow("long") << QString(10000, QLatin1Char('o'));
    QTest::newRow("non-ASCII") << QStringLiteral(u"órdenes");
    QTest::newRow("prefix") << QStringLiteral("order");
}

void TablesFactoryTest::unknownKeys()
{
    QFETCH(QString, name);
    QObject parent;
    TableFilterModel filter;
    // Created before the look-ups, so that the deferred deletes they cause are counted when
    // flushDeletes() delivers them.
    DeferredDeleteWatch watch;
    QCOMPARE(TablesFactory::model(name, &filter, QStringLiteral("x"), &parent), nullptr);
    QCOMPARE(TablesFactory::createModel(name, &parent), nullptr);
    // For an unknown key the answer is false, the same as for a known table without the switch.
    // The result therefore does not tell whether a key exists.
    QVERIFY(!TablesFactory::activeOnly(name));
    // Checked before the deferred deletes run: the objects discarded by the failed look-ups must
    // not hang on the caller's parent even for a while.
    QVERIFY(parent.children().isEmpty());
    // A failed look-up must leave the caller's filter alone: not adopted and without added
    // conditions.
    QCOMPARE(filter.parent(), nullptr);
    QVERIFY(filter.columns().isEmpty());
    // The two columns models made before the comparisons go with the event loop.
    flushDeletes();
    // One columns model comes from model() and one from createModel(). activeOnly() adds none, so
    // a third entry would mean that it had started to build something.
    QCOMPARE(watch.released.size(), 2);
    for (const QPointer<QObject> &object : std::as_const(watch.released))
        QVERIFY(!object);
    QCOMPARE(watch.classNames, (QStringList{"ColumnsModel", "ColumnsModel"}));
    QVERIFY(parent.children().isEmpty());
}

void TablesFactoryTest::ownership()
{
    // A plain pointer, because deleting this object by hand further down is the step under test.
    auto *parent = new QObject;
    // Has no parent, so the table it is given to takes it over, and it must not be deleted here.
    // The filter kept already has an owner and stays with it.
    auto *adopted = new TableFilterModel;
    QObject filterOwner;
    auto *kept = new TableFilterModel(&filterOwner);

    QPointer<TableModel> first = TablesFactory::model(QStringLiteral("drivers"), adopted, QString(), parent);
    QPointer<TableModel> second = TablesFactory::model(QStringLiteral("customers"), kept, QString(), parent);
    QPointer<TableModel> group = TablesFactory::createModel(QStringLiteral("driver_groups"), parent);
    QVERIFY(first && second && group);
    QCOMPARE(first->parent(), parent);
    QCOMPARE(group->parent(), parent);
    QCOMPARE(adopted->parent(), first.data());
    QCOMPARE(kept->parent(), &filterOwner);
    QPointer<ColumnsModel> columns = first->columns();
    // The first child of the columns model, followed to the end to show that the contents go too.
    // value(0) gives null when there are no children, which the next check reports.
    QPointer<QObject> record = columns->children().value(0);
    QVERIFY(record);
    QPointer<TableFilterModel> adoptedPointer = adopted;
    QPointer<TableFilterModel> keptPointer = kept;

    // Two builds of one key share nothing.
    std::unique_ptr<TableModel> again(TablesFactory::model(QStringLiteral("drivers")));
    // The same key was built before under the parent. Separate columns models mean that hiding a
    // column in one table does not change the other.
    QVERIFY(again->columns() != first->columns());

    // Deleting the parent takes the whole chain along: parent, tables, columns model and its
    // children, and the adopted filter. The deferred deletes are run afterwards, so objects
    // released that way would be gone as well before the checks.
    delete parent;
    flushDeletes();
    QVERIFY(!first && !second && !group);
    QVERIFY(!columns);
    QVERIFY(!record);
    QVERIFY(!adoptedPointer);
    // Used by the second table but owned by filterOwner, so it has to outlive that table.
    QVERIFY(keptPointer);
}

// The four signatures a page may call and their defaults.
void TablesFactoryTest::pageSignatures()
{
    const QMetaObject &meta = TablesFactory::staticMetaObject;
    QStringList signatures;
    // Starting at methodOffset() skips the methods inherited from QObject. moc lists one entry for
    // each number of arguments a call may leave out, longest first, which is why model() appears
    // four times. createModel() is not in the list, so pages cannot call it.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
        signatures.append(QString::fromLatin1(meta.method(i).methodSignature()));
    QCOMPARE(signatures, (QStringList{"model(QString,TableFilterModel*,QString,QObject*)",
                                      "model(QString,TableFilterModel*,QString)",
                                      "model(QString,TableFilterModel*)", "model(QString)",
                                      "activeOnly(QString)"}));

    // Declared before the component and the root object, so it is destroyed after them; objects
    // made from QML must not outlive their engine.
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQml
        import tms.utils 1.0
        import tms.models 1.0
        QtObject {
            id: root
            property TableFilterModel filter: TableFilterModel {}
            property var one: TablesFactory.model("charges_codes")
            property var two: TablesFactory.model("charges_codes", root.filter)
            property var three: TablesFactory.model("fuel_card_transactions", null, "a_b")
            property var four: TablesFactory.model("charges_codes", null, "", root)
            property var unknown: TablesFactory.model("Orders")
            property bool activeOnly: TablesFactory.activeOnly("fuel_cards")
            property bool unknownActiveOnly: TablesFactory.activeOnly("Orders")
        }
    )", QUrl(QStringLiteral("qrc:/test/signatures.qml")));
    // create() hands the object to the caller. It gives null when the page has an error, and the
    // component then holds the text of that error. The inline source compiles at once, so there is
    // no loading to wait for.
    std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    // Reads a page property as a table model; the result is null when the call in the page
    // returned null or an object of another class.
    const auto modelOf = [&](const char *name) {
        return qobject_cast<HttpTableListModel *>(root->property(name).value<QObject *>());
    };
    QVERIFY(modelOf("one") && modelOf("two") && modelOf("three") && modelOf("four"));
    QCOMPARE(modelOf("one")->filterModel(), nullptr);
    QCOMPARE(modelOf("one")->path(), QStringLiteral("charges-codes"));
    // The table uses the page's own filter object, not a copy, so changes the page makes to it
    // later reach the table.
    QCOMPARE(modelOf("two")->filterModel(), root->property("filter").value<QObject *>());
    // The key's default path is fuel-card-transactions; the argument replaces it and keeps its
    // underscore.
    QCOMPARE(modelOf("three")->path(), QStringLiteral("a_b"));
    // The fourth argument becomes the parent. The empty path in that call means that the default
    // path applies.
    QCOMPARE(modelOf("four")->parent(), root.get());
    // A page that misspells a key gets null and not a script error, so it has to check for that
    // itself.
    QCOMPARE(root->property("unknown").value<QObject *>(), nullptr);
    QCOMPARE(root->property("activeOnly").toBool(), true);
    QCOMPARE(root->property("unknownActiveOnly").toBool(), false);
}

// Each row pairs a cell type and the key a server row carries with the text the user sees. Keys
// are matched exactly, so another case, a display text or a number in place of a name gives an
// empty cell. What None shows depends on the type: empty for some, a single blank for others, and
// a word for one.
void TablesFactoryTest::cellTexts_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("shown");
    using C = SqlTableColumn;
    QTest::newRow("order status") << int(C::OrderStatus) << "InProgress" << "In Progress";
    QTest::newRow("order status, last") << int(C::OrderStatus) << "Paid" << "Paid";
    QTest::newRow("order status, other case") << int(C::OrderStatus) << "delivered" << "";
    QTest::newRow("order status, a code") << int(C::OrderStatus) << "3" << "";
    // For this type None gives an empty text, whereas driver type further down gives one blank.
    // The comparison is exact, so the two are not interchangeable.
    QTest::newRow("billing method none") << int(C::OrderBillingMethod) << "None" << "";
    QTest::newRow("billing type") << int(C::OrderBillingType) << "Factoring" << "Factoring";
    QTest::newRow("tarp") << int(C::OrderTarp) << "Tarp4" << "4 ft Tarp";
    QTest::newRow("temperature range") << int(C::OrderTemperatureRange) << "ContinuousT" << "Continuous T";
    QTest::newRow("order history action") << int(C::OrderHistoryAction) << "CheckInCheckOutTimeEdit" << "Check-In/Check-Out Time Edit";
    QTest::newRow("order file") << int(C::OrderFileType) << "LumperTicket" << "Lumper Ticket";
    QTest::newRow("claim file") << int(C::ClaimFileType) << "ReleaseLetter" << "Release Letter";
    QTest::newRow("claim file unknown") << int(C::ClaimFileType) << "Release Letter" << "";
    QTest::newRow("driver type none") << int(C::DriverType) << "None" << " ";
    QTest::newRow("driver type") << int(C::DriverType) << "Owner" << "Owner-Operator";
    QTest::newRow("gender") << int(C::Gender) << "Female" << "Female";
    QTest::newRow("gender, lower case") << int(C::Gender) << "male" << "";
    QTest::newRow("pay method") << int(C::PayMethod) << "MovementFlat" << "Movement Flat Rate";
    QTest::newRow("payee") << int(C::SettlementsPayee) << "Staff" << "Staff";
    QTest::newRow("ticket status") << int(C::TicketStatus) << "Close" << "Close";
    QTest::newRow("ticket court") << int(C::TicketCourtResultType) << "ConvincedOfOriginalCharge"
                                  << "Convicted of a Original Charge";
    QTest::newRow("inspection level") << int(C::InspectionLevel) << "DriverOnly" << "Driver only";
    QTest::newRow("inspection court empty") << int(C::InspectionCourtResult) << "Empty" << "";
    QTest::newRow("inspection level none") << int(C::InspectionLevel) << "None" << "";
    QTest::newRow("inspection level, other case") << int(C::InspectionLevel) << "walkaround" << "";
    QTest::newRow("inspection status") << int(C::InspectionStatus) << "Close" << "Close";
    QTest::newRow("violation unit driver") << int(C::InspectionViolationUnit) << "D" << "Driver";
    // The keys of this type mix letters and digits: D is the driver and 2 the trailer, while 3 is
    // not known and shows nothing.
    QTest::newRow("violation unit trailer") << int(C::InspectionViolationUnit) << "2" << "Trailer";
    QTest::newRow("violation unit, lower case") << int(C::InspectionViolationUnit) << "d" << "";
    QTest::newRow("violation unit unknown") << int(C::InspectionViolationUnit) << "3" << "";
    QTest::newRow("vehicle inspection") << int(C::VehicleInspectionType) << "Inbound" << "Inbound";
    QTest::newRow("accident status") << int(C::AccidentStatus) << "Pending" << "Pending";
    QTest::newRow("accident status, other case") << int(C::AccidentStatus) << "pending" << "";
    QTest::newRow("claim status") << int(C::ClaimStatus) << "Close" << "Close";
    QTest::newRow("claim type") << int(C::ClaimType) << "Liability" << "Property Damage / Liability";
    QTest::newRow("load board") << int(C::LoadBoardProvider) << "CHRobinson" << "C.H. Robinson";
    QTest::newRow("factoring provider") << int(C::FactoringProvider) << "LovesFinancial" << "Love's Financial LLC";
    QTest::newRow("factoring provider empty") << int(C::FactoringProvider) << "Empty" << "";
    QTest::newRow("factoring provider unknown") << int(C::FactoringProvider) << "Factor123" << "";
    QTest::newRow("account type") << int(C::AccountType) << "CostOfGoodsSold" << "Cost Of Goods Sold";
    QTest::newRow("account type, last") << int(C::AccountType) << "CreditCard" << "Credit Card";
    // Differs from the key accepted above only in its blanks and the small letter in of, and is
    // still not recognised.
    QTest::newRow("account type, online name") << int(C::AccountType) << "Cost of Goods Sold" << "";
    QTest::newRow("account type none") << int(C::AccountType) << "None" << "";
    QTest::newRow("account class") << int(C::AccountClass) << "Revenue" << "Revenue";
    QTest::newRow("account class, other case") << int(C::AccountClass) << "asset" << "";
    QTest::newRow("vendor type") << int(C::VendorType) << "Staff" << "Staff";
    QTest::newRow("vendor type none") << int(C::VendorType) << "NA" << " ";
    QTest::newRow("vendor type unknown") << int(C::VendorType) << "Contractor" << "";
    QTest::newRow("fuel type") << int(C::TruckFuelType) << "e85" << "E-85";
    QTest::newRow("fuel type in capitals") << int(C::TruckFuelType) << "Diesel" << "";
    // Truck status is keyed by a number written as text. 2 shows In Progress, and 0 shows nothing.
    QTest::newRow("truck status") << int(C::TruckStatus) << "2" << "In Progress";
    QTest::newRow("truck status none") << int(C::TruckStatus) << "0" << "";
    QTest::newRow("tender status") << int(C::TenderStatus) << "4" << "Updated";
    QTest::newRow("tender status unknown") << int(C::TenderStatus) << "2" << "";
    QTest::newRow("credit rating") << int(C::CustomerRating) << "N" << "N (No RTS Credit Established)";
    QTest::newRow("credit rating, lower case") << int(C::CustomerRating) << "a" << "";
    QTest::newRow("payment terms") << int(C::CustomerPaymentTerms) << "DueOnReceipt" << "Due on Receipt";
    QTest::newRow("payment terms none") << int(C::CustomerPaymentTerms) << "None" << "";
    QTest::newRow("payment terms, a display text") << int(C::CustomerPaymentTerms) << "Net 30" << "";
    // The expected text is taken from the list model of the picker itself, so the table and the
    // picker cannot drift apart unnoticed.
    QTest::newRow("charge type") << int(C::DriverRecurringChargeType) << "Deduction"
                                 << ChargesTypeComboBoxListModel::typeName(ChargesTypeComboBoxListModel::Deduction);
    QTest::newRow("accessorial type") << int(C::OrderAccessorialType) << "OversizeOverweight" << "Oversize/Overweight";
    QTest::newRow("accessorial type, a display text") << int(C::OrderAccessorialType) << "Re-Delivery" << "";
    QTest::newRow("charge subtype") << int(C::DriverRecurringChargeSubtype) << "EquipmentLeasingMiles"
                                    << "Equipment Leasing (per miles)";
    QTest::newRow("charge subtype none") << int(C::DriverRecurringChargeSubtype) << "None" << " ";
    QTest::newRow("charge subtype, a code") << int(C::DriverRecurringChargeSubtype) << "2" << "";
    QTest::newRow("recurring") << int(C::DriverRecurringChargeRecurring) << "OneTime" << "One Time";
    QTest::newRow("charge day") << int(C::DriverRecurringChargeDay) << "Sunday" << "Sunday";
    QTest::newRow("charge day, other case") << int(C::DriverRecurringChargeDay) << "monday" << "";
    QTest::newRow("safety rating") << int(C::CarrierSafetyRating) << "Unsatisfactory" << "Unsatisfactory";
    QTest::newRow("safety rating none") << int(C::CarrierSafetyRating) << "None" << " ";
    QTest::newRow("safety rating unknown") << int(C::CarrierSafetyRating) << "Good" << "";
    QTest::newRow("insurance type") << int(C::CarrierInsuranceType) << "CompanyWorkers" << "Company Workers Insurance";
    QTest::newRow("insurance type, a code") << int(C::CarrierInsuranceType) << "1" << "";
    QTest::newRow("time zone") << int(C::TimeZone) << "14" << "ChST";
    QTest::newRow("time zone, eastern") << int(C::TimeZone) << "5" << "ET";
    // The numbers are not continuous: 14 and 5 are known but 12 is not, so the look-up cannot be
    // replaced by a position in a list.
    QTest::newRow("time zone, a gap") << int(C::TimeZone) << "12" << "";
    QTest::newRow("time zone, a name") << int(C::TimeZone) << "ET" << "";
    QTest::newRow("truck frequency") << int(C::TruckDeductionRecurring) << "Quarterly" << "Quarterly";
    QTest::newRow("trailer frequency") << int(C::TrailerDeductionRecurring) << "Biweekly" << "Biweekly";
    // OneTime is a valid key for the recurring type of driver charges above but not for trucks, so
    // the two types need separate sets of texts.
    QTest::newRow("truck frequency, the picker's one time") << int(C::TruckDeductionRecurring) << "OneTime" << "";
    QTest::newRow("truck inspection type") << int(C::TruckInspectionType) << "TreadWear" << "Tread Wear Inspection";
    QTest::newRow("trailer inspection type") << int(C::TrailerInspectionType) << "RUPMS" << "Reefer Unit PM Service";
    // The truck type accepts TreadWear, as a row above shows, but the trailer type has its own
    // list without it.
    QTest::newRow("trailer inspection type, the truck's") << int(C::TrailerInspectionType) << "TreadWear" << "";
    QTest::newRow("truck inspection type none") << int(C::TruckInspectionType) << "None" << " ";
    QTest::newRow("truck charge type") << int(C::TruckDeductionType) << "Earnings" << "Earnings";
    QTest::newRow("trailer charge type") << int(C::TrailerDeductionType) << "Reimbursement" << "Reimbursement";
    QTest::newRow("maintenance charge type") << int(C::MaintenanceChargeType) << "Earnings" << "Earnings";
    QTest::newRow("maintenance charge type, a code") << int(C::MaintenanceChargeType) << "1" << "";
    QTest::newRow("truck charge day") << int(C::TruckDeductionDay) << "Tuesday" << "Tuesday";
    QTest::newRow("trailer charge day, a code") << int(C::TrailerDeductionDay) << "3" << "";
    QTest::newRow("toll provider") << int(C::TollProvider) << "EZPass" << "E-ZPass";
    QTest::newRow("toll provider, last") << int(C::TollProvider) << "PrePass" << "PrePass";
    QTest::newRow("toll provider empty") << int(C::TollProvider) << "Empty" << "";
    QTest::newRow("toll provider unknown") << int(C::TollProvider) << "SunPass" << "";
    QTest::newRow("fuel card connection") << int(C::FuelCardsProvider) << "EfsIMAP" << "EFS (IMAP)";
    QTest::newRow("fuel card connection, last") << int(C::FuelCardsProvider) << "Relay" << "Relay";
    QTest::newRow("fuel card connection none") << int(C::FuelCardsProvider) << "None" << " ";
    QTest::newRow("fuel card connection, other case") << int(C::FuelCardsProvider) << "efsSOAP" << "";
    QTest::newRow("fuel card connection, a code") << int(C::FuelCardsProvider) << "3" << "";
    QTest::newRow("fuel card provider") << int(C::FuelCardsPageProvider) << "PilotFlyJ" << "Pilot Flying J";
    // Has a text although the row's tag says it is not offered, so rows that already carry this
    // key remain readable.
    QTest::newRow("fuel card provider, not offered") << int(C::FuelCardsPageProvider) << "FleetOne" << "Fleet One";
    QTest::newRow("fuel card provider none") << int(C::FuelCardsPageProvider) << "None" << " ";
    QTest::newRow("fuel card provider unknown") << int(C::FuelCardsPageProvider) << "Wex" << "";
    QTest::newRow("fuel transaction type") << int(C::FuelCardTransactionType) << "CashAdvance" << "Cash Advance";
    QTest::newRow("fuel transaction type, first") << int(C::FuelCardTransactionType) << "NonFuel" << "Non Fuel";
    QTest::newRow("fuel transaction type unknown") << int(C::FuelCardTransactionType) << "Diesel" << "";
    QTest::newRow("fuel transaction type, a code") << int(C::FuelCardTransactionType) << "1" << "";
    QTest::newRow("express code type") << int(C::ExpressCodeType) << "Relay" << "Relay Lumper Codes";
    QTest::newRow("express code type none") << int(C::ExpressCodeType) << "None" << " ";
    QTest::newRow("express code type unknown") << int(C::ExpressCodeType) << "Comchek" << "";
    QTest::newRow("EDI update interval") << int(C::EdiUpdateInterval) << "OneDay" << "24 hours";
    // Here None is a visible choice with its own word, in contrast to the types that leave the
    // cell blank. The interval is keyed by name: OneDay gives 24 hours, while a number of minutes
    // gives nothing.
    QTest::newRow("EDI update interval none") << int(C::EdiUpdateInterval) << "None" << "None";
    QTest::newRow("EDI update interval as minutes") << int(C::EdiUpdateInterval) << "60" << "";
    QTest::newRow("trailer type") << int(C::TrailerType) << "CN" << "Conestoga";
    QTest::newRow("trailer type unknown") << int(C::TrailerType) << "ZZ" << "";
    QTest::newRow("trailer type other case") << int(C::TrailerType) << "cn" << "";
    QTest::newRow("e-mail account type") << int(C::SmtpType) << "Invoicing" << "Invoicing";
    QTest::newRow("e-mail account type, first") << int(C::SmtpType) << "General" << "General";
    QTest::newRow("e-mail account type unknown") << int(C::SmtpType) << "Weekly" << "";
}

// Puts one value into a table of one row and one column of the given type and reads it back as the
// view would. The texts are thus tested along the whole way from raw key to displayed cell.
void TablesFactoryTest::cellTexts()
{
    QFETCH(int, type);
    QFETCH(QString, key);
    QFETCH(QString, shown);
    // The texts must be registered before a cell is read. This runs again for each data row, so
    // registering has to tolerate being repeated.
    TableCellTexts::registerAll();
    auto *columns = new ColumnsModel;
    columns->append(new SqlTableColumn(0, "Cell", "cell", 50, SqlTableColumn::ShownByDefault, 1, type, 2));
    TableModel table;
    table.setColumns(columns);
    table.setRows({{key}});
    // data() without a role asks for the display text, and that is where the key is replaced.
    QCOMPARE(table.index(0, 0).data().toString(), shown);
}

// The raw value holds the keys separated by commas without blanks; the cell shows their texts
// joined by a comma and a blank. An unknown key keeps its place as an empty text: POD, Bogus and
// BOL become POD, an empty text and BOL, hence the two commas with a blank between them.
void TablesFactoryTest::fileTypesColumn_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    QTest::newRow("two") << "POD,RC" << "POD, RC";
    QTest::newRow("one with a blank") << "ScaleTicket" << "Scale Ticket";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("unknown key") << "POD,Bogus,BOL" << "POD, , BOL";
}

// The order lists whose models show the file kinds of an order as texts.
void TablesFactoryTest::fileTypesColumn()
{
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    // The two lists name the same kind of field differently, filesTypes and fileTypes, so the
    // field name travels with the key.
    for (const auto &[key, field] : {std::pair{"orders_accounting", "filesTypes"}, std::pair{"orders_planning", "fileTypes"}}) {
        std::unique_ptr<TableModel> model = build(QString::fromLatin1(key));
        ColumnsModel *columns = model->columns();
        const int row = columns->indexById(QString::fromLatin1(key) == QLatin1String("orders_accounting") ? 14 : 70);
        // The column is made visible first. The position looked up next refers to the shown
        // columns, and the count used for the row's width includes only those.
        QVERIFY(columns->setData(columns->index(row), false, ColumnsModel::HiddenRole));
        const int visual = model->visualColumn(QString::fromLatin1(field));
        QVERIFY(visual >= 0);
        // The row is longer than the number of shown columns, and only the tested cell is filled;
        // the others stay invalid variants. The index visual therefore lies inside the list for
        // certain.
        QList<QVariant> values(model->columnCount() + 8);
        values[visual] = keys;
        model->setRows({values});
        QCOMPARE(model->index(0, visual).data().toString(), shown);
    }
}

// For each table, lists where its first request goes and which query items its own class puts in
// front of the common ones.
void TablesFactoryTest::firstListRequests_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("leadingItems");
    const QStringList orders{"pickupLocationId", "pickupZip", "pickupRadius", "deliveryLocationId", "deliveryZip",
                             "deliveryRadius"};
    // Only tables whose class adds items are listed. For the other keys value() returns an empty
    // list, meaning that the request starts with limit.
    const QMap<QString, QStringList> items{
        {"orders", orders},
        {"orders_planning", orders},
        {"parts", {"warehouseId", "categoryId"}},
        {"edi_tenders", {"status"}},
        {"trucks_planning",
         {"weekNumber", "truckStatuses", "driverGroups", "nearbyZip", "nearbyDate", "nearbyRadius", "calendarEnabled"}},
    };
    // The same keys as in keyTable_data(). A new table has to be added in both places to be
    // covered by both tests.
    const QStringList keys{"trucks_planning", "companies", "vendors", "multipoint_inspections", "services", "warehouses", "stock_orders", "work_orders", "transition_orders", "parts", "trailers", "trucks", "drivers", "carriers", "customers", "tickets", "inspections", "users", "order_groups", "customer_groups", "driver_groups", "truck_groups", "locations", "changes_log", "fuel_card_transactions", "tolls", "edi_tenders", "vehicle_inspections", "maintenances", "accidents", "claims", "charges_codes", "wire_codes", "accounts", "express_codes", "driver_recurring_charges", "zips", "orders", "orders_planning", "driver_charges", "carrier_charges", "user_charges", "edi_providers", "settlements", "fuel_cards", "orders_accounting", "sms_history", "movements", "scheduled_jobs", "transponders"};
    for (const QString &key : keys) {
        // A _data slot runs before init(), so these models are built for the user left by
        // cleanup(). Only the path is read from them; the test itself builds the model again under
        // init()'s user.
        std::unique_ptr<TableModel> model = build(key);
        QTest::newRow(qPrintable(key)) << key << qobject_cast<HttpTableListModel *>(model.get())->path()
                                       << items.value(key);
    }
}

void TablesFactoryTest::firstListRequests()
{
    QFETCH(QString, key);
    QFETCH(QString, path);
    QFETCH(QStringList, leadingItems);
    session = std::make_unique<ClientSession>(*server);
    QVERIFY(session->signIn(*server));
    // Signing in makes requests too. Clearing the journal afterwards leaves only what the model
    // asks for.
    server->clearJournal();

    std::unique_ptr<TableModel> model = build(key);
    auto *list = qobject_cast<HttpTableListModel *>(model.get());
    // Both spies are connected before select(), so no signal can be missed between the request and
    // the wait.
    QSignalSpy loaded(list, &HttpTableModel::rowsLoaded);
    QSignalSpy failed(model.get(), &TableModel::error);
    list->select();
    // Waits at most ten seconds for the rows. If an error signal came instead, its text becomes
    // the failure message, otherwise the key does.
    QVERIFY2(loaded.wait(10000), qPrintable(failed.isEmpty() ? key : failed.constFirst().constFirst().toString()));
    QVERIFY(failed.isEmpty());
    const QJsonArray calls = server->journal(path + QStringLiteral("/list"), "GET");
    // Exactly one call: loading a table for the first time must not send the same request twice.
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.at(0).toObject().value(QStringLiteral("status")).toInt(), 200);
    const QList<QPair<QString, QString>> query = StandInServer::queryOf(calls.at(0));
    // The list keeps the order and any repeated item, which the comparison with expected needs;
    // the map is only for looking up single values.
    QStringList names;
    QMap<QString, QString> values;
    for (const auto &item : query) {
        names.append(item.first);
        values.insert(item.first, item.second);
    }
    // The model's own items first, then the table's state in the list protocol's order.
    QStringList expected = leadingItems;
    expected << "limit" << "page" << "skipCount" << "fields";
    // Present only for tables with a default sort column. For zips, which has neither that nor the
    // active-only switch, the request is limit, page, skipCount, fields, showToolTipsAndColors,
    // idName and distinct.
    if (model->columns()->sortedColumnRow() >= 0)
        expected << "sort";
    // The active-only switch travels inside the search item, so a table with the switch on sends
    // that item even though the user has searched for nothing.
    if (list->activeOnly())
        expected << "search";
    expected << "showToolTipsAndColors" << "idName" << "distinct";
    // Compares names and their order in one step; an extra, missing or moved item fails.
    QCOMPARE(names, expected);
    QCOMPARE(values.value("limit"), key == QLatin1String("orders_accounting") ? QStringLiteral("200") : QStringLiteral("50"));
    QCOMPARE(values.value("page"), QStringLiteral("1"));
    QCOMPARE(values.value("idName"), key == QLatin1String("zips") ? QStringLiteral("zip") : QStringLiteral("id"));
    QCOMPARE(values.value("distinct"), key == QLatin1String("zips") ? QStringLiteral("1") : QStringLiteral("0"));
    if (list->activeOnly())
        QVERIFY(values.value("search").contains(QLatin1String("\"active\"")));
    // The server's test data has to hold at least one row for each table, so a new table needs
    // data there as well.
    QVERIFY2(model->rowCount() > 0, qPrintable(key));
    // Every shown column's field is asked for.
    const QString fields = QUrlQuery(calls.at(0).toObject().value(QStringLiteral("query")).toString())
                               .queryItemValue(QStringLiteral("fields"), QUrl::FullyDecoded);
    // Split at the commas so that whole names are compared. A plain text search would find zip
    // inside a longer name such as nearbyzip.
    for (const QString &name : model->columns()->activeColumnNames())
        QVERIFY2(fields.split(QLatin1Char(',')).contains(name), qPrintable(name));
}

// The orders list's stop filters reach the stand-in as query items and narrow the list.
void TablesFactoryTest::ordersStopFilters()
{
    session = std::make_unique<ClientSession>(*server);
    QVERIFY(session->signIn(*server));
    std::unique_ptr<TableModel> model = build(QStringLiteral("orders"));
    // The setters for the stop filters belong to OrdersListModel, so the general list type is not
    // enough here.
    auto *orders = qobject_cast<OrdersListModel *>(model.get());
    QVERIFY(orders);
    // One spy serves all four loads: each wait() returns at the next signal, not at one already
    // recorded.
    QSignalSpy loaded(orders, &HttpTableModel::rowsLoaded);
    orders->select();
    QVERIFY(loaded.wait(10000));
    const int all = orders->count();
    const int zipColumn = orders->visualColumn(QStringLiteral("pickupZip"));
    QVERIFY(zipColumn >= 0);
    // The filter value is taken from the first loaded row, so at least one order is sure to match
    // it.
    const QString zip = orders->index(0, zipColumn).data().toString();
    QVERIFY(!zip.isEmpty());

    orders->setPickupZip(zip);
    // The test asks for the rows itself after setting the filter, then waits for them to arrive.
    orders->select();
    QVERIFY(loaded.wait(10000));
    // Strictly fewer than before, so the test data needs orders with at least two different pickup
    // codes.
    QVERIFY(orders->count() > 0 && orders->count() < all);
    for (int row = 0; row < orders->rowCount(); ++row)
        QCOMPARE(orders->index(row, zipColumn).data().toString(), zip);

    // Without this the pickup code would still apply, and the empty result below would not show
    // what the delivery filter does on its own.
    orders->clearFilters();
    orders->setDeliveryZip(QStringLiteral("00000"));
    orders->select();
    QVERIFY(loaded.wait(10000));
    // No order has this delivery code. An empty answer still counts as loaded, so the signal comes
    // and the count is 0.
    QCOMPARE(orders->count(), 0);

    orders->clearFilters();
    orders->select();
    QVERIFY(loaded.wait(10000));
    // The full count is back, which shows that clearFilters() really removes the delivery code and
    // not only the pickup one.
    QCOMPARE(orders->count(), all);
}

// Staff without the financial-data right neither see nor ask for the pay block and
// SSN, which the stand-in withholds from them; with every column shown their list
// still loads. An administrator's list carries them.
void TablesFactoryTest::driversFinancialData()
{
    // The limits have to hold on both sides. This creates a staff account of type 1 on the server,
    // which decides what the server gives out, while setUser() below decides which columns the
    // client builds.
    server->saveUser({{"email", "clerk@northwind.example"}, {"password", server->demoPassword()},
                      {"tenants", QJsonArray{QJsonObject{{"id", StandInServer::kFreightTenant}, {"userType", 1},
                                                         {"rights", "70"}}}}});
    session = std::make_unique<ClientSession>(*server);
    // Signs in through the server object, because the session's own signIn() takes no account and
    // cannot be told to use this one.
    const QJsonObject granted = server->signIn(QStringLiteral("clerk@northwind.example"), server->demoPassword(),
                                               QLatin1String(StandInServer::kFreightTenant));
    QVERIFY(!granted.isEmpty());
    // Since the session's own sign-in is bypassed, its results are put in place by hand: the
    // tenant name into the configuration and the tokens into the manager. Both must be there
    // before the first request.
    ConfigurationManager::instance().setServerValue(ConfigurationManager::TenantName,
                                                    granted.value(QStringLiteral("tenant")).toString());
    session->manager()->setTokens(granted.value(QStringLiteral("token")).toObject());

    // Loads a table with all its columns shown and reports success only if rows arrived, no error
    // came and at least one row is present.
    const auto loadAll = [](TableModel &model) {
        // The cast is unchecked; it holds because keyTable() proves that the catalogue's tables
        // are of this class or derive from it.
        auto &list = static_cast<HttpTableListModel &>(model);
        model.columns()->checkAll(); // every optional column shown
        QSignalSpy loaded(&list, &HttpTableModel::rowsLoaded);
        QSignalSpy failed(&list, &TableModel::error);
        // Turns off the default restriction of the drivers table, so inactive drivers are loaded
        // too.
        list.setActiveOnly(false);
        list.select();
        return loaded.wait(10000) && failed.isEmpty() && model.rowCount() > 0;
    };

    setUser(7, 1);
    std::unique_ptr<TableModel> staff = build(QStringLiteral("drivers"));
    // Ten columns are shown at first, the same number as for an administrator, so none of the 11
    // withheld columns is among those shown by default.
    QCOMPARE(staff->columnCount(), 10);
    QCOMPARE(staff->columns()->rowCount(), 47);
    QVERIFY(loadAll(*staff));
    // After checkAll() the shown columns equal the defined ones, 47, so the request just made has
    // covered everything this user may see.
    QCOMPARE(staff->columnCount(), 47);
    // The column does not exist for this user, so it cannot be switched on either; -1 means not
    // found.
    QCOMPARE(staff->visualColumn(QStringLiteral("ssn")), -1);

    // Signs the session in again with its usual account. Without this the requests below would
    // still carry the staff user's tokens, whatever setUser() tells the client.
    QVERIFY(session->signIn(*server));
    setUser(7, kAdministrator);
    std::unique_ptr<TableModel> administrator = build(QStringLiteral("drivers"));
    QCOMPARE(administrator->columns()->rowCount(), 58);
    QVERIFY(loadAll(*administrator));
    QVERIFY(administrator->visualColumn(QStringLiteral("ssn")) >= 0);
}

void TablesFactoryTest::exportPerModelClass_data()
{
    QTest::addColumn<QString>("key");
    // drivers stands for the plain HttpTableListModel; each of the other keys builds a model class
    // of its own.
    for (const char *key : {"drivers", "orders", "orders_planning", "settlements", "orders_accounting",
                            "driver_recurring_charges", "parts", "edi_tenders", "scheduled_jobs"})
        QTest::newRow(key) << QString::fromLatin1(key);
}

void TablesFactoryTest::exportPerModelClass()
{
    QFETCH(QString, key);
    session = std::make_unique<ClientSession>(*server);
    QVERIFY(session->signIn(*server));
    server->clearJournal();
    // Declared before the model, so the directory is removed only after the model is gone.
    QTemporaryDir dir;
    std::unique_ptr<TableModel> model = build(key);
    auto *list = qobject_cast<HttpTableListModel *>(model.get());
    QSignalSpy finished(list, &HttpTableListModel::exportFinished);
    QSignalSpy failed(list, &HttpTableListModel::exportError);
    const QString target = dir.filePath(key + QStringLiteral(".csv"));
    list->httpExport(QUrl::fromLocalFile(target), 100, 1, QStringLiteral("csv"), key + QStringLiteral(".csv"));
    QVERIFY2(finished.wait(15000), qPrintable(failed.isEmpty() ? key : failed.constFirst().constFirst().toString()));
    // Read after the finished signal, when the file must exist and hold something.
    QVERIFY(QFileInfo(target).size() > 0);
    // Shows that the file came from the server's export route and was not put together by the
    // client from its loaded rows.
    QVERIFY(!server->journal(list->path() + QStringLiteral("/list/export/csv"), "GET").isEmpty());
}

void TablesFactoryTest::editCatalogue_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QStringList>("arguments");
    for (const EditorRow &row : editorRows())
        QTest::newRow(qPrintable(row.name)) << row.name << row.className << row.arguments;
}

// Checks the catalogue entry first, then the object made from it. The entry is compared for all
// rows, also those whose class is not in kBuiltEditors.
void TablesFactoryTest::editCatalogue()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QStringList, arguments);

    const EditFactory::Declaration declared = EditFactory::declaration(name);
    QCOMPARE(declared.name, name);
    QCOMPARE(declared.className, className);
    QCOMPARE(declared.arguments, arguments);

    QObject owner;
    QPointer<EditModel> model = EditFactory::model(name, &owner);
    // For a class that is not in the set, the next check is expected to fail, and Abort ends the
    // row there. If the editor does get created, Qt Test reports an unexpected pass as a failure,
    // so the set has to be extended as soon as a class is added.
    if (!kBuiltEditors.contains(className))
        QEXPECT_FAIL("", "its editor class is not built yet", Abort);
    QVERIFY(model);
    QCOMPARE(QString::fromLatin1(model->metaObject()->className()), className);
    QCOMPARE(model->parent(), &owner);
    // Tells apart editors that share a class, such as orders and orders_quote, or the many
    // BaseFileModel rows.
    QCOMPARE(model->tableName(), name);
    // The change log and the tenders are read, never written.
    QCOMPARE(model->readOnly(), name == u"changes_log" || name == u"tenders");
    // Claim and order files know their owner collection without being told.
    if (!arguments.isEmpty() || !qobject_cast<BaseFileModel *>(model))
        QCOMPARE(argumentsOf(model), arguments);

    // Without a parent the editor belongs to the caller, hence the smart pointer.
    std::unique_ptr<EditModel> orphan(EditFactory::model(name));
    QVERIFY(orphan);
    QCOMPARE(orphan->parent(), nullptr);
    QCOMPARE(orphan->tableName(), name);
    // Each call makes a new editor, so two open records do not share their state.
    QVERIFY(orphan.get() != model.data());
}

void TablesFactoryTest::editCatalogueNames()
{
    // No name beyond the rows above, none twice, and in their order.
    QStringList expected;
    for (const EditorRow &row : editorRows())
        expected.append(row.name);
    QCOMPARE(EditFactory::names(), expected);
}

// Making an editor and finding its right group follow different rules. An editor needs the exact
// name, but the group can go by how the name begins: truck_comments with a blank after it creates
// nothing, yet still belongs to trucks. With a capital T it matches no group and is returned
// unchanged.
void TablesFactoryTest::editBadNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("group");
    // True where the group found is no known right, so nothing restricts it. False where the group
    // is trucks, because the user in editBadNames() does not hold that right.
    QTest::addColumn<bool>("editable");
    QTest::newRow("capital") << "Trucks" << "Trucks" << true;
    QTest::newRow("empty") << "" << "" << true;
    QTest::newRow("leading blank") << " trucks" << " trucks" << true;
    QTest::newRow("line end") << "trucks\n" << "trucks\n" << true;
    QTest::newRow("10000 characters") << QString(10000, u't') << QString(10000, u't') << true;
    // Variants of a name that is built: only the exact text creates it.
    QTest::newRow("built, capital") << "Truck_comments" << "Truck_comments" << true;
    QTest::newRow("built, trailing blank") << "truck_comments " << "trucks" << false;
    QTest::newRow("built, line end") << "truck_comments\n" << "trucks" << false;
    QTest::newRow("built, longer") << QStringLiteral("truck_comments") + QString(10000, u'x') << "trucks" << false;
}

void TablesFactoryTest::editBadNames()
{
    QFETCH(QString, name);
    QFETCH(QString, group);
    QFETCH(bool, editable);

    // A user without any rights, so an answer of true can only come from the name having no right
    // attached.
    setUser(7, 0);
    QObject owner;
    QCOMPARE(EditFactory::model(name, &owner), nullptr);
    QCOMPARE(EditFactory::model(name), nullptr);
    // A refused name must not leave a half-made object on the owner.
    QVERIFY(owner.children().isEmpty());
    QCOMPARE(EditFactory::rightName(name), group);
    QCOMPARE(EditFactory::isEditable(name, true), editable);
    QCOMPARE(EditFactory::isEditable(name, false), editable);
}

void TablesFactoryTest::editRightName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("group");
    // Names without a rule of their own come back unchanged, such as movements and
    // inspection_files. A special rule can win over a general one: driver_recurring_charges goes
    // to recurring_charges, while driver_pto goes to drivers. inspections_violations counts only
    // as an exact name, so with _x added it is returned as it is.
    const QList<std::pair<const char *, const char *>> rows = {
        {"maintenance_files", "maintenances"},
        {"work_order_files", "work_orders"},
        {"work_orders", "work_orders"},
        {"settlement_files", "settlements"},
        {"stock_order_files", "stock_orders"},
        {"customer_groups", "customers"},
        {"customer_contacts", "customers"},
        {"trailer_charges", "trailers"},
        {"truck_groups", "trucks"},
        {"truck_charges", "trucks"},
        {"driver_recurring_charges", "recurring_charges"},
        {"driver_pto", "drivers"},
        {"driver_groups", "drivers"},
        {"carrier_insurance", "carriers"},
        {"orders", "orders"},
        {"orders_quote", "orders"},
        {"order_stop", "orders"},
        {"dispatch_empty_move", "orders"},
        {"claim_files", "claims"},
        {"claim_contacts", "claims"},
        {"inspections_violations", "inspections"},
        {"inspections_violations_x", "inspections_violations_x"},
        {"inspection_files", "inspection_files"},
        {"user_charges", "users_charges"},
        {"company_files", "companies_files"},
        {"vendor_files", "vendors_files"},
        {"user_recurring_charges", "users_charges"},
        {"movements", "movements"},
        {"vehicle_inspections_files", "vehicle_inspections_files"},
        {"trucks", "trucks"},
        {"", ""},
    };
    // The empty name would give a row without a usable tag, so that row is tagged as empty.
    for (const auto &[name, group] : rows)
        QTest::newRow(*name ? name : "empty") << QString::fromLatin1(name) << QString::fromLatin1(group);
}

void TablesFactoryTest::editRightName()
{
    QFETCH(QString, name);
    QFETCH(QString, group);
    QCOMPARE(EditFactory::rightName(name), group);
}

// Each row gives a user type, the right keys held, an editor name and whether the record is new,
// with the expected answer. The flag isNew matters because adding and changing are separate rights
// for many records.
void TablesFactoryTest::editEditable_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("isNew");
    QTest::addColumn<bool>("editable");

    const auto row = [](const char *tag, int type, const QStringList &keys, const char *name, bool isNew,
                        bool editable) {
        QTest::newRow(tag) << type << keys << QString::fromLatin1(name) << isNew << editable;
    };
    const QStringList none;
    const QStringList trucksEdit{"trucks_edit"};
    row("admin: new truck", kAdministrator, none, "trucks", true, true);
    // The change log stays closed to the administrator too, for new and existing entries alike.
    row("admin: changes log, new", kAdministrator, none, "changes_log", true, false);
    row("admin: changes log, existing", kAdministrator, none, "changes_log", false, false);

    // A new file changes a truck that already exists, so trucks_edit is enough. A new truck, two
    // rows down, is not opened by the same right.
    row("trucks_edit: new truck file", 0, trucksEdit, "truck_files", true, true);
    row("trucks_edit: existing truck file", 0, trucksEdit, "truck_files", false, true);
    row("trucks_edit: new truck", 0, trucksEdit, "trucks", true, false);
    row("trucks_edit: existing truck", 0, trucksEdit, "trucks", false, true);
    row("trucks_edit: existing truck group", 0, trucksEdit, "truck_groups", false, true);
    // rightName() puts truck_charges in the group trucks, yet trucks_edit does not open it:
    // charges have rights of their own. The answer can therefore not be derived from the group
    // name alone.
    row("trucks_edit: truck charge", 0, trucksEdit, "truck_charges", false, false);

    row("none: new truck file", 0, none, "truck_files", true, false);
    row("none: existing truck file", 0, none, "truck_files", false, false);
    row("none: existing truck", 0, none, "trucks", false, false);
    // inspection_files is its own group, and no right limits it, so a user with no rights may add
    // and change such files. truck_files, which belongs to trucks, stays closed in the rows above.
    row("none: new inspection file", 0, none, "inspection_files", true, true);
    row("none: existing inspection file", 0, none, "inspection_files", false, true);
    row("none: new staff charge", 0, none, "user_charges", true, false);
    row("none: existing staff charge", 0, none, "user_charges", false, false);
    row("none: new company file", 0, none, "company_files", true, false);
    row("none: existing vendor file", 0, none, "vendor_files", false, false);
    row("none: new settlement file", 0, none, "settlement_files", true, false);
    row("none: new staff recurring charge", 0, none, "user_recurring_charges", true, false);
    row("none: existing staff recurring charge", 0, none, "user_recurring_charges", false, false);
    row("none: movement", 0, none, "movements", false, false);
    row("none: rate confirmation preview", 0, none, "rate_conf_parse_preview", true, false);
    row("none: DAT posting", 0, none, "post_truck_dat", true, false);
    row("none: existing DAT posting", 0, none, "post_truck_dat", false, false);
    row("none: dispatch", 0, none, "order_dispatch", false, false);
    row("none: driver charge", 0, none, "driver_charges", true, false);
    row("none: changes log", 0, none, "changes_log", false, false);

    const QStringList companyFiles{"companies_files_edit"};
    // The right covers the files of a company for adding and changing, but neither the company
    // record nor the files of vendors.
    row("companies_files_edit: new company file", 0, companyFiles, "company_files", true, true);
    row("companies_files_edit: existing company file", 0, companyFiles, "company_files", false, true);
    row("companies_files_edit: new vendor file", 0, companyFiles, "vendor_files", true, false);
    row("companies_files_edit: existing company", 0, companyFiles, "companies", false, false);

    const QStringList staffAdd{"users_charges_add"};
    // An add right opens new records only; changing an existing one needs the matching edit right.
    // The same pair of rights serves both single and recurring staff charges.
    row("users_charges_add: new staff charge", 0, staffAdd, "user_charges", true, true);
    row("users_charges_add: existing staff charge", 0, staffAdd, "user_charges", false, false);
    row("users_charges_add: new staff recurring charge", 0, staffAdd, "user_recurring_charges", true, true);
    row("users_charges_add: existing staff recurring charge", 0, staffAdd, "user_recurring_charges", false, false);
    row("users_charges_edit: existing staff recurring charge", 0, {"users_charges_edit"}, "user_recurring_charges",
        false, true);
    // Rights of another part of the order or the truck open none of these.
    row("orders_edit: movement", 0, {"orders_edit"}, "movements", false, false);
    // Movements have a right of their own, and orders_edit, which covers the order around them,
    // does not open them.
    row("orders_edit_movements: movement", 0, {"orders_edit_movements"}, "movements", false, true);
    row("orders_edit: rate confirmation preview", 0, {"orders_edit"}, "rate_conf_parse_preview", true, false);
    // The preview goes by the right to add orders and not by the right to edit them.
    row("orders_add: rate confirmation preview", 0, {"orders_add"}, "rate_conf_parse_preview", true, true);
    row("trucks_edit: DAT posting", 0, trucksEdit, "post_truck_dat", false, false);
    row("load_boards_post: DAT posting", 0, {"load_boards_post"}, "post_truck_dat", false, true);

    row("settlements_edit: new settlement file", 0, {"settlements_edit"}, "settlement_files", true, true);
    // Follows the group recurring_charges; the right to edit drivers does not help, as the row for
    // drivers_edit shows.
    row("recurring_charges_edit: driver recurring charge", 0, {"recurring_charges_edit"},
        "driver_recurring_charges", false, true);
    row("drivers_edit: driver recurring charge", 0, {"drivers_edit"}, "driver_recurring_charges", false, false);
    row("orders_add: new quote", 0, {"orders_add"}, "orders_quote", true, true);
    row("orders_add: existing stop", 0, {"orders_add"}, "order_stop", false, false);
    row("orders_add: new order", 0, {"orders_add"}, "orders", true, true);
    row("orders_add: existing order", 0, {"orders_add"}, "orders", false, false);
    // dispatch_empty_move belongs to the group orders, but the dispatch right opens it without
    // opening orders themselves.
    row("order_dispatch: empty move", 0, {"order_dispatch"}, "dispatch_empty_move", true, true);
    row("order_dispatch: existing order", 0, {"order_dispatch"}, "orders", false, false);

    // Driver charges can be opened by several rights: settlements, orders_extra_pay, claims_edit
    // or maintenances_edit. Truck charges are not opened by settlements.
    row("Settlements: new driver charge", 0, {"settlements"}, "driver_charges", true, true);
    row("Settlements: existing driver charge", 0, {"settlements"}, "driver_charges", false, true);
    row("Settlements: truck charge", 0, {"settlements"}, "truck_charges", false, false);
    row("orders_extra_pay: driver charge", 0, {"orders_extra_pay"}, "driver_charges", false, true);
    // The charge editor of a claim or a maintenance record: its page's right decides.
    row("claims_edit: driver charge", 0, {"claims_edit"}, "driver_charges", true, true);
    row("maintenances_edit: driver charge", 0, {"maintenances_edit"}, "driver_charges", false, true);
    // Seeing claims is not enough; the edit right is needed.
    row("claims_view: driver charge", 0, {"claims_view"}, "driver_charges", true, false);
    row("TruckChargesEdit: truck charge", 0, {"truck_charges_edit"}, "truck_charges", true, true);
    // Charges of trucks and trailers have separate rights, and neither the trailer's charges nor
    // the truck record open with this one.
    row("TruckChargesEdit: trailer charge", 0, {"truck_charges_edit"}, "trailer_charges", true, false);
    row("TruckChargesEdit: existing truck", 0, {"truck_charges_edit"}, "trucks", false, false);
    row("TrailerChargesEdit: trailer charge", 0, {"trailer_charges_edit"}, "trailer_charges", false, true);
}

void TablesFactoryTest::editEditable()
{
    QFETCH(int, type);
    QFETCH(QStringList, keys);
    QFETCH(QString, name);
    QFETCH(bool, isNew);
    QFETCH(bool, editable);

    // Replaces the administrator that init() signed in; otherwise the rows expecting false would
    // get the answer for an administrator.
    setUserKeys(type, keys);
    QCOMPARE(EditFactory::isEditable(name, isNew), editable);
}

void TablesFactoryTest::editAdministrator()
{
    setUser(7, kAdministrator);
    for (const EditorRow &row : editorRows()) {
        // The change log is the one exception. New editors added to editorRows() are expected to
        // be open to an administrator without further entries here.
        const bool editable = row.name != u"changes_log";
        QVERIFY2(EditFactory::isEditable(row.name, true) == editable, qPrintable(row.name));
        QVERIFY2(EditFactory::isEditable(row.name, false) == editable, qPrintable(row.name));
    }
}

void TablesFactoryTest::editFromPage()
{
    // The user may see trucks but not edit them, so the two isEditable() calls in the page must
    // answer false. Setting the user comes first, because the page evaluates its properties while
    // it is created.
    setUserKeys(0, {"trucks_view"});
    QQmlEngine engine;
    const QByteArray source = R"(
        import QtQml
        import tms.utils 1.0
        QtObject {
            id: root
            property var factory: EditFactory
            property var owned: EditFactory.model("truck_files", root)
            property var orphan: EditFactory.model("truck_comments")
            property var unknown: EditFactory.model("Trucks", root)
            property bool newFile: EditFactory.isEditable("truck_files", true)
            property bool newComment: EditFactory.isEditable("truck_comments", true)
            property string group: EditFactory.rightName("truck_files")
        }
    )";
    std::unique_ptr<QObject> first;
    std::unique_ptr<QObject> second;
    // Creates the same page twice in one engine, to show that both see the same EditFactory
    // object. Each component ends with its loop step; the objects it made live on in the smart
    // pointers outside the loop.
    for (auto *root : {&first, &second}) {
        QQmlComponent component(&engine);
        component.setData(source, QUrl(QStringLiteral("qrc:/test/editfactory.qml")));
        root->reset(component.create());
        QVERIFY2(*root, qPrintable(component.errorString()));
    }
    QObject *factory = first->property("factory").value<QObject *>();
    QVERIFY(qobject_cast<EditFactory *>(factory));
    // One factory serves the whole engine, so anything it stored would be shared by all pages.
    QCOMPARE(second->property("factory").value<QObject *>(), factory);
    QCOMPARE(factory->parent(), nullptr);

    auto *owned = qobject_cast<BaseFileModel *>(first->property("owned").value<QObject *>());
    QVERIFY(owned);
    // The page passed its root as the owner, so the editor is destroyed together with the page.
    QCOMPARE(owned->parent(), first.get());
    QCOMPARE(owned->tableName(), QStringLiteral("truck_files"));
    QCOMPARE(owned->foreignTable(), QStringLiteral("trucks"));
    auto *orphan = qobject_cast<CommentModel *>(first->property("orphan").value<QObject *>());
    QVERIFY(orphan);
    // Made without an owner. Qt leaves a parentless object returned to QML to the engine, and the
    // page's property holds the reference that keeps it from being collected.
    QCOMPARE(orphan->parent(), nullptr);
    // A wrong name gives the page null, even when an owner is passed.
    QCOMPARE(first->property("unknown").value<QObject *>(), nullptr);
    QCOMPARE(first->property("newFile").toBool(), false);
    QCOMPARE(first->property("newComment").toBool(), false);
    QCOMPARE(first->property("group").toString(), QStringLiteral("trucks"));
}

// The application object has to exist before the tests run: the delete watch installs itself on
// it, and waiting for signals needs its event handling. The return value is that of Qt Test, which
// is 0 only when nothing failed.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TablesFactoryTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_tablesfactory.moc"
