// The import reads whole desktop answers and every export goes through the
// online sender: reading should cost about one pass of Qt's XML reader over the
// same text, and a sent record about a bare POST of the same body.
#include "benchapplication.h"
#include "benchsignin.h"
#include "ratioreporter.h"

#include "gui/models/quickbooks/qbcustomer.h"
#include "gui/models/quickbooks/qbimportreaders.h"
#include "gui/models/quickbooks/qbonlinerequestsender.h"
#include "gui/models/quickbooks/qbsdkresponse.h"
#include "gui/tools/quickbooks/quickbooksconfig.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QXmlStreamReader>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

// Only the presence of the variable is tested, so an empty value or 0 also counts as set; main
// then asks for 5 adds per online case instead of 300.
bool smoke()
{
    return qEnvironmentVariableIsSet("TMS_BENCH_SMOKE");
}

// A desktop customer query answer of 1,000 records.
QString thousandCustomers()
{
    QString records;
    for (int i = 0; i < 1000; ++i) {
        // arg(i) fills every %1 of the record in one call: record 7 gets ListID 80007-1600000000,
        // Customer 7 and phone (937) 555-7. The escaped ampersand in Name gives each reader an
        // entity to decode per record.
        records += QStringLiteral(
            "<CustomerRet><ListID>8000%1-1600000000</ListID><TimeCreated>2024-01-02T10:00:00-05:00</TimeCreated>"
            "<EditSequence>1600000000</EditSequence><Name>Customer %1 &amp; Sons</Name><FullName>Customer %1</FullName>"
            "<IsActive>true</IsActive><ClassRef><ListID>C-1</ListID><FullName>East</FullName></ClassRef>"
            "<CompanyName>Customer %1 Freight</CompanyName><FirstName>Ann</FirstName><LastName>Lee</LastName>"
            "<BillAddress><Addr1>Customer %1 Freight</Addr1><Addr2>%1 Harbor Pkwy</Addr2><City>Dayton</City>"
            "<State>OH</State><PostalCode>45402</PostalCode><Country>US</Country></BillAddress>"
            "<ShipToAddress><Name>Dock</Name><Addr1>%1 Dock Rd</Addr1><City>Dayton</City></ShipToAddress>"
            "<Phone>(937) 555-%1</Phone><Email>ap%1@customer.example</Email>"
            "<TermsRef><ListID>T-1</ListID><FullName>Net 30</FullName></TermsRef></CustomerRet>").arg(i);
    }
    return QStringLiteral("<?xml version=\"1.0\" ?><QBXML><QBXMLMsgsRs><CustomerQueryRs requestID=\"\" statusCode=\"0\" "
                          "statusSeverity=\"Info\" statusMessage=\"Status OK\">")
        + records + QStringLiteral("</CustomerQueryRs></QBXMLMsgsRs></QBXML>");
}

// State shared by the two online cases. main must fill server and config before the benchmarks
// run, because addWithBarePost dereferences server and the sender is handed the address of config.
struct Online
{
    std::unique_ptr<StandInServer> server;
    QuickBooksConfig config;
    QNetworkAccessManager bare;
    int serial = 0;
};

Online &online()
{
    // Built on the first call, which main makes once its BenchApplication exists, so the network
    // manager inside is not created ahead of the application.
    static Online o;
    return o;
}

void readCustomerAnswer(benchmark::State &state)
{
    // Built outside the loop, so generating the text and constructing the response are not part of
    // the measured time.
    const QBResponseShared response(new QBSdkResponse(thousandCustomers()));
    for (auto _ : state) {
        // The raw pointers belong to this loop. qDeleteAll frees them before the next pass, and
        // that cost is measured too.
        const QList<QBCustomer *> customers = readCustomers(response);
        benchmark::DoNotOptimize(customers.size());
        qDeleteAll(customers);
    }
}

void passWithQt(benchmark::State &state)
{
    const QString text = thousandCustomers();
    for (auto _ : state) {
        qsizetype tokens = 0;
        QXmlStreamReader reader(text);
        // atEnd() also turns true on a parse error, so the text has to stay well-formed for the
        // pass to cover all of it.
        while (!reader.atEnd()) {
            reader.readNext();
            ++tokens;
        }
        benchmark::DoNotOptimize(tokens);
    }
}

std::unique_ptr<QBCustomer> nextCustomer()
{
    auto customer = std::make_unique<QBCustomer>();
    // The serial is shared by both online cases, so names do not repeat within a run: with 300
    // adds each, the sender takes Bench 1 to Bench 300 and the bare POST goes on from Bench 301.
    // Both build the customer inside the timed loop, which adds the same cost to each side.
    customer->name = QStringLiteral("Bench %1").arg(++online().serial);
    customer->companyName = customer->name;
    customer->city = QStringLiteral("Dayton");
    return customer;
}

void addThroughSender(benchmark::State &state)
{
    // One sender serves all iterations, so its construction is not timed.
    QBOnlineRequestSender sender;
    sender.setConfig(&online().config);
    for (auto _ : state) {
        auto customer = nextCustomer();
        // A new loop per add takes its connection with it when it is destroyed, so quit slots do
        // not pile up on the long-lived sender. The signal has to arrive while exec() runs, as a
        // quit() before that has no effect.
        QEventLoop loop;
        QObject::connect(&sender, &IQBRequestSender::finished, &loop, &QEventLoop::quit);
        sender.send(customer.get());
        loop.exec();
        if (!sender.errorText().isEmpty())
            state.SkipWithError(sender.errorText().toStdString().c_str());
    }
}

void addWithBarePost(benchmark::State &state)
{
    Online &o = online();
    const QUrl url(o.server->host() + QStringLiteral("/v3/company/%1/customer").arg(o.config.realmId));
    for (auto _ : state) {
        auto customer = nextCustomer();
        QNetworkRequest request(url);
        request.setRawHeader("Authorization", "Bearer " + o.config.token.toUtf8());
        request.setRawHeader("Accept", "application/json");
        request.setRawHeader("Content-Type", "application/json;charset=UTF-8");
        QNetworkReply *reply = o.bare.post(request, customer->onlineBody().toUtf8());
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        // A request that got no HTTP answer has no status attribute, which converts to 0 and so
        // fails here as well.
        if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200)
            state.SkipWithError("the bare POST failed");
        // Deletion waits for an event loop to run, normally the one in the next iteration.
        reply->deleteLater();
    }
}

} // namespace

int main(int argc, char **argv)
{
    BenchApplication app(argc, argv);
    qputenv("TMS_SERVER_BIN", TMS_SERVER_BIN_PATH);
    Online &o = online();
    o.server = std::make_unique<StandInServer>();
    if (!o.server->isRunning()) {
        std::fprintf(stderr, "The stand-in did not start: %s\n", qPrintable(o.server->errorString()));
        return 1;
    }
    const QJsonObject granted = signInBenchClient(*o.server);
    const auto headers = StandInServer::sessionHeaders(granted);
    const QJsonArray providers =
        o.server->call("GET", QStringLiteral("quickbooks-providers/list"), {}, headers).object().value("items").toArray();
    // The path needs the numeric id as text: id 3 leads to quickbooks-providers/3/token.
    const QString providerId = QString::number(providers.first().toObject().value("id").toInteger());
    const QJsonObject token =
        o.server->call("GET", QStringLiteral("quickbooks-providers/%1/token").arg(providerId), {}, headers).object();
    o.config.token = token.value("token").toString();
    o.config.realmId = token.value("realmId").toString();
    o.config.id = providerId;
    o.config.type = QuickBooksConfig::Online;
    qputenv("VELQUOR_QBO_HOST", o.server->host().toUtf8());

    // A fixed count makes both online cases send equally many records; otherwise the library would
    // choose a count for each from its speed.
    const int adds = smoke() ? 5 : 300;
    benchmark::RegisterBenchmark("readCustomers of a 1,000-record desktop answer", readCustomerAnswer)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("one QXmlStreamReader pass over it", passWithQt)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("online add through the sender", addThroughSender)
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(adds);
    benchmark::RegisterBenchmark("bare QNetworkAccessManager POST of the same body", addWithBarePost)
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(adds);

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto ratio = [&reporter](const char *a, const char *b) {
        // The names passed in must match the keys the reporter stores. A base time of zero yields
        // 0.00 instead of a division by zero, so 0.00 means nothing was measured; 30 ms over 20 ms
        // gives 1.50.
        const double below = reporter.seconds[b];
        return below > 0 ? reporter.seconds[a] / below : 0.0;
    };
    // The limits are only printed: a higher ratio does not change the exit code.
    std::printf("\nreadCustomers / QXmlStreamReader pass: %.2f (at most 1.5)\n",
                ratio("readCustomers of a 1,000-record desktop answer", "one QXmlStreamReader pass over it"));
    std::printf("sender add / bare POST: %.2f (at most 2)\n",
                ratio("online add through the sender", "bare QNetworkAccessManager POST of the same body"));
    // Online is a static that outlives main's locals, so the server is stopped here while the
    // application still exists.
    o.server.reset();
    return 0;
}
