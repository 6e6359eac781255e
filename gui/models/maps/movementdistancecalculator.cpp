/*
 * Sends the calculated miles of an order to one of two save paths and turns the reply into one
 * text signal. The public functions differ in the path alone; the shared post creates both the
 * request and the watcher and hands the watcher back for connecting.
 */
#include "gui/models/maps/movementdistancecalculator.h"

#include "core/network/httprequest.h"
#include "core/network/httpresult.h"

MovementDistanceCalculator *MovementDistanceCalculator::postMovementMiles(uint orderId, const QVariantList &routes)
{
    return post(QStringLiteral("orders/%1/movements/save-miles").arg(orderId), routes);
}

MovementDistanceCalculator *MovementDistanceCalculator::postPreplanningMiles(uint orderId, const QVariantList &routes)
{
    return post(QStringLiteral("orders/%1/preplanning-miles").arg(orderId), routes);
}

MovementDistanceCalculator *MovementDistanceCalculator::post(const QString &path, const QVariantList &routes)
{
    auto *watcher = new MovementDistanceCalculator;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    // The watcher has no parent and is also the context of this connection, so it stays alive
    // until the handler has run.
    connect(request, &HttpRequest::finished, watcher, [watcher](const HttpResult &result) {
        QString text;
        if (!result.isSuccess()) {
            // An empty text means success to the listeners, so a failure without a message gets
            // one that names the status.
            text = result.errorString();
            if (text.isEmpty())
                text = tr("The miles could not be saved (status %1).").arg(result.status);
        }
        emit watcher->finished(text);
        watcher->deleteLater();
    });
    request->post(path, HttpParams{{QStringLiteral("routes"), routes}});
    return watcher;
}

#include "moc_movementdistancecalculator.cpp"
