#pragma once

#include <QVariantMap>

class MultiComboBoxModel;

// Adds one row of a "drivers/groups" reply to an editor's driver-group list: the
// row's "name" with its "id" as value, unchecked, unless an item with that value
// is listed already, so that fetching the groups again never doubles them.
void addDriverGroupItem(MultiComboBoxModel *driverGroupsModel, const QVariantMap &row);
