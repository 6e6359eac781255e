/*
 * Serves a flat list of order ids and amounts to views through two custom roles. appendRow adds
 * entries at the end and setData changes the amount of an existing one, both telling attached
 * views, while hasRow guards the indexed reads and writes.
 */
#include "gui/models/dispatch/orderltlpayunitmodel.h"

OrderLTLPayUnitModel::OrderLTLPayUnitModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

OrderLTLPayUnitModel::~OrderLTLPayUnitModel() = default;

int OrderLTLPayUnitModel::rowCount(const QModelIndex &) const
{
    return int(m_rows.size());
}

bool OrderLTLPayUnitModel::hasRow(const QModelIndex &index) const
{
    // isValid already rejects a negative row, so the upper bound is left to test here.
    return index.isValid() && index.row() < m_rows.size();
}

QVariant OrderLTLPayUnitModel::data(const QModelIndex &index, int role) const
{
    if (!hasRow(index))
        return {};
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case OrderIdRole:
        return QVariant::fromValue<uint>(row.orderId);
    case PayUnitRole:
        return row.payUnit;
    default:
        return {};
    }
}

bool OrderLTLPayUnitModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != PayUnitRole || !hasRow(index))
        return false;
    m_rows[index.row()].payUnit = value.toDouble();
    emit dataChanged(index, index, {PayUnitRole});
    return true;
}

QHash<int, QByteArray> OrderLTLPayUnitModel::roleNames() const
{
    return {{OrderIdRole, "orderId"}, {PayUnitRole, "payUnit"}};
}

void OrderLTLPayUnitModel::appendRow(quint32 orderId, double payUnit)
{
    const int row = int(m_rows.size());
    // With 3 rows present, the first and last new row are both 3.
    beginInsertRows(QModelIndex(), row, row);
    m_rows.append({orderId, payUnit});
    endInsertRows();
}

#include "moc_orderltlpayunitmodel.cpp"
