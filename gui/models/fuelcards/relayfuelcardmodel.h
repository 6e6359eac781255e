#pragma once

#include "gui/models/fuelcards/fuelcardtransactionmodel.h"

#include <QDate>
#include <QDateTime>
#include <QString>

// A Relay original transaction. Its own quantity hides the base's for readers by
// name; the base amounts stay 0.
class RelayFuelCardModel : public FuelCardTransactionModel
{
    Q_OBJECT
    Q_PROPERTY(QDateTime createdAt MEMBER m_createdAt NOTIFY dataChanged)
    Q_PROPERTY(QString integrationId MEMBER m_integrationId NOTIFY dataChanged)
    Q_PROPERTY(QString city MEMBER m_city NOTIFY dataChanged)
    Q_PROPERTY(QString state MEMBER m_state NOTIFY dataChanged)
    Q_PROPERTY(QString driverName MEMBER m_driverName NOTIFY dataChanged)
    Q_PROPERTY(QString productType MEMBER m_productType NOTIFY dataChanged)
    Q_PROPERTY(QString locationName MEMBER m_locationName NOTIFY dataChanged)
    Q_PROPERTY(double quantity MEMBER m_quantity NOTIFY dataChanged)
    Q_PROPERTY(double fees MEMBER m_fees NOTIFY dataChanged)
    Q_PROPERTY(double retailUnitPrice MEMBER m_retailUnitPrice NOTIFY dataChanged)
    Q_PROPERTY(double totalDiscountedPrice MEMBER m_totalDiscountedPrice NOTIFY dataChanged)
    Q_PROPERTY(double totalRetailPrice MEMBER m_totalRetailPrice NOTIFY dataChanged)
    Q_PROPERTY(double discountedUnitPrice MEMBER m_discountedUnitPrice NOTIFY dataChanged)

public:
    explicit RelayFuelCardModel(QObject *parent = nullptr);

    void loadFromMap(const QVariantMap &map) override;

private:
    QDateTime m_createdAt;
    QString m_integrationId;
    QString m_city;
    QString m_state;
    QString m_driverName;
    QString m_productType;
    QString m_locationName;
    double m_quantity = 0;
    double m_fees = 0;
    double m_retailUnitPrice = 0;
    double m_totalDiscountedPrice = 0;
    double m_totalRetailPrice = 0;
    double m_discountedUnitPrice = 0;
};
