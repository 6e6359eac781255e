#pragma once

#include "core/network/httpscheduler.h"
#include "gui/models/messaging/conversationmodel.h"

#include <QPointer>
#include <QSet>

class HttpRequest;
class HttpResult;
class SmsOperationsHandler;

// The text messages with one driver or one driver group, newest at row 0. It
// loads the newest page when the conversation is set, asks for newer messages
// 30 seconds after each load reply and for older ones when the page asks, and
// sends through its own SmsOperationsHandler. Messages are told apart by the
// server's id ("ID"), so a message seen twice is listed once; a text sent from here
// that a poll lists before its send has answered is given to the row on its way.
class SmsConversationModel : public ConversationModel
{
    Q_OBJECT
    Q_PROPERTY(int progress READ progress WRITE setProgress NOTIFY progressChanged)
    Q_PROPERTY(int progressMaximum READ progressMaximum WRITE setProgressMaximum NOTIFY progressMaximumChanged)
    Q_PROPERTY(QStringList phoneNumbers READ phoneNumbers WRITE setPhoneNumbers NOTIFY phoneNumbersChanged)
    Q_PROPERTY(bool useDriver MEMBER m_useDriver)
    Q_PROPERTY(QString itemId READ itemId WRITE setItemId NOTIFY itemIdChanged)
public:
    static constexpr int kPollIntervalMs = 30000;

    explicit SmsConversationModel(QObject *parent = nullptr);
    ~SmsConversationModel() override;

    Q_INVOKABLE void sendMessage(const QString &message) override;
    Q_INVOKABLE void select(bool oldest) override;
    Q_INVOKABLE void select() { select(false); }
    Q_INVOKABLE void cancelSending() override;
    Q_INVOKABLE void markLastMessageAsRead() override;
    Q_INVOKABLE void retry(int row) override;

    Q_INVOKABLE int progress() const { return m_progress; }
    Q_INVOKABLE void setProgress(int value);
    Q_INVOKABLE int progressMaximum() const { return m_progressMaximum; }
    Q_INVOKABLE void setProgressMaximum(int value);
    QStringList phoneNumbers() const { return m_phoneNumbers; }
    void setPhoneNumbers(const QStringList &phoneNumbers);
    QString itemId() const { return m_itemId; }
    // "" and texts reading as 0 change nothing; any other id, also the same
    // one, clears the list and loads the conversation anew.
    void setItemId(const QString &itemId);
    bool useDriver() const { return m_useDriver; }
    void setUseDriver(bool on) { m_useDriver = on; }

signals:
    void phoneNumbersChanged();
    void itemIdChanged();

protected:
    // Takes one load reply: rows already listed (by "ID") are skipped.
    void handleMessages(const HttpResult &result);

private:
    void makeRequest();
    // A listed text that went out from here (to the driver, or to the whole group).
    bool isOwnText(const ConversationMessage &message) const;
    // Gives the listed text to the row of the same wording still on its way, which
    // thereby is sent; false when no row waits for it.
    bool takeSendingRow(const ConversationMessage &listed);
    void applySentMessage(const QVariantMap &data, qint64 tag);
    void applySendError(const QString &error, qint64 tag);
    void handleSendFinished();
    void restartPoll();
    QString contactName(const QString &name, const QString &from) const;

    QPointer<HttpRequest> m_request;
    SmsOperationsHandler *m_handler = nullptr;
    QDateTime m_smallestDate;
    QDateTime m_biggestDate;
    QStringList m_phoneNumbers;
    int m_progress = -1;
    int m_progressMaximum = -1;
    QString m_itemId;
    bool m_useDriver = true;
    // The server ids of the messages listed by a load or poll: their dates are
    // within the loaded range.
    QSet<QString> m_externalIds;
    // The server ids of the messages sent from here that no poll has listed yet:
    // their dates are not in the range until a poll brings them.
    QSet<QString> m_sentIds;
    // The tags of the rows whose send has not answered yet.
    QSet<qint64> m_waitingTags;
    HttpScheduler::TimerId m_pollTimer = 0;
};
