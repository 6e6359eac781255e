#include "../pickers/pickersfixture.h"
#include "core/settings/configurationmanager.h"
#include "gui/models/providers/eldmenumodel.h"

#include <QJsonArray>
#include <QQmlEngine>

#include <memory>

// The stand-in of the tracking page tests, with the client signed in to it and
// the tracking application's default address pointing at its fake application.
//   TrackingStandIn.ready        the server runs and the sign-in succeeded
//   TrackingStandIn.host         the server's address (the default address)
//   TrackingStandIn.account()    {title, host, login, password} of the first ELD
//                                menu entry, as the main window receives them
//   TrackingStandIn.requests(p)  requests so far whose path contains p
class TrackingStandIn : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool ready READ ready CONSTANT)
    Q_PROPERTY(QString host READ host CONSTANT)

public:
    using QObject::QObject;

    bool ready() const { return fixture().ready(); }
    QString host() const { return fixture().server.host(); }

    Q_INVOKABLE QVariantMap account() const
    {
        const QJsonObject granted = fixture().server.signIn(QLatin1String(StandInServer::kAdministrator),
                                                            fixture().server.demoPassword(),
                                                            QLatin1String(StandInServer::kFreightTenant));
        ConfigurationManager::instance().setServerValue(ConfigurationManager::ActiveEldProviders,
                                                        granted.value(QStringLiteral("roviloView")).toArray().toVariantList());
        EldMenuModel menu;
        QSignalSpy finished(&menu, &EldMenuModel::finished);
        menu.retrieveLoginInfo(0);
        if (finished.isEmpty() && !finished.wait(10000))
            return {};
        const QList<QVariant> args = finished.first();
        return {{QStringLiteral("title"), args.at(0)}, {QStringLiteral("host"), args.at(1)},
                {QStringLiteral("login"), args.at(2)}, {QStringLiteral("password"), args.at(3)}};
    }

    Q_INVOKABLE int requests(const QString &path) const { return int(fixture().server.journal(path).size()); }

private:
    PickersFixture &fixture() const
    {
        if (!m_fixture) {
            m_fixture = std::make_unique<PickersFixture>();
            qputenv("VELQUOR_ROVILO_HOST", m_fixture->server.host().toUtf8());
        }
        return *m_fixture;
    }

    mutable std::unique_ptr<PickersFixture> m_fixture;
};

static void registerTrackingStandIn()
{
    qmlRegisterSingletonType<TrackingStandIn>("tms.test", 1, 0, "TrackingStandIn",
                                              [](QQmlEngine *, QJSEngine *) -> QObject * { return new TrackingStandIn; });
}
Q_COREAPP_STARTUP_FUNCTION(registerTrackingStandIn)

#include "trackingstandin.moc"
