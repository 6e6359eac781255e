#include "gui/models/planning/planningcalendardaysmodel.h"

#include "core/datetime/datehelper.h"

#include <QTimer>

namespace {

constexpr int kRefreshIntervalMs = 60000;
constexpr int kDays = 8;

} // namespace

PlanningCalendarDaysModel::PlanningCalendarDaysModel(QObject *parent)
    : QAbstractListModel(parent)
    , m_timer(new QTimer(this))
{
    m_timer->setInterval(kRefreshIntervalMs);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &PlanningCalendarDaysModel::updatePartOfDay);
    initModel(0);
}

int PlanningCalendarDaysModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_days.size());
}

QVariant PlanningCalendarDaysModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_days.size())
        return {};
    const PlanningCalendarDay &day = m_days.at(index.row());
    switch (role) {
    case DayRole:
        return day.text;
    case IsCurrentDateRole:
        return day.isCurrentDate;
    default:
        return {};
    }
}

QHash<int, QByteArray> PlanningCalendarDaysModel::roleNames() const
{
    return {{DayRole, "day"}, {IsCurrentDateRole, "isCurrentDate"}};
}

void PlanningCalendarDaysModel::initModel(int weekNumber)
{
    static const char *const names[kDays] = {QT_TR_NOOP("Mon"), QT_TR_NOOP("Tue"), QT_TR_NOOP("Wed"),
                                             QT_TR_NOOP("Thu"), QT_TR_NOOP("Fri"), QT_TR_NOOP("Sat"),
                                             QT_TR_NOOP("Sun"), QT_TR_NOOP("Mon")};
    beginResetModel();
    m_days.clear();
    for (int i = 0; i < kDays; ++i) {
        const QDate today = DateHelper::currentServerDate();
        PlanningCalendarDay day;
        day.date = today.addDays(i + 7 * qint64(weekNumber) - today.dayOfWeek() + 1);
        day.text = QStringLiteral("%1 %2").arg(tr(names[i]), day.date.toString(QStringLiteral("M/d/yy")));
        day.isCurrentDate = DateHelper::currentServerDate() == day.date;
        m_days.append(day);
    }
    m_resetting = true;
    updatePartOfDay();
    m_resetting = false;
    endResetModel();
}

void PlanningCalendarDaysModel::updatePartOfDay()
{
    const QDateTime now = DateHelper::currentServerDateTime();
    const bool shown = std::any_of(m_days.cbegin(), m_days.cend(),
                                   [&now](const PlanningCalendarDay &day) { return day.date == now.date(); });
    if (!shown) {
        if (m_timer->isActive())
            refreshCurrentDate();
        m_timer->stop();
        return;
    }
    const QTime time = now.time();
    const double part = (time.hour() * 60 + time.minute()) / 1440.0;
    // The day has turned since the last update.
    if (m_partOfDay > part)
        refreshCurrentDate();
    m_partOfDay = part;
    emit partOfDayChanged();
    m_timer->start();
}

void PlanningCalendarDaysModel::refreshCurrentDate()
{
    // Days built in this reset carry fresh flags already.
    if (m_resetting)
        return;
    for (PlanningCalendarDay &day : m_days)
        day.isCurrentDate = DateHelper::currentServerDate() == day.date;
    if (!m_days.isEmpty())
        emit dataChanged(index(0), index(int(m_days.size()) - 1), {IsCurrentDateRole});
}

#include "moc_planningcalendardaysmodel.cpp"
