#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimeZone>

// Starts velquor-server (the program named by TMS_SERVER_BIN, which ctest sets)
// with the test control (unless Options say otherwise) on a free loopback port, a
// temporary data folder, temporary shared secrets and the demo seed, and stops it
// when destroyed. A walk run sets TMS_STANDIN_PORT to have it listen on that port
// instead. When TMS_STANDIN_SEED_CACHE names a folder (the headless set-up's), the
// seeding servers of a run share one set of secrets and demo password, so that
// each takes up the store the first one seeded (velquor-server's --seed-cache)
// instead of seeding again.
//
//   StandInServer server;
//   QVERIFY2(server.isRunning(), qPrintable(server.errorString()));
//   qputenv("VELQUOR_SHARED_SECRETS", server.secretsPath().toUtf8());
//   ... point the client at server.host() ...
//   server.script("GET", "orders/5", {QJsonObject{{"status", 503}}});
//   QCOMPARE(server.journal("orders/5").size(), 1);
//
// Every helper is synchronous and never runs an event loop. The routes behind
// them are listed in server/README.md.
class StandInServer
{
public:
    using Header = QPair<QByteArray, QByteArray>;

    struct Options
    {
        bool seedDemo = true;
        QStringList extraArguments;     // e.g. {"--token-lifetime", "60"}
        int maxOpenFiles = 0;           // the server's descriptor limit (0: inherited)
        // false: started as ./run starts it, without the test control, so that the
        // demo seeds every one of its parts (the test control's routes answer 404).
        // Last, so that the options written by position keep their meaning.
        bool testControl = true;

        // The options of a server started as ./run starts it.
        static Options asRun()
        {
            Options options;
            options.testControl = false;
            return options;
        }
    };

    struct Reply
    {
        int status = 0;                 // 0: no answer (connection failed or dropped)
        QList<Header> headers;
        QByteArray body;

        QByteArray header(QByteArrayView name) const;
        QJsonDocument json() const { return QJsonDocument::fromJson(body); }
        QJsonObject object() const { return json().object(); }
    };

    // The demo accounts and tenants.
    static constexpr char kAdministrator[] = "admin@northwind.example";
    static constexpr char kDispatcher[] = "dispatcher@northwind.example";
    static constexpr char kFreightTenant[] = "northwind-freight";
    static constexpr char kLogisticsTenant[] = "northwind-logistics";

    // Today in the demo company's time zone (America/Chicago), the day the stand-in's
    // dated rules (charges due, new records' dates) go by, whatever the machine's zone.
    static QDate companyToday()
    {
        return QDateTime::currentDateTimeUtc().toTimeZone(QTimeZone(QByteArrayLiteral("America/Chicago"))).date();
    }

    StandInServer();
    explicit StandInServer(const Options &options);
    ~StandInServer();

    StandInServer(const StandInServer &) = delete;
    StandInServer &operator=(const StandInServer &) = delete;

    bool isRunning() const;
    QString errorString() const { return m_error; }
    // What the server wrote to its log so far.
    QString log() const;

    quint16 port() const { return m_port; }
    qint64 processId() const { return m_process.processId(); }
    // "http://127.0.0.1:<port>": the server address a client profile takes.
    QString host() const;
    // "http://127.0.0.1:<port>/api/app/"
    QString baseUrl() const;
    // The shared secrets file the server reads; give the client the same one
    // through VELQUOR_SHARED_SECRETS.
    QString secretsPath() const;
    QByteArray sharedConstant() const { return m_constant; }
    QByteArray sharedSuffix() const { return m_suffix; }
    QString dataFolder() const;
    // The demo accounts' password (made up for this server).
    QString demoPassword() const { return m_demoPassword; }

    // One HTTP call. `path` is relative to "/api/app/" unless it starts with "/".
    Reply call(const QByteArray &method, const QString &path, const QByteArray &body = {},
               const QList<Header> &headers = {}) const;
    Reply callJson(const QByteArray &method, const QString &path, const QJsonObject &body,
                   const QList<Header> &headers = {}) const;
    // The result of a job started by a call that answered its reference
    // ({"jobId", "queueName"}, as a list export does): waits on the event stream
    // for the job's end when it is still running.
    Reply jobResult(const QJsonObject &reference, const QList<Header> &headers) const;
    // A whole sign-in (tenant chosen); the granted reply, or an empty object.
    QJsonObject signIn(const QString &email, const QString &password, const QString &tenant) const;
    // The session headers of the demo administrator in `tenant`; empty when refused.
    QList<Header> administratorOf(const QString &tenant) const;
    // Stores one preference value as the preferences page saves it (company 0: the
    // tenant-wide value) in the session's name; false when refused.
    bool setPreference(const QList<Header> &session, const QString &name, const QString &value,
                       qint64 companyId = 0) const;
    // Uploads a small PDF to an order's files as the Files tab does, as a document
    // of `type` ("POD", "RC", "BOL" …); false when refused.
    bool attachOrderFile(const QList<Header> &session, qint64 order, const QByteArray &type) const;
    // Every row of a list ("orders/list?fields=id,status"): its "items", or the array
    // it answers; none when the call fails.
    QJsonArray rows(const QString &listPath, const QList<Header> &headers) const;
    // The headers of a call made with a granted reply's session.
    static QList<Header> sessionHeaders(const QJsonObject &granted);

    // The test control.
    QJsonArray journal(const QString &pathPart = {}, const QByteArray &method = {}) const;
    void clearJournal() const;
    // A journal entry's query items (decoded) and its JSON body.
    static QList<QPair<QString, QString>> queryOf(const QJsonValue &entry);
    static QJsonObject bodyOf(const QJsonValue &entry);
    // Answers for the next calls of `method` ("*" any) on `path` (relative to
    // "/api/app/"; a trailing "*" matches a prefix). Each answer is an object
    // as server/README.md describes; with `repeat` the last one stays.
    void script(const QByteArray &method, const QString &path, const QJsonArray &answers, bool repeat = false) const;
    void clearScripts() const;
    // The "toolTips" and "colors" the collection's lists answer with; both empty: none.
    void setListAnnotations(const QString &collection, const QJsonArray &toolTips, const QJsonArray &colors) const;
    // Pushes an event to the open streams (all tenants when `tenant` is empty);
    // returns its id.
    quint32 pushEvent(int action, const QJsonObject &data = {}, const QString &tenant = {}, qint64 userId = 0) const;
    int streamCount() const;
    QJsonArray outbox() const;
    // The newest code mailed to `email`, or an empty text.
    QString lastCode(const QString &email) const;
    void clearOutbox() const;
    // Empties the store and seeds it again; clears journal, scripts and clock.
    void reset() const;
    void advanceClock(qint64 seconds) const;
    // Stops the server's clock where it is (only advanceClock moves it then), or lets it run again.
    void freezeClock(bool frozen) const;
    // Creates or updates an account: {"email", "password", "twoFactor",
    // "mustChangePassword", "policiesAccepted", "staff", "tenants": [{"id", "userType", "rights"}]}.
    qint64 saveUser(const QJsonObject &user) const;
    // The session headers of a staff user (user type 1) of northwind-freight holding
    // exactly the rights of `rightKeys` ("trucks_view", ...); made or changed first.
    QList<Header> sessionHolding(const QString &email, const QStringList &rightKeys) const;
    // Shapes a tenant's login reply and settings (see server/README.md).
    void setTenantSettings(const QJsonObject &settings) const;
    void putMedia(const QString &tenant, const QString &record, const QString &kind, const QString &fileName,
                  const QString &contentType, const QByteArray &data) const;
    // Changes an account of the ELD tracking application as the service does and
    // pushes the event 1006: {"tenant", "action", "id", "name", "active", "host",
    // "login", "password"}; returns the event's data ({} on failure).
    QJsonObject changeEldAccount(const QJsonObject &change) const;
    // A protected value as the server sends it (Base64 of nonce|ciphertext|tag).
    QString protect(const QString &plain) const;
    // {"reports": [...], "hits": [...]}
    QJsonObject analytics() const;
    // Crash dumps received on "/crashreports", oldest first: [{"id", "file",
    // "size", "fileName", "contentType", "ver", "prod", "build", "os", "received"}];
    // "file" names the stored dump in crashReportFolder().
    QJsonArray crashReports() const;
    QString crashReportFolder() const;

private:
    bool start(const Options &options);
    // Puts the run's secrets and demo password, shared by its seeding servers with
    // their seeded store, in place of this server's own; none when the run names
    // no seed cache.
    void takeRunSecrets();
    Reply control(const QByteArray &method, const QString &path, const QJsonObject &body = {}) const;

    QTemporaryDir m_dir;
    QProcess m_process;
    quint16 m_port = 0;
    QString m_error;
    QByteArray m_constant;
    QByteArray m_suffix;
    QString m_demoPassword;
    QString m_seedCache;        // the run's seed cache folder, when its secrets are the run's
};
