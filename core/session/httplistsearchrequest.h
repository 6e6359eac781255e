#pragma once

#include "core/session/httplistrequest.h"

// A request on "<path>/list/search", whose reply is a plain array of rows.
class HttpListSearchRequest : public HttpListRequest
{
    Q_OBJECT

public:
    using HttpListRequest::HttpListRequest;

protected:
    QSharedPointer<HttpResult> createResult(QObject *parent) override;
};
