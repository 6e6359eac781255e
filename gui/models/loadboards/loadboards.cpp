#include "gui/models/loadboards/loadboards.h"

#include "core/network/httprequest.h"
#include "gui/models/loadboards/loadboardequipmenttypelistmodel.h"
#include "gui/models/loadboards/loadboardsstopsmodel.h"
#include "gui/models/pickers/suggestlocationsmodel.h"
#include "gui/models/tables/columnsmodel.h"
#include "gui/models/tables/columnspec.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMetaEnum>

#include <cmath>

namespace {

using Column = SqlTableColumn;

constexpr int kPhoneColumn = 13;
constexpr int kEmailColumn = 14;

const ColumnSpec kLoadColumns[] = {
    {0, QT_TRANSLATE_NOOP("LoadBoards", "Source"), "source", 100, 265, 1, Column::None},
    {1, QT_TRANSLATE_NOOP("LoadBoards", "Load Number"), "loadNumber", 110, 265, 1, Column::None},
    {2, QT_TRANSLATE_NOOP("LoadBoards", "Rate"), "rate", 70, 13, 2, Column::Money},
    {3, QT_TRANSLATE_NOOP("LoadBoards", "Miles"), "miles", 70, 265, 2, Column::Integer},
    {4, QT_TRANSLATE_NOOP("LoadBoards", "RpM"), "rpm", 70, 265, 2, Column::Money},
    {5, QT_TRANSLATE_NOOP("LoadBoards", "Weight"), "weight", 70, 265, 2, Column::Integer, 3},
    {6, QT_TRANSLATE_NOOP("LoadBoards", "Pickup"), "pickup", 150, 265, 1, Column::None},
    {7, QT_TRANSLATE_NOOP("LoadBoards", "Pick Up By"), "pickupDateTo", 120, 265, 132, Column::DateTime},
    {8, QT_TRANSLATE_NOOP("LoadBoards", "Delivery"), "delivery", 150, 265, 1, Column::None},
    {9, QT_TRANSLATE_NOOP("LoadBoards", "Deliver By"), "deliveryDateTo", 120, 265, 132, Column::DateTime},
    {10, QT_TRANSLATE_NOOP("LoadBoards", "Type"), "equipmentType", 130, 265, 132, Column::TrailerType},
    {11, QT_TRANSLATE_NOOP("LoadBoards", "Temp. Min"), "minTemperature", 60, 265, 2, Column::Integer},
    {12, QT_TRANSLATE_NOOP("LoadBoards", "Temp. Max"), "maxTemperature", 60, 265, 2, Column::Integer},
    {13, QT_TRANSLATE_NOOP("LoadBoards", "Phone Number"), "phoneNumber", 120, 265, 1, Column::PhoneNumber},
    {14, QT_TRANSLATE_NOOP("LoadBoards", "Email"), "email", 130, 9, 1, Column::None},
    {15, QT_TRANSLATE_NOOP("LoadBoards", "Customer Name"), "customerName", 200, 9, 1, Column::None},
    {16, QT_TRANSLATE_NOOP("LoadBoards", "Notes"), "notes", 200, 265, 1, Column::None},
};

const ColumnSpec kButtonColumns[] = {
    {-1, "", "", 180, 8, 132, Column::BookLoadBoard},
};

QVariantMap member(const QVariantMap &map, const char *key)
{
    return map.value(QLatin1String(key)).toMap();
}

// "city, state zip" of a stop's address; an empty stop gives ",  ".
QString placeText(const QVariantMap &stop)
{
    const QVariantMap address = member(member(stop, "location"), "address");
    return QStringLiteral("%1, %2 %3")
        .arg(address.value(QStringLiteral("city")).toString(), address.value(QStringLiteral("state")).toString(),
             address.value(QStringLiteral("zip")).toString());
}

// Midnight or the last second of the day, as the load boards read a day: no zone.
QVariant dayBound(const QDateTime &day, bool end)
{
    const QTime time = end ? QTime(23, 59, 59) : QTime(0, 0);
    return HttpParams::literal(QDateTime(day.date(), time).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
}

} // namespace

LoadBoards::LoadBoards(QObject *parent)
    : QObject(parent)
    , m_loadsTable(new TableModel(this))
    , m_buttons(new TableModel(this))
    , m_loadBoard(new LoadBoardModel(this))
    , m_providers(new MultiComboBoxModel(this))
    , m_equipmentTypes(new LoadBoardEquipmentTypeListModel(this))
    , m_companies(new ComboBoxListModel(this))
    , m_originSuggestions(new ZipSuggestionListModel(this))
    , m_destinationSuggestions(new ZipSuggestionListModel(this))
    , m_suggestLocations(new SuggestLocationsModel(this))
    , m_stops(new LoadBoardsStopsModel(this))
{
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, &LoadBoards::onCompanies);
    request->get(QStringLiteral("load-boards/companies"));

    buildTables();
}

LoadBoards::~LoadBoards() = default;

QAbstractListModel *LoadBoards::suggestLocationsModel() const
{
    return m_suggestLocations;
}

QAbstractListModel *LoadBoards::equipmentTypeModel() const
{
    return m_equipmentTypes;
}

void LoadBoards::buildTables()
{
    ColumnsModel *loadColumns = ColumnSpec::build(kLoadColumns, "LoadBoards");
    loadColumns->setParent(m_loadsTable);
    m_loadsTable->setColumns(loadColumns, QStringLiteral("loadboards"), true);
    m_loadsTable->setTableName(QStringLiteral("loadboards"));
    m_loadsTable->setLimitCount(200);
    m_loadsTable->totalsEnabled = false;
    m_loadsTable->averagesEnabled = false;
    m_loadsTable->setDefaultSort(QStringLiteral("rpm"), Qt::DescendingOrder);

    ColumnsModel *buttonColumns = ColumnSpec::build(kButtonColumns, "LoadBoards");
    buttonColumns->setParent(m_buttons);
    m_buttons->setColumns(buttonColumns, QString(), true);

    connect(m_loadsTable, &TableModel::headerHeightChanged, this,
            [this] { m_buttons->setHeaderBaseHeight(m_loadsTable->headerHeight()); });
    connect(m_loadsTable, &QAbstractItemModel::modelReset, this, &LoadBoards::rebuildButtons);
    connect(m_providers, &MultiComboBoxModel::displayTextChanged, this, [this] {
        if (m_loadsTable->totalCount() == 0)
            updateColumnVisibility();
    });
    connect(m_stops, &LoadBoardsStopsModel::validationFinished, this, &LoadBoards::bookImpl);
}

void LoadBoards::assign(double &field, double value)
{
    if (field == value)
        return;
    field = value;
    emit dataChanged();
}

// ---- companies and accounts ----------------------------------------------------

void LoadBoards::onCompanies(const HttpResult &result)
{
    if (!result.isSuccess()) {
        emit error(result.errorString());
        return;
    }
    for (QVariantMap row = result.firstRow(); !row.isEmpty(); row = result.parser->next())
        m_companies->addItem(row.value(QStringLiteral("name")).toString(), row.value(QStringLiteral("id")));
}

void LoadBoards::setCompanyId(int id)
{
    if (id == m_companyId)
        return;
    m_companyId = id;
    emit companyIdChanged();
    m_providers->clear();
    m_chRobinsonAccountId = 0;
    m_datAccountId = 0;

    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    request->setQueryItems({{QStringLiteral("companyId"), QString::number(id)}});
    connect(request, &HttpRequest::finished, this, &LoadBoards::onProviders);
    request->get(QStringLiteral("load-boards/company-providers"));
}

void LoadBoards::onProviders(const HttpResult &result)
{
    if (!result.isSuccess()) {
        emit error(result.errorString());
        return;
    }
    const QMetaEnum providers = QMetaEnum::fromType<LoadBoardProviderModel::Provider>();
    for (QVariantMap row = result.firstRow(); !row.isEmpty(); row = result.parser->next()) {
        bool known = false;
        const int provider = providers.keyToValue(row.value(QStringLiteral("provider")).toString().toLatin1(), &known);
        const uint accountId = row.value(QStringLiteral("id")).toUInt();
        if (known && provider == int(LoadBoardProviderModel::Provider::CHRobinson))
            m_chRobinsonAccountId = accountId;
        else if (known && provider == int(LoadBoardProviderModel::Provider::DAT))
            m_datAccountId = accountId;
        m_providers->addItem(row.value(QStringLiteral("name")).toString(), row.value(QStringLiteral("id")), true);
    }
}

bool LoadBoards::containsDatProvider() const
{
    for (const QVariant &value : m_providers->checkedValues()) {
        if (value.toUInt() == m_datAccountId && m_datAccountId != 0)
            return true;
    }
    return false;
}

LoadBoardProviderModel::Provider LoadBoards::currentProvider() const
{
    return LoadBoardProviderModel::Provider(m_bookingProvider);
}

// ---- the search form -----------------------------------------------------------

void LoadBoards::setProcessing(bool on)
{
    if (on == m_processing)
        return;
    m_processing = on;
    emit processingChanged();
}

void LoadBoards::fillPlace(const ZipSuggestionListModel *suggestions, int index, const Place &place)
{
    if (!suggestions->isResultRow(index))
        return;
    const ZipSuggestion entry = suggestions->resultAt(index);
    *place.city = entry.city;
    *place.state = entry.state;
    *place.latitude = entry.latitude;
    *place.longitude = entry.longitude;
    *place.zip = entry.zip;
    *place.text = entry.displayText();
    emit dataChanged();
}

void LoadBoards::clearPlace(const Place &place)
{
    place.city->clear();
    place.state->clear();
    *place.latitude = std::numeric_limits<double>::quiet_NaN();
    *place.longitude = std::numeric_limits<double>::quiet_NaN();
    place.zip->clear();
    place.text->clear();
    emit dataChanged();
}

void LoadBoards::fillOriginInfo(int index)
{
    fillPlace(m_originSuggestions, index,
              {&m_origin, &m_originCity, &m_originState, &m_originZip, &m_originLatitude, &m_originLongitude});
}

void LoadBoards::fillDestinationInfo(int index)
{
    fillPlace(m_destinationSuggestions, index,
              {&m_destination, &m_destinationCity, &m_destinationState, &m_destinationZip, &m_destinationLatitude,
               &m_destinationLongitude});
}

void LoadBoards::clearOriginInfo()
{
    clearPlace({&m_origin, &m_originCity, &m_originState, &m_originZip, &m_originLatitude, &m_originLongitude});
}

void LoadBoards::clearDestinationInfo()
{
    clearPlace({&m_destination, &m_destinationCity, &m_destinationState, &m_destinationZip, &m_destinationLatitude,
                &m_destinationLongitude});
}

// ---- the search ------------------------------------------------------------------

QVariantMap LoadBoards::placeBody(const Place &place, int radius, const QDateTime &from, const QDateTime &to) const
{
    QVariantMap body{{QStringLiteral("location"), QVariantMap{{QStringLiteral("city"), *place.city},
                                                              {QStringLiteral("state"), *place.state},
                                                              {QStringLiteral("lat"), *place.latitude},
                                                              {QStringLiteral("lon"), *place.longitude}}},
                     {QStringLiteral("radius"), radius}};
    if (from.isValid())
        body.insert(QStringLiteral("fromDate"), dayBound(from, false));
    if (to.isValid())
        body.insert(QStringLiteral("toDate"), dayBound(to, true));
    return body;
}

void LoadBoards::search()
{
    setProcessing(true);
    QVariantMap body{{QStringLiteral("companyId"), uint(m_companyId)},
                     {QStringLiteral("providerIds"), m_providers->checkedValues()},
                     {QStringLiteral("origin"),
                      placeBody({&m_origin, &m_originCity, &m_originState, &m_originZip, &m_originLatitude,
                                 &m_originLongitude},
                                m_originRadius, m_originFrom, m_originTo)}};
    if (!m_equipmentType.isEmpty())
        body.insert(QStringLiteral("equipmentType"), m_equipmentType);
    if (!m_destinationZip.isEmpty()) {
        body.insert(QStringLiteral("destination"),
                    placeBody({&m_destination, &m_destinationCity, &m_destinationState, &m_destinationZip,
                               &m_destinationLatitude, &m_destinationLongitude},
                              m_destinationRadius, m_destinationFrom, m_destinationTo));
    }
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, &LoadBoards::onSearched);
    request->post(QStringLiteral("load-boards/search"), body);
}

void LoadBoards::onSearched(const HttpResult &result)
{
    if (!result.isSuccess()) {
        emit error(result.errorString());
        setProcessing(false);
        return;
    }
    m_loadsTable->clear();
    m_loadsMap.clear();
    updateColumnVisibility();

    const QJsonObject reply = result.json.object();
    const QJsonArray loads = reply.value(QLatin1String("loads")).toArray();
    for (const QJsonValue &load : loads)
        addLoad(load.toObject().toVariantMap());
    m_loadsTable->select();
    m_loadsTable->setTotalCount(int(loads.size()));

    const QString errorText = LoadBoardProviderModel::boardErrorsText(reply.value(QLatin1String("errors")).toArray());
    if (!errorText.isEmpty())
        emit error(errorText);
    setProcessing(false);
}

void LoadBoards::addLoad(const QVariantMap &record)
{
    QVariantMap pickup;
    QVariantMap delivery;
    bool hasPickup = false;
    for (const QVariant &element : record.value(QStringLiteral("stops")).toList()) {
        const QVariantMap stop = element.toMap();
        const QString type = stop.value(QStringLiteral("type")).toString();
        if (type == QLatin1String("Pickup") && !hasPickup) {
            pickup = stop;
            hasPickup = true;
        } else if (type == QLatin1String("Delivery")) {
            delivery = stop;
        }
    }
    const int provider = QMetaEnum::fromType<LoadBoardProviderModel::Provider>().keyToValue(
        record.value(QStringLiteral("source")).toString().toLatin1());
    const double rate = record.value(QStringLiteral("rate")).toDouble();
    const double miles = record.value(QStringLiteral("loadedMiles")).toDouble();
    const QVariantMap contact = member(record, "contact");
    m_loadsTable->addRow({LoadBoardProviderModel::providerName(provider),
                          record.value(QStringLiteral("loadNumber")),
                          rate,
                          miles,
                          miles > 0.001 ? rate / miles : 0.0,
                          record.value(QStringLiteral("weight")),
                          placeText(pickup),
                          loadBoardStopDateTime(pickup, QStringLiteral("scheduledDateTo")),
                          placeText(delivery),
                          loadBoardStopDateTime(delivery, QStringLiteral("scheduledDateTo")),
                          record.value(QStringLiteral("equipmentType")),
                          record.value(QStringLiteral("minTemperature")),
                          record.value(QStringLiteral("maxTemperature")),
                          contact.value(QStringLiteral("phoneNumber")),
                          contact.value(QStringLiteral("email")),
                          member(record, "customer").value(QStringLiteral("companyName")),
                          record.value(QStringLiteral("notes"))});
    QVariantMap copy = record;
    copy.insert(QStringLiteral("status"),
                int(record.value(QStringLiteral("isBookable")).toBool() ? LoadBoardModel::Bookable : LoadBoardModel::None));
    m_loadsMap.insert(record.value(QStringLiteral("loadNumber")).toString(), copy);
}

void LoadBoards::updateColumnVisibility()
{
    bool phone = false;
    for (const QVariant &value : m_providers->checkedValues()) {
        const uint id = value.toUInt();
        phone = phone || (id != 0 && (id == m_chRobinsonAccountId || id == m_datAccountId));
    }
    ColumnsModel *columns = m_loadsTable->columns();
    columns->setData(columns->index(kPhoneColumn), !phone, ColumnsModel::HiddenRole);
    columns->setData(columns->index(kEmailColumn), !containsDatProvider(), ColumnsModel::HiddenRole);
    m_loadsTable->select();
}

QString LoadBoards::loadNumberAt(int row) const
{
    return m_loadsTable->rowData(row).value(1).toString();
}

void LoadBoards::rebuildButtons()
{
    m_buttons->clear();
    for (int row = 0; row < m_loadsTable->rowCount(); ++row) {
        const auto found = m_loadsMap.constFind(loadNumberAt(row));
        if (found != m_loadsMap.cend())
            m_buttons->addRow({found->value(QStringLiteral("status")).toInt()});
    }
    m_buttons->select();
}

#include "moc_loadboards.cpp"
