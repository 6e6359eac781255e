#pragma once

#include "gui/models/tables/tablemodel.h"

// A trucks report table whose rows carry one value past their columns: the
// colour of the line's truck group, which colours the line.
class TrucksReportTableModel : public TableModel
{
    Q_OBJECT
public:
    using TableModel::TableModel;

    // The value after the row's last column as text; empty without one.
    QString rowColor(int row) const override;
};
