#include "../pickers/pickersfixture.h"
#include "analyticscollector.h"
#include "answeringfiledialog.h"
#include "core/highlights/highligtsmanager.h"
#include "core/network/httpmanager.h"
#include "core/rights/rightschecker.h"
#include "core/settings/configurationmanager.h"
#include "gui/quickitems/search/searchtextfieldhelper.h"
#include "mapservicesetup.h"

#include <QJSValue>
#include <QJsonArray>
#include <QJsonDocument>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQmlEngine>
#include <QTemporaryDir>

// The stand-in for page tests, started on first use, with the client signed in
// to it as the demo administrator and the usage events going to its collector:
//   PageStandIn.ready             the server runs and the sign-in succeeded
//   PageStandIn.events()          names of the usage events received, oldest first
//   PageStandIn.requests(p, m)    requests so far whose path ends with p (method m, or any)
//   PageStandIn.refusals()        "<method> <path> <status>" of every request so far answered 400 or above
//   PageStandIn.lastBody(p, m)    the JSON body of the last such request
//   PageStandIn.lastBodyText(p, m) the body of the last such request as text (multipart forms too)
//   PageStandIn.answer(m, p, body) the next request m on path p gets status 200 and body
//   PageStandIn.record(p)         the stored record GET p answers the administrator with ({} on failure)
//   PageStandIn.rows(p)           the rows of the list GET p answers the administrator with ([] on failure)
//   PageStandIn.create(p, record) POST p as the administrator: the new id, or -1
//   PageStandIn.signInAs(email, type, rights) signs the client in as that user of the
//                                 demo company (made with that type and rights unless it
//                                 is the administrator) and gives the client the same rights
//   PageStandIn.clearLookupCaches() empties the look-up fields' caches, so that the next
//                                 look-ups ask the server as those of a fresh client do
//   PageStandIn.signedInUserId()  the user id that sign-in gave the client (0 for the
//                                 operator's staff, -1 before any), for TestRights.setUserId
//   PageStandIn.send(m, p, body)  a call m on p with a JSON body as the administrator: its status
//   PageStandIn.loginConfig()     the configuration a fresh sign-in of the administrator
//                                 receives, {"<name>/<companyId>": value}
//   PageStandIn.applyLoginConfig() hands that configuration to the client, as its sign-in does
//   PageStandIn.setServerValue(name, value) sets one configuration value of company 0 as
//                                 the server's configuration sets it
//   PageStandIn.applyLoginHighlights() hands the company's highlight rules of a fresh sign-in
//                                 to the client, as its sign-in does
//   PageStandIn.script(m, p, answers) scripted answers (server/README.md), e.g. [{"pass": true, "delayMs": 300}]
//   PageStandIn.clearScripts()     drops the scripted answers not used yet
//   PageStandIn.content(p)         the bytes GET p answers the administrator with (empty on failure)
//   PageStandIn.emptyFile(name)    a new empty file of that name in a folder of the fixture's; its path
//   PageStandIn.useMapProvider(p, key) the company's map provider and key, on the server and as the
//                                 client holds them, with the map services sent to the stand-in
class PageStandIn : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool ready READ ready CONSTANT)

public:
    explicit PageStandIn(QObject *parent = nullptr)
        : QObject(parent)
    {
        if (m_fixture.ready())
            AnalyticsCollector::attach(m_fixture.server);
        else
            qWarning("The stand-in is not ready: %s", qPrintable(m_fixture.why()));
    }
    ~PageStandIn() override { AnalyticsCollector::detach(); }

    bool ready() const { return m_fixture.ready(); }

    Q_INVOKABLE QStringList events() const
    {
        QStringList names;
        for (const QVariant &event : AnalyticsCollector::events(m_fixture.server))
            names.append(event.toMap().value(QStringLiteral("name")).toString());
        return names;
    }

    Q_INVOKABLE int requests(const QString &path, const QString &method = QString()) const
    {
        return int(entries(path, method).size());
    }

    Q_INVOKABLE QStringList refusals() const
    {
        QStringList list;
        for (const QJsonValue &entry : m_fixture.server.journal()) {
            const QJsonObject object = entry.toObject();
            const int status = object.value(QStringLiteral("status")).toInt();
            if (status >= 400)
                list.append(QStringLiteral("%1 %2 %3").arg(object.value(QStringLiteral("method")).toString(),
                                                           object.value(QStringLiteral("path")).toString())
                                .arg(status));
        }
        return list;
    }

    Q_INVOKABLE QVariantMap lastBody(const QString &path, const QString &method = QString()) const
    {
        const QList<QJsonObject> list = entries(path, method);
        if (list.isEmpty())
            return {};
        const QJsonValue body = list.constLast().value(QStringLiteral("body"));
        if (body.isObject())
            return body.toObject().toVariantMap();
        return QJsonDocument::fromJson(body.toString().toUtf8()).object().toVariantMap();
    }

    // The body of the last such request as it came, also a multipart form (empty when none).
    Q_INVOKABLE QString lastBodyText(const QString &path, const QString &method = QString()) const
    {
        const QList<QJsonObject> list = entries(path, method);
        if (list.isEmpty())
            return {};
        const QJsonObject &entry = list.constLast();
        const QString base64 = entry.value(QStringLiteral("bodyBase64")).toString();
        if (!base64.isEmpty())
            return QString::fromUtf8(QByteArray::fromBase64(base64.toLatin1()));
        return entry.value(QStringLiteral("body")).toString();
    }

    // One query item of the newest request on the path (decoded), empty when none.
    Q_INVOKABLE QString lastQueryItem(const QString &path, const QString &item) const
    {
        const QList<QJsonObject> list = entries(path, QString());
        if (list.isEmpty())
            return {};
        for (const auto &[name, value] : StandInServer::queryOf(list.constLast())) {
            if (name == item)
                return value;
        }
        return {};
    }

    Q_INVOKABLE void answer(const QString &method, const QString &path, const QVariantMap &body) const
    {
        const QJsonObject reply{{QStringLiteral("status"), 200}, {QStringLiteral("body"), QJsonObject::fromVariantMap(body)}};
        m_fixture.server.script(method.toLatin1(), path, QJsonArray{reply});
    }

    Q_INVOKABLE void script(const QString &method, const QString &path, const QVariantList &answers) const
    {
        m_fixture.server.script(method.toLatin1(), path, QJsonArray::fromVariantList(answers));
    }

    Q_INVOKABLE void clearScripts() const { m_fixture.server.clearScripts(); }

    Q_INVOKABLE QByteArray content(const QString &path) const
    {
        const StandInServer::Reply reply = m_fixture.server.call("GET", path, {}, administrator());
        return reply.status == 200 ? reply.body : QByteArray();
    }

    Q_INVOKABLE QVariantMap record(const QString &path) const
    {
        const StandInServer::Reply reply = m_fixture.server.call("GET", path, {}, administrator());
        return reply.status == 200 ? reply.object().toVariantMap() : QVariantMap();
    }

    Q_INVOKABLE QVariantList rows(const QString &path) const
    {
        const StandInServer::Reply reply = m_fixture.server.call("GET", path, {}, administrator());
        return reply.status == 200 ? reply.json().array().toVariantList() : QVariantList();
    }

    Q_INVOKABLE qint64 create(const QString &path, const QVariantMap &record) const
    {
        return created(path, record).value(QStringLiteral("id"), -1).toLongLong();
    }

    // The record as the reply of its creation brings it (empty when refused).
    Q_INVOKABLE QVariantMap created(const QString &path, const QVariantMap &record) const
    {
        const StandInServer::Reply reply =
            m_fixture.server.callJson("POST", path, QJsonObject::fromVariantMap(record), administrator());
        return reply.status == 200 ? reply.object().toVariantMap() : QVariantMap();
    }

    Q_INVOKABLE bool signInAs(const QString &email, int userType, const QList<int> &rights) const
    {
        const StandInServer &server = m_fixture.server;
        const QString tenant = QLatin1String(StandInServer::kFreightTenant);
        if (email != QLatin1String(StandInServer::kAdministrator)) {
            server.saveUser({{QStringLiteral("email"), email},
                             {QStringLiteral("password"), server.demoPassword()},
                             {QStringLiteral("tenants"), QJsonArray{QJsonObject{
                                                             {QStringLiteral("id"), tenant},
                                                             {QStringLiteral("userType"), userType},
                                                             {QStringLiteral("rights"), RightsChecker::rightsToHex(rights)}}}}});
        }
        const QJsonObject granted = server.signIn(email, server.demoPassword(), tenant);
        if (granted.isEmpty() || !HttpManager::instance())
            return false;
        HttpManager::instance()->setTokens(granted.value(QStringLiteral("token")).toObject());
        m_signedInUserId = granted.value(QStringLiteral("user")).toObject().value(QStringLiteral("id")).toInteger(-1);
        RightsChecker::instance().setUserType(userType);
        RightsChecker::instance().setUserRights(RightsChecker::rightsToHex(rights));
        return true;
    }

    Q_INVOKABLE qint64 signedInUserId() const { return m_signedInUserId; }

    Q_INVOKABLE void clearLookupCaches() const { SearchTextFieldHelper::clearCaches(); }

    Q_INVOKABLE int send(const QString &method, const QString &path, const QVariant &body) const
    {
        // A page passes its arrays and objects as script values.
        const QVariant value = body.canConvert<QJSValue>() ? body.value<QJSValue>().toVariant() : body;
        const QByteArray json = QJsonDocument::fromVariant(value).toJson(QJsonDocument::Compact);
        return m_fixture.server.call(method.toLatin1(), path, json, administrator()).status;
    }

    Q_INVOKABLE QVariantMap loginConfig() const
    {
        QVariantMap values;
        for (const QJsonValue &entry : grantedConfig()) {
            const QJsonObject object = entry.toObject();
            values.insert(object.value(QStringLiteral("name")).toString() + QLatin1Char('/')
                              + QString::number(object.value(QStringLiteral("companyId")).toInteger()),
                          object.value(QStringLiteral("value")).toVariant());
        }
        return values;
    }

    Q_INVOKABLE void applyLoginConfig() const { ConfigurationManager::instance().applyServerConfig(grantedConfig()); }

    Q_INVOKABLE void setServerValue(int name, const QVariant &value) const
    {
        ConfigurationManager::instance().setServerValue(ConfigurationManager::ConfigurationName(name), value);
    }

    Q_INVOKABLE void applyLoginHighlights() const
    {
        const StandInServer &server = m_fixture.server;
        const QJsonObject granted = server.signIn(QLatin1String(StandInServer::kAdministrator), server.demoPassword(),
                                                  QLatin1String(StandInServer::kFreightTenant));
        HighligtsManager::instance().setHighlights(granted.value(QStringLiteral("highlights")).toArray().toVariantList());
    }

    Q_INVOKABLE QString emptyFile(const QString &name) const
    {
        const QString path = m_files.filePath(QFileInfo(name).fileName());
        QFile file(path);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) ? path : QString();
    }

    // From now on every save dialog takes the name it proposes, in a fresh folder
    // that is answered.
    Q_INVOKABLE QString answerSaveDialogs() const
    {
        static int folders = 0;
        const QString folder = m_files.filePath(QStringLiteral("saved-%1").arg(++folders));
        QDir().mkpath(folder);
        FileDialogBackend::setFactory([folder] { return new ProposedNameDialog(folder); });
        return folder;
    }

    // The names of the files in the folder, sorted.
    Q_INVOKABLE QStringList filesIn(const QString &folder) const
    {
        return QDir(folder).entryList(QDir::Files, QDir::Name);
    }

    Q_INVOKABLE QByteArray bytes(const QString &text) const { return text.toUtf8(); }

    // The messages the stand-in's outbox holds ({"to", "subject", "body", "kind", ...}).
    Q_INVOKABLE QVariantList outbox() const { return m_fixture.server.outbox().toVariantList(); }
    Q_INVOKABLE void clearOutbox() const { m_fixture.server.clearOutbox(); }

    Q_INVOKABLE void useMapProvider(const QString &provider, const QString &key) const
    {
        MapServiceSetup::sendMapServicesTo(m_fixture.server.host());
        MapServiceSetup::useProvider(m_fixture.server, provider, key);
    }

private:
    QJsonArray grantedConfig() const
    {
        const StandInServer &server = m_fixture.server;
        return server.signIn(QLatin1String(StandInServer::kAdministrator), server.demoPassword(),
                             QLatin1String(StandInServer::kFreightTenant))
            .value(QStringLiteral("config"))
            .toArray();
    }

    // The headers of a fresh session of the demo administrator.
    QList<StandInServer::Header> administrator() const
    {
        const StandInServer &server = m_fixture.server;
        return StandInServer::sessionHeaders(server.signIn(QLatin1String(StandInServer::kAdministrator),
                                                           server.demoPassword(),
                                                           QLatin1String(StandInServer::kFreightTenant)));
    }

    QList<QJsonObject> entries(const QString &path, const QString &method) const
    {
        QList<QJsonObject> list;
        for (const QJsonValue &entry : m_fixture.server.journal(path, method.toLatin1())) {
            const QJsonObject object = entry.toObject();
            if (object.value(QStringLiteral("path")).toString().endsWith(path))
                list.append(object);
        }
        return list;
    }

    PickersFixture m_fixture;
    QTemporaryDir m_files;
    mutable qint64 m_signedInUserId = -1;
};

static void registerPageStandIn()
{
    qmlRegisterSingletonType<PageStandIn>("tms.test", 1, 0, "PageStandIn",
                                          [](QQmlEngine *, QJSEngine *) -> QObject * { return new PageStandIn; });
}
Q_COREAPP_STARTUP_FUNCTION(registerPageStandIn)

#include "pagestandin.moc"
