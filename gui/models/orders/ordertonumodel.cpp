#include "gui/models/orders/ordertonumodel.h"

#include "core/db/foreignkey.h"

OrderTonuModel::OrderTonuModel(QObject *parent)
    : QObject(parent)
{
}

void OrderTonuModel::setCustomerRate(double value)
{
    if (m_customerRate == value)
        return;
    m_customerRate = value;
    emit customerRateChanged();
}

void OrderTonuModel::setDriverRate(double value)
{
    if (m_driverRate == value)
        return;
    m_driverRate = value;
    emit driverRateChanged();
}

void OrderTonuModel::setCoDriverRate(double value)
{
    if (m_coDriverRate == value)
        return;
    m_coDriverRate = value;
    emit coDriverRateChanged();
}

void OrderTonuModel::setDriverChargeInvoicingCompanyId(const QString &value)
{
    if (m_driverChargeInvoicingCompanyId == DB::ForeignKey(value).text())
        return;
    m_driverChargeInvoicingCompanyId = DB::ForeignKey(value).text();
    emit driverChargeInvoicingCompanyIdChanged();
}

void OrderTonuModel::setDriverChargeAccountId(const QString &value)
{
    if (m_driverChargeAccountId == DB::ForeignKey(value).text())
        return;
    m_driverChargeAccountId = DB::ForeignKey(value).text();
    emit driverChargeAccountIdChanged();
}

void OrderTonuModel::setCoDriverChargeInvoicingCompanyId(const QString &value)
{
    if (m_coDriverChargeInvoicingCompanyId == DB::ForeignKey(value).text())
        return;
    m_coDriverChargeInvoicingCompanyId = DB::ForeignKey(value).text();
    emit coDriverChargeInvoicingCompanyIdChanged();
}

void OrderTonuModel::setCoDriverChargeAccountId(const QString &value)
{
    if (m_coDriverChargeAccountId == DB::ForeignKey(value).text())
        return;
    m_coDriverChargeAccountId = DB::ForeignKey(value).text();
    emit coDriverChargeAccountIdChanged();
}

void OrderTonuModel::setMovementDestinationId(const QString &value)
{
    if (m_movementDestinationId == DB::ForeignKey(value).text())
        return;
    m_movementDestinationId = DB::ForeignKey(value).text();
    emit movementDestinationIdChanged();
}

void OrderTonuModel::setDriverChargeDate(const QDate &value)
{
    if (m_driverChargeDate == value)
        return;
    m_driverChargeDate = value;
    emit driverChargeDateChanged();
}

void OrderTonuModel::setCoDriverChargeDate(const QDate &value)
{
    if (m_coDriverChargeDate == value)
        return;
    m_coDriverChargeDate = value;
    emit coDriverChargeDateChanged();
}

void OrderTonuModel::setMovementEndDate(const QDateTime &value)
{
    if (m_movementEndDate == value)
        return;
    m_movementEndDate = value;
    emit movementEndDateChanged();
}

#include "moc_ordertonumodel.cpp"
