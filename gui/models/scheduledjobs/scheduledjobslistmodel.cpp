/*
 * Fills a table with the items of one scheduled job, next to the list of jobs that the base class
 * provides. The items table is set first, then a job is selected; its reply passes through
 * applyReply(), which turns the item ids into the filters kept in m_itemsTableFilters. Removing an
 * item sends its own request and ends in the same applyReply().
 */
#include "gui/models/scheduledjobs/scheduledjobslistmodel.h"

#include "core/db/foreignkey.h"
#include "core/network/httprequest.h"
#include "gui/models/scheduledjobs/scheduledjobmodel.h"
#include "gui/models/tables/tablefiltermodel.h"
#include "gui/tools/catalogues/tablesfactory.h"

namespace {

const QString kJobs = QStringLiteral("scheduled-jobs");

} // namespace

ScheduledJobsListModel::ScheduledJobsListModel(QObject *parent)
    : HttpTableListModel(QStringLiteral("scheduled_jobs"), parent)
{
}

void ScheduledJobsListModel::setItemsTable(const QString &name)
{
    if (m_itemsTable == name)
        return;
    m_itemsTable = name;
    m_itemsTableModel = TablesFactory::createModel(name, this);
    // createModel() may give null for a name; applyReply() then does nothing, so no filters are
    // made.
    if (m_itemsTableModel)
        m_itemsTableModel->select();
    emit itemsTableChanged();
}

void ScheduledJobsListModel::setSelectedJobId(const QString &id)
{
    if (m_selectedJobId == id)
        return;
    m_selectedJobId = DB::ForeignKey(id).text();
    const QString segment = DB::ForeignKey::pathSegment(m_selectedJobId);
    if (segment.isEmpty()) {
        // Without a path segment there is nothing to fetch, so the change is told at once instead
        // of after a reply.
        emit selectedJobIdChanged();
        return;
    }
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        applyReply(result);
        // itemsTableFilters shares this signal, so it is sent after applyReply() has put the new
        // filters in place.
        emit selectedJobIdChanged();
    }, Qt::QueuedConnection);
    request->setQueryItems({});
    request->get(kJobs + QLatin1Char('/') + segment);
}

void ScheduledJobsListModel::removeItem(const QString &itemId)
{
    const QString job = DB::ForeignKey::pathSegment(m_selectedJobId);
    const QString item = DB::ForeignKey::pathSegment(DB::ForeignKey(itemId).text());
    // Both parts are needed for the path: job segment 12 and item segment 7 give
    // "scheduled-jobs/12/remove-item/7".
    if (job.isEmpty() || item.isEmpty())
        return;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, &ScheduledJobsListModel::applyReply, Qt::QueuedConnection);
    request->deleteResource(kJobs + QLatin1Char('/') + job + QStringLiteral("/remove-item/") + item);
}

void ScheduledJobsListModel::applyReply(const HttpResult &result)
{
    if (!m_itemsTableModel)
        return;
    if (!result.errorString().isEmpty()) {
        emit m_itemsTableModel->error(result.errorString());
        return;
    }
    m_itemsTableFilters = ScheduledJobModel::applyItemIds(m_itemsTableModel, result.firstRow().value(QStringLiteral("jobParams.ids")));
}

#include "moc_scheduledjobslistmodel.cpp"
