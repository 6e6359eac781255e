#include "gui/models/files/photoshttpmodel.h"

#include "core/db/foreignkey.h"
#include "core/network/httpmanager.h"
#include "core/network/httprequest.h"
#include "gui/models/edit/editmodel.h"
#include "gui/models/tables/columnsmodel.h"
#include "gui/models/tables/sqltablecolumn.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>

namespace {

constexpr int kPhotoChangedAction = 1141;

} // namespace

bool isSupportedPhoto(const QByteArray &data)
{
    const QString suffix = QMimeDatabase().mimeTypeForData(data).preferredSuffix();
    return !suffix.isEmpty() && QStringLiteral("*.jpg *.jpeg *.png").contains(suffix);
}

PhotosHttpModel::PhotosHttpModel(const QString &tableName, QObject *parent)
    : HttpTableListModel(tableName, parent)
    , m_cameraFeature(EditModel::hasCamera())
{
    constexpr int flags = SqlTableColumn::Sortable | SqlTableColumn::ShownByDefault;
    auto *columns = new ColumnsModel;
    columns->append(new SqlTableColumn(0, tr("ID"), QStringLiteral("id"), 50, flags, Qt::AlignLeft, SqlTableColumn::None, 2));
    columns->append(new SqlTableColumn(1, tr("Format"), QStringLiteral("format"), 50, flags, Qt::AlignLeft,
                                       SqlTableColumn::None, 2));
    initColumns(columns);
    if (HttpManager *manager = HttpManager::instance())
        connect(manager, &HttpManager::newEvent, this, &PhotosHttpModel::handleEvents);
}

bool PhotosHttpModel::isSupportedPhoto(const QByteArray &data)
{
    return ::isSupportedPhoto(data);
}

void PhotosHttpModel::initColumns(ColumnsModel *columns)
{
    setColumns(columns, tableName(), true);
    setTableName(tableName());
    setLimitCount(25);
}

void PhotosHttpModel::setForeignKey(const QString &table, const QString &id)
{
    setParentRecord(table, id, QStringLiteral("photos"));
}

void PhotosHttpModel::setViewEnabled(bool enabled)
{
    if (m_viewEnabled == enabled)
        return;
    m_viewEnabled = enabled;
    emit viewEnabledChanged();
}

QVariant PhotosHttpModel::data(const QModelIndex &index, int role) const
{
    const int typeRole = IdRole + m_photoColumn + 1;
    if (role >= IdRole && role <= typeRole) {
        if (!index.isValid() || index.row() >= rowCount())
            return {};
        if (role == typeRole)
            return int(modelType());
        const QList<QVariant> row = rowData(index.row());
        if (role == IdRole + m_photoColumn) {
            const auto thumbnail = m_thumbnails.constFind(row.value(0).toString());
            return thumbnail == m_thumbnails.constEnd() ? QVariant() : QVariant(*thumbnail);
        }
        const int position = role - IdRole;
        return position < row.size() ? row.at(position) : QVariant();
    }
    return HttpTableListModel::data(index, role);
}

QHash<int, QByteArray> PhotosHttpModel::roleNames() const
{
    QHash<int, QByteArray> names = HttpTableListModel::roleNames();
    names.insert(IdRole, "photoId");
    names.insert(FormatRole, "format");
    names.insert(PhotoRole, "photo");
    names.insert(TypeRole, "type");
    return names;
}

QString PhotosHttpModel::photoPath(const QString &id, const QString &suffix)
{
    const QString segment = DB::ForeignKey::pathSegment(id);
    if (segment.isEmpty() || path().isEmpty()) {
        emit error(tr("The photo id '%1' is not valid.").arg(id));
        return {};
    }
    return path() + QLatin1Char('/') + segment + suffix;
}

void PhotosHttpModel::addLocalPhoto(const QString &url)
{
    QString name;
    QByteArray data;
    if (!readLocalFile(url, name, data))
        return;
    addPhoto(name, data);
}

void PhotosHttpModel::addPhoto(const QString &fileName, const QByteArray &data)
{
    if (!::isSupportedPhoto(data)) {
        emit error(tr("Not supported photo format"));
        return;
    }
    if (path().isEmpty()) {
        emit error(tr("The table has no parent record."));
        return;
    }
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        if (!result.isSuccess()) {
            emit error(result.errorString());
            return;
        }
        emit fileAdded(result.firstRow().value(QStringLiteral("id")).toUInt());
        select();
    });
    request->multipart(path(), {{fileName, data}}, HttpParams(), true, QStringLiteral("file"));
}

void PhotosHttpModel::addPhotos(const QList<QUrl> &urls)
{
    for (const QUrl &url : urls)
        addLocalPhoto(url.isLocalFile() ? url.toLocalFile() : url.toString());
}

void PhotosHttpModel::deletePhoto(const QString &id)
{
    const QString target = photoPath(id);
    if (target.isEmpty())
        return;
    deleteAndSelect(target);
}

void PhotosHttpModel::savePhoto(const QString &id, const QString &fileName)
{
    const QString target = photoPath(id, QStringLiteral("/photo"));
    if (target.isEmpty())
        return;
    downloadMedia(target, fileName);
}

void PhotosHttpModel::handleResult(HttpResult result)
{
    processList(result);
}

void PhotosHttpModel::processList(HttpResult result)
{
    const bool current = isCurrentPath(m_requestPath);
    HttpTableListModel::processList(result);
    if (!current || !result.isSuccess())
        return;
    // Thumbnails of an earlier load are dropped with it.
    ++m_listSerial;
    m_thumbnails.clear();
    for (int row = 0; row < rowCount(); ++row)
        requestThumbnail(rowData(row).value(0).toString());
}

void PhotosHttpModel::requestThumbnail(const QString &id, bool preferCache)
{
    bool decimal = false;
    const qint64 number = id.toLongLong(&decimal);
    if (!decimal || number <= 0)
        return;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    const quint64 serial = m_listSerial;
    connect(request, &HttpRequest::finished, this,
            [this, serial, id](const HttpResult &result) { onThumbnailLoaded(serial, id, result); });
    request->getMedia(QStringLiteral("%1/%2/photoThumb").arg(path()).arg(number), preferCache);
}

void PhotosHttpModel::onThumbnailLoaded(quint64 listSerial, const QString &id, const HttpResult &result)
{
    if (listSerial != m_listSerial)
        return;
    if (!result.isSuccess()) {
        emit error(result.errorString());
        return;
    }
    m_thumbnails.insert(id, result.data);
    for (int row : rowsOf(id))
        emit dataChanged(index(row, 0), index(row, 0), {IdRole + m_photoColumn});
}

QList<int> PhotosHttpModel::rowsOf(const QString &id) const
{
    QList<int> rows;
    for (int row = 0; row < rowCount(); ++row) {
        if (rowData(row).value(0).toString() == id)
            rows.append(row);
    }
    return rows;
}

void PhotosHttpModel::handleEvents(int action, QVariantMap data)
{
    if (action != kPhotoChangedAction || path().isEmpty())
        return;
    const QString url = data.value(QStringLiteral("url")).toString();
    const QString id = data.value(QStringLiteral("id")).toString();
    if (id.isEmpty() || !url.contains(path()))
        return;
    // The photo changed: its cached thumbnail is stale.
    if (!rowsOf(id).isEmpty())
        requestThumbnail(id, false);
}

#include "moc_photoshttpmodel.cpp"
