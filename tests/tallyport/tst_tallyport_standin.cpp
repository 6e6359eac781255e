// The stand-in request processor behind tallyport: the company file it keeps and
// the qbXML 13.0 answers it gives, per entity, with the statuses the desktop sender
// repairs (3100, 3120, 3200); then requests it must refuse whole, and two programs
// working on one company file at once.
#include "tallyport/standinrequestprocessor.h"
#include "tallyportrun.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using tallyport::StandInRequestProcessor;
using tallyport::StandInScript;

namespace {

// Wraps `messages` in one complete qbXML request as UTF-8 bytes. Both values go in through a
// single two-argument `arg` call, which fills the places in one pass, so a percent sign followed
// by a digit inside `messages` stays as it is. With chained `arg` calls such text could be taken
// for a place to fill.
QByteArray document(const QString &messages, const QString &onError = QStringLiteral("stopOnError"))
{
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><?qbxml version=\"13.0\" ?>"
                           "<QBXML><QBXMLMsgsRq onError=\"%1\">%2</QBXMLMsgsRq></QBXML>")
                .arg(onError, messages))
        .toUtf8();
}

// The text of the first element `name` in `xml`.
QString element(const QString &xml, const QString &name)
{
    // `[^<]*` matches only elements that hold plain text and carry no attributes. Because the
    // pattern starts at the angle bracket, asking for `Name` does not hit `FullName`. Entities
    // stay escaped, so an ampersand reads as `&amp;`, and a missing element gives an empty string,
    // the same as an empty one.
    const QRegularExpression pattern(QStringLiteral("<%1>([^<]*)</%1>").arg(name));
    return pattern.match(xml).captured(1);
}

// Returns the first value of `name` anywhere in `xml`. In an answer to several messages that is
// the first message's status, so a test that cares about a later one has to send it alone or
// search the text itself. A failure text from `Company::send` has no attributes and gives an empty
// string, which no expected status code equals.
QString attribute(const QString &xml, const QString &name)
{
    return QRegularExpression(QStringLiteral("%1=\"([^\"]*)\"").arg(name)).match(xml).captured(1);
}

// Collects the text of every `name` element in document order, at any depth. The result therefore
// mixes the answers to all messages of a request, and a nested element with the same tag would be
// counted too.
QStringList elements(const QString &xml, const QString &name)
{
    QStringList found;
    auto matches = QRegularExpression(QStringLiteral("<%1>([^<]*)</%1>").arg(name)).globalMatch(xml);
    while (matches.hasNext())
        found << matches.next().captured(1);
    return found;
}

// A company file in a temporary folder with one session of the processor on it.
class Company
{
public:
    // Each Company starts from an empty script, so no status is forced on it and no wait is added;
    // tests that need a script go through TallyportRun instead.
    Company() : m_processor(StandInScript::fromText({}))
    {
        // The file is created with zero bytes and closed before the session begins. An empty file
        // counts as a new company and gets the starting lists, whereas a file with foreign content
        // is refused, as foreignCompanyFile shows.
        m_path = m_dir.filePath(QStringLiteral("company.qbw")).toStdString();
        QFile file(QString::fromStdString(m_path));
        file.open(QIODevice::WriteOnly);
        file.close();
        m_processor.openConnection("TMS", "Velquor TMS");
        // The session's ticket ends up in `m_ticket`, and `send` passes it with every request, so
        // this call has to come before the first `send`.
        m_processor.beginSession(m_path, 2, m_ticket);
    }

    // The response to `messages`, line ends removed.
    QString send(const QString &messages, const QString &onError = QStringLiteral("stopOnError"))
    {
        // A refused request gives a text that begins with "failed: " instead of XML, so a later
        // check on the status code fails and a check that prints the answer shows the reason. Line
        // ends are removed on success so that tests can look for several neighbouring elements as
        // one string.
        std::string response;
        const auto status = m_processor.processRequest(m_ticket, document(messages, onError).toStdString(), response);
        if (status.failed())
            return QStringLiteral("failed: ") + QString::fromStdString(status.description);
        return QString::fromStdString(response).remove(QLatin1Char('\n'));
    }

private:
    // The order of the members matters: they are destroyed from last to first, so the processor is
    // gone before the folder with its company file is deleted.
    QTemporaryDir m_dir;
    std::string m_path;
    StandInRequestProcessor m_processor;
    std::string m_ticket;
};

} // namespace

// Qt Test runs the private slots in the order declared here, and calls a test once per row of the
// slot that has the same name with `_data` added. Every test makes its own Company or
// TallyportRun, so none builds on what another one stored.
class TestTallyportStandIn : public QObject
{
    Q_OBJECT

private slots:
    void addModifyQuery_data();
    void addModifyQuery();
    void namesUniquePerList_data();
    void namesUniquePerList();
    void queries_data();
    void queries();
    void startingLists();
    void invoiceNumbers();
    void scriptedStatus();
    void refusedRequests_data();
    void refusedRequests();
    void foreignCompanyFile();
    void invalidReferences_data();
    void invalidReferences();
    void noCompanyFile();
    void twoProgramsAtOnce();
};

void TestTallyportStandIn::addModifyQuery_data()
{
    // `fields` is the body of the add and `echoed` the run of text its answer must contain.
    // `echoed` is compared as one unbroken string, so anything the processor adds, such as an
    // invoice number, has to stand outside that run. `change` is the body of the later modify.
    QTest::addColumn<QString>("entity");
    QTest::addColumn<QString>("fields");
    QTest::addColumn<QString>("echoed");
    QTest::addColumn<QString>("change");
    // Adds of the list elements the record refers to, sent first.
    QTest::addColumn<QString>("held");

    // A record that refers to an element the company lacks gets status 3140, so rows with
    // references fill `held` from these templates. The name is left open because each row needs
    // another account.
    const QString account = QStringLiteral("<AccountAddRq><AccountAdd><Name>%1</Name></AccountAdd></AccountAddRq>");
    const QString acme = QStringLiteral("<VendorAddRq><VendorAdd><Name>Acme</Name></VendorAdd></VendorAddRq>");
    // A vendor comes back exactly as sent. Customers, accounts and items gain a `FullName` right
    // after `Name`, which is why the rows below expect one more element than they send.
    QTest::newRow("Vendor") << "Vendor"
                            << "<Name>Acme Haulage</Name><CompanyName>Acme</CompanyName>"
                               "<VendorAddress><Addr1>1 Main St</Addr1><City>Dayton</City></VendorAddress>"
                            << "<Name>Acme Haulage</Name><CompanyName>Acme</CompanyName>"
                               "<VendorAddress><Addr1>1 Main St</Addr1><City>Dayton</City></VendorAddress>"
                            << "<Notes>Night deliveries</Notes>" << QString();
    QTest::newRow("Customer") << "Customer"
                              << "<Name>Müller &amp; Söhne</Name><BillAddress><Addr1>Hauptstr. 1</Addr1></BillAddress>"
                              << "<Name>Müller &amp; Söhne</Name><FullName>Müller &amp; Söhne</FullName>"
                                 "<BillAddress><Addr1>Hauptstr. 1</Addr1></BillAddress>"
                              << "<Phone>555-0100</Phone>" << QString();
    // An employee is sent without a name; the processor builds it from the parts, so Jane and Doe
    // give "Jane Doe". The change touches one of those parts, which is why the test does not look
    // for `echoed` again after it.
    QTest::newRow("Employee") << "Employee" << "<FirstName>Jane</FirstName><LastName>Doe</LastName>"
                              << "<Name>Jane Doe</Name><FirstName>Jane</FirstName><LastName>Doe</LastName>"
                              << "<LastName>Roe</LastName>" << QString();
    QTest::newRow("Account") << "Account" << "<Name>Fuel</Name><AccountType>Expense</AccountType>"
                             << "<Name>Fuel</Name><FullName>Fuel</FullName><AccountType>Expense</AccountType>"
                             << "<Desc>Diesel</Desc>" << QString();
    // "Income" is added first because the starting lists hold only a "Freight Income" account, and
    // the reference must match a whole name.
    QTest::newRow("ItemService") << "ItemService"
                                 << "<Name>Line Haul</Name><SalesOrPurchase><Desc>Line haul</Desc><Price>10.00</Price>"
                                    "<AccountRef><FullName>Income</FullName></AccountRef></SalesOrPurchase>"
                                 << "<Name>Line Haul</Name><FullName>Line Haul</FullName><SalesOrPurchase><Desc>Line haul</Desc>"
                                    "<Price>10.00</Price><AccountRef><FullName>Income</FullName></AccountRef></SalesOrPurchase>"
                                 << "<IsActive>false</IsActive>" << account.arg(u"Income");
    QTest::newRow("ItemInventory") << "ItemInventory"
                                   << "<Name>Tyre</Name><IncomeAccountRef><FullName>Sales</FullName></IncomeAccountRef>"
                                   << "<Name>Tyre</Name><FullName>Tyre</FullName>"
                                      "<IncomeAccountRef><FullName>Sales</FullName></IncomeAccountRef>"
                                   << "<SalesPrice>120.00</SalesPrice>" << account.arg(u"Sales");
    // Lines are sent as `InvoiceLineAdd` and come back as `InvoiceLineRet` with the same content.
    // The other transactions below follow the same pattern with their own line names.
    QTest::newRow("Invoice") << "Invoice"
                             << "<CustomerRef><FullName>Acme</FullName></CustomerRef><TxnDate>2026-03-01</TxnDate>"
                                "<InvoiceLineAdd><Desc>Load 17</Desc><Quantity>1.000</Quantity><Rate>950.00</Rate></InvoiceLineAdd>"
                             << "<CustomerRef><FullName>Acme</FullName></CustomerRef><TxnDate>2026-03-01</TxnDate>"
                                "<InvoiceLineRet><Desc>Load 17</Desc><Quantity>1.000</Quantity><Rate>950.00</Rate></InvoiceLineRet>"
                             << "<Memo>Paid by check</Memo>"
                             << "<CustomerAddRq><CustomerAdd><Name>Acme</Name></CustomerAdd></CustomerAddRq>";
    QTest::newRow("Bill") << "Bill"
                          << "<VendorRef><FullName>Acme</FullName></VendorRef><RefNumber>B-7</RefNumber>"
                             "<ExpenseLineAdd><AccountRef><FullName>Fuel</FullName></AccountRef><Amount>50.00</Amount></ExpenseLineAdd>"
                          << "<VendorRef><FullName>Acme</FullName></VendorRef><RefNumber>B-7</RefNumber>"
                             "<ExpenseLineRet><AccountRef><FullName>Fuel</FullName></AccountRef><Amount>50.00</Amount></ExpenseLineRet>"
                          << "<DueDate>2026-04-01</DueDate>" << acme + account.arg(u"Fuel");
    // The payee refers to an employee by the name made from its parts, so this row also shows that
    // such a name can be referred to. The employee has to be in `held` although its add never
    // states "Jane Doe".
    QTest::newRow("Check") << "Check"
                           << "<AccountRef><FullName>Bank</FullName></AccountRef><PayeeEntityRef><FullName>Jane Doe</FullName>"
                              "</PayeeEntityRef><ExpenseLineAdd><Amount>75.50</Amount></ExpenseLineAdd>"
                           << "<AccountRef><FullName>Bank</FullName></AccountRef><PayeeEntityRef><FullName>Jane Doe</FullName>"
                              "</PayeeEntityRef><ExpenseLineRet><Amount>75.50</Amount></ExpenseLineRet>"
                           << "<RefNumber>1001</RefNumber>"
                           << account.arg(u"Bank")
                                  + QStringLiteral("<EmployeeAddRq><EmployeeAdd><FirstName>Jane</FirstName><LastName>Doe</LastName>"
                                    "</EmployeeAdd></EmployeeAddRq>");
    QTest::newRow("PurchaseOrder") << "PurchaseOrder"
                                   << "<VendorRef><FullName>Acme</FullName></VendorRef><PurchaseOrderLineAdd><ItemRef>"
                                      "<FullName>Tyre</FullName></ItemRef><Quantity>4.000</Quantity></PurchaseOrderLineAdd>"
                                   << "<VendorRef><FullName>Acme</FullName></VendorRef><PurchaseOrderLineRet><ItemRef>"
                                      "<FullName>Tyre</FullName></ItemRef><Quantity>4.000</Quantity></PurchaseOrderLineRet>"
                                   << "<Memo>Winter set</Memo>"
                                   << acme + QStringLiteral("<ItemInventoryAddRq><ItemInventoryAdd><Name>Tyre</Name></ItemInventoryAdd>"
                                             "</ItemInventoryAddRq>");
}

void TestTallyportStandIn::addModifyQuery()
{
    QFETCH(QString, entity);
    QFETCH(QString, fields);
    QFETCH(QString, echoed);
    QFETCH(QString, change);
    QFETCH(QString, held);

    // The four transactions are identified by `TxnID`, everything else by `ListID`. A new
    // transaction type has to be added to this list, or the test looks for the wrong id element.
    const bool isList = !QStringList{"Invoice", "Bill", "Check", "PurchaseOrder"}.contains(entity);
    const QString idName = isList ? QStringLiteral("ListID") : QStringLiteral("TxnID");
    Company company;
    if (!held.isEmpty())
        QVERIFY(!company.send(held).contains(QStringLiteral("statusSeverity=\"Error\"")));

    // The requestID differs from step to step (11, 12, 13), so an answer that carried over an
    // earlier id would be noticed.
    const QString added = company.send(QStringLiteral("<%1AddRq requestID=\"11\"><%1Add>%2</%1Add></%1AddRq>").arg(entity, fields));
    QVERIFY2(added.contains(QStringLiteral("<%1AddRs requestID=\"11\" statusCode=\"0\" statusSeverity=\"Info\"").arg(entity)),
             qPrintable(added));
    const QString id = element(added, idName);
    const QString firstSequence = element(added, QStringLiteral("EditSequence"));
    // An empty id is ruled out first, since the comparison below would also hold if both the id
    // and the edit sequence were missing.
    QVERIFY(!id.isEmpty());
    // A sender that knows only the id derives the edit sequence from it.
    QCOMPARE(firstSequence, id.section(QLatin1Char('-'), 1));
    // An id has the form number, hyphen, edit sequence: 80000021-1767225600 gives 1767225600. This
    // holds for a record just added; each modify raises the edit sequence while the id stays the
    // same.
    QVERIFY2(added.contains(echoed), qPrintable(added));

    // The places are used more than once and filled in a single call: entity, name of the id
    // element, id, edit sequence and change. The same template serves the good, the stale and the
    // unknown modify below, so these differ only in the id and the sequence.
    const QString modify = QStringLiteral("<%1ModRq requestID=\"12\"><%1Mod><%2>%3</%2><EditSequence>%4</EditSequence>%5</%1Mod></%1ModRq>");
    const QString modified = company.send(modify.arg(entity, idName, id, firstSequence, change));
    QVERIFY2(attribute(modified, QStringLiteral("statusCode")) == QLatin1String("0"), qPrintable(modified));
    QCOMPARE(attribute(modified, QStringLiteral("requestID")), QStringLiteral("12"));
    QCOMPARE(element(modified, idName), id);
    QString secondSequence = element(modified, QStringLiteral("EditSequence"));
    // The sequences are compared as numbers, because comparing them as text would put "9" after
    // "10".
    QVERIFY(secondSequence.toLongLong() > firstSequence.toLongLong());
    QVERIFY2(modified.contains(change), qPrintable(modified));
    // Changes in one second still give a growing edit sequence each.
    for (int i = 0; i < 3; ++i) {
        // Each round must send the sequence from the round before, since an older one is refused
        // with 3200. The change itself stays the same, so even a modify that alters nothing has to
        // raise the sequence.
        const QString again = company.send(modify.arg(entity, idName, id, secondSequence, change));
        QVERIFY2(attribute(again, QStringLiteral("statusCode")) == QLatin1String("0"), qPrintable(again));
        const QString next = element(again, QStringLiteral("EditSequence"));
        QVERIFY2(next.toLongLong() > secondSequence.toLongLong(), qPrintable(next + " after " + secondSequence));
        secondSequence = next;
    }

    const QString queried = company.send(QStringLiteral("<%1QueryRq requestID=\"13\"><%2>%3</%2></%1QueryRq>").arg(entity, idName, id));
    QCOMPARE(attribute(queried, QStringLiteral("statusCode")), QStringLiteral("0"));
    // The query must show the sequence of the last of the four modifies, which proves that it was
    // stored and not merely reported in the answer.
    QCOMPARE(element(queried, QStringLiteral("EditSequence")), secondSequence);
    QVERIFY2(queried.contains(change), qPrintable(queried));
    // What the change did not name stays as it was given (the employee's last name is the change).
    if (entity != QLatin1String("Employee"))
        QVERIFY2(queried.contains(echoed), qPrintable(queried));

    // `firstSequence` is four changes behind by now. The id is valid, so the outdated sequence
    // alone leads to the refusal.
    const QString stale = company.send(modify.arg(entity, idName, id, firstSequence, change));
    QCOMPARE(attribute(stale, QStringLiteral("statusCode")), QStringLiteral("3200"));
    QCOMPARE(attribute(stale, QStringLiteral("statusSeverity")), QStringLiteral("Error"));
    // The refusal names the record's current edit sequence, inside the record as a query gives it.
    QVERIFY2(stale.contains(QStringLiteral("<%1Ret><%2>%3</%2>").arg(entity, idName, id)), qPrintable(stale));
    // A sender can repair the conflict from this answer alone: it takes the sequence out of the
    // returned record and sends its modify again, without a query in between.
    QCOMPARE(element(stale, QStringLiteral("EditSequence")), secondSequence);

    // Here the sequence is the current one and the id is made up, so the status must be the one
    // for a missing record, not the one for a stale sequence.
    const QString unknown = company.send(modify.arg(entity, idName, QStringLiteral("99999-1"), secondSequence, change));
    QCOMPARE(attribute(unknown, QStringLiteral("statusCode")), QStringLiteral("3120"));
    QCOMPARE(attribute(unknown, QStringLiteral("statusSeverity")), QStringLiteral("Error"));
}

void TestTallyportStandIn::namesUniquePerList_data()
{
    // Both requests go to the same new company. `statusCode` is the status of the second; the
    // first must always succeed.
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("statusCode");

    // Names are compared without regard to case, so "ACME" collides with "Acme".
    QTest::newRow("vendor twice, other case") << "<VendorAddRq><VendorAdd><Name>Acme</Name></VendorAdd></VendorAddRq>"
                                              << "<VendorAddRq><VendorAdd><Name>ACME</Name></VendorAdd></VendorAddRq>"
                                              << "3100";
    // Vendors, customers and employees draw on one set of names, so a name taken by one kind is
    // closed to the others. The two kinds of item share a set in the same way, while accounts have
    // their own.
    QTest::newRow("vendor and customer share names")
        << "<VendorAddRq><VendorAdd><Name>Acme</Name></VendorAdd></VendorAddRq>"
        << "<CustomerAddRq><CustomerAdd><Name>Acme</Name></CustomerAdd></CustomerAddRq>" << "3100";
    QTest::newRow("service and inventory items share names")
        << "<ItemServiceAddRq><ItemServiceAdd><Name>Tyre</Name></ItemServiceAdd></ItemServiceAddRq>"
        << "<ItemInventoryAddRq><ItemInventoryAdd><Name>Tyre</Name></ItemInventoryAdd></ItemInventoryAddRq>" << "3100";
    QTest::newRow("account is a list of its own")
        << "<VendorAddRq><VendorAdd><Name>Fuel</Name></VendorAdd></VendorAddRq>"
        << "<AccountAddRq><AccountAdd><Name>Fuel</Name><AccountType>Expense</AccountType></AccountAdd></AccountAddRq>"
        << "0";
    QTest::newRow("employee name from its parts")
        << "<EmployeeAddRq><EmployeeAdd><FirstName>Jane</FirstName><LastName>Doe</LastName></EmployeeAdd></EmployeeAddRq>"
        << "<VendorAddRq><VendorAdd><Name>Jane Doe</Name></VendorAdd></VendorAddRq>" << "3100";
}

void TestTallyportStandIn::namesUniquePerList()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, statusCode);

    Company company;
    QCOMPARE(attribute(company.send(first), QStringLiteral("statusCode")), QStringLiteral("0"));
    const QString answer = company.send(second);
    QCOMPARE(attribute(answer, QStringLiteral("statusCode")), statusCode);
    // Unlike the 3200 refusal, which carries the current record, a 3100 answer holds no record at
    // all. A sender has to query for the element that already has the name.
    if (statusCode != QLatin1String("0"))
        QVERIFY(!answer.contains(QStringLiteral("Ret>")));
}

void TestTallyportStandIn::queries_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("statusCode");
    // The names are expected in exactly this order, and the list must be complete, as the whole
    // list is compared.
    QTest::addColumn<QStringList>("names");

    // A new company file holds the Freight item.
    QTest::newRow("items of both kinds") << "<ItemQueryRq requestID=\"5\"/>" << "0"
                                         << QStringList{"Freight", "Line Haul", "Tyre"};
    // The lower-case "tyre" finds "Tyre", so the look-up by full name ignores case, as does the
    // "ac" filter below.
    QTest::newRow("item by full name") << "<ItemQueryRq requestID=\"5\"><FullName>tyre</FullName></ItemQueryRq>" << "0"
                                       << QStringList{"Tyre"};
    // Of the three vendors the test adds, Acme and Acorn begin with "ac" and Bolt does not. Bolt
    // is there to show that the filter leaves something out.
    QTest::newRow("vendor name starts with")
        << "<VendorQueryRq requestID=\"5\"><NameFilter><MatchCriterion>StartsWith</MatchCriterion><Name>ac</Name>"
           "</NameFilter></VendorQueryRq>"
        << "0" << QStringList{"Acme", "Acorn"};
    QTest::newRow("max returned") << "<VendorQueryRq requestID=\"5\"><MaxReturned>1</MaxReturned></VendorQueryRq>" << "0"
                                  << QStringList{"Acme"};
    QTest::newRow("terms") << "<TermsQueryRq requestID=\"5\"><FullName>Net 30</FullName></TermsQueryRq>" << "0"
                           << QStringList{"Net 30"};
    QTest::newRow("sales tax codes") << "<SalesTaxCodeQueryRq requestID=\"5\"/>" << "0" << QStringList{"Tax", "Non"};
    // A query that finds nothing is not an error: it gives status 1 with severity Info, the
    // severity the test expects of every row.
    QTest::newRow("no match") << "<CustomerQueryRq requestID=\"5\"><FullName>Nobody</FullName></CustomerQueryRq>" << "1"
                              << QStringList{};
}

void TestTallyportStandIn::queries()
{
    QFETCH(QString, query);
    QFETCH(QString, statusCode);
    QFETCH(QStringList, names);

    Company company;
    company.send(QStringLiteral("<VendorAddRq><VendorAdd><Name>Acme</Name></VendorAdd></VendorAddRq>"
                                "<VendorAddRq><VendorAdd><Name>Acorn</Name></VendorAdd></VendorAddRq>"
                                "<VendorAddRq><VendorAdd><Name>Bolt</Name></VendorAdd></VendorAddRq>"
                                "<ItemServiceAddRq><ItemServiceAdd><Name>Line Haul</Name></ItemServiceAdd></ItemServiceAddRq>"
                                "<ItemInventoryAddRq><ItemInventoryAdd><Name>Tyre</Name></ItemInventoryAdd></ItemInventoryAddRq>"));
    const QString answer = company.send(query);
    QCOMPARE(attribute(answer, QStringLiteral("requestID")), QStringLiteral("5"));
    QCOMPARE(attribute(answer, QStringLiteral("statusCode")), statusCode);
    QCOMPARE(attribute(answer, QStringLiteral("statusSeverity")), QStringLiteral("Info"));
    QCOMPARE(elements(answer, QStringLiteral("Name")), names);
    // An item query answers with a different element for each kind of item, so the reader can tell
    // an inventory item from a service item by the tag.
    if (names.contains(QStringLiteral("Tyre")))
        QVERIFY(answer.contains(QStringLiteral("<ItemInventoryRet>")));
}

// A new company file holds the lists the demo names, with the same ids every time
// a file is made: the demo links its "Driver Pay" and shop accounts by those ids. Elements added later
// are numbered on from them.
void TestTallyportStandIn::startingLists()
{
    // The answers follow the order of the messages, so the names below come as nine accounts, one
    // item, four terms and two sales tax codes.
    const QString lists = QStringLiteral("<AccountQueryRq/><ItemQueryRq/><TermsQueryRq/><SalesTaxCodeQueryRq/>");
    Company first;
    Company second;
    const QString held = first.send(lists, u"continueOnError"_qs);
    QCOMPARE(elements(held, QStringLiteral("Name")),
             (QStringList{"Freight Income", "Operating Checking", "Driver Pay", "Parts Sales", "Parts Cost",
                          "Parts Inventory", "Shop Service Income", "Fuel Cards", "Tolls", "Freight", "Due on receipt",
                          "Net 15", "Net 30", "Net 60", "Tax", "Non"}));
    // Pairs each id with the kind of its record, for example "Account 80000021-1767225600".
    // Keeping the kind means that two files whose ids match but belong to different kinds of
    // element do not compare as equal.
    const auto listIds = [](const QString &answer) {
        QStringList ids;
        auto matches = QRegularExpression(QStringLiteral("<(\\w+)Ret><ListID>([^<]*)</ListID>")).globalMatch(answer);
        while (matches.hasNext()) {
            const QRegularExpressionMatch match = matches.next();
            ids << match.captured(1) + u' ' + match.captured(2);
        }
        return ids;
    };
    // The two companies live in separate folders and were filled independently, so equal lists
    // show that the ids do not depend on when or where a file is made.
    QCOMPARE(listIds(second.send(lists, u"continueOnError"_qs)), listIds(held));
    // The id is written out in full here. The comparison above would still pass if both files
    // changed in the same way, for instance after the starting elements were reordered, but
    // existing links would then point elsewhere.
    QVERIFY2(held.contains(u"<AccountRet><ListID>80000021-1767225600</ListID>"_qs), qPrintable(held));
    // Each with the edit sequence its id ends in; the item books to the income account.
    const QString driverPay = first.send(QStringLiteral("<AccountQueryRq><FullName>Driver Pay</FullName></AccountQueryRq>"));
    QCOMPARE(element(driverPay, QStringLiteral("EditSequence")), QStringLiteral("1767225600"));
    QCOMPARE(element(driverPay, QStringLiteral("AccountType")), QStringLiteral("Expense"));
    const QString freight = first.send(QStringLiteral("<ItemQueryRq><FullName>Freight</FullName></ItemQueryRq>"));
    const QString income = first.send(QStringLiteral("<AccountQueryRq><FullName>Freight Income</FullName></AccountQueryRq>"));
    // The search includes the opening `AccountRef`, because the first `ListID` in the answer is
    // that of the item itself.
    QVERIFY2(freight.contains(u"<AccountRef><ListID>%1</ListID>"_qs.arg(element(income, QStringLiteral("ListID")))),
             qPrintable(freight));

    const QString added =
        first.send(QStringLiteral("<AccountAddRq><AccountAdd><Name>Lumper Fees</Name></AccountAdd></AccountAddRq>"));
    // Only the part before the hyphen is compared; the rest is the edit sequence given when the
    // account is added, which the test does not fix.
    QVERIFY2(element(added, QStringLiteral("ListID")).startsWith(u"80000029-"_qs), qPrintable(added));
}

void TestTallyportStandIn::invoiceNumbers()
{
    // The vendor is called "Acme Parts" because vendors and customers share their names: a second
    // "Acme" would be refused with 3100, and the bill below would lack its vendor.
    Company company;
    company.send(QStringLiteral("<CustomerAddRq><CustomerAdd><Name>Acme</Name></CustomerAdd></CustomerAddRq>"
                                "<VendorAddRq><VendorAdd><Name>Acme Parts</Name></VendorAdd></VendorAddRq>"));
    auto add = [&](const QString &fields) {
        return company.send(QStringLiteral("<InvoiceAddRq><InvoiceAdd><CustomerRef><FullName>Acme</FullName></CustomerRef>%1"
                                           "</InvoiceAdd></InvoiceAddRq>").arg(fields));
    };
    // With no fields the invoice carries no `RefNumber`, so the processor has to assign one,
    // beginning with 1 in a new company.
    const QString first = add({});
    QCOMPARE(element(first, QStringLiteral("RefNumber")), QStringLiteral("1"));
    QCOMPARE(element(first, QStringLiteral("IsPaid")), QStringLiteral("false"));
    QCOMPARE(element(add(QStringLiteral("<RefNumber>41</RefNumber>")), QStringLiteral("RefNumber")), QStringLiteral("41"));
    QCOMPARE(element(add(QStringLiteral("<RefNumber>A-77</RefNumber>")), QStringLiteral("RefNumber")), QStringLiteral("A-77"));
    // The next number follows on from 41. "A-77" was kept as sent but takes no part in the
    // counting: it leads neither to 78 nor back to 2.
    QCOMPARE(element(add({}), QStringLiteral("RefNumber")), QStringLiteral("42"));
    // A bill is not numbered for the sender.
    QVERIFY(element(company.send(QStringLiteral("<BillAddRq><BillAdd><VendorRef><FullName>Acme Parts</FullName></VendorRef>"
                                                "</BillAdd></BillAddRq>")),
                    QStringLiteral("RefNumber"))
                .isEmpty());
}

// The test script's status answers every message with it, keeping the requestID,
// and stores nothing.
void TestTallyportStandIn::scriptedStatus()
{
    TallyportRun run;
    // The line gives the status code, the severity and then the message, which runs to the end of
    // the line, spaces included.
    run.setScript({QStringLiteral("status 3170 Error There was an error when modifying")});
    // The request uses continueOnError because the first message already gets an error status, and
    // the second is to be answered as well.
    run.file(QStringLiteral("request.xml"),
             document(QStringLiteral("<VendorAddRq requestID=\"4\"><VendorAdd><Name>A</Name></VendorAdd></VendorAddRq>"
                                     "<ItemQueryRq requestID=\"5\"/>"),
                      QStringLiteral("continueOnError")));
    run.run({"@C", "@Q", "@R"});
    const QString answer = QString::fromUtf8(run.read(QStringLiteral("response.xml")));
    QVERIFY2(answer.contains(QStringLiteral("<VendorAddRs requestID=\"4\" statusCode=\"3170\" statusSeverity=\"Error\" "
                                            "statusMessage=\"There was an error when modifying\"/>")),
             qPrintable(answer));
    QVERIFY(answer.contains(QStringLiteral("<ItemQueryRs requestID=\"5\" statusCode=\"3170\"")));

    // The script must be emptied first, or the query would get 3170 too. Status 1 then means that
    // no vendor was found, so the add answered with 3170 left nothing behind.
    run.setScript({});
    run.file(QStringLiteral("request.xml"), document(QStringLiteral("<VendorQueryRq/>")));
    run.run({"@C", "@Q", "@R"});
    QVERIFY(run.read(QStringLiteral("response.xml")).contains("statusCode=\"1\""));
}

void TestTallyportStandIn::refusedRequests_data()
{
    QTest::addColumn<QByteArray>("request");

    // The bytes are exchanged after the conversion to UTF-8, since a QString could not carry them
    // through it. C3 announces a two-byte character, but 28 is an opening parenthesis and cannot
    // be its second byte.
    QTest::newRow("invalid UTF-8") << document(QStringLiteral("<VendorAddRq><VendorAdd><Name>X</Name></VendorAdd></VendorAddRq>"))
                                          .replace("<Name>X", "<Name>\xC3\x28");
    QTest::newRow("no XML") << QByteArray("just some text");
    // The last two closing tags take 22 bytes, so cutting 20 leaves only the first two characters
    // of the outer message set's closing tag. The add itself is still complete, yet it must not be
    // carried out.
    QTest::newRow("truncated") << document(QStringLiteral("<VendorAddRq><VendorAdd><Name>X</Name></VendorAdd></VendorAddRq>"))
                                      .chopped(20);
    // The add is valid and comes first, so it would be stored if messages were carried out while
    // the request is still being read.
    QTest::newRow("unknown message after an add")
        << document(QStringLiteral("<VendorAddRq><VendorAdd><Name>New</Name></VendorAdd></VendorAddRq><FreightBillAddRq/>"));
    // The note holds 52,428,800 characters of one byte each, and the unknown message follows after
    // it. Even a very large valid beginning must leave no trace in the company file.
    QTest::newRow("50 MB, then an unknown message")
        << document(QStringLiteral("<VendorAddRq><VendorAdd><Name>Big</Name><Notes>%1</Notes></VendorAdd></VendorAddRq>"
                                   "<VendorFlyRq/>")
                        .arg(QString(50 * 1024 * 1024, QLatin1Char('a'))));
}

// A request that cannot be read as a whole changes nothing: the failure text goes
// to standard error, the response file and the company file stay as they were.
void TestTallyportStandIn::refusedRequests()
{
    QFETCH(QByteArray, request);

    TallyportRun run;
    // A first, good request makes a company file with content, so the comparison below is made
    // against a filled file and not an empty one.
    run.file(QStringLiteral("request.xml"), document(QStringLiteral("<VendorAddRq><VendorAdd><Name>Old</Name></VendorAdd></VendorAddRq>")));
    run.run({"@C", "@Q", "@R"});
    QVERIFY(run.read(QStringLiteral("response.xml")).contains("statusCode=\"0\""));
    // The marker replaces the good answer, so a response file that was rewritten or emptied can be
    // told from one left alone. The copy of the company file is taken after the good run and
    // before the refused one.
    run.file(QStringLiteral("response.xml"), "old");
    const QByteArray before = run.read(QStringLiteral("company.qbw"));

    run.file(QStringLiteral("request.xml"), request);
    run.run({"-i", "TMS", "-n", "Velquor TMS", "@C", "@Q", "@R"});
    // The exit code is 0 even though the request was refused, so a caller has to look at standard
    // error to notice the failure.
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QByteArray("QuickBooks found an error when parsing the provided XML text stream."));
    QCOMPARE(run.read(QStringLiteral("response.xml")), QByteArray("old"));
    QVERIFY(run.read(QStringLiteral("company.qbw")) == before);
}

void TestTallyportStandIn::foreignCompanyFile()
{
    TallyportRun run;
    // The file is filled with 64 KB of random bytes because an empty one would be accepted as a
    // new company.
    QByteArray noise(64 * 1024, '\0');
    for (char &byte : noise)
        byte = char(QRandomGenerator::global()->generate());
    run.file(QStringLiteral("company.qbw"), noise);
    run.file(QStringLiteral("request.xml"), document(QStringLiteral("<VendorAddRq><VendorAdd><Name>X</Name></VendorAdd></VendorAddRq>")));
    run.run({"@C", "@Q", "@R"});

    QCOMPARE(run.err, "The company file \"" + run.path(QStringLiteral("company.qbw")).toUtf8()
                          + "\" cannot be opened: file is not a database.");
    // The test writes no response file of its own, so "old" has to be there from the set-up of the
    // TallyportRun.
    QCOMPARE(run.read(QStringLiteral("response.xml")), QByteArray("old"));
    // A file that is not a company file must keep every byte; it must not be turned into a new
    // company.
    QVERIFY(run.read(QStringLiteral("company.qbw")) == noise);
}

void TestTallyportStandIn::invalidReferences_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("named");

    // The account "Bank" is added by the test itself, so the payee is the one reference in this
    // request that can fail.
    const QString check = QStringLiteral("<CheckAddRq><CheckAdd><AccountRef><FullName>Bank</FullName></AccountRef>"
                                         "<PayeeEntityRef>%1</PayeeEntityRef><ExpenseLineAdd><Amount>9.00</Amount>"
                                         "</ExpenseLineAdd></CheckAdd></CheckAddRq>");
    const QString invoice = QStringLiteral("<InvoiceAddRq><InvoiceAdd><CustomerRef>%1</CustomerRef><InvoiceLineAdd>"
                                           "<ItemRef>%2</ItemRef><Rate>1.00</Rate></InvoiceLineAdd></InvoiceAdd></InvoiceAddRq>");
    const QString acme = QStringLiteral("<FullName>Acme</FullName>");
    const QString freight = QStringLiteral("<FullName>Freight</FullName>");
    // `named` is the tag without its "Ref", followed by the id or name that was sent, in quotes:
    // `PayeeEntityRef` with id -1 gives `PayeeEntity "-1"`.
    QTest::newRow("check to a payee never exported") << check.arg(u"<ListID>-1</ListID>") << "3140" << "PayeeEntity \"-1\"";
    QTest::newRow("check to a held vendor") << check.arg(acme) << "0" << QString();
    QTest::newRow("invoice to an unknown customer") << invoice.arg(u"<FullName>Nobody</FullName>", freight) << "3140"
                                                    << "Customer \"Nobody\"";
    QTest::newRow("invoice line with item id 0") << invoice.arg(acme, u"<ListID>0</ListID>") << "3140" << "Item \"0\"";
    // The id exists, but in another list, so a reference must be looked up among items only.
    // `%VENDOR%` passes through `arg` unchanged, because no digit follows its percent signs, and
    // is filled in once the vendor exists.
    QTest::newRow("item named by a vendor's id") << invoice.arg(acme, u"<ListID>%VENDOR%</ListID>") << "3140"
                                                 << "Item \"%VENDOR%\"";
    // The one "Acme" the test adds is a vendor, so status 0 here depends on `CustomerRef`
    // accepting a name from the list that vendors and customers share.
    QTest::newRow("held customer and item") << invoice.arg(acme, freight) << "0" << QString();
    QTest::newRow("references of lists not kept go unchecked")
        << invoice.arg(acme, freight).replace(u"<Rate>"_qs, u"<ItemSalesTaxRef><FullName>State</FullName></ItemSalesTaxRef><Rate>"_qs)
        << "0" << QString();
    // References are checked on a modify as well. The request carries the vendor's real id and
    // current sequence, so neither 3120 nor 3200 can take the place of 3140.
    QTest::newRow("vendor modified to an unknown parent")
        << QStringLiteral("<VendorModRq><VendorMod><ListID>%VENDOR%</ListID><EditSequence>%SEQUENCE%</EditSequence>"
                          "<ParentRef><ListID>-1</ListID></ParentRef></VendorMod></VendorModRq>")
        << "3140" << "Parent \"-1\"";
}

// A record that names a list element the company does not hold is refused whole,
// as QuickBooks refuses it, and nothing of it is stored.
void TestTallyportStandIn::invalidReferences()
{
    QFETCH(QString, request);
    QFETCH(QString, status);
    QFETCH(QString, named);

    // The Freight item is one of the lists a new company file holds.
    Company company;
    // The vendor is added before the account because `element` returns the first match: the id and
    // the edit sequence read below must be the vendor's.
    const QString vendor = company.send(QStringLiteral("<VendorAddRq><VendorAdd><Name>Acme</Name></VendorAdd></VendorAddRq>"
                                                       "<AccountAddRq><AccountAdd><Name>Bank</Name></AccountAdd></AccountAddRq>"));
    const QString vendorId = element(vendor, QStringLiteral("ListID"));
    request.replace(u"%VENDOR%"_qs, vendorId).replace(u"%SEQUENCE%"_qs, element(vendor, QStringLiteral("EditSequence")));
    named.replace(u"%VENDOR%"_qs, vendorId);
    // This is the state before the request under test. The answers contain the edit sequences, so
    // even a modify that was stored only in part would show in the comparison at the end.
    const QString before = company.send(QStringLiteral("<VendorQueryRq/><InvoiceQueryRq/><CheckQueryRq/>"), u"continueOnError"_qs);

    const QString answer = company.send(request);
    QCOMPARE(attribute(answer, QStringLiteral("statusCode")), status);
    // Rows that expect success end here, since they have no refusal text to check and do change
    // the company.
    if (status == u"0")
        return;
    QCOMPARE(attribute(answer, QStringLiteral("statusSeverity")), QStringLiteral("Error"));
    // The message stands inside an attribute, so its quotes arrive escaped: `Item "0"` is looked
    // for as `Item &quot;0&quot;`.
    QVERIFY2(answer.contains(u"statusMessage=\"There is an invalid reference to QuickBooks "_qs
                             + named.replace(u'"', u"&quot;"_qs)),
             qPrintable(answer));
    QCOMPARE(company.send(QStringLiteral("<VendorQueryRq/><InvoiceQueryRq/><CheckQueryRq/>"), u"continueOnError"_qs), before);
}

// Without a company file there is nothing to answer from: the run is refused and
// the response file stays as it was.
void TestTallyportStandIn::noCompanyFile()
{
    TallyportRun run;
    run.file(QStringLiteral("request.xml"), document(QStringLiteral("<VendorAddRq><VendorAdd><Name>X</Name></VendorAdd></VendorAddRq>")));
    // The company file argument is passed but empty, which differs from naming a file that cannot
    // be opened; that case has a message of its own.
    run.run({QString(), "@Q", "@R"});
    QCOMPARE(run.err, QByteArray("No company file is open."));
    QCOMPARE(run.read(QStringLiteral("response.xml")), QByteArray("old"));
}

// Two programs adding to one new company file at once: each request is one
// transaction, so every add lands once, with its own id, and a name both send is
// taken by one of them only.
void TestTallyportStandIn::twoProgramsAtOnce()
{
    TallyportRun first;
    TallyportRun second;
    // The shared file lies in the first run's folder. The second run contributes only its own
    // request and response files, so the two answers do not overwrite each other.
    const QString company = first.path(QStringLiteral("company.qbw"));
    auto request = [](const QString &prefix) {
        // The contested name comes first in both requests. With stopOnError the program that loses
        // it would stop there, so continueOnError is needed for its other 300 adds to be carried
        // out.
        QString messages = QStringLiteral("<VendorAddRq><VendorAdd><Name>Same</Name></VendorAdd></VendorAddRq>");
        for (int i = 0; i < 300; ++i)
            messages += QStringLiteral("<VendorAddRq><VendorAdd><Name>%1%2</Name></VendorAdd></VendorAddRq>").arg(prefix).arg(i);
        return document(messages, QStringLiteral("continueOnError"));
    };
    // Both wait before their request, so their transactions meet.
    for (TallyportRun *run : {&first, &second})
        run->setScript({QStringLiteral("wait process 300")});
    first.file(QStringLiteral("request.xml"), request(QStringLiteral("A")));
    second.file(QStringLiteral("request.xml"), request(QStringLiteral("B")));

    // Both processes are started before either is waited for; waiting for the first one straight
    // away would run them one after the other. The test owns the returned processes and deletes
    // them itself.
    QProcess *a = first.start({company, "@Q", "@R"});
    QProcess *b = second.start({company, "@Q", "@R"});
    QVERIFY(a->waitForFinished(30000));
    QVERIFY(b->waitForFinished(30000));
    delete a;
    delete b;

    const QString answers = QString::fromUtf8(first.read(QStringLiteral("response.xml")) + second.read(QStringLiteral("response.xml")));
    // Each program sends 301 adds, 602 together. One "Same" is refused with 3100, which leaves 601
    // that succeed, whichever program comes first.
    QCOMPARE(answers.count(QStringLiteral("statusCode=\"3100\"")), 1);
    QCOMPARE(answers.count(QStringLiteral("statusCode=\"0\"")), 601);

    first.file(QStringLiteral("request.xml"), document(QStringLiteral("<VendorQueryRq/>")));
    first.run({"@C", "@Q", "@R"});
    const QStringList ids = elements(QString::fromUtf8(first.read(QStringLiteral("response.xml"))), QStringLiteral("ListID"));
    // A new company has no vendors, so the query must return exactly the 601 stored ones. The set
    // drops duplicates, so an equal size means that no id was given out twice.
    QCOMPARE(ids.size(), 601);
    QCOMPARE(QSet<QString>(ids.begin(), ids.end()).size(), 601);
}

// Supplies a `main` with an application object but no GUI, so the tests run without a display. The
// `.moc` file is included afterwards because the class with `Q_OBJECT` is defined in this source
// file and not in a header.
QTEST_GUILESS_MAIN(TestTallyportStandIn)
#include "tst_tallyport_standin.moc"
