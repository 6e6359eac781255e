#include "gui/models/pickers/locationsuggestionlistmodelextension.h"

LocationSuggestionListModelExtension::LocationSuggestionListModelExtension(QObject *parent)
    : LocationSuggestionListModel(parent)
{
}

QVariant LocationSuggestionListModelExtension::data(const QModelIndex &index, int role) const
{
    if (role != ItemIdRole)
        return LocationSuggestionListModel::data(index, role);
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount())
        return {};
    const FoundLocation entry = locationAt(index.row());
    return entry.source == QLatin1String("places") ? QStringLiteral("Trimble") : entry.id;
}

QString LocationSuggestionListModelExtension::suggestionName(const QVariantMap &item, int byFields) const
{
    if (item.value(QStringLiteral("source")).toString() == QLatin1String("locations") || (byFields & Name))
        return item.value(QStringLiteral("name")).toString();
    return {};
}

#include "moc_locationsuggestionlistmodelextension.cpp"
