#include "gui/models/users/userrecurringchargemodel.h"

#include "core/network/httpresult.h"
#include "core/rights/rightschecker.h"
#include "gui/models/pickers/chargestypecomboboxlistmodel.h"
#include "gui/models/pickers/recurringcomboboxlistmodel.h"
#include "gui/models/pickers/weekdaycomboboxlistmodel.h"
#include "gui/models/users/userchargejson.h"

#include <QVariantMap>

#include <limits>

namespace {

// A count limit of a reply: an unsigned 32-bit number; anything outside that range reads as 0.
quint64 countLimitOf(const QVariant &value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || !(number >= 0) || number > double(std::numeric_limits<quint32>::max()))
        return 0;
    return quint64(quint32(number));
}

} // namespace

UserRecurringChargeModel::UserRecurringChargeModel(QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/UserRecurringChargePage.qml"), parent)
    , m_typeModel(new ChargesTypeComboBoxListModel(this))
    , m_deductionDayModel(new WeekDayComboBoxListModel(this))
    , m_recurringModel(new RecurringComboBoxListModel(this))
    , m_type(ChargesTypeComboBoxListModel::Deduction)
{
    m_isNumericChargeLimit.setBinding([this] { return m_countLimit.value() > 0; });
    m_isDeductionDayAvailable.setBinding([this] {
        const int recurring = m_recurring.value();
        return recurring == RecurringComboBoxListModel::Weekly || recurring == RecurringComboBoxListModel::Biweekly;
    });
    // A day chosen for one kind of schedule means nothing for the other.
    m_dayAvailabilityHandler = m_isDeductionDayAvailable.addNotifier(
        [this] { setDeductionDay(WeekDayComboBoxListModel::None); });
    // Only one limit applies: switching clears the one no longer shown.
    m_limitKindHandler = m_isNumericChargeLimit.addNotifier([this] {
        if (m_isNumericChargeLimit.value())
            setRateLimit(0);
        else
            setCountLimit(0);
    });
}

UserRecurringChargeModel::~UserRecurringChargeModel() = default;

void UserRecurringChargeModel::setDeductionDay(int day)
{
    if (m_deductionDay.value() == day)
        return;
    m_deductionDay = day;
    emit dataChanged();
}

void UserRecurringChargeModel::setRecurring(int recurring)
{
    if (m_recurring.value() == recurring)
        return;
    m_recurring = recurring;
    emit dataChanged();
}

void UserRecurringChargeModel::clearData()
{
    setReadOnly(!RightsChecker::instance().hasRight(RightsChecker::UserChargesAdd));
    m_accountId = DB::ForeignKey();
    m_chargesCodeId = DB::ForeignKey();
    m_invoicingCompanyId = DB::ForeignKey();
    m_rate = 0;
    m_startDate = QDate();
    m_endDate = QDate();
    m_description.clear();
    setCountLimit(0);
    setRateLimit(0);
    setRecurring(RecurringComboBoxListModel::None);
    setDeductionDay(WeekDayComboBoxListModel::None);
    emit dataChanged();
}

void UserRecurringChargeModel::loadExisting()
{
    setReadOnly(!RightsChecker::instance().hasRight(RightsChecker::UserChargesEdit));
    // Opened by its id alone, the record tells its user.
    const QString path = userId().isEmpty()
        ? recordPath(QStringLiteral("users/recurring-charges"))
        : childPath(QStringLiteral("users"), userId(), QStringLiteral("recurring-charges"), itemId(), tr("Not found!"),
                    tr("Not found!"));
    requestRecord({.path = path, .read = [this] { readRecord(); }});
}

void UserRecurringChargeModel::readRecord()
{
    using namespace UserChargeJson;
    m_userId = recordData.value(QStringLiteral("userId")).toString();
    m_invoicingCompanyId = recordData.value(QStringLiteral("invoicingCompanyId")).toString();
    m_chargesCodeId = recordData.value(QStringLiteral("chargesCodeId")).toString();
    m_rate = recordData.value(QStringLiteral("rate")).toDouble();
    m_description = recordData.value(QStringLiteral("description")).toString();
    m_type = enumValue<ChargesTypeComboBoxListModel::Type>(recordData.value(QStringLiteral("type")));
    m_accountId = unsignedId(recordData.value(QStringLiteral("accountId")));
    // The count after the amount: a count above 0 turns the limit numeric and clears the amount.
    setRateLimit(recordData.value(QStringLiteral("rateLimit")).toDouble());
    setCountLimit(countLimitOf(recordData.value(QStringLiteral("countLimit"))));
    m_startDate = recordData.value(QStringLiteral("dateFrom")).toDate();
    m_endDate = recordData.value(QStringLiteral("dateTo")).toDate();
    // The day after the schedule, so the reset that a new schedule causes comes first.
    setRecurring(enumValue<RecurringComboBoxListModel::Recurring>(recordData.value(QStringLiteral("recurring"))));
    setDeductionDay(enumValue<WeekDayComboBoxListModel::WeekDay>(recordData.value(QStringLiteral("deductionDay"))));
}

void UserRecurringChargeModel::saveItem()
{
    using namespace UserChargeJson;
    const auto key = [](const DB::ForeignKey &id) { return QVariant::fromValue(id); };
    const QVariantMap body{
        {QStringLiteral("invoicingCompanyId"), key(m_invoicingCompanyId)},
        {QStringLiteral("chargesCodeId"), key(m_chargesCodeId)},
        {QStringLiteral("description"), m_description},
        {QStringLiteral("rate"), m_rate},
        {QStringLiteral("userId"), key(m_userId)},
        {QStringLiteral("type"), enumKey<ChargesTypeComboBoxListModel::Type>(m_type)},
        {QStringLiteral("accountId"), key(m_accountId)},
        {QStringLiteral("dateFrom"), m_startDate},
        {QStringLiteral("dateTo"), m_endDate},
        {QStringLiteral("recurring"), enumKey<RecurringComboBoxListModel::Recurring>(m_recurring.value())},
        {QStringLiteral("deductionDay"), enumKey<WeekDayComboBoxListModel::WeekDay>(m_deductionDay.value())},
        {QStringLiteral("countLimit"), m_countLimit.value()},
        {QStringLiteral("rateLimit"), m_rateLimit.value()},
    };
    sendChildRecord(QStringLiteral("users"), userId(), QStringLiteral("recurring-charges"), body,
                    tr("The recurring charge has no user."), tr("The item was not loaded. Reload it before saving."));
}

#include "moc_userrecurringchargemodel.cpp"
