#include "gui/tools/dispatch/truckstartpointfinder.h"

#include "core/network/httprequest.h"
#include "core/network/httpresult.h"

#include <QUrl>
#include <QUrlQuery>

TruckStartPointFinder::TruckStartPointFinder(QObject *parent)
    : QObject(parent)
{
}

TruckStartPointFinder::~TruckStartPointFinder() = default;

void TruckStartPointFinder::findTruckStartPoint(const QString &truckId, const QString &currentOrderId,
                                                const QDateTime &date)
{
    if (m_processing)
        return;
    // Only a record id goes into the path: "1/../2" or "12?x=1" would change the request.
    bool ok = false;
    const uint id = truckId.toUInt(&ok);
    if (!ok || id == 0) {
        emit error(tr("The truck id is not valid."));
        return;
    }
    setProcessing(true);
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, &TruckStartPointFinder::applyReply);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("currentOrderId"), currentOrderId);
    if (date.isValid())
        query.addQueryItem(QStringLiteral("date"), date.toString(Qt::TextDate));
    request->getWithQuery(QUrl(QStringLiteral("trucks/%1/start-point").arg(id)), query);
}

void TruckStartPointFinder::applyReply(const HttpResult &result)
{
    // The look-up counts as running until its outcome is out, so a handler sees it busy.
    if (!result.isSuccess()) {
        emit error(result.errorString());
        setProcessing(false);
        return;
    }
    const QVariantMap row = result.firstRow();
    const QVariant id = row.value(QStringLiteral("location.id"));
    // A number as its decimal text; anything else names no location.
    const double number = id.toDouble();
    const QString locationId = id.canConvert<double>() && number >= 1 && number == qint64(number)
        ? QString::number(qint64(number))
        : QString();
    const QVariant when = row.value(QStringLiteral("date"));
    const QDateTime date = when.typeId() == QMetaType::QString
        ? QDateTime::fromString(when.toString(), Qt::ISODateWithMs)
        : when.toDateTime();
    emit startPointFound(locationId, date, row.value(QStringLiteral("location.name")).toString());
    setProcessing(false);
}

void TruckStartPointFinder::setProcessing(bool value)
{
    if (m_processing == value)
        return;
    m_processing = value;
    emit processingChanged();
}

#include "moc_truckstartpointfinder.cpp"
