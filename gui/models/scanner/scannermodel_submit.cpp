// The scanner model's submission: the scanned pages, each turned as the user left
// it, become one PDF in the files of the chosen record.
#include "gui/models/scanner/scannermodel.h"

#include "core/datetime/datehelper.h"
#include "core/db/foreignkey.h"
#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "gui/tools/documents/fileconverter.h"
#include "gui/tools/documents/imagehelper.h"

#include <QMetaEnum>
#include <QThreadPool>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace {

// A record number: decimal digits only, reading as more than 0 ("12a", "-3",
// "1e3", " 7" and "0" name no record).
bool isRecordNumber(const QString &id)
{
    // The empty check comes first because all_of holds for an empty string. Only the ASCII
    // characters 0 to 9 count, so digits of other scripts, signs and spaces are refused.
    if (id.isEmpty() || !std::all_of(id.cbegin(), id.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return false;
    // With digits only, one that is not 0 is enough to prove a value above 0. No integer is
    // parsed, so a long number cannot overflow: "007" passes and "000" does not.
    return std::any_of(id.cbegin(), id.cend(), [](QChar c) { return c != u'0'; });
}

// What the merge on the thread pool hands back.
struct MergedDocument
{
    // Stays empty when a page did not convert, because the merge is then skipped.
    QByteArray pdf;
    bool valid = false;
};

} // namespace

ScannerModel::PdfSteps ScannerModel::defaultPdfSteps()
{
    // The initializers follow the order of the struct's fields: convert, merge, prepare.
    return {
        [](const QByteArray &page, QPageSize::PageSizeId size, QObject *context, std::function<void(QVariant)> done) {
            FileConverter::convertToPdf(page, context, std::move(done), size);
        },
        [](const QList<QByteArray> &pages) { return FileConverter::mergePdfs(pages); },
        &FileConverter::prepareHtmlPrinting,
    };
}

void ScannerModel::prepareSubmit()
{
    // prepare may be left unset, and calling an empty std::function throws.
    if (m_pdfSteps.prepare)
        m_pdfSteps.prepare();
}

void ScannerModel::setPdfSteps(PdfSteps steps)
{
    // convert and merge must both be set, since a submission calls them without testing them.
    m_pdfSteps = std::move(steps);
}

bool ScannerModel::idAcceptable() const
{
    return isRecordNumber(m_id);
}

// Each page is turned on the thread pool, queued by pageTurned, handed over by convertNextPage and
// stored by pageConverted; the last one starts finishScanPdf, which leads to the upload.
void ScannerModel::submitScan()
{
    if (m_pages.isEmpty() || !m_submitButtonEnabled || m_submitting || !idAcceptable())
        return;
    // The button flag can be written from outside through its property, so this separate flag is
    // what keeps a second submission out.
    m_submitting = true;
    setSubmitButtonEnabled(false);
    setScanButtonEnabled(false);
    // The document goes to the record chosen now, whatever the boxes show later.
    m_submitTable = m_table;
    m_submitId = m_id;
    m_submitType = m_typeOrderFile;

    const int pages = int(m_pages.size());
    m_pendingPages = pages;
    // One empty slot per page lets results arrive in any order: with three pages, the last can
    // fill slot 2 before slot 0 is filled.
    m_pagePdfs = QList<QByteArray>(pages);
    m_submitPageSizes.clear();
    for (const ScannedPage &page : std::as_const(m_pages))
        m_submitPageSizes.append(page.pageSize);
    setProgressMaximum(pages);
    setProgress(0);
    // The worker gets its own copies of the arguments, so it does not read m_pages. The
    // continuation has this object as its context and runs on its thread, so pageTurned needs no
    // lock.
    for (int position = 0; position < pages; ++position) {
        const ScannedPage &page = m_pages.at(position);
        // Turning a page means decoding and encoding it: off the GUI thread. A page
        // left at 0 keeps its scanned bytes.
        QtConcurrent::run(QThreadPool::globalInstance(), &ImageHelper::rotateImage, page.originImage,
                          QStringLiteral("PNG"), page.rotation)
            .then(this, [this, position](const QByteArray &image) { pageTurned(position, image); });
    }
}

void ScannerModel::pageTurned(int position, const QByteArray &image)
{
    // Pages are queued in the order their turning ends, not in page order; the position kept
    // beside each image restores the order later.
    m_turnedPages.append({position, image});
    if (!m_feedTimer->isActive())
        m_feedTimer->start();
}

void ScannerModel::convertNextPage()
{
    if (m_turnedPages.isEmpty())
        return;
    const auto [position, image] = m_turnedPages.takeFirst();
    // More pages are waiting, so the timer is started again before this one is converted.
    if (!m_turnedPages.isEmpty())
        m_feedTimer->start();
    const QPageSize::PageSizeId size = m_submitPageSizes.value(position, QPageSize::Letter);
    m_pdfSteps.convert(image, size, this,
                       [this, position](const QVariant &pdf) { pageConverted(position, pdf.toByteArray()); });
}

void ScannerModel::pageConverted(int position, const QByteArray &pdf)
{
    // An answer is dropped when no conversion is outstanding or its position has no slot;
    // otherwise the count could fall below zero or the index leave the list.
    if (m_pendingPages <= 0 || position < 0 || position >= m_pagePdfs.size())
        return;
    // Empty bytes, meaning a failed page, are stored and counted too, so the submission still
    // reaches its end.
    m_pagePdfs[position] = pdf;
    setProgress(m_progress + 1);
    if (--m_pendingPages == 0)
        finishScanPdf();
}

void ScannerModel::finishScanPdf()
{
    // The pool thread works on this copy and on a copy of the merge function, never on the model's
    // members.
    const QList<QByteArray> pages = m_pagePdfs;
    // One empty entry is enough to skip the merge, so a document that lacks a page is not put
    // together.
    const bool complete = std::none_of(pages.cbegin(), pages.cend(), [](const QByteArray &pdf) { return pdf.isEmpty(); });
    // Merging and checking parse every page: on the thread pool as well.
    QtConcurrent::run(QThreadPool::globalInstance(),
                      [pages, complete, merge = m_pdfSteps.merge] {
                          MergedDocument document;
                          if (complete)
                              document.pdf = merge(pages);
                          document.valid = FileConverter::isValidPdf(document.pdf);
                          return document;
                      })
        .then(this, [this](const MergedDocument &document) {
            if (!document.valid) {
                // The state is reset before the error goes out, so a handler finds the model ready
                // for another try.
                resetSubmitState();
                emit error(tr("Could not create PDF from scanned pages. Please try again."));
                return;
            }
            // The limit itself is accepted: 15728640 bytes go out, 15728641 do not.
            if (document.pdf.size() > kMaxUploadBytes) {
                resetSubmitState();
                emit error(tr("File size must be less than 15 Mb!"));
                return;
            }
            uploadScan(document.pdf);
        });
}

void ScannerModel::uploadScan(const QByteArray &pdf)
{
    HttpParams fields;
    if (m_submitTable == QLatin1String("orders")) {
        // valueToKey gives null for a value without a key, and "None" is sent then.
        const char *key = QMetaEnum::fromType<OrderFileModel::Type>().valueToKey(int(m_submitType));
        fields.insert(QStringLiteral("type"), QString::fromLatin1(key ? key : "None"));
    }
    const QString fileName =
        DateHelper::currentServerDateTime().toString(QStringLiteral("yyyy-MM-dd hhmmss")) + QStringLiteral(".pdf");
    const QString path =
        QStringLiteral("%1/%2/files").arg(m_submitTable, DB::ForeignKey::pathSegment(m_submitId));

    auto *request = new HttpRequest;
    // The request has no parent here and is set to delete itself.
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, &ScannerModel::onUploadFinished);
    request->multipart(path, {{fileName, pdf}}, fields, true, QStringLiteral("file"));
}

void ScannerModel::onUploadFinished(const HttpResult &result)
{
    // A failed upload leaves the pages in place, so the user can submit them again.
    if (!result.isSuccess()) {
        emit error(tr("Error: ") + result.errorString());
    } else {
        beginResetModel();
        m_pages.clear();
        endResetModel();
        m_mainImg.clear();
        emit imgChanged();
        emit message(tr("File has been succesfully added!"));
    }
    // Runs after success and failure alike, because submitScan refuses to start until the flags
    // are reset.
    resetSubmitState();
}

void ScannerModel::resetSubmitState()
{
    m_submitting = false;
    m_pendingPages = 0;
    m_turnedPages.clear();
    m_feedTimer->stop();
    m_pagePdfs.clear();
    m_submitPageSizes.clear();
    // -1 in both progress values is the state without a submission, the same as their initial
    // values.
    setProgress(-1);
    setProgressMaximum(-1);
    setSubmitButtonEnabled(true);
    setScanButtonEnabled(true);
}
