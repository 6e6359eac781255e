#include "gui/models/tenders/tenders.h"

#include "core/network/httpresult.h"
#include "core/rights/rightschecker.h"
#include "gui/models/tenders/httpeditenderrequest.h"
#include "gui/models/tenders/httpeditenderresultparser.h"
#include "gui/models/tenders/processingtendersdialogmodel.h"
#include "gui/models/tenders/rejecttenderlistmodel.h"
#include "gui/models/tenders/tendermodel.h"
#include "gui/models/tenders/tenderslistmodel.h"
#include "gui/tools/catalogues/tablesfactory.h"

namespace {

QStringList warningsOf(const HttpResult &result)
{
    const auto *parser = qobject_cast<const HttpEdiTenderResultParser *>(result.parser);
    return parser ? parser->warnings() : QStringList();
}

} // namespace

Tenders::Tenders(QObject *parent)
    : QObject(parent)
    , m_rejectTenderModel(new RejectTenderListModel(this))
    , m_processingDialogModel(new ProcessingTendersDialogModel(this))
{
    m_tenderModel = qobject_cast<TendersListModel *>(TablesFactory::createModel(QStringLiteral("edi_tenders"), this));
    Q_ASSERT(m_tenderModel);
    m_tenderModel->setFilter(int(m_filter));
    m_tenderModel->setCheckable(true);
    m_tenderModel->updateData();
    connect(this, &Tenders::filterChanged, this, &Tenders::applyFilter);
}

Tenders::~Tenders() = default;

QObject *Tenders::tenderModel() const
{
    return m_tenderModel;
}

QObject *Tenders::rejectTenderModel() const
{
    return m_rejectTenderModel;
}

QObject *Tenders::processingDialogModel() const
{
    return m_processingDialogModel;
}

void Tenders::setFilter(uint filter)
{
    if (m_filter == filter)
        return;
    m_filter = filter;
    emit filterChanged();
}

void Tenders::setProgressValue(uint value)
{
    if (m_progressValue == value)
        return;
    m_progressValue = value;
    emit progressValueChanged();
}

void Tenders::setProcessing(bool processing)
{
    if (m_processing == processing)
        return;
    m_processing = processing;
    emit processingChanged();
}

bool Tenders::serviceUser()
{
    // Before a sign-in the id reads 0 as well, which is nobody's.
    const RightsChecker &rights = RightsChecker::instance();
    return rights.hasUserId() && rights.userId() == 0;
}

void Tenders::applyFilter()
{
    m_tenderModel->setFilter(int(m_filter));
    // Off the open tenders only the service's own user checks rows.
    m_tenderModel->setCheckable(m_filter == TendersListModel::Available || serviceUser());
}

void Tenders::send(Action action, uint tenderId, const QString &reason, std::function<void(const HttpResult &)> done)
{
    auto *request = new HttpEdiTenderRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [done = std::move(done)](const HttpResult &result) { done(result); });
    switch (action) {
    case Action::Accept:
        request->post(QStringLiteral("edi-tenders/%1/accept").arg(tenderId), HttpParams(QVariantMap()));
        break;
    case Action::Reject:
        rejectTender(request, tenderId, reason);
        break;
    case Action::Delete:
        request->deleteResource(QStringLiteral("edi-tenders/%1").arg(tenderId));
        break;
    }
}

void Tenders::finishSingle(const HttpResult &result)
{
    if (!result.isSuccess()) {
        emit error(result.errorString());
    } else {
        const QStringList warnings = warningsOf(result);
        if (!warnings.isEmpty())
            emit warning(warnings.join(QLatin1Char('\n')));
    }
    setProcessing(false);
    m_tenderModel->select();
}

void Tenders::accept(uint tenderId)
{
    if (tenderId == 0)
        return;
    setProcessing(true);
    send(Action::Accept, tenderId, {}, [this](const HttpResult &result) { finishSingle(result); });
}

void Tenders::reject(uint tenderId)
{
    if (tenderId == 0)
        return;
    // The reason is the one chosen for this tender, wherever it stands in the queue.
    const std::optional<QString> reason = m_rejectTenderModel->take(tenderId);
    if (!reason) {
        emit error(tr("No rejection reason was chosen for tender %1.").arg(tenderId));
        return;
    }
    setProcessing(true);
    send(Action::Reject, tenderId, *reason, [this](const HttpResult &result) { finishSingle(result); });
}

void Tenders::deleteTender(uint tenderId)
{
    if (tenderId == 0)
        return;
    setProcessing(true);
    send(Action::Delete, tenderId, {}, [this](const HttpResult &result) { finishSingle(result); });
}

void Tenders::accept()
{
    startBatch(Action::Accept);
}

void Tenders::reject()
{
    startBatch(Action::Reject);
}

void Tenders::deleteTenders()
{
    startBatch(Action::Delete);
}

void Tenders::cancelProcessing()
{
    m_canceled = true;
}

void Tenders::startBatch(Action action)
{
    const QStringList checked = m_tenderModel->checkedIdList();
    if (checked.isEmpty() || m_processing)
        return;
    setProcessing(true);
    m_canceled = false;
    m_processingDialogModel->clear();
    setProgressValue(0);
    for (const QString &id : checked) {
        const int row = m_tenderModel->findRow(id);
        const QString loadNumber = row < 0 ? QString() : m_tenderModel->value(row, QStringLiteral("loadNumber")).toString();
        m_processingDialogModel->append(id.toUInt(), loadNumber);
    }
    // A rejection batch takes its tenders from the queue the page filled.
    if (action != Action::Reject)
        m_pendingIds = checked;
    emit openStatusBox();
    nextStep(action);
}

void Tenders::nextStep(Action action)
{
    if (m_canceled) {
        stopCanceled();
        return;
    }
    uint tenderId = 0;
    QString reason;
    if (action == Action::Reject) {
        if (m_rejectTenderModel->rowCount() == 0) {
            endBatch();
            return;
        }
        std::tie(tenderId, reason) = m_rejectTenderModel->takeFirst();
    } else {
        if (m_pendingIds.isEmpty()) {
            endBatch();
            return;
        }
        tenderId = m_pendingIds.takeFirst().toUInt();
    }
    m_processingDialogModel->setStatus(tenderId, ProcessingTendersDialogModel::Processing);
    send(action, tenderId, reason, [this, action, tenderId](const HttpResult &result) {
        recordReply(tenderId, result);
        nextStep(action);
    });
}

void Tenders::recordReply(uint tenderId, const HttpResult &result)
{
    if (!result.isSuccess()) {
        m_processingDialogModel->setStatus(tenderId, ProcessingTendersDialogModel::FinishedWithErrors);
        m_processingDialogModel->setErrors(tenderId, {result.errorString()});
    } else if (const QStringList warnings = warningsOf(result); !warnings.isEmpty()) {
        m_processingDialogModel->setStatus(tenderId, ProcessingTendersDialogModel::FinishedWithWarnings);
        m_processingDialogModel->setWarnings(tenderId, warnings);
    } else {
        m_processingDialogModel->setStatus(tenderId, ProcessingTendersDialogModel::Finished);
    }
    setProgressValue(m_progressValue + 1);
}

void Tenders::stopCanceled()
{
    m_rejectTenderModel->clear();
    m_pendingIds.clear();
    m_processingDialogModel->cancelRemaining();
    endBatch();
}

void Tenders::endBatch()
{
    setProcessing(false);
    m_tenderModel->select();
}

void Tenders::resetMarkRetrieved(const QVariantList &partnersipIds)
{
    if (partnersipIds.isEmpty())
        return;
    setProcessing(true);
    auto *request = new HttpEdiTenderRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        // A failed reset is shown; a good one changes nothing the list shows yet.
        if (!result.isSuccess())
            emit error(result.errorString());
        setProcessing(false);
    });
    request->post(QStringLiteral("edi-tenders/reset"), HttpParams({{QStringLiteral("ids"), partnersipIds}}));
}

#include "moc_tenders.cpp"
