#pragma once

#include "gui/models/maps/truckposition.h"
#include "gui/models/pickers/listmenuitemsmodel.h"

#include <QGeoCoordinate>
#include <QJsonObject>

class HttpResult;

// The trucks of the truck map: one checked row per truck of the server's last
// reported positions, each announced to the map as a marker with its info text,
// and its marker shown or hidden as the row is checked or unchecked. Loads at
// construction; refresh() drops the rows and loads again.
class TruckMapListModel : public ListMenuItemsModel
{
    Q_OBJECT
    Q_PROPERTY(bool processing READ processing NOTIFY processingChanged)

public:
    explicit TruckMapListModel(QObject *parent = nullptr);

    bool processing() const { return m_processing; }

    Q_INVOKABLE void refresh();
    // Replaces the rows by the reply's trucks, announcing each one's marker.
    void setTrucks(const QJsonArray &trucks);
    // The same for a successful reply: the trucks its TruckMapReplyParser read
    // from the bytes, else the array of its document.
    void setReply(const HttpResult &result);

    // The marker's text of one reply row: the lines that have a value, joined by CR LF.
    static QString infoText(const QJsonObject &truck);
    // The reply row's position; a coordinate that is missing or not a number is NaN.
    static QGeoCoordinate position(const QJsonObject &truck);

signals:
    void processingChanged();
    void addTruck(QString truck, QString info, QGeoCoordinate coord);
    void showTruck(QString truck);
    void hideTruck(QString truck);
    void displayMap();

private:
    struct InfoLabels;
    static QString infoText(const TruckPosition &truck, const InfoLabels &labels);
    void resetTrucks(const QList<TruckPosition> &trucks);

    void load();
    void onLoaded(const HttpResult &result, quint64 serial);
    void setProcessing(bool processing);
    void onDataChanged(const QModelIndex &topLeft, const QList<int> &roles);

    bool m_processing = false;
    // Only the reply of the newest load is taken.
    quint64 m_serial = 0;
};
