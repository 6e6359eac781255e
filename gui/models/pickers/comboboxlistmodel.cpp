#include "gui/models/pickers/comboboxlistmodel.h"

namespace {

// The kinds a page script tells apart with ===.
enum class ScriptKind { Undefined, Null, Number, Text, Boolean, Other };

ScriptKind scriptKind(const QVariant &value)
{
    if (!value.isValid())
        return ScriptKind::Undefined;
    switch (value.metaType().id()) {
    case QMetaType::Nullptr:
        return ScriptKind::Null;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return ScriptKind::Number;
    case QMetaType::QString:
        return ScriptKind::Text;
    case QMetaType::Bool:
        return ScriptKind::Boolean;
    default:
        return ScriptKind::Other;
    }
}

// QVariant's == converts between numbers, texts and booleans; a choice list must not.
bool strictlyEqual(const QVariant &a, const QVariant &b)
{
    const ScriptKind kind = scriptKind(a);
    if (kind != scriptKind(b))
        return false;
    switch (kind) {
    case ScriptKind::Undefined:
    case ScriptKind::Null:
        return true;
    case ScriptKind::Number:
        return a.toDouble() == b.toDouble();
    case ScriptKind::Text:
        return a.toString() == b.toString();
    case ScriptKind::Boolean:
        return a.toBool() == b.toBool();
    case ScriptKind::Other:
        return a.metaType() == b.metaType() && a == b;
    }
    return false;
}

} // namespace

ComboBoxListModel::ComboBoxListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

int ComboBoxListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_items.size());
}

QVariant ComboBoxListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_items.size())
        return {};
    const Item &item = m_items.at(index.row());
    switch (role) {
    case TextRole: return item.name;
    case ValueRole: return item.value;
    case TextColorRole: return item.color;
    case ExtraDataRole: return item.extraData;
    default: return {};
    }
}

bool ComboBoxListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (data(index, role) == value)
        return false;
    if (role != TextRole || !index.isValid() || index.row() >= m_items.size())
        return false;
    m_items[index.row()].name = value.toString();
    emit dataChanged(index, index, {TextRole});
    return true;
}

QHash<int, QByteArray> ComboBoxListModel::roleNames() const
{
    return {
        {TextRole, "text"},
        {ValueRole, "value"},
        {TextColorRole, "color"},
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

void ComboBoxListModel::insertItem(int index, const QString &name, const QVariant &value, const QString &color,
                                   const QVariant &extraData)
{
    const int row = qBound(0, index, int(m_items.size()));
    beginInsertRows(QModelIndex(), row, row);
    m_items.insert(row, Item{name, value, color, extraData});
    endInsertRows();
}

void ComboBoxListModel::removeItem(const QVariant &value)
{
    if (!value.isValid())
        return;
    const int row = indexOfValue(value);
    if (row < 0)
        return;
    beginResetModel();
    m_items.removeAt(row);
    endResetModel();
}

void ComboBoxListModel::clear()
{
    beginResetModel();
    m_items.clear();
    endResetModel();
}

void ComboBoxListModel::resetItems(const QList<Item> &items)
{
    beginResetModel();
    m_items = items;
    endResetModel();
}

int ComboBoxListModel::indexOfValue(const QVariant &value) const
{
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        if (strictlyEqual(m_items.at(i).value, value))
            return int(i);
    }
    return -1;
}

#include "moc_comboboxlistmodel.cpp"
