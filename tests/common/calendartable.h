#pragma once

#include "gui/models/planning/planningcalendardaysmodel.h"
#include "gui/models/planning/planningcalendarhoursmodel.h"
#include "gui/models/planning/planningcalendaritemsmodel.h"
#include "gui/models/planning/trucksplanninglistmodel.h"
#include "gui/models/tables/tablemodel.h"

#include <QList>

// A local table with a calendar column whose bars are set directly, for page tests
// and benchmarks: the trucks planning list's day and hour models and its
// "calendarItemsModel" row role over rows held here.
class CalendarTable : public TableModel
{
    Q_OBJECT
    Q_PROPERTY(QObject *daysModel READ daysModel CONSTANT)
    Q_PROPERTY(QObject *hoursModel READ hoursModel CONSTANT)

public:
    explicit CalendarTable(QObject *parent = nullptr)
        : TableModel(parent)
        , m_days(new PlanningCalendarDaysModel(this))
        , m_hours(new PlanningCalendarHoursModel(this))
    {
    }

    QObject *daysModel() const { return m_days; }
    QObject *hoursModel() const { return m_hours; }
    PlanningCalendarDaysModel *days() const { return m_days; }
    PlanningCalendarHoursModel *hours() const { return m_hours; }

    void setItems(const QList<QList<PlanningCalendarItem>> &rows)
    {
        qDeleteAll(m_items);
        m_items.clear();
        for (const QList<PlanningCalendarItem> &items : rows) {
            auto *model = new PlanningCalendarItemsModel(this);
            model->setItems(items);
            m_items.append(model);
        }
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == TrucksPlanningListModel::CalendarItemsModelRole)
            return index.isValid() && index.row() < m_items.size() ? QVariant::fromValue<QObject *>(m_items.at(index.row()))
                                                                  : QVariant();
        return TableModel::data(index, role);
    }

    QHash<int, QByteArray> roleNames() const override
    {
        QHash<int, QByteArray> names = TableModel::roleNames();
        names.insert(TrucksPlanningListModel::CalendarItemsModelRole, "calendarItemsModel");
        return names;
    }

private:
    PlanningCalendarDaysModel *m_days;
    PlanningCalendarHoursModel *m_hours;
    QList<PlanningCalendarItemsModel *> m_items;
};
