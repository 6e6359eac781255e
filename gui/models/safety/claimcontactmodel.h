#pragma once

#include "core/db/foreignkey.h"
#include "gui/models/edit/editmodel.h"

// One contact person of a claim (an adjuster, the claimant's representative), at
// "claims/<claimId>/contacts[/<id>]". The claim page sets the claim id before
// every load.
class ClaimContactModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(QString claimId READ claimId WRITE setClaimId NOTIFY dataChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY dataChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY dataChanged)
    Q_PROPERTY(QString phone READ phone WRITE setPhone NOTIFY dataChanged)
    Q_PROPERTY(QString fax READ fax WRITE setFax NOTIFY dataChanged)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY dataChanged)
    Q_PROPERTY(QString comments READ comments WRITE setComments NOTIFY dataChanged)

public:
    explicit ClaimContactModel(QObject *parent = nullptr);

    QString claimId() const { return m_claimId.text(); }
    // Compared as text, stored by the record id rules ("0" as empty).
    void setClaimId(const QString &id);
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

    // The save body.
    QVariantMap body() const;

protected:
    void loadNew() override;
    void loadExisting() override;
    void saveItem() override;

private:
    // The contact's path; empty (with the error text set) when an id cannot name a record.
    QString path(const char *action);

    DB::ForeignKey m_claimId;
    QString m_name;
    QString m_title;
    QString m_phone;
    QString m_fax;
    QString m_email;
    QString m_comments;
    quint64 m_loadSerial = 0;
};
