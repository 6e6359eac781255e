#include "gui/models/quickbooks/quickbooksitemsmodel.h"

QuickBooksItemsModel::QuickBooksItemsModel(int modelType, QObject *parent)
    : QAbstractListModel(parent)
    , m_modelType(modelType)
{
}

bool QuickBooksItemsModel::matches(int type, bool linked)
{
    switch (type) {
    case IQBProcessor::All:
        return true;
    case IQBProcessor::New:
        return !linked;
    case IQBProcessor::Existing:
    case IQBProcessor::CompleteOrder:
        return linked;
    default:
        return false;
    }
}

void QuickBooksItemsModel::addItem(const QString &id, const QString &name, const QString &qbListId)
{
    const int row = int(m_items.size());
    beginInsertRows(QModelIndex(), row, row);
    m_items.append({id, name, qbListId, true});
    if (qbListId.isEmpty()) {
        ++m_newCount;
        ++m_newSelectedCount;
    } else {
        ++m_existingCount;
        ++m_existingSelectedCount;
    }
    endInsertRows();
    updateLabel();
}

void QuickBooksItemsModel::clear()
{
    beginResetModel();
    m_items.clear();
    m_newCount = m_newSelectedCount = m_existingCount = m_existingSelectedCount = 0;
    endResetModel();
    updateLabel();
}

void QuickBooksItemsModel::addItems(const QList<QuickBooksItem> &items)
{
    if (items.isEmpty())
        return;
    const int first = int(m_items.size());
    beginInsertRows(QModelIndex(), first, first + int(items.size()) - 1);
    m_items.reserve(first + items.size());
    for (const QuickBooksItem &item : items) {
        m_items.append({item.id, item.name, item.qbListId, true});
        if (item.qbListId.isEmpty()) {
            ++m_newCount;
            ++m_newSelectedCount;
        } else {
            ++m_existingCount;
            ++m_existingSelectedCount;
        }
    }
    endInsertRows();
    updateLabel();
}

void QuickBooksItemsModel::rememberSelection()
{
    m_rememberedRowCount = int(m_items.size());
    m_rememberedIds.clear();
    for (const QuickBooksItem &item : std::as_const(m_items)) {
        if (item.selected)
            m_rememberedIds.insert(item.id);
    }
}

void QuickBooksItemsModel::restoreSelection()
{
    if (m_rememberedRowCount == m_rememberedIds.size())
        return;
    // One pass over the rows with a look-up in the noted ids, one change for all.
    m_newSelectedCount = 0;
    m_existingSelectedCount = 0;
    for (QuickBooksItem &item : m_items) {
        item.selected = m_rememberedIds.contains(item.id);
        if (item.selected)
            ++(item.qbListId.isEmpty() ? m_newSelectedCount : m_existingSelectedCount);
    }
    updateLabel();
    if (!m_items.isEmpty())
        emit dataChanged(index(0), index(int(m_items.size()) - 1), {SelectedRole});
}

void QuickBooksItemsModel::setType(uint type)
{
    if (IQBProcessor::Type(type) == m_type)
        return;
    m_type = IQBProcessor::Type(type);
    updateLabel();
}

void QuickBooksItemsModel::checkAll(int type)
{
    if (m_items.isEmpty() || type == IQBProcessor::None)
        return;
    bool value = false;
    for (const QuickBooksItem &item : std::as_const(m_items)) {
        if (matches(type, !item.qbListId.isEmpty())) {
            value = !item.selected;
            break;
        }
    }
    for (int row = 0; row < m_items.size(); ++row) {
        if (matches(type, !m_items.at(row).qbListId.isEmpty()))
            setData(index(row), value, SelectedRole);
    }
}

void QuickBooksItemsModel::setCheckedRange(const QModelIndexList &indexes, bool checked)
{
    if (m_items.isEmpty())
        return;
    for (const QModelIndex &item : indexes)
        setData(item, checked, SelectedRole);
}

QStringList QuickBooksItemsModel::selectedIds(IQBProcessor::Type type) const
{
    QStringList ids;
    if (type == IQBProcessor::None)
        return ids;
    for (const QuickBooksItem &item : m_items) {
        if (item.selected && matches(type, !item.qbListId.isEmpty()))
            ids.append(item.id);
    }
    return ids;
}

QMap<QString, QString> QuickBooksItemsModel::selectedListIds(IQBProcessor::Type type) const
{
    QMap<QString, QString> ids;
    if (type == IQBProcessor::None)
        return ids;
    const bool everyLinked = type == IQBProcessor::New || type == IQBProcessor::All;
    for (const QuickBooksItem &item : m_items) {
        if (!item.qbListId.isEmpty() && (everyLinked || item.selected))
            ids.insert(item.id, item.qbListId);
    }
    return ids;
}

int QuickBooksItemsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_items.size());
}

QVariant QuickBooksItemsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_items.size())
        return QVariant();
    const QuickBooksItem &item = m_items.at(index.row());
    switch (role) {
    case NameRole:
        return item.name;
    case SelectedRole:
        return item.selected;
    case QBListIdRole:
        return item.qbListId;
    default:
        return QVariant();
    }
}

bool QuickBooksItemsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Only the selected flag of a row is stored; nothing else reports a change.
    if (role != SelectedRole || !index.isValid() || index.row() >= m_items.size() || data(index, role) == value)
        return false;
    QuickBooksItem &item = m_items[index.row()];
    const bool selected = value.toBool();
    if (item.selected != selected) {
        item.selected = selected;
        int &counter = item.qbListId.isEmpty() ? m_newSelectedCount : m_existingSelectedCount;
        counter += selected ? 1 : -1;
    }
    updateLabel();
    emit dataChanged(index, index, {role});
    return true;
}

QHash<int, QByteArray> QuickBooksItemsModel::roleNames() const
{
    return {{NameRole, "name"}, {SelectedRole, "selected"}};
}

void QuickBooksItemsModel::updateLabel()
{
    const int all = m_newCount + m_existingCount;
    const int allSelected = m_newSelectedCount + m_existingSelectedCount;
    const auto counted = [](int selected, int total) { return tr("%1/%2 selected").arg(selected).arg(total); };
    switch (m_modelType) {
    case 0:
        if (m_type == IQBProcessor::None) {
            m_selectable = false;
            m_label = tr("%1 new, %2 existing").arg(m_newCount).arg(m_existingCount);
        } else if (m_type == IQBProcessor::New) {
            m_selectable = m_newCount != 0;
            m_label = counted(m_newSelectedCount, m_newCount);
        } else if (m_type == IQBProcessor::All) {
            m_selectable = all != 0;
            m_label = counted(allSelected, all);
        } else {
            m_selectable = m_existingCount != 0;
            m_label = counted(m_existingSelectedCount, m_existingCount);
        }
        break;
    case 1:
        if (m_type == IQBProcessor::None) {
            m_selectable = false;
            m_label = tr("%1 new").arg(m_newCount);
        } else {
            m_selectable = m_newCount != 0;
            m_label = counted(m_newSelectedCount, m_newCount);
        }
        break;
    case 2:
        if (m_type == IQBProcessor::Existing) {
            m_selectable = m_existingCount != 0;
            m_label = counted(m_existingSelectedCount, m_existingCount);
        } else {
            m_selectable = false;
            m_label = tr("%1 existing").arg(m_existingCount);
        }
        break;
    case 3:
        if (m_type == IQBProcessor::None) {
            m_selectable = false;
            m_label = tr("%1 not paid").arg(m_existingCount);
        } else {
            m_selectable = m_existingCount != 0;
            m_label = counted(m_existingSelectedCount, m_existingCount);
        }
        break;
    default:
        break;
    }
    emit labelChanged();
}

#include "moc_quickbooksitemsmodel.cpp"
