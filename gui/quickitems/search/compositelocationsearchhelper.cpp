#include "gui/quickitems/search/compositelocationsearchhelper.h"

#include "gui/models/locations/locationmodel.h"
#include "gui/models/pickers/locationaddressfilter.h"
#include "gui/models/pickers/locationsuggestionlistmodelextension.h"

#include <QGeoAddress>
#include <QGeoCoordinate>

CompositeLocationSearchHelper::CompositeLocationSearchHelper(QObject *parent)
    : SearchTextFieldHelper(10, parent)
    , m_places(new LocationSuggestionListModelExtension(this))
    , m_filter(new LocationAddressFilter(this))
{
    m_filter->setSourceModel(m_places);
    connect(m_places, &SuggestionsListModel::suggestionsUpdated, this, &SearchTextFieldHelper::suggestionsModelChanged);
}

QAbstractItemModel *CompositeLocationSearchHelper::suggestionsModel() const
{
    return m_filter;
}

void CompositeLocationSearchHelper::initSuggestions()
{
    m_places->clearLocations();
    m_places->search(text(), LocationSuggestionListModel::Name | LocationSuggestionListModel::Address,
                     {LocationSuggestionListModel::Locations, LocationSuggestionListModel::Places});
}

void CompositeLocationSearchHelper::setIdByIndex(int row)
{
    const QModelIndex index = m_filter->mapToSource(m_filter->index(row, 0));
    if (!index.isValid())
        return;
    const FoundLocation entry = m_places->locationAt(index.row());
    if (!entry.valid)
        return;
    if (entry.source == QLatin1String("locations")) {
        setItemId(entry.id);
        return;
    }
    m_pending = entry;
    if (!m_pending.name.isEmpty()) {
        completeLocationCreation();
        return;
    }
    const QGeoAddress address = m_pending.location.address();
    emit requestLocationEdit({
        {QStringLiteral("name"), m_pending.name},
        {QStringLiteral("address"), LocationSuggestionListModel::addressText(address)},
        {QStringLiteral("street"), address.street()},
        {QStringLiteral("city"), address.city()},
        {QStringLiteral("state"), address.state()},
        {QStringLiteral("country"), address.country()},
        {QStringLiteral("zip"), address.postalCode()},
    });
}

void CompositeLocationSearchHelper::completeLocationCreation(const QVariantMap &updatedData)
{
    if (updatedData.contains(QStringLiteral("name")))
        m_pending.name = updatedData.value(QStringLiteral("name")).toString();
    const QGeoAddress before = m_pending.location.address();
    QGeoAddress address = before;
    const auto take = [&updatedData](const char *key, auto setter) {
        const QString name = QString::fromLatin1(key);
        if (updatedData.contains(name))
            setter(updatedData.value(name).toString());
    };
    take("address", [&address](const QString &v) { address.setText(v); });
    take("street", [&address](const QString &v) { address.setStreet(v); });
    take("city", [&address](const QString &v) { address.setCity(v); });
    take("state", [&address](const QString &v) { address.setState(v); });
    take("country", [&address](const QString &v) { address.setCountry(v); });
    take("zip", [&address](const QString &v) { address.setPostalCode(v); });
    if (!(address == before))
        m_pending.location.setCoordinate(QGeoCoordinate()); // the provider's point no longer fits
    m_pending.location.setAddress(address);
    saveNewLocation(m_pending);
}

void CompositeLocationSearchHelper::saveNewLocation(const FoundLocation &place)
{
    LocationModel::createLocation(place, this,
                                  [this](const QString &id, const QString &errorText) { locationSaved(id, errorText); });
}

void CompositeLocationSearchHelper::locationSaved(const QString &id, const QString &errorText)
{
    if (errorText.isEmpty())
        setItemId(id);
    else
        emit error(errorText);
}

#include "moc_compositelocationsearchhelper.cpp"
