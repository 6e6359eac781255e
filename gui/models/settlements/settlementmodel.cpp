#include "gui/models/settlements/settlementmodel.h"

QString SettlementModel::payeeText(int value)
{
    switch (SettlementsPayee(value)) {
    case SettlementsPayee::Driver:
        return tr("Driver");
    case SettlementsPayee::Owner:
        return tr("Owner");
    case SettlementsPayee::Carrier:
        return tr("Carrier");
    case SettlementsPayee::Staff:
        return tr("Staff");
    default:
        return QString();
    }
}

#include "moc_settlementmodel.cpp"
