/*
 * Loads one location's trailer pool over HTTP and keeps each entry as a flat row of values with
 * record ids behind them. `select()` numbers and sends a request, and `processReply()` turns the
 * matching reply into rows and swaps them in together. The id getters then read by position, so
 * the key list and the offset constants must stay in step.
 */
#include "gui/models/locations/trailerpooltablemodel.h"

#include "core/network/httprequest.h"
#include "core/network/httpresult.h"

#include <iterator>

namespace {

// The keys of a stored row: the nine shown values, then the four ids.
const char *const kKeys[] = {"trailer", "truck",       "dropDate",  "daysIdle", "driver",  "coordinator", "dropUser",
                             "orderId", "trailerType", "trailerId", "truckId",  "driverId", "orderId"};
// Offsets below count from here: the driver id sits at 9 + 2 = 11, which is "driverId" in `kKeys`.
constexpr int kShownValues = 9;
constexpr int kTrailerId = 0;
constexpr int kTruckId = 1;
constexpr int kDriverId = 2;
constexpr int kOrderId = 3;

} // namespace

TrailerPoolTableModel::TrailerPoolTableModel(QObject *parent)
    : TableModel(parent)
{
}

void TrailerPoolTableModel::select()
{
    if (m_locationId == 0)
        return;
    const quint64 serial = ++m_serial;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    request->setQueryItems({});
    connect(
        request, &HttpRequest::finished, this,
        [this, serial](const HttpResult &result) { processReply(result, serial); }, Qt::QueuedConnection);
    request->get(QStringLiteral("locations/%1/trailer-pool").arg(m_locationId));
}

void TrailerPoolTableModel::processReply(const HttpResult &result, quint64 serial)
{
    // Only the reply of the latest select counts.
    if (serial != m_serial)
        return;
    if (!result.isSuccess()) {
        emit error(result.errorString());
        return;
    }
    QList<QList<QVariant>> rows;
    if (result.parser) {
        // The first empty map ends the walk. A successful reply without a parser leaves `rows`
        // empty and so empties the table.
        for (QVariantMap map = result.parser->first(); !map.isEmpty(); map = result.parser->next()) {
            QList<QVariant> row;
            row.reserve(std::size(kKeys));
            // A key the entry lacks still appends an invalid value, so later positions do not
            // shift and its id reads as 0.
            for (const char *key : kKeys)
                row.append(map.value(QLatin1String(key)));
            rows.append(row);
        }
    }
    resetRows(std::move(rows));
}

int TrailerPoolTableModel::storedId(int row, int offset) const
{
    return rowData(row).value(kShownValues + offset).toInt();
}

int TrailerPoolTableModel::trailerId(int row) const
{
    return storedId(row, kTrailerId);
}

int TrailerPoolTableModel::truckId(int row) const
{
    return storedId(row, kTruckId);
}

int TrailerPoolTableModel::driverId(int row) const
{
    return storedId(row, kDriverId);
}

int TrailerPoolTableModel::orderId(int row) const
{
    return storedId(row, kOrderId);
}

#include "moc_trailerpooltablemodel.cpp"
