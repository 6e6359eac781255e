// The violation code list as the safety editors use it: the first read of a
// 1,040-row codes file, each further editor's own copy of the rows, and the
// look-up field re-filtering them on every keystroke.
#include "benchapplication.h"

#include "gui/models/pickers/suggestionslistfiltermodel.h"
#include "gui/models/safety/violationlistmodel.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

QString codesFile;

// 1,040 rows of the published list's shape: six fields, quoted groups with commas,
// descriptions with doubled quotes and non-ASCII, CR LF line ends and a byte-order mark.
QByteArray generatedCodes()
{
    const QStringList categories{u"Vehicle Maintenance"_s, u"Hazardous Materials"_s, u"Hours-of-Service"_s,
                                 u"Driver Fitness"_s, u"Unsafe Driving"_s, u"Controlled Substances & Alcohol"_s};
    QByteArray text("\xEF\xBB\xBF");
    for (int i = 0; i < 1040; ++i) {
        const QString code = QStringLiteral("%1.%2(%3)").arg(171 + i % 226).arg(i % 97).arg(QChar(u'a' + i % 26));
        QString description = QStringLiteral("Violation %1 - Speeding %2-%3 miles per hour over the limit").arg(i).arg(i % 15).arg(i % 15 + 5);
        if (i % 7 == 0)
            description = QLatin1Char('"') + description + QStringLiteral(", the \"\"HOT\"\" mark \u2019missing\u2019\"");
        text += QStringLiteral("%1,%2,%3,\"Brakes, All Others\",%4,%5\r\n")
                    .arg(categories.at(i % categories.size()), code, description)
                    .arg(i % 11)
                    .arg(i % 3 ? u"No"_s : u"Yes"_s)
                    .toUtf8();
    }
    return text;
}

void firstParse(benchmark::State &state)
{
    for (auto _ : state) {
        ViolationListModel::setSourcePath(QString());
        ViolationListModel::setSourcePath(codesFile);
        ViolationListModel model;
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.SetLabel("1,040 rows; limit 20 ms");
}

void furtherModel(benchmark::State &state)
{
    ViolationListModel::setSourcePath(codesFile);
    ViolationListModel first;
    for (auto _ : state) {
        ViolationListModel model;
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.SetLabel("1,040 rows copied; limit 2 ms");
}

void refilter(benchmark::State &state)
{
    ViolationListModel::setSourcePath(codesFile);
    ViolationListModel list;
    SuggestionsListFilterModel filter;
    filter.setModel(&list);
    const QStringList keystrokes{u"s"_s, u"sp"_s, u"spe"_s, u"speeding"_s, u"speeding 6"_s, u"speeding 6-10"_s,
                                 u"392"_s, u"hot"_s, QString()};
    qsizetype i = 0;
    for (auto _ : state) {
        filter.setSearchText(keystrokes.at(i++ % keystrokes.size()));
        benchmark::DoNotOptimize(filter.rowCount());
    }
    state.SetLabel("1,040 rows; limit 2 ms per keystroke");
}

} // namespace

int main(int argc, char **argv)
{
    BenchApplication app(argc, argv);
    const bool smoke = qEnvironmentVariableIsSet("TMS_BENCH_SMOKE");

    QTemporaryDir dir;
    codesFile = dir.filePath(QStringLiteral("violation_codes.csv"));
    QFile file(codesFile);
    if (!file.open(QIODevice::WriteOnly) || file.write(generatedCodes()) < 0)
        return 1;
    file.close();

    benchmark::RegisterBenchmark("ViolationListModel: first parse of the codes file", firstParse)
        ->Iterations(smoke ? 2 : 50)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ViolationListModel: a further editor's copy", furtherModel)
        ->Iterations(smoke ? 2 : 500)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("SuggestionsListFilterModel: re-filter the codes per keystroke", refilter)
        ->Iterations(smoke ? 9 : 900)
        ->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
