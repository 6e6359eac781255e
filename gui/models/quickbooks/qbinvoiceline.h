#pragma once

#include <QString>

// One line of an invoice. Numbers are decimal texts as the export formatted them.
struct QBInvoiceLine
{
    QString txnLineId;
    QString itemId;
    // Used on the desktop only when itemId is empty.
    QString itemName;
    QString rate;
    QString quantity;
    QString amount;
    QString description;
    bool taxable = false;
};
