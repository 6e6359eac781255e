#include "gui/models/pickers/locationsuggestionlistmodel.h"

#include "core/network/httprequest.h"
#include "core/settings/configurationmanager.h"
#include "gui/models/pickers/replyrows.h"

#include <QGeoAddress>
#include <QGeoCoordinate>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

// The searched fields in ascending flag order, built once.
const QList<QPair<int, QString>> &searchFieldNames()
{
    static const QList<QPair<int, QString>> names{
        {LocationSuggestionListModel::Name, QStringLiteral("name")},
        {LocationSuggestionListModel::Address, QStringLiteral("address")},
    };
    return names;
}

QString compactArray(const QStringList &texts)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(texts)).toJson(QJsonDocument::Compact));
}

} // namespace

LocationSuggestionListModel::LocationSuggestionListModel(QObject *parent)
    : SuggestionsListModel(parent)
    , m_placesSearchAllowed(ConfigurationManager::instance().getStringValue(ConfigurationManager::MapProvider)
                            == QLatin1String("trimble"))
{
}

int LocationSuggestionListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_store.size());
}

QVariant LocationSuggestionListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_store.size())
        return {};
    const FoundLocation &entry = m_store.at(index.row());
    switch (role) {
    case TextRole: return entry.text;
    case ItemIdRole: return uint(index.row());
    case IsValidRole: return entry.valid;
    default: return {};
    }
}

QHash<int, QByteArray> LocationSuggestionListModel::roleNames() const
{
    return {{TextRole, "text"}, {ItemIdRole, "itemId"}, {IsValidRole, "isValid"}};
}

QString LocationSuggestionListModel::locationSearchSourceName(int source)
{
    switch (source) {
    case Places: return QStringLiteral("places");
    case Locations: return QStringLiteral("locations");
    case Zips: return QStringLiteral("zips");
    default: return {};
    }
}

QString LocationSuggestionListModel::addressText(const QGeoAddress &address)
{
    if (!address.isTextGenerated() && !address.text().isEmpty())
        return address.text();
    QStringList parts;
    for (const QString &part : {address.street(), address.city(), address.state(), address.postalCode(), address.country()}) {
        if (!part.trimmed().isEmpty())
            parts.append(part);
    }
    return parts.join(QStringLiteral(", "));
}

void LocationSuggestionListModel::search(const QString &text, int byFields, QSet<int> sources)
{
    if (!m_placesSearchAllowed)
        sources.remove(Places);
    int minimum = DefaultMinimumLength;
    if (sources.contains(Zips))
        minimum = ZipsMinimumLength;
    if (sources.contains(Locations))
        minimum = LocationsMinimumLength;
    if (text.size() < minimum || sources.isEmpty()) {
        ++m_serial; // an outstanding reply must not refill the list
        clearLocations();
        return;
    }

    QStringList fields;
    for (const auto &[flag, name] : searchFieldNames()) {
        if ((byFields & flag) == flag)
            fields.append(name);
    }
    QStringList sourceNames;
    for (const int source : std::as_const(sources))
        sourceNames.append(locationSearchSourceName(source));

    const quint64 serial = ++m_serial;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    request->setQueryItems({{QStringLiteral("byField"), compactArray(fields)},
                            {QStringLiteral("source"), compactArray(sourceNames)},
                            {QStringLiteral("sourceLimit"), QStringLiteral("10")},
                            {QStringLiteral("search"), text}});
    connect(request, &HttpRequest::finished, this, [this, serial, byFields](const HttpResult &result) {
        handleSearchReply(serial, result, byFields);
    });
    request->get(QStringLiteral("locations/search"));
}

void LocationSuggestionListModel::handleSearchReply(quint64 serial, const HttpResult &result, int byFields)
{
    if (serial != m_serial)
        return; // a later search owns the list
    clearLocations();
    if (!result.isSuccess())
        return;
    for (const QVariantMap &row : replyRows(result)) {
        QGeoAddress address;
        address.setCity(row.value(QStringLiteral("city")).toString());
        address.setCountry(row.value(QStringLiteral("country")).toString());
        address.setState(row.value(QStringLiteral("state")).toString());
        address.setPostalCode(row.value(QStringLiteral("zip")).toString());
        const QString addressLine = row.value(QStringLiteral("address")).toString();
        if (!addressLine.isEmpty())
            address.setText(addressLine);

        FoundLocation entry;
        // Set part by part: a missing latitude must not take the longitude with it.
        QGeoCoordinate point;
        point.setLatitude(replyNumber(row, QStringLiteral("latitude")));
        point.setLongitude(replyNumber(row, QStringLiteral("longitude")));
        entry.location.setCoordinate(point);
        entry.location.setAddress(address);
        entry.id = row.value(QStringLiteral("id")).toString();
        entry.source = row.value(QStringLiteral("source")).toString();
        entry.name = suggestionName(row, byFields);
        entry.text = suggestionText(row, byFields);

        const int at = int(m_store.size());
        beginInsertRows(QModelIndex(), at, at);
        m_store.append(entry);
        endInsertRows();
    }
    emit suggestionsUpdated();
}

QString LocationSuggestionListModel::suggestionText(const QVariantMap &item, int byFields) const
{
    const QString name = item.value(QStringLiteral("name")).toString();
    QStringList parts;
    for (const char *key : {"address", "city", "state", "zip"}) {
        const QString part = item.value(QString::fromLatin1(key)).toString();
        if (!part.trimmed().isEmpty())
            parts.append(part);
    }
    const QString address = parts.join(QStringLiteral(", "));
    if (byFields == Name)
        return QStringLiteral("<b>%1</b> - %2").arg(name.toHtmlEscaped(), address.toHtmlEscaped());
    if ((byFields & Name) && (byFields & Address))
        return name.isEmpty() ? address : name + QStringLiteral(" - ") + address;
    return address;
}

QString LocationSuggestionListModel::suggestionName(const QVariantMap &item, int) const
{
    return item.value(QStringLiteral("name")).toString();
}

void LocationSuggestionListModel::clearLocations()
{
    beginResetModel();
    m_store.clear();
    endResetModel();
}

bool LocationSuggestionListModel::hasLocation(const QString &id) const
{
    const int row = id.toInt(); // a text that is not a number reads as row 0
    return row >= 0 && row < m_store.size() && m_store.at(row).valid;
}

FoundLocation LocationSuggestionListModel::locationById(const QString &id) const
{
    return hasLocation(id) ? m_store.at(id.toInt()) : FoundLocation();
}

FoundLocation LocationSuggestionListModel::locationAt(int row) const
{
    return row >= 0 && row < m_store.size() ? m_store.at(row) : FoundLocation();
}

QString LocationSuggestionListModel::getNameById(const QString &itemId) const
{
    return hasLocation(itemId) ? addressText(locationById(itemId).location.address()) : QString();
}

#include "moc_locationsuggestionlistmodel.cpp"
