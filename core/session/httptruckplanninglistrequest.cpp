/*
 * Swaps in the parser for planning rows; list(), exportList() and the query helpers are inherited
 * unchanged. The result is freed through deleteLater, as in the base class.
 */
#include "core/session/httptruckplanninglistrequest.h"

#include "core/network/httptruckplanninglistresultparser.h"

HttpTruckPlanningListRequest::HttpTruckPlanningListRequest(QObject *parent)
    : HttpListRequest(parent)
{
}

QSharedPointer<HttpResult> HttpTruckPlanningListRequest::createResult(QObject *)
{
    return QSharedPointer<HttpResult>(new HttpResult(new HttpTruckPlanningListResultParser, nullptr),
                                      &QObject::deleteLater);
}

#include "moc_httptruckplanninglistrequest.cpp"
