#pragma once

#include "core/db/foreignkey.h"
#include "gui/models/orders/orderstopmodel.h"

#include <QDateTime>
#include <QString>

// One stop of a load being booked, as it goes into the new order.
struct LoadBoardStop
{
    QDateTime scheduledDateFrom;
    QDateTime scheduledDateTo;
    DB::ForeignKey locationId;
    QString name;
    QString street;
    QString city;
    QString state;
    QString zip;
    QString country;
    // As the load board gave them.
    QString latitude;
    QString longitude;
    QString notes;
    QString commodity;
    double weight = 0;
    OrderStopModel::Type type = OrderStopModel::Stop;
    OrderStopModel::Status status = OrderStopModel::InProgress;
};
