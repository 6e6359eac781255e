#pragma once

#include "gui/models/edit/editmodel.h"

#include <QJsonArray>
#include <QQuickWebEngineProfile>
#include <QString>

class ComboBoxListModel;
class ProviderSignIn;

// The editor of one company account at a load board, and the load boards an order
// can come from. Each board takes its own credentials; an Uber Freight account
// either keeps client credentials or signs in at Uber Freight's own pages through
// the service's server. Server records carry the boards as their enumerator names.
class LoadBoardProviderModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(ComboBoxListModel *providerModel READ providerModel CONSTANT)
    Q_PROPERTY(ComboBoxListModel *uberFreightLoginTypeModel READ uberFreightLoginTypeModel CONSTANT)
    Q_PROPERTY(QQuickWebEngineProfile *profile READ profile CONSTANT)
    Q_PROPERTY(LoadBoardProviderModel::Provider provider READ provider WRITE setProvider NOTIFY dataChanged)
    Q_PROPERTY(LoadBoardProviderModel::UberFreightLoginType uberFreightLoginType READ uberFreightLoginType
                   WRITE setUberFreightLoginType NOTIFY uberFreightLoginTypeChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY dataChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY dataChanged)
    Q_PROPERTY(QString clientId READ clientId WRITE setClientId NOTIFY dataChanged)
    Q_PROPERTY(QString clientSecret READ clientSecret WRITE setClientSecret NOTIFY dataChanged)
    // The server keeps a client secret (it never sends it back).
    Q_PROPERTY(bool clientSecretStored READ clientSecretStored NOTIFY dataChanged)
    Q_PROPERTY(QString carrierCode READ carrierCode WRITE setCarrierCode NOTIFY dataChanged)
    Q_PROPERTY(QString billToCustomerId READ billToCustomerId WRITE setBillToCustomerId NOTIFY dataChanged)
    Q_PROPERTY(QString companyId READ companyId WRITE setCompanyId NOTIFY dataChanged)
    Q_PROPERTY(QString integrationId READ integrationId WRITE setIntegrationId NOTIFY dataChanged)
    Q_PROPERTY(bool loggedIn READ loggedIn NOTIFY dataChanged)
    Q_PROPERTY(bool connectButtonEnabled READ connectButtonEnabled WRITE setConnectButtonEnabled NOTIFY connectButtonEnabledChanged)
    Q_PROPERTY(bool processing READ processing WRITE setProcessing NOTIFY processingChanged)

public:
    enum class Provider {
        None = 0,
        Coyote = 1,
        CHRobinson = 2,
        UberFreight = 3,
        DAT = 4,
        TruckStop = 5,
    };
    Q_ENUM(Provider)
    enum class UberFreightLoginType { ClientCredentials = 0, OAuth = 1 };
    Q_ENUM(UberFreightLoginType)

    explicit LoadBoardProviderModel(QObject *parent = nullptr);

    // The shown text of a value; empty for a value outside the enumeration.
    static QString providerName(int value);
    // The boards' error objects {"provider", "message"} as one text: a line per error,
    // "Provider: <provider>. <message>" or the message alone, joined by "\r\n".
    static QString boardErrorsText(const QJsonArray &errors);

    ComboBoxListModel *providerModel() const { return m_providerModel; }
    ComboBoxListModel *uberFreightLoginTypeModel() const { return m_loginTypeModel; }
    QQuickWebEngineProfile *profile() const;

    // -1 while the record names no known board.
    Provider provider() const { return m_provider; }
    void setProvider(Provider provider) { assignField(m_provider, provider); }
    UberFreightLoginType uberFreightLoginType() const { return m_loginType; }
    // A change of login type discards the credentials typed for the other one.
    void setUberFreightLoginType(UberFreightLoginType type);
    bool active() const { return m_active; }
    void setActive(bool active) { assignField(m_active, active); }
    QString name() const { return m_name; }
    void setName(const QString &name) { assignField(m_name, name); }
    QString clientId() const { return m_clientId; }
    void setClientId(const QString &id) { assignField(m_clientId, id); }
    QString clientSecret() const { return m_clientSecret; }
    void setClientSecret(const QString &secret) { assignField(m_clientSecret, secret); }
    bool clientSecretStored() const { return m_clientSecretStored; }
    QString carrierCode() const { return m_carrierCode; }
    void setCarrierCode(const QString &code) { assignField(m_carrierCode, code); }
    QString billToCustomerId() const { return m_billToCustomerId.text(); }
    void setBillToCustomerId(const QString &id) { assignIdField(m_billToCustomerId, id); }
    QString companyId() const { return m_companyId.text(); }
    void setCompanyId(const QString &id) { assignIdField(m_companyId, id); }
    QString integrationId() const { return m_integrationId; }
    void setIntegrationId(const QString &id) { assignField(m_integrationId, id); }
    bool loggedIn() const { return m_loggedIn; }
    bool connectButtonEnabled() const;
    void setConnectButtonEnabled(bool enabled);
    bool processing() const;
    void setProcessing(bool processing);

    // The record's sign-in address; empty until a record with an id was read.
    QString loginUrl() const;

    // Asks the server's sign-in address of this record for Uber Freight's page.
    Q_INVOKABLE void authorizeUberFreightRedirect();
    // Concludes a sign-in from the address at which the web view ended.
    Q_INVOKABLE void login(const QString &url);
    // Disconnects the account on the server.
    Q_INVOKABLE void logout();

signals:
    void uberFreightLoginTypeChanged();
    void connectButtonEnabledChanged();
    void processingChanged();
    void uberFreightUrlAuthorized(bool success, const QString &url = QString());

protected slots:
    void clearData() override;
    void loadExisting() override;
    void saveItem() override;

private:
    // One record of a reply into the members; announces the login type.
    void readRecord(const QVariantMap &row);

    ComboBoxListModel *m_providerModel = nullptr;
    ComboBoxListModel *m_loginTypeModel = nullptr;
    ProviderSignIn *m_signIn = nullptr;
    Provider m_provider = Provider::None;
    UberFreightLoginType m_loginType = UberFreightLoginType::OAuth;
    QString m_name;
    QString m_clientId;
    QString m_clientSecret;
    QString m_carrierCode;
    QString m_integrationId;
    DB::ForeignKey m_billToCustomerId;
    DB::ForeignKey m_companyId;
    bool m_active = true;
    bool m_loggedIn = false;
    bool m_clientSecretStored = false;
    // The stored secret is to be blanked by the next save (the login type changed).
    bool m_clientSecretCleared = false;
};
