#include "gui/models/orders/ordermessagestransformer.h"

#include "core/network/httprequest.h"
#include "core/network/httpresult.h"

#include <QMetaObject>

OrderMessagesTransformer::OrderMessagesTransformer(uint orderId, bool sendPayUnit, QObject *parent)
    : QObject(parent)
    , m_orderId(orderId)
    , m_sendPayUnit(sendPayUnit)
{
}

void OrderMessagesTransformer::transform()
{
    if (m_orderId == 0) {
        QMetaObject::invokeMethod(this, [this] { emit orderTransformed(QString()); }, Qt::QueuedConnection);
        return;
    }
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    request->setQueryItems({{QStringLiteral("sendPayUnit"), m_sendPayUnit ? QStringLiteral("true") : QStringLiteral("false")}});
    // Queued with the transformer as receiver: no answer once it is gone.
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        emit orderTransformed(result.isSuccess() ? result.firstRow().value(QStringLiteral("message")).toString()
                                                 : QString());
    }, Qt::QueuedConnection);
    request->get(QStringLiteral("orders/%1/message-template").arg(m_orderId));
}

#include "moc_ordermessagestransformer.cpp"
