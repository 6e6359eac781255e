#pragma once

#include "core/network/httpscheduler.h"
#include "core/settings/configurationmanager.h"
#include "gui/models/edit/editmodel.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/pickers/multicomboboxmodel.h"
#include "gui/models/tables/httptablelistmodel.h"

#include <QAbstractListModel>
#include <QVariantList>

class HighlightsModel;

// The company preferences behind the preferences page: the company-wide settings
// (the operator's switches among them), the three settings of this computer, the
// tables of the company's provider accounts, the choice lists, the highlight rules
// and the dashboard widgets. The load fills the settings from ConfigurationManager
// and ends when the company list, the widget settings and the highlight rules are
// in; the save sends what differs from ConfigurationManager in one bulk request,
// the widgets and the highlight rules, and ends once every part has closed,
// including the server's configuration event that follows a good bulk request.
class PreferencesModel : public EditModel
{
    Q_OBJECT

    Q_PROPERTY(QString companyName READ companyName WRITE setCompanyName NOTIFY companyNameChanged)
    Q_PROPERTY(uint companyId READ companyId WRITE setCompanyId NOTIFY dataChanged)
    Q_PROPERTY(QString orderPlanningWeekType READ orderPlanningWeekType WRITE setOrderPlanningWeekType NOTIFY dataChanged)
    Q_PROPERTY(double orderTagetPreset READ orderTagetPreset WRITE setOrderTagetPreset NOTIFY dataChanged)
    Q_PROPERTY(bool orderAutoPopulateInvoice READ orderAutoPopulateInvoice WRITE setOrderAutoPopulateInvoice NOTIFY dataChanged)
    Q_PROPERTY(bool timeLocationContinuity READ timeLocationContinuity WRITE setTimeLocationContinuity NOTIFY dataChanged)
    Q_PROPERTY(bool orderRateConfirmationRequired READ orderRateConfirmationRequired WRITE setOrderRateConfirmationRequired NOTIFY dataChanged)
    Q_PROPERTY(bool orderBolPodRequired READ orderBolPodRequired WRITE setOrderBolPodRequired NOTIFY dataChanged)
    Q_PROPERTY(bool orderSealNumberRequired READ orderSealNumberRequired WRITE setOrderSealNumberRequired NOTIFY dataChanged)
    Q_PROPERTY(bool orderDispatchWithoutTrailer READ orderDispatchWithoutTrailer WRITE setOrderDispatchWithoutTrailer NOTIFY dataChanged)
    Q_PROPERTY(bool orderDispatchWithoutDriver READ orderDispatchWithoutDriver WRITE setOrderDispatchWithoutDriver NOTIFY dataChanged)
    Q_PROPERTY(bool orderPlanningHideTruckLocateTable READ orderPlanningHideTruckLocateTable WRITE setOrderPlanningHideTruckLocateTable NOTIFY dataChanged)
    Q_PROPERTY(bool trailerDropLimitation READ trailerDropLimitation WRITE setTrailerDropLimitation NOTIFY dataChanged)
    Q_PROPERTY(bool useWireCodes READ useWireCodes WRITE setUseWireCodes NOTIFY dataChanged)
    Q_PROPERTY(bool useChargesCodes READ useChargesCodes WRITE setUseChargesCodes NOTIFY dataChanged)
    Q_PROPERTY(bool orderLocationAddressRequired READ orderLocationAddressRequired WRITE setOrderLocationAddressRequired NOTIFY dataChanged)
    Q_PROPERTY(QString rcCompanyName READ rcCompanyName WRITE setRcCompanyName NOTIFY dataChanged)
    Q_PROPERTY(QString rcCompanyAddress READ rcCompanyAddress WRITE setRcCompanyAddress NOTIFY dataChanged)
    Q_PROPERTY(QString rcCity READ rcCity WRITE setRcCity NOTIFY dataChanged)
    Q_PROPERTY(QString rcState READ rcState WRITE setRcState NOTIFY dataChanged)
    Q_PROPERTY(QString rcZip READ rcZip WRITE setRcZip NOTIFY dataChanged)
    Q_PROPERTY(QString rcPhoneNumber READ rcPhoneNumber WRITE setRcPhoneNumber NOTIFY dataChanged)
    Q_PROPERTY(QString rcFaxNumber READ rcFaxNumber WRITE setRcFaxNumber NOTIFY dataChanged)
    Q_PROPERTY(QString rcEmail READ rcEmail WRITE setRcEmail NOTIFY dataChanged)
    Q_PROPERTY(QString rcInstructions READ rcInstructions WRITE setRcInstructions NOTIFY dataChanged)
    Q_PROPERTY(QString rcAgreement READ rcAgreement WRITE setRcAgreement NOTIFY dataChanged)
    Q_PROPERTY(bool settlementsHideYearToDateGross READ settlementsHideYearToDateGross WRITE setSettlementsHideYearToDateGross NOTIFY dataChanged)
    Q_PROPERTY(bool settlementsHideYearToDateNet READ settlementsHideYearToDateNet WRITE setSettlementsHideYearToDateNet NOTIFY dataChanged)
    Q_PROPERTY(bool settlementsHideCutoffDate READ settlementsHideCutoffDate WRITE setSettlementsHideCutoffDate NOTIFY dataChanged)
    Q_PROPERTY(bool settlementsShowExpressCodeComments READ settlementsShowExpressCodeComments WRITE setSettlementsShowExpressCodeComments NOTIFY dataChanged)
    Q_PROPERTY(double shopMargin READ shopMargin WRITE setShopMargin NOTIFY dataChanged)
    Q_PROPERTY(double shopTaxRate READ shopTaxRate WRITE setShopTaxRate NOTIFY dataChanged)
    Q_PROPERTY(bool shopMultipointInspectionRequired READ shopMultipointInspectionRequired WRITE setShopMultipointInspectionRequired NOTIFY dataChanged)
    Q_PROPERTY(QString mapsProvider READ mapsProvider WRITE setMapsProvider NOTIFY dataChanged)
    Q_PROPERTY(QString smartRCProvider READ smartRCProvider WRITE setSmartRCProvider NOTIFY dataChanged)
    Q_PROPERTY(bool loginEnabled READ loginEnabled WRITE setLoginEnabled NOTIFY dataChanged)
    Q_PROPERTY(bool uppercaseFields READ uppercaseFields WRITE setUppercaseFields NOTIFY dataChanged)
    Q_PROPERTY(bool hideShop READ hideShop WRITE setHideShop NOTIFY dataChanged)
    Q_PROPERTY(bool ediTendersEnabled READ ediTendersEnabled WRITE setEdiTendersEnabled NOTIFY dataChanged)
    Q_PROPERTY(bool rateConfParserEnabled READ rateConfParserEnabled WRITE setRateConfParserEnabled NOTIFY dataChanged)
    Q_PROPERTY(bool smartReportEnabled READ smartReportEnabled WRITE setSmartReportEnabled NOTIFY dataChanged)
    Q_PROPERTY(QString shopActivePrinter READ shopActivePrinter WRITE setShopActivePrinter NOTIFY dataChanged)
    Q_PROPERTY(double shopPrinterPaperWidth READ shopPrinterPaperWidth WRITE setShopPrinterPaperWidth NOTIFY dataChanged)
    Q_PROPERTY(double shopPrinterPaperHeight READ shopPrinterPaperHeight WRITE setShopPrinterPaperHeight NOTIFY dataChanged)
    Q_PROPERTY(bool invoiceNoticeForFactoring READ invoiceNoticeForFactoring WRITE setInvoiceNoticeForFactoring NOTIFY accountingValuesChanged)
    Q_PROPERTY(QString directBillingProviderSubject READ directBillingProviderSubject WRITE setDirectBillingProviderSubject NOTIFY accountingValuesChanged)

    Q_PROPERTY(bool driversEquipmentWidgetActive READ driversEquipmentWidgetActive WRITE setDriversEquipmentWidgetActive NOTIFY dataChanged)
    Q_PROPERTY(bool dispatchWidgetActive READ dispatchWidgetActive WRITE setDispatchWidgetActive NOTIFY dataChanged)
    Q_PROPERTY(bool ordersWidgetActive READ ordersWidgetActive WRITE setOrdersWidgetActive NOTIFY dataChanged)
    Q_PROPERTY(bool quickAccessWidgetActive READ quickAccessWidgetActive WRITE setQuickAccessWidgetActive NOTIFY dataChanged)
    Q_PROPERTY(bool dailyGrossWidgetActive READ dailyGrossWidgetActive WRITE setDailyGrossWidgetActive NOTIFY dataChanged)
    Q_PROPERTY(bool topTenRoutesWidgetActive READ topTenRoutesWidgetActive WRITE setTopTenRoutesWidgetActive NOTIFY dataChanged)
    Q_PROPERTY(bool topTenCustomersWidgetActive READ topTenCustomersWidgetActive WRITE setTopTenCustomersWidgetActive NOTIFY dataChanged)
    Q_PROPERTY(QObject *driversEquipmentWidgetModel READ driversEquipmentWidgetModel CONSTANT)
    Q_PROPERTY(QObject *dispatchWidgetModel READ dispatchWidgetModel CONSTANT)
    Q_PROPERTY(QObject *ordersWidgetModel READ ordersWidgetModel CONSTANT)
    Q_PROPERTY(QObject *quickAccessWidgetModel READ quickAccessWidgetModel CONSTANT)
    Q_PROPERTY(QObject *dailyGrossWidgetModel READ dailyGrossWidgetModel CONSTANT)
    Q_PROPERTY(QObject *topTenRoutesWidgetModel READ topTenRoutesWidgetModel CONSTANT)
    Q_PROPERTY(QObject *topTenCustomersWidgetModel READ topTenCustomersWidgetModel CONSTANT)

    Q_PROPERTY(QObject *apiKeysModel READ apiKeysModel CONSTANT)
    Q_PROPERTY(QObject *eldProvidersModel READ eldProvidersModel CONSTANT)
    Q_PROPERTY(QObject *qbProvidersModel READ qbProvidersModel CONSTANT)
    Q_PROPERTY(QObject *tollProvidersModel READ tollProvidersModel CONSTANT)
    Q_PROPERTY(QObject *factoringProvidersModel READ factoringProvidersModel CONSTANT)
    Q_PROPERTY(QObject *loadBoardProvidersModel READ loadBoardProvidersModel CONSTANT)
    Q_PROPERTY(QObject *fuelCardsProvidersModel READ fuelCardsProvidersModel CONSTANT)
    Q_PROPERTY(QObject *emailServiceModel READ emailServiceModel CONSTANT)
    Q_PROPERTY(QObject *ediProvidersModel READ ediProvidersModel CONSTANT)
    Q_PROPERTY(QObject *expressCodeProvidersModel READ expressCodeProvidersModel CONSTANT)
    Q_PROPERTY(QObject *ediPartnershipsModel READ ediPartnershipsModel CONSTANT)
    Q_PROPERTY(QObject *serviceProvidersModel READ serviceProvidersModel CONSTANT)
    Q_PROPERTY(QObject *templateOrderGroupModel READ templateOrderGroupModel CONSTANT)
    Q_PROPERTY(QObject *templateDriverGroupModel READ templateDriverGroupModel CONSTANT)
    Q_PROPERTY(QObject *shopActivePrinterModel READ shopActivePrinterModel CONSTANT)
    Q_PROPERTY(QObject *weekTypeModel READ weekTypeModel CONSTANT)
    Q_PROPERTY(QObject *mapsProviderModel READ mapsProviderModel CONSTANT)
    Q_PROPERTY(QObject *smartRCProviderModel READ smartRCProviderModel CONSTANT)
    Q_PROPERTY(QAbstractListModel *highlightsModel READ highlightsModel CONSTANT)

public:
    // The kinds of configuration image.
    enum ConfigFile {
        CompanyLogo = 0,
        InvoiceFactoringImage = 1,
        InvoiceDirectImage = 2,
    };
    Q_ENUM(ConfigFile)

    // The parts of a save; each closes once.
    enum SavePart {
        PreferencesPart = 0x1,
        ConfigurationPart = 0x2,
        WidgetsPart = 0x4,
        HighlightsPart = 0x8,
    };

    // How long a save waits for the server's configuration event after a good bulk request.
    static constexpr qint64 kConfigurationWaitMs = 30000;

    explicit PreferencesModel(QObject *parent = nullptr);
    ~PreferencesModel() override;

#define PREFERENCE_MEMBER(Type, name, Setter) \
    Type name() const { return m_##name; } \
    void Setter(const Type &value) { assignField(m_##name, value); }

    QString companyName() const { return m_companyName; }
    void setCompanyName(const QString &name);
    PREFERENCE_MEMBER(uint, companyId, setCompanyId)
    PREFERENCE_MEMBER(QString, orderPlanningWeekType, setOrderPlanningWeekType)
    PREFERENCE_MEMBER(double, orderTagetPreset, setOrderTagetPreset)
    PREFERENCE_MEMBER(bool, orderAutoPopulateInvoice, setOrderAutoPopulateInvoice)
    PREFERENCE_MEMBER(bool, timeLocationContinuity, setTimeLocationContinuity)
    PREFERENCE_MEMBER(bool, orderRateConfirmationRequired, setOrderRateConfirmationRequired)
    PREFERENCE_MEMBER(bool, orderBolPodRequired, setOrderBolPodRequired)
    PREFERENCE_MEMBER(bool, orderSealNumberRequired, setOrderSealNumberRequired)
    PREFERENCE_MEMBER(bool, orderDispatchWithoutTrailer, setOrderDispatchWithoutTrailer)
    PREFERENCE_MEMBER(bool, orderDispatchWithoutDriver, setOrderDispatchWithoutDriver)
    PREFERENCE_MEMBER(bool, orderPlanningHideTruckLocateTable, setOrderPlanningHideTruckLocateTable)
    PREFERENCE_MEMBER(bool, trailerDropLimitation, setTrailerDropLimitation)
    PREFERENCE_MEMBER(bool, useWireCodes, setUseWireCodes)
    PREFERENCE_MEMBER(bool, useChargesCodes, setUseChargesCodes)
    PREFERENCE_MEMBER(bool, orderLocationAddressRequired, setOrderLocationAddressRequired)
    PREFERENCE_MEMBER(QString, rcCompanyName, setRcCompanyName)
    PREFERENCE_MEMBER(QString, rcCompanyAddress, setRcCompanyAddress)
    PREFERENCE_MEMBER(QString, rcCity, setRcCity)
    PREFERENCE_MEMBER(QString, rcState, setRcState)
    PREFERENCE_MEMBER(QString, rcZip, setRcZip)
    PREFERENCE_MEMBER(QString, rcPhoneNumber, setRcPhoneNumber)
    PREFERENCE_MEMBER(QString, rcFaxNumber, setRcFaxNumber)
    PREFERENCE_MEMBER(QString, rcEmail, setRcEmail)
    PREFERENCE_MEMBER(QString, rcInstructions, setRcInstructions)
    PREFERENCE_MEMBER(QString, rcAgreement, setRcAgreement)
    PREFERENCE_MEMBER(bool, settlementsHideYearToDateGross, setSettlementsHideYearToDateGross)
    PREFERENCE_MEMBER(bool, settlementsHideYearToDateNet, setSettlementsHideYearToDateNet)
    PREFERENCE_MEMBER(bool, settlementsHideCutoffDate, setSettlementsHideCutoffDate)
    PREFERENCE_MEMBER(bool, settlementsShowExpressCodeComments, setSettlementsShowExpressCodeComments)
    PREFERENCE_MEMBER(double, shopMargin, setShopMargin)
    PREFERENCE_MEMBER(double, shopTaxRate, setShopTaxRate)
    PREFERENCE_MEMBER(bool, shopMultipointInspectionRequired, setShopMultipointInspectionRequired)
    PREFERENCE_MEMBER(QString, mapsProvider, setMapsProvider)
    PREFERENCE_MEMBER(QString, smartRCProvider, setSmartRCProvider)
    PREFERENCE_MEMBER(bool, loginEnabled, setLoginEnabled)
    PREFERENCE_MEMBER(bool, uppercaseFields, setUppercaseFields)
    PREFERENCE_MEMBER(bool, hideShop, setHideShop)
    PREFERENCE_MEMBER(bool, ediTendersEnabled, setEdiTendersEnabled)
    PREFERENCE_MEMBER(bool, rateConfParserEnabled, setRateConfParserEnabled)
    PREFERENCE_MEMBER(bool, smartReportEnabled, setSmartReportEnabled)
    PREFERENCE_MEMBER(QString, shopActivePrinter, setShopActivePrinter)
    PREFERENCE_MEMBER(double, shopPrinterPaperWidth, setShopPrinterPaperWidth)
    PREFERENCE_MEMBER(double, shopPrinterPaperHeight, setShopPrinterPaperHeight)
    PREFERENCE_MEMBER(bool, driversEquipmentWidgetActive, setDriversEquipmentWidgetActive)
    PREFERENCE_MEMBER(bool, dispatchWidgetActive, setDispatchWidgetActive)
    PREFERENCE_MEMBER(bool, ordersWidgetActive, setOrdersWidgetActive)
    PREFERENCE_MEMBER(bool, quickAccessWidgetActive, setQuickAccessWidgetActive)
    PREFERENCE_MEMBER(bool, dailyGrossWidgetActive, setDailyGrossWidgetActive)
    PREFERENCE_MEMBER(bool, topTenRoutesWidgetActive, setTopTenRoutesWidgetActive)
    PREFERENCE_MEMBER(bool, topTenCustomersWidgetActive, setTopTenCustomersWidgetActive)
#undef PREFERENCE_MEMBER

    bool invoiceNoticeForFactoring() const { return m_invoiceNoticeForFactoring; }
    void setInvoiceNoticeForFactoring(bool notice);
    QString directBillingProviderSubject() const { return m_directBillingProviderSubject; }
    void setDirectBillingProviderSubject(const QString &subject);

    MultiComboBoxModel *driversEquipmentWidgetModel() const { return m_driversEquipmentWidgetModel; }
    MultiComboBoxModel *dispatchWidgetModel() const { return m_dispatchWidgetModel; }
    MultiComboBoxModel *ordersWidgetModel() const { return m_ordersWidgetModel; }
    MultiComboBoxModel *quickAccessWidgetModel() const { return m_quickAccessWidgetModel; }
    MultiComboBoxModel *dailyGrossWidgetModel() const { return m_dailyGrossWidgetModel; }
    MultiComboBoxModel *topTenRoutesWidgetModel() const { return m_topTenRoutesWidgetModel; }
    MultiComboBoxModel *topTenCustomersWidgetModel() const { return m_topTenCustomersWidgetModel; }

    HttpTableListModel *apiKeysModel() const { return m_apiKeysModel; }
    HttpTableListModel *eldProvidersModel() const { return m_eldProvidersModel; }
    HttpTableListModel *qbProvidersModel() const { return m_qbProvidersModel; }
    HttpTableListModel *tollProvidersModel() const { return m_tollProvidersModel; }
    HttpTableListModel *factoringProvidersModel() const { return m_factoringProvidersModel; }
    HttpTableListModel *loadBoardProvidersModel() const { return m_loadBoardProvidersModel; }
    HttpTableListModel *fuelCardsProvidersModel() const { return m_fuelCardsProvidersModel; }
    HttpTableListModel *emailServiceModel() const { return m_emailServiceModel; }
    HttpTableListModel *ediProvidersModel() const { return m_ediProvidersModel; }
    HttpTableListModel *expressCodeProvidersModel() const { return m_expressCodeProvidersModel; }
    HttpTableListModel *ediPartnershipsModel() const { return m_ediPartnershipsModel; }
    HttpTableListModel *serviceProvidersModel() const { return m_serviceProvidersModel; }
    ComboBoxListModel *templateOrderGroupModel() const { return m_templateOrderGroupModel; }
    ComboBoxListModel *templateDriverGroupModel() const { return m_templateDriverGroupModel; }
    ComboBoxListModel *shopActivePrinterModel() const { return m_shopActivePrinterModel; }
    ComboBoxListModel *weekTypeModel() const { return m_weekTypeModel; }
    ComboBoxListModel *mapsProviderModel() const { return m_mapsProviderModel; }
    ComboBoxListModel *smartRCProviderModel() const { return m_smartRCProviderModel; }
    QAbstractListModel *highlightsModel() const;

    // The subject a direct bill carries unless the company sets its own.
    static QString defaultDirectBillingProviderSubject();

    Q_INVOKABLE void reloadConfig();
    Q_INVOKABLE void updateInitialOrderId(uint newId);
    Q_INVOKABLE void setDefaultDirectBillingProviderSubject();

    Q_INVOKABLE void deleteApiKey(const QString &id);
    Q_INVOKABLE void deleteEldProvider(const QString &id);
    Q_INVOKABLE void deleteTollProvider(const QString &id);
    Q_INVOKABLE void deleteFactoringProvider(const QString &id);
    Q_INVOKABLE void deleteQbProvider(const QString &id);
    Q_INVOKABLE void deleteLoadBoard(const QString &id);
    Q_INVOKABLE void deleteFuelCardsProvider(const QString &id);
    Q_INVOKABLE void deleteEmailProvider(const QString &id);
    Q_INVOKABLE void deleteExpressCodeProvider(const QString &id);
    Q_INVOKABLE void deleteEdiApiKey(const QString &id);
    Q_INVOKABLE void deleteEdiPartnership(const QString &id);
    Q_INVOKABLE void deleteServiceProvider(const QString &id);

    // Appends a change record for name when newValue differs, by its own type,
    // from what ConfigurationManager holds for the company.
    static void appendPreferenceChange(QVariantList &changes, ConfigurationManager::ConfigurationName name,
                                       const QVariant &newValue, uint companyId);
    // The company-wide change records a save sends (the operator's switches
    // only for user 0).
    QVariantList preferenceChanges() const;

signals:
    void companyNameChanged();
    void accountingValuesChanged();

protected slots:
    void loadNew() override;
    void saveItem() override;

private:
    friend struct PreferencesModelTables;

    void createProviderTables();
    void fillChoiceLists();
    void loadGroupTemplates(ComboBoxListModel *list, const QString &collection);
    void connectManagers();
    void requestInvoicingCompanies();
    void closeLoadPart();

    void savePreferences();
    void saveWidgets();
    void appendWidgetSetting(QVariantList &widgets, const QString &name, bool active, const QList<QVariant> &values) const;
    void fillWidgetSettings();
    // Whether ConfigurationManager already holds every value of the change records.
    static bool appliedByConfiguration(const QVariantList &changes);
    void finishSavePart(SavePart part, const QString &errorText);
    void onServerConfigReloaded();
    void onHighlightsLoaded();
    void deleteProvider(HttpTableListModel *table, const QString &path, const QString &id);

    HttpTableListModel *m_apiKeysModel = nullptr;
    HttpTableListModel *m_eldProvidersModel = nullptr;
    HttpTableListModel *m_qbProvidersModel = nullptr;
    HttpTableListModel *m_tollProvidersModel = nullptr;
    HttpTableListModel *m_factoringProvidersModel = nullptr;
    HttpTableListModel *m_loadBoardProvidersModel = nullptr;
    HttpTableListModel *m_fuelCardsProvidersModel = nullptr;
    HttpTableListModel *m_emailServiceModel = nullptr;
    HttpTableListModel *m_ediProvidersModel = nullptr;
    HttpTableListModel *m_expressCodeProvidersModel = nullptr;
    HttpTableListModel *m_ediPartnershipsModel = nullptr;
    HttpTableListModel *m_serviceProvidersModel = nullptr;
    ComboBoxListModel *m_templateOrderGroupModel = nullptr;
    ComboBoxListModel *m_templateDriverGroupModel = nullptr;
    ComboBoxListModel *m_shopActivePrinterModel = nullptr;
    ComboBoxListModel *m_weekTypeModel = nullptr;
    ComboBoxListModel *m_mapsProviderModel = nullptr;
    ComboBoxListModel *m_smartRCProviderModel = nullptr;
    HighlightsModel *m_highlightsModel = nullptr;
    MultiComboBoxModel *m_driversEquipmentWidgetModel = nullptr;
    MultiComboBoxModel *m_dispatchWidgetModel = nullptr;
    MultiComboBoxModel *m_ordersWidgetModel = nullptr;
    MultiComboBoxModel *m_quickAccessWidgetModel = nullptr;
    MultiComboBoxModel *m_dailyGrossWidgetModel = nullptr;
    MultiComboBoxModel *m_topTenRoutesWidgetModel = nullptr;
    MultiComboBoxModel *m_topTenCustomersWidgetModel = nullptr;

    QString m_companyName;
    uint m_companyId = 0;
    QString m_orderPlanningWeekType;
    double m_orderTagetPreset = 0;
    bool m_orderAutoPopulateInvoice = false;
    bool m_timeLocationContinuity = false;
    bool m_orderRateConfirmationRequired = false;
    bool m_orderBolPodRequired = false;
    bool m_orderSealNumberRequired = false;
    bool m_orderDispatchWithoutTrailer = false;
    bool m_orderDispatchWithoutDriver = false;
    bool m_orderPlanningHideTruckLocateTable = false;
    bool m_trailerDropLimitation = false;
    bool m_useWireCodes = false;
    bool m_useChargesCodes = false;
    bool m_orderLocationAddressRequired = false;
    QString m_rcCompanyName;
    QString m_rcCompanyAddress;
    QString m_rcCity;
    QString m_rcState;
    QString m_rcZip;
    QString m_rcPhoneNumber;
    QString m_rcFaxNumber;
    QString m_rcEmail;
    QString m_rcInstructions;
    QString m_rcAgreement;
    bool m_settlementsHideYearToDateGross = false;
    bool m_settlementsHideYearToDateNet = false;
    bool m_settlementsHideCutoffDate = false;
    bool m_settlementsShowExpressCodeComments = false;
    double m_shopMargin = 0;
    double m_shopTaxRate = 0;
    bool m_shopMultipointInspectionRequired = false;
    QString m_mapsProvider = QStringLiteral("google");
    QString m_smartRCProvider = QStringLiteral("v1");
    bool m_loginEnabled = true;
    bool m_uppercaseFields = false;
    bool m_hideShop = true;
    bool m_ediTendersEnabled = false;
    bool m_rateConfParserEnabled = false;
    bool m_smartReportEnabled = false;
    QString m_shopActivePrinter;
    double m_shopPrinterPaperWidth = 0;
    double m_shopPrinterPaperHeight = 0;
    bool m_invoiceNoticeForFactoring = true;
    QString m_directBillingProviderSubject;
    bool m_driversEquipmentWidgetActive = false;
    bool m_dispatchWidgetActive = false;
    bool m_ordersWidgetActive = false;
    bool m_quickAccessWidgetActive = false;
    bool m_dailyGrossWidgetActive = false;
    bool m_topTenRoutesWidgetActive = false;
    bool m_topTenCustomersWidgetActive = false;

    int m_pendingLoadParts = 0;
    int m_openSaveParts = 0;
    // Set once the bulk request succeeded: a configuration event now closes its part.
    bool m_awaitingConfiguration = false;
    HttpScheduler::TimerId m_configurationTimer = 0;
    bool m_reloadRequested = false;
    // Configuration events handled so far.
    quint64 m_configurationEvents = 0;
};
