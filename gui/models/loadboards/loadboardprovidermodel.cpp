#include "gui/models/loadboards/loadboardprovidermodel.h"

#include <QJsonObject>
#include <QStringList>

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

QString LoadBoardProviderModel::errorText(const QJsonArray &errors)
{
    QStringList lines;
    for (const QJsonValue &entry : errors) {
        const QJsonObject failure = entry.toObject();
        const QString provider = failure.value(QLatin1String("provider")).toVariant().toString();
        const QString text = failure.value(QLatin1String("message")).toVariant().toString();
        lines.append(provider.isEmpty() ? text : tr("Provider: %1. %2").arg(provider, text));
    }
    return lines.join(QStringLiteral("\r\n"));
}

#include "moc_loadboardprovidermodel.cpp"
