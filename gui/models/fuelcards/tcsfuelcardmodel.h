#pragma once

#include "gui/models/fuelcards/fuelcardtransactionmodel.h"

#include <QDate>
#include <QDateTime>
#include <QString>

// A TCS original transaction.
class TcsFuelCardModel : public FuelCardTransactionModel
{
    Q_OBJECT
    Q_PROPERTY(QDateTime transactionDate MEMBER m_transactionDate NOTIFY dataChanged)
    Q_PROPERTY(QString cardNumber MEMBER m_cardNumber NOTIFY dataChanged)
    Q_PROPERTY(QString unitNumber MEMBER m_unitNumber NOTIFY dataChanged)
    Q_PROPERTY(QString driverName MEMBER m_driverName NOTIFY dataChanged)
    Q_PROPERTY(QString trailerNumber MEMBER m_trailerNumber NOTIFY dataChanged)
    Q_PROPERTY(QString truckStop MEMBER m_truckStop NOTIFY dataChanged)
    Q_PROPERTY(QString city MEMBER m_city NOTIFY dataChanged)
    Q_PROPERTY(QString state MEMBER m_state NOTIFY dataChanged)
    Q_PROPERTY(QString checkDriverInformation MEMBER m_checkDriverInformation NOTIFY dataChanged)
    Q_PROPERTY(double bioAmount MEMBER m_bioAmount NOTIFY dataChanged)
    Q_PROPERTY(double bioDiscount MEMBER m_bioDiscount NOTIFY dataChanged)
    Q_PROPERTY(double reeferAmount MEMBER m_reeferAmount NOTIFY dataChanged)
    Q_PROPERTY(double reeferDiscount MEMBER m_reeferDiscount NOTIFY dataChanged)
    Q_PROPERTY(double oilAmount MEMBER m_oilAmount NOTIFY dataChanged)
    Q_PROPERTY(double defAmount MEMBER m_defAmount NOTIFY dataChanged)
    Q_PROPERTY(double gasAmount MEMBER m_gasAmount NOTIFY dataChanged)
    Q_PROPERTY(double cash MEMBER m_cash NOTIFY dataChanged)
    Q_PROPERTY(double checkAmount MEMBER m_checkAmount NOTIFY dataChanged)
    Q_PROPERTY(double fuelDiscount MEMBER m_fuelDiscount NOTIFY dataChanged)
    Q_PROPERTY(double companyDiscount MEMBER m_companyDiscount NOTIFY dataChanged)
    Q_PROPERTY(double driverDiscount MEMBER m_driverDiscount NOTIFY dataChanged)
    Q_PROPERTY(double fee MEMBER m_fee NOTIFY dataChanged)
    Q_PROPERTY(double fuelAmount MEMBER m_fuelAmount NOTIFY dataChanged)
    Q_PROPERTY(double fuelPpg MEMBER m_fuelPpg NOTIFY dataChanged)
    Q_PROPERTY(double bioPpg MEMBER m_bioPpg NOTIFY dataChanged)
    Q_PROPERTY(double reeferPpg MEMBER m_reeferPpg NOTIFY dataChanged)
    Q_PROPERTY(double defPpg MEMBER m_defPpg NOTIFY dataChanged)
    Q_PROPERTY(double gasPpg MEMBER m_gasPpg NOTIFY dataChanged)
    Q_PROPERTY(double bioQuantity MEMBER m_bioQuantity NOTIFY dataChanged)
    Q_PROPERTY(double reeferQuantity MEMBER m_reeferQuantity NOTIFY dataChanged)
    Q_PROPERTY(double oilQuantity MEMBER m_oilQuantity NOTIFY dataChanged)
    Q_PROPERTY(double defQuantity MEMBER m_defQuantity NOTIFY dataChanged)
    Q_PROPERTY(double gasQuantity MEMBER m_gasQuantity NOTIFY dataChanged)

public:
    explicit TcsFuelCardModel(QObject *parent = nullptr);

    void loadFromMap(const QVariantMap &map) override;

private:
    QDateTime m_transactionDate;
    QString m_cardNumber;
    QString m_unitNumber;
    QString m_driverName;
    QString m_trailerNumber;
    QString m_truckStop;
    QString m_city;
    QString m_state;
    QString m_checkDriverInformation;
    double m_bioAmount = 0;
    double m_bioDiscount = 0;
    double m_reeferAmount = 0;
    double m_reeferDiscount = 0;
    double m_oilAmount = 0;
    double m_defAmount = 0;
    double m_gasAmount = 0;
    double m_cash = 0;
    double m_checkAmount = 0;
    double m_fuelDiscount = 0;
    double m_companyDiscount = 0;
    double m_driverDiscount = 0;
    double m_fee = 0;
    double m_fuelAmount = 0;
    double m_fuelPpg = 0;
    double m_bioPpg = 0;
    double m_reeferPpg = 0;
    double m_defPpg = 0;
    double m_gasPpg = 0;
    double m_bioQuantity = 0;
    double m_reeferQuantity = 0;
    double m_oilQuantity = 0;
    double m_defQuantity = 0;
    double m_gasQuantity = 0;
};
