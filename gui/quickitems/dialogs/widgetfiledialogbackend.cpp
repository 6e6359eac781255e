#include "gui/quickitems/dialogs/widgetfiledialogbackend.h"

#include <QFileDialog>
#include <QWindow>

WidgetFileDialogBackend::WidgetFileDialogBackend(QObject *parent)
    : FileDialogBackend(parent)
{
}

WidgetFileDialogBackend::~WidgetFileDialogBackend() = default;

bool WidgetFileDialogBackend::show(const FileDialogOptions &options, Qt::WindowFlags flags,
                                   Qt::WindowModality modality, QWindow *parent)
{
    if (!m_dialog) {
        m_dialog = std::make_unique<QFileDialog>();
        connect(m_dialog.get(), &QDialog::accepted, this, &FileDialogBackend::accept);
        connect(m_dialog.get(), &QDialog::rejected, this, &FileDialogBackend::reject);
    }

    QFileDialog &dialog = *m_dialog;
    switch (options.fileMode) {
    case FileDialogOptions::AnyFile:
        dialog.setFileMode(QFileDialog::AnyFile);
        break;
    case FileDialogOptions::ExistingFile:
        dialog.setFileMode(QFileDialog::ExistingFile);
        break;
    case FileDialogOptions::ExistingFiles:
        dialog.setFileMode(QFileDialog::ExistingFiles);
        break;
    case FileDialogOptions::Directory:
    case FileDialogOptions::DirectoryOnly:
        dialog.setFileMode(QFileDialog::Directory);
        break;
    }
    dialog.setOption(QFileDialog::ShowDirsOnly, options.fileMode == FileDialogOptions::DirectoryOnly);
    dialog.setAcceptMode(options.acceptMode == FileDialogOptions::AcceptSave ? QFileDialog::AcceptSave
                                                                             : QFileDialog::AcceptOpen);
    dialog.setWindowTitle(options.windowTitle);
    dialog.setNameFilters(options.nameFilters);
    dialog.setDefaultSuffix(options.defaultSuffix);
    dialog.setDirectoryUrl(options.initialDirectory);
    for (const QUrl &file : options.initiallySelectedFiles)
        dialog.selectUrl(file);

    dialog.setWindowFlags(flags);
    dialog.setWindowModality(modality);
    dialog.winId(); // gives the dialog its window, so it can be made transient for the page's
    if (dialog.windowHandle())
        dialog.windowHandle()->setTransientParent(parent);
    // QFileDialog has no way to refuse: once asked, it is on screen (as a widget or
    // as the desktop's own dialog).
    dialog.show();
    return true;
}

void WidgetFileDialogBackend::hide()
{
    if (m_dialog)
        m_dialog->hide();
}

QList<QUrl> WidgetFileDialogBackend::selectedFiles() const
{
    return m_dialog ? m_dialog->selectedUrls() : QList<QUrl>();
}

#include "moc_widgetfiledialogbackend.cpp"
