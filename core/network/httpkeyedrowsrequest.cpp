/*
 * Makes each result of this request parse with an HttpKeyedRowsParser for the stored arrays and
 * objects.
 */
#include "core/network/httpkeyedrowsrequest.h"

HttpKeyedRowsRequest::HttpKeyedRowsRequest(const QList<HttpKeyedRowsParser::Array> &arrays, const QStringList &objects,
                                           QObject *parent)
    : HttpRequest(parent)
    , m_arrays(arrays)
    , m_objects(objects)
{
}

QSharedPointer<HttpResult> HttpKeyedRowsRequest::createResult(QObject *parent)
{
    // The pointer ends through HttpRequest::releaseResult instead of a plain delete; parser and
    // result get the same parent.
    return QSharedPointer<HttpResult>(new HttpResult(new HttpKeyedRowsParser(m_arrays, m_objects, parent), parent),
                                      &HttpRequest::releaseResult);
}

#include "moc_httpkeyedrowsrequest.cpp"
