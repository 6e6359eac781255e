/*
 * Reads each reply with the plain HttpResultParser instead of the inherited list parser.
 */
#include "core/session/httplistsearchrequest.h"

QSharedPointer<HttpResult> HttpListSearchRequest::createResult(QObject *)
{
    return QSharedPointer<HttpResult>(new HttpResult(new HttpResultParser, nullptr), &QObject::deleteLater);
}

#include "moc_httplistsearchrequest.cpp"
