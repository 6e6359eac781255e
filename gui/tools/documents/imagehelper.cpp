#include "gui/tools/documents/imagehelper.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QTransform>

#include <cmath>

ImageHelper::ImageHelper(QObject *parent)
    : QObject(parent)
{
}

bool ImageHelper::fitsLimit(QSize size)
{
    return size.width() >= 0 && size.height() >= 0 && qint64(size.width()) * size.height() <= kMaxPixels;
}

QImage ImageHelper::readImage(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The header's size is checked before any pixel memory is taken.
    if (reader.canRead() && reader.size().isValid() && !fitsLimit(reader.size()))
        return {};
    QImage image = reader.read();
    return fitsLimit(image.size()) ? image : QImage();
}

QImage ImageHelper::rotated(const QImage &image, qreal degrees)
{
    // Quarter turns in 0 ... 360 are exact (-450 becomes 270).
    const qreal angle = std::fmod(std::fmod(degrees, 360.0) + 360.0, 360.0);
    if (image.isNull() || angle == 0)
        return image;
    const QTransform turn = QTransform().rotate(angle);
    const QSize box = turn.mapRect(QRectF(image.rect())).toAlignedRect().size();
    if (!fitsLimit(box))
        return {};
    return image.transformed(turn, Qt::FastTransformation);
}

QByteArray ImageHelper::makeThumb(const QByteArray &photo, int thumbSize)
{
    if (thumbSize <= 0 || !fitsLimit(QSize(thumbSize, thumbSize)))
        return {};
    const QImage image = readImage(photo);
    if (image.isNull())
        return {};
    const QSize size = image.size().scaled(thumbSize, thumbSize, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).save(&buffer, "PNG"))
        return {};
    return bytes;
}

QByteArray ImageHelper::rotateImage(const QByteArray &photo, const QString &format, int rotation)
{
    if (rotation == 0)
        return photo;
    const QImage image = readImage(photo);
    if (image.isNull())
        return photo;
    const QImage turned = rotated(image, rotation);
    if (turned.isNull())
        return photo;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format.toLatin1());
    writer.setQuality(100);
    if (!writer.write(turned))
        return photo;
    return bytes;
}

#include "moc_imagehelper.cpp"
