#include "gui/models/groups/drivergroupslistmodel.h"

#include "gui/models/groups/fillgrouplist.h"

DriverGroupsListModel::DriverGroupsListModel(QObject *parent)
    : MultiComboBoxModel(parent)
{
    fillGroupList(this, QStringLiteral("drivers/groups"));
}

#include "moc_drivergroupslistmodel.cpp"
