#pragma once

#include "core/db/foreignkey.h"
#include "gui/models/edit/editmodel.h"
#include "gui/models/pickers/comboboxlistmodel.h"

#include <QDate>
#include <QString>
#include <QVariantMap>

class HttpResult;

// One charge of a carrier, at "carriers/<carrierId>/charges[/<id>]": an amount on
// a date, of a kind, booked for an invoicing company against one of its accounts.
// A charge a settlement holds, or one linked to a negative settlement, is
// read-only; so is every charge for a user who may neither edit carriers nor work
// on settlements. The carrier page sets the carrier id before loading.
class CarrierChargeModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY dataChanged)
    Q_PROPERTY(QString invoicingCompany READ invoicingCompany WRITE setInvoicingCompany NOTIFY invoicingCompanyChanged)
    Q_PROPERTY(QString accountId READ accountId WRITE setAccountId NOTIFY dataChanged)
    Q_PROPERTY(QString carrierId READ carrierId WRITE setCarrierId NOTIFY dataChanged)
    Q_PROPERTY(QString negativeSettlementId READ negativeSettlementId NOTIFY dataChanged)
    Q_PROPERTY(QDate date READ date WRITE setDate NOTIFY dataChanged)
    Q_PROPERTY(double rate READ rate WRITE setRate NOTIFY dataChanged)
    Q_PROPERTY(uint type READ type WRITE setType NOTIFY dataChanged)
    Q_PROPERTY(ComboBoxListModel *model READ model CONSTANT)

public:
    // Read by name, written as a number.
    enum Type {
        None = 0,
        Deduction = 1,
        Reimbursement = 2,
        Earnings = 3,
    };
    Q_ENUM(Type)

    explicit CarrierChargeModel(QObject *parent = nullptr);

    QString description() const { return m_description; }
    void setDescription(const QString &value);
    QString invoicingCompany() const { return m_invoicingCompany; }
    // A record id: "0" and the empty text are the empty id.
    void setInvoicingCompany(const QString &value);
    QString accountId() const { return m_accountId; }
    void setAccountId(const QString &value);
    QString carrierId() const { return m_carrierId; }
    void setCarrierId(const QString &value);
    QString negativeSettlementId() const { return m_negativeSettlementId; }
    QDate date() const { return m_date; }
    void setDate(const QDate &value);
    double rate() const { return m_rate; }
    void setRate(double value);
    uint type() const { return m_type; }
    void setType(uint value);
    ComboBoxListModel *model() const { return m_model; }

    QVariantMap body() const;

signals:
    void invoicingCompanyChanged();

protected slots:
    void clearData() override;
    void loadNew() override;
    void loadExisting() override;
    void saveItem() override;

private:
    void readRecord();
    QString path(const QString &id, const QString &error);

    ComboBoxListModel *m_model = nullptr;
    QString m_description;
    QString m_invoicingCompany;
    QString m_accountId;
    QString m_carrierId;
    QString m_negativeSettlementId;
    QDate m_date;
    double m_rate = 0;
    uint m_type = None;
};
