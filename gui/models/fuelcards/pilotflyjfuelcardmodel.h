#pragma once

#include "gui/models/fuelcards/fuelcardtransactionmodel.h"

#include <QDate>
#include <QDateTime>
#include <QString>

// A Pilot Flying J original transaction.
class PilotFlyJFuelCardModel : public FuelCardTransactionModel
{
    Q_OBJECT
    Q_PROPERTY(QDateTime transactionDate MEMBER m_transactionDate NOTIFY dataChanged)
    Q_PROPERTY(QString cardNumber MEMBER m_cardNumber NOTIFY dataChanged)
    Q_PROPERTY(QString cardDescription MEMBER m_cardDescription NOTIFY dataChanged)
    Q_PROPERTY(QString storeCity MEMBER m_storeCity NOTIFY dataChanged)
    Q_PROPERTY(QString storeState MEMBER m_storeState NOTIFY dataChanged)
    Q_PROPERTY(QString product MEMBER m_product NOTIFY dataChanged)
    Q_PROPERTY(QString driver MEMBER m_driver NOTIFY dataChanged)
    Q_PROPERTY(QString trailer MEMBER m_trailer NOTIFY dataChanged)
    Q_PROPERTY(QString vehicle MEMBER m_vehicle NOTIFY dataChanged)
    Q_PROPERTY(double merchandise MEMBER m_merchandise NOTIFY dataChanged)
    Q_PROPERTY(double detailTotal MEMBER m_detailTotal NOTIFY dataChanged)
    Q_PROPERTY(double invoiceAmount MEMBER m_invoiceAmount NOTIFY dataChanged)
    Q_PROPERTY(uint transactionNumber MEMBER m_transactionNumber NOTIFY dataChanged)
    Q_PROPERTY(uint storeNumber MEMBER m_storeNumber NOTIFY dataChanged)
    Q_PROPERTY(uint odometer MEMBER m_odometer NOTIFY dataChanged)

public:
    explicit PilotFlyJFuelCardModel(QObject *parent = nullptr);

    void loadFromMap(const QVariantMap &map) override;

private:
    QDateTime m_transactionDate;
    QString m_cardNumber;
    QString m_cardDescription;
    QString m_storeCity;
    QString m_storeState;
    QString m_product;
    QString m_driver;
    QString m_trailer;
    QString m_vehicle;
    double m_merchandise = 0;
    double m_detailTotal = 0;
    double m_invoiceAmount = 0;
    uint m_transactionNumber = 0;
    uint m_storeNumber = 0;
    uint m_odometer = 0;
};
