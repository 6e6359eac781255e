// The map pages' side lists. The truck map's list against the stand-in over
// 127.0.0.1: the marker texts of the reply rows, the order of the model's
// signals, checking and unchecking, a refresh after the trucks moved, a failed
// load, the reply read from its bytes against its document, and the search
// filter. The distance calculator's stops: what each kind of stop adds, the
// texts shown, and when the route is to be calculated anew.
#include "../network/networkfixture.h"
#include "core/network/httpresult.h"
#include "gui/models/maps/maplocationslistmodel.h"
#include "gui/models/maps/truckmaplistfiltermodel.h"
#include "gui/models/maps/truckmaplistmodel.h"
#include "gui/models/maps/truckmapreplyparser.h"
#include "gui/models/trailers/trailermodel.h"
#include "temporaryhome.h"
#include "testwaits.h"

#include <QAbstractItemModelTester>
#include <QGeoAddress>
#include <QJsonArray>

#include <cmath>

namespace {

// One spelling serves the direct calls to the server, the journal lookups and the scripted
// replies. It has to be the path the model itself loads from: a script filed under another path
// would not answer the model's request, and the journal would show nothing for it.
const QString kTruckMap = QStringLiteral("trucks-planning/truck-map");

// The markers a model announced, by unit number: the last info and position.
struct Markers
{
    // The connection captures this, so a Markers object has to stay where it was built and must
    // not be copied or moved. The model is the context object, which means the connection ends
    // with the model and not with the recorder. The tests therefore declare the recorder after its
    // model and run no event loop once it is gone.
    explicit Markers(TruckMapListModel &model)
    {
        QObject::connect(&model, &TruckMapListModel::addTruck, &model,
                         [this](const QString &truck, const QString &info, const QGeoCoordinate &coord) {
                             // The list keeps repeats, while the two hashes keep the latest value
                             // per unit number. If a reply names the units A, B, A and an empty
                             // one, order holds four entries and infos holds three, with A showing
                             // its second marker.
                             order.append(truck);
                             infos.insert(truck, info);
                             positions.insert(truck, coord);
                         });
    }
    // Announcement order, compared with the reply's rows. It grows across loads, so a test that
    // looks at a second load clears it first.
    QStringList order;
    QHash<QString, QString> infos;
    QHash<QString, QGeoCoordinate> positions;
};

// JSON written with apostrophes for its quotes.
QByteArray json(const char *text)
{
    // Every apostrophe is replaced, so a JSON text written this way cannot itself contain one. A
    // backslash before the apostrophe survives the replacement and turns into an escaped quote,
    // which one of the rows below relies on.
    return QByteArray(text).replace('\'', '"');
}

// A default QGeoCoordinate holds NaN in both parts, and NaN compares unequal to itself, so two
// missing positions need this branch to count as equal. Numbers are compared exactly, without a
// tolerance: NaN against 41 is false, and so is 41 against NaN.
bool sameNumber(double a, double b)
{
    return std::isnan(a) ? std::isnan(b) : a == b;
}

} // namespace

// Qt Test runs initTestCase() once and init() and cleanup() around each test function, and around
// each data row where there are rows. The home and the server last for the whole run, while the
// session is new for each row. Most tests rely on the model's constructor starting a load by
// itself and attach their spies before the event loop runs again, so that no signal is missed.
class MapListsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TemporaryHome> home;
    // Shared by all tests of the class, so a script or a frozen clock set by one test would reach
    // the next one if init() did not reset it.
    std::unique_ptr<StandInServer> server;
    // Declared after the server and so destroyed before it, should a run end without cleanup().
    std::unique_ptr<ClientSession> session;

    // A model whose first load has ended.
    static bool waitForLoad(TruckMapListModel &model, QSignalSpy &displayed, int count = 1)
    {
        // The count is the total since the spy was made, not the number still to come. A signal
        // that has already arrived is accepted first, because QSignalSpy::wait() reports only
        // emissions that happen during the wait. One wait is made: with one signal recorded and
        // count 2, the next emission is enough, but two signals arriving in separate waits would
        // not be.
        return displayed.size() >= count || (displayed.wait(10000) && displayed.size() >= count);
    }

private slots:
    // The client is prepared last because it is pointed at the running server. The home comes
    // first and, as the first member declared, also goes last.
    void initTestCase()
    {
        home = std::make_unique<TemporaryHome>();
        server = std::make_unique<StandInServer>();
        // A failure in initTestCase() makes Qt Test skip the test functions, so a server that did
        // not start is reported once, with its own error text, instead of as a timeout in each
        // test.
        QVERIFY2(server->isRunning(), qPrintable(server->errorString()));
        prepareClientFor(*server);
    }

    void init()
    {
        // Scripts and clock are reset before the sign-in. A reply left over from a test that
        // failed halfway can then neither answer the sign-in nor feed the next model.
        server->clearScripts();
        server->freezeClock(false);
        session = std::make_unique<ClientSession>(*server);
        QVERIFY(session->signIn(*server));
    }

    // Releasing the session here keeps two from overlapping: the assignment in init() builds the
    // new session before it lets go of the old one.
    void cleanup() { session.reset(); }

    // The rows fix the text's shape: lines in a set order, joined by a carriage return and line
    // feed, with none after the last. A missing or empty value leaves out its whole line. The
    // provider line is the exception, being present in each row with TMS as its fallback.
    void infoText_data()
    {
        QTest::addColumn<QJsonObject>("truck");
        QTest::addColumn<QString>("info");

        // The trailer type's expected wording comes from equipmentTypeText(), so the row checks
        // that the code V is translated without fixing the wording itself. The date is rewritten
        // month first: 2026-12-20T07:05:09Z becomes 12/20/2026 07:05:09.
        QTest::newRow("every line") << QJsonObject{{"unitNumber", "T101"}, {"address", "Joliet, IL"},
                                                   {"driverName", "Ana Ruiz"}, {"coDriverName", "Bo Lin"},
                                                   {"trailerUnitNumber", "TR7"}, {"trailerType", "V"},
                                                   {"provider", "Rovilo"},
                                                   {"lastDateUpdated", "2026-12-20T07:05:09Z"}}
                                    << "Date: 12/20/2026 07:05:09\r\nDriver: Ana Ruiz\r\nCo-Driver: Bo Lin\r\n"
                                       "Truck: T101\r\nTrailer: TR7\r\nTrailer Type: "
                                           + equipmentTypeText("V") + "\r\nLocation: Joliet, IL\r\n"
                                             "Location provider: Rovilo";
        // The time as the reply writes it, not moved to the local zone.
        QTest::newRow("date with an offset") << QJsonObject{{"lastDateUpdated", "2026-03-01T23:59:00.250-06:00"},
                                                            {"unitNumber", "T1"}}
                                             << "Date: 03/01/2026 23:59:00\r\nTruck: T1\r\nLocation provider: TMS";
        QTest::newRow("date without a zone") << QJsonObject{{"lastDateUpdated", "2026-07-04T00:00:01"}}
                                             << "Date: 07/04/2026 00:00:01\r\nLocation provider: TMS";
        // A date that does not exist loses its line. It is not carried over into March, and the
        // raw text is not shown in its place.
        QTest::newRow("impossible day") << QJsonObject{{"lastDateUpdated", "2026-02-30T10:00:00Z"}}
                                        << "Location provider: TMS";
        // The day is good here and the hour is not. The whole line goes, so no date appears
        // without its time.
        QTest::newRow("impossible hour") << QJsonObject{{"lastDateUpdated", "2026-02-03T25:00:00Z"}}
                                         << "Location provider: TMS";
        // An empty provider counts the same as an absent one, and both lead to TMS.
        QTest::newRow("no provider, empty provider") << QJsonObject{{"unitNumber", "T2"}, {"provider", ""}}
                                                     << "Truck: T2\r\nLocation provider: TMS";
        // The type line depends on the trailer's unit number. With that number empty, the type R
        // stays out of the text although the reply gives it.
        QTest::newRow("trailer type without trailer")
            << QJsonObject{{"unitNumber", "T3"}, {"trailerType", "R"}, {"trailerUnitNumber", ""}}
            << "Truck: T3\r\nLocation provider: TMS";
        // Two conversions in one row: a date that cannot be read drops its line, and a unit number
        // sent as the JSON number 17 is written as the text 17.
        QTest::newRow("no date starts with the driver")
            << QJsonObject{{"driverName", "Ana"}, {"lastDateUpdated", "yesterday"}, {"unitNumber", 17}}
            << "Driver: Ana\r\nTruck: 17\r\nLocation provider: TMS";
        QTest::newRow("nothing but the provider") << QJsonObject{} << "Location provider: TMS";
        // Markup is plain text here; the map draws it as written.
        QTest::newRow("markup kept") << QJsonObject{{"driverName", "<b>Ann</b>"}}
                                     << "Driver: <b>Ann</b>\r\nLocation provider: TMS";
    }

    void infoText()
    {
        QFETCH(QJsonObject, truck);
        QFETCH(QString, info);
        QCOMPARE(TruckMapListModel::infoText(truck), info);
    }

    // A position needs two JSON numbers. One null or one text makes the whole coordinate invalid,
    // and the text -87.25 is not converted although it reads as a number. Undefined stands for a
    // member that is left out of the truck.
    void position_data()
    {
        QTest::addColumn<QJsonValue>("latitude");
        QTest::addColumn<QJsonValue>("longitude");
        QTest::addColumn<bool>("valid");

        QTest::newRow("numbers") << QJsonValue(41.5) << QJsonValue(-87.25) << true;
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << QJsonValue(-87.25) << false;
        QTest::newRow("text") << QJsonValue(41.5) << QJsonValue("-87.25") << false;
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << QJsonValue(QJsonValue::Undefined) << false;
    }

    void position()
    {
        QFETCH(QJsonValue, latitude);
        QFETCH(QJsonValue, longitude);
        QFETCH(bool, valid);
        QJsonObject truck;
        // The guard builds a truck that really lacks the member, which is a different case from a
        // member holding null.
        if (!latitude.isUndefined())
            truck.insert("latitude", latitude);
        if (!longitude.isUndefined())
            truck.insert("longitude", longitude);
        const QGeoCoordinate coord = TruckMapListModel::position(truck);
        QCOMPARE(coord.isValid(), valid);
        // The expected coordinate is written out here and not taken from the row, so a further
        // valid row would have to use 41.5 and -87.25 or bring its own expected value.
        if (valid)
            QCOMPARE(coord, QGeoCoordinate(41.5, -87.25));
    }

    // Each truck's marker names its own trailer's type, whatever the truck before it pulled.
    void trailerTypesPerTruck()
    {
        TruckMapListModel model;
        // The model loads on its own from the moment it is built. Waiting for that load keeps its
        // reply from replacing the trucks set below, and connecting the recorder afterwards keeps
        // the demo trucks out of the counts.
        QTRY_VERIFY(!model.processing());
        Markers markers(model);
        // The sequence covers a change (V to R), a repeat (R, R), a gap, a return to V after the
        // gap, and a code that is not a usual one. A type remembered from the truck before would
        // show at U3 or U4.
        const QStringList types{"V", "R", "R", "", "V", "ZZ"};
        QJsonArray trucks;
        for (qsizetype i = 0; i < types.size(); ++i)
            trucks.append(QJsonObject{{"unitNumber", QString("U%1").arg(i)}, {"trailerUnitNumber", "TR"},
                                      {"trailerType", types.at(i)}});
        model.setTrucks(trucks);
        QCOMPARE(markers.order.size(), types.size());
        // Each marker is compared with the text made from that truck alone, which ties the list's
        // path to the static function tested above.
        for (qsizetype i = 0; i < types.size(); ++i)
            QCOMPARE(markers.infos.value(QString("U%1").arg(i)), TruckMapListModel::infoText(trucks.at(i).toObject()));
        // These three checks name the expected types directly, so the test does not rest only on
        // comparing two results of the model's own code.
        QVERIFY(markers.infos.value("U1").contains("Trailer Type: " + equipmentTypeText("R") + "\r\n"));
        QVERIFY(!markers.infos.value("U3").contains("Trailer Type:"));
        QVERIFY(markers.infos.value("U4").contains("Trailer Type: " + equipmentTypeText("V") + "\r\n"));
    }

    // The demo trucks: one checked row per truck, one marker each in reply order,
    // the last load ending with processing off and then displayMap.
    void loadsDemoTrucks()
    {
        TruckMapListModel model;
        QAbstractItemModelTester tester(&model);
        // The load starts in the constructor, so processing is already on before the event loop
        // has run. The connections below are made after that change, and the list of events
        // therefore holds a single processing entry, the one for switching off.
        QCOMPARE(model.processing(), true);
        QStringList events;
        connect(&model, &TruckMapListModel::processingChanged, this, [&] { events << "processing"; });
        connect(&model, &QAbstractItemModel::modelReset, this, [&] { events << "reset"; });
        connect(&model, &TruckMapListModel::displayMap, this, [&] { events << "display"; });
        Markers markers(model);
        QSignalSpy displayed(&model, &TruckMapListModel::displayMap);
        QVERIFY(waitForLoad(model, displayed));
        // The order matters to whoever listens: the rows are in place before processing ends, and
        // displayMap comes last, when the list and the markers can be used together.
        QCOMPARE(events, QStringList({"reset", "processing", "display"}));
        QCOMPARE(model.processing(), false);

        // The same list is fetched a second time, directly and as administrator, and serves as the
        // reference for rows, roles and markers.
        const QJsonArray reply =
            server->call("GET", kTruckMap, {}, administratorHeaders(*server)).json().array();
        QVERIFY(reply.size() >= 3);
        QCOMPARE(model.rowCount(), reply.size());
        QCOMPARE(markers.order.size(), reply.size());
        // Both flags collect over all rows. They make the test fail if the demo data ever stops
        // covering a truck without a position or one with a named provider, instead of letting
        // those cases go untested unnoticed.
        bool withoutPosition = false;
        bool withProvider = false;
        for (int row = 0; row < model.rowCount(); ++row) {
            const QJsonObject truck = reply.at(row).toObject();
            const QModelIndex index = model.index(row);
            QCOMPARE(index.data(ListMenuItemsModel::TextRole).toString(), truck.value("unitNumber").toString());
            QCOMPARE(index.data(ListMenuItemsModel::ExtraTextRole).toString(), truck.value("address").toString());
            // The reply's truckId is a number and the row's id is text, hence the conversion
            // before comparing.
            QCOMPARE(index.data(ListMenuItemsModel::IdRole).toString(),
                     QString::number(truck.value("truckId").toInteger()));
            QCOMPARE(index.data(ListMenuItemsModel::CheckedRole).toBool(), true);
            QCOMPARE(markers.order.at(row), truck.value("unitNumber").toString());
            withoutPosition |= !markers.positions.value(markers.order.at(row)).isValid();
            // The provider is the last line of the marker text, so a match at the end is enough
            // and does not depend on which other lines the truck has.
            withProvider |= !truck.value("provider").toString().isEmpty()
                            && markers.infos.value(markers.order.at(row)).endsWith(
                                "Location provider: " + truck.value("provider").toString());
        }
        QVERIFY2(withoutPosition, "the demo has a truck without a position");
        QVERIFY2(withProvider, "the demo has a truck whose position comes from its ELD account");
        // A lower bound, since init() does not clear the journal in this class and requests of
        // earlier tests may be counted too.
        QCOMPARE(server->journal(kTruckMap, "GET").size() >= 1, true);
    }

    // Every checked-role change reports its first row: unchecking hides, checking
    // shows, check all and uncheck all report each row; other changes say nothing.
    void checkAndUncheck()
    {
        TruckMapListModel model;
        QSignalSpy displayed(&model, &TruckMapListModel::displayMap);
        QVERIFY(waitForLoad(model, displayed));
        // The checks below read a first and a second row, so a list with fewer trucks has to stop
        // the test here.
        QVERIFY(model.rowCount() >= 2);
        QStringList calls;
        connect(&model, &TruckMapListModel::showTruck, this, [&](const QString &t) { calls << "show " + t; });
        connect(&model, &TruckMapListModel::hideTruck, this, [&](const QString &t) { calls << "hide " + t; });
        const QString first = model.index(0).data(ListMenuItemsModel::TextRole).toString();
        const QString second = model.index(1).data(ListMenuItemsModel::TextRole).toString();
        const QString firstId = model.index(0).data(ListMenuItemsModel::IdRole).toString();

        // Checking goes by the row's id, whereas the signals carry the unit number shown in the
        // list. The test reads both from the row in advance.
        model.uncheck(firstId);
        model.check(firstId);
        // This changes the second row's address text only. The list compared next has exactly two
        // entries, so a show or hide caused by this change would make it fail.
        model.setData(model.index(1), "elsewhere", ListMenuItemsModel::ExtraTextRole);
        QCOMPARE(calls, QStringList({"hide " + first, "show " + first}));

        calls.clear();
        model.uncheckAll();
        // One signal per row, in row order. A model that reports a whole range as one change still
        // has to give a separate signal for each truck in it.
        QCOMPARE(calls.size(), model.rowCount());
        QCOMPARE(calls.at(0), "hide " + first);
        QCOMPARE(calls.at(1), "hide " + second);
        calls.clear();
        // The rows were all unchecked just before, so each of them really changes and is reported.
        model.checkAll();
        QCOMPARE(calls.size(), model.rowCount());
        QCOMPARE(calls.at(1), "show " + second);
    }

    // A refresh drops the rows at once, checks every truck again and announces the
    // positions the trucks moved to in the meantime.
    void refreshAfterTrucksMoved()
    {
        // With the clock frozen, the difference between the two loads comes from the explicit
        // advance below and not from the time the test happens to take.
        server->freezeClock(true);
        TruckMapListModel model;
        QAbstractItemModelTester tester(&model);
        Markers markers(model);
        QSignalSpy displayed(&model, &TruckMapListModel::displayMap);
        QVERIFY(waitForLoad(model, displayed));
        const int rows = model.rowCount();
        const QString first = markers.order.value(0);
        const QGeoCoordinate before = markers.positions.value(first);
        // An invalid starting point would make the distance measured at the end meaningless.
        QVERIFY(before.isValid());
        // One row is unchecked on purpose, so that finding it checked after the refresh shows that
        // the state was set anew and not kept.
        model.uncheck(model.index(0).data(ListMenuItemsModel::IdRole).toString());

        server->advanceClock(300);
        markers.order.clear();
        model.refresh();
        // Read straight after refresh(), with no event loop in between: the rows are gone and
        // processing is on before any reply can have arrived.
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.processing(), true);
        // The spy still holds the first load's signal, so the second load is complete at a total
        // of two.
        QVERIFY(waitForLoad(model, displayed, 2));
        QCOMPARE(model.rowCount(), rows);
        QCOMPARE(model.index(0).data(ListMenuItemsModel::CheckedRole).toBool(), true);
        QCOMPARE(markers.order.value(0), first);
        // distanceTo() gives metres. The recorder's hash already holds the second load's position
        // under the same unit number, while the earlier one was copied beforehand.
        QVERIFY2(markers.positions.value(first).distanceTo(before) > 100,
                 "the truck's marker moved with the server's clock");
    }

    // Two loads in flight: only the newer reply fills the list.
    void staleReplyDropped()
    {
        TruckMapListModel model;
        Markers markers(model);
        QSignalSpy displayed(&model, &TruckMapListModel::displayMap);
        // The constructor has sent one request, and this call sends another before the event loop
        // has delivered any reply, so two loads are under way at once.
        model.refresh();
        QVERIFY(waitForLoad(model, displayed));
        QTRY_COMPARE(server->journal(kTruckMap, "GET").size() >= 2, true);
        // Handles what is still queued, so a reply that arrived late gets its chance to do harm
        // before the counts are checked.
        QCoreApplication::processEvents();
        QCOMPARE(displayed.size(), 1);
        // The recorder appends without removing, so applying both replies would leave two entries
        // per row here even though the list itself looked right.
        QCOMPARE(markers.order.size(), model.rowCount());
    }

    // A refused load reports the server's text, keeps no rows, and still ends with displayMap.
    void failedLoad()
    {
        // The script has to be in place before the model is built, because the constructor sends
        // the request.
        server->script("GET", kTruckMap,
                       {QJsonObject{{"status", 422}, {"body", QJsonObject{{"message", "Positions are late"}}}}});
        TruckMapListModel model;
        QSignalSpy errors(&model, &ListMenuItemsModel::error);
        QSignalSpy displayed(&model, &TruckMapListModel::displayMap);
        QVERIFY(waitForLoad(model, displayed));
        // One error, carrying the message member of the reply's body. The load still finishes in
        // the usual way, so a page waiting for displayMap or for processing to end is not left
        // hanging after a refusal.
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.first().first().toString(), QStringLiteral("Positions are late"));
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.processing(), false);
    }

    // Without the order planning's view right the stand-in refuses the list.
    void refusedWithoutRight()
    {
        // This session holds the right to view trucks and nothing else, which is not enough for
        // the planning map. The call goes straight to the server, without a model.
        const QList<StandInServer::Header> clerk =
            server->sessionHolding(QStringLiteral("truckmap.clerk@northwind.example"), {"trucks_view"});
        QCOMPARE(server->call("GET", kTruckMap, {}, clerk).status, 403);
    }

    // The reply read from its bytes gives what its document gives: rows, marker
    // texts and exact positions. Plain JSON is read from the bytes; whatever the
    // plain reading refuses goes through the document, however broken.
    void replyBytesReadAsTheDocument_data()
    {
        // The second column tells which of the two readings must have been used. The result has to
        // be the same either way, so without that column a parser that went through the document
        // for everything would pass unnoticed.
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("fromBytes");

        QTest::newRow("every member")
            << json("[{'truckId':7,'unitNumber':'T7','address':'Joliet, IL','driverName':'Ana Ruiz',"
                    "'coDriverName':'Bo Lin','trailerUnitNumber':'TR7','trailerType':'V','provider':'Rovilo',"
                    "'lastDateUpdated':'2026-12-20T07:05:09Z','latitude':41.525031,'longitude':-88.0817},"
                    "{'truckId':8,'unitNumber':'T8','trailerUnitNumber':'TR8','trailerType':'R','provider':'',"
                    "'lastDateUpdated':'2026-03-01T23:59:00.250-06:00','latitude':-0.1,'longitude':3}]")
            << true;
        // Numbers where texts are expected, in the forms in which two readers could differ: a
        // whole number with a decimal point, negative zero, exponents in both cases, the limits of
        // a signed 64-bit integer, and 1e300, which is a finite double but far beyond an integer.
        QTest::newRow("numbers for texts")
            << json("[{'truckId':12.0,'unitNumber':17,'address':1.5,'driverName':-0,'coDriverName':-3e2,"
                    "'trailerUnitNumber':1E3,'trailerType':0.5e1,'provider':9223372036854775807},"
                    "{'truckId':1e300,'unitNumber':-9223372036854775808}]")
            << true;
        // Wrong kinds are still plain JSON, so they are read from the bytes. What each one turns
        // into is decided by the document's result and is not spelled out here.
        QTest::newRow("values of other kinds")
            << json("[{'truckId':null,'unitNumber':true,'address':{'city':'Gary'},'driverName':[1,'a'],"
                    "'coDriverName':false,'lastDateUpdated':20261220,'latitude':'41.5','longitude':null},"
                    "{'lastDateUpdated':null,'latitude':[41],'longitude':{'x':1}}]")
            << true;
        QTest::newRow("elements that are no objects") << json("[1,'T1',null,[],{'unitNumber':'A'}]") << true;
        QTest::newRow("spaces and unknown members")
            << json(" \r\n[ {\t'unitNumber' : 'A' ,\n 'extra' : {'deep' : [ {'x' : [ null ] } ] } ,"
                    " 'latitude' : 41 } , { } ]\n ")
            << true;
        QTest::newRow("texts that are not ASCII, markup")
            << json("[{'unitNumber':'Ünit 1','driverName':'José Núñez','address':'<b>Zürich</b> 🚚'}]") << true;
        // Filled, empty and absent values alternate from truck to truck. A text carried over from
        // the truck before would show as a difference in the address or the provider.
        QTest::newRow("texts repeated and alternating")
            << json("[{'unitNumber':'A','provider':'X','address':''},{'unitNumber':'B','provider':'',"
                    "'address':'Y'},{'unitNumber':'A','provider':'X'},{'unitNumber':'','provider':'X'}]")
            << true;
        QTest::newRow("no trucks") << json("[]") << true;
        // After the apostrophes are replaced, the name contains an escaped quote and an escaped
        // line feed. This is valid JSON, but texts with escapes are left to the document.
        QTest::newRow("escaped text") << json("[{'unitNumber':'A','driverName':'O\\'Brien\\n'}]") << false;
        QTest::newRow("unicode escape") << json("[{'unitNumber':'\\u00c9'}]") << false;
        // The plain reading refuses a repeated key, so the document's own choice between A and B
        // holds for both models.
        QTest::newRow("a key twice") << json("[{'unitNumber':'A','unitNumber':'B'}]") << false;
        // Twenty digits exceed what 64 bits can hold. The next row does the same for a double,
        // whose largest value is about 1.8e308.
        QTest::newRow("number beyond 64 bits") << json("[{'truckId':99999999999999999999}]") << false;
        QTest::newRow("number beyond a double") << json("[{'latitude':1e400}]") << false;
        // The byte 0xff does not occur in valid UTF-8. The apostrophe after it also ends the C++
        // escape; a letter from a to f in that place would be taken as part of it.
        QTest::newRow("text that is no UTF-8") << json("[{'unitNumber':'A\xff'}]") << false;
        QTest::newRow("control character in a text") << json("[{'unitNumber':'A\tB'}]") << false;
        QTest::newRow("trailing comma") << json("[{'unitNumber':'A'},]") << false;
        QTest::newRow("cut off") << json("[{'unitNumber':'A'},{'unitNu") << false;
        QTest::newRow("garbage after the list") << json("[{'unitNumber':'A'}] x") << false;
        QTest::newRow("bad literal") << json("[{'unitNumber':nul}]") << false;
        QTest::newRow("leading zero") << json("[{'truckId':01}]") << false;
        // Valid JSON, but not a list at the top. The array taken from such a document is empty, so
        // both models end up without rows.
        QTest::newRow("an object") << json("{'items':[{'unitNumber':'A'}]}") << false;
        QTest::newRow("empty body") << QByteArray() << false;
    }

    void replyBytesReadAsTheDocument()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, fromBytes);
        TruckMapListModel read;
        TruckMapListModel document;
        // Both models first finish the loads their constructors started. Only then are the
        // recorders attached and the reply under test applied, so the demo trucks take no part in
        // the comparison.
        QTRY_VERIFY(!read.processing() && !document.processing());
        QAbstractItemModelTester tester(&read);
        Markers readMarkers(read);
        Markers documentMarkers(document);

        HttpResult result(new TruckMapReplyParser, nullptr);
        result.setJsonBody(reply);
        result.parse();
        const auto *parser = qobject_cast<const TruckMapReplyParser *>(result.parser);
        QVERIFY(parser);
        // Settles which reading produced the result before the results are compared.
        QCOMPARE(parser->fromBytes(), fromBytes);
        read.setReply(result);
        // The reference path. For bytes that are not valid JSON, fromJson() returns a null
        // document whose array is empty, so the other model has to show no rows for the same
        // bytes.
        document.setTrucks(QJsonDocument::fromJson(reply).array());

        QCOMPARE(read.rowCount(), document.rowCount());
        for (int row = 0; row < read.rowCount(); ++row) {
            for (const int role : {ListMenuItemsModel::IdRole, ListMenuItemsModel::TextRole,
                                   ListMenuItemsModel::ExtraTextRole, ListMenuItemsModel::CheckedRole})
                QCOMPARE(read.index(row).data(role), document.index(row).data(role));
        }
        // The order list is compared as well as the hashes because the hashes hide repeats: a unit
        // number occurring twice leaves just its last marker in them.
        QCOMPARE(readMarkers.order, documentMarkers.order);
        QCOMPARE(readMarkers.infos, documentMarkers.infos);
        // A range-based for over a non-const Qt container may detach it and copy the data;
        // as_const avoids that.
        for (const QString &truck : std::as_const(documentMarkers.order)) {
            const QGeoCoordinate a = readMarkers.positions.value(truck);
            const QGeoCoordinate b = documentMarkers.positions.value(truck);
            QVERIFY2(sameNumber(a.latitude(), b.latitude()) && sameNumber(a.longitude(), b.longitude()),
                     qPrintable(truck));
        }
    }

    void filter_data()
    {
        // The search finds the text anywhere in the unit number, whatever the case, and keeps the
        // list's order: ab matches Ab12, xAB and ab, while AB1 matches Ab12 alone.
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("rows");

        QTest::newRow("empty keeps all") << QString() << QStringList({"Ab12", "xAB", "T7", "ab"});
        QTest::newRow("lower case matches any case") << "ab" << QStringList({"Ab12", "xAB", "ab"});
        QTest::newRow("upper case") << "AB1" << QStringList({"Ab12"});
        QTest::newRow("none") << "zz" << QStringList();
    }

    void filter()
    {
        QFETCH(QString, search);
        QFETCH(QStringList, rows);
        server->script("GET", kTruckMap,
                       {QJsonObject{{"status", 200},
                                    {"body", QJsonArray{QJsonObject{{"truckId", 1}, {"unitNumber", "Ab12"}},
                                                        QJsonObject{{"truckId", 2}, {"unitNumber", "xAB"}},
                                                        QJsonObject{{"truckId", 3}, {"unitNumber", "T7"}},
                                                        QJsonObject{{"truckId", 4}, {"unitNumber", "ab"}}}}}});
        TruckMapListModel model;
        QSignalSpy displayed(&model, &TruckMapListModel::displayMap);
        QVERIFY(waitForLoad(model, displayed));
        TruckMapListFilterModel filter;
        QAbstractItemModelTester tester(&filter);
        filter.setModel(&model);
        QCOMPARE(filter.sourceModel(), &model);
        QSignalSpy changed(&filter, &TruckMapListFilterModel::searchTextChanged);
        filter.setSearchText(search);
        // Setting the same text again must not signal a second time. An empty search equals the
        // initial state, so for that row not even the first call signals.
        filter.setSearchText(search);
        QCOMPARE(changed.size(), search.isEmpty() ? 0 : 1);
        QStringList shown;
        for (int row = 0; row < filter.rowCount(); ++row)
            shown << filter.index(row, 0).data(ListMenuItemsModel::TextRole).toString();
        QCOMPARE(shown, rows);
        // The filter follows the list's own changes.
        model.refresh();
        // Read without returning to the event loop, so the filter has to follow the removal of the
        // rows at once and not just the arrival of the new reply.
        QCOMPARE(filter.rowCount(), 0);
    }
    void stops_data()
    {
        // A free address needs its text, and a saved location needs both a name and a full
        // address; otherwise no row is added. The address becomes the second line unless it equals
        // the name, so Dock 4 at Dock 4 shows one line.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("fullAddress");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("extraText");

        QTest::newRow("free address") << "address" << QString() << "12 Main St, Joliet, IL" << 1
                                      << "12 Main St, Joliet, IL" << QString();
        QTest::newRow("empty address") << "address" << QString() << QString() << 0 << QString() << QString();
        QTest::newRow("saved location") << "location" << "Lakeside Cold Storage" << "1200 S Canal St, Chicago, IL"
                                        << 1 << "Lakeside Cold Storage" << "1200 S Canal St, Chicago, IL";
        QTest::newRow("name equal to address") << "location" << "Dock 4" << "Dock 4" << 1 << "Dock 4" << QString();
        QTest::newRow("no full address") << "location" << "Dock 4" << QString() << 0 << QString() << QString();
        QTest::newRow("no name") << "location" << QString() << "1 Elm St" << 0 << QString() << QString();
        QTest::newRow("markup as text") << "address" << QString() << "<b>1 Elm</b>" << 1 << "<b>1 Elm</b>"
                                        << QString();
    }

    // Both invokables ask for a new calculation, also when they add nothing.
    void stops()
    {
        QFETCH(QString, kind);
        QFETCH(QString, name);
        QFETCH(QString, fullAddress);
        QFETCH(int, rows);
        QFETCH(QString, text);
        QFETCH(QString, extraText);
        MapLocationsListModel model;
        QAbstractItemModelTester tester(&model);
        QSignalSpy changed(&model, &MapLocationsListModel::locationsChanged);
        if (kind == "address")
            model.addAddress(fullAddress);
        else
            model.addLocation("1200 S Canal St", "Chicago", "IL", "60607", "US", 41.8665, -87.6392, name, fullAddress);
        // The signal is expected in the rows that add nothing, too, so whoever listens must be
        // able to recalculate with unchanged stops.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(model.rowCount(), rows);
        // The row just past the end yields an invalid index, and reading a role from it has to
        // give an empty QVariant. With no rows added, this asks for row 0 of an empty list.
        QVERIFY(!model.data(model.index(rows), ListMenuItemsModel::TextRole).isValid());
        if (!rows)
            return;
        const QModelIndex index = model.index(0);
        QCOMPARE(index.data(ListMenuItemsModel::TextRole).toString(), text);
        QCOMPARE(index.data(ListMenuItemsModel::ExtraTextRole).toString(), extraText);
        // Stops have no id and start unchecked, unlike the trucks of the other list, although both
        // use the same roles.
        QCOMPARE(index.data(ListMenuItemsModel::IdRole).toString(), QString());
        QCOMPARE(index.data(ListMenuItemsModel::CheckedRole).toBool(), false);
        const QGeoLocation location = index.data(ListMenuItemsModel::ValueRole).value<QGeoLocation>();
        if (kind == "address") {
            QCOMPARE(location.address().text(), fullAddress);
            // A typed address brings text and no coordinate. A saved location, checked below,
            // brings its address in separate fields as well as its position.
            QVERIFY(!location.coordinate().isValid());
        } else {
            QCOMPARE(location.address().street(), QStringLiteral("1200 S Canal St"));
            QCOMPARE(location.address().city(), QStringLiteral("Chicago"));
            QCOMPARE(location.address().state(), QStringLiteral("IL"));
            QCOMPARE(location.address().postalCode(), QStringLiteral("60607"));
            QCOMPARE(location.address().country(), QStringLiteral("US"));
            QCOMPARE(location.coordinate(), QGeoCoordinate(41.8665, -87.6392));
        }
    }

    // A saved location without coordinates sits at 0/0; the three-argument form
    // appends as given without asking for a calculation; a removal asks for one.
    void stopsPlacedAndRemoved()
    {
        MapLocationsListModel model;
        QAbstractItemModelTester tester(&model);
        QSignalSpy changed(&model, &MapLocationsListModel::locationsChanged);
        // Zero for both values is a valid coordinate for QGeoCoordinate, so this stop has a
        // position and is not treated as one without.
        model.addLocation("", "", "", "", "", 0, 0, "Yard", "Yard, TX");
        QGeoLocation stop;
        stop.setCoordinate(QGeoCoordinate(30, -97));
        model.addLocation("Depot", "Depot, TX", stop);
        // The form with three arguments also drops a stop without a full address: two rows remain
        // after three calls, and the one signal so far comes from the long form.
        model.addLocation("Nowhere", "", stop);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.index(0).data(ListMenuItemsModel::ValueRole).value<QGeoLocation>().coordinate(),
                 QGeoCoordinate(0, 0));
        QCOMPARE(model.index(1).data(ListMenuItemsModel::ValueRole).value<QGeoLocation>().coordinate(),
                 QGeoCoordinate(30, -97));
        // A row outside the list is refused with false and without a signal, so no calculation is
        // started for a removal that did not happen.
        QVERIFY(!model.remove(5));
        QCOMPARE(changed.size(), 1);
        QVERIFY(model.remove(0));
        QCOMPARE(changed.size(), 2);
        // The later stop moves up to row 0 with its text intact.
        QCOMPARE(model.index(0).data(ListMenuItemsModel::TextRole).toString(), QStringLiteral("Depot"));
    }
};

// Runs the tests on a QCoreApplication, without a GUI. The moc output is included below because
// the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(MapListsTest)
#include "tst_maplists.moc"
