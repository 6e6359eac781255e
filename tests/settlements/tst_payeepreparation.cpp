// A carrier's and a staff user's settlement preparation and the NACHA files
// model against the stand-in over real HTTP: the layouts, the readers of the
// prepare replies (scripted fixtures and bad replies), progress, includes and
// paid marks with their bodies, the flat payment and the totals rows, previews,
// save bodies and refusals, runs of two payees of each kind whose saved
// settlements get NACHA files, and the files' generation, cancel and download.
#include "settlementdemostand.h"

#include "gui/models/settlements/nachafilesmodel.h"
#include "gui/models/settlements/settlementscarriermodel.h"
#include "gui/models/settlements/settlementscarrierslistmodel.h"
#include "gui/models/settlements/settlementsstafflistmodel.h"
#include "gui/models/settlements/settlementsstaffmodel.h"
#include "gui/models/tables/columnsmodel.h"
#include "gui/tools/catalogues/tablecelltexts.h"
#include "testwaits.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTcpServer>
#include <QTemporaryDir>

namespace {

constexpr char kUser[] = "9101";      // the staff user of the scripted fixtures
constexpr char kCarrier[] = "9201";   // the carrier of the scripted fixtures

// Builds one row of the "charges" array in a prepare reply. The include flag and the paid mark are
// independent, so a row can be marked and still included, as charge 3 is in scriptStaff(). Type
// and description are the same in each row, so tests tell the charges apart by id, date and rate.
QJsonObject charge(int id, const char *date, double rate, bool include, int skipped)
{
    return {{"id", id}, {"date", date}, {"type", "Deduction"}, {"rate", rate}, {"settlementInclude", include},
            {"settlementSkipped", skipped}, {"description", "Charge"}};
}

// Writes a journal entry's query as key=value pairs joined by "&", in the order queryOf() gives
// them, so a test can compare the whole query with one string such as
// "jobId=42&sendImmediately=0". A key that should not have been sent then fails the comparison
// too. Without a query the text is empty.
QString queryText(const QJsonValue &entry)
{
    QStringList pairs;
    for (const auto &[key, value] : StandInServer::queryOf(entry))
        pairs.append(key + u'=' + value);
    return pairs.join(u'&');
}

} // namespace

// Qt Test runs the private slots in the order they are declared, calling init() before each
// function and each data row. One demo stand serves the whole class, so what a test saves there
// stays for the tests after it. runsAndNachaFiles() settles the demo's own charges and loads and
// therefore comes last; the tests before it mostly work on scripted replies.
class TestPayeePreparation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void layouts_data();
    void layouts();
    void staffLoad();
    void staffNoCompany();
    void staffMarks_data();
    void staffMarks();
    void flatPayment();
    void saveBodies_data();
    void saveBodies();
    void saveFailures();
    void showHiddenProgress();
    void badReplies_data();
    void badReplies();
    void carrierLoad();
    void carrierNoCompany();
    void carrierMarks_data();
    void carrierMarks();
    void carrierEdits();
    void carrierSaveRefusals();
    void preview_data();
    void preview();
    void nachaGeneration();
    void nachaCancel();
    void nachaDownload_data();
    void nachaDownload();
    void runsAndNachaFiles();

private:
    // A one-payee list and the preparation model taken from it. The model is a borrowed pointer
    // that the fixture never deletes, and moving the fixture leaves it valid because the list
    // stays at its heap address. The testers are declared last so that they are destroyed first,
    // while the tables they watch still exist.
    struct StaffFixture
    {
        std::unique_ptr<SettlementsStaffListModel> list;
        SettlementsStaffModel *model = nullptr;
        std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
    };
    // The carrier's counterpart of StaffFixture, with the same rule for the member order: testers
    // go first on destruction, then the list.
    struct CarrierFixture
    {
        std::unique_ptr<SettlementsCarriersListModel> list;
        SettlementsCarrierModel *model = nullptr;
        std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
    };
    // Puts a model tester on each given table for the life of the fixture, so index, row count and
    // signal errors are caught during loads and edits as well. In QtTest mode a broken rule is
    // reported as a failure of the running test instead of aborting the program.
    static void watch(std::vector<std::unique_ptr<QAbstractItemModelTester>> &testers,
                      std::initializer_list<QAbstractItemModel *> tables)
    {
        for (QAbstractItemModel *table : tables)
            testers.push_back(std::make_unique<QAbstractItemModelTester>(table, QAbstractItemModelTester::FailureReportingMode::QtTest));
    }
    // Builds the list as the page does: company and dates first, then the payee, then the payee's
    // model. A null company means the demo's company, while a non-null text is taken as it is, so
    // "0" gives a list with no real company. Nothing is loaded yet; tests call selectAndWait() for
    // that.
    StaffFixture staff(double flatPayment = 0, const QString &company = {}) const
    {
        StaffFixture f;
        f.list = std::make_unique<SettlementsStaffListModel>();
        f.list->setInvoicingCompanyId(company.isNull() ? QString::number(m_company) : company);
        f.list->setCutoffDate(QDate(2026, 12, 18));
        f.list->setSettlementDate(QDate(2026, 12, 19));
        // The flat payment enters through the list's item, not through the model, so the model has
        // to fetch it from there. staffLoad() checks this with 1200.
        f.list->addItem(kUser, QStringLiteral("User %1").arg(kUser), true, flatPayment);
        // createItemModel() takes a row and itemModel() below takes a payee id. Row 0 is the one
        // payee just added.
        f.list->createItemModel(0);
        // The cast gives null if the list made no model or one of another kind. The testers are
        // then skipped, because building the table list would call through the null pointer.
        f.model = qobject_cast<SettlementsStaffModel *>(f.list->itemModel(kUser));
        if (f.model)
            watch(f.testers, {f.model, f.model->chargesModel(), f.model->deductionsModel()});
        return f;
    }
    // Same steps as staff(), but a carrier has no flat payment. Passing QString() is the same as
    // passing nothing: it is null, so the demo's company is set.
    CarrierFixture carrier(const QString &company = {}) const
    {
        CarrierFixture f;
        f.list = std::make_unique<SettlementsCarriersListModel>();
        f.list->setInvoicingCompanyId(company.isNull() ? QString::number(m_company) : company);
        f.list->setCutoffDate(QDate(2026, 12, 18));
        f.list->setSettlementDate(QDate(2026, 12, 19));
        f.list->addItem(kCarrier, QStringLiteral("Carrier %1").arg(kCarrier), true);
        f.list->createItemModel(0);
        f.model = qobject_cast<SettlementsCarrierModel *>(f.list->itemModel(kCarrier));
        if (f.model)
            watch(f.testers, {f.model, f.model->ordersModel(), f.model->chargesModel()});
        return f;
    }
    // The staff fixture's prepare reply: five charges, two of them included.
    void scriptStaff(const QJsonObject &reply = {}) const
    {
        // The ids rise with the dates, so a table sorted newest first shows them as 5, 4, 3, 2, 1.
        // The totals are deliberately unrelated to the rows: the included charges 2 and 3 add up
        // to 70, the reply says 200 in deductions. A totals row computed from the rows instead of
        // read from the reply would therefore show.
        const QJsonObject standard{
            {"charges", QJsonArray{charge(1, "2026-12-01", 100, false, 1), charge(2, "2026-12-02", 50, true, 0),
                                   charge(3, "2026-12-03", 20, true, 1), charge(4, "2026-12-04", 10, false, 0),
                                   charge(5, "2026-12-05", 5, false, 2)}},
            {"recurring", QJsonArray{QJsonObject{{"id", 31}, {"dateFrom", "2026-01-01"}, {"dateTo", "2026-06-01"}},
                                     QJsonObject{{"id", 32}, {"dateFrom", "2026-02-01"}, {"dateTo", "2027-01-01"}}}},
            {"total", QJsonObject{{"user", QJsonObject{{"deductions", 200}, {"reimbursements", 50}, {"earnings", 100}}}}}};
        // An empty reply argument means the standard one, so an empty object cannot be scripted
        // through this helper. The single answer has to serve repeated requests, since a mark is
        // followed by a second reading of the charges.
        m_server->script("POST", QStringLiteral("settlements/%1/staff-prepare-charges").arg(kUser),
                         {QJsonObject{{"body", reply.isEmpty() ? standard : reply}}}, true);
        // The wildcard covers both mark-include and mark-paid. Without an answer here the marks
        // would go to the demo's own data, which does not know these ids.
        m_server->script("POST", "settlements/mark-*", {QJsonObject{{"body", QJsonObject{{"count", 1}}}}}, true);
    }
    // The carrier fixture's replies: three movements (one marked 2), two charges (one marked 2).
    void scriptCarrier(const QJsonObject &charges = {}, const QJsonObject &movementsReply = {}) const
    {
        // The rows differ in form on purpose: distance is a number in 11, text in 12 and absent in
        // 13, and 13 has no type or status either. The movements total of 1000 is not the sum of
        // the included rows, 900 + 50 = 950, so it can be seen that the total comes from the
        // reply.
        const QJsonObject standardMovements{
            {"movements", QJsonArray{
                 QJsonObject{{"movementId", 11}, {"orderId", 101}, {"type", "General"}, {"status", "Delivered"},
                             {"endDate", "2026-12-10"}, {"distance", 100.5}, {"grossPay", 900}, {"orderFiles", "1"},
                             {"settlementInclude", true}, {"settlementSkipped", 0}},
                 QJsonObject{{"movementId", 12}, {"orderId", 102}, {"type", "Suborder"}, {"status", "Completed"},
                             {"endDate", "2026-12-11"}, {"distance", "20"}, {"grossPay", 100},
                             {"settlementInclude", false}, {"settlementSkipped", 2}},
                 QJsonObject{{"movementId", 13}, {"orderId", 103}, {"endDate", "2026-12-12"}, {"grossPay", 50},
                             {"settlementInclude", true}, {"settlementSkipped", 1}}}},
            {"total", QJsonObject{{"carrier", QJsonObject{{"distance", 120.5}, {"movements", 1000}}}}}};
        // Together with the movements reply this gives a carrier total of 1000 - 100 + 20 + 5 =
        // 925. Charge 21 is included although marked 2, charge 22 is neither.
        const QJsonObject standardCharges{
            {"charges", QJsonArray{charge(21, "2026-12-01", 100, true, 2), charge(22, "2026-12-02", 20, false, 0)}},
            {"total", QJsonObject{{"carrier", QJsonObject{{"deductions", 100}, {"reimbursements", 20}, {"earnings", 5}}}}}};
        // A carrier is prepared by two requests, movements and charges, which is why its progress
        // runs to 2 where a staff user's runs to 1.
        m_server->script("POST", QStringLiteral("settlements/%1/carrier-prepare-movements").arg(kCarrier),
                         {QJsonObject{{"body", movementsReply.isEmpty() ? standardMovements : movementsReply}}}, true);
        m_server->script("POST", QStringLiteral("settlements/%1/carrier-prepare-charges").arg(kCarrier),
                         {QJsonObject{{"body", charges.isEmpty() ? standardCharges : charges}}}, true);
        m_server->script("POST", "settlements/mark-*", {QJsonObject{{"body", QJsonObject{{"count", 1}}}}}, true);
    }
    // Starts a load and waits up to 10 seconds for its end. The spy has to exist before select(),
    // because a load refused on the spot emits selected() inside the call, and a wait() begun
    // afterwards would miss it and time out.
    static bool selectAndWait(SettlementsInterface &model)
    {
        QSignalSpy selected(&model, &SettlementsInterface::selected);
        model.select();
        // A refused load ends at once.
        return !selected.isEmpty() || selected.wait(10000);
    }
    static QVariantList row(const TableModel &table, int r) { return table.rowData(r); }
    // Finds a row by its id, since the sort order decides the positions. Returns -1 for an id the
    // table does not hold.
    static int rowWithId(const TableModel &table, const QString &id)
    {
        for (int r = 0; r < table.rowCount(); ++r) {
            if (table.rowId(r) == id)
                return r;
        }
        return -1;
    }
    // The one POST of `path` the journal holds since it was cleared.
    QJsonObject onlyPost(const QString &path) const
    {
        // With no post or several, the result is an object holding just their count. A test then
        // fails on its comparison instead of silently looking at one of several requests. Tests
        // clear the journal after the first load so that its requests are not counted.
        const QJsonArray sent = m_server->journal(path, "POST");
        return sent.size() == 1 ? sent.first().toObject() : QJsonObject{{"count", sent.size()}};
    }
    // The last saved settlement in the journal, or an empty object if none was sent. The journal's
    // path filter also lets through longer paths such as the prepare, mark and preview requests,
    // so the end of the path decides here.
    QJsonObject savedEntry() const
    {
        QJsonObject entry;
        for (const QJsonValue &value : m_server->journal("settlements", "POST")) {
            if (value.toObject().value("path").toString().endsWith("/settlements"))
                entry = value.toObject();
        }
        return entry;
    }

    // The address of a NACHA file of the demo's seeded carrier settlement, made by the stand-in.
    QString nachaFileUrl() const
    {
        // The administrator's session is separate from the one the models use, so the test can
        // read and create data on the server without going through the code under test.
        const auto admin = StandInServer::sessionHeaders(m_server->signIn(QString::fromLatin1(StandInServer::kAdministrator),
                                                                          m_server->demoPassword(),
                                                                          QString::fromLatin1(StandInServer::kFreightTenant)));
        const QJsonArray saved = m_server->call("GET", "settlements/list?fields=id,type,routingNumber&limit=100", {}, admin)
                                     .object().value("items").toArray();
        QJsonArray ids;
        // Takes just the settlements with a routing number, the ones with bank data a NACHA file
        // can be made from. Other settlements in the list would only add errors to the job's
        // result.
        for (const QJsonValue &row : saved) {
            if (!row["routingNumber"].toString().isEmpty())
                ids.append(QString::number(row["id"].toInteger()));
        }
        QList<StandInServer::Header> json = admin;
        json.append(StandInServer::Header("Content-Type", "application/json"));
        // The request starts a job; its reply describes the job, not the files. jobResult() below
        // follows that reply to the finished result.
        const StandInServer::Reply started = m_server->call("POST", "settlements/generate-nacha",
                                                            QJsonDocument(QJsonObject{{"ids", ids}}).toJson(), json);
        const QJsonArray files = m_server->jobResult(started.object(), admin).object().value("files").toArray();
        // An empty text tells the caller that no file was made; nachaDownload() stops on it before
        // it tries anything else.
        return files.isEmpty() ? QString() : files.first().toObject().value("url").toString();
    }

    // The stand owns the server. m_server and m_company are taken from it once in initTestCase()
    // and stay valid as long as m_stand does, so the pointer is not to be deleted here.
    SettlementDemoStand m_stand;
    StandInServer *m_server = nullptr;
    qint64 m_company = 0;
};

// Runs once before the tests. If the check of the company fails, the function returns with
// m_server still null; Qt Test then runs none of the test functions, so none of them meets that
// pointer.
void TestPayeePreparation::initTestCase()
{
    TableCellTexts::registerAll();
    m_stand.start();
    QVERIFY(m_stand.company > 0);
    m_server = m_stand.server.get();
    m_company = m_stand.company;
}

// Scripts left by one test would answer the requests of the next, and runsAndNachaFiles() needs
// the server's own answers. Clearing the journal lets onlyPost() and the checks for "nothing sent"
// count from the start of each test or data row.
void TestPayeePreparation::init()
{
    m_server->clearScripts();
    m_server->clearJournal();
}

// The table is named by payee kind and position, for example "carrier:1", because the models exist
// only once the test has built its fixtures. An empty sort means that the table has no sort
// column.
void TestPayeePreparation::layouts_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("sort");
    QTest::addColumn<bool>("checkable");
    QTest::addColumn<bool>("totalLine");
    QTest::newRow("staff charges") << "staff:0" << 8 << "date" << true << true;
    QTest::newRow("staff recurring charges") << "staff:1" << 8 << "endDate" << false << false;
    QTest::newRow("staff totals") << "staff:2" << 5 << "" << false << false;
    QTest::newRow("carrier movements") << "carrier:0" << 15 << "endDate" << true << true;
    QTest::newRow("carrier charges") << "carrier:1" << 6 << "date" << true << true;
    QTest::newRow("carrier totals") << "carrier:2" << 6 << "" << false << false;
}

// Checks the tables before any load, so the layout has to come from the model itself and not from
// a reply.
void TestPayeePreparation::layouts()
{
    QFETCH(QString, table);
    QFETCH(int, columns);
    QFETCH(QString, sort);
    QFETCH(bool, checkable);
    QFETCH(bool, totalLine);
    StaffFixture s = staff();
    CarrierFixture c = carrier();
    QVERIFY(s.model && c.model);
    TableModel *tables[] = {s.model->chargesModel(), s.model->deductionsModel(), s.model,
                            c.model->ordersModel(), c.model->chargesModel(), c.model};
    // The array holds the three staff tables first, then the three carrier tables. "staff:2" gives
    // index 2, the staff totals row; "carrier:1" gives 1 + 3 = 4, the carrier's charges.
    const int index = table.section(u':', 1).toInt() + (table.startsWith("carrier") ? 3 : 0);
    TableModel *model = tables[index];
    QCOMPARE(model->columns()->rowCount(), columns);
    QCOMPARE(model->rowCount(), 0);
    QCOMPARE(model->checkable(), checkable);
    QCOMPARE(model->totalsEnabled, totalLine);
    QCOMPARE(model->averagesEnabled, false);
    // A negative sort column means unsorted and is compared as an empty name, which is what the
    // two totals tables expect.
    QCOMPARE(model->sortColumn() >= 0 ? model->columnName(model->sortColumn()) : QString(), sort);
    if (!sort.isEmpty())
        QCOMPARE(model->sortOrder(), Qt::DescendingOrder);
    // The maximum is the number of prepare requests in one load: one for a staff user, two for a
    // carrier.
    QCOMPARE(s.model->progressMaximum(), 1);
    QCOMPARE(c.model->progressMaximum(), 2);
}

// Follows one load from the request to the tables: the body sent, the order and check marks of the
// charges, the recurring charges, the totals row and the progress.
void TestPayeePreparation::staffLoad()
{
    scriptStaff();
    StaffFixture f = staff(1200);
    QVERIFY(f.model);
    // The list's flat payment, and no paycheck entry in the list until it is written.
    QCOMPARE(f.model->flatPayment(), 1200.0);
    QVERIFY(selectAndWait(*f.model));
    const QJsonObject body = StandInServer::bodyOf(onlyPost(QStringLiteral("staff-prepare-charges")));
    // The list holds the company as text, but it is sent as a number. The settlement date is not
    // part of the request; preparing depends on the cutoff date alone.
    QCOMPARE(body, (QJsonObject{{"settlementCompanyId", m_company}, {"cutoffDate", "2026-12-18"}, {"showHidden", false}}));
    SettlementItemsListModel *charges = f.model->chargesModel();
    QCOMPARE(charges->rowCount(), 5);
    // Newest first; the check marks are the server's include flags, and loading sent no include.
    QCOMPARE(charges->rowId(0), QStringLiteral("5"));
    // The checked ids come in the order of the rows, newest first, hence 3 before 2.
    QCOMPARE(charges->checkedIdList(), (QStringList{"3", "2"}));
    QVERIFY(m_server->journal("settlements/mark-").isEmpty());
    // Marked 1 and left out: grey; marked but included: checked and not grey; marked 2: not paid.
    QCOMPARE(charges->rowToolTip(rowWithId(*charges, "1")), QStringLiteral("Marked As Paid"));
    QCOMPARE(charges->rowColor(rowWithId(*charges, "3")), QString());
    QCOMPARE(charges->rowColor(rowWithId(*charges, "5")), QString());
    QCOMPARE(f.model->deductionsModel()->rowCount(), 2);
    // Recurring charges are sorted by their end date, latest first: 32 ends in 2027 and stands
    // above 31, which ends in June 2026.
    QCOMPARE(f.model->deductionsModel()->rowId(0), QStringLiteral("32"));
    QCOMPARE(f.model->rowCount(), 1);
    // The columns are flat payment, deductions, reimbursements, earnings and total: 1200 - 200 +
    // 50 + 100 = 1150.
    QCOMPARE(row(*f.model, 0), (QVariantList{1200.0, 200.0, 50.0, 100.0, 1150.0}));
    QCOMPARE(f.model->progressValue(), 1);
    QVERIFY(f.model->refreshEnabled());
}

// Without a company the load is refused before a request is made, yet selected() still comes, so a
// page waiting for the end of the load is not left hanging.
void TestPayeePreparation::staffNoCompany()
{
    StaffFixture f = staff(0, QStringLiteral("0"));
    QSignalSpy errors(f.model, &TableModel::error);
    QVERIFY(selectAndWait(*f.model));
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.first().first().toString(),
             QStringLiteral("Staff %1. Can't fill charges table until Settlement Company has been selected").arg(kUser));
    // One turn of the event loop, so that a request put off until after the call would have its
    // chance to go out before the journal is read.
    QTest::qWait(0);
    QVERIFY(m_server->journal("staff-prepare-charges").isEmpty());
    // Such a preparation is not saved.
    QSignalSpy finished(f.model, &SettlementsInterface::finished);
    // The refusal is told during the call, so finished() is counted without waiting. Its error
    // repeats the reason with the "User" prefix that save() puts in front, giving "User 9101.
    // Staff 9101. ...".
    f.model->save(QString(), false);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().toBool(), false);
    QVERIFY(errors.last().first().toString().startsWith(QStringLiteral("User %1. Staff %1.").arg(kUser)));
    QVERIFY(savedEntry().isEmpty());
}

// Each row names an action, the path it should post to and the exact body. An empty path stands
// for an action that sends nothing. The number after the colon is the charge acted on.
void TestPayeePreparation::staffMarks_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonObject>("body");
    QTest::newRow("check one") << "check:4" << "settlements/mark-include"
                               << QJsonObject{{"include", true}, {"ids", QJsonArray{"4"}}, {"type", "UserCharge"}};
    // The request names just the charges whose flag changes: 2 and 3 are included already and are
    // left out. The ids are expected in rising order although the table shows the newest first,
    // and order counts when JSON arrays are compared.
    QTest::newRow("check all") << "checkAll" << "settlements/mark-include"
                               << QJsonObject{{"include", true}, {"ids", QJsonArray{"1", "4", "5"}}, {"type", "UserCharge"}};
    QTest::newRow("uncheck all") << "uncheckAll" << "settlements/mark-include"
                                 << QJsonObject{{"include", false}, {"ids", QJsonArray{"2", "3"}}, {"type", "UserCharge"}};
    // Without an id, marking as paid takes the included charges, here 2 and 3.
    QTest::newRow("included paid") << "paid" << "settlements/mark-paid"
                                   << QJsonObject{{"paid", true}, {"ids", QJsonArray{"2", "3"}}, {"type", "UserCharge"}};
    // With an id, the charge need not be included: charge 1 is left out of the settlement and can
    // still lose its paid mark.
    QTest::newRow("one unpaid") << "unpaid:1" << "settlements/mark-paid"
                                << QJsonObject{{"paid", false}, {"ids", QJsonArray{"1"}}, {"type", "UserCharge"}};
    // Charge 2 is included from the start. Checking it changes nothing, so no request and no
    // reload may follow.
    QTest::newRow("checking an included one") << "check:2" << "" << QJsonObject{};
}

// Performs one action on a loaded preparation and checks the whole round: progress steps back, the
// mark is posted, the charges are read again and the progress is full.
void TestPayeePreparation::staffMarks()
{
    QFETCH(QString, action);
    QFETCH(QString, path);
    QFETCH(QJsonObject, body);
    scriptStaff();
    StaffFixture f = staff(100);
    QVERIFY(selectAndWait(*f.model));
    // Removes the first load's prepare request, so that the one counted at the end is the reload
    // caused by the mark.
    m_server->clearJournal();
    QSignalSpy selected(f.model, &SettlementsInterface::selected);
    SettlementItemsListModel *charges = f.model->chargesModel();
    // Empty for actions without a colon. The prefix test below includes the colon, so "checkAll"
    // is not taken for the check of a single charge.
    const QString id = action.section(u':', 1);
    if (action.startsWith("check:"))
        charges->setChecked(rowWithId(*charges, id), true);
    else if (action == QLatin1String("checkAll"))
        charges->checkAll();
    else if (action == QLatin1String("uncheckAll"))
        charges->uncheckAll();
    else if (action == QLatin1String("paid"))
        f.model->markChargesPaid();
    else
        f.model->markChargesPaid(id, false);
    if (path.isEmpty()) {
        QTest::qWait(0);
        QVERIFY(m_server->journal("settlements/mark-").isEmpty());
        return;
    }
    // The page sees a load until the charges are read again.
    QCOMPARE(f.model->progressValue(), 0);
    // The spy was made after the first load, so this signal can only be the end of the reload.
    QVERIFY(selected.wait(10000));
    QCOMPARE(f.model->progressValue(), 1);
    QCOMPARE(StandInServer::bodyOf(onlyPost(path)), body);
    // Exactly one reload follows a mark, even when the mark covers several charges.
    QCOMPARE(m_server->journal("staff-prepare-charges", "POST").size(), 1);
}

// Follows a changed flat payment to the two places that use it: the model's totals row, rebuilt at
// once without the server, and the list's paycheck entry, which goes out with the list's request
// for totals.
void TestPayeePreparation::flatPayment()
{
    scriptStaff();
    m_server->script("POST", "settlements/totals", {QJsonObject{{"body", QJsonObject{{"total", 1}}}}}, true);
    StaffFixture f = staff(1200);
    QVERIFY(selectAndWait(*f.model));
    m_server->clearJournal();
    QSignalSpy changed(f.model, &SettlementsStaffModel::flatPaymentChanged);
    f.model->setFlatPayment(1500);
    // Setting the same value again must not count as a change, hence one signal for two calls.
    f.model->setFlatPayment(1500);
    QCOMPARE(changed.size(), 1);
    // 1500 - 200 + 50 + 100 = 1450. The server's three amounts are kept from the load; only the
    // payment is new.
    QCOMPARE(row(*f.model, 0), (QVariantList{1500.0, 200.0, 50.0, 100.0, 1450.0}));
    // The list's request leaves after the call returns, so it is awaited. The last one in the
    // journal is read, as there may be more than one.
    QVERIFY(TestWaits::waitFor([&] { return !m_server->journal("settlements/totals", "POST").isEmpty(); }, 10000));
    const QJsonArray manual =
        StandInServer::bodyOf(m_server->journal("settlements/totals", "POST").last()).value("manualPaychecks").toArray();
    QCOMPARE(manual.size(), 1);
    QCOMPARE(manual.first().toObject().value("value").toDouble(), 1500.0);
    // 0 rebuilds the row but leaves the list's paycheck entry as it was.
    m_server->clearJournal();
    f.model->setFlatPayment(0);
    // 0 - 200 + 50 + 100 = -50: the row may go below zero.
    QCOMPARE(row(*f.model, 0), (QVariantList{0.0, 200.0, 50.0, 100.0, -50.0}));
    // Makes the list ask for its totals again, so that the paycheck entry it holds can be read
    // from the request. It still says 1500.
    f.list->calcTotal();
    QVERIFY(TestWaits::waitFor([&] { return !m_server->journal("settlements/totals", "POST").isEmpty(); }, 10000));
    const QJsonArray kept =
        StandInServer::bodyOf(m_server->journal("settlements/totals", "POST").last()).value("manualPaychecks").toArray();
    QCOMPARE(kept.size(), 1);
    QCOMPARE(kept.first().toObject().value("value").toDouble(), 1500.0);
}

// An empty job id and "0" both mean a save outside a job, and then the query has no jobId at all.
// sendImmediately is sent in either case, as 1 or 0.
void TestPayeePreparation::saveBodies_data()
{
    QTest::addColumn<QString>("payee");
    QTest::addColumn<QString>("jobId");
    QTest::addColumn<bool>("immediately");
    QTest::addColumn<QString>("query");
    QTest::newRow("staff at once") << "staff" << "" << true << "sendImmediately=1";
    QTest::newRow("staff, job 0") << "staff" << "0" << true << "sendImmediately=1";
    QTest::newRow("staff in a job") << "staff" << "42" << false << "jobId=42&sendImmediately=0";
    QTest::newRow("carrier in a job") << "carrier" << "7" << true << "jobId=7&sendImmediately=1";
}

// Saves a loaded preparation and compares the full query and body, so an additional or missing key
// fails as well as a wrong value.
void TestPayeePreparation::saveBodies()
{
    QFETCH(QString, payee);
    QFETCH(QString, jobId);
    QFETCH(bool, immediately);
    QFETCH(QString, query);
    m_server->script("POST", "settlements", {QJsonObject{{"body", QJsonObject{{"id", 1}}}}}, true);
    QJsonObject body;
    if (payee == QLatin1String("staff")) {
        scriptStaff();
        // The fraction of a cent shows the rounding: 1500.004 is sent as the paycheck 1500.0, and
        // the total 1450.004 as 1450.0. JSON numbers are compared exactly here, so an unrounded
        // value would fail.
        StaffFixture f = staff(1500.004);
        QVERIFY(selectAndWait(*f.model));
        QSignalSpy finished(f.model, &SettlementsInterface::finished);
        f.model->save(jobId, immediately);
        QVERIFY(finished.wait(10000));
        QCOMPARE(finished.first().first().toBool(), true);
        QCOMPARE(queryText(savedEntry()), query);
        body = StandInServer::bodyOf(savedEntry());
        // The ids of the payee and the charges go out as numbers although the models keep them as
        // text. Just the included charges 2 and 3 are listed, each as an object with its id.
        QCOMPARE(body, (QJsonObject{{"userId", 9101}, {"date", "2026-12-19"}, {"cutoffDate", "2026-12-18"},
                                    {"paycheck", 1500.0}, {"driverChargesDeductions", 200}, {"driverChargesReimbursements", 50},
                                    {"driverChargesEarnings", 100}, {"total", 1450.0}, {"invoicingCompanyId", m_company},
                                    {"type", "Staff"},
                                    {"userCharges", QJsonArray{QJsonObject{{"id", 2}}, QJsonObject{{"id", 3}}}}}));
    } else {
        scriptCarrier();
        CarrierFixture f = carrier();
        QVERIFY(selectAndWait(*f.model));
        QSignalSpy finished(f.model, &SettlementsInterface::finished);
        f.model->save(jobId, immediately);
        QVERIFY(finished.wait(10000));
        QCOMPARE(queryText(savedEntry()), query);
        body = StandInServer::bodyOf(savedEntry());
        // The total is 1000 - 100 + 20 + 5 = 925. Movement 12 is missing because it is not
        // included; charge 21 is there because it is, its paid mark of 2 notwithstanding.
        QCOMPARE(body, (QJsonObject{{"carrierId", 9201}, {"date", "2026-12-19"}, {"cutoffDate", "2026-12-18"},
                                    {"distanceTotal", 120.5}, {"paycheck", 1000}, {"driverChargesDeductions", 100},
                                    {"driverChargesReimbursements", 20}, {"driverChargesEarnings", 5}, {"total", 925},
                                    {"invoicingCompanyId", m_company}, {"type", "Carrier"},
                                    {"movementsForCarrier", QJsonArray{QJsonObject{{"id", 11}}, QJsonObject{{"id", 13}}}},
                                    {"carrierCharges", QJsonArray{QJsonObject{{"id", 21}}}}}));
    }
}

// A refused save has to end with finished(false) and one error that names the payee and carries
// the server's message.
void TestPayeePreparation::saveFailures()
{
    // A staff save the server refuses; one without included charges sends no "userCharges".
    scriptStaff({{"charges", QJsonArray{charge(1, "2026-12-01", 10, false, 0)}},
                 {"total", QJsonObject{{"user", QJsonObject{{"deductions", 10}}}}}});
    // This answer is scripted for one request, unlike the prepare reply.
    m_server->script("POST", "settlements", {QJsonObject{{"status", 409}, {"body", QJsonObject{{"message", "Nothing to settle"}}}}});
    StaffFixture f = staff(300);
    QVERIFY(selectAndWait(*f.model));
    QSignalSpy errors(f.model, &TableModel::error);
    QSignalSpy finished(f.model, &SettlementsInterface::finished);
    f.model->save(QString(), false);
    QVERIFY(finished.wait(10000));
    QCOMPARE(finished.first().first().toBool(), false);
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.first().first().toString(), QStringLiteral("User %1. Nothing to settle").arg(kUser));
    QVERIFY(!StandInServer::bodyOf(savedEntry()).contains("userCharges"));
}

// Compares with staffMarks() and carrierMarks(), where a reload first takes the progress down by
// one. Showing hidden rows does not, so a full 1 of 1 becomes 2 for the staff user and a full 2 of
// 2 becomes 3 for the carrier.
void TestPayeePreparation::showHiddenProgress()
{
    scriptStaff();
    scriptCarrier();
    StaffFixture s = staff(100);
    CarrierFixture c = carrier();
    QVERIFY(selectAndWait(*s.model));
    QVERIFY(selectAndWait(*c.model));
    m_server->clearJournal();
    QSignalSpy staffSelected(s.model, &SettlementsInterface::selected);
    QSignalSpy carrierSelected(c.model, &SettlementsInterface::selected);
    // Reloads without the step back: the progress ends one above the maximum, no selected().
    s.model->setShowHiddenCharges(true);
    // The second call with the same value must not reload; the single prepare request checked
    // below proves it.
    s.model->setShowHiddenCharges(true);
    // Concerns the movements alone, so the carrier's charges are not read again.
    c.model->setShowHiddenOrders(true);
    // There is no selected() to wait for, so the progress itself tells when both reloads have
    // ended.
    QVERIFY(TestWaits::waitFor([&] { return s.model->progressValue() == 2 && c.model->progressValue() == 3; }, 10000));
    QCOMPARE(staffSelected.size(), 0);
    QCOMPARE(carrierSelected.size(), 0);
    QCOMPARE(s.model->rowCount(), 1);
    QCOMPARE(row(*s.model, 0).value(1).toDouble(), 200.0);
    QCOMPARE(StandInServer::bodyOf(onlyPost("staff-prepare-charges")).value("showHidden").toBool(), true);
    QCOMPARE(StandInServer::bodyOf(onlyPost("carrier-prepare-movements")).value("showHidden").toBool(), true);
    QVERIFY(m_server->journal("carrier-prepare-charges").isEmpty());
}

// Each answer is given to the server as the whole scripted reply, status included. An empty error
// means that the test does not demand a certain message, only that the load ends and the tables
// stay consistent.
void TestPayeePreparation::badReplies_data()
{
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<QString>("error");
    QTest::newRow("refused") << QJsonObject{{"status", 500}, {"body", QJsonObject{{"message", "Database down"}}}}
                             << "Database down";
    // One charge with nothing but an id, and neither "recurring" nor "total".
    QTest::newRow("keys missing") << QJsonObject{{"body", QJsonObject{{"charges", QJsonArray{QJsonObject{{"id", 7}}}}}}} << "";
    QTest::newRow("not an object") << QJsonObject{{"body", QJsonArray{1, 2}}} << "";
    // A text and a number where charge objects belong, and a text in place of the totals object.
    QTest::newRow("rows of text") << QJsonObject{{"body", QJsonObject{{"charges", QJsonArray{"a", 5}}, {"total", "x"}}}} << "";
}

// A reply that cannot be used must still end the load, or the page would wait for ever.
void TestPayeePreparation::badReplies()
{
    QFETCH(QJsonObject, answer);
    QFETCH(QString, error);
    m_server->script("POST", QStringLiteral("settlements/%1/staff-prepare-charges").arg(kUser), {answer}, true);
    StaffFixture f = staff(100);
    QSignalSpy errors(f.model, &TableModel::error);
    // Never a crash; the load ends either way, the totals row stays whole.
    QVERIFY(selectAndWait(*f.model));
    if (!error.isEmpty()) {
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.first().first().toString(), error);
        // A refused load leaves no totals row, so no amounts are shown that the server did not
        // give.
        QCOMPARE(f.model->rowCount(), 0);
        return;
    }
    // Two outcomes are allowed for a malformed reply: an error and no totals row, or no error and
    // one row. A row that is there must have its five columns.
    QCOMPARE(f.model->rowCount(), errors.isEmpty() ? 1 : 0);
    if (f.model->rowCount() == 1)
        QCOMPARE(row(*f.model, 0).size(), 5);
}

// Follows a carrier's load through both replies into the movements, the charges and the combined
// totals row, then asks the model's look-ups about known and unknown movements.
void TestPayeePreparation::carrierLoad()
{
    scriptCarrier();
    CarrierFixture f = carrier();
    QVERIFY(selectAndWait(*f.model));
    QCOMPARE(f.model->progressValue(), 2);
    SettlementItemsListModel *orders = f.model->ordersModel();
    QCOMPARE(orders->rowCount(), 3);
    // A movement marked 2 is marked paid; a marked one included shows checked and not grey.
    QCOMPARE(orders->rowToolTip(rowWithId(*orders, "12")), QStringLiteral("Marked As Paid"));
    QCOMPARE(orders->rowColor(rowWithId(*orders, "13")), QString());
    QCOMPARE(orders->checkedIdList().size(), 2);
    // A charge marked 2 is not.
    QCOMPARE(f.model->chargesModel()->rowToolTip(rowWithId(*f.model->chargesModel(), "21")), QString());
    // The distance of movement 12 came as the text "20" and has to be read as a number.
    QCOMPARE(row(*orders, rowWithId(*orders, "12")).value(11).toDouble(), 20.0);
    // The columns are distance, movements, deductions, reimbursements, earnings and total.
    // Distance is no money and stays out of the sum: 1000 - 100 + 20 + 5 = 925.
    QCOMPARE(row(*f.model, 0), (QVariantList{120.5, 1000.0, 100.0, 20.0, 5.0, 925.0}));
    QVERIFY(m_server->journal("settlements/mark-").isEmpty());
    // Look-ups by movement id; an unknown one answers zeros.
    QVERIFY(f.model->isOrderGeneral("11"));
    QVERIFY(!f.model->isOrderGeneral("12"));
    QCOMPARE(f.model->orderId("12"), 102u);
    QCOMPARE(f.model->payUnit("11"), 900.0);
    QCOMPARE(f.model->distance("999"), 0.0);
    // An id that is not a number is treated like an unknown one.
    QCOMPARE(f.model->orderId("abc"), 0u);
    QCOMPARE(f.model->orderStatus("999"), 0u);
}

// A carrier's movements are read even without a company; only the charges are refused. The refused
// step counts as done, so the progress still reaches 2 and selected() is sent.
void TestPayeePreparation::carrierNoCompany()
{
    scriptCarrier();
    CarrierFixture f = carrier(QString());
    // Clears the company on the list after the model has been made, so the load has to use the
    // list's present value and not the one from its creation.
    f.list->setInvoicingCompanyId(QString());
    QSignalSpy errors(f.model, &TableModel::error);
    QVERIFY(selectAndWait(*f.model));
    QCOMPARE(f.model->progressValue(), 2);
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.first().first().toString(),
             QStringLiteral("Carrier %1. Can't fill charges table until Settlement Company has been selected").arg(kCarrier));
    QVERIFY(m_server->journal("carrier-prepare-charges").isEmpty());
    // An empty company goes out as 0 in the movements request.
    QCOMPARE(StandInServer::bodyOf(onlyPost("carrier-prepare-movements")).value("settlementCompanyId").toInteger(), 0);
    QCOMPARE(f.model->ordersModel()->rowCount(), 3);
}

// As in staffMarks_data(), with the end of the path that has to be read again. A mark on movements
// reloads the movements, a mark on charges the charges.
void TestPayeePreparation::carrierMarks_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<QString>("reloaded");
    QTest::newRow("movement in") << "checkOrder:12" << "settlements/mark-include"
                                 << QJsonObject{{"include", true}, {"ids", QJsonArray{"12"}}, {"type", "Movement"}}
                                 << "movements";
    // Charge 21 is included already, so checking all sends just 22.
    QTest::newRow("all charges in") << "checkAllCharges" << "settlements/mark-include"
                                    << QJsonObject{{"include", true}, {"ids", QJsonArray{"22"}}, {"type", "CarrierCharge"}}
                                    << "charges";
    // Without an id the included movements are marked, 11 and 13; 12 is left alone.
    QTest::newRow("included movements paid") << "ordersPaid" << "settlements/mark-paid"
                                             << QJsonObject{{"paid", true}, {"ids", QJsonArray{"11", "13"}}, {"type", "Movement"}}
                                             << "movements";
    // A given id is sent on without looking it up: the table has no charge 77.
    QTest::newRow("unknown charge paid") << "chargePaid:77" << "settlements/mark-paid"
                                         << QJsonObject{{"paid", true}, {"ids", QJsonArray{"77"}}, {"type", "CarrierCharge"}}
                                         << "charges";
}

// Performs one mark on a loaded carrier and checks that just the half of the preparation it
// touches is read again.
void TestPayeePreparation::carrierMarks()
{
    QFETCH(QString, action);
    QFETCH(QString, path);
    QFETCH(QJsonObject, body);
    QFETCH(QString, reloaded);
    scriptCarrier();
    CarrierFixture f = carrier();
    QVERIFY(selectAndWait(*f.model));
    m_server->clearJournal();
    QSignalSpy selected(f.model, &SettlementsInterface::selected);
    const QString id = action.section(u':', 1);
    if (action.startsWith("checkOrder"))
        f.model->ordersModel()->setChecked(rowWithId(*f.model->ordersModel(), id), true);
    else if (action == QLatin1String("checkAllCharges"))
        f.model->chargesModel()->checkAll();
    else if (action == QLatin1String("ordersPaid"))
        f.model->markOrdersPaid();
    else
        f.model->markChargesPaid(id);
    // The full progress of 2 goes down by one, not to 0, because one of the two requests is
    // repeated.
    QCOMPARE(f.model->progressValue(), 1);
    QVERIFY(selected.wait(10000));
    QCOMPARE(StandInServer::bodyOf(onlyPost(path)), body);
    // The shortened path matches both prepare requests, so a needless reload of the other half
    // would be counted too.
    const QJsonArray reloads = m_server->journal("carrier-prepare-", "POST");
    QCOMPARE(reloads.size(), 1);
    QVERIFY(reloads.first().toObject().value("path").toString().endsWith(reloaded));
}

// Edits of a movement go to the server under the order it belongs to, so the model has to find the
// order first: movement 11 belongs to order 101.
void TestPayeePreparation::carrierEdits()
{
    scriptCarrier();
    m_server->script("*", "orders/*", {QJsonObject{{"body", QJsonObject{}}}}, true);
    CarrierFixture f = carrier();
    QVERIFY(selectAndWait(*f.model));
    m_server->clearJournal();
    QSignalSpy selected(f.model, &SettlementsInterface::selected);
    QSignalSpy errors(f.model, &TableModel::error);
    // A distance is always sent under the movement's own order, and steps the progress back.
    f.model->setDistance("11", 100.5);
    QCOMPARE(f.model->progressValue(), 1);
    QVERIFY(selected.wait(10000));
    QCOMPARE(StandInServer::bodyOf(m_server->journal("orders/101/movements/11", "PUT").first()), (QJsonObject{{"distance", 100.5}}));
    // The gross pay only when it changes, without the step back.
    f.model->setPayUnit("11", 900);
    f.model->setPayUnit("11", 950);
    QVERIFY(TestWaits::waitFor([&] { return f.model->progressValue() == 3; }, 10000));
    QCOMPARE(m_server->journal("update-pay-unit", "POST").size(), 1);
    QVERIFY(m_server->journal("update-pay-unit", "POST").first().toObject().value("path").toString()
                .endsWith("orders/101/movements/11/update-pay-unit"));
    // An id no movement has: nothing sent, the reason told.
    m_server->clearJournal();
    f.model->setDistance("999", 5);
    // Without a movement there is no order to build the path from. Both calls report their error
    // before they return, so the errors are counted without waiting.
    f.model->setPayUnit("x", 5);
    QCOMPARE(errors.size(), 2);
    QTest::qWait(0);
    QVERIFY(m_server->journal("orders/").isEmpty());
}

// Draws the line between an empty settlement, which is refused before sending, and one with a
// negative total, which is left for the server to judge.
void TestPayeePreparation::carrierSaveRefusals()
{
    // Only a distance, all money 0: refused as empty, nothing sent.
    const QJsonObject onlyDistance{{"movements", QJsonArray()},
                                   {"total", QJsonObject{{"carrier", QJsonObject{{"distance", 5}}}}}};
    // The totals object of the charges is there but empty, so its missing amounts count as 0.
    scriptCarrier({{"charges", QJsonArray()}, {"total", QJsonObject{{"carrier", QJsonObject{}}}}}, onlyDistance);
    CarrierFixture f = carrier();
    QVERIFY(selectAndWait(*f.model));
    QSignalSpy errors(f.model, &TableModel::error);
    QSignalSpy finished(f.model, &SettlementsInterface::finished);
    f.model->save(QString(), false);
    // The refusal comes during the call; no request is awaited.
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().toBool(), false);
    QCOMPARE(errors.first().first().toString(), QStringLiteral("Carrier %1. Settlement cannot be empty.").arg(kCarrier));
    QVERIFY(savedEntry().isEmpty());
    // A negative total is sent.
    m_server->clearJournal();
    // The first scripts have to go before other replies are set for the same paths. The same model
    // is then loaded again, so this also covers a preparation that was refused once.
    m_server->clearScripts();
    scriptCarrier({{"charges", QJsonArray()}, {"total", QJsonObject{{"carrier", QJsonObject{{"deductions", 40}}}}}},
                  onlyDistance);
    m_server->script("POST", "settlements", {QJsonObject{{"status", 409}, {"body", QJsonObject{{"message", "No"}}}}});
    QVERIFY(selectAndWait(*f.model));
    f.model->save(QString(), false);
    // The spy already holds the refusal from before; wait() returns on the next signal, the end of
    // this save.
    QVERIFY(finished.wait(10000));
    // 0 - 40 = -40. With no included movements the body leaves their key out instead of sending an
    // empty list.
    QCOMPARE(StandInServer::bodyOf(savedEntry()).value("total").toDouble(), -40.0);
    QVERIFY(!StandInServer::bodyOf(savedEntry()).contains("movementsForCarrier"));
    QCOMPARE(errors.last().first().toString(), QStringLiteral("Carrier %1. No").arg(kCarrier));
}

// The good answer carries its bytes in base64, so that what is written can be compared byte by
// byte. An empty reply and a folder that does not exist are expected to give the same message.
void TestPayeePreparation::preview_data()
{
    QTest::addColumn<QString>("payee");
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<bool>("missingFolder");
    QTest::addColumn<QString>("error");
    const QJsonObject pdf{{"bodyBase64", QString::fromLatin1(QByteArray("%PDF-1.4 preview").toBase64())},
                          {"contentType", "application/pdf"}};
    QTest::newRow("staff written") << "staff" << pdf << false << "";
    QTest::newRow("carrier written") << "carrier" << pdf << false << "";
    QTest::newRow("empty reply") << "staff" << QJsonObject{{"bodyBase64", ""}} << false
                                 << "Could not write the file to selected directory!";
    QTest::newRow("refused") << "carrier" << QJsonObject{{"status", 400}, {"body", QJsonObject{{"message", "No preview"}}}}
                             << false << "No preview";
    QTest::newRow("missing folder") << "carrier" << pdf << true << "Could not write the file to selected directory!";
}

// Exports a preview to a local file and checks the request, the bytes written or the error. After
// a failure no file may be left behind.
void TestPayeePreparation::preview()
{
    QFETCH(QString, payee);
    QFETCH(QJsonObject, answer);
    QFETCH(bool, missingFolder);
    QFETCH(QString, error);
    scriptStaff();
    scriptCarrier();
    m_server->script("POST", "settlements/preview", {answer});
    StaffFixture s = staff(1500);
    CarrierFixture c = carrier();
    SettlementsInterface *model = payee == QLatin1String("staff") ? static_cast<SettlementsInterface *>(s.model) : c.model;
    QVERIFY(selectAndWait(*model));
    QTemporaryDir dir;
    // The folder "gone" is not created, so the file cannot be opened there.
    const QString path = dir.filePath(missingFolder ? "gone/preview.pdf" : "preview.pdf");
    QSignalSpy errors(model, &TableModel::error);
    // Not a local file. Exporting to it must send nothing and report nothing: the checks below
    // expect one request in all, and no error in the good cases.
    const QUrl elsewhere("https://example.com/x.pdf");
    if (payee == QLatin1String("staff")) {
        s.model->exportToFile(elsewhere);
        s.model->exportToFile(QUrl::fromLocalFile(path));
    } else {
        c.model->exportToFile(elsewhere);
        c.model->exportToFile(QUrl::fromLocalFile(path));
    }
    // Ends on either outcome, so a failing export is told by its message and not by a timeout.
    QVERIFY(TestWaits::waitFor([&] { return !errors.isEmpty() || QFile::exists(path); }, 10000));
    const QJsonObject sent = onlyPost("settlements/preview");
    const QJsonObject body = StandInServer::bodyOf(sent);
    if (payee == QLatin1String("staff")) {
        QCOMPARE(queryText(sent), QStringLiteral("type=3"));
        // Only the staff body has a paycheck: the flat payment is known to the page, while a
        // carrier's pay follows from its movements on the server.
        QCOMPARE(body, (QJsonObject{{"userId", 9101}, {"invoicingCompanyId", m_company}, {"cutoffDate", "2026-12-18"},
                                    {"settlementDate", "2026-12-19"}, {"paycheck", 1500}}));
    } else {
        QCOMPARE(queryText(sent), QStringLiteral("type=2"));
        QCOMPARE(body, (QJsonObject{{"carrierId", 9201}, {"invoicingCompanyId", m_company}, {"cutoffDate", "2026-12-18"},
                                    {"settlementDate", "2026-12-19"}}));
    }
    if (error.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("%PDF-1.4 preview"));
        QCOMPARE(errors.size(), 0);
    } else {
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.first().first().toString(), error);
        QVERIFY(!QFile::exists(path));
    }
}

// Runs three loads on one model: files with a broken entry and errors, a clean result, and a
// result without files. Each ends with one finished() whose text is empty when nothing went wrong.
void TestPayeePreparation::nachaGeneration()
{
    NachaFilesModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy finished(&model, &NachaFilesModel::finished);
    QSignalSpy progress(&model, &NachaFilesModel::progressChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    // An empty list does nothing at all.
    model.loadModel({});
    QTest::qWait(0);
    // Not even a reset, so a view bound to the model does not redraw for an empty list.
    QCOMPARE(reset.size(), 0);
    QVERIFY(m_server->journal("generate-nacha").isEmpty());
    const QJsonObject result{
        {"files", QJsonArray{QJsonObject{{"invoicingCompany", "Northwind Freight LLC"}, {"url", "http://127.0.0.1/a"}},
                             "not a file", QJsonObject{{"invoicingCompany", "Northwind Brokerage Inc"}, {"url", "http://127.0.0.1/b"}}}},
        {"errors", QJsonArray{"Settlement 4 has no bank data.", "Settlement 5 has no bank data."}}};
    // Three answers for the three loads below, used in turn. The first two come through a job, the
    // third directly as the body of the reply.
    m_server->script("POST", "settlements/generate-nacha",
                     {QJsonObject{{"job", QJsonObject{{"queue", "nacha"}, {"progress", QJsonArray{30, 60}}}}, {"body", result}},
                      QJsonObject{{"job", QJsonObject{{"queue", "nacha"}}}, {"body", QJsonObject{{"files", QJsonArray{
                          QJsonObject{{"invoicingCompany", "Third"}, {"url", "http://127.0.0.1/c"}}}}}}},
                      QJsonObject{{"body", QJsonObject{{"errors", QJsonArray{"x"}}}}}});
    model.loadModel({"4", "5", "6"});
    QVERIFY(finished.wait(10000));
    QCOMPARE(StandInServer::bodyOf(onlyPost("settlements/generate-nacha")), (QJsonObject{{"ids", QJsonArray{"4", "5", "6"}}}));
    QVERIFY(progress.size() >= 2);
    QCOMPARE(progress.first().first().toInt(), 30);
    // Three entries came, one of them a plain text. It is skipped and reported, and the readable
    // files around it are kept.
    QCOMPARE(model.rowCount(), 2);
    // The roles start at Qt::UserRole + 1 = 257 with the name; 258 is the address. The numbers are
    // tested because the other checks read the data by them.
    QCOMPARE(model.roleNames().value(257), QByteArray("name"));
    // The third entry of the reply is row 1: the skipped one leaves no gap.
    QCOMPARE(model.index(1).data(258).toString(), QStringLiteral("http://127.0.0.1/b"));
    QCOMPARE(model.index(0).data(257).toString(), QStringLiteral("Northwind Freight LLC"));
    // The model's own message comes first, then the server's errors, one to a line.
    QCOMPARE(finished.first().first().toString(),
             QStringLiteral("The server's answer holds a NACHA file that could not be read.\n"
                            "Settlement 4 has no bank data.\nSettlement 5 has no bank data."));
    // A second load empties the list first and lists only its own files.
    finished.clear();
    model.loadModel({"7"});
    // The old rows are gone as soon as loadModel() returns, so files of an earlier run are not
    // offered while the new job is running.
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(finished.wait(10000));
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.index(0).data(257).toString(), QStringLiteral("Third"));
    QCOMPARE(finished.first().first().toString(), QString());
    // A result without "files": a clear error, no rows.
    finished.clear();
    model.loadModel({"8"});
    QVERIFY(finished.wait(10000));
    QCOMPARE(model.rowCount(), 0);
    // Errors from the server are kept even when the answer has no list of files.
    QCOMPARE(finished.first().first().toString(), QStringLiteral("The server's answer lists no NACHA files.\nx"));
}

// Cancelling asks the server to drop the job and cuts the model off from it, so neither progress
// nor finished() arrives afterwards.
void TestPayeePreparation::nachaCancel()
{
    NachaFilesModel model;
    QSignalSpy finished(&model, &NachaFilesModel::finished);
    QSignalSpy progress(&model, &NachaFilesModel::progressChanged);
    // Four steps 400 ms apart leave time to cancel after the first one.
    m_server->script("POST", "settlements/generate-nacha",
                     {QJsonObject{{"job", QJsonObject{{"queue", "nacha"}, {"progress", QJsonArray{10, 20, 30, 40}},
                                                      {"stepMs", 400}}},
                                  {"body", QJsonObject{{"files", QJsonArray()}}}}});
    // Nothing running: nothing happens.
    model.cancel();
    model.loadModel({"4"});
    // The first progress shows that the job exists and is running, so cancel() has something to
    // delete.
    QVERIFY(progress.wait(10000));
    model.cancel();
    // A second cancel finds nothing running and must not send another DELETE.
    model.cancel();
    QVERIFY(TestWaits::waitFor([&] { return !m_server->journal("jobs/nacha/", "DELETE").isEmpty(); }, 10000));
    // Counted once the DELETE has arrived. The 2 seconds waited next are longer than the four
    // scripted steps together, 1.6 seconds, so a late signal would be seen.
    const qsizetype seen = progress.size();
    // The job's later steps and its end reach nobody.
    QVERIFY(!finished.wait(2000));
    QCOMPARE(progress.size(), seen);
    QCOMPARE(m_server->journal("jobs/nacha/", "DELETE").size(), 1);
}

// "*" as the saved name accepts any name, and as the error any text that is not empty, for results
// that depend on the system.
void TestPayeePreparation::nachaDownload_data()
{
    QTest::addColumn<QString>("answer");   // "file", "404", "refused", "empty url", "relative"
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("saved");    // the file written in the folder; empty for none
    QTest::addColumn<QString>("error");
    QTest::newRow("saved") << "file" << "nacha.txt" << "nacha.txt" << "";
    // The colon and the question mark are dropped from the name, not replaced.
    QTest::newRow("colon and question mark") << "file" << "NACHA: Northwind?.txt" << "NACHA Northwind.txt" << "";
    // 304 characters are more than common file systems take for one name, so the name has to be
    // shortened before the file is opened.
    QTest::newRow("long name") << "file" << QString(300, u'n') + ".txt" << "*" << "";
    QTest::newRow("gone") << "404" << "nacha.txt" << "" << "Not Found";
    QTest::newRow("connection refused") << "refused" << "nacha.txt" << "" << "*";
    QTest::newRow("empty url") << "empty url" << "nacha.txt" << "" << "The NACHA file has no download address.";
    QTest::newRow("relative url") << "relative" << "nacha.txt" << "" << "The NACHA file has no download address.";
    // The folder "missing" does not exist, so the download has nowhere to be written.
    QTest::newRow("unwritable folder") << "file" << "missing/nacha.txt" << "" << "*";
}

// Downloads one file into an empty folder and looks at what is in that folder, which also finds a
// file saved under a changed name or left behind by a failure.
void TestPayeePreparation::nachaDownload()
{
    QFETCH(QString, answer);
    QFETCH(QString, name);
    QFETCH(QString, saved);
    QFETCH(QString, error);
    // A file the stand-in serves without sign-in: a NACHA file of the demo's seeded carrier settlement.
    QString url = answer == QLatin1String("404") ? m_server->host() + QStringLiteral("/nacha-files/0123") : nachaFileUrl();
    QVERIFY(!url.isEmpty());
    if (answer == QLatin1String("refused")) {
        // Listening once gives a port number that was free a moment ago. After close() nobody
        // answers there, so the connection is refused without relying on a fixed port.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        url = QStringLiteral("http://127.0.0.1:%1/x").arg(closed.serverPort());
        closed.close();
    } else if (answer == QLatin1String("empty url")) {
        url.clear();
    } else if (answer == QLatin1String("relative")) {
        url = QStringLiteral("/nacha-files/abc");
    }
    m_server->clearJournal();
    QTemporaryDir dir;
    NachaFilesModel model;
    QSignalSpy finished(&model, &NachaFilesModel::finished);
    model.downloadFile(url, QUrl::fromLocalFile(dir.filePath(name)));
    const auto written = [&dir] { return QDir(dir.path()).entryList(QDir::Files); };
    if (saved.isEmpty()) {
        // An unusable address is refused during the call, so the signal may be there before the
        // wait begins.
        QVERIFY(!finished.isEmpty() || finished.wait(10000));
        QVERIFY(written().isEmpty());
        if (error != QLatin1String("*"))
            QCOMPARE(finished.first().first().toString(), error);
        else
            QVERIFY(!finished.first().first().toString().isEmpty());
        return;
    }
    // A saved file says nothing.
    QVERIFY2(TestWaits::waitFor([&] { return !written().isEmpty() || !finished.isEmpty(); }, 10000), qPrintable(url));
    QVERIFY2(finished.isEmpty(), qPrintable(finished.value(0).value(0).toString() + u' ' + url));
    QCOMPARE(written().size(), 1);
    if (saved != QLatin1String("*"))
        QCOMPARE(written().first(), saved);
    else
        QVERIFY(dir.filePath(written().first()).size() <= 259);
    QFile file(dir.filePath(written().first()));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The first record of a NACHA file begins with this text, so the content was saved and not an
    // error page.
    QVERIFY(file.readAll().startsWith("101 "));
}

// Takes the whole way on the demo's own data without scripts: fill the lists, prepare, preview,
// approve, process, read back the saved settlements and make the NACHA file from them. The steps
// build on each other, and the saved settlements remain on the stand.
void TestPayeePreparation::runsAndNachaFiles()
{
    // The demo's two carriers and two staff users, as the page processes them.
    SettlementsCarriersListModel carriers;
    SettlementsStaffListModel users;
    for (SettlementsItemsListModel *list : std::initializer_list<SettlementsItemsListModel *>{&carriers, &users}) {
        list->setInvoicingCompanyId(QString::number(m_company));
        list->setCutoffDate(QDate::currentDate());
        list->setSettlementDate(QDate::currentDate());
        list->addAll();
    }
    // addAll() fills the lists from the server later, so the rows are awaited before ids are
    // looked up.
    QVERIFY(TestWaits::waitFor([&] { return carriers.rowCount() >= 2 && users.rowCount() >= 2; }, 10000));
    // Finds a payee's id by the shown name, as the demo's ids are not known beforehand. An unknown
    // name gives an empty id.
    const auto idOf = [](const QAbstractItemModel &list, const QString &name) {
        for (int r = 0; r < list.rowCount(); ++r) {
            if (list.index(r, 0).data(ListMenuItemsModel::TextRole).toString() == name)
                return list.index(r, 0).data(ListMenuItemsModel::IdRole).toString();
        }
        return QString();
    };
    // The way back from an id to its row, which createItemModel() wants; -1 if the id is not
    // listed.
    const auto rowOf = [](const QAbstractItemModel &list, const QString &id) {
        for (int r = 0; r < list.rowCount(); ++r) {
            if (list.index(r, 0).data(ListMenuItemsModel::IdRole).toString() == id)
                return r;
        }
        return -1;
    };
    QTemporaryDir dir;
    // Sally: her charge taken in, a preview saved, shown as the page shows her.
    const QString sally = idOf(users, "Sally Staff");
    users.createItemModel(rowOf(users, sally));
    auto *staffModel = qobject_cast<SettlementsStaffModel *>(users.itemModel(sally));
    QVERIFY(staffModel);
    QCOMPARE(staffModel->flatPayment(), 1500.0);
    QVERIFY(selectAndWait(*staffModel));
    QCOMPARE(staffModel->chargesModel()->rowCount(), 1);
    // 1500 - 100 = 1400: Sally's one charge is a deduction of 100.
    QCOMPARE(row(*staffModel, 0), (QVariantList{1500.0, 100.0, 0.0, 0.0, 1400.0}));
    QSignalSpy errors(staffModel, &TableModel::error);
    staffModel->exportToFile(QUrl::fromLocalFile(dir.filePath("sally.pdf")));
    // Waits for content and not just for the file's existence, because a file is there and empty
    // before it has been written.
    QVERIFY(TestWaits::waitFor([&] { return QFile(dir.filePath("sally.pdf")).size() > 4; }, 10000));
    QCOMPARE(errors.size(), 0);
    // Swift Lane: its load and its charge.
    const QString swift = idOf(carriers, "Swift Lane Carriers");
    carriers.createItemModel(rowOf(carriers, swift));
    auto *carrierModel = qobject_cast<SettlementsCarrierModel *>(carriers.itemModel(swift));
    QVERIFY(carrierModel);
    QVERIFY(selectAndWait(*carrierModel));
    QCOMPARE(carrierModel->ordersModel()->rowCount(), 1);
    QCOMPARE(carrierModel->chargesModel()->rowCount(), 1);
    // Column 5 is the carrier's total.
    QCOMPARE(row(*carrierModel, 0).value(5).toDouble(), 1750.0);
    // Leaving the charge out and taking it in again goes through the server.
    QSignalSpy carrierSelected(carrierModel, &SettlementsInterface::selected);
    // The load's charge is a deduction of 50: without it the total rises from 1750 to 1800, and
    // with it again it returns to 1750. The new totals come with the reload, so each step waits
    // for selected() before it reads the row.
    carrierModel->chargesModel()->setChecked(0, false);
    QVERIFY(carrierSelected.wait(10000));
    QCOMPARE(row(*carrierModel, 0).value(5).toDouble(), 1800.0);
    carrierModel->chargesModel()->setChecked(0, true);
    QVERIFY(carrierSelected.wait(10000));
    QCOMPARE(row(*carrierModel, 0).value(5).toDouble(), 1750.0);
    carrierModel->exportToFile(QUrl::fromLocalFile(dir.filePath("swift.pdf")));
    QVERIFY(TestWaits::waitFor([&] { return QFile(dir.filePath("swift.pdf")).size() > 4; }, 10000));

    // Both of each kind approved and processed.
    const std::pair<SettlementsItemsListModel *, QStringList> runs[] = {
        {&carriers, {"Swift Lane Carriers", "Blue Ridge Haulers"}}, {&users, {"Sally Staff", "Stan Staff"}}};
    for (const auto &[list, names] : runs) {
        // The spy has to be in place before the first check(), or an early approval would be
        // missed. Processing starts after both approvals have come.
        QSignalSpy approved(list, &SettlementsItemsListModel::approved);
        for (const QString &name : names)
            list->check(idOf(*list, name));
        QVERIFY(TestWaits::waitFor([&] { return approved.size() >= 2; }, 10000));
        QSignalSpy finished(list, &SettlementsItemsListModel::finished);
        list->process();
        // process() saves the approved payees one list at a time here, so the carriers are done
        // before the staff users begin.
        QVERIFY(finished.wait(30000));
        QCOMPARE(list->errorText(), QString());
    }
    const auto admin = StandInServer::sessionHeaders(m_server->signIn(QString::fromLatin1(StandInServer::kAdministrator),
                                                                      m_server->demoPassword(),
                                                                      QString::fromLatin1(StandInServer::kFreightTenant)));
    // Sorted by falling id and limited to four, the list gives the settlements just saved and not
    // the older ones of the demo.
    const QJsonArray saved = m_server->call("GET", "settlements/list?fields=id,name,type,total,carrierId,userId&sort=id||DESC&limit=4",
                                            {}, admin).object().value("items").toArray();
    QCOMPARE(saved.size(), 4);
    QHash<QString, double> totals;
    QStringList ids;
    for (const QJsonValue &value : saved) {
        totals.insert(value["name"].toString(), value["total"].toDouble());
        ids.append(QString::number(value["id"].toInteger()));
    }
    QCOMPARE(totals.value("Sally Staff"), 1400.0);
    QCOMPARE(totals.value("Swift Lane Carriers"), 1750.0);
    QCOMPARE(totals.value("Blue Ridge Haulers"), 950.0);
    QCOMPARE(totals.value("Stan Staff"), 900.0);
    // Nothing left: a second preparation of Sally lists no charge.
    QVERIFY(selectAndWait(*staffModel));
    // The saved settlement has used up Sally's charge, so it cannot be settled twice.
    QCOMPARE(staffModel->chargesModel()->rowCount(), 0);

    // Their NACHA file: one for the company, four entries, the totals in cents.
    NachaFilesModel nacha;
    QSignalSpy generated(&nacha, &NachaFilesModel::finished);
    nacha.loadModel(ids);
    QVERIFY(generated.wait(20000));
    QCOMPARE(generated.first().first().toString(), QString());
    // The four settlements belong to one company and therefore share one file.
    QCOMPARE(nacha.rowCount(), 1);
    QCOMPARE(nacha.index(0).data(257).toString(), QStringLiteral("Northwind Freight LLC"));
    generated.clear();
    const QString target = dir.filePath("northwind.txt");
    nacha.downloadFile(nacha.index(0).data(258).toString(), QUrl::fromLocalFile(target));
    QVERIFY(TestWaits::waitFor([&] { return QFile::exists(target); }, 10000));
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> records = file.readAll().split('\n');
    QStringList kinds;
    // The first character of a NACHA record is its type. Lines of nines merely fill up the last
    // block and are skipped; the file control record also starts with 9 but goes on with its
    // counts, so it stays.
    for (const QByteArray &record : records) {
        if (!record.trimmed().isEmpty() && !record.startsWith("9999"))
            kinds.append(QString::fromLatin1(record.left(1)));
    }
    // A file header, a batch header, four entries, the batch control and the file control.
    QCOMPARE(kinds.join(QString()), QStringLiteral("1566668" "9"));
    // Records count from 0: 1, 5, 6, 6, 6, 6, 8, so index 6 is the batch control. It holds the
    // number of entries at offset 4 and the credit total in cents at offset 32.
    const QByteArray control = records.at(6);
    QCOMPARE(control.mid(4, 6), QByteArray("000004"));
    // 1400 + 1750 + 950 + 900 = 5000 dollars, written as 500000 cents; the same four totals were
    // read from the saved settlements above.
    QCOMPARE(control.mid(32, 12).toLongLong(), 140000 + 175000 + 95000 + 90000);
    // The download succeeded, so it sent no finished().
    QCOMPARE(generated.size(), 0);
}

// Supplies main() with the application object and event loop that the signals and HTTP requests
// need. The class is declared in a .cpp file, so its generated moc code has to be included after
// it.
QTEST_MAIN(TestPayeePreparation)
#include "tst_payeepreparation.moc"
