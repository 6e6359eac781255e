#pragma once

#include "gui/models/tables/columnspec.h"

#include <QString>
#include <QVariantMap>

#include <functional>
#include <span>

class EditModel;
class HttpRequest;
class HttpTableListModel;
class TableModel;

// The run-time side of the record lists of a truck or trailer editor: the column
// sets and fixed state of each list, binding the lists to the unit's id, the
// counters reply, and the attach, delete and inspection file actions (the lists
// follow the unit's id through ChildLists). The editors
// keep the lists; this class only reads and drives them, reporting through the
// editor's own signals.
class UnitSubRecords
{
public:
    // One list of a unit: its key (also the key of its saved column layout), the
    // record kind it carries, its default sort (descending) and its columns.
    struct Table
    {
        const char *key;
        const char *tableName;
        const char *sort;
        std::span<const ColumnSpec> columns;
    };
    // A counter key of the unit's counters reply and the list it counts.
    struct Counter
    {
        const char *key;
        TableModel *table;
    };

    // The lists of both units; the truck and the trailer share most column sets.
    enum class List {
        TruckInspections, TrailerInspections, TruckFiles, TrailerFiles, FuelCardTransactions, Odometers,
        TruckMaintenance, TrailerMaintenance, Tolls, Tickets, TruckClaims, TrailerClaims, TruckAccidents,
        TrailerAccidents, VehicleInspections, Inventory, TruckCharges, TrailerCharges, TruckRecurringCharges,
        TrailerRecurringCharges, EngineHours,
    };
    static const Table &table(List list);

    // Columns (titles translated in `context`), default sort, table name and 25 rows per page.
    static void install(HttpTableListModel *table, const Table &spec, const char *context);
    // Sets each list's total from the reply's key: a missing key or one that does not
    // read as an integer gives 0.
    static void takeCounters(const QVariantMap &counts, std::span<const Counter> counters);
    // "<collection>/<unitId>/<segment>/<id>"; empty when either id cannot name a record.
    static QString recordPath(const QString &collection, const QString &unitId, const QString &segment,
                              const QString &id);
    // POST "{}" (no resend) or DELETE on path; success runs `then`, a failure goes to
    // the editor's error(). An empty path sends nothing.
    static void act(EditModel *editor, bool link, const QString &path, const std::function<void()> &then);
    // DELETE "<collection>/<id>" of a record the unit's list shows (an id that names
    // no record sends nothing); success reselects the list.
    static void deleteRecord(EditModel *editor, const QString &collection, const QString &id, TableModel *list);
    // DELETE a recurring charge of the unit; success reselects the recurring
    // charges and, unless it is searched, the charges list.
    static void deleteRecurringCharge(EditModel *editor, const QString &collection, const QString &unitId,
                                      const QString &id, TableModel *recurringCharges, HttpTableListModel *charges);
    // POST "<collection>/<unitId>/recurring-charges/create-charges" through `request`,
    // one at a time: nothing while it is busy or the id cannot name a record; a
    // success reselects `charges`, a failure stays silent.
    static void createCharges(EditModel *editor, HttpRequest *request, const QString &collection,
                              const QString &unitId, TableModel *charges);
    // The "fileName" of the inspections list's row; empty outside the rows.
    static QString fileName(const TableModel *inspections, int row);
    // Fetches "<path>/file" (cache off) for showing: viewEnabled false and
    // fileLoadingStarted first, showFile or error() on the reply, viewEnabled true again.
    static void viewFile(EditModel *editor, const QString &path, const QString &fileName);
    // Fetches "<path>/file" (cache off) into the local file `target`; a failed fetch
    // writes nothing, an unwritable target gives "Could not write the file to
    // selected directory!".
    static void downloadFile(EditModel *editor, const QString &path, const QString &target);
};
