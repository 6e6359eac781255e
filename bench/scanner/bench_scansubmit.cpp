// Submitting a stack of scanned Letter pages (300 dpi, from the fake scanner
// library) to one merged PDF, against encoding the same pages as PNG with QImage
// in the same run, and the longest time the GUI thread went without turning its
// event loop meanwhile. The upload is left out: the bench ends the submission at
// its check.
#include "fakescanbackend.h"
#include "stallmeter.h"
#include "temporaryhome.h"

#include "gui/models/scanner/scannermodel.h"
#include "gui/tools/documents/fileconverter.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QRandomGenerator>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

bool smoke()
{
    return qEnvironmentVariableIsSet("TMS_BENCH_SMOKE");
}

bool runUntil(const std::function<bool()> &condition, int ms = 600000)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
}

// A grey page as a scanner gives it: lines of "text" on paper with a little noise.
FakePage letterPage(int width, int height, int number)
{
    QImage image(width, height, QImage::Format_Grayscale8);
    image.fill(238);
    {
        QPainter painter(&image);
        const int line = height / 110;
        for (int row = 8; row < 100; ++row) {
            const int length = (row * 37 + number * 11) % 5 == 0 ? width / 2 : width - width / 6;
            painter.fillRect(width / 12, row * line, length - width / 12, line / 2, QColor(60, 60, 60));
        }
    }
    QRandomGenerator noise{quint32(number)};
    for (int y = 0; y < height; ++y) {
        uchar *scan = image.scanLine(y);
        for (int x = 0; x < width; x += 3)
            scan[x] = uchar(qBound(0, int(scan[x]) + int(noise.bounded(9)) - 4, 255));
    }
    FakePage page;
    page.frame.format = ScanFrame::Gray;
    page.frame.pixelsPerLine = width;
    page.frame.bytesPerLine = width;
    page.frame.lines = height;
    for (int y = 0; y < height; ++y)
        page.bytes.append(reinterpret_cast<const char *>(image.constScanLine(y)), width);
    return page;
}

void submitPages(benchmark::State &state)
{
    const int count = smoke() ? 3 : 30;
    const QSize size = smoke() ? QSize(255, 330) : QSize(2550, 3300);

    auto scanState = std::make_shared<FakeScanState>();
    FakeDevice device;
    device.entry = {QStringLiteral("fake:0"), QStringLiteral("Acme"), QStringLiteral("Feeder")};
    for (int i = 0; i < count; ++i)
        device.pages.append(letterPage(size.width(), size.height(), i));
    scanState->devices = {device};
    ScannerModel model(std::make_unique<FakeScanBackend>(scanState));
    // As the page does once it shows.
    model.prepareSubmit();
    if (!runUntil([&] { return model.readyToScan(); }, 10000)) {
        state.SkipWithError("the fake scanner did not open");
        return;
    }
    model.setSource(QStringLiteral("Feeder"));
    model.scanPage();
    if (!runUntil([&] { return model.rowCount() == count && model.scanButtonEnabled(); })) {
        state.SkipWithError("the pages did not arrive");
        return;
    }
    // Every other page turned, as a clerk does with a mixed stack.
    for (int row = 1; row < count; row += 2)
        model.setData(model.index(row), 90, ScannerModel::RotationRole);
    model.setTable(QStringLiteral("orders"));
    model.setId(QStringLiteral("1"));

    // The merge is timed, then handed on as no document: the submission stops at
    // its check instead of uploading.
    qint64 mergedAt = 0;
    qsizetype mergedBytes = 0;
    QElapsedTimer clock;
    ScannerModel::PdfSteps steps = ScannerModel::defaultPdfSteps();
    steps.merge = [&](const QList<QByteArray> &pages) {
        const QByteArray pdf = FileConverter::mergePdfs(pages);
        mergedBytes = pdf.size();
        mergedAt = clock.elapsed();
        return QByteArray();
    };
    model.setPdfSteps(steps);

    qint64 worstStall = 0;
    qint64 submitMs = 0;
    qint64 pngMs = 0;
    for (auto _ : state) {
        bool ended = false;
        QMetaObject::Connection end =
            QObject::connect(&model, &ScannerModel::error, [&ended](const QString &) { ended = true; });
        StallMeter meter;
        clock.start();
        meter.start();
        model.submitScan();
        runUntil([&] { return ended; });
        worstStall = qMax(worstStall, meter.stop());
        QObject::disconnect(end);
        submitMs = mergedAt;

        // The same pages encoded as PNG, one after the other.
        QElapsedTimer png;
        png.start();
        for (int row = 0; row < count; ++row) {
            QImage image;
            image.loadFromData(model.data(model.index(row), ScannerModel::OriginImageRole).toByteArray());
            png.restart();
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            QImageWriter(&buffer, "PNG").write(image);
            pngMs += png.elapsed();
        }
    }
    state.counters["submit_ms"] = double(submitMs);
    state.counters["png_ms"] = double(pngMs) / double(state.iterations());
    state.counters["ratio"] = double(submitMs) / qMax(1.0, double(pngMs) / double(state.iterations()));
    state.counters["longest_stall_ms"] = double(worstStall);
    state.counters["merged_MB"] = double(mergedBytes) / (1024 * 1024);
    state.SetLabel("limit ratio 5, stall 50 ms");
}

} // namespace

int main(int argc, char **argv)
{
    TemporaryHome home;
    // Pages print through Qt WebEngine, which refuses its sandbox to root.
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QtWebEngineQuick::initialize();
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Oxmere"));
    QCoreApplication::setApplicationName(QStringLiteral("Velquor TMS"));
    benchmark::RegisterBenchmark("submitScan 30 Letter pages at 300 dpi / PNG encoding", submitPages)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
