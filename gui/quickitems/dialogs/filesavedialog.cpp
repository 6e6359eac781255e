#include "gui/quickitems/dialogs/filesavedialog.h"

#include "gui/quickitems/dialogs/filedialogbackend.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <QRegularExpression>

Q_LOGGING_CATEGORY(lcFileSaveDialog, "tms.dialogs.save")

namespace {

// Longest path the callers' file systems take (Windows' MAX_PATH without the terminator).
constexpr qsizetype kMaxPathLength = 259;

} // namespace

FileSaveDialog::FileSaveDialog(QQuickItem *parent)
    : QQuickItem(parent)
    , m_dialog(FileDialogBackend::create())
{
    if (m_dialog) {
        connect(m_dialog, &FileDialogBackend::accept, this, &FileSaveDialog::accept);
        connect(m_dialog, &FileDialogBackend::reject, this, &FileSaveDialog::reject);
    }
}

FileSaveDialog::~FileSaveDialog()
{
    if (!m_dialog)
        return;
    if (m_visible)
        m_dialog->hide();
    // The page may go away from inside one of the dialog's own signals.
    m_dialog->deleteLater();
}

QUrl FileSaveDialog::folder() const
{
    return FileDialogOptions::folderOrDownloads(m_folder);
}

void FileSaveDialog::setFolder(const QUrl &folder)
{
    if (m_folder == folder)
        return;
    m_folder = folder;
    emit folderChanged();
}

void FileSaveDialog::setFileName(const QString &fileName)
{
    if (m_fileName == fileName)
        return;
    m_fileName = fileName;
    const QString suffix = QFileInfo(fileName).suffix();
    if (!suffix.isEmpty())
        setNameFilters({QStringLiteral("File (*.%1)").arg(suffix)});
    emit fileNameChanged();
}

void FileSaveDialog::setTitle(const QString &title)
{
    if (m_title == title)
        return;
    m_title = title;
    emit titleChanged();
}

void FileSaveDialog::setNameFilters(const QStringList &nameFilters)
{
    if (m_nameFilters == nameFilters)
        return;
    m_nameFilters = nameFilters;
    emit nameFiltersChanged();
}

void FileSaveDialog::open()
{
    if (!m_dialog || m_visible)
        return;

    if (m_selectFolder) {
        // Accept mode and proposed files stay as an earlier open() left them.
        m_options.fileMode = FileDialogOptions::Directory;
        m_options.initialDirectory =
            m_fileName.isEmpty() ? folder() : QUrl::fromLocalFile(QFileInfo(m_fileName).absoluteFilePath());
    } else {
        m_options.fileMode = FileDialogOptions::AnyFile;
        m_options.acceptMode = FileDialogOptions::AcceptSave;
        m_options.startAt(m_folder, m_fileName);
    }
    m_options.windowTitle = m_title;
    m_options.nameFilters = m_nameFilters;
    if (!m_fileName.isEmpty())
        m_options.defaultSuffix = QFileInfo(m_fileName).suffix();

    m_visible = m_dialog->showFor(this, m_options, m_modality);
}

void FileSaveDialog::close()
{
    if (!m_dialog)
        return;
    m_dialog->hide();
    m_visible = false;
}

void FileSaveDialog::accept()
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
    }
    emit accepted();
}

void FileSaveDialog::reject()
{
    if (!m_dialog)
        return;
    m_dialog->hide();
    m_visible = false;
    emit rejected();
}

QString FileSaveDialog::safeFilePath(const QString &folder, const QString &fileName)
{
    static const QRegularExpression forbidden(QStringLiteral("[%1]").arg(
        QRegularExpression::escape(QStringLiteral("\\/:;*?\"<>|"))));
    QString name = fileName;
    name.remove(forbidden);

    const QString path = folder + QLatin1Char('/') + name;
    if (path.size() <= kMaxPathLength)
        return path;

    // Too long: shorten the name, keeping its extension; never cut into the folder.
    const QString suffix = QFileInfo(name).suffix();
    const QString extension = suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix;
    const qsizetype room = kMaxPathLength - folder.size() - 1 - extension.size();
    if (room < 1) {
        qCWarning(lcFileSaveDialog) << "No room for a file name in" << folder;
        return {};
    }
    return folder + QLatin1Char('/') + name.left(name.size() - extension.size()).left(room) + extension;
}
