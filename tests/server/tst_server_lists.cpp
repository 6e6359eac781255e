// The stand-in's generic collections over real HTTP on 127.0.0.1: the list
// protocol, records and relations, counters, comments, files and photos, the
// change log, exports as server jobs, rights, tenants and bad input.
#include "core/rights/rightschecker.h"
#include "server/catalogue/demorows.h"
#include "server/catalogue/tablecatalogue.h"
#include "server/pickers/pickerdirectory.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/rightsguard.h"
#include "server/session/sessioninfo.h"
#include "standinserver.h"
#include "testwaits.h"

#include <algorithm>

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonArray>
#include <QMap>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QNetworkReply>
#include <QSet>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QSqlQuery>
#include <QTest>

#include <csignal>
#include <memory>
#include <vector>
#include <QThread>
#include <QUrlQuery>

using Headers = QList<StandInServer::Header>;
using Reply = StandInServer::Reply;
using Items = QList<QPair<QString, QString>>;

namespace {

// A path with query items, each value percent-encoded as the client does it.
QString withQuery(const QString &path, const Items &items)
{
    // The keys go out as they stand, so they must be plain names; the values are encoded down to
    // the unreserved characters. For example {"sort", "id||ASC"} becomes sort=id%7C%7CASC. Callers
    // can therefore hand over raw JSON filters, quotes, blanks and plus signs without preparing
    // them.
    QStringList parts;
    for (const auto &[key, value] : items)
        parts.append(key + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(value)));
    // An empty item list leaves the path without a question mark, so a path that already carries a
    // query of its own may pass through with no items. Adding items to such a path would put in a
    // second question mark.
    return parts.isEmpty() ? path : path + QLatin1Char('?') + parts.join(QLatin1Char('&'));
}

// Compact form matters where the length is sent by hand: Writer counts the bytes of exactly this
// text for its Content-Length.
QByteArray json(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// A multipart/form-data body with one file part "file" and text fields.
QPair<QByteArray, QByteArray> form(const QString &fileName, const QByteArray &data, const Items &fields = {},
                                   bool withFile = true)
{
    // The boundary is fixed, so the same arguments give the same bytes twice. idempotentWrites
    // relies on that for its resends, and also takes the content type of one form for the body of
    // another. The data handed in must not contain this text, or the part would end early.
    const QByteArray boundary = "----velquorTestBoundary7MA4YWxk";
    QByteArray body;
    if (withFile) {
        body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"" + fileName.toUtf8()
                + "\"\r\nContent-Type: application/octet-stream\r\n\r\n" + data + "\r\n";
    }
    // The text fields follow the file part. Without a file and without fields the body is the
    // closing delimiter alone, which is still a well-formed end of a form.
    for (const auto &[key, value] : fields)
        body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + key.toUtf8() + "\"\r\n\r\n"
                + value.toUtf8() + "\r\n";
    // Each delimiter is two hyphens and the boundary, the last one with two more hyphens after it.
    // Hence a body made here begins with two hyphens, the sign by which idempotentWrites tells a
    // form from JSON.
    body += "--" + boundary + "--\r\n";
    // First the body, then the value for the Content-Type header. The two belong together: a body
    // sent under another boundary could not be split into its parts.
    return {body, "multipart/form-data; boundary=\"" + boundary + '"'};
}

QByteArray pngBytes(int width, int height)
{
    // A fresh QImage holds uninitialised memory, so the fill below is what makes the picture the
    // same on each call.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer writes into the byte array it points to and has to be open for writing before the
    // image is saved into it.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// One keep-alive connection that creates locations named "<prefix>-<n>" one
// after another, each under its own Idempotency-Key, and keeps the names the
// server acknowledged (200 with the new record's id).
class Writer : public QObject
{
public:
    // The signals are connected before the connection is asked for, so none is missed. Nothing is
    // written here: sending starts from the event loop once the socket is connected, so the owner
    // has to let the event loop run until isDone() holds.
    Writer(quint16 port, const Headers &session, const QString &prefix, int writes)
        : m_session(session), m_prefix(prefix), m_writes(writes)
    {
        connect(&m_socket, &QTcpSocket::connected, this, [this] { sendNext(); });
        connect(&m_socket, &QTcpSocket::readyRead, this, [this] { read(); });
        // A dropped connection ends the writer just as a finished run does. This is what lets
        // killedInAWriteBurst wait for its writers after the server is gone; whether all writes
        // went through is to be seen from acknowledged(), not from isDone().
        connect(&m_socket, &QTcpSocket::disconnected, this, [this] { m_done = true; });
        connect(&m_socket, &QTcpSocket::errorOccurred, this, [this] { m_done = true; });
        m_socket.connectToHost(QHostAddress::LocalHost, port);
    }
    bool isDone() const { return m_done; }
    const QStringList &acknowledged() const { return m_acknowledged; }
    int errors() const { return m_errors; }

private:
    // Puts the next request on the wire, or ends the run when all are out. It is called once on
    // connecting and then once for each complete reply, so a writer has at most one request
    // without an answer. killedInAWriteBurst builds its upper bound on that.
    void sendNext()
    {
        // m_sent counts requests sent, not answers. With 10 writes the names run from -0 to -9,
        // and the call after the tenth reply finds m_sent at 10, marks the writer done and closes
        // the connection.
        if (m_sent == m_writes) {
            m_done = true;
            m_socket.disconnectFromHost();
            return;
        }
        // The name serves as record name and as Idempotency-Key alike, so each is new as long as
        // the writers' prefixes differ. Prefix load3 gives load3-0, load3-1 and so on; the hyphen
        // keeps load1 and load10 apart.
        m_pending = QStringLiteral("%1-%2").arg(m_prefix).arg(m_sent++);
        const QByteArray body = json({{"name", m_pending}, {"city", "Gary"}});
        QByteArray head = "POST /api/app/locations HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                          "Idempotency-Key: " + m_pending.toUtf8() + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n";
        // Each header line brings its own line end. The one more line end added when writing is
        // the blank line that closes the head, so headers have to be appended before it.
        for (const auto &h : m_session)
            head += h.first + ": " + h.second + "\r\n";
        m_socket.write(head + "\r\n" + body);
    }
    // Collects bytes until a whole reply is there, judges it and sends the next request. A reply
    // may arrive in several pieces, so the method returns without touching the buffer while the
    // head or the body is incomplete, and the next readyRead takes it up again.
    void read()
    {
        m_buffer += m_socket.readAll();
        const qsizetype headEnd = m_buffer.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return;
        // Lower case makes the search for the header name independent of its spelling. The body is
        // cut from m_buffer further down, not from this copy, so record names keep their case.
        const QByteArray head = m_buffer.left(headEnd).toLower();
        const qsizetype at = head.indexOf("content-length:");
        // The 15 is the length of the text searched for, colon included. From "content-length: 57"
        // the slice after it is " 57", trimmed and read as 57. A reply without the header counts
        // as having no body.
        const qsizetype length = at < 0 ? 0 : head.mid(at + 15, head.indexOf('\r', at) - at - 15).trimmed().toLongLong();
        // The 4 is the blank line's two line ends between head and body. With a head of 120 bytes
        // and a body of 57 the reply is complete at 181 bytes.
        if (m_buffer.size() < headEnd + 4 + length)
            return;
        const QJsonObject record = QJsonDocument::fromJson(m_buffer.mid(headEnd + 4, length)).object();
        // The status stands after the nine characters "http/1.1 ", so three characters from there
        // are the code. The name has to match as well: a 200 that answers with another record
        // counts as an error, not as an acknowledgement.
        if (head.mid(9, 3) == "200" && record.value(QStringLiteral("name")).toString() == m_pending)
            m_acknowledged.append(m_pending);
        else
            ++m_errors;
        // Just the reply that was judged is removed; bytes after it stay for the next round. After
        // an error the writer goes on with its next name and does not repeat the refused one.
        m_buffer.remove(0, headEnd + 4 + length);
        sendNext();
    }

    QTcpSocket m_socket;
    Headers m_session;
    QString m_prefix;
    int m_writes = 0;
    int m_sent = 0;
    // The name of the request in flight, compared with the name in its reply. It is overwritten by
    // the next sendNext(), so it must be judged before that.
    QString m_pending;
    QByteArray m_buffer;
    QStringList m_acknowledged;
    int m_errors = 0;
    // Set on the regular end, on a disconnect and on a socket error. It starts out false, so a
    // writer that has not connected yet counts as running.
    bool m_done = false;
};

// A velquor-server of its own on a data folder that outlives it, for starts and kills.
class ServerRun
{
public:
    explicit ServerRun(const QString &folder)
        : m_folder(folder)
    {
        // The file is written once per folder. A later start on the same folder finds the same
        // secrets, which a store written under them may need; with new ones each start would be a
        // different installation.
        QFile secrets(folder + QStringLiteral("/secrets.ini"));
        if (!secrets.exists() && secrets.open(QIODevice::WriteOnly))
            secrets.write("[ProtectedValues]\nConstant=" + QByteArray(32, 'k').toHex() + "\nSuffix="
                          + QByteArray(5, 's').toHex() + "\n");
    }
    // Ends the process when the object goes out of scope, also when a failed check leaves the test
    // early. Declare the QTemporaryDir before the ServerRun, so that the process is gone before
    // its folder is removed.
    ~ServerRun() { kill(); }

    // Starts the server with the demo seed; with `waitForListening` until it serves or ends.
    void start(bool waitForListening = true)
    {
        // The child gets the whole environment of the test and two variables more. Without the
        // system's own part it could lack such things as library paths.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("VELQUOR_SHARED_SECRETS"), m_folder + QStringLiteral("/secrets.ini"));
        environment.insert(QStringLiteral("VELQUOR_DEMO_PASSWORD"), QStringLiteral("demo-password-1"));
        m_process.setProcessEnvironment(environment);
        // Standard error is read together with standard output, so the line that start() waits for
        // is found whichever of the two carries it.
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        // Output of an earlier run on this object would still contain the line looked for, and
        // isListening() would then be true before the new process serves.
        m_output.clear();
        // The program's path comes from the environment variable TMS_SERVER_BIN, which whoever
        // runs the tests has to set. Port 0 leaves the choice of a free port to the system, so
        // runs side by side do not collide.
        m_process.start(qEnvironmentVariable("TMS_SERVER_BIN"),
                        {QStringLiteral("--host"), QStringLiteral("127.0.0.1"), QStringLiteral("--port"), QStringLiteral("0"),
                         QStringLiteral("--data"), m_folder + QStringLiteral("/data"), QStringLiteral("--seed"),
                         QStringLiteral("demo")});
        m_process.waitForStarted(10000);
        // The loop ends at the line that says the server listens, or when the process ends without
        // it; isListening() afterwards tells which of the two it was. Waits are cut to 200 ms so
        // that an exit is noticed soon.
        while (waitForListening && !m_output.contains("listening on") && m_process.state() == QProcess::Running) {
            m_process.waitForReadyRead(200);
            m_output += m_process.readAll();
        }
    }
    // Looks at the output read so far. After start(false) nothing has been read, so this is false
    // although the server may be serving by then.
    bool isListening() const { return m_output.contains("listening on"); }
    // Ends the run as a crash would (SIGKILL) and waits for it.
    void kill()
    {
        // Callable at any time, also twice or before a start. Waiting for the end matters: callers
        // open the store file right after this, and the process must have let go of it.
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(10000);
        }
    }
    qint64 processId() const { return m_process.processId(); }
    int waitForExit()
    {
        m_process.waitForFinished(60000);
        // Gives the exit code of a process that ended by itself and -1 for one that crashed or was
        // killed, so a crash cannot be taken for an orderly refusal with a code.
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
    }
    // Runs one statement on the store while the server is down; the first value of its first row.
    QVariant sql(const QString &statement) const
    {
        // Stays an invalid value when the store cannot be opened, a table is missing or there is
        // no row. Converted to a number it reads 0, so a store that was never begun counts as one
        // without users. The tests of interrupted starts depend on that.
        QVariant value;
        {
            // The inner block destroys the query and the database handle before the connection is
            // removed by name. Qt warns and leaves queries unusable when a connection is removed
            // while handles to it exist.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("seed-probe"));
            db.setDatabaseName(m_folder + QStringLiteral("/data/velquor.sqlite"));
            db.open();
            QSqlQuery query(db);
            // Statements that return no row, such as DELETE or CREATE TRIGGER, run here too and
            // leave the value invalid. A failure looks the same, so a caller that needs the effect
            // has to check it with a SELECT.
            if (query.exec(statement) && query.next())
                value = query.value(0);
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("seed-probe"));
        return value;
    }

private:
    QString m_folder;
    QProcess m_process;
    QByteArray m_output;
};

// Keeps the order of the rows, so a comparison checks sorting too. A row without an id gives 0,
// which is how the test of distinct values counts its rows.
QList<qint64> ids(const QJsonArray &items)
{
    QList<qint64> list;
    for (const QJsonValue &item : items)
        list.append(item.toObject().value(QStringLiteral("id")).toInteger());
    return list;
}

// Each table's rows of the store `file`, sorted, as one text per table.
QHash<QString, QString> storeContents(const QString &file)
{
    QHash<QString, QString> tables;
    {
        // The handles live in this block alone, so that nothing refers to the connection when it
        // is removed below.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("reset-probe"));
        db.setDatabaseName(file);
        // The server has the same file open. Read-only keeps this probe from changing anything,
        // and the timeout of 10000 ms lets it wait for a write of the server to end instead of
        // failing at once.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=10000"));
        if (db.open()) {
            QSqlQuery names(db);
            // The list comes from SQLite's own schema table, so tables added later are compared
            // without a change here. It includes sqlite_sequence where the store has one, and with
            // it the counters from which new ids are taken.
            names.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
            while (names.next()) {
                const QString table = names.value(0).toString();
                QSqlQuery rows(db);
                rows.exec(QStringLiteral("SELECT * FROM \"%1\"").arg(table));
                QStringList texts;
                while (rows.next()) {
                    QStringList values;
                    // Values are turned into text, so a null and an empty text look alike in this
                    // dump.
                    for (int column = 0; column < rows.record().count(); ++column)
                        values.append(rows.value(column).toString());
                    texts.append(values.join(u'|'));
                }
                // SELECT without ORDER BY promises no order, so the rows are sorted as text. Two
                // stores with the same rows in another order give the same result.
                texts.sort();
                // An empty table is kept with an empty text. A lookup of a table that is not there
                // gives the same text, which is why callers compare the number of tables as well.
                tables.insert(table, texts.join(u'\n'));
            }
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("reset-probe"));
    return tables;
}

} // namespace

// Runs all cases against one server process and its one store, m_server. Qt Test calls the slots
// in the order declared, and a change stays until some later test calls reset(). Tests that expect
// fixed counts either reset first or stand behind one that does, so moving a slot can break
// another. Sessions live in m_admin, m_dispatcher and m_logistics and are mostly taken anew after
// a reset.
class TestServerLists : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void everyCatalogueListAnswers_data();
    void everyCatalogueListAnswers();
    void paging_data();
    void paging();
    void searchAndSort_data();
    void searchAndSort();
    void fieldNamesIgnoreCase_data();
    void fieldNamesIgnoreCase();
    void enumerationCodes_data();
    void enumerationCodes();
    void relations_data();
    void relations();
    void counters();
    void demoPartners();
    void demoZips();
    void demoRowMarkers_data();
    void demoRowMarkers();
    void demoRowSets_data();
    void demoRowSets();
    void demoCountriesAsTheFieldSpellsThem();
    void demoPayAndSecrets();
    void mainCompanyStaysActive_data();
    void mainCompanyStaysActive();
    void scheduledJobItemsLinkSettlements();
    void recordsAndChangeLog();
    void changeLogSearch_data();
    void changeLogSearch();
    void ownedRecordsAndLinks();
    void comments();
    void lastCommentFollowsComments_data();
    void lastCommentFollowsComments();
    void fileUploadHeadAndDownload();
    void putJsonVersusMultipart();
    void photos();
    void largePhotoLeavesTheServerServing();
    void slowListLeavesOthersServing_data();
    void slowListLeavesOthersServing();
    void documentTypes();
    void listColumnsFollowTheirSource_data();
    void listColumnsFollowTheirSource();
    void exports_data();
    void exports();
    void exportRefused_data();
    void exportRefused();
    void rightsCatalogueMatchesTheClients();
    void everyDeclaredKeyIsKnown();
    void rights_data();
    void rights();
    void writeRights_data();
    void writeRights();
    void idempotentWrites_data();
    void idempotentWrites();
    void hiddenFields();
    void withheldFieldsReadBlank_data();
    void withheldFieldsReadBlank();
    void withheldFieldsInExports();
    void openCollectionsAreReadOnly_data();
    void openCollectionsAreReadOnly();
    void shortDescriptions_data();
    void shortDescriptions();
    void tenantIsolation();
    void badInput_data();
    void badInput();
    void injection_data();
    void injection();
    void seedIsAllOrNothing();
    void resetPutsTheSeedBack();
    void seedCacheServesTheNextServers();
    void declaredFieldTakesTheStoredKey();
    void storedTextsReadBack_data();
    void storedTextsReadBack();
    void storedNumbersReadBack_data();
    void storedNumbersReadBack();
    void manyClientsWriting();
    void killedInAWriteBurst();

private:
    Reply get(const QString &path, const Headers &headers) const { return m_server.call("GET", path, {}, headers); }
    Reply send(const QByteArray &method, const QString &path, const QJsonObject &body, const Headers &headers) const
    {
        // Works on a copy, since the sessions are shared between tests. The content type is added
        // here, so callers must not pass one of their own.
        Headers all = headers;
        all.append(StandInServer::Header("Content-Type", "application/json"));
        return m_server.call(method, path, json(body), all);
    }
    Reply upload(const QByteArray &method, const QString &path, const QPair<QByteArray, QByteArray> &body,
                 const Headers &headers) const
    {
        // The second half of the pair from form() carries the boundary and has to travel with the
        // first half.
        Headers all = headers;
        all.append(StandInServer::Header("Content-Type", body.second));
        return m_server.call(method, path, body.first, all);
    }
    // A staff user of northwind-freight holding the rights of `keys` alone.
    Headers userWith(const QStringList &keys) const
    {
        // The keys are turned into right numbers and these into the hexadecimal mask the server
        // stores. An empty list gives a signed-in user who holds no right, which
        // openCollectionsAreReadOnly uses. The account is saved under one e-mail address on each
        // call, so use the headers of the latest call.
        QList<int> rights;
        for (const QString &key : keys)
            rights.append(RightsChecker::instance().string2right(key));
        m_server.saveUser({{"email", "writer@northwind.example"}, {"password", m_server.demoPassword()},
                           {"tenants", QJsonArray{QJsonObject{{"id", StandInServer::kFreightTenant}, {"userType", 1},
                                                              {"rights", RightsChecker::rightsToHex(rights)}}}}});
        return signIn("writer@northwind.example", StandInServer::kFreightTenant);
    }
    Headers signIn(const char *email, const char *tenant) const
    {
        // Signs in and turns the answer into the headers that carry the session. Both address and
        // tenant are needed, because the same administrator holds a session in each of the two
        // tenants.
        return StandInServer::sessionHeaders(m_server.signIn(QString::fromLatin1(email), m_server.demoPassword(),
                                                             QString::fromLatin1(tenant)));
    }
    // Actions and data of the events stored since `afterId`.
    QList<QPair<int, QJsonObject>> eventsAfter(qint64 afterId) const;
    // The usual pattern is to take this before an action and to hand it to eventsAfter()
    // afterwards, so that events of earlier tests do not count.
    qint64 lastEventId() const;
    // Waits (on the event stream) until the job's end is announced, then fetches its answer.
    Reply jobResult(const QJsonObject &reference, const Headers &headers);

    // Created with the test object, so it starts before any slot runs. Whether it came up is
    // checked in initTestCase().
    StandInServer m_server;
    // Taken anew by many tests after a reset, and read by those that follow them.
    Headers m_admin;       // administrator of northwind-freight
    Headers m_dispatcher;  // dispatcher of northwind-freight (limited rights)
    Headers m_logistics;   // administrator of northwind-logistics
};

void TestServerLists::initTestCase()
{
    // Checked first, with the server's own error text: without a running server the sign-ins below
    // would fail with a message that hides the cause.
    QVERIFY2(m_server.isRunning(), qPrintable(m_server.errorString()));
    m_admin = signIn(StandInServer::kAdministrator, StandInServer::kFreightTenant);
    m_dispatcher = signIn(StandInServer::kDispatcher, StandInServer::kFreightTenant);
    m_logistics = signIn(StandInServer::kAdministrator, StandInServer::kLogisticsTenant);
    // An empty header list is a failed sign-in. When initTestCase fails, Qt Test runs none of the
    // test functions, so the rest can take the three sessions for granted.
    QVERIFY(!m_admin.isEmpty() && !m_dispatcher.isEmpty() && !m_logistics.isEmpty());
    // The server is a process of its own, so its catalogue is not in this one. The data functions
    // read CollectionCatalogue::instance() directly and would produce no rows without this call.
    // Qt Test runs initTestCase before any of them.
    standin::TableCatalogue::declare(standin::CollectionCatalogue::instance());
}

qint64 TestServerLists::lastEventId() const
{
    // Reads the store behind the server's back through a second connection. The name is shared
    // with eventsAfter(), so neither may be called while the other is at work.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("events-probe"));
    db.setDatabaseName(m_server.dataFolder() + QStringLiteral("/velquor.sqlite"));
    db.open();
    qint64 id = 0;
    {
        QSqlQuery query(db);
        // COALESCE makes an empty table give 0. Ids start above that, so eventsAfter(0) then
        // returns every event.
        query.exec(QStringLiteral("SELECT COALESCE(MAX(id), 0) FROM events"));
        id = query.next() ? query.value(0).toLongLong() : 0;
    }
    db.close();
    // Drops the last handle to the connection, which must happen before it is removed by name; the
    // query went with its block above. Assigning an empty handle does here what an inner block
    // does in the other probes.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("events-probe"));
    return id;
}

QList<QPair<int, QJsonObject>> TestServerLists::eventsAfter(qint64 afterId) const
{
    // Events come in the order they were stored, so first() and last() are meaningful to callers.
    // Each call reads the table afresh: with the same starting id a later call returns the earlier
    // events and the new ones.
    QList<QPair<int, QJsonObject>> events;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("events-probe"));
    db.setDatabaseName(m_server.dataFolder() + QStringLiteral("/velquor.sqlite"));
    db.open();
    {
        QSqlQuery query(db);
        // The bound is exclusive, so the event whose id lastEventId() gave is not returned again.
        query.prepare(QStringLiteral("SELECT action, data FROM events WHERE id > ? ORDER BY id"));
        query.addBindValue(afterId);
        query.exec();
        while (query.next())
            events.append({query.value(0).toInt(), QJsonDocument::fromJson(query.value(1).toByteArray()).object()});
    }
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("events-probe"));
    return events;
}

Reply TestServerLists::jobResult(const QJsonObject &reference, const Headers &headers)
{
    // Takes the body of the 202 reply as the reference. The headers must be of the user who asked
    // for the job, as both callers do it.
    return m_server.jobResult(reference, headers);
}

void TestServerLists::everyCatalogueListAnswers_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("fields");
    // One case per public collection, named by its path. A collection added to the catalogue is
    // tested without a change here, and has to bring at least one demo row, or the test of its
    // list fails.
    for (const standin::CollectionSchema *schema : standin::CollectionCatalogue::instance().all()) {
        if (schema->isInternal())
            continue;
        QStringList fields;
        for (const standin::FieldSpec &field : schema->fieldList()) {
            // Fields for the operator's staff only are no field of an administrator.
            if (field.right != QLatin1String(standin::RightsGuard::kStaffClaim))
                fields.append(field.name);
        }
        QTest::newRow(qPrintable(schema->path())) << schema->path() << fields.join(QLatin1Char(','));
    }
}

void TestServerLists::everyCatalogueListAnswers()
{
    QFETCH(QString, path);
    QFETCH(QString, fields);
    // The query is the full set of items a list sends: paging, columns, the name of the id column
    // and the request for tool tips and colours. The fields of the case go in one comma-separated
    // value, so a wide collection also tests a long address.
    const Reply reply = get(withQuery(path + QStringLiteral("/list"),
                                      {{"limit", "50"}, {"page", "1"}, {"skipCount", "false"}, {"fields", fields},
                                       {"showToolTipsAndColors", "true"}, {"idName", "id"}, {"distinct", "0"}}),
                            m_admin);
    QCOMPARE(reply.status, 200);
    const QJsonObject page = reply.object();
    // An empty list would let the check of the fields pass for nothing, so each collection must
    // have a demo row in this tenant.
    QVERIFY(page.value("items").toArray().size() > 0);
    QVERIFY(page.value("total").toInteger() >= page.value("items").toArray().size());
    QVERIFY(page.value("toolTips").isArray() && page.value("colors").isArray());
    // Every requested field is in the row, null or not.
    const QJsonObject first = page.value("items").toArray().first().toObject();
    // The key has to be there; its value may be null. A missing key would mean that the server
    // knows the field in its catalogue but does not select it.
    for (const QString &field : fields.split(QLatin1Char(',')))
        QVERIFY2(first.contains(field), qPrintable(field));
}

void TestServerLists::paging_data()
{
    // The type Items can be a column because it is a Qt list of pairs of strings. An empty
    // firstIds means that the order is not checked for that case.
    QTest::addColumn<Items>("query");
    QTest::addColumn<int>("rows");
    QTest::addColumn<qint64>("total");       // -1: no "total" in the reply
    QTest::addColumn<QList<qint64>>("firstIds");

    // 60 demo orders (ids 1 to 60) in northwind-freight.
    QTest::newRow("first page") << Items{{"limit", "25"}, {"page", "1"}, {"sort", "id||ASC"}} << 25 << qint64(60)
                                << QList<qint64>{1, 2, 3};
    // Page 3 of 25 skips 50 rows and finds the last 10 of 60, ids 51 to 60. The total stays that
    // of the whole list, not of the page.
    QTest::newRow("last page") << Items{{"limit", "25"}, {"page", "3"}, {"sort", "id||ASC"}} << 10 << qint64(60)
                               << QList<qint64>{51, 52, 53};
    QTest::newRow("page 0 is page 1") << Items{{"limit", "10"}, {"page", "0"}, {"sort", "id||ASC"}} << 10
                                      << qint64(60) << QList<qint64>{1, 2, 3};
    // A page past the end is an ordinary answer with no rows, not an error, and the total still
    // says how many there are.
    QTest::newRow("past the end: empty page") << Items{{"limit", "25"}, {"page", "9"}} << 0 << qint64(60)
                                              << QList<qint64>{};
    // With a limit of 0 the page number has no effect. Many tests below use limit=0 to read a
    // whole list at once.
    QTest::newRow("limit 0: every row") << Items{{"limit", "0"}, {"page", "1"}, {"sort", "id||DESC"}} << 60
                                        << qint64(60) << QList<qint64>{60, 59, 58};
    QTest::newRow("negative limit: every row") << Items{{"limit", "-5"}, {"page", "1"}} << 60 << qint64(60)
                                               << QList<qint64>{};
    // The caller waives the count, so the reply has no total at all. Page 2 of 5 starts at id 6.
    QTest::newRow("skipCount") << Items{{"limit", "5"}, {"page", "2"}, {"skipCount", "true"}, {"sort", "id||ASC"}}
                               << 5 << qint64(-1) << QList<qint64>{6, 7, 8};
    QTest::newRow("default sort: newest first") << Items{{"limit", "3"}} << 3 << qint64(60)
                                                << QList<qint64>{60, 59, 58};
    // The total counts what the filter leaves. The ten demo statuses repeat over 60 orders with
    // one Quote in each round, at ids 10, 20 and so on to 60, hence 6 in total and 5 on the page.
    QTest::newRow("filtered total") << Items{{"limit", "5"}, {"search", R"({"status":{"$eq":"Quote"}})"}} << 5
                                    << qint64(6) << QList<qint64>{};
}

void TestServerLists::paging()
{
    QFETCH(Items, query);
    QFETCH(int, rows);
    QFETCH(qint64, total);
    QFETCH(QList<qint64>, firstIds);
    const Reply reply = get(withQuery(QStringLiteral("orders/list"), query), m_admin);
    QCOMPARE(reply.status, 200);
    const QJsonObject page = reply.object();
    const QJsonArray items = page.value("items").toArray();
    QCOMPARE(items.size(), rows);
    // The missing key is mapped to -1 so that one column covers both kinds of case; a total of 0
    // would still differ from no total.
    QCOMPARE(page.contains("total") ? page.value("total").toInteger() : -1, total);
    // Compares as many ids as the case names. The slice is empty for a case that names none, and
    // two empty lists are equal.
    QCOMPARE(ids(items).mid(0, firstIds.size()), firstIds);
}

void TestServerLists::searchAndSort_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<Items>("query");
    QTest::addColumn<QList<qint64>>("expected");

    // Demo orders: status cycles Unassigned, Assigned, InProgress, Delivered,
    // Invoiced, Completed, Unassigned, Assigned, InProgress, Quote; pickup in
    // Chicago IL for ids 1, 21, 41 and in Houston TX for ids 4, 24, 44.
    QTest::newRow("two conditions, sorted") << "orders/list"
        << Items{{"search", R"({"$and":[{"status":{"$in":["'Delivered','Quote'"]}},{"pickupState":{"$eq":"TX"}}]})"},
                 {"sort", "id||DESC"}, {"fields", "id"}}
        << QList<qint64>{44, 24, 4};
    QTest::newRow("script array operand") << "orders/list"
        << Items{{"search", R"({"pickupState":{"$in":[["'IL'","'TX'"]]}})"}, {"sort", "id||ASC"}, {"fields", "id"}}
        << QList<qint64>{3, 4, 21, 24, 41, 44};
    // Sorting goes by the status names, then by falling id. Orders 1 to 4 are Unassigned,
    // Assigned, InProgress and Delivered, so by name the order is 2, 4, 3, 1.
    QTest::newRow("several sort items") << "orders/list"
        << Items{{"search", R"({"id":{"$lte":4}})"}, {"sort", "status||ASC,id||DESC"}, {"fields", "id,status"}}
        << QList<qint64>{2, 4, 3, 1};
    // The filter text carries the apostrophe twice, as inside a quoted SQL text. The server has to
    // read the pair as one character, or the driver would not be found.
    QTest::newRow("O'Brien, apostrophe doubled") << "drivers/list"
        << Items{{"search", R"({"lastName":{"$cont":"O''Brien"}})"}, {"fields", "id,lastName"}}
        << QList<qint64>{6};
    // A filter for rows without a value asks for null or empty text together. Both halves have to
    // be accepted for a number column too, where the empty text is no number.
    QTest::newRow("NoData") << "drivers/list"
        << Items{{"search", R"({"$or":[{"truckId":{"$isnull":true}},{"truckId":{"$eq":""}}]})"}, {"sort", "id"}}
        << QList<qint64>{15, 16};
    // Unit numbers are stored with a capital T (truck 2 is T102), so the small t in the operand
    // shows that the comparison ignores case.
    QTest::newRow("active-only and quick filter") << "trucks/list"
        << Items{{"search", R"({"$and":[{"active":{"$eq":true}},{"unitNumber":{"$starts":"t11"}}]})"}, {"sort", "id"}}
        << QList<qint64>{10, 11, 12, 13};
    // A truck is found for an order by its unit number or either driver's name;
    // truck 1's co-driver is named on the truck only.
    QTest::newRow("connect search: driver") << "trucks/list/search"
        << Items{{"search", R"({"connectTruckSearch":{"$cont":"garcia"}})"}, {"fields", "id,connectTruckSearch"}}
        << QList<qint64>{2};
    QTest::newRow("connect search: co-driver") << "trucks/list/search"
        << Items{{"search", R"({"connectTruckSearch":{"$cont":"daniel jackson"}})"}, {"fields", "id"}}
        << QList<qint64>{1};
    QTest::newRow("connect search: unit number") << "trucks/list/search"
        << Items{{"search", R"({"connectTruckSearch":{"$starts":"t105"}})"}, {"fields", "id"}}
        << QList<qint64>{5};
    // The doubled apostrophe has to be read the same way in the combined search field as in a
    // plain column.
    QTest::newRow("connect search: a quote in the name") << "trucks/list/search"
        << Items{{"search", R"({"connectTruckSearch":{"$cont":"O''Brien"}})"}, {"fields", "id"}}
        << QList<qint64>{6};
    // This route answers with a bare array, without a page object and without a total; the test
    // function accepts both shapes.
    QTest::newRow("list/search answers an array") << "customers/list/search"
        << Items{{"search", R"({"name":{"$starts":"acme"}})"}, {"limit", "10"}, {"fields", "id,name"}}
        << QList<qint64>{1};
    // Without "/list" the collection's own path answers with its rows as well, and takes the same
    // sort item.
    QTest::newRow("plain collection GET") << "order-groups" << Items{{"sort", "id||DESC"}}
                                          << QList<qint64>{4, 3, 2, 1};
    // Distinct rows hold the requested column alone and have no id, so ids() reads 0 for each. Two
    // zeros mean two rows, one for IL and one for TX, however many orders share a state.
    QTest::newRow("distinct values") << "orders/list"
        << Items{{"fields", "pickupState"}, {"distinct", "1"}, {"search", R"({"pickupState":{"$in":["'IL','TX'"]}})"},
                 {"sort", "pickupState||ASC"}}
        << QList<qint64>{0, 0};
    // The list takes a query item that is no field filter. With warehouse 0 all five parts come
    // back, so that value does not narrow the list.
    QTest::newRow("extra query item of the parts list") << "parts/list"
        << Items{{"warehouseId", "0"}, {"sort", "id"}, {"fields", "id"}} << QList<qint64>{1, 2, 3, 4, 5};
}

void TestServerLists::searchAndSort()
{
    QFETCH(QString, path);
    QFETCH(Items, query);
    QFETCH(QList<qint64>, expected);
    const Reply reply = get(withQuery(path, query), m_admin);
    QVERIFY2(reply.status == 200, reply.body.constData());
    // Picks the rows out of either shape of reply, the bare array of the search routes or the page
    // object of the lists.
    const QJsonArray items = reply.json().isArray() ? reply.json().array() : reply.object().value("items").toArray();
    QCOMPARE(ids(items), expected);
}

void TestServerLists::fieldNamesIgnoreCase_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<Items>("query");
    QTest::addColumn<QList<qint64>>("expected");
    QTest::addColumn<QStringList>("cells");    // keys every row carries

    // Names are found whatever their case, and the reply repeats the spelling that was asked for.
    // A caller who names "Status" can read the cell under "Status".
    QTest::newRow("fields") << "orders/list" << Items{{"fields", "ID,Status,PICKUPSTATE"}, {"sort", "id"}, {"limit", "2"}}
                            << QList<qint64>{1, 2} << QStringList{"ID", "Status", "PICKUPSTATE"};
    // Statuses sort as their names: the void order 17 before the first unassigned one.
    QTest::newRow("sort") << "orders/list" << Items{{"fields", "id"}, {"sort", "Status||DESC,ID||ASC"}, {"limit", "2"}}
                          << QList<qint64>{17, 1} << QStringList{"id"};
    // Without a sort item the newest row comes first, hence 2 before 1.
    QTest::newRow("filter") << "orders/list" << Items{{"fields", "id"}, {"search", R"({"ID":{"$lte":2}})"}}
                            << QList<qint64>{2, 1} << QStringList{"id"};
    // The fields name the status alone, yet the row can be told apart: the id column named by
    // idName comes along, and ids() finds it under "id".
    QTest::newRow("id name") << "orders/list" << Items{{"fields", "status"}, {"idName", "ID"}, {"search", R"({"Id":{"$eq":3}})"}}
                             << QList<qint64>{3} << QStringList{"status"};
    // The two conditions contradict each other, so no row can match. The case shows that both
    // spellings of the column are accepted; an unknown column would answer 400.
    QTest::newRow("userID of the change log") << "changes-logs/list"
        << Items{{"fields", "id,userID"}, {"search", R"({"$and":[{"userID":{"$gt":"0"}},{"userid":{"$lt":0}}]})"}}
        << QList<qint64>{} << QStringList{"userID"};
}

void TestServerLists::fieldNamesIgnoreCase()
{
    QFETCH(QString, path);
    QFETCH(Items, query);
    QFETCH(QList<qint64>, expected);
    QFETCH(QStringList, cells);
    const Reply reply = get(withQuery(path, query), m_admin);
    QVERIFY2(reply.status == 200, reply.body.constData());
    const QJsonArray items = reply.object().value("items").toArray();
    QCOMPARE(ids(items), expected);
    // For a case that expects no rows this loop does nothing, and the comparison of the ids above
    // is the whole check.
    for (const QJsonValue &item : items) {
        for (const QString &cell : cells)
            QVERIFY2(item.toObject().contains(cell), qPrintable(QJsonDocument(item.toObject()).toJson()));
    }
}

void TestServerLists::enumerationCodes_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonObject>("record");   // added first when not empty
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("key");          // what every matching cell holds

    // Filters may name an enumeration value by its code or by its key, while the cells hold the
    // key: the code 3 finds the rows that read Delivered.
    QTest::newRow("order status code") << "orders" << QJsonObject() << "status"
                                       << R"({"status":{"$eq":"3"}})" << "Delivered";
    // The operand of a list condition is here one text with apostrophes inside it, not an array.
    // The apostrophes are part of the notation and must not be compared.
    QTest::newRow("order status codes in a list") << "orders" << QJsonObject() << "status"
                                                  << R"({"status":{"$in":"'7'"}})" << "Quote";
    // The same code means something else in each enumeration. Code 1 is Close for claims and
    // Pending for tickets, so a code has to be looked up by the field it filters.
    QTest::newRow("claim status 1 is Close") << "claims" << QJsonObject{{"status", "Close"}, {"caseNumber", "C-1"}}
                                             << "status" << R"({"status":{"$eq":"1"}})" << "Close";
    QTest::newRow("ticket status 1 is Pending") << "tickets" << QJsonObject{{"status", "Pending"}} << "status"
                                                << R"({"status":{"$eq":"1"}})" << "Pending";
    QTest::newRow("fuel type in lower case") << "trucks" << QJsonObject() << "fuelType"
                                             << R"({"fuelType":{"$eq":"diesel"}})" << "diesel";
    QTest::newRow("change-log action between apostrophes") << "changes-logs" << QJsonObject() << "actionId"
                                                            << R"({"actionId":{"$eq":"'I'"}})" << "I";
    // For this field the key is itself a single letter, so it must be accepted as it stands and
    // not be refused for not being a number.
    QTest::newRow("credit rating letter") << "customers" << QJsonObject{{"name", "Rated"}, {"creditRating", "A"}}
                                          << "creditRating" << R"({"creditRating":{"$eq":"A"}})" << "A";
    QTest::newRow("trailer type code") << "trailers" << QJsonObject() << "type"
                                       << R"({"type":{"$eq":"R"}})" << "R";
}

void TestServerLists::enumerationCodes()
{
    QFETCH(QString, path);
    QFETCH(QJsonObject, record);
    QFETCH(QString, field);
    QFETCH(QString, search);
    QFETCH(QString, key);
    // The record goes in through the ordinary route and stays in the store until a later test
    // resets it, so tests in between must not count these collections.
    if (!record.isEmpty())
        QCOMPARE(send("POST", path, record, m_admin).status, 200);
    const Reply reply = get(withQuery(path + QStringLiteral("/list"), {{"search", search}, {"fields", "id," + field}}),
                            m_admin);
    QVERIFY2(reply.status == 200, reply.body.constData());
    const QJsonArray items = reply.object().value("items").toArray();
    // Without this the loop below would pass on an empty list, and a filter that finds nothing
    // would look like one that works.
    QVERIFY2(!items.isEmpty(), reply.body.constData());
    for (const QJsonValue &item : items)
        QCOMPARE(item[field].toString(), key);
}

void TestServerLists::relations_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<Items>("query");
    QTest::addColumn<QString>("key");        // dotted path into the first item
    QTest::addColumn<QJsonValue>("value");

    // Order 2: customer 2 (Blue Ridge Paper Co), driver 2 (Maria Garcia), truck 2 (T102).
    QTest::newRow("to-one, merged") << "orders/2"
        << Items{{"relations", R"({"customer":true,"driver":true})"}, {"mergeRelations", "true"}}
        << "driver.driverFullName" << QJsonValue("Maria Garcia");
    // Unmerged relations come under a key of their own, "relations", beside the record's fields;
    // merged ones take their place among the fields. The two cases above and here check one place
    // each.
    QTest::newRow("to-one, not merged") << "orders/2"
        << Items{{"relations", R"({"customer":true})"}, {"mergeRelations", "false"}}
        << "relations.customer.name" << QJsonValue("Blue Ridge Paper Co");
    // A relation may name relations of its related record in turn: from order 2 to its truck and
    // on to that truck's trailer.
    QTest::newRow("nested relation") << "orders/2"
        << Items{{"relations", R"({"truck":{"trailer":true}})"}, {"mergeRelations", "true"}}
        << "truck.trailer.unitNumber" << QJsonValue("TR202");
    QTest::newRow("dotted list field") << "orders/list"
        << Items{{"fields", "id,customer.name,driver.lastName"}, {"search", R"({"id":{"$eq":2}})"}}
        << "customer.name" << QJsonValue("Blue Ridge Paper Co");
    // A relation to many records is an array. The last step, "length", is no key of the reply but
    // is worked out by the test function.
    QTest::newRow("to-many") << "customers/2"
        << Items{{"relations", R"({"orders":true})"}, {"mergeRelations", "true"}}
        << "orders.length" << QJsonValue(5);
    // Records joined by a link table also come as an array, so the step "0" picks the first of
    // them.
    QTest::newRow("link") << "orders/1" << Items{{"relations", R"({"orderGroups":true})"}, {"mergeRelations", "true"}}
                          << "orderGroups.0.name" << QJsonValue("Refrigerated");
    QTest::newRow("change log to its user") << "changes-logs/1"
        << Items{{"relations", R"({"user":true})"}, {"mergeRelations", "true"}}
        << "user.login" << QJsonValue("admin@northwind.example");
    // An unknown relation does not make the request fail: the reply is 200 and lacks the key,
    // which QJsonValue reports as undefined.
    QTest::newRow("unknown relation is left out") << "orders/2" << Items{{"relations", R"({"nothing":true})"}}
                                                  << "nothing" << QJsonValue(QJsonValue::Undefined);
}

void TestServerLists::relations()
{
    QFETCH(QString, path);
    QFETCH(Items, query);
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);
    const Reply reply = get(withQuery(path, query), m_admin);
    QVERIFY2(reply.status == 200, reply.body.constData());
    // A list reply is entered at its first row, a single record at the record itself, so one
    // dotted path serves both.
    QJsonValue found = reply.object().contains("items") ? reply.object().value("items").toArray().first()
                                                        : QJsonValue(reply.object());
    // Walks the path one step at a time. "orderGroups.0.name" goes from the object to the array,
    // to its first element and to the name. A dotted list field is walked the same way, so the
    // server has to answer it as a nested object and not as one key with a dot in it. A missing
    // step gives undefined, and so do all steps after it.
    for (const QString &part : key.split(QLatin1Char('.'))) {
        if (part == QLatin1String("length"))
            found = int(found.toArray().size());
        else if (found.isArray())
            found = found.toArray().at(part.toInt());
        else
            found = found.toObject().value(part);
    }
    QCOMPARE(found, value);
}

void TestServerLists::counters()
{
    // The expected counts are absolute and those of the seed, so the test begins by undoing what
    // earlier ones stored.
    m_server.reset();
    m_admin = signIn(StandInServer::kAdministrator, StandInServer::kFreightTenant);
    // Driver 1 has two comments, five document files (two of them clearinghouse
    // queries) and one recurring charge in the demo.
    Reply reply = get(QStringLiteral("drivers/1/counters?tabs=comments"), m_admin);
    QCOMPARE(reply.status, 200);
    // Compares the whole object: with tabs named, the reply must hold the counters asked for and
    // no other.
    QCOMPARE(reply.object(), QJsonObject({{"comments", 2}}));
    reply = get(QStringLiteral("drivers/1/counters"), m_admin);
    QCOMPARE(reply.object().value("comments").toInt(), 2);
    QCOMPARE(reply.object().value("files").toInt(), 5);
    QVERIFY(reply.object().contains("charges"));
    // Without fixed tabs the counters name the links too: order 1 is in one group.
    QCOMPARE(get(QStringLiteral("orders/1/counters"), m_admin).object().value("order-groups").toInt(), 1);
    // A list of a record's comments refreshes the same counter the client reads.
    QCOMPARE(upload("POST", QStringLiteral("drivers/1/files/"), form("a.pdf", "%PDF-1.4 x"), m_admin).status, 200);
    // Five files of the seed and the one just uploaded, which shows that counters are worked out
    // from the present rows.
    QCOMPARE(get(QStringLiteral("drivers/1/counters?tabs=files"), m_admin).object().value("files").toInt(), 6);
    // The change log's entries keep their own condition to themselves.
    reply = get(QStringLiteral("changes-logs/1/counters"), m_admin);
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.object().value("comments").toInt(), 0);
    // An unknown tab is refused as a bad request, while a missing record below is not found. The
    // client can tell a wrong question from a wrong record.
    QCOMPARE(get(QStringLiteral("drivers/1/counters?tabs=nothing"), m_admin).status, 400);
    QCOMPARE(get(QStringLiteral("drivers/999/counters"), m_admin).status, 404);
}

void TestServerLists::demoPartners()
{
    m_server.reset();
    // The whole sign-in answer is kept, since the configuration entries read further down are in
    // it and not in the session headers.
    const QJsonObject granted = m_server.signIn(QString::fromLatin1(StandInServer::kAdministrator),
                                                m_server.demoPassword(), QString::fromLatin1(StandInServer::kFreightTenant));
    m_admin = StandInServer::sessionHeaders(granted);
    // The main company is the first invoicing company.
    const QJsonArray companies = get(QStringLiteral("companies/list?fields=id,taxId"), m_admin)
                                     .object().value("items").toArray();
    QCOMPARE(companies.size(), 2);
    QString mainId;
    // Just the CompanyID entry whose companyId reads 0 counts; entries of that name for a
    // particular company are passed over. An entry without companyId also reads 0.
    for (const QJsonValue &entry : granted.value("config").toArray()) {
        if (entry["name"].toString() == "CompanyID" && entry["companyId"].toInteger() == 0)
            mainId = entry["value"].toString();
    }
    QCOMPARE(mainId, QString::number(companies.first()["id"].toInteger()));

    // Every demo company and vendor has a tax id of one of the two forms; the
    // vendors hold every type.
    const QRegularExpression taxId(QStringLiteral("^(\\d{2}-\\d{7}|\\d{3}-\\d{2}-\\d{4})$"));
    for (const QJsonValue &company : companies)
        QVERIFY2(taxId.match(company["taxId"].toString()).hasMatch(), qPrintable(company["taxId"].toString()));
    const QJsonArray vendors = get(QStringLiteral("vendors/list?fields=id,taxId,type,businessType"), m_admin)
                                   .object().value("items").toArray();
    // Collected as a set and compared as a whole, so a vendor type that is missing fails the test
    // and so does an unexpected one.
    QSet<QString> types;
    for (const QJsonValue &vendor : vendors) {
        QVERIFY2(taxId.match(vendor["taxId"].toString()).hasMatch(), qPrintable(vendor["taxId"].toString()));
        types.insert(vendor["type"].toString());
    }
    QCOMPARE(types, (QSet<QString>{"NA", "Driver", "Staff"}));
}

// The zip list that every zip field searches holds the pickers' directory, each
// zip with its place and its nation as address forms write it, for every user of
// the tenant.
void TestServerLists::demoZips()
{
    // The seed is put back first, since tests may add or remove zips. The dispatcher is used on
    // purpose: the list has to answer a user with few rights.
    m_server.reset();
    const Headers dispatcher = signIn(StandInServer::kDispatcher, StandInServer::kFreightTenant);
    const Reply reply = get(QStringLiteral("zips/list?fields=zip,city,state,nation&sort=zip||ASC&limit=100"), dispatcher);
    QCOMPARE(reply.status, 200);
    // Keyed by zip, so the comparison does not depend on the order of the two lists. The page of
    // 100 has to hold the entire directory; with more entries the sizes below would no longer
    // agree.
    QMap<QString, QJsonObject> listed;
    for (const QJsonValue &row : reply.object().value("items").toArray())
        listed.insert(row["zip"].toString(), row.toObject());
    const QJsonArray directory = standin::PickerDirectory::allZipRecords();
    QCOMPARE(listed.size(), directory.size());
    for (const QJsonValue &zip : directory) {
        // A zip that is not listed gives an empty object here, and the comparison of the city then
        // fails.
        const QJsonObject row = listed.value(zip["zip"].toString());
        QCOMPARE(row["city"].toString(), zip["city"].toString());
        QCOMPARE(row["state"].toString(), zip["state"].toString());
        QCOMPARE(row["nation"].toString(), zip["nation"].toString());
    }
    // Two fixed samples beside the comparison, so that two sources that are wrong in the same way
    // do not pass. The second has a blank and letters in its code, and its nation is spelled out,
    // not abbreviated.
    QCOMPARE(listed.value("75201")["city"].toString(), QStringLiteral("DALLAS"));
    QCOMPARE(listed.value("M5V 3L9")["nation"].toString(), QStringLiteral("CANADA"));
}

// The markers of the demo's rows: dates and times from a fixed now (UTC), ids and
// names of the lists the seed made, the tenant's suffix, also inside arrays and objects.
void TestServerLists::demoRowMarkers_data()
{
    // The expected texts follow from what demoRowMarkers() sets up: the time 2026-12-20 12:00 UTC,
    // the tenant with index 1, carriers with ids 11 and 12, and two texts.
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QByteArray>("expected");
    // Days are added to the date of the fixed time: 20 December and 12 days is 1 January, across
    // the year's end.
    QTest::newRow("date") << QByteArray(R"({"$date": 12})") << QByteArray(R"("2027-01-01")");
    // Whole calendar months are counted, so the day of the month stays: ten months before 20
    // December is 20 February.
    QTest::newRow("months back") << QByteArray(R"({"$months": -10})") << QByteArray(R"("2026-02-20")");
    // The day offset is applied to the fixed time and the seconds are added: one day back is the
    // 19th at 12:00, and 5400 seconds make it 13:30. This form is written with milliseconds.
    QTest::newRow("time") << QByteArray(R"({"$dateTime": -1, "seconds": 5400})")
                          << QByteArray(R"("2026-12-19T13:30:00.000Z")");
    // The time of day comes from the marker and not from the fixed time; three days back gives the
    // 17th. This form has no milliseconds.
    QTest::newRow("time of a day") << QByteArray(R"({"$on": -3, "at": "08:15:00"})")
                                   << QByteArray(R"("2026-12-17T08:15:00Z")");
    // Positions count from 0, so position 1 of 11 and 12 is 12. One position further there is no
    // id, and the next case expects 0 for it.
    QTest::newRow("id") << QByteArray(R"({"$id": "carriers", "at": 1})") << QByteArray("12");
    QTest::newRow("id past the end") << QByteArray(R"({"$id": "carriers", "at": 2})") << QByteArray("0");
    // No ids were set for users, and the flag turns the missing id into null. Without the flag the
    // marker would give 0, as in the case above.
    QTest::newRow("id or null") << QByteArray(R"({"$id": "users", "at": 0, "orNull": true})") << QByteArray("null");
    QTest::newRow("name") << QByteArray(R"({"$name": "carriers", "at": 0})") << QByteArray(R"("Big Sky Transport")");
    // Some texts have another wording for the second tenant; those without one come back as they
    // are, which the following case checks.
    QTest::newRow("own name") << QByteArray(R"({"$own": "Main fleet"})") << QByteArray(R"("Logistics fleet")");
    QTest::newRow("text without an own name") << QByteArray(R"({"$own": "Yard check"})") << QByteArray(R"("Yard check")");
    QTest::newRow("own mailbox") << QByteArray(R"({"$mail": "avery.stone"})")
                                 << QByteArray(R"("dana.whitfield@northwind-logistics.example")");
    // Markers are replaced at any depth, in arrays and in objects, while plain values beside them,
    // such as the 7, are left alone.
    QTest::newRow("nested") << QByteArray(R"({"ids": [{"$id": "carriers", "at": 0}, 7], "own": {"realm": {"$text": "realm"}}})")
                            << QByteArray(R"({"ids": [11, 7], "own": {"realm": "9130350000000002"}})");
    // Strings that look like dates are not touched without a marker, so a row may also hold a
    // fixed date.
    QTest::newRow("plain") << QByteArray(R"({"rate": 150.0, "date": "2026-03-02"})")
                           << QByteArray(R"({"rate": 150.0, "date": "2026-03-02"})");
}

void TestServerLists::demoRowMarkers()
{
    QFETCH(QByteArray, value);
    QFETCH(QByteArray, expected);
    // QJsonDocument parses only an object or an array at the top level. The value is therefore
    // wrapped in an array and taken out again, so that a bare 12, a text or null can be a case
    // too.
    const auto parse = [](const QByteArray &text) { return QJsonDocument::fromJson("[" + text + "]").array().at(0); };
    standin::DemoRows rows(QDateTime(QDate(2026, 12, 20), QTime(12, 0), Qt::UTC), 1);
    rows.setIds(QStringLiteral("carriers"), {11, 12});
    rows.setNames(QStringLiteral("carriers"), {QStringLiteral("Big Sky Transport"), QStringLiteral("Coastal Haulers Inc")});
    rows.setText(QStringLiteral("realm"), QStringLiteral("9130350000000002"));
    rows.setText(QStringLiteral("mailDomain"), QStringLiteral("northwind-logistics.example"));
    QCOMPARE(rows.resolved(parse(value)), parse(expected));
}

// Every set of the demo's rows fills a collection of the catalogue and leaves no
// marker unresolved (a misspelt marker would be stored as it stands, without a word).
void TestServerLists::demoRowSets_data()
{
    QTest::addColumn<QString>("set");
    const QStringList sets = standin::DemoRows::sets();
    // Guards against an empty or half-loaded list of sets, with which the test would have few or
    // no cases and pass.
    QVERIFY(sets.size() > 20);
    for (const QString &set : sets)
        QTest::newRow(qPrintable(set)) << set;
}

void TestServerLists::demoRowSets()
{
    QFETCH(QString, set);
    // A set names the collection it fills. The lookup has to succeed, or the rows of the set would
    // have nowhere to go.
    const standin::CollectionSchema *schema =
        standin::CollectionCatalogue::instance().find(standin::DemoRows::collection(set));
    QVERIFY2(schema, qPrintable(standin::DemoRows::collection(set)));
    // No ids, names or texts are set here, so lookups give their fallback values. What the markers
    // yield is checked in demoRowMarkers(); here it matters that each one is recognised.
    const standin::DemoRows rows(QDateTime(QDate(2026, 12, 20), QTime(12, 0), Qt::UTC), {});
    const QList<QJsonObject> resolved = rows.rows(set);
    QVERIFY(!resolved.isEmpty());
    // Declared as std::function because it calls itself. A plain value is no array and turns into
    // an empty object, so it ends the recursion with false; otherwise a key that starts with a
    // dollar sign anywhere below counts as an unresolved marker.
    std::function<bool(const QJsonValue &)> hasMarker = [&](const QJsonValue &value) {
        if (value.isArray()) {
            const QJsonArray array = value.toArray();
            return std::any_of(array.begin(), array.end(), hasMarker);
        }
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (it.key().startsWith(u'$') || hasMarker(it.value()))
                return true;
        }
        return false;
    };
    for (const QJsonObject &row : resolved)
        QVERIFY2(!hasMarker(row), QJsonDocument(row).toJson(QJsonDocument::Compact).constData());
}

// Every country the demo stores (of an address, a billing address, a stop or a
// zip) is spelled as the country field spells it.
void TestServerLists::demoCountriesAsTheFieldSpellsThem()
{
    m_server.reset();
    // The empty text stands for records that give no country. It is allowed here, and the counter
    // below makes sure that not all of them are empty.
    const QSet<QString> spellings{QStringLiteral("USA"), QStringLiteral("CANADA"), QString()};
    int seen = 0;
    for (const standin::CollectionSchema *schema : standin::CollectionCatalogue::instance().all()) {
        if (schema->isInternal())
            continue;
        QStringList fields;
        for (const standin::FieldSpec &field : schema->fieldList()) {
            // Finds the fields by their names, so a new address block is covered when its field
            // ends in "country" in any case. Collections without such a field are skipped and not
            // requested.
            if (field.name.endsWith(QLatin1String("country"), Qt::CaseInsensitive) || field.name == QLatin1String("nation"))
                fields.append(field.name);
        }
        if (fields.isEmpty())
            continue;
        const Reply reply = get(QStringLiteral("%1/list?limit=0&fields=id,%2").arg(schema->path(), fields.join(u',')), m_admin);
        QVERIFY2(reply.status == 200, qPrintable(schema->path()));
        for (const QJsonValue &row : reply.object().value("items").toArray()) {
            for (const QString &field : std::as_const(fields)) {
                const QString country = row[field].toString();
                QVERIFY2(spellings.contains(country), qPrintable(schema->path() + u' ' + field + u' ' + country));
                // Adds 1 for each country that is filled in. The check at the end asks for more
                // than 100, so the test cannot pass on blank columns.
                seen += !country.isEmpty();
            }
        }
    }
    QVERIFY(seen > 100);
}

// The demo drivers are paid in each of the ways the pay block shows, and one
// factoring account keeps a password that no reply carries.
void TestServerLists::demoPayAndSecrets()
{
    m_server.reset();
    const Reply drivers = get(QStringLiteral("drivers/list?limit=0&sort=id||ASC&fields=id,payMethod,payValue,"
                                             "payValue2,guaranteedMiles,stopFeeRate"),
                              m_admin);
    QCOMPARE(drivers.status, 200);
    // Keeps the first driver found for each pay method. The list is sorted by id, so that is the
    // one with the lowest id and the choice does not vary.
    QHash<QString, QJsonObject> byMethod;
    const QJsonArray rows = drivers.object().value("items").toArray();
    for (const QJsonValue &row : rows) {
        if (!byMethod.contains(row["payMethod"].toString()))
            byMethod.insert(row["payMethod"].toString(), row.toObject());
    }
    const QJsonObject first = rows.first().toObject();
    QCOMPARE(first["payMethod"].toString(), QStringLiteral("Miles"));
    QVERIFY(first["payValue"].toDouble() > 0 && first["stopFeeRate"].toDouble() > 0);
    // A method no driver uses gives an empty object, whose numbers read 0. Each of these checks
    // thus covers both that the method occurs and that its rate is filled.
    QVERIFY(byMethod.value("Percent")["payValue"].toDouble() > 0);
    QVERIFY(byMethod.value("GuaranteedMiles")["guaranteedMiles"].toInt() > 0);
    QVERIFY(byMethod.value("LoadedMiles")["payValue2"].toDouble() > 0);
    QVERIFY(byMethod.contains("FlatSalary"));

    const Reply accounts = get(QStringLiteral("factoring-providers/list?sort=id||ASC"), m_admin);
    QCOMPARE(accounts.status, 200);
    const QJsonArray factoring = accounts.object().value("items").toArray();
    QVERIFY(!factoring.isEmpty());
    // The record tells that a password is stored without telling which one. This flag is all a
    // reply may say about it.
    QCOMPARE(factoring.first()["hasPassword"], QJsonValue(true));
    const qint64 id = factoring.first()["id"].toInteger();
    const QJsonObject record = get(QStringLiteral("factoring-providers/%1").arg(id), m_admin).object();
    QCOMPARE(record.value("hasPassword"), QJsonValue(true));
    QVERIFY(!record.contains("password"));
    // The check on the record sees the top level alone. The search through the raw reply, quotes
    // included, also finds the key in a nested object, and does not trip over "hasPassword".
    QVERIFY(!get(QStringLiteral("factoring-providers/%1").arg(id), m_admin).body.contains("\"password\""));
}

void TestServerLists::mainCompanyStaysActive_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<int>("company");     // index among the demo companies; -1: a new one
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<int>("status");

    // The body also renames the company, so the test can see after a refusal that no part of the
    // change was stored.
    const QJsonObject off{{"active", false}, {"name", "Renamed"}};
    QTest::newRow("main switched off") << QByteArray("PUT") << 0 << off << 409;
    // The number 0 has to count as switched off like the value false, or the rule could be passed
    // by another spelling.
    QTest::newRow("main switched off as 0") << QByteArray("PUT") << 0 << QJsonObject{{"active", 0}} << 409;
    QTest::newRow("main renamed") << QByteArray("PUT") << 0 << QJsonObject{{"active", true}, {"name", "Renamed"}} << 200;
    // A body that does not mention "active" leaves it as it is, since updates are partial, and
    // must not be taken for switching the company off.
    QTest::newRow("main without active") << QByteArray("PUT") << 0 << QJsonObject{{"name", "Renamed"}} << 200;
    QTest::newRow("other switched off") << QByteArray("PUT") << 1 << off << 200;
    QTest::newRow("new inactive") << QByteArray("POST") << -1 << off << 200;
}

void TestServerLists::mainCompanyStaysActive()
{
    QFETCH(QByteArray, method);
    QFETCH(int, company);
    QFETCH(QJsonObject, body);
    QFETCH(int, status);

    m_server.reset();
    m_admin = signIn(StandInServer::kAdministrator, StandInServer::kFreightTenant);
    const QJsonArray companies = get(QStringLiteral("companies/list?fields=id"), m_admin)
                                     .object().value("items").toArray();
    QCOMPARE(companies.size(), 2);
    // A negative index stands for a company yet to be made and so gives the collection's own path,
    // where the others name the record by its id. The id is looked up, since the case knows the
    // company by its place in the list alone.
    const QString path = company < 0 ? QStringLiteral("companies")
                                     : QStringLiteral("companies/%1").arg(companies.at(company)["id"].toInteger());
    const Reply reply = send(method, path, body, m_admin);
    QCOMPARE(reply.status, status);
    // For accepted changes the status is the whole check; what follows is about a refused one.
    if (status != 409)
        return;
    QCOMPARE(reply.object().value("message").toString(),
             "Cannot deactivate main Company! Please change it on the Preferences and then deactivate!");
    // Nothing of the refused write was stored.
    const QJsonObject stored = get(path, m_admin).object();
    // Read back from the server, not from the refusal. Had the name been stored before the rule
    // was checked, it would show here.
    QCOMPARE(stored.value("active").toBool(), true);
    QVERIFY(stored.value("name").toString() != "Renamed");
}

void TestServerLists::scheduledJobItemsLinkSettlements()
{
    m_server.reset();
    m_admin = signIn(StandInServer::kAdministrator, StandInServer::kFreightTenant);
    const QJsonArray jobs = get(QStringLiteral("scheduled-jobs/list?fields=id,items,status,type"), m_admin)
                                .object().value("items").toArray();
    QVERIFY(jobs.size() >= 4);
    // Each job's items column links the records it sends, and every link opens one.
    const QRegularExpression link(QStringLiteral("<a href=\"/(settlements|orders)/(\\d+)\">"));
    // Counts the links to settlements, because the loop would pass without a match if the column
    // were empty or written in another form.
    int settlementLinks = 0;
    for (const QJsonValue &job : jobs) {
        const QJsonObject row = job.toObject();
        // The column holds markup with any number of links. For a link to /settlements/12 the
        // expression captures "settlements" and "12", and the test then opens settlements/12.
        auto it = link.globalMatch(row.value("items").toString());
        while (it.hasNext()) {
            const auto match = it.next();
            // The kind of link has to fit the job: jobs of type Settlements link settlements, all
            // others orders.
            QCOMPARE(match.captured(1), row.value("type").toString() == "Settlements" ? "settlements" : "orders");
            QCOMPARE(get(match.captured(1) + "/" + match.captured(2), m_admin).status, 200);
            if (match.captured(1) == "settlements")
                ++settlementLinks;
        }
    }
    QVERIFY(settlementLinks > 0);
}

void TestServerLists::recordsAndChangeLog()
{
    m_server.reset();
    m_admin = signIn(StandInServer::kAdministrator, StandInServer::kFreightTenant);
    // Several values are sent in a form the server has to convert: an amount as text, which must
    // come back as a number, and a time with an offset, of which the date remains. The id is sent
    // to show that the server gives its own.
    const QJsonObject body{{"name", "Prairie Wind Farms"}, {"city", "Ames"}, {"state", "IA"}, {"active", true},
                           {"creditLimit", "25000.50"}, {"creditCheckDate", "2024-03-01T00:00:00.000-06:00"},
                           {"notes", "kept although no list shows it"}, {"id", 999}};
    Reply reply = send("POST", QStringLiteral("customers"), body, m_admin);
    QCOMPARE(reply.status, 200);
    const qint64 id = reply.object().value("id").toInteger();
    // The id in the body must be without effect; a client that could choose it might overwrite or
    // collide with another record.
    QVERIFY(id > 0 && id != 999);
    QCOMPARE(reply.object().value("creditLimit").toDouble(), 25000.5);
    QCOMPARE(reply.object().value("creditCheckDate").toString(), QStringLiteral("2024-03-01"));
    QCOMPARE(reply.object().value("notes").toString(), QStringLiteral("kept although no list shows it"));

    reply = send("PUT", QStringLiteral("customers/%1").arg(id), {{"city", "Boone"}}, m_admin);
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.object().value("city").toString(), QStringLiteral("Boone"));
    QCOMPARE(reply.object().value("name").toString(), QStringLiteral("Prairie Wind Farms")); // partial update

    reply = get(QStringLiteral("customers/%1").arg(id), m_admin);
    QCOMPARE(reply.object().value("state").toString(), QStringLiteral("IA"));

    // The first delete succeeds, and a second one finds nothing. The refused one must leave no
    // trace in the change log, which is counted below.
    QCOMPARE(m_server.call("DELETE", QStringLiteral("customers/%1").arg(id), {}, m_admin).status, 200);
    QCOMPARE(get(QStringLiteral("customers/%1").arg(id), m_admin).status, 404);
    QCOMPARE(m_server.call("DELETE", QStringLiteral("customers/%1").arg(id), {}, m_admin).status, 404);

    // The change log holds the insert, the update (before and after) and the delete.
    reply = get(withQuery(QStringLiteral("changes-logs/list"),
                          {{"search", QStringLiteral(R"({"$and":[{"tableName":{"$eq":"customers"}},{"itemId":{"$eq":%1}}]})").arg(id)},
                           {"sort", "id||ASC"}, {"fields", "actionId,stateBefore,stateAfter,userName"}}),
                m_admin);
    const QJsonArray log = reply.object().value("items").toArray();
    // Exactly one entry for each change that took place. The sort by id brings them in the order
    // in which they were written: insert, update, delete.
    QCOMPARE(log.size(), 3);
    QCOMPARE(log.at(0)["actionId"].toString(), QStringLiteral("I"));
    QVERIFY(log.at(0)["stateAfter"].toString().contains(QLatin1String("name=Prairie Wind Farms")));
    QCOMPARE(log.at(1)["actionId"].toString(), QStringLiteral("U"));
    // The entry of an update holds the state before and after as texts of name=value pairs, so the
    // old city and the new one are found in separate fields.
    QVERIFY(log.at(1)["stateBefore"].toString().contains(QLatin1String("city=Ames")));
    QVERIFY(log.at(1)["stateAfter"].toString().contains(QLatin1String("city=Boone")));
    QCOMPARE(log.at(2)["actionId"].toString(), QStringLiteral("D"));
    // E-mail addresses in the log are for the operator's staff only.
    QVERIFY(!log.at(2).toObject().contains("userEmail"));
    QVERIFY(get(QStringLiteral("changes-logs/tables"), m_admin).json().array().contains(QJsonObject{{"TableName", "customers"}}));
    // The tables picker names each table of the whole log once, in the log's order of names.
    QStringList logged;
    for (const QJsonValue &row : get(QStringLiteral("changes-logs/list?limit=0&fields=tableName&sort=tableName||ASC"), m_admin)
                                     .object().value("items").toArray()) {
        // Takes each name once from the sorted list by looking at the last one kept: customers,
        // customers, drivers gives two names. It depends on the sort of the request, since equal
        // names have to be neighbours. Case is ignored, so two spellings of one table count as
        // one.
        const QString name = row.toObject().value("tableName").toString();
        if (logged.isEmpty() || logged.last().compare(name, Qt::CaseInsensitive) != 0)
            logged.append(name);
    }
    QStringList picked;
    for (const QJsonValue &table : get(QStringLiteral("changes-logs/tables"), m_admin).json().array())
        picked.append(table.toObject().value("TableName").toString());
    // Two empty lists would be equal, so the log must name more than three tables for the
    // comparison to say something.
    QVERIFY(logged.size() > 3);
    QCOMPARE(picked, logged);

    // The change log itself is read-only.
    QCOMPARE(send("POST", QStringLiteral("changes-logs"), {{"tableName", "x"}}, m_admin).status, 405);
}

void TestServerLists::changeLogSearch_data()
{
    QTest::addColumn<QString>("conditions");   // %1 the author, %2 the item, joined with the table's
    QTest::addColumn<int>("expected");

    // Dates are taken from the clock because the seed's entries are recent relative to it. Two
    // days to either side keep the window clear of midnight and of time zones.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // The hour has no leading zero, and the server has to read a time in that form.
    const QString from = now.addDays(-2).toString(QStringLiteral("yyyy-MM-dd h:mm"));
    // The 59 is literal text in the format, so the upper bound covers its whole last minute. An
    // entry written 30 seconds into that minute still belongs to the range.
    const QString to = now.addDays(2).toString(QStringLiteral("yyyy-MM-dd h:mm:59"));
    const QString past = now.addDays(-2).toString(QStringLiteral("yyyy-MM-dd h:mm:59"));
    // %1 and %2 are left open here and filled in by the test function, once the author and the
    // item are known. The item is sent as text although it is a number, and the column names
    // differ in case from those of the reply.
    const QString byAuthor = QStringLiteral(R"({"userId":{"$in":["'%1'"]}},{"itemID":{"$eq":"%2"}})");

    QTest::newRow("every action of one author") << byAuthor << 3;
    QTest::newRow("two actions") << byAuthor + QStringLiteral(R"(,{"actionId":{"$in":["'I','D'"]}})") << 2;
    // Here arg() belongs to the second literal alone, since a member call binds tighter than the
    // plus sign. It fills in the two times and leaves the %1 and %2 of the first part for the test
    // function.
    QTest::newRow("between two minutes") << byAuthor + QStringLiteral(R"(,{"timeStamp":{"$gte":"%1"}},{"timeStamp":{"$lte":"%2"}})")
                                                           .arg(from, to)
                                         << 3;
    QTest::newRow("up to the end of a past minute")
        << byAuthor + QStringLiteral(R"(,{"timeStamp":{"$lte":"%1"}})").arg(past) << 0;
    // The quotes and the OR are part of one value. The filter must compare it as it stands and
    // find nothing, with an ordinary 200.
    QTest::newRow("an item id that is text") << QStringLiteral("{\"itemID\":{\"$eq\":\"1' OR '1'='1\"}}") << 0;
    // In an SQL LIKE pattern a percent sign matches anything, which would give all three entries.
    // It has to be escaped, so that entries are found only if they contain the character itself.
    QTest::newRow("a percent sign is a character")
        << byAuthor + QStringLiteral(R"(,{"stateBefore":{"$cont":"%"}})") << 0;
}

// The change log's search as its dialog sends it: the demo customer's entries of one
// of the two staff users who wrote them.
void TestServerLists::changeLogSearch()
{
    QFETCH(QString, conditions);
    QFETCH(int, expected);
    const QJsonArray seeded = get(withQuery(QStringLiteral("changes-logs/list"),
                                            {{"search", R"({"stateAfter":{"$cont":";city=Ames"}})"},
                                             {"fields", "userId,itemId,tableName"}, {"limit", "100"}}),
                                  m_admin).object().value("items").toArray();
    // The ids of author and item differ from seed to seed, so they are read from the log and not
    // written into the cases.
    QSet<qint64> authors;
    qint64 item = 0;
    for (const QJsonValue &entry : seeded) {
        if (entry["tableName"].toString() != QLatin1String("customers"))
            continue;
        authors.insert(entry["userId"].toInteger());
        item = entry["itemId"].toInteger();
    }
    // The condition on the author means something only if the record has entries by someone else
    // too. With a single author it could be ignored unnoticed.
    QCOMPARE(authors.size(), 2);
    // A QSet has no fixed order, so the highest id is taken to get the same author on each run.
    const qint64 author = *std::max_element(authors.cbegin(), authors.cend());
    const QString search = QStringLiteral(R"({"$and":[{"tableName":{"$eq":"customers"}},%1]})")
                               .arg(QString(conditions).replace(QLatin1String("%1"), QString::number(author))
                                        .replace(QLatin1String("%2"), QString::number(item)));
    const Reply reply = get(withQuery(QStringLiteral("changes-logs/list"), {{"search", search}, {"fields", "id,actionId"}}),
                            m_admin);
    QVERIFY2(reply.status == 200, reply.body.constData());
    QCOMPARE(reply.object().value("items").toArray().size(), expected);
}

void TestServerLists::ownedRecordsAndLinks()
{
    m_server.reset();
    m_admin = signIn(StandInServer::kAdministrator, StandInServer::kFreightTenant);
    // Charges owned by driver 3: created below it, listed only there.
    Reply reply = send("POST", QStringLiteral("drivers/3/charges"), {{"rate", 40}, {"description", "Lumper"}, {"driverId", 7}}, m_admin);
    QCOMPARE(reply.status, 200);
    const qint64 charge = reply.object().value("id").toInteger();
    // The body names driver 7, the path driver 3. Were the body to win, a record could be put
    // under an owner other than the one the address names.
    QCOMPARE(reply.object().value("driverId").toInteger(), 3); // the path decides the owner
    reply = get(QStringLiteral("drivers/3/charges/list?fields=id,description"), m_admin);
    QVERIFY(ids(reply.object().value("items").toArray()).contains(charge));
    // A record is reachable below its owner alone: it is missing in another driver's list, and
    // asking for it below that driver gives 404 although its id exists.
    QVERIFY(!ids(get(QStringLiteral("drivers/4/charges/list"), m_admin).object().value("items").toArray()).contains(charge));
    QCOMPARE(get(QStringLiteral("drivers/4/charges/%1").arg(charge), m_admin).status, 404);
    QCOMPARE(get(QStringLiteral("drivers/3/charges/%1").arg(charge), m_admin).status, 200);
    QCOMPARE(get(QStringLiteral("drivers/999/charges/list"), m_admin).status, 404);

    // Links: truck group 2 linked to truck 5, then unlinked.
    QCOMPARE(m_server.call("POST", QStringLiteral("trucks/5/truck-groups/2"), {}, m_admin).status, 200);
    // A link is made by the address alone, without a body. The linked records are read as a bare
    // array, not as a page.
    QCOMPARE(ids(get(QStringLiteral("trucks/5/truck-groups"), m_admin).json().array()), QList<qint64>{2});
    QCOMPARE(get(withQuery(QStringLiteral("trucks/5"), {{"relations", R"({"truckGroups":true})"}, {"mergeRelations", "true"}}), m_admin)
                 .object().value("truckGroups").toArray().size(), 1);
    QCOMPARE(m_server.call("DELETE", QStringLiteral("trucks/5/truck-groups/2"), {}, m_admin).status, 200);
    QCOMPARE(get(QStringLiteral("trucks/5/truck-groups"), m_admin).json().array().size(), 0);
    // Both ends of a link must exist. The truck does, the group does not, and the reply is 404 as
    // for a missing record.
    QCOMPARE(m_server.call("POST", QStringLiteral("trucks/5/truck-groups/999"), {}, m_admin).status, 404);
}

void TestServerLists::comments()
{
    m_server.reset();
    m_admin = signIn(StandInServer::kAdministrator, StandInServer::kFreightTenant);
    Reply reply = send("POST", QStringLiteral("tickets/2/comments"),
                       {{"comments", "Court date moved"}, {"score", 7}, {"actionDate", "2024-06-01"}, {"alert", true}}, m_admin);
    QCOMPARE(reply.status, 200);
    const qint64 id = reply.object().value("id").toInteger();
    // The author's name is not part of the request; the server takes it from the session, both
    // here and for the one who changes the comment.
    QCOMPARE(reply.object().value("createdByName").toString(), QStringLiteral("Avery Admin"));
    reply = send("PUT", QStringLiteral("tickets/2/comments/%1").arg(id), {{"comments", "Court date moved again"}}, m_admin);
    QCOMPARE(reply.object().value("modifiedByName").toString(), QStringLiteral("Avery Admin"));
    // Updates of comments are partial too: the score sent on creating is still there after the
    // text alone was changed.
    QCOMPARE(reply.object().value("score").toInt(), 7);
    QCOMPARE(get(QStringLiteral("tickets/2/comments/list?fields=id,comments,createdById&sort=id||DESC"), m_admin)
                 .object().value("items").toArray().first()["comments"].toString(),
             QStringLiteral("Court date moved again"));
    // The path and the key "Comments" are compared as they are spelled here. The popup shows the
    // current text, and the whole array is compared, so ticket 2 may have no other alert comment
    // in the demo.
    QCOMPARE(get(QStringLiteral("tickets/2/comments-allert-popup"), m_admin).json().array(),
             QJsonArray({QJsonObject{{"Comments", "Court date moved again"}}}));
    QCOMPARE(get(QStringLiteral("tickets/3/comments/%1").arg(id), m_admin).status, 404);
    QCOMPARE(m_server.call("DELETE", QStringLiteral("tickets/2/comments/%1").arg(id), {}, m_admin).status, 200);
    QCOMPARE(get(QStringLiteral("tickets/2/comments-allert-popup"), m_admin).json().array().size(), 0);
    // The order's assets: driver 1 has an alert comment in the demo.
    reply = get(QStringLiteral("orders/comments-allert-popup?driverId=1&coDriverId=0&truckId=7&trailerId=9"), m_admin);
    // One request asks for all assets of an order, and the reply groups the comments by kind.
    // Truck 7 has none and still gets its key's empty array read as size 0.
    QCOMPARE(reply.object().value("driver").toArray().size(), 1);
    QCOMPARE(reply.object().value("truck").toArray().size(), 0);
}

void TestServerLists::lastCommentFollowsComments_data()
{
    QTest::addColumn<QString>("collection");
    for (const char *collection : {"carriers", "trucks", "trailers", "drivers"})
        QTest::newRow(collection) << QString::fromLatin1(collection);
}

// A list's Last Comment is the newest comment of the record, whoever adds, changes
// or deletes its comments.
void TestServerLists::lastCommentFollowsComments()
{
    QFETCH(QString, collection);
    const QString record = collection + QStringLiteral("/2");
    // Reads the column through the list, since that is where it is shown. The filter is encoded
    // here by hand because the path already carries a query.
    const auto lastComment = [&] {
        const QString search = QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral(R"({"id":{"$eq":2}})")));
        return get(collection + QStringLiteral("/list?fields=id,lastComment&search=") + search, m_admin)
            .object()["items"].toArray().first()["lastComment"].toString();
    };
    QCOMPARE(send("POST", record + QStringLiteral("/comments"), {{"comments", "Called the shop"}}, m_admin).status, 200);
    const Reply newest = send("POST", record + QStringLiteral("/comments"), {{"comments", "Back on the road"}}, m_admin);
    QCOMPARE(newest.status, 200);
    QCOMPARE(lastComment(), QStringLiteral("Back on the road"));
    const QString path = record + QStringLiteral("/comments/%1").arg(newest.object()["id"].toInteger());
    QCOMPARE(send("PUT", path, {{"comments", "Back on the road Monday"}}, m_admin).status, 200);
    QCOMPARE(lastComment(), QStringLiteral("Back on the road Monday"));
    QCOMPARE(m_server.call("DELETE", path, {}, m_admin).status, 200);
    // With the newest comment deleted the one before it shows again. The column must therefore be
    // worked out from the comments that are left and not merely be overwritten on each addition.
    QCOMPARE(lastComment(), QStringLiteral("Called the shop"));
}

void TestServerLists::fileUploadHeadAndDownload()
{
    m_server.reset();
    m_admin = signIn(StandInServer::kAdministrator, StandInServer::kFreightTenant);
    // Taken before the upload, so that the events compared below are those of this test.
    const qint64 before = lastEventId();
    const QByteArray content = "%PDF-1.4\n% a tiny document\n";
    Reply reply = upload("POST", QStringLiteral("trucks/4/files/"),
                         form(QStringLiteral("../../home/pat/Bill of lading.pdf"), content,
                              {{"comments", "Signed BOL"}, {"expiration", "2027-01-31"}}),
                         m_admin);
    QCOMPARE(reply.status, 200);
    const QJsonObject record = reply.object();
    const qint64 id = record.value("id").toInteger();
    // Only the bare name is kept; the client's folders never reach the store.
    QCOMPARE(record.value("name").toString(), QStringLiteral("Bill of lading.pdf"));
    QCOMPARE(record.value("comments").toString(), QStringLiteral("Signed BOL"));
    QCOMPARE(record.value("expiration").toString(), QStringLiteral("2027-01-31"));
    QCOMPARE(record.value("size").toInteger(), content.size());
    // The Files tab's "Created By" column names who added it.
    const QJsonArray listed = get(QStringLiteral("trucks/4/files/list?fields=id,creatorName"), m_admin).object().value("items").toArray();
    // The demo may hold other rows, so the one with the new id is searched for. The id is captured
    // by value and the row's creator is the signed-in administrator.
    QVERIFY(std::any_of(listed.cbegin(), listed.cend(), [id](const QJsonValue &row) {
        return row["id"].toInteger() == id && row["creatorName"].toString() == QLatin1String("Avery Admin");
    }));

    const QString filePath = QStringLiteral("trucks/4/files/%1/file").arg(id);
    // HEAD has to give the headers of the download, the length included, and no body. A client can
    // learn name, type and size from it before it fetches the content.
    reply = m_server.call("HEAD", filePath, {}, m_admin);
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.header("Content-Length"), QByteArray::number(content.size()));
    QVERIFY(reply.header("Content-Disposition").startsWith("attachment"));
    // The name has blanks, which a header can carry only in encoded form; %20 is the encoding
    // looked for.
    QVERIFY(reply.header("Content-Disposition").contains("Bill%20of%20lading"));
    QCOMPARE(reply.header("Content-Type"), QByteArray("application/pdf"));
    QVERIFY(reply.body.isEmpty());
    reply = get(filePath, m_admin);
    QCOMPARE(reply.body, content);

    const auto events = eventsAfter(before);
    // One upload gives one event, and its address names the record. HEAD and GET in between must
    // add none.
    QCOMPARE(events.size(), 1);
    QCOMPARE(events.first().first, 1140);
    QCOMPARE(events.first().second.value("url").toString(), QStringLiteral("trucks/4/files/%1").arg(id));

    // The file belongs to truck 4 only.
    QCOMPARE(get(QStringLiteral("trucks/5/files/%1/file").arg(id), m_admin).status, 404);
    QCOMPARE(get(QStringLiteral("trucks/4/files/%1").arg(id), m_admin).object().value("name").toString(),
             record.value("name").toString());

    // A form without a file part, an empty file: 400, nothing stored.
    QCOMPARE(upload("POST", QStringLiteral("trucks/4/files"), form({}, {}, {{"comments", "x"}}, false), m_admin).status, 400);
    QCOMPARE(upload("POST", QStringLiteral("trucks/4/files"), form("empty.txt", {}), m_admin).status, 400);
    // Truck 4 has no files in the seed, so a total of 1 means that neither of the two refused
    // uploads left a row behind.
    QCOMPARE(get(QStringLiteral("trucks/4/files/list"), m_admin).object().value("total").toInteger(), 1);

    QCOMPARE(m_server.call("DELETE", QStringLiteral("trucks/4/files/%1").arg(id), {}, m_admin).status, 200);
    QCOMPARE(get(filePath, m_admin).status, 404);
    QCOMPARE(eventsAfter(before).last().first, 1140);
}

void TestServerLists::putJsonVersusMultipart()
{
    m_server.reset();
    m_admin = signIn(StandInServer::kAdministrator, StandInServer::kFreightTenant);
    Reply reply = upload("POST", QStringLiteral("orders/3/files/"), form("pod.txt", "first"), m_admin);
    const qint64 id = reply.object().value("id").toInteger();
    const QString path = QStringLiteral("orders/3/files/%1").arg(id);
    // Taken after the first upload, whose own event would otherwise be counted with those of the
    // changes.
    const qint64 before = lastEventId();

    // JSON: the record's fields change, the content does not (and the name stays the server's).
    reply = send("PUT", path, {{"comments", "approved copy"}, {"type", "POD"}, {"approved", true}, {"name", "../x.exe"}}, m_admin);
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.object().value("comments").toString(), QStringLiteral("approved copy"));
    // The name sent in the JSON body is dropped without an error, and the rest of the body is
    // still stored.
    QCOMPARE(reply.object().value("name").toString(), QStringLiteral("pod.txt"));
    QCOMPARE(get(path + QStringLiteral("/file"), m_admin).body, QByteArray("first"));
    // A change of the fields alone announces nothing; the event stands for new content.
    QCOMPARE(eventsAfter(before).size(), 0);

    // Multipart on the same path: new content, same record, event 1140.
    reply = upload("PUT", path, form("g_.pod.txt", "second version"), m_admin);
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.object().value("id").toInteger(), id);
    // New content leaves the fields as they are: the comment from the JSON change is still on the
    // record.
    QCOMPARE(reply.object().value("comments").toString(), QStringLiteral("approved copy"));
    QCOMPARE(get(path + QStringLiteral("/file"), m_admin).body, QByteArray("second version"));
    QCOMPARE(eventsAfter(before).size(), 1);
    QCOMPARE(eventsAfter(before).first().first, 1140);
}

void TestServerLists::photos()
{
    m_server.reset();
    m_admin = signIn(StandInServer::kAdministrator, StandInServer::kFreightTenant);
    const qint64 before = lastEventId();
    Reply reply = upload("POST", QStringLiteral("accidents/1/photos"), form("scene.png", pngBytes(640, 480)), m_admin);
    QCOMPARE(reply.status, 200);
    const qint64 id = reply.object().value("id").toInteger();
    // The format is told by the server and not sent by the test.
    QCOMPARE(reply.object().value("format").toString(), QStringLiteral("png"));
    reply = get(QStringLiteral("accidents/1/photos/%1/photoThumb").arg(id), m_admin);
    QCOMPARE(reply.status, 200);
    const QImage thumb = QImage::fromData(reply.body);
    // The longer side is held to 160 pixels. The null check comes first, since an unreadable
    // picture has size 0 and would pass the comparison.
    QVERIFY(!thumb.isNull() && qMax(thumb.width(), thumb.height()) <= 160);
    // The full picture keeps its own width; only the thumbnail is scaled down.
    QCOMPARE(QImage::fromData(get(QStringLiteral("accidents/1/photos/%1/photo").arg(id), m_admin).body).width(), 640);
    QCOMPARE(get(QStringLiteral("accidents/1/photos/list?fields=id,format"), m_admin).object().value("total").toInt(), 1);

    // A PDF named like a photo is refused by its bytes.
    QCOMPARE(upload("POST", QStringLiteral("accidents/1/photos"), form("fake.png", "%PDF-1.4"), m_admin).status, 400);

    QCOMPARE(upload("PUT", QStringLiteral("accidents/1/photos/%1").arg(id), form("g_.png", pngBytes(320, 200)), m_admin).status, 200);
    // The replaced picture has another width, so a reply with the old content would be noticed.
    QCOMPARE(QImage::fromData(get(QStringLiteral("accidents/1/photos/%1/photo").arg(id), m_admin).body).width(), 320);
    const auto events = eventsAfter(before);
    // One event for the upload and one for the replacement. The refused file in between must give
    // none.
    QCOMPARE(events.size(), 2);
    for (const auto &event : events) {
        QCOMPARE(event.first, 1141);
        QCOMPARE(event.second.value("url").toString(), QStringLiteral("accidents/1/photos/%1").arg(id));
        QCOMPARE(event.second.value("id").toString(), QString::number(id));
    }
}

void TestServerLists::largePhotoLeavesTheServerServing()
{
    // A 24-megapixel photo: decoding and scaling it takes a while.
    QImage image(6000, 4000, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 50);
    const auto body = form("big.jpg", jpeg);

    // Sent through a network manager of its own, which does not block: the test has to ask the
    // server other things while this request is open.
    QNetworkAccessManager uploads;
    QNetworkRequest request{QUrl(m_server.baseUrl() + QStringLiteral("accidents/2/photos"))};
    for (const auto &h : m_admin + Headers{{"Content-Type", body.second}})
        request.setRawHeader(h.first, h.second);
    // The journal is searched by path and method below, and the entry there must be that of this
    // upload.
    m_server.clearJournal();
    QNetworkReply *upload = uploads.post(request, body.first);
    bool sent = false;
    // The signal may also come with a total of 0, for which done >= total would hold at once;
    // hence the first condition. The flag is captured by reference and so has to outlive the
    // upload.
    connect(upload, &QNetworkReply::uploadProgress, this, [&](qint64 done, qint64 total) { sent = total > 0 && done >= total; });
    QTRY_VERIFY_WITH_TIMEOUT(sent, 30000);
    // The server answers other calls while it decodes: the journal shows the
    // upload taken in and not answered yet. A server that decoded on its
    // serving thread would answer this call only after the upload.
    QJsonArray entries;
    // All bytes being sent does not mean the server has taken them in, so the journal is asked
    // until the entry appears. Each question is itself a call that is answered while the photo is
    // being worked on.
    for (int attempt = 0; attempt < 5000 && entries.isEmpty(); ++attempt)
        entries = m_server.journal(QStringLiteral("accidents/2/photos"), "POST");
    QCOMPARE(entries.size(), 1);
    // Status 0 is an entry without an answer. A 200 here would mean that the reply to the photo
    // went out before the journal's own.
    QCOMPARE(entries.first().toObject().value("status").toInt(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(upload->isFinished(), 60000);
    QCOMPARE(upload->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    const qint64 id = QJsonDocument::fromJson(upload->readAll()).object().value("id").toInteger();
    const QImage thumb = QImage::fromData(get(QStringLiteral("accidents/2/photos/%1/photoThumb").arg(id), m_admin).body);
    // The width is scaled to 160, and 4000 * 160 / 6000 is 106.67, which is cut to 106 and not
    // rounded.
    QCOMPARE(thumb.size(), QSize(160, 106));
    QCOMPARE(m_server.journal(QStringLiteral("accidents/2/photos"), "POST").first().toObject().value("status").toInt(), 200);
    upload->deleteLater();
}

void TestServerLists::slowListLeavesOthersServing_data()
{
    // In the addresses %1 is replaced by the first company's id and %2 by the first settlement's,
    // both looked up when the case runs.
    QTest::addColumn<QString>("path");
    QTest::newRow("order planning's trucks") << "trucks-planning/list?limit=50&page=1&weekNumber=0&calendarEnabled=1";
    QTest::newRow("settlements' drivers") << "settlements/driver-list?invoicingCompanyId=%1&cutoffDate=2030-01-01";
    QTest::newRow("settlements' carriers") << "settlements/carrier-list?invoicingCompanyId=%1&cutoffDate=2030-01-01";
    QTest::newRow("settlements' staff") << "settlements/staff-list?invoicingCompanyId=%1&cutoffDate=2030-01-01";
    QTest::newRow("a settlement's orders") << "settlements/%2/orders";
    QTest::newRow("a settlement's orders page") << "settlements/%2/orders/list";
    QTest::newRow("the trucks' map") << "trucks-planning/truck-map";
    QTest::newRow("the drivers' short list") << "drivers/short-list";
    QTest::newRow("the trucks' short list") << "trucks/short-list";
    QTest::newRow("the changes log") << "changes-logs/list?limit=50&page=1";
    QTest::newRow("the changes log's tables") << "changes-logs/tables";
    QTest::newRow("the changes log's users") << "changes-logs/users";
}

// A list that reads much of a large tenant's history runs beside the serving
// thread: held by the test control before it reads anything, it leaves another
// tenant's read answered, and then answers itself.
void TestServerLists::slowListLeavesOthersServing()
{
    QFETCH(QString, path);
    // Both ids are asked for before the hold is set up, so that these requests are not held
    // themselves. The lowest id of each is taken, which the demo data has in this tenant.
    const qint64 company = get(QStringLiteral("companies/list?fields=id&sort=id||ASC&limit=1"), m_admin)
                               .object().value("items").toArray().first().toObject().value("id").toInteger();
    const qint64 settlement = get(QStringLiteral("settlements/list?fields=id&sort=id||ASC&limit=1"), m_admin)
                                  .object().value("items").toArray().first().toObject().value("id").toInteger();
    path.replace(QStringLiteral("%1"), QString::number(company));
    path.replace(QStringLiteral("%2"), QString::number(settlement));
    m_server.clearJournal();
    // The script is set for the path without its query. It holds the request and afterwards lets
    // the real handler answer it, so the end of the test sees a true list and not a prepared
    // reply.
    m_server.script("GET", path.section(u'?', 0, 0), QJsonArray{QJsonObject{{"pass", true}, {"hold", true}}});
    // The counter goes on from case to case, so the test waits for it to grow past the value it
    // had before.
    const int reachedBefore = m_server.call("GET", QStringLiteral("/test-control/holds")).object().value("reached").toInt();
    // Lets the held request go if a check below fails and returns early. Otherwise it would stay
    // held and disturb the cases after this one.
    auto release = qScopeGuard([this] { m_server.call("POST", QStringLiteral("/test-control/holds/release")); });

    QNetworkAccessManager network;
    QNetworkRequest request{QUrl(m_server.baseUrl() + path)};
    for (const auto &h : m_admin)
        request.setRawHeader(h.first, h.second);
    // Declared after the manager and so destroyed before it, which is the order the two need.
    std::unique_ptr<QNetworkReply> held(network.get(request));
    // Waits until the list has really reached the hold. Without this the other tenant's request
    // could be answered first for the simple reason that the list had not arrived.
    QTRY_VERIFY_WITH_TIMEOUT(
        m_server.call("GET", QStringLiteral("/test-control/holds")).object().value("reached").toInt() > reachedBefore, 30000);

    const Reply other = get(QStringLiteral("orders/list?limit=1&fields=id,status"), m_logistics);
    QCOMPARE(other.status, 200);
    QCOMPARE(other.object().value("items").toArray().size(), 1);
    // The held list is taken in and not answered yet.
    const QJsonArray entries = m_server.journal(path.section(u'?', 0, 0), "GET");
    // The journal was cleared before, so the one entry is the held list. With status 0 it is known
    // to be open at the moment the other request has been answered.
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries.first().toObject().value("status").toInt(), 0);

    // The release is now done openly and its status checked, so the guard is put out of action
    // first.
    release.dismiss();
    QCOMPARE(m_server.call("POST", QStringLiteral("/test-control/holds/release")).status, 204);
    QTRY_VERIFY_WITH_TIMEOUT(held->isFinished(), 60000);
    QCOMPARE(held->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    const QJsonDocument answer = QJsonDocument::fromJson(held->readAll());
    // Some of the lists answer with a bare array and others with a page. The array may be empty; a
    // page must have rows.
    QVERIFY(answer.isArray() || !answer.object().value("items").toArray().isEmpty());
}

void TestServerLists::documentTypes()
{
    m_server.reset();
    m_admin = signIn(StandInServer::kAdministrator, StandInServer::kFreightTenant);
    // Driver 2's medical card (type 2 of northwind-freight) with an issue date.
    Reply reply = upload("POST", QStringLiteral("drivers/2/files/"),
                         form("card.pdf", "%PDF-1.4", {{"documentTypeId", "2"}, {"issued", "2024-01-15"}}), m_admin);
    QCOMPARE(reply.status, 200);
    // The same upload without the trailing slash: the CDL's file.
    reply = upload("POST", QStringLiteral("drivers/2/files"),
                   form("cdl.pdf", "%PDF-1.4", {{"documentTypeId", "1"}, {"expiration", "2027-03-01"}}), m_admin);
    QCOMPARE(reply.status, 200);
    QCOMPARE(send("POST", QStringLiteral("driver-document-types/4/hide"), {}, m_admin).status, 200);
    reply = get(QStringLiteral("driver-document-types/2/documents/list"), m_admin);
    QCOMPARE(reply.status, 200);
    // In this address the number names the driver, not the type: it lists all types, each with
    // that driver's files. In the hide and show addresses it names the type.
    const QJsonArray types = reply.json().array();
    // Four document types, the two clearinghouse query types and the company's own three.
    QCOMPARE(types.size(), 9);
    // Positions 0 to 3 are the document types, 4 and 5 the query types, and 6 to 8 the company's
    // own, of which the first has id 100.
    QCOMPARE(types.at(6)["id"].toInt(), 100);
    QCOMPARE(types.at(8)["hidden"].toBool(), true);
    QCOMPARE(types.at(1)["name"].toString(), QStringLiteral("Medical Card"));
    QCOMPARE(types.at(1)["files"].toArray().first()["issued"].toString(), QStringLiteral("2024-01-15"));
    // Type 1 is at position 0 and got the second upload, type 2 at position 1 the first. The file
    // sent without the trailing slash must be filed like the other.
    QCOMPARE(types.at(0)["files"].toArray().size(), 1);
    QCOMPARE(types.at(0)["files"].toArray().first()["expiration"].toString(), QStringLiteral("2027-03-01"));
    QCOMPARE(types.at(2)["files"].toArray().size(), 0);
    // Position 3 is type 4, hidden just above. A hidden type stays in the list with its mark, so
    // the count of 9 does not change.
    QCOMPARE(types.at(3)["hidden"].toBool(), true);
    QCOMPARE(send("POST", QStringLiteral("driver-document-types/4/show"), {}, m_admin).object().value("hidden").toBool(), false);
    QCOMPARE(get(QStringLiteral("driver-document-types/999/documents/list"), m_admin).status, 404);

    // The Files tabs name each file's type as the type is named now, a company's among its own types.
    const auto typesOf = [&](const QString &path) {
        // Maps file name to type name for one record. The uploads of this test have different
        // names, so none hides another.
        QMap<QString, QString> names;
        for (const QJsonValue &file : get(path + QStringLiteral("/files/list"), m_admin).object().value("items").toArray())
            names.insert(file["name"].toString(), file["documentTypeName"].toString());
        return names;
    };
    QCOMPARE(typesOf(QStringLiteral("drivers/2")).value(QStringLiteral("card.pdf")), QStringLiteral("Medical Card"));
    QCOMPARE(send("PUT", QStringLiteral("driver-document-types/2"), {{"name", "Medical Certificate"}}, m_admin).status, 200);
    // The file was not touched since the upload and shows the new name of its type. The name is
    // therefore looked up on reading and not copied on storing.
    QCOMPARE(typesOf(QStringLiteral("drivers/2")).value(QStringLiteral("card.pdf")), QStringLiteral("Medical Certificate"));
    const QJsonObject companyType = get(QStringLiteral("company-document-types/list"), m_admin).object()["items"].toArray().first().toObject();
    QVERIFY(!companyType.isEmpty());
    QCOMPARE(upload("POST", QStringLiteral("companies/1/files"),
                    form("permit.pdf", "%PDF-1.4", {{"documentTypeId", QString::number(companyType["id"].toInteger())}}),
                    m_admin).status, 200);
    QCOMPARE(typesOf(QStringLiteral("companies/1")).value(QStringLiteral("permit.pdf")), companyType["name"].toString());

    // A type that files are filed under stays, saying what holds it; once they are gone it is removed.
    const Reply made = send("POST", QStringLiteral("driver-document-types"), {{"name", "Hazmat Endorsement"}}, m_admin);
    QCOMPARE(made.status, 200);
    const QString type = QString::number(made.object().value("id").toInteger());
    reply = upload("POST", QStringLiteral("drivers/2/files"), form("hazmat.pdf", "%PDF-1.4", {{"documentTypeId", type}}), m_admin);
    QCOMPARE(reply.status, 200);
    const qint64 file = reply.object().value("id").toInteger();
    reply = send("DELETE", QStringLiteral("driver-document-types/") + type, {}, m_admin);
    QCOMPARE(reply.status, 409);
    // The message has to name the place that still refers to the type, here the files, so that the
    // user knows what to remove first.
    QVERIFY2(reply.object().value("message").toString().contains(QLatin1String("in \"files\"")), reply.body.constData());
    // The refusal must leave the file and its type as they were; after the file is deleted the
    // same request goes through.
    QCOMPARE(typesOf(QStringLiteral("drivers/2")).value(QStringLiteral("hazmat.pdf")), QStringLiteral("Hazmat Endorsement"));
    QCOMPARE(send("DELETE", QStringLiteral("drivers/2/files/%1").arg(file), {}, m_admin).status, 200);
    QCOMPARE(send("DELETE", QStringLiteral("driver-document-types/") + type, {}, m_admin).status, 200);
}

// A list column shows what the record's editor shows, whichever road wrote its
// source: "$vendor" and "$invoiced" name the first vendor and an invoiced order.
void TestServerLists::listColumnsFollowTheirSource_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    // Kept as text and not as JSON, because a placeholder such as $vendor stands without quotes
    // and the text is valid JSON only after it is replaced.
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("list");
    QTest::addColumn<qint64>("id");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("shown"); // a part of the column's text
    QTest::newRow("driver's license in his editor")
        << QByteArray("PUT") << "drivers/1" << R"({"licenseExpirationDate":"2027-01-20"})" << "drivers" << qint64(1)
        << "lastLicenseExpiration" << "2027-01-20";
    QTest::newRow("driver's medical card in his editor")
        << QByteArray("PUT") << "drivers/1" << R"({"medicalCardExpiration":"2027-02-03"})" << "drivers" << qint64(1)
        << "lastMedicalCardExpiration" << "2027-02-03";
    QTest::newRow("driver's drug test in his editor")
        << QByteArray("PUT") << "drivers/1" << R"({"lastDrugTestDate":"2026-11-30"})" << "drivers" << qint64(1)
        << "lastDtDate" << "2026-11-30";
    // UPLOAD is no HTTP method but a mark for the test function, which then sends a form. The keys
    // of the body become form fields, so the values have to be texts.
    QTest::newRow("driver's CDL document")
        << QByteArray("UPLOAD") << "drivers/1/files" << R"({"documentTypeId":"1","expiration":"2028-04-30"})"
        << "drivers" << qint64(1) << "lastLicenseExpiration" << "2028-04-30";
    QTest::newRow("truck's new inspection")
        << QByteArray("POST") << "trucks/2/inspections"
        << R"({"date":"2026-12-29T15:00:00Z","type":"AI","odometer":412345})" << "trucks" << qint64(2)
        << "lastInspectionDate" << "2026-12-29";
    // The store is not reset between cases. The date is one day after that of the case before, so
    // this inspection is the newest and its odometer is the one shown.
    QTest::newRow("truck's inspection odometer")
        << QByteArray("POST") << "trucks/2/inspections"
        << R"({"date":"2026-12-30T15:00:00Z","type":"PMI","odometer":412999})" << "trucks" << qint64(2)
        << "lastInspectionOdometer" << "412999";
    QTest::newRow("trailer's new inspection")
        << QByteArray("POST") << "trailers/2/inspections" << R"({"date":"2026-12-28T15:00:00Z","type":"AI"})"
        << "trailers" << qint64(2) << "lastInspection" << "2026-12-28";
    QTest::newRow("truck's fuel card")
        << QByteArray("POST") << "fuel-cards" << R"({"cardNumber":"FOLLOW-FC-1","provider":"EFS","active":true,"truckId":2})"
        << "trucks" << qint64(2) << "fuelCardNumbers" << "FOLLOW-FC-1";
    QTest::newRow("driver's transponder")
        << QByteArray("POST") << "transponders"
        << R"({"transponderNumber":"FOLLOW-TP-1","provider":"PrePass","active":true,"driverId":1})"
        << "drivers" << qint64(1) << "transponderNumbers" << "FOLLOW-TP-1";
    QTest::newRow("trailer's owner in its editor")
        << QByteArray("PUT") << "trailers/3" << R"({"ownerId":$vendor})" << "trailers" << qint64(3) << "ownerName"
        << "$vendorName";
    // Builds on the case before, which made this vendor the owner of trailer 3. The trailer is not
    // written at all here; its column has to follow a change in another collection.
    QTest::newRow("a rename of the trailer's owner")
        << QByteArray("PUT") << "vendors/$vendor" << R"({"name":"Renamed Owner LLC"})" << "trailers" << qint64(3)
        << "ownerName" << "Renamed Owner LLC";
    QTest::newRow("claim's invoiced order")
        << QByteArray("PUT") << "claims/1" << R"({"orderId":$invoiced})" << "claims" << qint64(1) << "invoiceNumber"
        << "$invoiceNumber";
}

void TestServerLists::listColumnsFollowTheirSource()
{
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(QString, body);
    QFETCH(QString, list);
    QFETCH(qint64, id);
    QFETCH(QString, column);
    QFETCH(QString, shown);
    // Sorted by id, so the first vendor is the same in each case although one of them renames it.
    // Its name is read anew each time.
    const QJsonArray vendors = get(QStringLiteral("vendors/list?sort=id"), m_admin).object()["items"].toArray();
    QVERIFY(!vendors.isEmpty());
    QJsonObject invoiced;
    // Looks for the first order that has an invoice number. The limit is far above the number of
    // demo orders, so the list is whole.
    for (const QJsonValue &order : get(QStringLiteral("orders/list?limit=100000"), m_admin).object()["items"].toArray()) {
        if (!order["invoiceNumber"].toString().isEmpty()) {
            invoiced = order.toObject();
            break;
        }
    }
    QVERIFY(!invoiced.isEmpty());
    // A vendor named as the row's own, so that a rename shows.
    const qint64 vendor = vendors.first()["id"].toInteger();
    // The longer name is replaced first: with $vendor in front, $vendorName would turn into the id
    // followed by "Name". The text is taken by value, so the case's own strings stay unchanged.
    const auto resolved = [&](QString text) {
        return text.replace(QStringLiteral("$vendorName"), vendors.first()["name"].toString())
            .replace(QStringLiteral("$vendor"), QString::number(vendor))
            .replace(QStringLiteral("$invoiceNumber"), invoiced["invoiceNumber"].toString())
            .replace(QStringLiteral("$invoiced"), QString::number(invoiced["id"].toInteger()));
    };
    const QJsonObject sent = QJsonDocument::fromJson(resolved(body).toUtf8()).object();
    Items parts;
    // Used for uploads alone. Numbers would become empty texts here, which is why the upload case
    // writes its type id in quotes.
    for (auto it = sent.constBegin(); it != sent.constEnd(); ++it)
        parts.append({it.key(), it.value().toString()});
    // A document uploaded as the Files tab sends it, or a record written as its editor does.
    const Reply written = method == "UPLOAD" ? upload("POST", resolved(path), form("document.pdf", "%PDF-1.4", parts), m_admin)
                                             : send(method, resolved(path), sent, m_admin);
    // Shows the server's message when the write itself is refused, which would otherwise appear
    // later as a wrong column.
    QVERIFY2(written.status == 200, written.body.constData());
    QJsonObject row;
    for (const QJsonValue &item : get(list + QStringLiteral("/list?limit=100000"), m_admin).object()["items"].toArray()) {
        if (item["id"].toInteger() == id)
            row = item.toObject();
    }
    QVERIFY(!row.isEmpty());
    const QJsonValue value = row.value(column);
    // The columns hold texts and numbers. The odometer arrives as a number and is written out
    // without a fraction, so 412999 can be compared as text.
    const QString text = value.isDouble() ? QString::number(value.toInteger()) : value.toString();
    // Asks whether the text is contained, since a column may hold more: several card numbers, or a
    // date with its time.
    QVERIFY2(text.contains(resolved(shown)), qPrintable(column + QStringLiteral(": ") + text));
}

void TestServerLists::exports_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QByteArray>("magic");
    QTest::addColumn<QByteArray>("contentType");
    // For CSV the whole header line is the expected beginning. The titles are made from the field
    // names, so pickupCity becomes Pickup City, and the line ends with carriage return and line
    // feed.
    QTest::newRow("csv") << "csv" << QByteArray("Id,Status,Pickup City,Rate\r\n") << QByteArray("text/csv; charset=utf-8");
    // A workbook is a ZIP archive, and these begin with the letters PK.
    QTest::newRow("xlsx") << "xlsx" << QByteArray("PK") << QByteArray("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
    QTest::newRow("pdf") << "pdf" << QByteArray("%PDF") << QByteArray("application/pdf");
}

void TestServerLists::exports()
{
    QFETCH(QString, type);
    QFETCH(QByteArray, magic);
    QFETCH(QByteArray, contentType);
    Reply reply = get(withQuery(QStringLiteral("orders/list/export/") + type,
                                {{"limit", "0"}, {"page", "1"}, {"fields", "id,status,pickupCity,rate"},
                                 {"sort", "id||ASC"}, {"search", R"({"status":{"$eq":"Quote"}})"},
                                 {"fileName", "../quotes"}}),
                      m_admin);
    // The export runs as a job. The 202 carries a reference to it, and the file is the answer
    // fetched for that reference afterwards.
    QCOMPARE(reply.status, 202);
    reply = jobResult(reply.object(), m_admin);
    QCOMPARE(reply.status, 200);
    QVERIFY(reply.body.startsWith(magic));
    QCOMPARE(reply.header("Content-Type"), contentType);
    // The folder part of the name sent is gone and the ending of the type is added: "../quotes"
    // becomes quotes.csv, quotes.xlsx or quotes.pdf.
    QVERIFY2(reply.header("Content-Disposition").contains("filename=\"quotes." + type.toLatin1() + '"'),
             reply.header("Content-Disposition").constData());
    if (type == QLatin1String("csv")) {
        // Trimming first removes the last line end, which would otherwise give an empty eighth
        // line. The carriage returns inside stay, so lines are compared by their beginnings.
        const QList<QByteArray> lines = reply.body.trimmed().split('\n');
        QCOMPARE(lines.size(), 7); // header and the six quotes
        // With the sort by id the first quote is order 10.
        QVERIFY(lines.at(1).startsWith("10,Quote,"));
    }
}

void TestServerLists::exportRefused_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::newRow("zips") << "zips/list/export/csv" << 405;
    QTest::newRow("trucks planning") << "trucks-planning/list/export/xlsx" << 405;
    // An unknown type is a 400 elsewhere, yet here the answer is 405. That the list has no export
    // is therefore decided before the type is looked at.
    QTest::newRow("trucks planning, bad type") << "trucks-planning/list/export/doc" << 405;
    // The two lists that answer 202 show that the refusal belongs to the named list and not to its
    // base or its neighbours.
    QTest::newRow("trucks, the planning's base") << "trucks/list/export/csv" << 202;
    QTest::newRow("locations beside zips") << "locations/list/export/csv" << 202;
}

void TestServerLists::exportRefused()
{
    QFETCH(QString, path);
    QFETCH(int, status);
    const Reply reply = get(withQuery(path, {{"limit", "0"}, {"page", "1"}, {"fields", "id"}}), m_admin);
    QCOMPARE(reply.status, status);
    if (status == 405) {
        // The message names the list with underscores: trucks-planning/list/export/xlsx gives
        // trucks_planning.
        const QString table = path.section(QLatin1Char('/'), 0, 0).replace(QLatin1Char('-'), QLatin1Char('_'));
        QCOMPARE(reply.object().value("message").toString(), QStringLiteral("The \"%1\" list cannot be exported.").arg(table));
    }
}

void TestServerLists::rightsCatalogueMatchesTheClients()
{
    // The server checks the same catalogue the client shows: every key, the same number.
    for (const RightsChecker::RightDefinition &definition : RightsChecker::instance().catalogue()) {
        // The number a key stands for is a bit in the stored mask. If client and server numbered a
        // key differently, a user would be granted another right than the one ticked.
        const int expected = RightsChecker::instance().string2right(definition.key);
        QVERIFY2(standin::RightsGuard::rightNumber(definition.key) == expected, qPrintable(definition.key));
    }
    // A key the catalogue lacks holds no right, except for an administrator.
    standin::SessionInfo clerk{7, QStringLiteral("t"), 1, QStringLiteral("ffffffffffffffffffffffffffffffffffffffff"), {}};
    QVERIFY(standin::RightsGuard::holds(clerk, QStringLiteral("orders_view")));
    // The misspelling is deliberate. The clerk's mask has all its bits set, so a refusal can only
    // come from the key being unknown, and a mistyped key in the code closes a route instead of
    // opening it.
    QVERIFY(!standin::RightsGuard::holds(clerk, QStringLiteral("orders_veiw")));
    QVERIFY(!standin::RightsGuard::holds(clerk, QString()));
    // User type 4 is the administrator, for whom the key is not looked up.
    clerk.userType = 4;
    QVERIFY(standin::RightsGuard::holds(clerk, QStringLiteral("orders_veiw")));
}

void TestServerLists::everyDeclaredKeyIsKnown()
{
    using standin::RightsGuard;
    for (const standin::CollectionSchema *schema : standin::CollectionCatalogue::instance().all()) {
        if (schema->isInternal())
            continue;
        const QString name = schema->path();
        if (schema->isOpenToAll()) {
            // An open collection must not name a right as well, since that right would have no
            // effect and mislead whoever reads the declaration.
            QVERIFY2(schema->rightsName().isEmpty() && schema->fixedRight().isEmpty(), qPrintable(name));
            continue;
        }
        // Read-only collections have no keys for changes to check; all others must have a known
        // one for each of the four actions.
        QList<RightsGuard::Action> actions{RightsGuard::Action::View};
        if (!schema->isReadOnly())
            actions << RightsGuard::Action::Add << RightsGuard::Action::Edit << RightsGuard::Action::Delete;
        for (const RightsGuard::Action action : actions) {
            // A key may list alternatives separated by a vertical bar, any of which is enough.
            // Each is checked by itself, so one misspelt part is found even when its neighbour is
            // right.
            const QString key = RightsGuard::key(*schema, action);
            // The administrators' key and the staff claim name no right on purpose.
            for (const QString &one : key.split(QLatin1Char('|')))
                QVERIFY2(RightsGuard::rightNumber(one) >= 0 || one == RightsGuard::administratorKey()
                             || one == QLatin1String(RightsGuard::kStaffClaim),
                         qPrintable(name + QStringLiteral(": ") + key));
        }
        // The comments, files and photos of read-only records are changed by administrators alone.
        for (const bool change : schema->isReadOnly() ? QList<bool>{false} : QList<bool>{false, true}) {
            const QString key = RightsGuard::attachmentKey(*schema, change);
            for (const QString &one : key.split(QLatin1Char('|')))
                QVERIFY2(RightsGuard::rightNumber(one) >= 0 || one == RightsGuard::administratorKey(),
                         qPrintable(name + QStringLiteral(" attachments: ") + key));
        }
    }
}

void TestServerLists::rights_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");

    // The demo dispatcher may view drivers, trucks, trailers and customers, and
    // view, add and edit orders and locations; nothing more.
    QTest::newRow("list orders") << QByteArray("GET") << "orders/list" << 200;
    QTest::newRow("list carriers") << QByteArray("GET") << "carriers/list" << 403;
    // The list, a single record, the suggestions and the export of one collection are separate
    // routes. Each has to ask for the same view right, or the data could be read by a detour.
    QTest::newRow("read a carrier") << QByteArray("GET") << "carriers/1" << 403;
    QTest::newRow("carriers' suggestions") << QByteArray("GET") << "carriers/list/search" << 403;
    QTest::newRow("export carriers") << QByteArray("GET") << "carriers/list/export/csv" << 403;
    QTest::newRow("delete an order") << QByteArray("DELETE") << "orders/5" << 403;
    QTest::newRow("delete a location") << QByteArray("DELETE") << "locations/5" << 403;
    QTest::newRow("edit a driver") << QByteArray("PUT") << "drivers/1" << 403;
    QTest::newRow("a driver's comments") << QByteArray("GET") << "drivers/1/comments/list" << 200;
    // Reading comments goes with viewing the driver, writing them with editing, which the
    // dispatcher may not do.
    QTest::newRow("add a driver comment") << QByteArray("POST") << "drivers/1/comments" << 403;
    QTest::newRow("the change log") << QByteArray("GET") << "changes-logs/list" << 403;
    // The order opens; the carrier the dispatcher may not read is left out of it.
    QTest::newRow("an order with its carrier") << QByteArray("GET") << "orders/5?relations={\"carrier\":true}" << 200;
    QTest::newRow("import orders") << QByteArray("POST") << "orders/bulk" << 403;
    // Collections whose rights the dispatcher lacks, on every route of a record.
    for (const char *collection : {"charges-codes", "fuel-cards", "inspections", "transponders", "wire-codes"}) {
        // Six cases for each of the five collections, with record 1 as the target. The right has
        // to be checked before anything else, so it does not matter whether the body would have
        // been valid.
        const QString path = QString::fromLatin1(collection);
        QTest::newRow(qPrintable(path + " list")) << QByteArray("GET") << path + "/list" << 403;
        QTest::newRow(qPrintable(path + " read")) << QByteArray("GET") << path + "/1" << 403;
        QTest::newRow(qPrintable(path + " create")) << QByteArray("POST") << path << 403;
        QTest::newRow(qPrintable(path + " change")) << QByteArray("PUT") << path + "/1" << 403;
        QTest::newRow(qPrintable(path + " delete")) << QByteArray("DELETE") << path + "/1" << 403;
        QTest::newRow(qPrintable(path + " photos")) << QByteArray("GET") << path + "/1/photos/list" << 403;
    }
    // The dispatcher reads and answers the EDI tenders.
    QTest::newRow("list tenders") << QByteArray("GET") << "edi-tenders/list" << 200;
    QTest::newRow("fetch new tenders") << QByteArray("POST") << "edi-tenders/retrieve" << 200;
    QTest::newRow("the partnerships") << QByteArray("GET") << "edi-partnerships" << 200;
    QTest::newRow("zips are open to all") << QByteArray("GET") << "zips/list" << 200;
    // Media follow the view right of the record that owns them.
    QTest::newRow("a driver's photo") << QByteArray("GET") << "drivers/1/photo" << 200;
    QTest::newRow("a carrier's photo") << QByteArray("GET") << "carriers/1/photo" << 403;
    QTest::newRow("a carrier's thumbnail") << QByteArray("GET") << "carriers/1/photoThumb" << 403;
    QTest::newRow("a file of a carrier's charge") << QByteArray("GET") << "carriers/1/charges/1/file" << 403;
    // No collection gives the right to ask for, so the request is refused rather than let through
    // for want of a rule.
    QTest::newRow("a file under no collection") << QByteArray("GET") << "documents/1/file" << 403;
}

void TestServerLists::rights()
{
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(int, status);
    // Puts media at the carrier and at its charge before each case. With something there to be
    // served, a refusal is due to the right and not to a missing file.
    for (const char *record : {"carriers/1", "carriers/1/charges/1"}) {
        for (const char *kind : {"file", "photo", "photoThumb"})
            m_server.putMedia(StandInServer::kFreightTenant, record, kind, "a.png", "image/png", pngBytes(4, 4));
    }
    // Each body has the shape its route expects, an array for an import and an object otherwise,
    // so that a refusal cannot be about the form.
    const QByteArray body = method == "POST" ? (path.endsWith("bulk") ? "[{}]" : "{\"comments\":\"x\"}")
                                             : method == "PUT" ? "{\"city\":\"Gary\"}" : "";
    const Reply reply = m_server.call(method, path, body, m_dispatcher + Headers{{"Content-Type", "application/json"}});
    QCOMPARE(reply.status, status);
    // The text is checked too, so that a 403 for some other reason does not pass.
    if (status == 403)
        QVERIFY(reply.object().value("message").toString().contains(QLatin1String("right")));
}

void TestServerLists::writeRights_data()
{
    QTest::addColumn<QStringList>("keys"); // "administrator": the demo administrator
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("owner");    // a record made first by the administrator, as %1
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");

    // Adds two cases with the same request: one caller whose rights come close but must not be
    // enough, with 403, and one whose rights are, with 200. The pair shows that it is this right
    // that decides and that the request itself is sound.
    const auto pair = [](const char *what, const QStringList &refused, const QStringList &allowed,
                         const QByteArray &method, const char *owner, const char *path) {
        QTest::addRow("%s: refused", what) << refused << method << QString::fromLatin1(owner)
                                           << QString::fromLatin1(path) << 403;
        QTest::addRow("%s: allowed", what) << allowed << method << QString::fromLatin1(owner)
                                           << QString::fromLatin1(path) << 200;
    };
    // Company and vendor files have rights of their own, apart from the record's.
    pair("company file", {"companies_view", "companies_edit"}, {"companies_files_edit"}, "POST", "companies",
         "companies/%1/files");
    pair("vendor file", {"vendors_view", "vendors_edit"}, {"vendors_files_edit"}, "POST", "vendors",
         "vendors/%1/files");
    // Document types are kept by those who may change the owners' files, creating
    // and removing included; driver files follow the drivers' edit right.
    pair("company document type", {"companies_files_view", "companies_edit"}, {"companies_files_edit"}, "POST", "",
         "company-document-types");
    // The owner column makes a fresh type for each case, since the allowed one removes it. The
    // right to delete companies plays no part.
    pair("company document type removed", {"companies_files_view"}, {"companies_files_edit"}, "DELETE",
         "company-document-types", "company-document-types/%1");
    pair("driver document type", {"drivers_view", "drivers_add"}, {"drivers_edit"}, "POST", "",
         "driver-document-types");
    pair("driver document type renamed", {"drivers_view", "drivers_add"}, {"drivers_edit"}, "PUT",
         "driver-document-types", "driver-document-types/%1");
    pair("driver document type hidden", {"drivers_view"}, {"drivers_edit"}, "POST", "driver-document-types",
         "driver-document-types/%1/hide");
    // The right to delete drivers is not enough to delete their document types, while the right to
    // edit drivers is.
    pair("driver document type removed", {"drivers_view", "drivers_delete"}, {"drivers_edit"}, "DELETE",
         "driver-document-types", "driver-document-types/%1");
    pair("driver file", {"drivers_view", "drivers_add"}, {"drivers_edit"}, "POST", "", "drivers/1/files");
    // Other files and comments follow the owner's edit right.
    pair("truck file", {"trucks_view"}, {"trucks_edit"}, "POST", "trucks", "trucks/%1/files");
    pair("inspection comment", {"inspections_view"}, {"inspections_edit"}, "POST", "inspections",
         "inspections/%1/comments");
    pair("accident comment", {"accidents_view"}, {"accidents_edit"}, "POST", "accidents", "accidents/%1/comments");
    pair("ticket file", {"tickets_view"}, {"tickets_edit"}, "POST", "tickets", "tickets/%1/files");
    pair("part comment", {"parts_view"}, {"parts_edit"}, "POST", "parts", "parts/%1/comments");
    pair("vehicle inspection file", {"vehicle_inspections_view"}, {"vehicle_inspections_edit"}, "POST",
         "vehicle-inspections", "vehicle-inspections/%1/files");
    // The right to edit users does not extend to their charges, not even together with the right
    // to view these.
    pair("staff charge", {"users_charges_view", "users_edit"}, {"users_charges_add"}, "POST", "", "user-charges");
    // Movements are read with the orders but written with their own right.
    pair("new movement", {"orders_view", "orders_add", "orders_edit"}, {"orders_edit_movements"}, "POST", "",
         "movements");
    pair("changed movement", {"orders_view", "orders_edit"}, {"orders_view", "orders_edit_movements"}, "PUT",
         "movements", "movements/%1");
    // The EDI providers are listed for everyone and kept by administrators.
    pair("EDI provider", {"tenders_view", "tenders_accept_reject"}, {"administrator"}, "POST", "", "edi-providers");
    pair("EDI providers imported", {"tenders_view", "tenders_accept_reject"}, {"administrator"}, "POST", "",
         "edi-providers/bulk");
    QTest::newRow("EDI providers listed") << QStringList{"tenders_view"} << QByteArray("GET") << QString()
                                          << QStringLiteral("edi-providers/list") << 200;
    // Zip codes likewise: no right names their writes.
    pair("zip code", {}, {"administrator"}, "POST", "", "zips");
    pair("zip code removed", {"locations_edit"}, {"administrator"}, "DELETE", "zips", "zips/%1");
    // Carrier charges are kept by those who edit carriers or work on settlements.
    pair("carrier charge", {"carriers_view"}, {"carriers_view", "settlements"}, "POST", "", "carriers/1/charges");
    // The name settlements_view is close to settlements, but viewing settlements does not allow a
    // change of the charge.
    pair("changed carrier charge", {"carriers_view", "settlements_view"}, {"carriers_view", "settlements"}, "PUT",
         "carriers/1/charges", "carriers/1/charges/%1");
    QTest::newRow("carrier charge by a carrier editor") << QStringList{"carriers_view", "carriers_edit"}
                                                        << QByteArray("PUT") << QStringLiteral("carriers/1/charges")
                                                        << QStringLiteral("carriers/1/charges/%1") << 200;
    // Working on settlements allows adding and changing a carrier's charge, but not deleting it.
    QTest::newRow("carrier charge deleted by a settlements user") << QStringList{"carriers_view", "settlements"}
                                                                  << QByteArray("DELETE") << QStringLiteral("carriers/1/charges")
                                                                  << QStringLiteral("carriers/1/charges/%1") << 403;
}

void TestServerLists::writeRights()
{
    QFETCH(QStringList, keys);
    QFETCH(QByteArray, method);
    QFETCH(QString, owner);
    QFETCH(QString, path);
    QFETCH(int, status);

    // The record is made by the administrator, so the user under test needs no right for it. A
    // case with an owner must have %1 in its path, since that is where the new id goes.
    if (!owner.isEmpty()) {
        const Reply made = send("POST", owner, {}, m_admin);
        QCOMPARE(made.status, 200);
        path = path.arg(made.object().value("id").toVariant().toString());
    }
    // "administrator" is a word of this test and no key of the rights catalogue, so it has to be
    // caught before the keys are turned into numbers.
    const Headers who = keys == QStringList{"administrator"} ? m_admin : userWith(keys);
    QVERIFY(!who.isEmpty());
    Reply reply;
    // Chooses the form of the body by the end of the path: a file as a form, an import as an
    // array, anything else as an object. That object has both a comment and a name, so it serves
    // for comments, types and records alike.
    if (path.endsWith(QLatin1String("/files")))
        reply = upload(method, path, form("a.pdf", "%PDF-1.4 a"), who);
    else if (method == "GET")
        reply = get(path, who);
    else if (path.endsWith(QLatin1String("/bulk")))
        reply = m_server.call(method, path, "[{\"name\":\"x\"}]", who + Headers{{"Content-Type", "application/json"}});
    else
        reply = send(method, path, {{"comments", "x"}, {"name", "x"}}, who);
    QVERIFY2(reply.status == status, qPrintable(QString::number(reply.status) + QLatin1Char(' ') + reply.object().value("message").toString()));
    if (status == 403)
        QVERIFY(reply.object().value("message").toString().contains(QLatin1String("right")));
}

void TestServerLists::idempotentWrites_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("otherBody");
    QTest::addColumn<QString>("countPath");
    QTest::addColumn<QByteArray>("nextBody");   // what a new key sends (empty: the first body again)

    QTest::newRow("a record") << "orders" << QByteArray(R"({"loadNumber":"IK-1"})")
                              << QByteArray(R"({"loadNumber":"IK-2"})") << "orders/list?limit=1" << QByteArray();
    QTest::newRow("an owned record") << "drivers/2/charges" << QByteArray(R"({"description":"fuel advance"})")
                                     << QByteArray(R"({"description":"other"})") << "drivers/2/charges/list?limit=1"
                                     << QByteArray();
    // An import skips the rows it already has: a new key brings new customers.
    QTest::newRow("an import") << "customers/bulk" << QByteArray(R"([{"name":"A"},{"name":"B"}])")
                               << QByteArray(R"([{"name":"A"}])") << "customers/list?limit=1"
                               << QByteArray(R"([{"name":"C"},{"name":"D"}])");
    QTest::newRow("a comment") << "trucks/1/comments" << QByteArray(R"({"comments":"tyres"})")
                               << QByteArray(R"({"comments":"brakes"})") << "trucks/1/comments/list?limit=1"
                               << QByteArray();
    // The form has a fixed boundary, so the first body can be resent byte for byte, while the
    // second differs in its content alone.
    const auto file = form("pod.pdf", "%PDF-1.4 pod");
    QTest::newRow("a file") << "orders/3/files" << file.first << form("pod.pdf", "%PDF-1.4 other").first
                            << "orders/3/files/list?limit=1" << QByteArray();
}

void TestServerLists::idempotentWrites()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, otherBody);
    QFETCH(QString, countPath);
    QFETCH(QByteArray, nextBody);
    // The boundary is the same in each form, so the header of any form fits this body too.
    const QByteArray contentType = body.startsWith("--") ? form("x", "x").second : QByteArray("application/json");
    const auto post = [&](const QByteArray &data, const QByteArray &key, const Headers &who) {
        return m_server.call("POST", path, data, who + Headers{{"Content-Type", contentType}, {"Idempotency-Key", key}});
    };
    // Asks for one row, as only the total counts. The comparisons are relative to the number
    // before, so the test needs no reset and may run on a store that others have filled.
    const auto total = [&] { return get(countPath, m_admin).object().value("total").toInteger(); };
    const qint64 before = total();

    const Reply first = post(body, "key-" + path.toUtf8(), m_admin);
    QCOMPARE(first.status, 200);
    // An import adds two customers, the other cases one row. For the import the total goes from n
    // to n + 2, stays there through the resend and the refused body, and reaches n + 4 with the
    // second pair.
    QCOMPARE(total(), before + (path.endsWith("bulk") ? 2 : 1));
    // The resend gets the first answer again and stores nothing.
    const Reply again = post(body, "key-" + path.toUtf8(), m_admin);
    QCOMPARE(again.status, 200);
    // The body is the same to the byte, the id of the new record included, so a client that lost
    // the first answer can go on with the second.
    QCOMPARE(again.body, first.body);
    QCOMPARE(total(), before + (path.endsWith("bulk") ? 2 : 1));
    // Another body under the used key is refused.
    const Reply other = post(otherBody, "key-" + path.toUtf8(), m_admin);
    // The refusal is distinct from the answer to a resend. Giving back the first answer here would
    // hide that the new content was not stored.
    QCOMPARE(other.status, 422);
    QVERIFY(other.object().value("message").toString().contains(QLatin1String("Idempotency-Key")));
    QCOMPARE(total(), before + (path.endsWith("bulk") ? 2 : 1));
    // The key is the caller's own: another tenant's administrator writes anew.
    if (!path.contains(QLatin1Char('/')) || path.endsWith("bulk")) {
        // Left out for paths below a record, since those records belong to the other tenant. For
        // the rest the same key and body must write here too, and the count is taken in this
        // tenant.
        const qint64 theirs = get(countPath, m_logistics).object().value("total").toInteger();
        QCOMPARE(post(body, "key-" + path.toUtf8(), m_logistics).status, 200);
        QCOMPARE(get(countPath, m_logistics).object().value("total").toInteger(),
                 theirs + (path.endsWith("bulk") ? 2 : 1));
    }
    // A new key writes again.
    QCOMPARE(post(nextBody.isEmpty() ? body : nextBody, "next-" + path.toUtf8(), m_admin).status, 200);
    QCOMPARE(total(), before + (path.endsWith("bulk") ? 4 : 2));
}

void TestServerLists::hiddenFields()
{
    // This reset also removes the orders that idempotentWrites added in both tenants.
    // tenantIsolation and injection further down expect the seed's counts and do not reset
    // themselves.
    m_server.reset();
    m_admin = signIn(StandInServer::kAdministrator, StandInServer::kFreightTenant);
    // A clerk who may view, add and edit drivers (rights 1 to 3: mask "70") but not their financial data.
    m_server.saveUser({{"email", "clerk@northwind.example"}, {"password", m_server.demoPassword()},
                       {"tenants", QJsonArray{QJsonObject{{"id", StandInServer::kFreightTenant}, {"userType", 1}, {"rights", "70"}}}}});
    // The mask is read from its highest bit: hexadecimal 70 is 0111 0000, in which bits 1, 2 and 3
    // are set and bit 0 is not.
    const Headers clerk = signIn("clerk@northwind.example", StandInServer::kFreightTenant);
    QVERIFY(!clerk.isEmpty());

    const QJsonObject driver = get(QStringLiteral("drivers/2"), clerk).object();
    QCOMPARE(driver.value("driverFullName").toString(), QStringLiteral("Maria Garcia"));
    // In a single record the fields are left out altogether, unlike in a list, where the key stays
    // and the value is blank.
    for (const char *field : {"ssn", "percent", "payToName", "taxForm"})
        QVERIFY2(!driver.contains(field), field);
    QVERIFY(get(QStringLiteral("drivers/2"), m_admin).object().contains("ssn"));
    // Neither filtered, nor sorted on, nor written (listed, they read blank: see below).
    QCOMPARE(get(withQuery(QStringLiteral("drivers/list"), {{"search", R"({"ssn":{"$starts":"900"}})"}}), clerk).status, 400);
    // Sorting is refused because the order of the rows would tell something about the hidden
    // values, just as a filter on them would.
    QCOMPARE(get(QStringLiteral("drivers/list?sort=ssn||ASC"), clerk).status, 400);
    // A write that names a hidden field is refused as a whole and not stored without that field,
    // so the caller is not misled about what was saved.
    QCOMPARE(send("PUT", QStringLiteral("drivers/2"), {{"ssn", "900-00-0000"}}, clerk).status, 403);
    QCOMPARE(send("POST", QStringLiteral("drivers"), {{"lastName", "New"}, {"percent", 90}}, clerk).status, 403);
    // The same two requests without the hidden field succeed, which shows that the field and not
    // the action was the reason for the refusal.
    QCOMPARE(send("POST", QStringLiteral("drivers"), {{"lastName", "New"}}, clerk).status, 200);
    QCOMPARE(send("PUT", QStringLiteral("drivers/2"), {{"city", "Gary"}}, clerk).status, 200);
    // Nor read back through the change log: the entry names the field without its value.
    QCOMPARE(send("PUT", QStringLiteral("drivers/2"), {{"ssn", "900-12-3456"}}, m_admin).status, 200);
    const QJsonArray log = get(withQuery(QStringLiteral("changes-logs/list"),
                                         {{"search", R"({"tableName":{"$eq":"drivers"}})"}, {"fields", "stateAfter"}}),
                               m_admin).object().value("items").toArray();
    QVERIFY(!log.isEmpty());
    // Each entry of the drivers table is checked, the clerk's own included. The masked form must
    // be there, so the test would also notice if the field were dropped from the log without a
    // word.
    for (const QJsonValue &entry : log) {
        QVERIFY(entry["stateAfter"].toString().contains(QLatin1String("ssn=***")));
        QVERIFY(!entry["stateAfter"].toString().contains(QLatin1String("900-12-3456")));
    }
}

void TestServerLists::withheldFieldsReadBlank_data()
{
    QTest::addColumn<QStringList>("keys");      // the caller's rights
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("fields");
    QTest::addColumn<QStringList>("withheld");

    QTest::newRow("drivers: SSN and pay") << QStringList{"drivers_view"} << "drivers/list"
                                          << "id,driverFullName,ssn,percent,payToName,city"
                                          << QStringList{"ssn", "percent", "payToName"};
    // The search route builds its reply as a bare array and has to blank the fields just the same.
    QTest::newRow("drivers, as an array") << QStringList{"drivers_view"} << "drivers/list/search"
                                          << "id,ssn,lastName" << QStringList{"ssn"};
    QTest::newRow("services: price") << QStringList{"services_view"} << "services/list" << "id,name,price"
                                     << QStringList{"price"};
    QTest::newRow("work orders: totals") << QStringList{"work_orders_view"} << "work-orders/list"
                                         << "id,total,approved,technician" << QStringList{"total", "approved"};
}

void TestServerLists::withheldFieldsReadBlank()
{
    QFETCH(QStringList, keys);
    QFETCH(QString, path);
    QFETCH(QString, fields);
    QFETCH(QStringList, withheld);

    // A column layout stored while the right was held names the field: the list
    // still answers, the same rows and total as for an administrator, with the
    // withheld fields blank.
    const Items query{{"limit", "10"}, {"page", "1"}, {"fields", fields}, {"sort", "id||ASC"}};
    // The administrator's answer to the same request is the yardstick, so no demo value has to be
    // written into the cases.
    const Reply full = get(withQuery(path, query), m_admin);
    const Reply reply = get(withQuery(path, query), userWith(keys));
    QVERIFY2(reply.status == 200, reply.body.constData());
    const bool paged = reply.json().isObject();
    const QJsonArray fullItems = paged ? full.object().value("items").toArray() : full.json().array();
    const QJsonArray items = paged ? reply.object().value("items").toArray() : reply.json().array();
    QVERIFY(!items.isEmpty());
    if (paged)
        QCOMPARE(reply.object().value("total"), full.object().value("total"));
    QJsonArray expected;
    bool anyWithheldValue = false;
    // Builds the expected rows from the administrator's by setting the withheld fields to null.
    // The comparison afterwards covers all cells, so a field blanked by mistake is found as well
    // as one that slipped through.
    for (const QJsonValue &row : fullItems) {
        QJsonObject blanked = row.toObject();
        for (const QString &field : withheld) {
            anyWithheldValue = anyWithheldValue || !blanked.value(field).isNull();
            // The key stays with a null value. Taking it out would not do, since a list has to
            // answer every column it was asked for.
            blanked.insert(field, QJsonValue::Null);
        }
        expected.append(blanked);
    }
    // If the demo had no value in these fields, the administrator's rows would look blank too and
    // the comparison would show nothing.
    QVERIFY2(anyWithheldValue, "the fixture holds values to withhold");
    QCOMPARE(items, expected);
}

void TestServerLists::withheldFieldsInExports()
{
    // The dispatcher may list drivers but not read their SSNs: the export of a
    // list whose columns name "ssn" runs, with that column blank.
    const Items query{{"limit", "0"}, {"page", "1"}, {"fields", "id,ssn"}, {"sort", "id||ASC"}};
    // The administrator's export of the list holds the numbers ...
    Reply reply = jobResult(get(withQuery(QStringLiteral("drivers/list/export/csv"), query), m_admin).object(), m_admin);
    QCOMPARE(reply.status, 200);
    const QList<QByteArray> full = reply.body.trimmed().split('\n');
    QVERIFY(full.size() > 2);
    // A row that ends with a comma has an empty last column. The first data row must not, so there
    // is a number that can be missing from the other export.
    QVERIFY(!full.at(1).trimmed().endsWith(','));
    // ... the dispatcher's has the same rows without them.
    reply = get(withQuery(QStringLiteral("drivers/list/export/csv"), query), m_dispatcher);
    QVERIFY2(reply.status == 202, reply.body.constData());
    reply = jobResult(reply.object(), m_dispatcher);
    QCOMPARE(reply.status, 200);
    const QList<QByteArray> lines = reply.body.trimmed().split('\n');
    QCOMPARE(lines.first().trimmed(), QByteArray("Id,Ssn"));
    QCOMPARE(lines.size(), full.size());
    // The expected line is the administrator's up to and including its first comma: from "1,x" it
    // is "1,". The separator stays, so the row still has two columns.
    for (qsizetype i = 1; i < lines.size(); ++i)
        QCOMPARE(lines.at(i).trimmed(), full.at(i).left(full.at(i).indexOf(',') + 1));
}

void TestServerLists::openCollectionsAreReadOnly_data()
{
    QTest::addColumn<QString>("path");
    // Takes the open collections from the catalogue, so one that is opened later has to pass this
    // test as well.
    for (const standin::CollectionSchema *schema : standin::CollectionCatalogue::instance().all()) {
        if (schema->isOpenToAll() && !schema->isInternal())
            QTest::newRow(qPrintable(schema->path())) << schema->path();
    }
}

void TestServerLists::openCollectionsAreReadOnly()
{
    QFETCH(QString, path);
    // Open to every signed-in user for reading; a user without rights changes nothing.
    const Headers nobody = userWith({});
    const Reply listed = get(path + QStringLiteral("/list?limit=1&sort=id||ASC"), nobody);
    QCOMPARE(listed.status, 200);
    const QJsonArray rows = listed.object().value("items").toArray();
    QVERIFY2(!rows.isEmpty(), "the demo data has a record to write");
    const QString id = QString::number(rows.first()["id"].toInteger());
    const QString record = path + QLatin1Char('/') + id;
    // Read by the administrator before the writes, as the copy to compare with at the end.
    const QJsonObject before = get(record, m_admin).object();
    const QByteArray row = R"({"name":"x","zip":"00000","city":"Nowhere","comments":"x"})";
    // The five ways to change something: create, import, change, delete, and comment on a record.
    // The delete stands before the comment, so the record has to survive it for the last check to
    // hold.
    const QList<QPair<QByteArray, QString>> writes{
        {"POST", path}, {"POST", path + QStringLiteral("/bulk")}, {"PUT", record}, {"DELETE", record},
        {"POST", record + QStringLiteral("/comments")}};
    for (const auto &[method, target] : writes) {
        const QByteArray body = target.endsWith(QLatin1String("/bulk")) ? '[' + row + ']' : method == "DELETE" ? QByteArray() : row;
        const Reply reply = m_server.call(method, target, body, nobody + Headers{{"Content-Type", "application/json"}});
        // Either answer is right: 403 where the collection can be changed by others, 405 where it
        // takes no such request at all. A 404 or 400 would mean that the request got past the
        // check.
        QVERIFY2(reply.status == 403 || reply.status == 405,
                 qPrintable(QStringLiteral("%1 %2: %3 %4").arg(QString::fromLatin1(method), target).arg(reply.status)
                                .arg(QString::fromUtf8(reply.body))));
    }
    QCOMPARE(get(record, m_admin).object(), before);
    // The comment is stored apart from the record, so comparing the record would not show it.
    QCOMPARE(get(record + QStringLiteral("/comments/list"), m_admin).object().value("total").toInteger(), 0);
}

void TestServerLists::shortDescriptions_data()
{
    QTest::addColumn<QString>("path");
    // The lists whose "Description" column names "descriptionShort".
    for (const char *path : {"services", "parts", "charges-codes", "wire-codes", "accidents", "maintenances"})
        QTest::newRow(path) << QString::fromLatin1(path);
}

void TestServerLists::shortDescriptions()
{
    QFETCH(QString, path);
    // The editors write "description"; the list column reads it, filters and sorts on it.
    const QString text = QStringLiteral("Replace the brake pads on both axles and check the drums for wear");
    // Just the long field is sent. That the short one is filled in the reply already shows that
    // the server derives it.
    const Reply made = send("POST", path, {{"description", text}}, m_admin);
    QCOMPARE(made.status, 200);
    const qint64 id = made.object().value("id").toInteger();
    QCOMPARE(made.object().value("descriptionShort").toString(), text);

    // The filter is in small letters while the text begins with a capital, so the comparison has
    // to ignore case for this derived column as for the others.
    const Reply listed = get(withQuery(path + QStringLiteral("/list"),
                                       {{"fields", "id,descriptionShort"}, {"sort", "descriptionShort||DESC"},
                                        {"search", R"({"descriptionShort":{"$starts":"replace the brake"}})"}}),
                             m_admin);
    QVERIFY2(listed.status == 200, listed.body.constData());
    const QJsonArray items = listed.object().value("items").toArray();
    // Exactly the new record: each case works on a collection of its own, and no demo row begins
    // with these words.
    QCOMPARE(ids(items), QList<qint64>{id});
    QCOMPARE(items.first()["descriptionShort"].toString(), text);

    // A change of the description is what the list shows next; the column itself is never written.
    QCOMPARE(send("PUT", path + QStringLiteral("/%1").arg(id), {{"description", "Tyres"}, {"descriptionShort", "ignored"}},
                  m_admin).object().value("descriptionShort").toString(),
             QStringLiteral("Tyres"));
    // The demo rows have descriptions too.
    const QJsonArray demo = get(withQuery(path + QStringLiteral("/list"), {{"fields", "id,descriptionShort"}, {"sort", "id||ASC"}, {"limit", "1"}}),
                                m_admin).object().value("items").toArray();
    // Asks for the oldest row, which is one of the seed, to see that rows which did not come
    // through the editor's route have the column too.
    QVERIFY(!demo.first()["descriptionShort"].toString().isEmpty());
}

void TestServerLists::tenantIsolation()
{
    // The same paths, another tenant: its own rows, never the other's.
    const QJsonObject freight = get(QStringLiteral("orders/list?limit=0&fields=id"), m_admin).object();
    const QJsonObject logistics = get(QStringLiteral("orders/list?limit=0&fields=id"), m_logistics).object();
    // The seed's number of orders. It holds here because hiddenFields put the seed back after the
    // last test that added orders.
    QCOMPARE(freight.value("total").toInteger(), 60);
    // Its 24 demo orders and the 7 loads its settlements hold.
    QCOMPARE(logistics.value("total").toInteger(), 31);
    // The ids of both tenants come from one store, so no id may appear in both lists. The first
    // one of the other tenant is then used to try the single routes.
    const QList<qint64> theirs = ids(logistics.value("items").toArray());
    for (const qint64 id : ids(freight.value("items").toArray()))
        QVERIFY(!theirs.contains(id));
    // Another tenant's record answers 404 like one that does not exist, for reading, changing and
    // deleting and for what lies below it. A 403 would tell the caller that the id is in use.
    QCOMPARE(get(QStringLiteral("orders/%1").arg(theirs.first()), m_admin).status, 404);
    QCOMPARE(send("PUT", QStringLiteral("orders/%1").arg(theirs.first()), {{"loadNumber", "x"}}, m_admin).status, 404);
    QCOMPARE(m_server.call("DELETE", QStringLiteral("orders/%1").arg(theirs.first()), {}, m_admin).status, 404);
    QCOMPARE(get(QStringLiteral("orders/%1/files/list").arg(theirs.first()), m_admin).status, 404);
    QCOMPARE(get(QStringLiteral("orders/%1/counters").arg(theirs.first()), m_admin).status, 404);
    // A relation never reaches into the other tenant.
    const QJsonObject order = get(withQuery(QStringLiteral("orders/%1").arg(theirs.first()), {{"relations", R"({"customer":true})"}, {"mergeRelations", "true"}}), m_logistics).object();
    const QString customer = order.value("customer").toObject().value("name").toString();
    // An empty name would be found in any text, and a missing one would make the last check say
    // nothing.
    QVERIFY(!customer.isEmpty());
    QCOMPARE(get(QStringLiteral("customers/list?fields=id,name&limit=500"), m_admin).body.contains(customer.toUtf8()), false);
}

void TestServerLists::badInput_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");

    // Wraps one condition in 33 nested lists, one more than the 32 levels that the message names
    // as the limit.
    const QString deep = QStringLiteral("{\"$and\":[").repeated(33) + QStringLiteral("{\"id\":{\"$eq\":1}}")
                         + QStringLiteral("]}").repeated(33);
    QTest::newRow("unknown column") << QByteArray("GET") << withQuery("orders/list", {{"search", R"({"colour":{"$eq":1}})"}})
                                    << QByteArray() << 400 << "Unknown column 'colour'";
    QTest::newRow("unknown operator") << QByteArray("GET") << withQuery("orders/list", {{"search", R"({"id":{"$like":1}})"}})
                                      << QByteArray() << 400 << "Unknown filter operator";
    // The closing brace of the object is missing on purpose, so the text fails in the JSON parser
    // and not in the reading of conditions.
    QTest::newRow("malformed filter") << QByteArray("GET") << withQuery("orders/list", {{"search", R"({"id":{"$eq":1})"}})
                                      << QByteArray() << 400 << "not valid JSON";
    QTest::newRow("filter too deep") << QByteArray("GET") << withQuery("orders/list", {{"search", deep}}) << QByteArray()
                                     << 400 << "nested deeper than 32";
    QTest::newRow("unknown server filter") << QByteArray("GET")
                                           << withQuery("trailers/list", {{"search", R"({"id":{"$notinsql":"noSuchFilter"}})"}})
                                           << QByteArray() << 400 << "Unknown server filter";
    QTest::newRow("sort on no field") << QByteArray("GET") << "orders/list?sort=colour||ASC" << QByteArray() << 400
                                      << "Cannot sort by \"colour\"";
    QTest::newRow("sort direction") << QByteArray("GET") << "orders/list?sort=id||SIDEWAYS" << QByteArray() << 400
                                    << "sort direction";
    QTest::newRow("text id") << QByteArray("GET") << "orders/abc" << QByteArray() << 400 << "positive number";
    QTest::newRow("text limit") << QByteArray("GET") << "orders/list?limit=ten" << QByteArray() << 400 << "\"limit\"";
    QTest::newRow("relations not JSON") << QByteArray("GET") << "orders/list?relations=customer" << QByteArray() << 400
                                        << "\"relations\"";
    QTest::newRow("unknown collection") << QByteArray("GET") << "spaceships/list" << QByteArray() << 404
                                        << "no collection";
    // The id is no number, but the collection is unknown as well. The answer is about the
    // collection, so that is looked up before the id is read.
    QTest::newRow("unknown collection, text id") << QByteArray("GET") << "spaceships/abc" << QByteArray() << 404
                                                 << "no collection \"spaceships\"";
    QTest::newRow("unknown collection, record") << QByteArray("GET") << "spaceships/5" << QByteArray() << 404
                                                << "no collection \"spaceships\"";
    QTest::newRow("change in unknown collection") << QByteArray("PUT") << "spaceships/x1" << QByteArray("{}") << 404
                                                  << "no collection \"spaceships\"";
    QTest::newRow("delete in unknown collection") << QByteArray("DELETE") << "spaceships/x1" << QByteArray() << 404
                                                  << "no collection \"spaceships\"";
    QTest::newRow("below an unknown collection") << QByteArray("GET") << "spaceships/x/crew/y" << QByteArray() << 404
                                                 << "no collection \"spaceships\"";
    // The address is split at its slashes before the segments are decoded. The encoded slash
    // therefore stays inside the name, as the message shows, and does not make a new segment.
    QTest::newRow("encoded slash inside a segment") << QByteArray("GET") << "spaceships%2Fx/list" << QByteArray() << 404
                                                    << "no collection \"spaceships/x\"";
    // Past what one SQLite statement takes: refused with a message, never a server error.
    QStringList names;
    // Names f0 to f2000. None of them exists, yet the message has to be about their number, so
    // that is checked before they are looked up.
    for (int i = 0; i < 2001; ++i)
        names.append(QStringLiteral("f%1").arg(i));
    QTest::newRow("2001 fields") << QByteArray("GET") << withQuery("orders/list", {{"fields", names.join(',')}})
                                 << QByteArray() << 400 << "fields";
    QStringList conditions;
    // Two columns in turn: an Or of equalities on one column alone would be one IN list.
    for (int i = 0; i < 1200; ++i)
        conditions.append(QStringLiteral("{\"%1\":{\"$eq\":%2}}").arg(i % 2 ? QStringLiteral("id") : QStringLiteral("weight")).arg(i));
    QTest::newRow("1200 conditions") << QByteArray("GET")
                                     << withQuery("orders/list", {{"search", QStringLiteral("{\"$or\":[%1]}").arg(conditions.join(','))}})
                                     << QByteArray() << 400 << "conditions";
    QTest::newRow("export type") << QByteArray("GET") << "orders/list/export/docx" << QByteArray() << 400 << "xlsx, csv or pdf";
    QTest::newRow("text in a number field") << QByteArray("POST") << "orders" << QByteArray(R"({"weight":"heavy"})")
                                            << 400 << "\"weight\" expects a whole number";
    QTest::newRow("bad date") << QByteArray("POST") << "orders" << QByteArray(R"({"shipperDateFrom":"yesterday"})") << 400
                              << "\"shipperDateFrom\"";
    QTest::newRow("body not an object") << QByteArray("POST") << "orders" << QByteArray("[1,2]") << 400 << "JSON object";
    QTest::newRow("bulk not an array") << QByteArray("POST") << "orders/bulk" << QByteArray("{}") << 400 << "JSON array";
    QTest::newRow("upload without form") << QByteArray("POST") << "orders/1/files" << QByteArray("{}") << 400 << "multipart";
    // The address is a record's, and records are not created by POST at an id of the caller's
    // choosing.
    QTest::newRow("post on a record") << QByteArray("POST") << "orders/1/movements/2" << QByteArray("{}") << 405 << "POST";
}

void TestServerLists::badInput()
{
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(QString, message);
    // The number of orders before the request. Several cases are writes, and none may leave a row
    // behind.
    const qint64 total = get(QStringLiteral("orders/list?limit=1"), m_admin).object().value("total").toInteger();
    const Reply reply = m_server.call(method, path, body, m_admin + Headers{{"Content-Type", "application/json"}});
    QCOMPARE(reply.status, status);
    // Part of the message is enough. It has to name the thing that was wrong, so that a user or a
    // log can make something of it.
    QVERIFY2(reply.object().value("message").toString().contains(message), reply.body.constData());
    // Nothing changed and the server keeps serving.
    QCOMPARE(get(QStringLiteral("orders/list?limit=1"), m_admin).object().value("total").toInteger(), total);
}

void TestServerLists::injection_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");

    // Has a double quote in it, which would end a quoted column name in SQL. Used as a column
    // below, with the quote escaped so that the filter is still valid JSON and gets as far as the
    // lookup of the name.
    const QString drop = QStringLiteral("x\"; DROP TABLE rec_orders; --");
    QTest::newRow("collection") << withQuery("orders;DROP TABLE rec_orders/list", {}) << 404;
    QTest::newRow("field") << withQuery("orders/list", {{"fields", "id,status) FROM rec_orders; --"}}) << 400;
    QTest::newRow("dotted field") << withQuery("orders/list", {{"fields", "customer.name FROM x"}}) << 400;
    QTest::newRow("sort") << withQuery("orders/list", {{"sort", "id; DROP TABLE rec_orders||ASC"}}) << 400;
    QTest::newRow("column in filter") << withQuery("orders/list", {{"search", QStringLiteral("{\"%1\":{\"$eq\":1}}").arg(QString(drop).replace("\"", "\\\""))}}) << 400;
    // A value is data, whatever it contains: the request is valid and answers 200 with no match.
    // Names of fields, sorts and filters have to be known and give 400.
    QTest::newRow("value in filter") << withQuery("orders/list", {{"search", R"({"loadNumber":{"$eq":"x' OR '1'='1"}})"}}) << 200;
    QTest::newRow("list literal") << withQuery("orders/list", {{"search", R"({"status":{"$in":["'Quote') OR (1=1"]}})"}}) << 400;
    // The operand is the name of a filter the server has, not a piece of SQL, so any other text is
    // unknown.
    QTest::newRow("server filter name") << withQuery("orders/list", {{"search", R"({"id":{"$insql":"x) OR (1=1"}})"}}) << 400;
    // Unknown relations are left out without an error, so the status is 200 and the test function
    // checks that no such key is in the record.
    QTest::newRow("relation name") << withQuery("orders/1", {{"relations", R"({"customer) OR 1=1 --":true})"}}) << 200;
    QTest::newRow("query item of a list") << withQuery("parts/list", {{"warehouseId", "1 OR 1=1"}}) << 400;
    QTest::newRow("id in path") << withQuery("orders/1 OR 1=1", {}) << 400;
    QTest::newRow("export file name") << withQuery("orders/list/export/csv", {{"fileName", "../../etc/passwd"}}) << 202;
}

void TestServerLists::injection()
{
    QFETCH(QString, path);
    QFETCH(int, status);
    const Reply reply = get(path, m_admin);
    QCOMPARE(reply.status, status);
    // A list that answers 200 must be empty: had the OR become part of the query, it would have
    // matched all orders.
    if (status == 200 && reply.object().contains("items"))
        QCOMPARE(reply.object().value("total").toInteger(), 0);
    if (status == 200 && reply.object().contains("id"))
        QVERIFY(!reply.object().contains("customer) OR 1=1 --"));
    // The orders are all still there.
    QCOMPARE(get(QStringLiteral("orders/list?limit=1"), m_admin).object().value("total").toInteger(), 60);
}

// A reset after the first puts the store back from the seed it kept: every table as
// the seed left it, whatever the tests changed, cascades and triggers included.
void TestServerLists::resetPutsTheSeedBack()
{
    // A server of its own, because this test writes into the store behind the server's back and
    // must not disturb the shared one.
    StandInServer server;
    QVERIFY2(server.isRunning(), qPrintable(server.errorString()));
    const QString file = server.dataFolder() + QStringLiteral("/velquor.sqlite");
    const auto contents = [&file] { return storeContents(file); };
    // Runs statements through a second connection while the server is up, waiting up to 10 seconds
    // for a lock. After a failed statement the rest are not run, and the result is false.
    const auto change = [&file](const QStringList &statements) {
        bool ok = true;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("reset-writer"));
            db.setDatabaseName(file);
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
            ok = db.open();
            QSqlQuery query(db);
            for (const QString &statement : statements)
                ok = ok && query.exec(statement);
        }
        QSqlDatabase::removeDatabase(QStringLiteral("reset-writer"));
        return ok;
    };

    // The server takes its copy of the seed at this point, so the state after it is what all later
    // resets are measured against.
    server.reset();   // the first: seeded
    const QHash<QString, QString> seeded = contents();
    // These three tables must have rows for the comparison to mean something: the orders, a table
    // fed by the dashboard and one that hangs on the users.
    QVERIFY(!seeded.value(QStringLiteral("rec_orders")).isEmpty());
    QVERIFY(!seeded.value(QStringLiteral("dash_status_hours")).isEmpty());
    QVERIFY(!seeded.value(QStringLiteral("chat_members")).isEmpty());
    // Two rounds, so that the kept copy itself is shown to survive: if restoring changed or used
    // it up, the second would differ.
    for (int round = 0; round < 2; ++round) {
        // SQLite enforces foreign keys per connection and leaves them off unless asked, so without
        // the first statement deleting the user would not cascade. Raising the stored counters by
        // 1000 shows whether a reset brings back the ids for new records as well.
        QVERIFY(change({QStringLiteral("PRAGMA foreign_keys = ON"),
                        // cascades into the chats, sessions and more
                        QStringLiteral("DELETE FROM users WHERE id = (SELECT MIN(id) FROM users)"),
                        // the dashboard's triggers follow
                        QStringLiteral("UPDATE rec_orders SET \"orderTotal\" = COALESCE(\"orderTotal\", 0) + 100"),
                        QStringLiteral("DELETE FROM rec_orders WHERE id = (SELECT MAX(id) FROM rec_orders)"),
                        QStringLiteral("DELETE FROM media"),
                        QStringLiteral("UPDATE sqlite_sequence SET seq = seq + 1000 WHERE name <> 'events'")}));
        // Makes sure that the changes took effect; otherwise the comparison after the reset would
        // hold without any restoring.
        QVERIFY(contents() != seeded);
        server.reset();
        const QHash<QString, QString> after = contents();
        // Compares table by table so that a failure names the one that differs. The comparison of
        // the sizes afterwards finds tables that should not be there.
        for (auto table = seeded.cbegin(); table != seeded.cend(); ++table)
            QVERIFY2(after.value(table.key()) == table.value(), qPrintable(table.key()));
        QCOMPARE(after.size(), seeded.size());
    }
}

// Servers of one run (one seed cache, the same secrets and demo password) take up
// the store the first one seeded, secrets and hashes included, at their start and
// at their first reset; another password seeds a store of its own, and a copy that
// cannot be read is seeded over.
void TestServerLists::seedCacheServesTheNextServers()
{
    // An empty folder of its own for the copies, so that neither earlier runs nor other tests have
    // a share in the counts below.
    QTemporaryDir cache;
    QVERIFY(cache.isValid());
    const QByteArray previous = qgetenv("TMS_STANDIN_SEED_CACHE");
    qputenv("TMS_STANDIN_SEED_CACHE", cache.path().toUtf8());
    // Puts the variable back on any way out, a failed check included, since later servers of this
    // process read it too. An unset variable comes as a null array and is unset again, not set to
    // an empty text.
    const auto restore = qScopeGuard([&previous] {
        if (previous.isNull())
            qunsetenv("TMS_STANDIN_SEED_CACHE");
        else
            qputenv("TMS_STANDIN_SEED_CACHE", previous);
    });
    const auto copies = [&cache] {
        return QDir(cache.path()).entryList({QStringLiteral("demo-*.sqlite")}, QDir::Files);
    };
    // What every server's store holds but the record of its own migrations.
    const auto seeded = [](const StandInServer &server) {
        // The record of migrations is taken out because each server keeps its own; the other
        // tables have to be the same down to the last value.
        QHash<QString, QString> tables = storeContents(server.dataFolder() + QStringLiteral("/velquor.sqlite"));
        tables.remove(QStringLiteral("schema_migrations"));
        return tables;
    };
    // Returns the names of the tables that differ, joined by blanks, and an empty text when all
    // agree. QCOMPARE with an empty text thus prints the names of the culprits.
    const auto compare = [](const QHash<QString, QString> &actual, const QHash<QString, QString> &expected) {
        QStringList differing;
        for (auto table = expected.cbegin(); table != expected.cend(); ++table) {
            if (actual.value(table.key()) != table.value())
                differing.append(table.key());
        }
        if (actual.size() != expected.size())
            differing.append(QStringLiteral("(the tables)"));
        return differing.join(u' ');
    };

    // Copies are kept per hour (UTC): a server that seeds in the next hour than the
    // one whose copy it would take up seeds its own, so the comparisons below are
    // made only where both seeds fell in one hour.
    const auto hour = [] { return QDateTime::currentSecsSinceEpoch() / 3600; };

    // Taken before the start and compared with the hour after the later servers have started. If
    // both are equal, everything between lay in one hour.
    const qint64 firstHour = hour();
    StandInServer first;
    QVERIFY2(first.isRunning(), qPrintable(first.errorString()));
    const QHash<QString, QString> store = seeded(first);
    QVERIFY(!store.value(QStringLiteral("rec_orders")).isEmpty());
    QCOMPARE(copies().size(), 1);

    StandInServer second;
    QVERIFY2(second.isRunning(), qPrintable(second.errorString()));
    if (hour() == firstHour)
        QCOMPARE(compare(seeded(second), store), QString());
    // The account comes from the copied store. The sign-in works only if its password hash fits
    // the secrets and the password this server was started with.
    QVERIFY(!second.signIn(StandInServer::kAdministrator, second.demoPassword(), StandInServer::kFreightTenant)
                 .isEmpty());
    // The first reset of the second server must also take up the kept seed and not make a new one
    // with other values.
    second.reset();
    if (hour() == firstHour)
        QCOMPARE(compare(seeded(second), store), QString());

    // Another demo password: its own seed and its own copy.
    StandInServer::Options other;
    other.extraArguments = {QStringLiteral("--demo-password"), QStringLiteral("another-password-1")};
    // Counted anew and not assumed to be 1, since the second server may have left a copy of its
    // own if the hour changed in between.
    const qsizetype copiesBefore = copies().size();
    StandInServer third(other);
    QVERIFY2(third.isRunning(), qPrintable(third.errorString()));
    // The stored accounts differ with the password, so a copy taken up by mistake would show in
    // this table.
    QVERIFY(seeded(third).value(QStringLiteral("users")) != store.value(QStringLiteral("users")));
    QCOMPARE(copies().size(), copiesBefore + 1);
    QVERIFY(!third.signIn(StandInServer::kAdministrator, QStringLiteral("another-password-1"),
                          StandInServer::kFreightTenant)
                 .isEmpty());

    // A copy that is no store: the next server seeds, and leaves a sound copy again.
    for (const QString &name : copies()) {
        QFile copy(QDir(cache.path()).filePath(name));
        QVERIFY(copy.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Long enough for a database page but without SQLite's header, so opening it as a store
        // fails. All copies are spoilt, because the next server might take up any of them.
        copy.write(QByteArray(4096, 'x'));
    }
    const qint64 fourthHour = hour();
    StandInServer fourth;
    QVERIFY2(fourth.isRunning(), qPrintable(fourth.errorString()));
    const QHash<QString, QString> reseeded = seeded(fourth);
    QVERIFY(!reseeded.value(QStringLiteral("rec_orders")).isEmpty());
    // Shows that the fourth server made a seed of its own: a store from the first seed would have
    // the same accounts.
    QVERIFY(reseeded.value(QStringLiteral("users")) != store.value(QStringLiteral("users")));
    // Takes up the copy that the fourth one left. If the spoilt file had stayed in place, this
    // server would have seeded again and its tables would differ.
    StandInServer fifth;
    QVERIFY2(fifth.isRunning(), qPrintable(fifth.errorString()));
    if (hour() == fourthHour)
        QCOMPARE(compare(seeded(fifth), reseeded), QString());
}

void TestServerLists::seedIsAllOrNothing()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // Declared after the folder, so the process ends before the folder is removed.
    ServerRun run(folder.path());
    const QString users = QStringLiteral("SELECT COUNT(*) FROM users");
    const QString orders = QStringLiteral("SELECT COUNT(*) FROM rec_orders");

    // The full seed, for comparison; then an empty store again.
    run.start();
    QVERIFY(run.isListening());
    // The store is read directly by sql(), which is meant for a server that is down, so each look
    // into it comes after a kill.
    run.kill();
    const qint64 seededUsers = run.sql(users).toLongLong();
    const qint64 seededOrders = run.sql(orders).toLongLong();
    // 60 and 24 demo orders, the 5 of the settlement demo, the 4 loads its saved
    // carrier settlements hold, the 3 its drivers' settlements hold and the 3 loads of
    // its second company's settlements, the 7 loads the second tenant's settlements
    // hold, and the 13 of the invoicing demo (a server without the test control).
    QCOMPARE(seededOrders, 119);
    // (The settlements too: the settlement demo gives the tenant's first ones their items.)
    for (const char *table : {"media", "rec_orders", "rec_settlements", "users", "tenants"})
        run.sql(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    // An empty table of users is what makes the next start seed again; the deletions above have to
    // have worked for that.
    QCOMPARE(run.sql(users).toLongLong(), 0);

    // The seed fails after the accounts, at the first order: nothing of it stays ...
    run.sql(QStringLiteral("CREATE TRIGGER no_orders BEFORE INSERT ON rec_orders BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    // Does not wait for the server to listen, as it is expected to end by itself. The trigger
    // raises an error at the first order that is inserted.
    run.start(false);
    QCOMPARE(run.waitForExit(), 1);
    // The accounts are written before the orders, so finding none shows that the whole seed is one
    // transaction and was rolled back.
    QCOMPARE(run.sql(users).toLongLong(), 0);
    QCOMPARE(run.sql(orders).toLongLong(), 0);
    // ... and the next start seeds the whole store.
    run.sql(QStringLiteral("DROP TRIGGER no_orders"));
    // The same folder and an empty store. Were any part of the failed seed left, this start could
    // take the store for a seeded one.
    run.start();
    QVERIFY(run.isListening());
    run.kill();
    QCOMPARE(run.sql(users).toLongLong(), seededUsers);
    QCOMPARE(run.sql(orders).toLongLong(), seededOrders);

    // Killed at any moment of a first start: no seed or the whole seed, completed by the next start.
    for (int delayMs = 0; delayMs <= 400; delayMs += 100) {
        // A folder for each of the five rounds, with waits of 0, 100, 200, 300 and 400 ms, so each
        // kill hits a first start at another stage.
        QTemporaryDir fresh;
        ServerRun crashed(fresh.path());
        crashed.start(false);
        QThread::msleep(delayMs);
        crashed.kill();
        // Reads 0 as well when the process was killed before it had created the file or the table,
        // which counts as no seed.
        const qint64 found = crashed.sql(users).toLongLong();
        // If there are users, all orders have to be there too. The message gives the wait at which
        // it went wrong.
        QVERIFY2(found == 0 || crashed.sql(orders).toLongLong() == seededOrders, qPrintable(QString::number(delayMs)));
        crashed.start();
        QVERIFY(crashed.isListening());
        crashed.kill();
        QCOMPARE(crashed.sql(orders).toLongLong(), seededOrders);
    }
}

void TestServerLists::declaredFieldTakesTheStoredKey()
{
    // A store from before "description" was a field of services kept it among the
    // undeclared keys: the next start moves it into the field's new column.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    ServerRun run(folder.path());
    run.start();
    QVERIFY(run.isListening());
    run.kill();
    // Brings the store back to the older form: the column goes first, then its value is put among
    // the undeclared keys beside a second key that no field claims.
    run.sql(QStringLiteral("ALTER TABLE rec_services DROP COLUMN description"));
    run.sql(QStringLiteral("UPDATE rec_services SET extra_json = '{\"description\":\"Brake check\",\"note\":\"n\"}' WHERE id = 1"));
    // sql() does not report errors, so the missing column is confirmed here. If the column had
    // stayed, the next start would have nothing to move.
    QCOMPARE(run.sql(QStringLiteral("SELECT COUNT(*) FROM pragma_table_info('rec_services') WHERE name = 'description'")).toInt(), 0);
    run.start();
    QVERIFY(run.isListening());
    run.kill();
    QCOMPARE(run.sql(QStringLiteral("SELECT description FROM rec_services WHERE id = 1")).toString(), QStringLiteral("Brake check"));
    // The key that was moved is gone from the JSON, so there is one place for the value, and the
    // key that belongs to no field stays.
    QCOMPARE(run.sql(QStringLiteral("SELECT extra_json FROM rec_services WHERE id = 1")).toString(), QStringLiteral("{\"note\":\"n\"}"));
}

void TestServerLists::storedTextsReadBack_data()
{
    QTest::addColumn<QString>("sent");
    QTest::addColumn<QString>("whole");   // the undeclared key in the record
    QTest::addColumn<QString>("named");   // the same key named in "fields"
    QTest::addColumn<bool>("declared");   // sent to a declared field as well

    // A quote, a backslash, a slash, line feed, tab and two control characters. The letters after
    // the hexadecimal escapes must not be hexadecimal digits, as g and h are not; otherwise C++
    // would read them as part of the number.
    const QString escapes = QStringLiteral("a\"b\\c/d\ne\tf\x01g\x7fh");
    // Covers characters of two, three and four bytes in UTF-8. The last one is a surrogate pair in
    // a QString, which must not be split.
    const QString unicode = QStringLiteral("é ß € 日本 😀");
    QTest::newRow("plain") << "Prairie Wind" << "Prairie Wind" << "Prairie Wind" << true;
    QTest::newRow("escapes") << escapes << escapes << escapes << true;
    QTest::newRow("unicode") << unicode << unicode << unicode << true;
    // Named in "fields" the key is read from the stored JSON by SQLite, whose text
    // for a lone surrogate is no valid UTF-8: it reads as one replacement character.
    const QChar lone[] = {u'x', QChar(0xd83d), u'y'};
    QTest::newRow("lone surrogate") << QString(lone, 3) << QString(lone, 3) << QStringLiteral("x\uFFFDy") << false;
}

// Texts come back as they went in, through every way a record is read: the
// record, a list of whole records, a list of named fields.
void TestServerLists::storedTextsReadBack()
{
    QFETCH(QString, sent);
    QFETCH(QString, whole);
    QFETCH(QString, named);
    QFETCH(bool, declared);
    // The declared field gets the text as well where the case asks for it. The text with the lone
    // surrogate goes into the undeclared key alone, and the name is then a plain one.
    const QString name = declared ? sent : QStringLiteral("Prairie Wind");
    const Reply created = send("POST", QStringLiteral("customers"), {{"name", name}, {"memo", sent}}, m_admin);
    QCOMPARE(created.status, 200);
    const qint64 id = created.object().value("id").toInteger();
    const QString search = QStringLiteral(R"({"id":{"$eq":%1}})").arg(id);
    // Three ways of reading, since each takes its own road through the server: the single record,
    // a list row with all keys and a list row with named fields.
    const QJsonObject record = get(QStringLiteral("customers/%1").arg(id), m_admin).object();
    const QJsonObject listed = get(withQuery(QStringLiteral("customers/list"), {{"search", search}}), m_admin)
                                   .object().value("items").toArray().first().toObject();
    const QJsonObject fields = get(withQuery(QStringLiteral("customers/list"), {{"search", search}, {"fields", "id,name,memo"}}),
                                   m_admin)
                                   .object().value("items").toArray().first().toObject();
    for (const QJsonObject &read : {created.object(), record, listed, fields})
        QCOMPARE(read.value("name").toString(), name);
    for (const QJsonObject &read : {created.object(), record, listed})
        QCOMPARE(read.value("memo").toString(), whole);
    // The named field is compared with its own expected text, which differs from the whole
    // record's for the lone surrogate.
    QCOMPARE(fields.value("memo").toString(), named);
    // Removes the record again, so that the customers do not grow from case to case.
    QCOMPARE(m_server.call("DELETE", QStringLiteral("customers/%1").arg(id), {}, m_admin).status, 200);
}

void TestServerLists::storedNumbersReadBack_data()
{
    QTest::addColumn<double>("sent");
    QTest::newRow("fraction") << 25000.5;
    QTest::newRow("small fraction") << 0.1;
    QTest::newRow("whole") << 100000.0;
    // The sign of a negative zero is easily lost on the way through a database or a conversion to
    // a whole number. It equals zero in a comparison of numbers, so the written form has to be
    // compared.
    QTest::newRow("negative zero") << -0.0;
    // From 2^53, which is 9007199254740992, not every whole number has a double of its own. A
    // server that writes whole doubles as integers has to keep to the same form as Qt here.
    QTest::newRow("whole, 2^53 and more") << 1e16;
    QTest::newRow("large") << 1e300;
}

// A number of a field comes back written as the stored double's JSON value
// writes it, through every way a record is read.
void TestServerLists::storedNumbersReadBack()
{
    QFETCH(double, sent);
    const Reply created = send("POST", QStringLiteral("customers"), {{"name", "Numbers"}, {"creditLimit", sent}}, m_admin);
    QCOMPARE(created.status, 200);
    const qint64 id = created.object().value("id").toInteger();
    // Lets Qt write the number as the one element of an array and cuts off the brackets: [25000.5]
    // becomes 25000.5. The expected form thus follows Qt's own JSON writer.
    const QByteArray written = QJsonDocument(QJsonArray{sent}).toJson(QJsonDocument::Compact).chopped(1).mid(1);
    // The comma makes sure that the number ends there, so 25000.5 does not match 25000.50. It
    // needs another key after this one, which is why the third path names the id second.
    const QByteArray expected = "\"creditLimit\":" + written + ',';
    const QString search = QStringLiteral(R"({"id":{"$eq":%1}})").arg(id);
    for (const QString &path : {QStringLiteral("customers/%1").arg(id),
                                withQuery(QStringLiteral("customers/list"), {{"search", search}}),
                                withQuery(QStringLiteral("customers/list"), {{"search", search}, {"fields", "creditLimit,id"}})}) {
        const Reply reply = get(path, m_admin);
        // Searches the raw reply, because parsing it would turn different spellings of one number
        // into the same value.
        QVERIFY2(reply.body.contains(expected), qPrintable(path + u' ' + QString::fromUtf8(reply.body.left(300))));
    }
    QCOMPARE(m_server.call("DELETE", QStringLiteral("customers/%1").arg(id), {}, m_admin).status, 200);
}

void TestServerLists::manyClientsWriting()
{
    // 200 keep-alive connections writing at once: every acknowledged write is
    // stored exactly once and none is refused.
    constexpr int kClients = 200;
    // 200 connections with 10 writes each, 2000 records in all. Each connection sends its next
    // request after an answer, so up to 200 are open at a time.
    constexpr int kWrites = 10;
    std::vector<std::unique_ptr<Writer>> writers;
    QElapsedTimer timer;
    timer.start();
    // The writers only ask for their connections here. They begin to send when the wait below runs
    // the event loop, so they are under way together.
    for (int i = 0; i < kClients; ++i)
        writers.push_back(std::make_unique<Writer>(m_server.port(), m_admin, QStringLiteral("load%1").arg(i), kWrites));
    // The macro runs the event loop while it waits, and the writers live on it. A plain sleep
    // would leave their sockets idle.
    QTRY_VERIFY_WITH_TIMEOUT(std::all_of(writers.begin(), writers.end(), [](const auto &w) { return w->isDone(); }), 120000);
    const qint64 elapsed = timer.elapsed();
    QStringList acknowledged;
    int errors = 0;
    for (const auto &writer : writers) {
        acknowledged += writer->acknowledged();
        errors += writer->errors();
    }
    // Counts answers other than 200, for example a refusal because the store is busy. A broken
    // connection is not in this number but shows in the count of acknowledgements after it.
    QCOMPARE(errors, 0);
    QCOMPARE(acknowledged.size(), kClients * kWrites);

    const QJsonArray stored = get(withQuery(QStringLiteral("locations/list"),
                                            {{"limit", "0"}, {"fields", "id,name"}, {"search", R"({"name":{"$starts":"load"}})"}}),
                                  m_admin).object().value("items").toArray();
    // Counts the rows per name, so a write stored twice is found and not merely one that is
    // missing.
    QHash<QString, int> copies;
    for (const QJsonValue &row : stored)
        ++copies[row["name"].toString()];
    for (const QString &name : std::as_const(acknowledged))
        QVERIFY2(copies.value(name) == 1, qPrintable(name));
    // With each acknowledged name stored once, equal totals mean that there is no row beyond them,
    // such as one that was stored but answered with an error.
    QCOMPARE(stored.size(), acknowledged.size());
    // For information in the log; no speed is asked for. The time is taken as at least 1 ms to
    // avoid a division by zero.
    qInfo("%d clients, %d acknowledged writes in %lld ms (%.0f writes/s), %d errors", kClients,
          int(acknowledged.size()), qlonglong(elapsed), acknowledged.size() * 1000.0 / qMax<qint64>(1, elapsed), errors);
}

void TestServerLists::killedInAWriteBurst()
{
    // A server killed (SIGKILL) while 50 clients write keeps every write it acknowledged.
    StandInServer victim;
    // A server of its own, since it is killed and the shared one has to go on.
    QVERIFY2(victim.isRunning(), qPrintable(victim.errorString()));
    const Headers session = StandInServer::sessionHeaders(
        victim.signIn(QLatin1String(StandInServer::kAdministrator), victim.demoPassword(), QLatin1String(StandInServer::kFreightTenant)));
    std::vector<std::unique_ptr<Writer>> writers;
    // 50 writers with 1000 writes each would store 50000 records, while the kill comes after about
    // 500 acknowledgements. The writers are therefore sure to be in the middle of their work.
    for (int i = 0; i < 50; ++i)
        writers.push_back(std::make_unique<Writer>(victim.port(), session, QStringLiteral("burst%1").arg(i), 1000));
    const auto acknowledgedCount = [&] {
        qsizetype count = 0;
        for (const auto &writer : writers)
            count += writer->acknowledged().size();
        return count;
    };
    QTRY_VERIFY_WITH_TIMEOUT(acknowledgedCount() >= 500, 60000);
    // The signal goes straight to the process, so the server has no chance to finish a write or to
    // close its store.
    QCOMPARE(::kill(pid_t(victim.processId()), SIGKILL), 0);
    // Broken connections mark the writers as done. After this no acknowledgement can be added, and
    // the lists can be compared with the store.
    QTRY_VERIFY_WITH_TIMEOUT(std::all_of(writers.begin(), writers.end(), [](const auto &w) { return w->isDone(); }), 30000);
    // The writers can see their connections drop before the event loop has handled the
    // server's exit: the process counts as stopped once that is in.
    QTRY_VERIFY_WITH_TIMEOUT(!victim.isRunning(), 5000);

    QSet<QString> stored;
    {
        // Opened in the ordinary way, not read-only: SQLite may first have to bring a store that
        // was not closed properly back into order from its journal.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("burst-probe"));
        db.setDatabaseName(victim.dataFolder() + QStringLiteral("/velquor.sqlite"));
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec(QStringLiteral("SELECT name FROM rec_locations WHERE name LIKE 'burst%'")));
        while (query.next())
            stored.insert(query.value(0).toString());
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("burst-probe"));
    // Counts the names that were acknowledged and are not in the store. Each one would be a write
    // the server confirmed before it was durable.
    qsizetype lost = 0;
    for (const auto &writer : writers) {
        for (const QString &name : writer->acknowledged())
            lost += stored.contains(name) ? 0 : 1;
    }
    // The numbers are printed before they are checked, so they are in the log when the check fails
    // too.
    qInfo("killed after %lld acknowledged writes; %lld stored, %lld acknowledged but lost", qlonglong(acknowledgedCount()),
          qlonglong(stored.size()), qlonglong(lost));
    QCOMPARE(lost, 0);
    // At most the writes in flight at the kill were stored without an acknowledgement.
    QVERIFY(stored.size() <= acknowledgedCount() + qsizetype(writers.size()));
}

// Runs on a QCoreApplication, so the test needs no display; reading and writing pictures with
// QImage works without one.
QTEST_GUILESS_MAIN(TestServerLists)
#include "tst_server_lists.moc"
