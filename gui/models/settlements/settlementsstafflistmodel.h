#pragma once

#include "gui/models/settlements/settlementsitemslistmodel.h"

#include <QHash>

// The staff users to pay for a period: filled from the server, grown by the
// staff picker, merged again from the users table. Keeps each user's flat
// payment and manual paychecks and shows the server's total of the approved staff.
class SettlementsStaffListModel : public SettlementsItemsListModel
{
    Q_OBJECT
    Q_PROPERTY(QString total READ total NOTIFY totalChanged)
    Q_PROPERTY(qulonglong checkedItems READ checkedItems NOTIFY checkedStaffCountChanged)

public:
    explicit SettlementsStaffListModel(QObject *parent = nullptr);

    QString total() const { return m_total; }
    qulonglong checkedItems() const { return m_checkedItems; }

    Q_INVOKABLE void addItem(const QString &id, const QString &name, bool settlementApproved, double payValue);
    Q_INVOKABLE void addAll() override;
    Q_INVOKABLE void refresh(int currentIndex) override;
    Q_INVOKABLE void calcTotal();

    // The flat payment the list or the picker delivered; 0 for an unknown user.
    double staffFlatPayment(const QString &userId) const;
    // A changed flat payment of a user's preparation; |value| <= 1e-12 changes nothing.
    void updatePaycheckMap(const QString &userId, double value);

signals:
    void totalChanged();
    void checkedStaffCountChanged();

protected:
    // The SettlementsStaffModel of a listed id.
    SettlementsInterface *makeItemModel(const QString &id) override;
    void runEnded() override { calcTotal(); }

private:
    // Appends one row; an approved one recomputes the total at once.
    void appendStaff(const QString &id, const QString &name, bool approved, double flatPayment);
    void setTotal(const QString &total);
    void setCheckedItems(qulonglong count);

    QString m_total;
    qulonglong m_checkedItems = 0;
    QHash<QString, double> m_flatPayments;
    QHash<QString, double> m_paychecks;
    // Totals requests are numbered; a reply older than the newest request is dropped.
    quint64 m_totalSerial = 0;
};
