#pragma once

#include "core/network/httprequest.h"

// A request whose reply is read as chat channels (HttpChannelResultParser).
class HttpChannelRequest : public HttpRequest
{
    Q_OBJECT
public:
    using HttpRequest::HttpRequest;

protected:
    QSharedPointer<HttpResult> createResult(QObject *parent) override;
};
