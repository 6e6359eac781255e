#pragma once

#include <QString>

// One part line of a purchase order. Numbers are decimal texts as the export
// formatted them; itemListId may be a pending reference ("Part|12") or "-1".
struct PurchaseOrderLine
{
    QString txnLineId;
    QString itemListId;
    QString rate;
    QString quantity;
    QString amount;
};
