#pragma once

#include "gui/models/pickers/multicomboboxmodel.h"

// The driver groups of "drivers/groups" as a multi-select filter, filled once, as soon
// as the reply arrives; a new list needs a new object.
class DriverGroupsListModel : public MultiComboBoxModel
{
    Q_OBJECT

public:
    explicit DriverGroupsListModel(QObject *parent = nullptr);
};
