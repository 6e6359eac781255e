#include "gui/models/files/fileslisthttpmodel.h"

#include "core/db/foreignkey.h"
#include "core/network/httprequest.h"
#include "gui/models/edit/editmodel.h"
#include "gui/tools/documents/printengine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

#include <memory>

namespace {

// The text after the last slash or backslash.
QString lastPart(const QString &name)
{
    return name.mid(qMax(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\'))) + 1);
}

} // namespace

FilesListHttpModel::FilesListHttpModel(const QString &tableName, QObject *parent)
    : HttpTableListModel(tableName, parent)
    , m_printerAvailable(PrintEngine::instance()->printerAvailable())
    , m_cameraFeature(EditModel::hasCamera())
{
}

void FilesListHttpModel::initColumns(ColumnsModel *columns)
{
    setColumns(columns, tableName(), true);
    setDefaultSort(QStringLiteral("date"), Qt::DescendingOrder);
    setTableName(tableName());
    setLimitCount(25);
}

void FilesListHttpModel::setForeignKey(const QString &table, const QString &id)
{
    setParentRecord(table, id, QStringLiteral("files"));
}

void FilesListHttpModel::setViewEnabled(bool enabled)
{
    if (m_viewEnabled == enabled)
        return;
    m_viewEnabled = enabled;
    emit viewEnabledChanged();
}

void FilesListHttpModel::setPrintEnabled(bool enabled)
{
    if (m_printEnabled == enabled)
        return;
    m_printEnabled = enabled;
    emit printEnabledChanged();
}

void FilesListHttpModel::setWaitForFile(bool wait)
{
    m_waitForFile.setValue(wait);
}

QString FilesListHttpModel::filePath(const QString &id, const QString &suffix)
{
    const QString segment = DB::ForeignKey::pathSegment(id);
    if (segment.isEmpty() || path().isEmpty()) {
        emit error(tr("The file id '%1' is not valid.").arg(id));
        return {};
    }
    return path() + QLatin1Char('/') + segment + suffix;
}

void FilesListHttpModel::addLocalFile(const QString &url)
{
    QString name;
    QByteArray data;
    if (!readLocalFile(url, name, data))
        return;
    upload(name, data, HttpParams());
}

void FilesListHttpModel::addFile(const QString &fileName, const QByteArray &filePath, const HttpParams &extraParams)
{
    upload(fileName, filePath, extraParams);
}

void FilesListHttpModel::addFile(const QString &fileName, const QByteArray &filePath)
{
    upload(fileName, filePath, HttpParams());
}

void FilesListHttpModel::upload(const QString &fileName, const QByteArray &data, const HttpParams &fields)
{
    if (path().isEmpty()) {
        emit fileUploadError(tr("%1: %2").arg(fileName, tr("The table has no parent record.")));
        return;
    }
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this, fileName](const HttpResult &result) {
        if (!result.isSuccess()) {
            emit fileUploadError(tr("%1: %2").arg(fileName, result.errorString()));
            return;
        }
        emit fileAdded(result.firstRow().value(QStringLiteral("id")).toUInt());
        select();
    });
    request->multipart(path(), {{fileName, data}}, fields, true, QStringLiteral("file"));
}

void FilesListHttpModel::deleteFile(const QString &id)
{
    const QString target = filePath(id);
    if (target.isEmpty())
        return;
    deleteAndSelect(target);
}

void FilesListHttpModel::saveFile(const QString &id, const QString &fileName)
{
    const QString target = filePath(id, QStringLiteral("/file"));
    if (target.isEmpty())
        return;
    downloadMedia(target, fileName);
}

void FilesListHttpModel::printFile(const QByteArray &fileData)
{
    setPrintEnabled(false);
    PrintEngine *engine = PrintEngine::instance();
    disconnect(engine, nullptr, this, nullptr);
    m_printTask = engine->print(fileData);
    const uint task = m_printTask;
    connect(engine, &PrintEngine::started, this, [this, task](uint taskId) {
        if (taskId == task)
            setPrintEnabled(true);
    });
    connect(engine, &PrintEngine::finished, this, [this, task](uint taskId, bool success) {
        if (taskId != task)
            return;
        setPrintEnabled(true);
        if (!success)
            emit error(tr("Printing failed!"));
    });
}

void FilesListHttpModel::sendFile(const QString &id)
{
    const QString target = filePath(id, QStringLiteral("/file"));
    if (target.isEmpty())
        return;
    setWaitForFile(true);
    // Released with the reply handler: waitForFile ends once the reply is handled.
    const auto guard = std::shared_ptr<void>(nullptr, [model = QPointer<FilesListHttpModel>(this)](void *) {
        if (model)
            model->setWaitForFile(false);
    });
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this, target, guard](const HttpResult &result) {
        if (result.isSuccess())
            emit addUrl(result.fileName, target, result.contentLength);
        else
            emit error(result.errorString());
    });
    request->head(target);
}

void FilesListHttpModel::exportFiles(const QString &dir)
{
    // The folder as a path, also when a dialog hands it over as a "file:" URL.
    const QUrl url(dir);
    const QString folder = url.isLocalFile() ? url.toLocalFile() : dir;
    m_exportFolder = folder;
    m_exportErrors.clear();
    m_progressValue = 0;
    emit progressValueChanged();
    const int nameColumn = visualColumn(QStringLiteral("name"));
    if (nameColumn < 0 || rowCount() == 0) {
        m_exportRunning = true;
        finishExport();
        return;
    }
    ++m_exportSerial;
    m_downloading = false;
    m_exportEntries.clear();
    // The checked files, or every file when none is checked.
    const bool someChecked = hasCheckedRows();
    for (int row = 0; row < rowCount(); ++row) {
        if (someChecked && !isChecked(row))
            continue;
        const QString name = value(row, QStringLiteral("name")).toString();
        m_exportEntries.append({name, QStringLiteral("%1/%2").arg(folder, lastPart(name)), rowId(row, true)});
    }
    m_progressMaximum = int(m_exportEntries.size());
    m_cancelled = false;
    m_exportRunning = true;
    emit progressMaximumChanged();
    exportNext();
}

void FilesListHttpModel::exportNext()
{
    if (m_progressValue >= m_exportEntries.size() || m_cancelled) {
        finishExport();
        return;
    }
    const int index = m_progressValue;
    const ExportEntry &entry = m_exportEntries.at(index);
    const QString segment = DB::ForeignKey::pathSegment(entry.id);
    if (segment.isEmpty()) {
        HttpResult refused;
        refused.error = tr("The file id '%1' is not valid.").arg(entry.id);
        refused.status = -1;
        onExportDownloaded(m_exportSerial, index, refused);
        return;
    }
    m_downloading = true;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    const quint64 serial = m_exportSerial;
    connect(request, &HttpRequest::finished, this, [this, serial, index](const HttpResult &result) {
        onExportDownloaded(serial, index, result);
    });
    request->getMedia(QStringLiteral("%1/%2/file").arg(path(), segment), true);
}

void FilesListHttpModel::onExportDownloaded(quint64 exportSerial, int index, const HttpResult &result)
{
    if (exportSerial != m_exportSerial || index >= m_exportEntries.size())
        return;
    m_downloading = false;
    ++m_progressValue;
    emit progressValueChanged();

    const ExportEntry entry = m_exportEntries.at(index);
    if (result.isSuccess()) {
        const QString fileName = lastPart(entry.name);
        const bool named = !fileName.isEmpty() && fileName != QLatin1String(".") && fileName != QLatin1String("..");
        if (!named || !writeWhole(availableCopyName(entry.targetPath), result.data))
            m_exportErrors.append(tr("%1: error opening file for writing with ID %2.").arg(entry.name, entry.id));
    } else {
        m_exportErrors.append(result.errorString());
    }

    if (m_cancelled || m_progressValue >= m_progressMaximum)
        finishExport();
    else
        exportNext();
}

void FilesListHttpModel::finishExport()
{
    // A download in flight ends the export when its reply has been handled.
    if (!m_exportRunning || m_downloading)
        return;
    m_exportRunning = false;
    if (!m_exportErrors.isEmpty())
        emit exportFilesError(m_exportErrors.join(QLatin1Char('\n')));
    else if (!m_cancelled && !m_exportEntries.isEmpty())
        emit filesExported(int(m_exportEntries.size()), QDir::toNativeSeparators(m_exportFolder));
    emit finished();
}

void FilesListHttpModel::cancel()
{
    m_cancelled = true;
    finishExport();
}

QString FilesListHttpModel::availableCopyName(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return info.absoluteFilePath();
    const QString folder = info.absolutePath();
    const QString base = info.completeBaseName();
    const QString suffix = info.suffix();
    for (int n = 1;; ++n) {
        const QString label = n == 1 ? QStringLiteral("Copy") : QStringLiteral("Copy (%1)").arg(n);
        const QString candidate = QStringLiteral("%1/%2 - %3.%4").arg(folder, base, label, suffix);
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

#include "moc_fileslisthttpmodel.cpp"
