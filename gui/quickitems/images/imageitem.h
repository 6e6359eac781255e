#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QRect>

// Shows an image given as encoded bytes (or a PNG data URL) and edits it: crop,
// erase with a square brush, turn, zoom, brightness, contrast and grayscale, with
// a way back to the last saved picture and the edited picture as bytes in the
// source's own format.
//
// The picture is fitted into a 100 x 100 box (usePredefinedSize) or into its
// largest size, times scale. The properties scale and rotation are the item's own:
// the scene item is never scaled or turned. Its implicit size, and so its width and
// height unless a page sets them, follow the picture shown (sizeChanged).
class ImageItem : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(QObject *bindingTarget READ bindingTarget WRITE setBindingTarget NOTIFY bindintTargetChanged)
    Q_PROPERTY(QImage image READ image WRITE setImage NOTIFY imageChanged)
    Q_PROPERTY(QByteArray imageSource READ imageSource WRITE setImageSource NOTIFY imageSourceChanged)
    Q_PROPERTY(double scale READ imageScale WRITE setImageScale NOTIFY scaleChanged)
    Q_PROPERTY(int maxHeight READ maxHeight WRITE setMaxHeight NOTIFY maxSizeChanged)
    Q_PROPERTY(int maxWidth READ maxWidth WRITE setMaxWidth NOTIFY maxSizeChanged)
    Q_PROPERTY(int rotation READ imageRotation WRITE setImageRotation NOTIFY rotationChanged)
    Q_PROPERTY(int brightness READ brightness WRITE setBrightness NOTIFY brightnessChanged)
    Q_PROPERTY(int contrast READ contrast WRITE setContrast NOTIFY contrastChanged)
    Q_PROPERTY(Qt::Alignment Alignment READ alignment WRITE setAlignment NOTIFY alignmentChanged)
    Q_PROPERTY(bool usePredefinedSize READ usePredefinedSize WRITE setUsePredefinedSize)
    Q_PROPERTY(bool readOnly READ readOnly WRITE setReadOnly NOTIFY readOnlyChanged)
    Q_PROPERTY(bool grayscale READ grayscale WRITE setGrayscale NOTIFY grayscaleChanged)

public:
    explicit ImageItem(QQuickItem *parent = nullptr);

    QObject *bindingTarget() const { return m_bindingTarget; }
    void setBindingTarget(QObject *target);
    QImage image() const { return m_display; }
    void setImage(const QImage &image);
    QByteArray imageSource() const { return m_source; }
    void setImageSource(const QByteArray &source);
    double imageScale() const { return m_scale; }
    void setImageScale(double scale);
    // The shown picture's size, which the item's implicit size follows.
    int imageHeight() const { return m_height; }
    int imageWidth() const { return m_width; }
    int maxHeight() const { return m_maxHeight; }
    void setMaxHeight(int maxHeight);
    int maxWidth() const { return m_maxWidth; }
    void setMaxWidth(int maxWidth);
    int imageRotation() const { return m_rotation; }
    void setImageRotation(int rotation);
    int brightness() const { return m_brightness; }
    void setBrightness(int brightness);
    // Kept within -255 ... 255.
    int contrast() const { return m_contrast; }
    void setContrast(int contrast);
    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment);
    bool usePredefinedSize() const { return m_usePredefinedSize; }
    void setUsePredefinedSize(bool use) { m_usePredefinedSize = use; }
    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly);
    bool grayscale() const { return m_grayscale; }
    void setGrayscale(bool grayscale);

    // Starts a new eraser stroke.
    Q_INVOKABLE void startErase();
    // Adds a brush position (display pixels) to the stroke and paints the whole
    // stroke into the edited picture; brightness and contrast become part of it.
    Q_INVOKABLE void erase(int x, int y, int brushSize, const QColor &color);
    // Cuts the picture, as zoomed and turned now, to the rectangle given in display
    // pixels; the turn becomes part of the picture (rotation 0).
    Q_INVOKABLE void cropByArea(const QRect &rect);
    // Back to the last applied picture, at the rotation saveState remembered.
    Q_INVOKABLE void restoreImage();
    Q_INVOKABLE void saveState();
    // The edited picture becomes the one restoreImage returns to.
    Q_INVOKABLE void applyChanges();
    // The edited picture (full resolution, not turned) in the source's format;
    // empty only when no picture is shown or no writer takes the format.
    Q_INVOKABLE QByteArray toByteArray() const;
    // "png", "jpeg", "bmp", "pdf" or "undefined", by the source's content.
    Q_INVOKABLE QString format() const;
    // Whether toByteArray can write the source's format back (a TIFF where Qt has its writer).
    Q_INVOKABLE bool writable() const { return !writeFormat().isEmpty(); }

    void paint(QPainter *painter) override;

    // The full-resolution picture with grayscale, brightness and contrast applied.
    QImage editedImage() const;

signals:
    void imageChanged();
    void imageSourceChanged();
    void sizeChanged();
    void maxSizeChanged();
    void rotationChanged();
    void brightnessChanged();
    void contrastChanged();
    void bindintTargetChanged();
    void alignmentChanged();
    void scaleChanged();
    void painted();
    void readOnlyChanged();
    void grayscaleChanged();

private:
    // The format the edited picture is written in; empty when no writer takes it.
    QByteArray writeFormat() const;
    const QImage &base() const { return m_working.isNull() ? m_baseline : m_working; }
    void render(Qt::TransformationMode mode);
    QImage adjusted(QImage image) const;

    QPointer<QObject> m_bindingTarget;
    QByteArray m_source;
    QImage m_baseline;
    QImage m_working;
    QImage m_display;
    QRect m_cropRect;
    QList<QPointF> m_erasePoints;
    double m_scale = 1.0;
    int m_height = 0;
    int m_width = 0;
    int m_maxHeight = 600;
    int m_maxWidth = 800;
    int m_rotation = 0;
    int m_savedRotation = 0;
    int m_brightness = 0;
    int m_contrast = 0;
    Qt::Alignment m_alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    bool m_usePredefinedSize = true;
    bool m_readOnly = false;
    bool m_grayscale = false;
};
