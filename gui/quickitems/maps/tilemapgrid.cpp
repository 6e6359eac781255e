#include "gui/quickitems/maps/tilemapgrid.h"

#include <algorithm>
#include <cmath>

namespace {

double worldSize(int zoom)
{
    return TileMapGrid::kTileSize * std::ldexp(1.0, zoom);
}

int tileIndex(double pixel, int tiles)
{
    return std::clamp(int(std::floor(pixel / TileMapGrid::kTileSize)), 0, tiles - 1);
}

} // namespace

TileMapGrid::TileMapGrid(QObject *parent)
    : QAbstractListModel(parent)
{
}

QPointF TileMapGrid::worldPixel(double latitude, double longitude, int zoom)
{
    const double world = worldSize(zoom);
    double east = std::fmod(longitude + 180.0, 360.0);
    if (east < 0)
        east += 360.0;
    const double lat = std::clamp(latitude, -kMaximumLatitude, kMaximumLatitude) * M_PI / 180.0;
    const double y = (1.0 - std::asinh(std::tan(lat)) / M_PI) / 2.0;
    return {east / 360.0 * world, std::clamp(y, 0.0, 1.0) * world};
}

TileMapGrid::TilePosition TileMapGrid::tileAt(double latitude, double longitude, int zoom)
{
    const QPointF pixel = worldPixel(latitude, longitude, zoom);
    const int tiles = 1 << zoom;
    TilePosition position;
    position.x = tileIndex(pixel.x(), tiles);
    position.y = tileIndex(pixel.y(), tiles);
    position.offset = pixel - QPointF(position.x * kTileSize, position.y * kTileSize);
    return position;
}

QPointF TileMapGrid::pinOrigin(const QSizeF &imageSize, const QPointF &point)
{
    return point - QPointF(imageSize.width() / 4.0, imageSize.height());
}

void TileMapGrid::setCoordinate(const QGeoCoordinate &coordinate)
{
    // Two invalid coordinates compare unequal when their parts are NaN.
    if (coordinate == m_coordinate || (!coordinate.isValid() && !m_coordinate.isValid()))
        return;
    m_coordinate = coordinate;
    emit coordinateChanged();
    relayout();
}

void TileMapGrid::setCoordinateValue(const QVariant &value)
{
    setCoordinate(value.metaType() == QMetaType::fromType<QGeoCoordinate>() ? value.value<QGeoCoordinate>()
                                                                           : QGeoCoordinate());
}

void TileMapGrid::setFallbackLatitude(double latitude)
{
    if (latitude == m_fallback.latitude())
        return;
    m_fallback.setLatitude(latitude);
    relayout();
}

void TileMapGrid::setFallbackLongitude(double longitude)
{
    if (longitude == m_fallback.longitude())
        return;
    m_fallback.setLongitude(longitude);
    relayout();
}

void TileMapGrid::setZoomLevel(int zoom)
{
    zoom = std::clamp(zoom, kMinimumZoom, kMaximumZoom);
    if (zoom == m_zoom)
        return;
    m_zoom = zoom;
    relayout();
}

void TileMapGrid::setViewSize(const QSizeF &size)
{
    if (size == m_viewSize)
        return;
    m_viewSize = size;
    relayout();
}

void TileMapGrid::setPinSize(const QSizeF &size)
{
    if (size == m_pinSize)
        return;
    m_pinSize = size;
    emit viewChanged();
}

void TileMapGrid::setTileHost(const QString &host)
{
    if (m_hostSet && host == m_tileHost)
        return;
    m_hostSet = true;
    m_tileHost = host;
    m_hostBase.clear();
    const QString trimmed = host.trimmed();
    const QUrl url(trimmed, QUrl::StrictMode);
    if (trimmed.isEmpty()) {
        m_errorString = tr("No map tile server is set.");
    } else if (!url.isValid() || url.host().isEmpty()
               || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) {
        m_errorString = tr("The map tile server \"%1\" is not an http or https address.").arg(trimmed);
    } else {
        m_errorString.clear();
        m_hostBase = trimmed.endsWith(QLatin1Char('/')) ? trimmed : trimmed + QLatin1Char('/');
    }
    emit tileHostChanged();
    relayout();
}

QGeoCoordinate TileMapGrid::center() const
{
    return m_coordinate.isValid() ? m_coordinate : m_fallback;
}

QPointF TileMapGrid::viewOrigin() const
{
    const QGeoCoordinate middle = center();
    return worldPixel(middle.latitude(), middle.longitude(), m_zoom)
        - QPointF(m_viewSize.width() / 2.0, m_viewSize.height() / 2.0);
}

QPointF TileMapGrid::viewPoint(const QGeoCoordinate &coordinate) const
{
    if (!coordinate.isValid())
        return {qQNaN(), qQNaN()};
    const QPointF point = worldPixel(coordinate.latitude(), coordinate.longitude(), m_zoom) - viewOrigin();
    // Of the copies of the point one world apart, the one nearest the view's middle.
    const double middle = m_viewSize.width() / 2.0;
    return {middle + std::remainder(point.x() - middle, worldSize(m_zoom)), point.y()};
}

QPointF TileMapGrid::pinPosition() const
{
    return pinOrigin(m_pinSize, viewPoint(m_coordinate));
}

void TileMapGrid::relayout()
{
    QList<Tile> tiles;
    const QGeoCoordinate middle = center();
    if (!m_hostBase.isEmpty() && middle.isValid() && m_viewSize.width() > 0 && m_viewSize.height() > 0) {
        const QPointF origin = viewOrigin();
        const int count = 1 << m_zoom;
        const double right = origin.x() + m_viewSize.width();
        const double bottom = origin.y() + m_viewSize.height();
        for (int y = int(std::floor(origin.y() / kTileSize)); y * double(kTileSize) < bottom; ++y) {
            if (y < 0 || y >= count)
                continue;
            for (int x = int(std::floor(origin.x() / kTileSize)); x * double(kTileSize) < right; ++x) {
                const int wrapped = ((x % count) + count) % count;
                tiles.append({QUrl(m_hostBase + QStringLiteral("%1/%2/%3.png").arg(m_zoom).arg(wrapped).arg(y)),
                              QPointF(x * double(kTileSize), y * double(kTileSize)) - origin});
            }
        }
    }

    const bool sameTiles = tiles.size() == m_tiles.size()
        && std::equal(tiles.cbegin(), tiles.cend(), m_tiles.cbegin(),
                      [](const Tile &a, const Tile &b) { return a.url == b.url; });
    if (sameTiles) {
        m_tiles = tiles;
        if (!m_tiles.isEmpty())
            emit dataChanged(index(0), index(int(m_tiles.size()) - 1), {TileLeftRole, TileTopRole});
    } else {
        beginResetModel();
        m_tiles = tiles;
        endResetModel();
    }
    emit viewChanged();
}

int TileMapGrid::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_tiles.size());
}

QVariant TileMapGrid::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Tile &tile = m_tiles.at(index.row());
    switch (role) {
    case TileUrlRole: return tile.url;
    case TileLeftRole: return tile.topLeft.x();
    case TileTopRole: return tile.topLeft.y();
    default: return {};
    }
}

QHash<int, QByteArray> TileMapGrid::roleNames() const
{
    return {{TileUrlRole, "tileUrl"}, {TileLeftRole, "tileLeft"}, {TileTopRole, "tileTop"}};
}

#include "moc_tilemapgrid.cpp"
