#pragma once

#include "gui/models/pickers/listmenuitemsmodel.h"

#include <QVariant>

// The attachments of a bulk e-mail: files read from disk in the background,
// contents handed over by other pages, and files that lie on the server (their
// path as value). Each row shows its name and its size in megabytes.
class EmailAttachmentsListModel : public ListMenuItemsModel
{
    Q_OBJECT
    Q_PROPERTY(bool isFileUploading READ isFileUploading NOTIFY isFileUploadingChanged)
    Q_PROPERTY(bool waitForFile READ waitForFile WRITE setWaitForFile NOTIFY waitForFileChanged)

public:
    explicit EmailAttachmentsListModel(QObject *parent = nullptr);

    // Reads the local file on the global thread pool and adds it once read; a
    // file that cannot be opened (gone since it was chosen) or that is empty adds
    // nothing and is named in an error.
    Q_INVOKABLE void addAttachment(const QString &fileName);
    // size 0: content holds the file's bytes; otherwise it is the file's path on
    // the server and size its byte count. An empty content adds nothing.
    Q_INVOKABLE void addAttachment(const QString &fileName, const QVariant &content, uint size = 0);

    // The rows carried in the request as [{"name", "content"}], and those on the
    // server as [{"name", "url"}], in row order.
    Q_INVOKABLE QVariantList contentList() const;
    Q_INVOKABLE QVariantList urlList() const;

    // Whether the row is carried in the request (bytes) or named by its path.
    bool isContent(int row) const { return row >= 0 && row < m_items.size() && m_items.at(row).flag; }
    QString fileName(int row) const { return m_items.value(row).text; }
    QVariant content(int row) const { return m_items.value(row).value; }

    bool isFileUploading() const { return m_pendingReads > 0 || m_waitForFile; }
    bool waitForFile() const { return m_waitForFile; }
    void setWaitForFile(bool wait);

    // "1.50 MB": bytes in mebibytes with two decimals.
    static QString sizeText(qint64 bytes);

signals:
    void isFileUploadingChanged();
    void waitForFileChanged();

private:
    void setPendingReads(int count);

    int m_pendingReads = 0;
    bool m_waitForFile = false;
};
