#include "gui/models/tenders/tenderstopsmodel.h"

#include "core/db/foreignkey.h"
#include "core/network/httprequest.h"
#include "gui/models/maps/formataddress.h"
#include "gui/models/orders/orderstopmodel.h"
#include "gui/models/tenders/tendermodel.h"

#include <QGeoAddress>
#include <QGeoCoordinate>
#include <QMetaEnum>

#include <limits>

namespace {

// A coordinate part; a missing or null value is no number.
double coordinateOf(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::numeric_limits<double>::quiet_NaN();
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? number : std::numeric_limits<double>::quiet_NaN();
}

// The stop type of an exact key name of OrderStopModel::Type; -1 for any other text.
int stopTypeOf(const QVariant &value)
{
    if (value.typeId() != QMetaType::QString)
        return -1;
    const QString key = value.toString();
    const QMetaEnum types = QMetaEnum::fromType<OrderStopModel::Type>();
    for (int i = 0; i < types.keyCount(); ++i) {
        if (QLatin1String(types.key(i)) == key)
            return types.value(i);
    }
    return -1;
}

} // namespace

TenderStopsModel::TenderStopsModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

TenderStopsModel::~TenderStopsModel() = default;

int TenderStopsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_stops.size());
}

QVariant TenderStopsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_stops.size())
        return QVariant();
    const TenderStop &stop = m_stops.at(index.row());
    switch (role) {
    case NameRole:
        return stop.name;
    case LocationRole:
        return stop.locationId;
    case AddressRole:
        return formatAddress(stop.location.address());
    case DateFromRole:
        return stop.dateFrom;
    case DateToRole:
        return stop.dateTo;
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> TenderStopsModel::roleNames() const
{
    return {{NameRole, "name"},
            {LocationRole, "location"},
            {AddressRole, "address"},
            {DateFromRole, "dateFrom"},
            {DateToRole, "dateTo"}};
}

void TenderStopsModel::setTenderId(const QString &id)
{
    if (id == m_tenderId)
        return;
    m_tenderId = DB::ForeignKey(id).text();
    emit tenderIdChanged();
}

void TenderStopsModel::loadStops()
{
    // Whatever an earlier call still brings belongs to another load, maybe of another tender.
    const quint64 serial = ++m_serial;
    beginResetModel();
    m_stops.clear();
    endResetModel();
    const uint tender = TenderModel::tenderNumber(m_tenderId);
    if (tender == 0)
        return;
    auto *request = new HttpRequest(this);
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this, serial](const HttpResult &result) {
        if (serial == m_serial)
            readStops(result);
    });
    request->get(QStringLiteral("edi-tenders/%1/stops").arg(tender));
}

void TenderStopsModel::readStops(const HttpResult &result)
{
    if (!result.isSuccess()) {
        emit error(result.errorString());
        return;
    }
    beginResetModel();
    m_stops.clear();
    QList<QVariant> routes;
    QVariantMap row = result.parser ? result.parser->first() : QVariantMap();
    emit startRoutesChanging();
    while (!row.isEmpty()) {
        TenderStop stop = stopOf(row);
        routes.append(QVariant::fromValue(stop.location));
        m_stops.append(std::move(stop));
        row = result.parser->next();
    }
    emit addRoute(routes);
    emit routesChanged();
    endResetModel();
}

TenderStop TenderStopsModel::stopOf(const QVariantMap &row)
{
    const auto text = [&row](const char *key) {
        const QVariant value = row.value(QLatin1String(key));
        return value.isNull() ? QString() : value.toString();
    };
    TenderStop stop;
    stop.name = tr("%1: %2").arg(OrderStopModel::typeName(stopTypeOf(row.value(QStringLiteral("type")))),
                                 text("location.name"));
    stop.locationId = DB::ForeignKey(text("locationId")).text();
    QGeoAddress address;
    address.setStreet(text("location.address"));
    address.setCity(text("location.city"));
    address.setState(text("location.state"));
    address.setPostalCode(text("location.zip"));
    address.setCountry(text("location.country"));
    stop.location.setAddress(address);
    stop.location.setCoordinate(QGeoCoordinate(coordinateOf(row.value(QStringLiteral("location.latitude"))),
                                               coordinateOf(row.value(QStringLiteral("location.longitude")))));
    stop.dateFrom = QDateTime::fromString(text("dateFrom"), Qt::ISODateWithMs);
    stop.dateTo = QDateTime::fromString(text("dateTo"), Qt::ISODateWithMs);
    return stop;
}

#include "moc_tenderstopsmodel.cpp"
