// The main page's models against the stand-in: the ELD menu model (rows from the
// login, account events, access data with the protected password) and the
// invoicing company list.
#include "../pickers/pickersfixture.h"
#include "core/dashboard/widgetsmanager.h"
#include "core/rights/rightschecker.h"
#include "gui/models/charges/invoicingcompanylistmodel.h"
#include "gui/models/dashboard/widgetslistmodel.h"
#include "gui/models/providers/eldmenumodel.h"
#include "testwaits.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

namespace {

using Config = ConfigurationManager;

// Builds one entry of the account list. Both fields are QVariant so that a data row can pass a
// wrong type, such as the text "x" as an id.
QVariantMap account(const QVariant &id, const QVariant &name)
{
    return {{QStringLiteral("id"), id}, {QStringLiteral("name"), name}};
}

// Reads the rows through index() and data(), as a view does, so a comparison covers both the
// number of rows and their order.
QStringList titles(const QAbstractItemModel &model)
{
    QStringList out;
    for (int row = 0; row < model.rowCount(); ++row)
        out.append(model.index(row, 0).data(EldMenuModel::TitleRole).toString());
    return out;
}

// Builds the payload of an account event. The provider comes last with a default, so a step names
// it only when the provider itself is what is being tested.
QVariantMap eldEvent(const QString &action, uint id, const QString &name, bool active,
                  const QString &provider = QStringLiteral("ELD"))
{
    return {{QStringLiteral("provider"), provider}, {QStringLiteral("action"), action}, {QStringLiteral("id"), id},
            {QStringLiteral("name"), name}, {QStringLiteral("active"), active}};
}

// Flattens each row to "text=value/extra" for one list comparison. An entry with id 2, name "Own"
// and extra data "o" becomes "Own=2/o". Without extra data it ends at the slash, as in "Gamma=3/",
// because an invalid QVariant reads as an empty string.
QStringList texts(const QAbstractItemModel &model)
{
    QStringList out;
    for (int row = 0; row < model.rowCount(); ++row)
        out.append(model.index(row, 0).data(ComboBoxListModel::TextRole).toString() + u'='
                   + model.index(row, 0).data(ComboBoxListModel::ValueRole).toString() + u'/'
                   + model.index(row, 0).data(ComboBoxListModel::ExtraDataRole).toString());
    return out;
}

} // namespace

// The tests share one fixture and the ConfigurationManager singleton, whose server values outlive
// a test. A test that depends on such a value therefore sets it first and constructs its model
// afterwards.
class ShellModelsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The fixture is made here and not in a constructor, so that a failed start is reported
        // with its reason. Qt Test runs no test function once initTestCase() has failed.
        fixture = std::make_unique<PickersFixture>();
        QVERIFY2(fixture->ready(), qPrintable(fixture->why()));
    }
    void cleanupTestCase() { fixture.reset(); }
    void init()
    {
        // Runs before every test function and every data row. A scripted reply left over from one
        // test could otherwise answer a request of the next, and the exact journal sizes checked
        // below would count earlier calls.
        fixture->server.clearScripts();
        fixture->server.clearJournal();
    }

    void eldRowsFromTheLogin_data()
    {
        // The column is a plain QVariant so that the rows can hold an invalid value, a string or a
        // list, since the setting may hold any of them.
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("missing") << QVariant() << QStringList{};
        QTest::newRow("not a list") << QVariant(QStringLiteral("Rovilo")) << QStringList{};
        QTest::newRow("two accounts") << QVariant(QVariantList{account(7, "Fleet"), account(9, "Owner operators")})
                                      << QStringList{"Fleet", "Owner operators"};
        // An entry needs a non-zero numeric id and a non-empty name. Id 0, the empty name, the id
        // "x" and the bare string each break this in one way, so account 5 is the one row left.
        QTest::newRow("unusable entries skipped")
            << QVariant(QVariantList{account(0, "No id"), account(4, ""), account("x", "Word id"), account(5, "Kept"),
                                     QStringLiteral("text")})
            << QStringList{"Kept"};
    }

    void eldRowsFromTheLogin()
    {
        QFETCH(QVariant, value);
        QFETCH(QStringList, expected);
        // Must come before the model is constructed: the rows are compared right after that, with
        // no turn of the event loop in which they could still arrive.
        Config::instance().setServerValue(Config::ActiveEldProviders, value);
        EldMenuModel model;
        // Checks the model's structure now and again on its change signals. In QtTest mode a
        // broken rule becomes a test failure instead of ending the process.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(titles(model), expected);
        // 257 is Qt::UserRole + 1. The whole hash is compared, so an added role fails here as well
        // as a renamed one.
        QCOMPARE(model.roleNames(), (QHash<int, QByteArray>{{257, "title"}}));
    }

    void eldEvents()
    {
        // The start state for the steps below, which refer to these rows by the ids 7 and 9.
        Config::instance().setServerValue(Config::ActiveEldProviders,
                                          QVariantList{account(7, "Fleet"), account(9, "Owner operators")});
        EldMenuModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The spies are attached after construction, so the signal totals at the end cover the
        // steps and not the first fill.
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);

        // One event with the complete list of titles expected after it. The steps run in order on
        // one model, so moving or removing one changes what the later ones must expect.
        struct Step
        {
            int action;
            QVariantMap data;
            QStringList rows;
        };
        // The first seven steps must leave the rows alone: an inactive account, two foreign
        // providers (the match is case-sensitive), another event number, an empty payload, id 0
        // and an unknown action. After them, "update" acts by the active flag: id 20 is added when
        // on, removed when off, and ignored when off again. An update from another provider does
        // not touch row 9, while "delete" removes it by id even though its active flag is false.
        const QList<Step> steps{
            {1006, eldEvent("create", 11, "Inactive", false), {"Fleet", "Owner operators"}},
            {1006, eldEvent("create", 12, "Motive account", true, "Motive"), {"Fleet", "Owner operators"}},
            {1006, eldEvent("create", 13, "Lower case", true, "eld"), {"Fleet", "Owner operators"}},
            {1005, eldEvent("create", 14, "Other event", true), {"Fleet", "Owner operators"}},
            {1006, {}, {"Fleet", "Owner operators"}},
            {1006, eldEvent("create", 0, "No id", true), {"Fleet", "Owner operators"}},
            {1006, eldEvent("rename", 7, "Renamed", true), {"Fleet", "Owner operators"}},
            {1006, eldEvent("update", 7, "Fleet", true), {"Fleet", "Owner operators"}},
            {1006, eldEvent("update", 7, "Main fleet", true), {"Main fleet", "Owner operators"}},
            {1006, eldEvent("update", 20, "Switched on", true), {"Main fleet", "Owner operators", "Switched on"}},
            {1006, eldEvent("update", 20, "Switched on", false), {"Main fleet", "Owner operators"}},
            {1006, eldEvent("update", 20, "Switched on", false), {"Main fleet", "Owner operators"}},
            {1006, eldEvent("delete", 99, "", true), {"Main fleet", "Owner operators"}},
            {1006, eldEvent("update", 9, "Now Motive", true, "Motive"), {"Main fleet", "Owner operators"}},
            {1006, eldEvent("delete", 9, "", false), {"Main fleet"}},
            {1006, eldEvent("create", 21, "New", true), {"Main fleet", "New"}},
        };
        for (const Step &step : steps) {
            // The handler is called directly, without the server, and the rows are compared at
            // once, so it has to apply the event before it returns.
            model.handleEvents(step.action, step.data);
            QCOMPARE(titles(model), step.rows);
        }
        // One rename in place (the same name again emits nothing).
        QCOMPARE(changed.size(), 1);
        // Argument 2 of dataChanged is the list of changed roles. It must name the title alone,
        // not be empty, which would mean that all roles changed.
        QCOMPARE(changed.first().at(2).value<QList<int>>(), QList<int>{EldMenuModel::TitleRole});
        // The two insertions are id 20, added by an update, and id 21, added by a create.
        QCOMPARE(inserted.size(), 2);
        // The two removals are id 20, switched off, and id 9, deleted. Switching 20 off again and
        // deleting the unknown id 99 emit nothing.
        QCOMPARE(removed.size(), 2);
    }

    // The server's own event reaches the model through the event stream.
    void eldEventFromTheServer()
    {
        // Starting from an empty list makes the pushed account the only row, so the title check
        // also shows that nothing else was added.
        Config::instance().setServerValue(Config::ActiveEldProviders, QVariantList{});
        EldMenuModel model;
        // The event is pushed only after the stream is reported open, so the test does not race
        // the connection.
        QVERIFY(fixture->session->waitForStream());
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        fixture->server.pushEvent(1006, QJsonObject{{"provider", "ELD"}, {"action", "create"}, {"id", 31},
                                                    {"name", "Pushed"}, {"active", true}});
        // wait() runs the event loop, which delivers the event, and returns false if no row has
        // been inserted after 10 seconds.
        QVERIFY(inserted.wait(10000));
        QCOMPARE(titles(model), QStringList{"Pushed"});
    }

    // An account created, renamed and switched off on the service reaches the menu
    // model through the event stream; the new account's access data is served.
    void eldAccountChangesFromTheServer()
    {
        // The model starts empty although the service has accounts of its own, so the rows below
        // come from events alone.
        Config::instance().setServerValue(Config::ActiveEldProviders, QVariantList{});
        EldMenuModel model;
        QVERIFY(fixture->session->waitForStream());
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        const QString tenant = QLatin1String(StandInServer::kFreightTenant);
        const QJsonObject created = fixture->server.changeEldAccount(
            {{"tenant", tenant}, {"action", "create"}, {"name", "Night shift"}, {"active", true},
             {"host", "https://night.rovilo.example"}, {"login", "night@northwind.example"}, {"password", "n1ght"}});
        // The service's count includes the new account, so it stood at 4 before. It is not the row
        // count of the model, which holds just this one account.
        QCOMPARE(created.value(QStringLiteral("activeCount")).toInt(), 5);
        // The id is assigned by the service and is needed to address the same account in the later
        // changes.
        const qint64 id = created.value(QStringLiteral("id")).toInteger();
        QVERIFY(inserted.wait(10000));
        QCOMPARE(titles(model), QStringList{"Night shift"});

        QSignalSpy finished(&model, &EldMenuModel::finished);
        // The argument is a row number, not an account id. The answer arrives later through
        // finished(), as name, host, login and password.
        model.retrieveLoginInfo(0);
        QVERIFY(finished.wait(10000));
        // takeFirst() also empties the spy. The password must come back as the plain text given at
        // creation.
        QCOMPARE(finished.takeFirst(), (QList<QVariant>{"Night shift", "https://night.rovilo.example",
                                                         "night@northwind.example", "n1ght"}));

        // Only the name is sent. The model must report dataChanged for it, so the row is renamed
        // in place rather than removed and added again.
        fixture->server.changeEldAccount({{"tenant", tenant}, {"action", "update"}, {"id", id}, {"name", "Nights"}});
        QVERIFY(changed.wait(10000));
        QCOMPARE(titles(model), QStringList{"Nights"});
        // Switching the account off is enough to take its row out of the menu. The account itself
        // still exists on the service.
        fixture->server.changeEldAccount({{"tenant", tenant}, {"action", "update"}, {"id", id}, {"active", false}});
        QVERIFY(removed.wait(10000));
        QCOMPARE(model.rowCount(), 0);
        // The fixture's server is shared by the whole class and init() does not undo account
        // changes, so the account is deleted here. The tests after this one count the accounts in
        // the login reply.
        fixture->server.changeEldAccount({{"tenant", tenant}, {"action", "delete"}, {"id", id}});
    }

    // The login reply names the active accounts of the tracking application, never their access data.
    void loginReplyListsTheAccounts()
    {
        // Signs in on the server directly, so the raw reply is examined and not what the client
        // made of it.
        const QJsonObject granted = fixture->server.signIn(QLatin1String(StandInServer::kAdministrator),
                                                           fixture->server.demoPassword(),
                                                           QLatin1String(StandInServer::kFreightTenant));
        const QJsonArray accounts = granted.value(QStringLiteral("roviloView")).toArray();
        QCOMPARE(accounts.size(), 2);
        QStringList names;
        for (const QJsonValue &value : accounts) {
            // keys() returns the names sorted, so the comparison does not depend on their order in
            // the reply. An exact match means that any further key, such as a login or password,
            // fails the test.
            QCOMPARE(value.toObject().keys(), (QStringList{"id", "name"}));
            names.append(value.toObject().value(QStringLiteral("name")).toString());
        }
        QCOMPARE(names, (QStringList{"Rovilo Fleet", "Rovilo Owner Operators"}));
    }

    void eldAccessData()
    {
        const QJsonObject granted = fixture->server.signIn(QLatin1String(StandInServer::kAdministrator),
                                                           fixture->server.demoPassword(),
                                                           QLatin1String(StandInServer::kFreightTenant));
        // The model is filled from a real login reply so that its rows carry ids the server knows.
        // Invented ids would not lead to access data.
        Config::instance().setServerValue(Config::ActiveEldProviders,
                                          granted.value(QStringLiteral("roviloView")).toArray().toVariantList());
        EldMenuModel model;
        QCOMPARE(model.rowCount(), 2);
        QSignalSpy finished(&model, &EldMenuModel::finished);

        // Row -1 and row rowCount() lie just outside the valid range at either end. Both must be
        // ignored, which the single journal entry below proves: three calls, one request.
        model.retrieveLoginInfo(-1);
        model.retrieveLoginInfo(model.rowCount());
        model.retrieveLoginInfo(0);
        QVERIFY(finished.wait(10000));
        QCOMPARE(fixture->server.journal(QStringLiteral("main/rovilo-view")).size(), 1);
        const QList<QVariant> args = finished.takeFirst();
        QCOMPARE(args.at(0).toString(), QStringLiteral("Rovilo Fleet"));
        // This account has no host stored. An empty host is passed on as it is and does not stop
        // the signal.
        QCOMPARE(args.at(1).toString(), QString());
        QCOMPARE(args.at(2).toString(), QStringLiteral("fleet@northwind.example"));
        // The stored random password arrives protected and is read back whole.
        QCOMPARE(args.at(3).toString().size(), 22);

        // A scripted reply: the protected text is decrypted; an empty one gives an empty password.
        const QString path = QStringLiteral("main/rovilo-view/%1")
                                 .arg(granted.value(QStringLiteral("roviloView")).toArray().at(1)
                                          .toObject().value(QStringLiteral("id")).toInteger());
        // The four answers are used up in this order, one for each of the four
        // retrieveLoginInfo(1) calls below: full data, an empty password, an empty array and a
        // failure.
        fixture->server.script("GET", path,
                               {answer(200, QJsonArray{QJsonObject{{"name", "Server name"}, {"host", "h"},
                                                                   {"login", "l"},
                                                                   {"password", fixture->server.protect("pä55")}}}),
                                answer(200, QJsonArray{QJsonObject{{"name", "N"}, {"password", ""}}}),
                                answer(200, QJsonArray{}), answer(500, QJsonObject{{"message", "down"}})});
        // The reply names the account "Server name", and finished() must carry that name rather
        // than the title held in the row. The non-ASCII letter in the password shows that its
        // encoding survives decryption.
        model.retrieveLoginInfo(1);
        QVERIFY(finished.wait(10000));
        QCOMPARE(finished.takeFirst(), (QList<QVariant>{"Server name", "h", "l", QStringLiteral("pä55")}));
        model.retrieveLoginInfo(1);
        QVERIFY(finished.wait(10000));
        QCOMPARE(finished.takeFirst().at(3).toString(), QString());
        // An empty reply and a failure are silent.
        model.retrieveLoginInfo(1);
        // Sent without waiting for the call before it, since neither answer gives a signal to wait
        // for.
        model.retrieveLoginInfo(1);
        // Four entries for this path mean that both silent requests have reached the server. That
        // says nothing about their replies, hence the further 300 ms in which finished() must stay
        // quiet.
        QTRY_COMPARE_WITH_TIMEOUT(fixture->server.journal(path).size(), 4, 10000);
        QVERIFY(!finished.wait(300));
    }

    void eldAccessNeedsTheRight()
    {
        // Signs the given user in anew and returns the headers of that session, so the calls below
        // differ in the user alone.
        auto headers = [this](const char *email) {
            return StandInServer::sessionHeaders(fixture->server.signIn(
                QLatin1String(email), fixture->server.demoPassword(), QLatin1String(StandInServer::kFreightTenant)));
        };
        // The account id is taken from the administrator's login, because the test needs one that
        // certainly exists.
        const QJsonArray accounts = fixture->server
                                        .signIn(QLatin1String(StandInServer::kAdministrator),
                                                fixture->server.demoPassword(),
                                                QLatin1String(StandInServer::kFreightTenant))
                                        .value(QStringLiteral("roviloView"))
                                        .toArray();
        const QString path = QStringLiteral("main/rovilo-view/%1")
                                 .arg(accounts.first().toObject().value(QStringLiteral("id")).toInteger());
        // The same path gives 403 to the dispatcher and 200 to the administrator, so the refusal
        // comes from the user's rights and not from the account.
        QCOMPARE(fixture->server.call("GET", path, {}, headers(StandInServer::kDispatcher)).status, 403);
        QCOMPARE(fixture->server.call("GET", path, {}, headers(StandInServer::kAdministrator)).status, 200);
        // An id that is not a number is a bad request, 400, as opposed to the 404 for a number
        // that names no such account.
        QCOMPARE(fixture->server.call("GET", QStringLiteral("main/rovilo-view/abc"), {},
                                      headers(StandInServer::kAdministrator)).status, 400);
        // Only accounts of the tracking application: the import's providers have no access data here.
        QCOMPARE(fixture->server.call("GET", QStringLiteral("main/rovilo-view/1"), {},
                                      headers(StandInServer::kAdministrator)).status, 404);
    }

    void invoicingCompanies_data()
    {
        QTest::addColumn<QJsonArray>("reply");
        QTest::addColumn<bool>("emptyFirst");
        QTest::addColumn<QStringList>("expected");
        // The own company, id 2, stands in the middle, so moving it to the front is visible. The
        // last entry lacks extra data on purpose.
        const QJsonArray three{QJsonObject{{"id", 1}, {"name", "Alpha"}, {"extraData", "a"}},
                               QJsonObject{{"id", 2}, {"name", "Own"}, {"extraData", "o"}},
                               QJsonObject{{"id", 3}, {"name", "Gamma"}}};
        // With company 2 as the own one, the order 1, 2, 3 becomes 2, 1, 3: one row moves up and
        // the others keep their order.
        QTest::newRow("own company first") << three << false << QStringList{"Own=2/o", "Alpha=1/a", "Gamma=3/"};
        // The blank entry goes above even the own company. Its text is a single space, and its
        // value and extra data are empty.
        QTest::newRow("blank entry first") << three << true
                                           << QStringList{" =/", "Own=2/o", "Alpha=1/a", "Gamma=3/"};
        QTest::newRow("empty reply, blank") << QJsonArray{} << true << QStringList{" =/"};
    }

    void invoicingCompanies()
    {
        QFETCH(QJsonArray, reply);
        QFETCH(bool, emptyFirst);
        QFETCH(QStringList, expected);
        // The own id is stored as text while the reply holds numbers, so the model has to match
        // "2" with 2.
        Config::instance().setServerValue(Config::CompanyID, QStringLiteral("2"));
        // The script must be in place before the model is constructed, because the model requests
        // its list without being asked.
        fixture->server.script("GET", QStringLiteral("companies/invoicing-list"), {answer(200, reply)});
        InvoicingCompanyListModel model({}, emptyFirst);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Attaching the spy after construction misses nothing, since a network reply cannot be
        // handled before the event loop runs in wait().
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QVERIFY(reset.wait(10000));
        QCOMPARE(texts(model), expected);
    }

    void invoicingCompaniesFailureGivesBlankOnly()
    {
        fixture->server.script("GET", QStringLiteral("companies/invoicing-list"),
                               {answer(500, QJsonObject{{"message", "down"}})});
        // Asks for the blank entry, the one row that does not depend on the reply.
        InvoicingCompanyListModel model({}, true);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        // The model resets after a failed request too. Without that this wait would time out.
        QVERIFY(reset.wait(10000));
        QCOMPARE(texts(model), QStringList{" =/"});
    }

    void invoicingCompaniesQueryAndServer()
    {
        // With no own company nothing is moved to the front, and the rows keep the order of the
        // reply.
        Config::instance().setServerValue(Config::CompanyID, QString());
        // The list holds a name followed by its value and becomes the query report=ifta.
        InvoicingCompanyListModel ifta({QStringLiteral("report"), QStringLiteral("ifta")}, false);
        QSignalSpy reset(&ifta, &QAbstractItemModel::modelReset);
        QVERIFY(reset.wait(10000));
        // A name with an empty value is left out altogether: the second request must carry no
        // query, not an empty "report".
        InvoicingCompanyListModel half({QStringLiteral("report"), QString()}, false);
        QSignalSpy halfReset(&half, &QAbstractItemModel::modelReset);
        QVERIFY(halfReset.wait(10000));
        const auto queries = fixture->queries(QStringLiteral("companies/invoicing-list"));
        // One request per model. The second model is constructed after the first has its rows,
        // which fixes the order of the two entries.
        QCOMPARE(queries.size(), 2);
        QCOMPARE(queries.at(0), (QList<QPair<QString, QString>>{{"report", "ifta"}}));
        QVERIFY(queries.at(1).isEmpty());
        // The demo company's invoicing companies, in id order, each with its id as value.
        QVERIFY(ifta.rowCount() >= 2);
        QCOMPARE(ifta.rowCount(), half.rowCount());
        for (int row = 0; row < ifta.rowCount(); ++row) {
            QVERIFY(!ifta.index(row, 0).data(ComboBoxListModel::TextRole).toString().isEmpty());
            // toUInt() gives 0 for text that is not a number, so this rejects a missing or
            // non-numeric value as well as a zero id.
            QVERIFY(ifta.index(row, 0).data(ComboBoxListModel::ValueRole).toString().toUInt() > 0);
        }
    }

    void dashboardWidgets_data()
    {
        // The columns "names", "types" and "classes" run in parallel: entry n of each describes
        // row n of the model.
        QTest::addColumn<QStringList>("active");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<int>>("types");
        QTest::addColumn<QStringList>("classes");
        // The setting lists the widgets in another order than the rows. Position comes from the
        // model's own order, so QuickAccess leads although it is second in the setting.
        QTest::newRow("dashboard order") << QStringList{"TopTenCustomers", "QuickAccess", "Orders"}
                                         << QStringList{"QuickAccess", "Orders", "TopTenCustomers"}
                                         << QList<int>{1, 0, 2}
                                         << QStringList{"QuickAccessModel", "OrdersModel", "TopTenCustomersPieChart"};
        // Names are matched exactly: "orders" is not "Orders", and "Weather" is unknown. Both are
        // dropped without leaving a gap, and the remaining two again appear in the model's order.
        QTest::newRow("unknown and wrong case skipped") << QStringList{"orders", "Weather", "DailyGross", "Dispatch"}
                                                        << QStringList{"Dispatch", "DailyGross"} << QList<int>{0, 4}
                                                        << QStringList{"DispatchModel", "DailyGrossBarChart"};
        QTest::newRow("the rest") << QStringList{"TopTenRoutes", "DriversAndEquipment"}
                                  << QStringList{"DriversAndEquipment", "TopTenRoutes"} << QList<int>{0, 4}
                                  << QStringList{"WidgetDataListModel", "TopTenRoutesBarChart"};
        QTest::newRow("none") << QStringList{} << QStringList{} << QList<int>{} << QStringList{};
    }

    void dashboardWidgets()
    {
        QFETCH(QStringList, active);
        QFETCH(QStringList, names);
        QFETCH(QList<int>, types);
        QFETCH(QStringList, classes);
        // The model is constructed from this value and read at once, so it has to be set first.
        Config::instance().setServerValue(Config::ActiveWidgets, active);
        WidgetsListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QStringList gotNames;
        QList<int> gotTypes;
        QStringList gotClasses;
        for (int row = 0; row < model.rowCount(); ++row) {
            gotNames.append(model.index(row).data(WidgetsListModel::DBStoreName).toString());
            gotTypes.append(model.index(row).data(WidgetsListModel::TypeRole).toInt());
            QObject *widget = model.index(row).data(WidgetsListModel::WidgetModelRole).value<QObject *>();
            QVERIFY(widget);
            // The model must own the tile objects. Their lifetime is then bound to it, and they go
            // when it is destroyed.
            QCOMPARE(widget->parent(), &model);
            // The class name comes from the meta-object, so the test needs neither the headers of
            // the tile classes nor casts to them.
            gotClasses.append(QString::fromLatin1(widget->metaObject()->className()));
        }
        QCOMPARE(gotNames, names);
        QCOMPARE(gotTypes, types);
        QCOMPARE(gotClasses, classes);
        // The stored name can be read with data() in C++ but is not published as a role name, so
        // QML delegates cannot bind to it.
        QVERIFY(!model.roleNames().contains(WidgetsListModel::DBStoreName));
    }

    // A new widget configuration is stored for the user and rebuilds the tiles with new models.
    void dashboardFollowsTheConfiguration()
    {
        // The user type decides which entries of the configuration apply below, so it is set
        // before the widgets.
        RightsChecker::instance().setUserType(1);
        Config::instance().setServerValue(Config::ActiveWidgets, QStringList{"Orders"});
        WidgetsListModel model;
        // A QPointer becomes null when its object is deleted, which lets the last check see that
        // the old tile is gone.
        QPointer<QObject> before = model.index(0).data(WidgetsListModel::WidgetModelRole).value<QObject *>();
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        // "userTypes" is a comma-separated list. For type 1, Orders ("1,4") and QuickAccess ("1")
        // remain, while Dispatch ("4") is dropped although it is active.
        WidgetsManager::instance()->setWidgets(
            {QVariantMap{{"name", "Orders"}, {"active", true}, {"userTypes", "1,4"}},
             QVariantMap{{"name", "Dispatch"}, {"active", true}, {"userTypes", "4"}},
             QVariantMap{{"name", "QuickAccess"}, {"active", true}, {"userTypes", "1"}}});
        // There is no wait before this check, so the reset has to happen inside setWidgets(), and
        // once for the whole configuration rather than once per widget.
        QCOMPARE(reset.size(), 1);
        // The stored list keeps the order of the configuration. The rows do not: the model puts
        // QuickAccess first, as the check of row 0 shows.
        QCOMPARE(Config::instance().getValue(Config::ActiveWidgets).toStringList(),
                 (QStringList{"Orders", "QuickAccess"}));
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.index(0).data(WidgetsListModel::NameRole).toString(), QStringLiteral("Quick Access"));
        // Orders has moved to row 1 and must be a new object even though the widget was active
        // before.
        QVERIFY(model.index(1).data(WidgetsListModel::WidgetModelRole).value<QObject *>() != before.data());
        // The old tile may be deleted later than the reset, so the check lets the event loop run
        // until it is gone.
        QTRY_VERIFY(before.isNull());
    }

private:
    std::unique_ptr<PickersFixture> fixture;
};

// Supplies main() with an application object. The moc file is included below because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_MAIN(ShellModelsTest)
#include "tst_shellmodels.moc"
