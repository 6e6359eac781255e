#include "gui/models/tables/groupstablelistmodel.h"

#include "core/network/httprequest.h"

#include <QTimer>

GroupsTableListModel::GroupsTableListModel(const QString &tableName, const QString &memberKind, QObject *parent)
    : HttpTableListModel(tableName, parent)
    , m_memberKind(memberKind)
{
}

void GroupsTableListModel::removeRow(int row, const QModelIndex &)
{
    // rowId() answers the row number for rows outside the list: no group.
    if (row < 0 || row >= rowCount())
        return;
    const QString id = rowId(row, true);
    const QString target = recordPath(id);
    if (target.isEmpty())
        return;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this,
            [this, id](const HttpResult &result) { processWarning(id, result); }, Qt::QueuedConnection);
    request->get(target + QStringLiteral("/delete-warning"));
}

void GroupsTableListModel::processWarning(const QString &id, const HttpResult &result)
{
    if (!result.isSuccess()) {
        emit error(result.errorString());
        return;
    }
    const QVariantMap row = result.firstRow();
    // Counts that are missing or no number read as 0.
    const int assigned = row.value(QStringLiteral("assignedCount")).toInt();
    const int byDefault = row.value(QStringLiteral("defaultCount")).toInt();
    m_pendingDeleteId = id;
    if (assigned < 1) {
        emit confirmDeleteRequested(tr("Do you want to delete the selected item(s)?"));
        return;
    }
    emit confirmDeleteRequested(tr("%1 %2(s) are currently assigned to this group, %3 of which have it as default. "
                                   "Are you sure you want to proceed?")
                                    .arg(assigned)
                                    .arg(m_memberKind)
                                    .arg(byDefault));
}

void GroupsTableListModel::confirmDelete()
{
    if (m_pendingDeleteId.isEmpty())
        return;
    const QString id = std::exchange(m_pendingDeleteId, QString());
    const QString target = recordPath(id);
    if (target.isEmpty())
        return;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this,
            [this, id](const HttpResult &result) { processDelete(id, result); }, Qt::QueuedConnection);
    request->deleteResource(target);
}

void GroupsTableListModel::processDelete(const QString &id, const HttpResult &result)
{
    if (!result.isSuccess()) {
        emit error(result.errorString());
        return;
    }
    QTimer::singleShot(0, this, [this, id] {
        emit removed(id);
        select();
    });
}

#include "moc_groupstablelistmodel.cpp"
