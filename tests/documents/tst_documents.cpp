/*
 * Builds small documents and pictures in memory, passes them to the document, image, printing and
 * filter classes, and reads the output back with independent readers (qpdf, QPdfDocument,
 * QImageReader) to compare text, pixels and metadata. initTestCase fills a table of named byte
 * arrays that later data functions refer to by key, so it has to run first. Printing goes through
 * a provider that writes PDF files instead of using a device, and its dialog answer is set by the
 * test. Many operations answer later through callbacks or signals, so those tests wait with a time
 * limit before they compare.
 */
#include "gui/models/documents/documentsfiltermodel.h"
#include "gui/quickitems/documents/pdfviewhelper.h"
#include "gui/quickitems/images/imageitem.h"
#include "gui/tools/documents/fileconverter.h"
#include "gui/tools/documents/imagehelper.h"
#include "gui/tools/documents/pngdataurl.h"
#include "gui/tools/documents/printengine.h"
#include "gui/tools/documents/printerprovider.h"
#include "gui/tools/documents/printhelper.h"
#include "gui/tools/documents/printtask.h"
#include "gui/tools/registration/registertypes.h"
#include "testwaits.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QPrinter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QPageSize>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QtEndian>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <memory>

namespace {

// A file that cannot be opened gives the same empty result as a file without bytes. fileTitle uses
// this: for its missing file both the expected original and the read content are empty, so
// existence is compared separately with QFile::exists.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Opening for writing truncates, so a file left by an earlier row under the same name is replaced.
// The QFile is a local and closes on return, which puts the bytes on disk before the caller hands
// the path to the code under test.
bool writeAll(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// A PDF with one page per text, each page showing its text.
QByteArray makePdf(const QStringList &pages)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The painter is declared after the writer and is therefore destroyed first, ending the
        // painting while its device still exists. Both are gone when the inner block closes, so
        // the buffer read afterwards holds the complete PDF including its end.
        QPdfWriter writer(&buffer);
        QPainter painter(&writer);
        for (qsizetype i = 0; i < pages.size(); ++i) {
            // The writer starts with a page of its own, so a new one is requested only between
            // texts: three texts need two calls. Calling it for index 0 as well would put a blank
            // page in front and shift the page numbers the tests rely on.
            if (i > 0)
                writer.newPage();
            painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 40));
            // The position is in the writer's device units, 1200 to the inch by default, and names
            // the left end of the text's baseline. So 500 and 1000 lie 30 and 60 points from the
            // page's left and top edges.
            painter.drawText(QPointF(500, 1000), pages.at(i));
        }
    }
    return buffer.data();
}

// The result of save is not looked at: a format Qt has no writer for yields empty bytes here. A
// test that needs the picture therefore notices the missing encoder only when it decodes the
// bytes.
QByteArray encodeImage(const QImage &image, const char *format)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return buffer.data();
}

QByteArray makeImage(int width, int height, const char *format)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    // The painter is a temporary and ends with this statement, so nothing paints on the image any
    // more when it is encoded. Integer halves give the yellow corner: for 40 x 30 it covers 20 x
    // 15 pixels at the top left, the rest stays dark cyan.
    QPainter(&image).fillRect(0, 0, width / 2, height / 2, Qt::yellow);
    return encodeImage(image, format);
}

// A JPEG's markers without real image data: enough for a page that embeds the bytes.
QByteArray jpegMarkers(int components, bool adobe)
{
    // Builds the segments in file order: start, optional extra segment, frame, scan, filler, end.
    // The tests read back a width of 300 and a height of 200 from the frame, so those two numbers
    // in jpegColourSpaces belong to the bytes written here.
    QByteArray jpeg = QByteArray::fromHex("ffd8");
    // The extra segment makes the difference between the two four-component rows of
    // jpegColourSpaces: with it the PDF image is expected to carry an inverting decode array,
    // without it none.
    if (adobe)
        jpeg += QByteArray::fromHex("ffee000e") + "Adobe" + QByteArray::fromHex("00640000000002");
    QByteArray frame = QByteArray::fromHex("08") + QByteArray::fromHex("00c8") + QByteArray::fromHex("012c");
    frame += char(components);
    // Components are numbered from 1, and the scan below lists the same numbers. The replace call
    // overwrites the first of the three bytes with that number, so three components add nine bytes
    // to the frame.
    for (int c = 0; c < components; ++c)
        frame += QByteArray::fromHex("011100").replace(0, 1, QByteArray(1, char(c + 1)));
    // The segment length counts its own two bytes, hence the + 2. Three components give a frame of
    // 6 + 9 = 15 bytes and a length of 17. The high byte is fixed at 0, which holds while the
    // length stays below 256.
    jpeg += QByteArray::fromHex("ffc0") + QByteArray(1, 0) + char(frame.size() + 2) + frame;
    QByteArray scan(1, char(components));
    for (int c = 0; c < components; ++c)
        scan += QByteArray(1, char(c + 1)) + QByteArray::fromHex("00");
    scan += QByteArray::fromHex("003f00");
    jpeg += QByteArray::fromHex("ffda") + QByteArray(1, 0) + char(scan.size() + 2) + scan;
    // The 64 filler bytes stand where the compressed data would be. None of them is 0xff, so a
    // reader scanning for markers finds nothing until the end marker. A decoder could not make a
    // picture of them.
    return jpeg + QByteArray(64, '\x55') + QByteArray::fromHex("ffd9");
}

// qpdf reads from the caller's memory and does not copy it, so the byte array must outlive the
// returned object, also while streams are fetched or a writer runs on it. Input that cannot be
// parsed, or that needs a password, throws instead of returning null.
std::unique_ptr<QPDF> parsePdf(const QByteArray &data)
{
    auto pdf = std::make_unique<QPDF>();
    pdf->setSuppressWarnings(true);
    pdf->processMemoryFile("result", data.constData(), size_t(data.size()));
    return pdf;
}

// The buffer is declared before the document and so outlives it, because the document reads from
// its device while pages are queried. A document that does not load has no pages and gives an
// empty list. Texts are trimmed, so white space added by extraction does not matter.
QStringList pageTexts(const QByteArray &data)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    QStringList texts;
    for (int page = 0; page < document.pageCount(); ++page)
        texts.append(document.getAllText(page).text().trimmed());
    return texts;
}

// The marker text for a missing entry keeps "no title" apart from "empty title", which htmlTitles
// needs for the file that stays as printed. getUTF8Value undoes the PDF string encoding, so a
// title compares equal however it was stored.
QString infoEntry(const QByteArray &data, const char *key)
{
    auto pdf = parsePdf(data);
    QPDFObjectHandle info = pdf->getTrailer().getKey("/Info");
    if (!info.isDictionary() || !info.hasKey(key))
        return QStringLiteral("<none>");
    return QString::fromStdString(info.getKey(key).getUTF8Value());
}

// Printers that write PDF files into a folder of their own (one file per task,
// A4, the whole page), and a dialog that the test accepts or rejects. At each
// dialog it notes which temporary documents of the program exist.
class FilePrinters : public PrinterProvider
{
public:

    // Returns the public list as it is at the time of the call. helperPrinterAvailable changes
    // that list after a helper was made, to tell a value read once from one that is asked for
    // again.
    QStringList printerNames() const override { return names; }
    std::unique_ptr<QPrinter> createPrinter() const override
    {
        // The counter moves with each printer created, starting at printed-1.pdf, whether or not
        // something is printed with it. That is why helperFollowsLatestTask looks for file 3
        // although its first two tasks fail. Counter and dialog notes are mutable because the
        // overridden methods are const.
        auto printer = PrinterProvider::createPrinter();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setPageSize(QPageSize(QPageSize::A4));
        // Puts the origin at the paper's corner instead of inside the margins. printDocuments
        // compares printed pages with their source pixel by pixel, and an offset by the margin
        // would count as a difference.
        printer->setFullPage(true);
        printer->setOutputFileName(output(++m_printers));
        return printer;
    }
    // Notes the dialog and the temporary files before it answers. The moment matters: the
    // temporary document exists while its task waits for the dialog and is gone once the task
    // ended, so a test looking afterwards could not count it.
    bool choosePrinter(QPrinter *) const override
    {
        ++dialogs;
        temporaryAtDialog = temporaryDocuments();
        return accept;
    }

    QString output(int printer) const { return m_folder.filePath(QStringLiteral("printed-%1.pdf").arg(printer)); }
    // Matches by the application name that main sets, so the name has to be in place before a test
    // prints. The folder is shared with the rest of the system, and files of another run can match
    // too; the tests therefore compare with a list taken beforehand.
    static QStringList temporaryDocuments()
    {
        return QDir::temp().entryList({QCoreApplication::applicationName() + QStringLiteral(".*.pdf")}, QDir::Files);
    }

    QStringList names{QStringLiteral("Office")};
    bool accept = true;
    mutable int dialogs = 0;
    mutable QStringList temporaryAtDialog;

private:
    // The folder and the printed files in it disappear with the provider. The tests hold the
    // shared pointer in a local variable and read the output while that is still alive.
    QTemporaryDir m_folder;
    mutable int m_printers = 0;
};

// A page of a document drawn small in grey levels, to compare what was printed
// with its source.
QImage pagePicture(const QByteArray &pdf, int page, QSize size = QSize(60, 85))
{
    // The default of 60 x 85 keeps nearly the shape of an A4 page (0.706 to 1), so the page is
    // shrunk without visible distortion. When the document does not load, nothing is drawn and the
    // paper stays white, which ink then reports as 0.
    QBuffer buffer;
    buffer.setData(pdf);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    // Pages render onto a transparent background: lay them on white paper.
    QImage paper(size, QImage::Format_Grayscale8);
    paper.fill(Qt::white);
    QPainter(&paper).drawImage(0, 0, document.render(page, size));
    return paper;
}

// Gives 0 for bytes that do not load, so a print that wrote nothing readable fails a comparison
// with the expected number of pages instead of needing a check of its own.
int pageCount(const QByteArray &pdf)
{
    QBuffer buffer;
    buffer.setData(pdf);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    return document.pageCount();
}

// Mean difference of two grey pictures of one size, 0 ... 255.
double pictureDifference(const QImage &a, const QImage &b)
{
    // Pictures of different size get the largest possible difference, so a "less than" check fails
    // rather than reading past an edge. Two null pictures have equal sizes; the second condition
    // stops them before the division by zero below.
    if (a.size() != b.size() || a.isNull())
        return 255;
    double sum = 0;
    // Example for the default size of 5100 pixels: 51 pixels that are black in one picture and
    // white in the other add 51 * 255, which gives a mean of 2.55. The limit of 8 in
    // printDocuments corresponds to 160 such pixels.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            sum += qAbs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y)));
    return sum / (a.width() * a.height());
}

// Share of the picture that is not white.
double ink(const QImage &picture)
{
    // Greys of 200 and above count as paper, so the pale edges of smoothed text are left out. At
    // 60 x 85 pixels the limit of 0.001 used in printDocuments is passed with 6 dark pixels: 5 of
    // 5100 are just below it.
    int dark = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            dark += qGray(picture.pixel(x, y)) < 200;
    return picture.isNull() ? 0 : double(dark) / (picture.width() * picture.height());
}

// The document padded after its end keyword to exactly size bytes.
QByteArray paddedTo(const QByteArray &pdf, qsizetype size)
{
    // The size must be at least one byte larger than the document, since the line break takes one
    // and the number of spaces must not be negative. A document of 1000 bytes brought to 500001
    // gets the line break and 499000 spaces.
    return pdf + "\n" + QByteArray(size - pdf.size() - 1, ' ');
}

// One row of pixels in the given colours (ARGB32).
QImage pixelRow(const QList<QRgb> &pixels)
{
    // In this format a stored pixel is exactly one QRgb, so the values are written straight into
    // the row. A fully transparent pixel keeps its colour bits that way, which the row "both 0
    // keep alpha" of imageTones depends on.
    QImage image(int(pixels.size()), 1, QImage::Format_ARGB32);
    for (int x = 0; x < image.width(); ++x)
        reinterpret_cast<QRgb *>(image.scanLine(0))[x] = pixels.at(x);
    return image;
}

QList<QRgb> pixelsOf(const QImage &image)
{
    // Converting first lets pictures of different formats be compared as one list, row by row from
    // the left. Formats without alpha come out with alpha 255, which matches expected values
    // written with qRgb.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    QList<QRgb> pixels;
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            pixels.append(reinterpret_cast<const QRgb *>(argb.constScanLine(y))[x]);
    return pixels;
}

// A picture whose left half is red and right half blue.
QImage halves(QSize size)
{
    // The picture shows which way it was turned or where it was cut: for 40 x 20 the columns 0 to
    // 19 are red and 20 to 39 blue. An odd width leaves the extra column blue.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QPainter(&image).fillRect(0, 0, size.width() / 2, size.height(), Qt::red);
    return image;
}

// An item showing the picture one image pixel per display pixel up to the maxima.
std::unique_ptr<ImageItem> showing(const QImage &image, QSize maximum = QSize(800, 600))
{
    // With the default maxima a source of 1600 x 1200 is shown at 800 x 600 while the edited
    // picture keeps its full resolution. imageErase passes 20 x 20 to get the same effect with a
    // source of 40 x 40.
    auto item = std::make_unique<ImageItem>();
    item->setUsePredefinedSize(false);
    item->setMaxWidth(maximum.width());
    item->setMaxHeight(maximum.height());
    item->setImage(image);
    return item;
}

// The header of a 24-bit BMP of the given size, without its pixels.
QByteArray bmpHeader(int width, int height)
{
    // The 54 bytes are a file header of 14 and an info header of 40; fields not set below stay 0.
    // Only the header is needed, because the tests expect refusal from the stated size alone, and
    // building the pixels would take over a gigabyte.
    QByteArray header(54, '\0');
    auto put32 = [&header](int at, quint32 value) { qToLittleEndian(value, header.data() + at); };
    header[0] = 'B';
    header[1] = 'M';
    // For 20000 x 20000 this is 1,200,000,054, which still fits into 32 unsigned bits; the casts
    // keep the product from overflowing a signed int. BMP rows are padded to multiples of 4 bytes,
    // and 60000 per row needs no padding.
    put32(2, 54 + quint32(width) * 3 * quint32(height));
    put32(10, 54);
    put32(14, 40);
    put32(18, quint32(width));
    put32(22, quint32(height));
    qToLittleEndian(quint16(1), header.data() + 26);
    qToLittleEndian(quint16(24), header.data() + 28);
    return header;
}

// Document type names in the roles the documents list gives them (257 the name,
// 258 the type id), for the search filter of the documents tab.
class TypeNames : public QAbstractListModel
{
public:
    explicit TypeNames(const QStringList &names)
        : m_names(names)
    {
    }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        // A list has no children below its rows, so a valid parent must answer 0. Otherwise views
        // and proxies would take the rows for a tree that repeats itself.
        return parent.isValid() ? 0 : int(m_names.size());
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_names.size())
            return {};
        if (role == Qt::UserRole + 1)
            return m_names.at(index.row());
        // The id follows from the position, row 1 answering 101. Read through the filter it tells
        // which source row the proxy really used, independent of the name. After a reset the same
        // id can stand for another name.
        if (role == Qt::UserRole + 2)
            return index.row() + 100;
        return {};
    }

    void append(const QString &name)
    {
        // The announcement must come before the list changes and name the row the new entry will
        // get, which is the old size. A proxy uses the pair of calls to update its row mapping;
        // changing the list outside of them would leave it out of step.
        beginInsertRows({}, int(m_names.size()), int(m_names.size()));
        m_names.append(name);
        endInsertRows();
    }

    void rename(int row, const QString &name)
    {
        // No roles are given with the signal, which means that any of them may have changed, so
        // the filter has to test the row again. The row must exist, as the list is indexed without
        // a check.
        m_names[row] = name;
        emit dataChanged(index(row), index(row));
    }

    void reset(const QStringList &names)
    {
        // A reset tells the proxy to drop what it knows about the rows and to read them anew.
        // documentTypeSearchFollowsTheList uses it as a reload and expects the search text to
        // survive.
        beginResetModel();
        m_names = names;
        endResetModel();
    }

private:
    QStringList m_names;
};

// Reads through the proxy's own indexes, so the result shows both which rows passed and their
// order. The name role is the one TypeNames serves; the display role would give empty strings.
static QStringList filteredNames(const QAbstractItemModel &filter)
{
    QStringList names;
    for (int row = 0; row < filter.rowCount(); ++row)
        names.append(filter.index(row, 0).data(Qt::UserRole + 1).toString());
    return names;
}

} // namespace

// What the document helpers make of names and bytes, and what they write.
class TestDocuments : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds the private slots by name and runs them in the order of declaration. This one
    // runs before the others, and a slot ending in _data fills the table for the slot of the same
    // name without the ending. Data functions can use the byte table because it is filled by then.
    void initTestCase();

    void fileType_data();
    void fileType();
    void imageKinds_data();
    void imageKinds();

    void jpegPage_data();
    void jpegPage();
    void jpegColourSpaces_data();
    void jpegColourSpaces();
    void unusableJpegs_data();
    void unusableJpegs();
    void imagesBecomeOneA4Page_data();
    void imagesBecomeOneA4Page();

    void imageTones_data();
    void imageTones();
    void imageErase_data();
    void imageErase();
    void imageCrop_data();
    void imageCrop();
    void imageRestoreAfterApply();
    void imageBytes_data();
    void imageBytes();
    void imageBadInput();
    void thumbnails_data();
    void thumbnails();
    void rotatedCopies_data();
    void rotatedCopies();
    void pngDataUrls_data();
    void pngDataUrls();

    void merge_data();
    void merge();
    void title_data();
    void title();
    void fileTitle_data();
    void fileTitle();
    void htmlTitles();

    void fileIo_data();
    void fileIo();
    void answerDroppedWithItsContext();

    void pageSingleton();

    void printDocuments_data();
    void printDocuments();
    void unprintableDocuments_data();
    void unprintableDocuments();
    void temporaryDocument_data();
    void temporaryDocument();
    void rejectedDialog();

    void documentTypeSearch_data();
    void documentTypeSearch();
    void documentTypeSearchFollowsTheList();
    void taskIds();
    void helperFollowsLatestTask();
    void helperPrinterAvailable_data();
    void helperPrinterAvailable();

private:
    // An unknown key gives empty bytes instead of an error, so a misspelt name behaves like the
    // entry "empty". fileTitle makes use of this with an empty key for the file that is missing.
    QByteArray fixture(const QString &name) const { return m_fixtures.value(name); }

    // One folder serves the whole run, and what a test leaves in it is seen by later ones:
    // fileTitle leaves a directory named after its blocked work file. New tests need file names of
    // their own.
    QTemporaryDir m_dir;
    QHash<QString, QByteArray> m_fixtures;
};

void TestDocuments::initTestCase()
{
    // A failure here ends the run before any other test, which would otherwise fail one after
    // another for want of a folder. The same holds for the encoders and fonts used below only in
    // so far as the tests notice the bad bytes.
    QVERIFY(m_dir.isValid());
    const QByteArray pdf = makePdf({QStringLiteral("one")});
    m_fixtures = {
        {"pdf", pdf},
        {"twoPages", makePdf({QStringLiteral("two"), QStringLiteral("three")})},
        {"junkBeforePdf", "junk" + pdf},
        {"bytesAfterEof", pdf + "\ntrailing bytes"},
        {"spacedPdf", " \r\n" + pdf + "\n\n"},
        {"truncatedPdf", pdf.left(pdf.size() / 2)},
        {"headerAndEofOnly", "%PDF-1.4\nnot a document\n%%EOF\n"},
        {"eofBeforeHeader", "%%EOF\n%PDF-1.4\n"},
        {"textWithHeader", "notes about %PDF- files\n"},
        {"png", makeImage(40, 30, "PNG")},
        {"jpeg", makeImage(40, 30, "JPEG")},
        {"bmp", makeImage(40, 30, "BMP")},
        // Its page is past what goes to the web view directly: printed from a file.
        {"largeBmp", makeImage(600, 400, "BMP")},
        {"tiff", QByteArray::fromHex("49492a00") + QByteArray(32, '\0')},
        {"gif", "GIF89a" + QByteArray(32, '\0')},
        {"ff", QByteArray(1, '\xff')},
        {"empty", QByteArray()},
    };
    // An encrypted document that needs a password to open.
    auto plain = parsePdf(pdf);
    // The writer works on the parsed document, which in turn reads from the local byte array; both
    // have to stay alive until write returns. The output target is chosen before writing, and the
    // buffer can be fetched only afterwards.
    QPDFWriter writer(*plain);
    writer.setOutputMemory();
    writer.setR6EncryptionParameters("secret", "owner", true, true, true, true, true, true, qpdf_r3p_full, true);
    writer.write();
    const auto buffer = writer.getBufferSharedPointer();
    // The buffer belongs to qpdf's shared pointer and goes away with this function, so the bytes
    // are copied into an array of the table.
    m_fixtures.insert("encryptedPdf", QByteArray(reinterpret_cast<const char *>(buffer->getBuffer()), qsizetype(buffer->getSize())));
    // One that opens without a password (an owner password only): its streams are
    // decrypted when the merge's result is written.
    QPDFWriter openWriter(*plain);
    // The second writer runs on the same parsed document: encryption is a setting of the writer
    // and leaves the source as it was. The empty first argument is what lets a reader open the
    // result without being asked.
    openWriter.setOutputMemory();
    openWriter.setR6EncryptionParameters("", "owner", true, true, true, true, true, true, qpdf_r3p_full, true);
    openWriter.write();
    const auto openBuffer = openWriter.getBufferSharedPointer();
    m_fixtures.insert("ownerPasswordPdf",
                      QByteArray(reinterpret_cast<const char *>(openBuffer->getBuffer()), qsizetype(openBuffer->getSize())));
}

// The name decides when it has a known ending; the bytes only otherwise.
void TestDocuments::fileType_data()
{
    // The column "bytes" holds a key of the fixture table, not the bytes themselves. The rows
    // above the blank line are about names; those below have an empty name, so the content alone
    // decides.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("bytes");
    QTest::addColumn<FileConverter::FileType>("expected");

    QTest::newRow("Scan.PDF") << "Scan.PDF" << "empty" << FileConverter::PDF;
    QTest::newRow("scan.pdf") << "scan.pdf" << "empty" << FileConverter::PDF;
    QTest::newRow("photo.JFIF") << "photo.JFIF" << "empty" << FileConverter::JPEG;
    QTest::newRow("a.jpe") << "a.jpe" << "empty" << FileConverter::JPEG;
    QTest::newRow("page.tiff") << "page.tiff" << "empty" << FileConverter::TIF;
    QTest::newRow("logo.dib") << "logo.dib" << "empty" << FileConverter::BMP;
    QTest::newRow("cat.GIF") << "cat.GIF" << "empty" << FileConverter::GIF;
    QTest::newRow("notes.txt") << "notes.txt" << "empty" << FileConverter::Undefined;
    QTest::newRow("pdf without a dot") << "pdf" << "empty" << FileConverter::Undefined;
    QTest::newRow("empty name and bytes") << "" << "empty" << FileConverter::Undefined;
    QTest::newRow("name wins over content") << "letter.pdf" << "png" << FileConverter::PDF;
    QTest::newRow("unknown name, PNG bytes") << "scan.dat" << "png" << FileConverter::PNG;

    QTest::newRow("png") << "" << "png" << FileConverter::PNG;
    QTest::newRow("jpeg") << "" << "jpeg" << FileConverter::JPEG;
    QTest::newRow("bmp") << "" << "bmp" << FileConverter::BMP;
    QTest::newRow("pdf") << "" << "pdf" << FileConverter::PDF;
    QTest::newRow("junk before the header") << "" << "junkBeforePdf" << FileConverter::PDF;
    QTest::newRow("bytes after the end keyword") << "" << "bytesAfterEof" << FileConverter::PDF;
    // Having both keywords in the right order is not enough: the content must also load as a
    // document. The rows around it take away one condition at a time, such as the order, the end
    // keyword or the place of the header.
    QTest::newRow("keywords but no document") << "" << "headerAndEofOnly" << FileConverter::Undefined;
    QTest::newRow("end keyword before the header") << "" << "eofBeforeHeader" << FileConverter::Undefined;
    QTest::newRow("header inside text") << "" << "textWithHeader" << FileConverter::Undefined;
    QTest::newRow("truncated pdf") << "" << "truncatedPdf" << FileConverter::Undefined;
    QTest::newRow("one byte 0xFF") << "" << "ff" << FileConverter::Undefined;
    // This and the next row fix that a TIFF or a GIF is recognised by its name alone. It fits
    // imagesBecomeOneA4Page, where the converter gets bytes without a name and both formats give
    // no PDF.
    QTest::newRow("tiff never by content") << "" << "tiff" << FileConverter::Undefined;
    QTest::newRow("gif never by content") << "" << "gif" << FileConverter::Undefined;
}

void TestDocuments::fileType()
{
    QFETCH(QString, name);
    QFETCH(QString, bytes);
    QFETCH(FileConverter::FileType, expected);
    const QByteArray data = fixture(bytes);
    // The overload with name and bytes is the reference. Where one of the two is empty, the
    // shorter overloads have to agree with it, and for unnamed bytes isValidPdf has to say the
    // same as the type. The row without name and bytes goes through both branches.
    QCOMPARE(FileConverter::fileType(name, data), expected);
    if (data.isEmpty())
        QCOMPARE(FileConverter::fileType(name), expected);
    if (name.isEmpty()) {
        QCOMPARE(FileConverter::fileType(data), expected);
        QCOMPARE(FileConverter::isValidPdf(data), expected == FileConverter::PDF);
    }
}

void TestDocuments::imageKinds_data()
{
    // GIF counts as animated and not as an image, while the still formats are the other way round.
    // Code that asks isImage alone therefore leaves GIF out.
    QTest::addColumn<FileConverter::FileType>("type");
    QTest::addColumn<bool>("image");
    QTest::addColumn<bool>("animated");
    QTest::newRow("GIF") << FileConverter::GIF << false << true;
    QTest::newRow("TIF") << FileConverter::TIF << true << false;
    QTest::newRow("JPEG") << FileConverter::JPEG << true << false;
    QTest::newRow("PDF") << FileConverter::PDF << false << false;
    QTest::newRow("Undefined") << FileConverter::Undefined << false << false;
}

void TestDocuments::imageKinds()
{
    QFETCH(FileConverter::FileType, type);
    QFETCH(bool, image);
    QFETCH(bool, animated);
    QCOMPARE(FileConverter::isImage(type), image);
    QCOMPARE(FileConverter::isAnimated(type), animated);
}

// A JPEG page: A4, the bytes embedded unchanged, scaled down only, centred.
void TestDocuments::jpegPage_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QList<double>>("matrix");
    // The six numbers are width, two zeros, height, and the lower left corner. The centre is (297,
    // 421), half of 595 x 842 in whole points: 14.5 + 565 / 2 = 297 and 279.75 + 282.5 / 2 = 421.
    // The largest area is 565 x 772, so 1000 x 500 shrinks by 0.565.
    QTest::newRow("wide, scaled down") << QSize(1000, 500) << QList<double>{565, 0, 0, 282.5, 14.5, 279.75};
    // Below the limits one pixel becomes one point and nothing is enlarged: 297 - 200 = 97 and 421
    // - 150 = 271. The next row is bound by the height instead, 1544 becoming 772, which halves
    // the width to 500.
    QTest::newRow("small, natural size") << QSize(400, 300) << QList<double>{400, 0, 0, 300, 97, 271};
    QTest::newRow("tall, scaled down") << QSize(1000, 1544) << QList<double>{500, 0, 0, 772, 47, 35};
}

void TestDocuments::jpegPage()
{
    QFETCH(QSize, size);
    QFETCH(QList<double>, matrix);
    const QByteArray jpeg = makeImage(size.width(), size.height(), "JPEG");
    const QByteArray result = FileConverter::jpegToPdf(jpeg);
    QVERIFY(!result.isEmpty());

    auto pdf = parsePdf(result);
    QCOMPARE(pdf->getPDFVersion(), std::string("1.3"));
    const std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(*pdf).getAllPages();
    QCOMPARE(pages.size(), size_t(1));
    QPDFObjectHandle page = pages.front().getObjectHandle();
    QPDFObjectHandle box = page.getKey("/MediaBox");
    QCOMPARE(box.getArrayNItems(), 4);
    QCOMPARE(box.getArrayItem(2).getNumericValue(), 595.0);
    QCOMPARE(box.getArrayItem(3).getNumericValue(), 842.0);

    const auto stream = page.getKey("/Contents").getStreamData();
    const QString content = QString::fromLatin1(reinterpret_cast<const char *>(stream->getBuffer()), qsizetype(stream->getSize()));
    // White space is collapsed first, so line breaks in the stream do not matter. The eleven parts
    // are the saving of the state, six matrix numbers, the matrix operator, the image name, the
    // drawing operator and the restoring of the state.
    const QStringList tokens = content.simplified().split(QLatin1Char(' '));
    QCOMPARE(tokens.size(), 11);
    QCOMPARE(tokens.at(0), QStringLiteral("q"));
    for (int i = 0; i < 6; ++i)
        QCOMPARE(tokens.at(1 + i).toDouble(), matrix.at(i));
    QCOMPARE(tokens.mid(7), (QStringList{"cm", "/Im0", "Do", "Q"}));

    QPDFObjectHandle image = page.getKey("/Resources").getKey("/XObject").getKey("/Im0");
    QCOMPARE(image.getDict().getKey("/Filter").getName(), std::string("/DCTDecode"));
    QCOMPARE(image.getDict().getKey("/Width").getIntValue(), size.width());
    QCOMPARE(image.getDict().getKey("/Height").getIntValue(), size.height());
    QCOMPARE(image.getDict().getKey("/BitsPerComponent").getIntValue(), 8);
    // The raw stream is taken before any filter is undone, so equality with the input proves that
    // the JPEG was embedded as it came. Decoding and encoding again would lose quality and change
    // these bytes.
    const auto raw = image.getRawStreamData();
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(raw->getBuffer()), qsizetype(raw->getSize())), jpeg);

    // And a reader shows it as one A4 page.
    QBuffer buffer;
    // Everything above was read with qpdf. Loading the result with QPdfDocument as well makes sure
    // that a second, unrelated reader accepts the file structure; its page size is rounded to
    // whole points for the comparison.
    buffer.setData(result);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    QCOMPARE(document.pageCount(), 1);
    QCOMPARE(document.pagePointSize(0).toSize(), QSize(595, 842));
}

void TestDocuments::jpegColourSpaces_data()
{
    QTest::addColumn<int>("components");
    QTest::addColumn<bool>("adobe");
    QTest::addColumn<QString>("colourSpace");
    QTest::addColumn<bool>("inverted");
    QTest::newRow("grey") << 1 << false << "/DeviceGray" << false;
    QTest::newRow("rgb") << 3 << false << "/DeviceRGB" << false;
    QTest::newRow("cmyk") << 4 << false << "/DeviceCMYK" << false;
    QTest::newRow("Adobe cmyk, stored inverted") << 4 << true << "/DeviceCMYK" << true;
}

void TestDocuments::jpegColourSpaces()
{
    QFETCH(int, components);
    QFETCH(bool, adobe);
    QFETCH(QString, colourSpace);
    QFETCH(bool, inverted);
    const QByteArray result = FileConverter::jpegToPdf(jpegMarkers(components, adobe));
    QVERIFY(!result.isEmpty());
    auto pdf = parsePdf(result);
    QPDFObjectHandle image = QPDFPageDocumentHelper(*pdf).getAllPages().front().getObjectHandle()
                                 .getKey("/Resources").getKey("/XObject").getKey("/Im0").getDict();
    QCOMPARE(QString::fromStdString(image.getKey("/ColorSpace").getName()), colourSpace);
    QCOMPARE(image.getKey("/Width").getIntValue(), 300);
    QCOMPARE(image.getKey("/Height").getIntValue(), 200);
    // The entry must be absent for ordinary pictures, not merely hold default values. In the
    // inverted case the pairs run from 1 to 0 for each of the four components, so a stored 0 is
    // read as full ink.
    QCOMPARE(image.hasKey("/Decode"), inverted);
    if (inverted)
        QCOMPARE(image.getKey("/Decode").unparse(), std::string("[ 1 0 1 0 1 0 1 0 ]"));
}

void TestDocuments::unusableJpegs_data()
{
    QTest::addColumn<QByteArray>("data");
    // The cuts are made from a JPEG that is accepted when whole, as the "rgb" row of
    // jpegColourSpaces shows, so a refusal here is due to what was cut off and not to the made-up
    // markers.
    const QByteArray whole = jpegMarkers(3, false);
    QTest::newRow("header only") << whole.left(whole.indexOf(QByteArray::fromHex("ffda")));
    // The scan segment for three components is 2 bytes of marker and 12 of length and content.
    // Adding 14 therefore keeps the segment whole and drops everything behind it, down to the
    // first byte of data.
    QTest::newRow("scan marker without data") << whole.left(whole.indexOf(QByteArray::fromHex("ffda")) + 14);
    QTest::newRow("two bytes") << QByteArray::fromHex("ffd8");
    QTest::newRow("two components") << jpegMarkers(2, false);
    QTest::newRow("png") << fixture("png");
    QTest::newRow("empty") << QByteArray();
}

void TestDocuments::unusableJpegs()
{
    QFETCH(QByteArray, data);
    QCOMPARE(FileConverter::jpegToPdf(data), QByteArray());
}

// PNG and BMP travel through the HTML printer; the rest answers at once.
void TestDocuments::imagesBecomeOneA4Page_data()
{
    QTest::addColumn<QString>("bytes");
    QTest::addColumn<int>("pages");
    QTest::newRow("png") << "png" << 1;
    QTest::newRow("bmp") << "bmp" << 1;
    QTest::newRow("bmp past the direct page size") << "largeBmp" << 1;
    QTest::newRow("jpeg") << "jpeg" << 1;
    QTest::newRow("pdf unchanged") << "twoPages" << 2;
    QTest::newRow("tiff") << "tiff" << 0;
    QTest::newRow("gif") << "gif" << 0;
    QTest::newRow("text") << "textWithHeader" << 0;
}

void TestDocuments::imagesBecomeOneA4Page()
{
    QFETCH(QString, bytes);
    QFETCH(int, pages);
    // The converter may answer during the call or much later, so results are collected in a list:
    // a second answer would show as a wrong size. The context has to live until the answer came,
    // since an answer for a destroyed context is dropped.
    QObject context;
    QList<QVariant> results;
    FileConverter::convertToPdf(fixture(bytes), &context, [&](const QVariant &result) { results.append(result); });
    // The long limit leaves room for the web engine, which has to start before the first picture
    // is printed. Inputs that need no HTML printing pass here at once.
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 1, 60000);
    // A failure also answers with a byte array, an empty one, and not with an invalid variant.
    // Callers can convert the answer without asking for its type first.
    QCOMPARE(results.constFirst().typeId(), QMetaType::QByteArray);
    const QByteArray pdf = results.constFirst().toByteArray();
    if (pages == 0) {
        QVERIFY(pdf.isEmpty());
        return;
    }
    // A PDF must come back byte for byte, so its pages and metadata are untouched. The other
    // inputs are converted, and for them the number of pages and the A4 size are all that is
    // compared.
    if (bytes == QLatin1String("twoPages"))
        QCOMPARE(pdf, fixture(bytes));
    QBuffer buffer;
    buffer.setData(pdf);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    QCOMPARE(document.pageCount(), pages);
    QCOMPARE(document.pagePointSize(0).toSize(), QSize(595, 842));
}

// Brightness adds and clamps, contrast follows its curve; either makes every
// pixel opaque, both 0 leave transparent pixels alone. Palette pictures are
// adjusted as true colours. The shown and the full-resolution picture agree.
void TestDocuments::imageTones_data()
{
    QTest::addColumn<QImage>("source");
    QTest::addColumn<int>("brightness");
    QTest::addColumn<int>("contrast");
    QTest::addColumn<QList<QRgb>>("expected");
    QTest::addColumn<int>("contrastKept");
    // The three pixels cover the cases of interest: an ordinary dark one, a fully transparent one
    // that shows whether alpha is forced to opaque, and one whose channels sit just below, at and
    // just above 128.
    const QImage mixed = pixelRow({qRgba(10, 20, 30, 255), qRgba(200, 100, 0, 0), qRgba(127, 128, 129, 255)});
    QTest::newRow("brightness 300 is white") << mixed << 300 << 0
                                             << QList<QRgb>{qRgb(255, 255, 255), qRgb(255, 255, 255), qRgb(255, 255, 255)}
                                             << 0;
    QTest::newRow("brightness -20 clamps at 0") << mixed << -20 << 0
                                                << QList<QRgb>{qRgb(0, 0, 10), qRgb(180, 80, 0), qRgb(107, 108, 109)}
                                                << 0;
    // At 255 the curve is a step: channels below 128 become 0, 128 itself stays, and those above
    // become 255. The third pixel shows all three results at once, 127, 128 and 129 giving 0, 128
    // and 255.
    QTest::newRow("contrast 255 around 128")
        << mixed << 0 << 255 << QList<QRgb>{qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(0, 128, 255)} << 255;
    QTest::newRow("contrast -255 is grey")
        << mixed << 0 << -255 << QList<QRgb>{qRgb(128, 128, 128), qRgb(128, 128, 128), qRgb(128, 128, 128)} << -255;
    QTest::newRow("contrast 300 is held at 255")
        << mixed << 0 << 300 << QList<QRgb>{qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(0, 128, 255)} << 255;
    // The third pixel proves the order. Brightness first makes 128, 129, 130 of it, and the step
    // then gives 128, 255, 255. The other way round the result would be 1, 129, 255.
    QTest::newRow("brightness then contrast") << mixed << 1 << 255
                                              << QList<QRgb>{qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(128, 255, 255)} << 255;
    QTest::newRow("both 0 keep alpha") << mixed << 0 << 0
                                       << QList<QRgb>{qRgba(10, 20, 30, 255), qRgba(200, 100, 0, 0),
                                                      qRgba(127, 128, 129, 255)}
                                       << 0;
    // The pixels are indexes into the colour table, so adding to them directly would select other
    // colours instead of brighter ones. The table is set before the indexes are written; 50 on top
    // turns the entry 10, 20, 30 into 60, 70, 80.
    QImage palette(3, 1, QImage::Format_Indexed8);
    palette.setColorTable({qRgb(10, 20, 30), qRgb(200, 100, 0)});
    palette.scanLine(0)[0] = 0;
    palette.scanLine(0)[1] = 1;
    palette.scanLine(0)[2] = 0;
    QTest::newRow("palette picture") << palette << 50 << 0
                                     << QList<QRgb>{qRgb(60, 70, 80), qRgb(250, 150, 50), qRgb(60, 70, 80)} << 0;
}

void TestDocuments::imageTones()
{
    QFETCH(QImage, source);
    QFETCH(int, brightness);
    QFETCH(int, contrast);
    QFETCH(QList<QRgb>, expected);
    QFETCH(int, contrastKept);
    auto item = showing(source);
    item->setBrightness(brightness);
    item->setContrast(contrast);
    // Reads the contrast back because the item stores the limited value: 300 was set and 255 is
    // kept. The picture has three pixels and is not scaled, so the shown and the full picture can
    // be compared with the same list.
    QCOMPARE(item->contrast(), contrastKept);
    QCOMPARE(pixelsOf(item->image()), expected);
    QCOMPARE(pixelsOf(item->editedImage()), expected);
}

// The stroke's points are spaced at most a brush apart; every call paints the
// whole stroke as squares in display pixels, mapped onto the full picture.
void TestDocuments::imageErase_data()
{
    QTest::addColumn<QSize>("source");
    // The two ends follow from the last square. With brush 4 it starts at 8 and ends before 12,
    // and since the squares begin at row -2, only 2 of their 4 rows lie inside the picture. A
    // display at half size doubles both to 24 and 4.
    QTest::addColumn<int>("brush");
    // Black full-resolution pixels end before these: column on row 0, row on column 0.
    QTest::addColumn<int>("rightEnd");
    QTest::addColumn<int>("bottomEnd");
    // Brush 4: squares from -2, 1, 4 and 8, side 4.
    QTest::newRow("brush 4") << QSize(20, 20) << 4 << 12 << 2;
    // Brush 5: squares from -2, 3 and 8, side 5.
    QTest::newRow("brush 5") << QSize(20, 20) << 5 << 13 << 3;
    // Shown at half size: every display pixel is two picture pixels.
    QTest::newRow("brush 4, picture twice the display") << QSize(40, 40) << 4 << 24 << 4;
}

void TestDocuments::imageErase()
{
    QFETCH(QSize, source);
    QFETCH(int, brush);
    QFETCH(int, rightEnd);
    QFETCH(int, bottomEnd);
    QImage grey(source, QImage::Format_RGB32);
    grey.fill(QColor(100, 100, 100));
    auto item = showing(grey, QSize(20, 20));
    item->setBrightness(10);
    // The spy is attached after the brightness was set, so the change made by the test is not
    // counted. What it would catch is a signal sent by the stroke itself when it takes the
    // brightness into the picture.
    QSignalSpy brightness(item.get(), &ImageItem::brightnessChanged);
    item->startErase();
    item->erase(0, 0, brush, Qt::black);
    item->erase(10, 0, brush, Qt::black);
    // The same position again adds no square beyond the last one.
    item->erase(10, 0, brush, Qt::black);

    const QImage edited = item->editedImage();
    QCOMPARE(edited.size(), source);
    QCOMPARE(edited.pixelColor(0, 0), QColor(Qt::black));
    QCOMPARE(edited.pixelColor(rightEnd - 1, 0), QColor(Qt::black));
    QCOMPARE(edited.pixelColor(0, bottomEnd - 1), QColor(Qt::black));
    // The brightness became part of the picture, silently.
    QCOMPARE(edited.pixelColor(rightEnd, 0), QColor(110, 110, 110));
    QCOMPARE(edited.pixelColor(0, bottomEnd), QColor(110, 110, 110));
    // Untouched pixels are now 100 + 10 = 110, and the setting is back at 0. If it stayed at 10,
    // it would be added a second time to the picture that already contains it, giving 120.
    QCOMPARE(item->brightness(), 0);
    QCOMPARE(brightness.size(), 0);
    QCOMPARE(item->image().pixelColor(19, 19), QColor(110, 110, 110));

    // A new stroke starts where the user presses again; a brush of 0 counts as 1.
    item->startErase();
    item->erase(19, 19, 0, Qt::white);
    // Display pixel 19 is the last one in both directions. With the 40 x 40 source it covers the
    // picture pixels 38 and 39, so the white must reach the corner there as well. The next line
    // checks that the first stroke is still present.
    QCOMPARE(item->editedImage().pixelColor(source.width() - 1, source.height() - 1), QColor(Qt::white));
    QCOMPARE(item->editedImage().pixelColor(rightEnd - 1, 0), QColor(Qt::black));
}

// A crop takes the picture as zoomed and turned: the working copy has the source's
// resolution times the zoom, and the turn becomes part of it.
void TestDocuments::imageCrop_data()
{
    QTest::addColumn<QSize>("source");
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QSize>("shown");
    QTest::addColumn<QSize>("cropped");
    QTest::addColumn<QColor>("colour");
    // Zoomed to 20 x 10, the left 10 columns hold the red half. The result has 10 x 10 pixels, not
    // the 20 x 20 of the source that lay under the rectangle, since the crop works on the zoomed
    // copy.
    QTest::newRow("zoom 0.5 halves the resolution")
        << QSize(40, 20) << 0.5 << 0 << QRect(0, 0, 10, 10) << QSize(20, 10) << QSize(10, 10) << QColor(Qt::red);
    // The quarter turn is clockwise, so the red left half ends up on top of a picture of 20 x 40.
    // The next row takes the lower half and must get blue; a turn the other way would swap both
    // colours.
    QTest::newRow("after a quarter turn") << QSize(40, 20) << 1.0 << 90 << QRect(0, 0, 20, 20) << QSize(20, 40)
                                          << QSize(20, 20) << QColor(Qt::red);
    QTest::newRow("after a quarter turn, lower part") << QSize(40, 20) << 1.0 << 90 << QRect(0, 20, 20, 20)
                                                      << QSize(20, 40) << QSize(20, 20) << QColor(Qt::blue);
    // Shown at half the size: the rectangle grows to the picture's pixels.
    QTest::newRow("display smaller than the picture") << QSize(1600, 1200) << 1.0 << 0 << QRect(100, 100, 200, 100)
                                                      << QSize(800, 600) << QSize(400, 200) << QColor(Qt::red);
}

void TestDocuments::imageCrop()
{
    QFETCH(QSize, source);
    QFETCH(double, scale);
    QFETCH(int, rotation);
    QFETCH(QRect, area);
    QFETCH(QSize, shown);
    QFETCH(QSize, cropped);
    QFETCH(QColor, colour);
    auto item = showing(halves(source));
    item->setImageScale(scale);
    item->setImageRotation(rotation);
    QCOMPARE(item->image().size(), shown);
    // Attached after the rotation was set, so that turn is not counted. The crop sends exactly one
    // signal, also in rows where the rotation was 0 before, and this is what makes the counts
    // below usable as a count of crops.
    QSignalSpy turns(item.get(), &ImageItem::rotationChanged);
    item->cropByArea(area);
    QCOMPARE(turns.size(), 1);
    QCOMPARE(item->imageRotation(), 0);
    const QImage edited = item->editedImage();
    QCOMPARE(edited.size(), cropped);
    QCOMPARE(edited.pixelColor(cropped.width() / 2, cropped.height() / 2), colour);

    // The stored rectangle was reset: the same small rectangle twice crops twice.
    item->cropByArea(QRect(0, 0, 5, 5));
    item->cropByArea(QRect(0, 0, 5, 5));
    // One signal from the first crop and one from each repetition make 3. Were the last rectangle
    // still stored, the second identical call would look like no change and the count would stop
    // at 2.
    QCOMPARE(turns.size(), 3);
    item->cropByArea(QRect(1, 1, 3, 3));
    QCOMPARE(turns.size(), 4);
}

// restoreImage after applyChanges shows the applied picture, with the adjustments
// off and the saved rotation back, the adjustments changing without signals.
void TestDocuments::imageRestoreAfterApply()
{
    auto item = showing(halves(QSize(40, 20)));
    item->saveState();
    // Brightness 300 turns the picture white, and applying it makes the white the new starting
    // point. A white pixel at the end therefore shows that the applied picture came back, while
    // red would mean the original source.
    item->setBrightness(300);
    item->applyChanges();
    item->setGrayscale(true);
    item->setImageRotation(90);
    item->cropByArea(QRect(0, 0, 10, 10));
    QCOMPARE(item->image().size(), QSize(10, 10));

    QSignalSpy turns(item.get(), &ImageItem::rotationChanged);
    QSignalSpy brightness(item.get(), &ImageItem::brightnessChanged);
    QSignalSpy grayscale(item.get(), &ImageItem::grayscaleChanged);
    // The crop reset the rotation to 0, which is also the saved value. Turning again gives the
    // restore something to change, and clearing the spy afterwards leaves only the signal sent by
    // the restore.
    item->setImageRotation(180);
    turns.clear();
    item->restoreImage();
    QCOMPARE(turns.size(), 1);
    QCOMPARE(item->imageRotation(), 0);
    QCOMPARE(item->brightness(), 0);
    QVERIFY(!item->grayscale());
    QCOMPARE(brightness.size(), 0);
    QCOMPARE(grayscale.size(), 0);
    QCOMPARE(item->image().size(), QSize(40, 20));
    QCOMPARE(item->image().pixelColor(5, 5), QColor(Qt::white));
    QCOMPARE(item->imageWidth(), 40);

    // Restoring again at the same rotation tells no turn.
    item->restoreImage();
    QCOMPARE(turns.size(), 1);
}

// The edited picture goes out in the source's own format; a picture shown by its
// name (TIFF) in the format its content has; only GIF, which Qt cannot write,
// gives nothing.
void TestDocuments::imageBytes_data()
{
    QTest::addColumn<QByteArray>("sourceFormat");
    QTest::addColumn<QString>("format");
    // The column "format" is what the item reports, and "written" is what a reader detects in its
    // output. They differ for TIFF: the item calls it undefined and still writes TIFF again.
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("png") << QByteArray("PNG") << "png" << QByteArray("png");
    QTest::newRow("jpeg") << QByteArray("JPEG") << "jpeg" << QByteArray("jpeg");
    QTest::newRow("bmp") << QByteArray("BMP") << "bmp" << QByteArray("bmp");
    QTest::newRow("tif") << QByteArray("TIFF") << "undefined" << QByteArray("tiff");
    QTest::newRow("gif") << QByteArray("GIF") << "undefined" << QByteArray();
}

void TestDocuments::imageBytes()
{
    QFETCH(QByteArray, sourceFormat);
    QFETCH(QString, format);
    QFETCH(QByteArray, written);
    // The GIF has to come from a fixed text because the helper cannot encode one. The other
    // formats are made from the red and blue picture, so their size and colour are known at the
    // end.
    const QByteArray source = sourceFormat == "GIF" ? QByteArray::fromBase64("R0lGODlhAQABAIAAAAAAAP///yH5BAEAAAAALAAAAAABAAEAAAIBRAA7")
                                                    : encodeImage(halves(QSize(40, 20)), sourceFormat.constData());
    ImageItem item;
    item.setUsePredefinedSize(false);
    item.setImageSource(source);
    QVERIFY(!item.image().isNull());
    QCOMPARE(item.format(), format);
    item.setBrightness(300);
    const QByteArray bytes = item.toByteArray();
    if (written.isEmpty()) {
        QVERIFY(bytes.isEmpty());
        return;
    }
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    QCOMPARE(reader.format(), written);
    const QImage image = reader.read();
    QCOMPARE(image.size(), QSize(40, 20));
    // The pixel was red in the source, so white proves that the output holds the edited picture
    // and not the stored source bytes. A plain white area also survives JPEG compression exactly.
    QCOMPARE(image.pixelColor(5, 5), QColor(Qt::white));
}

// Pictures the item cannot or must not take leave it empty or unchanged.
void TestDocuments::imageBadInput()
{
    ImageItem item;
    item.setUsePredefinedSize(false);
    item.setImageSource("no picture at all");
    QVERIFY(item.image().isNull());
    QCOMPARE(item.imageWidth(), 0);
    // Cropping, erasing and exporting without a picture have to do nothing. The calls stand in
    // sequence on one item, so a crash or a picture made from nothing in any of them would show by
    // the empty output at the end.
    item.cropByArea(QRect(0, 0, 10, 10));
    item.startErase();
    item.erase(1, 1, 0, Qt::black);
    QVERIFY(item.toByteArray().isEmpty());

    // A header asking for 20,000 x 20,000 pixels is refused before decoding.
    item.setImageSource(bmpHeader(20000, 20000));
    QVERIFY(item.image().isNull());
    item.setImage(QImage());
    QVERIFY(item.image().isNull());

    auto shown = showing(halves(QSize(40, 20)));
    // -450 is one full turn and a quarter turn back, so the sides swap to 20 x 40. At 45 degrees
    // the box around the picture is (40 + 20) * 0.707, about 42 wide, which is why the width must
    // exceed 40.
    shown->setImageRotation(-450);
    QCOMPARE(shown->image().size(), QSize(20, 40));
    shown->setImageRotation(45);
    QVERIFY(shown->image().width() > 40);
    // A stroke at a slanted turn does not grow the picture.
    shown->startErase();
    shown->erase(5, 5, 4, Qt::black);
    shown->erase(10, 10, 4, Qt::black);
    QCOMPARE(shown->editedImage().size(), QSize(40, 20));
    shown->setImageRotation(0);

    // A rectangle outside the picture leaves it as it is.
    QSignalSpy turns(shown.get(), &ImageItem::rotationChanged);
    // The rectangle starts far outside the 40 x 20 picture, so nothing is left to cut. No rotation
    // signal may come either, although a crop that takes effect sends one.
    shown->cropByArea(QRect(5000, 5000, 10, 10));
    QCOMPARE(shown->editedImage().size(), QSize(40, 20));
    QCOMPARE(turns.size(), 0);

    // A zoom that would need gigabytes shows nothing rather than allocating them.
    shown->setImageScale(100000);
    QVERIFY(shown->image().isNull());
    // The picture comes back at its old size once the zoom is reasonable again: the refusal
    // concerned only the scaled copy, and the source was kept.
    shown->setImageScale(1);
    QCOMPARE(shown->image().size(), QSize(40, 20));
}

void TestDocuments::thumbnails_data()
{
    QTest::addColumn<QByteArray>("photo");
    QTest::addColumn<int>("size");
    QTest::addColumn<QSize>("thumb");
    const QByteArray wide = makeImage(400, 200, "JPEG");
    QTest::newRow("size 100") << wide << 100 << QSize(100, 50);
    // -1 is a mark of this test and is not passed on: it selects the call without a size argument,
    // whose result has to equal that for 100. The wide photo of 400 x 200 then becomes 100 x 50.
    QTest::newRow("default size") << wide << -1 << QSize(100, 50);
    QTest::newRow("small is enlarged") << makeImage(40, 20, "BMP") << 200 << QSize(200, 100);
    // The size limits the longer side, here the height: 400 becomes 200 and the width follows from
    // 20 to 10. The row before shows that small pictures are enlarged by the same rule.
    QTest::newRow("tall") << makeImage(20, 400, "PNG") << 200 << QSize(10, 200);
    QTest::newRow("empty") << QByteArray() << 100 << QSize();
    QTest::newRow("no picture") << QByteArray("plain text") << 100 << QSize();
    QTest::newRow("size 0") << wide << 0 << QSize();
    QTest::newRow("huge header") << bmpHeader(20000, 20000) << 100 << QSize();
}

void TestDocuments::thumbnails()
{
    QFETCH(QByteArray, photo);
    QFETCH(int, size);
    QFETCH(QSize, thumb);
    // An invalid expected size means that no thumbnail may come out. In the other cases the format
    // is PNG whatever the photo was, as the rows with JPEG and BMP input show.
    const QByteArray bytes = size < 0 ? ImageHelper::makeThumb(photo) : ImageHelper::makeThumb(photo, size);
    if (!thumb.isValid()) {
        QVERIFY(bytes.isEmpty());
        return;
    }
    QCOMPARE(FileConverter::fileType(bytes), FileConverter::PNG);
    QCOMPARE(QImage::fromData(bytes).size(), thumb);
}

void TestDocuments::rotatedCopies_data()
{
    QTest::addColumn<QByteArray>("photo");
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("rotation");
    // An invalid size: the input comes back unchanged.
    QTest::addColumn<QSize>("size");
    QTest::addColumn<FileConverter::FileType>("type");
    const QByteArray png = encodeImage(halves(QSize(40, 20)), "PNG");
    // The result is still a PNG although JPEG was asked for: without a turn the bytes are handed
    // back and not encoded again. In the failing rows below, too, the expected type is that of the
    // input.
    QTest::newRow("0 returns the input") << png << "JPEG" << 0 << QSize() << FileConverter::PNG;
    QTest::newRow("90 swaps the sides") << png << "PNG" << 90 << QSize(20, 40) << FileConverter::PNG;
    QTest::newRow("-450 is a quarter turn back") << png << "PNG" << -450 << QSize(20, 40) << FileConverter::PNG;
    QTest::newRow("180 keeps the sides") << png << "BMP" << 180 << QSize(40, 20) << FileConverter::BMP;
    QTest::newRow("a file extension as format") << png << "jpg" << 90 << QSize(20, 40) << FileConverter::JPEG;
    QTest::newRow("undecodable") << QByteArray("not an image") << "PNG" << 90 << QSize() << FileConverter::Undefined;
    QTest::newRow("no writer") << png << "no such format" << 90 << QSize() << FileConverter::PNG;
}

void TestDocuments::rotatedCopies()
{
    QFETCH(QByteArray, photo);
    QFETCH(QString, format);
    QFETCH(int, rotation);
    QFETCH(QSize, size);
    QFETCH(FileConverter::FileType, type);
    const QByteArray bytes = ImageHelper::rotateImage(photo, format, rotation);
    QCOMPARE(FileConverter::fileType(bytes), type);
    if (!size.isValid()) {
        QCOMPARE(bytes, photo);
        return;
    }
    // The point checked after a quarter turn, (10, 5), lies in the upper half of the 20 x 40
    // result, which is red only for a clockwise turn. The check is "above 200" and not exact
    // because one of the rows writes JPEG.
    const QImage image = QImage::fromData(bytes);
    QCOMPARE(image.size(), size);
    // Turned clockwise: the red left half ends on top.
    if (rotation == 90)
        QCOMPARE(image.pixelColor(10, 5).red() > 200, true);
}

void TestDocuments::pngDataUrls_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // All byte values in a row make sure that nothing is treated as text on the way, the zero byte
    // included. 256 bytes leave a remainder of 1 when divided by 3, so the encoded text ends with
    // two padding signs.
    QByteArray all;
    for (int c = 0; c < 256; ++c)
        all.append(char(c));
    QTest::newRow("every byte") << all;
    QTest::newRow("a picture") << makeImage(4, 4, "PNG");
    QTest::newRow("empty") << QByteArray();
}

void TestDocuments::pngDataUrls()
{
    QFETCH(QByteArray, bytes);
    const QByteArray url = toPngDataUrl(bytes);
    QCOMPARE(url, "data:image/png;base64," + bytes.toBase64());
    QCOMPARE(fromPngDataUrl(url), bytes);
    // Every prefix goes, and characters outside the alphabet are skipped.
    QByteArray text = bytes.toBase64();
    text.insert(text.size() / 2, "\n*");
    text.insert(qMax<qsizetype>(0, text.size() - 2), ' ');
    // The disturbed text has a line break and a star in the middle and a space before the last two
    // characters. For the 256 bytes that is right before the padding: 344 characters, noise at
    // 172, then the space at 346 - 2 = 344.
    const QByteArray noisy = "data:image/png;base64,data:image/png;base64," + text;
    QCOMPARE(fromPngDataUrl(noisy), bytes);
    // The item takes the data URL and its bytes as the same source.
    if (!bytes.isEmpty() && FileConverter::fileType(bytes) == FileConverter::PNG) {
        ImageItem item;
        item.setImageSource(url);
        QCOMPARE(item.imageSource(), bytes);
        QVERIFY(!item.image().isNull());
    }
}

void TestDocuments::merge_data()
{
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("skipped");
    // The inputs are keys of the fixture table and the texts are those printed on the pages, so
    // the order of the pages can be read from the result. "skipped" counts inputs left out, not
    // pages.
    QTest::newRow("in list order") << QStringList{"twoPages", "pdf"} << QStringList{"two", "three", "one"} << 0;
    QTest::newRow("empty and not a pdf skipped") << QStringList{"pdf", "empty", "textWithHeader"} << QStringList{"one"} << 2;
    QTest::newRow("white space trimmed") << QStringList{"spacedPdf", "twoPages"} << QStringList{"one", "two", "three"} << 0;
    QTest::newRow("encrypted skipped") << QStringList{"encryptedPdf", "pdf"} << QStringList{"one"} << 1;
    // Each source is let go once its pages are copied; the copies still read their
    // streams (and decrypt them) from the inputs when the result is written, and
    // sources of one shape never stand in for each other.
    QTest::newRow("owner password only") << QStringList{"ownerPasswordPdf", "twoPages"} << QStringList{"one", "two", "three"} << 0;
    QTest::newRow("sources of one shape")
        << QStringList{"pdf", "twoPages", "pdf", "twoPages"} << QStringList{"one", "two", "three", "one", "two", "three"} << 0;
    QTest::newRow("nothing readable") << QStringList{"empty", "headerAndEofOnly", "jpeg"} << QStringList{} << 3;
    // More inputs than the thread pool parses at once, unreadable ones among them:
    // the pages still come in the inputs' order.
    QStringList many;
    QStringList manyTexts;
    // Each round adds two readable and two unreadable inputs, so half of the list is skipped. With
    // 8 threads there are 10 rounds: 40 inputs, 20 skipped, 30 page texts. The number depends on
    // the machine and is therefore computed.
    for (int i = 0; i < QThreadPool::globalInstance()->maxThreadCount() + 2; ++i) {
        many << "twoPages" << "textWithHeader" << "pdf" << "empty";
        manyTexts << "two" << "three" << "one";
    }
    QTest::newRow("more inputs than threads") << many << manyTexts << int(many.size() / 2);
}

void TestDocuments::merge()
{
    QFETCH(QStringList, inputs);
    QFETCH(QStringList, texts);
    QFETCH(int, skipped);
    QList<QByteArray> pdfs;
    for (const QString &name : inputs)
        pdfs.append(fixture(name));
    // Starts at a value no merge can report, so a call that forgets to set it is not mistaken for
    // "nothing skipped".
    int left = -1;
    const QByteArray result = FileConverter::mergePdfs(pdfs, &left);
    QCOMPARE(left, skipped);
    if (texts.isEmpty()) {
        QVERIFY(result.isEmpty());
        return;
    }
    QCOMPARE(parsePdf(result)->getPDFVersion(), std::string("1.4"));
    QCOMPARE(pageTexts(result), texts);
    // Without the out-parameter the result is the same.
    QCOMPARE(pageTexts(FileConverter::mergePdfs(pdfs)), texts);
}

void TestDocuments::title_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("written");
    QTest::newRow("plain") << "Drivers report" << "Drivers report";
    QTest::newRow("accents") << "Relación Güero" << "Relación Güero";
    QTest::newRow("emoji") << QString::fromUtf8("Trucks \xF0\x9F\x9A\x9A") << QString::fromUtf8("Trucks \xF0\x9F\x9A\x9A");
    // The length of 7 is passed because the text contains a NUL, at which a conversion without a
    // length would stop. The title under test thus really holds "def" behind the NUL, and the cut
    // is made by the function.
    QTest::newRow("cut at NUL") << QString::fromUtf16(u"abc\0def", 7) << "abc";
    QTest::newRow("2000 characters") << QString(2000, QLatin1Char('x')) << QString(2000, QLatin1Char('x'));
}

void TestDocuments::title()
{
    QFETCH(QString, title);
    QFETCH(QString, written);
    // Taken a second early because the date in the PDF has whole seconds: a stamp made in the same
    // second would otherwise lie before a start time that includes milliseconds.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    const QByteArray result = FileConverter::setPdfTitle(fixture("twoPages"), title);
    QVERIFY(!result.isEmpty());
    QCOMPARE(parsePdf(result)->getPDFVersion(), std::string("1.4"));
    QCOMPARE(pageTexts(result), (QStringList{"two", "three"}));
    QCOMPARE(infoEntry(result, "/Title"), written);

    const QString date = infoEntry(result, "/CreationDate");
    const QRegularExpression form(QStringLiteral(R"(^D:(\d{14})([+-])(\d\d)'(\d\d)'$)"));
    const QRegularExpressionMatch match = form.match(date);
    QVERIFY2(match.hasMatch(), qPrintable(date));
    // Turns the offset into seconds with its sign, +05'30' giving 5 * 3600 + 30 * 60 = 19800. The
    // stamped digits are local time, so they are parsed without a zone and the offset is compared
    // on its own.
    const int offset = (match.captured(3).toInt() * 3600 + match.captured(4).toInt() * 60)
                       * (match.captured(2) == QLatin1String("-") ? -1 : 1);
    const QDateTime stamped = QDateTime::fromString(match.captured(1), QStringLiteral("yyyyMMddHHmmss"));
    QCOMPARE(offset, before.offsetFromUtc());
    QVERIFY(stamped >= before.toLocalTime().addSecs(-1) && stamped <= QDateTime::currentDateTime().addSecs(1));

    QCOMPARE(FileConverter::setPdfTitle(fixture("textWithHeader"), title), QByteArray());
}

// The user's file is replaced in one rename or left as it was; no work file stays.
void TestDocuments::fileTitle_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("workFile"); // "", "directory" or "full device"
    QTest::addColumn<bool>("local");
    QTest::addColumn<bool>("expected");
    QTest::newRow("titled") << "Report 'Q1' \"final\".pdf" << "pdf" << "" << true << true;
    QTest::newRow("not a local file") << "remote.pdf" << "pdf" << "" << false << false;
    QTest::newRow("missing file") << "missing.pdf" << "" << "" << true << false;
    QTest::newRow("not a pdf") << "notes.pdf" << "textWithHeader" << "" << true << false;
    QTest::newRow("work file cannot be created") << "blocked.pdf" << "pdf" << "directory" << true << false;
    QTest::newRow("work file runs out of room") << "full.pdf" << "pdf" << "full device" << true << false;
}

void TestDocuments::fileTitle()
{
    QFETCH(QString, fileName);
    QFETCH(QString, content);
    QFETCH(QString, workFile);
    QFETCH(bool, local);
    QFETCH(bool, expected);
    const QString path = m_dir.filePath(fileName);
    // The test has to know the name of the work file, since it blocks exactly that path. If
    // setPdfFileTitle wrote its intermediate data elsewhere, the two blocked rows would succeed
    // and fail here.
    const QString workPath = path + QStringLiteral(".tmp");
    const QByteArray original = fixture(content);
    if (!content.isEmpty())
        QVERIFY(writeAll(path, original));
    // A directory at that path keeps a file of the same name from being opened. The link of the
    // other case can be opened, but Linux answers writes to its target with "no space left", so
    // the failure comes later, during writing.
    if (workFile == QLatin1String("directory"))
        QVERIFY(QDir().mkpath(workPath));
    if (workFile == QLatin1String("full device"))
        QVERIFY(QFile::link(QStringLiteral("/dev/full"), workPath));

    const QUrl url = local ? QUrl::fromLocalFile(path) : QUrl(QStringLiteral("https://example.com/") + fileName);
    QCOMPARE(FileConverter::setPdfFileTitle(url, QStringLiteral("Quarter one")), expected);

    if (expected) {
        QCOMPARE(infoEntry(readAll(path), "/Title"), QStringLiteral("Quarter one"));
        QCOMPARE(pageTexts(readAll(path)), QStringList{"one"});
    } else {
        // A failed call must not create a file that was missing, and must leave an existing one
        // with its old bytes. Both are needed, as reading a missing file also gives empty bytes.
        QCOMPARE(QFile::exists(path), !content.isEmpty());
        QCOMPARE(readAll(path), original);
    }
    // A leftover link counts even if its target does not exist, which exists() alone would not
    // report. In the directory row the path is still there because the test made it, so the
    // expectation is turned round for that row.
    const QFileInfo work(workPath);
    QCOMPARE(work.exists() || work.isSymLink(), workFile == QLatin1String("directory"));
}

void TestDocuments::htmlTitles()
{
    QObject context;
    QList<QVariant> bytes;
    // Given a file name, this function takes the part before the first dot as the title, so
    // "Report.2024.pdf" becomes "Report". The printing function below gets the same name and has
    // to keep it whole.
    FileConverter::convertHtmlToPdf("<p>Moves</p>", &context, [&](const QVariant &r) { bytes.append(r); },
                                    QPageLayout::Portrait, QStringLiteral("Report.2024.pdf"));
    const QString printed = m_dir.filePath(QStringLiteral("printed.pdf"));
    QList<QVariant> ok;
    FileConverter::printHtmlToPdf("<p>Moves</p>", &context, [&](const QVariant &r) { ok.append(r); },
                                  QUrl::fromLocalFile(printed), QPageLayout::Landscape, QStringLiteral("Report.2024.pdf"));
    // A file whose work file cannot be written is reported as failed, and stays as printed.
    const QString blocked = m_dir.filePath(QStringLiteral("blocked print.pdf"));
    QVERIFY(QDir().mkpath(blocked + QStringLiteral(".tmp")));
    FileConverter::printHtmlToPdf("<p>Moves</p>", &context, [&](const QVariant &r) { ok.append(r); },
                                  QUrl::fromLocalFile(blocked), QPageLayout::Portrait, QStringLiteral("Blocked"));
    // Only the two file answers are awaited, yet the byte answer must be there by then. This and
    // the comparison of ok with true, false rely on the conversions answering in the order they
    // were asked for.
    QTRY_COMPARE_WITH_TIMEOUT(ok.size(), 2, 60000);
    QCOMPARE(bytes.size(), 1);
    QCOMPARE(infoEntry(bytes.constFirst().toByteArray(), "/Title"), QStringLiteral("Report"));
    QCOMPARE(ok, (QList<QVariant>{true, false}));
    QCOMPARE(infoEntry(readAll(printed), "/Title"), QStringLiteral("Report.2024.pdf"));
    // The page is printed into the target first and gets its title in a second step. When that
    // step fails, the file is a readable PDF without a title, while the caller is told false.
    QVERIFY(FileConverter::isValidPdf(readAll(blocked)));
    QCOMPARE(infoEntry(readAll(blocked), "/Title"), QStringLiteral("<none>"));
}

void TestDocuments::fileIo_data()
{
    QTest::addColumn<QString>("target"); // relative to the temporary folder unless absolute
    QTest::addColumn<bool>("written");
    QTest::newRow("new file, spaces and quotes") << "a 'b' \"c\".bin" << true;
    QTest::newRow("missing folder") << "missing/out.bin" << false;
    QTest::newRow("parent is a file") << "/etc/hostname/out.bin" << false;
    // This device accepts being opened and refuses the data, so the row catches a function that
    // reports success after opening. The rows before it fail at opening because the folder does
    // not exist or is not a folder.
    QTest::newRow("full filesystem") << "/dev/full" << false;
    QTest::newRow("refusing proc entry") << "/proc/version" << false;
}

// A write is true only when every byte got there; a read of what cannot be read is
// empty. The URL forms behave the same.
void TestDocuments::fileIo()
{
    QFETCH(QString, target);
    QFETCH(bool, written);
    const QString path = QDir::isAbsolutePath(target) ? target : m_dir.filePath(target);
    const QByteArray data(3 * 1024 * 1024, 'd');
    QObject context;
    QList<bool> writes;
    // Both forms write the same bytes to the same path, so the file's content does not depend on
    // which of them ends last. Their answers go into one list and must be equal for the same
    // reason.
    FileConverter::writeFileAsync(path, data, &context, [&](bool ok) { writes.append(ok); });
    FileConverter::writeUrlAsync(QUrl::fromLocalFile(path), data, &context, [&](bool ok) { writes.append(ok); });
    QTRY_COMPARE(writes.size(), 2);
    QCOMPARE(writes, (QList<bool>{written, written}));

    QList<QByteArray> reads;
    // Reading back is left out where the write failed on something that exists: the device and the
    // proc entry can be read, and the expectation of empty bytes would not hold for them. A
    // missing path is read and must give nothing.
    if (written || !QFile::exists(path)) {
        FileConverter::readFileAsync(path, &context, [&](const QByteArray &bytes) { reads.append(bytes); });
        FileConverter::readUrlAsync(QUrl::fromLocalFile(path), &context, [&](const QByteArray &bytes) { reads.append(bytes); });
        QTRY_COMPARE(reads.size(), 2);
        const QByteArray expected = written ? data : QByteArray();
        QCOMPARE(reads, (QList<QByteArray>{expected, expected}));
    }

    // A URL that is not a local file neither reads nor writes.
    QList<bool> remoteWrites;
    QList<QByteArray> remoteReads;
    FileConverter::writeUrlAsync(QUrl(QStringLiteral("https://example.com/x.bin")), data, &context,
                                 [&](bool ok) { remoteWrites.append(ok); });
    FileConverter::readUrlAsync(QUrl(QStringLiteral("https://example.com/x.bin")), &context,
                                [&](const QByteArray &bytes) { remoteReads.append(bytes); });
    // Both answers are awaited together, as their order is open. A refusal has to be reported
    // through the callback too; a caller waiting for it would otherwise wait for good.
    QTRY_COMPARE(remoteWrites.size() + remoteReads.size(), 2);
    QCOMPARE(remoteWrites, QList<bool>{false});
    QCOMPARE(remoteReads, QList<QByteArray>{QByteArray()});
}

// A context gone before the task ends drops the answer, not the write; without a
// context there is no answer either.
void TestDocuments::answerDroppedWithItsContext()
{
    // The size of 20 MiB makes it likely that the write is still running when the context is
    // destroyed below. Reading a folder adds a task that ends quickly and whose answer may already
    // be on its way.
    const QByteArray data(20 * 1024 * 1024, 'z');
    const QString first = m_dir.filePath(QStringLiteral("dropped.bin"));
    const QString second = m_dir.filePath(QStringLiteral("unobserved.bin"));
    int answers = 0;
    auto context = std::make_unique<QObject>();
    FileConverter::writeFileAsync(first, data, context.get(), [&](bool) { ++answers; });
    FileConverter::readFileAsync(m_dir.path(), context.get(), [&](const QByteArray &) { ++answers; });
    context.reset();
    FileConverter::writeFileAsync(second, data, nullptr, [&](bool) { ++answers; });
    // First the workers finish, then the events they posted are delivered, including deferred
    // deletions, which a plain call to sendPostedEvents leaves aside. Only after that does a count
    // of 0 mean that the answers were dropped and not just late.
    QVERIFY(QThreadPool::globalInstance()->waitForDone(30000));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCOMPARE(answers, 0);
    QCOMPARE(readAll(first), data);
    QCOMPARE(readAll(second), data);
}

// Pages read the file types through the singleton of "tms.utils".
void TestDocuments::pageSingleton()
{
    registerTypes();
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQml\nimport tms.utils 1.0\n"
                      "QtObject {\n"
                      "  property int pdf: FileConverter.PDF\n"
                      "  property int gif: FileConverter.GIF\n"
                      "  property int byName: FileConverter.fileType(\"Photo.JPEG\")\n"
                      "  property int byBoth: FileConverter.fileType(\"scan.tiff\", null)\n"
                      "  property bool animated: FileConverter.isAnimated(FileConverter.GIF)\n"
                      "  property string base64: FileConverter.toBase64(\"ab?\")\n"
                      "}\n",
                      QUrl(QStringLiteral("qrc:/test/fileconverter.qml")));
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    // The numbers are written out to pin the values that pages see, so inserting a new type in the
    // middle of the enumeration is noticed. The next two lines compare with the enumeration
    // itself.
    QCOMPARE(object->property("pdf").toInt(), 1);
    QCOMPARE(object->property("gif").toInt(), 6);
    QCOMPARE(object->property("byName").toInt(), int(FileConverter::JPEG));
    QCOMPARE(object->property("byBoth").toInt(), int(FileConverter::TIF));
    QVERIFY(object->property("animated").toBool());
    // The three characters are chosen so that the encoded text contains a slash. This shows the
    // standard alphabet; the variant for URLs would have an underscore there.
    QCOMPARE(object->property("base64").toString(), QStringLiteral("YWI/"));
}

// Documents reach the printer page by page, as their PDF shows them; the
// signals come only after print() has returned.
void TestDocuments::printDocuments_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QByteArray>("pdf");
    QTest::addColumn<int>("pages");

    const QByteArray twoPages = fixture("twoPages");
    const QByteArray jpeg = makeImage(400, 300, "JPEG");
    QTest::newRow("two-page PDF") << twoPages << twoPages << 2;
    // The second column is the PDF the printed pages are compared with. For the photo it is the
    // result of jpegToPdf. The PNG has none, so its page is only checked for not being blank.
    QTest::newRow("JPEG photo") << jpeg << FileConverter::jpegToPdf(jpeg) << 1;
    QTest::newRow("PNG scan") << makeImage(400, 300, "PNG") << QByteArray() << 1;
}

void TestDocuments::printDocuments()
{
    QFETCH(QByteArray, document);
    QFETCH(QByteArray, pdf);
    QFETCH(int, pages);

    auto printers = std::make_shared<FilePrinters>();
    PrintEngine engine;
    engine.setPrinterProvider(printers);
    QSignalSpy started(&engine, &PrintEngine::started);
    QSignalSpy finished(&engine, &PrintEngine::finished);
    QCOMPARE(engine.print(document), 1u);
    // No signal may come from inside print(), because a caller learns the task's number only from
    // its return value and could not yet match a signal to it.
    QCOMPARE(started.count() + finished.count(), 0);
    QVERIFY(finished.wait(30000));
    QCOMPARE(started.count(), 1);
    QCOMPARE(started.at(0).at(0).toUInt(), 1u);
    QCOMPARE(finished.at(0).at(0).toUInt(), 1u);
    QCOMPARE(finished.at(0).at(1).toBool(), true);
    QCOMPARE(printers->dialogs, 1);

    const QByteArray printed = readAll(printers->output(1));
    QCOMPARE(pageCount(printed), pages);
    for (int page = 0; page < pages; ++page) {
        const QImage picture = pagePicture(printed, page);
        QVERIFY2(ink(picture) > 0.001, qPrintable(QStringLiteral("page %1 is blank").arg(page)));
        if (!pdf.isEmpty())
            QVERIFY2(pictureDifference(picture, pagePicture(pdf, page)) < 8,
                     qPrintable(QStringLiteral("page %1 differs from its source").arg(page)));
    }
    // Each printed page is closer to its own source page than to the other one.
    const QSize large(240, 340);
    // Both source pages are mostly white with one word, so swapped pages could stay under the
    // limit of 8 above. The larger rendering makes the words differ clearly; 1 - page is the other
    // of the two pages.
    for (int page = 0; !pdf.isEmpty() && pages == 2 && page < 2; ++page) {
        const QImage picture = pagePicture(printed, page, large);
        QVERIFY(pictureDifference(picture, pagePicture(pdf, page, large))
                < pictureDifference(picture, pagePicture(pdf, 1 - page, large)));
    }
    // Waits instead of checking at once, since the task object may be deleted by a later event. A
    // task that stays behind would keep its document in memory for the life of the engine.
    QTRY_VERIFY(engine.findChildren<PrintTask *>().isEmpty());
}

// What cannot become a readable PDF ends its task as failed, without a dialog,
// a task or a temporary document left behind.
void TestDocuments::unprintableDocuments_data()
{
    QTest::addColumn<QByteArray>("document");

    QByteArray zip = QByteArray::fromHex("504b0304140006000800") + QByteArray(600, 'x');
    QTest::newRow("GIF") << fixture("gif");
    QTest::newRow("TIFF") << fixture("tiff");
    QTest::newRow("no bytes") << QByteArray();
    QTest::newRow("truncated PDF") << fixture("truncatedPdf");
    QTest::newRow("encrypted PDF") << fixture("encryptedPdf");
    QTest::newRow("word document") << zip;
    // The same damaged document once more, made longer than what is opened from memory. It goes
    // through the temporary file, so the test also covers that the file is removed when loading
    // fails.
    QTest::newRow("large truncated PDF") << paddedTo(fixture("truncatedPdf"), PrintTask::kInMemoryLimit + 10);
}

void TestDocuments::unprintableDocuments()
{
    QFETCH(QByteArray, document);

    auto printers = std::make_shared<FilePrinters>();
    PrintEngine engine;
    engine.setPrinterProvider(printers);
    QSignalSpy started(&engine, &PrintEngine::started);
    QSignalSpy finished(&engine, &PrintEngine::finished);
    // Taken before printing so that files of other runs in the shared folder do not count. At the
    // end the list must be the same again, not empty.
    const QStringList temporaryBefore = FilePrinters::temporaryDocuments();
    const uint task = engine.print(document);
    QCOMPARE(finished.count(), 0);
    QVERIFY(finished.wait(30000));
    QCOMPARE(finished.at(0).at(0).toUInt(), task);
    QCOMPARE(finished.at(0).at(1).toBool(), false);
    QCOMPARE(started.count(), 0);
    QCOMPARE(printers->dialogs, 0);
    QTRY_VERIFY(engine.findChildren<PrintTask *>().isEmpty());
    QCOMPARE(FilePrinters::temporaryDocuments(), temporaryBefore);
}

// Large documents are opened from a temporary file, gone once the task ended.
void TestDocuments::temporaryDocument_data()
{
    QTest::addColumn<qsizetype>("size");
    QTest::addColumn<int>("temporaryFiles");

    // The two sizes stand on both sides of the limit: 500000 bytes are still opened from memory
    // and one byte more goes through a file. The second column is the number of extra files at the
    // time of the dialog.
    QTest::newRow("500000 bytes from memory") << qsizetype(500000) << 0;
    QTest::newRow("500001 bytes from a file") << qsizetype(500001) << 1;
}

void TestDocuments::temporaryDocument()
{
    QFETCH(qsizetype, size);
    QFETCH(int, temporaryFiles);

    auto printers = std::make_shared<FilePrinters>();
    PrintEngine engine;
    engine.setPrinterProvider(printers);
    QSignalSpy finished(&engine, &PrintEngine::finished);
    const QStringList temporaryBefore = FilePrinters::temporaryDocuments();
    engine.print(paddedTo(fixture("twoPages"), size));
    QVERIFY(finished.wait(30000));
    QCOMPARE(finished.at(0).at(1).toBool(), true);
    QCOMPARE(printers->temporaryAtDialog.size() - temporaryBefore.size(), temporaryFiles);
    QCOMPARE(pageCount(readAll(printers->output(1))), 2);
    QTRY_VERIFY(engine.findChildren<PrintTask *>().isEmpty());
    QCOMPARE(FilePrinters::temporaryDocuments(), temporaryBefore);
}

// Rejecting the dialog prints nothing, is no error, and releases the task with
// its temporary document; printing is possible again at once.
void TestDocuments::rejectedDialog()
{
    auto printers = std::make_shared<FilePrinters>();
    printers->accept = false;
    PrintEngine engine;
    engine.setPrinterProvider(printers);
    PrintEngine::setInstance(&engine);
    // The guard also runs when a check fails and returns early. It is declared after the engine
    // and before the helper, so on leaving, the helper goes first, then the global pointer is
    // cleared, and the engine is destroyed last.
    const auto uninstall = qScopeGuard([] { PrintEngine::setInstance(nullptr); });
    const QStringList temporaryBefore = FilePrinters::temporaryDocuments();

    PrintHelper helper;
    QSignalSpy error(&helper, &PrintHelper::error);
    QSignalSpy finished(&engine, &PrintEngine::finished);
    helper.printFile(paddedTo(fixture("pdf"), PrintTask::kInMemoryLimit + 1));
    QVERIFY(!helper.printEnabled());
    QTRY_COMPARE(printers->dialogs, 1);
    // Checked without waiting: printing must be possible again by the time the dialog has
    // answered. Rejection sends neither finished nor error, so code that waits for finished gets
    // no signal in this case.
    QVERIFY(helper.printEnabled());
    QTRY_VERIFY(engine.findChildren<PrintTask *>().isEmpty());
    QCOMPARE(FilePrinters::temporaryDocuments(), temporaryBefore);
    QCOMPARE(finished.count(), 0);
    QCOMPARE(error.count(), 0);
    QVERIFY(!QFile::exists(printers->output(1)));
}

void TestDocuments::taskIds()
{
    PrintEngine engine;
    engine.setPrinterProvider(std::make_shared<FilePrinters>());
    QSignalSpy finished(&engine, &PrintEngine::finished);
    // Numbers start at 1 in each engine and are given out even for documents that turn out
    // unprintable. The finished signals arrive in the order of the calls.
    QCOMPARE(engine.print(fixture("gif")), 1u);
    QCOMPARE(engine.print(fixture("gif")), 2u);
    QTRY_COMPARE(finished.count(), 2);
    QCOMPARE(finished.at(0).at(0).toUInt(), 1u);
    QCOMPARE(finished.at(1).at(0).toUInt(), 2u);
}

// The helper turns printing off until its task is ready or ended, reports a
// failure once, and follows only its latest task.
void TestDocuments::helperFollowsLatestTask()
{
    auto printers = std::make_shared<FilePrinters>();
    PrintEngine engine;
    engine.setPrinterProvider(printers);
    PrintEngine::setInstance(&engine);
    const auto uninstall = qScopeGuard([] { PrintEngine::setInstance(nullptr); });
    PrintHelper helper;
    QSignalSpy enabled(&helper, &PrintHelper::printEnabledChanged);
    QSignalSpy error(&helper, &PrintHelper::error);
    QSignalSpy finished(&engine, &PrintEngine::finished);

    helper.printFile(fixture("gif"));
    QVERIFY(!helper.printEnabled());
    QCOMPARE(enabled.count(), 1);
    QVERIFY(error.wait(10000));
    QCOMPARE(error.at(0).at(0).toString(), QStringLiteral("Printing failed!"));
    QVERIFY(helper.printEnabled());
    QCOMPARE(enabled.count(), 2);

    // A failing task followed at once by a good one: only the second is reported.
    error.clear();
    helper.printFile(fixture("gif"));
    helper.printFile(fixture("pdf"));
    // The count includes the task from the first part, so the two new ones are at positions 1 and
    // 2. The engine still reports the failed task; it is the helper that ignores it, as it follows
    // a newer one.
    QTRY_COMPARE(finished.count(), 3);
    QCOMPARE(finished.at(1).at(1).toBool(), false);
    QCOMPARE(finished.at(2).at(1).toBool(), true);
    QCOMPARE(error.count(), 0);
    QVERIFY(helper.printEnabled());
    QCOMPARE(pageCount(readAll(printers->output(3))), 1);
}

void TestDocuments::helperPrinterAvailable_data()
{
    QTest::addColumn<QStringList>("printers");
    QTest::addColumn<bool>("available");

    QTest::newRow("no printer") << QStringList() << false;
    QTest::newRow("one printer") << QStringList{QStringLiteral("Office")} << true;
}

// Read once: a printer added later shows only in helpers made later.
void TestDocuments::helperPrinterAvailable()
{
    QFETCH(QStringList, printers);
    QFETCH(bool, available);

    auto provider = std::make_shared<FilePrinters>();
    provider->names = printers;
    PrintEngine engine;
    engine.setPrinterProvider(provider);
    PrintEngine::setInstance(&engine);
    const auto uninstall = qScopeGuard([] { PrintEngine::setInstance(nullptr); });
    PrintHelper helper;
    QCOMPARE(helper.printerAvailable(), available);
    // Turns the situation round after the helper was made. The old helper has to keep its answer,
    // and the new temporary one two lines below must give the opposite.
    provider->names = available ? QStringList() : QStringList{QStringLiteral("Later")};
    QCOMPARE(helper.printerAvailable(), available);
    QCOMPARE(PrintHelper().printerAvailable(), !available);
}

void TestDocuments::documentTypeSearch_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("shown");

    // Mixed case and names with a common beginning are intended: "m" has to find three of them and
    // "med" two. Matching is by the beginning of the whole name, so "card" finds nothing although
    // it is the second word of one.
    const QStringList all{"CDL", "Medical Card", "MVR", "medical exam", "Drug Test"};
    QTest::newRow("empty text") << QString() << all;
    QTest::newRow("lower-case prefix") << "med" << QStringList{"Medical Card", "medical exam"};
    QTest::newRow("upper-case prefix") << "MEDICAL C" << QStringList{"Medical Card"};
    QTest::newRow("middle letters") << "card" << QStringList{};
    QTest::newRow("one letter") << "m" << QStringList{"Medical Card", "MVR", "medical exam"};
    QTest::newRow("whole name") << "drug test" << QStringList{"Drug Test"};
    QTest::newRow("longer than the name") << "CDLX" << QStringList{};
    QTest::newRow("leading space") << " CDL" << QStringList{};
}

void TestDocuments::documentTypeSearch()
{
    QFETCH(QString, text);
    QFETCH(QStringList, shown);

    TypeNames names({"CDL", "Medical Card", "MVR", "medical exam", "Drug Test"});
    DocumentsFilterModel filter;
    // The tester listens to the filter's signals and checks at each change that row counts and
    // indexes fit together. It is declared after the filter and so is destroyed before it.
    QAbstractItemModelTester tester(&filter, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(filter.rowCount(), 0);
    // The text is set while there is no list, which must be allowed and must take effect when the
    // list arrives. The comparison after setModel shows that no second setSearchText is needed.
    filter.setSearchText(text);
    QCOMPARE(filter.rowCount(), 0);

    QSignalSpy modelChanged(&filter, &DocumentsFilterModel::modelChanged);
    filter.setModel(&names);
    QCOMPARE(modelChanged.count(), 1);
    QCOMPARE(filter.model(), &names);
    QCOMPARE(filteredNames(filter), shown);
    // The proxy hands on the list's other roles unchanged.
    if (!shown.isEmpty())
        QCOMPARE(filter.index(0, 0).data(Qt::UserRole + 2).toInt(),
                 int(QStringList({"CDL", "Medical Card", "MVR", "medical exam", "Drug Test"}).indexOf(shown.first()))
                     + 100);

    // Clearing the text shows every type again, in the list's order.
    filter.setSearchText(QString());
    QCOMPARE(filter.rowCount(), names.rowCount());
}

void TestDocuments::documentTypeSearchFollowsTheList()
{
    TypeNames names({"CDL", "Medical Card"});
    DocumentsFilterModel filter;
    QAbstractItemModelTester tester(&filter, QAbstractItemModelTester::FailureReportingMode::QtTest);
    filter.setModel(&names);
    QSignalSpy textChanged(&filter, &DocumentsFilterModel::searchTextChanged);
    filter.setSearchText(QStringLiteral("m"));
    filter.setSearchText(QStringLiteral("m"));
    // Setting the same text again sends nothing. Without this, a text field bound in both
    // directions could keep notifying itself.
    QCOMPARE(textChanged.count(), 1);
    QCOMPARE(filteredNames(filter), QStringList{"Medical Card"});

    // A created type joins when its name matches, a renamed one leaves or joins.
    names.append(QStringLiteral("MVR"));
    names.append(QStringLiteral("Hazmat"));
    // "Hazmat" has the letter inside but not at its beginning, so it stays hidden. "MVR" joins
    // behind the existing match because the filter keeps the order of the list.
    QCOMPARE(filteredNames(filter), (QStringList{"Medical Card", "MVR"}));
    names.rename(0, QStringLiteral("Motor carrier permit"));
    // Row 0 was "CDL" and hidden. Its new name matches, and it appears in front, at the place it
    // has in the list, not at the end where a newly found row might be added.
    QCOMPARE(filteredNames(filter), (QStringList{"Motor carrier permit", "Medical Card", "MVR"}));
    names.rename(1, QStringLiteral("Insurance"));
    QCOMPARE(filteredNames(filter), (QStringList{"Motor carrier permit", "MVR"}));

    // A reload keeps the text.
    names.reset({"W-9", "mc number"});
    QCOMPARE(filteredNames(filter), QStringList{"mc number"});

    // A list that goes away leaves an empty filter.
    auto *gone = new TypeNames({"MVR"});
    filter.setModel(gone);
    QCOMPARE(filter.rowCount(), 1);
    // The filter does not own the list, so the test deletes it. The filter has to notice this by
    // itself: it ends with no rows and a null model instead of a pointer to freed memory.
    delete gone;
    QCOMPARE(filter.rowCount(), 0);
    QCOMPARE(filter.model(), nullptr);
}

int main(int argc, char **argv)
{
    // Qt WebEngine has to be initialised before the application object exists, because it sets up
    // the sharing of graphics contexts that the object then uses. The HTML conversions in these
    // tests depend on it.
    QtWebEngineQuick::initialize();
    QApplication app(argc, argv);
    // The name is part of the pattern in FilePrinters::temporaryDocuments and has to be set before
    // the first print. The application object comes before the tests because fonts, printers and
    // posted events need it.
    QCoreApplication::setApplicationName(QStringLiteral("VelquorTMS-tests"));
    TestDocuments test;
    // Passes the command line on, so single tests can be named there, and returns the number of
    // failed tests as the exit code, 0 meaning success.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_documents.moc"
