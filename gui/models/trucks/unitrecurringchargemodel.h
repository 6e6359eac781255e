#pragma once

#include "gui/models/pickers/chargestypecomboboxlistmodel.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/pickers/weekdaycomboboxlistmodel.h"
#include "gui/models/trucks/unitchargeeditmodel.h"

#include <QDate>
#include <QString>

// The plan from which the server makes a truck's or a trailer's charges: type,
// amount, frequency, for weekly and biweekly plans the weekday, start and
// optional end date, description, invoicing company, optional expense account
// and vendor. The truck and trailer editors differ only in their unit's
// collection, the key naming the unit, the right that lets a user edit and the
// name of their unit id property.
class UnitRecurringChargeModel : public UnitChargeEditModel
{
    Q_OBJECT
    Q_PROPERTY(WeekDayComboBoxListModel *recurringChargeDayModel READ recurringChargeDayModel CONSTANT)
    Q_PROPERTY(ComboBoxListModel *recurringModel READ recurringModel CONSTANT)
    Q_PROPERTY(ChargesTypeComboBoxListModel *typeModel READ typeModel CONSTANT)
    Q_PROPERTY(QString warning READ warning NOTIFY loaded)
    Q_PROPERTY(QDate startDate READ startDate WRITE setStartDate NOTIFY dataChanged)
    Q_PROPERTY(QDate endDate READ endDate WRITE setEndDate NOTIFY dataChanged)
    Q_PROPERTY(uint chargeDay READ chargeDay WRITE setChargeDay NOTIFY dataChanged)
    Q_PROPERTY(uint recurring READ recurring WRITE setRecurring NOTIFY recurringChanged)
    Q_PROPERTY(uint type READ type WRITE setType NOTIFY dataChanged)

public:
    // How often a charge is made; 0 stands for none chosen. Not the general
    // recurrence picker's list: here 4 is Quarterly.
    enum Recurring {
        Weekly = 1,
        Biweekly = 2,
        Monthly = 3,
        Quarterly = 4,
    };
    Q_ENUM(Recurring)

    WeekDayComboBoxListModel *recurringChargeDayModel() const { return m_recurringChargeDayModel; }
    ComboBoxListModel *recurringModel() const { return m_recurringModel; }
    ChargesTypeComboBoxListModel *typeModel() const { return m_typeModel; }

    // Emptied on every load; the page shows it when it holds a text.
    QString warning() const { return m_warning; }
    QDate startDate() const { return m_startDate; }
    void setStartDate(const QDate &date);
    QDate endDate() const { return m_endDate; }
    void setEndDate(const QDate &date);
    // A WeekDayComboBoxListModel::WeekDay value, sent only for weekly and biweekly plans.
    uint chargeDay() const { return m_chargeDay; }
    void setChargeDay(uint day);
    // A Recurring value or 0.
    uint recurring() const { return m_recurring; }
    void setRecurring(uint recurring);
    // A ChargesTypeComboBoxListModel::Type value.
    uint type() const { return m_type; }
    void setType(uint type);

    // The weekday the save sends: the chosen one for weekly and biweekly plans, else 0.
    uint sentChargeDay() const;

    // "Weekly", "Biweekly", "Monthly", "Quarterly"; empty for any other value.
    // context: the translation context of the texts.
    static QString recurrenceText(const char *context, int recurring);

signals:
    void recurringChanged();

protected:
    // textContext: the translation context of the frequency texts.
    UnitRecurringChargeModel(const QString &viewSource, const QString &collection, const QString &unitKey,
                             RightsChecker::Right editRight, const char *textContext, QObject *parent);

protected slots:
    void clearData() override;

protected:
    void readRecord() override;
    QVariantMap body() const override;

private:
    WeekDayComboBoxListModel *m_recurringChargeDayModel;
    ComboBoxListModel *m_recurringModel;
    ChargesTypeComboBoxListModel *m_typeModel;
    QString m_warning;
    QDate m_startDate;
    QDate m_endDate;
    uint m_chargeDay = 0;
    uint m_recurring = 0;
    uint m_type = 1;
};
