// A saved settlement against the stand-in over real HTTP: the record's reading
// (payee kinds, accounting state, groups), its load order and the groups' retry,
// the item tables of each payee kind, save bodies and the paired confirmation,
// the staff paycheck, items added and taken out with the figures following, the
// movement pick filter, the document (view, download), the e-mail's message and
// links with their wait, the scheduled sending and the e-mailed date; the history
// list's PDF download run and the driver's settlement message.
#include "demorecordwalk.h"
#include "editmodelwaits.h"
#include "fakeprocessor.h"
#include "settlementdemostand.h"

#include "core/datetime/datehelper.h"
#include "core/money/moneyconverter.h"
#include "core/rights/rightschecker.h"
#include "gui/models/pickers/multicomboboxmodel.h"
#include "gui/models/settlements/drivermessagestransformer.h"
#include "gui/models/settlements/orderstablemodel.h"
#include "gui/models/settlements/settlementmodel.h"
#include "gui/models/settlements/settlementslistmodel.h"
#include "gui/models/tables/columnsmodel.h"
#include "gui/models/tables/httptablelistmodel.h"
#include "gui/models/tables/tablefiltercolumn.h"
#include "gui/models/tables/tablefiltermodel.h"
#include "gui/tools/catalogues/tablesfactory.h"
#include "testwaits.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

namespace {

using Headers = QList<StandInServer::Header>;

// A settlement editor whose accounting prototype a test installs.
class TestedSettlement : public SettlementModel
{
public:
    using EditModel::setQbProcessor;
};

// A scripted file answer: the name in Content-Disposition and `length` bytes.
QJsonObject fileAnswer(const QString &fileName, int length, int delayMs = 0)
{
    // The body travels as base64, so the file's size is exactly `length`; emailLinks relies on
    // this when it expects 2048 as the size in the document's link. The name travels in the header
    // alone, so a test can give any file any name without touching its path.
    QJsonObject answer{{"status", 200},
                       {"headers", QJsonObject{{"Content-Disposition", QStringLiteral("attachment; filename=\"%1\"").arg(fileName)}}},
                       {"bodyBase64", QString::fromLatin1(QByteArray(length, 'x').toBase64())},
                       {"contentType", "application/pdf"}};
    // An answer without a delay carries no delayMs key at all. waitGuard passes 800 for its second
    // document to keep that one behind the first.
    if (delayMs > 0)
        answer.insert("delayMs", delayMs);
    return answer;
}

// Collects one argument of every recorded emission, in the order of emission. The signal must have
// more than `argument` arguments, since at() does not check for a missing one.
QStringList namesOf(const QSignalSpy &spy, int argument = 0)
{
    QStringList names;
    for (const QList<QVariant> &call : spy)
        names.append(call.at(argument).toString());
    return names;
}

} // namespace

class TestSettlementRecord : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void recordReading_data();
    void recordReading();
    void groupsOfTheRecord();
    void groupsFailThenRetry();
    void driverLoad();
    void tablesPerPayee_data();
    void tablesPerPayee();
    void saveBodies_data();
    void saveBodies();
    void pairedConfirmation();
    void staffPaycheck();
    void itemsAddedAndRemoved();
    void itemChangeRefused();
    void accounting_data();
    void accounting();
    void movementsFilter_data();
    void movementsFilter();
    void viewDocument();
    void downloads_data();
    void downloads();
    void emailLinks_data();
    void emailLinks();
    void emailOfOtherPayees();
    void waitGuard();
    void scheduleSending_data();
    void scheduleSending();
    void emailSentDate();
    void historyDownload_data();
    void historyDownload();
    void historyCancel();
    void messageTemplate_data();
    void messageTemplate();
    void transformerGone();

    // Has to stay the last test: its body resets m_stand.session, and itemsAddedAndRemoved, for
    // one, goes through that session for its events.
    void demoSettlementsSaveUnchanged_data();
    void demoSettlementsSaveUnchanged();

private:
    StandInServer &server() { return *m_stand.server; }
    Headers admin() const
    {
        // Signs in anew at each call, so initTestCase calls it once and keeps the result in
        // m_admin for the direct requests of all tests.
        return StandInServer::sessionHeaders(m_stand.server->signIn(QString::fromLatin1(StandInServer::kAdministrator),
                                                                    m_stand.server->demoPassword(),
                                                                    QString::fromLatin1(StandInServer::kFreightTenant)));
    }
    QJsonObject get(const QString &path) const { return m_stand.server->call("GET", path, {}, m_admin).object(); }
    // The demo's settlements by what a test needs of them; a driver's without a name is
    // the seeded driver's, the one that holds a fuel-card transaction.
    QString settlementOf(const QString &type, const QString &name = {}) const
    {
        // Sorting by id makes the choice repeatable: when several settlements fit, the one with
        // the lowest id is taken.
        const QJsonArray rows =
            m_stand.server->call("GET", "settlements/list?limit=0&sort=id||ASC&fields=id,type,name,fuelCards", {}, m_admin)
                .object().value("items").toArray();
        for (const QJsonValue &row : rows) {
            // The fuel-card condition applies to a driver's settlement asked for without a name.
            // settlementOf("Driver") needs fuelCards above 0, while a call with a driver's name
            // takes that driver's settlement whatever its fuelCards are. No match gives an empty
            // string, which initTestCase turns into a failure.
            if (row["type"].toString() == type && (name.isEmpty() || row["name"].toString() == name)
                && (type != u"Driver" || !name.isEmpty() || row["fuelCards"].toDouble() > 0))
                return QString::number(row["id"].toInteger());
        }
        return {};
    }
    // Loads the editor and waits for the first pages of its server-paged tables.
    static bool loadWithTables(SettlementModel &model, const QString &id)
    {
        // The tables exist once the record is read; they are selected on a later pass.
        std::vector<std::unique_ptr<QSignalSpy>> pages;
        // The spies are attached inside dataChanged because the tables do not exist before it and
        // are selected soon after; attached once the load has settled, they could miss the first
        // rowsLoaded. The check for a filled list keeps a second dataChanged from adding the spies
        // again.
        const QMetaObject::Connection watch = connect(&model, &EditModel::dataChanged, &model, [&] {
            if (!pages.empty())
                return;
            for (TableModel *table : {model.ordersModel(), model.chargesModel(), model.fuelCardTransactionsModel(),
                                      model.expressCodesModel(), model.tollsModel()}) {
                // The cast gives null both for a table this payee does not have and for one of
                // another class, and either is left out. A driver's movements table is of another
                // class, so the tests that need its rows wait for them themselves.
                if (auto *list = qobject_cast<HttpTableListModel *>(table))
                    pages.push_back(std::make_unique<QSignalSpy>(list, &HttpTableModel::rowsLoaded));
            }
        });
        // The files table is there before any record is read, unlike the payee's tables, so its
        // spy can be set up ahead of the load.
        QSignalSpy files(qobject_cast<HttpTableModel *>(model.filesModel()), &HttpTableModel::rowsLoaded);
        const bool loaded = loadAndSettle(model, id);
        // The connection's lambda holds `pages`, a local, by reference. Left connected, the next
        // dataChanged of the model, after a save for example, would reach into a stack frame that
        // is gone.
        disconnect(watch);
        // A load that ended in an error selects no tables, so waiting for the files would only run
        // into the timeout. The spy is looked at before wait() because wait() counts new emissions
        // and would miss a page that has already come.
        if (model.errorText().isEmpty() && files.isEmpty() && !files.wait(5000))
            return false;
        for (const auto &page : pages) {
            if (page->isEmpty() && !page->wait(5000))
                return false;
        }
        return loaded;
    }
    void scriptRecord(const QString &id, const QJsonObject &record) const
    {
        // The closing true keeps the answer in place for repeated requests: groupsFailThenRetry
        // scripts its record once and loads it three times. Lists scripted without it are used up
        // answer by answer.
        m_stand.server->script("GET", QStringLiteral("settlements/%1").arg(id), {answer(200, record)}, true);
    }

    SettlementDemoStand m_stand;
    // The stand-in as ./run starts it, for the walks through the demo; made on first use.
    std::unique_ptr<StandInServer> m_demo;
    Headers m_admin;
    QString m_driverSettlement;
    QString m_carrierSettlement;
    QString m_staffSettlement;
    QString m_ownerSettlement;
    QString m_pairDriverSettlement;
};

void TestSettlementRecord::initTestCase()
{
    m_stand.start();
    QVERIFY(m_stand.company > 0);
    m_admin = admin();
    RightsChecker::instance().setUserType(4);
    m_driverSettlement = settlementOf("Driver");
    m_carrierSettlement = settlementOf("Carrier");
    m_staffSettlement = settlementOf("Staff");
    m_ownerSettlement = settlementOf("Owner");
    m_pairDriverSettlement = settlementOf("Driver", "Owen Ownby");
    QVERIFY(!m_driverSettlement.isEmpty() && !m_carrierSettlement.isEmpty() && !m_staffSettlement.isEmpty());
    QVERIFY(!m_ownerSettlement.isEmpty() && !m_pairDriverSettlement.isEmpty());
}

// Runs before every data row, so the journal counts in a test start from nothing and leave out the
// requests of initTestCase and of earlier rows. A late request of an earlier model can still
// arrive afterwards.
void TestSettlementRecord::init()
{
    server().clearJournal();
}

// Runs after a failed row as well. Repeating scripts would otherwise answer for the next test's
// records, and the clock that scheduleSending freezes would stay frozen.
void TestSettlementRecord::cleanup()
{
    server().clearScripts();
    DateHelper::setClock({});
}

// qbEnabled takes three values here: 1 for a settlement with a list id (unlinking is offered), 2
// for one without (updating is offered) and 0 where neither is. The accounting test walks between
// 1 and 2.
void TestSettlementRecord::recordReading_data()
{
    QTest::addColumn<QJsonObject>("record");
    QTest::addColumn<bool>("owner");
    QTest::addColumn<int>("qbEnabled");
    QTest::addColumn<QString>("driverId");
    QTest::addColumn<QString>("vendorId");
    QTest::addColumn<double>("total");
    QTest::addColumn<double>("totalMiles");
    QTest::addColumn<QString>("errorText");
    const QJsonObject linked{{"qbListId", "80-1"}};
    QTest::newRow("owner, linked") << QJsonObject{{"type", "Owner"}, {"extraData", linked}} << true << 1 << "" << ""
                                   << 0.0 << 0.0 << "";
    QTest::newRow("driver, not linked") << QJsonObject{{"type", "Driver"}, {"total", 12.5}} << false << 2 << "" << ""
                                        << 12.5 << 0.0 << "";
    // A staff settlement and the lower-case "owner" below both read as not an owner's: the type is
    // compared with its case.
    QTest::newRow("staff") << QJsonObject{{"type", "Staff"}} << false << 2 << "" << "" << 0.0 << 0.0 << "";
    QTest::newRow("lower-case owner") << QJsonObject{{"type", "owner"}} << false << 2 << "" << "" << 0.0 << 0.0 << "";
    QTest::newRow("list id 0") << QJsonObject{{"type", "Carrier"}, {"extraData", QJsonObject{{"qbListId", "0"}}}}
                               << false << 2 << "" << "" << 0.0 << 0.0 << "";
    // The texts "0" and "false" count as no list id, so both rows give 2, as a record without
    // extraData does.
    QTest::newRow("list id false") << QJsonObject{{"extraData", QJsonObject{{"qbListId", "false"}}}} << false << 2 << ""
                                   << "" << 0.0 << 0.0 << "";
    QTest::newRow("negative charge wins")
        << QJsonObject{{"negativeDriverChargeId", 5}, {"extraData", linked}} << false << 0 << "" << "" << 0.0 << 0.0 << "";
    // The id counts as set though it comes as text. The row above has a list id too, which alone
    // would give 1; the negative charge takes precedence and gives 0.
    QTest::newRow("negative user charge as text")
        << QJsonObject{{"negativeUserChargeId", "7"}} << false << 0 << "" << "" << 0.0 << 0.0 << "";
    QTest::newRow("ids as text, 0 and words")
        << QJsonObject{{"driverId", "12"}, {"vendorId", "abc"}, {"invoicingCompanyId", "0"}} << false << 2 << "12" << ""
        << 0.0 << 0.0 << "";
    QTest::newRow("figures not numbers, miles to 3 decimals")
        << QJsonObject{{"total", "n/a"}, {"distanceTotal", 10.12345}} << false << 2 << "" << "" << 0.0 << 10.123 << "";
    // An object without keys is taken as a record that was not found: the load still ends with
    // loaded(), but an error text is set and dataChanged is not emitted.
    QTest::newRow("empty row") << QJsonObject{} << false << 0 << "" << "" << 0.0 << 0.0 << "Not found!";
}

void TestSettlementRecord::recordReading()
{
    QFETCH(QJsonObject, record);
    QFETCH(bool, owner);
    QFETCH(int, qbEnabled);
    QFETCH(QString, driverId);
    QFETCH(QString, vendorId);
    QFETCH(double, total);
    QFETCH(double, totalMiles);
    QFETCH(QString, errorText);
    // The script has to be in place before the load, since the demo is not asked to know a
    // settlement 77. The model then reads it over HTTP like any other record.
    scriptRecord("77", record);
    TestedSettlement model;
    model.setQbProcessor(new FakeProcessor);
    QSignalSpy changed(&model, &EditModel::dataChanged);
    QSignalSpy loaded(&model, &EditModel::loaded);
    QVERIFY(loadAndSettle(model, "77"));
    // loaded() comes for the row that is not found too, so a listener has to look at errorText()
    // to tell the outcomes apart; dataChanged alone means there is a record to show.
    QCOMPARE(loaded.size(), 1);
    QCOMPARE(model.errorText(), errorText);
    QCOMPARE(changed.size(), errorText.isEmpty() ? 1 : 0);
    QCOMPARE(model.ownerSettlement(), owner);
    QCOMPARE(model.qbEnabled(), qbEnabled);
    QCOMPARE(model.driverId(), driverId);
    QCOMPARE(model.vendorId(), vendorId);
    // Holds for every row: one row sets the company at all, and it sets it to "0", which reads as
    // no company.
    QCOMPARE(model.invoicingCompanyId(), QString());
    QCOMPARE(model.total(), total);
    QCOMPARE(model.totalMiles(), totalMiles);
}

void TestSettlementRecord::groupsOfTheRecord()
{
    // The groups the record names are checked; an absent key, or one that is no
    // array, unchecks every group.
    const QJsonArray groups = server().call("GET", "drivers/groups", {}, m_admin).json().array();
    // The test picks the group at index 1, so it needs two. The second is used rather than the
    // first so that a model which merely checks the first entry does not pass.
    QVERIFY(groups.size() >= 2);
    const qint64 second = groups.at(1)["id"].toInteger();
    SettlementModel model;
    const auto checked = [&] { return model.driverGroupsModel()->checkedValues(); };
    scriptRecord("78", {{"driverGroups", QJsonArray{QJsonObject{{"id", second}}}}});
    QVERIFY(loadAndSettle(model, "78"));
    QCOMPARE(model.driverGroupsModel()->rowCount(), groups.size());
    QCOMPARE(checked().size(), 1);
    QCOMPARE(checked().first().toLongLong(), second);
    // The script of 78 repeats, so it is taken away before another answer for the same path is
    // set.
    server().clearScripts();
    scriptRecord("78", {{"driverGroups", "1,2"}});
    QVERIFY(loadAndSettle(model, "78"));
    QVERIFY(checked().isEmpty());
    server().clearScripts();
    // Checks a group again before the last case. The text "1,2" has just left everything
    // unchecked, so without this step the record with no driverGroups key would prove nothing.
    scriptRecord("78", {{"driverGroups", QJsonArray{QJsonObject{{"id", second}}}}});
    QVERIFY(loadAndSettle(model, "78"));
    server().clearScripts();
    scriptRecord("78", {{"total", 1}});
    QVERIFY(loadAndSettle(model, "78"));
    QVERIFY(checked().isEmpty());
    // The groups were asked for once.
    QCOMPARE(server().journal("drivers/groups", "GET").size(), 2);
}

void TestSettlementRecord::groupsFailThenRetry()
{
    server().script("GET", "drivers/groups",
                    {answer(500, QJsonObject{{"message", "Groups are down"}}), QJsonObject{{"status", 500}, {"body", ""}}});
    scriptRecord("79", {{"driverId", 3}, {"driverGroups", QJsonArray{QJsonObject{{"id", 1}}}}, {"total", 8}});
    SettlementModel model;
    QSignalSpy errors(&model, &EditModel::error);
    QVERIFY(loadAndSettle(model, "79"));
    // The record is shown, but the load does not count: no tables are selected.
    QCOMPARE(model.total(), 8.0);
    // The record and its groups come by separate requests: the total of 8 is there although no
    // group could be listed.
    QCOMPARE(model.driverGroupsModel()->rowCount(), 0);
    QCOMPARE(model.errorText(), QStringLiteral("Groups are down"));
    QCOMPARE(errors.size(), 1);
    QVERIFY(server().journal("settlements/79/orders").isEmpty());
    // The next load asks again; a reply without a text of its own gives the model's.
    QVERIFY(loadAndSettle(model, "79"));
    // One error for each failed load. The spy counts over both, so 2 here means the second load
    // reported its failure once.
    QCOMPARE(errors.size(), 2);
    QCOMPARE(errors.last().first().toString(), QStringLiteral("Unable to load driver groups."));
    // The success clears the former error text, and the group with id 1 named by the record is now
    // checked, as there are rows to check it in.
    QVERIFY(loadAndSettle(model, "79"));
    QCOMPARE(model.errorText(), QString());
    QVERIFY(model.driverGroupsModel()->rowCount() > 0);
    QCOMPARE(model.driverGroupsModel()->checkedValues().size(), 1);
    // Three loads, three requests: a failed list is not kept as an answer. A list that did arrive
    // is kept, and groupsOfTheRecord shows that side: its 2 entries are the test's own direct
    // request and the model's single one over four loads.
    QCOMPARE(server().journal("drivers/groups", "GET").size(), 3);
}

// Reads a seeded settlement with nothing scripted, so it covers the requests, the figures and all
// five payee tables together.
void TestSettlementRecord::driverLoad()
{
    const QString id = m_driverSettlement;
    SettlementModel model;
    QSignalSpy loaded(&model, &EditModel::loaded);
    QVERIFY(loadWithTables(model, id));
    QCOMPARE(model.errorText(), QString());
    // The groups, then the record with its extra data and groups, in this order (a
    // request an earlier case's model sent late may stand among them).
    const QString groupsPath = QStringLiteral("/api/app/drivers/groups");
    const QString recordPath = QStringLiteral("/api/app/settlements/%1").arg(id);
    // Keeps just the two paths whose order is of interest; the tables, counters and files send
    // requests of their own in between and after.
    QJsonArray journal;
    for (const QJsonValue &entry : server().journal()) {
        const QString path = entry["path"].toString();
        if (path == groupsPath || path == recordPath)
            journal.append(entry);
    }
    QCOMPARE(journal.at(0)["path"].toString(), groupsPath);
    QCOMPARE(journal.at(1)["path"].toString(), QStringLiteral("/api/app/settlements/%1").arg(id));
    // The query is compared as an ordered list of pairs, so a changed order of the parameters
    // fails here as well as a missing one.
    const QList<QPair<QString, QString>> query = StandInServer::queryOf(journal.at(1));
    QCOMPARE(query, (QList<QPair<QString, QString>>{{"extraData", "true"},
                                                    {"relations", "{\"driverGroups\":true}"},
                                                    {"mergeRelations", "true"}}));
    // The figures are the server's.
    const QJsonObject stored = get(QStringLiteral("settlements/%1").arg(id));
    // Each figure is compared with a direct read of the same record. That the total is above 0 is
    // checked at the end, since figures that are all 0 would match even if none had been read.
    QCOMPARE(model.total(), stored["total"].toDouble());
    QCOMPARE(model.fuelCards(), stored["fuelCards"].toDouble());
    QCOMPARE(model.deductions(), stored["driverChargesDeductions"].toDouble());
    QCOMPARE(model.grossPayTotal(), stored["grossTotal"].toDouble());
    QCOMPARE(model.driverId(), QString::number(stored["driverId"].toInteger()));
    QVERIFY(model.total() > 0);
    // Each table loads its page and its counter; no counters call of the record's own.
    for (TableModel *table : {model.chargesModel(), model.fuelCardTransactionsModel(), model.expressCodesModel(),
                              model.tollsModel()}) {
        // The page and the counter are separate requests and can come in either order.
        // loadWithTables has waited for the page, so the row count can be compared at once, while
        // the counter needs a wait.
        QTRY_COMPARE_WITH_TIMEOUT(table->totalCount(), 1, 5000);
        QCOMPARE(table->rowCount(), 1);
    }
    // The movements of a driver are not among the tables loadWithTables waits for, so their rows
    // are awaited here before a row is read.
    QTRY_COMPARE_WITH_TIMEOUT(model.ordersModel()->rowCount(), 1, 5000);
    for (const QJsonValue &entry : server().journal(QStringLiteral("settlements/%1/counters").arg(id)))
        QVERIFY(entry["query"].toString().startsWith("tabs="));
    // A movement row: its movement id for taking it out, its order id to open.
    const QString movement = model.movementId(0);
    QVERIFY(movement.toLongLong() > 0);
    // The row id of this table opens the order, while taking the row out of the settlement needs
    // the movement's id. The two must not be mixed up, which is why they are also checked to
    // differ.
    QCOMPARE(model.ordersModel()->rowId(0), model.ordersModel()->value(0, "orderId").toString());
    QVERIFY(model.ordersModel()->rowId(0) != movement);
    QCOMPARE(model.expressCodeId(0), model.expressCodesModel()->value(0, "id").toString());
    // The table holds one row, so -1 lies before it and 1 just past it. Both give "0", an id that
    // deleteItem refuses without sending a request, as itemChangeRefused shows.
    for (const int row : {-1, 1})
        QCOMPARE(model.movementId(row), QStringLiteral("0"));
    QCOMPARE(model.expressCodeId(5), QStringLiteral("0"));
    QCOMPARE(loaded.size(), 1);
    // The files of the settlement.
    QCOMPARE(qobject_cast<HttpTableListModel *>(model.filesModel())->path(), QStringLiteral("settlements/%1/files").arg(id));
    // The tester checks the model as it is constructed, so a tester living for one pass of the
    // loop is enough for tables that are already filled.
    for (QAbstractItemModel *table : std::initializer_list<QAbstractItemModel *>{
             model.ordersModel(), model.chargesModel(), model.fuelCardTransactionsModel(), model.filesModel()})
        QAbstractItemModelTester tester(table, QAbstractItemModelTester::FailureReportingMode::QtTest);
}

// The lists go by position: orders, charges, fuel cards, express codes, tolls. In paths, "-" says
// that the table must not exist. The first entry of the driver's lists is not compared, as the
// movements table there has no path of that kind.
void TestSettlementRecord::tablesPerPayee_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QJsonObject>("record");     // scripted instead of the demo's
    QTest::addColumn<QStringList>("paths");      // orders, charges, fuel cards, express codes, tolls ("-": none)
    QTest::addColumn<QStringList>("filters");    // their one condition
    QTest::addColumn<QStringList>("tables");     // table names
    QTest::addColumn<QStringList>("tabs");       // counter tabs asked for
    QTest::addColumn<QString>("ordersClass");
    const QStringList none{"-", "-", "-", "-", "-"};
    QTest::newRow("driver") << "driver" << QJsonObject{}
                            << QStringList{"", "driver-charges", "fuel-card-transactions", "money-codes", "tolls"}
                            << QStringList{"", "settlementId", "settlementId", "settlementId", "settlementId"}
                            << QStringList{"", "driver_charges", "fuel_card_transactions", "express_codes", "tolls"}
                            << QStringList{"driverCharges", "fuelCardTransactions", "expressCodes", "tollTransactions", "files"}
                            << "OrdersTableModel";
    // A carrier's movements are filtered by carrierSettlementId, its charges by settlementId: one
    // settlement id goes into differently named conditions.
    QTest::newRow("carrier") << "carrier" << QJsonObject{} << QStringList{"movements", "carrier-charges", "-", "-", "-"}
                             << QStringList{"carrierSettlementId", "settlementId", "", "", ""}
                             << QStringList{"movements", "carrier_charges", "", "", ""}
                             << QStringList{"carrierMovements", "carrierCharges", "files"} << "HttpTableListModel";
    QTest::newRow("staff") << "staff" << QJsonObject{} << QStringList{"-", "user-charges", "-", "-", "-"}
                           << QStringList{"", "settlementId", "", "", ""} << QStringList{"", "user_charges", "", "", ""}
                           << QStringList{"userCharges", "files"} << "";
    // A valid driver id decides, whatever else is set; no payee id makes no tables.
    QTest::newRow("driver before carrier and user")
        << "81" << QJsonObject{{"driverId", 4}, {"carrierId", 2}, {"userId", 1}}
        << QStringList{"", "driver-charges", "fuel-card-transactions", "money-codes", "tolls"}
        << QStringList{"", "settlementId", "settlementId", "settlementId", "settlementId"}
        << QStringList{"", "driver_charges", "fuel_card_transactions", "express_codes", "tolls"}
        << QStringList{"driverCharges", "fuelCardTransactions", "expressCodes", "tollTransactions", "files"}
        << "OrdersTableModel";
    // A driver id of 0 and a carrier id of "0" both count as no payee. With no payee's table made,
    // the files counter is the single tab asked for.
    QTest::newRow("no payee") << "82" << QJsonObject{{"driverId", 0}, {"carrierId", "0"}, {"total", 5}} << none
                              << QStringList{"", "", "", "", ""} << QStringList{"", "", "", "", ""} << QStringList{"files"} << "";
}

// The demo's ids are known only once initTestCase has run, so the data rows carry words that are
// swapped for ids here. Any other id is a record to script.
void TestSettlementRecord::tablesPerPayee()
{
    QFETCH(QString, id);
    QFETCH(QJsonObject, record);
    QFETCH(QStringList, paths);
    QFETCH(QStringList, filters);
    QFETCH(QStringList, tables);
    QFETCH(QStringList, tabs);
    QFETCH(QString, ordersClass);
    if (id == u"driver")
        id = m_driverSettlement;
    else if (id == u"carrier")
        id = m_carrierSettlement;
    else if (id == u"staff")
        id = m_staffSettlement;
    else
        scriptRecord(id, record);
    SettlementModel model;
    QVERIFY(loadWithTables(model, id));
    const TableModel *made[] = {model.ordersModel(), model.chargesModel(), model.fuelCardTransactionsModel(),
                                model.expressCodesModel(), model.tollsModel()};
    // The class name is compared because a driver's movements and a carrier's are shown by
    // different table classes behind the same accessor.
    QCOMPARE(made[0] ? QString::fromLatin1(made[0]->metaObject()->className()) : QString(), ordersClass);
    const char *const optionKeys[] = {"settlement_orders", "settlement_charges", "settlement_fuel_cards",
                                      "settlement_money_codes", "settlement_tolls"};
    // Walks the five tables in step with the expected lists; `made`, optionKeys and the data
    // columns must all keep the same order.
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(made[i] != nullptr, paths.at(i) != u"-");
        if (!made[i])
            continue;
        // The settlement model is the parent, so the tables live and die with it. A caller must
        // not keep one longer than the model, nor delete it.
        QCOMPARE(made[i]->parent(), &model);
        QCOMPARE(made[i]->limitCount(), 25);
        QVERIFY(made[i]->columnOptionsKey().contains(QStringLiteral("_%1_").arg(QLatin1String(optionKeys[i]))));
        QCOMPARE(made[i]->rowIdName(), i == 0 ? QStringLiteral("orderId") : QStringLiteral("id"));
        QCOMPARE(made[i]->sortOrder(), Qt::DescendingOrder);
        // A driver's movements table is checked as far as this point. It is not an
        // HttpTableListModel, so it has no path and filter to compare below.
        const auto *list = qobject_cast<const HttpTableListModel *>(made[i]);
        if (!list)
            continue;
        QCOMPARE(list->path(), QStringLiteral("settlements/%1/%2").arg(id, paths.at(i)));
        QCOMPARE(list->tableName(), tables.at(i));
        QCOMPARE(list->filterModel()->columns().size(), 1);
        // The settlement id goes into the condition as text: charges of settlement 81 are asked
        // for with {"settlementId":{"$eq":"81"}}.
        QCOMPARE(list->filterModel()->filterString(),
                 QStringLiteral("{\"%1\":{\"$eq\":\"%2\"}}").arg(filters.at(i), id));
    }
    // Takes the tab from each counters request. Both lists are sorted because the tables ask
    // independently and in no fixed order; a tab asked for twice still shows, as it makes the list
    // longer.
    QStringList asked;
    for (const QJsonValue &entry : server().journal(QStringLiteral("settlements/%1/counters").arg(id)))
        asked.append(StandInServer::queryOf(entry).value(0).second);
    asked.sort();
    QStringList expected = tabs;
    expected.sort();
    QCOMPARE(asked, expected);
    // Among the rows, the one without a payee is the one whose record has a total, so this picks
    // it out.
    if (record.contains("total")) {
        // A later load of the same model makes none either.
        QVERIFY(loadAndSettle(model, id));
        QCOMPARE(model.chargesModel(), nullptr);
    }
}

// QJsonObject::keys() returns the keys sorted, so the expected lists are in alphabetical order. A
// carrier's body leaves out payToId; a staff member's adds the paycheck and the total, which
// staffPaycheck changes.
void TestSettlementRecord::saveBodies_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("driver") << "driver" << QStringList{"date", "driverGroups", "payToId"};
    QTest::newRow("staff") << "staff" << QStringList{"date", "driverGroups", "payToId", "paycheck", "total"};
    QTest::newRow("carrier") << "carrier" << QStringList{"date", "driverGroups"};
}

void TestSettlementRecord::saveBodies()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, keys);
    const QString id = kind == u"driver" ? m_driverSettlement : kind == u"staff" ? m_staffSettlement : m_carrierSettlement;
    SettlementModel model;
    QVERIFY(loadWithTables(model, id));
    // A day is added to whatever date is stored, so the value sent always differs from the one
    // held, also when this test has saved the settlement before.
    const QDate date = model.settlementDate().addDays(1);
    model.setSettlementDate(date);
    const QJsonArray groups = server().call("GET", "drivers/groups", {}, m_admin).json().array();
    model.driverGroupsModel()->setCheckedValues({groups.first()["id"].toVariant()});
    // Created after the first load, so what it records is the reading that follows the save.
    QSignalSpy loaded(&model, &EditModel::loaded);
    bool success = false;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY2(success, qPrintable(model.errorText()));
    const QJsonArray puts = server().journal(QStringLiteral("settlements/%1").arg(id), "PUT");
    QCOMPARE(puts.size(), 1);
    const QJsonObject body = StandInServer::bodyOf(puts.first());
    // The whole key list is compared, so a field added to the body by accident fails here as much
    // as one left out.
    QCOMPARE(body.keys(), keys);
    QCOMPARE(body["date"].toString(), date.toString(Qt::ISODate));
    QVERIFY(body["driverGroups"].isArray());
    // The record and its tables are read again.
    QVERIFY(loaded.wait(5000));
    QCOMPARE(model.settlementDate(), date);
}

// Goes through the full course of an owner's settlement that has a paired driver settlement: a
// first save that asks, the confirmation, then saves that no longer ask.
void TestSettlementRecord::pairedConfirmation()
{
    SettlementModel model;
    QVERIFY(loadWithTables(model, m_ownerSettlement));
    QVERIFY(model.ownerSettlement());
    QCOMPARE(model.pairedSettlementId(), m_pairDriverSettlement);
    // The owner's movements are its pair's, with the owner's share.
    QTRY_COMPARE_WITH_TIMEOUT(model.ordersModel()->rowCount(), 1, 5000);
    // The owner's table sends its request under the pair's id, not its own, so a search of the
    // journal by the owner's settlement would not find it.
    QCOMPARE(server().journal(QStringLiteral("settlements/%1/orders").arg(m_pairDriverSettlement)).size(), 1);
    QSignalSpy dialog(&model, &SettlementModel::dialogSave);
    const QDate date = model.settlementDate().addDays(-1);
    model.setSettlementDate(date);
    // Starts as true so that the false expected below must have come from the save itself.
    bool success = true;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY(!success);
    // The unconfirmed save ends as not successful, emits dialogSave once and sends nothing. The
    // date stays changed in the model, ready for the save that follows the confirmation.
    QCOMPARE(dialog.size(), 1);
    QVERIFY(server().journal(QStringLiteral("settlements/%1").arg(m_ownerSettlement), "PUT").isEmpty());
    // Confirmed once, every later save goes through without asking; the pair follows.
    model.setSaveBothSettlements(true);
    QVERIFY(saveAndWait(model, &success));
    QVERIFY(success);
    // Loading the record again does not take the confirmation back: the next save goes through and
    // the dialog count stays at 1.
    QVERIFY(loadAndSettle(model, m_ownerSettlement));
    QVERIFY(saveAndWait(model, &success));
    QVERIFY(success);
    QCOMPARE(dialog.size(), 1);
    // The confirmation stays inside the model and is not part of the body. The server moves the
    // pair's date by itself, which the direct read of the pair's record below proves.
    QVERIFY(!StandInServer::bodyOf(server().journal(QStringLiteral("settlements/%1").arg(m_ownerSettlement), "PUT").first())
                 .contains("saveBothSettlements"));
    QCOMPARE(get(QStringLiteral("settlements/%1").arg(m_pairDriverSettlement))["date"].toString(),
             date.toString(Qt::ISODate));
}

void TestSettlementRecord::staffPaycheck()
{
    scriptRecord("83", {{"userId", 1}, {"paycheck", 100}, {"total", 400}});
    SettlementModel model;
    QVERIFY(loadAndSettle(model, "83"));
    QStringList order;
    connect(&model, &SettlementModel::totalChanged, this, [&] { order << "total"; });
    connect(&model, &SettlementModel::paycheckChanged, this, [&] { order << "paycheck"; });
    model.setPaycheck(150);
    // The total moves by the change of the paycheck, it is not replaced: 400 + (150 - 100) = 450.
    QCOMPARE(model.total(), 450.0);
    // The total is announced first, so a listener to paycheckChanged that reads the total already
    // gets the new one.
    QCOMPARE(order, (QStringList{"total", "paycheck"}));
    // The difference of about 1e-13 counts as no change, so neither signal is sent and the list
    // stays at 2. This keeps an input field that writes back its own rounded value from setting
    // off new changes.
    model.setPaycheck(150.0000000000001);
    QCOMPARE(order.size(), 2);
    // Cents are kept exact: 0.1 + 0.2 moves the total by 0.3, to the cent.
    model.setPaycheck(150.3);
    QCOMPARE(model.total(), 450.3);
    server().clearScripts();

    // Against the demo: the server works the total out again and keeps it.
    SettlementModel staff;
    QVERIFY(loadWithTables(staff, m_staffSettlement));
    // Worked out from the stored figures, because saveBodies has saved this settlement already.
    // QCOMPARE compares doubles with a small tolerance, so the binary rounding of before + 10.05
    // does no harm.
    const double before = staff.total();
    staff.setPaycheck(staff.paycheck() + 10.05);
    bool success = false;
    QVERIFY(saveAndWait(staff, &success));
    QVERIFY2(success, qPrintable(staff.errorText()));
    QCOMPARE(get(QStringLiteral("settlements/%1").arg(m_staffSettlement))["total"].toDouble(), before + 10.05);
}

// Adds one fuel-card transaction and takes it out again, which leaves the shared demo settlement
// with the total and the rows it had, as later tests use it too.
void TestSettlementRecord::itemsAddedAndRemoved()
{
    SettlementModel model;
    QVERIFY(loadWithTables(model, m_driverSettlement));
    const QString driver = model.driverId();
    // The driver's fuel-card transaction no settlement holds.
    QString free;
    double amount = 0;
    for (const QJsonValue &row : get("fuel-card-transactions/list?limit=0&fields=id,driverId,settlementId,invoice,total")["items"].toArray()) {
        // The driver is compared as well as the invoice, since the item has to belong to the
        // settlement's own driver to be accepted. The amount is kept to work out the expected
        // total.
        if (QString::number(row["driverId"].toInteger()) == driver && row["invoice"].toString() == u"INV-90877") {
            free = QString::number(row["id"].toInteger());
            amount = row["total"].toDouble();
        }
    }
    QVERIFY(!free.isEmpty());
    TableModel *cards = model.fuelCardTransactionsModel();
    // Stays alive through both changes, so it also checks the signals the table sends while rows
    // come and go.
    QAbstractItemModelTester tester(cards, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const double total = model.total();
    const int rows = cards->rowCount();
    QSignalSpy loaded(&model, &EditModel::loaded);
    QSignalSpy totalChanged(&model, &SettlementModel::totalChanged);
    QSignalSpy events(m_stand.session->manager(), &HttpManager::newEvent);
    // The event stream must be open before the item is added; an event sent earlier would not
    // reach the spy and the wait for it below would time out.
    QVERIFY(m_stand.session->waitForStream());

    model.addItem(free, "fuel-card-transactions");
    QVERIFY(totalChanged.wait(5000));
    // A fuel-card transaction is a deduction, so adding it lowers the total by its amount. The
    // result is rounded to cents because the subtraction of two doubles may leave a tiny
    // remainder.
    QCOMPARE(model.total(), MoneyConverter::roundMoney(total - amount, 2));
    // The rows and the counter are read again by separate requests, so each gets its own wait.
    QTRY_COMPARE_WITH_TIMEOUT(cards->rowCount(), rows + 1, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(cards->totalCount(), rows + 1, 5000);
    // The document changed: the server says so.
    QTRY_VERIFY_WITH_TIMEOUT(std::any_of(events.cbegin(), events.cend(), [&](const QList<QVariant> &event) {
        return event.at(0).toInt() == 1140
               && event.at(1).toMap().value("url").toString() == QStringLiteral("settlements/%1").arg(m_driverSettlement);
    }), 5000);
    // The item is named by the path alone, by kind and id, and the body is an empty object.
    const QJsonArray posted = server().journal(QStringLiteral("settlements/%1/fuel-card-transactions/%2").arg(m_driverSettlement, free), "POST");
    QCOMPARE(posted.size(), 1);
    QCOMPARE(StandInServer::bodyOf(posted.first()), QJsonObject{});

    model.deleteItem(free, "fuel-card-transactions");
    QVERIFY(totalChanged.wait(5000));
    // Taking the item out brings back the exact earlier total, not just one near it to the dollar.
    QCOMPARE(model.total(), total);
    QTRY_COMPARE_WITH_TIMEOUT(cards->rowCount(), rows, 5000);
    // The re-reads end without loaded().
    QCOMPARE(loaded.size(), 0);
}

// Covers three ways a change can end without touching the tables: refused by the server, accepted
// for a kind that has no table, and stopped before any request.
void TestSettlementRecord::itemChangeRefused()
{
    SettlementModel model;
    QVERIFY(loadWithTables(model, m_driverSettlement));
    const double total = model.total();
    QSignalSpy errors(&model, &EditModel::error);
    // Another driver's item: refused by the server, nothing changes.
    model.addItem("999999", "tolls");
    QVERIFY(errors.wait(5000));
    QVERIFY(!errors.last().first().toString().isEmpty());
    QCOMPARE(model.total(), total);
    // A kind that names no table still reads the record again.
    server().script("POST", QStringLiteral("settlements/%1/nonsense/5").arg(m_driverSettlement), {answer(200, QJsonObject{})});
    // The load above read the same record, so the journal is emptied to leave the re-read after
    // addItem as the single entry.
    server().clearJournal();
    model.addItem("5", "nonsense");
    QTRY_COMPARE_WITH_TIMEOUT(server().journal(QStringLiteral("settlements/%1").arg(m_driverSettlement), "GET").size(), 1, 5000);
    QVERIFY(server().journal("/list").isEmpty());
    // An id that names no record sends nothing.
    model.deleteItem("0", "tolls");
    // One error came from the server's refusal, the second from the id "0". The second is checked
    // without a wait, so it must be raised inside the call; the accepted unknown kind added none.
    QCOMPARE(errors.size(), 2);
}

// `call` is what the fake processor notes down: "process 3 84" stands for invoicing company 3 and
// settlement 84. `after` is qbEnabled once the call has ended.
void TestSettlementRecord::accounting_data()
{
    QTest::addColumn<QJsonObject>("record");
    QTest::addColumn<bool>("unlink");
    QTest::addColumn<QString>("call");
    QTest::addColumn<int>("after");
    QTest::newRow("update, then unlink offered") << QJsonObject{{"invoicingCompanyId", 3}} << false << "process 3 84" << 1;
    QTest::newRow("unlink, then update offered")
        << QJsonObject{{"invoicingCompanyId", 3}, {"extraData", QJsonObject{{"qbListId", "80-9"}}}} << true
        << "remove 3 84" << 2;
    // Without an invoicing company the processor is not reached; qbUpdated reports false and the
    // state stays at 2.
    QTest::newRow("no invoicing company") << QJsonObject{{"total", 1}} << false << "" << 2;
}

void TestSettlementRecord::accounting()
{
    QFETCH(QJsonObject, record);
    QFETCH(bool, unlink);
    QFETCH(QString, call);
    QFETCH(int, after);
    scriptRecord("84", record);
    // `last` is static and outlives the model, so the note of the former row would still stand
    // there and spoil the row that expects no call.
    FakeProcessor::last.clear();
    TestedSettlement model;
    model.setQbProcessor(new FakeProcessor);
    QVERIFY(loadAndSettle(model, "84"));
    QSignalSpy updated(&model, &EditModel::qbUpdated);
    // The argument is not looked at: the settlement's own company is.
    if (unlink)
        model.unlinkQB(77);
    else
        model.updateQB(77);
    // The signal may come before updateQB or unlinkQB returns, as it can when there is no company
    // to call for. wait() would miss such an emission, so the spy is looked at first.
    QVERIFY(!updated.isEmpty() || updated.wait(5000));
    QCOMPARE(updated.first().first().toBool(), !call.isEmpty());
    QCOMPARE(FakeProcessor::last, call);
    QCOMPARE(model.qbEnabled(), after);
}

// The names are compared in order. The two settings vary independently: `hold` adds a column,
// while `delivered` leaves the names alone and changes the statuses in the second column.
void TestSettlementRecord::movementsFilter_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("hold");
    QTest::addColumn<bool>("delivered");
    QTest::addColumn<QStringList>("names");
    const QStringList carrier{"DATE(realDeliveryDateTo)", "filterStatus", "carrierId", "carrierSettlementId",
                              "settlementCarrierSkipped"};
    const QStringList driver{"DATE(realDeliveryDateTo)", "filterStatus", "driverId", "driverSettlementId",
                             "settlementDriverSkipped", "coDriverId", "coDriverSettlementId", "settlementCoDriverSkipped"};
    QTest::newRow("carrier") << "carrier" << false << false << carrier;
    QStringList carrierHold = carrier;
    // Index 2 puts "hold" right after filterStatus and before the payee's conditions: date,
    // filterStatus, hold, carrierId and so on.
    carrierHold.insert(2, "hold");
    QTest::newRow("carrier, hold") << "carrier" << true << true << carrierHold;
    QTest::newRow("driver") << "driver" << false << true << driver;
    QStringList driverHold = driver;
    driverHold.insert(2, "hold");
    QTest::newRow("driver, hold") << "driver" << true << false << driverHold;
}

void TestSettlementRecord::movementsFilter()
{
    QFETCH(QString, kind);
    QFETCH(bool, hold);
    QFETCH(bool, delivered);
    QFETCH(QStringList, names);
    const QString id = kind == u"driver" ? m_driverSettlement : m_carrierSettlement;
    SettlementModel model;
    QVERIFY(loadWithTables(model, id));
    // The configuration is one object for the whole process, so each row sets both settings
    // instead of relying on a default. They are stored for the settlement's invoicing company and
    // must be set before the filter is built.
    ConfigurationManager &config = ConfigurationManager::instance();
    const uint company = model.invoicingCompanyId().toUInt();
    config.setServerValue(ConfigurationManager::SettlementsIncludeHold, hold ? "true" : "false", company);
    config.setServerValue(ConfigurationManager::SettlementsIncludeDelivered, delivered ? "true" : "false", company);
    // The filter comes without a parent, so the caller owns it. The unique_ptr frees it here; a
    // caller that drops the pointer would leak it.
    std::unique_ptr<TableFilterModel> filter(model.movementsFilterModel());
    QCOMPARE(filter->parent(), nullptr);
    QStringList got;
    for (const TableFilterColumn *column : filter->columns()) {
        got << column->name();
        QVERIFY(!column->groupOr());
        // The condition joins a column to what stands before it. The OR on coDriverId starts the
        // second alternative, so a movement fits by its driver's three columns or by the
        // co-driver's three.
        QCOMPARE(column->condition(), column->name() == u"coDriverId" ? QStringLiteral("OR") : QStringLiteral("AND"));
    }
    QCOMPARE(got, names);
    const QStringList statuses = filter->columns().at(1)->value().toStringList();
    // With delivered movements included, "3" and "8" are put after "4" and "5"; the order is part
    // of the comparison.
    QCOMPARE(statuses, delivered ? (QStringList{"4", "5", "3", "8"}) : (QStringList{"4", "5"}));
    QCOMPARE(filter->columns().at(0)->value().toString(), model.cutoffDate().toString(Qt::ISODate));
    // The stand-in lists movements by it: the pick dialog's table takes it as it is.
    QUrlQuery query;
    query.addQueryItem("fields", "id,orderId");
    query.addQueryItem("search", filter->filterString());
    const StandInServer::Reply reply = server().call("GET", "movements/list?" + query.toString(QUrl::FullyEncoded), {}, m_admin);
    QCOMPARE(reply.status, 200);
    // With hold left out, the carrier's filter finds exactly one movement in the demo. For the
    // other rows it is enough that the server understands the filter.
    if (kind == u"carrier" && !hold)
        QCOMPARE(reply.object()["items"].toArray().size(), 1);
}

// Follows one successful view and one refused view on the same model, as the second must work from
// the state the first has left behind.
void TestSettlementRecord::viewDocument()
{
    SettlementModel model;
    QVERIFY(loadAndSettle(model, m_driverSettlement));
    QSignalSpy started(&model, &EditModel::fileLoadingStarted);
    QSignalSpy shown(&model, &EditModel::showFile);
    QSignalSpy enabled(&model, &EditModel::viewEnabledChanged);
    model.viewSettlement("Mine.pdf");
    // Checked without a wait: the start is announced and the view disabled inside the call, so a
    // second click cannot begin another loading while the first is on its way.
    QCOMPARE(started.size(), 1);
    QCOMPARE(started.first().first().toString(), QStringLiteral("Mine.pdf"));
    QVERIFY(!model.viewEnabled());
    QVERIFY(shown.wait(5000));
    QVERIFY(shown.first().at(0).toByteArray().startsWith("%PDF"));
    QCOMPARE(shown.first().at(1).toString(), QStringLiteral("Mine.pdf"));
    QVERIFY(model.viewEnabled());
    // A failure is shown, and the view is enabled again.
    server().script("GET", QStringLiteral("settlements/%1/file").arg(m_driverSettlement),
                    {answer(404, QJsonObject{{"message", "No document"}})});
    QSignalSpy errors(&model, &EditModel::error);
    model.viewSettlement("Mine.pdf");
    QVERIFY(errors.wait(5000));
    QCOMPARE(errors.first().first().toString(), QStringLiteral("No document"));
    QVERIFY(model.viewEnabled());
    // Each view switches off and on once: two changes for the shown document and two for the
    // failed one.
    QCOMPARE(enabled.size(), 4);
}

void TestSettlementRecord::downloads_data()
{
    QTest::addColumn<QString>("target");    // under the temporary folder; "url:" as a file URL
    QTest::addColumn<bool>("empty");        // the server answers no bytes
    QTest::addColumn<bool>("written");
    QTest::newRow("path") << "a.pdf" << false << true;
    QTest::newRow("file URL") << "url:b.pdf" << false << true;
    QTest::newRow("empty body") << "c.pdf" << true << false;
    QTest::newRow("missing folder") << "missing/d.pdf" << false << false;
}

// The same call is given a plain path or a file URL, as a file dialog would hand over, and both
// must end in the same file.
void TestSettlementRecord::downloads()
{
    QFETCH(QString, target);
    QFETCH(bool, empty);
    QFETCH(bool, written);
    QTemporaryDir dir;
    const bool url = target.startsWith(u"url:");
    // Cuts off the four characters of the marker: "url:b.pdf" becomes b.pdf in the temporary
    // folder.
    const QString file = dir.filePath(url ? target.mid(4) : target);
    // An older file of that name stays whole when the new one cannot be written.
    QFile old(file);
    // Leaves five bytes under the target name before the download. In the missing folder there is
    // nothing to open, so no older file is made.
    if (!file.contains(u"missing") && old.open(QIODevice::WriteOnly))
        old.write("older");
    old.close();
    if (empty)
        server().script("GET", QStringLiteral("settlements/%1/file").arg(m_driverSettlement),
                        {QJsonObject{{"status", 200}, {"bodyBase64", ""}, {"contentType", "application/pdf"}}});
    SettlementModel model;
    QVERIFY(loadAndSettle(model, m_driverSettlement));
    QSignalSpy errors(&model, &EditModel::error);
    model.downloadSettlement(url ? QUrl::fromLocalFile(file).toString() : file);
    // The size limit of 100 lies well above the five bytes of the older file, which would
    // otherwise end the wait before the new document is written.
    QTRY_VERIFY_WITH_TIMEOUT(!errors.isEmpty() || QFileInfo(file).size() > 100, 5000);
    if (written) {
        QFile saved(file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QVERIFY(saved.readAll().startsWith("%PDF"));
        QCOMPARE(errors.size(), 0);
    } else {
        QVERIFY(!errors.isEmpty() || errors.wait(100));
        QCOMPARE(errors.first().first().toString(), QStringLiteral("Could not write the file to selected directory!"));
        // 5 is the length of "older", so the former file is untouched, neither emptied nor cut
        // short. A file that does not exist has size 0, which covers the missing folder.
        QCOMPARE(QFileInfo(file).size(), file.contains(u"missing") ? 0 : 5);
    }
}

// The first link is always the settlement's own document; the rest belong to the attached files.
// The outdated mark is compared with its case, so of the four names in the first row just the
// first is left out, and a file named like the document itself still gets its link.
void TestSettlementRecord::emailLinks_data()
{
    QTest::addColumn<QStringList>("files");     // names of the attached files
    QTest::addColumn<QStringList>("links");
    QTest::addColumn<QString>("message");       // the template's answer; "!" a failure
    QTest::newRow("outdated copy skipped, look-alikes kept")
        << QStringList{"Settlement_12_4_outdated.pdf", "settlement_12_4_outdated.pdf", "Settlement_12_4_outdated.PDF",
                       "Settlement_12.pdf"}
        << QStringList{"Settlement_12.pdf", "settlement_12_4_outdated.pdf", "Settlement_12_4_outdated.PDF", "Settlement_12.pdf"}
        << "Hello Miles";
    QTest::newRow("no files, no template") << QStringList{} << QStringList{"Settlement_12.pdf"} << "";
    QTest::newRow("template fails") << QStringList{} << QStringList{"Settlement_12.pdf"} << "!";
}

void TestSettlementRecord::emailLinks()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, links);
    QFETCH(QString, message);
    scriptRecord("12", {{"driverId", 3}});
    QJsonArray rows;
    // Each attached file gets an id from 40 on and a length of its own. The name is known from the
    // reply's header alone, so every file has to be asked for before it can be left out.
    for (int i = 0; i < files.size(); ++i) {
        rows.append(QJsonObject{{"id", 40 + i}});
        server().script("*", QStringLiteral("settlements/12/files/%1/file").arg(40 + i), {fileAnswer(files.at(i), 10 + i)});
    }
    server().script("GET", "settlements/12/files", {answer(200, rows)});
    server().script("*", "settlements/12/file", {fileAnswer("Settlement_12.pdf", 2048)});
    server().script("GET", "drivers/3/settlement-message-template/12",
                    {message == u"!" ? answer(500, QJsonObject{}) : answer(200, QJsonObject{{"message", message}})});
    SettlementModel model;
    QVERIFY(loadAndSettle(model, "12"));
    QSignalSpy urls(&model, &SettlementModel::addUrl);
    QSignalSpy messages(&model, &SettlementModel::addEmailMessage);
    QSignalSpy waiting(&model, &SettlementModel::waitForFileChanged);
    model.sendViaEmail();
    // The wait begins inside the call, so a caller that looks right after sendViaEmail() does not
    // find the e-mail ready too early.
    QVERIFY(model.waitForFile());
    QTRY_VERIFY_WITH_TIMEOUT(!model.waitForFile(), 5000);
    QCOMPARE(messages.size(), 1);
    // A failed template does not hold the e-mail back: the message signal still comes once, with
    // an empty text.
    QCOMPARE(messages.first().first().toString(), message == u"!" ? QString() : message);
    QStringList names = namesOf(urls);
    // The document comes first; the files in the order of their replies.
    QCOMPARE(names.takeFirst(), QStringLiteral("Settlement_12.pdf"));
    QStringList rest = links.mid(1);
    names.sort();
    rest.sort();
    QCOMPARE(names, rest);
    // The link carries the name, the server path and the size, here the 2048 bytes scripted for
    // the document.
    QCOMPARE(urls.first().at(1).toString(), QStringLiteral("settlements/12/file"));
    QCOMPARE(urls.first().at(2).toUInt(), 2048u);
    // On once and off once: the wait does not end and begin again between the single files.
    QCOMPARE(waiting.size(), 2);
}

void TestSettlementRecord::emailOfOtherPayees()
{
    // A carrier's settlement: no message; its payee's address.
    SettlementModel carrier;
    QVERIFY(loadAndSettle(carrier, m_carrierSettlement));
    QSignalSpy messages(&carrier, &SettlementModel::addEmailMessage);
    QSignalSpy urls(&carrier, &SettlementModel::addUrl);
    QSignalSpy emails(&carrier, &SettlementModel::addEmail);
    carrier.loadEmail();
    carrier.sendViaEmail();
    QTRY_VERIFY_WITH_TIMEOUT(!carrier.waitForFile(), 5000);
    QCOMPARE(messages.size(), 0);
    // The document and the carrier settlement's two files.
    QCOMPARE(urls.size(), 3);
    // The address is asked for by loadEmail() and comes on its own; the end of the wait for files
    // says nothing about it.
    QTRY_COMPARE_WITH_TIMEOUT(emails.size(), 1, 5000);
    const QJsonObject payee = get(QStringLiteral("settlements/%1/email").arg(m_carrierSettlement));
    QCOMPARE(emails.first().at(0).toString(), payee["email"].toString());
    QCOMPARE(emails.first().at(1).toString(), payee["name"].toString());
    QVERIFY(!payee["name"].toString().isEmpty());

    // The document cannot be reached: no link at all, the error is shown, the wait ends.
    server().script("*", QStringLiteral("settlements/%1/file").arg(m_carrierSettlement),
                    {answer(404, QJsonObject{{"message", "Gone"}})});
    QSignalSpy errors(&carrier, &EditModel::error);
    // The spy still holds the three links of the first sending, so it is emptied to show that this
    // one adds none.
    urls.clear();
    carrier.sendViaEmail();
    QTRY_VERIFY_WITH_TIMEOUT(!carrier.waitForFile(), 5000);
    QCOMPARE(urls.size(), 0);
    QCOMPARE(errors.size(), 1);
}

void TestSettlementRecord::waitGuard()
{
    // Of two calls, the document of the one answered first comes quick, the other's
    // late: after the quick call's link the wait goes on until the late one's.
    scriptRecord("13", {{"carrierId", 2}});
    // No files are attached, so the links counted below are the documents alone, one for each of
    // the two calls.
    server().script("GET", "settlements/13/files", {answer(200, QJsonArray{})}, true);
    server().script("*", "settlements/13/file", {fileAnswer("Settlement_13.pdf", 3), fileAnswer("Settlement_13.pdf", 3, 800)});
    SettlementModel model;
    QVERIFY(loadAndSettle(model, "13"));
    QSignalSpy urls(&model, &SettlementModel::addUrl);
    model.sendViaEmail();
    model.sendViaEmail();
    QVERIFY(urls.wait(5000));
    QVERIFY(model.waitForFile());
    QTRY_COMPARE_WITH_TIMEOUT(urls.size(), 2, 5000);
    // Waited for rather than checked at once, as the end of the wait may follow the last link by a
    // moment.
    QTRY_VERIFY_WITH_TIMEOUT(!model.waitForFile(), 5000);
}

void TestSettlementRecord::scheduleSending_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<qint64>("offsetMs");
    QTest::addColumn<bool>("accepted");
    // A settlement waits in one scheduled job at most: each row has its own.
    QTest::newRow("now exactly") << "staff" << qint64(0) << true;
    QTest::newRow("tomorrow") << "carrier" << qint64(86400000) << true;
    QTest::newRow("a millisecond ago") << "driver" << qint64(-1) << false;
}

void TestSettlementRecord::scheduleSending()
{
    QFETCH(QString, kind);
    QFETCH(qint64, offsetMs);
    QFETCH(bool, accepted);
    const QString id = kind == u"staff" ? m_staffSettlement : kind == u"carrier" ? m_carrierSettlement : m_driverSettlement;
    // The message repeats the time in the configured format, so the format is fixed here to make
    // the text predictable.
    ConfigurationManager::instance().setServerValue(ConfigurationManager::DateTimeFormat, "MM/dd/yyyy hh:mm AP");
    SettlementModel model;
    QVERIFY(loadAndSettle(model, id));
    // The clock is frozen because the case of exactly now would otherwise fail: a few milliseconds
    // pass before scheduleSending compares, and the time would lie in the past. `now` is read
    // after the clock is set, so both sides use the same instant.
    const QDateTime fixed = QDateTime::currentDateTimeUtc();
    DateHelper::setClock([fixed] { return fixed; });
    const QDateTime now = DateHelper::currentServerDateTime();
    QSignalSpy messages(&model, &EditModel::message);
    QSignalSpy errors(&model, &EditModel::error);
    const QDateTime when = now.addMSecs(offsetMs);
    model.scheduleSending(when);
    if (!accepted) {
        // The refusal is raised inside the call, so no wait is needed, and nothing has been
        // posted.
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.first().first().toString(), QStringLiteral("Settlement send date must be in the future"));
        QVERIFY(server().journal("scheduled-jobs", "POST").isEmpty());
        return;
    }
    QVERIFY(messages.wait(5000));
    QCOMPARE(messages.first().first().toString(), QStringLiteral("Settlement Sending was successfully scheduled for %1")
                                                      .arg(when.toString(QStringLiteral("MM/dd/yyyy hh:mm AP"))));
    const QJsonObject body = StandInServer::bodyOf(server().journal("scheduled-jobs", "POST").first());
    QCOMPARE(body["type"].toInt(), 1);
    QCOMPARE(body["action"].toInt(), 3);
    // The job takes a list of ids as numbers; for a settlement opened in the editor it holds that
    // one id.
    QCOMPARE(body["jobParams"]["ids"].toArray(), (QJsonArray{id.toLongLong()}));
    QCOMPARE(body["jobParams"]["companyId"].toInteger(), model.invoicingCompanyId().toLongLong());
}

void TestSettlementRecord::emailSentDate()
{
    SettlementModel model;
    QVERIFY(loadAndSettle(model, m_carrierSettlement));
    // Kept for the comparison after the refusal: the model must return to this very value, which
    // need not be an empty date.
    const QDateTime former = model.dateSubmitted();
    server().script("POST", QStringLiteral("settlements/%1/update-email-sent-date").arg(m_carrierSettlement),
                    {QJsonObject{{"status", 403}, {"delayMs", 200}, {"body", QJsonObject{{"message", "Not yours"}}}}});
    QSignalSpy errors(&model, &EditModel::error);
    model.updateEmailSentDate(m_carrierSettlement);
    // Shown before the server has answered; put back when it refuses.
    QVERIFY(model.dateSubmitted().isValid());
    QVERIFY(model.dateSubmitted() != former);
    QVERIFY(errors.wait(5000));
    QCOMPARE(errors.first().first().toString(), QStringLiteral("Not yours"));
    QCOMPARE(model.dateSubmitted(), former);
    // Accepted: the stand-in stamps it.
    model.updateEmailSentDate(m_carrierSettlement);
    // Each try reads the record from the server again, since the model's own date was set early
    // and does not prove that the request arrived.
    QTRY_VERIFY_WITH_TIMEOUT(!get(QStringLiteral("settlements/%1").arg(m_carrierSettlement))["emailSentDate"].toString().isEmpty(), 5000);
    QVERIFY(model.dateSubmitted().isValid());
    // Still the one error of the refused call; the accepted one adds none.
    QCOMPARE(errors.size(), 1);
}

// A plain number is a row whose document answers 404, "e1" is row 1 with an answer of no bytes.
// errorLines is the number of lines expected in the closing report.
void TestSettlementRecord::historyDownload_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("failing");   // row numbers whose document fails ("e": comes back empty)
    QTest::addColumn<int>("errorLines");
    QTest::newRow("empty table") << 0 << QStringList{} << 0;
    QTest::newRow("three written") << 3 << QStringList{} << 0;
    QTest::newRow("two fail") << 4 << QStringList{"0", "2"} << 2;
    QTest::newRow("one empty") << 2 << QStringList{"e1"} << 1;
}

void TestSettlementRecord::historyDownload()
{
    QFETCH(int, rows);
    QFETCH(QStringList, failing);
    QFETCH(int, errorLines);
    std::unique_ptr<TableModel> table(TablesFactory::model("settlements"));
    auto *list = qobject_cast<SettlementsListModel *>(table.get());
    QVERIFY(list);
    QAbstractItemModelTester tester(list, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The page size is set to the number of rows wanted, so the run covers exactly these. It
    // cannot be 0, so the empty table comes from a filter on an id the demo does not have.
    list->setLimitCount(qMax(rows, 1));
    if (rows == 0)
        list->setFilterModel(new TableFilterModel({{"id", 999999}}));
    QSignalSpy loadedRows(list, &HttpTableModel::rowsLoaded);
    list->select();
    QVERIFY(loadedRows.wait(5000));
    QCOMPARE(list->rowCount(), rows);
    // "e1" gives row 1 after its first letter is cut off, "2" gives row 2. rowId turns the row
    // into the settlement's id, as the script needs the path.
    for (const QString &row : failing) {
        const bool empty = row.startsWith(u'e');
        const QString id = list->rowId(row.mid(empty ? 1 : 0).toInt(), true);
        server().script("GET", QStringLiteral("settlements/%1/file").arg(id),
                        {empty ? QJsonObject{{"status", 200}, {"bodyBase64", ""}} : answer(404, QJsonObject{{"message", "Broken " + id}})});
    }
    QTemporaryDir dir;
    QSignalSpy finished(list, &SettlementsListModel::finished);
    QSignalSpy maximum(list, &SettlementsListModel::progressMaximumChanged);
    // Twice: a second run reports its own errors only.
    for (int run = 0; run < 2; ++run) {
        finished.clear();
        list->initDownload(QUrl::fromLocalFile(dir.path()).toString());
        // With an empty table the run may end before initDownload() returns, so the spy is looked
        // at before waiting.
        QVERIFY(!finished.isEmpty() || finished.wait(10000));
        QCOMPARE(list->progressMaximum(), rows);
        // Failed documents count as progress too: with 4 rows of which two fail, the value still
        // reaches 4, so a progress bar does not stop short.
        QCOMPARE(list->progressValue(), rows);
        const QString errors = finished.first().first().toString();
        // Each failure is one line: two failures make one line break and two parts. An empty text
        // is handled apart because split() would return one empty part for it.
        QCOMPARE(errors.isEmpty() ? 0 : int(errors.split('\n').size()), run == 0 ? errorLines : 0);
        if (run == 0) {
            for (const QString &row : failing) {
                if (row.startsWith(u'e'))
                    QVERIFY(errors.contains(QStringLiteral("Settlement_%1.pdf: Could not write the file to selected directory!")
                                                .arg(list->rowId(row.mid(1).toInt(), true))));
            }
            // The failures are taken away, so the second run gets every document and must report
            // no error left over from the first.
            server().clearScripts();
        }
    }
    // The maximum is announced once for each run, also when it is the same as before or 0.
    QCOMPARE(maximum.size(), 2);
    // After the second run there is one file for each row: the documents that failed at first are
    // now there, and those written twice were replaced instead of being saved under another name.
    QCOMPARE(int(QDir(dir.path()).entryList(QDir::Files).size()), rows);
    for (int row = 0; row < rows; ++row)
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("Settlement_%1.pdf").arg(list->rowId(row, true)))));
}

void TestSettlementRecord::historyCancel()
{
    std::unique_ptr<TableModel> table(TablesFactory::model("settlements"));
    auto *list = qobject_cast<SettlementsListModel *>(table.get());
    list->setLimitCount(3);
    QSignalSpy loadedRows(list, &HttpTableModel::rowsLoaded);
    list->select();
    QVERIFY(loadedRows.wait(5000));
    QCOMPARE(list->rowCount(), 3);
    // The 300 ms keep the first document on its way while cancel() is called, so the cancelling
    // meets an open request.
    server().script("GET", QStringLiteral("settlements/%1/file").arg(list->rowId(0, true)),
                    {QJsonObject{{"status", 200}, {"delayMs", 300}, {"body", "%PDF-1.4"}}});
    QTemporaryDir dir;
    QSignalSpy finished(list, &SettlementsListModel::finished);
    QSignalSpy progress(list, &SettlementsListModel::progressValueChanged);
    list->initDownload(dir.path());
    list->cancel();
    // A full second is longer than the delayed answer takes, so the answer would have been written
    // or reported by now if the cancelled run still listened.
    QVERIFY(!finished.wait(1000));
    QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    // One request for three rows: the documents are asked for one after another, so cancelling
    // during the first keeps the others from being sent.
    QCOMPARE(server().journal("/file", "GET").size(), 1);
    QCOMPARE(list->progressValue(), 0);
    // The single signal comes from the start of the run setting the value to 0; the cancelled
    // document does not move it on.
    QCOMPARE(progress.size(), 1);
}

// `asked` tells whether a request may be sent at all. A driver id of 0 or a missing settlement id
// gives an empty message without one, and the text is passed on as it is, angle brackets included.
void TestSettlementRecord::messageTemplate_data()
{
    QTest::addColumn<QString>("driver");
    QTest::addColumn<QString>("settlement");
    QTest::addColumn<QJsonObject>("reply");   // scripted; empty: the stand-in's own
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("asked");
    QTest::newRow("message") << "3" << "12" << answer(200, QJsonObject{{"message", "Hi <x>"}}) << "Hi <x>" << true;
    QTest::newRow("no message key") << "3" << "12" << answer(200, QJsonObject{{"text", "Hi"}}) << "" << true;
    QTest::newRow("failure") << "3" << "12" << answer(500, QJsonObject{{"message", "Down"}}) << "" << true;
    QTest::newRow("driver 0") << "0" << "12" << QJsonObject{} << "" << false;
    QTest::newRow("no settlement") << "3" << "" << QJsonObject{} << "" << false;
    // "demo" and "filled" are markers: the test puts in the ids of the seeded settlement and works
    // out the expected text from its records.
    QTest::newRow("the demo's template filled in") << "demo" << "demo" << QJsonObject{} << "filled" << true;
}

void TestSettlementRecord::messageTemplate()
{
    QFETCH(QString, driver);
    QFETCH(QString, settlement);
    QFETCH(QJsonObject, reply);
    QFETCH(QString, message);
    QFETCH(bool, asked);
    if (driver == u"demo") {
        settlement = m_driverSettlement;
        driver = QString::number(get(QStringLiteral("settlements/%1").arg(settlement))["driverId"].toInteger());
    }
    if (!reply.isEmpty())
        server().script("GET", QStringLiteral("drivers/%1/settlement-message-template/%2").arg(driver, settlement), {reply});
    DriverMessagesTransformer transformer(driver, settlement);
    QSignalSpy transformed(&transformer, &DriverMessagesTransformer::driverMessageTransformed);
    transformer.loadTemplate();
    QCOMPARE(transformed.size(), 0);   // never inside the call
    QVERIFY(transformed.wait(5000));
    // Waits a little longer to show that the signal comes once, also in the cases where no request
    // is sent.
    QVERIFY(!transformed.wait(200));
    QCOMPARE(transformed.size(), 1);
    QCOMPARE(server().journal("settlement-message-template").size(), asked ? 1 : 0);
    const QString text = transformed.first().first().toString();
    if (message != u"filled") {
        QCOMPARE(text, message);
        return;
    }
    const QJsonObject record = get(QStringLiteral("settlements/%1").arg(settlement));
    // The amount is written in the American manner with grouped thousands and two decimals: a
    // total of 1215.25 reads $1,215.25.
    QCOMPARE(text, QStringLiteral("%1: settlement %2 paid $%3.")
                       .arg(get(QStringLiteral("drivers/%1").arg(driver))["driverFullName"].toString(), settlement,
                            QLocale(QLocale::English, QLocale::UnitedStates).toString(record["total"].toDouble(), 'f', 2)));
}

void TestSettlementRecord::transformerGone()
{
    // The delay makes sure the transformer is deleted while its request is still open.
    server().script("GET", "drivers/3/settlement-message-template/12",
                    {QJsonObject{{"status", 200}, {"delayMs", 200}, {"body", QJsonObject{{"message", "late"}}}}});
    QObject receiver;
    int answers = 0;
    auto *transformer = new DriverMessagesTransformer("3", "12");
    // The receiver outlives the transformer, so the connection is not what keeps the counter at 0:
    // the deleted object must not send anything.
    connect(transformer, &DriverMessagesTransformer::driverMessageTransformed, &receiver, [&] { ++answers; });
    transformer->loadTemplate();
    delete transformer;
    // Once the late answer is in and a later call has come back, nothing came of it.
    QTRY_VERIFY_WITH_TIMEOUT(server().journal("settlement-message-template").first()["status"].toInt() == 200, 5000);
    // A second request that has come back shows that the event loop has been running since the
    // late answer, which would have been delivered by then.
    HttpRequest probe;
    probe.get("drivers/groups");
    QVERIFY(waitFinished(probe).isSuccess());
    QCoreApplication::processEvents();
    QCOMPARE(answers, 0);
}

void TestSettlementRecord::demoSettlementsSaveUnchanged_data()
{
    QTest::addColumn<QString>("tenant");
    QTest::addColumn<double>("total"); // the settlement of the first driver that comes to it; NaN: every one
    for (const char *tenant : {StandInServer::kFreightTenant, StandInServer::kLogisticsTenant}) {
        QTest::addRow("%s, the first driver's older settlement", tenant) << tenant << 1215.25;
        QTest::addRow("%s, the first driver's negative settlement", tenant) << tenant << -80.0;
    }
    QTest::newRow("northwind-freight, the dispatcher's negative settlement") << StandInServer::kFreightTenant << -40.0;
    // NaN equals nothing, itself included, so it can serve as the mark for every settlement
    // without clashing with a real total.
    QTest::newRow("northwind-logistics, every settlement") << StandInServer::kLogisticsTenant << qQNaN();
}

// The demo's settlements as ./run seeds them hold the items their totals come from
// and are paid to their payees' names: each one opened in its editor and saved
// unchanged keeps its total and every other value.
void TestSettlementRecord::demoSettlementsSaveUnchanged()
{
    QFETCH(QString, tenant);
    QFETCH(double, total);
    QVERIFY2(demoStandIn(m_demo).isRunning(), qPrintable(m_demo->errorString()));
    // The other tests' session belongs to m_stand, while this walk works on m_demo, a second
    // server; the first session is dropped before the second server is used.
    m_stand.session.reset();
    const Headers headers = StandInServer::sessionHeaders(
        m_demo->signIn(QString::fromLatin1(StandInServer::kAdministrator), m_demo->demoPassword(), tenant));
    QList<QJsonValue> ids;
    for (const QJsonValue &row : m_demo->call("GET", "settlements/list?limit=0&fields=id,total,driverId", {}, headers)
                                     .object().value("items").toArray()) {
        // The test for NaN stands first because the comparison would be false for it. Comparing
        // doubles with == works here, as 1215.25, -80 and -40 have exact binary values.
        if (qIsNaN(total) || row["total"].toDouble() == total)
            ids.append(row["id"]);
    }
    // Without this check a total that no seeded settlement has would let the loop run over nothing
    // and the row pass.
    QVERIFY(!ids.isEmpty());
    const DemoRecordWalk walk{*m_demo, tenant};
    for (const QJsonValue &id : std::as_const(ids)) {
        const QJsonObject settlement = walk.saveUnchanged("settlements", "settlements", "id", id);
        // A failed check inside saveUnchanged returns from that function alone, so the test has to
        // stop by itself before it uses the settlement.
        if (QTest::currentTestFailed())
            return;
        // Paid to the name of its payee, or of the vendor it is paid through.
        const auto nameOf = [&](const QString &collection, const char *key, const char *field) {
            return m_demo->call("GET", collection + u'/' + QString::number(settlement[key].toInteger()), {}, headers)
                .object().value(field).toString();
        };
        // The first id above 0 decides, in this order: vendor, driver, carrier, user. A driver
        // paid through a vendor has both ids set, and the vendor's name is the one expected.
        const QString payTo = settlement["vendorId"].toInteger() > 0 ? nameOf("vendors", "vendorId", "name")
                              : settlement["driverId"].toInteger() > 0 ? nameOf("drivers", "driverId", "driverFullName")
                              : settlement["carrierId"].toInteger() > 0 ? nameOf("carriers", "carrierId", "name")
                                                                         : nameOf("users", "userId", "name");
        QCOMPARE(settlement["payToName"].toString(), payTo);
        // Two empty names would pass the comparison above, for instance when the payee's record
        // could not be read.
        QVERIFY(!payTo.isEmpty());
        // A negative balance comes from the items it holds: the paycheck field takes none below 0.
        QVERIFY(settlement["paycheck"].toDouble() >= 0);
    }
}

QTEST_MAIN(TestSettlementRecord)
#include "tst_settlementrecord.moc"


