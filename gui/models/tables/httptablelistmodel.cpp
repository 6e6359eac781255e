/*
 * Turns the table's state into a list query and the reply into the rows shown, with one request
 * for the list and a second for the parent record's counter. select() builds and sends the query,
 * and processList() takes the reply and replaces the rows. The setters change the state and signal
 * it without loading, so a select() has to follow them. A select() asked for while either request
 * runs sets m_pending, and the reply that leaves both free starts it through selectIfPending().
 * Deletes, downloads and exports use requests of their own and do not hold up the list.
 */
#include "gui/models/tables/httptablelistmodel.h"

#include "core/db/foreignkey.h"
#include "core/network/httplistresultparser.h"
#include "core/session/httpfilterformatter.h"
#include "core/session/httplistrequest.h"
#include "gui/models/tables/activecolumnsmodel.h"
#include "gui/models/tables/columnsmodel.h"
#include "gui/models/tables/tablefiltermodel.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <memory>

HttpTableListModel::HttpTableListModel(const QString &tableName, QObject *parent)
    : HttpTableModel(tableName, new HttpListRequest, parent)
{
    init();
}

// Takes a request made by the caller; it has to be an HttpListRequest, because select() casts
// m_request to that type without a check.
HttpTableListModel::HttpTableListModel(const QString &tableName, HttpListRequest *request, QObject *parent)
    : HttpTableModel(tableName, request, parent)
{
    init();
}

// Counters get a request of their own, so the list and the counter can be under way together. It
// exists from construction on, which is why requestsIdle() uses m_counters without a null check.
void HttpTableListModel::init()
{
    m_counters = new HttpRequest(this);
    connect(m_counters, &HttpRequest::finished, this, &HttpTableListModel::processCounters, Qt::QueuedConnection);
}

void HttpTableListModel::setUseHttpExport(bool on)
{
    if (m_useHttpExport == on)
        return;
    m_useHttpExport = on;
    emit useHttpExportChanged();
}

void HttpTableListModel::setActiveOnly(bool on)
{
    if (m_activeOnly == on)
        return;
    m_activeOnly = on;
    emit activeOnlyChanged(on);
}

void HttpTableListModel::setSkipCount(bool skip)
{
    if (m_skipCount == skip)
        return;
    m_skipCount = skip;
    emit skipCountChanged();
}

void HttpTableListModel::setIsExraFilterSet(bool set)
{
    if (m_isExraFilterSet == set)
        return;
    m_isExraFilterSet = set;
    emit isExraFilterSetChanged();
}

void HttpTableListModel::setPage(int page)
{
    if (m_page == page)
        return;
    m_page = page;
    emit pageChanged();
}

// Any text is kept here, but searchItems() sends it only when it is valid JSON; other text leaves
// the list unfiltered by it.
void HttpTableListModel::setFilter(const QString &filter)
{
    if (m_filter == filter)
        return;
    m_filter = filter;
    emit filterChanged();
}

void HttpTableListModel::setMessageForEmptyResult(const QString &message)
{
    if (m_messageForEmptyResult == message)
        return;
    m_messageForEmptyResult = message;
    emit messageForEmptyResultChanged();
}

// A model without a parent is taken over by this table and deleted when another replaces it. One
// with a parent stays its owner's, and its destruction is announced through filterModelChanged().
void HttpTableListModel::setFilterModel(TableFilterModel *model)
{
    if (m_filterModel == model)
        return;
    if (m_filterModel) {
        disconnect(m_filterModel, &QObject::destroyed, this, nullptr);
        if (m_filterModel->parent() == this)
            m_filterModel->deleteLater();
    }
    m_filterModel = model;
    if (model) {
        if (model->parent()) {
            connect(model, &QObject::destroyed, this, [this] { emit filterModelChanged(); });
        } else {
            model->setParent(this);
        }
        // With the column in the filter model the separate switch goes away; otherwise both could
        // put a condition on the same column.
        if (model->hasColumn(m_activeOnlyColumn)) {
            m_activeOnlyColumn.clear();
            setActiveOnly(false);
        }
    }
    emit filterModelChanged();
}

void HttpTableListModel::setActiveOnlyFilter(bool on, const QString &column)
{
    m_activeOnlyColumn = column;
    setActiveOnly(on);
}

QVariant HttpTableListModel::extraValue(int row, int n) const
{
    if (row < 0 || row >= m_storedRows.size() || n < 0)
        return {};
    // The extras end each row, so the first one's index is the row length less their number: rows
    // of 7 values with 2 extra fields start them at 5, and n = 1 reads value 6. An index past the
    // end of a row gives an invalid value.
    const qsizetype first = m_storedRows.first().size() - extraFields().size();
    const QList<QVariant> &values = m_storedRows.at(row);
    return first + n < values.size() ? values.at(first + n) : QVariant();
}

// Looks up a row's colour or tool tip. A negative visualColumn asks for the row's own text; a
// named column gets its own entry and falls back to the row's text without one.
QString HttpTableListModel::annotationText(const QMap<int, RowAnnotation> &annotations, int row,
                                           int visualColumn) const
{
    const auto entry = annotations.constFind(row);
    if (entry == annotations.cend())
        return {};
    if (visualColumn < 0)
        return entry->text;
    const QString name = columnName(visualColumn);
    if (name.isEmpty())
        return {};
    return entry->columns.value(name, entry->text);
}

QString HttpTableListModel::rowColor(int row) const
{
    return annotationText(m_colors, row, -1);
}

QString HttpTableListModel::columnColor(int row, int visualColumn) const
{
    // A negative column is stopped here, because annotationText() would take it for a request for
    // the row's own colour.
    return visualColumn < 0 ? QString() : annotationText(m_colors, row, visualColumn);
}

QString HttpTableListModel::rowToolTip(int row) const
{
    return annotationText(m_toolTips, row, -1);
}

QString HttpTableListModel::columnToolTip(int row, int visualColumn) const
{
    return visualColumn < 0 ? QString() : annotationText(m_toolTips, row, visualColumn);
}

void HttpTableListModel::sort(int visualColumn, Qt::SortOrder order)
{
    // setSort() ignores unknown columns and unchanged values without telling, so the state before
    // and after it decides whether a new list is needed.
    const QString name = m_sortName;
    const Qt::SortOrder previous = m_sortOrder;
    setSort(visualColumn, order);
    if (name != m_sortName || previous != m_sortOrder)
        QTimer::singleShot(0, this, &HttpTableListModel::select);
}

void HttpTableListModel::setSort(int visualColumn, Qt::SortOrder order)
{
    if (!activeColumns() || visualColumn < 0 || visualColumn >= activeColumns()->rowCount())
        return;
    const QString name = columnName(visualColumn);
    if (name == m_sortName && order == m_sortOrder)
        return;
    m_sortName = name;
    m_sortOrder = order;
    emit sortColumnChanged();
    emit sortOrderChanged();
}

// Looks the name up among all columns of m_columns, shown or not, so a table can be sorted by a
// hidden column; sortColumn() then answers -1.
void HttpTableListModel::setSort(const QString &name, Qt::SortOrder order)
{
    if (!m_columns)
        return;
    bool known = false;
    for (int i = 0; i < m_columns->rowCount() && !known; ++i)
        known = m_columns->index(i).data(ColumnsModel::NameRole).toString() == name;
    if (!known || (name == m_sortName && order == m_sortOrder))
        return;
    m_sortName = name;
    m_sortOrder = order;
    emit sortColumnChanged();
    emit sortOrderChanged();
}

// Without a stored id the row number stands in, so row 3 gives "3". Code that addresses a record
// on the server uses storedRowId() instead, which is empty in that case.
QString HttpTableListModel::rowId(int row, bool) const
{
    const std::optional<QString> id = storedRowId(row);
    return id ? *id : QString::number(row);
}

std::optional<QString> HttpTableListModel::storedRowId(int row) const
{
    if (!activeColumns() || row < 0 || row >= m_storedRows.size())
        return std::nullopt;
    // The stored values begin with the shown columns in their order, so the id column's shown
    // position is also its index in the row.
    const int column = shownIdColumn();
    if (column < 0 || column >= m_storedRows.at(row).size())
        return std::nullopt;
    return m_storedRows.at(row).at(column).toString();
}

int HttpTableListModel::sortColumn() const
{
    if (m_sortName.isEmpty() || !activeColumns())
        return -1;
    for (int i = 0; i < activeColumns()->rowCount(); ++i) {
        if (columnName(i) == m_sortName)
            return i;
    }
    return -1;
}

bool HttpTableListModel::sortsByHiddenColumn() const
{
    return activeColumns() && !m_sortName.isEmpty() && sortColumn() < 0;
}

QAbstractItemModel *HttpTableListModel::valueColumns() const
{
    return activeColumns();
}

// Subclasses add to the list through this and the two methods below. What extraFields() names is
// both asked for and expected at the end of each row, so its size has to stay the same while the
// rows are in use.
QList<QPair<QString, Qt::SortOrder>> HttpTableListModel::extraSortItems() const
{
    return {};
}

QUrlQuery HttpTableListModel::extraQuery() const
{
    return {};
}

QStringList HttpTableListModel::extraFields() const
{
    return {};
}

QStringList HttpTableListModel::shownNames() const
{
    QStringList names;
    if (!activeColumns())
        return names;
    for (int i = 0; i < activeColumns()->rowCount(); ++i)
        names.append(columnName(i));
    return names;
}

QStringList HttpTableListModel::sortItems() const
{
    QStringList items;
    if (!m_sortName.isEmpty())
        items.append(HttpListRequest::sortItem(m_sortName, m_sortOrder));
    const auto extra = extraSortItems();
    for (const auto &[name, order] : extra)
        items.append(HttpListRequest::sortItem(name, order));
    return items;
}

QStringList HttpTableListModel::searchItems() const
{
    const HttpFilterFormatter &formatter = HttpFilterFormatter::instance();
    QStringList conditions;
    if (m_filterModel) {
        const QString fixed = m_filterModel->filterString();
        if (!fixed.isEmpty())
            conditions.append(fixed);
    }
    // No active-only condition on an empty column name.
    if (m_activeOnly && !m_activeOnlyColumn.isEmpty())
        conditions.append(formatter.formatColumnFilter(m_activeOnlyColumn, HttpFilterFormatter::Equal, true));
    if (!m_filter.isEmpty() && formatter.isValidJSONString(m_filter))
        conditions.append(m_filter);
    return conditions;
}

// Both select() and httpExport() build their query here, so an export has the list's filters and
// sort; they pass their own page, limit and fields.
QUrlQuery HttpTableListModel::listQuery(int page, int limit, const QStringList &fields) const
{
    QUrlQuery query = extraQuery();
    HttpListRequest::setPage(query, page, limit);
    HttpListRequest::setSkipCount(query, m_skipCount);
    HttpListRequest::setFields(query, fields);
    HttpListRequest::setSort(query, sortItems());
    HttpListRequest::setSearch(query, searchItems());
    HttpListRequest::setShowToolTipsAndColors(query, true);
    HttpListRequest::setIdName(query, m_rowIdName);
    HttpListRequest::setDistinct(query, m_distinct);
    return query;
}

bool HttpTableListModel::requestsIdle() const
{
    return (!m_request || !m_request->isBusy()) && !m_counters->isBusy();
}

void HttpTableListModel::select()
{
    if (m_tableName.isEmpty() || m_path.isEmpty() || !m_request)
        return;
    // One flag is enough for any number of calls: the query is built when the waiting select()
    // runs, from the state of that moment.
    if (!requestsIdle()) {
        m_pending = true;
        return;
    }
    emit startLoading();
    // The shown columns, then the extras, in the query as in the reply rows.
    // A column without a field name (a drawn column) asks for no field.
    const QStringList resultFields = shownNames() + extraFields();
    // Three shown columns, one of them unnamed, and one extra field make four result fields but
    // three query fields. The unnamed place stays in the result fields, so they still line up with
    // the shown columns.
    QStringList fields = resultFields;
    fields.removeAll(QString());
    const QUrlQuery query = listQuery(m_page, m_limitCount, fields);
    m_request->setResultFields(resultFields);
    m_requestPath = m_path;
    static_cast<HttpListRequest *>(m_request.data())->list(m_path, query);
    if (!m_counterTab.isEmpty())
        refreshCounter();
}

void HttpTableListModel::processList(HttpResult result)
{
    if (!isCurrentPath(m_requestPath)) {
        // A reply for a path the table no longer has: the pending select loads the new one.
        selectIfPending();
        return;
    }
    if (!result.isSuccess()) {
        // The old rows stay, and rowsLoaded() still follows the error, so that what startLoading()
        // began comes to an end.
        emit error(result.errorString().isEmpty() ? tr("The list could not be loaded") : result.errorString());
        emit rowsLoaded();
        selectIfPending();
        return;
    }
    beginResetModel();
    dropPositionalMarks();
    if (auto *parser = qobject_cast<HttpListResultParser *>(result.parser)) {
        // A total of -1 means the reply brought none, so the earlier count stays.
        if (parser->total != -1)
            setCount(parser->total);
        replaceStoredRows(parser->rows()); // shares the parser's rows; no element is copied
        m_toolTips = parser->toolTips;
        m_colors = parser->colors;
    }
    setHasCellColors(!m_colors.isEmpty());
    updateTotals();
    resetHeaderLines();
    endResetModel();
    emit rowsLoaded();
    selectIfPending();
    // The skip is for one list. A pending select() starts from the event loop, so it finds the
    // switch off already; a failed or outdated reply leaves it on.
    if (m_skipCount) {
        m_skipCount = false;
        emit skipCountChanged();
    }
}

// Called after the replies of both requests. If the list comes in while the counter still runs,
// the flag stays set and processCounters() gets here again once it is done.
void HttpTableListModel::selectIfPending()
{
    if (!m_pending || !requestsIdle())
        return;
    m_pending = false;
    QTimer::singleShot(0, this, [this] {
        // A newer select may already be under way: then this one is dropped.
        if (requestsIdle())
            select();
    });
}

void HttpTableListModel::refreshCounter()
{
    const QString id = DB::ForeignKey::pathSegment(m_parentId);
    // Without a counter table the first part of the path names it: "orders/12/comments" gives
    // "orders", and with parent id 12 the request goes to "orders/12/counters".
    const QString table = m_counterTable.isEmpty() ? m_path.section(QLatin1Char('/'), 0, 0) : m_counterTable;
    if (id.isEmpty() || table.isEmpty())
        return;
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("tabs"), m_counterTab);
    m_counterRequestPath = m_path;
    m_counters->getWithQuery(QUrl(QStringLiteral("%1/%2/counters").arg(table, id)), query);
}

void HttpTableListModel::processCounters(const HttpResult &result)
{
    if (result.isSuccess() && isCurrentPath(m_counterRequestPath)) {
        // The query asks for one tab, so the first value is taken as its count. A failed counter
        // raises no error, and the earlier total stays.
        const QVariantMap counts = result.firstRow();
        if (!counts.isEmpty())
            setTotalCount(counts.cbegin().value().toInt());
    }
    selectIfPending();
}

void HttpTableListModel::removeRow(int row, const QModelIndex &)
{
    // Only a loaded row's own id names a record: the row number that rowId()
    // falls back to would delete whatever record carries that number.
    const QString id = storedRowId(row).value_or(QString());
    const QString target = recordPath(id);
    if (target.isEmpty())
        return;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    // The id is captured, not the row, as the rows may be other ones when the reply comes. Once
    // the model is destroyed the connection is gone and nothing runs.
    connect(request, &HttpRequest::finished, this, [this, id](const HttpResult &result) {
        if (!result.isSuccess()) {
            emit error(result.errorString());
            return;
        }
        QTimer::singleShot(0, this, [this, id] {
            emit removed(id);
            select();
        });
    }, Qt::QueuedConnection);
    request->deleteResource(target);
}

void HttpTableListModel::setParentRecord(const QString &table, const QString &id, const QString &children)
{
    if (!DB::ForeignKey::isPathId(id))
        return;
    // Stored before setPath(), whose signal may lead a listener to read it. For "orders", "12" and
    // "comments" the path becomes "orders/12/comments"; loading is left to the caller.
    m_parentId = id;
    setPath(QStringLiteral("%1/%2/%3").arg(table, DB::ForeignKey::pathSegment(id), children));
    setCounterTab(children);
}

QString HttpTableListModel::recordPath(const QString &id) const
{
    const QString segment = DB::ForeignKey::pathSegment(id);
    if (segment.isEmpty() || m_path.isEmpty())
        return QString();
    // Single records are addressed with hyphens where the list's path has underscores:
    // "order_items" and id 5 give "order-items/5".
    QString path = m_path;
    path.replace(QLatin1Char('_'), QLatin1Char('-'));
    return QStringLiteral("%1/%2").arg(path, segment);
}

void HttpTableListModel::deleteAndSelect(const QString &target)
{
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        if (result.isSuccess())
            select();
        else
            emit error(result.errorString());
    });
    request->deleteResource(target);
}

void HttpTableListModel::downloadMedia(const QString &target, const QString &fileName)
{
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this, fileName](const HttpResult &result) {
        if (!result.isSuccess()) {
            emit error(result.errorString());
            return;
        }
        if (!writeWhole(fileName, result.data))
            emit error(tr("Can not write file '%1'").arg(QFileInfo(fileName).fileName()));
    });
    request->getMedia(target, true);
}

bool HttpTableListModel::writeWhole(const QString &path, const QByteArray &data)
{
    // Checked before the file is opened, as opening truncates it: an existing file survives an
    // empty download.
    if (data.isEmpty())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const bool written = file.write(data) == data.size();
    file.close();
    return written;
}

bool HttpTableListModel::readLocalFile(const QString &url, QString &name, QByteArray &data)
{
    name = QFileInfo(url).fileName();
    QFile file(url);
    if (QFileInfo(url).isDir() || !file.open(QIODevice::ReadOnly)) {
        emit error(tr("Can not open file '%1'").arg(name));
        return false;
    }
    data = file.readAll();
    return true;
}

void HttpTableListModel::httpExport(const QUrl &fileUrl, int itemsToExport, int startPage, const QString &fileType,
                                    const QString &fileName)
{
    if (m_tableName.isEmpty() || m_path.isEmpty() || !m_useHttpExport)
        return;
    const QString target = fileUrl.toLocalFile();
    if (target.isEmpty()) {
        emit exportError(tr("Cannot export to %1: not a local file").arg(fileUrl.toString()));
        return;
    }
    auto *request = new HttpListRequest;
    request->setAutoDelete(true);
    m_export = request;
    const QUrlQuery query =
        listQuery(startPage, itemsToExport, m_columns ? m_columns->orderedActiveColumnNames() : QStringList());
    // The job's progress events that come before the client holds its reference are
    // lost; a finished export always ends its bar at 100.
    auto lastProgress = std::make_shared<int>(-1);
    // Both handlers below share lastProgress, which has to outlive this call, hence the shared
    // pointer. It starts at -1, so an export without any progress event still gets its 100.
    connect(request, &HttpRequest::jobProgressChanged, this, [this, lastProgress](int progress) {
        *lastProgress = progress;
        emit exportProgressChanged(progress);
    });
    connect(request, &HttpRequest::finished, this, [this, target, lastProgress](const HttpResult &result) {
        if (!result.errorString().isEmpty()) {
            emit exportError(result.errorString());
            return;
        }
        // The file is opened after the reply has succeeded, so a failed export leaves an existing
        // file as it was. Unlike in writeWhole(), an empty result is accepted and gives an empty
        // file.
        QFile file(target);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            emit exportError(tr("Cannot write %1: %2").arg(target, file.errorString()));
            return;
        }
        if (!result.data.isEmpty() && file.write(result.data) != result.data.size()) {
            // The reason is read first, because closing the file clears it; the partly written
            // file is then removed.
            const QString reason = file.errorString();
            file.close();
            file.remove();
            emit exportError(tr("Cannot write %1: %2").arg(target, reason));
            return;
        }
        file.close();
        if (*lastProgress != 100)
            emit exportProgressChanged(100);
        emit exportFinished(target);
    });
    request->setResultFields(shownNames() + extraFields());
    request->exportList(m_path, fileType, fileName, query);
}

void HttpTableListModel::cancelExport()
{
    if (!m_export || !m_export->isBusy())
        return;
    // Disconnected before the cancel, so the ended request brings the user neither an export error
    // nor a finished export.
    disconnect(m_export, nullptr, this, nullptr);
    m_export->cancelJob(true);
}

void HttpTableListModel::showFolder(const QString &path)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}

void HttpTableListModel::openFile(const QString &path)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

#include "moc_httptablelistmodel.cpp"
