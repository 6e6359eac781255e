#include "gui/models/groups/truckgroupslistmodel.h"

#include "gui/models/groups/fillgrouplist.h"

TruckGroupsListModel::TruckGroupsListModel(QObject *parent)
    : MultiComboBoxModel(parent)
{
    fillGroupList(this, QStringLiteral("trucks/groups"));
}

#include "moc_truckgroupslistmodel.cpp"
