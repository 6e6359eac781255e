/*
 * Sends a request to desktop QuickBooks and, for three error codes, tries to recover before
 * emitting finished once. Each attempt goes through exchange, which returns the response and an
 * error text, empty on success. The recovery steps alter the request's id and syncToken between
 * attempts, so the request must not be used elsewhere while send runs. No step loops, so the
 * number of attempts is bounded.
 */
#include "gui/models/quickbooks/qbsdkrequestsender.h"

#include "gui/models/quickbooks/iqbaddfieldrequest.h"
#include "gui/models/quickbooks/iqbqueryfieldrequest.h"
#include "gui/models/quickbooks/qbsdkresponse.h"
#include "gui/models/quickbooks/sdkproxyrun.h"
#include "gui/tools/quickbooks/quickbooksconfig.h"

#include <QCoreApplication>

#include <memory>

namespace {

bool isError(const QSharedPointer<QBSdkResponse> &response, const char *code = nullptr)
{
    return response->statusSeverity() == QLatin1String("Error")
        && (!code || response->statusCode() == QLatin1String(code));
}

} // namespace

QBSdkRequestSender::QBSdkRequestSender()
    : IQBRequestSender(nullptr)
{
}

// On a null request or a failed proxy run the result is a blank response, not null, so callers can
// read it without a test. Having no "Error" severity, it starts no recovery in send.
QBSdkRequestSender::Response QBSdkRequestSender::exchange(IQBFieldRequest *request, QString &error)
{
    Response result(new QBSdkResponse());
    error.clear();
    if (!request)
        return result;
    const QString companyFile = m_config ? QuickBooksConfig::getCompanyFile(m_config->companyId) : QString();
    SdkProxyRun run;
    const QString text = run.runSdkProxy(request->desktopRequest(), companyFile);
    if (run.failed) {
        error = run.errorText;
        return result;
    }
    result.reset(new QBSdkResponse(text));
    if (result->statusSeverity() == QLatin1String("Error"))
        error = result->statusMessage();
    else if (result->requestId() != request->requestId)
        error = QCoreApplication::translate("QBSdkRequestSender", "Wrong response RequestID!");
    else if (!request->requestId.isEmpty() && result->statusSeverity().isEmpty())
        // An answer to a write that says nothing about the write is no success.
        error = QCoreApplication::translate("QBSdkRequestSender", "The response has no status!");
    return result;
}

void QBSdkRequestSender::send(IQBFieldRequest *request)
{
    m_errorText.clear();
    QString error;
    Response response = exchange(request, error);
    if (request && isError(response)) {
        // 3200 means an outdated edit sequence, 3100 a name already in use and 3120 an object that
        // was not found.
        const QString code = response->statusCode();
        if (code == QLatin1String("3200"))
            response = resendWithEditSequence(request, response, error);
        else if (code == QLatin1String("3100") && m_config && m_config->rewriteExisting)
            response = updateExisting(request, response, error);
        else if (code == QLatin1String("3120"))
            response = addAnew(request, error);
    }
    m_errorText = error;
    emit finished(response);
}

QBSdkRequestSender::Response QBSdkRequestSender::resendWithEditSequence(IQBFieldRequest *request,
                                                                        const Response &failed, QString &error)
{
    // The refused reply carries the record's current edit sequence, which the second attempt
    // sends.
    request->syncToken = failed->editSequence();
    return exchange(request, error);
}

QBSdkRequestSender::Response QBSdkRequestSender::updateExisting(IQBFieldRequest *request, const Response &failed,
                                                                QString &error)
{
    // Only an add without an id can turn into an update; otherwise the caller's error stays as it
    // was.
    auto *add = dynamic_cast<IQBAddFieldRequest *>(request);
    if (!add || !request->id.isEmpty())
        return failed;
    // The query is ours alone and lives only during this call.
    std::unique_ptr<IQBQueryFieldRequest> query(add->makeQuery());
    if (!query)
        return failed;
    // The first error is kept and cleared only if the update succeeds. If the lookup finds
    // nothing, or the update fails as well, the user still reads why the add was refused.
    QString message = error;
    Response response = failed;
    QString lookupError;
    const Response found = exchange(query.get(), lookupError);
    // With an id set, the same request now goes out as a modify.
    request->id = found->id();
    if (!request->id.isEmpty()) {
        response = exchange(request, error);
        if (isError(response, "3200"))
            response = resendWithEditSequence(request, response, error);
        if (error.isEmpty())
            message.clear();
    }
    // The borrowed id is removed on success and failure alike, so the request is an add again.
    request->id.clear();
    error = message;
    return response;
}

QBSdkRequestSender::Response QBSdkRequestSender::addAnew(IQBFieldRequest *request, QString &error)
{
    // Without its id the modify becomes an add, which also meets the condition updateExisting sets
    // if the add is refused with 3100.
    request->id.clear();
    Response response = exchange(request, error);
    if (isError(response, "3100") && m_config && m_config->rewriteExisting)
        response = updateExisting(request, response, error);
    return response;
}
