#include "core/rights/rightschecker.h"

#include <QCoreApplication>
#include <QHash>

#include <initializer_list>
#include <iterator>

namespace {

struct CatalogueEntry
{
    int right;
    const char *key;
    const char *title;
    int group;
};

struct GroupTitle
{
    int id;
    const char *title;
};

// Every right the user editor shows, grouped as it lists them.
const CatalogueEntry kCatalogue[] = {
    // General
    {RightsChecker::GeneralTableTotal, "general_table_total", QT_TRANSLATE_NOOP("RightsChecker", "General: Show Table Total/Average"), 0},

    // Drivers
    {RightsChecker::DriverView, "drivers_view", QT_TRANSLATE_NOOP("RightsChecker", "Drivers: View"), 1},
    {RightsChecker::DriverAdd, "drivers_add", QT_TRANSLATE_NOOP("RightsChecker", "Drivers: Add"), 1},
    {RightsChecker::DriverEdit, "drivers_edit", QT_TRANSLATE_NOOP("RightsChecker", "Drivers: Edit"), 1},
    {RightsChecker::DriverDelete, "drivers_delete", QT_TRANSLATE_NOOP("RightsChecker", "Drivers: Delete"), 1},
    {RightsChecker::DriverImport, "drivers_import", QT_TRANSLATE_NOOP("RightsChecker", "Drivers: Import"), 1},
    {RightsChecker::DriverRecurringChargeForAll, "drivers_recurring_charge_for_all", QT_TRANSLATE_NOOP("RightsChecker", "Drivers: Create Recurring Charge for All"), 1},
    {RightsChecker::DriverFinancialDataView, "drivers_ssn_view", QT_TRANSLATE_NOOP("RightsChecker", "Drivers: View Financial Data"), 1},
    {RightsChecker::DriverFinancialDataEdit, "drivers_edit_ssn", QT_TRANSLATE_NOOP("RightsChecker", "Drivers: Edit Financial Data"), 1},
    {RightsChecker::DriverChargesView, "drivers_charges", QT_TRANSLATE_NOOP("RightsChecker", "Driver: View Charges"), 1},
    {RightsChecker::DriverChargesEdit, "drivers_charges", QT_TRANSLATE_NOOP("RightsChecker", "Driver: Edit Charges"), 1},
    {RightsChecker::DriverChargesDelete, "drivers_charges", QT_TRANSLATE_NOOP("RightsChecker", "Driver: Delete Charges"), 1},
    {RightsChecker::RecurringChargesView, "recurring_charges_view", QT_TRANSLATE_NOOP("RightsChecker", "Driver: View Recurring Charges"), 1},
    {RightsChecker::RecurringChargesAdd, "recurring_charges_add", QT_TRANSLATE_NOOP("RightsChecker", "Driver: Add Recurring Charges"), 1},
    {RightsChecker::RecurringChargesEdit, "recurring_charges_edit", QT_TRANSLATE_NOOP("RightsChecker", "Driver: Edit Recurring Charges"), 1},
    {RightsChecker::RecurringChargesDelete, "recurring_charges_delete", QT_TRANSLATE_NOOP("RightsChecker", "Driver: Delete Recurring Charges"), 1},

    // Driver Groups
    {RightsChecker::DriverGroupView, "driver_groups_view", QT_TRANSLATE_NOOP("RightsChecker", "Driver Groups: View"), 2},
    {RightsChecker::DriverGroupAdd, "driver_groups_add", QT_TRANSLATE_NOOP("RightsChecker", "Driver Groups: Add"), 2},
    {RightsChecker::DriverGroupEdit, "driver_groups_edit", QT_TRANSLATE_NOOP("RightsChecker", "Driver Groups: Edit"), 2},
    {RightsChecker::DriverGroupDelete, "driver_groups_delete", QT_TRANSLATE_NOOP("RightsChecker", "Driver Groups: Delete"), 2},

    // Truck Groups
    {RightsChecker::TruckGroupView, "truck_groups_view", QT_TRANSLATE_NOOP("RightsChecker", "Truck Groups: View"), 48},
    {RightsChecker::TruckGroupAdd, "truck_groups_add", QT_TRANSLATE_NOOP("RightsChecker", "Truck Groups: Add"), 48},
    {RightsChecker::TruckGroupEdit, "truck_groups_edit", QT_TRANSLATE_NOOP("RightsChecker", "Truck Groups: Edit"), 48},
    {RightsChecker::TruckGroupDelete, "truck_groups_delete", QT_TRANSLATE_NOOP("RightsChecker", "Truck Groups: Delete"), 48},

    // Trucks
    {RightsChecker::TruckView, "trucks_view", QT_TRANSLATE_NOOP("RightsChecker", "Trucks: View"), 3},
    {RightsChecker::TruckAdd, "trucks_add", QT_TRANSLATE_NOOP("RightsChecker", "Trucks: Add"), 3},
    {RightsChecker::TruckEdit, "trucks_edit", QT_TRANSLATE_NOOP("RightsChecker", "Trucks: Edit"), 3},
    {RightsChecker::TruckEditLocation, "trucks_edit_location", QT_TRANSLATE_NOOP("RightsChecker", "Trucks: Edit Location"), 3},
    {RightsChecker::TruckDelete, "trucks_delete", QT_TRANSLATE_NOOP("RightsChecker", "Trucks: Delete"), 3},
    {RightsChecker::TruckImport, "trucks_import", QT_TRANSLATE_NOOP("RightsChecker", "Trucks: Import"), 3},
    {RightsChecker::TruckChargesView, "truck_charges_view", QT_TRANSLATE_NOOP("RightsChecker", "Trucks: View Charges"), 3},
    {RightsChecker::TruckChargesEdit, "truck_charges_edit", QT_TRANSLATE_NOOP("RightsChecker", "Trucks: Edit Charges"), 3},
    {RightsChecker::TruckChargesDelete, "truck_charges_delete", QT_TRANSLATE_NOOP("RightsChecker", "Trucks: Delete Charges"), 3},

    // Trailers
    {RightsChecker::TrailerView, "trailers_view", QT_TRANSLATE_NOOP("RightsChecker", "Trailers: View"), 4},
    {RightsChecker::TrailerAdd, "trailers_add", QT_TRANSLATE_NOOP("RightsChecker", "Trailers: Add"), 4},
    {RightsChecker::TrailerEdit, "trailers_edit", QT_TRANSLATE_NOOP("RightsChecker", "Trailers: Edit"), 4},
    {RightsChecker::TrailerEditLocation, "trailers_edit_location", QT_TRANSLATE_NOOP("RightsChecker", "Trailers: Edit Location"), 4},
    {RightsChecker::TrailerDelete, "trailers_delete", QT_TRANSLATE_NOOP("RightsChecker", "Trailers: Delete"), 4},
    {RightsChecker::TrailerImport, "trailers_import", QT_TRANSLATE_NOOP("RightsChecker", "Trailers: Import"), 4},
    {RightsChecker::TrailerChargesView, "trailer_charges_view", QT_TRANSLATE_NOOP("RightsChecker", "Trailers: View Charges"), 4},
    {RightsChecker::TrailerChargesEdit, "trailer_charges_edit", QT_TRANSLATE_NOOP("RightsChecker", "Trailers: Edit Charges"), 4},
    {RightsChecker::TrailerChargesDelete, "trailer_charges_delete", QT_TRANSLATE_NOOP("RightsChecker", "Trailers: Delete Charges"), 4},

    // Staff
    {RightsChecker::UserView, "users_view", QT_TRANSLATE_NOOP("RightsChecker", "Staff: View"), 5},
    {RightsChecker::UserAdd, "users_add", QT_TRANSLATE_NOOP("RightsChecker", "Staff: Add"), 5},
    {RightsChecker::UserEdit, "users_edit", QT_TRANSLATE_NOOP("RightsChecker", "Staff: Edit"), 5},
    {RightsChecker::UserDelete, "users_delete", QT_TRANSLATE_NOOP("RightsChecker", "Staff: Delete"), 5},
    {RightsChecker::UserChargesView, "users_charges_view", QT_TRANSLATE_NOOP("RightsChecker", "Staff: View Charges"), 5},
    {RightsChecker::UserChargesAdd, "users_charges_add", QT_TRANSLATE_NOOP("RightsChecker", "Staff: Add Charges"), 5},
    {RightsChecker::UserChargesEdit, "users_charges_edit", QT_TRANSLATE_NOOP("RightsChecker", "Staff: Edit Charges"), 5},
    {RightsChecker::UserChargesDelete, "users_charges_delete", QT_TRANSLATE_NOOP("RightsChecker", "Staff: Delete Charges"), 5},
    {RightsChecker::SystemUserEdit, "systemusers_edit", QT_TRANSLATE_NOOP("RightsChecker", "System User: Edit"), 5},

    // Customers
    {RightsChecker::CustomerView, "customers_view", QT_TRANSLATE_NOOP("RightsChecker", "Customers: View"), 6},
    {RightsChecker::CustomerAdd, "customers_add", QT_TRANSLATE_NOOP("RightsChecker", "Customers: Add"), 6},
    {RightsChecker::CustomerEdit, "customers_edit", QT_TRANSLATE_NOOP("RightsChecker", "Customers: Edit"), 6},
    {RightsChecker::CustomerDelete, "customers_delete", QT_TRANSLATE_NOOP("RightsChecker", "Customers: Delete"), 6},
    {RightsChecker::CustomerImport, "customers_import", QT_TRANSLATE_NOOP("RightsChecker", "Customers: Import"), 6},
    {RightsChecker::CustomerEditCreditLimit, "customers_edit_credit_limit", QT_TRANSLATE_NOOP("RightsChecker", "Customers: Edit credit limit"), 6},
    {RightsChecker::CustomerBlacklist, "customers_blacklist", QT_TRANSLATE_NOOP("RightsChecker", "Customers: Blacklist"), 6},

    // Customer Groups
    {RightsChecker::CustomerGroupView, "customer_groups_view", QT_TRANSLATE_NOOP("RightsChecker", "Customer Groups: View"), 7},
    {RightsChecker::CustomerGroupAdd, "customer_groups_add", QT_TRANSLATE_NOOP("RightsChecker", "Customer Groups: Add"), 7},
    {RightsChecker::CustomerGroupEdit, "customer_groups_edit", QT_TRANSLATE_NOOP("RightsChecker", "Customer Groups: Edit"), 7},
    {RightsChecker::CustomerGroupDelete, "customer_groups_delete", QT_TRANSLATE_NOOP("RightsChecker", "Customer Groups: Delete"), 7},

    // Locations
    {RightsChecker::LocationView, "locations_view", QT_TRANSLATE_NOOP("RightsChecker", "Locations: View"), 8},
    {RightsChecker::LocationAdd, "locations_add", QT_TRANSLATE_NOOP("RightsChecker", "Locations: Add"), 8},
    {RightsChecker::LocationEdit, "locations_edit", QT_TRANSLATE_NOOP("RightsChecker", "Locations: Edit"), 8},
    {RightsChecker::LocationEditDropAndHook, "location_edit_drop_and_hook", QT_TRANSLATE_NOOP("RightsChecker", "Locations: Create Drop And Hook"), 8},
    {RightsChecker::LocationDelete, "locations_delete", QT_TRANSLATE_NOOP("RightsChecker", "Locations: Delete"), 8},
    {RightsChecker::LocationImport, "locations_import", QT_TRANSLATE_NOOP("RightsChecker", "Locations: Import"), 8},

    // Orders
    {RightsChecker::OrderView, "orders_view", QT_TRANSLATE_NOOP("RightsChecker", "Orders: View"), 9},
    {RightsChecker::OrderAdd, "orders_add", QT_TRANSLATE_NOOP("RightsChecker", "Orders: Add"), 9},
    {RightsChecker::OrderEdit, "orders_edit", QT_TRANSLATE_NOOP("RightsChecker", "Orders: Edit"), 9},
    {RightsChecker::OrderDelete, "orders_delete", QT_TRANSLATE_NOOP("RightsChecker", "Orders: Delete"), 9},
    {RightsChecker::OrderConnect, "order_connect", QT_TRANSLATE_NOOP("RightsChecker", "Orders: Connect"), 9},
    {RightsChecker::OrderDispatch, "order_dispatch", QT_TRANSLATE_NOOP("RightsChecker", "Orders: Dispatch"), 9},
    {RightsChecker::OrderInvoice, "orders_invoice", QT_TRANSLATE_NOOP("RightsChecker", "Orders: Invoice"), 9},
    {RightsChecker::OrderComplete, "orders_complete", QT_TRANSLATE_NOOP("RightsChecker", "Orders: Complete"), 9},
    {RightsChecker::OrderSendSMS, "orders_sendsms", QT_TRANSLATE_NOOP("RightsChecker", "Orders: Send Message"), 9},
    {RightsChecker::OrderSendEmail, "orders_sendemail", QT_TRANSLATE_NOOP("RightsChecker", "Orders: Send Email"), 9},
    {RightsChecker::OrderClear, "orders_clear", QT_TRANSLATE_NOOP("RightsChecker", "Orders: Clear"), 9},
    {RightsChecker::OrderClearInvCompl, "orders_clear_invoiced_completed", QT_TRANSLATE_NOOP("RightsChecker", "Orders: Clear Invoiced, Completed"), 9},
    {RightsChecker::OrderVoid, "orders_void", QT_TRANSLATE_NOOP("RightsChecker", "Orders: Void"), 9},
    {RightsChecker::OrderImport, "orders_import", QT_TRANSLATE_NOOP("RightsChecker", "Orders: Import"), 9},
    {RightsChecker::OrderFileApprove, "orders_file_approve", QT_TRANSLATE_NOOP("RightsChecker", "Orders: Approve Files"), 9},
    {RightsChecker::OrderRollBack, "orders_rollback", QT_TRANSLATE_NOOP("RightsChecker", "Orders: Roll Back In Progress, Delivered"), 9},
    {RightsChecker::OrderRollBackInvoiced, "orders_rollback_invoiced", QT_TRANSLATE_NOOP("RightsChecker", "Orders: Roll Back Invoiced, Completed"), 9},
    {RightsChecker::OrderEditFinalData, "orders_edit_final_rate", QT_TRANSLATE_NOOP("RightsChecker", "Orders: Edit Final Data"), 9},
    {RightsChecker::OrderEditMovements, "orders_edit_movements", QT_TRANSLATE_NOOP("RightsChecker", "Orders: Edit Movements"), 9},
    {RightsChecker::OrderEditDistance, "order_edit_distance", QT_TRANSLATE_NOOP("RightsChecker", "Orders: Edit Distance"), 9},
    {RightsChecker::OrderExtraPay, "orders_extra_pay", QT_TRANSLATE_NOOP("RightsChecker", "Orders: Extra Pay"), 9},
    {RightsChecker::OrderEditGrossPay, "orders_edit_gross_pay", QT_TRANSLATE_NOOP("RightsChecker", "Orders: Edit Gross Pay"), 9},

    // Order Groups
    {RightsChecker::OrderGroupView, "order_groups_view", QT_TRANSLATE_NOOP("RightsChecker", "Order Groups: View"), 10},
    {RightsChecker::OrderGroupAdd, "order_groups_add", QT_TRANSLATE_NOOP("RightsChecker", "Order Groups: Add"), 10},
    {RightsChecker::OrderGroupEdit, "order_groups_edit", QT_TRANSLATE_NOOP("RightsChecker", "Order Groups: Edit"), 10},
    {RightsChecker::OrderGroupDelete, "order_groups_delete", QT_TRANSLATE_NOOP("RightsChecker", "Order Groups: Delete"), 10},

    // Invoicing Companies
    {RightsChecker::CompanyView, "companies_view", QT_TRANSLATE_NOOP("RightsChecker", "Company: View"), 12},
    {RightsChecker::CompanyAdd, "companies_add", QT_TRANSLATE_NOOP("RightsChecker", "Company: Add"), 12},
    {RightsChecker::CompanyEdit, "companies_edit", QT_TRANSLATE_NOOP("RightsChecker", "Company: Edit"), 12},
    {RightsChecker::CompanyDelete, "companies_delete", QT_TRANSLATE_NOOP("RightsChecker", "Company: Delete"), 12},
    {RightsChecker::CompanyFilesView, "companies_files_view", QT_TRANSLATE_NOOP("RightsChecker", "Company: View Documents and Files"), 12},
    {RightsChecker::CompanyFilesEdit, "companies_files_edit", QT_TRANSLATE_NOOP("RightsChecker", "Company: Edit Documents and Files"), 12},

    // Vendors
    {RightsChecker::VendorView, "vendors_view", QT_TRANSLATE_NOOP("RightsChecker", "Vendor: View"), 11},
    {RightsChecker::VendorAdd, "vendors_add", QT_TRANSLATE_NOOP("RightsChecker", "Vendor: Add"), 11},
    {RightsChecker::VendorEdit, "vendors_edit", QT_TRANSLATE_NOOP("RightsChecker", "Vendor: Edit"), 11},
    {RightsChecker::VendorDelete, "vendors_delete", QT_TRANSLATE_NOOP("RightsChecker", "Vendor: Delete"), 11},
    {RightsChecker::VendorImport, "vendors_import", QT_TRANSLATE_NOOP("RightsChecker", "Vendor: Import"), 11},
    {RightsChecker::VendorFilesView, "vendors_files_view", QT_TRANSLATE_NOOP("RightsChecker", "Vendor: View Files"), 11},
    {RightsChecker::VendorFilesEdit, "vendors_files_edit", QT_TRANSLATE_NOOP("RightsChecker", "Vendor: Edit Files"), 11},

    // Claims
    {RightsChecker::ClaimView, "claims_view", QT_TRANSLATE_NOOP("RightsChecker", "Claims: View"), 13},
    {RightsChecker::ClaimAdd, "claims_add", QT_TRANSLATE_NOOP("RightsChecker", "Claims: Add"), 13},
    {RightsChecker::ClaimEdit, "claims_edit", QT_TRANSLATE_NOOP("RightsChecker", "Claims: Edit"), 13},
    {RightsChecker::ClaimDelete, "claims_delete", QT_TRANSLATE_NOOP("RightsChecker", "Claims: Delete"), 13},

    // Fuel Card Transactions
    {RightsChecker::FuelCardTransactionsView, "fuel_card_transactions_view", QT_TRANSLATE_NOOP("RightsChecker", "Fuel Card Transactions: View"), 14},
    {RightsChecker::FuelCardTransactionsAdd, "fuel_card_transactions_add", QT_TRANSLATE_NOOP("RightsChecker", "Fuel Card Transactions: Add"), 14},
    {RightsChecker::FuelCardTransactionsEdit, "fuel_card_transactions_edit", QT_TRANSLATE_NOOP("RightsChecker", "Fuel Card Transactions: Edit"), 14},
    {RightsChecker::FuelCardTransactionsDelete, "fuel_card_transactions_delete", QT_TRANSLATE_NOOP("RightsChecker", "Fuel Card Transactions: Delete"), 14},
    {RightsChecker::FuelCardTransactionsImport, "fuel_card_transactions_import", QT_TRANSLATE_NOOP("RightsChecker", "Fuel Card Transactions: Import"), 14},

    // Express Codes
    {RightsChecker::ExpressCodesView, "express_codes_view", QT_TRANSLATE_NOOP("RightsChecker", "Express Codes: View"), 15},
    {RightsChecker::ExpressCodesAdd, "express_codes_add", QT_TRANSLATE_NOOP("RightsChecker", "Express Codes: Add"), 15},
    {RightsChecker::ExpressCodesEdit, "express_codes_edit", QT_TRANSLATE_NOOP("RightsChecker", "Express Codes: Edit"), 15},
    {RightsChecker::ExpressCodesDelete, "express_codes_delete", QT_TRANSLATE_NOOP("RightsChecker", "Express Codes: Delete"), 15},
    {RightsChecker::ExpressCodesImport, "express_codes_import", QT_TRANSLATE_NOOP("RightsChecker", "Express Codes: Import"), 15},
    {RightsChecker::ExpressCodesVoid, "express_codes_void", QT_TRANSLATE_NOOP("RightsChecker", "Express Codes: Void"), 15},

    // Message History
    {RightsChecker::SmsHistoryView, "sms_history_view", QT_TRANSLATE_NOOP("RightsChecker", "Message History: View"), 16},
    {RightsChecker::SmsHistoryEdit, "sms_history_edit", QT_TRANSLATE_NOOP("RightsChecker", "Message History: Edit"), 16},
    {RightsChecker::SmsHistoryDelete, "sms_history_delete", QT_TRANSLATE_NOOP("RightsChecker", "Message History: Delete"), 16},

    // Tools
    {RightsChecker::ChangesLogView, "changes_log_view", QT_TRANSLATE_NOOP("RightsChecker", "Changes Log"), 17},
    {RightsChecker::DistanceCalculator, "distance_calculator", QT_TRANSLATE_NOOP("RightsChecker", "Distance Calculator"), 17},
    {RightsChecker::SendSMS, "send_sms", QT_TRANSLATE_NOOP("RightsChecker", "Send Message"), 17},
    {RightsChecker::SendEmail, "send_email", QT_TRANSLATE_NOOP("RightsChecker", "Send Email"), 17},
    {RightsChecker::SendEmailToAll, "send_email_to_all", QT_TRANSLATE_NOOP("RightsChecker", "Send Email To All"), 17},

    // Accounting
    {RightsChecker::RecurringChargesList, "recurring_charges_list", QT_TRANSLATE_NOOP("RightsChecker", "Recurring Driver Charges List"), 35},
    {RightsChecker::QuickBooks, "quickbooks", QT_TRANSLATE_NOOP("RightsChecker", "QuickBooks"), 35},

    // Tools
    {RightsChecker::ScanDocuments, "scan_documents", QT_TRANSLATE_NOOP("RightsChecker", "Scan Documents"), 17},

    // Order Planning
    {RightsChecker::OrderPlanningView, "order_planning_view", QT_TRANSLATE_NOOP("RightsChecker", "Order Planning: View"), 43},
    {RightsChecker::OrderPlanningEditNotes, "order_planning_edit_notes", QT_TRANSLATE_NOOP("RightsChecker", "Order Planning: Edit Planning Notes"), 43},

    // Accounting
    {RightsChecker::Invoicing, "accounting", QT_TRANSLATE_NOOP("RightsChecker", "Invoicing"), 35},
    {RightsChecker::Settlements, "settlements", QT_TRANSLATE_NOOP("RightsChecker", "Generate Settlements"), 35},

    // ELD
    {RightsChecker::ELD, "eld", QT_TRANSLATE_NOOP("RightsChecker", "ELD"), 18},

    // Reports
    {RightsChecker::DriversBasicReport, "driversbasic_report", QT_TRANSLATE_NOOP("RightsChecker", "Drivers Report"), 19},
    {RightsChecker::TrucksBasicReport, "trucksbasic_report", QT_TRANSLATE_NOOP("RightsChecker", "Trucks Report"), 19},
    {RightsChecker::DispatchReport, "dispatch_report", QT_TRANSLATE_NOOP("RightsChecker", "Dispatch Report"), 19},
    {RightsChecker::ReleasedTrailersReport, "released_trailers_report", QT_TRANSLATE_NOOP("RightsChecker", "Released Trailers Report"), 19},
    {RightsChecker::IFTAReport, "ifta_report", QT_TRANSLATE_NOOP("RightsChecker", "IFTA Report"), 19},
    {RightsChecker::MovemenstHistoryReport, "movements_history_report", QT_TRANSLATE_NOOP("RightsChecker", "Movements History Report"), 19},
    {RightsChecker::DropTrailerReport, "drop_trailer_report", QT_TRANSLATE_NOOP("RightsChecker", "Drop Trailer Report"), 19},
    {RightsChecker::TollsReport, "tolls_report", QT_TRANSLATE_NOOP("RightsChecker", "Tolls Report"), 19},
    {RightsChecker::ChargesReport, "charges_report", QT_TRANSLATE_NOOP("RightsChecker", "Driver Charges Report"), 19},
    {RightsChecker::MileageReport, "mileage_report", QT_TRANSLATE_NOOP("RightsChecker", "Mileage Report"), 19},
    {RightsChecker::SmartReport, "smart_report", QT_TRANSLATE_NOOP("RightsChecker", "Smart Report"), 19},

    // Carriers
    {RightsChecker::CarrierView, "carriers_view", QT_TRANSLATE_NOOP("RightsChecker", "Carriers: View"), 20},
    {RightsChecker::CarrierAdd, "carriers_add", QT_TRANSLATE_NOOP("RightsChecker", "Carriers: Add"), 20},
    {RightsChecker::CarrierEdit, "carriers_edit", QT_TRANSLATE_NOOP("RightsChecker", "Carriers: Edit"), 20},
    {RightsChecker::CarrierDelete, "carriers_delete", QT_TRANSLATE_NOOP("RightsChecker", "Carriers: Delete"), 20},
    {RightsChecker::CarrierImport, "carriers_import", QT_TRANSLATE_NOOP("RightsChecker", "Carriers: Import"), 20},

    // Accounts
    {RightsChecker::AccountView, "accounts_view", QT_TRANSLATE_NOOP("RightsChecker", "Accounts: View"), 21},
    {RightsChecker::AccountAdd, "accounts_add", QT_TRANSLATE_NOOP("RightsChecker", "Accounts: Add"), 21},
    {RightsChecker::AccountEdit, "accounts_edit", QT_TRANSLATE_NOOP("RightsChecker", "Accounts: Edit"), 21},
    {RightsChecker::AccountDelete, "accounts_delete", QT_TRANSLATE_NOOP("RightsChecker", "Accounts: Delete"), 21},

    // Maintenance
    {RightsChecker::MaintenanceView, "maintenances_view", QT_TRANSLATE_NOOP("RightsChecker", "Maintenance: View"), 22},
    {RightsChecker::MaintenanceAdd, "maintenances_add", QT_TRANSLATE_NOOP("RightsChecker", "Maintenance: Add"), 22},
    {RightsChecker::MaintenanceEdit, "maintenances_edit", QT_TRANSLATE_NOOP("RightsChecker", "Maintenance: Edit"), 22},
    {RightsChecker::MaintenanceDelete, "maintenances_delete", QT_TRANSLATE_NOOP("RightsChecker", "Maintenance: Delete"), 22},

    // Settlements History
    {RightsChecker::SettlementView, "settlements_view", QT_TRANSLATE_NOOP("RightsChecker", "Settlements History: View"), 23},
    {RightsChecker::SettlementEdit, "settlements_edit", QT_TRANSLATE_NOOP("RightsChecker", "Settlements History: Edit"), 23},
    {RightsChecker::SettlementDelete, "settlements_delete", QT_TRANSLATE_NOOP("RightsChecker", "Settlements History: Delete"), 23},

    // Tolls
    {RightsChecker::TollView, "tolls_view", QT_TRANSLATE_NOOP("RightsChecker", "Tolls: View"), 24},
    {RightsChecker::TollAdd, "tolls_add", QT_TRANSLATE_NOOP("RightsChecker", "Tolls: Add"), 24},
    {RightsChecker::TollEdit, "tolls_edit", QT_TRANSLATE_NOOP("RightsChecker", "Tolls: Edit"), 24},
    {RightsChecker::TollDelete, "tolls_delete", QT_TRANSLATE_NOOP("RightsChecker", "Tolls: Delete"), 24},
    {RightsChecker::TollImport, "tolls_import", QT_TRANSLATE_NOOP("RightsChecker", "Tolls: Import"), 24},

    // Stock
    {RightsChecker::PartView, "parts_view", QT_TRANSLATE_NOOP("RightsChecker", "Parts: View"), 36},
    {RightsChecker::PartAdd, "parts_add", QT_TRANSLATE_NOOP("RightsChecker", "Parts: Add"), 36},
    {RightsChecker::PartEdit, "parts_edit", QT_TRANSLATE_NOOP("RightsChecker", "Parts: Edit"), 36},
    {RightsChecker::PartDelete, "parts_delete", QT_TRANSLATE_NOOP("RightsChecker", "Parts: Delete"), 36},

    // Stock Orders
    {RightsChecker::StockOrderView, "stock_orders_view", QT_TRANSLATE_NOOP("RightsChecker", "Stock Orders: View"), 39},
    {RightsChecker::StockOrderAdd, "stock_orders_add", QT_TRANSLATE_NOOP("RightsChecker", "Stock Orders: Add"), 39},
    {RightsChecker::StockOrderEdit, "stock_orders_edit", QT_TRANSLATE_NOOP("RightsChecker", "Stock Orders: Edit"), 39},
    {RightsChecker::StockOrderDelete, "stock_orders_delete", QT_TRANSLATE_NOOP("RightsChecker", "Stock Orders: Delete"), 39},

    // Work Orders
    {RightsChecker::WorkOrderView, "work_orders_view", QT_TRANSLATE_NOOP("RightsChecker", "Work Orders: View"), 40},
    {RightsChecker::WorkOrderAdd, "work_orders_add", QT_TRANSLATE_NOOP("RightsChecker", "Work Orders: Add"), 40},
    {RightsChecker::WorkOrderEdit, "work_orders_edit", QT_TRANSLATE_NOOP("RightsChecker", "Work Orders: Edit"), 40},
    {RightsChecker::WorkOrderDelete, "work_orders_delete", QT_TRANSLATE_NOOP("RightsChecker", "Work Orders: Delete"), 40},
    {RightsChecker::WorkOrderApprove, "work_orders_approve", QT_TRANSLATE_NOOP("RightsChecker", "Work Orders: Approve"), 40},

    // Multi-Point Vehicle Inspection
    {RightsChecker::MultiPointInspectionView, "multipoint_inspections_view", QT_TRANSLATE_NOOP("RightsChecker", "Multi-Point Vehicle Inspection: View"), 42},
    {RightsChecker::MultiPointInspectionAdd, "multipoint_inspections_add", QT_TRANSLATE_NOOP("RightsChecker", "Multi-Point Vehicle Inspection: Add"), 42},
    {RightsChecker::MultiPointInspectionEdit, "multipoint_inspections_edit", QT_TRANSLATE_NOOP("RightsChecker", "Multi-Point Vehicle Inspection: Edit"), 42},
    {RightsChecker::MultiPointInspectionDelete, "multipoint_inspections_delete", QT_TRANSLATE_NOOP("RightsChecker", "Multi-Point Vehicle Inspection: Delete"), 42},

    // Services
    {RightsChecker::ServicesView, "services_view", QT_TRANSLATE_NOOP("RightsChecker", "Services: View"), 37},
    {RightsChecker::ServicesAdd, "services_add", QT_TRANSLATE_NOOP("RightsChecker", "Services: Add"), 37},
    {RightsChecker::ServicesEdit, "services_edit", QT_TRANSLATE_NOOP("RightsChecker", "Services: Edit"), 37},
    {RightsChecker::ServicesDelete, "services_delete", QT_TRANSLATE_NOOP("RightsChecker", "Services: Delete"), 37},

    // Warehouses
    {RightsChecker::WarehousesView, "warehouses_view", QT_TRANSLATE_NOOP("RightsChecker", "Warehouses: View"), 38},
    {RightsChecker::WarehousesAdd, "warehouses_add", QT_TRANSLATE_NOOP("RightsChecker", "Warehouses: Add"), 38},
    {RightsChecker::WarehousesEdit, "warehouses_edit", QT_TRANSLATE_NOOP("RightsChecker", "Warehouses: Edit"), 38},
    {RightsChecker::WarehousesDelete, "warehouses_delete", QT_TRANSLATE_NOOP("RightsChecker", "Warehouses: Delete"), 38},

    // Transition Orders
    {RightsChecker::TransitionOrderView, "transition_orders_view", QT_TRANSLATE_NOOP("RightsChecker", "Transition Orders: View"), 41},
    {RightsChecker::TransitionOrderAdd, "transition_orders_add", QT_TRANSLATE_NOOP("RightsChecker", "Transition Orders: Add"), 41},
    {RightsChecker::TransitionOrderEdit, "transition_orders_edit", QT_TRANSLATE_NOOP("RightsChecker", "Transition Orders: Edit"), 41},
    {RightsChecker::TransitionOrderDelete, "transition_orders_delete", QT_TRANSLATE_NOOP("RightsChecker", "Transition Orders: Delete"), 41},

    // Vehicle Inspection
    {RightsChecker::VehicleInspectionView, "vehicle_inspections_view", QT_TRANSLATE_NOOP("RightsChecker", "Vehicle Inspection: View"), 34},
    {RightsChecker::VehicleInspectionAdd, "vehicle_inspections_add", QT_TRANSLATE_NOOP("RightsChecker", "Vehicle Inspection: Add"), 34},
    {RightsChecker::VehicleInspectionEdit, "vehicle_inspections_edit", QT_TRANSLATE_NOOP("RightsChecker", "Vehicle Inspection: Edit"), 34},
    {RightsChecker::VehicleInspectionDelete, "vehicle_inspections_delete", QT_TRANSLATE_NOOP("RightsChecker", "Vehicle Inspection: Delete"), 34},

    // Tickets
    {RightsChecker::TicketsView, "tickets_view", QT_TRANSLATE_NOOP("RightsChecker", "Tickets: View"), 26},
    {RightsChecker::TicketsAdd, "tickets_add", QT_TRANSLATE_NOOP("RightsChecker", "Tickets: Add"), 26},
    {RightsChecker::TicketsEdit, "tickets_edit", QT_TRANSLATE_NOOP("RightsChecker", "Tickets: Edit"), 26},
    {RightsChecker::TicketsDelete, "tickets_delete", QT_TRANSLATE_NOOP("RightsChecker", "Tickets: Delete"), 26},

    // Accidents
    {RightsChecker::AccidentsView, "accidents_view", QT_TRANSLATE_NOOP("RightsChecker", "Accidents: View"), 27},
    {RightsChecker::AccidentsAdd, "accidents_add", QT_TRANSLATE_NOOP("RightsChecker", "Accidents: Add"), 27},
    {RightsChecker::AccidentsEdit, "accidents_edit", QT_TRANSLATE_NOOP("RightsChecker", "Accidents: Edit"), 27},
    {RightsChecker::AccidentsDelete, "accidents_delete", QT_TRANSLATE_NOOP("RightsChecker", "Accidents: Delete"), 27},

    // Driver Inspections
    {RightsChecker::InspectionsView, "inspections_view", QT_TRANSLATE_NOOP("RightsChecker", "Inspections: View"), 28},
    {RightsChecker::InspectionsAdd, "inspections_add", QT_TRANSLATE_NOOP("RightsChecker", "Inspections: Add"), 28},
    {RightsChecker::InspectionsEdit, "inspections_edit", QT_TRANSLATE_NOOP("RightsChecker", "Inspections: Edit"), 28},
    {RightsChecker::InspectionsDelete, "inspections_delete", QT_TRANSLATE_NOOP("RightsChecker", "Inspections: Delete"), 28},

    // Wire Codes
    {RightsChecker::WireCodesView, "wire_codes_view", QT_TRANSLATE_NOOP("RightsChecker", "Wire Codes: View"), 29},
    {RightsChecker::WireCodesAdd, "wire_codes_add", QT_TRANSLATE_NOOP("RightsChecker", "Wire Codes: Add"), 29},
    {RightsChecker::WireCodesEdit, "wire_codes_edit", QT_TRANSLATE_NOOP("RightsChecker", "Wire Codes: Edit"), 29},
    {RightsChecker::WireCodesDelete, "wire_codes_delete", QT_TRANSLATE_NOOP("RightsChecker", "Wire Codes: Delete"), 29},

    // Charges Codes
    {RightsChecker::ChargesCodesView, "charges_codes_view", QT_TRANSLATE_NOOP("RightsChecker", "Charges Codes: View"), 30},
    {RightsChecker::ChargesCodesAdd, "charges_codes_add", QT_TRANSLATE_NOOP("RightsChecker", "Charges Codes: Add"), 30},
    {RightsChecker::ChargesCodesEdit, "charges_codes_edit", QT_TRANSLATE_NOOP("RightsChecker", "Charges Codes: Edit"), 30},
    {RightsChecker::ChargesCodesDelete, "charges_codes_delete", QT_TRANSLATE_NOOP("RightsChecker", "Charges Codes: Delete"), 30},

    // Fuel Cards
    {RightsChecker::FuelCardsView, "fuel_cards_view", QT_TRANSLATE_NOOP("RightsChecker", "Fuel Cards: View"), 44},
    {RightsChecker::FuelCardsAdd, "fuel_cards_add", QT_TRANSLATE_NOOP("RightsChecker", "Fuel Cards: Add"), 44},
    {RightsChecker::FuelCardsEdit, "fuel_cards_edit", QT_TRANSLATE_NOOP("RightsChecker", "Fuel Cards: Edit"), 44},
    {RightsChecker::FuelCardsDelete, "fuel_cards_delete", QT_TRANSLATE_NOOP("RightsChecker", "Fuel Cards: Delete"), 44},

    // EDI Tenders
    {RightsChecker::TendersView, "tenders_view", QT_TRANSLATE_NOOP("RightsChecker", "Tenders: View"), 45},
    {RightsChecker::TendersAcceptReject, "tenders_accept_reject", QT_TRANSLATE_NOOP("RightsChecker", "Tenders: Accept/Reject"), 45},

    // Load Boards
    {RightsChecker::LoadBoardsView, "load_boards_view", QT_TRANSLATE_NOOP("RightsChecker", "Load Boards: View"), 46},
    {RightsChecker::LoadBoardsBook, "load_boards_book", QT_TRANSLATE_NOOP("RightsChecker", "Load Boards: Book"), 46},
    {RightsChecker::LoadBoardsPost, "load_boards_post", QT_TRANSLATE_NOOP("RightsChecker", "Load Boards: Post"), 46},

    // Transponders
    {RightsChecker::TranspondersView, "transponders_view", QT_TRANSLATE_NOOP("RightsChecker", "Transponders: View"), 47},
    {RightsChecker::TranspondersAdd, "transponders_add", QT_TRANSLATE_NOOP("RightsChecker", "Transponders: Add"), 47},
    {RightsChecker::TranspondersEdit, "transponders_edit", QT_TRANSLATE_NOOP("RightsChecker", "Transponders: Edit"), 47},
    {RightsChecker::TranspondersDelete, "transponders_delete", QT_TRANSLATE_NOOP("RightsChecker", "Transponders: Delete"), 47},
};

const GroupTitle kGroupTitles[] = {
    {0, QT_TRANSLATE_NOOP("RightsChecker", "General")},
    {1, QT_TRANSLATE_NOOP("RightsChecker", "Drivers")},
    {2, QT_TRANSLATE_NOOP("RightsChecker", "Driver Groups")},
    {3, QT_TRANSLATE_NOOP("RightsChecker", "Trucks")},
    {4, QT_TRANSLATE_NOOP("RightsChecker", "Trailers")},
    {5, QT_TRANSLATE_NOOP("RightsChecker", "Staff")},
    {6, QT_TRANSLATE_NOOP("RightsChecker", "Customers")},
    {7, QT_TRANSLATE_NOOP("RightsChecker", "Customer Groups")},
    {8, QT_TRANSLATE_NOOP("RightsChecker", "Locations")},
    {9, QT_TRANSLATE_NOOP("RightsChecker", "Orders")},
    {10, QT_TRANSLATE_NOOP("RightsChecker", "Order Groups")},
    {11, QT_TRANSLATE_NOOP("RightsChecker", "Vendors")},
    {12, QT_TRANSLATE_NOOP("RightsChecker", "Invoicing Companies")},
    {13, QT_TRANSLATE_NOOP("RightsChecker", "Claims")},
    {14, QT_TRANSLATE_NOOP("RightsChecker", "Fuel Card Transactions")},
    {15, QT_TRANSLATE_NOOP("RightsChecker", "Express Codes")},
    {16, QT_TRANSLATE_NOOP("RightsChecker", "Message History")},
    {17, QT_TRANSLATE_NOOP("RightsChecker", "Tools")},
    {18, QT_TRANSLATE_NOOP("RightsChecker", "ELD")},
    {19, QT_TRANSLATE_NOOP("RightsChecker", "Reports")},
    {20, QT_TRANSLATE_NOOP("RightsChecker", "Carriers")},
    {21, QT_TRANSLATE_NOOP("RightsChecker", "Accounts")},
    {22, QT_TRANSLATE_NOOP("RightsChecker", "Maintenance")},
    {23, QT_TRANSLATE_NOOP("RightsChecker", "Settlements History")},
    {24, QT_TRANSLATE_NOOP("RightsChecker", "Tolls")},
    {25, QT_TRANSLATE_NOOP("RightsChecker", "Shop")},
    {26, QT_TRANSLATE_NOOP("RightsChecker", "Tickets")},
    {27, QT_TRANSLATE_NOOP("RightsChecker", "Accidents")},
    {28, QT_TRANSLATE_NOOP("RightsChecker", "Driver Inspections")},
    {29, QT_TRANSLATE_NOOP("RightsChecker", "Wire Codes")},
    {30, QT_TRANSLATE_NOOP("RightsChecker", "Charges Codes")},
    {31, QT_TRANSLATE_NOOP("RightsChecker", "Assets")},
    {32, QT_TRANSLATE_NOOP("RightsChecker", "Operations")},
    {33, QT_TRANSLATE_NOOP("RightsChecker", "Safety")},
    {34, QT_TRANSLATE_NOOP("RightsChecker", "Vehicle Inspection")},
    {35, QT_TRANSLATE_NOOP("RightsChecker", "Accounting")},
    {36, QT_TRANSLATE_NOOP("RightsChecker", "Stock")},
    {37, QT_TRANSLATE_NOOP("RightsChecker", "Services")},
    {38, QT_TRANSLATE_NOOP("RightsChecker", "Warehouses")},
    {39, QT_TRANSLATE_NOOP("RightsChecker", "Stock Orders")},
    {40, QT_TRANSLATE_NOOP("RightsChecker", "Work Orders")},
    {41, QT_TRANSLATE_NOOP("RightsChecker", "Transition Orders")},
    {42, QT_TRANSLATE_NOOP("RightsChecker", "Multi-Point Vehicle Inspection")},
    {43, QT_TRANSLATE_NOOP("RightsChecker", "Order Planning")},
    {44, QT_TRANSLATE_NOOP("RightsChecker", "Fuel Cards")},
    {45, QT_TRANSLATE_NOOP("RightsChecker", "EDI Tenders")},
    {46, QT_TRANSLATE_NOOP("RightsChecker", "Load Boards")},
    {47, QT_TRANSLATE_NOOP("RightsChecker", "Transponders")},
    {48, QT_TRANSLATE_NOOP("RightsChecker", "Truck Groups")},
};

struct GroupChildren
{
    int parent;
    std::initializer_list<int> children;
};

// The group tree of the user editor; groups not listed as a parent have no children.
const GroupChildren kGroupTree[] = {
    {0, {0, 31, 32, 33, 35, 19, 25, 17, 18}},
    {31, {1, 3, 4, 44, 5, 11, 12, 2, 48, 10, 7}},
    {32, {9, 43, 45, 46, 8, 6, 20}},
    {33, {26, 27, 13, 28, 34, 22}},
    {35, {23, 14, 24, 47, 15, 21, 29, 30}},
    {25, {36, 37, 38, 39, 40, 41, 42}},
    {17, {16}},
};

// The three driver-charge rights share one catalogue key. A table's right name plus
// "_edit" or "_delete" must name the edit and delete rights, not the view right; the
// catalogue has no add right for driver charges, so adding one takes the edit right.
struct SuffixedKey
{
    const char *key;
    int right;
};

const SuffixedKey kSuffixedKeys[] = {
    {"drivers_charges_view", RightsChecker::DriverChargesView},
    {"drivers_charges_add", RightsChecker::DriverChargesEdit},
    {"drivers_charges_import", RightsChecker::DriverChargesView},
    {"drivers_charges_edit", RightsChecker::DriverChargesEdit},
    {"drivers_charges_delete", RightsChecker::DriverChargesDelete},
};

} // namespace

RightsChecker::RightDefinition::RightDefinition(int right, const QString &key, const QString &title, int group)
    : right(right)
    , key(key)
    , title(title.isEmpty() ? key : title)
    , group(group)
{
}

RightsChecker::GroupNode::GroupNode(int id, QObject *parent)
    : QObject(parent)
    , id(id)
{
}

RightsChecker::RightsChecker(QObject *parent)
    : QObject(parent)
{
    m_root = new GroupNode(0, this);
    buildTree();

    for (const GroupTitle &group : kGroupTitles)
        m_groupTitles.insert(group.id, QCoreApplication::translate("RightsChecker", group.title));

    m_catalogue.reserve(std::size(kCatalogue));
    for (const CatalogueEntry &entry : kCatalogue) {
        m_catalogue.append(RightDefinition(entry.right, QString::fromLatin1(entry.key),
                                           QCoreApplication::translate("RightsChecker", entry.title),
                                           entry.group));
    }
}

void RightsChecker::buildTree()
{
    // Every group appears once; parents come before their children in kGroupTree.
    QHash<int, GroupNode *> nodes;
    nodes.insert(0, m_root);
    for (const GroupChildren &level : kGroupTree) {
        GroupNode *parent = nodes.value(level.parent);
        Q_ASSERT(parent);
        for (int childId : level.children) {
            auto *child = new GroupNode(childId, parent);
            parent->children.append(child);
            if (level.parent != 0 || childId != 0)
                nodes.insert(childId, child);
        }
    }
}

RightsChecker &RightsChecker::instance()
{
    static RightsChecker *checker = new RightsChecker;
    return *checker;
}

RightsChecker::Right RightsChecker::string2right(const QString &str) const
{
    if (str.isEmpty())
        return Empty;
    for (const RightDefinition &definition : m_catalogue) {
        if (definition.key == str)
            return static_cast<Right>(definition.right);
    }
    for (const SuffixedKey &suffixed : kSuffixedKeys) {
        if (str == QLatin1String(suffixed.key))
            return static_cast<Right>(suffixed.right);
    }
    return Empty;
}

bool RightsChecker::bitSet(const QString &bits, int right)
{
    return right >= 0 && right < bits.size() && bits.at(right) == QLatin1Char('1');
}

bool RightsChecker::hasRight(Right right) const
{
    if (m_userType == AdministratorType)
        return true;
    return bitSet(m_bits, right);
}

bool RightsChecker::hasRight(const QString &right) const
{
    if (m_userType == AdministratorType)
        return true;
    // An unknown key names no right, whatever bit 0 of the mask says.
    const Right value = string2right(right);
    return value != Empty && bitSet(m_bits, value);
}

void RightsChecker::setUserId(uint userId)
{
    m_userId = userId;
    m_hasUserId = true;
}

void RightsChecker::setUserType(int userType)
{
    m_userType = userType;
}

void RightsChecker::setUserRights(const QString &hexRights)
{
    m_bits = hexToBits(hexRights);
}

QString RightsChecker::hexToBits(const QString &hex)
{
    QString bits;
    bits.reserve((hex.size() + 1) / 2 * 8);
    for (qsizetype i = 0; i < hex.size(); i += 2) {
        bool ok = false;
        uint value = hex.mid(i, 2).toUInt(&ok, 16);
        if (!ok)
            value = 0;
        bits += QStringLiteral("%1").arg(value, 8, 2, QLatin1Char('0'));
    }
    return bits;
}

QString RightsChecker::rightsToHex(const QList<int> &rights)
{
    QString bits;
    for (int right : rights) {
        if (right < 0)
            continue; // not a right number; nothing to set
        if (bits.size() < right + 1)
            bits.append(QString(right + 1 - bits.size(), QLatin1Char('0')));
        bits[right] = QLatin1Char('1');
    }
    if (bits.size() % 8 != 0)
        bits.append(QString(8 - bits.size() % 8, QLatin1Char('0')));

    QString hex;
    hex.reserve(bits.size() / 4);
    for (qsizetype i = 0; i < bits.size(); i += 8)
        hex += QStringLiteral("%1").arg(bits.mid(i, 8).toUInt(nullptr, 2), 2, 16, QLatin1Char('0'));
    return hex;
}

bool RightsChecker::hasRightInHex(const QString &hexRights, const RightDefinition &definition)
{
    return bitSet(hexToBits(hexRights), definition.right);
}

QList<RightsChecker::RightDefinition> RightsChecker::groupRights(int group) const
{
    QList<RightDefinition> rights;
    for (const RightDefinition &definition : m_catalogue) {
        if (definition.group == group)
            rights.append(definition);
    }
    return rights;
}

#include "moc_rightschecker.cpp"
