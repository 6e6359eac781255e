// The document helpers against their baselines, each ratio measured in one run:
// merging 300 one-page PDFs against libqpdf reading and writing one 300-page
// document (limit 2), a 12-megapixel JPEG page against decoding the JPEG (limit
// 0.3), and the longest stall of the GUI thread while a 200 MB file is read
// (limit 20 ms); the image item's render with brightness and contrast of a
// 3200 x 2400 picture (limit 3) and each call of a 200-point eraser stroke on a
// 12-megapixel picture (limit 5), both against converting a picture of that size
// to ARGB32.
#include "stallmeter.h"

#include "gui/quickitems/images/imageitem.h"
#include "gui/tools/documents/fileconverter.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <limits>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <benchmark/benchmark.h>

namespace {

bool smoke()
{
    return qEnvironmentVariableIsSet("TMS_BENCH_SMOKE");
}

QByteArray makePdf(int pages)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        QPainter painter(&writer);
        for (int page = 0; page < pages; ++page) {
            if (page > 0)
                writer.newPage();
            painter.drawText(QPointF(500, 1000), QStringLiteral("Page %1").arg(page + 1));
        }
    }
    return buffer.data();
}

// libqpdf reading a document from memory and writing it back as the merge does.
qint64 readAndWriteNs(const QByteArray &document)
{
    QElapsedTimer timer;
    timer.start();
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    pdf.processMemoryFile("whole", document.constData(), size_t(document.size()));
    QPDFWriter writer(pdf);
    writer.setOutputMemory();
    writer.setCompressStreams(true);
    writer.forcePDFVersion("1.4");
    writer.write();
    benchmark::DoNotOptimize(writer.getBufferSharedPointer()->getSize());
    return timer.nsecsElapsed();
}

// The baseline document holds the same 300 pages as the merge's result, each with
// the resources it came with; the one written by QPdfWriter shares one font among
// its pages and is reported beside it.
void mergePdfs(benchmark::State &state)
{
    const int count = smoke() ? 20 : 300;
    QList<QByteArray> single;
    for (int i = 0; i < count; ++i)
        single.append(makePdf(1));
    const QByteArray samePages = FileConverter::mergePdfs(single);
    const QByteArray sharedFont = makePdf(count);
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const QByteArray merged = FileConverter::mergePdfs(single);
        const qint64 mergeNs = timer.nsecsElapsed();
        benchmark::DoNotOptimize(merged.size());
        const qint64 baselineNs = readAndWriteNs(samePages);
        const qint64 sharedFontNs = readAndWriteNs(sharedFont);

        state.counters["merge_ms"] = double(mergeNs) / 1e6;
        state.counters["baseline_ms"] = double(baselineNs) / 1e6;
        state.counters["ratio"] = double(mergeNs) / double(baselineNs);
        state.counters["ratio_shared_font"] = double(mergeNs) / double(sharedFontNs);
    }
    state.SetLabel("limit ratio 2");
}

void jpegToPdf(benchmark::State &state)
{
    const QSize size = smoke() ? QSize(400, 300) : QSize(4000, 3000);
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, Qt::darkBlue);
    gradient.setColorAt(1, Qt::yellow);
    painter.fillRect(image.rect(), gradient);
    painter.end();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    const QByteArray jpeg = buffer.data();
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const QByteArray pdf = FileConverter::jpegToPdf(jpeg);
        const qint64 pageNs = timer.nsecsElapsed();
        benchmark::DoNotOptimize(pdf.size());

        timer.restart();
        const QImage decoded = QImage::fromData(jpeg, "JPEG");
        const qint64 decodeNs = timer.nsecsElapsed();
        benchmark::DoNotOptimize(decoded.width());

        state.counters["page_ms"] = double(pageNs) / 1e6;
        state.counters["decode_ms"] = double(decodeNs) / 1e6;
        state.counters["ratio"] = double(pageNs) / double(decodeNs);
    }
    state.SetLabel("limit ratio 0.3");
}

// The longest gap between 1-ms ticks of the GUI thread from the read's start until
// 300 ms after its bytes arrived, so that the buffer's release (done keeps no copy)
// is inside; the worst of the iterations.
void readFileAsync(benchmark::State &state)
{
    const qsizetype size = qsizetype(smoke() ? 20 : 200) * 1024 * 1024;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.bin"));
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        const QByteArray block(1024 * 1024, 'r');
        for (qsizetype written = 0; written < size; written += block.size())
            file.write(block);
    }
    qint64 worstStall = 0;
    qint64 worstIdle = 0;
    qint64 readMs = 0;
    qsizetype received = 0;
    for (auto _ : state) {
        QObject context;
        bool done = false;
        StallMeter meter;
        const auto runFor = [&meter](qint64 ms) {
            const qint64 until = meter.elapsed() + ms;
            while (meter.elapsed() < until)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        };
        // The machine's own stalls, for comparison: the same loop idle for 500 ms.
        meter.start();
        runFor(500);
        worstIdle = qMax(worstIdle, meter.stop());
        meter.start();
        FileConverter::readFileAsync(path, &context, [&](const QByteArray &bytes) {
            received = bytes.size();
            done = true;
        });
        while (!done)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        readMs = meter.elapsed();
        runFor(300);
        worstStall = qMax(worstStall, meter.stop());
    }
    state.counters["longest_stall_ms"] = double(worstStall);
    state.counters["idle_stall_ms"] = double(worstIdle);
    state.counters["read_ms"] = double(readMs);
    state.counters["MB"] = double(received) / (1024 * 1024);
    state.SetLabel("limit stall 20 ms");
}

// A photo-like picture: a gradient with some detail, as a decoded JPEG gives it (RGB32).
QImage photo(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, Qt::darkGreen);
    gradient.setColorAt(1, QColor(240, 200, 120));
    painter.fillRect(image.rect(), gradient);
    painter.setPen(QPen(Qt::black, 5));
    for (int x = 0; x < size.width(); x += 97)
        painter.drawLine(x, 0, size.width() - x, size.height());
    return image;
}

// The quickest of five conversions: the machine is shared, and one stall would
// make a single baseline meaningless.
qint64 conversionNs(const QImage &image)
{
    qint64 best = std::numeric_limits<qint64>::max();
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer timer;
        timer.start();
        const QImage converted = image.convertToFormat(QImage::Format_ARGB32);
        best = qMin(best, timer.nsecsElapsed());
        benchmark::DoNotOptimize(converted.constBits());
    }
    return best;
}

void imageRender(benchmark::State &state)
{
    const QSize size = smoke() ? QSize(320, 240) : QSize(3200, 2400);
    const QImage picture = photo(size);
    ImageItem item;
    item.setUsePredefinedSize(false);
    item.setMaxWidth(size.width());
    item.setMaxHeight(size.height());
    item.setImage(picture);
    item.setContrast(40);
    int brightness = 0;
    for (auto _ : state) {
        qint64 renderNs = std::numeric_limits<qint64>::max();
        for (int i = 0; i < 5; ++i) {
            QElapsedTimer timer;
            timer.start();
            item.setBrightness(++brightness % 50 + 1);
            renderNs = qMin(renderNs, timer.nsecsElapsed());
        }
        const qint64 baselineNs = conversionNs(picture);
        state.counters["render_ms"] = double(renderNs) / 1e6;
        state.counters["convert_ms"] = double(baselineNs) / 1e6;
        state.counters["ratio"] = double(renderNs) / double(baselineNs);
    }
    state.SetLabel("limit ratio 3");
}

void imageEraseStroke(benchmark::State &state)
{
    const QSize size = smoke() ? QSize(400, 300) : QSize(4000, 3000);
    const QImage picture = photo(size);
    for (auto _ : state) {
        ImageItem item;
        item.setUsePredefinedSize(false);
        item.setImage(picture);
        const QSize shown = item.image().size();
        qint64 longestNs = 0;
        qint64 totalNs = 0;
        item.startErase();
        for (int i = 0; i < 200; ++i) {
            QElapsedTimer timer;
            timer.start();
            item.erase(i * shown.width() / 200, shown.height() / 2 + (i % 20) * 5, 18, Qt::lightGray);
            const qint64 ns = timer.nsecsElapsed();
            longestNs = qMax(longestNs, ns);
            totalNs += ns;
        }
        const qint64 baselineNs = conversionNs(picture);
        state.counters["longest_erase_ms"] = double(longestNs) / 1e6;
        state.counters["mean_erase_ms"] = double(totalNs) / 200e6;
        state.counters["convert_ms"] = double(baselineNs) / 1e6;
        state.counters["ratio"] = double(longestNs) / double(baselineNs);
        state.counters["mean_ratio"] = double(totalNs) / 200 / double(baselineNs);
    }
    state.SetLabel("limit ratio 5 per call");
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int iterations = smoke() ? 1 : 3;
    benchmark::RegisterBenchmark("mergePdfs 300 one-page PDFs / one 300-page document", mergePdfs)
        ->Iterations(iterations)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("jpegToPdf 12 MP / QImage decode", jpegToPdf)
        ->Iterations(iterations)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("readFileAsync 200 MB, GUI thread stall", readFileAsync)
        ->Iterations(iterations)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ImageItem render 3200 x 2400, brightness and contrast / ARGB32 conversion",
                                 imageRender)
        ->Iterations(iterations)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ImageItem erase, 200 points on 12 MP / ARGB32 conversion", imageEraseStroke)
        ->Iterations(iterations)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
