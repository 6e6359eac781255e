// The table control over a 500-row page of the orders table (all its columns
// defined, the default ones shown) in a 1280 x 1024 window: a model reset up to
// the first frame drawn, and scrolling frame by frame; times run up to the end of
// the scene graph's rendering of the frame (QQuickWindow::afterRendering). Cells are pooled by the
// rows view, so the number of cell items stays near what one screen shows.
#include "pagewaits.h"
#include "temporaryhome.h"

#include "gui/models/tables/columnsmodel.h"
#include "gui/models/tables/sqltablecolumn.h"
#include "gui/models/tables/tablemodel.h"
#include "gui/tools/catalogues/tablesfactory.h"
#include "gui/tools/startup/startup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

constexpr int kRows = 500;

constexpr char kPage[] = R"(
import QtQuick
import QtQuick.Window
import "qrc:/qml/components/table" as T
Window {
    property alias table: table
    width: 1280; height: 1024
    T.TableViewControl { id: table; objectName: "table"; anchors.fill: parent; pagerEnabled: true }
}
)";

// Values that look like a page of orders: texts, numbers, money and dates by column type.
QList<QList<QVariant>> orderRows(const TableModel &model, int salt)
{
    const ColumnsModel *columns = model.columns();
    // A row's values follow the columns' base order.
    QList<int> types(columns->rowCount(), SqlTableColumn::None);
    for (int i = 0; i < columns->rowCount(); ++i) {
        const QModelIndex index = columns->index(i);
        const int base = index.data(ColumnsModel::BaseIndexRole).toInt();
        if (base >= 0 && base < types.size())
            types[base] = index.data(ColumnsModel::TypeRole).toInt();
    }
    QList<QList<QVariant>> rows;
    rows.reserve(kRows);
    for (int r = 0; r < kRows; ++r) {
        QList<QVariant> row;
        row.reserve(types.size());
        for (int c = 0; c < types.size(); ++c) {
            switch (types.at(c)) {
            case SqlTableColumn::Money:
            case SqlTableColumn::Double:
            case SqlTableColumn::Percent:
                row.append((r * 37 + c + salt) % 5000 + 0.25);
                break;
            case SqlTableColumn::Integer:
                row.append(r + salt);
                break;
            case SqlTableColumn::Date:
                row.append(QStringLiteral("2026-03-%1").arg(1 + (r + c) % 28, 2, 10, QLatin1Char('0')));
                break;
            case SqlTableColumn::None:
                row.append(QStringLiteral("Order %1 value %2").arg(r + salt).arg(c));
                break;
            default:
                row.append(QVariant());
            }
        }
        rows.append(row);
    }
    return rows;
}

struct Fixture
{
    QQmlEngine engine;
    std::unique_ptr<QObject> window;
    TableModel *model = nullptr;
    QQuickItem *content = nullptr;

    bool start(benchmark::State &state)
    {
        // The orders catalogue's columns over rows held here: the catalogue's own
        // model selects from the server, so replacing its rows would reset nothing.
        TableModel *orders = TablesFactory::createModel(QStringLiteral("orders"), &engine);
        if (!orders) {
            state.SkipWithError("no orders table");
            return false;
        }
        model = new TableModel(&engine);
        model->setColumns(orders->columns());
        model->setRows(orderRows(*model, 0));
        QQmlComponent component(&engine);
        component.setData(kPage, QUrl(QStringLiteral("qrc:/bench/tableview.qml")));
        window.reset(component.create());
        auto *quickWindow = qobject_cast<QQuickWindow *>(window.get());
        if (!quickWindow) {
            state.SkipWithError(qPrintable(component.errorString()));
            return false;
        }
        QObject *table = quickWindow->findChild<QObject *>(QStringLiteral("table"));
        table->setProperty("model", QVariant::fromValue<QObject *>(model));
        content = quickWindow->findChild<QQuickItem *>(QStringLiteral("contentTable"));
        quickWindow->show();
        frame();
        return content != nullptr;
    }

    // Runs the turn's deferred work and makes sure the scene graph drew a frame:
    // the window's update request renders it while events are processed, and
    // grabWindow renders whatever is still dirty (the software renderer, as a
    // shown window would) and reads the frame back. Returns the milliseconds from
    // `since` until the first frame after it was rendered (polish, sync and
    // render, the read-back left out); -1 when nothing was rendered.
    double frame(const QElapsedTimer &since)
    {
        return firstFrameMs(qobject_cast<QQuickWindow *>(window.get()), since);
    }

    void frame()
    {
        QElapsedTimer since;
        since.start();
        frame(since);
    }

    // Shown cells whose text is not what the model holds now.
    int staleCells() const
    {
        int stale = 0;
        const QRectF shown(content->property("contentX").toReal(), content->property("contentY").toReal(),
                           content->width(), content->height());
        for (QQuickItem *cell : content->property("contentItem").value<QQuickItem *>()->childItems()) {
            if (!cell->isVisible() || !shown.intersects(QRectF(cell->position(), cell->size())))
                continue;
            const QVariant text = cell->property("cellText");
            const QModelIndex index = model->index(cell->property("row").toInt(), cell->property("column").toInt());
            if (text.isValid() && text.toString() != index.data().toString())
                ++stale;
        }
        return stale;
    }

    int cellItems() const { return int(content->property("contentItem").value<QQuickItem *>()->childItems().size()); }
};

void resetToFirstFrame(benchmark::State &state)
{
    Fixture fixture;
    if (!fixture.start(state))
        return;
    const QList<QList<QVariant>> pages[2] = {orderRows(*fixture.model, 1), orderRows(*fixture.model, 2)};
    int i = 0;
    int staleFrames = 0;
    int missedFrames = 0;
    for (auto _ : state) {
        QElapsedTimer since;
        since.start();
        fixture.model->setRows(pages[i++ % 2]); // one modelReset
        const double ms = fixture.frame(since);
        state.SetIterationTime(std::max(0.0, ms) / 1e3);
        if (ms < 0)
            ++missedFrames;
        state.PauseTiming();
        // The first frame must show the new page, not the previous one's cells.
        if (fixture.staleCells() > 0)
            ++staleFrames;
        state.ResumeTiming();
    }
    state.counters["shown columns"] = fixture.model->columnCount();
    state.counters["columns"] = fixture.model->columns()->rowCount();
    state.counters["stale first frames"] = staleFrames;
    state.counters["frames not rendered"] = missedFrames;
    state.SetLabel(staleFrames > 0 ? "modelReset to the end of the first scene graph frame; first frames kept the "
                                     "previous page's cells, so this is no rebuild; limit 200 ms"
                                   : "modelReset to the end of the first scene graph frame showing the new page, "
                                     "500 rows, 1280x1024; limit 200 ms");
}

void scrolling(benchmark::State &state)
{
    Fixture fixture;
    if (!fixture.start(state))
        return;
    QList<double> frames;
    const qreal step = 45; // one and a half rows per frame
    qreal y = 0;
    int peakCells = 0;
    int missedFrames = 0;
    for (auto _ : state) {
        const qreal maxY = fixture.content->property("contentHeight").toReal() - fixture.content->height();
        y = y + step > maxY ? 0 : y + step;
        QElapsedTimer since;
        since.start();
        fixture.content->setProperty("contentY", y);
        const double ms = fixture.frame(since);
        state.SetIterationTime(std::max(0.0, ms) / 1e3);
        if (ms < 0)
            ++missedFrames;
        frames.append(ms);
        peakCells = std::max(peakCells, fixture.cellItems());
    }
    std::sort(frames.begin(), frames.end());
    state.counters["median ms"] = frames.isEmpty() ? 0 : frames.at(frames.size() / 2);
    // What drawing and reading back an unchanged frame costs here, for comparison.
    QList<double> idle;
    for (int i = 0; i < 30; ++i) {
        QElapsedTimer since;
        since.start();
        idle.append(fixture.frame(since));
    }
    std::sort(idle.begin(), idle.end());
    state.counters["idle frame ms"] = idle.at(idle.size() / 2);
    state.counters["cell items"] = peakCells;
    state.counters["frames not rendered"] = missedFrames;
    // Pooled: never one item per row.
    if (peakCells >= kRows * fixture.model->columnCount() / 4)
        state.SkipWithError("the rows view made an item per cell of the page");
    state.SetLabel("contentY step of 45 px to the end of the first scene graph frame after it "
                   "(software renderer, 1280x1024, read-back left out); limit 16 ms median");
}

} // namespace

int main(int argc, char **argv)
{
    TemporaryHome home;
    const bool smoke = qEnvironmentVariableIsSet("TMS_BENCH_SMOKE");
    Startup::initResources();
    QApplication app(argc, argv);
    Startup::preparePages();

    benchmark::RegisterBenchmark("TableViewControl: orders page reset to first frame", resetToFirstFrame)
        ->Iterations(smoke ? 1 : 20)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("TableViewControl: scrolling the orders page", scrolling)
        ->Iterations(smoke ? 5 : 300)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
