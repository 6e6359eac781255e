#pragma once

#include "gui/quickitems/dialogs/filedialogoptions.h"

#include <QQuickItem>
#include <QUrl>

class FileDialogBackend;

// Asks the user for files or a folder to open. Declared in a page as a child of a
// visible item; open() shows the dialog, accepted() follows a choice, with the
// chosen local paths in fileNames (the first one also in fileName and fileUrl).
class FileOpenDialog : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QUrl fileUrl READ fileUrl NOTIFY fileUrlChanged)
    Q_PROPERTY(QUrl folder READ folder WRITE setFolder NOTIFY folderChanged)
    Q_PROPERTY(QString fileName READ fileName WRITE setFileName NOTIFY fileNameChanged)
    Q_PROPERTY(QStringList fileNames READ fileNames NOTIFY fileNamesChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(QStringList nameFilters READ nameFilters WRITE setNameFilters NOTIFY nameFiltersChanged)
    Q_PROPERTY(uint fileMode READ fileMode WRITE setFileMode NOTIFY fileModeChanged)
public:
    explicit FileOpenDialog(QQuickItem *parent = nullptr);
    ~FileOpenDialog() override;

    QUrl fileUrl() const { return m_fileUrl; }
    // The folder set, or the user's download folder while none (or an invalid one) is.
    QUrl folder() const;
    void setFolder(const QUrl &folder);
    QString fileName() const { return m_fileName; }
    void setFileName(const QString &fileName);
    QStringList fileNames() const { return m_fileNames; }
    QString title() const { return m_title; }
    void setTitle(const QString &title);
    QStringList nameFilters() const { return m_nameFilters; }
    void setNameFilters(const QStringList &nameFilters);
    // A FileDialogOptions::FileMode; one existing file by default.
    uint fileMode() const { return m_fileMode; }
    void setFileMode(uint fileMode);

    Q_INVOKABLE void open();
    Q_INVOKABLE void close();

public slots:
    virtual void accept();
    virtual void reject();

signals:
    void fileUrlChanged();
    void folderChanged();
    void fileNameChanged();
    void fileNamesChanged();
    void titleChanged();
    void nameFiltersChanged();
    void fileModeChanged();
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
    QStringList m_fileNames;
    QString m_title;
    QStringList m_nameFilters;
    uint m_fileMode = FileDialogOptions::ExistingFile;
};
