// The record lists of the truck and trailer editors against the stand-in: each
// list's class, keys, sort, page size and columns, the binding to the unit's id,
// the counters, the attach and delete actions, the due charges, the inspection
// file actions and the orders filter.
#include "../network/networkfixture.h"
#include "core/datetime/datehelper.h"
#include "core/rights/rightschecker.h"
#include "editmodelwaits.h"
#include "gui/models/pickers/searchmulticomboboxmodel.h"
#include "gui/models/tables/columnsmodel.h"
#include "gui/models/tables/httptablelistmodel.h"
#include "gui/models/tables/sqltablecolumn.h"
#include "gui/models/tables/tablefiltercolumn.h"
#include "gui/models/tables/tablefiltermodel.h"
#include "gui/models/trailers/trailermodel.h"
#include "gui/models/trucks/truckmodel.h"
#include "temporaryhome.h"
#include "testwaits.h"

#include <QAbstractItemModelTester>
#include <QCryptographicHash>
#include <QRegularExpression>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The caller owns the returned editor. Only the exact text "truck" gives a TruckModel; every other
// kind gives a TrailerModel, so a new kind of unit needs its own branch here before a data row may
// name it.
std::unique_ptr<EditModel> editorOf(const QString &kind)
{
    if (kind == QLatin1String("truck"))
        return std::make_unique<TruckModel>();
    return std::make_unique<TrailerModel>();
}

// Looks a list up by its property name, so one test body can serve both editors. The table still
// belongs to the editor, so the pointer must not be used after the editor is gone. The result is
// null when the property is absent or holds some other kind of object.
HttpTableListModel *tableOf(EditModel &editor, const QByteArray &property)
{
    // A variant may hold the list under a pointer type that does not read back as QObject*. A null
    // here therefore leads to a second read as TableModel*, and the final cast narrows whichever
    // read succeeded. The cast accepts null and passes it on.
    QObject *table = editor.property(property).value<QObject *>();
    if (!table)
        table = editor.property(property).value<TableModel *>();
    return qobject_cast<HttpTableListModel *>(table);
}

} // namespace

class TestUnitSubRecords : public QObject
{
    Q_OBJECT

    std::unique_ptr<TemporaryHome> home;
    // Started in initTestCase() and shared by all tests, so anything a test scripts or journals
    // stays in it until init() clears both.
    std::unique_ptr<StandInServer> server;
    // Declared after the server so that it is destroyed before it, as members go in reverse order.
    // cleanup() already drops it after each test, which keeps a session from reaching into the
    // next one.
    std::unique_ptr<ClientSession> session;

    // The calls of `method` on exactly `path` (query left aside).
    QJsonArray sent(const QString &path, const QByteArray &method = "GET") const
    {
        QJsonArray calls;
        // The journal's own path argument is only a first sieve; the comparison below decides.
        // With "trucks/1/counters", an entry "/api/app/trucks/1/counters?tabs=tickets" loses its
        // query and matches, while a longer path such as "trucks/1/charges/list" is not counted as
        // "trucks/1/charges".
        for (const QJsonValue &entry : server->journal(path, method)) {
            if (entry["path"].toString().section(QLatin1Char('?'), 0, 0) == "/api/app/" + path)
                calls.append(entry);
        }
        return calls;
    }
    // The calls on the units and their records, in order, as "<method> <path>"
    // without "/api/app/" and the query (the session's own calls left aside).
    QStringList paths(const QByteArray &method = {}) const
    {
        // Maintenances and vehicle inspections are listed beside the units because their records
        // are deleted under their own root, for example "maintenances/5". A new root must be added
        // here, or its calls stay invisible to the tests that compare paths().
        static const QRegularExpression units(QStringLiteral("^(trucks|trailers|maintenances|vehicle-inspections)/"));
        QStringList list;
        for (const QJsonValue &entry : server->journal({}, method)) {
            // The prefix "/api/app/" is nine characters long, so
            // "/api/app/trucks/1/tolls/list?x=1" becomes "trucks/1/tolls/list".
            const QString path = entry["path"].toString().section(QLatin1Char('?'), 0, 0).mid(9);
            if (units.match(path).hasMatch())
                list.append(entry["method"].toString() + QLatin1Char(' ') + path);
        }
        return list;
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void tables_data();
    void tables();
    void layoutKeyHoldsTheTitles();
    void noRequestBeforeAnId();
    void binding_data();
    void binding();
    void bindingWithAnEmptyId();
    void counters();
    void countersReply_data();
    void countersReply();
    void actions_data();
    void actions();
    void createChargesOneAtATime();
    void viewInspection_data();
    void viewInspection();
    void downloadInspection_data();
    void downloadInspection();
    void inspectionFileName();
    void ordersFilterModel_data();
    void ordersFilterModel();
};

void TestUnitSubRecords::initTestCase()
{
    home = std::make_unique<TemporaryHome>();
    server = std::make_unique<StandInServer>();
    QVERIFY2(server->isRunning(), qPrintable(server->errorString()));
    prepareClientFor(*server);
    // With a fixed clock, code that takes the current time from DateHelper gets the same moment on
    // every run.
    DateHelper::setClock([] { return QDateTime(QDate(2026, 5, 14), QTime(10, 0), Qt::UTC); });
}

void TestUnitSubRecords::init()
{
    // Scripts and journal are emptied before the sign-in, so a reply left over from the previous
    // row cannot answer this one. The sign-in's own calls come after the clearing, which is why
    // paths() filters by root instead of expecting an empty journal.
    server->clearScripts();
    server->clearJournal();
    session = std::make_unique<ClientSession>(*server);
    QVERIFY(session->signIn(*server));
    // The rights checker is a single shared instance that outlives the session, so user type and
    // id are set again for each row rather than inherited from whatever ran before.
    RightsChecker::instance().setUserType(RightsChecker::AdministratorType);
    RightsChecker::instance().setUserId(0);
}

void TestUnitSubRecords::cleanup()
{
    session.reset();
}

// Key and table name are separate on purpose. The key names the column layout and is distinct for
// each list, while the table name may be shared: "truck_claims" and "trailer_claims" both read
// "claims". A column text such as "date|Date|130|5|132|13" must match the string tables() builds,
// field by field and in column order.
void TestUnitSubRecords::tables_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("tableName");
    QTest::addColumn<QString>("sort");
    QTest::addColumn<QStringList>("columns"); // "name|title|width|type|alignment|flags"; empty: the class's own
    QTest::newRow("truck inspections") << "truck" << QByteArray("inspectionModel") << "HttpTableListModel" << "truck_inspections" << "truck_inspections" << "id"
        << QStringList{"id|ID|50|0|1|13", "date|Date|130|5|132|13", "type|Type|180|45|1|13", "fileName|File Name|150|0|1|13", "odometer|Odometer|100|0|1|13", "comments|Comments|500|0|1|9"};
    QTest::newRow("truck files") << "truck" << QByteArray("filesModel") << "FilesListHttpModel" << "truck_files" << "truck_files" << "date"
        << QStringList{"id|ID|50|0|1|13", "date|Date|130|5|132|9", "name|Name|250|0|1|13", "expiration|Expiration|110|4|132|13", "comments|Comments|500|0|1|9"};
    // An empty column list makes tables() stop after the key, table name, page size and path
    // checks. The sort given here is then not compared either.
    QTest::newRow("truck comments") << "truck" << QByteArray("commentsModel") << "TruckCommentsListModel" << "truck_comments" << "truck_comments" << "id"
        << QStringList{};
    QTest::newRow("truck charges") << "truck" << QByteArray("chargesModel") << "HttpTableListModel" << "truck_charges" << "truck_charges" << "date"
        << QStringList{"id|ID|100|0|1|13", "type|Type|100|35|132|9", "recurringChargeId|Recurring Charge ID|170|0|1|9", "date|Date|110|4|132|9", "rate|Rate|110|1|2|9", "invoicingCompany|Invoicing Company|150|0|1|9", "expenseAccount|Expense Account|150|0|1|9", "vendorName|Vendor|150|0|1|9", "description|Description|200|0|1|9"};
    QTest::newRow("truck recurring charges") << "truck" << QByteArray("recurringChargesModel") << "HttpTableListModel" << "truck_recurring_charges" << "truck_recurring_charges" << "id"
        << QStringList{"id|ID|100|0|1|13", "type|Type|100|35|132|9", "dateFrom|Start Date|110|4|132|9", "dateTo|End Date|110|4|132|9", "rate|Rate|110|1|2|9", "invoicingCompany|Invoicing Company|150|0|1|1", "expenseAccount|Expense Account|150|0|1|1", "vendorName|Vendor|150|0|1|1", "recurring|Frequency|100|36|1|9", "recurringChargeDay|Charge Day|120|37|1|1", "description|Description|200|0|1|9"};
    // Key and table name differ here, so this list's layout key does not contain the table name
    // "fuel_card_transactions"; layoutKeyHoldsTheTitles() checks the same from the other side. The
    // default sort is on transactionDate, not on id or date.
    QTest::newRow("truck fuel cards") << "truck" << QByteArray("fuelCardTransactionsModel") << "HttpTableListModel" << "truck_fuel_cards" << "fuel_card_transactions" << "transactionDate"
        << QStringList{"id|ID|100|0|1|13", "transactionDate|Transaction Date|110|5|132|9", "cardNumber|Card #|80|0|1|9", "invoice|Invoice|100|0|1|9", "unit|Unit|100|0|1|9", "locationName|Location|150|0|1|1", "city|City|150|0|1|9", "state|State|50|0|1|9", "item|Item|50|0|1|9", "discount|Discount|110|1|2|9", "fees|Fees|110|1|2|9", "amount|Amount|110|1|2|9", "total|Total|110|1|2|9"};
    QTest::newRow("truck odometers") << "truck" << QByteArray("odometersTableModel") << "HttpTableListModel" << "truck_odometers" << "truck_odometers" << "id"
        << QStringList{"id|ID|50|0|1|13", "date|Date|130|5|132|9", "odometer|Odometer|130|0|1|9", "comments|Comments|500|0|1|9"};
    QTest::newRow("truck maintenance") << "truck" << QByteArray("maintenancesTableModel") << "HttpTableListModel" << "truck_maintenance" << "maintenances" << "id"
        << QStringList{"id|ID|50|0|1|13", "dateFrom|Date From|130|5|132|9", "dateTo|Date To|130|5|132|9", "invoiceNumber|Invoice Number|130|0|1|9", "odometer|Odometer|130|0|1|9", "amount|Amount|120|1|1|9", "invoicingCompany|Invoicing Company|130|0|1|9", "expenseAccount|Expense Account|140|0|1|9", "description|Description|500|0|1|9"};
    QTest::newRow("truck tolls") << "truck" << QByteArray("tollsTableModel") << "HttpTableListModel" << "truck_tolls" << "tolls" << "id"
        << QStringList{"id|ID|50|0|1|13", "driverName|Driver|130|0|1|9", "transactionDate|Transaction Date|130|5|132|9", "postDate|Post Date|130|5|132|9", "amount|Amount|130|1|1|9", "location|Location|250|0|1|9"};
    QTest::newRow("truck tickets") << "truck" << QByteArray("ticketsTableModel") << "HttpTableListModel" << "truck_tickets" << "tickets" << "id"
        << QStringList{"id|ID|50|0|1|13", "ticketNumber|Ticket #|130|0|1|9", "status|Status|130|26|1|9", "dot|DOT Recordable|130|2|1|9", "state|State|130|0|1|9", "violationCode|Violation #|130|0|1|9", "amount|Amount|130|1|1|9"};
    QTest::newRow("truck claims") << "truck" << QByteArray("claimsTableModel") << "HttpTableListModel" << "truck_claims" << "claims" << "id"
        << QStringList{"id|ID|50|0|1|13", "caseNumber|File #|130|0|1|9", "status|Status|70|13|1|9", "dateOfLost|Date Of Loss|130|5|132|9", "locationName|Location of Loss|130|0|1|9", "driverName|Driver|130|0|1|9", "truckName|Truck|130|0|1|9", "fileNumber|3rd Party File Number|130|0|1|9"};
    QTest::newRow("truck accidents") << "truck" << QByteArray("accidentsTableModel") << "HttpTableListModel" << "truck_accidents" << "accidents" << "id"
        << QStringList{"id|ID|50|0|1|13", "caseNumber|File #|130|0|1|9", "status|Status|70|29|1|9", "dateOfLost|Date Of Loss|130|5|132|9", "locationName|Location|130|0|1|9", "driverName|Driver|130|0|1|9", "trailerName|Trailer|130|0|1|9", "claimantName|Claimant Name|130|0|1|9"};
    QTest::newRow("truck vehicle inspections") << "truck" << QByteArray("vehicleInspectionModel") << "HttpTableListModel" << "truck_vehicle_inspections" << "vehicle_inspections" << "id"
        << QStringList{"id|ID|50|0|1|13", "userName|User|130|0|1|9", "type|Type|150|50|1|9", "date|Date|130|5|132|9", "driverName|Driver|130|0|1|9", "miles|Miles|120|0|1|9", "nextOilChange|Next Oil Change|200|0|1|9"};
    QTest::newRow("truck inventory") << "truck" << QByteArray("inventoryModel") << "HttpTableListModel" << "truck_inventory" << "truck_inventory" << "id"
        << QStringList{"id|ID|50|0|1|13", "date|Date|130|4|132|9", "quantity|Quantity|100|0|1|9", "name|Name|150|0|1|9", "comments|Comments|150|0|1|9"};
    // Close to the truck's inspections but not interchangeable: the type column has type 46
    // instead of 45, the file name is 130 wide instead of 150, and serviceHours stands where the
    // truck has odometer.
    QTest::newRow("trailer inspections") << "trailer" << QByteArray("inspectionsModel") << "HttpTableListModel" << "trailer_inspections" << "trailer_inspections" << "id"
        << QStringList{"id|ID|50|0|1|13", "date|Date|130|5|132|13", "type|Type|180|46|1|13", "fileName|File Name|130|0|1|13", "serviceHours|Service Hours|140|0|1|13", "comments|Comments|500|0|1|9"};
    QTest::newRow("trailer files") << "trailer" << QByteArray("filesModel") << "FilesListHttpModel" << "trailer_files" << "trailer_files" << "date"
        << QStringList{"id|ID|50|0|1|13", "date|Date|130|5|132|9", "name|Name|250|0|1|13", "expiration|Expiration|110|4|132|9", "comments|Comments|500|0|1|9"};
    QTest::newRow("trailer comments") << "trailer" << QByteArray("commentsModel") << "TrailerCommentsListModel" << "trailer_comments" << "trailer_comments" << "id"
        << QStringList{};
    QTest::newRow("trailer charges") << "trailer" << QByteArray("chargesModel") << "HttpTableListModel" << "trailer_charges" << "trailer_charges" << "date"
        << QStringList{"id|ID|100|0|1|13", "type|Type|100|38|132|9", "recurringChargeId|Recurring Charge ID|170|0|1|9", "date|Date|110|4|132|9", "rate|Rate|110|1|2|9", "invoicingCompany|Invoicing Company|150|0|1|9", "expenseAccount|Expense Account|150|0|1|9", "vendorName|Vendor|150|0|1|9", "description|Description|200|0|1|9"};
    // The trailer's charge columns use their own type numbers: 38, 39 and 40 for type, frequency
    // and charge day, where the truck's have 35, 36 and 37. Copying a truck row here would
    // therefore fail on those three columns.
    QTest::newRow("trailer recurring charges") << "trailer" << QByteArray("recurringChargesModel") << "HttpTableListModel" << "trailer_recurring_charges" << "trailer_recurring_charges" << "id"
        << QStringList{"id|ID|100|0|1|13", "type|Type|100|38|132|9", "dateFrom|Start Date|110|4|132|9", "dateTo|End Date|110|4|132|9", "rate|Rate|110|1|2|9", "invoicingCompany|Invoicing Company|150|0|1|1", "expenseAccount|Expense Account|150|0|1|1", "vendorName|Vendor|150|0|1|1", "recurring|Frequency|100|39|1|9", "recurringChargeDay|Charge Day|120|40|1|1", "description|Description|200|0|1|9"};
    QTest::newRow("trailer maintenance") << "trailer" << QByteArray("maintenanceTableModel") << "HttpTableListModel" << "trailer_maintenance" << "maintenances" << "id"
        << QStringList{"id|ID|50|0|1|13", "dateFrom|Date From|130|5|132|9", "dateTo|Date To|130|5|132|9", "invoiceNumber|Invoice Number|130|0|1|9", "amount|Amount|120|1|1|9", "invoicingCompany|Invoicing Company|130|0|1|9", "expenseAccount|Expense Account|140|0|1|9", "description|Description|500|0|1|9"};
    QTest::newRow("trailer engine hours") << "trailer" << QByteArray("engineHoursTableModel") << "HttpTableListModel" << "trailer_engine_hours" << "trailer_engine_hours" << "id"
        << QStringList{"id|ID|50|0|1|13", "date|Date|130|5|132|9", "engineHours|Engine Hours|130|0|1|9"};
    // Same columns as the truck's claims except for the last title, "3rd Party Claim Number"
    // against "3rd Party File Number". The titles feed the layout key, so changing one also
    // changes the key.
    QTest::newRow("trailer claims") << "trailer" << QByteArray("claimsTableModel") << "HttpTableListModel" << "trailer_claims" << "claims" << "id"
        << QStringList{"id|ID|50|0|1|13", "caseNumber|File #|130|0|1|9", "status|Status|70|13|1|9", "dateOfLost|Date Of Loss|130|5|132|9", "locationName|Location of Loss|130|0|1|9", "driverName|Driver|130|0|1|9", "truckName|Truck|130|0|1|9", "fileNumber|3rd Party Claim Number|130|0|1|9"};
    // Each unit's accidents name the other unit: the trailer's list shows truckName where the
    // truck's list shows trailerName.
    QTest::newRow("trailer accidents") << "trailer" << QByteArray("accidentsTableModel") << "HttpTableListModel" << "trailer_accidents" << "accidents" << "id"
        << QStringList{"id|ID|50|0|1|13", "caseNumber|File #|130|0|1|9", "status|Status|70|29|1|9", "dateOfLost|Date Of Loss|130|5|132|9", "locationName|Location|130|0|1|9", "driverName|Driver|130|0|1|9", "truckName|Truck|130|0|1|9", "claimantName|Claimant Name|130|0|1|9"};
}

void TestUnitSubRecords::tables()
{
    QFETCH(QString, editor);
    QFETCH(QByteArray, property);
    QFETCH(QString, className);
    QFETCH(QString, key);
    QFETCH(QString, tableName);
    QFETCH(QString, sort);
    QFETCH(QStringList, columns);

    // The editor must outlive both the table pointer and the model tester below. Being declared
    // first, it is destroyed last.
    const std::unique_ptr<EditModel> model = editorOf(editor);
    HttpTableListModel *table = tableOf(*model, property);
    QVERIFY(table);
    // The tester checks the model's answers at construction and again on each change the model
    // signals. In this mode a broken rule is reported as a failure of the current test row.
    QAbstractItemModelTester tester(table, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(QString::fromLatin1(table->metaObject()->className()), className);
    QCOMPARE(table->parent(), model.get());
    // Only the readable part of the key is compared, for example "ColumnOptions_0_truck_tolls_".
    // The rest is a hash of the titles, which layoutKeyHoldsTheTitles() covers for one list.
    QVERIFY2(table->columnOptionsKey().startsWith(QStringLiteral("ColumnOptions_0_%1_").arg(key)),
             qPrintable(table->columnOptionsKey()));
    QCOMPARE(table->tableName(), tableName);
    QCOMPARE(table->limitCount(), 25);
    QVERIFY(table->path().isEmpty());
    if (columns.isEmpty())
        return;

    ColumnsModel *set = table->columns();
    // The column definitions are children of the columns model, and findChildren() returns them in
    // child order. The size check below makes definitions.at(row) valid for every row and catches
    // a definition that the model does not show.
    const QList<SqlTableColumn *> definitions = set->findChildren<SqlTableColumn *>(Qt::FindDirectChildrenOnly);
    QCOMPARE(definitions.size(), set->rowCount());
    QString sorted;
    QStringList actual;
    for (int row = 0; row < set->rowCount(); ++row) {
        const QModelIndex index = set->index(row, 0);
        QCOMPARE(index.data(ColumnsModel::IdRole).toInt(), row);
        // If no column is marked as the default sort, the name stays empty and the comparison
        // after the loop fails. If several were marked, the last would win, so the loop itself
        // does not prove that there is just one. The default direction has to be descending.
        if (index.data(ColumnsModel::DefaultSortedColumnRole).toBool()) {
            sorted = index.data(ColumnsModel::NameRole).toString();
            QCOMPARE(index.data(ColumnsModel::DefaultSortOrderRole).toInt(), int(Qt::DescendingOrder));
        }
        const SqlTableColumn *column = definitions.at(row);
        // The Hidden bit is masked out because it is a state and not part of the definition; the
        // check that follows covers it through HiddenRole. The id column of the odometers list,
        // for instance, yields "id|ID|50|0|1|13".
        actual.append(QStringLiteral("%1|%2|%3|%4|%5|%6")
                          .arg(column->name(), column->title())
                          .arg(column->width())
                          .arg(int(column->type()))
                          .arg(column->alignment())
                          .arg(column->flags() & ~SqlTableColumn::Hidden));
        // Columns without "shown by default" start hidden.
        QCOMPARE(index.data(ColumnsModel::HiddenRole).toBool(), !(column->flags() & SqlTableColumn::ShownByDefault));
    }
    QCOMPARE(sorted, sort);
    QCOMPARE(actual, columns);
}

void TestUnitSubRecords::layoutKeyHoldsTheTitles()
{
    TruckModel truck;
    // The hash input is the titles "ID", "Date", "Odometer" and "Comments" in column order, with
    // nothing between them. Renaming, adding or moving a column therefore gives the list a new
    // key.
    const QByteArray titles = "IDDateOdometerComments";
    QCOMPARE(truck.odometersTableModel()->columnOptionsKey(),
             QStringLiteral("ColumnOptions_0_truck_odometers_")
                 + QString::fromLatin1(QCryptographicHash::hash(titles, QCryptographicHash::Md5).toHex()));
    // The truck's fuel-card list keeps a layout apart from the main list's.
    QVERIFY(!truck.fuelCardTransactionsModel()->columnOptionsKey().contains(QStringLiteral("_fuel_card_transactions_")));
}

void TestUnitSubRecords::noRequestBeforeAnId()
{
    TruckModel truck;
    TrailerModel trailer;
    // Both pointers are cast to the common base because a braced list in a range loop needs a
    // single element type.
    for (EditModel *model : {static_cast<EditModel *>(&truck), static_cast<EditModel *>(&trailer)}) {
        // Walking the editor's direct children instead of naming properties means that a newly
        // added list is covered here without a change to the test.
        for (QObject *child : model->findChildren<HttpTableModel *>(Qt::FindDirectChildrenOnly)) {
            auto *table = qobject_cast<HttpTableModel *>(child);
            // Neither editor was given an id, so the list has no path yet. Selecting must then
            // leave the count at 0 and send nothing.
            table->select();
            QCOMPARE(table->totalCount(), 0);
        }
    }
    // There is no signal to wait for when nothing should happen. Several rounds of the event loop
    // give a queued request the chance to be sent before the journal is read.
    for (int pass = 0; pass < 20; ++pass)
        QCoreApplication::processEvents();
    QCOMPARE(paths(), QStringList());
}

void TestUnitSubRecords::binding_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QString>("segment");
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("filter");
    // Each entry holds the property, the path segment, the counter's tab name and the filter
    // column. Segment and tab often differ: the odometers are listed under "odometers" but counted
    // as "odometer", and "engine-hours" is counted as "engineHour". An empty filter column means
    // the list must have no filter model at all.
    const char *const truck[][4] = {
        {"inspectionModel", "inspections", "inspections", ""}, {"filesModel", "files", "files", ""},
        {"commentsModel", "comments", "comments", ""},
        {"fuelCardTransactionsModel", "fuel-card-transactions", "fuelCardTransactions", "TruckID"},
        {"odometersTableModel", "odometers", "odometer", "TruckID"},
        {"maintenancesTableModel", "maintenance", "maintenance", "TruckID"},
        {"tollsTableModel", "tolls", "tollTransactions", "TruckID"}, {"ticketsTableModel", "tickets", "tickets", "TruckID"},
        {"claimsTableModel", "claims", "claims", "TruckID"}, {"accidentsTableModel", "accidents", "accidents", "TruckID"},
        {"vehicleInspectionModel", "vehicle-inspection", "vehicleInspection", "TruckID"},
        {"inventoryModel", "inventory", "inventory", "TruckID"}, {"chargesModel", "charges", "charges", "TruckID"},
        {"recurringChargesModel", "recurring-charges", "recurringCharges", "TruckID"}};
    const char *const trailer[][4] = {
        {"inspectionsModel", "inspections", "inspections", ""}, {"filesModel", "files", "files", ""},
        {"engineHoursTableModel", "engine-hours", "engineHour", "TrailerID"}, {"commentsModel", "comments", "comments", ""},
        {"maintenanceTableModel", "maintenance", "maintenance", "TrailerID"},
        {"claimsTableModel", "claims", "claims", "TrailerID"}, {"accidentsTableModel", "accidents", "accidents", "TrailerID"},
        {"chargesModel", "charges", "charges", "TrailerID"},
        {"recurringChargesModel", "recurring-charges", "recurringCharges", "TrailerID"}};
    for (const auto &row : truck)
        QTest::addRow("truck %s", row[0]) << "truck" << QByteArray(row[0]) << row[1] << row[2] << row[3];
    for (const auto &row : trailer)
        QTest::addRow("trailer %s", row[0]) << "trailer" << QByteArray(row[0]) << row[1] << row[2] << row[3];
}

void TestUnitSubRecords::binding()
{
    QFETCH(QString, editor);
    QFETCH(QByteArray, property);
    QFETCH(QString, segment);
    QFETCH(QString, tab);
    QFETCH(QString, filter);
    const std::unique_ptr<EditModel> model = editorOf(editor);
    const QString units = editor + QLatin1Char('s');
    // Two ids in a row show that binding replaces the earlier one. After "2" and then "1", path,
    // foreign key and filter value must all speak of unit 1.
    model->setItemId(QStringLiteral("2"));
    model->setItemId(QStringLiteral("1"));
    HttpTableListModel *table = tableOf(*model, property);
    QCOMPARE(table->path(), QStringLiteral("%1/1/%2").arg(units, segment));
    QCOMPARE(table->foreignKeyId(), 1u);
    if (filter.isEmpty()) {
        QVERIFY(!table->filterModel());
    } else {
        QVERIFY(table->filterModel());
        // A single condition after two bindings proves that the second id did not add another
        // condition beside the first, which would leave the list asking for two units at once.
        QCOMPARE(table->filterModel()->columns().size(), 1);
        const TableFilterColumn *condition = table->filterModel()->columns().first();
        QCOMPARE(condition->name(), filter);
        QCOMPARE(condition->value().toString(), QStringLiteral("1"));
    }
    // Binding asks for nothing; one select lists the records and refreshes the tab's counter.
    QCOMPARE(paths(), QStringList());
    // The spy is created before select() so that the signal cannot be missed. The wait returns
    // false after five seconds without rows, which fails the row here instead of at a later count.
    QSignalSpy loaded(table, &HttpTableModel::rowsLoaded);
    table->select();
    QVERIFY(loaded.wait(5000));
    QCOMPARE(sent(QStringLiteral("%1/1/%2/list").arg(units, segment)).size(), 1);
    // The counters call is separate from the list call and may still be on its way when the rows
    // arrive, hence the polling. Its query must consist of exactly one pair, for example
    // tabs=odometer, so that the other tabs are not counted again.
    QTRY_COMPARE(sent(QStringLiteral("%1/1/counters").arg(units)).size(), 1);
    QCOMPARE(StandInServer::queryOf(sent(QStringLiteral("%1/1/counters").arg(units)).first()),
             (QList<QPair<QString, QString>>{{"tabs", tab}}));
    QTRY_VERIFY(table->totalCount() >= 2);
    // Total and loaded rows agree only because the demo records of unit 1 fit on one page of 25.
    // With more demo records than that, this comparison would have to change.
    QCOMPARE(table->totalCount(), table->rowCount());
}

void TestUnitSubRecords::bindingWithAnEmptyId()
{
    TruckModel truck;
    // An id is bound first so that the empty one has something to clear. A fresh editor would pass
    // the checks on empty paths without doing any work.
    truck.setItemId(QStringLiteral("5"));
    QCOMPARE(truck.fuelCardsModel()->ownerId(), QStringLiteral("5"));
    truck.setItemId(QString());
    // The pickers follow; no list keeps the other truck's path, none builds "trucks//...".
    QCOMPARE(truck.fuelCardsModel()->ownerId(), QString());
    QCOMPARE(truck.transpondersModel()->ownerId(), QString());
    QVERIFY(truck.tollsTableModel()->path().isEmpty());
    QVERIFY(qobject_cast<HttpTableModel *>(truck.inspectionModel())->path().isEmpty());
    // Files and comments keep their binding.
    QCOMPARE(truck.filesModel()->property("path").toString(), QStringLiteral("trucks/5/files"));
    // Selecting the list that has just lost its path is the case most likely to produce a request
    // without an id, so it is tried before searching the journal for "trucks//".
    truck.tollsTableModel()->select();
    for (int pass = 0; pass < 20; ++pass)
        QCoreApplication::processEvents();
    QCOMPARE(server->journal(QStringLiteral("trucks//")).size(), 0);
}

void TestUnitSubRecords::counters()
{
    TruckModel truck;
    truck.setTableName(QStringLiteral("trucks"));
    // Loading the record is enough to fill the counters: no list is selected in this test, so the
    // totals polled below can only come from the counters reply.
    QVERIFY(loadAndSettle(truck, QStringLiteral("1")));
    for (QByteArray property : {"inspectionModel", "filesModel", "commentsModel", "fuelCardTransactionsModel",
                                "odometersTableModel", "maintenancesTableModel", "tollsTableModel", "ticketsTableModel",
                                "claimsTableModel", "accidentsTableModel", "vehicleInspectionModel", "inventoryModel",
                                "chargesModel", "recurringChargesModel"})
        QTRY_VERIFY2(tableOf(truck, property)->totalCount() >= 2, property.constData());
    // One request without a "tabs" query has to serve all the lists checked above. This is the
    // counterpart of binding(), where selecting one list asks for its own tab only.
    QCOMPARE(sent(QStringLiteral("trucks/1/counters")).size(), 1);
    QVERIFY(StandInServer::queryOf(sent(QStringLiteral("trucks/1/counters")).first()).isEmpty());

    TrailerModel trailer;
    trailer.setTableName(QStringLiteral("trailers"));
    QVERIFY(loadAndSettle(trailer, QStringLiteral("1")));
    for (QByteArray property : {"inspectionsModel", "filesModel", "commentsModel", "engineHoursTableModel",
                                "accidentsTableModel", "claimsTableModel", "maintenanceTableModel", "chargesModel",
                                "recurringChargesModel"})
        QTRY_VERIFY2(tableOf(trailer, property)->totalCount() >= 2, property.constData());
}

void TestUnitSubRecords::countersReply_data()
{
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<int>("tickets");
    QTest::addColumn<int>("tolls");
    QTest::newRow("counts") << answer(200, QJsonObject{{"tickets", 4}, {"tollTransactions", 6}}) << 4 << 6;
    // Numbers sent as text are still read, so "4" counts as 4. Text that is not a number counts as
    // 0 and does not keep the old value.
    QTest::newRow("counts as text") << answer(200, QJsonObject{{"tickets", "4"}, {"tollTransactions", "x"}}) << 4 << 0;
    // A successful reply that leaves a counter out resets it: tickets goes from the preset 9 to 0.
    // A failed reply, in the next row, leaves both at 9.
    QTest::newRow("a missing counter is 0") << answer(200, QJsonObject{{"tollTransactions", 6}}) << 0 << 6;
    QTest::newRow("failure changes nothing") << answer(500, QJsonObject{{"message", "down"}}) << 9 << 9;
}

void TestUnitSubRecords::countersReply()
{
    QFETCH(QJsonObject, reply);
    QFETCH(int, tickets);
    QFETCH(int, tolls);
    TruckModel truck;
    truck.setTableName(QStringLiteral("trucks"));
    // Both totals start at 9, a value no reply contains. A result of 0 then means the reply reset
    // the counter, and 9 means it was left alone.
    truck.ticketsTableModel()->setTotalCount(9);
    truck.tollsTableModel()->setTotalCount(9);
    server->script("GET", "trucks/1/counters", {reply});
    QSignalSpy errors(&truck, &EditModel::error);
    QVERIFY(loadAndSettle(truck, QStringLiteral("1")));
    QTRY_COMPARE(sent(QStringLiteral("trucks/1/counters")).size(), 1);
    // Needed for the failure row above all. There the expected 9 is already in place before the
    // reply is handled, so the polling comparison would pass at once and prove nothing without
    // these rounds.
    for (int pass = 0; pass < 50; ++pass)
        QCoreApplication::processEvents();
    QTRY_COMPARE(truck.ticketsTableModel()->totalCount(), tickets);
    QCOMPARE(truck.tollsTableModel()->totalCount(), tolls);
    // Counters are refreshed in the background, so even a 500 reply must not reach the user as an
    // error.
    QCOMPARE(errors.size(), 0);
}

void TestUnitSubRecords::actions_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QByteArray>("method");   // the editor's invokable
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("request");     // "" when nothing is sent
    QTest::addColumn<QStringList>("reloaded"); // list paths selected on success, in order

    // An empty request text means that the action must refuse the id and send nothing. Such a row
    // also has an empty reload list, since actions() returns before looking at it.
    auto row = [](const char *tag, const char *editor, const char *method, const char *id, const char *request,
                  const QStringList &reloaded) {
        QTest::newRow(tag) << editor << QByteArray(method) << id << request << reloaded;
    };
    row("truck addAccident", "truck", "addAccident", "5", "POST trucks/1/accidents/5", {"trucks/1/accidents"});
    row("truck addClaim", "truck", "addClaim", "5", "POST trucks/1/claims/5", {"trucks/1/claims"});
    row("truck addFuelCardTransaction", "truck", "addFuelCardTransaction", "5", "POST trucks/1/fuel-card-transactions/5",
        {"trucks/1/fuel-card-transactions"});
    row("truck addTicket", "truck", "addTicket", "5", "POST trucks/1/tickets/5", {"trucks/1/tickets"});
    row("truck addToll", "truck", "addToll", "5", "POST trucks/1/tolls/5", {"trucks/1/tolls"});
    row("truck addToll empty id", "truck", "addToll", "", "", {});
    row("truck deleteAccident", "truck", "deleteAccident", "5", "DELETE trucks/1/accidents/5", {"trucks/1/accidents"});
    row("truck deleteClaim", "truck", "deleteClaim", "5", "DELETE trucks/1/claims/5", {"trucks/1/claims"});
    row("truck deleteFuelCardTransaction", "truck", "deleteFuelCardTransaction", "5",
        "DELETE trucks/1/fuel-card-transactions/5", {"trucks/1/fuel-card-transactions"});
    row("truck deleteTicket", "truck", "deleteTicket", "5", "DELETE trucks/1/tickets/5", {"trucks/1/tickets"});
    row("truck deleteToll", "truck", "deleteToll", "5", "DELETE trucks/1/tolls/5", {"trucks/1/tolls"});
    row("truck deleteCharge", "truck", "deleteCharge", "5", "DELETE trucks/1/charges/5", {"trucks/1/charges"});
    // "0" is refused just like an empty id, so a row without a saved record cannot lead to a
    // delete call.
    row("truck deleteCharge zero", "truck", "deleteCharge", "0", "", {});
    row("truck deleteInspection", "truck", "deleteInspection", "5", "DELETE trucks/1/inspections/5",
        {"trucks/1/inspections"});
    row("truck deleteInventory", "truck", "deleteInventory", "5", "DELETE trucks/1/inventory/5", {"trucks/1/inventory"});
    // A maintenance record is deleted under its own root, without the unit in the path, yet the
    // list reloaded afterwards is the one bound to the unit. Vehicle inspections follow the same
    // pattern.
    row("truck deleteMaintenance", "truck", "deleteMaintenance", "5", "DELETE maintenances/5", {"trucks/1/maintenance"});
    // Deleting an odometer reading reloads the inspections as well, after the odometers. The order
    // matters because actions() compares the whole sequence of calls.
    row("truck deleteOdometer", "truck", "deleteOdometer", "5", "DELETE trucks/1/odometers/5",
        {"trucks/1/odometers", "trucks/1/inspections"});
    row("truck deleteRecurringCharge", "truck", "deleteRecurringCharge", "5", "DELETE trucks/1/recurring-charges/5",
        {"trucks/1/recurring-charges", "trucks/1/charges"});
    row("truck deleteVehicleInspection", "truck", "deleteVehicleInspection", "5", "DELETE vehicle-inspections/5",
        {"trucks/1/vehicle-inspection"});
    row("truck deleteVehicleInspection empty", "truck", "deleteVehicleInspection", "", "", {});
    // An id that is not a number is not refused; it goes into the path as it is, as a single
    // segment.
    row("truck letters as one segment", "truck", "deleteInspection", "abc", "DELETE trucks/1/inspections/abc",
        {"trucks/1/inspections"});
    row("trailer addAccident", "trailer", "addAccident", "5", "POST trailers/1/accidents/5", {"trailers/1/accidents"});
    row("trailer addClaim", "trailer", "addClaim", "5", "POST trailers/1/claims/5", {"trailers/1/claims"});
    row("trailer deleteAccident", "trailer", "deleteAccident", "5", "DELETE trailers/1/accidents/5",
        {"trailers/1/accidents"});
    row("trailer deleteClaim", "trailer", "deleteClaim", "5", "DELETE trailers/1/claims/5", {"trailers/1/claims"});
    row("trailer deleteCharge", "trailer", "deleteCharge", "5", "DELETE trailers/1/charges/5", {"trailers/1/charges"});
    row("trailer deleteEngineHours", "trailer", "deleteEngineHours", "5", "DELETE trailers/1/engine-hours/5",
        {"trailers/1/engine-hours"});
    row("trailer deleteInspection", "trailer", "deleteInspection", "5", "DELETE trailers/1/inspections/5",
        {"trailers/1/inspections"});
    row("trailer deleteMaintenance", "trailer", "deleteMaintenance", "5", "DELETE maintenances/5",
        {"trailers/1/maintenance"});
    row("trailer deleteRecurringCharge", "trailer", "deleteRecurringCharge", "5", "DELETE trailers/1/recurring-charges/5",
        {"trailers/1/recurring-charges", "trailers/1/charges"});
    row("trailer deleteRecurringCharge zero", "trailer", "deleteRecurringCharge", "0", "", {});
}

void TestUnitSubRecords::actions()
{
    QFETCH(QString, editor);
    QFETCH(QByteArray, method);
    QFETCH(QString, id);
    QFETCH(QString, request);
    QFETCH(QStringList, reloaded);
    const std::unique_ptr<EditModel> model = editorOf(editor);
    model->setItemId(QStringLiteral("1"));
    // The request text is split at the first space: "DELETE trucks/1/tolls/5" gives the verb
    // "DELETE" and the target "trucks/1/tolls/5". For an empty request both are empty, and neither
    // is used.
    const QString target = request.section(QLatin1Char(' '), 1);
    const QByteArray verb = request.section(QLatin1Char(' '), 0, 0).toLatin1();

    // Success: the request, then the lists that show the record.
    if (!request.isEmpty())
        server->script(verb, target, {answer(200, QJsonObject{})});
    QSignalSpy errors(model.get(), &EditModel::error);
    // Calling by name lets one test cover every action, but it requires each to be known to the
    // meta-object system and to take a single QString. A renamed or retyped method makes
    // invokeMethod() return false and fails here.
    QVERIFY(QMetaObject::invokeMethod(model.get(), method.constData(), Q_ARG(QString, id)));
    if (request.isEmpty()) {
        for (int pass = 0; pass < 20; ++pass)
            QCoreApplication::processEvents();
        QCOMPARE(paths(), QStringList());
        QCOMPARE(errors.size(), 0);
        return;
    }
    QTRY_COMPARE(paths("GET").filter(QStringLiteral("/list")).size(), reloaded.size());
    QStringList expected{request};
    for (const QString &list : reloaded)
        expected.append(QStringLiteral("GET ") + list + QStringLiteral("/list"));
    QStringList actual = paths();
    // Each reloaded list also refreshes its counter, and those calls may fall anywhere among the
    // list calls. They are dropped so that the comparison checks only the action followed by the
    // reloads in their given order.
    actual.erase(std::remove_if(actual.begin(), actual.end(), [](const QString &p) { return p.contains("/counters"); }),
                 actual.end());
    QCOMPARE(actual, expected);
    QCOMPARE(errors.size(), 0);

    // Failure: the server's text, no list reloaded.
    server->clearJournal();
    // The same action is repeated on the same editor with a refusal. The errors spy spans both
    // halves and was empty after the first, so the one error expected below must come from this
    // call.
    server->script(verb, target, {answer(409, QJsonObject{{"message", "Held by a settlement"}})});
    QVERIFY(QMetaObject::invokeMethod(model.get(), method.constData(), Q_ARG(QString, id)));
    QTRY_COMPARE(errors.size(), 1);
    QCOMPARE(errors.first().first().toString(), QStringLiteral("Held by a settlement"));
    QCOMPARE(errors.first().at(1).value<EditModel::MessageSize>(), EditModel::TextNormal);
    // Rounds of the event loop give a wrong reload time to show up before its absence is checked.
    for (int pass = 0; pass < 20; ++pass)
        QCoreApplication::processEvents();
    QCOMPARE(paths("GET").filter(QStringLiteral("/list")).size(), 0);
}

void TestUnitSubRecords::createChargesOneAtATime()
{
    for (const QString &kind : {QStringLiteral("truck"), QStringLiteral("trailer")}) {
        server->clearJournal();
        const std::unique_ptr<EditModel> model = editorOf(kind);
        model->setItemId(QStringLiteral("1"));
        const QString path = kind + QStringLiteral("s/1/recurring-charges/create-charges");
        // The two calls follow each other without a return to the event loop, so the first is
        // still unanswered when the second arrives. The second must be dropped, which is why only
        // one POST is expected.
        QVERIFY(QMetaObject::invokeMethod(model.get(), "createRecurringCharges"));
        QVERIFY(QMetaObject::invokeMethod(model.get(), "createRecurringCharges"));
        // The leading slash in the filter is essential: "/charges/list" matches
        // "trucks/1/charges/list" but not "trucks/1/recurring-charges/list", where a hyphen stands
        // before "charges".
        QTRY_COMPARE(paths("GET").filter(QStringLiteral("/charges/list")).size(), 1);
        QCOMPARE(sent(path, "POST").size(), 1);
        QCOMPARE(StandInServer::bodyOf(sent(path, "POST").first()), QJsonObject());
        // Idle again: the next click asks again; a failure is silent.
        server->script("POST", path, {answer(500, QJsonObject{{"message", "down"}})});
        QSignalSpy errors(model.get(), &EditModel::error);
        QVERIFY(QMetaObject::invokeMethod(model.get(), "createRecurringCharges"));
        // A second POST proves that the editor accepts the action again once the first has been
        // answered; a busy state that was not released would keep the count at 1.
        QTRY_COMPARE(sent(path, "POST").size(), 2);
        for (int pass = 0; pass < 50; ++pass)
            QCoreApplication::processEvents();
        QCOMPARE(errors.size(), 0);
        // Still the one reload from the successful call: after a failed one the charges are not
        // listed again.
        QCOMPARE(paths("GET").filter(QStringLiteral("/charges/list")).size(), 1);
    }
}

void TestUnitSubRecords::viewInspection_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QJsonObject>("reply");   // empty: the stand-in's own file
    QTest::addColumn<QString>("fileName");    // shown under it; empty with an error
    QTest::addColumn<QString>("error");
    // The reply is scripted as JSON, which cannot carry raw bytes, so the file body travels as
    // base64.
    const QByteArray pdf = QByteArray("%PDF-1.4 x").toBase64();
    QTest::newRow("demo file") << "truck" << QJsonObject() << "annual-inspection.pdf" << "";
    // The name from the header is reduced to its last part, "../x.pdf" to "x.pdf", so a folder in
    // the header does not reach the name given to showFile.
    QTest::newRow("a path in the header keeps its name")
        << "trailer"
        << QJsonObject{{"status", 200}, {"bodyBase64", QString::fromLatin1(pdf)}, {"contentType", "application/pdf"},
                       {"headers", QJsonObject{{"Content-Disposition", "attachment; filename=\"../x.pdf\""}}}}
        << "x.pdf" << "";
    // Without the header the name stays empty. The editor does not fall back to the "shown.pdf"
    // that the caller passed in.
    QTest::newRow("no header: no name")
        << "truck" << QJsonObject{{"status", 200}, {"bodyBase64", QString::fromLatin1(pdf)}, {"contentType", "application/pdf"}}
        << "" << "";
    QTest::newRow("failure") << "truck" << answer(404, QJsonObject{{"message", "There is no file"}}) << ""
                             << "There is no file";
}

void TestUnitSubRecords::viewInspection()
{
    QFETCH(QString, editor);
    QFETCH(QJsonObject, reply);
    QFETCH(QString, fileName);
    QFETCH(QString, error);
    const std::unique_ptr<EditModel> model = editorOf(editor);
    model->setItemId(QStringLiteral("1"));
    QString id = QStringLiteral("77");
    if (reply.isEmpty()) {
        const QJsonArray rows = server->call("GET", "trucks/1/inspections/list?fields=id,fileName&sort=id", {},
                                             StandInServer::sessionHeaders(server->signIn(
                                                 QLatin1String(StandInServer::kAdministrator), server->demoPassword(),
                                                 QLatin1String(StandInServer::kFreightTenant))))
                                    .object().value("items").toArray();
        id = QString::number(rows.first().toObject().value("id").toInteger());
    } else {
        server->script("GET", QStringLiteral("%1s/1/inspections/%2/file").arg(editor, id), {reply});
    }
    QSignalSpy started(model.get(), &EditModel::fileLoadingStarted);
    QSignalSpy shown(model.get(), &EditModel::showFile);
    QSignalSpy errors(model.get(), &EditModel::error);
    QVERIFY(QMetaObject::invokeMethod(model.get(), "viewInspection", Q_ARG(QString, id), Q_ARG(QString, "shown.pdf")));
    // Checked straight after the call, before any event is processed: viewing is disabled at once,
    // and fileLoadingStarted has already carried the caller's name for the file.
    QVERIFY(!model->viewEnabled());
    QCOMPARE(started.size(), 1);
    QCOMPARE(started.first().first().toString(), QStringLiteral("shown.pdf"));
    // Viewing is enabled again after success and after failure alike, so it serves as the end mark
    // for both branches.
    QTRY_VERIFY(model->viewEnabled());
    if (error.isEmpty()) {
        QCOMPARE(shown.size(), 1);
        QVERIFY(shown.first().first().toByteArray().startsWith("%PDF"));
        // The name shown is the one from the reply's header, not the "shown.pdf" announced at the
        // start.
        QCOMPARE(shown.first().at(1).toString(), fileName);
        QCOMPARE(errors.size(), 0);
    } else {
        QCOMPARE(shown.size(), 0);
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.first().first().toString(), error);
    }
    // Fetched past the cache.
    const QJsonArray calls = server->journal(QStringLiteral("/inspections/%1/file").arg(id));
    QCOMPARE(calls.size(), 1);
    // A request with If-None-Match could be answered with "not modified" and no body. Its absence
    // shows that the file itself was asked for.
    QVERIFY(!hasHeader(calls.first(), "If-None-Match"));
}

void TestUnitSubRecords::downloadInspection_data()
{
    QTest::addColumn<QString>("target");   // relative to a temporary folder
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("error");
    QTest::newRow("written") << "copy.pdf" << 200 << "";
    // The fetch succeeds here and only the writing fails, because the folder "missing" is not
    // created. The expected text is therefore the editor's own and not one from the server, unlike
    // in the row below.
    QTest::newRow("missing folder") << "missing/copy.pdf" << 200 << "Could not write the file to selected directory!";
    QTest::newRow("fetch failed") << "copy.pdf" << 404 << "gone";
}

void TestUnitSubRecords::downloadInspection()
{
    QFETCH(QString, target);
    QFETCH(int, status);
    QFETCH(QString, error);
    QTemporaryDir folder;
    TruckModel truck;
    truck.setItemId(QStringLiteral("1"));
    const QByteArray bytes = "%PDF-1.4 body";
    // The reply depends on the row: status 200 sends the PDF bytes, any other status sends the
    // expected error text as the server's message. For "missing/copy.pdf" the status is 200, so
    // its error text is not sent.
    server->script("GET", "trucks/1/inspections/8/file",
                   {status == 200 ? QJsonObject{{"status", 200}, {"bodyBase64", QString::fromLatin1(bytes.toBase64())},
                                                {"contentType", "application/pdf"}}
                                  : answer(status, QJsonObject{{"message", error}})});
    QSignalSpy errors(&truck, &EditModel::error);
    QSignalSpy started(&truck, &EditModel::fileLoadingStarted);
    const QString path = folder.filePath(target);
    truck.downloadInspection(QStringLiteral("8"), path);
    // Unlike viewInspection(), a download leaves viewing enabled while it runs. Together with the
    // last check of this test, it shows that a download does not announce itself as a file being
    // loaded for display.
    QVERIFY(truck.viewEnabled());
    QTRY_COMPARE(server->journal(QStringLiteral("inspections/8/file")).size(), 1);
    if (error.isEmpty()) {
        QTRY_VERIFY(QFile::exists(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), bytes);
    } else {
        QTRY_COMPARE(errors.size(), 1);
        QCOMPARE(errors.first().first().toString(), error);
        // A failed download must not leave a file at the target path, not even an empty one.
        QVERIFY(!QFile::exists(path));
    }
    QCOMPARE(started.size(), 0);
}

void TestUnitSubRecords::inspectionFileName()
{
    TruckModel truck;
    truck.setItemId(QStringLiteral("1"));
    auto *inspections = qobject_cast<HttpTableListModel *>(truck.inspectionModel());
    QSignalSpy loaded(inspections, &HttpTableModel::rowsLoaded);
    inspections->select();
    QVERIFY(loaded.wait(5000));
    QStringList names;
    for (int row = 0; row < inspections->rowCount(); ++row)
        names.append(truck.inspectionFileName(row));
    // The demo list holds both cases: an inspection with a file, which gives its name, and one
    // without, which gives an empty text. Searching all rows keeps the test independent of their
    // order.
    QVERIFY(names.contains(QStringLiteral("annual-inspection.pdf")));
    QVERIFY(names.contains(QString()));
    // Rows just outside the range, -1 and rowCount(), must give an empty text, so a view may ask
    // without a current row.
    QCOMPARE(truck.inspectionFileName(-1), QString());
    QCOMPARE(truck.inspectionFileName(inspections->rowCount()), QString());
}

void TestUnitSubRecords::ordersFilterModel_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("column");
    QTest::newRow("truck") << "truck" << "4" << "TruckID";
    // A new truck has no id yet. The filter must still hold its TruckID condition, with an empty
    // value, and must not come back without conditions.
    QTest::newRow("new truck") << "truck" << "" << "TruckID";
    QTest::newRow("trailer") << "trailer" << "6" << "TrailerID";
}

void TestUnitSubRecords::ordersFilterModel()
{
    QFETCH(QString, editor);
    QFETCH(QString, id);
    QFETCH(QString, column);
    const std::unique_ptr<EditModel> model = editorOf(editor);
    model->setItemId(id);
    TableFilterModel *filter = nullptr;
    // The return type is matched by name, so the text in Q_RETURN_ARG has to agree with the type
    // the method declares. On a mismatch invokeMethod() returns false and the pointer stays null.
    QVERIFY(QMetaObject::invokeMethod(model.get(), "ordersFilterModel", Q_RETURN_ARG(TableFilterModel *, filter)));
    QVERIFY(filter);
    // The filter is handed out without a parent, so it belongs to the caller until a table takes
    // it over.
    QCOMPARE(filter->parent(), nullptr);
    QCOMPARE(filter->columns().size(), 1);
    QCOMPARE(filter->columns().first()->name(), column);
    QCOMPARE(filter->columns().first()->value().toString(), id);
    QCOMPARE(filter->columns().first()->operation(), QStringLiteral("="));
    // The orders table adopts it.
    HttpTableListModel orders(QStringLiteral("orders"));
    // Setting the filter makes the table its parent, and the table on the stack then deletes it at
    // the end of the test. Deleting it here by hand as well would be wrong.
    orders.setFilterModel(filter);
    QCOMPARE(filter->parent(), &orders);
}

// The test class is defined in this source file and not in a header, so the generated moc code has
// to be included at the end, after the full class definition.
QTEST_MAIN(TestUnitSubRecords)
#include "tst_unitsubrecords.moc"
