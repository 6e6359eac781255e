// Every order window, the planning board and the dispatch pages build an order
// editor with its tables, pickers and forms: building and destroying one should
// stay well under the time of a frame, beside a bare record editor.
#include "benchapplication.h"

#include "gui/models/edit/editmodel.h"
#include "gui/models/orders/ordermodel.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRounds = 200;

struct Figures
{
    double order = 0;
    double bare = 0;
};

Figures &figures()
{
    static Figures f;
    return f;
}

// The median of kRounds builds and destructions, in milliseconds.
template<typename Model>
double medianRound()
{
    std::vector<double> rounds;
    rounds.reserve(kRounds);
    for (int i = 0; i < kRounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        {
            Model model;
            benchmark::DoNotOptimize(model.isNew());
        }
        rounds.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::nth_element(rounds.begin(), rounds.begin() + kRounds / 2, rounds.end());
    return rounds[kRounds / 2];
}

void buildOrderEditors(benchmark::State &state)
{
    for (auto _ : state) {
        figures().order = medianRound<OrderModel>();
        state.SetIterationTime(figures().order / 1e3);
    }
    state.SetLabel("median of 200; limit 2 ms");
}

void buildBareEditors(benchmark::State &state)
{
    for (auto _ : state) {
        figures().bare = medianRound<EditModel>();
        state.SetIterationTime(figures().bare / 1e3);
    }
    state.SetLabel("median of 200");
}

} // namespace

int main(int argc, char **argv)
{
    BenchApplication app(argc, argv);
    benchmark::RegisterBenchmark("order editor built and destroyed", buildOrderEditors)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark("bare record editor built and destroyed", buildBareEditors)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(1);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const Figures &f = figures();
    std::printf("\norder editor: median %.3f ms (under 2); bare editor: %.3f ms; ratio %.1f\n", f.order, f.bare,
                f.bare > 0 ? f.order / f.bare : 0.0);
    return 0;
}
