// The export runs of the transactions against the stand-in over real HTTP: orders
// as invoices and settlements as bills or checks, QuickBooks Online played by the
// stand-in, QuickBooks desktop through the real tallyport (its requests read back).
#include "qbrunfixture.h"

#include "gui/models/quickbooks/quickbooksitemsmodel.h"
#include "gui/models/quickbooks/sdkproxyrun.h"
#include "gui/tools/quickbooks/qbinvoicesprocessor.h"
#include "gui/tools/quickbooks/qbsettlementsprocessor.h"
#include "gui/tools/quickbooks/quickbooks.h"

#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

#include <optional>

namespace {

// Environment variables set for a case, each put back as it was when the case ends.
class KeptEnvironment
{
public:
    KeptEnvironment() = default;
    KeptEnvironment(const KeptEnvironment &) = delete;
    KeptEnvironment &operator=(const KeptEnvironment &) = delete;
    ~KeptEnvironment()
    {
        for (auto it = m_before.cbegin(); it != m_before.cend(); ++it) {
            if (it.value())
                qputenv(it.key().constData(), *it.value());
            else
                qunsetenv(it.key().constData());
        }
    }
    // A null value unsets the variable.
    void set(const QByteArray &name, const QByteArray &value)
    {
        if (!m_before.contains(name))
            m_before.insert(name, qEnvironmentVariableIsSet(name.constData()) ? std::optional(qgetenv(name.constData()))
                                                                               : std::nullopt);
        if (value.isNull())
            qunsetenv(name.constData());
        else
            qputenv(name.constData(), value);
    }

private:
    QHash<QByteArray, std::optional<QByteArray>> m_before;
};

constexpr int kInvoice = 4;
constexpr int kSettlement = 6;

// A value at a dotted path of a JSON object as text; null when absent.
QString at(const QJsonObject &object, const QString &path)
{
    QJsonValue value = object;
    for (const QString &part : path.split(QLatin1Char('.')))
        value = value.toObject().value(part);
    return value.isUndefined() ? QString() : value.toVariant().toString();
}

QJsonObject merged(QJsonObject base, const QJsonObject &extra)
{
    for (auto it = extra.begin(); it != extra.end(); ++it)
        base.insert(it.key(), it.value());
    return base;
}

// The elements of that name in a qbXML text, each with its inner text.
QStringList elements(const QString &xml, const QString &name)
{
    QStringList found;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == name) {
            // The element's inner markup, children included.
            const qint64 start = reader.characterOffset();
            reader.skipCurrentElement();
            const qint64 end = reader.characterOffset();
            QString inner = xml.mid(start, end - start);
            inner.chop(name.size() + 3);
            found.append(inner);
        }
    }
    return found;
}

// The inner markup of the first element of that name; empty when none.
QString inner(const QString &xml, const QString &name)
{
    return elements(xml, name).value(0);
}

// The text of the first element of that name in a piece of qbXML markup.
QString field(const QString &markup, const QString &name)
{
    return QBRunFixture::element(QStringLiteral("<r>") + markup + QStringLiteral("</r>"), name);
}

// "description|quantity|rate|amount|item" of each line of a desktop invoice.
QStringList desktopInvoiceLines(const QString &xml)
{
    QStringList lines;
    for (const QString &line : elements(xml, QStringLiteral("InvoiceLineAdd"))) {
        QString item = field(line, QStringLiteral("FullName"));
        if (item.isNull())
            item = field(line, QStringLiteral("ListID"));
        lines.append(QStringList{field(line, QStringLiteral("Desc")), field(line, QStringLiteral("Quantity")),
                                 field(line, QStringLiteral("Rate")), field(line, QStringLiteral("Amount")), item}
                         .join(QLatin1Char('|')));
    }
    return lines;
}

QStringList onlineInvoiceLines(const QJsonObject &invoice)
{
    QStringList lines;
    for (const QJsonValue &value : invoice.value("Line").toArray()) {
        const QJsonObject line = value.toObject();
        lines.append(QStringList{at(line, "Description"), at(line, "SalesItemLineDetail.Qty"),
                                 at(line, "SalesItemLineDetail.UnitPrice"), at(line, "Amount"),
                                 at(line, "SalesItemLineDetail.ItemRef.value")}
                         .join(QLatin1Char('|')));
    }
    return lines;
}

// "account|amount" of each expense line of a desktop bill or check.
QStringList desktopBillLines(const QString &xml)
{
    QStringList lines;
    for (const QString &line : elements(xml, QStringLiteral("ExpenseLineAdd")))
        lines.append(field(line, QStringLiteral("ListID")) + QLatin1Char('|') + field(line, QStringLiteral("Amount")));
    return lines;
}

QStringList onlineBillLines(const QJsonObject &bill)
{
    QStringList lines;
    for (const QJsonValue &value : bill.value("Line").toArray())
        lines.append(at(value.toObject(), "AccountBasedExpenseLineDetail.AccountRef.value") + QLatin1Char('|')
                     + at(value.toObject(), "Amount"));
    return lines;
}

// What a desktop company file holds of the transactions and the names they refer to.
QString booksOf(const QString &companyFile)
{
    QString queries;
    for (const char *entity : {"Customer", "Vendor", "Employee", "Account", "Item", "Invoice", "Check", "Bill",
                               "PurchaseOrder"})
        queries += QStringLiteral("<%1QueryRq/>").arg(QLatin1String(entity));
    SdkProxyRun run;
    const QString answer = run.runSdkProxy(
        QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><?qbxml version=\"13.0\"?>"
                       "<QBXML><QBXMLMsgsRq onError=\"continueOnError\">%1</QBXMLMsgsRq></QBXML>").arg(queries),
        companyFile);
    return run.failed ? run.errorText : answer;
}

// Starts a run of the accounting controller whose finished() the spy follows; true once it finished.
bool ran(QSignalSpy &finished, const std::function<void()> &start)
{
    const int before = int(finished.count());
    start();
    return finished.count() > before || finished.wait(180000);
}

} // namespace

class QBTransactionRunsTest : public QObject
{
    Q_OBJECT

    QBRunFixture f;
    int serial = 0;
    QHash<uint, QString> providers;
    uint paycheckAccount = 0;

    QString unique(const QString &stem) { return QStringLiteral("%1-%2-%3").arg(stem).arg(++serial).arg(QDateTime::currentMSecsSinceEpoch() % 100000); }
    void scriptRows(const QString &kind, uint company, const QJsonArray &rows)
    {
        f.server->script("GET", QStringLiteral("quickbooks/%1-export/%2").arg(kind).arg(company), {answer(200, rows)});
    }
    void setProvider(uint company, const QJsonObject &values)
    {
        QCOMPARE(f.server->callJson("PUT", QStringLiteral("quickbooks-providers/%1").arg(providers.value(company)), values, f.admin).status,
                 200);
    }
    // A new record through the REST API; links of the runs need records that exist.
    uint newOrder(uint company, const QJsonObject &extra = {})
    {
        return f.create(QStringLiteral("orders"), merged({{"status", "Completed"}, {"invoicingCompanyId", int(company)},
                                                          {"loadNumber", unique("LN")}},
                                                         extra));
    }
    uint newSettlement(uint company)
    {
        return f.create(QStringLiteral("settlements"), {{"invoicingCompanyId", int(company)}, {"date", "2024-03-01"}});
    }
    QJsonObject invoiceRow(uint id, const QJsonObject &extra = {})
    {
        return merged({{"id", int(id)}, {"customerQbListId", "80000001-1700000000"}, {"billCustomerId", 3},
                       {"qbListId", ""}, {"driverType", "Company"}, {"loadNumber", QStringLiteral("LN%1").arg(id)},
                       {"qBInvoiceRefNumber", unique("INV")}, {"paymentTerms", "Net30"}, {"invoiceDate", "2024-01-31"},
                       {"realDeliveryDateTo", "2024-02-10"}, {"rate", 1250}, {"billingPickupId", 0},
                       {"billingDeliveryId", 0}, {"pickupAddress", "12 Harbor Rd, Chicago, IL 60607"},
                       {"pickupAddressBilling", "PO Box 7, Chicago, IL 60601"},
                       {"deliveryAddress", "45 Dock St, Toledo, OH 43604"},
                       {"deliveryAddressBilling", "PO Box 9, Toledo, OH 43601"}, {"charges", QJsonArray()}},
                      extra);
    }
    QJsonObject settlementRow(uint id, const QJsonObject &extra = {})
    {
        return merged({{"id", int(id)}, {"date", "2024-03-01"}, {"carrierId", 0}, {"userId", 0}, {"vendorId", 0},
                       {"DriverID", 5}, {"driverQbListId", "80000005-1700000000"}, {"paycheck", 900},
                       {"paycheckAccountQbListId", "PAY-1"}, {"driverType", "Company"}, {"Type", 1}},
                      extra);
    }
    // The invoice QuickBooks received last: the desktop request, or the online body.
    QStringList invoiceLines(bool online, QString *header = nullptr)
    {
        if (online) {
            const QJsonObject body = f.onlineBodies(QStringLiteral("invoice")).value(0);
            if (header)
                *header = QStringList{at(body, "TxnDate"), at(body, "DueDate"), at(body, "SalesTermRef.value"),
                                      at(body, "CustomerRef.value"), at(body, "DocNumber")}
                              .join(QLatin1Char('|'));
            return onlineInvoiceLines(body);
        }
        const QString xml = f.keptRequest();
        if (header)
            *header = QStringList{QBRunFixture::element(xml, "TxnDate"), QBRunFixture::element(xml, "DueDate"),
                                  field(inner(xml, "TermsRef"), "FullName"),
                                  field(inner(xml, "CustomerRef"), "ListID"),
                                  QBRunFixture::element(xml, "RefNumber"), QBRunFixture::element(xml, "Memo")}
                          .join(QLatin1Char('|'));
        return desktopInvoiceLines(xml);
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(f.start(), qPrintable(f.server ? f.server->errorString() : QString()));
        for (const QJsonValue &row : f.server->call("GET", "quickbooks-providers/list", {}, f.admin).object().value("items").toArray())
            providers.insert(uint(row.toObject().value("companyId").toInteger()), QString::number(row.toObject().value("id").toInteger()));
        // The desktop company's demo paycheck account, which its company file holds.
        const QJsonObject desktop = f.server->call("GET", QStringLiteral("quickbooks-providers/%1").arg(providers.value(f.desktopCompany)),
                                                   {}, f.admin).object();
        paycheckAccount = uint(desktop.value("paycheckAccountId").toVariant().toUInt());
        QVERIFY(paycheckAccount != 0);
        // The demo online books hold the item their connection invoices with, booked to
        // their income account.
        const auto query = [&](const QString &statement) {
            return f.server->call("GET", QStringLiteral("/v3/company/%1/query?query=%2")
                                             .arg(f.realm, QString::fromLatin1(QUrl::toPercentEncoding(statement))),
                                  {}, {{"Authorization", "Bearer " + f.onlineToken().toUtf8()}})
                .object().value("QueryResponse").toObject();
        };
        const QJsonObject freight = query("SELECT * FROM Item WHERE Name='Freight'").value("Item").toArray().first().toObject();
        const QJsonObject income = query("SELECT * FROM Account WHERE Name='Freight Income'").value("Account").toArray().first().toObject();
        QVERIFY(!income.value("Id").toString().isEmpty());
        QCOMPARE(at(freight, "IncomeAccountRef.value"), income.value("Id").toString());
        for (bool online : {true, false})
            setProvider(f.company(online), {{"invoiceItemOwner", "Freight Owner"}, {"generateInvoice", false},
                                            {"useChecks", false}, {"bankAccount", "Checking"}});
        ConfigurationManager::instance().setServerValue(ConfigurationManager::InvoiceUseDeviveryDate, false, f.onlineCompany);
        ConfigurationManager::instance().setServerValue(ConfigurationManager::InvoiceUseDeviveryDate, false, f.desktopCompany);
    }
    void init()
    {
        QVERIFY(f.startCase());
        ConfigurationManager::instance().setServerValue(ConfigurationManager::InvoiceUseDeviveryDate, false,
                                                        f.onlineCompany);
        ConfigurationManager::instance().setServerValue(ConfigurationManager::InvoiceUseDeviveryDate, false,
                                                        f.desktopCompany);
    }

    void invoiceRequest_data();
    void invoiceRequest();
    void customerExportedOnce_data();
    void customerExportedOnce();
    void customerExportFails_data();
    void customerExportFails();
    void onlineLookupsFail();
    void onlineItemMissing();
    void invoiceFile_data();
    void invoiceFile();
    void exportedInvoice_data();
    void exportedInvoice();

    void settlementRequest_data();
    void settlementRequest();
    void notSent_data();
    void notSent();
    void refusedSettlement_data();
    void refusedSettlement();
    void carrierExportedOnce();

    void standInExportRows();
    void editorPrototypes();
    void desktopCompanyWalk();
    void demoDesktopBooks();
    void demoOnlineBooks();
    void demoNameLists_data();
    void demoNameLists();

private:
    // The new records of the demo's kinds on the accounting page, by list.
    struct DemoRecords
    {
        QHash<QuickBooks::List, QStringList> fresh;
        uint fueled = 0;
    };
    // A case on the stand-in as ./run starts it.
    struct AsRunCase
    {
        KeptEnvironment kept;
        std::unique_ptr<ClientSession> session;
        StandInServer *demo = nullptr;
        std::unique_ptr<StandInServer> own;     // a stand-in of the case's own
        uint company = 0;
        QString companyFile;
    };
    // On the stand-in the cases share, or with `fresh` on one of the case's own.
    bool startAsRun(AsRunCase &run, const QString &companyName, bool fresh = false);
    // The company's desktop company file made as ./run makes it: an empty file, then
    // "tallyport -v" on it.
    void makeCompanyFile(AsRunCase &run);
    static bool exportDemo(QuickBooks &controller, uint company);
    static DemoRecords demoRecords(QuickBooks &controller, uint company, const StandInServer &demo);
    static void verifyNothingNew(QuickBooks &controller, uint company, const QStringList &refused);

    std::unique_ptr<StandInServer> m_asRun;
};

void QBTransactionRunsTest::invoiceRequest_data()
{
    QTest::addColumn<bool>("online");
    QTest::addColumn<QJsonObject>("extra");
    QTest::addColumn<bool>("deliveryDate");
    // Desktop: txn date | due date | terms | customer; online the terms are the looked-up id.
    QTest::addColumn<QString>("dates");
    QTest::addColumn<QString>("terms");
    // "description|quantity|rate|amount" of each line (the item follows).
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("item");

    const QJsonArray charges{QJsonObject{{"quantity", 2}, {"rate", 75}, {"total", 150}, {"comments", "Detention 2h"}},
                             QJsonObject{{"quantity", 1}, {"rate", "40"}, {"total", 40.5}, {"comments", ""}},
                             QJsonObject{{"quantity", 2.7}, {"rate", "lots"}, {"total", 12.346}}};
    for (bool online : {false, true}) {
        const char *edition = online ? "online" : "desktop";
        QTest::addRow("%s, freight only", edition)
            << online << QJsonObject() << false << "2024-01-31|2024-03-01" << "Net 30"
            << QStringList{"12 Harbor Rd, Chicago, IL 60607 - 45 Dock St, Toledo, OH 43604||1250.00|"} << "Freight";
        QTest::addRow("%s, billing stops, delivery date", edition)
            << online << QJsonObject{{"billingPickupId", 5}, {"billingDeliveryId", 12}, {"paymentTerms", "Net15"}} << true
            << "2024-02-10|2024-02-25" << "Net 15"
            << QStringList{"PO Box 7, Chicago, IL 60601 - PO Box 9, Toledo, OH 43601||1250.00|"} << "Freight";
        QTest::addRow("%s, charges", edition)
            << online << QJsonObject{{"charges", charges}, {"rate", 980.5}, {"paymentTerms", "DueOnReceipt"},
                                     {"driverType", "Owner"}}
            << false << "2024-01-31|" << "Due on Receipt"
            << QStringList{"12 Harbor Rd, Chicago, IL 60607 - 45 Dock St, Toledo, OH 43604||980.50|",
                           "Accessorial Fees: Detention 2h|2|75.00|150.00", "Accessorial Fees|1|40.00|40.50",
                           "Accessorial Fees|2|0.00|12.35"}
            << "Freight Owner";
        // A lower-case type, terms that are no key and a date that does not parse fall back.
        QTest::addRow("%s, bad values", edition)
            << online << QJsonObject{{"driverType", "owner"}, {"paymentTerms", "Net 30"}, {"invoiceDate", "31/01/2024"},
                                     {"rate", "n/a"}, {"charges", "none"}}
            << false << "|" << "" << QStringList{"12 Harbor Rd, Chicago, IL 60607 - 45 Dock St, Toledo, OH 43604||0.00|"}
            << "Freight";
    }
}

// One invoice per row: dates, terms, the freight line and one line per charge, every
// line with the item of the order's driver type.
void QBTransactionRunsTest::invoiceRequest()
{
    QFETCH(bool, online);
    QFETCH(QJsonObject, extra);
    QFETCH(bool, deliveryDate);
    QFETCH(QString, dates);
    QFETCH(QString, terms);
    QFETCH(QStringList, lines);
    QFETCH(QString, item);
    const uint company = f.company(online);
    ConfigurationManager::instance().setServerValue(ConfigurationManager::InvoiceUseDeviveryDate, deliveryDate, company);
    QString itemId = item;
    QString termsId = terms;
    if (online) {
        const QStringList items = f.putOnline("Item", {QJsonObject{{"Name", "Freight"}}, QJsonObject{{"Name", "Freight Owner"}}});
        itemId = items.value(item == QLatin1String("Freight") ? 0 : 1);
        const QStringList allTerms = f.putOnline("Term", {QJsonObject{{"Name", "Net 15"}}, QJsonObject{{"Name", "Net 30"}},
                                                          QJsonObject{{"Name", "Due on Receipt"}}});
        termsId = terms == QLatin1String("Net 15") ? allTerms.value(0)
            : terms == QLatin1String("Net 30")     ? allTerms.value(1)
            : terms.isEmpty()                      ? QString()
                                                   : allTerms.value(2);
    }
    const uint order = newOrder(company);
    const QJsonObject row = invoiceRow(order, extra);
    scriptRows("invoices", company, {row});
    QBInvoicesProcessor processor;
    const QBRunFixture::Run run = f.run(processor, [&] { processor.process(company, {QString::number(order)}); });
    QCOMPARE(run.errors, QStringList());
    QCOMPARE(run.handled, QList<uint>{order});

    QString header;
    const QStringList sent = invoiceLines(online, &header);
    QStringList expected;
    for (const QString &line : lines) {
        QStringList parts = line.split(QLatin1Char('|'));
        if (online) {
            // Online a line without quantity is one of its rate.
            if (parts[1].isEmpty())
                parts[1] = QStringLiteral("1");
            if (parts[3].isEmpty())
                parts[3] = parts[2];
        }
        expected.append((parts + QStringList{itemId}).join(QLatin1Char('|')));
    }
    QCOMPARE(sent, expected);
    const QString customer = row.value("customerQbListId").toString();
    const QString ref = row.value("qBInvoiceRefNumber").toString();
    const QString expectedHeader = online ? QStringList{dates, termsId, customer, ref}.join('|')
                                          : QStringList{dates, terms, customer, ref, "Thank you"}.join('|');
    QCOMPARE(header, expectedHeader);
    // The new invoice is linked to its order.
    QVERIFY(!f.links(kInvoice, company).value(order).isEmpty());
}

void QBTransactionRunsTest::customerExportedOnce_data()
{
    QTest::addColumn<bool>("online");
    QTest::newRow("online") << true;
    QTest::newRow("desktop") << false;
}

// Two orders of a customer QuickBooks does not know: the customer is exported once,
// before the first, and both invoices name it; rows arrive in any order.
void QBTransactionRunsTest::customerExportedOnce()
{
    QFETCH(bool, online);
    const uint company = f.company(online);
    const uint customer = f.create("customers", {{"name", unique("Lakeview Foods")}, {"active", true}, {"paymentTerms", "Net30"}});
    const uint first = newOrder(company);
    const uint second = newOrder(company);
    const uint third = newOrder(company);
    const QJsonObject pending{{"customerQbListId", ""}, {"billCustomerId", int(customer)}};
    scriptRows("invoices", company, {invoiceRow(third), invoiceRow(second, pending), invoiceRow(first, pending)});
    QBInvoicesProcessor processor;
    const QBRunFixture::Run run = f.run(processor, [&] {
        processor.process(company, {QString::number(first), QString::number(second), QString::number(third)});
    });
    QCOMPARE(run.errors, QStringList());
    QCOMPARE(run.handled, (QList<uint>{first, second, third}));
    QCOMPARE(f.server->journal(QStringLiteral("quickbooks/customers-export/%1").arg(company)).size(), 1);
    const QString customerId = f.links(2, company).value(customer);
    QVERIFY(!customerId.isEmpty());
    if (online) {
        const QList<QJsonObject> invoices = f.onlineBodies("invoice");
        QCOMPARE(invoices.size(), 3);
        QCOMPARE(at(invoices.value(0), "CustomerRef.value"), customerId);
        QCOMPARE(at(invoices.value(1), "CustomerRef.value"), customerId);
        QCOMPARE(at(invoices.value(2), "CustomerRef.value"), QStringLiteral("80000001-1700000000"));
    }
    const QHash<uint, QString> links = f.links(kInvoice, company);
    for (uint order : {first, second, third})
        QVERIFY(links.contains(order));

    // A later pass of the same processor still knows the customer.
    const uint later = newOrder(company);
    scriptRows("invoices", company, {invoiceRow(later, pending)});
    const QBRunFixture::Run again = f.run(processor, [&] { processor.process(company, {QString::number(later)}); });
    QCOMPARE(again.errors, QStringList());
    QCOMPARE(f.server->journal(QStringLiteral("quickbooks/customers-export/%1").arg(company)).size(), 1);
    if (online)
        QCOMPARE(at(f.onlineBodies("invoice").value(3), "CustomerRef.value"), customerId);
    else
        QCOMPARE(field(inner(f.keptRequest(), "CustomerRef"), "ListID"), customerId);
}

void QBTransactionRunsTest::customerExportFails_data()
{
    QTest::addColumn<bool>("online");
    QTest::newRow("online") << true;
    QTest::newRow("desktop") << false;
}

// A customer that cannot be exported: its own entry first, then the refused invoice
// with the customer prefix; the next order still goes out.
void QBTransactionRunsTest::customerExportFails()
{
    QFETCH(bool, online);
    const uint company = f.company(online);
    const uint order = newOrder(company);
    f.server->script("GET", QStringLiteral("quickbooks/customers-export/%1").arg(company), {answer(500, QJsonObject{{"error", "Database locked"}})});
    // QuickBooks itself refuses the invoice to customer "-1".
    f.checkReferences(true);
    scriptRows("invoices", company, {invoiceRow(order, {{"customerQbListId", ""}, {"billCustomerId", 77}})});
    QBInvoicesProcessor processor;
    const QBRunFixture::Run run = f.run(processor, [&] { processor.process(company, {QString::number(order)}); });
    QCOMPARE(run.handled, QList<uint>{order});
    QCOMPARE(run.errors.size(), 2);
    QVERIFY2(run.errors.at(0).startsWith("The customers to export could not be loaded: "), qPrintable(run.errors.at(0)));
    const QRegularExpression refused(QStringLiteral("^Order %1\\. Error %2: Please export order Bill-to Customer first\\. \\S")
                                         .arg(order)
                                         .arg(online ? u"2500"_qs : u"3140"_qs));
    QVERIFY2(refused.match(run.errors.at(1)).hasMatch(), qPrintable(run.errors.at(1)));
    QVERIFY(!f.links(kInvoice, company).contains(order));
}

// Online an invoice item the books do not hold is looked up as "0", which QuickBooks
// refuses: the order says so and stays unlinked; once the books hold it, it goes out.
void QBTransactionRunsTest::onlineItemMissing()
{
    const uint company = f.onlineCompany;
    f.checkReferences(true);
    const QString customer = f.putOnline("Customer", {QJsonObject{{"DisplayName", unique("Harbor Foods")}}}, false).value(0);
    f.putOnline("Item", {});
    const uint order = newOrder(company);
    scriptRows("invoices", company, {invoiceRow(order, {{"customerQbListId", customer}, {"paymentTerms", ""}})});
    QBInvoicesProcessor processor;
    QBRunFixture::Run run = f.run(processor, [&] { processor.process(company, {QString::number(order)}); });
    QCOMPARE(run.errors.size(), 1);
    QVERIFY2(run.errors.first().startsWith(QStringLiteral("Order %1. Error 2500: QuickBooks Item is not set or doesn't exist. ").arg(order)),
             qPrintable(run.errors.first()));
    QVERIFY(!f.links(kInvoice, company).contains(order));

    const QString item = f.putOnline("Item", {QJsonObject{{"Name", "Freight"}}}).value(0);
    scriptRows("invoices", company, {invoiceRow(order, {{"customerQbListId", customer}, {"paymentTerms", ""}})});
    run = f.run(processor, [&] { processor.process(company, {QString::number(order)}); });
    QCOMPARE(run.errors, QStringList());
    QCOMPARE(at(f.onlineBodies("invoice").last().value("Line").toArray().first().toObject(), "SalesItemLineDetail.ItemRef.value"),
             item);
    QVERIFY(!f.links(kInvoice, company).value(order).isEmpty());
}

// Online lookups of the item and the terms that fail give "0"; the invoice goes out.
void QBTransactionRunsTest::onlineLookupsFail()
{
    const uint company = f.onlineCompany;
    const uint order = newOrder(company);
    const QJsonObject refused = answer(400, QJsonObject{{"Fault", QJsonObject{{"Error", QJsonArray{QJsonObject{
                                                                                {"Message", "Error parsing query"}, {"code", "4000"}}}}}}});
    f.server->script("GET", QStringLiteral("/v3/company/%1/query").arg(f.realm), {refused, refused});
    scriptRows("invoices", company, {invoiceRow(order)});
    QBInvoicesProcessor processor;
    const QBRunFixture::Run run = f.run(processor, [&] { processor.process(company, {QString::number(order)}); });
    QCOMPARE(run.errors, QStringList());
    const QJsonObject invoice = f.onlineBodies("invoice").value(0);
    QCOMPARE(at(invoice, "SalesTermRef.value"), QStringLiteral("0"));
    QCOMPARE(at(invoice.value("Line").toArray().first().toObject(), "SalesItemLineDetail.ItemRef.value"), QStringLiteral("0"));
}

void QBTransactionRunsTest::invoiceFile_data()
{
    QTest::addColumn<QString>("refNumber");
    QTest::addColumn<int>("failures");
    // The desktop company file numbers an invoice sent without one.
    QTest::newRow("number kept") << "R" << 0;
    QTest::newRow("number given by QuickBooks") << "" << 0;
    QTest::newRow("file fails after resends") << "R" << 4;
}

// With "generateInvoice" the server files the invoice PDF, named by the number
// QuickBooks gave when it differs; a file that cannot be made is reported and the
// order still linked.
void QBTransactionRunsTest::invoiceFile()
{
    QFETCH(QString, refNumber);
    QFETCH(int, failures);
    const uint company = f.desktopCompany;
    setProvider(company, {{"generateInvoice", true}});
    const auto restore = qScopeGuard([&] { setProvider(company, {{"generateInvoice", false}}); });
    const QString number = refNumber.isEmpty() ? QString() : unique(refNumber);
    // The order's invoice number is the one it is exported with.
    const uint order = newOrder(company, {{"invoiceNumber", number}});
    const QString path = QStringLiteral("orders/%1/invoice-generate").arg(order);
    if (failures > 0)
        f.server->script("POST", path, QJsonArray{answer(500, QJsonObject{{"error", "Printer offline"}}),
                                                  answer(500, QJsonObject{{"error", "Printer offline"}}),
                                                  answer(500, QJsonObject{{"error", "Printer offline"}}),
                                                  answer(500, QJsonObject{{"error", "Printer offline"}})});
    scriptRows("invoices", company, {invoiceRow(order, {{"qBInvoiceRefNumber", number}})});
    QBInvoicesProcessor processor;
    const QBRunFixture::Run run = f.run(processor, [&] { processor.process(company, {QString::number(order)}); });
    QCOMPARE(run.handled, QList<uint>{order});
    const QJsonArray posts = f.server->journal(path, "POST");
    QCOMPARE(f.server->journal(QStringLiteral("quickbooks/update-history/%1").arg(order), "POST").size(), 1);
    QVERIFY(f.links(kInvoice, company).contains(order));
    if (failures > 0) {
        QCOMPARE(posts.size(), 4);
        QCOMPARE(run.errors.size(), 1);
        QVERIFY2(run.errors.first().startsWith(QStringLiteral("Order %1. Unable to generate Invoice File. Error: ").arg(order)),
                 qPrintable(run.errors.first()));
        return;
    }
    QCOMPARE(run.errors, QStringList());
    QCOMPARE(posts.size(), 1);
    // A number QuickBooks gave is sent; the one the invoice went with is not.
    const QJsonObject body = StandInServer::bodyOf(posts.first());
    const QString given = body.value("invoiceNumber").toString();
    if (number.isEmpty()) {
        QVERIFY(!given.isEmpty());
        QCOMPARE(body.keys(), QStringList{"invoiceNumber"});
    } else {
        QCOMPARE(body, QJsonObject());
    }
    // The order's files hold the invoice under its number.
    const QJsonArray files = f.server->call("GET", QStringLiteral("orders/%1/files/list").arg(order), {}, f.admin)
                                 .object().value("items").toArray();
    QCOMPARE(files.size(), 1);
    QCOMPARE(files.first().toObject().value("name").toString(),
             QStringLiteral("Invoice %1.pdf").arg(number.isEmpty() ? given : number));
}

void QBTransactionRunsTest::exportedInvoice_data()
{
    QTest::addColumn<bool>("refused");
    QTest::newRow("accepted") << false;
    QTest::newRow("refused") << true;
}

// An order already exported: an accepted update stores no link; a refused one
// carries the item prefix (its lines have no line ids).
void QBTransactionRunsTest::exportedInvoice()
{
    QFETCH(bool, refused);
    const uint company = f.onlineCompany;
    const uint order = newOrder(company);
    const QString existing = refused ? QStringLiteral("999999")
                                     : f.putOnline("Invoice", {QJsonObject{{"DocNumber", unique("OLD")}}}, false).value(0);
    scriptRows("invoices", company, {invoiceRow(order, {{"qbListId", existing}})});
    QBInvoicesProcessor processor;
    const QBRunFixture::Run run = f.run(processor, [&] { processor.process(company, {QString::number(order)}); });
    QCOMPARE(run.handled, QList<uint>{order});
    QVERIFY(!f.links(kInvoice, company).contains(order));
    if (!refused) {
        QCOMPARE(run.errors, QStringList());
        return;
    }
    QCOMPARE(run.errors.size(), 1);
    const QRegularExpression prefixed(QStringLiteral("^Order %1\\. Error 610: QuickBooks Item is not set or doesn't exist\\. \\S").arg(order));
    QVERIFY2(prefixed.match(run.errors.first()).hasMatch(), qPrintable(run.errors.first()));
}

void QBTransactionRunsTest::settlementRequest_data()
{
    QTest::addColumn<bool>("online");
    QTest::addColumn<bool>("useChecks");
    QTest::addColumn<QJsonObject>("extra");
    // "Bill" or "Check", the payee element and its id.
    QTest::addColumn<QString>("entity");
    QTest::addColumn<QString>("payee");
    QTest::addColumn<QStringList>("lines");

    const QJsonObject carrier{{"carrierId", 4}, {"carrierQbListId", "CAR-4"}, {"paycheck", 1200},
                              {"carrierCharges", QJsonArray{QJsonObject{{"id", "31"}, {"rate", 50}, {"type", 1}, {"accountId", "8"},
                                                                        {"accountQbListId", "ACC-8"}}}}};
    const QJsonObject staff{{"userId", 6}, {"staffQbListId", "USR-6"}, {"vendorQbListId", "VEN-9"}, {"paycheck", 650},
                            {"userCharges", QJsonArray{QJsonObject{{"id", "41"}, {"rate", 25}, {"type", 2}, {"accountQbListId", ""}}}}};
    const QJsonObject driver{
        {"paycheck", 900}, {"fuelCards", 132.4}, {"fuelCardsAccountQbListId", "FUEL-1"}, {"tolls", 18.25},
        {"tollsAccountQbListId", "TOLL-1"}, {"moneyCodesAccountQbListId", "MC-1"}, {"vendorQbListId", "VEN-9"},
        {"expressCodes", QJsonArray{QJsonObject{{"id", "51"}, {"rate", 52}, {"accountQbListId", ""}},
                                    QJsonObject{{"id", "52"}, {"rate", 0.001}}, QJsonObject{{"id", "53"}, {"rate", "20"}, {"accountQbListId", "EX-3"}}}},
        {"driverCharges", QJsonArray{QJsonObject{{"id", "61"}, {"rate", 40}, {"type", 1}, {"accountQbListId", "INS-1"}},
                                     QJsonObject{{"id", "62"}, {"rate", 40}, {"type", 3}, {"accountQbListId", "BON-1"}}}}};
    const QStringList driverLines{"PAY-1|900.00", "FUEL-1|-132.40", "MC-1|-52.00", "EX-3|-20.00", "TOLL-1|-18.25",
                                  "INS-1|-40.00", "BON-1|40.00"};

    QTest::newRow("carrier, bill") << false << false << carrier << "Bill" << "VendorRef CAR-4"
                                   << QStringList{"PAY-1|1200.00", "ACC-8|-50.00"};
    QTest::newRow("carrier, check") << false << true << carrier << "Check" << "PayeeEntityRef CAR-4"
                                    << QStringList{"PAY-1|1200.00", "ACC-8|-50.00"};
    QTest::newRow("carrier, online") << true << true << carrier << "Bill" << "VendorRef CAR-4"
                                     << QStringList{"PAY-1|1200.00", "ACC-8|-50.00"};
    QTest::newRow("staff without vendor: a check") << false << false << staff << "Check" << "PayeeEntityRef USR-6"
                                                   << QStringList{"PAY-1|650.00", "|25.00"};
    QTest::newRow("staff through a vendor") << false << false << merged(staff, {{"vendorId", 9}}) << "Bill"
                                            << "VendorRef VEN-9" << QStringList{"PAY-1|650.00", "|25.00"};
    QTest::newRow("driver without vendor: a check") << false << false << driver << "Check" << "PayeeEntityRef 80000005-1700000000"
                                                    << driverLines;
    QTest::newRow("driver through a vendor") << false << false << merged(driver, {{"vendorId", 9}}) << "Bill"
                                             << "VendorRef VEN-9" << driverLines;
    QTest::newRow("driver, online, vendor") << true << false << merged(driver, {{"vendorId", 9}}) << "Bill"
                                            << "VendorRef VEN-9" << driverLines;
    // Amounts count from above 0.001 on.
    QTest::newRow("threshold") << false << false
                               << QJsonObject{{"paycheck", 0.0011}, {"fuelCards", 0.001}, {"fuelCardsAccountQbListId", ""},
                                              {"tolls", "0.0011"}, {"tollsAccountQbListId", "TOLL-1"}}
                               << "Check" << "PayeeEntityRef 80000005-1700000000" << QStringList{"PAY-1|0.00", "TOLL-1|-0.00"};
}

// One bill or check per settlement: the payee by the kind, the vendor and the
// connection, one line per paid item in the given order.
void QBTransactionRunsTest::settlementRequest()
{
    QFETCH(bool, online);
    QFETCH(bool, useChecks);
    QFETCH(QJsonObject, extra);
    QFETCH(QString, entity);
    QFETCH(QString, payee);
    QFETCH(QStringList, lines);
    const uint company = f.company(online);
    setProvider(company, {{"useChecks", useChecks}});
    const auto restore = qScopeGuard([&] { setProvider(company, {{"useChecks", false}}); });
    const uint settlement = newSettlement(company);
    scriptRows("settlements", company, {settlementRow(settlement, extra)});
    QBSettlementsProcessor processor;
    const QBRunFixture::Run run = f.run(processor, [&] { processor.process(company, {QString::number(settlement)}); });
    QCOMPARE(run.errors, QStringList());
    QCOMPARE(run.handled, QList<uint>{settlement});
    QVERIFY(!f.links(kSettlement, company).value(settlement).isEmpty());
    const QStringList payeeParts = payee.split(' ');
    if (online) {
        const QJsonObject bill = f.onlineBodies("bill").value(0);
        QCOMPARE(entity, QStringLiteral("Bill"));
        QCOMPARE(at(bill, "VendorRef.value"), payeeParts.at(1));
        QCOMPARE(at(bill, "TxnDate"), QStringLiteral("2024-03-01"));
        QCOMPARE(onlineBillLines(bill), lines);
        return;
    }
    const QString xml = f.keptRequest();
    QVERIFY2(xml.contains(QStringLiteral("<%1AddRq ").arg(entity)), qPrintable(xml));
    QCOMPARE(field(inner(xml, payeeParts.at(0)), "ListID"), payeeParts.at(1));
    QCOMPARE(QBRunFixture::element(xml, "RefNumber"), QString::number(settlement));
    // A check is drawn on the connection's bank account.
    QCOMPARE(field(inner(xml, "AccountRef"), "FullName"),
             entity == QLatin1String("Check") ? QStringLiteral("Checking") : QString());
    QCOMPARE(desktopBillLines(xml), lines);
}

void QBTransactionRunsTest::notSent_data()
{
    QTest::addColumn<QJsonObject>("extra");
    QTest::addColumn<QString>("message");
    QTest::newRow("paycheck account") << QJsonObject{{"paycheckAccountQbListId", ""}}
                                      << "Please fill Paycheck Account in Preferences window.";
    QTest::newRow("fuel cards account") << QJsonObject{{"fuelCards", 25}}
                                        << "Please fill Fuel Cards Account in Preferences window.";
    QTest::newRow("express codes account")
        << QJsonObject{{"expressCodes", QJsonArray{QJsonObject{{"id", "5"}, {"rate", 10}}}}, {"moneyCodesAccountQbListId", ""}}
        << "Please fill Express Codes Account in Preferences window.";
    QTest::newRow("tolls account") << QJsonObject{{"tolls", 7.5}} << "Please fill Tolls Account in Preferences window.";
    QTest::newRow("empty") << QJsonObject{{"paycheck", 0.001}} << "The transaction is empty!";
    QTest::newRow("no charges list, text amounts") << QJsonObject{{"paycheck", "none"}, {"driverCharges", "x"}}
                                                   << "The transaction is empty!";
}

// A settlement missing an account, or without lines, is reported when its turn
// comes and not sent; the next settlement is built and sent as usual.
void QBTransactionRunsTest::notSent()
{
    QFETCH(QJsonObject, extra);
    QFETCH(QString, message);
    const uint company = f.desktopCompany;
    const uint first = newSettlement(company);
    const uint next = newSettlement(company);
    scriptRows("settlements", company, {settlementRow(next), settlementRow(first, extra)});
    QBSettlementsProcessor processor;
    const QBRunFixture::Run run = f.run(processor, [&] {
        processor.process(company, {QString::number(first), QString::number(next)});
    });
    QCOMPARE(run.initialized, QList<int>{2});
    QCOMPARE(run.handled, (QList<uint>{first, next}));
    QCOMPARE(run.errors, QStringList{QStringLiteral("Settlement %1. %2").arg(first).arg(message)});
    const QHash<uint, QString> links = f.links(kSettlement, company);
    QVERIFY(!links.contains(first));
    QVERIFY(links.contains(next));
    QCOMPARE(desktopBillLines(f.keptRequest()), QStringList{"PAY-1|900.00"});
}

void QBTransactionRunsTest::refusedSettlement_data()
{
    QTest::addColumn<bool>("online");
    QTest::addColumn<QJsonObject>("extra");
    QTest::addColumn<QString>("bankAccount");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("text");
    // %1 the settlement, %2 the paycheck account's id; online only the start of the
    // message is fixed (the error text is QuickBooks' message and detail).
    QTest::addColumn<QString>("message");
    const QJsonObject charged{{"driverCharges", QJsonArray{QJsonObject{{"id", "61"}, {"rate", 40}, {"type", 1},
                                                                       {"accountId", "17"}, {"accountQbListId", "INS-1"}}}}};
    QTest::newRow("2090, paycheck line") << false << QJsonObject() << "Checking" << "2090" << "Account PAY-1 cannot be used."
                                         << "Settlement %1. Error 2090: Unable to transfer Account %2. Please select another Paycheck account in Preferences";
    QTest::newRow("2090, charge line") << false << charged << "Checking" << "2090" << "Account INS-1 cannot be used."
                                       << "Settlement %1, Charge 61. Error 2090: Unable to transfer Account 17. Please select another account.";
    QTest::newRow("2090, no account named") << false << charged << "Checking" << "2090" << "Something else."
                                            << "Settlement %1. Error 2090: Something else.";
    QTest::newRow("online, code with a blank") << true << merged(charged, {{"vendorId", 9}, {"vendorQbListId", "VEN-9"}}) << "Checking" << " 2090" << "Account INS-1 is inactive."
                                               << "Settlement %1, Charge 61. Error  2090: Unable to transfer Account 17. Please select another account.";
    QTest::newRow("other code") << false << QJsonObject() << "Checking" << "3140" << "Account PAY-1 cannot be used."
                                << "Settlement %1. Error 3140: Account PAY-1 cannot be used.";
    QTest::newRow("check without bank account") << false << QJsonObject() << "" << "3140" << "Account PAY-1 cannot be used."
                                                 << "Settlement %1. Error 3140: Please fill Bank Account in QB configuration window. Account PAY-1 cannot be used.";
    // Online a driver without vendor is paid through vendor 0, whose export gives no id.
    QTest::newRow("online, no vendor") << true << QJsonObject{{"vendorQbListId", ""}} << "Checking" << "2500" << "Invalid Reference Id"
                                       << "Settlement %1. Error 2500: Please choose and export driver Pay to Company first. ";
}

// A refused bill gives one message: the account named by a 2090 refusal, the
// payee or bank account prefix, else QuickBooks' own text.
void QBTransactionRunsTest::refusedSettlement()
{
    QFETCH(bool, online);
    QFETCH(QJsonObject, extra);
    QFETCH(QString, bankAccount);
    QFETCH(QString, code);
    QFETCH(QString, text);
    QFETCH(QString, message);
    const uint company = f.company(online);
    setProvider(company, {{"bankAccount", bankAccount}});
    const auto restore = qScopeGuard([&] { setProvider(company, {{"bankAccount", "Checking"}}); });
    const uint settlement = newSettlement(company);
    if (online)
        f.server->script("POST", QStringLiteral("/v3/company/%1/bill").arg(f.realm),
                         {answer(400, QJsonObject{{"Fault", QJsonObject{{"Error", QJsonArray{QJsonObject{
                                                                  {"Message", text}, {"Detail", text}, {"code", code}}}}}}})});
    else
        f.scriptProxy({QStringLiteral("status %1 Error %2").arg(code, text)});
    scriptRows("settlements", company, {settlementRow(settlement, extra)});
    QBSettlementsProcessor processor;
    const QBRunFixture::Run run = f.run(processor, [&] { processor.process(company, {QString::number(settlement)}); });
    QCOMPARE(run.handled, QList<uint>{settlement});
    QCOMPARE(run.errors.size(), 1);
    QString expected = message.arg(settlement);
    if (expected.contains("%2"))
        expected = expected.arg(paycheckAccount);
    if (online)
        QVERIFY2(run.errors.first().startsWith(expected), qPrintable(run.errors.first()));
    else
        QCOMPARE(run.errors.first(), expected);
    QVERIFY(!f.links(kSettlement, company).contains(settlement));
}

// Two settlements of a carrier QuickBooks does not know: the first exports the
// carrier, the second uses its new id without another export.
void QBTransactionRunsTest::carrierExportedOnce()
{
    const uint company = f.desktopCompany;
    const uint carrier = f.create("carriers", {{"name", unique("Ridge Haulers")}});
    const uint first = newSettlement(company);
    const uint second = newSettlement(company);
    const QJsonObject pending{{"carrierId", int(carrier)}, {"carrierQbListId", ""}};
    scriptRows("settlements", company, {settlementRow(first, pending), settlementRow(second, pending)});
    QBSettlementsProcessor processor;
    const QBRunFixture::Run run = f.run(processor, [&] {
        processor.process(company, {QString::number(first), QString::number(second)});
    });
    QCOMPARE(run.errors, QStringList());
    QCOMPARE(run.handled, (QList<uint>{first, second}));
    QCOMPARE(f.server->journal(QStringLiteral("quickbooks/carriers-export/%1").arg(company)).size(), 1);
    const QString carrierId = f.links(7, company).value(carrier);
    QVERIFY(!carrierId.isEmpty());
    QCOMPARE(field(inner(f.keptRequest(), "VendorRef"), "ListID"), carrierId);
}

// What the stand-in exports of its own records: a completed order of the company
// with its customer's link and charges, a settlement with its payee's and
// accounts' links; an order of another company or not completed gives no row.
void QBTransactionRunsTest::standInExportRows()
{
    const uint company = f.desktopCompany;
    const uint customer = f.create("customers", {{"name", unique("Export Row Foods")}, {"paymentTerms", "Net60"}, {"active", true}});
    f.server->callJson("POST", "quickbooks", {{"itemType", "CUSTOMER"}, {"itemId", int(customer)}, {"companyId", int(company)},
                                              {"qbListId", "CUS-77"}}, f.admin);
    const uint completed = f.create("orders", {{"status", "Completed"}, {"invoicingCompanyId", int(company)},
                                               {"billCustomerId", int(customer)}, {"rate", 1500}, {"driverType", "Owner"},
                                               {"invoiceNumber", "INV-77"}, {"invoiceDate", "2024-05-02"}});
    const uint delivered = f.create("orders", {{"status", "Delivered"}, {"invoicingCompanyId", int(company)}});
    const uint other = f.create("orders", {{"status", "Completed"}, {"invoicingCompanyId", int(f.onlineCompany)}});
    const QJsonArray rows = f.server->call("GET", QStringLiteral("quickbooks/invoices-export/%1?ids=%2&ids=%3&ids=%4")
                                                      .arg(company).arg(completed).arg(delivered).arg(other), {}, f.admin)
                                .json().array();
    QCOMPARE(rows.size(), 1);
    const QJsonObject row = rows.first().toObject();
    QCOMPARE(row.value("id").toInteger(), qint64(completed));
    QCOMPARE(row.value("customerQbListId").toString(), QStringLiteral("CUS-77"));
    QCOMPARE(row.value("paymentTerms").toString(), QStringLiteral("Net60"));
    QCOMPARE(row.value("driverType").toString(), QStringLiteral("Owner"));
    QCOMPARE(row.value("qBInvoiceRefNumber").toString(), QStringLiteral("INV-77"));
    QCOMPARE(row.value("invoiceDate").toString(), QStringLiteral("2024-05-02"));
    QCOMPARE(row.value("rate").toDouble(), 1500.0);
    QVERIFY(row.value("charges").isArray());

    const uint settlement = f.create("settlements", {{"invoicingCompanyId", int(company)}, {"date", "2024-03-01"},
                                                     {"driverId", 5}, {"driverType", "Lease"}, {"paycheck", 700}});
    const QJsonObject exported = f.server->call("GET", QStringLiteral("quickbooks/settlements-export/%1?ids=%2").arg(company).arg(settlement),
                                                {}, f.admin)
                                     .json().array().first().toObject();
    QCOMPARE(exported.value("DriverID").toInteger(), 5);
    QCOMPARE(exported.value("Type").toInt(), 3);
    QCOMPARE(exported.value("driverType").toString(), QStringLiteral("Lease"));
    QCOMPARE(exported.value("paycheck").toDouble(), 700.0);
    for (const char *key : {"expressCodes", "driverCharges", "carrierCharges", "userCharges"})
        QVERIFY2(exported.value(key).isArray(), key);

    // The history note and the invoice file; a resend under the same key files one.
    QCOMPARE(f.server->callJson("POST", QStringLiteral("quickbooks/update-history/%1").arg(completed), {}, f.admin).status, 200);
    const QJsonArray history = f.server->call("GET", QStringLiteral("orders/%1/history/list").arg(completed), {}, f.admin)
                                   .object().value("items").toArray();
    QVERIFY(std::any_of(history.begin(), history.end(), [](const QJsonValue &entry) {
        return entry.toObject().value("action").toString() == QLatin1String("QB");
    }));
    QList<StandInServer::Header> keyed = f.admin;
    keyed.append(StandInServer::Header("Idempotency-Key", "invoice-file-77"));
    for (int i = 0; i < 2; ++i)
        QCOMPARE(f.server->callJson("POST", QStringLiteral("orders/%1/invoice-generate").arg(completed),
                                    {{"invoiceNumber", "77/A"}}, keyed).status, 200);
    const QJsonArray files = f.server->call("GET", QStringLiteral("orders/%1/files/list").arg(completed), {}, f.admin)
                                 .object().value("items").toArray();
    QCOMPARE(files.size(), 1);
    QCOMPARE(files.first().toObject().value("name").toString(), QStringLiteral("Invoice 77-A.pdf"));
    QCOMPARE(f.server->callJson("POST", QStringLiteral("orders/%1/invoice-generate").arg(completed),
                                {{"invoiceNumber", 5}}, f.admin).status, 400);
}

// The order and settlement editors' accounting actions run these exports: an
// unlink of each posts the link's removal with its item type.
void QBTransactionRunsTest::editorPrototypes()
{
    for (const auto &[processor, itemType] : {std::pair<IQBProcessor *, const char *>{new QBInvoicesProcessor, "INVOICE"},
                                              std::pair<IQBProcessor *, const char *>{new QBSettlementsProcessor, "SETTLEMENT"}}) {
        std::unique_ptr<IQBProcessor> prototype(processor);
        std::unique_ptr<IQBProcessor> run(prototype->newInstance());
        QCOMPARE(run->metaObject(), prototype->metaObject());
        f.server->clearJournal();
        const QBRunFixture::Run done = f.run(*run, [&] { run->removeItem(f.desktopCompany, QStringLiteral("4")); });
        QCOMPARE(done.finished, 1);
        const QJsonArray posts = f.server->journal("quickbooks/remove-item", "POST");
        QCOMPARE(posts.size(), 1);
        QCOMPARE(StandInServer::bodyOf(posts.first()).value("itemType").toString(), QLatin1String(itemType));
    }
}

// The desktop demo company as its user meets it: its completed orders go out as
// invoices (their customers exported first) and get their invoice files; its driver
// settlements go out as checks to the driver, the one with fuel cards booking them to
// the connection's fuel-card account.
void QBTransactionRunsTest::desktopCompanyWalk()
{
    const uint company = f.desktopCompany;
    setProvider(company, {{"generateInvoice", true}});
    const auto restore = qScopeGuard([&] { setProvider(company, {{"generateInvoice", false}}); });
    const QHash<uint, QString> linkedBefore = f.links(kInvoice, company);
    QStringList orders;
    for (const QJsonValue &row : f.server->call("GET", "orders/list?limit=0&sort=id&fields=id,status,invoicingCompanyId", {}, f.admin)
                                     .object().value("items").toArray()) {
        const uint id = uint(row.toObject().value("id").toInteger());
        if (row.toObject().value("status").toString() == QLatin1String("Completed")
            && uint(row.toObject().value("invoicingCompanyId").toInteger()) == company && !linkedBefore.contains(id) && orders.size() < 2)
            orders.append(QString::number(id));
    }
    QCOMPARE(orders.size(), 2);
    QBInvoicesProcessor invoices;
    const QBRunFixture::Run exported = f.run(invoices, [&] { invoices.process(company, orders); });
    QCOMPARE(exported.errors, QStringList());
    QCOMPARE(exported.handled.size(), 2);
    const QHash<uint, QString> linked = f.links(kInvoice, company);
    for (const QString &order : std::as_const(orders)) {
        QVERIFY(linked.contains(order.toUInt()));
        const QJsonArray files = f.server->call("GET", QStringLiteral("orders/%1/files/list").arg(order), {}, f.admin)
                                     .object().value("items").toArray();
        QVERIFY(std::any_of(files.begin(), files.end(), [](const QJsonValue &file) {
            const QString name = file.toObject().value("name").toString();
            return name.startsWith(QLatin1String("Invoice ")) && name.endsWith(QLatin1String(".pdf"));
        }));
    }

    // The saved settlements of the demo, which test runs seed on request.
    QCOMPARE(f.server->call("POST", QStringLiteral("/test-control/settlement-demo")).status, 200);
    uint checked = 0;
    uint fueled = 0;
    for (const QJsonValue &row : f.server->call("GET", "settlements/list?limit=0&sort=id&fields=id,type,invoicingCompanyId,fuelCards",
                                                {}, f.admin)
                                     .object().value("items").toArray()) {
        const QJsonObject settlement = row.toObject();
        if (uint(settlement.value("invoicingCompanyId").toInteger()) != company || settlement.value("type").toString() != "Driver")
            continue;
        (settlement.value("fuelCards").toDouble() > 0 ? fueled : checked) = uint(settlement.value("id").toInteger());
    }
    QVERIFY(checked != 0 && fueled != 0);
    QBSettlementsProcessor processor;
    const QBRunFixture::Run paid = f.run(processor, [&] {
        processor.process(company, {QString::number(checked), QString::number(fueled)});
    });
    QCOMPARE(paid.errors, QStringList());
    QVERIFY(f.links(kSettlement, company).contains(checked));
    QVERIFY(f.links(kSettlement, company).contains(fueled));
    const QString check = f.keptRequest();
    QVERIFY2(check.contains("<CheckAddRq "), qPrintable(check));
    QCOMPARE(field(inner(check, "PayeeEntityRef"), "ListID"), f.links(3, company).value(
        uint(f.server->call("GET", QStringLiteral("settlements/%1").arg(checked), {}, f.admin).object().value("driverId").toInteger())));
}

// The stand-in as ./run starts it, made on first use, and the client set up as ./run
// sets it up for it: the demo's secrets, the real tallyport without a test script,
// QuickBooks Online played by that stand-in, signed in; the case's company is the
// demo's invoicing company of that name. The settings go back with the case.
bool QBTransactionRunsTest::startAsRun(AsRunCase &run, const QString &companyName, bool fresh)
{
    if (fresh) {
        run.own = std::make_unique<StandInServer>(StandInServer::Options::asRun());
        run.demo = run.own.get();
    } else {
        if (!m_asRun)
            m_asRun = std::make_unique<StandInServer>(StandInServer::Options::asRun());
        run.demo = m_asRun.get();
    }
    StandInServer &demo = *run.demo;
    if (!demo.isRunning())
        return false;
    run.kept.set("VELQUOR_SHARED_SECRETS", demo.secretsPath().toUtf8());
    run.kept.set("TALLYPORT_STANDIN_SCRIPT", {});
    run.kept.set("VELQUOR_QBO_HOST", demo.host().toUtf8());
    run.kept.set("VELQUOR_QBO_SANDBOX_HOST", demo.host().toUtf8());
    run.session = std::make_unique<ClientSession>(demo);
    if (!run.session->signIn(demo))
        return false;
    for (const QJsonValue &row : demo.call("GET", "companies/list?limit=0&fields=id,name", {}, administratorHeaders(demo))
                                     .object().value("items").toArray()) {
        if (row.toObject().value("name").toString() == companyName)
            run.company = uint(row.toObject().value("id").toInteger());
    }
    return run.company != 0;
}

void QBTransactionRunsTest::makeCompanyFile(AsRunCase &run)
{
    run.companyFile = f.filePath(QStringLiteral("demo-company.qbw"));
    QFile empty(run.companyFile);
    QVERIFY(empty.open(QIODevice::WriteOnly | QIODevice::Truncate));
    empty.close();
    QProcess version;
    version.setStandardOutputFile(QProcess::nullDevice());
    version.start(QStringLiteral(TMS_TALLYPORT_PATH), {QStringLiteral("-v"), run.companyFile});
    QVERIFY(version.waitForFinished(30000));
    QCOMPARE(version.exitCode(), 0);
    ConfigurationManager::instance().setLocalValue(QStringLiteral("QuickBooksCompanyFile_%1").arg(run.company),
                                                   run.companyFile);
}

// What the accountant exports of the demo from the accounting page, each kind's new
// records in the page's order: invoices, settlements, parts, services, stock orders
// and work orders; false when a step did not end.
bool QBTransactionRunsTest::exportDemo(QuickBooks &controller, uint company)
{
    QSignalSpy finished(&controller, &QuickBooks::finished);
    const auto step = [&](const std::function<void()> &start) { return ran(finished, start); };
    return step([&] { controller.init(company); })
        && step([&] { controller.processInvoices(IQBProcessor::New); })
        && step([&] { controller.processSettlements(IQBProcessor::New); })
        && step([&] { controller.processParts(IQBProcessor::New); })
        && step([&] { controller.processServices(IQBProcessor::New); })
        && step([&] { controller.processStockOrders(IQBProcessor::New); })
        && step([&] { controller.processWorkOrders(IQBProcessor::New); });
}

// The records of the demo that the export takes: the new ones of each exported kind,
// and the settlement with fuel cards among them (0 when none).
QBTransactionRunsTest::DemoRecords QBTransactionRunsTest::demoRecords(QuickBooks &controller, uint company,
                                                                     const StandInServer &demo)
{
    DemoRecords records;
    QSignalSpy finished(&controller, &QuickBooks::finished);
    controller.init(company);
    if (finished.isEmpty() && !finished.wait(180000))
        return records;
    for (const QuickBooks::List list : {QuickBooks::Invoices, QuickBooks::Settlements, QuickBooks::Parts,
                                        QuickBooks::Services, QuickBooks::StockOrders, QuickBooks::WorkOrders})
        records.fresh.insert(list, controller.itemsModel(list)->selectedIds(IQBProcessor::New));
    for (const QString &id : records.fresh.value(QuickBooks::Settlements)) {
        if (demo.call("GET", QStringLiteral("settlements/%1").arg(id), {}, administratorHeaders(demo)).object()
                .value("fuelCards").toDouble() > 0)
            records.fueled = id.toUInt();
    }
    return records;
}

// After an export of the demo: nothing of the exported kinds is new but the
// settlements it refused.
void QBTransactionRunsTest::verifyNothingNew(QuickBooks &controller, uint company, const QStringList &refused)
{
    QSignalSpy finished(&controller, &QuickBooks::finished);
    controller.init(company);
    QVERIFY(!finished.isEmpty() || finished.wait(180000));
    for (const QuickBooks::List list : {QuickBooks::Invoices, QuickBooks::Parts, QuickBooks::Services,
                                        QuickBooks::StockOrders, QuickBooks::WorkOrders})
        QVERIFY2(controller.itemsModel(list)->selectedIds(IQBProcessor::New).isEmpty(), qPrintable(QString::number(list)));
    QCOMPARE(controller.settlementsItemsModel()->selectedIds(IQBProcessor::New), refused);
}

// The accountant's road through the demo as ./run starts it: the company file made
// the way ./run makes it, Northwind Brokerage Inc's new invoices, settlements and
// shop records exported from the accounting page through the real tallyport, twice.
// The first time every invoice goes out and is linked, every settlement makes its
// check or bill (the one with fuel cards books them to the connection's account), and
// the parts, services, stock and work orders go out naming what the company file
// holds; the second time the company file and the links stay as they are.
void QBTransactionRunsTest::demoDesktopBooks()
{
    AsRunCase run;
    QVERIFY2(startAsRun(run, QStringLiteral("Northwind Brokerage Inc")), qPrintable(run.demo ? run.demo->errorString() : QString()));
    const StandInServer &demo = *run.demo;
    const uint company = run.company;

    makeCompanyFile(run);
    if (QTest::currentTestFailed())
        return;
    const QString companyFile = run.companyFile;
    const auto books = [&companyFile] { return booksOf(companyFile); };
    QuickBooks controller;
    const DemoRecords records = demoRecords(controller, company, demo);
    const QStringList invoices = records.fresh.value(QuickBooks::Invoices);
    const QStringList settlements = records.fresh.value(QuickBooks::Settlements);
    const QStringList workOrders = records.fresh.value(QuickBooks::WorkOrders);
    QVERIFY(!invoices.isEmpty() && !workOrders.isEmpty() && !records.fresh.value(QuickBooks::StockOrders).isEmpty());
    QVERIFY(settlements.size() > 1);
    QVERIFY(records.fueled != 0);

    QVERIFY(exportDemo(controller, company));
    QCOMPARE(controller.error(), QString());
    const QString first = books();
    QCOMPARE(elements(first, QStringLiteral("InvoiceRet")).size(), invoices.size() + workOrders.size());
    const qsizetype checks = elements(first, QStringLiteral("CheckRet")).size();
    const qsizetype bills = elements(first, QStringLiteral("BillRet")).size();
    QVERIFY(checks > 0 && bills > 0);
    QCOMPARE(checks + bills, settlements.size());
    // The fuel cards of the settlement that holds them book to the company file's own account.
    QString fuelCards;
    for (const QString &account : elements(first, QStringLiteral("AccountRet"))) {
        if (field(account, QStringLiteral("Name")) == QLatin1String("Fuel Cards"))
            fuelCards = field(account, QStringLiteral("ListID"));
    }
    QVERIFY(!fuelCards.isEmpty());
    QVERIFY(first.contains(QStringLiteral("<ListID>%1</ListID>").arg(fuelCards)));
    QCOMPARE(elements(first, QStringLiteral("PurchaseOrderRet")).size(),
             records.fresh.value(QuickBooks::StockOrders).size());
    // The parts book to the company's own shop accounts.
    QString partsSales;
    for (const QString &account : elements(first, QStringLiteral("AccountRet"))) {
        if (field(account, QStringLiteral("Name")) == QLatin1String("Parts Sales"))
            partsSales = field(account, QStringLiteral("ListID"));
    }
    QVERIFY(!partsSales.isEmpty());
    const QStringList parts = elements(first, QStringLiteral("ItemInventoryRet"));
    QCOMPARE(parts.size(), records.fresh.value(QuickBooks::Parts).size());
    for (const QString &part : parts)
        QCOMPARE(field(part, QStringLiteral("IncomeAccountRef")).trimmed(), partsSales);
    // Each order is linked to its invoice, numbered as the order.
    verifyNothingNew(controller, company, {});
    QStringList linked;
    const QuickBooksItemsModel *exported = controller.importInvoicesItemsModel();
    for (int i = 0; i < exported->rowCount(); ++i) {
        const QString listId = exported->data(exported->index(i), QuickBooksItemsModel::QBListIdRole).toString();
        const QString number = exported->data(exported->index(i), QuickBooksItemsModel::NameRole).toString();
        QVERIFY2(first.contains(QStringLiteral("<TxnID>%1</TxnID>").arg(listId)), qPrintable(listId));
        linked.append(number);
    }
    QCOMPARE(linked.size(), invoices.size());
    for (const QString &number : std::as_const(linked))
        QVERIFY2(first.contains(QStringLiteral("<RefNumber>%1</RefNumber>").arg(number)), qPrintable(number));

    // Again: nothing new goes out, the company file stays as it is.
    QVERIFY(exportDemo(controller, company));
    QCOMPARE(controller.error(), QString());
    QCOMPARE(books(), first);
}

// The same road online: Northwind Freight LLC's new records exported to its
// QuickBooks Online books, which refuse a record naming one they do not hold, twice.
// Every invoice, part, service, stock and work order goes out; so does every
// settlement, paid to its payee's vendor, its money-code and charge lines booked to
// the accounts of the books. No record names an account the books or the connection
// do not hold, and every charge names its account. The second time the books stay
// as they are.
void QBTransactionRunsTest::demoOnlineBooks()
{
    AsRunCase run;
    QVERIFY2(startAsRun(run, QStringLiteral("Northwind Freight LLC")), qPrintable(run.demo ? run.demo->errorString() : QString()));
    const StandInServer &demo = *run.demo;
    const uint company = run.company;
    const QList<StandInServer::Header> admin = administratorHeaders(demo);
    QString provider;
    for (const QJsonValue &row : demo.call("GET", "quickbooks-providers/list", {}, admin).object().value("items").toArray()) {
        if (uint(row.toObject().value("companyId").toInteger()) == company)
            provider = QString::number(row.toObject().value("id").toInteger());
    }
    const QJsonObject token = demo.call("GET", QStringLiteral("quickbooks-providers/%1/token").arg(provider), {}, admin).object();
    const QString realm = token.value("realmId").toString();
    QVERIFY(!realm.isEmpty());
    // The records the books hold of an entity.
    const auto held = [&](const char *entity) {
        const QString statement = QStringLiteral("SELECT * FROM %1 MAXRESULTS 1000").arg(QLatin1String(entity));
        return demo.call("GET", QStringLiteral("/v3/company/%1/query?query=%2")
                                    .arg(realm, QString::fromLatin1(QUrl::toPercentEncoding(statement))),
                         {}, {{"Authorization", "Bearer " + token.value("token").toString().toUtf8()}})
            .object().value("QueryResponse").toObject().value(QLatin1String(entity)).toArray();
    };
    const auto books = [&] {
        QJsonObject all;
        for (const char *entity : {"Invoice", "Bill", "Purchase", "Item", "PurchaseOrder", "Customer", "Vendor", "Employee"})
            all.insert(QLatin1String(entity), held(entity));
        return all;
    };
    const auto added = [](const QJsonObject &after, const QJsonObject &before, const char *entity) {
        return after.value(QLatin1String(entity)).toArray().size() - before.value(QLatin1String(entity)).toArray().size();
    };

    QuickBooks controller;
    const DemoRecords records = demoRecords(controller, company, demo);
    QCOMPARE(controller.isOnline(), 1);
    const QStringList invoices = records.fresh.value(QuickBooks::Invoices);
    const QStringList settlements = records.fresh.value(QuickBooks::Settlements);
    const QStringList workOrders = records.fresh.value(QuickBooks::WorkOrders);
    QVERIFY(!invoices.isEmpty() && !settlements.isEmpty() && !workOrders.isEmpty()
            && !records.fresh.value(QuickBooks::StockOrders).isEmpty());
    const QJsonObject before = books();

    QVERIFY(exportDemo(controller, company));
    const QStringList errors = controller.error().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    static const QRegularExpression settlementError(QStringLiteral("^Settlement (\\d+)[.,]"));
    static const QRegularExpression namedAccount(QStringLiteral("AccountRef"));
    QStringList refused;
    for (const QString &error : errors) {
        const QRegularExpressionMatch match = settlementError.match(error);
        QVERIFY2(match.hasMatch(), qPrintable(error));
        QVERIFY2(!error.contains(QStringLiteral("Please fill")) && !error.contains(namedAccount), qPrintable(error));
        refused.append(match.captured(1));
    }
    refused.removeDuplicates();
    std::sort(refused.begin(), refused.end(), [](const QString &a, const QString &b) { return a.toUInt() < b.toUInt(); });
    QCOMPARE(refused, QStringList());
    const QJsonObject first = books();
    QCOMPARE(added(first, before, "Invoice"), invoices.size() + workOrders.size());
    QCOMPARE(added(first, before, "PurchaseOrder"), records.fresh.value(QuickBooks::StockOrders).size());
    QCOMPARE(added(first, before, "Item"),
             records.fresh.value(QuickBooks::Parts).size() + records.fresh.value(QuickBooks::Services).size());
    QCOMPARE(added(first, before, "Bill") + added(first, before, "Purchase"), settlements.size() - refused.size());
    // A settlement whose charges book to "Money Codes" is among them.
    bool moneyCodesBooked = false;
    QString moneyCodes;
    for (const QJsonValue &account : held("Account")) {
        if (account.toObject().value("Name").toString() == QLatin1String("Money Codes"))
            moneyCodes = account.toObject().value("Id").toString();
    }
    for (const QJsonValue &bill : first.value("Bill").toArray())
        moneyCodesBooked = moneyCodesBooked || onlineBillLines(bill.toObject()).join(u',').contains(moneyCodes + u'|');
    QVERIFY(!moneyCodes.isEmpty() && moneyCodesBooked);
    verifyNothingNew(controller, company, refused);

    // Again: nothing new goes out.
    QVERIFY(exportDemo(controller, company));
    QCOMPARE(books(), first);
}

// The accountant exports the demo's name lists to the desktop company, in one order
// or the other: every vendor, carrier, customer, driver and staff user goes in under
// a name of its own (QuickBooks keeps one list of names for all of them; a driver's
// own business goes in under its legal name, the driver under his), none nameless.
void QBTransactionRunsTest::demoNameLists_data()
{
    QTest::addColumn<QStringList>("lists");
    QTest::newRow("vendors first") << QStringList{"vendors", "carriers", "customers", "drivers", "staff"};
    QTest::newRow("people first") << QStringList{"staff", "drivers", "customers", "carriers", "vendors"};
}

void QBTransactionRunsTest::demoNameLists()
{
    QFETCH(QStringList, lists);
    // Every row on a stand-in of its own: an export links what it sends.
    AsRunCase run;
    QVERIFY2(startAsRun(run, QStringLiteral("Northwind Brokerage Inc"), true),
             qPrintable(run.demo ? run.demo->errorString() : QString()));
    makeCompanyFile(run);
    if (QTest::currentTestFailed())
        return;
    QuickBooks controller;
    QSignalSpy finished(&controller, &QuickBooks::finished);
    QVERIFY(ran(finished, [&] { controller.init(run.company); }));
    const QHash<QString, std::pair<QuickBooksItemsModel *, void (QuickBooks::*)(int)>> runs{
        {"vendors", {controller.vendorsItemsModel(), &QuickBooks::processVendors}},
        {"carriers", {controller.carriersItemsModel(), &QuickBooks::processCarriers}},
        {"customers", {controller.customersItemsModel(), &QuickBooks::processCustomers}},
        {"drivers", {controller.driversItemsModel(), &QuickBooks::processDrivers}},
        {"staff", {controller.staffItemsModel(), &QuickBooks::processStaff}}};
    qsizetype exported = 0;
    for (const QString &list : std::as_const(lists)) {
        const auto &[model, process] = runs.value(list);
        const qsizetype count = model->selectedIds(IQBProcessor::New).size();
        QVERIFY2(count > 0, qPrintable(list));
        QVERIFY(ran(finished, [&, process = process] { (controller.*process)(IQBProcessor::New); }));
        QVERIFY2(controller.error().isEmpty(), qPrintable(list + QStringLiteral(": ") + controller.error()));
        exported += count;
    }
    const QString books = booksOf(run.companyFile);
    QCOMPARE(elements(books, QStringLiteral("VendorRet")).size() + elements(books, QStringLiteral("CustomerRet")).size()
                 + elements(books, QStringLiteral("EmployeeRet")).size(),
             exported);
}

QTEST_GUILESS_MAIN(QBTransactionRunsTest)
#include "tst_qbtransactionruns.moc"
