#include "gui/models/charges/driverrecurringchargemodel.h"

DriverRecurringChargeModel::DriverRecurringChargeModel(QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/DriverRecurringChargePage.qml"), parent)
{
}

QString DriverRecurringChargeModel::subtypeName(int subtype)
{
    switch (subtype) {
    case None: return QStringLiteral(" ");
    case EquipmentLeasingMiles: return tr("Equipment Leasing (per miles)");
    case Escrow: return tr("Escrow/Security Deposit");
    case EquipmentLeasingOdometer: return tr("Equipment Leasing (per odometer)");
    case Reefer: return tr("Reefer Deduction");
    case Advance: return tr("Advance");
    case PercentGrossPay: return tr("Percent Gross Pay");
    }
    return QString();
}
