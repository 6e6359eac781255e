#include "gui/models/orders/orderstophttptablemodel.h"

#include "gui/models/orders/orderstopmodel.h"
#include "gui/models/tables/celltextregistry.h"
#include "core/db/foreignkey.h"
#include "gui/models/tables/columnspec.h"


namespace {

enum Extra { Type, Status, LtlOrderId, TenderStopId, ScheduledDateFrom, ScheduledDateTo, ActualDateFrom,
             ActualDateTo, LocationId, Priority };

constexpr int kLeft = Qt::AlignLeft;
constexpr int kRight = Qt::AlignRight;
constexpr int kCentre = Qt::AlignCenter;
using Column = SqlTableColumn;

const ColumnSpec kColumns[] = {
    {0, QT_TRANSLATE_NOOP("OrderStopHttpTableModel", "ID"), "id", 50, 268, kLeft, Column::None},
    {1, QT_TRANSLATE_NOOP("OrderStopHttpTableModel", "Type"), "type", 130, 264, kCentre, Column::OrderStopType},
    {2, QT_TRANSLATE_NOOP("OrderStopHttpTableModel", "Scheduled Date From"), "scheduledDateFrom", 150, 264, kCentre, Column::DateTime},
    {3, QT_TRANSLATE_NOOP("OrderStopHttpTableModel", "Scheduled Date To"), "scheduledDateTo", 150, 264, kCentre, Column::DateTime},
    {4, QT_TRANSLATE_NOOP("OrderStopHttpTableModel", "Actual Date From"), "actualDateFrom", 130, 264, kCentre, Column::DateTime},
    {5, QT_TRANSLATE_NOOP("OrderStopHttpTableModel", "Actual Date To"), "actualDateTo", 120, 264, kCentre, Column::DateTime},
    {6, QT_TRANSLATE_NOOP("OrderStopHttpTableModel", "LTL Order ID"), "ltlOrderId", 110, 264, kLeft, Column::None},
    {7, QT_TRANSLATE_NOOP("OrderStopHttpTableModel", "Status"), "status", 110, 264, kCentre, Column::OrderStopStatus},
    {8, QT_TRANSLATE_NOOP("OrderStopHttpTableModel", "Late Reason"), "lateReason", 200, 258, kCentre, Column::OrderStopLateReason},
    {9, QT_TRANSLATE_NOOP("OrderStopHttpTableModel", "Late Reason Details"), "additionalDetails", 150, 258, kLeft, Column::None},
    {10, QT_TRANSLATE_NOOP("OrderStopHttpTableModel", "Container/Trailer"), "trailer", 150, 264, kLeft, Column::None},
    {11, QT_TRANSLATE_NOOP("OrderStopHttpTableModel", "Stop Number"), "stopNumber", 150, 264, kLeft, Column::None},
    {12, QT_TRANSLATE_NOOP("OrderStopHttpTableModel", "Location"), "locationName", 150, 264, kLeft, Column::None},
    {13, QT_TRANSLATE_NOOP("OrderStopHttpTableModel", "Address"), "address", 250, 264, kLeft, Column::None},
    {14, QT_TRANSLATE_NOOP("OrderStopHttpTableModel", "Gross Pay"), "dropPayUnit", 110, 264, kRight, Column::Money},
    {15, QT_TRANSLATE_NOOP("OrderStopHttpTableModel", "Comments"), "comments", 300, 1, kLeft, Column::None},
    {16, QT_TRANSLATE_NOOP("OrderStopHttpTableModel", "Tender Stop ID"), "tenderStopId", 110, 1, kLeft, Column::None},
};

} // namespace

OrderStopHttpTableModel::OrderStopHttpTableModel(QObject *parent)
    : HttpTableListModel(QStringLiteral("order_stops"), parent)
{
    setColumns(ColumnSpec::build(kColumns, "OrderStopHttpTableModel"), QStringLiteral("order_stops"), true);
    averagesEnabled = false;
    // Runs inside the emission, before whatever the order editor connects later.
    connect(this, &HttpTableModel::rowsLoaded, this, &OrderStopHttpTableModel::onRowsLoaded);
}

OrderStopHttpTableModel::~OrderStopHttpTableModel() = default;

void OrderStopHttpTableModel::setForeignKey(const QString &table, const QString &id)
{
    if (!DB::ForeignKey::isPathId(id))
        return;
    if (id != m_parentId) {
        m_distanceInputs.clear();
        m_distanceInputsTaken = false;
    }
    setParentRecord(table, id, QStringLiteral("stops"));
}

QStringList OrderStopHttpTableModel::extraFields() const
{
    return {QStringLiteral("type"),           QStringLiteral("status"),          QStringLiteral("ltlOrderId"),
            QStringLiteral("tenderStopId"),   QStringLiteral("scheduledDateFrom"), QStringLiteral("scheduledDateTo"),
            QStringLiteral("actualDateFrom"), QStringLiteral("actualDateTo"),    QStringLiteral("locationId"),
            QStringLiteral("priority")};
}

QList<QPair<QString, Qt::SortOrder>> OrderStopHttpTableModel::extraSortItems() const
{
    return {{QStringLiteral("priority"), Qt::AscendingOrder}};
}

int OrderStopHttpTableModel::stopType(int row) const
{
    return validRow(row) ? CellTextRegistry::exactKeyValue<OrderStopModel::Type>(extraValue(row, Type).toString()) : 0;
}

int OrderStopHttpTableModel::stopStatus(int row) const
{
    return validRow(row) ? CellTextRegistry::exactKeyValue<OrderStopModel::Status>(extraValue(row, Status).toString()) : 0;
}

uint OrderStopHttpTableModel::stopLtlOrderId(int row) const
{
    return validRow(row) ? extraValue(row, LtlOrderId).toUInt() : 0;
}

uint OrderStopHttpTableModel::tenderStopId(int row) const
{
    return validRow(row) ? extraValue(row, TenderStopId).toUInt() : 0;
}

bool OrderStopHttpTableModel::isStopCloneable(int selectedRow) const
{
    return validRow(selectedRow) && OrderStopModel::isTypeCloneable(stopType(selectedRow));
}

int OrderStopHttpTableModel::firstPickupRow() const
{
    for (int i = 0; i < rowCount(); ++i) {
        const int type = stopType(i);
        if (type == OrderStopModel::Pickup || type == OrderStopModel::LTLPickup || type == OrderStopModel::OrderPickup)
            return i;
    }
    return rowCount() > 0 ? 0 : -1;
}

bool OrderStopHttpTableModel::isStopCheckedIn(int row) const
{
    return validRow(row) && !extraValue(row, ActualDateFrom).toString().isEmpty();
}

bool OrderStopHttpTableModel::isFirstPickupCheckedIn() const
{
    return isStopCheckedIn(firstPickupRow());
}

bool OrderStopHttpTableModel::isCheckedInAfterFirstPickup() const
{
    const int first = firstPickupRow();
    for (int i = 0; i < rowCount(); ++i) {
        if (i != first && isStopCheckedIn(i))
            return true;
    }
    return false;
}

void OrderStopHttpTableModel::selectData(int orderStatus)
{
    m_orderStatus = orderStatus;
    select();
}

void OrderStopHttpTableModel::onRowsLoaded()
{
    normaliseStatuses();
    checkDistanceInputs();
}

void OrderStopHttpTableModel::normaliseStatuses()
{
    const int column = visualColumn(QStringLiteral("status"));
    if (column == -1)
        return;
    const QMetaEnum statuses = QMetaEnum::fromType<OrderStopModel::Status>();
    using Registry = CellTextRegistry;
    // Only the shown cell changes; stopStatus() keeps reading the server's text.
    const int shown = uint(m_orderStatus) > 1 ? OrderStopModel::InProgress : OrderStopModel::Available;
    const QString shownKey = QString::fromLatin1(statuses.valueToKey(shown));
    for (int i = 0; i < rowCount(); ++i) {
        const int status = Registry::exactKeyValue(statuses, value(i, QStringLiteral("status")).toString());
        if (status == OrderStopModel::Dispatched || status == OrderStopModel::CheckedIn)
            continue;
        setData(index(i, column), shownKey, Qt::EditRole);
    }
}

void OrderStopHttpTableModel::checkDistanceInputs()
{
    QVariantList inputs;
    for (int i = 0; i < rowCount(); ++i)
        inputs << QVariant(rowId(i, true)) << extraValue(i, LocationId) << extraValue(i, Priority)
               << extraValue(i, Type);
    const bool required = m_distanceInputsTaken && inputs != m_distanceInputs;
    m_distanceInputs = inputs;
    m_distanceInputsTaken = true;
    emit updateDistanceRequired(required);
}

#include "moc_orderstophttptablemodel.cpp"
