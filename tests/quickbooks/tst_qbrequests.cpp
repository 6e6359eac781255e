/*
 * Runs a Qt Test suite over request objects that render one record two ways: as a qbXML document
 * for the desktop edition, and as a JSON body plus a URL path for the online one. Builder
 * functions return freshly allocated records with fixed values, and the tests compare the
 * renderings with golden files, inline fragments or decoded values. A function ending in _data
 * supplies the rows for the test of the same name, and some rows carry a lambda that builds the
 * request. Rendering for the desktop changes the object: adds and modifies draw a request id, and
 * an empty sync token may be filled from the record id, so tests read those fields after the call.
 * The closing test goes full circle: it renders an add, reads a canned answer, adopts its identity
 * and renders a modify.
 */
#include "gui/models/quickbooks/qbaccount.h"
#include "gui/models/quickbooks/qbaccountquery.h"
#include "gui/models/quickbooks/qbbill.h"
#include "gui/models/quickbooks/qbcustomer.h"
#include "gui/models/quickbooks/qbcustomerquery.h"
#include "gui/models/quickbooks/qbemployee.h"
#include "gui/models/quickbooks/qbemployeequery.h"
#include "gui/models/quickbooks/qbinvoice.h"
#include "gui/models/quickbooks/qbinvoicequery.h"
#include "gui/models/quickbooks/qbitemquery.h"
#include "gui/models/quickbooks/qbonlineresponse.h"
#include "gui/models/quickbooks/qbsdkresponse.h"
#include "gui/models/quickbooks/qbtaxcodequery.h"
#include "gui/models/quickbooks/qbtermsquery.h"
#include "gui/models/quickbooks/qbvendor.h"
#include "gui/models/quickbooks/qbvendorquery.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>
#include <QXmlStreamReader>

#include <functional>
#include <memory>

using Request = std::unique_ptr<IQBAddFieldRequest>;
using Setup = std::function<IQBAddFieldRequest *(const QString &value)>;
using QuerySetup = std::function<IQBQueryFieldRequest *()>;
// QTest stores table cells by meta type, so both std::function aliases must be declared here, at
// global scope, before a data function can add a column of them. Both return a raw pointer to a
// new object; the test that calls one takes ownership in a unique_ptr.
Q_DECLARE_METATYPE(Setup)
Q_DECLARE_METATYPE(QuerySetup)

namespace {

// Opening envelope of the documents that identity() and queries() compare in full. The comparison
// is by text, so a change of spacing or attribute order in the renderer fails those tests even
// where the XML means the same.
const QString kHead = QStringLiteral(
    R"(<?xml version="1.0" encoding="utf-8"?><?qbxml version="13.0" ?><QBXML><QBXMLMsgsRq onError="stopOnError">)");
const QString kTail = QStringLiteral("</QBXMLMsgsRq></QBXML>");

// Leaves id empty, which makes the request render as an add. The ampersand and angle brackets in
// the names need escaping in XML but not in JSON.
QBCustomer *customerAdd()
{
    auto *c = new QBCustomer;
    c->name = QStringLiteral("Acme & Sons");
    c->setActive(true);
    c->companyName = QStringLiteral("Acme <East>");
    c->address = QStringLiteral("12 Main St");
    c->city = QStringLiteral("Dayton");
    c->state = QStringLiteral("OH");
    c->postalCode = QStringLiteral("45402");
    c->country = QStringLiteral("US");
    c->phone = QStringLiteral("555-0100");
    c->email = QStringLiteral("ap@acme.test");
    // Name and id of the terms are set together because an id without a name writes no terms
    // reference in either edition; a row in edges_data() pins that.
    c->terms = QStringLiteral("Net 30");
    c->termsId = 3;
    c->firstName = QStringLiteral("Never");
    c->lastName = QStringLiteral("Written");
    return c;
}

// A filled id turns the rendering into a modify. Most fields stay empty, so the golden files also
// show how a sparse record is written.
QBCustomer *customerMod()
{
    auto *c = new QBCustomer;
    // syncToken stays empty, so the desktop rendering takes the part after the hyphen, 1197763544,
    // as the edit sequence.
    c->id = QStringLiteral("8000002A-1197763544");
    // Covers the apostrophe and the double quote, the two escaped characters that customerAdd()
    // does not use.
    c->name = QStringLiteral("O'Neil \"Freight\"");
    c->city = QStringLiteral("Reno");
    return c;
}

QBEmployee *employeeAdd()
{
    auto *e = new QBEmployee;
    // Exercises the inactive flag on an add; setActive() stores it as text, not as a bool.
    e->setActive(false);
    e->firstName = QStringLiteral("Dana");
    e->lastName = QStringLiteral("Reyes");
    e->address = QStringLiteral("4 Elm");
    e->city = QStringLiteral("Tulsa");
    e->state = QStringLiteral("OK");
    e->postalCode = QStringLiteral("74103");
    e->country = QStringLiteral("US");
    e->phone = QStringLiteral("555-0111");
    e->email = QStringLiteral("dana@x.test");
    // The contact needs both name and phone: with the phone missing, neither edition mentions the
    // contact at all.
    e->emergencyContactName = QStringLiteral("Sam Reyes");
    e->emergencyContactPhone = QStringLiteral("555-0199");
    e->gender = QStringLiteral("Female");
    // Carries a time on purpose of the cut: the field is limited to 10 characters, so
    // 2021-03-04T08:00:00 is written as 2021-03-04.
    e->hiredDate = QStringLiteral("2021-03-04T08:00:00");
    e->birthDate = QStringLiteral("1990-12-31");
    e->notes = QStringLiteral("Night & day");
    return e;
}

// Does not call setActive(), so the active flag stays unset and is left out of the rendering
// instead of being written as true.
QBVendor *vendorAdd()
{
    auto *v = new QBVendor;
    v->name = QStringLiteral("Blue Line");
    // Same text as the name; the company name is still written next to it, not dropped as a
    // duplicate.
    v->companyName = QStringLiteral("Blue Line");
    v->firstName = QStringLiteral("Ann");
    v->lastName = QStringLiteral("Lee");
    v->address = QStringLiteral("9 Dock Rd");
    v->city = QStringLiteral("Gary");
    v->state = QStringLiteral("IN");
    v->postalCode = QStringLiteral("46402");
    v->country = QStringLiteral("US");
    v->phone = QStringLiteral("555-0122");
    v->email = QStringLiteral("ops@blue.test");
    v->accountNumber = QStringLiteral("AC-77");
    v->notes = QStringLiteral("Dock 4");
    v->taxId = QStringLiteral("12-3456789");
    // This flag is text, so the value assigned is the word itself and not a bool.
    v->eligible1099 = QStringLiteral("true");
    return v;
}

// Serves both operations: an empty id gives an add, a filled one a modify. The id is a transaction
// id, so the desktop document writes it as TxnID, where customers, vendors and accounts use
// ListID.
QBInvoice *invoice(const QString &id)
{
    auto *i = new QBInvoice;
    i->id = id;
    i->customerId = QStringLiteral("800000AA-1");
    i->txnDate = QDate(2024, 5, 6);
    i->refNumber = QStringLiteral("INV-1001");
    i->poNumber = QStringLiteral("LD-55");
    i->terms = QStringLiteral("Net 30");
    // Text here, while the customer's terms id is assigned as a number.
    i->termsId = QStringLiteral("3");
    i->dueDate = QDate(2024, 6, 5);
    // Must be true for the tax code below to reach the online body; with the flag off, tax item
    // and tax code are both ignored.
    i->taxable = true;
    i->taxCodeId = QStringLiteral("7");
    // 28 characters against a desktop limit of 20, so the document holds "Load 55 delivered on".
    // The online body does not carry the memo.
    i->memo = QStringLiteral("Load 55 delivered on time ok");
    i->itemName = QStringLiteral("Flatbed");
    QBInvoiceLine linehaul;
    // An add writes this line id as it stands. A modify writes -1 in its place, which
    // modifyRenames() checks by looking for 9-1 in the document.
    linehaul.txnLineId = QStringLiteral("9-1");
    linehaul.itemId = QStringLiteral("80000010-1");
    linehaul.itemName = QStringLiteral("Freight");
    linehaul.description = QStringLiteral("Linehaul");
    linehaul.quantity = QStringLiteral("1");
    linehaul.rate = QStringLiteral("1200");
    linehaul.taxable = true;
    // Names its item without an id, so the reference has to fall back to the item name.
    QBInvoiceLine fuel;
    fuel.itemName = QStringLiteral("Fuel");
    fuel.quantity = QStringLiteral("2");
    fuel.rate = QStringLiteral("50.5");
    // Has an item id and a fixed amount but neither rate nor quantity, the third way a line can be
    // priced.
    QBInvoiceLine itemAndAmount;
    itemAndAmount.itemId = QStringLiteral("80000011-1");
    itemAndAmount.amount = QStringLiteral("25");
    // The order matters to roundTrip(): it expects the second rate in the desktop answer to be
    // 50.5 and the first online unit price to be 1200.
    i->lines = {linehaul, fuel, itemAndAmount};
    return i;
}

// Builds the same record for two documents. The flag switches the desktop request from Bill to
// Check element names, while the online path stays "bill" either way.
QBBill *bill(bool check)
{
    auto *b = new QBBill;
    b->useCheck = check;
    b->bankAccount = QStringLiteral("Checking");
    b->vendorId = QStringLiteral("80000020-1");
    b->txnDate = QDate(2024, 7, 1);
    // 22 characters, longer than both desktop limits. A bill keeps 20 of them,
    // SETTLEMENT-2024-0001, and a check keeps 11, "SETTLEMENT-".
    b->refNumber = QStringLiteral("SETTLEMENT-2024-000123");
    // The braces fill each line by position and end with its kind, so reordering the members of
    // QBBillLine would move these values to other fields. The amounts are text, one positive and
    // one negative.
    b->lines = {{QStringLiteral("Load 5"), QStringLiteral("100.00"), QStringLiteral("Freight"), QStringLiteral("8000A"),
                 QBBillLine::Charge},
                {QStringLiteral("Card 9"), QStringLiteral("-25.50"), QStringLiteral("Fuel"), QStringLiteral("8000B"),
                 QBBillLine::FuelCard}};
    return b;
}

// Type, class and sub type are set explicitly because an account that leaves them unset writes
// none of the three online.
QBAccount *accountAdd()
{
    auto *a = new QBAccount;
    a->name = QStringLiteral("Fuel Advances");
    a->accountType = QBTypes::AccountType::OtherCurrentAsset;
    a->accountClass = QBTypes::AccountClass::Asset;
    a->accountSubType = QBTypes::AccountSubType::EmployeeCashAdvances;
    a->accountNumber = QStringLiteral("1350");
    // The parent id is what makes this a sub account: without it the online body says SubAccount
    // false, even when the subAccount flag is set.
    a->parentId = QStringLiteral("80000030-1");
    // A real bool here, unlike the customer's text flag, and it goes online as a JSON boolean
    // rather than a quoted word.
    a->active = false;
    return a;
}

// Looks a record up by the name used in the data tables. Each call allocates a new one, so an id
// or token filled in by one rendering cannot leak into another test.
Request fixture(const QString &name)
{
    if (name == QLatin1String("customer-add"))
        return Request(customerAdd());
    if (name == QLatin1String("customer-mod"))
        return Request(customerMod());
    if (name == QLatin1String("employee-add"))
        return Request(employeeAdd());
    if (name == QLatin1String("vendor-add"))
        return Request(vendorAdd());
    if (name == QLatin1String("invoice-mod"))
        return Request(invoice(QStringLiteral("1A2-1600000000")));
    if (name == QLatin1String("invoice-add"))
        return Request(invoice(QString()));
    if (name == QLatin1String("bill-add"))
        return Request(bill(false));
    if (name == QLatin1String("check-add"))
        return Request(bill(true));
    if (name == QLatin1String("account-add"))
        return Request(accountAdd());
    // The callers dereference the result without a check, so a name added to a data table needs a
    // branch above first.
    return nullptr;
}

// QFINDTESTDATA gives an empty path when it finds no such file; open() then fails and the caller
// gets an empty array. goldens() reads an empty array as a failure.
QByteArray golden(const QString &file)
{
    QFile in(QFINDTESTDATA(QStringLiteral("golden/") + file));
    if (!in.open(QIODevice::ReadOnly))
        return QByteArray();
    return in.readAll();
}

// The document with its drawn request id replaced by "requestID_N", once checked.
QString withoutRequestId(const IQBFieldRequest &request, const QString &document)
{
    // Pass the request that produced the document, and do not render again in between, since each
    // rendering replaces requestId. The search includes the quotes, so requestID_123 cannot match
    // the start of requestID_1234. A document without that id comes back unchanged.
    QString copy = document;
    copy.replace(QLatin1String("requestID=\"") + request.requestId + QLatin1Char('"'),
                 QLatin1String("requestID=\"requestID_N\""));
    return copy;
}

// The decoded text of the first element named tag, or a null text when there is none.
QString elementText(const QString &document, const QString &tag)
{
    // Searches in document order at any depth and joins the text of nested elements. atEnd() also
    // turns true on a parse error, so a broken document ends the loop and gives the null text
    // unless the element came before the error.
    QXmlStreamReader reader(document);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == tag)
            return reader.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    return QString();
}

// Parses to the end and then asks whether an error stopped it, since atEnd() is true in both
// cases. This checks XML syntax, not whether the elements or their order suit the qbXML schema.
bool wellFormed(const QString &document)
{
    QXmlStreamReader reader(document);
    while (!reader.atEnd())
        reader.readNext();
    return !reader.hasError();
}

// Follows member names down nested objects. A missing name, or a value that is not an object,
// turns into an undefined value instead of an error, and toString() on that gives an empty text.
// Arrays are not entered, so limits() reads the invoice lines itself.
QJsonValue jsonAt(const QJsonObject &object, const QStringList &path)
{
    QJsonValue current = object;
    for (const QString &name : path)
        current = current.toObject().value(name);
    return current;
}

} // namespace

// Qt Test finds the tests through these private slots and runs them in the order declared. A slot
// with a _data partner runs once per row of that partner's table, and the others run once.
class QBRequestsTest : public QObject
{
    Q_OBJECT

private slots:
    void escapeXml_data();
    void escapeXml();
    void requestIds();
    void updateFromResponse_data();
    void updateFromResponse();
    void accountUpdate_data();
    void accountUpdate();
    void identity_data();
    void identity();
    void modifyRenames_data();
    void modifyRenames();
    void onlinePath_data();
    void onlinePath();
    void onlineBodyIdentity();
    void goldens_data();
    void goldens();
    void limits_data();
    void limits();
    void edges_data();
    void edges();
    void activeFlags();
    void makeQuery();
    void lineKindNames();
    void queries_data();
    void queries();
    void badNames_data();
    void badNames();
    void roundTrip_data();
    void roundTrip();
};

// Escaping replaces five characters and leaves the rest of the text alone.
void QBRequestsTest::escapeXml_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty") << "" << "";
    QTest::newRow("plain") << "Acme Freight" << "Acme Freight";
    QTest::newRow("one of each") << "a&b<c>d'e\"f" << "a&amp;b&lt;c&gt;d&apos;e&quot;f";
    // Guards the order of the replacements. If the ampersand were handled after the less-than
    // sign, a<b would first become a&lt;b and then a&amp;lt;b.
    QTest::newRow("less-than") << "a<b" << "a&lt;b";
    // Text that already looks escaped is escaped again, so callers must pass raw text and do so
    // once.
    QTest::newRow("an entity already") << "&gt;" << "&amp;gt;";
    QTest::newRow("escaped twice") << "&amp;" << "&amp;amp;";
    // Tab, U+0001 and letters outside ASCII come through as they are, not as numeric character
    // references.
    QTest::newRow("controls and non-ASCII pass") << QString::fromUtf8("\t\x01Zoë שלום")
                                                  << QString::fromUtf8("\t\x01Zoë שלום");
}

void QBRequestsTest::escapeXml()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(IQBFieldRequest::escapeXml(text), expected);
}

// Every add or modify draws a number from 100 to 100000; two renderings differ only
// there. Queries carry none.
void QBRequestsTest::requestIds()
{
    const Request customer = fixture(QStringLiteral("customer-add"));
    const QRegularExpression form(QStringLiteral("^requestID_([1-9][0-9]*)$"));
    // Keep this rendering and its id before the loop starts, since the next call overwrites
    // requestId.
    const QString first = customer->desktopRequest();
    const QString firstId = customer->requestId;
    QSet<int> seen;
    // Both start at the far end of the range, so the first number drawn replaces them.
    int low = 100000;
    int high = 0;
    for (int i = 0; i < 5000; ++i) {
        const QString document = customer->desktopRequest();
        const auto match = form.match(customer->requestId);
        QVERIFY2(match.hasMatch(), qPrintable(customer->requestId));
        const int number = match.captured(1).toInt();
        QVERIFY2(number >= 100 && number <= 100000, qPrintable(customer->requestId));
        low = qMin(low, number);
        high = qMax(high, number);
        seen.insert(number);
        // One pair of renderings is compared in full, with both ids replaced by the same text. The
        // other passes check the number alone.
        if (i == 0) {
            QVERIFY(document.contains(QLatin1String("requestID=\"") + customer->requestId + QLatin1Char('"')));
            QString earlier = first;
            earlier.replace(firstId, QStringLiteral("requestID_N"));
            QCOMPARE(withoutRequestId(*customer, document), earlier);
        }
    }
    // These bounds allow for chance. 5000 draws from 99901 values give about 4875 different ones,
    // and about 245 should fall below 5000, so a failure points to a narrowed range or a poorly
    // seeded generator rather than bad luck.
    QVERIFY(seen.size() > 4000);
    QVERIFY(low < 5000);
    QVERIFY(high > 95000);

    QBCustomerQuery query;
    query.name = QStringLiteral("Acme");
    QVERIFY(!query.desktopRequest().contains(QLatin1String("requestID")));
    // The field stays empty even after rendering, so queries() can compare whole documents without
    // replacing an id.
    QVERIFY(query.requestId.isEmpty());
}

// Two rules are covered: an id already present is kept, while the sync token is overwritten by
// whatever the answer holds, including nothing.
void QBRequestsTest::updateFromResponse_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("syncToken");
    QTest::addColumn<bool>("online");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("expectedId");
    QTest::addColumn<QString>("expectedToken");
    const QString onlineAnswer = QStringLiteral(R"({"Customer":{"Id":"58","SyncToken":"3"},"time":"x"})");
    // Carries an EditSequence that the desktop rows do not expect in the token. They expect an
    // empty token, because the next desktop rendering derives one from the id.
    const QString desktopAnswer = QStringLiteral(
        "<QBXML><QBXMLMsgsRs><CustomerQueryRs statusCode=\"0\"><CustomerRet><ListID>80-1</ListID>"
        "<EditSequence>1</EditSequence></CustomerRet></CustomerQueryRs></QBXMLMsgsRs></QBXML>");
    QTest::newRow("online, new record") << "" << "" << true << onlineAnswer << "58" << "3";
    QTest::newRow("online, id kept") << "12" << "1" << true << onlineAnswer << "12" << "3";
    QTest::newRow("online, no id in the answer") << "" << "" << true << R"({"Customer":{"SyncToken":"4"}})" << ""
                                                 << "4";
    // The answer has no token, so the old 9 is cleared rather than kept, while id 12 survives
    // although the answer says 58.
    QTest::newRow("online, token always replaced") << "12" << "9" << true << R"({"Customer":{"Id":"58"}})" << "12"
                                                   << "";
    // An answer that cannot be parsed behaves like one without members: the id stays and the token
    // is cleared.
    QTest::newRow("online, not JSON") << "12" << "9" << true << "Bad Gateway" << "12" << "";
    QTest::newRow("desktop, new record") << "" << "7" << false << desktopAnswer << "80-1" << "";
    QTest::newRow("desktop, id kept") << "12" << "7" << false << desktopAnswer << "12" << "";
}

void QBRequestsTest::updateFromResponse()
{
    QFETCH(QString, id);
    QFETCH(QString, syncToken);
    QFETCH(bool, online);
    QFETCH(QString, answer);
    QFETCH(QString, expectedId);
    QFETCH(QString, expectedToken);
    QBCustomer customer;
    customer.id = id;
    customer.syncToken = syncToken;
    // Both branches build the shared pointer themselves, since the two raw pointers have different
    // types and the conditional needs a common one.
    customer.updateFromResponse(online ? QBResponseShared(new QBOnlineResponse(answer))
                                       : QBResponseShared(new QBSdkResponse(answer)));
    QCOMPARE(customer.id, expectedId);
    QCOMPARE(customer.syncToken, expectedToken);

    // A null response must be accepted and must leave the id as it was.
    customer.updateFromResponse(QBResponseShared());
    QCOMPARE(customer.id, expectedId);
}

// The enums travel as int, which QTest can already store. The rule under test is that the answer's
// sub type counts only if its account type equals the local one; otherwise the local type's
// default is used.
void QBRequestsTest::accountUpdate_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("expectedSubType");
    using T = QBTypes::AccountType;
    using S = QBTypes::AccountSubType;
    QTest::newRow("same type, the answer's sub type")
        << int(T::OtherCurrentAsset)
        << R"({"Account":{"Id":"9","AccountType":"Other Current Asset","AccountSubType":"Licenses"}})"
        << int(S::Licenses);
    // The type matches but the sub type name is not known, which is recorded as -1 and not
    // replaced by the default.
    QTest::newRow("same type, unknown sub type")
        << int(T::OtherCurrentAsset) << R"({"Account":{"AccountType":"Other Current Asset","AccountSubType":"Inventory"}})"
        << -1;
    // The answer says Bank while the record says OtherCurrentAsset, so CashOnHand is ignored and
    // the default for OtherCurrentAsset, EmployeeCashAdvances, is set.
    QTest::newRow("type changed on the server")
        << int(T::OtherCurrentAsset) << R"({"Account":{"AccountType":"Bank","AccountSubType":"CashOnHand"}})"
        << int(S::EmployeeCashAdvances);
    // The online name has spaces and a lower-case "of", and must still be recognised as
    // CostOfGoodsSold for the sub type to be taken.
    QTest::newRow("cost of goods, online name")
        << int(T::CostOfGoodsSold) << R"({"Account":{"AccountType":"Cost of Goods Sold","AccountSubType":"Travel"}})"
        << int(S::Travel);
    QTest::newRow("no answer") << int(T::Bank) << "" << int(S::CashOnHand);
}

void QBRequestsTest::accountUpdate()
{
    QFETCH(int, type);
    QFETCH(QString, answer);
    QFETCH(int, expectedSubType);
    QBAccount account;
    account.accountType = QBTypes::AccountType(type);
    // Starting from None shows that the expected value was set by the update and is not a
    // leftover.
    account.accountSubType = QBTypes::AccountSubType::None;
    account.updateFromResponse(QBResponseShared(new QBOnlineResponse(answer)));
    QCOMPARE(int(account.accountSubType), expectedSubType);
    // An unknown sub type is sent as an empty text; the member is still present.
    if (expectedSubType == -1)
        QVERIFY(account.onlineBody().contains(QLatin1String("\"AccountSubType\":\"\"")));
}

// Covers how the edit sequence is found: a token already set wins, otherwise it is the second of
// the parts that hyphens cut the id into. With no second part the element is written empty.
void QBRequestsTest::identity_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("syncToken");
    QTest::addColumn<QString>("identity");
    QTest::addColumn<QString>("tokenAfter");
    QTest::newRow("serial and time stamp") << "80000001-1197763544" << ""
                                           << "<ListID>80000001-1197763544</ListID><EditSequence>1197763544</EditSequence>"
                                           << "1197763544";
    // Three parts, A, B and C; the result is B, not everything after the first hyphen.
    QTest::newRow("second part only") << "A-B-C" << "" << "<ListID>A-B-C</ListID><EditSequence>B</EditSequence>" << "B";
    QTest::newRow("no hyphen") << "ABC" << "" << "<ListID>ABC</ListID><EditSequence></EditSequence>" << "";
    QTest::newRow("leading hyphen") << "-X" << "" << "<ListID>-X</ListID><EditSequence>X</EditSequence>" << "X";
    QTest::newRow("trailing hyphen") << "X-" << "" << "<ListID>X-</ListID><EditSequence></EditSequence>" << "";
    // Splitting gives X, an empty part and Y. The empty second part is used as it is, not skipped
    // in favour of Y.
    QTest::newRow("two hyphens") << "X--Y" << "" << "<ListID>X--Y</ListID><EditSequence></EditSequence>" << "";
    QTest::newRow("token kept") << "X-1" << "5" << "<ListID>X-1</ListID><EditSequence>5</EditSequence>" << "5";
    // The cut to 16 characters applies to the document. The field on the record keeps all 20.
    QTest::newRow("token cut to 16") << "X-1" << "12345678901234567890"
                                     << "<ListID>X-1</ListID><EditSequence>1234567890123456</EditSequence>"
                                     << "12345678901234567890";
    // The id is split while still raw and each piece is escaped afterwards. The token field
    // therefore holds 1> unescaped, while the document shows its escaped form.
    QTest::newRow("escaped id") << "8<&\"-1>" << "" << "<ListID>8&lt;&amp;&quot;-1&gt;</ListID><EditSequence>1&gt;</EditSequence>"
                                << "1>";
}

void QBRequestsTest::identity()
{
    QFETCH(QString, id);
    QFETCH(QString, syncToken);
    QFETCH(QString, identity);
    QFETCH(QString, tokenAfter);
    QBCustomer customer;
    customer.id = id;
    customer.syncToken = syncToken;
    customer.name = QStringLiteral("N");
    const QString document = customer.desktopRequest();
    QCOMPARE(withoutRequestId(customer, document),
             kHead + QStringLiteral("<CustomerModRq requestID=\"requestID_N\"><CustomerMod>") + identity
                 + QStringLiteral("<Name>N</Name></CustomerMod></CustomerModRq>") + kTail);
    // Rendering stores the derived token in the record, so this check has to follow
    // desktopRequest(), and later renderings start from the stored value.
    QCOMPARE(customer.syncToken, tokenAfter);
    QVERIFY(wellFormed(document));
}

// A modify uses Mod names where an add uses Add names, but not everywhere: invoice lines change,
// expense lines of bills and checks do not.
void QBRequestsTest::modifyRenames_data()
{
    QTest::addColumn<QString>("fixtureName");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    // Looking for a bare "Add" catches any element that was missed. That works because nothing in
    // this fixture's text contains those letters.
    QTest::newRow("invoice") << "invoice-add" << "1A2-5"
                             << QStringList{"<InvoiceModRq ", "<InvoiceMod><TxnID>1A2-5</TxnID><EditSequence>5<",
                                            "<InvoiceLineMod><TxnLineID>-1</TxnLineID>", "</InvoiceLineMod>",
                                            "</InvoiceMod></InvoiceModRq>"}
                             << QStringList{"Add", "ListID>1A2", "9-1"};
    QTest::newRow("bill keeps its expense lines")
        << "bill-add" << "B-7"
        << QStringList{"<BillModRq ", "<BillMod><ListID>B-7</ListID><EditSequence>7</EditSequence>",
                       "<ExpenseLineAdd>", "</BillMod></BillModRq>"}
        << QStringList{"ExpenseLineMod", "TxnID", "<BillAdd"};
    // No element or value may mention Bill once the record is sent as a check, although its class
    // is QBBill.
    QTest::newRow("check") << "check-add" << "C-8"
                           << QStringList{"<CheckModRq ", "<CheckMod><ListID>C-8</ListID>", "<ExpenseLineAdd>"}
                           << QStringList{"Bill"};
    // The counterpart of the first row: with an empty id the names stay as they are and the stored
    // line id 9-1 is written.
    QTest::newRow("new invoice keeps line ids") << "invoice-add" << ""
                                                << QStringList{"<InvoiceAdd><CustomerRef>",
                                                               "<InvoiceLineAdd><TxnLineID>9-1</TxnLineID>"}
                                                << QStringList{"Mod", "EditSequence", "<TxnLineID>-1<"};
}

void QBRequestsTest::modifyRenames()
{
    QFETCH(QString, fixtureName);
    QFETCH(QString, id);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    const Request request = fixture(fixtureName);
    // Setting the id after the fixture is built turns an add record into a modify. Its token is
    // empty, so the edit sequence comes from this id, for example 5 from 1A2-5.
    request->id = id;
    const QString document = request->desktopRequest();
    for (const QString &part : present)
        QVERIFY2(document.contains(part), qPrintable(part + QLatin1String(" missing in ") + document));
    for (const QString &part : absent)
        QVERIFY2(!document.contains(part), qPrintable(part + QLatin1String(" found in ") + document));
}

// The path is the entity name in lower case, with both item kinds reduced to "item". A filled id
// adds the update operation.
void QBRequestsTest::onlinePath_data()
{
    QTest::addColumn<QString>("entity");
    QTest::addColumn<bool>("check");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("expected");
    QTest::newRow("new customer") << "Customer" << false << "" << "customer";
    QTest::newRow("known customer") << "Customer" << false << "58" << "customer?operation=update";
    QTest::newRow("check goes to bill") << "Bill" << true << "" << "bill";
    QTest::newRow("service item") << "ItemService" << false << "" << "item";
    QTest::newRow("known inventory item") << "ItemInventory" << false << "3" << "item?operation=update";
    QTest::newRow("purchase order") << "PurchaseOrder" << false << "" << "purchaseorder";
}

void QBRequestsTest::onlinePath()
{
    QFETCH(QString, entity);
    QFETCH(bool, check);
    QFETCH(QString, id);
    QFETCH(QString, expected);
    // QBBill carries all the rows because it has the useCheck switch; overwriting entity lets it
    // play the other kinds.
    QBBill request;
    request.entity = entity;
    request.useCheck = check;
    request.id = id;
    QCOMPARE(request.onlinePath(), expected);
}

// Id and token go as JSON strings, even when they look like numbers, on one line.
void QBRequestsTest::onlineBodyIdentity()
{
    QBAccount account;
    account.id = QStringLiteral("58");
    // A token of "0" is a real value and must be sent, not taken for a missing one.
    account.syncToken = QStringLiteral("0");
    account.name = QStringLiteral("Fuel");
    const QString body = account.onlineBody();
    QVERIFY(!body.contains(QLatin1Char('\n')));
    // Comparing against a QJsonValue built from a string checks the type too: the number 58 would
    // not be equal to it.
    const QJsonObject object = QJsonDocument::fromJson(body.toUtf8()).object();
    QCOMPARE(object.value(QLatin1String("Id")), QJsonValue(QStringLiteral("58")));
    QCOMPARE(object.value(QLatin1String("SyncToken")), QJsonValue(QStringLiteral("0")));

    // Without an id the two letters must not occur anywhere in the body, so no member is written
    // even as an empty text.
    QBCustomer fresh;
    QVERIFY(!fresh.onlineBody().contains(QLatin1String("Id")));
}

// Each name is at once the row label, the key for fixture() and the stem of two golden files. A
// new entry needs a branch there and both the .json and the .xml file.
void QBRequestsTest::goldens_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"customer-add", "customer-mod", "employee-add", "vendor-add", "invoice-mod", "bill-add",
                             "check-add", "account-add"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void QBRequestsTest::goldens()
{
    QFETCH(QString, name);
    const QByteArray json = golden(name + QLatin1String(".json"));
    const QByteArray xml = golden(name + QLatin1String(".xml"));
    // Reports a missing golden file here, before an empty document is compared with a rendered
    // one.
    QVERIFY(!json.isEmpty() && !xml.isEmpty());

    const Request online = fixture(name);
    // Both sides are parsed first, so white space and member order in the golden JSON do not
    // matter.
    const QJsonDocument body = QJsonDocument::fromJson(online->onlineBody().toUtf8());
    QCOMPARE(body, QJsonDocument::fromJson(json));

    // A second record keeps the editions apart, so nothing one rendering stores can show up in the
    // other.
    const Request desktop = fixture(name);
    const QString document = desktop->desktopRequest();
    QVERIFY(wellFormed(document));
    // Compared as plain text, so the golden XML must contain requestID_N in place of the drawn id
    // and must not end in a line break that the renderer does not write.
    QCOMPARE(withoutRequestId(*desktop, document), QString::fromUtf8(xml));
}

// Limits cut the field before escaping: a value of ampersands comes back, decoded,
// at exactly the limit's length.
void QBRequestsTest::limits_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("element");
    QTest::addColumn<int>("desktopLength");
    QTest::addColumn<QStringList>("member");
    QTest::addColumn<int>("onlineLength");
    // Each of these builders fills the one field under test and returns a new record. The rest
    // stays empty, so the first element with the wanted name is the right one.
    const Setup customerName = [](const QString &v) { auto *c = new QBCustomer; c->name = v; return c; };
    const Setup customerEmail = [](const QString &v) { auto *c = new QBCustomer; c->email = v; return c; };
    const Setup customerPostal = [](const QString &v) {
        auto *c = new QBCustomer;
        c->postalCode = v;
        return c;
    };
    const Setup vendorAccount = [](const QString &v) { auto *o = new QBVendor; o->accountNumber = v; return o; };
    const Setup vendorTaxId = [](const QString &v) { auto *o = new QBVendor; o->taxId = v; return o; };
    const Setup vendorCompany = [](const QString &v) { auto *o = new QBVendor; o->companyName = v; return o; };
    const Setup employeeFirst = [](const QString &v) { auto *e = new QBEmployee; e->firstName = v; return e; };
    const Setup employeeGender = [](const QString &v) { auto *e = new QBEmployee; e->gender = v; return e; };
    const Setup employeeHired = [](const QString &v) { auto *e = new QBEmployee; e->hiredDate = v; return e; };
    const Setup invoiceMemo = [](const QString &v) { auto *i = new QBInvoice; i->memo = v; return i; };
    const Setup invoiceRef = [](const QString &v) { auto *i = new QBInvoice; i->refNumber = v; return i; };
    const Setup invoiceDesc = [](const QString &v) {
        auto *i = new QBInvoice;
        // The line is filled by position: the second value is the item id and the seventh the
        // description. It needs an item so that the description belongs to a real item line.
        i->lines = {QBInvoiceLine{QString(), QStringLiteral("I-1"), QString(), QString(), QString(), QString(), v, false}};
        return i;
    };
    const Setup billRef = [](const QString &v) { auto *b = new QBBill; b->refNumber = v; return b; };
    const Setup checkRef = [](const QString &v) {
        auto *b = new QBBill;
        b->useCheck = true;
        b->refNumber = v;
        return b;
    };
    const Setup accountName = [](const QString &v) { auto *a = new QBAccount; a->name = v; return a; };
    const QStringList none;
    // Four rows walk along the name limits. 41 characters fit both editions, 42 and 60 are cut to
    // 41 on the desktop but whole online, and 101 is cut to 100 online as well.
    QTest::newRow("name at the edge") << customerName << 41 << "Name" << 41 << QStringList{"DisplayName"} << 41;
    QTest::newRow("name past the edge") << customerName << 42 << "Name" << 41 << QStringList{"DisplayName"} << 42;
    QTest::newRow("name of 60") << customerName << 60 << "Name" << 41 << QStringList{"DisplayName"} << 60;
    QTest::newRow("name past the online edge") << customerName << 101 << "Name" << 41 << QStringList{"DisplayName"}
                                               << 100;
    QTest::newRow("email") << customerEmail << 1024 << "Email" << 1023 << QStringList{"PrimaryEmailAddr", "Address"}
                           << 100;
    QTest::newRow("postal code") << customerPostal << 40 << "PostalCode" << 13 << QStringList{"BillAddr", "PostalCode"}
                                 << 30;
    QTest::newRow("account number at 99") << vendorAccount << 99 << "AccountNumber" << 99 << QStringList{"AcctNum"} << 99;
    QTest::newRow("account number of 100") << vendorAccount << 100 << "AccountNumber" << 99 << QStringList{"AcctNum"}
                                           << 100;
    QTest::newRow("tax id") << vendorTaxId << 21 << "VendorTaxIdent" << 15 << QStringList{"TaxIdentifier"} << 20;
    QTest::newRow("company") << vendorCompany << 60 << "CompanyName" << 41 << QStringList{"CompanyName"} << 50;
    QTest::newRow("first name") << employeeFirst << 30 << "FirstName" << 25 << QStringList{"GivenName"} << 25;
    // The editions differ here: the desktop keeps 10 characters, the online body 6, which is just
    // enough for "Female".
    QTest::newRow("gender") << employeeGender << 11 << "Gender" << 10 << QStringList{"Gender"} << 6;
    // 19 is the length of a date with time such as 2021-03-04T08:00:00, and the first 10
    // characters are the date.
    QTest::newRow("date part") << employeeHired << 19 << "HiredDate" << 10 << QStringList{"HiredDate"} << 10;
    // An online length of -1 means the field must not appear in the online body at all, so the
    // member path is left empty.
    QTest::newRow("memo, desktop only") << invoiceMemo << 30 << "Memo" << 20 << none << -1;
    QTest::newRow("invoice number") << invoiceRef << 22 << "RefNumber" << 21 << QStringList{"DocNumber"} << 21;
    // The path "Line" is a marker, not a full path: the description sits inside an array, and
    // limits() treats this row separately.
    QTest::newRow("line description") << invoiceDesc << 4100 << "Desc" << 4095 << QStringList{"Line"} << 4000;
    QTest::newRow("bill number") << billRef << 21 << "RefNumber" << 20 << none << -1;
    // Shorter than the bill row above: the same field is cut at 11 instead of 20 once useCheck is
    // set.
    QTest::newRow("check number") << checkRef << 12 << "RefNumber" << 11 << none << -1;
    QTest::newRow("account name") << accountName << 120 << "Name" << 41 << QStringList{"Name"} << 100;
}

void QBRequestsTest::limits()
{
    QFETCH(Setup, setup);
    QFETCH(int, length);
    QFETCH(QString, element);
    QFETCH(int, desktopLength);
    QFETCH(QStringList, member);
    QFETCH(int, onlineLength);
    // An ampersand grows to five characters when escaped. Cutting 41 characters after escaping
    // would keep eight entities and a lone ampersand, which is not well-formed, so a cut in the
    // wrong place fails at once.
    const QString value(length, QLatin1Char('&'));
    const Request request(setup(value));
    const QString document = request->desktopRequest();
    QVERIFY(wellFormed(document));
    QCOMPARE(elementText(document, element), value.left(desktopLength));

    const QJsonObject body = QJsonDocument::fromJson(request->onlineBody().toUtf8()).object();
    if (onlineLength < 0) {
        // The value consists of ampersands, so finding none in the body shows that the field was
        // left out.
        QVERIFY2(!request->onlineBody().contains(QLatin1Char('&')), qPrintable(request->onlineBody()));
    } else if (member == QStringList{QStringLiteral("Line")}) {
        QCOMPARE(body.value(QLatin1String("Line")).toArray().at(0).toObject().value(QLatin1String("Description")).toString(),
                 value.left(onlineLength));
    } else {
        QCOMPARE(jsonAt(body, member).toString(), value.left(onlineLength));
    }
}

// Each row builds a record with a gap or a conflict in it and lists fragments that must and must
// not appear in each edition. An empty list checks nothing.
void QBRequestsTest::edges_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QStringList>("desktopHas");
    QTest::addColumn<QStringList>("desktopLacks");
    QTest::addColumn<QStringList>("onlineHas");
    QTest::addColumn<QStringList>("onlineLacks");
    // The company name also serves as the first address line, as roundTrip() shows, but alone it
    // is not enough to open an address block.
    QTest::newRow("company alone writes no address")
        << Setup([](const QString &) { auto *c = new QBCustomer; c->companyName = "Acme"; return c; })
        << QStringList{"<CompanyName>Acme</CompanyName></CustomerAdd>"} << QStringList{"BillAddress"}
        << QStringList{R"("CompanyName":"Acme")"} << QStringList{"BillAddr"};
    QTest::newRow("terms empty, id set")
        << Setup([](const QString &) { auto *c = new QBCustomer; c->name = "A"; c->termsId = 3; return c; })
        << QStringList{} << QStringList{"TermsRef"} << QStringList{} << QStringList{"SalesTermRef"};
    // Online, the customer's flag is the quoted word "false", because the field is text.
    QTest::newRow("inactive customer")
        << Setup([](const QString &) { auto *c = new QBCustomer; c->setActive(false); return c; })
        << QStringList{"<IsActive>false</IsActive>"} << QStringList{} << QStringList{R"("Active":"false")"}
        << QStringList{};
    // A flag that was not set is omitted in both editions, which differs from sending true.
    QTest::newRow("carrier without active flag")
        << Setup([](const QString &) { auto *v = new QBVendor; v->name = "Blue"; v->companyName = "Blue"; return v; })
        << QStringList{"<Name>Blue</Name><CompanyName>Blue</CompanyName>"} << QStringList{"IsActive"}
        << QStringList{} << QStringList{"Active"};
    QTest::newRow("emergency contact without phone")
        << Setup([](const QString &) {
               auto *e = new QBEmployee;
               e->lastName = "R";
               e->emergencyContactName = "Sam";
               return e;
           })
        << QStringList{} << QStringList{"EmergencyContacts", "Sam"} << QStringList{} << QStringList{"Sam"};
    // Once one address field is set, the online body writes all five members, the unset ones as
    // empty texts. They match in this order because QJsonObject sorts its keys.
    QTest::newRow("employee country goes online only")
        << Setup([](const QString &) { auto *e = new QBEmployee; e->country = "US"; return e; })
        << QStringList{} << QStringList{"EmployeeAddress", "US"}
        << QStringList{R"("PrimaryAddr":{"City":"","Country":"US","CountrySubDivisionCode":"","Line1":"","PostalCode":""})"}
        << QStringList{};
    QTest::newRow("item id beats item name")
        << Setup([](const QString &) {
               auto *i = new QBInvoice;
               // By position the line has rate 5 and quantity 1, and no amount. The online body
               // still carries an amount of 5, while the desktop document leaves the amount out.
               i->lines = {QBInvoiceLine{QString(), "I-1", "Fuel", "5", "1", QString(), QString(), true}};
               return i;
           })
        << QStringList{"<InvoiceLineAdd><ItemRef><ListID>I-1</ListID></ItemRef><Quantity>1</Quantity><Rate>5</Rate>"
                       "<SalesTaxCodeRef><FullName>Tax</FullName></SalesTaxCodeRef></InvoiceLineAdd>"}
        << QStringList{"Fuel", "Amount"} << QStringList{R"("Amount":"5")", R"("Qty":"1")", R"("TAX")"}
        << QStringList{"Fuel"};
    // The line is marked taxable but has a rate without a quantity, so no tax code is written.
    // With no item either, the online line becomes a description.
    QTest::newRow("no tax code without rate and quantity")
        << Setup([](const QString &) {
               auto *i = new QBInvoice;
               i->lines = {QBInvoiceLine{QString(), QString(), QString(), "5", QString(), QString(), "D", true}};
               return i;
           })
        << QStringList{"<InvoiceLineAdd><Desc>D</Desc><Rate>5</Rate></InvoiceLineAdd>"} << QStringList{"SalesTaxCodeRef"}
        << QStringList{R"("DetailType":"DescriptionOnly")"} << QStringList{"TAX", "NON"};
    // The taxable flag is off, so the tax item and the tax code are ignored. The customer
    // reference is written online even though its id is empty.
    QTest::newRow("not taxable invoice")
        << Setup([](const QString &) { auto *i = new QBInvoice; i->salesTaxItem = "Ohio"; i->taxCodeId = "7"; return i; })
        << QStringList{} << QStringList{"ItemSalesTaxRef", "Ohio"} << QStringList{R"("CustomerRef":{"value":""})", R"("Line":[])"}
        << QStringList{"TxnTaxDetail", "7"};
    // The subAccount flag alone does not count: without a parent id the online body says false.
    // The IsActive tags are written with a space before the closing bracket, which XML allows and
    // this text match depends on.
    QTest::newRow("account without parent")
        << Setup([](const QString &) {
               auto *a = new QBAccount;
               a->name = "Fuel";
               a->subAccount = true;
               return a;
           })
        << QStringList{"<Name>Fuel</Name><IsActive >true</IsActive ></AccountAdd>"} << QStringList{"ParentRef"}
        << QStringList{R"("SubAccount":false)", R"("Active":true)"}
        << QStringList{"ParentRef", "AccountType", "Classification", "AccountSubType"};
    // An unset date is dropped from the desktop document but sent online as an empty text.
    QTest::newRow("bill without date")
        << Setup([](const QString &) { auto *b = new QBBill; b->vendorId = "V"; return b; })
        << QStringList{"<BillAdd><VendorRef><ListID>V</ListID></VendorRef></BillAdd>"} << QStringList{"TxnDate"}
        << QStringList{R"("TxnDate":"")", R"("Line":[])"} << QStringList{};
}

void QBRequestsTest::edges()
{
    QFETCH(Setup, setup);
    QFETCH(QStringList, desktopHas);
    QFETCH(QStringList, desktopLacks);
    QFETCH(QStringList, onlineHas);
    QFETCH(QStringList, onlineLacks);
    // These builders ignore their argument, so an empty text will do; the shared Setup type exists
    // for limits(), which passes the value under test.
    const Request request(setup(QString()));
    const QString document = request->desktopRequest();
    const QString body = request->onlineBody();
    for (const QString &part : desktopHas)
        QVERIFY2(document.contains(part), qPrintable(part + QLatin1String(" missing in ") + document));
    for (const QString &part : desktopLacks)
        QVERIFY2(!document.contains(part), qPrintable(part + QLatin1String(" found in ") + document));
    for (const QString &part : onlineHas)
        QVERIFY2(body.contains(part), qPrintable(part + QLatin1String(" missing in ") + body));
    for (const QString &part : onlineLacks)
        QVERIFY2(!body.contains(part), qPrintable(part + QLatin1String(" found in ") + body));
}

// The flag is text, and an empty one counts as active.
void QBRequestsTest::activeFlags()
{
    QBCustomer customer;
    QVERIFY(customer.isActive());
    // The comparison is exact: with a capital letter this does not mean inactive. setActive()
    // writes the lower-case form.
    customer.active = QStringLiteral("False");
    QVERIFY(customer.isActive());
    customer.setActive(false);
    QCOMPARE(customer.active, QStringLiteral("false"));
    QVERIFY(!customer.isActive());
    customer.setActive(true);
    QCOMPARE(customer.active, QStringLiteral("true"));
}

// A record turns itself into the query that would find it, copying its id and its name or number.
void QBRequestsTest::makeQuery()
{
    // Owns the customer and deletes it at the end of the test. The query is declared later and so
    // is destroyed before it.
    QObject parent;
    auto *customer = new QBCustomer(&parent);
    customer->id = QStringLiteral("80-1");
    customer->name = QStringLiteral("Acme");
    const std::unique_ptr<IQBQueryFieldRequest> customerQuery(customer->makeQuery());
    auto *byCustomer = dynamic_cast<QBCustomerQuery *>(customerQuery.get());
    QVERIFY(byCustomer);
    QCOMPARE(byCustomer->id, QStringLiteral("80-1"));
    QCOMPARE(byCustomer->name, QStringLiteral("Acme"));
    // The query does not inherit the record's parent, so whoever calls makeQuery() owns the result
    // and must delete it.
    QCOMPARE(byCustomer->parent(), nullptr);
    QCOMPARE(byCustomer->startPosition, 1);
    QCOMPARE(byCustomer->maxResults, 100);

    QBVendor vendor;
    vendor.name = QStringLiteral("Blue");
    const std::unique_ptr<IQBQueryFieldRequest> vendorQuery(vendor.makeQuery());
    // QVERIFY leaves the function when it fails, so the static_cast below is reached with the
    // right type.
    QVERIFY(dynamic_cast<QBVendorQuery *>(vendorQuery.get()));
    QCOMPARE(static_cast<QBVendorQuery *>(vendorQuery.get())->name, QStringLiteral("Blue"));

    QBEmployee employee;
    employee.id = QStringLiteral("E-1");
    employee.firstName = QStringLiteral("Dana");
    employee.lastName = QStringLiteral("Reyes");
    const std::unique_ptr<IQBQueryFieldRequest> employeeQuery(employee.makeQuery());
    auto *byEmployee = dynamic_cast<QBEmployeeQuery *>(employeeQuery.get());
    QVERIFY(byEmployee);
    // Joining the three fields checks them in one comparison.
    QCOMPARE(byEmployee->id + byEmployee->firstName + byEmployee->lastName, QStringLiteral("E-1DanaReyes"));

    const Request invoiceRequest = fixture(QStringLiteral("invoice-mod"));
    const std::unique_ptr<IQBQueryFieldRequest> invoiceQuery(invoiceRequest->makeQuery());
    auto *byInvoice = dynamic_cast<QBInvoiceQuery *>(invoiceQuery.get());
    QVERIFY(byInvoice);
    QCOMPARE(byInvoice->id, QStringLiteral("1A2-1600000000"));
    // The invoice's refNumber becomes the query's docNumber.
    QCOMPARE(byInvoice->docNumber, QStringLiteral("INV-1001"));

    QBAccount account;
    account.name = QStringLiteral("Fuel");
    const std::unique_ptr<IQBQueryFieldRequest> accountQuery(account.makeQuery());
    QVERIFY(dynamic_cast<QBAccountQuery *>(accountQuery.get()));
    QCOMPARE(static_cast<QBAccountQuery *>(accountQuery.get())->name, QStringLiteral("Fuel"));

    QBBill bill;
    // Bills have no query, and callers must expect a null pointer.
    QCOMPARE(bill.makeQuery(), nullptr);
}

void QBRequestsTest::lineKindNames()
{
    QCOMPARE(QBBill::lineKindName(QBBillLine::None), QString());
    QCOMPARE(QBBill::lineKindName(QBBillLine::MoneyCode), QStringLiteral("EFS Money Code"));
    QCOMPARE(QBBill::lineKindName(QBBillLine::Paycheck), QStringLiteral("Paycheck"));
    // A number that has no name gives an empty text, the same as None.
    QCOMPARE(QBBill::lineKindName(QBBillLine::Kind(6)), QString());
}

// The columns are the query's builder, the desktop element name without its QueryRq ending, the
// filter inside that element, and the decoded online query text.
void QBRequestsTest::queries_data()
{
    QTest::addColumn<QuerySetup>("setup");
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("online");
    // Returns a builder that runs later, in queries(). It captures by copy because the arguments
    // no longer exist by then.
    const auto customer = [](const QString &id, const QString &name, int start = 1, int size = 100) {
        return QuerySetup([=] {
            auto *q = new QBCustomerQuery(start, size);
            q->id = id;
            q->name = name;
            return q;
        });
    };
    const auto account = [](const QString &id, const QString &name, int start = 1) {
        return QuerySetup([=] {
            auto *q = new QBAccountQuery(start, 100);
            q->id = id;
            q->name = name;
            return q;
        });
    };
    const auto employee = [](const QString &id, const QString &first, const QString &last) {
        return QuerySetup([=] {
            auto *q = new QBEmployeeQuery;
            q->id = id;
            q->firstName = first;
            q->lastName = last;
            return q;
        });
    };
    const auto invoice = [](const QString &id, const QString &number) {
        return QuerySetup([=] {
            auto *q = new QBInvoiceQuery;
            q->id = id;
            q->docNumber = number;
            return q;
        });
    };
    // Account queries end with this block whatever the filter, so the expected text is the id or
    // name element, if there is one, followed by it. It asks for inactive accounts too.
    const QString accountTail = QStringLiteral(
        "<ActiveStatus>All</ActiveStatus><IncludeRetElement>ListID</IncludeRetElement>"
        "<IncludeRetElement>Name</IncludeRetElement><IncludeRetElement>AccountType</IncludeRetElement>"
        "<IncludeRetElement>AccountNumber</IncludeRetElement><IncludeRetElement>ParentRef</IncludeRetElement>"
        "<IncludeRetElement>IsActive</IncludeRetElement>");
    // The clause for the default page. Rows with another start or size spell theirs out.
    const QString page = QStringLiteral(" STARTPOSITION 1 MAXRESULTS 100");

    QTest::newRow("customers, all") << customer("", "") << "Customer" << ""
                                    << "SELECT * FROM Customer STARTPOSITION 1 MAXRESULTS 100";
    // Paging shows up online alone; the desktop query has no filter and looks the same as for the
    // first page.
    QTest::newRow("customers, a later page") << customer("", "", 201, 50) << "Customer" << ""
                                             << "SELECT * FROM Customer STARTPOSITION 201 MAXRESULTS 50";
    // The two editions escape the apostrophe differently: an entity in XML, a backslash in the
    // query text.
    QTest::newRow("customer by name with apostrophe")
        << customer("", "O'NEIL") << "Customer" << "<FullName>O&apos;NEIL</FullName>"
        << "SELECT * FROM Customer WHERE DisplayName='O\\'NEIL'" + page;
    // With both fields set, the id is used and the name is ignored, in both editions.
    QTest::newRow("customer, id beats name") << customer("80-1", "Acme") << "Customer" << "<ListID>80-1</ListID>"
                                             << "SELECT * FROM Customer WHERE Id='80-1'" + page;
    // Both apostrophes in the id get a backslash, so the whole value stays inside one quoted
    // literal.
    QTest::newRow("customer id that would end the literal")
        << customer("1' OR Id<>'", "") << "Customer" << "<ListID>1&apos; OR Id&lt;&gt;&apos;</ListID>"
        << "SELECT * FROM Customer WHERE Id='1\\' OR Id<>\\''" + page;
    // The backslash has to be doubled as well. Left single, it would escape the closing quote and
    // the literal would run on into the paging clause.
    QTest::newRow("name ending in a backslash")
        << customer("", "C:\\") << "Customer" << "<FullName>C:\\</FullName>"
        << "SELECT * FROM Customer WHERE DisplayName='C:\\\\'" + page;
    // These characters must be percent-encoded in the path: a bare ampersand would start another
    // query item and a bare # would start the fragment.
    QTest::newRow("name with URL delimiters")
        << customer("", "A&B=C #1+2%") << "Customer" << "<FullName>A&amp;B=C #1+2%</FullName>"
        << "SELECT * FROM Customer WHERE DisplayName='A&B=C #1+2%'" + page;
    QTest::newRow("vendor by name") << QuerySetup([] {
        auto *q = new QBVendorQuery(1, 100);
        q->name = QStringLiteral("Blue");
        return q;
    }) << "Vendor" << "<FullName>Blue</FullName>"
                                    << "SELECT * FROM Vendor WHERE DisplayName='Blue'" + page;
    // The online text names both active states, matching the desktop's status All, so inactive
    // accounts are returned by either edition. Further conditions are appended with AND.
    QTest::newRow("accounts, all, later page") << account("", "", 101) << "Account" << accountTail
                                               << "SELECT * FROM Account WHERE Active IN (true, false) STARTPOSITION 101 "
                                                  "MAXRESULTS 100";
    QTest::newRow("account by name") << account("", "FUEL") << "Account" << "<FullName>FUEL</FullName>" + accountTail
                                     << "SELECT * FROM Account WHERE Active IN (true, false) AND Name='FUEL'" + page;
    QTest::newRow("account, id beats name") << account("7", "FUEL") << "Account" << "<ListID>7</ListID>" + accountTail
                                            << "SELECT * FROM Account WHERE Active IN (true, false) AND Id='7'" + page;
    // First and last name are joined with one space.
    QTest::newRow("employee, both names") << employee("", "JOHN", "SMITH") << "Employee"
                                          << "<FullName>JOHN SMITH</FullName>"
                                          << "SELECT * FROM Employee WHERE DisplayName='JOHN SMITH'" + page;
    // With one name missing no stray space is left in front of the other.
    QTest::newRow("employee, last name only") << employee("", "", "O'HARA") << "Employee"
                                              << "<FullName>O&apos;HARA</FullName>"
                                              << "SELECT * FROM Employee WHERE DisplayName='O\\'HARA'" + page;
    QTest::newRow("employee by id") << employee("E-1", "JOHN", "") << "Employee" << "<ListID>E-1</ListID>"
                                    << "SELECT * FROM Employee WHERE Id='E-1'" + page;
    // The desktop query carries no filter for the number and asks for all invoices, while online
    // the number becomes a condition.
    QTest::newRow("invoice by number: all on the desktop")
        << invoice("", "INV-7") << "Invoice" << "" << "SELECT * FROM Invoice WHERE DocNumber='INV-7'" + page;
    QTest::newRow("invoice by id") << invoice("1A-2", "INV-7") << "Invoice" << "<TxnID>1A-2</TxnID>"
                                   << "SELECT * FROM Invoice WHERE Id='1A-2'" + page;
    // Items are filtered by Name on the desktop, where customers, vendors, accounts, employees and
    // terms use FullName.
    QTest::newRow("item by name") << QuerySetup([] {
        auto *q = new QBItemQuery;
        q->name = QStringLiteral("Fuel");
        return q;
    }) << "Item" << "<Name>Fuel</Name>"
                                  << "SELECT * FROM Item WHERE Name='Fuel'" + page;
    QTest::newRow("terms by name") << QuerySetup([] {
        auto *q = new QBTermsQuery;
        q->name = QStringLiteral("Net 30");
        return q;
    }) << "Term" << "<FullName>Net 30</FullName>"
                                   << "SELECT * FROM Term WHERE Name='Net 30'" + page;
    // The entity goes by two names: SalesTaxCode in the desktop element and TaxCode in the online
    // query.
    QTest::newRow("tax code by id") << QuerySetup([] {
        auto *q = new QBTaxCodeQuery;
        q->id = QStringLiteral("7");
        q->name = QStringLiteral("TAX");
        return q;
    }) << "SalesTaxCode" << "<ListID>7</ListID>"
                                    << "SELECT * FROM TaxCode WHERE Id='7'" + page;
    QTest::newRow("tax code by name") << QuerySetup([] {
        auto *q = new QBTaxCodeQuery;
        q->name = QStringLiteral("TAX");
        return q;
    }) << "SalesTaxCode" << "<Name>TAX</Name>"
                                      << "SELECT * FROM TaxCode WHERE Name='TAX'" + page;
}

void QBRequestsTest::queries()
{
    QFETCH(QuerySetup, setup);
    QFETCH(QString, element);
    QFETCH(QString, filter);
    QFETCH(QString, online);
    const std::unique_ptr<IQBQueryFieldRequest> query(setup());
    const QString document = query->desktopRequest();
    // No attributes are expected on the query element, so the whole document can be compared as it
    // is.
    QCOMPARE(document, kHead + QLatin1Char('<') + element + QLatin1String("QueryRq>") + filter + QLatin1String("</")
                           + element + QLatin1String("QueryRq>") + kTail);
    QVERIFY(wellFormed(document));
    // A query travels entirely in its path, so the body must be empty.
    QVERIFY(query->onlineBody().isEmpty());
    QVERIFY(query->requestId.isEmpty());

    // The sender puts the path below the company; the query text must come back whole.
    const QString path = query->onlinePath();
    QVERIFY2(path.startsWith(QLatin1String("query?query=")), qPrintable(path));
    const QUrl url(QStringLiteral("https://quickbooks.test/v3/company/4620816365/") + path);
    QVERIFY(url.isValid());
    // A fragment would mean that an unencoded # had cut off the rest of the query text.
    QVERIFY2(!url.hasFragment(), qPrintable(path));
    const QUrlQuery items(url);
    // Exactly one item shows that no ampersand inside a value has split the query string.
    QCOMPARE(items.queryItems(QUrl::FullyDecoded).size(), 1);
    QCOMPARE(items.queryItemValue(QStringLiteral("query"), QUrl::FullyDecoded), online);
}

// Hostile names never break the document or the online query text.
void QBRequestsTest::badNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("every special character") << "<a href=\"x\">&amp;'</a>]]><!--";
    // Contains the bidirectional control characters U+202E and U+202C, which must survive
    // rendering like ordinary letters.
    QTest::newRow("right to left") << QString::fromUtf8("שלום \u202Eevil\u202C عميل");
    QTest::newRow("tab and line break") << "A\tB\r\nC";
    // Far beyond both limits: 41 characters remain on the desktop and 100 online.
    QTest::newRow("10000 characters") << QString(10000, QLatin1Char('<'));
    // Holds the very words a modify renames, so the value must come back with its Add names
    // intact. It is 42 characters long, and the desktop cut to 41 drops the final bracket.
    QTest::newRow("element names inside") << "InvoiceLineAdd> CustomerAddRq CustomerAdd>";
}

void QBRequestsTest::badNames()
{
    QFETCH(QString, name);
    QBCustomer customer;
    // The id forces a modify, the case in which Add names are turned into Mod names and a value
    // could be changed along with them.
    customer.id = QStringLiteral("80-1");
    customer.name = name;
    customer.companyName = name;
    customer.city = name;
    const QString document = customer.desktopRequest();
    QVERIFY(wellFormed(document));
    // XML reading folds a CR LF into LF; compare what a reader of the document sees.
    QString seen = name.left(41);
    // Cut first, then fold: the limit counts the raw text, where CR and LF are two characters, and
    // the folding happens later in the parser.
    seen.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QCOMPARE(elementText(document, QStringLiteral("Name")), seen);
    // The first address line repeats the company name, which is cut at 41 as well. The city is set
    // too because a company name alone writes no address.
    QCOMPARE(elementText(document, QStringLiteral("Addr1")), seen);
    QVERIFY(document.contains(QLatin1String("</CustomerMod></CustomerModRq>")));

    const QJsonObject body = QJsonDocument::fromJson(customer.onlineBody().toUtf8()).object();
    // JSON keeps CR LF as it is, so the raw name is compared without folding.
    QCOMPARE(body.value(QLatin1String("DisplayName")).toString(), name.left(100));

    QBCustomerQuery query;
    query.name = name;
    QVERIFY(wellFormed(query.desktopRequest()));
    const QUrlQuery items(QUrl(QStringLiteral("https://quickbooks.test/v3/company/1/") + query.onlinePath()));
    const QString text = items.queryItemValue(QStringLiteral("query"), QUrl::FullyDecoded);
    // Checking both ends is enough to spot a lost tail: a loose ampersand or # in the name would
    // end the item early and take the paging clause with it.
    QVERIFY(text.startsWith(QLatin1String("SELECT * FROM Customer WHERE DisplayName='")));
    QVERIFY(text.endsWith(QLatin1String("' STARTPOSITION 1 MAXRESULTS 100")));
}

// Render, then read the record back from a canned answer of each edition, and take
// its identity for the next modify.
void QBRequestsTest::roundTrip_data()
{
    // The index passed with desktopPath counts matches from 1, not from 0. The expected values are
    // the fixture's own, in unescaped form.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("idElement");
    QTest::addColumn<QStringList>("desktopPath");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("desktopValue");
    QTest::addColumn<QStringList>("onlinePath");
    QTest::addColumn<QString>("onlineValue");
    QTest::newRow("customer") << "customer-add" << "ListID" << QStringList{"BillAddress", "Addr1"} << 1 << "Acme <East>"
                              << QStringList{"BillAddr", "City"} << "Dayton";
    QTest::newRow("vendor") << "vendor-add" << "ListID" << QStringList{"VendorTaxIdent"} << 1 << "12-3456789"
                            << QStringList{"TaxIdentifier"} << "12-3456789";
    // The same enum value is spelled differently: as one word on the desktop and with spaces
    // online.
    QTest::newRow("account") << "account-add" << "ListID" << QStringList{"AccountType"} << 1 << "OtherCurrentAsset"
                             << QStringList{"AccountType"} << "Other Current Asset";
    // The second match for Rate is the fuel line's 50.5, while online the first line's 1200 is
    // read.
    QTest::newRow("invoice") << "invoice-add" << "TxnID" << QStringList{"InvoiceLineRet", "Rate"} << 2 << "50.5"
                             << QStringList{"Line", "SalesItemLineDetail", "UnitPrice"} << "1200";
}

void QBRequestsTest::roundTrip()
{
    QFETCH(QString, name);
    QFETCH(QString, idElement);
    QFETCH(QStringList, desktopPath);
    QFETCH(int, index);
    QFETCH(QString, desktopValue);
    QFETCH(QStringList, onlinePath);
    QFETCH(QString, onlineValue);
    const Request request = fixture(name);
    const QString entity = request->entityName();

    // Desktop: the request turned into the answer the package gives for it.
    QString answer = request->desktopRequest();
    // The answer is made by renaming parts of the request: Rq becomes Rs in the envelope, and Add
    // becomes Ret in the record. The values pass through untouched, so the response class has to
    // unescape what the request escaped.
    answer.replace(QLatin1String("<QBXMLMsgsRq onError=\"stopOnError\">"), QLatin1String("<QBXMLMsgsRs>"));
    answer.replace(QLatin1String("</QBXMLMsgsRq>"), QLatin1String("</QBXMLMsgsRs>"));
    // Matches the opening tag through the id drawn by the rendering above, so request and answer
    // must come from the same call. The status attributes are added here.
    answer.replace(entity + QLatin1String("AddRq requestID=\"") + request->requestId + QLatin1Char('"'),
                   entity + QLatin1String("AddRs requestID=\"") + request->requestId
                       + QLatin1String("\" statusCode=\"0\" statusSeverity=\"Info\" statusMessage=\"Status OK\""));
    answer.replace(QLatin1String("</") + entity + QLatin1String("AddRq>"), QLatin1String("</") + entity + QLatin1String("AddRs>"));
    // Opens the returned record and puts the new id and edit sequence in front of its fields, the
    // id under the element name given by the row.
    answer.replace(QLatin1Char('<') + entity + QLatin1String("Add>"),
                   QLatin1Char('<') + entity + QLatin1String("Ret><") + idElement + QLatin1String(">NEW-77</")
                       + idElement + QLatin1String("><EditSequence>77</EditSequence>"));
    answer.replace(QLatin1String("</") + entity + QLatin1String("Add>"), QLatin1String("</") + entity + QLatin1String("Ret>"));
    // Renames the opening and closing tags of detail lines in one go, since both end in the same
    // letters. The invoice row depends on it, as it looks for InvoiceLineRet.
    answer.replace(QLatin1String("LineAdd>"), QLatin1String("LineRet>"));
    const auto desktop = QSharedPointer<QBSdkResponse>::create(answer);
    QCOMPARE(desktop->requestId(), request->requestId);
    QCOMPARE(desktop->statusCode(), QStringLiteral("0"));
    QCOMPARE(desktop->id(), QStringLiteral("NEW-77"));
    QCOMPARE(desktop->editSequence(), QStringLiteral("77"));
    QCOMPARE(desktop->valueAt(desktopPath, index), desktopValue);

    // Online: the body, as the package echoes it with its id and token.
    QJsonObject record = QJsonDocument::fromJson(request->onlineBody().toUtf8()).object();
    record.insert(QStringLiteral("Id"), QStringLiteral("145"));
    record.insert(QStringLiteral("SyncToken"), QStringLiteral("0"));
    // The record sits under its entity name, next to a time member that must not be mistaken for
    // it.
    const QJsonObject reply{{entity, record}, {QStringLiteral("time"), QStringLiteral("2024-05-06T10:00:00-07:00")}};
    const auto online = QSharedPointer<QBOnlineResponse>::create(
        QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Compact)));
    QCOMPARE(online->id(), QStringLiteral("145"));
    QCOMPARE(online->valueAt(onlinePath, 1), onlineValue);
    // An online answer has no status code of its own, so the field stays empty rather than reading
    // "0".
    QVERIFY(online->statusCode().isEmpty());

    // Turns the add into a known record, so it has to come after both answers have been built from
    // the add rendering.
    request->updateFromResponse(online);
    QCOMPARE(request->id, QStringLiteral("145"));
    QCOMPARE(request->syncToken, QStringLiteral("0"));
    QVERIFY(request->onlinePath().endsWith(QLatin1String("?operation=update")));
    // 145 has no hyphen, so the edit sequence 0 can only come from the stored token. Matching from
    // "ID" onwards fits both ListID and TxnID.
    QVERIFY(request->desktopRequest().contains(QLatin1String("ID>145</") + idElement
                                                + QLatin1String("><EditSequence>0</EditSequence>")));

    // Needs a new record: the first one already has id 145, which an update would keep.
    const Request fresh = fixture(name);
    fresh->updateFromResponse(desktop);
    QCOMPARE(fresh->id, QStringLiteral("NEW-77"));
    // The 77 in the answer is not stored. The next desktop rendering finds the same number after
    // the hyphen of NEW-77.
    QVERIFY(fresh->syncToken.isEmpty());
}

// Provides a main() with a QCoreApplication, so the tests run without a display. The class is
// declared in this source file, so its generated moc code has to be included after it.
QTEST_GUILESS_MAIN(QBRequestsTest)
#include "tst_qbrequests.moc"
