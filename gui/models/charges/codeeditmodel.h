#pragma once

#include "gui/models/edit/editmodel.h"
#include "gui/models/pickers/multicomboboxmodel.h"
#include "gui/models/pickers/searchmulticomboboxmodel.h"

#include <QString>
#include <QVariantMap>


// What the charge code and wire code editors share: a named preset with an
// expense account (and, through it, the invoicing company), the staff users who
// may use it and the order statuses it is limited to. Subclasses add their own
// fields to the record read and the body sent.
class CodeEditModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(MultiComboBoxModel *moveStatusesModel READ moveStatusesModel CONSTANT)
    Q_PROPERTY(SearchMultiComboBoxModel *usersModel READ usersModel CONSTANT)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY dataChanged)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY dataChanged)
    Q_PROPERTY(QString invoicingCompany READ invoicingCompany WRITE setInvoicingCompany NOTIFY invoicingCompanyChanged)
    Q_PROPERTY(QString accountId READ accountId WRITE setAccountId NOTIFY dataChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY dataChanged)
    Q_PROPERTY(bool requireOrderNumber READ requireOrderNumber WRITE setRequireOrderNumber NOTIFY dataChanged)

public:
    MultiComboBoxModel *moveStatusesModel() const { return m_moveStatusesModel; }
    SearchMultiComboBoxModel *usersModel() const { return m_usersModel; }
    QString name() const { return m_name; }
    void setName(const QString &name);
    QString description() const { return m_description; }
    void setDescription(const QString &description);
    // Record ids: a text reading as 0 is stored as the empty text.
    QString invoicingCompany() const { return m_invoicingCompany; }
    void setInvoicingCompany(const QString &id);
    QString accountId() const { return m_accountId; }
    void setAccountId(const QString &id);
    bool active() const { return m_active; }
    void setActive(bool active);
    bool requireOrderNumber() const { return m_requireOrderNumber; }
    void setRequireOrderNumber(bool require);

signals:
    void invoicingCompanyChanged();

protected:
    // `collection` is the server path of the codes ("charges-codes").
    CodeEditModel(const QString &collection, const QString &viewSource, QObject *parent);

    // The subclass's fields of a found record, read after the account and flags.
    virtual void readFields(const QVariantMap &row) = 0;
    // The subclass's keys of the save body.
    virtual void writeFields(QVariantMap &body) const = 0;
    // The configured company, through the property write.
    void presetCompany();
    // A new code is active.
    void startActive();

protected slots:
    void clearData() override;
    void loadNew() override;
    void loadExisting() override;
    void saveItem() override;

private:
    void readRecord();

    QString m_collection;
    MultiComboBoxModel *m_moveStatusesModel;
    SearchMultiComboBoxModel *m_usersModel;
    QString m_name;
    QString m_description;
    QString m_invoicingCompany;
    QString m_accountId;
    bool m_active = true;
    bool m_requireOrderNumber = false;
};
