#pragma once

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QString>

// Thumbnails and turned copies of encoded images, for the driver and scanner
// models, the scan submission and the pages (singleton "ImageHelper" of
// "tms.utils"). It holds no state; bad input gives an empty result (makeThumb) or
// the input itself (rotateImage).
class ImageHelper : public QObject
{
    Q_OBJECT
public:
    // The most pixels a picture may have; larger ones are refused as unreadable
    // (about 256 MB at four bytes a pixel).
    static constexpr qint64 kMaxPixels = 64LL * 1024 * 1024;

    explicit ImageHelper(QObject *parent = nullptr);

    // PNG bytes of the picture scaled to fit thumbSize x thumbSize (small ones are
    // enlarged); empty when the bytes are no picture.
    Q_INVOKABLE static QByteArray makeThumb(const QByteArray &photo, int thumbSize = 100);
    // The picture turned clockwise by rotation degrees, encoded in format (a name
    // such as "PNG" or "jpg") at quality 100; photo itself for 0 or on any failure.
    Q_INVOKABLE static QByteArray rotateImage(const QByteArray &photo, const QString &format, int rotation);

    // The picture the bytes hold, its format told by the content; null when they
    // are none or when it would be larger than kMaxPixels.
    static QImage readImage(const QByteArray &bytes);
    // Whether a picture of that size stays within kMaxPixels.
    static bool fitsLimit(QSize size);
    // The picture turned about its centre (fast): the result is the rotated
    // bounding box; null when that would exceed kMaxPixels.
    static QImage rotated(const QImage &image, qreal degrees);
};
