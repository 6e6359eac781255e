// The stand-in's staff users over real HTTP on 127.0.0.1: who may change a
// user's login, type and rights, the values it refuses, the sign-in account of a
// system user (its next token carries the saved type and rights), and the
// companies whose staff charges have a default account.
#include "standinserver.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using Headers = QList<StandInServer::Header>;
using Reply = StandInServer::Reply;

class TestStaffUsers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void refusals_data();
    void refusals();
    void typeTravelsAsKeyText();
    void accountFollowsTheRecord();
    void namesFollowTheFullName_data();
    void namesFollowTheFullName();
    void loginsOfOtherMembers_data();
    void loginsOfOtherMembers();
    void companiesWithCharges();
    void recurringChargesAndCounters();

private:
    Reply send(const Headers &session, const QByteArray &method, const QString &path, const QJsonObject &body) const
    {
        Headers headers = session;
        headers.append(StandInServer::Header("Content-Type", "application/json"));
        return m_server.call(method, path, QJsonDocument(body).toJson(QJsonDocument::Compact), headers);
    }
    QJsonObject stored(const QString &path) const
    {
        return m_server.call("GET", path + QStringLiteral("?extraData=true"), {}, m_admin).object();
    }
    qint64 createUser(const QJsonObject &body) const
    {
        const Reply reply = send(m_admin, "POST", QStringLiteral("users"), body);
        return reply.status == 200 ? reply.object().value("id").toInteger() : 0;
    }

    StandInServer m_server;
    Headers m_admin;
};

namespace {

// A mask holding exactly the given right numbers (highest bit of each byte first).
QString maskOf(const QList<int> &rights)
{
    int highest = 0;
    for (int right : rights)
        highest = qMax(highest, right);
    QByteArray bytes(highest / 8 + 1, '\0');
    for (int right : rights)
        bytes[right / 8] = char(uchar(bytes[right / 8]) | (0x80 >> (right % 8)));
    return QString::fromLatin1(bytes.toHex());
}

constexpr int kDriversView = 1;
constexpr int kDriversAdd = 2;
constexpr int kPartsView = 137;
// A staff manager: he keeps the staff records and their logins, and holds no order right.
constexpr char kManager[] = "staff.manager@northwind.example";
const QStringList kManagerKeys{"users_view", "users_add", "users_edit", "systemusers_edit", "drivers_view"};
// An account of the company with a user record of no one's: its login is a member's.
constexpr char kMember[] = "member@northwind.example";

} // namespace

void TestStaffUsers::initTestCase()
{
    QVERIFY2(m_server.isRunning(), qPrintable(m_server.errorString()));
    m_admin = StandInServer::sessionHeaders(m_server.signIn(QLatin1String(StandInServer::kAdministrator),
                                                            m_server.demoPassword(),
                                                            QLatin1String(StandInServer::kFreightTenant)));
    QVERIFY(!m_admin.isEmpty());
}

void TestStaffUsers::refusals_data()
{
    QTest::addColumn<QStringList>("callerKeys");
    QTest::addColumn<QString>("targetType");
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<int>("status");
    const QStringList manager{"users_view", "users_edit", "systemusers_edit", "drivers_view"};
    QTest::newRow("no edit right") << QStringList{"users_view"} << QString("Safety") << QJsonObject{{"name", "Changed"}} << 403;
    QTest::newRow("plain field without 253") << QStringList{"users_view", "users_edit"} << QString("Safety")
                                             << QJsonObject{{"name", "Changed"}} << 200;
    QTest::newRow("rights without 253") << QStringList{"users_view", "users_edit"} << QString("Safety")
                                        << QJsonObject{{"rights", maskOf({kDriversView})}} << 403;
    QTest::newRow("login without 253") << QStringList{"users_view", "users_edit"} << QString("Safety")
                                       << QJsonObject{{"email", "other@example.com"}} << 403;
    QTest::newRow("limit without 253") << QStringList{"users_view", "users_edit"} << QString("Safety")
                                       << QJsonObject{{"expressCodesLimit", 5000}} << 403;
    QTest::newRow("manager makes an administrator") << manager << QString("Safety") << QJsonObject{{"type", "Administrator"}} << 403;
    QTest::newRow("manager makes an administrator by number") << manager << QString("Safety") << QJsonObject{{"type", 4}} << 403;
    QTest::newRow("manager grants a right he lacks") << manager << QString("Safety")
                                                     << QJsonObject{{"rights", maskOf({kDriversView, kDriversAdd})}}
                                                     << 403;
    QTest::newRow("manager grants a right he holds") << manager << QString("Safety") << QJsonObject{{"rights", maskOf({kDriversView})}}
                                                     << 200;
    QTest::newRow("unknown type") << QStringList{} << QString("Safety") << QJsonObject{{"type", "Boss"}} << 400;
    QTest::newRow("rights past the catalogue") << QStringList{} << QString("Safety") << QJsonObject{{"rights", maskOf({300})}} << 400;
    QTest::newRow("rights not hex") << QStringList{} << QString("Safety") << QJsonObject{{"rights", "zz"}} << 400;
    QTest::newRow("rights null") << QStringList{} << QString("Safety") << QJsonObject{{"rights", QJsonValue::Null}} << 400;
    QTest::newRow("manager changes an administrator's login")
        << manager << QString("Administrator") << QJsonObject{{"email", "mine@example.com"}} << 403;
    QTest::newRow("manager renames an administrator") << manager << QString("Administrator")
                                                      << QJsonObject{{"title", "Owner"}} << 200;
}

void TestStaffUsers::refusals()
{
    QFETCH(QStringList, callerKeys);
    QFETCH(QString, targetType);
    QFETCH(QJsonObject, body);
    QFETCH(int, status);
    const qint64 id = createUser({{"name", "Target User"}, {"type", targetType}, {"rights", ""}, {"systemUser", false},
                                  {"expressCodesLimit", 1000}});
    QVERIFY(id > 0);
    const QString path = QStringLiteral("users/%1").arg(id);
    const QJsonObject before = stored(path);
    const Headers caller = callerKeys.isEmpty()
                               ? m_admin
                               : m_server.sessionHolding(QStringLiteral("manager@northwind.example"), callerKeys);
    QVERIFY(!caller.isEmpty());
    const Reply reply = send(caller, "PUT", path, body);
    QCOMPARE(reply.status, status);
    const QJsonObject after = stored(path);
    if (status != 200) {
        QVERIFY(!reply.object().value("message").toString().isEmpty());
        QCOMPARE(after, before);
        return;
    }
    for (auto it = body.constBegin(); it != body.constEnd(); ++it)
        QCOMPARE(after.value(it.key()), it.value());
}

void TestStaffUsers::typeTravelsAsKeyText()
{
    const qint64 id = createUser({{"name", "Number Type"}, {"type", 1}});
    QVERIFY(id > 0);
    QCOMPARE(stored(QStringLiteral("users/%1").arg(id)).value("type"), QJsonValue("Dispatcher"));
    // The coordinator look-ups filter by number and still find the stored key.
    const QString search = QString::fromUtf8(QUrl::toPercentEncoding(QStringLiteral("{\"type\":{\"$eq\":\"1\"}}")));
    const Reply list = m_server.call("GET", QStringLiteral("users/list?limit=0&fields=id,type&search=") + search, {},
                                     m_admin);
    QCOMPARE(list.status, 200);
    bool found = false;
    for (const QJsonValue &row : list.object().value("items").toArray()) {
        QCOMPARE(row.toObject().value("type"), QJsonValue("Dispatcher"));
        found = found || row.toObject().value("id").toInteger() == id;
    }
    QVERIFY(found);
}

void TestStaffUsers::accountFollowsTheRecord()
{
    const QString email = QStringLiteral("ann.shop@northwind.example");
    const qint64 id = createUser({{"name", "Ann Shop"}, {"email", email}, {"systemUser", true}, {"type", "ShopUser"},
                                  {"rights", maskOf({kPartsView})}});
    QVERIFY(id > 0);
    const QString path = QStringLiteral("users/%1").arg(id);
    const qint64 account = stored(path).value("accountId").toInteger();
    QVERIFY(account > 0);
    // No password until she sets one.
    QCOMPARE(stored(path).value("extraData").toObject().value("userPasswordCreated"), QJsonValue(false));
    QVERIFY(m_server.signIn(email, m_server.demoPassword(), QLatin1String(StandInServer::kFreightTenant)).isEmpty());

    // She sets her password the way "Forgot password?" does.
    QCOMPARE(m_server.callJson("POST", QStringLiteral("auth/reset-password"), {{"email", email}}).status, 200);
    const QString code = m_server.lastCode(email);
    QVERIFY(!code.isEmpty());
    const QString password = QStringLiteral("Shop-floor-2026!");
    const Reply confirmed = m_server.callJson("POST", QStringLiteral("auth/confirm-reset-password"),
                                              {{"email", email}, {"password", password}, {"verificationCode", code}});
    QVERIFY2(confirmed.status == 200, confirmed.body.constData());
    QCOMPARE(stored(path).value("extraData").toObject().value("userPasswordCreated"), QJsonValue(true));

    const auto session = [&] {
        return StandInServer::sessionHeaders(m_server.signIn(email, password,
                                                             QLatin1String(StandInServer::kFreightTenant)));
    };
    Headers ann = session();
    QVERIFY(!ann.isEmpty());
    QCOMPARE(m_server.call("GET", QStringLiteral("parts/list?limit=1"), {}, ann).status, 200);
    QCOMPARE(m_server.call("GET", QStringLiteral("drivers/list?limit=1"), {}, ann).status, 403);

    // The saved rights are what her next token carries.
    QCOMPARE(send(m_admin, "PUT", path, {{"rights", maskOf({kDriversView})}}).status, 200);
    ann = session();
    QCOMPARE(m_server.call("GET", QStringLiteral("drivers/list?limit=1"), {}, ann).status, 200);
    QCOMPARE(m_server.call("GET", QStringLiteral("parts/list?limit=1"), {}, ann).status, 403);

    // A new login has no password yet; the old one no longer reaches the company.
    QCOMPARE(send(m_admin, "PUT", path, {{"email", "ann.lee@northwind.example"}}).status, 200);
    QVERIFY(stored(path).value("accountId").toInteger() != account);
    QCOMPARE(stored(path).value("extraData").toObject().value("userPasswordCreated"), QJsonValue(false));
    QVERIFY(m_server.signIn(email, password, QLatin1String(StandInServer::kFreightTenant)).isEmpty());
}

// The editor keeps a staff user's full name; his first and last names, which the
// accounting export names him by, are the full name's first word and the rest, as
// the name is now: on an add (names sent along are not his) and on a rename, and a
// write that keeps the name keeps them.
void TestStaffUsers::namesFollowTheFullName_data()
{
    QTest::addColumn<QJsonObject>("added");
    QTest::addColumn<QJsonObject>("written"); // after the add; empty: none
    QTest::addColumn<QString>("firstName");
    QTest::addColumn<QString>("lastName");
    QTest::newRow("added") << QJsonObject{{"name", "Ada Lovelace Byron"}, {"firstName", "Typed"}} << QJsonObject()
                           << "Ada" << "Lovelace Byron";
    QTest::newRow("renamed") << QJsonObject{{"name", "Ada Lovelace"}} << QJsonObject{{"name", "  Grace   Hopper "}}
                             << "Grace" << "Hopper";
    QTest::newRow("one word") << QJsonObject{{"name", "Ada Lovelace"}} << QJsonObject{{"name", "Cher"}} << "Cher"
                              << "";
    QTest::newRow("name kept") << QJsonObject{{"name", "Ada Lovelace"}} << QJsonObject{{"title", "Bookkeeper"}}
                               << "Ada" << "Lovelace";
}

void TestStaffUsers::namesFollowTheFullName()
{
    QFETCH(QJsonObject, added);
    QFETCH(QJsonObject, written);
    QFETCH(QString, firstName);
    QFETCH(QString, lastName);
    const qint64 id = createUser(added);
    QVERIFY(id > 0);
    const QString path = QStringLiteral("users/%1").arg(id);
    if (!written.isEmpty())
        QCOMPARE(send(m_admin, "PUT", path, written).status, 200);
    const QJsonObject record = stored(path);
    QCOMPARE(record.value("firstName").toString(), firstName);
    QCOMPARE(record.value("lastName").toString(), lastName);

    // The staff export names him so.
    const Reply companies = m_server.call("GET", QStringLiteral("companies/list?fields=id&limit=1"), {}, m_admin);
    const qint64 company = companies.object().value("items").toArray().first().toObject().value("id").toInteger();
    const Reply exported = m_server.call("GET", QStringLiteral("quickbooks/staff-export/%1?ids=%2").arg(company).arg(id),
                                         {}, m_admin);
    QCOMPARE(exported.status, 200);
    const QJsonObject row = exported.json().array().first().toObject();
    QCOMPARE(row.value("firstName").toString(), firstName);
    QCOMPARE(row.value("lastName").toString(), lastName);
}

void TestStaffUsers::loginsOfOtherMembers_data()
{
    QTest::addColumn<QStringList>("callerKeys"); // empty: the administrator
    QTest::addColumn<QJsonObject>("target");     // a record the administrator makes first; empty: "path"
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<QJsonObject>("saved");      // what the record holds after a write that went through
    // The account whose next sign-in is tried, a list it reads and its answer.
    QTest::addColumn<QString>("watched");
    QTest::addColumn<QString>("probe");
    QTest::addColumn<int>("probeStatus");
    const QString manager = QLatin1String(kManager);
    const QString admin = QLatin1String(StandInServer::kAdministrator);
    const QString dispatcher = QLatin1String(StandInServer::kDispatcher);
    const QString member = QLatin1String(kMember);
    const QStringList administrator;
    // He keeps the staff records but not their logins.
    const QStringList clerk{"users_view", "users_edit"};
    const QJsonObject none;
    const QJsonObject plain{{"name", "Plain Record"}, {"email", member}, {"systemUser", false}, {"type", "Dispatcher"},
                            {"rights", maskOf({kPartsView})}};

    QTest::newRow("manager points the dispatcher at his own login")
        << kManagerKeys << none << QByteArray("PUT") << QString("users/2") << QJsonObject{{"email", manager}} << 403
        << none << manager << QString("orders/list?limit=1") << 403;
    QTest::newRow("manager points a new record at the administrator")
        << kManagerKeys << none << QByteArray("POST") << QString("users")
        << QJsonObject{{"name", "Eve Trial"}, {"email", admin}, {"systemUser", true}, {"type", "Trial"}, {"rights", ""}}
        << 403 << none << admin << QString("users/1") << 200;
    QTest::newRow("manager points the dispatcher at a new login")
        << kManagerKeys << none << QByteArray("PUT") << QString("users/2")
        << QJsonObject{{"email", "fresh.login@northwind.example"}} << 403 << none << QString() << QString() << 0;
    QTest::newRow("manager makes a member's login a system user")
        << kManagerKeys << plain << QByteArray("PUT") << QString() << QJsonObject{{"systemUser", true}} << 403 << none
        << member << QString("parts/list?limit=1") << 403;
    QTest::newRow("manager makes a new administrator login")
        << kManagerKeys << none << QByteArray("POST") << QString("users")
        << QJsonObject{{"name", "New Boss"}, {"email", "new.boss@northwind.example"}, {"systemUser", true},
                       {"type", "Administrator"}}
        << 403 << none << QString() << QString() << 0;
    QTest::newRow("manager gives a new login a right he lacks")
        << kManagerKeys << none << QByteArray("POST") << QString("users")
        << QJsonObject{{"name", "New Hand"}, {"email", "new.hand@northwind.example"}, {"systemUser", true},
                       {"type", "Dispatcher"}, {"rights", maskOf({kPartsView})}}
        << 403 << none << QString() << QString() << 0;
    QTest::newRow("manager gives a new login rights he holds")
        << kManagerKeys << none << QByteArray("POST") << QString("users")
        << QJsonObject{{"name", "Second Hand"}, {"email", "second.hand@northwind.example"}, {"systemUser", true},
                       {"type", "Dispatcher"}, {"rights", maskOf({kDriversView})}}
        << 200 << none << QString() << QString() << 0;
    QTest::newRow("administrator gives a record a member's login")
        << administrator << plain << QByteArray("PUT") << QString() << QJsonObject{{"systemUser", true}} << 200
        << QJsonObject{{"systemUser", true}} << member << QString("parts/list?limit=1") << 200;

    // A value is read as the record keeps it, whatever form it comes in.
    for (const QJsonValue &yes : {QJsonValue(1), QJsonValue("1"), QJsonValue("true"), QJsonValue("TRUE")}) {
        const QString form = QString::fromUtf8(QJsonDocument(QJsonArray{yes}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
        QTest::addRow("manager links his own login, system user %s", qPrintable(form))
            << kManagerKeys << none << QByteArray("PUT") << QString("users/2")
            << QJsonObject{{"email", manager}, {"systemUser", yes}} << 403 << none << manager
            << QString("orders/list?limit=1") << 403;
        QTest::addRow("manager makes a member's login a system user %s", qPrintable(form))
            << kManagerKeys << plain << QByteArray("PUT") << QString() << QJsonObject{{"systemUser", yes}} << 403
            << none << member << QString("parts/list?limit=1") << 403;
        QTest::addRow("manager points a new system user %s at the administrator", qPrintable(form))
            << kManagerKeys << none << QByteArray("POST") << QString("users")
            << QJsonObject{{"name", "Eve Trial"}, {"email", admin}, {"systemUser", yes}, {"type", "Trial"}} << 403
            << none << admin << QString("users/1") << 200;
    }
    // A field name is matched as the record matches it, in any capitals.
    QTest::newRow("clerk points the dispatcher at his own login as EMAIL")
        << clerk << none << QByteArray("PUT") << QString("users/2") << QJsonObject{{"EMAIL", manager}} << 403 << none
        << manager << QString("orders/list?limit=1") << 403;
    QTest::newRow("manager points the dispatcher at his own login as Email")
        << kManagerKeys << none << QByteArray("PUT") << QString("users/2") << QJsonObject{{"Email", manager}} << 403
        << none << manager << QString("orders/list?limit=1") << 403;
    QTest::newRow("clerk makes the dispatcher an administrator as Type")
        << clerk << none << QByteArray("PUT") << QString("users/2") << QJsonObject{{"Type", "Administrator"}} << 403
        << none << dispatcher << QString("users/list?limit=1") << 403;
    QTest::newRow("manager makes the dispatcher an administrator as TYPE by number")
        << kManagerKeys << none << QByteArray("PUT") << QString("users/2") << QJsonObject{{"TYPE", 4}} << 403 << none
        << dispatcher << QString("users/list?limit=1") << 403;
    QTest::newRow("clerk grants the dispatcher a right as RIGHTS")
        << clerk << none << QByteArray("PUT") << QString("users/2") << QJsonObject{{"RIGHTS", maskOf({kPartsView})}}
        << 403 << none << dispatcher << QString("parts/list?limit=1") << 403;
    QTest::newRow("manager grants the dispatcher a right he lacks as Rights")
        << kManagerKeys << none << QByteArray("PUT") << QString("users/2")
        << QJsonObject{{"Rights", maskOf({kPartsView})}} << 403 << none << dispatcher << QString("parts/list?limit=1")
        << 403;
    QTest::newRow("manager makes a member's login a system user as SystemUser")
        << kManagerKeys << plain << QByteArray("PUT") << QString() << QJsonObject{{"SystemUser", true}} << 403 << none
        << member << QString("parts/list?limit=1") << 403;
    QTest::newRow("manager makes a new administrator login in other capitals")
        << kManagerKeys << none << QByteArray("POST") << QString("users")
        << QJsonObject{{"name", "New Boss"}, {"EMAIL", "new.boss@northwind.example"}, {"SYSTEMUSER", "1"},
                       {"Type", "Administrator"}}
        << 403 << none << QString() << QString() << 0;
    QTest::newRow("clerk sets the account a record signs in with as ACCOUNTID")
        << clerk << none << QByteArray("PUT") << QString("users/2") << QJsonObject{{"ACCOUNTID", 1}} << 403 << none
        << dispatcher << QString("orders/list?limit=1") << 200;
    QTest::newRow("administrator gives a record a member's login in other capitals")
        << administrator << plain << QByteArray("PUT") << QString() << QJsonObject{{"SYSTEMUSER", "true"}} << 200
        << QJsonObject{{"systemUser", true}} << member << QString("parts/list?limit=1") << 200;
    QTest::newRow("administrator names the type by number in other capitals")
        << administrator << plain << QByteArray("PUT") << QString() << QJsonObject{{"Type", 2}} << 200
        << QJsonObject{{"type", "Safety"}} << QString() << QString() << 0;

    // Switching a login off locks its account out: it needs right 253, and an
    // administrator's login is switched off only by an administrator.
    struct SwitchOff
    {
        const char *who;
        QStringList keys;
        const char *target;
        QString path;
        QJsonObject body;
        QString account;
        QString probe;
    };
    const QList<SwitchOff> switchOffs{
        {"clerk", clerk, "the administrator", QString("users/1"), {{"systemUser", false}}, admin, QString("users/1")},
        {"clerk", clerk, "the dispatcher", QString("users/2"), {{"systemUser", "0"}}, dispatcher, QString("orders/list?limit=1")},
        {"clerk", clerk, "the dispatcher as SYSTEMUSER", QString("users/2"), {{"SYSTEMUSER", 0}}, dispatcher,
         QString("orders/list?limit=1")},
        {"clerk", clerk, "the dispatcher as SystemUser", QString("users/2"), {{"SystemUser", "false"}}, dispatcher,
         QString("orders/list?limit=1")},
        {"manager", kManagerKeys, "the administrator", QString("users/1"), {{"systemUser", false}}, admin, QString("users/1")},
        {"manager", kManagerKeys, "the administrator as Systemuser", QString("users/1"), {{"Systemuser", "0"}}, admin,
         QString("users/1")},
    };
    for (const SwitchOff &row : switchOffs) {
        QTest::addRow("%s switches off the login of %s", row.who, row.target)
            << row.keys << none << QByteArray("PUT") << row.path << row.body << 403 << none << row.account << row.probe
            << 200;
    }
    QTest::newRow("manager switches off a dispatcher's login")
        << kManagerKeys
        << QJsonObject{{"name", "Leaving Hand"}, {"email", "leaving.hand@northwind.example"}, {"systemUser", true},
                       {"type", "Dispatcher"}, {"rights", maskOf({kDriversView})}}
        << QByteArray("PUT") << QString() << QJsonObject{{"systemUser", "0"}} << 200 << QJsonObject{{"systemUser", false}}
        << QString() << QString() << 0;
}

void TestStaffUsers::loginsOfOtherMembers()
{
    QFETCH(QStringList, callerKeys);
    QFETCH(QJsonObject, target);
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(QJsonObject, body);
    QFETCH(int, status);
    QFETCH(QJsonObject, saved);
    QFETCH(QString, watched);
    QFETCH(QString, probe);
    QFETCH(int, probeStatus);
    // The member reads drivers and no parts until a record gives his login other rights.
    QVERIFY(!m_server.sessionHolding(QLatin1String(kMember), {"drivers_view"}).isEmpty());
    const Headers caller = callerKeys.isEmpty() ? m_admin : m_server.sessionHolding(QLatin1String(kManager), callerKeys);
    QVERIFY(!caller.isEmpty());
    if (!target.isEmpty()) {
        const qint64 id = createUser(target);
        QVERIFY(id > 0);
        path = QStringLiteral("users/%1").arg(id);
    }
    const auto total = [&] { return m_server.call("GET", "users/list?limit=1", {}, m_admin).object().value("total"); };
    const QJsonValue totalBefore = total();
    const QJsonObject before = method == "PUT" ? stored(path) : QJsonObject();

    const Reply reply = send(caller, method, path, body);
    QVERIFY2(reply.status == status, reply.body.constData());
    if (status != 200) {
        QVERIFY(!reply.object().value("message").toString().isEmpty());
        QCOMPARE(total(), totalBefore);
        if (method == "PUT")
            QCOMPARE(stored(path), before);
    }
    const QJsonObject after = method == "PUT" ? stored(path) : QJsonObject();
    for (auto it = saved.constBegin(); it != saved.constEnd(); ++it)
        QCOMPARE(after.value(it.key()), it.value());
    if (!watched.isEmpty()) {
        const Headers next = StandInServer::sessionHeaders(
            m_server.signIn(watched, m_server.demoPassword(), QLatin1String(StandInServer::kFreightTenant)));
        QVERIFY(!next.isEmpty());
        QCOMPARE(m_server.call("GET", probe, {}, next).status, probeStatus);
    }
}

void TestStaffUsers::companiesWithCharges()
{
    const Reply reply = m_server.call("GET", QStringLiteral("quickbooks-providers/companies-with-charges"), {}, m_admin);
    QCOMPARE(reply.status, 200);
    const QJsonArray rows = reply.object().value("items").toArray();
    // The demo's first invoicing company has a default staff charges account; the second has none.
    QCOMPARE(rows.size(), 1);
    const qint64 company = rows.first().toObject().value("id").toInteger();
    QVERIFY(company > 0);
    const Reply companies = m_server.call("GET", QStringLiteral("companies/list?limit=2&sort=id||ASC&fields=id"), {},
                                          m_admin);
    QCOMPARE(companies.object().value("items").toArray().first().toObject().value("id").toInteger(), company);

    const Headers outsider = m_server.sessionHolding(QStringLiteral("outsider@northwind.example"), {"drivers_view"});
    QCOMPARE(m_server.call("GET", QStringLiteral("quickbooks-providers/companies-with-charges"), {}, outsider).status,
             403);
}

void TestStaffUsers::recurringChargesAndCounters()
{
    const qint64 id = createUser({{"name", "Charged User"}, {"type", "Accounting"}});
    QVERIFY(id > 0);
    const QString user = QStringLiteral("users/%1").arg(id);
    const QString today = StandInServer::companyToday().toString(Qt::ISODate);
    const Reply plan = send(m_admin, "POST", user + QStringLiteral("/recurring-charges"),
                            {{"dateFrom", today}, {"recurring", "Monthly"}, {"rate", 20.0}, {"type", "Deduction"},
                             {"description", "Parking"}});
    QCOMPARE(plan.status, 200);
    const auto create = [&] {
        return send(m_admin, "POST", user + QStringLiteral("/recurring-charges/create-charges"), {}).object();
    };
    QCOMPARE(create().value("created").toInt(), 1);
    // Once a day only.
    QCOMPARE(create().value("created").toInt(), 0);
    const QJsonArray charges =
        m_server.call("GET", user + QStringLiteral("/charges/list?limit=0"), {}, m_admin).object().value("items").toArray();
    QCOMPARE(charges.size(), 1);
    QCOMPARE(charges.first().toObject().value("recurringChargeId").toInteger(), plan.object().value("id").toInteger());
    QCOMPARE(m_server.call("GET", user + QStringLiteral("/counters"), {}, m_admin).object(),
             (QJsonObject{{"charges", 1}, {"recurringCharges", 1}, {"settlements", 0}}));
}

QTEST_GUILESS_MAIN(TestStaffUsers)
#include "tst_staffusers.moc"
