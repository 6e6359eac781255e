#include "gui/models/quickbooks/qbrequestprocessor.h"

#include "gui/models/quickbooks/iqbfieldrequest.h"
#include "gui/models/quickbooks/qbonlinerequestsender.h"
#include "gui/models/quickbooks/qbsdkrequestsender.h"
#include "gui/tools/quickbooks/quickbooksconfig.h"

#include <QFutureWatcher>
#include <QtConcurrent>

QBRequestProcessor::QBRequestProcessor(QObject *parent)
    : QObject(parent)
{
    QBResponse::registerSharedType();
}

QString QBRequestProcessor::error() const
{
    if (!m_errorText.isEmpty() || !m_sender)
        return m_errorText;
    return m_sender->errorText();
}

void QBRequestProcessor::connectSender(IQBRequestSender *sender)
{
    const QPointer<IQBRequestSender> from(sender);
    connect(sender, &IQBRequestSender::finished, this, [this, from](QBResponseShared response) {
        m_errorText = from ? from->errorText() : QString();
        emit finished(response);
    }, Qt::QueuedConnection);
}

void QBRequestProcessor::retireSender()
{
    IQBRequestSender *old = m_sender;
    m_sender = nullptr;
    if (!old)
        return;
    auto *online = qobject_cast<QBOnlineRequestSender *>(old);
    if (online && online->isBusy()) {
        // Its exchange still ends with the one finished its caller waits for.
        connect(online, &IQBRequestSender::finished, online, &QObject::deleteLater, Qt::QueuedConnection);
        return;
    }
    old->deleteLater();
}

void QBRequestProcessor::process(QuickBooksConfig *config, IQBFieldRequest *request)
{
    if (!config)
        return;
    const bool online = config->isOnline();
    m_errorText.clear();
    // Only an online sender is held between requests.
    if (!m_sender || !online) {
        retireSender();
        if (online)
            m_sender = new QBOnlineRequestSender(this);
        else
            m_sender = new QBSdkRequestSender();
        connectSender(m_sender);
    }
    m_sender->setConfig(config);

    if (online) {
        m_sender->send(request);
        return;
    }

    // Desktop: the exchange blocks, so it runs on the pool with a sender of its own.
    IQBRequestSender *sender = m_sender;
    m_sender = nullptr;
    const QPointer<IQBFieldRequest> guardedRequest(request);
    const QPointer<QObject> formerParent(request ? request->parent() : nullptr);
    const bool hadParent = request && request->parent();
    if (request)
        request->setParent(sender);
    QFuture<void> future = QtConcurrent::run(&IQBRequestSender::send, sender, request);
    auto *watcher = new QFutureWatcher<void>();
    connect(watcher, &QFutureWatcherBase::finished, watcher,
            [watcher, sender, guardedRequest, formerParent, hadParent]() {
        // The request goes back to its parent; when that parent is gone meanwhile,
        // it goes with the sender, as it would have with the parent.
        if (guardedRequest && guardedRequest->parent() == sender && (formerParent || !hadParent))
            guardedRequest->setParent(formerParent.data());
        watcher->deleteLater();
        sender->deleteLater();
    }, Qt::DirectConnection);
    watcher->setFuture(future);
}

#include "moc_qbrequestprocessor.cpp"
