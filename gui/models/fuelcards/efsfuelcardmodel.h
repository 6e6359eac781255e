#pragma once

#include "gui/models/fuelcards/fuelcardtransactionmodel.h"

#include <QDate>
#include <QDateTime>
#include <QString>

class ComboBoxListModel;
class EfsFuelCardItemsModel;

// An EFS original transaction, with the EFS item codes and the categories its page offers.
class EfsFuelCardModel : public FuelCardTransactionModel
{
    Q_OBJECT
    Q_PROPERTY(EfsFuelCardItemsModel *itemsModel READ itemsModel CONSTANT)
    Q_PROPERTY(QDate transactionDate MEMBER m_transactionDate NOTIFY dataChanged)
    Q_PROPERTY(QString cardNumber MEMBER m_cardNumber NOTIFY dataChanged)
    Q_PROPERTY(QString invoice MEMBER m_invoice NOTIFY dataChanged)
    Q_PROPERTY(QString unit MEMBER m_unit NOTIFY dataChanged)
    Q_PROPERTY(QString locationName MEMBER m_locationName NOTIFY dataChanged)
    Q_PROPERTY(QString city MEMBER m_city NOTIFY dataChanged)
    Q_PROPERTY(QString state MEMBER m_state NOTIFY dataChanged)
    Q_PROPERTY(QString item MEMBER m_item NOTIFY dataChanged)
    Q_PROPERTY(double fees MEMBER m_fees NOTIFY dataChanged)
    Q_PROPERTY(double retailAmount MEMBER m_retailAmount NOTIFY dataChanged)
    Q_PROPERTY(double unitPrice MEMBER m_unitPrice NOTIFY dataChanged)
    Q_PROPERTY(double retailUnitPrice MEMBER m_retailUnitPrice NOTIFY dataChanged)
    Q_PROPERTY(int useType MEMBER m_useType NOTIFY dataChanged)
    Q_PROPERTY(ComboBoxListModel *typeModel READ typeModel CONSTANT)

public:
    explicit EfsFuelCardModel(QObject *parent = nullptr);

    EfsFuelCardItemsModel *itemsModel() const { return m_itemsModel; }
    ComboBoxListModel *typeModel() const { return m_typeModel; }
    void loadFromMap(const QVariantMap &map) override;

private:
    EfsFuelCardItemsModel *m_itemsModel;
    ComboBoxListModel *m_typeModel;
    QDate m_transactionDate;
    QString m_cardNumber;
    QString m_invoice;
    QString m_unit;
    QString m_locationName;
    QString m_city;
    QString m_state;
    QString m_item;
    double m_fees = 0;
    double m_retailAmount = 0;
    double m_unitPrice = 0;
    double m_retailUnitPrice = 0;
    int m_useType = 0;
};
