#pragma once

#include "core/db/foreignkey.h"

#include <QString>

// One part line of a transition order: a number of units of a catalogue part moved
// from the source warehouse to the destination. A line with a serial number is one
// piece. `id` stays empty while the line is only local.
struct TransitionOrderPartLine
{
    DB::ForeignKey id;
    DB::ForeignKey partId;
    double quantity = 0;
    QString name;
    QString make;
    QString partNumber;
    QString serialNumber;
};
