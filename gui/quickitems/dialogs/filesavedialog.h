#pragma once

#include "gui/quickitems/dialogs/filedialogitem.h"

// Asks the user where to save a file (or, with selectFolder, for a folder). Declared
// in a page as a child of a visible item; open() shows the dialog, accepted() follows
// a choice, with the chosen local path in fileName and its URL in fileUrl.
// A fileName with a suffix also narrows nameFilters to "File (*.<suffix>)". A name
// chosen without one of the chosen filter's extensions (the filter is the first of
// nameFilters) gets that filter's first extension; the program's dialog asks about
// replacing an existing file under that name, before the choice is made.
class FileSaveDialog : public FileDialogItem
{
    Q_OBJECT
    Q_PROPERTY(bool selectFolder READ selectFolder WRITE setSelectFolder)
public:
    explicit FileSaveDialog(QQuickItem *parent = nullptr);

    bool selectFolder() const { return m_selectFolder; }
    void setSelectFolder(bool selectFolder) { m_selectFolder = selectFolder; }

    // folder + "/" + fileName without the characters Windows refuses in file names.
    // Only the name is shortened when the path would exceed 259 characters; empty
    // when the folder alone leaves no room for a name.
    static QString safeFilePath(const QString &folder, const QString &fileName);

protected:
    void prepareOptions(FileDialogOptions &options) const override;
    void fileNameSet(const QString &fileName) override;
    QUrl chosenFile(const QUrl &file) const override;

private:
    // The extensions of the chosen filter's patterns ("png", "jpg" of "Images (*.png
    // *.jpg)"), the first first; empty when it names none.
    QStringList filterSuffixes() const;
    QString filterSuffix() const;

    bool m_selectFolder = false;
};
