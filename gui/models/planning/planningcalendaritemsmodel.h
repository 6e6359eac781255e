#pragma once

#include "core/planning/planningcalendaritem.h"

#include <QAbstractListModel>
#include <QList>

// The bars of one truck row of the planning calendar, set once from the row's
// "calendarItems". Also a meta-type, so a row role can carry it to the delegates.
class PlanningCalendarItemsModel : public QAbstractListModel
{
    Q_OBJECT
public:
    using PlanningCalendarItem = ::PlanningCalendarItem;

    enum Roles {
        ItemIdRole = Qt::UserRole + 1,
        TableNameRole,
        TitleRole,
        ItemColorRole,
        ToolTipValueRole,
        OrderEventRole,
        PickupDelayRole,
        DeliveryDelayRole,
        PickupOverlapRole,
        DeliveryOverlapRole,
        ParentIdRole,
        ParentPropertyRole,
    };

    explicit PlanningCalendarItemsModel(QObject *parent = nullptr);
    // A model with the source's parent and list.
    PlanningCalendarItemsModel(const PlanningCalendarItemsModel &other);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Replaces the whole list in one model reset.
    void setItems(QList<PlanningCalendarItem> items);
    const QList<PlanningCalendarItem> &items() const { return m_items; }

private:
    QList<PlanningCalendarItem> m_items;
};

Q_DECLARE_METATYPE(PlanningCalendarItemsModel)
