#include "gui/models/pickers/comboboxlistmodel.h"

ComboBoxListModel::ComboBoxListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

int ComboBoxListModel::rowCount(const QModelIndex &) const
{
    return int(m_items.size());
}

QVariant ComboBoxListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_items.size())
        return {};
    const Item &item = m_items.at(index.row());
    switch (role) {
    case NameRole: return item.name;
    case ValueRole: return item.value;
    case ColorRole: return item.color;
    case ExtraDataRole: return item.extraData;
    default: return {};
    }
}

QHash<int, QByteArray> ComboBoxListModel::roleNames() const
{
    return {
        {NameRole, "name"},
        {ValueRole, "value"},
        {ColorRole, "color"},
        {ExtraDataRole, "extraData"},
    };
}

void ComboBoxListModel::addItem(const QString &name, const QVariant &value, const QString &color,
                                const QVariant &extraData)
{
    if (name.isEmpty())
        return;
    const Item item{name, value, color, extraData};
    if (m_items.contains(item))
        return;
    const int row = int(m_items.size());
    beginInsertRows(QModelIndex(), row, row);
    m_items.append(item);
    endInsertRows();
}

void ComboBoxListModel::clear()
{
    beginResetModel();
    m_items.clear();
    endResetModel();
}
