/*
 * Shows one channel's messages, newest at row 0, and keeps them in step with a server that hands
 * them out in pages. Two reads can run side by side: a reload that walks from page 1 down to a
 * message already listed, and a read of older pages that extends the end. Both go through
 * requestPage and merge, then mergeRows, which updates listed messages and adds the rest. Sending
 * lists the message first and completes it when the reply comes. Replies find their row by tag or
 * message id, because rows move while requests are pending.
 */
#include "gui/models/messaging/chatconversationmodel.h"

#include "core/network/httpmanager.h"
#include "core/network/httpparams.h"
#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "core/rights/rightschecker.h"
#include "gui/models/messaging/attachfilesmodel.h"
#include "gui/tools/documents/fileconverter.h"
#include "gui/tools/files/filehelper.h"

#include <QFileInfo>
#include <QMap>

namespace {

constexpr int kPageSize = 20;
constexpr int kNewMessageAction = 1120;

// A request that deletes itself after its reply, answered in `context`; the
// message texts of its reply are taken as written.
template <typename Handler>
HttpRequest *newRequest(QObject *context, Handler handler)
{
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    // "body" is marked literal here for replies and in bodyParams for requests, so message text is
    // treated the same way in both directions.
    request->setLiteralResultFields({QStringLiteral("body")});
    QObject::connect(request, &HttpRequest::finished, context, handler);
    return request;
}

HttpParams bodyParams(const QString &body)
{
    return HttpParams{{QStringLiteral("body"), HttpParams::literal(body)}};
}

// The "media" entries of a message object; anything but a list of objects gives none.
QVariantList mediaOf(const QVariantMap &row)
{
    const QVariant media = row.value(QStringLiteral("media"));
    return media.typeId() == QMetaType::QVariantList ? media.toList() : QVariantList();
}

} // namespace

ChatConversationModel::ChatConversationModel(QObject *parent)
    : ConversationModel(parent)
    , m_attachFilesModel(new AttachFilesModel(this))
{
    qRegisterMetaType<AttachFilesModel *>("AttachFilesModel*");
    connect(HttpManager::instance(), &HttpManager::newEvent, this, &ChatConversationModel::handleEvents);
}

void ChatConversationModel::setChannelId(uint channelId)
{
    // Setting the same channel again keeps the list and its paging state and sends no signal.
    if (channelId == m_channelId)
        return;
    m_channelId = channelId;
    m_pageCount = 1;
    // Page replies still on their way carry the old number and are dropped. They will therefore
    // never reset the flags below, which has to be done here: a leftover m_reloadPage would make
    // select(false) wait for a reload that never ends.
    ++m_serial;
    m_reloadPage = 0;
    m_reloaded.clear();
    m_reloadAgain = false;
    m_olderLoading = false;
    m_reachedOldest = false;
    clearMessages();
    select(false);
    emit channelIdChanged();
}

QAbstractListModel *ChatConversationModel::attachFilesModel() const
{
    return m_attachFilesModel;
}

QString ChatConversationModel::messagesPath() const
{
    return QStringLiteral("chat/channels/%1/messages").arg(m_channelId);
}

QString ChatConversationModel::pathMedia() const
{
    return QStringLiteral("chat/channels/%1/media").arg(m_channelId);
}

void ChatConversationModel::select(bool oldest)
{
    if (m_channelId == 0)
        return;
    if (oldest) {
        // Nothing older to ask for, or the page is on its way.
        if (m_olderLoading || m_reachedOldest)
            return;
        // Set until merge has finished the read, so repeated scrolling to the end asks for a page
        // only once.
        m_olderLoading = true;
        // The page that holds the first unlisted message: it may repeat some
        // listed ones (messages that came since move everything down), never skip one.
        requestPage(listedCount() / kPageSize + 1, true);
        return;
    }
    // A non-zero m_reloadPage means a reload is under way. Further requests collapse into one
    // flag, and finishReload then starts a single new reload, which also picks up what arrived
    // after page 1 was read.
    if (m_reloadPage > 0) {
        m_reloadAgain = true;
        return;
    }
    m_reloadPage = 1;
    m_reloaded.clear();
    requestPage(1, false);
}

void ChatConversationModel::requestPage(int page, bool oldest)
{
    // Channel ids alone would not do here: after switching from A to B and back to A, an old reply
    // for A has the right id but belongs to a list since cleared.
    const quint64 serial = m_serial;
    HttpRequest *request = newRequest(this, [this, serial, page, oldest](const HttpResult &result) {
        if (serial == m_serial)
            merge(result, page, oldest);
    });
    request->setQueryItems({{QStringLiteral("page"), QString::number(page)},
                            {QStringLiteral("limit"), QString::number(kPageSize)}});
    request->get(messagesPath());
}

void ChatConversationModel::merge(const HttpResult &result, int page, bool oldest)
{
    const QVariantMap first = result.firstRow();
    // A reply that succeeded but has no rows and does carry an error text counts as failed; one
    // with neither rows nor error text is an empty page.
    if (!result.isSuccess() || (first.isEmpty() && !result.errorString().isEmpty())) {
        // A reload that failed part way lists none of what it read: that would leave a hole.
        if (oldest) {
            m_olderLoading = false;
        } else {
            m_reloadPage = 0;
            m_reloaded.clear();
            m_reloadAgain = false;
        }
        if (!result.errorString().isEmpty())
            emit error(result.errorString());
        return;
    }
    // A reply of another channel.
    if (!first.isEmpty() && first.value(QStringLiteral("chatChannelId")).toUInt() != m_channelId)
        return;
    QList<QVariantMap> rows;
    // firstRow has given the first row and next() continues from it. For an empty page the loop
    // body never runs, so the parser isn't touched.
    for (QVariantMap row = first; !row.isEmpty(); row = result.parser->next())
        rows.append(std::move(row));
    // A page below the limit is the last. A channel of exactly 20 messages fills page 1, so its
    // end is found only when page 2 comes back empty.
    const bool lastPage = rows.size() < kPageSize;

    if (!oldest) {
        const quint32 newest = newestListedId();
        // The reload may stop once it touches the listed messages, since no gap is left then. With
        // 100 the newest listed, a page of 130 to 111 isn't enough, and the next one, 110 to 91,
        // is. With nothing listed, one page will do.
        bool met = newest == 0 || lastPage;
        for (const QVariantMap &row : std::as_const(rows)) {
            if (row.value(QStringLiteral("id")).toUInt() <= newest)
                met = true;
        }
        // Pages are collected and listed together at the end, so a reload that fails part way
        // leaves the list as it was.
        m_reloaded.append(rows);
        // A first load that is short holds the whole channel.
        if (newest == 0 && lastPage)
            m_reachedOldest = true;
        if (met) {
            finishReload();
        } else {
            m_reloadPage = page + 1;
            requestPage(m_reloadPage, false);
        }
        return;
    }

    // Counted before merging, so the difference below is the number of rows this page really
    // added.
    const int before = rowCount();
    requestPreviews(mergeRows(rows, true));
    if (lastPage) {
        m_reachedOldest = true;
        // Where another page is requested, m_olderLoading stays set, as the same read goes on.
        // With 55 listed, page 3 repeats 15 and adds 5, below the 10 required, so page 4 follows;
        // with 45 listed it adds 15 and the read ends.
        m_olderLoading = false;
    } else if (rowCount() - before < kPageSize / 2) {
        // Mostly messages listed already: read the next page as well.
        requestPage(page + 1, true);
    } else {
        m_olderLoading = false;
    }
    // Rounds up, so 41 listed messages make 3 pages. The count only grows until the channel
    // changes.
    m_pageCount = std::max(m_pageCount, (listedCount() + kPageSize - 1) / kPageSize);
}

void ChatConversationModel::finishReload()
{
    // The collected rows are taken out and m_reloadPage cleared before anything else, so that the
    // select call below finds no reload running and can start the next one.
    const QList<QVariantMap> rows = std::exchange(m_reloaded, {});
    m_reloadPage = 0;
    requestPreviews(mergeRows(rows, false));
    m_pageCount = std::max(m_pageCount, (listedCount() + kPageSize - 1) / kPageSize);
    if (std::exchange(m_reloadAgain, false))
        select(false);
}

void ChatConversationModel::requestPreviews(const QList<ConversationMessage> &messages)
{
    for (const ConversationMessage &message : messages) {
        // The ids are in the files model's row order, so position i names the same file in both.
        const QStringList ids = message.filesModel->idList();
        for (int i = 0; i < message.filesModel->rowCount(); ++i) {
            const QString name = message.filesModel->index(i).data(AttachFilesModel::FileNameRole).toString();
            const FileConverter::FileType type = FileConverter::fileType(name);
            if (FileConverter::isImage(type) || FileConverter::isAnimated(type))
                requestPreview(message.messageId, ids.at(i).toUInt());
        }
    }
}

quint32 ChatConversationModel::newestListedId() const
{
    // Messages not yet confirmed have id 0 and so cannot raise the maximum; 0 as the result means
    // no server message is listed.
    quint32 newest = 0;
    for (int row = 0; row < rowCount(); ++row)
        newest = std::max(newest, messageAt(row).messageId);
    return newest;
}

quint32 ChatConversationModel::oldestListedId() const
{
    quint32 oldest = 0;
    for (int row = 0; row < rowCount(); ++row) {
        const quint32 id = messageAt(row).messageId;
        // Id 0 has to be skipped here, or a message still being sent would pass for the oldest
        // one.
        if (id != 0 && (oldest == 0 || id < oldest))
            oldest = id;
    }
    return oldest;
}

// Counts only messages the server knows. Including those still being sent would push the page
// computed in select too far and skip older messages.
int ChatConversationModel::listedCount() const
{
    int count = 0;
    for (int row = 0; row < rowCount(); ++row)
        count += messageAt(row).messageId != 0 ? 1 : 0;
    return count;
}

QList<ConversationMessage> ChatConversationModel::mergeRows(const QList<QVariantMap> &rows, bool oldest)
{
    const bool empty = listedCount() == 0;
    // Taken before any row is added. An unlisted message is accepted only beyond this edge, so a
    // reload adds at the top and an older page at the end; ids are taken to grow with time.
    const quint32 bound = oldest ? oldestListedId() : newestListedId();
    // Keyed by id, so a message that slid from one page to the next during a reload, and was read
    // twice, is listed once.
    QMap<quint32, QVariantMap> fresh;
    for (const QVariantMap &row : rows) {
        const quint32 id = row.value(QStringLiteral("id")).toUInt();
        const int listed = rowOfMessageId(id);
        if (listed >= 0)
            updateRow(listed, row);
        else if (empty || (oldest ? id < bound : id > bound))
            fresh.insert(id, row);
    }
    QList<ConversationMessage> messages;
    // The map runs from the lowest id up, so it is walked backwards to give the newest first, as
    // the rows are.
    for (auto it = fresh.cend(); it != fresh.cbegin();)
        messages.append(messageFrom(*--it));
    if (rowCount() == 0 || oldest)
        appendMessages(messages);
    else
        prependMessages(messages);
    return messages;
}

ConversationMessage ChatConversationModel::messageFrom(const QVariantMap &row)
{
    ConversationMessage message;
    message.author = row.value(QStringLiteral("member.id")).toString();
    message.recipient = row.value(QStringLiteral("chatChannelId")).toString();
    message.userName = row.value(QStringLiteral("member.name")).toString();
    message.message = row.value(QStringLiteral("body")).toString();
    message.date = row.value(QStringLiteral("createdDate")).toDateTime();
    message.modifiedDate = row.value(QStringLiteral("modifiedDate")).toDateTime();
    message.status = None;
    message.messageId = row.value(QStringLiteral("id")).toUInt();
    const uint userId = row.value(QStringLiteral("member.userId")).toUInt();
    // An id of 0 stands for a member without a user account and must not match, whatever the
    // signed-in id is.
    message.sentByMe = userId != 0 && userId == RightsChecker::instance().userId();
    message.filesModel = new AttachFilesModel(this);
    for (const QVariant &entry : mediaOf(row)) {
        const QVariantMap file = entry.toMap();
        // Only ids and names come with the message; picture bytes follow through requestPreviews.
        message.filesModel->appendRemoteFile(file.value(QStringLiteral("id")).toUInt(),
                                             file.value(QStringLiteral("fileName")).toString());
    }
    return message;
}

void ChatConversationModel::updateListed(const QVariantMap &row)
{
    // An empty reply row is refused before the lookup, since its id would read as 0, the id of
    // messages still being sent.
    const int at = row.isEmpty() ? -1 : rowOfMessageId(row.value(QStringLiteral("id")).toUInt());
    if (at >= 0)
        updateRow(at, row);
}

void ChatConversationModel::updateRow(int row, const QVariantMap &message)
{
    // Text and modification date are all that is refreshed; author, creation date and files stay
    // as first listed.
    setData(index(row), message.value(QStringLiteral("body")).toString(), MessageRole);
    setData(index(row), message.value(QStringLiteral("modifiedDate")).toDateTime(), ModifiedDateRole);
}

void ChatConversationModel::requestPreview(quint32 messageId, uint fileId)
{
    HttpRequest *request = newRequest(this, [this, messageId, fileId](const HttpResult &result) {
        if (!result.isSuccess() || result.data.isEmpty())
            return;
        // Found by message id when the bytes arrive, so the preview reaches its message even if
        // rows were added above it, and is dropped if the message has gone.
        const int row = rowOfMessageId(messageId);
        if (row < 0 || !messageAt(row).filesModel)
            return;
        messageAt(row).filesModel->setFileData(fileId, result.data);
    });
    request->get(QStringLiteral("%1/%2/%3").arg(pathMedia(), QString::number(fileId), QStringLiteral("fileThumb")));
}

void ChatConversationModel::sendMessage(const QString &body)
{
    if (m_channelId == 0)
        return;
    ConversationMessage message;
    message.author = QString::number(RightsChecker::instance().userId());
    message.recipient = QString::number(m_channelId);
    message.message = body;
    message.status = Sending;
    message.sentByMe = true;
    // The composer's files model passes to the message with its bytes, which lets post upload them
    // now and retry upload them again later.
    message.filesModel = m_attachFilesModel;
    insertMessage(message);
    // Right after the insertion the new message is row 0. Its tag, unlike that number, still
    // identifies it when later rows push it down.
    post(rowTag(0), message);
    // The composer gets an empty model of its own; reusing the old one would add the next
    // attachments to the message just sent.
    m_attachFilesModel = new AttachFilesModel(this);
    emit attachFileModelChanged();
}

void ChatConversationModel::post(qint64 tag, const ConversationMessage &message)
{
    // By name: a later file of the same name replaces an earlier one.
    QMap<QString, QVariant> files;
    if (message.filesModel) {
        for (int i = 0; i < message.filesModel->rowCount(); ++i) {
            const QModelIndex file = message.filesModel->index(i);
            files.insert(file.data(AttachFilesModel::FileNameRole).toString(),
                         file.data(AttachFilesModel::FileDataRole).toByteArray());
        }
    }
    HttpRequest *request = newRequest(this, [this, tag](const HttpResult &result) {
        // The row moved with every page or reload listed meanwhile; once it is
        // gone (another channel), the outcome has nowhere to go.
        int row = rowOfTag(tag);
        if (row < 0)
            return;
        const QVariantMap created = result.firstRow();
        if (!result.isSuccess() || created.isEmpty()) {
            setMessageStatus(row, Failed);
            return;
        }
        // A reload answered before this reply (the channel's new-message event asks
        // for one) may have listed the message already: that row is the message as
        // the server holds it, and the one shown while sending gives way to it.
        const uint id = created.value(QStringLiteral("id")).toUInt();
        if (const int listed = rowOfMessageId(id); listed >= 0 && listed != row) {
            // Removing a row shifts those below it, so the surviving row is searched for again
            // instead of using `listed`.
            removeMessage(row);
            row = rowOfMessageId(id);
        }
        setMessageStatus(row, Sent);
        // From here on the message counts as listed: reloads update it by this id instead of
        // adding it a second time.
        setData(index(row), id, MessageIdRole);
        const QDateTime createdDate = created.value(QStringLiteral("createdDate")).toDateTime();
        setData(index(row), createdDate, DateRole);
        if (AttachFilesModel *filesModel = messageAt(row).filesModel) {
            for (const QVariant &entry : mediaOf(created)) {
                const QVariantMap file = entry.toMap();
                // Names link the uploaded files to the reply's entries, which works because
                // appendFile renames a file whose name is taken. downloadFile needs these ids.
                filesModel->setFileId(file.value(QStringLiteral("fileName")).toString(),
                                      file.value(QStringLiteral("id")).toUInt());
            }
        }
        emit sent(created.value(QStringLiteral("body")).toString(), createdDate);
    });
    if (files.isEmpty())
        request->post(messagesPath(), bodyParams(message.message));
    else
        request->multipart(messagesPath(), files, bodyParams(message.message), true, QStringLiteral("file"));
}

void ChatConversationModel::cancelSending()
{
}

void ChatConversationModel::retry(int row)
{
    if (row < 0 || row >= rowCount() || m_channelId == 0)
        return;
    // A copy, which shares the files model. The row keeps its place and tag, so the outcome is
    // handled just as for the first attempt.
    const ConversationMessage message = messageAt(row);
    setMessageStatus(row, Sending);
    post(rowTag(row), message);
}

void ChatConversationModel::editMessage(uint id, const QString &body)
{
    HttpRequest *request = newRequest(this, [this](const HttpResult &result) {
        // The row takes the text the server returns, not the one typed, and stays unchanged if the
        // request fails.
        if (result.isSuccess())
            updateListed(result.firstRow());
    });
    request->put(QStringLiteral("%1/%2").arg(messagesPath()).arg(id), bodyParams(body));
}

void ChatConversationModel::markLastMessageAsRead()
{
    // Looks from the newest row down for the first message by someone else. If the user wrote all
    // the listed ones, nothing is sent.
    int row = 0;
    while (row < rowCount() && messageAt(row).sentByMe)
        ++row;
    if (row >= rowCount())
        return;
    // Copied because the user may have opened another channel by the time of the reply, and the
    // signal must name the one that was read.
    const uint channelId = m_channelId;
    HttpRequest *request = newRequest(this, [this, channelId](const HttpResult &result) {
        if (result.isSuccess())
            emit messageMarkAsRead(channelId);
    });
    request->get(QStringLiteral("%1/%2/read").arg(messagesPath()).arg(messageAt(row).messageId));
}

bool ChatConversationModel::mayAttach(const QString &name, qint64 size)
{
    // The count is checked before the size, so with a full list the message about the number of
    // files appears, however large the file. A size equal to the limit is refused too.
    if (m_attachFilesModel->rowCount() >= kMaximumFiles) {
        emit error(tr("You can send up to 5 files in a message"));
        return false;
    }
    if (size >= kFileSizeLimit) {
        emit error(tr("The file %1 is larger than 25 Mb").arg(name));
        return false;
    }
    return true;
}

void ChatConversationModel::addFiles(const QStringList &files)
{
    const FileHelper helper;
    for (const QString &path : files) {
        // The size is known before the bytes are read: a file too large is never read.
        const QFileInfo info(path);
        // Folders, unreadable files and empty ones are passed over without a message, and the rest
        // of the selection goes on.
        if (!info.isFile() || !info.isReadable() || info.size() == 0)
            continue;
        const QString name = info.fileName();
        // The first refusal ends the whole selection, so one error is shown rather than one per
        // file; files added before it stay attached.
        if (!mayAttach(name, info.size()))
            return;
        const QByteArray bytes = helper.read(path);
        if (bytes.isEmpty())
            continue;
        m_attachFilesModel->appendFile(name, bytes);
    }
}

// For contents already in memory. False means refused, and mayAttach has then sent the reason
// through error.
bool ChatConversationModel::addFile(const QString &fileName, const QByteArray &data)
{
    if (!mayAttach(fileName, data.size()))
        return false;
    m_attachFilesModel->appendFile(fileName, data);
    return true;
}

void ChatConversationModel::downloadFile(uint messageIdx, uint fileIdx, const QString &path)
{
    // A row without a files model, or one that doesn't exist, gives null here and the call ends
    // without a request.
    const auto *files = qobject_cast<AttachFilesModel *>(
        data(index(int(messageIdx)), FilesModelRole).value<QObject *>());
    if (!files)
        return;
    const uint fileId = files->index(int(fileIdx)).data(AttachFilesModel::IdRole).toUInt();
    HttpRequest *request = newRequest(this, [path](const HttpResult &result) {
        // Written only for a successful reply with bytes, so a failed download leaves whatever is
        // at `path` alone.
        if (result.isSuccess() && !result.data.isEmpty())
            FileHelper().write(path, result.data);
    });
    request->get(QStringLiteral("%1/%2/%3").arg(pathMedia(), QString::number(fileId), QStringLiteral("file")));
}

void ChatConversationModel::handleEvents(int action, QVariantMap data)
{
    if (action != kNewMessageAction)
        return;
    // The pushed message isn't listed directly. A reload fetches it together with anything else
    // missed, and post copes with the case where this lists the user's own message before its
    // reply.
    if (data.value(QStringLiteral("message")).toMap().value(QStringLiteral("chatChannelId")).toUInt() == m_channelId)
        select(false);
}

#include "moc_chatconversationmodel.cpp"
