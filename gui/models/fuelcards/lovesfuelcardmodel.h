/*
 * Holds the fields of a Love's transaction beside the amount, discount and quantity kept by the
 * base class. They are exposed as MEMBER properties, through which loadFromMap() writes them by
 * name, so a new field needs a member, a property and a row in the key table.
 */
#pragma once

#include "gui/models/fuelcards/fuelcardtransactionmodel.h"

#include <QDate>
#include <QDateTime>
#include <QString>

// A Love's original transaction.
class LovesFuelCardModel : public FuelCardTransactionModel
{
    Q_OBJECT
    Q_PROPERTY(QDateTime transactionDate MEMBER m_transactionDate NOTIFY dataChanged)
    Q_PROPERTY(QString cardNumber MEMBER m_cardNumber NOTIFY dataChanged)
    Q_PROPERTY(QString unit MEMBER m_unit NOTIFY dataChanged)
    Q_PROPERTY(QString cardholderName MEMBER m_cardholderName NOTIFY dataChanged)
    Q_PROPERTY(QString driverCode MEMBER m_driverCode NOTIFY dataChanged)
    Q_PROPERTY(QString product1Description MEMBER m_product1Description NOTIFY dataChanged)
    Q_PROPERTY(QString truckStop MEMBER m_truckStop NOTIFY dataChanged)
    Q_PROPERTY(QString city MEMBER m_city NOTIFY dataChanged)
    Q_PROPERTY(QString state MEMBER m_state NOTIFY dataChanged)
    Q_PROPERTY(double totalAmountDue MEMBER m_totalAmountDue NOTIFY dataChanged)
    Q_PROPERTY(double reeferCost MEMBER m_reeferCost NOTIFY dataChanged)
    Q_PROPERTY(double defCost MEMBER m_defCost NOTIFY dataChanged)
    Q_PROPERTY(double oilCost MEMBER m_oilCost NOTIFY dataChanged)
    Q_PROPERTY(double fee MEMBER m_fee NOTIFY dataChanged)
    Q_PROPERTY(double cashAdvanceAmount MEMBER m_cashAdvanceAmount NOTIFY dataChanged)
    Q_PROPERTY(double cashAdvanceCharges MEMBER m_cashAdvanceCharges NOTIFY dataChanged)
    Q_PROPERTY(double product1Amount MEMBER m_product1Amount NOTIFY dataChanged)
    Q_PROPERTY(double reeferGallons MEMBER m_reeferGallons NOTIFY dataChanged)
    Q_PROPERTY(double defGallons MEMBER m_defGallons NOTIFY dataChanged)
    Q_PROPERTY(double quartsOfOil MEMBER m_quartsOfOil NOTIFY dataChanged)

public:
    explicit LovesFuelCardModel(QObject *parent = nullptr);

    // A usable map rewrites every listed field, clearing those whose key is missing. A map without
    // a non-zero "id" leaves the earlier values in place, yet loaded(false) is still emitted.
    void loadFromMap(const QVariantMap &map) override;

private:
    // Null until filled, and null again when the provider's value is neither a date-time nor
    // readable ISO text.
    QDateTime m_transactionDate;
    QString m_cardNumber;
    QString m_unit;
    QString m_cardholderName;
    QString m_driverCode;
    QString m_product1Description;
    QString m_truckStop;
    QString m_city;
    QString m_state;
    // A missing or non-numeric value also reads as 0, so 0 does not prove that the provider sent a
    // zero.
    double m_totalAmountDue = 0;
    double m_reeferCost = 0;
    double m_defCost = 0;
    double m_oilCost = 0;
    double m_fee = 0;
    double m_cashAdvanceAmount = 0;
    double m_cashAdvanceCharges = 0;
    double m_product1Amount = 0;
    double m_reeferGallons = 0;
    double m_defGallons = 0;
    double m_quartsOfOil = 0;
};
