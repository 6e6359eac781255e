/*
 * Points each child table of an editor at the record being edited. An id that can name no record
 * ends the work on a list early, with its path either kept or cleared.
 */
#include "gui/models/edit/childlists.h"

#include "core/db/foreignkey.h"
#include "gui/models/tables/httptablelistmodel.h"
#include "gui/models/tables/tablefiltercolumn.h"
#include "gui/models/tables/tablefiltermodel.h"

void ChildLists::bind(const QString &collection, const QString &id, std::span<const List> lists, Unnamed unnamed)
{
    const bool named = DB::ForeignKey::isPathId(id);
    for (const List &list : lists) {
        HttpTableListModel *table = list.table;
        if (!named) {
            // Never "<collection>//<segment>": without a record there is nothing to load.
            if (unnamed == Unnamed::Clear)
                table->clearPath();
            continue;
        }
        // Each list gets a filter object of its own, newly made on every bind, so no two tables
        // share one.
        if (list.filterColumn)
            table->setFilterModel(filterOf(QLatin1String(list.filterColumn), id));
        if (list.segment)
            table->setParentRecord(collection, id, QLatin1String(list.segment));
        else
            table->setForeignKey(collection, id);
        // Comes after setParentRecord, so a tab named here replaces the segment: with segment
        // "contacts" and no counterTab, the tab stays "contacts".
        if (list.counterTab)
            table->setCounterTab(QLatin1String(list.counterTab));
        if (list.counterTable)
            table->setCounterTable(QLatin1String(list.counterTable));
    }
}

TableFilterModel *ChildLists::filterOf(const QString &column, const QString &value)
{
    auto *filter = new TableFilterModel;
    filter->append(new TableFilterColumn(column, value, QStringLiteral("="), QStringLiteral("AND")));
    return filter;
}
