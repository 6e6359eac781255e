// The location map: the tile arithmetic (points to tiles and pixel offsets, the
// pin's anchor), the tiles a view lists around its centre, the tile server
// setting, and the stand-in's drawn tiles.
#include "gui/quickitems/maps/tilemapgrid.h"
#include "standinserver.h"

#include <QAbstractItemModelTester>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

QStringList urlsOf(const TileMapGrid &grid)
{
    QStringList urls;
    for (int row = 0; row < grid.rowCount(); ++row)
        urls.append(grid.data(grid.index(row), TileMapGrid::TileUrlRole).toUrl().toString());
    return urls;
}

QPointF topLeftOf(const TileMapGrid &grid, int row)
{
    const QModelIndex index = grid.index(row);
    return {grid.data(index, TileMapGrid::TileLeftRole).toDouble(), grid.data(index, TileMapGrid::TileTopRole).toDouble()};
}

} // namespace

class TestLocationMap : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandInServer> server;

private slots:
    void initTestCase();
    void tileArithmetic_data();
    void tileArithmetic();
    void pinAnchor();
    void gridAroundCentre_data();
    void gridAroundCentre();
    void fallbackCentre_data();
    void fallbackCentre();
    void tileHost_data();
    void tileHost();
    void antimeridian();
    void standInTiles();
    void standInRefusals_data();
    void standInRefusals();
};

void TestLocationMap::initTestCase()
{
    server = std::make_unique<StandInServer>(StandInServer::Options{.seedDemo = false});
    QVERIFY2(server->isRunning(), qPrintable(server->errorString()));
}

void TestLocationMap::tileArithmetic_data()
{
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QPointF>("offset");

    // Known tiles of the OpenStreetMap grid (the standard slippy-map formulas).
    QTest::newRow("equator, zoom 0") << 0.0 << 0.0 << 0 << 0 << 0 << QPointF(128, 128);
    QTest::newRow("equator, zoom 1") << 0.0 << 0.0 << 1 << 1 << 1 << QPointF(0, 0);
    QTest::newRow("equator, zoom 17") << 0.0 << 0.0 << 17 << 65536 << 65536 << QPointF(0, 0);
    QTest::newRow("Chicago, zoom 10") << 41.8781 << -87.6298 << 10 << 262 << 380 << QPointF(189.927, 151.6493);
    QTest::newRow("the map's fallback, zoom 17")
        << 41.829511 << -87.7805177 << 17 << 33576 << 48739 << QPointF(22.7442, 147.3);
    QTest::newRow("Sydney, zoom 12") << -33.8688 << 151.2093 << 12 << 3768 << 2457 << QPointF(109.0082, 250.3327);
    QTest::newRow("north end of the projection") << 85.0511287798066 << 0.0 << 3 << 4 << 0 << QPointF(0, 0);
    QTest::newRow("south end of the projection") << -85.0511287798066 << 0.0 << 3 << 4 << 7 << QPointF(0, 256);
    QTest::newRow("beyond the north end") << 89.9 << 10.0 << 2 << 2 << 0 << QPointF(28.4444, 0);
    QTest::newRow("longitude 180") << 0.0 << 180.0 << 4 << 0 << 8 << QPointF(0, 0);
    QTest::newRow("longitude -180") << 0.0 << -180.0 << 4 << 0 << 8 << QPointF(0, 0);
    QTest::newRow("just west of 180") << 0.0 << 179.999 << 4 << 15 << 8 << QPointF(255.9886, 0);
}

void TestLocationMap::tileArithmetic()
{
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(int, zoom);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QPointF, offset);
    const TileMapGrid::TilePosition tile = TileMapGrid::tileAt(latitude, longitude, zoom);
    QCOMPARE(tile.x, x);
    QCOMPARE(tile.y, y);
    QVERIFY2(std::abs(tile.offset.x() - offset.x()) < 1e-3 && std::abs(tile.offset.y() - offset.y()) < 1e-3,
             qPrintable(QStringLiteral("offset %1, %2").arg(tile.offset.x()).arg(tile.offset.y())));
    const QPointF world = TileMapGrid::worldPixel(latitude, longitude, zoom);
    QVERIFY(std::abs(world.x() - (x * 256 + offset.x())) < 1e-3);
    QVERIFY(std::abs(world.y() - (y * 256 + offset.y())) < 1e-3);
}

void TestLocationMap::pinAnchor()
{
    // The point a quarter of the image's width from its left, on its bottom edge.
    QCOMPARE(TileMapGrid::pinOrigin(QSizeF(32, 40), QPointF(100, 200)), QPointF(92, 160));
    QCOMPARE(TileMapGrid::pinOrigin(QSizeF(0, 0), QPointF(5, 6)), QPointF(5, 6));

    TileMapGrid grid;
    grid.setTileHost(QStringLiteral("http://tiles.test/"));
    grid.setViewSize(QSizeF(400, 300));
    grid.setPinSize(QSizeF(32, 40));
    grid.setCoordinate(QGeoCoordinate(41.8665, -87.6392));
    QVERIFY(grid.pinVisible());
    QCOMPARE(grid.viewPoint(grid.coordinate()), QPointF(200, 150));
    QCOMPARE(grid.pinPosition(), QPointF(192, 110));
    // A point 100 pixels east of the centre at this zoom.
    const QPointF centre = TileMapGrid::worldPixel(41.8665, -87.6392, 17);
    const double east = (centre.x() + 100) / (256 * std::ldexp(1.0, 17)) * 360 - 180;
    const QPointF point = grid.viewPoint(QGeoCoordinate(41.8665, east));
    QVERIFY(std::abs(point.x() - 300) < 1e-6 && std::abs(point.y() - 150) < 1e-6);
}

void TestLocationMap::gridAroundCentre_data()
{
    QTest::addColumn<QSizeF>("view");
    QTest::addColumn<int>("zoom");

    QTest::newRow("the location page's map") << QSizeF(400, 300) << 17;
    QTest::newRow("a wide map") << QSizeF(1000, 300) << 17;
    QTest::newRow("zoom 0, larger than the world") << QSizeF(600, 600) << 0;
}

void TestLocationMap::gridAroundCentre()
{
    QFETCH(QSizeF, view);
    QFETCH(int, zoom);
    TileMapGrid grid;
    QAbstractItemModelTester tester(&grid, QAbstractItemModelTester::FailureReportingMode::QtTest);
    grid.setTileHost(QStringLiteral("http://tiles.test/osm/tiles"));
    grid.setZoomLevel(zoom);
    grid.setViewSize(view);
    grid.setCoordinate(QGeoCoordinate(41.829511, -87.7805177));
    QVERIFY(grid.errorString().isEmpty());
    QVERIFY(grid.rowCount() > 0);

    // The tiles touch one another and cover the whole view (above and below the
    // world at zoom 0 nothing is drawn); the host gets its missing "/".
    const TileMapGrid::TilePosition middle = TileMapGrid::tileAt(41.829511, -87.7805177, zoom);
    const QString middleUrl = QStringLiteral("http://tiles.test/osm/tiles/%1/%2/%3.png").arg(zoom).arg(middle.x).arg(middle.y);
    QVERIFY2(urlsOf(grid).contains(middleUrl), qPrintable(urlsOf(grid).join(u' ')));
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    for (int row = 0; row < grid.rowCount(); ++row) {
        const QPointF corner = topLeftOf(grid, row);
        QCOMPARE(std::fmod(corner.x() - topLeftOf(grid, 0).x(), 256.0), 0.0);
        left = std::min(left, corner.x());
        top = std::min(top, corner.y());
        right = std::max(right, corner.x() + 256);
        bottom = std::max(bottom, corner.y() + 256);
        QVERIFY(corner.x() < view.width() && corner.x() + 256 > 0);
    }
    QVERIFY(left <= 0 && right >= view.width());
    if (zoom > 0)
        QVERIFY(top <= 0 && bottom >= view.height());
    else
        QCOMPARE(bottom - top, 256.0);
    const int columns = int(std::round((right - left) / 256));
    const int rows = int(std::round((bottom - top) / 256));
    QCOMPARE(grid.rowCount(), columns * rows);

    // Moving the centre within the same tiles moves them without a reset; another
    // place lists other tiles.
    QSignalSpy resets(&grid, &QAbstractItemModel::modelReset);
    QSignalSpy moved(&grid, &QAbstractItemModel::dataChanged);
    const QStringList before = urlsOf(grid);
    const double nudge = zoom > 0 ? 1e-6 : 0.0;
    grid.setCoordinate(QGeoCoordinate(41.829511 + nudge, -87.7805177));
    if (zoom > 0) {
        QCOMPARE(resets.size(), 0);
        QCOMPARE(urlsOf(grid), before);
    }
    grid.setCoordinate(QGeoCoordinate(32.7757, -96.8083));
    if (zoom > 0) {
        QCOMPARE(resets.size(), 1);
        QVERIFY(urlsOf(grid) != before);
    }
}

void TestLocationMap::fallbackCentre_data()
{
    QTest::addColumn<QGeoCoordinate>("coordinate");

    QTest::newRow("no position") << QGeoCoordinate();
    QTest::newRow("NaN") << QGeoCoordinate(qQNaN(), qQNaN());
    QTest::newRow("latitude out of range") << QGeoCoordinate(95, 10);
    QTest::newRow("longitude out of range") << QGeoCoordinate(40, 200);
}

void TestLocationMap::fallbackCentre()
{
    QFETCH(QGeoCoordinate, coordinate);
    TileMapGrid grid;
    grid.setTileHost(QStringLiteral("http://tiles.test/"));
    grid.setViewSize(QSizeF(400, 300));
    grid.setFallbackLatitude(41.829511);
    grid.setFallbackLongitude(-87.7805177);
    grid.setCoordinate(QGeoCoordinate(10, 10));
    QVERIFY(grid.pinVisible());
    grid.setCoordinate(coordinate);
    QVERIFY(!grid.pinVisible());
    QCOMPARE(grid.center(), QGeoCoordinate(41.829511, -87.7805177));
    const TileMapGrid::TilePosition middle = TileMapGrid::tileAt(41.829511, -87.7805177, 17);
    QVERIFY(urlsOf(grid).contains(QStringLiteral("http://tiles.test/17/%1/%2.png").arg(middle.x).arg(middle.y)));
    // The page hands the coordinate over as a value of any kind.
    grid.setCoordinateValue(QVariant(QStringLiteral("41.8, -87.7")));
    QVERIFY(!grid.pinVisible());
    grid.setCoordinateValue(QVariant::fromValue(QGeoCoordinate(32.7757, -96.8083)));
    QCOMPARE(grid.center(), QGeoCoordinate(32.7757, -96.8083));
}

void TestLocationMap::tileHost_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("firstUrlStart");

    QTest::newRow("the stand-in's") << "http://127.0.0.1:8470/osm/tiles/" << ""
                                    << "http://127.0.0.1:8470/osm/tiles/17/";
    QTest::newRow("https, no closing slash") << "https://tile.example.org" << "" << "https://tile.example.org/17/";
    QTest::newRow("empty") << "" << "No map tile server is set." << "";
    QTest::newRow("blanks") << "   " << "No map tile server is set." << "";
    QTest::newRow("not an address") << "tiles here"
                                    << "The map tile server \"tiles here\" is not an http or https address." << "";
    QTest::newRow("another scheme") << "ftp://tiles.example/"
                                    << "The map tile server \"ftp://tiles.example/\" is not an http or https address."
                                    << "";
    QTest::newRow("no host") << "http:///tiles/"
                             << "The map tile server \"http:///tiles/\" is not an http or https address." << "";
}

void TestLocationMap::tileHost()
{
    QFETCH(QString, host);
    QFETCH(QString, error);
    QFETCH(QString, firstUrlStart);
    TileMapGrid grid;
    grid.setViewSize(QSizeF(400, 300));
    QSignalSpy errors(&grid, &TileMapGrid::tileHostChanged);
    grid.setTileHost(host);
    QCOMPARE(errors.size(), 1); // also for the empty text it starts with
    QCOMPARE(grid.errorString(), error);
    if (firstUrlStart.isEmpty()) {
        QCOMPARE(grid.rowCount(), 0);
    } else {
        QVERIFY(grid.rowCount() > 0);
        QVERIFY2(urlsOf(grid).constFirst().startsWith(firstUrlStart), qPrintable(urlsOf(grid).constFirst()));
    }
    // A good host afterwards clears the error and lists tiles.
    grid.setTileHost(QStringLiteral("http://tiles.test/"));
    QVERIFY(grid.errorString().isEmpty());
    QVERIFY(grid.rowCount() > 0);
}

void TestLocationMap::antimeridian()
{
    // Just west of 180 degrees the tiles east of the view's middle are those of the
    // world's west edge; the pin east of 180 lies beside the centre, not a world away.
    TileMapGrid grid;
    grid.setTileHost(QStringLiteral("http://tiles.test/"));
    grid.setZoomLevel(2);
    grid.setViewSize(QSizeF(600, 256));
    grid.setCoordinate(QGeoCoordinate(0, 179.9));
    const QStringList urls = urlsOf(grid);
    QVERIFY2(urls.contains(QStringLiteral("http://tiles.test/2/3/2.png"))
                 && urls.contains(QStringLiteral("http://tiles.test/2/0/2.png")),
             qPrintable(urls.join(u' ')));
    for (const QString &url : urls) {
        const int x = url.section(u'/', -2, -2).toInt();
        QVERIFY2(x >= 0 && x < 4, qPrintable(url));
    }
    const QPointF east = grid.viewPoint(QGeoCoordinate(0, -179.9));
    QVERIFY2(east.x() > 300 && east.x() < 310, qPrintable(QString::number(east.x())));
}

void TestLocationMap::standInTiles()
{
    const TileMapGrid::TilePosition tile = TileMapGrid::tileAt(41.829511, -87.7805177, 17);
    const QString path = QStringLiteral("/osm/tiles/17/%1/%2.png").arg(tile.x).arg(tile.y);
    const StandInServer::Reply first = server->call("GET", path);
    QCOMPARE(first.status, 200);
    QCOMPARE(first.header("Content-Type"), QByteArray("image/png"));
    const QImage image = QImage::fromData(first.body, "PNG");
    QCOMPARE(image.size(), QSize(256, 256));
    // Drawn once: the same bytes again, and another tile differs (its numbers).
    QCOMPARE(server->call("GET", path).body, first.body);
    const StandInServer::Reply next =
        server->call("GET", QStringLiteral("/osm/tiles/17/%1/%2.png").arg(tile.x + 1).arg(tile.y));
    QCOMPARE(next.status, 200);
    QVERIFY(next.body != first.body);

    // A street runs on from one tile into the next: at zoom 1 the row 32 pixels
    // into the lower tiles (288 of the whole map) is road on both.
    const QImage lowerLeft = QImage::fromData(server->call("GET", QStringLiteral("/osm/tiles/1/0/1.png")).body, "PNG");
    const QImage lowerRight = QImage::fromData(server->call("GET", QStringLiteral("/osm/tiles/1/1/1.png")).body, "PNG");
    QCOMPARE(lowerLeft.pixelColor(250, 32), QColor(Qt::white));
    QCOMPARE(lowerRight.pixelColor(5, 32), QColor(Qt::white));
}

void TestLocationMap::standInRefusals_data()
{
    QTest::addColumn<QString>("path");

    QTest::newRow("x beyond the grid") << "/osm/tiles/3/8/0.png";
    QTest::newRow("y beyond the grid") << "/osm/tiles/3/0/8.png";
    QTest::newRow("zoom beyond 19") << "/osm/tiles/20/0/0.png";
    QTest::newRow("negative x") << "/osm/tiles/1/-1/0.png";
    QTest::newRow("not a number") << "/osm/tiles/a/0/0.png";
    QTest::newRow("another picture format") << "/osm/tiles/1/0/0.jpg";
    QTest::newRow("no extension") << "/osm/tiles/1/0/0";
    QTest::newRow("a blank in a number") << "/osm/tiles/1/%200/0.png";
}

void TestLocationMap::standInRefusals()
{
    QFETCH(QString, path);
    const StandInServer::Reply reply = server->call("GET", path);
    QCOMPARE(reply.status, 404);
    QVERIFY(QImage::fromData(reply.body).isNull());
}

QTEST_GUILESS_MAIN(TestLocationMap)
#include "tst_locationmap.moc"
