#pragma once

#include "core/settings/configuration.h"

#include <QObject>
#include <QRegularExpression>
#include <QVariant>

#include <atomic>

class HttpResult;
class QJsonArray;

// The process-wide access point to every setting of the client. Each setting is
// stored under its enumerator's name and may be scoped to a company. Local values
// persist in configuration.ini; server values live in memory and announce their
// changes with configChanged. Pages reach it as the singleton "Config".
class ConfigurationManager : public QObject, public Configuration
{
    Q_OBJECT
public:
    // The numbers are fixed: pages and models use them, and the server's
    // configuration entries are matched by name.
    enum ConfigurationName {
        ServerHost = 0,
        LastLogin = 1,
        Profile = 2,
        DateTimeFormat = 3,
        DateFormat = 4,
        TimeZone = 5,
        MapProvider = 6,
        MapKey = 7,
        MapRoutingType = 8,
        MapHighwayOnly = 9,
        MapAvoidHighways = 10,
        MapAvoidTolls = 11,
        MapCloseBorders = 12,
        CustomerParseEnable = 13,
        SmsEnabled = 14,
        EmailEnabled = 15,
        ServerVersion = 16,
        CompanyName = 17,
        CompanyID = 18,
        OrderRateConfirmationRequired = 19,
        OrderBolPodRequired = 20,
        OrderSealNumberRequired = 21,
        TrailerNotRequired = 22,
        DriverNotRequired = 23,
        OrderPlanningTruckLocateHide = 24,
        OrderPlanningWeekType = 25,
        WexEnabled = 26,
        EldEnabled = 27,
        TwilioAccountPhone = 28,
        TwilioAccountSID = 29,
        TwilioAccountToken = 30,
        RCCompanyName = 31,
        RCCompanyAddress = 32,
        RCCity = 33,
        RCState = 34,
        RCZip = 35,
        RCPhoneNumber = 36,
        RCFaxNumber = 37,
        RCEmail = 38,
        RCInstructions = 39,
        RCAgreement = 40,
        TemplateOrderPickup = 41,
        TemplateDriverSettlement = 42,
        ShopMargin = 43,
        ShopTaxRate = 44,
        BarcodePaperHeight = 45,
        BarcodePaperWidth = 46,
        BarcodePrinter = 47,
        OrderTargetCostPercent = 48,
        SettlementsHideYearToDateGross = 49,
        SettlementsHideYearToDateNet = 50,
        SettlementsHideCutoffDate = 51,
        FourkitesEnabled = 52,
        MacropointEnabled = 53,
        LoginEnabled = 54,
        TrailerDropLimitation = 55,
        CameraName = 56,
        CameraResolution = 57,
        AccountingHideSubmitted = 58,
        AccountingHideHold = 59,
        OrderAutoPopulateInvoice = 60,
        OrderTimeLocationContinuity = 61,
        UseWireCodes = 62,
        UseChargesCodes = 63,
        ShopMultipointInspectionRequired = 64,
        HideShop = 76,
        ActiveWidgets = 77,
        ActiveEldProviders = 78,
        DefaultSmtpEmailFrom = 79,
        TenantName = 80,
        BillingProvider = 81,
        BillingProviderFactoringSubject = 82,
        BillingProviderFactoringMergeFiles = 83,
        BillingProviderFactoringSendSubmittalFrom = 84,
        BillingProviderWexCapitalDefaultHost = 85,
        BillingProviderTriumphDefaultHost = 86,
        BillingProviderWinFactorDefaultHost = 87,
        BillingProviderRTSDefaultHost = 88,
        BillingProviderCompassDefaultHost = 89,
        BillingProviderOTRDefaultHost = 90,
        BillingProviderLovesDefaultEmailTo = 91,
        InvoiceNoticeForFactoring = 98,
        SendOnlyApprovedOrdersFiles = 99,
        SettlementsIncludeDelivered = 100,
        SettlementsIncludeHold = 101,
        SettlementsHideGrossPay = 102,
        SettlementsHideGrossPayAll = 103,
        SettlementsHighlightUnbilledOrders = 104,
        SettlementsCadvForDrivers = 105,
        SettlementsNotIncludeFuelFees = 106,
        SettlementsFuelWithoutDiscount = 107,
        SettlementsShowArpm = 108,
        SettlementsShowLoadedTrailer = 109,
        SettlementsHideDistance = 110,
        SettlementsHideLoadNumber = 111,
        SettlementsShowEmptyTrailer = 112,
        SettlementsShowOrderId = 113,
        SettlementsLocWithoutAddr = 114,
        SettlementsHideEmptyMove = 115,
        SettlementsHideTractor = 116,
        SettlementsHideRate = 117,
        SettlementsShowDriverName = 118,
        SettlementsShowFuelDiscount = 119,
        DirectBillingProviderSubject = 120,
        DirectSendOnlyApprovedOrdersFiles = 121,
        DirectMergeFiles = 122,
        InvoiceCompanyNotice = 123,
        InvoiceUseDeviveryDate = 124,
        ShopTaxCode = 125,
        ShopPartsIncomeAccount = 126,
        ShopPartsExpenseAccount = 127,
        ShopPartsAssetAccount = 128,
        ShopServicesIncomeAccount = 129,
        BolMailingAddress = 130,
        BolMailingCity = 131,
        BolMailingState = 132,
        BolMailingZip = 133,
        BolPhoneNumber = 134,
        BolFaxNumber = 135,
        BolEmail = 136,
        SettlementsExpressCodeComments = 137,
        EdiTendersEnabled = 138,
        UppercaseFields = 139,
        RateConfParserEnabled = 140,
        GoogleAnalytics4MeasurementId = 141,
        GoogleAnalytics4ApiSecret = 142,
        OrderLocationAddressRequired = 143,
        SmartReportEnabled = 144,
        InvoiceDirectNotice = 145,
        InvoiceNoticeForDirect = 146,
        SmartRCProvider = 147,    };
    Q_ENUM(ConfigurationName)

    // Program code uses instance(); a separate manager is only made by tests.
    explicit ConfigurationManager(QObject *parent = nullptr);
    ~ConfigurationManager() override;

    static ConfigurationManager &instance();

    Q_INVOKABLE QVariant getValue(ConfigurationName name, uint companyId = 0) const;
    // For names of the caller's own choosing (window geometry, device choices...).
    Q_INVOKABLE QVariant getLocalValue(const QString &name) const;
    Q_INVOKABLE void setValue(ConfigurationName name, const QVariant &value, uint companyId = 0,
                              bool withoutSave = false);
    Q_INVOKABLE void setLocalValue(const QString &name, const QVariant &value, bool withoutSave = false);
    Q_INVOKABLE QString getTermsAndConditionsUrl() const;
    Q_INVOKABLE QString getPrivacyPolicyUrl() const;
    // Ends the session: posts the refresh token to "auth/logout" when a session is
    // open and emits loggedOut 1000 ms later, or at once without a session.
    Q_INVOKABLE void logout();

    // The enumerator's name, or an empty text for a value without one.
    static QString keyName(ConfigurationName name);
    QString getStringValue(ConfigurationName name, uint companyId = 0) const;
    // Stores a value that came from the server and emits configChanged when it differs
    // from the server value held so far. A TimeZone that is empty or names no zone
    // this computer knows is refused with a warning: the zone held before stays.
    void setServerValue(ConfigurationName name, const QVariant &value, uint companyId = 0);
    // The application group; used for Profile only.
    void setAppValue(ConfigurationName name, const QVariant &value, uint companyId = 0);

    QString currentProfile() const;
    QStringList profiles() const;
    void setProfile(const QString &name);
    void removeProfile(const QString &name);
    void loadDefaults();

    // Whether a login session is open; written by the login and the network manager.
    bool sessionOpen() const;
    void setSessionOpen(bool open);

    static QString defaultProfileName();

    // The server's numbers of the provider kinds whose events change settings here
    // (the provider models' enumerations hold the same values).
    static constexpr int kMapsServiceType = 2;
    static constexpr int kFourkitesServiceType = 7;
    static constexpr int kMacropointServiceType = 9;
    static constexpr int kWexCapitalFactoring = 14;
    // The number of a map routing type name ("Practical" 0, "Shortest" 1, "Fastest" 2), or -1.
    static int routingTypeFromName(const QString &name);

    // The configuration array of a granted login: date formats, the map settings
    // (loaded from the server), the entries themselves and the field and tab settings.
    void loadAfterLogin(const QJsonArray &config);
    // Stores configuration entries {"name", "companyId", "value"} as server values.
    void applyServerConfig(const QJsonArray &config);
    void applyMapSettings(const HttpResult &result);

public slots:
    // The server's events: end of session, configuration, highlight rules, widgets
    // and provider changes (1000 to 1006).
    void handleEvents(int action, QVariantMap data);

signals:
    void loggedOut();
    void serverLogout(const QString &message);
    void configChanged(ConfigurationManager::ConfigurationName name, const QVariant &value, uint companyId = 0);
    void showNotification(const QString &title, const QString &body);
    void countNotificationsChanged(uint count);
    void serverConfigReloaded();

private:
    QString profileGroupOf(const QString &name) const;
    // Creates the process-wide network manager, whose events this manager handles.
    void createNetworkManager();
    void applyServiceProviderChange(const QVariantMap &data);

    QString m_profileName;
    std::atomic_bool m_sessionOpen = false;
};
