/*
 * Fetches the filled message text for one driver and settlement and reports it through a single
 * signal. Unusable ids and failed requests both end in an empty text, so a listener cannot tell
 * them from a template that is itself empty.
 */
#include "gui/models/settlements/drivermessagestransformer.h"

#include "core/db/foreignkey.h"
#include "core/network/httprequest.h"
#include "core/network/httpresult.h"

#include <QMetaObject>

DriverMessagesTransformer::DriverMessagesTransformer(const QString &driverId, const QString &settlementId,
                                                     QObject *parent)
    : QObject(parent)
    , m_driverId(DB::ForeignKey(driverId).text())
    , m_settlementId(DB::ForeignKey(settlementId).text())
{
}

void DriverMessagesTransformer::loadTemplate()
{
    const QString driver = DB::ForeignKey::pathSegment(m_driverId);
    const QString settlement = DB::ForeignKey::pathSegment(m_settlementId);
    if (driver.isEmpty() || settlement.isEmpty()) {
        // Queued to match the network path: the signal comes after loadTemplate() has returned, so
        // a caller may connect after the call in both cases.
        QMetaObject::invokeMethod(this, [this] { emit driverMessageTransformed(QString()); }, Qt::QueuedConnection);
        return;
    }
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    // Queued with the transformer as receiver: no answer once it is gone.
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        emit driverMessageTransformed(result.isSuccess() ? result.firstRow().value(QStringLiteral("message")).toString()
                                                         : QString());
    }, Qt::QueuedConnection);
    // Driver 7 and settlement 12 give drivers/7/settlement-message-template/12.
    request->get(QStringLiteral("drivers/%1/settlement-message-template/%2").arg(driver, settlement));
}

#include "moc_drivermessagestransformer.cpp"
