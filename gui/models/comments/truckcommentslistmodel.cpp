#include "gui/models/comments/truckcommentslistmodel.h"

#include "gui/models/comments/commentcolumns.h"

TruckCommentsListModel::TruckCommentsListModel(QObject *parent)
    : CommentsListHttpModel(QStringLiteral("truck_comments"), parent)
{
    initColumns(ColumnSpec::build(CommentColumns::of(CommentColumns::Entity::Truck), "TruckCommentsListModel"));
}

bool TruckCommentsListModel::popupAlert(int row) const
{
    return extraFlag(row, 1);
}

QStringList TruckCommentsListModel::extraFields() const
{
    return {QStringLiteral("createdById"), QStringLiteral("alertPopup")};
}

#include "moc_truckcommentslistmodel.cpp"
