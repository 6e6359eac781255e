#pragma once

#include <QAbstractListModel>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class AttachFilesModel;
class QTimer;

// One message of a conversation, as the conversation models hold it.
struct ConversationMessage
{
    QString author;
    QString recipient;
    QString userName;
    QString message;
    QString externalId;
    QDateTime date;
    QDateTime modifiedDate;
    quint32 status = 0;
    quint32 messageId = 0;
    bool sentByMe = false;
    // The bubble's hints for `message` (see ConversationModel::emojiScale and
    // containsText): the conversation model works them out whenever it stores
    // the message, so the bubbles read them without going over the text again.
    qint8 scaleSize = 1;
    bool hasText = false;
    AttachFilesModel *filesModel = nullptr; // owned by the conversation model's object tree
};

Q_DECLARE_TYPEINFO(ConversationMessage, Q_RELOCATABLE_TYPE);

// The messages of one conversation, newest at row 0, with the display hints
// the message bubbles need (emoji scale, whether there is text). The chat and
// text-message conversations derive from it and do all the talking to the
// server; each row carries a tag of its own so that a late reply finds its
// row wherever rows were added meanwhile.
class ConversationModel : public QAbstractListModel
{
    Q_OBJECT
    // Set by the pages; a property needs a READ to be one, which the pages do not use.
    Q_PROPERTY(QStringList contactNames READ contactNames WRITE setContactNames)
public:
    enum Status {
        None = 0,
        Sending = 1,
        Sent = 2,
        Failed = 3,
    };
    Q_ENUM(Status)

    enum Roles {
        AuthorRole = Qt::UserRole + 1,
        RecipientRole,
        DateRole,
        MessageRole,
        UserNameRole,
        SentByMeRole,
        StatusRole,
        MessageIdRole,
        ModifiedDateRole,
        ScaleSizeRole,
        ContainsTextRole,
        FilesModelRole,
    };

    explicit ConversationModel(QObject *parent = nullptr);
    ~ConversationModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    // Stores date, message, status, messageId (only while it is 0) and
    // modifiedDate; false when the value is already there.
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE QString font() const;
    void setContactNames(const QStringList &names);

    // 4 for one emoji, 2 for two or three, else 1 (see the roles "scaleSize"
    // and "containsText").
    static int emojiScale(const QString &message);
    static bool containsText(const QString &message);

    virtual void sendMessage(const QString &body) = 0;
    // false: the newest messages again; true: the next older page.
    virtual void select(bool oldest) = 0;
    virtual void cancelSending() = 0;
    virtual void markLastMessageAsRead() = 0;
    virtual void retry(int row);

signals:
    void error(QString errorString);
    void progressChanged();
    void progressMaximumChanged();
    void finished();

public slots:
    void showMessage(bool ok, const QString &msg);

protected:
    void insertMessage(const ConversationMessage &message);
    void appendMessages(const QList<ConversationMessage> &messages);
    void prependMessages(const QList<ConversationMessage> &messages);
    void clearMessages();
    void setMessageStatus(int row, quint32 status);
    // Puts message in place of the row's, keeping its tag; the caller announces it.
    void replaceMessage(int row, const ConversationMessage &message);
    // Takes the row away; its files go with it.
    void removeMessage(int row);

    const ConversationMessage &messageAt(int row) const { return m_messages.at(row); }
    const QStringList &contactNames() const { return m_contactNames; }
    QTimer *timer() const { return m_timer.get(); }
    // The first row holding the server id, or -1; looked up, not searched.
    int rowOfMessageId(quint32 messageId) const;
    // The tag of a row, kept while the row is listed; a tag is never given twice.
    qint64 rowTag(int row) const { return m_tags.at(row); }
    // The row of a tag, or -1 once the row is gone.
    int rowOfTag(qint64 tag) const;

private:
    void indexMessageId(quint32 messageId, qint64 tag);
    // Works out the stored message's bubble hints from its text.
    static void hint(ConversationMessage &message);

    QList<ConversationMessage> m_messages;
    QStringList m_contactNames;
    std::unique_ptr<QTimer> m_timer;
    // Row tags ascend from row 0 down the list: rows added above take tags
    // below the lowest, rows added below tags above the highest.
    QList<qint64> m_tags;
    qint64 m_lowestTag = 0;
    qint64 m_highestTag = -1;
    // Server id to the tag of its first row.
    QHash<quint32, qint64> m_idTags;
};
