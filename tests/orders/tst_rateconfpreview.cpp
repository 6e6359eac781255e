// Orders read from rate confirmations: the stops model on its own, and the
// preview model against the stand-in, from the parse of a demo PDF to the new
// order with its file. Request bodies are read from the journal.
#include "../network/networkfixture.h"
#include "core/settings/configurationmanager.h"
#include "core/rights/rightschecker.h"
#include "gui/models/customers/customermodel.h"
#include "gui/models/orders/orderstopmodel.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/pickers/suggestlocationsmodel.h"
#include "gui/models/rateconf/rateconfparsepreviewmodel.h"
#include "gui/models/rateconf/rateconfparserstopsmodel.h"
#include "temporaryhome.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

using Types = QList<int>;

// Builds stops in the form of a parse reply. The numbers may be shorter than the types, because
// value(i) gives an empty string past the end; names are S0, S1 and so on, by position.
QVariantList replyStops(const QStringList &types, const QStringList &numbers = {})
{
    QVariantList stops;
    for (int i = 0; i < types.size(); ++i) {
        stops.append(QVariantMap{{"name", QStringLiteral("S%1").arg(i)},
                                 {"type", types.at(i)},
                                 {"stopNumber", numbers.value(i)}});
    }
    return stops;
}

// Reads the stored stops rather than the model's roles, so a wrong data() can't hide a wrong type
// or the other way round.
Types typesOf(const RateConfParserStopsModel &model)
{
    Types types;
    for (const RateConfStop &stop : model.stops())
        types.append(stop.type);
    return types;
}

QStringList namesOf(const RateConfParserStopsModel &model)
{
    QStringList names;
    for (const RateConfStop &stop : model.stops())
        names.append(stop.name);
    return names;
}

// Gives an empty array when the file can't be opened, which a test would otherwise meet as a
// failed parse; initTestCase checks one of the files for that reason. The directory macro has to
// be a string literal, as it is joined to the file name at compile time.
QByteArray demoPdf(const char *load)
{
    QFile file(QStringLiteral(TMS_RATECONF_DIR "/rate-confirmation-%1.pdf").arg(QLatin1String(load)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QJsonObject scripted(int status, const QJsonValue &body)
{
    return {{"status", status}, {"body", body}};
}

// The order in which the model announced its changes.
QStringList *logSignals(RateConfParsePreviewModel &model, QStringList *log)
{
    // The model is also the context object, so the connections end with it. The lambdas hold the
    // bare pointer, so the list has to live as long as the model may still emit.
    QObject::connect(&model, &RateConfParsePreviewModel::rateChanged, &model, [log] { log->append("rate"); });
    QObject::connect(&model, &RateConfParsePreviewModel::grossPayChanged, &model, [log] { log->append("grossPay"); });
    QObject::connect(&model, &EditModel::dataChanged, &model, [log] { log->append("data"); });
    QObject::connect(&model, &EditModel::loaded, &model, [log] { log->append("loaded"); });
    return log;
}

} // namespace

class TestRateConfPreview : public QObject
{
    Q_OBJECT

    std::unique_ptr<TemporaryHome> home;
    // Declared before the session, so it is destroyed after it: members go in reverse order, and
    // the session is built on a reference to this server.
    std::unique_ptr<StandInServer> server;
    std::unique_ptr<ClientSession> session;
    // Headers for calls a test makes straight to the server, past the models, to prepare data or
    // to check what was really stored.
    QList<StandInServer::Header> admin;

    // Journal entries for exactly this path and method. The comparison of the full path keeps
    // requests such as orders/5/files out of the count for orders, which the "only one order"
    // checks depend on.
    QJsonArray sent(const QString &path, const QByteArray &method) const
    {
        QJsonArray entries;
        for (const QJsonValue &entry : server->journal(path, method)) {
            if (entry.toObject().value("path").toString() == QStringLiteral("/api/app/") + path)
                entries.append(entry);
        }
        return entries;
    }
    // A model that has read the rate confirmation (a demo file or a scripted reply).
    std::unique_ptr<RateConfParsePreviewModel> parsed(const QByteArray &pdf, const QString &name = "rc.pdf")
    {
        // Returns null when no loaded signal comes within ten seconds. A failed parse emits
        // parseError and no loaded, so it also ends as null after the full wait; callers have to
        // check the pointer. The wait counts only signals that arrive after it starts, so the
        // reply has to come through the event loop.
        auto model = std::make_unique<RateConfParsePreviewModel>();
        QSignalSpy loaded(model.get(), &EditModel::loaded);
        model->parseFromFile(name, pdf);
        if (!loaded.wait(10000))
            return nullptr;
        return model;
    }
    // Save once; the outcome and the error text.
    static bool saveOnce(RateConfParsePreviewModel &model, QString *errorText = nullptr)
    {
        // A save refused without any request can emit saved inside save() itself. Waiting then
        // would miss it and run into the timeout, so the spy is looked at first.
        QSignalSpy saved(&model, &EditModel::saved);
        model.save();
        if (saved.isEmpty() && !saved.wait(10000))
            return false;
        // Reached only when saved was emitted: after a timeout the caller's text keeps its earlier
        // value, and the result is false just as for a refused save.
        if (errorText)
            *errorText = model.errorText();
        return saved.first().first().toBool();
    }

private slots:
    // Qt Test runs these slots in the order declared here: initTestCase once, init before each
    // test function and each row. A slot ending in _data only supplies the rows of the test it is
    // named after.
    void initTestCase();
    void init();
    void stopsFromReply_data();
    void stopsFromReply();
    void stopsEditing_data();
    void stopsEditing();
    void stopsJsonAndTitles();

    void parseDemo();
    void parseReply_data();
    void parseReply();
    void rateRule();
    void loadNumberCheck();
    void saveRoads_data();
    void saveRoads();
    void saveFailures();
};

// A failure here ends the run before the first test, so a server that didn't start or missing demo
// files are reported once, with their cause, and not as a timeout in each test.
void TestRateConfPreview::initTestCase()
{
    home = std::make_unique<TemporaryHome>();
    server = std::make_unique<StandInServer>();
    QVERIFY2(server->isRunning(), qPrintable(server->errorString()));
    prepareClientFor(*server);
    admin = administratorHeaders(*server);
    QVERIFY(!admin.isEmpty());
    QVERIFY2(!demoPdf("RC-40017").isEmpty(), "the demo rate confirmations are written by the build");
}

void TestRateConfPreview::init()
{
    // The old session has to go first. Without the reset, make_unique would build the new session
    // while the old one was still alive, since the assignment destroys the old one only
    // afterwards.
    session.reset();
    session = std::make_unique<ClientSession>(*server);
    QVERIFY(session->signIn(*server));
    // Cleared after the sign-in, so that its requests don't appear in the journal a test reads.
    server->clearScripts();
    server->clearJournal();
    // The rights and the configuration are singletons that outlive the session, so each test gets
    // them set anew. The 10 percent is what rateRule counts with: a rate of 1000 leaves 900 as
    // gross pay.
    RightsChecker::instance().setUserType(0);
    RightsChecker::instance().setUserRights(RightsChecker::rightsToHex({RightsChecker::OrderAdd}));
    ConfigurationManager::instance().setServerValue(ConfigurationManager::OrderTargetCostPercent, 10);
}

// How the reply's stop types become the order's stops, and which numbers are collected.
void TestRateConfPreview::stopsFromReply_data()
{
    // The expected numbers: 10 is the pickup that opens the order (Shipper), 11 the delivery that
    // ends it (Consignee), 1 and 2 are further pickups and deliveries, 9 is a plain stop and -1 a
    // type name that isn't known. An order needs both ends, so a missing 10 or 11 is added as an
    // extra stop.
    QTest::addColumn<QStringList>("types");
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<Types>("expected");
    QTest::addColumn<QStringList>("pickupNumbers");
    QTest::addColumn<QStringList>("deliveryNumbers");

    QTest::newRow("no stops") << QStringList() << QStringList() << Types{10, 11} << QStringList() << QStringList();
    // Only the first pickup becomes 10 and only the last delivery becomes 11; the delivery in
    // front stays 2. The second pickup has an empty number, which is skipped, so "5" is the only
    // pickup number, while the deliveries give all three of theirs in list order.
    QTest::newRow("delivery before the first pickup keeps its type")
        << QStringList{"Delivery", "Pickup", "Pickup", "Delivery", "Delivery"}
        << QStringList{"7", "5", "", "8", "9"} << Types{2, 10, 1, 2, 11} << QStringList{"5"}
        << QStringList{"7", "8", "9"};
    // The second pickup is not turned into the missing end. It stays 1, and the consignee is a
    // third stop after it.
    QTest::newRow("two pickups get an appended consignee")
        << QStringList{"Pickup", "Pickup"} << QStringList() << Types{10, 1, 11} << QStringList() << QStringList();
    // Without a pickup neither delivery is promoted to 11: a shipper goes in front and a consignee
    // at the back, so two stops become four.
    QTest::newRow("deliveries only get both ends")
        << QStringList{"Delivery", "Delivery"} << QStringList() << Types{10, 2, 2, 11} << QStringList()
        << QStringList();
    // "Shipper" is a heading and not a type name, so the stop gets -1 but keeps its place in the
    // list. The names with the Order prefix count the same as the short ones.
    QTest::newRow("unknown type name") << QStringList{"Shipper", "OrderPickup", "OrderDelivery"} << QStringList()
                                       << Types{-1, 10, 11} << QStringList() << QStringList();
    // The number "2" of the plain stop ends up in neither list.
    QTest::newRow("stop in the middle") << QStringList{"Pickup", "Stop", "Delivery"} << QStringList{"1", "2", "3"}
                                        << Types{10, 9, 11} << QStringList{"1"} << QStringList{"3"};
}

void TestRateConfPreview::stopsFromReply()
{
    QFETCH(QStringList, types);
    QFETCH(QStringList, numbers);
    QFETCH(Types, expected);
    RateConfParserStopsModel model;
    // Attached before the fill, so that it sees the signals of setStops() as well. In QtTest mode
    // a broken model contract, such as rows changing without their begin and end calls, fails the
    // test.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setStops(replyStops(types, numbers));
    QCOMPARE(typesOf(model), expected);
    QTEST(model.pickupNumbers(), "pickupNumbers");
    QTEST(model.deliveryNumbers(), "deliveryNumbers");
    // A second fill starts over.
    model.setStops(replyStops({"Pickup"}));
    // One pickup gives 10 plus the added 11, with nothing left of the stops or numbers of the
    // first fill.
    QCOMPARE(typesOf(model), (Types{10, 11}));
    QVERIFY(model.pickupNumbers().isEmpty());
}

// The list's own operations on the stops A, B, C.
void TestRateConfPreview::stopsEditing_data()
{
    // The arguments are from, to and count for move, the row for remove and add, and the row and
    // value for set. Only set has a result to compare; the other operations expect the preset
    // true.
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QVariantList>("arguments");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("returned");

    // The target is the position after the move: A leaves row 0 and is found at row 2, behind B
    // and C.
    QTest::newRow("move first to last") << "move" << QVariantList{0, 2, 1} << QStringList{"B", "C", "A"} << true;
    QTest::newRow("move last to first") << "move" << QVariantList{2, 0, 1} << QStringList{"C", "A", "B"} << true;
    // Two rows starting at row 2 would need a fourth row, so the whole move is dropped and not
    // shortened to what fits.
    QTest::newRow("move past the end") << "move" << QVariantList{1, 2, 2} << QStringList{"A", "B", "C"} << true;
    QTest::newRow("move nothing") << "move" << QVariantList{0, 1, 0} << QStringList{"A", "B", "C"} << true;
    QTest::newRow("move negative") << "move" << QVariantList{-1, 1, 1} << QStringList{"A", "B", "C"} << true;
    // A and B start at row 1 afterwards and C moves up to row 0. This is the furthest two rows can
    // go in a list of three.
    QTest::newRow("move a block") << "move" << QVariantList{0, 1, 2} << QStringList{"C", "A", "B"} << true;
    QTest::newRow("remove the middle") << "remove" << QVariantList{1} << QStringList{"A", "C"} << true;
    QTest::newRow("remove -1") << "remove" << QVariantList{-1} << QStringList{"A", "B", "C"} << true;
    QTest::newRow("remove past the end") << "remove" << QVariantList{3} << QStringList{"A", "B", "C"} << true;
    // The argument is the row the new stop will have, so 1 puts it between A and B, and 3, the
    // size of the list, is still valid and appends.
    QTest::newRow("add after the first") << "add" << QVariantList{1} << QStringList{"A", "", "B", "C"} << true;
    QTest::newRow("add at the end") << "add" << QVariantList{3} << QStringList{"A", "B", "C", ""} << true;
    QTest::newRow("set a new name") << "set" << QVariantList{0, "Z"} << QStringList{"Z", "B", "C"} << true;
    // Setting the value already there returns false and, as the test checks, announces no change.
    QTest::newRow("set the same name") << "set" << QVariantList{0, "A"} << QStringList{"A", "B", "C"} << false;
}

void TestRateConfPreview::stopsEditing()
{
    QFETCH(QString, operation);
    QFETCH(QVariantList, arguments);
    RateConfParserStopsModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // A pickup, a stop and a delivery already have both ends, so setStops() adds nothing and the
    // rows are exactly A, B, C.
    model.setStops({QVariantMap{{"name", "A"}, {"type", "Pickup"}}, QVariantMap{{"name", "B"}, {"type", "Stop"}},
                    QVariantMap{{"name", "C"}, {"type", "Delivery"}}});
    // Created after the fill, so it counts only what the operation itself announces.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    bool returned = true;
    if (operation == QLatin1String("move"))
        model.move(arguments.at(0).toInt(), arguments.at(1).toInt(), arguments.at(2).toInt());
    else if (operation == QLatin1String("remove"))
        model.removeStop(arguments.at(0).toInt());
    else if (operation == QLatin1String("add"))
        model.addStop(arguments.at(0).toInt());
    else
        returned = model.setData(model.index(arguments.at(0).toInt()), arguments.at(1),
                                 RateConfParserStopsModel::NameRole);
    QTEST(namesOf(model), "names");
    QTEST(returned, "returned");
    // The comparison and the && bind before the ?:, so 1 is expected only for a set that changed
    // something. Moving, adding and removing rows must not be announced as changed data.
    QCOMPARE(changed.size(), operation == QLatin1String("set") && returned ? 1 : 0);
    // A stop added by hand starts as an intermediate stop with no date, not as a second shipper or
    // consignee.
    if (operation == QLatin1String("add")) {
        const int row = arguments.at(0).toInt();
        QCOMPARE(model.index(row).data(RateConfParserStopsModel::TypeRole).toInt(), int(OrderStopModel::Stop));
        QVERIFY(!model.index(row).data(RateConfParserStopsModel::DateFromRole).toDateTime().isValid());
    }
}

// The request form of the stops, their headings and the choices of an intermediate stop.
void TestRateConfPreview::stopsJsonAndTitles()
{
    RateConfParserStopsModel model;
    // The first stop is complete, the second and third have little more than a type, and the last
    // has an unknown type. Together they show what the request holds when the reply left fields
    // out.
    model.setStops({QVariantMap{{"name", "Acme"}, {"address1", "1 Main St"}, {"city", "Dallas"}, {"state", "TX"},
                                {"zip", "75201"}, {"country", "US"}, {"phone", "555"}, {"type", "Pickup"},
                                {"dateFrom", "2026-12-21T08:00:00"}},
                    QVariantMap{{"name", "Mid"}, {"type", "Stop"}}, QVariantMap{{"type", "Delivery"}},
                    QVariantMap{{"type", "Shipper"}}});
    // Pins the role numbers as well as the names: Qt::UserRole is 256, so name is the first role
    // after it and type the tenth. A role inserted in between would shift them.
    QCOMPARE(model.roleNames().value(257), QByteArray("name"));
    QCOMPARE(model.roleNames().value(266), QByteArray("type"));
    QCOMPARE(model.stopTitle(0), QStringLiteral("Shipper"));
    QCOMPARE(model.stopTitle(1), QStringLiteral("Stop"));
    QCOMPARE(model.stopTitle(2), QStringLiteral("Consignee"));
    // An unknown type has no heading, and row 4, one past the end, gives an empty string too.
    QCOMPARE(model.stopTitle(3), QString());
    QCOMPARE(model.stopTitle(4), QString());

    // Neither "0" nor an empty id is a location, so stop 1 has to go on sending its typed address.
    for (const QString &id : {QStringLiteral("0"), QString()})
        model.setLocationId(1, id);
    model.setLocationId(2, QStringLiteral("42"));
    // There is no row 9; the call must leave the list as it is.
    model.setLocationId(9, QStringLiteral("43"));
    const QVariantList json = model.stopsJson();
    QCOMPARE(json.size(), 4);
    const QVariantMap first = json.at(0).toMap();
    QCOMPARE(first.value("type").toInt(), 10);
    // toInt() would also accept a number held as text, so the stored type is checked by itself.
    QCOMPARE(first.value("type").metaType().id(), QMetaType::Int);
    // The priority is the row plus one: the first stop has 1, the fourth has 4.
    QCOMPARE(first.value("priority").toUInt(), 1u);
    QCOMPARE(first.value("scheduledDateFrom").toDateTime().time(), QTime(8, 0));
    // A date missing from the reply stays an invalid date and is not filled from the other end of
    // the time window.
    QVERIFY(!first.value("scheduledDateTo").toDateTime().isValid());
    const QVariantMap location = first.value("location").toMap();
    // The request uses other names than the reply: address1 becomes address, and phone becomes
    // phoneNumber.
    QCOMPARE(location.value("address").toString(), QStringLiteral("1 Main St"));
    QCOMPARE(location.value("phoneNumber").toString(), QStringLiteral("555"));
    // The coordinates weren't in the reply. The latitude reads as empty, and the longitude key is
    // there all the same.
    QCOMPARE(location.value("latitude").toString(), QString());
    QVERIFY(location.contains("longitude"));
    // A stop is sent with its typed location or with the id of a known one, never both: stop 1 has
    // no valid id and sends the address, stop 2 has 42 and sends only that.
    QVERIFY(json.at(1).toMap().contains("location"));
    QVERIFY(!json.at(1).toMap().contains("locationId"));
    QCOMPARE(json.at(2).toMap().value("locationId").toUInt(), 42u);
    QVERIFY(!json.at(2).toMap().contains("location"));
    // The stop of unknown type is still part of the request, as number four.
    QCOMPARE(json.at(3).toMap().value("priority").toUInt(), 4u);

    QList<int> values;
    auto *types = model.typesModel();
    for (int row = 0; row < types->rowCount(); ++row)
        values.append(types->index(row).data(ComboBoxListModel::ValueRole).toInt());
    // Only the types of a stop between the ends are offered; 10 and 11 are missing because the
    // list itself assigns them. The plain stop comes first.
    QCOMPARE(values, (QList<int>{9, 1, 2}));
    QCOMPARE(types->index(0).data(ComboBoxListModel::TextRole).toString(), QStringLiteral("Stop"));
}

// A demo confirmation read by the stand-in fills the preview and its stops.
void TestRateConfPreview::parseDemo()
{
    // Built by hand instead of with parsed(), because the spy on the file has to exist before the
    // parse starts.
    auto model = std::make_unique<RateConfParsePreviewModel>();
    QSignalSpy fileChanged(model.get(), &RateConfParsePreviewModel::fileDataChanged);
    QSignalSpy loaded(model.get(), &EditModel::loaded);
    const QByteArray pdf = demoPdf("RC-40017");
    model->parseFromFile(QStringLiteral("RC-40017.pdf"), pdf);
    // The file is kept at once, before the reply has arrived, so it is there for the upload that
    // follows the order's creation.
    QCOMPARE(fileChanged.size(), 1);
    QCOMPARE(model->fileData(), pdf);
    QVERIFY(loaded.wait(10000));
    const QJsonArray calls = sent("orders/parse", "POST");
    // One request for one file: the parse is not repeated.
    QCOMPARE(calls.size(), 1);
    QCOMPARE(model->loadNumber(), QStringLiteral("RC-40017"));
    QCOMPARE(model->rate(), 2450.0);
    QCOMPARE(model->grossPay(), 0.0); // the reply names no gross pay
    QCOMPARE(model->weight(), 38500);
    QCOMPARE(model->pallets(), 22);
    QCOMPARE(model->pieces(), QStringLiteral("24"));
    QCOMPARE(model->commodity(), QStringLiteral("Frozen food"));
    QCOMPARE(model->equipmentType(), QStringLiteral("Reefer"));
    QCOMPARE(model->temperatureMin(), QStringLiteral("-10"));
    QCOMPARE(model->loadedMiles(), 1088.0);
    // Several pickup numbers are joined into one text with a comma and a space.
    QCOMPARE(model->pickupNumber(), QStringLiteral("PU-7781, SO-5521"));
    QCOMPARE(model->deliveryNumber(), QStringLiteral("DEL-9001"));
    QCOMPARE(model->billingMethod(), OrderModel::BillingMethod::Collect);
    QCOMPARE(model->billingType(), OrderModel::BillingType::Factoring);
    EditModel *customer = model->customerModel();
    QCOMPARE(customer->property("name").toString(), QStringLiteral("Acme Foods Inc"));
    QCOMPARE(customer->property("mcNumber").toString(), QStringLiteral("540100"));
    // The customer was found on the server, so it isn't new and the order can be saved with its
    // id. saveFailures covers the customer that isn't known.
    QVERIFY(!customer->isNew());
    QCOMPARE(customer->tableName(), QStringLiteral("customers"));
    RateConfParserStopsModel *stops = model->stops();
    QCOMPARE(typesOf(*stops), (Types{10, 9, 11}));
    // Only the first two names of this literal count: mid(0, 2) cuts off the third, and the name
    // after the plus takes its place.
    QCOMPARE(namesOf(*stops), (QStringList{"Lakeside Cold Storage", "Windy City Crossdock", "Tulsa Grocers Warehouse"}).mid(0, 2)
                                  + QStringList{"Lone Star Produce"});
    QCOMPARE(stops->stops().first().dateFrom.date(), QDate(2026, 12, 21));
    QVERIFY(stops->stops().last().dateTo.isValid());
}

// The reply's fields as the preview stores them; odd replies fill what they can.
void TestRateConfPreview::parseReply_data()
{
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<QString>("pickupNumber");
    QTest::addColumn<QString>("deliveryNumber");
    QTest::addColumn<QString>("invoicingCompanyId");
    QTest::addColumn<double>("rate");
    QTest::addColumn<double>("grossPay");
    QTest::addColumn<int>("stopCount");

    // Five stops that already have both ends, so none is added. Pickup number A1 occurs twice, and
    // so does delivery number D1.
    const QJsonArray numbered{QJsonObject{{"type", "Pickup"}, {"stopNumber", "A1"}},
                              QJsonObject{{"type", "Pickup"}, {"stopNumber", "P9"}},
                              QJsonObject{{"type", "Pickup"}, {"stopNumber", "A1"}},
                              QJsonObject{{"type", "Delivery"}, {"stopNumber", "D1"}},
                              QJsonObject{{"type", "Delivery"}, {"stopNumber", "D1"}}};
    // The reply's own number comes first and the stops' numbers follow: P9, then A1; the P9 and
    // the second A1 that come after are already in the text.
    QTest::newRow("pu number first, repeats dropped")
        << QJsonObject{{"loadNumber", "L1"}, {"puNumber", "P9"}, {"stops", numbered}, {"invoicingCompanyId", 3}}
        << "P9, A1" << "D1" << "3" << 0.0 << 0.0 << 5;
    // Without it the order of first appearance counts, A1 before P9. A company id of 0 means none
    // and is stored as an empty id.
    QTest::newRow("no pu number") << QJsonObject{{"loadNumber", "L1"}, {"stops", numbered}, {"invoicingCompanyId", 0}}
                                  << "A1, P9" << "D1" << "" << 0.0 << 0.0 << 5;
    // Gross pay stays 0 and does not become 900: the share is worked out when the rate is set by
    // hand, not when a reply brings it. With no stops in the reply, the two added ends make the
    // count 2.
    QTest::newRow("rate without gross pay") << QJsonObject{{"loadNumber", "L1"}, {"rate", 1000}} << "" << "" << ""
                                            << 1000.0 << 0.0 << 2;
    QTest::newRow("rate and gross pay") << QJsonObject{{"loadNumber", "L1"}, {"rate", 1000}, {"grossPay", 850}}
                                        << "" << "" << "" << 1000.0 << 850.0 << 2;
    // Text in place of a rate reads as 0, and entries that aren't objects are left out, so only
    // the two added ends remain. The negative weight must end as 0, which the test compares for
    // every row.
    QTest::newRow("rate as text, stops not objects")
        << QJsonObject{{"loadNumber", "L1"}, {"rate", "a lot"}, {"stops", QJsonArray{1, "two", QJsonArray()}},
                       {"weight", -5}}
        << "" << "" << "" << 0.0 << 0.0 << 2;
    // Plain stops are neither end, so 10000 of them become 10002. The dates can't be read and have
    // to stay invalid without costing the stop.
    QJsonArray many;
    for (int i = 0; i < 10000; ++i)
        many.append(QJsonObject{{"type", "Stop"}, {"dateFrom", "not a date"}, {"name", QString::number(i)}});
    QTest::newRow("ten thousand stops, dates not ISO")
        << QJsonObject{{"loadNumber", "L1"}, {"stops", many}} << "" << "" << "" << 0.0 << 0.0 << 10002;
}

void TestRateConfPreview::parseReply()
{
    QFETCH(QJsonObject, reply);
    server->script("POST", QStringLiteral("orders/parse"), {scripted(200, reply)});
    auto model = parsed("%PDF-1.4 scripted");
    QVERIFY(model);
    QAbstractItemModelTester tester(model->stopsModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QTEST(model->pickupNumber(), "pickupNumber");
    QTEST(model->deliveryNumber(), "deliveryNumber");
    QTEST(model->invoicingCompanyId(), "invoicingCompanyId");
    QTEST(model->rate(), "rate");
    QTEST(model->grossPay(), "grossPay");
    QTEST(model->stopsModel()->rowCount(), "stopCount");
    // Holds for each row, as none of the replies has a usable weight; the same goes for the dates
    // below.
    QCOMPARE(model->weight(), 0);
    for (const RateConfStop &stop : model->stops()->stops())
        QVERIFY(!stop.dateFrom.isValid());
    // The loading state has to be over by the time loaded is emitted, or a view would keep
    // waiting.
    QVERIFY(!model->loading());
}

// The rate's share for the driver follows the rate while nobody set it; the
// order of the announcements; the customer's billing defaults; a failed parse.
void TestRateConfPreview::rateRule()
{
    RateConfParsePreviewModel model;
    QStringList log;
    logSignals(model, &log);
    model.setRate(1000);
    // 1000 less the 10 percent set in init() is 900.
    QCOMPARE(model.grossPay(), 900.0);
    // Gross pay is announced before the rate it follows from.
    QCOMPARE(log, (QStringList{"grossPay", "rate"}));
    log.clear();
    model.setRate(1000);
    // The same rate again changes nothing, so nothing is announced.
    QVERIFY(log.isEmpty());
    model.setGrossPay(850);
    model.setRate(1200);
    // Once set by hand, gross pay no longer follows the rate: 1200 would have made it 1080. The
    // log shows the same two entries as before, but here the first comes from setGrossPay() and
    // the second from setRate().
    QCOMPARE(model.grossPay(), 850.0);
    QCOMPARE(log, (QStringList{"grossPay", "rate"}));

    log.clear();
    model.setBillingInfo(0, 3);
    QCOMPARE(model.billingMethod(), OrderModel::BillingMethod::COD);
    QCOMPARE(model.billingType(), OrderModel::BillingType::Factoring);
    model.setBillingInfo(2, 0);
    // The second call changes the type and leaves the method from the first call alone.
    QCOMPARE(model.billingType(), OrderModel::BillingType::Direct);
    QCOMPARE(model.billingMethod(), OrderModel::BillingMethod::COD);
    // Neither call may announce a rate, a gross pay, changed data or a finished load.
    QVERIFY(log.isEmpty());

    // The parse announces only rate and gross pay of its own, then the rest and the end of the load.
    server->script("POST", QStringLiteral("orders/parse"), {scripted(200, QJsonObject{{"loadNumber", ""}, {"rate", 500}})});
    // A new model, because the first one has its gross pay set by hand and would no longer show
    // the normal order.
    RateConfParsePreviewModel fresh;
    QStringList parseLog;
    logSignals(fresh, &parseLog);
    QSignalSpy loaded(&fresh, &EditModel::loaded);
    fresh.parseFromFile("rc.pdf", "%PDF-1.4");
    QVERIFY(loaded.wait(10000));
    QCOMPARE(parseLog, (QStringList{"grossPay", "rate", "grossPay", "data", "loaded"}));
    // The flag is false although the parse succeeded, so it can't be read as success or failure. A
    // failure shows in parseError and in the missing loaded signal, as the next part checks.
    QCOMPARE(loaded.first().first().toBool(), false);

    server->script("POST", QStringLiteral("orders/parse"),
                   {scripted(422, QJsonObject{{"message", "Unable to read the rate confirmation."}})});
    // The server's message reaches parseError unchanged, and the model stays empty.
    RateConfParsePreviewModel failing;
    QSignalSpy parseError(&failing, &RateConfParsePreviewModel::parseError);
    QSignalSpy failedLoad(&failing, &EditModel::loaded);
    failing.parseFromFile("rc.pdf", "%PDF-1.4");
    QVERIFY(parseError.wait(10000));
    QCOMPARE(parseError.first().first().toString(), QStringLiteral("Unable to read the rate confirmation."));
    QVERIFY(failedLoad.isEmpty());
    QVERIFY(failing.loadNumber().isEmpty());
}

// A load number another order carries is reported as a large warning; an empty one asks nothing.
void TestRateConfPreview::loadNumberCheck()
{
    // The order that already has the number is created straight on the server, so the model under
    // test knows nothing of it.
    const QJsonObject order = server->callJson("POST", QStringLiteral("orders"),
                                               {{"loadNumber", "DUP-77"}, {"pickupId", 1}, {"deliveryId", 2}}, admin)
                                  .object();
    QVERIFY(order.value("id").toInteger() > 0);
    server->clearJournal();
    RateConfParsePreviewModel model;
    QSignalSpy warning(&model, &EditModel::warning);
    // The load number is still empty here. The single list request counted below proves that this
    // call sent none.
    model.checkLoadNumber();
    model.setLoadNumber(QStringLiteral("DUP-77"));
    model.checkLoadNumber();
    QVERIFY(warning.wait(10000));
    QCOMPARE(warning.first().at(0).toString(), QStringLiteral("Load Number already exists"));
    QCOMPARE(warning.first().at(1).value<EditModel::MessageSize>(), EditModel::TextLarge);
    const QJsonArray lists = sent("orders/list", "GET");
    QCOMPARE(lists.size(), 1);
    const auto query = StandInServer::queryOf(lists.first());
    // The pairs are searched by key; each other parameter adds an empty string.
    QString search;
    for (const auto &[key, value] : query)
        search += key == QLatin1String("search") ? value : QString();
    // The number has to be compared as a whole: a search for parts would also warn about DUP-770.
    QVERIFY2(search.contains(QLatin1String(R"("loadNumber":{"$eq":"DUP-77"})")), qPrintable(search));
}

// Every road of Save with the demo confirmations against the stand-in: the order
// is created once with the stops' chosen locations and the file attached.
void TestRateConfPreview::saveRoads_data()
{
    // Each row names the demo load, what the user does in the location dialog, how many match
    // requests that takes, and for each stop whether the order carries its typed address (true) or
    // the id of a known location (false).
    QTest::addColumn<QByteArray>("load");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<int>("matches");
    QTest::addColumn<QList<bool>>("typed");

    // An empty choice means that no dialog is expected: one Save matches, finds nothing to choose
    // from and creates the order with the typed addresses.
    QTest::newRow("no candidates: created at once") << QByteArray("RC-40018") << "" << 1
                                                    << QList<bool>{true, true, true};
    // The second Save uses the locations chosen in the dialog and doesn't match again, so one
    // match request is enough for two saves.
    QTest::newRow("suggestions kept") << QByteArray("RC-40017") << "keep" << 1 << QList<bool>{false, false, false};
    QTest::newRow("choice changed") << QByteArray("RC-40017") << "other" << 1 << QList<bool>{false, false, false};
    // Going back throws the suggestions away, so the next Save has to match anew: two requests.
    QTest::newRow("back, then save again") << QByteArray("RC-40017") << "back" << 2
                                           << QList<bool>{false, false, false};
    // Last: the location it creates is an exact match for the stop from then on.
    QTest::newRow("create new as entered") << QByteArray("RC-40017") << "asEntered" << 1
                                           << QList<bool>{false, true, false};
}

void TestRateConfPreview::saveRoads()
{
    QFETCH(QByteArray, load);
    QFETCH(QString, choice);
    QFETCH(QList<bool>, typed);
    auto model = parsed(demoPdf(load.constData()), QStringLiteral("%1.pdf").arg(QLatin1String(load)));
    QVERIFY(model);
    SuggestLocationsModel *suggestions = model->suggestions();
    QSignalSpy open(model.get(), &RateConfParsePreviewModel::openSuggestLocationDialog);
    QSignalSpy close(model.get(), &RateConfParsePreviewModel::closeSuggestLocationDialog);
    QString errorText;
    qint64 chosen = 0;
    // With candidates the first Save only opens the dialog. It ends as not saved but without an
    // error text, which tells it apart from a failure, and no order has been sent yet.
    if (!choice.isEmpty()) {
        QVERIFY(!saveOnce(*model, &errorText));
        QCOMPARE(errorText, QString());
        QCOMPARE(open.size(), 1);
        QCOMPARE(suggestions->rowCount(), 3);
        QVERIFY(sent("orders", "POST").isEmpty());
        const QModelIndex middle = suggestions->index(1);
        QCOMPARE(middle.data(SuggestLocationsModel::NameRole).toString(), QStringLiteral("Stop"));
        // A location is already selected for the stop, so saving again without touching the dialog
        // is a complete choice.
        QVERIFY(DB::ForeignKey(middle.data(SuggestLocationsModel::CurrentLocationIdRole).toString()).isValid());
        chosen = middle.data(SuggestLocationsModel::CurrentLocationIdRole).toLongLong();
        if (choice == QLatin1String("other")) {
            // Takes the location suggested for the last stop, an id known to the server, and gives
            // it to the middle one.
            chosen = suggestions->index(2).data(SuggestLocationsModel::CurrentLocationIdRole).toLongLong();
            QVERIFY(suggestions->setData(middle, QString::number(chosen), SuggestLocationsModel::CurrentLocationIdRole));
        } else if (choice == QLatin1String("asEntered")) {
            // The chosen id is emptied as well as the flag set; the order then has to carry this
            // stop's typed address.
            QVERIFY(suggestions->setData(middle, QString(), SuggestLocationsModel::CurrentLocationIdRole));
            suggestions->setData(middle, true, SuggestLocationsModel::CreateAsEnteredRole);
        } else if (choice == QLatin1String("back")) {
            model->back();
            QCOMPARE(close.size(), 1);
            // Going back closes the dialog and empties the list, and the next Save opens it a
            // second time.
            QCOMPARE(suggestions->rowCount(), 0);
            QVERIFY(!saveOnce(*model));
            QCOMPARE(open.size(), 2);
        }
    }
    QVERIFY2(saveOnce(*model, &errorText), qPrintable(errorText));
    QTEST(int(sent("orders/match-stops-locations", "POST").size()), "matches");
    const QJsonArray match = sent("orders/match-stops-locations", "POST");
    const QJsonArray matchStops = StandInServer::bodyOf(match.first()).value("stops").toArray();
    QCOMPARE(matchStops.size(), 3);
    // The itemId is the stop's row, counted from 0, by which an answer can be brought back to its
    // stop.
    QCOMPARE(matchStops.at(1).toObject().value("itemId").toInt(), 1);
    QVERIFY(matchStops.at(0).toObject().contains("address"));

    const QJsonArray created = sent("orders", "POST");
    QCOMPARE(created.size(), 1);
    const QJsonObject body = StandInServer::bodyOf(created.first());
    QCOMPARE(body.value("loadNumber").toString(), QString::fromLatin1(load));
    // The request carries the id as text while the order read back has a number, so the two
    // comparisons convert differently.
    QCOMPARE(body.value("billCustomerId").toString(), model->customerModel()->itemId());
    QCOMPARE(body.value("billingMethod").toString(), QStringLiteral("Collect"));
    QCOMPARE(body.value("billingType").toString(), QStringLiteral("Factoring"));
    QCOMPARE(body.value("rate").toDouble(), 2450.0);
    QCOMPARE(body.value("pickupNumber").toString(), QStringLiteral("PU-7781, SO-5521"));
    const QJsonArray stops = body.value("stops").toArray();
    QCOMPARE(stops.size(), 3);
    // Each stop has exactly one of the two keys, and its priority counts from 1 in list order.
    for (int i = 0; i < 3; ++i) {
        const QJsonObject stop = stops.at(i).toObject();
        QCOMPARE(stop.value("priority").toInt(), i + 1);
        QCOMPARE(stop.contains("location"), typed.at(i));
        QCOMPARE(stop.contains("locationId"), !typed.at(i));
    }
    QCOMPARE(stops.at(0).toObject().value("type").toInt(), 10);
    QCOMPARE(stops.at(2).toObject().value("type").toInt(), 11);
    // Only these roads send a known location for the middle stop. After going back, the same
    // suggestion is expected again, as chosen was read before.
    if (choice == QLatin1String("keep") || choice == QLatin1String("other") || choice == QLatin1String("back"))
        QCOMPARE(stops.at(1).toObject().value("locationId").toInteger(), chosen);

    // The order exists with its stops, and its rate confirmation is attached.
    const QString id = model->itemId();
    QVERIFY(DB::ForeignKey(id).isValid());
    // Saving turns the preview into the created order: it has the new id and is no longer new.
    QVERIFY(!model->isNew());
    // Read with the administrator's headers and not through the model, so this shows what the
    // server stored.
    const QJsonObject order = server->call("GET", QStringLiteral("orders/") + id, {}, admin).object();
    QCOMPARE(order.value("loadNumber").toString(), QString::fromLatin1(load));
    QCOMPARE(QString::number(order.value("billCustomerId").toInteger()), model->customerModel()->itemId());
    const QJsonArray orderStops = server->call("GET", QStringLiteral("orders/%1/stops/list?limit=10").arg(id), {}, admin)
                                      .object().value("items").toArray();
    QCOMPARE(orderStops.size(), 3);
    // The file goes up in a request of its own, after the order, since its path needs the new
    // order's id.
    const QJsonArray uploads = sent(QStringLiteral("orders/%1/files").arg(id), "POST");
    QCOMPARE(uploads.size(), 1);
    QCOMPARE(uploads.first().toObject().value("status").toInt(), 200);
    const QJsonArray files = server->call("GET", QStringLiteral("orders/%1/files/list?limit=10").arg(id), {}, admin)
                                 .object().value("items").toArray();
    QCOMPARE(files.size(), 1);
    QCOMPARE(files.first().toObject().value("type").toVariant().toString(), QStringLiteral("RC"));

    // Saved once, saved for good: no second order.
    QVERIFY(!saveOnce(*model, &errorText));
    // After a complete save the model refuses another one by itself, so the count of created
    // orders stays at 1.
    QCOMPARE(errorText, QStringLiteral("The item was not loaded. Reload it before saving."));
    QCOMPARE(sent("orders", "POST").size(), 1);
}

// A new customer stops the save; each failing request keeps what was done, and the
// next Save goes on from there: never a second order, never a lost file.
void TestRateConfPreview::saveFailures()
{
    // The reply has a name for the customer but no customer the server knows, so the customer
    // model stays new.
    server->script("POST", QStringLiteral("orders/parse"),
                   {scripted(200, QJsonObject{{"loadNumber", "NEW-CUST"},
                                            {"billToCustomer", QJsonObject{{"name", "Nobody Yet"}}}})});
    auto newCustomer = parsed("%PDF-1.4");
    QVERIFY(newCustomer);
    QString errorText;
    QVERIFY(!saveOnce(*newCustomer, &errorText));
    QCOMPARE(errorText, QStringLiteral("Please add the customer or select an existing one first."));
    // The check for the customer comes before the first request of the save: no locations are
    // matched for an order that can't be created yet.
    QVERIFY(sent("orders/match-stops-locations", "POST").isEmpty());
    // The customer that could not be created says why through the preview.
    server->script("POST", QStringLiteral("customers"), {scripted(422, QJsonObject{{"message", "No such customer."}})});
    // Watches the preview and not the customer model: the view shows the preview's errors, so the
    // customer's error has to be passed on, once and with the same text.
    QSignalSpy previewError(newCustomer.get(), &EditModel::error);
    QSignalSpy customerSaved(newCustomer->customerModel(), &EditModel::saved);
    newCustomer->customerModel()->save();
    // As in saveOnce(), the signal may already have come by the time save() returns.
    QVERIFY(!customerSaved.isEmpty() || customerSaved.wait(10000));
    QCOMPARE(customerSaved.first().first().toBool(), false);
    QCOMPARE(previewError.size(), 1);
    QVERIFY(!newCustomer->customerModel()->errorText().isEmpty());
    QCOMPARE(previewError.first().at(0).toString(), newCustomer->customerModel()->errorText());
    QCOMPARE(previewError.first().at(1).value<EditModel::MessageSize>(), EditModel::TextNormal);

    auto model = parsed(demoPdf("RC-40018"));
    QVERIFY(model);
    // The first of three failures in a row on the same model, one for each request a save makes:
    // match, order, file.
    server->script("POST", QStringLiteral("orders/match-stops-locations"),
                   {scripted(500, QJsonObject{{"message", "Matching is down."}})});
    QVERIFY(!saveOnce(*model, &errorText));
    QCOMPARE(errorText, QStringLiteral("Matching is down."));
    // The next Save creates the order with the typed locations, without a new match.
    server->script("POST", QStringLiteral("orders"), {scripted(500, QJsonObject{{"message", "Orders are down."}})});
    QVERIFY(!saveOnce(*model, &errorText));
    QCOMPARE(errorText, QStringLiteral("Orders are down."));
    // Still the one match request from the failed save. That failure doesn't block the order: this
    // stop list goes out with its typed addresses.
    QCOMPARE(sent("orders/match-stops-locations", "POST").size(), 1);
    // The order was refused, so the model must stay new, or the next Save would take it for an
    // order that exists.
    QVERIFY(model->isNew());
    // The pattern covers paths below orders, here the file upload, but not the creation of the
    // order itself, which now succeeds.
    server->script("POST", QStringLiteral("orders/*"), {scripted(500, QJsonObject{{"message", "Files are down."}})});
    QVERIFY(!saveOnce(*model, &errorText));
    QCOMPARE(errorText, QStringLiteral("Files are down."));
    // One refused and one successful creation. From here on this number must not grow.
    QCOMPARE(sent("orders", "POST").size(), 2);
    const QString id = model->itemId();
    // Save reported a failure, yet the id of the created order is kept; without it the next Save
    // couldn't find the order to attach the file to.
    QVERIFY(DB::ForeignKey(id).isValid());
    // The file goes again to the order that exists.
    QVERIFY2(saveOnce(*model, &errorText), qPrintable(errorText));
    QCOMPARE(sent("orders", "POST").size(), 2);
    // Two uploads, the failed one and the repeated one, for a single stored file.
    QCOMPARE(sent(QStringLiteral("orders/%1/files").arg(id), "POST").size(), 2);
    const QJsonArray files = server->call("GET", QStringLiteral("orders/%1/files/list?limit=10").arg(id), {}, admin)
                                 .object().value("items").toArray();
    QCOMPARE(files.size(), 1);
}

// Supplies main() with an application object, whose event loop the waiting spies need. The moc
// file is included below because the class with Q_OBJECT is defined in this source file and not in
// a header.
QTEST_MAIN(TestRateConfPreview)
#include "tst_rateconfpreview.moc"
