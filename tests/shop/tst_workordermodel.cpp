// The work order editor against the stand-in: prices, margin, tax and their
// rounding, adding parts to a new and to a stored order, the last-line rules, the
// save bodies, when totals are pushed, the technicians picker, the warehouse
// change, and the stand-in's own rules for lines, stock and hidden prices.
#include "editmodelwaits.h"
#include "../network/networkfixture.h"
#include "demorecordwalk.h"
#include "core/rights/rightschecker.h"
#include "gui/models/shop/servicemechanicscomboboxmodel.h"
#include "gui/models/shop/workordermodel.h"
#include "gui/models/tables/tablemodel.h"
#include "gui/tools/catalogues/editfactory.h"
#include "temporaryhome.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QJsonDocument>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <memory>

namespace {

constexpr char kClerk[] = "shop.clerk@northwind.example";

// Packs rights into 32 bytes, one bit per right with the highest bit first, and gives them as 64
// hex digits. Right 10 goes to byte 10 / 8 = 1 as 0x80 >> 2 = 0x20. A right must lie between 0 and
// 255, since the byte index is not checked against the array's size.
QString rightsMask(const QList<int> &rights)
{
    QByteArray bytes(32, '\0');
    // Bits are OR-ed in, so a right listed twice changes nothing and rights sharing a byte do not
    // erase one another.
    for (int right : rights)
        bytes[right / 8] = char(uchar(bytes.at(right / 8)) | (0x80u >> (right % 8)));
    return QString::fromLatin1(bytes.toHex());
}

// Turns the event loop until the condition holds, for about four seconds at most (400 turns of 10
// ms). The condition is asked before the first wait and once more for the result, so it must have
// no side effects and must not wait itself.
bool waitFor(const std::function<bool()> &done)
{
    for (int i = 0; i < 400 && !done(); ++i)
        QTest::qWait(10);
    return done();
}

// Lets queued replies and the requests they start settle.
void settle()
{
    // A fixed 300 ms or so, for checks that something did not happen: there is no condition to
    // wait for when the expected outcome is no request, no signal or an unchanged line.
    for (int i = 0; i < 30; ++i)
        QTest::qWait(10);
}

} // namespace

class TestWorkOrderModel : public QObject
{
    Q_OBJECT

    std::unique_ptr<TemporaryHome> home;
    // Declared before the session, because members are destroyed in reverse order: the session
    // goes while the server and the temporary home still exist.
    std::unique_ptr<StandInServer> server;
    // The stand-in as ./run starts it, for the walks through the demo; made on first use.
    std::unique_ptr<StandInServer> demo;
    // Made anew for each test row by init(), and again wherever a test or helper resets the
    // server.
    std::unique_ptr<ClientSession> session;
    // The demo's warehouses and parts, by name.
    QHash<QString, QString> ids;

    // Signs in again for every call, so these headers do not depend on the user the client session
    // carries. That lets a test read the stored record as administrator while the model under test
    // acts as a clerk, and lets it go on after a server reset.
    QList<StandInServer::Header> adminHeaders() const
    {
        return StandInServer::sessionHeaders(server->signIn(QLatin1String(StandInServer::kAdministrator),
                                                            server->demoPassword(), StandInServer::kFreightTenant));
    }

    // For replies whose top level is an object, such as a record or a list wrapped in "items";
    // adminList takes those that are a bare array, such as the lines of an order.
    QJsonObject adminGet(const QString &path) const { return server->call("GET", path, {}, adminHeaders()).object(); }

    QJsonArray adminList(const QString &path) const
    {
        return server->call("GET", path, {}, adminHeaders()).json().array();
    }

    // What the ledger holds of a part in a warehouse (unnumbered units or one serial).
    double stock(const QString &part, const QString &warehouse, const QString &serial = {}) const
    {
        // Several rows can match, so they are added up, and no matching row gives 0. With the
        // default empty serial only unnumbered units count: a part held as two numbered units
        // gives 0 here and 1 for each of its numbers.
        double sum = 0;
        const QJsonArray lines =
            server->call("GET", QStringLiteral("warehouses/%1/parts/list").arg(part), {}, adminHeaders())
                .object().value("items").toArray();
        for (const QJsonValue &line : lines) {
            const QJsonObject row = line.toObject();
            // Ids arrive as JSON numbers while the tests keep them as texts, hence the conversion
            // before comparing. A row without a serial number reads as an empty text and so counts
            // as unnumbered.
            if (QString::number(row.value("warehouseId").toInteger()) == warehouse
                && row.value("serialNumber").toString() == serial)
                sum += row.value("quantity").toDouble();
        }
        return sum;
    }

    // Sets the rights the client believes it has. The server judges by the tokens of the session
    // instead, so a test about a user without approval has to change both, as
    // nonApproverKeepsTotals does.
    static void useRights(bool approves)
    {
        QList<int> rights{RightsChecker::WorkOrderView, RightsChecker::WorkOrderAdd, RightsChecker::WorkOrderEdit};
        if (approves)
            rights << RightsChecker::WorkOrderApprove;
        // The type and the rights live in a process-wide instance and outlast the test; init()
        // puts the approver's rights back before the next row.
        RightsChecker::instance().setUserType(1);
        RightsChecker::instance().setUserRights(RightsChecker::rightsToHex(rights));
    }

    // Writes the shop's margin and tax in percent as texts, the form the configuration keeps.
    // QString::number gives six significant digits, enough for values such as 8.25 and 0.0011.
    // Call it before loading the model that should take these defaults.
    static void setShopSettings(double margin, double tax)
    {
        ConfigurationManager::instance().setServerValue(ConfigurationManager::ShopMargin, QString::number(margin));
        ConfigurationManager::instance().setServerValue(ConfigurationManager::ShopTaxRate, QString::number(tax));
    }

    // A stored work order of the admin in the main shop with one bolt, made through the editor.
    bool storedOrder(WorkOrderModel &model)
    {
        // Each order takes a bolt: the demo's stock is seeded again before it runs out.
        if (stock(ids.value("HEX BOLT M12"), ids.value("Main Shop")) < 4) {
            // The ids map is not read again after a reset, here or elsewhere: the tests count on
            // seeding giving the same records the same ids.
            server->reset();
            // The old session is destroyed before the new one is built. Assigning alone would
            // build the second while the first still exists.
            session.reset();
            session = std::make_unique<ClientSession>(*server);
            if (!session->signIn(*server))
                return false;
            // Drops the sign-in just made from the journal, so that a caller counting requests
            // starts from the order's own.
            server->clearJournal();
        }
        // load() without an id starts a new order; the warehouse is set before the part because
        // the part is looked up in it.
        model.load();
        model.setWarehouseId(ids.value("Main Shop"));
        model.addPart(ids.value("HEX BOLT M12"), {}, "HEX BOLT M12", "BOSCH", "B-1212");
        // addPart asks the server for the price first, so the line appears only once the reply is
        // in. Saving earlier would send an order without lines.
        if (!waitFor([&] { return model.partLines().size() == 1; }))
            return false;
        bool success = false;
        if (!saveAndWait(model, &success) || !success)
            return false;
        // The save reply alone is not enough: the lines are read back afterwards, and only then do
        // they have the ids that later changes are addressed to. value(0) gives an empty line with
        // an invalid id while the list is empty, so the condition is false then and does not index
        // out of range.
        return waitFor([&] { return !model.isNew() && model.partLines().value(0).id.isValid(); });
    }

    QList<QJsonObject> requests(const QString &pathPart) const
    {
        QList<QJsonObject> list;
        for (const QJsonValue &entry : server->journal(pathPart))
            list << entry.toObject();
        return list;
    }

private slots:
    // Qt Test runs initTestCase once, before everything else, and init before every test row. A
    // slot ending in _data fills the rows of the test of the same name; it runs after
    // initTestCase, so it may use ids, but before init.
    void initTestCase();
    void init();
    void fromTheCatalogue();
    void newOrderDefaults_data();
    void newOrderDefaults();
    void rounding_data();
    void rounding();
    void partsSortedByName();
    void addPartToNewOrder_data();
    void addPartToNewOrder();
    void addPartToStoredOrder();
    void serialPartByName();
    void lastLine_data();
    void lastLine();
    void saveBodies();
    void pushTiming_data();
    void pushTiming();
    void failedReloadKeepsLines();
    void pickerStaleness();
    void pickerFailure();
    void mechanicsOfLines();
    void tablesUnderTester();
    void columnsWithoutPrices();
    void loadReadsQuickBooksState_data();
    void loadReadsQuickBooksState();
    void overtakenReloadDropped();
    void quickBooksReaction();
    void oddLineRows();
    void truckInfo_data();
    void truckInfo();
    void warehouseChange();
    void nonApproverKeepsTotals();
    void standInTotalsFromTheStoredOrder_data();
    void standInTotalsFromTheStoredOrder();
    void standInRefusesBadLines_data();
    void standInRefusesBadLines();
    void standInWarehouseOfOthers();
    void standInLoweredLineReturnsStock_data();
    void standInLoweredLineReturnsStock();
    void unassignedInspections();
    void standInDeletedOrderGivesStockBack();
    void standInShopRecordsInUseStay();

    void demoWorkOrdersSaveUnchanged_data();
    void demoWorkOrdersSaveUnchanged();
};

void TestWorkOrderModel::initTestCase()
{
    // The home comes first so that it is in place before the server and the client settings are
    // prepared.
    home = std::make_unique<TemporaryHome>();
    server = std::make_unique<StandInServer>();
    QVERIFY2(server->isRunning(), qPrintable(server->errorString()));
    prepareClientFor(*server);
    // Fills one map with two kinds of keys: a record's name gives its id, and the collection's
    // name gives the id of its first record. So ids.value("HEX BOLT M12") is that part, and
    // ids.value("trucks") is simply some truck to use.
    for (const char *collection : {"warehouses", "parts", "services", "trucks", "trailers", "vendors"}) {
        const QJsonArray items = adminGet(QStringLiteral("%1/list?fields=id,name,unitNumber").arg(collection))
                                     .value("items").toArray();
        for (const QJsonValue &item : items) {
            const QJsonObject row = item.toObject();
            // Rows without a name, such as vehicles, are filed under their unit number.
            const QString name = row.value("name").toString(row.value("unitNumber").toString());
            // The first record of a name wins, also across collections, so a later namesake does
            // not change what the tests mean by it.
            if (!ids.contains(name))
                ids.insert(name, QString::number(row.value("id").toInteger()));
            if (!ids.contains(QLatin1String(collection)))
                ids.insert(QLatin1String(collection), QString::number(row.value("id").toInteger()));
        }
    }
    // Checked once here because ids.value() gives an empty text for an unknown name, and the tests
    // would then go on with requests for no record at all.
    QVERIFY(ids.contains("Main Shop") && ids.contains("HEX BOLT M12") && ids.contains("OIL PUMP"));
}

void TestWorkOrderModel::init()
{
    // Reset first, so that the old and the new session do not exist side by side.
    session.reset();
    session = std::make_unique<ClientSession>(*server);
    QVERIFY(session->signIn(*server));
    // Cleared after signing in: the journal a test reads starts with its own requests. Scripts are
    // dropped as well, so an answer the last test did not use up cannot reach this one.
    server->clearJournal();
    server->clearScripts();
    useRights(true);
    // The baseline the amounts rest on: a part bought at 2 sells at 2.2, and no tax is added.
    // Tests that need other figures overwrite these before they load.
    setShopSettings(10, 0);
}

void TestWorkOrderModel::fromTheCatalogue()
{
    // Declared before the model and so destroyed after it. Should the model be a child of the
    // owner, its own deletion takes it off the owner's list and it is not deleted twice.
    QObject owner;
    std::unique_ptr<EditModel> model(EditFactory::model(QStringLiteral("work_orders"), &owner));
    // The catalogue hands out the base type; the cast proves that the name leads to the work order
    // editor and gives access to its own members.
    auto *order = qobject_cast<WorkOrderModel *>(model.get());
    QVERIFY(order);
    QCOMPARE(model->viewSource(), QStringLiteral("qrc:///qml/pages/edit/WorkOrderPage.qml"));
    QCOMPARE(order->filesModel()->tableName(), QStringLiteral("work_order_files"));
    QVERIFY(qobject_cast<ServiceMechanicsComboboxModel *>(order->serviceMechanicsModel()));
    // The files of a work order are edited under its own rights.
    QCOMPARE(EditFactory::rightName(QStringLiteral("work_order_files")), QStringLiteral("work_orders"));
}

// The limit for ticking Taxable on a new order: a shop rate of exactly 0.001 leaves it off, and
// 0.0011 turns it on.
void TestWorkOrderModel::newOrderDefaults_data()
{
    QTest::addColumn<double>("tax");
    QTest::addColumn<bool>("taxable");
    QTest::newRow("no tax") << 0.0 << false;
    QTest::newRow("0.001 is not taxable") << 0.001 << false;
    QTest::newRow("0.0011 is taxable") << 0.0011 << true;
    QTest::newRow("8.25") << 8.25 << true;
}

void TestWorkOrderModel::newOrderDefaults()
{
    QFETCH(double, tax);
    QFETCH(bool, taxable);
    // 12.5 differs from the 10 that init() sets, so the margin checked below can only come from
    // the settings in force when the order is loaded.
    setShopSettings(12.5, tax);
    WorkOrderModel model;
    QVERIFY(loadAndSettle(model, QString()));
    QCOMPARE(model.taxable(), taxable);
    // The rate is kept as set even where the order is not taxable: 0.001 stays 0.001 rather than
    // becoming 0.
    QCOMPARE(model.tax(), tax);
    QCOMPARE(model.margin(), 12.5);
    QVERIFY(model.date().isValid());
    QCOMPARE(model.total(), 0.0);
    QCOMPARE(model.qbEnabled(), 0);
    // A new order takes its defaults from the configuration and asks the server for nothing under
    // work-orders.
    QVERIFY(server->journal("work-orders").isEmpty());
}

// Amounts round to cents at each stage: the sale price first, then the line amount and the tax.
// The columns after servicePrice are the expected results, with amount meaning the part line's
// amount alone.
void TestWorkOrderModel::rounding_data()
{
    QTest::addColumn<double>("margin");
    QTest::addColumn<double>("tax");
    QTest::addColumn<double>("price");
    QTest::addColumn<double>("quantity");
    QTest::addColumn<double>("servicePrice");
    QTest::addColumn<double>("salePrice");
    QTest::addColumn<double>("amount");
    QTest::addColumn<double>("taxTotal");
    QTest::addColumn<double>("total");

    // 9.99 × 1.15 = 11.4885, which becomes 11.49.
    QTest::newRow("margin 15 on 9.99") << 15.0 << 0.0 << 9.99 << 1.0 << 0.0 << 11.49 << 11.49 << 0.0 << 11.49;
    // The rounded sale price is what gets multiplied: 3 × 11.49 = 34.47.
    QTest::newRow("three at 11.49") << 15.0 << 0.0 << 9.99 << 3.0 << 0.0 << 11.49 << 34.47 << 0.0 << 34.47;
    // 10.10 × 0.0825 = 0.83325 becomes 0.83, and 10.10 + 0.83 = 10.93.
    QTest::newRow("8.25 % of 10.10") << 0.0 << 8.25 << 10.10 << 1.0 << 0.0 << 10.10 << 10.10 << 0.83 << 10.93;
    // The half-cent case: 0.10 × 0.05 = 0.005 goes up to 0.01. A binary double cannot hold 0.005
    // exactly, so plain truncation or a careless rounding would show up here.
    QTest::newRow("5 % of 0.10") << 0.0 << 5.0 << 0.10 << 1.0 << 0.0 << 0.10 << 0.10 << 0.01 << 0.11;
    // Tax falls on parts only: 10 % of 100 is 10, and 100 + 50 + 10 = 160. Taxing the service as
    // well would give 165.
    QTest::newRow("services untaxed") << 0.0 << 10.0 << 100.0 << 1.0 << 50.0 << 100.0 << 100.0 << 10.0 << 160.0;
}

void TestWorkOrderModel::rounding()
{
    QFETCH(double, margin);
    QFETCH(double, tax);
    QFETCH(double, price);
    QFETCH(double, quantity);
    QFETCH(double, servicePrice);
    QFETCH(double, salePrice);
    QFETCH(double, amount);
    QFETCH(double, taxTotal);
    QFETCH(double, total);
    setShopSettings(margin, tax);
    // The price is scripted for a made-up part id, so the figures depend on the row and not on the
    // demo's price list.
    server->script("GET", "work-orders/max-price/7", {answer(200, QJsonObject{{"price", price}})});
    WorkOrderModel model;
    QVERIFY(loadAndSettle(model, QString()));
    model.setWarehouseId("3");
    model.addPart("7", {}, "PART");
    QVERIFY(waitFor([&] { return model.partLines().size() == 1; }));
    // A part is added with quantity 1, so only another quantity needs setting; likewise a service
    // is added only in the row that has a price for it.
    if (quantity != 1)
        model.setPartQuantity(0, quantity);
    if (servicePrice > 0)
        model.addService("4", "LABOUR", servicePrice);
    // A copy of the line, so the comparisons below are against one fixed state.
    const WorkOrderPartLine line = model.partLines().first();
    QCOMPARE(line.salePrice, salePrice);
    QCOMPARE(line.amount, amount);
    QCOMPARE(model.taxTotal(), taxTotal);
    QCOMPARE(model.total(), total);
    // The subtotal is before tax and covers parts and services: 100 + 50 = 150 in the last row.
    QCOMPARE(model.subtotal(), amount + servicePrice);
    // Unticking Taxable drops the tax at once, and the save says so.
    model.setTaxable(false);
    // No waiting in between: the tax is worked out again within setTaxable, and body() already
    // carries the new figure.
    QCOMPARE(model.taxTotal(), 0.0);
    QCOMPARE(model.body().value("taxTotal").toDouble(), 0.0);
}

void TestWorkOrderModel::partsSortedByName()
{
    // The character code of the name serves as the part id: "A" is 65, "a" is 97 and "b" is 98.
    // That ties each id to its name for the check further down.
    for (const char *name : {"b", "A", "a"})
        server->script("GET", QStringLiteral("work-orders/max-price/%1").arg(int(*name)),
                       {answer(200, QJsonObject{{"price", 1}})});
    WorkOrderModel model;
    QVERIFY(loadAndSettle(model, QString()));
    model.setWarehouseId("3");
    int added = 0;
    for (const char *name : {"b", "A", "a"}) {
        model.addPart(QString::number(int(*name)), {}, QLatin1String(name));
        ++added;
        // One part at a time: prices arrive asynchronously, and adding all three at once would
        // leave the order of arrival open.
        QVERIFY(waitFor([&] { return model.partLines().size() == added; }));
    }
    QCOMPARE(model.partLines().size(), 3);
    QStringList names;
    for (int row = 0; row < 3; ++row) {
        names << model.partLines().at(row).name;
        // A table row is the line of the same position.
        QCOMPARE(model.partsModel()->index(row, 0).data().toString(), model.partLines().at(row).name);
        // The id must move together with the name when lines are sorted, so row 0 with "A" has to
        // give part 65.
        QCOMPARE(model.partId(row), uint(model.partLines().at(row).name.at(0).unicode()));
    }
    // Added as b, A, a and held as A, a, b.
    QCOMPARE(names, (QStringList{"A", "a", "b"}));
}

// Each serial in the list is one addPart call for the same part, with an empty text meaning no
// serial number. The last column counts the requests that ask whether a number is available, which
// shows which cases are settled without the server.
void TestWorkOrderModel::addPartToNewOrder_data()
{
    QTest::addColumn<QString>("part");
    QTest::addColumn<QStringList>("serials");
    QTest::addColumn<int>("lines");
    QTest::addColumn<double>("firstQuantity");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("serialLookups");

    // Unnumbered units of one part share a line: the second call raises its quantity to 2 and no
    // serial is looked up.
    QTest::newRow("same part twice, unnumbered") << "HEX BOLT M12" << QStringList{"", ""} << 1 << 2.0 << "" << 0;
    // Every numbered unit has a line of its own with quantity 1, at the cost of one lookup each.
    QTest::newRow("two serial numbers") << "OIL PUMP" << QStringList{"SN-7731", "SN-7732"} << 2 << 1.0 << "" << 2;
    // The repeat is caught among the lines already held, so there is one lookup and not two.
    QTest::newRow("same serial twice") << "OIL PUMP" << QStringList{"SN-7731", "SN-7731"} << 1 << 1.0
                                       << "Serial Number is already in use!" << 1;
    // Here the server has to say no, so a lookup is made although no line results; the same goes
    // for a number that belongs to another part.
    QTest::newRow("serial not in the warehouse")
        << "OIL PUMP" << QStringList{"SN-0000"} << 0 << 0.0
        << "There are no parts with this serial number in the selected warehouse" << 1;
    QTest::newRow("serial of another part") << "HEX BOLT M12" << QStringList{"SN-7731"} << 0 << 0.0
                                            << "There are no parts with this serial number in the selected warehouse"
                                            << 1;
}

void TestWorkOrderModel::addPartToNewOrder()
{
    QFETCH(QString, part);
    QFETCH(QStringList, serials);
    QFETCH(int, lines);
    QFETCH(double, firstQuantity);
    QFETCH(QString, error);
    QFETCH(int, serialLookups);
    WorkOrderModel model;
    QVERIFY(loadAndSettle(model, QString()));
    model.setWarehouseId(ids.value("Main Shop"));
    QSignalSpy errors(&model, &EditModel::error);
    for (const QString &serial : serials) {
        model.addPart(ids.value(part), serial, part);
        // A refused part leaves no line to wait for, hence the fixed pause. It also lets one
        // part's requests end before the next is added, which the repeated cases need to find the
        // first line in place.
        settle();
    }
    QCOMPARE(model.partLines().size(), lines);
    // first() must not be called on an empty list, and the refused cases have no lines.
    if (lines > 0)
        QCOMPARE(model.partLines().first().quantity, firstQuantity);
    QCOMPARE(errors.isEmpty() ? QString() : errors.last().first().toString(), error);
    // The part id comes first in the lookup's path, the warehouse second.
    const QJsonArray lookups = server->journal("serial-number-in-use", "GET");
    QCOMPARE(lookups.size(), serialLookups);
    for (const QJsonValue &lookup : lookups)
        QVERIFY(lookup.toObject().value("path").toString().contains(
            QStringLiteral("warehouses/%1/parts/%2/").arg(ids.value(part), ids.value("Main Shop"))));
    // A new order writes nothing until it is saved.
    QVERIFY(server->journal("work-orders", "POST").isEmpty());
    QVERIFY(server->journal("work-orders", "PUT").isEmpty());
}

// A part the warehouse holds only by serial number, picked by name, takes its serial
// numbers in turn and saves; once all are taken the user is told so, and the stand-in
// names the numbers when a line without one asks for such a part.
void TestWorkOrderModel::serialPartByName()
{
    // The demo's stock, as seeded, before and after.
    const auto reseed = [this] {
        // Resets the stock and then signs in a fresh session.
        server->reset();
        session.reset();
        session = std::make_unique<ClientSession>(*server);
        return session->signIn(*server);
    };
    QVERIFY(reseed());
    // Runs on every way out, including the early return of a QVERIFY or QCOMPARE that fails. This
    // test uses up both pumps, and later tests need them on the shelf.
    const auto reseedAfter = qScopeGuard([&] { reseed(); });
    const QString pump = ids.value("OIL PUMP");
    const QString shop = ids.value("Main Shop");
    // Shows the starting point the test relies on: no unnumbered pump at all, but two numbered
    // ones.
    QCOMPARE(stock(pump, shop), 0.0);
    QCOMPARE(stock(pump, shop, "SN-7731") + stock(pump, shop, "SN-7732"), 2.0);

    // The server's own rule, tested without the editor: a line with an empty serial for a part
    // held only by number gets a 400 that lists the numbers to choose from.
    const StandInServer::Reply refused = server->callJson(
        "POST", "work-orders",
        {{"warehouseId", shop}, {"parts", QJsonArray{QJsonObject{{"partId", pump}, {"quantity", 1}, {"serialNumber", ""}}}},
         {"services", QJsonArray{}}},
        adminHeaders());
    QCOMPARE(refused.status, 400);
    QCOMPARE(refused.object().value("message").toString(),
             QStringLiteral("Warehouse \"Main Shop\" holds part \"OIL PUMP\" only by serial number: choose one of "
                            "SN-7731, SN-7732."));

    WorkOrderModel model;
    QVERIFY(loadAndSettle(model, QString()));
    model.setWarehouseId(shop);
    QSignalSpy errors(&model, &EditModel::error);
    // No serial is given, just as when a part is picked by name, so the model has to find a free
    // number itself.
    model.addPart(pump, {}, "OIL PUMP");
    QVERIFY(waitFor([&] { return model.partLines().size() == 1; }));
    model.addPart(pump, {}, "OIL PUMP");
    // The first line must be there before the second is asked for, and the second must take the
    // other number instead of raising the first line's quantity.
    QVERIFY(waitFor([&] { return model.partLines().size() == 2; }));
    QStringList serials{model.partLines().at(0).serialNumber, model.partLines().at(1).serialNumber};
    // Sorted because which number is taken first does not matter, only that both are taken once.
    serials.sort();
    QCOMPARE(serials, (QStringList{"SN-7731", "SN-7732"}));
    QVERIFY(errors.isEmpty());
    // The third request finds both numbers on this unsaved order. It ends in an error, and the two
    // lines stay as they are.
    model.addPart(pump, {}, "OIL PUMP");
    QVERIFY(waitFor([&] { return !errors.isEmpty(); }));
    QCOMPARE(errors.last().first().toString(),
             QStringLiteral("The order takes every serial number of part \"OIL PUMP\" this warehouse holds already "
                            "(SN-7731, SN-7732)."));
    QCOMPARE(model.partLines().size(), 2);

    bool success = false;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY(success);
    // The units leave the shelf with the save: two numbered pumps before, none after.
    QCOMPARE(stock(pump, shop, "SN-7731") + stock(pump, shop, "SN-7732"), 0.0);
}

void TestWorkOrderModel::addPartToStoredOrder()
{
    WorkOrderModel model;
    QVERIFY(storedOrder(model));
    const QString order = model.itemId();
    // Measured after the stored order has taken its own bolt. With 10 bolts on the shelf at first,
    // this is 9; quantity 2 leaves 8, quantity 3 leaves 7, and deleting the line brings back 10,
    // which is before + 1.
    const double before = stock(ids.value("HEX BOLT M12"), ids.value("Main Shop"));
    // Cleared here so that the counts below leave out the requests that made the order.
    server->clearJournal();
    QSignalSpy listChanged(&model, &EditModel::listDataChanged);

    // The same part again raises the quantity of its line; a new one is POSTed.
    model.addPart(ids.value("HEX BOLT M12"), {}, "HEX BOLT M12");
    QVERIFY(waitFor([&] { return model.partLines().value(0).quantity == 2; }));
    // Lets the reload and the totals push of the first change finish before the second begins, so
    // that each change can be counted with a push of its own.
    settle();
    QCOMPARE(server->journal(QStringLiteral("work-orders/%1/parts/%2/quantity")
                                 .arg(order, model.partLines().first().id.text()), "PUT").size(), 1);
    model.addPart(ids.value("OIL PUMP"), "SN-7732", "OIL PUMP");
    QVERIFY(waitFor([&] { return model.partLines().size() == 2; }));
    settle();
    QCOMPARE(server->journal(QStringLiteral("work-orders/%1/parts").arg(order), "POST").size(), 1);
    // Each change reloads the lines and pushes the totals, which the list hears of.
    const QJsonArray pushes = server->journal(QStringLiteral("work-orders/%1/total").arg(order), "PUT");
    // One push for the raised quantity and one for the pump. The last must carry the subtotal the
    // model shows after both.
    QCOMPARE(pushes.size(), 2);
    QCOMPARE(StandInServer::bodyOf(pushes.last()).value("subtotal").toDouble(), model.subtotal());
    // The POST is heard of twice (its reply and the push), the quantity once (the push).
    QVERIFY(waitFor([&] { return listChanged.count() == 3; }));
    // Stock follows the lines.
    QCOMPARE(stock(ids.value("HEX BOLT M12"), ids.value("Main Shop")), before - 1);
    QCOMPARE(stock(ids.value("OIL PUMP"), ids.value("Main Shop"), "SN-7732"), 0.0);
    const QJsonObject record = adminGet(QStringLiteral("work-orders/%1").arg(order));
    // The third side of the comparison: the stored record agrees with the model, not merely with
    // the request.
    QCOMPARE(record.value("subtotal").toDouble(), model.subtotal());

    // A quantity beyond the stock is refused; the line and the stock stay.
    QSignalSpy errors(&model, &EditModel::error);
    // Lines are sorted by name, so the bolt's row is looked up instead of being taken from the
    // order of adding.
    const int bolt = model.partLines().first().name == "HEX BOLT M12" ? 0 : 1;
    model.setPartQuantity(bolt, 10000);
    QVERIFY(waitFor([&] { return !errors.isEmpty(); }));
    // Gives the refused change time to show an effect on the line or the stock before both are
    // checked to be unchanged.
    settle();
    QCOMPARE(model.partLines().at(bolt).quantity, 2.0);
    QCOMPARE(stock(ids.value("HEX BOLT M12"), ids.value("Main Shop")), before - 1);

    // A part line named by its catalogue id takes the quantity sent.
    const QJsonObject raised{{"partId", ids.value("HEX BOLT M12")}, {"serialNumber", ""}, {"quantity", 3}};
    // Sent past the model, so the model still shows 2 until it reads the lines again.
    QCOMPARE(server->callJson("PUT", QStringLiteral("work-orders/%1/parts/%2").arg(order, ids.value("HEX BOLT M12")),
                              raised, adminHeaders()).status, 200);
    QCOMPARE(stock(ids.value("HEX BOLT M12"), ids.value("Main Shop")), before - 2);
    // On a stored order updateParts reads the lines again, which brings in the quantity changed
    // behind the model's back.
    model.updateParts(bolt, {}, {}, {});
    QVERIFY(waitFor([&] { return model.partLines().at(bolt).quantity == 3; }));

    // Removing a line gives its stock back.
    model.deletePart(bolt);
    QVERIFY(waitFor([&] { return model.partLines().size() == 1; }));
    // All three bolts return: before - 2 + 3 = before + 1.
    QCOMPARE(stock(ids.value("HEX BOLT M12"), ids.value("Main Shop")), before + 1);
}

// An order must keep at least one line, counting parts and services together. An empty error text
// marks the cases where the removal goes through.
void TestWorkOrderModel::lastLine_data()
{
    QTest::addColumn<int>("parts");
    QTest::addColumn<int>("services");
    QTest::addColumn<bool>("removePart");
    QTest::addColumn<QString>("error");

    QTest::newRow("only part") << 1 << 0 << true << "Cannot remove last part! At least one part/service required!";
    QTest::newRow("only service") << 0 << 1 << false
                                  << "Cannot remove last service! At least one part/service required!";
    QTest::newRow("part beside a service") << 1 << 1 << true << "";
    QTest::newRow("service beside a part") << 1 << 1 << false << "";
}

void TestWorkOrderModel::lastLine()
{
    QFETCH(int, parts);
    QFETCH(int, services);
    QFETCH(bool, removePart);
    QFETCH(QString, error);
    server->script("GET", "work-orders/max-price/7", {answer(200, QJsonObject{{"price", 2}})});
    WorkOrderModel model;
    QVERIFY(loadAndSettle(model, QString()));
    model.setWarehouseId("3");
    if (parts)
        model.addPart("7", {}, "PART");
    // With no part in the row this holds at once; otherwise it waits for the scripted price.
    QVERIFY(waitFor([&] { return model.partLines().size() == parts; }));
    // A service brings its price with the call, so its line is there without waiting.
    if (services)
        model.addService("4", "LABOUR", 5);
    QSignalSpy errors(&model, &EditModel::error);
    if (removePart)
        model.deletePart(0);
    else
        model.deleteService(0);
    // An order not yet saved decides this by itself, so the error is there as soon as the call
    // returns.
    QCOMPARE(errors.isEmpty() ? QString() : errors.first().first().toString(), error);
    const int left = model.partLines().size() + model.serviceLines().size();
    // One line fewer where the removal is allowed, for example 1 + 1 - 1 = 1, and the same number
    // where it is refused.
    QCOMPARE(left, error.isEmpty() ? parts + services - 1 : parts + services);
}

void TestWorkOrderModel::saveBodies()
{
    WorkOrderModel model;
    QVERIFY(loadAndSettle(model, QString()));
    model.setWarehouseId(ids.value("Main Shop"));
    model.addPart(ids.value("HEX BOLT M12"), {}, "HEX BOLT M12");
    QVERIFY(waitFor([&] { return model.partLines().size() == 1; }));
    model.addService(ids.value("services"), "LABOUR", 80);
    // Puts a checked technician with id 1 straight into the picker, without a request;
    // setServiceMechanics(0) then copies what is checked into the first service line.
    model.serviceMechanicsModel()->addItemWithShortName("Tech", {}, QStringLiteral("1"), true);
    model.setServiceMechanics(0);
    QCOMPARE(model.serviceLines().first().mechanicIds, QStringList{"1"});
    model.setTruckId(ids.value("trucks"));
    model.setDescription("Brakes");
    bool success = false;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY2(success, qPrintable(model.errorText()));

    const QJsonObject created = StandInServer::bodyOf(server->journal("work-orders", "POST").first());
    // toInteger() gives 0 for a text, so this also proves that the warehouse travels as a JSON
    // number. The part id below is compared with a text and so must travel as one.
    QCOMPARE(created.value("warehouseId").toInteger(), ids.value("Main Shop").toLongLong());
    const QJsonObject part = created.value("parts").toArray().first().toObject();
    QCOMPARE(part.value("partId"), QJsonValue(ids.value("HEX BOLT M12")));
    // The order has no id yet, so its lines send an empty text in that place.
    QCOMPARE(part.value("workOrderId"), QJsonValue(QString()));
    const QJsonObject service = created.value("services").toArray().first().toObject();
    // On a new order technicians go inside the service as objects with numeric ids. A stored order
    // sends them by a request of their own with ids as texts, as pushTiming checks.
    QCOMPARE(service.value("mechanics"), QJsonValue(QJsonArray{QJsonObject{{"mechanicId", 1}}}));
    QCOMPARE(service.value("salePrice").toDouble(), 80.0);
    QCOMPARE(created.value("subtotal").toDouble(), model.subtotal());
    // The description field of the editor is called "comments" in the record.
    QCOMPARE(created.value("comments").toString(), QStringLiteral("Brakes"));

    // The stored lines read back; the server kept the same figures.
    QVERIFY(waitFor([&] { return model.serviceLines().value(0).id.isValid() && model.partLines().value(0).id.isValid(); }));
    // The text now comes from the server's user record and no longer from the short name put into
    // the picker above.
    QCOMPARE(model.serviceLines().first().mechanicsText, adminGet("users/1").value("name").toString());
    const QJsonObject record = adminGet(QStringLiteral("work-orders/%1").arg(model.itemId()));
    QCOMPARE(record.value("subtotal").toDouble(), model.subtotal());
    QCOMPARE(record.value("warehouseId").toInteger(), ids.value("Main Shop").toLongLong());

    // A stored order sends its header only.
    server->clearJournal();
    model.setDescription("Brakes and pads");
    QVERIFY(saveAndWait(model, &success));
    QVERIFY(success);
    // The warehouse and the lines of a stored order have requests of their own, so they must be
    // missing from this body. The other header fields are sent even though only the description
    // was changed.
    const QJsonObject header = StandInServer::bodyOf(server->journal("work-orders/" + model.itemId(), "PUT").first());
    for (const char *key : {"warehouseId", "parts", "services"})
        QVERIFY2(!header.contains(key), key);
    for (const char *key : {"date", "customerId", "truckId", "trailerId", "approved", "taxable", "tax", "margin",
                            "subtotal", "taxTotal", "comments", "maintenanceId", "multipointInspectionId",
                            "invoiceNumber", "createMaintenance"})
        QVERIFY2(header.contains(key), key);
}

// A push is a separate PUT of the totals after a change to a stored order. It follows the changes
// that touch a price or a quantity, or add a line. Descriptions, technicians and names leave the
// amounts alone, and the Taxable tick waits for the header save.
void TestWorkOrderModel::pushTiming_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("pushed");
    QTest::newRow("part price") << "partPrice" << true;
    QTest::newRow("part quantity") << "partQuantity" << true;
    QTest::newRow("service added") << "addService" << true;
    QTest::newRow("service quantity") << "serviceQuantity" << true;
    QTest::newRow("service description") << "serviceDescription" << false;
    QTest::newRow("technicians") << "mechanics" << false;
    QTest::newRow("rename") << "rename" << false;
    QTest::newRow("taxable") << "taxable" << false;
}

void TestWorkOrderModel::pushTiming()
{
    QFETCH(QString, change);
    QFETCH(bool, pushed);
    WorkOrderModel model;
    QVERIFY(storedOrder(model));
    // Adding this service causes a push of its own, so the test waits for it to pass and clears
    // the journal before making the change under test.
    model.addService(ids.value("services"), "LABOUR", 80);
    QVERIFY(waitFor([&] { return model.serviceLines().size() == 1; }));
    settle();
    server->clearJournal();
    // Every change in the table is expected to emit this signal, pushed or not, so it serves as
    // the sign that the change has been carried through.
    QSignalSpy totals(&model, &WorkOrderModel::totalChanged);
    if (change == "partPrice")
        model.setPartPrice(0, 12);
    else if (change == "partQuantity")
        model.setPartQuantity(0, 2);
    else if (change == "addService")
        model.addService(ids.value("services"), "LABOUR", 80);
    else if (change == "serviceQuantity")
        model.setServiceQuantity(0, 2);
    else if (change == "serviceDescription")
        model.setServiceDescription(0, "Front axle");
    else if (change == "mechanics") {
        // Pointing the picker at the stored line makes it load that line's technicians from the
        // server; rows in it mean that the reply has come.
        model.serviceMechanicsModel()->setProperty("workOrderServiceId", model.getWorkOrderServiceId(0));
        QVERIFY(waitFor([&] { return model.serviceMechanicsModel()->rowCount() > 1; }));
        // Ticks the first technician the way the view would, through the checked role;
        // setServiceMechanics then sends the ticked ids.
        model.serviceMechanicsModel()->setData(model.serviceMechanicsModel()->index(0), true,
                                               MultiComboBoxModel::CheckedRole);
        model.setServiceMechanics(0);
    } else if (change == "rename")
        model.updateParts(0, "X", "Y", "Z");
    else
        model.setTaxable(!model.taxable());
    QVERIFY(waitFor([&] { return !totals.isEmpty(); }));
    settle();
    // The pause before this matters most for the rows expecting 0, where a late push would
    // otherwise go unnoticed.
    QCOMPARE(server->journal(QStringLiteral("work-orders/%1/total").arg(model.itemId()), "PUT").size(),
             pushed ? 1 : 0);
    if (change == "mechanics") {
        const QJsonArray sent = server->journal("/mechanics", "PUT");
        QCOMPARE(sent.size(), 1);
        // Ids travel as texts on a stored order.
        QVERIFY(StandInServer::bodyOf(sent.first()).value("ids").toArray().first().isString());
        QVERIFY(!model.serviceLines().first().mechanicsText.isEmpty());
    }
}

void TestWorkOrderModel::failedReloadKeepsLines()
{
    WorkOrderModel model;
    QVERIFY(storedOrder(model));
    const double subtotal = model.subtotal();
    QVERIFY(subtotal > 0);
    server->script("GET", QStringLiteral("work-orders/%1/parts").arg(model.itemId()),
                   {answer(500, QJsonObject{{"message", "Lines are away"}})});
    server->clearJournal();
    QSignalSpy errors(&model, &EditModel::error);
    model.setPartQuantity(0, 2);
    QVERIFY(waitFor([&] { return !errors.isEmpty(); }));
    settle();
    QCOMPARE(errors.first().first().toString(), QStringLiteral("Lines are away"));
    // No push follows a failed reload, and the totals held stay for the next save.
    QVERIFY(server->journal("/total", "PUT").isEmpty());
    QCOMPARE(model.partLines().size(), 1);
    // The subtotal is still that of one bolt. Had the failed reload emptied the lines, the next
    // header save would have sent 0 as the order's subtotal.
    QCOMPARE(model.subtotal(), subtotal);
    QCOMPARE(model.body().value("subtotal").toDouble(), subtotal);
}

void TestWorkOrderModel::pickerStaleness()
{
    ServiceMechanicsComboboxModel picker;
    QSignalSpy finished(&picker, &ServiceMechanicsComboboxModel::loadingFinished);
    QSignalSpy idChanged(&picker, &ServiceMechanicsComboboxModel::workOrderServiceIdChanged);
    // Two answers in the order of the requests. The first would show a single row "Old line"; the
    // second has a ticked row, one without the "checked" key and one with 0, of which only the
    // first counts as ticked.
    server->script("GET", "work-orders-service-mechanics/users",
                   {answer(200, QJsonArray{QJsonObject{{"id", 1}, {"name", "Old line"}, {"checked", true}}}),
                    answer(200, QJsonArray{QJsonObject{{"id", 2}, {"name", "Ann"}, {"checked", true}},
                                           QJsonObject{{"id", 3}, {"name", "Bob"}},
                                           QJsonObject{{"id", 4}, {"name", "Cy"}, {"checked", 0}}})});
    picker.setWorkOrderServiceId(7);
    // Writing the same id again is not skipped: it signals and asks again, which is how a line's
    // technicians are refreshed.
    picker.setWorkOrderServiceId(7);
    QCOMPARE(idChanged.count(), 2);
    // wait() sees only signals emitted from then on, so the count is looked at first.
    QVERIFY(finished.count() == 1 || finished.wait(5000));
    settle();
    // Only the reply for the last write is shown.
    QCOMPARE(finished.count(), 1);
    QCOMPARE(picker.rowCount(), 3);
    // The numeric id 2 of the reply comes out as a text, the same form in which technicians are
    // kept on the service lines.
    QCOMPARE(picker.checkedValues(), (QVariantList{QStringLiteral("2")}));
    QCOMPARE(picker.displayText(), QStringLiteral("Ann"));
    const QJsonArray asked = server->journal("work-orders-service-mechanics/users", "GET");
    QCOMPARE(asked.size(), 2);
    QCOMPARE(StandInServer::queryOf(asked.first()),
             (QList<QPair<QString, QString>>{{QStringLiteral("workOrderServiceId"), QStringLiteral("7")}}));

    // 0 asks without the query item.
    picker.setWorkOrderServiceId(0);
    QVERIFY(finished.wait(5000));
    // An id of 0 means no stored line, so the request must carry no workOrderServiceId at all, not
    // one with the value 0.
    QVERIFY(StandInServer::queryOf(server->journal("work-orders-service-mechanics/users", "GET").last()).isEmpty());
    QVERIFY(picker.rowCount() > 0);
}

void TestWorkOrderModel::pickerFailure()
{
    ServiceMechanicsComboboxModel picker;
    QSignalSpy finished(&picker, &ServiceMechanicsComboboxModel::loadingFinished);
    server->script("GET", "work-orders-service-mechanics/users", {answer(500, QJsonObject{{"message", "down"}})});
    picker.setWorkOrderServiceId(5);
    // A failed load gives no finished signal to wait for, so the test waits until the request has
    // reached the server and then lets the reply arrive.
    QVERIFY(waitFor([&] { return !server->journal("work-orders-service-mechanics/users").isEmpty(); }));
    settle();
    QCOMPARE(finished.count(), 0);
    QCOMPARE(picker.rowCount(), 0);
}

void TestWorkOrderModel::mechanicsOfLines()
{
    // A local line keeps its technicians and checks them again in the picker.
    WorkOrderModel model;
    QVERIFY(loadAndSettle(model, QString()));
    // Two lines of the same service stay separate, unlike unnumbered units of one part, because
    // each has its own technicians.
    model.addService("4", "LABOUR", 10);
    model.addService("4", "LABOUR", 10);
    QCOMPARE(model.serviceLines().size(), 2);
    // 0 stands for a line the server does not know yet.
    QCOMPARE(model.getWorkOrderServiceId(0), 0u);
    auto *picker = model.serviceMechanicsModel();
    picker->addItemWithShortName("Ann", {}, QStringLiteral("2"), false);
    picker->addItemWithShortName("Bob", {}, QStringLiteral("3"), true);
    picker->addItemWithShortName("Cy", {}, QStringLiteral("4"), true);
    // Row 1 takes the two ticked names and leaves out Ann, who was added unticked.
    model.setServiceMechanics(1);
    QCOMPARE(model.serviceLines().at(1).mechanicsText, QStringLiteral("Bob, Cy"));
    // Clears the ticks, so that what is checked next can only have come from the line itself.
    picker->uncheckAll();
    model.setCheckedMechanicsModel(1);
    QCOMPARE(picker->checkedValues(), (QVariantList{QStringLiteral("3"), QStringLiteral("4")}));
    // Renaming one line of a service renames every line of it.
    model.updateServices(0, "ALIGNMENT");
    QCOMPARE(model.serviceLines().at(1).name, QStringLiteral("ALIGNMENT"));
}

void TestWorkOrderModel::tablesUnderTester()
{
    server->script("GET", "work-orders/max-price/7", {answer(200, QJsonObject{{"price", 2}})}, true);
    server->script("GET", "work-orders/max-price/8", {answer(200, QJsonObject{{"price", 3}})}, true);
    WorkOrderModel model;
    // The testers are attached before the first load, so they follow every insert, remove and
    // reset signal from the start. In this mode a broken model rule fails the test.
    QAbstractItemModelTester parts(model.partsModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester services(model.servicesModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(loadAndSettle(model, QString()));
    model.setWarehouseId("3");
    model.addPart("8", {}, "B");
    // "A" sorts before "B", so whichever reply comes first, the table has to place rows by name
    // and announce the right position.
    model.addPart("7", {}, "A");
    QVERIFY(waitFor([&] { return model.partLines().size() == 2; }));
    model.setPartQuantity(1, 4);
    model.addService("4", "Z", 5);
    model.addService("5", "Y", 6);
    // "Y" was added last but stands first by name, so deleting row 0 leaves "Z", as the end of the
    // test shows.
    model.deleteService(0);
    model.deletePart(0);
    // A new order may change its warehouse, but its part lines belong to the old one and are
    // dropped. The service line stays.
    model.setWarehouseId("4");
    QCOMPARE(model.partsModel()->rowCount(), 0);
    QCOMPARE(model.servicesModel()->rowCount(), 1);
    QCOMPARE(model.servicesModel()->index(0, 0).data().toString(), QStringLiteral("Z"));
}

void TestWorkOrderModel::columnsWithoutPrices()
{
    // Set before the model is built, because the column counts are checked on a model that has not
    // loaded anything yet.
    useRights(false);
    server->script("GET", "work-orders/max-price/7", {answer(200, QJsonObject{{"price", 2}})});
    WorkOrderModel model;
    QCOMPARE(model.partsModel()->columnCount(), 5);
    QCOMPARE(model.servicesModel()->columnCount(), 4);
    QVERIFY(loadAndSettle(model, QString()));
    model.setWarehouseId("3");
    model.addPart("7", {}, "A");
    QVERIFY(waitFor([&] { return model.partLines().size() == 1; }));
    // The cells of a row must match the shorter set of columns; an extra cell would shift values
    // under the wrong heading or give a price away.
    QCOMPARE(model.partsModel()->rowData(0).size(), 5);
    // The totals are still worked out.
    QCOMPARE(model.subtotal(), 2.2);
}

// An order counts as exported only if its list id says something: a missing id, an empty text, "0"
// and "FALSE" all mean that it is not. The approved column is separate and decides which export
// actions are offered.
void TestWorkOrderModel::loadReadsQuickBooksState_data()
{
    QTest::addColumn<QJsonValue>("qbListId");
    QTest::addColumn<bool>("approved");
    QTest::addColumn<bool>("exported");
    // A null value here tells the test to leave the key out of extraData altogether.
    QTest::newRow("absent") << QJsonValue() << true << false;
    QTest::newRow("empty") << QJsonValue("") << true << false;
    QTest::newRow("zero") << QJsonValue("0") << false << false;
    QTest::newRow("FALSE") << QJsonValue("FALSE") << true << false;
    QTest::newRow("an id") << QJsonValue("80000012-1700000000") << true << true;
}

void TestWorkOrderModel::loadReadsQuickBooksState()
{
    QFETCH(QJsonValue, qbListId);
    QFETCH(bool, approved);
    QFETCH(bool, exported);
    QJsonObject extra;
    // Without this the "absent" row would send a null instead of no key.
    if (!qbListId.isNull())
        extra.insert("qbListId", qbListId);
    server->script("GET", "work-orders/41",
                   {answer(200, QJsonObject{{"id", 41}, {"approved", approved}, {"invoiceNumber", "INV-9"},
                                            {"maintenanceId", 0}, {"extraData", extra}})});
    server->script("GET", "work-orders/41/parts", {answer(200, QJsonArray{})});
    server->script("GET", "work-orders/41/services", {answer(200, QJsonArray{})});
    WorkOrderModel model;
    // Made before the load: the flag starts as false, so the signal is due once for an exported
    // order and not at all for the others.
    QSignalSpy exportedChanged(&model, &WorkOrderModel::exportedQbChanged);
    QVERIFY(loadAndSettle(model, "41"));
    QCOMPARE(model.exportedQb(), exported);
    QCOMPARE(exportedChanged.count(), exported ? 1 : 0);
    // Approval alone opens the actions. The "zero" row, which is not approved, gets 0, while the
    // approved rows get them all, exported or not.
    QCOMPARE(model.qbEnabled(), approved ? int(EditModel::QBAll) : 0);
    QCOMPARE(model.invoiceNumber(), QStringLiteral("INV-9"));
    QVERIFY(!model.createMaintenance());
    // The paths of the lines contain this text too, so the first entry is taken: the record is
    // asked for with extraData=true, which brings the list id.
    const QJsonArray loads = server->journal("work-orders/41", "GET");
    QCOMPARE(StandInServer::queryOf(loads.first()),
             (QList<QPair<QString, QString>>{{QStringLiteral("extraData"), QStringLiteral("true")}}));
}

void TestWorkOrderModel::overtakenReloadDropped()
{
    // A one-line reply in which only the name differs, so the name tells which reply the model
    // shows.
    const auto line = [](const char *name) {
        return QJsonArray{QJsonObject{{"id", 1}, {"partId", 3}, {"quantity", 1}, {"amount", 1},
                                      {"part", QJsonObject{{"name", name}}}}};
    };
    QJsonObject slow = answer(200, line("OLD"));
    slow.insert("delayMs", 500);
    server->script("GET", "work-orders/43", {answer(200, QJsonObject{{"id", 43}})});
    // The answers go out in the order of the requests: FIRST for the load, the one delayed by 500
    // ms for the first reload, and NEW for the second.
    server->script("GET", "work-orders/43/parts", {answer(200, line("FIRST")), slow, answer(200, line("NEW"))});
    server->script("GET", "work-orders/43/services", {answer(200, QJsonArray{})});
    WorkOrderModel model;
    QVERIFY(loadAndSettle(model, "43"));
    QVERIFY(waitFor([&] { return model.partLines().value(0).name == "FIRST"; }));
    model.updateParts(0, {}, {}, {});
    // Gives the first reload time to go out, so that it gets the slow answer; the second then
    // overtakes it.
    QTest::qWait(50);
    model.updateParts(0, {}, {}, {});
    QVERIFY(waitFor([&] { return model.partLines().value(0).name == "NEW"; }));
    // Longer than the 500 ms delay, so the old reply has arrived by the time the name is checked
    // again.
    QTest::qWait(800);
    // The slow reply came last but was asked for first.
    QCOMPARE(model.partLines().value(0).name, QStringLiteral("NEW"));
}

void TestWorkOrderModel::quickBooksReaction()
{
    const QJsonObject row{{"id", 41}, {"approved", true}, {"invoiceNumber", "INV-9"},
                          {"extraData", QJsonObject{{"qbListId", "80000012"}}}};
    // The first answer is for the load. The second holds nothing but a new invoice number, for the
    // read that follows an update.
    server->script("GET", "work-orders/41", {answer(200, row), answer(200, QJsonObject{{"invoiceNumber", "QB-1001"}})});
    server->script("GET", "work-orders/41/parts", {answer(200, QJsonArray{})});
    server->script("GET", "work-orders/41/services", {answer(200, QJsonArray{})});
    WorkOrderModel model;
    QVERIFY(loadAndSettle(model, "41"));
    QVERIFY(model.exportedQb());
    // The export data cannot be had: the run fails and nothing changes.
    server->script("GET", "quickbooks/work-orders-export/1", {answer(500, QJsonObject{{"message", "down"}})});
    QSignalSpy updated(&model, &EditModel::qbUpdated);
    // The run needs the order's export data first; with that request failing it ends with the
    // signal's first argument false.
    model.updateQB(1);
    QVERIFY(updated.wait(5000));
    QCOMPARE(updated.first().first().toBool(), false);
    // A failed run must not touch the flag, which was true from the load.
    QVERIFY(model.exportedQb());
    // An unlink clears the flag at once; an update sets it and reads the invoice number again.
    emit model.qbUpdated(true, EditModel::QBUnlink);
    QVERIFY(!model.exportedQb());
    // The flag turns at once, but the number needs a request, so the signal is waited for.
    QSignalSpy invoice(&model, &WorkOrderModel::invoiceNumberChanged);
    emit model.qbUpdated(true, EditModel::QBUpdate);
    QVERIFY(model.exportedQb());
    QVERIFY(invoice.wait(5000));
    QCOMPARE(model.invoiceNumber(), QStringLiteral("QB-1001"));
    const QJsonArray reads = server->journal("work-orders/41", "GET");
    // The second read asks for the plain record, without the extraData item the load sends.
    QVERIFY(StandInServer::queryOf(reads.last()).isEmpty());
}

void TestWorkOrderModel::oddLineRows()
{
    // Rows without their part, ids as texts, technicians that are no list.
    server->script("GET", "work-orders/42", {answer(200, QJsonObject{{"id", 42}, {"taxable", true}, {"tax", 10}})});
    // The first row has its id as a text and no part object, the second an id of 0 and no part id.
    // Both must still become lines with their amounts.
    server->script("GET", "work-orders/42/parts",
                   {answer(200, QJsonArray{QJsonObject{{"id", "7"}, {"partId", "3"}, {"quantity", 2}, {"amount", 20.5}},
                                           QJsonObject{{"id", 0}, {"part", QJsonObject{{"name", "A"}}},
                                                       {"amount", 4.5}}})});
    // The service id comes under a flat key with a dot, and the technicians are a text where a
    // list is expected.
    server->script("GET", "work-orders/42/services",
                   {answer(200, QJsonArray{QJsonObject{{"id", 9}, {"service.id", 4}, {"mechanics", "Ann, Bob"},
                                                       {"amount", 10}}})});
    WorkOrderModel model;
    QVERIFY(loadAndSettle(model, "42"));
    QVERIFY(waitFor([&] { return model.partLines().size() == 2 && model.serviceLines().size() == 1; }));
    // The line without a name sorts before "A", so it is row 0.
    QCOMPARE(model.partLines().at(0).name, QString());
    QCOMPARE(model.partLines().at(0).id.text(), QStringLiteral("7"));
    // Text ids are read as numbers: "3" gives part 3.
    QCOMPARE(model.partId(0), 3u);
    // An id of 0 counts as no id, so nothing on the server can be addressed by it.
    QVERIFY(!model.partLines().at(1).id.isValid());
    QCOMPARE(model.serviceLines().first().mechanicsText, QString());
    QCOMPARE(model.getWorkOrderServiceId(0), 9u);
    // 20.5 + 4.5 + 10 = 35 for parts and service together, and 10 % tax on the parts alone, 25,
    // makes 2.5.
    QCOMPARE(model.subtotal(), 35.0);
    QCOMPARE(model.taxTotal(), 2.5);
    // The line without an id is not sent for deletion.
    server->clearJournal();
    // Row 1 is the line without an id: it goes from the table only, as a request for it would have
    // no line to name.
    model.deletePart(1);
    settle();
    QVERIFY(server->journal("work-orders/42/parts/", "DELETE").isEmpty());
}

// Picking a vehicle adds its odometer to the description and fills in the customer. An empty
// description gets no leading line break, and a customer already chosen is kept.
void TestWorkOrderModel::truckInfo_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("customer");
    QTest::addColumn<QString>("expectedDescription");
    QTest::addColumn<QString>("expectedCustomer");
    QTest::newRow("empty description") << "" << "" << "Odometer: 182010" << "9";
    QTest::newRow("after a description") << "Brakes" << "" << "Brakes\nOdometer: 182010" << "9";
    QTest::newRow("customer kept") << "" << "5" << "Odometer: 182010" << "5";
    // 990 characters, a line break and the 16 of "Odometer: 182010" make 1007, beyond 1000. The
    // text is then left whole and nothing is appended or cut, while the customer is still filled
    // in.
    const QString full(990, QLatin1Char('x'));
    QTest::newRow("beyond 1000 characters") << full << "" << full << "9";
}

void TestWorkOrderModel::truckInfo()
{
    QFETCH(QString, description);
    QFETCH(QString, customer);
    QFETCH(QString, expectedDescription);
    QFETCH(QString, expectedCustomer);
    WorkOrderModel model;
    QVERIFY(loadAndSettle(model, QString()));
    model.setDescription(description);
    model.setCustomerId(customer);
    model.updateTruckInfo("9", "182010");
    QCOMPARE(model.description(), description); // no truck: nothing
    model.setTruckId("2");
    // Ticked while the order has only a truck, so that adding a trailer below has something to
    // clear.
    model.setCreateMaintenance(true);
    model.updateTruckInfo("9", "182010");
    QCOMPARE(model.description(), expectedDescription);
    QCOMPARE(model.customerId(), expectedCustomer);
    // A second vehicle leaves no maintenance record to make.
    model.setTrailerId("3");
    // With both a truck and a trailer it is not clear whose record it would be, so the tick is
    // taken back.
    QVERIFY(!model.createMaintenance());
}

void TestWorkOrderModel::warehouseChange()
{
    WorkOrderModel model;
    QVERIFY(storedOrder(model));
    // Taken after the order got its bolt, so a returned bolt shows as before + 1.
    const double before = stock(ids.value("HEX BOLT M12"), ids.value("Main Shop"));
    server->clearJournal();
    QSignalSpy listChanged(&model, &EditModel::listDataChanged);
    // Written directly, a stored order's warehouse does not change.
    model.setWarehouseId(ids.value("North Yard"));
    QCOMPARE(model.warehouseId(), ids.value("Main Shop"));
    // Asking for the warehouse the order already has sends nothing.
    model.updateWarehouseId(ids.value("Main Shop"));
    settle();
    QVERIFY(server->journal("/warehouse", "PUT").isEmpty());

    model.updateWarehouseId(ids.value("North Yard"));
    // The new warehouse and the loss of the part lines come together, since the parts were taken
    // from the old one.
    QVERIFY(waitFor([&] { return model.warehouseId() == ids.value("North Yard") && model.partLines().isEmpty(); }));
    QVERIFY(waitFor([&] { return listChanged.count() >= 1; }));
    // init() set the shop's margin to 10, so 12.5 shows that the order took a new margin with the
    // change.
    QCOMPARE(model.margin(), 12.5);
    QCOMPARE(stock(ids.value("HEX BOLT M12"), ids.value("Main Shop")), before + 1);
    const QJsonObject record = adminGet(QStringLiteral("work-orders/%1").arg(model.itemId()));
    // The stored total follows the removed lines. The rule about the last line applies to removing
    // a line by hand, not to this change.
    QCOMPARE(record.value("subtotal").toDouble(), 0.0);
}

void TestWorkOrderModel::nonApproverKeepsTotals()
{
    WorkOrderModel stored;
    QVERIFY(storedOrder(stored));
    stored.setApproved(true);
    bool success = false;
    // Approved and saved by the administrator first, so that the clerk's later save has an
    // approval to leave alone.
    QVERIFY(saveAndWait(stored, &success));
    QVERIFY(success);
    const QJsonObject before = adminGet(QStringLiteral("work-orders/%1").arg(stored.itemId()));
    // Were the subtotal 0, the doubling checked at the end would hold without proving anything.
    QVERIFY(before.value("subtotal").toDouble() > 0);

    const QList<int> rights{RightsChecker::WorkOrderView, RightsChecker::WorkOrderAdd, RightsChecker::WorkOrderEdit,
                            RightsChecker::PartView};
    // These rights lack WorkOrderApprove, and it is this mask that makes the server leave prices
    // out of its replies.
    server->saveUser({{"email", kClerk}, {"password", server->demoPassword()},
                      {"tenants", QJsonArray{QJsonObject{{"id", StandInServer::kFreightTenant}, {"userType", 1},
                                                         {"rights", rightsMask(rights)}}}}});
    const QJsonObject granted = server->signIn(kClerk, server->demoPassword(), StandInServer::kFreightTenant);
    QVERIFY(!granted.isEmpty());
    // Swaps the user under the existing session: the tokens decide what the server sends, and
    // useRights(false) on the next line decides what the client shows. Changing one alone would
    // test a mixture of two users.
    session->manager()->setTokens(granted.value(QStringLiteral("token")).toObject());
    useRights(false);

    WorkOrderModel model;
    QVERIFY(loadAndSettle(model, stored.itemId()));
    QVERIFY(waitFor([&] { return model.partLines().size() == 1; }));
    // He sees neither prices nor totals, so he holds zeros...
    QCOMPARE(model.subtotal(), 0.0);
    model.setDescription("Checked by the clerk");
    // Makes the server work out the totals again itself, as the clerk's client has no prices to do
    // so.
    model.setPartQuantity(0, 2);
    QVERIFY(waitFor([&] { return model.partLines().value(0).quantity == 2; }));
    settle();
    QVERIFY(saveAndWait(model, &success));
    QVERIFY2(success, qPrintable(model.errorText()));
    // ...which never reach the record: its totals follow the lines, approval stays.
    const QJsonObject after = adminGet(QStringLiteral("work-orders/%1").arg(stored.itemId()));
    QCOMPARE(after.value("comments").toString(), QStringLiteral("Checked by the clerk"));
    // From one bolt to two at the same price. A 0 here would mean that the clerk's own totals had
    // been stored.
    QCOMPARE(after.value("subtotal").toDouble(), 2 * before.value("subtotal").toDouble());
    QCOMPARE(after.value("approved").toBool(), true);
    // And the lines he reads carry no prices.
    const QJsonArray lines =
        server->call("GET", QStringLiteral("work-orders/%1/parts").arg(stored.itemId()), {},
                     StandInServer::sessionHeaders(granted)).json().array();
    QVERIFY(!lines.first().toObject().contains("price"));
}

// A taxable order's totals follow its stored lines and tax rule: a header save of
// someone who may not see the tax, or totals sent by anyone, leave them as they are.
void TestWorkOrderModel::standInTotalsFromTheStoredOrder_data()
{
    // An empty segment is a header save and "/total" a push of totals. The last row uses an
    // approver with a tax of 999, to show that even his figures do not replace those worked out
    // from the lines.
    QTest::addColumn<bool>("approver");
    QTest::addColumn<QString>("segment");
    QTest::addColumn<QJsonObject>("body");

    QTest::newRow("a non-approver saves the description") << false << "" << QJsonObject{{"description", "Checked"}};
    QTest::newRow("a non-approver saves what he sees")
        << false << "" << QJsonObject{{"comments", "Seen"}, {"subtotal", 0}, {"taxTotal", 0}, {"total", 0}};
    QTest::newRow("a non-approver pushes totals") << false << "/total" << QJsonObject{{"subtotal", 0}, {"taxTotal", 0}};
    QTest::newRow("an approver pushes other totals") << true << "/total" << QJsonObject{{"subtotal", 1}, {"taxTotal", 999}};
}

void TestWorkOrderModel::standInTotalsFromTheStoredOrder()
{
    QFETCH(bool, approver);
    QFETCH(QString, segment);
    QFETCH(QJsonObject, body);

    // Each row takes two bolts for good, so the demo is seeded again when fewer than four are
    // left.
    if (stock(ids.value("HEX BOLT M12"), ids.value("Main Shop")) < 4) {
        server->reset();
        session.reset();
        session = std::make_unique<ClientSession>(*server);
        QVERIFY(session->signIn(*server));
    }
    // Made directly on the server with 10 % tax, so the order has a tax that a wrong save could
    // lose; init() has the client's tax at 0.
    const StandInServer::Reply created = server->callJson(
        "POST", "work-orders",
        {{"warehouseId", ids.value("Main Shop")}, {"taxable", true}, {"tax", 10}, {"margin", 0},
         {"parts", QJsonArray{QJsonObject{{"partId", ids.value("HEX BOLT M12")}, {"quantity", 2}, {"serialNumber", ""}}}}},
        adminHeaders());
    QCOMPARE(created.status, 200);
    const QString path = QStringLiteral("work-orders/%1").arg(created.object().value("id").toInteger());
    const QJsonObject before = adminGet(path);
    QVERIFY(before.value("taxTotal").toDouble() > 0);
    QCOMPARE(before.value("total").toDouble(), before.value("subtotal").toDouble() + before.value("taxTotal").toDouble());

    const QList<StandInServer::Header> who =
        approver ? adminHeaders()
                 : server->sessionHolding(QStringLiteral("totals.clerk@northwind.example"),
                                          {"work_orders_view", "work_orders_add", "work_orders_edit"});
    // The request is accepted with 200 although its totals are not taken over, so only the record
    // read afterwards shows what was kept.
    QCOMPARE(server->callJson("PUT", path + segment, body, who).status, 200);
    const QJsonObject after = adminGet(path);
    // The tax rule is compared as well as the amounts: losing "taxable" or "tax" would change the
    // totals at the next recalculation.
    for (const char *key : {"taxable", "tax", "subtotal", "taxTotal", "total"})
        QVERIFY2(after.value(key) == before.value(key), key);
}

void TestWorkOrderModel::standInRefusesBadLines_data()
{
    QTest::addColumn<QJsonObject>("part");
    QTest::addColumn<QJsonValue>("mechanics");
    // A line that is valid except for what the row changes, so the refusal can be put down to that
    // one value.
    const auto bolt = [this](const QJsonValue &quantity) {
        return QJsonObject{{"partId", ids.value("HEX BOLT M12")}, {"quantity", quantity}, {"serialNumber", ""}};
    };
    QTest::newRow("quantity 0") << bolt(0) << QJsonValue(QJsonArray{});
    QTest::newRow("quantity 1e9") << bolt(1e9) << QJsonValue(QJsonArray{});
    QTest::newRow("quantity 1.0001") << bolt(1.0001) << QJsonValue(QJsonArray{});
    QTest::newRow("more than in stock") << bolt(500) << QJsonValue(QJsonArray{});
    QJsonObject serial = bolt(1);
    serial.insert("serialNumber", QString(101, QLatin1Char('S')));
    QTest::newRow("101-character serial") << serial << QJsonValue(QJsonArray{});
    // The part line is good here; the technicians of the service are what must be refused.
    QTest::newRow("mechanics not an array") << bolt(1) << QJsonValue("1,2");
}

void TestWorkOrderModel::standInRefusesBadLines()
{
    QFETCH(QJsonObject, part);
    QFETCH(QJsonValue, mechanics);
    // Both counts are taken beforehand, because a refused order must leave no trace: neither the
    // record nor a part of its stock movement.
    const double before = stock(ids.value("HEX BOLT M12"), ids.value("Main Shop"));
    const int orders = adminGet("work-orders/list?fields=id&showTotal=true").value("total").toInt();
    const QJsonObject body{
        {"warehouseId", ids.value("Main Shop")},
        {"parts", QJsonArray{part}},
        {"services", QJsonArray{QJsonObject{{"serviceId", ids.value("services")}, {"quantity", 1}, {"price", 5},
                                            {"mechanics", mechanics}}}}};
    const StandInServer::Reply reply = server->callJson("POST", "work-orders", body, adminHeaders());
    QCOMPARE(reply.status, 400);
    QVERIFY(!reply.object().value("message").toString().isEmpty());
    // Nothing was kept: no order, no stock taken.
    QCOMPARE(stock(ids.value("HEX BOLT M12"), ids.value("Main Shop")), before);
    QCOMPARE(adminGet("work-orders/list?fields=id&showTotal=true").value("total").toInt(), orders);
}

void TestWorkOrderModel::standInWarehouseOfOthers()
{
    const QList<int> rights{RightsChecker::WorkOrderView, RightsChecker::WorkOrderAdd, RightsChecker::WorkOrderEdit};
    server->saveUser({{"email", kClerk}, {"password", server->demoPassword()},
                      {"tenants", QJsonArray{QJsonObject{{"id", StandInServer::kFreightTenant}, {"userType", 1},
                                                         {"rights", rightsMask(rights)}}}}});
    const auto clerk =
        StandInServer::sessionHeaders(server->signIn(kClerk, server->demoPassword(), StandInServer::kFreightTenant));
    // An order without lines, so that no rule about parts or stock can be the reason for the
    // refusal.
    const QJsonObject body{{"warehouseId", ids.value("Main Shop")}, {"parts", QJsonArray{}}, {"services", QJsonArray{}}};
    // The clerk has the right to add orders, yet the shop's warehouse is not his: the answer is
    // 403.
    QCOMPARE(server->callJson("POST", "work-orders", body, clerk).status, 403);
    // The administrator sends the same body and gets an order, which shows that the body itself is
    // in order.
    const qint64 order = server->callJson("POST", "work-orders", body, adminHeaders()).object().value("id").toInteger();
    QVERIFY(order > 0);
    QCOMPARE(server->callJson("PUT", QStringLiteral("work-orders/%1/warehouse").arg(order),
                              {{"warehouseId", ids.value("North Yard")}}, clerk).status,
             403);
}

// Lowering a part line's quantity returns a unit to the warehouse and needs no stock:
// on the demo's order of two brake shoes as seeded, and where the ledger has lost
// what the line took.
void TestWorkOrderModel::standInLoweredLineReturnsStock_data()
{
    QTest::addColumn<bool>("unitsLost");
    QTest::newRow("demo order's line") << false;
    QTest::newRow("line without ledger units") << true;
}

void TestWorkOrderModel::standInLoweredLineReturnsStock()
{
    QFETCH(bool, unitsLost);
    // The stock checked at the end is that of the fresh demo, so earlier tests must not have
    // touched it.
    server->reset();
    QString order, line, part;
    // Searches the orders for the line by part name and quantity, since the ids of the order and
    // of the line are not known in advance.
    for (const QJsonValue &row : adminGet("work-orders/list?fields=id&limit=0").value("items").toArray()) {
        const QString id = QString::number(row["id"].toInteger());
        for (const QJsonValue &held : adminList("work-orders/" + id + "/parts")) {
            if (held["part"]["name"].toString() == u"BRAKE SHOE" && held["quantity"].toDouble() == 2) {
                order = id;
                line = QString::number(held["id"].toInteger());
                part = QString::number(held["partId"].toInteger());
            }
        }
    }
    // Fails here if the demo has no such line, before any request is sent with empty ids in its
    // path.
    QVERIFY(!line.isEmpty());
    if (unitsLost) {
        // The ledger's units of the line removed behind the server's back.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("ledger-probe"));
        // A second connection to the server's own database file, under a name of its own so that
        // it does not replace the default connection.
        db.setDatabaseName(server->dataFolder() + QStringLiteral("/velquor.sqlite"));
        QVERIFY(db.open());
        {
            // The query lives in its own block: it must be gone before the connection is closed
            // and removed, or Qt reports the connection as still in use.
            QSqlQuery query(db);
            query.prepare(QStringLiteral("DELETE FROM rec_stock_units WHERE \"lineId\" = ? AND \"type\" = 'WorkOrder'"));
            query.addBindValue(line.toLongLong());
            QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
        }
        db.close();
        // The local handle also counts as a user of the connection, so it is emptied before
        // removeDatabase.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("ledger-probe"));
    }
    const StandInServer::Reply lowered = server->callJson(
        "PUT", "work-orders/" + order + "/parts/" + line + "/quantity", {{"quantity", 1}}, adminHeaders());
    // In the second row the ledger has no units left to the line, and lowering it must still be
    // accepted.
    QVERIFY2(lowered.status == 200, lowered.body.constData());
    for (const QJsonValue &held : adminList("work-orders/" + order + "/parts")) {
        if (QString::number(held["id"].toInteger()) == line)
            QCOMPARE(held["quantity"].toDouble(), 1.0);
    }
    // Two were brought in and one is on the order: one is left on the shelf.
    QCOMPARE(stock(part, ids.value("Main Shop")), 1.0);
}

void TestWorkOrderModel::standInDeletedOrderGivesStockBack()
{
    server->reset();
    const QString bolt = ids.value("HEX BOLT M12");
    const QString pump = ids.value("OIL PUMP");
    const QString shop = ids.value("Main Shop");
    QString serial;
    // Picks a numbered pump that is really on the main shop's shelf, so the test does not rest on
    // a particular number.
    for (const QJsonValue &row : adminGet("warehouses/" + pump + "/parts/list").value("items").toArray()) {
        if (QString::number(row["warehouseId"].toInteger()) == shop && !row["serialNumber"].toString().isEmpty()
            && row["quantity"].toDouble() > 0)
            serial = row["serialNumber"].toString();
    }
    QVERIFY(!serial.isEmpty());
    const double bolts = stock(bolt, shop);
    const QJsonObject body{
        {"warehouseId", shop.toLongLong()},
        {"parts", QJsonArray{QJsonObject{{"partId", bolt.toLongLong()}, {"quantity", 2}, {"serialNumber", ""}},
                             QJsonObject{{"partId", pump.toLongLong()}, {"quantity", 1}, {"serialNumber", serial}}}},
        {"services", QJsonArray{QJsonObject{{"serviceId", ids.value("services").toLongLong()}, {"quantity", 1}}}}};
    // The body takes both kinds of stock, two unnumbered bolts and one numbered pump, because each
    // has to be given back.
    const StandInServer::Reply made = server->callJson("POST", "work-orders", body, adminHeaders());
    QVERIFY2(made.status == 200, made.body.constData());
    const qint64 order = made.object().value("id").toInteger();
    QCOMPARE(stock(bolt, shop), bolts - 2);
    QCOMPARE(stock(pump, shop, serial), 0.0);

    QCOMPARE(server->call("DELETE", QStringLiteral("work-orders/%1").arg(order), {}, adminHeaders()).status, 200);
    QCOMPARE(stock(bolt, shop), bolts);
    QCOMPARE(stock(pump, shop, serial), 1.0);
    // The order's entries must also leave the parts' logs; otherwise the history would name an
    // order that is gone.
    for (const QString &part : {bolt, pump}) {
        for (const QJsonValue &entry : adminGet("parts/" + part + "/log/list?limit=0").value("items").toArray())
            QVERIFY(!(entry["type"].toString() == u"WorkOrder" && entry["orderId"].toInteger() == order));
    }
    // The pump's serial number is on the shelf again: a new order takes it.
    const StandInServer::Reply again = server->callJson("POST", "work-orders", body, adminHeaders());
    QVERIFY2(again.status == 200, again.body.constData());
}

void TestWorkOrderModel::standInShopRecordsInUseStay()
{
    server->reset();
    const QList<StandInServer::Header> admin = adminHeaders();
    // Gives the new record's id, or 0 with a warning when the server refuses, so several records
    // can be made first and checked together.
    const auto create = [&](const QString &path, const QJsonObject &body) {
        const StandInServer::Reply reply = server->callJson("POST", path, body, admin);
        if (reply.status != 200)
            qWarning("POST %s: %d %s", qPrintable(path), reply.status, reply.body.constData());
        return reply.status == 200 ? reply.object().value("id").toInteger() : 0;
    };
    const auto remove = [&](const QString &path, qint64 id) {
        return server->call("DELETE", QStringLiteral("%1/%2").arg(path).arg(id), {}, admin).status;
    };
    // The new warehouse gets the same user as the main shop. Records of its own let the test
    // delete them at the end without touching the demo's.
    const qint64 warehouse = create("warehouses", {{"name", "SPARE YARD"},
                                                   {"userId", adminGet("warehouses/" + ids.value("Main Shop")).value("userId")}});
    const qint64 part = create("parts", {{"name", "SPARE PART"}});
    const qint64 service = create("services", {{"name", "SPARE SERVICE"}});
    const qint64 inspection = create("multipoint-inspections", {{"truckId", ids.value("trucks").toLongLong()}});
    const qint64 outbound = create("vehicle-inspections", {{"type", "Outbound"}, {"truckId", ids.value("trucks").toLongLong()}});
    // Checked before the inbound inspection is made, because that one names the outbound one by
    // its id.
    QVERIFY(warehouse && part && service && inspection && outbound);
    const qint64 inbound = create("vehicle-inspections", {{"type", "Inbound"}, {"truckId", ids.value("trucks").toLongLong()},
                                                          {"outboundInspectionId", outbound}});
    QVERIFY(inbound);
    // The new warehouse starts empty: the stock order brings in three units, so the work order
    // below has one to take.
    const qint64 stocked = create("stock-orders", {{"warehouseId", warehouse}, {"vendorId", ids.value("vendors").toLongLong()}});
    QVERIFY(stocked);
    QCOMPARE(server->callJson("POST", QStringLiteral("stock-orders/%1/parts").arg(stocked),
                              {{"partId", part}, {"quantity", 3}, {"price", 5}}, admin).status, 200);
    // The work order makes its maintenance record.
    const StandInServer::Reply made = server->callJson(
        "POST", "work-orders",
        {{"warehouseId", warehouse}, {"truckId", ids.value("trucks").toLongLong()}, {"createMaintenance", true},
         {"multipointInspectionId", inspection},
         {"parts", QJsonArray{QJsonObject{{"partId", part}, {"quantity", 1}}}},
         {"services", QJsonArray{QJsonObject{{"serviceId", service}, {"quantity", 1}}}}},
        admin);
    QVERIFY2(made.status == 200, made.body.constData());
    const qint64 order = made.object().value("id").toInteger();
    // The maintenance record is made by the server along with the order, and its id is known from
    // the reply alone.
    const qint64 maintenance = made.object().value("maintenanceId").toInteger();
    QVERIFY(order && maintenance);

    // What holds them: the work order names the first five, the stock order also names the
    // warehouse and the part, and the inbound inspection names the outbound one.
    const QList<QPair<QString, qint64>> held{{"warehouses", warehouse}, {"parts", part}, {"services", service},
                                             {"maintenances", maintenance}, {"multipoint-inspections", inspection},
                                             {"vehicle-inspections", outbound}};
    for (const auto &[path, id] : held) {
        // Refused with 409 and a message saying that other records name it; the GET after it
        // proves that the record is still there.
        const StandInServer::Reply refused = server->call("DELETE", QStringLiteral("%1/%2").arg(path).arg(id), {}, admin);
        QVERIFY2(refused.status == 409 && refused.body.contains("name it"), qPrintable(path + ": " + refused.body));
        QCOMPARE(server->call("GET", QStringLiteral("%1/%2").arg(path).arg(id), {}, admin).status, 200);
    }
    // Once what names them is gone, they delete.
    QCOMPARE(remove("work-orders", order), 200);
    QCOMPARE(remove("stock-orders", stocked), 200);
    QCOMPARE(remove("vehicle-inspections", inbound), 200);
    for (const auto &[path, id] : held)
        QVERIFY2(remove(path, id) == 200, qPrintable(path));
}

void TestWorkOrderModel::unassignedInspections()
{
    const QJsonArray all = adminGet("multipoint-inspections/list?fields=id,workOrderId").value("items").toArray();
    QVERIFY(!all.isEmpty());
    // The filter is JSON inside a query string, so its braces, quotes and dollar signs have to be
    // percent-encoded.
    const QString filter = QString::fromUtf8(QUrl::toPercentEncoding(
        R"({"$and":[{"id":{"$notinsql":"unassignedInspections"}}]})"));
    const QJsonArray free =
        adminGet("multipoint-inspections/list?fields=id,workOrderId&search=" + filter).value("items").toArray();
    int named = 0;
    // A null workOrderId marks an inspection that no work order has taken.
    for (const QJsonValue &row : all)
        named += row.toObject().value("workOrderId").isNull() ? 0 : 1;
    // Without at least one taken inspection the filter could do nothing and the sizes would still
    // agree.
    QVERIFY(named > 0);
    // NOT IN the set: exactly those no work order names.
    QCOMPARE(free.size(), all.size() - named);
    // The matching size alone could hide a swap of one row for another, so each row is checked as
    // well.
    for (const QJsonValue &row : free)
        QVERIFY(row.toObject().value("workOrderId").isNull());
}

void TestWorkOrderModel::demoWorkOrdersSaveUnchanged_data()
{
    QTest::addColumn<QString>("tenant");
    QTest::addColumn<QString>("comments");
    // Three orders for each of the two tenants, found by their comments, as their ids are not
    // fixed here.
    for (const char *tenant : {StandInServer::kFreightTenant, StandInServer::kLogisticsTenant}) {
        QTest::addRow("%s, generated, taxable", tenant) << tenant << "Oil change and filters due";
        QTest::addRow("%s, generated", tenant) << tenant << "Rear door seal torn";
        QTest::addRow("%s, ready for the export", tenant) << tenant << "Brakes squeal at low speed";
    }
}

// The demo's work orders as ./run seeds them hold the part and service lines their
// totals come from: each one opened in its editor and saved unchanged keeps its
// subtotal, tax and total.
void TestWorkOrderModel::demoWorkOrdersSaveUnchanged()
{
    QFETCH(QString, tenant);
    QFETCH(QString, comments);
    // Starts the second server on first use and keeps it for the following rows. Its demo is
    // separate from the one the other tests alter.
    QVERIFY2(demoStandIn(demo).isRunning(), qPrintable(demo->errorString()));
    // The client session belongs to the other server, so it is ended before the walk begins;
    // init() makes a new one for the next row.
    session.reset();
    const QJsonObject record = DemoRecordWalk{*demo, tenant}.saveUnchanged(
        "work_orders", "work-orders", "comments", comments, {"customerId", "warehouseId"});
    // An order without lines would pass the sum below as 0 = 0 + 0, so the total must be above 0.
    QVERIFY(record.value("total").toDouble() > 0);
    QCOMPARE(record.value("total").toDouble(), record.value("subtotal").toDouble() + record.value("taxTotal").toDouble());
}

// Supplies main(). The test class is declared in a source file and not in a header, so its moc
// output has to be included after it for the slots to be found.
QTEST_MAIN(TestWorkOrderModel)
#include "tst_workordermodel.moc"
