// The import runs against the stand-in over real HTTP: the vendor, customer and
// account lists read from QuickBooks Online (the stand-in's books) and from
// QuickBooks desktop (the real tallyport), the bulk requests they post, the
// stand-in's bulk imports, and the paid invoices that complete their orders.
#include "qbrunfixture.h"

#include "gui/models/quickbooks/qbaccount.h"
#include "gui/models/quickbooks/qbcustomer.h"
#include "gui/models/quickbooks/qbvendor.h"
#include "gui/tools/quickbooks/qbimportaccountsprocessor.h"
#include "gui/tools/quickbooks/qbimportcustomersprocessor.h"
#include "gui/tools/quickbooks/qbimportpaidinvoicesprocessor.h"
#include "gui/tools/quickbooks/qbimportvendorsprocessor.h"

#include <QRegularExpression>
#include <QTest>
#include <QUrl>

namespace {

// Names or link keys to numbers: the table columns of the matching cases.
using NumberMap = QMap<QString, int>;

// Numbers the names from 0, so "Paged" with a count of 230 gives "Paged 0" to "Paged 229". A count
// of 0 gives an empty array, which is how a case asks for books without vendors.
QJsonArray onlineVendors(int count, const QString &stem)
{
    QJsonArray vendors;
    for (int i = 0; i < count; ++i)
        vendors.append(QJsonObject{{"DisplayName", QStringLiteral("%1 %2").arg(stem).arg(i)}, {"Active", true}});
    return vendors;
}

// name -> "id" of the entries of a bulk body (0 without one).
QMap<QString, int> idsByName(const QJsonArray &entries)
{
    // The names in a body must differ, because a later entry replaces an earlier one of the same
    // name. An "id" that is missing or not a number also reads as 0, so a case that cares about
    // the difference has to look at the entry itself.
    QMap<QString, int> ids;
    for (const QJsonValue &entry : entries)
        ids.insert(entry.toObject().value("name").toString(), entry.toObject().value("id").toInt());
    return ids;
}

} // namespace

// Most cases take the same path: fill the books through the fixture, script the answers the server
// is to give, let a processor run, then read back from the server's journal what was looked up and
// posted. The scripted answers have to stand before the run starts. The bulkImport cases use no
// processor and post to the route themselves, and demoBooksComeIn lets a run store real records.
class QBImportRunsTest : public QObject
{
    Q_OBJECT

    QBRunFixture f;
    // Counted up by the cases that store linked records, to give each its own prefix for entity
    // ids. In a full run bulkImportRoute works with "R1-" and bulkImportChangeLog with "L2-", so
    // neither meets a link the other has made.
    int serial = 0;

    // Scripting, calling and reading the journal all go through this one path, so they cannot
    // drift apart. The run's type is not part of it: it travels in the query as "type".
    QString bulkPath(const QString &kind, uint company) const
    {
        return QStringLiteral("quickbooks/%1-import/%2/bulk").arg(kind).arg(company);
    }
    // The bulk import answers without storing anything; its body is in the journal.
    void holdBulk(const QString &kind, uint company, const QJsonObject &reply = QJsonObject{{"errorMessages", QJsonArray()}})
    {
        // Has to be called before the run. The default reply has an empty errorMessages list, so
        // the bulk request itself adds nothing to the errors of the run.
        f.server->script("POST", bulkPath(kind, company), {answer(200, reply)});
    }
    // Reads the last POST only. Without one it returns an empty array, the same as for a posted
    // empty list, so a case that must tell the two apart counts the journal entries as well. The
    // type is written only when a request with that parameter is found; otherwise the caller's
    // string stays as it was.
    QJsonArray postedBulk(const QString &kind, uint company, QString *type = nullptr) const
    {
        const QJsonArray posts = f.server->journal(bulkPath(kind, company), "POST");
        if (posts.isEmpty())
            return {};
        if (type) {
            for (const auto &[name, value] : StandInServer::queryOf(posts.last()))
                if (name == QLatin1String("type"))
                    *type = value;
        }
        // The journal keeps the body as text, so it is parsed again here. Text that is no JSON
        // array comes out as an empty array.
        return QJsonDocument::fromJson(posts.last().toObject().value("body").toString().toUtf8()).array();
    }
    // Returns the query texts of the run in journal order. The filter goes by the ending: a page
    // query ends in "MAXRESULTS 100" and is kept, while one ending in "MAXRESULTS 1000" is
    // dropped. A run that read in pages of 1000 would therefore vanish from this list.
    QStringList onlineLookups() const
    {
        QStringList queries;
        for (const QJsonValue &entry : f.server->journal(QStringLiteral("/v3/company/%1/query").arg(f.realm), "GET")) {
            for (const auto &[name, value] : StandInServer::queryOf(entry))
                // The fixture's own read of the books (putOnline) is no lookup of the run.
                if (name == QLatin1String("query") && !value.endsWith(QLatin1String(" MAXRESULTS 1000")))
                    queries.append(value);
        }
        return queries;
    }
    QJsonObject bulk(const QString &kind, const QString &type, const QJsonArray &entries, int *status = nullptr) const
    {
        const StandInServer::Reply reply =
            f.server->call("POST", bulkPath(kind, f.onlineCompany) + QStringLiteral("?type=") + type,
                           QJsonDocument(entries).toJson(), f.admin);
        if (status)
            *status = reply.status;
        return reply.object();
    }
    // Reads through the public route, so the values come in the form a client sees, which can
    // differ from the form the bulk took: payment terms posted as 2 come back as "Net30".
    QJsonObject record(const QString &collection, qint64 id) const
    {
        return f.server->call("GET", QStringLiteral("%1/%2").arg(collection).arg(id), {}, f.admin).object();
    }

private slots:
    // The message tests f.server first, so a start that fails without a server reports an empty
    // text and does not read through a null pointer.
    void initTestCase() { QVERIFY2(f.start(), qPrintable(f.server ? f.server->errorString() : QString())); }
    // Qt Test calls this before each test function and again before each data row, so the three
    // rows of paging each begin with their own startCase. If it fails, the body of that case is
    // not run.
    void init() { QVERIFY(f.startCase()); }

    // Qt Test finds the rows by name: a slot ending in _data feeds the slot named like it without
    // the ending. Renaming one of the two alone leaves the test without its rows.
    void paging_data();
    void paging();
    void desktopReadsOnce();
    void failedPage_data();
    void failedPage();
    void matching_data();
    void matching();
    void accountTypes_data();
    void accountTypes();
    void entityForms();
    void desktopTerms();
    void bulkReplies_data();
    void bulkReplies();
    void demoBooksComeIn();

    // These three use neither a processor nor holdBulk; they check what the route itself stores,
    // refuses and logs.
    void bulkImportRoute();
    void bulkImportChangeLog();
    void bulkImportRules();

    void paidInvoices_data();
    void paidInvoices();
};

// The starts follow from the page size of 100. With 230 the pages hold 100, 100 and 30, and the
// short third one ends the reading. With exactly 100 the first page is full, so a second lookup at
// 101 is needed to learn that nothing follows. With none the first page is already short.
void QBImportRunsTest::paging_data()
{
    QTest::addColumn<int>("vendors");
    QTest::addColumn<QList<int>>("starts");
    QTest::newRow("230") << 230 << QList<int>{1, 101, 201};
    QTest::newRow("exactly 100") << 100 << QList<int>{1, 101};
    QTest::newRow("none") << 0 << QList<int>{1};
}

// Online the list is read in pages of 100 until a page comes back short; what
// was read goes to the server in one bulk request of the run's type.
void QBImportRunsTest::paging()
{
    QFETCH(int, vendors);
    QFETCH(QList<int>, starts);
    f.putOnline(QStringLiteral("Vendor"), onlineVendors(vendors, QStringLiteral("Paged")));
    holdBulk(QStringLiteral("vendors"), f.onlineCompany);
    QBImportVendorsProcessor processor;
    const QBRunFixture::Run run =
        f.run(processor, [&] { processor.processImport(f.onlineCompany, {}, IQBProcessor::New); });
    QCOMPARE(run.errors, QStringList());
    // The total is announced once, after the pages are added up: 230 gives a single 230, not one
    // number for each page. An empty list is still announced, as 0.
    QCOMPARE(run.initialized, QList<int>{vendors});
    QVERIFY(run.handled.isEmpty());
    const QStringList lookups = onlineLookups();
    // Compared before the loop, because a failed QCOMPARE leaves the function and so keeps
    // lookups.at(i) within range.
    QCOMPARE(lookups.size(), starts.size());
    for (qsizetype i = 0; i < starts.size(); ++i)
        QVERIFY2(lookups.at(i).endsWith(QStringLiteral("STARTPOSITION %1 MAXRESULTS 100").arg(starts.at(i))), qPrintable(lookups.at(i)));
    QString type;
    const QJsonArray posted = postedBulk(QStringLiteral("vendors"), f.onlineCompany, &type);
    // Nothing read, nothing posted.
    QCOMPARE(f.server->journal(bulkPath(QStringLiteral("vendors"), f.onlineCompany)).size(), vendors > 0 ? 1 : 0);
    // One body carries the vendors of all pages together, so for 230 vendors the single request
    // holds 230 entries.
    QCOMPARE(posted.size(), vendors);
    // Checked only when something was posted, since postedBulk leaves the type empty without a
    // request.
    if (vendors > 0)
        QCOMPARE(type, QStringLiteral("New"));
}

// The desktop edition answers the whole list at once: one lookup.
void QBImportRunsTest::desktopReadsOnce()
{
    // The vendors are sent through the fixture into the desktop company, so the run reads records
    // that went in by the same kind of connection.
    for (int i = 0; i < 3; ++i) {
        QBVendor vendor;
        vendor.name = QStringLiteral("Desktop vendor %1").arg(i);
        QVERIFY(f.send(f.desktopCompany, &vendor));
    }
    // Set after the vendors are sent, so that the calls counted below belong to the run and not to
    // the preparation.
    f.scriptProxy({QStringLiteral("log ") + f.logPath()});
    holdBulk(QStringLiteral("vendors"), f.desktopCompany);
    QBImportVendorsProcessor processor;
    const QBRunFixture::Run run =
        f.run(processor, [&] { processor.processImport(f.desktopCompany, {}, IQBProcessor::All); });
    QCOMPARE(run.errors, QStringList());
    QCOMPARE(run.initialized, QList<int>{3});
    // The pattern is anchored, so only log lines that begin with "process" count as lookups.
    QCOMPARE(f.proxyCalls().filter(QRegularExpression(QStringLiteral("^process"))).size(), 1);
    QString type;
    QCOMPARE(postedBulk(QStringLiteral("vendors"), f.desktopCompany, &type).size(), 3);
    QCOMPARE(type, QStringLiteral("All"));
}

// The second column is a pattern, because only the start of the fault's message is fixed here. The
// fault's code 10000 shows up in the text; the other answer has no code, which leaves the gap
// before the colon. That answer has status 200 and valid JSON, and still counts as a failure
// because it holds no list.
void QBImportRunsTest::failedPage_data()
{
    QTest::addColumn<QJsonObject>("second");
    QTest::addColumn<QString>("error");
    QTest::newRow("a fault") << answer(500, QJsonObject{{"Fault", QJsonObject{{"Error", QJsonArray{QJsonObject{
                                                            {"Message", "Service down"}, {"Detail", "Try later"}, {"code", "10000"}}}}}}})
                             << "^Vendors Error 10000: .+";
    QTest::newRow("no QueryResponse") << answer(200, QJsonObject{{"time", "2026-12-19T09:00:00.000-08:00"}})
                                      << "^Vendors Error : QuickBooks answered without a list\\.$";
}

// A failed page ends the reading with one message; the pages before it are posted.
void QBImportRunsTest::failedPage()
{
    QFETCH(QJsonObject, second);
    QFETCH(QString, error);
    // 150 is more than one page: the first comes back full, which makes the run ask for the
    // second, the one that is to fail.
    f.putOnline(QStringLiteral("Vendor"), onlineVendors(150, QStringLiteral("Failing")));
    // The answers are used in order: "pass" lets the first lookup through to the books, the next
    // gets the failure. Putting the books online has to come before this, because that reads the
    // same query address and would use up the first answer.
    f.server->script("GET", QStringLiteral("/v3/company/%1/query").arg(f.realm), {QJsonObject{{"pass", true}}, second});
    holdBulk(QStringLiteral("vendors"), f.onlineCompany);
    QBImportVendorsProcessor processor;
    const QBRunFixture::Run run =
        f.run(processor, [&] { processor.processImport(f.onlineCompany, {}, IQBProcessor::New); });
    QCOMPARE(run.errors.size(), 1);
    QVERIFY2(QRegularExpression(error).match(run.errors.first()).hasMatch(), qPrintable(run.errors.first()));
    // The failing lookup is neither repeated nor followed by a third one.
    QCOMPARE(onlineLookups().size(), 2);
    QCOMPARE(postedBulk(QStringLiteral("vendors"), f.onlineCompany).size(), 100);
}

// Vendor 0 is named by two keys, and "12" comes before "3" as text, so it gets 12. Vendor 1 gets
// 7. Vendor 2 has no link: New and All post it without an id, Existing leaves it out. In the last
// row the only link names an id that is not in the books, so nothing is left to post.
void QBImportRunsTest::matching_data()
{
    QTest::addColumn<int>("type");
    // Link keys -> the index of the online vendor they name (-1: an id QuickBooks lacks).
    QTest::addColumn<NumberMap>("links");
    // Posted names ("Matched 0" ...) -> their "id" (0: none).
    QTest::addColumn<NumberMap>("posted");
    const NumberMap links{{"12", 0}, {"3", 0}, {"7", 1}};
    QTest::newRow("New") << int(IQBProcessor::New) << links
                         << NumberMap{{"MATCHED 0", 12}, {"MATCHED 1", 7}, {"MATCHED 2", 0}};
    QTest::newRow("All") << int(IQBProcessor::All) << links
                         << NumberMap{{"MATCHED 0", 12}, {"MATCHED 1", 7}, {"MATCHED 2", 0}};
    QTest::newRow("Existing") << int(IQBProcessor::Existing) << links
                              << NumberMap{{"MATCHED 0", 12}, {"MATCHED 1", 7}};
    QTest::newRow("Existing, nothing matches") << int(IQBProcessor::Existing) << NumberMap{{"5", -1}}
                                               << NumberMap{};
}

// An entity takes the first link key (in key order: "12" before "3") whose
// accounting id is its own; Existing posts only matched ones, also none at all.
void QBImportRunsTest::matching()
{
    QFETCH(int, type);
    QFETCH(NumberMap, links);
    QFETCH(NumberMap, posted);
    // The ids come back in the order of the vendors given, so ids.at(1) belongs to "Matched 1".
    // The index in the links column rests on this.
    const QStringList ids = f.putOnline(QStringLiteral("Vendor"), onlineVendors(3, QStringLiteral("Matched")));
    QMap<QString, QString> listIds;
    // Turns the row's indexes into the ids the books have just given out. The negative index has
    // to be caught here, since ids.at(-1) is out of range.
    for (auto it = links.constBegin(); it != links.constEnd(); ++it)
        listIds.insert(it.key(), it.value() < 0 ? QStringLiteral("404404") : ids.at(it.value()));
    holdBulk(QStringLiteral("vendors"), f.onlineCompany);
    QBImportVendorsProcessor processor;
    const QBRunFixture::Run run =
        f.run(processor, [&] { processor.processImport(f.onlineCompany, listIds, IQBProcessor::Type(type)); });
    QCOMPARE(run.errors, QStringList());
    const QJsonArray body = postedBulk(QStringLiteral("vendors"), f.onlineCompany);
    // Tells an empty list that was posted from no request at all, which postedBulk returns alike.
    // When Existing matches nothing, the empty list is still sent, unlike a run that has read
    // nothing, which sends none.
    QCOMPARE(f.server->journal(bulkPath(QStringLiteral("vendors"), f.onlineCompany)).size(), 1);
    QCOMPARE(idsByName(body), posted);
    // An unmatched entry must lack the "id" key altogether. The map compared above cannot show
    // this, as it reads a missing id and an id of 0 the same way.
    for (const QJsonValue &entry : body)
        QCOMPARE(entry.toObject().contains("id"), entry.toObject().value("id").toInt() != 0);
}

// Three accounts are in the books. "Loose Cash" appears in neither row, as it has no link and a
// type that is not kept. "Linked Cash" has the same type and comes in under its link key 44.
// "Fuel" is new, so only the New row expects it, with no id.
void QBImportRunsTest::accountTypes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<NumberMap>("posted");
    QTest::newRow("New") << int(IQBProcessor::New) << NumberMap{{"Linked Cash", 44}, {"Fuel", 0}};
    QTest::newRow("Existing") << int(IQBProcessor::Existing) << NumberMap{{"Linked Cash", 44}};
}

// An account of a type the service does not keep comes in only when it is linked;
// accounts keep the case of their names.
void QBImportRunsTest::accountTypes()
{
    QFETCH(int, type);
    QFETCH(NumberMap, posted);
    // Two accounts share the type "Bank" and differ in their link, so the link alone decides which
    // of them is posted. "Fuel" is inactive and has no number, to show that neither keeps an
    // account out.
    const QStringList ids = f.putOnline(
        QStringLiteral("Account"),
        {QJsonObject{{"Name", "Loose Cash"}, {"AccountType", "Bank"}, {"Classification", "Asset"}, {"Active", true}},
         QJsonObject{{"Name", "Linked Cash"}, {"AccountType", "Bank"}, {"Classification", "Asset"}, {"Active", true},
                     {"AcctNum", "1010"}},
         QJsonObject{{"Name", "Fuel"}, {"AccountType", "Expense"}, {"Classification", "Expense"}, {"Active", false}}});
    holdBulk(QStringLiteral("accounts"), f.onlineCompany);
    QBImportAccountsProcessor processor;
    const QBRunFixture::Run run = f.run(processor, [&] {
        // The key of the map is the service's own id and the value is the QuickBooks id; the key
        // is what comes back as "id" 44 in the posted entry.
        processor.processImport(f.onlineCompany, {{"44", ids.at(1)}}, IQBProcessor::Type(type));
    });
    QCOMPARE(run.errors, QStringList());
    const QJsonArray body = postedBulk(QStringLiteral("accounts"), f.onlineCompany);
    QCOMPARE(idsByName(body), posted);
    for (const QJsonValue &value : body) {
        const QJsonObject account = value.toObject();
        // Each posted account names its company, although the company is in the path too. The
        // route goes by the path, as bulkImportRoute shows with a differing companyId.
        QCOMPARE(account.value("companyId").toInt(), int(f.onlineCompany));
        if (account.value("name").toString() == QLatin1String("Fuel")) {
            // isNull is true only for a JSON null that is really there; a missing key would read
            // as undefined and fail. An account without a number must therefore post the key with
            // null.
            QVERIFY(account.value("accountNumber").isNull());
            QCOMPARE(account.value("accountType").toString(), QStringLiteral("Expense"));
            QCOMPARE(account.value("accountClass").toInt(), 3);
            QCOMPARE(account.value("active").toBool(), false);
        } else {
            QCOMPARE(account.value("accountNumber").toString(), QStringLiteral("1010"));
            QCOMPARE(account.value("qbListId").toString(), ids.at(1));
        }
    }
}

// What the service keeps of a vendor and a customer: a tax id only in one of its
// two forms, phones in E.164 (vendors) and international form (customers).
void QBImportRunsTest::entityForms()
{
    // The masked tax id keeps its last four digits and is filled up with zeros to the form
    // 00-0004821. The nine digits without a hyphen are in neither accepted form, so no tax id is
    // posted for them. The first vendor leaves out "Active" on purpose for the check below.
    f.putOnline(QStringLiteral("Vendor"),
                {QJsonObject{{"DisplayName", "Kept Tax"}, {"TaxIdentifier", "XXXXXX4821"},
                             {"PrimaryPhone", QJsonObject{{"FreeFormNumber", "(540) 342-1877"}}}, {"Vendor1099", true}},
                 QJsonObject{{"DisplayName", "Nine Digits"}, {"TaxIdentifier", "123456789"}, {"Active", true}}});
    f.putOnline(QStringLiteral("Customer"),
                {QJsonObject{{"DisplayName", "Phoned Customer"}, {"CompanyName", "Phoned Inc"},
                             {"PrimaryPhone", QJsonObject{{"FreeFormNumber", "540.342.1877"}}},
                             {"BillAddr", QJsonObject{{"City", "Roanoke"}}}, {"Active", true}}});
    holdBulk(QStringLiteral("vendors"), f.onlineCompany);
    holdBulk(QStringLiteral("customers"), f.onlineCompany);
    QBImportVendorsProcessor vendors;
    // Each processor gets its own run and its own held path, so the vendor and the customer bodies
    // can be read from the journal separately afterwards.
    QCOMPARE(f.run(vendors, [&] { vendors.processImport(f.onlineCompany, {}, IQBProcessor::New); }).errors, QStringList());
    QBImportCustomersProcessor customers;
    QCOMPARE(f.run(customers, [&] { customers.processImport(f.onlineCompany, {}, IQBProcessor::New); }).errors, QStringList());

    QMap<QString, QJsonObject> posted;
    for (const QJsonValue &entry : postedBulk(QStringLiteral("vendors"), f.onlineCompany))
        posted.insert(entry.toObject().value("name").toString(), entry.toObject());
    QCOMPARE(posted.value("KEPT TAX").value("taxId").toString(), QStringLiteral("00-0004821"));
    QCOMPARE(posted.value("KEPT TAX").value("phoneNumber").toString(), QStringLiteral("+15403421877"));
    // Compared as a QJsonValue and not through toBool, so that a missing key or a value of another
    // type fails too.
    QCOMPARE(posted.value("KEPT TAX").value("f1099"), QJsonValue(true));
    // Without "Active" the reader says false.
    QCOMPARE(posted.value("KEPT TAX").value("active"), QJsonValue(false));
    QCOMPARE(posted.value("NINE DIGITS").value("taxId").toString(), QString());
    const QJsonObject customer = postedBulk(QStringLiteral("customers"), f.onlineCompany).first().toObject();
    // The same ten digits as the vendor's, but with spaces after the country code and between the
    // groups: customers and vendors do not share one phone form.
    QCOMPARE(customer.value("phoneNumber").toString(), QStringLiteral("+1 540 342 1877"));
    QCOMPARE(customer.value("billingCity").toString(), QStringLiteral("ROANOKE"));
    // Posted as the number 0, not as false, while "active" below is a real boolean. The two do not
    // follow each other: this customer is active and its billingActive is still 0.
    QCOMPARE(customer.value("billingActive"), QJsonValue(0));
    QCOMPARE(customer.value("paymentTerms"), QJsonValue(0));
    QCOMPARE(customer.value("active"), QJsonValue(true));
}

// Desktop customers carry their terms: "Net 30" in any letter case is 2, any
// other name 0.
void QBImportRunsTest::desktopTerms()
{
    // The second name contains "Net 30" and must still give 0, which shows that the whole name is
    // compared and not a part of it.
    const QList<QPair<QString, QString>> customers{{"Terms Upper", "NET 30"}, {"Terms Discount", "2% 10 Net 30"}};
    for (const auto &[name, terms] : customers) {
        QBCustomer customer;
        customer.name = name;
        customer.terms = terms;
        QString error;
        QVERIFY(f.send(f.desktopCompany, &customer, &error));
        QCOMPARE(error, QString());
    }
    holdBulk(QStringLiteral("customers"), f.desktopCompany);
    QBImportCustomersProcessor processor;
    QCOMPARE(f.run(processor, [&] { processor.processImport(f.desktopCompany, {}, IQBProcessor::New); }).errors,
             QStringList());
    QMap<QString, int> terms;
    // The default of -1 keeps a missing or non-numeric paymentTerms apart from a posted 0, which
    // is a valid result here.
    for (const QJsonValue &entry : postedBulk(QStringLiteral("customers"), f.desktopCompany))
        terms.insert(entry.toObject().value("name").toString(), entry.toObject().value("paymentTerms").toInt(-1));
    // The inner parentheses are needed: without them the preprocessor would split the map at its
    // commas into extra macro arguments.
    QCOMPARE(terms, (QMap<QString, int>{{"TERMS UPPER", 2}, {"TERMS DISCOUNT", 0}}));
}

// A message that is a number is turned into text, so 5 arrives as "5". A refusal with status 422
// passes on its own message. The last row has status 200 but a body that is not JSON, so the
// status alone must not count as success.
void QBImportRunsTest::bulkReplies_data()
{
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<QStringList>("errors");
    QTest::newRow("messages, one a number")
        << answer(200, QJsonObject{{"errorMessages", QJsonArray{"Vendor \"A\" (QuickBooks 5): it has no name", 5}}})
        << QStringList{"Vendor \"A\" (QuickBooks 5): it has no name", "5"};
    QTest::newRow("refused") << answer(422, QJsonObject{{"message", "Import refused"}}) << QStringList{"Import refused"};
    QTest::newRow("no JSON") << QJsonObject{{"status", 200}, {"bodyBase64", QString::fromLatin1(QByteArray("<html>").toBase64())},
                                           {"contentType", "text/html"}}
                             << QStringList{"The import could not be checked: the server's answer could not be read."};
}

// The server's complaints come back one text each; an answer that cannot be read
// is one clear message, not a success.
void QBImportRunsTest::bulkReplies()
{
    QFETCH(QJsonObject, reply);
    QFETCH(QStringList, errors);
    f.putOnline(QStringLiteral("Vendor"), onlineVendors(2, QStringLiteral("Replied")));
    // Scripted directly, because holdBulk would wrap the reply in a status of 200 and these rows
    // bring their own status.
    f.server->script("POST", bulkPath(QStringLiteral("vendors"), f.onlineCompany), {reply});
    QBImportVendorsProcessor processor;
    const QBRunFixture::Run run =
        f.run(processor, [&] { processor.processImport(f.onlineCompany, {}, IQBProcessor::New); });
    // A refused or unreadable answer must still end the run, and end it once; a caller waiting for
    // the end would otherwise hang or be told twice.
    QCOMPARE(run.finished, 1);
    QCOMPARE(run.errors, errors);
}

// The stand-in's demo books come in as new vendors, linked to their entities.
void QBImportRunsTest::demoBooksComeIn()
{
    // The books as the stand-in starts a realm with them.
    QFile source(QStringLiteral(TMS_DEMO_BOOKS));
    QVERIFY(source.open(QIODevice::ReadOnly));
    const QJsonArray demoVendors = QJsonDocument::fromJson(source.readAll()).object().value("Vendor").toArray();
    // The bulk is not held in this case, so the run stores real vendors and links. The ids
    // returned here are the ones the links are matched against.
    const QStringList ids = f.putOnline(QStringLiteral("Vendor"), demoVendors);
    QBImportVendorsProcessor processor;
    const QBRunFixture::Run run =
        f.run(processor, [&] { processor.processImport(f.onlineCompany, {}, IQBProcessor::New); });
    QCOMPARE(run.errors, QStringList());
    // 13 is the number under which vendor links are kept. The result maps a record's id to its
    // QuickBooks id, so the key leads to the vendor and the value to the entity.
    const QHash<uint, QString> links = f.links(13, f.onlineCompany);
    QStringList names;
    // Links to other entities of the company are passed over, so only the vendors of these books
    // are named.
    for (auto it = links.constBegin(); it != links.constEnd(); ++it) {
        if (ids.contains(it.value()))
            names.append(record(QStringLiteral("vendors"), it.key()).value("name").toString());
    }
    // A QHash has no fixed order, so the names are sorted before they are compared with a fixed
    // list.
    names.sort();
    QCOMPARE(names, (QStringList{"BLUE RIDGE FUEL SUPPLY", "GREAT LAKES TIRE CO", "SUMMIT TRUCK PARTS"}));
}

// The stand-in's bulk import: New makes linked records, Existing updates and
// links (an empty value keeps what is stored), each entry stored whole or refused.
void QBImportRunsTest::bulkImportRoute()
{
    const QString q = QStringLiteral("R%1-").arg(++serial);
    int status = 0;
    // Of the six entries only the first is stored. Four bring a message: the empty name, the
    // missing entity, the entity that the first entry has just linked, and the flag that is no
    // boolean. The last one carries an id, which a New import skips without a message, so the
    // count is 4 and not 5.
    QJsonObject reply = bulk(QStringLiteral("vendors"), QStringLiteral("New"),
                             {QJsonObject{{"name", "ROUTE NEW"}, {"city", "RENO"}, {"active", true}, {"f1099", false},
                                          {"qbListId", q + "1"}},
                              QJsonObject{{"name", ""}, {"qbListId", q + "2"}},
                              QJsonObject{{"name", "NO ENTITY"}},
                              QJsonObject{{"name", "ROUTE NEW"}, {"qbListId", q + "1"}},
                              QJsonObject{{"name", "BAD FLAG"}, {"active", "maybe"}, {"qbListId", q + "3"}},
                              QJsonObject{{"id", 1}, {"name", "PASSED OVER"}, {"qbListId", q + "4"}}},
                             &status);
    QCOMPARE(status, 200);
    QCOMPARE(reply.value("created").toInt(), 1);
    QCOMPARE(reply.value("errorMessages").toArray().size(), 4);
    const QHash<uint, QString> links = f.links(13, f.onlineCompany);
    // QHash::key gives 0 when no link holds the entity, hence the check that follows before the id
    // is used.
    const uint created = links.key(q + "1");
    QVERIFY(created != 0);
    QCOMPARE(record(QStringLiteral("vendors"), created).value("city").toString(), QStringLiteral("RENO"));
    // Neither the refused entry nor the skipped one may leave a link behind.
    QVERIFY(links.key(q + "3") == 0 && links.key(q + "4") == 0);

    // A second import of the same entity as new is refused: it is linked already.
    reply = bulk(QStringLiteral("vendors"), QStringLiteral("All"),
                 {QJsonObject{{"name", "ROUTE NEW"}, {"qbListId", q + "1"}},
                  QJsonObject{{"id", int(created)}, {"name", ""}, {"city", "SPARKS"}, {"qbListId", q + "9"}}});
    QCOMPARE(reply.value("created").toInt(), 0);
    QCOMPARE(reply.value("updated").toInt(), 1);
    QCOMPARE(reply.value("errorMessages").toArray().size(), 1);
    QVERIFY2(reply.value("errorMessages").toArray().first().toString().contains("linked"),
             qPrintable(reply.value("errorMessages").toArray().first().toString()));
    const QJsonObject updated = record(QStringLiteral("vendors"), created);
    QCOMPARE(updated.value("name").toString(), QStringLiteral("ROUTE NEW"));
    QCOMPARE(updated.value("city").toString(), QStringLiteral("SPARKS"));
    // The update also moves the link: the vendor now points to the entity ending in 9 and no
    // longer to the one ending in 1.
    QCOMPARE(f.links(13, f.onlineCompany).value(created), q + "9");

    // Customers: terms by number, the billing data as the main data.
    reply = bulk(QStringLiteral("customers"), QStringLiteral("New"),
                 {QJsonObject{{"name", "ROUTE CUSTOMER"}, {"billingCity", "OMAHA"}, {"billingActive", 0},
                              {"paymentTerms", 2}, {"active", true}, {"qbListId", q + "C1"}},
                  QJsonObject{{"name", "BAD TERMS"}, {"paymentTerms", 7}, {"qbListId", q + "C2"}}});
    QCOMPARE(reply.value("created").toInt(), 1);
    QCOMPARE(reply.value("errorMessages").toArray().size(), 1);
    const QJsonObject customer = record(QStringLiteral("customers"), f.links(2, f.onlineCompany).key(q + "C1"));
    QCOMPARE(customer.value("paymentTerms").toString(), QStringLiteral("Net30"));
    QCOMPARE(customer.value("city").toString(), QStringLiteral("OMAHA"));
    QCOMPARE(customer.value("billingCity").toString(), QStringLiteral("OMAHA"));

    // Accounts: the parent by its entity, whatever the order; the path's company.
    reply = bulk(QStringLiteral("accounts"), QStringLiteral("New"),
                 {QJsonObject{{"name", "ROUTE CHILD"}, {"accountType", "Expense"}, {"accountClass", 3},
                              {"parentListId", q + "P"}, {"active", true}, {"companyId", 99}, {"qbListId", q + "K"}},
                  QJsonObject{{"name", "ROUTE PARENT"}, {"accountType", "Expense"}, {"accountClass", 3},
                              {"accountNumber", QJsonValue::Null}, {"active", true}, {"qbListId", q + "P"}}});
    QCOMPARE(reply.value("errorMessages").toArray(), QJsonArray());
    const QHash<uint, QString> accounts = f.links(5, f.onlineCompany);
    const QJsonObject child = record(QStringLiteral("accounts"), accounts.key(q + "K"));
    // The parent's QuickBooks id has been turned into the id of its record, found here through the
    // parent's own link.
    QCOMPARE(child.value("parentId").toInteger(), qint64(accounts.key(q + "P")));
    QCOMPARE(child.value("companyId").toInteger(), qint64(f.onlineCompany));
    QCOMPARE(child.value("accountClass").toString(), QStringLiteral("Expense"));
    QCOMPARE(child.value("qbListId").toString(), q + "K");
}

// Each new record of a bulk is stored in the order of the entries, whatever
// fields it brings, and logged once as inserted with the values it was given.
void QBImportRunsTest::bulkImportChangeLog()
{
    const QString q = QStringLiteral("L%1-").arg(++serial);
    // The third entry has other fields than its neighbours: no city and no active flag, but a zip,
    // an email and f1099. An import that grouped entries by their fields would store it out of
    // turn, and the ids would show it.
    const QJsonArray entries{
        QJsonObject{{"name", "LOG FIRST"}, {"city", "RENO"}, {"active", true}, {"qbListId", q + "1"}},
        QJsonObject{{"name", "LOG SECOND"}, {"city", "ELKO"}, {"active", false}, {"qbListId", q + "2"}},
        QJsonObject{{"name", "LOG THIRD"}, {"zip", "89501"}, {"f1099", true}, {"email", "ap@log.example"},
                    {"qbListId", q + "3"}},
        QJsonObject{{"name", "LOG FOURTH"}, {"city", "ELY"}, {"active", true}, {"qbListId", q + "4"}},
    };
    const QJsonObject reply = bulk(QStringLiteral("vendors"), QStringLiteral("New"), entries);
    QCOMPARE(reply.value("created").toInt(), 4);
    const QHash<uint, QString> links = f.links(13, f.onlineCompany);
    qint64 previous = 0;
    for (int i = 0; i < entries.size(); ++i) {
        const QJsonObject entry = entries.at(i).toObject();
        const qint64 id = links.key(entry.value("qbListId").toString());
        // Ids must rise from entry to entry. As previous starts at 0, this also fails when an
        // entry has no link, since its id is then 0.
        QVERIFY2(id > previous, qPrintable(entry.value("name").toString()));
        previous = id;
        const QJsonObject stored = record(QStringLiteral("vendors"), id);
        // Only the fields an entry brought are compared; what the service fills in for the others
        // is left open.
        for (const QString &key : {QStringLiteral("name"), QStringLiteral("city"), QStringLiteral("zip"),
                                   QStringLiteral("email"), QStringLiteral("active"), QStringLiteral("f1099")}) {
            if (entry.contains(key))
                QCOMPARE(stored.value(key), entry.value(key));
        }
        // The search is JSON with braces and quotes, so it is percent-encoded before it goes into
        // the address. It is filled in by the last arg call: a further one could take an encoded
        // quote, "%22", for a place marker.
        const StandInServer::Reply log = f.server->call(
            "GET",
            QStringLiteral("changes-logs/list?search=%1&fields=actionId,itemId,stateBefore,stateAfter,userName")
                .arg(QString::fromUtf8(QUrl::toPercentEncoding(
                    QStringLiteral(R"({"$and":[{"tableName":{"$eq":"vendors"}},{"itemId":{"$eq":%1}}]})").arg(id)))),
            {}, f.admin);
        const QJsonArray items = log.object().value("items").toArray();
        QCOMPARE(items.size(), 1);
        const QJsonObject logged = items.first().toObject();
        QCOMPARE(logged.value("actionId").toString(), QStringLiteral("I"));
        QCOMPARE(logged.value("itemId").toInteger(), id);
        QVERIFY(logged.value("stateBefore").toString().isEmpty());
        QVERIFY(!logged.value("userName").toString().isEmpty());
        const QString after = logged.value("stateAfter").toString();
        // The semicolon belongs to the check: without it, id 12 would also be found in "id=123".
        QVERIFY2(after.contains(QStringLiteral("id=%1;").arg(id)), qPrintable(after));
        QVERIFY2(after.contains(QStringLiteral("name=") + entry.value("name").toString()), qPrintable(after));
        if (entry.contains("city"))
            QVERIFY2(after.contains(QStringLiteral("city=") + entry.value("city").toString()), qPrintable(after));
    }
}

// What the stand-in refuses whole, and the links' own checks.
void QBImportRunsTest::bulkImportRules()
{
    int status = 0;
    // The list is empty, so the unknown type is the only thing left to refuse.
    bulk(QStringLiteral("vendors"), QStringLiteral("Some"), {}, &status);
    QCOMPARE(status, 400);
    // The body must be a list: an object is refused even with a valid type. The next request is
    // valid except for its company, which does not exist.
    QCOMPARE(f.server->call("POST", bulkPath(QStringLiteral("vendors"), f.onlineCompany) + "?type=New", "{}", f.admin).status, 400);
    QCOMPARE(f.server->call("POST", bulkPath(QStringLiteral("vendors"), 99999) + "?type=New", "[]", f.admin).status, 400);
    const QList<StandInServer::Header> clerk =
        f.server->sessionHolding(QStringLiteral("importer@northwind.example"), {"vendors_view", "vendors_add"});
    // Type, body and company are the valid ones, so the 403 comes from the session: viewing and
    // adding vendors is not enough for a bulk import.
    QCOMPARE(f.server->call("POST", bulkPath(QStringLiteral("vendors"), f.onlineCompany) + "?type=New", "[]", clerk).status, 403);

    const uint vendor = f.create(QStringLiteral("vendors"), {{"name", "LINKED BY ROUTE"}});
    const auto link = [&](const QJsonObject &body) { return f.server->callJson("POST", QStringLiteral("quickbooks"), body, f.admin); };
    const QJsonObject good{{"itemType", "VENDOR"}, {"itemId", int(vendor)}, {"companyId", int(f.onlineCompany)}, {"qbListId", "L-1"}};
    QCOMPARE(link(good).status, 200);
    // Linking the same vendor again is accepted and replaces the entity, so the vendor ends with
    // "L-2" and not with two links.
    QJsonObject again = good;
    again.insert("qbListId", "L-2");
    QCOMPARE(link(again).status, 200);
    QCOMPARE(f.links(13, f.onlineCompany).value(vendor), QStringLiteral("L-2"));
    // Each pair changes one field of a link that was accepted above, so that field alone causes
    // the refusal. "Vendor" fails where "VENDOR" passes, so the item type is case-sensitive, and a
    // QuickBooks id of 101 characters is too long.
    const QList<QPair<QString, QJsonValue>> refused{{"itemType", "NONE"}, {"itemType", "Vendor"},  {"itemId", 999999},
                                                    {"companyId", 99999}, {"qbListId", ""},        {"qbListId", QString(101, 'x')}};
    for (const auto &[key, value] : refused) {
        QJsonObject body = good;
        body.insert(key, value);
        QCOMPARE(link(body).status, 400);
    }
    // The order editor's look-up still reads an invoice link by its number.
    const QJsonArray items = f.server->call("GET", QStringLiteral("quickbooks/list?limit=0"), {}, f.admin).object().value("items").toArray();
    bool found = false;
    // The type was sent as the text "VENDOR" and has to read back as the number 13. The whole list
    // is searched, because other links may stand in it.
    for (const QJsonValue &item : items)
        found = found || (item.toObject().value("itemId").toInteger() == vendor && item.toObject().value("itemType").toInt() == 13);
    QVERIFY(found);
}

// The third row uses the online books like the first and differs only in the type, so the missing
// completion can be put down to the type.
void QBImportRunsTest::paidInvoices_data()
{
    QTest::addColumn<bool>("online");
    QTest::addColumn<int>("type");
    QTest::newRow("online") << true << int(IQBProcessor::CompleteOrder);
    QTest::newRow("desktop") << false << int(IQBProcessor::CompleteOrder);
    QTest::newRow("another type") << true << int(IQBProcessor::Existing);
}

// Orders whose invoices are paid are completed, one lookup at a time in the text
// order of their ids; an unpaid invoice changes nothing; a refused completion is
// one message. Any other type only counts the map.
void QBImportRunsTest::paidInvoices()
{
    QFETCH(bool, online);
    QFETCH(int, type);
    const uint company = f.company(online);
    // Two invoiced orders: the lower id last in text order when one reaches another digit.
    const QJsonArray orders = f.server->call("GET", QStringLiteral("orders/list?limit=0&fields=id,status,hold"), {}, f.admin)
                                  .object().value("items").toArray();
    QList<qint64> invoiced;
    // The first delivered order is kept as the one whose completion will be refused. 0 means none
    // was found.
    qint64 delivered = 0;
    for (const QJsonValue &order : orders) {
        const QString status = order.toObject().value("status").toString();
        // An order on hold is never completed: only those free to move.
        if (status == QLatin1String("Invoiced") && !order.toObject().value("hold").toBool())
            invoiced.append(order.toObject().value("id").toInteger());
        else if (status == QLatin1String("Delivered") && delivered == 0)
            delivered = order.toObject().value("id").toInteger();
    }
    QVERIFY2(invoiced.size() >= 2 && delivered > 0, "the demo holds invoiced and delivered orders");
    const qint64 paid = invoiced.at(0);
    const qint64 unpaid = invoiced.at(1);
    QMap<QString, QString> map;
    if (online) {
        // A balance of 0 makes an invoice paid, and 0.5 is enough to leave it unpaid. The
        // delivered order is given the paid invoice too, so its completion is really asked for and
        // it is the service that refuses it.
        const QStringList ids = f.putOnline(QStringLiteral("Invoice"),
                                            {QJsonObject{{"DocNumber", "PAID-1"}, {"Balance", 0}},
                                             QJsonObject{{"DocNumber", "HALF-1"}, {"Balance", 0.5}}});
        map = {{QString::number(paid), ids.at(0)}, {QString::number(unpaid), ids.at(1)}, {QString::number(delivered), ids.at(0)}};
    } else {
        // The proxy answers every lookup with a paid invoice.
        QFile answer(f.filePath(QStringLiteral("paid-invoice.xml")));
        QVERIFY(answer.open(QIODevice::WriteOnly));
        answer.write(R"(<?xml version="1.0" ?><QBXML><QBXMLMsgsRs><InvoiceQueryRs statusCode="0" statusSeverity="Info" )"
                     R"(statusMessage="Status OK"><InvoiceRet><TxnID>1A-1700000000</TxnID><IsPaid>true</IsPaid></InvoiceRet>)"
                     R"(</InvoiceQueryRs></QBXMLMsgsRs></QBXML>)");
        // Closing writes the buffered text to the file, which must be complete before the proxy
        // reads it.
        answer.close();
        f.scriptProxy({QStringLiteral("respond ") + answer.fileName()});
        // There is no unpaid order in this map, since each lookup gets the same paid answer,
        // whatever id it asks for.
        map = {{QString::number(paid), "1A-1700000000"}, {QString::number(delivered), "1B-1700000000"}};
    }
    QBImportPaidInvoicesProcessor processor;
    const QBRunFixture::Run run =
        f.run(processor, [&] { processor.processImport(company, map, IQBProcessor::Type(type)); });
    QCOMPARE(run.finished, 1);
    // The count is the size of the map, 3 online and 2 for the desktop, and it is announced for
    // the other type as well.
    QCOMPARE(run.initialized, QList<int>{int(map.size())});
    if (type != IQBProcessor::CompleteOrder) {
        QVERIFY(run.handled.isEmpty());
        QCOMPARE(run.errors, QStringList());
        QCOMPARE(record(QStringLiteral("orders"), paid).value("status").toString(), QStringLiteral("Invoiced"));
        return;
    }
    // QMap sorts its text keys, so orders 9 and 10 would be handled as 10, 9. The expected list is
    // built from the keys for that reason and not from sorted numbers.
    QList<uint> textOrder;
    for (const QString &key : map.keys())
        textOrder.append(key.toUInt());
    // Each order of the map is reported as handled, including the unpaid one and the one whose
    // completion is refused.
    QCOMPARE(run.handled, textOrder);
    QCOMPARE(record(QStringLiteral("orders"), paid).value("status").toString(), QStringLiteral("Completed"));
    if (online)
        QCOMPARE(record(QStringLiteral("orders"), unpaid).value("status").toString(), QStringLiteral("Invoiced"));
    QCOMPARE(record(QStringLiteral("orders"), delivered).value("status").toString(), QStringLiteral("Delivered"));
    // The unpaid invoice brings no message; the single one belongs to the delivered order and
    // names it by its id. The paid order is completed all the same, so a refusal does not stop the
    // run.
    QCOMPARE(run.errors.size(), 1);
    QVERIFY2(run.errors.first().startsWith(QStringLiteral("Order %1. Error: ").arg(delivered)), qPrintable(run.errors.first()));
}

// Creates a QCoreApplication without a GUI, which gives the network calls their event loop. The
// moc file is included after it because the Q_OBJECT class is declared in this source and not in a
// header.
QTEST_GUILESS_MAIN(QBImportRunsTest)
#include "tst_qbimportruns.moc"
