#pragma once

#include "gui/models/pickers/searchmulticomboboxmodel.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QVariantMap>

// The settings of a Macropoint tracking order, entered when an order is connected
// to a truck or a carrier, sent with the connect request and before an existing
// order is saved, and read back with the order. customersModel holds the
// customers that receive the tracking e-mails.
class MacropointOrderModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool createOrder READ createOrder WRITE setCreateOrder NOTIFY createOrderChanged)
    Q_PROPERTY(bool processing READ processing WRITE setProcessing NOTIFY processingChanged)
    Q_PROPERTY(bool macropointAvailable READ macropointAvailable WRITE setMacropointAvailable NOTIFY macropointAvailableChanged)
    Q_PROPERTY(bool startTrackingEnabled READ startTrackingEnabled WRITE setStartTrackingEnabled NOTIFY startTrackingEnabledChanged)
    Q_PROPERTY(QDateTime startTracking READ startTracking WRITE setStartTracking NOTIFY startTrackingChanged)
    Q_PROPERTY(uint trackingDuration READ trackingDuration WRITE setTrackingDuration NOTIFY trackingDurationChanged)
    Q_PROPERTY(uint trackingInterval READ trackingInterval WRITE setTrackingInterval NOTIFY trackingIntervalChanged)
    Q_PROPERTY(uint minTrackingDuration READ minTrackingDuration WRITE setMinTrackingDuration NOTIFY minTrackingDurationChanged)
    Q_PROPERTY(QString trailerUnitNumber READ trailerUnitNumber WRITE setTrailerUnitNumber NOTIFY trailerUnitNumberChanged)
    Q_PROPERTY(QString truckUnitNumber READ truckUnitNumber WRITE setTruckUnitNumber NOTIFY truckUnitNumberChanged)
    Q_PROPERTY(QString driverPhoneNumber READ driverPhoneNumber WRITE setDriverPhoneNumber NOTIFY driverPhoneNumberChanged)
    Q_PROPERTY(QString coDriverPhoneNumber READ coDriverPhoneNumber WRITE setCoDriverPhoneNumber NOTIFY coDriverPhoneNumberChanged)
    Q_PROPERTY(QString driverName READ driverName WRITE setDriverName NOTIFY driverNameChanged)
    Q_PROPERTY(QString coDriverName READ coDriverName WRITE setCoDriverName NOTIFY coDriverNameChanged)
    Q_PROPERTY(SearchMultiComboBoxModel *customersModel READ customersModel CONSTANT)

public:
    explicit MacropointOrderModel(QObject *parent = nullptr);

    bool createOrder() const { return m_createOrder; }
    void setCreateOrder(bool value);
    bool processing() const { return m_processing; }
    void setProcessing(bool value);
    bool macropointAvailable() const { return m_macropointAvailable; }
    void setMacropointAvailable(bool value);
    bool startTrackingEnabled() const { return m_startTrackingEnabled; }
    void setStartTrackingEnabled(bool value);
    QDateTime startTracking() const { return m_startTracking; }
    void setStartTracking(const QDateTime &value);
    uint trackingDuration() const { return m_trackingDuration; }
    void setTrackingDuration(uint value);
    uint trackingInterval() const { return m_trackingInterval; }
    void setTrackingInterval(uint value);
    uint minTrackingDuration() const { return m_minTrackingDuration; }
    void setMinTrackingDuration(uint value);
    QString trailerUnitNumber() const { return m_trailerUnitNumber; }
    void setTrailerUnitNumber(const QString &value);
    QString truckUnitNumber() const { return m_truckUnitNumber; }
    void setTruckUnitNumber(const QString &value);
    QString driverPhoneNumber() const { return m_driverPhoneNumber; }
    void setDriverPhoneNumber(const QString &value);
    QString coDriverPhoneNumber() const { return m_coDriverPhoneNumber; }
    void setCoDriverPhoneNumber(const QString &value);
    QString driverName() const { return m_driverName; }
    void setDriverName(const QString &value);
    QString coDriverName() const { return m_coDriverName; }
    void setCoDriverName(const QString &value);
    // Made on first use: most orders never show or send their tracking recipients.
    SearchMultiComboBoxModel *customersModel() const;

    // Clears the form for a new connect; createOrder and minTrackingDuration stay.
    Q_INVOKABLE void resetModel();
    // {"macropointOrder": {...}} as the connect and save requests send it; empty
    // while Macropoint is off or no order is to be created.
    QVariantMap toJson() const;
    // Replaces the chosen customers with (name, id) pairs.
    void setCheckedCustomers(const QList<QPair<QString, QString>> &customers);
    // After a Macropoint order was created: its duration can only grow, and a
    // tracking that has started keeps its start.
    void onOrderCreationFinished();

signals:
    void createOrderChanged();
    void processingChanged();
    void macropointAvailableChanged();
    void startTrackingEnabledChanged();
    void startTrackingChanged();
    void trackingDurationChanged();
    void trackingIntervalChanged();
    void minTrackingDurationChanged();
    void trailerUnitNumberChanged();
    void truckUnitNumberChanged();
    void driverPhoneNumberChanged();
    void coDriverPhoneNumberChanged();
    void driverNameChanged();
    void coDriverNameChanged();
    // Sent by the owner once the connect request carrying this order is answered.
    void macropointOrderCreationFinished(bool isSuccessful);

private:
    template<typename T>
    void store(T &member, const T &value, void (MacropointOrderModel::*changed)());

    mutable SearchMultiComboBoxModel *m_customersModel = nullptr;
    QDateTime m_startTracking;
    QString m_trailerUnitNumber;
    QString m_truckUnitNumber;
    QString m_driverPhoneNumber;
    QString m_coDriverPhoneNumber;
    QString m_driverName;
    QString m_coDriverName;
    uint m_trackingDuration = 0;
    uint m_trackingInterval = 0;
    uint m_minTrackingDuration = 1;
    bool m_createOrder = true;
    bool m_processing = false;
    bool m_macropointAvailable = false;
    bool m_startTrackingEnabled = true;
};
