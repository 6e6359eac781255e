#pragma once

#include "core/db/foreignkey.h"
#include "gui/models/fuelcards/fuelcardtransactionmodel.h"

#include <QDateTime>
#include <QPointer>
#include <QString>

class ComboBoxListModel;
class DriverGroupsLoader;
class EfsFuelCardItemsModel;
class HttpResult;
class MultiComboBoxModel;

// The editor of one fuel-card transaction, imported from a fuel-card provider or
// typed by hand: what was bought where, prices, quantity, fees and discount, the
// driver and truck, and how it is settled with the driver. Price changes recalculate
// the amount; choosing a driver brings the owner charge and the driver's discount.
// An imported transaction also offers the provider's own record, read-only.
class FuelCardTransactionsModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(MultiComboBoxModel *driverGroupsModel READ driverGroupsModel CONSTANT)
    Q_PROPERTY(EfsFuelCardItemsModel *itemsModel READ itemsModel CONSTANT)
    Q_PROPERTY(ComboBoxListModel *typeModel READ typeModel CONSTANT)
    Q_PROPERTY(FuelCardTransactionModel *originalTransactionModel READ originalTransactionModel
                   NOTIFY originalTransactionChanged)
    Q_PROPERTY(QDateTime transactionDate READ transactionDate WRITE setTransactionDate NOTIFY dataChanged)
    Q_PROPERTY(QString cardNumber READ cardNumber WRITE setCardNumber NOTIFY dataChanged)
    Q_PROPERTY(QString invoice READ invoice WRITE setInvoice NOTIFY dataChanged)
    Q_PROPERTY(QString unit READ unit WRITE setUnit NOTIFY dataChanged)
    Q_PROPERTY(QString locationName READ locationName WRITE setLocationName NOTIFY dataChanged)
    Q_PROPERTY(QString city READ city WRITE setCity NOTIFY dataChanged)
    Q_PROPERTY(QString state READ state WRITE setState NOTIFY dataChanged)
    Q_PROPERTY(QString item READ item WRITE setItem NOTIFY dataChanged)
    Q_PROPERTY(QString driverId READ driverId WRITE setDriverId NOTIFY driverIdChanged)
    Q_PROPERTY(QString truckId READ truckId WRITE setTruckId NOTIFY dataChanged)
    Q_PROPERTY(QString fuelCardTransactionId READ fuelCardTransactionId WRITE setFuelCardTransactionId
                   NOTIFY dataChanged)
    Q_PROPERTY(double fees READ fees WRITE setFees NOTIFY amountValuesChanged)
    Q_PROPERTY(double amount READ amount WRITE setAmount NOTIFY amountValuesChanged)
    Q_PROPERTY(double discount READ discount WRITE setDiscount NOTIFY amountValuesChanged)
    Q_PROPERTY(double yourUnitPrice READ yourUnitPrice WRITE setYourUnitPrice NOTIFY amountValuesChanged)
    Q_PROPERTY(double retailUnitPrice READ retailUnitPrice WRITE setRetailUnitPrice NOTIFY amountValuesChanged)
    Q_PROPERTY(double quantity READ quantity WRITE setQuantity NOTIFY amountValuesChanged)
    Q_PROPERTY(uint provider READ provider NOTIFY dataChanged)
    Q_PROPERTY(bool payToOwner READ payToOwner WRITE setPayToOwner NOTIFY payToOwnerChanged)
    Q_PROPERTY(bool payToOwnerEnabled READ payToOwnerEnabled WRITE setPayToOwnerEnabled
                   NOTIFY payToOwnerEnabledChanged)
    Q_PROPERTY(bool paidByDriver READ paidByDriver WRITE setPaidByDriver NOTIFY dataChanged)
    Q_PROPERTY(FuelCardTransactionsModel::Type type READ type WRITE setType NOTIFY dataChanged)

public:
    // The JSON form of a category is the enumerator's name.
    enum Type {
        NonFuel = 0,
        Fuel = 1,
        Reefer = 2,
        CashAdvance = 3,
    };
    Q_ENUM(Type)

    explicit FuelCardTransactionsModel(QObject *parent = nullptr);
    ~FuelCardTransactionsModel() override;

    MultiComboBoxModel *driverGroupsModel() const { return m_driverGroupsModel; }
    EfsFuelCardItemsModel *itemsModel() const { return m_itemsModel; }
    ComboBoxListModel *typeModel() const { return m_typeModel; }
    // The provider's own record of the transaction loaded last; null for a manual one.
    FuelCardTransactionModel *originalTransactionModel() const { return m_originalTransaction; }

    QDateTime transactionDate() const { return m_transactionDate; }
    void setTransactionDate(const QDateTime &date) { assignField(m_transactionDate, date); }
    QString cardNumber() const { return m_cardNumber; }
    void setCardNumber(const QString &text) { assignField(m_cardNumber, text); }
    QString invoice() const { return m_invoice; }
    void setInvoice(const QString &text) { assignField(m_invoice, text); }
    QString unit() const { return m_unit; }
    void setUnit(const QString &text) { assignField(m_unit, text); }
    QString locationName() const { return m_locationName; }
    void setLocationName(const QString &text) { assignField(m_locationName, text); }
    QString city() const { return m_city; }
    void setCity(const QString &text) { assignField(m_city, text); }
    QString state() const { return m_state; }
    void setState(const QString &text) { assignField(m_state, text); }
    QString item() const { return m_item; }
    void setItem(const QString &text) { assignField(m_item, text); }
    // Record ids: a text reading as 0 is held as the empty text.
    QString driverId() const { return m_driverId.text(); }
    // A driver cleared (no valid id) takes the owner charge away.
    void setDriverId(const QString &id);
    QString truckId() const { return m_truckId.text(); }
    void setTruckId(const QString &id) { assignIdField(m_truckId, id); }
    // The provider's own transaction id; empty for a transaction typed by hand.
    QString fuelCardTransactionId() const { return m_fuelCardTransactionId.text(); }
    void setFuelCardTransactionId(const QString &id) { assignIdField(m_fuelCardTransactionId, id); }

    // Fees, discount and quantity recalculate from the retail price when there is
    // one, else from your price; the amount itself recalculates nothing.
    double fees() const { return m_fees; }
    void setFees(double fees);
    double amount() const { return m_amount; }
    void setAmount(double amount);
    double discount() const { return m_discount; }
    void setDiscount(double discount);
    double yourUnitPrice() const { return m_yourUnitPrice; }
    void setYourUnitPrice(double price);
    double retailUnitPrice() const { return m_retailUnitPrice; }
    void setRetailUnitPrice(double price);
    double quantity() const { return m_quantity; }
    void setQuantity(double quantity);

    // A FuelCardsProvidersModel::Provider value; -1 (as unsigned) for a name the client does not know.
    uint provider() const { return uint(m_provider); }
    bool payToOwner() const { return m_payToOwner; }
    void setPayToOwner(bool pay);
    bool payToOwnerEnabled() const { return m_payToOwnerEnabled; }
    void setPayToOwnerEnabled(bool enabled);
    bool paidByDriver() const { return m_paidByDriver; }
    void setPaidByDriver(bool paid) { assignField(m_paidByDriver, paid); }
    // -1 while the loaded "type" names no enumerator; that name is sent back unchanged.
    Type type() const { return m_type; }
    void setType(Type type);

    // After the user picked a driver, with the driver's list values: checks the
    // driver's groups (ids joined by ","), decides the owner charge from the
    // driver's fuel-card deduction (DriverModel::Deduct as a number) and, for fuel,
    // asks the server for the driver's discount.
    Q_INVOKABLE void updateDriverRelatedFields(uint ownerChargeEnabled, uint fuelCardDeducted,
                                               const QString &groupIds);

signals:
    void payToOwnerEnabledChanged();
    void payToOwnerChanged();
    void driverIdChanged();
    void amountValuesChanged();
    void originalTransactionChanged();

protected slots:
    void clearData() override;
    void loadNew() override;
    void loadExisting() override;
    void saveItem() override;

private:
    void loadDriverGroups(const std::function<void()> &then);
    void requestTransaction();
    void readTransaction();
    void readOriginalTransaction();
    void replaceOriginalTransaction(FuelCardTransactionModel *record);
    void applyFuelCardDeduction(bool hasOwner, int deduct);
    void requestDriverDiscount();
    void takeDriverDiscount(const HttpResult &result);
    void recalculate();
    void recalculateFromRetailPrice();
    void recalculateFromYourPrice();

    MultiComboBoxModel *m_driverGroupsModel;
    DriverGroupsLoader *m_groupsLoader;
    EfsFuelCardItemsModel *m_itemsModel;
    ComboBoxListModel *m_typeModel;
    QPointer<FuelCardTransactionModel> m_originalTransaction;
    QDateTime m_transactionDate;
    QString m_cardNumber;
    QString m_invoice;
    QString m_unit;
    QString m_locationName;
    QString m_city;
    QString m_state;
    QString m_item;
    DB::ForeignKey m_driverId;
    DB::ForeignKey m_truckId;
    DB::ForeignKey m_fuelCardTransactionId;
    double m_fees = 0;
    double m_amount = 0;
    double m_discount = 0;
    double m_yourUnitPrice = 0;
    double m_retailUnitPrice = 0;
    double m_quantity = 0;
    // The loaded "originalDiscount": only sent along with the driver-discount request.
    double m_originalDiscount = 0;
    int m_provider = 0;
    bool m_payToOwner = false;
    bool m_payToOwnerEnabled = false;
    bool m_paidByDriver = false;
    Type m_type = NonFuel;
    // "type" as loaded while it names no enumerator.
    QString m_readType;
    // Only the reply to the newest discount request counts.
    quint64 m_discountSerial = 0;
};

// The display text of a transaction category (FuelCardTransactionsModel::Type);
// empty for a value that names none.
QString fuelTransactionCategoryText(int type);
