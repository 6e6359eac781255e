// What the category trees cost: building a CategoriesTreeModel from the built-in
// list (472 items with the root), and stepping a CategoriesListModel down into a
// category and back up (resetModel and resetHeader, each one search of the whole
// tree and one model reset). Prints the medians after the run.
#include "benchapplication.h"

#include "gui/models/shop/categorieslistmodel.h"
#include "gui/models/shop/categoriestreemodel.h"
#include "gui/models/shop/partcategorylist.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Figures
{
    double buildMs = 0;
    double resetModelUs = 0;
    double resetHeaderUs = 0;
};

Figures &figures()
{
    static Figures f;
    return f;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

void buildTree(benchmark::State &state)
{
    std::vector<double> seconds;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        auto *model = new CategoriesTreeModel(partCategoryList);
        const double elapsed = timer.nsecsElapsed() / 1e9;
        benchmark::DoNotOptimize(model->rowCount());
        delete model;
        state.SetIterationTime(elapsed);
        seconds.push_back(elapsed);
    }
    figures().buildMs = median(seconds) * 1e3;
}

// The last level-3 category lies at the end of the search, the worst case.
void stepping(benchmark::State &state, bool header)
{
    CategoriesListModel model;
    std::vector<double> seconds;
    for (auto _ : state) {
        model.resetModel(QString());
        QElapsedTimer timer;
        timer.start();
        if (header)
            model.resetHeader(QStringLiteral("13.4."));
        else
            model.resetModel(QStringLiteral("9.9."));
        const double elapsed = timer.nsecsElapsed() / 1e9;
        benchmark::DoNotOptimize(model.rowCount());
        state.SetIterationTime(elapsed);
        seconds.push_back(elapsed);
    }
    (header ? figures().resetHeaderUs : figures().resetModelUs) = median(seconds) * 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    BenchApplication app(argc, argv);
    benchmark::RegisterBenchmark("category tree built and destroyed", buildTree)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("resetModel to 9.9.", [](benchmark::State &s) { stepping(s, false); })
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("resetHeader of 13.4.", [](benchmark::State &s) { stepping(s, true); })
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const Figures &f = figures();
    std::printf("\ntree built: median %.3f ms (under 1); resetModel %.1f us, resetHeader %.1f us (under 100)\n",
                f.buildMs, f.resetModelUs, f.resetHeaderUs);
    return 0;
}
