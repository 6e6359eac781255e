// The maintenance editor against the stand-in: what a load asks for and reads, the
// bodies a save sends, the shop address, the driver offered by a truck, deleting a
// charge, the counters, and who may write the driver charges of a maintenance.
#include "editmodelwaits.h"
#include "../network/networkfixture.h"
#include "demorecordwalk.h"
#include "core/rights/rightschecker.h"
#include "gui/models/shop/maintenancemodel.h"
#include "gui/models/tables/httptablelistmodel.h"
#include "gui/tools/catalogues/editfactory.h"
#include "temporaryhome.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <memory>

namespace {

constexpr char kMechanic[] = "shop.mechanic@northwind.example";

// Packs right numbers into a 256-bit mask written as 64 hex digits, with right 0 in the top bit of
// the first byte. Right 10, for example, lands in byte 1 as 0x80 >> 2 = 0x20, so the text starts
// with "0020". Numbers must stay within 0 to 255, since the array is fixed at 32 bytes.
QString rightsMask(const QList<int> &rights)
{
    QByteArray bytes(32, '\0');
    // OR keeps the bits that earlier rights set in the same byte, and a right listed twice changes
    // nothing. The uchar cast keeps a byte with its top bit set from being sign-extended where
    // char is signed.
    for (int right : rights)
        bytes[right / 8] = char(uchar(bytes.at(right / 8)) | (0x80u >> (right % 8)));
    return QString::fromLatin1(bytes.toHex());
}

// Polls a condition for about five seconds at most (200 waits of 25 ms). qTest's wait runs the
// event loop, so network replies and model signals are still delivered between two checks.
bool waitFor(const std::function<bool()> &done)
{
    for (int i = 0; i < 200 && !done(); ++i)
        QTest::qWait(25);
    // Asked once more so that a condition met during the last wait still counts. It also runs
    // after a success, so done must be repeatable and free of side effects.
    return done();
}

} // namespace

class TestMaintenanceModel : public QObject
{
    Q_OBJECT

    std::unique_ptr<TemporaryHome> home;
    std::unique_ptr<StandInServer> server;
    // The stand-in as ./run starts it, for the walks through the demo; made on first use.
    std::unique_ptr<StandInServer> demo;
    std::unique_ptr<ClientSession> session;

    // Signs in again on each call instead of keeping headers, so nothing from before a
    // server->reset() is reused.
    QList<StandInServer::Header> adminHeaders() const
    {
        return StandInServer::sessionHeaders(server->signIn(QLatin1String(StandInServer::kAdministrator),
                                                            server->demoPassword(), StandInServer::kFreightTenant));
    }

    // The demo's truck maintenance with its two charges, as seeded (a test before may
    // have deleted charges).
    QJsonObject demoTruckMaintenance()
    {
        // The data is reset first and the client then signs in anew, so no session from before the
        // reset is carried into the test.
        server->reset();
        session.reset();
        session = std::make_unique<ClientSession>(*server);
        // QVERIFY cannot be used here because it returns without a value. A failed sign-in or a
        // missing row therefore comes back as an empty object, which every caller checks before
        // reading an id from it.
        if (!session->signIn(*server))
            return {};
        const QJsonArray items = server->call("GET", "maintenances/list?fields=id,truckId,driverId,shopId,invoiceNumber",
                                              {}, adminHeaders())
                                     .object().value("items").toArray();
        // The first truck's, whose repair two driver charges share.
        for (const QJsonValue &item : items) {
            const QJsonObject row = item.toObject();
            if (row.value("invoiceNumber").toString() == QLatin1String("INV-4410"))
                return row;
        }
        return {};
    }

    QString lastBody(const QString &path, const QByteArray &method) const
    {
        const QJsonArray entries = server->journal(path, method);
        return entries.isEmpty() ? QString() : entries.last().toObject().value(QStringLiteral("body")).toString();
    }

private slots:
    void initTestCase();
    // Qt Test calls this before every test function and, for data-driven ones, before every row.
    // The slots ending in _data only supply rows and never run as tests themselves.
    void init();
    void fromTheCatalogue();
    void loadQuery();
    void loadFill_data();
    void loadFill();
    void loadWithoutRow();
    void saveBody_data();
    void saveBody();
    void savedRecordReadsBack();
    void shopAddress_data();
    void shopAddress();
    void driverFromTruck_data();
    void driverFromTruck();
    void deleteChargeGuards_data();
    void deleteChargeGuards();
    void deleteChargeOnTheStandIn();
    void countersAndCharges();
    void chargeRights_data();
    void chargeRights();
    void chargeMaintenanceLink_data();
    void chargeMaintenanceLink();

    void demoMaintenancesSaveUnchanged_data();
    void demoMaintenancesSaveUnchanged();
};

void TestMaintenanceModel::initTestCase()
{
    home = std::make_unique<TemporaryHome>();
    server = std::make_unique<StandInServer>();
    // A failure in initTestCase() makes Qt Test skip all the test functions, so none of them has
    // to check again that this server is up.
    QVERIFY2(server->isRunning(), qPrintable(server->errorString()));
    prepareClientFor(*server);
}

void TestMaintenanceModel::init()
{
    // Dropped explicitly before the new one is made. With the assignment alone, the new session
    // would be constructed while the old one still lived, and the old destructor would run after
    // the new constructor.
    session.reset();
    session = std::make_unique<ClientSession>(*server);
    QVERIFY(session->signIn(*server));
    // Cleared after the sign-in, so that its requests are not in the journal the test reads.
    // Dropping the scripts keeps an answer set up for one row from reaching the next.
    server->clearJournal();
    server->clearScripts();
}

void TestMaintenanceModel::fromTheCatalogue()
{
    QObject owner;
    // Declared after owner, so the model is deleted first and owner outlives it.
    std::unique_ptr<EditModel> model(EditFactory::model(QStringLiteral("maintenances"), &owner));
    // qobject_cast gives null when the catalogue returns another model type, so the check below
    // has to come before maintenance is used.
    auto *maintenance = qobject_cast<MaintenanceModel *>(model.get());
    QVERIFY(maintenance);
    QCOMPARE(model->viewSource(), QStringLiteral("qrc:///qml/pages/edit/MaintenancePage.qml"));
    QCOMPARE(model->qbEnabled(), 0);
    auto *charges = qobject_cast<HttpTableListModel *>(maintenance->chargesModel());
    QVERIFY(charges);
    QCOMPARE(charges->tableName(), QStringLiteral("driver_charges"));
    QCOMPARE(maintenance->filesModel()->tableName(), QStringLiteral("maintenance_files"));
}

void TestMaintenanceModel::loadQuery()
{
    server->script("GET", "maintenances/5", {answer(200, QJsonObject{{"id", 5}, {"truckId", 2}})});
    MaintenanceModel model;
    QVERIFY(loadAndSettle(model, QStringLiteral("5")));
    // The record's GET comes first, its counters after it.
    const QJsonArray entries = server->journal(QStringLiteral("maintenances/5"), "GET");
    // Guards the first() below, which must not be called on an empty array.
    QVERIFY(!entries.isEmpty());
    const QList<QPair<QString, QString>> query = StandInServer::queryOf(entries.first());
    QCOMPARE(query.size(), 3);
    QCOMPARE(query.at(0).first, QStringLiteral("relations"));
    // Compared as parsed JSON, so the order of the two relation keys in the text does not matter.
    // The position of the three query items does, as they are read by index.
    QCOMPARE(QJsonDocument::fromJson(query.at(0).second.toUtf8()).object(),
             (QJsonObject{{"account", true}, {"driver", true}}));
    QCOMPARE(query.at(1), (QPair<QString, QString>(QStringLiteral("mergeRelations"), QStringLiteral("true"))));
    QCOMPARE(query.at(2), (QPair<QString, QString>(QStringLiteral("extraData"), QStringLiteral("true"))));
}

void TestMaintenanceModel::loadFill_data()
{
    QTest::addColumn<QJsonObject>("row");
    QTest::addColumn<QStringList>("ids"); // truck, trailer, driver, company, account, shop
    QTest::addColumn<uint>("odometer");
    QTest::addColumn<uint>("countCharges");
    QTest::addColumn<bool>("payToOwner");
    QTest::addColumn<int>("truckSignals");

    // The company is only found inside the account, and payToOwner only inside the driver's
    // extraData, so this record shows that both nested values are reached. A null id such as
    // trailerId is expected as an empty string.
    const QJsonObject whole{{"id", 5}, {"truckId", 2}, {"trailerId", QJsonValue()}, {"driverId", 9},
                            {"accountId", 4}, {"account", QJsonObject{{"companyId", 3}}}, {"shopId", 6},
                            {"odometer", 182010}, {"amount", 845.5}, {"invoiceNumber", "INV-1"},
                            {"description", "Brakes"}, {"dateFrom", "2026-12-01T10:00:00Z"},
                            {"driver", QJsonObject{{"extraData", QJsonObject{{"hasOwner", true}}}}},
                            {"extraData", QJsonObject{{"countCharges", 2}}}};
    QTest::newRow("whole truck record") << whole << QStringList{"2", "", "9", "3", "4", "6"} << 182010u << 2u
                                        << true << 1;
    // Without a truck the record's 182010 is ignored and the 77 set by loadFill() before the load
    // stays. The truck id is empty before and after, hence no truckIdChanged.
    QJsonObject trailer = whole;
    trailer.insert("truckId", QJsonValue());
    trailer.insert("trailerId", 8);
    QTest::newRow("trailer: odometer kept, no truck signal")
        << trailer << QStringList{"", "8", "9", "3", "4", "6"} << 77u << 2u << true << 0;
    // An unreadable odometer on a truck record gives 0, not the earlier 77: the field is still
    // filled, unlike in the trailer row.
    QJsonObject odometerText = whole;
    odometerText.insert("odometer", "lots");
    QTest::newRow("odometer as text") << odometerText << QStringList{"2", "", "9", "3", "4", "6"} << 0u << 2u
                                      << true << 1;
    // Both fields are unsigned, so a plain conversion of -5 to 32 bits would give 4294967291. The
    // expected result for each is 0.
    QJsonObject negative = whole;
    negative.insert("odometer", -5);
    negative.insert("extraData", QJsonObject{{"countCharges", -1}});
    QTest::newRow("negative odometer and count") << negative << QStringList{"2", "", "9", "3", "4", "6"} << 0u
                                                 << 0u << true << 1;
    // With the account object gone, the company is empty although accountId still reads "4". The
    // text "yes" in place of the driver's extra data counts as no owner, and shop id 0 reads as no
    // shop.
    QJsonObject bare = whole;
    bare.remove("account");
    bare.insert("driver", QJsonObject{{"extraData", "yes"}});
    bare.insert("shopId", 0);
    QTest::newRow("no account, driver extra data not an object")
        << bare << QStringList{"2", "", "9", "", "4", ""} << 182010u << 2u << false << 1;
}

void TestMaintenanceModel::loadFill()
{
    QFETCH(QJsonObject, row);
    QFETCH(QStringList, ids);
    QFETCH(uint, odometer);
    QFETCH(uint, countCharges);
    QFETCH(bool, payToOwner);
    QFETCH(int, truckSignals);
    server->script("GET", "maintenances/5", {answer(200, row)});
    MaintenanceModel model;
    // A value that no record here holds, so a kept odometer (77), a loaded one (182010) and a
    // refused one (0) can be told apart.
    model.setOdometer(77);
    // The spies are attached before the load because they only record signals emitted after they
    // are made.
    QSignalSpy truckChanged(&model, &MaintenanceModel::truckIdChanged);
    QSignalSpy countChanged(&model, &MaintenanceModel::countChargesChanged);
    QSignalSpy driverChanged(&model, &MaintenanceModel::driverIdChanged);
    QVERIFY(loadAndSettle(model, QStringLiteral("5")));
    QCOMPARE(model.errorText(), QString());
    // The order must match the ids column: truck, trailer, driver, company, account, shop.
    QCOMPARE((QStringList{model.truckId(), model.trailerId(), model.driverId(), model.invoiceCompanyId(),
                          model.expenseAccountId(), model.shop()}),
             ids);
    QCOMPARE(model.odometer(), odometer);
    QCOMPARE(model.countCharges(), countCharges);
    QCOMPARE(model.payToOwner(), payToOwner);
    QCOMPARE(model.amount(), 845.5);
    QCOMPARE(model.invoiceNumber(), QStringLiteral("INV-1"));
    QCOMPARE(model.description(), QStringLiteral("Brakes"));
    QVERIFY(model.dateFrom().isValid());
    // The records carry no dateTo, and a missing date has to stay invalid rather than become some
    // default day.
    QVERIFY(!model.dateTo().isValid());
    QCOMPARE(truckChanged.count(), truckSignals);
    // Exactly one signal is expected in every row, even in the one where the count ends at 0.
    QCOMPARE(countChanged.count(), 1);
    QCOMPARE(driverChanged.count(), 1);
}

void TestMaintenanceModel::loadWithoutRow()
{
    // The status is a success and only the empty object says that there is no record. The model
    // has to report that as an error and still emit loaded once, so whoever waits for the load is
    // released.
    server->script("GET", "maintenances/5", {answer(200, QJsonObject{})});
    MaintenanceModel model;
    QSignalSpy loaded(&model, &EditModel::loaded);
    QVERIFY(loadAndSettle(model, QStringLiteral("5")));
    QCOMPARE(model.errorText(), QStringLiteral("Not found!"));
    QCOMPARE(loaded.count(), 1);
    // A record that did not load asks for no counters.
    QVERIFY(server->journal(QStringLiteral("maintenances/5/counters")).isEmpty());
}

// Unset ids are expected as null, not as 0 or an empty string, while unset numbers and texts go
// out as 0 and "". Ids are strings in the model but numbers in the body: "2" becomes 2. The
// trailer and both dates are never set by saveBody(), so they are null in both rows.
void TestMaintenanceModel::saveBody_data()
{
    QTest::addColumn<bool>("filled");
    QTest::addColumn<QJsonObject>("body");
    QTest::newRow("new, nothing set")
        << false
        << QJsonObject{{"accountId", QJsonValue()}, {"amount", 0}, {"dateFrom", QJsonValue()}, {"dateTo", QJsonValue()},
                       {"description", ""}, {"driverId", QJsonValue()}, {"invoiceNumber", ""}, {"odometer", 0},
                       {"shopId", QJsonValue()}, {"trailerId", QJsonValue()}, {"truckId", QJsonValue()}};
    QTest::newRow("every field")
        << true
        << QJsonObject{{"accountId", 4}, {"amount", 12.5}, {"dateFrom", QJsonValue()},
                       {"dateTo", QJsonValue()}, {"description", "Oil"}, {"driverId", 9}, {"invoiceNumber", "A1"},
                       {"odometer", 1234}, {"shopId", 6}, {"trailerId", QJsonValue()}, {"truckId", 2}};
}

void TestMaintenanceModel::saveBody()
{
    QFETCH(bool, filled);
    QFETCH(QJsonObject, body);
    // The stand-in answers with an id without storing, so the body is the client's alone.
    server->script("POST", "maintenances", {answer(200, QJsonObject{{"id", 41}})});
    MaintenanceModel model;
    // An empty id opens a new record, which is why the save below is a POST and not a PUT.
    QVERIFY(loadAndSettle(model, QString()));
    if (filled) {
        model.setTruckId(QStringLiteral("2"));
        model.setDriverId(QStringLiteral("9"));
        model.setExpenseAccountId(QStringLiteral("4"));
        model.setShop(QStringLiteral("6"));
        model.setOdometer(1234);
        model.setAmount(12.5);
        model.setInvoiceNumber(QStringLiteral("A1"));
        model.setDescription(QStringLiteral("Oil"));
    }
    // Address, charge count and payToOwner are set in both rows although neither expected body has
    // them. The comparison below covers the whole object, so sending any of the three would fail
    // it.
    model.setAddress(QStringLiteral("12 Main St"));
    model.setCountCharges(3);
    model.setPayToOwner(true);
    bool ok = false;
    QVERIFY(saveAndWait(model, &ok));
    QVERIFY2(ok, qPrintable(model.errorText()));
    const QJsonArray entries = server->journal(QStringLiteral("maintenances"), "POST");
    QCOMPARE(entries.size(), 1);
    QCOMPARE(StandInServer::bodyOf(entries.first()), body);
    // The id from the answer becomes the model's own.
    QCOMPARE(model.itemId(), QStringLiteral("41"));
}

void TestMaintenanceModel::savedRecordReadsBack()
{
    const QJsonObject demo = demoTruckMaintenance();
    QVERIFY(!demo.isEmpty());
    const QString id = QString::number(demo.value("id").toInteger());
    MaintenanceModel model;
    QVERIFY(loadAndSettle(model, id));
    QCOMPARE(model.errorText(), QString());
    QCOMPARE(model.countCharges(), 2u);
    QVERIFY(!model.invoiceCompanyId().isEmpty());
    model.setDescription(QStringLiteral("Brakes and a wheel seal"));
    model.setOdometer(190000);
    // Given in UTC, so the comparison after reading back does not depend on the time zone of the
    // machine running the test.
    const QDateTime when(QDate(2026, 11, 30), QTime(14, 30), Qt::UTC);
    model.setDateFrom(when);
    bool ok = false;
    QVERIFY(saveAndWait(model, &ok));
    QVERIFY2(ok, qPrintable(model.errorText()));
    QCOMPARE(server->journal(QStringLiteral("maintenances/") + id, "PUT").size(), 1);
    const QJsonObject sent = StandInServer::bodyOf(server->journal(QStringLiteral("maintenances/") + id, "PUT").first());
    // These are shown in the editor but derived from other data, so they must not be part of what
    // is stored.
    for (const char *key : {"invoiceCompanyId", "address", "countCharges", "payToOwner"})
        QVERIFY2(!sent.contains(QLatin1String(key)), key);

    // A fresh model has no state from the first, so whatever it shows came from the server.
    MaintenanceModel again;
    QVERIFY(loadAndSettle(again, id));
    QCOMPARE(again.description(), QStringLiteral("Brakes and a wheel seal"));
    QCOMPARE(again.odometer(), 190000u);
    QCOMPARE(again.dateFrom(), when);
    QCOMPARE(again.shop(), model.shop());
    QCOMPARE(again.expenseAccountId(), model.expenseAccountId());
    // The company was not in the PUT body. It reads back the same because the load takes it from
    // the expense account.
    QCOMPARE(again.invoiceCompanyId(), model.invoiceCompanyId());
    QCOMPARE(again.countCharges(), 2u);
}

// The parts are address line, city, state, zip and country. The address line stands alone above
// the rest; state and zip are joined by a space and the other pieces by a comma. A missing part
// takes its separator with it: without a zip, "TX 75001, USA" becomes "TX, USA".
void TestMaintenanceModel::shopAddress_data()
{
    QTest::addColumn<QString>("shop");
    QTest::addColumn<QStringList>("parts");
    QTest::addColumn<QString>("address");
    QTest::newRow("all five") << "6" << QStringList{"12 Main St", "Dallas", "TX", "75001", "USA"}
                              << "12 Main St\nDallas, TX 75001, USA";
    QTest::newRow("no zip") << "6" << QStringList{"12 Main St", "Dallas", "TX", "", "USA"}
                            << "12 Main St\nDallas, TX, USA";
    QTest::newRow("zip without state") << "6" << QStringList{"12 Main St", "", "", "75001", ""}
                                       << "12 Main St\n75001";
    QTest::newRow("address line only") << "6" << QStringList{"12 Main St", "", "", "", ""} << "12 Main St";
    QTest::newRow("no address line") << "6" << QStringList{"", "Dallas", "TX", "75001", ""} << "Dallas, TX 75001";
    QTest::newRow("no shop") << "" << QStringList{"12 Main St", "Dallas", "TX", "75001", "USA"} << "";
}

void TestMaintenanceModel::shopAddress()
{
    QFETCH(QString, shop);
    QFETCH(QStringList, parts);
    QFETCH(QString, address);
    MaintenanceModel model;
    model.setShop(shop);
    // Shows that the old text is replaced in every row. With no shop the result must be empty, not
    // "stale", even though all five parts are passed.
    model.setAddress(QStringLiteral("stale"));
    // Attached after the setters, so only the one dataChanged from updateShopAddress() is counted.
    QSignalSpy changed(&model, &EditModel::dataChanged);
    model.updateShopAddress(parts.at(0), parts.at(1), parts.at(2), parts.at(3), parts.at(4));
    QCOMPARE(model.address(), address);
    QCOMPARE(changed.count(), 1);
}

// The truck's driver is taken only if a truck is set, no driver is chosen yet, no charges exist
// and the offered id is neither empty nor 0. Every row after the first breaks just one of these
// conditions.
void TestMaintenanceModel::driverFromTruck_data()
{
    QTest::addColumn<QString>("truck");
    QTest::addColumn<QString>("driver");
    QTest::addColumn<uint>("charges");
    QTest::addColumn<QString>("offered");
    QTest::addColumn<QString>("expected");
    QTest::newRow("taken") << "2" << "" << 0u << "9" << "9";
    QTest::newRow("no truck") << "" << "" << 0u << "9" << "";
    QTest::newRow("driver already set") << "2" << "4" << 0u << "9" << "4";
    QTest::newRow("charges exist") << "2" << "" << 1u << "9" << "";
    QTest::newRow("empty id") << "2" << "" << 0u << "" << "";
    QTest::newRow("id 0") << "2" << "" << 0u << "0" << "";
}

void TestMaintenanceModel::driverFromTruck()
{
    QFETCH(QString, truck);
    QFETCH(QString, driver);
    QFETCH(uint, charges);
    QFETCH(QString, offered);
    QFETCH(QString, expected);
    MaintenanceModel model;
    model.setTruckId(truck);
    model.setDriverId(driver);
    model.setCountCharges(charges);
    QSignalSpy changed(&model, &MaintenanceModel::driverIdChanged);
    model.updateDriverId(offered);
    QCOMPARE(model.driverId(), expected);
    // The signal may only come with a real change: "" to "9" gives one, while keeping "4" when "9"
    // is offered gives none.
    QCOMPARE(changed.count(), expected == driver ? 0 : 1);
}

void TestMaintenanceModel::deleteChargeGuards_data()
{
    QTest::addColumn<QString>("driver");
    QTest::addColumn<QString>("charge");
    QTest::newRow("no driver") << "" << "7";
    QTest::newRow("empty id") << "9" << "";
    QTest::newRow("id 0") << "9" << "0";
    // Put into a path, drivers/9/charges/.. resolves to the driver itself, so a DELETE on it would
    // aim at a different resource.
    QTest::newRow("id naming another resource") << "9" << "..";
}

void TestMaintenanceModel::deleteChargeGuards()
{
    QFETCH(QString, driver);
    QFETCH(QString, charge);
    MaintenanceModel model;
    model.setDriverId(driver);
    // Starts at 1 so that a wrong decrement would be visible as 0.
    model.setCountCharges(1);
    model.deleteCharge(charge);
    // There is no signal to wait for when nothing should happen. The pause gives a wrongly sent
    // request time to reach the journal before it is checked.
    QTest::qWait(50);
    QVERIFY(server->journal(QStringLiteral("drivers/"), "DELETE").isEmpty());
    QCOMPARE(model.countCharges(), 1u);
}

void TestMaintenanceModel::deleteChargeOnTheStandIn()
{
    const QJsonObject demo = demoTruckMaintenance();
    QVERIFY(!demo.isEmpty());
    const QString id = QString::number(demo.value("id").toInteger());
    MaintenanceModel model;
    QVERIFY(loadAndSettle(model, id));
    QCOMPARE(model.countCharges(), 2u);
    TableModel *charges = model.chargesModel();
    // The rows arrive later over the network, so rowId() may only be used once the wait below has
    // seen both.
    charges->select();
    QVERIFY(waitFor([charges] { return charges->rowCount() == 2; }));
    const QString first = charges->rowId(0);

    // A failure keeps the count and shows the server's text.
    server->script("DELETE", QStringLiteral("drivers/%1/charges/%2").arg(model.driverId(), first),
                   {answer(409, QJsonObject{{"message", "Held by a settlement"}})});
    QSignalSpy error(&model, &EditModel::error);
    model.deleteCharge(first);
    QVERIFY(error.wait());
    QVERIFY(error.first().first().toString().contains(QStringLiteral("Held by a settlement")));
    QCOMPARE(model.countCharges(), 2u);

    server->clearScripts();
    QSignalSpy counted(&model, &MaintenanceModel::countChargesChanged);
    model.deleteCharge(first);
    QVERIFY(counted.wait());
    QCOMPARE(model.countCharges(), 1u);
    // Nothing here calls select() again: the charges table has to follow the deletion by itself.
    QVERIFY(waitFor([charges] { return charges->rowCount() == 1; }));

    // A count that was already 0 does not wrap.
    model.setCountCharges(0);
    // Deletes the one charge left while the count already says 0. Subtracting 1 from an unsigned 0
    // would give 4294967295.
    model.deleteCharge(charges->rowId(0));
    // wait() only accepts a signal emitted after it starts, so the one from setCountCharges(0)
    // does not satisfy it. The deletion must announce the count even though it stays 0.
    QVERIFY(counted.wait());
    QCOMPARE(model.countCharges(), 0u);
}

void TestMaintenanceModel::countersAndCharges()
{
    const QJsonObject demo = demoTruckMaintenance();
    QVERIFY(!demo.isEmpty());
    const QString id = QString::number(demo.value("id").toInteger());
    const QJsonObject counters =
        server->call("GET", QStringLiteral("maintenances/%1/counters").arg(id), {}, adminHeaders()).object();
    // QJsonObject returns its keys sorted, so this fixed order holds however the server wrote
    // them.
    QCOMPARE(QStringList(counters.keys()), (QStringList{"charges", "files"}));
    QCOMPARE(counters.value("charges").toInt(), 2);

    MaintenanceModel model;
    QVERIFY(loadAndSettle(model, id));
    TableModel *charges = model.chargesModel();
    QVERIFY(waitFor([charges] { return charges->totalCount() == 2; }));
    QCOMPARE(qobject_cast<HttpTableModel *>(charges)->path(), QStringLiteral("maintenances/%1/driver-charges").arg(id));

    // After a select the charges tab refreshes its counter from the parent's counters.
    server->clearJournal();
    // The scripted 5 differs from the 2 charges really stored. A total of 5 can therefore only
    // come from a new counters request, while the row count stays 2 because the list itself is not
    // scripted.
    server->script("GET", QStringLiteral("maintenances/%1/counters").arg(id),
                   {answer(200, QJsonObject{{"files", 0}, {"charges", 5}})});
    charges->select();
    QVERIFY(waitFor([charges] { return charges->totalCount() == 5; }));
    QVERIFY(waitFor([charges] { return charges->rowCount() == 2; }));
    const QModelIndex type = charges->index(0, 2);
    QVERIFY(!charges->data(type).toString().isEmpty());
}

// Editing maintenances allows writing a driver charge only when the charge names a maintenance.
// The same user is refused without the link, and so is one who may only view maintenances.
void TestMaintenanceModel::chargeRights_data()
{
    QTest::addColumn<QList<int>>("rights");
    QTest::addColumn<bool>("namesMaintenance");
    QTest::addColumn<int>("status");
    // Picking the maintenance's driver takes seeing drivers.
    const QList<int> maintenance{RightsChecker::DriverView, RightsChecker::MaintenanceView,
                                 RightsChecker::MaintenanceEdit};
    QTest::newRow("maintenance editor, maintenance charge") << maintenance << true << 200;
    QTest::newRow("maintenance editor, other charge") << maintenance << false << 403;
    QTest::newRow("maintenance viewer")
        << QList<int>{RightsChecker::DriverView, RightsChecker::MaintenanceView} << true << 403;
}

void TestMaintenanceModel::chargeRights()
{
    QFETCH(QList<int>, rights);
    QFETCH(bool, namesMaintenance);
    QFETCH(int, status);
    const QJsonObject demo = demoTruckMaintenance();
    QVERIFY(!demo.isEmpty());
    // Has to follow demoTruckMaintenance(), which resets the server, and come before the sign-in
    // that uses this user.
    server->saveUser({{"email", kMechanic}, {"password", server->demoPassword()},
                      {"tenants", QJsonArray{QJsonObject{{"id", StandInServer::kFreightTenant}, {"userType", 1},
                                                         {"rights", rightsMask(rights)}}}}});
    const auto headers =
        StandInServer::sessionHeaders(server->signIn(kMechanic, server->demoPassword(), StandInServer::kFreightTenant));
    const QString charges = QStringLiteral("drivers/%1/charges").arg(demo.value("driverId").toInteger());
    QJsonObject body{{"type", "Deduction"}, {"rate", 10}, {"date", "2026-12-01"}, {"description", "Share"}};
    // The link is the only difference between the 200 and the 403 row of the maintenance editor.
    if (namesMaintenance)
        body.insert("maintenanceId", demo.value("id"));
    const StandInServer::Reply created = server->call("POST", charges, QJsonDocument(body).toJson(), headers);
    QVERIFY2(created.status == status, created.body.constData());

    // The same rule holds for deleting: an administrator's charge without the link is refused.
    if (status != 200)
        return;
    const qint64 id = created.object().value("id").toInteger();
    QCOMPARE(server->call("DELETE", QStringLiteral("%1/%2").arg(charges).arg(id), {}, headers).status, 200);
    // Made by the administrator because the mechanic is not allowed to create a charge without a
    // link, and the refusal to delete needs an existing one.
    const StandInServer::Reply other = server->call("POST", charges,
                                                    QJsonDocument(QJsonObject{{"type", "Deduction"}, {"rate", 5}})
                                                        .toJson(),
                                                    adminHeaders());
    QCOMPARE(other.status, 200);
    QCOMPARE(server->call("DELETE", QStringLiteral("%1/%2").arg(charges).arg(other.object().value("id").toInteger()),
                          {}, headers)
                 .status,
             403);
}

void TestMaintenanceModel::chargeMaintenanceLink_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<int>("status");
    QTest::newRow("this company's maintenance") << "own" << 200;
    QTest::newRow("no maintenance") << "null" << 200;
    QTest::newRow("unknown id") << "unknown" << 422;
    QTest::newRow("another company's maintenance") << "other tenant" << 422;
    QTest::newRow("text") << "text" << 422;
    QTest::newRow("negative id") << "negative" << 422;
}

// Whoever writes the charge, a link to a maintenance must name one of the caller's.
void TestMaintenanceModel::chargeMaintenanceLink()
{
    QFETCH(QString, link);
    QFETCH(int, status);
    const QJsonObject demo = demoTruckMaintenance();
    QVERIFY(!demo.isEmpty());
    // A default QJsonValue is null, so the "null" row matches no branch below and sends an
    // explicit null.
    QJsonValue value;
    if (link == QLatin1String("own"))
        value = demo.value("id");
    else if (link == QLatin1String("unknown"))
        value = 987654;
    else if (link == QLatin1String("text"))
        value = "abc";
    else if (link == QLatin1String("negative"))
        value = -demo.value("id").toInteger();
    else if (link == QLatin1String("other tenant")) {
        // Creates a real maintenance under the other tenant. Its id exists on the server, so the
        // 422 shows that ownership is checked and not mere existence.
        const auto logistics = StandInServer::sessionHeaders(server->signIn(
            QLatin1String(StandInServer::kAdministrator), server->demoPassword(), StandInServer::kLogisticsTenant));
        const StandInServer::Reply made = server->call(
            "POST", "maintenances", QJsonDocument(QJsonObject{{"invoiceNumber", "L-1"}, {"amount", 5}}).toJson(),
            logistics);
        QVERIFY2(made.status == 200, made.body.constData());
        value = made.object().value("id");
    }

    const QString charges = QStringLiteral("drivers/%1/charges").arg(demo.value("driverId").toInteger());
    const QJsonObject body{{"type", "Deduction"}, {"rate", 10}, {"maintenanceId", value}};
    const StandInServer::Reply created = server->call("POST", charges, QJsonDocument(body).toJson(), adminHeaders());
    QVERIFY2(created.status == status, created.body.constData());
    if (status == 200)
        return;
    // A 422 could have other causes; the message has to name the field at fault.
    QVERIFY(created.object().value("message").toString().contains("maintenanceId"));

    // A stored charge cannot be moved onto such a link either, and keeps its own.
    const StandInServer::Reply plain = server->call(
        "POST", charges, QJsonDocument(QJsonObject{{"type", "Deduction"}, {"rate", 4}}).toJson(), adminHeaders());
    // This charge is created without a link, which is the state it must still have after the
    // refused PUT.
    QCOMPARE(plain.status, 200);
    const QString stored = QStringLiteral("%1/%2").arg(charges).arg(plain.object().value("id").toInteger());
    const StandInServer::Reply moved =
        server->call("PUT", stored, QJsonDocument(QJsonObject{{"maintenanceId", value}}).toJson(), adminHeaders());
    QCOMPARE(moved.status, 422);
    // Read back with a separate GET, since the 422 alone does not prove that nothing was stored.
    // An absent link may come back as null or as 0.
    const QJsonValue kept = server->call("GET", stored, {}, adminHeaders()).object().value("maintenanceId");
    QVERIFY2(kept.isNull() || kept.toInteger() == 0, qPrintable(QJsonDocument(QJsonArray{kept}).toJson()));
}

void TestMaintenanceModel::demoMaintenancesSaveUnchanged_data()
{
    QTest::addColumn<QString>("tenant");
    QTest::addColumn<QString>("invoice");
    QTest::addColumn<QStringList>("holds");
    // Each tenant gets the same four invoices, eight rows in all, with the tenant in the row name
    // to keep the names distinct. The trailer row asks only for trailerId, so the shop check at
    // the end of the test is skipped for it.
    for (const char *tenant : {StandInServer::kFreightTenant, StandInServer::kLogisticsTenant}) {
        QTest::addRow("%s, generated", tenant) << tenant << "INV-4401" << QStringList{"shop", "expenseAccountId"};
        QTest::addRow("%s, generated, another truck", tenant) << tenant << "INV-4404" << QStringList{"shop", "expenseAccountId"};
        QTest::addRow("%s, the first truck's", tenant) << tenant << "INV-4410" << QStringList{"shop", "expenseAccountId"};
        QTest::addRow("%s, the first trailer's", tenant) << tenant << "INV-4415" << QStringList{"trailerId"};
    }
}

// The demo's maintenances as ./run seeds them name the shop that did the work by its
// link (the list's Shop column shows its name) and book to an account of their
// company; each one opened in its editor and saved unchanged is stored as it was.
void TestMaintenanceModel::demoMaintenancesSaveUnchanged()
{
    QFETCH(QString, tenant);
    QFETCH(QString, invoice);
    QFETCH(QStringList, holds);
    QVERIFY2(demoStandIn(demo).isRunning(), qPrintable(demo->errorString()));
    session.reset();
    const QJsonObject record =
        DemoRecordWalk{*demo, tenant}.saveUnchanged("maintenances", "maintenances", "invoiceNumber", invoice, holds);
    if (holds.contains("shop")) {
        const auto headers = StandInServer::sessionHeaders(
            demo->signIn(QLatin1String(StandInServer::kAdministrator), demo->demoPassword(), tenant));
        const QJsonObject shop =
            demo->call("GET", "vendors/" + QString::number(record.value("shopId").toInteger()), {}, headers).object();
        // An unknown shop would yield an empty name, and two empty names would pass the comparison
        // below.
        QVERIFY(!shop.value("name").toString().isEmpty());
        QCOMPARE(record.value("shopName").toString(), shop.value("name").toString());
    }
}

// The class is declared in a .cpp file, so the moc output has to be included here for its Q_OBJECT
// code to be compiled.
QTEST_MAIN(TestMaintenanceModel)
#include "tst_maintenancemodel.moc"
