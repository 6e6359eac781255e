#include "gui/models/messaging/httpchannelrequest.h"

#include "core/network/httpchannelresultparser.h"

QSharedPointer<HttpResult> HttpChannelRequest::createResult(QObject *parent)
{
    return QSharedPointer<HttpResult>(new HttpResult(new HttpChannelResultParser(parent), parent),
                                      &HttpRequest::releaseResult);
}

#include "moc_httpchannelrequest.cpp"
