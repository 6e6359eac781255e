// What the table models cost against reading the same rows with
// QJsonDocument::fromJson and walking them: TableModel::sort of 100,000 rows (text
// and number columns, with the reset, totals and row colours it brings), and a
// 50,000-row page from the stand-in into an HttpTableListModel (from the last byte
// to rowsLoaded, the GUI thread's share in processList, and the memory the rows
// take). Prints the ratios after the run.
#include "benchapplication.h"
#include "benchsignin.h"
#include "ratioreporter.h"
#include "standinserver.h"

#include "core/network/httpresult.h"
#include "gui/models/tables/columnsmodel.h"
#include "gui/models/tables/httptablelistmodel.h"
#include "gui/models/tables/sqltablecolumn.h"
#include "gui/models/tables/tablemodel.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <map>
#include <memory>

namespace {

bool smoke()
{
    return qEnvironmentVariableIsSet("TMS_BENCH_SMOKE");
}

// ---- local sort -------------------------------------------------------------

int sortRowCount()
{
    return smoke() ? 2000 : 100000;
}

const char *const kNames[] = {"Smith", "Johnson", "Williams", "Brown", "Jones", "Garcia", "Miller", "Davis"};
const char *const kStatuses[] = {"Dispatched", "Delivered", "Open", "Cancelled", "Invoiced"};

// 10 fields a row: id, repeated names and status keys, two date-times, two doubles,
// a unique text, and two fields that are null in 30 % of the rows.
QJsonArray sortItems(int rows)
{
    QJsonArray items;
    for (int i = 0; i < rows; ++i) {
        const bool null = i % 10 < 3;
        items.append(QJsonObject{
            {"id", i},
            {"driver", QString::fromLatin1(kNames[(i * 7) % 8])},
            {"status", QString::fromLatin1(kStatuses[(i * 3) % 5])},
            {"pickup", QStringLiteral("2024-%1-%2T%3:15:00.000-05:00")
                           .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                           .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                           .arg(i % 24, 2, 10, QLatin1Char('0'))},
            {"delivery", QStringLiteral("2024-06-%1T08:00:00.000-05:00").arg(1 + (i * 13) % 28, 2, 10, QLatin1Char('0'))},
            {"rate", 1000.0 + (i * 7919) % 50000 / 10.0},
            {"miles", double((i * 104729) % 3000)},
            {"reference", QStringLiteral("PO-%1").arg((i * 2654435761u) % 100000000u)},
            {"notes", null ? QJsonValue() : QJsonValue(QStringLiteral("note %1").arg(i % 100))},
            {"weight", null ? QJsonValue() : QJsonValue(double(i % 40000))},
        });
    }
    return items;
}

const QByteArray &sortBytes()
{
    static const QByteArray bytes = QJsonDocument(sortItems(sortRowCount())).toJson(QJsonDocument::Compact);
    return bytes;
}

const char *const kSortFields[] = {"id", "driver", "status", "pickup", "delivery", "rate", "miles", "reference",
                                   "notes", "weight"};

QList<QList<QVariant>> sortRows()
{
    const QJsonArray items = QJsonDocument::fromJson(sortBytes()).array();
    QList<QList<QVariant>> rows;
    rows.reserve(items.size());
    for (const QJsonValue &item : items) {
        const QJsonObject object = item.toObject();
        QList<QVariant> row;
        row.reserve(10);
        for (const char *field : kSortFields)
            row.append(object.value(QLatin1String(field)).toVariant());
        rows.append(row);
    }
    return rows;
}

std::unique_ptr<TableModel> sortTable()
{
    constexpr int shown = SqlTableColumn::ShownByDefault | SqlTableColumn::Sortable;
    const int types[] = {SqlTableColumn::Integer, SqlTableColumn::None, SqlTableColumn::None, SqlTableColumn::DateTime,
                         SqlTableColumn::DateTime, SqlTableColumn::Money, SqlTableColumn::Double, SqlTableColumn::None,
                         SqlTableColumn::None, SqlTableColumn::Double};
    auto *columns = new ColumnsModel;
    for (int i = 0; i < 10; ++i)
        columns->append(new SqlTableColumn(i, QString::fromLatin1(kSortFields[i]), QString::fromLatin1(kSortFields[i]),
                                           80, shown, Qt::AlignLeft, types[i], 2));
    auto table = std::make_unique<TableModel>();
    table->setColumns(columns);
    table->setRows(sortRows());
    return table;
}

// The reference: reading the same rows from their bytes and touching every value.
void jsonWalk(const QByteArray &bytes, benchmark::State &state)
{
    for (auto _ : state) {
        const QJsonDocument document = QJsonDocument::fromJson(bytes);
        qint64 touched = 0;
        const QJsonArray items = document.isArray() ? document.array()
                                                    : document.object().value(QLatin1String("items")).toArray();
        for (const QJsonValue &item : items) {
            const QJsonObject object = item.toObject();
            for (auto it = object.begin(); it != object.end(); ++it)
                touched += it.value().type();
        }
        benchmark::DoNotOptimize(touched);
    }
}

void sortReference(benchmark::State &state)
{
    jsonWalk(sortBytes(), state);
}

void sortColumn(benchmark::State &state, int column)
{
    auto table = sortTable();
    Qt::SortOrder order = Qt::AscendingOrder;
    for (auto _ : state) {
        table->sort(column, order);
        order = order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    }
}

void sortText(benchmark::State &state)
{
    sortColumn(state, 1); // repeated names
}

void sortNumber(benchmark::State &state)
{
    sortColumn(state, 5); // rates
}

// ---- a server page ----------------------------------------------------------

int pageRowCount()
{
    return smoke() ? 2000 : 50000;
}

// 20 fields a row: 5 numbers, 4 date-times, 8 repeated texts and 3 free texts.
QJsonObject pageBody(int rows)
{
    QJsonArray items;
    for (int i = 0; i < rows; ++i) {
        QJsonObject row{{"id", i}};
        for (int n = 1; n < 5; ++n)
            row.insert(QStringLiteral("n%1").arg(n), 100.0 * n + i % 997);
        for (int d = 0; d < 4; ++d)
            row.insert(QStringLiteral("d%1").arg(d), QStringLiteral("2024-0%1-1%2T1%3:30:00Z").arg(1 + d).arg(i % 10).arg(d));
        for (int r = 0; r < 8; ++r)
            row.insert(QStringLiteral("r%1").arg(r), QString::fromLatin1(kStatuses[(i + r) % 5]));
        for (int f = 0; f < 3; ++f)
            row.insert(QStringLiteral("f%1").arg(f), QStringLiteral("free text %1 of row %2").arg(f).arg(i));
        items.append(row);
    }
    return QJsonObject{{"items", items}, {"total", rows}, {"toolTips", QJsonArray()}, {"colors", QJsonArray()}};
}

QStringList pageFields()
{
    QStringList fields{QStringLiteral("id")};
    for (int n = 1; n < 5; ++n)
        fields.append(QStringLiteral("n%1").arg(n));
    for (int d = 0; d < 4; ++d)
        fields.append(QStringLiteral("d%1").arg(d));
    for (int r = 0; r < 8; ++r)
        fields.append(QStringLiteral("r%1").arg(r));
    for (int f = 0; f < 3; ++f)
        fields.append(QStringLiteral("f%1").arg(f));
    return fields;
}

struct PageFigures
{
    double processListSeconds = 0; // GUI thread, summed
    qint64 processListRuns = 0;
    qint64 heapGrowth = 0;          // across processList, summed
    qint64 heapAfterLoad = 0;       // rows held after rowsLoaded (last run)
    qint64 replyBytes = 0;
    double downloadSeconds = 0;     // a bare GET of the same page, summed
    qint64 downloadRuns = 0;
};

PageFigures &pageFigures()
{
    static PageFigures figures;
    return figures;
}

qint64 heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
}

// Times its own processList on the GUI thread.
class TimedTable : public HttpTableListModel
{
public:
    TimedTable()
        : HttpTableListModel(QStringLiteral("orders"))
    {
        constexpr int shown = SqlTableColumn::ShownByDefault;
        auto *columns = new ColumnsModel;
        const QStringList fields = pageFields();
        for (int i = 0; i < fields.size(); ++i) {
            const int type = i < 5 ? SqlTableColumn::Double : i < 9 ? SqlTableColumn::DateTime : SqlTableColumn::None;
            columns->append(new SqlTableColumn(i, fields.at(i), fields.at(i), 80, shown, Qt::AlignLeft, type, 2));
        }
        setColumns(columns);
        setPath(QStringLiteral("orders"));
        setLimitCount(0);
    }

protected:
    void processList(HttpResult result) override
    {
        const qint64 before = heapInUse();
        QElapsedTimer timer;
        timer.start();
        HttpTableListModel::processList(std::move(result));
        pageFigures().processListSeconds += timer.nsecsElapsed() / 1e9;
        pageFigures().processListRuns += 1;
        pageFigures().heapGrowth += heapInUse() - before;
    }
};

struct Stand
{
    std::unique_ptr<StandInServer> server;
    QByteArray body;
    QByteArray token;
};

Stand &stand()
{
    static Stand s;
    return s;
}

void pageReference(benchmark::State &state)
{
    jsonWalk(stand().body, state);
}

// A bare GET of the same list: the time until its last byte.
void bareDownload()
{
    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(stand().server->baseUrl() + QStringLiteral("orders/list?limit=0")));
    request.setRawHeader("Authorization", "Bearer " + stand().token);
    QElapsedTimer timer;
    timer.start();
    QNetworkReply *reply = manager.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    pageFigures().downloadSeconds += timer.nsecsElapsed() / 1e9;
    pageFigures().downloadRuns += 1;
    pageFigures().replyBytes = reply->readAll().size();
    reply->deleteLater();
}

void pageLoad(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        bareDownload();
        auto table = std::make_unique<TimedTable>();
        QSignalSpy rows(table.get(), &HttpTableModel::rowsLoaded);
        const qint64 heapBefore = heapInUse();
        state.ResumeTiming();
        table->select();
        if (!rows.wait(60000))
            state.SkipWithError("no rowsLoaded");
        state.PauseTiming();
        pageFigures().heapAfterLoad = heapInUse() - heapBefore;
        if (table->rowCount() != pageRowCount())
            state.SkipWithError("wrong row count");
        table.reset();
        state.ResumeTiming();
    }
}


} // namespace

int main(int argc, char **argv)
{
    BenchApplication app(argc, argv);
    stand().server = startBenchStandIn(TMS_SERVER_BIN_PATH);
    if (!stand().server)
        return 1;
    stand().token = accessTokenOf(signInBenchClient(*stand().server));
    const QJsonObject body = pageBody(pageRowCount());
    stand().body = QJsonDocument(body).toJson(QJsonDocument::Compact);
    stand().server->script("GET", QStringLiteral("orders/list"), {QJsonObject{{"body", body}}}, true);

    benchmark::RegisterBenchmark("fromJson and walk (sort rows)", sortReference)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("TableModel::sort text column", sortText)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("TableModel::sort number column", sortNumber)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("fromJson and walk (server page)", pageReference)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("HttpTableListModel select to rowsLoaded", pageLoad)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(smoke() ? 1 : 5);

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto mean = [&reporter](const char *name) { return reporter.mean(name); };
    const double sortJson = mean("fromJson and walk (sort rows)");
    const double text = mean("TableModel::sort text column");
    const double number = mean("TableModel::sort number column");
    const double pageJson = mean("fromJson and walk (server page)");
    const double load = mean("HttpTableListModel select to rowsLoaded");
    const PageFigures &page = pageFigures();
    if (sortJson > 0) {
        std::printf("\n%d rows x 10 fields, %.1f MB of JSON\n", sortRowCount(), sortBytes().size() / 1e6);
        std::printf("sort of a text column / fromJson and walk: %.2f (at most 1.00)\n", text / sortJson);
        std::printf("sort of a number column / fromJson and walk: %.2f (at most 0.25)\n", number / sortJson);
    }
    if (pageJson > 0 && page.processListRuns > 0 && page.downloadRuns > 0) {
        const double download = page.downloadSeconds / page.downloadRuns;
        const double processList = page.processListSeconds / page.processListRuns;
        std::printf("\n%d-row page, %.1f MB reply\n", pageRowCount(), page.replyBytes / 1e6);
        std::printf("last byte to rowsLoaded / fromJson and walk: %.2f (at most 2.50; select to rowsLoaded %.1f ms "
                    "less a bare download %.1f ms)\n",
                    (load - download) / pageJson, load * 1e3, download * 1e3);
        std::printf("GUI thread in processList / fromJson and walk: %.2f (at most 0.30)\n", processList / pageJson);
        std::printf("heap held after rowsLoaded / reply bytes: %.2f (at most 3.50)\n",
                    double(page.heapAfterLoad) / double(page.replyBytes));
        std::printf("heap growth across processList: %.1f %% of the rows held (under 5 %%)\n",
                    100.0 * double(page.heapGrowth) / page.processListRuns / double(qMax<qint64>(1, page.heapAfterLoad)));
    }
    stand().server.reset();
    return 0;
}
