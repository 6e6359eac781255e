#include "gui/models/shop/stockpartslistmodel.h"

StockPartsListModel::StockPartsListModel(QObject *parent)
    : HttpTableListModel(QStringLiteral("parts"), parent)
{
}

void StockPartsListModel::setWarehouseId(uint id)
{
    if (m_warehouseId == id)
        return;
    m_warehouseId = id;
    emit warehouseIdChanged();
    select();
}

void StockPartsListModel::setCategoryId(const QString &id)
{
    if (m_categoryId == id)
        return;
    m_categoryId = id;
    emit categoryIdChanged();
    select();
}

QUrlQuery StockPartsListModel::extraQuery() const
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("warehouseId"), QString::number(m_warehouseId));
    query.addQueryItem(QStringLiteral("categoryId"), m_categoryId);
    return query;
}

#include "moc_stockpartslistmodel.cpp"
