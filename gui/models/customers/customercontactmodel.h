#pragma once

#include "gui/models/edit/contacteditmodel.h"

// One contact person of a customer, at "customers/<customerId>/contacts[/<id>]".
// The customer page sets the customer id before every load.
class CustomerContactModel : public ContactEditModel
{
    Q_OBJECT
    Q_PROPERTY(QString customerId READ customerId WRITE setCustomerId NOTIFY dataChanged)
    Q_PROPERTY(bool billing READ billing WRITE setBilling NOTIFY dataChanged)

public:
    explicit CustomerContactModel(QObject *parent = nullptr);

    QString customerId() const { return ownerId(); }
    // Compared as text, stored by the record id rules ("0" as empty).
    void setCustomerId(const QString &id) { setOwnerId(id); }
    bool billing() const { return m_billing; }
    void setBilling(bool value);

    // The save body.
    QVariantMap body() const override;

protected:
    void clearData() override;
    void readContact() override;

private:
    bool m_billing = false;
};
