#pragma once

#include "gui/models/fuelcards/fuelcardtransactionmodel.h"

#include <QDate>
#include <QDateTime>
#include <QString>

class ComboBoxListModel;

// A Comdata original transaction, with the code lists its page offers.
class ComdataFuelCardModel : public FuelCardTransactionModel
{
    Q_OBJECT
    Q_PROPERTY(ComboBoxListModel *recordIdentifierModel READ recordIdentifierModel CONSTANT)
    Q_PROPERTY(ComboBoxListModel *serviceUsedModel READ serviceUsedModel CONSTANT)
    Q_PROPERTY(ComboBoxListModel *nonFundedItemModel READ nonFundedItemModel CONSTANT)
    Q_PROPERTY(QString accountCode MEMBER m_accountCode NOTIFY dataChanged)
    Q_PROPERTY(QString customerId MEMBER m_customerId NOTIFY dataChanged)
    Q_PROPERTY(QDateTime transactionDate MEMBER m_transactionDate NOTIFY dataChanged)
    Q_PROPERTY(uint tranNumberIndicator MEMBER m_tranNumberIndicator NOTIFY dataChanged)
    Q_PROPERTY(QString transactionNumber MEMBER m_transactionNumber NOTIFY dataChanged)
    Q_PROPERTY(QString unitNumber MEMBER m_unitNumber NOTIFY dataChanged)
    Q_PROPERTY(QString truckStopCode MEMBER m_truckStopCode NOTIFY dataChanged)
    Q_PROPERTY(QString truckStopName MEMBER m_truckStopName NOTIFY dataChanged)
    Q_PROPERTY(QString truckStopCity MEMBER m_truckStopCity NOTIFY dataChanged)
    Q_PROPERTY(QString truckStopState MEMBER m_truckStopState NOTIFY dataChanged)
    Q_PROPERTY(QString truckStopInvoiceNumber MEMBER m_truckStopInvoiceNumber NOTIFY dataChanged)
    Q_PROPERTY(double totalAmount MEMBER m_totalAmount NOTIFY dataChanged)
    Q_PROPERTY(double fuelOilFees MEMBER m_fuelOilFees NOTIFY dataChanged)
    Q_PROPERTY(QString serviceUsed MEMBER m_serviceUsed NOTIFY dataChanged)
    Q_PROPERTY(double tractorFuelPricePerGallon MEMBER m_tractorFuelPricePerGallon NOTIFY dataChanged)
    Q_PROPERTY(double reeferGallons MEMBER m_reeferGallons NOTIFY dataChanged)
    Q_PROPERTY(double reeferPricePerGallon MEMBER m_reeferPricePerGallon NOTIFY dataChanged)
    Q_PROPERTY(double reeferFuelAmount MEMBER m_reeferFuelAmount NOTIFY dataChanged)
    Q_PROPERTY(double quartsOil MEMBER m_quartsOil NOTIFY dataChanged)
    Q_PROPERTY(double oilAmount MEMBER m_oilAmount NOTIFY dataChanged)
    Q_PROPERTY(double cashAdvanceAmount MEMBER m_cashAdvanceAmount NOTIFY dataChanged)
    Q_PROPERTY(double cashAdvanceCharges MEMBER m_cashAdvanceCharges NOTIFY dataChanged)
    Q_PROPERTY(QString driverName MEMBER m_driverName NOTIFY dataChanged)
    Q_PROPERTY(QString tripNumber MEMBER m_tripNumber NOTIFY dataChanged)
    Q_PROPERTY(QString hubometerReading MEMBER m_hubometerReading NOTIFY dataChanged)
    Q_PROPERTY(QString cardNumber MEMBER m_cardNumber NOTIFY dataChanged)
    Q_PROPERTY(QString employeeNumber MEMBER m_employeeNumber NOTIFY dataChanged)
    Q_PROPERTY(QString nonFundedItem MEMBER m_nonFundedItem NOTIFY dataChanged)
    Q_PROPERTY(double productAmount1 MEMBER m_productAmount1 NOTIFY dataChanged)
    Q_PROPERTY(double productAmount2 MEMBER m_productAmount2 NOTIFY dataChanged)
    Q_PROPERTY(double productAmount3 MEMBER m_productAmount3 NOTIFY dataChanged)
    Q_PROPERTY(QString trailerNumber MEMBER m_trailerNumber NOTIFY dataChanged)
    Q_PROPERTY(bool cancelFlag MEMBER m_cancelFlag NOTIFY dataChanged)
    Q_PROPERTY(QDate originalTransactionDate MEMBER m_originalTransactionDate NOTIFY dataChanged)
    Q_PROPERTY(double otherFuelGallons MEMBER m_otherFuelGallons NOTIFY dataChanged)
    Q_PROPERTY(double otherFuelPricePerGallon MEMBER m_otherFuelPricePerGallon NOTIFY dataChanged)
    Q_PROPERTY(double otherFuelAmount MEMBER m_otherFuelAmount NOTIFY dataChanged)
    Q_PROPERTY(QString recordIdentifier MEMBER m_recordIdentifier NOTIFY dataChanged)

public:
    explicit ComdataFuelCardModel(QObject *parent = nullptr);

    ComboBoxListModel *recordIdentifierModel() const { return m_recordIdentifierModel; }
    ComboBoxListModel *serviceUsedModel() const { return m_serviceUsedModel; }
    ComboBoxListModel *nonFundedItemModel() const { return m_nonFundedItemModel; }
    void loadFromMap(const QVariantMap &map) override;

private:
    ComboBoxListModel *m_recordIdentifierModel;
    ComboBoxListModel *m_serviceUsedModel;
    ComboBoxListModel *m_nonFundedItemModel;
    QString m_accountCode;
    QString m_customerId;
    QDateTime m_transactionDate;
    uint m_tranNumberIndicator = 0;
    QString m_transactionNumber;
    QString m_unitNumber;
    QString m_truckStopCode;
    QString m_truckStopName;
    QString m_truckStopCity;
    QString m_truckStopState;
    QString m_truckStopInvoiceNumber;
    double m_totalAmount = 0;
    double m_fuelOilFees = 0;
    QString m_serviceUsed;
    double m_tractorFuelPricePerGallon = 0;
    double m_reeferGallons = 0;
    double m_reeferPricePerGallon = 0;
    double m_reeferFuelAmount = 0;
    double m_quartsOil = 0;
    double m_oilAmount = 0;
    double m_cashAdvanceAmount = 0;
    double m_cashAdvanceCharges = 0;
    QString m_driverName;
    QString m_tripNumber;
    QString m_hubometerReading;
    QString m_cardNumber;
    QString m_employeeNumber;
    QString m_nonFundedItem;
    double m_productAmount1 = 0;
    double m_productAmount2 = 0;
    double m_productAmount3 = 0;
    QString m_trailerNumber;
    bool m_cancelFlag = false;
    QDate m_originalTransactionDate;
    double m_otherFuelGallons = 0;
    double m_otherFuelPricePerGallon = 0;
    double m_otherFuelAmount = 0;
    QString m_recordIdentifier;
};
