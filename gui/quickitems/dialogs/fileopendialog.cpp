#include "gui/quickitems/dialogs/fileopendialog.h"

FileOpenDialog::FileOpenDialog(QQuickItem *parent)
    : FileDialogItem(parent)
{
}

void FileOpenDialog::setFileMode(uint fileMode)
{
    if (m_fileMode == fileMode)
        return;
    m_fileMode = fileMode;
    emit fileModeChanged();
}

void FileOpenDialog::prepareOptions(FileDialogOptions &options) const
{
    options.fileMode = static_cast<FileDialogOptions::FileMode>(m_fileMode);
    options.acceptMode = FileDialogOptions::AcceptOpen;
    options.startAt(folderAsSet(), fileName());
}

void FileOpenDialog::filesChosen(const QList<QUrl> &files)
{
    QStringList paths;
    for (const QUrl &file : files)
        paths.append(file.toLocalFile());
    if (m_fileNames == paths)
        return;
    m_fileNames = paths;
    emit fileNamesChanged();
}

#include "moc_fileopendialog.cpp"
