#pragma once

#include "core/network/httpparams.h"
#include "gui/models/edit/editmodel.h"

#include <QQuickWebEngineProfile>
#include <QString>

class ComboBoxListModel;
class ProviderSignIn;

// The editor of one of the company's e-mail sending accounts: which mail it sends
// (general, one user's, settlement or invoicing mail) and through whom (the
// service's default sender, the company's own mail server, or a mail provider the
// account connects to at the provider's own sign-in pages). The client sends no
// mail itself; the server sends a test message on request. The stored password is
// never read back: the record only says that one is kept.
class SmtpProviderModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(ComboBoxListModel *typesModel READ typesModel CONSTANT)
    Q_PROPERTY(ComboBoxListModel *providersModel READ providersModel CONSTANT)
    Q_PROPERTY(QQuickWebEngineProfile *profile READ profile CONSTANT)
    Q_PROPERTY(QString userId READ userId WRITE setUserId NOTIFY dataChanged)
    Q_PROPERTY(QString companyId READ companyId WRITE setCompanyId NOTIFY dataChanged)
    Q_PROPERTY(QString emailFrom READ emailFrom WRITE setEmailFrom NOTIFY emailFromChanged)
    Q_PROPERTY(QString senderDisplayName READ senderDisplayName WRITE setSenderDisplayName NOTIFY dataChanged)
    Q_PROPERTY(QString replyTo READ replyTo WRITE setReplyTo NOTIFY dataChanged)
    Q_PROPERTY(QString host READ host WRITE setHost NOTIFY dataChanged)
    Q_PROPERTY(QString userName READ userName WRITE setUserName NOTIFY dataChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY dataChanged)
    // The server keeps a password for the account (it never sends it back).
    Q_PROPERTY(bool passwordStored READ passwordStored NOTIFY dataChanged)
    Q_PROPERTY(QString defaultEmailFrom READ defaultEmailFrom CONSTANT)
    Q_PROPERTY(uint port READ port WRITE setPort NOTIFY dataChanged)
    Q_PROPERTY(uint type READ type WRITE setType NOTIFY dataChanged)
    Q_PROPERTY(SmtpProviderModel::EmailProvider provider READ provider WRITE setProvider NOTIFY dataChanged)
    Q_PROPERTY(bool encryption READ encryption WRITE setEncryption NOTIFY dataChanged)
    Q_PROPERTY(bool loggedIn READ loggedIn WRITE setLoggedIn NOTIFY dataChanged)
    Q_PROPERTY(bool processing READ processing WRITE setProcessing NOTIFY processingChanged)
    Q_PROPERTY(bool connectButtonEnabled READ connectButtonEnabled WRITE setConnectButtonEnabled
                   NOTIFY connectButtonEnabledChanged)

public:
    // The mail an account sends.
    enum SMTPType { General = 0, User = 1, Settlements = 2, Invoicing = 3 };
    Q_ENUM(SMTPType)
    // Who sends it.
    enum EmailProvider { Default = 0, Custom = 1, Gmail = 2, Outlook = 3, MicrosoftExchange = 4, Yahoo = 5 };
    Q_ENUM(EmailProvider)

    explicit SmtpProviderModel(QObject *parent = nullptr);
    ~SmtpProviderModel() override;

    ComboBoxListModel *typesModel() const { return m_typesModel; }
    ComboBoxListModel *providersModel() const { return m_providersModel; }
    QQuickWebEngineProfile *profile() const;

    QString userId() const { return m_userId.text(); }
    void setUserId(const QString &id) { assignIdField(m_userId, id); }
    QString companyId() const { return m_companyId.text(); }
    void setCompanyId(const QString &id) { assignIdField(m_companyId, id); }
    QString emailFrom() const { return m_emailFrom; }
    void setEmailFrom(const QString &address);
    QString senderDisplayName() const { return m_senderDisplayName; }
    void setSenderDisplayName(const QString &name) { assignField(m_senderDisplayName, name); }
    QString replyTo() const { return m_replyTo; }
    void setReplyTo(const QString &address) { assignField(m_replyTo, address); }
    QString host() const { return m_host; }
    void setHost(const QString &host) { assignField(m_host, host); }
    QString userName() const { return m_userName; }
    void setUserName(const QString &name) { assignField(m_userName, name); }
    QString password() const { return m_password; }
    void setPassword(const QString &password) { assignField(m_password, password); }
    bool passwordStored() const { return m_passwordStored; }
    QString defaultEmailFrom() const { return m_defaultEmailFrom; }
    uint port() const { return m_port; }
    void setPort(uint port) { assignField(m_port, port); }
    uint type() const { return m_type; }
    void setType(uint type) { assignField(m_type, type); }
    // -1 while the record names no known provider.
    EmailProvider provider() const { return m_provider; }
    void setProvider(EmailProvider provider) { assignField(m_provider, provider); }
    bool encryption() const { return m_encryption; }
    void setEncryption(bool encryption) { assignField(m_encryption, encryption); }
    bool loggedIn() const { return m_loggedIn; }
    void setLoggedIn(bool loggedIn) { assignField(m_loggedIn, loggedIn); }
    bool processing() const;
    void setProcessing(bool processing);
    bool connectButtonEnabled() const;
    void setConnectButtonEnabled(bool enabled);

    // The record as saved and as a test message carries it. First brings the
    // fields in line with the provider and the type: an account that is not the
    // company's own server keeps no server, port or password of its own (the user
    // name stays), the default sender sends from the default address, only a
    // user's account names a user and only settlement and invoicing accounts a
    // company. A typed password goes out; one emptied here goes out as "" (the
    // stored one is dropped); otherwise none is sent and the stored one stays.
    HttpParams toJson();

    // Asks the server for the mail provider's sign-in address (urlAuthorized).
    Q_INVOKABLE void authorizeRedirect();
    // Concludes a sign-in from the address at which the web view ended.
    Q_INVOKABLE void login(const QString &url);
    // Disconnects the account from its mail provider.
    Q_INVOKABLE void logout();
    // Asks the server to send a test message to emailTo with the settings now in
    // the editor, saved or not.
    Q_INVOKABLE void sendTestEmail(const QString &emailTo);

signals:
    void emailFromChanged();
    void connectButtonEnabledChanged();
    void processingChanged();
    void urlAuthorized(bool success, const QString &url = QString());

protected slots:
    void clearData() override;
    void loadExisting() override;
    void saveItem() override;

private:
    // The record of the last reply into the members; emailFrom is read apart
    // (readEmailFrom), after the page has seen the provider change.
    void readRecord();
    void readEmailFrom();

    ComboBoxListModel *m_typesModel = nullptr;
    ComboBoxListModel *m_providersModel = nullptr;
    ProviderSignIn *m_signIn = nullptr;
    DB::ForeignKey m_userId;
    DB::ForeignKey m_companyId;
    QString m_defaultEmailFrom;
    QString m_emailFrom;
    QString m_senderDisplayName;
    QString m_replyTo;
    QString m_host;
    QString m_userName;
    QString m_password;
    uint m_port = 0;
    uint m_type = General;
    EmailProvider m_provider = Default;
    bool m_encryption = true;
    bool m_loggedIn = false;
    bool m_passwordStored = false;
};

// The shown text of an SMTPType value; empty for any other value.
QString emailConfigTypeText(int type);
