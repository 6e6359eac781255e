#pragma once

#include "gui/models/edit/editmodel.h"
#include "gui/models/pickers/comboboxlistmodel.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

class HttpResult;

// The editor of one entry of the chart of accounts: its class and type (the
// type picker follows the class), an optional parent account, number, invoicing
// company and active flag. Existing accounts keep the locked types to
// themselves, and a linked or locked-type account keeps its class and type.
class AccountModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY dataChanged)
    Q_PROPERTY(int accountClass READ accountClass WRITE setAccountClass NOTIFY accountClassChanged)
    Q_PROPERTY(int accountType READ accountType WRITE setAccountType NOTIFY accountTypeChanged)
    Q_PROPERTY(ComboBoxListModel *accounts READ accounts CONSTANT)
    Q_PROPERTY(ComboBoxListModel *accountClasses READ accountClasses CONSTANT)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY dataChanged)
    Q_PROPERTY(bool subaccount READ subaccount WRITE setSubaccount NOTIFY subaccountChanged)
    Q_PROPERTY(QString invoicingCompanyId READ invoicingCompanyId WRITE setInvoicingCompanyId NOTIFY dataChanged)
    Q_PROPERTY(QString parentId READ parentId WRITE setParentId NOTIFY parentIdChanged)
    Q_PROPERTY(QString accountNumber READ accountNumber WRITE setAccountNumber NOTIFY dataChanged)
    Q_PROPERTY(bool isTypeEnabled READ isTypeEnabled NOTIFY isTypeEnabledChanged)
    Q_PROPERTY(bool isQBExported READ isQBExported NOTIFY isQBExportedChanged)

public:
    explicit AccountModel(QObject *parent = nullptr);

    QString name() const { return m_name; }
    void setName(const QString &name);
    int accountClass() const { return m_accountClass; }
    // Refills the type picker and chooses its first type.
    void setAccountClass(int accountClass);
    int accountType() const { return m_accountType; }
    void setAccountType(int accountType);
    ComboBoxListModel *accounts() const { return m_accounts; }
    ComboBoxListModel *accountClasses() const { return m_accountClasses; }
    bool active() const { return m_active; }
    void setActive(bool active);
    bool subaccount() const { return m_subaccount; }
    // Unticking forgets the parent.
    void setSubaccount(bool subaccount);
    QString invoicingCompanyId() const { return m_invoicingCompanyId; }
    void setInvoicingCompanyId(const QString &id);
    QString parentId() const { return m_parentId; }
    void setParentId(const QString &id);
    QString accountNumber() const { return m_accountNumber; }
    void setAccountNumber(const QString &number);
    bool isTypeEnabled() const { return m_isTypeEnabled; }
    bool isQBExported() const { return m_isQBExported; }

    // The types each class allows, in picker order.
    static const QMap<int, QList<int>> &classTypes();
    // Types an existing account keeps once it has them and no other may take.
    static const QSet<int> &lockedTypes();

signals:
    void accountClassChanged();
    void accountTypeChanged();
    void subaccountChanged();
    void parentIdChanged();
    void isTypeEnabledChanged();
    void isQBExportedChanged();

public slots:
    // Both run for the account's own invoicing company, whatever the caller names.
    void updateQB(uint qbCompanyId) override;
    void unlinkQB(uint qbCompanyId) override;

protected slots:
    // A new account starts active.
    void loadNew() override;
    void loadExisting() override;
    void saveItem() override;

private:
    void fillAccountTypes();
    void updateTypeEnabled();
    void restrictChoices();
    void setQBExported(bool exported);
    void readRecord();
    uint companyNumber() const;

    ComboBoxListModel *m_accounts;
    ComboBoxListModel *m_accountClasses;
    QString m_name;
    int m_accountClass = 0;
    int m_accountType = 0;
    bool m_active = true;
    bool m_subaccount = false;
    QString m_invoicingCompanyId;
    QString m_parentId;
    QString m_accountNumber;
    bool m_isTypeEnabled = true;
    bool m_isQBExported = false;
    bool m_reading = false;
};
