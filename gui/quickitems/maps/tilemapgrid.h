#pragma once

#include <QAbstractListModel>
#include <QGeoCoordinate>
#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QUrl>

// The arithmetic of a slippy map of 256-pixel XYZ tiles in the Web Mercator
// projection, and the tiles that cover a view of a given size around a centre:
// one row per tile with its address ("<host><z>/<x>/<y>.png") and its top-left
// corner in view pixels. Also where a coordinate, and a pin image standing on it,
// fall in the view. The map item of the location page lays its images by it.
class TileMapGrid : public QAbstractListModel
{
    Q_OBJECT
    // A QGeoCoordinate; anything else (nothing, a number, a text) counts as invalid.
    Q_PROPERTY(QVariant coordinate READ coordinateValue WRITE setCoordinateValue NOTIFY coordinateChanged)
    Q_PROPERTY(double fallbackLatitude READ fallbackLatitude WRITE setFallbackLatitude NOTIFY viewChanged)
    Q_PROPERTY(double fallbackLongitude READ fallbackLongitude WRITE setFallbackLongitude NOTIFY viewChanged)
    Q_PROPERTY(int zoomLevel READ zoomLevel WRITE setZoomLevel NOTIFY viewChanged)
    Q_PROPERTY(QSizeF viewSize READ viewSize WRITE setViewSize NOTIFY viewChanged)
    Q_PROPERTY(QSizeF pinSize READ pinSize WRITE setPinSize NOTIFY viewChanged)
    Q_PROPERTY(QString tileHost READ tileHost WRITE setTileHost NOTIFY tileHostChanged)
    Q_PROPERTY(QString errorString READ errorString NOTIFY tileHostChanged)
    Q_PROPERTY(QGeoCoordinate center READ center NOTIFY viewChanged)
    Q_PROPERTY(bool pinVisible READ pinVisible NOTIFY viewChanged)
    Q_PROPERTY(QPointF pinPosition READ pinPosition NOTIFY viewChanged)
    Q_PROPERTY(int tileSize READ tileSize CONSTANT)

public:
    static constexpr int kTileSize = 256;
    static constexpr int kMinimumZoom = 0;
    static constexpr int kMaximumZoom = 19;
    // The Web Mercator projection ends here; nearer the poles a point is drawn at the edge.
    static constexpr double kMaximumLatitude = 85.0511287798066;

    enum Role {
        TileUrlRole = Qt::UserRole + 1,
        TileLeftRole,
        TileTopRole,
    };
    Q_ENUM(Role)

    // One tile of the world and where in it a point lies.
    struct TilePosition
    {
        int x = 0;
        int y = 0;
        QPointF offset;
    };

    explicit TileMapGrid(QObject *parent = nullptr);

    // The point's pixel in the whole world map at that zoom (0 ... 256 * 2^zoom);
    // latitudes beyond the projection's end are taken at its edge, longitudes
    // wrap, so 180 is the same place as -180.
    static QPointF worldPixel(double latitude, double longitude, int zoom);
    static TilePosition tileAt(double latitude, double longitude, int zoom);
    // The top-left corner of a pin image whose point, a quarter of its width from
    // its left edge on its bottom edge, stands on `point`.
    static QPointF pinOrigin(const QSizeF &imageSize, const QPointF &point);

    QGeoCoordinate coordinate() const { return m_coordinate; }
    void setCoordinate(const QGeoCoordinate &coordinate);
    QVariant coordinateValue() const { return QVariant::fromValue(m_coordinate); }
    void setCoordinateValue(const QVariant &value);
    int tileSize() const { return kTileSize; }
    double fallbackLatitude() const { return m_fallback.latitude(); }
    void setFallbackLatitude(double latitude);
    double fallbackLongitude() const { return m_fallback.longitude(); }
    void setFallbackLongitude(double longitude);
    int zoomLevel() const { return m_zoom; }
    // Kept within 0 ... 19.
    void setZoomLevel(int zoom);
    QSizeF viewSize() const { return m_viewSize; }
    void setViewSize(const QSizeF &size);
    QSizeF pinSize() const { return m_pinSize; }
    void setPinSize(const QSizeF &size);
    QString tileHost() const { return m_tileHost; }
    void setTileHost(const QString &host);
    // Why no tiles are listed: no tile server, or one that is not an http(s) address.
    QString errorString() const { return m_errorString; }

    // The coordinate when it is valid, else the fallback point.
    QGeoCoordinate center() const;
    bool pinVisible() const { return m_coordinate.isValid(); }
    // The pin image's top-left corner in view pixels.
    QPointF pinPosition() const;
    // Where the coordinate falls in the view, in pixels from its top-left corner.
    Q_INVOKABLE QPointF viewPoint(const QGeoCoordinate &coordinate) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void coordinateChanged();
    void viewChanged();
    void tileHostChanged();

private:
    struct Tile
    {
        QUrl url;
        QPointF topLeft;
    };

    // The world pixel at the view's top-left corner.
    QPointF viewOrigin() const;
    void relayout();

    QGeoCoordinate m_coordinate;
    QGeoCoordinate m_fallback{0, 0};
    int m_zoom = 17;
    QSizeF m_viewSize;
    QSizeF m_pinSize;
    QString m_tileHost;
    // The host with its closing "/"; empty while it names no http(s) address.
    QString m_hostBase;
    bool m_hostSet = false;
    QString m_errorString;
    QList<Tile> m_tiles;
};
