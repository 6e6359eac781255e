#include "gui/models/tenders/httpeditenderrequest.h"

#include "core/network/httpresult.h"
#include "gui/models/tenders/httpeditenderresultparser.h"

HttpEdiTenderRequest::HttpEdiTenderRequest(QObject *parent)
    : HttpRequest(parent)
{
}

QSharedPointer<HttpResult> HttpEdiTenderRequest::createResult(QObject *)
{
    return QSharedPointer<HttpResult>(new HttpResult(new HttpEdiTenderResultParser, nullptr), &QObject::deleteLater);
}

#include "moc_httpeditenderrequest.cpp"
