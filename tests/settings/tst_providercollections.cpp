// The stand-in's provider account collections over real HTTP on 127.0.0.1: who
// may use them, their write-only secrets (never read back, kept enciphered or as
// a hash), the server-made API keys, and the ELD accounts that the import pickers
// and the ELD application's access read from the same store.
#include "standinserver.h"

#include "server/security/protectedvaluecipher.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QUrlQuery>

using Headers = QList<StandInServer::Header>;
using Reply = StandInServer::Reply;

class TestProviderCollections : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void administratorsOnly_data();
    void administratorsOnly();
    void secretsAreWriteOnly_data();
    void secretsAreWriteOnly();
    void secretMustBeText();
    void apiKeysAreMadeByTheServer();
    void eldAccountIsThePickersOne();

private:
    Reply send(const QByteArray &method, const QString &path, const QJsonObject &body, const Headers &headers) const
    {
        Headers all = headers;
        all.append(StandInServer::Header("Content-Type", "application/json"));
        return m_server.call(method, path, QJsonDocument(body).toJson(QJsonDocument::Compact), all);
    }
    Reply get(const QString &path, const Headers &headers = {}) const
    {
        return m_server.call("GET", path, {}, headers.isEmpty() ? m_admin : headers);
    }
    // The stored text of one field of one record, as the database keeps it.
    QString stored(const QString &collection, const QString &field, qint64 id) const;

    StandInServer m_server;
    Headers m_admin;
    Headers m_dispatcher;
};

void TestProviderCollections::initTestCase()
{
    QVERIFY2(m_server.isRunning(), qPrintable(m_server.errorString()));
    m_admin = StandInServer::sessionHeaders(m_server.signIn(QString::fromLatin1(StandInServer::kAdministrator),
                                                            m_server.demoPassword(), StandInServer::kFreightTenant));
    m_dispatcher = StandInServer::sessionHeaders(m_server.signIn(QString::fromLatin1(StandInServer::kDispatcher),
                                                                 m_server.demoPassword(), StandInServer::kFreightTenant));
    QVERIFY(!m_admin.isEmpty() && !m_dispatcher.isEmpty());
}

QString TestProviderCollections::stored(const QString &collection, const QString &field, qint64 id) const
{
    QString value;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("provider-records"));
        db.setDatabaseName(m_server.dataFolder() + QStringLiteral("/velquor.sqlite"));
        if (db.open()) {
            QSqlQuery query(db);
            const QString table = QStringLiteral("rec_") + QString(collection).replace(QLatin1Char('-'), QLatin1Char('_'));
            query.prepare(QStringLiteral("SELECT \"%1\" FROM \"%2\" WHERE id = ?").arg(field, table));
            query.addBindValue(id);
            if (query.exec() && query.next())
                value = query.value(0).toString();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("provider-records"));
    return value;
}

void TestProviderCollections::administratorsOnly_data()
{
    QTest::addColumn<QString>("collection");
    for (const char *collection : {"factoring-providers", "eld-providers", "email-smtp-providers", "service-providers",
                                   "api-keys", "toll-providers", "load-board-providers"})
        QTest::newRow(collection) << collection;
}

void TestProviderCollections::administratorsOnly()
{
    QFETCH(QString, collection);
    // The demo company has an account in every one of them.
    const Reply list = get(collection + QStringLiteral("/list?limit=25&page=1"));
    QCOMPARE(list.status, 200);
    const QJsonArray items = list.object().value("items").toArray();
    QVERIFY(!items.isEmpty());
    const qint64 id = items.first().toObject().value("id").toInteger();

    QCOMPARE(get(collection + QStringLiteral("/list?limit=25&page=1"), m_dispatcher).status, 403);
    QCOMPARE(get(QStringLiteral("%1/%2").arg(collection).arg(id), m_dispatcher).status, 403);
    QCOMPARE(send("POST", collection, {{"name", "Sneaky"}}, m_dispatcher).status, 403);
    QCOMPARE(m_server.call("DELETE", QStringLiteral("%1/%2").arg(collection).arg(id), {}, m_dispatcher).status, 403);

    QCOMPARE(m_server.call("DELETE", QStringLiteral("%1/%2").arg(collection).arg(id), {}, m_admin).status, 200);
    QCOMPARE(get(QStringLiteral("%1/%2").arg(collection).arg(id)).status, 404);
}

void TestProviderCollections::secretsAreWriteOnly_data()
{
    QTest::addColumn<QString>("collection");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonObject>("record");
    QTest::newRow("factoring password") << "factoring-providers" << "password"
                                        << QJsonObject{{"provider", "TAFS"}, {"user", "tafs-user"}};
    QTest::newRow("factoring access key") << "factoring-providers" << "accessKey"
                                          << QJsonObject{{"provider", "Triumph"}, {"user", "t-user"}};
    QTest::newRow("ELD password") << "eld-providers" << "password"
                                  << QJsonObject{{"name", "Samsara yard"}, {"provider", "Samsara"}, {"login", "yard"}};
    QTest::newRow("ELD API key") << "eld-providers" << "apiKey"
                                 << QJsonObject{{"name", "Motive yard"}, {"provider", "Motive"}};
    QTest::newRow("SMTP password") << "email-smtp-providers" << "emailSmtpPassword"
                                   << QJsonObject{{"type", "General"}, {"emailSmtpUsername", "ops"}};
    QTest::newRow("SMTP client secret") << "email-smtp-providers" << "clientSecret"
                                        << QJsonObject{{"type", "User"}, {"emailSmtpUsername", "me"}};
    QTest::newRow("service password") << "service-providers" << "password"
                                      << QJsonObject{{"type", "Twilio"}, {"login", "AC-1"}};
    QTest::newRow("toll password") << "toll-providers" << "password"
                                   << QJsonObject{{"name", "Ktag"}, {"provider", "Ktag"}, {"login", "kt"}};
    QTest::newRow("toll API key") << "toll-providers" << "apiKey"
                                  << QJsonObject{{"name", "PrePass"}, {"provider", "PrePass"}};
    QTest::newRow("load board client secret") << "load-board-providers" << "clientSecret"
                                              << QJsonObject{{"name", "DAT two"}, {"provider", "DAT"}, {"clientId", "c-1"}};
    QTest::newRow("fuel card password") << "fuel-card-providers" << "password"
                                        << QJsonObject{{"name", "Comdata two"}, {"provider", "Comdata"}, {"login", "cd"}};
}

void TestProviderCollections::secretsAreWriteOnly()
{
    QFETCH(QString, collection);
    QFETCH(QString, key);
    QFETCH(QJsonObject, record);
    const QString secret = QStringLiteral("s3cret-") + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-');
    const QString flag = QStringLiteral("has") + key.left(1).toUpper() + key.mid(1);

    record.insert(key, secret);
    const Reply created = send("POST", collection, record, m_admin);
    QVERIFY2(created.status == 200 || created.status == 201, created.body.constData());
    const qint64 id = created.object().value("id").toInteger();
    QVERIFY(id > 0);

    // Kept enciphered at rest, never in the clear.
    const QString atRest = stored(collection, key, id);
    QVERIFY(!atRest.isEmpty());
    QVERIFY(!atRest.contains(secret));
    const standin::ProtectedValueCipher cipher(m_server.sharedConstant(), m_server.sharedSuffix());
    QCOMPARE(cipher.decryptFromBase64(atRest), secret);

    // No reply, list, search or export carries it; each record says whether one is kept.
    const QString one = QStringLiteral("%1/%2").arg(collection).arg(id);
    const QString query = QStringLiteral("?limit=0&page=1&search=%1")
                              .arg(QString::fromUtf8(QUrl::toPercentEncoding(QStringLiteral(R"({"id":{"$eq":%1}})").arg(id))));
    const QList<Reply> replies{created, get(one), get(collection + "/list" + query),
                               get(collection + "/list" + query + "&fields=id," + key + "," + flag),
                               get(collection + query)};
    for (const Reply &reply : replies) {
        QCOMPARE(reply.status, 200);
        QVERIFY2(!reply.body.contains(secret.toUtf8()) && !reply.body.contains(atRest.toUtf8()), reply.body.constData());
    }
    QCOMPARE(get(one).object().value(flag), QJsonValue(true));
    QVERIFY(!get(one).object().contains(key));
    const QJsonObject listed = get(collection + "/list" + query + "&fields=id," + key + "," + flag)
                                   .object().value("items").toArray().first().toObject();
    QCOMPARE(listed.value(flag), QJsonValue(true));
    QVERIFY(listed.value(key).isNull());

    // Neither a filter nor a sort may probe it.
    const QString probe = QString::fromUtf8(QUrl::toPercentEncoding(QStringLiteral(R"({"%1":{"$eq":"%2"}})").arg(key, secret)));
    QCOMPARE(get(collection + "/list?limit=0&page=1&search=" + probe).status, 400);
    QCOMPARE(get(collection + "/list?limit=0&page=1&sort=" + key + "||ASC").status, 400);

    for (const QString &fields : {QString(), QStringLiteral("&fields=id,") + key}) {
        const Reply started = get(collection + "/list/export/csv" + query + fields);
        QCOMPARE(started.status, 202);
        const Reply exported = m_server.jobResult(started.object(), m_admin);
        QCOMPARE(exported.status, 200);
        QVERIFY2(!exported.body.contains(secret.toUtf8()) && !exported.body.contains(atRest.toUtf8()),
                 exported.body.constData());
    }

    // Nor does the change log of the record.
    const Reply log = get(QStringLiteral("changes-logs/list?limit=0&page=1"));
    QCOMPARE(log.status, 200);
    QVERIFY(!log.body.contains(secret.toUtf8()) && !log.body.contains(atRest.toUtf8()));

    // A write without the key keeps it, "" clears it.
    QCOMPARE(send("PUT", one, {{"active", false}}, m_admin).status, 200);
    QCOMPARE(stored(collection, key, id), atRest);
    QCOMPARE(send("PUT", one, {{key, QJsonValue::Null}}, m_admin).status, 200);
    QCOMPARE(stored(collection, key, id), atRest);
    const Reply cleared = send("PUT", one, {{key, ""}}, m_admin);
    QCOMPARE(cleared.status, 200);
    QCOMPARE(cleared.object().value(flag), QJsonValue(false));
    QCOMPARE(stored(collection, key, id), QString());
}

void TestProviderCollections::secretMustBeText()
{
    for (const QJsonValue &bad : {QJsonValue(QJsonObject{{"a", 1}}), QJsonValue(12), QJsonValue(true)}) {
        const Reply reply = send("POST", "toll-providers", {{"name", "Bad"}, {"password", bad}}, m_admin);
        QCOMPARE(reply.status, 400);
    }
}

void TestProviderCollections::apiKeysAreMadeByTheServer()
{
    const Reply created = send("POST", "api-keys", {{"name", "Nightly sync"}, {"type", "Write"}, {"service", "ApiV1"},
                                                    {"active", true}}, m_admin);
    QCOMPARE(created.status, 200);
    const QString key = created.object().value("apiKey").toString();
    const qint64 id = created.object().value("id").toInteger();
    QVERIFY2(key.size() >= 32, qPrintable(key));
    // Kept only as its hash; shown once, in the answer that made it.
    QCOMPARE(stored("api-keys", "apiKey", id),
             QStringLiteral("sha256$") + QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex());
    const Reply read = get(QStringLiteral("api-keys/%1").arg(id));
    QVERIFY(!read.body.contains(key.toUtf8()));
    QCOMPARE(read.object().value("hasApiKey"), QJsonValue(true));
    // Nobody chooses a key of their own.
    QCOMPARE(send("POST", "api-keys", {{"name", "Mine"}, {"apiKey", "known-key"}}, m_admin).status, 400);
    QCOMPARE(send("PUT", QStringLiteral("api-keys/%1").arg(id), {{"apiKey", "known-key"}}, m_admin).status, 400);
    QCOMPARE(send("PUT", QStringLiteral("api-keys/%1").arg(id), {{"name", "Nightly sync 2"}}, m_admin).status, 200);
    QCOMPARE(stored("api-keys", "apiKey", id),
             QStringLiteral("sha256$") + QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex());
}

void TestProviderCollections::eldAccountIsThePickersOne()
{
    const Reply created = send("POST", "eld-providers",
                               {{"name", "Rovilo Night Shift"}, {"provider", "ELD"}, {"active", true},
                                {"host", "https://night.rovilo.example"}, {"login", "night@northwind.example"},
                                {"password", "night-pass-7"}},
                               m_admin);
    QVERIFY2(created.status == 200 || created.status == 201, created.body.constData());
    const qint64 id = created.object().value("id").toInteger();

    const auto pickerIds = [this](const QString &owner) {
        QList<qint64> ids;
        for (const QJsonValue &row : get(owner + QStringLiteral("/eld-providers")).json().array())
            ids.append(row.toObject().value("id").toInteger());
        return ids;
    };
    QVERIFY(pickerIds("drivers").contains(id));
    QVERIFY(pickerIds("trucks").contains(id));

    // The ELD application's access carries the password enciphered, as it is kept.
    const Reply access = get(QStringLiteral("main/rovilo-view/%1").arg(id));
    QCOMPARE(access.status, 200);
    const QJsonObject account = access.json().array().first().toObject();
    QCOMPARE(account.value("login").toString(), QStringLiteral("night@northwind.example"));
    const standin::ProtectedValueCipher cipher(m_server.sharedConstant(), m_server.sharedSuffix());
    QCOMPARE(cipher.decryptFromBase64(account.value("password").toString()), QStringLiteral("night-pass-7"));

    // Switched off through the preferences' collection, the pickers drop it.
    QCOMPARE(send("PUT", QStringLiteral("eld-providers/%1").arg(id), {{"active", false}}, m_admin).status, 200);
    QVERIFY(!pickerIds("drivers").contains(id));
    QCOMPARE(get(QStringLiteral("main/rovilo-view/%1").arg(id)).status, 404);
}

QTEST_GUILESS_MAIN(TestProviderCollections)
#include "tst_providercollections.moc"
