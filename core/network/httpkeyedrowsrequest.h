#pragma once

#include "core/network/httpkeyedrowsparser.h"
#include "core/network/httprequest.h"

// A request whose reply is read on the thread pool by an HttpKeyedRowsParser for
// the arrays and objects given here; the result's parser is that parser.
class HttpKeyedRowsRequest : public HttpRequest
{
    Q_OBJECT
public:
    HttpKeyedRowsRequest(const QList<HttpKeyedRowsParser::Array> &arrays, const QStringList &objects,
                         QObject *parent = nullptr);

protected:
    QSharedPointer<HttpResult> createResult(QObject *parent) override;

private:
    QList<HttpKeyedRowsParser::Array> m_arrays;
    QStringList m_objects;
};
