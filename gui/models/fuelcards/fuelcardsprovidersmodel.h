#pragma once

#include "gui/models/edit/editmodel.h"

#include <QDate>
#include <QQuickWebEngineProfile>
#include <QString>

class ComboBoxListModel;
class ProviderSignIn;

// The editor of one connection of the tenant to a fuel-card provider: the
// provider, its company and start date, and the credentials or mailbox settings
// with which the service's server fetches the provider's transactions. A Motive
// connection signs in at Motive's own pages in a web view instead. Stored
// passwords are never read back: the server answers only whether one is stored.
// The class also numbers the fuel-card providers for the transactions.
class FuelCardsProvidersModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(ComboBoxListModel *providerModel READ providerModel CONSTANT)
    Q_PROPERTY(ComboBoxListModel *encryptionModel READ encryptionModel CONSTANT)
    Q_PROPERTY(ComboBoxListModel *typeModel READ typeModel CONSTANT)
    Q_PROPERTY(QQuickWebEngineProfile *profile READ profile CONSTANT)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY dataChanged)
    Q_PROPERTY(QString subject READ subject WRITE setSubject NOTIFY dataChanged)
    Q_PROPERTY(QString encryption READ encryption WRITE setEncryption NOTIFY dataChanged)
    Q_PROPERTY(QString host READ host WRITE setHost NOTIFY dataChanged)
    Q_PROPERTY(QString loginName READ loginName WRITE setLoginName NOTIFY dataChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY dataChanged)
    Q_PROPERTY(bool passwordStored READ passwordStored NOTIFY dataChanged)
    Q_PROPERTY(QString companyId READ companyId WRITE setCompanyId NOTIFY dataChanged)
    Q_PROPERTY(uint port READ port WRITE setPort NOTIFY dataChanged)
    Q_PROPERTY(FuelCardsProvidersModel::Provider provider READ provider WRITE setProvider NOTIFY dataChanged)
    Q_PROPERTY(FuelCardsProvidersModel::Type type READ type WRITE setType NOTIFY dataChanged)
    Q_PROPERTY(QDate startDate READ startDate WRITE setStartDate NOTIFY dataChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY dataChanged)
    Q_PROPERTY(bool testEnv READ testEnv WRITE setTestEnv NOTIFY dataChanged)
    Q_PROPERTY(bool loggedIn READ loggedIn WRITE setLoggedIn NOTIFY dataChanged)
    Q_PROPERTY(bool connectButtonEnabled READ connectButtonEnabled WRITE setConnectButtonEnabled
                   NOTIFY connectButtonEnabledChanged)
    Q_PROPERTY(bool processing READ processing WRITE setProcessing NOTIFY processingChanged)

public:
    // The key names are the values of "provider" on the wire.
    enum Provider {
        None = 0,
        Comdata = 1,
        Compass = 2,
        EfsSOAP = 3,
        EfsIMAP = 4,
        FleetOne = 5,
        TcsIMAP = 6,
        QuikqIMAP = 7,
        LOVEs = 8,
        PilotFlyJ = 9,
        Motive = 10,
        Relay = 11,
    };
    Q_ENUM(Provider)

    // Of the forwarding providers: Default lets the server make the mailbox,
    // Custom reads the tenant's own mail server.
    enum Type {
        Default = 0,
        Custom = 1,
    };
    Q_ENUM(Type)

    explicit FuelCardsProvidersModel(QObject *parent = nullptr);

    // " " (None), then the providers a new connection may choose; "EFS (IMAP)"
    // only while a stored connection of it is open.
    ComboBoxListModel *providerModel() const { return m_providerModel; }
    // " " (no encryption, ""), "SSL" ("ssl"), "TLS" ("tls").
    ComboBoxListModel *encryptionModel() const { return m_encryptionModel; }
    ComboBoxListModel *typeModel() const { return m_typeModel; }
    // The web profile of the sign-in view, made on first use.
    QQuickWebEngineProfile *profile() const;

    QString name() const { return m_name; }
    void setName(const QString &name) { assignField(m_name, name); }
    QString subject() const { return m_subject; }
    void setSubject(const QString &subject);
    QString encryption() const { return m_encryption; }
    void setEncryption(const QString &encryption) { assignField(m_encryption, encryption); }
    QString host() const { return m_host; }
    void setHost(const QString &host) { assignField(m_host, host); }
    QString loginName() const { return m_loginName; }
    void setLoginName(const QString &login) { assignField(m_loginName, login); }
    // Only what the user typed since the record was loaded; empty otherwise.
    QString password() const { return m_password; }
    void setPassword(const QString &password) { assignField(m_password, password); }
    // Whether the server holds a password (or API key) for the connection.
    bool passwordStored() const { return m_passwordStored; }
    // The owning company's id: a text reading as 0 is stored as the empty text.
    QString companyId() const { return m_companyId.text(); }
    void setCompanyId(const QString &id) { assignIdField(m_companyId, id); }
    uint port() const { return m_port; }
    void setPort(uint port) { assignField(m_port, port); }
    // -1 while the stored provider names no enumerator. A change empties the subject.
    Provider provider() const { return m_provider; }
    void setProvider(Provider provider);
    // -1 while the stored type names no enumerator.
    Type type() const { return m_type; }
    void setType(Type type);
    QDate startDate() const { return m_startDate; }
    void setStartDate(const QDate &date) { assignField(m_startDate, date); }
    bool active() const { return m_active; }
    void setActive(bool active) { assignField(m_active, active); }
    bool testEnv() const { return m_testEnv; }
    void setTestEnv(bool testEnv) { assignField(m_testEnv, testEnv); }
    bool loggedIn() const { return m_loggedIn; }
    void setLoggedIn(bool loggedIn) { assignField(m_loggedIn, loggedIn); }
    // False while a sign-in or sign-out is under way.
    bool connectButtonEnabled() const;
    void setConnectButtonEnabled(bool enabled);
    // True while the sign-in popup is at work.
    bool processing() const;
    void setProcessing(bool processing);

    // The address the sign-in starts at: the server's "fuel-card-providers/<id>/login";
    // empty while the connection is not stored.
    QString motiveLoginUrl() const;

    // Asks the server's sign-in address of this connection for Motive's sign-in
    // page; answers with motiveUrlAuthorized.
    Q_INVOKABLE void authorizeMotiveRedirect();
    // Concludes a sign-in from the address at which the web view ended.
    Q_INVOKABLE void login(const QString &url);
    // Signs the connection out on the server.
    Q_INVOKABLE void logout();

    // The display text of a provider: " " for None, "" outside 0 to 11.
    static QString providerText(int provider);

signals:
    void subjectChanged();
    void connectButtonEnabledChanged();
    void processingChanged();
    void motiveUrlAuthorized(bool success, const QString &url = QString());

protected slots:
    void clearData() override;
    void loadExisting() override;
    void saveItem() override;

private:
    // Fills the members from one record of a reply; a new record takes its "id".
    void loadFromMap(const QVariantMap &row);
    // Stores the provider; a change runs the provider-subject coupling.
    void applyProvider(Provider provider);
    // The subject belongs to one provider: any change of provider empties it.
    void onProviderChanged();
    QVariantMap requestBody() const;

    ComboBoxListModel *m_providerModel = nullptr;
    ComboBoxListModel *m_encryptionModel = nullptr;
    ComboBoxListModel *m_typeModel = nullptr;
    ProviderSignIn *m_signIn = nullptr;
    QString m_name;
    QString m_subject;
    QString m_encryption = QStringLiteral("ssl");
    QString m_host;
    QString m_loginName;
    QString m_password;
    bool m_passwordStored = false;
    DB::ForeignKey m_companyId;
    uint m_port = 993;
    Provider m_provider = None;
    Type m_type = Default;
    // "provider" and "type" as read while they name no enumerator.
    QString m_readProvider;
    QString m_readType;
    QDate m_startDate;
    bool m_active = true;
    bool m_testEnv = false;
    bool m_loggedIn = false;
};

// The display text of a fuel-card provider (FuelCardsProvidersModel::providerText).
QString fuelCardsProviderText(FuelCardsProvidersModel::Provider provider);
