#pragma once

#include "core/db/foreignkey.h"
#include "gui/models/edit/editmodel.h"

#include <QDate>
#include <QDateTime>
#include <QProperty>
#include <QSharedPointer>
#include <QString>

#include <functional>

class DriverGroupsLoader;
class FilesListHttpModel;
class HttpTableListModel;
class MultiComboBoxModel;
class TableFilterModel;
class TableModel;

// The editor of one saved settlement: its figures (read only: the server works
// them out), dates, pay-to vendor, driver groups and a staff user's paycheck; the
// item tables of its payee kind, where items are added and taken out one at a
// time on the server; its PDF document (view, download, scheduled sending) and
// what the page's e-mail form needs; its accounting export state.
class SettlementModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(MultiComboBoxModel *driverGroupsModel READ driverGroupsModel CONSTANT)
    Q_PROPERTY(TableModel *ordersModel READ ordersModel NOTIFY dataChanged)
    Q_PROPERTY(TableModel *chargesModel READ chargesModel NOTIFY dataChanged)
    Q_PROPERTY(TableModel *fuelCardTransactionsModel READ fuelCardTransactionsModel NOTIFY dataChanged)
    Q_PROPERTY(TableModel *expressCodesModel READ expressCodesModel NOTIFY dataChanged)
    Q_PROPERTY(TableModel *tollsModel READ tollsModel NOTIFY dataChanged)
    Q_PROPERTY(TableModel *filesModel READ filesModel CONSTANT)
    Q_PROPERTY(QDate settlementDate READ settlementDate WRITE setSettlementDate NOTIFY dataChanged)
    Q_PROPERTY(QDate cutoffDate READ cutoffDate WRITE setCutoffDate NOTIFY dataChanged)
    Q_PROPERTY(QDateTime dateSubmitted READ dateSubmitted WRITE setDateSubmitted NOTIFY dataChanged)
    Q_PROPERTY(QString invoicingCompanyId READ invoicingCompanyId WRITE setInvoicingCompanyId NOTIFY dataChanged)
    Q_PROPERTY(QString vendorId READ vendorId WRITE setVendorId NOTIFY dataChanged)
    Q_PROPERTY(QString driverId READ driverId WRITE setDriverId NOTIFY dataChanged)
    Q_PROPERTY(QString carrierId READ carrierId WRITE setCarrierId NOTIFY dataChanged)
    Q_PROPERTY(QString userId READ userId WRITE setUserId NOTIFY dataChanged)
    Q_PROPERTY(QString pairedSettlementId READ pairedSettlementId WRITE setPairedSettlementId NOTIFY dataChanged)
    Q_PROPERTY(double fuelCards READ fuelCards NOTIFY dataChanged)
    Q_PROPERTY(double expressCodes READ expressCodes NOTIFY dataChanged)
    Q_PROPERTY(double tolls READ tolls NOTIFY dataChanged)
    Q_PROPERTY(double deductions READ deductions NOTIFY dataChanged)
    Q_PROPERTY(double reimbursements READ reimbursements NOTIFY dataChanged)
    Q_PROPERTY(double earnings READ earnings NOTIFY dataChanged)
    Q_PROPERTY(double paycheck READ paycheck WRITE setPaycheck NOTIFY paycheckChanged BINDABLE bindablePaycheck)
    Q_PROPERTY(double grossPayTotal READ grossPayTotal NOTIFY dataChanged)
    Q_PROPERTY(double total READ total NOTIFY totalChanged BINDABLE bindableTotal)
    Q_PROPERTY(double totalMiles READ totalMiles NOTIFY dataChanged)
    Q_PROPERTY(double emptyMiles READ emptyMiles NOTIFY dataChanged)
    Q_PROPERTY(double loadedMiles READ loadedMiles NOTIFY dataChanged)
    Q_PROPERTY(bool saveBothSettlements READ saveBothSettlements WRITE setSaveBothSettlements NOTIFY dataChanged)
    Q_PROPERTY(bool ownerSettlement READ ownerSettlement WRITE setOwnerSettlement NOTIFY dataChanged)
    Q_PROPERTY(bool waitForFile READ waitForFile WRITE setWaitForFile NOTIFY waitForFileChanged BINDABLE bindableWaitForFile)

public:
    // The kind of a settlement in the payee lists, approvals and totals.
    enum SettlementType {
        DriverSettlement = 0,
        CarrierSettlement = 1,
        StaffSettlement = 2,
    };
    Q_ENUM(SettlementType)
    // Whom one settlement pays; records carry it as the enumerator name ("type").
    enum class SettlementsPayee {
        Driver = 0,
        Owner = 1,
        Carrier = 2,
        Staff = 3,
    };
    Q_ENUM(SettlementsPayee)

    explicit SettlementModel(QObject *parent = nullptr);
    ~SettlementModel() override;

    MultiComboBoxModel *driverGroupsModel() const { return m_driverGroupsModel; }
    // Null until the first record reply made the tables of its payee kind.
    TableModel *ordersModel() const;
    TableModel *chargesModel() const;
    TableModel *fuelCardTransactionsModel() const;
    TableModel *expressCodesModel() const;
    TableModel *tollsModel() const;
    TableModel *filesModel() const;

    QDate settlementDate() const { return m_settlementDate; }
    void setSettlementDate(const QDate &date) { assignField(m_settlementDate, date); }
    QDate cutoffDate() const { return m_cutoffDate; }
    void setCutoffDate(const QDate &date) { assignField(m_cutoffDate, date); }
    QDateTime dateSubmitted() const { return m_dateSubmitted; }
    void setDateSubmitted(const QDateTime &date) { assignField(m_dateSubmitted, date); }
    // Record ids: a text that reads as 0 is kept as the empty text.
    QString invoicingCompanyId() const { return m_invoicingCompanyId.text(); }
    void setInvoicingCompanyId(const QString &id) { assignIdField(m_invoicingCompanyId, id); }
    QString vendorId() const { return m_vendorId.text(); }
    void setVendorId(const QString &id) { assignIdField(m_vendorId, id); }
    QString driverId() const { return m_driverId.text(); }
    void setDriverId(const QString &id) { assignIdField(m_driverId, id); }
    QString carrierId() const { return m_carrierId.text(); }
    void setCarrierId(const QString &id) { assignIdField(m_carrierId, id); }
    QString userId() const { return m_userId.text(); }
    void setUserId(const QString &id) { assignIdField(m_userId, id); }
    QString pairedSettlementId() const { return m_pairedSettlementId.text(); }
    void setPairedSettlementId(const QString &id) { assignIdField(m_pairedSettlementId, id); }

    double fuelCards() const { return m_fuelCards; }
    double expressCodes() const { return m_expressCodes; }
    double tolls() const { return m_tolls; }
    double deductions() const { return m_deductions; }
    double reimbursements() const { return m_reimbursements; }
    double earnings() const { return m_earnings; }
    double paycheck() const { return m_paycheck.value(); }
    // A staff user's paycheck: the total moves by the difference, to the cent.
    void setPaycheck(double paycheck);
    QBindable<double> bindablePaycheck() { return &m_paycheck; }
    double grossPayTotal() const { return m_grossPayTotal; }
    double total() const { return m_total.value(); }
    QBindable<double> bindableTotal() { return &m_total; }
    double totalMiles() const { return m_totalMiles; }
    double emptyMiles() const { return m_emptyMiles; }
    double loadedMiles() const { return m_loadedMiles; }
    bool saveBothSettlements() const { return m_saveBothSettlements; }
    void setSaveBothSettlements(bool both) { assignField(m_saveBothSettlements, both); }
    bool ownerSettlement() const { return m_ownerSettlement; }
    void setOwnerSettlement(bool owner) { assignField(m_ownerSettlement, owner); }
    bool waitForFile() const { return m_waitForFile.value(); }
    void setWaitForFile(bool wait) { m_waitForFile = wait; }
    QBindable<bool> bindableWaitForFile() { return &m_waitForFile; }

    // The movement id ("id") or express code id of a table row; "0" outside the rows.
    Q_INVOKABLE QString movementId(int row) const;
    Q_INVOKABLE QString expressCodeId(int row) const;
    // Adds the item (kind "movements", "charges", "fuel-card-transactions",
    // "money-codes" or "tolls") to the settlement, or takes it out; the item's table
    // and the figures are read again after it.
    Q_INVOKABLE void addItem(const QString &id, const QString &name);
    Q_INVOKABLE void deleteItem(const QString &id, const QString &name);
    // The settlement's PDF document for the page's viewer (showFile) or into a local
    // file (a path or a "file:" URL).
    Q_INVOKABLE void viewSettlement(const QString &fileName);
    Q_INVOKABLE void downloadSettlement(const QString &fileName);
    // What the e-mail form takes: the message (a driver's), the links of the PDF
    // and of the attached files; waitForFile stays true until the last has come.
    Q_INVOKABLE void sendViaEmail();
    // The payee's address: addEmail.
    Q_INVOKABLE void loadEmail();
    // Tells the server the settlement was e-mailed; dateSubmitted shows it at once.
    Q_INVOKABLE void updateEmailSentDate(const QString &settlementId);
    // A server job e-mails the settlement at that moment (not before now).
    Q_INVOKABLE void scheduleSending(const QDateTime &scheduledFor);
    // The fixed filter of the page's movement pick list; the caller owns it.
    Q_INVOKABLE TableFilterModel *movementsFilterModel() const;

signals:
    void paycheckChanged();
    void totalChanged();
    void addUrl(QString name, QString url, uint size);
    void addEmail(QString email, QString name);
    void addEmailMessage(QString message);
    void dialogSave();
    void waitForFileChanged();

public slots:
    void validate() override;
    // Both use the settlement's own invoicing company, whatever they are given.
    void updateQB(uint qbCompanyId) override;
    void unlinkQB(uint qbCompanyId) override;

protected slots:
    void loadExisting() override;
    void afterLoad() override;
    void saveItem() override;
    void updateChildModels() override;

private:
    // The driver groups (once), then the record; a re-read ends without loaded().
    void loadRecord(bool reRead);
    void requestSettlement(bool reRead);
    void readRecord();
    void setupTables();
    void setupFilesTable();
    TableModel *tableForItemKind(const QString &kind) const;
    void changeItem(const QString &id, const QString &kind, bool add);
    void accountingDone(bool success);
    void gatherAttachments(const QSharedPointer<QObject> &guard);
    // The settlement's path, "settlements/<id>"; empty (with an error emitted) for an id that names none.
    QString documentPath(const QString &suffix) const;

    MultiComboBoxModel *m_driverGroupsModel;
    DriverGroupsLoader *m_groupsLoader;
    FilesListHttpModel *m_filesModel;
    TableModel *m_ordersModel = nullptr;
    TableModel *m_chargesModel = nullptr;
    TableModel *m_fuelCardTransactionsModel = nullptr;
    TableModel *m_expressCodesModel = nullptr;
    TableModel *m_tollsModel = nullptr;
    QDate m_settlementDate;
    QDate m_cutoffDate;
    QDateTime m_dateSubmitted;
    DB::ForeignKey m_invoicingCompanyId;
    DB::ForeignKey m_vendorId;
    DB::ForeignKey m_driverId;
    DB::ForeignKey m_carrierId;
    DB::ForeignKey m_userId;
    DB::ForeignKey m_pairedSettlementId;
    double m_fuelCards = 0;
    double m_expressCodes = 0;
    double m_tolls = 0;
    double m_deductions = 0;
    double m_reimbursements = 0;
    double m_earnings = 0;
    double m_grossPayTotal = 0;
    double m_totalMiles = 0;
    double m_emptyMiles = 0;
    double m_loadedMiles = 0;
    double m_payValueOwner = 0;
    bool m_saveBothSettlements = false;
    bool m_ownerSettlement = false;
    bool m_accountingLinked = false;
    bool m_tablesCreated = false;
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(SettlementModel, double, m_paycheck, 0, &SettlementModel::paycheckChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(SettlementModel, double, m_total, 0, &SettlementModel::totalChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(SettlementModel, bool, m_waitForFile, false,
                                         &SettlementModel::waitForFileChanged)
};

// The shown text of a payee kind (SettlementModel::SettlementsPayee as a number);
// empty for any other value.
QString settlementPayeeText(int payee);
