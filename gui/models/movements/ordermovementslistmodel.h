#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QPointer>

class MovementLocationsListModel;
class MovementWaypointsListModel;

// One row per movement of an order, as the order's route map shows them: the
// movement's miles and tolls, the per-stop miles the map last reported, and the
// movement's locations and stops models (owned here, replaced by every load).
struct MovementListRow
{
    uint movementId = 0;
    double distance = 0;
    double tollDistance = 0;
    double tollCost = 0;
    bool locked = false;
    QList<double> pointsDistance;
    QPointer<MovementWaypointsListModel> waypointsModel;
    // Whether this row's locations have arrived since the load (each counts once).
    bool arrived = false;
};

// The movements of one order for its route map, with the order's totals and the
// trucks' average fuel economy. A load stays inside one model reset until every
// movement has reported, then emits dataChanged() and loaded().
class OrderMovementsListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(double totalDistance READ totalDistance NOTIFY dataChanged)
    Q_PROPERTY(double totalTollDistance READ totalTollDistance NOTIFY dataChanged)
    Q_PROPERTY(double totalTollCost READ totalTollCost NOTIFY dataChanged)
    Q_PROPERTY(double averageMpG READ averageMpG NOTIFY loaded)
    Q_PROPERTY(bool carrierMode READ carrierMode NOTIFY loaded)
    Q_PROPERTY(bool saveEnabled READ saveEnabled NOTIFY loaded)
    Q_PROPERTY(uint orderId READ orderId WRITE setOrderId NOTIFY dataChanged)

public:
    enum OrderMovementsListModelRoles {
        MovementIdRole = Qt::UserRole + 1,
        DistanceRole,
        TollDistanceRole,
        TollCostRole,
        PointsDistanceRole,
        LocationsModelRole,
        WaypointsModelRole,
        MpGRole,
        LockedRole,
    };
    Q_ENUM(OrderMovementsListModelRoles)

    explicit OrderMovementsListModel(QObject *parent = nullptr);
    ~OrderMovementsListModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Only the distance and the two toll roles are written.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE void load(const QList<uint> &list, bool refresh);
    Q_INVOKABLE void setPointsDistance(const QModelIndex &index, const QList<double> &list);

    double totalDistance() const;
    double totalTollDistance() const;
    double totalTollCost() const;
    double averageMpG() const;
    bool carrierMode() const;
    bool saveEnabled() const;
    uint orderId() const { return m_orderId; }
    void setOrderId(uint orderId);

signals:
    void loaded();
    void dataChanged();

private:
    MovementLocationsListModel *locationsOf(const MovementListRow &row) const;
    void updateRow(MovementLocationsListModel *locations, qsizetype expected);

    QList<MovementListRow> m_rows;
    uint m_orderId = 0;
    int m_arrived = 0;
    bool m_resetOpen = false;
};
