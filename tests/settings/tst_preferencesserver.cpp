// The stand-in's preferences routes over real HTTP on 127.0.0.1: the bulk save of
// change records with its checks and its configuration event, the operator's
// reload and order numbering, the values the demo seed gives the login reply, the
// images of the invoicing companies and the groups' message templates.
#include "standinserver.h"
#include "testwaits.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QScopeGuard>
#include <QDate>
#include <QTest>

using Headers = QList<StandInServer::Header>;
using Reply = StandInServer::Reply;

namespace {

// Builds one change record of a bulk save. Company 0 is the default and stands for the value kept
// outside the single companies; config() lists such a value as "name/0". With a company id of 12
// the record reads {"key":{"name":...,"companyId":12},"value":...}, the id being a JSON number and
// not text.
QJsonObject change(const QString &name, const QJsonValue &value, qint64 companyId = 0)
{
    return {{"key", QJsonObject{{"name", name}, {"companyId", companyId}}}, {"value", value}};
}

// Compact output, so the bytes can go out as a request body as they are. The braces at the call
// sites, as in json({good, ...}), build the array in place.
QByteArray json(const QJsonArray &array)
{
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

// The boundary stands both in the body built by imageForm and in the Content-Type header that the
// tests add. The two have to match, or the server can't find the part.
const QByteArray kBoundary = "ImageBoundary";

// A multipart body with a single part. The declared type is image/png whatever `data` holds, so a
// row with other bytes is told apart from a PNG by its content alone. The part name and the file
// name are parameters because tests vary them.
QByteArray imageForm(const QByteArray &part, const QByteArray &fileName, const QByteArray &data)
{
    return "--" + kBoundary + "\r\nContent-Disposition: form-data; name=\"" + part + "\"; filename=\"" + fileName
           + "\"\r\nContent-Type: image/png\r\n\r\n" + data + "\r\n--" + kBoundary + "--\r\n";
}

// PNG signature followed by filler up to `size` bytes.
QByteArray pngOfSize(int size)
{
    // The signature is 8 bytes long, so pngOfSize(300) gives 8 bytes of signature and 292 of
    // filler.
    QByteArray bytes("\x89PNG\r\n\x1a\n", 8);
    bytes.append(QByteArray(qMax(0, size - 8), 'x'));
    // For a size under 8 no filler is added and the signature itself is cut, so the result has
    // `size` bytes in that case too.
    return bytes.left(size);
}

} // namespace

// All cases but demoFlagsReadAsThePageReadsThem share one server, and what a case stores stays for
// the next ones. Most cases therefore follow one pattern: note the values with config() and the
// newest event with lastEventId(), send a request, then compare both again. Qt Test runs the slots
// in the order of their declaration, so moving one changes the state it starts from.
class TestPreferencesServer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Has to stay ahead of whoMayWrite, which leaves MapProvider at "v2" while this case expects
    // the seeded "google".
    void seedGivesEveryPageKeyAValue();
    void demoFlagsReadAsThePageReadsThem();
    void bulkStoresTextsAndAnnouncesThem();
    void emptyBodyIsAnEmptyList();
    void badBulksStoreNothing_data();
    void badBulksStoreNothing();
    void whoMayWrite_data();
    void whoMayWrite();
    void reloadConfigAnnouncesAfterAnswering();
    void defaultOrderIdNumbersTheNextOrder();
    void demoCompaniesHaveTheirOwnValues();
    void companyKeysAreAccepted();
    void imageUploads_data();
    void imageUploads();
    void imageRoundTrip();
    void groupTemplates_data();
    void groupTemplates();
    void messagesTakeTheGroupsTemplateFirst_data();
    void messagesTakeTheGroupsTemplateFirst();

private:
    // Sends `body` byte for byte, which lets the tests post text that is no valid JSON. A test
    // that needs another content type, such as the image uploads, calls the server directly.
    Reply post(const QString &path, const QByteArray &body, const Headers &headers) const
    {
        // Works on a copy: the callers pass the shared header members, which would otherwise gain
        // one more Content-Type with each request.
        Headers all = headers;
        all.append(StandInServer::Header("Content-Type", "application/json"));
        return m_server.call("POST", path, body, all);
    }
    // Saves a user in the freight tenant and signs in as that user, returning the login reply from
    // which sessionHeaders() makes the headers. `staff` is set on the user, while the user type
    // and the rights belong to the tenant entry.
    QJsonObject account(const QString &name, int userType, bool staff) const
    {
        const QString email = name + QStringLiteral("@northwind.example");
        m_server.saveUser({{"email", email}, {"password", m_server.demoPassword()}, {"firstName", name}, {"staff", staff},
                           {"tenants", QJsonArray{QJsonObject{{"id", StandInServer::kFreightTenant},
                                                              {"userType", userType},
                                                              {"rights", QString(128, QLatin1Char('f'))}}}}});
        return m_server.signIn(email, m_server.demoPassword(), StandInServer::kFreightTenant);
    }
    // The login reply's configuration: "name/companyId" -> value.
    QHash<QString, QString> config() const
    {
        QHash<QString, QString> values;
        const QJsonObject granted = m_server.signIn(QString::fromLatin1(StandInServer::kAdministrator),
                                                    m_server.demoPassword(), StandInServer::kFreightTenant);
        for (const QJsonValue &entry : granted.value("config").toArray()) {
            const QJsonObject object = entry.toObject();
            // toString() gives an empty string for a JSON number or boolean, so a comparison with
            // "1" also proves that the server sends the value as text. The company id in the key
            // keeps a company's value apart from the general one: "SettlementsHideRate/12" beside
            // "SettlementsHideRate/0".
            values.insert(object["name"].toString() + "/" + QString::number(object["companyId"].toInteger()),
                          object["value"].toString());
        }
        return values;
    }
    // The events stored for the demo company after `afterId`: {action, data}. The
    // stand-in announces a save after it has answered: with `atLeast`, waits until
    // that many are stored (or 10 s have passed).
    QList<QPair<int, QJsonObject>> eventsAfter(qint64 afterId, int atLeast = 0) const;
    // A single read without waiting; eventsAfter() repeats it until enough events are there.
    QList<QPair<int, QJsonObject>> storedEventsAfter(qint64 afterId) const;
    // The mark to take before a request, so that eventsAfter() returns what came later and not the
    // events of earlier cases.
    qint64 lastEventId() const;

    // Declared first, so it is constructed before the other members and destroyed after them.
    StandInServer m_server;
    // Session headers of the three callers, filled once in initTestCase and reused by the cases.
    // m_staffAdmin differs from m_admin by the staff flag, which the operator's routes and keys
    // ask for.
    Headers m_admin;
    Headers m_staffAdmin;
    Headers m_dispatcher;
    // First company in the freight tenant's list. 0 means not found, and initTestCase stops there,
    // since 0 would silently address the general values instead of a company.
    qint64 m_companyId = 0;
    // A company that exists but belongs to the logistics tenant, for checking that an id of
    // another tenant is refused.
    qint64 m_otherTenantsCompanyId = 0;
};

// Prepares the sessions and company ids that the other cases and their _data functions use. When a
// check fails here, Qt Test doesn't run the test functions.
void TestPreferencesServer::initTestCase()
{
    QVERIFY2(m_server.isRunning(), qPrintable(m_server.errorString()));
    m_admin = StandInServer::sessionHeaders(m_server.signIn(QString::fromLatin1(StandInServer::kAdministrator),
                                                            m_server.demoPassword(), StandInServer::kFreightTenant));
    m_dispatcher = StandInServer::sessionHeaders(m_server.signIn(QString::fromLatin1(StandInServer::kDispatcher),
                                                                 m_server.demoPassword(), StandInServer::kFreightTenant));
    // No user seeded by the server is used for the operator: the account is created here, with the
    // staff flag set.
    m_staffAdmin = StandInServer::sessionHeaders(account("operator", 4, true));
    // Checked before the headers are used, so that a failed sign-in shows up here and not as an
    // odd status in a later case.
    QVERIFY(!m_admin.isEmpty() && !m_dispatcher.isEmpty() && !m_staffAdmin.isEmpty());
    const Reply companies = m_server.call("GET", "companies/list?limit=1", {}, m_admin);
    m_companyId = companies.object().value("items").toArray().at(0).toObject().value("id").toInteger();
    QVERIFY(m_companyId > 0);
    // The same administrator signs in to the other tenant; the tenant given at sign-in decides
    // which companies the list returns.
    const Headers logistics = StandInServer::sessionHeaders(m_server.signIn(
        QString::fromLatin1(StandInServer::kAdministrator), m_server.demoPassword(), StandInServer::kLogisticsTenant));
    const Reply theirs = m_server.call("GET", "companies/list?limit=1", {}, logistics);
    m_otherTenantsCompanyId = theirs.object().value("items").toArray().at(0).toObject().value("id").toInteger();
    // The ids have to differ, or the rows about another tenant's company would send the caller's
    // own company and test nothing.
    QVERIFY(m_otherTenantsCompanyId > 0 && m_otherTenantsCompanyId != m_companyId);
}

// Checks that the keys are present under company 0, whatever their value; an empty value passes
// the loop. The key's name is the failure message, so a missing one can be told at once.
void TestPreferencesServer::seedGivesEveryPageKeyAValue()
{
    const QHash<QString, QString> values = config();
    for (const char *name : {"CompanyName", "CompanyID", "OrderAutoPopulateInvoice", "OrderTimeLocationContinuity",
                             "TrailerNotRequired", "DriverNotRequired", "OrderRateConfirmationRequired",
                             "OrderBolPodRequired", "OrderSealNumberRequired", "OrderPlanningTruckLocateHide",
                             "OrderPlanningWeekType", "OrderLocationAddressRequired", "RCCompanyName", "RCAgreement",
                             "TrailerDropLimitation", "ShopMargin", "ShopTaxRate", "ShopMultipointInspectionRequired",
                             "OrderTargetCostPercent", "SettlementsHideYearToDateGross", "SettlementsHideYearToDateNet",
                             "SettlementsHideCutoffDate", "SettlementsExpressCodeComments", "UseWireCodes",
                             "UseChargesCodes", "MapProvider", "SmartRCProvider", "LoginEnabled", "UppercaseFields",
                             "HideShop", "EdiTendersEnabled", "RateConfParserEnabled", "SmartReportEnabled"})
        QVERIFY2(values.contains(QString::fromLatin1(name) + "/0"), name);
    // The values seeded for other reasons stay.
    QCOMPARE(values.value("SmartReportEnabled/0"), QStringLiteral("1"));
    // These exact values hold for the seed only. Later cases overwrite some of them in the shared
    // server.
    QCOMPARE(values.value("OrderBolPodRequired/0"), QStringLiteral("1"));
    QCOMPARE(values.value("CompanyID/0"), QString::number(m_companyId));
    QCOMPARE(values.value("MapProvider/0"), QStringLiteral("google"));
}

// On the demo as ./run starts it every settlement switch is stored as the page
// writes a flag, "1" or "0"; the two the demo turns on read as on.
void TestPreferencesServer::demoFlagsReadAsThePageReadsThem()
{
    // A server of its own with other options than m_server, so neither the settings nor the
    // changes of the other cases reach it.
    const StandInServer demo(StandInServer::Options::asRun());
    QVERIFY2(demo.isRunning(), qPrintable(demo.errorString()));
    const QJsonObject granted = demo.signIn(QString::fromLatin1(StandInServer::kAdministrator), demo.demoPassword(),
                                            StandInServer::kFreightTenant);
    QHash<QString, QString> values;
    for (const QJsonValue &entry : granted.value("config").toArray()) {
        const QString name = entry["name"].toString();
        const QString key = name + "/" + QString::number(entry["companyId"].toInteger());
        values.insert(key, entry["value"].toString());
        // Checks settlement keys of every company in the reply, not just company 0. An empty text
        // or "true" fails, because only the exact texts "0" and "1" are let through.
        if (name.startsWith(u"Settlements"))
            QVERIFY2(entry["value"].toString() == u"0" || entry["value"].toString() == u"1", qPrintable(key));
    }
    QCOMPARE(values.value("SettlementsIncludeDelivered/0"), QStringLiteral("1"));
    QCOMPARE(values.value("SettlementsHighlightUnbilledOrders/0"), QStringLiteral("1"));
}

// One save with a boolean, a fraction, a whole number, a text and a value for one company. It
// shows the text each is stored as: true becomes "1", false "0", 2.5 "2.5" and 7 "7", without a
// trailing ".0".
void TestPreferencesServer::bulkStoresTextsAndAnnouncesThem()
{
    // Taken before the request; after it the mark could already include the event looked for.
    const qint64 last = lastEventId();
    const QJsonArray body{change("UseWireCodes", true), change("ShopMargin", 2.5), change("ShopTaxRate", 7),
                          change("RCCompanyName", "Acme Haulers"), change("SettlementsHideRate", false, m_companyId),
                          change("CompanyID", m_companyId)};
    const Reply reply = post("preferences/bulk", json(body), m_admin);
    QCOMPARE(reply.status, 200);
    const QHash<QString, QString> values = config();
    QCOMPARE(values.value("UseWireCodes/0"), QStringLiteral("1"));
    QCOMPARE(values.value("ShopMargin/0"), QStringLiteral("2.5"));
    QCOMPARE(values.value("ShopTaxRate/0"), QStringLiteral("7"));
    QCOMPARE(values.value("RCCompanyName/0"), QStringLiteral("Acme Haulers"));
    QCOMPARE(values.value(QStringLiteral("SettlementsHideRate/%1").arg(m_companyId)), QStringLiteral("0"));

    // Waits for the event, since the answer to the save can arrive before the event is stored.
    const auto events = eventsAfter(last, 1);
    // Six records make one event, not six.
    QCOMPARE(events.size(), 1);
    QCOMPARE(events.at(0).first, 1001);
    const QJsonArray changed = events.at(0).second.value("changed").toArray();
    // The event lists the records in the order of the request and carries the stored texts, not
    // the values sent. Index 0 is therefore UseWireCodes with "1" for true, and index 4
    // SettlementsHideRate with "0" for false, under its company's id.
    QCOMPARE(changed.size(), body.size());
    QCOMPARE(changed.at(0).toObject(),
             (QJsonObject{{"name", "UseWireCodes"}, {"companyId", 0}, {"value", "1"}}));
    QCOMPARE(changed.at(4).toObject(),
             (QJsonObject{{"name", "SettlementsHideRate"}, {"companyId", m_companyId}, {"value", "0"}}));
}

// A request without a body is taken like "[]": nothing to change, and no error.
void TestPreferencesServer::emptyBodyIsAnEmptyList()
{
    QCOMPARE(post("preferences/bulk", QByteArray(), m_admin).status, 200);
    QCOMPARE(post("preferences/bulk", "[]", m_admin).status, 200);
}

// Each row is a body that has to be refused as a whole. In the rows with a list and one bad
// record, the valid record comes first, so a server that stored records one by one would already
// have written it on meeting the bad one.
void TestPreferencesServer::badBulksStoreNothing_data()
{
    QTest::addColumn<QByteArray>("body");
    const QJsonObject good = change("UseChargesCodes", false);
    QTest::newRow("unknown name") << json({good, change("ServerHost", "http://elsewhere")});
    QTest::newRow("object value") << json({good, change("RCCity", QJsonObject{{"a", 1}})});
    QTest::newRow("list value") << json({good, change("RCCity", QJsonArray{"a"})});
    QTest::newRow("null value") << json({good, change("RCCity", QJsonValue::Null)});
    // An id that none of the tenant's companies is expected to have. The next row uses an id that
    // does exist, but in another tenant; both get the same answer.
    QTest::newRow("no company of the tenant") << json({good, change("SettlementsHideRate", true, 987654)});
    QTest::newRow("another tenant's company")
        << json({good, change("SettlementsHideRate", true, m_otherTenantsCompanyId)});
    // Written out by hand because change() can only produce a numeric company id.
    QTest::newRow("company id as text") << json({good, QJsonObject{{"key", QJsonObject{{"name", "RCZip"}, {"companyId", "1"}}}, {"value", "1"}}});
    QTest::newRow("negative company") << json({good, change("RCZip", "1", -1)});
    QTest::newRow("record no object") << json({good, "UseWireCodes"});
    // Sends the valid record itself instead of a list around it, so only the outer shape is wrong.
    QTest::newRow("not a list") << QJsonDocument(good).toJson();
    QTest::newRow("not JSON") << QByteArray("[{");
    // All records name the same key, with the values "0" to "9999".
    QJsonArray many;
    for (int i = 0; i < 10000; ++i)
        many.append(change("RCZip", QString::number(i)));
    QTest::newRow("10,000 records") << json(many);
}

void TestPreferencesServer::badBulksStoreNothing()
{
    QFETCH(QByteArray, body);
    const QHash<QString, QString> before = config();
    const qint64 last = lastEventId();
    QCOMPARE(post("preferences/bulk", body, m_admin).status, 400);
    // Compares the whole configuration, so a change under any name or company shows, not just one
    // to the names in the request.
    QCOMPARE(config(), before);
    // No waiting, since no event is expected.
    QVERIFY(eventsAfter(last).isEmpty());
}

// Shows two levels of permission: a company value can be written by the administrator but not by
// the dispatcher, and the eight names in the loop only by the operator. Each of these eight gets a
// refused row and then an accepted one, which makes 18 rows with the two at the top.
void TestPreferencesServer::whoMayWrite_data()
{
    QTest::addColumn<QString>("caller");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<int>("status");
    QTest::newRow("dispatcher, company value") << "dispatcher" << "UseWireCodes" << QJsonValue(true) << 403;
    QTest::newRow("administrator, company value") << "admin" << "UseWireCodes" << QJsonValue(false) << 200;
    for (const char *name : {"MapProvider", "SmartRCProvider", "LoginEnabled", "UppercaseFields", "HideShop",
                             "EdiTendersEnabled", "RateConfParserEnabled", "SmartReportEnabled"}) {
        // The two provider names take a text, the others a flag. MapProvider ends in "Provider"
        // and is sent "v2"; HideShop doesn't and is sent true.
        const QJsonValue value = QByteArray(name).endsWith("Provider") ? QJsonValue("v2") : QJsonValue(true);
        QTest::addRow("administrator, %s", name) << "admin" << name << value << 403;
        QTest::addRow("operator, %s", name) << "staff" << name << value << 200;
    }
}

void TestPreferencesServer::whoMayWrite()
{
    QFETCH(QString, caller);
    QFETCH(QString, name);
    QFETCH(QJsonValue, value);
    QFETCH(int, status);
    // Any caller other than "admin" and "staff" gets the dispatcher's session, so a misspelt name
    // in a row would go unnoticed here.
    const Headers headers = caller == "admin" ? m_admin : caller == "staff" ? m_staffAdmin : m_dispatcher;
    // Read before the request, so that a refused write can be compared with what was there and not
    // with a fixed value.
    const QString before = config().value(name + "/0");
    const qint64 last = lastEventId();
    QCOMPARE(post("preferences/bulk", json({change(name, value)}), headers).status, status);
    if (status != 200) {
        QCOMPARE(config().value(name + "/0"), before);
        QVERIFY(eventsAfter(last).isEmpty());
        return;
    }
    // The reply gives texts, so a boolean from the row is first turned into "1" or "0": true is
    // compared as "1", while "v2" is compared as it is.
    QCOMPARE(config().value(name + "/0"), value.isBool() ? QString(value.toBool() ? "1" : "0") : value.toString());
    // Announced once; waited for, so that no later case finds it as its own.
    QCOMPARE(eventsAfter(last, 1).size(), 1);
}

void TestPreferencesServer::reloadConfigAnnouncesAfterAnswering()
{
    const qint64 last = lastEventId();
    QCOMPARE(post("preferences/reload-config", "{}", m_admin).status, 403);
    // A refused reload mustn't announce anything. This also keeps the count below clear, as `last`
    // is not taken again.
    QVERIFY(eventsAfter(last).isEmpty());
    QCOMPARE(post("preferences/reload-config", "{}", m_staffAdmin).status, 200);
    const auto events = eventsAfter(last, 1);
    QCOMPARE(events.size(), 1);
    // The same action number as for a saved change. What tells the two apart is the list: a reload
    // names no changed values, so "changed" is empty.
    QCOMPARE(events.at(0).first, 1001);
    QVERIFY(events.at(0).second.value("changed").toArray().isEmpty());
}

// The number set by the operator becomes the id of the next order created. The administrator sends
// the same valid body first, so the 403 is owed to the caller and not to the content.
void TestPreferencesServer::defaultOrderIdNumbersTheNextOrder()
{
    QCOMPARE(post("preferences/default-order-id", R"({"orderId":70000})", m_admin).status, 403);
    // Zero, a number sent as text, a fraction and a missing field. They go out with the operator's
    // session, which gets past the permission check, so 400 is the verdict on the value.
    for (const QByteArray &bad : {QByteArray(R"({"orderId":0})"), QByteArray(R"({"orderId":"70000"})"),
                                  QByteArray(R"({"orderId":1.5})"), QByteArray("{}")})
        QCOMPARE(post("preferences/default-order-id", bad, m_staffAdmin).status, 400);
    QCOMPARE(post("preferences/default-order-id", R"({"orderId":70000})", m_staffAdmin).status, 200);
    const Reply order = post("orders", R"({"billCustomerName":"Acme","status":"Assigned"})", m_admin);
    // Both statuses count as created; the id is what this case is about.
    QVERIFY2(order.status == 200 || order.status == 201, order.body.constData());
    // Holds as long as no other order is created between setting the number and this one.
    QCOMPARE(order.object().value("id").toInteger(), 70000);
}

void TestPreferencesServer::companyKeysAreAccepted()
{
    const QStringList keys{
        "InvoiceCompanyNotice", "InvoiceNoticeForFactoring", "SettlementsIncludeDelivered", "SettlementsIncludeHold",
        "SettlementsHideGrossPay", "SettlementsHideGrossPayAll", "SettlementsHighlightUnbilledOrders",
        "SettlementsCadvForDrivers", "SettlementsNotIncludeFuelFees", "SettlementsFuelWithoutDiscount",
        "SettlementsShowArpm", "SettlementsShowLoadedTrailer", "SettlementsHideDistance", "SettlementsHideLoadNumber",
        "SettlementsShowEmptyTrailer", "SettlementsShowOrderId", "SettlementsLocWithoutAddr", "SettlementsHideEmptyMove",
        "SettlementsHideTractor", "SettlementsHideRate", "SettlementsShowDriverName", "SettlementsShowFuelDiscount",
        "DirectBillingProviderSubject", "DirectSendOnlyApprovedOrdersFiles", "DirectMergeFiles",
        "InvoiceUseDeviveryDate", "InvoiceDirectNotice", "InvoiceNoticeForDirect", "ShopTaxCode",
        "ShopPartsIncomeAccount", "ShopPartsExpenseAccount", "ShopPartsAssetAccount", "ShopServicesIncomeAccount",
        "BolMailingAddress", "BolMailingCity", "BolMailingState", "BolMailingZip", "BolPhoneNumber", "BolFaxNumber",
        "BolEmail"};
    // Guards the list itself: a key lost or added while editing fails here, before any request.
    QCOMPARE(keys.size(), 40);
    QJsonArray changes;
    // Each value contains its key, as in "BolFaxNumber-value", so a value stored under the wrong
    // key would be noticed.
    for (const QString &key : keys)
        changes.append(change(key, key + "-value", m_companyId));
    const Reply reply = post("preferences/bulk", json(changes), m_admin);
    QVERIFY2(reply.status == 200, reply.body.constData());
    const QHash<QString, QString> values = config();
    for (const QString &key : keys)
        QCOMPARE(values.value(key + "/" + QString::number(m_companyId)), key + "-value");
    // The company's values are its own: company 0 keeps its own.
    QCOMPARE(values.value("BolEmail/0"), QString());
}

// The seed has to make the first two companies distinguishable: the first has a text under each of
// these keys, and the second has a different one or none.
void TestPreferencesServer::demoCompaniesHaveTheirOwnValues()
{
    const Headers &admin = m_admin;
    const QJsonArray companies = m_server.call("GET", "companies/list?limit=0", {}, admin).object().value("items").toArray();
    QVERIFY(companies.size() >= 2);
    const QString first = QString::number(companies.at(0)["id"].toInteger());
    const QString second = QString::number(companies.at(1)["id"].toInteger());
    const QHash<QString, QString> values = config();
    for (const char *key : {"InvoiceCompanyNotice", "InvoiceDirectNotice", "BolMailingAddress", "ShopTaxCode",
                            "ShopPartsIncomeAccount"}) {
        const QString name = QString::fromLatin1(key);
        QVERIFY2(!values.value(name + "/" + first).isEmpty(), key);
        QVERIFY2(values.value(name + "/" + first) != values.value(name + "/" + second), key);
    }
    const Reply logo = m_server.call("GET", "companies/" + first + "/config-files/company-logo", {}, admin);
    QCOMPARE(logo.status, 200);
    QVERIFY(logo.body.startsWith("\x89PNG"));
    // The second company has no logo, which gives a client both cases to show: an image and its
    // absence.
    QCOMPARE(m_server.call("GET", "companies/" + second + "/config-files/company-logo", {}, admin).status, 404);
    // One group of each kind has a template of its own; the lists carry the fields.
    const QJsonArray orderGroups = m_server.call("GET", "order-groups/list?limit=0", {}, admin).object()["items"].toArray();
    const QJsonArray driverGroups = m_server.call("GET", "driver-groups/list?limit=0", {}, admin).object()["items"].toArray();
    QVERIFY(!orderGroups.isEmpty() && !driverGroups.isEmpty());
    // Looks at the first group of each list. groupTemplates writes to the last one.
    QVERIFY(!orderGroups.at(0)["orderPickupTemplate"].toString().isEmpty());
    QVERIFY(!driverGroups.at(0)["settlementMessageTemplate"].toString().isEmpty());
}

// Rows for both ways of sending an image. "own" and "theirs" stand for company ids that
// imageUploads fills in, while any other text goes into the path as it is.
void TestPreferencesServer::imageUploads_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("caller");
    QTest::addColumn<QString>("company");
    QTest::addColumn<QByteArray>("part");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("status");
    // An image is added by POST and replaced by PUT (the client's viewer), under the same checks.
    for (const QByteArray method : {QByteArray("POST"), QByteArray("PUT")}) {
        // Starts a row and fills its first column, so the caller goes on with the other five. The
        // method in the tag keeps the names apart, as in "POST empty file" and "PUT empty file".
        const auto row = [&method](const char *name) -> QTestData & { return QTest::addRow("%s %s", method.constData(), name) << method; };
        // The limit from both sides: 51,200 bytes, which is 50 * 1024, still pass, and one byte
        // more doesn't.
        row("PNG of 51,200 bytes") << "admin" << "own" << QByteArray("file") << pngOfSize(51200) << 200;
        row("PNG of 51,201 bytes") << "admin" << "own" << QByteArray("file") << pngOfSize(51201) << 400;
        row("empty file") << "admin" << "own" << QByteArray("file") << QByteArray() << 400;
        // The bytes start a JPEG while the file name and the declared type say PNG, so the server
        // has to look at the content. The length 10 is given because the zero byte in the middle
        // would otherwise end the text after four bytes.
        row("JPEG named .png") << "admin" << "own" << QByteArray("file")
                               << QByteArray("\xff\xd8\xff\xe0\x00\x10JFIF", 10) << 400;
        row("another part") << "admin" << "own" << QByteArray("image") << pngOfSize(100) << 400;
        row("dispatcher") << "dispatcher" << "own" << QByteArray("file") << pngOfSize(100) << 403;
        row("another tenant's company") << "admin" << "theirs" << QByteArray("file") << pngOfSize(100) << 404;
        row("id not a number") << "admin" << "abc" << QByteArray("file") << pngOfSize(100) << 400;
    }
}

void TestPreferencesServer::imageUploads()
{
    QFETCH(QByteArray, method);
    QFETCH(QString, caller);
    QFETCH(QString, company);
    QFETCH(QByteArray, part);
    QFETCH(QByteArray, data);
    QFETCH(int, status);
    const QString id = company == "own" ? QString::number(m_companyId)
                       : company == "theirs" ? QString::number(m_otherTenantsCompanyId) : company;
    const QString path = "companies/" + id + "/config-files/direct-invoice-logo";
    Headers headers = caller == "admin" ? m_admin : m_dispatcher;
    // Clears what an earlier row left, so that the 404 after a refused upload proves that nothing
    // was stored. The answer doesn't matter, as there may be no image to delete. It also means
    // that PUT is tested with no image in place.
    m_server.call("DELETE", path, {}, m_admin);
    headers.append({"Content-Type", "multipart/form-data; boundary=" + kBoundary});
    // Every row sends a file name with folders in front; the accepted ones check below that only
    // "notice.png" is kept.
    const Reply reply = m_server.call(method, path, imageForm(part, "../../logos/notice.png", data), headers);
    QCOMPARE(reply.status, status);
    if (status != 200) {
        // A refusal has to explain itself with a message, except for a 404, which may come without
        // one.
        QVERIFY(!reply.object().value("message").toString().isEmpty() || status == 404);
        // Looked up for the own company only: with another tenant's id or one that is no number,
        // this GET couldn't show whether something was stored.
        if (company == "own")
            QCOMPARE(m_server.call("GET", path, {}, m_admin).status, 404);
        return;
    }
    // Read with the dispatcher's session: a caller who may not upload can still fetch the image.
    const Reply stored = m_server.call("GET", path, {}, m_dispatcher);
    QCOMPARE(stored.status, 200);
    QCOMPARE(stored.body, data);
    // Stored under the bare name.
    QVERIFY2(stored.header("Content-Disposition").contains("filename=\"notice.png\""),
             stored.header("Content-Disposition").constData());
}

// Takes two kinds of image of one company through storing, reading and deleting, and shows that
// neither affects the other.
void TestPreferencesServer::imageRoundTrip()
{
    const QString own = "companies/" + QString::number(m_companyId) + "/config-files/";
    Headers form = m_admin;
    form.append({"Content-Type", "multipart/form-data; boundary=" + kBoundary});
    // Each kind is kept apart.
    QCOMPARE(m_server.call("POST", own + "invoice-logo", imageForm("file", "factoring.png", pngOfSize(300)), form).status, 200);
    QCOMPARE(m_server.call("POST", own + "company-logo", imageForm("file", "logo.png", pngOfSize(200)), form).status, 200);
    // The sizes 300 and 200 differ on purpose of the check: the length alone tells which image
    // came back.
    QCOMPARE(m_server.call("GET", own + "invoice-logo", {}, m_admin).body.size(), 300);
    QCOMPARE(m_server.call("GET", own + "company-logo", {}, m_admin).body.size(), 200);
    // The dispatcher's attempt comes first, while the image is there. The administrator's 204
    // right after shows that the refused request didn't delete it.
    QCOMPARE(m_server.call("DELETE", own + "invoice-logo", {}, m_dispatcher).status, 403);
    QCOMPARE(m_server.call("DELETE", own + "invoice-logo", {}, m_admin).status, 204);
    QCOMPARE(m_server.call("GET", own + "invoice-logo", {}, m_admin).status, 404);
    QCOMPARE(m_server.call("GET", own + "company-logo", {}, m_admin).status, 200);
    // Another tenant's administrator sees none of it.
    const Headers logistics = StandInServer::sessionHeaders(m_server.signIn(
        QString::fromLatin1(StandInServer::kAdministrator), m_server.demoPassword(), StandInServer::kLogisticsTenant));
    QCOMPARE(m_server.call("GET", own + "company-logo", {}, logistics).status, 404);
    QCOMPARE(m_server.call("DELETE", own + "company-logo", {}, logistics).status, 404);
    // Read again as the owner, because the other tenant's 404 alone doesn't prove that the logo is
    // still stored.
    QCOMPARE(m_server.call("GET", own + "company-logo", {}, m_admin).status, 200);
}

// The two kinds of group work alike and differ in their paths and in the name of the template
// field, so one test covers both.
void TestPreferencesServer::groupTemplates_data()
{
    QTest::addColumn<QString>("groups");
    QTest::addColumn<QString>("builtIn");
    QTest::addColumn<QString>("field");
    QTest::newRow("order groups") << "order-groups" << "order-groups/order-message-template" << "orderPickupTemplate";
    QTest::newRow("driver groups") << "driver-groups" << "driver-groups/settlement-message-template"
                                   << "settlementMessageTemplate";
}

void TestPreferencesServer::groupTemplates()
{
    QFETCH(QString, groups);
    QFETCH(QString, builtIn);
    QFETCH(QString, field);
    const Reply text = m_server.call("GET", builtIn, {}, m_admin);
    QCOMPARE(text.status, 200);
    QVERIFY(!text.object().value("template").toString().isEmpty());

    const QJsonArray rows = m_server.call("GET", groups + "/list?limit=0", {}, m_admin).object()["items"].toArray();
    QVERIFY(!rows.isEmpty());
    // The last group is changed, and the list is expected to keep its order between the two reads,
    // as last() is used on both.
    const QString id = QString::number(rows.last()["id"].toInteger());
    // Sends the template field alone. The placeholder has to come back unfilled, since the group
    // keeps the template and not a finished message.
    const Reply put = m_server.callJson("PUT", groups + "/" + id, {{field, "Hello <DriverName>"}}, m_admin);
    QVERIFY2(put.status == 200, put.body.constData());
    const QJsonArray after = m_server.call("GET", groups + "/list?limit=0", {}, m_admin).object()["items"].toArray();
    QCOMPARE(after.last()[field].toString(), QStringLiteral("Hello <DriverName>"));
    // The template does not replace the group's other fields.
    QCOMPARE(after.last()["name"], rows.last()["name"]);
}

// An order's message and a driver's settlement message: the group's own template,
// else the company's default, else the built-in text.
void TestPreferencesServer::messagesTakeTheGroupsTemplateFirst_data()
{
    QTest::addColumn<QString>("kind");         // "order" or "settlement"
    QTest::addColumn<QString>("groupText");    // empty: the group keeps none
    QTest::addColumn<QString>("companyText");
    QTest::addColumn<QString>("starts");       // how the message starts
    QTest::newRow("order: the group's") << "order" << "Group load <LoadNumber>" << "Company load <LoadNumber>" << "Group load MSG-1";
    QTest::newRow("order: the company's") << "order" << "" << "Company load <LoadNumber>" << "Company load MSG-1";
    QTest::newRow("order: built in") << "order" << "" << "" << "Load MSG-1: pick up at";
    QTest::newRow("settlement: the group's") << "settlement" << "Group pays <DriverName>" << "Company pays <DriverName>"
                                             << "Group pays Tess Template";
    QTest::newRow("settlement: the company's") << "settlement" << "" << "Company pays <DriverName>"
                                               << "Company pays Tess Template";
    QTest::newRow("settlement: built in") << "settlement" << "" << "" << "Hello Tess Template, your settlement";
}

void TestPreferencesServer::messagesTakeTheGroupsTemplateFirst()
{
    QFETCH(QString, kind);
    QFETCH(QString, groupText);
    QFETCH(QString, companyText);
    QFETCH(QString, starts);
    const bool order = kind == u"order";
    const QString key = order ? QStringLiteral("TemplateOrderPickup") : QStringLiteral("TemplateDriverSettlement");
    const QString stored = config().value(key + "/0");
    // Puts the company's default back on every way out. A failing QCOMPARE or QVERIFY returns from
    // the function at once, so a plain call at the end would be skipped and the row's text would
    // stay for later rows.
    const auto back = qScopeGuard([&] { m_server.setPreference(m_admin, key, stored); });
    // Set in every row, even to an empty text: otherwise a default stored earlier would win in the
    // built-in rows.
    QVERIFY(m_server.setPreference(m_admin, key, companyText));
    // Creates a record and returns its id, or 0 when the reply has none. It can't fail the test
    // itself, so it prints the server's answer and leaves it to the QVERIFY on the ids to stop.
    const auto created = [this](const QString &path, const QJsonObject &record) {
        const Reply reply = m_server.callJson("POST", path, record, m_admin);
        if (reply.status != 200)
            qWarning() << path << reply.status << reply.body;
        return reply.object().value("id").toInteger();
    };
    QString message;
    if (order) {
        // The row's tag in the name gives each row a group with a name of its own.
        const qint64 group = created("order-groups", {{"name", "Messages " + QString::fromLatin1(QTest::currentDataTag())},
                                                       {"orderPickupTemplate", groupText}});
        const qint64 id = created("orders", {{"status", "Unassigned"}, {"loadNumber", "MSG-1"}, {"orderGroupId", group}});
        QVERIFY(group > 0 && id > 0);
        const Reply reply = m_server.call("GET", QStringLiteral("orders/%1/message-template").arg(id), {}, m_admin);
        QCOMPARE(reply.status, 200);
        // The order's route answers with a list, of which the first entry is read. The
        // settlement's route below answers with a single object.
        message = reply.json().array().first()["message"].toString();
    } else {
        const qint64 group = created("driver-groups", {{"name", "Messages " + QString::fromLatin1(QTest::currentDataTag())},
                                                        {"settlementMessageTemplate", groupText}});
        // The template is found through a chain: the settlement names the driver, and the driver
        // names the group. The records therefore have to be created in the order group, driver,
        // settlement, each with the id of the one before.
        const qint64 driver = created("drivers", {{"firstName", "Tess"}, {"lastName", "Template"}, {"driverGroupId", group}});
        QVERIFY(group > 0 && driver > 0);
        const QString day = QDate::currentDate().toString(Qt::ISODate);
        const qint64 settlement = created("settlements", {{"driverId", driver}, {"date", day}, {"cutoffDate", day}});
        QVERIFY(settlement > 0);
        const Reply reply = m_server.call(
            "GET", QStringLiteral("drivers/%1/settlement-message-template/%2").arg(driver).arg(settlement), {}, m_admin);
        QCOMPARE(reply.status, 200);
        message = reply.object()["message"].toString();
    }
    // Only the start is compared, since the built-in texts go on after it. The whole message is
    // printed on failure.
    QVERIFY2(message.startsWith(starts), qPrintable(message));
}

// Reads the server's database file directly. The newest id is taken over all tenants, which is
// enough for a mark, as eventsAfter() filters by tenant. An empty table gives 0 through COALESCE,
// and so does a database that can't be opened.
qint64 TestPreferencesServer::lastEventId() const
{
    qint64 id = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("preference-events"));
        db.setDatabaseName(m_server.dataFolder() + QStringLiteral("/velquor.sqlite"));
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(QStringLiteral("SELECT COALESCE(MAX(id), 0) FROM events")) && query.next())
                id = query.value(0).toLongLong();
        }
    }
    // Has to come after the inner block: removeDatabase() warns of a connection still in use while
    // a QSqlDatabase or QSqlQuery object on it exists. Removing it also frees the name, which
    // storedEventsAfter() uses as well.
    QSqlDatabase::removeDatabase(QStringLiteral("preference-events"));
    return id;
}

QList<QPair<int, QJsonObject>> TestPreferencesServer::eventsAfter(qint64 afterId, int atLeast) const
{
    QList<QPair<int, QJsonObject>> events = storedEventsAfter(afterId);
    // With the default of 0 the first read is returned as it is. Otherwise the list is read again
    // until it is long enough or the time is up; the last read is returned even if it is too
    // short, and the caller's check of the size then fails.
    if (atLeast > 0) {
        TestWaits::waitFor(
            [&] {
                events = storedEventsAfter(afterId);
                return events.size() >= atLeast;
            },
            10000);
    }
    return events;
}

QList<QPair<int, QJsonObject>> TestPreferencesServer::storedEventsAfter(qint64 afterId) const
{
    QList<QPair<int, QJsonObject>> events;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("preference-events"));
        db.setDatabaseName(m_server.dataFolder() + QStringLiteral("/velquor.sqlite"));
        if (db.open()) {
            QSqlQuery query(db);
            // Events of the freight tenant only, oldest first, so that at(0) is the first one
            // after the mark. The id given is itself excluded.
            query.prepare(QStringLiteral("SELECT action, data FROM events WHERE id > ? AND tenant_id = ? ORDER BY id"));
            query.addBindValue(afterId);
            query.addBindValue(QString::fromLatin1(StandInServer::kFreightTenant));
            query.exec();
            // The data column holds JSON text. Text that is no JSON object would give an empty
            // object and not stop the loop.
            while (query.next())
                events.append({query.value(0).toInt(), QJsonDocument::fromJson(query.value(1).toByteArray()).object()});
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("preference-events"));
    return events;
}

// Runs the cases in a QCoreApplication, so no display is needed. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestPreferencesServer)
#include "tst_preferencesserver.moc"
