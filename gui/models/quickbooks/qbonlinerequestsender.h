#pragma once

#include "gui/models/quickbooks/iqbrequestsender.h"

#include <functional>

class HttpResult;
class QNetworkAccessManager;
class QNetworkReply;

// Sends accounting requests to QuickBooks Online over its REST interface, with
// the bearer token the service's server issues for the connection. Waits out
// rate limits (429, ten times 10000 ms), refreshes an expired token once per
// call (401), looks up the change token of a known record before updating it
// and, when the connection asks for it, turns a duplicate addition into an
// update of the existing record. Runs on the GUI thread.
class QBOnlineRequestSender : public IQBRequestSender
{
    Q_OBJECT

public:
    explicit QBOnlineRequestSender(QObject *parent = nullptr);

    void send(IQBFieldRequest *request) override;

    // Whether an exchange is running (from send() until finished).
    bool isBusy() const { return m_busy; }
    // How long one call may transfer before it ends as "No response!" (60000 ms).
    void setTransferTimeout(int ms) { m_transferTimeoutMs = ms; }
    QNetworkAccessManager *networkManager() const { return m_network; }

    // Resends of a call answered 429 before its answer is delivered.
    static constexpr int kMaxRetries = 10;
    static constexpr int kRetryDelayMs = 10000;

private:
    using Continuation = std::function<void(QBResponseShared)>;
    // One call to QuickBooks Online; refreshed: the token was just renewed for it.
    void sendRest(IQBFieldRequest *request, Continuation continuation, int attempt, bool refreshed = false);
    void handleReply(QNetworkReply *reply, IQBFieldRequest *request, Continuation continuation, int attempt,
                     bool refreshed);
    void refreshToken(IQBFieldRequest *request, Continuation continuation, int attempt);
    void resendAfterToken(const QString &tokenError, IQBFieldRequest *request, Continuation continuation, int attempt);
    void finishSend(IQBFieldRequest *request, QBResponseShared response);
    void updateFound(IQBFieldRequest *request, const QString &faultMessage, QBResponseShared fault);
    void sendUnlessFailed(IQBFieldRequest *request);
    void finish(QBResponseShared response);

    static QBResponseShared emptyResponse();

    QNetworkAccessManager *m_network = nullptr;
    int m_transferTimeoutMs = 60000;
    bool m_busy = false;
};
