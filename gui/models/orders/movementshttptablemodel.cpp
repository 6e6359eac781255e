/*
 * Fills the movements table of an order and answers questions about single legs from the rows
 * already loaded. setForeignKey binds the order, and after each load onRowsLoaded compares the
 * fields that decide the route distance with those of the load before, then emits whether a new
 * distance is required. The row queries take their values from the extra fields by position, so
 * they do not depend on the columns shown.
 */
#include "gui/models/orders/movementshttptablemodel.h"

#include "core/db/foreignkey.h"
#include "gui/models/tables/columnspec.h"

namespace {

// Positions of the values in extraFields(), in the same order: Distance is 9 because "distance" is
// the tenth name there. A field added or moved in one list must be added or moved in the other, or
// extraValue() returns another field's value without any error.
enum Extra { DriverId, CoDriverId, TruckId, GeneralOrderId, DriverName, CoDriverName, Status, Origin, Destination,
             Distance, DriverPayToOwnerId, CoDriverPayToOwnerId, PayUnit, LocationId, LocationEndId };

constexpr int kLeft = Qt::AlignLeft;
constexpr int kRight = Qt::AlignRight;
constexpr int kCentre = Qt::AlignCenter;
using Column = SqlTableColumn;

// The server's status of a leg driven loaded.
constexpr char kLoaded[] = "Loaded";

// QT_TRANSLATE_NOOP only marks a title for translation, under the context that the constructor
// also hands to ColumnSpec::build; the two names have to stay equal.
const ColumnSpec kColumns[] = {
    {0, QT_TRANSLATE_NOOP("MovementsHttpTableModel", "ID"), "id", 70, 268, kLeft, Column::None},
    {1, QT_TRANSLATE_NOOP("MovementsHttpTableModel", "Loaded"), "status", 70, 264, kLeft, Column::None},
    {2, QT_TRANSLATE_NOOP("MovementsHttpTableModel", "Truck"), "truckUnitNumber", 100, 264, kLeft, Column::None},
    {3, QT_TRANSLATE_NOOP("MovementsHttpTableModel", "Trailer"), "trailerUnitNumber", 100, 264, kLeft, Column::None},
    {4, QT_TRANSLATE_NOOP("MovementsHttpTableModel", "Driver"), "driverName", 150, 264, kLeft, Column::None},
    {5, QT_TRANSLATE_NOOP("MovementsHttpTableModel", "Co-Driver"), "coDriverName", 150, 264, kLeft, Column::None},
    {6, QT_TRANSLATE_NOOP("MovementsHttpTableModel", "Driver Groups"), "driverGroupNames", 150, 256, kLeft, Column::None},
    {7, QT_TRANSLATE_NOOP("MovementsHttpTableModel", "Carrier"), "carrierName", 150, 264, kLeft, Column::None},
    {8, QT_TRANSLATE_NOOP("MovementsHttpTableModel", "Coordinator"), "coordinatorName", 150, 264, kLeft, Column::None},
    {9, QT_TRANSLATE_NOOP("MovementsHttpTableModel", "Origin"), "origin", 200, 264, kLeft, Column::None},
    {10, QT_TRANSLATE_NOOP("MovementsHttpTableModel", "Destination"), "destination", 200, 264, kLeft, Column::None},
    {11, QT_TRANSLATE_NOOP("MovementsHttpTableModel", "Start Date"), "dateFrom", 110, 264, kCentre, Column::DateTime},
    {12, QT_TRANSLATE_NOOP("MovementsHttpTableModel", "End Date"), "dateTo", 110, 264, kCentre, Column::DateTime},
    {13, QT_TRANSLATE_NOOP("MovementsHttpTableModel", "Split/Drop"), "splitDrop", 100, 264, kCentre, Column::YesNo},
    {14, QT_TRANSLATE_NOOP("MovementsHttpTableModel", "Distance"), "distance", 90, 264, kRight, Column::Double, 3},
    {15, QT_TRANSLATE_NOOP("MovementsHttpTableModel", "Gross Pay"), "payUnit", 100, 264, kRight, Column::Money},
};

} // namespace

MovementsHttpTableModel::MovementsHttpTableModel(QObject *parent)
    : HttpTableListModel(QStringLiteral("movements"), parent)
{
    setColumns(ColumnSpec::build(kColumns, "MovementsHttpTableModel"), QStringLiteral("movements"), true);
    averagesEnabled = false;
    // Runs inside the emission, before whatever the order editor connects later.
    connect(this, &HttpTableModel::rowsLoaded, this, &MovementsHttpTableModel::onRowsLoaded);
}

MovementsHttpTableModel::~MovementsHttpTableModel() = default;

void MovementsHttpTableModel::setForeignKey(const QString &table, const QString &id)
{
    if (!DB::ForeignKey::isPathId(id))
        return;
    // Another order's legs must not be compared with the snapshot, or its first load would report
    // a changed distance. Binding the same id again keeps the snapshot, so that a reload can still
    // reveal a change.
    if (id != m_parentId) {
        m_distanceInputs.clear();
        m_distanceInputsTaken = false;
    }
    setParentRecord(table, id, QStringLiteral("movements"));
}

QStringList MovementsHttpTableModel::extraFields() const
{
    return {QStringLiteral("driverId"),    QStringLiteral("coDriverId"),         QStringLiteral("truckId"),
            QStringLiteral("generalOrderID"), QStringLiteral("driverName"),      QStringLiteral("coDriverName"),
            QStringLiteral("status"),      QStringLiteral("origin"),             QStringLiteral("destination"),
            QStringLiteral("distance"),    QStringLiteral("driverPayToOwnerId"), QStringLiteral("coDriverPayToOwnerId"),
            QStringLiteral("payUnit"),     QStringLiteral("locationId"),         QStringLiteral("locationEndId")};
}

// isLastEmptyMove takes row + 1 for the leg driven next, so it relies on this order.
QList<QPair<QString, Qt::SortOrder>> MovementsHttpTableModel::extraSortItems() const
{
    return {{QStringLiteral("priority"), Qt::AscendingOrder}};
}

uint MovementsHttpTableModel::movementTruckId(int row) const
{
    return validRow(row) ? extraValue(row, TruckId).toUInt() : 0;
}

uint MovementsHttpTableModel::movementGeneralOrderId(int row) const
{
    return validRow(row) ? extraValue(row, GeneralOrderId).toUInt() : 0;
}

double MovementsHttpTableModel::movementDistance(int row) const
{
    return validRow(row) ? extraValue(row, Distance).toDouble() : 0;
}

// A leg needs both ends to count as editable; one with only an origin does not.
bool MovementsHttpTableModel::isEditableMovement(int row) const
{
    return validRow(row) && !extraValue(row, Origin).toString().isEmpty()
           && !extraValue(row, Destination).toString().isEmpty();
}

bool MovementsHttpTableModel::isLoadedMovement(int row) const
{
    return validRow(row) && extraValue(row, Status).toString() == QLatin1String(kLoaded);
}

// With trucks 5, 5, 7 and no loaded leg, row 1 is true because the truck changes after it and row
// 2 because it is the last; row 0 is false whatever follows. The last-row test comes first, so the
// later tests have a next row to read.
bool MovementsHttpTableModel::isLastEmptyMove(int row) const
{
    if (row <= 0 || !validRow(row))
        return false;
    if (row + 1 == rowCount())
        return true;
    if (isLoadedMovement(row + 1))
        return true;
    return movementTruckId(row) != movementTruckId(row + 1);
}

double MovementsHttpTableModel::totalPayUnits() const
{
    // A pay value that is empty or not a number adds 0.
    double total = 0;
    for (int i = 0; i < m_storedRows.size(); ++i)
        total += extraValue(i, PayUnit).toDouble();
    return total;
}

void MovementsHttpTableModel::onRowsLoaded()
{
    // Keyed by movement id, so equal legs compare equal in whatever order the rows arrive, while
    // an added or removed leg makes the maps differ.
    QMap<QString, QVariantList> inputs;
    for (int i = 0; i < rowCount(); ++i)
        inputs.insert(rowId(i, true), {extraValue(i, LocationId), extraValue(i, LocationEndId),
                                       extraValue(i, Distance), extraValue(i, Status)});
    // The first load of an order has nothing to compare with and reports false. If a leg's
    // distance then goes from 120 to 150, the next load reports true.
    const bool required = m_distanceInputsTaken && inputs != m_distanceInputs;
    emit updateDistanceRequired(required);
    // Replaced after each load, so one change is reported once and an unchanged reload reports
    // false again.
    m_distanceInputs = inputs;
    m_distanceInputsTaken = true;
}

#include "moc_movementshttptablemodel.cpp"
