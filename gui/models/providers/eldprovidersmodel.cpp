#include "gui/models/providers/eldprovidersmodel.h"

#include <QMetaEnum>

std::optional<EldProvidersModel::Provider> EldProvidersModel::providerFromName(const QString &name)
{
    // Exact key names only: keyToValue would also take "EldProvidersModel::Motive".
    const QMetaEnum providers = QMetaEnum::fromType<Provider>();
    for (int i = 0; i < providers.keyCount(); ++i) {
        if (QLatin1String(providers.key(i)) == name)
            return Provider(providers.value(i));
    }
    return std::nullopt;
}

#include "moc_eldprovidersmodel.cpp"
