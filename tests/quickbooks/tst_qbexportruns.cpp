// The export runs of the list records against the stand-in over real HTTP, each
// in both editions: QuickBooks Online played by the stand-in, QuickBooks desktop
// through the real tallyport. The processor base (gate, export data, order, the
// common answer rule, links), the six list kinds and a vendor editor's actions.
#include "qbrunfixture.h"

#include "editmodelwaits.h"
#include "gui/models/quickbooks/qbaccount.h"
#include "gui/models/quickbooks/qbaccountquery.h"
#include "gui/models/quickbooks/qbimportreaders.h"
#include "gui/models/quickbooks/qbvendor.h"
#include "gui/models/quickbooks/qbvendorquery.h"
#include "gui/models/vendors/vendormodel.h"
#include "gui/tools/quickbooks/qbaccountsprocessor.h"
#include "gui/tools/quickbooks/qbcarriersprocessor.h"
#include "gui/tools/quickbooks/qbcustomersprocessor.h"
#include "gui/tools/quickbooks/qbdriversprocessor.h"
#include "gui/tools/quickbooks/qbimportvendorsprocessor.h"
#include "gui/tools/quickbooks/qbstaffprocessor.h"
#include "gui/tools/quickbooks/qbvendorsprocessor.h"
#include "testwaits.h"

#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <QThreadPool>

namespace {

// Item type numbers that f.links() takes to pick the stored links of one kind. Requests name the
// type as text instead: a link posted with "VENDOR" is read back under kVendor, so number and text
// have to stand for the same type.
constexpr int kVendor = 13;
constexpr int kAccount = 5;

// A vendors export that counts its export data replies and can unlink with any item type.
class ProbedVendors : public QBVendorsProcessor
{
public:
    // Both counters are static so that they outlive a processor: deletedWhileOutstanding()
    // destroys one and goes on reading them. All objects of the class share them, so a test that
    // relies on them sets them to 0 first.
    static inline int dataReplies = 0;
    // Requests handed to the request processor.
    static inline int sent = 0;

    // Opens the base's unlinkItem() to a type of the test's choosing. removeItem() takes no type,
    // so unlink() needs this way in to pass NONE.
    void unlinkAs(uint companyId, const QString &id, ItemType itemType) { unlinkItem(companyId, id, itemType); }

protected:
    void handleData(const HttpResult &result) override
    {
        // Counted before the base sees the reply, so a reply that reaches the object counts even
        // if the base ends the run on it.
        ++dataReplies;
        QBVendorsProcessor::handleData(result);
    }
    void processNext() override
    {
        // The count goes up after the base call has returned. A test that sees 1 therefore knows
        // that the first call is complete and not merely begun.
        QBVendorsProcessor::processNext();
        ++sent;
    }
};

// Creates the processor that listRows() runs for the kind named in its table; the caller owns it.
// Text that matches none of the five names gives the accounts export, so a new kind needs its own
// branch above the last return.
std::unique_ptr<IQBProcessor> processorOf(const QString &kind)
{
    if (kind == QLatin1String("vendors"))
        return std::make_unique<QBVendorsProcessor>();
    if (kind == QLatin1String("carriers"))
        return std::make_unique<QBCarriersProcessor>();
    if (kind == QLatin1String("customers"))
        return std::make_unique<QBCustomersProcessor>();
    if (kind == QLatin1String("drivers"))
        return std::make_unique<QBDriversProcessor>();
    if (kind == QLatin1String("staff"))
        return std::make_unique<QBStaffProcessor>();
    return std::make_unique<QBAccountsProcessor>();
}

// A value at a dotted path of a JSON object as text; null when absent.
QString at(const QJsonObject &object, const QString &path)
{
    // A missing part needs no check of its own: toObject() of anything but an object is an empty
    // object, and value() of that is undefined. With no SalesTermRef in the body,
    // "SalesTermRef.value" passes through undefined twice and ends as a null text.
    QJsonValue value = object;
    for (const QString &part : path.split(QLatin1Char('.')))
        value = value.toObject().value(part);
    // Going through QVariant turns booleans into "true" or "false", which lets the tables state
    // all expectations as text. Without the test for undefined, an absent key could not be told
    // apart on purpose from a value that has no text.
    return value.isUndefined() ? QString() : value.toVariant().toString();
}

} // namespace

// One fixture serves the whole program: it is started once in initTestCase(), and startCase() runs
// before each test function and again before each row of a data table. Most tests script an answer
// or create records, run a processor through f.run(), and then compare the signals it recorded
// with the server's journal and stored links.
class QBExportRunsTest : public QObject
{
    Q_OBJECT

    QBRunFixture f;
    // Counts up over the whole program and is not reset between rows, so records left by one row
    // cannot share a name with those of a later one.
    int serial = 0;

    // The first call in the row "online" with the stem "Order A" gives "Order A 1 online" if
    // nothing was numbered before. Two calls with the same stem give two different names, so a
    // test that needs the name again has to keep it.
    QString unique(const QString &stem) { return QStringLiteral("%1 %2 %3").arg(stem).arg(++serial).arg(QTest::currentDataTag()); }
    uint newVendor(const QString &name) { return f.create(QStringLiteral("vendors"), {{"name", name}, {"active", true}}); }
    void scriptRows(const QString &kind, uint company, const QJsonArray &rows)
    {
        // Scripts the GET form alone. That is enough here because the callers ask for a single id,
        // and exportDataRequest() shows that up to 500 ids travel in the query.
        f.server->script("GET", QStringLiteral("quickbooks/%1-export/%2").arg(kind).arg(company), {answer(200, rows)});
    }
    // The first record of the demo tenant's collection.
    uint firstOf(const QString &collection) const
    {
        // Sorted by id and cut to one entry, so this is the lowest id and stays the same however
        // many records the tests add. An empty collection would give 0, because each step falls
        // back to an undefined value or an empty object.
        return uint(f.server->call("GET", collection + QStringLiteral("/list?limit=1&sort=id"), {}, f.admin)
                        .object().value("items").toArray().first().toObject().value("id").toInteger());
    }
    QJsonArray linkPosts() const
    {
        // Collects the requests that stored a link. The whole path is compared so that posts to
        // longer addresses, such as quickbooks/remove-item, are not counted among them.
        QJsonArray posts;
        for (const QJsonValue &entry : f.server->journal(QStringLiteral("quickbooks"), "POST")) {
            if (entry.toObject().value("path").toString() == QLatin1String("/api/app/quickbooks"))
                posts.append(entry);
        }
        return posts;
    }
    // The vendors of QuickBooks under the name.
    QList<QBVendor *> vendorsNamed(uint company, const QString &name)
    {
        // The query is handed over by address and has to live until the answer has been read,
        // which the single return expression ensures. The vendors returned belong to the caller;
        // both callers free them with a scope guard.
        QBVendorQuery query;
        query.name = name;
        return readVendors(f.send(company, &query));
    }

private slots:
    // The server may not exist yet if the start fails early, so its error text is read only after
    // a check of the pointer.
    void initTestCase() { QVERIFY2(f.start(), qPrintable(f.server ? f.server->errorString() : QString())); }
    void init() { QVERIFY(f.startCase()); }

    void gate_data();
    void gate();
    void startsWithoutWork();
    void exportDataRequest_data();
    void exportDataRequest();
    void sendOrderAndLinks_data();
    void sendOrderAndLinks();
    void refusedRecordThenNext_data();
    void refusedRecordThenNext();
    void unsavedLink();
    void noCompanyFile();
    void unlink_data();
    void unlink();
    void deletedWhileOutstanding_data();
    void deletedWhileOutstanding();
    void badExportData_data();
    void badExportData();

    void listRows_data();
    void listRows();
    void exportRowsOfTheStandIn();
    void accountsInTwoPasses_data();
    void accountsInTwoPasses();

    void vendorEditor_data();
    void vendorEditor();
};

// --- the processor base ---

void QBExportRunsTest::gate_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("error");
    // This text is the run's own message for a company that has no connection. The one in the next
    // row comes from the scripted 500 answer and has to arrive unchanged.
    QTest::newRow("no connection") << "company" << "Error: Quickbooks is not connected in Preferences";
    QTest::newRow("connections not readable") << "list" << "Connections are down";
}

// A company without a usable connection ends the run with the connection's message
// alone: no export data, no initialized.
void QBExportRunsTest::gate()
{
    QFETCH(QString, failure);
    QFETCH(QString, error);
    uint company = f.onlineCompany;
    // The two rows break different things: here the company is new and has no connection, while
    // the other row keeps the connected company and makes the list of connections itself fail.
    if (failure == QLatin1String("company"))
        company = f.create(QStringLiteral("companies"), {{"name", unique("Unconnected")}, {"active", true}});
    else
        f.server->script("GET", QStringLiteral("quickbooks-providers/list"),
                         {answer(500, QJsonObject{{"message", "Connections are down"}})});
    QBVendorsProcessor processor;
    const QBRunFixture::Run run = f.run(processor, [&] { processor.process(company, {QString::number(firstOf("vendors"))}); });
    QCOMPARE(run.finished, 1);
    QCOMPARE(run.errors, QStringList{error});
    // A run that gets past the connection reports initialized even when its export data fails,
    // with 0 as badExportData() shows. An empty list therefore proves that this run stopped before
    // that point.
    QVERIFY(run.initialized.isEmpty());
    QVERIFY(f.server->journal(QStringLiteral("vendors-export")).isEmpty());
}

// No ids and an Existing import of nothing end before the call returns; an empty
// id and a New import of nothing still load the connection.
void QBExportRunsTest::startsWithoutWork()
{
    QBVendorsProcessor none;
    QBRunFixture::Run run = f.run(none, [&] { none.process(f.onlineCompany, {}); });
    // finishedAtOnce tells an end inside the call from one that comes later through the event
    // loop. A caller that connects to the signal after starting the run would miss the first kind.
    QVERIFY(run.finishedAtOnce);
    QBImportVendorsProcessor existing;
    run = f.run(existing, [&] { existing.processImport(f.onlineCompany, {}, IQBProcessor::Existing); });
    QVERIFY(run.finishedAtOnce);
    QVERIFY(f.server->journal(QStringLiteral("quickbooks")).isEmpty());

    QBVendorsProcessor empty;
    // An empty id is still one id: it makes a list of one entry, not an empty list, and so goes
    // out as "ids=" with nothing after it. No record matches, hence the 0 for initialized.
    run = f.run(empty, [&] { empty.processItem(f.onlineCompany, QString()); });
    QVERIFY(!run.finishedAtOnce);
    QCOMPARE(run.finished, 1);
    QCOMPARE(run.initialized, QList<int>{0});
    const QJsonArray asked = f.server->journal(QStringLiteral("vendors-export"), "GET");
    QCOMPARE(asked.size(), 1);
    QCOMPARE(StandInServer::queryOf(asked.first()), (QList<QPair<QString, QString>>{{"ids", ""}}));

    // The run before has already asked for the connections. Without emptying the journal, the
    // count of one request at the end of this test would include it.
    f.server->clearJournal();
    f.server->script("POST", QStringLiteral("quickbooks/vendors-import/%1/bulk").arg(f.onlineCompany),
                     {answer(200, QJsonObject{{"errorMessages", QJsonArray()}})});
    QBImportVendorsProcessor fresh;
    // The same empty list ends at once for Existing and goes to the server for New: the choice of
    // import, not the list, decides whether there is work.
    run = f.run(fresh, [&] { fresh.processImport(f.onlineCompany, {}, IQBProcessor::New); });
    QVERIFY(!run.finishedAtOnce);
    QCOMPARE(f.server->journal(QStringLiteral("quickbooks-providers/list"), "GET").size(), 1);
}

// The two rows sit on either side of the limit. The last count that fits into the query is 500;
// one more id moves the whole list into a JSON body.
void QBExportRunsTest::exportDataRequest_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("post");
    QTest::newRow("500 ids: query items") << 500 << false;
    QTest::newRow("501 ids: a body") << 501 << true;
}

void QBExportRunsTest::exportDataRequest()
{
    QFETCH(int, count);
    QFETCH(bool, post);
    QStringList ids;
    // Six digits each, so the lengths are even: 500 items of the form ids=100000 with 499
    // separators make a query of 5499 characters.
    for (int i = 0; i < count; ++i)
        ids.append(QString::number(100000 + i));
    // The method is left open so that either form gets this answer; the journal then shows which
    // one was used. The empty array keeps the run from sending anything on to QuickBooks.
    f.server->script("*", QStringLiteral("quickbooks/vendors-export/%1").arg(f.onlineCompany), {answer(200, QJsonArray())});
    QBVendorsProcessor processor;
    const QBRunFixture::Run run = f.run(processor, [&] { processor.process(f.onlineCompany, ids); });
    QCOMPARE(run.errors, QStringList());
    const QJsonArray calls = f.server->journal(QStringLiteral("vendors-export"));
    QCOMPARE(calls.size(), 1);
    const QJsonObject call = calls.first().toObject();
    QCOMPARE(call.value("method").toString(), QLatin1String(post ? "POST" : "GET"));
    const QList<QPair<QString, QString>> query = StandInServer::queryOf(call);
    // The ids must travel in one place only. In the body they stay texts, in the order given, and
    // the query has to be empty; in the query each id is an item of its own under the repeated
    // name "ids".
    if (post) {
        QVERIFY(query.isEmpty());
        QJsonArray sent;
        for (const QString &id : ids)
            sent.append(id);
        QCOMPARE(StandInServer::bodyOf(call), (QJsonObject{{"ids", sent}}));
    } else {
        QCOMPARE(query.size(), count);
        QCOMPARE(query.first(), (QPair<QString, QString>{"ids", ids.first()}));
        QCOMPARE(query.last(), (QPair<QString, QString>{"ids", ids.last()}));
    }
}

void QBExportRunsTest::sendOrderAndLinks_data()
{
    QTest::addColumn<bool>("online");
    QTest::newRow("online") << true;
    QTest::newRow("desktop") << false;
}

// Rows listed c, a, b and a again go out as a (its later row), b, c; each new
// link is stored with its body before handled, and listIds holds them.
void QBExportRunsTest::sendOrderAndLinks()
{
    QFETCH(bool, online);
    const uint company = f.company(online);
    const QString first = unique("Order A");
    // Created in this order, the records get rising ids, a below b below c. The expected order of
    // sending rests on that, since the rows are scripted in a different one.
    const uint a = newVendor(first);
    const uint b = newVendor(unique("Order B"));
    const uint c = newVendor(unique("Order C"));
    const QString replaced = first + QStringLiteral(" Second");
    const auto row = [](uint id, const QString &name) {
        // An empty qbListId marks a record that has no link yet, so each of the three is added to
        // QuickBooks and gets a new link.
        return QJsonObject{{"id", int(id)}, {"name", name}, {"active", true}, {"qbListId", ""}};
    };
    // unique() numbers each call, so the rows of b and c carry other names than the records made
    // above. That does no harm: these two are compared by id, and only a is looked up by name
    // later.
    scriptRows(QStringLiteral("vendors"), company,
               {row(c, unique("Order C")), row(a, first), row(b, unique("Order B")), row(a, replaced)});
    QBVendorsProcessor processor;
    QList<int> linksWhenHandled;
    // Counts the links stored at the moment of each signal. A link posted after its record's
    // signal would show as 0, 1, 2 where the test wants 1, 2, 3.
    connect(&processor, &IQBProcessor::handled, this, [&] { linksWhenHandled.append(int(linkPosts().size())); });
    // Only a is asked for, but the run follows the rows of the answer, not the ids requested: four
    // rows with three different ids, so initialized reports 3.
    const QBRunFixture::Run run = f.run(processor, [&] { processor.process(company, {QString::number(a)}); });
    QCOMPARE(run.errors, QStringList());
    QCOMPARE(run.initialized, QList<int>{3});
    QCOMPARE(run.handled, (QList<uint>{a, b, c}));
    QCOMPARE(linksWhenHandled, (QList<int>{1, 2, 3}));

    const QJsonArray posts = linkPosts();
    const QHash<uint, QString> stored = f.links(kVendor, company);
    QCOMPARE(processor.listIds().size(), 3);
    for (uint id : {a, b, c}) {
        QVERIFY(!processor.listIds().value(id).isEmpty());
        QCOMPARE(stored.value(id), processor.listIds().value(id));
    }
    // a is sent first, so the first post is its link. The ids go as numbers, the type as text, and
    // qbListId is the id that QuickBooks has just given.
    QCOMPARE(StandInServer::bodyOf(posts.first()),
             (QJsonObject{{"itemType", "VENDOR"}, {"itemId", int(a)}, {"companyId", int(company)},
                          {"qbListId", processor.listIds().value(a)}}));
    // The later row of a is the one QuickBooks got.
    const QList<QBVendor *> vendors = vendorsNamed(company, replaced);
    // QCOMPARE leaves the function when it fails, so the vendors are freed by a guard and not at
    // the end. The guard holds a reference to the list, which is declared before it and so
    // outlives it.
    const auto cleanup = qScopeGuard([&vendors] { qDeleteAll(vendors); });
    QCOMPARE(vendors.size(), 1);
    QCOMPARE(vendors.first()->id, processor.listIds().value(a));
}

void QBExportRunsTest::refusedRecordThenNext_data()
{
    QTest::addColumn<bool>("online");
    QTest::addColumn<QString>("missing");
    QTest::addColumn<bool>("refused");
    // Online an update of an entity QuickBooks lacks is refused; the desktop
    // proxy adds the lost entity again, which takes the record's new link; a
    // name the company file holds is refused there.
    QTest::newRow("online, entity missing") << true << "999999" << true;
    QTest::newRow("desktop, entity missing") << false << "80009999-1700000000" << false;
    // An empty id selects the other set-up in the test: no link is stored, and a vendor of the
    // same name is put into the company file first.
    QTest::newRow("desktop, name taken") << false << "" << true;
}

// A record QuickBooks refuses adds the kind's message and keeps its link; the
// next record is still exported.
void QBExportRunsTest::refusedRecordThenNext()
{
    QFETCH(bool, online);
    QFETCH(QString, missing);
    QFETCH(bool, refused);
    const uint company = f.company(online);
    const QString name = unique("Refused");
    const uint first = newVendor(name);
    const uint next = newVendor(unique("Next"));
    if (missing.isEmpty()) {
        // Sent straight to QuickBooks and not through an export, so the name is taken there while
        // the record itself still has no link. The export therefore tries to add it and meets the
        // existing name.
        QBVendor taken;
        taken.name = name;
        QVERIFY(f.send(company, &taken));
    } else {
        // Gives the record a link to an entity that QuickBooks does not have, so the export
        // attempts an update and not an add.
        f.server->callJson("POST", QStringLiteral("quickbooks"),
                           {{"itemType", "VENDOR"}, {"itemId", int(first)}, {"companyId", int(company)}, {"qbListId", missing}},
                           f.admin);
    }
    QBVendorsProcessor processor;
    const QBRunFixture::Run run =
        f.run(processor, [&] { processor.process(company, {QString::number(first), QString::number(next)}); });
    // handled means that the run is done with a record, not that it was accepted: the first one is
    // reported in the refused rows too.
    QCOMPARE(run.handled, (QList<uint>{first, next}));
    const QHash<uint, QString> links = f.links(kVendor, company);
    QVERIFY(links.contains(next));
    // Here the lost entity was added again. The old link must have been replaced by the id of the
    // new entity, with no error reported.
    if (!refused) {
        QCOMPARE(run.errors, QStringList());
        QVERIFY(!links.value(first).isEmpty());
        QVERIFY(links.value(first) != missing);
        return;
    }
    QCOMPARE(run.errors.size(), 1);
    // The code is matched as any text without blanks, since the two editions give codes of their
    // own; what counts is the record's id in front and a message that is not empty.
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^Vendor %1\\. Error (\\S+): (.+)$").arg(first)).match(run.errors.first());
    QVERIFY2(match.hasMatch(), qPrintable(run.errors.first()));
    // Covers both refused rows: the stored link is still the one set up above, or there is none. A
    // missing entry of the hash gives a null text, which equals the empty id of the row "name
    // taken".
    QCOMPARE(links.value(first), missing);
}

// A desktop export before a company file is chosen: every record says why and none
// is linked.
void QBExportRunsTest::noCompanyFile()
{
    const uint company = f.desktopCompany;
    // The chosen file is a local setting with the company's id in its key. Emptying it puts this
    // company back to the state before a choice was made and leaves other companies alone.
    ConfigurationManager::instance().setLocalValue(QStringLiteral("QuickBooksCompanyFile_%1").arg(company), QString());
    const uint first = newVendor(unique("Unfiled"));
    const uint next = newVendor(unique("Unfiled"));
    QBVendorsProcessor processor;
    const QBRunFixture::Run run =
        f.run(processor, [&] { processor.process(company, {QString::number(first), QString::number(next)}); });
    QCOMPARE(run.handled, (QList<uint>{first, next}));
    QCOMPARE(run.errors.size(), 2);
    // The errors come in the order of sending, so the first belongs to the lower id. Start and end
    // are checked separately, which leaves the edition's own code in the middle open.
    for (qsizetype i = 0; i < run.errors.size(); ++i) {
        const QString &error = run.errors.at(i);
        QVERIFY2(error.startsWith(QStringLiteral("Vendor %1.").arg(i == 0 ? first : next)), qPrintable(error));
        QVERIFY2(error.endsWith(QStringLiteral("No company file is open.")), qPrintable(error));
    }
    const QHash<uint, QString> links = f.links(kVendor, company);
    QVERIFY(!links.contains(first));
    QVERIFY(!links.contains(next));
}

// A link that cannot be stored after its resends is reported, so that nobody
// exports the record a second time unknowingly; the run goes on.
void QBExportRunsTest::unsavedLink()
{
    const uint vendor = newVendor(unique("Unsaved"));
    // The failure has to last through the first try and its resends. If a later try went through,
    // the link would be stored and there would be no error left to compare.
    f.server->script("POST", QStringLiteral("quickbooks"), {answer(500, QJsonObject{{"message", "Links are down"}})}, true);
    QBVendorsProcessor processor;
    const QBRunFixture::Run run = f.run(processor, [&] { processor.process(f.onlineCompany, {QString::number(vendor)}); });
    // The processor keeps the new id although the server could not store it. This is the only
    // place from which the test can learn the id that the message must name.
    const QString qbId = processor.listIds().value(vendor);
    QVERIFY(!qbId.isEmpty());
    QCOMPARE(run.handled, QList<uint>{vendor});
    QCOMPARE(run.errors, QStringList{QStringLiteral("Vendor %1. Exported to QuickBooks as %2, but the link could not be saved: "
                                                    "Links are down").arg(vendor).arg(qbId)});
    const QJsonArray posts = linkPosts();
    // One first try and three resends.
    QCOMPARE(posts.size(), 4);
    // The same key on all four posts lets a server recognise them as one request. With a new key
    // for each, a post whose answer was lost could be carried out twice.
    const QString key = headerOf(posts.first(), QStringLiteral("Idempotency-Key"));
    QVERIFY(!key.isEmpty());
    for (const QJsonValue &post : posts)
        QCOMPARE(headerOf(post, QStringLiteral("Idempotency-Key")), key);
}

void QBExportRunsTest::unlink_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QStringList>("errors");
    QTest::newRow("no item type") << "none" << QStringList();
    // A list with one empty text differs from an empty list. The first says that an unlink was
    // asked for and succeeded, the second that nothing was done at all.
    QTest::newRow("linked") << "linked" << QStringList{QString()};
    QTest::newRow("unknown company") << "company" << QStringList{"There is no invoicing company 99999."};
    QTest::newRow("after a failed run") << "after" << QStringList{"Error: Quickbooks is not connected in Preferences", QString()};
}

// NONE unlinks nothing; a good unlink leaves one empty text; a refusal its
// message; an unlink does not empty what was there.
void QBExportRunsTest::unlink()
{
    QFETCH(QString, mode);
    QFETCH(QStringList, errors);
    const uint vendor = newVendor(unique("Unlinked"));
    // The link is stored directly with a made-up id. No such vendor is needed in QuickBooks, since
    // unlinking is a request to the server about the link alone.
    f.server->callJson("POST", QStringLiteral("quickbooks"),
                       {{"itemType", "VENDOR"}, {"itemId", int(vendor)}, {"companyId", int(f.onlineCompany)}, {"qbListId", "77"}},
                       f.admin);
    // Makes sure that the link is there to begin with; otherwise the check at the end that it has
    // gone would hold without any unlink.
    QCOMPARE(f.links(kVendor, f.onlineCompany).value(vendor), QStringLiteral("77"));
    f.server->clearJournal();
    ProbedVendors processor;
    if (mode == QLatin1String("after")) {
        const uint unconnected = f.create(QStringLiteral("companies"), {{"name", unique("Unconnected")}});
        // The result is dropped on purpose: the message stays in the processor, and the second run
        // on the same object then has to show it in front of its own empty text.
        f.run(processor, [&] { processor.process(unconnected, {QString::number(vendor)}); });
    }
    // The link was stored for the online company, so the request for company 99999 is refused and
    // the link must survive it.
    const uint company = mode == QLatin1String("company") ? 99999 : f.onlineCompany;
    const QBRunFixture::Run run = f.run(processor, [&] {
        if (mode == QLatin1String("none"))
            processor.unlinkAs(company, QString::number(vendor), IQBProcessor::NONE);
        else
            processor.removeItem(company, QString::number(vendor));
    });
    QCOMPARE(run.finished, 1);
    QCOMPARE(run.errors, errors);
    const QJsonArray calls = f.server->journal(QStringLiteral("quickbooks/remove-item"), "POST");
    QCOMPARE(calls.size(), mode == QLatin1String("none") ? 0 : 1);
    // The link is still there in the rows "none" and "company" and gone in the other two; a failed
    // run beforehand does not stop the unlink.
    QCOMPARE(f.links(kVendor, f.onlineCompany).contains(vendor), mode != QLatin1String("linked") && mode != QLatin1String("after"));
    if (mode == QLatin1String("linked"))
        QCOMPARE(StandInServer::bodyOf(calls.first()),
                 (QJsonObject{{"itemType", "VENDOR"}, {"itemId", int(vendor)}, {"companyId", int(f.onlineCompany)}}));
}

void QBExportRunsTest::deletedWhileOutstanding_data()
{
    QTest::addColumn<bool>("desktop");
    QTest::newRow("export data") << false;
    QTest::newRow("desktop request") << true;
}

// A processor deleted with its export data or its desktop request outstanding is
// never called; a processor started after it, whose own answer comes later, runs whole.
void QBExportRunsTest::deletedWhileOutstanding()
{
    QFETCH(bool, desktop);
    const uint company = f.company(!desktop);
    const uint vendor = newVendor(unique("Outstanding"));
    // The counters keep their values from earlier rows, and the wait below looks for exactly 1.
    ProbedVendors::dataReplies = 0;
    ProbedVendors::sent = 0;
    // Online, the first answer is held back 300 ms for the processor to be deleted and the second
    // 900 ms for the one started after it. The late answer to the deleted one thus falls due while
    // the other is still waiting, which is when a mix-up would show.
    if (desktop)
        f.scriptProxy({QStringLiteral("wait process 600")});
    else
        f.server->script("GET", QStringLiteral("quickbooks/vendors-export/%1").arg(company),
                         {QJsonObject{{"pass", true}, {"delayMs", 300}}, QJsonObject{{"pass", true}, {"delayMs", 900}}});
    auto doomed = std::make_unique<ProbedVendors>();
    doomed->process(company, {QString::number(vendor)});
    if (desktop) {
        // The vendor went to the proxy.
        QTRY_VERIFY_WITH_TIMEOUT(ProbedVendors::sent == 1, 20000);
    } else {
        // The request must have reached the server before the processor is deleted, or nothing
        // would be outstanding and the test would prove nothing.
        QTRY_VERIFY_WITH_TIMEOUT(!f.server->journal(QStringLiteral("vendors-export")).isEmpty(), 20000);
    }
    // On the desktop the export data has already come in, which gives 1; online it is still held
    // back, which gives 0. Taking the count here lets one check serve both: 2 or 1 at the end.
    const int repliesBefore = ProbedVendors::dataReplies;
    doomed.reset();
    // The desktop exchange ends on its own thread; its answer finds nobody.
    if (desktop)
        QVERIFY(QThreadPool::globalInstance()->waitForDone(20000));

    const uint other = newVendor(unique("Probe"));
    ProbedVendors probe;
    const QBRunFixture::Run run = f.run(probe, [&] { probe.process(company, {QString::number(other)}); });
    QCOMPARE(run.finished, 1);
    QCOMPARE(run.errors, QStringList());
    QCOMPARE(run.handled, QList<uint>{other});
    // One more reply than before, the new processor's own. A reply handled for the deleted one
    // would make it two.
    QCOMPARE(ProbedVendors::dataReplies, repliesBefore + 1);
}

void QBExportRunsTest::badExportData_data()
{
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QList<uint>>("handled");
    QTest::newRow("failed") << answer(500, QJsonObject{{"message", "Export data unavailable"}})
                            << "The vendors to export could not be loaded: Export data unavailable" << QList<uint>();
    QTest::newRow("no list") << answer(200, QJsonObject{{"id", 1}, {"name", "Single"}})
                             << "The vendors to export could not be loaded: the server's answer is no list of records."
                             << QList<uint>();
    // Both rows fall under id 0, where the later one replaces the earlier, so a single vendor is
    // sent and handled is {0}.
    QTest::newRow("rows without id") << answer(200, QJsonArray{QJsonObject{{"name", "No id 1"}}, QJsonObject{{"name", "No id 2"}}})
                                     << "" << QList<uint>{0};
}

// Export data that cannot be used ends the run with one clear message, not as a
// success; rows without "id" collapse under 0 and their link is refused.
void QBExportRunsTest::badExportData()
{
    QFETCH(QJsonObject, reply);
    QFETCH(QString, error);
    QFETCH(QList<uint>, handled);
    f.server->script("GET", QStringLiteral("quickbooks/vendors-export/%1").arg(f.onlineCompany), {reply});
    QBVendorsProcessor processor;
    // The id need not be a number: it is passed on as text, and the scripted answer does not
    // depend on it.
    const QBRunFixture::Run run = f.run(processor, [&] { processor.process(f.onlineCompany, {QStringLiteral("A12")}); });
    QCOMPARE(run.finished, 1);
    QCOMPARE(run.handled, handled);
    if (handled.isEmpty()) {
        QCOMPARE(run.errors, QStringList{error});
        // The run had its connection and therefore still reports initialized, with nothing to
        // send. Compare gate(), where that signal is missing.
        QCOMPARE(run.initialized, QList<int>{0});
    } else {
        // One vendor sent, the second row's; its link names no record.
        QCOMPARE(run.errors.size(), 1);
        // Only the start is compared, because the id that QuickBooks gave the vendor differs from
        // run to run. The vendor was accepted; it is the link for record 0 that failed.
        QVERIFY2(run.errors.first().startsWith(QStringLiteral("Vendor 0. Exported to QuickBooks as ")), qPrintable(run.errors.first()));
        QCOMPARE(f.onlineBodies(QStringLiteral("vendor")).last().value("DisplayName").toString(), QStringLiteral("No id 2"));
    }
}

// --- the list kinds ---

void QBExportRunsTest::listRows_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("collection");
    QTest::addColumn<bool>("online");
    QTest::addColumn<QJsonObject>("row");
    // Online: dotted JSON paths; desktop: element names. An empty expectation: absent.
    QTest::addColumn<QVariantMap>("expected");

    // f1099 appears as 0, as true and as 1 in these rows, so that numbers and booleans both have
    // to come out as "true" or "false".
    const QJsonObject vendor{{"name", "ROW VENDOR"}, {"vendorName", "Row Vendor LLC"}, {"active", true}, {"f1099", 0},
                             {"taxId", "12-3456789"}, {"comments", "Pays net 30"}};
    const QJsonObject quietVendor{{"name", "QUIET VENDOR"}, {"f1099", true}};
    // This row says active, yet the expectations below want no such field in the request: a
    // carrier goes out as a vendor without its state.
    const QJsonObject carrier{{"name", "ROW CARRIER"}, {"active", true}, {"f1099", 1}, {"taxId", "98-7654321"}};
    const auto customer = [](const QString &name, const QString &terms) {
        return QJsonObject{{"name", name}, {"companyName", name + " Inc"}, {"paymentTerms", terms}, {"active", 0},
                           {"billingCity", "Dallas"}};
    };
    // Drivers and staff share this row. On the desktop the emergency contact is expected for the
    // driver and must be absent for staff, which shows that the difference lies in the processor
    // and not in the data. The hire date is a leap day and has to arrive unchanged.
    const QJsonObject employee{{"firstName", "Ada"}, {"lastName", "Row"}, {"emergencyContact", "Bo Row"},
                               {"emergencyPhoneNumber", "2145550100"}, {"hireDate", "2024-02-29"}, {"active", true}};
    // Eight rows for each edition, 16 in all. The data is the same for both; only the names of the
    // expected fields and some of their values differ.
    for (const bool online : {true, false}) {
        const char *edition = online ? "online" : "desktop";
        const auto pick = [online](const QVariantMap &onlineMap, const QVariantMap &desktopMap) {
            return online ? onlineMap : desktopMap;
        };
        QTest::addRow("vendor, %s", edition)
            << "vendors" << "vendors" << online << vendor
            << pick({{"DisplayName", "ROW VENDOR"}, {"CompanyName", "Row Vendor LLC"}, {"Active", "true"}, {"Vendor1099", "false"},
                     {"TaxIdentifier", "12-3456789"}},
                    {{"Name", "ROW VENDOR"}, {"CompanyName", "Row Vendor LLC"}, {"IsActive", "true"},
                     {"IsVendorEligibleFor1099", "false"}, {"VendorTaxIdent", "12-3456789"}, {"Notes", "Pays net 30"}});
        QTest::addRow("vendor without active, %s", edition)
            << "vendors" << "vendors" << online << quietVendor
            << pick({{"Active", "false"}, {"Vendor1099", "true"}}, {{"IsActive", "false"}, {"IsVendorEligibleFor1099", "true"}});
        QTest::addRow("carrier, %s", edition)
            << "carriers" << "carriers" << online << carrier
            << pick({{"DisplayName", "ROW CARRIER"}, {"CompanyName", "ROW CARRIER"}, {"Active", ""}, {"Vendor1099", "true"}},
                    {{"Name", "ROW CARRIER"}, {"CompanyName", "ROW CARRIER"}, {"IsActive", ""},
                     {"IsVendorEligibleFor1099", "true"}});
        // The terms are translated for each edition: "Net30" becomes the id 3 online and the name
        // "Net 30" on the desktop.
        QTest::addRow("customer Net30, %s", edition)
            << "customers" << "customers" << online << customer("ROW NET THIRTY", "Net30")
            << pick({{"SalesTermRef.value", "3"}, {"Active", "false"}, {"BillAddr.City", "Dallas"}},
                    {{"FullName", "Net 30"}, {"IsActive", "false"}, {"City", "Dallas"}});
        QTest::addRow("customer DueOnReceipt, %s", edition)
            << "customers" << "customers" << online << customer("ROW ON RECEIPT", "DueOnReceipt")
            << pick({{"SalesTermRef.value", "1"}}, {{"FullName", "Due on Receipt"}});
        // Terms are matched by exact spelling. "net 30" is none of the known words, so the request
        // carries no terms at all, and the run reports no error for it.
        QTest::addRow("customer net 30 spelled otherwise, %s", edition)
            << "customers" << "customers" << online << customer("ROW SPELLED", "net 30")
            << pick({{"SalesTermRef.value", ""}}, {{"TermsRef", ""}});
        QTest::addRow("driver, %s", edition)
            << "drivers" << "drivers" << online << employee
            << pick({{"GivenName", "Ada"}, {"HiredDate", "2024-02-29"}, {"Active", "true"}},
                    {{"FirstName", "Ada"}, {"ContactName", "Bo Row"}, {"ContactValue", "2145550100"},
                     {"HiredDate", "2024-02-29"}});
        QTest::addRow("staff, %s", edition)
            << "staff" << "users" << online << employee
            << pick({{"GivenName", "Ada"}, {"FamilyName", "Row"}}, {{"FirstName", "Ada"}, {"EmergencyContacts", ""}});
    }
}

// One row of export data becomes the request the Part's table asks for.
void QBExportRunsTest::listRows()
{
    QFETCH(QString, kind);
    QFETCH(QString, collection);
    QFETCH(bool, online);
    QFETCH(QJsonObject, row);
    QFETCH(QVariantMap, expected);
    const uint company = f.company(online);
    const uint id = firstOf(collection);
    // The row takes the id of a record that exists. Without one the link would be refused, as
    // badExportData() shows for id 0, and the check for no errors would fail.
    row.insert("id", int(id));
    scriptRows(kind, company, {row});
    const std::unique_ptr<IQBProcessor> processor = processorOf(kind);
    const QBRunFixture::Run run = f.run(*processor, [&] { processor->process(company, {QString::number(id)}); });
    QCOMPARE(run.errors, QStringList());
    QCOMPARE(run.handled, QList<uint>{id});
    // Finds the QuickBooks entity for the kind. Carriers are vendors and both drivers and staff
    // are employees; for the others the plural s is cut off, so "customers" gives "customer".
    const QString entity = kind == QLatin1String("carriers") ? QStringLiteral("vendor")
                           : kind == QLatin1String("drivers") || kind == QLatin1String("staff") ? QStringLiteral("employee")
                                                                                                 : kind.chopped(1);
    const QList<QJsonObject> bodies = f.onlineBodies(entity);
    const QString xml = f.keptRequest();
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it) {
        // With no bodies the index is -1, for which value() returns an empty object. The missing
        // request is then reported by the check below and does not end in an access out of range.
        const QString value = online ? at(bodies.value(bodies.size() - 1), it.key()) : QBRunFixture::element(xml, it.key());
        // Needed for the fields that must be absent: they would also be missing from a request
        // that was never sent, and the row would pass for the wrong reason.
        QVERIFY2(online ? !bodies.isEmpty() : !xml.isEmpty(), "the request reached QuickBooks");
        QCOMPARE(value, it.value().toString().isEmpty() ? QString() : it.value().toString());
    }
}

// The stand-in's export data of each kind holds the keys the processors read.
void QBExportRunsTest::exportRowsOfTheStandIn()
{
    // Staff are kept in the collection "users"; for the other kinds the export has the name of its
    // collection.
    const QHash<QString, QString> collections{{"vendors", "vendors"}, {"carriers", "carriers"}, {"customers", "customers"},
                                              {"drivers", "drivers"}, {"staff", "users"}, {"accounts", "accounts"}};
    const QHash<QString, QStringList> keys{
        {"vendors", {"name", "vendorName", "firstName", "lastName", "address", "city", "state", "zip", "country",
                     "phoneNumber", "email", "accountNumber", "taxId", "comments", "active", "f1099"}},
        {"carriers", {"name", "address", "city", "state", "zip", "country", "phoneNumber", "email", "taxId", "f1099"}},
        {"customers", {"name", "companyName", "phoneNumber", "billingEmail", "billingAddress", "billingCity",
                       "billingState", "billingZip", "billingCountry", "paymentTerms", "active"}},
        {"drivers", {"firstName", "lastName", "address", "city", "state", "zip", "country", "phoneNumber",
                     "emergencyContact", "emergencyPhoneNumber", "gender", "hireDate", "birthDate", "active", "email"}},
        {"staff", {"firstName", "lastName", "address", "city", "state", "zip", "country", "phoneNumber", "gender",
                   "hireDate", "birthDate", "active", "email"}},
        {"accounts", {"name", "accountNumber", "accountType", "active", "accountClass", "subaccount", "parentListId"}},
    };
    for (auto it = collections.constBegin(); it != collections.constEnd(); ++it) {
        // "A12" is asked for next to a real id. It matches no record and must be passed over
        // without an error, so one row comes back.
        const uint id = firstOf(it.value());
        const StandInServer::Reply reply = f.server->call(
            "GET", QStringLiteral("quickbooks/%1-export/%2?ids=%3&ids=A12").arg(it.key()).arg(f.onlineCompany).arg(id), {}, f.admin);
        QCOMPARE(reply.status, 200);
        const QJsonArray rows = reply.json().array();
        QCOMPARE(rows.size(), 1);
        const QJsonObject row = rows.first().toObject();
        QCOMPARE(row.value("id").toInteger(), qint64(id));
        // The key has to be there as a text even for a record without a link, where it is empty.
        QVERIFY(row.value("qbListId").isString());
        for (const QString &key : keys.value(it.key()))
            QVERIFY2(row.contains(key), qPrintable(it.key() + QLatin1Char(' ') + key));
    }
    // Another tenant's company is refused; so is a caller without the right.
    QCOMPARE(f.server->call("GET", QStringLiteral("quickbooks/vendors-export/99999?ids=1"), {}, f.admin).status, 400);
    // This session may view vendors but not export them, so the company that works for the admin
    // is answered with 403 here.
    const QList<StandInServer::Header> clerk = f.server->sessionHolding(QStringLiteral("clerk@northwind.example"), {"vendors_view"});
    QCOMPARE(f.server->call("GET", QStringLiteral("quickbooks/vendors-export/%1?ids=1").arg(f.onlineCompany), {}, clerk).status, 403);
}

void QBExportRunsTest::accountsInTwoPasses_data()
{
    QTest::addColumn<bool>("online");
    QTest::addColumn<bool>("rejectParent");
    QTest::newRow("online") << true << false;
    QTest::newRow("desktop") << false << false;
    QTest::newRow("online, parent refused") << true << true;
    QTest::newRow("desktop, parent refused") << false << true;
}

// A new subaccount S (the lower id) of a new parent P goes out without parent,
// then P, then S again with P's id; a refusal of P stays in the outcome.
void QBExportRunsTest::accountsInTwoPasses()
{
    QFETCH(bool, online);
    QFETCH(bool, rejectParent);
    const uint company = f.company(online);
    const QString parentName = unique("Parent");
    // The subaccount is created first to get the lower id, so it is sent before its parent. It
    // cannot name a parent that does not exist yet; the PUT below adds it once both records are
    // there.
    const uint sub = f.create(QStringLiteral("accounts"), {{"name", unique("Sub")}, {"accountType", "Expense"},
                                                          {"accountClass", "Expense"}, {"companyId", int(company)}, {"active", true}});
    const uint parent = f.create(QStringLiteral("accounts"), {{"name", parentName}, {"accountType", "Expense"},
                                                             {"accountClass", "Expense"}, {"companyId", int(company)}, {"active", true}});
    QCOMPARE(f.server->callJson("PUT", QStringLiteral("accounts/%1").arg(sub), {{"parentId", int(parent)}}, f.admin).status, 200);
    if (rejectParent) {
        if (online) {
            // Three posts are due: the subaccount, the parent, the subaccount again. The first is
            // let through and the second refused; the third is past the end of the script.
            f.server->script("POST", QStringLiteral("/v3/company/%1/account").arg(f.realm),
                             {QJsonObject{{"pass", true}},
                              answer(400, QJsonObject{{"Fault", QJsonObject{{"Error", QJsonArray{QJsonObject{
                                                                    {"Message", "Invalid"}, {"Detail", "Parent refused"}, {"code", "2050"}}}}}}})});
        } else {
            // The company file holds an account of that name: the desktop connection does not rewrite it.
            QBAccount taken;
            taken.name = parentName;
            taken.accountType = QBTypes::AccountType::Expense;
            QString error;
            // This account has to be in the file before the run; if it were refused here, the
            // parent would later be added without trouble and the refusal under test would not
            // occur.
            QVERIFY(f.send(company, &taken, &error));
            QCOMPARE(error, QString());
        }
    }
    QBAccountsProcessor processor;
    const QBRunFixture::Run run =
        f.run(processor, [&] { processor.process(company, {QString::number(parent), QString::number(sub)}); });
    QCOMPARE(run.finished, 1);
    // initialized comes once for each pass: two accounts in the first, and in the second just the
    // subaccount, which is sent again for its parent.
    QCOMPARE(run.initialized, (QList<int>{2, 1}));
    QCOMPARE(run.handled, (QList<uint>{sub, parent, sub}));
    QBAccountQuery query;
    // The account is read back by the id from the run, so the checks below look at what QuickBooks
    // holds after the second pass and not at what was sent.
    query.id = processor.listIds().value(sub);
    const QList<QBAccount *> accounts = readAccounts(f.send(company, &query));
    const auto cleanup = qScopeGuard([&accounts] { qDeleteAll(accounts); });
    QCOMPARE(accounts.size(), 1);
    if (rejectParent) {
        QCOMPARE(run.errors.size(), 1);
        QVERIFY2(run.errors.first().startsWith(QStringLiteral("Account %1. Error ").arg(parent)), qPrintable(run.errors.first()));
        // With the parent refused there is no id to refer to, so the subaccount stays at the top
        // level. The second pass still takes place and adds no second error.
        QCOMPARE(accounts.first()->parentId, QString());
    } else {
        QCOMPARE(run.errors, QStringList());
        QCOMPARE(accounts.first()->parentId, processor.listIds().value(parent));
        QCOMPARE(f.links(kAccount, company).value(parent), processor.listIds().value(parent));
    }
}

// --- a partner editor ---

void QBExportRunsTest::vendorEditor_data()
{
    QTest::addColumn<bool>("online");
    QTest::newRow("online") << true;
    QTest::newRow("desktop") << false;
}

// The vendor editor updates its vendor through its prototype: a first update adds
// the vendor and links it, a second modifies the same QuickBooks vendor, an unlink
// removes the link; each outcome comes from the processor's errors.
void QBExportRunsTest::vendorEditor()
{
    QFETCH(bool, online);
    const uint company = f.company(online);
    const QString name = unique("Editor Vendor").toUpper();
    const uint vendor = newVendor(name);
    VendorModel model;
    QVERIFY(model.qbProcessor());
    // The name comes from the object's own class and not from the type of the pointer, so it shows
    // which export the vendor model has set up.
    QCOMPARE(QString::fromLatin1(model.qbProcessor()->metaObject()->className()), QStringLiteral("QBVendorsProcessor"));
    QVERIFY(loadAndSettle(model, QString::number(vendor)));
    QSignalSpy updated(&model, &EditModel::qbUpdated);
    // Runs one action and tells whether it succeeded; a timeout counts as failure. The spy is
    // emptied first so that its first entry belongs to this action. wait() looks for a signal
    // given after it is called, so the action has to report its outcome after it has returned.
    const auto act = [&](bool unlink) {
        updated.clear();
        unlink ? model.unlinkQB(company) : model.updateQB(company);
        return updated.wait(60000) && updated.constFirst().at(0).toBool();
    };
    QVERIFY2(act(false), qPrintable(model.errorText()));
    // The second argument names the action that ended, so a caller can tell an update from an
    // unlink when both end in the same signal.
    QCOMPARE(updated.constFirst().at(1).value<EditModel::QBEnabled>(), EditModel::QBUpdate);
    const QString qbId = f.links(kVendor, company).value(vendor);
    QVERIFY(!qbId.isEmpty());

    QVERIFY2(act(false), qPrintable(model.errorText()));
    // An update that added the vendor again would change the link or leave two vendors under the
    // name. Both are ruled out: here by the id, below by the count.
    QCOMPARE(f.links(kVendor, company).value(vendor), qbId);
    const QList<QBVendor *> vendors = vendorsNamed(company, name);
    const auto cleanup = qScopeGuard([&vendors] { qDeleteAll(vendors); });
    QCOMPARE(vendors.size(), 1);
    QCOMPARE(vendors.first()->id, qbId);

    QVERIFY2(act(true), qPrintable(model.errorText()));
    QCOMPARE(updated.constFirst().at(1).value<EditModel::QBEnabled>(), EditModel::QBUnlink);
    QVERIFY(!f.links(kVendor, company).contains(vendor));
    // A good unlink leaves one empty text among the processor's errors, as unlink() shows; in the
    // editor that has to come out as no message at all.
    QCOMPARE(model.errorText(), QString());
}

// The runs need an event loop for their network replies and timers but no windows, so the
// application object is one without a GUI. The include that follows is needed because the class
// with Q_OBJECT is defined in a source file.
QTEST_GUILESS_MAIN(QBExportRunsTest)
#include "tst_qbexportruns.moc"
