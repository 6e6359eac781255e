#include "gui/models/pickers/suggestlocationsmodel.h"

#include "core/db/foreignkey.h"
#include "gui/models/pickers/locationsmodel.h"

namespace {

QString keyText(const QVariantMap &map, const char *key)
{
    return map.value(QString::fromLatin1(key)).toString();
}

} // namespace

SuggestLocationsModel::SuggestLocationsModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

int SuggestLocationsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant SuggestLocationsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rows.size())
        return {};
    const AddressToConfirm &row = m_rows.at(index.row());
    switch (role) {
    case NameRole: return row.title;
    case OriginalAddressRole: return row.original.fullText();
    case SuggestedLocationsModelRole:
        return row.suggestions ? QVariant::fromValue(row.suggestions) : QVariant();
    case CurrentLocationIdRole: return row.currentLocationId;
    case OriginalLocationVisibleRole: return row.originalLocationVisible;
    case SuggestedIdsRole: return row.suggestions ? row.suggestions->ids() : QStringList();
    case CreateAsEnteredRole: return row.createAsEntered;
    default: return {};
    }
}

bool SuggestLocationsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rows.size())
        return false;
    if (role != CurrentLocationIdRole && role != CreateAsEnteredRole)
        return false; // nothing else is stored
    if (data(index, role) == value)
        return false;
    AddressToConfirm &row = m_rows[index.row()];
    if (role == CurrentLocationIdRole) {
        const QString id = DB::ForeignKey(value.toString()).text();
        if (id == row.currentLocationId)
            return false;
        row.currentLocationId = id;
    } else {
        if (value.toBool() == row.createAsEntered)
            return false;
        row.createAsEntered = value.toBool();
    }
    emit dataChanged(index, index, {role});
    announceSelection();
    return true;
}

QHash<int, QByteArray> SuggestLocationsModel::roleNames() const
{
    return {
        {NameRole, "name"},
        {OriginalAddressRole, "originalAddress"},
        {SuggestedLocationsModelRole, "suggestedLocationsModel"},
        {CurrentLocationIdRole, "currentLocationId"},
        {OriginalLocationVisibleRole, "originalLocationVisible"},
        {SuggestedIdsRole, "suggestedIds"},
        {CreateAsEnteredRole, "createAsEntered"},
    };
}

void SuggestLocationsModel::addAddress(int key, const QString &name, const QVariantMap &originalAddress,
                                       const QVariantList &suggestedLocations)
{
    const int at = int(m_rows.size());
    beginInsertRows(QModelIndex(), at, at);
    AddressToConfirm row;
    row.key = key;
    row.title = name;
    row.original = AddressParts::fromMap(originalAddress);
    if (!suggestedLocations.isEmpty()) {
        row.suggestions = new LocationsModel(this);
        row.currentLocationId = DB::ForeignKey(suggestedLocations.first().toMap().value(QStringLiteral("id")).toString()).text();
        row.originalLocationVisible = findMatchingAddress(originalAddress, suggestedLocations).isEmpty();
        row.suggestions->setLocations(suggestedLocations);
    }
    m_rows.append(row);
    endInsertRows();
    announceSelection();
}

void SuggestLocationsModel::clear()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
    announceSelection();
}

QString SuggestLocationsModel::currentLocationId(int key) const
{
    for (const AddressToConfirm &row : m_rows) {
        if (row.key == key)
            return row.currentLocationId;
    }
    return {};
}

bool SuggestLocationsModel::locationsSelected() const
{
    for (const AddressToConfirm &row : m_rows) {
        if (!DB::ForeignKey(row.currentLocationId).isValid() && !row.createAsEntered)
            return false;
    }
    return true;
}

void SuggestLocationsModel::announceSelection()
{
    const bool selected = locationsSelected();
    if (selected == m_selected)
        return;
    m_selected = selected;
    emit locationsSelectedChanged();
}

QString SuggestLocationsModel::fullAddress(const QString &addr, const QString &city, const QString &state,
                                           const QString &zip, const QString &country, const QString &name)
{
    return AddressParts{name, country, city, state, zip, addr}.fullText();
}

QVariantMap findMatchingAddress(const QVariantMap &address, const QVariantList &candidates)
{
    const auto same = [](const QVariantMap &a, const QVariantMap &b, const char *key) {
        return keyText(a, key).trimmed().toLower() == keyText(b, key).trimmed().toLower();
    };
    for (const QVariant &candidate : candidates) {
        const QVariantMap map = candidate.toMap();
        if (same(map, address, "address") && same(map, address, "city") && same(map, address, "state")
            && same(map, address, "zip") && same(map, address, "country"))
            return map;
    }
    return {};
}

#include "moc_suggestlocationsmodel.cpp"
