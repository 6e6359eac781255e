// The shop's accounting exports: the item and purchase order requests as both
// editions render them, the work order text, the stand-in's export rows, and the
// runs of parts, stock orders and work orders against the stand-in over real
// HTTP, online and through the real tallyport.
#include "qbrunfixture.h"

#include "gui/models/quickbooks/qbiteminventory.h"
#include "gui/models/quickbooks/qbiteminventoryquery.h"
#include "gui/models/quickbooks/qbitemservice.h"
#include "gui/models/quickbooks/qbitemservicequery.h"
#include "gui/models/quickbooks/qbpurchaseorder.h"
#include "gui/models/quickbooks/qbpurchaseorderquery.h"
#include "gui/tools/quickbooks/qbpartsprocessor.h"
#include "gui/tools/quickbooks/qbpendingreferences.h"
#include "gui/tools/quickbooks/qbservicesprocessor.h"
#include "gui/tools/quickbooks/qbstockordersprocessor.h"
#include "gui/tools/quickbooks/qbworkordersprocessor.h"
#include "testwaits.h"

#include <QRegularExpression>
#include <QTest>
#include <QUrlQuery>

#include <functional>

namespace {

// Item type numbers passed to f.links() when a test reads back the links a run has stored. The
// vendor's 13 and the service's 9 are written out at their calls instead.
constexpr int kPart = 8;
constexpr int kStockOrder = 10;
constexpr int kWorkOrder = 12;

using RequestSetup = std::function<IQBAddFieldRequest *()>;
using QuerySetup = std::function<IQBQueryFieldRequest *()>;

// Desktop requests are compared as whole text, so the declarations, the version and the onError
// attribute here must match the rendered document character for character.
const QString kHead = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><?qbxml version=\"13.0\" ?><QBXML>"
                                     "<QBXMLMsgsRq onError=\"stopOnError\">");
const QString kTail = QStringLiteral("</QBXMLMsgsRq></QBXML>");

// The whole document of an add or modify with its drawn request id as "N".
QString document(const QString &record, const QString &content)
{
    // The record name fills both element levels: "ItemServiceAdd" gives ItemServiceAddRq around
    // ItemServiceAdd. The content is joined on outside arg(), so a percent sign in it is not taken
    // for a placeholder.
    return kHead + QStringLiteral("<%1Rq requestID=\"requestID_N\"><%1>").arg(record) + content
        + QStringLiteral("</%1></%1Rq>").arg(record) + kTail;
}

// Takes the text by value because replace() edits in place. Without this step no add or modify
// could be compared as a whole, since the digits of the request id are drawn per request.
QString withoutRequestId(QString text)
{
    // Static, so the pattern is compiled once for all data rows. It accepts digits only; an id in
    // another format would stay in the text and fail the comparison.
    static const QRegularExpression drawn(QStringLiteral("requestID=\"requestID_[0-9]+\""));
    return text.replace(drawn, QStringLiteral("requestID=\"requestID_N\""));
}

QJsonObject parsed(const QString &json)
{
    // Comparing objects instead of text leaves key order and spacing out of the check, while value
    // types still count. Text that is no JSON object gives an empty object, which then differs
    // from the expected one.
    return QJsonDocument::fromJson(json.toUtf8()).object();
}

// The online query text of a query path.
QString queryText(const QString &path)
{
    // Takes what follows the first question mark and undoes the percent encoding, so the expected
    // queries can be written with plain spaces, quotes and angle brackets.
    return QUrlQuery(path.section(QLatin1Char('?'), 1)).queryItemValue(QStringLiteral("query"), QUrl::FullyDecoded);
}

// One character over the 100 that an item name keeps in an add or modify. Lookups by name use all
// 101, and the two data tables pin both behaviours.
const QString kLong = QString(101, QLatin1Char('N'));

// The id decides the kind of request: empty means an add and leaves the sync token empty too,
// anything else means a modify with token "5". The caller owns the returned object; the tests put
// it into a unique_ptr.
QBItemService *service(const QString &id, const QString &name, const QString &income)
{
    auto *request = new QBItemService;
    request->id = id;
    request->syncToken = id.isEmpty() ? QString() : QStringLiteral("5");
    request->name = name;
    request->incomeAccount = income;
    return request;
}

// Same rule for id and token as service(). Each of the three accounts may be empty on its own,
// which the desktop and online renderings treat differently.
QBItemInventory *inventory(const QString &id, const QString &name, const QString &income, const QString &expense,
                           const QString &asset)
{
    auto *request = new QBItemInventory;
    request->id = id;
    request->syncToken = id.isEmpty() ? QString() : QStringLiteral("5");
    request->name = name;
    request->incomeAccount = income;
    request->expenseAccount = expense;
    request->assetAccount = asset;
    return request;
}

// Same rule for id and token as service(). An empty vendor stands for one that has no QuickBooks
// id yet.
QBPurchaseOrder *purchaseOrder(const QString &id, const QString &vendor, const QList<PurchaseOrderLine> &lines)
{
    auto *request = new QBPurchaseOrder;
    request->id = id;
    request->syncToken = id.isEmpty() ? QString() : QStringLiteral("5");
    request->vendorListId = vendor;
    request->lines = lines;
    return request;
}

QJsonObject ref(const QString &value)
{
    // The online form of a reference. An empty value still gives an object with "value" set to "",
    // which is what the online bodies hold for a missing account or vendor.
    return {{"value", value}};
}

QJsonObject inventoryJson(const QString &name, const QString &income, const QString &expense, const QString &asset)
{
    // Type, tracking, quantity and start date are the same in each inventory body, for adds and
    // modifies alike. The quantity is the number 0 and not a string, and the comparison would
    // notice the difference.
    return {{"Name", name}, {"Type", "Inventory"}, {"TrackQtyOnHand", true}, {"QtyOnHand", 0},
            {"InvStartDate", "2015-01-01"}, {"IncomeAccountRef", ref(income)}, {"ExpenseAccountRef", ref(expense)},
            {"AssetAccountRef", ref(asset)}};
}

// Rate, quantity and amount are JSON strings with fixed decimals, such as "12.50" and "2.000". A
// number 12.5 in the body would not compare equal.
QJsonObject poLineJson(const QString &item, const QString &rate, const QString &quantity, const QString &amount)
{
    return {{"Amount", amount}, {"DetailType", "ItemBasedExpenseLineDetail"},
            {"ItemBasedExpenseLineDetail",
             QJsonObject{{"BillableStatus", "NotBillable"}, {"ItemRef", ref(item)}, {"UnitPrice", rate}, {"Qty", quantity}}}};
}

} // namespace

// Qt Test runs the private slots in the order of their declaration on this one object, so all
// cases share the fixture and its server. init() runs before each case and each data row.
class QBShopExportsTest : public QObject
{
    Q_OBJECT

    QBRunFixture f;
    // Counts on through all cases and data rows. Names must not come back, because a name already
    // in the books makes a desktop add fail and turns an online add into a rewrite of the existing
    // item.
    int serial = 0;

    // Each call draws a new number, so two calls with the same stem give two names, for example
    // "SO BOLT 4" and "SO BOLT 5". Keep the result in a variable when the same name is needed
    // twice.
    QString unique(const QString &stem) { return QStringLiteral("%1 %2").arg(stem).arg(++serial); }
    void scriptRows(const QString &kind, uint company, const QJsonArray &rows)
    {
        f.server->script("GET", QStringLiteral("quickbooks/%1-export/%2").arg(kind).arg(company), {answer(200, rows)});
    }
    uint firstOf(const QString &collection) const
    {
        // Asks for one record in ascending id order, so repeated calls give the same record as
        // long as no lower id appears. An empty collection yields 0, since each missing step of
        // the chain falls back to an empty value.
        return uint(f.server->call("GET", collection + QStringLiteral("/list?limit=1&sort=id"), {}, f.admin)
                        .object().value("items").toArray().first().toObject().value("id").toInteger());
    }
    uint newPart(const QString &name) const { return f.create(QStringLiteral("parts"), {{"name", name}}); }
    QJsonArray posts(const QString &path) const
    {
        QJsonArray found;
        for (const QJsonValue &entry : f.server->journal(path, "POST")) {
            // The path is compared whole, so a post for work order 12 is not counted for work
            // order 1.
            if (entry.toObject().value("path").toString() == QLatin1String("/api/app/") + path)
                found.append(entry);
        }
        return found;
    }
    // The next item add is refused: online by QuickBooks' answer, on the desktop
    // because the company file holds the name already (the online connection
    // rewrites an existing item of the name instead).
    void refuseNextItem(bool online, const QString &name)
    {
        if (online) {
            // The scripted refusal waits for the next item POST, whichever item that is. The item
            // meant to fail must therefore be the first one the run sends.
            f.server->script("POST", QStringLiteral("/v3/company/%1/item").arg(f.realm), {refusal("Invalid account")});
            return;
        }
        // Sends a real add of the same name ahead of the run, so the later add of the part
        // collides with it in the company file.
        QBItemInventory taken;
        taken.name = name;
        QVERIFY(f.send(f.company(online), &taken));
    }
    static QJsonObject refusal(const QString &message)
    {
        // The nesting matters: the message and code sit in the first entry of the Error list
        // inside Fault, and the status is 400. The message is the text that tests then look for in
        // the run's errors.
        return answer(400, QJsonObject{{"Fault", QJsonObject{{"Error", QJsonArray{QJsonObject{{"Message", message}, {"code", "6000"}}}},
                                                             {"type", "ValidationFault"}}}});
    }
    QJsonObject workOrder(uint id) const
    {
        // Reads the record from the server at each call, so a check made after a run or a post
        // sees the stored state and not an older copy.
        return f.server->call("GET", QStringLiteral("work-orders/%1").arg(id), {}, f.admin).object();
    }

private slots:
    // start() can fail before there is a server, so the message checks the pointer before asking
    // for its error text. When this slot fails, Qt Test runs none of the cases.
    void initTestCase() { QVERIFY2(f.start(), qPrintable(f.server ? f.server->errorString() : QString())); }
    // A failed start of a case skips that case or data row, so no test works on a half prepared
    // fixture.
    void init() { QVERIFY(f.startCase()); }

    // A slot ending in _data fills the rows for the slot of the same name. Qt Test calls it for
    // that purpose and does not count it as a test.
    void itemRequests_data();
    void itemRequests();
    void lookups_data();
    void lookups();
    void workOrderText_data();
    void workOrderText();
    void pendingReferences();

    void exportRowsOfTheStandIn();
    void invoiceNumberRoute();

    void partsRun_data();
    void partsRun();
    void stockOrderRun_data();
    void stockOrderRun();
    void workOrderRefusals_data();
    void workOrderRefusals();
    void workOrderSentWithItems_data();
    void workOrderSentWithItems();
    void badRows();
    void demoWalk();
};

void QBShopExportsTest::itemRequests_data()
{
    // The column holds a factory and not a finished request, so each request is built while its
    // own row runs and is owned there. The column types must be the very types that QFETCH names
    // later.
    QTest::addColumn<RequestSetup>("setup");
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QJsonObject>("json");
    QTest::addColumn<QString>("path");

    // A modify puts these two elements ahead of the name. "80-1" and "5" are the id and token that
    // service() and inventory() set when they are given that id.
    const QString identity = QStringLiteral("<ListID>80-1</ListID><EditSequence>5</EditSequence>");
    const QString cut = kLong.left(100);
    QTest::newRow("service add") << RequestSetup([] { return service("", "OIL CHANGE", "A-7"); })
        << document("ItemServiceAdd", "<Name>OIL CHANGE</Name><SalesOrPurchase><AccountRef><ListID>A-7</ListID>"
                                      "</AccountRef></SalesOrPurchase>")
        << QJsonObject{{"Name", "OIL CHANGE"}, {"Type", "Service"}, {"IncomeAccountRef", ref("A-7")}} << "item";
    // An id changes three things at once: the desktop record becomes Mod, its account block
    // becomes SalesOrPurchaseMod, and the online body gains Id and SyncToken while the path asks
    // for an update.
    QTest::newRow("service modify") << RequestSetup([] { return service("80-1", "OIL CHANGE", "A-7"); })
        << document("ItemServiceMod", identity + "<Name>OIL CHANGE</Name><SalesOrPurchaseMod><AccountRef><ListID>A-7"
                                                 "</ListID></AccountRef></SalesOrPurchaseMod>")
        << QJsonObject{{"Name", "OIL CHANGE"}, {"Type", "Service"}, {"IncomeAccountRef", ref("A-7")}, {"Id", "80-1"},
                       {"SyncToken", "5"}}
        << "item?operation=update";
    // Without an income account the desktop request leaves the whole SalesOrPurchase block out,
    // while the online body keeps the reference with an empty value. The name is cut from 101 to
    // 100 characters in both.
    QTest::newRow("service without income account, long name") << RequestSetup([] { return service("", kLong, ""); })
        << document("ItemServiceAdd", "<Name>" + cut + "</Name>")
        << QJsonObject{{"Name", cut}, {"Type", "Service"}, {"IncomeAccountRef", ref("")}} << "item";
    // Escaping belongs to the XML only. The account 1'< becomes 1&apos;&lt; on the desktop and
    // stays as it is in the JSON value.
    QTest::newRow("service name and account escaped") << RequestSetup([] { return service("", "A&B <X>", "1'<"); })
        << document("ItemServiceAdd", "<Name>A&amp;B &lt;X&gt;</Name><SalesOrPurchase><AccountRef><ListID>1&apos;&lt;"
                                      "</ListID></AccountRef></SalesOrPurchase>")
        << QJsonObject{{"Name", "A&B <X>"}, {"Type", "Service"}, {"IncomeAccountRef", ref("1'<")}} << "item";
    // The expense account goes out as COGSAccountRef on the desktop and as ExpenseAccountRef
    // online. The whole text is compared, so the order income, COGS, asset is part of the check.
    QTest::newRow("inventory add, every account") << RequestSetup([] { return inventory("", "OIL PUMP", "I", "E", "S"); })
        << document("ItemInventoryAdd", "<Name>OIL PUMP</Name><IncomeAccountRef><ListID>I</ListID></IncomeAccountRef>"
                                        "<COGSAccountRef><ListID>E</ListID></COGSAccountRef><AssetAccountRef><ListID>S"
                                        "</ListID></AssetAccountRef>")
        << inventoryJson("OIL PUMP", "I", "E", "S") << "item";
    // Each account is left out of the desktop request on its own: only the COGS element remains
    // here, while the online body carries the other two as empty references.
    QTest::newRow("inventory modify, expense account only")
        << RequestSetup([] { return inventory("80-1", kLong, "", "E", ""); })
        << document("ItemInventoryMod", identity + "<Name>" + cut + "</Name><COGSAccountRef><ListID>E</ListID></COGSAccountRef>")
        << [&] {
               // Built by a lambda that is called on the spot, because Id and SyncToken have to be
               // added to the shared inventory object. It has finished before the row is complete,
               // so capturing by reference is fine.
               QJsonObject json = inventoryJson(cut, "", "E", "");
               json.insert("Id", "80-1");
               json.insert("SyncToken", "5");
               return json;
           }()
        << "item?operation=update";
    QTest::newRow("inventory without accounts") << RequestSetup([] { return inventory("", "BOLT", "", "", ""); })
        << document("ItemInventoryAdd", "<Name>BOLT</Name>") << inventoryJson("BOLT", "", "", "") << "item";

    // After the first value come the item's id, rate, quantity and amount: 2.000 at 12.50 makes
    // 25.00. Rate stands before quantity here, but the desktop XML writes Quantity before Rate.
    const PurchaseOrderLine bolt{"", "P-1", "12.50", "2.000", "25.00"};
    // Has an item and an amount but neither rate nor quantity. That is enough for the desktop
    // order to drop the line, while the online body still lists it with empty strings.
    const PurchaseOrderLine empty{"", "P-2", "", "", "3.00"};
    const QString boltXml = "<ItemRef><ListID>P-1</ListID></ItemRef><Quantity>2.000</Quantity><Rate>12.50</Rate><Amount>25.00</Amount>";
    // Captures by value because the factory runs in itemRequests(), after this function has
    // returned and its local lines are gone.
    QTest::newRow("purchase order add, empty line left out")
        << RequestSetup([=] { return purchaseOrder("", "V-9", {bolt, empty}); })
        << document("PurchaseOrderAdd", "<VendorRef><ListID>V-9</ListID></VendorRef><PurchaseOrderLineAdd>" + boltXml
                                        + "</PurchaseOrderLineAdd>")
        << QJsonObject{{"VendorRef", ref("V-9")},
                       {"Line", QJsonArray{poLineJson("P-1", "12.50", "2.000", "25.00"), poLineJson("P-2", "", "", "3.00")}}}
        << "purchaseorder";
    // On a modify each desktop line carries the TxnLineID -1, the qbXML mark for a new line. The
    // online lines look the same as in an add; only Id, SyncToken and the path tell the two apart.
    QTest::newRow("purchase order modify: new lines") << RequestSetup([=] { return purchaseOrder("1A-2", "V-9", {bolt}); })
        << document("PurchaseOrderMod", "<TxnID>1A-2</TxnID><EditSequence>5</EditSequence><VendorRef><ListID>V-9</ListID>"
                                        "</VendorRef><PurchaseOrderLineMod><TxnLineID>-1</TxnLineID>" + boltXml
                                        + "</PurchaseOrderLineMod>")
        << QJsonObject{{"VendorRef", ref("V-9")}, {"Line", QJsonArray{poLineJson("P-1", "12.50", "2.000", "25.00")}},
                       {"Id", "1A-2"}, {"SyncToken", "5"}}
        << "purchaseorder?operation=update";
    // This part has 29 characters, and the "K" added below makes 30. The desktop request keeps the
    // first 25, up to and including the "F", and the online body sends the id whole.
    const QString vendor30 = QStringLiteral("80000001-1700000000ABCDEFGHIJ");
    QTest::newRow("purchase order, long vendor id cut on the desktop only")
        << RequestSetup([=] { return purchaseOrder("", vendor30 + "K", {}); })
        << document("PurchaseOrderAdd", "<VendorRef><ListID>" + (vendor30 + "K").left(25) + "</ListID></VendorRef>")
        << QJsonObject{{"VendorRef", ref(vendor30 + "K")}, {"Line", QJsonArray()}} << "purchaseorder";
    // An empty vendor leaves no VendorRef on the desktop but an empty reference online. The line
    // stays even though its amount is empty, because rate and quantity are set; only its Amount
    // element is missing.
    QTest::newRow("purchase order, pending vendor and escaped ids")
        << RequestSetup([] { return purchaseOrder("", "", {{"", "P<1", "1.00", "1.000", ""}}); })
        << document("PurchaseOrderAdd", "<PurchaseOrderLineAdd><ItemRef><ListID>P&lt;1</ListID></ItemRef>"
                                        "<Quantity>1.000</Quantity><Rate>1.00</Rate></PurchaseOrderLineAdd>")
        << QJsonObject{{"VendorRef", ref("")}, {"Line", QJsonArray{poLineJson("P<1", "1.00", "1.000", "")}}}
        << "purchaseorder";
}

// Each request renders the Part's qbXML and online JSON, whole.
void QBShopExportsTest::itemRequests()
{
    QFETCH(RequestSetup, setup);
    QFETCH(QString, xml);
    QFETCH(QJsonObject, json);
    QFETCH(QString, path);
    // The row's factory runs here, and the unique_ptr frees the request even when a comparison
    // below leaves the function early.
    const std::unique_ptr<IQBAddFieldRequest> request(setup());
    QCOMPARE(withoutRequestId(request->desktopRequest()), xml);
    QCOMPARE(parsed(request->onlineBody()), json);
    QCOMPARE(request->onlinePath(), path);
}

void QBShopExportsTest::lookups_data()
{
    QTest::addColumn<QuerySetup>("setup");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("query");

    // The tail of each online query in this table, with or without a WHERE clause: a lookup starts
    // with the first page of at most 100 records.
    const QString page = QStringLiteral(" STARTPOSITION 1 MAXRESULTS 100");
    const auto made = [](const QString &id, const QString &name, bool service) {
        return RequestSetup([=]() -> IQBAddFieldRequest * {
            // The bool parameter hides the function of the same name, hence the leading colons.
            // The cast gives both branches a common type, as the conditional operator cannot join
            // two unrelated pointer types by itself.
            return service ? static_cast<IQBAddFieldRequest *>(::service(id, name, "A"))
                           : inventory(id, name, "A", "B", "C");
        });
    };
    const auto viaMakeQuery = [](const RequestSetup &request) {
        // The request is destroyed as soon as it has made its query, and the query is rendered
        // afterwards. A query that only pointed back into its request would read freed memory
        // here.
        return QuerySetup([request] {
            const std::unique_ptr<IQBAddFieldRequest> owner(request());
            return owner->makeQuery();
        });
    };
    // Two kinds of escaping for one name: the desktop filter turns the quote and angle brackets
    // into XML entities, while the online query puts a backslash before the quote and leaves the
    // brackets alone.
    QTest::newRow("inventory by name") << viaMakeQuery(made("", "O'HARA <PUMP>", false))
        << "<FullName>O&apos;HARA &lt;PUMP&gt;</FullName>"
        << "SELECT * FROM Item WHERE Name='O\\'HARA <PUMP>' AND Type='Inventory'" + page;
    // All 101 characters are searched for, unlike the add, which sends only the first 100 of them.
    QTest::newRow("service by name, whole") << viaMakeQuery(made("", kLong, true)) << "<FullName>" + kLong + "</FullName>"
        << "SELECT * FROM Item WHERE Name='" + kLong + "' AND Type='Service'" + page;
    // Both id and name are set and only the id is used. A lookup by id also drops the Type
    // condition that a lookup by name adds.
    QTest::newRow("inventory by id before name") << viaMakeQuery(made("8'<1", "PUMP", false))
        << "<ListID>8&apos;&lt;1</ListID>" << "SELECT * FROM Item WHERE Id='8\\'<1'" + page;
    QTest::newRow("service by id") << viaMakeQuery(made("80-1", "WASH", true)) << "<ListID>80-1</ListID>"
        << "SELECT * FROM Item WHERE Id='80-1'" + page;
    // Neither id nor name gives an empty desktop filter and an online query with no WHERE at all,
    // so not even the item type is restricted.
    QTest::newRow("service without id or name") << QuerySetup([] { return new QBItemServiceQuery; }) << ""
        << "SELECT * FROM Item" + page;
    // Purchase orders are looked up by TxnID on the desktop, where items use ListID. The id is
    // escaped the same way as an item's.
    QTest::newRow("purchase order by id") << viaMakeQuery(RequestSetup([] { return purchaseOrder("1A'2", "V", {}); }))
        << "<TxnID>1A&apos;2</TxnID>" << "SELECT * FROM PurchaseOrder WHERE Id='1A\\'2'" + page;
    QTest::newRow("purchase orders, all") << QuerySetup([] { return new QBPurchaseOrderQuery; }) << ""
        << "SELECT * FROM PurchaseOrder" + page;
}

// Lookups by id or by name, with the Part's escaping of names and (as decided) ids.
void QBShopExportsTest::lookups()
{
    QFETCH(QuerySetup, setup);
    QFETCH(QString, filter);
    QFETCH(QString, query);
    const std::unique_ptr<IQBQueryFieldRequest> lookup(setup());
    // makeQuery() returns a plain pointer, so a null result fails here instead of crashing on the
    // next line.
    QVERIFY(lookup);
    // The desktop element name comes from the lookup itself: an entity X is wrapped in XQueryRq.
    // The query element carries no request id, so nothing has to be replaced before comparing.
    const QString entity = lookup->entityName();
    QCOMPARE(lookup->desktopRequest(), kHead + QStringLiteral("<%1QueryRq>").arg(entity) + filter
                                           + QStringLiteral("</%1QueryRq>").arg(entity) + kTail);
    QCOMPARE(queryText(lookup->onlinePath()), query);
}

void QBShopExportsTest::workOrderText_data()
{
    QTest::addColumn<QString>("truck");
    QTest::addColumn<QString>("trailer");
    QTest::addColumn<QString>("technician");
    QTest::addColumn<QString>("comments");
    QTest::addColumn<QString>("text");
    // Fixes the order: technician, then trailer before truck on one line, then the comments. The
    // arguments come in another order, truck first.
    QTest::newRow("all four") << "T12" << "R7" << "Sam" << "Brakes" << "Technician: Sam\nTrailer: R7, Truck: T12\nBrakes";
    QTest::newRow("truck only") << "T12" << "" << "" << "" << "Truck: T12";
    QTest::newRow("truck and technician") << "T12" << "" << "Sam" << "" << "Technician: Sam\nTruck: T12";
    QTest::newRow("trailer and comments") << "" << "R7" << "" << "Brakes" << "Trailer: R7\nBrakes";
    QTest::newRow("technician and comments") << "" << "" << "Sam" << "Brakes" << "Technician: Sam\nBrakes";
    // Four empty parts give an empty text, with no labels and no line breaks left over.
    QTest::newRow("nothing") << "" << "" << "" << "" << "";
}

void QBShopExportsTest::workOrderText()
{
    QFETCH(QString, truck);
    QFETCH(QString, trailer);
    QFETCH(QString, technician);
    QFETCH(QString, comments);
    QFETCH(QString, text);
    QCOMPARE(QBWorkOrdersProcessor::workOrderText(truck, trailer, technician, comments), text);
}

// Id 0 becomes "-1" and is still asked for; ids repeat; other kinds stay; links apply.
void QBShopExportsTest::pendingReferences()
{
    // An unlinked item is written as its kind and id, such as "Part|5". The lines cover a repeated
    // id, id 0, an id whose link is known, another kind, and a finished list id.
    QList<PurchaseOrderLine> lines{{"", "Part|5", "", "", ""}, {"", "Part|0", "", "", ""}, {"", "Part|5", "", "", ""},
                                   {"", "Part|9", "", "", ""}, {"", "Service|5", "", "", ""}, {"", "L-1", "", "", ""}};
    // Returns the ids still to be exported and edits the lines on the way. Part 9 is in the given
    // links, so it is replaced at once and not returned, and Service|5 and L-1 are passed over.
    const QStringList ids = QBStockOrdersProcessor::collectUnlinkedIds(lines, "Part", {{9, "L-9"}});
    QCOMPARE(ids, (QStringList{"5", "0", "5"}));
    QCOMPARE(lines.at(1).itemListId, QString("-1"));
    QCOMPARE(lines.at(3).itemListId, QString("L-9"));
    // Fills in the link for both lines of part 5. The "-1" set earlier for id 0 is no longer a
    // pending reference, so it stays.
    QBStockOrdersProcessor::applyLinks(lines, "Part", {{5, "L-5"}});
    QStringList after;
    for (const PurchaseOrderLine &line : lines)
        after << line.itemListId;
    QCOMPARE(after, (QStringList{"L-5", "-1", "L-5", "L-9", "Service|5", "L-1"}));
    // The assignment inside the call gives back the list itself, so applyLinks() edits the new
    // single line. With no link for part 7, its reference ends as "-1".
    QBStockOrdersProcessor::applyLinks(lines = {{"", "Part|7", "", "", ""}}, "Part", {});
    QCOMPARE(lines.first().itemListId, QString("-1"));
    // A part after the bar that is no number counts as id 0, the same id that ends as "-1" above.
    QCOMPARE(QBPendingReferences::idOf("Part|x"), 0u);
    // Only the piece between the first and the second bar is read, so the trailing 3 is ignored.
    QCOMPARE(QBPendingReferences::idOf("Part|12|3"), 12u);
}

// The stand-in's rows: the company's shop accounts by their links, the vendor's and
// parts' links of a stock order, a work order's customer, guarded values and items.
void QBShopExportsTest::exportRowsOfTheStandIn()
{
    const uint company = f.desktopCompany;
    // The desktop company books its shop items to two accounts; the online one names none.
    const QJsonArray accountRows = f.server->call("GET", "accounts/list?limit=2&sort=id", {}, f.admin).object().value("items").toArray();
    // Both accounts are needed, one for parts and one for services, so that a mix-up of the two
    // settings would show in the links below.
    QCOMPARE(accountRows.size(), 2);
    const QString income = QString::number(accountRows.at(0).toObject().value("id").toInteger());
    const QString services = QString::number(accountRows.at(1).toObject().value("id").toInteger());
    // Only these two names get an account. For the expense and asset names the lookup in the loop
    // gives an empty string, which tests a setting that exists but names nothing.
    QHash<QString, QString> accounts{{"ShopPartsIncomeAccount", income}, {"ShopServicesIncomeAccount", services}};
    QJsonArray config;
    for (const char *name : {"ShopPartsIncomeAccount", "ShopPartsExpenseAccount", "ShopPartsAssetAccount", "ShopServicesIncomeAccount"}) {
        config.append(QJsonObject{{"name", name}, {"companyId", int(company)}, {"value", accounts.value(name)}});
        config.append(QJsonObject{{"name", name}, {"companyId", int(f.onlineCompany)}, {"value", ""}});
    }
    f.server->setTenantSettings({{"tenant", StandInServer::kFreightTenant}, {"config", config}});
    // Stores a QuickBooks link for one record of the desktop company and checks that the server
    // took it.
    const auto link = [&](const char *type, qint64 item, const QString &listId) {
        QCOMPARE(f.server->callJson("POST", "quickbooks", {{"itemType", type}, {"itemId", item}, {"companyId", int(company)},
                                                           {"qbListId", listId}}, f.admin).status, 200);
    };
    link("ACCOUNT", accounts.value("ShopPartsIncomeAccount").toLongLong(), "ACC-INCOME");
    link("ACCOUNT", accounts.value("ShopServicesIncomeAccount").toLongLong(), "ACC-SERVICES");
    // The made-up links go with the case: a company file holds no such accounts.
    const auto unlink = qScopeGuard([&] {
        for (const char *name : {"ShopPartsIncomeAccount", "ShopServicesIncomeAccount"})
            f.server->callJson("POST", "quickbooks/remove-item",
                               {{"itemType", "ACCOUNT"}, {"itemId", accounts.value(name).toLongLong()}, {"companyId", int(company)}},
                               f.admin);
    });
    const uint part = firstOf("parts");
    // The exports answer with a bare array and not with an object around the items, hence
    // json().array() here and object() for the list routes.
    const QJsonObject partRow = f.server->call("GET", QStringLiteral("quickbooks/parts-export/%1?ids=%2").arg(company).arg(part),
                                               {}, f.admin).json().array().first().toObject();
    QCOMPARE(partRow.value("incomeAccountQBListId").toString(), QString("ACC-INCOME"));
    QCOMPARE(partRow.value("expenseAccountQBListId").toString(), QString());
    // A missing key would also read as an empty string, so the presence of the key is checked by
    // itself.
    QVERIFY(partRow.contains("assetAccountQBListId"));
    QVERIFY(!partRow.value("name").toString().isEmpty());
    const QJsonObject serviceRow =
        f.server->call("GET", QStringLiteral("quickbooks/services-export/%1?ids=%2").arg(company).arg(firstOf("services")),
                       {}, f.admin).json().array().first().toObject();
    QCOMPARE(serviceRow.value("incomeAccountQBListId").toString(), QString("ACC-SERVICES"));
    // The other company names no shop accounts.
    const QJsonObject bare = f.server->call("GET", QStringLiteral("quickbooks/parts-export/%1?ids=%2").arg(f.onlineCompany).arg(part),
                                            {}, f.admin).json().array().first().toObject();
    QCOMPARE(bare.value("incomeAccountQBListId").toString(), QString());

    // A stock order with its vendor's link and each part line's link.
    const uint stockOrder = firstOf("stock-orders");
    const QJsonObject order = f.server->call("GET", QStringLiteral("stock-orders/%1").arg(stockOrder), {}, f.admin).object();
    const QJsonArray lines =
        f.server->call("GET", QStringLiteral("stock-orders/%1/parts").arg(stockOrder), {}, f.admin).json().array();
    // Guards the calls to first() below: an order without parts would make them work on part id 0.
    QVERIFY(!lines.isEmpty());
    link("VENDOR", order.value("vendorId").toInteger(), "VEN-1");
    link("PART", lines.first().toObject().value("partId").toInteger(), "PART-1");
    const QJsonObject stockRow =
        f.server->call("GET", QStringLiteral("quickbooks/stock-orders-export/%1?ids=%2").arg(company).arg(stockOrder), {}, f.admin)
            .json().array().first().toObject();
    // The vendor's link travels under companyQbListId, while vendorId holds the record's own id.
    // The processor tests script their stock order rows with the same two keys.
    QCOMPARE(stockRow.value("companyQbListId").toString(), QString("VEN-1"));
    QCOMPARE(stockRow.value("vendorId").toInteger(), order.value("vendorId").toInteger());
    const QJsonArray parts = stockRow.value("parts").toArray();
    QCOMPARE(parts.size(), lines.size());
    QCOMPARE(parts.first().toObject().value("qbListId").toString(), QString("PART-1"));
    // Only presence is checked, because the values depend on the demo data. The key is also the
    // failure message, so a failing run names what is missing.
    for (const char *key : {"partId", "price", "quantity", "amount"})
        QVERIFY2(parts.first().toObject().contains(key), key);

    // The demo's taxable work order, read by a clerk who may not see its tax rule.
    const QList<StandInServer::Header> clerk =
        f.server->sessionHolding(QStringLiteral("clerk@northwind.example"), {"quickbooks"});
    const QJsonArray workOrders = f.server->call("GET", "work-orders/list?limit=0&sort=id", {}, f.admin).object().value("items").toArray();
    QJsonObject taxed;
    for (const QJsonValue &entry : workOrders) {
        // The work order is recognised by its comment text. demoWalk() searches for the same text,
        // so a change of it in the demo data has to be made in both places.
        if (entry.toObject().value("comments").toString() == QLatin1String("Brakes squeal at low speed"))
            taxed = entry.toObject();
    }
    QVERIFY2(!taxed.isEmpty(), "the demo has the taxable work order");
    const QJsonObject workRow =
        f.server->call("GET", QStringLiteral("quickbooks/work-orders-export/%1?ids=%2").arg(company).arg(taxed.value("id").toInteger()),
                       {}, clerk).json().array().first().toObject();
    QCOMPARE(workRow.value("taxable").toBool(), true);
    QVERIFY(workRow.value("customerId").toInteger() > 0);
    QVERIFY(!workRow.value("truckUnitNumber").toString().isEmpty());
    QCOMPARE(workRow.value("technician").toString(), QString("Rory Banks"));
    QStringList types;
    for (const QJsonValue &item : workRow.value("items").toArray()) {
        types << item.toObject().value("itemType").toString();
        for (const char *key : {"itemId", "qbListId", "salePrice", "quantity", "amount", "description", "taxable"})
            QVERIFY2(item.toObject().contains(key), key);
    }
    // Fixes the spelling of the two types and their order. The processor depends on the spelling:
    // workOrderRefusals() sends a lower-case "part" and gets no export for it.
    QCOMPARE(types, (QStringList{"Part", "Service"}));
    // Without the accounting right there is no export.
    const QList<StandInServer::Header> shop = f.server->sessionHolding(QStringLiteral("clerk@northwind.example"), {"work_orders_view"});
    QCOMPARE(f.server->call("GET", QStringLiteral("quickbooks/work-orders-export/%1?ids=1").arg(company), {}, shop).status, 403);
}

// The number lands on the work order; an empty one never erases it; the link of a
// work order is its own qbListId too, and removing it clears that.
void QBShopExportsTest::invoiceNumberRoute()
{
    const uint id = firstOf("work-orders");
    const QString path = QStringLiteral("quickbooks/work-order-update-invoice-number/%1").arg(id);
    QCOMPARE(f.server->callJson("POST", path, {{"invoiceNumber", "1043"}}, f.admin).status, 200);
    QCOMPARE(workOrder(id).value("invoiceNumber").toString(), QString("1043"));
    // An empty string and a null are both turned down with 400, and the check after them shows
    // that 1043 is still stored.
    QCOMPARE(f.server->callJson("POST", path, {{"invoiceNumber", ""}}, f.admin).status, 400);
    QCOMPARE(f.server->callJson("POST", path, {{"invoiceNumber", QJsonValue()}}, f.admin).status, 400);
    QCOMPARE(workOrder(id).value("invoiceNumber").toString(), QString("1043"));
    QCOMPARE(f.server->callJson("POST", "quickbooks/work-order-update-invoice-number/999999", {{"invoiceNumber", "1"}}, f.admin).status,
             404);

    // The body without a list id serves for the removal; the copy with qbListId added stores the
    // link. Both name the same type, item and company, so they address one link.
    const QJsonObject linkBody{{"itemType", "WORK_ORDER_INVOICE"}, {"itemId", int(id)}, {"companyId", int(f.desktopCompany)}};
    QJsonObject stored = linkBody;
    stored.insert("qbListId", "TX-77");
    QCOMPARE(f.server->callJson("POST", "quickbooks", stored, f.admin).status, 200);
    QCOMPARE(workOrder(id).value("qbListId").toString(), QString("TX-77"));
    // While the link stands, moving the work order to another warehouse is answered with 400.
    QCOMPARE(f.server->callJson("PUT", QStringLiteral("work-orders/%1/warehouse").arg(id), {{"warehouseId", int(firstOf("warehouses"))}},
                                f.admin).status, 400);
    QCOMPARE(f.server->callJson("POST", "quickbooks/remove-item", linkBody, f.admin).status, 200);
    QCOMPARE(workOrder(id).value("qbListId").toString(), QString());
}

void QBShopExportsTest::partsRun_data()
{
    QTest::addColumn<bool>("online");
    QTest::newRow("online") << true;
    QTest::newRow("desktop") << false;
}

// Parts and services go out in ascending id; each new item's link is stored; a
// refused part adds its one message and the next is still sent.
void QBShopExportsTest::partsRun()
{
    QFETCH(bool, online);
    const uint company = f.company(online);
    const QString takenName = unique("TAKEN PART");
    // Must come before the run. On the desktop this call sends an item itself, and online the
    // refusal has to be waiting when the first part goes out.
    refuseNextItem(online, takenName);
    // Created before the other part so that it has the lower id. The run goes by ascending id, so
    // this part meets the online refusal and the second one gets through.
    const uint refused = newPart(takenName);
    const uint next = newPart(unique("NEW PART"));
    // The rows arrive in reverse order of id, so the ascending order checked below comes from the
    // processor. Only takenName has to agree with what was prepared; the other name is drawn
    // afresh and differs from the stored part's.
    scriptRows("parts", company, {QJsonObject{{"id", int(next)}, {"name", unique("NEW PART")}, {"qbListId", ""}},
                                  QJsonObject{{"id", int(refused)}, {"name", takenName}, {"qbListId", ""}}});
    QBPartsProcessor parts;
    const QBRunFixture::Run run = f.run(parts, [&] { parts.process(company, {QString::number(refused), QString::number(next)}); });
    // Handled means finished and not successful: the refused part is listed too, in its turn.
    QCOMPARE(run.handled, (QList<uint>{refused, next}));
    QCOMPARE(run.errors.size(), 1);
    // Only the shape is fixed, because the error code and the text after it differ between the two
    // editions.
    QVERIFY2(QRegularExpression(QStringLiteral("^Part %1\\. Error \\S+: .+$").arg(refused)).match(run.errors.first()).hasMatch(),
             qPrintable(run.errors.first()));
    const QHash<uint, QString> links = f.links(kPart, company);
    QVERIFY(!links.value(next).isEmpty());
    QVERIFY(!links.contains(refused));

    // A service with the company's income account.
    const uint serviceId = firstOf("services");
    // The income account is given online only, so one run covers a service with an account and the
    // other a service without.
    scriptRows("services", company, {QJsonObject{{"id", int(serviceId)}, {"name", unique("ROAD CALL")}, {"qbListId", ""},
                                                {"incomeAccountQBListId", online ? "3" : ""}}});
    QBServicesProcessor services;
    const QBRunFixture::Run serviceRun = f.run(services, [&] { services.process(company, {QString::number(serviceId)}); });
    QCOMPARE(serviceRun.errors, QStringList());
    QCOMPARE(serviceRun.handled, QList<uint>{serviceId});
    QVERIFY(!services.listIds().value(serviceId).isEmpty());
    if (online) {
        // The parts were posted to the same item path before, so the service is the last body.
        const QJsonObject body = f.onlineBodies("item").last();
        QCOMPARE(body.value("Type").toString(), QString("Service"));
        QCOMPARE(body.value("IncomeAccountRef").toObject().value("value").toString(), QString("3"));
    } else {
        QVERIFY(f.keptRequest().contains("<ItemServiceAdd>"));
        // An empty account leaves the block out of a real run too, as the rendering test shows for
        // a single request.
        QVERIFY(!f.keptRequest().contains("SalesOrPurchase"));
    }
}

void QBShopExportsTest::stockOrderRun_data()
{
    QTest::addColumn<bool>("online");
    QTest::newRow("online") << true;
    QTest::newRow("desktop") << false;
}

// A stock order with an unlinked vendor and two unlinked parts: the vendor and the
// parts are exported first and their links go into the purchase order; a second
// stock order of the same vendor and part exports nothing again. When a part
// fails, its "-1" and the refusal's prefixes name the cause.
void QBShopExportsTest::stockOrderRun()
{
    QFETCH(bool, online);
    const uint company = f.company(online);
    const uint vendor = f.create("vendors", {{"name", unique("SO VENDOR")}, {"active", true}});
    const uint boltPart = newPart(unique("SO BOLT"));
    const uint pumpPart = newPart(unique("SO PUMP"));
    const QJsonArray orders = f.server->call("GET", "stock-orders/list?limit=2&sort=id", {}, f.admin).object().value("items").toArray();
    QCOMPARE(orders.size(), 2);
    const uint first = uint(orders.at(0).toObject().value("id").toInteger());
    const uint second = uint(orders.at(1).toObject().value("id").toInteger());
    // Price, quantity and amount are taken as JSON values so that a row can mix numbers and
    // strings, as the "3" below does.
    const auto line = [](uint part, const QJsonValue &price, const QJsonValue &quantity, const QJsonValue &amount) {
        return QJsonObject{{"partId", int(part)}, {"qbListId", ""}, {"price", price}, {"quantity", quantity}, {"amount", amount}};
    };
    // The second order comes first in the rows and the run still has to handle the lower id first.
    // Both rows share the vendor and the bolt part, and neither has a link.
    scriptRows("stock-orders", company,
               {QJsonObject{{"id", int(second)}, {"qbListId", ""}, {"vendorId", int(vendor)}, {"companyQbListId", ""},
                            {"parts", QJsonArray{line(boltPart, 1, 1, 1)}}},
                QJsonObject{{"id", int(first)}, {"qbListId", ""}, {"vendorId", int(vendor)}, {"companyQbListId", ""},
                            {"parts", QJsonArray{line(boltPart, 12.5, 2, 25), line(pumpPart, 400, "3", 1200)}}}});
    QBStockOrdersProcessor processor;
    const QBRunFixture::Run run = f.run(processor, [&] { processor.process(company, {QString::number(first), QString::number(second)}); });
    QCOMPARE(run.errors, QStringList());
    QCOMPARE(run.handled, (QList<uint>{first, second}));
    // One vendor export and one parts export, for the first order only.
    QCOMPARE(f.server->journal(QStringLiteral("quickbooks/vendors-export/%1").arg(company), "GET").size(), 1);
    QCOMPARE(f.server->journal(QStringLiteral("quickbooks/parts-export/%1").arg(company), "GET").size(), 1);
    const QString vendorId = f.links(13, company).value(vendor);
    const QHash<uint, QString> partLinks = f.links(kPart, company);
    QVERIFY(!vendorId.isEmpty() && !partLinks.value(boltPart).isEmpty() && !partLinks.value(pumpPart).isEmpty());
    // A lower bound, since stock orders may have links that this run did not make.
    QCOMPARE(f.links(kStockOrder, company).size() >= 2, true);
    if (online) {
        const QList<QJsonObject> bodies = f.onlineBodies("purchaseorder");
        QCOMPARE(bodies.size(), 2);
        QCOMPARE(bodies.first().value("VendorRef").toObject().value("value").toString(), vendorId);
        const QJsonArray lines = bodies.first().value("Line").toArray();
        QCOMPARE(lines.size(), 2);
        // The formatting is checked on real values: 12.5, 2 and 25 become "12.50", "2.000" and
        // "25.00", and the part is named by the link just stored.
        QCOMPARE(lines.at(0), QJsonValue(poLineJson(partLinks.value(boltPart), "12.50", "2.000", "25.00")));
        // The quantity came as the string "3" and is still sent as "3.000", so numbers written as
        // strings are accepted.
        QCOMPARE(lines.at(1), QJsonValue(poLineJson(partLinks.value(pumpPart), "400.00", "3.000", "1200.00")));
    } else {
        const QString xml = f.keptRequest();
        // The kept request is that of the second order. It names the vendor exported for the first
        // one, cut to 25 characters as on every desktop purchase order.
        QVERIFY2(xml.contains("<PurchaseOrderAdd><VendorRef><ListID>" + vendorId.left(25) + "</ListID></VendorRef>"), qPrintable(xml));
        // The quantity 1.000 belongs to the second order; the first one ordered 2 of the same
        // part.
        QVERIFY(xml.contains("<ItemRef><ListID>" + partLinks.value(boltPart) + "</ListID></ItemRef><Quantity>1.000</Quantity>"));
    }

    // A third order whose vendor and one part fail: sent with "-1" and refused.
    f.server->clearJournal();
    const QString takenName = unique("SO TAKEN");
    refuseNextItem(online, takenName);
    const uint takenPart = newPart(takenName);
    const uint lost = f.create("vendors", {{"name", unique("SO LOST")}, {"active", true}});
    // The vendor fails at the loading of its export row, before anything is sent to QuickBooks,
    // while the part fails at QuickBooks itself. Both ways leave the order without a link.
    f.server->script("GET", QStringLiteral("quickbooks/vendors-export/%1").arg(company), {answer(500, QJsonObject{{"message", "down"}})});
    scriptRows("parts", company, {QJsonObject{{"id", int(takenPart)}, {"name", takenName}, {"qbListId", ""}}});
    scriptRows("stock-orders", company,
               {QJsonObject{{"id", int(first)}, {"qbListId", ""}, {"vendorId", int(lost)}, {"companyQbListId", ""},
                            {"parts", QJsonArray{line(takenPart, 2, 1, 2)}}}});
    if (online)
        f.server->script("POST", QStringLiteral("/v3/company/%1/purchaseorder").arg(f.realm),
                         {refusal("Invalid Reference Id")});
    else
        f.scriptProxy({"status 3140 Error There is an invalid reference to QuickBooks Vendor"});
    QBStockOrdersProcessor failing;
    const QBRunFixture::Run refusedRun = f.run(failing, [&] { failing.process(company, {QString::number(first)}); });
    QCOMPARE(refusedRun.handled, QList<uint>{first});
    // At least one message for the vendor, one for the part and one for the order. A failed
    // dependency does not stop the order from being sent.
    QVERIFY(refusedRun.errors.size() >= 3);
    const QString last = refusedRun.errors.last();
    // Both hints stand in one message, the one about parts before the one about the vendor, and
    // QuickBooks' own text must follow them.
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^Stock Order %1\\. Error \\S+: Some Parts of the order were not exported into "
                                          "QuickBooks\\. Please export order Vendor first\\. .+$").arg(first))
            .match(last);
    QVERIFY2(match.hasMatch(), qPrintable(refusedRun.errors.join(" | ")));
    // The messages come in the order of the work: the vendor's loading first, then the part, and
    // the order's own refusal last.
    QVERIFY(refusedRun.errors.first().startsWith("The vendors to export could not be loaded"));
    QVERIFY(refusedRun.errors.at(1).startsWith(QStringLiteral("Part %1. Error").arg(takenPart)));
}

void QBShopExportsTest::workOrderRefusals_data()
{
    QTest::addColumn<bool>("online");
    QTest::addColumn<QJsonObject>("row");
    QTest::addColumn<QString>("prefix");
    // The base row has a customer and no items, so used as it stands it fails for its missing
    // items only. The rows below each change it towards one other cause.
    const QJsonObject base{{"qbListId", ""}, {"customerQbListId", "C-1"}, {"taxable", false}, {"invoiceNumber", ""}};
    QJsonObject noCustomer = base;
    // The key is removed and not emptied. An item with a link is added so that the missing
    // customer is the only cause left to name.
    noCustomer.remove("customerQbListId");
    noCustomer.insert("items", QJsonArray{QJsonObject{{"qbListId", "I-1"}, {"salePrice", 5}, {"quantity", 1}, {"amount", 5}}});
    QJsonObject taxed = base;
    taxed.insert("taxable", true);
    taxed.insert("items", QJsonArray{QJsonObject{{"qbListId", "I-1"}, {"salePrice", 5}, {"quantity", 1}, {"amount", 5}}});
    QJsonObject oddItem = base;
    // The type differs from "Part" only by case, there is no list id, and the quantity is no
    // number. The empty prefix expected for it means that no cause is named.
    oddItem.insert("items", QJsonArray{QJsonObject{{"itemType", "part"}, {"itemId", 5}, {"salePrice", "5"}, {"quantity", "x"}}});
    for (const bool online : {true, false}) {
        const char *edition = online ? "online" : "desktop";
        // The formatted tag keeps the names of the rows apart between the two editions.
        QTest::addRow("customer missing, %s", edition) << online << noCustomer
            << "Please set work order customer and make sure it was exported. ";
        QTest::addRow("no items, %s", edition) << online << base << "Please, add Part or Service to the Work Order! ";
        QTest::addRow("lower-case item type, %s", edition) << online << oddItem << "";
    }
    // The demo books hold no tax code of that name.
    QTest::newRow("tax code not found online") << true << taxed << "QuickBooks Tax Item is not set or doesn't exist. ";
}

// A refused invoice names its cause in front of QuickBooks' error text.
void QBShopExportsTest::workOrderRefusals()
{
    QFETCH(bool, online);
    QFETCH(QJsonObject, row);
    QFETCH(QString, prefix);
    const uint company = f.company(online);
    const uint id = firstOf("work-orders");
    // The rows are made without an id; it is set here so that the scripted row and the id given to
    // process() are the same.
    row.insert("id", int(id));
    // The apostrophe is there on purpose: it has to come out escaped in the lookup checked below.
    ConfigurationManager::instance().setServerValue(ConfigurationManager::ShopTaxCode, QStringLiteral("NO SUCH 'TAX"), company);
    scriptRows("work-orders", company, {row});
    if (online)
        f.server->script("POST", QStringLiteral("/v3/company/%1/invoice").arg(f.realm),
                         {refusal("Refused")});
    else
        f.scriptProxy({"status 3140 Error There is an invalid reference to QuickBooks Customer"});
    QBWorkOrdersProcessor processor;
    const QBRunFixture::Run run = f.run(processor, [&] { processor.process(company, {QString::number(id)}); });
    QCOMPARE(run.handled, QList<uint>{id});
    QCOMPARE(run.errors.size(), 1);
    const QString head = QStringLiteral("Work Order %1. Error ").arg(id);
    QVERIFY2(run.errors.first().startsWith(head), qPrintable(run.errors.first()));
    // Splits at the first colon followed by a space and keeps all of the rest, so further colons
    // in QuickBooks' text do no harm. What remains starts with the named cause, if there is one.
    const QString text = run.errors.first().section(QStringLiteral(": "), 1);
    // The text must be longer than the prefix: the cause is put in front of QuickBooks' message
    // and does not replace it. For an empty prefix this still asks for some text.
    QVERIFY2(text.startsWith(prefix) && text.size() > prefix.size(), qPrintable(text));
    if (prefix.isEmpty())
        QVERIFY2(!text.startsWith("Please") && !text.startsWith("Some"), qPrintable(text));
    // A refused invoice has no number to write back, so the route must not have been called.
    QVERIFY(posts(QStringLiteral("quickbooks/work-order-update-invoice-number/%1").arg(id)).isEmpty());
    if (online) {
        // The tax code is looked up by its name, quoted, whether or not the invoice is taxable.
        const QJsonArray lookups = f.server->journal(QStringLiteral("/v3/company/%1/query").arg(f.realm), "GET");
        QStringList taxLookups;
        for (const QJsonValue &entry : lookups) {
            for (const auto &[key, value] : StandInServer::queryOf(entry)) {
                if (key == QLatin1String("query") && value.contains("FROM TaxCode"))
                    taxLookups << value;
            }
        }
        // Without items no tax code is looked up at all. With items there is exactly one lookup,
        // and the quote in the name has a backslash before it.
        if (row.value("items").toArray().isEmpty())
            QCOMPARE(taxLookups, QStringList());
        else
            QCOMPARE(taxLookups, QStringList{"SELECT * FROM TaxCode WHERE Name='NO SUCH \\'TAX' STARTPOSITION 1 MAXRESULTS 100"});
    }
}

void QBShopExportsTest::workOrderSentWithItems_data()
{
    QTest::addColumn<bool>("online");
    QTest::newRow("online") << true;
    QTest::newRow("desktop") << false;
}

// A Part and a Service item both unlinked: each exported first, the invoice names
// their links; QuickBooks' invoice number is written back when it differs, and
// the next work order with the same part exports it no more.
void QBShopExportsTest::workOrderSentWithItems()
{
    QFETCH(bool, online);
    const uint company = f.company(online);
    const QJsonArray workOrders = f.server->call("GET", "work-orders/list?limit=2&sort=id", {}, f.admin).object().value("items").toArray();
    const uint first = uint(workOrders.at(0).toObject().value("id").toInteger());
    const uint second = uint(workOrders.at(1).toObject().value("id").toInteger());
    const uint part = newPart(unique("WO PART"));
    const uint serviceId = firstOf("services");
    ConfigurationManager::instance().setServerValue(ConfigurationManager::ShopTaxCode, QStringLiteral("FL-TAX"), company);
    // The id ties this row to the pending item of the work orders. The name is a new one and need
    // not match the stored part.
    scriptRows("parts", company, {QJsonObject{{"id", int(part)}, {"name", unique("WO PART")}, {"qbListId", ""}}});
    scriptRows("services", company, {QJsonObject{{"id", int(serviceId)}, {"name", unique("WO SERVICE")}, {"qbListId", ""}}});
    // Each item says it is taxable while both work orders say they are not, which lets the test
    // see which of the two decides. The sums agree: 2 at 33 makes 66.
    const auto item = [](const char *type, uint itemId) {
        return QJsonObject{{"itemType", type}, {"itemId", int(itemId)}, {"qbListId", ""}, {"salePrice", 33}, {"quantity", 2},
                           {"amount", 66}, {"description", type}, {"taxable", true}};
    };
    // The first order has no invoice number and the second brings WO-2, the two cases for writing
    // a number back. The second has no service and repeats only the part.
    scriptRows("work-orders", company,
               {QJsonObject{{"id", int(first)}, {"qbListId", ""}, {"customerQbListId", "C-1"}, {"taxable", false},
                            {"invoiceNumber", ""}, {"truckUnitNumber", "T12"}, {"technician", "Sam"},
                            {"items", QJsonArray{item("Part", part), item("Service", serviceId)}}},
                QJsonObject{{"id", int(second)}, {"qbListId", ""}, {"customerQbListId", "C-1"}, {"taxable", false},
                            {"invoiceNumber", "WO-2"}, {"items", QJsonArray{item("Part", part)}}}});
    QBWorkOrdersProcessor processor;
    const QBRunFixture::Run run = f.run(processor, [&] { processor.process(company, {QString::number(first), QString::number(second)}); });
    QCOMPARE(run.errors, QStringList());
    QCOMPARE(run.handled, (QList<uint>{first, second}));
    // One export of each kind, though the part appears in both orders: the link from the first
    // order serves the second.
    QCOMPARE(f.server->journal(QStringLiteral("quickbooks/parts-export/%1").arg(company), "GET").size(), 1);
    QCOMPARE(f.server->journal(QStringLiteral("quickbooks/services-export/%1").arg(company), "GET").size(), 1);
    const QString partId = f.links(kPart, company).value(part);
    const QString serviceLink = f.links(9, company).value(serviceId);
    QVERIFY(!partId.isEmpty() && !serviceLink.isEmpty());
    const QHash<uint, QString> invoices = f.links(kWorkOrder, company);
    QVERIFY(!invoices.value(first).isEmpty() && !invoices.value(second).isEmpty());
    // The number comes back for the first (it had none) and, when it differs, for the second.
    const QJsonArray numbers = posts(QStringLiteral("quickbooks/work-order-update-invoice-number/%1").arg(first));
    QCOMPARE(numbers.size(), 1);
    QVERIFY(!StandInServer::bodyOf(numbers.first()).value("invoiceNumber").toString().isEmpty());
    // No post for the second order: the invoice went out with its own number WO-2, so there is
    // nothing different to write back.
    QCOMPARE(posts(QStringLiteral("quickbooks/work-order-update-invoice-number/%1").arg(second)).size(), 0);
    if (online) {
        const QList<QJsonObject> bodies = f.onlineBodies("invoice");
        QCOMPARE(bodies.size(), 2);
        const QJsonArray lines = bodies.first().value("Line").toArray();
        // Two items and one leading text line. The text line is built from technician and truck as
        // in workOrderText(), so the items start at index 1.
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.at(0).toObject().value("Description").toString(), QString("Technician: Sam\nTruck: T12"));
        QCOMPARE(lines.at(1).toObject().value("SalesItemLineDetail").toObject().value("ItemRef").toObject().value("value").toString(), partId);
        QCOMPARE(lines.at(2).toObject().value("SalesItemLineDetail").toObject().value("ItemRef").toObject().value("value").toString(), serviceLink);
        // Not taxable: every line says so, whatever the items did.
        QCOMPARE(lines.at(1).toObject().value("SalesItemLineDetail").toObject().value("TaxCodeRef").toObject().value("value").toString(), QString("NON"));
    } else {
        const QString xml = f.keptRequest();
        // The kept request is the second invoice, which passes on the number the work order
        // already had.
        QVERIFY2(xml.contains("<RefNumber>WO-2</RefNumber>"), qPrintable(xml));
        QVERIFY(xml.contains("<ItemRef><ListID>" + partId + "</ListID></ItemRef>"));
        // The invoice is not taxable, so no tax item is named even though a shop tax code is set.
        QVERIFY(!xml.contains("ItemSalesTaxRef"));
    }
}

// Rows of the wrong shape fall back as the Part says; one entry per order; nothing sent twice.
void QBShopExportsTest::badRows()
{
    const uint company = f.onlineCompany;
    const uint id = firstOf("stock-orders");
    // The vendor's link is given, so only the unusable parts value is tested. A string where a
    // list belongs counts as no lines, and the order is still sent.
    scriptRows("stock-orders", company, {QJsonObject{{"id", int(id)}, {"qbListId", ""}, {"companyQbListId", "1"},
                                                     {"parts", "not a list"}}});
    QBStockOrdersProcessor stock;
    const QBRunFixture::Run run = f.run(stock, [&] { stock.process(company, {QString::number(id)}); });
    QCOMPARE(run.handled, QList<uint>{id});
    // One body after the run: the order is not sent a second time because of its odd row.
    QCOMPARE(f.onlineBodies("purchaseorder").size(), 1);
    QCOMPARE(f.onlineBodies("purchaseorder").first().value("Line").toArray().size(), 0);
    QCOMPARE(run.errors, QStringList());

    // Items that are no list leave the text line only.
    const uint workOrderId = firstOf("work-orders");
    // Two wrong types in one row: a string for the items and a string for taxable. The customer
    // link and the comments are sound, so an invoice can still be made.
    scriptRows("work-orders", company, {QJsonObject{{"id", int(workOrderId)}, {"qbListId", ""}, {"customerQbListId", "C-1"},
                                                    {"comments", "Brakes"}, {"items", "abc"}, {"taxable", "yes"}}});
    QBWorkOrdersProcessor work;
    const QBRunFixture::Run workRun = f.run(work, [&] { work.process(company, {QString::number(workOrderId)}); });
    QCOMPARE(workRun.errors, QStringList());
    QCOMPARE(workRun.handled, QList<uint>{workOrderId});
    const QList<QJsonObject> invoices = f.onlineBodies("invoice");
    QCOMPARE(invoices.size(), 1);
    QCOMPARE(invoices.first().value("Line").toArray(),
             (QJsonArray{QJsonObject{{"Description", "Brakes"}, {"DetailType", "DescriptionOnly"}}}));
    // "yes" is no JSON true: the invoice is not taxable.
    QVERIFY(!invoices.first().contains("TxnTaxDetail"));
}

// As a new user of the demo would: the desktop company's parts and services go out
// through tallyport, a demo stock order as a purchase order naming those items, a
// demo work order as an invoice whose number then shows on the work order; a work
// order without items that QuickBooks refuses says what is missing.
void QBShopExportsTest::demoWalk()
{
    f.checkReferences(true);
    const uint company = f.desktopCompany;
    // Collects the ids of a whole collection in ascending order, as the strings that process()
    // takes.
    const auto idsOf = [&](const QString &collection) {
        QStringList ids;
        for (const QJsonValue &row : f.server->call("GET", collection + "/list?limit=0&sort=id", {}, f.admin).object().value("items").toArray())
            ids << QString::number(row.toObject().value("id").toInteger());
        return ids;
    };
    QBPartsProcessor parts;
    // Parts and services go first because the orders below refer to them. Any message at all fails
    // the walk here, before a later step could fail for lack of a link.
    QCOMPARE(f.run(parts, [&] { parts.process(company, idsOf("parts")); }).errors, QStringList());
    QBServicesProcessor services;
    QCOMPARE(f.run(services, [&] { services.process(company, idsOf("services")); }).errors, QStringList());
    const QHash<uint, QString> partLinks = f.links(kPart, company);

    const uint stockOrder = firstOf("stock-orders");
    const QJsonObject order = f.server->call("GET", QStringLiteral("stock-orders/%1").arg(stockOrder), {}, f.admin).object();
    // Without its link the vendor has to be exported by the run itself. A link that names no
    // vendor of the company file, like the VEN-1 used for this same order above, would not do for
    // a purchase order.
    f.server->callJson("POST", "quickbooks/remove-item",
                       {{"itemType", "VENDOR"}, {"itemId", order.value("vendorId").toInteger()}, {"companyId", int(company)}}, f.admin);
    QBStockOrdersProcessor stock;
    const QBRunFixture::Run stockRun = f.run(stock, [&] { stock.process(company, {QString::number(stockOrder)}); });
    QCOMPARE(stockRun.errors, QStringList());
    QVERIFY(!f.links(kStockOrder, company).value(stockOrder).isEmpty());
    const QString purchase = f.keptRequest();
    QVERIFY2(purchase.contains("<PurchaseOrderAdd>"), qPrintable(purchase));
    // Looks for each part line of the demo order by the link stored earlier. A part without a link
    // would make this search for an empty ListID and fail.
    for (const QJsonValue &line : f.server->call("GET", QStringLiteral("stock-orders/%1/parts").arg(stockOrder), {}, f.admin).json().array())
        QVERIFY(purchase.contains("<ListID>" + partLinks.value(uint(line.toObject().value("partId").toInteger())) + "</ListID>"));

    // Zero stands for not found, and the check after the loop stops the test before a work order 0
    // is asked for.
    uint taxed = 0;
    for (const QJsonValue &row : f.server->call("GET", "work-orders/list?limit=0&sort=id", {}, f.admin).object().value("items").toArray()) {
        if (row.toObject().value("comments").toString() == QLatin1String("Brakes squeal at low speed"))
            taxed = uint(row.toObject().value("id").toInteger());
    }
    QVERIFY(taxed > 0);
    QBWorkOrdersProcessor work;
    const QBRunFixture::Run workRun = f.run(work, [&] { work.process(company, {QString::number(taxed)}); });
    QCOMPARE(workRun.errors, QStringList());
    const QString invoice = f.keptRequest();
    // The counterpart to the untaxed invoices above: a taxable work order names its tax item, and
    // does so by name and not by id.
    QVERIFY2(invoice.contains("<InvoiceAdd>") && invoice.contains("<ItemSalesTaxRef><FullName>"), qPrintable(invoice));
    // The number is posted without being awaited: it is there once the stand-in has it.
    QTRY_VERIFY_WITH_TIMEOUT(!workOrder(taxed).value("invoiceNumber").toString().isEmpty(), 10000);
    // The link is kept in two places, in the list of links and on the work order itself, and both
    // must hold the same id.
    QCOMPARE(workOrder(taxed).value("qbListId").toString(), f.links(kWorkOrder, company).value(taxed));

    const uint customer = firstOf("customers");
    // The customer gets a link so that the new work order lacks nothing but its items. Otherwise
    // the message would name the customer as the cause.
    f.server->callJson("POST", "quickbooks", {{"itemType", "CUSTOMER"}, {"itemId", int(customer)}, {"companyId", int(company)},
                                              {"qbListId", "80000001-1700000000"}}, f.admin);
    const uint bare = f.create("work-orders", {{"customerId", int(customer)}, {"warehouseId", int(firstOf("warehouses"))}});
    QVERIFY(bare > 0);
    // The answer is scripted, so the text after the prefix is known and the check below can cover
    // the point where the two join.
    f.scriptProxy({"status 3180 Error There was an error when saving a Invoice."});
    QBWorkOrdersProcessor refused;
    const QBRunFixture::Run refusedRun = f.run(refused, [&] { refused.process(company, {QString::number(bare)}); });
    QCOMPARE(refusedRun.errors.size(), 1);
    QVERIFY2(refusedRun.errors.first().contains(": Please, add Part or Service to the Work Order! There was an error"),
             qPrintable(refusedRun.errors.first()));
}

// Runs on a QCoreApplication, so no display is needed. The moc file is included below because the
// Q_OBJECT class is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(QBShopExportsTest)
#include "tst_qbshopexports.moc"
