/*
 * Fetches the driver groups over HTTP and lets callers wait for the result. The first load()
 * creates and sends m_request; takeGroups() then either fills m_groups through
 * addDriverGroupItem() or drops the request. m_request doubles as the state: null means nothing is
 * fetched, busy means a fetch is running, set and idle means it is done.
 */
#include "gui/models/movements/drivergroupsloader.h"

#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "gui/models/movements/adddrivergroupitem.h"
#include "gui/models/pickers/multicomboboxmodel.h"


DriverGroupsLoader::DriverGroupsLoader(MultiComboBoxModel *groups, QObject *parent)
    : QObject(parent)
    , m_groups(groups)
{
}

void DriverGroupsLoader::load(const std::function<void()> &then)
{
    if (m_request && m_request->isBusy()) {
        // After the running fetch's own handling, which was connected first.
        connect(m_request, &HttpRequest::finished, this, [then](const HttpResult &) { then(); },
                Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
        return;
    }
    if (m_request) {
        then();
        return;
    }
    m_request = new HttpRequest(this);
    connect(m_request, &HttpRequest::finished, this, [this, then](const HttpResult &result) {
        takeGroups(result);
        then();
    }, Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    m_request->get(QStringLiteral("drivers/groups"));
}

void DriverGroupsLoader::takeGroups(const HttpResult &result)
{
    if (!result.isSuccess()) {
        m_request->deleteLater();
        // Clearing the pointer here is what lets the next load() fetch again, as deleteLater()
        // frees the object only once control is back in the event loop.
        m_request = nullptr;
        emit failed(result.errorOr(tr("Unable to load driver groups.")));
        return;
    }
    if (!result.parser)
        return;
    // Rows up to the first empty one; an id already listed is not added twice.
    for (QVariantMap row = result.parser->first(); !row.isEmpty(); row = result.parser->next())
        addDriverGroupItem(m_groups, row);
}

#include "moc_drivergroupsloader.cpp"
