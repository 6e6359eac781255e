/*
 * Edits a recurring charge plan by adding dates, frequency, weekday and type to the charge fields
 * that the base class clears, reads and sends. clearData and readRecord fill the fields, and
 * body() adds them to the base's map for the save. The frequency has its own change signal and
 * goes through setRecurring, also on a reset or a load.
 */
#include "gui/models/trucks/unitrecurringchargemodel.h"

#include "gui/models/pickers/chargestypecomboboxlistmodel.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/pickers/weekdaycomboboxlistmodel.h"

#include <QCoreApplication>
#include <QVariantMap>

UnitRecurringChargeModel::UnitRecurringChargeModel(const QString &viewSource, const QString &collection,
                                                   const QString &unitKey, RightsChecker::Right editRight,
                                                   const char *textContext, QObject *parent)
    : UnitChargeEditModel(viewSource, collection, QStringLiteral("recurring-charges"), unitKey, editRight,
                          tr("The recurring charge cannot be reached: its unit is not set."),
                          tr("The recurring charge cannot be reached: its record id is not valid."), parent)
    , m_recurringChargeDayModel(new WeekDayComboBoxListModel(this))
    , m_recurringModel(new ComboBoxListModel(this))
    , m_typeModel(new ChargesTypeComboBoxListModel(this))
{
    // The blank row is a single space, never translated.
    m_recurringModel->addItem(QStringLiteral(" "), 0);
    // Each row carries its Recurring value, the same number that m_recurring holds and body()
    // sends.
    for (const int recurring : {Weekly, Biweekly, Monthly, Quarterly})
        m_recurringModel->addItem(recurrenceText(textContext, recurring), recurring);
}

// The texts stay literals in each case because only the context is known at run time; 0, the blank
// choice, falls to the default and gives an empty string.
QString UnitRecurringChargeModel::recurrenceText(const char *context, int recurring)
{
    switch (recurring) {
    case Weekly: return QCoreApplication::translate(context, "Weekly");
    case Biweekly: return QCoreApplication::translate(context, "Biweekly");
    case Monthly: return QCoreApplication::translate(context, "Monthly");
    case Quarterly: return QCoreApplication::translate(context, "Quarterly");
    default: return {};
    }
}

void UnitRecurringChargeModel::setStartDate(const QDate &date)
{
    assignField(m_startDate, date);
}

void UnitRecurringChargeModel::setEndDate(const QDate &date)
{
    assignField(m_endDate, date);
}

void UnitRecurringChargeModel::setChargeDay(uint day)
{
    assignField(m_chargeDay, day);
}

void UnitRecurringChargeModel::setRecurring(uint recurring)
{
    if (m_recurring == recurring)
        return;
    m_recurring = recurring;
    emit recurringChanged();
}

void UnitRecurringChargeModel::setType(uint type)
{
    assignField(m_type, type);
}

// The chosen day itself is kept: with day 3, a Monthly plan sends 0, and switching back to Weekly
// sends 3 again.
uint UnitRecurringChargeModel::sentChargeDay() const
{
    return m_recurring == Weekly || m_recurring == Biweekly ? m_chargeDay : 0;
}

void UnitRecurringChargeModel::clearData()
{
    clearCharge();
    m_warning.clear();
    m_startDate = QDate();
    m_endDate = QDate();
    m_chargeDay = 0;
    m_type = ChargesTypeComboBoxListModel::Deduction;
    // Goes through the setter so that recurringChanged is emitted when a frequency had been
    // chosen; dataChanged does not cover that property.
    setRecurring(0);
    setDefaultCompany();
    emit dataChanged();
}

void UnitRecurringChargeModel::readRecord()
{
    const QVariantMap &row = recordData;
    m_startDate = row.value(QStringLiteral("dateFrom")).toDate();
    m_endDate = row.value(QStringLiteral("dateTo")).toDate();
    m_chargeDay = keyValue<WeekDayComboBoxListModel::WeekDay>(row.value(QStringLiteral("recurringChargeDay")));
    m_type = keyValue<ChargesTypeComboBoxListModel::Type>(row.value(QStringLiteral("type")));
    // A reply naming another unit keeps the one the opener set.
    const DB::ForeignKey unit = replyId(row.value(unitKey()));
    // A reply without a valid unit id leaves the present one untouched.
    if (unit.isValid())
        readUnitId(unit);
    readCharge();
    setRecurring(keyValue<Recurring>(row.value(QStringLiteral("recurring"))));
}

QVariantMap UnitRecurringChargeModel::body() const
{
    // The qualified call reaches the base's version; the inserts below replace any entry it made
    // under the same key.
    QVariantMap body = UnitChargeEditModel::body();
    body.insert(QStringLiteral("dateFrom"), m_startDate);
    body.insert(QStringLiteral("dateTo"), m_endDate);
    body.insert(QStringLiteral("recurring"), m_recurring);
    body.insert(QStringLiteral("recurringChargeDay"), sentChargeDay());
    body.insert(QStringLiteral("type"), m_type);
    return body;
}

#include "moc_unitrecurringchargemodel.cpp"
