#include "gui/models/imports/importfuelcardsmodel.h"

#include "gui/models/fuelcards/fuelcardsprovidersmodel.h"

#include <QMetaEnum>

ImportFuelCardsModel::ImportFuelCardsModel(int provider, QObject *parent)
    : ImportTableModel(parent)
    , m_provider(provider)
{
    setItemsName(QStringLiteral("fuel transactions"));
    setTablePath(QStringLiteral("fuel-card-transactions"));
}

QString ImportFuelCardsModel::providerText() const
{
    return QString::fromLatin1(QMetaEnum::fromType<FuelCardsProvidersModel::Provider>().valueToKey(m_provider));
}

QUrlQuery ImportFuelCardsModel::bulkQuery() const
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("provider"), providerText());
    return query;
}

QVariantMap ImportFuelCardsModel::parseFields() const
{
    return {{QStringLiteral("provider"), providerText()}};
}

QString ImportFuelCardsModel::emptyMessage() const
{
    return tr("We couldn't find any Fuel Card Transaction to import");
}

#include "moc_importfuelcardsmodel.cpp"
