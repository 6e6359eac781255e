// The chart-of-accounts, charge code, wire code and driver recurring charge
// editors against the stand-in over 127.0.0.1: picker rules, loads of member
// names, save bodies and paths; the stand-in's bulk charges and locked accounts.
#include "../network/networkfixture.h"
#include "core/rights/rightschecker.h"
#include "editmodelwaits.h"
#include "fakeprocessor.h"
#include "gui/models/accounts/accountmodel.h"
#include "gui/models/charges/chargescodemodel.h"
#include "gui/models/charges/driverrecurringchargemodel.h"
#include "gui/models/charges/wirecodemodel.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/pickers/multicomboboxmodel.h"
#include "gui/models/quickbooks/qbtypes.h"
#include "temporaryhome.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <memory>

class TestChargeEditors : public QObject
{
    Q_OBJECT

    std::unique_ptr<TemporaryHome> home;
    std::unique_ptr<StandInServer> server;
    std::unique_ptr<ClientSession> session;

private slots:
    void initTestCase();
    void init();
    void accountPickers_data();
    void accountPickers();
    void accountSaveBody();
    void accountLinkLocks();
    void chargesCodeRoundTrip();
    void wireCodeMoneyAccount();
    void recurringSubtypes_data();
    void recurringSubtypes();
    void recurringLoadsNames();
    void recurringBodies_data();
    void recurringBodies();
    void standInBulkAndLocks();
};

namespace {

QList<int> values(QAbstractItemModel *model)
{
    QList<int> list;
    for (int row = 0; row < model->rowCount(); ++row)
        list.append(model->index(row, 0).data(ComboBoxListModel::ValueRole).toInt());
    return list;
}

} // namespace

void TestChargeEditors::initTestCase()
{
    home = std::make_unique<TemporaryHome>();
    server = std::make_unique<StandInServer>();
    QVERIFY2(server->isRunning(), qPrintable(server->errorString()));
    prepareClientFor(*server);
    session = std::make_unique<ClientSession>(*server);
    QVERIFY(session->signIn(*server));
}

void TestChargeEditors::init()
{
    server->clearScripts();
    server->clearJournal();
    RightsChecker::instance().setUserType(RightsChecker::AdministratorType);
}

void TestChargeEditors::accountPickers_data()
{
    QTest::addColumn<QJsonObject>("record"); // empty: a new account
    QTest::addColumn<int>("pickClass");       // class written after the load, 0 for none
    QTest::addColumn<QList<int>>("classes");
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("typeEnabled");

    const QList<int> all{1, 2, 3, 4, 5};
    QTest::newRow("new, Liability") << QJsonObject{} << 4 << all << QList<int>{9, 10, 14, 15} << 9 << true;
    QTest::newRow("new, Asset") << QJsonObject{} << 1 << all << QList<int>{8, 6, 7, 11, 12} << 8 << true;
    QTest::newRow("new, Equity") << QJsonObject{} << 2 << all << QList<int>{13} << 13 << true;
    QTest::newRow("Bank") << QJsonObject{{"accountClass", "Asset"}, {"accountType", "Bank"}} << 0
                          << QList<int>{1, 3, 4, 5} << QList<int>{8, 6, 7, 11} << 11 << true;
    QTest::newRow("AccountsReceivable")
        << QJsonObject{{"accountClass", "Asset"}, {"accountType", "AccountsReceivable"}} << 0
        << QList<int>{1, 3, 4, 5} << QList<int>{8, 6, 7, 11, 12} << 12 << false;
    QTest::newRow("linked expense")
        << QJsonObject{{"accountClass", "Expense"}, {"accountType", "Expense"}, {"extraData", QJsonObject{{"qbListId", "80-1"}}}}
        << 0 << QList<int>{1, 3, 4, 5} << QList<int>{1, 2, 5} << 1 << false;
    QTest::newRow("a class that names none")
        << QJsonObject{{"accountClass", "Nothing"}, {"accountType", "Bank"}} << 0 << all << QList<int>{} << 0 << true;
}

void TestChargeEditors::accountPickers()
{
    QFETCH(QJsonObject, record);
    QFETCH(int, pickClass);
    QFETCH(QList<int>, classes);
    QFETCH(QList<int>, types);
    QFETCH(int, type);
    QFETCH(bool, typeEnabled);

    AccountModel model;
    if (!record.isEmpty()) {
        record.insert("id", 40);
        record.insert("name", "Some account");
        server->script("GET", QStringLiteral("accounts/40"), {answer(200, QJsonArray{record})});
        QVERIFY(loadAndSettle(model, QStringLiteral("40")));
        QCOMPARE(model.errorText(), QString());
    }
    if (pickClass != 0)
        model.setAccountClass(pickClass);
    QCOMPARE(values(model.accountClasses()), classes);
    QCOMPARE(values(model.accounts()), types);
    QCOMPARE(model.accountType(), type);
    QCOMPARE(model.isTypeEnabled(), typeEnabled);
}

void TestChargeEditors::accountSaveBody()
{
    AccountModel model;
    model.setName(QStringLiteral("Fuel"));
    model.setAccountClass(3);
    model.setAccountType(5);
    model.setInvoicingCompanyId(QStringLiteral("1"));
    model.setSubaccount(true);
    model.setParentId(QStringLiteral("9"));
    // Unticking forgets the parent; ticking again does not bring it back.
    model.setSubaccount(false);
    model.setSubaccount(true);
    QCOMPARE(model.parentId(), QString());
    bool ok = false;
    QVERIFY(saveAndWait(model, &ok));
    QVERIFY2(ok, qPrintable(model.errorText()));
    const QJsonObject body = StandInServer::bodyOf(server->journal(QStringLiteral("accounts"), "POST").last());
    QCOMPARE(body.value("accountType").toString(), QStringLiteral("CostOfGoodsSold"));
    QCOMPARE(body.value("accountClass").toString(), QStringLiteral("Expense"));
    QVERIFY(body.value("accountNumber").isNull());
    QVERIFY(body.value("parentId").isNull());
    QCOMPARE(body.value("companyId").toInt(), 1);
    QVERIFY(!model.isNew());

    // The stored account reads back as saved.
    AccountModel again;
    QVERIFY(loadAndSettle(again, model.itemId()));
    QCOMPARE(again.name(), QStringLiteral("Fuel"));
    QCOMPARE(again.accountType(), 5);
    QVERIFY(!again.subaccount());
}

void TestChargeEditors::accountLinkLocks()
{
    server->script("GET", QStringLiteral("accounts/41"),
                   {answer(200, QJsonArray{QJsonObject{{"id", 41}, {"accountClass", "Expense"},
                                                       {"accountType", "Expense"}, {"companyId", 3}}})});
    AccountModel model;
    QVERIFY(loadAndSettle(model, QStringLiteral("41")));
    QVERIFY(model.isTypeEnabled());
    // Without a prototype the update fails at once and leaves the account unlinked.
    QSignalSpy updated(&model, &EditModel::qbUpdated);
    model.updateQB(7);
    QCOMPARE(updated.size(), 1);
    QVERIFY(!updated.first().first().toBool());
    QVERIFY(!model.isQBExported());
}

void TestChargeEditors::chargesCodeRoundTrip()
{
    ChargesCodeModel model;
    QVERIFY(loadAndSettle(model, QString()));
    QCOMPARE(model.type(), 1u);
    QVERIFY(model.active());
    model.setName(QStringLiteral("LUMPER FEE"));
    model.setAccountId(QStringLiteral("0"));
    QCOMPARE(model.accountId(), QString());
    model.setType(2);
    model.setRequireOrderNumber(true);
    model.moveStatusesModel()->setCheckedValues({2, 3});
    model.setRequireOrderNumber(false);
    bool ok = false;
    QVERIFY(saveAndWait(model, &ok));
    QVERIFY2(ok, qPrintable(model.errorText()));
    const QJsonObject body = StandInServer::bodyOf(server->journal(QStringLiteral("charges-codes"), "POST").last());
    QCOMPARE(body.value("id").toInt(-1), 0);
    QCOMPARE(body.value("type").toString(), QStringLiteral("Reimbursement"));
    QCOMPARE(body.value("moveStatuses").toArray(), (QJsonArray{2, 3}));
    QVERIFY(body.value("accountId").isNull());
    QVERIFY(body.value("users").isArray());

    // Loaded back: the relations asked for, the type named.
    ChargesCodeModel again;
    QVERIFY(loadAndSettle(again, model.itemId()));
    QCOMPARE(again.type(), 2u);
    QCOMPARE(again.moveStatusesModel()->checkedValues().size(), 2);
    const auto query = StandInServer::queryOf(server->journal(QStringLiteral("charges-codes/"), "GET").last());
    QVERIFY(query.contains(qMakePair(QStringLiteral("relations"), QStringLiteral(R"({"account":true,"users":true})"))));

    // A name that is no type matches no row; moveStatuses that is no list checks none.
    server->script("GET", QStringLiteral("charges-codes/77"),
                   {answer(200, QJsonArray{QJsonObject{{"id", 77}, {"type", "Fuel"}, {"moveStatuses", "2"},
                                                       {"accountId", "x"}}})});
    QVERIFY(loadAndSettle(again, QStringLiteral("77")));
    QCOMPARE(again.type(), uint(-1));
    QVERIFY(again.moveStatusesModel()->checkedValues().isEmpty());
    QCOMPARE(again.accountId(), QString());
}

void TestChargeEditors::wireCodeMoneyAccount()
{
    server->script("GET", QStringLiteral("quickbooks-money-codes-account"),
                   {answer(200, QJsonObject{{"moneyCodesAccountId", 12}})});
    WireCodeModel model;
    QVERIFY(loadAndSettle(model, QString()));
    QCOMPARE(model.accountId(), QStringLiteral("12"));
    QVERIFY(model.addToSettlement());
    // A failed answer is not reported and leaves no account.
    server->script("GET", QStringLiteral("quickbooks-money-codes-account"), {answer(500)});
    WireCodeModel failed;
    QVERIFY(loadAndSettle(failed, QString()));
    QCOMPARE(failed.accountId(), QString());
    QCOMPARE(failed.errorText(), QString());

    model.setName(QStringLiteral("FUEL"));
    bool ok = false;
    QVERIFY(saveAndWait(model, &ok));
    const QJsonObject body = StandInServer::bodyOf(server->journal(QStringLiteral("wire-codes"), "POST").last());
    QVERIFY(!body.contains("type"));
    QVERIFY(body.value("addToSettlement").toBool());
}

void TestChargeEditors::recurringSubtypes_data()
{
    QTest::addColumn<uint>("type");
    QTest::addColumn<uint>("selection");
    QTest::addColumn<QStringList>("drivers");
    QTest::addColumn<uint>("before");
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<uint>("after");
    QTest::newRow("deduction, one driver") << 1u << 1u << QStringList{"5"} << 4u << QList<int>{0, 1, 3, 4, 2, 5} << 4u;
    QTest::newRow("deduction, bulk") << 1u << 4u << QStringList{} << 4u << QList<int>{0, 1, 2, 5} << 0u;
    QTest::newRow("reimbursement") << 2u << 1u << QStringList{} << 2u << QList<int>{0, 2} << 2u;
    QTest::newRow("earnings keeps Advance") << 3u << 1u << QStringList{} << 5u << QList<int>{0, 5} << 5u;
    QTest::newRow("unknown type") << uint(-1) << 1u << QStringList{} << 5u << QList<int>{0} << 0u;
}

void TestChargeEditors::recurringSubtypes()
{
    QFETCH(uint, type);
    QFETCH(uint, selection);
    QFETCH(QStringList, drivers);
    QFETCH(uint, before);
    QFETCH(QList<int>, rows);
    QFETCH(uint, after);
    DriverRecurringChargeModel model;
    model.setDriversSelection(selection);
    // A written driver joins the list; the previous one leaves it.
    model.setDriverId(QStringLiteral("9"));
    model.setDriverId(drivers.value(0));
    QCOMPARE(model.driverIdList(), drivers);
    model.setType(type);
    model.setSubtype(before);
    model.fillSubtype();
    QCOMPARE(values(model.subtypeModel()), rows);
    QCOMPARE(model.subtype(), after);
}

void TestChargeEditors::recurringLoadsNames()
{
    const QJsonObject row{{"id", 8}, {"driverId", 4}, {"type", "Deduction"}, {"subtype", "Reefer"},
                          {"recurring", "Monthly"}, {"deductionDay", "Friday"}, {"trailerId", 6},
                          {"dateFrom", "2025-03-31"}, {"collectDataFrom", "2025-03-03"}, {"countLimit", 12},
                          {"account", QJsonObject{{"companyId", 2}}},
                          {"driver", QJsonObject{{"payToOwnerId", 3}}}};
    server->script("GET", QStringLiteral("driver-recurring-charges/8"), {answer(200, QJsonArray{row})});
    DriverRecurringChargeModel model;
    // The driver set before the load stays in the list beside the record's.
    model.setDriverId(QStringLiteral("3"));
    QVERIFY(loadAndSettle(model, QStringLiteral("8")));
    QCOMPARE(model.errorText(), QString());
    QCOMPARE(model.driverIdList(), QStringList{"3"});
    QCOMPARE(model.driverId(), QStringLiteral("4"));
    QCOMPARE(values(model.subtypeModel()), (QList<int>{0, 1, 3, 4, 2, 5}));
    // A second driver written: two ids, so no escrow or advance.
    model.setDriverId(QStringLiteral("5"));
    QCOMPARE(model.driverIdList(), (QStringList{"3", "5"}));
    model.fillSubtype();
    QCOMPARE(values(model.subtypeModel()), (QList<int>{0, 1, 3, 4}));
    QCOMPARE(model.recurring(), 3u);
    QCOMPARE(model.chargeDay(), 5u);
    QCOMPARE(model.subtype(), 4u);
    QCOMPARE(model.trailerId(), QStringLiteral("6"));
    QCOMPARE(model.invoicingCompany(), QStringLiteral("2"));
    QCOMPARE(model.collectDataFrom(), QDate(2025, 3, 3));
    QCOMPARE(model.countLimit(), 12LL);
    QVERIFY(model.ownerChargeEnabled());

    QJsonObject odd = row;
    odd.insert("subtype", "PercentGrossPay");
    odd.insert("recurring", "Yearly");
    server->script("GET", QStringLiteral("driver-recurring-charges/8"), {answer(200, QJsonArray{odd})});
    QVERIFY(loadAndSettle(model, QStringLiteral("8")));
    QCOMPARE(model.subtype(), 0u);
    QCOMPARE(model.recurring(), uint(-1));

    // clearData keeps what the caller set and drops the former record's dates.
    model.setDriverVisible(false);
    model.setDriversSelection(DriverRecurringChargeModel::OwnerOperators);
    QVERIFY(loadAndSettle(model, QString()));
    QCOMPARE(model.driverId(), QStringLiteral("4"));
    QVERIFY(!model.driverVisible());
    QCOMPARE(model.driversSelection(), 4u);
    QVERIFY(!model.collectDataFrom().isValid());
    QCOMPARE(model.type(), 1u);
}

void TestChargeEditors::recurringBodies_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<uint>("selection");
    QTest::addColumn<uint>("subtype");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("hasDriver");
    QTest::addColumn<bool>("truckSent");
    QTest::addColumn<bool>("trailerSent");
    QTest::newRow("one driver, odometer") << QString() << 1u << 3u << "POST" << "drivers/1/recurring-charges" << true
                                          << true << false;
    QTest::newRow("owner-operators") << QString() << 4u << 0u << "POST" << "driver-recurring-charges/bulk" << false
                                     << false << false;
    QTest::newRow("existing reefer") << "9" << 1u << 4u << "PUT" << "drivers/1/recurring-charges/9" << false << false
                                     << true;
}

void TestChargeEditors::recurringBodies()
{
    QFETCH(QString, id);
    QFETCH(uint, selection);
    QFETCH(uint, subtype);
    QFETCH(QString, method);
    QFETCH(QString, path);
    QFETCH(bool, hasDriver);
    QFETCH(bool, truckSent);
    QFETCH(bool, trailerSent);
    server->script(method.toLatin1(), path, {answer(200, QJsonArray{QJsonObject{{"id", 9}}})});
    DriverRecurringChargeModel model;
    model.setDriverId(QStringLiteral("1"));
    if (!id.isEmpty()) {
        server->script("GET", QStringLiteral("driver-recurring-charges/") + id,
                       {answer(200, QJsonArray{QJsonObject{{"id", id.toInt()}, {"driverId", 1}, {"type", "Deduction"}}})});
        QVERIFY(loadAndSettle(model, id));
    }
    model.setDriversSelection(selection);
    model.setRecurring(3);
    model.setSubtype(subtype);
    model.setTruckId(QStringLiteral("5"));
    model.setTrailerId(QStringLiteral("6"));
    bool ok = false;
    QVERIFY(saveAndWait(model, &ok));
    QVERIFY2(ok, qPrintable(model.errorText()));
    const QJsonArray sent = server->journal(path, method.toLatin1());
    QCOMPARE(sent.size(), 1);
    const QJsonObject body = StandInServer::bodyOf(sent.first());
    QCOMPARE(body.contains("driverId"), hasDriver);
    QCOMPARE(body.value("selection").toInt(), int(selection));
    QCOMPARE(body.value("recurring").toInt(), 3);
    QCOMPARE(!body.value("truckId").isNull(), truckSent);
    QCOMPARE(!body.value("trailerId").isNull(), trailerSent);
    QVERIFY(body.value("dateFrom").isNull());
}

void TestChargeEditors::standInBulkAndLocks()
{
    const auto headers = StandInServer::sessionHeaders(server->signIn(
        QLatin1String(StandInServer::kAdministrator), server->demoPassword(), QLatin1String(StandInServer::kFreightTenant)));
    // One charge per owner-operator, its enumerations stored as names.
    const QJsonObject charge{{"selection", 4}, {"type", 1}, {"subtype", 0}, {"recurring", 3}, {"deductionDay", 0},
                             {"description", "Insurance"}, {"rate", 40}};
    const auto reply = server->call("POST", QStringLiteral("driver-recurring-charges/bulk"),
                                    QJsonDocument(charge).toJson(), headers);
    QCOMPARE(reply.status, 200);
    const QJsonArray created = QJsonDocument::fromJson(reply.body).array();
    QVERIFY(!created.isEmpty());
    for (const QJsonValue &row : created) {
        QCOMPARE(row.toObject().value("recurring").toString(), QStringLiteral("Monthly"));
        QVERIFY(row.toObject().value("driverId").toInt() > 0);
    }

    // A locked-type account keeps its type.
    const QJsonObject account{{"name", "AR"}, {"accountClass", "Asset"}, {"accountType", "AccountsReceivable"}};
    const auto made = server->call("POST", QStringLiteral("accounts"), QJsonDocument(account).toJson(), headers);
    QCOMPARE(made.status, 200);
    const int id = QJsonDocument::fromJson(made.body).object().value("id").toInt();
    const auto changed = server->call("PUT", QStringLiteral("accounts/%1").arg(id),
                                      QJsonDocument(QJsonObject{{"accountType", 8}}).toJson(), headers);
    QCOMPARE(changed.status, 409);
    const auto renamed = server->call("PUT", QStringLiteral("accounts/%1").arg(id),
                                      QJsonDocument(QJsonObject{{"name", "Receivables"}}).toJson(), headers);
    QCOMPARE(renamed.status, 200);

    // A code's users are set from [{"id"}] and read back with their names.
    const auto code = server->call("POST", QStringLiteral("charges-codes"),
                                   QJsonDocument(QJsonObject{{"name", "TOLLS"}, {"type", "Earnings"},
                                                             {"users", QJsonArray{QJsonObject{{"id", 1}}}}})
                                       .toJson(),
                                   headers);
    QCOMPARE(code.status, 200);
    const int codeId = QJsonDocument::fromJson(code.body).object().value("id").toInt();
    const auto read = server->call("GET", QStringLiteral("charges-codes/%1?mergeRelations=true&relations=%2")
                                              .arg(codeId)
                                              .arg(QString::fromLatin1(QUrl::toPercentEncoding(R"({"users":true})"))),
                                   {}, headers);
    QCOMPARE(read.status, 200);
    QJsonObject row = QJsonDocument::fromJson(read.body).object();
    if (row.isEmpty())
        row = QJsonDocument::fromJson(read.body).array().first().toObject();
    const QJsonArray users = row.value("users").toArray();
    QCOMPARE(users.size(), 1);
    QCOMPARE(users.first().toObject().value("id").toInt(), 1);
    QVERIFY(!users.first().toObject().value("name").toString().isEmpty());
    QCOMPARE(row.value("type").toString(), QStringLiteral("Earnings"));
}

QTEST_MAIN(TestChargeEditors)
#include "tst_chargeeditors.moc"
