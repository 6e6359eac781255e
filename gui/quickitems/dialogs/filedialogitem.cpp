#include "gui/quickitems/dialogs/filedialogitem.h"

#include "gui/quickitems/dialogs/filedialogbackend.h"

#include <QQuickWindow>

FileDialogItem::FileDialogItem(QQuickItem *parent)
    : QQuickItem(parent)
    , m_dialog(FileDialogBackend::create())
{
    if (m_dialog) {
        connect(m_dialog, &FileDialogBackend::accept, this, &FileDialogItem::accept);
        connect(m_dialog, &FileDialogBackend::reject, this, &FileDialogItem::reject);
    }
}

FileDialogItem::~FileDialogItem()
{
    if (!m_dialog)
        return;
    if (m_visible)
        m_dialog->hide();
    // The page may go away from inside one of the dialog's own signals.
    m_dialog->deleteLater();
}

QUrl FileDialogItem::folder() const
{
    return FileDialogOptions::folderOrDownloads(m_folder);
}

void FileDialogItem::setFolder(const QUrl &folder)
{
    if (m_folder == folder)
        return;
    m_folder = folder;
    emit folderChanged();
}

void FileDialogItem::setFileName(const QString &fileName)
{
    if (m_fileName == fileName)
        return;
    m_fileName = fileName;
    fileNameSet(fileName);
    emit fileNameChanged();
}

void FileDialogItem::setTitle(const QString &title)
{
    if (m_title == title)
        return;
    m_title = title;
    emit titleChanged();
}

void FileDialogItem::setNameFilters(const QStringList &nameFilters)
{
    if (m_nameFilters == nameFilters)
        return;
    m_nameFilters = nameFilters;
    emit nameFiltersChanged();
}

void FileDialogItem::open()
{
    if (!m_dialog || m_visible)
        return;

    prepareOptions(m_options);
    m_options.windowTitle = m_title;
    m_options.nameFilters = m_nameFilters;

    m_visible = m_dialog->showFor(this, m_options, m_modality);
}

void FileDialogItem::close()
{
    hideDialog();
}

void FileDialogItem::accept()
{
    if (!hideDialog())
        return;
    QList<QUrl> files = m_dialog->selectedFiles();
    if (!files.isEmpty()) {
        files.first() = chosenFile(files.first());
        if (m_fileUrl != files.first()) {
            m_fileUrl = files.first();
            emit fileUrlChanged();
        }
        setFileName(files.first().toLocalFile());
        filesChosen(files);
    }
    emit accepted();
}

void FileDialogItem::reject()
{
    if (!hideDialog())
        return;
    emit rejected();
}

void FileDialogItem::fileNameSet(const QString &)
{
}

void FileDialogItem::filesChosen(const QList<QUrl> &)
{
}

QUrl FileDialogItem::chosenFile(const QUrl &file) const
{
    return file;
}

bool FileDialogItem::hideDialog()
{
    if (!m_dialog)
        return false;
    m_dialog->hide();
    // The page's window is made active again: closing the dialog leaves no window
    // active, and an inactive window would spend the user's next click on its
    // activation (an OK pressed right after choosing a file would do nothing).
    if (m_visible && window())
        window()->requestActivate();
    m_visible = false;
    return true;
}

#include "moc_filedialogitem.cpp"
