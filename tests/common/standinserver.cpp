/*
 * Runs the velquor-server program as a child process for a test and talks to it over plain HTTP on
 * the local machine. The constructor does the whole start: secrets, environment, arguments, then
 * waiting for the port the server prints. Requests go through call(), a blocking client on a raw
 * socket; control() uses it for the "/test-control/" paths, on which the journal, script, clock,
 * outbox and similar methods rest. Those need a server started with the testControl option.
 * Settings, data and log lie in one temporary folder.
 */
#include "standinserver.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QUrl>
#include <QUrlQuery>

#include <sys/resource.h>

namespace {

// Applies separately to launching the process and to waiting for its port, so a start can take up
// to twice this long.
constexpr int kStartTimeoutMs = 90000;
// Applies separately to connecting and to reading the reply.
constexpr int kCallTimeoutMs = 20000;

// Draws each byte, 0 to 255, from the operating system's generator.
QByteArray randomBytes(int count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    for (char &b : bytes)
        b = char(QRandomGenerator::system()->bounded(256));
    return bytes;
}

} // namespace

// Header names compare without regard to case, and the first match wins. An absent header gives an
// empty array, the same as a header with no value.
QByteArray StandInServer::Reply::header(QByteArrayView name) const
{
    for (const Header &h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    }
    return {};
}

StandInServer::StandInServer()
    : StandInServer(Options())
{
}

// Does not throw: a failed start leaves its reason in m_error, and isRunning() tells the outcome.
// A process that was launched but did not become ready is killed here.
StandInServer::StandInServer(const Options &options)
{
    if (!start(options) && m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

// Asks the server to end and kills it if it has not done so within five seconds. This runs before
// the members are destroyed, so the server gets its chance to finish while its folder still
// exists.
StandInServer::~StandInServer()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

// The steps depend on their order: the secrets are settled, then written to the file, and just
// then is the process launched that is told where to find them. Every false return sets m_error
// first.
bool StandInServer::start(const Options &options)
{
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("Cannot create a temporary folder.");
        return false;
    }
    const QString program = qEnvironmentVariable("TMS_SERVER_BIN");
    if (program.isEmpty() || !QFile::exists(program)) {
        m_error = QStringLiteral("TMS_SERVER_BIN does not name the velquor-server program (\"%1\").").arg(program);
        return false;
    }

    // 32 and 5 bytes become 64 and 10 hex digits, the lengths takeRunSecrets() checks for. The 12
    // bytes below become a password of 16 Base64 characters without padding.
    m_constant = randomBytes(32);
    m_suffix = randomBytes(5);
    m_demoPassword = QString::fromLatin1(randomBytes(12).toBase64(QByteArray::Base64UrlEncoding));
    // May replace the three values just made, so it has to come before they are written or passed
    // on.
    if (options.seedDemo)
        takeRunSecrets();
    QFile secrets(secretsPath());
    if (!secrets.open(QIODevice::WriteOnly)) {
        m_error = QStringLiteral("Cannot write %1.").arg(secretsPath());
        return false;
    }
    secrets.write("[ProtectedValues]\nConstant=" + m_constant.toHex() + "\nSuffix=" + m_suffix.toHex() + "\n");
    // Closing flushes the file, so the server finds it complete.
    secrets.close();

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VELQUOR_SHARED_SECRETS"), secretsPath());
    environment.insert(QStringLiteral("VELQUOR_DEMO_PASSWORD"), m_demoPassword);
    m_process.setProcessEnvironment(environment);
    if (options.maxOpenFiles > 0) {
        const rlim_t files = rlim_t(options.maxOpenFiles);
        // Runs in the child between fork and exec, so the limit binds the server and not the test
        // program. The number is captured by value, and serves as both soft and hard limit.
        m_process.setChildProcessModifier([files] {
            const rlimit limit{files, files};
            ::setrlimit(RLIMIT_NOFILE, &limit);
        });
    }
    // Errors go to a file that log() can read at any time; standard output stays a pipe, from
    // which the port is read below.
    m_process.setStandardErrorFile(m_dir.filePath(QStringLiteral("server.log")));
    // A walk may ask for a known port (TMS_STANDIN_PORT); tests take any free one.
    const QString port = qEnvironmentVariable("TMS_STANDIN_PORT", QStringLiteral("0"));
    QStringList arguments{QStringLiteral("--host"), QStringLiteral("127.0.0.1"), QStringLiteral("--port"),
                          port, QStringLiteral("--data"), dataFolder()};
    if (options.testControl)
        arguments << QStringLiteral("--test-control");
    if (options.seedDemo) {
        arguments << QStringLiteral("--seed") << QStringLiteral("demo");
        // Set by takeRunSecrets() alone, so a seed cache is used just when this server runs with
        // the shared secrets.
        if (!m_seedCache.isEmpty())
            arguments << QStringLiteral("--seed-cache") << m_seedCache;
    }
    // Appended last, after the arguments chosen here.
    arguments << options.extraArguments;
    m_process.start(program, arguments);
    if (!m_process.waitForStarted(kStartTimeoutMs)) {
        m_error = QStringLiteral("Cannot start %1: %2").arg(program, m_process.errorString());
        return false;
    }

    // The server prints "velquor-server listening on http://127.0.0.1:<port>/api/app/".
    static const QRegularExpression listening(QStringLiteral("listening on http://[^:]+:(\\d+)/"));
    QByteArray output;
    const QDeadlineTimer deadline(kStartTimeoutMs);
    while (!deadline.hasExpired()) {
        if (m_process.canReadLine() || m_process.waitForReadyRead(int(deadline.remainingTime()))) {
            output += m_process.readAll();
            const QRegularExpressionMatch match = listening.match(QString::fromUtf8(output));
            if (match.hasMatch()) {
                m_port = quint16(match.captured(1).toUInt());
                break;
            }
        }
        // A server that has already ended will print no port, so there is no point in waiting out
        // the deadline.
        if (m_process.state() == QProcess::NotRunning)
            break;
    }
    // Still 0 when the deadline passed or the process ended; the message carries both its output
    // and its log.
    if (m_port == 0) {
        m_error = QStringLiteral("velquor-server did not start:\n%1%2").arg(QString::fromUtf8(output), log());
        return false;
    }
    // The ping is itself a test-control path, so it is sent only when that option is on.
    if (options.testControl && control("GET", QStringLiteral("ping")).status != 200) {
        m_error = QStringLiteral("velquor-server does not answer:\n%1").arg(log());
        return false;
    }
    return true;
}

// Lets servers of one run share secrets and a seed cache through the folder in
// TMS_STANDIN_SEED_CACHE. Any early return leaves the server with its own secrets and no cache,
// which is a working state too.
void StandInServer::takeRunSecrets()
{
    const QString folder = qEnvironmentVariable("TMS_STANDIN_SEED_CACHE");
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return;
    // One set for the whole run: the first server that wants it offers its own,
    // written whole under a name of its own and then renamed, and every server
    // reads the one that won.
    const QString path = QDir(folder).filePath(QStringLiteral("run-secrets"));
    if (!QFile::exists(path)) {
        // The process id keeps programs running side by side from writing the same partial file.
        const QString part = path + QStringLiteral(".%1.part").arg(QCoreApplication::applicationPid());
        QFile file(part);
        if (!file.open(QIODevice::WriteOnly))
            return;
        // Restricted to the owner before the secrets are written, not after.
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        file.write(m_constant.toHex() + '\n' + m_suffix.toHex() + '\n' + m_demoPassword.toLatin1() + '\n');
        file.close();
        // QFile::rename() does not overwrite, so it fails if another program got there first. The
        // loser drops its file and reads the winner's below.
        if (!QFile::rename(part, path))
            QFile::remove(part);
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QList<QByteArray> lines = file.readAll().split('\n');
    // The file holds two hex lines and the password; the newline at its end makes split() return a
    // fourth, empty element. The values are taken together or not at all, so a malformed file
    // cannot mix two sets.
    if (lines.size() < 3 || lines[0].size() != 64 || lines[1].size() != 10 || lines[2].isEmpty())
        return;
    m_constant = QByteArray::fromHex(lines[0]);
    m_suffix = QByteArray::fromHex(lines[1]);
    m_demoPassword = QString::fromLatin1(lines[2]);
    m_seedCache = folder;
}

// The port is known only after the server has announced it, so a process still starting does not
// count as running.
bool StandInServer::isRunning() const
{
    return m_port != 0 && m_process.state() == QProcess::Running;
}

// Empty both when nothing was logged and when the file cannot be opened.
QString StandInServer::log() const
{
    QFile file(m_dir.filePath(QStringLiteral("server.log")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString StandInServer::host() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

QString StandInServer::baseUrl() const
{
    return host() + QStringLiteral("/api/app/");
}

QString StandInServer::secretsPath() const
{
    return m_dir.filePath(QStringLiteral("shared-secrets.ini"));
}

QString StandInServer::dataFolder() const
{
    return m_dir.filePath(QStringLiteral("data"));
}

// Fetches a job's result, waiting for the job if needed. Status 409 means it is not done; any
// other status is returned at once. The second request is made whether or not the end was seen, so
// after a timeout the caller may still receive a 409.
StandInServer::Reply StandInServer::jobResult(const QJsonObject &reference, const QList<Header> &headers) const
{
    const QString id = reference.value(QStringLiteral("jobId")).toString();
    const QString path =
        QStringLiteral("jobs/%1/%2/result").arg(reference.value(QStringLiteral("queueName")).toString(), id);
    const Reply reply = call("GET", path, {}, headers);
    if (reply.status != 409)
        return reply;
    // Not done yet: follow the event stream until the job's end (1131) is announced.
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), m_port);
    if (socket.waitForConnected(kCallTimeoutMs)) {
        QByteArray request = "GET /api/app/server-events HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                             "Accept: text/event-stream\r\nLast-Event-ID: 1\r\n";
        for (const Header &h : headers)
            request += h.first + ": " + h.second + "\r\n";
        socket.write(request + "\r\n");
        // Matches compact JSON with "id" as the first field of the data. The closing quote
        // matters: without it, job "12" would also match an event for job "123".
        const QByteArray needle = "\"action\":1131,\"data\":{\"id\":\"" + id.toUtf8() + '"';
        QByteArray text;
        const QDeadlineTimer deadline(kCallTimeoutMs);
        // The search covers all text received so far, so an announcement split between two reads
        // is still found.
        while (!text.contains(needle) && !deadline.hasExpired()
               && socket.state() == QAbstractSocket::ConnectedState) {
            if (socket.waitForReadyRead(int(deadline.remainingTime())))
                text += socket.readAll();
        }
    }
    return call("GET", path, {}, headers);
}

// Sends one request on a connection of its own and blocks until the server closes it or time runs
// out. If no connection is made or no complete header block arrives, the Reply comes back as
// constructed.
StandInServer::Reply StandInServer::call(const QByteArray &method, const QString &path, const QByteArray &body,
                                         const QList<Header> &headers) const
{
    Reply reply;
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), m_port);
    if (!socket.waitForConnected(kCallTimeoutMs))
        return reply;

    // A path with a leading slash is used from the root, as control() needs; any other is placed
    // under the API, so "orders/5/files" becomes "/api/app/orders/5/files".
    const QByteArray target = path.startsWith(u'/') ? QUrl(path).toEncoded() : "/api/app/" + QUrl(path).toEncoded();
    // "Connection: close" lets the read loop below take the disconnect as the end of the reply,
    // without looking at its Content-Length.
    QByteArray request = method + ' ' + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n";
    bool hasType = false;
    for (const Header &h : headers) {
        request += h.first + ": " + h.second + "\r\n";
        hasType = hasType || h.first.compare("Content-Type", Qt::CaseInsensitive) == 0;
    }
    // JSON is assumed only for a body whose type the caller did not state; attachOrderFile()
    // relies on this to send its own.
    if (!body.isEmpty() && !hasType)
        request += "Content-Type: application/json\r\n";
    request += "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
    socket.write(request);

    QByteArray raw;
    const QDeadlineTimer deadline(kCallTimeoutMs);
    while (socket.state() == QAbstractSocket::ConnectedState && !deadline.hasExpired()) {
        if (socket.waitForReadyRead(int(deadline.remainingTime())))
            raw += socket.readAll();
    }
    // Collects bytes that were still buffered when the socket disconnected.
    raw += socket.readAll();

    const qsizetype headEnd = raw.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return reply;
    const QList<QByteArray> lines = raw.left(headEnd).split('\n');
    const QList<QByteArray> status = lines.first().split(' ');
    // "HTTP/1.1 200 OK" splits at the spaces, and the second part gives 200.
    reply.status = status.size() > 1 ? status[1].toInt() : 0;
    bool chunked = false;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        // Skips lines without a colon or with nothing before it.
        if (colon <= 0)
            continue;
        reply.headers.append({line.left(colon), line.mid(colon + 1).trimmed()});
        if (line.left(colon).compare("Transfer-Encoding", Qt::CaseInsensitive) == 0)
            chunked = true;
    }
    QByteArray content = raw.mid(headEnd + 4);
    // Each chunk is a hex size line, the data and a line break. For "5\r\nhello\r\n0\r\n\r\n" the
    // first line ends at 1, five bytes are taken from 3, and the next chunk starts at 1 + 2 + 5 +
    // 2 = 10, where size 0 ends the loop.
    if (chunked) {
        QByteArray decoded;
        qsizetype pos = 0;
        for (;;) {
            const qsizetype lineEnd = content.indexOf("\r\n", pos);
            if (lineEnd < 0)
                break;
            const qsizetype size = content.mid(pos, lineEnd - pos).trimmed().toLongLong(nullptr, 16);
            if (size <= 0)
                break;
            decoded += content.mid(lineEnd + 2, size);
            pos = lineEnd + 2 + size + 2;
        }
        content = decoded;
    }
    reply.body = content;
    return reply;
}

StandInServer::Reply StandInServer::callJson(const QByteArray &method, const QString &path, const QJsonObject &body,
                                             const QList<Header> &headers) const
{
    // An empty object is still sent as "{}", unlike in control().
    return call(method, path, QJsonDocument(body).toJson(QJsonDocument::Compact), headers);
}

// Returns the whole answer of the login, ready for sessionHeaders(), or an empty object when the
// status is not 200 or no token is in it.
QJsonObject StandInServer::signIn(const QString &email, const QString &password, const QString &tenant) const
{
    const Reply reply = callJson("POST", QStringLiteral("auth/login"),
                                 {{QStringLiteral("login"), email},
                                  {QStringLiteral("password"), password},
                                  {QStringLiteral("tenant"), tenant}});
    const QJsonObject granted = reply.object();
    return reply.status == 200 && granted.contains(QStringLiteral("token")) ? granted : QJsonObject();
}

// The demo password was handed to the server through its environment in start(). A refused sign-in
// gives an empty list rather than headers with a blank token.
QList<StandInServer::Header> StandInServer::administratorOf(const QString &tenant) const
{
    const QJsonObject granted = signIn(QString::fromLatin1(kAdministrator), m_demoPassword, tenant);
    return granted.isEmpty() ? QList<Header>() : sessionHeaders(granted);
}

bool StandInServer::setPreference(const QList<Header> &session, const QString &name, const QString &value,
                                  qint64 companyId) const
{
    // The endpoint takes a list of changes, here with a single one; its key is the name and the
    // company together.
    const QJsonArray changes{QJsonObject{
        {QStringLiteral("key"), QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("companyId"), companyId}}},
        {QStringLiteral("value"), value}}};
    QList<Header> headers = session;
    headers.append(Header("Content-Type", "application/json"));
    return call("POST", QStringLiteral("preferences/bulk"), QJsonDocument(changes).toJson(QJsonDocument::Compact), headers)
               .status
           == 200;
}

bool StandInServer::attachOrderFile(const QList<Header> &session, qint64 order, const QByteArray &type) const
{
    // The multipart body is put together by hand, so each line break counts: a blank line
    // separates a part's headers from its content, and "--" after the last boundary ends the body.
    // The boundary must not occur in the type or the file.
    const QByteArray boundary = "b0undary";
    const QByteArray body = "--" + boundary + "\r\nContent-Disposition: form-data; name=\"type\"\r\n\r\n" + type
                            + "\r\n--" + boundary
                            + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"a.pdf\"\r\n"
                              "Content-Type: application/pdf\r\n\r\n%PDF-1.4\r\n--"
                            + boundary + "--\r\n";
    QList<Header> headers = session;
    headers.append(Header("Content-Type", "multipart/form-data; boundary=" + boundary));
    return call("POST", QStringLiteral("orders/%1/files").arg(order), body, headers).status == 200;
}

QJsonArray StandInServer::rows(const QString &listPath, const QList<Header> &headers) const
{
    const Reply reply = call("GET", listPath, {}, headers);
    if (reply.status != 200)
        return {};
    const QJsonDocument json = reply.json();
    // Lists come either as a bare array or as an object with "items"; an object without it gives
    // an empty array.
    return json.isArray() ? json.array() : json.object().value(QStringLiteral("items")).toArray();
}

// Expects the object signIn() returns. An empty one would still yield both headers, with blank
// values.
QList<StandInServer::Header> StandInServer::sessionHeaders(const QJsonObject &granted)
{
    const QByteArray token = granted.value(QStringLiteral("token"))
                                 .toObject()
                                 .value(QStringLiteral("accessToken"))
                                 .toString()
                                 .toLatin1();
    return {{"Authorization", "Bearer " + token},
            {"X-Tenant-ID", granted.value(QStringLiteral("tenant")).toString().toUtf8()}};
}

StandInServer::Reply StandInServer::control(const QByteArray &method, const QString &path,
                                            const QJsonObject &body) const
{
    // No body means no payload, and so no Content-Type header from call().
    const QByteArray payload = body.isEmpty() ? QByteArray() : QJsonDocument(body).toJson(QJsonDocument::Compact);
    return call(method, QStringLiteral("/test-control/") + path, payload);
}

// Turns the query string of a journal entry into decoded pairs, keeping order and repeated names:
// "a=1&a=2%20b" gives (a, 1) and (a, 2 b).
QList<QPair<QString, QString>> StandInServer::queryOf(const QJsonValue &entry)
{
    return QUrlQuery(entry.toObject().value(QStringLiteral("query")).toString()).queryItems(QUrl::FullyDecoded);
}

// The journal holds a request's body as text, so it is parsed again here; text that is not a JSON
// object gives an empty one.
QJsonObject StandInServer::bodyOf(const QJsonValue &entry)
{
    return QJsonDocument::fromJson(entry.toObject().value(QStringLiteral("body")).toString().toUtf8()).object();
}

// Empty arguments leave out their filter. For "orders" and "GET" the path becomes
// "journal?path=orders&method=GET"; encoding pathPart keeps an "&" inside it from starting a new
// parameter.
QJsonArray StandInServer::journal(const QString &pathPart, const QByteArray &method) const
{
    QString query;
    if (!pathPart.isEmpty())
        query += QStringLiteral("path=") + QString::fromLatin1(QUrl::toPercentEncoding(pathPart));
    if (!method.isEmpty())
        query += (query.isEmpty() ? QString() : QStringLiteral("&")) + QStringLiteral("method=")
                 + QString::fromLatin1(method);
    return control("GET", QStringLiteral("journal") + (query.isEmpty() ? QString() : u'?' + query)).json().array();
}

void StandInServer::clearJournal() const
{
    control("DELETE", QStringLiteral("journal"));
}

void StandInServer::script(const QByteArray &method, const QString &path, const QJsonArray &answers,
                           bool repeat) const
{
    control("POST", QStringLiteral("script"),
            {{QStringLiteral("method"), QString::fromLatin1(method)},
             {QStringLiteral("path"), path},
             {QStringLiteral("answers"), answers},
             {QStringLiteral("repeat"), repeat}});
}

void StandInServer::clearScripts() const
{
    control("DELETE", QStringLiteral("script"));
}

void StandInServer::setListAnnotations(const QString &collection, const QJsonArray &toolTips,
                                       const QJsonArray &colors) const
{
    control("POST", QStringLiteral("annotations"),
            {{QStringLiteral("collection"), collection},
             {QStringLiteral("toolTips"), toolTips},
             {QStringLiteral("colors"), colors}});
}

quint32 StandInServer::pushEvent(int action, const QJsonObject &data, const QString &tenant, qint64 userId) const
{
    // Read with toInteger(), because toInt() would give 0 for an id above 2147483647, which
    // quint32 can hold. An answer without an id gives 0.
    return quint32(control("POST", QStringLiteral("events"),
                           {{QStringLiteral("action"), action},
                            {QStringLiteral("data"), data},
                            {QStringLiteral("tenant"), tenant},
                            {QStringLiteral("userId"), userId}})
                       .object()
                       .value(QStringLiteral("id"))
                       .toInteger());
}

int StandInServer::streamCount() const
{
    return control("GET", QStringLiteral("streams")).object().value(QStringLiteral("count")).toInt();
}

QJsonArray StandInServer::outbox() const
{
    return control("GET", QStringLiteral("outbox")).json().array();
}

QString StandInServer::lastCode(const QString &email) const
{
    const QJsonArray messages = outbox();
    // Searches from the end, so the last message in the list for this address wins. Addresses
    // compare without regard to case, and no match gives an empty string.
    for (qsizetype i = messages.size() - 1; i >= 0; --i) {
        const QJsonObject message = messages[i].toObject();
        if (message.value(QStringLiteral("to")).toString().compare(email, Qt::CaseInsensitive) == 0)
            return message.value(QStringLiteral("code")).toString();
    }
    return {};
}

void StandInServer::clearOutbox() const
{
    control("DELETE", QStringLiteral("outbox"));
}

void StandInServer::reset() const
{
    control("POST", QStringLiteral("reset"));
}

void StandInServer::advanceClock(qint64 seconds) const
{
    // Sends only the shift, and freezeClock() only the frozen flag, although both use the same
    // path.
    control("POST", QStringLiteral("clock"), {{QStringLiteral("advanceSeconds"), seconds}});
}

void StandInServer::freezeClock(bool frozen) const
{
    control("POST", QStringLiteral("clock"), {{QStringLiteral("frozen"), frozen}});
}

// Returns the id from the answer, or 0 if it has none.
qint64 StandInServer::saveUser(const QJsonObject &user) const
{
    return control("POST", QStringLiteral("users"), user).object().value(QStringLiteral("id")).toInteger();
}

QList<StandInServer::Header> StandInServer::sessionHolding(const QString &email, const QStringList &rightKeys) const
{
    // The user must be saved before the sign-in below, and with the same password.
    saveUser({{QStringLiteral("email"), email},
              {QStringLiteral("password"), m_demoPassword},
              {QStringLiteral("tenants"),
               QJsonArray{QJsonObject{{QStringLiteral("id"), QString::fromLatin1(kFreightTenant)},
                                      {QStringLiteral("userType"), 1},
                                      {QStringLiteral("rightKeys"), QJsonArray::fromStringList(rightKeys)}}}}});
    return sessionHeaders(signIn(email, m_demoPassword, QString::fromLatin1(kFreightTenant)));
}

void StandInServer::setTenantSettings(const QJsonObject &settings) const
{
    control("POST", QStringLiteral("tenant-settings"), settings);
}

void StandInServer::putMedia(const QString &tenant, const QString &record, const QString &kind,
                             const QString &fileName, const QString &contentType, const QByteArray &data) const
{
    // The bytes travel as Base64, since a JSON string cannot carry arbitrary binary data.
    control("POST", QStringLiteral("media"),
            {{QStringLiteral("tenant"), tenant},
             {QStringLiteral("record"), record},
             {QStringLiteral("kind"), kind},
             {QStringLiteral("fileName"), fileName},
             {QStringLiteral("contentType"), contentType},
             {QStringLiteral("dataBase64"), QString::fromLatin1(data.toBase64())}});
}

QJsonObject StandInServer::changeEldAccount(const QJsonObject &change) const
{
    return control("POST", QStringLiteral("eld-accounts"), change).object();
}

QString StandInServer::protect(const QString &plain) const
{
    // The server does the protecting, with the secrets it was started with; an answer without a
    // value gives an empty string.
    return control("POST", QStringLiteral("protect"), {{QStringLiteral("value"), plain}})
        .object()
        .value(QStringLiteral("value"))
        .toString();
}

QJsonObject StandInServer::analytics() const
{
    return control("GET", QStringLiteral("analytics")).object();
}

QJsonArray StandInServer::crashReports() const
{
    return control("GET", QStringLiteral("crashreports")).json().array();
}

QString StandInServer::crashReportFolder() const
{
    // Lies inside the folder passed as "--data". The path is only put together, not created or
    // checked.
    return QDir(dataFolder()).filePath(QStringLiteral("crashreports"));
}
