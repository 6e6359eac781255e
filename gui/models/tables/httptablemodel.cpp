/*
 * Loads the rows of one resource path with a single reused request. select() notes the path and
 * sends the request, and processList() swaps in the rows when the reply arrives, unless the path
 * has changed since. A select() during a running request sets m_pending, which processList() turns
 * into one more select().
 */
#include "gui/models/tables/httptablemodel.h"

#include "core/network/httprequest.h"

#include <QTimer>

HttpTableModel::HttpTableModel(const QString &tableName, HttpRequest *request, QObject *parent)
    : TableModel(parent)
    , m_request(request)
{
    setTableName(tableName);
    if (m_request) {
        if (!m_request->parent())
            m_request->setParent(this);
        // The slot is virtual, so a subclass's processList() gets the reply; queued, it runs from
        // the event loop and not inside the request's signal.
        connect(m_request, &HttpRequest::finished, this, &HttpTableModel::processList, Qt::QueuedConnection);
    }
}

void HttpTableModel::setPath(const QString &path)
{
    if (m_path == path)
        return;
    m_path = path;
    emit pathChanged();
}

QStringList HttpTableModel::idList() const
{
    QStringList ids;
    for (int i = 0; i < m_storedRows.size(); ++i)
        ids.append(rowId(i, true));
    return ids;
}

int HttpTableModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return int(m_storedRows.size());
}

uint HttpTableModel::foreignKeyId() const
{
    return m_parentId.toUInt();
}

void HttpTableModel::clearPath()
{
    m_parentId.clear();
    setPath(QString());
}

void HttpTableModel::setForeignKey(const QString &, const QString &)
{
}

bool HttpTableModel::newerListAsked() const
{
    return m_pending || (m_request && m_request->isBusy());
}

void HttpTableModel::select()
{
    if (m_path.isEmpty() || !m_request)
        return;
    if (m_request->isBusy()) {
        m_pending = true;
        return;
    }
    m_request->setResultFields(m_fieldList);
    emit startLoading();
    m_requestPath = m_path;
    m_request->get(m_path);
}

void HttpTableModel::processList(HttpResult result)
{
    // A failure keeps the old rows and still ends with rowsLoaded().
    if (!result.isSuccess()) {
        emit error(result.errorString().isEmpty() ? tr("The list could not be loaded") : result.errorString());
        emit rowsLoaded();
    } else if (isCurrentPath(m_requestPath)) {
        beginResetModel();
        dropPositionalMarks();
        m_storedRows = result.items();
        setCount(int(m_storedRows.size()));
        // Sorted before endResetModel(), so a view reads the rows in their final order.
        if (m_sortIndex >= 0)
            sortRowsByValue(m_storedRows, m_sortIndex, m_sortOrder);
        updateTotals();
        endResetModel();
        emit rowsLoaded();
    }
    if (m_pending) {
        m_pending = false;
        QTimer::singleShot(0, this, &HttpTableModel::select);
    }
}

#include "moc_httptablemodel.cpp"
