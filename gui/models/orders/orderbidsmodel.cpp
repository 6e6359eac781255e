/*
 * Holds the fields of one new bid and posts them under its order. The setters emit the shared
 * dataChanged only for a real change, and saveItem refuses an existing bid or an unusable order id
 * before it makes a request. Each refusal sets the error text first and then emits saved(false).
 */
#include "gui/models/orders/orderbidsmodel.h"

#include "core/network/httprequest.h"

#include <cmath>

OrderBidsModel::OrderBidsModel(QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/OrderBidsPage.qml"), parent)
{
}

QString OrderBidsModel::statusName(int status)
{
    switch (status) {
    case Unapproved:
        return tr("Unapproved");
    case Approved:
        return tr("Approved");
    case Rejected:
        return tr("Rejected");
    default:
        return QString();
    }
}

void OrderBidsModel::setComment(const QString &value)
{
    if (m_comment == value)
        return;
    m_comment = value;
    emit dataChanged();
}

void OrderBidsModel::setPrice(double value)
{
    // A NaN never equals itself: only a change of NaN-ness counts.
    if (m_price == value || (std::isnan(m_price) && std::isnan(value)))
        return;
    m_price = value;
    emit dataChanged();
}

void OrderBidsModel::setCarrierId(const QString &value)
{
    // Compared as keys rather than as text, so the stored and the new id are in the same form.
    const DB::ForeignKey id(value);
    if (m_carrierId == id)
        return;
    m_carrierId = id;
    emit dataChanged();
}

void OrderBidsModel::setOrderId(const QString &value)
{
    const DB::ForeignKey id(value);
    if (m_orderId == id)
        return;
    m_orderId = id;
    emit dataChanged();
}

// The order id is kept: the cleared form still records bids on the same order.
void OrderBidsModel::clearData()
{
    m_comment.clear();
    m_price = 0;
    m_carrierId = QString();
    emit dataChanged();
}

void OrderBidsModel::saveItem()
{
    // Bids are only added; an existing one is never sent again.
    if (!isNew()) {
        setErrorText(tr("Bids can only be added."));
        emit saved(false);
        return;
    }
    // The id becomes part of the request path, so one that gives no path segment has to stop the
    // save here.
    const QString order = DB::ForeignKey::pathSegment(m_orderId.text());
    if (order.isEmpty()) {
        setErrorText(tr("The bid's order has no valid id."));
        emit saved(false);
        return;
    }
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) { saveFinished(result); },
            Qt::QueuedConnection);
    // For order 15 this posts to "orders/15/bids"; the order is named by the path alone and is not
    // repeated in the parameters.
    request->post(QStringLiteral("orders/%1/bids").arg(order),
                  HttpParams{{QStringLiteral("comments"), m_comment},
                             {QStringLiteral("price"), m_price},
                             {QStringLiteral("carrierId"), QVariant::fromValue(m_carrierId)}});
}

#include "moc_orderbidsmodel.cpp"
