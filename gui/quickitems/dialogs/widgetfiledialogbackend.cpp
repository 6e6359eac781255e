#include "gui/quickitems/dialogs/widgetfiledialogbackend.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QWindow>

namespace {

// Qt's dialog adds its default suffix only to a name without a dot, and asks about
// replacing a file under the name as typed: "notes 1.2" of an xlsx export would be
// written as "notes 1.2.xlsx" over an existing file unasked. This one puts the
// extension on the typed name first, so the question (and a "No" that keeps the
// dialog open) is about the file that will be written.
class SuffixingFileDialog : public QFileDialog
{
public:
    void setRequiredSuffixes(const QStringList &suffixes) { m_suffixes = suffixes; }
    // The name box, empty of an earlier choice.
    void clearName()
    {
        if (QLineEdit *name = nameBox())
            name->clear();
    }

protected:
    void accept() override
    {
        QLineEdit *name = nameBox();
        if (name && acceptMode() == AcceptSave && fileMode() == AnyFile) {
            const QString typed = name->text();
            // Several quoted names, or a folder to go into, are Qt's to handle.
            if (!typed.isEmpty() && !typed.contains(QLatin1Char('"'))
                && !QFileInfo(directory().absoluteFilePath(typed)).isDir()) {
                const QString named = FileDialogOptions::withRequiredSuffix(typed, m_suffixes);
                if (named != typed)
                    name->setText(named);
            }
        }
        QFileDialog::accept();
    }

private:
    // Only the widget dialog has one; the desktop's own handles its names itself.
    QLineEdit *nameBox() const { return findChild<QLineEdit *>(QStringLiteral("fileNameEdit")); }

    QStringList m_suffixes;
};

} // namespace

WidgetFileDialogBackend::WidgetFileDialogBackend(QObject *parent)
    : FileDialogBackend(parent)
{
}

WidgetFileDialogBackend::~WidgetFileDialogBackend() = default;

bool WidgetFileDialogBackend::show(const FileDialogOptions &options, Qt::WindowFlags flags,
                                   Qt::WindowModality modality, QWindow *parent)
{
    if (!m_dialog) {
        m_dialog = std::make_unique<SuffixingFileDialog>();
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
    static_cast<SuffixingFileDialog &>(dialog).setRequiredSuffixes(options.requiredSuffixes);
    // A name left from an earlier choice is not proposed again.
    if (options.initiallySelectedFiles.isEmpty())
        static_cast<SuffixingFileDialog &>(dialog).clearName();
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
