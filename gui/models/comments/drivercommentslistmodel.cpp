#include "gui/models/comments/drivercommentslistmodel.h"

#include "gui/models/comments/commentcolumns.h"

DriverCommentsListModel::DriverCommentsListModel(QObject *parent)
    : CommentsListHttpModel(QStringLiteral("driver_comments"), parent)
{
    initColumns(ColumnSpec::build(CommentColumns::of(CommentColumns::Entity::Driver), "DriverCommentsListModel"));
    connect(this, &QAbstractItemModel::modelReset, this, &DriverCommentsListModel::updateAverageScore);
}

void DriverCommentsListModel::setAverageScore(double score)
{
    if (m_averageScore == score)
        return;
    m_averageScore = score;
    emit averageScoreChanged();
}

void DriverCommentsListModel::updateAverageScore()
{
    // The server sends the record's average with every row; the first is read.
    m_averageScore = firstRowNumber(2);
    emit averageScoreChanged();
}

bool DriverCommentsListModel::popupAlert(int row) const
{
    return extraFlag(row, 1);
}

QStringList DriverCommentsListModel::extraFields() const
{
    return {QStringLiteral("createdById"), QStringLiteral("alertPopup"), QStringLiteral("averageScore")};
}

#include "moc_drivercommentslistmodel.cpp"
