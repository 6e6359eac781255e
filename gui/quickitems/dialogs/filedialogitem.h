#pragma once

#include "gui/quickitems/dialogs/filedialogoptions.h"

#include <QQuickItem>
#include <QUrl>

class FileDialogBackend;

// What FileOpenDialog and FileSaveDialog have in common: the folder, name, title and
// filters a page sets, the dialog behind them, open()/close(), and accepted() or
// rejected() once the user has answered. Subclasses say how the dialog is set up
// and what they keep of a choice.
class FileDialogItem : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QUrl fileUrl READ fileUrl NOTIFY fileUrlChanged)
    Q_PROPERTY(QUrl folder READ folder WRITE setFolder NOTIFY folderChanged)
    Q_PROPERTY(QString fileName READ fileName WRITE setFileName NOTIFY fileNameChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(QStringList nameFilters READ nameFilters WRITE setNameFilters NOTIFY nameFiltersChanged)
public:
    explicit FileDialogItem(QQuickItem *parent = nullptr);
    ~FileDialogItem() override;

    QUrl fileUrl() const { return m_fileUrl; }
    // The folder set, or the user's download folder while none (or an invalid one) is;
    // the home folder when that folder does not exist.
    QUrl folder() const;
    void setFolder(const QUrl &folder);
    QString fileName() const { return m_fileName; }
    void setFileName(const QString &fileName);
    QString title() const { return m_title; }
    void setTitle(const QString &title);
    QStringList nameFilters() const { return m_nameFilters; }
    void setNameFilters(const QStringList &nameFilters);

    Q_INVOKABLE void open();
    Q_INVOKABLE void close();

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

protected:
    // Fills in what differs between the dialogs before open() shows one; the title
    // and filters are set afterwards. The options keep what earlier opens left in them.
    virtual void prepareOptions(FileDialogOptions &options) const = 0;
    // Called with a new file name before fileNameChanged() is emitted.
    virtual void fileNameSet(const QString &fileName);
    // Called with the chosen files, after fileUrl and fileName have taken the first one.
    virtual void filesChosen(const QList<QUrl> &files);
    // The file the dialog answered with, as the item keeps it.
    virtual QUrl chosenFile(const QUrl &file) const;

    // The folder as the page set it, without the download-folder fallback.
    QUrl folderAsSet() const { return m_folder; }

private:
    // Hides the dialog; false when there is none.
    bool hideDialog();

    FileDialogBackend *m_dialog = nullptr;
    Qt::WindowModality m_modality = Qt::WindowModal;
    bool m_visible = false;
    FileDialogOptions m_options;

    QUrl m_fileUrl;
    QUrl m_folder;
    QString m_fileName;
    QString m_title;
    QStringList m_nameFilters;
};
