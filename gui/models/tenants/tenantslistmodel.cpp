/*
 * Turns a JSON array of tenants into rows of text and serves them to views by role. The list is
 * only ever replaced or emptied whole, inside a model reset, so attached views and proxies read it
 * afresh.
 */
#include "gui/models/tenants/tenantslistmodel.h"

#include <QJsonObject>
#include <QJsonValue>

namespace {

// Ids and numbers may arrive as JSON numbers; the rows keep them as text.
QString text(const QJsonValue &value)
{
    // Fixed notation without decimals keeps a long number free of an exponent: 1234567 becomes
    // "1234567".
    if (value.isDouble())
        return QString::number(value.toDouble(), 'f', 0);
    // A missing or null field becomes an empty text.
    return value.toVariant().toString();
}

} // namespace

TenantsListModel::TenantsListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

int TenantsListModel::rowCount(const QModelIndex &) const
{
    return int(m_tenants.size());
}

QVariant TenantsListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_tenants.size())
        return {};
    const Tenant &tenant = m_tenants.at(index.row());
    switch (role) {
    case TextRole: return tenant.name;
    case IdRole: return tenant.id;
    case McNumberRole: return tenant.mcNumber;
    case DotNumberRole: return tenant.dotNumber;
    default: return {};
    }
}

QHash<int, QByteArray> TenantsListModel::roleNames() const
{
    return {
        {TextRole, "name"},
        {IdRole, "tenantId"},
        {McNumberRole, "mcNumber"},
        {DotNumberRole, "dotNumber"},
    };
}

void TenantsListModel::setTenants(const QJsonArray &tenants)
{
    beginResetModel();
    m_tenants.clear();
    m_tenants.reserve(tenants.size());
    for (const QJsonValue &element : tenants) {
        // An element that is not an object still adds a row, with four empty texts.
        const QJsonObject tenant = element.toObject();
        // The values follow the field order of Tenant; all are strings, so a swap would still
        // compile.
        m_tenants.append({text(tenant.value(QLatin1String("id"))), text(tenant.value(QLatin1String("name"))),
                          text(tenant.value(QLatin1String("mcNumber"))),
                          text(tenant.value(QLatin1String("dotNumber")))});
    }
    endResetModel();
}

void TenantsListModel::clear()
{
    beginResetModel();
    m_tenants.clear();
    endResetModel();
}

#include "moc_tenantslistmodel.cpp"
