#include "gui/models/messaging/emailsender.h"

#include "core/messaging/emailmessage.h"
#include "core/network/httpparams.h"
#include "core/network/httprequest.h"
#include "core/network/httpresult.h"

EmailSender::EmailSender(QObject *parent)
    : QObject(parent)
{
}

int EmailSender::send(const EmailMessage &message)
{
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    const int number = ++m_lastNumber;
    m_pending.insert(request, number);
    connect(request, &HttpRequest::finished, this, [this, request](const HttpResult &result) {
        SendEmailResult outcome;
        if (!result.isSuccess()) {
            // A failure never reads as success, even when the reply named no error.
            outcome.error = result.error.isEmpty() ? tr("Request failed (HTTP %1)").arg(result.status) : result.error;
        } else {
            outcome.id = m_pending.value(request);
        }
        m_pending.remove(request);
        emit finished(outcome);
    });
    request->multipart(QStringLiteral("send/email"), message.contents(), HttpParams(message.requestFields()));
    return number;
}

#include "moc_emailsender.cpp"
