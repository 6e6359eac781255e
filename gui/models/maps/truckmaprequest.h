#pragma once

#include "core/network/httprequest.h"

// A request whose reply the thread pool reads with a TruckMapReplyParser; the
// result's parser is that parser.
class TruckMapRequest : public HttpRequest
{
    Q_OBJECT
public:
    explicit TruckMapRequest(QObject *parent = nullptr);

protected:
    QSharedPointer<HttpResult> createResult(QObject *parent) override;
};
