/*
 * Gives each result a new TruckMapReplyParser and hands it out in a shared pointer whose deleter
 * is HttpRequest::releaseResult instead of a plain delete.
 */
#include "gui/models/maps/truckmaprequest.h"

#include "core/network/httpresult.h"
#include "gui/models/maps/truckmapreplyparser.h"

TruckMapRequest::TruckMapRequest(QObject *parent)
    : HttpRequest(parent)
{
}

QSharedPointer<HttpResult> TruckMapRequest::createResult(QObject *parent)
{
    return QSharedPointer<HttpResult>(new HttpResult(new TruckMapReplyParser(parent), parent),
                                      &HttpRequest::releaseResult);
}

#include "moc_truckmaprequest.cpp"
