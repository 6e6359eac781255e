/*
 * Keeps one row per movement of an order and sums miles, tolls and mpg over the rows. Each row
 * owns a chain of two models: the movement's locations and, on top of them, a proxy with its
 * stops. load builds the rows inside a model reset that stays open until each locations model has
 * reported once, so views see the list only when it is complete. After that, a report updates just
 * its own row. m_resetOpen tells the two phases apart.
 */
#include "gui/models/movements/ordermovementslistmodel.h"

#include "gui/models/movements/movementlocationslistmodel.h"
#include "gui/models/movements/movementwaypointslistmodel.h"

OrderMovementsListModel::OrderMovementsListModel(QObject *parent)
    : QAbstractListModel(parent)
{
    // data() hands these types out inside a QVariant.
    qRegisterMetaType<QList<double>>();
    qRegisterMetaType<MovementLocationsListModel *>();
    qRegisterMetaType<MovementWaypointsListModel *>();
}

OrderMovementsListModel::~OrderMovementsListModel() = default;

int OrderMovementsListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

// A row stores only the stops proxy, so the locations model is reached as its source; the result
// is null when the row has no proxy.
MovementLocationsListModel *OrderMovementsListModel::locationsOf(const MovementListRow &row) const
{
    return row.waypointsModel ? qobject_cast<MovementLocationsListModel *>(row.waypointsModel->sourceModel()) : nullptr;
}

QVariant OrderMovementsListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rows.size())
        return {};
    const MovementListRow &row = m_rows.at(index.row());
    switch (role) {
    case MovementIdRole: return row.movementId;
    case DistanceRole: return row.distance;
    case TollDistanceRole: return row.tollDistance;
    case TollCostRole: return row.tollCost;
    case PointsDistanceRole: return QVariant::fromValue(row.pointsDistance);
    case LocationsModelRole: return QVariant::fromValue(locationsOf(row));
    case WaypointsModelRole: return QVariant::fromValue(row.waypointsModel.data());
    case MpGRole: {
        const MovementLocationsListModel *locations = locationsOf(row);
        return locations ? locations->mpG() : 0.0;
    }
    case LockedRole: return row.locked;
    default: return {};
    }
}

bool OrderMovementsListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Writing the value already held is refused and sends no signal.
    if (!index.isValid() || data(index, role) == value || index.row() >= m_rows.size())
        return false;
    MovementListRow &row = m_rows[index.row()];
    switch (role) {
    case DistanceRole: row.distance = value.toDouble(); break;
    case TollDistanceRole: row.tollDistance = value.toDouble(); break;
    case TollCostRole: row.tollCost = value.toDouble(); break;
    // Only the three figures can be written. They live in the row alone, so the next report of the
    // locations model overwrites them in updateRow.
    default: return false;
    }
    // The class has a dataChanged() of its own without arguments, hence the qualified name for the
    // one that views listen to.
    emit QAbstractItemModel::dataChanged(index, index, {role});
    emit dataChanged();
    return true;
}

QHash<int, QByteArray> OrderMovementsListModel::roleNames() const
{
    return {
        {MovementIdRole, "movementId"},         {DistanceRole, "distance"},
        {TollDistanceRole, "tollDistance"},     {TollCostRole, "tollCost"},
        {PointsDistanceRole, "pointsDistance"}, {LocationsModelRole, "locationsModel"},
        {WaypointsModelRole, "waypointsModel"}, {MpGRole, "mpg"},
        {LockedRole, "locked"},
    };
}

void OrderMovementsListModel::load(const QList<uint> &list, bool refresh)
{
    // A load during loading closes the reset it replaces before opening its own.
    if (m_resetOpen)
        endResetModel();
    beginResetModel();
    m_resetOpen = true;
    for (const MovementListRow &row : std::as_const(m_rows)) {
        // Replaced models are heard no more, though deleted only later.
        if (MovementLocationsListModel *locations = locationsOf(row)) {
            disconnect(locations, nullptr, this, nullptr);
            locations->deleteLater();
        }
        if (row.waypointsModel)
            row.waypointsModel->deleteLater();
    }
    m_rows.clear();
    m_arrived = 0;
    // With no movements there is no report to wait for, so the reset is closed at once.
    if (list.isEmpty()) {
        endResetModel();
        m_resetOpen = false;
        return;
    }
    QList<MovementLocationsListModel *> created;
    for (const uint id : list) {
        auto *locations = new MovementLocationsListModel(this);
        auto *waypoints = new MovementWaypointsListModel(this);
        waypoints->setSourceModel(locations);
        MovementListRow row;
        row.movementId = id;
        row.waypointsModel = waypoints;
        m_rows.append(row);
        // The count is captured by value and tells updateRow when the list is complete: with three
        // ids the reset ends when the third row reports for the first time.
        const qsizetype expected = list.size();
        connect(locations, &MovementLocationsListModel::locationsChanged, this,
                [this, locations, expected] { updateRow(locations, expected); });
        created.append(locations);
    }
    // Started once every row stands, so that no early answer finds a half-built list.
    for (qsizetype i = 0; i < created.size(); ++i)
        created.at(i)->load(QString::number(m_orderId), QString::number(list.at(i)), refresh);
}

void OrderMovementsListModel::updateRow(MovementLocationsListModel *locations, qsizetype expected)
{
    qsizetype found = -1;
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        // Rows are matched by their model and not by movement id, so an id listed twice still
        // gives two independent rows.
        if (locationsOf(m_rows.at(i)) == locations) {
            found = i;
            break;
        }
    }
    // A model that no row holds any more has nothing to update.
    if (found < 0)
        return;
    MovementListRow &row = m_rows[found];
    row.distance = locations->storedDistance();
    row.tollDistance = locations->storedTollDistance();
    row.tollCost = locations->storedTollCost();
    // Locked means that nothing is left to edit: a movement with both a locked and an editable
    // route does not count as locked.
    row.locked = locations->hasLockedRoute() && !locations->hasEditableRoute();
    if (!m_resetOpen) {
        // A later change of the movement's locations: views must not keep old miles.
        const QModelIndex at = index(int(found));
        emit QAbstractItemModel::dataChanged(at, at, {DistanceRole, TollDistanceRole, TollCostRole, LockedRole});
        emit dataChanged();
        return;
    }
    // A repeated report during loading refreshes the figures above but is counted once, otherwise
    // the reset would end while another row still waits.
    if (row.arrived)
        return;
    row.arrived = true;
    if (++m_arrived == expected) {
        endResetModel();
        // Cleared before loaded() goes out, so that a slot which calls load() from there opens a
        // new reset and does not end this one a second time.
        m_resetOpen = false;
        emit dataChanged();
        emit loaded();
    }
}

void OrderMovementsListModel::setPointsDistance(const QModelIndex &index, const QList<double> &list)
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return;
    MovementListRow &row = m_rows[index.row()];
    row.pointsDistance = list;
    // The list is kept in the row for PointsDistanceRole and also passed on to the locations
    // model.
    if (MovementLocationsListModel *locations = locationsOf(row))
        locations->setPointsDistance(list);
    emit QAbstractItemModel::dataChanged(index, index, {PointsDistanceRole});
}

// The totals add the rows' own figures, including values written through setData, and give 0 for
// an empty list.
double OrderMovementsListModel::totalDistance() const
{
    double total = 0;
    for (const MovementListRow &row : m_rows)
        total += row.distance;
    return total;
}

double OrderMovementsListModel::totalTollDistance() const
{
    double total = 0;
    for (const MovementListRow &row : m_rows)
        total += row.tollDistance;
    return total;
}

double OrderMovementsListModel::totalTollCost() const
{
    double total = 0;
    for (const MovementListRow &row : m_rows)
        total += row.tollCost;
    return total;
}

double OrderMovementsListModel::averageMpG() const
{
    double sum = 0;
    int count = 0;
    for (const MovementListRow &row : m_rows) {
        const MovementLocationsListModel *locations = locationsOf(row);
        if (locations && !locations->isCarrier()) {
            sum += locations->mpG();
            ++count;
        }
    }
    return count > 0 ? sum / count : 0.0;
}

// One movement that is not a carrier's makes this false; an empty list counts as carrier mode.
bool OrderMovementsListModel::carrierMode() const
{
    for (const MovementListRow &row : m_rows) {
        const MovementLocationsListModel *locations = locationsOf(row);
        if (locations && !locations->isCarrier())
            return false;
    }
    return true;
}

// One movement with something to save is enough.
bool OrderMovementsListModel::saveEnabled() const
{
    for (const MovementListRow &row : m_rows) {
        const MovementLocationsListModel *locations = locationsOf(row);
        if (locations && locations->saveEnabled())
            return true;
    }
    return false;
}

// Only stores the id and announces it; the rows stay as they are until the next load.
void OrderMovementsListModel::setOrderId(uint orderId)
{
    if (m_orderId == orderId)
        return;
    m_orderId = orderId;
    emit dataChanged();
}

#include "moc_ordermovementslistmodel.cpp"
