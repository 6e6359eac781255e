// Saving a map's miles against the stand-in over 127.0.0.1: what the model and
// MovementDistanceCalculator post, how failures reach the map, and the stand-in's
// save-miles and pre-planning routes behind them.
#include "../network/networkfixture.h"
#include "gui/models/maps/movementdistancecalculator.h"
#include "temporaryhome.h"
#include "testmapmodel.h"

#include <QJsonArray>

namespace {

// Only the altitude sets a via point apart. A coordinate made from two values has no altitude
// (NaN), while an altitude of 0 makes it three-dimensional, and the model writes such a point with
// "waypoint" false.
QGeoLocation place(double latitude, double longitude, bool viaPoint = false)
{
    QGeoLocation location;
    location.setCoordinate(viaPoint ? QGeoCoordinate(latitude, longitude, 0) : QGeoCoordinate(latitude, longitude));
    return location;
}

// A route object as the map model writes it: three points, two legs.
QJsonObject routeObject(qint64 routeId)
{
    // The figures agree with each other: the legs of 20.0 and 22.5 miles add up to 42.5, and the
    // first leg carries the whole toll cost of 6.25. The second leg has no "tollCost" key at all,
    // matching the leg that fill() gives the model without one. The refusal rows start from this
    // object, so it has to stay acceptable.
    return {{"routeId", routeId}, {"distance", 42.5}, {"tollDistance", 3.0}, {"tollCost", 6.25},
            {"coordinates", QJsonArray{QJsonObject{{"lat", 32.1}, {"lng", -96.1}, {"waypoint", true}},
                                       QJsonObject{{"lat", 32.2}, {"lng", -96.2}, {"waypoint", false}},
                                       QJsonObject{{"lat", 32.3}, {"lng", -96.3}, {"waypoint", true}}}},
            {"pointsDistance", QJsonArray{42.5}},
            {"legs", QJsonArray{QJsonObject{{"distance", 20.0}, {"polyline", "ab"}, {"tollCost", 6.25}},
                                QJsonObject{{"distance", 22.5}, {"polyline", "cd"}}}},
            {"startWaypointId", 501}};
}

// The same route as the map model holds it before a calculation: no points distances yet.
QJsonObject modelRoute(qint64 routeId)
{
    // Inserting under an existing key replaces its value, so the list becomes empty but the key
    // remains, as the post must have it.
    QJsonObject route = routeObject(routeId);
    route.insert("pointsDistance", QJsonArray());
    return route;
}

// Wraps the list as the body of both save requests; routesBody({}) is an empty list and not a
// missing one, which the server would refuse.
QJsonObject routesBody(const QJsonArray &routes)
{
    return {{"routes", routes}};
}

} // namespace

// The server lives for the whole run, so what one case saves is still there in the next, while the
// client session is made anew for each case. Cases therefore count only posts made since init()
// and filter or compare stored data where earlier cases may have written.
class MapsMilesTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TemporaryHome> home;
    // Members are destroyed in reverse order of declaration, so the session goes before the server
    // it talks to, and the home directory goes last.
    std::unique_ptr<StandInServer> server;
    std::unique_ptr<ClientSession> session;
    // Both ids come from the server's first movement, read in initTestCase, so that the order and
    // the movement belong together.
    qint64 orderId = 0;
    qint64 movementId = 0;

    QList<StandInServer::Header> signIn(const QString &email) const
    {
        return StandInServer::sessionHeaders(server->signIn(email, server->demoPassword(), StandInServer::kFreightTenant));
    }
    // Each call is a new sign-in, used for the test's own requests and separate from the client's
    // session.
    QList<StandInServer::Header> admin() const { return signIn(StandInServer::kAdministrator); }

    // A user of the freight company holding the rights of the mask.
    QString clerk(const QString &rights) const
    {
        // Every call saves the same address, and the latest mask is the one that counts. A case
        // that needs two masks must finish with the first before it asks for the second.
        const QString email = QStringLiteral("maps.clerk@northwind.example");
        server->saveUser({{"email", email}, {"password", server->demoPassword()},
                          {"tenants", QJsonArray{QJsonObject{{"id", StandInServer::kFreightTenant}, {"userType", 1},
                                                             {"rights", rights}}}}});
        return email;
    }

    // Hands the client the session of `email` instead of the administrator's.
    bool signInClient(const QString &email)
    {
        // Replaces the tokens inside the running client session, so later posts of the model go
        // out under this user. The next init() builds a new session, which keeps the change within
        // one case.
        const QJsonObject granted = server->signIn(email, server->demoPassword(), StandInServer::kFreightTenant);
        // An empty answer means that the sign-in was refused; the caller checks the result, as
        // otherwise the case would go on as the administrator.
        if (granted.isEmpty())
            return false;
        session->manager()->setTokens(granted.value("token").toObject());
        return true;
    }

    // Relative paths, as the journal is searched by them; its entries show the full path with
    // "/api/app/" in front.
    QString savePath(qint64 order) const { return QStringLiteral("orders/%1/movements/save-miles").arg(order); }
    QString planPath(qint64 order) const { return QStringLiteral("orders/%1/preplanning-miles").arg(order); }

    // Read from the server on each call, so two calls show whether a request in between changed
    // the movement.
    QJsonObject movement() const
    {
        return server->call("GET", QStringLiteral("movements/%1").arg(movementId), {}, admin()).object();
    }

    // A model with one saveable route (the movement), one locked and one not saved.
    void fill(TestMapModel &model) const
    {
        // The model identifies routes by 32-bit numbers, and the movement's id doubles as the id
        // of its route.
        const uint id = uint(movementId);
        model.addLocation(place(32.1, -96.1), id);
        // The only via point of the route; it must come out with "waypoint" false, as the middle
        // coordinate of routeObject does.
        model.addLocation(place(32.2, -96.2, true), id);
        model.addLocation(place(32.3, -96.3), id);
        // One entry per leg, so one fewer than the locations. These values, the metrics and the
        // start waypoint repeat routeObject, which is what makes the posted body comparable with
        // modelRoute.
        model.setRoutePolylines({QVariantMap{{"polyline", "ab"}, {"distance", 20.0}, {"tollCost", 6.25}},
                                 QVariantMap{{"polyline", "cd"}, {"distance", 22.5}}}, id);
        model.setRouteMetrics(42.5, 3, 6.25, id);
        model.setRouteStartWaypointId(501, id);
        // The movement's id with the top bit set is a different route to the model. It has two
        // locations like a real route, so being locked is the only thing that keeps it out of a
        // save.
        model.addLocation(place(30, -90), id | 0x80000000u);
        model.addLocation(place(31, -91), id | 0x80000000u);
        model.setLocked(true, id | 0x80000000u);
        model.addLocation(place(30, -90), 1);
        model.setSaveEnabled(false, 1);
    }

    // Waits for the only post of `path` to be answered.
    bool waitForPost(const QString &path, int count = 1) const
    {
        // Gives up after ten seconds, so a post that is never sent fails the case instead of
        // hanging the run.
        QDeadlineTimer deadline(10000);
        while (!deadline.hasExpired()) {
            // An entry can appear in the journal before its answer, with a status of 0. Waiting
            // for a status on the last one means the server is done with it, not merely that it
            // has arrived.
            const QJsonArray posts = server->journal(path, "POST");
            if (posts.size() >= count && posts.last().toObject().value("status").toInt() != 0)
                return true;
            // The client lives in this thread and its network traffic moves only while events are
            // processed; sleeping here would hold back the very post that is awaited.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        return false;
    }

private slots:
    void initTestCase()
    {
        // Comes first, so that the temporary home is in place before the client is prepared and
        // can write anything.
        home = std::make_unique<TemporaryHome>();
        server = std::make_unique<StandInServer>();
        QVERIFY2(server->isRunning(), qPrintable(server->errorString()));
        prepareClientFor(*server);
        // Takes whatever movement the demo data lists first, so no id is fixed in the cases.
        const QJsonArray movements = server->call("GET", "movements", {}, admin()).json().array();
        QVERIFY(!movements.isEmpty());
        movementId = movements.first().toObject().value("id").toInteger();
        orderId = movements.first().toObject().value("orderId").toInteger();
        // A missing id reads as 0, which would otherwise turn into paths that merely look valid.
        QVERIFY(movementId > 0 && orderId > 0);
    }

    void init()
    {
        session = std::make_unique<ClientSession>(*server);
        QVERIFY(session->signIn(*server));
        // Last, after the sign-in, so that a case finds only its own posts and can compare exact
        // counts.
        server->clearJournal();
    }

    void cleanup()
    {
        // The client ends before the scripts go, and a scripted failure that was not used up
        // cannot answer a request of the next case.
        session.reset();
        server->clearScripts();
    }

    // --- the client's posts ---
    void calculatorPostsTheRoutes_data()
    {
        // 4294967295 is the largest 32-bit unsigned number. Passing through a signed 32-bit
        // integer would turn it into -1, which the expected path would show.
        QTest::addColumn<bool>("movementMiles");
        QTest::addColumn<uint>("order");
        QTest::addColumn<QString>("path");
        QTest::newRow("movement miles, largest order id") << true << 4294967295u
                                                          << "orders/4294967295/movements/save-miles";
        QTest::newRow("pre-planning, largest order id") << false << 4294967295u << "orders/4294967295/preplanning-miles";
    }
    void calculatorPostsTheRoutes()
    {
        QFETCH(bool, movementMiles);
        QFETCH(uint, order);
        QFETCH(QString, path);
        // The route goes in as a variant map and must come out as the same JSON, including the
        // 64-bit id and the leg without a toll cost.
        const QVariantList routes{routeObject(3).toVariantMap()};
        // Both functions start the post themselves and return the object that reports its end.
        MovementDistanceCalculator *post = movementMiles ? MovementDistanceCalculator::postMovementMiles(order, routes)
                                                         : MovementDistanceCalculator::postPreplanningMiles(order, routes);
        // Attached before the event loop runs again, so the signal cannot be missed.
        QSignalSpy finished(post, &MovementDistanceCalculator::finished);
        QVERIFY(finished.wait(10000));
        // No such order in the tenant: the stand-in's refusal is the outcome.
        QVERIFY(!finished.constFirst().constFirst().toString().isEmpty());
        const QJsonArray posts = server->journal(path, "POST");
        QCOMPARE(posts.size(), 1);
        // The journal has the full path, which shows that the post went below "/api/app/".
        QCOMPARE(posts.first().toObject().value("path").toString(), "/api/app/" + path);
        QCOMPARE(StandInServer::bodyOf(posts.first()), routesBody({routeObject(3)}));
    }

    // Follows the three routes of fill() from the model through the post to the stored movement.
    // Only the first may arrive; the locked one and the one with saving switched off must be left
    // out.
    void modelSavesTheSaveableRoutes()
    {
        TestMapModel model;
        fill(model);
        QSignalSpy errors(&model, &WebMapModel::error);
        model.saveMiles(uint(orderId));
        QVERIFY(waitForPost(savePath(orderId)));
        const QJsonArray posts = server->journal(savePath(orderId), "POST");
        QCOMPARE(posts.size(), 1);
        QCOMPARE(posts.first().toObject().value("status").toInt(), 200);
        // The whole body is compared, so an extra route or field fails as well as a missing one.
        QCOMPARE(StandInServer::bodyOf(posts.first()), routesBody({modelRoute(movementId)}));
        // The journal shows that the server has answered, not that the client has read the answer.
        // This lets a late error signal arrive before the errors are counted.
        QCoreApplication::processEvents();
        QCOMPARE(errors.size(), 0);

        // The movement holds the miles, tolls and waypoints now.
        const QJsonObject stored = movement();
        QCOMPARE(stored.value("distance").toDouble(), 42.5);
        QCOMPARE(stored.value("tollCost").toDouble(), 6.25);
        const QJsonArray waypoints = stored.value("editableWaypoints").toArray();
        QCOMPARE(waypoints.size(), 3);
        // The start waypoint id that was posted becomes the id of the first stored waypoint.
        QCOMPARE(waypoints.at(0).toObject().value("id").toInteger(), 501);
        QCOMPARE(waypoints.at(1).toObject().value("waypoint").toBool(), false);
        // Each leg is stored with the waypoint it leads to: the first leg, "ab", is on waypoint 1
        // and the second, 22.5 miles, on waypoint 2.
        QCOMPARE(waypoints.at(1).toObject().value("polyline").toString(), "ab");
        QCOMPARE(waypoints.at(2).toObject().value("distance").toDouble(), 22.5);

        // Pre-planning posts the same list; a single route goes alone.
        model.savePreplanningMiles(uint(orderId));
        QVERIFY(waitForPost(planPath(orderId)));
        model.saveRouteWaypoints(uint(movementId) | 0x80000000u, uint(orderId));   // locked: nothing
        model.saveRouteWaypoints(uint(movementId), uint(orderId));
        // Waits for the second post to this path, because the first one is already answered and
        // would satisfy a count of 1.
        QVERIFY(waitForPost(planPath(orderId), 2));
        const QJsonArray plans = server->journal(planPath(orderId), "POST");
        // Exactly two: one for the list and one for the single route. A post for the locked route
        // would make it three.
        QCOMPARE(plans.size(), 2);
        for (const QJsonValue &plan : plans)
            QCOMPARE(StandInServer::bodyOf(plan), routesBody({modelRoute(movementId)}));
    }

    // The model has a single, locked route, so nothing is left to save. The request must still be
    // sent, with an empty "routes" array, and the server must take it.
    void emptyListsArePostedToo()
    {
        TestMapModel model;
        model.addLocation(place(1, 1), 4);
        model.setLocked(true, 4);
        model.saveMiles(uint(orderId));
        model.savePreplanningMiles(uint(orderId));
        QVERIFY(waitForPost(savePath(orderId)));
        QVERIFY(waitForPost(planPath(orderId)));
        // Each path is checked by itself, so two posts to one of them could not hide a missing
        // post to the other.
        for (const QString &path : {savePath(orderId), planPath(orderId)}) {
            const QJsonArray posts = server->journal(path, "POST");
            QCOMPARE(posts.size(), 1);
            QCOMPARE(StandInServer::bodyOf(posts.first()), routesBody({}));
            QCOMPARE(posts.first().toObject().value("status").toInt(), 200);
        }
    }

    void savePreparationGatesTheSave_data()
    {
        QTest::addColumn<bool>("success");
        QTest::newRow("prepared") << true;
        QTest::newRow("preparation failed") << false;
    }
    // While the model needs preparation, saveMiles sends nothing and waits for
    // savePreparationFinished, whose argument decides whether the post follows or is dropped.
    void savePreparationGatesTheSave()
    {
        QFETCH(bool, success);
        TestMapModel model;
        fill(model);
        model.needsPreparation = true;
        model.saveMiles(uint(orderId));
        model.saveMiles(uint(orderId));   // a second wait replaces the first
        // Cleared before the signal, as the preparation is over by then and the waiting save
        // should find nothing left to wait for.
        model.needsPreparation = false;
        emit model.savePreparationFinished(success);
        // Reports success in both rows, so a wait left over from the second saveMiles, or from the
        // failed preparation, would show up as an extra post.
        emit model.savePreparationFinished(true);   // nothing waits any more
        if (success)
            QVERIFY(waitForPost(savePath(orderId)));
        // What was posted has been answered; nothing else was sent.
        QCOMPARE(server->journal(savePath(orderId), "POST").size(), success ? 1 : 0);
    }

    void failedSavesReachTheMap_data()
    {
        QTest::addColumn<QString>("rights");   // empty: the administrator, with a scripted failure
        QTest::addColumn<QString>("message");
        QTest::newRow("server failure") << "" << "Miles store is down";
        QTest::newRow("no right to edit orders") << "00000000" << "";
    }
    // Covers two sources of failure: a scripted 500 whose message must reach the map unchanged,
    // and a real refusal by the server for a user with no rights.
    void failedSavesReachTheMap()
    {
        QFETCH(QString, rights);
        QFETCH(QString, message);
        if (rights.isEmpty())
            server->script("POST", savePath(orderId), {answer(500, QJsonObject{{"message", message}})});
        else
            QVERIFY(signInClient(clerk(rights)));
        TestMapModel model;
        fill(model);
        QSignalSpy errors(&model, &WebMapModel::error);
        model.saveMiles(uint(orderId));
        QVERIFY(errors.wait(10000));
        const QString text = errors.constFirst().constFirst().toString();
        // The scripted text is known exactly. The server's own refusal is checked only for
        // mentioning the right, so its wording may change.
        if (!message.isEmpty())
            QCOMPARE(text, message);
        else
            QVERIFY2(text.contains("orders_edit") || text.contains("right", Qt::CaseInsensitive), qPrintable(text));
        // A failed save is reported once and not sent again.
        QCOMPARE(server->journal(savePath(orderId), "POST").size(), 1);
    }

    // The post must not depend on the model that started it. The model is gone before the event
    // loop runs again, yet the request has to be completed and answered with 200.
    void destroyingTheMapLeavesThePostRunning()
    {
        auto model = std::make_unique<TestMapModel>();
        fill(*model);
        model->savePreplanningMiles(uint(orderId));
        model.reset();
        QVERIFY(waitForPost(planPath(orderId)));
        QCOMPARE(server->journal(planPath(orderId), "POST").first().toObject().value("status").toInt(), 200);
    }

    // --- the stand-in's routes ---
    void standInRefusesMalformedRoutes_data()
    {
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");

        // Builds a body with one good route in which a single field is replaced, or removed when
        // the value is undefined, so each such row has exactly one thing wrong.
        const auto with = [](const QString &key, const QJsonValue &value) {
            QJsonObject route = routeObject(0);
            if (value.isUndefined())
                route.remove(key);
            else
                route.insert(key, value);
            return QJsonObject{{"routes", QJsonArray{route}}};
        };
        // The key is "route", so the required "routes" is absent.
        QTest::newRow("no routes") << QJsonObject{{"route", QJsonArray()}} << 400 << "\"routes\" must be an array.";
        QTest::newRow("route not an object") << QJsonObject{{"routes", QJsonArray{7}}} << 400
                                             << "Route 1: a route must be an object.";
        QTest::newRow("negative route id") << with("routeId", -1) << 400
                                           << "Route 1: \"routeId\" must be a whole number from 0 to 4294967295.";
        // 4294967296 is 2 to the power of 32, one more than the largest id allowed. It is written
        // as a double, which holds it exactly.
        QTest::newRow("route id too large") << with("routeId", 4294967296.0) << 400
                                            << "Route 1: \"routeId\" must be a whole number from 0 to 4294967295.";
        QTest::newRow("distance as text") << with("distance", "42") << 400 << "Route 1: \"distance\" must be a number.";
        // The messages count routes, coordinates and legs from 1, so the first coordinate is
        // "coordinate 1".
        QTest::newRow("coordinate without lng")
            << with("coordinates", QJsonArray{QJsonObject{{"lat", 1}, {"waypoint", true}}}) << 400
            << "Route 1: \"lng\" of coordinate 1 must be a number.";
        QTest::newRow("legs not an array") << with("legs", QJsonObject()) << 400 << "Route 1: \"legs\" must be an array.";
        // Two legs for the three coordinates, so the count is right and only the type of the first
        // polyline is wrong.
        QTest::newRow("polyline as number")
            << with("legs", QJsonArray{QJsonObject{{"distance", 1}, {"polyline", 5}}, QJsonObject{{"distance", 1}, {"polyline", "x"}}})
            << 400 << "Route 1: \"polyline\" of leg 1 must be a text.";
        // The leg itself is good, but three coordinates need two legs.
        QTest::newRow("legs and coordinates disagree")
            << with("legs", QJsonArray{QJsonObject{{"distance", 1}, {"polyline", "x"}}}) << 400
            << "Route 1: there must be one leg fewer than coordinates.";
        // Nothing is malformed here: 0 is within the allowed range but is no movement of the
        // order. The empty text means that any message will do, as long as there is one.
        QTest::newRow("route of no movement of the order") << with("routeId", 0) << 400 << "";
    }
    void standInRefusesMalformedRoutes()
    {
        QFETCH(QJsonObject, body);
        QFETCH(int, status);
        QFETCH(QString, message);
        // Taken before the requests and compared at the end, so a refusal that had already stored
        // part of a route would be noticed.
        const QJsonObject before = movement();
        for (const QString &path : {savePath(orderId), planPath(orderId)}) {
            // Pre-planning would accept this row. Besides failing the status check, it would store
            // a route with id 0, which standInKeepsPlannedRoutesById would then pick up among its
            // own.
            if (QByteArray(QTest::currentDataTag()).startsWith("route of no movement") && path == planPath(orderId))
                continue;   // pre-planning keeps routes of any id
            const auto reply = server->callJson("POST", path, body, admin());
            QCOMPARE(reply.status, status);
            if (!message.isEmpty())
                QCOMPARE(reply.object().value("message").toString(), message);
            else
                QVERIFY(!reply.object().value("message").toString().isEmpty());
        }
        QCOMPARE(movement(), before);
    }

    void standInChecksTheOrderAndTheRight()
    {
        // An empty list is accepted and changes nothing, so the statuses below depend only on the
        // order and the user.
        const QJsonObject body = routesBody({});
        QCOMPARE(server->callJson("POST", savePath(999999), body, admin()).status, 404);
        // The same order seen from the other company of the administrator.
        const auto other = StandInServer::sessionHeaders(
            server->signIn(StandInServer::kAdministrator, server->demoPassword(), StandInServer::kLogisticsTenant));
        // An order of another company is answered like one that does not exist, so the answer does
        // not tell that it is there.
        QCOMPARE(server->callJson("POST", savePath(orderId), body, other).status, 404);
        const auto noRights = signIn(clerk("00000000"));
        // The order exists and belongs to the clerk's company, so 403 is about the right alone.
        QCOMPARE(server->callJson("POST", savePath(orderId), body, noRights).status, 403);
        QCOMPARE(server->callJson("POST", planPath(orderId), body, noRights).status, 403);
        const auto editor = signIn(clerk("00000005"));   // orders: view and edit
        // Shows that the refusals above came from the mask and not from the clerk as such.
        QCOMPARE(server->callJson("POST", savePath(orderId), body, editor).status, 200);
    }

    // Three posts in a row: routes 1 and 2, then route 1 with 99 miles, then an empty list. The
    // second replaces route 1 and leaves route 2 alone, and the third removes nothing, so a post
    // updates the stored list by id and does not replace it.
    void standInKeepsPlannedRoutesById()
    {
        const auto headers = admin();
        QJsonObject second = routeObject(2);
        second.insert("distance", 10.0);
        QCOMPARE(server->callJson("POST", planPath(orderId), routesBody({routeObject(1), second}), headers).status, 200);
        QJsonObject replaced = routeObject(1);
        replaced.insert("distance", 99.0);
        QCOMPARE(server->callJson("POST", planPath(orderId), routesBody({replaced}), headers).status, 200);
        QCOMPARE(server->callJson("POST", planPath(orderId), routesBody({}), headers).status, 200);
        const QJsonArray planned = server->call("GET", QStringLiteral("orders/%1").arg(orderId), {}, headers)
                                       .object().value("plannedRoutes").toArray();
        QJsonArray mine;   // earlier cases planned the movement's own route as well
        for (const QJsonValue &route : planned) {
            // Routes 1 and 2 are this case's own. The filter counts on the movement's id being
            // greater than 2.
            if (route.toObject().value("routeId").toInteger() <= 2)
                mine.append(route);
        }
        // The order is compared too: route 1 still comes before route 2 after being replaced.
        QCOMPARE(mine, (QJsonArray{replaced, second}));
    }
};

// The client's network code needs an application object and its event loop but no display, so a
// QCoreApplication is enough.
QTEST_GUILESS_MAIN(MapsMilesTest)
#include "tst_mapsmiles.moc"
