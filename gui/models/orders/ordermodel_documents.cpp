// OrderModel: the order's files (approval, downloads, attachments for an e-mail,
// generated documents) and the contacts and message text for the sending pages.

#include "gui/models/orders/ordermodel.h"

#include "core/db/foreignkey.h"
#include "core/network/httpparams.h"
#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "core/network/httpresultparser.h"
#include "core/session/httpfilterformatter.h"
#include "core/session/httplistrequest.h"
#include "core/session/httplistsearchrequest.h"
#include "gui/models/orders/drivercontacts.h"
#include "gui/models/orders/orderfileslisthttpmodel.h"
#include "gui/tools/documents/fileconverter.h"

#include <QFileInfo>
#include <QUrl>
#include <QUrlQuery>

namespace {

// Validity is decided by DB::ForeignKey and not by an emptiness test, so a non-empty text that is
// no record reference is refused too.
bool isValidId(const QString &id)
{
    return DB::ForeignKey(id).isValid();
}

// The local path of what a file dialog chose: a file URL or a plain path.
QString localPath(const QString &fileName)
{
    const QUrl url(fileName);
    return url.isLocalFile() ? url.toLocalFile() : fileName;
}

} // namespace

void OrderModel::setProgressValue(int value)
{
    // Both signals depend on a real change: job reports that repeat a percentage, or a reset to 0
    // when the value is already 0, stay silent.
    if (m_progressValue == value)
        return;
    m_progressValue = value;
    emit progressValueChanged();
    emit downloadFilesProgressChanged(value);
}

QStringList OrderModel::fileIds(const QString &id) const
{
    // "17" converts to 17 and yields just that id. "0", an empty text or a non-numeric one
    // converts to 0 and falls through to the files checked in the list, which may be none.
    if (id.toUInt() != 0)
        return {id};
    return m_filesModel->checkedIdList();
}

QString OrderModel::orderFilePath(const QString &fileId, const QString &tail) const
{
    const QString order = DB::ForeignKey::pathSegment(itemId());
    const QString file = DB::ForeignKey::pathSegment(fileId);
    // An empty result is the sign of failure that callers test before they create a request. With
    // the segments 12 and 34 and the tail "/file" the path is "orders/12/files/34/file".
    if (order.isEmpty() || file.isEmpty())
        return QString();
    return QStringLiteral("orders/%1/files/%2%3").arg(order, file, tail);
}

// --- approval ---

bool OrderModel::isFileApproved(int row) const
{
    if (row < 0 || row >= m_filesModel->rowCount())
        return false;
    return m_filesModel->value(row, QStringLiteral("approved")).toBool();
}

void OrderModel::approveFile(const QString &id, int row)
{
    // The row is used to read the current approval and the id to build the path, so the caller
    // must pass a pair that belongs to the same file.
    if (row < 0 || row >= m_filesModel->rowCount())
        return;
    // The call is a toggle: an approved file is posted to "/reject", another one to "/approve".
    const QString path = orderFilePath(id, isFileApproved(row) ? QStringLiteral("/reject") : QStringLiteral("/approve"));
    if (path.isEmpty())
        return;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    // Passing the model as context ends the connection when the model is destroyed, so a late
    // reply cannot run the lambda on a dead object.
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        if (result.isSuccess())
            m_filesModel->select();
        else
            emit error(result.errorString(), TextNormal);
    });
    request->post(path, HttpParams());
}

// --- downloads ---

void OrderModel::downloadFiles(const QString &fileName)
{
    // "0" is no file id to fileIds, which then takes the checked files.
    downloadFiles(fileName, QStringLiteral("0"));
}

void OrderModel::downloadFiles(const QString &fileName, const QString &id)
{
    // One id is fetched as the file itself, several are posted to be merged on the server. Both
    // ways end in finishDownload.
    const QStringList ids = fileIds(id);
    if (ids.isEmpty())
        return;
    // The last download may have left 100 here. Without the reset an equal value at the end of
    // this one would not be announced.
    setProgressValue(0);
    if (ids.size() == 1) {
        const QString path = orderFilePath(ids.first(), QStringLiteral("/file"));
        if (path.isEmpty())
            return;
        auto *request = new HttpRequest;
        request->setAutoDelete(true);
        connect(request, &HttpRequest::finished, this, [this, fileName](const HttpResult &result) {
            // This branch connects no progress signal, so the value jumps from 0 to 100 when the
            // reply arrives, whether it succeeded or not.
            setProgressValue(100);
            finishDownload(fileName, result);
        });
        request->getMedia(path, false);
        return;
    }
    const QString order = DB::ForeignKey::pathSegment(itemId());
    if (order.isEmpty())
        return;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    // The member is set for the merged download alone, so cancelFilesDownloading does not reach a
    // single-file one.
    m_documentsDownload = request;
    connect(request, &HttpRequest::jobProgressChanged, this, &OrderModel::setProgressValue);
    connect(request, &HttpRequest::finished, this,
            [this, fileName](const HttpResult &result) { finishDownload(fileName, result); });
    HttpParams body;
    body.insert(QStringLiteral("ids"), ids);
    // baseName stops at the first dot: "/tmp/load.12.pdf" is sent as "load".
    body.insert(QStringLiteral("fileName"), QFileInfo(localPath(fileName)).baseName());
    request->post(QStringLiteral("orders/%1/files/merge").arg(order), body);
}

// The error, the empty reply and the finished write each emit downloadFileFinished, so a listener
// can wait for that one signal and learn of a failure from error.
void OrderModel::finishDownload(const QString &fileName, const HttpResult &result)
{
    if (!result.isSuccess()) {
        emit error(result.errorString(), TextNormal);
        emit downloadFileFinished();
        return;
    }
    // A successful reply without data ends here: no file is created and no error is shown.
    if (result.data.isEmpty()) {
        setViewEnabled(true);
        emit downloadFileFinished();
        return;
    }
    const QString path = localPath(fileName);
    // Writing is asynchronous, so the view is enabled and the end announced in the callback, once
    // the outcome is known. A failed write adds the error and still goes on to both.
    FileConverter::writeFileAsync(path, result.data, this, [this, path](bool written) {
        if (!written)
            emit error(tr("Can not write file '%1'").arg(QFileInfo(path).fileName()), TextNormal);
        setViewEnabled(true);
        emit downloadFileFinished();
    });
}

void OrderModel::cancelFilesDownloading()
{
    if (!m_documentsDownload || !m_documentsDownload->isBusy())
        return;
    // Before the job's reference arrived the request cancels it later itself: the
    // model stops listening at once either way.
    disconnect(m_documentsDownload, nullptr, this, nullptr);
    // The signals are cut before the cancel, so whatever the request emits in answer cannot reach
    // finishDownload and show an error for a download the user stopped.
    m_documentsDownload->cancelJob(true);
    m_documentsDownload = nullptr;
}

// --- attachments for an e-mail ---

void OrderModel::sendFile()
{
    sendFile(QStringLiteral("0"));
}

void OrderModel::sendFile(const QString &id)
{
    const QStringList ids = fileIds(id);
    // Files of an earlier collection must go before new ones are appended, or they would be
    // attached again.
    m_sentFiles.clear();
    setWaitForFile(true);
    disconnect(m_filesCollected);
    // The connection has to exist before the fetching starts: with no ids fetchNextSentFile emits
    // getFilesFinished at once, inside this call. The handler disconnects itself first, so it runs
    // once per collection.
    m_filesCollected = connect(this, &OrderModel::getFilesFinished, this, [this] {
        disconnect(m_filesCollected);
        processSentFiles();
        setWaitForFile(false);
    });
    // The new serial makes replies of an earlier collection stale. If that one ran as 4 and this
    // one is 5, a late reply carrying 4 is dropped.
    fetchNextSentFile(ids, ++m_sentFilesSerial);
}

// Works through the ids one request at a time, which keeps the files in the order of the ids. Two
// ids mean two requests and a third call with an empty list, which emits getFilesFinished.
void OrderModel::fetchNextSentFile(QStringList ids, quint64 serial)
{
    if (ids.isEmpty()) {
        emit getFilesFinished();
        return;
    }
    const QString path = orderFilePath(ids.first(), QStringLiteral("/file"));
    if (path.isEmpty()) {
        // An id that names no file cannot be fetched: the collection ends as a failed one.
        setViewEnabled(true);
        emit error(tr("The file cannot be read: its record id is not valid."), TextNormal);
        endFileCollection();
        return;
    }
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    // The lambda owns a copy of the list and shortens it, hence mutable.
    connect(request, &HttpRequest::finished, this, [this, ids, serial, path](const HttpResult &result) mutable {
        // A stale reply returns without touching the wait flag, which by now belongs to the newer
        // collection.
        if (serial != m_sentFilesSerial)
            return;
        if (!result.isSuccess()) {
            setViewEnabled(true);
            emit error(result.errorString(), TextNormal);
            endFileCollection();
            return;
        }
        // What is kept is the name, the request path and the size, not the content. The path later
        // becomes the link in addUrl.
        m_sentFiles.append({result.fileName, path, result.contentLength});
        ids.removeFirst();
        fetchNextSentFile(ids, serial);
    });
    // HEAD brings the headers without the body, which is enough for a name and a size.
    request->head(path);
}

void OrderModel::endFileCollection()
{
    // A failed collection announces nothing; the e-mail page stops waiting.
    disconnect(m_filesCollected);
    setWaitForFile(false);
}

void OrderModel::processSentFiles()
{
    // With no files collected the contacts are not requested either.
    if (m_sentFiles.isEmpty())
        return;
    for (const SentFile &file : std::as_const(m_sentFiles)) {
        if (!file.link.isEmpty())
            emit addUrl(file.name, file.link, file.size);
    }
    // A valid carrier id takes precedence: the drivers' contacts are requested only when there is
    // none.
    if (isValidId(m_carrierId)) {
        // The carrier's look-up by id, which the order's users may read without the carriers' own right.
        const QStringList fields{QStringLiteral("name"), QStringLiteral("email")};
        auto *request = new HttpListSearchRequest;
        request->setAutoDelete(true);
        request->setResultFields(fields);
        connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
            if (!result.isSuccess()) {
                emit error(result.errorString(), TextNormal);
                return;
            }
            if (!result.parser)
                return;
            // An empty map marks the end of the rows, for an empty result as well.
            for (QVariantMap row = result.parser->first(); !row.isEmpty(); row = result.parser->next())
                emit addEmailContact(row.value(QStringLiteral("email")).toString(),
                                     row.value(QStringLiteral("name")).toString());
        });
        QUrlQuery query;
        // The same field list is asked for here and given to setResultFields above. The two must
        // stay in step for the rows to be read by name.
        HttpListRequest::setFields(query, fields);
        HttpListRequest::setSearch(query, {HttpFilterFormatter::instance().formatColumnFilter(
                                              QStringLiteral("id"), HttpFilterFormatter::Equal, m_carrierId)});
        request->getWithQuery(QUrl(QStringLiteral("carriers/list/search")), query);
        return;
    }
    DriverContacts::requestDriverContacts(this, m_driverId, m_coDriverId, [this](const DriverContacts::Rows &rows) {
        for (const QVariantMap &row : rows)
            emit addEmailContact(row.value(QStringLiteral("email")).toString(), row.value(QStringLiteral("name")).toString());
    });
}

// --- generated documents ---

void OrderModel::postDocumentAction(const QString &action, void (OrderModel::*setFlag)(bool),
                                    std::function<void(const HttpResult &)> done)
{
    const QString order = DB::ForeignKey::pathSegment(itemId());
    // The return comes before the flag is lowered, so an order without a usable id does not leave
    // its button disabled.
    if (order.isEmpty())
        return;
    (this->*setFlag)(false);
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this, setFlag, done](const HttpResult &result) {
        (this->*setFlag)(true);
        // The flag is raised again before this call, on success and failure alike, so the handlers
        // passed in need not restore it.
        done(result);
    });
    request->post(QStringLiteral("orders/%1/%2").arg(order, action), HttpParams());
}

void OrderModel::generateRC()
{
    postDocumentAction(QStringLiteral("rc-generate"), &OrderModel::setGenerateRCEnabled, [this](const HttpResult &result) {
        if (result.isSuccess())
            m_filesModel->select();
        else
            emit error(result.errorString(), TextNormal);
    });
}

void OrderModel::generateBOL()
{
    postDocumentAction(QStringLiteral("bol-generate"), &OrderModel::setGenerateBOLEnabled, [this](const HttpResult &result) {
        if (!result.isSuccess()) {
            emit error(result.errorString(), TextNormal);
            return;
        }
        m_filesModel->select();
        // An entered number is kept. The order's own id fills in only when the field is empty.
        if (m_bol.isEmpty())
            setBol(itemId());
        emit saveEnabled(false);
    });
}

void OrderModel::updateInvoice()
{
    postDocumentAction(QStringLiteral("invoice-generate"), &OrderModel::setUpdateFileEnabled,
                       [this](const HttpResult &result) {
                           if (!result.isSuccess())
                               emit error(result.errorString(), TextNormal);
                           // The list is reloaded after a failure too, unlike in generateRC and
                           // generateBOL.
                           m_filesModel->select();
                       });
}

// --- messages ---

void OrderModel::sendToDrivers(void (OrderModel::*contact)(const QString &, const QString &), const QString &key,
                               void (OrderModel::*message)(const QString &))
{
    if (!isValidId(m_driverId) && !isValidId(m_coDriverId))
        return;
    // The ids are copied now and captured, so the message still belongs to this driver and order
    // if the model changes before the contacts arrive.
    const QString driverId = m_driverId;
    const uint orderId = itemId().toUInt();
    DriverContacts::requestDriverContacts(this, m_driverId, m_coDriverId,
                                          [this, contact, key, message, driverId, orderId](const DriverContacts::Rows &rows) {
        for (const QVariantMap &row : rows)
            emit(this->*contact)(row.value(key).toString(), row.value(QStringLiteral("name")).toString());
        // With a co-driver alone the contacts are announced, but no message text is requested.
        if (!isValidId(driverId))
            return;
        DriverContacts::requestOrderMessage(this, orderId, DriverContacts::sendPayUnit(rows, driverId),
                                            [this, message](const QString &text) { emit(this->*message)(text); });
    });
}

void OrderModel::sendEmail()
{
    sendToDrivers(&OrderModel::addEmailContact, QStringLiteral("email"), &OrderModel::addEmailMessage);
}

void OrderModel::sendSMS()
{
    // A truck means the order's own drivers get the message. Without one the carrier's driver is
    // addressed, whose phone is stored in the order and needs no request.
    if (isValidId(m_truckId)) {
        sendToDrivers(&OrderModel::addPhoneContact, QStringLiteral("phoneNumber"), &OrderModel::addTextMessage);
        return;
    }
    if (!isValidId(m_carrierId))
        return;
    if (!m_carrierDriverPhone.isEmpty())
        emit addPhoneContact(m_carrierDriverPhone, m_carrierDriver);
    // The text is requested even when no phone is stored. The flag that sendToDrivers takes from
    // sendPayUnit is fixed to false here.
    DriverContacts::requestOrderMessage(this, itemId().toUInt(), false,
                                        [this](const QString &text) { emit addTextMessage(text); });
}

void OrderModel::sendInChat()
{
    // The chat goes to the main driver; a co-driver alone is not enough.
    if (!isValidId(m_driverId))
        return;
    const uint driverId = m_driverId.toUInt();
    DriverContacts::requestOrderMessage(this, itemId().toUInt(), true,
                                        [this, driverId](const QString &text) { emit addChatMessage(driverId, text); });
}
