// The maps core without a network: the route store's reads, the calculation gate,
// markers and their statements as a page receives them, the completion count,
// clearing, the per-route setters, stored polylines, calculated coordinates, the
// route JSON forms, addresses, and the three route reply parsers.
#include "gui/models/maps/formataddress.h"
#include "gui/models/maps/googleroutehandler.h"
#include "gui/models/maps/pagestatement.h"
#include "gui/models/maps/trimbleroutehandler.h"
#include "testmapmodel.h"

#include <QGeoAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <limits>

namespace {

// A two-argument QGeoCoordinate leaves the altitude NaN, and that is what makes the location a
// stop for isVia(). With an empty street the location keeps its default address, so tests can tell
// a stop that has an address from one that has none.
QGeoLocation stop(double latitude, double longitude, const QString &street = {})
{
    QGeoLocation location;
    location.setCoordinate(QGeoCoordinate(latitude, longitude));
    if (!street.isEmpty()) {
        QGeoAddress address;
        address.setStreet(street);
        location.setAddress(address);
    }
    return location;
}

// The altitude carries the via flag: any number marks a via point and NaN marks a stop. Zero is
// enough, because isVia() looks only at whether the altitude is a number. Leaving out the third
// argument would turn every via point in these tests into a stop.
QGeoLocation via(double latitude, double longitude)
{
    QGeoLocation location;
    location.setCoordinate(QGeoCoordinate(latitude, longitude, 0));
    return location;
}

// The bare-coordinate twin of via(), for lists of calculated coordinates, which carry no address.
QGeoCoordinate viaPoint(double latitude, double longitude)
{
    return QGeoCoordinate(latitude, longitude, 0);
}

// QGeoCoordinate's own equality compares altitudes too and treats two NaN altitudes as equal.
// Comparing a result with a two-argument QGeoCoordinate therefore also checks that the result is a
// stop.
bool isVia(const QGeoCoordinate &coordinate)
{
    return !std::isnan(coordinate.altitude());
}

// A route with `count` stops under routeId.
void addRoute(TestMapModel &model, uint routeId, int count)
{
    // The first addLocation() under an id creates the route and later ones append to it, so a
    // count of 0 leaves the id missing. Stop i lies at (32 + i, -96 - i), which keeps the stops of
    // one route distinct.
    for (int i = 0; i < count; ++i)
        model.addLocation(stop(32.0 + i, -96.0 - i), routeId);
}

// Stands in for the page reporting through its title that it is ready. Until this runs the model
// holds calculations and marker draws back; a calc() made earlier is carried out from inside this
// call.
void initialize(TestMapModel &model)
{
    model.onTitleChanged(QStringLiteral("Initialized"));
}

// The map has no "milesPerState" key, which matters to routeJson(): a first leg built here is not
// labelled as calculated by trimble.
QVariantMap leg(const QString &polyline, double miles)
{
    return {{"polyline", polyline}, {"distance", miles}};
}

// Text that does not parse gives a null document and so an empty object, without any error. A typo
// in a JSON literal therefore shows up as a handler result with no legs, not as a failure here.
QJsonObject parse(const char *json)
{
    return QJsonDocument::fromJson(json).object();
}

} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data runs before its
// namesake and supplies the rows, and the namesake then runs once per row, reading the columns by
// name with QFETCH. The class has no fields: every test builds its own model, record or handler,
// so no state passes from one test or row to the next.
class MapsTest : public QObject
{
    Q_OBJECT

private slots:
    // --- route store ---
    void missingRoutesReadAsDefaultsAndStayMissing()
    {
        TestMapModel model;
        model.addLocation(stop(1, 2), 3);
        model.setRouteMetrics(250.5, 10, 4.25, 3);

        // Without an id the getter must not fall back to the one route that exists: route 3 holds
        // 250.5, yet the answer is the default 0.
        QCOMPARE(model.distance(), 0.0);
        QCOMPARE(model.distance(3), 250.5);
        QCOMPARE(model.tollCost(3), 4.25);
        QVERIFY(model.coordinates(7).isEmpty());
        QVERIFY(model.pointsDistance(9).isEmpty());
        // Ids 7 and 9 were read just above. A lookup that inserted a default record on a miss
        // would raise this count and would later add empty routes to a calculation pass.
        QCOMPARE(model.routeCount(), 1);
        QVERIFY(!model.hasRoute(0));

        // The page reaches the getters by name, with and without a route id.
        double miles = -1;
        QVERIFY(QMetaObject::invokeMethod(&model, "distance", Q_RETURN_ARG(double, miles), Q_ARG(uint, 3)));
        QCOMPARE(miles, 250.5);
        // The variable still holds 250.5 from the previous call, so reading 0 afterwards proves
        // that the call without an id ran and wrote its result.
        QVERIFY(QMetaObject::invokeMethod(&model, "distance", Q_RETURN_ARG(double, miles)));
        QCOMPARE(miles, 0.0);

        // A missing route reads as a default record: saving enabled, not locked, order -1 for no
        // position, and an invalid QVariant for no start waypoint.
        const RouteRecord record = model.record(42);
        QVERIFY(record.saveEnabled);
        QVERIFY(!record.locked);
        QVERIFY(!record.storedPolylinesValid);
        QCOMPARE(record.order, -1);
        QVERIFY(!record.startWaypointId.isValid());
        QVERIFY(model.bordersClose);
        QVERIFY(!model.highwayOnly);
    }

    void hazMatTypeSignalsOnlyChanges()
    {
        TestMapModel model;
        QSignalSpy changed(&model, &RoutesInterface::hazMatTypeChanged);
        // The property starts at 0, so writing 0 is no change and must stay silent. Of the two
        // writes of 4 below, only the first one signals.
        model.setProperty("hazMatType", 0u);
        QCOMPARE(changed.size(), 0);
        model.setProperty("hazMatType", 4u);
        model.setProperty("hazMatType", 4u);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(model.hazMatType(), 4u);
    }

    void clearRouteResultsKeepsTheRoute()
    {
        // Every field gets a value that differs from its default, so that a field which is wrongly
        // kept or wrongly cleared shows.
        RouteRecord record;
        record.distance = 12;
        record.tollDistance = 3;
        record.tollCost = 1.5;
        record.pointsDistance = {12};
        record.coordinates = {stop(1, 2), stop(3, 4)};
        record.polylines = {"abc"};
        record.legDistances = {12};
        record.legs = {QVariantMap{{"milesPerState", QVariantMap()}}};
        record.locked = true;
        record.order = 2;
        // Clears what a calculation produced: the distances, the tolls, pointsDistance and legs.
        // The locations, the lock and the order stay, and so do polylines and legDistances, even
        // though setRoutePolylines() fills those two together with legs. After this call legs can
        // therefore be empty while polylines is not.
        RoutesInterface::clearRouteResults(record);
        QCOMPARE(record.distance, 0.0);
        QCOMPARE(record.tollDistance, 0.0);
        QCOMPARE(record.tollCost, 0.0);
        QVERIFY(record.pointsDistance.isEmpty());
        QVERIFY(record.legs.isEmpty());
        QCOMPARE(record.coordinates.size(), 2);
        QCOMPARE(record.polylines, QStringList{"abc"});
        QCOMPARE(record.legDistances, QList<double>{12});
        QVERIFY(record.locked);
        QCOMPARE(record.order, 2);
    }

    void totalsSumEveryRoute()
    {
        TestMapModel model;
        QCOMPARE(model.totalDistance(), 0.0);
        addRoute(model, 1, 2);
        addRoute(model, 2, 2);
        model.setRouteMetrics(100, 10, 5.5, 1);
        model.setRouteMetrics(50.25, 0, 1, 2);
        // Locking must not take a route out of the totals. Route 2 is locked and still counts: 100
        // + 50.25 = 150.25 miles and 5.5 + 1 = 6.5 in tolls.
        model.setLocked(true, 2);
        QCOMPARE(model.property("totalDistance").toDouble(), 150.25);
        QCOMPARE(model.property("totalTollDistance").toDouble(), 10.0);
        QCOMPARE(model.property("totalTollCost").toDouble(), 6.5);
    }

    // --- calculation gate, markers and completion ---
    void calculationWaitsForThePage()
    {
        TestMapModel model;
        addRoute(model, 1, 2);
        // Calls made before the page is ready are remembered as a single request, not queued: two
        // calls here lead to one pass once the title arrives.
        model.calc();
        model.calc();
        QCOMPARE(model.passes, 0);
        initialize(model);
        QCOMPARE(model.passes, 1);
        // The pending request was used up by the first initialization, so a repeated title must
        // not start another pass.
        initialize(model);
        QCOMPARE(model.passes, 1);
        model.calc();
        QCOMPARE(model.passes, 2);

        // setRouteLocations calculates as calc() does.
        model.setRouteLocations({stop(1, 1), stop(2, 2)}, 1);
        QCOMPARE(model.passes, 3);
    }

    void markersWinOverRoutes_data()
    {
        // The order of page readiness and calc() must not change the outcome. Both rows expect the
        // same two statements and one finished signal; only the moment of sending differs.
        QTest::addColumn<bool>("initializedFirst");
        QTest::newRow("page ready") << true;
        QTest::newRow("page initialized later") << false;
    }
    void markersWinOverRoutes()
    {
        QFETCH(bool, initializedFirst);
        TestMapModel model;
        // The spies are attached before the page is initialized, so the counts below also cover
        // anything that initializing itself sends.
        QSignalSpy statements(&model, &WebMapModel::runJavaScript);
        QSignalSpy finished(&model, &WebMapModel::finished);
        if (initializedFirst)
            initialize(model);
        addRoute(model, 1, 2);
        addRoute(model, 2, 3);
        model.addMarker("Truck 7", "Unit 7", QGeoCoordinate(41.978611, -87.904722));
        // Both routes could be calculated, but a single marker is enough to switch this call from
        // calculating to drawing. The pass counter therefore stays at 0 below.
        model.calc();
        if (!initializedFirst) {
            QCOMPARE(statements.size(), 0);
            initialize(model);
        }
        QCOMPARE(model.passes, 0);
        QCOMPARE(statements.size(), 2);
        // Coordinates are written with six significant digits, not six decimals: 41.978611 becomes
        // 41.9786 and -87.904722 becomes -87.9047.
        QCOMPARE(statements.at(0).at(0).toString(), QStringLiteral("addMarker(\"Truck 7\",\"Unit 7\",41.9786,-87.9047);"));
        QCOMPARE(statements.at(1).at(0).toString(), QStringLiteral("fitMarkers();"));
        // Drawing markers finishes at once. No route is on its way, so no completeRoute() call is
        // needed.
        QCOMPARE(finished.size(), 1);
    }

    void markerStatementsCarryTheValues_data()
    {
        // The name has to reach the page unchanged, while in the info text each CR LF pair arrives
        // as <br/>. That is why only the info has a separate column for what is received.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("info");
        QTest::addColumn<QString>("receivedInfo");

        QTest::newRow("quote and CR LF") << "O'Hare" << "Gate 'A'\r\nDock 3" << "Gate 'A'<br/>Dock 3";
        QTest::newRow("double quotes") << "\"Big\" truck" << "say \"hi\"" << "say \"hi\"";
        // The name ends in a backslash. Written without escaping, it would swallow the closing
        // quote of its string literal and run the rest of the statement into the name. The info
        // text holds a quote, a parenthesis and a semicolon that must likewise arrive as plain
        // text.
        QTest::newRow("backslash ending the name") << "C:\\" << "a\\');alert(1);//" << "a\\');alert(1);//";
        QTest::newRow("lone LF stays a line feed") << "n" << "one\ntwo\r\nthree" << "one\ntwo<br/>three";
        // Only a CR directly followed by LF is replaced. In "b\r\r\nc" the first CR stands alone
        // and stays, and the second one pairs with the LF, which gives "b\r<br/>c".
        QTest::newRow("lone CR stays a carriage return") << "r" << "a\rb\r\r\nc\r" << "a\rb\r<br/>c\r";
        QTest::newRow("CR LF at both ends") << "e" << "\r\nmid\r\n" << "<br/>mid<br/>";
        // U+2028 and U+2029 are line terminators in JavaScript, so a statement that carries them
        // raw depends on the engine accepting them inside a string literal.
        QTest::newRow("line and paragraph separators") << QString::fromUtf16(u"a\u2028b") << QString::fromUtf16(u"c\u2029d")
                                                       << QString::fromUtf16(u"c\u2029d");
        // Markup in the info text is passed on as it is; it is not turned into entities.
        QTest::newRow("script end tag") << "</script>" << "<b>bold</b>" << "<b>bold</b>";
        QTest::newRow("control characters") << QString::fromUtf16(u"tab\there\u0001") << QString::fromUtf16(u"bell\u0007\u001f")
                                            << QString::fromUtf16(u"bell\u0007\u001f");
        // A lone surrogate is a valid QString element but has no UTF-8 form, so a detour through
        // UTF-8 would replace it and the name would no longer match. The emoji is a proper
        // surrogate pair and must stay whole.
        QTest::newRow("unpaired surrogate") << QString(QChar(0xd800)) + "x" << QString::fromUtf16(u"emoji \U0001F69A")
                                            << QString::fromUtf16(u"emoji \U0001F69A");
    }
    void markerStatementsCarryTheValues()
    {
        QFETCH(QString, name);
        QFETCH(QString, info);
        QFETCH(QString, receivedInfo);
        TestMapModel model;
        initialize(model);
        PageRecorder page;
        // Each statement the model emits is run by the recorder, so the test checks the values
        // that a script engine receives instead of the spelling of the escapes.
        connect(&model, &WebMapModel::runJavaScript, &model, [&page](const QString &script) { page.run(script); });
        model.addMarker(name, info, QGeoCoordinate(32.7767, -96.797));
        model.calc();

        QVERIFY2(page.errors.isEmpty(), qPrintable(page.errors.join('\n')));
        QCOMPARE(page.callCount(), 2);
        QCOMPARE(page.name(0), QStringLiteral("addMarker"));
        QCOMPARE(page.argument(0, 0).toString(), name);
        QCOMPARE(page.argument(0, 1).toString(), receivedInfo);
        // Both coordinates fit into six significant digits, so they survive the formatting exactly
        // and can be compared with the values passed in.
        QCOMPARE(page.argument(0, 2).toNumber(), 32.7767);
        QCOMPARE(page.argument(0, 3).toNumber(), -96.797);
        QCOMPARE(page.name(1), QStringLiteral("fitMarkers"));
    }

    void markersAreDrawnInNameOrder()
    {
        TestMapModel model;
        initialize(model);
        PageRecorder page;
        connect(&model, &WebMapModel::runJavaScript, &model, [&page](const QString &script) { page.run(script); });
        model.addMarker("b", "first b", QGeoCoordinate(1, 1));
        // The NaN latitude has to be written as null for the statement to stay valid. The
        // longitude beside it is still a number, so a marker with a partly unusable coordinate is
        // sent, not dropped.
        model.addMarker("a", "a", QGeoCoordinate(std::numeric_limits<double>::quiet_NaN(), 2));
        model.addMarker("b", "second b", QGeoCoordinate(3, 4));
        model.calc();
        QVERIFY2(page.errors.isEmpty(), qPrintable(page.errors.join('\n')));
        // Three additions give two markers, because the second "b" replaces the first; the third
        // call is fitMarkers. "a" was added between the two and is still drawn first.
        QCOMPARE(page.callCount(), 3);
        QCOMPARE(page.argument(0, 0).toString(), QStringLiteral("a"));
        QVERIFY(page.argument(0, 2).isNull());   // a coordinate that is no number
        QCOMPARE(page.argument(1, 1).toString(), QStringLiteral("second b"));
        QCOMPARE(page.argument(1, 2).toNumber(), 3.0);
    }

    // A draw leaves the markers in order; a name added again afterwards replaces
    // its marker, and a new name takes its place in the order.
    void markersAddedAfterADraw()
    {
        TestMapModel model;
        initialize(model);
        PageRecorder page;
        connect(&model, &WebMapModel::runJavaScript, &model, [&page](const QString &script) { page.run(script); });
        model.addMarker("c", "c", QGeoCoordinate(1, 1));
        model.addMarker("a", "a", QGeoCoordinate(2, 2));
        model.calc();
        model.addMarker("a", "new a", QGeoCoordinate(5, 6));
        model.addMarker("b", "b", QGeoCoordinate(3, 3));
        model.addMarker("a", "newest a", QGeoCoordinate(7, 8));
        model.calc();
        QVERIFY2(page.errors.isEmpty(), qPrintable(page.errors.join('\n')));
        // Every draw sends all markers again, not only the new ones. The first draw makes calls 0
        // to 2 (a, c, fitMarkers) and the second makes calls 3 to 6 (a, b, c, fitMarkers), so the
        // checks below start at index 3.
        QCOMPARE(page.callCount(), 3 + 4);
        QCOMPARE(page.argument(3, 0).toString(), QStringLiteral("a"));
        QCOMPARE(page.argument(3, 1).toString(), QStringLiteral("newest a"));
        QCOMPARE(page.argument(3, 2).toNumber(), 7.0);
        QCOMPARE(page.argument(4, 0).toString(), QStringLiteral("b"));
        QCOMPARE(page.argument(5, 0).toString(), QStringLiteral("c"));
        QCOMPARE(page.name(6), QStringLiteral("fitMarkers"));
        QCOMPARE(model.markerCount(), 3);
    }

    void statementNumbers_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("literal");
        QTest::newRow("six significant digits") << 41.978611 << "41.9786";
        QTest::newRow("negative") << -87.904722 << "-87.9047";
        QTest::newRow("whole") << 90.0 << "90";
        // Six significant digits switch to exponent notation from a million upwards. That costs
        // precision but is still a valid JavaScript number.
        QTest::newRow("large") << 1234567.0 << "1.23457e+06";
        // A non-finite value printed as "inf" would be an unknown name to JavaScript and make the
        // whole statement fail, so it is written as null.
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << "null";
    }
    void statementNumbers()
    {
        QFETCH(double, value);
        QFETCH(QString, literal);
        QCOMPARE(PageStatement("f").number(value, 6).toString(), QStringLiteral("f(%1)").arg(literal));
        QJSEngine engine;
        // Checks the expected literal itself: evaluated inside an array it must not raise an
        // error, so a row cannot expect text that JavaScript would reject.
        QVERIFY(!engine.evaluate(QStringLiteral("[%1]").arg(literal)).isError());
    }

    void completionFollowsTheLastRoute_data()
    {
        QTest::addColumn<QList<uint>>("routeIds");
        QTest::newRow("one route") << QList<uint>{4};
        QTest::newRow("two routes") << QList<uint>{1, 2};
        // The first and last ids differ only in the top bit. They have to count as two routes, and
        // the larger one does not fit into a signed int.
        QTest::newRow("three routes, a locked route's id among them") << QList<uint>{5, 9, 0x80000005};
    }
    void completionFollowsTheLastRoute()
    {
        QFETCH(QList<uint>, routeIds);
        TestMapModel model;
        initialize(model);
        for (const uint id : routeIds)
            addRoute(model, id, 2);
        QSignalSpy finished(&model, &WebMapModel::finished);
        // A second pass counts afresh, also when the first one never finished.
        model.calc();
        // Completes all routes but one, so the first pass stays unfinished. With three routes one
        // is left over; if that carried into the next pass, it would take four completions to
        // finish instead of three.
        for (qsizetype i = 1; i < routeIds.size(); ++i)
            model.completeRoute();
        for (int pass = 1; pass <= 2; ++pass) {
            model.calc();
            for (qsizetype i = 0; i < routeIds.size(); ++i) {
                // Checked before every completion: finished must not come early, only with the
                // last route of the pass. The expected pass - 1 also proves that the abandoned
                // pass never emitted it.
                QCOMPARE(finished.size(), pass - 1);
                model.completeRoute();
            }
            QCOMPARE(finished.size(), pass);
        }
        // The abandoned pass counts too: one before the loop and two inside it.
        QCOMPARE(model.passes, 3);
    }

    void passesThatCannotRunStillFinish()
    {
        TestMapModel model;
        initialize(model);
        QSignalSpy finished(&model, &WebMapModel::finished);
        QSignalSpy errors(&model, &WebMapModel::error);
        // With no route to wait for, finished comes from calc() itself. Otherwise a caller waiting
        // for the signal would wait forever.
        model.calc();   // an empty store
        QCOMPARE(finished.size(), 1);

        addRoute(model, 1, 3);
        addRoute(model, 2, 1);   // too short: the pass stops here
        addRoute(model, 3, 2);
        model.calc();
        QCOMPARE(errors.size(), 1);
        QCOMPARE(finished.size(), 1);   // route 1 is still on its way
        // One completion is enough. Route 1 was started before the pass reached route 2, whose
        // single stop makes no leg, and route 3 was never started. If the pass still counted
        // routes 2 and 3, finished would not come here.
        model.completeRoute();
        QCOMPARE(finished.size(), 2);
    }

    void clearTellsThePageWhenItShowsSomething_data()
    {
        QTest::addColumn<int>("routes");
        QTest::addColumn<int>("markers");
        QTest::addColumn<bool>("statement");
        // With nothing on the page there is no statement to send. The distanceChanged signal is
        // expected in every row, this one included.
        QTest::newRow("empty") << 0 << 0 << false;
        QTest::newRow("markers only") << 0 << 2 << true;
        QTest::newRow("routes") << 2 << 0 << true;
        QTest::newRow("routes and markers") << 1 << 1 << true;
    }
    void clearTellsThePageWhenItShowsSomething()
    {
        QFETCH(int, routes);
        QFETCH(int, markers);
        QFETCH(bool, statement);
        TestMapModel model;
        initialize(model);
        for (int i = 0; i < routes; ++i)
            addRoute(model, i, 2);
        for (int i = 0; i < markers; ++i)
            model.addMarker(QString::number(i), {}, QGeoCoordinate(1, i));
        // The spies are attached after the routes and markers are added, so they count only what
        // clear() emits.
        QSignalSpy statements(&model, &WebMapModel::runJavaScript);
        QSignalSpy distance(&model, &WebMapModel::distanceChanged);
        model.clear();
        QCOMPARE(statements.size(), statement ? 1 : 0);
        if (statement)
            QCOMPARE(statements.constFirst().constFirst().toString(), QStringLiteral("clear()"));
        QCOMPARE(distance.size(), 1);
        // The signal carries route id 0 and comes once for the whole store, not once per removed
        // route.
        QCOMPARE(distance.constFirst().constFirst().toUInt(), 0u);
        QCOMPARE(model.routeCount(), 0);
        QCOMPARE(model.markerCount(), 0);

        // The page stays initialized: the next calc() calculates.
        model.calc();
        // A marker left behind would make calc() draw and keep this at 0, so the check also proves
        // that the markers no longer take precedence. A pass over the empty store still counts as
        // a pass.
        QCOMPARE(model.passes, 1);
    }

    // --- per-route setters ---
    void settersLeaveMissingRoutesMissing()
    {
        TestMapModel model;
        model.setLocked(true, 5);
        model.setSaveEnabled(false, 5);
        model.setRouteOrder(3, 5);
        model.setRouteStartWaypointId(77, 5);
        model.setRouteMetrics(1, 2, 3, 5);
        model.setRoutePolylines({leg("a", 1)}, 5);
        QCOMPARE(model.routeCount(), 0);
        // A missing route has the default record, unlocked and with saving enabled, so it reads as
        // draggable although setLocked() and setSaveEnabled() were just called for it.
        QVERIFY(model.draggable(5));

        // Only now does the route come into being. The values set above were dropped, not kept for
        // later, so the new route is unlocked and has no distance. Callers must add locations
        // before using the setters.
        model.addLocation(stop(1, 1), 5);
        model.addLocation(stop(2, 2), 5);
        QCOMPARE(model.routeCount(), 1);
        QCOMPARE(model.coordinates(5).size(), 2);
        QVERIFY(!model.record(5).locked);
        QCOMPARE(model.totalDistance(), 0.0);
    }

    void draggable_data()
    {
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("saveEnabled");
        QTest::addColumn<bool>("draggable");
        // A route can be dragged only when saving is enabled and it is not locked; either
        // condition failing is enough to prevent it.
        QTest::newRow("editable") << false << true << true;
        QTest::newRow("not saved") << false << false << false;
        QTest::newRow("locked") << true << true << false;
    }
    void draggable()
    {
        QFETCH(bool, locked);
        QFETCH(bool, saveEnabled);
        QFETCH(bool, draggable);
        TestMapModel model;
        addRoute(model, 1, 2);
        model.setLocked(locked, 1);
        model.setSaveEnabled(saveEnabled, 1);
        QCOMPARE(model.draggable(1), draggable);
    }

    void setRouteLocationsReplacesTheRoute()
    {
        TestMapModel model;
        addRoute(model, 1, 3);
        model.setLocked(true, 1);
        model.setRouteOrder(4, 1);
        model.setRouteStartWaypointId(12, 1);
        model.setRoutePolylines({leg("a", 1), leg("b", 2)}, 1);
        // Replaces the whole record, not just its locations: the lock, order, start waypoint and
        // stored polylines all return to their defaults. A caller that wants to keep them has to
        // set them again afterwards. The page was never initialized, so the calculation this call
        // asks for stays pending.
        model.setRouteLocations({stop(5, 5), stop(6, 6)}, 1);
        const RouteRecord record = model.record(1);
        QVERIFY(!record.locked);
        QCOMPARE(record.order, -1);
        QVERIFY(!record.startWaypointId.isValid());
        QVERIFY(record.polylines.isEmpty());
        QCOMPARE(record.coordinates.size(), 2);
        QCOMPARE(record.coordinates.at(0).coordinate(), QGeoCoordinate(5, 5));
    }

    void storedPolylines_data()
    {
        QTest::addColumn<int>("locations");
        QTest::addColumn<QVariantList>("items");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QList<double>>("legDistances");

        // Stored polylines are valid when there is at least one, each is non-empty and there is
        // one fewer than the locations: three locations need two. The legs and distances are
        // stored even when the check fails, one per item, with 0 for a missing distance.
        QTest::newRow("one per leg") << 3 << QVariantList{leg("a", 1.5), leg("b", 2)} << true << QList<double>{1.5, 2};
        QTest::newRow("one too few") << 3 << QVariantList{leg("a", 1.5)} << false << QList<double>{1.5};
        QTest::newRow("one too many") << 2 << QVariantList{leg("a", 1), leg("b", 2)} << false << QList<double>{1, 2};
        QTest::newRow("an empty polyline") << 3 << QVariantList{leg("a", 1), leg("", 2)} << false << QList<double>{1, 2};
        // One location needs no leg, so the counts match at 0, yet an empty set must not pass as a
        // valid stored route.
        QTest::newRow("a single location") << 1 << QVariantList{} << false << QList<double>{};
        QTest::newRow("no distance") << 2 << QVariantList{QVariantMap{{"polyline", "a"}}} << true << QList<double>{0};
        // The count is right, two items for three locations, but each item reads as an empty map.
        // The polylines are therefore empty and the set is invalid, while both items still take
        // their place in the lists.
        QTest::newRow("items that are no maps") << 3 << QVariantList{QStringLiteral("abc"), 7} << false
                                                << QList<double>{0, 0};
    }
    void storedPolylines()
    {
        QFETCH(int, locations);
        QFETCH(QVariantList, items);
        QFETCH(bool, valid);
        QFETCH(QList<double>, legDistances);
        TestMapModel model;
        addRoute(model, 1, locations);
        // Fills the route with three legs first. The sizes checked below then show that the second
        // call replaces the lists instead of appending to them.
        model.setRoutePolylines({leg("old", 9), leg("old", 9), leg("old", 9)}, 1);
        model.setRoutePolylines(items, 1);
        const RouteRecord record = model.record(1);
        QCOMPARE(record.storedPolylinesValid, valid);
        QCOMPARE(record.legDistances, legDistances);
        QCOMPARE(record.polylines.size(), items.size());
        QCOMPARE(record.legs.size(), items.size());
    }

    void applyRouteCoordinates_data()
    {
        QTest::addColumn<QList<QGeoLocation>>("stored");
        QTest::addColumn<QList<QGeoCoordinate>>("calculated");
        // When true, a stop that already has a valid coordinate keeps it. Via points take the
        // calculated coordinate either way, as the first two rows show: (1.5, 1.5) becomes (1.7,
        // 1.7) in both.
        QTest::addColumn<bool>("keepValidStops");
        // Per result entry: the street it carries ("" for none) and whether its coordinate is the calculated one.
        QTest::addColumn<QStringList>("streets");
        QTest::addColumn<QList<QGeoCoordinate>>("coordinates");

        const QList<QGeoLocation> stored{stop(1, 1, "A"), via(1.5, 1.5), stop(2, 2, "B"), stop(3, 3, "C")};
        const QList<QGeoCoordinate> calculated{QGeoCoordinate(1.01, 1.01), viaPoint(1.7, 1.7),
                                               QGeoCoordinate(2.01, 2.01), QGeoCoordinate(3.01, 3.01)};
        QTest::newRow("calculated stops replace")
            << stored << calculated << false << QStringList{"A", "", "B", "C"}
            << QList<QGeoCoordinate>{QGeoCoordinate(1.01, 1.01), viaPoint(1.7, 1.7), QGeoCoordinate(2.01, 2.01),
                                     QGeoCoordinate(3.01, 3.01)};
        QTest::newRow("valid stops kept")
            << stored << calculated << true << QStringList{"A", "", "B", "C"}
            << QList<QGeoCoordinate>{QGeoCoordinate(1, 1), viaPoint(1.7, 1.7), QGeoCoordinate(2, 2),
                                     QGeoCoordinate(3, 3)};

        // Built with an address first and then stripped of its coordinate, since a default
        // QGeoCoordinate is invalid whereas (0, 0) is a valid place. Even when valid stops are
        // kept, this one must take (4, 4), and its address stays.
        QGeoLocation unplaced = stop(0, 0, "D");
        unplaced.setCoordinate(QGeoCoordinate());
        QTest::newRow("a stop without coordinate takes the calculated one")
            << QList<QGeoLocation>{stop(1, 1, "A"), unplaced}
            << QList<QGeoCoordinate>{QGeoCoordinate(1.01, 1.01), QGeoCoordinate(4, 4)} << true
            << QStringList{"A", "D"} << QList<QGeoCoordinate>{QGeoCoordinate(1, 1), QGeoCoordinate(4, 4)};
        // The result is as long as the calculated list. Entries beyond the stored ones are added
        // with their calculated coordinate and no address, and a via point among them keeps its
        // flag.
        QTest::newRow("a short stored list")
            << QList<QGeoLocation>{stop(1, 1, "A")}
            << QList<QGeoCoordinate>{QGeoCoordinate(1.01, 1.01), viaPoint(1.5, 1.5), QGeoCoordinate(2, 2)} << true
            << QStringList{"A", "", ""}
            << QList<QGeoCoordinate>{QGeoCoordinate(1, 1), viaPoint(1.5, 1.5), QGeoCoordinate(2, 2)};
    }
    void applyRouteCoordinates()
    {
        QFETCH(QList<QGeoLocation>, stored);
        QFETCH(QList<QGeoCoordinate>, calculated);
        QFETCH(bool, keepValidStops);
        QFETCH(QStringList, streets);
        QFETCH(QList<QGeoCoordinate>, coordinates);
        TestMapModel model;
        for (const QGeoLocation &location : stored)
            model.addLocation(location, 1);
        model.applyRouteCoordinates(calculated, 1, keepValidStops);
        const QList<QGeoLocation> result = model.coordinates(1);
        QCOMPARE(result.size(), coordinates.size());
        for (qsizetype i = 0; i < result.size(); ++i) {
            QCOMPARE(result.at(i).address().street(), streets.at(i));
            QCOMPARE(result.at(i).coordinate(), coordinates.at(i));
            QCOMPARE(isVia(result.at(i).coordinate()), isVia(coordinates.at(i)));
        }
    }

    // --- JSON forms ---
    void routeJson_data()
    {
        QTest::addColumn<QVariantList>("legs");
        QTest::addColumn<QVariant>("startWaypointId");
        QTest::addColumn<QString>("calculatedBy");
        QTest::addColumn<bool>("hasStart");

        const QVariantMap trimble{{"polyline", "a"}, {"distance", 1.0}, {"milesPerState", QVariantMap{{"TX", 1.0}}}};
        QTest::newRow("trimble from the first leg") << QVariantList{trimble, leg("b", 2)} << QVariant(15) << "trimble"
                                                    << true;
        // Only the first leg decides the "calculatedBy" label, so states on a later leg leave it
        // out.
        QTest::newRow("only a later leg has states") << QVariantList{leg("a", 1), trimble} << QVariant() << "" << false;
        // A QVariant holding nullptr is valid but null. It must count as no start waypoint, so
        // testing isValid() alone would not be enough.
        QTest::newRow("null start waypoint") << QVariantList{leg("a", 1), leg("b", 2)}
                                             << QVariant::fromValue(nullptr) << "" << false;
        QTest::newRow("no legs") << QVariantList{} << QVariant(QStringLiteral("9")) << "" << true;
    }
    void routeJson()
    {
        QFETCH(QVariantList, legs);
        QFETCH(QVariant, startWaypointId);
        QFETCH(QString, calculatedBy);
        QFETCH(bool, hasStart);
        // The largest uint: an id passed through a signed int would come out as -1.
        constexpr uint kRoute = 4294967295u;
        TestMapModel model;
        model.addLocation(stop(32.5, -96.5), kRoute);
        model.addLocation(via(33, -97), kRoute);
        model.addLocation(stop(33.5, -97.5), kRoute);
        model.setRoutePolylines(legs, kRoute);
        model.setRouteMetrics(120.5, 3, 7.25, kRoute);
        model.setRouteStartWaypointId(startWaypointId, kRoute);

        const QJsonObject json = QJsonObject::fromVariantMap(model.routeJson(kRoute));
        QCOMPARE(json.value("routeId").toInteger(), qint64(4294967295));
        QCOMPARE(json.value("distance").toDouble(), 120.5);
        QCOMPARE(json.value("tollCost").toDouble(), 7.25);
        QCOMPARE(json.value("calculatedBy").toString(), calculatedBy);
        // An absent label or start waypoint means that the key itself is missing, not present with
        // an empty or null value.
        QCOMPARE(json.contains("calculatedBy"), !calculatedBy.isEmpty());
        QCOMPARE(json.contains("startWaypointId"), hasStart);
        const QJsonArray coordinates = json.value("coordinates").toArray();
        QCOMPARE(coordinates.size(), 3);
        // The extra parentheses keep the macro from splitting its argument at the commas inside
        // the braces.
        QCOMPARE(coordinates.at(0).toObject(), (QJsonObject{{"lat", 32.5}, {"lng", -96.5}, {"waypoint", true}}));
        QCOMPARE(coordinates.at(1).toObject().value("waypoint").toBool(), false);
        const QJsonArray jsonLegs = json.value("legs").toArray();
        QCOMPARE(jsonLegs.size(), legs.size());
        for (qsizetype i = 0; i < legs.size(); ++i) {
            QCOMPARE(jsonLegs.at(i).toObject().value("polyline").toString(), legs.at(i).toMap().value("polyline").toString());
            QCOMPARE(jsonLegs.at(i).toObject().value("distance").toDouble(), legs.at(i).toMap().value("distance").toDouble());
        }
    }

    void routeJsonOfMissingRouteIsTheDefault()
    {
        TestMapModel model;
        const QJsonObject json = QJsonObject::fromVariantMap(model.routeJson(8));
        // Whole objects are compared, so an additional key fails as well. The id that was asked
        // for is reported back even though the route does not exist, and neither "calculatedBy"
        // nor "startWaypointId" appears.
        QCOMPARE(json, (QJsonObject{{"routeId", 8}, {"distance", 0.0}, {"tollDistance", 0.0}, {"tollCost", 0.0},
                                    {"coordinates", QJsonArray()}, {"pointsDistance", QJsonArray()},
                                    {"legs", QJsonArray()}}));
        QCOMPARE(model.routeCount(), 0);
    }

    void coordinateLegs()
    {
        TestMapModel model;
        QCOMPARE(model.coordinateLegs(1), QJsonArray());
        model.addLocation(stop(1, 2), 1);
        QCOMPARE(model.coordinateLegs(1), QJsonArray());
        QGeoLocation unplaced;
        model.addLocation(via(3, 4), 1);
        model.addLocation(unplaced, 1);
        model.addLocation(stop(5, 6), 1);
        // Each pair of neighbouring locations makes one leg, so four locations give three, and via
        // points count as ends like stops do. The unplaced third location touches the second and
        // third legs. Both become empty arrays instead of being left out, so that a leg's index
        // still matches its position in the route.
        const QJsonArray expected{QJsonArray{QJsonArray{1, 2}, QJsonArray{3, 4}}, QJsonArray(), QJsonArray()};
        QCOMPARE(model.coordinateLegs(1), expected);
    }

    void locationObject_data()
    {
        QTest::addColumn<QGeoCoordinate>("coordinate");
        QTest::addColumn<QString>("street");
        QTest::addColumn<QString>("ownText");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("title");

        QTest::newRow("no address") << QGeoCoordinate(32.7767, -96.797) << "" << "" << "32.776700,-96.797000"
                                    << "32.776700,-96.797000";
        // A value half way between two six-decimal steps has to move away from zero for either
        // sign. Other rounding could give 0.000000 or treat north and south differently.
        QTest::newRow("half away from zero") << QGeoCoordinate(0.0000005, -0.0000005) << "" << ""
                                             << "0.000001,-0.000001" << "0.000001,-0.000001";
        QTest::newRow("address parts") << QGeoCoordinate(41.5, -87.25) << "1 Main St" << "" << "41.500000,-87.250000"
                                       << "1 Main St";
        // A text set on the address itself wins over one put together from its parts. It affects
        // the title only; the location still comes from the coordinate.
        QTest::newRow("own address text") << QGeoCoordinate(41.5, -87.25) << "1 Main St" << "Dock 4, Chicago"
                                          << "41.500000,-87.250000" << "Dock 4, Chicago";
        // Without a valid coordinate the address text serves as the location too, so the object
        // still names a place.
        QTest::newRow("no coordinate") << QGeoCoordinate() << "1 Main St" << "" << "1 Main St" << "1 Main St";
    }
    void locationObject()
    {
        QFETCH(QGeoCoordinate, coordinate);
        QFETCH(QString, street);
        QFETCH(QString, ownText);
        QFETCH(QString, location);
        QFETCH(QString, title);
        QGeoAddress address;
        address.setStreet(street);
        if (!ownText.isEmpty())
            address.setText(ownText);
        QGeoLocation place;
        place.setCoordinate(coordinate);
        place.setAddress(address);
        QCOMPARE(WebMapModel::locationObject(place), (QJsonObject{{"location", location}, {"title", title}}));
    }

    void formatAddress_data()
    {
        QTest::addColumn<QStringList>("parts");   // street, city, state, zip, country
        QTest::addColumn<QString>("text");
        // State and zip form one part joined by a space, and the parts are joined by a comma and a
        // space. Empty parts vanish together with their separator, so "TX" without a zip has no
        // trailing space and a zip alone has no leading comma.
        QTest::newRow("everything") << QStringList{"1 Main St", "Dallas", "TX", "75201", "USA"}
                                    << "1 Main St, Dallas, TX 75201, USA";
        QTest::newRow("city, state and zip") << QStringList{"", "Dallas", "TX", "75201", ""} << "Dallas, TX 75201";
        QTest::newRow("zip alone") << QStringList{"", "", "", "75201", ""} << "75201";
        QTest::newRow("state without zip") << QStringList{"1 Main St", "", "TX", "", "USA"} << "1 Main St, TX, USA";
        QTest::newRow("nothing") << QStringList{"", "", "", "", ""} << "";
    }
    void formatAddress()
    {
        QFETCH(QStringList, parts);
        QFETCH(QString, text);
        QGeoAddress address;
        address.setStreet(parts.at(0));
        address.setCity(parts.at(1));
        address.setState(parts.at(2));
        address.setPostalCode(parts.at(3));
        address.setCountry(parts.at(4));
        // The leading :: is needed because inside the class the plain name finds this test slot,
        // which takes no argument.
        QCOMPARE(::formatAddress(address), text);
    }

    // --- route replies ---
    void googleRoutes_data()
    {
        QTest::addColumn<QByteArray>("route");
        // One flag per leg telling whether the leg ends at a stop. The reply itself does not say
        // so, and the caller passes the flags in beside it.
        QTest::addColumn<QList<bool>>("endWaypoints");
        QTest::addColumn<QList<bool>>("viaPoints");   // per coordinate
        QTest::addColumn<QStringList>("polylines");
        QTest::addColumn<QList<double>>("legDistances");
        QTest::addColumn<QList<double>>("pointsDistance");

        // In miles the legs are 1, 2 and 1 long. Only the first leg has a start location: the
        // coordinates are that start followed by the end of each leg, so three legs give four
        // coordinates.
        const QByteArray threeLegs = R"({"legs": [
            {"distanceMeters": 1609.344, "startLocation": {"latLng": {"latitude": 32.1, "longitude": -96.1}},
             "endLocation": {"latLng": {"latitude": 32.2, "longitude": -96.2}}, "polyline": {"encodedPolyline": "p1"}},
            {"distanceMeters": 3218.688, "endLocation": {"latLng": {"latitude": 32.3, "longitude": -96.3}},
             "polyline": {"encodedPolyline": "p2"}},
            {"distanceMeters": 1609.344, "endLocation": {"latLng": {"latitude": 32.4, "longitude": -96.4}}}]})";
        // pointsDistance runs from stop to stop. The second leg ends at a via point, so its 2
        // miles are carried into the third: 1, then 2 + 1 = 3.
        QTest::newRow("stop, via point, stop")
            << threeLegs << QList<bool>{true, false, true} << QList<bool>{false, false, true, false}
            << QStringList{"p1", "p2", ""} << QList<double>{1, 2, 1} << QList<double>{1, 3};
        // The single flag makes the first leg end at a via point, and the two legs without a flag
        // end at stops: 1 + 2 = 3, then 1.
        QTest::newRow("legs past the flags end at stops")
            << threeLegs << QList<bool>{false} << QList<bool>{false, true, false, false}
            << QStringList{"p1", "p2", ""} << QList<double>{1, 2, 1} << QList<double>{3, 1};
        QTest::newRow("no legs") << QByteArray("{}") << QList<bool>{} << QList<bool>{} << QStringList{}
                                 << QList<double>{} << QList<double>{};
        QTest::newRow("legs not an array") << QByteArray(R"({"legs": {"distanceMeters": 5}})") << QList<bool>{}
                                           << QList<bool>{} << QStringList{} << QList<double>{} << QList<double>{};
        // Values of the wrong type read as 0 or as empty text, but each array entry still counts
        // as a leg, even the bare 7. Two legs therefore give three coordinates, all of them stops.
        QTest::newRow("mistyped values")
            << QByteArray(R"({"legs": [{"distanceMeters": "1609", "polyline": {"encodedPolyline": 12},
                                         "endLocation": {"latLng": "north"}}, 7]})")
            << QList<bool>{} << QList<bool>{false, false, false} << QStringList{"", ""} << QList<double>{0, 0}
            << QList<double>{0, 0};
    }
    void googleRoutes()
    {
        QFETCH(QByteArray, route);
        QFETCH(QList<bool>, endWaypoints);
        QFETCH(QList<bool>, viaPoints);
        QFETCH(QStringList, polylines);
        QFETCH(QList<double>, legDistances);
        QFETCH(QList<double>, pointsDistance);
        GoogleRouteHandler handler;
        handler.handleRoutesResponse(parse(route), endWaypoints);
        QCOMPARE(handler.coordinates.size(), viaPoints.size());
        for (qsizetype i = 0; i < viaPoints.size(); ++i)
            QCOMPARE(isVia(handler.coordinates.at(i)), viaPoints.at(i));
        QCOMPARE(handler.polylines, polylines);
        QCOMPARE(handler.legDistances.size(), legDistances.size());
        for (qsizetype i = 0; i < legDistances.size(); ++i)
            QCOMPARE(QString::number(handler.legDistances.at(i), 'f', 6), QString::number(legDistances.at(i), 'f', 6));
        QCOMPARE(handler.pointsDistance.size(), pointsDistance.size());
        double total = 0;
        for (qsizetype i = 0; i < pointsDistance.size(); ++i) {
            QVERIFY(qAbs(handler.pointsDistance.at(i) - pointsDistance.at(i)) < 1e-6);
            total += pointsDistance.at(i);
        }
        // The route's distance is the sum of its stop-to-stop distances.
        QVERIFY(qAbs(handler.distance - total) < 1e-6);
        QCOMPARE(handler.tollCost, 0.0);
    }

    void googleMilesAreNotRounded()
    {
        GoogleRouteHandler handler;
        handler.handleRoutesResponse(parse(R"({"legs": [{"distanceMeters": 1000}]})"), {});
        // The digits matter. 1000 / 1609.344 is about 0.621371192237, which differs from this
        // value by some 4 parts in 10^12, more than QCOMPARE's tolerance of 1 in 10^12. Changing
        // the conversion to a division by 1609.344 would fail here.
        QCOMPARE(handler.distance, 0.62137119224);
        // A first leg without a start location still yields a start coordinate, at (0, 0), so the
        // count stays one more than the legs.
        QCOMPARE(handler.coordinates.first(), QGeoCoordinate(0, 0));
    }

    void googleNonFiniteNumbersReadAsZero()
    {
        // JSON text has no spelling for NaN or infinity, so the reply is built from objects
        // instead of being parsed.
        const QJsonObject end{{"latLng", QJsonObject{{"latitude", qQNaN()}, {"longitude", qInf()}}}};
        const QJsonObject route{{"legs", QJsonArray{QJsonObject{{"distanceMeters", qInf()}, {"endLocation", end}}}}};
        GoogleRouteHandler handler;
        handler.handleRoutesResponse(route, {true});
        QCOMPARE(handler.distance, 0.0);
        QCOMPARE(handler.coordinates.at(1), QGeoCoordinate(0, 0));
    }

    void googleDirections()
    {
        GoogleRouteHandler handler;
        // In this reply form the flag for a leg's end sits in the leg itself, as "end_waypoint",
        // so handleResponse() takes no separate list. The first leg ends at a via point, so its
        // mile joins the second leg's and pointsDistance holds one entry of 2.
        handler.handleResponse(parse(R"({"legs": [
            {"distance": {"value": 1609.344}, "start_location": {"lat": 1, "lng": 2}, "end_location": {"lat": 3, "lng": 4},
             "polyline": {"points": "d1"}, "end_waypoint": false},
            {"distance": {"value": 1609.344}, "end_location": {"lat": 5, "lng": 6}, "polyline": {"points": "d2"}}]})"));
        QCOMPARE(handler.coordinates.size(), 3);
        QCOMPARE(handler.coordinates.at(0), QGeoCoordinate(1, 2));
        QVERIFY(isVia(handler.coordinates.at(1)));
        QVERIFY(!isVia(handler.coordinates.at(2)));   // no "end_waypoint": a stop
        QCOMPARE(handler.polylines, (QStringList{"d1", "d2"}));
        QCOMPARE(handler.pointsDistance.size(), 1);
        QVERIFY(qAbs(handler.pointsDistance.at(0) - 2) < 1e-6);
    }

    void trimble_data()
    {
        QTest::addColumn<QByteArray>("route");
        QTest::addColumn<QList<double>>("legDistances");
        QTest::addColumn<QList<double>>("pointsDistance");
        QTest::addColumn<double>("distance");
        QTest::addColumn<QList<bool>>("viaPoints");

        // A stop point without a "waypoint" flag is a via point, the opposite default to a Google
        // leg's missing "end_waypoint". Leg i ends at point i + 1, so the 10 miles that end at the
        // via point join the next 5: 15, then 2.5.
        QTest::newRow("polyline distances and a via point")
            << QByteArray(R"({"_routePolylineDistances": [10, 5, 2.5],
                              "_stopPoints": [{"lat": 1, "lon": 1, "waypoint": true}, {"lat": 2, "lon": 2},
                                              {"lat": 3, "lon": 3, "waypoint": true}, {"lat": 4, "lon": 4, "waypoint": true}],
                              "_routePolylines": ["a", "b", "c"]})")
            << QList<double>{10, 5, 2.5} << QList<double>{15, 2.5} << 17.5 << QList<bool>{false, true, false, false};
        // The mileage report is the fallback when there are no polyline distances. Its first line
        // is the origin and makes no leg. The miles may come as text or as a number; "n/a" reads
        // as 0 but keeps its place as a leg.
        QTest::newRow("mileage report after the origin line")
            << QByteArray(R"({"_routePolylineDistances": [], "MileageReportLines": [{"LMiles": "0"}, {"LMiles": "12.5"},
                              {"LMiles": "n/a"}, {"LMiles": 3}]})")
            << QList<double>{12.5, 0, 3} << QList<double>{12.5, 0, 3} << 15.5 << QList<bool>{};
        // The 7 miles stand on the origin line and are skipped, so no leg is left.
        QTest::newRow("report with only the origin line")
            << QByteArray(R"({"MileageReportLines": [{"LMiles": "7"}]})")
            << QList<double>{} << QList<double>{} << 0.0 << QList<bool>{};
        // The last leg ends at a via point and no stop follows to close the stretch. Its 6 miles
        // stay in legDistances but enter neither pointsDistance nor the total, which is 4 and not
        // 10.
        QTest::newRow("legs after the last stop")
            << QByteArray(R"({"_routePolylineDistances": [4, 6],
                              "_stopPoints": [{"lat": 1, "lon": 1, "waypoint": true}, {"lat": 2, "lon": 2, "waypoint": true},
                                              {"lat": 3, "lon": 3, "waypoint": false}]})")
            << QList<double>{4, 6} << QList<double>{4} << 4.0 << QList<bool>{false, false, true};
        // Two points cover only the end of the first leg. Legs without a point of their own count
        // as ending at stops, so each closes its own stretch: 4, 6 and 5, in total 15.
        QTest::newRow("legs past the stop points end at stops")
            << QByteArray(R"({"_routePolylineDistances": [4, 6, 5],
                              "_stopPoints": [{"lat": 1, "lon": 1, "waypoint": true}, {"lat": 2, "lon": 2, "waypoint": true}]})")
            << QList<double>{4, 6, 5} << QList<double>{4, 6, 5} << 15.0 << QList<bool>{false, false};
        QTest::newRow("no stop points") << QByteArray(R"({"_routePolylineDistances": [4, 6], "_stopPoints": []})")
                                        << QList<double>{4, 6} << QList<double>{4, 6} << 10.0 << QList<bool>{};
        QTest::newRow("mistyped keys")
            << QByteArray(R"({"_routePolylineDistances": "4", "_stopPoints": 3, "_routePolylines": [5],
                              "_legMetrics": "x", "MileageReportLines": {"LMiles": 3}})")
            << QList<double>{} << QList<double>{} << 0.0 << QList<bool>{};
    }
    void trimble()
    {
        QFETCH(QByteArray, route);
        QFETCH(QList<double>, legDistances);
        QFETCH(QList<double>, pointsDistance);
        QFETCH(double, distance);
        QFETCH(QList<bool>, viaPoints);
        TrimbleRouteHandler handler;
        handler.handleResponse(parse(route));
        QCOMPARE(handler.legDistances, legDistances);
        QCOMPARE(handler.pointsDistance, pointsDistance);
        QCOMPARE(handler.distance, distance);
        QCOMPARE(handler.coordinates.size(), viaPoints.size());
        for (qsizetype i = 0; i < viaPoints.size(); ++i)
            QCOMPARE(isVia(handler.coordinates.at(i)), viaPoints.at(i));
    }

    void trimbleLegMetricsAndPolylines()
    {
        TrimbleRouteHandler handler;
        handler.handleResponse(parse(R"({"_routePolylines": ["a", 5, "c"],
            "_legMetrics": [{"milesPerState": {"TX": 10}, "tollDistance": 2, "tollCost": 3.5},
                            {"milesPerState": {"OK": 4}, "tollCost": 4.25}, "not a leg"]})"));
        // The entry that is no string becomes an empty one instead of being dropped, so polyline i
        // still belongs to leg i.
        QCOMPARE(handler.polylines, (QStringList{"a", "", "c"}));
        // Tolls are summed over the legs, 3.5 + 4.25 = 7.75. The second leg has no "tollDistance"
        // and adds 0, which leaves 2 below.
        QCOMPARE(handler.tollCost, 7.75);
        QCOMPARE(handler.tollDistance, 2.0);
        QCOMPARE(handler.legMetrics.size(), 3);
        QCOMPARE(handler.legMetrics.at(0).toMap().value("milesPerState").toMap().value("TX").toDouble(), 10.0);
        // An entry that is no object becomes an empty map, which keeps the metrics aligned with
        // the legs.
        QVERIFY(handler.legMetrics.at(2).toMap().isEmpty());
    }
};

// The macro's main() creates a QCoreApplication, which QJSEngine needs in order to work, and no
// window system is required. The moc file is included after it because the Q_OBJECT class is
// defined in this source file and not in a header.
QTEST_GUILESS_MAIN(MapsTest)
#include "tst_maps.moc"
