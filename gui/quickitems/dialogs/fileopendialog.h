#pragma once

#include "gui/quickitems/dialogs/filedialogitem.h"

#include <QStringList>

// Asks the user for files or a folder to open. Declared in a page as a child of a
// visible item; open() shows the dialog, accepted() follows a choice, with the
// chosen local paths in fileNames (the first one also in fileName and fileUrl).
class FileOpenDialog : public FileDialogItem
{
    Q_OBJECT
    Q_PROPERTY(QStringList fileNames READ fileNames NOTIFY fileNamesChanged)
    Q_PROPERTY(uint fileMode READ fileMode WRITE setFileMode NOTIFY fileModeChanged)
public:
    explicit FileOpenDialog(QQuickItem *parent = nullptr);

    QStringList fileNames() const { return m_fileNames; }
    // A FileDialogOptions::FileMode; one existing file by default.
    uint fileMode() const { return m_fileMode; }
    void setFileMode(uint fileMode);

signals:
    void fileNamesChanged();
    void fileModeChanged();

protected:
    void prepareOptions(FileDialogOptions &options) const override;
    void filesChosen(const QList<QUrl> &files) override;

private:
    QStringList m_fileNames;
    uint m_fileMode = FileDialogOptions::ExistingFile;
};
