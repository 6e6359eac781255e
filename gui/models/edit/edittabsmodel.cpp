#include "gui/models/edit/edittabsmodel.h"

#include "core/edit/edittabshelper.h"

EditTabsModel::EditTabsModel(QObject *parent)
    : ListMenuItemsModel(parent)
{
}

void EditTabsModel::addTab(const QString &id, const QString &title)
{
    Item item;
    item.id = id;
    item.text = title;
    item.checked = EditTabsHelper::instance()->isVisible(m_tableName, id);
    appendItem(item);
}

bool EditTabsModel::isVisible(const QString &id) const
{
    for (const Item &item : m_items) {
        if (item.id.compare(id, Qt::CaseInsensitive) == 0)
            return item.checked;
    }
    return false;
}

bool EditTabsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != CheckedRole || !index.isValid() || index.row() < 0 || index.row() >= m_items.size())
        return false;
    Item &item = m_items[index.row()];
    if (item.checked == value.toBool())
        return false;
    item.checked = value.toBool();
    EditTabsHelper::instance()->setVisible(m_tableName, item.id, item.checked);
    emit dataChanged(index, index, {role});
    return true;
}

#include "moc_edittabsmodel.cpp"
