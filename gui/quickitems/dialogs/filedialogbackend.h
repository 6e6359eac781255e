#pragma once

#include "gui/quickitems/dialogs/filedialogoptions.h"

#include <QObject>

#include <functional>

class QQuickItem;
class QWindow;

// The dialog behind FileOpenDialog and FileSaveDialog: shown with a set of options,
// it answers with accept() or reject() and then tells the chosen files. The program
// uses QFileDialog; tests install a factory that answers without a window.
class FileDialogBackend : public QObject
{
    Q_OBJECT
public:
    using Factory = std::function<FileDialogBackend *()>;

    // A new dialog for an item, or nullptr when the program has no widget application.
    static FileDialogBackend *create();
    // Replaces how create() makes dialogs; an empty factory restores QFileDialog.
    static void setFactory(Factory factory);

    explicit FileDialogBackend(QObject *parent = nullptr);

    // Shows the dialog (transient for parent when given); true when it is shown.
    virtual bool show(const FileDialogOptions &options, Qt::WindowFlags flags, Qt::WindowModality modality,
                      QWindow *parent) = 0;
    virtual void hide() = 0;
    virtual QList<QUrl> selectedFiles() const = 0;

    // Shows the dialog for a page item: transient for the window of its parent item
    // (without a parent window when it has none), titled when the options hold a title.
    bool showFor(const QQuickItem *item, const FileDialogOptions &options, Qt::WindowModality modality);

signals:
    void accept();
    void reject();
};
