// The accounting page's controller against the stand-in over real HTTP: the
// load burst of an invoicing company, how rows reach the 16 lists, the selection
// across reloads, the connection kind, and how runs start and end.
#include "qbrunfixture.h"

#include "core/rights/rightschecker.h"
#include "gui/models/quickbooks/quickbooksitemsmodel.h"
#include "gui/tools/quickbooks/qbaccountsprocessor.h"
#include "gui/tools/quickbooks/qbcarriersprocessor.h"
#include "gui/tools/quickbooks/qbcustomersprocessor.h"
#include "gui/tools/quickbooks/qbdriversprocessor.h"
#include "gui/tools/quickbooks/qbimportaccountsprocessor.h"
#include "gui/tools/quickbooks/qbimportcustomersprocessor.h"
#include "gui/tools/quickbooks/qbimportpaidinvoicesprocessor.h"
#include "gui/tools/quickbooks/qbimportvendorsprocessor.h"
#include "gui/tools/quickbooks/qbinvoicesprocessor.h"
#include "gui/tools/quickbooks/qbpartsprocessor.h"
#include "gui/tools/quickbooks/qbservicesprocessor.h"
#include "gui/tools/quickbooks/qbsettlementsprocessor.h"
#include "gui/tools/quickbooks/qbstaffprocessor.h"
#include "gui/tools/quickbooks/qbstockordersprocessor.h"
#include "gui/tools/quickbooks/qbvendorsprocessor.h"
#include "gui/tools/quickbooks/qbworkordersprocessor.h"
#include "gui/tools/quickbooks/quickbooks.h"

#include <QAbstractItemModelTester>
#include <QTest>
#include <QThreadPool>

namespace {

// The path words of the 12 list requests that init() sends. With the request for the connection
// kind they make the 13 replies a load waits for, so a new list has to be added here and to those
// counts.
const QStringList kWords{"vendors",  "carriers", "customers", "drivers",      "invoices",    "settlements",
                         "staff",    "parts",    "services",  "stock-orders", "work-orders", "accounts"};

// One row of a list reply; an empty listId stands for a record that is not linked.
QJsonObject row(const QString &id, const QString &name, const QString &listId)
{
    return {{"id", id}, {"name", name}, {"qbListId", listId}};
}

// "id:qbListId" of every row of a list, in order.
QStringList rowsOf(const QuickBooksItemsModel *list)
{
    QStringList rows;
    for (int i = 0; i < list->rowCount(); ++i) {
        const QModelIndex index = list->index(i);
        // The part before the colon comes from NameRole: row("2", "B", "Q") gives "B:Q", and a row
        // without a link gives "A:".
        rows.append(list->data(index, QuickBooksItemsModel::NameRole).toString() + u':'
                    + list->data(index, QuickBooksItemsModel::QBListIdRole).toString());
    }
    return rows;
}

// The selected flags in row order, so that a whole selection can be compared at once.
QList<bool> selectionOf(const QuickBooksItemsModel *list)
{
    QList<bool> selected;
    for (int i = 0; i < list->rowCount(); ++i)
        selected.append(list->data(list->index(i), QuickBooksItemsModel::SelectedRole).toBool());
    return selected;
}

} // namespace

class QuickBooksControllerTest : public QObject
{
    Q_OBJECT

private slots:
    // When the fixture does not start, Qt Test runs none of the cases.
    void initTestCase() { QVERIFY(m_fixture.start()); }
    // Called before every case and also before every row of a data-driven one.
    void init() { QVERIFY(m_fixture.startCase()); }

    void loadBurstCountsThirteenReplies();
    void rowsReachTheirLists_data();
    void rowsReachTheirLists();
    void badRowsAreLeftOut();
    void reloadKeepsTheSelection_data();
    void reloadKeepsTheSelection();
    void connectionKind_data();
    void connectionKind();
    void isOnlineStoresWhetherNonZero();
    void exportWithNothingSelectedEndsAtOnce();
    void importHandsLinkedRowsOn();
    void errorsAccumulateUntilInit();
    void runsCreateTheirProcessor_data();
    void runsCreateTheirProcessor();
    void standInListsTheCompanysRecords();
    void listsOpenToTheAccountingRightAlone();
    void desktopExportThroughTheProxy();
    void destroyedDuringADesktopRequest();

private:
    // init(companyId) and its finished().
    bool load(QuickBooks &controller, uint companyId)
    {
        // A new spy for each load, so that an earlier finished() is not mistaken for this one.
        // wait() needs the signal to come after init() has returned, which the first case checks.
        QSignalSpy finished(&controller, &QuickBooks::finished);
        controller.init(companyId);
        return finished.wait(30000);
    }
    // Scripts one list reply of the desktop company.
    void scriptList(const QString &word, const QJsonValue &body, int status = 200)
    {
        // The path carries the desktop company's id, so a load of the online company is not
        // affected. The body may be any JSON value, which lets a case send an object or a failure
        // where a list belongs.
        m_fixture.server->script("GET", QStringLiteral("quickbooks/%1/%2").arg(word).arg(m_fixture.desktopCompany),
                                 {QJsonObject{{"status", status}, {"body", body}}});
    }
    // The reply to the connection kind request. Its path has no company id, so the script applies
    // to whichever company is loaded.
    void scriptKind(const QJsonValue &body, int status = 200)
    {
        m_fixture.server->script("GET", QStringLiteral("quickbooks-providers/list"),
                                 {QJsonObject{{"status", status}, {"body", body}}});
    }

    // Holds the server, the client session and the ids of the two demo companies for all cases.
    QBRunFixture m_fixture;
};

// init() sends the 13 requests, each reply moves the progress on by one, and the last one brings a
// single finished() and the progress back to 0.
void QuickBooksControllerTest::loadBurstCountsThirteenReplies()
{
    QuickBooks controller;
    QList<int> values;
    // Connected before init() so that its reset to 0 is recorded as the first value.
    connect(&controller, &QuickBooks::progressValueChanged, this, [&] { values.append(controller.progressValue()); });
    QSignalSpy finished(&controller, &QuickBooks::finished);
    controller.init(m_fixture.desktopCompany);
    // The maximum is already set when init() returns, before any reply has arrived.
    QCOMPARE(controller.progressMaximum(), 13);
    // Nothing may finish inside init(): a caller that starts to wait afterwards would miss the
    // signal.
    QCOMPARE(finished.count(), 0);
    QVERIFY(finished.wait(30000));
    // Gives a second finished() the chance to show up before the count is checked.
    QCoreApplication::processEvents();
    QCOMPARE(finished.count(), 1);
    QCOMPARE(controller.progressValue(), 0);
    // 0 from init, one step per reply, 0 again from finished.
    QList<int> expected{0};
    for (int i = 1; i <= 13; ++i)
        expected.append(i);
    expected.append(0);
    // Fifteen values in all: 0, then 1 to 13, then 0. A skipped or repeated step fails here.
    QCOMPARE(values, expected);

    QStringList paths;
    for (const QJsonValue &entry : m_fixture.server->journal(QStringLiteral("quickbooks"), "GET"))
        paths.append(entry.toObject().value("path").toString());
    // The kind request is the thirteenth, beside one request for each word.
    QStringList expectedPaths{QStringLiteral("/api/app/quickbooks-providers/list")};
    for (const QString &word : kWords)
        expectedPaths.append(QStringLiteral("/api/app/quickbooks/%1/%2").arg(word).arg(m_fixture.desktopCompany));
    // Requests share connections, so they may reach the server in another order.
    paths.sort();
    expectedPaths.sort();
    QCOMPARE(paths, expectedPaths);
    const QJsonObject kindRequest = m_fixture.server->journal(QStringLiteral("quickbooks-providers/list")).first().toObject();
    const auto query = StandInServer::queryOf(kindRequest);
    QStringList names;
    for (const auto &item : query)
        names.append(item.first);
    // The names are compared in the order they were sent, not sorted, and the next check relies on
    // "fields" being the first.
    QCOMPARE(names, (QStringList{"fields", "search", "skipCount", "showToolTipsAndColors", "limit", "page"}));
    // The controller asks for the type alone; the full set of fields is requested by
    // QuickBooksConfig when it loads.
    QCOMPARE(query.at(0).second, QStringLiteral("type"));
}

void QuickBooksControllerTest::rowsReachTheirLists_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("exportList");
    // The import list that receives the linked row, or -1 when the kind has none.
    QTest::addColumn<int>("importList");
    QTest::addColumn<QStringList>("exported");
    QTest::addColumn<QStringList>("imported");
    // Each reply holds a new row "A" and a linked row "B" (linked to "Q").
    const QStringList both{"A:", "B:Q"};
    // Vendors, customers and accounts show a linked row twice: in the export list, where it can be
    // sent again, and in the import list.
    QTest::newRow("vendors") << "vendors" << int(QuickBooks::Vendors) << int(QuickBooks::ImportVendors) << both << QStringList{"B:Q"};
    QTest::newRow("customers") << "customers" << int(QuickBooks::Customers) << int(QuickBooks::ImportCustomers) << both << QStringList{"B:Q"};
    QTest::newRow("accounts") << "accounts" << int(QuickBooks::Accounts) << int(QuickBooks::ImportAccounts) << both << QStringList{"B:Q"};
    // Invoices are divided instead: "A:" can only be exported, and "B:Q" appears in the import
    // list alone.
    QTest::newRow("invoices") << "invoices" << int(QuickBooks::Invoices) << int(QuickBooks::ImportInvoices) << QStringList{"A:"} << QStringList{"B:Q"};
    // A linked stock order or work order appears in no list, as there is no import list to take
    // it.
    QTest::newRow("stock orders") << "stock-orders" << int(QuickBooks::StockOrders) << -1 << QStringList{"A:"} << QStringList{};
    QTest::newRow("work orders") << "work-orders" << int(QuickBooks::WorkOrders) << -1 << QStringList{"A:"} << QStringList{};
    // From here on the linked row stays in the export list and there is no import counterpart.
    QTest::newRow("carriers") << "carriers" << int(QuickBooks::Carriers) << -1 << both << QStringList{};
    QTest::newRow("drivers") << "drivers" << int(QuickBooks::Drivers) << -1 << both << QStringList{};
    QTest::newRow("settlements") << "settlements" << int(QuickBooks::Settlements) << -1 << both << QStringList{};
    QTest::newRow("staff") << "staff" << int(QuickBooks::Staff) << -1 << both << QStringList{};
    QTest::newRow("parts") << "parts" << int(QuickBooks::Parts) << -1 << both << QStringList{};
    QTest::newRow("services") << "services" << int(QuickBooks::Services) << -1 << both << QStringList{};
}

void QuickBooksControllerTest::rowsReachTheirLists()
{
    QFETCH(QString, word);
    QFETCH(int, exportList);
    QFETCH(int, importList);
    QFETCH(QStringList, exported);
    QFETCH(QStringList, imported);
    // A null link counts as none.
    scriptList(word, QJsonArray{QJsonObject{{"id", 1}, {"name", "A"}, {"qbListId", QJsonValue::Null}}, row("2", "B", "Q")});
    // The other lists answer empty, so that a row found in an import list can only have come from
    // the word under test.
    for (const QString &other : kWords) {
        if (other != word)
            scriptList(other, QJsonArray{});
    }
    QuickBooks controller;
    // Attached before the load, because the tester checks the model's signals and indexes while
    // rows are coming in.
    QAbstractItemModelTester tester(controller.itemsModel(QuickBooks::List(exportList)));
    QVERIFY(load(controller, m_fixture.desktopCompany));
    QCOMPARE(rowsOf(controller.itemsModel(QuickBooks::List(exportList))), exported);
    // Every import list is looked at, so a row that lands in a wrong one is noticed too. The loop
    // needs the import lists to stay together at the end of the enum, just before ListCount.
    for (int list = QuickBooks::ImportVendors; list < QuickBooks::ListCount; ++list)
        QCOMPARE(rowsOf(controller.itemsModel(QuickBooks::List(list))), list == importList ? imported : QStringList());
}

void QuickBooksControllerTest::badRowsAreLeftOut()
{
    // An object instead of a list, rows without id, a very long name, a failure.
    scriptList("vendors", QJsonObject{{"name", "no id"}});
    // Of the three entries only the one with id 7 is usable; the object without an id and the bare
    // number 12 are dropped without disturbing it.
    scriptList("carriers", QJsonArray{QJsonObject{{"name", "no id"}}, row("7", QString(5000, u'x'), ""), 12});
    // Only this list fails.
    scriptList("customers", QJsonObject{{"error", "down"}}, 500);
    QuickBooks controller;
    // The failed and the malformed reply still count towards the 13, otherwise the load would
    // never finish.
    QVERIFY(load(controller, m_fixture.desktopCompany));
    // A single object in place of the array yields no row.
    QCOMPARE(controller.vendorsItemsModel()->rowCount(), 0);
    // The name comes through at its full 5000 characters.
    QCOMPARE(rowsOf(controller.carriersItemsModel()), QStringList{QString(5000, u'x') + u':'});
    QCOMPARE(controller.customersItemsModel()->rowCount(), 0);
    // A list that fails to load is not reported in error(); it merely stays empty.
    QVERIFY(controller.error().isEmpty());
    // The other lists loaded as usual.
    QVERIFY(controller.accountsItemsModel()->rowCount() > 0);
}

void QuickBooksControllerTest::reloadKeepsTheSelection_data()
{
    QTest::addColumn<QList<bool>>("before");
    QTest::addColumn<QList<bool>>("after");
    // The second reply adds row "4" after rows 1 to 3.
    QTest::newRow("some selected") << QList<bool>{true, false, true} << QList<bool>{true, false, true, false};
    // With every row selected the new row "4" joins the selection. As soon as one row is
    // unselected, new rows arrive unselected.
    QTest::newRow("all selected") << QList<bool>{true, true, true} << QList<bool>{true, true, true, true};
    QTest::newRow("none selected") << QList<bool>{false, false, false} << QList<bool>{false, false, false, false};
}

void QuickBooksControllerTest::reloadKeepsTheSelection()
{
    QFETCH(QList<bool>, before);
    QFETCH(QList<bool>, after);
    const QJsonArray first{row("1", "one", ""), row("2", "two", ""), row("3", "three", "")};
    // The same three rows in the same places, followed by one that the first load did not have.
    QJsonArray second = first;
    second.append(row("4", "four", ""));
    scriptList("drivers", first);
    QuickBooks controller;
    QVERIFY(load(controller, m_fixture.desktopCompany));
    // The pointer is taken once and used after the second load as well: a reload refills the model
    // and does not replace it.
    QuickBooksItemsModel *drivers = controller.driversItemsModel();
    // Each flag is set explicitly, so the case does not depend on how rows are selected after a
    // first load.
    for (int i = 0; i < before.size(); ++i)
        drivers->setData(drivers->index(i), before.at(i), QuickBooksItemsModel::SelectedRole);
    // Makes sure the starting selection took effect before the reload is judged.
    QCOMPARE(selectionOf(drivers), before);
    scriptList("drivers", second);
    QVERIFY(load(controller, m_fixture.desktopCompany));
    QCOMPARE(selectionOf(drivers), after);
}

void QuickBooksControllerTest::connectionKind_data()
{
    // The kind held before the load, 0 desktop or 1 online; changes counts the signals the load
    // then emits.
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("status");
    QTest::addColumn<QJsonValue>("items");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("changes");
    const auto items = [](const QJsonValue &type) { return QJsonValue(QJsonArray{QJsonObject{{"type", type}}}); };
    QTest::newRow("online") << 0 << 200 << items("Online") << 1 << 1;
    QTest::newRow("desktop") << 1 << 200 << items("Desktop") << 0 << 1;
    // Any type other than "Online" makes the controller desktop, here another text and a number.
    // QuickBooksConfig differs: it keeps -1 for such a type.
    QTest::newRow("other text") << 1 << 200 << items("Cloud") << 0 << 1;
    QTest::newRow("a number") << 1 << 200 << items(7) << 0 << 1;
    // Without a row nothing is known about the connection, so the current kind stays and no change
    // is signalled.
    QTest::newRow("no row keeps online") << 1 << 200 << QJsonValue(QJsonArray{}) << 1 << 0;
    QTest::newRow("no row keeps desktop") << 0 << 200 << QJsonValue(QJsonArray{}) << 0 << 0;
    // The body names "Desktop", but with status 500 it is not read.
    QTest::newRow("failure keeps online") << 1 << 500 << items("Desktop") << 1 << 0;
}

void QuickBooksControllerTest::connectionKind()
{
    QFETCH(int, start);
    QFETCH(int, status);
    QFETCH(QJsonValue, items);
    QFETCH(int, expected);
    QFETCH(int, changes);
    scriptKind(QJsonObject{{"items", items}}, status);
    QuickBooks controller;
    // Set before the spy exists, so that only changes made by the load are counted.
    controller.setIsOnline(start);
    QSignalSpy changed(&controller, &QuickBooks::isOnlineChanged);
    QVERIFY(load(controller, m_fixture.desktopCompany));
    QCOMPARE(controller.isOnline(), expected);
    QCOMPARE(changed.count(), changes);
}

// The property keeps 0 or 1: setting 5 stores 1, and setting 1 afterwards is no change and gives
// no signal.
void QuickBooksControllerTest::isOnlineStoresWhetherNonZero()
{
    QuickBooks controller;
    QSignalSpy changed(&controller, &QuickBooks::isOnlineChanged);
    // Goes through the property system, as a binding would, and not through the setter directly.
    controller.setProperty("isOnline", 5);
    QCOMPARE(controller.isOnline(), 1);
    controller.setProperty("isOnline", 1);
    QCOMPARE(changed.count(), 1);
    controller.setProperty("isOnline", 0);
    QCOMPARE(controller.isOnline(), 0);
    QCOMPARE(changed.count(), 2);
}

void QuickBooksControllerTest::exportWithNothingSelectedEndsAtOnce()
{
    scriptList("vendors", QJsonArray{row("1", "new", ""), row("2", "linked", "Q")});
    QuickBooks controller;
    QVERIFY(load(controller, m_fixture.desktopCompany));
    // A run that starts: it becomes the current processor.
    controller.vendorsItemsModel()->setCheckedRange({controller.vendorsItemsModel()->index(0)}, false);
    QSignalSpy finished(&controller, &QuickBooks::finished);
    // The load's own requests are dropped, so the journal check at the end sees only what the runs
    // sent.
    m_fixture.server->clearJournal();
    for (const int type : {int(IQBProcessor::None), int(IQBProcessor::New)}) {
        // A QPointer, since the current processor may be null or may be deleted during the call.
        const QPointer<IQBProcessor> before = controller.currentProcessor();
        const int count = finished.count();
        controller.processVendors(type);
        // finished() comes within the call itself. There is no wait here, so a run that ended
        // later would fail the count.
        QCOMPARE(finished.count(), count + 1);
        QCOMPARE(controller.progressValue(), 0);
        // A run with nothing to do does not take the place of the current processor.
        QCOMPARE(controller.currentProcessor(), before.data());
    }
    // Objects released with deleteLater() go only when this event is handled. After it, any
    // processor still found is one that was left behind under the controller.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(controller.findChildren<IQBProcessor *>().size(), 0);
    QCoreApplication::processEvents();
    // Not a single accounting request left the client.
    QCOMPARE(m_fixture.server->journal(QStringLiteral("quickbooks")).size(), 0);
}

void QuickBooksControllerTest::importHandsLinkedRowsOn()
{
    // Record 1 has no link and does not reach the import list, so rows 0 and 1 of that list are
    // records 2 and 3.
    scriptList("vendors", QJsonArray{row("1", "new", ""), row("2", "b", "QB-2"), row("3", "c", "QB-3")});
    QuickBooks controller;
    QVERIFY(load(controller, m_fixture.desktopCompany));
    QuickBooksItemsModel *imports = controller.importVendorsItemsModel();
    imports->setCheckedRange({imports->index(0), imports->index(1)}, false);
    controller.processImportVendors(IQBProcessor::New);
    // The processor is available as soon as the process method returns, while the run itself is
    // still going on.
    IQBProcessor *processor = controller.currentProcessor();
    QVERIFY(qobject_cast<QBImportVendorsProcessor *>(processor));
    // The processor receives record id and accounting id as pairs, which an export run does not
    // need: that one is given plain ids.
    QCOMPARE(processor->importListIds(), (QMap<QString, QString>{{"2", "QB-2"}, {"3", "QB-3"}}));
    QCOMPARE(processor->type(), IQBProcessor::New);
    QSignalSpy finished(&controller, &QuickBooks::finished);
    // Lets the run end before the controller goes out of scope.
    QVERIFY(finished.wait(60000));
}

void QuickBooksControllerTest::errorsAccumulateUntilInit()
{
    QuickBooks controller;
    QVERIFY(load(controller, m_fixture.onlineCompany));
    // The runs need at least one row: with nothing to export they would end before asking for the
    // refused data.
    QVERIFY(controller.carriersItemsModel()->rowCount() > 0);
    // Both runs find the export data refused, each with its own text.
    m_fixture.server->script("GET", QStringLiteral("quickbooks/carriers-export/%1").arg(m_fixture.onlineCompany),
                             {QJsonObject{{"status", 500}, {"body", QJsonObject{{"message", "first refusal"}}}},
                              QJsonObject{{"status", 500}, {"body", QJsonObject{{"message", "second refusal"}}}}});
    // One spy serves both runs, because wait() only looks for a signal newer than the call.
    QSignalSpy finished(&controller, &QuickBooks::finished);
    controller.processCarriers(IQBProcessor::All);
    QVERIFY(finished.wait(60000));
    // Copied now, since the second run makes another processor the current one.
    const QStringList first = controller.currentProcessor()->errors();
    controller.processCarriers(IQBProcessor::All);
    QVERIFY(finished.wait(60000));
    const QStringList second = controller.currentProcessor()->errors();
    QVERIFY(first.join(u' ').contains(QStringLiteral("first refusal")));
    QVERIFY(second.join(u' ').contains(QStringLiteral("second refusal")));
    // error() holds the texts of both runs in the order they ran, one to a line.
    QCOMPARE(controller.error(), (first + second).join(u'\n'));
    QVERIFY(load(controller, m_fixture.onlineCompany));
    // The next load starts with an empty text, so errors last from one init() to the next.
    QCOMPARE(controller.error(), QString());
}

void QuickBooksControllerTest::runsCreateTheirProcessor_data()
{
    // The method's name as text; the case calls it through the meta-object.
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QByteArray>("className");
    QTest::addColumn<int>("list");
    const auto add = [](const char *operation, const char *className, QuickBooks::List list) {
        // The operation also names the row, so a failure shows directly which method is concerned.
        QTest::newRow(operation) << QString::fromLatin1(operation) << QByteArray(className) << int(list);
    };
    add("processVendors", "QBVendorsProcessor", QuickBooks::Vendors);
    add("processCarriers", "QBCarriersProcessor", QuickBooks::Carriers);
    add("processCustomers", "QBCustomersProcessor", QuickBooks::Customers);
    add("processDrivers", "QBDriversProcessor", QuickBooks::Drivers);
    add("processInvoices", "QBInvoicesProcessor", QuickBooks::Invoices);
    add("processSettlements", "QBSettlementsProcessor", QuickBooks::Settlements);
    add("processStaff", "QBStaffProcessor", QuickBooks::Staff);
    add("processParts", "QBPartsProcessor", QuickBooks::Parts);
    add("processServices", "QBServicesProcessor", QuickBooks::Services);
    add("processStockOrders", "QBStockOrdersProcessor", QuickBooks::StockOrders);
    add("processWorkOrders", "QBWorkOrdersProcessor", QuickBooks::WorkOrders);
    add("processAccounts", "QBAccountsProcessor", QuickBooks::Accounts);
    // The last four rows are imports. Their lists come after all export lists in the enum, and the
    // case decides by that order what to check.
    add("processImportVendors", "QBImportVendorsProcessor", QuickBooks::ImportVendors);
    add("processImportCustomers", "QBImportCustomersProcessor", QuickBooks::ImportCustomers);
    add("processImportPaidInvoices", "QBImportPaidInvoicesProcessor", QuickBooks::ImportInvoices);
    add("processImportAccounts", "QBImportAccountsProcessor", QuickBooks::ImportAccounts);
}

void QuickBooksControllerTest::runsCreateTheirProcessor()
{
    QFETCH(QString, operation);
    QFETCH(QByteArray, className);
    QFETCH(int, list);
    // One new and one linked row in every list, so every run has something to take.
    for (const QString &word : kWords)
        scriptList(word, QJsonArray{row("900001", "new", ""), row("900002", "linked", "QB-9")});
    QuickBooks controller;
    QVERIFY(load(controller, m_fixture.desktopCompany));
    // Makes sure there is something to take; an empty list would end the run without creating a
    // processor.
    QVERIFY(controller.itemsModel(QuickBooks::List(list))->rowCount() > 0);
    QSignalSpy finished(&controller, &QuickBooks::finished);
    // The invoice import is started with CompleteOrder, the other fifteen operations with All.
    const int type = list == QuickBooks::ImportInvoices ? IQBProcessor::CompleteOrder : IQBProcessor::All;
    // Called by name with an int, which also proves that the method is invokable from outside C++.
    // A misspelt name or a changed parameter type makes invokeMethod() return false.
    QVERIFY(QMetaObject::invokeMethod(&controller, operation.toLatin1().constData(), Q_ARG(int, type)));
    IQBProcessor *processor = controller.currentProcessor();
    QVERIFY(processor);
    QCOMPARE(QByteArray(processor->metaObject()->className()), className);
    // As a child of the controller the processor cannot outlive it;
    // destroyedDuringADesktopRequest() depends on this.
    QCOMPARE(processor->parent(), &controller);
    QCOMPARE(processor->companyId(), m_fixture.desktopCompany);
    // Exports are given ids, imports the map of links. Only record 900002 is linked, so it is the
    // only key an import may receive.
    if (list < QuickBooks::ImportVendors)
        QVERIFY(!processor->ids().isEmpty());
    else
        QCOMPARE(processor->importListIds().keys(), QStringList{"900002"});
    // The outcome of the run does not matter here, but it has to end before the controller is
    // destroyed.
    QVERIFY(finished.wait(60000));
}

void QuickBooksControllerTest::standInListsTheCompanysRecords()
{
    // A vendor linked for the desktop company only.
    const QJsonArray vendors = m_fixture.server->call("GET", QStringLiteral("vendors/list?limit=0"), {}, m_fixture.admin)
                                   .object().value("items").toArray();
    // With at least two vendors, the full export list and the single linked row cannot have the
    // same size by accident.
    QVERIFY(vendors.size() >= 2);
    const qint64 linked = vendors.at(0).toObject().value("id").toInteger();
    // Creates the link through the server's own interface, as the administrator, so that the lists
    // are filled from stored data and not from a script.
    m_fixture.server->call("POST", QStringLiteral("quickbooks"),
                           QJsonDocument(QJsonObject{{"itemType", "VENDOR"}, {"itemId", linked},
                                                     {"companyId", qint64(m_fixture.desktopCompany)}, {"qbListId", "80000001-1"}})
                               .toJson(),
                           m_fixture.admin);
    QuickBooks controller;
    QVERIFY(load(controller, m_fixture.desktopCompany));
    // The linked vendor is still part of the export list.
    QCOMPARE(controller.vendorsItemsModel()->rowCount(), vendors.size());
    QCOMPARE(controller.importVendorsItemsModel()->rowCount(), 1);
    QCOMPARE(controller.importVendorsItemsModel()->data(controller.importVendorsItemsModel()->index(0),
                                                        QuickBooksItemsModel::QBListIdRole).toString(),
             QStringLiteral("80000001-1"));
    // The export list starts with the same vendor as the server's own list, which is the one that
    // was linked.
    QCOMPARE(controller.vendorsItemsModel()->data(controller.vendorsItemsModel()->index(0), QuickBooksItemsModel::NameRole),
             vendors.at(0).toObject().value("name").toVariant());
    QCOMPARE(controller.isOnline(), 0);
    // Every kind has demo records to show.
    for (const QuickBooks::List list : {QuickBooks::Carriers, QuickBooks::Customers, QuickBooks::Drivers,
                                        QuickBooks::Staff, QuickBooks::Accounts})
        QVERIFY2(controller.itemsModel(list)->rowCount() > 0, qPrintable(QString::number(list)));
    // The same controller now changes company: the kind becomes online, and the import list
    // empties because the link belongs to the desktop company.
    QVERIFY(load(controller, m_fixture.onlineCompany));
    QCOMPARE(controller.isOnline(), 1);
    QCOMPARE(controller.importVendorsItemsModel()->rowCount(), 0);

    // Each company lists its own accounts (and those of no company), never another's.
    const QJsonArray accounts = m_fixture.server->call("GET", QStringLiteral("accounts/list?limit=0&sort=id&fields=id,companyId"),
                                                       {}, m_fixture.admin).object().value("items").toArray();
    for (const uint company : {m_fixture.desktopCompany, m_fixture.onlineCompany}) {
        QStringList own;
        for (const QJsonValue &account : accounts) {
            const qint64 owner = account.toObject().value("companyId").toInteger();
            // An account without a company reads as 0 here and is expected in the list of either
            // company.
            if (owner == 0 || owner == qint64(company))
                own.append(QString::number(account.toObject().value("id").toInteger()));
        }
        QVERIFY(load(controller, company));
        // The second condition demands at least one account that this company must not see; if all
        // were its own, the comparison below would prove nothing.
        QVERIFY(!own.isEmpty() && own.size() < accounts.size());
        // The ids are compared in order, which is why the accounts were requested sorted by id.
        QCOMPARE(controller.accountsItemsModel()->selectedIds(IQBProcessor::All), own);
    }
}

void QuickBooksControllerTest::listsOpenToTheAccountingRightAlone()
{
    const QString email = QStringLiteral("bookkeeper-only@northwind.example");
    // A user whose only right is the accounting one, so no other right can be what opens the
    // lists.
    m_fixture.server->saveUser(
        {{"email", email},
         {"password", m_fixture.server->demoPassword()},
         {"tenants", QJsonArray{QJsonObject{{"id", StandInServer::kFreightTenant},
                                            {"userType", 1},
                                            {"rights", RightsChecker::rightsToHex({RightsChecker::QuickBooks})}}}}});
    const QJsonObject granted =
        m_fixture.server->signIn(email, m_fixture.server->demoPassword(), QLatin1String(StandInServer::kFreightTenant));
    QVERIFY(!granted.isEmpty());
    // The client keeps its session but sends this user's tokens from now on.
    m_fixture.session->manager()->setTokens(granted.value("token").toObject());
    QuickBooks controller;
    QVERIFY(load(controller, m_fixture.desktopCompany));
    // The status has to be read from the journal: a refused list would only stay empty, without
    // any text in error().
    for (const QJsonValue &entry : m_fixture.server->journal(QStringLiteral("quickbooks")))
        QCOMPARE(entry.toObject().value("status").toInt(), 200);
    QVERIFY(controller.vendorsItemsModel()->rowCount() > 0);
    QVERIFY(controller.driversItemsModel()->rowCount() > 0);
    // An invoice is in one of the two lists depending on its link, so only the sum tells whether
    // any arrived.
    QVERIFY(controller.invoicesItemsModel()->rowCount() + controller.importInvoicesItemsModel()->rowCount() > 0);
}

// Vendors and invoices of the desktop demo company through the real tallyport:
// what was exported counts as linked after the reload.
void QuickBooksControllerTest::desktopExportThroughTheProxy()
{
    QuickBooks controller;
    QVERIFY(load(controller, m_fixture.desktopCompany));
    const int vendors = controller.vendorsItemsModel()->rowCount();
    const int newVendors = controller.vendorsItemsModel()->selectedIds(IQBProcessor::New).size();
    // This list leaves out linked invoices, so its row count is the number of new ones.
    const int newInvoices = controller.invoicesItemsModel()->rowCount();
    QVERIFY(newVendors > 0);
    QVERIFY(newInvoices > 0);
    QSignalSpy finished(&controller, &QuickBooks::finished);
    controller.processVendors(IQBProcessor::New);
    QVERIFY(finished.wait(120000));
    // Has to be read before processInvoices() puts another processor in its place.
    const QStringList vendorErrors = controller.currentProcessor()->errors();
    controller.processInvoices(IQBProcessor::New);
    QVERIFY(finished.wait(120000));
    // Covers both runs, and is kept here because the load that follows clears it.
    const QString errors = controller.error();
    QVERIFY(load(controller, m_fixture.desktopCompany));
    // Exporting a vendor links it but does not take it out of the export list.
    QCOMPARE(controller.vendorsItemsModel()->rowCount(), vendors);
    // Each refused vendor leaves one error and stays new. Were 5 vendors sent and 1 refused, 1
    // would remain new and 4 would be in the import list.
    QCOMPARE(controller.vendorsItemsModel()->selectedIds(IQBProcessor::New).size(), vendorErrors.size());
    QCOMPARE(controller.importVendorsItemsModel()->rowCount(), vendors - vendorErrors.size());
    // Every invoice either moved to the linked list or was refused with a text.
    const int exported = controller.importInvoicesItemsModel()->rowCount();
    // An empty linked list is acceptable only when a text explains it.
    QVERIFY2(exported > 0 || !errors.isEmpty(), qPrintable(errors));
    // No invoice may vanish or be listed twice: those still new and those now linked add up to the
    // number before the run.
    QCOMPARE(controller.invoicesItemsModel()->rowCount() + exported, newInvoices);
}

// The page closed while a desktop request is on its way: the controller and its
// processor go, the proxy's late answer finds nobody, and a new controller works.
void QuickBooksControllerTest::destroyedDuringADesktopRequest()
{
    // Makes the proxy hold back its answer, which leaves time to destroy the controller in
    // between.
    m_fixture.scriptProxy({QStringLiteral("wait process 800")});
    // Held by pointer so that it can be destroyed in the middle of the case.
    auto controller = std::make_unique<QuickBooks>();
    QVERIFY(load(*controller, m_fixture.desktopCompany));
    // With nothing to send the run would end at once and never reach the proxy.
    QVERIFY(!controller->vendorsItemsModel()->selectedIds(IQBProcessor::All).isEmpty());
    QSignalSpy maximum(controller.get(), &QuickBooks::progressMaximumChanged);
    controller->processVendors(IQBProcessor::All);
    // initialized: the requests are built and the first one goes to the proxy.
    QVERIFY(maximum.wait(30000));
    // A QPointer becomes null when the processor is destroyed, which is the only way to see its
    // end from here.
    QPointer<IQBProcessor> processor = controller->currentProcessor();
    controller.reset();
    // The processor is gone as soon as the controller is, with no turn of the event loop needed.
    QVERIFY(processor.isNull());
    // The request is carried out on the global thread pool and goes on without its owner. Waiting
    // for it makes sure the late answer has been produced before the events are handled.
    QVERIFY(QThreadPool::globalInstance()->waitForDone(20000));
    // Delivers whatever the worker has posted; a handler that still used the destroyed objects
    // would show itself here.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Removes the delay, so that the next controller and later cases meet a proxy that answers
    // normally.
    m_fixture.scriptProxy({});
    // A second controller in the same process shows that the interrupted run left nothing behind
    // that blocks a load.
    QuickBooks next;
    QVERIFY(load(next, m_fixture.desktopCompany));
    QVERIFY(next.vendorsItemsModel()->rowCount() > 0);
}

// No display is needed: the controller and its models run on a QCoreApplication.
QTEST_GUILESS_MAIN(QuickBooksControllerTest)
#include "tst_qbcontroller.moc"
