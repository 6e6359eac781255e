/*
 * Lists the settlements of a parent record with the columns that SettlementColumns installs for a
 * user payee, and keeps the invoicing company id as an extra value.
 */
#include "gui/models/settlements/usersettlementslistmodel.h"

#include "gui/models/settlements/settlementcolumns.h"

UserSettlementsListModel::UserSettlementsListModel(QObject *parent)
    : HttpTableListModel(QStringLiteral("driver_settlements"), parent)
{
    SettlementColumns::install(*this, SettlementColumns::Payee::User, QStringLiteral("user_settlements"),
                               "UserSettlementsListModel");
}

void UserSettlementsListModel::setForeignKey(const QString &table, const QString &id)
{
    setParentRecord(table, id, QStringLiteral("settlements"));
}

QStringList UserSettlementsListModel::extraFields() const
{
    return {QStringLiteral("invoicingCompanyId")};
}

int UserSettlementsListModel::invoicingCompanyId(int row) const
{
    // The 0 is the position of invoicingCompanyId in extraFields(), so further fields may only go
    // after it.
    return SettlementColumns::extraInt(*this, row, 0);
}

#include "moc_usersettlementslistmodel.cpp"
