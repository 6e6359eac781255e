#pragma once

#include <QString>

// One expense line of a bill or check.
struct QBBillLine
{
    // What the line pays for; named in the export's messages.
    enum Kind : qint32 {
        None = 0,
        Charge = 1,
        MoneyCode = 2,
        FuelCard = 3,
        Toll = 4,
        Paycheck = 5,
    };

    // Names what the line pays for; messages only.
    QString reference;
    QString amount;
    // The expense account's name; messages only.
    QString accountName;
    QString accountId;
    Kind kind = None;
};
