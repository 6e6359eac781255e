#pragma once

#include "core/network/httpscheduler.h"

#include <QList>
#include <QMultiHash>
#include <QObject>
#include <QString>
#include <QStringList>

class EldLogModel;
class HttpParams;
class HttpResult;
class MacropointOrderModel;
class MultiComboBoxModel;
class OrdersPlanningListModel;
class TruckStatusModel;
class TrucksPlanningListModel;
class WeekModel;

// The planning board behind its page: owns the orders and trucks tables with the
// trucks' filter and week lists, follows both selections and the orders' status tab
// to tell which connect, disconnect and dispatch actions apply, connects orders to a
// truck or a carrier and takes them off again, finds the order behind a truck's day
// and the status tab where a search finds orders, and reloads each table a minute
// after its last load.
class OrderPlanning : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool dispatchEnabled READ dispatchEnabled NOTIFY dispatchEnabledChanged)
    Q_PROPERTY(bool connectCarrierEnabled READ connectCarrierEnabled NOTIFY connectCarrierEnabledChanged)
    Q_PROPERTY(bool connectTruckEnabled READ connectTruckEnabled NOTIFY connectTruckEnabledChanged)
    Q_PROPERTY(bool disconnectCarrierEnabled READ disconnectCarrierEnabled NOTIFY disconnectCarrierEnabledChanged)
    Q_PROPERTY(bool disconnectTruckEnabled READ disconnectTruckEnabled NOTIFY disconnectTruckEnabledChanged)
    Q_PROPERTY(bool truckTableVisible READ truckTableVisible CONSTANT)
    // The driver groups have been listed (or failed to be) and the user's last
    // choice of them restored into the trucks' filter: the trucks' first load waits
    // for it, so that it asks with that choice, once.
    Q_PROPERTY(bool driverGroupsReady READ driverGroupsReady NOTIFY driverGroupsReadyChanged)
    Q_PROPERTY(bool truckMapVisible READ truckMapVisible NOTIFY truckMapVisibleChanged)
    Q_PROPERTY(bool postToDATEnabled READ postToDATEnabled NOTIFY postToDATEnabledChanged)
    Q_PROPERTY(QString postingIdDAT READ postingIdDAT NOTIFY postingIdDATChanged)
    Q_PROPERTY(QString dispatchButtonToolTip READ dispatchButtonToolTip NOTIFY dispatchButtonToolTipChanged)
    Q_PROPERTY(QObject *ordersModel READ ordersModelObject CONSTANT)
    Q_PROPERTY(QObject *trucksModel READ trucksModelObject CONSTANT)
    Q_PROPERTY(QObject *driverGroupsModel READ driverGroupsModelObject CONSTANT)
    Q_PROPERTY(QObject *truckStatusesModel READ truckStatusesModelObject CONSTANT)
    Q_PROPERTY(QObject *timeIntervalModel READ timeIntervalModel CONSTANT)
    Q_PROPERTY(QObject *weekModel READ weekModelObject CONSTANT)
    Q_PROPERTY(QObject *eldLogModel READ eldLogModelObject CONSTANT)
    Q_PROPERTY(MacropointOrderModel *macropointModel READ macropointModel CONSTANT)

public:
    // The most orders one connect or disconnect takes.
    static constexpr int kMaxOrders = 100;
    static constexpr int kRefreshMs = 60000;

    explicit OrderPlanning(QObject *parent = nullptr);
    ~OrderPlanning() override;

    bool dispatchEnabled() const { return m_dispatchEnabled; }
    bool driverGroupsReady() const { return m_driverGroupsReady; }
    bool connectCarrierEnabled() const { return m_connectCarrierEnabled; }
    bool connectTruckEnabled() const { return m_connectTruckEnabled; }
    bool disconnectCarrierEnabled() const { return m_disconnectCarrierEnabled; }
    bool disconnectTruckEnabled() const { return m_disconnectTruckEnabled; }
    bool truckTableVisible() const { return m_truckTableVisible; }
    bool truckMapVisible() const { return m_truckMapVisible; }
    bool postToDATEnabled() const { return m_postToDATEnabled; }
    QString postingIdDAT() const { return m_postingIdDAT; }
    QString dispatchButtonToolTip() const { return m_dispatchButtonToolTip; }

    OrdersPlanningListModel *ordersModel() const { return m_ordersModel; }
    TrucksPlanningListModel *trucksModel() const { return m_trucksModel; }
    MultiComboBoxModel *driverGroupsModel() const { return m_driverGroupsModel; }
    TruckStatusModel *truckStatusesModel() const { return m_truckStatusesModel; }
    WeekModel *weekModel() const { return m_weekModel; }
    EldLogModel *eldLogModel() const { return m_eldLogModel; }
    MacropointOrderModel *macropointModel() const { return m_macropointModel; }
    QObject *timeIntervalModel() const;
    // The providers each company posts to, as LoadBoardProviderModel::Provider values.
    QList<int> companyProviders(const QString &companyId) const { return m_companyProviders.values(companyId); }

    Q_INVOKABLE void setOrderSelectedRows(const QList<int> &rows);
    Q_INVOKABLE void setTruckSelectedRow(int row);
    // Stores the orders' status tab; the flags follow at the next selection or load.
    Q_INVOKABLE void setOrdersStatus(int status) { m_ordersStatus = status; }
    Q_INVOKABLE void connectTruck(bool dispatched);
    Q_INVOKABLE void connectTruck() { connectTruck(true); }
    Q_INVOKABLE void disconnectTruck();
    Q_INVOKABLE void connectCarrier(uint carrierId);
    Q_INVOKABLE void disconnectCarrier();
    // The checked values joined with ",", for the trucks table's filters.
    Q_INVOKABLE QString driverGroupsFilter() const;
    Q_INVOKABLE QString truckStatusesFilter() const;
    // Asks for the lowest status in which the orders search finds orders (foundInStatus).
    Q_INVOKABLE void searchForOtherStatuses(const QStringList &filters);
    // Asks for the order the truck runs on the day of a day column (openOrder).
    Q_INVOKABLE void openOrderForTruck(uint truckId, int columnId);

signals:
    void dispatchEnabledChanged();
    void connectCarrierEnabledChanged();
    void connectTruckEnabledChanged();
    void disconnectCarrierEnabledChanged();
    void disconnectTruckEnabledChanged();
    void truckMapVisibleChanged();
    void postToDATEnabledChanged();
    void postingIdDATChanged();
    void dispatchButtonToolTipChanged();
    void driverGroupsReadyChanged();
    void error(const QString &errorString);
    void warning(const QString &warningString);
    void foundInStatus(uint status);
    void openOrder(uint orderId);

private:
    struct Flags
    {
        bool dispatch = false;
        bool connectCarrier = false;
        bool connectTruck = false;
        bool disconnectCarrier = false;
        bool disconnectTruck = false;
    };

    QObject *ordersModelObject() const;
    QObject *trucksModelObject() const;
    QObject *driverGroupsModelObject() const;
    QObject *truckStatusesModelObject() const;
    QObject *weekModelObject() const;
    QObject *eldLogModelObject() const;

    void loadDriverGroups();
    void loadProviders();
    void trucksLoaded();
    // Restarts a table's one-minute reload.
    void restartRefresh(HttpScheduler::TimerId &timer, bool orders);

    // The order id of a loaded row; 0 for any other row.
    uint orderId(int row) const;
    Flags computeFlags() const;
    QString computeToolTip() const;
    void updateFlags();
    void applyFlags(const Flags &flags);
    // The ids, as text, of the selected orders that the test lets through.
    template<typename Test>
    QStringList selectedOrderIds(Test test) const;
    // False (and an error) for more than kMaxOrders ids.
    bool withinLimit(const QStringList &ids);
    void sendConnect(const QStringList &ids, const HttpParams &body);
    void sendDisconnect(const QStringList &ids);

    OrdersPlanningListModel *m_ordersModel = nullptr;
    TrucksPlanningListModel *m_trucksModel = nullptr;
    MultiComboBoxModel *m_driverGroupsModel = nullptr;
    TruckStatusModel *m_truckStatusesModel = nullptr;
    WeekModel *m_weekModel = nullptr;
    MacropointOrderModel *m_macropointModel = nullptr;
    EldLogModel *m_eldLogModel = nullptr;
    QList<int> m_orderSelectedRows;
    int m_truckSelectedRow = -1;
    int m_ordersStatus = 0;
    QMultiHash<QString, int> m_companyProviders;
    QString m_selectedDriverId;
    QString m_postingIdDAT;
    QString m_dispatchButtonToolTip;
    bool m_dispatchEnabled = false;
    bool m_connectCarrierEnabled = false;
    bool m_connectTruckEnabled = false;
    bool m_disconnectCarrierEnabled = false;
    bool m_disconnectTruckEnabled = false;
    bool m_truckTableVisible = true;
    bool m_driverGroupsReady = false;
    bool m_truckMapVisible = false;
    bool m_postToDATEnabled = false;
    HttpScheduler::TimerId m_ordersRefresh = 0;
    HttpScheduler::TimerId m_trucksRefresh = 0;
};
