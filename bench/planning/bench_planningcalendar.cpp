// What the calendar column of the trucks planning table costs while scrolling:
// 100 trucks with 20 bars each in the two-hour split (a 3648-px column, eleven hour
// lines a day) in the table control of a 1280 x 1024 window, scrolled frame by
// frame as bench_tableview measures its steps (contentY step to the end of the
// scene graph's rendering of the next frame), against the same table with the
// calendar column hidden, in the same run. Prints the ratio of the median frames.
#include "calendartable.h"
#include "pagewaits.h"
#include "temporaryhome.h"

#include "core/planning/planningcalendaritem.h"
#include "gui/models/planning/planningcalendarhoursmodel.h"
#include "gui/models/tables/columnsmodel.h"
#include "gui/models/tables/sqltablecolumn.h"
#include "gui/tools/startup/startup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int kRows = 100;
constexpr int kBarsPerRow = 20;
constexpr int kTwoHoursWidth = 3648;

constexpr char kPage[] = R"(
import QtQuick
import QtQuick.Window
import "qrc:/qml/components/table" as T
Window {
    width: 1280; height: 1024
    T.TableViewControl { objectName: "table"; anchors.fill: parent }
}
)";

std::map<std::string, double> &medians()
{
    static std::map<std::string, double> values;
    return values;
}

QList<PlanningCalendarItem> bars(int row)
{
    QList<PlanningCalendarItem> items;
    for (int k = 0; k < kBarsPerRow; ++k) {
        const double x = k * 0.4;
        PlanningCalendarItem item;
        item.id = quint32(1000 * row + k);
        item.tableName = QStringLiteral("orders");
        item.title = QStringLiteral("#%1 Chicago - Dallas").arg(item.id);
        item.color = k % 2 ? QStringLiteral("#2196f3") : QStringLiteral("#4caf50");
        item.toolTip = QStringLiteral("Order %1").arg(item.id);
        item.orderEvent = {x, 0.35};
        item.pickupDelay = {x, 0.05};
        item.pickupOverlap = {x, k > 0 ? 0.02 : 0};
        item.deliveryDelay = {x + 0.3, 0.05};
        item.deliveryOverlap = {x + 0.33, 0.02};
        items.append(item);
    }
    return items;
}

struct Fixture
{
    QQmlEngine engine;
    std::unique_ptr<QObject> window;
    QQuickItem *content = nullptr;

    // The views' released delegates are deleted later (and parented to the application
    // meanwhile): they go here, while their engine is there, not in the application's
    // destructor, where their text items would reach for the font database already gone.
    ~Fixture()
    {
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A trucks table of a few text columns and the calendar, shown or hidden.
    bool start(benchmark::State &state, bool calendarShown)
    {
        constexpr int shown = SqlTableColumn::ShownByDefault;
        constexpr int left = Qt::AlignLeft | Qt::AlignVCenter;
        auto *columns = new ColumnsModel;
        const char *names[] = {"unitNumber", "driver", "phone", "trailer", "status", "lastOrder"};
        const int widths[] = {80, 160, 120, 80, 100, 200};
        for (int i = 0; i < 6; ++i) {
            columns->append(new SqlTableColumn(i, QString::fromLatin1(names[i]), QString::fromLatin1(names[i]),
                                               widths[i], shown, left, SqlTableColumn::None, 0));
        }
        columns->append(new SqlTableColumn(6, QStringLiteral("Calendar"), QStringLiteral("calendar"), kTwoHoursWidth,
                                           calendarShown ? shown : 0, left, SqlTableColumn::TruckPlanningCalendar, 0));
        auto *model = new CalendarTable(&engine);
        model->setColumns(columns);
        model->hours()->initModel(PlanningCalendarHoursModel::TwoHours);
        QList<QList<PlanningCalendarItem>> items;
        QList<QList<QVariant>> rows;
        for (int r = 0; r < kRows; ++r) {
            QList<QVariant> row;
            for (int c = 0; c < 6; ++c)
                row.append(QStringLiteral("%1 %2").arg(QString::fromLatin1(names[c])).arg(r));
            row.append(QString());
            rows.append(row);
            items.append(bars(r));
        }
        model->setItems(items);
        model->setRows(rows);

        QQmlComponent component(&engine);
        component.setData(kPage, QUrl(QStringLiteral("qrc:/bench/planningcalendar.qml")));
        window.reset(component.create());
        auto *quickWindow = qobject_cast<QQuickWindow *>(window.get());
        if (!quickWindow) {
            state.SkipWithError(qPrintable(component.errorString()));
            return false;
        }
        quickWindow->findChild<QObject *>(QStringLiteral("table"))->setProperty("model", QVariant::fromValue<QObject *>(model));
        content = quickWindow->findChild<QQuickItem *>(QStringLiteral("contentTable"));
        quickWindow->show();
        frame();
        return content != nullptr;
    }

    // The milliseconds from `since` to the end of the first frame rendered after it
    // (polish, sync and render; the read-back left out), -1 when none was.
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
};

void scrolling(benchmark::State &state, bool calendarShown)
{
    Fixture fixture;
    if (!fixture.start(state, calendarShown))
        return;
    QList<double> frames;
    const qreal step = 45; // one and a half rows per frame
    qreal y = 0;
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
    }
    std::sort(frames.begin(), frames.end());
    const double median = frames.isEmpty() ? 0 : frames.at(frames.size() / 2);
    state.counters["median ms"] = median;
    state.counters["frames not rendered"] = missedFrames;
    medians()[calendarShown ? "shown" : "hidden"] = median;
    state.SetLabel("contentY step of 45 px to the end of the first scene graph frame after it "
                   "(1280x1024, read-back left out)");
}

} // namespace

int main(int argc, char **argv)
{
    TemporaryHome home;
    const bool smoke = qEnvironmentVariableIsSet("TMS_BENCH_SMOKE");
    Startup::initResources();
    QApplication app(argc, argv);
    Startup::preparePages();
    PlanningCalendarItem::registerMetaTypes();

    benchmark::RegisterBenchmark("trucks table scrolling, calendar column hidden",
                                 [](benchmark::State &state) { scrolling(state, false); })
        ->Iterations(smoke ? 5 : 200)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("trucks table scrolling, two-hour calendar shown",
                                 [](benchmark::State &state) { scrolling(state, true); })
        ->Iterations(smoke ? 5 : 200)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const double hidden = medians()["hidden"];
    const double shown = medians()["shown"];
    if (hidden > 0) {
        std::printf("\n%d rows, %d bars a row, %d-px calendar column\n", kRows, kBarsPerRow, kTwoHoursWidth);
        std::printf("median scroll frame, calendar shown / hidden: %.2f (at most 2.00; shown %.2f ms, hidden %.2f ms)\n",
                    shown / hidden, shown, hidden);
    }
    return 0;
}
