#include "gui/models/pickers/suggestionslistmodel.h"

SuggestionsListModel::SuggestionsListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

SuggestionsListModel::~SuggestionsListModel() = default;

int SuggestionsListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_items.size());
}

QVariant SuggestionsListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_items.size())
        return {};
    switch (role) {
    case TextRole: return m_items.at(index.row()).text;
    case ItemIdRole: return m_items.at(index.row()).id;
    default: return {};
    }
}

QHash<int, QByteArray> SuggestionsListModel::roleNames() const
{
    return {{TextRole, "text"}, {ItemIdRole, "itemId"}};
}

void SuggestionsListModel::addItem(const QString &id, const QString &text)
{
    const int row = int(m_items.size());
    beginInsertRows(QModelIndex(), row, row);
    m_items.append({id, text});
    endInsertRows();
}

void SuggestionsListModel::clear()
{
    if (m_items.isEmpty())
        return;
    beginRemoveRows(QModelIndex(), 0, int(m_items.size()) - 1);
    m_items.clear();
    endRemoveRows();
}

bool SuggestionsListModel::containsId(const QString &id) const
{
    for (const Item &item : m_items) {
        if (item.id == id)
            return true;
    }
    return false;
}

#include "moc_suggestionslistmodel.cpp"
