// The customer editor against the stand-in: its payment terms and credit rating
// texts, the load with its pickers, the fill and the save body, the billing
// mirror, the registration look-ups and location fill, and the contact editors.
#include "../network/networkfixture.h"
#include "core/rights/rightschecker.h"
#include "core/session/httpfilterformatter.h"
#include "editmodelwaits.h"
#include "gui/models/carriers/carriercontactmodel.h"
#include "gui/models/customers/customercontactmodel.h"
#include "gui/models/customers/customermodel.h"
#include "gui/models/pickers/customersuggestionlistmodel.h"
#include "gui/models/pickers/multicomboboxitem.h"
#include "gui/models/pickers/multicomboboxmodel.h"
#include "gui/models/tables/tablefiltermodel.h"
#include "gui/models/tables/tablemodel.h"
#include "temporaryhome.h"
#include "testwaits.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

using Fill = std::function<void(CustomerModel &)>;
// billingMirror_data() puts these functions in a test table column. Columns carry their values
// through Qt's meta-type system, so the type is declared to it here.
Q_DECLARE_METATYPE(Fill)

class TestCustomerModel : public QObject
{
    Q_OBJECT

    std::unique_ptr<TemporaryHome> home;
    // The members are destroyed in reverse order, so the client session goes before the server it
    // was built on, and the home directory goes last.
    std::unique_ptr<StandInServer> server;
    std::unique_ptr<ClientSession> session;
    // Headers of an administrator session that the tests use for their own direct calls to the
    // server. They are filled once in initTestCase() and are separate from the client session that
    // the editors run on.
    QList<StandInServer::Header> admin;

    // A customer made on the stand-in; its id.
    QString makeCustomer(const QJsonObject &body) const
    {
        // Works on a copy, because `admin` is shared by the whole class and the content type
        // belongs to this call alone.
        QList<StandInServer::Header> headers = admin;
        headers.append(StandInServer::Header("Content-Type", "application/json"));
        const auto reply = server->call("POST", QStringLiteral("customers"), QJsonDocument(body).toJson(), headers);
        // The server gives the id as a number, while the editors take it as text. A reply without
        // an id turns into "0" here, not into an empty string.
        return QString::number(reply.object().value("id").toInteger());
    }
    QJsonObject stored(const QString &id) const
    {
        return server->call("GET", QStringLiteral("customers/") + id + QStringLiteral("?relations=%7B%22users%22:true,%22customerGroups%22:true%7D"),
                            {}, admin).object();
    }
    static void setRights(const QList<int> &rights)
    {
        // The rights checker is a process-wide instance, so rights granted in one test would still
        // hold in the next. init() therefore calls this with an empty list, and a test that needs
        // a right grants it afterwards.
        RightsChecker::instance().setUserType(0);
        RightsChecker::instance().setUserRights(RightsChecker::rightsToHex(rights));
    }
    // The requests of `method` on exactly this path (relative to the API root).
    int sentTo(const QString &path, const QByteArray &method) const
    {
        // The journal's filter also returns longer paths: asking for "customers" yields
        // customers/users and a customer's counters too. Comparing the full path leaves exact
        // matches, so a request for one record is not mixed up with those below it.
        int count = 0;
        for (const QJsonValue &entry : server->journal(path, method))
            count += entry.toObject().value("path").toString() == QStringLiteral("/api/app/") + path;
        return count;
    }
    // Waits for a signal of the editor that its handler emits a pass later.
    static bool waitFor(QSignalSpy &spy) { return !spy.isEmpty() || spy.wait(10000); }

private slots:
    void initTestCase();
    void init();
    void statics_data();
    void statics();
    void pickers();
    void newRecordDefaults();
    void loadRequestsAndFill();
    void listsAreReused();
    void listFailure_data();
    void listFailure();
    void badRecord();
    void balancesOfTheStandIn();
    void saveBody_data();
    void saveBody();
    void saveRoundTrip();
    void billingMirror_data();
    void billingMirror();
    void mcCheck_data();
    void mcCheck();
    void suggestions_data();
    void suggestions();
    void locationFill_data();
    void locationFill();
    void countersAndChildren();
    void deleteContact_data();
    void deleteContact();
    void ordersFilter();
    void badRecordIds();
    void contactPathsAndKeys_data();
    void contactPathsAndKeys();
    void contactLoad();
    void applySaveReplyRule_data();
    void applySaveReplyRule();
};

// Runs once before the tests. The server has to be up before the client is prepared for it and
// before the sign-in, and a failed check here makes Qt Test skip the test functions, which could
// not work without the server.
void TestCustomerModel::initTestCase()
{
    home = std::make_unique<TemporaryHome>();
    server = std::make_unique<StandInServer>();
    QVERIFY2(server->isRunning(), qPrintable(server->errorString()));
    prepareClientFor(*server);
    // The administrator's sign-in is turned into request headers. An empty list means there is no
    // usable session, and it is better caught here than as a refused call inside some test.
    admin = StandInServer::sessionHeaders(server->signIn(QLatin1String(StandInServer::kAdministrator),
                                                         server->demoPassword(), QLatin1String(StandInServer::kFreightTenant)));
    QVERIFY(!admin.isEmpty());
}

// Qt Test calls this before every test function and again before every data row, so rows do not
// see each other's session, scripted replies, journal or rights.
void TestCustomerModel::init()
{
    // The old session is released first. Assigning alone would construct the new session while the
    // old one still exists, since make_unique runs before the assignment drops the previous
    // object.
    session.reset();
    session = std::make_unique<ClientSession>(*server);
    QVERIFY(session->signIn(*server));
    // Comes after the sign-in, so that the sign-in's own requests are not in the journal when a
    // test counts what its editor has sent.
    server->clearScripts();
    server->clearJournal();
    setRights({});
}

// --- the billing vocabulary ---

void TestCustomerModel::statics_data()
{
    // One table serves four functions. The "function" column picks the branch in statics(),
    // "input" holds a text or a date to suit it, and "terms" is read for "name" and "due" but left
    // at 0 for the others.
    QTest::addColumn<QString>("function");
    QTest::addColumn<QVariant>("input");
    QTest::addColumn<int>("terms");
    QTest::addColumn<QVariant>("expected");

    for (const auto &[code, text] : QList<QPair<QString, QString>>{{"A", "A (Excelent)"}, {"B", "B (Above Average)"},
                                                                 {"C", "C (Average)"}, {"D", "D (Below Average)"},
                                                                 {"N", "N (No RTS Credit Established)"}, {"F", "F (Poor)"},
                                                                 {"I", "I (Ineligible)"}})
        QTest::addRow("rating %s", qPrintable(code)) << "rating" << QVariant(code) << 0 << QVariant(text);
    // Rating codes must match exactly: a lower case letter, a leading space, an empty code or a
    // letter outside the list gives an empty text and no fallback.
    QTest::newRow("rating lower case") << "rating" << QVariant("a") << 0 << QVariant("");
    QTest::newRow("rating with a space") << "rating" << QVariant(" A") << 0 << QVariant("");
    QTest::newRow("rating empty") << "rating" << QVariant("") << 0 << QVariant("");
    QTest::newRow("rating E") << "rating" << QVariant("E") << 0 << QVariant("");

    // Terms 0 stands for no terms and has an empty name, and numbers outside the list, such as 7
    // or -1, are answered in the same way.
    QTest::newRow("name none") << "name" << QVariant() << 0 << QVariant("");
    QTest::newRow("name net 15") << "name" << QVariant() << 1 << QVariant("Net 15");
    QTest::newRow("name due on receipt") << "name" << QVariant() << 4 << QVariant("Due on Receipt");
    QTest::newRow("name 7") << "name" << QVariant() << 7 << QVariant("");
    QTest::newRow("name -1") << "name" << QVariant() << -1 << QVariant("");

    // The text is matched without regard to case, but its spacing counts: "NET 30" gives 2, while
    // "Net30" and " Net 30" give 0. An unknown term such as "Net 90" also falls back to 0.
    QTest::newRow("key display text") << "key" << QVariant("Net 30") << 0 << QVariant(2);
    QTest::newRow("key capitals") << "key" << QVariant("NET 30") << 0 << QVariant(2);
    QTest::newRow("key net 60") << "key" << QVariant("net 60") << 0 << QVariant(3);
    QTest::newRow("key without space") << "key" << QVariant("Net30") << 0 << QVariant(0);
    QTest::newRow("key leading space") << "key" << QVariant(" Net 30") << 0 << QVariant(0);
    QTest::newRow("key net 90") << "key" << QVariant("Net 90") << 0 << QVariant(0);
    QTest::newRow("key due on receipt mixed") << "key" << QVariant("dUE oN rECEIPT") << 0 << QVariant(4);

    // Days are counted on the calendar, not by month. 31 January 2024 plus 30 days passes the 29
    // days of February and lands on 1 March; 20 February plus 15 reaches the 29th after 9 days and
    // 6 March after 15.
    QTest::newRow("due net 30 over a month end") << "due" << QVariant(QDate(2024, 1, 31)) << 2 << QVariant(QDate(2024, 3, 1));
    QTest::newRow("due net 15 over the leap day") << "due" << QVariant(QDate(2024, 2, 20)) << 1 << QVariant(QDate(2024, 3, 6));
    // 15 December plus 60 days: 16 days reach the end of December, 31 more the end of January, and
    // the last 13 give 13 February.
    QTest::newRow("due net 60 over the year end") << "due" << QVariant(QDate(2023, 12, 15)) << 3 << QVariant(QDate(2024, 2, 13));
    // Terms without a number of days, unknown terms and a null start date all give a null date, so
    // a caller has to test the result before showing it.
    QTest::newRow("due on receipt") << "due" << QVariant(QDate(2024, 1, 31)) << 4 << QVariant(QDate());
    QTest::newRow("due none") << "due" << QVariant(QDate(2024, 1, 31)) << 0 << QVariant(QDate());
    QTest::newRow("due of a null date") << "due" << QVariant(QDate()) << 2 << QVariant(QDate());
    QTest::newRow("due terms 9") << "due" << QVariant(QDate(2024, 1, 31)) << 9 << QVariant(QDate());
}

void TestCustomerModel::statics()
{
    QFETCH(QString, function);
    QFETCH(QVariant, input);
    QFETCH(int, terms);
    QFETCH(QVariant, expected);

    if (function == QLatin1String("rating")) {
        QCOMPARE(CustomerModel::creditRatingText(input.toString()), expected.toString());
    } else if (function == QLatin1String("name")) {
        // The cast lets numbers without an enumerator, such as 7, reach the function, which has to
        // cope with them.
        QCOMPARE(CustomerModel::paymentTermsName(CustomerModel::PaymentTerms(terms)), expected.toString());
    } else if (function == QLatin1String("key")) {
        QCOMPARE(int(CustomerModel::paymentTermsKey(input.toString())), expected.toInt());
    } else {
        const QDate due = CustomerModel::dueDate(input.toDate(), CustomerModel::PaymentTerms(terms));
        QCOMPARE(due, expected.toDate());
        QCOMPARE(due.isNull(), expected.toDate().isNull());
    }
}

void TestCustomerModel::pickers()
{
    CustomerModel model;
    // Writes each row as "text=value". The roles are found by their names, as QML does it, so the
    // check covers the names that the delegates bind to and does not depend on the role numbers.
    const auto rows = [](QAbstractItemModel *picker) {
        QStringList texts;
        for (int row = 0; row < picker->rowCount(); ++row)
            texts.append(picker->index(row, 0).data(picker->roleNames().key("text")).toString() + QLatin1Char('=')
                         + picker->index(row, 0).data(picker->roleNames().key("value")).toString());
        return texts;
    };
    // The blank rows differ: the rating picker's has an empty value because ratings are letters,
    // while billing method and payment terms use 0. The billing type has no blank row, so its
    // values start at 1.
    QCOMPARE(rows(model.creditRatingModel()),
             (QStringList{" =", "A (Excelent)=A", "B (Above Average)=B", "C (Average)=C", "D (Below Average)=D",
                          "N (No RTS Credit Established)=N", "F (Poor)=F", "I (Ineligible)=I"}));
    QCOMPARE(rows(model.billingMethodModel()), (QStringList{" =0", "Prepaid=1", "Collect=2", "COD=3"}));
    QCOMPARE(rows(model.billingTypeModel()), (QStringList{"Factoring=1", "Direct=2"}));
    QCOMPARE(rows(model.paymentTermsModel()),
             (QStringList{" =0", "Net 15=1", "Net 30=2", "Net 60=3", "Due on Receipt=4"}));
}

// --- load ---

void TestCustomerModel::newRecordDefaults()
{
    // Scripting the groups list to a single row makes the later row count exact, whatever groups
    // the server holds by itself.
    server->script("GET", QStringLiteral("customers/groups"), {answer(200, QJsonArray{QJsonObject{{"id", 4}, {"name", "West"}}})});
    CustomerModel model;
    // The tester watches the model's signals while the list is filled and reports inconsistent row
    // changes, so it must be attached before load().
    QAbstractItemModelTester usersTester(model.usersModel());
    QSignalSpy loaded(&model, &EditModel::loaded);
    model.load();
    // `loaded` must not be emitted from within load(), not even for a new record. Code that
    // connects right after the call would otherwise miss it.
    QVERIFY(loaded.isEmpty());
    QVERIFY(waitFor(loaded));
    // The loading flag may drop a little after the `loaded` signal, so it is polled and not
    // checked at once.
    QTRY_VERIFY(!model.loading());
    // A new record starts out active and with factoring as its billing type. Billing method and
    // payment terms start at 0, which is the blank row of their pickers.
    QCOMPARE(model.active(), true);
    QCOMPARE(model.billingType(), OrderModel::BillingType::Factoring);
    QCOMPARE(int(model.billingMethod()), 0);
    QCOMPARE(int(model.paymentTerms()), 0);
    QVERIFY(model.creditCheckDate().isNull());
    QVERIFY(model.name().isEmpty() && model.creditRating().isEmpty());
    // Loaded only after both lists answered.
    QCOMPARE(model.groupsModel()->rowCount(), 1);
    QVERIFY(model.usersModel()->rowCount() > 0);
    QVERIFY(server->journal(QStringLiteral("customers/"), "GET").size() >= 2);
}

void TestCustomerModel::loadRequestsAndFill()
{
    // The ids come from the server's own lists, so that the pickers contain rows for them and can
    // show them as checked after the load.
    const QString rep = QString::number(server->call("GET", QStringLiteral("customers/users"), {}, admin).json().array().first()["id"].toInteger());
    const QString group = QString::number(server->call("GET", QStringLiteral("customers/groups"), {}, admin).json().array().first()["id"].toInteger());
    // The stored billing city and zip differ from the main address on purpose of the check below:
    // with billingActive false they must not reach the editor, and STALE or 00000 would show that
    // they had.
    const QString id = makeCustomer({{"name", "LEGAL CO"}, {"companyName", "Trade Co"}, {"address", "1 Main"}, {"city", "DALLAS"},
                                     {"state", "TX"}, {"zip", "75201"}, {"country", "USA"}, {"email", "a@b.example"},
                                     {"phoneNumber", "+15550001111"}, {"billingActive", false}, {"billingCity", "STALE"},
                                     {"billingZip", "00000"}, {"paymentTerms", "Net60"}, {"billingMethod", "COD"},
                                     {"billingType", "Direct"}, {"creditRating", "B"}, {"creditCheckDate", "2024-02-29"},
                                     {"creditLimit", 2500}, {"mailOnly", true}, {"code", "LC1"},
                                     {"users", QJsonArray{QJsonObject{{"id", rep.toLongLong()}}}},
                                     {"customerGroups", QJsonArray{QJsonObject{{"id", group.toLongLong()}}}}});
    // Drops the requests made above. The two direct list calls go to the same paths as the
    // editor's and would be counted with them.
    server->clearJournal();

    CustomerModel model;
    QSignalSpy billingActive(&model, &CustomerModel::billingActiveChanged);
    QSignalSpy zip(&model, &CustomerModel::zipChanged);
    QVERIFY(loadAndSettle(model, id));
    QCOMPARE(model.errorText(), QString());

    // The counters request is left out of the order check. The other three must come in this
    // order: both lists first, then the record, because the record's users and groups are checked
    // off in rows that the lists supply.
    QJsonArray sent;
    for (const QJsonValue &entry : server->journal(QStringLiteral("customers"), "GET")) {
        if (!entry.toObject().value("path").toString().endsWith(QLatin1String("/counters")))
            sent.append(entry);
    }
    QCOMPARE(sent.size(), 3);
    QCOMPARE(sent[0].toObject().value("path").toString(), QStringLiteral("/api/app/customers/users"));
    QCOMPARE(sent[1].toObject().value("path").toString(), QStringLiteral("/api/app/customers/groups"));
    QCOMPARE(sent[2].toObject().value("path").toString(), QStringLiteral("/api/app/customers/") + id);
    // Parameters are compared by position and as whole texts, so their order counts, and so does
    // the order of the keys inside the relations object.
    const auto query = StandInServer::queryOf(sent[2]);
    QCOMPARE(query.size(), 3);
    QCOMPARE(query[0], (QPair<QString, QString>("relations", R"({"customerGroups":true,"users":true})")));
    QCOMPARE(query[1], (QPair<QString, QString>("mergeRelations", "true")));
    QCOMPARE(query[2], (QPair<QString, QString>("extraData", "true")));

    QCOMPARE(model.name(), QStringLiteral("LEGAL CO"));
    QCOMPARE(model.companyName(), QStringLiteral("Trade Co"));
    QCOMPARE(model.paymentTerms(), CustomerModel::Net60);
    QCOMPARE(model.billingMethod(), OrderModel::BillingMethod::COD);
    QCOMPARE(model.billingType(), OrderModel::BillingType::Direct);
    QCOMPARE(model.creditCheckDate(), QDate(2024, 2, 29));
    QCOMPARE(model.creditLimit(), 2500.0);
    QCOMPARE(model.code(), QStringLiteral("LC1"));
    QVERIFY(model.mailOnly());
    // The billing block follows the main address while it is off, whatever was stored.
    QCOMPARE(model.billingCity(), QStringLiteral("DALLAS"));
    QCOMPARE(model.billingZip(), QStringLiteral("75201"));
    QCOMPARE(model.billingEmail(), QStringLiteral("a@b.example"));
    // One load announces the billing switch exactly once. The zip may be announced more than once,
    // so only a lower bound is asked for.
    QCOMPARE(billingActive.count(), 1);
    QVERIFY(zip.count() >= 1);
    // The pickers hold their ids as 64-bit numbers, so the text ids are converted before the
    // comparison.
    QCOMPARE(model.usersModel()->checkedValues(), QVariantList{QVariant(rep.toLongLong())});
    QCOMPARE(model.groupsModel()->checkedValues(), QVariantList{QVariant(group.toLongLong())});
    QCOMPARE(model.qbEnabled(), int(EditModel::QBAll));
}

void TestCustomerModel::listsAreReused()
{
    const QString first = makeCustomer({{"name", "ONE"}});
    const QString second = makeCustomer({{"name", "TWO"}});
    CustomerModel model;
    // A second load while the lists still run waits for them and reads its record once.
    QSignalSpy loaded(&model, &EditModel::loaded);
    // Two loads in a row without returning to the event loop: the lists asked for by the first are
    // still under way when the second names another record.
    model.load(first);
    model.load(second);
    QVERIFY(waitFor(loaded));
    QTRY_VERIFY(!model.loading());
    QCOMPARE(model.name(), QStringLiteral("TWO"));
    QCOMPARE(sentTo(QStringLiteral("customers/users"), "GET"), 1);
    // The record is requested only after the lists have answered, and by then the second id has
    // replaced the first. The first record is therefore never fetched, and the lists are fetched
    // once for both loads.
    QCOMPARE(sentTo(QStringLiteral("customers/") + first, "GET"), 0);
    QCOMPARE(sentTo(QStringLiteral("customers/") + second, "GET"), 1);

    // With the lists in place, a further load of the same editor reads just the record. Clearing
    // the journal makes this visible as zero list requests.
    server->clearJournal();
    QVERIFY(loadAndSettle(model, first));
    QCOMPARE(model.name(), QStringLiteral("ONE"));
    QCOMPARE(server->journal(QStringLiteral("customers/users"), "GET").size(), 0);
    QCOMPARE(server->journal(QStringLiteral("customers/groups"), "GET").size(), 0);
}

void TestCustomerModel::listFailure_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<QString>("error");

    // Each row breaks one list and leaves the other to the server's normal answer, so the error
    // text shows which list failed.
    QTest::newRow("users, server text") << "customers/users" << answer(500, QJsonObject{{"message", "Users are away"}}) << "Users are away";
    QTest::newRow("groups, server text") << "customers/groups" << answer(500, QJsonObject{{"message", "Groups are away"}}) << "Groups are away";
}

void TestCustomerModel::listFailure()
{
    QFETCH(QString, path);
    QFETCH(QJsonObject, reply);
    QFETCH(QString, error);

    const QString id = makeCustomer({{"name", "LISTLESS"}});
    // A single scripted reply is used up by the first load. The second load below gets the normal
    // list again, which is what lets the editor recover.
    server->script("GET", path, {reply});
    CustomerModel model;
    QSignalSpy errors(&model, &EditModel::error);
    QVERIFY(loadAndSettle(model, id));
    // The failure is reported once for the whole load, although the record itself is still read
    // afterwards and answers well.
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors[0][0].toString(), error);
    // The record arrives, yet counts as not loaded: its save is refused.
    QCOMPARE(model.name(), QStringLiteral("LISTLESS"));
    QCOMPARE(model.errorText(), error);
    // Starts as true, so that the check below passes only if the refused save really reports
    // false.
    bool success = true;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY(!success);
    QCOMPARE(server->journal(QStringLiteral("customers/") + id, "PUT").size(), 0);
    // The failed list is asked again by the next load, the other one not.
    server->clearJournal();
    QVERIFY(loadAndSettle(model, id));
    QCOMPARE(sentTo(path, "GET"), 1);
    // The sum covers both lists. Since the failed one was asked once, a total of 1 means that the
    // other was not asked again.
    QCOMPARE(sentTo(QStringLiteral("customers/users"), "GET") + sentTo(QStringLiteral("customers/groups"), "GET"), 1);
    QCOMPARE(model.errorText(), QString());
}

// The editor shows the balances the stand-in works out from the customer's open orders.
void TestCustomerModel::balancesOfTheStandIn()
{
    for (const QString id : {QStringLiteral("1"), QStringLiteral("3")}) {
        const QJsonObject extra = server->call("GET", QStringLiteral("customers/%1?extraData=true").arg(id), {}, admin)
                                      .object().value("extraData").toObject();
        // Without a balance above zero the comparisons below could pass with zeros on both sides,
        // even if the editor never read the value.
        QVERIFY(extra.value("cBalance").toDouble() > 0);
        CustomerModel model;
        QVERIFY(loadAndSettle(model, id));
        QCOMPARE(model.balance(), extra.value("cBalance").toDouble());
        QCOMPARE(model.totalBalance(), extra.value("totalBalance").toDouble());
    }
}

void TestCustomerModel::badRecord()
{
    // Members of the wrong kind read as the empty values; nothing crashes.
    server->script("GET", QStringLiteral("customers/77"),
                   {answer(200, QJsonObject{{"id", 77}, {"name", "ODD"}, {"creditRating", "Z"}, {"paymentTerms", "net30"},
                                            {"creditCheckDate", "31/01/2024"}, {"users", "5"}, {"customerGroups", 3},
                                            {"billingMethod", 2}, {"extraData", "x"}})});
    CustomerModel model;
    QVERIFY(loadAndSettle(model, QStringLiteral("77")));
    QCOMPARE(model.name(), QStringLiteral("ODD"));
    QCOMPARE(model.creditRating(), QStringLiteral("Z"));
    // An unknown name reads as -1, which is distinct from 0, the blank choice. Names are matched
    // with case, so "net30" fails, and a bare number does not count as a name: 2 is not taken as
    // Collect, although that is its picker value.
    QCOMPARE(int(model.paymentTerms()), -1);
    QCOMPARE(int(model.billingMethod()), -1);
    QCOMPARE(int(model.billingType()), -1);
    QVERIFY(model.creditCheckDate().isNull());
    QVERIFY(model.usersModel()->checkedValues().isEmpty());
    QCOMPARE(model.balance(), 0.0);
    // A value of -1 has no name to send, so the body carries an empty text for it, and the
    // unreadable date goes out as null.
    const QVariantMap body = model.body();
    QCOMPARE(body.value("paymentTerms").toString(), QString());
    QCOMPARE(body.value("billingType").toString(), QString());
    QVERIFY(body.value("creditCheckDate").isNull());

    // A reply without a row.
    server->script("GET", QStringLiteral("customers/78"), {answer(200, QJsonObject{})});
    // The status is 200, but an object without a record counts as a failed load. The same editor
    // is used again, so the error also has to replace the clean state of the load before.
    QVERIFY(loadAndSettle(model, QStringLiteral("78")));
    QCOMPARE(model.errorText(), QStringLiteral("Not found!"));
}

// --- save ---

void TestCustomerModel::saveBody_data()
{
    // The last two columns say whether the field must appear in the body. Each field hangs on a
    // right of its own, and the first row holds a different right that must open neither of them.
    QTest::addColumn<QList<int>>("rights");
    QTest::addColumn<bool>("blacklisted");
    QTest::addColumn<bool>("creditLimit");

    QTest::newRow("neither right") << QList<int>{RightsChecker::CustomerEdit} << false << false;
    QTest::newRow("blacklist") << QList<int>{RightsChecker::CustomerBlacklist} << true << false;
    QTest::newRow("credit limit") << QList<int>{RightsChecker::CustomerEditCreditLimit} << false << true;
    QTest::newRow("both") << QList<int>{RightsChecker::CustomerBlacklist, RightsChecker::CustomerEditCreditLimit} << true << true;
}

void TestCustomerModel::saveBody()
{
    QFETCH(QList<int>, rights);
    QFETCH(bool, blacklisted);
    QFETCH(bool, creditLimit);

    setRights(rights);
    CustomerModel model;
    // An empty id loads a new record, and the lists come with it, so the user picker has a row to
    // check further down.
    QVERIFY(loadAndSettle(model, QString()));
    // The company name is left empty here and the billing city is emptied below while billing is
    // on. The save has to fill both, from the legal name and from the main city.
    model.setName(QStringLiteral("SAVED LEGAL"));
    model.setCity(QStringLiteral("AUSTIN"));
    model.setBillingActive(true);
    model.setBillingCity(QString());
    model.setPaymentTerms(CustomerModel::Net15);
    // Both protected fields are set in every row, with or without the right, so their presence in
    // the body depends on the rights alone.
    model.setBlacklisted(true);
    model.setCreditLimit(900);
    model.usersModel()->setCheckedValues({model.usersModel()->itemAt(0)->value()});
    // Created after the setters, so it counts changes made by the save itself, such as the
    // filled-in company name.
    QSignalSpy changed(&model, &EditModel::dataChanged);
    bool success = false;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY2(success, qPrintable(model.errorText()));

    const QJsonArray posts = server->journal(QStringLiteral("customers"), "POST");
    QCOMPARE(posts.size(), 1);
    QCOMPARE(posts[0]["path"].toString(), QStringLiteral("/api/app/customers"));
    const QJsonObject body = StandInServer::bodyOf(posts[0]);
    // Without the right the key is missing altogether, rather than sent as false or 0, so the
    // server is not told to change a value that the user may not touch.
    QCOMPARE(body.contains("blacklisted"), blacklisted);
    QCOMPARE(body.contains("creditLimit"), creditLimit);
    QCOMPARE(body.value("companyName").toString(), QStringLiteral("SAVED LEGAL"));
    // The filled-in name is also written back to the editor, so the form shows what was sent.
    QCOMPARE(model.companyName(), QStringLiteral("SAVED LEGAL"));
    QVERIFY(changed.count() >= 1);
    QCOMPARE(body.value("billingCity").toString(), QStringLiteral("AUSTIN"));
    QCOMPARE(body.value("paymentTerms").toString(), QStringLiteral("Net15"));
    QCOMPARE(body.value("billingType").toString(), QStringLiteral("Factoring"));
    // A blank billing method is sent by its name, "None", and not as an empty text or a 0.
    QCOMPARE(body.value("billingMethod").toString(), QStringLiteral("None"));
    QVERIFY(body.value("creditCheckDate").isNull());
    QCOMPARE(body.value("users").toArray().size(), 1);
    // Relations go out as objects with a numeric id, and an empty choice goes out as an empty
    // array, not as a missing key.
    QVERIFY(body.value("users").toArray()[0].toObject().value("id").isDouble());
    QCOMPARE(body.value("customerGroups").toArray(), QJsonArray());
    QVERIFY(!model.isNew());
    QCOMPARE(model.qbEnabled(), int(EditModel::QBAll));
}

void TestCustomerModel::saveRoundTrip()
{
    setRights({RightsChecker::CustomerBlacklist});
    CustomerModel model;
    QVERIFY(loadAndSettle(model, QString()));
    model.setName(QStringLiteral("ROUND TRIP"));
    model.setZip(QStringLiteral("75207"));
    model.setAddress(QStringLiteral("10 Industrial Pkwy"));
    model.setPaymentTerms(CustomerModel::DueOnReceipt);
    model.setCreditCheckDate(QDate(2024, 3, 1));
    model.groupsModel()->setCheckedValues({model.groupsModel()->itemAt(0)->value()});
    bool success = false;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY(success);
    // The id was given by the server's reply to the save; the editor had none before.
    const QString id = model.itemId();

    // A second editor reads the record back, so the values compared below come from the server and
    // not from the memory of the editor that saved them.
    CustomerModel reopened;
    QVERIFY(loadAndSettle(reopened, id));
    QCOMPARE(reopened.paymentTerms(), CustomerModel::DueOnReceipt);
    QCOMPARE(reopened.creditCheckDate(), QDate(2024, 3, 1));
    // The billing fields were not set by hand. They were copied from the main address while
    // billing was off and stored in that form.
    QCOMPARE(reopened.billingZip(), QStringLiteral("75207"));
    QCOMPARE(reopened.billingAddress(), QStringLiteral("10 Industrial Pkwy"));
    QCOMPARE(reopened.groupsModel()->checkedValues(), model.groupsModel()->checkedValues());
    // An existing record is put.
    QVERIFY(saveAndWait(reopened, &success));
    QVERIFY(success);
    QCOMPARE(server->journal(QStringLiteral("customers/") + id, "PUT").size(), 1);
    // A save the stand-in refuses fails and says why.
    server->script("PUT", QStringLiteral("customers/") + id, {answer(403, QJsonObject{{"message", "Not yours"}})});
    QVERIFY(saveAndWait(reopened, &success));
    QVERIFY(!success);
    QCOMPARE(reopened.errorText(), QStringLiteral("Not yours"));
}

void TestCustomerModel::billingMirror_data()
{
    QTest::addColumn<Fill>("change");
    QTest::addColumn<bool>("billingActive");
    QTest::addColumn<QString>("billingZip");
    QTest::addColumn<QString>("billingCity");

    // Each row applies one change to a customer in DALLAS 75201, and the last two columns give the
    // billing zip and city expected afterwards. With billing on, they start as B-ZIP and B-CITY.
    const Fill zipOnly = [](CustomerModel &m) { m.setZip(QStringLiteral("10001")); };
    const Fill city = [](CustomerModel &m) { m.setCity(QStringLiteral("NEW YORK")); };
    QTest::newRow("zip alone, off") << zipOnly << false << "10001" << "DALLAS";
    QTest::newRow("city, off") << city << false << "75201" << "NEW YORK";
    QTest::newRow("zip alone, on") << zipOnly << true << "B-ZIP" << "B-CITY";
    QTest::newRow("city, on") << city << true << "B-ZIP" << "B-CITY";
    // Switching billing off discards its own address at once: B-ZIP becomes 75201 and B-CITY
    // becomes DALLAS, without any change to the main fields.
    QTest::newRow("switched off") << Fill([](CustomerModel &m) { m.setBillingActive(false); }) << true << "75201" << "DALLAS";
}

void TestCustomerModel::billingMirror()
{
    QFETCH(Fill, change);
    QFETCH(bool, billingActive);
    QFETCH(QString, billingZip);
    QFETCH(QString, billingCity);

    CustomerModel model;
    // No load is needed here, because the mirror works in the setters. The main address comes
    // first, so it is already in place when the billing switch is set.
    model.setCity(QStringLiteral("DALLAS"));
    model.setZip(QStringLiteral("75201"));
    model.setBillingActive(billingActive);
    if (billingActive) {
        model.setBillingZip(QStringLiteral("B-ZIP"));
        model.setBillingCity(QStringLiteral("B-CITY"));
    }
    QSignalSpy billingZipChanged(&model, &CustomerModel::billingZipChanged);
    change(model);
    QCOMPARE(model.billingZip(), billingZip);
    QCOMPARE(model.billingCity(), billingCity);
    // The signal stays away only if billing was on before the change and still is. With billing
    // off, a new city announces the billing zip too, although the zip keeps its value, because the
    // block is mirrored as a whole.
    QCOMPARE(billingZipChanged.isEmpty(), billingActive && model.billingActive());
}

// --- look-ups ---

void TestCustomerModel::mcCheck_data()
{
    QTest::addColumn<QString>("mcNumber");
    QTest::addColumn<QVariantMap>("before");
    QTest::addColumn<QVariantMap>("after");

    // The look-up fills empty fields but replaces the credit rating even when one is set: F
    // becomes A.
    QTest::newRow("empty record") << "123" << QVariantMap{{"creditRating", "F"}}
                                  << QVariantMap{{"creditRating", "A"}, {"name", "ACME TRUCKING SUPPLY"}, {"companyName", "ACME TRUCKING SUPPLY"},
                                                 {"dotNumber", "2001001"}, {"city", "DALLAS"}, {"zip", "75207"}, {"country", "USA"}};
    // Existing values win over the registration's, field by field. The empty company name is
    // filled with BLUE RIVER PRODUCE although the name beside it stays MINE.
    QTest::newRow("filled fields stay") << "448120"
                                        << QVariantMap{{"name", "MINE"}, {"city", "OMAHA"}, {"dotNumber", "1"}, {"zip", "68102"}, {"country", "USA"}}
                                        << QVariantMap{{"creditRating", "C"}, {"name", "MINE"}, {"companyName", "BLUE RIVER PRODUCE"},
                                                       {"city", "OMAHA"}, {"dotNumber", "1"}, {"zip", "68102"}, {"country", "USA"}};
    // The country follows the zip: with an empty zip both are taken over and CANADA becomes USA. A
    // country that came with its own zip is left alone, so the two cannot end up from different
    // addresses.
    QTest::newRow("country only with the zip") << "123" << QVariantMap{{"country", "CANADA"}}
                                               << QVariantMap{{"zip", "75207"}, {"country", "USA"}};
    // A reply whose rating is not a known one is reported as an error and leaves the rating and
    // the name untouched.
    QTest::newRow("a rating that is none") << "MC"
                                           << QVariantMap{{"creditRating", "A"}, {"name", "KEPT"}}
                                           << QVariantMap{{"creditRating", "A"}, {"name", "KEPT"}};
}

void TestCustomerModel::mcCheck()
{
    QFETCH(QString, mcNumber);
    QFETCH(QVariantMap, before);
    QFETCH(QVariantMap, after);

    CustomerModel model;
    // Fields are set through their property names, so a row can list just those it needs.
    // setProperty() returns false for a name that is not a declared property, so a misspelt key
    // fails here.
    for (auto it = before.constBegin(); it != before.constEnd(); ++it)
        QVERIFY(model.setProperty(it.key().toLatin1(), it.value()));
    model.setMcNumber(mcNumber);
    QSignalSpy checking(&model, &CustomerModel::isMcCheckingChanged);
    QSignalSpy errors(&model, &EditModel::error);
    model.checkMcNumber();
    // The flag is already up when the call returns, before any reply, so a form can block a second
    // check from the first moment. The two changes awaited below are this one and its fall.
    QVERIFY(model.isMcChecking());
    QTRY_COMPARE_WITH_TIMEOUT(checking.count(), 2, 10000);
    QVERIFY(!model.isMcChecking());
    QCOMPARE(errors.count(), mcNumber == QLatin1String("MC") ? 1 : 0);
    for (auto it = after.constBegin(); it != after.constEnd(); ++it)
        QCOMPARE(model.property(it.key().toLatin1()).toString(), it.value().toString());
    const QJsonArray sent = server->journal(QStringLiteral("customers/parse"), "POST");
    QCOMPARE(sent.size(), 1);
    QCOMPARE(StandInServer::bodyOf(sent[0]), (QJsonObject{{"mcNumber", mcNumber}}));
}

void TestCustomerModel::suggestions_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("legal");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("mcNumber");
    QTest::addColumn<int>("lookUps");

    QTest::newRow("with an MC number") << "ACME TRUCKING" << false << 0 << "ACME TRUCKING SUPPLY" << "123" << 0;
    // This company comes without an MC number, so its DOT number costs one registration request.
    // The other rows that can be picked are filled without one.
    QTest::newRow("DOT number only") << "ACME COLD" << true << 0 << "ACME COLD CHAIN" << "" << 1;
    QTest::newRow("neither") << "ACME RETAIL" << false << 0 << "ACME RETAIL GROUP" << "" << 0;
    // When nothing matches, the list still has a row, but it holds a message and not a company.
    // Picking it must change nothing, just like a row past the end.
    QTest::newRow("message row") << "NOBODY AT ALL" << true << 0 << "" << "" << 0;
    QTest::newRow("no such row") << "ACME TRUCKING" << false << 5 << "" << "" << 0;
}

void TestCustomerModel::suggestions()
{
    QFETCH(QString, typed);
    QFETCH(bool, legal);
    QFETCH(int, row);
    QFETCH(QString, name);
    QFETCH(QString, mcNumber);
    QFETCH(int, lookUps);

    CustomerModel model;
    // A marker value: a pick must replace it, even with an empty number, while a rejected row must
    // leave it as it is.
    model.setMcNumber(QStringLiteral("999"));
    CustomerSuggestionListModel *list = legal ? model.legalNameSuggestionModel() : model.nameSuggestionModel();
    QAbstractItemModelTester tester(list);
    QSignalSpy reset(list, &QAbstractItemModel::modelReset);
    list->fillSuggestion(typed);
    QTRY_VERIFY_WITH_TIMEOUT(list->rowCount() > 0, 10000);
    QSignalSpy loading(&model, &EditModel::loadingChanged);
    if (legal)
        model.fillLegalNameSuggestion(row);
    else
        model.fillNameSuggestion(row);
    // Only a look-up needs the event loop. In the other rows the editor must have finished loading
    // by the time the fill call returns, which the next check verifies.
    if (lookUps)
        QTRY_VERIFY_WITH_TIMEOUT(!model.loading(), 10000);
    QVERIFY(!model.loading());
    // Whichever of the two lists the row was picked from, both the name and the company name take
    // its text.
    QCOMPARE(model.name(), name);
    QCOMPARE(model.companyName(), name);
    if (name.isEmpty()) {
        QCOMPARE(model.mcNumber(), QStringLiteral("999"));
        QCOMPARE(loading.count(), 0);
    } else {
        QCOMPARE(model.mcNumber(), mcNumber);
        // The loading flag goes up and down once for a pick that is taken, also when no request is
        // sent. A rejected row does not touch it.
        QCOMPARE(loading.count(), 2);
        QVERIFY(!model.zip().isEmpty());
    }
    QCOMPARE(server->journal(QStringLiteral("customers/parse"), "POST").size(), lookUps);
}

void TestCustomerModel::locationFill_data()
{
    QTest::addColumn<bool>("billing");
    QTest::newRow("main") << false;
    QTest::newRow("billing") << true;
}

void TestCustomerModel::locationFill()
{
    QFETCH(bool, billing);

    const QJsonObject location = server->call("GET", QStringLiteral("locations/list?limit=1&sort=id||ASC"), {}, admin)
                                     .object().value("items").toArray().first().toObject();
    CustomerModel model;
    // Billing has to be on, or the mirror would copy the main address over the billing one and the
    // two targets could not be told apart.
    model.setBillingActive(true);
    model.setAddress(QStringLiteral("MAIN ST"));
    model.setBillingAddress(QStringLiteral("BILL ST"));
    QSignalSpy billingZip(&model, &CustomerModel::billingZipChanged);
    QSignalSpy zip(&model, &CustomerModel::zipChanged);
    QSignalSpy errors(&model, &EditModel::error);
    model.fillLocationData(QString::number(location.value("id").toInteger()), billing);
    QTRY_VERIFY_WITH_TIMEOUT((billing ? billingZip.count() : zip.count()) == 1, 10000);
    QCOMPARE(billing ? model.billingAddress() : model.address(), location.value("address").toString());
    QCOMPARE(billing ? model.billingZip() : model.zip(), location.value("zip").toString());
    // The block that was not asked for keeps its street, so a fill of one address does not spill
    // into the other.
    QCOMPARE(billing ? model.address() : model.billingAddress(), billing ? QStringLiteral("MAIN ST") : QStringLiteral("BILL ST"));
    // Takes the last entry, because the direct call that fetched the sample location above is in
    // the journal as well.
    const auto query = StandInServer::queryOf(server->journal(QStringLiteral("locations/list"), "GET").last());
    QStringList keys;
    for (const auto &item : query)
        keys.append(item.first);
    QCOMPARE(keys, (QStringList{"fields", "search", "skipCount", "showToolTipsAndColors", "limit", "page"}));
    QCOMPARE(query[0].second, QStringLiteral("address,city,state,zip,country"));

    // A location id that is no number finds no row: the record stays as it was.
    const QString before = billing ? model.billingAddress() : model.address();
    QSignalSpy changed(&model, &EditModel::dataChanged);
    QSignalSpy finished(&model, &CustomerModel::profileDataChanged);
    model.fillLocationData(QStringLiteral("abc"), billing);
    // Three requests in all: the direct call above, the first fill and this one. An id that is no
    // number is thus still sent, and it is the empty result that leaves the record alone.
    QTRY_COMPARE_WITH_TIMEOUT(server->journal(QStringLiteral("locations/list"), "GET").size(), 3, 10000);
    // Nothing is announced when no row is found, so there is no signal to wait for. The pause
    // gives the reply time to arrive before the checks that nothing changed.
    QTest::qWait(200);
    QCOMPARE(billing ? model.billingAddress() : model.address(), before);
    QCOMPARE(changed.count() + finished.count(), 0);
    QCOMPARE(errors.count(), 0);
}

// --- children ---

void TestCustomerModel::countersAndChildren()
{
    const QString id = makeCustomer({{"name", "COUNTED"}});
    QList<StandInServer::Header> headers = admin;
    headers.append(StandInServer::Header("Content-Type", "application/json"));
    for (int i = 0; i < 2; ++i)
        server->call("POST", QStringLiteral("customers/%1/contacts").arg(id), R"({"name":"C"})", headers);
    CustomerModel model;
    QVERIFY(loadAndSettle(model, id));
    // The totals come from a separate counters request that may answer after the load has settled,
    // so the count is polled.
    QTRY_COMPARE_WITH_TIMEOUT(model.contactsModel()->totalCount(), 2, 10000);
    QCOMPARE(model.filesModel()->totalCount(), 0);
    QCOMPARE(server->journal(QStringLiteral("customers/%1/counters").arg(id), "GET").size(), 1);
    // The child lists take their paths from the id of the loaded customer, so they show the
    // records of that customer.
    QCOMPARE(model.contactsModel()->property("path").toString(), QStringLiteral("customers/%1/contacts").arg(id));
    QCOMPARE(model.filesModel()->property("path").toString(), QStringLiteral("customers/%1/files").arg(id));
}

void TestCustomerModel::deleteContact_data()
{
    QTest::addColumn<QString>("id");
    // A path that ends in a slash is completed with the id of the contact created during the test.
    QTest::addColumn<QString>("path");   // empty: nothing is sent

    // An empty id or a dot segment would make the address point at the list or at a level above it
    // instead of at one contact, so these rows must not send a request.
    QTest::newRow("empty") << "" << "";
    QTest::newRow("zero") << "0" << "";
    QTest::newRow("dot") << "." << "";
    QTest::newRow("dot dot") << ".." << "";
    // One segment the stand-in refuses as an id, not a path one level deeper.
    QTest::newRow("slash is encoded") << "a/b" << "contacts/a/b";
    QTest::newRow("a contact") << "<new>" << "contacts/";
}

void TestCustomerModel::deleteContact()
{
    QFETCH(QString, id);
    QFETCH(QString, path);

    const QString customer = makeCustomer({{"name", "HAS CONTACTS"}});
    QList<StandInServer::Header> headers = admin;
    headers.append(StandInServer::Header("Content-Type", "application/json"));
    if (id == QLatin1String("<new>"))
        id = QString::number(server->call("POST", QStringLiteral("customers/%1/contacts").arg(customer), R"({"name":"C"})", headers)
                                 .object().value("id").toInteger());
    CustomerModel model;
    // The id alone is enough to delete a contact, so the customer is not loaded and no load
    // requests mix with the ones counted here.
    model.setItemId(customer);
    QSignalSpy errors(&model, &EditModel::error);
    server->clearJournal();
    model.deleteContact(id);
    if (path.isEmpty()) {
        // Lets queued work run once before the check, so a request posted for the next pass of the
        // event loop would still be seen.
        QTest::qWait(0);
        QCoreApplication::processEvents();
        QCOMPARE(server->journal(QStringLiteral("contacts"), "DELETE").size(), 0);
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(server->journal(QStringLiteral("contacts"), "DELETE").size(), 1, 10000);
    QVERIFY(server->journal(QStringLiteral("contacts"), "DELETE")[0].toObject().value("path").toString().endsWith(
        QStringLiteral("customers/%1/").arg(customer) + (path.endsWith(QLatin1Char('/')) ? path + id : path)));
    // Only the slash row starts with an "a", since created ids are numbers. Its delete is refused
    // with 400 and reported once; a successful delete makes the editor read the contact list again
    // instead.
    if (id.startsWith(QLatin1Char('a'))) {
        QCOMPARE(server->journal(QStringLiteral("contacts"), "DELETE").first().toObject().value("status").toInt(), 400);
        QTRY_COMPARE_WITH_TIMEOUT(errors.count(), 1, 10000);
    }
    else
        QTRY_COMPARE_WITH_TIMEOUT(server->journal(QStringLiteral("contacts/list"), "GET").size(), 1, 10000);
}

void TestCustomerModel::ordersFilter()
{
    CustomerModel model;
    model.setItemId(QStringLiteral("42"));
    // The filter comes without a parent, so the caller owns it and has to delete it. The smart
    // pointer does that here.
    std::unique_ptr<TableFilterModel> filter(model.ordersFilterModel());
    QVERIFY(!filter->parent());
    QCOMPARE(filter->filterString(), HttpFilterFormatter::instance().formatColumnFilter(
                                         QStringLiteral("BillCustomerID"), HttpFilterFormatter::Equal, QStringLiteral("42")));
}

void TestCustomerModel::badRecordIds()
{
    CustomerModel model;
    QVERIFY(loadAndSettle(model, QStringLiteral("..")));
    QCOMPARE(model.errorText(), QStringLiteral("The customer cannot be read: its record id is not valid."));
    // The id is stopped before any request is built. Both the plain and the percent-encoded form
    // are looked for, as a client could have sent the dots either way.
    QCOMPARE(server->journal(QStringLiteral("customers/.."), "GET").size(), 0);
    QCOMPARE(server->journal(QStringLiteral("customers/%2E"), "GET").size(), 0);
}

// --- contacts ---

void TestCustomerModel::contactPathsAndKeys_data()
{
    QTest::addColumn<bool>("carrier");
    QTest::addColumn<QString>("id");      // set before the save
    QTest::addColumn<bool>("newFlag");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    // Undefined means that the body must not contain an id at all.
    QTest::addColumn<QJsonValue>("sentId");

    QTest::newRow("customer, new") << false << "" << false << QByteArray("POST") << "customers/%1/contacts" << QJsonValue(QJsonValue::Undefined);
    // A customer contact marked as new sends the id it holds, while a carrier contact in the same
    // state leaves it out. The new flag, and not the presence of an id, decides between POST and
    // PUT.
    QTest::newRow("customer, new holding an id") << false << "51" << true << QByteArray("POST") << "customers/%1/contacts" << QJsonValue("51");
    QTest::newRow("customer, existing") << false << "51" << false << QByteArray("PUT") << "customers/%1/contacts/51" << QJsonValue(QJsonValue::Undefined);
    QTest::newRow("carrier, new holding an id") << true << "51" << true << QByteArray("POST") << "carriers/%1/contacts" << QJsonValue(QJsonValue::Undefined);
    QTest::newRow("carrier, existing") << true << "51" << false << QByteArray("PUT") << "carriers/%1/contacts/51" << QJsonValue(QJsonValue::Undefined);
}

namespace {
// setNewRecord() is not open to the test, so a small subclass for each kind of contact exposes it.
class NewFlag : public CustomerContactModel
{
public:
    void markNew() { setNewRecord(true); }
};
class CarrierNewFlag : public CarrierContactModel
{
public:
    void markNew() { setNewRecord(true); }
};
} // namespace

void TestCustomerModel::contactPathsAndKeys()
{
    QFETCH(bool, carrier);
    QFETCH(QString, id);
    QFETCH(bool, newFlag);
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(QJsonValue, sentId);

    server->script(method, path.arg(7), {answer(200, QJsonObject{{"id", 88}})});
    std::unique_ptr<EditModel> model;
    if (carrier) {
        // The owner and the new flag are set through the concrete type. After that the object is
        // handed to the common base pointer, so the rest of the test is the same for both kinds.
        auto *contact = new CarrierNewFlag;
        contact->setCarrierId(QStringLiteral("7"));
        if (newFlag)
            contact->markNew();
        model.reset(contact);
    } else {
        auto *contact = new NewFlag;
        contact->setCustomerId(QStringLiteral("7"));
        if (newFlag)
            contact->markNew();
        model.reset(contact);
    }
    if (method == "PUT") {
        // An existing record is saved once loaded.
        server->script("GET", path.arg(7), {answer(200, QJsonObject{{"id", 51}, {"name", "Old"}, {"customerId", 7}})});
        QVERIFY(loadAndSettle(*model, id));
        QCOMPARE(model->errorText(), QString());
    } else {
        // Set after the new flag, so this also checks that giving a record an id does not turn it
        // into an existing one.
        model->setItemId(id);
    }
    // Set by property name, because the pointer is of the common base type, which both kinds of
    // contact share.
    model->setProperty("name", QStringLiteral("Ann"));
    model->setProperty(carrier ? "primary" : "billing", true);
    model->setProperty("tollFreeNumber", QStringLiteral("+18005550000"));
    bool success = false;
    QVERIFY(saveAndWait(*model, &success));
    QVERIFY(success);
    const QJsonArray sent = server->journal(QStringLiteral("contacts"), method);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent[0]["path"].toString(), QStringLiteral("/api/app/") + path.arg(7));
    const QJsonObject body = StandInServer::bodyOf(sent[0]);
    // Reading a missing key gives Undefined, so this one comparison covers both the sent id and
    // the absent one.
    QCOMPARE(body.value("id"), sentId);
    QCOMPARE(body.value("name").toString(), QStringLiteral("Ann"));
    if (carrier) {
        // The property is called `primary` in the editor but goes out as isPrimary, and the old
        // name must not be sent beside it. The owner id, set as the text "7", goes out as a
        // number.
        QCOMPARE(body.value("isPrimary"), QJsonValue(true));
        QCOMPARE(body.value("carrierId"), QJsonValue(7));
        QCOMPARE(body.value("tollFreeNumber").toString(), QStringLiteral("+18005550000"));
        QVERIFY(!body.contains("primary"));
    } else {
        QCOMPARE(body.value("billing"), QJsonValue(true));
        QCOMPARE(body.value("customerId"), QJsonValue(7));
    }
}

void TestCustomerModel::contactLoad()
{
    // The owner id in this reply is 0, which the customer contact takes over as no owner: the
    // editor then holds an empty id and sends null.
    server->script("GET", QStringLiteral("customers/7/contacts/5"),
                   {answer(200, QJsonObject{{"id", 5}, {"name", "Zed"}, {"customerId", 0}, {"billing", true}})});
    // This reply names another carrier, 99. The carrier contact keeps the owner it was given, 7,
    // which is the opposite of what the customer contact does.
    server->script("GET", QStringLiteral("carriers/7/contacts/5"),
                   {answer(200, QJsonObject{{"id", 5}, {"name", "Yan"}, {"carrierId", 99}, {"isPrimary", true}, {"afterHoursNumber", "+1555"}})});
    server->script("GET", QStringLiteral("customers/7/contacts/6"), {answer(200, QJsonArray{})});

    CustomerContactModel customer;
    customer.setCustomerId(QStringLiteral("7"));
    // The reply holds no comments, so the old text must be cleared by the load and not carried
    // over into the next record.
    customer.setComments(QStringLiteral("old"));
    QVERIFY(loadAndSettle(customer, QStringLiteral("5")));
    QCOMPARE(customer.name(), QStringLiteral("Zed"));
    QVERIFY(customer.billing());
    QCOMPARE(customer.customerId(), QString());
    QCOMPARE(customer.comments(), QString());
    QCOMPARE(customer.body().value("customerId").value<DB::ForeignKey>().toJsonValue(), QJsonValue(QJsonValue::Null));

    // The load before has emptied the owner, and the path is built from it, so it must be set
    // again.
    customer.setCustomerId(QStringLiteral("7"));
    QVERIFY(loadAndSettle(customer, QStringLiteral("6")));
    QCOMPARE(customer.errorText(), QStringLiteral("Not found!"));
    // A failed load also clears the fields, so the name of the previous contact does not stay on
    // screen under the error.
    QVERIFY(customer.name().isEmpty());

    CarrierContactModel carrier;
    carrier.setCarrierId(QStringLiteral("7"));
    QVERIFY(loadAndSettle(carrier, QStringLiteral("5")));
    QCOMPARE(carrier.name(), QStringLiteral("Yan"));
    QCOMPARE(carrier.carrierId(), QStringLiteral("7"));
    QVERIFY(carrier.primary());
    QCOMPARE(carrier.afterHoursNumber(), QStringLiteral("+1555"));

    // An owner id that cannot name a record sends nothing.
    server->clearJournal();
    carrier.setCarrierId(QStringLiteral(".."));
    QVERIFY(loadAndSettle(carrier, QStringLiteral("5")));
    QCOMPARE(carrier.errorText(), QStringLiteral("The contact cannot be read: its record id is not valid."));
    QCOMPARE(server->journal(QStringLiteral("contacts"), "GET").size(), 0);
}

void TestCustomerModel::applySaveReplyRule_data()
{
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<bool>("success");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("error");

    QTest::newRow("new record takes the id") << answer(200, QJsonObject{{"id", 12}}) << true << "12" << "";
    // A reply without an id still counts as a successful save, but the record stays new, so saving
    // it again sends another POST.
    QTest::newRow("no id leaves it new") << answer(200, QJsonObject{{"name", "x"}}) << true << "" << "";
    QTest::newRow("refused") << answer(422, QJsonObject{{"message", "Bad phone"}}) << false << "" << "Bad phone";
}

void TestCustomerModel::applySaveReplyRule()
{
    QFETCH(QJsonObject, reply);
    QFETCH(bool, success);
    QFETCH(QString, id);
    QFETCH(QString, error);

    // Two replies are queued for the POST path. The second is used if the first save leaves the
    // record new; once it has an id, the next save goes to another path by PUT.
    server->script("POST", QStringLiteral("carriers/3/contacts"), {reply, answer(200, QJsonObject{{"id", 13}})});
    CarrierContactModel model;
    model.setCarrierId(QStringLiteral("3"));
    // Starts as the opposite of the expected result, so the comparison can pass only if the save
    // has written it.
    bool saved = !success;
    QVERIFY(saveAndWait(model, &saved));
    QCOMPARE(saved, success);
    QCOMPARE(model.itemId(), id);
    QCOMPARE(model.errorText(), error);
    // The second save of a record that got its id is a PUT.
    QVERIFY(saveAndWait(model, &saved));
    QCOMPARE(server->journal(QStringLiteral("carriers/3/contacts"), "PUT").size(), id.isEmpty() ? 0 : 1);
}

// Creates the application with its event loop, which the waits above rely on. The moc output is
// included after it because a class with Q_OBJECT is defined in this source and not in a header.
QTEST_MAIN(TestCustomerModel)
#include "tst_customermodel.moc"
