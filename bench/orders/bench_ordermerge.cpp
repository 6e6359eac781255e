// Twenty one-megabyte PDFs of an order merged into one document through the local
// stand-in, as the Files tab downloads checked files: from downloadFiles to
// downloadFileFinished (at most 3 s), and the longest time the GUI thread went
// without turning its event loop meanwhile, the merged file's write included
// (at most 50 ms).
#include "../../tests/network/networkfixture.h"
#include "core/app/appinfo.h"
#include "gui/models/orders/ordermodel.h"
#include "gui/models/tables/httptablemodel.h"
#include "stallmeter.h"
#include "standinserver.h"
#include "temporaryhome.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int kFiles = 20;

struct Figures
{
    double mergeMs = 0;
    qint64 stallMs = 0;
    qint64 bytes = 0;
};

// One object shared by the run and the report: mergeFiles fills it and main prints it after the
// benchmarks end. A run that stops early leaves the zeros in place.
Figures &figures()
{
    static Figures f;
    return f;
}

std::unique_ptr<StandInServer> &server()
{
    static std::unique_ptr<StandInServer> s;
    return s;
}

// The ids the server gave the uploads, collected by main before the run; mergeFiles checks exactly
// these rows.
QStringList &uploaded()
{
    static QStringList ids;
    return ids;
}

// A one-page PDF of about a megabyte: a picture of noise does not compress.
QByteArray megabytePdf(int seed)
{
    QImage noise(1000, 1000, QImage::Format_RGB32);
    // The seed is the file's index plus one, so the twenty pictures differ from each other but are
    // the same in each run.
    QRandomGenerator random(quint32(seed + 1));
    for (int y = 0; y < noise.height(); ++y) {
        // In this format a pixel is one 32-bit word, so each random number fills a whole pixel.
        auto *line = reinterpret_cast<quint32 *>(noise.scanLine(y));
        for (int x = 0; x < noise.width(); ++x)
            line[x] = random.generate();
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // At 72 dots per inch one unit is one point: the 500 by 500 rectangle below is about 6.9
    // inches a side.
    writer.setResolution(72);
    QPainter painter(&writer);
    painter.drawImage(QRect(0, 0, 500, 500), noise);
    // Ending the painter completes the PDF in the buffer. Left to the destructors, that would come
    // after the return value is made.
    painter.end();
    return bytes;
}

void mergeFiles(benchmark::State &state)
{
    for (auto _ : state) {
        OrderModel model;
        model.setItemId(QStringLiteral("2"));
        auto *files = qobject_cast<HttpTableModel *>(model.filesModel());
        // The spy is connected before select(), so that a signal sent early is not missed.
        QSignalSpy loaded(files, &HttpTableModel::rowsLoaded);
        files->setLimitCount(100);
        files->select();
        if (!loaded.wait(10000)) {
            state.SkipWithError("the files did not load");
            return;
        }
        // Other files of the order are unchecked here, so that only the uploads are merged.
        for (int row = 0; row < files->rowCount(); ++row)
            files->setChecked(row, uploaded().contains(files->rowId(row)));
        // An upload missing from the loaded rows leaves fewer than twenty checked; the run then
        // stops instead of timing a smaller merge.
        if (files->checkedIdList().size() != kFiles) {
            state.SkipWithError("the uploaded files are not listed");
            return;
        }
        // The folder and the merged file go at the end of the round, so the size is read before
        // that.
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("merged.pdf"));
        QSignalSpy finished(&model, &OrderModel::downloadFileFinished);
        StallMeter meter;
        QElapsedTimer timer;
        meter.start();
        timer.start();
        model.downloadFiles(path);
        // Waiting turns this thread's event loop, where the merge's signals arrive. The wait is
        // ten times the 3 s limit, so a slow merge is still measured.
        if (!finished.wait(30000)) {
            state.SkipWithError("the merge did not finish");
            return;
        }
        figures().mergeMs = timer.nsecsElapsed() / 1e6;
        figures().stallMs = meter.stop();
        figures().bytes = QFileInfo(path).size();
        // The benchmark library takes seconds: 2500 ms is passed as 2.5.
        state.SetIterationTime(figures().mergeMs / 1e3);
    }
    state.SetLabel("limit 3 s; GUI thread stall at most 50 ms");
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("TMS_SERVER_BIN"))
        qputenv("TMS_SERVER_BIN", TMS_SERVER_BIN_PATH);
    QApplication app(argc, argv);
    TemporaryHome home;
    QCoreApplication::setApplicationName(QLatin1String(AppInfo::kApplicationName));
    QCoreApplication::setOrganizationName(QLatin1String(AppInfo::kOrganizationName));

    server() = std::make_unique<StandInServer>();
    if (!server()->isRunning()) {
        std::fprintf(stderr, "stand-in: %s\n", qPrintable(server()->errorString()));
        return 1;
    }
    // The path comes from the running server, and the variable is set before the client session is
    // created.
    qputenv("VELQUOR_SHARED_SECRETS", server()->secretsPath().toUtf8());
    ClientSession session(*server());
    if (!session.signIn(*server())) {
        std::fprintf(stderr, "sign-in failed\n");
        return 1;
    }
    // A separate sign-in for the uploads, which go to the server directly and not through the
    // client session.
    const QList<StandInServer::Header> admin = StandInServer::sessionHeaders(server()->signIn(
        StandInServer::kAdministrator, server()->demoPassword(), StandInServer::kFreightTenant));
    // The twenty files, uploaded as the Files tab uploads them.
    for (int i = 0; i < kFiles; ++i) {
        // The header names the boundary as it is; in the body each delimiter has two more dashes
        // in front, and the last one two behind as well.
        const QByteArray boundary = "----benchmerge";
        QByteArray body = "--" + boundary + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"scan-"
                          + QByteArray::number(i) + ".pdf\"\r\nContent-Type: application/pdf\r\n\r\n"
                          + megabytePdf(i) + "\r\n--" + boundary + "--\r\n";
        QList<StandInServer::Header> headers = admin;
        headers.append({"Content-Type", "multipart/form-data; boundary=" + boundary});
        const StandInServer::Reply reply = server()->call("POST", QStringLiteral("orders/2/files"), body, headers);
        if (reply.status != 200 && reply.status != 201) {
            std::fprintf(stderr, "upload %d failed: %d %s\n", i, reply.status, reply.body.constData());
            return 1;
        }
        // Kept as text to compare with the table's row ids: a numeric id 41 becomes "41".
        uploaded() << QString::number(reply.object().value(QStringLiteral("id")).toInteger());
    }

    // With manual time the reported figure is the one mergeFiles sets, without loading the file
    // list or checking rows.
    benchmark::RegisterBenchmark("20 one-megabyte PDFs merged and written", mergeFiles)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const Figures &f = figures();
    std::printf("\nmerge of %d files: %.0f ms (at most 3000), longest GUI stall %lld ms (at most 50), %lld bytes\n",
                kFiles, f.mergeMs, qlonglong(f.stallMs), qlonglong(f.bytes));
    return 0;
}
