// The payee lists of the settlement-generation page, its mediator and its list
// filter, against the stand-in over real HTTP: the list calls and their query
// items, approvals, the server's totals, runs over scripted preparations with
// immediate and timed sending, and the refresh merge; and a timed run whose
// drivers' own preparations store their settlements, mailed by the server when
// its moment comes.
#include "settlementdemostand.h"
#include "scriptedpreparation.h"

#include "core/datetime/datehelper.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/pickers/schedulesendmodel.h"
#include "gui/models/settlements/settlementscarrierslistmodel.h"
#include "gui/models/settlements/settlementsdriverslistmodel.h"
#include "gui/models/settlements/settlementslistfiltermodel.h"
#include "gui/models/settlements/settlementspagemediator.h"
#include "gui/models/settlements/settlementsstafflistmodel.h"
#include "fakehttpscheduler.h"
#include "testwaits.h"

#include <QAbstractItemModelTester>
#include <QLocale>
#include <QStringListModel>

using Query = QList<QPair<QString, QString>>;

class TestSettlementLists : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void listCalls_data();
    void listCalls();
    void driversApprovedAndTotalled();
    void staffTotalsWhileAppending();
    void approvalEdges();
    void runs_data();
    void runs();
    void runGuards();
    void timedSending_data();
    void timedSending();
    void cancelDuringLookUp();
    void refreshMerges_data();
    void refreshMerges();
    void mediator();
    void selectionWaitsForLoads_data();
    void selectionWaitsForLoads();
    void formersBounded();
    void filter_data();
    void filter();
    void texts();
    void tomorrowRunIsMailed();

private:
    // A list with scripted preparations, its company set, rows from the stand-in.
    template <typename List>
    void prepare(List &list)
    {
        // The company comes with the factory because process() does nothing while the list has no
        // valid company, as runGuards() shows. That test calls this helper a second time to put
        // the company back.
        list.setInvoicingCompanyId(QString::number(m_company));
        // The factory hands out the addresses of m_saves and m_failing, not copies. A test may
        // therefore fill m_failing after calling prepare(), as runs() and timedSending() do. The
        // lambda also holds this, so the list must not outlive the test object.
        list.setItemModelFactory([this](const QString &id, SettlementsItemsListModel *owner) {
            return new ScriptedPreparation(id, &m_saves, &m_failing, owner);
        });
    }
    // The count is a minimum, so a caller names the rows it needs and further rows do no harm. The
    // result is false once ten seconds pass; callers wrap it in QVERIFY to stop there.
    bool waitForRows(QAbstractItemModel &list, int atLeast = 1)
    {
        return TestWaits::waitFor([&] { return list.rowCount() >= atLeast; }, 10000);
    }
    // Finds the first row whose text matches exactly. A missing text gives -1, which idAt() turns
    // into an empty id, so callers that go on to use the row check it first or compare a value
    // that an empty id would not give.
    int rowOf(const QAbstractItemModel &list, const QString &text) const
    {
        for (int row = 0; row < list.rowCount(); ++row) {
            if (list.index(row, 0).data(ListMenuItemsModel::TextRole).toString() == text)
                return row;
        }
        return -1;
    }
    // For a row out of range the index is invalid and its data empty, so the result is an empty
    // string, not a crash.
    QString idAt(const QAbstractItemModel &list, int row) const
    {
        return list.index(row, 0).data(ListMenuItemsModel::IdRole).toString();
    }
    // A row that does not exist reads as unchecked too. A test that expects no mark should
    // therefore know that the row is there, as approvalEdges() does by checking the row count
    // first.
    bool checkedAt(const QAbstractItemModel &list, int row) const
    {
        return list.index(row, 0).data(ListMenuItemsModel::CheckedRole).toBool();
    }
    // The mediator's carriers list with carrier "5" shown, his preparations scripted:
    // with loadHeld their loads wait for a call answered long after the page's
    // deadline. The carrier's shown model.
    QPointer<QObject> showCarrier(SettlementsPageMediator &mediator, bool loadHeld)
    {
        // The script has to be in place before the first preparation is made below. Without
        // loadHeld the preparations get an empty load call and this answer is not asked for.
        m_server->script("POST", "probe/preparation",
                         {QJsonObject{{"status", 200}, {"body", QJsonObject{}}, {"delayMs", 3000}}});
        // Reloading and selecting by id work on the mediator's selected list, so the type is
        // switched to carriers before the payee is added.
        mediator.setSettlementType(SettlementModel::CarrierSettlement);
        auto *carriers = static_cast<SettlementsCarriersListModel *>(mediator.list(SettlementModel::CarrierSettlement));
        // Set before reloadItemModel(), since that call is what builds the preparation. The
        // factory stays on the list, so later selectItem() calls in the tests get models with the
        // same load setting.
        carriers->setItemModelFactory([this, loadHeld](const QString &id, SettlementsItemsListModel *owner) {
            auto *model = new ScriptedPreparation(id, &m_saves, &m_failing, owner);
            model->setLoadCall(loadHeld ? QStringLiteral("probe/preparation") : QString());
            return model;
        });
        carriers->addItem("5", "Five", false);
        mediator.reloadItemModel("5");
        // A QPointer turns null when its object is deleted. The tests rely on this to see when the
        // mediator drops a former model without touching freed memory.
        const QPointer<QObject> shown = carriers->itemModel("5");
        mediator.setSelectedItemModel(shown);
        return shown;
    }

    // Owns the server for the whole class run. It is a member and not a local of initTestCase()
    // because m_server merely borrows the pointer.
    SettlementDemoStand m_stand;
    // Borrowed from m_stand and null until initTestCase() has run; not to be deleted here.
    StandInServer *m_server = nullptr;
    qint64 m_company = 0;
    // One entry for every save a scripted preparation tries, in order, failed ones included. In
    // the "one fails" row of runs_data() payee 2 fails and is still listed between 1 and 3.
    QList<ScriptedPreparation::Save> m_saves;
    // Payee ids whose scripted save is to fail. Read through a pointer while a run is under way,
    // so it must stay unchanged until the run has finished.
    QSet<QString> m_failing;
};

void TestSettlementLists::initTestCase()
{
    m_stand.start();
    // A failed check in initTestCase() makes Qt Test skip the remaining tests, so none of them
    // runs with company 0, which the lists refuse.
    QVERIFY(m_stand.company > 0);
    m_server = m_stand.server.get();
    m_company = m_stand.company;
}

void TestSettlementLists::init()
{
    // Some scripts are registered to answer repeatedly and would otherwise reach into the next
    // row. The journal has to start empty as well, because the tests count calls and take the
    // first or last entry.
    m_server->clearScripts();
    m_server->clearJournal();
    m_saves.clear();
    m_failing.clear();
    DateHelper::setClock({});
}

void TestSettlementLists::cleanup()
{
    // Qt Test calls cleanup() even when a test returned early from a failed check, so the clock is
    // put back on that path too.
    DateHelper::setClock({});
}

void TestSettlementLists::listCalls_data()
{
    // The kind is the index given to mediator.list(): 0 drivers, 1 carriers, 2 staff. The call is
    // a method name invoked through the meta-object, and extra holds the query items expected
    // after the two that these calls share.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("path");
    QTest::addColumn<Query>("extra");
    QTest::newRow("all drivers") << 0 << "addAll" << "settlements/driver-list" << Query{};
    QTest::newRow("owner operators") << 0 << "addAllOwnerOperators" << "settlements/driver-list" << Query{{"driverType", "Owner"}};
    QTest::newRow("lease") << 0 << "addAllLeasePurchaseDrivers" << "settlements/driver-list" << Query{{"driverType", "Lease"}};
    QTest::newRow("1099") << 0 << "add1099TaxFormDrivers" << "settlements/driver-list" << Query{{"taxForm", "F1099"}};
    QTest::newRow("flat salary") << 0 << "addFlatSalaryPayMethodDrivers" << "settlements/driver-list" << Query{{"payMethod", "FlatSalary"}};
    QTest::newRow("loaded miles") << 0 << "addLoadedMilesPayMethodDrivers" << "settlements/driver-list" << Query{{"payMethod", "LoadedMiles"}};
    QTest::newRow("carriers") << 1 << "addAll" << "settlements/carrier-list" << Query{};
    QTest::newRow("staff") << 2 << "addAll" << "settlements/staff-list" << Query{};
}

void TestSettlementLists::listCalls()
{
    QFETCH(int, kind);
    QFETCH(QString, call);
    QFETCH(QString, path);
    QFETCH(Query, extra);
    SettlementsPageMediator mediator;
    SettlementsItemsListModel *list = mediator.list(kind);
    // Checks the model's signals and indexes for consistency while rows arrive, and reports a
    // breach as a test failure. It is created before the list is filled so that the insertions are
    // watched.
    QAbstractItemModelTester tester(list);
    list->setInvoicingCompanyId(QString::number(m_company));
    // The demo's work is dated from today, so the cutoff is too.
    const QDate cutoff = StandInServer::companyToday();
    list->setCutoffDate(cutoff);
    // Invoking by name returns false when the list has no such invokable method without arguments,
    // so a renamed call fails here and not as a timeout on the next line.
    QVERIFY(QMetaObject::invokeMethod(list, call.toLatin1().constData()));
    QVERIFY(waitForRows(*list));
    const QJsonArray calls = m_server->journal(path, "GET");
    QCOMPARE(calls.size(), 1);
    // Both sides are ordered lists of pairs, so the order of the items counts, and so would an
    // item sent twice. For the 1099 row the expected query is company, cutoff date, then
    // taxForm=F1099.
    const Query expected = Query{{"invoicingCompanyId", QString::number(m_company)}, {"cutoffDate", cutoff.toString(Qt::ISODate)}} + extra;
    QCOMPARE(StandInServer::queryOf(calls.first()), expected);
}

void TestSettlementLists::driversApprovedAndTotalled()
{
    SettlementsDriversListModel list;
    QAbstractItemModelTester tester(&list);
    prepare(list);
    list.addAll();
    QVERIFY(waitForRows(list, 8));
    // The rows are found by name because ids and order belong to the demo data. The ids are read
    // from the list afterwards.
    const int percy = rowOf(list, "Percy Grant");
    const int moe = rowOf(list, "Moe Flatt");
    QVERIFY(percy >= 0 && moe >= 0);
    // An id the list does not have also gives 2, as checked further down. It is the second
    // driver's 1 that shows the pay method is really read from the row.
    QCOMPARE(list.driverPayMethod(idAt(list, percy)), 2);
    QCOMPARE(list.driverPayMethod(idAt(list, rowOf(list, "Moe Flatt"))), 1);
    // Owen Ownby's owner is his own business.
    const auto admin = StandInServer::sessionHeaders(m_server->signIn(QString::fromLatin1(StandInServer::kAdministrator),
                                                                      m_server->demoPassword(),
                                                                      QString::fromLatin1(StandInServer::kFreightTenant)));
    // Starts at 0 so that a vendor missing from the answer fails the check below, instead of being
    // compared with a driver who has no owner.
    uint business = 0;
    for (const QJsonValue &vendor :
         m_server->call("GET", "vendors/list?fields=id,name&limit=0", {}, admin).object().value("items").toArray()) {
        if (vendor["name"].toString() == u"Ownby Trucking")
            business = uint(vendor["id"].toInteger());
    }
    QVERIFY(business > 0);
    QCOMPARE(list.driverPayToOwnerId(idAt(list, rowOf(list, "Owen Ownby"))), business);
    QCOMPARE(list.driverPayMethod("987654"), 2);
    QCOMPARE(list.total(), QStringLiteral("$0.00"));

    // Drops the calls made while loading, so that the first approval in the journal belongs to the
    // first check() below.
    m_server->clearJournal();
    QSignalSpy approved(&list, &SettlementsItemsListModel::approved);
    QSignalSpy total(&list, &SettlementsDriversListModel::totalChanged);
    list.check(idAt(list, percy));
    // The first approval is awaited before the second is sent. This fixes the order of the calls,
    // on which both the journal's first entry and the order of the ids in the last totals request
    // depend.
    QVERIFY(approved.wait());
    list.check(idAt(list, moe));
    QVERIFY(TestWaits::waitFor([&] { return approved.size() == 2; }, 10000));
    QVERIFY(TestWaits::waitFor([&] { return list.checkedItems() == 2; }, 10000));
    QCOMPARE(list.total(), QStringLiteral("$1,100.00"));
    const QJsonObject approval = StandInServer::bodyOf(m_server->journal("settlements/approve", "POST").first());
    QCOMPARE(approval.value("ids").toArray(), QJsonArray{idAt(list, percy)});
    // The two calls name the payee kind differently: settlementType in the approval, type in the
    // totals request. The value is 0 for drivers in both.
    QCOMPARE(approval.value("settlementType").toInt(), 0);
    const QJsonArray totals = m_server->journal("settlements/totals", "POST");
    const QJsonObject last = StandInServer::bodyOf(totals.last());
    QCOMPARE(last.value("ids").toArray(), (QJsonArray{idAt(list, percy), idAt(list, moe)}));
    QCOMPARE(last.value("invoicingCompanyId").toInteger(), m_company);
    QCOMPARE(last.value("type").toInt(), 0);
    // No cutoff was set on this list, so the request shows the default, the current date on the
    // server's calendar.
    QCOMPARE(last.value("cutoffDate").toString(), DateHelper::currentServerDate().toString(Qt::ISODate));

    // A flat salary entered in a preparation goes with every totals request.
    const QString flora = idAt(list, rowOf(list, "Flora Salas"));
    // Two updates, but one more totals request is expected: an amount of 0 for a driver without a
    // paycheck is no change worth asking about. The 450 then goes out although this driver is not
    // among the approved ids.
    list.updatePaycheckMap(flora, 0, 3);
    list.updatePaycheckMap(flora, 450, 3);
    QVERIFY(TestWaits::waitFor([&] { return m_server->journal("settlements/totals", "POST").size() == totals.size() + 1; }, 10000));
    const QJsonArray paychecks = StandInServer::bodyOf(m_server->journal("settlements/totals", "POST").last()).value("manualPaychecks").toArray();
    // The id travels as a number here, while the ids of the same request are strings. The
    // comparison is by JSON type, so toLongLong() is needed.
    QCOMPARE(paychecks, (QJsonArray{QJsonObject{{"id", flora.toLongLong()}, {"value", 450}, {"flatUnits", 3}}}));

    // Withdrawn again; the paycheck stays while rows remain.
    list.uncheckAll();
    QVERIFY(TestWaits::waitFor([&] { return list.checkedItems() == 0; }, 10000));
    QCOMPARE(list.total(), QStringLiteral("$0.00"));
    // The count and the marks are checked apart, since a count of 0 alone would not show that the
    // rows were updated.
    for (int row = 0; row < list.rowCount(); ++row)
        QVERIFY(!checkedAt(list, row));
}

void TestSettlementLists::staffTotalsWhileAppending()
{
    // The rows come with their approval already set, so the totals below are asked for without a
    // single check() call.
    m_server->script("GET", "settlements/staff-list",
                     {QJsonObject{{"body", QJsonArray{QJsonObject{{"id", 7}, {"name", "Ann"}, {"settlementApproved", true}, {"flatPayment", 100}},
                                                      QJsonObject{{"id", 8}, {"name", "Ben"}, {"settlementApproved", false}, {"flatPayment", 200}},
                                                      QJsonObject{{"id", 9}, {"name", "Cy"}, {"settlementApproved", true}, {"flatPayment", 300}}}}}});
    // The answer is 2500 whatever ids are sent, and deliberately not the 400 that the two approved
    // flat payments add up to. The list can show it only by taking the server's figure.
    m_server->script("POST", "settlements/totals", {QJsonObject{{"body", QJsonObject{{"total", 2500}}}}}, true);
    SettlementsStaffListModel list;
    QAbstractItemModelTester tester(&list);
    prepare(list);
    QSignalSpy count(&list, &SettlementsStaffListModel::checkedStaffCountChanged);
    list.addAll();
    QVERIFY(waitForRows(list, 3));
    QVERIFY(TestWaits::waitFor([&] { return m_server->journal("settlements/totals", "POST").size() == 3; }, 10000));
    QList<int> sizes;
    for (const QJsonValue &entry : m_server->journal("settlements/totals", "POST"))
        sizes.append(int(StandInServer::bodyOf(entry).value("ids").toArray().size()));
    // The first request names Ann alone, as it leaves before Cy's row is counted; Ben is not
    // approved and adds nothing. The other two name both Ann and Cy. One request per load would
    // give a single 2 here, one per row would give 1, 1, 2.
    QCOMPARE(sizes, (QList<int>{1, 2, 2}));
    QVERIFY(TestWaits::waitFor([&] { return list.checkedItems() == 2; }, 10000));
    QCOMPARE(list.total(), QStringLiteral("$2,500.00"));
    // Three answers arrive but the count is signalled once, so the page sees it go straight to 2.
    QCOMPARE(count.size(), 1);
    QCOMPARE(list.staffFlatPayment("8"), 200.0);
    QCOMPARE(list.staffFlatPayment("99"), 0.0);
    // An amount this small counts as zero, as in Qt's own fuzzy test for doubles, which draws the
    // line at 1e-12. It must not cause a totals request.
    list.updatePaycheckMap("8", 5e-13);
    // These three are refused although they are marked approved: id 0, an id that is no number,
    // and an id already listed. Accepting one would add a row and also ask for new totals.
    list.addItem("0", "Zero", true, 1);
    list.addItem("x1", "Bad", true, 1);
    list.addItem("7", "Again", true, 1);
    QCOMPARE(list.rowCount(), 3);
    // That nothing is sent cannot be waited for, so the test gives a stray request 50 ms to appear
    // before it counts.
    QTest::qWait(50);
    QCOMPARE(m_server->journal("settlements/totals", "POST").size(), 3);
}

void TestSettlementLists::approvalEdges()
{
    SettlementsCarriersListModel list;
    prepare(list);
    QSignalSpy approved(&list, &SettlementsItemsListModel::approved);
    QSignalSpy errors(&list, &ListMenuItemsModel::error);
    list.checkAll();   // empty: nothing sent
    list.addItem("1", "First", false);
    list.addItem("0", "Zero", false);
    list.addItem("1", "Twice", false);
    QCOMPARE(list.rowCount(), 1);
    // An id no row has is still sent; the rows stay as they are.
    m_server->script("POST", "settlements/approve", {QJsonObject{{"body", QJsonObject{{"count", 1}}}}});
    list.check("555");
    QVERIFY(approved.wait());
    // The signal's argument tells approval from withdrawal; true stands for an approval.
    QCOMPARE(approved.first().first().toBool(), true);
    QVERIFY(!checkedAt(list, 0));
    // A refused approval leaves every mark and says why.
    m_server->script("POST", "settlements/approve", {QJsonObject{{"status", 500}, {"body", QJsonObject{{"message", "Approvals are closed"}}}}});
    // The mark is set from the answer and not at the click, so after a refusal there is nothing to
    // take back. The message in the error body becomes the text of the error signal.
    list.check("1");
    QVERIFY(errors.wait());
    QCOMPARE(errors.first().first().toString(), QStringLiteral("Approvals are closed"));
    QCOMPARE(approved.size(), 1);
    QVERIFY(!checkedAt(list, 0));
    // Two calls, for 555 and 1. This is also the proof that checkAll() on the empty list sent
    // nothing.
    QCOMPARE(m_server->journal("settlements/approve", "POST").size(), 2);
}

void TestSettlementLists::runs_data()
{
    // An empty processId runs the approved payees; a given one narrows the run to that payee, who
    // must still be approved. With 1 and 3 approved and processId 3, payee 3 is saved and loses
    // his mark, while 1 keeps his. Naming the unapproved 2 saves nobody. A payee whose save fails
    // stays checked, so he can be run again.
    QTest::addColumn<QStringList>("approved");
    QTest::addColumn<QStringList>("failing");
    QTest::addColumn<QString>("processId");
    QTest::addColumn<QStringList>("saved");
    QTest::addColumn<QStringList>("stillChecked");
    QTest::newRow("none approved") << QStringList{} << QStringList{} << QString() << QStringList{} << QStringList{};
    QTest::newRow("one") << QStringList{"2"} << QStringList{} << QString() << QStringList{"2"} << QStringList{};
    QTest::newRow("three") << QStringList{"1", "2", "3"} << QStringList{} << QString() << QStringList{"1", "2", "3"} << QStringList{};
    QTest::newRow("one fails") << QStringList{"1", "2", "3"} << QStringList{"2"} << QString() << QStringList{"1", "2", "3"}
                               << QStringList{"2"};
    QTest::newRow("one payee") << QStringList{"1", "3"} << QStringList{} << QString("3") << QStringList{"3"} << QStringList{"1"};
    QTest::newRow("unapproved payee") << QStringList{"1"} << QStringList{} << QString("2") << QStringList{} << QStringList{"1"};
}

void TestSettlementLists::runs()
{
    QFETCH(QStringList, approved);
    QFETCH(QStringList, failing);
    QFETCH(QString, processId);
    QFETCH(QStringList, saved);
    QFETCH(QStringList, stillChecked);
    SettlementsCarriersListModel list;
    QAbstractItemModelTester tester(&list);
    prepare(list);
    m_failing = QSet<QString>(failing.begin(), failing.end());
    for (const QString &id : {"1", "2", "3"})
        list.addItem(id, "Carrier " + QString(id), approved.contains(id));
    QSignalSpy finished(&list, &SettlementsItemsListModel::finished);
    list.process(processId);
    // A run without payees ends at once.
    QVERIFY(finished.size() == 1 || finished.wait());
    // Leaves time for a second finished signal, which the next check would then count.
    QTest::qWait(20);
    QCOMPARE(finished.size(), 1);
    QStringList payees;
    for (const auto &save : std::as_const(m_saves)) {
        payees.append(save.payee);
        // Sending was not switched on, so a save gets neither a job nor the order to send at once.
        QCOMPARE(save.jobId, QString());
        QCOMPARE(save.sendImmediately, false);
    }
    QCOMPARE(payees, saved);
    // Progress counts payees dealt with, not payees saved: in the "one fails" row both values are
    // 3 although one save failed.
    QCOMPARE(list.progressValue(), saved.size());
    QCOMPARE(list.progressMaximum(), saved.size());
    QStringList checked;
    for (int row = 0; row < list.rowCount(); ++row) {
        if (checkedAt(list, row))
            checked.append(idAt(list, row));
    }
    QCOMPARE(checked, stillChecked);
    QStringList errors;
    for (const QString &id : failing)
        errors.append(QStringLiteral("Saving %1 failed").arg(id));
    QCOMPARE(list.errorText(), errors.join('\n'));
    // Without sending there is no reason to look for a job, let alone create one.
    QVERIFY(m_server->journal("scheduled-jobs").isEmpty());
}

void TestSettlementLists::runGuards()
{
    SettlementsCarriersListModel list;
    prepare(list);
    list.addItem("1", "One", true);
    list.addItem("2", "Two", true);
    QSignalSpy finished(&list, &SettlementsItemsListModel::finished);
    QSignalSpy maximum(&list, &SettlementsItemsListModel::progressMaximumChanged);
    // No valid company: nothing at all.
    list.setInvoicingCompanyId("0");
    QCOMPARE(list.invoicingCompanyId(), QString());
    list.process();
    QCOMPARE(maximum.size(), 0);
    prepare(list);
    // Immediate sending; a second process while ids are queued changes nothing; a
    // row removed while queued is skipped without advancing the progress.
    list.scheduledSendModel()->setSend(true);
    list.process();
    list.process();
    // Row 1 is payee 2, still in the queue because process() returns before the saves are done.
    // Removing him after the run had reached him would test something else.
    list.remove(1);
    QVERIFY(finished.wait());
    QCOMPARE(maximum.size(), 1);
    // The maximum was fixed at 2 when the run began and is not lowered for the removed row, so the
    // run finishes at 1 of 2. The single change of the maximum shows that the second process() did
    // not start over.
    QCOMPARE(list.progressMaximum(), 2);
    QCOMPARE(list.progressValue(), 1);
    QCOMPARE(m_saves.size(), 1);
    QCOMPARE(m_saves.first().sendImmediately, true);
}

void TestSettlementLists::timedSending_data()
{
    // The two counts follow from who made the job. A job created for the run is deleted if no
    // settlement was saved, so that no empty job stays behind; a job found at the same moment is
    // left alone in either case, since it may hold the settlements of another run.
    QTest::addColumn<bool>("existing");
    QTest::addColumn<bool>("saveAny");
    QTest::addColumn<int>("posts");
    QTest::addColumn<int>("deletes");
    QTest::newRow("created and used") << false << true << 1 << 0;
    QTest::newRow("created, nothing saved") << false << false << 1 << 1;
    QTest::newRow("found and used") << true << true << 0 << 0;
    QTest::newRow("found, nothing saved") << true << false << 0 << 0;
}

void TestSettlementLists::timedSending()
{
    QFETCH(bool, existing);
    QFETCH(bool, saveAny);
    QFETCH(int, posts);
    QFETCH(int, deletes);
    SettlementsCarriersListModel list;
    prepare(list);
    list.addItem("1", "One", true);
    // Filled after prepare(), which works because the preparations read the set through a pointer.
    // It does not touch payee 2 of the other list below, whose save has to succeed.
    if (!saveAny)
        m_failing.insert("1");
    ScheduleSendModel *send = list.scheduledSendModel();
    send->setSend(true);
    send->setSendTime(ScheduleSendModel::Custom);
    // A moment of its own per row, so that earlier rows' jobs are not found.
    static int serial = 0;
    // The rows use 1, 2, 3 and 4 hours past the same time in five days. Jobs are found by their
    // moment and stay on the server between rows, so a shared moment would turn a "created" row
    // into a "found" one.
    const QDateTime moment = DateHelper::currentServerDateTime().addDays(5).addSecs(++serial * 3600);
    send->setSendCustomDate(moment);
    if (existing) {
        // A complete run of another list puts the job on the server. It has to finish before the
        // journal and the saves are cleared, or its own POST and save would be counted for the run
        // under test.
        SettlementsCarriersListModel other;
        prepare(other);
        other.addItem("2", "Two", true);
        other.scheduledSendModel()->setSend(true);
        other.scheduledSendModel()->setSendTime(ScheduleSendModel::Custom);
        other.scheduledSendModel()->setSendCustomDate(moment);
        QSignalSpy done(&other, &SettlementsItemsListModel::finished);
        other.process();
        QVERIFY(done.wait());
        m_server->clearJournal();
        m_saves.clear();
    }
    QSignalSpy finished(&list, &SettlementsItemsListModel::finished);
    QSignalSpy errors(&list, &ListMenuItemsModel::error);
    list.process();
    QVERIFY(finished.wait());
    // With 0 expected deletions this holds at once and proves little. The pause after it and the
    // second count at the end of the test are what catch an unwanted deletion.
    QVERIFY(TestWaits::waitFor([&] { return m_server->journal("scheduled-jobs/", "DELETE").size() == deletes; }, 5000));
    QTest::qWait(50);
    QCOMPARE(errors.size(), 0);
    // The save is tried in the failing rows as well, and it already carries a job id: the job is
    // found or created before the first save. That is why a run without a saved settlement can
    // leave a job to delete.
    QCOMPARE(m_saves.size(), 1);
    QVERIFY(!m_saves.first().jobId.isEmpty());
    QCOMPARE(m_saves.first().sendImmediately, false);
    const QJsonArray created = m_server->journal("scheduled-jobs", "POST");
    QCOMPARE(created.size(), posts);
    if (posts) {
        const QJsonObject body = StandInServer::bodyOf(created.first());
        QCOMPARE(body.value("type").toInt(), 1);
        QCOMPARE(body.value("action").toInt(), 3);
        // The job is created with the company alone. The settlements join it later, when they are
        // stored with its id, as tomorrowRunIsMailed() shows.
        QCOMPARE(body.value("jobParams").toObject(), (QJsonObject{{"companyId", m_company}}));
    }
    QCOMPARE(m_server->journal("scheduled-jobs/", "DELETE").size(), deletes);
}

void TestSettlementLists::cancelDuringLookUp()
{
    SettlementsCarriersListModel list;
    prepare(list);
    list.addItem("1", "One", true);
    list.scheduledSendModel()->setSend(true);
    // A moment in the past stops the run before any request.
    list.scheduledSendModel()->setSendTime(ScheduleSendModel::Custom);
    list.scheduledSendModel()->setSendCustomDate(DateHelper::currentServerDateTime().addSecs(-60));
    QSignalSpy errors(&list, &ListMenuItemsModel::error);
    QSignalSpy finished(&list, &SettlementsItemsListModel::finished);
    list.process();
    // The error is there as soon as process() returns; no wait is needed because the moment is
    // checked before a request is made.
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.first().first().toString(), QStringLiteral("Settlement send date must be in the future"));
    QVERIFY(m_server->journal("scheduled-jobs").isEmpty());

    // Cancelled while the job is looked up: the job created for the run goes back.
    list.scheduledSendModel()->setSendTime(ScheduleSendModel::Tomorrow);
    // The delay keeps the look-up unanswered for 200 ms, so the cancel() that follows directly
    // falls inside it. Without it the moment of the cancellation would be left to chance.
    m_server->script("GET", "scheduled-jobs/list", {QJsonObject{{"pass", true}, {"delayMs", 200}}});
    list.process();
    list.cancel();
    QVERIFY(TestWaits::waitFor([&] { return m_server->journal("scheduled-jobs/", "DELETE").size() == 1; }, 10000));
    // The run still gets as far as creating its job once and then deletes it. A cancellation that
    // merely stopped listening would leave the job on the server.
    QCOMPARE(m_server->journal("scheduled-jobs", "POST").size(), 1);
    QVERIFY(m_saves.isEmpty());
    // The spy covers both runs above: neither the refused one nor the cancelled one reports itself
    // as finished.
    QCOMPARE(finished.size(), 0);
}

void TestSettlementLists::refreshMerges_data()
{
    // The server's answer leaves out the driver in row 1, so the rows become 11 and 13. A current
    // row 0 stays 0; a current row 1 is gone and falls back to 0; a current row 2 follows its
    // driver up to 1.
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("expectedCurrent");
    QTest::newRow("current kept") << 0 << 0;
    QTest::newRow("current removed") << 1 << 0;
    QTest::newRow("last one") << 2 << 1;
}

void TestSettlementLists::refreshMerges()
{
    QFETCH(int, current);
    QFETCH(int, expectedCurrent);
    SettlementsDriversListModel list;
    QAbstractItemModelTester tester(&list);
    prepare(list);
    list.addItem("11", false, "Ann", "Ann", 0, 0, 0, 0, 1, 0.5, 0);
    list.addItem("12", false, "Ben", "Ben", 0, 0, 0, 0, 1, 0.5, 0);
    list.addItem("13", false, "Cy", "Cy", 0, 0, 0, 0, 1, 0.5, 0);
    // The answer differs from the list in three ways: 13 comes before 11, 12 is missing and 99 is
    // new. The merge keeps the list's own order, drops 12 and does not add 99, since a refresh
    // renews the listed payees and is not a new search.
    m_server->script("GET", "drivers/list", {QJsonObject{{"body", QJsonObject{{"items", QJsonArray{
        QJsonObject{{"id", 13}, {"driverFullName", "Cy Renamed"}, {"payToName", "Cy Co"}, {"settlementApproved", true},
                    {"payMethod", "MovementFlat"}, {"payValue", 300}},
        QJsonObject{{"id", 11}, {"driverFullName", "Ann"}, {"payToName", "Ann"}, {"settlementApproved", false}},
        QJsonObject{{"id", 99}, {"driverFullName", "Not listed"}}}}}}}});
    // Driver 13 comes back approved, which makes the list ask for totals; scripted so that the
    // demo's figures play no part.
    m_server->script("POST", "settlements/totals", {QJsonObject{{"body", QJsonObject{{"total", 0}}}}}, true);
    QSignalSpy index(&list, &SettlementsItemsListModel::changeCurrentIndex);
    list.refresh(current);
    // Refreshing is barred while a request is out and allowed again by the time the index signal
    // arrives, so two merges cannot overlap.
    QVERIFY(!list.refreshEnabled());
    QVERIFY(index.wait());
    QVERIFY(list.refreshEnabled());
    QCOMPARE(list.rowCount(), 2);
    QCOMPARE(idAt(list, 0), QStringLiteral("11"));
    QCOMPARE(list.index(1, 0).data(ListMenuItemsModel::TextRole).toString(), QStringLiteral("Cy Renamed"));
    QVERIFY(checkedAt(list, 1));
    // The pay method comes as a name, MovementFlat, and is kept as the number 5. The row was added
    // with other values, so this shows that the details are renewed and not just the text.
    QCOMPARE(list.driverPayMethod("13"), 5);
    QCOMPARE(index.first().first().toInt(), expectedCurrent);
    const QList<QPair<QString, QString>> query = StandInServer::queryOf(m_server->journal("drivers/list", "GET").first());
    QString search;
    for (const auto &item : query) {
        if (item.first == QLatin1String("search"))
            search = item.second;
    }
    // The search is JSON text inside one query item, so the test looks for fragments and does not
    // depend on the order of its keys. The ids appear in quotes, as strings.
    QVERIFY2(search.contains("\"$or\"") && search.contains("freezePayable"), qPrintable(search));
    QVERIFY2(search.contains("\"11\"") && search.contains("\"12\"") && search.contains("\"13\""), qPrintable(search));

    // A failed refresh keeps the rows, says why and can be tried again.
    m_server->script("GET", "drivers/list", {QJsonObject{{"status", 500}}});
    QSignalSpy errors(&list, &ListMenuItemsModel::error);
    list.refresh(0);
    QVERIFY(errors.wait());
    QCOMPARE(list.rowCount(), 2);
    QVERIFY(list.refreshEnabled());
}

void TestSettlementLists::mediator()
{
    SettlementsPageMediator mediator;
    QCOMPARE(mediator.typeModel()->rowCount(), 3);
    QCOMPARE(mediator.settlementType(), SettlementModel::DriverSettlement);
    QCOMPARE(mediator.headerText(), QStringLiteral("Driver"));
    QCOMPARE(mediator.totalLabel(), QStringLiteral("Approved Drivers:"));
    QCOMPARE(mediator.selectedListModel(), mediator.list(0));
    QVERIFY(mediator.selectedItemModel() == nullptr);

    QSignalSpy type(&mediator, &SettlementsPageMediator::settlementTypeChanged);
    QSignalSpy header(&mediator, &SettlementsPageMediator::headerTextChanged);
    QSignalSpy label(&mediator, &SettlementsPageMediator::totalLabelChanged);
    QSignalSpy list(&mediator, &SettlementsPageMediator::selectedListModelChanged);
    mediator.setSettlementType(SettlementModel::CarrierSettlement);
    QCOMPARE(mediator.headerText(), QStringLiteral("Carrier"));
    QCOMPARE(mediator.totalLabel(), QString());
    QCOMPARE(mediator.selectedListModel(), mediator.list(1));
    QCOMPARE(type.size(), 1);
    QCOMPARE(header.size(), 1);
    QCOMPARE(label.size(), 1);
    QCOMPARE(list.size(), 1);
    // Setting the same type again must stay silent; the count of 1 is unchanged.
    mediator.setSettlementType(SettlementModel::CarrierSettlement);
    QCOMPARE(type.size(), 1);
    mediator.setSettlementType(SettlementModel::StaffSettlement);
    QCOMPARE(mediator.totalLabel(), QStringLiteral("Approved Staff:"));
    QCOMPARE(mediator.selectedListModel(), mediator.list(2));
    // A value outside the three kinds is accepted. The header goes empty and the list falls back
    // to the drivers.
    mediator.setSettlementType(SettlementModel::SettlementType(9));
    QCOMPARE(mediator.headerText(), QString());
    QCOMPARE(mediator.selectedListModel(), mediator.list(0));

    // Written from outside, the list no longer follows the type.
    mediator.setSelectedListModel(mediator.list(1));
    mediator.setSettlementType(SettlementModel::StaffSettlement);
    QCOMPARE(mediator.selectedListModel(), mediator.list(1));
    QCOMPARE(mediator.headerText(), QStringLiteral("Staff"));

    // A fresh preparation model on request; the one the page held reads as null.
    auto *carriers = static_cast<SettlementsCarriersListModel *>(mediator.list(1));
    prepare(*carriers);
    carriers->addItem("5", "Five", false);
    // The type is Staff at this point while the selected list is the carriers', set from outside
    // above. The reload finds carrier 5, so it goes by the selected list and not by the type.
    mediator.reloadItemModel("5");
    QPointer<QObject> first = carriers->itemModel("5");
    QVERIFY(first);
    mediator.setSelectedItemModel(first);
    QSignalSpy model(&mediator, &SettlementsPageMediator::selectedItemModelChanged);
    mediator.reloadItemModel("404");
    QCOMPARE(carriers->itemModel("5"), first.data());
    // Unlike selectItem() further down, this replaces the model at once: the old one is deleted
    // before the call returns, and the page's selection turns null with one signal.
    mediator.reloadItemModel("5");
    QVERIFY(!first);
    QVERIFY(carriers->itemModel("5") != nullptr);
    QCOMPARE(model.size(), 1);
    QVERIFY(mediator.selectedItemModel() == nullptr);

    // A payee selected: the page takes its fresh model up once it has loaded, and the
    // payee's former model (the one shown) goes only after that, so the page never
    // holds no model between the two.
    const QPointer<QObject> shown = carriers->itemModel("5");
    mediator.setSelectedItemModel(shown);
    QList<QObject *> taken;
    bool loadedWhenTaken = false;
    bool formerThereWhenTaken = false;
    // The state is recorded inside the signal because the order is what matters: by the time the
    // test regains control, it could no longer tell whether the fresh model had loaded, or the
    // former one still existed, at the moment of the switch.
    connect(&mediator, &SettlementsPageMediator::selectedItemModelChanged, this, [&] {
        taken.append(mediator.selectedItemModel());
        const auto *fresh = qobject_cast<SettlementsInterface *>(mediator.selectedItemModel());
        loadedWhenTaken = fresh && !fresh->loading();
        formerThereWhenTaken = !shown.isNull();
    });
    // An id without a row leaves the selection alone and starts no wait.
    mediator.selectItem("404");
    QVERIFY(taken.isEmpty());
    QCOMPARE(mediator.selectedItemModel(), shown.data());
    mediator.selectItem("5");
    // Nothing is taken up inside the call, even for a load that ends quickly. The switch needs the
    // event loop, which QTRY_COMPARE below keeps running.
    QVERIFY(taken.isEmpty());
    QVERIFY(shown);
    QTRY_COMPARE(taken.size(), 1);
    QVERIFY(taken.first() != nullptr);
    QCOMPARE(taken.first(), carriers->itemModel("5"));
    QVERIFY(loadedWhenTaken);
    QVERIFY(formerThereWhenTaken);
    // The former goes when the page lets go of it (its hidden tables refilled).
    QVERIFY(shown);
    mediator.releaseFormerModels();
    QVERIFY(!shown);
    QCOMPARE(mediator.selectedItemModel(), taken.first());
}

void TestSettlementLists::selectionWaitsForLoads_data()
{
    // With loadHeld the load stays unanswered, so the deadline has to end the wait. With
    // pageChoosesFirst the page sets a model itself while the mediator is still waiting.
    QTest::addColumn<bool>("loadHeld");
    QTest::addColumn<bool>("pageChoosesFirst");

    QTest::newRow("taken up once loaded") << false << false;
    QTest::newRow("taken up loading at the deadline") << true << false;
    QTest::newRow("the page's own choice comes first") << true << true;
}

void TestSettlementLists::selectionWaitsForLoads()
{
    QFETCH(bool, loadHeld);
    QFETCH(bool, pageChoosesFirst);

    // Lets the test read the pending deadline and fire it by hand instead of sitting it out.
    // Declared before the mediator, it is destroyed after it.
    FakeHttpScheduler scheduler(false);
    SettlementsPageMediator mediator;
    const QPointer<QObject> shown = showCarrier(mediator, loadHeld);
    auto *carriers = mediator.list(SettlementModel::CarrierSettlement);

    mediator.selectItem("5");
    // The list hands out the new preparation at once, while the mediator still shows the former
    // one. For this time the two differ, and waiting is true.
    const QPointer<ScriptedPreparation> fresh = qobject_cast<ScriptedPreparation *>(carriers->itemModel("5"));
    QVERIFY(fresh && fresh.data() != shown.data());
    QVERIFY(fresh->loading());
    // Not inside the call: the page holds the payee's former model until it takes the new one up.
    QCOMPARE(mediator.selectedItemModel(), shown.data());
    QVERIFY(mediator.selectedItemWaiting());
    QCOMPARE(scheduler.pendingDelaysFor(&mediator), QList<qint64>{SettlementsPageMediator::kTakeUpDeadlineMs});
    QSignalSpy waitingEnds(&mediator, &SettlementsPageMediator::selectedItemWaitingChanged);

    if (pageChoosesFirst) {
        // A choice by the page ends the wait, even if the choice is no model. The former model
        // goes at once and the deadline is withdrawn; the events are then run to show that the
        // fresh model is not taken up afterwards over the page's choice.
        mediator.setSelectedItemModel(nullptr);
        QVERIFY(!shown);
        QVERIFY(scheduler.pendingDelaysFor(&mediator).isEmpty());
        QCoreApplication::processEvents();
        QVERIFY(mediator.selectedItemModel() == nullptr);
        QVERIFY(!mediator.selectedItemWaiting());
        QCOMPARE(waitingEnds.size(), 1);
        return;
    }
    if (!loadHeld) {
        QTRY_COMPARE_WITH_TIMEOUT(mediator.selectedItemModel(), fresh.data(), 10000);
        QVERIFY(!fresh->loading());
        // The deadline must go once the load has ended the wait, or it would fire later into a
        // selection that is already settled.
        QVERIFY(scheduler.pendingDelaysFor(&mediator).isEmpty());
    } else {
        // The load call starts from the event loop, so the events have to run before loadWaiting()
        // can hold.
        QCoreApplication::processEvents();
        QVERIFY(fresh->loadWaiting());
        QCOMPARE(mediator.selectedItemModel(), shown.data());
        // Let go of meanwhile (the refill of an earlier payee's tables ending), the
        // former model still shown stays.
        mediator.releaseFormerModels();
        QVERIFY(shown);
        // fireFor() gives back the delay of the timer it fired, which shows that it was the
        // take-up deadline. The model is then shown although it is still loading, so a slow server
        // cannot keep the page on the former one for good.
        QCOMPARE(scheduler.fireFor(&mediator), qint64(SettlementsPageMediator::kTakeUpDeadlineMs));
        QCOMPARE(mediator.selectedItemModel(), fresh.data());
        QVERIFY(fresh->loading());
    }
    QVERIFY(!mediator.selectedItemWaiting());
    QCOMPARE(waitingEnds.size(), 1);
    // Both ways of ending the wait leave the former model alive until the page releases it, and
    // the release must spare the fresh one.
    QVERIFY(shown);
    mediator.releaseFormerModels();
    QVERIFY(!shown);
    QVERIFY(fresh);
}

// A page that does not let go of the former models keeps only the latest few, and
// never the one it shows.
void TestSettlementLists::formersBounded()
{
    // Every load is held: the page keeps showing the payee's first model.
    SettlementsPageMediator mediator;
    const QPointer<QObject> shown = showCarrier(mediator, true);
    auto *carriers = mediator.list(SettlementModel::CarrierSettlement);
    QList<QPointer<QObject>> made;
    // Two picks more than the limit, so that the limit is passed. Every pick replaces the waiting
    // model before it could load, which turns that one into a former.
    for (int pick = 0; pick < SettlementsPageMediator::kKeptFormers + 2; ++pick) {
        mediator.selectItem("5");
        made.append(carriers->itemModel("5"));
    }
    QCOMPARE(mediator.selectedItemModel(), shown.data());
    // Kept: the one shown, the latest formers and the one waiting.
    QVERIFY(shown);
    // Were the limit 3, there would be five picks: 0 and 1 are deleted, 2 and 3 are kept as
    // formers and 4 is the one waiting. The model shown is older than all of these and is kept
    // nonetheless, because deleting it would empty the page.
    for (qsizetype pick = 0; pick < made.size(); ++pick)
        QCOMPARE(!made.at(pick).isNull(), pick >= made.size() - SettlementsPageMediator::kKeptFormers);
}

void TestSettlementLists::filter_data()
{
    // The search looks at the name without regard to case and at the start of the id. "12" finds
    // 1234, but not the carriers with ids 1 and 2.
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("none") << "" << QStringList{"Smith", "SMALL", "Adams", "Zed"};
    QTest::newRow("any case") << "sm" << QStringList{"Smith", "SMALL"};
    QTest::newRow("id prefix") << "12" << QStringList{"Zed"};
    QTest::newRow("nothing") << "q" << QStringList{};
}

void TestSettlementLists::filter()
{
    QFETCH(QString, search);
    QFETCH(QStringList, shown);
    SettlementsCarriersListModel list;
    list.addItem("1", "Smith", false);
    list.addItem("2", "SMALL", false);
    list.addItem("3", "Adams", false);
    list.addItem("1234", "Zed", false);
    SettlementsListFilterModel proxy;
    proxy.setModel(&list);
    QSignalSpy changed(&proxy, &SettlementsListFilterModel::searchTextChanged);
    proxy.setSearchText(search);
    // Set twice on purpose: the repeat must not signal again. The empty search equals the initial
    // text, so it gives no signal at all.
    proxy.setSearchText(search);
    QCOMPARE(changed.size(), search.isEmpty() ? 0 : 1);
    QStringList texts;
    for (int row = 0; row < proxy.rowCount(); ++row)
        texts.append(proxy.index(row, 0).data(ListMenuItemsModel::TextRole).toString());
    QCOMPARE(texts, shown);
    // The page gets proxy rows and needs the list's own. For "12" the proxy's row 0 is row 3 of
    // the list, where the two numbers clearly differ.
    if (!shown.isEmpty())
        QCOMPARE(proxy.originalIndex(shown.size() - 1), rowOf(list, shown.last()));
}

void TestSettlementLists::texts()
{
    // Pads to four digits on the left. An empty id becomes four zeros and a longer one is not cut.
    QCOMPARE(padId("7"), QStringLiteral("0007"));
    QCOMPARE(padId(""), QStringLiteral("0000"));
    QCOMPARE(padId("12345"), QStringLiteral("12345"));
    // The empty entry is skipped together with its separator, so no doubled comma appears between
    // the two names.
    QCOMPARE(orderFilesText({"1", "", "3"}), QStringLiteral("POD, BOL"));
    QCOMPARE(orderFilesText({"9", "2"}), QStringLiteral(", RC"));
}

void TestSettlementLists::tomorrowRunIsMailed()
{
    // Two drivers of company 1 approved, their total seen, processed for tomorrow.
    SettlementsDriversListModel list;
    // The company is set directly and not through prepare(), so the list keeps its own
    // preparations, which load from the server and store real settlements.
    list.setInvoicingCompanyId(QString::number(m_company));
    list.addAll();
    QVERIFY(waitForRows(list, 8));
    const QString percy = idAt(list, rowOf(list, "Percy Grant"));
    const QString moe = idAt(list, rowOf(list, "Moe Flatt"));
    QSignalSpy approved(&list, &SettlementsItemsListModel::approved);
    list.check(percy);
    list.check(moe);
    QVERIFY(TestWaits::waitFor([&] { return approved.size() == 2 && list.checkedItems() == 2; }, 10000));
    QVERIFY(TestWaits::waitFor([&] { return list.total() == QStringLiteral("$1,100.00"); }, 10000));

    // Cleared after the approvals, so that the counts below belong to the run alone and earlier
    // mails are not taken for its own.
    m_server->clearJournal();
    m_server->clearOutbox();
    list.scheduledSendModel()->setSend(true);
    list.scheduledSendModel()->setSendTime(ScheduleSendModel::Tomorrow);
    QSignalSpy finished(&list, &SettlementsItemsListModel::finished);
    QSignalSpy errors(&list, &ListMenuItemsModel::error);
    list.process();
    // Longer than the default wait, because every preparation makes several real requests before
    // its save.
    QVERIFY(finished.wait(20000));
    QCOMPARE(errors.size(), 0);
    QCOMPARE(list.checkedItems(), 0);

    // One job, created for the run, names both stored settlements.
    const QJsonArray created = m_server->journal("scheduled-jobs", "POST");
    QCOMPARE(created.size(), 1);
    QJsonArray stored;
    for (const QJsonValue &entry : m_server->journal("settlements", "POST")) {
        // The journal also returns posts to paths below settlements, such as the totals. Only
        // those that end in the collection itself store a settlement.
        if (entry.toObject().value("path").toString().endsWith("/settlements"))
            stored.append(entry);
    }
    QCOMPARE(stored.size(), 2);
    // Each preparation loaded its tables before it saved.
    QVERIFY(m_server->journal("driver-prepare-movements", "POST").size() >= 2);
    QVERIFY(m_server->journal("scheduled-jobs/", "DELETE").isEmpty());
    const auto admin = StandInServer::sessionHeaders(m_server->signIn(QString::fromLatin1(StandInServer::kAdministrator),
                                                                      m_server->demoPassword(),
                                                                      QString::fromLatin1(StandInServer::kFreightTenant)));
    const auto jobOf = [](const QJsonValue &entry) {
        for (const auto &[key, value] : StandInServer::queryOf(entry)) {
            if (key == QLatin1String("jobId"))
                return value.toLongLong();
        }
        // A stored settlement without a jobId gives 0, which the check below rejects. The cast is
        // needed because both returns of the lambda must have the same type.
        return qint64(0);
    };
    const qint64 job = jobOf(stored.first());
    QVERIFY(job > 0);
    QCOMPARE(jobOf(stored.last()), job);
    QJsonObject record = m_server->call("GET", QStringLiteral("scheduled-jobs/%1").arg(job), {}, admin).object();
    QCOMPARE(record.value("jobParams").toObject().value("ids").toArray().size(), 2);
    QCOMPARE(record.value("status").toString(), QStringLiteral("Scheduled"));
    const QDateTime moment = QDateTime::fromString(record.value("scheduledDate").toString(), Qt::ISODateWithMs);
    // The date is converted first because 08:00 holds in the server's time zone; the time as sent
    // may be given in another one.
    QCOMPARE(moment.toTimeZone(DateHelper::serverTimeZone()).time(), QTime(8, 0));
    QCOMPARE(moment.toTimeZone(DateHelper::serverTimeZone()).date(), DateHelper::currentServerDate().addDays(1));

    // Nothing goes before 08:00; once the server's clock passes it, both are mailed once
    // (the demo's own factoring jobs of that day mail too).
    const auto settlementMails = [this] {
        QJsonArray mails;
        for (const QJsonValue &mail : m_server->outbox()) {
            if (mail.toObject().value("kind").toString() == QStringLiteral("settlement"))
                mails.append(mail);
        }
        return mails;
    };
    // Reaches five seconds past the moment, counted from the real clock. With 36000 seconds to go,
    // shift is 36005: the first advance of 35945 stops 55 seconds short, and the next 60 pass the
    // moment by 5. The 1.2 second pause fits well inside those 55 seconds.
    const qint64 shift = QDateTime::currentDateTimeUtc().secsTo(moment) + 5;
    m_server->advanceClock(shift - 60);
    QTest::qWait(1200);
    QVERIFY(settlementMails().isEmpty());
    m_server->advanceClock(60);
    QVERIFY(TestWaits::waitFor([&] { return settlementMails().size() == 2; }, 10000));
    // Time for a second, unwanted mailing. The recipients are read from the outbox again
    // afterwards, so a repeat would lengthen the list and fail the comparison.
    QTest::qWait(1200);
    QStringList to;
    for (const QJsonValue &mail : settlementMails())
        to.append(mail.toObject().value("to").toString());
    // The order in which the two mails leave is not part of what is tested.
    to.sort();
    QCOMPARE(to, (QStringList{"moe.flatt@northwind.example", "percy.grant@northwind.example"}));
    // Signed in anew after the clock was moved, so the record is not read with a session opened at
    // the earlier time.
    const auto later = StandInServer::sessionHeaders(m_server->signIn(QString::fromLatin1(StandInServer::kAdministrator),
                                                                      m_server->demoPassword(),
                                                                      QString::fromLatin1(StandInServer::kFreightTenant)));
    record = m_server->call("GET", QStringLiteral("scheduled-jobs/%1").arg(job), {}, later).object();
    QCOMPARE(record.value("status").toString(), QStringLiteral("Successful"));
    QCOMPARE(record.value("resultMessage").toString(), QStringLiteral("2 settlement(s) sent."));
    // The two advances add up to shift, so this takes the server's clock back to where it was.
    // init() does not do that.
    m_server->advanceClock(-shift);
}

QTEST_MAIN(TestSettlementLists)
#include "tst_settlementlists.moc"
