/*
 * Filters a movement's locations down to the checked rows and works out their miles anew, so that
 * the legs of hidden rows are counted in the stop before them.
 */
#include "gui/models/movements/movementwaypointslistmodel.h"

#include "gui/models/movements/movementlocationslistmodel.h"

namespace {

constexpr int kCheckedRole = ListMenuItemsModel::CheckedRole;
constexpr int kDistanceRole = MovementLocationsListModel::DistanceRole;

} // namespace

MovementWaypointsListModel::MovementWaypointsListModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
}

MovementWaypointsListModel::~MovementWaypointsListModel() = default;

bool MovementWaypointsListModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    return sourceModel()->index(sourceRow, 0, sourceParent).data(kCheckedRole).toBool();
}

QVariant MovementWaypointsListModel::data(const QModelIndex &index, int role) const
{
    if (role != kDistanceRole || !index.isValid() || !sourceModel())
        return QSortFilterProxyModel::data(index, role);
    const QAbstractItemModel *source = sourceModel();
    double miles = 0;
    // The sum starts after the stop's own row, as that row's distance belongs to the leg that ends
    // there. With distances 0, 12, 30 and 5 and rows 0, 2 and 3 checked, the stops show 42, 5 and
    // 0.
    for (int row = mapToSource(index).row() + 1; row < source->rowCount(); ++row) {
        const QModelIndex at = source->index(row, 0);
        miles += at.data(kDistanceRole).toDouble();
        if (at.data(kCheckedRole).toBool())
            break;
    }
    return miles;
}

QHash<int, QByteArray> MovementWaypointsListModel::roleNames() const
{
    QHash<int, QByteArray> names = QSortFilterProxyModel::roleNames();
    names.insert(kDistanceRole, "distance");
    return names;
}

#include "moc_movementwaypointslistmodel.cpp"
