#pragma once

#include "gui/models/edit/editmodel.h"

#include <QDateTime>
#include <QString>

class DriverGroupsLoader;
class HttpResult;
class MultiComboBoxModel;

// The editor of one toll transaction, imported from a toll provider or entered by
// hand: transponder, plaza, amount, driver and truck, whether the owner-operator
// is charged, and the driver's groups. A provider's toll keeps its dates.
class TollModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(MultiComboBoxModel *driverGroupsModel READ driverGroupsModel CONSTANT)
    Q_PROPERTY(QString transponder READ transponder WRITE setTransponder NOTIFY dataChanged)
    Q_PROPERTY(QString location READ location WRITE setLocation NOTIFY dataChanged)
    Q_PROPERTY(QString plaza READ plaza WRITE setPlaza NOTIFY dataChanged)
    Q_PROPERTY(QString agency READ agency WRITE setAgency NOTIFY dataChanged)
    Q_PROPERTY(QString driverId READ driverId WRITE setDriverId NOTIFY driverIdChanged)
    Q_PROPERTY(QString truckId READ truckId WRITE setTruckId NOTIFY dataChanged)
    Q_PROPERTY(QDateTime transactionDate READ transactionDate WRITE setTransactionDate NOTIFY dataChanged)
    Q_PROPERTY(QDateTime postDate READ postDate WRITE setPostDate NOTIFY dataChanged)
    Q_PROPERTY(double amount READ amount WRITE setAmount NOTIFY dataChanged)
    Q_PROPERTY(bool payToOwner READ payToOwner WRITE setPayToOwner NOTIFY payToOwnerChanged)
    Q_PROPERTY(bool payToOwnerEnabled READ payToOwnerEnabled WRITE setPayToOwnerEnabled NOTIFY payToOwnerEnabledChanged)
    Q_PROPERTY(bool providerIdEnabled READ providerIdEnabled NOTIFY providerIdChanged)

public:
    explicit TollModel(QObject *parent = nullptr);
    ~TollModel() override;

    MultiComboBoxModel *driverGroupsModel() const { return m_driverGroupsModel; }
    QString transponder() const { return m_transponder; }
    void setTransponder(const QString &text) { assignField(m_transponder, text); }
    QString location() const { return m_location; }
    void setLocation(const QString &text) { assignField(m_location, text); }
    QString plaza() const { return m_plaza; }
    void setPlaza(const QString &text) { assignField(m_plaza, text); }
    QString agency() const { return m_agency; }
    void setAgency(const QString &text) { assignField(m_agency, text); }
    // Record ids: a text reading as 0 is stored as the empty text.
    QString driverId() const { return m_driverId.text(); }
    void setDriverId(const QString &id);
    QString truckId() const { return m_truckId.text(); }
    void setTruckId(const QString &id) { assignIdField(m_truckId, id); }
    QDateTime transactionDate() const { return m_transactionDate; }
    void setTransactionDate(const QDateTime &date) { assignField(m_transactionDate, date); }
    QDateTime postDate() const { return m_postDate; }
    void setPostDate(const QDateTime &date) { assignField(m_postDate, date); }
    double amount() const { return m_amount; }
    void setAmount(double amount);
    bool payToOwner() const { return m_payToOwner; }
    void setPayToOwner(bool pay);
    bool payToOwnerEnabled() const { return m_payToOwnerEnabled; }
    void setPayToOwnerEnabled(bool enabled);
    // The toll came from a toll provider: its dates are the provider's.
    bool providerIdEnabled() const { return m_providerIdEnabled; }

    // After the user picked a driver, with the driver's list values: checks the
    // driver's groups (ids joined by ",") and decides the owner charge from the
    // driver's toll deduction (DriverModel::Deduct as a number).
    Q_INVOKABLE void updateDriverRelatedFields(uint deductTolls, bool ownerChargeEnabled,
                                               const QString &driverGroupIds);

signals:
    void payToOwnerEnabledChanged();
    void payToOwnerChanged();
    void providerIdChanged();
    void driverIdChanged();

protected slots:
    void loadNew() override;
    void loadExisting() override;
    void saveItem() override;

private:
    void requestToll();
    void readRecord();

    MultiComboBoxModel *m_driverGroupsModel;
    DriverGroupsLoader *m_groupsLoader;
    QString m_transponder;
    QString m_location;
    QString m_plaza;
    QString m_agency;
    DB::ForeignKey m_driverId;
    DB::ForeignKey m_truckId;
    QDateTime m_transactionDate;
    QDateTime m_postDate;
    double m_amount = 0;
    bool m_payToOwner = false;
    bool m_payToOwnerEnabled = false;
    bool m_providerIdEnabled = false;
};
