/*
 * Checks how replies from the two QuickBooks interfaces, JSON and QBXML, are read through response
 * objects: values by path and index, the record id, and status or error fields. Fixed reply texts
 * at the top feed the _data functions. Qt Test runs such a function first, then calls the test of
 * the same name once per row, which builds a response from the row's text and compares its
 * accessors with the expected strings. Unreadable or missing content is expected to give empty
 * strings. The last test has no table and passes a shared response from a worker thread to the
 * thread running the tests.
 */
#include "gui/models/quickbooks/qbonlineresponse.h"
#include "gui/models/quickbooks/qbsdkresponse.h"
#include "testwaits.h"

#include <QPointer>
#include <QTest>
#include <QThread>

namespace {

// Mixes JSON types on purpose (text, whole and fractional numbers, boolean, null, nested object),
// because the rows below pin how each turns into a string. The "time" member sits beside the
// entity, not inside it.
const QString kCustomerReply = QStringLiteral(
    R"({"Customer":{"DisplayName":"Acme","Id":"58","SyncToken":"3","Balance":1234567,"Rate":0.1,"Count":2,)"
    R"("Taxable":true,"Notes":null,"BillAddr":{"City":"Dayton"}},"time":"2024-05-06T10:00:00.000-07:00"})");
// Only the first invoice has lines, so an index of 2 or 3 on Line and Amount must be resolved
// inside invoice 130, not by moving to the second invoice.
const QString kQueryReply = QStringLiteral(
    R"({"QueryResponse":{"maxResults":2,"startPosition":1,"Invoice":[)"
    R"({"Id":"130","Line":[{"Amount":10.5},{"Amount":20}]},{"Id":"131"}]},"time":"x"})");
const QString kFaultReply = QStringLiteral(
    R"({"Fault":{"Error":[{"Message":"Duplicate Name Exists Error","Detail":"The name supplied already exists.",)"
    R"("code":"6240"}],"type":"ValidationFault"},"time":"x"})");
const QString kFaultNoDetail = QStringLiteral(
    R"({"Fault":{"Error":[{"Message":"Stale Object Error","Detail":"","code":5010}]},"time":"x"})");

// Wraps a response start tag and its records in a complete QBXML document. The closing name is
// taken from the start tag: the part before the first space, without its "<". For example,
// <CustomerQueryRs requestID="..."> gives CustomerQueryRs, hence </CustomerQueryRs>.
QString sdkDocument(const QString &response, const QString &records)
{
    return QStringLiteral(R"(<?xml version="1.0" ?><QBXML><QBXMLMsgsRs>)") + response + records
        + QStringLiteral("</") + response.section(QLatin1Char(' '), 0, 0).mid(1) + QStringLiteral("></QBXMLMsgsRs></QBXML>");
}

const QString kCustomerRs = QStringLiteral(
    R"(<CustomerQueryRs requestID="requestID_512" statusCode="0" statusSeverity="Info" statusMessage="Status OK">)");
// The first record holds a second ListID inside ParentRef, so a lookup that merely counted ListID
// elements would return P-1 for index 2 instead of 80000002-1.
const QString kTwoCustomers = QStringLiteral(
    "<CustomerRet><ListID>80000001-1</ListID><EditSequence>1600</EditSequence><Name>A &amp; B</Name>"
    "<BillAddress><Addr1>A</Addr1><City>Dayton</City></BillAddress>"
    "<ParentRef>outer<ListID>P-1</ListID></ParentRef></CustomerRet>"
    "<CustomerRet><ListID>80000002-1</ListID><Name>C</Name><BillAddress><City>Reno</City></BillAddress></CustomerRet>");

} // namespace

// Hands a response from a worker thread to the GUI thread, as the senders do.
class ResponseEmitter : public QObject
{
    Q_OBJECT

signals:
    // A queued connection copies the argument into an event, so the shared pointer keeps the
    // response alive until the receiver has run.
    void finished(QBResponseShared response);
};

class QBResponsesTest : public QObject
{
    Q_OBJECT

private slots:
    void online_data();
    void online();
    void onlineStatus_data();
    void onlineStatus();
    void sdk_data();
    void sdk();
    void sdkAttributes_data();
    void sdkAttributes();
    void queuedBetweenThreads();
};

void QBResponsesTest::online_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("expected");
    // Paths start inside the entity: "Id" is looked up within Customer, whose own name is not part
    // of the path.
    QTest::newRow("id of the entity object") << kCustomerReply << QStringList{"Id"} << 1 << "58";
    QTest::newRow("sync token") << kCustomerReply << QStringList{"SyncToken"} << 1 << "3";
    QTest::newRow("nested object") << kCustomerReply << QStringList{"BillAddr", "City"} << 1 << "Dayton";
    QTest::newRow("small number") << kCustomerReply << QStringList{"Count"} << 1 << "2";
    QTest::newRow("fraction") << kCustomerReply << QStringList{"Rate"} << 1 << "0.1";
    // Numbers come out with six significant digits, so 1234567 turns into 1.23457e+06 and the last
    // digits are lost. Count 2 and Rate 0.1 are short enough to stay as written.
    QTest::newRow("large number, 6 digits") << kCustomerReply << QStringList{"Balance"} << 1 << "1.23457e+06";
    QTest::newRow("boolean") << kCustomerReply << QStringList{"Taxable"} << 1 << "";
    QTest::newRow("null") << kCustomerReply << QStringList{"Notes"} << 1 << "";
    QTest::newRow("object") << kCustomerReply << QStringList{"BillAddr"} << 1 << "";
    QTest::newRow("missing") << kCustomerReply << QStringList{"Email"} << 1 << "";
    QTest::newRow("missing on the way") << kCustomerReply << QStringList{"ShipAddr", "City"} << 1 << "";
    QTest::newRow("time is passed over") << kCustomerReply << QStringList{"time"} << 1 << "";
    // Indexes count from 1; 0 selects nothing, even where the member exists.
    QTest::newRow("index 0") << kCustomerReply << QStringList{"Id"} << 0 << "";
    QTest::newRow("query, first record") << kQueryReply << QStringList{"Id"} << 1 << "130";
    QTest::newRow("query, paging members passed over") << kQueryReply << QStringList{"maxResults"} << 1 << "";
    // The index picks the element of the Line array: 1 would give 10.5, 2 gives 20.
    QTest::newRow("array element 2") << kQueryReply << QStringList{"Line", "Amount"} << 2 << "20";
    // An index past the end of an inner array falls back to its first element, here 10.5 from two
    // lines. The desktop reply differs: there an index past the last record gives an empty string.
    QTest::newRow("array shorter than index") << kQueryReply << QStringList{"Line", "Amount"} << 3 << "10.5";
    QTest::newRow("array, index 0") << kQueryReply << QStringList{"Line", "Amount"} << 0 << "";
    QTest::newRow("not JSON") << "<html>Bad gateway</html>" << QStringList{"Id"} << 1 << "";
    QTest::newRow("empty") << "" << QStringList{"Id"} << 1 << "";
    QTest::newRow("top-level array") << R"([{"Id":"1"}])" << QStringList{"Id"} << 1 << "";
    // The first 40 characters end right after the opening quote of the Id value. The JSON is
    // incomplete, so nothing is read from it.
    QTest::newRow("cut off") << kCustomerReply.left(40) << QStringList{"Id"} << 1 << "";
    QTest::newRow("empty entity array") << R"({"QueryResponse":{"Customer":[]}})" << QStringList{"Id"} << 1 << "";
    QTest::newRow("entity is a text") << R"({"Customer":"58","time":"x"})" << QStringList{"Id"} << 1 << "";
    // Unlike an entity name, "Fault" must be named in the path.
    QTest::newRow("fault kept reachable") << kFaultReply << QStringList{"Fault", "type"} << 1 << "ValidationFault";
    QTest::newRow("empty path") << kCustomerReply << QStringList{} << 1 << "";
}

void QBResponsesTest::online()
{
    QFETCH(QString, text);
    QFETCH(QStringList, path);
    QFETCH(int, index);
    QFETCH(QString, expected);
    const QBOnlineResponse response(text);
    QCOMPARE(response.valueAt(path, index), expected);
    // value(name) has to agree with valueAt for a one-name path at index 1; rows with longer or
    // empty paths, or another index, have no such counterpart.
    if (path.size() == 1 && index == 1)
        QCOMPARE(response.value(path.first()), expected);
    QVERIFY(response.isOnline());
    // The original text must stay available unchanged, also when it could not be parsed.
    QCOMPARE(response.text(), text);
}

void QBResponsesTest::onlineStatus_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("message");
    QTest::newRow("created record") << kCustomerReply << "58" << "" << "";
    // The Detail text wins over Message when both are filled.
    QTest::newRow("fault with detail") << kFaultReply << "" << "6240" << "The name supplied already exists.";
    // With an empty Detail the Message is used, and a code sent as a JSON number reads the same as
    // one sent as text.
    QTest::newRow("fault, empty detail, numeric code") << kFaultNoDetail << "" << "5010" << "Stale Object Error";
    // Faults of an unexpected shape must yield empty fields rather than fail.
    QTest::newRow("fault as array of texts") << R"({"Fault":["a","b"],"time":"x"})" << "" << "" << "";
    QTest::newRow("error as array of numbers") << R"({"Fault":{"Error":[1,2]}})" << "" << "" << "";
    QTest::newRow("not JSON") << "Service Unavailable" << "" << "" << "";
}

void QBResponsesTest::onlineStatus()
{
    QFETCH(QString, text);
    QFETCH(QString, id);
    QFETCH(QString, code);
    QFETCH(QString, message);
    const QBOnlineResponse response(text);
    QCOMPARE(response.id(), id);
    QCOMPARE(response.statusCode(), code);
    QCOMPARE(response.errorMessage(), message);
}

void QBResponsesTest::sdk_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("expected");
    const QString two = sdkDocument(kCustomerRs, kTwoCustomers);
    QTest::newRow("first record") << two << QStringList{"ListID"} << 1 << "80000001-1";
    // For desktop replies the index selects the record, not an element within it.
    QTest::newRow("second record") << two << QStringList{"ListID"} << 2 << "80000002-1";
    QTest::newRow("past the last") << two << QStringList{"ListID"} << 3 << "";
    QTest::newRow("escaped text") << two << QStringList{"Name"} << 1 << "A & B";
    QTest::newRow("nested path") << two << QStringList{"BillAddress", "City"} << 2 << "Reno";
    QTest::newRow("names need not be direct children") << two << QStringList{"ParentRef", "ListID"} << 1 << "P-1";
    // Only the text ahead of the nested ListID counts, so the result is "outer" without "P-1".
    QTest::newRow("text before the first child") << two << QStringList{"ParentRef"} << 1 << "outer";
    QTest::newRow("index 0") << two << QStringList{"ListID"} << 0 << "";
    QTest::newRow("response element is no record")
        << sdkDocument(kCustomerRs, QString()) << QStringList{"CustomerQueryRs"} << 1 << "";
    // Elements completed before the cut are still returned, unlike the cut-off JSON reply, which
    // gives nothing.
    QTest::newRow("cut off inside the record, before the cut")
        << two.left(two.indexOf(QLatin1String("<Name>"))) << QStringList{"EditSequence"} << 1 << "1600";
    QTest::newRow("cut off inside the record, after the cut")
        << two.left(two.indexOf(QLatin1String("<Name>"))) << QStringList{"Name"} << 1 << "";
    // The document ends in "Day"; an element whose end tag is missing yields an empty string, not
    // the partial text.
    QTest::newRow("cut off mid-text") << two.left(two.indexOf(QLatin1String("Dayton")) + 3)
                                      << QStringList{"BillAddress", "City"} << 1 << "";
    QTest::newRow("not XML") << "Service Unavailable" << QStringList{"ListID"} << 1 << "";
    QTest::newRow("empty") << "" << QStringList{"ListID"} << 1 << "";
}

void QBResponsesTest::sdk()
{
    QFETCH(QString, text);
    QFETCH(QStringList, path);
    QFETCH(int, index);
    QFETCH(QString, expected);
    const QBSdkResponse response(text);
    QCOMPARE(response.valueAt(path, index), expected);
    QVERIFY(!response.isOnline());
}

void QBResponsesTest::sdkAttributes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("requestId");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("severity");
    QTest::addColumn<QString>("message");
    const QString two = sdkDocument(kCustomerRs, kTwoCustomers);
    QTest::newRow("list record") << two << "80000001-1" << "requestID_512" << "0" << "Info" << "Status OK";
    // Transactions carry a TxnID instead of a ListID, and id() has to find either one. A missing
    // requestID reads as empty, and entities in attributes are decoded.
    QTest::newRow("transaction record")
        << sdkDocument(QStringLiteral(R"(<InvoiceAddRs statusCode="3100" statusSeverity="Error" statusMessage="Bad &quot;ref&quot;">)"),
                       QStringLiteral("<InvoiceRet><TxnID>1A2-99</TxnID></InvoiceRet>"))
        << "1A2-99" << "" << "3100" << "Error" << "Bad \"ref\"";
    QTest::newRow("no attributes") << sdkDocument(QStringLiteral("<CustomerAddRs>"), QString()) << "" << "" << ""
                                   << "" << "";
    QTest::newRow("cut off in the record") << two.left(two.indexOf(QLatin1String("<EditSequence>"))) << "80000001-1"
                                           << "requestID_512" << "0" << "Info" << "Status OK";
    // requestID and statusCode are complete here, but their start tag is not, so neither is
    // reported.
    QTest::newRow("cut off in the response element") << two.left(two.indexOf(QLatin1String("statusSeverity")))
                                                     << "" << "" << "" << "" << "";
    QTest::newRow("not XML") << "{\"a\":1}" << "" << "" << "" << "" << "";
    QTest::newRow("empty") << "" << "" << "" << "" << "" << "";
}

void QBResponsesTest::sdkAttributes()
{
    QFETCH(QString, text);
    QFETCH(QString, id);
    QFETCH(QString, requestId);
    QFETCH(QString, code);
    QFETCH(QString, severity);
    QFETCH(QString, message);
    const QBSdkResponse response(text);
    QCOMPARE(response.id(), id);
    QCOMPARE(response.requestId(), requestId);
    QCOMPARE(response.statusCode(), code);
    QCOMPARE(response.statusSeverity(), severity);
    QCOMPARE(response.statusMessage(), message);
}

// A desktop response made on a worker arrives whole through a queued signal and is
// deleted once the last holder lets it go.
void QBResponsesTest::queuedBetweenThreads()
{
    ResponseEmitter emitter;
    QThread worker;
    emitter.moveToThread(&worker);
    // Observes the response without owning it and turns null when the object is destroyed, which
    // makes the deletion visible below.
    QPointer<QBResponse> received;
    QString receivedStatus;
    QObject receiver;
    connect(&emitter, &ResponseEmitter::finished, &receiver,
            [&](QBResponseShared response) {
                // A failed QCOMPARE leaves only this lambda; receivedStatus then stays empty and
                // the wait below fails too.
                QCOMPARE(QThread::currentThread(), qApp->thread());
                received = response.data();
                receivedStatus = response->statusCode();
            },
            Qt::QueuedConnection);
    worker.start();
    const QString document = sdkDocument(kCustomerRs, kTwoCustomers);
    // The emitter lives in the worker thread, so this call is queued and the response is both
    // created and emitted there. The lambda refers to the local document, which must outlive it.
    QMetaObject::invokeMethod(&emitter, [&] {
        emit emitter.finished(QBResponseShared(new QBSdkResponse(document)));
    });
    QTRY_COMPARE(receivedStatus, QStringLiteral("0"));
    worker.quit();
    worker.wait();
    // Retries while processing events, since the deletion need not have happened by the time the
    // status arrives.
    QTRY_VERIFY(received.isNull());

    // The type must be registered under exactly this name for lookups by name to find it.
    QVERIFY(QMetaType::fromName("QBResponseShared").isValid());
    // The variant holds the only reference. Reading it as a QObject pointer and casting back shows
    // that the concrete class survives the trip through QVariant.
    const QVariant asVariant = QVariant::fromValue(QBResponseShared(new QBOnlineResponse(kCustomerReply)));
    QVERIFY(qobject_cast<QBOnlineResponse *>(asVariant.value<QObject *>()));
}

// Runs the tests with a QCoreApplication, so no display is needed; its event loop support delivers
// the queued signal. The moc include follows because the Q_OBJECT classes are defined in this
// source file.
QTEST_GUILESS_MAIN(QBResponsesTest)
#include "tst_qbresponses.moc"
