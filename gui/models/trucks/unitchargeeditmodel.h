#pragma once

#include "core/db/foreignkey.h"
#include "core/rights/rightschecker.h"
#include "gui/models/edit/editmodel.h"
#include "gui/models/tables/celltextregistry.h"

#include <QString>
#include <QVariant>

#include <algorithm>

// The base of the charge and recurring charge editors of trucks and trailers: a
// description, a rate, the invoicing company and an optional expense account and
// vendor, booked at "<collection>/<unitId>/<segment>[/<id>]". The editors add
// their dates, type and plan; each names its unit id property after its unit.
class UnitChargeEditModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY dataChanged)
    Q_PROPERTY(QString invoicingCompany READ invoicingCompany WRITE setInvoicingCompany NOTIFY invoicingCompanyChanged)
    Q_PROPERTY(QString accountId READ accountId WRITE setAccountId NOTIFY dataChanged)
    Q_PROPERTY(QString vendorId READ vendorId WRITE setVendorId NOTIFY dataChanged)
    Q_PROPERTY(double rate READ rate WRITE setRate NOTIFY dataChanged)

public:
    QString description() const { return m_description; }
    void setDescription(const QString &description);
    // Record ids: an empty text or one reading as 0 is stored as none.
    QString invoicingCompany() const { return m_invoicingCompany.text(); }
    void setInvoicingCompany(const QString &id);
    QString accountId() const { return m_accountId.text(); }
    void setAccountId(const QString &id);
    QString vendorId() const { return m_vendorId.text(); }
    void setVendorId(const QString &id);
    QString unitId() const { return m_unitId.text(); }
    void setUnitId(const QString &id);
    double rate() const { return m_rate; }
    // NaN is refused.
    void setRate(double rate);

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
    void invoicingCompanyChanged();

protected:
    // collection: "trucks" or "trailers"; segment: the records' folder under the
    // unit; unitKey: the body key naming the unit; unitError and idError: the
    // error texts of a unit or record id that names no path.
    UnitChargeEditModel(const QString &viewSource, const QString &collection, const QString &segment,
                        const QString &unitKey, RightsChecker::Right editRight, const QString &unitError,
                        const QString &idError, QObject *parent);

    // The shared part of clearData: read-only without the edit right, and no
    // description, rate, account or vendor.
    void clearCharge();
    // The invoicing company a new record starts with: the configured company.
    void setDefaultCompany();
    // Reads the shared fields from recordData, the account before the company:
    // the page clears the account field when the company changes, and that field
    // still shows nothing at this point.
    void readCharge();
    // The editor's own fields of recordData.
    virtual void readRecord() = 0;
    // The save body: the shared fields and the unit; an editor adds its own.
    virtual QVariantMap body() const;
    // The body key naming the unit ("truckId").
    QString unitKey() const { return m_unitKey; }
    // Stores a unit id a reply names; the load's dataChanged() follows.
    void readUnitId(const DB::ForeignKey &unit) { m_unitId = unit; }

    void loadExisting() override;
    void saveItem() override;

private:
    const QString m_collection;
    const QString m_segment;
    const QString m_unitKey;
    const RightsChecker::Right m_editRight;
    const QString m_unitError;
    const QString m_idError;
    QString m_description;
    DB::ForeignKey m_invoicingCompany;
    DB::ForeignKey m_accountId;
    DB::ForeignKey m_vendorId;
    DB::ForeignKey m_unitId;
    double m_rate = 0;
};
