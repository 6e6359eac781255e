#include "gui/models/orders/orderextrapayhttptablemodel.h"

#include "core/db/foreignkey.h"
#include "gui/models/tables/columnspec.h"

namespace {

constexpr int kLeft = Qt::AlignLeft;
constexpr int kRight = Qt::AlignRight;
constexpr int kCentre = Qt::AlignCenter;
using Column = SqlTableColumn;

const ColumnSpec kColumns[] = {
    {-1, QT_TRANSLATE_NOOP("OrderExtraPayHttpTableModel", "ID"), "id", 100, 13, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("OrderExtraPayHttpTableModel", "Date"), "date", 110, 9, kCentre, Column::Date},
    {-1, QT_TRANSLATE_NOOP("OrderExtraPayHttpTableModel", "Type"), "type", 100, 9, kLeft, Column::DriverRecurringChargeType},
    {-1, QT_TRANSLATE_NOOP("OrderExtraPayHttpTableModel", "Driver"), "driverName", 150, 9, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("OrderExtraPayHttpTableModel", "Invoicing Company"), "invoicingCompany", 150, 9, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("OrderExtraPayHttpTableModel", "Expense Account"), "expenseAccount", 150, 9, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("OrderExtraPayHttpTableModel", "Distribute"), "rate", 110, 9, kRight, Column::Money},
    {-1, QT_TRANSLATE_NOOP("OrderExtraPayHttpTableModel", "Description"), "description", 200, 9, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("OrderExtraPayHttpTableModel", "Created By"), "createdByName", 100, 9, kLeft, Column::None},
};

} // namespace

OrderExtraPayHttpTableModel::OrderExtraPayHttpTableModel(QObject *parent)
    : HttpTableListModel(QStringLiteral("driver_charges"), parent)
{
    setColumns(ColumnSpec::build(kColumns, "OrderExtraPayHttpTableModel"), QStringLiteral("order_extrapay"), true);
    setDefaultSort(QStringLiteral("id"), Qt::DescendingOrder);
    setLimitCount(25);
}

void OrderExtraPayHttpTableModel::setForeignKey(const QString &table, const QString &id)
{
    setParentRecord(table, id, QStringLiteral("driver-charges"));
    if (DB::ForeignKey::isPathId(id))
        setCounterTab(QStringLiteral("extraPays"));
}

QStringList OrderExtraPayHttpTableModel::extraFields() const
{
    return {QStringLiteral("driverId")};
}

uint OrderExtraPayHttpTableModel::driverId(int row) const
{
    return row >= 0 && row < m_storedRows.size() ? extraValue(row, 0).toUInt() : 0;
}

#include "moc_orderextrapayhttptablemodel.cpp"
