#include "gui/tools/catalogues/tablecelltexts.h"

#include "gui/models/providers/factoringprovidersmodel.h"
#include "gui/models/providers/serviceprovidermodel.h"
#include "gui/models/providers/tollprovidersmodel.h"
#include "gui/models/providers/smtpprovidermodel.h"
#include "gui/models/carriers/carrierinsurancemodel.h"
#include "gui/models/carriers/carriermodel.h"
#include "gui/models/charges/driverrecurringchargemodel.h"
#include "gui/models/customers/customermodel.h"
#include "gui/models/drivers/drivermodel.h"
#include "gui/models/expresscodes/expresscodeprovidermodel.h"
#include "gui/models/fuelcards/fuelcardmodel.h"
#include "gui/models/fuelcards/fuelcardsprovidersmodel.h"
#include "gui/models/fuelcards/fuelcardtransactionsmodel.h"
#include "gui/models/loadboards/loadboardprovidermodel.h"
#include "gui/models/locations/locationmodel.h"
#include "gui/models/orders/orderfilemodel.h"
#include "gui/models/orders/orderbidsmodel.h"
#include "gui/models/orders/orderchargemodel.h"
#include "gui/models/orders/ordermodel.h"
#include "gui/models/orders/orderstopmodel.h"
#include "gui/models/pickers/chargestypecomboboxlistmodel.h"
#include "gui/models/pickers/equipmenttypelistmodel.h"
#include "gui/models/pickers/gendercomboboxlistmodel.h"
#include "gui/models/pickers/recurringcomboboxlistmodel.h"
#include "gui/models/pickers/weekdaycomboboxlistmodel.h"
#include "gui/models/pickers/taxformcomboboxlistmodel.h"
#include "gui/models/quickbooks/qbtypes.h"
#include "gui/models/safety/accidentmodel.h"
#include "gui/models/safety/claimfilemodel.h"
#include "gui/models/safety/claimmodel.h"
#include "gui/models/safety/inspectionmodel.h"
#include "gui/models/safety/inspectionviolationmodel.h"
#include "gui/models/safety/ticketmodel.h"
#include "gui/models/safety/vehicleinspectionmodel.h"
#include "gui/models/settlements/settlementmodel.h"
#include "gui/models/tables/celltextregistry.h"
#include "gui/models/tables/sqltablecolumn.h"
#include "gui/models/tenders/tendermodel.h"
#include "gui/models/tenders/edipartnershipmodel.h"
#include "gui/models/trailers/trailerinspectionmodel.h"
#include "gui/models/trailers/trailerrecurringchargemodel.h"
#include "gui/models/trucks/truckinspectionmodel.h"
#include "gui/models/trucks/truckmodel.h"
#include "gui/models/trucks/truckrecurringchargemodel.h"
#include "gui/models/users/usermodel.h"
#include "gui/models/vendors/vendormodel.h"

#include <QMetaEnum>

namespace {

template<typename Enum>
void add(SqlTableColumn::Type type, QString (*text)(int))
{
    CellTextRegistry::instance().registerEnumeration(type, QMetaEnum::fromType<Enum>(), text);
}

} // namespace

void TableCellTexts::registerAll()
{
    using Column = SqlTableColumn;
    add<OrderModel::Status>(Column::OrderStatus, &OrderModel::statusName);
    add<OrderModel::BillingMethod>(Column::OrderBillingMethod, &OrderModel::billingMethodName);
    add<OrderModel::BillingType>(Column::OrderBillingType, &OrderModel::billingTypeName);
    add<OrderModel::Tarp>(Column::OrderTarp, &OrderModel::tarpName);
    add<OrderModel::TemperatureRangeType>(Column::OrderTemperatureRange, &OrderModel::temperatureRangeName);
    add<OrderModel::HistoryAction>(Column::OrderHistoryAction, &OrderModel::historyActionName);
    add<OrderFileModel::Type>(Column::OrderFileType, &OrderFileModel::typeText);
    add<DriverModel::Type>(Column::DriverType, &driverTypeText);
    add<DriverModel::PayMethod>(Column::PayMethod, &DriverModel::payMethodName);
    add<ChargesTypeComboBoxListModel::Type>(Column::DriverRecurringChargeType, &ChargesTypeComboBoxListModel::typeName);
    add<DriverRecurringChargeModel::Subtype>(Column::DriverRecurringChargeSubtype, &DriverRecurringChargeModel::subtypeName);
    add<RecurringComboBoxListModel::Recurring>(Column::DriverRecurringChargeRecurring,
                                               &RecurringComboBoxListModel::recurringName);
    add<WeekDayComboBoxListModel::WeekDay>(Column::DriverRecurringChargeDay, &WeekDayComboBoxListModel::weekDayName);
    add<TaxFormComboBoxListModel::TaxForm>(Column::TaxForm, &TaxFormComboBoxListModel::taxFormName);
    add<GenderComboBoxListModel::Gender>(Column::Gender, &GenderComboBoxListModel::genderName);
    add<SettlementModel::SettlementsPayee>(Column::SettlementsPayee, &settlementPayeeText);
    add<TicketModel::Status>(Column::TicketStatus, &TicketModel::statusText);
    add<TicketModel::CourtResult>(Column::TicketCourtResultType, &TicketModel::courtResultText);
    add<InspectionModel::Status>(Column::InspectionStatus, &InspectionModel::statusText);
    add<InspectionModel::InspectionLevel>(Column::InspectionLevel, &InspectionModel::levelText);
    add<InspectionModel::CourtResult>(Column::InspectionCourtResult, &InspectionModel::courtResultText);
    add<VehicleInspectionModel::Type>(Column::VehicleInspectionType, &VehicleInspectionModel::typeText);
    add<AccidentModel::Status>(Column::AccidentStatus, &AccidentModel::statusText);
    add<ClaimModel::Status>(Column::ClaimStatus, &ClaimModel::statusText);
    add<ClaimModel::Type>(Column::ClaimType, &ClaimModel::typeText);
    add<ClaimFileModel::Type>(Column::ClaimFileType, &ClaimFileModel::typeText);
    add<LoadBoardProviderModel::Provider>(Column::LoadBoardProvider, &LoadBoardProviderModel::providerName);
    add<UserModel::Type>(Column::UserType, &UserModel::typeName);
    add<OrderStopModel::Type>(Column::OrderStopType, &OrderStopModel::typeName);
    add<OrderStopModel::Status>(Column::OrderStopStatus, &OrderStopModel::statusName);
    add<CarrierModel::SafetyRating>(Column::CarrierSafetyRating, &safetyRatingText);
    add<CarrierInsuranceModel::Type>(Column::CarrierInsuranceType, &CarrierInsuranceModel::insuranceTypeText);
    add<OrderBidsModel::Status>(Column::OrderBidStatus, &OrderBidsModel::statusName);
    add<OrderChargeModel::Type>(Column::OrderAccessorialType, &OrderChargeModel::typeName);
    add<QBTypes::AccountType>(Column::AccountType, &accountTypeText);
    add<QBTypes::AccountClass>(Column::AccountClass, &accountClassText);
    add<VendorModel::Type>(Column::VendorType, &VendorModel::vendorTypeText);
    add<FactoringProvidersModel::BillingProvider>(Column::FactoringProvider, &FactoringProvidersModel::factoringProviderText);
    CellTextRegistry::instance().registerText(Column::TruckFuelType, &fuelTypeText);
    CellTextRegistry::instance().registerText(Column::TrailerType, &equipmentTypeName);
    CellTextRegistry::instance().registerNumber(Column::TruckStatus, &truckStatusText);
    CellTextRegistry::instance().registerNumber(Column::TenderStatus,
                                                [](uint status) { return TenderModel::statusText(int(status)); });
    CellTextRegistry::instance().registerText(Column::CustomerRating, &CustomerModel::creditRatingText);
    CellTextRegistry::instance().registerText(Column::InspectionViolationUnit, &InspectionViolationModel::unitText);
    add<CustomerModel::PaymentTerms>(Column::CustomerPaymentTerms, [](int terms) {
        return CustomerModel::paymentTermsName(CustomerModel::PaymentTerms(terms));
    });
    CellTextRegistry::instance().registerNumber(Column::TimeZone, &LocationModel::timeZoneName);
    add<TruckRecurringChargeModel::Recurring>(Column::TruckDeductionRecurring, &TruckRecurringChargeModel::recurrenceText);
    add<TrailerRecurringChargeModel::Recurring>(Column::TrailerDeductionRecurring,
                                                &TrailerRecurringChargeModel::recurrenceText);
    add<TruckInspectionModel::Type>(Column::TruckInspectionType,
                                    [](int type) { return inspectionTypeText(TruckInspectionModel::Type(type)); });
    add<TrailerInspectionModel::Type>(Column::TrailerInspectionType,
                                      [](int type) { return inspectionTypeText(TrailerInspectionModel::Type(type)); });
    add<ChargesTypeComboBoxListModel::Type>(Column::TruckDeductionType, &ChargesTypeComboBoxListModel::typeName);
    add<ChargesTypeComboBoxListModel::Type>(Column::TrailerDeductionType, &ChargesTypeComboBoxListModel::typeName);
    add<ChargesTypeComboBoxListModel::Type>(Column::MaintenanceChargeType, &ChargesTypeComboBoxListModel::typeName);
    add<WeekDayComboBoxListModel::WeekDay>(Column::TruckDeductionDay, &WeekDayComboBoxListModel::weekDayName);
    add<WeekDayComboBoxListModel::WeekDay>(Column::TrailerDeductionDay, &WeekDayComboBoxListModel::weekDayName);
    add<TollProvidersModel::Provider>(Column::TollProvider,
                                      [](int provider) { return TollProvidersModel::providerName(uint(provider)); });
    add<ServiceProviderModel::ServiceType>(Column::ServiceType, &serviceProviderTypeText);
    add<FuelCardsProvidersModel::Provider>(Column::FuelCardsProvider, [](int provider) {
        return fuelCardsProviderText(FuelCardsProvidersModel::Provider(provider));
    });
    add<FuelCardModel::PageProvider>(Column::FuelCardsPageProvider, &FuelCardModel::fuelCardProviderText);
    add<FuelCardTransactionsModel::Type>(Column::FuelCardTransactionType, &fuelTransactionCategoryText);
    add<ExpressCodeProviderModel::Type>(Column::ExpressCodeType, &ExpressCodeProviderModel::expressCodeProviderText);
    add<EdiPartnershipModel::UpdateInterval>(Column::EdiUpdateInterval, &EdiPartnershipModel::updateIntervalText);
    add<SmtpProviderModel::SMTPType>(Column::SmtpType, &emailConfigTypeText);
}
