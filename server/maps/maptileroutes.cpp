#include "server/maps/maptileroutes.h"

#include "server/http/apierror.h"
#include "server/http/requestcontext.h"
#include "server/http/router.h"

#include <QBuffer>
#include <QCache>
#include <QImage>
#include <QMutex>
#include <QPainter>

#include <cmath>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

constexpr int kTileSize = 256;
// Streets every so many pixels of the whole map, and the avenues' spacing along
// their diagonal; a road keeps its place from one tile to the next.
constexpr qint64 kStreetSpacingX = 320;
constexpr qint64 kStreetSpacingY = 288;
constexpr qint64 kAvenueSpacing = 768;

// The positions inside [origin, origin + length) of the lines every `spacing` pixels,
// counted from origin.
QList<qreal> linesIn(qint64 origin, qint64 spacing, qint64 length)
{
    QList<qreal> positions;
    qint64 first = (origin / spacing) * spacing;
    if (first < origin)
        first += spacing;
    for (qint64 line = first; line < origin + length; line += spacing)
        positions.append(qreal(line - origin));
    return positions;
}

QImage drawTile(int zoom, int x, int y)
{
    QImage image(kTileSize, kTileSize, QImage::Format_RGB32);
    image.fill(QColor(0xf2, 0xef, 0xe9));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    painter.setPen(QPen(QColor(0xe2, 0xde, 0xd5), 1));
    for (int line = 32; line < kTileSize; line += 32) {
        painter.drawLine(QPointF(line + 0.5, 0), QPointF(line + 0.5, kTileSize));
        painter.drawLine(QPointF(0, line + 0.5), QPointF(kTileSize, line + 0.5));
    }

    const qint64 left = qint64(x) * kTileSize;
    const qint64 top = qint64(y) * kTileSize;
    const auto road = [&painter](const QLineF &line, const QColor &fill, qreal width) {
        painter.setPen(QPen(QColor(0xc8, 0xc2, 0xb8), width + 2, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(line);
        painter.setPen(QPen(fill, width, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(line);
    };
    // Roads near an edge are drawn on both tiles, each its own part.
    constexpr qint64 kReach = 16;
    for (qreal at : linesIn(left - kReach, kStreetSpacingX, kTileSize + 2 * kReach))
        road(QLineF(at - kReach, -4, at - kReach, kTileSize + 4), Qt::white, 6);
    for (qreal at : linesIn(top - kReach, kStreetSpacingY, kTileSize + 2 * kReach))
        road(QLineF(-4, at - kReach, kTileSize + 4, at - kReach), Qt::white, 6);
    // Avenues along x + y = n * spacing of the whole map.
    for (qreal at : linesIn(left + top - kReach, kAvenueSpacing, 2 * (kTileSize + kReach))) {
        const qreal sum = at - kReach;
        road(QLineF(sum + kReach, -kReach, -kReach, sum + kReach), QColor(0xf7, 0xd9, 0x8b), 8);
    }

    painter.setPen(QColor(0x8a, 0x84, 0x7a));
    QFont font = painter.font();
    font.setPixelSize(11);
    painter.setFont(font);
    painter.drawText(QRectF(6, 4, kTileSize - 12, 16), Qt::AlignLeft | Qt::AlignVCenter,
                     u"%1/%2/%3"_s.arg(zoom).arg(x).arg(y));
    painter.end();
    return image;
}

QMutex cacheMutex;
// Drawn tiles by "z/x/y", their cost in KiB, at most 32 MiB.
QCache<QString, QByteArray> &tileCache()
{
    static QCache<QString, QByteArray> cache(32 * 1024);
    return cache;
}

int number(const QString &text, bool *ok)
{
    // Digits only: no sign, no blanks.
    for (QChar c : text) {
        if (!c.isDigit()) {
            *ok = false;
            return 0;
        }
    }
    return text.toInt(ok);
}

Response tileRoute(RequestContext &ctx)
{
    QString ySegment = ctx.param(u"y"_s);
    bool ok = ySegment.endsWith(u".png"_s);
    ySegment.chop(4);
    bool zOk = false, xOk = false, yOk = false;
    const int zoom = number(ctx.param(u"z"_s), &zOk);
    const int x = number(ctx.param(u"x"_s), &xOk);
    const int y = number(ySegment, &yOk);
    const QByteArray png = ok && zOk && xOk && yOk ? MapTileRoutes::tile(zoom, x, y) : QByteArray();
    if (png.isEmpty())
        throw ApiError(404, u"No such map tile."_s);
    Response response = Response::raw(png, "image/png"_ba);
    response.setHeader("Cache-Control", "max-age=86400");
    return response;
}

} // namespace

QByteArray MapTileRoutes::tile(int zoom, int x, int y)
{
    if (zoom < 0 || zoom > kMaximumZoom || x < 0 || y < 0 || x >= (1 << zoom) || y >= (1 << zoom))
        return {};
    const QString key = u"%1/%2/%3"_s.arg(zoom).arg(x).arg(y);
    QMutexLocker lock(&cacheMutex);
    if (const QByteArray *kept = tileCache().object(key))
        return *kept;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!drawTile(zoom, x, y).save(&buffer, "PNG"))
        return {};
    tileCache().insert(key, new QByteArray(png), qMax<qsizetype>(1, png.size() / 1024));
    return png;
}

void MapTileRoutes::install(Router &rootRouter)
{
    rootRouter.get(u"osm/tiles/:z/:x/:y"_s, tileRoute).open();
}

} // namespace standin
