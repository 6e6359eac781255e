#pragma once

#include "gui/models/movements/movementwaypoint.h"
#include "gui/models/pickers/listmenuitemsmodel.h"

#include <QVariantList>

#include <functional>

class HttpResult;

// What the route map needs of one movement of an order: its stored route split
// into the locked part (dispatched, paid and fixed) and the editable part, the
// stored miles and tolls, and one row per location (stops checked, the via points
// between them unchecked) with the miles of the stored leg that ends there.
// load() runs the movement, waypoints and address-list requests in turn.
class MovementLocationsListModel : public ListMenuItemsModel
{
    Q_OBJECT
    Q_PROPERTY(bool saveEnabled READ saveEnabled NOTIFY loaded)
    Q_PROPERTY(bool locked READ locked NOTIFY loaded)
    Q_PROPERTY(bool hasLockedRoute READ hasLockedRoute NOTIFY locationsChanged)
    Q_PROPERTY(bool hasEditableRoute READ hasEditableRoute NOTIFY locationsChanged)
    Q_PROPERTY(uint lockedRouteId READ lockedRouteId NOTIFY loaded)
    Q_PROPERTY(QVariant editableStartWaypointId READ editableStartWaypointId NOTIFY locationsChanged)
    Q_PROPERTY(double storedDistance READ storedDistance NOTIFY locationsChanged)
    Q_PROPERTY(double storedTollDistance READ storedTollDistance NOTIFY locationsChanged)
    Q_PROPERTY(double storedTollCost READ storedTollCost NOTIFY locationsChanged)
    Q_PROPERTY(double lockedDistance READ lockedDistance NOTIFY locationsChanged)
    Q_PROPERTY(double lockedTollDistance READ lockedTollDistance NOTIFY locationsChanged)
    Q_PROPERTY(double lockedTollCost READ lockedTollCost NOTIFY locationsChanged)
    Q_PROPERTY(double editableStoredDistance READ editableStoredDistance NOTIFY locationsChanged)
    Q_PROPERTY(double editableStoredTollDistance READ editableStoredTollDistance NOTIFY locationsChanged)
    Q_PROPERTY(double editableStoredTollCost READ editableStoredTollCost NOTIFY locationsChanged)

public:
    enum MovementLocationsListModelRoles {
        DistanceRole = Qt::UserRole + 7,
    };
    Q_ENUM(MovementLocationsListModelRoles)

    explicit MovementLocationsListModel(QObject *parent);
    ~MovementLocationsListModel() override;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // A newer load drops the replies of the one it replaces. A movement that cannot
    // be read (or an id or reply order id that names none) ends with empty content,
    // still emitting loaded() and locationsChanged().
    Q_INVOKABLE void load(const QString &orderId, const QString &movementId, bool refresh);
    // The points of the locked (true) or editable route as QGeoLocation values,
    // stops with their row's address and name.
    Q_INVOKABLE QVariantList routeLocations(bool locked) const;
    // {"distance", "polyline"} per leg of the route; empty for the editable route
    // after a load with refresh, so that the map calculates it anew.
    Q_INVOKABLE QVariantList routePolylines(bool locked) const;

    // The map's miles between consecutive stops of the editable route, given to
    // the stop rows it spans when their number matches.
    void setPointsDistance(const QList<double> &list);

    bool saveEnabled() const { return m_saveEnabled; }
    bool locked() const { return m_lockedRoute.size() > 1 && m_editableRoute.size() <= 1; }
    bool hasLockedRoute() const { return m_lockedRoute.size() > 1; }
    bool hasEditableRoute() const { return m_editableRoute.size() > 1; }
    uint lockedRouteId() const { return m_movementId.toUInt() | 0x80000000u; }
    QVariant editableStartWaypointId() const;
    double storedDistance() const { return m_lockedDistance + m_editableStoredDistance; }
    double storedTollDistance() const { return m_lockedTollDistance + m_editableStoredTollDistance; }
    double storedTollCost() const { return m_lockedTollCost + m_editableStoredTollCost; }
    double lockedDistance() const { return m_lockedDistance; }
    double lockedTollDistance() const { return m_lockedTollDistance; }
    double lockedTollCost() const { return m_lockedTollCost; }
    double editableStoredDistance() const { return m_editableStoredDistance; }
    double editableStoredTollDistance() const { return m_editableStoredTollDistance; }
    double editableStoredTollCost() const { return m_editableStoredTollCost; }
    double mpG() const { return m_mpG; }
    bool isCarrier() const { return m_carrier; }
    bool editAllowed() const { return m_editAllowed; }

signals:
    void loaded();
    void locationsChanged();

private:
    void readMovement(const HttpResult &result, bool refresh);
    void readWaypoints(const HttpResult &result);
    void requestAddressList();
    void readAddressList(const HttpResult &result);
    // Ends a chain that cannot go on: no rows, no routes, nothing to save.
    void finishEmpty();
    void computeRouteMetrics(const QVariantMap &row);
    QList<MovementWaypoint> routeWaypoints(bool locked) const;
    int findLocationRow(const QGeoCoordinate &coordinate, int start) const;
    void updateSaveEnabled();
    // Sends GET path and hands its result to then, unless a newer load started meanwhile.
    void request(const QString &path, const QList<QPair<QString, QString>> &query,
                 const std::function<void(const HttpResult &)> &then);

    bool m_carrier = false;
    bool m_saveEnabled = false;
    bool m_editAllowed = false;
    bool m_movementLocked = false;
    bool m_useStoredRoute = true;
    double m_mpG = 5.5;
    double m_distance = 0;
    double m_tollDistance = 0;
    double m_tollCost = 0;
    double m_lockedDistance = 0;
    double m_lockedTollDistance = 0;
    double m_lockedTollCost = 0;
    double m_editableStoredDistance = 0;
    double m_editableStoredTollDistance = 0;
    double m_editableStoredTollCost = 0;
    QList<double> m_rowDistances;
    QList<MovementWaypoint> m_lockedRoute;
    QList<MovementWaypoint> m_editableRoute;
    QList<MovementWaypoint> m_combinedRoute;
    QString m_movementId;
    QString m_orderId;
    // Counts the load chains; a reply of an older chain is dropped.
    quint64 m_chainSerial = 0;
};
