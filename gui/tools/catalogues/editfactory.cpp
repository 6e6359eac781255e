/*
 * Turns the name of a record type into the model that edits it and decides whether the current
 * rights allow that editing. One static table drives creation, the declarations and the list of
 * names, so a new record type needs one row there. A second table maps a name to the rights group
 * that governs it, and isEditable() builds the keys of the add and edit rights from that group.
 * Creation and permission are separate: model() does not ask isEditable(), so a caller that needs
 * the answer has to ask for it itself. Nothing is kept between calls.
 */
#include "gui/tools/catalogues/editfactory.h"

#include "core/rights/rightschecker.h"
#include "gui/models/carriers/carrierchargemodel.h"
#include "gui/models/locations/locationmodel.h"
#include "gui/models/loadboards/loadboardprovidermodel.h"
#include "gui/models/loadboards/posttruckdatmodel.h"
#include "gui/models/messaging/smshistorymodel.h"
#include "gui/models/movements/dispatchemptymovemodel.h"
#include "gui/models/movements/ordermovementmodel.h"
#include "gui/models/carriers/carriercontactmodel.h"
#include "gui/models/carriers/carrierinsurancemodel.h"
#include "gui/models/carriers/carriermodel.h"
#include "gui/models/changeslog/changeslogmodel.h"
#include "gui/models/comments/commentmodel.h"
#include "gui/models/companies/companymodel.h"
#include "gui/models/customers/customercontactmodel.h"
#include "gui/models/customers/customermodel.h"
#include "gui/models/drivers/driverchargemodel.h"
#include "gui/models/drivers/driverinventorymodel.h"
#include "gui/models/drivers/drivermodel.h"
#include "gui/models/drivers/driverptomodel.h"
#include "gui/models/edit/editmodel.h"
#include "gui/models/expresscodes/expresscodemodel.h"
#include "gui/models/expresscodes/expresscodeprovidermodel.h"
#include "gui/models/quickbooks/qbprovidersmodel.h"
#include "gui/models/rateconf/rateconfparsepreviewmodel.h"
#include "gui/models/fuelcards/fuelcardmodel.h"
#include "gui/models/fuelcards/fuelcardsprovidersmodel.h"
#include "gui/models/fuelcards/fuelcardtransactionsmodel.h"
#include "gui/models/files/basefilemodel.h"
#include "gui/models/files/documentfilemodel.h"
#include "gui/models/orders/driverpaymethodmodel.h"
#include "gui/models/orders/orderbidsmodel.h"
#include "gui/models/orders/orderchargemodel.h"
#include "gui/models/orders/orderdispatchmodel.h"
#include "gui/models/orders/orderfilemodel.h"
#include "gui/models/orders/ordergroupseditmodel.h"
#include "gui/models/orders/orderstopmodel.h"
#include "gui/models/orders/ordermodel.h"
#include "gui/models/preferences/preferencesmodel.h"
#include "gui/models/providers/apikeysmodel.h"
#include "gui/models/providers/eldprovidersmodel.h"
#include "gui/models/providers/factoringprovidersmodel.h"
#include "gui/models/providers/saintjohnparametersmodel.h"
#include "gui/models/providers/serviceprovidermodel.h"
#include "gui/models/providers/smtpprovidermodel.h"
#include "gui/models/providers/tollprovidersmodel.h"
#include "gui/models/safety/accidentmodel.h"
#include "gui/models/safety/claimcontactmodel.h"
#include "gui/models/safety/claimfilemodel.h"
#include "gui/models/safety/claimmodel.h"
#include "gui/models/shop/maintenancemodel.h"
#include "gui/models/safety/inspectionmodel.h"
#include "gui/models/safety/inspectionviolationmodel.h"
#include "gui/models/safety/ticketmodel.h"
#include "gui/models/safety/multipointvehicleinspectionmodel.h"
#include "gui/models/safety/vehicleinspectionmodel.h"
#include "gui/models/scheduledjobs/scheduledjobmodel.h"
#include "gui/models/settlements/settlementmodel.h"
#include "gui/models/shop/partmodel.h"
#include "gui/models/shop/servicesmodel.h"
#include "gui/models/shop/warehousesmodel.h"
#include "gui/models/shop/stockordermodel.h"
#include "gui/models/shop/transitionordermodel.h"
#include "gui/models/shop/workordermodel.h"
#include "gui/models/tenders/tendermodel.h"
#include "gui/models/tenders/edipartnershipmodel.h"
#include "gui/models/tenders/ediprovider.h"
#include "gui/models/trailers/trailerchargemodel.h"
#include "gui/models/trailers/trailerinspectionmodel.h"
#include "gui/models/trailers/trailermodel.h"
#include "gui/models/trailers/trailerrecurringchargemodel.h"
#include "gui/models/trucks/truckchargemodel.h"
#include "gui/models/trucks/truckinspectionmodel.h"
#include "gui/models/trailers/trailerenginehourmodel.h"
#include "gui/models/groups/customersgroupmodel.h"
#include "gui/models/groups/drivergroupseditmodel.h"
#include "gui/models/groups/truckgroupseditmodel.h"
#include "gui/models/tolls/tollmodel.h"
#include "gui/models/trucks/transpondermodel.h"
#include "gui/models/trucks/truckinventorymodel.h"
#include "gui/models/trucks/truckodometermodel.h"
#include "gui/models/trucks/truckmodel.h"
#include "gui/models/trucks/truckrecurringchargemodel.h"
#include "gui/models/vendors/vendormodel.h"
#include "gui/models/accounts/accountmodel.h"
#include "gui/models/charges/chargescodemodel.h"
#include "gui/models/charges/driverrecurringchargemodel.h"
#include "gui/models/charges/wirecodemodel.h"
#include "gui/models/users/userchargemodel.h"
#include "gui/models/users/usermodel.h"
#include "gui/models/users/userrecurringchargemodel.h"

#include <iterator>

namespace {

// Declared ahead because the creator's signature takes an entry while the entry itself holds a
// creator.
struct EditEntry;
using Creator = EditModel *(*)(const EditEntry &entry, QObject *parent);

// One record type: its name, its editor class, the constructor arguments before
// the parent ("" when unused) and how to build it (null while the class is not built).
struct EditEntry
{
    // The key findEditor() compares and the table name model() gives the editor.
    const char *name;
    // Only reported by declaration(); the class really built is the one named in create, so the
    // two have to be changed together.
    const char *className;
    // For files and comments this is the collection of the owning records, such as "carriers". It
    // must never be null: declaration() reads its first character, which is why unused arguments
    // are "".
    const char *first;
    // Passed on by documentFile() alone; under the same rule as first, "" and not null when
    // unused.
    const char *second;
    // Receives the entry it stands in, so that one function can serve many rows that differ only
    // in their arguments.
    Creator create;
};

// For editors that need nothing but a parent. The entry is ignored, so text put into first or
// second of such a row would show up in declaration() without reaching the constructor.
template<typename T>
EditModel *plain(const EditEntry &, QObject *parent)
{
    return new T(parent);
}

// For editors shared by several owners, where first says whose records are meant. T needs a
// constructor taking a QString and a parent.
template<typename T>
EditModel *onCollection(const EditEntry &entry, QObject *parent)
{
    return new T(QString::fromLatin1(entry.first), parent);
}

// Not a template like the others, because DocumentFileModel is the one class built from two
// strings: the collection and the document types, as in "drivers" with "driver-document-types".
EditModel *documentFile(const EditEntry &entry, QObject *parent)
{
    return new DocumentFileModel(QString::fromLatin1(entry.first), QString::fromLatin1(entry.second), parent);
}

constexpr Creator kNotBuilt = nullptr;
constexpr Creator kComment = onCollection<CommentModel>;
// With this creator the row carrier_files becomes BaseFileModel("carriers", parent), and
// truck_files becomes the same class on "trucks".
constexpr Creator kFile = onCollection<BaseFileModel>;
constexpr Creator kDocumentFile = documentFile;

// In the order of comparison.
const EditEntry kEditors[] = {
    {"locations", "LocationModel", "", "", plain<LocationModel>},
    {"tickets", "TicketModel", "", "", plain<TicketModel>},
    {"driver_groups", "DriverGroupsEditModel", "", "", plain<DriverGroupsEditModel>},
    {"truck_groups", "TruckGroupsEditModel", "", "", plain<TruckGroupsEditModel>},
    {"customer_groups", "CustomersGroupModel", "", "", plain<CustomersGroupModel>},
    {"accounts", "AccountModel", "", "", plain<AccountModel>},
    {"order_groups", "OrderGroupsEditModel", "", "", plain<OrderGroupsEditModel>},
    {"sms_history", "SmsHistoryModel", "", "", plain<SmsHistoryModel>},
    {"tolls", "TollModel", "", "", plain<TollModel>},
    {"warehouses", "WarehousesModel", "", "", plain<WarehousesModel>},
    {"express_codes", "ExpressCodeModel", "", "", plain<ExpressCodeModel>},
    {"users", "UserModel", "", "", plain<UserModel>},
    {"user_charges", "UserChargeModel", "", "", plain<UserChargeModel>},
    {"user_recurring_charges", "UserRecurringChargeModel", "", "", plain<UserRecurringChargeModel>},
    {"maintenances", "MaintenanceModel", "", "", plain<MaintenanceModel>},
    {"accidents", "AccidentModel", "", "", plain<AccidentModel>},
    {"inspections", "InspectionModel", "", "", plain<InspectionModel>},
    {"claims", "ClaimModel", "", "", plain<ClaimModel>},
    {"maintenance_files", "BaseFileModel", "maintenances", "", kFile},
    {"work_orders", "WorkOrderModel", "", "", plain<WorkOrderModel>},
    {"work_order_files", "BaseFileModel", "work-orders", "", kFile},
    {"order_stop", "OrderStopModel", "", "", plain<OrderStopModel>},
    {"driver_pay_method", "DriverPayMethodModel", "", "", plain<DriverPayMethodModel>},
    {"services", "ServicesModel", "", "", plain<ServicesModel>},
    {"carriers", "CarrierModel", "", "", plain<CarrierModel>},
    {"carrier_charges", "CarrierChargeModel", "", "", plain<CarrierChargeModel>},
    {"carrier_files", "BaseFileModel", "carriers", "", kFile},
    {"saint_john", "SaintJohnParametersModel", "", "", plain<SaintJohnParametersModel>},
    {"settlements", "SettlementModel", "", "", plain<SettlementModel>},
    {"settlement_files", "BaseFileModel", "settlements", "", kFile},
    {"stock_orders", "StockOrderModel", "", "", plain<StockOrderModel>},
    {"stock_order_files", "BaseFileModel", "stock-orders", "", kFile},
    {"transition_orders", "TransitionOrderModel", "", "", plain<TransitionOrderModel>},
    {"vehicle_inspections", "VehicleInspectionModel", "", "", plain<VehicleInspectionModel>},
    {"multipoint_inspections", "MultipointVehicleInspectionModel", "", "", plain<MultipointVehicleInspectionModel>},
    {"companies", "CompanyModel", "", "", plain<CompanyModel>},
    {"vendors", "VendorModel", "", "", plain<VendorModel>},
    {"company_files", "DocumentFileModel", "companies", "company-document-types", kDocumentFile},
    {"vendor_files", "BaseFileModel", "vendors", "", kFile},
    {"parts", "PartModel", "", "", plain<PartModel>},
    {"config", "PreferencesModel", "", "", plain<PreferencesModel>},
    {"api_keys", "ApiKeysModel", "", "", plain<ApiKeysModel>},
    {"eld_providers", "EldProvidersModel", "", "", plain<EldProvidersModel>},
    {"qb_providers", "QbProvidersModel", "", "", plain<QbProvidersModel>},
    {"toll_providers", "TollProvidersModel", "", "", plain<TollProvidersModel>},
    {"factoring_providers", "FactoringProvidersModel", "", "", plain<FactoringProvidersModel>},
    {"changes_log", "ChangesLogModel", "", "", plain<ChangesLogModel>},
    {"customers", "CustomerModel", "", "", plain<CustomerModel>},
    {"customer_files", "BaseFileModel", "customers", "", kFile},
    {"trailers", "TrailerModel", "", "", plain<TrailerModel>},
    {"trailer_files", "BaseFileModel", "trailers", "", kFile},
    {"inspection_files", "BaseFileModel", "inspections", "", kFile},
    {"accident_files", "BaseFileModel", "accidents", "", kFile},
    {"ticket_files", "BaseFileModel", "tickets", "", kFile},
    {"trailer_inspections", "TrailerInspectionModel", "", "", plain<TrailerInspectionModel>},
    {"trailer_engine_hours", "TrailerEngineHourModel", "", "", plain<TrailerEngineHourModel>},
    {"trucks", "TruckModel", "", "", plain<TruckModel>},
    {"truck_files", "BaseFileModel", "trucks", "", kFile},
    {"truck_inspections", "TruckInspectionModel", "", "", plain<TruckInspectionModel>},
    {"drivers", "DriverModel", "", "", plain<DriverModel>},
    {"driver_files", "DocumentFileModel", "drivers", "driver-document-types", kDocumentFile},
    {"driver_comments", "CommentModel", "drivers", "", kComment},
    {"carrier_comments", "CommentModel", "carriers", "", kComment},
    {"truck_comments", "CommentModel", "trucks", "", kComment},
    {"trailer_comments", "CommentModel", "trailers", "", kComment},
    {"inspection_comments", "CommentModel", "inspections", "", kComment},
    {"claim_comments", "CommentModel", "claims", "", kComment},
    {"part_comments", "CommentModel", "parts", "", kComment},
    {"accident_comments", "CommentModel", "accidents", "", kComment},
    {"ticket_comments", "CommentModel", "tickets", "", kComment},
    {"driver_pto", "DriverPtoModel", "", "", plain<DriverPtoModel>},
    {"driver_recurring_charges", "DriverRecurringChargeModel", "", "", plain<DriverRecurringChargeModel>},
    {"driver_inventory", "DriverInventoryModel", "", "", plain<DriverInventoryModel>},
    {"truck_odometers", "TruckOdometerModel", "", "", plain<TruckOdometerModel>},
    {"truck_inventory", "TruckInventoryModel", "", "", plain<TruckInventoryModel>},
    {"order_charges", "OrderChargeModel", "", "", plain<OrderChargeModel>},
    {"driver_charges", "DriverChargeModel", "", "", plain<DriverChargeModel>},
    {"truck_charges", "TruckChargeModel", "", "", plain<TruckChargeModel>},
    {"truck_recurring_charges", "TruckRecurringChargeModel", "", "", plain<TruckRecurringChargeModel>},
    {"trailer_charges", "TrailerChargeModel", "", "", plain<TrailerChargeModel>},
    {"trailer_recurring_charges", "TrailerRecurringChargeModel", "", "", plain<TrailerRecurringChargeModel>},
    {"order_dispatch", "OrderDispatchModel", "", "", plain<OrderDispatchModel>},
    {"claim_contacts", "ClaimContactModel", "", "", plain<ClaimContactModel>},
    {"claim_files", "ClaimFileModel", "", "", plain<ClaimFileModel>},
    {"order_bids", "OrderBidsModel", "", "", plain<OrderBidsModel>},
    {"order_files", "OrderFileModel", "", "", plain<OrderFileModel>},
    {"orders", "OrderModel", "", "", plain<OrderModel>},
    {"orders_quote", "OrderModel", "", "", plain<OrderModel>},
    {"customer_contacts", "CustomerContactModel", "", "", plain<CustomerContactModel>},
    {"movements", "OrderMovementModel", "", "", plain<OrderMovementModel>},
    {"carrier_contacts", "CarrierContactModel", "", "", plain<CarrierContactModel>},
    {"carrier_insurance", "CarrierInsuranceModel", "", "", plain<CarrierInsuranceModel>},
    {"wire_codes", "WireCodeModel", "", "", plain<WireCodeModel>},
    {"dispatch_empty_move", "DispatchEmptyMoveModel", "", "", plain<DispatchEmptyMoveModel>},
    {"charges_codes", "ChargesCodeModel", "", "", plain<ChargesCodeModel>},
    {"vehicle_inspections_files", "BaseFileModel", "vehicle-inspections", "", kFile},
    {"inspections_violations", "InspectionViolationModel", "", "", plain<InspectionViolationModel>},
    {"fuel_card_providers", "FuelCardsProvidersModel", "", "", plain<FuelCardsProvidersModel>},
    {"fuel_card_transactions", "FuelCardTransactionsModel", "", "", plain<FuelCardTransactionsModel>},
    {"email_smtp_providers", "SmtpProviderModel", "", "", plain<SmtpProviderModel>},
    {"fuel_cards", "FuelCardModel", "", "", plain<FuelCardModel>},
    {"tenders", "TenderModel", "", "", plain<TenderModel>},
    {"edi_providers", "EdiProvider", "", "", plain<EdiProvider>},
    {"edi_partnerships", "EdiPartnershipModel", "", "", plain<EdiPartnershipModel>},
    {"service_providers", "ServiceProviderModel", "", "", plain<ServiceProviderModel>},
    {"loadboard_providers", "LoadBoardProviderModel", "", "", plain<LoadBoardProviderModel>},
    {"rate_conf_parse_preview", "RateConfParsePreviewModel", "", "", plain<RateConfParsePreviewModel>},
    {"post_truck_dat", "PostTruckDATModel", "", "", plain<PostTruckDATModel>},
    {"scheduled_jobs", "ScheduledJobModel", "", "", plain<ScheduledJobModel>},
    {"express_code_providers", "ExpressCodeProviderModel", "", "", plain<ExpressCodeProviderModel>},
    {"transponders", "TransponderModel", "", "", plain<TransponderModel>},
};

// Compares the whole name, case included, row by row and returns the first match, or null for an
// unknown name. The pointer leads into the static table, so it stays valid and must not be
// deleted.
const EditEntry *findEditor(const QString &name)
{
    for (const EditEntry &entry : kEditors) {
        if (name == QLatin1String(entry.name))
            return &entry;
    }
    return nullptr;
}

// Rights groups whose keys are spelt differently from the record type.
struct GroupRule
{
    // Prefixes end in an underscore on purpose: "truck_" catches truck_files but not trucks, so
    // the owner itself falls through and keeps its own name as group.
    const char *text;
    // True when text only has to start the name, false when it has to be the whole name.
    bool prefix;
    // The stem of the rights keys: isEditable() appends "_add" and "_edit" to it.
    const char *group;
};

// Tested in this order; the first that holds names the group. The recurring
// charges of drivers stand before the drivers' own prefix.
const GroupRule kGroupRules[] = {
    {"user_charges", false, "users_charges"},
    {"user_recurring_charges", false, "users_charges"},
    {"company_files", false, "companies_files"},
    {"vendor_files", false, "vendors_files"},
    {"maintenance_", true, "maintenances"},
    {"work_order_", true, "work_orders"},
    {"settlement_", true, "settlements"},
    {"stock_order_", true, "stock_orders"},
    {"customer_", true, "customers"},
    {"trailer_", true, "trailers"},
    {"truck_", true, "trucks"},
    {"driver_recurring_charges", true, "recurring_charges"},
    {"driver_", true, "drivers"},
    {"carrier_", true, "carriers"},
    {"order_", true, "orders"},
    {"orders_quote", false, "orders"},
    {"dispatch_empty_move", false, "orders"},
    {"claim_", true, "claims"},
    {"inspections_violations", false, "inspections"},
};

} // namespace

EditFactory::EditFactory(QObject *parent)
    : QObject(parent)
{
}

// Builds the editor, then marks it with its table name. Returns null for an unknown name or a row
// without a creator, so callers must check the result. With a parent the editor is deleted along
// with it; with a null parent the caller has to see to that.
EditModel *EditFactory::model(const QString &name, QObject *parent)
{
    const EditEntry *entry = findEditor(name);
    if (!entry || !entry->create)
        return nullptr;
    // The entry is handed back to its own creator, which picks the constructor arguments out of
    // it.
    EditModel *model = entry->create(*entry, parent);
    // The change log is a record of what happened: nobody edits it.
    if (name == u"changes_log")
        model->setReadOnly(true);
    // The class alone does not tell the record type: orders and orders_quote both build an
    // OrderModel with the same arguments, and this name is what sets them apart.
    model->setTableName(name);
    return model;
}

// Without a parent no object tree deletes the editor, so its lifetime is up to the caller.
EditModel *EditFactory::model(const QString &name)
{
    return model(name, nullptr);
}

// Decides in two stages. Names with a rule of their own return early, on fixed rights and without
// regard to isNew. The others are judged by the add and edit keys of their rights group, where a
// key that does not exist restricts nothing. A new early case must stand above the call of
// rightName() to have any effect.
bool EditFactory::isEditable(const QString &name, bool isNew)
{
    using Right = RightsChecker::Right;
    const RightsChecker &rights = RightsChecker::instance();
    // Refused whatever rights are held, in step with the read-only flag that model() sets for the
    // same name.
    if (name == u"changes_log")
        return false;
    // Both names would otherwise fall to the group "orders" through kGroupRules; returning here
    // makes the dispatch right decide instead of the add and edit rights of orders.
    if (name == u"order_dispatch" || name == u"dispatch_empty_move")
        return rights.hasRight(RightsChecker::OrderDispatch);
    // A charge opened from a claim or a maintenance record is edited by whoever may
    // edit that record; the charge's model makes it read-only on any other page.
    if (name == u"driver_charges") {
        // Any one of the five rights is enough, for a new charge as well as for an existing one.
        return rights.hasRight(RightsChecker::DriverChargesEdit) || rights.hasRight(RightsChecker::OrderExtraPay)
            || rights.hasRight(RightsChecker::Settlements) || rights.hasRight(RightsChecker::ClaimEdit)
            || rights.hasRight(RightsChecker::MaintenanceEdit);
    }
    // A movement is changed by its own right; the preview's save makes an order; a
    // posting offers the truck on the load board.
    if (name == u"movements")
        return rights.hasRight(RightsChecker::OrderEditMovements);
    if (name == u"rate_conf_parse_preview")
        return rights.hasRight(RightsChecker::OrderAdd);
    if (name == u"post_truck_dat")
        return rights.hasRight(RightsChecker::LoadBoardsPost);
    // Has to come before the group lookup: the prefix "truck_" would put these charges under
    // "trucks" and let the right to edit trucks decide.
    if (name == u"truck_charges")
        return rights.hasRight(RightsChecker::TruckChargesEdit);
    // Stands here for the same reason, as "trailer_" would lead to the rights of trailers.
    if (name == u"trailer_charges")
        return rights.hasRight(RightsChecker::TrailerChargesEdit);

    // For driver_files the group is "drivers" and the keys are "drivers_add" and "drivers_edit";
    // for tolls no rule matches, so the keys are "tolls_add" and "tolls_edit".
    const QString group = rightName(name);
    const QString addKey = group + QStringLiteral("_add");
    const QString editKey = group + QStringLiteral("_edit");
    // Right::Empty is taken to mean that there is no right of that key. Existence is kept apart
    // from possession, because a right nobody can hold must not lock the record, while one that
    // exists and is not held must.
    const bool addExists = rights.string2right(addKey) != Right::Empty;
    const bool editExists = rights.string2right(editKey) != Right::Empty;
    // The right is looked up by key only when that key exists; otherwise the flag is simply false.
    const bool holdsAdd = addExists && rights.hasRight(addKey);
    const bool holdsEdit = editExists && rights.hasRight(editKey);

    // The name is its own group, as with trucks or tolls, so adding and editing are judged
    // strictly apart: a new record looks only at the add right, an existing one only at the edit
    // right.
    if (group == name) {
        if (isNew)
            return !addExists || holdsAdd;
        return !editExists || holdsEdit;
    }
    // A sub-record, governed by its owner's group. A new one needs one of the
    // owner's rights that exist, also where only the edit right exists.
    if (!isNew)
        return !editExists || holdsEdit;
    // With neither right in existence the first part is true and the record is open. With both,
    // holding either is enough, so someone who may only edit a truck can still add a comment to
    // it. With the edit right alone, holdsAdd is false and the answer is holdsEdit.
    return !(addExists || editExists) || holdsAdd || holdsEdit;
}

// Takes the first rule that matches, so a narrower text must stand above a wider one:
// driver_recurring_charges gives "recurring_charges", while driver_pto goes on to "driver_" and
// gives "drivers". The name need not be in kEditors.
QString EditFactory::rightName(const QString &name)
{
    for (const GroupRule &rule : kGroupRules) {
        const QLatin1String text(rule.text);
        // The exact form is needed where a prefix cannot reach: orders_quote does not start with
        // "order_", so it has a rule of its own.
        if (rule.prefix ? name.startsWith(text) : name == text)
            return QString::fromLatin1(rule.group);
    }
    // No rule matched, so the record type is its own group. isEditable() relies on getting the
    // name back unchanged here to tell such a type from a sub-record.
    return name;
}

// Describes a row without building its editor, so no model is created just to ask about it. An
// unknown name gives a default Declaration.
EditFactory::Declaration EditFactory::declaration(const QString &name)
{
    const EditEntry *entry = findEditor(name);
    if (!entry)
        return {};
    Declaration declared;
    declared.name = QString::fromLatin1(entry->name);
    declared.className = QString::fromLatin1(entry->className);
    // Walks the arguments in constructor order and drops the "" ones: trucks yields an empty list,
    // truck_files yields "trucks", and company_files yields "companies" followed by
    // "company-document-types".
    for (const char *argument : {entry->first, entry->second}) {
        if (*argument)
            declared.arguments.append(QString::fromLatin1(argument));
    }
    // False exactly for a row whose creator is null, for which model() returns null although the
    // name is known.
    declared.built = entry->create != nullptr;
    return declared;
}

// Gives the names in table order, not sorted, and includes rows without a creator; declaration()
// tells those apart.
QStringList EditFactory::names()
{
    QStringList all;
    all.reserve(int(std::size(kEditors)));
    for (const EditEntry &entry : kEditors)
        all.append(QString::fromLatin1(entry.name));
    return all;
}

#include "moc_editfactory.cpp"
