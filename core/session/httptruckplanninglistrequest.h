#pragma once

#include "core/session/httplistrequest.h"

// The list request of the trucks planning list: its replies are read by the parser
// that also turns each row's "calendarItems" into planning calendar items.
class HttpTruckPlanningListRequest : public HttpListRequest
{
    Q_OBJECT

public:
    explicit HttpTruckPlanningListRequest(QObject *parent = nullptr);

protected:
    QSharedPointer<HttpResult> createResult(QObject *parent) override;
};
