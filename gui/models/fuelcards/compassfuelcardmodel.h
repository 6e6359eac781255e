#pragma once

#include "gui/models/fuelcards/fuelcardtransactionmodel.h"

#include <QDate>
#include <QDateTime>
#include <QString>

// A Compass original transaction.
class CompassFuelCardModel : public FuelCardTransactionModel
{
    Q_OBJECT
    Q_PROPERTY(QDateTime tranDate MEMBER m_tranDate NOTIFY dataChanged)
    Q_PROPERTY(QString cardNumber MEMBER m_cardNumber NOTIFY dataChanged)
    Q_PROPERTY(QString invoice MEMBER m_invoice NOTIFY dataChanged)
    Q_PROPERTY(QString unit MEMBER m_unit NOTIFY dataChanged)
    Q_PROPERTY(QString city MEMBER m_city NOTIFY dataChanged)
    Q_PROPERTY(QString state MEMBER m_state NOTIFY dataChanged)
    Q_PROPERTY(double fee MEMBER m_fee NOTIFY dataChanged)
    Q_PROPERTY(double reeferAmount MEMBER m_reeferAmount NOTIFY dataChanged)
    Q_PROPERTY(double reeferDiscount MEMBER m_reeferDiscount NOTIFY dataChanged)
    Q_PROPERTY(double additive MEMBER m_additive NOTIFY dataChanged)
    Q_PROPERTY(double cash MEMBER m_cash NOTIFY dataChanged)
    Q_PROPERTY(double carrierCashAdvanceFee MEMBER m_carrierCashAdvanceFee NOTIFY dataChanged)
    Q_PROPERTY(double oil MEMBER m_oil NOTIFY dataChanged)
    Q_PROPERTY(double other MEMBER m_other NOTIFY dataChanged)
    Q_PROPERTY(double totalToPay MEMBER m_totalToPay NOTIFY dataChanged)
    Q_PROPERTY(double ppg MEMBER m_ppg NOTIFY dataChanged)
    Q_PROPERTY(double defQuantity MEMBER m_defQuantity NOTIFY dataChanged)
    Q_PROPERTY(double defppg MEMBER m_defppg NOTIFY dataChanged)
    Q_PROPERTY(double reeferQuantity MEMBER m_reeferQuantity NOTIFY dataChanged)
    Q_PROPERTY(double reeferPpg MEMBER m_reeferPpg NOTIFY dataChanged)
    Q_PROPERTY(double costPlusDiscount MEMBER m_costPlusDiscount NOTIFY dataChanged)

public:
    explicit CompassFuelCardModel(QObject *parent = nullptr);

    void loadFromMap(const QVariantMap &map) override;

private:
    QDateTime m_tranDate;
    QString m_cardNumber;
    QString m_invoice;
    QString m_unit;
    QString m_city;
    QString m_state;
    double m_fee = 0;
    double m_reeferAmount = 0;
    double m_reeferDiscount = 0;
    double m_additive = 0;
    double m_cash = 0;
    double m_carrierCashAdvanceFee = 0;
    double m_oil = 0;
    double m_other = 0;
    double m_totalToPay = 0;
    double m_ppg = 0;
    double m_defQuantity = 0;
    double m_defppg = 0;
    double m_reeferQuantity = 0;
    double m_reeferPpg = 0;
    double m_costPlusDiscount = 0;
};
