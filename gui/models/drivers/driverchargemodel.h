#pragma once

#include "gui/models/edit/editmodel.h"

#include <QDate>
#include <QString>

class ComboBoxListModel;
class DriverGroupsLoader;
class HttpResult;
class MultiComboBoxModel;

// The editor of one charge on a driver's pay: a deduction, reimbursement or
// earnings with an optional subtype, its accounting company and account, an
// optional charge code and links to an order, claim, maintenance record,
// recurring charge and settlement. The page that opens it (driver, claim, order,
// maintenance or settlement pages) names itself through `page`, which decides the
// right that makes the charge editable.
class DriverChargeModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(MultiComboBoxModel *driverGroupsModel READ driverGroupsModel CONSTANT)
    Q_PROPERTY(ComboBoxListModel *typesModel READ typesModel CONSTANT)
    Q_PROPERTY(ComboBoxListModel *subtypesModel READ subtypesModel CONSTANT)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY dataChanged)
    Q_PROPERTY(QString invoicingCompany READ invoicingCompany WRITE setInvoicingCompany NOTIFY invoicingCompanyChanged)
    Q_PROPERTY(QString accountId READ accountId WRITE setAccountId NOTIFY dataChanged)
    Q_PROPERTY(QString claimId READ claimId WRITE setClaimId NOTIFY claimIdChanged)
    Q_PROPERTY(QString maintenanceId READ maintenanceId WRITE setMaintenanceId NOTIFY maintenanceIdChanged)
    Q_PROPERTY(QString driverId READ driverId WRITE setDriverId NOTIFY dataChanged)
    Q_PROPERTY(QString orderId READ orderId WRITE setOrderId NOTIFY orderIdChanged)
    Q_PROPERTY(QString recurringChargeId READ recurringChargeId NOTIFY dataChanged)
    Q_PROPERTY(QString settlementId READ settlementId NOTIFY dataChanged)
    Q_PROPERTY(QString negativeSettlementId READ negativeSettlementId NOTIFY dataChanged)
    Q_PROPERTY(QString chargesCodeId READ chargesCodeId WRITE setChargesCodeId NOTIFY chargesCodeIdChanged)
    Q_PROPERTY(QDate date READ date WRITE setDate NOTIFY dataChanged)
    Q_PROPERTY(double rate READ rate WRITE setRate NOTIFY dataChanged)
    Q_PROPERTY(qint64 engineHours READ engineHours WRITE setEngineHours NOTIFY dataChanged)
    Q_PROPERTY(double mileage READ mileage WRITE setMileage NOTIFY dataChanged)
    Q_PROPERTY(uint moveStatus READ moveStatus WRITE setMoveStatus NOTIFY dataChanged)
    Q_PROPERTY(uint type READ type WRITE setType NOTIFY typeChanged)
    Q_PROPERTY(uint subtype READ subtype WRITE setSubtype NOTIFY subtypeChanged)
    Q_PROPERTY(uint page READ page WRITE setPage NOTIFY pageChanged)
    Q_PROPERTY(bool ownerCharge READ ownerCharge WRITE setOwnerCharge NOTIFY dataChanged)
    Q_PROPERTY(bool ownerChargeEnabled READ ownerChargeEnabled WRITE setOwnerChargeEnabled NOTIFY ownerChargeEnabledChanged)
    Q_PROPERTY(bool addAccessorial READ addAccessorial WRITE setAddAccessorial NOTIFY dataChanged)
    Q_PROPERTY(bool addAccessorialVisible READ addAccessorialVisible WRITE setAddAccessorialVisible NOTIFY dataChanged)

public:
    // The page that opened the charge.
    enum Page {
        None = 0,
        Driver = 1,
        Claim = 2,
        Order = 3,
        Maintenance = 4,
        Settlement = 5,
    };
    Q_ENUM(Page)

    explicit DriverChargeModel(QObject *parent = nullptr);

    MultiComboBoxModel *driverGroupsModel() const { return m_driverGroupsModel; }
    ComboBoxListModel *typesModel() const { return m_typesModel; }
    ComboBoxListModel *subtypesModel() const { return m_subtypesModel; }

    QString description() const { return m_description; }
    void setDescription(const QString &description);
    // Record ids: a text reading as 0 is stored as the empty text.
    QString invoicingCompany() const { return m_invoicingCompany; }
    void setInvoicingCompany(const QString &id);
    QString accountId() const { return m_accountId; }
    void setAccountId(const QString &id);
    // A claim, order or maintenance link rebuilds the type list: a claim's charge
    // is a deduction, a maintenance record's never earnings.
    QString claimId() const { return m_claimId; }
    void setClaimId(const QString &id);
    QString maintenanceId() const { return m_maintenanceId; }
    void setMaintenanceId(const QString &id);
    QString orderId() const { return m_orderId; }
    void setOrderId(const QString &id);
    // The driver's groups are checked once the group list is there.
    QString driverId() const { return m_driverId; }
    void setDriverId(const QString &id);
    QString recurringChargeId() const { return m_recurringChargeId; }
    QString settlementId() const { return m_settlementId; }
    QString negativeSettlementId() const { return m_negativeSettlementId; }
    QString chargesCodeId() const { return m_chargesCodeId; }
    void setChargesCodeId(const QString &id);
    QDate date() const { return m_date; }
    void setDate(const QDate &date);
    double rate() const { return m_rate; }
    void setRate(double rate);
    qint64 engineHours() const { return m_engineHours; }
    void setEngineHours(qint64 hours);
    double mileage() const { return m_mileage; }
    void setMileage(double mileage);
    uint moveStatus() const { return m_moveStatus; }
    void setMoveStatus(uint status);
    uint type() const { return m_type; }
    void setType(uint type);
    uint subtype() const { return m_subtype; }
    void setSubtype(uint subtype);
    uint page() const { return m_page; }
    void setPage(uint page);
    bool ownerCharge() const { return m_ownerCharge; }
    void setOwnerCharge(bool ownerCharge);
    bool ownerChargeEnabled() const { return m_ownerChargeEnabled; }
    void setOwnerChargeEnabled(bool enabled);
    bool addAccessorial() const { return m_addAccessorial; }
    void setAddAccessorial(bool add);
    bool addAccessorialVisible() const { return m_addAccessorialVisible; }
    void setAddAccessorialVisible(bool visible);

    // Splits the saved charge in two: the server makes a second charge of `rate`
    // and this one keeps the rest, which then counts as saved.
    Q_INVOKABLE void splitCharge(double rate);
    // Rebuilds the subtype choices for the current type; the subtype stays when
    // it is still offered, else becomes 0.
    Q_INVOKABLE void fillSubtype();

    // Whether the user holds the right that makes a charge editable for `page`;
    // never for None or an unknown page.
    static bool holdsPageRight(uint page);

signals:
    void invoicingCompanyChanged();
    void claimIdChanged();
    void maintenanceIdChanged();
    void orderIdChanged();
    void chargesCodeIdChanged();
    void typeChanged();
    void subtypeChanged();
    void pageChanged();
    void ownerChargeEnabledChanged();
    // After a load: a settled charge is read-only but for its groups and, while it
    // is not exported to accounting, its account.
    void readOnlyCharge(bool readOnly);
    void readOnlyAccount(bool readOnly);

protected slots:
    void clearData() override;
    void loadNew() override;
    void loadExisting() override;
    void saveItem() override;

private:
    void applyReadOnlyRule();
    void fillTypes();
    bool setLink(QString &link, const QString &id);
    void checkDriverGroups(quint64 serial);
    void readRecord();
    // Whether a record has been asked for since the load numbered serial.
    bool recordLoadedSince(quint64 serial) const;
    void decideReadOnly();

    MultiComboBoxModel *m_driverGroupsModel;
    ComboBoxListModel *m_typesModel;
    ComboBoxListModel *m_subtypesModel;
    DriverGroupsLoader *m_groupsLoader;
    QString m_description;
    QString m_invoicingCompany;
    QString m_accountId;
    QString m_claimId;
    QString m_maintenanceId;
    QString m_driverId;
    QString m_orderId;
    QString m_recurringChargeId;
    QString m_settlementId;
    QString m_negativeSettlementId;
    QString m_chargesCodeId;
    QDate m_date;
    double m_rate = 0;
    qint64 m_engineHours = 0;
    double m_mileage = 0;
    uint m_moveStatus = 0;
    uint m_type = 0;
    uint m_subtype = 0;
    uint m_page = None;
    bool m_ownerCharge = false;
    bool m_ownerChargeEnabled = false;
    bool m_addAccessorial = false;
    bool m_addAccessorialVisible = false;
};
