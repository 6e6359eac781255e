/*
 * Finds scanners, opens one, sets it up and turns each page it sends into BMP bytes handed out by
 * signal. The calls build on each other: initWiaManager() fills the device table, initScanner()
 * adds a handle and the sources, and startScanning() refuses a device without a handle. From there
 * applySettings() prepares the device and transfer() calls readPage() page by page. The table
 * changes only under the lock, while two atomics, the cancel flag and the handle in use, let
 * another thread stop a scan.
 */
#include "gui/tools/scanner/wiascan.h"

#include "gui/tools/documents/imagehelper.h"

#include <QBuffer>
#include <QImage>
#include <QMutexLocker>

namespace {

const QString kFlatbed = QStringLiteral("Flatbed");
const QString kFeeder = QStringLiteral("Feeder");
const QString kFeederFront = QStringLiteral("Feeder front");
const QString kFeederBack = QStringLiteral("Feeder back");

// Read in pieces of this size; a read of no bytes this many times in a row means
// the device stopped answering.
constexpr int kReadChunk = 64 * 1024;
constexpr int kMaxEmptyReads = 10000;
// The most one page may take as it comes from the device: an A4 page at 300 dpi in
// 16-bit colour is 52 MB. A device that sends more did not take our settings.
constexpr qint64 kMaxPageBytes = 64LL * 1024 * 1024;

// Our name of one of the device's source texts; empty for texts we do not scan from.
// Duplex sources are told apart by the caller.
QString sourceName(const QString &text)
{
    const QString lower = text.toLower();
    // The order of the tests decides the name: "ADF Front" is a feeder text too, so the side is
    // looked for before the plain feeder is returned.
    if (lower.contains(QLatin1String("flatbed")))
        return kFlatbed;
    const bool feeder = lower.contains(QLatin1String("adf")) || lower.contains(QLatin1String("feeder"));
    if (!feeder)
        return {};
    if (lower.contains(QLatin1String("front")))
        return kFeederFront;
    if (lower.contains(QLatin1String("back")) || lower.contains(QLatin1String("rear")))
        return kFeederBack;
    return kFeeder;
}

QString modeName(int color)
{
    switch (color) {
    case ScannerConfig::Grayscale:
        return QStringLiteral("Gray");
    case ScannerConfig::BlackAndWhite:
        return QStringLiteral("Lineart");
    default:
        return QStringLiteral("Color");
    }
}

// The image of the bytes read; null when the layout is not one we can show.
QImage frameImage(const QByteArray &data, const ScanFrame &frame, int lines)
{
    const int width = frame.pixelsPerLine;
    const auto *bytes = reinterpret_cast<const uchar *>(data.constData());
    if (frame.depth == 1 && frame.format == ScanFrame::Gray) {
        // A row of one-bit pixels is rounded up to whole bytes: 2550 pixels need (2550 + 7) / 8 =
        // 319.
        if (frame.bytesPerLine < (width + 7) / 8)
            return {};
        QImage image(width, lines, QImage::Format_Mono);
        if (image.isNull())
            return {};
        // A set bit is black.
        image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
        // Copied row by row because the row lengths can differ: QImage pads rows to four bytes, so
        // 319 bytes from the device land in a row of 320.
        for (int y = 0; y < lines; ++y)
            memcpy(image.scanLine(y), bytes + qsizetype(y) * frame.bytesPerLine, size_t((width + 7) / 8));
        return image;
    }
    const int channels = frame.format == ScanFrame::Rgb ? 3 : 1;
    const int sampleBytes = frame.depth == 16 ? 2 : 1;
    // One-bit colour frames also end here, since only 8 and 16 bits pass. A longer device row is
    // fine, as its padding is skipped; a shorter one would make the copy read past the row.
    if ((frame.depth != 8 && frame.depth != 16) || frame.bytesPerLine < width * channels * sampleBytes)
        return {};
    QImage image(width, lines, channels == 3 ? QImage::Format_RGB888 : QImage::Format_Grayscale8);
    if (image.isNull())
        return {};
    for (int y = 0; y < lines; ++y) {
        const uchar *in = bytes + qsizetype(y) * frame.bytesPerLine;
        uchar *out = image.scanLine(y);
        if (sampleBytes == 1) {
            memcpy(out, in, size_t(width) * channels);
            continue;
        }
        // 16-bit samples come in the computer's byte order: keep the high byte.
        const auto *samples = reinterpret_cast<const quint16 *>(in);
        // A sample of 0xABCD becomes 0xAB.
        for (int i = 0; i < width * channels; ++i)
            out[i] = uchar(samples[i] >> 8);
    }
    return image;
}

} // namespace

WiaScan::WiaScan(std::unique_ptr<ScanBackend> backend, QObject *parent)
    : QObject(parent)
    , m_backend(std::move(backend))
{
    // Queued calls carry the settings as a stored argument, which needs the type registered.
    qRegisterMetaType<ScannerConfig>();
}

WiaScan::~WiaScan()
{
    closeAll();
}

void WiaScan::initWiaManager()
{
    // A second call skips init() but lists the devices again.
    if (!m_initialised && m_backend->init() != ScanStatus::Good) {
        emit error(tr("Could not open WIA manager!"));
        return;
    }
    m_initialised = true;
    const QList<ScanDeviceEntry> entries = m_backend->localDevices();
    {
        // Taken only after the device listing has returned, so readers on other threads do not
        // wait for the hardware.
        QMutexLocker locker(&m_lock);
        for (const ScanDeviceEntry &entry : entries) {
            const QString name = entry.vendor + QLatin1Char(' ') + entry.model;
            // A name listed a second time keeps the device listed last.
            WiaDeviceInfo device;
            device.deviceId = entry.name;
            // The new entry has no handle. Listing a device again therefore drops its open handle
            // and sources, and initScanner() has to run once more before a scan.
            m_devices.insert_or_assign(name, std::move(device));
        }
    }
    // Emitted after the lock is released: a directly connected slot that calls getDevicesName()
    // would otherwise block on the same mutex.
    emit initFinished();
}

void WiaScan::initScanner(const QString &devName)
{
    // The table is only changed on this thread: reading it here needs no lock.
    const auto found = m_devices.find(devName);
    // An unknown name gets neither readyToScan() nor error().
    if (found == m_devices.end())
        return;
    WiaDeviceInfo &device = found->second;
    if (!device.handle) {
        ScanStatus status = ScanStatus::Good;
        // Filled aside and moved in whole under the lock, so a reader sees either the old entry or
        // the complete one. A failed open leaves the table as it was.
        WiaDeviceInfo opened;
        opened.deviceId = device.deviceId;
        opened.handle = m_backend->open(device.deviceId, &status);
        if (!opened.handle) {
            emit error(status == ScanStatus::DeviceBusy ? tr("Scanner is busy") : tr("Could not connect to scanner!"));
            return;
        }
        collectSources(opened);
        QMutexLocker locker(&m_lock);
        device = std::move(opened);
    }
    emit readyToScan();
}

void WiaScan::collectSources(WiaDeviceInfo &device)
{
    device.sources.clear();
    device.sourceValues.clear();
    device.duplexValue.clear();
    if (!device.handle->hasOption("source")) {
        // A scanner without a choice of source is a flatbed.
        device.sources.append(kFlatbed);
        // sourceValues stays empty here, which tells applySettings() that there is no source to
        // set.
        return;
    }
    for (const QString &text : device.handle->optionChoices("source")) {
        // Tested before sourceName(), which would take "ADF Duplex" for the plain feeder. The
        // first duplex text is the one kept.
        if (text.contains(QLatin1String("duplex"), Qt::CaseInsensitive)) {
            if (device.duplexValue.isEmpty())
                device.duplexValue = text;
            continue;
        }
        const QString name = sourceName(text);
        // The first text for a name wins, so sources holds no duplicates.
        if (name.isEmpty() || device.sourceValues.contains(name))
            continue;
        device.sources.append(name);
        device.sourceValues.insert(name, text);
    }
}

QStringList WiaScan::getDevicesName() const
{
    QMutexLocker locker(&m_lock);
    QStringList names;
    for (const auto &entry : m_devices)
        names.append(entry.first);
    return names;
}

QStringList WiaScan::getDeviceSourceNames(const QString &nameDev) const
{
    QMutexLocker locker(&m_lock);
    const auto found = m_devices.find(nameDev);
    // A device that has not been opened yet also gives an empty list.
    return found == m_devices.end() ? QStringList() : found->second.sources;
}

void WiaScan::startScanning(const QString &nameDev, const QString &source, const ScannerConfig &config)
{
    if (nameDev.isEmpty())
        return;
    const auto found = m_devices.find(nameDev);
    if (found == m_devices.end() || !found->second.handle) {
        emit error(tr("Could not connect to scanner!"));
        return;
    }
    WiaDeviceInfo &device = found->second;
    QString chosen;
    // A source asked for by one of our names must be offered by the device and is not replaced by
    // another. Any other text means a free choice: the feeder first, then the flatbed.
    if (source == kFeeder || source == kFeederFront || source == kFeederBack || source == kFlatbed)
        chosen = device.sources.contains(source) ? source : QString();
    else if (device.sources.contains(kFeeder))
        chosen = kFeeder;
    else if (device.sources.contains(kFlatbed))
        chosen = kFlatbed;
    if (chosen.isEmpty()) {
        emit error(tr("Could not connect to scanner!"));
        return;
    }
    if (!applySettings(device, chosen, config)) {
        emit error(tr("Incorrect settings!"));
        return;
    }
    // From here on finished() follows however the scan ends, because transfer() emits it on its
    // single way out. The refusals above send error() without started() or finished().
    emit started();
    transfer(device, chosen);
}

bool WiaScan::applySettings(WiaDeviceInfo &device, const QString &source, const ScannerConfig &config)
{
    ScanHandle &handle = *device.handle;
    // Both sides are scanned only from the plain feeder; the front and back sources name one side
    // already.
    const bool duplex = config.scanBothSides && source == kFeeder;
    if (!device.sourceValues.isEmpty()) {
        const QString value = duplex && !device.duplexValue.isEmpty() ? device.duplexValue : device.sourceValues.value(source);
        if (handle.setOption("source", value) != ScanStatus::Good)
            return false;
    }
    // Without a duplex source the "duplex" option has to do it, and a device that refuses it fails
    // the settings instead of scanning one side.
    if (duplex && device.duplexValue.isEmpty()) {
        if (handle.setOption("duplex", true) != ScanStatus::Good)
            return false;
    } else if (handle.hasOption("duplex")) {
        handle.setOption("duplex", duplex); // off where the device keeps it on; some refuse it off the feeder
    }

    const QString wanted = modeName(config.color);
    QString mode;
    // The device's own spelling is sent back to it: "gray" matches "Gray" and is set as "gray".
    for (const QString &choice : handle.optionChoices("mode")) {
        if (choice.compare(wanted, Qt::CaseInsensitive) == 0)
            mode = choice;
    }
    if (mode.isEmpty() || handle.setOption("mode", mode) != ScanStatus::Good)
        return false;
    if (handle.setOption("resolution", config.dpi()) != ScanStatus::Good)
        return false;
    // The top left corner is optional, but the bottom right one below must be accepted, as it sets
    // the page size: 215.9 x 279.4 for Letter.
    for (const char *corner : {"tl-x", "tl-y"}) {
        if (handle.hasOption(corner) && handle.setOption(corner, 0.0) != ScanStatus::Good)
            return false;
    }
    return handle.setOption("br-x", config.pageWidthMm()) == ScanStatus::Good
           && handle.setOption("br-y", config.pageHeightMm()) == ScanStatus::Good;
}

void WiaScan::transfer(WiaDeviceInfo &device, const QString &source)
{
    ScanHandle &handle = *device.handle;
    // Stored before m_cancelled is read, while cancelScanning() sets the flag before it loads the
    // handle. Whichever thread comes first, either the loop sees the flag or the other thread sees
    // the handle.
    m_scanning = &handle;
    int pages = 0;
    for (;;) {
        // Nothing in this class clears the flag, so after a cancel every later scan ends here
        // without a page.
        if (m_cancelled)
            break;
        const ScanStatus status = handle.start();
        if (status == ScanStatus::NoDocs) {
            // An empty feeder after some pages is the end of the stack.
            if (pages == 0)
                emit error(tr("No paper detected. Add a document to the paper source and try again."));
            break;
        }
        if (status != ScanStatus::Good) {
            reportStatus(status);
            break;
        }
        if (readPage(handle) != PageOutcome::Delivered)
            break;
        ++pages;
        // A flatbed holds one page.
        if (source == kFlatbed)
            break;
    }
    // Cleared before finished() goes out, so a later cancelScanning() does not reach for a handle
    // whose scan is over.
    m_scanning = nullptr;
    handle.cancel();
    emit finished();
}

WiaScan::PageOutcome WiaScan::readPage(ScanHandle &handle)
{
    ScanFrame frame;
    const ScanStatus status = handle.parameters(&frame);
    if (status != ScanStatus::Good) {
        reportStatus(status);
        return PageOutcome::Failed;
    }
    // Frames sent one colour at a time and pages of no size are not read.
    if (frame.format == ScanFrame::Other || !frame.lastFrame || frame.pixelsPerLine <= 0 || frame.bytesPerLine <= 0
        || frame.lines == 0 || frame.lines < -1) {
        emit error(tr("Could not connect to scanner!"));
        return PageOutcome::Failed;
    }
    const bool heightKnown = frame.lines > 0;
    // Bounds both the pixels and the bytes of a page. At 7650 bytes a line, 64 MB allows 67108864
    // / 7650 = 8772 lines, or fewer if the pixel limit is tighter.
    const qint64 maxLines = qMin(ImageHelper::kMaxPixels / frame.pixelsPerLine, kMaxPageBytes / frame.bytesPerLine);
    if (heightKnown && frame.lines > maxLines) {
        emit error(tr("Incorrect settings!"));
        return PageOutcome::Failed;
    }
    // A page of unknown height (lines is -1) gets the largest size allowed as its limit, not as a
    // size to reach.
    const qint64 expected = qint64(frame.bytesPerLine) * (heightKnown ? frame.lines : maxLines);
    QByteArray data;
    if (heightKnown)
        data.reserve(expected);
    QByteArray chunk(kReadChunk, Qt::Uninitialized);
    int emptyReads = 0;
    uint percent = 0;
    qint64 extra = 0;
    for (;;) {
        if (m_cancelled)
            return PageOutcome::Cancelled;
        int length = 0;
        const ScanStatus read = handle.read(chunk.data(), kReadChunk, &length);
        if (read == ScanStatus::Eof)
            break;
        // A cancel that we did not ask for falls through and is reported as a failure.
        if (read == ScanStatus::Cancelled && m_cancelled)
            return PageOutcome::Cancelled;
        if (read != ScanStatus::Good) {
            reportStatus(read);
            return PageOutcome::Failed;
        }
        // Keeps a length outside the chunk from making the append read beyond it.
        length = qBound(0, length, kReadChunk);
        if (length == 0) {
            if (++emptyReads > kMaxEmptyReads) {
                emit error(tr("Could not connect to scanner!"));
                return PageOutcome::Failed;
            }
            continue;
        }
        // Only empty reads in a row count; any data starts the count afresh.
        emptyReads = 0;
        const qint64 room = expected - data.size();
        // With 100000 bytes expected, a first full chunk of 65536 leaves room for 34464. A second
        // one fills that and adds 31072 to the surplus, and progress goes from 65 to 100.
        if (length > room) {
            // More than the page holds: the surplus is dropped, and a device that
            // keeps sending is given up on.
            extra += length - room;
            if (!heightKnown || extra > expected) {
                emit error(heightKnown ? tr("Could not connect to scanner!") : tr("Incorrect settings!"));
                return PageOutcome::Failed;
            }
        }
        data.append(chunk.constData(), qsizetype(qMin<qint64>(length, room)));
        if (heightKnown) {
            const uint now = uint(data.size() * 100 / expected);
            if (now != percent) {
                percent = now;
                emit progress(percent);
            }
        }
    }
    // The division drops an unfinished last line: 1000 bytes at 300 a line make 3 lines.
    const int lines = heightKnown ? frame.lines : int(data.size() / frame.bytesPerLine);
    if ((heightKnown && data.size() < expected) || lines == 0) {
        // Cut short: the page is not whole.
        emit error(tr("Could not connect to scanner!"));
        return PageOutcome::Failed;
    }
    if (!heightKnown)
        emit progress(100);
    QImage image = frameImage(data, frame, lines);
    // The image has its own copy of the pixels, so the raw bytes are freed before the BMP is
    // built; otherwise three copies of the page would be in memory.
    data = QByteArray();
    QByteArray bmp;
    if (!image.isNull()) {
        QBuffer buffer(&bmp);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "BMP");
    }
    image = QImage();
    // Also reached when frameImage() refused the layout, since bmp then stays empty.
    if (bmp.isEmpty()) {
        emit error(tr("Could not connect to scanner!"));
        return PageOutcome::Failed;
    }
    emit loaded(bmp);
    return PageOutcome::Delivered;
}

void WiaScan::reportStatus(ScanStatus status)
{
    switch (status) {
    case ScanStatus::Cancelled:
        // Silent only for our own cancel; otherwise the general message below is sent.
        if (m_cancelled)
            return;
        break;
    case ScanStatus::DeviceBusy:
        emit error(tr("Scanner is busy"));
        return;
    case ScanStatus::NoDocs:
        emit error(tr("No paper detected. Add a document to the paper source and try again."));
        return;
    default:
        break;
    }
    emit error(tr("Could not connect to scanner!"));
}

void WiaScan::cancelScanning()
{
    // Set first, so that a read ended by the cancel() below finds the flag and stops without a
    // message.
    m_cancelled = true;
    if (ScanHandle *handle = m_scanning.load())
        handle->cancel();
}

void WiaScan::releaseWia()
{
    closeAll();
    emit release();
}

void WiaScan::closeAll()
{
    {
        QMutexLocker locker(&m_lock);
        // Destroys the open handles while the backend is still initialised; exit() comes after.
        m_devices.clear();
    }
    // Makes a second call harmless: the destructor after releaseWia() does not call exit() again.
    if (m_initialised)
        m_backend->exit();
    m_initialised = false;
}

#include "moc_wiascan.cpp"
