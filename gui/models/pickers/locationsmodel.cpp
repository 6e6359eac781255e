#include "gui/models/pickers/locationsmodel.h"

LocationsModel::LocationsModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

int LocationsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant LocationsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rows.size())
        return {};
    const SuggestedLocation &row = m_rows.at(index.row());
    switch (role) {
    case NameRole: return row.place.name;
    case FullAddressRole: return QStringLiteral("ID: %1, %2").arg(row.id, row.place.fullText());
    case IdRole: return row.id;
    default: return {};
    }
}

bool LocationsModel::setData(const QModelIndex &, const QVariant &, int)
{
    return false;
}

QHash<int, QByteArray> LocationsModel::roleNames() const
{
    return {{NameRole, "name"}, {FullAddressRole, "fullAddress"}, {IdRole, "id"}};
}

void LocationsModel::setLocations(const QVariantList &locations)
{
    beginResetModel();
    m_rows.clear();
    for (const QVariant &element : locations) {
        const QVariantMap map = element.toMap();
        const uint id = map.value(QStringLiteral("id")).toUInt();
        m_rows.append({id ? QString::number(id) : QString(), AddressParts::fromMap(map)});
    }
    endResetModel();
}

QStringList LocationsModel::ids() const
{
    QStringList list;
    for (const SuggestedLocation &row : m_rows)
        list.append(row.id);
    return list;
}

#include "moc_locationsmodel.cpp"
