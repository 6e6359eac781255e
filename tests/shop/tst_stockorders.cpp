// The stock order and transition order editors against the stand-in: lines of a
// new order in memory and of a stored one on the server, the carried-over price,
// the total's rounding, serial-number checks, the last-line and serial-quantity
// rules, warehouse changes, loads; and the stand-in's stock ledger under both
// kinds of order (nothing negative, nothing half-written, totals from the lines).
#include "editmodelwaits.h"
#include "../network/networkfixture.h"
#include "core/rights/rightschecker.h"
#include "gui/models/shop/stockordermodel.h"
#include "gui/models/shop/transitionordermodel.h"
#include "gui/models/tables/tablemodel.h"
#include "gui/tools/catalogues/editfactory.h"
#include "temporaryhome.h"
#include "testwaits.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QJsonDocument>

#include <memory>

namespace {

// A free serial number of the demo, new on every call.
QString freshSerial()
{
    // The counter lives as long as the process, so no two calls or data rows get the same text:
    // T-1, T-2 and so on. Tests share one server, and a serial stored by an earlier test would be
    // refused as taken when stocked again.
    static int next = 0;
    return QStringLiteral("T-%1").arg(++next);
}

} // namespace

// Qt Test runs the slots on one object in the order they are declared, calling initTestCase() once
// and init() before every test function and every data row. The server, its orders and its stock
// therefore carry over from test to test, while the signed-in session, rights, journal and
// scripted replies start anew. Stock checks compare with a figure read beforehand instead of an
// absolute number, so tests can be added or reordered without breaking them.
class TestStockOrders : public QObject
{
    Q_OBJECT

    std::unique_ptr<TemporaryHome> home;
    // Members are destroyed in reverse order, so the client session goes before the server it was
    // built on, and the server before the temporary home. Keep the declarations in this order.
    std::unique_ptr<StandInServer> server;
    std::unique_ptr<ClientSession> session;
    // The demo's warehouses and parts by name.
    QHash<QString, QString> ids;

    // Each use signs in again, so these headers do not depend on the client session that the
    // editors run in. Direct server calls stay an administrator's, whatever useRights() last gave
    // the client.
    QList<StandInServer::Header> admin() const
    {
        return StandInServer::sessionHeaders(server->signIn(QLatin1String(StandInServer::kAdministrator),
                                                            server->demoPassword(), StandInServer::kFreightTenant));
    }

    // An empty body is sent as a plain request without JSON, so a POST that needs no body, such as
    // delete-parts, takes the first branch.
    StandInServer::Reply call(const QByteArray &method, const QString &path, const QJsonObject &body = {}) const
    {
        return body.isEmpty() ? server->call(method, path, {}, admin()) : server->callJson(method, path, body, admin());
    }

    // What the ledger holds of a part in a warehouse (unnumbered units or one serial).
    double stock(const QString &part, const QString &warehouse, const QString &serial = {}) const
    {
        double sum = 0;
        // In the "warehouses/%1/parts/..." paths the number after "warehouses" is the part's id,
        // not a warehouse's. The reply covers all warehouses of that part, which is why the loop
        // has to filter by warehouseId.
        const QJsonArray lines = call("GET", QStringLiteral("warehouses/%1/parts/list").arg(ids.value(part)))
                                     .object().value("items").toArray();
        for (const QJsonValue &line : lines) {
            const QJsonObject row = line.toObject();
            if (QString::number(row.value("warehouseId").toInteger()) == ids.value(warehouse)
                && row.value("serialNumber").toString() == serial)
                sum += row.value("quantity").toDouble();
        }
        return sum;
    }

    // Replaces the rights held by the process-wide RightsChecker. Only the approve right varies:
    // with it a stock order shows its prices, without it the price column is missing. It changes
    // nothing on the server.
    static void useRights(bool approves)
    {
        QList<int> rights{RightsChecker::StockOrderView, RightsChecker::StockOrderAdd, RightsChecker::StockOrderEdit,
                          RightsChecker::TransitionOrderView, RightsChecker::TransitionOrderAdd,
                          RightsChecker::TransitionOrderEdit};
        if (approves)
            rights << RightsChecker::WorkOrderApprove;
        RightsChecker::instance().setUserType(1);
        RightsChecker::instance().setUserRights(RightsChecker::rightsToHex(rights));
    }

    // Turns the journal entries into objects. Callers choose the path part with care: "/parts/"
    // with its closing slash matches requests for one line, while "/parts" also matches the POST
    // that adds a line.
    QList<QJsonObject> requests(const QString &pathPart, const QByteArray &method = {}) const
    {
        QList<QJsonObject> list;
        for (const QJsonValue &entry : server->journal(pathPart, method))
            list << entry.toObject();
        return list;
    }

    // A stored stock order of two bolts into the main shop, made through the editor.
    bool storedStockOrder(StockOrderModel &model)
    {
        // An empty id starts a new order. Nothing is stored until saveAndWait(), so the setters
        // and addPart() below work on lines in memory.
        if (!loadAndSettle(model, QString()))
            return false;
        // The warehouse has to be set before the parts, because a change of warehouse empties the
        // order's lines.
        model.setWarehouseId(ids.value("Main Shop"));
        model.setVendorId(ids.value("vendors"));
        model.setInvoiceNumber(QStringLiteral("INV-T"));
        model.addPart(ids.value("HEX BOLT M12"), {}, "HEX BOLT M12", "BOSCH", "B-1212");
        model.addPart(ids.value("OIL FILTER"), {}, "OIL FILTER", "FLEETGUARD", "LF9009");
        bool success = false;
        if (!saveAndWait(model, &success) || !success)
            return false;
        // A successful save is not enough: the lines get their server ids only with the reload
        // that follows. Changing or deleting a stored line needs that id, so callers may rely on
        // two lines with ids when this returns true.
        return TestWaits::waitFor([&] { return model.partLines().size() == 2 && model.partLines().first().id.isValid(); },
                               5000);
    }

    // A stored transition order of one filter from the north yard to the main shop.
    bool storedTransitionOrder(TransitionOrderModel &model)
    {
        if (!loadAndSettle(model, QString()))
            return false;
        // The source comes before the parts here too, since changing it drops the lines. One unit
        // of each part leaves the north yard, which must have both in stock for the save to
        // succeed.
        model.setWarehouseFromId(ids.value("North Yard"));
        model.setWarehouseToId(ids.value("Main Shop"));
        model.addPart(ids.value("OIL FILTER"), {}, "OIL FILTER", "FLEETGUARD", "LF9009");
        model.addPart(ids.value("HEX BOLT M12"), {}, "HEX BOLT M12", "BOSCH", "B-1212");
        bool success = false;
        if (!saveAndWait(model, &success) || !success)
            return false;
        // As with the stock order, wait for the reload to bring the line ids before a test edits
        // the stored lines.
        return TestWaits::waitFor([&] { return model.partLines().size() == 2 && model.partLines().first().id.isValid(); },
                               5000);
    }

private slots:
    void initTestCase();
    void init();
    void fromTheCatalogue_data();
    void fromTheCatalogue();
    void carriedPrice_data();
    void carriedPrice();
    void total_data();
    void total();
    void stockSerialCheck_data();
    void stockSerialCheck();
    void lineRules_data();
    void lineRules();
    void stockOrderNewAndStored();
    void stockWarehouseChange();
    void stockLoad();
    void transitionSerialCheck_data();
    void transitionSerialCheck();
    void transitionNewAndStored();
    void transitionSourceChange();
    void transitionLoad_data();
    void transitionLoad();
    void standInStockFollowsOrders();
    void standInRefusals_data();
    void standInRefusals();
    void standInClerkKeepsPricedTotal();
};

// Starts the server once for all tests and fills the name-to-id table they look everything up in.
// The check at the end makes a changed demo fail here, not later as an empty id in some request.
void TestStockOrders::initTestCase()
{
    home = std::make_unique<TemporaryHome>();
    server = std::make_unique<StandInServer>();
    QVERIFY2(server->isRunning(), qPrintable(server->errorString()));
    prepareClientFor(*server);
    for (const char *collection : {"warehouses", "parts", "vendors"}) {
        const QJsonArray items = call("GET", QStringLiteral("%1/list?fields=id,name").arg(collection))
                                     .object().value("items").toArray();
        for (const QJsonValue &item : items) {
            const QJsonObject row = item.toObject();
            const QString id = QString::number(row.value("id").toInteger());
            ids.insert(row.value("name").toString(), id);
            // The collection's own name stands for its first item, so ids.value("vendors") is
            // simply the first vendor listed. Tests that need any vendor use that.
            if (!ids.contains(QLatin1String(collection)))
                ids.insert(QLatin1String(collection), id);
        }
    }
    // Warehouse names carry the tenant's suffix; keep them by their first words too.
    for (const QString &name : ids.keys()) {
        for (const char *short_ : {"Main Shop", "North Yard"}) {
            if (name.startsWith(QLatin1String(short_)))
                ids.insert(QLatin1String(short_), ids.value(name));
        }
    }
    QVERIFY(ids.contains("Main Shop") && ids.contains("North Yard") && ids.contains("OIL PUMP"));
}

// Runs before every data row as well, so no row sees the requests, scripted replies or rights of
// the one before.
void TestStockOrders::init()
{
    // The old session is destroyed first. Assigning the new one alone would build it while the old
    // one still existed.
    session.reset();
    session = std::make_unique<ClientSession>(*server);
    QVERIFY(session->signIn(*server));
    // Cleared after the sign-in so that its requests are not among those a test counts.
    server->clearJournal();
    server->clearScripts();
    useRights(true);
}

void TestStockOrders::fromTheCatalogue_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("approves");
    QTest::addColumn<int>("columns");
    QTest::newRow("stock order, prices") << "stock_orders" << "StockOrderPage.qml" << true << 6;
    QTest::newRow("stock order, no prices") << "stock_orders" << "StockOrderPage.qml" << false << 5;
    QTest::newRow("transition order") << "transition_orders" << "TransitionOrderPage.qml" << true << 5;
}

// Builds each editor by its catalogue name, as a plain EditModel, and checks what the catalogue
// promises about it: page, number of columns, companion files model and the rights that open it.
void TestStockOrders::fromTheCatalogue()
{
    QFETCH(QString, name);
    QFETCH(QString, page);
    QFETCH(bool, approves);
    QFETCH(int, columns);
    useRights(approves);
    // Declared before the model so that it outlives it. A QObject that is deleted takes itself off
    // its parent's list, so the smart pointer and an owner do not both delete the model.
    QObject owner;
    std::unique_ptr<EditModel> model(EditFactory::model(name, &owner));
    QVERIFY(model);
    QCOMPARE(model->viewSource(), "qrc:///qml/pages/edit/" + page);
    // partsModel is read as a property because the pointer is to the common base class. A missing
    // property or one of another type gives a null pointer, which the next check catches.
    auto *parts = model->property("partsModel").value<TableModel *>();
    QVERIFY(parts);
    QCOMPARE(parts->columnCount(), columns);
    if (auto *stock = qobject_cast<StockOrderModel *>(model.get())) {
        QCOMPARE(stock->showPrices(), approves);
        QCOMPARE(stock->filesModel()->tableName(), QStringLiteral("stock_order_files"));
        QVERIFY(stock->qbProcessor());
        QCOMPARE(EditFactory::rightName(QStringLiteral("stock_order_files")), QStringLiteral("stock_orders"));
    } else {
        QVERIFY(qobject_cast<TransitionOrderModel *>(model.get()));
        QVERIFY(!model->qbProcessor());
    }
    // New orders need "<name>_add", stored ones "<name>_edit".
    const bool stock = name == u"stock_orders";
    QVERIFY(EditFactory::isEditable(name, true) && EditFactory::isEditable(name, false));
    // This set has view and edit but no add right, so the same name must be refused for a new
    // order and allowed for a stored one.
    RightsChecker::instance().setUserRights(RightsChecker::rightsToHex(
        {stock ? RightsChecker::StockOrderView : RightsChecker::TransitionOrderView,
         stock ? RightsChecker::StockOrderEdit : RightsChecker::TransitionOrderEdit}));
    QVERIFY(!EditFactory::isEditable(name, true));
    QVERIFY(EditFactory::isEditable(name, false));
    // A stock order's documents follow its edit right.
    if (stock)
        QVERIFY(EditFactory::isEditable(QStringLiteral("stock_order_files"), true));
}

void TestStockOrders::carriedPrice_data()
{
    // Units of one part added in turn ("" without serial number), the price set on the
    // line just added (-1: none), and the lines that result.
    QTest::addColumn<QStringList>("serials");
    QTest::addColumn<QList<double>>("setPrices");
    QTest::addColumn<QList<double>>("prices");
    QTest::addColumn<QList<double>>("quantities");
    // Traced: A is priced 12.5. The first unnumbered unit gets its own line, which is then set to
    // 0. The second joins that line, making the quantity 2, and as the line has no price it takes
    // 12.5. The result is 12.5 for 1 and 12.5 for 2.
    QTest::newRow("unpriced unnumbered line takes the numbered price")
        << QStringList{"A", "", ""} << QList<double>{12.5, 0, -1} << QList<double>{12.5, 12.5}
        << QList<double>{1, 2};
    QTest::newRow("new numbered line starts at the last price")
        << QStringList{"A", "B"} << QList<double>{12.5, -1} << QList<double>{12.5, 12.5} << QList<double>{1, 1};
    QTest::newRow("no priced line starts at 0")
        << QStringList{"", ""} << QList<double>{-1, -1} << QList<double>{0} << QList<double>{2};
    // The unnumbered line takes 7 from B, the line priced last, not 5 from A.
    QTest::newRow("the last priced line wins")
        << QStringList{"A", "B", ""} << QList<double>{5, 7, -1} << QList<double>{5, 7, 7} << QList<double>{1, 1, 1};
    // A line with a price of its own is left alone: the third unit raises the quantity to 2, and
    // the price stays 3 although A costs 12.5.
    QTest::newRow("a priced unnumbered line keeps its price")
        << QStringList{"A", "", ""} << QList<double>{12.5, 3, -1} << QList<double>{12.5, 3} << QList<double>{1, 2};
}

// Adds the units one at a time to an order in memory and compares the lines by row. The expected
// rows rely on the numbered and unnumbered lines of one part keeping the order in which they were
// added.
void TestStockOrders::carriedPrice()
{
    QFETCH(QStringList, serials);
    QFETCH(QList<double>, setPrices);
    QFETCH(QList<double>, prices);
    QFETCH(QList<double>, quantities);
    StockOrderModel model;
    // The tester checks the model's row signals and indexes on every change and fails the test on
    // a breach, so it is attached before the first load.
    QAbstractItemModelTester tester(model.partsModel());
    QVERIFY(loadAndSettle(model, QString()));
    model.setWarehouseId(ids.value("Main Shop"));
    // One suffix for the whole row keeps its letters distinct from each other and from serials
    // used elsewhere, for example "AT-1" and "BT-1".
    const QString suffix = freshSerial();
    for (int i = 0; i < serials.size(); ++i) {
        const int before = model.partLines().size();
        const QString serial = serials.at(i).isEmpty() ? QString() : serials.at(i) + suffix;
        model.addPart(ids.value("OIL PUMP"), serial, "OIL PUMP", "DETROIT", "23538705");
        // A numbered unit appears only after the server has answered the serial check, so its line
        // must be awaited before it can be priced. An unnumbered unit is added at once and may
        // join an existing line, so there is no new row to wait for.
        if (!serial.isEmpty())
            QTRY_COMPARE_WITH_TIMEOUT(model.partLines().size(), before + 1, 5000);
        // 0 counts as a price to set; only -1 skips the step. The first data row depends on that
        // difference.
        if (setPrices.at(i) >= 0) {
            // The line just added: the numbered one by its serial, else the unnumbered one.
            for (int row = 0; row < model.partLines().size(); ++row) {
                if (model.partLines().at(row).serialNumber == serial)
                    model.setPartPrice(row, setPrices.at(i));
            }
        }
    }
    QCOMPARE(model.partLines().size(), prices.size());
    for (int row = 0; row < prices.size(); ++row) {
        QCOMPARE(model.partPrice(row), prices.at(row));
        QCOMPARE(model.partQuantity(row), quantities.at(row));
    }
    // Whatever was added or priced, a new order must not reach the server before it is saved.
    QVERIFY(requests("stock-orders", "POST").isEmpty());
}

void TestStockOrders::total_data()
{
    QTest::addColumn<bool>("approves");
    QTest::addColumn<double>("price");
    QTest::addColumn<double>("quantity");
    QTest::addColumn<double>("total");
    // The price is rounded to cents before it is multiplied: 0.125 becomes 0.13, and 0.13 x 4 is
    // 0.52. Rounding only the product would give 0.50.
    QTest::newRow("0.125 x 4") << true << 0.125 << 4.0 << 0.52;
    QTest::newRow("1.234 x 2") << true << 1.234 << 2.0 << 2.46;
    // 0.005 rounds up to 0.01, so three units cost 0.03; the bare product would be 0.015.
    QTest::newRow("0.005 x 3") << true << 0.005 << 3.0 << 0.03;
    // The product itself is not rounded: 0.1 x 0.333 stays 0.0333 and does not become 0.03.
    QTest::newRow("unrounded product") << true << 0.1 << 0.333 << 0.0333;
    // The user without the approve right sees no price column, yet the total comes out the same.
    QTest::newRow("without the right") << false << 0.125 << 4.0 << 0.52;
}

void TestStockOrders::total()
{
    QFETCH(bool, approves);
    QFETCH(double, price);
    QFETCH(double, quantity);
    QFETCH(double, total);
    useRights(approves);
    StockOrderModel model;
    QVERIFY(loadAndSettle(model, QString()));
    QSignalSpy totals(&model, &StockOrderModel::totalChanged);
    model.addPart(ids.value("HEX BOLT M12"), {}, "HEX BOLT M12");
    model.setPartPrice(0, price);
    model.setPartQuantity(0, quantity);
    // Compared within a small tolerance, because values such as 0.13 have no exact binary form and
    // their products may differ in the last digits.
    QVERIFY(qAbs(model.total() - total) < 1e-9);
    QVERIFY(totals.size() >= 1);
    QCOMPARE(model.partsModel()->columnCount(), approves ? 6 : 5);
}

void TestStockOrders::stockSerialCheck_data()
{
    QTest::addColumn<bool>("scriptedFailure");
    QTest::addColumn<QStringList>("serials");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("checks");
    QTest::addColumn<QString>("error");
    QTest::newRow("free") << false << QStringList{"F"} << 1 << 1 << "";
    // Serial numbers are compared with regard to case, so "cs" and "CS" are two pieces, and each
    // is checked on the server.
    QTest::newRow("letter case differs") << false << QStringList{"cs", "CS"} << 2 << 2 << "";
    // The second D is refused from the order's own lines, so only the first one causes a request:
    // one line, one check.
    QTest::newRow("twice on the order") << false << QStringList{"D", "D"} << 1 << 1 << "Serial Number is already in use!";
    QTest::newRow("on a demo stock order") << false << QStringList{"SN-7731"} << 0 << 1
                                           << "Serial Number is already in use by Stock Order";
    // When the server cannot answer, the part is not added and the server's own text is shown. An
    // unanswered check must not count as a free number.
    QTest::newRow("check failed") << true << QStringList{"E"} << 0 << 1 << "check is down";
}

// Adds serials to a new stock order and counts lines, server checks and errors. The number of
// checks tells a refusal made in memory from one made by the server.
void TestStockOrders::stockSerialCheck()
{
    QFETCH(bool, scriptedFailure);
    QFETCH(QStringList, serials);
    QFETCH(int, lines);
    QFETCH(int, checks);
    QFETCH(QString, error);
    const QString pump = ids.value("OIL PUMP");
    if (scriptedFailure)
        server->script("GET", "stock-orders/" + pump + "/serial-number-in-use",
                       {answer(500, QJsonObject{{"message", "check is down"}})});
    StockOrderModel model;
    QVERIFY(loadAndSettle(model, QString()));
    QSignalSpy errors(&model, &EditModel::error);
    // The demo's serial must be sent exactly as it is to be found in use, so it gets no suffix.
    // The others get one, to be free on a server that keeps its data between tests.
    const QString suffix = serials.first().startsWith("SN-") ? QString() : freshSerial();
    for (const QString &serial : serials) {
        // Each addPart() ends in either one more line or one more error, so their sum tells when
        // it is finished. Without the wait a second serial would be added while the first was
        // still being checked, and the duplicate rule would have no line to compare with.
        const qsizetype progress = errors.size() + model.partLines().size();
        model.addPart(pump, serial + suffix, "OIL PUMP");
        QTRY_VERIFY_WITH_TIMEOUT(errors.size() + model.partLines().size() > progress, 5000);
    }
    QTRY_COMPARE_WITH_TIMEOUT(model.partLines().size(), lines, 5000);
    QCOMPARE(requests("serial-number-in-use").size(), checks);
    if (error.isEmpty()) {
        QVERIFY(errors.isEmpty());
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(!errors.isEmpty(), 5000);
        QVERIFY2(errors.constLast().constFirst().toString().contains(error),
                 qPrintable(errors.constLast().constFirst().toString()));
    }
    // A serial number names a single piece, so its line has quantity 1.
    for (const StockOrderPartLine &line : model.partLines())
        QCOMPARE(line.quantity, 1.0);
}

void TestStockOrders::lineRules_data()
{
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("transition");
    QTest::newRow("new stock order") << false << false;
    QTest::newRow("stored stock order") << true << false;
    QTest::newRow("new transition order") << false << true;
    QTest::newRow("stored transition order") << true << true;
}

// Runs the same steps on both kinds of order, new and stored, since the rules for the last line
// and for rows out of range are common to them.
void TestStockOrders::lineRules()
{
    QFETCH(bool, stored);
    QFETCH(bool, transition);
    StockOrderModel stockOrder;
    TransitionOrderModel transitionOrder;
    // One arm is cast because the two model types are unrelated pointers to the conditional
    // operator; with the cast both become the base class.
    EditModel *model = transition ? static_cast<EditModel *>(&transitionOrder) : &stockOrder;
    const auto lines = [&] {
        return transition ? transitionOrder.partLines().size() : stockOrder.partLines().size();
    };
    // Methods are called by name, as the base class pointer does not offer them. The argument
    // types must match the declared signature, otherwise the call returns false. A failed QVERIFY
    // leaves only this lambda, though the test is still marked as failed.
    const auto invoke = [&](const char *method, auto... args) {
        QVERIFY(QMetaObject::invokeMethod(model, method, args...));
    };
    if (stored)
        QVERIFY(transition ? storedTransitionOrder(transitionOrder) : storedStockOrder(stockOrder));
    else {
        QVERIFY(loadAndSettle(*model, QString()));
        model->setProperty(transition ? "warehouseFromId" : "warehouseId", ids.value("North Yard"));
        invoke("addPart", Q_ARG(QString, ids.value("OIL FILTER")));
        invoke("addPart", Q_ARG(QString, ids.value("HEX BOLT M12")));
    }
    QCOMPARE(lines(), 2);
    // Drops the requests that created the order, so the count at the end covers only what the
    // rules below send.
    server->clearJournal();
    QSignalSpy errors(model, &EditModel::error);

    // Out of range: nothing at all.
    invoke("deletePart", Q_ARG(int, 2));
    // Two lines mean rows 0 and 1, so the calls use 2, the first row past the end, and -1. The
    // error count further down also proves that these calls raise no error.
    invoke("setPartQuantity", Q_ARG(int, -1), Q_ARG(double, 3));
    invoke("updateParts", Q_ARG(int, 2), Q_ARG(QString, "X"), Q_ARG(QString, ""), Q_ARG(QString, ""));
    // Starts at 1 so that the 0 checked below must have come from the call.
    uint outside = 1;
    QVERIFY(QMetaObject::invokeMethod(model, "partId", Q_RETURN_ARG(uint, outside), Q_ARG(int, 2)));
    QCOMPARE(outside, 0u);

    // Two lines: one goes; the last one stays.
    invoke("deletePart", Q_ARG(int, 0));
    // A stored order removes the line only after the server's reply and a reload; a new one does
    // so at once. The wait covers both.
    QTRY_COMPARE_WITH_TIMEOUT(lines(), 1, 5000);
    invoke("deletePart", Q_ARG(int, 0));
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.constFirst().constFirst().toString(), QStringLiteral("Cannot remove last part! At least one part required!"));
    QCOMPARE(lines(), 1);
    // A stored order sends one DELETE for the line that went and none for the refused last line. A
    // new order sends nothing.
    QCOMPARE(requests("/parts/", "DELETE").size(), stored ? 1 : 0);
}

// Follows one stock order from memory to the server and through its later changes. It shows the
// switch in behaviour: before the first save changes stay in the lines, afterwards every line
// change is a request of its own followed by a reload.
void TestStockOrders::stockOrderNewAndStored()
{
    StockOrderModel model;
    QAbstractItemModelTester tester(model.partsModel());
    QSignalSpy listChanged(&model, &EditModel::listDataChanged);
    QVERIFY(loadAndSettle(model, QString()));
    model.setWarehouseId(ids.value("Main Shop"));
    model.setVendorId(ids.value("vendors"));
    model.setInvoiceNumber("INV-NS");
    // Names sort case-sensitively: "Nut" before "bolt".
    model.addPart(ids.value("HEX BOLT M12"), {}, "bolt");
    model.addPart(ids.value("OIL FILTER"), {}, "Nut");
    // The same unnumbered part again joins its line, so three additions give two lines. Sorted by
    // name, "Nut" is row 0 and "bolt" row 1 with quantity 2.
    model.addPart(ids.value("HEX BOLT M12"), {}, "bolt");
    QCOMPARE(model.partLines().size(), 2);
    QCOMPARE(model.partLines().at(0).name, QStringLiteral("Nut"));
    QCOMPARE(model.partLines().at(1).quantity, 2.0);
    QCOMPARE(model.partsModel()->data(model.partsModel()->index(0, 0)).toString(), QStringLiteral("Nut"));
    model.setPartPrice(1, 2.5);
    // Still nothing sent: parts, quantities and the price are only in memory here.
    QVERIFY(server->journal("stock-orders").isEmpty());

    const double before = stock("HEX BOLT M12", "Main Shop");
    bool success = false;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY(success);
    QCOMPARE(model.qbEnabled(), int(EditModel::QBAll));
    const QJsonObject created = StandInServer::bodyOf(requests("stock-orders", "POST").constFirst());
    const QJsonArray parts = created.value("parts").toArray();
    QCOMPARE(parts.size(), 2);
    // A new order has no id yet, so its lines carry none. A line added to a stored order must name
    // the order, as checked further down.
    QCOMPARE(parts.at(1).toObject().value("stockOrderId").toString(), QString());
    QCOMPARE(parts.at(1).toObject().value("quantity").toDouble(), 2.0);
    QCOMPARE(parts.at(1).toObject().value("price").toDouble(), 2.5);
    QTRY_VERIFY_WITH_TIMEOUT(model.partLines().value(0).id.isValid(), 5000);
    QCOMPARE(stock("HEX BOLT M12", "Main Shop"), before + 2);
    // Two bolts at 2.5 make 5; the filter has no price and adds nothing.
    QCOMPARE(call("GET", "stock-orders/" + model.itemId()).object().value("total").toDouble(), 5.0);

    // Stored: one request per change, then a reload, which brings the parts' own names.
    const int bolt = model.partLines().at(0).partId.text() == ids.value("HEX BOLT M12") ? 0 : 1;
    QCOMPARE(model.partLines().at(bolt).name, QStringLiteral("HEX BOLT M12"));
    server->clearJournal();
    model.addPart(ids.value("HEX BOLT M12"), {}, "bolt");
    QTRY_COMPARE_WITH_TIMEOUT(model.partLines().value(bolt).quantity, 3.0, 5000);
    QCOMPARE(requests("/parts/", "PUT").size(), 1);
    // The PUT carries the new quantity, 3, not the difference of 1.
    QCOMPARE(StandInServer::bodyOf(requests("/parts/", "PUT").constFirst()).value("quantity").toDouble(), 3.0);
    // A part that is not on the order yet takes the other path: a POST with quantity 1 and the
    // order's id instead of a PUT.
    model.addPart(ids.value("OIL PUMP"), {}, "OIL PUMP");
    QTRY_COMPARE_WITH_TIMEOUT(model.partLines().size(), 3, 5000);
    const QJsonObject added = StandInServer::bodyOf(requests("/parts", "POST").constLast());
    QCOMPARE(added.value("stockOrderId").toString(), model.itemId());
    QCOMPARE(added.value("quantity").toInt(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(listChanged.size() >= 1, 5000);
    // OIL PUMP sorts after HEX BOLT M12 and OIL FILTER, so the line just added is row 2.
    model.deletePart(2);
    QTRY_COMPARE_WITH_TIMEOUT(model.partLines().size(), 2, 5000);
    QCOMPARE(requests("/parts/", "DELETE").size(), 1);

    // Saving a stored order sends its header only.
    server->clearJournal();
    model.setInvoiceNumber("INV-NS2");
    QVERIFY(saveAndWait(model, &success));
    QVERIFY(success);
    const QJsonObject header = StandInServer::bodyOf(requests("stock-orders/" + model.itemId(), "PUT").constFirst());
    QVERIFY(!header.contains("parts"));
    // Lines and warehouse have requests of their own once the order is stored, so the header must
    // repeat neither.
    QVERIFY(!header.contains("warehouseId"));
    QCOMPARE(header.value("invoiceNumber").toString(), QStringLiteral("INV-NS2"));
}

// Lines belong to a warehouse, so changing it removes them. A new order drops them in memory; a
// stored one asks the server, which also takes the units back out of stock.
void TestStockOrders::stockWarehouseChange()
{
    StockOrderModel model;
    QVERIFY(loadAndSettle(model, QString()));
    model.setWarehouseId(ids.value("Main Shop"));
    model.addPart(ids.value("HEX BOLT M12"), {}, "bolt");
    model.setPartPrice(0, 4);
    // Setting the same warehouse again is no change and must keep the line.
    model.setWarehouseId(ids.value("Main Shop"));
    QCOMPARE(model.partLines().size(), 1);
    QSignalSpy totals(&model, &StockOrderModel::totalChanged);
    model.setWarehouseId(ids.value("North Yard"));
    QVERIFY(model.partLines().isEmpty());
    QCOMPARE(model.total(), 0.0);
    // Clearing the lines announces the new total once, not once per line.
    QCOMPARE(totals.size(), 1);
    QVERIFY(server->journal("delete-parts").isEmpty());

    StockOrderModel stored;
    QVERIFY(storedStockOrder(stored));
    // Read after the save, so it includes the order's own filter. Removing the lines must
    // therefore bring it down by exactly 1.
    const double before = stock("OIL FILTER", "Main Shop");
    stored.setWarehouseId(ids.value("North Yard"));
    QTRY_VERIFY_WITH_TIMEOUT(stored.partLines().isEmpty(), 5000);
    // The request names the order in its path only; the body is empty.
    QCOMPARE(StandInServer::bodyOf(requests("delete-parts", "POST").constFirst()), QJsonObject());
    QCOMPARE(stock("OIL FILTER", "Main Shop"), before - 1);
}

// Loads an order that another model has stored, so every value compared has travelled through the
// server. The two failed loads then show where the error text comes from.
void TestStockOrders::stockLoad()
{
    StockOrderModel fresh;
    QVERIFY(storedStockOrder(fresh));
    StockOrderModel model;
    QAbstractItemModelTester tester(model.partsModel());
    QVERIFY(loadAndSettle(model, fresh.itemId()));
    // The lines may arrive after the header has settled, hence the separate wait.
    QTRY_COMPARE_WITH_TIMEOUT(model.partLines().size(), 2, 5000);
    QCOMPARE(model.warehouseId(), ids.value("Main Shop"));
    QCOMPARE(model.vendorId(), ids.value("vendors"));
    QCOMPARE(model.invoiceNumber(), QStringLiteral("INV-T"));
    QCOMPARE(model.partLines().at(0).partNumber, QStringLiteral("B-1212"));
    QCOMPARE(model.qbEnabled(), int(EditModel::QBAll));

    // An unknown id passes the server's text on; an empty reply is "Not found!".
    StockOrderModel unknown;
    // loadAndSettle() also returns true for a load that failed; the outcome is in errorText().
    QVERIFY(loadAndSettle(unknown, "999999"));
    QVERIFY2(unknown.errorText().contains("999999"), qPrintable(unknown.errorText()));
    // A reply of 200 with an empty object is not an order. The model must report it itself, as
    // there is no server text to pass on.
    server->script("GET", "stock-orders/999998", {answer(200, QJsonObject())});
    StockOrderModel missing;
    QVERIFY(loadAndSettle(missing, "999998"));
    QCOMPARE(missing.errorText(), QStringLiteral("Not found!"));
    QCOMPARE(missing.partsModel()->rowCount(), 0);
}

void TestStockOrders::transitionSerialCheck_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<bool>("scriptedFailure");
    QTest::addColumn<bool>("added");
    QTest::newRow("in the source") << "Main Shop" << "SN-7731" << false << true;
    // The demo's piece is SN-7731; the lower-case form names no piece in that warehouse.
    QTest::newRow("letter case matters") << "Main Shop" << "sn-7731" << false << false;
    QTest::newRow("in another warehouse") << "North Yard" << "SN-7731" << false << false;
    // Without a source the check is still sent, with 0 in place of the warehouse id, and finds
    // nothing.
    QTest::newRow("no source") << "" << "SN-7731" << false << false;
    QTest::newRow("check failed") << "Main Shop" << "SN-7731" << true << false;
}

// The question is the reverse of a stock order's: there the serial must be free, here it must be
// present in the source warehouse.
void TestStockOrders::transitionSerialCheck()
{
    QFETCH(QString, source);
    QFETCH(QString, serial);
    QFETCH(bool, scriptedFailure);
    QFETCH(bool, added);
    const QString pump = ids.value("OIL PUMP");
    const QString sourceId = source.isEmpty() ? QStringLiteral("0") : ids.value(source);
    if (scriptedFailure)
        server->script("GET", QStringLiteral("warehouses/%1/parts/%2/serial-number-in-use").arg(pump, sourceId),
                       {answer(500, QJsonObject{{"message", "down"}})});
    TransitionOrderModel model;
    QVERIFY(loadAndSettle(model, QString()));
    model.setWarehouseFromId(source.isEmpty() ? QString() : ids.value(source));
    QSignalSpy errors(&model, &EditModel::error);
    model.addPart(pump, serial, "OIL PUMP");
    // Either an error or a line ends the check, so waiting for one of them works for every data
    // row.
    QTRY_VERIFY_WITH_TIMEOUT(!errors.isEmpty() || !model.partLines().isEmpty(), 5000);
    QCOMPARE(model.partLines().size(), added ? 1 : 0);
    const QList<QJsonObject> checks = requests("serial-number-in-use");
    QCOMPARE(checks.size(), 1);
    QVERIFY(checks.constFirst().value("path").toString().contains(QStringLiteral("/%1/parts/%2/").arg(pump, sourceId)));
    // A failed check gives the same message as a piece that was not found; the server's "down" is
    // not shown.
    if (!added)
        QCOMPARE(errors.constFirst().constFirst().toString(),
                 QStringLiteral("There are no parts with this serial number in the selected warehouse"));
    else {
        // The same piece twice is refused at once.
        model.addPart(pump, serial, "OIL PUMP");
        QCOMPARE(errors.constLast().constFirst().toString(), QStringLiteral("Serial Number is already in use!"));
        // Still one check: the duplicate was found among the order's own lines without asking the
        // server.
        QCOMPARE(requests("serial-number-in-use").size(), 1);
        model.setPartQuantity(0, 2);
        QCOMPARE(errors.constLast().constFirst().toString(),
                 QStringLiteral("Can not edit quantity of part with Serial Number!"));
        // The refused change must leave the quantity at 1, not merely report an error.
        QCOMPARE(model.partQuantity(0), 1.0);
    }
}

// Follows a transition order through creation, a raised quantity, a refused line, a deletion and a
// header save, reading the stock of both warehouses along the way. What one side loses the other
// gains.
void TestStockOrders::transitionNewAndStored()
{
    TransitionOrderModel model;
    QAbstractItemModelTester tester(model.partsModel());
    const double northBefore = stock("OIL FILTER", "North Yard");
    const double mainBefore = stock("OIL FILTER", "Main Shop");
    QVERIFY(storedTransitionOrder(model));
    const QJsonObject created = StandInServer::bodyOf(requests("transition-orders", "POST").constFirst());
    QCOMPARE(created.value("parts").toArray().size(), 2);
    // QJsonObject returns its keys sorted, so the list is alphabetical. It also proves that no
    // name, price or order id is sent with a line.
    QCOMPARE(created.value("parts").toArray().at(1).toObject().keys(),
             (QStringList{"partId", "quantity", "serialNumber"}));
    QCOMPARE(stock("OIL FILTER", "North Yard"), northBefore - 1);
    QCOMPARE(stock("OIL FILTER", "Main Shop"), mainBefore + 1);

    // Stored: a quantity PUT reloads without telling the lists; POST and DELETE tell
    // them whatever the outcome.
    QSignalSpy listChanged(&model, &EditModel::listDataChanged);
    QSignalSpy errors(&model, &EditModel::error);
    server->clearJournal();
    // The row is looked up once; it stays valid below because the raised quantity and the refused
    // line do not change the sorting.
    const int filter = model.partLines().at(1).name == "OIL FILTER" ? 1 : 0;
    model.addPart(ids.value("OIL FILTER"), {}, "OIL FILTER");
    QTRY_COMPARE_WITH_TIMEOUT(model.partLines().value(filter).quantity, 2.0, 5000);
    QCOMPARE(requests("/parts/", "PUT").size(), 1);
    // Checked once the new quantity has come back, so the reload is over and has sent no signal.
    QCOMPARE(listChanged.size(), 0);
    QCOMPARE(stock("OIL FILTER", "North Yard"), northBefore - 2);

    // The scripted refusal shows that the lists are told even when the line was not added, while
    // the order keeps its two lines.
    server->script("POST", "transition-orders/" + model.itemId() + "/parts",
                   {answer(400, QJsonObject{{"message", "refused here"}})});
    model.addPart(ids.value("OIL PUMP"), {}, "OIL PUMP");
    QTRY_COMPARE_WITH_TIMEOUT(listChanged.size(), 1, 5000);
    QCOMPARE(errors.constLast().constFirst().toString(), QStringLiteral("refused here"));
    QCOMPARE(model.partLines().size(), 2);

    model.deletePart(filter);
    QTRY_COMPARE_WITH_TIMEOUT(listChanged.size(), 2, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(model.partLines().size(), 1, 5000);
    // The line held two filters by now, and deleting it returns both, so each warehouse is back at
    // the figure read before the order existed.
    QCOMPARE(stock("OIL FILTER", "North Yard"), northBefore);
    QCOMPARE(stock("OIL FILTER", "Main Shop"), mainBefore);

    // The header only; the source stays.
    server->clearJournal();
    // The source of a stored order is fixed: the setter leaves the value alone, because the lines
    // have already taken their stock from there.
    model.setWarehouseFromId(ids.value("Main Shop"));
    QCOMPARE(model.warehouseFromId(), ids.value("North Yard"));
    bool success = false;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY(success);
    QVERIFY(!StandInServer::bodyOf(requests("transition-orders/" + model.itemId(), "PUT").constFirst()).contains("parts"));
}

// On a new order a different source clears the lines, and setting the same source again does
// nothing.
void TestStockOrders::transitionSourceChange()
{
    TransitionOrderModel model;
    QVERIFY(loadAndSettle(model, QString()));
    QSignalSpy changed(&model, &EditModel::dataChanged);
    model.setWarehouseFromId(ids.value("North Yard"));
    model.addPart(ids.value("OIL FILTER"), {}, "OIL FILTER");
    model.setWarehouseFromId(ids.value("North Yard"));
    QCOMPARE(model.partLines().size(), 1);
    model.setWarehouseFromId(ids.value("Main Shop"));
    QVERIFY(model.partLines().isEmpty());
    QCOMPARE(model.partsModel()->rowCount(), 0);
    // One signal for the first source and one for the second; neither the added part nor the
    // repeated source sends any.
    QCOMPARE(changed.size(), 2);
}

void TestStockOrders::transitionLoad_data()
{
    QTest::addColumn<bool>("nested");
    QTest::newRow("nested part") << true;
    QTest::newRow("flat part keys") << false;
}

// Reads one order in the two forms a reply can take, with the part as a nested object or as flat
// "part.name" keys. Both must give the same lines.
void TestStockOrders::transitionLoad()
{
    QFETCH(bool, nested);
    // The values mix types on purpose: ids come as a number here and as a string in the other
    // line, part ids the other way round, and this serial number is null.
    QJsonObject line{{"id", 71}, {"partId", "5"}, {"quantity", 2}, {"serialNumber", QJsonValue()}};
    QJsonObject other{{"id", "72"}, {"partId", 6}, {"quantity", 1}, {"serialNumber", "S-1"}};
    if (nested) {
        line.insert("part", QJsonObject{{"name", "bolt"}, {"make", "M"}, {"partNumber", "P-1"}});
        other.insert("part", QJsonObject{{"name", "Axle"}});
    } else {
        line.insert("part.name", "bolt");
        line.insert("part.make", "M");
        line.insert("part.partNumber", "P-1");
        other.insert("part.name", "Axle");
    }
    server->script("GET", "transition-orders/4242",
                   {answer(200, QJsonObject{{"id", 4242}, {"date", "2026-12-01T10:00:00"}, {"warehouseFromId", 3},
                                            {"warehouseToId", "4"}, {"parts", QJsonArray{line, other}}})});
    TransitionOrderModel model;
    QAbstractItemModelTester tester(model.partsModel());
    QVERIFY(loadAndSettle(model, "4242"));
    QCOMPARE(model.errorText(), QString());
    QCOMPARE(model.warehouseFromId(), QStringLiteral("3"));
    QCOMPARE(model.warehouseToId(), QStringLiteral("4"));
    QCOMPARE(model.partLines().size(), 2);
    // "Axle" is second in the reply but first in the model, as upper-case letters sort before
    // lower-case ones. Its missing make must read as an empty string.
    QCOMPARE(model.partLines().at(0).name, QStringLiteral("Axle"));
    QCOMPARE(model.partLines().at(0).id.text(), QStringLiteral("72"));
    QCOMPARE(model.partLines().at(0).make, QString());
    QCOMPARE(model.partLines().at(1).partNumber, QStringLiteral("P-1"));
    QCOMPARE(model.partId(1), 5u);
    QCOMPARE(model.partsModel()->rowCount(), 2);
    const auto query = StandInServer::queryOf(requests("transition-orders/4242", "GET").constFirst());
    // The parts are included in the reply only on request, so the query has to ask for the lines
    // together with each line's part.
    QVERIFY(query.contains({QStringLiteral("relations"), QStringLiteral(R"({"parts":{"part":true}})")}));

    server->script("GET", "transition-orders/999998", {answer(200, QJsonObject())});
    TransitionOrderModel missing;
    QVERIFY(loadAndSettle(missing, "999998"));
    QCOMPARE(missing.errorText(), QStringLiteral("Not found!"));
    QCOMPARE(missing.partsModel()->rowCount(), 0);
}

// Talks to the server directly, without an editor, and follows one numbered piece from purchase to
// a move. The ledger must refuse every step that would take the piece from a warehouse that does
// not hold it.
void TestStockOrders::standInStockFollowsOrders()
{
    const QString main = ids.value("Main Shop"), north = ids.value("North Yard");
    const QString pump = ids.value("OIL PUMP");
    const QString serial = freshSerial();
    const StandInServer::Reply bought = call(
        "POST", "stock-orders",
        {{"date", "2026-12-18T09:00:00"}, {"invoiceNumber", "INV-SF"}, {"vendorId", ids.value("vendors")},
         {"warehouseId", main},
         {"parts", QJsonArray{QJsonObject{{"partId", pump}, {"quantity", 1}, {"serialNumber", serial},
                                          {"price", 400}, {"stockOrderId", ""}}}}});
    QCOMPARE(bought.status, 200);
    const QString order = QString::number(bought.object().value("id").toInteger());
    QCOMPARE(stock("OIL PUMP", "Main Shop", serial), 1.0);
    QCOMPARE(call("GET", "stock-orders/" + pump + "/serial-number-in-use?serialNumber=" + serial)
                 .object().value("stockOrderId").toInteger(),
             order.toLongLong());
    // 0 in place of an order id means the number is free.
    QCOMPARE(call("GET", "stock-orders/" + pump + "/serial-number-in-use?serialNumber=" + freshSerial())
                 .object().value("stockOrderId").toInteger(),
             0);

    // Moved on: A loses it, B gains it; moving it again from A is refused whole.
    const auto move = [&](const QString &from, const QString &to) {
        return call("POST", "transition-orders",
                    {{"date", "2026-12-18T10:00:00"}, {"warehouseFromId", from}, {"warehouseToId", to},
                     {"parts", QJsonArray{QJsonObject{{"partId", pump}, {"quantity", 1}, {"serialNumber", serial}}}}});
    };
    // The count is taken before the first move, so the later figure of one more proves that the
    // refused order was not stored at all.
    const int ordersBefore = call("GET", "transition-orders/list").object().value("items").toArray().size();
    QCOMPARE(move(main, north).status, 200);
    QCOMPARE(stock("OIL PUMP", "Main Shop", serial), 0.0);
    QCOMPARE(stock("OIL PUMP", "North Yard", serial), 1.0);
    const StandInServer::Reply again = move(main, north);
    QCOMPARE(again.status, 400);
    QVERIFY2(again.object().value("message").toString().contains(serial), again.body.constData());
    QCOMPARE(call("GET", "transition-orders/list").object().value("items").toArray().size(), ordersBefore + 1);
    // The stock order's line cannot go while its piece is elsewhere.
    const QJsonArray lines = call("GET", "stock-orders/" + order + "/parts").json().array();
    // Deleting the line would take the piece out of the main shop, which now holds none. Removing
    // all lines at once has to be refused for the same reason.
    QCOMPARE(call("DELETE", "stock-orders/" + order + "/parts/" + QString::number(lines.at(0)["id"].toInteger())).status,
             400);
    QCOMPARE(call("POST", "stock-orders/" + order + "/delete-parts").status, 400);
    QCOMPARE(stock("OIL PUMP", "North Yard", serial), 1.0);
}

void TestStockOrders::standInRefusals_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<int>("status");
    // The rows use words such as "BOLT" and "MAIN" for ids, because the real ids may only be
    // looked up once the test runs; standInRefusals() swaps them in.
    const auto parts = [](const QJsonValue &partId, const QJsonValue &quantity) {
        return QJsonArray{QJsonObject{{"partId", partId}, {"quantity", quantity}, {"serialNumber", ""}}};
    };
    const auto transition = [](const QString &from, const QString &to, const QJsonArray &lines) {
        return QJsonObject{{"date", "2026-12-18T10:00:00"}, {"warehouseFromId", from}, {"warehouseToId", to},
                           {"parts", lines}};
    };
    QTest::newRow("same warehouse") << "transition-orders" << transition("MAIN", "MAIN", parts("BOLT", 1)) << 400;
    QTest::newRow("more than the stock") << "transition-orders" << transition("NORTH", "MAIN", parts("BOLT", 9999)) << 400;
    QTest::newRow("quantity 0") << "transition-orders" << transition("NORTH", "MAIN", parts("BOLT", 0)) << 400;
    QTest::newRow("quantity -1") << "transition-orders" << transition("NORTH", "MAIN", parts("BOLT", -1)) << 400;
    QTest::newRow("quantity 10000000") << "transition-orders" << transition("NORTH", "MAIN", parts("BOLT", 10000000)) << 400;
    QTest::newRow("quantity 0.0001") << "transition-orders" << transition("NORTH", "MAIN", parts("BOLT", 0.0001)) << 400;
    // "abc" is not one of the names that get replaced, so it reaches the server as it stands.
    QTest::newRow("part abc") << "transition-orders" << transition("NORTH", "MAIN", parts("abc", 1)) << 400;
    QTest::newRow("part 0") << "transition-orders" << transition("NORTH", "MAIN", parts("0", 1)) << 400;
    QTest::newRow("no destination") << "transition-orders" << transition("NORTH", "", parts("BOLT", 1)) << 400;
    QTest::newRow("stock order without warehouse")
        << "stock-orders" << QJsonObject{{"date", "2026-12-18T10:00:00"}, {"parts", parts("BOLT", 1)}} << 400;
    // A numbered piece is a single unit, so a quantity of 2 under one serial number is refused.
    QTest::newRow("numbered piece of two")
        << "stock-orders"
        << QJsonObject{{"warehouseId", "MAIN"},
                       {"parts", QJsonArray{QJsonObject{{"partId", "PUMP"}, {"quantity", 2}, {"serialNumber", "X-2"}}}}}
        << 400;
    QTest::newRow("a demo serial again")
        << "stock-orders"
        << QJsonObject{{"warehouseId", "MAIN"},
                       {"parts", QJsonArray{QJsonObject{{"partId", "PUMP"}, {"quantity", 1}, {"serialNumber", "SN-7731"}}}}}
        << 400;
}

// Sends one bad order and checks four things: the status, a message, an unchanged list of orders
// and unchanged bolt stock on both sides. Together they show that a refusal leaves nothing behind.
void TestStockOrders::standInRefusals()
{
    QFETCH(QString, path);
    QFETCH(QJsonObject, body);
    QFETCH(int, status);
    // Names stand for the demo's ids.
    const QHash<QString, QString> names{{"MAIN", ids.value("Main Shop")}, {"NORTH", ids.value("North Yard")},
                                        {"BOLT", ids.value("HEX BOLT M12")}, {"PUMP", ids.value("OIL PUMP")}};
    QByteArray json = QJsonDocument(body).toJson(QJsonDocument::Compact);
    // The quotes are part of the search, so only whole strings are replaced. The compact text is
    // then posted as raw bytes, which is why the Content-Type header is added by hand below.
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        json.replace('"' + it.key().toUtf8() + '"', '"' + it.value().toUtf8() + '"');
    const double north = stock("HEX BOLT M12", "North Yard"), main = stock("HEX BOLT M12", "Main Shop");
    const int before = call("GET", path + "/list").object().value("items").toArray().size();
    const StandInServer::Reply reply =
        server->call("POST", path, json, admin() + QList<StandInServer::Header>{{"Content-Type", "application/json"}});
    QCOMPARE(reply.status, status);
    QVERIFY(!reply.object().value("message").toString().isEmpty());
    QCOMPARE(call("GET", path + "/list").object().value("items").toArray().size(), before);
    QCOMPARE(stock("HEX BOLT M12", "North Yard"), north);
    QCOMPARE(stock("HEX BOLT M12", "Main Shop"), main);
}

// A user without the approve right may change quantities and add lines, but neither sees nor sets
// prices. The total must still follow the stored prices, whatever amounts the clerk sends.
void TestStockOrders::standInClerkKeepsPricedTotal()
{
    const StandInServer::Reply bought = call(
        "POST", "stock-orders",
        {{"date", "2026-12-18T09:00:00"}, {"invoiceNumber", "INV-CK"}, {"warehouseId", ids.value("Main Shop")},
         {"parts", QJsonArray{QJsonObject{{"partId", ids.value("HEX BOLT M12")}, {"quantity", 4}, {"price", 0.125}}}}});
    QCOMPARE(bought.status, 200);
    const QString order = "stock-orders/" + QString::number(bought.object().value("id").toInteger());
    // The price counts as 0.13 after rounding, times 4, the same rule as in the editor.
    QCOMPARE(call("GET", order).object().value("total").toDouble(), 0.52);

    // The session holds just these rights; the approve right is left out, and the checks on prices
    // below depend on that.
    const auto clerk = server->sessionHolding(QStringLiteral("stock.clerk@northwind.example"),
                                              {"stock_orders_view", "stock_orders_add", "stock_orders_edit",
                                               "transition_orders_view", "transition_orders_add"});
    const QJsonArray lines = server->call("GET", order + "/parts", {}, clerk).json().array();
    QCOMPARE(lines.size(), 1);
    QVERIFY(!lines.at(0).toObject().contains("price"));
    const QString line = QString::number(lines.at(0)["id"].toInteger());
    QCOMPARE(server->callJson("PUT", order + "/parts/" + line + "/quantity", {{"quantity", 8}}, clerk).status, 200);
    QCOMPARE(server->callJson("PUT", order + "/parts/" + line + "/price", {{"price", 9}}, clerk).status, 403);
    // The line is accepted, but its price of 100 is not used: the final total counts this unit at
    // the order's own bolt price.
    QCOMPARE(server->callJson("POST", order + "/parts",
                              {{"partId", ids.value("HEX BOLT M12")}, {"quantity", 1}, {"serialNumber", freshSerial()},
                               {"price", 100}, {"stockOrderId", order.section('/', 1)}},
                              clerk).status,
             200);
    // The header is accepted as well, while the total of 1 sent with it has no effect on the
    // stored one.
    QCOMPARE(server->callJson("PUT", order, {{"total", 1}, {"invoiceNumber", "INV-CK2"}}, clerk).status, 200);
    // 8 + 1 units at the order's own price.
    QCOMPARE(call("GET", order).object().value("total").toDouble(), 9 * 0.13);
    // A clerk takes stock only from his own warehouses.
    const QJsonObject move{{"date", "2026-12-18T10:00:00"}, {"warehouseFromId", ids.value("Main Shop")},
                           {"warehouseToId", ids.value("North Yard")},
                           {"parts", QJsonArray{QJsonObject{{"partId", ids.value("HEX BOLT M12")}, {"quantity", 1}}}}};
    QCOMPARE(server->callJson("POST", "transition-orders", move, clerk).status, 403);
    // A clerk asks the serial check of a transition order too.
    QCOMPARE(server->call("GET", QStringLiteral("warehouses/%1/parts/%2/serial-number-in-use?serialNumber=SN-7731")
                                     .arg(ids.value("OIL PUMP"), ids.value("Main Shop")),
                          {}, clerk)
                 .status,
             200);
}

// Starts the tests with a QCoreApplication, so they have the event loop that the waits need but no
// display. The class is declared in a source file, so its moc output has to be included after it.
QTEST_GUILESS_MAIN(TestStockOrders)
#include "tst_stockorders.moc"
