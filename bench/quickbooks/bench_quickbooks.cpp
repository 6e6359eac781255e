// The accounting export renders one document per record and reads every answer;
// both should cost about what Qt's own XML writer and reader cost for the same text.
#include "gui/models/quickbooks/qbcustomer.h"
#include "gui/models/quickbooks/qbsdkresponse.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// The benchmark names in main spell this number out as 10,000, so a change here has to be made
// there too.
constexpr int kRounds = 10000;

// Seconds per kRounds calls, written by timeRounds and read by main after the run. A case that did
// not run leaves its 0, which main tests before dividing.
struct Figures
{
    double render = 0;
    double writer = 0;
    double valueAt = 0;
    double reader = 0;
};

Figures &figures()
{
    static Figures f;
    return f;
}

void fill(QBCustomer &c)
{
    // The ampersand here and the angle brackets in companyName make the writer escape text. Each
    // value is shorter than the limit writeWithQt cuts it to, so left() drops nothing.
    c.name = QStringLiteral("Acme & Sons Freight");
    c.active = QStringLiteral("true");
    c.companyName = QStringLiteral("Acme & Sons Freight <East>");
    c.address = QStringLiteral("1200 Harbor Industrial Pkwy");
    c.city = QStringLiteral("Dayton");
    c.state = QStringLiteral("OH");
    c.postalCode = QStringLiteral("45402");
    c.country = QStringLiteral("US");
    c.phone = QStringLiteral("937-555-0100");
    c.email = QStringLiteral("payables@acme-sons.example");
    c.terms = QStringLiteral("Net 30");
}

// The same elements as the customer's add document, written by QXmlStreamWriter.
QString writeWithQt(const QBCustomer &c)
{
    QString out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument();
    w.writeProcessingInstruction(QStringLiteral("qbxml"), QStringLiteral("version=\"13.0\" "));
    w.writeStartElement(QStringLiteral("QBXML"));
    w.writeStartElement(QStringLiteral("QBXMLMsgsRq"));
    w.writeAttribute(QStringLiteral("onError"), QStringLiteral("stopOnError"));
    w.writeStartElement(QStringLiteral("CustomerAddRq"));
    w.writeAttribute(QStringLiteral("requestID"), QStringLiteral("requestID_500"));
    w.writeStartElement(QStringLiteral("CustomerAdd"));
    // The cut comes before the escaping, so the limit counts plain characters. The 26 characters
    // of companyName pass whole under 41, though they take 36 once the ampersand and both brackets
    // are escaped.
    w.writeTextElement(QStringLiteral("Name"), c.name.left(41));
    w.writeTextElement(QStringLiteral("IsActive"), c.active);
    w.writeTextElement(QStringLiteral("CompanyName"), c.companyName.left(41));
    w.writeStartElement(QStringLiteral("BillAddress"));
    // The company name fills the first address line, which moves the street to Addr2.
    w.writeTextElement(QStringLiteral("Addr1"), c.companyName.left(41));
    w.writeTextElement(QStringLiteral("Addr2"), c.address.left(41));
    w.writeTextElement(QStringLiteral("City"), c.city.left(31));
    w.writeTextElement(QStringLiteral("State"), c.state.left(21));
    w.writeTextElement(QStringLiteral("PostalCode"), c.postalCode.left(13));
    w.writeTextElement(QStringLiteral("Country"), c.country.left(31));
    // Closes BillAddress, so that Phone and the elements after it become its siblings instead of
    // its children.
    w.writeEndElement();
    w.writeTextElement(QStringLiteral("Phone"), c.phone.left(21));
    w.writeTextElement(QStringLiteral("Email"), c.email.left(1023));
    w.writeStartElement(QStringLiteral("TermsRef"));
    w.writeTextElement(QStringLiteral("FullName"), c.terms);
    // Also closes the five elements still open: TermsRef, CustomerAdd, CustomerAddRq, QBXMLMsgsRq
    // and QBXML.
    w.writeEndDocument();
    return out;
}

// A query answer with one record of 40 elements.
QString answer()
{
    QString record;
    // Field0 to Field37 make 38 elements; Email and the enclosing CustomerRet bring the count to
    // 40. Email comes last, so a search from the front passes every field first.
    for (int i = 0; i < 38; ++i)
        record += QStringLiteral("<Field%1>value %1 &amp; more</Field%1>").arg(i);
    return QStringLiteral("<?xml version=\"1.0\" ?><QBXML><QBXMLMsgsRs><CustomerQueryRs requestID=\"requestID_7\" "
                          "statusCode=\"0\" statusSeverity=\"Info\" statusMessage=\"Status OK\"><CustomerRet>")
        + record + QStringLiteral("<Email>ap@acme.example</Email></CustomerRet></CustomerQueryRs></QBXMLMsgsRs></QBXML>");
}

// Times kRounds calls of round once per iteration and keeps the time in figure.
template<typename Round>
void timeRounds(benchmark::State &state, double &figure, Round round)
{
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        // Adding up what the rounds return and handing the sum to DoNotOptimize keeps the compiler
        // from dropping the calls as unused.
        qsizetype sum = 0;
        for (int i = 0; i < kRounds; ++i)
            sum += round();
        benchmark::DoNotOptimize(sum);
        // SetIterationTime expects seconds: 250,000,000 ns become 0.25, or 25 microseconds per
        // round. Each iteration overwrites the figure, so the last one is what main prints.
        figure = timer.nsecsElapsed() / 1e9;
        state.SetIterationTime(figure);
    }
}

void renderCustomers(benchmark::State &state)
{
    QBCustomer customer;
    fill(customer);
    // The customer is filled once beforehand; each round builds a document, takes its size and
    // frees it, all within the timing.
    timeRounds(state, figures().render, [&] { return customer.desktopRequest().size(); });
}

void writeCustomers(benchmark::State &state)
{
    QBCustomer customer;
    fill(customer);
    timeRounds(state, figures().writer, [&] { return writeWithQt(customer).size(); });
}

void readValues(benchmark::State &state)
{
    // One response serves all rounds, so its construction stays outside the figure and only the
    // valueAt calls are timed.
    const QBSdkResponse response(answer());
    const QStringList path{QStringLiteral("Email")};
    timeRounds(state, figures().valueAt, [&] { return response.valueAt(path, 1).size(); });
}

void readWithQt(benchmark::State &state)
{
    const QString text = answer();
    timeRounds(state, figures().reader, [&] {
        qsizetype tokens = 0;
        // A reader that has reached the end yields no more tokens, so each round needs a new one
        // and its setup is part of the figure.
        QXmlStreamReader reader(text);
        while (!reader.atEnd()) {
            reader.readNext();
            ++tokens;
        }
        return tokens;
    });
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The repetition happens inside timeRounds, so one iteration is enough. UseManualTime makes
    // the library report the time set there instead of its own clock.
    benchmark::RegisterBenchmark("10,000 customer add documents", renderCustomers)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark("10,000 customer documents by QXmlStreamWriter", writeCustomers)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark("10,000 valueAt reads of a 40-element answer", readValues)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark("10,000 QXmlStreamReader passes over it", readWithQt)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const Figures &f = figures();
    // Both figures cover the same number of rounds, so they divide directly: 0.30 s over 0.20 s
    // prints 1.50. The limits in brackets are text only and do not affect the exit code.
    std::printf("\nrendering / QXmlStreamWriter: %.2f (under 2)\n", f.writer > 0 ? f.render / f.writer : 0.0);
    std::printf("valueAt / QXmlStreamReader: %.2f (under 1.5)\n", f.reader > 0 ? f.valueAt / f.reader : 0.0);
    return 0;
}
