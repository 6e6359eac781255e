#include "gui/models/comments/carriercommentslistmodel.h"

#include "gui/models/comments/commentcolumns.h"

CarrierCommentsListModel::CarrierCommentsListModel(QObject *parent)
    : CommentsListHttpModel(QStringLiteral("carrier_comments"), parent)
{
    initColumns(ColumnSpec::build(CommentColumns::of(CommentColumns::Entity::Carrier), "CarrierCommentsListModel"));
    connect(this, &QAbstractItemModel::modelReset, this, &CarrierCommentsListModel::updateAverageScore);
}

void CarrierCommentsListModel::setAverageScore(double score)
{
    if (m_averageScore == score)
        return;
    m_averageScore = score;
    emit averageScoreChanged();
}

void CarrierCommentsListModel::updateAverageScore()
{
    // The server sends the record's average with every row; the first is read.
    m_averageScore = firstRowNumber(1);
    emit averageScoreChanged();
}

QStringList CarrierCommentsListModel::extraFields() const
{
    return {QStringLiteral("createdById"), QStringLiteral("averageScore")};
}

#include "moc_carriercommentslistmodel.cpp"
