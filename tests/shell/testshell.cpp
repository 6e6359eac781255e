#include "../session/sessionfixture.h"
#include "core/update/updater.h"
#include "fakehttpscheduler.h"
#include "gui/models/tenants/tenantslistmodel.h"

#include <QJsonDocument>
#include <QQmlEngine>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>

namespace {

// Made when the application object is, before anything reads the settings.
std::unique_ptr<SessionFixture> fixture;

} // namespace

// The stand-in for the shell's page tests, started with the program: a temporary
// home, remembered passwords in memory and the current profile pointed at the
// stand-in. Pages reach it as the singleton TestShell of "tms.test".
class TestShell : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool ready READ ready CONSTANT)
    Q_PROPERTY(QString host READ host CONSTANT)
    Q_PROPERTY(QString password READ password CONSTANT)

public:
    using QObject::QObject;
    ~TestShell() override
    {
        if (m_network)
            HttpManager::setInstance(nullptr);
    }

    bool ready() const { return fixture && fixture->ready(); }
    QString host() const { return fixture->server.host(); }
    QString password() const { return fixture->server.demoPassword(); }

    // Starts as a program that has just started (no session), forgets the
    // requests, scripted answers and mail so far and points the current profile
    // at the stand-in again.
    Q_INVOKABLE void clear()
    {
        HttpManager::setInstance(nullptr);
        m_network = std::make_unique<HttpManager>();
        HttpManager::setInstance(m_network.get());
        fixture->server.clearJournal();
        fixture->server.clearScripts();
        fixture->server.clearOutbox();
        fixture->pointAtServer();
    }

    // The JSON bodies of the POST requests on `path`, oldest first.
    Q_INVOKABLE QVariantList bodies(const QString &path) const
    {
        QVariantList list;
        for (const QJsonObject &body : fixture->bodies(path))
            list.append(body.toVariantMap());
        return list;
    }

    Q_INVOKABLE QString lastCode(const QString &email) const { return fixture->server.lastCode(email); }

    // Creates a dispatcher of the freight tenant with the demo password; `extra`
    // sets "twoFactor", "mustChangePassword", "policiesAccepted", "tenants"...
    Q_INVOKABLE void saveUser(const QString &email, const QVariantMap &extra) const
    {
        QJsonObject user{{QStringLiteral("email"), email},
                         {QStringLiteral("password"), password()},
                         {QStringLiteral("tenants"),
                          QJsonArray{QJsonObject{{QStringLiteral("id"), QLatin1String(StandInServer::kFreightTenant)},
                                                 {QStringLiteral("userType"), 1},
                                                 {QStringLiteral("rights"), QStringLiteral("7f")}}}}};
        const QJsonObject more = QJsonObject::fromVariantMap(extra);
        for (auto it = more.begin(); it != more.end(); ++it)
            user.insert(it.key(), it.value());
        fixture->server.saveUser(user);
    }

    // Scripted answers for the next calls of `method` on `path` (see StandInServer::script).
    Q_INVOKABLE void script(const QString &method, const QString &path, const QVariantList &answers) const
    {
        fixture->server.script(method.toLatin1(), path, QJsonArray::fromVariantList(answers));
    }

    // Timers of the network layer and of the login page's update check run on a
    // clock the test moves with fireTimer(); off brings back the real one.
    Q_INVOKABLE void useManualClock(bool on)
    {
        m_scheduler.reset();
        if (on)
            m_scheduler = std::make_unique<FakeHttpScheduler>(false);
    }

    // Fires the next timer of the manual clock; its delay, or -1 when none waits.
    Q_INVOKABLE int fireTimer() { return m_scheduler ? int(m_scheduler->fireNext()) : -1; }

    // Where the updater looks for updates (an empty text: nowhere).
    Q_INVOKABLE void setUpdateRepository(const QString &location) const
    {
        Updater::instance().setRepository(location);
    }

    // An update repository that takes connections and never answers, so the
    // updater stays busy; closing it answers every request it holds with a 503
    // (a reset connection would be sent again, maybe to another server on that
    // port) and then stops listening. Its address, or "".
    Q_INVOKABLE QString silentRepository(bool open)
    {
        if (!open) {
            if (m_silent) {
                m_silent->waitForNewConnection(0);
                // Taken out of the server, which would reset them as it closes.
                while (QTcpSocket *socket = m_silent->nextPendingConnection()) {
                    ++m_silentConnections;
                    socket->setParent(this);
                    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                    // The request read, so that closing sends no reset.
                    socket->readAll();
                    socket->write("HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                    socket->disconnectFromHost();
                }
                m_silent.reset();
            }
            return {};
        }
        m_silentConnections = 0;
        m_silent = std::make_unique<QTcpServer>();
        m_silent->listen(QHostAddress::LocalHost);
        return QStringLiteral("http://127.0.0.1:%1/updates").arg(m_silent->serverPort());
    }

    // How many connections the last silent repository answered as it closed.
    Q_INVOKABLE int silentConnections() const { return m_silentConnections; }

    // A company list as a login reply gives it: [{"id", "name", "mcNumber", "dotNumber"}].
    Q_INVOKABLE QObject *tenants(const QVariantList &rows)
    {
        auto *model = new TenantsListModel(this);
        model->setTenants(QJsonArray::fromVariantList(rows));
        QQmlEngine::setObjectOwnership(model, QQmlEngine::CppOwnership);
        return model;
    }

private:
    std::unique_ptr<HttpManager> m_network;
    std::unique_ptr<FakeHttpScheduler> m_scheduler;
    std::unique_ptr<QTcpServer> m_silent;
    int m_silentConnections = 0;
};

static void setUpShellTests()
{
    fixture = std::make_unique<SessionFixture>();
    qAddPostRoutine([] { fixture.reset(); });
    qmlRegisterSingletonType<TestShell>("tms.test", 1, 0, "TestShell",
                                        [](QQmlEngine *, QJSEngine *) -> QObject * { return new TestShell; });
}
Q_COREAPP_STARTUP_FUNCTION(setUpShellTests)

#include "testshell.moc"
