#pragma once

#include "gui/quickitems/dialogs/filedialogoptions.h"

#include <QQuickItem>
#include <QUrl>

class FileDialogBackend;

// Asks the user where to save a file (or, with selectFolder, for a folder). Declared
// in a page as a child of a visible item; open() shows the dialog, accepted() follows
// a choice, with the chosen local path in fileName and its URL in fileUrl.
class FileSaveDialog : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QUrl fileUrl READ fileUrl NOTIFY fileUrlChanged)
    Q_PROPERTY(QUrl folder READ folder WRITE setFolder NOTIFY folderChanged)
    Q_PROPERTY(QString fileName READ fileName WRITE setFileName NOTIFY fileNameChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(QStringList nameFilters READ nameFilters WRITE setNameFilters NOTIFY nameFiltersChanged)
    Q_PROPERTY(bool selectFolder READ selectFolder WRITE setSelectFolder)
public:
    explicit FileSaveDialog(QQuickItem *parent = nullptr);
    ~FileSaveDialog() override;

    QUrl fileUrl() const { return m_fileUrl; }
    // The folder set, or the user's download folder while none (or an invalid one) is.
    QUrl folder() const;
    void setFolder(const QUrl &folder);
    QString fileName() const { return m_fileName; }
    // A name with a suffix also narrows nameFilters to "File (*.<suffix>)".
    void setFileName(const QString &fileName);
    QString title() const { return m_title; }
    void setTitle(const QString &title);
    QStringList nameFilters() const { return m_nameFilters; }
    void setNameFilters(const QStringList &nameFilters);
    bool selectFolder() const { return m_selectFolder; }
    void setSelectFolder(bool selectFolder) { m_selectFolder = selectFolder; }

    Q_INVOKABLE void open();
    Q_INVOKABLE void close();

    // folder + "/" + fileName without the characters Windows refuses in file names.
    // Only the name is shortened when the path would exceed 259 characters; empty
    // when the folder alone leaves no room for a name.
    static QString safeFilePath(const QString &folder, const QString &fileName);

public slots:
    virtual void accept();
    virtual void reject();

signals:
    void fileUrlChanged();
    void folderChanged();
    void fileNameChanged();
    void titleChanged();
    void nameFiltersChanged();
    void accepted();
    void rejected();

private:
    FileDialogBackend *m_dialog = nullptr;
    Qt::WindowModality m_modality = Qt::WindowModal;
    bool m_visible = false;
    FileDialogOptions m_options;

    QUrl m_fileUrl;
    QUrl m_folder;
    QString m_fileName;
    QString m_title;
    QStringList m_nameFilters;
    bool m_selectFolder = false;
};
