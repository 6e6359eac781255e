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
// reloaded when the server announces a new message of the channel. The list is
// always an unbroken run of the channel's messages from its newest down: a
// reload reads on until it meets what is listed, and an older page starts at
// the listed count, so a burst between two reloads leaves no hole.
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
    // Whether the channel's oldest message is listed.
    bool reachedOldest() const { return m_reachedOldest; }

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
    // and edit time updated, the others become new rows, newest first, below
    // the list for older pages or an empty list, else above it. Only messages
    // older than the oldest listed join an older page, only newer ones than the
    // newest listed a reload. Returns the new messages.
    QList<ConversationMessage> mergeRows(const QList<QVariantMap> &rows, bool oldest);
    // A message of the server as a row, with a new attachment list of its media.
    ConversationMessage messageFrom(const QVariantMap &row);

private:
    QString messagesPath() const;
    void requestPage(int page, bool oldest);
    void merge(const HttpResult &result, int page, bool oldest);
    // Lists what a reload read, and reloads once more if an announcement came meanwhile.
    void finishReload();
    // Asks for previews of the pictures of newly listed messages.
    void requestPreviews(const QList<ConversationMessage> &messages);
    // The newest and oldest server ids listed, 0 when none is.
    quint32 newestListedId() const;
    quint32 oldestListedId() const;
    int listedCount() const;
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
    // Counts channel changes: a reply of an earlier channel's load is dropped.
    quint64 m_serial = 0;
    // The page a reload is reading (0: none), what it read so far that is not
    // listed yet, and whether another announcement came while it read.
    int m_reloadPage = 0;
    QList<QVariantMap> m_reloaded;
    bool m_reloadAgain = false;
    // An older page being read, and whether it is the follow-up of a short one.
    bool m_olderLoading = false;
    bool m_reachedOldest = false;
};
