/*
 * Drives one billing run as a chain of steps over two id lists, factoring first and direct second.
 * process() fills the lists, and processNext() takes one step and is called again by whatever ends
 * that step: a server reply, the folder provider, or a group that cannot be sent. A step must
 * empty its list before it calls processNext(), or the same group would be taken again. Error
 * texts gather in m_errors along the way and do not stop the chain. The run ends with finished, or
 * pauses with suspendProcess until suspendOrders() is called.
 */
#include "gui/tools/invoicing/billingproviderhelper.h"

#include "core/datetime/datehelper.h"
#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "gui/models/providers/factoringprovidersmodel.h"
#include "core/settings/configurationmanager.h"
#include "gui/models/orders/ordermodel.h"
#include "gui/models/pickers/orderstosuspendmodel.h"
#include "gui/models/pickers/schedulesendmodel.h"
#include "gui/models/providers/saintjohnparametersmodel.h"
#include "gui/tools/invoicing/localdirectorybillingprovider.h"

#include <QMetaEnum>

#include <cmath>

namespace {

// Both groups are posted to this path; the billingType field in the body tells them apart.
const QString kSubmitPath = QStringLiteral("orders-accounting/factoring");
// The server's sentence for an order whose debtor it could not match (untranslated).
const QString kDefaultDebtorSentence = QStringLiteral("Skipped order. Default debtor provided.");

// The value of an enumerator name, -1 for a text that names none.
int enumValue(const QMetaEnum &enumeration, const QString &name)
{
    bool ok = false;
    const int value = enumeration.keyToValue(name.toLatin1().constData(), &ok);
    // keyToValue accepts more spellings than the bare key, such as one with its class scope, so
    // the value is turned back into its key and must equal the given text.
    return ok && name == QLatin1String(enumeration.valueToKey(value)) ? value : -1;
}

} // namespace

BillingProviderHelper::BillingProviderHelper(QObject *parent)
    : QObject(parent)
{
    // Owned by this object and kept for its whole life; scheduled() reads the chosen moment from
    // it when a group is sent.
    m_scheduledSendModel = new ScheduleSendModel(this, true);
    m_scheduledSendModel->setSend(true);

    const ConfigurationManager &config = ConfigurationManager::instance();
    m_hideSubmitted = config.getValue(ConfigurationManager::AccountingHideSubmitted).toBool();
    m_hideHold = config.getValue(ConfigurationManager::AccountingHideHold).toBool();

    m_provider = new LocalDirectoryBillingProvider(this);
    // Queued, so downloadFinished() runs in a later turn of the event loop and not inside the
    // provider's own call, even when cancel() ends the provider's run at once.
    connect(m_provider, &IBillingProvider::finished, this, &BillingProviderHelper::downloadFinished, Qt::QueuedConnection);
    connect(
        m_provider, &IBillingProvider::handled, this,
        [this](uint) {
            // In a folder run the bar counts orders: its maximum is the number of orders, and each
            // handled one adds 1.
            m_progressValue += 1;
            emit progressValueChanged();
        },
        Qt::QueuedConnection);
    connect(
        m_provider, &IBillingProvider::suspendProcess, this, [this](uint) { emit suspendProcess(); }, Qt::QueuedConnection);

    // Every end of a run reloads the provider type, before any handler the page adds.
    connect(this, &BillingProviderHelper::finished, this, &BillingProviderHelper::loadProviderType, Qt::DirectConnection);
}

// The two hide settings are written back only here; their setters change just the members.
BillingProviderHelper::~BillingProviderHelper()
{
    ConfigurationManager &config = ConfigurationManager::instance();
    config.setValue(ConfigurationManager::AccountingHideSubmitted, m_hideSubmitted);
    config.setValue(ConfigurationManager::AccountingHideHold, m_hideHold);
}

// Loads the provider type with the path held at this moment. setPath() loads nothing by itself, so
// the path has to be set before the company id.
void BillingProviderHelper::setCompanyId(uint companyId)
{
    if (m_companyId == companyId)
        return;
    m_companyId = companyId;
    loadProviderType();
}

void BillingProviderHelper::setHideSubmitted(bool hide)
{
    if (m_hideSubmitted == hide)
        return;
    m_hideSubmitted = hide;
    emit hideSubmittedChanged();
}

void BillingProviderHelper::setHideHold(bool hide)
{
    if (m_hideHold == hide)
        return;
    m_hideHold = hide;
    emit hideHoldChanged();
}

int BillingProviderHelper::progressValue() const
{
    return int(std::lround(m_progressValue));
}

void BillingProviderHelper::setOrdersToSuspendModel(OrdersToSuspendModel *model)
{
    if (m_ordersToSuspendModel == model)
        return;
    m_ordersToSuspendModel = model;
    emit ordersToSuspendModelChanged();
}

void BillingProviderHelper::setProgressMaximum(int maximum)
{
    m_progressMaximum = maximum;
    emit progressMaximumChanged();
}

void BillingProviderHelper::setDownloadingFiles(bool downloading)
{
    if (m_downloadingFiles == downloading)
        return;
    m_downloadingFiles = downloading;
    emit downloadingFilesChanged();
}

// The type falls to 0 at once, which turns submitEnabled off until the answer arrives. An unknown
// provider name gives -1, which differs from 0 and so counts as a provider in the tests against 0;
// a failed request leaves 0.
void BillingProviderHelper::loadProviderType()
{
    m_factoringProviderType = 0;
    emit factoringProviderTypeChanged();
    // Each call takes a new number, even when the path is empty, so an answer still on its way for
    // an earlier company cannot overwrite the newer state.
    const quint64 serial = ++m_providerSerial;
    if (m_path.isEmpty()) {
        emit submitEnabledChanged();
        return;
    }
    auto *request = new HttpRequest(this);
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this, serial](const HttpResult &result) {
        if (serial != m_providerSerial)
            return;
        if (!result.isSuccess()) {
            if (result.status == 404)
                emit warning(result.errorString());
            else
                emit error(result.errorString());
        } else {
            const QString name = result.firstRow().value(QStringLiteral("provider")).toString();
            m_factoringProviderType = enumValue(QMetaEnum::fromType<FactoringProvidersModel::BillingProvider>(), name);
            emit factoringProviderTypeChanged();
        }
        emit submitEnabledChanged();
    });
    request->setQueryItems({{QStringLiteral("companyId"), QString::number(m_companyId)}});
    request->get(m_path);
}

// Clears the ids, counts and shares of a run but leaves m_errors and m_parameters: suspendOrders()
// relies on the errors of the first pass staying, and parameters set before process() must survive
// until the post.
void BillingProviderHelper::resetRun()
{
    m_factoringIds.clear();
    m_directIds.clear();
    m_progressValue = 0;
    m_progressOffset = 0;
    m_progressMaximum = 0;
    m_skippedCount = 0;
    m_factoringShare = 1.0;
    m_directShare = 1.0;
    m_canceled = false;
    setDownloadingFiles(false);
    emit progressValueChanged();
}

void BillingProviderHelper::process(const QStringList &directOrders, const QStringList &factoringOrders)
{
    process(directOrders, factoringOrders, QString());
}

void BillingProviderHelper::process(const QStringList &directOrders, const QStringList &factoringOrders,
                                    const QString &localDirectory)
{
    // Factoring orders can go somewhere only with a known provider or a folder. If they are the
    // sole orders and neither exists, the run fails at once; with direct orders present it goes
    // on, and processNext() reports the factoring ones as errors.
    const bool reachable = m_factoringProviderType != 0 || !localDirectory.isEmpty();
    m_errors.clear();
    // Besides dropping the old list, this lets the new run ask about default debtors again, since
    // processNext() does so only while there is no such model.
    delete m_ordersToSuspendModel;
    m_ordersToSuspendModel = nullptr;
    emit ordersToSuspendModelChanged();
    resetRun();
    if (directOrders.isEmpty() && (factoringOrders.isEmpty() || !reachable)) {
        emit finished(false);
        return;
    }
    const auto append = [](const QStringList &texts, QList<uint> &ids) {
        for (const QString &text : texts) {
            bool ok = false;
            const uint id = text.toUInt(&ok);
            // Texts that are not a whole number, such as "12a", and the id 0 are left out without
            // an error.
            if (ok && id != 0)
                ids.append(id);
        }
    };
    append(factoringOrders, m_factoringIds);
    append(directOrders, m_directIds);
    const qsizetype count = m_factoringIds.size() + m_directIds.size();
    // Each group gets a part of the bar by its size: 3 factoring orders and 1 direct give 0.75 and
    // 0.25. With no valid ids the shares stay 1.0, which avoids dividing by zero.
    if (count > 0) {
        m_factoringShare = double(m_factoringIds.size()) / double(count);
        m_directShare = double(m_directIds.size()) / double(count);
    }
    processNext(localDirectory);
}

void BillingProviderHelper::processNext(const QString &localDirectory)
{
    // A canceled run ends here, at the next step after the flag was set, so a second group is not
    // posted after the first was canceled.
    if (m_canceled) {
        emit finished(false);
        return;
    }
    // A folder takes both groups in one go, with no provider type needed. The lists are copied and
    // emptied first, so the processNext() call after the download finds nothing left and goes to
    // the end of the run.
    if (!localDirectory.isEmpty() && m_provider && (!m_factoringIds.isEmpty() || !m_directIds.isEmpty())) {
        m_provider->setDirectory(localDirectory);
        setDownloadingFiles(true);
        setProgressMaximum(int(m_factoringIds.size() + m_directIds.size()));
        const QList<uint> orders = m_factoringIds + m_directIds;
        m_factoringIds.clear();
        m_directIds.clear();
        m_provider->sendOrders(orders);
        return;
    }
    // Without a provider the group becomes one error line that names its ids, and the chain moves
    // on to the direct orders.
    if (!m_factoringIds.isEmpty()) {
        if (m_factoringProviderType == 0) {
            QStringList ids;
            for (const uint id : std::as_const(m_factoringIds))
                ids.append(QString::number(id));
            m_errors.append(QStringLiteral("Files cannot be processed. Check the Accounting Preferences: Order(s) %1.")
                                .arg(ids.join(QLatin1Char(','))));
            m_factoringIds.clear();
            processNext();
            return;
        }
        m_factoringRequest = submitGroup(m_factoringIds, Factoring);
        return;
    }
    if (!m_directIds.isEmpty()) {
        // The direct group's progress starts where the bar stands now, for example at 75 after a
        // finished factoring group with share 0.75.
        m_progressOffset = m_progressValue;
        m_directRequest = submitGroup(m_directIds, Direct);
        return;
    }
    // The missing model marks the first pass. After a resubmission from suspendOrders() the model
    // still exists, so errors of that pass end the run instead of asking again. finished(true)
    // means the run reached its end; failures of single groups are found in errorText().
    if (m_factoringProviderType == FactoringProvidersModel::TAFS && !m_errors.isEmpty() && !m_ordersToSuspendModel)
        analyseDefaultDebtor();
    else
        emit finished(true);
}

bool BillingProviderHelper::scheduled() const
{
    return m_scheduledSendModel->send() && m_scheduledSendModel->sendTime() != ScheduleSendModel::Immediately;
}

// Posts one group and empties the caller's list, which is a member passed by reference. Returns
// null when the send moment has already passed; the next step has then been started from in here.
HttpRequest *BillingProviderHelper::submitGroup(QList<uint> &ids, BillingType type)
{
    setProgressMaximum(100);
    QVariantMap body;
    body.insert(QStringLiteral("companyId"), m_companyId);
    QVariantList orderIds;
    for (const uint id : std::as_const(ids))
        orderIds.append(QString::number(id));
    body.insert(QStringLiteral("orderIds"), orderIds);
    body.insert(QStringLiteral("billingType"),
                QString::fromLatin1(QMetaEnum::fromType<OrderModel::BillingType>().valueToKey(int(type))));

    bool skipJobWait = false;
    if (scheduled()) {
        const QDateTime moment = m_scheduledSendModel->sendDate();
        // Compared with the server's current time and not the local clock. The ids are cleared
        // before processNext(), or it would choose this group again without end.
        if (moment < DateHelper::currentServerDateTime()) {
            m_errors.append(tr("Invoice send date must be in the future"));
            ids.clear();
            processNext();
            return nullptr;
        }
        body.insert(QStringLiteral("scheduledDate"), moment);
        skipJobWait = true;
    }
    // Inserted last, so a parameter replaces a body field of the same key.
    for (auto it = m_parameters.cbegin(); it != m_parameters.cend(); ++it)
        body.insert(it.key(), it.value());

    // Has no parent and deletes itself; the callers keep it in a QPointer, which turns null when
    // it is gone.
    auto *request = new HttpRequest();
    request->setAutoDelete(true);
    request->setFinishOnJobStart(skipJobWait);
    connect(request, &HttpRequest::jobProgressChanged, this, [this, type](int progress) {
        // Scales the job's 0 to 100 to the group's part of the bar. With shares 0.75 and 0.25,
        // factoring at 40 shows 30, and direct at 40 shows 40 * 0.25 + 75 = 85.
        m_progressValue = type == Factoring ? progress * m_factoringShare : progress * m_directShare + m_progressOffset;
        emit progressValueChanged();
    });
    connect(request, &HttpRequest::jobCanceled, this, [this] { emit finished(false); });
    connect(request, &HttpRequest::finished, this, [this, type](const HttpResult &result) {
        // A failed group adds its error text and the run still goes on to the next group.
        if (!result.isSuccess()) {
            m_errors.append(result.errorString());
        } else {
            // The job's last progress event may come after its result, or not at all: a
            // finished group fills its share of the bar.
            m_progressValue = type == Factoring ? 100 * m_factoringShare : 100 * m_directShare + m_progressOffset;
            emit progressValueChanged();
        }
        processNext();
    });
    request->post(kSubmitPath, body);
    ids.clear();
    // Parameters serve one post only: when both groups are sent, the factoring one takes them and
    // the direct one goes without.
    m_parameters.clear();
    return request;
}

// Reached after a canceled download too, since the provider also reports its end then;
// processNext() sees the flag and emits finished(false).
void BillingProviderHelper::downloadFinished()
{
    m_errors.append(m_provider->errors());
    processNext();
}

// Moves the default-debtor lines out of m_errors into a list the user can check, and keeps the
// other lines as errors. When it emits suspendProcess it does not emit finished, which would reset
// the provider type that suspendOrders() still tests.
void BillingProviderHelper::analyseDefaultDebtor()
{
    delete m_ordersToSuspendModel;
    m_ordersToSuspendModel = new OrdersToSuspendModel(this);
    emit ordersToSuspendModelChanged();
    QStringList lines;
    // One error text can hold several lines, and each must be judged alone.
    for (const QString &text : std::as_const(m_errors))
        lines.append(text.split(QLatin1Char('\n')));
    m_errors.clear();
    for (const QString &line : std::as_const(lines)) {
        if (!line.contains(kDefaultDebtorSentence)) {
            m_errors.append(line);
            continue;
        }
        // The order is the second word of the line: "Order 57 Skipped order. Default debtor
        // provided." hands "57" to addItem.
        m_ordersToSuspendModel->addItem(line.split(QLatin1Char(' ')).value(1));
    }
    if (!m_ordersToSuspendModel->orderIds().isEmpty())
        emit suspendProcess();
    else
        emit finished(true);
}

void BillingProviderHelper::suspendOrders()
{
    // Taken as a copy before resetRun() and the new submission.
    const QList<uint> checked = m_ordersToSuspendModel ? m_ordersToSuspendModel->checkedOrderIds() : QList<uint>();
    if (m_factoringProviderType == FactoringProvidersModel::TAFS && !checked.isEmpty()) {
        resetRun();
        // Set after resetRun(), which zeroes it. With 5 orders listed and 2 checked, 3 count as
        // skipped.
        m_skippedCount = int(m_ordersToSuspendModel->orderIds().size() - checked.size());
        m_factoringIds = checked;
        // Goes out with the next post only, as submitGroup() clears the parameters afterwards. The
        // shares are back at 1.0, so this single group fills the whole bar.
        m_parameters.insert(QStringLiteral("useDefaultDebtor"), true);
        m_factoringRequest = submitGroup(m_factoringIds, Factoring);
        return;
    }
    // Nothing is sent again, so every listed order counts as skipped, and success depends on
    // whether other errors remained from the first pass.
    if (m_ordersToSuspendModel)
        m_skippedCount = int(m_ordersToSuspendModel->orderIds().size());
    emit finished(m_errors.isEmpty());
}

// Sets the flag first, so that any step started by the calls below already sees it. Requests that
// have deleted themselves read as null and are passed over.
void BillingProviderHelper::cancel()
{
    m_canceled = true;
    for (HttpRequest *request : {m_factoringRequest.data(), m_directRequest.data()}) {
        if (request && request->isBusy())
            request->cancelJob(true);
    }
    if (m_downloadingFiles)
        m_provider->cancel();
}

QString BillingProviderHelper::errorText() const
{
    return m_errors.join(QLatin1Char('\n'));
}

// Starts with a line break so that it can be appended to another message: 1 gives "1 order has
// been skipped", 3 gives "3 orders have been skipped", and 0 gives an empty text.
QString BillingProviderHelper::skippedMessage() const
{
    if (m_skippedCount < 1)
        return QString();
    return tr("\n%1 %2 been skipped")
        .arg(m_skippedCount)
        .arg(m_skippedCount == 1 ? tr("order has") : tr("orders have"));
}

QString BillingProviderHelper::successMessage() const
{
    if (scheduled()) {
        // The send moment is the company's wall clock already (as every date-time the
        // pages show): written as it reads, not converted again as an instant.
        const QString format = ConfigurationManager::instance().getStringValue(ConfigurationManager::DateTimeFormat);
        return tr("All files have been scheduled to be sent at %1 successfully")
            .arg(m_scheduledSendModel->sendDate().toString(format));
    }
    return tr("All files have been processed successfully");
}

// The values wait in m_parameters for the next post, so this has to be called before process(). A
// null model fails the cast and changes nothing.
void BillingProviderHelper::setParametersModel(EditModel *parametersModel)
{
    const auto *parameters = qobject_cast<SaintJohnParametersModel *>(parametersModel);
    if (!parameters)
        return;
    m_parameters.insert(QStringLiteral("deliveryType"), parameters->deliveryType());
    m_parameters.insert(QStringLiteral("paymentType"), parameters->paymentType());
    m_parameters.insert(QStringLiteral("paymentDate"), parameters->paymentDate());
}

#include "moc_billingproviderhelper.cpp"
