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

// Every test function and data row talks to the one server held in m_server, so records made or
// deleted by one row are still made or deleted for the next. Tests therefore create the records
// they depend on, or take a snapshot just before the step they judge. HTTP replies show what a
// client may see, while stored() looks past them into the database file, and the two views are
// compared with each other.
class TestProviderCollections : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs these slots in the order they are declared, and a slot with a matching _data
    // slot once per row. administratorsOnly() deletes a demo record from each collection it
    // visits, so the slots after it cannot count on finding that record.
    void initTestCase();
    void administratorsOnly_data();
    void administratorsOnly();
    void secretsAreWriteOnly_data();
    void secretsAreWriteOnly();
    void secretMustBeText();
    void apiKeysAreMadeByTheServer();
    void eldAccountIsThePickersOne();
    void ediRefusals_data();
    void ediRefusals();
    void ediListsFollowRenames();
    void signInPerKind_data();
    void signInPerKind();
    void signInStateRules_data();
    void signInStateRules();

private:
    // Takes the headers by const reference and copies them before adding the content type, so the
    // stored sessions are never altered. An empty body still goes out as "{}", which is what the
    // logout calls send. DELETE requests go through m_server.call() instead and carry no body.
    Reply send(const QByteArray &method, const QString &path, const QJsonObject &body, const Headers &headers) const
    {
        Headers all = headers;
        all.append(StandInServer::Header("Content-Type", "application/json"));
        return m_server.call(method, path, QJsonDocument(body).toJson(QJsonDocument::Compact), all);
    }
    // An empty header list means the administrator, not an anonymous caller. A session that failed
    // to sign in would thus quietly act as the administrator here, which is why sessions are
    // checked for being non-empty. Requests meant to carry no session use m_server.call()
    // directly.
    Reply get(const QString &path, const Headers &headers = {}) const
    {
        return m_server.call("GET", path, {}, headers.isEmpty() ? m_admin : headers);
    }
    // The stored text of one field of one record, as the database keeps it.
    QString stored(const QString &collection, const QString &field, qint64 id) const;

    // Nothing in this class starts the server; initTestCase() only asks whether it is running.
    StandInServer m_server;
    Headers m_admin;
    Headers m_dispatcher;
    // Same account name as m_admin but signed in to the other tenant, for the checks that records
    // do not cross tenants.
    Headers m_otherAdmin;
};

namespace {

// The state text of a provider page address ("/<word>/authorize?state=...").
QString stateOf(const QByteArray &location)
{
    // The outer QUrl cuts the address down to its query, so "/apex/authorize?state=abc" gives
    // "abc". An address without a state gives an empty string, which the callers check before
    // going on.
    return QUrlQuery(QUrl(QString::fromUtf8(location)).query()).queryItemValue("state");
}

// Asks for a single row in ascending id order, so the result is the lowest id this session can
// see. With no rows, the chain of JSON defaults ends in 0, so a caller has to check for an id
// above 0.
qint64 firstIdOf(const StandInServer &server, const QString &collection, const Headers &headers)
{
    return server.call("GET", collection + QStringLiteral("/list?limit=1&page=1&sort=id||ASC"), {}, headers)
        .object().value("items").toArray().first().toObject().value("id").toInteger();
}

} // namespace

void TestProviderCollections::initTestCase()
{
    // A failure in initTestCase() makes Qt Test skip the remaining test functions, so a server
    // that did not start is reported once, with its own error text.
    QVERIFY2(m_server.isRunning(), qPrintable(m_server.errorString()));
    m_admin = StandInServer::sessionHeaders(m_server.signIn(QString::fromLatin1(StandInServer::kAdministrator),
                                                            m_server.demoPassword(), StandInServer::kFreightTenant));
    m_dispatcher = StandInServer::sessionHeaders(m_server.signIn(QString::fromLatin1(StandInServer::kDispatcher),
                                                                 m_server.demoPassword(), StandInServer::kFreightTenant));
    // Both sessions must exist before any refusal is tested: with an empty dispatcher list, get()
    // would fall back to the administrator and the 403 checks would be asked of the wrong user.
    QVERIFY(!m_admin.isEmpty() && !m_dispatcher.isEmpty());
    // Not checked here; ediRefusals() verifies this session itself before it uses it.
    m_otherAdmin = StandInServer::sessionHeaders(m_server.signIn(QString::fromLatin1(StandInServer::kAdministrator),
                                                                 m_server.demoPassword(), StandInServer::kLogisticsTenant));
}

// Reads the server's SQLite file directly, without HTTP. A file that does not open, a failed
// query, a missing row and a NULL field all come back as an empty string, so a test that relies on
// a value being there must first check that it is not empty.
QString TestProviderCollections::stored(const QString &collection, const QString &field, qint64 id) const
{
    QString value;
    {
        // The inner block matters: the database handle and the query must both be gone before
        // removeDatabase() runs, or Qt warns that the connection is still in use. Removing it on
        // every call is also what lets the fixed connection name be used again.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("provider-records"));
        db.setDatabaseName(m_server.dataFolder() + QStringLiteral("/velquor.sqlite"));
        if (db.open()) {
            QSqlQuery query(db);
            // Collection names use dashes and table names underscores: "eld-providers" is kept in
            // "rec_eld_providers". replace() changes its string in place, hence the copy of the
            // const argument.
            const QString table = QStringLiteral("rec_") + QString(collection).replace(QLatin1Char('-'), QLatin1Char('_'));
            // SQL can bind values but not table or column names, so those two are written into the
            // text in quotes and only the id is bound.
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
    // A collection added to this table needs at least one demo record, since the test fails on an
    // empty list.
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

    // The dispatcher asks for a record that is known to exist, so 403 can only mean the role was
    // refused; an unknown id could have hidden that behind a 404.
    QCOMPARE(get(collection + QStringLiteral("/list?limit=25&page=1"), m_dispatcher).status, 403);
    QCOMPARE(get(QStringLiteral("%1/%2").arg(collection).arg(id), m_dispatcher).status, 403);
    QCOMPARE(send("POST", collection, {{"name", "Sneaky"}}, m_dispatcher).status, 403);
    QCOMPARE(m_server.call("DELETE", QStringLiteral("%1/%2").arg(collection).arg(id), {}, m_dispatcher).status, 403);

    // This answers 200 only if the record is still there, so it also shows that the dispatcher's
    // refused DELETE removed nothing.
    QCOMPARE(m_server.call("DELETE", QStringLiteral("%1/%2").arg(collection).arg(id), {}, m_admin).status, 200);
    QCOMPARE(get(QStringLiteral("%1/%2").arg(collection).arg(id)).status, 404);
}

void TestProviderCollections::secretsAreWriteOnly_data()
{
    QTest::addColumn<QString>("collection");
    // The JSON name of the one secret a row tests. A collection with two secrets, such as a
    // password and an API key, gets a row for each.
    QTest::addColumn<QString>("key");
    // The other fields sent at creation; the test adds the secret itself under the key.
    QTest::addColumn<QJsonObject>("record");
    QTest::newRow("factoring password") << "factoring-providers" << "password"
                                        << QJsonObject{{"provider", "TAFS"}, {"user", "tafs-user"}};
    QTest::newRow("factoring access key") << "factoring-providers" << "accessKey"
                                          << QJsonObject{{"provider", "PorterFreight"}};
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
                                   << QJsonObject{{"name", "Ktag"}, {"provider", "Ktag"}, {"login", "kt"},
                                                  {"startDate", QDate::currentDate().toString(Qt::ISODate)}};
    QTest::newRow("toll API key") << "toll-providers" << "apiKey"
                                  << QJsonObject{{"name", "PrePass"}, {"provider", "PrePass"},
                                                    {"startDate", QDate::currentDate().toString(Qt::ISODate)}};
    QTest::newRow("load board client secret") << "load-board-providers" << "clientSecret"
                                              << QJsonObject{{"name", "DAT two"}, {"provider", "DAT"}, {"clientId", "dat.two@northwind.example"}};
    QTest::newRow("fuel card password") << "fuel-card-providers" << "password"
                                        << QJsonObject{{"name", "Comdata two"}, {"provider", "Comdata"}, {"login", "cd"}};
    QTest::newRow("EDI API key") << "edi-providers" << "apiKey"
                                 << QJsonObject{{"name", "SPS two"}, {"url", "https://edi.example/v1"}};
}

void TestProviderCollections::secretsAreWriteOnly()
{
    QFETCH(QString, collection);
    QFETCH(QString, key);
    QFETCH(QJsonObject, record);
    // Built from the row's tag, so "ELD API key" gives "s3cret-ELD-API-key". Each row has its own
    // secret, and a match in a reply can only come from the record of that row.
    const QString secret = QStringLiteral("s3cret-") + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-');
    // The name of the yes/no field that stands in for the secret: "emailSmtpPassword" becomes
    // "hasEmailSmtpPassword".
    const QString flag = QStringLiteral("has") + key.left(1).toUpper() + key.mid(1);

    record.insert(key, secret);
    const Reply created = send("POST", collection, record, m_admin);
    QVERIFY2(created.status == 200 || created.status == 201, created.body.constData());
    const qint64 id = created.object().value("id").toInteger();
    QVERIFY(id > 0);

    // Kept enciphered at rest, never in the clear.
    const QString atRest = stored(collection, key, id);
    // Must come first, because stored() returns an empty string on failure and an empty string
    // would pass the next check.
    QVERIFY(!atRest.isEmpty());
    QVERIFY(!atRest.contains(secret));
    // Built from the server's own constant and suffix, so getting the exact secret back shows that
    // the stored text is reversible and complete, not a hash or a shortened copy.
    const standin::ProtectedValueCipher cipher(m_server.sharedConstant(), m_server.sharedSuffix());
    QCOMPARE(cipher.decryptFromBase64(atRest), secret);

    // No reply, list, search or export carries it; each record says whether one is kept.
    const QString one = QStringLiteral("%1/%2").arg(collection).arg(id);
    // Narrows the lists to this record; for id 12 the search is {"id":{"$eq":12}}, percent-encoded
    // because braces and quotes cannot stand in a query. Once encoded, the text contains pieces
    // such as "%22" that a further arg() would take for place markers, so anything added later is
    // joined with +.
    const QString query = QStringLiteral("?limit=0&page=1&search=%1")
                              .arg(QString::fromUtf8(QUrl::toPercentEncoding(QStringLiteral(R"({"id":{"$eq":%1}})").arg(id))));
    // The fourth request names the secret among its fields, to show that asking for it outright
    // does not bring it out either.
    const QList<Reply> replies{created, get(one), get(collection + "/list" + query),
                               get(collection + "/list" + query + "&fields=id," + key + "," + flag),
                               get(collection + query)};
    for (const Reply &reply : replies) {
        QCOMPARE(reply.status, 200);
        // The enciphered text must stay inside as well, not only the clear one.
        QVERIFY2(!reply.body.contains(secret.toUtf8()) && !reply.body.contains(atRest.toUtf8()), reply.body.constData());
    }
    QCOMPARE(get(one).object().value(flag), QJsonValue(true));
    // A single record leaves the key out altogether.
    QVERIFY(!get(one).object().contains(key));
    const QJsonObject listed = get(collection + "/list" + query + "&fields=id," + key + "," + flag)
                                   .object().value("items").toArray().first().toObject();
    QCOMPARE(listed.value(flag), QJsonValue(true));
    // isNull() is true for a JSON null but false for a missing key. A list asked for this field by
    // name must therefore still have the column, with null in it.
    QVERIFY(listed.value(key).isNull());

    // Neither a filter nor a sort may probe it.
    const QString probe = QString::fromUtf8(QUrl::toPercentEncoding(QStringLiteral(R"({"%1":{"$eq":"%2"}})").arg(key, secret)));
    // The filter holds the correct secret, yet the answer has to be 400 and not a match. If the
    // filter ran, a caller could confirm a guess by whether the record came back.
    QCOMPARE(get(collection + "/list?limit=0&page=1&search=" + probe).status, 400);
    // Sorting is refused for the same reason: the order of the rows would tell how the secrets
    // compare.
    QCOMPARE(get(collection + "/list?limit=0&page=1&sort=" + key + "||ASC").status, 400);

    // Exports once with the default columns and once with the secret named as a column.
    for (const QString &fields : {QString(), QStringLiteral("&fields=id,") + key}) {
        // Exports run as jobs: the request is answered with 202 and a description of the job, and
        // jobResult() turns that into the finished file's reply.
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
    // Compares the stored text itself, not what it deciphers to, so the write must have left the
    // field alone.
    QCOMPARE(stored(collection, key, id), atRest);
    // Null counts as "not given". Since lists show the secret as null, a client that sends a
    // listed record back does not wipe it by accident.
    QCOMPARE(send("PUT", one, {{key, QJsonValue::Null}}, m_admin).status, 200);
    QCOMPARE(stored(collection, key, id), atRest);
    const Reply cleared = send("PUT", one, {{key, ""}}, m_admin);
    QCOMPARE(cleared.status, 200);
    QCOMPARE(cleared.object().value(flag), QJsonValue(false));
    QCOMPARE(stored(collection, key, id), QString());

    // Two spellings of the key in one write: the one kept is enciphered all the same.
    const QString again = secret + QStringLiteral("-again");
    // JSON keys are case-sensitive, so "PASSWORD" and "password" travel as two separate entries.
    // The exact spelling has to win, which the "-upper" ending makes visible.
    QCOMPARE(send("PUT", one, {{key.toUpper(), again + QStringLiteral("-upper")}, {key, again}}, m_admin).status, 200);
    const QString kept = stored(collection, key, id);
    // Both values sent contain this text, so the check catches either of them being stored in the
    // clear.
    QVERIFY2(!kept.contains(again), qPrintable(kept));
    QCOMPARE(cipher.decryptFromBase64(kept), again);
}

void TestProviderCollections::secretMustBeText()
{
    // An object, a number and a boolean are each refused, not converted to text. Null is absent
    // from the list because a write treats it as "not given".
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
    // The clear key has to be taken from this reply, since the later checks compare against it. A
    // hash cannot be turned back, so the test hashes the key itself where the other secrets are
    // deciphered.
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
    // Refused even for a record that already has a key. The comparison of the hash further down
    // covers this refused write as well as the rename after it.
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

    // Reads the list offered under "drivers" or "trucks". These replies are a bare JSON array,
    // without the "items" wrapper of the collection lists.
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
    // The reply holds cipher text, so the login can be compared as it stands while the password
    // has to be deciphered first.
    const standin::ProtectedValueCipher cipher(m_server.sharedConstant(), m_server.sharedSuffix());
    QCOMPARE(cipher.decryptFromBase64(account.value("password").toString()), QStringLiteral("night-pass-7"));

    // Switched off through the preferences' collection, the pickers drop it.
    QCOMPARE(send("PUT", QStringLiteral("eld-providers/%1").arg(id), {{"active", false}}, m_admin).status, 200);
    QVERIFY(!pickerIds("drivers").contains(id));
    // An account that is switched off is answered like one that does not exist, not with an empty
    // array.
    QCOMPARE(get(QStringLiteral("main/rovilo-view/%1").arg(id)).status, 404);
}

void TestProviderCollections::ediRefusals_data()
{
    QTest::addColumn<QByteArray>("method");
    // "%provider" and "%partnership" stand for a fresh record of each.
    QTest::addColumn<QString>("path");
    // Values of "%company", "%customer", "%provider" and the other tenant's "%otherCompany",
    // "%otherCustomer", "%otherProvider" are put in for those texts.
    QTest::addColumn<QJsonObject>("body");
    // False sends the request as the administrator of the freight tenant.
    QTest::addColumn<bool>("asDispatcher");
    QTest::addColumn<int>("status");
    // Only a part of the reply's message has to match, so some rows give just the name of the
    // field that must be mentioned.
    QTest::addColumn<QString>("message");
    const QJsonObject provider{{"name", "EDI X"}, {"companyId", "%company"}, {"url", "https://edi.example"}};
    const QJsonObject partnership{{"providerId", "%provider"}, {"customerId", "%customer"}, {"partnershipId", "P-X"},
                                  {"updateInterval", "OneHour"}};
    // Takes the object by value, so the two base records stay as they are. Each row built with it
    // differs from a valid record in one field, which ties the refusal to that field.
    const auto with = [](QJsonObject object, const char *key, const QJsonValue &value) {
        object.insert(QLatin1String(key), value);
        return object;
    };
    // An id of another tenant gets the same message as the made-up id 999999 in the next row, so
    // the answer does not reveal that the record exists elsewhere.
    QTest::newRow("company of another tenant") << QByteArray("POST") << "edi-providers"
        << with(provider, "companyId", "%otherCompany") << false << 400 << "\"companyId\" names no invoicing company";
    QTest::newRow("company of none") << QByteArray("POST") << "edi-providers" << with(provider, "companyId", 999999)
        << false << 400 << "\"companyId\" names no invoicing company";
    QTest::newRow("company id as text") << QByteArray("PUT") << "%provider" << with(provider, "companyId", "abc")
        << false << 400 << "\"companyId\" must be a record id";
    QTest::newRow("file url") << QByteArray("POST") << "edi-providers" << with(provider, "url", "file:///etc/passwd")
        << false << 400 << "\"url\" must be an http or https address";
    QTest::newRow("script url") << QByteArray("PUT") << "%provider" << with(provider, "url", "javascript:alert(1)")
        << false << 400 << "\"url\" must be an http or https address";
    QTest::newRow("no url") << QByteArray("POST") << "edi-providers" << with(provider, "url", QJsonValue::Null)
        << false << 400 << "\"url\" must be an http or https address";
    QTest::newRow("active as text") << QByteArray("PUT") << "%provider" << with(provider, "active", "yes")
        << false << 400 << "active";
    // The body is a valid one, so the role alone is the reason for the refusal.
    QTest::newRow("provider by a dispatcher") << QByteArray("POST") << "edi-providers" << provider << true << 403 << "";
    QTest::newRow("provider of another tenant") << QByteArray("POST") << "edi-partnerships"
        << with(partnership, "providerId", "%otherProvider") << false << 400 << "\"providerId\" names no EDI provider";
    QTest::newRow("customer of none") << QByteArray("PUT") << "%partnership"
        << with(partnership, "customerId", 999999) << false << 400 << "\"customerId\" names no customer";
    QTest::newRow("customer of another tenant") << QByteArray("POST") << "edi-partnerships"
        << with(partnership, "customerId", "%otherCustomer") << false << 400 << "\"customerId\" names no customer";
    QTest::newRow("interval unknown") << QByteArray("POST") << "edi-partnerships"
        << with(partnership, "updateInterval", "Hourly") << false << 400 << "updateInterval";
    // Minutes are accepted as well as keys, but only listed ones: 45 is refused here, while
    // ediListsFollowRenames() writes 60 and gets "OneHour" back.
    QTest::newRow("interval minutes unlisted") << QByteArray("PUT") << "%partnership"
        << with(partnership, "updateInterval", 45) << false << 400 << "updateInterval";
    QTest::newRow("partnership by a dispatcher") << QByteArray("PUT") << "%partnership" << partnership << true << 403 << "";
    // Works because the test gives its fresh provider a partnership before it sends the DELETE.
    QTest::newRow("provider with partnerships") << QByteArray("DELETE") << "%provider" << QJsonObject() << false << 409
        << "The EDI provider still has partnerships";
}

// Each refusal answers with its message and leaves the stored records as they were.
void TestProviderCollections::ediRefusals()
{
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(QJsonObject, body);
    QFETCH(bool, asDispatcher);
    QFETCH(int, status);
    QFETCH(QString, message);
    QVERIFY(!m_otherAdmin.isEmpty());
    // Looked up anew for each row. The other tenant's provider is created here, so its rows do not
    // depend on that tenant having one already.
    const QHash<QString, qint64> ids{
        {"%company", firstIdOf(m_server, "companies", m_admin)},
        {"%customer", firstIdOf(m_server, "customers", m_admin)},
        {"%provider", firstIdOf(m_server, "edi-providers", m_admin)},
        {"%otherCompany", firstIdOf(m_server, "companies", m_otherAdmin)},
        {"%otherCustomer", firstIdOf(m_server, "customers", m_otherAdmin)},
        {"%otherProvider", send("POST", "edi-providers", {{"name", "Elsewhere"}, {"url", "https://edi.example"}},
                                m_otherAdmin).object().value("id").toInteger()},
    };
    // Iterating a QHash yields its values. An id of 0 means that a lookup found nothing or a
    // creation failed.
    for (const qint64 id : ids)
        QVERIFY(id > 0);
    // If both tenants counted from the same number, the "other" id would also name a record of our
    // own, and the cross-tenant rows would prove nothing.
    QVERIFY(ids.value("%otherCompany") != ids.value("%company"));
    // Only a value that is exactly one of the texts is replaced, by its number. toString() gives
    // an empty string for numbers and booleans, so 999999 and 45 stay as they are, and so does the
    // text "abc".
    for (auto it = body.begin(); it != body.end(); ++it) {
        if (ids.contains(it.value().toString()))
            it.value() = ids.value(it.value().toString());
    }
    // A fresh provider with one partnership, so that nothing depends on earlier rows.
    const qint64 provider = send("POST", "edi-providers", {{"name", "EDI FRESH"}, {"companyId", ids.value("%company")},
                                                           {"url", "https://edi.example"}}, m_admin).object().value("id").toInteger();
    const qint64 partnership = send("POST", "edi-partnerships", {{"providerId", provider},
                                                                 {"customerId", ids.value("%customer")},
                                                                 {"partnershipId", "P-FRESH"}}, m_admin)
                                   .object().value("id").toInteger();
    QVERIFY(provider > 0 && partnership > 0);
    // In a path "%provider" means the fresh provider made above, while in a body it is the id of
    // the first one in the list.
    if (path == QLatin1String("%provider"))
        path = QStringLiteral("edi-providers/%1").arg(provider);
    else if (path == QLatin1String("%partnership"))
        path = QStringLiteral("edi-partnerships/%1").arg(partnership);
    // The part before the slash: "edi-providers/12" gives "edi-providers", and a path without an
    // id stays whole.
    const QString collection = path.section(QLatin1Char('/'), 0, 0);
    // Taken after the fresh records were made, so that they are part of it. Sorting by id keeps
    // the order fixed, which lets the two replies be compared byte by byte; an added, removed or
    // visibly changed row would show.
    const QByteArray before = get(collection + QStringLiteral("/list?limit=0&page=1&sort=id||ASC")).body;

    const Reply reply = method == "DELETE" ? m_server.call(method, path, {}, asDispatcher ? m_dispatcher : m_admin)
                                           : send(method, path, body, asDispatcher ? m_dispatcher : m_admin);
    QCOMPARE(reply.status, status);
    QVERIFY2(reply.object().value("message").toString().contains(message), reply.body.constData());
    QCOMPARE(get(collection + QStringLiteral("/list?limit=0&page=1&sort=id||ASC")).body, before);

    // The partnership has to go first, because a provider that still has one is refused with 409.
    // The 200 for the provider also shows that the refused request did not delete it.
    m_server.call("DELETE", QStringLiteral("edi-partnerships/%1").arg(partnership), {}, m_admin);
    QCOMPARE(m_server.call("DELETE", QStringLiteral("edi-providers/%1").arg(provider), {}, m_admin).status, 200);
}

// The lists show the names of the company and the customer as they are now.
void TestProviderCollections::ediListsFollowRenames()
{
    const qint64 company = send("POST", "companies", {{"name", "EDI BILLING OLD"}}, m_admin).object().value("id").toInteger();
    const qint64 customer = send("POST", "customers", {{"name", "EDI SHIPPER OLD"}}, m_admin).object().value("id").toInteger();
    QVERIFY(company > 0 && customer > 0);
    const qint64 provider = send("POST", "edi-providers", {{"name", "EDI RENAMED"}, {"companyId", company},
                                                           {"url", "http://edi.example"}}, m_admin).object().value("id").toInteger();
    const qint64 partnership = send("POST", "edi-partnerships", {{"providerId", provider}, {"customerId", customer},
                                                                 {"partnershipId", "P-RENAME"}, {"updateInterval", 60}},
                                    m_admin).object().value("id").toInteger();
    QVERIFY(provider > 0 && partnership > 0);
    // The three renames come after the partnership was saved, so a name copied into it at that
    // time would show up as the old one.
    QCOMPARE(send("PUT", QStringLiteral("companies/%1").arg(company), {{"name", "EDI BILLING NEW"}}, m_admin).status, 200);
    QCOMPARE(send("PUT", QStringLiteral("customers/%1").arg(customer), {{"name", "EDI SHIPPER NEW"}}, m_admin).status, 200);
    QCOMPARE(send("PUT", QStringLiteral("edi-providers/%1").arg(provider), {{"name", "EDI RENAMED 2"}}, m_admin).status, 200);

    // Finds one record through the list, not by its own address, because the names of related
    // records are what the lists are tested for.
    const auto row = [this](const QString &collection, qint64 id) {
        const QString search = QString::fromUtf8(QUrl::toPercentEncoding(QStringLiteral(R"({"id":{"$eq":%1}})").arg(id)));
        return get(collection + QStringLiteral("/list?limit=0&page=1&search=") + search)
            .object().value("items").toArray().first().toObject();
    };
    QCOMPARE(row("edi-providers", provider).value("companyName").toString(), QStringLiteral("EDI BILLING NEW"));
    const QJsonObject listed = row("edi-partnerships", partnership);
    QCOMPARE(listed.value("customerName").toString(), QStringLiteral("EDI SHIPPER NEW"));
    QCOMPARE(listed.value("providerName").toString(), QStringLiteral("EDI RENAMED 2"));
    // Written as minutes, kept and listed as the interval's key.
    QCOMPARE(listed.value("updateInterval").toString(), QStringLiteral("OneHour"));
    QCOMPARE(listed.value("partnershipId").toString(), QStringLiteral("P-RENAME"));
}


void TestProviderCollections::signInPerKind_data()
{
    QTest::addColumn<QString>("collection");
    QTest::addColumn<QJsonObject>("account");
    // The provider page's word, empty for an account that does not sign in so.
    QTest::addColumn<QString>("word");

    QTest::newRow("Apex factoring") << "factoring-providers" << QJsonObject{{"provider", "Apex"}} << "apex";
    // Same collection as the row before: whether an account signs in through a page depends on its
    // provider, not on the collection.
    QTest::newRow("TAFS factoring") << "factoring-providers" << QJsonObject{{"provider", "TAFS"}} << "";
    QTest::newRow("Gmail") << "email-smtp-providers" << QJsonObject{{"type", 0}, {"authType", "Gmail"}} << "google";
    QTest::newRow("Outlook") << "email-smtp-providers" << QJsonObject{{"type", 0}, {"authType", "Outlook"}}
                             << "outlook";
    QTest::newRow("Microsoft Exchange") << "email-smtp-providers"
                                        << QJsonObject{{"type", 0}, {"authType", "MicrosoftExchange"}} << "microsoft";
    QTest::newRow("Yahoo") << "email-smtp-providers" << QJsonObject{{"type", 0}, {"authType", "Yahoo"}} << "yahoo";
    // A server with its own host, port and user name has no provider page to sign in at.
    QTest::newRow("custom mail server") << "email-smtp-providers"
                                        << QJsonObject{{"type", 0}, {"authType", "Custom"},
                                                       {"emailSmtpHost", "smtp.northwind.example"},
                                                       {"emailSmtpPort", 587}, {"emailSmtpUsername", "mailer"}}
                                        << "";
    QTest::newRow("Motive ELD") << "eld-providers" << QJsonObject{{"name", "Motive fleet"}, {"provider", "Motive"}}
                                << "motive";
    QTest::newRow("Uber Freight") << "load-board-providers"
                                  << QJsonObject{{"name", "Uber board"}, {"provider", "UberFreight"}} << "uberfreight";
}

// One service signs every kind in: administrators of the record's tenant only, at
// the kind's own provider page, "loggedIn" set by Allow alone and cleared by the
// logout; a body never sets it.
void TestProviderCollections::signInPerKind()
{
    QFETCH(QString, collection);
    QFETCH(QJsonObject, account);
    QFETCH(QString, word);

    QJsonObject body = account;
    // Sent on purpose: creation must succeed and yet leave the account signed out.
    body.insert("loggedIn", true);
    const Reply created = send("POST", collection, body, m_admin);
    QCOMPARE(created.status, 200);
    const qint64 id = created.object().value("id").toInteger();
    const QString record = QStringLiteral("%1/%2").arg(collection).arg(id);
    // Asks the server again at each call, so it shows the state at that moment. A missing field
    // counts as false.
    auto loggedIn = [&] { return get(record).object().value("loggedIn").toBool(); };
    QVERIFY(!loggedIn());

    const QString login = record + QStringLiteral("/login");
    // Checked before looking at the word, so even an account without a provider page must refuse
    // the dispatcher with 403.
    QCOMPARE(get(login, m_dispatcher).status, 403);
    // A record of another tenant looks as if it did not exist, so the answer is 404 and not 403.
    QCOMPARE(get(login, m_otherAdmin).status, 404);
    const Reply redirect = get(login);
    if (word.isEmpty()) {
        QCOMPARE(redirect.status, 400);
        return;
    }
    QCOMPARE(redirect.status, 302);
    const QUrl page(QString::fromUtf8(redirect.header("Location")));
    QCOMPARE(page.path(), QStringLiteral("/%1/authorize").arg(word));
    const QString state = stateOf(redirect.header("Location"));
    QVERIFY(!state.isEmpty());
    // Opened without session headers, as the state alone links the page to the account. Viewing
    // the page does not use the state up, since the callback below still accepts it.
    QVERIFY(m_server.call("GET", page.path() + "?state=" + state).body.contains("id=\"allow\""));

    // Another provider's callback does not take the state.
    const QString other = word == QLatin1String("apex") ? QStringLiteral("yahoo") : QStringLiteral("apex");
    QVERIFY(m_server.call("GET", QStringLiteral("/%1/callback?state=%2&allow=1").arg(other, state))
                .header("Location").endsWith("/integrations?connected=0"));
    QVERIFY(!loggedIn());

    // The very state that was just refused elsewhere must still work here, so a callback at the
    // wrong provider neither signs in nor spends it.
    const QString callback = QStringLiteral("/%1/callback?state=%2&allow=1").arg(word, state);
    QVERIFY(m_server.call("GET", callback).header("Location").endsWith("/integrations?connected=1"));
    QVERIFY(loggedIn());
    // Used once: the same state again changes nothing.
    QVERIFY(m_server.call("GET", callback).header("Location").endsWith("/integrations?connected=0"));

    // The write succeeds but the field is passed over, so a body can sign an account out no more
    // than it can sign it in.
    QCOMPARE(send("PUT", record, {{"loggedIn", false}}, m_admin).status, 200);
    QVERIFY(loggedIn());
    QCOMPARE(send("POST", record + QStringLiteral("/logout"), {}, m_dispatcher).status, 403);
    QVERIFY(loggedIn());
    QCOMPARE(send("POST", record + QStringLiteral("/logout"), {}, m_admin).status, 200);
    QVERIFY(!loggedIn());
    // A different capital letter must not get round the rule that a body never sets this field.
    QCOMPARE(send("PUT", record, {{"LoggedIn", true}}, m_admin).status, 200);
    QVERIFY(!loggedIn());
}

void TestProviderCollections::signInStateRules_data()
{
    QTest::addColumn<QString>("query");
    // Seconds between the login request and the callback. The rows cast to qint64 because Qt Test
    // requires each value to have exactly the column's type.
    QTest::addColumn<qint64>("wait");
    QTest::addColumn<bool>("signedIn");

    QTest::newRow("Allow") << "allow=1" << qint64(0) << true;
    // The limit itself still counts: 600 seconds are accepted, and the "expired" row shows that
    // 601 are not.
    QTest::newRow("Allow at the last second") << "allow=1" << qint64(10 * 60) << true;
    QTest::newRow("Deny") << "allow=0" << qint64(0) << false;
    QTest::newRow("expired") << "allow=1" << qint64(10 * 60 + 1) << false;
    // The extra "forged=1" is a mark for the test, which then puts an "x" in front of the state.
    QTest::newRow("forged state") << "allow=1&forged=1" << qint64(0) << false;
}

void TestProviderCollections::signInStateRules()
{
    QFETCH(QString, query);
    QFETCH(qint64, wait);
    QFETCH(bool, signedIn);

    // Each row signs in an account of its own, so "loggedIn" cannot be left over from the row
    // before.
    const Reply created = send("POST", "factoring-providers", {{"provider", "Apex"}}, m_admin);
    const QString record = QStringLiteral("factoring-providers/%1").arg(created.object().value("id").toInteger());
    // Stopped before the state is issued, so that exactly the row's wait lies between login and
    // callback. With a running clock, the 600-second row could slip past the limit.
    m_server.freezeClock(true);
    const QString state = stateOf(get(record + QStringLiteral("/login")).header("Location"));
    QVERIFY(!state.isEmpty());
    m_server.advanceClock(wait);
    const QString used = query.contains("forged") ? QStringLiteral("x") + state : state;
    const QByteArray outcome =
        m_server.call("GET", QStringLiteral("/apex/callback?state=%1&%2").arg(used, query)).header("Location");
    // The clock runs again before the outcome is judged, because a failing check returns at once
    // and would leave it stopped for the rows that follow.
    m_server.freezeClock(false);
    QVERIFY2(outcome.endsWith(signedIn ? "/integrations?connected=1" : "/integrations?connected=0"), outcome.constData());
    // Checked on the record as well as on the redirect, so a refused callback must also have left
    // the account signed out.
    QCOMPARE(get(record).object().value("loggedIn").toBool(), signedIn);
}

// Runs the tests under a QCoreApplication: there is an event loop, but no display is needed.
QTEST_GUILESS_MAIN(TestProviderCollections)
#include "tst_providercollections.moc"
