#pragma once

#include "server/filters/filtercontext.h"
#include "server/filters/sqlfragment.h"

#include <QDateTime>
#include <QList>
#include <QUrlQuery>

namespace standin {

class CollectionCatalogue;
class RecordStore;
class Router;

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
class StockLedger
{
public:
    static void declare(CollectionCatalogue &catalogue);
    static void install(Router &router);
    // The parts list's "warehouseId" and "categoryId"; values of the wrong form are a 400.
    static SqlFragment where(const FilterContext &context, const QUrlQuery &query);
    // Demo stock of the given parts in two warehouses, with a work order that took some.
    static void seed(const RecordStore &store, const QString &tenant, const QList<qint64> &parts,
                     const QList<qint64> &warehouses, const QDateTime &now);
};

} // namespace standin
