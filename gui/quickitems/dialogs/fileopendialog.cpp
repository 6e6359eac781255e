#include "gui/quickitems/dialogs/fileopendialog.h"

#include "gui/quickitems/dialogs/filedialogbackend.h"

FileOpenDialog::FileOpenDialog(QQuickItem *parent)
    : QQuickItem(parent)
    , m_dialog(FileDialogBackend::create())
{
    if (m_dialog) {
        connect(m_dialog, &FileDialogBackend::accept, this, &FileOpenDialog::accept);
        connect(m_dialog, &FileDialogBackend::reject, this, &FileOpenDialog::reject);
    }
}

FileOpenDialog::~FileOpenDialog()
{
    if (!m_dialog)
        return;
    if (m_visible)
        m_dialog->hide();
    // The page may go away from inside one of the dialog's own signals.
    m_dialog->deleteLater();
}

QUrl FileOpenDialog::folder() const
{
    return FileDialogOptions::folderOrDownloads(m_folder);
}

void FileOpenDialog::setFolder(const QUrl &folder)
{
    if (m_folder == folder)
        return;
    m_folder = folder;
    emit folderChanged();
}

void FileOpenDialog::setFileName(const QString &fileName)
{
    if (m_fileName == fileName)
        return;
    m_fileName = fileName;
    emit fileNameChanged();
}

void FileOpenDialog::setTitle(const QString &title)
{
    if (m_title == title)
        return;
    m_title = title;
    emit titleChanged();
}

void FileOpenDialog::setNameFilters(const QStringList &nameFilters)
{
    if (m_nameFilters == nameFilters)
        return;
    m_nameFilters = nameFilters;
    emit nameFiltersChanged();
}

void FileOpenDialog::setFileMode(uint fileMode)
{
    if (m_fileMode == fileMode)
        return;
    m_fileMode = fileMode;
    emit fileModeChanged();
}

void FileOpenDialog::open()
{
    if (!m_dialog || m_visible)
        return;

    m_options.fileMode = static_cast<FileDialogOptions::FileMode>(m_fileMode);
    m_options.acceptMode = FileDialogOptions::AcceptOpen;
    m_options.windowTitle = m_title;
    m_options.nameFilters = m_nameFilters;
    m_options.startAt(m_folder, m_fileName);

    m_visible = m_dialog->showFor(this, m_options, m_modality);
}

void FileOpenDialog::close()
{
    if (!m_dialog)
        return;
    m_dialog->hide();
    m_visible = false;
}

void FileOpenDialog::accept()
{
    if (!m_dialog)
        return;
    m_dialog->hide();
    m_visible = false;
    const QList<QUrl> files = m_dialog->selectedFiles();
    if (!files.isEmpty()) {
        if (m_fileUrl != files.first()) {
            m_fileUrl = files.first();
            emit fileUrlChanged();
        }
        setFileName(files.first().toLocalFile());
        QStringList paths;
        for (const QUrl &file : files)
            paths.append(file.toLocalFile());
        if (m_fileNames != paths) {
            m_fileNames = paths;
            emit fileNamesChanged();
        }
    }
    emit accepted();
}

void FileOpenDialog::reject()
{
    if (!m_dialog)
        return;
    m_dialog->hide();
    m_visible = false;
    emit rejected();
}
