#include "gui/quickitems/dialogs/filedialogoptions.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QUrl FileDialogOptions::folderOrDownloads(const QUrl &folder)
{
    if (folder.isValid())
        return folder;
    return QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation));
}

void FileDialogOptions::startAt(const QUrl &folder, const QString &fileName)
{
    const QUrl start = folderOrDownloads(folder);
    const QString path = QDir(start.toLocalFile()).absoluteFilePath(fileName);
    initialDirectory = fileName.isEmpty() ? start : QUrl::fromLocalFile(QFileInfo(path).absolutePath());
    initiallySelectedFiles = {QUrl::fromLocalFile(path)};
}

#include "moc_filedialogoptions.cpp"
