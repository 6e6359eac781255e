#include "gui/models/pickers/customperiodlistmodel.h"

#include "core/datetime/datehelper.h"
#include "core/settings/configurationmanager.h"

namespace {

QDate lastDayOfMonth(QDate date)
{
    return QDate(date.year(), date.month(), date.daysInMonth());
}

int firstMonthOfQuarter(int month)
{
    return 3 * ((month + 2) / 3) - 2;
}

} // namespace

CustomPeriodListModel::CustomPeriodListModel(QObject *parent)
    : ComboBoxListModel(parent)
{
    addItem(tr("This Week"), ThisWeek);
    addItem(tr("Last Week"), LastWeek);
    addItem(tr("This Month"), ThisMonth);
    addItem(tr("Last Month"), LastMonth);
    addItem(tr("This Quarter"), ThisQuarter);
    addItem(tr("Last Quarter"), LastQuarter);
    addItem(tr("Last 6 Months"), LastSixMonths);
    addItem(tr("This Year"), ThisYear);
    addItem(tr("Last Year"), LastYear);
}

void CustomPeriodListModel::setDateFrom(QDate date)
{
    if (m_dateFrom == date)
        return;
    m_dateFrom = date;
    emit dateChanged();
}

void CustomPeriodListModel::setDateTo(QDate date)
{
    if (m_dateTo == date)
        return;
    m_dateTo = date;
    emit dateChanged();
}

void CustomPeriodListModel::setCustomDate(bool on)
{
    if (m_customDate == on)
        return;
    m_customDate = on;
    if (on)
        addItem(tr("Custom"), Custom);
    emit customDateChanged();
}

void CustomPeriodListModel::setPeriod(int period)
{
    const QDate today = DateHelper::currentServerDate();
    const bool sundayWeeks =
        ConfigurationManager::instance().getValue(ConfigurationManager::OrderPlanningWeekType).toString()
        == QLatin1String("sun-sat");
    // dayOfWeek: Monday 1 .. Sunday 7.
    const int sinceWeekStart = sundayWeeks ? today.dayOfWeek() % 7 : today.dayOfWeek() - 1;
    const QDate weekStart = today.addDays(-sinceWeekStart);

    switch (period) {
    case ThisWeek:
        m_dateFrom = weekStart;
        m_dateTo = today;
        break;
    case LastWeek:
        m_dateFrom = weekStart.addDays(-7);
        m_dateTo = m_dateFrom.addDays(6);
        break;
    case ThisMonth:
        m_dateFrom = QDate(today.year(), today.month(), 1);
        m_dateTo = today;
        break;
    case LastMonth: {
        const QDate month = today.addMonths(-1);
        m_dateFrom = QDate(month.year(), month.month(), 1);
        m_dateTo = lastDayOfMonth(month);
        break;
    }
    case ThisQuarter:
        m_dateFrom = QDate(today.year(), firstMonthOfQuarter(today.month()), 1);
        m_dateTo = today;
        break;
    case LastQuarter: {
        const QDate month = today.addMonths(-3);
        m_dateFrom = QDate(month.year(), firstMonthOfQuarter(month.month()), 1);
        m_dateTo = lastDayOfMonth(m_dateFrom.addMonths(2));
        break;
    }
    case LastSixMonths:
        m_dateFrom = today.addMonths(-6);
        m_dateTo = today;
        break;
    case ThisYear:
        m_dateFrom = QDate(today.year(), 1, 1);
        m_dateTo = today;
        break;
    case LastYear:
        m_dateFrom = QDate(today.year() - 1, 1, 1);
        m_dateTo = QDate(today.year() - 1, 12, 31);
        break;
    default:
        break;
    }
    emit dateChanged();
}

#include "moc_customperiodlistmodel.cpp"
