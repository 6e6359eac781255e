// The fuel-tax report's fleet totals over 300 trucks of 60 states each: the
// report's queued step per truck (the by-state sums rounded after every truck and
// the fleet tables) against summing the same figures, read from the same truck
// tables, into a hash. The ratio of the two is printed at the end.
// The drivers report's reply of 50,000 lines: from its last byte to the three
// tables filled (the parse on the reply's thread and processResult), against
// QJsonDocument::fromJson of the same bytes alone.
#include "benchapplication.h"
#include "ratioreporter.h"

#include "core/app/constants.h"
#include "core/network/httpresult.h"
#include "core/network/httpresultparser.h"
#include "gui/models/pickers/multicomboboxmodel.h"
#include "gui/models/reports/driversreportslistmodel.h"
#include "gui/models/reports/iftatruckmodel.h"
#include "gui/models/reports/iftatruckslistmodel.h"
#include "gui/models/tables/tablemodel.h"

#include <QCoreApplication>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <memory>

namespace {

constexpr int kTrucks = 300;
constexpr int kStates = 60;

// Created by fillReport and deleted at the end of main. Both IFTA cases dereference it, so
// fillReport has to run before the benchmarks.
IFTATrucksListModel *report = nullptr;

QStringList stateCodes()
{
    QStringList codes = usStates().keys();
    for (const char *province : {"AB", "BC", "ON", "QC"})
        codes.append(QLatin1String(province));
    // Caps the list at kStates; a shorter list stays as it is, which is why fillReport loops over
    // codes.size() and not over kStates.
    return codes.mid(0, kStates);
}

void fillReport()
{
    report = new IFTATrucksListModel;
    const QStringList codes = stateCodes();
    for (int t = 1; t <= kTrucks; ++t) {
        report->addItem(QString::number(t), QStringLiteral("T%1").arg(t));
        QVariantList rows;
        for (int s = 0; s < codes.size(); ++s) {
            // The remainder spreads the miles without random numbers, so every run sees the same
            // data. Truck 1 with s = 2 gets 100 + 59 + 0.246 = 159.246 miles; the fraction gives
            // the rounding something to do.
            const double miles = 100.0 + (t * 37 + s * 11) % 900 + 0.123 * s;
            const double taxable = miles / 6.3;
            // Where t + s is a multiple of 3 nothing was bought and the net equals the full
            // taxable gallons; elsewhere a fifth of them remains. Truck 1 with s = 2 is such a
            // zero case.
            const double bought = (t + s) % 3 ? taxable * 0.8 : 0.0;
            rows.append(QVariantMap{{"state", codes.at(s)}, {"distanceDriven", miles}, {"taxableGallons", taxable},
                                    {"boughtGallons", bought}, {"netTaxableGallons", taxable - bought},
                                    {"taxRate", 0.2 + s / 1000.0}, {"taxSurchargeRate", s % 5 ? 0.0 : 0.01},
                                    {"tax", (taxable - bought) * 0.2}});
        }
        // The model is looked up by the same id string that addItem received. The cast is needed
        // for the setTruckReport and applyStates calls below.
        auto *truck = qobject_cast<IFTATruckModel *>(report->truckModel(QString::number(t)));
        truck->setTruckReport(rows);
        truck->applyStates({});
    }
    // Runs the steps queued while filling, so that they do not land in the first timed iteration.
    QCoreApplication::processEvents();
}

// The page's state selection refills every truck table; the fleet totals follow
// in the queued steps, which are what is timed.
void reportTotals(benchmark::State &state)
{
    MultiComboBoxModel *states = report->statesModel();
    int texas = 0;
    for (int i = 0; i < states->rowCount(); ++i) {
        if (states->index(i).data(MultiComboBoxModel::ValueRole).toString() == QStringLiteral("TX"))
            texas = i;
    }
    for (auto _ : state) {
        state.PauseTiming();
        // Texas alone, settled; then every state again, whose totals are timed.
        states->setData(states->index(texas), true, MultiComboBoxModel::CheckedRole);
        QCoreApplication::processEvents();
        // Unchecking Texas stays in the paused part, so the work setData does at once is not
        // measured. No events may be processed between this line and ResumeTiming, or the queued
        // steps would run untimed.
        states->setData(states->index(texas), false, MultiComboBoxModel::CheckedRole);
        state.ResumeTiming();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(report->milesTotal());
    }
    // Checked once after the loop, so the test costs no measured time.
    if (report->totalModel()->rowCount() != 1)
        state.SkipWithError("the totals row is missing");
}

void hashSums(benchmark::State &state)
{
    for (auto _ : state) {
        // Declared inside the loop, so each iteration starts from an empty hash and pays for its
        // growth.
        QHash<QString, std::array<double, 5>> sums;
        double miles = 0;
        for (int t = 1; t <= kTrucks; ++t) {
            TableModel *truck = report->truckModel(QString::number(t));
            for (int row = 0; row < truck->rowCount(); ++row) {
                const QList<QVariant> values = truck->rowData(row);
                // A state seen for the first time is inserted with five zeros, so the sums need no
                // separate setup.
                std::array<double, 5> &entry = sums[values.at(0).toString()];
                // Columns 1 to 4 go to entries 0 to 3 and column 7 to entry 4, so a row must hold
                // at least eight values. Column 1 is also added to the overall miles.
                for (int i = 0; i < 4; ++i)
                    entry[i] += values.at(i + 1).toDouble();
                entry[4] += values.at(7).toDouble();
                miles += values.at(1).toDouble();
            }
        }
        benchmark::DoNotOptimize(miles);
        benchmark::DoNotOptimize(sums.size());
    }
}

constexpr int kDriverLines = 50000;

QByteArray driversReply()
{
    QJsonArray lines;
    QJsonArray drivers;
    for (int i = 0; i < kDriverLines; ++i) {
        const QString driver = QStringLiteral("Driver %1").arg((i * 7919) % 400, 3, 10, QLatin1Char('0'));
        lines.append(QJsonObject{{"driverName", driver}, {"coDriverName", i % 5 ? "" : "Co Driver"},
                                 {"truckUnitNumber", QStringLiteral("T-%1").arg(i % 400)}, {"driverGroups", "North, Reefer"},
                                 {"orderId", 100000 + i}, {"movementId", 500000 + i}, {"type", 1 + i % 2},
                                 {"locationFromName", "Dallas, TX"}, {"locationToName", "Tulsa, OK"},
                                 {"dateFrom", "2026-12-10"}, {"dateTo", "2026-12-11"}, {"payUnit", 400.0 + i % 300},
                                 {"distance", 250.5 + i % 90}, {"arpm", 1.6 + (i % 50) / 100.0}});
    }
    // One line per driver, with names built and padded as in the full lines, so both lists name
    // the same 400 drivers.
    for (int d = 0; d < 400; ++d)
        drivers.append(QJsonObject{{"driverName", QStringLiteral("Driver %1").arg(d, 3, 10, QLatin1Char('0'))},
                                   {"coDriverName", ""}, {"truckUnitNumber", QStringLiteral("T-%1").arg(d)},
                                   {"driverGroups", "North"}, {"payUnit", 52000.0}, {"distance", 31000.0}, {"arpm", 1.68}});
    // The totals are fixed figures, not sums of the lines, so they cannot serve to check the
    // tables.
    return QJsonDocument(QJsonObject{{"fullReport", lines}, {"shortReport", drivers},
                                     {"totalReport", QJsonObject{{"grossPay", 2.1e7}, {"distance", 1.2e7}, {"arpm", 1.75}}}})
        .toJson(QJsonDocument::Compact);
}

// Built once in main and used by both driver cases, so filling and plain parsing work on identical
// bytes.
QByteArray driversBytes;
DriversReportsListModel *driversReport = nullptr;

// Each run starts as after select(): the tables empty. Freeing the reply's
// values once the tables are filled is not timed.
void driversFill(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // The tables still hold the previous iteration's rows; clearing them while the timer is
        // paused keeps that cost out.
        driversReport->reportModel()->clear();
        driversReport->driversTotalModel()->clear();
        driversReport->totalModel()->clear();
        auto result = std::make_unique<HttpResult>(new HttpResultParser, nullptr);
        result->setJsonBody(driversBytes);
        state.ResumeTiming();
        // Called directly, so the parse runs on this thread and counts in full. It has to come
        // before processResult, which takes the parsed result.
        result->parse();
        driversReport->processResult(*result);
        benchmark::DoNotOptimize(driversReport->reportModel()->rowCount());
        state.PauseTiming();
        // Without this the result would be freed at the end of the loop body, after timing has
        // resumed.
        result.reset();
        state.ResumeTiming();
    }
    // Looks at the state the last iteration left: one row per generated line and a single totals
    // row.
    if (driversReport->reportModel()->rowCount() != kDriverLines || driversReport->totalModel()->rowCount() != 1)
        state.SkipWithError("the report's tables are not filled");
}

void driversParse(benchmark::State &state)
{
    for (auto _ : state) {
        // The document goes out of scope in each iteration, so freeing it is part of this time,
        // unlike in driversFill.
        const QJsonDocument document = QJsonDocument::fromJson(driversBytes);
        benchmark::DoNotOptimize(document.isObject());
    }
}

} // namespace

int main(int argc, char **argv)
{
    BenchApplication app(argc, argv);
    const bool smoke = qEnvironmentVariableIsSet("TMS_BENCH_SMOKE");
    // The models are filled ahead of RunSpecifiedBenchmarks because the benchmark functions only
    // read the globals and do not create them.
    fillReport();

    benchmark::RegisterBenchmark("IFTA fleet totals: queued per-truck step", reportTotals)
        ->Iterations(smoke ? 2 : 40)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("IFTA fleet totals: the same figures into a hash", hashSums)
        ->Iterations(smoke ? 2 : 40)
        ->Unit(benchmark::kMillisecond);

    driversBytes = driversReply();
    driversReport = new DriversReportsListModel;
    benchmark::RegisterBenchmark("Drivers report: last byte to the tables filled", driversFill)
        ->Iterations(smoke ? 1 : 8)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Drivers report: fromJson of the same bytes", driversParse)
        ->Iterations(smoke ? 1 : 8)
        ->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The text has to equal the registered name, so a renamed benchmark must be renamed here too.
    const double step = reporter.mean("IFTA fleet totals: queued per-truck step");
    const double hash = reporter.mean("IFTA fleet totals: the same figures into a hash");
    // Without a base time the line is left out. A step of 6 ms over a hash of 3 ms prints 2.00;
    // the limit is only shown and does not change the exit code.
    if (hash > 0)
        std::printf("IFTA totals / hash sums: %.2f (limit 3)\n", step / hash);
    const double fill = reporter.mean("Drivers report: last byte to the tables filled");
    const double parse = reporter.mean("Drivers report: fromJson of the same bytes");
    if (parse > 0)
        std::printf("drivers report fill / fromJson: %.2f (limit 3.5)\n", fill / parse);
    benchmark::Shutdown();
    // Both models are deleted while the application object still exists, since app is destroyed
    // only when main returns.
    delete driversReport;
    delete report;
    return 0;
}
