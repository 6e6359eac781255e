#include "gui/models/shop/warehouselistmodel.h"

#include "core/network/httprequest.h"
#include "core/session/httplistrequest.h"

#include <QUrlQuery>

WarehouseListModel::WarehouseListModel(QObject *parent)
    : QAbstractListModel(parent)
{
    QUrlQuery query;
    HttpListRequest::setFields(query, {QStringLiteral("id"), QStringLiteral("name")});
    HttpListRequest::setSkipCount(query, true);
    HttpListRequest::setShowToolTipsAndColors(query, false);
    HttpListRequest::setPage(query, 0, 0);
    auto *request = new HttpListRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, &WarehouseListModel::processReply, Qt::QueuedConnection);
    request->list(QStringLiteral("warehouses"), query);
}

void WarehouseListModel::processReply(const HttpResult &result)
{
    // A failed request has no rows: only the blank entry is offered then.
    beginResetModel();
    m_rows.append({QStringLiteral("0"), QStringLiteral(" ")});
    if (result.parser) {
        for (int i = 0; i < result.parser->rows().size(); ++i) {
            const QVariantMap row = result.parser->rowMap(i);
            m_rows.append({row.value(QStringLiteral("id")).toString(), row.value(QStringLiteral("name")).toString()});
        }
    }
    endResetModel();
}

int WarehouseListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant WarehouseListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.column() != 0 || index.row() >= m_rows.size())
        return {};
    switch (role) {
    case NameRole:
        return m_rows.at(index.row()).second;
    case IdRole:
        return m_rows.at(index.row()).first;
    default:
        return {};
    }
}

QHash<int, QByteArray> WarehouseListModel::roleNames() const
{
    return {{NameRole, "name"}, {IdRole, "id"}};
}

int WarehouseListModel::getRowIndex(const QString &warehouseId) const
{
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i).first == warehouseId)
            return i;
    }
    return -1;
}

#include "moc_warehouselistmodel.cpp"
