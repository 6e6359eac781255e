#pragma once

#include "server/filters/filtercontext.h"
#include "server/filters/sqlfragment.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrlQuery>

#include <optional>

namespace standin {

class CollectionCatalogue;
class RecordStore;
class RequestContext;
class Router;
struct RecordScope;

// The shop's stock: a ledger of units ("stock-units"), each a signed quantity of
// one part in one warehouse (with its serial number, unit price and the stock or
// work order that brought or took it). Everything the client sees of stock is
// read from it:
//   "parts/list"            "warehouseId" (0 or empty: all) keeps parts with stock
//                           there, "categoryId" (a code such as "1.2.") parts whose
//                           category lies under that code; the quantities,
//                           "priceTotal" and the cross-reference columns are sums;
//   "parts/<id>"            "quantity" is the part's total stock;
//   "warehouses/<part id>/parts"  the part's stock per warehouse and serial number;
//   "parts/<id>/log"        the ledger entries of the part, newest first;
//   "parts/<id>/cross-reference-parts"  the linked parts (POST {"id", "partId"}
//                           links both ways, DELETE ".../<other id>" unlinks);
//   "parts/<id>/counters"   "items", "logs" and "crossReferences" besides the
//                           generic "photos" and "comments".
// Work, stock and transition orders change stock only through setUnits.
class StockLedger
{
public:
    // The units one order line holds in one warehouse.
    struct LineUnits
    {
        QString type; // "StockOrder", "WorkOrder", "TransitionOrder"
        qint64 orderId = 0;
        QString orderName;
        qint64 lineId = 0;
        qint64 partId = 0;
        qint64 warehouseId = 0;
        QString serialNumber;
        double price = 0;
        QString activity;
        // What the line's own record says it held before (signed as the units),
        // when it has one: going up from it never needs stock.
        std::optional<double> recorded;
    };

    static void declare(CollectionCatalogue &catalogue);
    static void install(Router &router);
    // The parts list's "warehouseId" and "categoryId"; values of the wrong form are a 400.
    static SqlFragment where(const FilterContext &context, const QUrlQuery &query);
    // What the ledger holds of a part in a warehouse under one serial number ("" for
    // the units without one).
    static double stockOf(const RecordStore &store, const QString &tenant, qint64 part, qint64 warehouse,
                          const QString &serial);
    // The highest price the part was received at (under the serial number when given).
    static double receivedPrice(const RecordStore &store, const QString &tenant, qint64 part, const QString &serial);
    // Sets what the line holds in its warehouse to `quantity` units (received above
    // 0, taken below 0). A change that would leave the warehouse with less than no
    // stock of the part is a 400 naming the part and the warehouse; nothing changes.
    // A line that holds no less than its record says it held before is never refused.
    static void setUnits(RequestContext &ctx, const RecordScope &scope, const LineUnits &line, double quantity);
    // Demo stock orders bringing stock of the given parts into two warehouses and a
    // transition order between the warehouses (the demo's work orders take theirs).
    static void seed(const RecordStore &store, const QString &tenant, const QList<qint64> &parts,
                     const QList<qint64> &warehouses, const QList<qint64> &vendors, const QDateTime &now);
};

} // namespace standin
