#include "gui/models/loadboards/loadboardprovidermodel.h"

QString LoadBoardProviderModel::providerName(int value)
{
    switch (Provider(value)) {
    case Provider::None:
        return QStringLiteral(" ");
    case Provider::Coyote:
        return tr("Coyote Logistics");
    case Provider::CHRobinson:
        return tr("C.H. Robinson");
    case Provider::UberFreight:
        return tr("Uber Freight");
    case Provider::DAT:
        return tr("DAT");
    case Provider::TruckStop:
        return tr("Truckstop");
    default:
        return QString();
    }
}

#include "moc_loadboardprovidermodel.cpp"
