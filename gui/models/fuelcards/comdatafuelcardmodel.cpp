#include "gui/models/fuelcards/comdatafuelcardmodel.h"

#include "gui/models/pickers/comboboxlistmodel.h"

#include <utility>

namespace {

const FuelCardTransactionModel::RecordKey kComdataKeys[] = {
    {"accountCode"},
    {"customerId"},
    {"transactionDate"},
    {"tranNumberIndicator", "transactionNumberIndicator"},
    {"transactionNumber"},
    {"unitNumber"},
    {"truckStopCode"},
    {"truckStopName"},
    {"truckStopCity"},
    {"truckStopState"},
    {"truckStopInvoiceNumber"},
    {"totalAmount", "totalAmountDue"},
    {"fuelOilFees"},
    {"serviceUsed"},
    {"tractorFuelPricePerGallon"},
    {"reeferGallons", "numReeferGallons"},
    {"reeferPricePerGallon"},
    {"reeferFuelAmount", "costOfReeferFuel"},
    {"quartsOil", "numQuartsOil"},
    {"oilAmount", "costOfOil"},
    {"cashAdvanceAmount"},
    {"cashAdvanceCharges", "chargesForCashAdvance"},
    {"driverName"},
    {"tripNumber"},
    {"hubometerReading"},
    {"cardNumber"},
    {"employeeNumber"},
    {"nonFundedItem"},
    {"productAmount1"},
    {"productAmount2"},
    {"productAmount3"},
    {"trailerNumber"},
    {"cancelFlag"},
    {"originalTransactionDate", "dateOfOriginalTransaction"},
    {"otherFuelGallons"},
    {"otherFuelPricePerGallon", "otherFuelPPG"},
    {"otherFuelAmount", "otherFuelCost"},
    {"recordIdentifier"},
    {"amount", "costOfTractorFuel"},
    {"quantity", "numTractorGallons"},
};

} // namespace

ComdataFuelCardModel::ComdataFuelCardModel(QObject *parent)
    : FuelCardTransactionModel(QStringLiteral("qrc:///qml/pages/edit/fuelcards/ComdataFuelCardPage.qml"), parent)
    , m_recordIdentifierModel(new ComboBoxListModel(this))
    , m_serviceUsedModel(new ComboBoxListModel(this))
    , m_nonFundedItemModel(new ComboBoxListModel(this))
{
    m_recordIdentifierModel->addItem(QStringLiteral(" "), QStringLiteral("01"));
    m_recordIdentifierModel->addItem(QStringLiteral("Cancelled"), QStringLiteral("C1"));
    for (const auto &[text, code] : {std::pair{"Full Service", "F"}, std::pair{"Mini service", "M"},
                                     std::pair{"Self service", "S"}, std::pair{"Blended fuel", "B"},
                                     std::pair{"Terminal Fuel", "T"}, std::pair{"Not Applicable", "N"},
                                     std::pair{"Wet Hose", "W"}})
        m_serviceUsedModel->addItem(QLatin1String(text), QLatin1String(code));
    m_nonFundedItemModel->addItem(QStringLiteral(" "), QString());
    m_nonFundedItemModel->addItem(QStringLiteral("Direct Bill Transaction"), QStringLiteral("*"));
    m_nonFundedItemModel->addItem(QStringLiteral("Terminal Fuel Transaction"), QStringLiteral("T"));
}

void ComdataFuelCardModel::loadFromMap(const QVariantMap &map)
{
    fillFromMap(map, kComdataKeys);
}

#include "moc_comdatafuelcardmodel.cpp"
