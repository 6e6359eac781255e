#include "gui/models/charges/ordersaccountinglistmodel.h"

#include "gui/models/orders/orderfilemodel.h"
#include "gui/models/tables/activecolumnsmodel.h"
#include "gui/models/tables/columnsmodel.h"

OrdersAccountingListModel::OrdersAccountingListModel(QObject *parent)
    : HttpTableListModel(QStringLiteral("orders_accounting"), parent)
{
    setCheckable(true);
}

QStringList OrdersAccountingListModel::extraFields() const
{
    return {QStringLiteral("emailSentDate"), QStringLiteral("ordersTotal"),    QStringLiteral("driverId"),
            QStringLiteral("coDriverId"),    QStringLiteral("carrierId"),      QStringLiteral("billCustomerId"),
            QStringLiteral("invoicingCompanyId"), QStringLiteral("billingType")};
}

QString OrdersAccountingListModel::extraText(int row, const QString &field) const
{
    return extraValue(row, int(extraFields().indexOf(field))).toString();
}

QString OrdersAccountingListModel::driverId(int row) const
{
    return extraText(row, QStringLiteral("driverId"));
}

QString OrdersAccountingListModel::coDriverId(int row) const
{
    return extraText(row, QStringLiteral("coDriverId"));
}

QString OrdersAccountingListModel::carrierId(int row) const
{
    return extraText(row, QStringLiteral("carrierId"));
}

QString OrdersAccountingListModel::customerId(int row) const
{
    return extraText(row, QStringLiteral("billCustomerId"));
}

QString OrdersAccountingListModel::companyId(int row) const
{
    return extraText(row, QStringLiteral("invoicingCompanyId"));
}

QVariant OrdersAccountingListModel::formatValue(int visualColumn, const QVariant &value) const
{
    constexpr int kFileTypesColumn = 14;
    if (activeColumns() && activeColumns()->index(visualColumn, 0).data(ColumnsModel::IdRole).toInt() == kFileTypesColumn)
        return OrderFileModel::typesText(value.toString());
    return HttpTableListModel::formatValue(visualColumn, value);
}

#include "moc_ordersaccountinglistmodel.cpp"
