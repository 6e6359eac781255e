// The warehouse and service editors against the stand-in: what a load reads, the
// bodies a save sends, the location address rule, and the price of services as a
// user with and without the right to approve work orders saves them.
#include "editmodelwaits.h"
#include "../network/networkfixture.h"
#include "core/rights/rightschecker.h"
#include "gui/models/shop/servicesmodel.h"
#include "gui/models/shop/warehousesmodel.h"
#include "gui/tools/quickbooks/iqbprocessor.h"
#include "gui/tools/catalogues/editfactory.h"
#include "temporaryhome.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <memory>

namespace {

constexpr char kClerk[] = "shop.clerk@northwind.example";

// A rights mask holding the given rights (the first bit of the first byte is right 0).
QString rightsMask(const QList<int> &rights)
{
    // 32 bytes hold the rights 0 to 255 and give 64 hex digits. Right 10 is in byte 10 / 8 = 1
    // with the bit 0x80 >> 2 = 0x20. A right of 256 or more would write past the array.
    QByteArray bytes(32, '\0');
    for (int right : rights)
        bytes[right / 8] = char(uchar(bytes.at(right / 8)) | (0x80u >> (right % 8)));
    return QString::fromLatin1(bytes.toHex());
}

} // namespace

// The server lives for the whole run and keeps what the tests save, while the client session is
// renewed before each test or row. The models are built without a session argument, so whoever is
// signed in at that moment sends their requests.
class TestShopEditors : public QObject
{
    Q_OBJECT

    std::unique_ptr<TemporaryHome> home;
    // Declared before the session, so that it is destroyed after it; the session is built on this
    // server.
    std::unique_ptr<StandInServer> server;
    std::unique_ptr<ClientSession> session;

    // Signs the client in as a shop clerk who may keep services and warehouses,
    // with or without the right to approve work orders.
    bool signInClerk(bool approves)
    {
        // Saves the clerk with the wanted rights, signs him in directly at the server and hands
        // the tokens to the running client session. From then on the client acts as the clerk,
        // until the next sign-in or the next init(). Returns false when the server does not grant
        // the sign-in.
        QList<int> rights{RightsChecker::ServicesView, RightsChecker::ServicesAdd, RightsChecker::ServicesEdit,
                          RightsChecker::WarehousesView, RightsChecker::WarehousesAdd, RightsChecker::WarehousesEdit};
        if (approves)
            rights << RightsChecker::WorkOrderApprove;
        // The user is stored before he signs in, so that the session is granted with the rights of
        // this call and not with those of an earlier one.
        server->saveUser({{"email", kClerk}, {"password", server->demoPassword()},
                          {"tenants", QJsonArray{QJsonObject{{"id", StandInServer::kFreightTenant}, {"userType", 1},
                                                             {"rights", rightsMask(rights)}}}}});
        const QJsonObject granted = server->signIn(kClerk, server->demoPassword(), StandInServer::kFreightTenant);
        if (granted.isEmpty())
            return false;
        session->manager()->setTokens(granted.value(QStringLiteral("token")).toObject());
        return true;
    }

    QJsonObject adminGet(const QString &path) const
    {
        // Reads the stored record as administrator and past the client, so the result depends
        // neither on the clerk's rights nor on what a model still holds in its fields.
        const QJsonObject granted = server->signIn(QLatin1String(StandInServer::kAdministrator),
                                                   server->demoPassword(), StandInServer::kFreightTenant);
        return server->call("GET", path, {}, StandInServer::sessionHeaders(granted)).object();
    }

    QString lastBody(const QString &path, const QByteArray &method) const
    {
        // Gives the body as the text that was sent, so a comparison covers spelling, number format
        // and null values. Without a request it is an empty string.
        const QJsonArray entries = server->journal(path, method);
        return entries.isEmpty() ? QString() : entries.last().toObject().value(QStringLiteral("body")).toString();
    }

private slots:
    // Qt Test runs the slots in this order and repeats init() before every data row. A slot ending
    // in _data supplies the rows for its test.
    void initTestCase();
    void init();
    void editorsFromTheCatalogue();
    void warehouseLoad_data();
    void warehouseLoad();
    void warehouseLoadFailure();
    void warehouseSave_data();
    void warehouseSave();
    void warehouseListNamesTheAssigneeAndLocation();
    void standInRefusesBadWarehouses_data();
    void standInRefusesBadWarehouses();
    void lookupFilters_data();
    void lookupFilters();
    void locationAddress_data();
    void locationAddress();
    void serviceLoad_data();
    void serviceLoad();
    void servicePrice_data();
    void servicePrice();
    void serviceAccountingFails_data();
    void serviceAccountingFails();
};

// Failing here ends the run, since all tests talk to this server.
void TestShopEditors::initTestCase()
{
    home = std::make_unique<TemporaryHome>();
    server = std::make_unique<StandInServer>();
    QVERIFY2(server->isRunning(), qPrintable(server->errorString()));
    prepareClientFor(*server);
}

void TestShopEditors::init()
{
    // Reset first, so that the old session is gone before the new one is built.
    session.reset();
    session = std::make_unique<ClientSession>(*server);
    QVERIFY(session->signIn(*server));
    // Done after the sign-in, so the journal holds nothing but the requests of the test, and
    // scripted answers of the previous row are dropped.
    server->clearJournal();
    server->clearScripts();
}

void TestShopEditors::editorsFromTheCatalogue()
{
    QObject owner;
    // Declared after owner, the pointers delete the models first. A deleted QObject leaves its
    // parent's list, so an owner destroyed later does not delete it again.
    std::unique_ptr<EditModel> warehouse(EditFactory::model(QStringLiteral("warehouses"), &owner));
    std::unique_ptr<EditModel> service(EditFactory::model(QStringLiteral("services"), &owner));
    QVERIFY(qobject_cast<WarehousesModel *>(warehouse.get()));
    QVERIFY(qobject_cast<ServicesModel *>(service.get()));
    QCOMPARE(warehouse->viewSource(), QStringLiteral("qrc:///qml/pages/edit/WarehousesPage.qml"));
    QCOMPARE(service->viewSource(), QStringLiteral("qrc:///qml/pages/edit/ServicesPage.qml"));
    // Services can be exported to the accounting package; warehouses cannot.
    QCOMPARE(warehouse->qbEnabled(), 0);
    QCOMPARE(service->qbEnabled(), int(EditModel::QBAll));
}

// The ids come as numbers and are held as texts. An assignee of 0 and ids of null become the empty
// text, and a margin that is missing or is not a number becomes 0.
void TestShopEditors::warehouseLoad_data()
{
    QTest::addColumn<QJsonObject>("row");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("location");
    QTest::addColumn<double>("margin");
    QTest::newRow("whole record") << QJsonObject{{"name", "Main"}, {"userId", 3}, {"locationId", 7}, {"margin", 12.5}}
                                  << "Main" << "3" << "7" << 12.5;
    QTest::newRow("assignee 0 is none") << QJsonObject{{"name", "Main"}, {"userId", 0}, {"locationId", 7}, {"margin", 5}}
                                        << "Main" << "" << "7" << 5.0;
    QTest::newRow("without margin") << QJsonObject{{"name", "Main"}, {"userId", 3}, {"locationId", 7}}
                                    << "Main" << "3" << "7" << 0.0;
    QTest::newRow("margin as text") << QJsonObject{{"name", "Main"}, {"userId", 3}, {"locationId", 7}, {"margin", "lots"}}
                                    << "Main" << "3" << "7" << 0.0;
    QTest::newRow("without name, null ids") << QJsonObject{{"userId", QJsonValue()}, {"locationId", QJsonValue()},
                                                           {"margin", 100}}
                                            << "" << "" << "" << 100.0;
}

void TestShopEditors::warehouseLoad()
{
    QFETCH(QJsonObject, row);
    QFETCH(QString, name);
    QFETCH(QString, user);
    QFETCH(QString, location);
    QFETCH(double, margin);
    // The answer is scripted, so warehouse 5 need not exist on the server and can have shapes that
    // the server itself would refuse to store.
    server->script("GET", "warehouses/5", {answer(200, row)});
    WarehousesModel model;
    // A load must leave the address alone and not signal a change of location; the address is set
    // by updateLocationAddress(), tested further down.
    model.setFullAddress(QStringLiteral("kept"));
    QSignalSpy locationChanged(&model, &WarehousesModel::locationChanged);
    QVERIFY(loadAndSettle(model, QStringLiteral("5")));
    QCOMPARE(model.errorText(), QString());
    QCOMPARE(model.name(), name);
    QCOMPARE(model.user(), user);
    QCOMPARE(model.location(), location);
    QCOMPARE(model.margin(), margin);
    QCOMPARE(model.fullAddress(), QStringLiteral("kept"));
    QCOMPARE(locationChanged.count(), 0);
}

void TestShopEditors::warehouseLoadFailure()
{
    // The status is 200, but an empty record counts as not found, and the fields keep what they
    // held.
    server->script("GET", "warehouses/5", {answer(200, QJsonObject{})});
    WarehousesModel model;
    model.setName(QStringLiteral("Before"));
    QVERIFY(loadAndSettle(model, QStringLiteral("5")));
    QCOMPARE(model.errorText(), QStringLiteral("Not found!"));
    QCOMPARE(model.name(), QStringLiteral("Before"));
}

// The bodies are compact JSON with sorted keys, as Qt writes them. A margin of 100.0 is written as
// 100 without a fraction, and both "0" and the empty text stand for no id and are sent as null.
void TestShopEditors::warehouseSave_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("location");
    QTest::addColumn<double>("margin");
    QTest::addColumn<QString>("body");
    QTest::newRow("new, every field") << "3" << "7" << 12.5
                                      << R"({"locationId":7,"margin":12.5,"name":"Main","userId":3})";
    QTest::newRow("ids of 0 go as null") << "0" << "" << 100.0
                                         << R"({"locationId":null,"margin":100,"name":"Main","userId":null})";
}

void TestShopEditors::warehouseSave()
{
    QFETCH(QString, user);
    QFETCH(QString, location);
    QFETCH(double, margin);
    QFETCH(QString, body);
    WarehousesModel model;
    // Loading an empty id starts a new record, so the first save is a POST.
    QVERIFY(loadAndSettle(model, QString()));
    model.setName(QStringLiteral("Main"));
    model.setUser(user);
    model.setLocation(location);
    model.setMargin(margin);
    bool ok = false;
    // The return value tells that the save has finished, and ok tells whether it was accepted.
    QVERIFY(saveAndWait(model, &ok));
    QVERIFY2(ok, qPrintable(model.errorText()));
    QCOMPARE(lastBody(QStringLiteral("warehouses"), "POST"), body);
    QVERIFY(!model.isNew());

    // The stored record reads back the same; a change goes by PUT on the record.
    const QString id = model.itemId();
    const QJsonObject stored = adminGet(QStringLiteral("warehouses/") + id);
    QCOMPARE(stored.value("name").toString(), QStringLiteral("Main"));
    QCOMPARE(stored.value("margin").toDouble(), margin);
    model.setMargin(7.25);
    QVERIFY(saveAndWait(model, &ok));
    QVERIFY2(ok, qPrintable(model.errorText()));
    QCOMPARE(server->journal(QStringLiteral("warehouses/") + id, "PUT").size(), 1);
    // A second model has nothing but what it loads, so equal values prove that they were stored.
    WarehousesModel again;
    QVERIFY(loadAndSettle(again, id));
    QCOMPARE(again.margin(), 7.25);
    QCOMPARE(again.user(), model.user());
    QCOMPARE(again.location(), model.location());
}

// A warehouse needs a name, and its margin is a percentage from 0 to 100: anything
// else is a 400 with a message, and the stored warehouse stays as it was.
void TestShopEditors::standInRefusesBadWarehouses_data()
{
    // With change false the body is posted as a new warehouse, with true it is put on the first
    // existing one. The limits 0 and 100 themselves are accepted. A new warehouse without a name
    // is refused, but a change may leave the name out, as the last row does.
    QTest::addColumn<bool>("change");
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<int>("status");

    QTest::newRow("margin 100.5") << false << QJsonObject{{"name", "Spare yard"}, {"margin", 100.5}} << 400;
    QTest::newRow("margin -1") << false << QJsonObject{{"name", "Spare yard"}, {"margin", -1}} << 400;
    QTest::newRow("margin as text") << false << QJsonObject{{"name", "Spare yard"}, {"margin", "high"}} << 400;
    QTest::newRow("margin null") << false << QJsonObject{{"name", "Spare yard"}, {"margin", QJsonValue::Null}} << 400;
    QTest::newRow("no name") << false << QJsonObject{{"margin", 10}} << 400;
    QTest::newRow("a blank name") << false << QJsonObject{{"name", "   "}, {"margin", 10}} << 400;
    QTest::newRow("margin 100") << false << QJsonObject{{"name", "Spare yard"}, {"margin", 100}} << 200;
    QTest::newRow("margin 0") << false << QJsonObject{{"name", "Spare yard"}, {"margin", 0}} << 200;
    QTest::newRow("a change to margin 101") << true << QJsonObject{{"margin", 101}} << 400;
    QTest::newRow("a change to no name") << true << QJsonObject{{"name", ""}} << 400;
    QTest::newRow("a change of the margin alone") << true << QJsonObject{{"margin", 30}} << 200;
}

void TestShopEditors::standInRefusesBadWarehouses()
{
    QFETCH(bool, change);
    QFETCH(QJsonObject, body);
    QFETCH(int, status);

    const auto admin = StandInServer::sessionHeaders(server->signIn(
        QLatin1String(StandInServer::kAdministrator), server->demoPassword(), StandInServer::kFreightTenant));
    // Sorting by id makes this the same warehouse in every row, and its values are remembered for
    // the comparison at the end.
    const QJsonObject first = server->call("GET", "warehouses/list?fields=id,name,margin&sort=id&limit=1", {}, admin)
                                  .object().value("items").toArray().first().toObject();
    const QString path = change ? QStringLiteral("warehouses/%1").arg(first.value("id").toInteger())
                                : QStringLiteral("warehouses");
    // The count before the request shows afterwards whether a refused POST has added a record.
    const int count = server->call("GET", "warehouses/list?fields=id", {}, admin).object().value("total").toInt();
    const StandInServer::Reply reply = server->callJson(change ? "PUT" : "POST", path, body, admin);
    QCOMPARE(reply.status, status);
    // An accepted change is undone here, while an accepted new warehouse stays in the list. Other
    // tests look for their own records by name and not by a total.
    if (status == 200) {
        if (change) // the demo warehouse as the other tests know it
            QCOMPARE(server->callJson("PUT", path, {{"margin", first.value("margin")}}, admin).status, 200);
        return;
    }
    // A refusal must carry a text to show. The count then covers the refused POST, and the name
    // and margin cover the refused PUT.
    QVERIFY(!reply.object().value("message").toString().isEmpty());
    QCOMPARE(server->call("GET", "warehouses/list?fields=id", {}, admin).object().value("total").toInt(), count);
    const QJsonObject stored = adminGet(QStringLiteral("warehouses/%1").arg(first.value("id").toInteger()));
    QCOMPARE(stored.value("name"), first.value("name"));
    QCOMPARE(stored.value("margin"), first.value("margin"));
}

void TestShopEditors::warehouseListNamesTheAssigneeAndLocation()
{
    const QJsonObject granted = server->signIn(QLatin1String(StandInServer::kAdministrator), server->demoPassword(),
                                               StandInServer::kFreightTenant);
    const auto headers = StandInServer::sessionHeaders(granted);
    const QJsonArray users = server->call("GET", "users/list?fields=id,name", {}, headers).object().value("items").toArray();
    const QJsonArray locations =
        server->call("GET", "locations/list?fields=id,name", {}, headers).object().value("items").toArray();
    // Checked before first() is called, which must not be used on an empty array.
    QVERIFY(!users.isEmpty() && !locations.isEmpty());
    const QJsonObject user = users.first().toObject();
    const QJsonObject location = locations.first().toObject();

    WarehousesModel model;
    QVERIFY(loadAndSettle(model, QString()));
    // The name is unique to this test, so the record can be found again among those that other
    // tests have left on the server.
    model.setName(QStringLiteral("Lookup yard"));
    model.setUser(QString::number(user.value("id").toInteger()));
    model.setLocation(QString::number(location.value("id").toInteger()));
    bool ok = false;
    QVERIFY(saveAndWait(model, &ok));
    QVERIFY2(ok, qPrintable(model.errorText()));
    // The record was saved with ids, while the list has to answer with the names that belong to
    // them.
    const QJsonArray items = server->call("GET", "warehouses/list?fields=id,name,assigneeName,locationName", {}, headers).object().value("items").toArray();
    QStringList assignees;
    bool found = false;
    for (const QJsonValue &item : items) {
        const QJsonObject row = item.toObject();
        // Collected for every row, since the check at the end is about the warehouses that were
        // there before.
        assignees << row.value("assigneeName").toString();
        if (row.value("name").toString() == QLatin1String("Lookup yard")) {
            found = true;
            QCOMPARE(row.value("assigneeName").toString(), user.value("name").toString());
            QCOMPARE(row.value("locationName").toString(), location.value("name").toString());
        }
    }
    // Without this check a missing record would pass, because the comparisons in the loop would
    // not run.
    QVERIFY(found);
    // The demo warehouses are kept by the demo administrator and the dispatcher.
    QVERIFY2(assignees.size() >= 3 && !assignees.at(0).isEmpty() && !assignees.at(1).isEmpty()
                 && assignees.at(0) != assignees.at(1),
             qPrintable(assignees.join(u',')));
}

// The two flags are searched differently, the one for users with true and the one for locations
// with 1.
void TestShopEditors::lookupFilters_data()
{
    QTest::addColumn<QString>("collection");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("search");
    // What the assignee and location fields of the warehouse page send.
    QTest::newRow("staff users") << "users" << "systemUser" << R"({"$and":[{"systemUser":{"$eq":true}}]})";
    QTest::newRow("warehouse locations") << "locations" << "warehouse" << R"({"$and":[{"warehouse":{"$eq":1}}]})";
}

void TestShopEditors::lookupFilters()
{
    QFETCH(QString, collection);
    QFETCH(QString, field);
    QFETCH(QString, search);
    const QJsonObject granted = server->signIn(QLatin1String(StandInServer::kAdministrator), server->demoPassword(),
                                               StandInServer::kFreightTenant);
    const auto headers = StandInServer::sessionHeaders(granted);
    const QString path = collection + QStringLiteral("/list?fields=id,name,") + field;
    // The list without a search is the measure for what the filter leaves out.
    const QJsonArray all = server->call("GET", path, {}, headers).object().value("items").toArray();
    // The search is JSON with quotes and braces, which have to be percent-encoded to travel in a
    // query.
    const StandInServer::Reply reply = server->call(
        "GET", path + QStringLiteral("&search=") + QString::fromLatin1(QUrl::toPercentEncoding(search)), {}, headers);
    QCOMPARE(reply.status, 200);
    const QJsonArray chosen = reply.object().value("items").toArray();
    // At least one row is required, otherwise the loop below would succeed without checking
    // anything.
    QVERIFY2(!chosen.isEmpty() && chosen.size() <= all.size(), qPrintable(QString::number(all.size())));
    // toBool() gives false for anything but a JSON true, so a flag that came back as the number 1
    // would fail, even for the search that was made with 1.
    for (const QJsonValue &row : chosen)
        QVERIFY2(row[field].toBool(), qPrintable(QString::fromUtf8(QJsonDocument(row.toObject()).toJson())));
    // Some locations must be left out, or a server that ignores the search would pass. For users
    // this is not asked, as all of them may be staff.
    if (collection == QLatin1String("locations"))
        QVERIFY(chosen.size() < all.size());
    if (collection == QLatin1String("users")) {
        // The accounts that sign in (the demo administrator, the dispatcher) may keep a warehouse.
        QStringList names;
        for (const QJsonValue &row : chosen)
            names << row["name"].toString();
        QVERIFY2(names.size() > 3, qPrintable(names.join(u',')));
    }
}

// An id that means no location clears the address, whatever address comes with it. "00" shows that
// the id is taken as a number and not compared with the text "0".
void TestShopEditors::locationAddress_data()
{
    QTest::addColumn<QString>("locationId");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("expected");
    QTest::newRow("a location") << "12" << "1 Main St, Dallas, TX 75201" << "1 Main St, Dallas, TX 75201";
    QTest::newRow("a location without address") << "12" << "" << "";
    QTest::newRow("location 0") << "0" << "1 Main St" << "";
    QTest::newRow("no location") << "" << "1 Main St" << "";
    QTest::newRow("00") << "00" << "1 Main St" << "";
}

void TestShopEditors::locationAddress()
{
    QFETCH(QString, locationId);
    QFETCH(QString, address);
    QFETCH(QString, expected);
    WarehousesModel model;
    // Starting from another address shows that the rows expecting an empty one really clear it.
    model.setFullAddress(QStringLiteral("old address"));
    QSignalSpy changed(&model, &WarehousesModel::locationChanged);
    model.updateLocationAddress(locationId, address);
    QCOMPARE(model.fullAddress(), expected);
    QCOMPARE(changed.count(), 1);
    // The same call again still signals.
    model.updateLocationAddress(locationId, address);
    // The signal follows the call and not a change of the value, so anything bound to it is
    // refreshed even when the address is the same.
    QCOMPARE(changed.count(), 2);
}

// A missing price reads as 0, and a long description has to arrive uncut.
void TestShopEditors::serviceLoad_data()
{
    QTest::addColumn<QJsonObject>("row");
    QTest::addColumn<QString>("description");
    QTest::addColumn<double>("price");
    const QString longText(5000, QLatin1Char('d'));
    QTest::newRow("whole record") << QJsonObject{{"name", "Oil change"}, {"description", "Full"}, {"price", 89.9}}
                                  << "Full" << 89.9;
    QTest::newRow("without price") << QJsonObject{{"name", "Oil change"}, {"description", "Full"}} << "Full" << 0.0;
    // The model sets no limit: only the page cuts.
    QTest::newRow("5000 characters") << QJsonObject{{"name", "Oil change"}, {"description", longText}} << longText
                                     << 0.0;
}

void TestShopEditors::serviceLoad()
{
    QFETCH(QJsonObject, row);
    QFETCH(QString, description);
    QFETCH(double, price);
    // The record is scripted, so the test does not depend on the services stored on the server.
    server->script("GET", "services/8", {answer(200, row)});
    ServicesModel model;
    QVERIFY(loadAndSettle(model, QStringLiteral("8")));
    QCOMPARE(model.errorText(), QString());
    QCOMPARE(model.name(), QStringLiteral("Oil change"));
    QCOMPARE(model.description(), description);
    QCOMPARE(model.price(), price);
}

// Without the right a new service gets the price 0, and an edited one keeps its old price. The
// values 0, 25, 40 and 55 all differ, so the stored number tells which of these happened.
void TestShopEditors::servicePrice_data()
{
    QTest::addColumn<bool>("approves");
    QTest::addColumn<double>("sent");
    QTest::addColumn<double>("storedNew");
    QTest::addColumn<double>("storedEdited");
    // The record is created with the price sent, then edited to 55 by the same user.
    QTest::newRow("with the right") << true << 25.0 << 25.0 << 55.0;
    QTest::newRow("without the right") << false << 25.0 << 0.0 << 40.0;
}

void TestShopEditors::servicePrice()
{
    QFETCH(bool, approves);
    QFETCH(double, sent);
    QFETCH(double, storedNew);
    QFETCH(double, storedEdited);
    // The clerk signs in before the model is loaded and saved, so both requests are his.
    QVERIFY(signInClerk(approves));

    ServicesModel created;
    QVERIFY(loadAndSettle(created, QString()));
    created.setName(QStringLiteral("Alignment"));
    created.setDescription(QStringLiteral("Front axle"));
    created.setPrice(sent);
    bool ok = false;
    QVERIFY(saveAndWait(created, &ok));
    QVERIFY2(ok, qPrintable(created.errorText()));
    // The body holds the price in both rows: the client sends it regardless of the right, and it
    // is the server that decides whether to store it.
    QCOMPARE(lastBody(QStringLiteral("services"), "POST"),
             QStringLiteral(R"({"description":"Front axle","name":"Alignment","price":25})"));
    QCOMPARE(adminGet(QStringLiteral("services/") + created.itemId()).value("price").toDouble(), storedNew);

    // A stored price of 40: the user edits the description and sends what he has.
    QVERIFY(session->signIn(*server));
    ServicesModel priced;
    QVERIFY(loadAndSettle(priced, created.itemId()));
    priced.setPrice(40);
    QVERIFY(saveAndWait(priced, &ok));
    QVERIFY2(ok, qPrintable(priced.errorText()));
    // The clerk signs in again with the same rights as before, and a fresh model loads the record
    // with its price of 40.
    QVERIFY(signInClerk(approves));
    ServicesModel edited;
    QVERIFY(loadAndSettle(edited, created.itemId()));
    edited.setDescription(QStringLiteral("Front and rear axle"));
    edited.setPrice(55);
    QVERIFY(saveAndWait(edited, &ok));
    QVERIFY2(ok, qPrintable(edited.errorText()));
    const QJsonObject stored = adminGet(QStringLiteral("services/") + created.itemId());
    // The description is stored in both rows, so a missing right drops the price alone and does
    // not refuse the whole save.
    QCOMPARE(stored.value("description").toString(), QStringLiteral("Front and rear axle"));
    QCOMPARE(stored.value("price").toDouble(), storedEdited);
}

// The first error joins the model's own words with the message of the server. The second names
// record 0, because the model was not loaded and has no id.
void TestShopEditors::serviceAccountingFails_data()
{
    QTest::addColumn<bool>("update");
    QTest::addColumn<QString>("error");
    QTest::newRow("update") << true << "The services to export could not be loaded: Services are down";
    QTest::newRow("unlink") << false << "There is no services record 0.";
}

void TestShopEditors::serviceAccountingFails()
{
    QFETCH(bool, update);
    QFETCH(QString, error);
    // The export data cannot be had; an unsaved service has no record to unlink.
    server->script("GET", "quickbooks/services-export/1", {answer(500, QJsonObject{{"message", "Services are down"}})});
    ServicesModel model;
    QVERIFY(model.qbProcessor());
    QCOMPARE(QString::fromLatin1(model.qbProcessor()->metaObject()->className()), QStringLiteral("QBServicesProcessor"));
    // Both calls report through this signal, so the spy is set up before either is made.
    QSignalSpy done(&model, &EditModel::qbUpdated);
    if (update)
        model.updateQB(1);
    else
        model.unlinkQB(1);
    // The signal comes on failure too, with false as its first argument, so a caller waiting for
    // it is not left hanging.
    QVERIFY(done.wait(5000));
    QCOMPARE(done.first().at(0).toBool(), false);
    QCOMPARE(model.errorText(), error);
}

QTEST_MAIN(TestShopEditors)
#include "tst_shopeditors.moc"
