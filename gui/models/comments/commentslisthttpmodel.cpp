#include "gui/models/comments/commentslisthttpmodel.h"

#include "core/db/foreignkey.h"
#include "core/network/httprequest.h"

CommentsListHttpModel::CommentsListHttpModel(const QString &tableName, QObject *parent)
    : HttpTableListModel(tableName, parent)
{
}

void CommentsListHttpModel::initColumns(ColumnsModel *columns)
{
    setColumns(columns, tableName(), true);
    setDefaultSort(QStringLiteral("id"), Qt::DescendingOrder);
    setLimitCount(25);
}

void CommentsListHttpModel::setForeignKey(const QString &table, const QString &id)
{
    setParentRecord(table, id, QStringLiteral("comments"));
}

void CommentsListHttpModel::deleteComment(const QString &id)
{
    const QString segment = DB::ForeignKey::pathSegment(id);
    if (segment.isEmpty() || path().isEmpty()) {
        emit error(tr("The comment id '%1' is not valid.").arg(id));
        return;
    }
    deleteAndSelect(path() + QLatin1Char('/') + segment);
}

int CommentsListHttpModel::createdById(int row) const
{
    if (row < 0 || row >= rowCount())
        return 0;
    return extraValue(row, 0).toInt();
}

bool CommentsListHttpModel::popupAlert(int row) const
{
    Q_UNUSED(row)
    return false;
}

QStringList CommentsListHttpModel::extraFields() const
{
    return {QStringLiteral("createdById")};
}

bool CommentsListHttpModel::extraFlag(int row, int n) const
{
    return row >= 0 && row < rowCount() && extraValue(row, n).toBool();
}

double CommentsListHttpModel::firstRowNumber(int n) const
{
    return rowCount() > 0 ? extraValue(0, n).toDouble() : 0;
}

#include "moc_commentslisthttpmodel.cpp"
