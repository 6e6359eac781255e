/*
 * Loads, edits and saves one inspection record, whose path runs through the unit's collection and
 * id, so the unit id has to be set before a load or a save. Every new file name goes out through
 * fileNameChanged, and the queued takeFileName then decides whether the next save carries a file.
 * The validation and the save both rely on that flag. A save ends either in saved(false), before
 * any request is made, or in saveFinished when the reply arrives.
 */
#include "gui/models/trucks/unitinspectionmodel.h"

#include "core/datetime/datehelper.h"
#include "core/network/httprequest.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/tables/celltextregistry.h"

#include <QFile>
#include <QFileInfo>
#include <QVariantMap>

#include <algorithm>

UnitInspectionModel::UnitInspectionModel(const QString &viewSource, const QString &collection,
                                         const QString &unitKey, const QString &readingKey, const QMetaEnum &types,
                                         QObject *parent)
    : EditModel(viewSource, parent)
    , m_typesModel(new ComboBoxListModel(this))
    , m_collection(collection)
    , m_unitKey(unitKey)
    , m_readingKey(readingKey)
    , m_types(types)
{
    // Queued: a name just read from the server is compared with the stored name
    // that the load sets right after announcing it.
    connect(this, &UnitInspectionModel::fileNameChanged, this, &UnitInspectionModel::takeFileName,
            Qt::QueuedConnection);
}

// Runs one event loop turn after the name was set, so fileChanged() still gives the old answer
// until then. A load that brings "a.pdf" compares it with the stored "a.pdf" and clears the flag;
// choosing "/tmp/b.pdf" afterwards sets it. With no stored name the flag is set even for an empty
// name, which is why its readers also test m_fileName.
void UnitInspectionModel::takeFileName(const QString &fileName)
{
    m_fileChanged = m_loadedFileName.isEmpty() || m_loadedFileName != fileName;
}

void UnitInspectionModel::setFileName(const QString &fileName)
{
    if (m_fileName == fileName)
        return;
    m_fileName = fileName;
    emit fileNameChanged(m_fileName);
}

void UnitInspectionModel::setComment(const QString &comment)
{
    assignField(m_comment, comment);
}

void UnitInspectionModel::setDate(const QDateTime &date)
{
    assignField(m_date, date);
}

void UnitInspectionModel::setUnitId(const QString &id)
{
    assignIdField(m_unitId, id);
}

void UnitInspectionModel::setReading(int reading)
{
    assignField(m_reading, reading);
}

void UnitInspectionModel::setType(int type)
{
    assignField(m_type, type);
}

// Leaves the unit id alone, so the unit set by the opener survives the reset.
void UnitInspectionModel::clearData()
{
    m_fileName.clear();
    emit fileNameChanged(m_fileName);
    m_reading = 0;
    m_type = 0;
    m_loadedFileName.clear();
    m_comment.clear();
    m_date = DateHelper::currentServerDateTime();
    emit dataChanged();
}

QString UnitInspectionModel::path(const QString &id)
{
    return childPath(m_collection, m_unitId.text(), QStringLiteral("inspections"), id,
                     tr("The inspection cannot be reached: its unit is not set."),
                     tr("The inspection cannot be reached: its record id is not valid."));
}

void UnitInspectionModel::loadExisting()
{
    requestRecord({.path = path(itemId()), .read = [this] {
                       const QVariantMap &row = recordData;
                       m_comment = row.value(QStringLiteral("comments")).toString();
                       m_reading = row.value(m_readingKey).toInt();
                       m_fileName = row.value(QStringLiteral("fileName")).toString();
                       emit fileNameChanged(m_fileName);
                       m_loadedFileName = m_fileName;
                       m_date = row.value(QStringLiteral("date")).toDateTime();
                       // An unknown name shows the blank row, which the page will not save.
                       m_type = std::max(
                           0, CellTextRegistry::exactKeyValue(m_types, row.value(QStringLiteral("type")).toString()));
                   }});
}

// An unchanged name is the server's, not a local path, so there is no size to check and the answer
// is true at once.
void UnitInspectionModel::validate()
{
    if (m_fileChanged && !m_fileName.isEmpty())
        emit validated(checkFileSize(QFileInfo(m_fileName).size()));
    else
        emit validated(true);
}

void UnitInspectionModel::saveItem()
{
    // The collection path is tried first, and a failure skips the record path, so only one of
    // path()'s two error texts can apply. For a new record the empty record path is expected and
    // is no failure.
    const QString collection = path(QString());
    const QString record = isNew() || collection.isEmpty() ? QString() : path(itemId());
    if (collection.isEmpty() || (!isNew() && record.isEmpty())) {
        emit saved(false);
        return;
    }
    QMap<QString, QVariant> files;
    if (m_fileChanged && !m_fileName.isEmpty()) {
        QFile file(m_fileName);
        if (!file.open(QIODevice::ReadOnly)) {
            setErrorText(tr("Can not open file!"));
            emit saved(false);
            return;
        }
        files.insert(m_fileName, file.readAll());
    }
    // valueToKey gives null for a number that is not in the enumeration; the type is then sent as
    // an empty string.
    const char *typeName = m_types.valueToKey(m_type);
    const HttpParams fields(QVariantMap{
        {m_unitKey, QVariant::fromValue(m_unitId)},
        {QStringLiteral("comments"), m_comment},
        {QStringLiteral("date"), m_date},
        {m_readingKey, m_reading},
        {QStringLiteral("type"), typeName ? QString::fromLatin1(typeName) : QString()},
    });
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, &UnitInspectionModel::saveFinished, Qt::QueuedConnection);
    request->multipart(isNew() ? collection : record, files, fields, isNew());
}

#include "moc_unitinspectionmodel.cpp"
