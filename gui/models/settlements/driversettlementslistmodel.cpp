/*
 * Configures the generic HTTP table for a driver's settlements: the shared column set is installed
 * at construction, setForeignKey() binds the parent record, and two extra fields travel with each
 * row.
 */
#include "gui/models/settlements/driversettlementslistmodel.h"

#include "gui/models/settlements/settlementcolumns.h"

DriverSettlementsListModel::DriverSettlementsListModel(QObject *parent)
    : HttpTableListModel(QStringLiteral("driver_settlements"), parent)
{
    SettlementColumns::install(*this, SettlementColumns::Payee::Driver, QStringLiteral("driver_settlements"),
                               "DriverSettlementsListModel");
}

void DriverSettlementsListModel::setForeignKey(const QString &table, const QString &id)
{
    setParentRecord(table, id, QStringLiteral("settlements"));
}

QStringList DriverSettlementsListModel::extraFields() const
{
    // The order is a contract with the getters below, which read by position: vendorId is 0 and
    // invoicingCompanyId is 1. A new field belongs at the end.
    return {QStringLiteral("vendorId"), QStringLiteral("invoicingCompanyId")};
}

int DriverSettlementsListModel::vendorId(int row) const
{
    return SettlementColumns::extraInt(*this, row, 0);
}

int DriverSettlementsListModel::invoicingCompanyId(int row) const
{
    return SettlementColumns::extraInt(*this, row, 1);
}

#include "moc_driversettlementslistmodel.cpp"
