#pragma once

#include "gui/models/settlements/settlementsitemslistmodel.h"

#include <QHash>
#include <QPair>

// The drivers to pay for a period: filled from the server (all, or one driver
// type, pay method or tax form), grown by the driver picker, merged again from
// the drivers table. Keeps each driver's pay data and manual paychecks for the
// driver's preparation and shows the server's total of the approved drivers.
class SettlementsDriversListModel : public SettlementsItemsListModel
{
    Q_OBJECT
    Q_PROPERTY(QString total READ total WRITE setTotal NOTIFY totalChanged)
    Q_PROPERTY(int checkedItems READ checkedItems WRITE setCheckedItems NOTIFY totalChanged)

public:
    explicit SettlementsDriversListModel(QObject *parent = nullptr);

    QString total() const { return m_total; }
    void setTotal(const QString &total);
    int checkedItems() const { return m_checkedItems; }
    void setCheckedItems(int count);

    Q_INVOKABLE void addItem(const QString &id, bool settlementApproved, const QString &fullName, const QString &payToName,
                             int fuelCardDeducted, int deductTolls, uint payToOwnerId, double payValueOwner, int payMethod,
                             double payValue, uint payToId);
    Q_INVOKABLE void addAll() override;
    Q_INVOKABLE void addAllCompanyDrivers();
    Q_INVOKABLE void addAllOwnerOperators();
    Q_INVOKABLE void addAllLeasePurchaseDrivers();
    Q_INVOKABLE void addTotalMilesPayMethodDrivers();
    Q_INVOKABLE void addLoadedMilesPayMethodDrivers();
    Q_INVOKABLE void addPercentPayMethodDrivers();
    Q_INVOKABLE void addFlatSalaryPayMethodDrivers();
    Q_INVOKABLE void addGuaranteedMilesPayMethodDrivers();
    Q_INVOKABLE void add1099TaxFormDrivers();
    Q_INVOKABLE void addW2TaxFormDrivers();
    Q_INVOKABLE void calcTotal();
    Q_INVOKABLE void removeFromPaycheckMap(int row);
    Q_INVOKABLE void refresh(int currentIndex) override;

    // A manual paycheck of a driver's preparation; exactly 0 changes nothing.
    void updatePaycheckMap(const QString &driverId, double value, double flatUnits);
    // The kept pay data: an unknown driver has pay method 2 (Percent) and zeros.
    int driverPayMethod(const QString &driverId) const;
    double driverPayValue(const QString &driverId) const;
    uint driverPayToId(const QString &driverId) const;
    uint driverPayToOwnerId(const QString &driverId) const;
    double driverPayValueOwner(const QString &driverId) const;

    void addDriverTypeDrivers(int type);
    void addPayMethodDrivers(int payMethod);
    void addTaxFormDrivers(int taxForm);

signals:
    void totalChanged();

protected:
    void runEnded() override { calcTotal(); }
    // The driver's SettlementsDriverModel.
    SettlementsInterface *makeItemModel(const QString &id) override;

private:
    struct ManualPaycheck
    {
        double value = 0;
        double flatUnits = 0;
    };

    void requestDriverList(const QString &filterKey, const QString &filterValue);
    void storePayData(const QString &id, const ReplyRow &row);

    // How a listed driver is paid, kept in one entry per driver: a fill of
    // thousands of drivers looks each id up once.
    struct PayData
    {
        int payMethod = 0;
        double payValue = 0;
        uint payToId = 0;
        uint payToOwnerId = 0;
        double payValueOwner = 0;
    };
    QHash<QString, PayData> m_payData;
    QHash<QString, ManualPaycheck> m_paychecks;
    QString m_total;
    int m_checkedItems = 0;
    // Totals requests are numbered; a reply older than the newest request is dropped.
    quint64 m_totalSerial = 0;
};
