#include "../pickers/pickersfixture.h"
#include "gui/models/pickers/searchmulticomboboxmodel.h"

#include <QJsonDocument>
#include <QQmlEngine>

// The stand-in for the page tests of the controls, started on first use, with a
// client signed in to it: TestStandIn.fuelCards() is the searchable fuel-card
// box of a truck page; TestStandIn.searches() counts its list searches and
// TestStandIn.requests(path) the GET requests of any path on TestStandIn.host(); queries(path) and
// posted(path) read the journal; answer(method, path, status, message) and
// answerBody(method, path, body) script the next answer of a path.
class TestStandIn : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool ready READ ready CONSTANT)

public:
    using QObject::QObject;

    bool ready() const { return m_fixture.ready(); }

    Q_INVOKABLE QObject *fuelCards()
    {
        auto *model = new SearchMultiComboBoxModel(QStringLiteral("fuel-cards"), QStringLiteral("truckId"),
                                                   QStringLiteral("id"),
                                                   {QStringLiteral("rfid"), QStringLiteral("cardNumber")}, this);
        QQmlEngine::setObjectOwnership(model, QQmlEngine::CppOwnership);
        return model;
    }

    Q_INVOKABLE int searches() const
    {
        return requests(QStringLiteral("fuel-cards/list/search"));
    }

    // "http://127.0.0.1:<port>": the stand-in as a host a page must not fetch from.
    Q_INVOKABLE QString host() const
    {
        return m_fixture.server.host();
    }

    // GET requests so far whose path ends with `path`.
    Q_INVOKABLE int requests(const QString &path) const
    {
        return int(m_fixture.queries(path).size());
    }

    // The query of each GET request whose path ends with `path`, oldest first, as
    // [name, value] pairs in the request's order (a repeated name stays repeated).
    Q_INVOKABLE QVariantList queries(const QString &path) const
    {
        QVariantList list;
        for (const auto &items : m_fixture.queries(path)) {
            QVariantList pairs;
            for (const auto &[name, value] : items)
                pairs.append(QVariant(QVariantList{name, value}));
            list.append(QVariant(pairs));
        }
        return list;
    }

    // The JSON bodies of the POST requests whose path ends with `path`, oldest first.
    Q_INVOKABLE QVariantList posted(const QString &path) const
    {
        QVariantList bodies;
        for (const QJsonValue &entry : m_fixture.server.journal(path, "POST")) {
            const QJsonObject object = entry.toObject();
            if (object.value(QStringLiteral("path")).toString().endsWith(path))
                bodies.append(QJsonDocument::fromJson(object.value(QStringLiteral("body")).toString().toUtf8()).toVariant());
        }
        return bodies;
    }

    // The next call of `method` on `path` answers `status` with {"message": message}.
    Q_INVOKABLE void answer(const QString &method, const QString &path, int status, const QString &message) const
    {
        m_fixture.server.script(method.toLatin1(), path,
                                {QJsonObject{{QStringLiteral("status"), status},
                                             {QStringLiteral("body"), QJsonObject{{QStringLiteral("message"), message}}}}});
    }

    // The next call of `method` on `path` answers 200 with `body` (an object or an array).
    Q_INVOKABLE void answerBody(const QString &method, const QString &path, const QJsonValue &body) const
    {
        m_fixture.server.script(method.toLatin1(), path,
                                {QJsonObject{{QStringLiteral("status"), 200},
                                             {QStringLiteral("body"), body}}});
    }

    // Creates a record as the demo company's administrator; its "id", or -1.
    Q_INVOKABLE qint64 create(const QString &path, const QVariantMap &record) const
    {
        const QJsonObject granted = m_fixture.server.signIn(QLatin1String(StandInServer::kAdministrator),
                                                            m_fixture.server.demoPassword(),
                                                            QLatin1String(StandInServer::kFreightTenant));
        const StandInServer::Reply reply = m_fixture.server.callJson("POST", path, QJsonObject::fromVariantMap(record),
                                                                     StandInServer::sessionHeaders(granted));
        return reply.status == 200 ? reply.object().value(QStringLiteral("id")).toInteger(-1) : -1;
    }

private:
    PickersFixture m_fixture;
};

static void registerTestStandIn()
{
    qmlRegisterSingletonType<TestStandIn>("tms.test", 1, 0, "TestStandIn",
                                          [](QQmlEngine *, QJSEngine *) -> QObject * { return new TestStandIn; });
}
Q_COREAPP_STARTUP_FUNCTION(registerTestStandIn)

#include "teststandin.moc"
