#include "../pickers/pickersfixture.h"

#include <QGeoCoordinate>
#include <QGeoLocation>
#include <QJsonArray>
#include <QQmlEngine>

#include <memory>

// The stand-in of the map page tests, started when a call first needs it, with
// the client signed in to it; the Routes API and the Google script address then
// point at it, as does the Trimble library's. location() and contractPage()
// need no server.
//   MapStandIn.ready                  the server runs and the sign-in succeeded
//   MapStandIn.useProvider(p, key)    the freight company's map provider and key, on
//                                     the server and as the client holds them
//   MapStandIn.routeCalls()           computeRoutes requests so far
//   MapStandIn.lastRouteKey()         the "X-Goog-Api-Key" of the last one
//   MapStandIn.lastRouteBody()        the JSON body of the last one
//   MapStandIn.requests(p)            requests so far whose path contains p
//   MapStandIn.lastBody(p)            the JSON body of the last request on p (texts too)
//   MapStandIn.script(m, p, answers)  scripted answers (server/README.md)
//   MapStandIn.record(p)              the record GET p answers the administrator with
//   MapStandIn.location(lat, lng)     a stop at that position
//   MapStandIn.coordinate(lat, lng)   that position, as a marker takes it
//   MapStandIn.contractPage(query)    the contract page's address
//   MapStandIn.freezeClock(frozen)    stops the server's clock (or lets it run again)
//   MapStandIn.advanceClock(seconds)  moves the server's clock forward
//   MapStandIn.clearScripts()         drops the scripted answers left
class MapStandIn : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool ready READ ready CONSTANT)

public:
    using QObject::QObject;

    bool ready() const { return fixture().ready(); }

    Q_INVOKABLE void useProvider(const QString &provider, const QString &key) const
    {
        fixture().useMapProvider(provider, key);
    }

    Q_INVOKABLE int routeCalls() const { return int(fixture().server.journal(kRoutes, "POST").size()); }

    Q_INVOKABLE QString lastRouteKey() const
    {
        const QJsonArray calls = fixture().server.journal(kRoutes, "POST");
        return calls.isEmpty() ? QString()
                               : calls.last().toObject().value("headers").toObject().value("x-goog-api-key").toString();
    }

    Q_INVOKABLE QVariantMap lastRouteBody() const
    {
        const QJsonArray calls = fixture().server.journal(kRoutes, "POST");
        return calls.isEmpty() ? QVariantMap() : StandInServer::bodyOf(calls.last()).toVariantMap();
    }

    Q_INVOKABLE int requests(const QString &path) const { return int(fixture().server.journal(path).size()); }

    Q_INVOKABLE QVariantMap lastBody(const QString &path) const
    {
        const QJsonArray calls = fixture().server.journal(path);
        return calls.isEmpty() ? QVariantMap() : StandInServer::bodyOf(calls.last()).toVariantMap();
    }

    Q_INVOKABLE void script(const QString &method, const QString &path, const QVariantList &answers) const
    {
        fixture().server.script(method.toLatin1(), path, QJsonArray::fromVariantList(answers));
    }

    Q_INVOKABLE void freezeClock(bool frozen) const { fixture().server.freezeClock(frozen); }
    Q_INVOKABLE void advanceClock(int seconds) const { fixture().server.advanceClock(seconds); }
    Q_INVOKABLE void clearScripts() const { fixture().server.clearScripts(); }

    Q_INVOKABLE QVariantMap record(const QString &path) const
    {
        const StandInServer::Reply reply =
            fixture().server.call("GET", path, {}, administratorHeaders(fixture().server));
        return reply.status == 200 ? reply.object().toVariantMap() : QVariantMap();
    }

    Q_INVOKABLE QVariant location(double latitude, double longitude) const
    {
        QGeoLocation location;
        location.setCoordinate(QGeoCoordinate(latitude, longitude));
        return QVariant::fromValue(location);
    }

    Q_INVOKABLE QVariant coordinate(double latitude, double longitude) const
    {
        return QVariant::fromValue(QGeoCoordinate(latitude, longitude));
    }

    Q_INVOKABLE QString contractPage(const QString &query = QString()) const
    {
        return QStringLiteral("qrc:/tests/maps/mapcontract.html") + query;
    }

private:
    static constexpr char kRoutes[] = "/directions/v2:computeRoutes";

    PickersFixture &fixture() const
    {
        if (!m_fixture) {
            m_fixture = std::make_unique<PickersFixture>();
            m_fixture->pointMapServicesHere();
        }
        return *m_fixture;
    }

    mutable std::unique_ptr<PickersFixture> m_fixture;
};

static void registerMapStandIn()
{
    qmlRegisterSingletonType<MapStandIn>("tms.test", 1, 0, "MapStandIn",
                                         [](QQmlEngine *, QJSEngine *) -> QObject * { return new MapStandIn; });
}
Q_COREAPP_STARTUP_FUNCTION(registerMapStandIn)

#include "mapstandin.moc"
