// The HTTP layer of the stand-in: parsing and routing as pure functions, then
// the wire behaviour (keep-alive, pipelining, chunked bodies, HEAD, limits and
// every kind of bad input) over real sockets.
#include "server/app/requestdispatcher.h"
#include "server/http/jsonwriter.h"
#include "server/http/multipartparser.h"
#include "server/http/response.h"
#include "server/http/router.h"
#include "server/security/digest.h"
#include "server/security/passwordhasher.h"
#include "server/security/protectedvaluecipher.h"
#include "server/app/clock.h"
#include "server/session/rightsmask.h"
#include "server/session/tokenservice.h"
#include "server/testcontrol/requestjournal.h"
#include "standinserver.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <limits>
#include <memory>
#include <vector>

using standin::MultipartParser;
using standin::MultipartPart;

namespace {

struct RawResponse
{
    int status = 0;
    QByteArray head;
    QByteArray body;
};

// Sends raw bytes and reads `count` responses (sized bodies only; the first
// `headAnswers` answer HEAD requests), without an event loop. Stops early when
// the server closes the connection.
QList<RawResponse> exchange(quint16 port, const QByteArray &bytes, int count, bool *closed = nullptr,
                            int headAnswers = 0)
{
    QList<RawResponse> out;
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    if (!socket.waitForConnected(5000))
        return out;
    socket.write(bytes);
    QByteArray buffer;
    while (out.size() < count) {
        const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
        if (headEnd >= 0) {
            RawResponse r;
            r.head = buffer.left(headEnd);
            r.status = r.head.mid(9, 3).toInt();
            qsizetype length = 0;
            for (const QByteArray &line : r.head.split('\n')) {
                if (line.toLower().startsWith("content-length:"))
                    length = line.mid(15).trimmed().toLongLong();
            }
            if (out.size() < headAnswers || r.status == 204 || r.status == 304 || r.status == 100)
                length = 0;
            if (buffer.size() >= headEnd + 4 + length) {
                r.body = buffer.mid(headEnd + 4, length);
                buffer.remove(0, headEnd + 4 + length);
                if (r.status != 100)
                    out.append(r);
                continue;
            }
        }
        if (!socket.waitForReadyRead(5000))
            break;
        buffer += socket.readAll();
    }
    if (closed) {
        socket.waitForReadyRead(200);
        *closed = socket.state() != QAbstractSocket::ConnectedState;
    }
    return out;
}

// CPU seconds a process has used so far (user + system).
double cpuSeconds(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    return (fields.value(11).toDouble() + fields.value(12).toDouble()) / double(sysconf(_SC_CLK_TCK));
}

// Connections that never finish a request: every other one sends the start of
// a head, the rest nothing at all. Closed when the holder goes.
class HalfOpenConnections
{
public:
    HalfOpenConnections(quint16 port, int count)
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        for (int i = 0; i < count; ++i) {
            const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            if (fd < 0)
                break;
            ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address));
            m_fds.push_back(fd);
        }
        const QByteArray start = "GET /api/app/widgets HTTP/1.1\r\nHost: x\r\n";
        for (size_t i = 0; i < m_fds.size(); i += 2)
            ::send(m_fds[i], start.constData(), size_t(start.size()), MSG_NOSIGNAL);
    }
    ~HalfOpenConnections()
    {
        for (const int fd : m_fds)
            ::close(fd);
    }
    int count() const { return int(m_fds.size()); }

private:
    std::vector<int> m_fds;
};

// Sends `pieces` 100 ms apart (an empty piece only waits), then reads until
// `answers` status lines came (none: until the server closes) or the server
// closed, at most 3 s. Returns the statuses in order.
QList<int> trickle(quint16 port, const QByteArrayList &pieces, int answers, bool *closed)
{
    QList<int> statuses;
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    if (!socket.waitForConnected(5000))
        return statuses;
    QByteArray received;
    auto readFor = [&](int ms) {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < ms && socket.state() == QAbstractSocket::ConnectedState) {
            if (socket.waitForReadyRead(int(qMax<qint64>(1, ms - timer.elapsed()))))
                received += socket.readAll();
        }
        received += socket.readAll();
    };
    for (const QByteArray &piece : pieces) {
        if (!piece.isEmpty() && socket.state() == QAbstractSocket::ConnectedState) {
            socket.write(piece);
            socket.flush();
        }
        readFor(100);
    }
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 3000 && socket.state() == QAbstractSocket::ConnectedState
           && (answers == 0 || received.count("HTTP/1.1 ") < answers))
        readFor(50);
    readFor(200);   // a close right after the answer is seen too
    *closed = socket.state() != QAbstractSocket::ConnectedState;
    for (qsizetype at = received.indexOf("HTTP/1.1 "); at >= 0; at = received.indexOf("HTTP/1.1 ", at + 9))
        statuses << received.mid(at + 9, 3).toInt();
    return statuses;
}

} // namespace

class TestServerHttp : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(m_server.isRunning(), qPrintable(m_server.errorString()));
        m_session = m_server.signIn(StandInServer::kAdministrator, m_server.demoPassword(),
                                    StandInServer::kFreightTenant);
        QVERIFY(!m_session.isEmpty());
    }

    void multipart_data()
    {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("fileNames");

        const QByteArray two = "--XyZ\r\nContent-Disposition: form-data; name=\"file\"; filename=\"a b.pdf\"\r\n"
                               "Content-Type: application/pdf\r\n\r\n%PDF\r\n--XyZ\r\n"
                               "Content-Disposition: form-data; name=\"note\"\r\n\r\nhello\r\n--XyZ--\r\n";
        QTest::newRow("quoted boundary") << QByteArray("multipart/form-data; boundary=\"XyZ\"") << two << true
                                         << QStringList{"file", "note"} << QStringList{"a b.pdf", ""};
        QTest::newRow("bare boundary") << QByteArray("multipart/form-data; boundary=XyZ") << two << true
                                       << QStringList{"file", "note"} << QStringList{"a b.pdf", ""};
        QTest::newRow("preamble and epilogue")
            << QByteArray("multipart/form-data; boundary=XyZ") << QByteArray("ignored\r\n" + two + "trailing") << true
            << QStringList{"file", "note"} << QStringList{"a b.pdf", ""};
        QTest::newRow("extended file name")
            << QByteArray("multipart/form-data; boundary=b")
            << QByteArray("--b\r\nContent-Disposition: form-data; name=\"f\"; filename*=UTF-8''r%C3%A9sum%C3%A9.pdf"
                          "\r\n\r\nx\r\n--b--")
            << true << QStringList{"f"} << QStringList{QStringLiteral("résumé.pdf")};
        QTest::newRow("truncated part") << QByteArray("multipart/form-data; boundary=XyZ") << two.left(60) << false
                                        << QStringList() << QStringList();
        QTest::newRow("no closing delimiter") << QByteArray("multipart/form-data; boundary=XyZ")
                                              << two.left(two.size() - 4) << false << QStringList() << QStringList();
        QTest::newRow("wrong boundary") << QByteArray("multipart/form-data; boundary=other") << two << false
                                        << QStringList() << QStringList();
        QTest::newRow("no boundary") << QByteArray("multipart/form-data") << two << false << QStringList()
                                     << QStringList();
    }

    void multipart()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(bool, ok);
        QFETCH(QStringList, names);
        QFETCH(QStringList, fileNames);

        QList<MultipartPart> parts;
        QString error;
        QCOMPARE(MultipartParser::parse(body, MultipartParser::boundary(contentType), &parts, &error), ok);
        if (!ok) {
            QVERIFY(!error.isEmpty());
            return;
        }
        QCOMPARE(parts.size(), names.size());
        for (qsizetype i = 0; i < parts.size(); ++i) {
            QCOMPARE(QString::fromUtf8(parts[i].name), names[i]);
            QCOMPARE(parts[i].fileName, fileNames[i]);
        }
        if (parts.size() == 2) {
            QCOMPARE(parts[0].data, QByteArray("%PDF"));
            QCOMPARE(parts[0].contentType, QByteArray("application/pdf"));
            QCOMPARE(parts[1].data, QByteArray("hello"));
        }
    }

    void routes_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("param");

        QTest::newRow("literal beats parameter") << QByteArray("GET") << "jobs/list/result" << "jobs/list/result" << "";
        QTest::newRow("parameters") << QByteArray("GET") << "jobs/q1/42/result" << "jobs/:queue/:id/result" << "42";
        QTest::newRow("tail of several segments") << QByteArray("GET") << "drivers/5/photos/7/photo"
                                                  << "*record/photo" << "drivers/5/photos/7";
        QTest::newRow("HEAD uses GET") << QByteArray("HEAD") << "documents/1/file" << "*record/file" << "documents/1";
        QTest::newRow("encoded slash stays in its segment") << QByteArray("GET") << "jobs/q1/a%2Fb/result"
                                                            << "jobs/:queue/:id/result" << "a/b";
        QTest::newRow("each segment decoded") << QByteArray("GET") << "jobs/q%201/x%2Fy%25/result"
                                              << "jobs/:queue/:id/result" << "x/y%";
        QTest::newRow("wrong method") << QByteArray("POST") << "documents/1/file" << "" << "";
        QTest::newRow("unknown") << QByteArray("GET") << "nothing/here" << "" << "";
    }

    void routes()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QString, pattern);
        QFETCH(QString, param);

        standin::Router router;
        const auto none = [](standin::RequestContext &) { return standin::Response::empty(); };
        router.get("jobs/:queue/:id/result", none);
        router.get("jobs/list/result", none);
        router.get("*record/photo", none);
        router.get("*record/file", none);
        const standin::RouteMatch match = router.match(method, path);
        QCOMPARE(match.route ? match.route->pattern() : QString(), pattern);
        if (!param.isEmpty())
            QVERIFY(match.params.values().contains(param));
        if (method == "POST")
            QVERIFY(match.pathKnown && match.allowedMethods.contains("GET") && match.allowedMethods.contains("HEAD"));
    }

    void contentDisposition_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("inlined");
        QTest::addColumn<QByteArray>("expected");

        QTest::newRow("plain") << "a.pdf" << false << QByteArray("attachment; filename*=UTF-8''a.pdf; filename=\"a.pdf\"");
        QTest::newRow("accents") << QStringLiteral("résumé.pdf") << false
                                 << QByteArray("attachment; filename*=UTF-8''r%C3%A9sum%C3%A9.pdf; filename=\"r_sum_.pdf\"");
        QTest::newRow("quote and blank") << "a \"b\".png" << true
                                         << QByteArray("inline; filename*=UTF-8''a%20%22b%22.png; filename=\"a _b_.png\"");
        QTest::newRow("no name") << "" << false << QByteArray("attachment");
    }

    void contentDisposition()
    {
        QFETCH(QString, fileName);
        QFETCH(bool, inlined);
        QFETCH(QByteArray, expected);
        QCOMPARE(standin::Response::contentDisposition(fileName, inlined), expected);
    }

    // The replies' JSON writer gives Qt's compact text byte for byte.
    void jsonWriter_data()
    {
        QTest::addColumn<QJsonValue>("value");

        const QChar lone[] = {QChar(0xd83d), u'x', QChar(0xdc00)};
        QTest::newRow("escapes") << QJsonValue(QStringLiteral("a\"b\\c/\b\f\n\r\t\x01\x1f\x7f"));
        QTest::newRow("unicode") << QJsonValue(QStringLiteral("é ü ß € 日本 😀"));
        QTest::newRow("lone surrogates") << QJsonValue(QString(lone, 3));
        QTest::newRow("empty text") << QJsonValue(QString());
        QTest::newRow("numbers") << QJsonValue(QJsonArray{0, -1, qint64(9007199254740993), std::numeric_limits<qint64>::min(),
                                                          378.0, -0.0, 0.1, 1e15, 1e21, 123456.789, 1e-7, 5e-324,
                                                          std::numeric_limits<double>::infinity(), qQNaN()});
        QTest::newRow("literals") << QJsonValue(QJsonArray{true, false, QJsonValue::Null, QJsonValue::Undefined});
        QTest::newRow("nested") << QJsonValue(QJsonObject{
            {QStringLiteral("b"), QJsonArray{QJsonObject{}, QJsonArray{}, QJsonObject{{QStringLiteral("é"), 1}}}},
            {QStringLiteral("a"), QJsonObject{{QStringLiteral("z\n"), QStringLiteral("\"")}, {QStringLiteral("A"), 2.5}}},
            {QString(), QJsonValue::Null}});
    }

    void jsonWriter()
    {
        QFETCH(QJsonValue, value);
        const QJsonObject object{{QStringLiteral("v"), value}};
        const QJsonArray array{value, value};
        QCOMPARE(standin::JsonWriter::write(object), QJsonDocument(object).toJson(QJsonDocument::Compact));
        QCOMPARE(standin::JsonWriter::write(array), QJsonDocument(array).toJson(QJsonDocument::Compact));
        if (value.isString()) {
            QByteArray fromUtf8;
            standin::JsonWriter::appendUtf8String(fromUtf8, value.toString().toUtf8());
            QByteArray fromText;
            standin::JsonWriter::appendString(fromText, value.toString());
            if (!QStringView(value.toString()).contains(QChar(0xdc00)))   // lone surrogates have no UTF-8 form
                QCOMPARE(fromUtf8, fromText);
        }
    }

    // The digests of tokens and sessions are the standard ones.
    void digests_data()
    {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("empty") << QByteArray(32, 'k') << QByteArray();
        QTest::newRow("short") << QByteArray(32, 'k') << QByteArray("eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxIn0");
        QTest::newRow("over a block") << QByteArray("key") << QByteArray(1000, 'm');
        QTest::newRow("key over a block") << QByteArray(200, 'K') << QByteArray("message");
    }

    void digests()
    {
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, message);
        QCOMPARE(standin::Digest::sha256(message), QCryptographicHash::hash(message, QCryptographicHash::Sha256));
        QCOMPARE(standin::Digest::hmacSha256(key, message),
                 QMessageAuthenticationCode::hash(message, key, QCryptographicHash::Sha256));
    }

    // A token carries its claims as the compact JSON of their object, and reads back as them.
    void tokenClaims()
    {
        standin::Clock clock;
        clock.freeze(true);   // issued and read in the same second
        const standin::TokenService tokens(QByteArray(32, 'k'), clock, 3600);
        standin::AccessClaims claims;
        claims.userId = 42;
        claims.tenant = QStringLiteral("northwind-\"freight\"");
        claims.userType = 2;
        claims.rights = QStringLiteral("80ff00");
        claims.customerParseEnable = true;
        claims.emailEnabled = true;
        claims.sessionId = QStringLiteral("s1");
        const QString token = tokens.issue(claims);
        const qint64 issued = clock.nowSeconds();
        const QJsonObject expected{
            {QStringLiteral("userType"), claims.userType}, {QStringLiteral("userRights"), claims.rights},
            {QStringLiteral("customerParseEnable"), true}, {QStringLiteral("smsEnabled"), false},
            {QStringLiteral("emailEnabled"), true},        {QStringLiteral("staff"), false},
            {QStringLiteral("sub"), QStringLiteral("42")}, {QStringLiteral("tenant"), claims.tenant},
            {QStringLiteral("sid"), claims.sessionId},     {QStringLiteral("iat"), issued},
            {QStringLiteral("exp"), issued + 3600},
        };
        QCOMPARE(QByteArray::fromBase64(token.split(u'.').value(1).toLatin1()),
                 QJsonDocument(expected).toJson(QJsonDocument::Compact));
        QString reason;
        const std::optional<standin::AccessClaims> read = tokens.verify(token, &reason);
        QVERIFY2(read, qPrintable(reason));
        QCOMPARE(read->userId, 42);
        QCOMPARE(read->tenant, claims.tenant);
        QCOMPARE(read->rights, claims.rights);
        QCOMPARE(read->expiresAt, issued + 3600);
    }

    void rightsMask_data()
    {
        QTest::addColumn<QList<int>>("rights");
        QTest::addColumn<QString>("mask");

        QTest::newRow("none") << QList<int>{} << "";
        QTest::newRow("right 0 is the high bit") << QList<int>{0} << "80";
        QTest::newRow("right 7 is the low bit") << QList<int>{7} << "01";
        QTest::newRow("second byte") << QList<int>{1, 9, 15} << "4041";
        QTest::newRow("duplicates") << QList<int>{3, 3} << "10";
    }

    void rightsMask()
    {
        QFETCH(QList<int>, rights);
        QFETCH(QString, mask);
        QCOMPARE(standin::RightsMask::fromRights(rights), mask);
        for (const int right : rights)
            QVERIFY(standin::RightsMask::holds(mask, right));
        QVERIFY(!standin::RightsMask::holds(mask, 100));
        QVERIFY(!standin::RightsMask::holds(mask, -1));
    }

    void protectedValues()
    {
        const QByteArray constant = QByteArray::fromHex("00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff");
        const QByteArray suffix = QByteArray::fromHex("a1b2c3d4e5");
        // D(x) = MD5(MD5(x + suffix)); key = D(constant) + D(D(constant)).
        auto d = [&suffix](const QByteArray &x) {
            return QCryptographicHash::hash(QCryptographicHash::hash(x + suffix, QCryptographicHash::Md5),
                                            QCryptographicHash::Md5);
        };
        const QByteArray first = d(constant);
        QCOMPARE(standin::ProtectedValueCipher::deriveKey(constant, suffix), first + d(first));

        const standin::ProtectedValueCipher cipher(constant, suffix);
        const QByteArray sealed = cipher.encrypt("map-key-123");
        QCOMPARE(sealed.size(), 16 + 11 + 16);
        QCOMPARE(cipher.decrypt(sealed), QByteArray("map-key-123"));
        QVERIFY(cipher.encrypt("x") != cipher.encrypt("x"));   // a fresh nonce each time
        for (const int index : {0, 20, int(sealed.size()) - 1}) {
            QByteArray tampered = sealed;
            tampered[index] = char(tampered[index] ^ 1);
            QVERIFY(cipher.decrypt(tampered).isEmpty());
        }
        QVERIFY(cipher.decrypt(sealed.left(32)).isEmpty());
        QVERIFY(standin::ProtectedValueCipher(constant, QByteArray::fromHex("0000000000")).decrypt(sealed).isEmpty());
        QVERIFY(cipher.encryptToBase64(QString()).isEmpty());
    }

    void passwords()
    {
        standin::PasswordHasher hasher(1000);
        const QString stored = hasher.hash(QStringLiteral("correct horse"));
        QVERIFY(stored.startsWith(QLatin1String("pbkdf2-sha256$1000$")));
        QVERIFY(!stored.contains(QLatin1String("correct horse")));
        QVERIFY(hasher.hash(QStringLiteral("correct horse")) != stored);   // salted
        QVERIFY(hasher.verify(QStringLiteral("correct horse"), stored));
        QVERIFY(hasher.verify(QStringLiteral("correct horse"), stored));   // the quick path
        QVERIFY(!hasher.verify(QStringLiteral("correct horsE"), stored));
        QVERIFY(!hasher.verify(QStringLiteral("correct horse"), QStringLiteral("pbkdf2-sha256$x$y$z")));
    }

    // The journal drops its oldest entries past a number of entries or of
    // bytes; the newest entry always stays, however large.
    void journalBounds_data()
    {
        QTest::addColumn<qint64>("maxBytes");
        QTest::addColumn<int>("maxEntries");
        QTest::addColumn<QList<int>>("bodySizes");
        QTest::addColumn<int>("kept");   // the newest entries that stay

        QTest::newRow("by count") << qint64(1 << 20) << 3 << QList<int>{10, 10, 10, 10, 10} << 3;
        QTest::newRow("by bytes") << qint64(10000) << 100 << QList<int>{4000, 4000, 4000, 4000} << 2;
        QTest::newRow("large bodies in a row") << qint64(10000) << 100 << QList<int>{50000, 60000, 100} << 1;
        QTest::newRow("small ones after a large one") << qint64(10000) << 100 << QList<int>{50000, 3000, 3000} << 2;
    }

    void journalBounds()
    {
        QFETCH(qint64, maxBytes);
        QFETCH(int, maxEntries);
        QFETCH(QList<int>, bodySizes);
        QFETCH(int, kept);

        standin::RequestJournal journal(maxBytes, maxEntries);
        for (qsizetype i = 0; i < bodySizes.size(); ++i) {
            standin::Request request;
            request.method = "POST";
            request.path = QStringLiteral("/api/app/orders");
            request.body = QByteArray(bodySizes[i], 'b');
            request.serial = quint64(i + 1);
            journal.record(request);
            QVERIFY(journal.byteSize() <= qMax<qint64>(maxBytes, bodySizes[i] + 1024));
        }
        const QJsonArray entries = journal.entries({}, {});
        QCOMPARE(entries.size(), kept);
        QCOMPARE(entries.last().toObject().value("serial").toInteger(), bodySizes.size());
        QCOMPARE(entries.first().toObject().value("serial").toInteger(), bodySizes.size() - kept + 1);
        journal.clear();
        QCOMPARE(journal.byteSize(), 0);
    }

    void safePaths_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("safe");
        QTest::newRow("plain") << "/api/app/documents/1/file" << true;
        QTest::newRow("dot dot") << "/api/app/documents/../../etc/passwd" << false;
        QTest::newRow("dot") << "/api/app/./x" << false;
        QTest::newRow("backslash") << "/api/app/a\\b" << false;
        QTest::newRow("dots in a name") << "/api/app/files/a..b" << true;
    }

    void safePaths()
    {
        QFETCH(QString, path);
        QFETCH(bool, safe);
        QCOMPARE(standin::RequestDispatcher::isSafePath(path), safe);
    }

    void startupRefusals_data()
    {
        QTest::addColumn<QByteArray>("secrets");      // empty: no file at all
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");

        const QByteArray good = "[ProtectedValues]\nConstant=" + QByteArray(64, 'a') + "\nSuffix=" + QByteArray(10, 'b')
                                + "\n";
        QTest::newRow("no secrets file") << QByteArray() << QStringList() << "shared secrets file";
        QTest::newRow("short constant") << QByteArray("[ProtectedValues]\nConstant=0011\nSuffix=a1b2c3d4e5\n")
                                        << QStringList() << "malformed";
        QTest::newRow("non-hex suffix") << ("[ProtectedValues]\nConstant=" + QByteArray(64, 'a') + "\nSuffix=zzzzzzzzzz\n")
                                        << QStringList() << "malformed";
        QTest::newRow("demo without a password") << good << QStringList{"--seed", "demo"} << "VELQUOR_DEMO_PASSWORD";
        QTest::newRow("test control off loopback") << good << QStringList{"--host", "0.0.0.0", "--test-control"}
                                                   << "loopback";
        QTest::newRow("unknown seed") << good << QStringList{"--seed", "other"} << "demo";
        QTest::newRow("no connections") << good << QStringList{"--max-connections", "0"} << "--max-connections";
        QTest::newRow("head timeout too short") << good << QStringList{"--head-timeout", "5"} << "--head-timeout";
        QTest::newRow("body timeout not a number") << good << QStringList{"--body-timeout", "x"} << "--body-timeout";
    }

    void startupRefusals()
    {
        QFETCH(QByteArray, secrets);
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);

        QTemporaryDir dir;
        const QString secretsPath = dir.filePath("secrets.ini");
        if (!secrets.isEmpty()) {
            QFile file(secretsPath);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(secrets);
        }
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("VELQUOR_SHARED_SECRETS", secretsPath);
        environment.remove("VELQUOR_DEMO_PASSWORD");
        process.setProcessEnvironment(environment);
        process.start(qEnvironmentVariable("TMS_SERVER_BIN"),
                      QStringList{"--port", "0", "--data", dir.filePath("data")} + arguments);
        QVERIFY(process.waitForFinished(20000));
        QVERIFY(process.exitCode() != 0);
        QVERIFY2(process.readAllStandardError().contains(message.toUtf8()), qPrintable(message));
    }

    void keepAliveAndPipelining()
    {
        const QByteArray get = "GET /api/app/no/such/path/on/this/server HTTP/1.1\r\nHost: x\r\n\r\n";
        const QByteArray post = "POST /api/app/auth/login HTTP/1.1\r\nHost: x\r\nContent-Length: 2\r\n\r\n{}";
        bool closed = false;
        const QList<RawResponse> replies = exchange(m_server.port(), get + post + get, 3, &closed);
        QCOMPARE(replies.size(), 3);
        QCOMPARE(replies[0].status, 404);
        QCOMPARE(replies[1].status, 400);
        QCOMPARE(replies[2].status, 404);
        QVERIFY(replies[0].head.contains("Connection: keep-alive"));
        QVERIFY(!closed);
    }

    void chunkedAndContinue()
    {
        const QByteArray body = R"({"login":"nobody@example.com","password":"x"})";
        const QByteArray chunked = "POST /api/app/auth/login HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n"
                                   "Expect: 100-continue\r\n\r\n"
                                   + QByteArray::number(10, 16) + "\r\n" + body.left(10) + "\r\n"
                                   + QByteArray::number(body.size() - 10, 16) + "\r\n" + body.mid(10)
                                   + "\r\n0\r\n\r\n";
        const QList<RawResponse> replies = exchange(m_server.port(), chunked, 1);
        QCOMPARE(replies.size(), 1);
        QCOMPARE(replies[0].status, 401);   // the body arrived whole: the credentials were checked
    }

    void bodyLimit()
    {
        StandInServer small({.seedDemo = true, .extraArguments = {"--max-body-size", "4096"}});
        QVERIFY2(small.isRunning(), qPrintable(small.errorString()));
        const auto tooBig = small.call("POST", "auth/login", QByteArray(5000, 'x'));
        QCOMPARE(tooBig.status, 413);
        QVERIFY(!tooBig.object().value("message").toString().isEmpty());
        const QByteArray chunked = "POST /api/app/auth/login HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n"
                                   "1388\r\n" + QByteArray(5000, 'x') + "\r\n0\r\n\r\n";
        QCOMPARE(exchange(small.port(), chunked, 1).value(0).status, 413);
        QCOMPARE(small.callJson("POST", "auth/login", {{"login", "a"}, {"password", "b"}}).status, 401);
    }

    // The policy pages the sign-in links to: outside the API, no session; and the
    // demo dispatchers whose sign-in asks for one more step.
    void policyPagesAndStepUsers()
    {
        for (const char *path : {"/terms", "/privacy"}) {
            const auto page = m_server.call("GET", QLatin1String(path));
            QCOMPARE(page.status, 200);
            QVERIFY(page.header("Content-Type").startsWith("text/html"));
            QVERIFY(page.body.contains("</h1>"));
        }
        QCOMPARE(m_server.call("POST", "/terms").status, 405);

        const auto login = [this](const char *email) {
            return m_server.callJson("POST", "auth/login",
                                     {{"login", QLatin1String(email)}, {"password", m_server.demoPassword()},
                                      {"tenant", QLatin1String(StandInServer::kFreightTenant)}}).object();
        };
        QVERIFY(login("verify@northwind.example").value("verificationRequired").toBool());
        QVERIFY(login("newpassword@northwind.example").value("createNewPasswordRequired").toBool());
        QVERIFY(login("consent@northwind.example").value("policiesConsentRequired").toBool());
    }

    // Crash dumps posted to "/crashreports" without a session.
    void crashReports_data()
    {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("maxBody");   // 0: the shared server's limit
        QTest::addColumn<int>("status");

        auto part = [](const QByteArray &disposition, const QByteArray &data, const QByteArray &type = {}) {
            return "--CrashB\r\nContent-Disposition: form-data; " + disposition + "\r\n"
                   + (type.isEmpty() ? QByteArray() : "Content-Type: " + type + "\r\n") + "\r\n" + data + "\r\n";
        };
        const QByteArray texts = part("name=\"ver\"", "10.26.1") + part("name=\"prod\"", "Velquor TMS")
                                 + part("name=\"build\"", "2149") + part("name=\"os\"", "Linux");
        // The client's file name tries to leave the folder: it is never used as a path.
        const QByteArray dump = part("name=\"upload_file_minidump\"; filename=\"../../appcore.dmp\"",
                                     QByteArray("MDMP\0\1dump", 10), "application/octet-stream");
        const QByteArray multipart = "multipart/form-data; boundary=CrashB";
        QTest::newRow("stored") << multipart << dump + texts + "--CrashB--\r\n" << 0 << 200;
        QTest::newRow("no dump part") << multipart << texts + "--CrashB--\r\n" << 0 << 400;
        QTest::newRow("dump not a file") << multipart
                                         << part("name=\"upload_file_minidump\"", "MDMP") + texts + "--CrashB--\r\n"
                                         << 0 << 400;
        QTest::newRow("empty dump") << multipart
                                    << part("name=\"upload_file_minidump\"; filename=\"a.dmp\"", {}) + texts
                                           + "--CrashB--\r\n"
                                    << 0 << 400;
        QTest::newRow("not multipart") << QByteArray("application/octet-stream") << QByteArray("MDMP") << 0 << 400;
        QTest::newRow("oversized") << multipart
                                   << part("name=\"upload_file_minidump\"; filename=\"a.dmp\"", QByteArray(5000, 'd'))
                                          + texts + "--CrashB--\r\n"
                                   << 4096 << 413;
    }

    void crashReports()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(int, maxBody);
        QFETCH(int, status);

        std::unique_ptr<StandInServer> small;
        if (maxBody)
            small = std::make_unique<StandInServer>(StandInServer::Options{.seedDemo = false, .extraArguments = {"--max-body-size", QString::number(maxBody)}});
        const StandInServer &server = small ? *small : m_server;
        QVERIFY2(server.isRunning(), qPrintable(server.errorString()));
        const qsizetype before = server.crashReports().size();

        const auto reply = server.call("POST", "/crashreports", body, {{"Content-Type", contentType}});
        QCOMPARE(reply.status, status);
        const QJsonArray reports = server.crashReports();
        const QStringList stored = QDir(server.crashReportFolder()).entryList(QDir::Files);
        if (status != 200) {
            QVERIFY(!reply.object().value("message").toString().isEmpty());
            QCOMPARE(reports.size(), before);
            QCOMPARE(stored.size(), before);
            return;
        }
        QCOMPARE(reports.size(), before + 1);
        const QJsonObject report = reports.last().toObject();
        QCOMPARE(report["id"].toInteger(), reply.object().value("id").toInteger());
        QCOMPARE(report["ver"].toString(), QStringLiteral("10.26.1"));
        QCOMPARE(report["prod"].toString(), QStringLiteral("Velquor TMS"));
        QCOMPARE(report["build"].toString(), QStringLiteral("2149"));
        QCOMPARE(report["os"].toString(), QStringLiteral("Linux"));
        QCOMPARE(report["fileName"].toString(), QStringLiteral("../../appcore.dmp"));
        QCOMPARE(report["contentType"].toString(), QStringLiteral("application/octet-stream"));
        QCOMPARE(report["size"].toInt(), 10);
        QVERIFY(QDateTime::fromString(report["received"].toString(), Qt::ISODate).isValid());
        const QString file = report["file"].toString();
        QVERIFY2(QRegularExpression(QStringLiteral("^[0-9a-f-]{36}\\.dmp$")).match(file).hasMatch(), qPrintable(file));
        QVERIFY(stored.contains(file));
        QFile dump(QDir(server.crashReportFolder()).filePath(file));
        QVERIFY(dump.open(QIODevice::ReadOnly));
        QCOMPARE(dump.readAll(), QByteArray("MDMP\0\1dump", 10));
        QVERIFY(!QFile::exists(QDir(server.dataFolder()).filePath(QStringLiteral("../appcore.dmp"))));
    }

    void badInput_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<int>("status");

        const QByteArray auth = "Authorization: Bearer "
                                + m_session.value("token").toObject().value("accessToken").toString().toLatin1()
                                + "\r\nX-Tenant-ID: " + QByteArray(StandInServer::kFreightTenant) + "\r\n";
        auto post = [](const QByteArray &path, const QByteArray &body, const QByteArray &extra = {}) {
            return "POST " + path + " HTTP/1.1\r\nHost: x\r\n" + extra + "Content-Type: application/json\r\n"
                   + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
        };
        QTest::newRow("malformed JSON") << post("/api/app/auth/login", "{\"login\":") << 400;
        QTest::newRow("JSON array") << post("/api/app/auth/login", "[1,2]") << 400;
        QTest::newRow("wrong type") << post("/api/app/auth/login", R"({"login":5,"password":"x"})") << 400;
        QTest::newRow("missing field") << post("/api/app/auth/login", R"({"login":"a@b.c"})") << 400;
        QTest::newRow("actions not a list") << post("/api/app/main/analytics", R"({"actions":"x"})", auth) << 400;
        QTest::newRow("dot dot") << QByteArray("GET /api/app/documents/../1/file HTTP/1.1\r\nHost: x\r\n\r\n") << 400;
        QTest::newRow("encoded dot dot") << QByteArray("GET /api/app/documents/%2e%2e/1/file HTTP/1.1\r\n\r\n") << 400;
        QTest::newRow("unknown path") << QByteArray("GET /api/app/no/such/path/on/this/server HTTP/1.1\r\n\r\n")
                                      << 404;
        QTest::newRow("method not allowed") << QByteArray("DELETE /api/app/server-events HTTP/1.1\r\n\r\n") << 405;
        QTest::newRow("no token") << QByteArray("GET /api/app/widgets HTTP/1.1\r\n\r\n") << 401;
        QTest::newRow("malformed request line") << QByteArray("GARBAGE\r\n\r\n") << 400;
        QTest::newRow("bad content length") << QByteArray("POST /api/app/auth/login HTTP/1.1\r\nContent-Length: -4\r\n\r\n")
                                            << 400;
        QTest::newRow("HTTP/2 line") << QByteArray("GET / HTTP/2.0\r\n\r\n") << 505;
        // Line ends of a bare LF are read like CRLF.
        QTest::newRow("bare LF line ends") << QByteArray("GET /api/app/no/such/path/on/this/server HTTP/1.1\nHost: x\n\n") << 404;
        QTest::newRow("mixed line ends") << QByteArray("GET /api/app/widgets HTTP/1.1\r\nHost: x\n\r\n") << 401;
        QTest::newRow("bare LF with a body") << post("/api/app/auth/login", "{}").replace("\r\n", "\n") << 400;
    }

    void badInput()
    {
        QFETCH(QByteArray, request);
        QFETCH(int, status);
        const QList<RawResponse> replies = exchange(m_server.port(), request, 1);
        QCOMPARE(replies.size(), 1);
        QCOMPARE(replies[0].status, status);
        QVERIFY2(replies[0].body.contains("\"message\""), replies[0].body.constData());
        if (status == 405)
            QVERIFY(replies[0].head.contains("Allow: GET"));
        // The server keeps serving.
        QCOMPARE(m_server.call("GET", "/test-control/ping").status, 200);
    }

    // A flood of connections that never finish a request, past the connection
    // cap or past the server's descriptors: a new client is still served and
    // the server does not spin.
    void connectionFlood_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("maxOpenFiles");   // 0: as inherited
        QTest::addColumn<int>("connections");

        QTest::newRow("cap below the descriptors") << QStringList{"--max-connections", "40"} << 0 << 1500;
        QTest::newRow("cap beyond the descriptors") << QStringList{"--max-connections", "5000"} << 160 << 1500;
        QTest::newRow("default cap within the descriptors") << QStringList() << 160 << 1500;
    }

    void connectionFlood()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, maxOpenFiles);
        QFETCH(int, connections);

        rlimit own{};
        ::getrlimit(RLIMIT_NOFILE, &own);
        if (own.rlim_max < rlim_t(connections + 200))
            QSKIP("This process may not open enough descriptors.");
        own.rlim_cur = own.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &own);

        StandInServer::Options options{.seedDemo = false, .extraArguments = arguments << QStringList{"--head-timeout", "60000"}};
        options.maxOpenFiles = maxOpenFiles;
        StandInServer server(options);
        QVERIFY2(server.isRunning(), qPrintable(server.errorString()));

        const HalfOpenConnections flood(server.port(), connections);
        QCOMPARE(flood.count(), connections);
        // The newcomer is served while the flood holds on.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(server.call("GET", "/test-control/ping").status, 200);
        QCOMPARE(server.callJson("POST", "auth/login", {{"login", "a@b.c"}, {"password", "x"}}).status, 401);

        // Nothing left to do: the server idles instead of retrying accept in a loop.
        const double before = cpuSeconds(server.processId());
        QTest::qSleep(700);
        const double used = cpuSeconds(server.processId()) - before;
        QVERIFY2(used < 0.2, qPrintable(QStringLiteral("%1 s of CPU while idle").arg(used)));
        QCOMPARE(server.call("GET", "/test-control/ping").status, 200);
        QVERIFY2(!server.log().contains("Unexpected"), qPrintable(server.log()));
    }

    // Open event streams never make room for a newcomer: past the cap with
    // nothing to close, the newcomer is told 503 at once; a closed stream
    // frees its place.
    void busyConnectionsRefuseNewcomers()
    {
        StandInServer small({.seedDemo = true, .extraArguments = {"--max-connections", "2"}});
        QVERIFY2(small.isRunning(), qPrintable(small.errorString()));
        const QJsonObject granted = small.signIn(StandInServer::kDispatcher, small.demoPassword(),
                                                 StandInServer::kFreightTenant);
        QVERIFY(!granted.isEmpty());
        QByteArray request = "GET /api/app/server-events HTTP/1.1\r\nHost: x\r\nAccept: text/event-stream\r\n";
        for (const StandInServer::Header &h : StandInServer::sessionHeaders(granted))
            request += h.first + ": " + h.second + "\r\n";
        std::vector<std::unique_ptr<QTcpSocket>> streams;
        for (int i = 0; i < 2; ++i) {
            auto stream = std::make_unique<QTcpSocket>();
            stream->connectToHost(QStringLiteral("127.0.0.1"), small.port());
            QVERIFY(stream->waitForConnected(5000));
            stream->write(request + "\r\n");
            QVERIFY(stream->waitForReadyRead(5000));
            QVERIFY(stream->readAll().startsWith("HTTP/1.1 200"));
            streams.push_back(std::move(stream));
        }
        const auto refused = small.call("GET", "/test-control/ping");
        QCOMPARE(refused.status, 503);
        QVERIFY(!refused.object().value("message").toString().isEmpty());
        QCOMPARE(refused.header("Retry-After"), QByteArray("1"));

        streams.back()->disconnectFromHost();
        streams.pop_back();
        QDeadlineTimer deadline(5000);
        int status = 0;
        while (status != 200 && !deadline.hasExpired())
            status = small.call("GET", "/test-control/ping").status;
        QCOMPARE(status, 200);
    }

    // Deadlines for a request head and for a body, with short ones set: a
    // connection that trickles is answered 408 and closed, one that stays
    // silent is closed, a keep-alive connection may rest between requests.
    void deadlines_data()
    {
        QTest::addColumn<QByteArrayList>("pieces");
        QTest::addColumn<int>("answers");
        QTest::addColumn<QList<int>>("statuses");
        QTest::addColumn<bool>("closed");

        const QByteArray ping = "GET /test-control/ping HTTP/1.1\r\nHost: x\r\n\r\n";
        QByteArrayList headTrickle{"GET /test-control/ping HTTP/1.1\r\n"};
        QByteArrayList bodyTrickle{"POST /api/app/auth/login HTTP/1.1\r\nHost: x\r\nContent-Length: 1000\r\n\r\n{"};
        for (int i = 0; i < 25; ++i) {
            headTrickle << "X-Slow: 1\r\n";
            bodyTrickle << " ";
        }
        QTest::newRow("silent connection") << QByteArrayList() << 0 << QList<int>() << true;
        QTest::newRow("trickled head") << headTrickle << 1 << QList<int>{408} << true;
        QTest::newRow("trickled body") << bodyTrickle << 1 << QList<int>{408} << true;
        QTest::newRow("head in pieces in time")
            << QByteArrayList{"GET /test-control/ping HTTP/1.1\r\n", "Host: x\r\n", "\r\n"} << 1 << QList<int>{200}
            << false;
        QTest::newRow("keep-alive rest past the head deadline")
            << QByteArrayList{ping, "", "", "", "", "", "", "", ping} << 2 << QList<int>{200, 200} << false;
    }

    void deadlines()
    {
        QFETCH(QByteArrayList, pieces);
        QFETCH(int, answers);
        QFETCH(QList<int>, statuses);
        QFETCH(bool, closed);

        if (!m_shortDeadlines) {
            m_shortDeadlines = std::make_unique<StandInServer>(
                StandInServer::Options{.seedDemo = false, .extraArguments = {"--head-timeout", "300", "--body-timeout", "300"}});
        }
        QVERIFY2(m_shortDeadlines->isRunning(), qPrintable(m_shortDeadlines->errorString()));
        bool wasClosed = false;
        QCOMPARE(trickle(m_shortDeadlines->port(), pieces, answers, &wasClosed), statuses);
        QCOMPARE(wasClosed, closed);
    }

    void testControlOnlyUnderItsPrefix()
    {
        const auto inside = m_server.call("GET", "test-control/ping", {}, StandInServer::sessionHeaders(m_session));
        QVERIFY(inside.status >= 400);
        QVERIFY(!inside.body.contains("\"ok\""));
        QCOMPARE(m_server.call("GET", "/test-control/ping").status, 200);
    }

    void headOfMedia()
    {
        const QByteArray auth = "Authorization: Bearer "
                                + m_session.value("token").toObject().value("accessToken").toString().toLatin1()
                                + "\r\nX-Tenant-ID: " + QByteArray(StandInServer::kFreightTenant) + "\r\n";
        const QList<RawResponse> replies =
            exchange(m_server.port(),
                     "HEAD /api/app/documents/1/file HTTP/1.1\r\n" + auth + "\r\n"
                         + "GET /api/app/documents/1/file HTTP/1.1\r\n" + auth + "\r\n",
                     2, nullptr, 1);
        QCOMPARE(replies.size(), 2);
        QCOMPARE(replies[0].status, 200);
        QVERIFY(replies[0].body.isEmpty());
        QVERIFY(replies[1].body.startsWith("%PDF"));
        QVERIFY(replies[0].head.contains("Content-Length: " + QByteArray::number(replies[1].body.size())));
    }

private:
    StandInServer m_server;
    QJsonObject m_session;
    std::unique_ptr<StandInServer> m_shortDeadlines;
};

QTEST_GUILESS_MAIN(TestServerHttp)
#include "tst_server_http.moc"
