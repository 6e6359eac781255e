#pragma once

#include "gui/models/settlements/settlementitemslistmodel.h"
#include "gui/models/settlements/settlementsinterface.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

class HttpResult;
class SettlementsStaffListModel;

// The next settlement of one staff user for the invoicing company and cutoff date
// of the staff list that owns it: the user's charges (checkable, markable as
// paid), the recurring charges behind them, and a one-row table of totals whose
// paycheck is the user's flat payment, which the user may overwrite. The server
// keeps the include and paid marks and sums the charges.
class SettlementsStaffModel : public SettlementsInterface
{
    Q_OBJECT
    Q_PROPERTY(SettlementItemsListModel *chargesModel READ chargesModel CONSTANT)
    Q_PROPERTY(TableModel *deductionsModel READ deductionsModel CONSTANT)
    Q_PROPERTY(bool showHiddenCharges READ showHiddenCharges WRITE setShowHiddenCharges NOTIFY showHiddenChargesChanged)
    Q_PROPERTY(double flatPayment READ flatPayment WRITE setFlatPayment NOTIFY flatPaymentChanged)

public:
    struct StaffChargeEntry
    {
        uint id = 0;
        bool include = false;
    };

    // The parent is the staff list that lists the user; the flat payment is read from it here.
    SettlementsStaffModel(const QString &userId, QObject *parent);
    ~SettlementsStaffModel() override;

    SettlementItemsListModel *chargesModel() const { return m_chargesModel; }
    TableModel *deductionsModel() const { return m_deductionsModel; }
    bool showHiddenCharges() const { return m_showHiddenCharges; }
    void setShowHiddenCharges(bool show);
    double flatPayment() const { return m_flatPayment; }
    void setFlatPayment(double value);
    const QList<StaffChargeEntry> &chargeEntries() const { return m_chargeEntries; }

    // Loads the charges and recurring charges afresh; selected() ends it.
    Q_INVOKABLE void select() override;
    // Marks one charge (or, without an id, every included one) paid or unpaid.
    Q_INVOKABLE void markChargesPaid(const QString &id, bool paid);
    Q_INVOKABLE void markChargesPaid(const QString &id) { markChargesPaid(id, true); }
    Q_INVOKABLE void markChargesPaid() { markChargesPaid(QString(), true); }
    // Writes the preview document of the unsaved settlement to a local file.
    Q_INVOKABLE void exportToFile(const QUrl &fileUrl);
    void save(const QString &jobId, bool sendImmediately) override;

signals:
    void showHiddenChargesChanged();
    void flatPaymentChanged();

private:
    void setupChargesTable();
    void setupRecurringChargesTable();
    void setupTotalTable();

    void loadCharges();
    void readCharges(const HttpResult &result);
    void setChargeIncluded(const QString &id, bool include);
    void setAllChargesIncluded(bool include);
    // entry: the entry whose include follows a successful reply (single entry only).
    void markChargesIncluded(const QStringList &ids, bool include, int entry, bool singleEntry);
    void flatPaymentEdited();
    void updateTotalRow();
    QVariantMap settlementBody() const;

    QString m_userId;
    QPointer<SettlementsStaffListModel> m_listModel;
    SettlementItemsListModel *m_chargesModel = nullptr;
    SettlementItemsListModel *m_deductionsModel = nullptr;
    bool m_showHiddenCharges = false;
    double m_flatPayment = 0;
    QList<StaffChargeEntry> m_chargeEntries;
    double m_paycheck = 0;
    double m_deductions = 0;
    double m_reimbursements = 0;
    double m_earnings = 0;
    // The newest load; an older reply is dropped.
    quint64 m_loadSerial = 0;
    // Why the last load failed: such a preparation is not saved.
    QString m_loadError;
};
