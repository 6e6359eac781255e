/*
 * Declares the editing state of a movement and how it is announced. Most values share the
 * dataChanged signal of the notify declarations, while origin, distance, its calculating flag and
 * the trailer have signals of their own. The base class drives the protected load and save slots;
 * the private functions carry a load or a measurement through to the fields. Some fields are
 * edited and sent back, others are only found by a load.
 */
#pragma once

#include "core/db/foreignkey.h"
#include "gui/models/edit/editmodel.h"
#include "gui/models/movements/movementroutedata.h"

class DriverGroupsLoader;
class HttpResult;
// A forward declaration is enough here, although the class is a property type: the moc file is
// included at the end of the .cpp, where the full type is known.
class MultiComboBoxModel;

// The editor of one movement of an order: its gross pay, distance, origin,
// coordinator, drivers or carrier, trailer and driver groups. A changed origin
// measures the distance again; only the newest measurement of the same two
// locations is kept, and its route goes out with the save.
class OrderMovementModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(MultiComboBoxModel *driverGroupsModel READ driverGroupsModel CONSTANT)
    Q_PROPERTY(QString orderId READ orderId WRITE setOrderId NOTIFY dataChanged)
    Q_PROPERTY(QString driverId READ driverId WRITE setDriverId NOTIFY dataChanged)
    Q_PROPERTY(QString coDriverId READ coDriverId WRITE setCoDriverId NOTIFY dataChanged)
    Q_PROPERTY(QString carrierId READ carrierId WRITE setCarrierId NOTIFY dataChanged)
    Q_PROPERTY(QString trailerId READ trailerId WRITE setTrailerId NOTIFY trailerIdChanged)
    Q_PROPERTY(QString coordinatorId READ coordinatorId WRITE setCoordinatorId NOTIFY dataChanged)
    Q_PROPERTY(QString destinationId READ destinationId NOTIFY dataChanged)
    Q_PROPERTY(QString initOriginId READ initOriginId NOTIFY dataChanged)
    Q_PROPERTY(QString originId READ originId WRITE setOriginId NOTIFY originIdChanged)
    Q_PROPERTY(double distance READ distance WRITE setDistance NOTIFY distanceChanged)
    Q_PROPERTY(double targetCost READ targetCost WRITE setTargetCost NOTIFY dataChanged)
    Q_PROPERTY(bool driverSettlementGenerated READ driverSettlementGenerated NOTIFY dataChanged)
    Q_PROPERTY(bool coDriverSettlementGenerated READ coDriverSettlementGenerated NOTIFY dataChanged)
    Q_PROPERTY(bool carrierSettlementGenerated READ carrierSettlementGenerated NOTIFY dataChanged)
    Q_PROPERTY(bool distanceCalculating READ distanceCalculating WRITE setDistanceCalculating NOTIFY
                   distanceCalculatingChanged)
    Q_PROPERTY(bool editOriginEnabled READ editOriginEnabled NOTIFY dataChanged)
    Q_PROPERTY(bool carrierConnected READ carrierConnected NOTIFY dataChanged)
    Q_PROPERTY(bool isOldOrder READ isOldOrder WRITE setIsOldOrder NOTIFY dataChanged)
    Q_PROPERTY(bool powerOnly READ powerOnly WRITE setPowerOnly NOTIFY dataChanged)
    Q_PROPERTY(bool isLtlOrder READ isLtlOrder WRITE setIsLtlOrder NOTIFY dataChanged)
    Q_PROPERTY(bool trailerNotRequired READ trailerNotRequired CONSTANT)
    Q_PROPERTY(bool driverNotRequired READ driverNotRequired CONSTANT)

public:
    explicit OrderMovementModel(QObject *parent = nullptr);
    ~OrderMovementModel() override;

    MultiComboBoxModel *driverGroupsModel() const { return m_driverGroupsModel; }
    QString orderId() const { return m_orderId.text(); }
    QString driverId() const { return m_driverId.text(); }
    QString coDriverId() const { return m_coDriverId.text(); }
    QString carrierId() const { return m_carrierId.text(); }
    QString trailerId() const { return m_trailerId.text(); }
    QString coordinatorId() const { return m_coordinatorId.text(); }
    QString destinationId() const { return m_destinationId.text(); }
    // The origin as the last load read it; it differs from originId() once another origin has been
    // chosen.
    QString initOriginId() const { return m_initOriginId.text(); }
    QString originId() const { return m_originId.text(); }
    double distance() const { return m_distance; }
    double targetCost() const { return m_targetCost; }
    bool driverSettlementGenerated() const { return m_driverSettlementGenerated; }
    bool coDriverSettlementGenerated() const { return m_coDriverSettlementGenerated; }
    bool carrierSettlementGenerated() const { return m_carrierSettlementGenerated; }
    bool distanceCalculating() const { return m_distanceCalculating; }
    bool editOriginEnabled() const { return m_editOriginEnabled; }
    bool carrierConnected() const { return m_carrierConnected; }
    bool isOldOrder() const { return m_isOldOrder; }
    bool powerOnly() const { return m_powerOnly; }
    bool isLtlOrder() const { return m_isLtlOrder; }
    bool trailerNotRequired() const { return m_trailerNotRequired; }
    bool driverNotRequired() const { return m_driverNotRequired; }

    void setOrderId(const QString &id);
    void setDriverId(const QString &id);
    void setCoDriverId(const QString &id);
    void setCarrierId(const QString &id);
    void setTrailerId(const QString &id);
    void setCoordinatorId(const QString &id);
    // Measures the distance from the new origin to the destination.
    void setOriginId(const QString &id);
    // Ignores NaN and infinity and keeps the present miles.
    void setDistance(double distance);
    void setTargetCost(double cost);
    // Besides being writable as a property, the flag is set by setOriginId and cleared when the
    // awaited reply arrives or a load takes over.
    void setDistanceCalculating(bool calculating);
    void setIsOldOrder(bool old);
    void setPowerOnly(bool powerOnly);
    void setIsLtlOrder(bool ltl);

    // Whether the movement's drivers and carrier, and its trailer, are the order's
    // current ones, as the last load found.
    Q_INVOKABLE bool changeDrivers() const { return m_changeDrivers; }
    // Holds in each case where changeDrivers() does, but not the other way round, since drivers
    // also need a movement without an end stop.
    Q_INVOKABLE bool changeTrailer() const { return m_changeTrailer; }

    // A settlement covers a part of the movement unless it has none (id 0) or
    // its skip mark is exactly "NoSkip".
    static bool isSettlementGenerated(const QString &skipMark, qint64 settlementId);

signals:
    // Emitted by setOriginId after the old distance is reset and any measurement has begun, and
    // once more after a load.
    void originIdChanged();
    // Emitted only when the value really differs, so a measurement that finds the same miles as
    // before is silent.
    void distanceChanged();
    void distanceCalculatingChanged();
    void trailerIdChanged();

protected slots:
    // Fetches only the driver groups, as a new item has no record to read.
    void loadNew() override;
    void loadExisting() override;
    void saveItem() override;

private:
    void loadMovement();
    void processMovement();
    // Receives the counter value and both ends as they were when the request was posted, and
    // compares them with the present ones before it takes anything over.
    void applyDistance(quint64 request, const DB::ForeignKey &origin, const DB::ForeignKey &destination,
                       const HttpResult &result);
    // The single writer of m_distance, shared by loads, measurements and edits.
    void storeDistance(double distance);

    // Created in the constructor with this object as parent, so it exists for the model's whole
    // life and goes with it.
    MultiComboBoxModel *m_driverGroupsModel;
    DriverGroupsLoader *m_groupsLoader;
    // Not part of what a load reads: it has to be set before loading or saving, because the
    // request path is built from it.
    DB::ForeignKey m_orderId;
    DB::ForeignKey m_driverId;
    DB::ForeignKey m_coDriverId;
    DB::ForeignKey m_carrierId;
    DB::ForeignKey m_trailerId;
    DB::ForeignKey m_coordinatorId;
    // Filled only by a load and without a setter. It serves as the far end of the measurement and
    // is not sent with the save.
    DB::ForeignKey m_destinationId;
    DB::ForeignKey m_initOriginId;
    DB::ForeignKey m_originId;
    // Always finite, as storeDistance turns other values into 0.
    double m_distance = 0;
    double m_targetCost = 0;
    // The three settlement flags are worked out when a record is read; edits do not touch them.
    bool m_driverSettlementGenerated = false;
    bool m_coDriverSettlementGenerated = false;
    bool m_carrierSettlementGenerated = false;
    bool m_distanceCalculating = false;
    bool m_editOriginEnabled = false;
    // Tells whether the record had a carrier when it was read; setCarrierId does not update it.
    bool m_carrierConnected = false;
    bool m_isOldOrder = false;
    bool m_powerOnly = false;
    bool m_isLtlOrder = false;
    bool m_trailerNotRequired = false;
    bool m_driverNotRequired = false;
    // Holds the route of the newest successful measurement. A new origin, a load and a failed
    // reply each clear it, so it does not outlive the origin it was measured for.
    MovementRouteData m_route;
    // Number of the newest measurement; a reply that carries another number is ignored.
    quint64 m_distanceRequest = 0;
    bool m_changeDrivers = false;
    bool m_changeTrailer = false;
};
