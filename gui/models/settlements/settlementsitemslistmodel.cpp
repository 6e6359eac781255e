#include "gui/models/settlements/settlementsitemslistmodel.h"

#include "core/datetime/datehelper.h"
#include "core/network/httprequest.h"
#include "core/network/httpresultparser.h"
#include "core/session/httpfilterformatter.h"
#include "core/session/httplistrequest.h"
#include "gui/models/pickers/schedulesendmodel.h"
#include "gui/models/settlements/settlementsinterface.h"
#include "gui/tools/scheduledjobs/scheduledjobmanager.h"

#include <QSet>
#include <QTimer>

SettlementsItemsListModel::SettlementsItemsListModel(QObject *parent)
    : ListMenuItemsModel(parent)
    , m_cutoffDate(DateHelper::currentServerDate())
    , m_settlementDate(m_cutoffDate)
    , m_scheduledSendModel(new ScheduleSendModel(this, false))
{
}

SettlementsItemsListModel::~SettlementsItemsListModel()
{
    disconnect(m_stepConnection);
}

void SettlementsItemsListModel::setCutoffDate(const QDate &date)
{
    if (!date.isValid() || date == m_cutoffDate)
        return;
    m_cutoffDate = date;
    emit filterChanged();
}

void SettlementsItemsListModel::setSettlementDate(const QDate &date)
{
    if (!date.isValid() || date == m_settlementDate)
        return;
    m_settlementDate = date;
}

void SettlementsItemsListModel::setInvoicingCompanyId(const QString &id)
{
    if (id == m_invoicingCompanyId.text())
        return;
    // "0" on an empty id stores "" and still announces the change.
    m_invoicingCompanyId = id;
    emit filterChanged();
}

void SettlementsItemsListModel::setItemModelFactory(ItemModelFactory factory)
{
    m_factory = std::move(factory);
}

SettlementsInterface *SettlementsItemsListModel::makeItemModel(const QString &)
{
    return nullptr;
}

QString SettlementsItemsListModel::errorText() const
{
    return m_errors.join(QLatin1Char('\n'));
}

void SettlementsItemsListModel::check(const QString &id)
{
    setApproved({id}, true);
}

void SettlementsItemsListModel::uncheck(const QString &id)
{
    setApproved({id}, false);
}

void SettlementsItemsListModel::checkAll()
{
    setApproved(itemIds(), true);
}

void SettlementsItemsListModel::uncheckAll()
{
    setApproved(itemIds(), false);
}

void SettlementsItemsListModel::setApproved(const QStringList &ids, bool approve)
{
    if (ids.isEmpty())
        return;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this, ids, approve](const HttpResult &result) {
        if (!result.isSuccess()) {
            emit error(result.errorString());
            return;
        }
        const QSet<QString> wanted(ids.begin(), ids.end());
        for (int row = 0; row < m_items.size(); ++row) {
            if (wanted.contains(m_items.at(row).id))
                setChecked(row, approve);
        }
        emit approved(approve);
    }, Qt::QueuedConnection);
    request->post(approve ? QStringLiteral("settlements/approve") : QStringLiteral("settlements/unapprove"),
                  HttpParams{{QStringLiteral("ids"), ids}, {QStringLiteral("settlementType"), m_settlementType}});
}

void SettlementsItemsListModel::createItemModel(int row)
{
    renewItemModel(row);
}

std::unique_ptr<QObject> SettlementsItemsListModel::renewItemModel(int row)
{
    if (row < 0 || row >= m_items.size())
        return nullptr;
    const QString id = m_items.at(row).id;
    SettlementsInterface *model = m_factory ? m_factory(id, this) : makeItemModel(id);
    if (!model)
        return nullptr;
    if (model->parent() != this)
        model->setParent(this);
    connect(model, &TableModel::error, this, [this](const QString &text) { m_errors.append(text); });
    std::unique_ptr<QObject> former(m_items.at(row).itemModel.data());
    m_items[row].itemModel = model;
    return former;
}

void SettlementsItemsListModel::selectRowById(const QString &id)
{
    const int row = rowOf(id);
    emit changeCurrentIndex(row >= 0 ? row : (m_items.isEmpty() ? -1 : 0));
}

void SettlementsItemsListModel::setRefreshEnabled(bool enabled)
{
    if (m_refreshEnabled == enabled)
        return;
    m_refreshEnabled = enabled;
    emit refreshEnabledChanged();
}

// --- processing ---

void SettlementsItemsListModel::process(const QString &id)
{
    if (!m_queue.isEmpty() || !m_invoicingCompanyId.isValid())
        return;
    QStringList ids;
    if (id.isEmpty()) {
        ids = checkedIds();
    } else {
        const int row = rowOf(id);
        if (row >= 0 && m_items.at(row).checked)
            ids.append(id);
    }
    m_errors.clear();
    m_anySaved = false;
    m_queue = ids;
    m_progressValue = 0;
    m_progressMaximum = int(ids.size());
    emit progressValueChanged();
    emit progressMaximumChanged();
    prepareSendingJob();
}

void SettlementsItemsListModel::processNext()
{
    if (m_queue.isEmpty()) {
        endRun();
        return;
    }
    runPayee(m_queue.takeFirst());
}

void SettlementsItemsListModel::runPayee(const QString &id)
{
    const int row = rowOf(id);
    if (row < 0) {
        QTimer::singleShot(0, this, &SettlementsItemsListModel::processNext);
        return;
    }
    if (!m_items.at(row).itemModel)
        createItemModel(row);
    auto *model = qobject_cast<SettlementsInterface *>(m_items.at(row).itemModel.data());
    if (!model) {
        // Nothing can prepare this payee: it counts as a failed one.
        m_errors.append(tr("No settlement can be prepared for %1.").arg(m_items.at(row).text));
        payeeFinished(id, false);
        return;
    }
    disconnect(m_stepConnection);
    m_stepConnection = connect(model, &SettlementsInterface::selected, this, [this, model] { payeeSelected(model); });
    model->select();
}

void SettlementsItemsListModel::payeeSelected(SettlementsInterface *model)
{
    disconnect(m_stepConnection);
    // The row may have moved meanwhile: the payee is found again by its id.
    QString id;
    for (const Item &item : std::as_const(m_items)) {
        if (item.itemModel == model) {
            id = item.id;
            break;
        }
    }
    m_stepConnection = connect(model, &SettlementsInterface::finished, this,
                               [this, id](bool success) { payeeFinished(id, success); });
    model->save(m_sendingJobId.text(), sendImmediately());
}

void SettlementsItemsListModel::payeeFinished(const QString &id, bool success)
{
    disconnect(m_stepConnection);
    if (success) {
        m_anySaved = true;
        const int row = id.isEmpty() ? -1 : rowOf(id);
        if (row >= 0)
            setChecked(row, false);
    }
    ++m_progressValue;
    emit progressValueChanged();
    QTimer::singleShot(0, this, &SettlementsItemsListModel::processNext);
}

void SettlementsItemsListModel::endRun()
{
    if (m_anySaved)
        m_anySaved = false;
    else
        releaseSendingJob();
    runEnded();
    emit finished();
}

bool SettlementsItemsListModel::sendImmediately() const
{
    return m_scheduledSendModel->send() && m_scheduledSendModel->sendTime() == ScheduleSendModel::Immediately;
}

void SettlementsItemsListModel::cancel()
{
    m_cancelled = true;
    disconnect(m_stepConnection);
    for (Item &item : m_items) {
        if (item.itemModel)
            item.itemModel->deleteLater();
        item.itemModel = nullptr;
    }
    m_queue.clear();
    // Settlements already saved against the job keep their sending.
    if (m_anySaved) {
        m_sendingJobId = QString();
        m_ownJob = true;
    } else {
        releaseSendingJob();
    }
}

// --- the scheduled sending job ---

void SettlementsItemsListModel::prepareSendingJob()
{
    m_cancelled = false;
    m_sendingJobId = QString();
    m_ownJob = true;
    if (!m_scheduledSendModel->send() || m_scheduledSendModel->sendTime() == ScheduleSendModel::Immediately) {
        processNext();
        return;
    }
    const QDateTime moment = m_scheduledSendModel->sendDate();
    if (moment < DateHelper::currentServerDateTime()) {
        m_queue.clear();
        emit error(tr("Settlement send date must be in the future"));
        return;
    }
    const HttpFilterFormatter &filters = HttpFilterFormatter::instance();
    QUrlQuery query;
    HttpListRequest::setFields(query, {QStringLiteral("id")});
    HttpListRequest::setSearch(
        query, {filters.formatColumnFilter(QStringLiteral("scheduledDate"), HttpFilterFormatter::Equal, moment),
                filters.formatColumnFilter(QStringLiteral("type"), HttpFilterFormatter::Equal,
                                           int(ScheduledJobManager::Type::Settlements)),
                filters.formatColumnFilter(QStringLiteral("action"), HttpFilterFormatter::Equal,
                                           int(ScheduledJobManager::Action::SettlementsSending)),
                filters.formatColumnFilter(QStringLiteral("status"), HttpFilterFormatter::Equal,
                                           int(ScheduledJobManager::Status::Scheduled))});
    HttpListRequest::setSort(query, {HttpListRequest::sortItem(QStringLiteral("scheduledDate"), 1)});
    HttpListRequest::setSkipCount(query, true);
    HttpListRequest::setShowToolTipsAndColors(query, false);
    HttpListRequest::setPage(query, 0, 0);
    auto *request = new HttpListRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this, moment](const HttpResult &result) {
        if (result.isSuccess() && !result.items().isEmpty()) {
            m_ownJob = false;
            sendingJobResolved(result.firstRow().value(QStringLiteral("id")).toUInt(), result.errorString());
            return;
        }
        // Not found, or the look-up failed: a job of our own.
        const QVariantMap params{{QStringLiteral("companyId"), QVariant::fromValue(m_invoicingCompanyId)}};
        ScheduledJobManager::instance().createScheduledJob(
            int(ScheduledJobManager::Type::Settlements), int(ScheduledJobManager::Action::SettlementsSending), moment,
            {}, params, this, [this](const HttpResult &created) {
                sendingJobResolved(created.firstRow().value(QStringLiteral("id")).toUInt(), created.errorString());
            });
    }, Qt::QueuedConnection);
    request->list(QStringLiteral("scheduled-jobs"), query);
}

void SettlementsItemsListModel::sendingJobResolved(uint jobId, const QString &errorText)
{
    m_sendingJobId = jobId ? QString::number(jobId) : QString();
    if (!errorText.isEmpty()) {
        m_queue.clear();
        emit error(errorText);
        return;
    }
    if (!m_cancelled) {
        processNext();
        return;
    }
    // Cancelled while the job was settled: our own job goes back, a found one stays.
    if (m_sendingJobId.isValid() && m_ownJob)
        deleteJob(m_sendingJobId.text());
    m_sendingJobId = QString();
}

void SettlementsItemsListModel::releaseSendingJob()
{
    const QString jobId = m_sendingJobId.text();
    const bool own = m_ownJob;
    // Forgotten at once, so that a second release never deletes it twice.
    m_sendingJobId = QString();
    m_ownJob = true;
    if (DB::ForeignKey::isPathId(jobId) && own)
        deleteJob(jobId);
}

void SettlementsItemsListModel::deleteJob(const QString &jobId)
{
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        if (!result.errorString().isEmpty())
            emit error(result.errorString());
    }, Qt::QueuedConnection);
    request->deleteResource(QStringLiteral("scheduled-jobs/%1").arg(DB::ForeignKey::pathSegment(jobId)));
}

// --- loading ---

void SettlementsItemsListModel::requestList(const QString &path, const QList<QPair<QString, QString>> &extra,
                                            std::function<void(const ReplyRow &row)> append)
{
    QList<QPair<QString, QString>> items{{QStringLiteral("invoicingCompanyId"), m_invoicingCompanyId.text()},
                                         {QStringLiteral("cutoffDate"), m_cutoffDate.toString(QStringLiteral("yyyy-MM-dd"))}};
    items += extra;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    request->setQueryItems(items);
    connect(request, &HttpRequest::finished, this, [this, append = std::move(append)](const HttpResult &result) {
        if (!result.isSuccess()) {
            emit error(result.errorString());
            return;
        }
        beginResetModel();
        if (result.parser) {
            const QHash<QString, int> columns = HttpResultRow::columnsOf(*result.parser);
            for (const QVariantList &values : result.parser->rows())
                append(ReplyRow(columns, values));
        }
        endResetModel();
    });
    request->get(path);
}

void SettlementsItemsListModel::overwriteRows(const Item &item)
{
    for (Item &listed : m_items) {
        if (listed.id == item.id)
            listed = item;
    }
}

void SettlementsItemsListModel::refreshRows(int currentIndex, const QString &path, const QStringList &fields,
                                            const QStringList &conditions,
                                            std::function<QString(const ReplyRow &row)> apply)
{
    if (m_items.isEmpty())
        return;
    setRefreshEnabled(false);
    const QString currentId = currentIndex >= 0 && currentIndex < m_items.size() ? m_items.at(currentIndex).id : QString();
    const HttpFilterFormatter &filters = HttpFilterFormatter::instance();
    QStringList equalities;
    for (const Item &item : std::as_const(m_items))
        equalities.append(filters.formatColumnFilter(QStringLiteral("id"), HttpFilterFormatter::Equal, item.id));
    QStringList search{filters.formatCondition(HttpFilterFormatter::Or, equalities)};
    search += conditions;
    QUrlQuery query;
    HttpListRequest::setFields(query, fields);
    HttpListRequest::setSearch(query, search);
    HttpListRequest::setSkipCount(query, true);
    HttpListRequest::setShowToolTipsAndColors(query, false);
    HttpListRequest::setPage(query, 0, 0);
    auto *request = new HttpListRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this, currentId, apply = std::move(apply)](const HttpResult &result) {
        if (!result.isSuccess()) {
            // The listed rows stay; the user may try again.
            emit error(result.errorString());
            setRefreshEnabled(true);
            return;
        }
        beginResetModel();
        QSet<QString> answered;
        if (result.parser) {
            const QHash<QString, int> columns = HttpResultRow::columnsOf(*result.parser);
            for (const QVariantList &values : result.parser->rows())
                answered.insert(apply(ReplyRow(columns, values)));
        }
        for (qsizetype i = m_items.size() - 1; i >= 0; --i) {
            if (!answered.contains(m_items.at(i).id))
                m_items.removeAt(i);
        }
        endResetModel();
        selectRowById(currentId);
        setRefreshEnabled(true);
    }, Qt::QueuedConnection);
    request->list(path, query);
}

#include "moc_settlementsitemslistmodel.cpp"
