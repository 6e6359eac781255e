#include "gui/models/files/basefilemodel.h"

#include "core/network/httprequest.h"

#include <QFile>
#include <QFileInfo>

BaseFileModel::BaseFileModel(const QString &foreignTable, QObject *parent)
    : BaseFileModel(QStringLiteral("qrc:///qml/pages/edit/FilePage.qml"), foreignTable, parent)
{
}

BaseFileModel::BaseFileModel(const QString &viewSource, const QString &foreignTable, QObject *parent)
    : EditModel(viewSource, parent)
    , m_foreignTable(foreignTable)
{
}

void BaseFileModel::setFileData(const QByteArray &data)
{
    if (m_fileData == data)
        return;
    m_fileData = data;
    emit dataChanged();
}

void BaseFileModel::setComment(const QString &comment)
{
    if (m_comment == comment)
        return;
    m_comment = comment;
    emit dataChanged();
}

void BaseFileModel::setFileName(const QString &name)
{
    if (m_fileName == name)
        return;
    m_fileName = name;
    if (!m_fileData.isEmpty() && (isNew() || m_loadNewFile)) {
        m_fileData.clear();
        emit dataChanged();
    }
    emit fileNameChanged();
}

void BaseFileModel::setExpirationDate(const QDate &date)
{
    if (m_expirationDate == date)
        return;
    m_expirationDate = date;
    emit dataChanged();
}

void BaseFileModel::setForeignKey(const QString &key)
{
    if (m_foreignKey.text() == key)
        return;
    m_foreignKey = key;
    emit dataChanged();
}

void BaseFileModel::setLoadNewFile(bool load)
{
    if (m_loadNewFile == load)
        return;
    m_loadNewFile = load;
    emit dataChanged();
}

bool BaseFileModel::showExpirationDate() const
{
    static const QStringList withExpiration{
        QStringLiteral("carriers"), QStringLiteral("companies"), QStringLiteral("customers"), QStringLiteral("trailers"),
        QStringLiteral("trucks"),   QStringLiteral("drivers"),   QStringLiteral("vendors"),
    };
    return withExpiration.contains(m_foreignTable);
}

QString BaseFileModel::filesPath(bool withId) const
{
    const QString owner = DB::ForeignKey::pathSegment(m_foreignKey.text());
    if (owner.isEmpty() || m_foreignTable.isEmpty())
        return {};
    const QString collection = QStringLiteral("%1/%2/files/").arg(m_foreignTable, owner);
    if (!withId)
        return collection;
    const QString id = DB::ForeignKey::pathSegment(itemId());
    return id.isEmpty() ? QString() : collection + id;
}

void BaseFileModel::validate()
{
    if (!isNew()) {
        emit validated(true);
        return;
    }
    // The bytes to send when the caller supplied them, else the local file's.
    const QFileInfo file(m_fileName);
    const qint64 size = !m_fileData.isEmpty() ? m_fileData.size() : (file.isFile() ? file.size() : 0);
    emit validated(checkFileSize(size));
}

void BaseFileModel::clearData()
{
    setFileName(QString());
    m_fileData.clear();
    m_comment.clear();
    m_expirationDate = QDate();
    clearFileData();
    emit dataChanged();
}

void BaseFileModel::loadExisting()
{
    requestRecord({.path = filesPath(true),
                   .invalidText = tr("The file cannot be read: its record id is not valid."),
                   .read = [this] { readRecord(); },
                   .reportInvalid = true});
}

void BaseFileModel::readRecord()
{
    m_comment = recordData.value(QStringLiteral("comments")).toString();
    setFileName(recordData.value(QStringLiteral("name")).toString());
    if (showExpirationDate())
        m_expirationDate = recordData.value(QStringLiteral("expiration")).toDate();
    readFileFields(recordData);
}

QVariantMap BaseFileModel::fileFields()
{
    QVariantMap fields{{QStringLiteral("comments"), m_comment}};
    if (showExpirationDate())
        fields.insert(QStringLiteral("expiration"), m_expirationDate);
    return fields;
}

void BaseFileModel::saveItem()
{
    const QVariantMap fields = fileFields();
    const bool upload = isNew() || m_loadNewFile;
    const QString target = filesPath(!upload);
    if (target.isEmpty()) {
        setErrorText(tr("The file cannot be saved: its record id is not valid."));
        emit error(tr("The file cannot be saved: its record id is not valid."));
        emit saved(false);
        return;
    }
    QByteArray data = m_fileData;
    if (upload && data.isEmpty()) {
        QFile file(m_fileName);
        // A folder opens but reads nothing: it is refused like a missing file.
        if (QFileInfo(m_fileName).isDir() || !file.open(QIODevice::ReadOnly)) {
            setErrorText(tr("Can not open file!"));
            emit saved(false);
            return;
        }
        data = file.readAll();
        file.close();
        if (data.isEmpty()) {
            setErrorText(tr("Unable to upload empty file"));
            emit saved(false);
            return;
        }
    }
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this,
            [this, upload](const HttpResult &result) { processSave(upload, result); });
    if (upload)
        request->multipart(target, {{m_fileName, data}}, HttpParams(fields), true, QStringLiteral("file"));
    else
        request->put(target, HttpParams(fields));
}

void BaseFileModel::processSave(bool upload, const HttpResult &result)
{
    if (result.isSuccess()) {
        if (upload)
            setItemId(result.firstRow().value(QStringLiteral("id")).toString());
        m_loadNewFile = false;
    } else {
        setErrorText(result.errorString());
    }
    emit saved(result.isSuccess());
}

#include "moc_basefilemodel.cpp"
