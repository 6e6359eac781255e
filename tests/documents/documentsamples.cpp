#include "gui/tools/documents/printengine.h"
#include "gui/tools/documents/printerprovider.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QQmlEngine>

// Document bytes for the document page tests ("tms.test" singleton DocumentSamples):
//   DocumentSamples.pdf(texts)              one page per text, a black band under each text
//   DocumentSamples.image(w, h, format)     a picture in that format ("PNG", "JPEG", "TIFF", ...)
//   DocumentSamples.linkPdf(url)            one page whose whole area links to url
//   DocumentSamples.animatedGif()           a 2-frame looping GIF of 8 x 8
//   DocumentSamples.usePdfPrinter()         the program then knows one printer, "Office", which
//                                           prints without a dialog into the new PDF file it returns
//   DocumentSamples.useSystemPrinters()     back to the printers of the system
//   DocumentSamples.pdfPages(path)          the pages of a PDF file, -1 when it is none

// One printer that writes PDF files and whose dialog is always accepted.
class PdfFilePrinter : public PrinterProvider
{
public:
    explicit PdfFilePrinter(const QString &path)
        : m_path(path)
    {
    }

    QStringList printerNames() const override { return {QStringLiteral("Office")}; }
    std::unique_ptr<QPrinter> createPrinter() const override
    {
        auto printer = PrinterProvider::createPrinter();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(m_path);
        return printer;
    }
    bool choosePrinter(QPrinter *) const override { return true; }

private:
    QString m_path;
};

class DocumentSamples : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    Q_INVOKABLE QByteArray pdf(const QStringList &texts) const
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            QPdfWriter writer(&buffer);
            QPainter painter(&writer);
            for (qsizetype i = 0; i < texts.size(); ++i) {
                if (i > 0)
                    writer.newPage();
                painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 40));
                painter.drawText(QPointF(500, 1000), texts.at(i));
                painter.fillRect(QRect(500, 1500, 8000, 3000), Qt::black);
            }
        }
        return buffer.data();
    }

    Q_INVOKABLE QByteArray image(int width, int height, const QString &format) const
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QPainter(&image).fillRect(0, 0, width / 2, height / 2, Qt::yellow);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, format.toLatin1().constData());
        return buffer.data();
    }

    Q_INVOKABLE QByteArray linkPdf(const QString &url) const
    {
        const QByteArray content = "0 0 0 rg 100 300 400 300 re f";
        const QList<QByteArray> objects = {
            "<< /Type /Catalog /Pages 2 0 R >>",
            "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Annots [5 0 R] >>",
            "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "\nendstream",
            "<< /Type /Annot /Subtype /Link /Rect [0 0 612 792] /Border [0 0 0] /A << /S /URI /URI ("
                + url.toLatin1() + ") >> >>",
        };
        QByteArray pdf = "%PDF-1.4\n";
        QList<qsizetype> offsets;
        for (qsizetype i = 0; i < objects.size(); ++i) {
            offsets.append(pdf.size());
            pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects.at(i) + "\nendobj\n";
        }
        const qsizetype xref = pdf.size();
        pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
        for (qsizetype offset : offsets)
            pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
        pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
            + QByteArray::number(xref) + "\n%%EOF\n";
        return pdf;
    }

    // Before the first use of PrintHelper in an engine: it reads the printers once.
    Q_INVOKABLE QString usePdfPrinter()
    {
        const QString path = m_folder.filePath(QStringLiteral("printed-%1.pdf").arg(++m_printers));
        PrintEngine::instance()->setPrinterProvider(std::make_shared<PdfFilePrinter>(path));
        return path;
    }

    Q_INVOKABLE void useSystemPrinters() const
    {
        PrintEngine::instance()->setPrinterProvider(std::make_shared<PrinterProvider>());
    }

    Q_INVOKABLE int pdfPages(const QString &path) const
    {
        QPdfDocument document;
        return document.load(path) == QPdfDocument::Error::None ? document.pageCount() : -1;
    }

    Q_INVOKABLE QByteArray animatedGif() const
    {
        // Header, a two-colour table (red, blue), a looping extension and two
        // 8 x 8 frames of one colour each, 100 ms apart.
        QByteArray gif = QByteArray("GIF89a") + QByteArray::fromHex("08000800" "800000" "ff0000" "0000ff");
        gif += QByteArray::fromHex("21ff0b") + "NETSCAPE2.0" + QByteArray::fromHex("03010000" "00");
        for (char colour : {0, 1}) {
            gif += QByteArray::fromHex("21f904" "000a00" "00" "00");
            gif += QByteArray::fromHex("2c" "00000000" "08000800" "00");
            gif += frameData(colour);
        }
        return gif + ";";
    }

private:
    QTemporaryDir m_folder;
    int m_printers = 0;

    // LZW data of 64 pixels of one colour, written without compression: a clear
    // code before every few codes keeps the code size at 3 bits.
    static QByteArray frameData(char colour)
    {
        const int clear = 4;
        const int end = 5;
        QList<int> codes;
        for (int i = 0; i < 64; ++i) {
            if (i % 2 == 0)
                codes.append(clear);
            codes.append(colour);
        }
        codes.append(end);
        QByteArray bytes;
        quint32 accumulator = 0;
        int bits = 0;
        for (int code : codes) {
            accumulator |= quint32(code) << bits;
            bits += 3;
            while (bits >= 8) {
                bytes += char(accumulator & 0xff);
                accumulator >>= 8;
                bits -= 8;
            }
        }
        if (bits > 0)
            bytes += char(accumulator & 0xff);
        QByteArray data(1, 2); // minimum code size
        data += char(bytes.size());
        data += bytes;
        data += char(0);
        return data;
    }
};

static void registerDocumentSamples()
{
    qmlRegisterSingletonType<DocumentSamples>("tms.test", 1, 0, "DocumentSamples",
                                              [](QQmlEngine *, QJSEngine *) -> QObject * { return new DocumentSamples; });
}
Q_COREAPP_STARTUP_FUNCTION(registerDocumentSamples)

#include "documentsamples.moc"
