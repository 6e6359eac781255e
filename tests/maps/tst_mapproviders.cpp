// The Google and Trimble map models and their factory: the statements their
// pages receive (run in a script engine), the Trimble route results and save
// check, and the Google model's Routes API requests against the stand-in over
// 127.0.0.1: headers, body, serials, the status table, transport failures and
// the high-quality recalculation before a save.
#include "../network/networkfixture.h"
#include "core/app/constants.h"
#include "gui/models/maps/formataddress.h"
#include "gui/models/maps/googlewebmapmodel.h"
#include "gui/models/maps/trimblewebmapmodel.h"
#include "gui/tools/maps/webmapmodelfactory.h"
#include "temporaryhome.h"
#include "testmapmodel.h"
#include "testwaits.h"

#include <QGeoAddress>
#include <QJsonArray>
#include <QNetworkAccessManager>

#include <memory>

namespace {

// Contains both kinds of quotation mark on purpose. A key pasted unescaped into a script statement
// would end the literal early and show up as a page error or as a different argument.
const QString kMapKey = QStringLiteral("routes-key-\"7'");

// Leaves the altitude unset, which is NaN in QGeoCoordinate. The models read that as a real stop;
// an altitude of 0 marks a via point, as in via() below. A test that builds its own coordinates
// has to keep to this distinction.
QGeoLocation stop(double latitude, double longitude)
{
    QGeoLocation location;
    location.setCoordinate(QGeoCoordinate(latitude, longitude));
    return location;
}

// The explicit altitude of 0 is the whole difference from stop(). The route passes through such a
// point without counting it as a stop, so it gets no marker and does not divide the distances
// between stops.
QGeoLocation via(double latitude, double longitude)
{
    QGeoLocation location;
    location.setCoordinate(QGeoCoordinate(latitude, longitude, 0));
    return location;
}

// The fields are set and the text is not, so QGeoAddress generates its text from them. Trimble
// receives such an address as separate fields, Google as one formatted text.
QGeoLocation generatedAddress()
{
    QGeoAddress address;
    address.setStreet(QStringLiteral("1200 Main St"));
    address.setCity(QStringLiteral("Dallas"));
    address.setState(QStringLiteral("TX"));
    address.setPostalCode(QStringLiteral("75202"));
    QGeoLocation location;
    location.setAddress(address);
    return location;
}

// Here the text is set by hand and there are no fields, so it is passed on as it stands: as the
// place for Google and as a search string for Trimble.
QGeoLocation freeText(const QString &text)
{
    QGeoAddress address;
    address.setText(text);
    QGeoLocation location;
    location.setAddress(address);
    return location;
}

const QGeoLocation kDallas = stop(32.7767, -96.797);
const QGeoLocation kFortWorth = stop(32.7555, -97.3308);

// Either provider's model, made as the factory makes it.
std::unique_ptr<WebMapModel> makeModel(const QString &provider)
{
    std::unique_ptr<WebMapModel> model;
    // Any name other than google yields the Trimble model, so a misspelled provider in a data row
    // would quietly test Trimble.
    if (provider == QLatin1String("google"))
        model = std::make_unique<GoogleWebMapModel>();
    else
        model = std::make_unique<TrimbleWebMapModel>();
    model->mapKey = kMapKey;
    return model;
}

// A page reports its state through its title. This plays the report that the map is ready, and the
// tests send it before calc(), since there is no real page that could do so.
void initialize(WebMapModel &model)
{
    model.onTitleChanged(QStringLiteral("Initialized"));
}

// A computeRoutes body between positions, as the Google page builds it.
QVariantMap computeBody(const QList<QGeoLocation> &points)
{
    // Wraps a coordinate the way the request expects it, with location around latLng. The altitude
    // is not passed on, so via points and stops look alike in these bodies.
    auto waypoint = [](const QGeoLocation &location) {
        return QVariantMap{{"location", QVariantMap{{"latLng", QVariantMap{{"latitude", location.coordinate().latitude()},
                                                                           {"longitude", location.coordinate().longitude()}}}}}};
    };
    QVariantList intermediates;
    // Takes the points strictly between the first and the last. With two points the condition 2 <
    // 2 fails at once and nothing is added; with three, the point at index 1 is taken. The list
    // must not be empty, because constFirst() and constLast() need an element.
    for (qsizetype i = 1; i + 1 < points.size(); ++i)
        intermediates.append(waypoint(points.at(i)));
    QVariantMap body{{"origin", waypoint(points.constFirst())}, {"destination", waypoint(points.constLast())},
                     {"travelMode", "DRIVE"}, {"polylineQuality", "HIGH_QUALITY"}};
    // The member is left out altogether when there is nothing between the ends, instead of being
    // sent as an empty list.
    if (!intermediates.isEmpty())
        body.insert("intermediates", intermediates);
    return body;
}

QJsonObject place(const QString &location, const QString &title)
{
    return {{"location", location}, {"title", title}};
}

} // namespace

// The tests work at two levels. Those on statements attach a PageRecorder, which runs what the
// model sends to its page and keeps the calls with their arguments. Those on Google requests play
// the page themselves: they call requestRoute() and watch the server's journal, the model's
// signals and the call that goes back to the page.
class MapProvidersTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TemporaryHome> home;
    // Lasts for the whole run, so the journal and the scripts have to be emptied before each test.
    std::unique_ptr<StandInServer> server;
    std::unique_ptr<ClientSession> session;

    // A Google model of route 1 from Dallas to Fort Worth on an initialized page.
    std::unique_ptr<GoogleWebMapModel> googleRoute(const QString &key = kMapKey)
    {
        // calc() is not called here. A test that waits for finished() calls it first, because that
        // signal closes a calculation pass; tests that just look at the answer reaching the page
        // do without it.
        auto model = std::make_unique<GoogleWebMapModel>();
        model->mapKey = key;
        // Shorter than the ten seconds most tests wait, so a request that hangs ends as an error
        // of the model before the wait itself gives up.
        model->transferTimeout = 5000;
        model->addLocation(kDallas, 1);
        model->addLocation(kFortWorth, 1);
        initialize(*model);
        return model;
    }

    // Takes the page's part: after calcRoute the page would ask for the route with a body of its
    // own making. The generation comes back with the answer and lets the page tell which of its
    // requests was answered, so a test that sends several counts it up.
    void request(GoogleWebMapModel &model, uint routeId, uint generation,
                 const QString &quality = Constants::routeQualityHigh)
    {
        model.requestRoute(computeBody(model.coordinates(routeId)), {true}, routeId, generation, quality);
    }

    QJsonArray routeCalls() const { return server->journal(QStringLiteral("/directions/v2:computeRoutes"), "POST"); }

private slots:
    void initTestCase()
    {
        home = std::make_unique<TemporaryHome>();
        server = std::make_unique<StandInServer>();
        QVERIFY2(server->isRunning(), qPrintable(server->errorString()));
        prepareClientFor(*server);
        // The address contains the server's host, so it can be set only once the server runs. It
        // sends the Google requests to the test server instead of the public service.
        qputenv("VELQUOR_ROUTES_API_URL", (server->host() + QStringLiteral("/directions/v2:computeRoutes")).toUtf8());
        // Gives the tenant the same key as the models here. The server then has something to
        // compare the request's key with, and the row with a wrong key can expect a refusal.
        server->setTenantSettings({{"tenant", StandInServer::kFreightTenant},
                                   {"maps", QJsonObject{{"provider", "google"}, {"password", kMapKey}}}});
    }

    void init()
    {
        session = std::make_unique<ClientSession>(*server);
        QVERIFY(session->signIn(*server));
        // Cleared after the sign-in, so the journal a test reads starts with its own requests.
        server->clearJournal();
        server->clearScripts();
    }

    void cleanup() { session.reset(); }

    // --- statements ---

    void calcRouteStatements_data()
    {
        // The rows show how the two providers differ for the same places. Google gets an object
        // with origin, destination and optional waypoints, with coordinates as texts of six
        // decimals. Trimble gets a flat list with coordinates as numbers and titles in their
        // shortest form, such as 32.8,-97.
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QList<QGeoLocation>>("locations");
        QTest::addColumn<QJsonValue>("first");   // the first argument as the page receives it

        const QString dallas = QStringLiteral("32.776700,-96.797000");
        const QString fortWorth = QStringLiteral("32.755500,-97.330800");
        QTest::newRow("google: two coordinates")
            << "google" << QList<QGeoLocation>{kDallas, kFortWorth}
            << QJsonValue(QJsonObject{{"origin", place(dallas, dallas)}, {"destination", place(fortWorth, fortWorth)},
                                      {"avoidHighways", false}, {"avoidTolls", false}});
        // The ends become origin and destination, and the points between go into waypoints in
        // their order. The via point has stopover false and the stop has true; this flag is all
        // that tells them apart for the page.
        QTest::newRow("google: a via point and a stop between")
            << "google" << QList<QGeoLocation>{kDallas, via(32.8, -97.0), stop(32.9, -97.1), kFortWorth}
            << QJsonValue(QJsonObject{
                   {"origin", place(dallas, dallas)}, {"destination", place(fortWorth, fortWorth)},
                   {"avoidHighways", false}, {"avoidTolls", false},
                   {"waypoints", QJsonArray{QJsonObject{{"location", place("32.800000,-97.000000", "32.800000,-97.000000")},
                                                        {"stopover", false}},
                                            QJsonObject{{"location", place("32.900000,-97.100000", "32.900000,-97.100000")},
                                                        {"stopover", true}}}}});
        // The expected text comes from the same function as the model's, so the row checks that a
        // generated address goes through it and not how it formats.
        const QString generated = formatAddress(generatedAddress().address());
        // The free text holds an apostrophe and double quotes. Comparing the argument after the
        // script has run shows that both survive the trip through a script literal.
        QTest::newRow("google: generated address and free text")
            << "google" << QList<QGeoLocation>{generatedAddress(), freeText("Dock 4, O'Hare \"Cargo\"")}
            << QJsonValue(QJsonObject{{"origin", place(generated, generated)},
                                      {"destination", place("Dock 4, O'Hare \"Cargo\"", "Dock 4, O'Hare \"Cargo\"")},
                                      {"avoidHighways", false}, {"avoidTolls", false}});
        // On this page waypoint means a real stop, so it is true for both ends and false for the
        // via point.
        QTest::newRow("trimble: coordinates and a via point")
            << "trimble" << QList<QGeoLocation>{kDallas, via(32.8, -97.0), kFortWorth}
            << QJsonValue(QJsonArray{
                   QJsonObject{{"lat", 32.7767}, {"lon", -96.797}, {"waypoint", true}, {"title", "32.7767,-96.797"}},
                   QJsonObject{{"lat", 32.8}, {"lon", -97.0}, {"waypoint", false}, {"title", "32.8,-97"}},
                   QJsonObject{{"lat", 32.7555}, {"lon", -97.3308}, {"waypoint", true}, {"title", "32.7555,-97.3308"}}});
        QTest::newRow("trimble: generated address and free text")
            << "trimble" << QList<QGeoLocation>{generatedAddress(), freeText("Dock 4, O'Hare")}
            << QJsonValue(QJsonArray{QJsonObject{{"addr", "1200 Main St"}, {"city", "Dallas"}, {"state", "TX"},
                                                 {"zip", "75202"}, {"waypoint", true}},
                                     QJsonObject{{"searchString", "Dock 4, O'Hare"}, {"waypoint", true}}});
    }

    void calcRouteStatements()
    {
        QFETCH(QString, provider);
        QFETCH(QList<QGeoLocation>, locations);
        QFETCH(QJsonValue, first);

        auto model = makeModel(provider);
        PageRecorder page;
        page.attach(*model);
        for (const QGeoLocation &location : locations)
            model->addLocation(location, 7);
        // Route id 7 and order 2 differ on purpose: if the two arguments were swapped, the checks
        // on their positions below would fail.
        model->setRouteOrder(2, 7);
        initialize(*model);
        model->calc();

        // The statements are executed, not compared as text, so a syntax error or broken quoting
        // shows up here before any argument is looked at.
        QVERIFY2(page.errors.isEmpty(), qPrintable(page.errors.join('\n')));
        // last() gives the position of the latest call of that name, or -1 if there was none; the
        // message then lists the calls that did arrive.
        const int call = page.last("calcRoute");
        QVERIFY2(call >= 0, qPrintable(page.names().join(',')));
        QCOMPARE(page.argumentJson(call, 0), first);
        QCOMPARE(page.argument(call, 1).toInt(), 7);
        if (provider == QLatin1String("google")) {
            // The providers share the first two arguments, the places and the route id. Google
            // then takes the order and the quality. Trimble takes the stops for the guides, the
            // order, the guide polylines and a flag, so the same index means different things on
            // the two pages.
            QCOMPARE(page.argumentCount(call), 4);
            QCOMPARE(page.argument(call, 2).toInt(), 2);
            QCOMPARE(page.argument(call, 3).toString(), Constants::routeQualityHigh);
        } else {
            QCOMPARE(page.argumentCount(call), 6);
            QVERIFY(page.argument(call, 2).isNull());   // no guides, so no second stops list
            QCOMPARE(page.argument(call, 3).toInt(), 2);
            QCOMPARE(page.argumentJson(call, 4), QJsonValue(QJsonArray()));
            QCOMPARE(page.argument(call, 5).toBool(), false);
        }
    }

    // "Loaded" initializes the page with the key as a literal (and Trimble's options).
    void initializeStatements_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::newRow("google") << "google";
        QTest::newRow("trimble") << "trimble";
    }

    void initializeStatements()
    {
        QFETCH(QString, provider);
        auto model = makeModel(provider);
        // The options are set before the page reports that it is loaded, because the initializing
        // statement carries them.
        model->highwayOnly = true;
        model->bordersClose = false;
        model->typeRouting = 2;
        model->setHazMatType(5);
        PageRecorder page;
        page.attach(*model);
        QSignalSpy initialized(model.get(), &WebMapModel::initialized);

        model->onTitleChanged(QStringLiteral("Loaded"));
        // An empty title is not a state, and the single recorded call shows that it does not
        // initialize the page a second time.
        model->onTitleChanged(QString());
        QVERIFY2(page.errors.isEmpty(), qPrintable(page.errors.join('\n')));
        QCOMPARE(page.names(), QStringList{"initializeMaps"});
        // The argument is read back after execution, so the key with its two kinds of quotes has
        // to come out unchanged.
        QCOMPARE(page.argument(0, 0).toString(), kMapKey);
        QCOMPARE(page.argumentCount(0), 1);
        if (provider == QLatin1String("trimble")) {
            // The Trimble options arrive as globals of the page and not as arguments, which is why
            // the call itself has one argument for both providers. avoidTolls was not set above
            // and shows its default.
            QCOMPARE(page.global("highwayOnly").toBool(), true);
            QCOMPARE(page.global("avoidTolls").toBool(), false);
            QCOMPARE(page.global("bordersClose").toBool(), false);
            QCOMPARE(page.global("typeRouting").toInt(), 2);
            QCOMPARE(page.global("hazMatType").toInt(), 5);
        }
        // Sending the initializing statement is not enough for the signal. It waits for the page's
        // own report that it is ready, and then comes once.
        QCOMPARE(initialized.size(), 0);
        model->onTitleChanged(QStringLiteral("Initialized"));
        QCOMPARE(initialized.size(), 1);
    }

    // A changed hazardous-material type reaches the Trimble page with the next calculation.
    void trimbleHazMatStatement()
    {
        auto model = makeModel("trimble");
        PageRecorder page;
        page.attach(*model);
        model->addLocation(kDallas, 1);
        model->addLocation(kFortWorth, 1);
        initialize(*model);
        model->calc();
        // The first calculation sends the default of 0. The type is then changed without loading
        // the page again, so the second calculation has to bring the new value along.
        QCOMPARE(page.global("hazMatType").toInt(), 0);
        model->setHazMatType(3);
        model->calc();
        QCOMPARE(page.global("hazMatType").toInt(), 3);
    }

    void trimbleDragging_data()
    {
        QTest::addColumn<QList<bool>>("locked");
        QTest::addColumn<QList<bool>>("saveEnabled");
        QTest::addColumn<int>("disableCalls");   // "disableDragging" reaching the page: 1 for true, 0 for false

        // One route that is unlocked and may be saved is enough to keep dragging on, even next to
        // a locked one.
        QTest::newRow("one editable route") << QList<bool>{true, false} << QList<bool>{true, true} << 0;
        QTest::newRow("every route locked") << QList<bool>{true, true} << QList<bool>{true, true} << 1;
        // Here the routes are unlocked, yet none may be saved, so a dragged change would have
        // nowhere to go and dragging is switched off as well.
        QTest::newRow("none may be saved") << QList<bool>{false, false} << QList<bool>{false, false} << 1;
    }

    void trimbleDragging()
    {
        QFETCH(QList<bool>, locked);
        QFETCH(QList<bool>, saveEnabled);
        QFETCH(int, disableCalls);

        auto model = makeModel("trimble");
        QSignalSpy disable(model.get(), &WebMapModel::disableDragging);
        // Route ids start at 1 and the lists at 0, hence the subtraction. Lock and save right are
        // set after the locations, when the route exists.
        for (uint routeId = 1; routeId <= uint(locked.size()); ++routeId) {
            model->addLocation(kDallas, routeId);
            model->addLocation(kFortWorth, routeId);
            model->setLocked(locked.at(routeId - 1), routeId);
            model->setSaveEnabled(saveEnabled.at(routeId - 1), routeId);
        }
        initialize(*model);
        model->calc();
        // One signal for the whole pass and not one per route: the decision is taken over all of
        // them together.
        QCOMPARE(disable.size(), 1);
        QCOMPARE(disable.first().first().toBool(), disableCalls == 1);
    }

    // A locked route with complete stored polylines is drawn, never calculated;
    // one without them is calculated.
    void lockedRoutes_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("storedValid");
        QTest::addColumn<QString>("function");
        QTest::addColumn<int>("arguments");

        // The last column is the number of arguments the page's function takes. It differs between
        // the providers and also between drawing and calculating on the Google page, which gets
        // five for one and four for the other.
        QTest::newRow("google, stored") << "google" << true << true << "drawRoutePolylines" << 5;
        QTest::newRow("trimble, stored") << "trimble" << true << true << "drawRoutePolylines" << 6;
        QTest::newRow("google, none stored") << "google" << true << false << "calcRoute" << 4;
        QTest::newRow("trimble, none stored") << "trimble" << true << false << "calcRoute" << 6;
        QTest::newRow("trimble, unlocked with stored guides") << "trimble" << false << true << "calcRoute" << 6;
    }

    void lockedRoutes()
    {
        QFETCH(QString, provider);
        QFETCH(bool, locked);
        QFETCH(bool, storedValid);
        QFETCH(QString, function);
        QFETCH(int, arguments);

        auto model = makeModel(provider);
        PageRecorder page;
        page.attach(*model);
        QSignalSpy finished(model.get(), &WebMapModel::finished);
        // This stop has a position and an address text. The marker below takes its place from the
        // first and its title from the second, and the apostrophe has to pass through the literal
        // unharmed.
        QGeoLocation named = kDallas;
        QGeoAddress address;
        address.setText(QStringLiteral("Yard O'Brien"));
        named.setAddress(address);
        model->addLocation(named, 3);
        model->addLocation(via(32.76, -97.0), 3);
        model->addLocation(kFortWorth, 3);
        model->setLocked(locked, 3);
        model->setRouteMetrics(40.5, 0, 0, 3);
        // One stored line per stretch, two for the three points, with 20.0 and 20.5 adding up to
        // the 40.5 set above. Emptying the second polyline makes the record incomplete, and the
        // locked route then has to be calculated like any other.
        model->setRoutePolylines({QVariantMap{{"polyline", "ab"}, {"distance", 20.0}},
                                  QVariantMap{{"polyline", storedValid ? "cd" : ""}, {"distance", 20.5}}},
                                 3);
        initialize(*model);
        model->calc();

        QVERIFY2(page.errors.isEmpty(), qPrintable(page.errors.join('\n')));
        const int call = page.last(function);
        QVERIFY2(call >= 0, qPrintable(page.names().join(',')));
        QCOMPARE(page.argumentCount(call), arguments);
        if (!locked) {
            // The stored polylines guide the calculation, with the stops a second time.
            QCOMPARE(page.argumentJson(call, 2), page.argumentJson(call, 0));
            QCOMPARE(page.argumentJson(call, 4), QJsonValue(QJsonArray{"ab", "cd"}));
            QCOMPARE(page.argument(call, 5).toBool(), false);
            return;
        }
        // The two functions exclude each other, so the one not expected must not have been called
        // at all.
        QCOMPARE(page.last(storedValid ? "calcRoute" : "drawRoutePolylines"), -1);
        if (storedValid) {
            QCOMPARE(page.argumentJson(call, 0), QJsonValue(QJsonArray{"ab", "cd"}));
            // The pages name the longitude differently in their markers, lng for Google and lon
            // for Trimble.
            const QString longitude = provider == QLatin1String("google") ? "lng" : "lon";
            // Markers for the two stops only, titled by address or position.
            QCOMPARE(page.argumentJson(call, 1),
                     QJsonValue(QJsonArray{QJsonObject{{"lat", 32.7767}, {longitude, -96.797}, {"title", "Yard O'Brien"}},
                                           QJsonObject{{"lat", 32.7555}, {longitude, -97.3308}, {"title", "32.7555,-97.3308"}}}));
            QCOMPARE(page.argument(call, 2).toInt(), 3);
            if (provider == QLatin1String("trimble"))
                QCOMPARE(page.argument(call, 5).toBool(), false);
            // Drawing needs no answer from the page, so the pass is over when calc() returns, and
            // the distance is the stored one. A calculated route keeps the pass open until its
            // result arrives, which is why the other branch expects no signal yet.
            QCOMPARE(finished.size(), 1);
            QCOMPARE(model->distance(3), 40.5);
        } else {
            QCOMPARE(finished.size(), 0);
        }
    }

    // A route with fewer than two locations ends the pass with the message, and
    // the routes the pass never reached still count, so the map stops processing.
    void shortRouteEndsPass_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::newRow("google") << "google";
        QTest::newRow("trimble") << "trimble";
    }

    void shortRouteEndsPass()
    {
        QFETCH(QString, provider);
        auto model = makeModel(provider);
        PageRecorder page;
        page.attach(*model);
        QSignalSpy errors(model.get(), &WebMapModel::error);
        QSignalSpy finished(model.get(), &WebMapModel::finished);
        // Route 1 has a single location and comes first. Route 2 is complete and could be
        // calculated, but the pass stops before it, as the missing calcRoute shows.
        model->addLocation(kDallas, 1);
        model->addLocation(kDallas, 2);
        model->addLocation(kFortWorth, 2);
        initialize(*model);
        model->calc();
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.first().first().toString(), QStringLiteral("Error: Please set at least 2 locations."));
        // If the unreached route were not counted, the model would go on waiting for its result
        // and this signal would not come.
        QCOMPARE(finished.size(), 1);
        QCOMPARE(page.last("calcRoute"), -1);
    }

    // --- Trimble results and save check ---

    void trimbleRouteChanged()
    {
        TrimbleWebMapModel model;
        PageRecorder page;
        page.attach(model);
        QSignalSpy finished(&model, &WebMapModel::finished);
        QSignalSpy distance(&model, &WebMapModel::distanceChanged);
        model.addLocation(kDallas, 4);
        model.addLocation(kFortWorth, 4);
        model.addLocation(kDallas, 5);
        model.addLocation(kFortWorth, 5);
        // Route 5 is locked without stored polylines, so the pass calculates it, but its result
        // may serve for drawing only. The metrics set next are the ones that must survive.
        model.setLocked(true, 5);
        model.setRouteMetrics(99, 1, 2, 5);
        initialize(model);
        model.calc();

        // The result as the page reports it, in two legs with a via point between them. The legs
        // differ on purpose: the second has no tollDistance, which has to count as nothing and
        // must not spoil the sum.
        const QVariantMap result = QJsonDocument::fromJson(R"({
            "_routePolylineDistances": [10, 4],
            "_stopPoints": [{"lat": 32.7767, "lon": -96.797, "waypoint": true},
                            {"lat": 32.77, "lon": -97.0, "waypoint": false},
                            {"lat": 32.7555, "lon": -97.3308, "waypoint": true}],
            "_routePolylines": ["aa", "bb"],
            "_legMetrics": [{"milesPerState": {"TX": 10}, "tollDistance": 2, "tollCost": 3.5},
                            {"milesPerState": {"TX": 4}, "tollCost": 4.25}]})").object().toVariantMap();
        model.onRouteCalculationStarted(4);
        model.onRouteChanged(result, 4);
        // The totals add up the legs: 10 + 4 = 14 for the distance, 2 for the toll distance from
        // the first leg alone, and 3.5 + 4.25 = 7.75 for the cost. The distance between stops has
        // one entry of 14, since the via point does not end a stretch.
        QCOMPARE(model.distance(4), 14.0);
        QCOMPARE(model.tollDistance(4), 2.0);
        QCOMPARE(model.tollCost(4), 7.75);
        QCOMPARE(model.pointsDistance(4), QList<double>{14.0});
        const QList<QGeoLocation> points = model.coordinates(4);
        QCOMPARE(points.size(), 3);
        QCOMPARE(points.at(2).coordinate().longitude(), -97.3308);
        // The page's waypoint flag is turned back into the altitude mark: NaN for a stop and 0 for
        // a via point. The route can therefore be calculated again from these coordinates.
        QVERIFY(std::isnan(points.at(0).coordinate().altitude()));
        QCOMPARE(points.at(1).coordinate().altitude(), 0.0);
        QCOMPARE(model.routeJson(4).value("calculatedBy").toString(), QStringLiteral("trimble"));
        // The u suffix matters here: the signal carries an unsigned route id, and the list has to
        // match it as a variant of that type.
        QVERIFY(distance.contains(QVariantList{4u}));

        // The locked route gives way to a fixed line; its record stays.
        model.onRouteChanged(result, 5);
        const int call = page.last("drawRoutePolylines");
        QVERIFY(call >= 0);
        QCOMPARE(page.argumentJson(call, 0), QJsonValue(QJsonArray{"aa", "bb"}));
        // The last argument is true for a route drawn from a fresh result, whereas a route drawn
        // from its stored polylines gets false in the test on locked routes above.
        QCOMPARE(page.argument(call, 5).toBool(), true);
        QCOMPARE(model.distance(5), 99.0);
        // Two routes were in the pass and both have answered, so it has ended once. Counting the
        // locked route too is what lets it end.
        QCOMPARE(finished.size(), 1);

        // A result for a route that is gone changes nothing.
        model.onRouteChanged(result, 6);
        QCOMPARE(finished.size(), 1);
    }

    void trimbleSaveCheck_data()
    {
        QTest::addColumn<QVariantList>("legs");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("refused");

        // A leg counts as reported once it has its miles per state. The second row pairs such a
        // leg with one that has just a toll cost, which is enough to hold back the save.
        const QVariantMap reported{{"milesPerState", QVariantMap{{"TX", 5.0}}}};
        QTest::newRow("no legs yet") << QVariantList() << false << true;
        QTest::newRow("a leg without a state report") << QVariantList{reported, QVariantMap{{"tollCost", 1.0}}} << false << true;
        QTest::newRow("every leg reported") << QVariantList{reported, reported} << false << false;
        // No legs at all, as in the first row, but locked: the stored record will not change, so
        // there is no report to wait for.
        QTest::newRow("a locked route never blocks") << QVariantList() << true << false;
    }

    void trimbleSaveCheck()
    {
        QFETCH(QVariantList, legs);
        QFETCH(bool, locked);
        QFETCH(bool, refused);

        TrimbleWebMapModel model;
        model.addLocation(kDallas, 1);
        model.addLocation(via(32.77, -97.0), 1);
        model.addLocation(kFortWorth, 1);
        // Without legs nothing is stored, so the route stays as it is before any calculation. The
        // legs are otherwise given a polyline each, and the rows then differ in their reports
        // alone.
        if (!legs.isEmpty()) {
            QVariantList stored;
            for (const QVariant &leg : legs) {
                QVariantMap map = leg.toMap();
                map.insert("polyline", "ab");
                stored.append(map);
            }
            model.setRoutePolylines(stored, 1);
        }
        model.setLocked(locked, 1);
        QSignalSpy errors(&model, &WebMapModel::error);
        QSignalSpy prepared(&model, &WebMapModel::savePreparationFinished);

        // True means that the save has to wait or cannot go ahead, and false that it may proceed
        // at once. The expected value is therefore the refusal and not a success.
        QCOMPARE(model.prepareForSave(), refused);
        // Since nothing is signalled inside the call, a caller can first act on the return value
        // and then receive the outcome through savePreparationFinished.
        QCOMPARE(errors.size(), 0);   // the refusal follows on the next turn
        if (refused) {
            QVERIFY(prepared.wait(2000));
            // The signal's argument is false for a refused save, and the explaining text arrives
            // through error() in the same turn.
            QCOMPARE(prepared.first().first().toBool(), false);
            QCOMPARE(errors.size(), 1);
            QCOMPARE(errors.first().first().toString(),
                     QStringLiteral("Wait for Trimble segment reports to finish. If calculation failed, recalculate the route."));
        }
    }

    void trimblePageErrors_data()
    {
        QTest::addColumn<QString>("reported");
        QTest::addColumn<QString>("shown");
        // An error without text is shown as a hint at the key, so the user does not get an empty
        // message.
        QTest::newRow("empty") << "" << "Check your maps API key!";
        QTest::newRow("text") << "Route failed" << "Route failed";
    }

    void trimblePageErrors()
    {
        QFETCH(QString, reported);
        QFETCH(QString, shown);
        TrimbleWebMapModel model;
        model.addLocation(kDallas, 1);
        model.addLocation(kFortWorth, 1);
        initialize(model);
        model.calc();
        QSignalSpy errors(&model, &WebMapModel::error);
        QSignalSpy finished(&model, &WebMapModel::finished);
        model.onError(reported);
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.first().first().toString(), shown);
        // One route is in the pass, so the page's error ends it. Otherwise the map would go on
        // processing for a result that will not come.
        QCOMPARE(finished.size(), 1);
    }

    // --- factory ---

    void factory_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QVariant>("routingType");   // invalid: unset
        QTest::addColumn<QString>("className");      // empty: no model
        QTest::addColumn<uint>("typeRouting");

        // The routing type is configured for Google as well but has no effect there: the model
        // stays at 0, while the next row turns the same setting into 2 for Trimble.
        QTest::newRow("google") << "google" << QVariant(QStringLiteral("2")) << "GoogleWebMapModel" << 0u;
        QTest::newRow("trimble") << "trimble" << QVariant(QStringLiteral("2")) << "TrimbleWebMapModel" << 2u;
        QTest::newRow("trimble, routing type unset") << "trimble" << QVariant() << "TrimbleWebMapModel" << 0u;
        // A type that is not known falls back to 0, the same value as when the setting is missing.
        QTest::newRow("trimble, unknown routing type") << "trimble" << QVariant(QStringLiteral("-1")) << "TrimbleWebMapModel" << 0u;
        // The provider's name is compared exactly, so a capital letter is enough to get no model.
        QTest::newRow("Google") << "Google" << QVariant() << "" << 0u;
        QTest::newRow("empty") << "" << QVariant() << "" << 0u;
        QTest::newRow("osm") << "osm" << QVariant() << "" << 0u;
    }

    void factory()
    {
        QFETCH(QString, provider);
        QFETCH(QVariant, routingType);
        QFETCH(QString, className);
        QFETCH(uint, typeRouting);

        // The configuration is one object for the whole process. Each row therefore sets all the
        // values the factory is tested on, and does not rely on what an earlier row left there.
        ConfigurationManager &config = ConfigurationManager::instance();
        config.setServerValue(ConfigurationManager::MapProvider, provider, 0);
        config.setServerValue(ConfigurationManager::MapKey, kMapKey, 0);
        config.setServerValue(ConfigurationManager::MapRoutingType, routingType, 0);
        config.setServerValue(ConfigurationManager::MapAvoidTolls, true, 0);
        config.setServerValue(ConfigurationManager::MapAvoidHighways, false, 0);
        config.setServerValue(ConfigurationManager::MapHighwayOnly, true, 0);
        config.setServerValue(ConfigurationManager::MapCloseBorders, false, 0);

        QObject parent;
        WebMapModelFactory factory;
        QObject *made = factory.model(&parent);
        if (className.isEmpty()) {
            QVERIFY(!made);
            return;
        }
        QVERIFY(made);
        // The parent owns the model and deletes it at the end of the test, so it is not held in a
        // smart pointer here.
        QCOMPARE(made->parent(), &parent);
        QCOMPARE(QString::fromLatin1(made->metaObject()->className()), className);
        auto *model = qobject_cast<WebMapModel *>(made);
        // Read once: a later change reaches only models made afterwards.
        config.setServerValue(ConfigurationManager::MapKey, QStringLiteral("changed"), 0);
        QCOMPARE(model->mapKey, kMapKey);
        QCOMPARE(model->avoidTolls, true);
        QCOMPARE(model->avoidHighways, false);
        QCOMPARE(model->highwayOnly, true);
        const bool trimble = provider == QLatin1String("trimble");
        // Closed borders were configured as false. Trimble takes that value over, while the Google
        // model does not use the setting and keeps its default of true.
        QCOMPARE(model->bordersClose, !trimble);   // Google keeps the default
        QCOMPARE(model->showTollInfo, trimble);
        QCOMPARE(model->typeRouting, typeRouting);

        // Without a parent the caller owns the model, hence the unique_ptr.
        std::unique_ptr<QObject> orphan(factory.model());
        QVERIFY(orphan);
        QVERIFY(!orphan->parent());
    }

    // --- Google against the stand-in ---

    void googleRequest()
    {
        auto model = googleRoute();
        PageRecorder page;
        page.attach(*model);
        QSignalSpy distance(model.get(), &WebMapModel::distanceChanged);
        QSignalSpy errors(model.get(), &WebMapModel::error);
        // Kept in a variable because the journal's body is compared with it below: the model has
        // to pass the page's body on without adding or changing anything.
        const QVariantMap body = computeBody(model->coordinates(1));
        model->requestRoute(body, {true}, 1, 9, Constants::routeQualityHigh);
        QTRY_VERIFY_WITH_TIMEOUT(page.last("routeCalculated") >= 0, 10000);
        QCOMPARE(errors.size(), 0);

        const QJsonArray calls = routeCalls();
        // One call from the page makes exactly one request. The journal was cleared in init(), so
        // the exact count holds.
        QCOMPARE(calls.size(), 1);
        const QJsonObject headers = calls.first().toObject().value("headers").toObject();
        QCOMPARE(headers.value("content-type").toString(), QStringLiteral("application/json"));
        QCOMPARE(headers.value("x-goog-api-key").toString(), kMapKey);
        QCOMPARE(headers.value("x-goog-fieldmask").toString(), QString::fromLatin1(Constants::routeFieldMask));
        // The request goes to the maps service and not to the application's own server, so it
        // carries the maps key and neither the session's authorization nor the tenant.
        QVERIFY(!headers.contains("authorization"));
        QVERIFY(!headers.contains("x-tenant-id"));
        QCOMPARE(StandInServer::bodyOf(calls.first()), QJsonObject::fromVariantMap(body));

        const int call = page.last("routeCalculated");
        // The answer goes back to the page with the route id and the generation of the request,
        // here 1 and 9, so the page can match it to what it asked for.
        QCOMPARE(page.argument(call, 0).toInt(), 1);
        QCOMPARE(page.argument(call, 1).toInt(), 9);
        QCOMPARE(page.argumentJson(call, 2).toArray().size(), 1);
        // About 31 great-circle miles, times the stand-in's road factor.
        QVERIFY2(model->distance(1) > 36 && model->distance(1) < 39, qPrintable(QString::number(model->distance(1))));
        QCOMPARE(model->pointsDistance(1).size(), 1);
        QVERIFY(distance.contains(QVariantList{1u}));
    }

    // A locked route without complete stored polylines is calculated and drawn,
    // and its record stays as stored.
    void googleLockedRouteKeepsRecord()
    {
        auto model = googleRoute();
        PageRecorder page;
        page.attach(*model);
        QSignalSpy finished(model.get(), &WebMapModel::finished);
        model->setLocked(true, 1);
        model->setRouteMetrics(50.5, 0, 0, 1);
        // Opens the pass that finished() will close. With no stored polylines the locked route
        // cannot be drawn from its record and has to wait for an answer.
        model->calc();
        request(*model, 1, 3);
        QVERIFY(finished.wait(10000));
        const int call = page.last("routeCalculated");
        QVERIFY(call >= 0);
        QCOMPARE(page.argument(call, 1).toInt(), 3);
        QCOMPARE(page.argumentJson(call, 2).toArray().size(), 1);
        // The new line is on the page, but the stored 50.5 miles stay, and no distances between
        // stops are entered from the answer.
        QCOMPARE(model->distance(1), 50.5);
        QCOMPARE(model->pointsDistance(1), QList<double>());
    }

    // Dragging twice quickly: the first, slower answer is dropped.
    void googleNewestRequestWins()
    {
        auto model = googleRoute();
        PageRecorder page;
        page.attach(*model);
        // The script holds one entry and so delays just the first request, by 800 milliseconds,
        // before it is answered normally. The second request gets its answer earlier.
        server->script("POST", "/directions/v2:computeRoutes", {QJsonObject{{"pass", true}, {"delayMs", 800}}});
        // Counts the replies at the network manager, because the dropped answer leaves no trace at
        // the model. Waiting for the second reply there makes sure that the slow one has ended
        // before the calls are counted.
        QSignalSpy replies(session->manager()->apiManager(), &QNetworkAccessManager::finished);
        request(*model, 1, 1, Constants::routeQualityOverview);
        request(*model, 1, 2, Constants::routeQualityOverview);
        QTRY_COMPARE_WITH_TIMEOUT(replies.size(), 2, 10000);
        QCOMPARE(page.names().count("routeCalculated"), 1);
        QCOMPARE(page.argument(page.last("routeCalculated"), 1).toInt(), 2);
    }

    // The rows follow the order in which an answer is judged. A status from the table gives its
    // code and explanation, an unknown status is shown as it is, and an error without a status
    // shows its message. A body that is not JSON counts as invalid, and a readable answer without
    // a usable line as no result.
    void googleFailures_data()
    {
        QTest::addColumn<QJsonObject>("answer");   // scripted; empty: the real route
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("exact");           // else: expected is a part of the text

        const QString denied = GoogleWebMapModel::statusMessage("PERMISSION_DENIED");
        const QString zero = QStringLiteral("(ZERO_RESULTS) ") + GoogleWebMapModel::statusMessage("ZERO_RESULTS");
        const QString invalid = QStringLiteral("Google Routes API returned an invalid response.");
        QTest::newRow("wrong key") << QJsonObject() << "not-a-key" << "(PERMISSION_DENIED) " + denied << true;
        QTest::newRow("status outside the table")
            << QJsonObject{{"status", 400}, {"body", QJsonObject{{"error", QJsonObject{{"status", "FAILED_PRECONDITION"}}}}}}
            << kMapKey << "FAILED_PRECONDITION" << true;
        QTest::newRow("message only")
            << QJsonObject{{"status", 200}, {"body", QJsonObject{{"error", QJsonObject{{"message", "Quota gone"}}}}}}
            << kMapKey << "Quota gone" << true;
        QTest::newRow("not JSON") << QJsonObject{{"status", 200}, {"body", "routes!"}, {"contentType", "text/plain"}}
                                  << kMapKey << invalid << true;
        QTest::newRow("empty body") << QJsonObject{{"status", 200}, {"body", ""}, {"contentType", "text/plain"}}
                                    << kMapKey << invalid << true;
        QTest::newRow("HTML error page")
            << QJsonObject{{"status", 502}, {"body", "<html><body>Bad gateway</body></html>"}, {"contentType", "text/html"}}
            << kMapKey << "server replied" << false;
        QTest::newRow("routes as an object") << QJsonObject{{"status", 200}, {"body", QJsonObject{{"routes", QJsonObject()}}}}
                                             << kMapKey << zero << true;
        QTest::newRow("no routes") << QJsonObject{{"status", 200}, {"body", QJsonObject{{"routes", QJsonArray()}}}}
                                   << kMapKey << zero << true;
        // A route is there, but its legs are empty and nothing could be drawn, so it is treated
        // like an answer without routes.
        QTest::newRow("a route without polylines")
            << QJsonObject{{"status", 200}, {"body", QJsonObject{{"routes", QJsonArray{QJsonObject{{"legs", QJsonArray()}}}}}}}
            << kMapKey << zero << true;
        QTest::newRow("connection dropped") << QJsonObject{{"drop", true}} << kMapKey << "" << false;
    }

    void googleFailures()
    {
        QFETCH(QJsonObject, answer);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        QFETCH(bool, exact);

        auto model = googleRoute(key);
        // Opens the pass before the spies are made, so the error and the finish they record belong
        // to the request and not to the start of the calculation.
        model->calc();
        QSignalSpy errors(model.get(), &WebMapModel::error);
        QSignalSpy finished(model.get(), &WebMapModel::finished);
        // A dropped connection is tried again by the network layer: every attempt drops.
        if (!answer.isEmpty())
            server->script("POST", "/directions/v2:computeRoutes", {answer}, answer.contains("drop"));
        request(*model, 1, 1);
        QVERIFY(finished.wait(10000));
        QCOMPARE(errors.size(), 1);
        const QString shown = errors.first().first().toString();
        if (exact)
            QCOMPARE(shown, expected);
        else
            QVERIFY2(shown.contains(expected) && !shown.isEmpty(), qPrintable(shown));
        // The text is shown to the user, so the key must not appear in it, not even when the
        // server refused that very key.
        QVERIFY(!shown.contains(key));
        // A failed request leaves no distance behind, so a value cannot be mistaken for a
        // calculated one.
        QCOMPARE(model->distance(1), 0.0);
    }

    // An address the gazetteer does not know is NOT_FOUND.
    void googleUnknownAddress()
    {
        auto model = googleRoute();
        QSignalSpy errors(model.get(), &WebMapModel::error);
        QSignalSpy finished(model.get(), &WebMapModel::finished);
        model->calc();
        // The destination is a valid position taken from the route, so the unknown origin is the
        // one reason for the failure. The address form also differs from the positions used in the
        // other requests.
        const QVariantMap body{{"origin", QVariantMap{{"address", "Nowhere Street 1, Atlantis"}}},
                               {"destination", computeBody(model->coordinates(1)).value("destination")}};
        model->requestRoute(body, {true}, 1, 1, Constants::routeQualityHigh);
        QVERIFY(finished.wait(10000));
        QCOMPARE(errors.first().first().toString(),
                 QStringLiteral("(NOT_FOUND) ") + GoogleWebMapModel::statusMessage("NOT_FOUND"));
    }

    void googleTimeout()
    {
        auto model = googleRoute();
        // Three times work together: the request gives up after 150 milliseconds, the server would
        // answer after 3000, and the test waits 2500. If the timeout had no effect, the wait would
        // run out before the answer and the test would fail.
        model->transferTimeout = 150;
        model->calc();
        QSignalSpy errors(model.get(), &WebMapModel::error);
        QSignalSpy finished(model.get(), &WebMapModel::finished);
        server->script("POST", "/directions/v2:computeRoutes", {QJsonObject{{"pass", true}, {"delayMs", 3000}}});
        request(*model, 1, 1);
        QVERIFY(finished.wait(2500));
        QCOMPARE(errors.size(), 1);
        QVERIFY(!errors.first().first().toString().isEmpty());
    }

    // A route last computed at overview quality is computed again at high quality
    // before its miles are saved: once on success, not at all on failure.
    void googleHighQualityBeforeSave_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("recalculation succeeds") << false;
        QTest::newRow("recalculation fails") << true;
    }

    void googleHighQualityBeforeSave()
    {
        QFETCH(bool, fails);
        auto model = googleRoute();
        PageRecorder page;
        page.attach(*model);
        QSignalSpy distance(model.get(), &WebMapModel::distanceChanged);
        // Brings the route into the state the test needs: it has a distance, but one computed at
        // overview quality.
        request(*model, 1, 1, Constants::routeQualityOverview);
        QTRY_VERIFY_WITH_TIMEOUT(page.last("routeCalculated") >= 0, 10000);

        const QString saveMiles = QStringLiteral("orders/77/movements/save-miles");
        QSignalSpy prepared(model.get(), &WebMapModel::savePreparationFinished);
        // The number of calls so far is also the index of the next one, so the name and the
        // arguments of the call that saveMiles() causes can be read at this position.
        const int before = page.callCount();
        model->saveMiles(77);
        QCOMPARE(page.callCount(), before + 1);
        QCOMPARE(page.name(before), QStringLiteral("calcRoute"));
        QCOMPARE(page.argument(before, 3).toString(), Constants::routeQualityHigh);
        // The overview distance is dropped as soon as the recalculation begins, so it cannot be
        // saved as if it were the precise one.
        QCOMPARE(model->distance(1), 0.0);
        QVERIFY(model->prepareForSave());   // still preparing

        if (fails)
            server->script("POST", "/directions/v2:computeRoutes", {QJsonObject{{"status", 503}, {"body", QJsonObject{{"error", QJsonObject{{"status", "UNAVAILABLE"}}}}}}});
        // The page's answer to the calcRoute above, with a higher generation than the first
        // request. The outcome of this request decides whether the waiting save goes ahead.
        request(*model, 1, 2, Constants::routeQualityHigh);
        QVERIFY(prepared.wait(10000));
        // The signal tells success or failure, unlike the return value of prepareForSave(), which
        // tells whether there is still something to prepare.
        QCOMPARE(prepared.first().first().toBool(), !fails);
        QCOMPARE(model->prepareForSave(), fails);   // a failed route is still at overview quality
        // A later post of the same model marks the point by which a save would have arrived.
        const QString sentinel = QStringLiteral("orders/77/preplanning-miles");
        model->savePreplanningMiles(77);
        // Once this post has arrived, a save sent before it would normally have arrived too. That
        // gives the check for zero saves below a definite moment and spares a fixed pause.
        QTRY_COMPARE_WITH_TIMEOUT(server->journal(sentinel, "POST").size(), 1, 10000);
        if (!fails)
            QTRY_COMPARE_WITH_TIMEOUT(server->journal(saveMiles, "POST").size(), 1, 10000);
        // Exactly one save on success, although the preparation was asked for more than once, and
        // none after a failure, when the precise miles are missing.
        QCOMPARE(server->journal(saveMiles, "POST").size(), fails ? 0 : 1);
    }
};

// No GUI application is needed, since the models send their statements to a recorder instead of a
// browser page. The moc output is included below for the class defined in this source file.
QTEST_GUILESS_MAIN(MapProvidersTest)
#include "tst_mapproviders.moc"
