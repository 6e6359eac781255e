#include "gui/models/trucks/unitrecurringchargemodel.h"

#include "core/network/httpresult.h"
#include "core/settings/configurationmanager.h"
#include "gui/models/pickers/chargestypecomboboxlistmodel.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/pickers/weekdaycomboboxlistmodel.h"
#include "gui/models/trucks/unitchargemodel.h"

#include <QCoreApplication>
#include <QVariantMap>

#include <cmath>

UnitRecurringChargeModel::UnitRecurringChargeModel(const QString &viewSource, const QString &collection,
                                                   const QString &unitKey, RightsChecker::Right editRight,
                                                   const char *textContext, QObject *parent)
    : EditModel(viewSource, parent)
    , m_recurringChargeDayModel(new WeekDayComboBoxListModel(this))
    , m_recurringModel(new ComboBoxListModel(this))
    , m_typeModel(new ChargesTypeComboBoxListModel(this))
    , m_collection(collection)
    , m_unitKey(unitKey)
    , m_editRight(editRight)
{
    // The blank row is a single space, never translated.
    m_recurringModel->addItem(QStringLiteral(" "), 0);
    for (const int recurring : {Weekly, Biweekly, Monthly, Quarterly})
        m_recurringModel->addItem(recurrenceText(textContext, recurring), recurring);
}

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

void UnitRecurringChargeModel::setUnitId(const QString &id)
{
    assignIdField(m_unitId, id);
}

void UnitRecurringChargeModel::setDescription(const QString &description)
{
    assignField(m_description, description);
}

void UnitRecurringChargeModel::setInvoicingCompany(const QString &id)
{
    const DB::ForeignKey stored(id);
    if (m_invoicingCompany == stored)
        return;
    m_invoicingCompany = stored;
    emit invoicingCompanyChanged();
}

void UnitRecurringChargeModel::setAccountId(const QString &id)
{
    assignIdField(m_accountId, id);
}

void UnitRecurringChargeModel::setVendorId(const QString &id)
{
    assignIdField(m_vendorId, id);
}

void UnitRecurringChargeModel::setStartDate(const QDate &date)
{
    assignField(m_startDate, date);
}

void UnitRecurringChargeModel::setEndDate(const QDate &date)
{
    assignField(m_endDate, date);
}

void UnitRecurringChargeModel::setRate(double rate)
{
    if (m_rate == rate || std::isnan(rate))
        return;
    m_rate = rate;
    emit dataChanged();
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

uint UnitRecurringChargeModel::sentChargeDay() const
{
    return m_recurring == Weekly || m_recurring == Biweekly ? m_chargeDay : 0;
}

void UnitRecurringChargeModel::clearData()
{
    setReadOnly(!RightsChecker::instance().hasRight(m_editRight));
    m_description.clear();
    m_warning.clear();
    m_startDate = QDate();
    m_endDate = QDate();
    m_rate = 0;
    m_chargeDay = 0;
    m_type = ChargesTypeComboBoxListModel::Deduction;
    m_vendorId = {};
    m_accountId = {};
    setRecurring(0);
    setInvoicingCompany(ConfigurationManager::instance().getValue(ConfigurationManager::CompanyID).toString());
    emit dataChanged();
}

QString UnitRecurringChargeModel::path(const QString &id)
{
    return childPath(m_collection, m_unitId.text(), QStringLiteral("recurring-charges"), id,
                     tr("The recurring charge cannot be reached: its unit is not set."),
                     tr("The recurring charge cannot be reached: its record id is not valid."));
}

void UnitRecurringChargeModel::loadExisting()
{
    const QString record = path(itemId());
    if (record.isEmpty()) {
        emit loaded(false);
        return;
    }
    requestRecord(record, [this] {
        const QVariantMap &row = recordData;
        m_description = row.value(QStringLiteral("description")).toString();
        m_startDate = row.value(QStringLiteral("dateFrom")).toDate();
        m_endDate = row.value(QStringLiteral("dateTo")).toDate();
        m_rate = row.value(QStringLiteral("rate")).toDouble();
        m_chargeDay =
            UnitChargeModel::keyValue<WeekDayComboBoxListModel::WeekDay>(row.value(QStringLiteral("recurringChargeDay")));
        m_type = UnitChargeModel::keyValue<ChargesTypeComboBoxListModel::Type>(row.value(QStringLiteral("type")));
        // A reply naming another unit keeps the one the opener set.
        const DB::ForeignKey unit = UnitChargeModel::replyId(row.value(m_unitKey));
        if (unit.isValid())
            m_unitId = unit;
        // The account before the company: the page clears the account field when
        // the company changes, and that field still shows nothing at this point.
        m_accountId = UnitChargeModel::replyId(row.value(QStringLiteral("accountId")));
        m_vendorId = UnitChargeModel::replyId(row.value(QStringLiteral("vendorId")));
        setInvoicingCompany(row.value(QStringLiteral("companyId")).toString());
        setRecurring(UnitChargeModel::keyValue<Recurring>(row.value(QStringLiteral("recurring"))));
    });
}

void UnitRecurringChargeModel::saveItem()
{
    const QString collection = path(QString());
    const QString record = isNew() || collection.isEmpty() ? QString() : path(itemId());
    if (collection.isEmpty() || (!isNew() && record.isEmpty())) {
        emit saved(false);
        return;
    }
    const auto key = [](const DB::ForeignKey &id) { return QVariant::fromValue(id); };
    const QVariantMap body{
        {QStringLiteral("rate"), m_rate},
        {QStringLiteral("dateFrom"), m_startDate},
        {QStringLiteral("dateTo"), m_endDate},
        {QStringLiteral("recurring"), m_recurring},
        {QStringLiteral("recurringChargeDay"), sentChargeDay()},
        {QStringLiteral("description"), m_description},
        {QStringLiteral("type"), m_type},
        {QStringLiteral("vendorId"), key(m_vendorId)},
        {QStringLiteral("companyId"), key(m_invoicingCompany)},
        {QStringLiteral("accountId"), key(m_accountId)},
        {m_unitKey, key(m_unitId)},
    };
    sendRecord(collection, record, body);
}

#include "moc_unitrecurringchargemodel.cpp"
