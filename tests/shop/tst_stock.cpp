// The stock window's lists against the stand-in: what the parts list answers for a
// warehouse and a category, the stock figures read from the ledger, a part's stock,
// log and cross references; the warehouse selector's model and the stock table's
// query items.
#include "../network/networkfixture.h"
#include "gui/models/shop/stockpartslistmodel.h"
#include "gui/models/shop/warehouselistmodel.h"
#include "gui/tools/catalogues/tablesfactory.h"
#include "temporaryhome.h"
#include "testwaits.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrlQuery>

#include <memory>

class TestStock : public QObject
{
    Q_OBJECT

    std::unique_ptr<TemporaryHome> home;
    std::unique_ptr<StandInServer> server;
    // Members are destroyed in reverse order, so the session goes before the server it was signed
    // in to, and the server before the home.
    std::unique_ptr<ClientSession> session;
    // Session headers fetched once in initTestCase() and sent with every direct call, so these
    // calls do not depend on the client session that init() replaces.
    QList<StandInServer::Header> admin;

    StandInServer::Reply get(const QString &path, const QList<QPair<QString, QString>> &items = {}) const
    {
        // addQueryItem() expects percent-encoded input, so a raw ampersand or percent sign in a
        // value could be misread. The value "1 OR 1=1" is handed over as "1%20OR%201%3D1", which
        // lets the filter tests send hostile text as one value.
        QUrlQuery query;
        for (const auto &[name, value] : items)
            query.addQueryItem(name, QString::fromUtf8(QUrl::toPercentEncoding(value)));
        return server->call("GET", items.isEmpty() ? path : path + u'?' + query.toString(QUrl::FullyEncoded), {},
                            admin);
    }
    // Part number -> value of `field` of every part the list answers.
    QMap<QString, QVariant> partsList(const QList<QPair<QString, QString>> &items, const QString &field,
                                      int *status = nullptr) const
    {
        QList<QPair<QString, QString>> query = items;
        // The part number is the map key and must be requested along with the field. A limit of 0
        // is sent so that the answer is not cut to a page; the unfiltered call gets all five demo
        // parts this way.
        query << QPair<QString, QString>{"fields", "id,partNumber," + field} << QPair<QString, QString>{"limit", "0"};
        const StandInServer::Reply reply = get("parts/list", query);
        // A reply without "items" gives an empty map, the same as a list without matches. A caller
        // that expects an empty result has to check the status to tell the two apart.
        if (status)
            *status = reply.status;
        // QMap keeps its keys sorted, so keys() comes back in part number order whatever order the
        // server used. Two parts with the same number would collapse into one entry.
        QMap<QString, QVariant> values;
        for (const QJsonValue &item : reply.object().value("items").toArray())
            values.insert(item["partNumber"].toString(), item[field].toVariant());
        return values;
    }
    qint64 partId(const QString &number) const
    {
        // Reads the whole list on each call. An unknown number gives 0, since the missing entry
        // converts from an invalid QVariant.
        return partsList({}, "id").value(number).toLongLong();
    }

private slots:
    void initTestCase();
    void init();
    void partsListFilters_data();
    void partsListFilters();
    void categoryCodeIsNoTextPrefix();
    void partsListRefusesBadFilters_data();
    void partsListRefusesBadFilters();
    void stockFiguresFromTheLedger();
    void partStockLogAndCounters();
    void crossReferences();
    void warehouseListQueryAndRows();
    void warehouseListReplies_data();
    void warehouseListReplies();
    void warehouseRowIndex_data();
    void warehouseRowIndex();
    void stockQueryItemsComeFirst();
    void stockReloadsOncePerChange();
    void stockWriteWhileListingRunsAgain();
    // Adds warehouses and parts: last.
    void warehouseCountsItsOwnStock_data();
    void warehouseCountsItsOwnStock();
};

void TestStock::initTestCase()
{
    home = std::make_unique<TemporaryHome>();
    server = std::make_unique<StandInServer>();
    // A failed check here returns at once, before the client is prepared, and Qt Test then skips
    // the test functions.
    QVERIFY2(server->isRunning(), qPrintable(server->errorString()));
    prepareClientFor(*server);
    admin = StandInServer::sessionHeaders(server->signIn(QLatin1String(StandInServer::kAdministrator),
                                                         server->demoPassword(), StandInServer::kFreightTenant));
}

void TestStock::init()
{
    // Resetting first destroys the old session before the new one is built; the assignment alone
    // would let both exist for a moment.
    session.reset();
    session = std::make_unique<ClientSession>(*server);
    QVERIFY(session->signIn(*server));
    // Cleared after signing in, so that the journal counts in the tests start from zero and hold
    // just the test's own requests. Scripts go too, or an unused scripted answer could reach the
    // next test.
    server->clearJournal();
    server->clearScripts();
}

void TestStock::partsListFilters_data()
{
    QTest::addColumn<QString>("warehouse"); // index into the warehouses list; "" none, "0" the blank choice
    QTest::addColumn<QString>("category");
    QTest::addColumn<QStringList>("numbers");

    // Listed in the sorted order of QMap::keys(), digits before letters, because the comparison is
    // by position.
    const QStringList all{"23538705", "B-1212", "FP-4707Q", "LF9009", "MA-4707"};
    QTest::newRow("no filter") << "" << "" << all;
    QTest::newRow("warehouse 0 and empty category") << "0" << "" << all;
    QTest::newRow("first warehouse") << "1" << "" << QStringList{"23538705", "B-1212", "LF9009"};
    QTest::newRow("second warehouse") << "2" << "" << QStringList{"B-1212", "LF9009"};
    // B-1212 is filed under "1.1.2.", two levels below the code asked for.
    QTest::newRow("top category finds deeper codes") << "" << "1." << QStringList{"B-1212"};
    QTest::newRow("middle category") << "" << "2.2." << QStringList{"23538705", "LF9009"};
    QTest::newRow("leaf category") << "" << "2.2.2." << QStringList{"LF9009"};
    QTest::newRow("second level") << "" << "5.1." << QStringList{"FP-4707Q", "MA-4707"};
    QTest::newRow("category without parts") << "" << "10." << QStringList{};
    // Both filters must hold: the second warehouse has B-1212 and LF9009, and category "2." keeps
    // just LF9009 of these.
    QTest::newRow("warehouse and category") << "2" << "2." << QStringList{"LF9009"};
}

void TestStock::partsListFilters()
{
    QFETCH(QString, warehouse);
    QFETCH(QString, category);
    QFETCH(QStringList, numbers);

    QList<QPair<QString, QString>> items;
    // An empty column sends no "warehouseId" at all, while "0" sends the item with the value 0.
    // Both must list everything.
    if (!warehouse.isEmpty()) {
        QString id = "0";
        if (warehouse != "0") {
            // Ids are looked up, not written down. Sorted by id, column value "2" picks element 1,
            // the second warehouse.
            const QJsonArray warehouses = get("warehouses/list", {{"sort", "id"}, {"limit", "0"}}).object()["items"].toArray();
            id = QString::number(warehouses.at(warehouse.toInt() - 1)["id"].toInteger());
        }
        items.append({"warehouseId", id});
    }
    items.append({"categoryId", category});
    int status = 0;
    const QMap<QString, QVariant> found = partsList(items, "category", &status);
    // Without this check the row "category without parts" would also pass on a failed request,
    // since that gives an empty map too.
    QCOMPARE(status, 200);
    QCOMPARE(found.keys(), numbers);
}

// The code "10.1." starts with the digit 1 and contains the text "1.", yet it lies outside
// category "1.". A match on loose text would list AX-10 there; the filter has to compare from the
// start and up to the dot.
void TestStock::categoryCodeIsNoTextPrefix()
{
    const StandInServer::Reply made = server->callJson(
        "POST", "parts", {{"name", "AXLE"}, {"make", "ACME"}, {"partNumber", "AX-10"}, {"category", "10.1."}}, admin);
    QCOMPARE(made.status, 200);
    QCOMPARE(partsList({{"categoryId", "1."}}, "category").keys(), QStringList{"B-1212"});
    QCOMPARE(partsList({{"categoryId", "10."}}, "category").keys(), QStringList{"AX-10"});
    // Takes the part out again, because later tests count on the five demo parts, such as the row
    // count in stockQueryItemsComeFirst().
    QCOMPARE(server->call("DELETE", QString("parts/%1").arg(made.object()["id"].toInteger()), {}, admin).status, 200);
}

void TestStock::partsListRefusesBadFilters_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("value");
    QTest::newRow("category with a quote") << "categoryId" << "1.'";
    QTest::newRow("category as SQL") << "categoryId" << "1.' OR '1'='1";
    // A code ends with a dot at every level, so "1" is refused instead of being read as "1.".
    QTest::newRow("category without its dot") << "categoryId" << "1";
    QTest::newRow("warehouse as SQL") << "warehouseId" << "1 OR 1=1";
    QTest::newRow("negative warehouse") << "warehouseId" << "-2";
}

void TestStock::partsListRefusesBadFilters()
{
    QFETCH(QString, item);
    QFETCH(QString, value);
    const StandInServer::Reply reply = get("parts/list", {{item, value}, {"fields", "id"}});
    QCOMPARE(reply.status, 400);
    // The message has to name the offending query item, so a 400 given for some other reason does
    // not pass. The reply body is printed on failure.
    QVERIFY2(reply.object().value("message").toString().contains(item), reply.body.constData());
}

void TestStock::stockFiguresFromTheLedger()
{
    // Stock: B-1212 6 + 4 in the first warehouse and 4 in the second; the two
    // numbered starters; 24 filters, four of them moved to the first warehouse and
    // one of those on a work order; two brake shoes, both on a work order.
    QMap<QString, QVariant> sum = partsList({}, "quantitySum");
    // The sum runs over both warehouses: 6 + 4 + 4 = 14.
    QCOMPARE(sum.value("B-1212").toDouble(), 14.0);
    QCOMPARE(sum.value("23538705").toDouble(), 2.0);
    // Two came in and two went onto a work order, so the part is still listed, with a sum of 0.
    QCOMPARE(sum.value("MA-4707").toDouble(), 0.0);
    QCOMPARE(partsList({}, "quantitySumBySerialNumber").value("23538705").toDouble(), 2.0);
    // The serial number column counts numbered units only: both starters appear in it, while the
    // 14 bolts without numbers give 0.
    QCOMPARE(partsList({}, "quantitySumBySerialNumber").value("B-1212").toDouble(), 0.0);
    // Each lot keeps its own price: 10 units at 30 and 4 at 31 make 424, not 14 times one price.
    QCOMPARE(partsList({}, "priceTotal").value("B-1212").toDouble(), 10 * 30.0 + 4 * 31.0);

    // A cross reference adds the other part's stock to the reference and total columns.
    const qint64 bolt = partId("B-1212"), filter = partId("LF9009");
    // The body's "id" is the part to link and its "partId" repeats the part in the path;
    // crossReferences() shows that a mismatch is refused.
    const StandInServer::Reply linked = server->callJson("POST", QString("parts/%1/cross-reference-parts").arg(bolt),
                                                         {{"id", filter}, {"partId", bolt}}, admin);
    QCOMPARE(linked.status, 200);
    QCOMPARE(partsList({}, "crossReference").value("B-1212").toString(), QString("LF9009"));
    QCOMPARE(partsList({}, "crossReference").value("LF9009").toString(), QString("B-1212"));
    // The filter's own stock: 24 received less one on a work order is 23. The four moved between
    // warehouses do not change the sum.
    QCOMPARE(partsList({}, "quantityReference").value("B-1212").toDouble(), 23.0);
    // Own stock plus the reference's, 14 + 23 = 37. Seen from the filter it is 23 + 14, so both
    // parts show the same total.
    QCOMPARE(partsList({}, "quantityTotal").value("B-1212").toDouble(), 37.0);
    QCOMPARE(partsList({}, "quantityTotal").value("LF9009").toDouble(), 37.0);
    // Unlinked again because the server keeps its data: partStockLogAndCounters() expects this
    // part to have no cross references.
    QCOMPARE(server->call("DELETE", QString("parts/%1/cross-reference-parts/%2").arg(bolt).arg(filter), {}, admin).status,
             200);
    QCOMPARE(partsList({}, "quantityTotal").value("B-1212").toDouble(), 14.0);
}

// Three units into one new warehouse, two of them moved on to another: each
// warehouse's stock list counts what the ledger holds there.
void TestStock::warehouseCountsItsOwnStock_data()
{
    // The rows share one server, so the test puts the row's tag in the warehouse names and picks a
    // different part number for each row.
    QTest::addColumn<bool>("numbered");
    QTest::addColumn<QString>("field");
    QTest::newRow("units without serial numbers") << false << "quantitySum";
    QTest::newRow("numbered units") << true << "quantitySumBySerialNumber";
}

void TestStock::warehouseCountsItsOwnStock()
{
    QFETCH(bool, numbered);
    QFETCH(QString, field);
    const QString tag = QTest::currentDataTag();
    // Posts a record and returns its id as text, or an empty string for any status but 200. The
    // isEmpty() checks below are therefore the checks for failed requests.
    const auto idOf = [&](const char *path, const QJsonObject &body) {
        const StandInServer::Reply made = server->callJson("POST", QLatin1String(path), body, admin);
        return made.status == 200 ? QString::number(made.object()["id"].toInteger()) : QString();
    };
    // Kept by the keeper of the demo's warehouses, who may take stock from them.
    const QJsonValue keeper = get("warehouses/list", {{"fields", "id,userId"}, {"sort", "id"}, {"limit", "1"}})
                                  .object()["items"].toArray().first()["userId"];
    const QString a = idOf("warehouses", {{"name", "Stock A " + tag}, {"userId", keeper}});
    const QString b = idOf("warehouses", {{"name", "Stock B " + tag}, {"userId", keeper}});
    const QString number = numbered ? "WH-N" : "WH-P";
    const QString part = idOf("parts", {{"name", "WHEEL SEAL"}, {"make", "ACME"}, {"partNumber", number}, {"category", "5.1."}});
    QVERIFY(!a.isEmpty() && !b.isEmpty() && !part.isEmpty());
    // Builds the order lines for a number of units. Without serial numbers that is one line
    // carrying the quantity; numbered units need a line each with quantity 1, so lines(3) names
    // WS-0, WS-1 and WS-2.
    const auto lines = [&](int count) {
        QJsonArray list;
        if (!numbered)
            return QJsonArray{QJsonObject{{"partId", part.toLongLong()}, {"quantity", count}, {"price", 12.0}}};
        for (int i = 0; i < count; ++i)
            list.append(QJsonObject{{"partId", part.toLongLong()}, {"quantity", 1}, {"price", 12.0},
                                    {"serialNumber", QStringLiteral("WS-%1").arg(i)}});
        return list;
    };
    QVERIFY(!idOf("stock-orders", {{"date", "2026-12-18T09:00:00"}, {"invoiceNumber", "INV-" + number},
                                   {"warehouseId", a.toLongLong()}, {"parts", lines(3)}}).isEmpty());
    // The move comes after the receipt, since the units must be in the first warehouse to leave
    // it. For numbered units lines(2) names WS-0 and WS-1, both received above, and WS-2 stays
    // behind.
    QVERIFY(!idOf("transition-orders", {{"date", "2026-12-18T10:00:00"}, {"warehouseFromId", a.toLongLong()},
                                        {"warehouseToId", b.toLongLong()}, {"parts", lines(2)}}).isEmpty());
    // 3 received less 2 moved leaves 1 here and 2 in the other warehouse; without a warehouse
    // filter the sum is still 3, as a move creates no stock.
    QCOMPARE(partsList({{"warehouseId", a}}, field).value(number).toDouble(), 1.0);
    QCOMPARE(partsList({{"warehouseId", b}}, field).value(number).toDouble(), 2.0);
    QCOMPARE(partsList({}, field).value(number).toDouble(), 3.0);
    // The moved units keep their price of 12, so two of them are worth 24.
    QCOMPARE(partsList({{"warehouseId", b}}, "priceTotal").value(number).toDouble(), 24.0);
}

void TestStock::partStockLogAndCounters()
{
    const qint64 bolt = partId("B-1212");
    const QJsonObject part = get(QString("parts/%1").arg(bolt),
                                 {{"relations", R"({"warehouseParts":true})"}, {"mergeRelations", "true"}}).object();
    QCOMPARE(part.value("quantity").toDouble(), 14.0);
    QCOMPARE(part.value("category").toString(), QString("1.1.2."));

    // The stock lines: one per warehouse (and serial number), net of what was taken.
    const QJsonArray lines = get(QString("warehouses/%1/parts/list").arg(bolt),
                                 {{"fields", "warehouseName,quantity,serialNumber"}, {"sort", "warehouseName"}})
                                 .object()["items"].toArray();
    // The id in this path is the part's, although the path begins with "warehouses". The lots of 6
    // and 4 in the first warehouse are folded into one line of 10.
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines.at(0)["warehouseName"].toString().startsWith("Main Shop"));
    QCOMPARE(lines.at(0)["quantity"].toDouble(), 10.0);
    QVERIFY(lines.at(1)["warehouseName"].toString().startsWith("North Yard"));
    QCOMPARE(lines.at(1)["quantity"].toDouble(), 4.0);
    const QJsonArray numbered = get(QString("warehouses/%1/parts/list").arg(partId("23538705")),
                                    {{"fields", "warehouseName,quantity,serialNumber"}, {"sort", "serialNumber"}})
                                    .object()["items"].toArray();
    // Units with serial numbers are not folded: the two pumps give two lines, sorted by number.
    QCOMPARE(numbered.size(), 2);
    QCOMPARE(numbered.at(1)["serialNumber"].toString(), QString("SN-7732"));

    // The log: every ledger entry of the part, newest first; the brake shoes went
    // onto a work order of the demo after they came in.
    const QJsonArray log = get(QString("parts/%1/log/list").arg(bolt), {{"limit", "25"}}).object()["items"].toArray();
    // One entry for each of the three receipts of 6, 4 and 4, where the stock list above has just
    // two lines.
    QCOMPARE(log.size(), 3);
    QCOMPARE(log.at(0)["type"].toString(), QString("StockOrder"));
    const QJsonArray shoes = get(QString("parts/%1/log/list").arg(partId("MA-4707")), {{"limit", "25"}}).object()["items"].toArray();
    QCOMPARE(shoes.size(), 2);
    QCOMPARE(shoes.at(0)["type"].toString(), QString("WorkOrder"));
    // Stock going out is logged as a negative quantity; with the 2 that came in, this gives the
    // sum of 0 seen in stockFiguresFromTheLedger().
    QCOMPARE(shoes.at(0)["quantity"].toDouble(), -2.0);
    const qint64 workOrder = shoes.at(0)["orderId"].toInteger();
    QCOMPARE(shoes.at(0)["orderName"].toString(), QString("WO-%1").arg(workOrder));
    // The order id in a log entry must lead to a record that can be opened.
    QCOMPARE(get(QString("work-orders/%1").arg(workOrder)).status, 200);

    const QJsonObject counters =
        get(QString("parts/%1/counters").arg(bolt), {{"tabs", "items,logs,crossReferences,photos,comments"}}).object();
    // The counters have to agree with the lists read above: two stock lines and three log entries.
    QCOMPARE(counters.value("items").toInteger(), 2);
    QCOMPARE(counters.value("logs").toInteger(), 3);
    QCOMPARE(counters.value("crossReferences").toInteger(), 0);
    QCOMPARE(counters.value("photos").toInteger(), 0);
    QCOMPARE(counters.value("comments").toInteger(), 0);
    // A part without stock has no lines; an unknown part is a 404.
    QCOMPARE(get(QString("parts/%1/counters").arg(partId("MA-4707")), {{"tabs", "items"}}).object()["items"].toInteger(), 0);
    QCOMPARE(get("warehouses/99999/parts/list").status, 404);
}

void TestStock::crossReferences()
{
    const qint64 bolt = partId("B-1212"), pump = partId("23538705"), shoe = partId("MA-4707");
    const QString path = QString("parts/%1/cross-reference-parts").arg(bolt);
    QCOMPARE(server->callJson("POST", path, {{"id", pump}, {"partId", bolt}}, admin).status, 200);
    QCOMPARE(server->callJson("POST", path, {{"id", shoe}, {"partId", bolt}}, admin).status, 200);
    // Linking again changes nothing.
    QCOMPARE(server->callJson("POST", path, {{"id", shoe}, {"partId", bolt}}, admin).status, 200);

    const QJsonArray rows = get(path + "/list", {{"sort", "partId"}}).object()["items"].toArray();
    QCOMPARE(rows.size(), 2);
    // Sorting by part id makes the position certain; the pump has the lower id of the two linked
    // parts.
    QCOMPARE(rows.at(0)["partId"].toInteger(), pump);
    QCOMPARE(rows.at(0)["partNumber"].toString(), QString("23538705"));
    QCOMPARE(rows.at(0)["partName"].toString(), QString("OIL PUMP"));
    QCOMPARE(rows.at(0)["partMake"].toString(), QString("DETROIT"));
    QCOMPARE(rows.at(0)["quantity"].toDouble(), 2.0);
    QCOMPARE(get(QString("parts/%1/counters").arg(bolt), {{"tabs", "crossReferences"}}).object()["crossReferences"].toInteger(), 2);
    // Seen from the other part too, beside the demo's other brake shoe kit.
    QCOMPARE(get(QString("parts/%1/cross-reference-parts/list").arg(shoe)).object()["items"].toArray().size(), 2);

    // Refused: itself, a part that does not exist, a body naming another part.
    QCOMPARE(server->callJson("POST", path, {{"id", bolt}, {"partId", bolt}}, admin).status, 400);
    QCOMPARE(server->callJson("POST", path, {{"id", 99999}, {"partId", bolt}}, admin).status, 404);
    // The path names the bolt but the body's "partId" names the pump, so the request contradicts
    // itself.
    QCOMPARE(server->callJson("POST", path, {{"id", shoe}, {"partId", pump}}, admin).status, 400);

    QCOMPARE(server->call("DELETE", path + QString("/%1").arg(pump), {}, admin).status, 200);
    // Deleting a link that is already gone is a 404, unlike linking twice, which is accepted.
    QCOMPARE(server->call("DELETE", path + QString("/%1").arg(pump), {}, admin).status, 404);
    // Removed from the other end, with the two ids swapped in the path. One link serves both
    // parts, so the bolt's list is empty afterwards.
    QCOMPARE(server->call("DELETE", QString("parts/%1/cross-reference-parts/%2").arg(shoe).arg(bolt), {}, admin).status,
             200);
    QCOMPARE(get(path + "/list").object()["items"].toArray().size(), 0);
}

namespace {

// Waits for the selector's one reset; false when none comes.
bool waitForLoad(WarehouseListModel &model)
{
    // The spy is attached after the model was built, so call this before the event loop runs
    // again, or the reset may already have passed. The 5 seconds are an upper limit; the wait ends
    // with the first reset.
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    return reset.wait(5000) && reset.size() == 1;
}

// Writes each row as "id=name", so a whole model compares as one list. The blank entry, with id 0
// and a single space as its name, reads "0= ".
QStringList names(const WarehouseListModel &model)
{
    QStringList list;
    for (int row = 0; row < model.rowCount(); ++row)
        list << model.index(row).data(WarehouseListModel::IdRole).toString() + u'=' +
                    model.index(row).data(WarehouseListModel::NameRole).toString();
    return list;
}

// The decoded query items of the model's list requests, oldest first.
QList<QList<QPair<QString, QString>>> listQueries(const StandInServer &server)
{
    QList<QList<QPair<QString, QString>>> queries;
    for (const QJsonValue &entry : server.journal("parts/list", "GET"))
        queries.append(StandInServer::queryOf(entry));
    return queries;
}

QString valueOf(const QList<QPair<QString, QString>> &query, const QString &name)
{
    for (const auto &[key, value] : query) {
        if (key == name)
            return value;
    }
    return "<none>";
}

} // namespace

void TestStock::warehouseListQueryAndRows()
{
    WarehouseListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Even the blank entry is missing until the first reply has been handled.
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(waitForLoad(model));

    const QJsonArray calls = server->journal("warehouses/list", "GET");
    QCOMPARE(calls.size(), 1);
    const QList<QPair<QString, QString>> expected{{"fields", "id,name"}, {"skipCount", "true"},
                                                  {"showToolTipsAndColors", "false"}, {"limit", "0"}, {"page", "0"}};
    // Compares the items in order as well as by value, so a reordered request fails too.
    QCOMPARE(StandInServer::queryOf(calls.first()), expected);

    const QStringList rows = names(model);
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows.first(), QString("0= "));
    QVERIFY(rows.at(1).contains("=Main Shop"));
    QVERIFY(rows.at(2).contains("=North Yard"));
    // The numbers are Qt::UserRole + 1 and + 2, with UserRole being 256.
    QCOMPARE(model.roleNames(), (QHash<int, QByteArray>{{257, "name"}, {258, "id"}}));
    // Only the two roles answer; the display role and rows outside do not.
    QVERIFY(!model.index(1).data(Qt::DisplayRole).isValid());
    QVERIFY(!model.data(model.index(3, 0), WarehouseListModel::IdRole).isValid());
    QVERIFY(!model.data(QModelIndex(), WarehouseListModel::IdRole).isValid());
    // It is read once.
    QTest::qWait(100);
    QCOMPARE(server->journal("warehouses/list", "GET").size(), 1);
}

void TestStock::warehouseListReplies_data()
{
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("empty list") << QJsonObject{{"body", QJsonObject{{"items", QJsonArray()}}}} << QStringList{"0= "};
    // A failed request still ends in a reset and leaves the blank entry, so the selector remains
    // usable.
    QTest::newRow("server error") << QJsonObject{{"status", 500}} << QStringList{"0= "};
    // Incomplete records are kept as rows, with an empty text for the missing part.
    QTest::newRow("missing name or id, numbers as text")
        << QJsonObject{{"body", QJsonObject{{"items", QJsonArray{QJsonObject{{"id", 7}, {"name", "Seven"}},
                                                                 QJsonObject{{"id", 8}},
                                                                 QJsonObject{{"name", "No id"}}}}}}}
        << QStringList{"0= ", "7=Seven", "8=", "=No id"};
}

void TestStock::warehouseListReplies()
{
    QFETCH(QJsonObject, answer);
    QFETCH(QStringList, rows);
    // Has to be scripted before the model is built, because the model starts its request without
    // being told to.
    server->script("GET", "warehouses/list", {answer});
    WarehouseListModel model;
    QVERIFY(waitForLoad(model));
    QCOMPARE(names(model), rows);
}

void TestStock::warehouseRowIndex_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("row");
    QTest::newRow("blank entry") << "0" << 0;
    QTest::newRow("listed") << "7" << 1;
    // Ids are compared as exact text: "07" equals 7 as a number but must not be found.
    QTest::newRow("leading zero is another id") << "07" << -1;
    QTest::newRow("not trimmed") << " 7" << -1;
    QTest::newRow("not listed") << "9" << -1;
    QTest::newRow("empty id of a row without id") << "" << 3;
}

void TestStock::warehouseRowIndex()
{
    QFETCH(QString, id);
    QFETCH(int, row);
    // Id 70 is there beside 7 so that a match on the beginning of the text would not go unnoticed.
    // The record without an id lands in row 3, after the blank entry and the two numbered ones.
    server->script("GET", "warehouses/list",
                   {QJsonObject{{"body", QJsonObject{{"items", QJsonArray{QJsonObject{{"id", 7}, {"name", "Seven"}},
                                                                        QJsonObject{{"id", 70}, {"name", "Seventy"}},
                                                                        QJsonObject{{"name", "No id"}}}}}}}});
    WarehouseListModel model;
    QVERIFY(waitForLoad(model));
    QCOMPARE(model.getRowIndex(id), row);
}

void TestStock::stockQueryItemsComeFirst()
{
    std::unique_ptr<TableModel> table(TablesFactory::model("parts"));
    auto *model = qobject_cast<StockPartsListModel *>(table.get());
    QVERIFY(model);
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy reset(model, &QAbstractItemModel::modelReset);
    model->select();
    QVERIFY(reset.wait(5000));
    QCOMPARE(model->rowCount(), 5);

    model->setCategoryId("2.2.");
    // Waits for the second request before looking at the rows. The setter alone has to cause it,
    // as select() is not called again.
    QTRY_COMPARE_WITH_TIMEOUT(listQueries(*server).size(), 2, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(), 2, 5000);
    const auto queries = listQueries(*server);
    // No filter: "warehouseId" 0 and an empty "categoryId", ahead of the table's items.
    QCOMPARE(queries.at(0).at(0), (QPair<QString, QString>{"warehouseId", "0"}));
    QCOMPARE(queries.at(0).at(1), (QPair<QString, QString>{"categoryId", ""}));
    QCOMPARE(queries.at(1).at(0), (QPair<QString, QString>{"warehouseId", "0"}));
    QCOMPARE(queries.at(1).at(1), (QPair<QString, QString>{"categoryId", "2.2."}));
    // More than the two filter items means the table's own items follow them.
    QVERIFY(queries.at(1).size() > 2);
    QCOMPARE(valueOf(queries.at(1), "limit"), QString("50"));
}

void TestStock::stockReloadsOncePerChange()
{
    std::unique_ptr<TableModel> table(TablesFactory::model("parts"));
    auto *model = qobject_cast<StockPartsListModel *>(table.get());
    QSignalSpy warehouseChanged(model, &StockPartsListModel::warehouseIdChanged);
    QSignalSpy categoryChanged(model, &StockPartsListModel::categoryIdChanged);
    // Writing the value a new model already has must neither signal nor load; a null QString
    // counts as equal to the empty category.
    model->setCategoryId(QString());
    QCOMPARE(categoryChanged.size(), 0);
    model->setWarehouseId(0);
    QCOMPARE(warehouseChanged.size(), 0);
    // Gives a delayed request time to show up; checking at once would prove nothing, because a
    // reload need not be sent inside the setter.
    QTest::qWait(200);
    QCOMPARE(listQueries(*server).size(), 0);

    // A real change loads the list even though select() was never called on this model.
    model->setWarehouseId(5);
    QTRY_COMPARE_WITH_TIMEOUT(listQueries(*server).size(), 1, 5000);
    model->setWarehouseId(5);
    QTest::qWait(200);
    QCOMPARE(listQueries(*server).size(), 1);
    QCOMPARE(warehouseChanged.size(), 1);
    // Back to the blank entry: reloaded with 0.
    model->setWarehouseId(0);
    QTRY_COMPARE_WITH_TIMEOUT(listQueries(*server).size(), 2, 5000);
    QCOMPARE(valueOf(listQueries(*server).at(1), "warehouseId"), QString("0"));
}

void TestStock::stockWriteWhileListingRunsAgain()
{
    // Holds the first answer back for 400 ms so that the writes below fall while it is still
    // running.
    server->script("GET", "parts/list", {QJsonObject{{"pass", true}, {"delayMs", 400}}});
    std::unique_ptr<TableModel> table(TablesFactory::model("parts"));
    auto *model = qobject_cast<StockPartsListModel *>(table.get());
    model->select();
    // Lets the first request leave before the filters change; otherwise it might already carry the
    // new values.
    QTest::qWait(100);
    // Two writes while the first list runs: one more list, with both values.
    const QJsonArray warehouses =
        get("warehouses/list", {{"sort", "id"}, {"limit", "0"}}).object()["items"].toArray();
    const uint second = uint(warehouses.at(1)["id"].toInteger());
    model->setWarehouseId(second);
    model->setCategoryId("2.");
    QTRY_COMPARE_WITH_TIMEOUT(listQueries(*server).size(), 2, 5000);
    // Time for a third request to arrive, which would mean that each write had caused its own
    // reload.
    QTest::qWait(300);
    const auto queries = listQueries(*server);
    QCOMPARE(queries.size(), 2);
    QCOMPARE(valueOf(queries.at(1), "warehouseId"), QString::number(second));
    QCOMPARE(valueOf(queries.at(1), "categoryId"), QString("2."));
    // The rows must come from the second list: the second warehouse and category "2." leave just
    // LF9009, where the first list had all five parts.
    QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(), 1, 5000);
}

// Runs on a QCoreApplication, so no display is needed. The moc include after it is required
// because a class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestStock)
#include "tst_stock.moc"
