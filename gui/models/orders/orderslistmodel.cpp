#include "gui/models/orders/orderslistmodel.h"

#include <QStringList>

OrdersListModel::OrdersListModel(QObject *parent)
    : HttpTableListModel(QStringLiteral("orders"), parent)
{
}

void OrdersListModel::clearFilters()
{
    m_pickupLocationId.clear();
    m_deliveryLocationId.clear();
    m_pickupZip.clear();
    m_deliveryZip.clear();
    m_groups.clear();
    m_pickupRadius = 0;
    m_deliveryRadius = 0;
}

QUrlQuery OrdersListModel::extraQuery() const
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("pickupLocationId"), m_pickupLocationId);
    query.addQueryItem(QStringLiteral("pickupZip"), m_pickupZip);
    query.addQueryItem(QStringLiteral("pickupRadius"), QString::number(m_pickupRadius));
    query.addQueryItem(QStringLiteral("deliveryLocationId"), m_deliveryLocationId);
    query.addQueryItem(QStringLiteral("deliveryZip"), m_deliveryZip);
    query.addQueryItem(QStringLiteral("deliveryRadius"), QString::number(m_deliveryRadius));
    if (!m_groups.isEmpty()) {
        QStringList groups;
        for (const QVariant &group : m_groups)
            groups.append(group.toString());
        query.addQueryItem(QStringLiteral("groups"), groups.join(QLatin1Char(',')));
    }
    return query;
}

#include "moc_orderslistmodel.cpp"
