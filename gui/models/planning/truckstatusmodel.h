#pragma once

#include "gui/models/pickers/multicomboboxmodel.h"

// The truck status filter of the planning board: trucks on an order that is
// Assigned, In Progress or Delivered on the current day.
class TruckStatusModel : public MultiComboBoxModel
{
    Q_OBJECT
public:
    explicit TruckStatusModel(QObject *parent = nullptr);
};
