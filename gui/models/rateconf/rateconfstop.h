#pragma once

#include "core/db/foreignkey.h"

#include <QDateTime>
#include <QString>

// One stop read from a rate confirmation, as the user corrects it before the
// order is created.
struct RateConfStop
{
    QString name;
    QString address;
    QString city;
    QString state;
    QString zip;
    QString country;
    QDateTime dateFrom;
    QDateTime dateTo;
    QString phone;
    // An OrderStopModel::Type value; -1 when the reply named no known type.
    int type = -1;
    // Never filled here; sent empty.
    QString latitude;
    QString longitude;
    // A saved location chosen for the stop, in place of its typed address.
    DB::ForeignKey locationId;
};
