#pragma once

#include "core/network/httprequest.h"

// A request on an EDI tender whose reply is read by HttpEdiTenderResultParser:
// the reply object is one row, its warnings a list of texts.
class HttpEdiTenderRequest : public HttpRequest
{
    Q_OBJECT

public:
    explicit HttpEdiTenderRequest(QObject *parent = nullptr);

protected:
    QSharedPointer<HttpResult> createResult(QObject *parent) override;
};
