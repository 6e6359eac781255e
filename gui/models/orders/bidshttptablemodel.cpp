/*
 * Sets up the shared HTTP table for bids and tells which decisions a row still allows. The
 * constructor fixes columns, sorting and page size, and setForeignKey() then points the table at
 * its parent record. extraFields() asks for the status next to the visible columns, and
 * bidStatus() reads it back for the approve and reject checks.
 */
#include "gui/models/orders/bidshttptablemodel.h"

#include "gui/models/orders/orderbidsmodel.h"
#include "gui/models/tables/celltextregistry.h"
#include "gui/models/tables/columnspec.h"

namespace {

constexpr int kLeft = Qt::AlignLeft;
constexpr int kRight = Qt::AlignRight;
constexpr int kCentre = Qt::AlignCenter;
using Column = SqlTableColumn;

// QT_TRANSLATE_NOOP only marks the headings for translation; its context must match the one passed
// to ColumnSpec::build().
const ColumnSpec kColumns[] = {
    {-1, QT_TRANSLATE_NOOP("BidsHttpTableModel", "ID"), "id", 50, 13, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("BidsHttpTableModel", "Date"), "date", 100, 9, kCentre, Column::DateTime},
    {-1, QT_TRANSLATE_NOOP("BidsHttpTableModel", "Name"), "userName", 100, 9, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("BidsHttpTableModel", "Price"), "price", 100, 9, kRight, Column::Money},
    {-1, QT_TRANSLATE_NOOP("BidsHttpTableModel", "Status"), "status", 100, 9, kCentre, Column::OrderBidStatus},
    {-1, QT_TRANSLATE_NOOP("BidsHttpTableModel", "Carrier"), "carrierName", 100, 9, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("BidsHttpTableModel", "Comments"), "comments", 200, 9, kLeft, Column::None},
};

} // namespace

BidsHttpTableModel::BidsHttpTableModel(QObject *parent)
    : HttpTableListModel(QStringLiteral("order_bids"), parent)
{
    setColumns(ColumnSpec::build(kColumns, "BidsHttpTableModel"), QStringLiteral("order_bids"), true);
    setDefaultSort(QStringLiteral("date"), Qt::DescendingOrder);
    setLimitCount(25);
}

void BidsHttpTableModel::setForeignKey(const QString &table, const QString &id)
{
    setParentRecord(table, id, QStringLiteral("bids"));
}

QStringList BidsHttpTableModel::extraFields() const
{
    // The position in this list is the index bidStatus() passes to extraValue(), so status must
    // stay at 0.
    return {QStringLiteral("status")};
}

int BidsHttpTableModel::bidStatus(int row) const
{
    return CellTextRegistry::exactKeyValue<OrderBidsModel::Status>(extraValue(row, 0).toString());
}

bool BidsHttpTableModel::isApproveEnabled(int row) const
{
    // The range is tested first, so no status is looked up for a row that is not loaded. A
    // rejected bid can still be approved, and the reverse.
    return row >= 0 && row < rowCount() && bidStatus(row) != OrderBidsModel::Approved;
}

bool BidsHttpTableModel::isRejectEnabled(int row) const
{
    return row >= 0 && row < rowCount() && bidStatus(row) != OrderBidsModel::Rejected;
}

#include "moc_bidshttptablemodel.cpp"
