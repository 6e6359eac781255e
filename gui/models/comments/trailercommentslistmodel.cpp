#include "gui/models/comments/trailercommentslistmodel.h"

#include "gui/models/comments/commentcolumns.h"

TrailerCommentsListModel::TrailerCommentsListModel(QObject *parent)
    : CommentsListHttpModel(QStringLiteral("trailer_comments"), parent)
{
    initColumns(ColumnSpec::build(CommentColumns::of(CommentColumns::Entity::Trailer), "TrailerCommentsListModel"));
}

bool TrailerCommentsListModel::popupAlert(int row) const
{
    return extraFlag(row, 1);
}

QStringList TrailerCommentsListModel::extraFields() const
{
    return {QStringLiteral("createdById"), QStringLiteral("alertPopup")};
}

#include "moc_trailercommentslistmodel.cpp"
