#include "gui/models/messaging/smsoperationshandler.h"

#include "core/network/httpparams.h"
#include "core/network/httprequest.h"
#include "core/network/httpresult.h"

SmsOperationsHandler::SmsOperationsHandler(QObject *parent)
    : QObject(parent)
{
}

void SmsOperationsHandler::send(const QStringList &phoneNumbers, const QString &message, qint64 row, int rowCount)
{
    if (phoneNumbers.isEmpty())
        return;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    request->setLiteralResultFields({QStringLiteral("body")});
    m_request = request;
    const bool bulk = phoneNumbers.size() > 1;
    if (bulk)
        connect(request, &HttpRequest::jobProgressChanged, this, &SmsOperationsHandler::progressChanged);
    connect(request, &HttpRequest::finished, this, [this, row, rowCount](const HttpResult &result) {
        if (result.isSuccess()) {
            emit messageSent(result.firstRow(), row, rowCount);
        } else {
            // A failure without a text of its own still tells the user something.
            emit errorOccured(result.errorOr(tr("Request failed (HTTP %1)").arg(result.status)), row, rowCount);
        }
        emit finished();
    });
    const HttpParams body{{QStringLiteral("to"), phoneNumbers}, {QStringLiteral("body"), HttpParams::literal(message)}};
    request->post(QStringLiteral("send/%1").arg(bulk ? QStringLiteral("smsBulk") : QStringLiteral("sms")), body, 0);
}

void SmsOperationsHandler::cancelSending()
{
    if (m_request)
        m_request->cancelJob(true);
}

#include "moc_smsoperationshandler.cpp"
