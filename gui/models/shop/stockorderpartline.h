#pragma once

#include "core/db/foreignkey.h"

#include <QString>

// One part line of a stock order: a number of units of a catalogue part received
// into the order's warehouse at a unit price. A line with a serial number is one
// piece. `id` stays empty while the line is only local.
struct StockOrderPartLine
{
    DB::ForeignKey id;
    DB::ForeignKey partId;
    double quantity = 0;
    double price = 0;
    QString name;
    QString make;
    QString partNumber;
    QString serialNumber;
};
