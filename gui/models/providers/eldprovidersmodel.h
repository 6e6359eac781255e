#pragma once

#include "gui/models/edit/editmodel.h"

#include <QString>

#include <optional>

class ComboBoxListModel;
class ProviderSignIn;
class QQuickWebEngineProfile;

// The editor of one of the company's ELD provider accounts: the service, the
// credentials with which the service's server reaches it, how its documents,
// drivers and trucks are matched, and the automatic imports. A Motive account
// signs in at Motive's own pages in a web view. The stored password and API key
// are never read back: the server answers only whether one is stored, and a save
// sends them only when typed. The server names a provider by the key of its
// enumerator ("Samsara"); pages read the values as EldProvider.
class EldProvidersModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(ComboBoxListModel *providerModel READ providerModel CONSTANT)
    Q_PROPERTY(ComboBoxListModel *matchDocumentByModel READ matchDocumentByModel CONSTANT)
    Q_PROPERTY(ComboBoxListModel *matchDriverByModel READ matchDriverByModel CONSTANT)
    Q_PROPERTY(ComboBoxListModel *matchTruckByModel READ matchTruckByModel CONSTANT)
    Q_PROPERTY(QString roviloHost READ roviloHost CONSTANT)
    Q_PROPERTY(QQuickWebEngineProfile *profile READ profile CONSTANT)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY dataChanged)
    Q_PROPERTY(QString apiKey READ apiKey WRITE setApiKey NOTIFY dataChanged)
    Q_PROPERTY(bool apiKeyStored READ apiKeyStored NOTIFY dataChanged)
    Q_PROPERTY(QString host READ host WRITE setHost NOTIFY dataChanged)
    Q_PROPERTY(QString loginName READ loginName WRITE setLoginName NOTIFY dataChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY dataChanged)
    Q_PROPERTY(bool passwordStored READ passwordStored NOTIFY dataChanged)
    Q_PROPERTY(QString companyId READ companyId WRITE setCompanyId NOTIFY dataChanged)
    Q_PROPERTY(EldProvidersModel::Provider provider READ provider WRITE setProvider NOTIFY providerChanged)
    Q_PROPERTY(EldProvidersModel::MatchDocumentBy matchDocumentBy READ matchDocumentBy WRITE setMatchDocumentBy
                   NOTIFY dataChanged)
    Q_PROPERTY(EldProvidersModel::MatchDriverBy matchDriverBy READ matchDriverBy WRITE setMatchDriverBy NOTIFY dataChanged)
    Q_PROPERTY(EldProvidersModel::MatchTruckBy matchTruckBy READ matchTruckBy WRITE setMatchTruckBy NOTIFY dataChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY dataChanged)
    Q_PROPERTY(bool importTrucks READ importTrucks WRITE setImportTrucks NOTIFY dataChanged)
    Q_PROPERTY(bool importDrivers READ importDrivers WRITE setImportDrivers NOTIFY dataChanged)
    Q_PROPERTY(bool loggedIn READ loggedIn NOTIFY dataChanged)
    Q_PROPERTY(bool connectButtonEnabled READ connectButtonEnabled WRITE setConnectButtonEnabled
                   NOTIFY connectButtonEnabledChanged)
    Q_PROPERTY(bool processing READ processing WRITE setProcessing NOTIFY processingChanged)

public:
    enum Provider {
        None = 0,
        ELD = 1,
        Motive = 2,
        Samsara = 3,
        TrackEnsure = 4,
        AlfaELD = 5,
        SwiftELD = 6,
    };
    Q_ENUM(Provider)

    enum MatchDocumentBy {
        LoadNumber = 0,
        OrderID = 1,
    };
    Q_ENUM(MatchDocumentBy)

    enum MatchDriverBy {
        PhoneNumber = 0,
        DriverLicense = 1,
    };
    Q_ENUM(MatchDriverBy)

    enum MatchTruckBy {
        UnitNumber = 0,
        PlateAndState = 1,
    };
    Q_ENUM(MatchTruckBy)

    explicit EldProvidersModel(QObject *parent = nullptr);

    // The provider whose key is exactly `name`; none for any other text.
    static std::optional<Provider> providerFromName(const QString &name);

    // " " (None), then the providers by their key names.
    ComboBoxListModel *providerModel() const { return m_providerModel; }
    // "Order ID" before "Load Number".
    ComboBoxListModel *matchDocumentByModel() const { return m_matchDocumentByModel; }
    ComboBoxListModel *matchDriverByModel() const { return m_matchDriverByModel; }
    // The second row reads "By Plate" while the provider is Samsara.
    ComboBoxListModel *matchTruckByModel() const { return m_matchTruckByModel; }
    // The tracking application's address, saved as the host of an ELD account
    // that names none (ServiceEndpoints::roviloHost).
    QString roviloHost() const;
    // The web profile of the sign-in view, made on first use.
    QQuickWebEngineProfile *profile() const;

    QString name() const { return m_name; }
    void setName(const QString &name) { assignField(m_name, name); }
    // Only what the user typed since the record was read; empty otherwise.
    QString apiKey() const { return m_apiKey; }
    void setApiKey(const QString &key) { assignField(m_apiKey, key); }
    // Whether the server holds an API key for the account.
    bool apiKeyStored() const { return m_apiKeyStored; }
    QString host() const { return m_host; }
    void setHost(const QString &host) { assignField(m_host, host); }
    QString loginName() const { return m_loginName; }
    void setLoginName(const QString &login) { assignField(m_loginName, login); }
    // Only what the user typed since the record was read; empty otherwise.
    QString password() const { return m_password; }
    void setPassword(const QString &password) { assignField(m_password, password); }
    bool passwordStored() const { return m_passwordStored; }
    // The owning company's id: a text reading as 0 is stored as the empty text.
    QString companyId() const { return m_companyId.text(); }
    void setCompanyId(const QString &id) { assignIdField(m_companyId, id); }
    // -1 while the stored text names no enumerator.
    Provider provider() const { return m_provider; }
    void setProvider(Provider provider);
    MatchDocumentBy matchDocumentBy() const { return m_matchDocumentBy; }
    void setMatchDocumentBy(MatchDocumentBy match);
    MatchDriverBy matchDriverBy() const { return m_matchDriverBy; }
    void setMatchDriverBy(MatchDriverBy match);
    MatchTruckBy matchTruckBy() const { return m_matchTruckBy; }
    void setMatchTruckBy(MatchTruckBy match);
    bool active() const { return m_active; }
    void setActive(bool active) { assignField(m_active, active); }
    bool importTrucks() const { return m_importTrucks; }
    void setImportTrucks(bool import) { assignField(m_importTrucks, import); }
    bool importDrivers() const { return m_importDrivers; }
    void setImportDrivers(bool import) { assignField(m_importDrivers, import); }
    // Whether the server holds a working Motive sign-in for the account.
    bool loggedIn() const { return m_loggedIn; }
    // False while a sign-in or sign-out is under way.
    bool connectButtonEnabled() const;
    void setConnectButtonEnabled(bool enabled);
    // True while the sign-in popup is at work.
    bool processing() const;
    void setProcessing(bool processing);

    // "<API base>eld-providers/<id>/login" as of the last read record; empty before.
    QString loginUrl() const;

    // Asks the server's sign-in address of this account for Motive's sign-in page;
    // answers with motiveUrlAuthorized.
    Q_INVOKABLE void authorizeMotiveRedirect();
    // Concludes a sign-in from the address at which the web view ended.
    Q_INVOKABLE void login(const QString &url);
    // Ends the server's Motive sign-in of the account.
    Q_INVOKABLE void logout();

signals:
    void providerChanged();
    void connectButtonEnabledChanged();
    void processingChanged();
    void motiveUrlAuthorized(bool success, const QString &url = QString());

protected slots:
    void clearData() override;
    void loadExisting() override;
    void saveItem() override;

private:
    // Fills the members from one record of a reply; a new record takes its "id".
    void readRecord(const QVariantMap &row);
    QVariantMap requestBody() const;

    ComboBoxListModel *m_providerModel = nullptr;
    ComboBoxListModel *m_matchDocumentByModel = nullptr;
    ComboBoxListModel *m_matchDriverByModel = nullptr;
    ComboBoxListModel *m_matchTruckByModel = nullptr;
    ProviderSignIn *m_signIn = nullptr;
    QString m_name;
    QString m_apiKey;
    bool m_apiKeyStored = false;
    QString m_host;
    QString m_loginName;
    QString m_password;
    bool m_passwordStored = false;
    DB::ForeignKey m_companyId;
    Provider m_provider = None;
    MatchDocumentBy m_matchDocumentBy = LoadNumber;
    MatchDriverBy m_matchDriverBy = PhoneNumber;
    MatchTruckBy m_matchTruckBy = UnitNumber;
    // The enumeration texts as read while they name no enumerator, sent back
    // unchanged so that a save never puts nothing in their place.
    QString m_readProvider;
    QString m_readMatchDocumentBy;
    QString m_readMatchDriverBy;
    QString m_readMatchTruckBy;
    bool m_active = true;
    bool m_importTrucks = true;
    bool m_importDrivers = true;
    bool m_loggedIn = false;
};
