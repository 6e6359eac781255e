#pragma once

#include "gui/models/messaging/conversationmodel.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class AttachFilesModel;
class HttpResult;

// The messages of one chat channel: loaded page by page (20 a page, newest
// first), sent with up to five files, edited, retried and marked read, and
// reloaded when the server announces a new message of the channel.
class ChatConversationModel : public ConversationModel
{
    Q_OBJECT
    Q_PROPERTY(uint channelId READ channelId WRITE setChannelId NOTIFY channelIdChanged)
    Q_PROPERTY(QAbstractListModel *attachFilesModel READ attachFilesModel NOTIFY attachFileModelChanged)
public:
    explicit ChatConversationModel(QObject *parent = nullptr);

    uint channelId() const { return m_channelId; }
    void setChannelId(uint channelId);
    QAbstractListModel *attachFilesModel() const;
    // How many pages of messages the list holds.
    int pageCount() const { return m_pageCount; }

    Q_INVOKABLE void sendMessage(const QString &body) override;
    Q_INVOKABLE void select(bool oldest) override;
    Q_INVOKABLE void select() { select(false); }
    Q_INVOKABLE void cancelSending() override;
    Q_INVOKABLE void markLastMessageAsRead() override;
    Q_INVOKABLE void retry(int row) override;
    Q_INVOKABLE void editMessage(uint id, const QString &body);
    Q_INVOKABLE void addFiles(const QStringList &files);
    Q_INVOKABLE bool addFile(const QString &fileName, const QByteArray &data);
    Q_INVOKABLE void downloadFile(uint messageIdx, uint fileIdx, const QString &path);
    Q_INVOKABLE QString pathMedia() const;

    // Files of this size or more are refused.
    static constexpr qint64 kFileSizeLimit = 27262976;
    static constexpr int kMaximumFiles = 5;

signals:
    void channelIdChanged();
    void attachFileModelChanged();
    void sent(QString body, QDateTime createdDate);
    void messageMarkAsRead(uint channelId);

public slots:
    void handleEvents(int action, QVariantMap data);

protected:
    // Merges message objects of a load into the list: a listed id has its text
    // and edit time updated, the others become new rows, below the list for
    // older pages or an empty list, else above it in the given order. Returns
    // the new messages.
    QList<ConversationMessage> mergeRows(const QList<QVariantMap> &rows, bool oldest);
    // A message of the server as a row, with a new attachment list of its media.
    ConversationMessage messageFrom(const QVariantMap &row);

private:
    QString messagesPath() const;
    void merge(const HttpResult &result, bool oldest);
    // A listed message from a message object: its text and edit time only.
    void updateListed(const QVariantMap &row);
    void updateRow(int row, const QVariantMap &message);
    void requestPreview(quint32 messageId, uint fileId);
    // Posts the message of the row that carries tag; the reply finds the row by it.
    void post(qint64 tag, const ConversationMessage &message);
    // The size checks of one file; false (and the message) when it may not go.
    bool mayAttach(const QString &name, qint64 size);

    AttachFilesModel *m_attachFilesModel = nullptr;
    uint m_channelId = 0;
    int m_pageCount = 1;
};
