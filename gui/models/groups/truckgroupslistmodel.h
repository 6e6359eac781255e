#pragma once

#include "gui/models/pickers/multicomboboxmodel.h"

// The truck groups of "trucks/groups" as a multi-select filter, filled once, as soon
// as the reply arrives; a new list needs a new object.
class TruckGroupsListModel : public MultiComboBoxModel
{
    Q_OBJECT

public:
    explicit TruckGroupsListModel(QObject *parent = nullptr);
};
