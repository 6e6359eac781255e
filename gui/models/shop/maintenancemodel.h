/*
 * Keeps the fields of one record as members and offers them to property bindings and to code
 * through getters and setters. The plain fields are stored by assignField() or assignIdField() and
 * share the dataChanged signal, while the truck, driver, shop, expense account and charge count
 * have setters defined outside the class body and a signal each. Keys of other records are held as
 * DB::ForeignKey and go in and out as text. Loading, saving and set-up are overrides of
 * EditModel's steps, so the base class's interface fixes their signatures.
 */
#pragma once

#include "core/db/foreignkey.h"
#include "gui/models/edit/editmodel.h"

#include <QDateTime>

class FilesListHttpModel;
class HttpResult;
class HttpTableListModel;
class TableModel;

// The editor of one maintenance of a truck or a trailer: when and where it was done,
// the shop, the invoice and its amount, the odometer, the driver, the expense account
// it is booked to, with the driver charges raised for it and its files.
class MaintenanceModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(TableModel *chargesModel READ chargesModel CONSTANT)
    Q_PROPERTY(TableModel *filesModel READ filesModel CONSTANT)
    Q_PROPERTY(QDateTime dateTo READ dateTo WRITE setDateTo NOTIFY dataChanged)
    Q_PROPERTY(QDateTime dateFrom READ dateFrom WRITE setDateFrom NOTIFY dataChanged)
    Q_PROPERTY(QString invoiceNumber READ invoiceNumber WRITE setInvoiceNumber NOTIFY dataChanged)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY dataChanged)
    Q_PROPERTY(QString trailerId READ trailerId WRITE setTrailerId NOTIFY dataChanged)
    Q_PROPERTY(QString truckId READ truckId WRITE setTruckId NOTIFY truckIdChanged)
    Q_PROPERTY(QString driverId READ driverId WRITE setDriverId NOTIFY driverIdChanged)
    Q_PROPERTY(QString invoiceCompanyId READ invoiceCompanyId WRITE setInvoiceCompanyId NOTIFY dataChanged)
    Q_PROPERTY(QString shop READ shop WRITE setShop NOTIFY shopIdChanged)
    Q_PROPERTY(QString address READ address WRITE setAddress NOTIFY dataChanged)
    Q_PROPERTY(QString expenseAccountId READ expenseAccountId WRITE setExpenseAccountId NOTIFY
                   expenseAccountIdChanged)
    Q_PROPERTY(uint odometer READ odometer WRITE setOdometer NOTIFY dataChanged)
    Q_PROPERTY(uint countCharges READ countCharges WRITE setCountCharges NOTIFY countChargesChanged)
    Q_PROPERTY(double amount READ amount WRITE setAmount NOTIFY dataChanged)
    Q_PROPERTY(bool payToOwner READ payToOwner WRITE setPayToOwner NOTIFY dataChanged)

public:
    explicit MaintenanceModel(QObject *parent = nullptr);

    // Defined outside the header because HttpTableListModel is only forward declared here, and
    // turning its pointer into a TableModel pointer needs the full class. The property is
    // CONSTANT, so a binding that has read the pointer does not notice a later replacement.
    TableModel *chargesModel() const;
    TableModel *filesModel() const;

    QDateTime dateTo() const { return m_dateTo; }
    // The plain fields have dataChanged as their common notify signal, so one emission makes the
    // bindings on all of them read again, not just those on the field that changed.
    void setDateTo(const QDateTime &value) { assignField(m_dateTo, value); }
    QDateTime dateFrom() const { return m_dateFrom; }
    void setDateFrom(const QDateTime &value) { assignField(m_dateFrom, value); }
    QString invoiceNumber() const { return m_invoiceNumber; }
    void setInvoiceNumber(const QString &value) { assignField(m_invoiceNumber, value); }
    QString description() const { return m_description; }
    void setDescription(const QString &value) { assignField(m_description, value); }
    QString trailerId() const { return m_trailerId.text(); }
    // The id arrives as text but the member is a DB::ForeignKey, hence assignIdField() in place of
    // assignField().
    void setTrailerId(const QString &value) { assignIdField(m_trailerId, value); }
    QString truckId() const { return m_truckId.text(); }
    // A binding on truckId listens to truckIdChanged alone: changing m_truckId without emitting it
    // leaves the old truck on show, even when dataChanged is emitted. The driver, shop, expense
    // account and charge count follow the same rule with their own signals.
    void setTruckId(const QString &value);
    QString driverId() const { return m_driverId.text(); }
    void setDriverId(const QString &value);
    QString invoiceCompanyId() const { return m_invoiceCompanyId.text(); }
    void setInvoiceCompanyId(const QString &value) { assignIdField(m_invoiceCompanyId, value); }
    // This is the shop's key as text, although the name lacks the "Id" of the other keys. The
    // address is a separate text in m_address.
    QString shop() const { return m_shop.text(); }
    void setShop(const QString &value);
    QString address() const { return m_address; }
    void setAddress(const QString &value) { assignField(m_address, value); }
    QString expenseAccountId() const { return m_expenseAccountId.text(); }
    void setExpenseAccountId(const QString &value);
    uint odometer() const { return m_odometer; }
    void setOdometer(uint value) { assignField(m_odometer, value); }
    uint countCharges() const { return m_countCharges; }
    void setCountCharges(uint value);
    double amount() const { return m_amount; }
    void setAmount(double value) { assignField(m_amount, value); }
    bool payToOwner() const { return m_payToOwner; }
    void setPayToOwner(bool value) { assignField(m_payToOwner, value); }

    // Deletes one driver charge of this maintenance under the maintenance's driver.
    Q_INVOKABLE void deleteCharge(const QString &id);
    // The chosen truck's driver, taken only while no driver and no charge exist.
    Q_INVOKABLE void updateDriverId(const QString &id);
    // The shop's address as two lines: the street, then city, "state zip" and country.
    Q_INVOKABLE void updateShopAddress(const QString &address, const QString &city, const QString &state,
                                       const QString &zip, const QString &country);

    // The save body of the record as it stands.
    QVariantMap body() const;

signals:
    // These signals carry no value. A receiver reads the getter, so the member must hold the new
    // value before the signal is emitted.
    void expenseAccountIdChanged();
    void truckIdChanged();
    void driverIdChanged();
    void countChargesChanged();
    void shopIdChanged();

protected slots:
    void loadNew() override;
    void loadExisting() override;
    void saveItem() override;
    void updateChildModels() override;
    void setupFields() override;
    void loadCounters() override;

private:
    void readRecord();
    void chargeDeleted(const HttpResult &result);

    HttpTableListModel *m_chargesModel = nullptr;
    FilesListHttpModel *m_filesModel = nullptr;
    QDateTime m_dateTo;
    QDateTime m_dateFrom;
    QString m_invoiceNumber;
    QString m_description;
    DB::ForeignKey m_trailerId;
    DB::ForeignKey m_truckId;
    DB::ForeignKey m_driverId;
    DB::ForeignKey m_invoiceCompanyId;
    DB::ForeignKey m_shop;
    QString m_address;
    DB::ForeignKey m_expenseAccountId;
    // Built-in types would start with indeterminate values without these initialisers, whereas the
    // QString and QDateTime members start null by themselves.
    uint m_odometer = 0;
    uint m_countCharges = 0;
    double m_amount = 0;
    bool m_payToOwner = false;
};
