#pragma once

#include "core/db/foreignkey.h"
#include "gui/models/dispatch/dispatchpoint.h"
#include "gui/models/dispatch/dispatchroutepoint.h"
#include "gui/models/orders/ordermodel.h"

#include <QAbstractListModel>
#include <QGeoLocation>
#include <QList>
#include <QMap>
#include <QPair>
#include <QPointer>
#include <QVariantMap>

#include <functional>
#include <memory>

class EldLogModel;
class HttpResult;
class WebMapModel;

// The dispatch list of one order: a row per stop, split drop or split pickup that
// can be sent to the truck, with the order's assets (driver, truck, trailer or
// carrier) and its distances. Setting orderId loads it from
// "orders/<id>/prepare-dispatch"; the dispatcher checks points (checking one checks
// those above it), edits them, and saveModel sends the checked, undispatched ones to
// "orders/<id>/stops/dispatch". Every load ends in loaded, every save in one saved.
class OrderDispatchListModel : public QAbstractListModel
{
    Q_OBJECT
    // orderStatus brings OrderModel's enumerations into this type's, whose value
    // names clash (TONU is a status and a history action): they stay scoped.
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
    Q_PROPERTY(bool carrierMode READ carrierMode WRITE setCarrierMode NOTIFY loaded)
    Q_PROPERTY(bool powerOnly READ powerOnly WRITE setPowerOnly NOTIFY loaded)
    Q_PROPERTY(bool planningMode READ planningMode NOTIFY loaded)
    Q_PROPERTY(double emptyDistance READ emptyDistance NOTIFY emptyDistanceChanged)
    Q_PROPERTY(double loadedDistance READ loadedDistance WRITE setLoadedDistance NOTIFY loadedDistanceChanged)
    Q_PROPERTY(double mpg READ mpg WRITE setMpg NOTIFY loaded)
    Q_PROPERTY(QString orderId READ orderId WRITE setOrderId NOTIFY orderIdChanged)
    Q_PROPERTY(QString driver READ driver NOTIFY loaded)
    Q_PROPERTY(QString truck READ truck NOTIFY loaded)
    Q_PROPERTY(QString trailer READ trailer NOTIFY trailerChanged)
    Q_PROPERTY(QString truckTrailer READ truckTrailer NOTIFY loaded)
    Q_PROPERTY(QString carrier READ carrier NOTIFY loaded)
    Q_PROPERTY(int firstPickupStopIndex READ firstPickupStopIndex NOTIFY loaded)
    Q_PROPERTY(int lastDeliveryStopIndex READ lastDeliveryStopIndex NOTIFY loaded)
    Q_PROPERTY(bool autoCheckFirstStop READ autoCheckFirstStop WRITE setAutoCheckFirstStop)
    Q_PROPERTY(bool wasStopDispatched READ wasStopDispatched WRITE setWasStopDispatched NOTIFY saved)
    Q_PROPERTY(OrderModel::Status orderStatus READ orderStatus NOTIFY loaded)
    Q_PROPERTY(QObject *eldLogModel READ eldLogModel CONSTANT)

public:
    enum DispatchPointType {
        Stop = 0,
        SplitDrop = 1,
        SplitPickup = 2,
    };
    Q_ENUM(DispatchPointType)

    enum DispatchRoute {
        Locked = 1,
        Editable = 2,
    };
    Q_ENUM(DispatchRoute)

    enum MovementPhase {
        EmptyFirst = 0,
        Loaded = 1,
        EmptyLast = 2,
    };
    Q_ENUM(MovementPhase)

    enum OrderDispatchListRoles {
        NameRole = Qt::UserRole + 1,
        AddressRole,
        AdditionalDetailsRole,
        PlannedDateFromRole,
        PlannedDateToRole,
        ActualDateFromRole,
        ActualDateToRole,
        LocationPointRole,
        PointTypeRole,
        StopTypeRole,
        CheckedRole,
        AutoCheckedRole,
        CheckableRole,
        OrderLTLPayUnitModelRole,
        LTLOrderIDRole,
        DropAndHookTrailerRole,
        NewTrailerRole,
        LocationIDRole,
        LocationPointDate,
        DropAndHookTrailerEnabledRole,
        GrossPayRole,
        MaxGrossPayRole,
        DateToMandatoryRole,
        LateReasonRole,
        TenderStopIDRole,
        SendLocationUpdateRole,
        EnableLocationUpdateRole,
        EdiUpdatedRole,
        InProgressRole,
        PickupTrailerRole,
        DropTrailerRole,
        MilesToNextStopRole,
    };
    Q_ENUM(OrderDispatchListRoles)

    explicit OrderDispatchListModel(QObject *parent = nullptr);
    ~OrderDispatchListModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QHash<int, QByteArray> roleNames() const override;

    bool carrierMode() const { return m_carrierMode; }
    void setCarrierMode(bool value);
    bool powerOnly() const { return m_powerOnly; }
    void setPowerOnly(bool value);
    bool planningMode() const { return m_truck.isEmpty() && m_carrier.isEmpty(); }
    double emptyDistance() const { return m_emptyFirstDistance + m_emptyLastDistance; }
    double loadedDistance() const { return m_loadedDistance; }
    void setLoadedDistance(double value);
    double mpg() const { return m_mpg; }
    void setMpg(double value);
    QString orderId() const { return m_orderId.text(); }
    void setOrderId(const QString &value);
    QString driver() const { return m_driver; }
    QString truck() const { return m_truck; }
    QString trailer() const { return m_trailer; }
    QString truckTrailer() const { return m_truckTrailer.text(); }
    QString carrier() const { return m_carrier; }
    int firstPickupStopIndex() const;
    int lastDeliveryStopIndex() const;
    bool autoCheckFirstStop() const { return m_autoCheckFirstStop; }
    void setAutoCheckFirstStop(bool value) { m_autoCheckFirstStop = value; }
    bool wasStopDispatched() const { return m_wasStopDispatched; }
    void setWasStopDispatched(bool value);
    OrderModel::Status orderStatus() const { return m_orderStatus; }
    QObject *eldLogModel() const;

    Q_INVOKABLE void saveModel();
    Q_INVOKABLE QString pickupFromDate() const;
    Q_INVOKABLE QString deliveryToDate() const;
    Q_INVOKABLE void loadModel();
    // "Reset Route": drops the editable route's via points and clears its legs' miles.
    Q_INVOKABLE void clearWaypoints();
    // Takes the truck's current location (and, with reloadTrailer, its trailer)
    // as the first point's start point; only before the order is under way.
    Q_INVOKABLE void reloadTrucksInfo(bool reloadTrailer);
    Q_INVOKABLE void reloadTrucksInfo();
    // The page's map: its calculations give the distances, its save preparation
    // comes before every save. Held weakly.
    Q_INVOKABLE void setWebMap(WebMapModel *webMap);
    // Whether a location of addRoute's list is empty (no coordinate, address or
    // shape): the page leaves such points off the map.
    Q_INVOKABLE bool isEmptyLocation(const QVariant &location) const;

signals:
    void loaded(const QString &errorText = QString());
    void saved(const QString &errorText = QString());
    void orderIdChanged();
    void addRoute(OrderDispatchListModel::DispatchRoute route, const QList<QVariant> &locations,
                  const QVariantList &routePolylines, bool editable);
    void startRoutesChanging();
    void routesChanged();
    void loadedDistanceChanged();
    void emptyDistanceChanged();
    void trailerChanged();

public slots:
    void afterDispatch(const HttpResult &result);

private slots:
    // The reply to the planned miles a save sends while no truck or carrier is assigned.
    void onPreplanningMilesSaved(const HttpResult &result);

private:
    // The route benchmark feeds a reply to the load's steps and times the route steps.
    friend class DispatchRoutesBench;

    // Counts the start and end point lookups of one load down to its completion.
    struct LookupCounter
    {
        int pending = 0;
    };

    void loadStep(int step);
    void requestPrepareDispatch();
    void onPrepareDispatchFinished(const HttpResult &result, quint64 serial);
    void loadStopList();
    void loadLocationPoints(const std::function<void()> &completion);
    void onLocationPointReply(const HttpResult &result, const QString &keptOrderId, quint64 serial,
                              const std::shared_ptr<LookupCounter> &counter, const std::function<void()> &completion,
                              bool isStart);
    void onChangedLocationPointReply(const HttpResult &result, int row, const QString &keptOrderId,
                                     const QString &keptLocationPoint, bool isFirst, bool isLast);
    void publishRoutes();
    void setTrailer(const QString &text);
    void applyLocationPoint(int row);
    void dispatchStops();
    // Ends the press's dispatch with its one saved.
    void endDispatch(const QString &errorText);
    QVariantList stopsJson() const;
    QVariantList ltlSplitDropData(int row) const;
    // The route side (orderdispatchlistmodel_routes.cpp).
    void loadRoutes();
    void readRouteWaypoints(const QString &key, DispatchRoute route);
    void applyStoredRouteTolls(DispatchRoute route, const QString &prefix);
    static void spreadRouteTolls(QList<DispatchRoutePoint> &list, double tollDistance, double tollCost);
    void announceRoute(DispatchRoute route);
    void placeStartOrEndPoint(bool start, const QGeoLocation &location);
    void applyMapRoute();
    QList<DispatchRoutePoint> combinedRoutePoints();
    static bool samePlace(const QGeoLocation &a, const QGeoLocation &b);
    QPair<int, int> loadedPointRange() const;
    static int findRouteStop(const QList<DispatchRoutePoint> &list, const DispatchPoint &point, int from, bool last);
    QPair<int, int> loadedSegment(const QList<DispatchRoutePoint> &list) const;
    void onRoutesCalculated();
    QVariantList routesJson();
    static void appendPhaseRoute(QVariantList &routes, const QList<DispatchRoutePoint> &points, int phase, int from,
                                 int to);
    void onTruckInfoLoaded(const HttpResult &result, bool reloadTrailer);
    // The checks of a press after the map's save preparation; ends in saved or in the dispatch.
    void runSaveSteps();
    void onSavePreparationFinished(bool success);
    // Runs the press's checks again from the event loop, once its map is done or gone.
    void resumeSave();
    // Ends the press with a refusal (or nothing to send) from the event loop.
    void refuseSave(const QString &errorText);
    bool isCurrentLoad(quint64 serial, const QString &keptOrderId) const;

    bool m_carrierMode = false;
    bool m_powerOnly = false;
    double m_emptyFirstDistance = 0;
    double m_emptyLastDistance = 0;
    double m_loadedDistance = 0;
    double m_mpg = 5.5;
    QString m_driver;
    QString m_truck;
    QString m_trailer;
    DB::ForeignKey m_truckTrailer;
    QString m_carrier;
    QString m_errorText;
    QGeoLocation m_startPointLocation;
    QGeoLocation m_endPointLocation;
    DB::ForeignKey m_orderId;
    DB::ForeignKey m_driverId;
    DB::ForeignKey m_coDriverId;
    DB::ForeignKey m_truckId;
    bool m_autoCheckFirstStop = true;
    bool m_wasStopDispatched = false;
    // From a press of saveModel to its saved.
    bool m_dispatching = false;
    bool m_inGeneralOrder = false;
    OrderModel::Status m_orderStatus = OrderModel::Status::Unassigned;
    QList<DispatchPoint> m_points;
    EldLogModel *m_eldLogModel = nullptr;
    QVariantMap m_dispatchReply;
    QMap<DispatchRoute, QList<DispatchRoutePoint>> m_dispatchRoutes;
    QPointer<WebMapModel> m_webMap;
    // The map's last error since the press began: the text of a failed save preparation.
    QString m_mapError;
    // A press waits for the map's save preparation.
    bool m_awaitingMap = false;

    // Serial of the current load: replies of an older one are dropped.
    quint64 m_loadSerial = 0;
    // Whether a model reset is open (from step 0 up to the end of the load).
    bool m_resetOpen = false;
};
