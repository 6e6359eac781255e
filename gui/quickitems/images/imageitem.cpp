/*
 * Turns encoded bytes into a picture on screen and edits it without losing resolution. Three
 * pictures carry the state: m_baseline is the one to go back to, m_working the erased or cropped
 * copy, and m_display the small result that paint draws. Property setters store their value and
 * call render, which rebuilds m_display from base(), that is m_working if there is one and
 * m_baseline otherwise. Erase and crop take display pixels, map them onto a larger picture and
 * store the outcome in m_working. Saving starts from base() again, so the display's scaling does
 * not reach the written bytes.
 */
#include "gui/quickitems/images/imageitem.h"

#include "gui/tools/documents/fileconverter.h"
#include "gui/tools/documents/imagehelper.h"
#include "gui/tools/documents/pngdataurl.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QLineF>
#include <QMetaEnum>
#include <QPainter>

#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace {

const QByteArray kPngDataUrlPrefix = QByteArrayLiteral("data:image/png;base64,");

bool isGray(const QImage &image)
{
    return image.format() == QImage::Format_Grayscale8 || image.format() == QImage::Format_Grayscale16;
}

// A box side times the zoom, truncated; kept far from overflowing an int.
int zoomed(int side, double scale)
{
    // Written as a negated comparison so that a NaN product also gives 0. A side of 3 at scale 0.3
    // gives 0.9 and so 0, which callers treat as nothing to show.
    const double value = side * scale;
    if (!(value >= 1))
        return 0;
    return int(qMin(value, double(std::numeric_limits<int>::max() / 2)));
}

// Brightness added to each channel, then the contrast curve, every pixel made
// opaque; both 0 leave the picture as it is. Palette and premultiplied pictures
// are turned into true colours first, so the channels are the colour's own.
QImage toneAdjusted(QImage image, int brightness, int contrast)
{
    if (image.isNull() || (brightness == 0 && contrast == 0))
        return image;
    // Contrast 0 gives factor 1, 255 gives 129.5 and -255 gives 0, which puts every level at 128.
    // The divisor would be zero at 259, so contrast has to stay below that; setContrast sees to
    // it.
    const double factor = (contrast + 255) * 259.0 / double((259 - contrast) * 255);
    std::array<uchar, 256> levels;
    // Each of the 256 levels is worked out once, brightness first and bounded before the contrast
    // curve. With brightness 20 and contrast 128 (factor about 2.97), level 100 becomes 120, then
    // (120 - 128) * 2.97 + 128, truncated to 104.
    for (int v = 0; v < 256; ++v) {
        int level = v;
        if (brightness != 0)
            level = qBound(0, level + brightness, 255);
        if (contrast != 0)
            level = qBound(0, int((level - 128) * factor + 128), 255);
        levels[size_t(v)] = uchar(level);
    }
    // One byte per pixel is itself the level, so the table is applied in place. The picture came
    // by value and scanLine detaches shared pixels, so the caller's copy keeps its own.
    if (image.format() == QImage::Format_Grayscale8) {
        for (int y = 0; y < image.height(); ++y) {
            uchar *line = image.scanLine(y);
            for (int x = 0; x < image.width(); ++x)
                line[x] = levels[line[x]];
        }
        return image;
    }
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
        image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // Each channel's new level already in its place in the pixel, alpha with the red.
    std::array<QRgb, 256> reds;
    std::array<QRgb, 256> greens;
    std::array<QRgb, 256> blues;
    // The three entries occupy separate bits, so OR joins them into a pixel. With brightness 16
    // alone, 0x80102030 becomes 0xff203040: each colour rises by 0x10 and the old alpha is
    // dropped.
    for (size_t v = 0; v < 256; ++v) {
        reds[v] = 0xff000000u | QRgb(levels[v]) << 16;
        greens[v] = QRgb(levels[v]) << 8;
        blues[v] = levels[v];
    }
    // Written into a new picture: the source may be shared, and every pixel is opaque now.
    QImage result(image.size(), QImage::Format_RGB32);
    // A picture that could not be allocated is null; scanLine must not be used on it.
    if (result.isNull())
        return {};
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        const auto *from = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        auto *to = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = from[x];
            to[x] = reds[(pixel >> 16) & 0xff] | greens[(pixel >> 8) & 0xff] | blues[pixel & 0xff];
        }
    }
    return result;
}

// The erased picture turned back: for turns other than quarter turns the
// rotation's bounding box is cut back to the picture's own size about the centre,
// so repeated strokes do not grow the canvas.
QImage turnedBack(const QImage &image, int rotation, QSize size)
{
    const QImage back = ImageHelper::rotated(image, -rotation);
    if (back.isNull() || back.size() == size)
        return back;
    // A 200 x 200 result for a 100 x 100 picture is cut from (50, 50), which keeps the centre
    // where it was.
    return back.copy(QRect(QPoint((back.width() - size.width()) / 2, (back.height() - size.height()) / 2), size));
}

} // namespace

ImageItem::ImageItem(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
}

void ImageItem::setBindingTarget(QObject *target)
{
    if (m_bindingTarget == target)
        return;
    m_bindingTarget = target;
    emit bindintTargetChanged();
}

void ImageItem::setImage(const QImage &image)
{
    if (image == m_display)
        return;
    // The first picture set while no baseline is held becomes the baseline, since render draws
    // from base() and not from m_display.
    if (m_baseline.isNull())
        m_baseline = image;
    m_display = image;
    render(Qt::SmoothTransformation);
    emit imageChanged();
}

void ImageItem::setImageSource(const QByteArray &source)
{
    // Decoded before the comparison, so a data URL and the plain bytes it holds count as the same
    // source. m_source keeps the decoded bytes, from which the format is told later.
    const QByteArray bytes = source.startsWith(kPngDataUrlPrefix) ? fromPngDataUrl(source) : source;
    if (bytes == m_source)
        return;
    m_source = bytes;
    emit imageSourceChanged();
    m_baseline = ImageHelper::readImage(m_source);
    if (m_baseline != m_display) {
        m_display = m_baseline;
        render(Qt::SmoothTransformation);
        emit imageChanged();
    }
}

void ImageItem::setImageScale(double scale)
{
    if (m_scale == scale)
        return;
    m_scale = scale;
    render(Qt::SmoothTransformation);
    emit scaleChanged();
}

void ImageItem::setMaxHeight(int maxHeight)
{
    if (m_maxHeight == maxHeight)
        return;
    m_maxHeight = maxHeight;
    // Scales without smoothing, unlike zoom or rotation changes. With usePredefinedSize the box is
    // 100 x 100 and the largest sizes have no influence on it.
    if (!m_baseline.isNull())
        render(Qt::FastTransformation);
    emit maxSizeChanged();
}

void ImageItem::setMaxWidth(int maxWidth)
{
    if (m_maxWidth == maxWidth)
        return;
    m_maxWidth = maxWidth;
    if (!m_baseline.isNull())
        render(Qt::FastTransformation);
    emit maxSizeChanged();
}

void ImageItem::setImageRotation(int rotation)
{
    if (m_rotation == rotation)
        return;
    m_rotation = rotation;
    render(Qt::SmoothTransformation);
    emit rotationChanged();
}

void ImageItem::setBrightness(int brightness)
{
    if (m_brightness == brightness)
        return;
    m_brightness = brightness;
    render(Qt::SmoothTransformation);
    emit brightnessChanged();
}

void ImageItem::setContrast(int contrast)
{
    // Bounded before the comparison, so 300 changes nothing when 255 is already set. It also keeps
    // 259 - contrast between 4 and 514, hence the divisor in toneAdjusted above zero.
    contrast = qBound(-255, contrast, 255);
    if (m_contrast == contrast)
        return;
    m_contrast = contrast;
    render(Qt::SmoothTransformation);
    emit contrastChanged();
}

void ImageItem::setAlignment(Qt::Alignment alignment)
{
    if (m_alignment == alignment)
        return;
    m_alignment = alignment;
    if (!m_baseline.isNull())
        render(Qt::FastTransformation);
    emit alignmentChanged();
}

void ImageItem::setReadOnly(bool readOnly)
{
    if (m_readOnly == readOnly)
        return;
    m_readOnly = readOnly;
    emit readOnlyChanged();
}

void ImageItem::setGrayscale(bool grayscale)
{
    if (m_grayscale == grayscale)
        return;
    m_grayscale = grayscale;
    if (!m_baseline.isNull())
        render(Qt::SmoothTransformation);
    emit grayscaleChanged();
}

QImage ImageItem::adjusted(QImage image) const
{
    // Gray comes before the tone so that toneAdjusted can take its one-channel path. A picture
    // that is gray already is left alone, which spares a 16-bit one the cut to 8 bits here.
    if (m_grayscale && !image.isNull() && !isGray(image))
        image = image.convertToFormat(QImage::Format_Grayscale8);
    return toneAdjusted(std::move(image), m_brightness, m_contrast);
}

QImage ImageItem::editedImage() const
{
    return adjusted(base());
}

void ImageItem::render(Qt::TransformationMode mode)
{
    // The shown size as the properties last told it: a new picture written to the
    // display just before may already have the rendered size.
    const QSize before(m_width, m_height);
    // Picks the size, scales, turns, then applies the tone, so the tone runs on the display's few
    // pixels only. The fit is made before the turn: a picture fitted to 100 x 50 is shown as 50 x
    // 100 after a quarter turn. No source, an empty box or a size over the limit leaves a null
    // display of size 0.
    const QImage &source = base();
    // The predefined box also enlarges small pictures; the other one is no larger than the source,
    // so only the scale enlarges. A 1600 x 1200 source with maximum 800 x 600 and scale 1.5 is
    // shown at 1200 x 900.
    const QSize box = m_usePredefinedSize
                          ? QSize(100, 100)
                          : QSize(qMin(m_maxWidth, source.width()), qMin(m_maxHeight, source.height()));
    const QSize zoomedBox(zoomed(box.width(), m_scale), zoomed(box.height(), m_scale));
    QImage shown;
    if (!source.isNull() && !zoomedBox.isEmpty()) {
        // A very flat picture would round to a side of 0: 5000 x 10 fitted into 100 x 100 gives
        // 100 x 0, which is raised to 100 x 1.
        const QSize size = source.size().scaled(zoomedBox, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
        if (ImageHelper::fitsLimit(size))
            shown = adjusted(ImageHelper::rotated(source.scaled(size, Qt::IgnoreAspectRatio, mode), m_rotation));
    }
    m_display = shown;
    m_width = m_display.width();
    m_height = m_display.height();
    setImplicitSize(m_width, m_height);
    if (QSize(m_width, m_height) != before)
        emit sizeChanged();
    // Asked for even when the size is unchanged, as the pixels may differ.
    update();
}

void ImageItem::startErase()
{
    // Without this, the next erase would draw a line from the end of the previous stroke to its
    // own first point.
    m_erasePoints.clear();
}

void ImageItem::erase(int x, int y, int brushSize, const QColor &color)
{
    // At least 1, because the distance between points is divided by it below.
    const int brush = qMax(1, brushSize);
    const QPointF point(x, y);
    if (m_erasePoints.isEmpty()) {
        m_erasePoints.append(point);
    } else {
        const QPointF last = m_erasePoints.constLast();
        // Fills the way from the last point with steps no longer than the brush, so fast movement
        // leaves no gaps. From (0, 0) to (25, 0) with brush 10 there are 3 steps, the last on the
        // new point; a repeated point adds none.
        const int steps = int(std::ceil(QLineF(last, point).length() / brush));
        for (int i = 1; i <= steps; ++i)
            m_erasePoints.append(last + (point - last) * i / steps);
    }
    if (m_display.isNull())
        return;

    // The stroke is painted over the edited picture as it is turned on screen; the
    // display's pixels map onto it axis by axis.
    const QSize size = base().size();
    // The size was read just above, while base() still returned the picture being edited; once
    // m_working is cleared it returns m_baseline. Clearing waits until the canvas is known to be
    // valid, so a failure here keeps the earlier edits.
    QImage canvas = ImageHelper::rotated(editedImage(), m_rotation);
    if (canvas.isNull())
        return;
    // The canvas then holds the working copy's pixels alone and paints in place.
    m_working = QImage();
    const bool keepsColour = canvas.format() == QImage::Format_ARGB32 || canvas.format() == QImage::Format_ARGB32_Premultiplied
                             || (canvas.format() == QImage::Format_RGB32 && color.alpha() == 255);
    // A gray canvas cannot hold a coloured brush, nor RGB32 a translucent one, so these get an
    // ARGB32 canvas.
    if (!keepsColour)
        canvas.convertTo(QImage::Format_ARGB32);
    {
        // The inner block ends the painter before the canvas is turned back and stored.
        QPainter painter(&canvas);
        // Source mode replaces pixels instead of blending. A transparent colour therefore erases,
        // and painting the whole stroke again on each call does not build up a translucent one.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        // For a canvas 800 wide and a display 100 wide the factor is 8, so a brush of 10 covers 80
        // canvas pixels.
        painter.setTransform(QTransform::fromScale(double(canvas.width()) / m_display.width(),
                                                   double(canvas.height()) / m_display.height()));
        const int half = brush / 2;
        for (const QPointF &centre : std::as_const(m_erasePoints))
            painter.fillRect(QRectF(std::trunc(centre.x() - half), std::trunc(centre.y() - half), brush, brush), color);
    }
    // Both are now in the canvas pixels through editedImage; left set, render would apply them a
    // second time.
    m_brightness = 0;
    m_contrast = 0;
    // m_working is stored unturned, because render applies m_rotation to it again.
    m_working = turnedBack(canvas, m_rotation, size);
    render(Qt::SmoothTransformation);
}

void ImageItem::cropByArea(const QRect &rect)
{
    if (rect == m_cropRect)
        return;
    m_cropRect = rect;
    if (m_baseline.isNull() || m_display.isNull())
        return;

    // Taken without grayscale, brightness and contrast, which stay properties and are applied by
    // render after the cut.
    const QImage &source = base();
    const QSize size(zoomed(source.width(), m_scale), zoomed(source.height(), m_scale));
    if (size.isEmpty() || !ImageHelper::fitsLimit(size))
        return;
    const QImage zoomedSource =
        source.scaled(source.size().scaled(size, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)), Qt::IgnoreAspectRatio,
                      Qt::SmoothTransformation);
    const QImage turned = ImageHelper::rotated(zoomedSource, m_rotation);
    if (turned.isNull())
        return;

    // Display pixels to the turned picture's pixels, each axis by itself.
    int left = rect.left();
    int right = rect.right();
    int top = rect.top();
    int bottom = rect.bottom();
    // k is the enlargement beyond the display's own size. With 1600 pixels for a display of 800, k
    // is 1: x 100 and width 200 span 100 to 299 and become 200 to 599, 400 pixels wide. QRect's
    // right and bottom are inclusive, so the mapped rectangle is built from corner points.
    if (turned.width() > m_display.width()) {
        const double k = double(turned.width()) / m_display.width() - 1;
        const int a = int(rect.x() * k);
        left += a;
        right += int(rect.width() * k + a);
    }
    if (turned.height() > m_display.height()) {
        const double k = double(turned.height()) / m_display.height() - 1;
        const int a = int(rect.y() * k);
        top += a;
        bottom += int(rect.height() * k + a);
    }
    const QRect mapped(QPoint(left, top), QPoint(right, bottom));
    // A rectangle wholly outside the picture, or larger than a picture may be,
    // leaves the picture as it is.
    if (mapped.isEmpty() || !mapped.intersects(turned.rect()) || !ImageHelper::fitsLimit(mapped.size()))
        return;

    m_working = turned.copy(mapped);
    // Forgotten after a cut, so the same rectangle can be used again on the new picture; the check
    // at the top would otherwise ignore it.
    m_cropRect = QRect();
    // The turn is in the pixels now and must not be applied again by render.
    m_rotation = 0;
    emit rotationChanged();
    render(Qt::SmoothTransformation);
}

void ImageItem::restoreImage()
{
    m_brightness = 0;
    m_contrast = 0;
    m_grayscale = false;
    // Compared before the rotation is overwritten, and announced only after the picture has been
    // rebuilt.
    const bool turned = m_rotation != m_savedRotation;
    m_rotation = m_savedRotation;
    m_cropRect = QRect();
    m_working = QImage();
    // setImage returns at once for a picture equal to the display, so that case has to render by
    // itself. The other path also emits imageChanged.
    if (m_baseline == m_display)
        render(Qt::SmoothTransformation);
    else
        setImage(m_baseline);
    if (turned)
        emit rotationChanged();
}

void ImageItem::saveState()
{
    m_savedRotation = m_rotation;
}

void ImageItem::applyChanges()
{
    // The rotation is not part of these pixels; saveState remembers it separately.
    m_baseline = editedImage();
}

QByteArray ImageItem::writeFormat() const
{
    // Goes by the source's content. For these three types the enum key doubles as the format name
    // given to QImageWriter.
    const FileConverter::FileType type = FileConverter::fileType(m_source);
    if (type == FileConverter::PNG || type == FileConverter::JPEG || type == FileConverter::BMP)
        return QMetaEnum::fromType<FileConverter::FileType>().valueToKey(type);
    if (m_source.isEmpty())
        return {};
    // A picture shown by its file name (TIFF, GIF): written in the format its
    // content has, where Qt has a writer for it.
    QBuffer buffer;
    buffer.setData(m_source);
    buffer.open(QIODevice::ReadOnly);
    const QByteArray format = QImageReader(&buffer).format();
    if (format.isEmpty() || !QImageWriter::supportedImageFormats().contains(format))
        return {};
    return format;
}

QByteArray ImageItem::toByteArray() const
{
    const QImage edited = editedImage();
    if (edited.isNull())
        return {};
    // A picture that came through setImage without any source bytes has no format, so nothing is
    // written.
    const QByteArray format = writeFormat();
    if (format.isEmpty())
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // Bytes left by a failed write are dropped, so a caller does not receive a partial file.
    return writer.write(edited) ? bytes : QByteArray();
}

QString ImageItem::format() const
{
    // Knows only FileConverter's types, so a TIFF is "undefined" here though writeFormat may still
    // find a writer for it.
    const char *name = QMetaEnum::fromType<FileConverter::FileType>().valueToKey(FileConverter::fileType(m_source));
    return QString::fromLatin1(name).toLower();
}

void ImageItem::paint(QPainter *painter)
{
    if (!m_display.isNull())
        painter->drawImage(QPointF(0, 0), m_display);
    // Queued because the scene graph may call paint on its render thread; the signal is then
    // emitted from the item's own thread, after painting.
    QMetaObject::invokeMethod(this, &ImageItem::painted, Qt::QueuedConnection);
}

#include "moc_imageitem.cpp"
