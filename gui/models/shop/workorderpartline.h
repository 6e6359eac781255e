#pragma once

#include "core/db/foreignkey.h"

#include <QString>

// One part line of a work order: a number of units of a catalogue part taken from
// the order's warehouse, with its item price, the sale price raised by the order's
// margin and the charged amount. `id` stays empty while the line is only local.
struct WorkOrderPartLine
{
    DB::ForeignKey id;
    DB::ForeignKey partId;
    double quantity = 0;
    double price = 0;
    double salePrice = 0;
    double amount = 0;
    QString name;
    QString make;
    QString partNumber;
    QString serialNumber;
};
