/*
 * Exposes one Fleet One transaction to QML through properties bound straight to members, so the
 * record fields have no hand-written accessors. The code moc generates for them does the reading
 * and writing, and a write emits the shared dataChanged only when the value differs. The product
 * lists stand apart from the record: they are built once with the object and are read-only
 * properties, while loadFromMap replaces the record's fields.
 */
#pragma once

#include "gui/models/fuelcards/fuelcardtransactionmodel.h"

#include <QDate>
#include <QDateTime>
#include <QString>

// Pointers need no more than this declaration here; the .cpp includes the full type before it
// pulls in the moc file.
class ComboBoxListModel;

// A Fleet One original transaction, with the product lists its page offers.
class FleetOneFuelCardModel : public FuelCardTransactionModel
{
    Q_OBJECT
    Q_PROPERTY(ComboBoxListModel *product1Model READ product1Model CONSTANT)
    Q_PROPERTY(ComboBoxListModel *product2Model READ product2Model CONSTANT)
    Q_PROPERTY(ComboBoxListModel *product3Model READ product3Model CONSTANT)
    Q_PROPERTY(QDateTime date MEMBER m_date NOTIFY dataChanged)
    Q_PROPERTY(QString cardNumber MEMBER m_cardNumber NOTIFY dataChanged)
    Q_PROPERTY(QString unitNumber MEMBER m_unitNumber NOTIFY dataChanged)
    Q_PROPERTY(QString truckStopNumber MEMBER m_truckStopNumber NOTIFY dataChanged)
    Q_PROPERTY(QString truckStopName MEMBER m_truckStopName NOTIFY dataChanged)
    Q_PROPERTY(QString truckStopCity MEMBER m_truckStopCity NOTIFY dataChanged)
    Q_PROPERTY(QString truckStopState MEMBER m_truckStopState NOTIFY dataChanged)
    Q_PROPERTY(QString productCode1 MEMBER m_productCode1 NOTIFY dataChanged)
    Q_PROPERTY(QString productCode2 MEMBER m_productCode2 NOTIFY dataChanged)
    Q_PROPERTY(QString productCode3 MEMBER m_productCode3 NOTIFY dataChanged)
    Q_PROPERTY(double reeferAmount MEMBER m_reeferAmount NOTIFY dataChanged)
    Q_PROPERTY(double productAmount1 MEMBER m_productAmount1 NOTIFY dataChanged)
    Q_PROPERTY(double productAmount2 MEMBER m_productAmount2 NOTIFY dataChanged)
    Q_PROPERTY(double productAmount3 MEMBER m_productAmount3 NOTIFY dataChanged)
    Q_PROPERTY(double fuelRelatedFees MEMBER m_fuelRelatedFees NOTIFY dataChanged)
    Q_PROPERTY(double cashAdvance MEMBER m_cashAdvance NOTIFY dataChanged)
    Q_PROPERTY(double cashAdvanceFees MEMBER m_cashAdvanceFees NOTIFY dataChanged)
    Q_PROPERTY(double totalAmount MEMBER m_totalAmount NOTIFY dataChanged)
    Q_PROPERTY(double reeferGallons MEMBER m_reeferGallons NOTIFY dataChanged)
    Q_PROPERTY(double netPPU MEMBER m_netPPU NOTIFY dataChanged)

public:
    explicit FleetOneFuelCardModel(QObject *parent = nullptr);

    // Returns the same pointer for the whole life of the object, which is what allows the property
    // to be CONSTANT.
    ComboBoxListModel *product1Model() const { return m_product1Model; }
    ComboBoxListModel *product2Model() const { return m_product2Model; }
    ComboBoxListModel *product3Model() const { return m_product3Model; }
    void loadFromMap(const QVariantMap &map) override;

private:
    // The lists are QObject children of this model and are deleted with it, so no other code may
    // delete them.
    ComboBoxListModel *m_product1Model;
    ComboBoxListModel *m_product2Model;
    ComboBoxListModel *m_product3Model;
    // Null until a value is written, unlike the amounts below, which start at 0.
    QDateTime m_date;
    QString m_cardNumber;
    QString m_unitNumber;
    QString m_truckStopNumber;
    QString m_truckStopName;
    QString m_truckStopCity;
    QString m_truckStopState;
    // Holds the code of a list row, not its label: "4" for Tire Purchase, empty for the blank row.
    QString m_productCode1;
    QString m_productCode2;
    QString m_productCode3;
    double m_reeferAmount = 0;
    double m_productAmount1 = 0;
    double m_productAmount2 = 0;
    double m_productAmount3 = 0;
    double m_fuelRelatedFees = 0;
    double m_cashAdvance = 0;
    double m_cashAdvanceFees = 0;
    double m_totalAmount = 0;
    double m_reeferGallons = 0;
    double m_netPPU = 0;
};
