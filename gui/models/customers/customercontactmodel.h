#pragma once

#include "core/db/foreignkey.h"
#include "gui/models/edit/editmodel.h"

class HttpResult;

// One contact person of a customer, at "customers/<customerId>/contacts[/<id>]".
// The customer page sets the customer id before every load.
class CustomerContactModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(QString customerId READ customerId WRITE setCustomerId NOTIFY dataChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY dataChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY dataChanged)
    Q_PROPERTY(QString phone READ phone WRITE setPhone NOTIFY dataChanged)
    Q_PROPERTY(QString fax READ fax WRITE setFax NOTIFY dataChanged)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY dataChanged)
    Q_PROPERTY(QString comments READ comments WRITE setComments NOTIFY dataChanged)
    Q_PROPERTY(bool billing READ billing WRITE setBilling NOTIFY dataChanged)

public:
    explicit CustomerContactModel(QObject *parent = nullptr);

    QString customerId() const { return m_customerId.text(); }
    // Compared as text, stored by the record id rules ("0" as empty).
    void setCustomerId(const QString &id);
    QString name() const { return m_name; }
    void setName(const QString &value);
    QString title() const { return m_title; }
    void setTitle(const QString &value);
    QString phone() const { return m_phone; }
    void setPhone(const QString &value);
    QString fax() const { return m_fax; }
    void setFax(const QString &value);
    QString email() const { return m_email; }
    void setEmail(const QString &value);
    QString comments() const { return m_comments; }
    void setComments(const QString &value);
    bool billing() const { return m_billing; }
    void setBilling(bool value);

    // The save body.
    QVariantMap body() const;

protected:
    void clearData() override;
    void loadExisting() override;
    void saveItem() override;

private:
    // The contact's path; empty (with the error text set) when an id cannot name a record.
    QString path(const char *action);

    DB::ForeignKey m_customerId;
    QString m_name;
    QString m_title;
    QString m_phone;
    QString m_fax;
    QString m_email;
    QString m_comments;
    bool m_billing = false;
    quint64 m_loadSerial = 0;
};
