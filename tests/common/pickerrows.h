#pragma once

#include "gui/models/pickers/comboboxlistmodel.h"

#include <QAbstractItemModel>
#include <QStringList>

// The rows of a picker as "text=value", in their order.
inline QStringList rowsOf(const QAbstractItemModel &model)
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row, 0);
        rows.append(index.data(ComboBoxListModel::TextRole).toString() + QLatin1Char('=')
                    + index.data(ComboBoxListModel::ValueRole).toString());
    }
    return rows;
}
