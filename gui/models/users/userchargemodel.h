#pragma once

#include "core/db/foreignkey.h"
#include "gui/models/edit/editmodel.h"

#include <QDate>
#include <QString>

class ChargesTypeComboBoxListModel;

// The editor of one charge of a staff user: a deduction, reimbursement or
// earning with its date, amount, invoicing company and expense account, kept
// below its user ("users/<userId>/charges"). The opener sets userId before it
// loads. A charge the server has settled against a negative settlement is shown
// read-only to everybody.
class UserChargeModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(double rate READ rate WRITE setRate NOTIFY dataChanged)
    Q_PROPERTY(QDate date READ date WRITE setDate NOTIFY dataChanged)
    Q_PROPERTY(QString accountId READ accountId WRITE setAccountId NOTIFY dataChanged)
    Q_PROPERTY(QString chargesCodeId READ chargesCodeId WRITE setChargesCodeId NOTIFY dataChanged)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY dataChanged)
    Q_PROPERTY(QString userId READ userId WRITE setUserId NOTIFY dataChanged)
    Q_PROPERTY(QString invoicingCompanyId READ invoicingCompanyId WRITE setInvoicingCompanyId NOTIFY dataChanged)
    Q_PROPERTY(QString negativeSettlementId READ negativeSettlementId NOTIFY dataChanged)
    // A ChargesTypeComboBoxListModel::Type value; -1 for a name the enumeration lacks.
    Q_PROPERTY(int type READ type WRITE setType NOTIFY dataChanged)
    Q_PROPERTY(ChargesTypeComboBoxListModel *typeModel READ typeModel CONSTANT)

public:
    explicit UserChargeModel(QObject *parent = nullptr);
    ~UserChargeModel() override;

    double rate() const { return m_rate; }
    void setRate(double rate);
    QDate date() const { return m_date; }
    void setDate(const QDate &date) { assignField(m_date, date); }
    QString accountId() const { return m_accountId.text(); }
    void setAccountId(const QString &id) { assignIdField(m_accountId, id); }
    QString chargesCodeId() const { return m_chargesCodeId.text(); }
    void setChargesCodeId(const QString &id) { assignIdField(m_chargesCodeId, id); }
    QString description() const { return m_description; }
    void setDescription(const QString &text) { assignField(m_description, text); }
    QString userId() const { return m_userId.text(); }
    void setUserId(const QString &id) { assignIdField(m_userId, id); }
    QString invoicingCompanyId() const { return m_invoicingCompanyId.text(); }
    void setInvoicingCompanyId(const QString &id) { assignIdField(m_invoicingCompanyId, id); }
    QString negativeSettlementId() const { return m_negativeSettlementId; }
    int type() const { return m_type; }
    void setType(int type) { assignField(m_type, type); }
    ChargesTypeComboBoxListModel *typeModel() const { return m_typeModel; }

protected slots:
    void clearData() override;
    void loadExisting() override;
    void saveItem() override;

private:
    void readRecord();

    ChargesTypeComboBoxListModel *m_typeModel;
    double m_rate = 0;
    QDate m_date;
    DB::ForeignKey m_accountId;
    DB::ForeignKey m_chargesCodeId;
    QString m_description;
    DB::ForeignKey m_userId;
    DB::ForeignKey m_invoicingCompanyId;
    QString m_negativeSettlementId;
    int m_type;
};
