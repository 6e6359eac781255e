/*
 * Declares the model that the controls of a preferences page bind to. Simple settings are plain
 * fields whose setters go through assignField, per-company settings have setters that compare
 * first and then emit one signal for their whole group, and a few values are Qt bindable
 * properties. When the invoicing company changes, store and fill methods move the visible group
 * between its fields and a cache keyed by company id, and the save compares those caches with
 * ConfigurationManager. A load is tracked by a counter and a save by a bit mask, because both wait
 * for several answers. Sub-models are exposed as constant pointers, so they have to be refilled in
 * place and not replaced.
 */
#pragma once

#include "core/network/httpscheduler.h"
#include "core/settings/configurationmanager.h"
#include "gui/models/edit/editmodel.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/pickers/multicomboboxmodel.h"
#include "gui/models/tables/httptablelistmodel.h"

#include <QAbstractListModel>
#include <QMap>
#include <QProperty>
#include <QVariantList>

#include <functional>

// A forward declaration is enough while this header only stores a pointer to the class. The price
// is that nothing inline here may convert that pointer to a base class, which is why
// highlightsModel() has its body elsewhere.
class HighlightsModel;
// Used here only as a const reference parameter of loadInvoicingCompanyValues, so the full type is
// needed where that method is defined and where it is called with a real result.
class HttpResult;

// The company preferences behind the preferences page: the company-wide settings
// (the operator's switches among them), the three settings of this computer, the
// tables of the company's provider accounts, the choice lists, the highlight rules
// and the dashboard widgets. The load fills the settings from ConfigurationManager
// and ends when the company list, the widget settings and the highlight rules are
// in; the save sends what differs from ConfigurationManager in one bulk request,
// the widgets and the highlight rules, and ends once every part has closed,
// including the server's configuration event that follows a good bulk request.
// The accounting, shop and bill-of-lading values are kept per invoicing company
// (edits survive a switch of company until the save sends them all), each such
// company has three images on the server, and the two message templates are
// kept once as the company default and once per order or driver group.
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
    Q_PROPERTY(uint accountingInvoicingCompany READ accountingInvoicingCompany WRITE setAccountingInvoicingCompany NOTIFY accountingInvoicingCompanyChanged BINDABLE bindableAccountingInvoicingCompany)
    Q_PROPERTY(uint shopInvoicingCompany READ shopInvoicingCompany WRITE setShopInvoicingCompany NOTIFY dataChanged)
    Q_PROPERTY(uint bolInvoicingCompany READ bolInvoicingCompany WRITE setBolInvoicingCompany NOTIFY dataChanged)
    Q_PROPERTY(QString invoiceNoticeForAssignment READ invoiceNoticeForAssignment WRITE setInvoiceNoticeForAssignment NOTIFY accountingValuesChanged)
    Q_PROPERTY(bool invoiceNoticeForFactoring READ invoiceNoticeForFactoring WRITE setInvoiceNoticeForFactoring NOTIFY invoiceNoticeForFactoringChanged BINDABLE bindableInvoiceNoticeForFactoring)
    Q_PROPERTY(bool settlementsIncludeDeliveredOrders READ settlementsIncludeDeliveredOrders WRITE setSettlementsIncludeDeliveredOrders NOTIFY accountingValuesChanged)
    Q_PROPERTY(bool settlementsIncludeHoldOrders READ settlementsIncludeHoldOrders WRITE setSettlementsIncludeHoldOrders NOTIFY accountingValuesChanged)
    Q_PROPERTY(bool settlementsHideGrossPay READ settlementsHideGrossPay WRITE setSettlementsHideGrossPay NOTIFY accountingValuesChanged)
    Q_PROPERTY(bool settlementsHideGrossPayAll READ settlementsHideGrossPayAll WRITE setSettlementsHideGrossPayAll NOTIFY accountingValuesChanged)
    Q_PROPERTY(bool settlementsHighlightUnbilledOrders READ settlementsHighlightUnbilledOrders WRITE setSettlementsHighlightUnbilledOrders NOTIFY accountingValuesChanged)
    Q_PROPERTY(bool settlementsCadvForDrivers READ settlementsCadvForDrivers WRITE setSettlementsCadvForDrivers NOTIFY accountingValuesChanged)
    Q_PROPERTY(bool settlementsNotIncludeFuelFees READ settlementsNotIncludeFuelFees WRITE setSettlementsNotIncludeFuelFees NOTIFY accountingValuesChanged)
    Q_PROPERTY(bool settlementsFuelWithoutDiscount READ settlementsFuelWithoutDiscount WRITE setSettlementsFuelWithoutDiscount NOTIFY accountingValuesChanged)
    Q_PROPERTY(bool settlementsShowArpm READ settlementsShowArpm WRITE setSettlementsShowArpm NOTIFY accountingValuesChanged)
    Q_PROPERTY(bool settlementsShowLoadedTrailer READ settlementsShowLoadedTrailer WRITE setSettlementsShowLoadedTrailer NOTIFY accountingValuesChanged)
    Q_PROPERTY(bool settlementsHideDistance READ settlementsHideDistance WRITE setSettlementsHideDistance NOTIFY accountingValuesChanged)
    Q_PROPERTY(bool settlementsHideLoadNumber READ settlementsHideLoadNumber WRITE setSettlementsHideLoadNumber NOTIFY accountingValuesChanged)
    Q_PROPERTY(bool settlementsShowEmptyTrailer READ settlementsShowEmptyTrailer WRITE setSettlementsShowEmptyTrailer NOTIFY accountingValuesChanged)
    Q_PROPERTY(bool settlementsShowOrderId READ settlementsShowOrderId WRITE setSettlementsShowOrderId NOTIFY accountingValuesChanged)
    Q_PROPERTY(bool settlementsLocWithoutAddr READ settlementsLocWithoutAddr WRITE setSettlementsLocWithoutAddr NOTIFY accountingValuesChanged)
    Q_PROPERTY(bool settlementsHideEmptyMove READ settlementsHideEmptyMove WRITE setSettlementsHideEmptyMove NOTIFY accountingValuesChanged)
    Q_PROPERTY(bool settlementsHideTractor READ settlementsHideTractor WRITE setSettlementsHideTractor NOTIFY accountingValuesChanged)
    Q_PROPERTY(bool settlementsHideRate READ settlementsHideRate WRITE setSettlementsHideRate NOTIFY accountingValuesChanged)
    Q_PROPERTY(bool settlementsShowDriverName READ settlementsShowDriverName WRITE setSettlementsShowDriverName NOTIFY accountingValuesChanged)
    Q_PROPERTY(bool settlementsShowFuelDiscount READ settlementsShowFuelDiscount WRITE setSettlementsShowFuelDiscount NOTIFY accountingValuesChanged)
    Q_PROPERTY(QString directBillingProviderSubject READ directBillingProviderSubject WRITE setDirectBillingProviderSubject NOTIFY accountingValuesChanged)
    Q_PROPERTY(bool directSendOnlyApprovedOrdersFiles READ directSendOnlyApprovedOrdersFiles WRITE setDirectSendOnlyApprovedOrdersFiles NOTIFY accountingValuesChanged)
    Q_PROPERTY(bool directMergeFiles READ directMergeFiles WRITE setDirectMergeFiles NOTIFY accountingValuesChanged)
    Q_PROPERTY(bool invoiceUseDeviveryDate READ invoiceUseDeviveryDate WRITE setInvoiceUseDeviveryDate NOTIFY accountingValuesChanged)
    Q_PROPERTY(QString invoiceDirectNotice READ invoiceDirectNotice WRITE setInvoiceDirectNotice NOTIFY accountingValuesChanged)
    Q_PROPERTY(bool invoiceNoticeForDirect READ invoiceNoticeForDirect WRITE setInvoiceNoticeForDirect NOTIFY invoiceNoticeForDirectChanged BINDABLE bindableInvoiceNoticeForDirect)
    Q_PROPERTY(QString shopTaxCode READ shopTaxCode WRITE setShopTaxCode NOTIFY shopAccountsValuesChanged)
    Q_PROPERTY(uint shopPartsIncomeAccountId READ shopPartsIncomeAccountId WRITE setShopPartsIncomeAccountId NOTIFY shopAccountsValuesChanged)
    Q_PROPERTY(uint shopPartsExpenseAccountId READ shopPartsExpenseAccountId WRITE setShopPartsExpenseAccountId NOTIFY shopAccountsValuesChanged)
    Q_PROPERTY(uint shopPartsAssetAccountId READ shopPartsAssetAccountId WRITE setShopPartsAssetAccountId NOTIFY shopAccountsValuesChanged)
    Q_PROPERTY(uint shopServicesIncomeAccountId READ shopServicesIncomeAccountId WRITE setShopServicesIncomeAccountId NOTIFY shopAccountsValuesChanged)
    Q_PROPERTY(QString bolCompanyAddress READ bolCompanyAddress WRITE setBolCompanyAddress NOTIFY bolValuesChanged)
    Q_PROPERTY(QString bolCity READ bolCity WRITE setBolCity NOTIFY bolValuesChanged)
    Q_PROPERTY(QString bolState READ bolState WRITE setBolState NOTIFY bolValuesChanged)
    Q_PROPERTY(QString bolZip READ bolZip WRITE setBolZip NOTIFY bolValuesChanged)
    Q_PROPERTY(QString bolPhoneNumber READ bolPhoneNumber WRITE setBolPhoneNumber NOTIFY bolValuesChanged)
    Q_PROPERTY(QString bolFaxNumber READ bolFaxNumber WRITE setBolFaxNumber NOTIFY bolValuesChanged)
    Q_PROPERTY(QString bolEmail READ bolEmail WRITE setBolEmail NOTIFY bolValuesChanged)
    Q_PROPERTY(QString invoiceCompanyLogo READ invoiceCompanyLogo NOTIFY invoiceCompanyLogoChanged BINDABLE bindableInvoiceCompanyLogo)
    Q_PROPERTY(QString invoiceFactoringImage READ invoiceFactoringImage NOTIFY invoiceFactoringImageChanged BINDABLE bindableInvoiceFactoringImage)
    Q_PROPERTY(QString invoiceDirectImage READ invoiceDirectImage NOTIFY invoiceDirectImageChanged BINDABLE bindableInvoiceDirectImage)
    Q_PROPERTY(uint templateOrderGroupId READ templateOrderGroupId WRITE setTemplateOrderGroupId NOTIFY dataChanged)
    Q_PROPERTY(uint templateDriverGroupId READ templateDriverGroupId WRITE setTemplateDriverGroupId NOTIFY dataChanged)
    Q_PROPERTY(QString templateOrderGroup READ templateOrderGroup WRITE setTemplateOrderGroup NOTIFY templateOrderGroupChanged)
    Q_PROPERTY(QString templateDriverGroup READ templateDriverGroup WRITE setTemplateDriverGroup NOTIFY templateDriverGroupChanged)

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
        // The numbers are written out so that inserting a kind does not shift the others. They are
        // also the sort order of ConfigImageMap, a QMap, which iterates the logo (0) first, then
        // the factoring image (1), then the direct one (2).
        CompanyLogo = 0,
        InvoiceFactoringImage = 1,
        InvoiceDirectImage = 2,
    };
    // Registers the enumerators with the meta-object system, which lets the invokable image
    // methods take the enum as an argument from QML. Those methods spell the type as
    // PreferencesModel::ConfigFile because moc records parameter types as they are written.
    Q_ENUM(ConfigFile)
    using ConfigImageMap = QMap<ConfigFile, QString>;
    // Shows one kind's image: (PNG data URL or empty, file name or empty).
    using ConfigImageCallback = std::function<void(const QString &dataUrl, const QString &fileName)>;
    // A company's values of one group, held as text: flags "1"/"0", account ids
    // as digits (0 as ""), free texts as typed.
    using CompanyValues = QMap<ConfigurationManager::ConfigurationName, QString>;
    using CompanyValueCache = QMap<uint, CompanyValues>;

    // The largest image file an upload takes.
    static constexpr qint64 kMaxConfigImageBytes = 51200;

    // The parts of a save; each closes once.
    enum SavePart {
        // The values are single bits, so any set of open parts fits in one int. All four together
        // are 0xF; once WidgetsPart closes, 0xF without 0x4 leaves 0xB. A new part needs the next
        // free bit, 0x10, not the next number.
        PreferencesPart = 0x1,
        // The bulk request accounts for two parts, because a good reply does not yet mean that
        // ConfigurationManager holds the new values. This one stands for that second step and is
        // the one the kConfigurationWaitMs limit applies to.
        ConfigurationPart = 0x2,
        // The widgets do not travel in the bulk request, so their outcome is tracked on its own
        // and may come before or after the other parts.
        WidgetsPart = 0x4,
        // The highlight rules are held by a separate model, m_highlightsModel, so this part
        // depends on work done outside the change records built here.
        HighlightsPart = 0x8,
    };

    // How long a save waits for the server's configuration event after a good bulk request.
    static constexpr qint64 kConfigurationWaitMs = 30000;

    // The in-class initialisers leave each sub-model pointer null, while the properties that
    // expose them are CONSTANT. The sub-models therefore have to exist by the time construction
    // ends, since a QML binding reads such a property once and gets no later signal.
    explicit PreferencesModel(QObject *parent = nullptr);
    ~PreferencesModel() override;

// Generates a getter and a setter for one company-wide setting, but not its field: a new setting
// also needs a Q_PROPERTY line above and an m_ member below with exactly the same name, because
// the macro pastes m_ in front of it. The setter emits nothing itself and leaves both the
// assignment and the announcement to the inherited assignField. Type must not contain a bare
// comma, as in QMap<A, B>, or the preprocessor would split it into two arguments.
#define PREFERENCE_MEMBER(Type, name, Setter) \
    Type name() const { return m_##name; } \
    void Setter(const Type &value) { assignField(m_##name, value); }

    // Written by hand and not with the macro because the name has its own signal. A change of name
    // therefore does not make QML re-read the many properties that share dataChanged.
    QString companyName() const { return m_companyName; }
    void setCompanyName(const QString &name);
    // The rows from here to the #undef hold one value for the whole company, or for this computer
    // or the dashboard. Values that differ by invoicing company belong in the COMPANY_VALUE block
    // further down, whose setters use a group signal.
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

#define COMPANY_VALUE(Type, name, Setter, signal) \
    Type name() const { return m_##name; } \
    void Setter(const Type &value) \
    { \
        if (m_##name == value) \
            return; \
        m_##name = value; \
        emit signal(); \
    }

    COMPANY_VALUE(QString, invoiceNoticeForAssignment, setInvoiceNoticeForAssignment, accountingValuesChanged)
    COMPANY_VALUE(bool, settlementsIncludeDeliveredOrders, setSettlementsIncludeDeliveredOrders, accountingValuesChanged)
    COMPANY_VALUE(bool, settlementsIncludeHoldOrders, setSettlementsIncludeHoldOrders, accountingValuesChanged)
    COMPANY_VALUE(bool, settlementsHideGrossPay, setSettlementsHideGrossPay, accountingValuesChanged)
    COMPANY_VALUE(bool, settlementsHideGrossPayAll, setSettlementsHideGrossPayAll, accountingValuesChanged)
    COMPANY_VALUE(bool, settlementsHighlightUnbilledOrders, setSettlementsHighlightUnbilledOrders, accountingValuesChanged)
    COMPANY_VALUE(bool, settlementsCadvForDrivers, setSettlementsCadvForDrivers, accountingValuesChanged)
    COMPANY_VALUE(bool, settlementsNotIncludeFuelFees, setSettlementsNotIncludeFuelFees, accountingValuesChanged)
    COMPANY_VALUE(bool, settlementsFuelWithoutDiscount, setSettlementsFuelWithoutDiscount, accountingValuesChanged)
    COMPANY_VALUE(bool, settlementsShowArpm, setSettlementsShowArpm, accountingValuesChanged)
    COMPANY_VALUE(bool, settlementsShowLoadedTrailer, setSettlementsShowLoadedTrailer, accountingValuesChanged)
    COMPANY_VALUE(bool, settlementsHideDistance, setSettlementsHideDistance, accountingValuesChanged)
    COMPANY_VALUE(bool, settlementsHideLoadNumber, setSettlementsHideLoadNumber, accountingValuesChanged)
    COMPANY_VALUE(bool, settlementsShowEmptyTrailer, setSettlementsShowEmptyTrailer, accountingValuesChanged)
    COMPANY_VALUE(bool, settlementsShowOrderId, setSettlementsShowOrderId, accountingValuesChanged)
    COMPANY_VALUE(bool, settlementsLocWithoutAddr, setSettlementsLocWithoutAddr, accountingValuesChanged)
    COMPANY_VALUE(bool, settlementsHideEmptyMove, setSettlementsHideEmptyMove, accountingValuesChanged)
    COMPANY_VALUE(bool, settlementsHideTractor, setSettlementsHideTractor, accountingValuesChanged)
    COMPANY_VALUE(bool, settlementsHideRate, setSettlementsHideRate, accountingValuesChanged)
    COMPANY_VALUE(bool, settlementsShowDriverName, setSettlementsShowDriverName, accountingValuesChanged)
    COMPANY_VALUE(bool, settlementsShowFuelDiscount, setSettlementsShowFuelDiscount, accountingValuesChanged)
    COMPANY_VALUE(QString, directBillingProviderSubject, setDirectBillingProviderSubject, accountingValuesChanged)
    COMPANY_VALUE(bool, directSendOnlyApprovedOrdersFiles, setDirectSendOnlyApprovedOrdersFiles, accountingValuesChanged)
    COMPANY_VALUE(bool, directMergeFiles, setDirectMergeFiles, accountingValuesChanged)
    COMPANY_VALUE(bool, invoiceUseDeviveryDate, setInvoiceUseDeviveryDate, accountingValuesChanged)
    COMPANY_VALUE(QString, invoiceDirectNotice, setInvoiceDirectNotice, accountingValuesChanged)
    COMPANY_VALUE(QString, shopTaxCode, setShopTaxCode, shopAccountsValuesChanged)
    COMPANY_VALUE(uint, shopPartsIncomeAccountId, setShopPartsIncomeAccountId, shopAccountsValuesChanged)
    COMPANY_VALUE(uint, shopPartsExpenseAccountId, setShopPartsExpenseAccountId, shopAccountsValuesChanged)
    COMPANY_VALUE(uint, shopPartsAssetAccountId, setShopPartsAssetAccountId, shopAccountsValuesChanged)
    COMPANY_VALUE(uint, shopServicesIncomeAccountId, setShopServicesIncomeAccountId, shopAccountsValuesChanged)
    COMPANY_VALUE(QString, bolCompanyAddress, setBolCompanyAddress, bolValuesChanged)
    COMPANY_VALUE(QString, bolCity, setBolCity, bolValuesChanged)
    COMPANY_VALUE(QString, bolState, setBolState, bolValuesChanged)
    COMPANY_VALUE(QString, bolZip, setBolZip, bolValuesChanged)
    COMPANY_VALUE(QString, bolPhoneNumber, setBolPhoneNumber, bolValuesChanged)
    COMPANY_VALUE(QString, bolFaxNumber, setBolFaxNumber, bolValuesChanged)
    COMPANY_VALUE(QString, bolEmail, setBolEmail, bolValuesChanged)
    COMPANY_VALUE(uint, shopInvoicingCompany, setShopInvoicingCompany, dataChanged)
    COMPANY_VALUE(uint, bolInvoicingCompany, setBolInvoicingCompany, dataChanged)
    COMPANY_VALUE(uint, templateOrderGroupId, setTemplateOrderGroupId, dataChanged)
    COMPANY_VALUE(uint, templateDriverGroupId, setTemplateDriverGroupId, dataChanged)
    COMPANY_VALUE(QString, templateOrderGroup, setTemplateOrderGroup, templateOrderGroupChanged)
    COMPANY_VALUE(QString, templateDriverGroup, setTemplateDriverGroup, templateDriverGroupChanged)
#undef COMPANY_VALUE

    uint accountingInvoicingCompany() const { return m_accountingInvoicingCompany; }
    // Assigning to a bindable property compares first: storing the value it already has emits
    // nothing, and a different one triggers accountingInvoicingCompanyChanged from the property
    // itself. No emit belongs here, as it would announce the change twice. The assignment also
    // removes any binding installed on the property.
    void setAccountingInvoicingCompany(uint company) { m_accountingInvoicingCompany = company; }
    // Gives C++ code a handle to observe the company or to bind it to other bindable values. A
    // binding set through this handle lasts only until the next call of
    // setAccountingInvoicingCompany, since a plain write replaces it.
    QBindable<uint> bindableAccountingInvoicingCompany() { return &m_accountingInvoicingCompany; }
    bool invoiceNoticeForFactoring() const { return m_invoiceNoticeForFactoring; }
    // This flag belongs to the accounting values but does not emit accountingValuesChanged; it has
    // its own signal through the bindable property. Code that must react to an edit of any
    // accounting value has to listen to this signal as well as to the group's.
    void setInvoiceNoticeForFactoring(bool notice) { m_invoiceNoticeForFactoring = notice; }
    QBindable<bool> bindableInvoiceNoticeForFactoring() { return &m_invoiceNoticeForFactoring; }
    bool invoiceNoticeForDirect() const { return m_invoiceNoticeForDirect; }
    // Behaves like the factoring flag, with invoiceNoticeForDirectChanged as its signal. The two
    // differ in their starting value: this one begins as false, the factoring one as true.
    void setInvoiceNoticeForDirect(bool notice) { m_invoiceNoticeForDirect = notice; }
    QBindable<bool> bindableInvoiceNoticeForDirect() { return &m_invoiceNoticeForDirect; }

    // The image properties have no WRITE accessor, so QML can show them but not assign them. New
    // content comes in through addConfigImage and deleteConfigImage, and an empty string means
    // there is no image to show.
    QString invoiceCompanyLogo() const { return m_invoiceCompanyLogo; }
    QBindable<QString> bindableInvoiceCompanyLogo() { return &m_invoiceCompanyLogo; }
    QString invoiceFactoringImage() const { return m_invoiceFactoringImage; }
    QBindable<QString> bindableInvoiceFactoringImage() { return &m_invoiceFactoringImage; }
    QString invoiceDirectImage() const { return m_invoiceDirectImage; }
    QBindable<QString> bindableInvoiceDirectImage() { return &m_invoiceDirectImage; }
    // Returns a copy of the map from image kind to endpoint. QMap is implicitly shared, so the
    // copy is cheap, and it does not follow later changes.
    ConfigImageMap configImageEndpoints() const { return m_configImageEndpoints; }
    // The endpoint map has no change signal and no Q_PROPERTY, so this handle is the way to be
    // told when it changes. Its value type is the ConfigImageMap alias, which also keeps the comma
    // of the QMap type out of the property macro below.
    QBindable<ConfigImageMap> bindableConfigImageEndpoints() { return &m_configImageEndpoints; }
    // Unlike the endpoints, the file names sit in an ordinary map that announces nothing. A caller
    // has to read them when it needs them, for instance after an image property has signalled a
    // change.
    ConfigImageMap configImageFileNames() const { return m_configImageFileNames; }

    // Each widget is described by two things that are saved together: the choices ticked in its
    // MultiComboBoxModel and the matching ...WidgetActive flag. The lists are separate objects, so
    // a tick in a list does not pass through the setters of this class.
    MultiComboBoxModel *driversEquipmentWidgetModel() const { return m_driversEquipmentWidgetModel; }
    MultiComboBoxModel *dispatchWidgetModel() const { return m_dispatchWidgetModel; }
    MultiComboBoxModel *ordersWidgetModel() const { return m_ordersWidgetModel; }
    MultiComboBoxModel *quickAccessWidgetModel() const { return m_quickAccessWidgetModel; }
    MultiComboBoxModel *dailyGrossWidgetModel() const { return m_dailyGrossWidgetModel; }
    MultiComboBoxModel *topTenRoutesWidgetModel() const { return m_topTenRoutesWidgetModel; }
    MultiComboBoxModel *topTenCustomersWidgetModel() const { return m_topTenCustomersWidgetModel; }

    // These getters return the concrete table type while their properties are declared as QObject
    // pointers. The generated property code performs that conversion, so the header of
    // HttpTableListModel has to be included here; a forward declaration would not compile.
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
    // The two group lists offer the order groups and driver groups whose message template can be
    // edited. The chosen group is not kept by this getter's list alone: its id is held in
    // templateOrderGroupId or templateDriverGroupId.
    ComboBoxListModel *templateOrderGroupModel() const { return m_templateOrderGroupModel; }
    ComboBoxListModel *templateDriverGroupModel() const { return m_templateDriverGroupModel; }
    ComboBoxListModel *shopActivePrinterModel() const { return m_shopActivePrinterModel; }
    ComboBoxListModel *weekTypeModel() const { return m_weekTypeModel; }
    ComboBoxListModel *mapsProviderModel() const { return m_mapsProviderModel; }
    ComboBoxListModel *smartRCProviderModel() const { return m_smartRCProviderModel; }
    // Has no inline body because turning a HighlightsModel pointer into a QAbstractListModel
    // pointer needs the complete class, which is only forward-declared in this header.
    QAbstractListModel *highlightsModel() const;

    // The subject a direct bill carries unless the company sets its own.
    static QString defaultDirectBillingProviderSubject();

    Q_INVOKABLE void reloadConfig();
    Q_INVOKABLE void updateInitialOrderId(uint newId);
    // Replaces the subject of the accounting company now on the page with the text of
    // defaultDirectBillingProviderSubject(). It concerns a per-company value, so other companies
    // keep their own subject.
    Q_INVOKABLE void setDefaultDirectBillingProviderSubject();

    // The delete calls that follow are thin entry points for QML. Each names one kind of account,
    // and deleteProvider does the common work from a table, a server path and the id. Ids are
    // passed as text. They are not part of a page save, as no SavePart stands for them.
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

    // Brings the cached values of the selected accounting company onto the page. What the fields
    // held before belongs to m_shownAccountingCompany and must be in the cache by then, or those
    // edits are lost. After a load or a save this fill also starts the page clean, while a fill
    // caused by a mere switch of company must not, because unsaved edits of the previous company
    // are still waiting in the cache.
    Q_INVOKABLE void fillCurrentAccountingValues();
    // The setter of shopInvoicingCompany only stores the id and emits dataChanged; it does not
    // touch the tax code or the account ids. This call is what makes those fields match the chosen
    // company.
    Q_INVOKABLE void fillCurrentShopAccountsValues();
    // Does for the address and contact fields of bills of lading what the shop fill does for
    // accounts. The three groups have separate company selectors, so the page can show company 3
    // for accounting and company 7 here at the same time.
    Q_INVOKABLE void fillCurrentBolValues();

    // The file named here may have at most kMaxConfigImageBytes, 51200 bytes or 50 * 1024, so one
    // of 51201 bytes is over the limit. The image goes to the server on its own and not with the
    // page's save, whose parts do not include images.
    Q_INVOKABLE void addConfigImage(PreferencesModel::ConfigFile type, const QString &fileName);
    Q_INVOKABLE void deleteConfigImage(PreferencesModel::ConfigFile type);
    // A const lookup by kind: it starts no request and changes no state, so the answer is only as
    // recent as the endpoint map.
    Q_INVOKABLE QString getConfigImageEndpoint(PreferencesModel::ConfigFile type) const;
    Q_INVOKABLE void viewFile(PreferencesModel::ConfigFile type);

    // Shows the message template of one group. The text arrives with a reply, so choosing group 4
    // and then quickly group 9 leaves two requests under way, and the show serial decides which
    // reply may still reach the page. The end is signalled by templateOrderGroupDone.
    Q_INVOKABLE void fillTemplateOrderGroup(uint groupId);
    // Takes no arguments: the group and the text come from templateOrderGroupId and
    // templateOrderGroup, so both must be set before the call. Templates are saved by this call
    // alone, since the page's save has no part for them.
    Q_INVOKABLE void saveOrderGroupTemplate();
    // Concerns the built-in text, which is different from the company default kept on the server.
    // Like a show and a save, it finishes with templateOrderGroupDone, so a busy indicator can
    // treat the three alike.
    Q_INVOKABLE void setDefaultOrderGroupTemplate();
    // The driver twin of fillTemplateOrderGroup. It has its own group id, text, serial and done
    // signal, so an order template and a driver template can be loading at the same time without
    // disturbing each other.
    Q_INVOKABLE void fillTemplateDriverGroup(uint groupId);
    Q_INVOKABLE void saveDriverGroupTemplate();
    Q_INVOKABLE void setDefaultDriverGroupTemplate();

    // The reply handler of the company list a load sends: every listed company's
    // values from ConfigurationManager into the caches, the three fills, the
    // highlight and widget reloads, then one load part closes.
    void loadInvoicingCompanyValues(const HttpResult &result);

    // The keys of the three per-company groups, in their save order.
    static QList<ConfigurationManager::ConfigurationName> accountingKeys();
    // A key has to be listed here to take part in the comparison that a save makes. One that is
    // cached but not listed would be edited on the page and never sent.
    static QList<ConfigurationManager::ConfigurationName> shopAccountsKeys();
    static QList<ConfigurationManager::ConfigurationName> bolKeys();
    // The cached values of every company (what the save compares), for the page's tests.
    const CompanyValueCache &accountingValuesByCompany() const { return m_accountingValuesByCompany; }
    // These accessors return references to the live caches, so what a caller sees changes with the
    // next load, store or fill. Copy the map to compare the state before and after a step.
    const CompanyValueCache &shopAccountsValuesByCompany() const { return m_shopAccountsValuesByCompany; }
    const CompanyValueCache &bolValuesByCompany() const { return m_bolValuesByCompany; }

    // Appends, company by company in ascending id order and key by key, a change
    // record for every cached text that differs from what ConfigurationManager holds.
    static void appendCompanyValueChanges(QVariantList &changes, const CompanyValueCache &cache,
                                          const QList<ConfigurationManager::ConfigurationName> &keys);

    // Appends a change record for name when newValue differs, by its own type,
    // from what ConfigurationManager holds for the company.
    static void appendPreferenceChange(QVariantList &changes, ConfigurationManager::ConfigurationName name,
                                       const QVariant &newValue, uint companyId);
    // The company-wide change records a save sends (the operator's switches
    // only for user 0).
    QVariantList preferenceChanges() const;

signals:
    // The company name's own signal, separate from dataChanged, which most of the other
    // company-wide settings use.
    void companyNameChanged();
    // One signal serves the whole accounting group. QML re-reads every property that names it, so
    // a fill can write all the fields first and emit once, instead of once for each field.
    void accountingValuesChanged();
    void accountingInvoicingCompanyChanged();
    void invoiceNoticeForFactoringChanged();
    void invoiceNoticeForDirectChanged();
    // The generated setters emit only on a real change: moving shopPartsIncomeAccountId from 0 to
    // 12 emits this once, and setting 12 again emits nothing. That stops a two-way bound control
    // from triggering itself in a loop.
    void shopAccountsValuesChanged();
    void bolValuesChanged();
    // The three image signals are raised by the bindable properties when their value changes.
    // Emitting them by hand would make listeners re-read an image that is still the same.
    void invoiceCompanyLogoChanged();
    void invoiceFactoringImageChanged();
    void invoiceDirectImageChanged();
    // Carries the file as raw bytes, in contrast to the image properties, which hold a data URL as
    // text. The arguments are passed by value, which Qt's implicit sharing makes cheap, and which
    // leaves the receiver with data that stays valid.
    void showLogo(QByteArray fileData, QString fileName);
    // Announces a new template text and nothing more. Loading a template equal to the one on show
    // does not have to raise it, so code that waits for the end of an operation should use
    // templateOrderGroupDone.
    void templateOrderGroupChanged();
    void templateDriverGroupChanged();
    // The end of each show, built-in default and save of a template, whatever its outcome.
    void templateOrderGroupDone();
    // Has no argument, so a listener learns that an operation on the driver template has ended but
    // not which one or whether it succeeded. It must come on failures too, or a page waiting for
    // it would stay busy.
    void templateDriverGroupDone();

protected slots:
    // Returns before the data is there, because the company list, the widget settings and the
    // highlight rules arrive later. Until the last of them closes its part, the fields may mix old
    // and new values.
    void loadNew() override;
    // Every part of the save has to be marked open before any of them can finish. If they were
    // opened one at a time and the first closed at once, the mask would drop to 0 and the save
    // would end while the rest was still to be sent.
    void saveItem() override;

private:
    // Gives this struct access to the private members below. Renaming or removing one of them can
    // therefore break code outside the class itself.
    friend struct PreferencesModelTables;

    // Creates the tables behind the CONSTANT properties, so it belongs to construction. Later
    // loads may refill a table, but must not swap its pointer, as QML would go on using the old
    // one.
    void createProviderTables();
    void fillChoiceLists();
    // Shared by both group lists: the caller passes the list to fill and the name of the server
    // collection it comes from, so the method itself has no need to know whether it handles orders
    // or drivers.
    void loadGroupTemplates(ComboBoxListModel *list, const QString &collection);
    void connectManagers();
    // Sends the request whose reply goes to loadInvoicingCompanyValues. The per-company caches are
    // filled from there, so the three groups have nothing current to show before that reply.
    void requestInvoicingCompanies();
    // Files the visible accounting fields in the cache as text. The fields belong to the shown
    // company, which is not always the selected one: right after a switch from 3 to 7 the selector
    // already reads 7 while the fields still hold the values of 3. Filing them under 7 would
    // overwrite that company's settings with those of 3.
    void storeAccountingValues();
    // Account ids turn into digits here, with 0 as the empty string: id 42 becomes "42" and no
    // account becomes "". The text has to follow the form in which ConfigurationManager's value is
    // compared, or an untouched account would be sent as a change.
    void storeShopAccountsValues();
    // The bill-of-lading values are free text and are cached as typed, so an added space already
    // counts as a difference when the save compares.
    void storeBolValues();

    // Returns a function that already knows which image kind it is for. That is why
    // requestConfigImage and uploadConfigImage take a path and a callback but no kind, and why one
    // request routine can serve all three images.
    ConfigImageCallback configImageCallback(ConfigFile type);
    // Selects the bindable property that belongs to the kind and stores the data URL in it; the
    // property then notifies the page. An empty URL clears the picture.
    void setConfigImage(ConfigFile type, const QString &dataUrl);
    // Takes the callback by value, so the reply handler can keep its own copy after this method
    // has returned. The callback must accept empty strings, which stand for an image that could
    // not be shown or does not exist.
    void requestConfigImage(const QString &path, ConfigImageCallback callback);
    // A static member, so it has no this pointer and reaches the model only through the argument.
    // Keep it that way when changing it: state that the upload needs has to come in as a
    // parameter.
    static void uploadConfigImage(PreferencesModel *model, const QString &fileName, const QString &path,
                                  ConfigImageCallback callback);

    // One of the two message templates; the twins differ only in their members and names.
    struct TemplateKind;
    // Together with driverTemplate() this supplies the description that the shared template
    // methods work from. TemplateKind is incomplete in this header, which suffices because it is
    // used only by reference.
    static const TemplateKind &orderTemplate();
    static const TemplateKind &driverTemplate();
    // Both public fill calls lead here with their own kind. The serial that tells the latest show
    // apart has to be taken from that kind, otherwise showing a driver template would discard an
    // order template still on its way.
    void fillTemplate(const TemplateKind &kind, uint groupId);
    void saveTemplate(const TemplateKind &kind);
    void setDefaultTemplate(const TemplateKind &kind);
    // Puts a text into the property that the kind points to, so the shared methods need not choose
    // between the order and driver setters themselves.
    void showTemplateText(const TemplateKind &kind, const QString &text);
    // A load only counts its parts and does not know which one is closing: 3 goes to 2, to 1, and
    // at 0 the load ends. Each part therefore has to close exactly once, on failure as well. A
    // missing call keeps the load open, and a double one ends it before the data is complete.
    void closeLoadPart();

    // Gathers the records of preferenceChanges() and of appendCompanyValueChanges for the three
    // caches into one list. The visible groups must have been stored in the caches first, because
    // the comparison reads the caches and would miss edits that exist only in the fields.
    void savePreferences();
    // Sends the dashboard widgets apart from the change records. Its outcome closes WidgetsPart
    // and says nothing about the other parts.
    void saveWidgets();
    // Adds the entry of one widget to the list being built; being const, it leaves the model as it
    // is. The name identifies the widget in the stored settings, so it has to be the same one that
    // fillWidgetSettings looks for when reading them back.
    void appendWidgetSetting(QVariantList &widgets, const QString &name, bool active, const QList<QVariant> &values) const;
    // The reverse of saveWidgets: restores the active flags and the ticked choices from the stored
    // settings. A widget added to one of the two methods has to be added to the other, or its
    // state would not survive a save and a reload.
    void fillWidgetSettings();
    // Whether ConfigurationManager already holds every value of the change records.
    static bool appliedByConfiguration(const QVariantList &changes);
    // The single place where a save part ends. Parts that fail must come through here too, with
    // their text, because the save stays open until the last bit is cleared. For example, with 0x2
    // and 0x4 open the mask is 0x6; closing ConfigurationPart leaves 0x4 and the save goes on.
    void finishSavePart(SavePart part, const QString &errorText);
    // Runs for any configuration event, including ones that this page's save did not cause. Only
    // when m_awaitingConfiguration is set may an event close ConfigurationPart; an event that
    // arrives before the bulk request has succeeded must not be taken as its confirmation by that
    // flag alone.
    void onServerConfigReloaded();
    // The highlight rules are loaded by their own model, so the load learns of their arrival
    // through this slot and not through a reply handler of its own.
    void onHighlightsLoaded();
    // The common routine behind the public delete calls. The table is passed along with the path
    // because it shows the deleted account and has to be brought up to date; path and table must
    // therefore describe the same kind of account.
    void deleteProvider(HttpTableListModel *table, const QString &path, const QString &id);

    // The sub-models are held as raw pointers, so destroying these fields frees nothing; their
    // lifetime has to be tied to this object in another way, such as a QObject parent. The null
    // initialisers only make a read before creation predictable.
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
    // There is one list for each ...WidgetActive flag. The order of these members has no meaning
    // for the saved settings, which identify a widget by name.
    MultiComboBoxModel *m_driversEquipmentWidgetModel = nullptr;
    MultiComboBoxModel *m_dispatchWidgetModel = nullptr;
    MultiComboBoxModel *m_ordersWidgetModel = nullptr;
    MultiComboBoxModel *m_quickAccessWidgetModel = nullptr;
    MultiComboBoxModel *m_dailyGrossWidgetModel = nullptr;
    MultiComboBoxModel *m_topTenRoutesWidgetModel = nullptr;
    MultiComboBoxModel *m_topTenCustomersWidgetModel = nullptr;

    QString m_companyName;
    // 0 until a company has been set, the same starting value that the other company ids in this
    // class have.
    uint m_companyId = 0;
    QString m_orderPlanningWeekType;
    // Kept as a number and not as the typed text. appendPreferenceChange compares by the type of
    // the new value, so changing the type of such a field also changes what counts as a difference
    // in a save.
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
    // These literals are what the page shows before the first load. They have to be values that
    // the matching choice list offers, or the selector would start with no entry selected.
    QString m_mapsProvider = QStringLiteral("google");
    QString m_smartRCProvider = QStringLiteral("v1");
    // Starts as true, unlike most of the flags here, so that a model without loaded settings does
    // not present login as switched off.
    bool m_loginEnabled = true;
    bool m_uppercaseFields = false;
    // Starts as true as well: the shop counts as hidden until the loaded configuration says
    // otherwise.
    bool m_hideShop = true;
    bool m_ediTendersEnabled = false;
    bool m_rateConfParserEnabled = false;
    bool m_smartReportEnabled = false;
    // The printer and its paper size depend on the machine the program runs on. They are this
    // computer's own settings and so do not belong among the company-wide change records.
    QString m_shopActivePrinter;
    double m_shopPrinterPaperWidth = 0;
    double m_shopPrinterPaperHeight = 0;
    // Stands among the company-wide fields but is a per-company value: its setter comes from
    // COMPANY_VALUE and emits accountingValuesChanged, and its text differs between invoicing
    // companies.
    QString m_directBillingProviderSubject;
    bool m_driversEquipmentWidgetActive = false;
    bool m_dispatchWidgetActive = false;
    bool m_ordersWidgetActive = false;
    bool m_quickAccessWidgetActive = false;
    bool m_dailyGrossWidgetActive = false;
    bool m_topTenRoutesWidgetActive = false;
    bool m_topTenCustomersWidgetActive = false;

    // From here on the fields are a window on one company at a time. They hold the values of the
    // shown company only, and a switch overwrites them, so their lasting copy is the one in the
    // caches below.
    QString m_invoiceNoticeForAssignment;
    bool m_settlementsIncludeDeliveredOrders = false;
    bool m_settlementsIncludeHoldOrders = false;
    bool m_settlementsHideGrossPay = false;
    bool m_settlementsHideGrossPayAll = false;
    bool m_settlementsHighlightUnbilledOrders = false;
    bool m_settlementsCadvForDrivers = false;
    bool m_settlementsNotIncludeFuelFees = false;
    bool m_settlementsFuelWithoutDiscount = false;
    bool m_settlementsShowArpm = false;
    bool m_settlementsShowLoadedTrailer = false;
    bool m_settlementsHideDistance = false;
    bool m_settlementsHideLoadNumber = false;
    bool m_settlementsShowEmptyTrailer = false;
    bool m_settlementsShowOrderId = false;
    bool m_settlementsLocWithoutAddr = false;
    bool m_settlementsHideEmptyMove = false;
    bool m_settlementsHideTractor = false;
    bool m_settlementsHideRate = false;
    bool m_settlementsShowDriverName = false;
    bool m_settlementsShowFuelDiscount = false;
    bool m_directSendOnlyApprovedOrdersFiles = false;
    bool m_directMergeFiles = false;
    bool m_invoiceUseDeviveryDate = false;
    QString m_invoiceDirectNotice;
    QString m_shopTaxCode;
    // 0 means that no account is chosen, and is cached as an empty string rather than as "0".
    uint m_shopPartsIncomeAccountId = 0;
    uint m_shopPartsExpenseAccountId = 0;
    uint m_shopPartsAssetAccountId = 0;
    uint m_shopServicesIncomeAccountId = 0;
    QString m_bolCompanyAddress;
    QString m_bolCity;
    QString m_bolState;
    QString m_bolZip;
    QString m_bolPhoneNumber;
    QString m_bolFaxNumber;
    QString m_bolEmail;
    // The selected company for the shop group, which can run ahead of m_shownShopCompany between a
    // switch and the next fill.
    uint m_shopInvoicingCompany = 0;
    uint m_bolInvoicingCompany = 0;
    // The group whose template is on the page. The text beside it follows later, when the reply
    // arrives, so for a moment the id can already be the new one while the text is still that of
    // the previous group.
    uint m_templateOrderGroupId = 0;
    uint m_templateDriverGroupId = 0;
    QString m_templateOrderGroup;
    QString m_templateDriverGroup;

    // The outer key is the company id. QMap iterates its keys in ascending order, so the change
    // records of a save come out in the same order each time, whatever order the companies were
    // edited in.
    CompanyValueCache m_accountingValuesByCompany;
    CompanyValueCache m_shopAccountsValuesByCompany;
    CompanyValueCache m_bolValuesByCompany;
    // The companies whose values the groups' properties hold; 0 before the first fill.
    uint m_shownAccountingCompany = 0;
    // Kept apart from the accounting one because each group switches company on its own. A store
    // needs it to know whose values it is filing; with 0 there are no filled fields yet, and so
    // nothing that belongs to a company.
    uint m_shownShopCompany = 0;
    uint m_shownBolCompany = 0;
    // Set by a load or a save: the next accounting fill starts the page clean.
    bool m_accountingFillCleans = true;
    // Keyed by image kind alone, without a company id, so it describes the images of one company
    // at a time and has to be refreshed when the accounting company changes.
    ConfigImageMap m_configImageFileNames;
    // Counts the shows of each template: only the latest one's reply is shown.
    quint64 m_templateOrderShowSerial = 0;
    // Suppose group 4 is shown with serial 1 and then group 9 with serial 2. When the reply for 4
    // arrives late, its 1 no longer equals the counter's 2 and it is dropped, so the text of 4
    // cannot appear under group 9.
    quint64 m_templateDriverShowSerial = 0;

    // The property macros find the owning object from the member's offset within the class, so
    // these have to stay direct members of PreferencesModel and cannot be moved into a helper
    // struct. Without a given initial value they start value-initialised: 0, false or an empty
    // string. The factoring flag is the exception and is given true.
    Q_OBJECT_BINDABLE_PROPERTY(PreferencesModel, uint, m_accountingInvoicingCompany,
                               &PreferencesModel::accountingInvoicingCompanyChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(PreferencesModel, bool, m_invoiceNoticeForFactoring, true,
                                         &PreferencesModel::invoiceNoticeForFactoringChanged)
    Q_OBJECT_BINDABLE_PROPERTY(PreferencesModel, bool, m_invoiceNoticeForDirect,
                               &PreferencesModel::invoiceNoticeForDirectChanged)
    Q_OBJECT_BINDABLE_PROPERTY(PreferencesModel, QString, m_invoiceCompanyLogo,
                               &PreferencesModel::invoiceCompanyLogoChanged)
    Q_OBJECT_BINDABLE_PROPERTY(PreferencesModel, QString, m_invoiceFactoringImage,
                               &PreferencesModel::invoiceFactoringImageChanged)
    Q_OBJECT_BINDABLE_PROPERTY(PreferencesModel, QString, m_invoiceDirectImage,
                               &PreferencesModel::invoiceDirectImageChanged)
    Q_OBJECT_BINDABLE_PROPERTY(PreferencesModel, ConfigImageMap, m_configImageEndpoints)

    int m_pendingLoadParts = 0;
    // Holds the SavePart bits still open, not a count: 0x3 means that the bulk reply and the
    // configuration event are both outstanding. Clearing a bit twice is harmless to the others,
    // which a plain counter could not offer.
    int m_openSaveParts = 0;
    // Set once the bulk request succeeded: a configuration event now closes its part.
    bool m_awaitingConfiguration = false;
    // Identifies the timer that limits the wait for the configuration event to
    // kConfigurationWaitMs, 30 seconds. It has to be cancelled or ignored once the event has
    // arrived, or it could act on a later save that is waiting in its turn.
    HttpScheduler::TimerId m_configurationTimer = 0;
    bool m_reloadRequested = false;
    // Configuration events handled so far.
    quint64 m_configurationEvents = 0;
};
