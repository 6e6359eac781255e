// The staff charge and recurring charge editors against the stand-in over
// 127.0.0.1: read-only rules, load and save bodies, the bound schedule and limit
// flags; the stand-in's rights, lock, checks and the charges its plans make.
#include "../network/networkfixture.h"
#include "core/rights/rightschecker.h"
#include "core/session/httpfilterformatter.h"
#include "editmodelwaits.h"
#include "gui/models/pickers/chargestypecomboboxlistmodel.h"
#include "gui/models/pickers/recurringcomboboxlistmodel.h"
#include "gui/models/pickers/weekdaycomboboxlistmodel.h"
#include "gui/models/users/userchargemodel.h"
#include "gui/models/users/userrecurringchargemodel.h"
#include "temporaryhome.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

#include <memory>

// Drives UserChargeModel and UserRecurringChargeModel over HTTP against one StandInServer and
// compares the outcome with the models' properties or with the request bodies in the server's
// journal. The server, a temporary home and a signed-in ClientSession are built once in
// initTestCase and shared, while init resets the scripted answers, the journal and the client's
// rights before each test row. Some tests script exact replies for user 4; others write real
// records for the first staff user and read them back. The standIn tests build no model and call
// the server with the headers of a chosen user. Two sets of rights are therefore in play: the
// client's RightsChecker singleton and the rights of the account behind the headers.
class TestUserCharges : public QObject
{
    Q_OBJECT

    std::unique_ptr<TemporaryHome> home;
    // Members are destroyed in reverse order of declaration, so the session goes before the server
    // it was built from, and the temporary home goes last. Keep this order when adding members.
    std::unique_ptr<StandInServer> server;
    std::unique_ptr<ClientSession> session;

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void chargeReadOnly_data();
    void chargeReadOnly();
    void chargeBodies();
    void chargeLoads();
    void recurringFlags_data();
    void recurringFlags();
    void recurringLoads_data();
    void recurringLoads();
    void recurringByIdThenSave();
    void standInRights_data();
    void standInRights();
    void standInLockAndChecks();
    void standInCreatesDueChargesOnce();
    void standInAccountPicker();
};

namespace {

using R = RightsChecker;
using Day = WeekDayComboBoxListModel;
using Freq = RecurringComboBoxListModel;

// Each call signs in anew with the demo password, so the account must have that password. The
// client session that the models use is not touched, which lets one test act as several users side
// by side.
QList<StandInServer::Header> headersOf(const StandInServer &server, const QString &email)
{
    return StandInServer::sessionHeaders(
        server.signIn(email, server.demoPassword(), QLatin1String(StandInServer::kFreightTenant)));
}

// A user of the freight tenant holding only the given rights.
QList<StandInServer::Header> userWith(const StandInServer &server, const QStringList &keys)
{
    // The names are turned into numbers and then into hex by the same RightsChecker that the
    // client uses, because the tenant entry below carries the rights as a hex string.
    QList<int> rights;
    for (const QString &key : keys)
        rights.append(RightsChecker::instance().string2right(key));
    // The address is derived from the keys, so asking twice for the same keys names the same
    // account instead of adding a second one. The two collections of standInRights repeat their
    // key lists and rely on this.
    const QString email = QStringLiteral("staff-%1@northwind.example").arg(keys.join(QLatin1Char('-')));
    // The account has to be saved with its password and its rights before headersOf below signs in
    // with it.
    server.saveUser({{"email", email}, {"password", server.demoPassword()},
                     {"tenants", QJsonArray{QJsonObject{{"id", StandInServer::kFreightTenant}, {"userType", 1},
                                                        {"rights", RightsChecker::rightsToHex(rights)}}}}});
    return headersOf(server, email);
}

// Changes what the client believes about its rights and sends nothing to the server. Type 1 stands
// in for any user who is not an administrator, because an administrator may edit even with an
// empty rights list.
void setRights(const QList<int> &rights, bool administrator = false)
{
    RightsChecker::instance().setUserType(administrator ? R::AdministratorType : 1);
    RightsChecker::instance().setUserRights(RightsChecker::rightsToHex(rights));
}

// A staff user's id of the freight tenant.
QString staffUserId(const StandInServer &server)
{
    // One row with just its id is enough. QJsonArray::first needs an array that is not empty, so
    // the demo data must hold at least one staff user.
    const auto listed = server.call("GET", QStringLiteral("users/list?limit=1&fields=id"), {},
                                    headersOf(server, QLatin1String(StandInServer::kAdministrator)));
    return QString::number(listed.object().value("items").toArray().first().toObject().value("id").toInteger());
}

} // namespace

void TestUserCharges::initTestCase()
{
    home = std::make_unique<TemporaryHome>();
    server = std::make_unique<StandInServer>();
    // prepareClientFor needs a server that is up, so a failed start ends here with the server's
    // own message. Qt Test then skips the test functions, which spares a timeout in each of them.
    QVERIFY2(server->isRunning(), qPrintable(server->errorString()));
    prepareClientFor(*server);
    session = std::make_unique<ClientSession>(*server);
    QVERIFY(session->signIn(*server));
}

// Qt Test runs this before every data row, not just once for a test function. A scripted answer
// left unused by one row cannot serve the next, and journal counts such as "exactly one POST"
// start from zero. Rights default to administrator, so tests about loading and saving need not set
// them.
void TestUserCharges::init()
{
    server->clearScripts();
    server->clearJournal();
    setRights({}, true);
}

// RightsChecker is a singleton, so rights set by a row would outlast it. Qt Test calls cleanup
// after a failed row too, so the reset does not depend on the row passing.
void TestUserCharges::cleanup()
{
    RightsChecker::instance().setUserRights(QString());
    RightsChecker::instance().setUserType(R::AdministratorType);
}

void TestUserCharges::chargeReadOnly_data()
{
    QTest::addColumn<QList<int>>("rights");
    QTest::addColumn<bool>("administrator");
    QTest::addColumn<bool>("existing");
    QTest::addColumn<int>("negativeSettlement");
    QTest::addColumn<bool>("readOnly");

    // Both lists hold the view right, so the rows differ just in add against edit. The expected
    // rule is that a new charge needs the add right and an existing one the edit right.
    const QList<int> add{R::UserChargesView, R::UserChargesAdd};
    const QList<int> edit{R::UserChargesView, R::UserChargesEdit};
    QTest::newRow("add right, new") << add << false << false << 0 << false;
    QTest::newRow("add right, existing") << add << false << true << 0 << true;
    QTest::newRow("edit right, new") << edit << false << false << 0 << true;
    QTest::newRow("edit right, existing") << edit << false << true << 0 << false;
    // Settlement id 7 outweighs the edit right, and the last row shows that it outweighs an
    // administrator as well. Id 0 in the rows above counts as no settlement.
    QTest::newRow("edit right, negative settlement") << edit << false << true << 7 << true;
    QTest::newRow("administrator, existing") << QList<int>{} << true << true << 0 << false;
    QTest::newRow("administrator, negative settlement") << QList<int>{} << true << true << 7 << true;
}

void TestUserCharges::chargeReadOnly()
{
    QFETCH(QList<int>, rights);
    QFETCH(bool, administrator);
    QFETCH(bool, existing);
    QFETCH(int, negativeSettlement);
    QFETCH(bool, readOnly);
    setRights(rights, administrator);
    // Scripted for all rows, though just those with an existing charge ask for id 12. The others
    // load an empty id, which opens a new charge.
    server->script("GET", QStringLiteral("users/4/charges/12"),
                   {answer(200, QJsonObject{{"id", 12}, {"type", "Deduction"}, {"rate", 40},
                                            {"negativeSettlementId", negativeSettlement}})});
    UserChargeModel model;
    model.setUserId(QStringLiteral("4"));
    QVERIFY(loadAndSettle(model, existing ? QStringLiteral("12") : QString()));
    QCOMPARE(model.readOnly(), readOnly);
    // The record holds the id as a number and the model as a string: 7 reads as "7", while 0 reads
    // as an empty string and not as "0".
    QCOMPARE(model.negativeSettlementId(), negativeSettlement ? QString::number(negativeSettlement) : QString());
    // A read-only charge of one load does not stay read-only for a new one.
    if (existing && administrator) {
        // Id "0" opens a new charge just as an empty id does. In the administrator row with
        // settlement 7 the model was locked a moment ago, so this load has to drop both the lock
        // and the settlement id.
        QVERIFY(loadAndSettle(model, QStringLiteral("0")));
        QVERIFY(!model.readOnly());
        QVERIFY(model.negativeSettlementId().isEmpty());
    }
}

// What a save sends: nulls for the empty ids and date, the type's name, the user's path.
void TestUserCharges::chargeBodies()
{
    const QString user = staffUserId(*server);
    UserChargeModel model;
    model.setUserId(user);
    QVERIFY(loadAndSettle(model, QString()));
    // A new charge starts as a Deduction, so the Reimbursement set next is a real change and its
    // name in the body cannot come from the default.
    QCOMPARE(model.type(), int(ChargesTypeComboBoxListModel::Deduction));
    model.setType(ChargesTypeComboBoxListModel::Reimbursement);
    model.setRate(12.5);
    model.setDescription(QStringLiteral("Train ticket"));
    bool ok = false;
    // The outcome in ok is checked apart from the return value of saveAndWait, so that a refused
    // save prints the model's error text.
    QVERIFY(saveAndWait(model, &ok));
    QVERIFY2(ok, qPrintable(model.errorText()));
    const QJsonArray posted = server->journal(QStringLiteral("users/%1/charges").arg(user), "POST");
    QCOMPARE(posted.size(), 1);
    const QJsonObject body = StandInServer::bodyOf(posted.first());
    // A missing key yields an undefined QJsonValue, not a null one, so a body that leaves the
    // field out fails here just like one that sends an empty string.
    for (const char *key : {"invoicingCompanyId", "chargesCodeId", "accountId", "date"})
        QVERIFY2(body.contains(QLatin1String(key)) && body.value(QLatin1String(key)).isNull(), key);
    QCOMPARE(body.value("type").toString(), QStringLiteral("Reimbursement"));
    // The model holds the user id as a string, but the body must carry a number: toInteger gives 0
    // for a JSON string and the comparison would fail.
    QCOMPARE(body.value("userId").toInteger(), user.toLongLong());
    QCOMPARE(body.value("rate").toDouble(), 12.5);
    // After the save the model has taken the id from the reply. The next load and the PUT path
    // below use that id through itemId.
    QVERIFY(!model.isNew());

    // Read back from the stand-in, then saved again under the same user.
    UserChargeModel again;
    // A second model is used so that the values compared below come from the server and not from
    // what the first model still holds.
    again.setUserId(user);
    QVERIFY(loadAndSettle(again, model.itemId()));
    QCOMPARE(again.type(), int(ChargesTypeComboBoxListModel::Reimbursement));
    QCOMPARE(again.description(), QStringLiteral("Train ticket"));
    QVERIFY(again.accountId().isEmpty());
    again.setDate(QDate(2026, 12, 1));
    QVERIFY(saveAndWait(again, &ok));
    QVERIFY2(ok, qPrintable(again.errorText()));
    const QJsonArray put = server->journal(QStringLiteral("users/%1/charges/%2").arg(user, model.itemId()), "PUT");
    QCOMPARE(put.size(), 1);
    QCOMPARE(StandInServer::bodyOf(put.first()).value("date").toString(), QStringLiteral("2026-12-01"));
}

// "Not found!" for an empty reply; a failed load after a good one leaves the cleared
// fields but keeps the user and the type; an unknown type reads as -1.
void TestUserCharges::chargeLoads()
{
    // One model goes through all the loads on user 4, so each step also shows what the load before
    // it leaves behind.
    UserChargeModel model;
    model.setUserId(QStringLiteral("4"));
    server->script("GET", QStringLiteral("users/4/charges/5"), {answer(200, QJsonObject{})});
    QVERIFY(loadAndSettle(model, QStringLiteral("5")));
    QCOMPARE(model.errorText(), QStringLiteral("Not found!"));

    // Three answers for one path are used up in order, one for each load: a good record, a server
    // failure, then a record whose type is not a known name. Earnings is chosen for the first
    // because it differs from the Deduction of a new model.
    server->script("GET", QStringLiteral("users/4/charges/6"),
                   {answer(200, QJsonObject{{"id", 6}, {"type", "Earnings"}, {"rate", 30}, {"accountId", 0},
                                            {"invoicingCompanyId", QJsonValue()}, {"chargesCodeId", 3},
                                            {"description", "Bonus"}, {"date", "2026-11-02"}}),
                    answer(500, QJsonObject{{"message", "The database is busy."}}),
                    answer(200, QJsonObject{{"id", 6}, {"type", "Bonus"}})});
    QVERIFY(loadAndSettle(model, QStringLiteral("6")));
    QCOMPARE(model.type(), int(ChargesTypeComboBoxListModel::Earnings));
    // Two ways of saying "none" end up the same: an account id of 0 and a null company both read
    // as empty strings, while code 3 reads as "3".
    QVERIFY(model.accountId().isEmpty());
    QVERIFY(model.invoicingCompanyId().isEmpty());
    QCOMPARE(model.chargesCodeId(), QStringLiteral("3"));
    QCOMPARE(model.date(), QDate(2026, 11, 2));

    QVERIFY(loadAndSettle(model, QStringLiteral("6")));
    QCOMPARE(model.errorText(), QStringLiteral("The database is busy."));
    // The rate of 30, the text and the date of the good load must be gone after the failed one, so
    // the editor cannot show old values beside the error.
    QCOMPARE(model.rate(), 0.0);
    QVERIFY(model.description().isEmpty());
    QVERIFY(!model.date().isValid());
    QCOMPARE(model.userId(), QStringLiteral("4"));
    // Earnings and not Deduction proves that the type was kept rather than set back to its
    // default.
    QCOMPARE(model.type(), int(ChargesTypeComboBoxListModel::Earnings));

    QVERIFY(loadAndSettle(model, QStringLiteral("6")));
    QCOMPARE(model.type(), -1);
    // No user, no request: an empty user id names no path.
    UserChargeModel orphan;
    // The loads above left requests with "charges" in their paths, so the journal is emptied
    // before checking that the orphan sends none.
    server->clearJournal();
    QVERIFY(loadAndSettle(orphan, QStringLiteral("6")));
    QVERIFY(!orphan.errorText().isEmpty());
    QVERIFY(server->journal(QStringLiteral("charges")).isEmpty());
}

// Writes in order, then what the flags, the day and both limits are.
void TestUserCharges::recurringFlags_data()
{
    // Steps are texts so that one row can write several properties in a chosen order. The schedule
    // values in use are 1 weekly, 2 biweekly and 3 monthly, with 0 for none chosen yet.
    QTest::addColumn<QStringList>("steps"); // "property=value"
    QTest::addColumn<int>("recurring");
    QTest::addColumn<int>("day");
    QTest::addColumn<bool>("dayAvailable");
    QTest::addColumn<bool>("numeric");
    QTest::addColumn<double>("rateLimit");
    QTest::addColumn<qulonglong>("countLimit");

    QTest::newRow("new record") << QStringList{} << 0 << 0 << false << false << 0.0 << 0ull;
    QTest::newRow("weekly after a monthly Friday")
        << QStringList{"recurring=3", "deductionDay=5", "recurring=1"} << 1 << 0 << true << false << 0.0 << 0ull;
    // Weekly and biweekly both use a weekday, so Friday (5) survives the change. The next row goes
    // on to monthly, which has no weekday, and the day falls to 0.
    QTest::newRow("weekly to biweekly keeps the day")
        << QStringList{"recurring=1", "deductionDay=5", "recurring=2"} << 2 << 5 << true << false << 0.0 << 0ull;
    QTest::newRow("biweekly to monthly clears the day")
        << QStringList{"recurring=1", "deductionDay=5", "recurring=2", "recurring=3"} << 3 << 0 << false << false
        << 0.0 << 0ull;
    // Just one kind of limit stands at a time: making the limit numeric drops the amount of 250 to
    // 0. The row after it goes the other way and drops a count of 3.
    QTest::newRow("numeric clears the amount")
        << QStringList{"rateLimit=250", "isNumericChargeLimit=true"} << 0 << 0 << false << true << 0.0 << 0ull;
    QTest::newRow("amount again clears the count")
        << QStringList{"isNumericChargeLimit=true", "countLimit=3", "isNumericChargeLimit=false"} << 0 << 0 << false
        << false << 0.0 << 0ull;
    // Nobody wrote the flag here, so it follows the count: 3 makes the limit numeric, and that in
    // turn clears the amount of 100.
    QTest::newRow("a count turns the limit numeric")
        << QStringList{"rateLimit=100", "countLimit=3"} << 0 << 0 << false << true << 0.0 << 3ull;
    // Once the flag has been written by hand, a count no longer flips it. The count of 3 and the
    // amount of 80 then both stay, and the flag remains false.
    QTest::newRow("a written flag no longer follows the count")
        << QStringList{"isNumericChargeLimit=false", "countLimit=3", "rateLimit=80"} << 0 << 0 << false << false
        << 80.0 << 3ull;
}

void TestUserCharges::recurringFlags()
{
    QFETCH(QStringList, steps);
    UserRecurringChargeModel model;
    QVERIFY(loadAndSettle(model, QString()));
    QCOMPARE(model.type(), int(ChargesTypeComboBoxListModel::Deduction));
    for (const QString &step : steps) {
        const QStringList parts = step.split(QLatin1Char('='));
        // Numbers stay strings and setProperty converts them to the property's own type. The words
        // true and false are turned into real booleans here.
        QVariant value = parts.at(1);
        if (parts.at(1) == QLatin1String("true") || parts.at(1) == QLatin1String("false"))
            value = parts.at(1) == QLatin1String("true");
        // setProperty returns false when the class declares no property of that name, so a
        // misspelt step fails with its text instead of passing as a silent no-op.
        QVERIFY2(model.setProperty(parts.at(0).toLatin1().constData(), value), qPrintable(step));
    }
    QTEST(model.recurring(), "recurring");
    QTEST(model.deductionDay(), "day");
    QTEST(model.isDeductionDayAvailable(), "dayAvailable");
    QTEST(model.isNumericChargeLimit(), "numeric");
    QTEST(model.rateLimit(), "rateLimit");
    // QTEST needs the same type on both sides. The column is qulonglong, so the count is converted
    // to it.
    QTEST(qulonglong(model.countLimit()), "countLimit");
}

// A record as the stand-in answers it, read on a fresh model.
void TestUserCharges::recurringLoads_data()
{
    QTest::addColumn<QJsonObject>("record");
    QTest::addColumn<int>("recurring");
    QTest::addColumn<int>("day");
    QTest::addColumn<bool>("numeric");
    QTest::addColumn<double>("rateLimit");
    QTest::addColumn<qulonglong>("countLimit");

    QTest::newRow("both limits: the count stands")
        << QJsonObject{{"recurring", "Weekly"}, {"deductionDay", "Friday"}, {"rateLimit", 100}, {"countLimit", 3}}
        << 1 << 5 << true << 0.0 << 3ull;
    QTest::newRow("amount limit")
        << QJsonObject{{"recurring", "Monthly"}, {"deductionDay", "None"}, {"rateLimit", 500}, {"countLimit", 0}}
        << 3 << 0 << false << 500.0 << 0ull;
    // OneTime reads as 4, and the day sent with it is still taken over: Monday gives 1. The record
    // names no limits, and both read as 0.
    QTest::newRow("one time has no row and no day")
        << QJsonObject{{"recurring", "OneTime"}, {"deductionDay", "Monday"}} << 4 << 1 << false << 0.0 << 0ull;
    // A count below zero is read as 0 and so does not make the limit numeric. Sunday is 7, the end
    // of a week that starts with Monday as 1.
    QTest::newRow("negative count")
        << QJsonObject{{"recurring", "Biweekly"}, {"deductionDay", "Sunday"}, {"countLimit", -3}} << 2 << 7 << false
        << 0.0 << 0ull;
    // 5000000000 does not fit in 32 bits. It must read as 0 and not wrap round to 705032704, which
    // would look like a real limit. The unknown day name reads as -1, apart from the 0 that means
    // no day.
    QTest::newRow("count past 32 bits")
        << QJsonObject{{"recurring", "Weekly"}, {"deductionDay", "Payday"}, {"countLimit", 5000000000.0}} << 1 << -1
        << false << 0.0 << 0ull;
}

void TestUserCharges::recurringLoads()
{
    QFETCH(QJsonObject, record);
    // The ids are the same for all rows, so the data table lists just the fields that matter to
    // the case.
    record.insert("id", 9);
    record.insert("userId", 4);
    server->script("GET", QStringLiteral("users/4/recurring-charges/9"), {answer(200, record)});
    UserRecurringChargeModel model;
    model.setUserId(QStringLiteral("4"));
    QVERIFY(loadAndSettle(model, QStringLiteral("9")));
    QVERIFY2(model.errorText().isEmpty(), qPrintable(model.errorText()));
    QTEST(model.recurring(), "recurring");
    QTEST(model.deductionDay(), "day");
    QTEST(model.isNumericChargeLimit(), "numeric");
    QTEST(model.rateLimit(), "rateLimit");
    QTEST(qulonglong(model.countLimit()), "countLimit");
}

// Opened by its id alone, the plan learns its user; the save goes below that user
// and sends both limits and the schedule's names.
void TestUserCharges::recurringByIdThenSave()
{
    const QString user = staffUserId(*server);
    UserRecurringChargeModel made;
    made.setUserId(user);
    QVERIFY(loadAndSettle(made, QString()));
    made.setRecurring(Freq::Weekly);
    // The day is set after the schedule, because switching to weekly from a schedule without
    // weekdays clears the day.
    made.setDeductionDay(Day::Friday);
    made.setRate(20);
    // Setting a count makes the limit numeric and leaves the amount at 0, which is the rateLimit
    // expected in the PUT body below.
    made.setCountLimit(3);
    made.setStartDate(QDate(2026, 12, 1));
    made.setDescription(QStringLiteral("Parking"));
    bool ok = false;
    QVERIFY(saveAndWait(made, &ok));
    QVERIFY2(ok, qPrintable(made.errorText()));

    // No setUserId here: this model knows the plan's id alone, so the user id compared below can
    // come just from the reply.
    UserRecurringChargeModel model;
    QVERIFY(loadAndSettle(model, made.itemId()));
    QVERIFY2(model.errorText().isEmpty(), qPrintable(model.errorText()));
    QCOMPARE(server->journal(QStringLiteral("users/recurring-charges/%1").arg(made.itemId()), "GET").size(), 1);
    QCOMPARE(model.userId(), user);
    QCOMPARE(model.deductionDay(), int(Day::Friday));
    QCOMPARE(model.countLimit(), 3ull);
    // Monthly has no weekday, so this one change also turns the stored Friday into the "None" that
    // the body must carry.
    model.setRecurring(Freq::Monthly);
    QVERIFY(saveAndWait(model, &ok));
    QVERIFY2(ok, qPrintable(model.errorText()));
    const QJsonArray put =
        server->journal(QStringLiteral("users/%1/recurring-charges/%2").arg(user, made.itemId()), "PUT");
    QCOMPARE(put.size(), 1);
    const QJsonObject body = StandInServer::bodyOf(put.first());
    QCOMPARE(body.value("recurring").toString(), QStringLiteral("Monthly"));
    QCOMPARE(body.value("deductionDay").toString(), QStringLiteral("None"));
    QCOMPARE(body.value("countLimit").toInteger(), 3);
    QCOMPARE(body.value("rateLimit").toDouble(), 0.0);
    QCOMPARE(body.value("dateFrom").toString(), QStringLiteral("2026-12-01"));
    QVERIFY(body.value("dateTo").isNull());
}

void TestUserCharges::standInRights_data()
{
    QTest::addColumn<QStringList>("rights");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("collection"); // "charges" or "recurring-charges"
    QTest::addColumn<int>("status");

    // Writing below a user also takes the right to edit users.
    const QStringList all{"users_view", "users_edit", "users_charges_view", "users_charges_add", "users_charges_edit",
                          "users_charges_delete"};
    // Each refused row holds all the rights but one, so a 403 points at the missing right and not
    // at some other gap. The lambda works on a copy, so the full list stays whole for the next
    // row.
    const auto without = [&all](const char *key) {
        QStringList keys = all;
        keys.removeOne(QLatin1String(key));
        return keys;
    };
    for (const char *collection : {"charges", "recurring-charges"}) {
        const QString name = QLatin1String(collection);
        QTest::addRow("%s: list without view", collection) << without("users_charges_view") << QByteArray("GET") << name << 403;
        QTest::addRow("%s: add without add", collection) << without("users_charges_add") << QByteArray("POST") << name << 403;
        QTest::addRow("%s: edit without edit", collection) << without("users_charges_edit") << QByteArray("PUT") << name << 403;
        QTest::addRow("%s: delete without delete", collection) << without("users_charges_delete") << QByteArray("DELETE") << name << 403;
        // The control case: with the full list the same kind of PUT succeeds, so the refusals
        // above are not caused by the path or the body.
        QTest::addRow("%s: edit with every right", collection) << all << QByteArray("PUT") << name << 200;
    }
}

void TestUserCharges::standInRights()
{
    QFETCH(QStringList, rights);
    QFETCH(QByteArray, method);
    QFETCH(QString, collection);
    QFETCH(int, status);
    const auto admin = headersOf(*server, QLatin1String(StandInServer::kAdministrator));
    const QString user = staffUserId(*server);
    const QString base = QStringLiteral("users/%1/%2").arg(user, collection);
    // The two collections take different fields: a charge has one date, a plan has a start date
    // and a schedule. The administrator's POST below proves the record valid before the limited
    // user tries the same body.
    const QJsonObject record = collection == QLatin1String("charges")
        ? QJsonObject{{"type", "Deduction"}, {"rate", 10}, {"date", "2026-12-01"}, {"description", "Fuel"}}
        : QJsonObject{{"type", "Deduction"}, {"rate", 10}, {"dateFrom", "2026-12-01"}, {"recurring", "Monthly"},
                      {"deductionDay", "None"}, {"description", "Fuel"}};
    const auto made = server->callJson("POST", base, record, admin);
    QCOMPARE(made.status, 200);
    const QString id = QString::number(made.object().value("id").toInteger());
    const auto headers = userWith(*server, rights);
    StandInServer::Reply reply;
    if (method == "GET")
        reply = server->call("GET", base + QStringLiteral("/list"), {}, headers);
    else if (method == "POST")
        reply = server->callJson("POST", base, record, headers);
    else if (method == "PUT")
        reply = server->callJson("PUT", base + QLatin1Char('/') + id, QJsonObject{{"rate", 11}}, headers);
    else
        reply = server->call("DELETE", base + QLatin1Char('/') + id, {}, headers);
    // On a mismatch this prints the server's reply, which says more than two differing status
    // numbers.
    QVERIFY2(reply.status == status, reply.body.constData());
}

// A charge settled against a negative settlement is locked; bad plans are refused
// with a message; the plan read by its id alone keeps the rights of its owner.
void TestUserCharges::standInLockAndChecks()
{
    const auto admin = headersOf(*server, QLatin1String(StandInServer::kAdministrator));
    const QString user = staffUserId(*server);
    const auto made = server->callJson("POST", QStringLiteral("users/%1/charges").arg(user),
                                       QJsonObject{{"type", "Deduction"}, {"rate", 40}, {"date", "2026-12-01"},
                                                   {"description", "Parking"}, {"negativeSettlementId", 7}},
                                       admin);
    QCOMPARE(made.status, 200);
    const QString charge = QStringLiteral("users/%1/charges/%2").arg(user).arg(made.object().value("id").toInteger());
    const auto put = server->callJson("PUT", charge, QJsonObject{{"rate", 1}}, admin);
    // Status 409 tells a locked record from a missing right, which gives 403. The lock holds for
    // an administrator too.
    QCOMPARE(put.status, 409);
    QVERIFY(!put.object().value("message").toString().isEmpty());
    QCOMPARE(server->call("DELETE", charge, {}, admin).status, 409);
    // The rate is still 40 and not the 1 of the refused PUT, and the record can still be read
    // after the refused DELETE.
    QCOMPARE(server->call("GET", charge, {}, admin).object().value("rate").toDouble(), 40.0);

    const QString plans = QStringLiteral("users/%1/recurring-charges").arg(user);
    const QJsonObject plan{{"type", "Deduction"}, {"rate", 10}, {"dateFrom", "2026-12-10"}, {"recurring", "Weekly"},
                           {"deductionDay", "Friday"}, {"description", "Parking"}};
    // Each entry spoils one field of the valid plan above: an end before the start of December 10,
    // a negative rate, an unknown day, a February 30 and a negative count. The untouched plan is
    // accepted after the loop, so each refusal is due to its one field.
    const struct { const char *key; QJsonValue value; } bad[] = {
        {"dateTo", "2026-12-01"}, {"rate", -5}, {"deductionDay", "Payday"}, {"dateFrom", "2024-02-30"},
        {"countLimit", -3}};
    for (const auto &[key, value] : bad) {
        QJsonObject body = plan;
        body.insert(QLatin1String(key), value);
        const auto refused = server->callJson("POST", plans, body, admin);
        QVERIFY2(refused.status == 400, key);
        QVERIFY2(!refused.object().value("message").toString().isEmpty(), key);
    }
    const auto stored = server->callJson("POST", plans, plan, admin);
    QCOMPARE(stored.status, 200);
    const QString byId = QStringLiteral("users/recurring-charges/%1").arg(stored.object().value("id").toInteger());
    const auto read = server->call("GET", byId, {}, admin);
    QCOMPARE(read.status, 200);
    QCOMPARE(read.object().value("userId").toInteger(), user.toLongLong());
    QCOMPARE(read.object().value("deductionDay").toString(), QStringLiteral("Friday"));
    // Neither right is enough by itself: the user with users_view and the one with
    // users_charges_view are both refused.
    QCOMPARE(server->call("GET", byId, {}, userWith(*server, {"users_view"})).status, 403);
    QCOMPARE(server->call("GET", byId, {}, userWith(*server, {"users_charges_view"})).status, 403);
}

// The plans make a charge for every day they fell due, once, within their limits.
void TestUserCharges::standInCreatesDueChargesOnce()
{
    const auto admin = headersOf(*server, QLatin1String(StandInServer::kAdministrator));
    const QString user = staffUserId(*server);
    const QDate today = StandInServer::companyToday();
    // QDate::dayOfWeek runs from 1 for Monday to 7 for Sunday, so slot 0 is a filler and is not
    // used as a day.
    static const char *const names[] = {"", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
    const QString day = QLatin1String(names[today.dayOfWeek()]);
    const QString plans = QStringLiteral("users/%1/recurring-charges").arg(user);
    // With both ends counted, a span of 14 days holds today's weekday three times: 14 days ago, 7
    // days ago and today.
    const QString start = today.addDays(-14).toString(Qt::ISODate);
    // Fields in extra replace those of the base plan or are added to it. The result is the new
    // plan's id, or -1 if it was refused, so the callers check for a value above 0.
    const auto plan = [&](const QJsonObject &extra) {
        QJsonObject body{{"type", "Deduction"}, {"rate", 15}, {"dateFrom", start}, {"recurring", "Weekly"},
                         {"deductionDay", day}, {"description", "Parking"}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            body.insert(it.key(), it.value());
        const auto reply = server->callJson("POST", plans, body, admin);
        return reply.status == 200 ? reply.object().value("id").toInteger() : -1;
    };
    const QString create = QStringLiteral("users/%1/recurring-charges/create-charges").arg(user);
    // The demo's own plans of the user make what fell due first.
    QCOMPARE(server->callJson("POST", create, QJsonObject{}, admin).status, 200);
    const qint64 due = plan({});
    QVERIFY(due > 0);
    // Ending yesterday cuts off today's charge and leaves those of 14 and 7 days ago, so this plan
    // adds two.
    QVERIFY(plan({{"dateTo", today.addDays(-1).toString(Qt::ISODate)}}) > 0); // ended yesterday
    // A single charge of 15 already exceeds the limit of 10, so this plan adds none.
    QVERIFY(plan({{"rateLimit", 10}}) > 0);                                  // a charge would pass the amount
    // The remainder wraps the week: Wednesday 3 gives 4, and Sunday 7 gives 0 + 1, Monday. That
    // weekday fell 13 and 6 days ago, so this plan adds two.
    QVERIFY(plan({{"deductionDay", QLatin1String(names[today.dayOfWeek() % 7 + 1])}}) > 0); // tomorrow
    const auto first = server->callJson("POST", create, QJsonObject{}, admin);
    QCOMPARE(first.status, 200);
    // Every day a plan fell due in the two weeks: the due plan's three, the two
    // before the end, the later weekday's two; none past the amount limit.
    QCOMPARE(first.object().value("created").toInt(), 7);
    // Running it again right away makes nothing, so days that already have their charge are not
    // charged twice.
    QCOMPARE(server->callJson("POST", create, QJsonObject{}, admin).object().value("created").toInt(), 0);
    const auto listed = server->call(
        "GET", QStringLiteral("users/%1/charges/list?limit=100&fields=id,recurringChargeId,date").arg(user), {}, admin);
    int fromPlan = 0;
    // A charge without a plan reads as id 0 here and cannot match, since due was checked to be
    // above 0.
    for (const QJsonValue &row : listed.object().value("items").toArray())
        fromPlan += row.toObject().value("recurringChargeId").toInteger() == due ? 1 : 0;
    QCOMPARE(fromPlan, 3);
    QCOMPARE(server->callJson("POST", create, QJsonObject{}, userWith(*server, {"users_view", "users_charges_view"}))
                 .status,
             403);
}

// The expense account picker's filter, as the client formats it, keeps the
// company's accounts of the eight types.
void TestUserCharges::standInAccountPicker()
{
    const auto admin = headersOf(*server, QLatin1String(StandInServer::kAdministrator));
    const QStringList types{"Expense", "OtherExpense", "Income", "OtherIncome", "CostOfGoodsSold",
                            "OtherCurrentAsset", "LongTermLiability", "OtherCurrentLiability"};
    const auto &filters = HttpFilterFormatter::instance();
    const QString company = QString::number(
        server->call("GET", QStringLiteral("companies/list?limit=1&fields=id"), {}, admin).object().value("items")
            .toArray().first().toObject().value("id").toInteger());
    // Both conditions must hold. The same list of types feeds the filter and the check of the
    // reply, so the two cannot drift apart.
    const QString search = filters.formatCondition(
        HttpFilterFormatter::And,
        QStringList{filters.formatColumnFilter(QStringLiteral("companyId"), HttpFilterFormatter::Equal, company),
                    filters.formatColumnFilter(QStringLiteral("accountType"), HttpFilterFormatter::In, types)});
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("search"), search);
    query.addQueryItem(QStringLiteral("limit"), QStringLiteral("500"));
    query.addQueryItem(QStringLiteral("fields"), QStringLiteral("id,accountType,companyId"));
    const auto reply = server->call(
        "GET", QStringLiteral("accounts/list?") + query.toString(QUrl::FullyEncoded), {}, admin);
    QVERIFY2(reply.status == 200, reply.body.constData());
    const QJsonArray items = reply.object().value("items").toArray();
    // Gathers the types that really came back. An empty reply would pass the loop without one
    // comparison, so the checks after it demand two types by name.
    QSet<QString> seen;
    for (const QJsonValue &item : items) {
        const QString type = item.toObject().value("accountType").toString();
        QVERIFY2(types.contains(type), qPrintable(type));
        QCOMPARE(QString::number(item.toObject().value("companyId").toInteger()), company);
        seen.insert(type);
    }
    // The demo chart has expense and liability accounts, and a receivable left out.
    QVERIFY(seen.contains(QStringLiteral("Expense")));
    QVERIFY(seen.contains(QStringLiteral("OtherCurrentLiability")));
}

// The class with Q_OBJECT is declared in this .cpp file, so its moc output has to be included at
// the end, after the class is complete.
QTEST_MAIN(TestUserCharges)
#include "tst_usercharges.moc"
