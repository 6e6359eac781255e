#include "gui/models/pickers/locationaddressfilter.h"

#include "core/settings/configurationmanager.h"
#include "gui/models/pickers/locationsuggestionlistmodel.h"

#include <QGeoAddress>

LocationAddressFilter::LocationAddressFilter(QObject *parent)
    : QSortFilterProxyModel(parent)
    , m_addressRequired(
          ConfigurationManager::instance().getValue(ConfigurationManager::OrderLocationAddressRequired).toBool())
{
}

bool LocationAddressFilter::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    const auto *locations = qobject_cast<const LocationSuggestionListModel *>(sourceModel());
    if (!locations || !m_addressRequired)
        return true;
    return !LocationSuggestionListModel::addressText(locations->locationAt(sourceRow).location.address()).isEmpty();
}

#include "moc_locationaddressfilter.cpp"
