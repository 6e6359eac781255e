/*
 * Keeps the calculator's stops as menu items whose text is the name, extra text the address and
 * value a `QGeoLocation`. The public add methods build that location, and the private `append()`
 * stores the row if it has an address. Adding from an address or a saved location announces a
 * route change, while the overload taking a ready location leaves that to its caller.
 */
#include "gui/models/maps/maplocationslistmodel.h"

#include <QGeoAddress>
#include <QGeoCoordinate>

MapLocationsListModel::MapLocationsListModel(QObject *parent)
    : ListMenuItemsModel(parent)
{
    // Signal to signal, so rows removed through inherited methods are announced as well.
    connect(this, &QAbstractItemModel::rowsRemoved, this, &MapLocationsListModel::locationsChanged);
}

QVariant MapLocationsListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_items.size())
        return {};
    const Item &item = m_items.at(index.row());
    switch (role) {
    case TextRole:
        return item.text.isEmpty() ? item.extraText : item.text;
    case ExtraTextRole:
        // For "Dock" at "1 Main St" the text is "Dock" and the extra text the address. Without a
        // name the address has already moved up to the text, so repeating it here would show it
        // twice.
        return item.text.isEmpty() || item.text == item.extraText ? QString() : item.extraText;
    default:
        return ListMenuItemsModel::data(index, role);
    }
}

void MapLocationsListModel::addAddress(const QString &address)
{
    QGeoAddress geoAddress;
    geoAddress.setText(address);
    QGeoLocation location;
    location.setAddress(geoAddress);
    append(QString(), address, location);
    emit locationsChanged();
}

void MapLocationsListModel::addLocation(const QString &address, const QString &city, const QString &state,
                                        const QString &zip, const QString &country, double latitude,
                                        double longitude, const QString &name, const QString &fullAddress)
{
    if (!name.isEmpty()) {
        QGeoAddress geoAddress;
        geoAddress.setStreet(address);
        geoAddress.setCity(city);
        geoAddress.setState(state);
        geoAddress.setPostalCode(zip);
        geoAddress.setCountry(country);
        QGeoLocation location;
        location.setAddress(geoAddress);
        location.setCoordinate(QGeoCoordinate(latitude, longitude));
        // The row shows `fullAddress`, while the separate parts and the coordinate travel in the
        // location.
        append(name, fullAddress, location);
    }
    emit locationsChanged();
}

// Several stops can be added this way and followed by one `locationsChanged()`, so the route is
// not recalculated for each.
void MapLocationsListModel::addLocation(const QString &name, const QString &address, const QGeoLocation &location)
{
    append(name, address, location);
}

void MapLocationsListModel::append(const QString &name, const QString &address, const QGeoLocation &location)
{
    // `data()` falls back on the address when there is no name, so a row without one could be
    // blank.
    if (address.isEmpty())
        return;
    Item item;
    item.text = name;
    item.extraText = address;
    item.value = QVariant::fromValue(location);
    appendItem(item);
}

#include "moc_maplocationslistmodel.cpp"
