/*
 * Passes a source row on when its RightVisible role is true, and announces a change of source
 * model.
 */
#include "gui/models/users/userrightstreefiltermodel.h"

#include "gui/models/users/userrightstreemodel.h"

UserRightsTreeFilterModel::UserRightsTreeFilterModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
}

void UserRightsTreeFilterModel::setModel(QAbstractItemModel *model)
{
    // Setting the same model again would reset the proxy and lose the view's expanded nodes for
    // nothing.
    if (sourceModel() == model)
        return;
    setSourceModel(model);
    emit modelChanged();
}

bool UserRightsTreeFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    return index.data(UserRightsTreeModel::RightVisible).toBool();
}

#include "moc_userrightstreefiltermodel.cpp"
