/*
 * Fetches the log of one part and keeps each entry as a row of plain values. setPartId() has to
 * come before select(), which sends nothing without a usable id. The reply either replaces the
 * rows in one go or, on failure, is reported while the old rows stay. The order lookups go from
 * the view row through storedValue() to the values behind the shown ones.
 */
#include "gui/models/shop/logtablemodel.h"

#include "core/db/foreignkey.h"
#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "gui/models/tables/celltextregistry.h"
#include "gui/models/tables/columnspec.h"

#include <iterator>

namespace {

constexpr int kLeft = Qt::AlignLeft;
constexpr int kCentre = Qt::AlignCenter;
using Column = SqlTableColumn;

const ColumnSpec kColumns[] = {
    {-1, QT_TRANSLATE_NOOP("LogTableModel", "Date"), "date", 130, 9, kCentre, Column::DateTime},
    {-1, QT_TRANSLATE_NOOP("LogTableModel", "Order"), "orderName", 150, 9, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("LogTableModel", "Quantity"), "quantity", 100, 9, kCentre, Column::Double, 3},
    {-1, QT_TRANSLATE_NOOP("LogTableModel", "Price"), "price", 100, 9, kCentre, Column::Money},
    {-1, QT_TRANSLATE_NOOP("LogTableModel", "Activity"), "activity", 100, 9, kLeft, Column::None},
};

// The keys of a stored row: the five shown values, then the order id and type.
const char *const kKeys[] = {"date", "orderName", "quantity", "price", "activity", "orderId", "type"};
// Positions in kKeys: a key inserted before these two shifts both numbers.
constexpr int kOrderId = 5;
constexpr int kOrderType = 6;

} // namespace

LogTableModel::LogTableModel(QObject *parent)
    : TableModel(parent)
{
    setColumns(ColumnSpec::build(kColumns, "LogTableModel"), QStringLiteral("part_log"), true);
    setDefaultSort(QStringLiteral("date"), Qt::DescendingOrder);
    setLimitCount(25);
    totalsEnabled = false;
    averagesEnabled = false;
}

void LogTableModel::setPartId(const QString &id)
{
    // Cleared first, so an unusable id leaves no part at all and select() then does nothing.
    m_partId.clear();
    if (DB::ForeignKey(id).isValid())
        m_partId = id;
}

void LogTableModel::select()
{
    if (!DB::ForeignKey::isPathId(m_partId))
        return;
    // The lambda keeps its own copy of the number. After two quick calls with serials 1 and 2, the
    // reply carrying 1 no longer equals m_serial and is dropped.
    const quint64 serial = ++m_serial;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    request->setQueryItems({});
    connect(
        request, &HttpRequest::finished, this,
        [this, serial](const HttpResult &result) { processReply(result, serial); }, Qt::QueuedConnection);
    request->get(QStringLiteral("parts/%1/log").arg(DB::ForeignKey::pathSegment(m_partId)));
}

void LogTableModel::processReply(const HttpResult &result, quint64 serial)
{
    // Only the reply of the latest select counts.
    if (serial != m_serial)
        return;
    if (!result.isSuccess()) {
        emit error(result.errorString());
        return;
    }
    QList<QList<QVariant>> rows;
    // A successful reply without a parser leaves the list empty, which clears the table.
    if (result.parser) {
        for (QVariantMap map = result.parser->first(); !map.isEmpty(); map = result.parser->next()) {
            QList<QVariant> row;
            row.reserve(std::size(kKeys));
            // A key missing from the reply still adds an invalid value, so each row has seven
            // entries and the fixed positions hold.
            for (const char *key : kKeys)
                row.append(map.value(QLatin1String(key)));
            rows.append(row);
        }
    }
    resetRows(std::move(rows));
}

QVariant LogTableModel::storedValue(int row, int index) const
{
    if (row < 0)
        return {};
    // The view row has to be translated first, as m_storedRows is indexed by source row.
    const int s = sourceRow(row);
    if (s < 0 || s >= m_storedRows.size() || index >= m_storedRows.at(s).size())
        return {};
    return m_storedRows.at(s).at(index);
}

QString LogTableModel::orderId(int row) const
{
    return storedValue(row, kOrderId).toString();
}

LogTableModel::LogOrderType LogTableModel::orderType(int row) const
{
    if (row < 0 || sourceRow(row) >= m_storedRows.size())
        return None;
    return LogOrderType(CellTextRegistry::exactKeyValue<LogOrderType>(storedValue(row, kOrderType).toString()));
}

#include "moc_logtablemodel.cpp"
