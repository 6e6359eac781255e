#include "gui/tools/registration/registertypes.h"

#include "core/analytics/googleanalyticstracker.h"
#include "core/app/systeminfo.h"
#include "core/datetime/datehelper.h"
#include "core/datetime/datelimits.h"
#include "core/messaging/emailmessage.h"
#include "core/planning/planningcalendaritem.h"
#include "core/money/moneyconverter.h"
#include "core/network/httpdatetime.h"
#include "gui/models/providers/eldprovidersmodel.h"
#include "gui/models/providers/factoringprovidersmodel.h"
#include "gui/models/providers/serviceprovidermodel.h"
#include "gui/models/providers/tollprovidersmodel.h"
#include "gui/models/providers/smtpprovidermodel.h"
#include "core/rights/rightschecker.h"
#include "core/session/httpfilterformatter.h"
#include "core/settings/configurationmanager.h"
#include "core/update/updater.h"
#include "core/validators/emailvalidator.h"
#include "core/validators/intvalidator.h"
#include "core/validators/moneyvalidator.h"
#include "core/validators/passwordvalidator.h"
#include "core/validators/qdatetimevalidator.h"
#include "core/validators/qphonenumbervalidator.h"
#include "core/validators/ssnvalidator.h"
#include "gui/models/preferences/preferencesmodel.h"
#include "gui/models/quickbooks/quickbooksitemsfiltermodel.h"
#include "gui/tools/quickbooks/iqbprocessor.h"
#include "gui/tools/quickbooks/quickbooks.h"
#include "gui/tools/quickbooks/quickbooksconfig.h"
#include "gui/models/quickbooks/qbprovidersmodel.h"
#include "gui/models/imports/importmodel.h"
#include "gui/models/messaging/channelfiltermodel.h"
#include "gui/models/messaging/channellistmodel.h"
#include "gui/models/messaging/chatconversationmodel.h"
#include "gui/models/messaging/emailattachmentslistmodel.h"
#include "gui/models/messaging/emailcontactslistmodel.h"
#include "gui/models/messaging/emojilistmodel.h"
#include "gui/models/messaging/phonecontactslistmodel.h"
#include "gui/models/messaging/smsconversationmodel.h"
#include "gui/models/messaging/smsdrivercontactsmodel.h"
#include "gui/models/messaging/smsgroupcontactsmodel.h"
#include "gui/models/tracking/rovilomodel.h"
#include "gui/models/changeslog/changeslogtablesmodel.h"
#include "gui/models/charges/driverrecurringchargemodel.h"
#include "gui/models/charges/invoicingcompanylistmodel.h"
#include "gui/models/changeslog/changeslogusersmodel.h"
#include "gui/models/dashboard/quickaccessmodel.h"
#include "gui/models/dashboard/widgetfiltersmodel.h"
#include "gui/models/dashboard/widgetslistmodel.h"
#include "gui/models/edit/editfieldsfiltermodel.h"
#include "gui/models/edit/editfieldsmodel.h"
#include "gui/models/edit/editmodel.h"
#include "gui/models/edit/edittabsmodel.h"
#include "gui/models/edit/tabpanelelement.h"
#include "gui/models/edit/tabpanelmodel.h"
#include "gui/models/files/filesviewercontroller.h"
#include "gui/models/files/photoshttpmodel.h"
#include "gui/models/fuelcards/fuelcardsprovidersmodel.h"
#include "gui/models/orders/ordergroupsmodel.h"
#include "gui/models/drivers/driverchargemodel.h"
#include "gui/models/drivers/drivermodel.h"
#include "gui/models/orders/ordermodel.h"
#include "gui/models/orders/orderchargemodel.h"
#include "gui/models/orders/orderstopmodel.h"
#include "gui/models/planning/planningcalendarhoursmodel.h"
#include "gui/models/safety/vehicleinspectionmodel.h"
#include "gui/models/trailers/trailerinspectionmodel.h"
#include "gui/models/trailers/trailerrecurringchargemodel.h"
#include "gui/models/trucks/truckrecurringchargemodel.h"
#include "gui/models/pickers/chargestypecomboboxlistmodel.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/vendors/vendormodel.h"
#include "gui/models/pickers/eldproviderscombobox.h"
#include "gui/models/pickers/latereasonlistmodel.h"
#include "gui/models/tenders/partnershipsdialogmodel.h"
#include "gui/models/tenders/processingtendersdialogmodel.h"
#include "gui/models/tenders/rejectreasonsmodel.h"
#include "gui/models/tenders/tendermodel.h"
#include "gui/models/tenders/edipartnershipmodel.h"
#include "gui/models/tenders/tenders.h"
#include "gui/models/tenders/tenderslistmodel.h"
#include "gui/models/pickers/listmenuitemsmodel.h"
#include "gui/models/movements/ordermovementslistmodel.h"
#include "gui/models/pickers/multicomboboxitem.h"
#include "gui/models/pickers/multicomboboxmodel.h"
#include "gui/models/pickers/recurringcomboboxlistmodel.h"
#include "gui/models/pickers/schedulesendmodel.h"
#include "gui/models/pickers/suggestionslistfiltermodel.h"
#include "gui/models/pickers/suggestionslistmodel.h"
#include "gui/models/providers/eldmenumodel.h"
#include "gui/models/session/loginmodel.h"
#include "gui/models/session/resetpasswordmodel.h"
#include "gui/models/tables/activecolumnsmodel.h"
#include "gui/models/tables/columnsfiltermodel.h"
#include "gui/models/tables/columnsmodel.h"
#include "gui/models/tables/headertablemodel.h"
#include "gui/models/tables/reusingtableproxymodel.h"
#include "gui/models/tables/searchcolumnsmodel.h"
#include "gui/models/tables/sqltablecolumn.h"
#include "gui/models/tables/tablefiltercolumn.h"
#include "gui/models/tables/tablefiltermodel.h"
#include "gui/models/tables/tablemodel.h"
#include "gui/models/tenants/tenantsfiltermodel.h"
#include "gui/models/users/userrightstreefiltermodel.h"
#include "gui/models/users/userrightstreemodel.h"
#include "gui/models/users/usermodel.h"
#include "gui/quickitems/controls/buttoncolors.h"
#include "gui/quickitems/dialogs/filedialogoptions.h"
#include "gui/quickitems/dialogs/fileopendialog.h"
#include "gui/quickitems/dialogs/filesavedialog.h"
#include "gui/models/shop/categorieslistmodel.h"
#include "gui/models/shop/warehouselistmodel.h"
#include "gui/models/shop/categorytreeitem.h"
#include "gui/models/loadboards/loadboardmodel.h"
#include "gui/models/loadboards/loadboardprovidermodel.h"
#include "gui/models/loadboards/loadboards.h"
#include "gui/models/loadboards/posttruckdatmodel.h"
#include "gui/models/shop/logtablemodel.h"
#include "gui/quickitems/images/imageitem.h"
#include "gui/quickitems/documents/pdfviewhelper.h"
#include "gui/quickitems/maps/tilemapgrid.h"
#include "gui/quickitems/search/compositelocationsearchhelper.h"
#include "gui/quickitems/search/searchtextfieldhelper.h"
#include "gui/quickitems/tables/cellpainter.h"
#include "gui/quickitems/tables/planningcalendarstrip.h"
#include "gui/quickitems/taskbar/taskbarbutton.h"
#include "gui/models/notifications/notificationsmodel.h"
#include "gui/models/reports/chargesreportslistmodel.h"
#include "gui/models/documents/documentsfiltermodel.h"
#include "gui/models/reports/dispatchreportstablemodel.h"
#include "gui/models/reports/driversreportslistmodel.h"
#include "gui/models/reports/droptrailerreportmodel.h"
#include "gui/models/reports/iftatruckslistmodel.h"
#include "gui/models/reports/mileagereportslistmodel.h"
#include "gui/models/reports/trucksreportslistmodel.h"
#include "gui/models/reports/movementshistory.h"
#include "gui/models/reports/releasedtrailersreportmodel.h"
#include "gui/models/reports/smartreportmodel.h"
#include "gui/models/reports/assistanttext.h"
#include "gui/models/reports/tollsreportslistmodel.h"
#include "gui/models/reports/unreleasedtrailersreportmodel.h"
#include "gui/models/scheduledjobs/scheduledshortlistmodel.h"
#include "gui/models/settlements/settlementmodel.h"
#include "gui/models/settlements/settlementitemslistmodel.h"
#include "gui/models/settlements/nachafilesmodel.h"
#include "gui/models/settlements/settlementscarrierslistmodel.h"
#include "gui/models/settlements/settlementsdriverslistmodel.h"
#include "gui/models/settlements/settlementslistfiltermodel.h"
#include "gui/models/settlements/settlementspagemediator.h"
#include "gui/models/search/globalsearchmodel.h"
#include "gui/models/scanner/scannermodel.h"
#include "gui/tools/catalogues/editfactory.h"
#include "gui/tools/catalogues/tablesfactory.h"
#include "gui/tools/documents/draganddropcontroller.h"
#include "gui/tools/planning/orderplanning.h"
#include "gui/tools/invoicing/billingproviderhelper.h"
#include "gui/tools/documents/fileconverter.h"
#include "gui/tools/documents/imagehelper.h"
#include "gui/tools/documents/printhelper.h"
#include "gui/tools/dispatch/truckstartpointfinder.h"
#include "gui/tools/files/filehelper.h"
#include "gui/tools/maps/webmapmodelfactory.h"
#include "gui/tools/imports/importfactory.h"
#include "gui/tools/scheduledjobs/scheduledjobmanager.h"
#include "gui/models/dispatch/orderdispatchlistmodel.h"
#include "gui/models/dispatch/orderrollbacklistmodel.h"
#include "gui/models/dispatch/orderltlpayunitmodel.h"
#include "gui/models/maps/webmapmodel.h"
#include "gui/models/maps/maplocationslistmodel.h"
#include "gui/models/maps/truckmaplistfiltermodel.h"
#include "gui/models/maps/truckmaplistmodel.h"

#include "gui/models/expresscodes/expresscodeprovidermodel.h"

#include <QQmlEngine>

namespace {

constexpr char kModels[] = "tms.models";
constexpr char kControllers[] = "tms.controllers";
constexpr char kItems[] = "tms.items";
constexpr char kValidators[] = "tms.validators";
constexpr char kDialogs[] = "tms.dialogs";
constexpr char kUtils[] = "tms.utils";
constexpr char kEnums[] = "tms.enums";

// A singleton made for the page engine alone; the engine owns it.
template<typename T>
void registerEngineSingleton(const char *name)
{
    qmlRegisterSingletonType<T>(kUtils, 1, 0, name, [](QQmlEngine *, QJSEngine *) -> QObject * {
        return new T;
    });
}

// A singleton shared with program code: the engine must not delete it.
template<typename T>
[[maybe_unused]] void registerProcessSingleton(const char *name)
{
    qmlRegisterSingletonType<T>(kUtils, 1, 0, name, [](QQmlEngine *, QJSEngine *) -> QObject * {
        QObject *instance = &T::instance();
        QQmlEngine::setObjectOwnership(instance, QQmlEngine::CppOwnership);
        return instance;
    });
}

void registerEnums(const QMetaObject &metaObject, const char *name)
{
    qmlRegisterUncreatableMetaObject(metaObject, kEnums, 1, 0, name, QString::fromLatin1(kOnlyEnumsReason));
}

} // namespace

void registerTypes()
{
    qRegisterMetaType<HttpDateTime>("HttpDateTime");
    qRegisterMetaType<OrderLTLPayUnitModel *>("OrderLTLPayUnitModel*");
    qRegisterMetaType<WebMapModel *>("WebMapModel*");
    qRegisterMetaType<FactoringProvidersModel::BillingProvider>("FactoringProvidersModel::BillingProvider");
    PlanningCalendarItem::registerMetaTypes();

    // A page may import every module, also one whose types are not all there yet.
    for (const char *module : {kModels, kControllers, kItems, kValidators, kDialogs, kUtils, kEnums})
        qmlRegisterModule(module, 1, 0);

    // 1. tms.models
    qmlRegisterType<MultiComboBoxModel>(kModels, 1, 0, "MultiComboBoxModel");
    qmlRegisterType<MultiComboBoxItem>(kModels, 1, 0, "MultiComboBoxItem");
    qmlRegisterType<InvoicingCompanyListModel>(kModels, 1, 0, "InvoicingCompanyListModel");
    qmlRegisterType<WarehouseListModel>(kModels, 1, 0, "WarehouseListModel");
    qmlRegisterType<ChangesLogTablesModel>(kModels, 1, 0, "ChangesLogTablesModel");
    qmlRegisterType<ChangesLogUsersModel>(kModels, 1, 0, "ChangesLogUsersModel");
    qmlRegisterType<OrderGroupsModel>(kModels, 1, 0, "OrderGroupsModel");
    qmlRegisterType<ContactsFilterModel>(kModels, 1, 0, "ContactsFilterModel");
    qmlRegisterType<ChannelFilterModel>(kModels, 1, 0, "ChannelFilterModel");
    qmlRegisterType<TenantsFilterModel>(kModels, 1, 0, "TenantsFilterModel");
    qmlRegisterType<UserRightsTreeModel>(kModels, 1, 0, "UserRightsTreeModel");
    qmlRegisterType<UserRightsTreeFilterModel>(kModels, 1, 0, "UserRightsTreeFilterModel");
    qmlRegisterType<ChannelListModel>(kModels, 1, 0, "ChannelListModel");
    qmlRegisterType<ChatConversationModel>(kModels, 1, 0, "ChatConversationModel");
    qmlRegisterType<SmsConversationModel>(kModels, 1, 0, "SmsConversationModel");
    qmlRegisterType<EmojiListModel>(kModels, 1, 0, "EmojiListModel");
    qmlRegisterType<TrucksReportsListModel>(kModels, 1, 0, "TrucksReportsListModel");
    qmlRegisterType<ComboBoxListModel>(kModels, 1, 0, "ComboBoxListModel");
    qmlRegisterType<EldProvidersComboBox>(kModels, 1, 0, "EldProvidersComboBox");
    qmlRegisterType<SmsDriverContactsModel>(kModels, 1, 0, "SmsDriverContactsModel");
    qmlRegisterType<TollsReportsListModel>(kModels, 1, 0, "TollsReportsListModel");
    qmlRegisterType<ChargesReportsListModel>(kModels, 1, 0, "ChargesReportsListModel");
    qmlRegisterType<DispatchReportsTableModel>(kModels, 1, 0, "DispatchReportsTableModel");
    qmlRegisterType<SmsGroupContactsModel>(kModels, 1, 0, "SmsGroupContactsModel");
    qmlRegisterType<RoviloModel>(kModels, 1, 0, "RoviloModel");
    qmlRegisterType<PhoneContactsListModel>(kModels, 1, 0, "PhoneContactsListModel");
    qmlRegisterType<EmailContactsListModel>(kModels, 1, 0, "EmailContactsListModel");
    qmlRegisterType<EmailAttachmentsListModel>(kModels, 1, 0, "EmailAttachmentsListModel");
    qmlRegisterType<CategoriesListModel>(kModels, 1, 0, "CategoriesListModel");
    qmlRegisterType<SettlementsPageMediator>(kModels, 1, 0, "SettlementsPageMediator");
    qmlRegisterType<SettlementsDriversListModel>(kModels, 1, 0, "SettlementsDriversListModel");
    qmlRegisterType<SettlementsCarriersListModel>(kModels, 1, 0, "SettlementsCarriersListModel");
    qmlRegisterType<SettlementsListFilterModel>(kModels, 1, 0, "SettlementsListFilterModel");
    qmlRegisterType<DriversReportsListModel>(kModels, 1, 0, "DriversReportsListModel");
    qmlRegisterType<ReleasedTrailersReportModel>(kModels, 1, 0, "ReleasedTrailersReportModel");
    qmlRegisterType<UnreleasedTrailersReportModel>(kModels, 1, 0, "UnreleasedTrailersReportModel");
    qmlRegisterType<DropTrailerReportModel>(kModels, 1, 0, "DropTrailerReportModel");
    qmlRegisterType<IFTATrucksListModel>(kModels, 1, 0, "IFTATrucksListModel");
    qmlRegisterType<MileageReportsListModel>(kModels, 1, 0, "MileageReportsListModel");
    qmlRegisterType<SqlTableColumn>(kModels, 1, 0, "SqlTableColumn");
    qmlRegisterType<TableModel>(kModels, 1, 0, "TableModel");
    qmlRegisterType<EditModel>(kModels, 1, 0, "EditModel");
    qmlRegisterType<TableFilterColumn>(kModels, 1, 0, "TableFilterColumn");
    qmlRegisterType<TableFilterModel>(kModels, 1, 0, "TableFilterModel");
    qmlRegisterType<ColumnsModel>(kModels, 1, 0, "ColumnsModel");
    qmlRegisterType<HeaderTableModel>(kModels, 1, 0, "HeaderTableModel");
    qmlRegisterType<ReusingTableProxyModel>(kModels, 1, 0, "ReusingTableProxyModel");
    qmlRegisterType<ColumnsFilterModel>(kModels, 1, 0, "ColumnsFilterModel");
    qmlRegisterType<ActiveColumnsModel>(kModels, 1, 0, "ActiveColumnsModel");
    qmlRegisterType<SearchColumnsModel>(kModels, 1, 0, "SearchColumnsModel");
    qmlRegisterType<EditFieldsModel>(kModels, 1, 0, "EditFieldsModel");
    qmlRegisterType<EditFieldsFilterModel>(kModels, 1, 0, "EditFieldsFilterModel");
    qmlRegisterType<EditTabsModel>(kModels, 1, 0, "EditTabsModel");
    qmlRegisterType<TabPanelModel>(kModels, 1, 0, "TabPanelModel");
    qmlRegisterType<SuggestionsListModel>(kModels, 1, 0, "SuggestionsListModel");
    qmlRegisterType<TabPanelElement>(kModels, 1, 0, "TabPanelElement");
    qmlRegisterType<ListMenuItemsModel>(kModels, 1, 0, "ListMenuItemsModel");
    qmlRegisterType<MapLocationsListModel>(kModels, 1, 0, "MapLocationsListModel");
    qmlRegisterType<OrderMovementsListModel>(kModels, 1, 0, "OrderMovementsListModel");
    qmlRegisterType<SuggestionsListFilterModel>(kModels, 1, 0, "SuggestionsListFilterModel");
    qmlRegisterType<LoginModel>(kModels, 1, 0, "LoginModel");
    qmlRegisterType<OrderDispatchListModel>(kModels, 1, 0, "OrderDispatchListModel");
    qmlRegisterType<OrderRollBackListModel>(kModels, 1, 0, "OrderRollBackListModel");
    qmlRegisterType<EldMenuModel>(kModels, 1, 0, "EldMenuModel");
    qmlRegisterType<TruckMapListModel>(kModels, 1, 0, "TruckMapListModel");
    qmlRegisterType<TruckMapListFilterModel>(kModels, 1, 0, "TruckMapListFilterModel");
    qmlRegisterType<WidgetsListModel>(kModels, 1, 0, "WidgetsListModel");
    qmlRegisterType<QuickAccessModel>(kModels, 1, 0, "QuickAccessWidget");
    qmlRegisterType<GlobalSearchModel>(kModels, 1, 0, "GlobalSearchModel");
    qmlRegisterType<NotificationsModel>(kModels, 1, 0, "NotificationsModel");
    qmlRegisterType<DocumentsFilterModel>(kModels, 1, 0, "DocumentsFilterModel");
    qmlRegisterType<RejectReasonsModel>(kModels, 1, 0, "RejectReasonsModel");
    qmlRegisterType<PartnerShipsDialogModel>(kModels, 1, 0, "PartnerShipsDialogModel");
    qmlRegisterType<LateReasonListModel>(kModels, 1, 0, "LateReasonListModel");
    qmlRegisterType<NachaFilesModel>(kModels, 1, 0, "NachaFilesModel");
    qmlRegisterType<PostTruckDATModel>(kModels, 1, 0, "PostTruckDATModel");
    qmlRegisterType<ScheduledShortListModel>(kModels, 1, 0, "ScheduledShortListModel");
    qmlRegisterType<ScheduleSendModel>(kModels, 1, 0, "ScheduleSendModel");
    qmlRegisterType<ResetPasswordModel>(kModels, 1, 0, "ResetPasswordModel");
    qmlRegisterType<ImportModel>(kModels, 1, 0, "ImportModel");
    qmlRegisterType<QuickBooksItemsFilterModel>(kModels, 1, 0, "QuickBooksItemsFilterModel");
    qmlRegisterType<SmartReportModel>(kModels, 1, 0, "SmartReportModel");

    // 2. tms.controllers (all but FilesViewerController)
    qmlRegisterType<OrderPlanning>(kControllers, 1, 0, "OrderPlanning");
    qmlRegisterType<Tenders>(kControllers, 1, 0, "Tenders");
    qmlRegisterType<LoadBoards>(kControllers, 1, 0, "LoadBoards");
    qmlRegisterType<MovementsHistory>(kControllers, 1, 0, "MovementsHistory");
    qmlRegisterType<BillingProviderHelper>(kControllers, 1, 0, "BillingProviderHelper");
    qmlRegisterType<QuickBooks>(kControllers, 1, 0, "QuickBooksController");
    qmlRegisterType<QuickBooksConfig>(kControllers, 1, 0, "QuickBooksConfiguration");
    qmlRegisterType<DragAndDropController>(kControllers, 1, 0, "DragAndDropController");
    qmlRegisterType<TruckStartPointFinder>(kControllers, 1, 0, "TruckStartPointFinder");

    // 3. tms.items
    qmlRegisterType<SearchTextFieldHelper>(kItems, 1, 0, "SearchTextFieldHelper");
    qmlRegisterType<CompositeLocationSearchHelper>(kItems, 1, 0, "CompositeLocationSearchHelper");
    qmlRegisterType<ImageItem>(kItems, 1, 0, "ImageItem");
    qmlRegisterType<CellPainter>(kItems, 1, 0, "CellPainter");
    qmlRegisterType<PlanningCalendarStrip>(kItems, 1, 0, "PlanningCalendarStrip");
    qmlRegisterType<TaskbarButton>(kItems, 1, 0, "TaskbarButton");
    qmlRegisterType<PdfViewHelper>(kItems, 1, 0, "PdfViewHelper");
    qmlRegisterType<TileMapGrid>(kItems, 1, 0, "TileMapGrid");

    // 4. tms.validators and tms.dialogs
    qmlRegisterType<QPhoneNumberValidator>(kValidators, 1, 0, "PhoneNumberValidator");
    qmlRegisterType<EmailValidator>(kValidators, 1, 0, "EmailValidator");
    qmlRegisterType<PasswordValidator>(kValidators, 1, 0, "PasswordValidator");
    qmlRegisterType<FileSaveDialog>(kDialogs, 1, 0, "FileSaveDialog");
    qmlRegisterType<FileOpenDialog>(kDialogs, 1, 0, "FileOpenDialog");
    qmlRegisterType<QDateTimeValidator>(kValidators, 1, 0, "DateTimeValidator");
    qmlRegisterType<MoneyValidator>(kValidators, 1, 0, "MoneyValidator");
    qmlRegisterType<IntValidator>(kValidators, 1, 0, "IntValidator");
    qmlRegisterType<DoubleValidator>(kValidators, 1, 0, "DoubleValidator");
    qmlRegisterType<SsnValidator>(kValidators, 1, 0, "SsnValidator");

    // 5. FilesViewerController
    qmlRegisterType<FilesViewerController>(kControllers, 1, 0, "FilesViewerController");

    // 6. tms.utils singletons, then the document singletons
    registerEngineSingleton<MoneyConverter>("MoneyConverter");
    registerEngineSingleton<TablesFactory>("TablesFactory");
    registerEngineSingleton<EditFactory>("EditFactory");
    registerEngineSingleton<ImportFactory>("ImportFactory");
    registerProcessSingleton<RightsChecker>("Rights");
    registerProcessSingleton<ConfigurationManager>("Config");
    registerProcessSingleton<Updater>("Updater");
    registerEngineSingleton<ImageHelper>("ImageHelper");
    registerEngineSingleton<FileHelper>("FileHelper");
    registerEngineSingleton<SystemInfo>("SystemInfo");
    registerEngineSingleton<GoogleAnalyticsTracker>("Tracker");
    registerProcessSingleton<HttpFilterFormatter>("HttpFilterFormatter");
    registerEngineSingleton<DateHelper>("DateHelper");
    registerEngineSingleton<DateLimits>("DateLimits");
    registerProcessSingleton<ScheduledJobManager>("ScheduledJobManager");
    qmlRegisterSingletonType(QUrl(QStringLiteral("qrc:///qml/WindowFactory.qml")), kUtils, 1, 0, "WindowFactory");
    qmlRegisterSingletonType(QUrl(QStringLiteral("qrc:///qml/libs/libphonenumber.qml")), kUtils, 1, 0, "LibPhoneNumber");
    registerEngineSingleton<FileConverter>("FileConverter");
    registerEngineSingleton<AssistantText>("AssistantText");
    registerEngineSingleton<PrintHelper>("PrintHelper");
    registerEngineSingleton<WebMapModelFactory>("WebMapModelFactory");

    // 7. tms.enums
    registerEnums(UserModel::staticMetaObject, "User");
    registerEnums(OrderModel::staticMetaObject, "Order");
    registerEnums(DriverModel::staticMetaObject, "Driver");
    registerEnums(OrderStopModel::staticMetaObject, "OrderStop");
    registerEnums(VendorModel::staticMetaObject, "Company");
    registerEnums(CategoryTreeItem::staticMetaObject, "Category");
    registerEnums(DriverRecurringChargeModel::staticMetaObject, "DriverRecurringCharge");
    registerEnums(TruckRecurringChargeModel::staticMetaObject, "TruckRecurringCharge");
    registerEnums(TrailerRecurringChargeModel::staticMetaObject, "TrailerRecurringCharge");
    registerEnums(IQBProcessor::staticMetaObject, "QBProcessType");
    registerEnums(VehicleInspectionModel::staticMetaObject, "VehicleInspectionStatus");
    registerEnums(TrailerInspectionModel::staticMetaObject, "TrailerInspection");
    registerEnums(EldProvidersModel::staticMetaObject, "EldProvider");
    registerEnums(TollProvidersModel::staticMetaObject, "TollProvider");
    registerEnums(ServiceProviderModel::staticMetaObject, "ServiceProvider");
    registerEnums(FactoringProvidersModel::staticMetaObject, "FactoringProvider");
    registerEnums(TollsReportsListModel::staticMetaObject, "TollsReport");
    registerEnums(FuelCardsProvidersModel::staticMetaObject, "FuelCardProvider");
    registerEnums(OrderChargeModel::staticMetaObject, "OrderAccessorial");
    registerEnums(EditModel::staticMetaObject, "QBEnabled");
    registerEnums(WidgetFiltersModel::staticMetaObject, "WidgetFilterType");
    registerEnums(ButtonColors::staticMetaObject, "ButtonColors");
    qmlRegisterUncreatableType<ConversationModel>(kEnums, 1, 0, "ConversationModel", QString::fromLatin1(kOnlyEnumsReason));
    registerEnums(PlanningCalendarHoursModel::staticMetaObject, "PlanningCalendarHoursModel");
    registerEnums(PhotosHttpModel::staticMetaObject, "ModelTypes");
    registerEnums(FileDialogOptions::staticMetaObject, "FileMode");
    registerEnums(DriverChargeModel::staticMetaObject, "DriverChargePage");
    registerEnums(EmailMessage::staticMetaObject, "EmailConfigType");
    registerEnums(TendersListModel::staticMetaObject, "TenderFilters");
    registerEnums(SettlementItemsListModel::staticMetaObject, "SettlementItems");
    registerEnums(TenderModel::staticMetaObject, "TenderModel");
    registerEnums(ProcessingTendersDialogModel::staticMetaObject, "ProcessingTenderStatus");
    registerEnums(QbProvidersModel::staticMetaObject, "QbProviders");
    registerEnums(LogTableModel::staticMetaObject, "LogOrderType");
    registerEnums(LoadBoardModel::staticMetaObject, "BookStatus");
    registerEnums(LoadBoardProviderModel::staticMetaObject, "LoadBoardProvider");
    registerEnums(ExpressCodeProviderModel::staticMetaObject, "ExpressCodeProvider");
    registerEnums(EdiPartnershipModel::staticMetaObject, "EdiPartnershipModel");
    registerEnums(SettlementModel::staticMetaObject, "SettlementType");
    registerEnums(ResetPasswordModel::staticMetaObject, "Step");
    registerEnums(RecurringComboBoxListModel::staticMetaObject, "Recurring");
    registerEnums(ChargesTypeComboBoxListModel::staticMetaObject, "ChargesType");
    registerEnums(PreferencesModel::staticMetaObject, "Preferences");
    registerEnums(SmtpProviderModel::staticMetaObject, "SMTPType");
    registerEnums(SmtpProviderModel::staticMetaObject, "EmailProvider");

    // 8. ScannerModel in tms.models and as "Scanner" in tms.enums
    qmlRegisterType<ScannerModel>(kModels, 1, 0, "ScannerModel");
    registerEnums(ScannerModel::staticMetaObject, "Scanner");
}
