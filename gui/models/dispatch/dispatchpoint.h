#pragma once

#include "core/db/foreignkey.h"

#include <QDateTime>
#include <QGeoLocation>
#include <QString>

class OrderLTLPayUnitModel;

// One row of an order's dispatch list: a stop, split drop or split pickup with
// the dates, trailer actions and pay the dispatcher edits before sending it.
struct DispatchPoint
{
    QString name;
    QString additionalDetails;
    QString lateReason;
    QGeoLocation location;
    QDateTime plannedDateFrom;
    QDateTime plannedDateTo;
    QDateTime actualDateFrom;
    QDateTime actualDateTo;
    QDateTime locationPointDate;
    int type = 0;
    int pointType = 0;
    // Owned by the list model (its child); set on the last point of a split drop.
    OrderLTLPayUnitModel *ltlPayUnitModel = nullptr;
    DB::ForeignKey stopId;
    DB::ForeignKey locationPoint;
    DB::ForeignKey locationId;
    DB::ForeignKey ltlOrderId;
    DB::ForeignKey newTrailer;
    DB::ForeignKey tenderStopId;
    DB::ForeignKey dropTrailerId;
    DB::ForeignKey pickupTrailerId;
    double grossPay = 0;
    double maxGrossPay = 0;
    double milesToNextStop = 0;
    bool dropAndHookTrailer = false;
    bool dispatched = false;
    bool inProgress = false;
    bool checked = false;
    bool autoChecked = false;
    bool checkable = true;
    bool dropAndHookTrailerEnabled = true;
    bool dateToMandatory = false;
    bool sendLocationUpdate = false;
    bool enableLocationUpdate = false;
    bool ediUpdated = false;
    bool locked = false;
};
