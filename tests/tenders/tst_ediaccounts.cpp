// The editors of the company's EDI provider accounts and partnerships against the
// stand-in: new records and their defaults, the update intervals both ways, the
// id rules, the bodies they save, the server's refusals and the provider's API
// key, which is sent only when typed and never read back.
#include "../network/networkfixture.h"
#include "editmodelwaits.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/tenders/edipartnershipmodel.h"
#include "gui/models/tenders/ediprovider.h"
#include "gui/tools/catalogues/editfactory.h"
#include "temporaryhome.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using Headers = QList<StandInServer::Header>;

class TestEdiAccounts : public QObject
{
    Q_OBJECT
    std::unique_ptr<TemporaryHome> home;
    std::unique_ptr<StandInServer> server;
    std::unique_ptr<ClientSession> session;
    Headers admin;

    qint64 firstId(const QString &collection) const
    {
        return server->call("GET", collection + QStringLiteral("/list?limit=1&page=1&sort=id||ASC"), {}, admin)
            .object().value("items").toArray().first().toObject().value("id").toInteger();
    }
    qint64 create(const QString &collection, const QJsonObject &body) const
    {
        return server->callJson("POST", collection, body, admin).object().value("id").toInteger();
    }
    QJsonObject provider(qint64 company) const
    {
        return {{"name", "EDI ONE"}, {"active", true}, {"companyId", company}, {"url", "https://edi.example/api"}};
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void catalogueAndDefaults();
    void updateIntervals_data();
    void updateIntervals();
    void readsRepliesByTheRules_data();
    void readsRepliesByTheRules();
    void idWrites();
    void partnershipSaves();
    void providerKeyIsWriteOnly();
    void failedSaves_data();
    void failedSaves();
};

void TestEdiAccounts::initTestCase()
{
    home = std::make_unique<TemporaryHome>();
    server = std::make_unique<StandInServer>();
    QVERIFY2(server->isRunning(), qPrintable(server->errorString()));
    prepareClientFor(*server);
    admin = administratorHeaders(*server);
    QVERIFY(!admin.isEmpty());
}

void TestEdiAccounts::init()
{
    session = std::make_unique<ClientSession>(*server);
    QVERIFY(session->signIn(*server));
    server->clearJournal();
}

void TestEdiAccounts::cleanup()
{
    server->clearScripts();
    session.reset();
}

// Both come from the catalogue, editable, and a new record asks for nothing.
void TestEdiAccounts::catalogueAndDefaults()
{
    QObject owner;
    auto *partnership = qobject_cast<EdiPartnershipModel *>(EditFactory::model(QStringLiteral("edi_partnerships"), &owner));
    auto *provider = qobject_cast<EdiProvider *>(EditFactory::model(QStringLiteral("edi_providers"), &owner));
    QVERIFY(partnership && provider);
    QVERIFY(!partnership->readOnly() && !provider->readOnly());
    QCOMPARE(partnership->tableName(), QStringLiteral("edi_partnerships"));

    auto *intervals = qobject_cast<ComboBoxListModel *>(partnership->updateIntervalModel());
    QVERIFY(intervals);
    QCOMPARE(intervals->rowCount(), 8);
    QCOMPARE(intervals->parent(), partnership);

    for (const QString &id : {QStringLiteral("0"), QString()}) {
        partnership->setProviderId("4");
        partnership->setPartnershipId("X");
        partnership->setUpdateInterval(EdiPartnershipModel::OneDay);
        partnership->setSendUpdatesOnDispatch(true);
        provider->setName("N");
        provider->setActive(false);
        provider->setApiKey("k");
        QVERIFY(loadAndSettle(*partnership, id));
        QVERIFY(loadAndSettle(*provider, id));
        QVERIFY(partnership->providerId().isEmpty() && partnership->customerId().isEmpty());
        QVERIFY(partnership->partnershipId().isEmpty());
        QCOMPARE(partnership->updateInterval(), EdiPartnershipModel::FifteenMinutes);
        QVERIFY(!partnership->sendUpdatesOnDispatch());
        QVERIFY(provider->name().isEmpty() && provider->apiKey().isEmpty() && provider->url().isEmpty());
        QVERIFY(provider->companyId().isEmpty());
        QVERIFY(provider->active());
        QVERIFY(!provider->apiKeyStored());
    }
    QCOMPARE(server->journal(QStringLiteral("edi-")).size(), 0);
}

void TestEdiAccounts::updateIntervals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << "None" << 0 << "None";
    QTest::newRow("15") << "FifteenMinutes" << 15 << "15 minutes";
    QTest::newRow("30") << "ThirtyMinutes" << 30 << "30 minutes";
    QTest::newRow("60") << "OneHour" << 60 << "1 hour";
    QTest::newRow("120") << "TwoHours" << 120 << "2 hours";
    QTest::newRow("180") << "ThreeHours" << 180 << "3 hours";
    QTest::newRow("240") << "FourHours" << 240 << "4 hours";
    QTest::newRow("day") << "OneDay" << 1440 << "24 hours";
}

// Read from a stored record by name, listed at its row, saved back by name.
void TestEdiAccounts::updateIntervals()
{
    QFETCH(QString, name);
    QFETCH(int, minutes);
    QFETCH(QString, text);
    QCOMPARE(EdiPartnershipModel::updateIntervalText(minutes), text);

    const qint64 id = create("edi-partnerships", {{"providerId", firstId("edi-providers")},
                                                  {"customerId", firstId("customers")},
                                                  {"partnershipId", "INT-" + name},
                                                  {"updateInterval", name}});
    QVERIFY(id > 0);
    EdiPartnershipModel model;
    QVERIFY(loadAndSettle(model, QString::number(id)));
    QCOMPARE(int(model.updateInterval()), minutes);
    auto *intervals = qobject_cast<ComboBoxListModel *>(model.updateIntervalModel());
    QCOMPARE(intervals->index(intervals->indexOfValue(minutes)).data(ComboBoxListModel::TextRole).toString(), text);

    model.setUpdateInterval(minutes == 0 ? EdiPartnershipModel::OneDay : EdiPartnershipModel::None);
    model.setUpdateInterval(EdiPartnershipModel::UpdateInterval(minutes));
    server->clearJournal();
    bool success = false;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY2(success, qPrintable(model.errorText()));
    const QJsonArray puts = server->journal(QStringLiteral("edi-partnerships/%1").arg(id), "PUT");
    QCOMPARE(puts.size(), 1);
    QCOMPARE(StandInServer::bodyOf(puts.first()).value("updateInterval").toString(), name);
    server->callJson("DELETE", QStringLiteral("edi-partnerships/%1").arg(id), {}, admin);
}

void TestEdiAccounts::readsRepliesByTheRules_data()
{
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<int>("interval");
    QTest::addColumn<QString>("providerId");
    QTest::addColumn<QString>("customerId");
    QTest::newRow("names and numbers") << QJsonObject{{"id", 5}, {"providerId", 0}, {"customerId", 123},
                                                      {"updateInterval", "OneDay"}, {"sendUpdatesOnDispatch", true}}
                                       << 1440 << "" << "123";
    QTest::newRow("minutes are no name") << QJsonObject{{"id", 5}, {"providerId", 7}, {"updateInterval", 60}}
                                         << -1 << "7" << "";
    QTest::newRow("unknown name") << QJsonObject{{"id", 5}, {"updateInterval", "Hourly"}} << -1 << "" << "";
    QTest::newRow("no interval") << QJsonObject{{"id", 5}} << -1 << "" << "";
}

// What the server's reply holds, read as the rules say; a provider without "active" is inactive.
void TestEdiAccounts::readsRepliesByTheRules()
{
    QFETCH(QJsonObject, reply);
    QFETCH(int, interval);
    QFETCH(QString, providerId);
    QFETCH(QString, customerId);
    server->script("GET", QStringLiteral("edi-partnerships/5"), {answer(200, reply)});
    EdiPartnershipModel model;
    QVERIFY(loadAndSettle(model, QStringLiteral("5")));
    QVERIFY2(model.errorText().isEmpty(), qPrintable(model.errorText()));
    QCOMPARE(int(model.updateInterval()), interval);
    QCOMPARE(model.providerId(), providerId);
    QCOMPARE(model.customerId(), customerId);
    QCOMPARE(model.sendUpdatesOnDispatch(), reply.value("sendUpdatesOnDispatch").toBool());
    QCOMPARE(model.itemId(), QStringLiteral("5"));
    QVERIFY(EdiPartnershipModel::updateIntervalText(interval).isEmpty() == (interval < 0));

    server->script("GET", QStringLiteral("edi-providers/5"),
                   {answer(200, QJsonObject{{"id", 9}, {"name", "P"}, {"apiKey", "leaked"}, {"hasApiKey", true}})});
    EdiProvider provider;
    QVERIFY(loadAndSettle(provider, QStringLiteral("5")));
    QCOMPARE(provider.name(), QStringLiteral("P"));
    QVERIFY(!provider.active());
    // A loaded record keeps its own id, and never shows a key.
    QCOMPARE(provider.itemId(), QStringLiteral("5"));
    QVERIFY(provider.apiKey().isEmpty());
    QVERIFY(provider.apiKeyStored());
}

void TestEdiAccounts::idWrites()
{
    EdiPartnershipModel model;
    QSignalSpy changed(&model, &EditModel::dataChanged);
    model.setProviderId("12");
    model.setProviderId("12");
    QCOMPARE(changed.size(), 1);
    model.setProviderId("0");
    QCOMPARE(changed.size(), 2);
    QVERIFY(model.providerId().isEmpty());
    model.setCustomerId("abc");
    QCOMPARE(model.customerId(), QStringLiteral("abc"));
    EdiProvider provider;
    provider.setCompanyId("3");
    provider.setCompanyId("0");
    QVERIFY(provider.companyId().isEmpty());
}

// A new partnership posts once and takes the server's id; the next save is a PUT.
void TestEdiAccounts::partnershipSaves()
{
    const qint64 providerId = firstId("edi-providers");
    const qint64 customerId = firstId("customers");
    EdiPartnershipModel model;
    QVERIFY(loadAndSettle(model, QStringLiteral("0")));
    model.setProviderId(QString::number(providerId));
    model.setCustomerId(QString::number(customerId));
    model.setPartnershipId("NEW-PARTNER");
    bool success = false;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY2(success, qPrintable(model.errorText()));
    const QJsonArray posts = server->journal(QStringLiteral("edi-partnerships"), "POST");
    QCOMPARE(posts.size(), 1);
    QCOMPARE(StandInServer::bodyOf(posts.first()),
             (QJsonObject{{"providerId", providerId}, {"customerId", customerId}, {"partnershipId", "NEW-PARTNER"},
                          {"updateInterval", "FifteenMinutes"}, {"sendUpdatesOnDispatch", false}}));
    QVERIFY(!model.isNew());
    const QString id = model.itemId();
    QVERIFY(id.toLongLong() > 0);

    model.setCustomerId(QString());
    model.setUpdateInterval(EdiPartnershipModel::None);
    server->clearJournal();
    QVERIFY(saveAndWait(model, &success));
    const QJsonArray puts = server->journal(QStringLiteral("edi-partnerships/") + id, "PUT");
    QCOMPARE(puts.size(), 1);
    const QJsonObject body = StandInServer::bodyOf(puts.first());
    QVERIFY(body.value("customerId").isNull());
    QCOMPARE(body.value("updateInterval").toString(), QStringLiteral("None"));
    QCOMPARE(server->journal({}, "POST").size(), 0);

    // The list shows the looked-up names and the interval's key.
    const QJsonObject listed = server->call("GET", QStringLiteral("edi-partnerships/") + id, {}, admin).object();
    QCOMPARE(listed.value("updateInterval").toString(), QStringLiteral("None"));
    QVERIFY(!listed.value("providerName").toString().isEmpty());
    server->callJson("DELETE", QStringLiteral("edi-partnerships/") + id, {}, admin);
}

// The typed key goes out once, is cleared, and the server never shows it again.
void TestEdiAccounts::providerKeyIsWriteOnly()
{
    const qint64 company = firstId("companies");
    const QString key = QStringLiteral("edi-key-7f3a9c");
    EdiProvider model;
    QVERIFY(loadAndSettle(model, QStringLiteral("0")));
    model.setName("EDI ONE");
    model.setCompanyId(QString::number(company));
    model.setUrl("https://edi.example/api");
    model.setApiKey(key);
    bool success = false;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY2(success, qPrintable(model.errorText()));
    const QJsonArray posts = server->journal(QStringLiteral("edi-providers"), "POST");
    QCOMPARE(posts.size(), 1);
    QCOMPARE(StandInServer::bodyOf(posts.first()),
             (QJsonObject{{"active", true}, {"name", "EDI ONE"}, {"url", "https://edi.example/api"},
                          {"companyId", company}, {"apiKey", key}}));
    QVERIFY(model.apiKey().isEmpty());
    QVERIFY(model.apiKeyStored());
    const QString id = model.itemId();

    EdiProvider reopened;
    QVERIFY(loadAndSettle(reopened, id));
    QVERIFY(reopened.apiKey().isEmpty());
    QVERIFY(reopened.apiKeyStored());
    QCOMPARE(reopened.url(), QStringLiteral("https://edi.example/api"));
    QCOMPARE(reopened.companyId(), QString::number(company));

    // Untouched, the key stays out of the PUT and stays stored.
    reopened.setName("EDI TWO");
    server->clearJournal();
    QVERIFY(saveAndWait(reopened, &success));
    QVERIFY2(success, qPrintable(reopened.errorText()));
    const QJsonArray puts = server->journal(QStringLiteral("edi-providers/") + id, "PUT");
    QCOMPARE(puts.size(), 1);
    QVERIFY(!StandInServer::bodyOf(puts.first()).contains("apiKey"));
    for (const QString &path : {QStringLiteral("edi-providers/") + id, QStringLiteral("edi-providers/list?limit=0&page=1")}) {
        const StandInServer::Reply reply = server->call("GET", path, {}, admin);
        QCOMPARE(reply.status, 200);
        QVERIFY(!reply.body.contains(key.toUtf8()));
    }
    QCOMPARE(server->call("GET", QStringLiteral("edi-providers/") + id, {}, admin).object().value("hasApiKey"),
             QJsonValue(true));
    server->callJson("DELETE", QStringLiteral("edi-providers/") + id, {}, admin);
}

void TestEdiAccounts::failedSaves_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("message");
    QTest::newRow("file url") << "edi_providers" << "url" << QVariant("file:///etc/passwd") << "\"url\" must be an http";
    QTest::newRow("script url") << "edi_providers" << "url" << QVariant("javascript:alert(1)") << "\"url\" must be an http";
    QTest::newRow("company of none") << "edi_providers" << "companyId" << QVariant("999999") << "\"companyId\" names no";
    QTest::newRow("provider of none") << "edi_partnerships" << "providerId" << QVariant("999999") << "\"providerId\" names no";
    QTest::newRow("customer of none") << "edi_partnerships" << "customerId" << QVariant("999999") << "\"customerId\" names no";
    QTest::newRow("interval unknown") << "edi_partnerships" << "updateInterval" << QVariant(-1) << "updateInterval";
}

// The server's message comes through, the entered values stay, the record stays new.
void TestEdiAccounts::failedSaves()
{
    QFETCH(QString, table);
    QFETCH(QString, property);
    QFETCH(QVariant, value);
    QFETCH(QString, message);
    QObject owner;
    EditModel *model = EditFactory::model(table, &owner);
    QVERIFY(model);
    QVERIFY(loadAndSettle(*model, QStringLiteral("0")));
    const QJsonObject valid = table == QLatin1String("edi_providers")
                                  ? provider(firstId("companies"))
                                  : QJsonObject{{"providerId", firstId("edi-providers")},
                                                {"customerId", firstId("customers")},
                                                {"partnershipId", "FAIL-1"}};
    for (auto it = valid.constBegin(); it != valid.constEnd(); ++it) {
        const QVariant field = it.value().isDouble() ? QVariant(QString::number(it.value().toInteger())) : it.value().toVariant();
        model->setProperty(it.key().toLatin1(), field);
    }
    model->setProperty(property.toLatin1(), value);
    const QString collection = table == QLatin1String("edi_providers") ? QStringLiteral("edi-providers")
                                                                       : QStringLiteral("edi-partnerships");
    const auto stored = [&] {
        return server->call("GET", collection + QStringLiteral("/list?limit=0&page=1"), {}, admin)
            .object().value("items").toArray().size();
    };
    const int before = stored();
    server->clearJournal();
    bool success = true;
    QVERIFY(saveAndWait(*model, &success));
    QVERIFY(!success);
    QVERIFY2(model->errorText().contains(message), qPrintable(model->errorText()));
    QVERIFY(model->isNew());
    const QVariant kept = model->property(property.toLatin1());
    if (value.typeId() == QMetaType::Int)
        QCOMPARE(kept.toInt(), value.toInt());
    else
        QCOMPARE(kept.toString(), value.toString());
    QCOMPARE(stored(), before);
    QCOMPARE(server->journal({}, "POST").size(), 1);
}

QTEST_MAIN(TestEdiAccounts)
#include "tst_ediaccounts.moc"
