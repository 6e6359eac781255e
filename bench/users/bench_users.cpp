// The rights dialog refills its tree on every Cancel and type change, and each
// click toggles a node and announces every node's state.
#include "benchapplication.h"

#include "core/rights/rightschecker.h"
#include "gui/models/users/userrightstreemodel.h"

#include <benchmark/benchmark.h>

namespace {

QString halfTheRights()
{
    QList<int> rights;
    for (const RightsChecker::RightDefinition &definition : RightsChecker::instance().catalogue())
        if (definition.right % 2)
            rights.append(definition.right);
    return RightsChecker::rightsToHex(rights);
}

void fillRightsTree(benchmark::State &state)
{
    UserRightsTreeModel model;
    const QString mask = halfTheRights();
    for (auto _ : state)
        model.fillRightsTree(mask);
    state.counters["rows"] = model.rowCount();
}

// A top-level group, checked and unchecked in turn, with a receiver on dataChanged.
void toggleGroup(benchmark::State &state)
{
    UserRightsTreeModel model;
    model.fillRightsTree(halfTheRights());
    int announced = 0;
    QObject::connect(&model, &QAbstractItemModel::dataChanged, [&announced] { ++announced; });
    const QModelIndex group = model.index(1, 0);
    int value = Qt::Checked;
    for (auto _ : state) {
        model.setData(group, value);
        value = value == Qt::Checked ? Qt::Unchecked : Qt::Checked;
    }
    benchmark::DoNotOptimize(announced);
}

} // namespace

int main(int argc, char **argv)
{
    BenchApplication app(argc, argv);
    benchmark::RegisterBenchmark("UserRightsTreeModel::fillRightsTree (whole catalogue)", fillRightsTree)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("UserRightsTreeModel::setData (group toggle, all signals)", toggleGroup)
        ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
