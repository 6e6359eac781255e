/*
 * Presents the filters added through addFilter() as list rows whose roles give the control type,
 * the property name and the options list.
 */
#include "gui/models/dashboard/widgetfiltersmodel.h"

#include "gui/models/pickers/comboboxlistmodel.h"

WidgetFiltersModel::WidgetFiltersModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

int WidgetFiltersModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_filters.size());
}

QVariant WidgetFiltersModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_filters.size())
        return {};
    const WidgetFilter &filter = m_filters.at(index.row());
    switch (role) {
    case TypeRole: return filter.type;
    case FilterPropertyRole: return filter.filterProperty;
    // Handed out as the base list type. The row holds only a QPointer, so this is null once the
    // options list has been destroyed.
    case FilterModelRole: return QVariant::fromValue<QAbstractListModel *>(filter.filterModel.data());
    default: return {};
    }
}

QHash<int, QByteArray> WidgetFiltersModel::roleNames() const
{
    return {{TypeRole, "type"}, {FilterPropertyRole, "filterProperty"}, {FilterModelRole, "filterModel"}};
}

void WidgetFiltersModel::addFilter(int type, const QString &filterProperty, ComboBoxListModel *filterModel)
{
    if (!filterModel)
        return;
    // The new row's number is the size before the append: the third filter is announced as row 2.
    const int row = int(m_filters.size());
    beginInsertRows(QModelIndex(), row, row);
    m_filters.append(WidgetFilter{type, filterProperty, filterModel});
    endInsertRows();
}

#include "moc_widgetfiltersmodel.cpp"
