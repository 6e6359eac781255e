/*
 * Keeps a list of document types, each with its first file, in step with the server. select
 * replaces the rows from a reply, while the create, edit, remove, hide and show calls go through
 * send and touch the rows only after the server has accepted them. Replies arrive later, so
 * handlers that change an existing row find it again by document type id instead of trusting an
 * old row number. setForeignKey binds the model to a record; until it has accepted an id, saveFile
 * and refreshFile send nothing.
 */
#include "gui/models/documents/documentslistmodel.h"

#include "core/db/foreignkey.h"
#include "core/network/httprequest.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <functional>

DocumentsListModel::DocumentsListModel(const QString &tableName, QObject *parent)
    : QAbstractListModel(parent)
    , m_tableName(tableName)
{
}

void DocumentsListModel::setForeignKey(const QString &table, const QString &id)
{
    // A refused id leaves the earlier binding in place, both the id and the files path.
    if (!DB::ForeignKey::isPathId(id))
        return;
    m_foreignKeyId = id;
    m_filesPath = QStringLiteral("%1/%2/files").arg(table, DB::ForeignKey::pathSegment(id));
}

void DocumentsListModel::setCountHidden(uint count)
{
    if (m_countHidden == count)
        return;
    m_countHidden = count;
    emit countHiddenChanged();
}

// Changes the flag alone: the rows stay as they are until the next select, unlike
// showOrHideHiddenDocumentType, which also reads the list again.
void DocumentsListModel::setShowHidden(bool show)
{
    if (m_showHidden == show)
        return;
    m_showHidden = show;
    emit showHiddenChanged();
}

int DocumentsListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant DocumentsListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rows.size())
        return {};
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case NameRole:
        return row.name;
    case DocumentTypeIdRole:
        return row.documentTypeId;
    case ExpirationDateRole:
        return row.expirationDate;
    case IssuedDateRole:
        return row.issuedDate;
    case FileIdRole:
        return row.fileId;
    case FileNameRole:
        return row.fileName;
    case HiddenRole:
        return row.hidden;
    default:
        return {};
    }
}

bool DocumentsListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // An equal value ends here without a signal, so refreshFile, which writes four fields in a
    // row, notifies views only about those that differ.
    if (data(index, role) == value)
        return false;
    if (index.isValid() && index.row() >= 0 && index.row() < m_rows.size()) {
        Row &row = m_rows[index.row()];
        switch (role) {
        case NameRole:
            row.name = value.toString();
            break;
        case ExpirationDateRole:
            row.expirationDate = value.toDate();
            break;
        case IssuedDateRole:
            row.issuedDate = value.toDate();
            break;
        case FileIdRole:
            row.fileId = value.toUInt();
            break;
        case FileNameRole:
            row.fileName = value.toString();
            break;
        case HiddenRole:
            row.hidden = value.toBool();
            break;
        default:
            break;
        }
    }
    emit dataChanged(index, index, {role});
    return true;
}

QHash<int, QByteArray> DocumentsListModel::roleNames() const
{
    return {
        {NameRole, "name"},          {DocumentTypeIdRole, "documentTypeId"}, {ExpirationDateRole, "expirationDate"},
        {IssuedDateRole, "issuedDate"}, {FileIdRole, "fileId"},             {FileNameRole, "fileName"},
        {HiddenRole, "hidden"},
    };
}

// Builds a row from one server object, both for select and for a newly created type. A type
// without files leaves the file fields at their defaults.
DocumentsListModel::Row DocumentsListModel::rowFrom(const QVariantMap &type)
{
    Row row;
    row.name = type.value(QStringLiteral("name")).toString();
    row.documentTypeId = type.value(QStringLiteral("id")).toUInt();
    row.hidden = type.value(QStringLiteral("hidden")).toBool();
    const QVariantList files = type.value(QStringLiteral("files")).toList();
    if (!files.isEmpty()) {
        // Only the first file of the array is taken; further ones do not reach the list.
        const QVariantMap file = files.constFirst().toMap();
        row.expirationDate = file.value(QStringLiteral("expiration")).toDate();
        row.issuedDate = file.value(QStringLiteral("issued")).toDate();
        row.fileId = file.value(QStringLiteral("id")).toUInt();
        row.fileName = file.value(QStringLiteral("name")).toString();
    }
    return row;
}

// Gives -1 when the type is not listed, for instance because it was removed or filtered out while
// a request was under way.
int DocumentsListModel::rowOf(uint documentTypeId) const
{
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i).documentTypeId == documentTypeId)
            return i;
    }
    return -1;
}

// Shared path of the calls that change types: done runs only on success, and a failure goes to the
// error signal instead. body is read during this call and not kept by the reply handler, so
// callers may pass the address of a local map.
void DocumentsListModel::send(const QByteArray &method, const QString &path, const QVariantMap *body,
                              std::function<void(const HttpResult &)> done)
{
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    // With this as the context object, Qt drops the connection when the model is destroyed, so a
    // late reply cannot reach a dead model.
    connect(request, &HttpRequest::finished, this, [this, done](const HttpResult &result) {
        if (result.isSuccess())
            done(result);
        else
            emit error(result.errorString());
    });
    // A method other than these three is sent as GET, and a body is then ignored.
    if (method == "POST")
        request->post(path, body ? HttpParams(*body) : HttpParams());
    else if (method == "PUT")
        request->put(path, body ? HttpParams(*body) : HttpParams());
    else if (method == "DELETE")
        request->deleteResource(path);
    else
        request->get(path);
}

void DocumentsListModel::select()
{
    const QString parent = DB::ForeignKey::pathSegment(m_foreignKeyId);
    // Without a record or a table there is no path to ask for, so finished(false) is emitted
    // before the call returns.
    if (parent.isEmpty() || m_tableName.isEmpty()) {
        emit finished(false);
        return;
    }
    // Numbers the request so that only the newest reply counts. If two calls get 1 and 2, the
    // reply to 1 finds m_selectSerial at 2 and is dropped without finished, whichever arrives
    // first.
    const quint64 serial = ++m_selectSerial;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this, serial](const HttpResult &result) {
        if (serial != m_selectSerial)
            return;
        // A failed read keeps the rows and the hidden count of the last good one.
        if (!result.isSuccess()) {
            emit finished(false);
            return;
        }
        beginResetModel();
        m_rows.clear();
        m_countHidden = 0;
        // Types carry their files as an array: read from the document itself.
        const QJsonDocument document = result.json;
        // The list may come as a bare array or under "items" in an object; a document of another
        // shape yields no types and so an empty list.
        QJsonArray types = document.isArray() ? document.array()
                                              : document.object().value(QStringLiteral("items")).toArray();
        for (const QJsonValue &value : types) {
            const Row row = rowFrom(value.toObject().toVariantMap());
            // Counted before the filter below, so the count covers types that get no row: of 5
            // types with 2 hidden, 3 rows are listed and the count is 2, unless hidden ones are
            // shown.
            if (row.hidden)
                ++m_countHidden;
            if (m_showHidden || !row.hidden)
                m_rows.append(row);
        }
        endResetModel();
        emit countHiddenChanged();
        emit finished(true);
    });
    request->get(QStringLiteral("%1/%2/documents/list").arg(m_tableName, parent));
}

// Covers the listed rows only, so files of hidden types are left out while those are not shown. An
// id of 0 stands for a type without a file.
QStringList DocumentsListModel::filesIdList() const
{
    QStringList ids;
    for (const Row &row : m_rows) {
        if (row.fileId != 0)
            ids << QString::number(row.fileId);
    }
    return ids;
}

void DocumentsListModel::saveFile(const QString &url, uint id)
{
    // 0 means the type has no file, so there is nothing to fetch and no error to report.
    if (id == 0)
        return;
    if (m_filesPath.isEmpty()) {
        emit error(tr("The documents are not bound to a record."));
        return;
    }
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this, url](const HttpResult &result) {
        if (!result.isSuccess()) {
            emit error(result.errorString());
            return;
        }
        // This does not open the file yet. The check for an empty reply comes before open, so an
        // existing file is not truncated when no content arrived.
        QFile file(url);
        // A failed write is reported: a user must never believe a file was saved.
        if (result.data.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(result.data) != result.data.size())
            emit error(tr("Can not write file '%1'").arg(QFileInfo(url).fileName()));
    });
    request->getMedia(QStringLiteral("%1/%2/file").arg(m_filesPath).arg(id), true);
}

void DocumentsListModel::createDocumentType(const QString &name)
{
    if (name.isEmpty())
        return;
    const QVariantMap body{{QStringLiteral("name"), name}};
    send("POST", m_tableName, &body, [this](const HttpResult &result) {
        const QVariantMap created = result.json.object().toVariantMap();
        if (created.isEmpty() || !created.contains(QStringLiteral("id"))) {
            // No row came back: the list is read again instead.
            select();
            return;
        }
        // The new type goes to the end; the next select puts the rows in the server's order.
        const int at = int(m_rows.size());
        beginInsertRows(QModelIndex(), at, at);
        m_rows.append(rowFrom(created));
        endInsertRows();
    });
}

void DocumentsListModel::removeDocumentType(uint id)
{
    // The row goes only after the server has confirmed the removal, so a refused one leaves the
    // list unchanged and emits error.
    send("DELETE", QStringLiteral("%1/%2").arg(m_tableName).arg(id), nullptr, [this, id](const HttpResult &) {
        const int row = rowOf(id);
        if (row < 0)
            return;
        beginRemoveRows(QModelIndex(), row, row);
        m_rows.removeAt(row);
        endRemoveRows();
        // The hidden count is the last list's: it changes with the next select.
    });
}

void DocumentsListModel::editDocumentType(uint id, const QString &name)
{
    const QVariantMap body{{QStringLiteral("name"), name}};
    send("PUT", QStringLiteral("%1/%2").arg(m_tableName).arg(id), &body, [this, id](const HttpResult &result) {
        const int row = rowOf(id);
        // The name shown is the one in the reply, not the one typed, so the row follows what the
        // server stored.
        if (row >= 0)
            setData(index(row), result.firstRow().value(QStringLiteral("name")).toString(), NameRole);
    });
}

void DocumentsListModel::hideDocumentType(uint id)
{
    setHidden(id, true);
}

void DocumentsListModel::showDocumentType(uint id)
{
    setHidden(id, false);
}

// Common to hiding and showing: the two differ in the last path segment and in how the count moves
// afterwards.
void DocumentsListModel::setHidden(uint id, bool hidden)
{
    const QVariantMap body;
    const QString path = QStringLiteral("%1/%2/%3").arg(m_tableName).arg(id).arg(hidden ? QStringLiteral("hide")
                                                                                         : QStringLiteral("show"));
    send("POST", path, &body, [this, id, hidden](const HttpResult &) {
        const int row = rowOf(id);
        // The list was read again meanwhile: it already tells the new state.
        if (row < 0)
            return;
        setData(index(row), hidden, HiddenRole);
        if (hidden) {
            ++m_countHidden;
            // With hidden types shown, the row stays and just carries the new flag. Otherwise it
            // has to leave the list: hiding one of 3 rows with a count of 2 leaves 2 rows and a
            // count of 3.
            if (!m_showHidden) {
                beginRemoveRows(QModelIndex(), row, row);
                m_rows.removeAt(row);
                endRemoveRows();
            }
        } else if (m_countHidden > 0) {
            // The guard above stops the count at 0, since it may have been reset by setCountHidden
            // in the meantime.
            --m_countHidden;
        }
        emit countHiddenChanged();
    });
}

void DocumentsListModel::showOrHideHiddenDocumentType()
{
    // The reply handler of select reads this flag when the answer arrives, so the rows change then
    // and not at this call.
    m_showHidden = !m_showHidden;
    select();
    emit showHiddenChanged();
}

void DocumentsListModel::refreshFile(uint id, int idx)
{
    if (idx < 0 || idx >= m_rows.size() || m_filesPath.isEmpty() || id == 0)
        return;
    // The type id is remembered in place of idx, because rows can move before the reply. If type 7
    // sits at row 4 and row 1 is removed meanwhile, rowOf finds it at row 3.
    const uint documentTypeId = m_rows.at(idx).documentTypeId;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this, documentTypeId](const HttpResult &result) {
        const int row = rowOf(documentTypeId);
        // A failed refresh is silent: the row keeps its old file data and no error is emitted.
        if (!result.isSuccess() || row < 0)
            return;
        const QVariantMap file = result.firstRow();
        const QModelIndex at = index(row);
        setData(at, file.value(QStringLiteral("expiration")).toDate(), ExpirationDateRole);
        setData(at, file.value(QStringLiteral("issued")).toDate(), IssuedDateRole);
        setData(at, file.value(QStringLiteral("id")).toUInt(), FileIdRole);
        setData(at, file.value(QStringLiteral("name")).toString(), FileNameRole);
    });
    request->get(QStringLiteral("%1/%2").arg(m_filesPath).arg(id));
}

#include "moc_documentslistmodel.cpp"
