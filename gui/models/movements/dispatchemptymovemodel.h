#pragma once

#include "core/db/foreignkey.h"
#include "gui/models/edit/editmodel.h"
#include "gui/models/movements/movementroutedata.h"

#include <QDateTime>

class ComboBoxListModel;
class DriverGroupsLoader;
class HttpResult;
class MultiComboBoxModel;
class QAbstractListModel;

// Adds an empty move after a movement of an order: the movement's truck drives
// on without freight to a chosen destination, possibly dropping its trailer
// there or picking another one up. The distance is measured for the chosen
// destination; only the newest measurement of the same route counts.
class DispatchEmptyMoveModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(MultiComboBoxModel *driverGroupsModel READ driverGroupsModel CONSTANT)
    Q_PROPERTY(QAbstractListModel *trucksModel READ trucksModel CONSTANT)
    Q_PROPERTY(QDateTime endDate READ endDate WRITE setEndDate NOTIFY dataChanged)
    Q_PROPERTY(QDateTime startDate READ startDate WRITE setStartDate NOTIFY dataChanged)
    Q_PROPERTY(QString destinationId READ destinationId WRITE setDestinationId NOTIFY destinationChanged)
    Q_PROPERTY(QString newTrailerId READ newTrailerId WRITE setNewTrailerId NOTIFY dataChanged)
    Q_PROPERTY(QString truckId READ truckId WRITE setTruckId NOTIFY truckIdChanged)
    Q_PROPERTY(QString trailerId READ trailerId WRITE setTrailerId NOTIFY dataChanged)
    Q_PROPERTY(QString originId READ originId WRITE setOriginId NOTIFY dataChanged)
    Q_PROPERTY(QString destinationFullLocationName READ destinationFullLocationName WRITE
                   setDestinationFullLocationName NOTIFY fullLocationNameChanged)
    Q_PROPERTY(uint orderId READ orderId WRITE setOrderId NOTIFY dataChanged)
    Q_PROPERTY(uint movementId READ movementId WRITE setMovementId NOTIFY dataChanged)
    Q_PROPERTY(double distance READ distance WRITE setDistance NOTIFY distanceChanged)
    Q_PROPERTY(bool dropAndHookTrailer READ dropAndHookTrailer WRITE setDropAndHookTrailer NOTIFY dataChanged)
    Q_PROPERTY(bool dropTrailerEnabled READ dropTrailerEnabled WRITE setDropTrailerEnabled NOTIFY
                   dropTrailerEnabledChanged)
    Q_PROPERTY(bool distanceCalculating READ distanceCalculating NOTIFY distanceCalculatingChanged)

public:
    explicit DispatchEmptyMoveModel(QObject *parent = nullptr);
    ~DispatchEmptyMoveModel() override;

    MultiComboBoxModel *driverGroupsModel() const { return m_driverGroupsModel; }
    QAbstractListModel *trucksModel() const;
    QDateTime endDate() const { return m_endDate; }
    QDateTime startDate() const { return m_startDate; }
    QString destinationId() const { return m_destinationId.text(); }
    QString newTrailerId() const { return m_newTrailerId.text(); }
    QString truckId() const { return m_truckId.text(); }
    QString trailerId() const { return m_trailerId.text(); }
    QString originId() const { return m_originId.text(); }
    QString destinationFullLocationName() const { return m_destinationFullLocationName; }
    uint orderId() const { return m_orderId; }
    uint movementId() const { return m_movementId; }
    double distance() const { return m_distance; }
    bool dropAndHookTrailer() const { return m_dropAndHookTrailer; }
    bool dropTrailerEnabled() const { return m_dropTrailerEnabled; }
    bool distanceCalculating() const { return m_distanceCalculating; }

    void setEndDate(const QDateTime &date);
    void setStartDate(const QDateTime &date);
    void setDestinationId(const QString &id);
    void setNewTrailerId(const QString &id);
    // Measures the distance again for the new truck.
    void setTruckId(const QString &id);
    void setTrailerId(const QString &id);
    void setOriginId(const QString &id);
    void setDestinationFullLocationName(const QString &name);
    void setOrderId(uint id);
    void setMovementId(uint id);
    void setDistance(double distance);
    void setDropAndHookTrailer(bool drop);
    void setDropTrailerEnabled(bool enabled);

    // The page chose a destination: measures the way there and decides whether
    // a trailer may be dropped at it.
    Q_INVOKABLE void addDestinationInfo(const QString &fullAddress, bool dropAndHook);

signals:
    void truckIdChanged();
    void dropTrailerEnabledChanged();
    void destinationChanged();
    void distanceChanged();
    void distanceCalculatingChanged();
    void fullLocationNameChanged();

protected slots:
    void clearData() override;
    void loadNew() override;
    void saveItem() override;

private:
    void loadNewEmptyMoveInfo();
    void processNewEmptyMoveInfo(const HttpResult &result);
    void calculateDistance();
    void processDistance(quint64 request, const DB::ForeignKey &origin, const DB::ForeignKey &destination,
                         const DB::ForeignKey &truck, const HttpResult &result);
    void storeDistance(double distance);
    void setDistanceCalculating(bool calculating);
    QString movementPath(const QString &action) const;

    MultiComboBoxModel *m_driverGroupsModel;
    ComboBoxListModel *m_trucksModel;
    DriverGroupsLoader *m_groupsLoader;
    QDateTime m_endDate;
    QDateTime m_startDate;
    DB::ForeignKey m_destinationId;
    DB::ForeignKey m_newTrailerId;
    DB::ForeignKey m_truckId;
    DB::ForeignKey m_trailerId;
    DB::ForeignKey m_originId;
    QString m_destinationFullLocationName;
    uint m_orderId = 0;
    uint m_movementId = 0;
    double m_distance = 0;
    bool m_dropAndHookTrailer = false;
    bool m_dropTrailerEnabled = false;
    bool m_distanceCalculating = false;
    MovementRouteData m_route;
    quint64 m_distanceRequest = 0;
};
