/*
 * Carries one request through a chain of asynchronous calls. send() decides whether a lookup must
 * come first, sendRest() makes a call, and handleReply() waits, renews the token or passes the
 * answer to the continuation it was given; the chain ends in finish(). m_errorText describes the
 * latest call, and the continuations read it to tell failure from success, so it has to be saved
 * before another sendRest() clears it. That text and m_busy are shared by the whole exchange, so
 * run one request at a time and keep it alive until finished is emitted.
 */
#include "gui/models/quickbooks/qbonlinerequestsender.h"

#include "core/endpoints/serviceendpoints.h"
#include "core/network/httprequest.h"
#include "core/network/httpscheduler.h"
#include "gui/models/quickbooks/iqbaddfieldrequest.h"
#include "gui/models/quickbooks/iqbqueryfieldrequest.h"
#include "gui/models/quickbooks/qbonlineresponse.h"
#include "gui/tools/quickbooks/quickbooksconfig.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrl>

namespace {

// The fault codes that finishSend() takes to mean that the record already exists.
bool isDuplicateFault(const QString &code)
{
    return code == QLatin1String("6240") || code == QLatin1String("6140");
}

} // namespace

QBOnlineRequestSender::QBOnlineRequestSender(QObject *parent)
    : IQBRequestSender(parent)
    , m_network(new QNetworkAccessManager(this))
{
}

QBResponseShared QBOnlineRequestSender::emptyResponse()
{
    return QBResponseShared(new QBOnlineResponse());
}

// The busy flag falls before the signal goes out, so a directly connected slot sees the sender
// idle and may call send() for the next request.
void QBOnlineRequestSender::finish(QBResponseShared response)
{
    m_busy = false;
    emit finished(response);
}

void QBOnlineRequestSender::send(IQBFieldRequest *request)
{
    m_errorText.clear();
    m_busy = true;
    // This ends synchronously: finished is emitted before send() returns, so connect to it
    // beforehand.
    if (!request || !m_config) {
        m_errorText = tr("Nothing to send!");
        finish(emptyResponse());
        return;
    }
    // A request with a token is ready to go and one without id is new or a search. Only an id
    // without a token, say id "42" with an empty syncToken, needs the lookup below.
    if (!request->syncToken.isEmpty() || request->id.isEmpty()) {
        sendRest(request, [this, request](QBResponseShared response) { finishSend(request, response); }, 0);
        return;
    }
    // The record exists but its change token is unknown: look it up first.
    auto *add = dynamic_cast<IQBAddFieldRequest *>(request);
    // A request that is no addition, such as a query by id, has nothing to look up and is sent as
    // it is.
    IQBQueryFieldRequest *query = add ? add->makeQuery() : nullptr;
    if (!query) {
        sendRest(request, [this, request](QBResponseShared response) { finishSend(request, response); }, 0);
        return;
    }
    // With the sender as parent the query is freed with it at the latest, even when the chain ends
    // without running the continuation that deletes it.
    query->setParent(this);
    sendRest(query, [this, request, query](QBResponseShared response) {
        request->updateFromResponse(response);
        query->deleteLater();
        sendUnlessFailed(request);
    }, 0);
}

// Runs after the lookup. The request goes out if the lookup supplied a token, and also if it ended
// without error but supplied none; otherwise the exchange ends with the lookup's error text still
// in place.
void QBOnlineRequestSender::sendUnlessFailed(IQBFieldRequest *request)
{
    if (!request->syncToken.isEmpty() || m_errorText.isEmpty())
        sendRest(request, [this, request](QBResponseShared response) { finishSend(request, response); }, 0);
    else
        finish(emptyResponse());
}

// attempt counts the resends after 429 and is carried through a token renewal, which therefore
// does not restart the count.
void QBOnlineRequestSender::sendRest(IQBFieldRequest *request, Continuation continuation, int attempt, bool refreshed)
{
    if (m_config->token.isEmpty() || m_config->realmId.isEmpty()) {
        // Nothing to authorise with: a call could only be refused.
        if (refreshed) {
            m_errorText = tr("Unauthorized");
            finish(emptyResponse());
        } else {
            refreshToken(request, std::move(continuation), attempt);
        }
        return;
    }
    const QString body = request->onlineBody();
    const QUrl url(ServiceEndpoints::quickBooksOnlineHost(m_config->sandbox) + QLatin1String("/v3/company/")
                   + QString::fromLatin1(QUrl::toPercentEncoding(m_config->realmId)) + QLatin1Char('/')
                   + request->onlinePath());
    QNetworkRequest call(url);
    call.setRawHeader("Authorization", "Bearer " + m_config->token.toUtf8());
    call.setRawHeader("Accept", "application/json");
    call.setRawHeader("Content-Type", "application/json;charset=UTF-8");
    call.setTransferTimeout(m_transferTimeoutMs);
    // Cleared for each call, so that what the continuation finds there belongs to this call and
    // not to an earlier one.
    m_errorText.clear();
    // A request without a body is a read and goes as GET, one with a body as POST.
    QNetworkReply *reply = body.isEmpty() ? m_network->get(call) : m_network->post(call, body.toUtf8());
    // The caller may delete the request while the call is under way; the guard then turns null,
    // and the exchange ends with an error instead of using a dangling pointer.
    QPointer<IQBFieldRequest> guard(request);
    connect(reply, &QNetworkReply::finished, this, [=, this]() {
        if (!guard) {
            reply->deleteLater();
            m_errorText = tr("The request was deleted during the exchange.");
            finish(emptyResponse());
            return;
        }
        handleReply(reply, request, continuation, attempt, refreshed);
    });
}

void QBOnlineRequestSender::handleReply(QNetworkReply *reply, IQBFieldRequest *request, Continuation continuation,
                                        int attempt, bool refreshed)
{
    // When no HTTP answer arrived, as after a timeout, the attribute is missing and the status
    // becomes 0; with an empty body that ends as "No response!".
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status != 200)
        m_errorText = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    auto *online = new QBOnlineResponse(QString::fromUtf8(reply->readAll()));
    // The shared handle owns the response; the plain pointer is kept just to reach errorMessage().
    const QBResponseShared response(online);
    reply->deleteLater();
    if (response->text().isEmpty()) {
        m_errorText = tr("No response!");
    } else if (!response->statusCode().isEmpty()) {
        // The service's own message replaces the HTTP reason phrase, and a fault counts as an
        // error even under status 200.
        m_errorText = online->errorMessage();
    } else {
        const QJsonObject object = QJsonDocument::fromJson(response->text().toUtf8()).object();
        if (object.isEmpty()) {
            // A reason phrase is more telling than the parse failure: a 502 with an HTML page
            // keeps "Bad Gateway".
            if (m_errorText.isEmpty())
                m_errorText = tr("Can't read response!");
        } else if (object.contains(QLatin1String("Fault")) && m_errorText.isEmpty()) {
            m_errorText = tr("QuickBooks Online reported a fault without an error.");
        }
    }

    // The first call has attempt 0, so attempts 0 to 9 are repeated and a 429 on attempt 10 is
    // delivered: at most 11 calls with 100 seconds of waiting in between.
    if (status == 429 && attempt < kMaxRetries) {
        m_errorText.clear();
        HttpScheduler::instance()->start(kRetryDelayMs, this, [this, request, continuation, attempt]() {
            sendRest(request, continuation, attempt + 1);
        });
        return;
    }
    if (status == 401) {
        if (refreshed) {
            // The renewed token was refused as well.
            m_errorText = tr("Unauthorized");
            finish(emptyResponse());
        } else {
            refreshToken(request, std::move(continuation), attempt);
        }
        return;
    }
    // Other failures get here too; the continuation has to look at m_errorText or the response.
    continuation(response);
}

void QBOnlineRequestSender::refreshToken(IQBFieldRequest *request, Continuation continuation, int attempt)
{
    QPointer<IQBFieldRequest> guard(request);
    bool ok = false;
    const uint providerId = m_config->id.text().toUInt(&ok);
    // The connection's id must be a positive number: "0", "abc" or empty text means there is no
    // connection to renew, and no token is requested.
    if (!ok || providerId == 0) {
        resendAfterToken(QuickBooksConfig::notConnectedText(), request, continuation, attempt);
        return;
    }
    m_config->requestToken(providerId, this,
                           [this, guard, request, continuation, attempt](const QString &errorText) {
        if (!guard) {
            m_errorText = tr("The request was deleted during the exchange.");
            finish(emptyResponse());
            return;
        }
        resendAfterToken(errorText, request, continuation, attempt);
    }, true);
}

void QBOnlineRequestSender::resendAfterToken(const QString &tokenError, IQBFieldRequest *request,
                                             Continuation continuation, int attempt)
{
    // The configuration decides, not tokenError: if it still holds a token after a failed renewal,
    // the call is tried once more.
    if (m_config->token.isEmpty() || m_config->realmId.isEmpty()) {
        m_errorText = tokenError.isEmpty() ? tr("Unauthorized") : tokenError;
        finish(emptyResponse());
        return;
    }
    // The short delay lets the token callback return before the next call starts. Passing true
    // makes a second 401 final, which prevents an endless cycle of renewals.
    HttpScheduler::instance()->start(1, this, [this, request, continuation, attempt]() {
        sendRest(request, continuation, attempt, true);
    });
}

void QBOnlineRequestSender::finishSend(IQBFieldRequest *request, QBResponseShared response)
{
    // Only a request that went out without id can become an update; for one that named its record
    // the duplicate is reported as it is.
    const bool rewrite = isDuplicateFault(response->statusCode()) && m_config->rewriteExisting && request->id.isEmpty();
    if (!rewrite) {
        finish(response);
        return;
    }
    // Saved now because the lookup's sendRest() clears m_errorText.
    const QString faultMessage = m_errorText;
    auto *add = dynamic_cast<IQBAddFieldRequest *>(request);
    IQBQueryFieldRequest *query = add ? add->makeQuery() : nullptr;
    if (!query) {
        updateFound(request, faultMessage, response);
        return;
    }
    query->setParent(this);
    sendRest(query, [this, request, query, faultMessage, response](QBResponseShared found) {
        request->updateFromResponse(found);
        query->deleteLater();
        updateFound(request, faultMessage, response);
    }, 0);
}

// Second half of turning an addition into an update: sends the request again with what the lookup
// filled in, or reports the failure. A lookup error takes precedence over the duplicate fault as
// the message to show.
void QBOnlineRequestSender::updateFound(IQBFieldRequest *request, const QString &faultMessage, QBResponseShared fault)
{
    const QString message = m_errorText.isEmpty() ? faultMessage : m_errorText;
    if (!request->syncToken.isEmpty() || m_errorText.isEmpty()) {
        // The answer goes straight to finish(), not to finishSend(), so another duplicate fault
        // cannot start the cycle again.
        sendRest(request, [this, request, message](QBResponseShared response) {
            // If the update fails as well, the caller reads the earlier message: after a duplicate
            // fault and a good lookup, a refused update still shows the duplicate's text.
            if (!m_errorText.isEmpty() && !message.isEmpty())
                m_errorText = message;
            // The request came without id, so the one found is taken out again, after success as
            // well as failure.
            request->id.clear();
            finish(response);
        }, 0);
        return;
    }
    m_errorText = message;
    request->id.clear();
    finish(fault);
}

#include "moc_qbonlinerequestsender.cpp"
