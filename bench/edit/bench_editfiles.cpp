// What a record's files, photos and change log cost against the stand-in on this
// machine: a 25 MiB upload (time and the heap it takes on top of the file), the
// export of 200 files of 100 KB into a folder (time and the longest stall of the
// event loop), a page of 25 photo thumbnails from a warm cache, and the
// comparison of a change of 2,000 fields in the comparison page. Prints each
// figure beside its limit after the run.
#include "../../tests/network/networkfixture.h"
#include "core/app/appinfo.h"
#include "gui/models/changeslog/changeslogmodel.h"
#include "gui/models/files/fileslisthttpmodel.h"
#include "gui/models/files/photoshttpmodel.h"
#include "gui/models/tables/columnsmodel.h"
#include "gui/models/tables/sqltablecolumn.h"
#include "gui/tools/startup/startup.h"
#include "standinserver.h"
#include "temporaryhome.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEnginePage>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

#include <benchmark/benchmark.h>

#include <functional>
#include <malloc.h>
#include <memory>

namespace {

// Drives the file, photo and change-log code through complete jobs and keeps the worst result of
// the runs. main() fills the shared stand() with a running server, a signed-in session and two
// record ids, and the server benchmarks read these without checking them, so that setup must come
// first. A benchmark starts an asynchronous job and then pumps the event loop in waitFor(), which
// is also what lets a LoopWatch take its samples. Results gather in figures(), which main() prints
// once the framework has finished. With TMS_BENCH_SMOKE set, even to an empty value, sizes and run
// counts shrink to a quick check.
bool smoke()
{
    return qEnvironmentVariableIsSet("TMS_BENCH_SMOKE");
}

// Adds the bytes in use inside malloc's arenas to those in blocks it mapped separately. glibc
// gives large requests their own mapping, so a buffer of many megabytes would be missing from
// uordblks alone.
qint64 heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
}

// The longest time the event loop went without running a 5 ms timer, and the
// highest heap seen at those moments, while it lives.
class LoopWatch
{
public:
    LoopWatch()
    {
        // Qt's default coarse timer may shift its timeouts, which would blur gaps of a few
        // milliseconds.
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(5);
        // The lambda holds this, so the watch has to stay where it was built. The QTimer member
        // rules out copies, and destroying it ends the connection.
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
        m_clock.start();
        m_timer.start();
    }

    // Nanoseconds to milliseconds. Even an idle loop reads about 5 here, because the gap between
    // two ordinary ticks counts as well.
    double longestStallMs() const { return m_longest / 1e6; }
    qint64 peakHeap() const { return m_peakHeap; }

    // Also called by hand straight after a blocking call: the timer cannot fire during such a
    // call, and the heap may have shrunk again by the next timeout.
    void tick()
    {
        const qint64 now = m_clock.nsecsElapsed();
        // The gap runs from the previous tick, or from construction for the first one. Ticks at 5,
        // 10 and 72 ms give a longest gap of 62 ms.
        m_longest = qMax(m_longest, now - m_last);
        m_last = now;
        m_peakHeap = qMax(m_peakHeap, heapInUse());
    }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    // Zero matches the moment m_clock starts, so work done before the first tick counts as a stall
    // too.
    qint64 m_last = 0;
    qint64 m_longest = 0;
    qint64 m_peakHeap = 0;
};

// Times and ratios are kept as maxima over the runs, while the counts of exported files and
// compared rows are those of the last completed run. A field stays zero until its benchmark
// completes a run.
struct Figures
{
    double uploadSeconds = 0; // the slowest run
    double uploadHeapRatio = 0; // the highest run
    double exportSeconds = 0;
    double exportStallMs = 0;
    int exportedFiles = 0;
    double thumbnailsMs = 0; // select to the last thumbnail shown, the slowest warm run
    double thumbnailsListedMs = 0; // select to rowsLoaded in that run
    int thumbnailRequests = 0;
    int coldThumbnailRequests = 0;
    double compareSeconds = 0;
    int comparedRows = 0;
};

Figures &figures()
{
    static Figures f;
    return f;
}

// Members are destroyed in reverse order, so the session goes before the server it was made from.
// The folder holds the generated upload file and is removed with this object.
struct Stand
{
    std::unique_ptr<StandInServer> server;
    std::unique_ptr<ClientSession> session;
    QTemporaryDir dir;
    QString truck;
    QString claim;
};

// Built on first use, which is in main() after the application object exists. Being static it
// outlives main()'s locals, which is why main() resets the session and the server itself.
Stand &stand()
{
    static Stand s;
    return s;
}

// Signs in as administrator by its own request, separate from the client session, and takes the id
// of the first listed record. An empty list gives "0", because Qt's JSON accessors fall back to
// defaults instead of failing.
QString firstId(const QString &collection)
{
    const QList<StandInServer::Header> admin = StandInServer::sessionHeaders(stand().server->signIn(
        StandInServer::kAdministrator, stand().server->demoPassword(), StandInServer::kFreightTenant));
    const StandInServer::Reply reply = stand().server->call("GET", collection + QStringLiteral("/list?limit=1"), {}, admin);
    return QString::number(reply.object().value("items").toArray().at(0).toObject().value("id").toInteger());
}

// Polls the condition and runs pending events in between, for up to about 5 ms a round. It does
// not sleep, so little idle time is added to a measurement. The condition is tested before the
// clock, so a job that is already done succeeds at once. The timeout is checked between rounds,
// and one long event handler can overrun it.
bool waitFor(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// ---- a 25 MiB upload ---------------------------------------------------------

QString bigFile()
{
    // The static makes the lambda run once per process; later calls return the same path. upload()
    // asks for it before starting its clock, so generating the file is not measured.
    static const QString path = [] {
        const qsizetype size = smoke() ? 1024 * 1024 : 25 * 1024 * 1024;
        QByteArray bytes("%PDF-1.4\n");
        bytes.reserve(size);
        quint32 seed = 12345;
        // A linear congruential generator that wraps at 32 bits. The fixed seed gives the same
        // bytes on every run, and the output is too irregular to compress well. The top byte is
        // used because the low bits of such a generator repeat after short periods. The header
        // counts towards the size, so the file ends at exactly the wanted length.
        while (bytes.size() < size) {
            seed = seed * 1664525u + 1013904223u;
            bytes.append(char(seed >> 24));
        }
        QFile file(stand().dir.filePath(QStringLiteral("scanned load.pdf")));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        // The QFile closes as the lambda returns, which flushes the data before anyone reads the
        // path.
        return file.fileName();
    }();
    return path;
}

void upload(benchmark::State &state)
{
    const QString path = bigFile();
    const qint64 fileSize = QFileInfo(path).size();
    for (auto _ : state) {
        FilesListHttpModel table(QStringLiteral("truck_files"));
        table.setForeignKey(QStringLiteral("trucks"), stand().truck);
        QSignalSpy added(&table, &HttpTableModel::fileAdded);
        QSignalSpy failed(&table, &FilesListHttpModel::fileUploadError);
        // Taken after the model and the spies exist, so their memory is not charged to the upload.
        const qint64 heapBefore = heapInUse();
        QElapsedTimer timer;
        timer.start();
        LoopWatch watch;
        table.addLocalFile(path);
        // Samples the heap right after the call returns, before the event loop has had a chance to
        // release anything.
        watch.tick();
        // Either signal ends the wait, so a refused upload is reported at once and not after 60
        // seconds. The framework requires leaving the loop after SkipWithError.
        if (!waitFor([&] { return !added.isEmpty() || !failed.isEmpty(); }, 60000) || !failed.isEmpty()) {
            state.SkipWithError("upload failed");
            break;
        }
        const double seconds = timer.nsecsElapsed() / 1e9;
        figures().uploadSeconds = qMax(figures().uploadSeconds, seconds);
        // Growth over the starting heap, in multiples of the file. A peak 50 MiB above the start
        // for a 25 MiB file gives 2.0.
        figures().uploadHeapRatio = qMax(figures().uploadHeapRatio, double(watch.peakHeap() - heapBefore) / fileSize);
        // The benchmarks here are registered with UseManualTime, so the framework reports this
        // value, in seconds, and ignores its own clock.
        state.SetIterationTime(seconds);
    }
}

// ---- the export of 200 files of 100 KB ----------------------------------------

int exportCount()
{
    // The scripted replies, the row check and the printed summary share this count and must agree.
    return smoke() ? 10 : 200;
}

void scriptExport()
{
    const QString files = QStringLiteral("trucks/1/files");
    QByteArray content(100 * 1024, 'x');
    for (qsizetype i = 0; i < content.size(); i += 97)
        content[i] = char('a' + i % 26);
    const QString body = QString::fromLatin1(content.toBase64());
    QJsonArray items;
    for (int i = 0; i < exportCount(); ++i) {
        // Names repeat after 150 while ids do not: of 200 files, numbers 150 to 199 reuse "pod
        // 0.pdf" to "pod 49.pdf". The folder can hold 200 files only if the export gives the
        // repeated names different file names. A smoke run of 10 files has no repeats.
        items.append(QJsonObject{{"id", 5000 + i}, {"name", QStringLiteral("pod %1.pdf").arg(i % 150)},
                                 {"date", "2026-01-01T00:00:00Z"}});
        stand().server->script("GET", QStringLiteral("%1/%2/file").arg(files).arg(5000 + i),
                               {QJsonObject{{"bodyBase64", body}, {"contentType", "application/pdf"}}}, true);
    }
    stand().server->script("GET", files + QStringLiteral("/list"),
                           {QJsonObject{{"body", QJsonObject{{"items", items}, {"total", items.size()}}}}}, true);
}

void exportFiles(benchmark::State &state)
{
    scriptExport();
    for (auto _ : state) {
        FilesListHttpModel table(QStringLiteral("truck_files"));
        auto *columns = new ColumnsModel;
        constexpr int shown = SqlTableColumn::ShownByDefault;
        columns->append(new SqlTableColumn(0, "ID", "id", 50, shown, 0, SqlTableColumn::Integer, 0));
        columns->append(new SqlTableColumn(1, "Name", "name", 90, shown, 0, SqlTableColumn::None, 0));
        table.initColumns(columns);
        table.setLimitCount(0);
        // Must be truck 1, the one scriptExport() wrote replies for, and not the record in
        // stand().truck.
        table.setForeignKey(QStringLiteral("trucks"), QStringLiteral("1"));
        QSignalSpy loaded(&table, &HttpTableModel::rowsLoaded);
        table.select();
        // Loading the list is outside the measured time. A list of any other length stops the
        // benchmark, since the export figures would then describe a different amount of work.
        if (!waitFor([&] { return !loaded.isEmpty(); }, 30000) || table.rowCount() != exportCount()) {
            state.SkipWithError("list not loaded");
            break;
        }
        // A fresh folder for each run, deleted at the end of the iteration, so files of an earlier
        // run cannot enter the count.
        QTemporaryDir target;
        QSignalSpy finished(&table, &FilesListHttpModel::finished);
        QElapsedTimer timer;
        timer.start();
        LoopWatch watch;
        table.exportFiles(target.path());
        // Counts the blocking part of exportFiles() itself as a stall.
        watch.tick();
        if (!waitFor([&] { return !finished.isEmpty(); }, 60000)) {
            state.SkipWithError("export did not finish");
            break;
        }
        const double seconds = timer.nsecsElapsed() / 1e9;
        figures().exportSeconds = qMax(figures().exportSeconds, seconds);
        figures().exportStallMs = qMax(figures().exportStallMs, watch.longestStallMs());
        // Read after the time is taken and while the folder still exists.
        figures().exportedFiles = int(QDir(target.path()).entryList(QDir::Files).size());
        state.SetIterationTime(seconds);
    }
}

// ---- 25 thumbnails from a warm cache -------------------------------------------

QByteArray photoBytes(int i)
{
    QImage image(640, 480, QImage::Format_RGB32);
    // Steps the hue by 14 degrees, from 0 for the first photo to 336 for the 25th, so no two
    // photos share a colour.
    image.fill(QColor::fromHsv((i * 14) % 360, 160, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

// Adds the photos one by one, waiting for the signal of each before sending the next. For i = 3
// the wait needs four signals. A failed upload has no signal of its own here and shows as a
// timeout after 20 seconds.
bool addPhotos()
{
    PhotosHttpModel photos(QStringLiteral("claim_photos"));
    photos.setForeignKey(QStringLiteral("claims"), stand().claim);
    QSignalSpy added(&photos, &HttpTableModel::fileAdded);
    for (int i = 0; i < 25; ++i) {
        photos.addPhoto(QStringLiteral("damage %1.jpg").arg(i), photoBytes(i));
        if (!waitFor([&] { return added.size() > i; }, 20000))
            return false;
    }
    return true;
}

// A running total over the server's journal, so callers take the difference between two readings.
int thumbnailRequests()
{
    return int(stand().server->journal(QStringLiteral("/photoThumb"), "GET").size());
}

void thumbnails(benchmark::State &state)
{
    if (!addPhotos()) {
        state.SkipWithError("photos not added");
        return;
    }
    bool warm = false;
    for (auto _ : state) {
        // Each pass builds a new model, so a warm pass can gain only from a cache that outlives
        // the model.
        PhotosHttpModel photos(QStringLiteral("claim_photos"));
        photos.setLimitCount(25);
        photos.setForeignKey(QStringLiteral("claims"), stand().claim);
        QSignalSpy loaded(&photos, &HttpTableModel::rowsLoaded);
        const int requestsBefore = thumbnailRequests();
        QElapsedTimer timer;
        timer.start();
        photos.select();
        if (!waitFor([&] { return !loaded.isEmpty(); }, 20000) || photos.rowCount() != 25) {
            state.SkipWithError("photos not listed");
            break;
        }
        const double listedMs = timer.nsecsElapsed() / 1e6;
        // Stops at the first row without a picture, so rows behind it are not asked for in that
        // round. waitFor() repeats the check until every row gives a valid value.
        const auto allShown = [&photos] {
            for (int row = 0; row < photos.rowCount(); ++row) {
                if (!photos.data(photos.index(row, 0), PhotosHttpModel::PhotoRole).isValid())
                    return false;
            }
            return true;
        };
        if (!waitFor(allShown, 20000)) {
            state.SkipWithError("thumbnails missing");
            break;
        }
        const double ms = timer.nsecsElapsed() / 1e6;
        // The first pass may fill the cache; the figures are those of the later ones.
        if (warm) {
            // The maxima are taken independently, so the listing time may come from another pass
            // than the time to the last thumbnail.
            figures().thumbnailsMs = qMax(figures().thumbnailsMs, ms);
            figures().thumbnailsListedMs = qMax(figures().thumbnailsListedMs, listedMs);
            figures().thumbnailRequests = qMax(figures().thumbnailRequests, thumbnailRequests() - requestsBefore);
        } else {
            figures().coldThumbnailRequests = thumbnailRequests() - requestsBefore;
        }
        warm = true;
        // Set on the cold pass too, so the framework's own average includes it, unlike the printed
        // summary.
        state.SetIterationTime(ms / 1e3);
    }
}

// ---- the comparison of a 2,000-field change ---------------------------------------

QString state(int fields, bool after)
{
    QStringList parts;
    for (int i = 0; i < fields; ++i) {
        QString value = QStringLiteral("value %1 \"quoted\" \\ %2").arg(i).arg(i % 7);
        if (after && i % 10 == 3)
            value += QStringLiteral(" changed");
        parts.append(QStringLiteral("field%1=%2").arg(i, 4, 10, QLatin1Char('0')).arg(value));
    }
    return parts.join(QLatin1Char(';'));
}

// The parameter is called benchState because the name state would hide the function that builds
// the texts.
void comparison(benchmark::State &benchState)
{
    QWebEnginePage page;
    QSignalSpy loaded(&page, &QWebEnginePage::loadFinished);
    page.load(QUrl(QStringLiteral("qrc:/3rdparty/jsdifflib/diffview.html")));
    // The page is loaded once and reused by all runs. The signal's argument tells whether loading
    // succeeded, so its arrival alone is not enough.
    if (!waitFor([&] { return !loaded.isEmpty(); }, 30000) || !loaded.at(0).at(0).toBool()) {
        benchState.SkipWithError("comparison page not loaded");
        return;
    }
    const int fields = 2000;
    const QString before = state(fields, false);
    const QString after = state(fields, true);
    for (auto _ : benchState) {
        QElapsedTimer timer;
        timer.start();
        // Both texts go inside JavaScript string literals, so they must be escaped or their quotes
        // would end the literal. The two-argument arg() fills both places in one pass and does not
        // search the inserted text for markers. The script's last expression, the number of table
        // rows, becomes the result. Building this string is part of the measured time.
        const QString call = QStringLiteral("diffUsingJS(\"%1\", \"%2\"); document.querySelectorAll('#diffoutput tr').length")
                                 .arg(ChangesLogModel::scriptStringBody(before), ChangesLogModel::scriptStringBody(after));
        bool done = false;
        int rows = 0;
        // Returns at once; the result arrives through the event loop, which waitFor() keeps
        // running while the captured locals are alive.
        page.runJavaScript(call, [&](const QVariant &result) {
            rows = result.toInt();
            done = true;
        });
        if (!waitFor([&] { return done; }, 30000)) {
            benchState.SkipWithError("comparison did not end");
            break;
        }
        const double seconds = timer.nsecsElapsed() / 1e9;
        figures().compareSeconds = qMax(figures().compareSeconds, seconds);
        figures().comparedRows = rows;
        benchState.SetIterationTime(seconds);
    }
}

} // namespace

int main(int argc, char **argv)
{
    // Must be set before the web engine starts. A value already in the environment is left alone.
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // An empty variable counts as unset here, and the path compiled into the program takes its
    // place.
    if (qEnvironmentVariableIsEmpty("TMS_SERVER_BIN"))
        qputenv("TMS_SERVER_BIN", TMS_SERVER_BIN_PATH);
    Startup::initResources();
    // Qt requires this call before the application object is created.
    QtWebEngineQuick::initialize();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    TemporaryHome home;
    QCoreApplication::setApplicationName(QLatin1String(AppInfo::kApplicationName));
    QCoreApplication::setOrganizationName(QLatin1String(AppInfo::kOrganizationName));

    stand().server = std::make_unique<StandInServer>();
    if (!stand().server->isRunning()) {
        std::fprintf(stderr, "stand-in: %s\n", qPrintable(stand().server->errorString()));
        return 1;
    }
    // The path comes from the running server, so this belongs after its start; it is set before
    // the client session is created.
    qputenv("VELQUOR_SHARED_SECRETS", stand().server->secretsPath().toUtf8());
    stand().session = std::make_unique<ClientSession>(*stand().server);
    if (!stand().session->signIn(*stand().server)) {
        std::fprintf(stderr, "sign-in failed\n");
        return 1;
    }
    stand().truck = firstId(QStringLiteral("trucks"));
    stand().claim = firstId(QStringLiteral("claims"));

    const int runs = smoke() ? 1 : 3;
    // The registered names state the full sizes even in a smoke run, which uploads 1 MiB and
    // exports 10 files.
    benchmark::RegisterBenchmark("25 MiB upload", upload)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(runs);
    benchmark::RegisterBenchmark("export of 200 files of 100 KB", exportFiles)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(runs);
    benchmark::RegisterBenchmark("25 thumbnails, select to shown", thumbnails)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(runs + 1);
    benchmark::RegisterBenchmark("comparison of 2,000 fields", comparison)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(runs);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // The limits are printed for the reader and not enforced: the program returns 0 whatever the
    // figures are. A benchmark left out by a command-line filter shows zeros.
    const Figures &f = figures();
    std::printf("\nslowest of the runs:\n");
    std::printf("25 MiB upload: %.0f ms (under 1000), heap growth %.2f x the file (under 3)\n", f.uploadSeconds * 1e3,
                f.uploadHeapRatio);
    std::printf("export of %d files of 100 KB: %.0f ms (under 5000), longest event-loop stall %.1f ms (under 50), "
                "%d files written\n",
                exportCount(), f.exportSeconds * 1e3, f.exportStallMs, f.exportedFiles);
    std::printf("25 thumbnails from a warm cache: all shown %.1f ms after select, the list itself %.1f ms (under 100); "
                "thumbnail requests reaching the server: %d on the first load, %d on a warm one\n",
                f.thumbnailsMs, f.thumbnailsListedMs, f.coldThumbnailRequests, f.thumbnailRequests);
    std::printf("comparison of 2,000 fields: %.0f ms (under 1000), %d table rows\n", f.compareSeconds * 1e3,
                f.comparedRows);
    // The session is released before its server, and both while the application object still
    // exists.
    stand().session.reset();
    stand().server.reset();
    return 0;
}
