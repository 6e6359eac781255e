#pragma once

#include "core/messaging/emailmessage.h"
#include "gui/models/messaging/emailsender.h"
#include "gui/models/pickers/listmenuitemsmodel.h"

#include <QStringList>
#include <QUrl>

class EmailAttachmentsListModel;
class HttpResult;

// The recipients of a bulk e-mail (at most 1000): typed addresses, partners of a
// kind, or a saved list file. A run sends one e-mail per recipient, one after
// another, each with the same subject, body and attachments, and ends with one
// notice: success, the distinct errors met, or how far a cancelled run got.
class EmailContactsListModel : public ListMenuItemsModel
{
    Q_OBJECT
    Q_PROPERTY(int progress READ progress WRITE setProgress NOTIFY progressChanged)
    Q_PROPERTY(int progressMaximum READ progressMaximum WRITE setProgressMaximum NOTIFY progressMaximumChanged)

public:
    static constexpr int kCapacity = 1000;

    explicit EmailContactsListModel(QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // Adds the address (not checked, trimmed or lower-cased); one already listed
    // in any letter case is refused, with a notice only when logDuplicates.
    Q_INVOKABLE void addContact(const QString &email, const QString &name, bool logDuplicates);
    Q_INVOKABLE void addContact(const QString &email, const QString &name) { addContact(email, name, true); }
    Q_INVOKABLE void addContact(const QString &email) { addContact(email, QString(), true); }
    Q_INVOKABLE void addEmail(const QString &email) { addContact(email, QString(), true); }
    // Append every partner of the kind that has an address.
    Q_INVOKABLE void addAllDrivers();
    Q_INVOKABLE void addAllCustomers();
    Q_INVOKABLE void addAllCarriers();
    Q_INVOKABLE void addAllVendors();

    Q_INVOKABLE void sendMessage(const QString &subject, const QString &message,
                                 EmailMessage::EmailConfigType type = EmailMessage::General, uint companyId = 0);
    // No further recipient is sent to; the e-mail in flight still completes.
    Q_INVOKABLE void cancelSending();
    Q_INVOKABLE EmailAttachmentsListModel *attachmentsModel() const { return m_attachments; }

    // An INI file with the array "contacts" of "Email" and "Name".
    Q_INVOKABLE void saveList(const QUrl &filePath);
    // Replaces the recipients with those of the file; an unreadable file leaves them.
    Q_INVOKABLE void openList(const QString &fileName);

    int progress() const { return m_progress; }
    void setProgress(int progress);
    int progressMaximum() const { return m_progressMaximum; }
    void setProgressMaximum(int maximum);

    // The recipients as [{"email", "name"}], in row order (for the pages' callers).
    Q_INVOKABLE QVariantList contactList() const;

    QString email(int row) const { return m_items.value(row).extraText; }
    QString name(int row) const { return m_items.value(row).text; }

signals:
    void message(QString message);
    void emailSent();
    void progressChanged();
    void progressMaximumChanged();

private:
    void addAllFrom(const QString &path);
    void scheduleStep();
    void sendStep();
    void handleResult(const SendEmailResult &result);

    EmailSender m_sender;
    EmailAttachmentsListModel *m_attachments = nullptr;
    int m_currentIndex = -1;
    // Whether the run was stopped before its last recipient.
    bool m_cancelled = false;
    QStringList m_errors;
    QString m_subject;
    QString m_message;
    QString m_companyId;
    EmailMessage::EmailConfigType m_type = EmailMessage::General;
    int m_progress = -1;
    int m_progressMaximum = -1;
};
