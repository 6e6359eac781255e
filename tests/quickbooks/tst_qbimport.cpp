// What an import reads from the accounting package's answers, and the checkable
// lists the QuickBooks page picks records from.
#include "gui/models/quickbooks/qbaccount.h"
#include "gui/models/quickbooks/qbcustomer.h"
#include "gui/models/quickbooks/qbimportreaders.h"
#include "gui/models/quickbooks/qbonlineresponse.h"
#include "gui/models/quickbooks/qbsdkresponse.h"
#include "gui/models/quickbooks/qbvendor.h"
#include "gui/models/quickbooks/quickbooksitemsfiltermodel.h"
#include "gui/models/quickbooks/quickbooksitemsmodel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>
#include <QXmlStreamReader>

namespace {

// Builds a complete qbXML answer around the given records. The element name in response goes into
// both the opening and the closing tag, so the two match. The records are joined with + and never
// pass through arg(), so a percent sign followed by a digit in a record is not taken for a
// placeholder.
QString desktop(const QString &response, const QString &records)
{
    return QStringLiteral(R"(<?xml version="1.0" ?><QBXML><QBXMLMsgsRs><%1 requestID="" statusCode="0" statusSeverity="Info">)")
               .arg(response)
        + records + QStringLiteral("</%1></QBXMLMsgsRs></QBXML>").arg(response);
}

// Holds the raw pointers a reader returns and deletes them when the scope ends. This matters
// because a failing QCOMPARE returns from the test function at once and would skip a qDeleteAll
// written at its end. Initialise it directly from the reader's result: a copy would delete the
// same objects twice.
template<typename T>
struct Owned
{
    QList<T *> items;
    ~Owned() { qDeleteAll(items); }
};

} // namespace

// Qt Test runs the private slots in the order declared here. A slot ending in _data is not a test
// of its own: it fills the table for the slot of the same name, which then runs once per row.
class QBImportTest : public QObject
{
    Q_OBJECT

private slots:
    void onlineCustomers();
    void desktopCustomers();
    void desktopAddressLine_data();
    void desktopAddressLine();
    void onlineVendorTaxId_data();
    void onlineVendorTaxId();
    void vendors();
    void accounts();
    void parentRef();
    void otherEdition_data();
    void otherEdition();

    void labels_data();
    void labels();
    void selectionAndCounters();
    void checkAll();
    void reload_data();
    void reload();
    void selectedIds();
    void filter_data();
    void filter();
};

void QBImportTest::onlineCustomers()
{
    // Three records go in and two come out, because the one without an "Id" is dropped. The first
    // carries mixed case, a phone number with punctuation and a postal code with letters, to show
    // which fields are normalised. The last has only an id and a name, to show what absent members
    // turn into.
    const QString text = QStringLiteral(R"({"QueryResponse":{"Customer":[
        {"Id":"58","DisplayName":"acme freight","CompanyName":"Acme","GivenName":"ann","FamilyName":"lee",
         "BillAddr":{"Line1":"12 main st","City":"dayton","CountrySubDivisionCode":"oh","PostalCode":"45402-ab","Country":"usa"},
         "PrimaryPhone":{"FreeFormNumber":"(937) 555-0100 ext. 12"},"PrimaryEmailAddr":{"Address":"AP@Acme.example"},"Active":true},
        {"DisplayName":"no id"},
        {"Id":"59","DisplayName":"quiet"}]}})");
    Owned<QBCustomer> read{readCustomers(QBResponseShared(new QBOnlineResponse(text)))};
    QCOMPARE(read.items.size(), 2);
    const QBCustomer &c = *read.items.first();
    QCOMPARE(c.id, QStringLiteral("58"));
    QCOMPARE(c.name, QStringLiteral("ACME FREIGHT"));
    QCOMPARE(c.companyName, QStringLiteral("ACME"));
    QCOMPARE(c.firstName + c.lastName, QStringLiteral("ANNLEE"));
    // The street, city, state and country are upper-cased, but the customer's postal code keeps
    // its case. The separators make a value that landed in the wrong field show up in the
    // comparison.
    QCOMPARE(c.address + '|' + c.city + '|' + c.state + '|' + c.postalCode + '|' + c.country,
             QStringLiteral("12 MAIN ST|DAYTON|OH|45402-ab|USA"));
    // Only the digits are kept, and those of the extension are simply appended: "(937) 555-0100
    // ext. 12" gives 9375550100 followed by 12.
    QCOMPARE(c.phone, QStringLiteral("937555010012"));
    QCOMPARE(c.email, QStringLiteral("AP@Acme.example"));
    QCOMPARE(c.active, QStringLiteral("true"));
    // The reader must hand out customers without a QObject parent, since a parent would delete
    // them as well as Owned.
    QVERIFY(!c.parent());
    // Without "Active" an online customer is inactive.
    QCOMPARE(read.items.at(1)->active, QStringLiteral("false"));
}

void QBImportTest::desktopCustomers()
{
    // The nested elements repeat names that also matter at the customer's own level. The ListID
    // inside ClassRef, ParentRef, TermsRef and SalesTaxCodeRef must not replace "80-1", and the
    // Name, Addr1 and City of ShipToAddress must not replace the customer's name or the billing
    // address. A reader that matched by element name alone, whatever the depth, would fail here.
    const QString text = desktop("CustomerQueryRs", QStringLiteral(
        "<CustomerRet><ListID>80-1</ListID><Name>acme</Name><ClassRef><ListID>C-9</ListID><FullName>Class</FullName></ClassRef>"
        "<ParentRef><ListID>P-1</ListID><FullName>Parent</FullName></ParentRef>"
        "<CompanyName>acme inc</CompanyName><FirstName>bo</FirstName>"
        "<BillAddress><Addr1>x</Addr1><City>reno</City><State>nv</State><PostalCode>89501-ab</PostalCode><Country>us</Country></BillAddress>"
        "<ShipToAddress><Name>ship</Name><Addr1>elsewhere</Addr1><City>far</City></ShipToAddress>"
        "<Phone>775.555.0101</Phone><Email>a@b.example</Email><TermsRef><ListID>T-1</ListID><FullName>Net 30</FullName></TermsRef>"
        "<SalesTaxCodeRef><ListID>S-1</ListID></SalesTaxCodeRef></CustomerRet>"
        "<CustomerRet><Name>no id</Name></CustomerRet>"
        "<CustomerRet><ListID>80-2</ListID><Name>second</Name><IsActive>false</IsActive></CustomerRet>"));
    Owned<QBCustomer> read{readCustomers(QBResponseShared(new QBSdkResponse(text)))};
    QCOMPARE(read.items.size(), 2);
    const QBCustomer &c = *read.items.first();
    QCOMPARE(c.id, QStringLiteral("80-1"));
    QCOMPARE(c.name, QStringLiteral("ACME"));
    QCOMPARE(c.companyName, QStringLiteral("ACME INC"));
    QCOMPARE(c.city + '|' + c.state + '|' + c.postalCode + '|' + c.country, QStringLiteral("RENO|NV|89501-ab|US"));
    QCOMPARE(c.address, QStringLiteral("X"));
    QCOMPARE(c.phone, QStringLiteral("7755550101"));
    // The terms come from the FullName inside TermsRef, not from its ListID, and keep their case.
    QCOMPARE(c.terms, QStringLiteral("Net 30"));
    // Without "IsActive" a desktop customer's flag stays unset.
    QCOMPARE(c.active, QString());
    QCOMPARE(read.items.at(1)->active, QStringLiteral("false"));
}

// The first address lines often repeat who the customer is, so the street has to be found. The
// record that desktopAddressLine() builds has the name Acme, the company Acme Inc and the first
// name Bo. A line that matches one of these is passed over for the next one, and the comparison
// with the names ignores case: "acme" is skipped although the record says "Acme".
void QBImportTest::desktopAddressLine_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("expected");
    QTest::newRow("company name, then street") << "<Addr1>Acme Inc</Addr1><Addr2>12 main st</Addr2>" << "12 MAIN ST";
    QTest::newRow("own name, then street") << "<Addr1>acme</Addr1><Addr2>5 elm</Addr2>" << "5 ELM";
    // The first line is skipped for its first name and the second is empty, so the third is taken
    // as it stands, although "Bo's yard" contains the first name too.
    QTest::newRow("first name, third line unchecked") << "<Addr1>Bo Smith</Addr1><Addr2></Addr2><Addr3>Bo's yard</Addr3>" << "BO'S YARD";
    // With no line left to fall back on the address is empty; the rejected first line does not
    // come back.
    QTest::newRow("first name, no third line") << "<Addr1>Bo Smith</Addr1><Addr2></Addr2>" << "";
    QTest::newRow("kept first line") << "<Addr1>1 road</Addr1><Addr2>suite 4</Addr2>" << "1 ROAD";
    // An empty first line moves on to the second, which is then checked against the names in its
    // turn and gives way to the third.
    QTest::newRow("second line is the company") << "<Addr1></Addr1><Addr2>acme inc</Addr2><Addr3>po box 9</Addr3>" << "PO BOX 9";
}

// Runs each address through both desktop readers, so customers and vendors must follow the same
// rule. The records differ only in their element names, such as BillAddress against VendorAddress.
// The edition-specific readers are called directly on the text here, without a response object.
void QBImportTest::desktopAddressLine()
{
    QFETCH(QString, address);
    QFETCH(QString, expected);
    const QString customer = QStringLiteral("<CustomerRet><ListID>1</ListID><Name>Acme</Name><CompanyName>Acme Inc</CompanyName>"
                                            "<FirstName>Bo</FirstName><BillAddress>%1</BillAddress></CustomerRet>").arg(address);
    const QString vendor = QStringLiteral("<VendorRet><ListID>1</ListID><Name>Acme</Name><CompanyName>Acme Inc</CompanyName>"
                                          "<FirstName>Bo</FirstName><VendorAddress>%1</VendorAddress></VendorRet>").arg(address);
    Owned<QBCustomer> customers{readDesktopCustomers(desktop("CustomerQueryRs", customer))};
    Owned<QBVendor> vendors{readDesktopVendors(desktop("VendorQueryRs", vendor))};
    QCOMPARE(customers.items.size(), 1);
    QCOMPARE(vendors.items.size(), 1);
    QCOMPARE(customers.items.first()->address, expected);
    QCOMPARE(vendors.items.first()->address, expected);
}

// The last four digits survive and the masked part becomes zeros. The layout follows the text:
// "XXXXXX1234" gives two digits, a dash and seven, while "XXX-XX-6789" keeps its three groups. If
// the identifier is missing, a given name decides: with one the zeros take the 3-2-4 form, without
// one the 2-7 form.
void QBImportTest::onlineVendorTaxId_data()
{
    QTest::addColumn<QString>("members");
    QTest::addColumn<QString>("taxId");
    QTest::newRow("masked employer number") << R"("TaxIdentifier":"XXXXXX1234")" << "00-0001234";
    QTest::newRow("missing, no given name") << "" << "00-0000000";
    QTest::newRow("missing, given name") << R"("GivenName":"Al")" << "000-00-0000";
    QTest::newRow("social security form") << R"("TaxIdentifier":"XXX-XX-6789")" << "000-00-6789";
}

void QBImportTest::onlineVendorTaxId()
{
    QFETCH(QString, members);
    QFETCH(QString, taxId);
    // The comma is added only when there are members, because {"Id":"1",} is not valid JSON.
    // Passing both values to one arg() call replaces them in a single pass, so the members are not
    // searched for placeholders.
    const QString text = QStringLiteral(R"({"QueryResponse":{"Vendor":[{"Id":"1"%1%2}]}})")
                             .arg(members.isEmpty() ? QString() : QStringLiteral(","), members);
    Owned<QBVendor> read{readOnlineVendors(text)};
    QCOMPARE(read.items.size(), 1);
    QCOMPARE(read.items.first()->taxId, taxId);
}

void QBImportTest::vendors()
{
    // An online vendor's account number and postal code are upper-cased, unlike the postal code of
    // an online customer. The missing "Active" reads as "false", as it does for customers.
    Owned<QBVendor> online{readVendors(QBResponseShared(new QBOnlineResponse(QStringLiteral(
        R"({"QueryResponse":{"Vendor":[{"Id":"7","DisplayName":"fuel co","AcctNum":"ab-1","BillAddr":{"PostalCode":"k1a 0b1"},"Vendor1099":true}]}})"))))};
    QCOMPARE(online.items.size(), 1);
    QCOMPARE(online.items.first()->name, QStringLiteral("FUEL CO"));
    QCOMPARE(online.items.first()->accountNumber, QStringLiteral("AB-1"));
    QCOMPARE(online.items.first()->postalCode, QStringLiteral("K1A 0B1"));
    QCOMPARE(online.items.first()->eligible1099, QStringLiteral("true"));
    QCOMPARE(online.items.first()->active, QStringLiteral("false"));

    // The desktop reader leaves the postal code and account number as they came, so "k1a" and
    // "ab-1" stay in lower case. The note is taken from inside VendorAddress, and the later
    // ShipAddress must not overwrite the street.
    Owned<QBVendor> sdk{readVendors(QBResponseShared(new QBSdkResponse(desktop("VendorQueryRs", QStringLiteral(
        "<VendorRet><ListID>V-1</ListID><Name>fuel co</Name><VendorAddress><Addr1>9 pump rd</Addr1><PostalCode>k1a</PostalCode>"
        "<Note>dock 4</Note></VendorAddress><ShipAddress><Addr1>other</Addr1></ShipAddress><AccountNumber>ab-1</AccountNumber>"
        "<VendorTaxIdent>12-3456789</VendorTaxIdent><IsVendorEligibleFor1099>True</IsVendorEligibleFor1099></VendorRet>")))))};
    QCOMPARE(sdk.items.size(), 1);
    const QBVendor &v = *sdk.items.first();
    QCOMPARE(v.address, QStringLiteral("9 PUMP RD"));
    QCOMPARE(v.postalCode, QStringLiteral("k1a"));
    QCOMPARE(v.notes, QStringLiteral("dock 4"));
    QCOMPARE(v.accountNumber, QStringLiteral("ab-1"));
    QCOMPARE(v.taxId, QStringLiteral("12-3456789"));
    QCOMPARE(v.eligible1099, QStringLiteral("false"));   // only exactly "true" counts
    QCOMPARE(v.active, QString());
}

void QBImportTest::accounts()
{
    // Both accounts name a parent, but only the first is marked as a sub-account. The second
    // therefore has to end up with an empty parentId: online, ParentRef alone is not enough.
    Owned<QBAccount> online{readAccounts(QBResponseShared(new QBOnlineResponse(QStringLiteral(
        R"({"QueryResponse":{"Account":[)"
        R"({"Id":"1","Name":"Fuel","AcctNum":"6100","AccountType":"Expense","Classification":"Expense","SubAccount":true,"ParentRef":{"value":"9"},"Active":true},)"
        R"({"Id":"2","Name":"Top","AccountType":"Bank","ParentRef":{"value":"9"}}]}})"))))};
    QCOMPARE(online.items.size(), 2);
    QCOMPARE(online.items.at(0)->parentId, QStringLiteral("9"));
    QVERIFY(online.items.at(0)->subAccount);
    QVERIFY(online.items.at(0)->active);
    QCOMPARE(online.items.at(0)->accountType, QBTypes::AccountType::Expense);
    QCOMPARE(online.items.at(0)->accountClass, QBTypes::AccountClass::Expense);
    QCOMPARE(online.items.at(1)->parentId, QString());
    // A missing "Active" makes an online account inactive, the opposite of what a missing IsActive
    // does for a desktop one.
    QVERIFY(!online.items.at(1)->active);

    Owned<QBAccount> sdk{readAccounts(QBResponseShared(new QBSdkResponse(desktop("AccountQueryRs", QStringLiteral(
        "<AccountRet><ListID>A-1</ListID><Name>Fuel</Name><AccountType>Expense</AccountType>"
        "<ParentRef><ListID>A-9</ListID><FullName>Costs</FullName></ParentRef><AccountNumber>6100</AccountNumber></AccountRet>"
        "<AccountRet><ListID>A-2</ListID><Name>Bank</Name><AccountType>Bank</AccountType><IsActive>false</IsActive></AccountRet>")))))};
    QCOMPARE(sdk.items.size(), 2);
    QCOMPARE(sdk.items.at(0)->parentId, QStringLiteral("A-9"));
    // The desktop record has no sub-account flag, so having a ParentRef is what makes an account a
    // sub-account.
    QVERIFY(sdk.items.at(0)->subAccount);
    QVERIFY(sdk.items.at(0)->active);   // missing IsActive keeps the default
    QCOMPARE(sdk.items.at(0)->accountNumber, QStringLiteral("6100"));
    // The desktop record carries no classification either, so the class has to be derived from the
    // account type.
    QCOMPARE(sdk.items.at(0)->accountClass, QBTypes::AccountClass(QBTypes::accountClassForType(int(QBTypes::AccountType::Expense))));
    QVERIFY(!sdk.items.at(1)->subAccount);
    QVERIFY(!sdk.items.at(1)->active);
}

void QBImportTest::parentRef()
{
    // The id comes after a FullName with a nested element and before an unknown sibling, so the
    // function has to step over both. The element after ParentRef is there to be left alone.
    QXmlStreamReader reader(QStringLiteral("<ParentRef><FullName>x<b>y</b></FullName><ListID>L-1</ListID><Other/></ParentRef><Next/>"));
    // readParentRef() expects the reader to stand on the start tag of ParentRef.
    QVERIFY(reader.readNextStartElement());
    QCOMPARE(readParentRef(reader), QStringLiteral("L-1"));
    // The function must stop exactly on the closing tag of ParentRef. Stopping earlier or later
    // would put the calling loop at the wrong depth, and it would misread or lose the elements
    // that follow.
    QVERIFY(reader.isEndElement());
    QCOMPARE(reader.name(), QStringLiteral("ParentRef"));
}

// Text in the other edition's format must give an empty list rather than fail. In the broken row
// the second CustomerRet is never closed, and chopping 20 characters also cuts off the end of the
// envelope. The first record was complete before the error and is kept; the second is discarded.
void QBImportTest::otherEdition_data()
{
    QTest::addColumn<bool>("online");
    QTest::addColumn<QString>("text");
    QTest::newRow("qbXML to the online reader") << true << desktop("CustomerQueryRs", "<CustomerRet><ListID>1</ListID></CustomerRet>");
    QTest::newRow("JSON to the desktop reader") << false << QStringLiteral(R"({"QueryResponse":{"Customer":[{"Id":"1"}]}})");
    QTest::newRow("broken XML keeps finished records") << false
        << desktop("CustomerQueryRs", "<CustomerRet><ListID>1</ListID></CustomerRet><CustomerRet><ListID>2</ListID>").chopped(20);
}

void QBImportTest::otherEdition()
{
    QFETCH(bool, online);
    QFETCH(QString, text);
    // The cast gives both branches of the conditional a common type, as pointers to two different
    // derived classes have none.
    QBResponseShared response(online ? static_cast<QBResponse *>(new QBOnlineResponse(text)) : new QBSdkResponse(text));
    Owned<QBCustomer> read{readCustomers(response)};
    // The expected count hangs on the row's name: one for the row starting with "broken", none for
    // the others. Renaming that row changes what is expected.
    QCOMPARE(read.items.size(), QString::fromLatin1(QTest::currentDataTag()).startsWith("broken") ? 1 : 0);
}

// --- the items list ---

void QBImportTest::labels_data()
{
    // In the row names the number is the model type and the word is the chosen type: 0 none, 1
    // new, 2 existing, 3 all, 4 complete.
    QTest::addColumn<int>("modelType");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("selectable");
    // Rows: two new, one linked.
    QTest::newRow("0 none") << 0 << 0 << "2 new, 1 existing" << false;
    QTest::newRow("0 new") << 0 << 1 << "2/2 selected" << true;
    QTest::newRow("0 all") << 0 << 3 << "3/3 selected" << true;
    QTest::newRow("0 existing") << 0 << 2 << "1/1 selected" << true;
    QTest::newRow("1 none") << 1 << 0 << "2 new" << false;
    // With model type 1 choosing existing counts the two new rows, so the linked row plays no part
    // in the label.
    QTest::newRow("1 existing") << 1 << 2 << "2/2 selected" << true;
    QTest::newRow("2 existing") << 2 << 2 << "1/1 selected" << true;
    // With model type 2 choosing new offers nothing to select, so the label falls back to the
    // plain count of linked rows.
    QTest::newRow("2 new") << 2 << 1 << "1 existing" << false;
    // Model type 3 counts the linked row, and calls it not paid until a type is chosen.
    QTest::newRow("3 none") << 3 << 0 << "1 not paid" << false;
    QTest::newRow("3 complete") << 3 << 4 << "1/1 selected" << true;
    QTest::newRow("unknown model type") << 7 << 1 << "" << false;
}

void QBImportTest::labels()
{
    QFETCH(int, modelType);
    QFETCH(int, type);
    QFETCH(QString, label);
    QFETCH(bool, selectable);
    QuickBooksItemsModel model(modelType);
    // The tester listens to the model's signals and fails the test if rows are inserted, removed
    // or changed without the matching notifications.
    QAbstractItemModelTester tester(&model);
    // The label is empty until something makes the model compute it.
    QCOMPARE(model.label(), QString());
    model.setType(uint(type));
    model.addItem("1", "A", {});
    model.addItem("2", "B", {});
    // The spy is attached after two rows are in, so it counts just the signal of the third
    // addItem(). Rows start out selected, which is why the table expects "2/2 selected" without
    // any setData().
    QSignalSpy changed(&model, &QuickBooksItemsModel::labelChanged);
    model.addItem("3", "C", "QB-3");
    QCOMPARE(changed.size(), 1);
    QCOMPARE(model.label(), label);
    QCOMPARE(model.selectable(), selectable);
    model.updateLabel();
    QCOMPARE(changed.size(), 2);   // also when nothing changed
}

void QBImportTest::selectionAndCounters()
{
    QuickBooksItemsModel model(0);
    QAbstractItemModelTester tester(&model);
    // Clearing an already empty model still computes the label, which turns from empty into the
    // two zero counts.
    model.clear();
    QCOMPARE(model.label(), QStringLiteral("0 new, 0 existing"));
    QVERIFY(!model.selectable());
    model.addItem("1", "A", {});
    model.addItem("2", "B", {});
    model.addItem("3", "C", "QB-3");
    model.setType(IQBProcessor::New);
    QCOMPARE(model.label(), QStringLiteral("2/2 selected"));
    // setData() returns true when the value changes and brings the label up to date. Repeating the
    // same value below returns false and leaves the counter at 1.
    QVERIFY(model.setData(model.index(0), false, QuickBooksItemsModel::SelectedRole));
    QCOMPARE(model.label(), QStringLiteral("1/2 selected"));
    QVERIFY(!model.setData(model.index(0), false, QuickBooksItemsModel::SelectedRole));
    QCOMPARE(model.newSelectedCount(), 1);
    QVERIFY(!model.setData(model.index(1), "other", QuickBooksItemsModel::NameRole));
    // Only two roles have names for the page, starting at Qt::UserRole + 1, which is 257. The list
    // id is not among them but can still be read through data(). The extra parentheses keep the
    // commas in the braces from splitting the macro's arguments.
    QCOMPARE(model.roleNames(), (QHash<int, QByteArray>{{257, "name"}, {258, "selected"}}));
    QCOMPARE(model.data(model.index(2), QuickBooksItemsModel::QBListIdRole).toString(), QStringLiteral("QB-3"));

    // A type that could be selected is not enough: with no rows the label reads "0/0 selected" and
    // the model stays unselectable.
    QuickBooksItemsModel empty(1);
    empty.setType(IQBProcessor::New);
    QCOMPARE(empty.label(), QStringLiteral("0/0 selected"));
    QVERIFY(!empty.selectable());
}

void QBImportTest::checkAll()
{
    QuickBooksItemsModel model(0);
    QAbstractItemModelTester tester(&model);
    model.addItem("1", "A", "QB-1");
    model.addItem("2", "B", {});
    model.addItem("3", "C", {});
    // Leaves the new rows mixed, "2" selected and "3" not, so that the next call has to decide
    // which way to switch them.
    model.setData(model.index(2), false, QuickBooksItemsModel::SelectedRole);
    model.checkAll(IQBProcessor::New);   // the first new row is selected: clear them
    QCOMPARE(model.newSelectedCount(), 0);
    QCOMPARE(model.existingSelectedCount(), 1);
    // Now the first new row is clear, so the same call selects both. The linked row kept its state
    // the first time because it is not of the requested type.
    model.checkAll(IQBProcessor::New);
    QCOMPARE(model.newSelectedCount(), 2);
    // With None the call matches no row and changes nothing.
    model.checkAll(IQBProcessor::None);
    QCOMPARE(model.newSelectedCount(), 2);
    // Sets the given rows to one value whatever their kind, here one linked and one new, which
    // leaves only "3" selected.
    model.setCheckedRange({model.index(0), model.index(1)}, false);
    QCOMPARE(model.selectedIds(IQBProcessor::All), QStringList{"3"});
}

// Row "4" appears only after the reload and shows the two cases. If everything was selected
// before, the new row is selected too. If something was unselected, just the remembered ids come
// back: unselecting row 1, which is id "2", leaves "1", and "4" is cleared although added rows
// start selected.
void QBImportTest::reload_data()
{
    QTest::addColumn<QList<int>>("unselect");
    QTest::addColumn<QStringList>("selectedAfter");
    QTest::newRow("all selected before") << QList<int>{} << QStringList{"1", "2", "4"};
    QTest::newRow("some unselected") << QList<int>{1} << QStringList{"1"};
}

void QBImportTest::reload()
{
    QFETCH(QList<int>, unselect);
    QFETCH(QStringList, selectedAfter);
    QuickBooksItemsModel model(1);
    QAbstractItemModelTester tester(&model);
    model.setType(IQBProcessor::New);
    model.addItem("1", "A", {});
    model.addItem("2", "B", {});
    for (int row : unselect)
        model.setData(model.index(row), false, QuickBooksItemsModel::SelectedRole);
    // The order matters: remember before clear(), which drops the rows and their check marks, and
    // restore only once the new rows are in.
    model.rememberSelection();
    model.clear();
    // clear() removes the rows but keeps the chosen type.
    QCOMPARE(model.type(), IQBProcessor::New);
    model.addItem("1", "A", {});
    model.addItem("2", "B", {});
    model.addItem("4", "D", {});
    model.restoreSelection();
    QCOMPARE(model.selectedIds(IQBProcessor::New), selectedAfter);
    // The counter has to be brought in line with the restored check marks, not left at the value
    // from adding the rows.
    QCOMPARE(model.newSelectedCount(), int(selectedAfter.size()));
}

void QBImportTest::selectedIds()
{
    QuickBooksItemsModel model(2);
    model.addItem("9", "Z", "QB-9");
    model.addItem("1", "A", "QB-1");
    model.addItem("5", "N", {});
    model.setData(model.index(0), false, QuickBooksItemsModel::SelectedRole);
    // Asked for New, selectedListIds() returns the linked rows whether selected or not, so "9" is
    // included although it was just unselected. "5" is missing because it has no list id. Asked
    // for Existing, it returns only the selected ones. The map sorts by id, so the order of the
    // rows does not matter.
    QCOMPARE(model.selectedListIds(IQBProcessor::New), (QMap<QString, QString>{{"1", "QB-1"}, {"9", "QB-9"}}));
    QCOMPARE(model.selectedListIds(IQBProcessor::Existing), (QMap<QString, QString>{{"1", "QB-1"}}));
    QCOMPARE(model.selectedListIds(IQBProcessor::None), (QMap<QString, QString>{}));
    QCOMPARE(model.selectedIds(IQBProcessor::Existing), QStringList{"1"});
    // selectedIds() differs from selectedListIds() here: New means the selected rows without a
    // list id.
    QCOMPARE(model.selectedIds(IQBProcessor::New), QStringList{"5"});
    // CompleteOrder picks the selected linked rows, the same as Existing.
    QCOMPARE(model.selectedIds(IQBProcessor::CompleteOrder), QStringList{"1"});
    QCOMPARE(model.selectedIds(IQBProcessor::None), QStringList{});
}

// The type and the search text both have to match. The search ignores case and finds the text
// anywhere in the name, so "smith" also matches "Bob Smithers"; that row is missing from the
// existing results only because it is not linked. An empty search lets every name through.
void QBImportTest::filter_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("none shows nothing") << 0 << "" << QStringList{};
    QTest::newRow("all") << 3 << "" << QStringList{"Ann Smith", "Bob Smithers", "Cy Smith", "Dee"};
    QTest::newRow("existing smith") << 2 << "smith" << QStringList{"Ann Smith", "Cy Smith"};
    QTest::newRow("new smith") << 1 << "SMITH" << QStringList{"Bob Smithers"};
    QTest::newRow("all smith") << 3 << "Smith" << QStringList{"Ann Smith", "Bob Smithers", "Cy Smith"};
    QTest::newRow("complete order") << 4 << "" << QStringList{"Ann Smith", "Cy Smith"};
}

void QBImportTest::filter()
{
    QFETCH(int, type);
    QFETCH(QString, search);
    QFETCH(QStringList, shown);
    QuickBooksItemsModel model(0);
    model.addItem("1", "Ann Smith", "QB-1");
    model.addItem("2", "Bob Smithers", {});
    model.addItem("3", "Cy Smith", "QB-3");
    model.addItem("4", "Dee", {});
    QuickBooksItemsFilterModel filter;
    QAbstractItemModelTester tester(&filter);
    filter.setModel(&model);
    // Before a type is set the filter shows nothing, although the model already holds four rows.
    QCOMPARE(filter.rowCount(), 0);
    // Set through the properties, as the page does.
    filter.setProperty("type", type);
    filter.setProperty("searchText", search);
    QStringList names;
    // Reads the names in the filter's own row order, so the comparison checks the order as well as
    // the content.
    for (int row = 0; row < filter.rowCount(); ++row)
        names.append(filter.index(row, 0).data(QuickBooksItemsModel::NameRole).toString());
    QCOMPARE(names, shown);
}

// The tests need no windows, so this main creates a QCoreApplication and runs without a display.
// The moc file is included below because the Q_OBJECT class is defined in this source file and not
// in a header.
QTEST_GUILESS_MAIN(QBImportTest)
#include "tst_qbimport.moc"
