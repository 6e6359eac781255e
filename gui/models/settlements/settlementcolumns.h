#pragma once

#include "gui/models/tables/columnspec.h"

class HttpTableListModel;

// What the carrier, driver and staff settlement tables share: their columns (the
// widths and alignments that differ are arguments) and their construction.
namespace SettlementColumns {

enum class Payee { Carrier, Driver, User };

// Installs the payee's column set under optionsKey, sorts by "id" descending, names
// the table "settlements" and shows 25 rows a page.
void install(HttpTableListModel &table, Payee payee, const QString &optionsKey, const char *context);
// Extra field n of a loaded row as int; 0 outside the loaded rows.
int extraInt(const HttpTableListModel &table, int row, int n);

} // namespace SettlementColumns
