#pragma once

#include "core/rights/rightschecker.h"
#include "gui/models/edit/editmodel.h"
#include "gui/models/pickers/chargestypecomboboxlistmodel.h"
#include "gui/models/tables/celltextregistry.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <algorithm>

// One dated charge booked against a truck or a trailer: a deduction,
// reimbursement or earnings with its invoicing company, optional expense account
// and vendor. The truck and trailer editors differ only in their unit's
// collection, the key that names the unit and the right that lets a user edit;
// each names its unit id property after its unit.
class UnitChargeModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(ChargesTypeComboBoxListModel *typesModel READ typesModel CONSTANT)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY dataChanged)
    Q_PROPERTY(QString invoicingCompany READ invoicingCompany WRITE setInvoicingCompany NOTIFY invoicingCompanyChanged)
    Q_PROPERTY(QString accountId READ accountId WRITE setAccountId NOTIFY dataChanged)
    Q_PROPERTY(QString recurringChargeId READ recurringChargeId NOTIFY dataChanged)
    Q_PROPERTY(QString vendorId READ vendorId WRITE setVendorId NOTIFY dataChanged)
    Q_PROPERTY(QDate date READ date WRITE setDate NOTIFY dataChanged)
    Q_PROPERTY(double rate READ rate WRITE setRate NOTIFY dataChanged)
    Q_PROPERTY(uint type READ type WRITE setType NOTIFY typeChanged)

public:
    ChargesTypeComboBoxListModel *typesModel() const { return m_typesModel; }
    QString description() const { return m_description; }
    void setDescription(const QString &description);
    // Record ids: an empty text or one reading as 0 is stored as none.
    QString invoicingCompany() const { return m_invoicingCompany.text(); }
    void setInvoicingCompany(const QString &id);
    QString accountId() const { return m_accountId.text(); }
    void setAccountId(const QString &id);
    // Set only by the server: the plan that generated the charge.
    QString recurringChargeId() const { return m_recurringChargeId.text(); }
    QString vendorId() const { return m_vendorId.text(); }
    void setVendorId(const QString &id);
    QString unitId() const { return m_unitId.text(); }
    void setUnitId(const QString &id);
    QDate date() const { return m_date; }
    void setDate(const QDate &date);
    double rate() const { return m_rate; }
    void setRate(double rate);
    // A ChargesTypeComboBoxListModel::Type value.
    uint type() const { return m_type; }
    void setType(uint type);

    // What the unit's charge and plan editors read from a reply. The value of the
    // enumerator a record names exactly; 0 for any other text, so that nothing
    // outside the list is ever shown or sent.
    template<typename Enum>
    static uint keyValue(const QVariant &name)
    {
        return uint(std::max(0, CellTextRegistry::exactKeyValue<Enum>(name.toString())));
    }
    // A record id of a reply: its unsigned number, none for 0, null, missing or text.
    static DB::ForeignKey replyId(const QVariant &value);

signals:
    void typeChanged();
    void invoicingCompanyChanged();

protected:
    // collection "trucks" or "trailers"; unitKey the body key naming the unit.
    UnitChargeModel(const QString &viewSource, const QString &collection, const QString &unitKey,
                    RightsChecker::Right editRight, QObject *parent);

protected slots:
    void clearData() override;
    void loadExisting() override;
    void saveItem() override;

private:
    QString path(const QString &id);

    ChargesTypeComboBoxListModel *m_typesModel;
    const QString m_collection;
    const QString m_unitKey;
    const RightsChecker::Right m_editRight;
    QString m_description;
    DB::ForeignKey m_invoicingCompany;
    DB::ForeignKey m_accountId;
    DB::ForeignKey m_recurringChargeId;
    DB::ForeignKey m_vendorId;
    DB::ForeignKey m_unitId;
    QDate m_date;
    double m_rate = 0;
    uint m_type = 0;
};
