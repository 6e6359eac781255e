#pragma once

#include "gui/models/edit/editmodel.h"

#include <QQuickWebEngineProfile>
#include <QString>

class ComboBoxListModel;
class ProviderSignIn;

// The editor of one account through which an invoicing company's invoices reach its
// factoring company (or go out by e-mail): the provider, and only the settings and
// credentials that provider takes; a save blanks the others. An Apex Capital account
// signs in at Apex's own pages through the service's server. Server records carry
// the providers as their enumerator names.
class FactoringProvidersModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(ComboBoxListModel *providerModel READ providerModel CONSTANT)
    Q_PROPERTY(QString companyId READ companyId WRITE setCompanyId NOTIFY dataChanged)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY dataChanged)
    Q_PROPERTY(QString submittalFormEmail READ submittalFormEmail WRITE setSubmittalFormEmail NOTIFY dataChanged)
    Q_PROPERTY(QString subject READ subject WRITE setSubject NOTIFY subjectChanged)
    Q_PROPERTY(QString host READ host WRITE setHost NOTIFY dataChanged)
    Q_PROPERTY(QString user READ user WRITE setUser NOTIFY dataChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY dataChanged)
    Q_PROPERTY(QString client READ client WRITE setClient NOTIFY dataChanged)
    Q_PROPERTY(QString accessKey READ accessKey WRITE setAccessKey NOTIFY dataChanged)
    Q_PROPERTY(uint provider READ provider WRITE setProvider NOTIFY dataChanged)
    Q_PROPERTY(bool sendOnlyApprovedOrdersFiles READ sendOnlyApprovedOrdersFiles WRITE setSendOnlyApprovedOrdersFiles
                   NOTIFY dataChanged)
    Q_PROPERTY(bool mergeFiles READ mergeFiles WRITE setMergeFiles NOTIFY dataChanged)
    Q_PROPERTY(bool sendSubmittalForm READ sendSubmittalForm WRITE setSendSubmittalForm NOTIFY dataChanged)
    Q_PROPERTY(bool matchInvoicesByDriver READ matchInvoicesByDriver WRITE setMatchInvoicesByDriver NOTIFY dataChanged)
    Q_PROPERTY(bool testEnv READ testEnv WRITE setTestEnv NOTIFY dataChanged)
    Q_PROPERTY(bool loggedIn READ loggedIn NOTIFY dataChanged)
    Q_PROPERTY(bool connectButtonEnabled READ connectButtonEnabled WRITE setConnectButtonEnabled NOTIFY connectButtonEnabledChanged)
    Q_PROPERTY(bool processing READ processing WRITE setProcessing NOTIFY processingChanged)
    Q_PROPERTY(QQuickWebEngineProfile *profile READ profile CONSTANT)
    // The server keeps a password or an access key (it never sends them back).
    Q_PROPERTY(bool passwordStored READ passwordStored NOTIFY dataChanged)
    Q_PROPERTY(bool accessKeyStored READ accessKeyStored NOTIFY dataChanged)

public:
    enum BillingProvider {
        Empty = 0,
        CustomerEmail = 1,
        FactoringEmail = 2,
        Compass = 3,
        RTSFinancial = 4,
        EngageFinancial = 5,
        OTRCapital = 6,
        TBSFactoring = 7,
        WinFactor = 8,
        TAFS = 10,
        Triumph = 11,
        SaintJohn = 12,
        Apex = 13,
        WexCapital = 14,
        LovesFinancial = 15,
        PorterFreight = 16,
    };
    Q_ENUM(BillingProvider)

    explicit FactoringProvidersModel(QObject *parent = nullptr);

    // The shown text of a provider; empty for Empty and any value outside the enumeration.
    static QString factoringProviderText(int value);

    ComboBoxListModel *providerModel() const { return m_providerModel; }
    QQuickWebEngineProfile *profile() const;

    QString companyId() const { return m_companyId.text(); }
    void setCompanyId(const QString &id) { assignIdField(m_companyId, id); }
    QString email() const { return m_email; }
    void setEmail(const QString &v) { assignField(m_email, v); }
    QString submittalFormEmail() const { return m_submittalFormEmail; }
    void setSubmittalFormEmail(const QString &v) { assignField(m_submittalFormEmail, v); }
    QString subject() const { return m_subject; }
    void setSubject(const QString &subject);
    QString host() const { return m_host; }
    void setHost(const QString &v) { assignField(m_host, v); }
    QString user() const { return m_user; }
    void setUser(const QString &v) { assignField(m_user, v); }
    QString password() const { return m_password; }
    void setPassword(const QString &v) { assignField(m_password, v); }
    QString client() const { return m_client; }
    void setClient(const QString &v) { assignField(m_client, v); }
    QString accessKey() const { return m_accessKey; }
    void setAccessKey(const QString &v) { assignField(m_accessKey, v); }
    // A BillingProvider value; -1 (as uint) while the record names no known provider.
    uint provider() const { return uint(m_provider); }
    void setProvider(uint provider) { assignField(m_provider, int(provider)); }
    bool sendOnlyApprovedOrdersFiles() const { return m_sendOnlyApprovedOrdersFiles; }
    void setSendOnlyApprovedOrdersFiles(bool v) { assignField(m_sendOnlyApprovedOrdersFiles, v); }
    bool mergeFiles() const { return m_mergeFiles; }
    void setMergeFiles(bool v) { assignField(m_mergeFiles, v); }
    bool sendSubmittalForm() const { return m_sendSubmittalForm; }
    void setSendSubmittalForm(bool v) { assignField(m_sendSubmittalForm, v); }
    bool matchInvoicesByDriver() const { return m_matchInvoicesByDriver; }
    void setMatchInvoicesByDriver(bool v) { assignField(m_matchInvoicesByDriver, v); }
    bool testEnv() const { return m_testEnv; }
    void setTestEnv(bool v) { assignField(m_testEnv, v); }
    bool loggedIn() const { return m_loggedIn; }
    bool connectButtonEnabled() const;
    void setConnectButtonEnabled(bool enabled);
    bool processing() const;
    void setProcessing(bool processing);
    bool passwordStored() const { return m_passwordStored; }
    bool accessKeyStored() const { return m_accessKeyStored; }

    // The record's sign-in address; empty until a record with an id was read.
    QString loginUrl() const;

    // The configured default host of the current provider; empty for one without.
    Q_INVOKABLE QString defaultHost() const;
    // The subject back to the configured default one.
    Q_INVOKABLE void setDefaultBillingProviderSubject();
    // Downloads the public key the server made for this (Triumph) account into
    // fileName; nothing is written when the download or the file fails.
    Q_INVOKABLE void downloadPublicKey(const QString &fileName);
    // Asks the server's sign-in address of this record for Apex Capital's page.
    Q_INVOKABLE void authorizeApexRedirect();
    // Concludes a sign-in from the address at which the web view ended.
    Q_INVOKABLE void login(const QString &url);
    // Disconnects the account on the server.
    Q_INVOKABLE void logout();

    // One record of a reply into the members.
    void readRecord(const QVariantMap &row);

signals:
    void subjectChanged();
    void connectButtonEnabledChanged();
    void processingChanged();
    void apexUrlAuthorized(bool success, const QString &url = QString());

protected slots:
    void clearData() override;
    void loadExisting() override;
    void saveItem() override;

private:
    ComboBoxListModel *m_providerModel = nullptr;
    ProviderSignIn *m_signIn = nullptr;
    DB::ForeignKey m_companyId;
    QString m_email;
    QString m_submittalFormEmail;
    QString m_subject;
    QString m_host;
    QString m_user;
    QString m_password;
    QString m_client;
    QString m_accessKey;
    int m_provider = Empty;
    bool m_sendOnlyApprovedOrdersFiles = false;
    bool m_mergeFiles = false;
    bool m_sendSubmittalForm = false;
    bool m_matchInvoicesByDriver = false;
    bool m_testEnv = false;
    bool m_loggedIn = false;
    bool m_passwordStored = false;
    bool m_accessKeyStored = false;
};
