/*
 * Saves the documents of each order as one PDF named after the order, working on one order at a
 * time. For each order it requests the file list, downloads all files at once, converts those that
 * are not PDF, merges the results and writes them to the folder, then a timer starts the next
 * order. Two serial numbers guard the asynchronous steps: one changes with each order and drops
 * late replies, the other changes with each run and drops old timers. setDirectory must come
 * before sendOrders, because the folder is read when an order is saved.
 */
#include "gui/tools/invoicing/localdirectorybillingprovider.h"

#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "core/session/httplistrequest.h"
#include "gui/models/orders/orderfilemodel.h"
#include "gui/tools/documents/fileconverter.h"

#include <QMetaEnum>
#include <QSaveFile>
#include <QTimer>
#include <QUrlQuery>

LocalDirectoryBillingProvider::LocalDirectoryBillingProvider(QObject *parent)
    : IBillingProvider(parent)
{
}

int LocalDirectoryBillingProvider::documentCode(const QString &type)
{
    const QMetaEnum types = QMetaEnum::fromType<OrderFileModel::Type>();
    bool ok = false;
    const int value = types.keyToValue(type.toLatin1().constData(), &ok);
    // keyToValue also reads "A|B" and numbers: only an exact key name counts.
    const bool exact = ok && type == QLatin1String(types.valueToKey(value));
    // A type name that matches no key is passed on as Type(-1), so the file still gets a code and
    // is not dropped.
    return orderFileTypeCode(exact ? OrderFileModel::Type(value) : OrderFileModel::Type(-1));
}

void LocalDirectoryBillingProvider::sendOrders(const QList<uint> &orderIds)
{
    m_canceled = false;
    m_errors.clear();
    m_orderIds.clear();
    // Timers left from an earlier run hold the old number and do nothing when they fire.
    ++m_runSerial;
    m_running = true;
    if (orderIds.isEmpty()) {
        // An empty run also ends through finished, but later, so the caller gets the signal after
        // sendOrders has returned.
        QTimer::singleShot(100, this, [this, run = m_runSerial] {
            if (run == m_runSerial)
                finish();
        });
        return;
    }
    m_orderIds = orderIds;
    prepareOrderFiles(m_orderIds.first());
}

// Takes the next order, which is the first in the list because completeOrder() has removed the one
// before it.
void LocalDirectoryBillingProvider::sendFiles()
{
    if (!m_running)
        return;
    if (m_orderIds.isEmpty()) {
        end();
        return;
    }
    prepareOrderFiles(m_orderIds.first());
}

void LocalDirectoryBillingProvider::finish()
{
    if (!m_running)
        return;
    end();
}

void LocalDirectoryBillingProvider::end()
{
    m_running = false;
    emit finished(m_errors.isEmpty());
}

// Ends the run at once and emits finished from within this call. Both serials move on, so replies
// and timers still under way find themselves outdated, and the current order is not saved. The
// signal's flag tells only whether errors were collected, not that the run was canceled.
void LocalDirectoryBillingProvider::cancel()
{
    if (!m_running)
        return;
    m_canceled = true;
    m_orderIds.clear();
    ++m_orderSerial;
    ++m_runSerial;
    end();
}

void LocalDirectoryBillingProvider::prepareOrderFiles(uint orderId)
{
    m_files.clear();
    m_unconverted.clear();
    m_orderErrors.clear();
    m_remainingFiles = 0;
    m_pendingDownloads = 0;
    // Taken before the request is made and captured by its handler, so a list that arrives after
    // cancel() is ignored.
    const quint64 serial = ++m_orderSerial;

    auto *request = new HttpListRequest();
    request->setAutoDelete(true);
    connect(
        request, &HttpRequest::finished, this,
        [this, serial, orderId](const HttpResult &result) {
            if (isCurrent(serial))
                listReceived(orderId, result);
        },
        Qt::QueuedConnection);
    QUrlQuery query;
    HttpListRequest::setFields(query, {QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("type")});
    HttpListRequest::setSort(query, {HttpListRequest::sortItem(QStringLiteral("date"), Qt::AscendingOrder)});
    HttpListRequest::setSkipCount(query, true);
    HttpListRequest::setShowToolTipsAndColors(query, false);
    HttpListRequest::setPage(query, 0, 0);
    request->list(QStringLiteral("orders/%1/files").arg(orderId), query);
}

void LocalDirectoryBillingProvider::listReceived(uint orderId, const HttpResult &result)
{
    // A failed list costs only this order: its error is kept and the run goes on with the next.
    if (!result.isSuccess()) {
        m_errors.append(result.errorString());
        completeOrder(orderId);
        return;
    }
    const qsizetype count = result.parser ? result.parser->rows().size() : 0;
    // Two counters start at the same number: m_pendingDownloads falls with each reply,
    // m_remainingFiles only when a document is collected or found impossible to convert.
    m_remainingFiles = qint32(count);
    m_pendingDownloads = qint32(count);
    m_orderErrors.clear();
    // No reply would ever bring the counters to zero, so an order without files is completed here,
    // with no PDF written.
    if (count == 0) {
        completeOrder(orderId);
        return;
    }
    const quint64 serial = m_orderSerial;
    for (qsizetype row = 0; row < count; ++row) {
        const QVariantMap file = result.parser->rowMap(int(row));
        const QString fileId = file.value(QStringLiteral("id")).toString();
        const int code = documentCode(file.value(QStringLiteral("type")).toString());
        auto *request = new HttpRequest();
        request->setAutoDelete(true);
        connect(request, &HttpRequest::finished, this, [this, serial, orderId, fileId, code](const HttpResult &reply) {
            downloadReceived(serial, orderId, fileId, code, reply);
        });
        request->getMedia(QStringLiteral("orders/%1/files/%2/file").arg(orderId).arg(fileId), true);
    }
}

void LocalDirectoryBillingProvider::downloadReceived(quint64 serial, uint orderId, const QString &fileId, int code,
                                                     const HttpResult &result)
{
    if (!isCurrent(serial))
        return;
    if (result.isSuccess()) {
        if (FileConverter::fileType(result.data) == FileConverter::PDF) {
            collect(code, result.data);
            documentDone(orderId);
        } else {
            // The answer may come during this call or later; converted() handles both and checks
            // the serial again.
            FileConverter::convertToPdf(result.data, this, [this, serial, orderId, fileId, code](const QVariant &pdf) {
                converted(serial, orderId, fileId, code, pdf);
            });
        }
    } else {
        // m_remainingFiles is not lowered here, so it can no longer reach 0 and no partial PDF is
        // saved for this order.
        m_orderErrors.append(tr("Order %1: Unable to get file with ID %2.").arg(orderId).arg(fileId));
    }
    // A conversion answered at once may have completed the order already.
    if (!isCurrent(serial))
        return;
    // Closes an order with a failed download once all replies are in. With 3 files and 1 failure,
    // m_remainingFiles stops at 1 or more, so this is the way the order ends. Conversions still
    // under way are dropped as outdated.
    if (--m_pendingDownloads == 0 && !m_orderErrors.isEmpty()) {
        m_errors.append(m_orderErrors);
        m_orderErrors.clear();
        completeOrder(orderId);
    }
}

void LocalDirectoryBillingProvider::converted(quint64 serial, uint orderId, const QString &fileId, int code,
                                              const QVariant &pdf)
{
    // A late result of an order that is already completed belongs to no order now.
    if (!isCurrent(serial))
        return;
    const QByteArray bytes = pdf.toByteArray();
    // A failed conversion still counts as done, unlike a failed download: the order is saved
    // without that document and the message is added on completion.
    if (bytes.isEmpty())
        m_unconverted.append(tr("Order %1: File with ID %2 could not be converted to PDF.").arg(orderId).arg(fileId));
    else
        collect(code, bytes);
    documentDone(orderId);
}

void LocalDirectoryBillingProvider::collect(int code, const QByteArray &pdf)
{
    // Inserted before the documents already held under the same code.
    m_files.insert(code, pdf);
}

void LocalDirectoryBillingProvider::documentDone(uint orderId)
{
    if (--m_remainingFiles == 0)
        saveOrderFile(orderId);
}

void LocalDirectoryBillingProvider::saveOrderFile(uint orderId)
{
    const QList<QByteArray> documents = m_files.values();
    QByteArray result;
    // A single document is written as it came, without a merge. If none could be converted, the
    // result stays empty and no file is created.
    if (documents.size() == 1) {
        result = documents.first();
    } else if (documents.size() > 1) {
        int skipped = 0;
        result = FileConverter::mergePdfs(documents, &skipped);
        if (result.isEmpty())
            m_errors.append(tr("Order %1: The documents could not be joined into one PDF.").arg(orderId));
        else if (skipped > 0)
            m_errors.append(tr("Order %1: %2 document(s) could not be added to the PDF.").arg(orderId).arg(skipped));
    }
    if (!result.isEmpty()) {
        const QString name = QStringLiteral("%1.pdf").arg(orderId);
        QSaveFile file(QStringLiteral("%1/%2").arg(m_directory, name));
        // QSaveFile puts the data under the final name only on commit, which runs only after all
        // bytes were written, so a failed write leaves an existing file of that name as it was.
        const bool written = file.open(QIODevice::WriteOnly) && file.write(result) == result.size() && file.commit();
        if (!written)
            m_errors.append(tr("Could not create file %1").arg(name));
    }
    completeOrder(orderId);
}

void LocalDirectoryBillingProvider::completeOrder(uint orderId)
{
    // Moved on before anything else, so that replies and conversions still open for this order are
    // ignored from here.
    ++m_orderSerial;
    m_files.clear();
    m_errors.append(m_unconverted);
    m_unconverted.clear();
    emit handled(orderId);
    // The next order starts in a later turn, after the owner has seen handled.
    QTimer::singleShot(0, this, [this, run = m_runSerial] {
        if (run == m_runSerial)
            sendFiles();
    });
    // The list is shortened before the timer can fire. It may already be empty, since a directly
    // connected handler of handled can call cancel(), and removeFirst needs an element.
    if (!m_orderIds.isEmpty())
        m_orderIds.removeFirst();
}

#include "moc_localdirectorybillingprovider.cpp"
