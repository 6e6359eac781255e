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

void FileDialogOptions::startAt(const QUrl &folder, const QString &fileName)
{
    const QUrl start = folderOrDownloads(folder);
    QString path = QDir(start.toLocalFile()).absoluteFilePath(fileName);
    // A proposed name in a folder that is gone is proposed in the start folder instead.
    if (!fileName.isEmpty() && start.isLocalFile() && !QFileInfo(path).absoluteDir().exists())
        path = QDir(start.toLocalFile()).absoluteFilePath(QFileInfo(fileName).fileName());
    initialDirectory = fileName.isEmpty() ? start : QUrl::fromLocalFile(QFileInfo(path).absolutePath());
    initiallySelectedFiles = {QUrl::fromLocalFile(path)};
}

#include "moc_filedialogoptions.cpp"
