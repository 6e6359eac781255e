#include "gui/models/orders/ordertonumodel.h"

#include "core/db/foreignkey.h"
#include "core/network/httpparams.h"
#include "core/network/httprequest.h"
#include "core/network/httpresult.h"

#include <QTimer>

#include <cmath>

OrderTonuModel::OrderTonuModel(QObject *parent)
    : QObject(parent)
{
}

void OrderTonuModel::clear()
{
    setCustomerRate(0.0);
    setDriverRate(0.0);
    setCoDriverRate(0.0);
    setDriverChargeInvoicingCompanyId(QString());
    setDriverChargeAccountId(QString());
    setCoDriverChargeInvoicingCompanyId(QString());
    setCoDriverChargeAccountId(QString());
    setMovementDestinationId(QString());
    setDriverChargeDate(QDate());
    setCoDriverChargeDate(QDate());
    setMovementEndDate(QDateTime());
}

void OrderTonuModel::setCustomerRate(double value)
{
    // An emptied money field hands over NaN: no amount.
    const double amount = std::isfinite(value) ? value : 0.0;
    if (m_customerRate == amount)
        return;
    m_customerRate = amount;
    emit customerRateChanged();
}

void OrderTonuModel::setDriverRate(double value)
{
    // An emptied money field hands over NaN: no amount.
    const double amount = std::isfinite(value) ? value : 0.0;
    if (m_driverRate == amount)
        return;
    m_driverRate = amount;
    emit driverRateChanged();
}

void OrderTonuModel::setCoDriverRate(double value)
{
    // An emptied money field hands over NaN: no amount.
    const double amount = std::isfinite(value) ? value : 0.0;
    if (m_coDriverRate == amount)
        return;
    m_coDriverRate = amount;
    emit coDriverRateChanged();
}

void OrderTonuModel::setDriverChargeInvoicingCompanyId(const QString &value)
{
    if (m_driverChargeInvoicingCompanyId == DB::ForeignKey(value).text())
        return;
    m_driverChargeInvoicingCompanyId = DB::ForeignKey(value).text();
    emit driverChargeInvoicingCompanyIdChanged();
}

void OrderTonuModel::setDriverChargeAccountId(const QString &value)
{
    if (m_driverChargeAccountId == DB::ForeignKey(value).text())
        return;
    m_driverChargeAccountId = DB::ForeignKey(value).text();
    emit driverChargeAccountIdChanged();
}

void OrderTonuModel::setCoDriverChargeInvoicingCompanyId(const QString &value)
{
    if (m_coDriverChargeInvoicingCompanyId == DB::ForeignKey(value).text())
        return;
    m_coDriverChargeInvoicingCompanyId = DB::ForeignKey(value).text();
    emit coDriverChargeInvoicingCompanyIdChanged();
}

void OrderTonuModel::setCoDriverChargeAccountId(const QString &value)
{
    if (m_coDriverChargeAccountId == DB::ForeignKey(value).text())
        return;
    m_coDriverChargeAccountId = DB::ForeignKey(value).text();
    emit coDriverChargeAccountIdChanged();
}

void OrderTonuModel::setMovementDestinationId(const QString &value)
{
    if (m_movementDestinationId == DB::ForeignKey(value).text())
        return;
    m_movementDestinationId = DB::ForeignKey(value).text();
    emit movementDestinationIdChanged();
}

void OrderTonuModel::setDriverChargeDate(const QDate &value)
{
    if (m_driverChargeDate == value)
        return;
    m_driverChargeDate = value;
    emit driverChargeDateChanged();
}

void OrderTonuModel::setCoDriverChargeDate(const QDate &value)
{
    if (m_coDriverChargeDate == value)
        return;
    m_coDriverChargeDate = value;
    emit coDriverChargeDateChanged();
}

void OrderTonuModel::setMovementEndDate(const QDateTime &value)
{
    if (m_movementEndDate == value)
        return;
    m_movementEndDate = value;
    emit movementEndDateChanged();
}

void OrderTonuModel::setProcessing(bool value)
{
    if (m_processing == value)
        return;
    m_processing = value;
    emit processingChanged();
}

QVariantMap OrderTonuModel::requestBody() const
{
    QVariantMap body;
    if (m_customerRate > 0)
        body.insert(QStringLiteral("customerRate"), m_customerRate);
    if (m_driverRate > 0) {
        body.insert(QStringLiteral("driverRate"), m_driverRate);
        body.insert(QStringLiteral("driverAccountId"), HttpParams::literal(m_driverChargeAccountId));
        body.insert(QStringLiteral("driverChargeDate"), m_driverChargeDate);
    }
    if (m_coDriverRate > 0) {
        body.insert(QStringLiteral("coDriverRate"), m_coDriverRate);
        body.insert(QStringLiteral("coDriverAccountId"), HttpParams::literal(m_coDriverChargeAccountId));
        body.insert(QStringLiteral("coDriverChargeDate"), m_coDriverChargeDate);
    }
    if (m_movementEndDate.isValid())
        body.insert(QStringLiteral("movementEndDate"), m_movementEndDate);
    if (DB::ForeignKey(m_movementDestinationId).isValid())
        body.insert(QStringLiteral("movementDestinationId"), m_movementDestinationId.toULongLong());
    return body;
}

void OrderTonuModel::markTonu(const QString &orderId, const std::function<void(const HttpResult &)> &continuation)
{
    const QString segment = DB::ForeignKey::pathSegment(orderId);
    if (segment.isEmpty()) {
        // Reported like a refused call, from the event loop as a reply would be.
        setProcessing(true);
        QTimer::singleShot(0, this, [this, continuation] {
            HttpResult refused;
            refused.error = tr("The order id is not valid.");
            continuation(refused);
            setProcessing(false);
        });
        return;
    }
    postWithCallback(QStringLiteral("orders/%1/mark-tonu").arg(segment), HttpParams(requestBody()), continuation);
}

void OrderTonuModel::postWithCallback(const QString &path, const HttpParams &body,
                                      const std::function<void(const HttpResult &)> &continuation)
{
    setProcessing(true);
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(
        request, &HttpRequest::finished, this,
        [this, continuation](const HttpResult &result) {
            continuation(result);
            setProcessing(false);
        },
        Qt::QueuedConnection);
    request->post(path, body);
}

#include "moc_ordertonumodel.cpp"
