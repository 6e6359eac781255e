#include "gui/quickitems/dialogs/filedialogoptions.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// A local folder that is not there (no Downloads or Documents on a fresh account)
// would leave the dialog nowhere and a save in it failing: the home folder stands in.
QUrl existingOrHome(const QUrl &folder)
{
    if (folder.isLocalFile() && !QFileInfo(folder.toLocalFile()).isDir())
        return QUrl::fromLocalFile(QDir::homePath());
    return folder;
}

} // namespace

QUrl FileDialogOptions::folderOrDownloads(const QUrl &folder)
{
    if (folder.isValid())
        return existingOrHome(folder);
    return existingOrHome(QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation)));
}

QString FileDialogOptions::withRequiredSuffix(const QString &path, const QStringList &suffixes)
{
    if (suffixes.isEmpty() || QFileInfo(path).fileName().isEmpty())
        return path;
    for (const QString &suffix : suffixes) {
        if (path.endsWith(QLatin1Char('.') + suffix, Qt::CaseInsensitive))
            return path;
    }
    return path + QLatin1Char('.') + suffixes.first();
}

void FileDialogOptions::startAt(const QUrl &folder, const QString &fileName)
{
    const QUrl start = folderOrDownloads(folder);
    // Nothing proposed: the dialog opens inside the start folder, its name box empty.
    if (fileName.isEmpty()) {
        initialDirectory = start;
        initiallySelectedFiles.clear();
        return;
    }
    QString path = QDir(start.toLocalFile()).absoluteFilePath(fileName);
    // A proposed name in a folder that is gone is proposed in the start folder instead.
    if (start.isLocalFile() && !QFileInfo(path).absoluteDir().exists())
        path = QDir(start.toLocalFile()).absoluteFilePath(QFileInfo(fileName).fileName());
    initialDirectory = QUrl::fromLocalFile(QFileInfo(path).absolutePath());
    initiallySelectedFiles = {QUrl::fromLocalFile(path)};
}

#include "moc_filedialogoptions.cpp"
