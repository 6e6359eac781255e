#include "gui/tools/documents/fileconverter.h"

#include "gui/tools/documents/htmltopdfprinter.h"

#include <QBuffer>
#include <QDateTime>
#include <QEventLoop>
#include <QFile>
#include <QSaveFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QPdfDocument>
#include <QPointer>
#include <QScopeGuard>
#include <QThreadPool>
#include <QtConcurrent>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <cmath>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <system_error>
#include <vector>

namespace {

// Leading bytes of the types known by content, as lower-case hexadecimal text.
const QByteArray kPngSignature = QByteArrayLiteral("89504e470d0a1a0a");
const QByteArray kJpegSignature = QByteArrayLiteral("ffd8");
const QByteArray kBmpSignature = QByteArrayLiteral("424d");
const QByteArray kPdfStart = QByteArrayLiteral("%PDF-");
const QByteArray kPdfEnd = QByteArrayLiteral("%%EOF");

const QString kImageTemplate = QStringLiteral(":/res/html/image_to_pdf_template.html");

// The room around an image on its page, in points, on each side.
constexpr double kImageMarginX = 15;
constexpr double kImageMarginY = 35;

bool startsWithSignature(const QByteArray &data, const QByteArray &signature)
{
    return data.left(signature.size() / 2).toHex().startsWith(signature);
}

// What a JPEG's markers tell before its scan data: enough to embed it unchanged.
struct JpegHeader
{
    int width = 0;
    int height = 0;
    int components = 0;
    bool adobe = false; // an Adobe marker: CMYK samples are stored inverted
};

bool isStartOfFrame(uchar marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// The frame of a baseline or progressive 8-bit JPEG with 1, 3 or 4 components that
// reaches its scan data; nothing for anything else (a header alone included).
std::optional<JpegHeader> readJpegHeader(const QByteArray &data)
{
    const auto *bytes = reinterpret_cast<const uchar *>(data.constData());
    const qsizetype size = data.size();
    if (size < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8)
        return std::nullopt;
    JpegHeader header;
    bool frame = false;
    qsizetype pos = 2;
    while (pos < size) {
        if (bytes[pos] != 0xFF)
            return std::nullopt;
        while (pos < size && bytes[pos] == 0xFF)
            ++pos;
        if (pos >= size)
            return std::nullopt;
        const uchar marker = bytes[pos++];
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue;
        if (marker == 0xD8 || marker == 0xD9 || pos + 2 > size)
            return std::nullopt;
        const int length = (bytes[pos] << 8) | bytes[pos + 1];
        if (length < 2 || pos + length > size)
            return std::nullopt;
        const uchar *segment = bytes + pos + 2;
        const int segmentSize = length - 2;
        if (isStartOfFrame(marker)) {
            if (segmentSize < 6 || segment[0] != 8)
                return std::nullopt;
            header.height = (segment[1] << 8) | segment[2];
            header.width = (segment[3] << 8) | segment[4];
            header.components = segment[5];
            frame = true;
        } else if (marker == 0xEE && segmentSize >= 5 && qstrncmp(reinterpret_cast<const char *>(segment), "Adobe", 5) == 0) {
            header.adobe = true;
        } else if (marker == 0xDA) {
            const bool scanData = pos + length < size;
            const bool usable = header.components == 1 || header.components == 3 || header.components == 4;
            if (!frame || !scanData || !usable || header.width <= 0 || header.height <= 0)
                return std::nullopt;
            return header;
        }
        pos += length;
    }
    return std::nullopt;
}

// A PDF number: at most four decimals, no trailing zeros.
std::string pdfNumber(double value)
{
    QByteArray text = QByteArray::number(value, 'f', 4);
    while (text.contains('.') && (text.endsWith('0') || text.endsWith('.')))
        text.chop(1);
    if (text == "-0")
        text = "0";
    return text.toStdString();
}

// The PDF date form with the local offset from UTC: D:YYYYMMDDHHmmSS+HH'mm'.
std::string pdfDate(const QDateTime &time)
{
    const int offset = time.offsetFromUtc();
    const int minutes = qAbs(offset) / 60;
    return QStringLiteral("D:%1%2%3'%4'")
        .arg(time.toString(QStringLiteral("yyyyMMddHHmmss")), offset < 0 ? QStringLiteral("-") : QStringLiteral("+"))
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'))
        .toStdString();
}

std::unique_ptr<QPDF> newDocument()
{
    auto pdf = std::make_unique<QPDF>();
    pdf->setSuppressWarnings(true);
    pdf->emptyPDF();
    return pdf;
}

// Parses data, which must outlive the returned document and every stream copied
// from it.
std::unique_ptr<QPDF> openDocument(QByteArrayView data)
{
    auto pdf = std::make_unique<QPDF>();
    pdf->setSuppressWarnings(true);
    pdf->processMemoryFile("document", data.constData(), size_t(data.size()));
    return pdf;
}

// Reads every object the pages of pdf reach, not climbing back up the page tree,
// so that copying the pages later only copies.
void readPageObjects(QPDF &pdf)
{
    std::vector<QPDFObjectHandle> pending(pdf.getAllPages());
    std::set<QPDFObjGen> seen;
    while (!pending.empty()) {
        QPDFObjectHandle object = pending.back();
        pending.pop_back();
        if (object.isIndirect() && !seen.insert(object.getObjGen()).second)
            continue;
        if (object.isStream())
            object = object.getDict();
        if (object.isArray()) {
            for (QPDFObjectHandle item : object.aitems())
                pending.push_back(item);
        } else if (object.isDictionary()) {
            for (auto [key, value] : object.ditems()) {
                if (key != "/Parent")
                    pending.push_back(value);
            }
        }
    }
}

// An input parsed and its pages' objects read, on any thread; nothing when it does
// not parse. A failure while reading ahead is left for the copy to meet again, so
// that an input counts as skipped exactly when copying its pages fails.
std::shared_ptr<QPDF> readSource(QByteArrayView data)
{
    try {
        std::shared_ptr<QPDF> pdf = openDocument(data);
        try {
            readPageObjects(*pdf);
        } catch (const std::exception &) {
        }
        return pdf;
    } catch (const std::exception &) {
        return nullptr;
    }
}

// Appends every page of source to target; on an error the pages already taken are
// removed again and the error passed on. Returns how many pages were taken.
size_t appendPages(QPDF &target, QPDF &source)
{
    QPDFPageDocumentHelper pages(target);
    const size_t before = target.getAllPages().size();
    try {
        for (QPDFPageObjectHelper &page : QPDFPageDocumentHelper(source).getAllPages())
            pages.addPage(page, false);
    } catch (...) {
        while (target.getAllPages().size() > before) {
            const QPDFObjectHandle last = target.getAllPages().back();
            target.removePage(last);
        }
        throw;
    }
    return target.getAllPages().size() - before;
}

QByteArray writeToMemory(QPDF &pdf, const char *version)
{
    QPDFWriter writer(pdf);
    writer.setOutputMemory();
    writer.setCompressStreams(true);
    writer.setPreserveEncryption(false);
    writer.forcePDFVersion(version);
    writer.write();
    const std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
    return QByteArray(reinterpret_cast<const char *>(buffer->getBuffer()), qsizetype(buffer->getSize()));
}

void setInformation(QPDF &pdf, const QString &title)
{
    QString text = title;
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    if (nul >= 0)
        text.truncate(nul);
    QPDFObjectHandle info = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
    info.replaceKey("/Title", QPDFObjectHandle::newUnicodeString(text.toStdString()));
    info.replaceKey("/CreationDate", QPDFObjectHandle::newString(pdfDate(QDateTime::currentDateTime())));
    pdf.getTrailer().replaceKey("/Info", info);
}

// A result no one kept after its done call goes where it was made.
template<typename Result>
void releaseResult(Result &&)
{
}

// Freeing a buffer of some hundred megabytes takes tens of milliseconds: when done
// kept no copy, the last reference goes to the thread pool instead of the GUI thread.
void releaseResult(QByteArray &&bytes)
{
    constexpr qsizetype kFreedOnThePool = 1024 * 1024;
    if (bytes.isDetached() && bytes.size() >= kFreedOnThePool)
        QThreadPool::globalInstance()->start([last = std::move(bytes)]() mutable { last = QByteArray(); });
}

// Runs task on the global thread pool and hands its result to done on context's
// thread; without a context the task runs unobserved.
template<typename Result, typename Task, typename Done>
void runFileTask(const QObject *context, Task task, Done done)
{
    QFuture<Result> future = QtConcurrent::run(QThreadPool::globalInstance(), std::move(task));
    if (!context || !done)
        return;
    auto *watcher = new QFutureWatcher<Result>();
    QObject::connect(watcher, &QFutureWatcherBase::finished, context, [watcher, done = std::move(done)] {
        // Taken out of the future, so that this is the result's only reference but done's.
        Result result = watcher->future().takeResult();
        done(result);
        releaseResult(std::move(result));
    });
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, &QObject::deleteLater);
    watcher->setFuture(future);
}

} // namespace

FileConverter::FileConverter(QObject *parent)
    : QObject(parent)
{
}

FileConverter::FileType FileConverter::fileType(const QString &fileName)
{
    const QString name = fileName.toLower();
    const auto endsWithAny = [&name](std::initializer_list<const char *> endings) {
        for (const char *ending : endings) {
            if (name.endsWith(QLatin1String(ending)))
                return true;
        }
        return false;
    };
    if (endsWithAny({".pdf"}))
        return PDF;
    if (endsWithAny({".png"}))
        return PNG;
    if (endsWithAny({".jpg", ".jpeg", ".jpe", ".jif", ".jfif", ".jfi"}))
        return JPEG;
    if (endsWithAny({".bmp", ".dib"}))
        return BMP;
    if (endsWithAny({".tif", ".tiff"}))
        return TIF;
    if (endsWithAny({".gif"}))
        return GIF;
    return Undefined;
}

FileConverter::FileType FileConverter::fileType(const QByteArray &file)
{
    if (startsWithSignature(file, kPngSignature))
        return PNG;
    if (startsWithSignature(file, kJpegSignature))
        return JPEG;
    if (startsWithSignature(file, kBmpSignature))
        return BMP;
    return isValidPdf(file) ? PDF : Undefined;
}

FileConverter::FileType FileConverter::fileType(const QString &fileName, const QByteArray &file)
{
    const FileType byName = fileType(fileName);
    return byName != Undefined ? byName : fileType(file);
}

bool FileConverter::isImage(FileType type)
{
    return type == JPEG || type == PNG || type == BMP || type == TIF;
}

bool FileConverter::isAnimated(FileType type)
{
    return type == GIF;
}

QString FileConverter::toBase64(const QByteArray &file)
{
    return QString::fromLatin1(file.toBase64());
}

bool FileConverter::isValidPdf(const QByteArray &data)
{
    const qsizetype start = data.indexOf(kPdfStart);
    if (start < 0)
        return false;
    const qsizetype end = data.lastIndexOf(kPdfEnd);
    if (end <= start)
        return false;
    QBuffer buffer;
    buffer.setData(data);
    if (!buffer.open(QIODevice::ReadOnly))
        return false;
    QPdfDocument document;
    document.load(&buffer);
    if (document.status() == QPdfDocument::Status::Loading) {
        QEventLoop loop;
        QObject::connect(&document, &QPdfDocument::statusChanged, &loop, [&loop](QPdfDocument::Status status) {
            if (status != QPdfDocument::Status::Loading)
                loop.quit();
        });
        if (document.status() == QPdfDocument::Status::Loading)
            loop.exec();
    }
    return document.status() == QPdfDocument::Status::Ready;
}

void FileConverter::convertToPdf(const QByteArray &data, QObject *context, std::function<void(QVariant)> done,
                                 QPageSize::PageSizeId pageSize)
{
    if (!context || !done)
        return;
    const FileType type = fileType(data);
    switch (type) {
    case PDF:
        done(QVariant(data));
        return;
    case JPEG:
        done(QVariant(jpegToPdf(data, pageSize)));
        return;
    case PNG:
    case BMP: {
        // The page holding the image is tens of megabytes for a scanned sheet: it
        // is made on the thread pool.
        QPointer<QObject> owner(context);
        runFileTask<QByteArray>(
            context,
            [data, type, pageSize] {
                QFile page(kImageTemplate);
                if (!page.open(QIODevice::ReadOnly))
                    return QByteArray();
                QByteArray html = page.readAll();
                const QSizeF millimetres = QPageSize(pageSize).size(QPageSize::Millimeter);
                html.replace("%width%", QByteArray::number(millimetres.width(), 'f', 2) + "mm");
                html.replace("%height%", QByteArray::number(millimetres.height(), 'f', 2) + "mm");
                html.replace("%type%", type == PNG ? "png" : "bmp");
                html.replace("%image%", data.toBase64());
                return html;
            },
            std::function<void(const QByteArray &)>([owner, done, pageSize](const QByteArray &html) {
                if (html.isEmpty() || !owner) {
                    done(QVariant(QByteArray()));
                    return;
                }
                // A page that fails to load answers with empty text: always hand on bytes.
                convertHtmlToPdf(
                    html, owner, [done](const QVariant &result) { done(QVariant(result.toByteArray())); },
                    QPageLayout::Portrait, QString(), pageSize);
            }));
        return;
    }
    default:
        done(QVariant(QByteArray()));
        return;
    }
}

QByteArray FileConverter::jpegToPdf(const QByteArray &jpeg, QPageSize::PageSizeId pageSize)
{
    const std::optional<JpegHeader> header = readJpegHeader(jpeg);
    if (!header)
        return {};
    try {
        std::unique_ptr<QPDF> pdf = newDocument();
        const QSize page = QPageSize(pageSize).sizePoints();
        const double pageWidth = page.width();
        const double pageHeight = page.height();
        const double maxWidth = pageWidth - 2 * kImageMarginX;
        const double maxHeight = pageHeight - 2 * kImageMarginY;
        const double w = header->width;
        const double h = header->height;
        const double sx = w > maxWidth ? maxWidth / w : 1;
        const double sy = h > maxHeight ? maxHeight / h : 1;
        const double s = qMin(sx, sy);

        QPDFObjectHandle image = pdf->newStream(jpeg.toStdString());
        QPDFObjectHandle dict = image.getDict();
        dict.replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
        dict.replaceKey("/Subtype", QPDFObjectHandle::newName("/Image"));
        dict.replaceKey("/Width", QPDFObjectHandle::newInteger(header->width));
        dict.replaceKey("/Height", QPDFObjectHandle::newInteger(header->height));
        dict.replaceKey("/BitsPerComponent", QPDFObjectHandle::newInteger(8));
        dict.replaceKey("/Filter", QPDFObjectHandle::newName("/DCTDecode"));
        const char *colorSpace = header->components == 1   ? "/DeviceGray"
                                 : header->components == 3 ? "/DeviceRGB"
                                                           : "/DeviceCMYK";
        dict.replaceKey("/ColorSpace", QPDFObjectHandle::newName(colorSpace));
        if (header->components == 4 && header->adobe)
            dict.replaceKey("/Decode", QPDFObjectHandle::parse("[1 0 1 0 1 0 1 0]"));

        const std::string content = "q " + pdfNumber(w * s) + " 0 0 " + pdfNumber(h * s) + " "
                                    + pdfNumber(std::floor(pageWidth / 2) - w * s * 0.5) + " "
                                    + pdfNumber(std::floor(pageHeight / 2) - h * s * 0.5) + " cm /Im0 Do Q\n";

        QPDFObjectHandle xobjects = QPDFObjectHandle::newDictionary();
        xobjects.replaceKey("/Im0", image);
        QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
        resources.replaceKey("/XObject", xobjects);
        QPDFObjectHandle sheet = pdf->makeIndirectObject(QPDFObjectHandle::newDictionary());
        sheet.replaceKey("/Type", QPDFObjectHandle::newName("/Page"));
        sheet.replaceKey("/MediaBox", QPDFObjectHandle::newArray(QPDFObjectHandle::Rectangle(0, 0, pageWidth, pageHeight)));
        sheet.replaceKey("/Resources", resources);
        sheet.replaceKey("/Contents", pdf->newStream(content));
        QPDFPageDocumentHelper(*pdf).addPage(QPDFPageObjectHelper(sheet), false);
        return writeToMemory(*pdf, "1.3");
    } catch (const std::exception &) {
        return {};
    }
}

QByteArray FileConverter::mergePdfs(const QList<QByteArray> &pdfs, int *skipped)
{
    int left = 0;
    // Parsing is much of a merge, and each input parses on its own: the inputs are
    // parsed on the thread pool (in place: the caller's bytes outlive this call)
    // while their pages are copied here, in the inputs' order, as each is ready.
    // The copies read their streams from the input bytes only when the result is
    // written, so a source goes as soon as its pages are taken.
    std::vector<QFuture<std::shared_ptr<QPDF>>> sources;
    sources.reserve(size_t(pdfs.size()));
    for (const QByteArray &pdf : pdfs) {
        const QByteArrayView input = QByteArrayView(pdf).trimmed();
        if (input.isEmpty())
            ++left;
        else
            sources.push_back(QtConcurrent::run(QThreadPool::globalInstance(), readSource, input));
    }
    // A source is let go on the pool as well once its pages are copied: freeing what
    // its parse built is part of reading that input.
    std::vector<QFuture<void>> releases;
    releases.reserve(sources.size());
    // Nothing returns before every parse and release has ended: the parses read the
    // caller's bytes.
    const auto waitForSources = qScopeGuard([&sources, &releases] {
        for (QFuture<std::shared_ptr<QPDF>> &source : sources)
            source.waitForFinished();
        for (QFuture<void> &release : releases)
            release.waitForFinished();
    });
    QByteArray result;
    try {
        std::unique_ptr<QPDF> target = newDocument();
        size_t pages = 0;
        for (QFuture<std::shared_ptr<QPDF>> &future : sources) {
            std::shared_ptr<QPDF> source = future.result();
            future = {};
            try {
                const size_t taken = source ? appendPages(*target, *source) : 0;
                pages += taken;
                if (taken == 0)
                    ++left;
            } catch (const std::exception &) {
                ++left;
            }
            if (source)
                releases.push_back(QtConcurrent::run(QThreadPool::globalInstance(), [source = std::move(source)]() mutable {
                    source.reset();
                }));
        }
        if (pages > 0)
            result = writeToMemory(*target, "1.4");
    } catch (const std::exception &) {
        result.clear();
    }
    if (skipped)
        *skipped = left;
    return result;
}

QByteArray FileConverter::setPdfTitle(const QByteArray &pdf, const QString &title)
{
    try {
        std::unique_ptr<QPDF> target = newDocument();
        const std::unique_ptr<QPDF> source = openDocument(pdf);
        if (appendPages(*target, *source) == 0)
            return {};
        setInformation(*target, title);
        return writeToMemory(*target, "1.4");
    } catch (const std::exception &) {
        return {};
    }
}

bool FileConverter::setPdfFileTitle(const QUrl &fileUrl, const QString &title)
{
    if (!fileUrl.isLocalFile())
        return false;
    const QString path = fileUrl.toLocalFile();
    QFile original(path);
    if (path.isEmpty() || !original.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = original.readAll();
    const bool read = original.error() == QFileDevice::NoError;
    original.close();
    if (!read)
        return false;
    const QByteArray titled = setPdfTitle(bytes, title);
    if (titled.isEmpty())
        return false;

    // The file is replaced by one rename in its own folder, never removed first.
    const QString workPath = path + QStringLiteral(".tmp");
    QFile work(workPath);
    if (!work.open(QIODevice::WriteOnly))
        return false;
    const bool written = work.write(titled) == titled.size();
    work.close();
    if (!written || work.error() != QFileDevice::NoError) {
        QFile::remove(workPath);
        return false;
    }
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(workPath.toStdU16String()), std::filesystem::path(path.toStdU16String()),
                            error);
    if (error) {
        QFile::remove(workPath);
        return false;
    }
    return true;
}

void FileConverter::prepareHtmlPrinting()
{
    HtmlToPdfPrinter::instance();
}

void FileConverter::convertHtmlToPdf(const QByteArray &html, QObject *context, std::function<void(QVariant)> done,
                                     QPageLayout::Orientation orientation, const QString &title,
                                     QPageSize::PageSizeId pageSize)
{
    if (title.isEmpty()) {
        HtmlToPdfPrinter::instance()->print(
            html, context,
            [done](const QVariant &result) {
                if (done)
                    done(result);
            },
            int(orientation), QUrl(), int(pageSize));
        return;
    }
    const QString baseName = QFileInfo(title).baseName();
    HtmlToPdfPrinter::instance()->print(
        html, context,
        [done, baseName](const QVariant &result) {
            const QByteArray titled = setPdfTitle(result.toByteArray(), baseName);
            if (done)
                done(QVariant(titled));
        },
        int(orientation), QUrl(), int(pageSize));
}

void FileConverter::printHtmlToPdf(const QByteArray &html, QObject *context, std::function<void(QVariant)> done,
                                   const QUrl &fileUrl, QPageLayout::Orientation orientation, const QString &title)
{
    HtmlToPdfPrinter::instance()->print(
        html, context,
        [done, fileUrl, title](const QVariant &result) {
            bool ok = result.toBool();
            if (ok && !title.isEmpty())
                ok = setPdfFileTitle(fileUrl, title);
            if (done)
                done(QVariant(ok));
        },
        int(orientation), fileUrl);
}

void FileConverter::readFileAsync(const QString &path, const QObject *context,
                                  std::function<void(const QByteArray &)> done)
{
    runFileTask<QByteArray>(
        context,
        [path] {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                return QByteArray();
            QByteArray bytes = file.readAll();
            if (file.error() != QFileDevice::NoError)
                return QByteArray();
            return bytes;
        },
        std::move(done));
}

void FileConverter::writeFileAsync(const QString &path, const QByteArray &data, const QObject *context,
                                   std::function<void(bool)> done)
{
    runFileTask<bool>(
        context,
        [path, data] {
            const QFileInfo target(path);
            if (target.exists() && !target.isFile() && !target.isDir()) {
                // A device or pipe is written in place: nothing may be renamed over it.
                QFile device(path);
                if (!device.open(QIODevice::WriteOnly))
                    return false;
                const bool written = device.write(data) == data.size();
                device.close();
                return written && device.error() == QFileDevice::NoError;
            }
            // Written beside the file and renamed over it: a failed write leaves it as it was.
            QSaveFile file(path);
            if (!file.open(QIODevice::WriteOnly))
                return false;
            if (file.write(data) != data.size()) {
                file.cancelWriting();
                return false;
            }
            return file.commit();
        },
        std::move(done));
}

void FileConverter::readUrlAsync(const QUrl &fileUrl, const QObject *context,
                                 std::function<void(const QByteArray &)> done)
{
    readFileAsync(fileUrl.isLocalFile() ? fileUrl.toLocalFile() : QString(), context, std::move(done));
}

void FileConverter::writeUrlAsync(const QUrl &fileUrl, const QByteArray &data, const QObject *context,
                                  std::function<void(bool)> done)
{
    writeFileAsync(fileUrl.isLocalFile() ? fileUrl.toLocalFile() : QString(), data, context, std::move(done));
}

#include "moc_fileconverter.cpp"
