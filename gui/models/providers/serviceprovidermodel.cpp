#include "gui/models/providers/serviceprovidermodel.h"

#include <QMetaEnum>

int ServiceProviderModel::routingTypeFromName(const QString &name)
{
    if (name.isEmpty())
        return -1;
    return QMetaEnum::fromType<RoutingType>().keyToValue(name.toUtf8().constData());
}

#include "moc_serviceprovidermodel.cpp"
