#pragma once

#include "gui/models/loadboards/loadboardstop.h"

#include <QJsonArray>
#include <QList>
#include <QObject>
#include <QQueue>
#include <QVariantList>

class HttpResult;

// The stops of the load being booked: the load board's stops turned into order
// stops (first pickup the shipper, last delivery the consignee), missing streets
// found by reverse geocoding one stop after the other, and the stop elements of
// the order draft.
class LoadBoardsStopsModel : public QObject
{
    Q_OBJECT

public:
    explicit LoadBoardsStopsModel(QObject *parent = nullptr);

    // Replaces the stops with those of a load's "stops" array.
    void setStops(const QJsonArray &stops);
    // Looks up the street of every stop that has coordinates but none; emits
    // validationFinished() when done (before returning when nothing is missing).
    void validate();

    int count() const { return int(m_stops.size()); }
    const QList<LoadBoardStop> &stops() const { return m_stops; }
    // One map per stop for the order draft: a "locationId" when the stop names a
    // saved location by its number, else its "location" as received.
    QVariantList orderStops() const;
    QString stopTitle(uint position) const;
    // Takes a valid record id for the stop; anything else changes nothing.
    void setLocationId(uint position, const QString &id);
    QString pickupCommodity() const;

signals:
    void validationFinished();

private:
    void checkNextStop();
    void onReverseGeocoded(int position, const HttpResult &result);

    QList<LoadBoardStop> m_stops;
    QQueue<int> m_queue;
};
