/*
 * Configures the generic HTTP table for a carrier's settlements: the shared column set is
 * installed at construction, setForeignKey() binds the parent record, and one extra field travels
 * with each row.
 */
#include "gui/models/settlements/carriersettlementslistmodel.h"

#include "gui/models/settlements/settlementcolumns.h"

CarrierSettlementsListModel::CarrierSettlementsListModel(QObject *parent)
    : HttpTableListModel(QStringLiteral("carrier_settlements"), parent)
{
    SettlementColumns::install(*this, SettlementColumns::Payee::Carrier, QStringLiteral("carrier_settlements"),
                               "CarrierSettlementsListModel");
}

void CarrierSettlementsListModel::setForeignKey(const QString &table, const QString &id)
{
    setParentRecord(table, id, QStringLiteral("settlements"));
}

QStringList CarrierSettlementsListModel::extraFields() const
{
    return {QStringLiteral("invoicingCompanyId")};
}

int CarrierSettlementsListModel::invoicingCompanyId(int row) const
{
    // The 0 is the position of invoicingCompanyId in extraFields(); the two must change together.
    return SettlementColumns::extraInt(*this, row, 0);
}

#include "moc_carriersettlementslistmodel.cpp"
