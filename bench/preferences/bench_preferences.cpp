// What the preferences page pays on the GUI thread when the company list comes
// in: forty look-ups per invoicing company, each under the configuration lock,
// into the per-company caches, then the three fills.
#include "benchapplication.h"

#include "core/network/httpresult.h"
#include "core/settings/configurationmanager.h"
#include "gui/models/preferences/preferencesmodel.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <benchmark/benchmark.h>

namespace {

constexpr int kCompanies = 500;

// Every company holds its own value for every key, so no look-up falls back.
void seedCompanyValues()
{
    ConfigurationManager &config = ConfigurationManager::instance();
    QList<ConfigurationManager::ConfigurationName> keys = PreferencesModel::accountingKeys();
    keys += PreferencesModel::shopAccountsKeys();
    keys += PreferencesModel::bolKeys();
    for (uint company = 1; company <= kCompanies; ++company) {
        for (ConfigurationManager::ConfigurationName key : keys)
            config.setServerValue(key, QStringLiteral("%1-%2").arg(int(key)).arg(company), company);
    }
}

HttpResult companyList()
{
    QJsonArray items;
    for (int company = 1; company <= kCompanies; ++company)
        items.append(QJsonObject{{"id", company}});
    HttpResult result;
    result.json = QJsonDocument(items);
    result.parse();
    return result;
}

void loadInvoicingCompanyValues(benchmark::State &state)
{
    seedCompanyValues();
    const HttpResult result = companyList();
    PreferencesModel model;
    for (auto _ : state) {
        model.loadInvoicingCompanyValues(result);
        state.PauseTiming();
        // The image, highlight and widget requests it started go on outside the measurement.
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetLabel("500 companies; limit 50 ms");
}

} // namespace

int main(int argc, char **argv)
{
    BenchApplication app(argc, argv);
    const bool smoke = qEnvironmentVariableIsSet("TMS_BENCH_SMOKE");
    benchmark::RegisterBenchmark("PreferencesModel: company list of 500", loadInvoicingCompanyValues)
        ->Iterations(smoke ? 2 : 50)
        ->Repetitions(smoke ? 1 : 5)
        ->ReportAggregatesOnly(!smoke)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
