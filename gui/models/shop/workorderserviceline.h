#pragma once

#include "core/db/foreignkey.h"

#include <QString>
#include <QStringList>

// One service line of a work order: a catalogue service with its price, quantity,
// amount, free text and technicians. A local line keeps the technicians' ids; a
// stored line only their names, as the server lists them.
struct WorkOrderServiceLine
{
    DB::ForeignKey id;
    DB::ForeignKey serviceId;
    double price = 0;
    double quantity = 0;
    double amount = 0;
    QString name;
    QString description;
    QStringList mechanicIds;
    QString mechanicsText;
};
