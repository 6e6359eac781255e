// The chart-of-accounts, charge code, wire code and driver recurring charge
// editors against the stand-in over 127.0.0.1: picker rules, loads of member
// names, save bodies and paths; the stand-in's bulk charges and locked accounts.
#include "../network/networkfixture.h"
#include "demorecordwalk.h"
#include "core/rights/rightschecker.h"
#include "core/settings/configurationmanager.h"
#include "editmodelwaits.h"
#include "fakeprocessor.h"
#include "gui/models/accounts/accountmodel.h"
#include "gui/models/charges/chargescodemodel.h"
#include "gui/models/charges/driverrecurringchargelistmodel.h"
#include "gui/models/charges/driverrecurringchargemodel.h"
#include "gui/models/charges/wirecodemodel.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/pickers/multicomboboxmodel.h"
#include "gui/models/quickbooks/qbtypes.h"
#include "gui/tools/catalogues/tablesfactory.h"
#include "temporaryhome.h"

#include <QJsonArray>
#include <QSet>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>
#include <QUrl>

#include <algorithm>
#include <memory>

class TestChargeEditors : public QObject
{
    Q_OBJECT

    std::unique_ptr<TemporaryHome> home;
    // Members are destroyed in reverse order of declaration, so the session goes before the server
    // it was built on, and the temporary home goes last. Keep that order when adding a member.
    std::unique_ptr<StandInServer> server;
    // The stand-in as ./run starts it, for the walks through the demo; made on first use.
    std::unique_ptr<StandInServer> demo;
    // Signed in once by initTestCase() and shared by the tests that follow.
    // demoCodesAndPlansSaveUnchanged() resets it, so it is empty from then on.
    std::unique_ptr<ClientSession> session;

private slots:
    // Qt Test runs these slots in the order they are declared. A slot ending in _data is not a
    // test of its own: it fills the table of rows for the slot of the same name, which then runs
    // once per row.
    void initTestCase();
    void init();
    void accountPickers_data();
    void accountPickers();
    void accountSaveBody();
    void accountLinkLocks_data();
    void accountLinkLocks();
    void editorsNotFound_data();
    void editorsNotFound();
    void chargesCodeRoundTrip();
    void wireCodeMoneyAccount_data();
    void wireCodeMoneyAccount();
    void recurringSubtypes_data();
    void recurringSubtypes();
    void recurringLoadsNames();
    void recurringBodies_data();
    void recurringBodies();
    void recurringNewLooksUpTruck_data();
    void recurringNewLooksUpTruck();
    void recurringReadOnly_data();
    void recurringReadOnly();
    void recurringOwnerFromDriver();
    void recurringListRemoveRow_data();
    void recurringListRemoveRow();
    void standInBulkAndLocks();
    void standInListsNamesFromAccount();
    void standInBulkPerClass_data();
    void standInBulkPerClass();
    void standInRecurringRights_data();
    void standInRecurringRights();
    void standInRecurringDueDays_data();
    void standInRecurringDueDays();

    void demoCodesAndPlansSaveUnchanged_data();
    void demoCodesAndPlansSaveUnchanged();
};

namespace {

// Reads the value of each row in column 0, in row order, so a comparison with a list checks the
// order of the picker as well as its content. A value that is no number would come out as 0, like
// the row whose value is 0.
QList<int> values(QAbstractItemModel *model)
{
    QList<int> list;
    for (int row = 0; row < model->rowCount(); ++row)
        list.append(model->index(row, 0).data(ComboBoxListModel::ValueRole).toInt());
    return list;
}

// An account editor that takes an accounting processor, as the export's own will.
class LinkableAccount : public AccountModel
{
public:
    using EditModel::setQbProcessor;
};

// Signs in anew on each call, so the headers carry a fresh session. standInRecurringDueDays()
// depends on that while it moves the server's clock.
QList<StandInServer::Header> headersOf(const StandInServer &server, const QString &email)
{
    return StandInServer::sessionHeaders(
        server.signIn(email, server.demoPassword(), QLatin1String(StandInServer::kFreightTenant)));
}

// A user of the freight tenant holding only the given rights.
QList<StandInServer::Header> userWith(const StandInServer &server, const QStringList &keys)
{
    QList<int> rights;
    for (const QString &key : keys)
        rights.append(RightsChecker::instance().string2right(key));
    const QString email = QStringLiteral("charges-%1@northwind.example").arg(keys.join(QLatin1Char('-')));
    server.saveUser({{"email", email}, {"password", server.demoPassword()},
                     {"tenants", QJsonArray{QJsonObject{{"id", StandInServer::kFreightTenant}, {"userType", 1},
                                                        {"rights", RightsChecker::rightsToHex(rights)}}}}});
    return headersOf(server, email);
}

// A stand-in reply's record: the object, or the first row of an array.
QJsonObject recordOf(const StandInServer::Reply &reply)
{
    const QJsonDocument json = reply.json();
    return json.isArray() ? json.array().first().toObject() : json.object();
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

// Runs before each test and before each row of a table. With the journal emptied, a count of one
// request means one request of this row, and a scripted reply that was not used up cannot answer
// the next row.
void TestChargeEditors::init()
{
    server->clearScripts();
    server->clearJournal();
    // Several tests rely on administrator rights without saying so. recurringReadOnly() changes
    // the type, and this line sets it back for whatever runs next.
    RightsChecker::instance().setUserType(RightsChecker::AdministratorType);
    // The user's own company, as the sign-in of the client sets it.
    ConfigurationManager::instance().setServerValue(ConfigurationManager::CompanyID, 1);
}

// A new account is offered the five classes and takes the first type of the class picked: class 4
// offers 9, 10, 14, 15 and selects 9. A loaded account of a known class is not offered class 2.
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
    // Type 12 is missing from the list here but present in the next row: accounts receivable is
    // offered only to the account that already has it, and that account's type cannot be changed.
    QTest::newRow("Bank") << QJsonObject{{"accountClass", "Asset"}, {"accountType", "Bank"}} << 0
                          << QList<int>{1, 3, 4, 5} << QList<int>{8, 6, 7, 11} << 11 << true;
    QTest::newRow("AccountsReceivable")
        << QJsonObject{{"accountClass", "Asset"}, {"accountType", "AccountsReceivable"}} << 0
        << QList<int>{1, 3, 4, 5} << QList<int>{8, 6, 7, 11, 12} << 12 << false;
    // The type itself is an ordinary one. What disables the picker is the qbListId in extraData,
    // which marks the account as linked.
    QTest::newRow("linked expense")
        << QJsonObject{{"accountClass", "Expense"}, {"accountType", "Expense"}, {"extraData", QJsonObject{{"qbListId", "80-1"}}}}
        << 0 << QList<int>{1, 3, 4, 5} << QList<int>{1, 2, 5} << 1 << false;
    // With an unknown class the type list is empty and the type is 0, even though the record names
    // a valid type. The type picker stays enabled, so a class and a type can still be chosen.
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
    // Rows with an empty record skip the load and test a model as constructed. The others get the
    // same id and name here, so the table holds only the fields that matter to the pickers.
    if (!record.isEmpty()) {
        record.insert("id", 40);
        record.insert("name", "Some account");
        server->script("GET", QStringLiteral("accounts/40"), {answer(200, QJsonArray{record})});
        QVERIFY(loadAndSettle(model, QStringLiteral("40")));
        QCOMPARE(model.errorText(), QString());
    }
    // Picking a class is what fills the type list of a new account and selects its first type, so
    // this has to come before the comparisons.
    if (pickClass != 0)
        model.setAccountClass(pickClass);
    QCOMPARE(values(model.accountClasses()), classes);
    QCOMPARE(values(model.accounts()), types);
    QCOMPARE(model.accountType(), type);
    QCOMPARE(model.isTypeEnabled(), typeEnabled);
}

// The editor works with numbers while the server gets names: class 3 goes out as Expense and type
// 5 as CostOfGoodsSold. Loading the stored account turns the name back into 5.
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
    // The box ends up ticked with no parent chosen. That is the state saved below, and it has to
    // go out without a parent.
    model.setSubaccount(true);
    QCOMPARE(model.parentId(), QString());
    bool ok = false;
    QVERIFY(saveAndWait(model, &ok));
    QVERIFY2(ok, qPrintable(model.errorText()));
    // last() needs a journal with at least one entry, which the successful save just above
    // guarantees.
    const QJsonObject body = StandInServer::bodyOf(server->journal(QStringLiteral("accounts"), "POST").last());
    QCOMPARE(body.value("accountType").toString(), QStringLiteral("CostOfGoodsSold"));
    QCOMPARE(body.value("accountClass").toString(), QStringLiteral("Expense"));
    // isNull() is false for a key that is absent, so this asks for accountNumber to be in the body
    // with an explicit null. The same holds for parentId on the next line.
    QVERIFY(body.value("accountNumber").isNull());
    QVERIFY(body.value("parentId").isNull());
    QCOMPARE(body.value("companyId").toInt(), 1);
    QVERIFY(!model.isNew());

    // The stored account reads back as saved.
    AccountModel again;
    QVERIFY(loadAndSettle(again, model.itemId()));
    QCOMPARE(again.name(), QStringLiteral("Fuel"));
    QCOMPARE(again.accountType(), 5);
    // The box was ticked when the account was saved, but the stored account has no parent, and
    // without one it reads back as no subaccount.
    QVERIFY(!again.subaccount());
}

// The expected call is written as the action, the company and the account: "process 3 41" is an
// export of account 41 for company 3. An empty call means that the processor was not reached.
void TestChargeEditors::accountLinkLocks_data()
{
    QTest::addColumn<QJsonObject>("record");
    QTest::addColumn<bool>("prototype");
    QTest::addColumn<QStringList>("errors");
    QTest::addColumn<bool>("unlink");
    QTest::addColumn<QString>("call"); // what the processor was asked, empty for nothing
    QTest::addColumn<bool>("success");
    QTest::addColumn<bool>("exported");
    QTest::addColumn<bool>("typeEnabled");

    const QJsonObject expense{{"id", 41}, {"accountClass", "Expense"}, {"accountType", "Expense"}, {"companyId", 3}};
    QJsonObject linked = expense;
    linked.insert("extraData", QJsonObject{{"qbListId", "80-1"}});
    // Accounts payable locks its type by itself, so this account stays locked after unlinking. The
    // linked expense account was locked by its link alone and is freed.
    QJsonObject payable = linked;
    payable.insert("accountClass", "Liability");
    payable.insert("accountType", "AccountsPayable");
    // Without a company the export has nowhere to go: the processor is not asked and the update
    // reports failure. The model tells the caller through the same signal as for any other
    // outcome.
    QJsonObject companyless = expense;
    companyless.remove("companyId");
    // The company the caller names is ignored: the account's own is used.
    QTest::newRow("update") << expense << true << QStringList{} << false << "process 3 41" << true << true << false;
    QTest::newRow("update fails") << expense << true << QStringList{"QuickBooks is closed"} << false << "process 3 41"
                                  << false << false << true;
    QTest::newRow("unlink") << linked << true << QStringList{} << true << "remove 3 41" << true << false << true;
    QTest::newRow("unlink, locked type") << payable << true << QStringList{} << true << "remove 3 41" << true << false
                                         << false;
    QTest::newRow("no company") << companyless << true << QStringList{} << false << QString() << false << false << true;
    QTest::newRow("no processor") << expense << false << QStringList{} << false << QString() << false << false << true;
}

void TestChargeEditors::accountLinkLocks()
{
    QFETCH(QJsonObject, record);
    QFETCH(bool, prototype);
    QFETCH(QStringList, errors);
    QFETCH(bool, unlink);
    QFETCH(QString, call);
    QFETCH(bool, success);
    QFETCH(bool, exported);
    QFETCH(bool, typeEnabled);

    server->script("GET", QStringLiteral("accounts/41"), {answer(200, QJsonArray{record})});
    LinkableAccount model;
    // The processor is in place before the record is loaded. In the row without one, the model has
    // to report failure on its own.
    if (prototype)
        model.setQbProcessor(new FakeProcessor(errors));
    QVERIFY(loadAndSettle(model, QStringLiteral("41")));
    // The last call is a static shared by the rows. Clearing it after the load leaves only what
    // the update or unlink asked, and keeps the rows that expect no call from seeing the previous
    // row's.
    FakeProcessor::last.clear();
    // The spies are attached after the load, so signals sent while loading do not count. The check
    // for exactly one isTypeEnabledChanged depends on this.
    QSignalSpy updated(&model, &EditModel::qbUpdated);
    QSignalSpy enabled(&model, &AccountModel::isTypeEnabledChanged);
    // The 7 stands for no company in the table. Were it passed on, the recorded call would read
    // "process 7 41" instead of "process 3 41".
    if (unlink)
        model.unlinkQB(7);
    else
        model.updateQB(7);
    // The signal may already have come during the call, as when nothing is sent at all. wait()
    // only sees signals that arrive after it starts, so the count is looked at first.
    QVERIFY(updated.size() == 1 || updated.wait(5000));
    QCOMPARE(updated.first().first().toBool(), success);
    QCOMPARE(FakeProcessor::last, call);
    QCOMPARE(model.isQBExported(), exported);
    QCOMPARE(model.isTypeEnabled(), typeEnabled);
    // Told every time, changed or not.
    QCOMPARE(enabled.size(), 1);
    if (!errors.isEmpty())
        QCOMPARE(model.errorText(), errors.first());
}

void TestChargeEditors::editorsNotFound_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("path");
    QTest::newRow("account") << "accounts" << "accounts/55";
    QTest::newRow("charge code") << "charges_codes" << "charges-codes/55";
    QTest::newRow("wire code") << "wire_codes" << "wire-codes/55";
    QTest::newRow("recurring charge") << "driver_recurring_charges" << "driver-recurring-charges/55";
}

// A load that succeeds without a record, or fails with the server's text.
void TestChargeEditors::editorsNotFound()
{
    QFETCH(QString, name);
    QFETCH(QString, path);
    // Held by the base class, because the four editors share the load and error handling tested
    // here. A name the chain does not list falls through to the recurring charge editor.
    std::unique_ptr<EditModel> model;
    if (name == "accounts")
        model = std::make_unique<AccountModel>();
    else if (name == "charges_codes")
        model = std::make_unique<ChargesCodeModel>();
    else if (name == "wire_codes")
        model = std::make_unique<WireCodeModel>();
    else
        model = std::make_unique<DriverRecurringChargeModel>();
    // Two replies for the same path, used up in order: the first load gets an empty list, the
    // second a failure.
    server->script("GET", path, {answer(200, QJsonArray{}), answer(500, QJsonObject{{"message", "Store is down"}})});
    // loadAndSettle() is true for a load that has ended, even one that ended in an error. The
    // outcome has to be read from errorText(), as the lines after each load do.
    QVERIFY(loadAndSettle(*model, QStringLiteral("55")));
    QCOMPARE(model->errorText(), QStringLiteral("Not found!"));
    // The same model is loaded again, so this also shows the earlier "Not found!" giving way to
    // the new text.
    QVERIFY(loadAndSettle(*model, QStringLiteral("55")));
    QVERIFY2(model->errorText().contains(QStringLiteral("Store is down")), qPrintable(model->errorText()));
}

// Follows one charge code from the defaults of a new record, through its save, to a second model
// that loads it. The end of the test loads a record whose fields have the wrong types.
void TestChargeEditors::chargesCodeRoundTrip()
{
    ChargesCodeModel model;
    // An empty id asks for a new record. It settles with type 1 and the active box ticked, without
    // a stored code behind it.
    QVERIFY(loadAndSettle(model, QString()));
    QCOMPARE(model.type(), 1u);
    QVERIFY(model.active());
    model.setName(QStringLiteral("LUMPER FEE"));
    // 0 is treated as no account: it reads back as an empty text and goes out as null.
    model.setAccountId(QStringLiteral("0"));
    QCOMPARE(model.accountId(), QString());
    model.setType(2);
    // The statuses are picked while the order number is required, and the requirement is then
    // taken off. The body still carries 2 and 3, so unticking the box does not clear the statuses.
    model.setRequireOrderNumber(true);
    model.moveStatusesModel()->setCheckedValues({2, 3});
    model.setRequireOrderNumber(false);
    model.usersModel()->setCheckedItems({{QStringLiteral("Admin"), QStringLiteral("1")},
                                         {QStringLiteral("Dispatcher"), QStringLiteral("2")}});
    bool ok = false;
    QVERIFY(saveAndWait(model, &ok));
    QVERIFY2(ok, qPrintable(model.errorText()));
    const QJsonObject body = StandInServer::bodyOf(server->journal(QStringLiteral("charges-codes"), "POST").last());
    // The default of -1 tells a missing id from the 0 that a new record sends; with the usual
    // default both would read as 0.
    QCOMPARE(body.value("id").toInt(-1), 0);
    QCOMPARE(body.value("type").toString(), QStringLiteral("Reimbursement"));
    QCOMPARE(body.value("moveStatuses").toArray(), (QJsonArray{2, 3}));
    QVERIFY(body.value("accountId").isNull());
    // Users go as ids only, numbers in the order ticked.
    QCOMPARE(body.value("users").toArray(), (QJsonArray{QJsonObject{{"id", 1}}, QJsonObject{{"id", 2}}}));

    // Loaded back: the relations asked for, the type named.
    ChargesCodeModel again;
    QVERIFY(loadAndSettle(again, model.itemId()));
    QCOMPARE(again.type(), 2u);
    QCOMPARE(again.moveStatusesModel()->checkedValues().size(), 2);
    // Each checked item is a pair of name and id. Only ids were saved, so a name here shows that
    // the relation was loaded with the code.
    const auto users = again.usersModel()->checkedItems();
    QCOMPARE(users.size(), 2);
    QCOMPARE(users.at(1).second, QStringLiteral("2"));
    QVERIFY(!users.at(1).first.isEmpty());
    // The slash at the end of the path leaves out requests for the bare collection, such as the
    // POST above, and keeps the load of a single code.
    const auto query = StandInServer::queryOf(server->journal(QStringLiteral("charges-codes/"), "GET").last());
    // The parameter is compared as text, so the JSON must match to the letter, including the order
    // of its keys and the absence of spaces.
    QVERIFY(query.contains(qMakePair(QStringLiteral("relations"), QStringLiteral(R"({"account":true,"users":true})"))));

    // A name that is no type matches no row; moveStatuses that is no list checks none.
    server->script("GET", QStringLiteral("charges-codes/77"),
                   {answer(200, QJsonArray{QJsonObject{{"id", 77}, {"type", "Fuel"}, {"moveStatuses", "2"},
                                                       {"accountId", "x"}}})});
    QVERIFY(loadAndSettle(again, QStringLiteral("77")));
    // The largest unsigned number serves as "no row". It differs from 0, which could be taken for
    // a real row of a picker.
    QCOMPARE(again.type(), uint(-1));
    QVERIFY(again.moveStatusesModel()->checkedValues().isEmpty());
    QCOMPARE(again.accountId(), QString());
}

// A new wire code asks the server which account its company uses for money codes. The rows cover
// the answers that give no account: an id of 0, a reply without the field, and a failure.
void TestChargeEditors::wireCodeMoneyAccount_data()
{
    QTest::addColumn<QJsonObject>("reply"); // empty: the stand-in's own (company 1's demo account)
    QTest::addColumn<bool>("demo");
    QTest::addColumn<QString>("account");
    QTest::newRow("company 1 of the demo") << QJsonObject{} << true << QString();
    QTest::newRow("scripted account") << answer(200, QJsonObject{{"moneyCodesAccountId", 12}}) << false << "12";
    QTest::newRow("account 0") << answer(200, QJsonObject{{"moneyCodesAccountId", 0}}) << false << QString();
    QTest::newRow("no account") << answer(200, QJsonObject{}) << false << QString();
    QTest::newRow("failure") << answer(500, QJsonObject{{"message", "No connection"}}) << false << QString();
}

void TestChargeEditors::wireCodeMoneyAccount()
{
    QFETCH(QJsonObject, reply);
    QFETCH(bool, demo);
    QFETCH(QString, account);
    if (!reply.isEmpty())
        server->script("GET", QStringLiteral("quickbooks-money-codes-account"), {reply});
    WireCodeModel model;
    // loaded must come once, although opening a new code involves a further request for the
    // account. Attaching the spy before the load makes sure it is not missed.
    QSignalSpy loaded(&model, &EditModel::loaded);
    QVERIFY(loadAndSettle(model, QString()));
    QCOMPARE(loaded.size(), 1);
    const QJsonArray asked = server->journal(QStringLiteral("quickbooks-money-codes-account"), "GET");
    QCOMPARE(asked.size(), 1);
    // The company comes from the setting that init() writes, so the request and the invoicing
    // company of the new code both show 1.
    QVERIFY2(StandInServer::queryOf(asked.first()).contains(qMakePair(QStringLiteral("companyId"), QStringLiteral("1"))),
             qPrintable(QJsonDocument(asked.first().toObject()).toJson()));
    // The demo's account id is not fixed in this test, so it is only required to be a real one.
    // The scripted rows know their id and compare it exactly.
    if (demo)
        QVERIFY2(model.accountId().toInt() > 0, qPrintable(model.accountId()));
    else
        QCOMPARE(model.accountId(), account);
    // Never reported.
    QCOMPARE(model.errorText(), QString());
    QCOMPARE(model.invoicingCompany(), QStringLiteral("1"));
    QVERIFY(model.active());
    QVERIFY(model.addToSettlement());
    QVERIFY(!model.requireOrderNumber());
    // The scripted rows end here. Only the one with an account from the store goes on to save and
    // reload.
    if (!demo)
        return;

    model.setName(QStringLiteral("FUEL"));
    // Both flags are set to the opposite of their defaults, so the reload below cannot pass merely
    // by showing a new code's values.
    model.setAddToSettlement(false);
    model.setRequireOrderNumber(true);
    model.moveStatusesModel()->setCheckedValues({1});
    bool ok = false;
    QVERIFY(saveAndWait(model, &ok));
    QVERIFY2(ok, qPrintable(model.errorText()));
    const QJsonObject body = StandInServer::bodyOf(server->journal(QStringLiteral("wire-codes"), "POST").last());
    // Charge codes have a type and wire codes do not, so the key must not slip into this body.
    QVERIFY(!body.contains("type"));
    QCOMPARE(body.value("id").toInt(-1), 0);
    QCOMPARE(body.value("moveStatuses").toArray(), QJsonArray{1});
    QVERIFY(!body.value("addToSettlement").toBool());
    // Loaded back as saved; a stored code without the flag reads it unticked.
    WireCodeModel again;
    QVERIFY(loadAndSettle(again, model.itemId()));
    QCOMPARE(again.accountId(), model.accountId());
    QCOMPARE(again.invoicingCompany(), QStringLiteral("1"));
    QVERIFY(!again.addToSettlement());
    QVERIFY(again.requireOrderNumber());
    // The record has nothing but an id. A new code starts with the settlement box ticked, and that
    // default must not leak into a stored code that lacks the flag.
    server->script("GET", QStringLiteral("wire-codes/78"), {answer(200, QJsonArray{QJsonObject{{"id", 78}}})});
    QVERIFY(loadAndSettle(again, QStringLiteral("78")));
    QVERIFY(!again.addToSettlement());
}

// Subtypes 3 and 4 go by odometer and reefer, so they need one known truck or trailer and are
// missing from the bulk list. A subtype that is no longer offered falls to 0: 4 becomes 0 in the
// bulk row, while 2 survives in the reimbursement row.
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
    // The rows depend on selection, driver list and type together, so these are set first and
    // fillSubtype() is called last.
    model.setDriversSelection(selection);
    // A written driver joins the list; the previous one leaves it.
    model.setDriverId(QStringLiteral("9"));
    // value(0) of an empty list is an empty text, so the rows without a driver write an empty id.
    // That removes 9 and adds nothing, which leaves the list empty.
    model.setDriverId(drivers.value(0));
    QCOMPARE(model.driverIdList(), drivers);
    model.setType(type);
    model.setSubtype(before);
    // Rebuilds the rows and then settles the subtype: it keeps the one set above if that is among
    // the new rows and otherwise goes back to 0.
    model.fillSubtype();
    QCOMPARE(values(model.subtypeModel()), rows);
    QCOMPARE(model.subtype(), after);
}

// Loads one charge three times over: with names the editor knows, with names it does not know, and
// as a new charge after it. Each step starts from what the previous one left in the model.
void TestChargeEditors::recurringLoadsNames()
{
    // The company and the owner flag are not fields of the charge itself. The company comes from
    // the embedded account, and the owner charge is allowed because the embedded driver has a
    // payToOwnerId.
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
    // The names have become the numbers of the pickers: Monthly is 3, Friday is 5 and Reefer is 4.
    // Reefer survives the rebuilt list of two drivers because 4 is still in it.
    QCOMPARE(model.recurring(), 3u);
    QCOMPARE(model.chargeDay(), 5u);
    QCOMPARE(model.subtype(), 4u);
    QCOMPARE(model.trailerId(), QStringLiteral("6"));
    QCOMPARE(model.invoicingCompany(), QStringLiteral("2"));
    QCOMPARE(model.collectDataFrom(), QDate(2025, 3, 3));
    QCOMPARE(model.countLimit(), 12LL);
    QVERIFY(model.ownerChargeEnabled());

    // The two unknown names end differently. An unknown subtype becomes 0, which is a row of its
    // picker, while an unknown frequency becomes the number that matches no row.
    QJsonObject odd = row;
    odd.insert("subtype", "PercentGrossPay");
    odd.insert("recurring", "Yearly");
    server->script("GET", QStringLiteral("driver-recurring-charges/8"), {answer(200, QJsonArray{odd})});
    QVERIFY(loadAndSettle(model, QStringLiteral("8")));
    QCOMPARE(model.subtype(), 0u);
    QCOMPARE(model.recurring(), uint(-1));

    // clearData keeps what the caller set and drops the former record's dates.
    model.setDriverVisible(false);
    // OwnerOperators is 4, the value compared after the next load. Visibility and selection are
    // set just before that load, to show that starting a new charge leaves them alone.
    model.setDriversSelection(DriverRecurringChargeModel::OwnerOperators);
    QVERIFY(loadAndSettle(model, QString()));
    // The load above read driver 4 from the record again, replacing the 5 written earlier. The new
    // charge keeps that driver.
    QCOMPARE(model.driverId(), QStringLiteral("4"));
    QVERIFY(!model.driverVisible());
    QCOMPARE(model.driversSelection(), 4u);
    QVERIFY(!model.collectDataFrom().isValid());
    QCOMPARE(model.type(), 1u);
}

// The address follows from the state of the charge: a new one for a single driver is posted under
// that driver, a new one for a group goes to the bulk path, and a stored one is put under its
// driver with its own id. Of truck and trailer, odometer sends the truck, reefer the trailer and
// subtype 0 neither.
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
    // The reply is scripted for the exact method and path of the row, and it returns a record with
    // an id as a save does.
    server->script(method.toLatin1(), path, {answer(200, QJsonArray{QJsonObject{{"id", 9}}})});
    DriverRecurringChargeModel model;
    model.setDriverId(QStringLiteral("1"));
    // A stored charge is loaded first, so that the model has an id and the save becomes a PUT.
    if (!id.isEmpty()) {
        server->script("GET", QStringLiteral("driver-recurring-charges/") + id,
                       {answer(200, QJsonArray{QJsonObject{{"id", id.toInt()}, {"driverId", 1}, {"type", "Deduction"}}})});
        QVERIFY(loadAndSettle(model, id));
    }
    // Set after the load, so the values under test are the ones saved and not the record's.
    model.setDriversSelection(selection);
    model.setRecurring(3);
    model.setSubtype(subtype);
    // Truck and trailer are both filled in for each row. A null in the body is then the work of
    // the subtype, not of an empty field.
    model.setTruckId(QStringLiteral("5"));
    model.setTrailerId(QStringLiteral("6"));
    bool ok = false;
    QVERIFY(saveAndWait(model, &ok));
    QVERIFY2(ok, qPrintable(model.errorText()));
    const QJsonArray sent = server->journal(path, method.toLatin1());
    QCOMPARE(sent.size(), 1);
    const QJsonObject body = StandInServer::bodyOf(sent.first());
    // contains() asks whether the key is there at all. Only the new charge for one driver names
    // the driver in its body; for the stored one the path already does.
    QCOMPARE(body.contains("driverId"), hasDriver);
    QCOMPARE(body.value("selection").toInt(), int(selection));
    QCOMPARE(body.value("recurring").toInt(), 3);
    // A missing key would count as sent here, since isNull() is true only for an explicit null.
    // Rows that expect no truck or trailer therefore require the key to be present and null.
    QCOMPARE(!body.value("truckId").isNull(), truckSent);
    QCOMPARE(!body.value("trailerId").isNull(), trailerSent);
    QVERIFY(body.value("dateFrom").isNull());
}

// Opening a new charge looks for the truck of its driver and takes truck and trailer from it:
// truck 7 with trailer 8 fills both, and a trailer id of 0 counts as none.
void TestChargeEditors::recurringNewLooksUpTruck_data()
{
    QTest::addColumn<QString>("driver");
    QTest::addColumn<uint>("selection");
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<QString>("truck");
    QTest::addColumn<QString>("trailer");
    QTest::addColumn<QList<int>>("rows"); // the subtypes offered once loaded
    const QJsonObject truck = answer(200, QJsonArray{QJsonObject{{"id", 7}, {"trailerId", 8}}});
    const QList<int> all{0, 1, 3, 4, 2, 5};
    QTest::newRow("driver's truck") << "5" << 1u << truck << "7" << "8" << all;
    QTest::newRow("truck without trailer") << "5" << 1u << answer(200, QJsonArray{QJsonObject{{"id", 7}, {"trailerId", 0}}})
                                           << "7" << QString() << all;
    QTest::newRow("no truck") << "5" << 1u << answer(200, QJsonArray{}) << QString() << QString() << all;
    // The reply holds a truck, yet the model must stay empty: without a driver, whatever the
    // search returns is not that driver's truck.
    QTest::newRow("no driver") << QString() << 1u << truck << QString() << QString() << all;
    // A bulk charge has no one truck or trailer to count.
    QTest::newRow("owner-operators") << QString() << 4u << truck << QString() << QString() << QList<int>{0, 1, 2, 5};
    // A failed search leaves truck and trailer empty and still lets the load settle. The six
    // subtypes stay on offer, because one driver is named.
    QTest::newRow("look-up fails") << "5" << 4u << answer(500) << QString() << QString() << all;
}

void TestChargeEditors::recurringNewLooksUpTruck()
{
    QFETCH(QString, driver);
    QFETCH(uint, selection);
    QFETCH(QJsonObject, reply);
    QFETCH(QString, truck);
    QFETCH(QString, trailer);
    QFETCH(QList<int>, rows);
    server->script("GET", QStringLiteral("trucks/list/search"), {reply});
    DriverRecurringChargeModel model;
    model.setDriverId(driver);
    // The page built the rows for one driver before the window was told the selection.
    model.fillSubtype();
    model.setDriversSelection(selection);
    QVERIFY(loadAndSettle(model, QString()));
    QCOMPARE(model.truckId(), truck);
    QCOMPARE(model.trailerId(), trailer);
    QCOMPARE(values(model.subtypeModel()), rows);
    const QJsonArray asked = server->journal(QStringLiteral("trucks/list/search"), "GET");
    // One search is made in each row, including those without a driver; the result is dropped
    // there, not the request.
    QCOMPARE(asked.size(), 1);
    QString search;
    for (const auto &item : StandInServer::queryOf(asked.first()))
        if (item.first == QLatin1String("search"))
            search = item.second;
    // The comparison is case-sensitive, so coDriverId does not contain driverId and the two checks
    // are independent. Both must hold, because a driver may be either the first or the second one
    // on a truck.
    QVERIFY2(search.contains(QLatin1String("coDriverId")) && search.contains(QLatin1String("driverId")), qPrintable(search));
}

// Either the right to edit drivers or the right to settlements makes the editor writable. Viewing
// drivers and adding recurring charges are not enough, even together.
void TestChargeEditors::recurringReadOnly_data()
{
    QTest::addColumn<int>("userType");
    QTest::addColumn<QList<int>>("rights");
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("administrator") << RightsChecker::AdministratorType << QList<int>{} << false;
    QTest::newRow("driver editor") << 1 << QList<int>{RightsChecker::DriverEdit} << false;
    QTest::newRow("settlements") << 1 << QList<int>{RightsChecker::Settlements} << false;
    QTest::newRow("neither") << 1 << QList<int>{RightsChecker::DriverView, RightsChecker::RecurringChargesAdd} << true;
}

void TestChargeEditors::recurringReadOnly()
{
    QFETCH(int, userType);
    QFETCH(QList<int>, rights);
    QFETCH(bool, readOnly);
    // Type and rights are in place before the model is made, so its load sees the user of this
    // row.
    RightsChecker::instance().setUserType(userType);
    RightsChecker::instance().setUserRights(RightsChecker::rightsToHex(rights));
    DriverRecurringChargeModel model;
    QVERIFY(loadAndSettle(model, QString()));
    QCOMPARE(model.readOnly(), readOnly);
    // init() sets back the user type but not the rights, so they are emptied here for the tests
    // that follow.
    RightsChecker::instance().setUserRights(QString());
}

// A charge of a driver paid through an owner-operator allows an owner charge:
// the stand-in embeds the driver with its owner flag.
void TestChargeEditors::recurringOwnerFromDriver()
{
    const auto headers = headersOf(*server, QLatin1String(StandInServer::kAdministrator));
    QCOMPARE(server->callJson("PUT", QStringLiteral("drivers/3"), QJsonObject{{"payToOwnerId", 2}}, headers).status, 200);
    // The driver look-ups tell it too.
    const auto listed = server->call("GET", QStringLiteral("drivers/list?limit=1000&fields=id,ownerChargeEnabled"), {},
                                     headers);
    // Counts up for driver 3 with the flag and down for driver 3 without it. A result of 0 would
    // mean the driver is not in the list, so 1 tells a set flag from both other cases.
    int owned = 0;
    for (const QJsonValue &driver : listed.object().value("items").toArray()) {
        if (driver.toObject().value("id").toInt() == 3)
            owned += driver.toObject().value("ownerChargeEnabled").toBool() ? 1 : -1;
    }
    QCOMPARE(owned, 1);
    // The charge is made through the editor and read back by a second model, so the flag seen
    // there comes from the server's reply.
    DriverRecurringChargeModel model;
    model.setDriverId(QStringLiteral("3"));
    QVERIFY(loadAndSettle(model, QString()));
    model.setRecurring(1);
    model.setChargeDay(5);
    model.setRate(20);
    model.setDescription(QStringLiteral("Insurance"));
    bool ok = false;
    QVERIFY(saveAndWait(model, &ok));
    QVERIFY2(ok, qPrintable(model.errorText()));
    DriverRecurringChargeModel again;
    QVERIFY(loadAndSettle(again, model.itemId()));
    QVERIFY(again.ownerChargeEnabled());
    QCOMPARE(again.driverId(), QStringLiteral("3"));
    QCOMPARE(again.chargeDay(), 5u);
    QCOMPARE(again.recurring(), 1u);
    // The flag depends on what the load asks for: the driver has to be among the relations and
    // extraData has to be requested.
    const auto query = StandInServer::queryOf(server->journal(QStringLiteral("driver-recurring-charges/"), "GET").last());
    QVERIFY(query.contains(qMakePair(QStringLiteral("relations"), QStringLiteral(R"({"account":true,"driver":true})"))));
    QVERIFY(query.contains(qMakePair(QStringLiteral("extraData"), QStringLiteral("true"))));
    // A JSON null takes the owner away from the driver. The charge itself is not saved again, yet
    // its next load shows the flag off, so the flag follows the driver and is not kept with the
    // charge. It also leaves driver 3 without an owner for the tests below.
    QCOMPARE(server->callJson("PUT", QStringLiteral("drivers/3"), QJsonObject{{"payToOwnerId", QJsonValue()}}, headers).status,
             200);
    QVERIFY(loadAndSettle(again, model.itemId()));
    QVERIFY(!again.ownerChargeEnabled());
}

// The path of a delete needs both the driver's id and the charge's id. Numbers written as text are
// accepted, while a missing id, a 0 or a text that is no number means that no request is sent.
void TestChargeEditors::recurringListRemoveRow_data()
{
    QTest::addColumn<QJsonValue>("id");
    QTest::addColumn<QJsonValue>("driver");
    QTest::addColumn<QString>("path"); // empty: nothing is sent
    QTest::newRow("charge of driver 4") << QJsonValue(31) << QJsonValue(4) << "drivers/4/recurring-charges/31";
    QTest::newRow("driver id as text") << QJsonValue("31") << QJsonValue("4") << "drivers/4/recurring-charges/31";
    QTest::newRow("no driver id") << QJsonValue(31) << QJsonValue() << QString();
    QTest::newRow("driver 0") << QJsonValue(31) << QJsonValue(0) << QString();
    QTest::newRow("driver id no number") << QJsonValue(31) << QJsonValue("../orders") << QString();
    QTest::newRow("row id 0") << QJsonValue(0) << QJsonValue(4) << QString();
}

void TestChargeEditors::recurringListRemoveRow()
{
    QFETCH(QJsonValue, id);
    QFETCH(QJsonValue, driver);
    QFETCH(QString, path);
    QJsonObject row{{"id", id}, {"description", "Phone plan"}};
    // A null driver stands for a row without the key, as a list might return it, rather than for a
    // key holding null.
    if (!driver.isNull())
        row.insert("driverId", driver);
    // The list is read more than once: by select() and again by the reload after a removal.
    server->script("GET", QStringLiteral("driver-recurring-charges/list"),
                   {answer(200, QJsonObject{{"items", QJsonArray{row}}, {"total", 1}})}, true);
    // The pattern answers a delete for any driver, so a wrong path shows up in the path comparison
    // below and not as an unanswered request.
    server->script("DELETE", QStringLiteral("drivers/*"), {answer(204)});
    // The table is made by its name through the factory, as elsewhere in the program. The cast
    // gives null if the name leads to another kind of table, which the next check catches.
    std::unique_ptr<TableModel> made(TablesFactory::createModel(QStringLiteral("driver_recurring_charges"), nullptr));
    auto *table = qobject_cast<DriverRecurringChargeListModel *>(made.get());
    QVERIFY(table);
    QSignalSpy loaded(table, &HttpTableModel::rowsLoaded);
    table->select();
    QVERIFY(loaded.wait(10000));
    QCOMPARE(table->rowCount(), 1);
    QSignalSpy removed(table, &HttpTableModel::removed);
    table->removeRow(0);
    if (path.isEmpty()) {
        // Nothing signals that a request was left out, so the test waits a short while and then
        // looks for an empty journal.
        QVERIFY(!removed.wait(300));
        QCOMPARE(server->journal(QStringLiteral("recurring-charges"), "DELETE").size(), 0);
        return;
    }
    QVERIFY(removed.wait(10000));
    const QJsonArray deletes = server->journal(QStringLiteral("recurring-charges"), "DELETE");
    // Exactly one delete, and its path is compared from the end, so whatever the server puts in
    // front of it does not matter.
    QCOMPARE(deletes.size(), 1);
    QVERIFY2(deletes.first().toObject().value("path").toString().endsWith(path),
             qPrintable(deletes.first().toObject().value("path").toString()));
    // The first load came from select(). The reload may have arrived during the wait for removed,
    // so the count is checked before waiting for more.
    QVERIFY(loaded.size() >= 2 || loaded.wait(10000)); // reloaded after the removal

    // A refused delete reports the server's text and keeps the rows.
    server->script("DELETE", QStringLiteral("drivers/*"), {answer(409, QJsonObject{{"message", "Charge is settled"}})});
    QSignalSpy errors(table, &TableModel::error);
    // Forgets the loads so far, so the last check sees only a reload caused by the refused delete.
    // None must come.
    loaded.clear();
    table->removeRow(0);
    QVERIFY(errors.wait(10000));
    QVERIFY(errors.first().first().toString().contains(QLatin1String("Charge is settled")));
    QVERIFY(!loaded.wait(300));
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
    // Type 8 belongs to the same class as accounts receivable, so the refusal is about the locked
    // type and not about a mismatch of class and type. The rename that follows shows that other
    // fields can still be changed.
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
    // The JSON has to be percent-encoded to travel in a query. The encoded text is put in last,
    // because a further arg() would look for place markers among its percent signs.
    const auto read = server->call("GET", QStringLiteral("charges-codes/%1?mergeRelations=true&relations=%2")
                                              .arg(codeId)
                                              .arg(QString::fromLatin1(QUrl::toPercentEncoding(R"({"users":true})"))),
                                   {}, headers);
    QCOMPARE(read.status, 200);
    QJsonObject row = QJsonDocument::fromJson(read.body).object();
    // The record may come back bare or as the only row of an array, so the second form is tried
    // when the first gives nothing.
    if (row.isEmpty())
        row = QJsonDocument::fromJson(read.body).array().first().toObject();
    const QJsonArray users = row.value("users").toArray();
    QCOMPARE(users.size(), 1);
    QCOMPARE(users.first().toObject().value("id").toInt(), 1);
    QVERIFY(!users.first().toObject().value("name").toString().isEmpty());
    QCOMPARE(row.value("type").toString(), QStringLiteral("Earnings"));
}

// Codes and charges saved with only their ids list the account's name, its
// company and the driver's name.
void TestChargeEditors::standInListsNamesFromAccount()
{
    const auto headers = headersOf(*server, QLatin1String(StandInServer::kAdministrator));
    // Takes an account that the demo data really has, found through the company's money code
    // setting, so the test does not depend on a fixed account id.
    const int account = recordOf(server->call("GET", QStringLiteral("quickbooks-money-codes-account?companyId=1"), {},
                                              headers))
                            .value("moneyCodesAccountId").toInt();
    QVERIFY(account > 0);
    const QJsonObject stored = recordOf(server->call("GET", QStringLiteral("accounts/%1").arg(account), {}, headers));
    const QString accountName = stored.value("name").toString();
    const QString companyName =
        recordOf(server->call("GET", QStringLiteral("companies/%1").arg(stored.value("companyId").toInt()), {}, headers))
            .value("name").toString();
    // The names must not be empty. Otherwise a row that lacks them, or the empty object for a row
    // not found, would match in the comparisons below.
    QVERIFY(!accountName.isEmpty() && !companyName.isEmpty());
    // Looks a record up in its list rather than by its id, because the names under test are the
    // ones the list adds. It returns an empty object when the id is not listed.
    const auto rowOf = [&](const QString &list, int id) {
        const auto reply = server->call("GET", list + QStringLiteral("/list?limit=1000"), {}, headers);
        for (const QJsonValue &row : reply.object().value("items").toArray())
            if (row.toObject().value("id").toInt() == id)
                return row.toObject();
        return QJsonObject();
    };
    for (const QString &codes : {QStringLiteral("charges-codes"), QStringLiteral("wire-codes")}) {
        const auto made = server->callJson("POST", codes, {{"name", "NAMED"}, {"accountId", account}}, headers);
        QCOMPARE(made.status, 200);
        const QJsonObject row = rowOf(codes, recordOf(made).value("id").toInt());
        QCOMPARE(row.value("expenseAccount").toString(), accountName);
        QCOMPARE(row.value("invoicingCompany").toString(), companyName);
        // Going through a variant accepts the id as a number or as text; toInt() on the JSON value
        // itself would read a text as 0.
        QCOMPARE(row.value("invoicingCompanyId").toVariant().toInt(), stored.value("companyId").toInt());
    }
    // The charge gives its enumerations as names, where the editor sends numbers, and it has no
    // name of account, company or driver.
    const auto charge = server->callJson("POST", QStringLiteral("drivers/1/recurring-charges"),
                                         {{"driverId", 1}, {"accountId", account}, {"type", "Deduction"},
                                          {"recurring", "Weekly"}, {"description", "Named"}},
                                         headers);
    QCOMPARE(charge.status, 200);
    const QJsonObject row = rowOf(QStringLiteral("driver-recurring-charges"), recordOf(charge).value("id").toInt());
    QCOMPARE(row.value("expenseAccount").toString(), accountName);
    QCOMPARE(row.value("invoicingCompany").toString(), companyName);
    // Saved without an "active", the new charge is listed among the active ones.
    const QJsonObject reread = recordOf(server->call(
        "GET", QStringLiteral("driver-recurring-charges/%1").arg(recordOf(charge).value("id").toInt()), {}, headers));
    QVERIFY(reread.value("active").toBool());
    const QJsonObject driver = recordOf(server->call("GET", QStringLiteral("drivers/1"), {}, headers));
    QVERIFY(!row.value("driverName").toString().isEmpty());
    QVERIFY2(row.value("driverName").toString().contains(driver.value("lastName").toString()),
             qPrintable(row.value("driverName").toString()));
}

// The selection numbers name groups of drivers, and each is paired here with the type those
// drivers have in the list. 1 is left out, since it stands for a single driver.
void TestChargeEditors::standInBulkPerClass_data()
{
    QTest::addColumn<int>("selection");
    QTest::addColumn<QString>("driverType"); // empty: every driver
    QTest::newRow("all drivers") << 2 << QString();
    QTest::newRow("company drivers") << 3 << "Company";
    QTest::newRow("owner-operators") << 4 << "Owner";
    QTest::newRow("lease-purchase") << 5 << "Lease";
}

// One charge per driver of the class, its enumerations sent as numbers and
// stored as names.
void TestChargeEditors::standInBulkPerClass()
{
    QFETCH(int, selection);
    QFETCH(QString, driverType);
    const auto headers = headersOf(*server, QLatin1String(StandInServer::kAdministrator));
    const auto drivers = server->call("GET", QStringLiteral("drivers/list?limit=1000&fields=id,type"), {}, headers);
    QCOMPARE(drivers.status, 200);
    // The expected drivers are worked out from the list before the bulk charge is made, so the
    // test does not depend on how many drivers the demo has.
    QSet<int> expected;
    for (const QJsonValue &driver : drivers.object().value("items").toArray()) {
        if (driverType.isEmpty() || driver.toObject().value("type").toString() == driverType)
            expected.insert(driver.toObject().value("id").toInt());
    }
    // With no driver of the type, two empty sets would match and the row would prove nothing.
    QVERIFY(!expected.isEmpty());
    // A driver the body names in any spelling is not the one each charge is for.
    const QJsonObject charge{{"selection", selection}, {"type", 1}, {"subtype", 2}, {"recurring", 3},
                             {"deductionDay", 5}, {"description", "Insurance"}, {"rate", 40}, {"driverid", 1}};
    const auto reply = server->callJson("POST", QStringLiteral("driver-recurring-charges/bulk"), charge, headers);
    QCOMPARE(reply.status, 200);
    QSet<int> charged;
    for (const QJsonValue &value : reply.json().array()) {
        const QJsonObject row = value.toObject();
        charged.insert(row.value("driverId").toInt());
        QCOMPARE(row.value("type").toString(), QStringLiteral("Deduction"));
        QCOMPARE(row.value("subtype").toString(), QStringLiteral("Escrow"));
        QCOMPARE(row.value("recurring").toString(), QStringLiteral("Monthly"));
        QCOMPARE(row.value("deductionDay").toString(), QStringLiteral("Friday"));
        QVERIFY(row.value("active").toBool());
    }
    // Equal sets mean that no driver of the group was left out and no one outside it was charged.
    QCOMPARE(charged, expected);
}

// A bulk charge takes both rights, the one to add recurring charges and the one to charge for all.
// A single charge takes only the first, so the right for all is no use on its own: it gives 403
// twice.
void TestChargeEditors::standInRecurringRights_data()
{
    QTest::addColumn<QStringList>("rights");
    QTest::addColumn<int>("bulk");
    QTest::addColumn<int>("single");
    QTest::newRow("add only") << QStringList{"recurring_charges_add", "drivers_view", "drivers_edit"} << 403 << 200;
    QTest::newRow("for all only") << QStringList{"drivers_recurring_charge_for_all", "drivers_view", "drivers_edit"} << 403 << 403;
    QTest::newRow("both") << QStringList{"recurring_charges_add", "drivers_recurring_charge_for_all", "drivers_view",
                                         "drivers_edit"}
                          << 200 << 200;
}

void TestChargeEditors::standInRecurringRights()
{
    QFETCH(QStringList, rights);
    QFETCH(int, bulk);
    QFETCH(int, single);
    const auto headers = userWith(*server, rights);
    const QJsonObject charge{{"selection", 5}, {"type", "Earnings"}, {"recurring", "Weekly"}, {"deductionDay", "Monday"},
                             {"description", "Bonus"}, {"rate", 15}};
    QCOMPARE(server->callJson("POST", QStringLiteral("driver-recurring-charges/bulk"), charge, headers).status, bulk);
    // The same charge turned into one for a single driver, so the two answers differ only by what
    // the rights allow.
    QJsonObject one = charge;
    one.insert("selection", 1);
    one.insert("driverId", 2);
    const auto made = server->callJson("POST", QStringLiteral("drivers/2/recurring-charges"), one, headers);
    QVERIFY2(made.status == single, made.body.constData());
    // A number outside an enumeration is refused, not stored.
    if (single == 200) {
        one.insert("recurring", 9);
        QVERIFY(server->callJson("POST", QStringLiteral("drivers/2/recurring-charges"), one, headers).status >= 400);
    }
}

void TestChargeEditors::standInRecurringDueDays_data()
{
    QTest::addColumn<QString>("owner"); // "users" for a new staff user, else the first demo record
    QTest::addColumn<QJsonObject>("plan");
    QTest::addColumn<int>("days");      // days asked, one a day from 2027-01-31 (a Sunday)
    QTest::addColumn<QList<QDate>>("charged");

    // Each plan charges 20 and differs in start, frequency and day. Without a day key the day is
    // left out of the body, and the start date decides, as in the monthly rows.
    const auto plan = [](const QJsonValue &recurring, const QString &from, const char *dayKey = nullptr,
                         const QJsonValue &day = {}) {
        QJsonObject body{{"type", "Deduction"}, {"rate", 20}, {"dateFrom", from}, {"recurring", recurring},
                         {"description", "Locker"}};
        if (dayKey)
            body.insert(QLatin1String(dayKey), day);
        return body;
    };
    const auto on = [](std::initializer_list<const char *> days) {
        QList<QDate> list;
        for (const char *day : days)
            list.append(QDate::fromString(QLatin1String(day), Qt::ISODate));
        return list;
    };
    // The staff user page writes the weekday and frequency as their names.
    QTest::newRow("staff weekly on its weekday")
        << "users" << plan("Weekly", "2027-01-31", "deductionDay", "Tuesday") << 14 << on({"2027-02-02", "2027-02-09"});
    // The start is a Monday, so the first Wednesday is two days later. Of the four Wednesdays in
    // the 28 days, the first and the third are charged.
    QTest::newRow("staff biweekly from the start's week")
        << "users" << plan("Biweekly", "2027-02-01", "deductionDay", "Wednesday") << 28
        << on({"2027-02-03", "2027-02-17"});
    QTest::newRow("staff monthly, the last day of shorter months")
        << "users" << plan("Monthly", "2027-01-31") << 100
        << on({"2027-01-31", "2027-02-28", "2027-03-31", "2027-04-30"});
    QTest::newRow("staff one time") << "users" << plan("OneTime", "2027-01-31") << 100 << on({"2027-01-31"});
    // The start lies before the first day asked, so the charge is late. It is still made, once, on
    // the first day that asks for it.
    QTest::newRow("staff one time started before the first day asked")
        << "users" << plan("OneTime", "2027-01-20") << 100 << on({"2027-01-31"});
    QTest::newRow("staff one time not yet started")
        << "users" << plan("OneTime", "2027-02-10") << 20 << on({"2027-02-10"});
    // The driver's editor writes the numbers of the same codes; 4 is one time there.
    QTest::newRow("driver one time as its number")
        << "drivers" << plan(4, "2027-01-31", "deductionDay", 0) << 100 << on({"2027-01-31"});
    QTest::newRow("driver weekly as its numbers")
        << "drivers" << plan(1, "2027-01-31", "deductionDay", 5) << 14 << on({"2027-02-05", "2027-02-12"});
    // A limit of charges or of their total ends the plan before its end date: the
    // charge that would pass the amount is not made, one that reaches it is.
    const auto limited = [](QJsonObject body, const char *key, double limit) {
        body.insert(QLatin1String(key), limit);
        return body;
    };
    QTest::newRow("driver weekly up to its count limit")
        << "drivers" << limited(plan(1, "2027-01-31", "deductionDay", 5), "countLimit", 2) << 28
        << on({"2027-02-05", "2027-02-12"});
    // Charges of 20 reach 20 and then 40. A third would bring the total to 60 and pass the limit
    // of 50, so the plan stops at two.
    QTest::newRow("driver weekly short of passing its amount limit")
        << "drivers" << limited(plan(1, "2027-01-31", "deductionDay", 5), "rateLimit", 50) << 28
        << on({"2027-02-05", "2027-02-12"});
    // With a limit of 60 the third charge lands exactly on it and is made; the fourth would come
    // to 80 and is not.
    QTest::newRow("driver weekly up to reaching its amount limit")
        << "drivers" << limited(plan(1, "2027-01-31", "deductionDay", 5), "rateLimit", 60) << 28
        << on({"2027-02-05", "2027-02-12", "2027-02-19"});
    // A unit's plans have their own codes, in which 4 is quarterly.
    QTest::newRow("truck quarterly as its number")
        << "trucks" << plan(4, "2027-01-31", "recurringChargeDay", 0) << 100 << on({"2027-01-31", "2027-04-30"});
}

// Each plan makes one charge on each of its due days and none on the others: the
// stand-in's clock stopped on a fixed day and moved a day at a time, the charges
// asked for every day.
void TestChargeEditors::standInRecurringDueDays()
{
    QFETCH(QString, owner);
    QFETCH(QJsonObject, plan);
    QFETCH(int, days);
    QFETCH(QList<QDate>, charged);

    const QString admin = QLatin1String(StandInServer::kAdministrator);
    qint64 id = 0;
    // A staff user is created for each row, so no older plan belongs to it. For drivers and trucks
    // the first record of the demo is used, and it may have plans of its own.
    if (owner == "users") {
        const auto made = server->callJson("POST", "users", {{"name", "Recurring Staff"}, {"type", "Accounting"}},
                                           headersOf(*server, admin));
        QCOMPARE(made.status, 200);
        id = made.object().value("id").toInteger();
    } else {
        id = server->call("GET", owner + "/list?limit=1&fields=id", {}, headersOf(*server, admin))
                 .object().value("items").toArray().first().toObject().value("id").toInteger();
    }
    QVERIFY(id > 0);
    const QString plans = QStringLiteral("%1/%2/recurring-charges").arg(owner).arg(id);
    // The plan is saved before the clock is moved, so the server's clock still shows the real time
    // when it is stored.
    const auto saved = server->callJson("POST", plans, plan, headersOf(*server, admin));
    QCOMPARE(saved.status, 200);
    // Kept to pick out this plan's charges later, since create-charges is asked for the owner and
    // not for one plan.
    const qint64 planId = saved.object().value("id").toInteger();

    // Noon of the first day in the company's zone.
    const QDateTime first(QDate(2027, 1, 31), QTime(12, 0), QTimeZone(QByteArrayLiteral("America/Chicago")));
    // Stopped before the distance is measured, so the time that the requests take does not add up
    // over the run. Noon leaves room on both sides: an hour gained or lost by daylight saving does
    // not change the date.
    server->freezeClock(true);
    const qint64 shift = QDateTime::currentDateTimeUtc().secsTo(first);
    server->advanceClock(shift);
    for (int day = 0; day < days; ++day) {
        // A new sign-in each day: the session token lasts an hour of the server's clock.
        const auto reply = server->callJson("POST", plans + "/create-charges", {}, headersOf(*server, admin));
        QCOMPARE(reply.status, 200);
        // One full day in seconds, 86400. After the last round the clock is the number of days
        // past the first noon.
        server->advanceClock(24 * 3600);
    }
    // Takes back the first shift and the daily steps together, so the clock returns to where it
    // was before it is let run again. The later tests and sign-ins need the real time.
    server->advanceClock(-shift - qint64(days) * 24 * 3600);
    server->freezeClock(false);

    QList<QDate> dates;
    const QJsonArray charges = server->call("GET", QStringLiteral("%1/%2/charges/list?limit=0&fields=id,date,recurringChargeId")
                                                       .arg(owner).arg(id),
                                            {}, headersOf(*server, admin))
                                   .object().value("items").toArray();
    for (const QJsonValue &charge : charges) {
        // Other plans of the same driver or truck may have made charges during the run, so only
        // those of this plan count.
        if (charge.toObject().value("recurringChargeId").toInteger() == planId)
            dates.append(QDate::fromString(charge.toObject().value("date").toString().left(10), Qt::ISODate));
    }
    // Sorted because the order of the list is not relied on. Duplicates stay in, so two charges on
    // one day make the comparison fail.
    std::sort(dates.begin(), dates.end());
    QCOMPARE(dates, charged);
}

// Five records for each of the two tenants, ten rows in all. A record is found by a field and its
// value: the codes by name, the recurring charge by its description.
void TestChargeEditors::demoCodesAndPlansSaveUnchanged_data()
{
    QTest::addColumn<QString>("tenant");
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("collection");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    for (const char *tenant : {StandInServer::kFreightTenant, StandInServer::kLogisticsTenant}) {
        QTest::addRow("%s, a kind's charge code", tenant) << tenant << "charges_codes" << "charges-codes" << "name"
                                                         << "DRIVER DEDUCTION";
        QTest::addRow("%s, a generated charge code", tenant) << tenant << "charges_codes" << "charges-codes" << "name"
                                                            << "PERMITS";
        QTest::addRow("%s, the lumper wire code", tenant) << tenant << "wire_codes" << "wire-codes" << "name" << "LUMPER";
        QTest::addRow("%s, a generated wire code", tenant) << tenant << "wire_codes" << "wire-codes" << "name"
                                                          << "CASH ADVANCE";
        QTest::addRow("%s, a generated recurring charge", tenant)
            << tenant << "driver_recurring_charges" << "driver-recurring-charges" << "description" << "Truck insurance";
    }
}

// The demo's charge codes, wire codes and drivers' recurring charges as ./run seeds
// them hold what their editors ask for: a code its invoicing company and account, a
// recurring charge its account and, with codes in use, its code. Each one opened and
// saved unchanged is stored as it was (a code open to every user stays open).
void TestChargeEditors::demoCodesAndPlansSaveUnchanged()
{
    QFETCH(QString, tenant);
    QFETCH(QString, editor);
    QFETCH(QString, collection);
    QFETCH(QString, field);
    QFETCH(QString, value);
    QVERIFY2(demoStandIn(demo).isRunning(), qPrintable(demo->errorString()));
    session.reset();
    // Decides which fields must be filled in: codes need a company and an account, and a recurring
    // charge needs a charge code as well.
    const bool code = editor != QLatin1String("driver_recurring_charges");
    DemoRecordWalk{*demo, tenant}.saveUnchanged(
        editor, collection, field, value,
        code ? QStringList{"invoicingCompany", "accountId"} : QStringList{"invoicingCompany", "accountId", "chargesCodeId"},
        {},
        // How many drivers a new recurring charge was made for.
        {"selection"});
}

// Supplies main(), which runs the slots of the class. The include after it is needed because the
// class with Q_OBJECT is declared in a .cpp file, so its generated code has to be compiled here.
QTEST_MAIN(TestChargeEditors)
#include "tst_chargeeditors.moc"
