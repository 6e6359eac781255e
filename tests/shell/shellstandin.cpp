#include "../pickers/pickersfixture.h"
#include "answeringfiledialog.h"

#include <QJSValue>
#include <QQmlEngine>

// The stand-in for the shell's page tests, started on first use, with a client
// signed in to it as the administrator: pushes notifications, finds demo jobs,
// scripts answers and counts requests.
class ShellStandIn : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool ready READ ready CONSTANT)

public:
    using QObject::QObject;
    ~ShellStandIn() override { FileDialogBackend::setFactory({}); }

    bool ready() const { return m_fixture.ready(); }

    // Stores a notification for the signed-in administrator; the server pushes event 1100.
    Q_INVOKABLE int pushNotification(const QString &message)
    {
        const QJsonObject granted = m_fixture.server.signIn(QLatin1String(StandInServer::kAdministrator),
                                                            m_fixture.server.demoPassword(),
                                                            QLatin1String(StandInServer::kFreightTenant));
        const StandInServer::Reply reply = m_fixture.server.callJson(
            "POST", QStringLiteral("/test-control/notifications"),
            {{"tenant", StandInServer::kFreightTenant},
             {"userId", granted.value("user").toObject().value("id").toInteger()},
             {"message", message}});
        return reply.object().value("id").toInt();
    }

    Q_INVOKABLE bool waitForStream() const { return m_fixture.session->waitForStream(); }

    // The id of the first demo job of a type and status ("Settlements", "Scheduled").
    Q_INVOKABLE QString jobId(const QString &type, const QString &status) const
    {
        const QString filter = QStringLiteral(R"({"type":{"$eq":"%1"},"status":{"$eq":"%2"}})").arg(type, status);
        const QList<StandInServer::Header> headers = StandInServer::sessionHeaders(m_fixture.server.signIn(
            QLatin1String(StandInServer::kAdministrator), m_fixture.server.demoPassword(),
            QLatin1String(StandInServer::kFreightTenant)));
        const StandInServer::Reply reply = m_fixture.server.call(
            "GET", "scheduled-jobs/list?limit=1&search=" + QString::fromLatin1(QUrl::toPercentEncoding(filter)), {}, headers);
        return QString::number(reply.object().value("items").toArray().at(0).toObject().value("id").toInteger());
    }

    // GET requests so far whose path ends with `path`.
    Q_INVOKABLE int requests(const QString &path) const { return int(m_fixture.queries(path).size()); }

    // Requests of any method whose path contains `part`.
    Q_INVOKABLE int calls(const QString &part, const QString &method) const
    {
        return int(m_fixture.server.journal(part, method.toLatin1()).size());
    }

    // Answers for the next calls (see StandInServer::script).
    Q_INVOKABLE void script(const QString &method, const QString &path, const QJSValue &answers, bool repeat = false) const
    {
        m_fixture.server.script(method.toLatin1(), path, QJsonArray::fromVariantList(answers.toVariant().toList()), repeat);
    }

    Q_INVOKABLE void clearScripts() const { m_fixture.server.clearScripts(); }

    // From now on every file dialog chooses `path` at once; an empty path brings back the real dialogs.
    Q_INVOKABLE void answerFileDialogs(const QString &path) const
    {
        if (path.isEmpty())
            FileDialogBackend::setFactory({});
        else
            FileDialogBackend::setFactory([path] { return new AnsweringDialog(path); });
    }
    Q_INVOKABLE void reset() const { m_fixture.server.reset(); }

private:
    PickersFixture m_fixture;
};

static void registerShellStandIn()
{
    qmlRegisterSingletonType<ShellStandIn>("tms.test", 1, 0, "ShellStandIn",
                                           [](QQmlEngine *, QJSEngine *) -> QObject * { return new ShellStandIn; });
}
Q_COREAPP_STARTUP_FUNCTION(registerShellStandIn)

#include "shellstandin.moc"
