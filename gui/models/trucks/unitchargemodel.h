#pragma once

#include "gui/models/pickers/chargestypecomboboxlistmodel.h"
#include "gui/models/trucks/unitchargeeditmodel.h"

#include <QDate>
#include <QString>

// One dated charge booked against a truck or a trailer: a deduction,
// reimbursement or earnings with its invoicing company, optional expense account
// and vendor. The truck and trailer editors differ only in their unit's
// collection, the key that names the unit and the right that lets a user edit;
// each names its unit id property after its unit.
class UnitChargeModel : public UnitChargeEditModel
{
    Q_OBJECT
    Q_PROPERTY(ChargesTypeComboBoxListModel *typesModel READ typesModel CONSTANT)
    Q_PROPERTY(QString recurringChargeId READ recurringChargeId NOTIFY dataChanged)
    Q_PROPERTY(QDate date READ date WRITE setDate NOTIFY dataChanged)
    Q_PROPERTY(uint type READ type WRITE setType NOTIFY typeChanged)

public:
    ChargesTypeComboBoxListModel *typesModel() const { return m_typesModel; }
    // Set only by the server: the plan that generated the charge.
    QString recurringChargeId() const { return m_recurringChargeId.text(); }
    QDate date() const { return m_date; }
    void setDate(const QDate &date);
    // A ChargesTypeComboBoxListModel::Type value.
    uint type() const { return m_type; }
    void setType(uint type);

signals:
    void typeChanged();

protected:
    // collection "trucks" or "trailers"; unitKey the body key naming the unit.
    UnitChargeModel(const QString &viewSource, const QString &collection, const QString &unitKey,
                    RightsChecker::Right editRight, QObject *parent);

protected slots:
    void clearData() override;

protected:
    void readRecord() override;
    QVariantMap body() const override;
    void saveItem() override;

private:
    ChargesTypeComboBoxListModel *m_typesModel;
    DB::ForeignKey m_recurringChargeId;
    QDate m_date;
    uint m_type = 0;
};
