#include "gui/tools/dispatch/truckstartpointfinder.h"

#include "core/db/foreignkey.h"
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
    const QString segment = DB::ForeignKey::pathSegment(truckId);
    if (segment.isEmpty()) {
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
        query.addQueryItem(QStringLiteral("date"), date.toUTC().toString(Qt::ISODateWithMs));
    request->getWithQuery(QUrl(QStringLiteral("trucks/%1/start-point").arg(segment)), query);
}

void TruckStartPointFinder::applyReply(const HttpResult &result)
{
    setProcessing(false);
    if (!result.isSuccess()) {
        emit error(result.errorString());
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
}

void TruckStartPointFinder::setProcessing(bool value)
{
    if (m_processing == value)
        return;
    m_processing = value;
    emit processingChanged();
}

#include "moc_truckstartpointfinder.cpp"
