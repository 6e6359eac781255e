#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <functional>

// The client's file utilities: what kind of document a name or a byte array holds,
// conversion of documents to PDF, PDF merge and titles, and whole-file reads and
// writes off the GUI thread. Every operation is static; pages reach the first ones
// through the singleton "FileConverter" of "tms.utils", one object per page engine.
//
// Asynchronous results go to a callback together with a context object: the
// callback runs on the context's thread, not at all once the context is destroyed,
// and never when the context is null.
class FileConverter : public QObject
{
    Q_OBJECT
public:
    enum FileType {
        Undefined = 0,
        PDF = 1,
        JPEG = 2,
        PNG = 3,
        BMP = 4,
        TIF = 5,
        GIF = 6,
    };
    Q_ENUM(FileType)

    explicit FileConverter(QObject *parent = nullptr);

    // By the name's ending, any case.
    Q_INVOKABLE static FileConverter::FileType fileType(const QString &fileName);
    // By the leading bytes (PNG, JPEG, BMP), else PDF when Qt's PDF module opens the
    // bytes; TIFF and GIF are known by name only.
    Q_INVOKABLE static FileConverter::FileType fileType(const QByteArray &file);
    // The name decides; the bytes only when the name gives Undefined.
    Q_INVOKABLE static FileConverter::FileType fileType(const QString &fileName, const QByteArray &file);
    Q_INVOKABLE static bool isImage(FileConverter::FileType type);
    Q_INVOKABLE static bool isAnimated(FileConverter::FileType type);
    Q_INVOKABLE static QString toBase64(const QByteArray &file);

    static bool isValidPdf(const QByteArray &data);

    // PDF bytes of a PDF, JPEG, PNG or BMP document (a QVariant holding a
    // QByteArray, empty when the data cannot be converted). PDF and JPEG answer
    // before the call returns, PNG and BMP later through the HTML printer. A
    // picture takes one page of pageSize.
    static void convertToPdf(const QByteArray &data, QObject *context, std::function<void(QVariant)> done,
                             QPageSize::PageSizeId pageSize = QPageSize::A4);
    // One page of pageSize showing the JPEG, its bytes embedded unchanged; empty on
    // failure.
    static QByteArray jpegToPdf(const QByteArray &jpeg, QPageSize::PageSizeId pageSize = QPageSize::A4);

    // The pages of every readable document in list order. Empty documents and
    // documents that do not parse contribute nothing; skipped, when given, receives
    // how many were left out. Empty when no page could be taken.
    static QByteArray mergePdfs(const QList<QByteArray> &pdfs, int *skipped = nullptr);
    // The document rewritten with the title and the current creation date.
    static QByteArray setPdfTitle(const QByteArray &pdf, const QString &title);
    // Rewrites the local file with the title through the work file path + ".tmp",
    // which then replaces the file in one rename; the file is untouched on failure.
    static bool setPdfFileTitle(const QUrl &fileUrl, const QString &title);

    // Makes the HTML printer now (the web engine's start costs the calling thread
    // a few hundred milliseconds), so the first conversion does not wait for it.
    static void prepareHtmlPrinting();
    // PDF bytes of an HTML page; a title other than empty names the document with
    // its base name ("Report.2024.pdf" gives "Report"). Pages are of pageSize.
    static void convertHtmlToPdf(const QByteArray &html, QObject *context, std::function<void(QVariant)> done,
                                 QPageLayout::Orientation orientation, const QString &title,
                                 QPageSize::PageSizeId pageSize = QPageSize::A4);
    // Prints html into the local PDF file of fileUrl; done gets true when the file
    // was written and, with a title other than empty, titled with the whole title.
    static void printHtmlToPdf(const QByteArray &html, QObject *context, std::function<void(QVariant)> done,
                               const QUrl &fileUrl, QPageLayout::Orientation orientation, const QString &title);

    // The whole file, empty when it cannot be read.
    static void readFileAsync(const QString &path, const QObject *context, std::function<void(const QByteArray &)> done);
    // true only when every byte was written and the file closed without error; the
    // bytes go to a work file beside it that replaces it, so a failed write leaves
    // the file as it was.
    static void writeFileAsync(const QString &path, const QByteArray &data, const QObject *context,
                               std::function<void(bool)> done);
    static void readUrlAsync(const QUrl &fileUrl, const QObject *context, std::function<void(const QByteArray &)> done);
    static void writeUrlAsync(const QUrl &fileUrl, const QByteArray &data, const QObject *context,
                              std::function<void(bool)> done);
};
