#include "gui/models/pickers/listmenuitemsmodel.h"

ListMenuItemsModel::ListMenuItemsModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

ListMenuItemsModel::~ListMenuItemsModel() = default;

int ListMenuItemsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_items.size());
}

QVariant ListMenuItemsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_items.size())
        return {};
    const Item &item = m_items.at(index.row());
    switch (role) {
    case TextRole: return item.text;
    case ExtraTextRole: return item.extraText;
    case IdRole: return item.id;
    case CheckedRole: return item.checked;
    case CounterRole: return item.counter;
    case ValueRole: return item.value;
    default: return {};
    }
}

bool ListMenuItemsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_items.size())
        return false;
    if (data(index, role) == value || role != ExtraTextRole)
        return false;
    m_items[index.row()].extraText = value.toString();
    emit dataChanged(index, index, {ExtraTextRole});
    return true;
}

bool ListMenuItemsModel::removeRows(int row, int count, const QModelIndex &parent)
{
    // A range that does not lie wholly inside the list removes and announces nothing.
    if (count <= 0 || parent.isValid() || row < 0 || qsizetype(row) + count > m_items.size())
        return false;
    const int last = row + count - 1;
    beginRemoveRows(QModelIndex(), row, last);
    for (int i = row; i <= last; ++i) {
        if (QObject *model = m_items.at(row).itemModel)
            model->deleteLater();
        m_items.removeAt(row);
    }
    endRemoveRows();
    return true;
}

QHash<int, QByteArray> ListMenuItemsModel::roleNames() const
{
    return {
        {TextRole, "text"},       {ExtraTextRole, "extraText"}, {IdRole, "itemId"},
        {CheckedRole, "checked"}, {CounterRole, "counter"},     {ValueRole, "value"},
    };
}

QObject *ListMenuItemsModel::itemModel(const QString &id) const
{
    const int row = rowOf(id);
    return row < 0 ? nullptr : m_items.at(row).itemModel.data();
}

void ListMenuItemsModel::clearEverything()
{
    if (m_items.isEmpty())
        return;
    beginResetModel();
    for (const Item &item : std::as_const(m_items)) {
        if (item.itemModel)
            item.itemModel->deleteLater();
    }
    m_items.clear();
    endResetModel();
}

void ListMenuItemsModel::addItem(const QString &)
{
}

void ListMenuItemsModel::addAll()
{
}

void ListMenuItemsModel::check(const QString &id)
{
    setChecked(rowOf(id), true);
}

void ListMenuItemsModel::uncheck(const QString &id)
{
    setChecked(rowOf(id), false);
}

void ListMenuItemsModel::checkAll()
{
    for (int row = 0; row < m_items.size(); ++row)
        setChecked(row, true);
}

void ListMenuItemsModel::uncheckAll()
{
    for (int row = 0; row < m_items.size(); ++row)
        setChecked(row, false);
}

void ListMenuItemsModel::createItemModel(int)
{
}

QStringList ListMenuItemsModel::checkedIds() const
{
    QStringList ids;
    for (const Item &item : m_items) {
        if (item.checked)
            ids.append(item.id);
    }
    return ids;
}

QStringList ListMenuItemsModel::itemIds() const
{
    QStringList ids;
    ids.reserve(m_items.size());
    for (const Item &item : m_items)
        ids.append(item.id);
    return ids;
}

void ListMenuItemsModel::appendItem(const Item &item)
{
    const int row = int(m_items.size());
    beginInsertRows(QModelIndex(), row, row);
    m_items.append(item);
    endInsertRows();
}

int ListMenuItemsModel::rowOf(const QString &id) const
{
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        if (m_items.at(i).id == id)
            return int(i);
    }
    return -1;
}

void ListMenuItemsModel::setChecked(int row, bool checked)
{
    if (row < 0 || row >= m_items.size())
        return;
    m_items[row].checked = checked;
    const QModelIndex changed = index(row);
    emit dataChanged(changed, changed, {CheckedRole});
}

#include "moc_listmenuitemsmodel.cpp"
