#pragma once

#include "gui/models/pickers/listmenuitemsmodel.h"

#include <QGeoLocation>

// The stops of the distance calculator, in route order: free addresses and saved
// locations, each row's value the stop as a location. locationsChanged() asks
// the page to calculate the route anew; removing rows emits it too.
class MapLocationsListModel : public ListMenuItemsModel
{
    Q_OBJECT

public:
    explicit MapLocationsListModel(QObject *parent = nullptr);

    // The name, or the address when there is no name (text); the address only
    // when it says more than the name (extra text).
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // A stop known only by its address text (no coordinate).
    Q_INVOKABLE void addAddress(const QString &address);
    // A saved location; nothing is added without a name or a full address.
    Q_INVOKABLE void addLocation(const QString &address, const QString &city, const QString &state,
                                 const QString &zip, const QString &country, double latitude, double longitude,
                                 const QString &name, const QString &fullAddress);
    // Appends a stop as given; announces no change of the route.
    Q_INVOKABLE void addLocation(const QString &name, const QString &address, const QGeoLocation &location);

signals:
    void locationsChanged();

private:
    void append(const QString &name, const QString &address, const QGeoLocation &location);
};
