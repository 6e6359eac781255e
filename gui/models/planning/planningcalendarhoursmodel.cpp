#include "gui/models/planning/planningcalendarhoursmodel.h"

#include "gui/models/pickers/comboboxlistmodel.h"

PlanningCalendarHoursModel::PlanningCalendarHoursModel(QObject *parent)
    : QAbstractListModel(parent)
    , m_timeIntervalModel(new ComboBoxListModel(this))
{
    m_timeIntervalModel->addItem(tr("24 hours"), int(TwentyFourHours));
    m_timeIntervalModel->addItem(tr("12 hours"), int(TwelveHours));
    m_timeIntervalModel->addItem(tr("8 hours"), int(EightHours));
    m_timeIntervalModel->addItem(tr("2 hours"), int(TwoHours));
}

int PlanningCalendarHoursModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_hours.size());
}

QVariant PlanningCalendarHoursModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_hours.size() || role != HourRole)
        return {};
    return m_hours.at(index.row());
}

QHash<int, QByteArray> PlanningCalendarHoursModel::roleNames() const
{
    return {{HourRole, "hour"}};
}

void PlanningCalendarHoursModel::initModel(int timeInterval)
{
    beginResetModel();
    m_hours.clear();
    // A value the board does not offer is drawn as whole days.
    const bool known = timeInterval == TwelveHours || timeInterval == EightHours || timeInterval == TwoHours;
    m_timeInterval = known ? timeInterval : TwentyFourHours;
    if (known) {
        const int step = 24 / timeInterval;
        for (int hour = step; hour < 24; hour += step)
            m_hours.append(QStringLiteral("%1:00").arg(hour, 2, 10, QLatin1Char('0')));
    }
    endResetModel();
}

#include "moc_planningcalendarhoursmodel.cpp"
