// Draws every picture the controls need (the Imagine style's backgrounds and
// indicators in our colours, the small page images and the theme icons) with
// QPainter, at the pixel densities 1 to 4. Run by the build; nothing is copied
// from elsewhere.
//
//   tms-imagegen <output folder>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

#include <cmath>
#include <functional>
#include <tuple>
#include <utility>

namespace {

// One call of background(), picture() or themeIcon() writes a file for each entry, so four files.
// The value 1 is special: it stands for the plain name or folder, without the "@" mark.
constexpr int kScales[] = {1, 2, 3, 4};

QString scaledName(const QString &base, const QString &extension, int scale)
{
    return scale == 1 ? base + extension : QStringLiteral("%1@%2x%3").arg(base).arg(scale).arg(extension);
}

// Reports a failed write on the error stream and returns false; it neither throws nor stops the
// program, so the caller has to keep the result.
bool save(const QImage &image, const QString &path)
{
    // Creates the missing parent folders, as QImage::save() does not. The result is not looked at
    // here: a folder that could not be made shows up as a failed save on the next line.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The format is named outright, so it does not depend on how the file name ends.
    if (image.save(path, "PNG"))
        return true;
    QTextStream(stderr) << "tms-imagegen: cannot write " << path << '\n';
    return false;
}

// The look of one state of a framed background.
struct Look
{
    // Tables below fill this struct by position, so the order fill, frame, radius must stay as it
    // is.
    QColor fill;
    // An invalid colour, such as a default QColor(), means no frame at all: ninePatch() then draws
    // without a pen.
    QColor frame;
    // Corner radius in logical pixels; ninePatch() multiplies it by the density. With 0 the
    // corners are square.
    qreal radius = 3;
};

// A nine-patch image: the picture inside a 1-pixel border whose black marks give
// the stretchable band (top, left) and the content area (bottom, right).
QImage ninePatch(QSize size, const Look &look, QMargins padding, int scale)
{
    // Size of the picture itself in device pixels. The image is two pixels larger each way for the
    // border: 30 x 30 at density 2 gives a 60 x 60 picture in a 62 x 62 image, whose columns 1 to
    // 60 hold the picture and 0 and 61 the marks. The border stays one pixel wide at each density.
    const QSize inner = size * scale;
    QImage image(inner + QSize(2, 2), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // A pen is centred on the path it follows, so the body is inset by half the pen's width. At
    // density 1 a 30-pixel body runs from 1.5 to 30.5 and its frame covers 1 to 31, which leaves
    // the border column at 0 and the one at 31 untouched. Without the inset the frame would spill
    // into the marks.
    const qreal half = scale / 2.0;
    const QRectF body = QRectF(1, 1, inner.width(), inner.height()).adjusted(half, half, -half, -half);
    painter.setPen(look.frame.isValid() ? QPen(look.frame, scale) : QPen(Qt::NoPen));
    painter.setBrush(look.fill);
    painter.drawRoundedRect(body, look.radius * scale, look.radius * scale);
    // Painting ends here because the marks are then written straight into the image: they must be
    // fully opaque single pixels, which antialiased drawing would not guarantee.
    painter.end();

    // Part at each end that must not stretch: the rounded corner plus one pixel of frame, rounded
    // up. Radius 3 gives 4 logical pixels, so at density 1 a 30-pixel side is marked from 5 to 26
    // and keeps 4 pixels at either end. The side has to be longer than twice this value, or the
    // loops below set no mark: 10 pixels with radius 3 still leave columns 5 and 6.
    const int corner = int(std::ceil(look.radius + 1)) * scale;
    const QRgb black = qRgba(0, 0, 0, 255);
    for (int x = 1 + corner; x <= inner.width() - corner; ++x)
        image.setPixel(x, 0, black);
    for (int y = 1 + corner; y <= inner.height() - corner; ++y)
        image.setPixel(0, y, black);
    // The content area is the picture less the padding. For the combo box, 120 wide with 10 on the
    // left and 34 on the right, the bottom marks run from 11 to 86 at density 1, which is 76
    // pixels.
    for (int x = 1 + padding.left() * scale; x <= inner.width() - padding.right() * scale; ++x)
        image.setPixel(x, inner.height() + 1, black);
    for (int y = 1 + padding.top() * scale; y <= inner.height() - padding.bottom() * scale; ++y)
        image.setPixel(inner.width() + 1, y, black);
    return image;
}

// A plain picture drawn on a logical canvas of the given size.
using Drawing = std::function<void(QPainter &)>;

// Makes a transparent image and lets the drawing fill it. A new painter is made per call, so a
// drawing starts with no brush and may leave any pen, brush or transform behind without affecting
// the next picture.
QImage plain(QSize size, int scale, const Drawing &draw)
{
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // From here the drawing works in logical coordinates, and pen widths grow with the density
    // too: a width of 1.5 covers 6 device pixels at density 4. Drawings therefore never need to
    // know the density.
    painter.scale(scale, scale);
    draw(painter);
    return image;
}

// Owns the output folder and the overall result. The generate functions share one instance; a
// failed file does not stop the run, so the other pictures are still written and main() learns of
// the failure at the end.
class Generator
{
public:
    // The root comes without a closing slash, as the folders passed to the methods begin with one:
    // root + "/images/" + "close.png".
    explicit Generator(const QString &root)
        : m_root(root)
    {
    }

    // False once a single file could not be written, whatever succeeded afterwards.
    bool ok() const { return m_ok; }

    // Writes a nine-patch in the four densities. The ".9.png" ending is what makes the Imagine
    // style read the border marks instead of showing them.
    void background(const QString &folder, const QString &name, QSize size, const Look &look, QMargins padding)
    {
        // With "&=" the right side runs even when m_ok is already false, so an early failure does
        // not keep later files from being written. A "&&" with m_ok on its left would skip them.
        for (int scale : kScales)
            m_ok &= save(ninePatch(size, look, padding, scale), m_root + folder + scaledName(name, ".9.png", scale));
    }

    // Writes an ordinary picture in the four densities. The drawing is called once per density and
    // must draw the same each time, so it should keep no state between calls.
    void picture(const QString &folder, const QString &name, QSize size, const Drawing &draw)
    {
        for (int scale : kScales)
            m_ok &= save(plain(size, scale, draw), m_root + folder + scaledName(name, ".png", scale));
    }

    // Theme icons live in one folder per density, under the same name.
    void themeIcon(const QString &name, const Drawing &draw)
    {
        // Here the density is in the folder and not in the file name: "menu" goes to
        // /icons/tms/20x20/menu.png and, at density 2, to /icons/tms/20x20@2/menu.png. The canvas
        // is fixed at 20 x 20, so theme drawings have to fit into that.
        for (int scale : kScales) {
            const QString folder = scale == 1 ? QStringLiteral("/icons/tms/20x20/")
                                              : QStringLiteral("/icons/tms/20x20@%1/").arg(scale);
            m_ok &= save(plain(QSize(20, 20), scale, draw), m_root + folder + name + ".png");
        }
    }

private:
    QString m_root;
    // Starts as true and can only turn false, since results are merged with "&=".
    bool m_ok = true;
};

QPen line(const QColor &color, qreal width = 2)
{
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Draws an open angle whose tip is at half height. On a 20 x 20 canvas the right one goes (7.6,
// 5), (12.4, 10), (7.6, 15), and the left one swaps the two x values. The pen stays set
// afterwards, which the "first" and "last" icons use for their bar.
void chevron(QPainter &p, QSizeF size, const QColor &color, bool right)
{
    p.setPen(line(color));
    const qreal w = size.width(), h = size.height();
    const qreal x0 = right ? w * 0.38 : w * 0.62;
    const qreal x1 = right ? w * 0.62 : w * 0.38;
    p.drawPolyline(QPolygonF({QPointF(x0, h * 0.25), QPointF(x1, h * 0.5), QPointF(x0, h * 0.75)}));
}

// On a 20 x 20 canvas the points are (5, 7.6), (10, 12.4) and (15, 7.6), the chevron's proportions
// turned by a quarter.
void downArrow(QPainter &p, QSizeF size, const QColor &color)
{
    p.setPen(line(color));
    const qreal w = size.width(), h = size.height();
    p.drawPolyline(QPolygonF({QPointF(w * 0.25, h * 0.38), QPointF(w * 0.5, h * 0.62), QPointF(w * 0.75, h * 0.38)}));
}

// Uses fixed coordinates for a 20 x 20 canvas. The handle starts at 12.2 because the lens, of
// radius 5 around 8.5, has its rim at about 12.04 on the diagonal; the handle so touches the glass
// without entering it.
void magnifier(QPainter &p, const QColor &color)
{
    p.setPen(line(color));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(8.5, 8.5), 5, 5);
    p.drawLine(QPointF(12.2, 12.2), QPointF(17, 17));
}

// "collapse" points left (fold the panel), "expand" right; the hover forms are filled.
void panelToggle(QPainter &p, bool expand, bool hover)
{
    // The ring is 17 wide and starts at 0.5, so its one-pixel pen exactly fills the 18 x 18
    // canvas. Hovering swaps the two colours of disc and chevron, and the chevron sets its own pen
    // last.
    p.setPen(QPen(QColor("#0D98DA"), 1));
    p.setBrush(hover ? QColor("#0D98DA") : QColor("#FEFEFE"));
    p.drawEllipse(QRectF(0.5, 0.5, 17, 17));
    chevron(p, QSizeF(18, 18), hover ? QColor("#FEFEFE") : QColor("#0D98DA"), expand);
}

// Fills a folder of its own with the same element names the Imagine style uses. The style picks a
// file by element name and state suffix, so the names and suffixes here have to stay spelled as
// they are.
void generateMandatory(Generator &g)
{
    // The field look with a red frame: text field, text area and combo box.
    const QString folder = QStringLiteral("/imagine-assets-mandatory/");
    const Look normal{QColor("#ffffff"), QColor("#e53935")};
    const Look disabled{QColor("#f5f7fa"), QColor("#ef9a9a")};
    // Left, top, right, bottom in logical pixels. On the 30 x 30 field the content marks run from
    // 9 to 22 across and from 7 to 24 down at density 1.
    const QMargins fieldPadding(8, 6, 8, 6);
    for (const QString &element : {QStringLiteral("textfield-background"), QStringLiteral("textarea-background")}) {
        g.background(folder, element, QSize(30, 30), normal, fieldPadding);
        g.background(folder, element + "-disabled", QSize(30, 30), disabled, fieldPadding);
    }
    // The box keeps the style's grey body (its text is white) inside the red frame.
    const QColor red("#e53935");
    const Look box{QColor("#aab2bd"), red};
    const Look boxDisabled{QColor("#e6e9ed"), QColor("#ef9a9a")};
    const Look boxDown{QColor("#656d78"), red};
    // The right side is much wider than the left: its 34 pixels exceed the 30-pixel width of the
    // indicator picture, so text kept inside the content area does not run under an indicator at
    // that edge.
    const QMargins boxPadding(10, 6, 34, 6);
    const QSize boxSize(120, 30);
    g.background(folder, "combobox-background", boxSize, box, boxPadding);
    g.background(folder, "combobox-background-disabled", boxSize, boxDisabled, boxPadding);
    // The editable forms take the white field looks but keep the box's size and padding, so that
    // the text does not shift between the two kinds of box.
    g.background(folder, "combobox-background-editable", boxSize, normal, boxPadding);
    g.background(folder, "combobox-background-disabled-editable", boxSize, disabled, boxPadding);
    // Open and pressed share one look; both files are written so that either state finds its own
    // picture.
    g.background(folder, "combobox-background-open", boxSize, boxDown, boxPadding);
    g.background(folder, "combobox-background-pressed", boxSize, boxDown, boxPadding);
    // With a radius of 2 the unstretched corner is 3 pixels, and the padding of 1 keeps the list's
    // rows off the frame.
    g.background(folder, "combobox-popup", QSize(30, 30), Look{QColor("#ffffff"), red, 2}, QMargins(1, 1, 1, 1));
    // A small filled triangle, as the style's own indicator.
    const auto indicator = [](const QColor &color) {
        // The colour is captured by value: the returned drawing outlives this call, and the
        // parameter is a reference.
        return [color](QPainter &p) {
            p.setPen(Qt::NoPen);
            p.setBrush(color);
            p.drawPolygon(QPolygonF({QPointF(11, 13), QPointF(19, 13), QPointF(15, 17.5)}));
        };
    };
    // White on the grey body; red on the white body of the editable box.
    g.picture(folder, "combobox-indicator", QSize(30, 30), indicator(Qt::white));
    g.picture(folder, "combobox-indicator-disabled", QSize(30, 30), indicator(QColor("#f5f7fa")));
    // The triangle spans 11 to 19 on a 30-pixel canvas and is thus symmetric about the middle, so
    // the mirrored layout can use the same drawing.
    for (const QString &form : {QStringLiteral("-editable"), QStringLiteral("-editable-mirrored")}) {
        g.picture(folder, "combobox-indicator" + form, QSize(30, 30), indicator(red));
        g.picture(folder, "combobox-indicator-disabled" + form, QSize(30, 30), indicator(QColor("#ef9a9a")));
    }
}

// Derives the looks of a family from its one base colour. A further family needs only a line in
// the table below; three families with nine states in four densities make 108 files.
void generateButtons(Generator &g)
{
    // One folder per colour family; nine states each.
    struct Family
    {
        // Name of the subfolder under /imagine-assets/, in plain Latin-1.
        const char *folder;
        QColor base;
    };
    const Family families[] = {
        {"green-button", QColor("#37bc9b")},
        {"orange-button", QColor("#f6a623")},
        {"red-button", QColor("#e9573f")},
    };
    const QMargins padding(12, 6, 12, 6);
    for (const Family &family : families) {
        const QString folder = QStringLiteral("/imagine-assets/%1/").arg(QLatin1String(family.folder));
        const QColor base = family.base;
        // lighter() and darker() scale the HSV value: for the green base the brightest channel is
        // 188, so hover is about 210, down about 159 and the frame about 145. For orange, 246
        // times 1.12 would pass 255; Qt then caps the value and takes the excess from the
        // saturation, so its hover colour turns paler rather than wrapping round.
        const QColor hover = base.lighter(112);
        const QColor down = base.darker(118);
        const QColor frame = base.darker(130);
        const QColor focusFrame = QColor("#2a3a66");
        // Keeps the hue, takes 45 % of the saturation and sets one fixed lightness. The green's
        // saturation of about 0.55 falls to about 0.25. Because the lightness is the same for the
        // three families, their disabled buttons look equally faint.
        const QColor faded = QColor::fromHslF(base.hslHueF(), base.hslSaturationF() * 0.45, 0.78);
        // The suffix is joined to "button-background", and the empty one gives the normal state.
        // The looks name no radius and so take the default of 3. Checked looks are the pressed
        // colour and its variants, which makes a checked button look held down.
        const struct {
            const char *state;
            Look look;
        } states[] = {
            {"", {base, frame}},
            {"-hovered", {hover, frame}},
            {"-pressed", {down, frame.darker(110)}},
            {"-focused", {base, focusFrame}},
            {"-disabled", {faded, faded.darker(110)}},
            {"-checked", {down, frame}},
            {"-checked-hovered", {down.lighter(108), frame}},
            {"-checked-focused", {down, focusFrame}},
            {"-checked-disabled", {faded.darker(108), faded.darker(115)}},
        };
        for (const auto &state : states)
            g.background(folder, QStringLiteral("button-background") + QLatin1String(state.state), QSize(30, 30),
                         state.look, padding);
    }
}

// Writes two elements into one folder. The check box is split into an invisible stretchable
// background and an indicator picture with the box itself, while the tab button is a background
// alone.
void generateCheckBoxAndTabs(Generator &g)
{
    // The folder that replaces the style's own for CheckBox and TabButton.
    const QString folder = QStringLiteral("/imagine-assets/");
    const QColor blue("#0D98DA");
    const QColor grey("#ccd1d9");
    // Nothing visible is drawn: the fill is transparent and the default QColor is invalid, so
    // there is no frame. The file matters for its marks, which at density 1 give a stretch band of
    // 5 to 6 and a content area of 3 to 8.
    g.background(folder, "checkbox-background", QSize(10, 10), Look{Qt::transparent, QColor()}, QMargins(2, 2, 2, 2));
    // Makes the drawing for one state. The mark is 0 for an empty box, 1 for the tick and 2 for
    // the dash of a partly checked box; other values draw no mark. The parameters are captured by
    // value, as the drawing is used after this call has returned.
    const auto box = [](QColor frame, QColor fill, int mark) {
        return [=](QPainter &p) {
            p.setPen(QPen(frame, 1.5));
            p.setBrush(fill);
            // With its 1.5 pen this box reaches from 3 to 21, whole pixels centred on the 24 x 24
            // canvas, so its straight edges stay sharp at density 1.
            p.drawRoundedRect(QRectF(3.75, 3.75, 16.5, 16.5), 3, 3);
            p.setPen(line(Qt::white, 2.2));
            if (mark == 1)
                p.drawPolyline(QPolygonF({QPointF(7.5, 12), QPointF(10.8, 15.2), QPointF(16.5, 8.8)}));
            else if (mark == 2)
                p.drawLine(QPointF(8, 12), QPointF(16, 12));
        };
    };
    // One row per file: suffix, frame, fill, mark. The mark is white, so a row with a mark needs a
    // coloured fill to show it; the disabled rows use grey for that.
    const struct {
        const char *state;
        QColor frame;
        QColor fill;
        int mark;
    } indicators[] = {
        {"", QColor("#656d78"), Qt::white, 0},
        {"-hovered", blue, Qt::white, 0},
        {"-focused", blue, Qt::white, 0},
        {"-pressed", blue, QColor("#e7f5fb"), 0},
        {"-disabled", grey, QColor("#f5f7fa"), 0},
        {"-checked", blue, blue, 1},
        {"-checked-hovered", blue.lighter(110), blue.lighter(110), 1},
        {"-checked-focused", QColor("#2a3a66"), blue, 1},
        {"-checked-pressed", blue.darker(115), blue.darker(115), 1},
        {"-checked-disabled", grey, grey, 1},
        {"-partially-checked", blue, blue, 2},
        {"-partially-checked-disabled", grey, grey, 2},
    };
    for (const auto &indicator : indicators)
        g.picture(folder, QStringLiteral("checkbox-indicator") + QLatin1String(indicator.state), QSize(24, 24),
                  box(indicator.frame, indicator.fill, indicator.mark));

    // The tabs use radius 0, so their unstretched edge is a single logical pixel, just the frame.
    // On the 30-pixel side the stretch band is 2 to 29 at density 1.
    const QMargins tabPadding(12, 6, 12, 6);
    // The rows name the radius 0 outright, as leaving it out would give the default rounding of 3.
    // Where fill and frame are equal, as in the hovered row, the tab shows no visible outline.
    const struct {
        const char *state;
        Look look;
    } tabs[] = {
        {"", {QColor("#f5f7fa"), QColor("#e6e9ed"), 0}},
        {"-hovered", {QColor("#e6e9ed"), QColor("#e6e9ed"), 0}},
        {"-pressed", {QColor("#ccd1d9"), QColor("#ccd1d9"), 0}},
        {"-focused", {QColor("#f5f7fa"), blue, 0}},
        {"-disabled", {QColor("#fafbfc"), QColor("#f0f2f5"), 0}},
        {"-checked", {Qt::white, blue, 0}},
        {"-checked-hovered", {Qt::white, blue.lighter(110), 0}},
        {"-checked-focused", {Qt::white, QColor("#2a3a66"), 0}},
        {"-checked-disabled", {QColor("#fafbfc"), grey, 0}},
    };
    for (const auto &tab : tabs)
        g.background(folder, QStringLiteral("tabbutton-background") + QLatin1String(tab.state), QSize(30, 30), tab.look,
                     tabPadding);
}

// Pictures that pages load by file name. The coordinates are logical pixels of the size given in
// the call, which differs from picture to picture. The drawings may capture the local colours by
// reference because picture() runs them before it returns.
void generateImages(Generator &g)
{
    const QString folder = QStringLiteral("/images/");
    const QColor dark("#656d78");
    const QColor blue("#0D98DA");
    // Both strokes run from 3.5 to 11.5, so they cross at 7.5, the middle of the 15-pixel canvas.
    // "close_white" below repeats these points in another colour; change both together to keep
    // them alike.
    g.picture(folder, "close", QSize(15, 15), [&](QPainter &p) {
        p.setPen(line(dark, 1.8));
        p.drawLine(QPointF(3.5, 3.5), QPointF(11.5, 11.5));
        p.drawLine(QPointF(11.5, 3.5), QPointF(3.5, 11.5));
    });
    // The two short strokes from 2.5 to 5.5 cross the sheet's upper edge at 4.5 and read as its
    // rings.
    g.picture(folder, "calendar", QSize(20, 20), [&](QPainter &p) {
        p.setPen(line(dark, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(3, 4.5, 14, 12.5), 2, 2);
        p.drawLine(QPointF(3, 8.5), QPointF(17, 8.5));
        p.drawLine(QPointF(7, 2.5), QPointF(7, 5.5));
        p.drawLine(QPointF(13, 2.5), QPointF(13, 5.5));
    });
    g.picture(folder, "previous", QSize(20, 20), [&](QPainter &p) { chevron(p, QSizeF(20, 20), dark, false); });
    g.picture(folder, "next", QSize(20, 20), [&](QPainter &p) { chevron(p, QSizeF(20, 20), dark, true); });
    g.picture(folder, "arrow", QSize(20, 20), [&](QPainter &p) { downArrow(p, QSizeF(20, 20), dark); });
    g.picture(folder, "arrow_hover", QSize(20, 20), [&](QPainter &p) { downArrow(p, QSizeF(20, 20), blue); });
    // A quadratic curve only gets halfway to its control point: with controls at y 2 and 18 the
    // lids peak at 6 and 14. The pupil of radius 2.5 therefore fits with room to spare. The brush
    // is set after the path, so the eye stays an outline.
    g.picture(folder, "view", QSize(20, 20), [&](QPainter &p) {
        p.setPen(line(dark, 1.5));
        QPainterPath eye;
        eye.moveTo(2, 10);
        eye.quadTo(10, 2, 18, 10);
        eye.quadTo(10, 18, 2, 10);
        p.drawPath(eye);
        p.setBrush(dark);
        p.drawEllipse(QPointF(10, 10), 2.5, 2.5);
    });
    g.picture(folder, "clock", QSize(20, 20), [&](QPainter &p) {
        p.setPen(line(dark, 1.5));
        p.drawEllipse(QPointF(10, 10), 7.5, 7.5);
        p.drawPolyline(QPolygonF({QPointF(10, 5.5), QPointF(10, 10), QPointF(13.5, 12)}));
    });
    g.picture(folder, "search", QSize(20, 20), [&](QPainter &p) { magnifier(p, dark); });
    g.picture(folder, "search-light-grey", QSize(20, 20), [&](QPainter &p) { magnifier(p, QColor("#ccd1d9")); });
    // The frame is left open at its upper right corner, where the arrow passes out.
    g.picture(folder, "external-link", QSize(20, 20), [&](QPainter &p) {
        p.setPen(line(dark, 1.5));
        p.drawPolyline(QPolygonF({QPointF(9, 4), QPointF(4, 4), QPointF(4, 16), QPointF(16, 16), QPointF(16, 11)}));
        p.drawLine(QPointF(10, 10), QPointF(16, 4));
        p.drawPolyline(QPolygonF({QPointF(11.5, 4), QPointF(16, 4), QPointF(16, 8.5)}));
    });
    g.picture(folder, "copy", QSize(16, 16), [&](QPainter &p) {
        // Two sheets, the front one over the lower right of the back one.
        const QColor navy("#263a84");
        p.setPen(line(navy, 1.4));
        p.setBrush(Qt::NoBrush);
        // Just the visible edge of the back sheet is drawn, as an open line; the front sheet is
        // filled with white and lies over the rest.
        p.drawPolyline(QPolygonF({QPointF(3, 10.5), QPointF(2, 10.5), QPointF(2, 2), QPointF(10.5, 2), QPointF(10.5, 3)}));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(5.5, 5.5, 8.5, 8.5), 1, 1);
    });
    g.picture(folder, "location_point", QSize(32, 40), [&](QPainter &p) {
        // A pennant on a pole whose foot, a quarter of the width from the left on
        // the bottom edge, marks the place.
        const QColor navy("#263a84");
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 60));
        // A faint shadow, black at an alpha of 60 out of 255, drawn first so that the pole stands
        // on it.
        p.drawEllipse(QPointF(8, 38.5), 5, 1.5);
        p.setPen(QPen(Qt::white, 1.2));
        p.setBrush(QColor("#e5453b"));
        p.drawPolygon(QPolygonF({QPointF(9, 2), QPointF(29, 8.5), QPointF(9, 15)}));
        // The flat cap ends the pole exactly at y 40, the lower edge of the canvas. The pole is
        // drawn after the pennant: it covers x 6.75 to 9.25 and so hides the pennant's left edge
        // at 9.
        p.setPen(QPen(navy, 2.5, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(8, 1), QPointF(8, 40));
    });
    // A stop of the distance calculator's route: a map pin in the path's blue with a
    // light centre, to stand on the dark side panel.
    g.picture(folder, "location", QSize(20, 20), [&](QPainter &p) {
        QPainterPath pin;
        pin.moveTo(10, 19);
        pin.cubicTo(7, 14.5, 4, 11.5, 4, 7.5);
        // The arc starts at 180 degrees, its leftmost point (4, 7.5), where the curve before it
        // ends, and the negative sweep carries it over the top to (16, 7.5), where the next curve
        // starts. If the rectangle moves without the curves, arcTo() bridges the gap with a
        // straight line.
        pin.arcTo(QRectF(4, 1.5, 12, 12), 180, -180);
        pin.cubicTo(16, 11.5, 13, 14.5, 10, 19);
        pin.closeSubpath();
        p.setPen(QPen(QColor("#FEFEFE"), 1.2));
        p.setBrush(QColor("#0D98DA"));
        p.drawPath(pin);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor("#FEFEFE"));
        p.drawEllipse(QPointF(10, 7.5), 2.6, 2.6);
    });
    // The outcome of one tender of a batch: done, or done with errors or warnings.
    g.picture(folder, "verified", QSize(20, 20), [&](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor("#37bc9b"));
        p.drawEllipse(QRectF(1, 1, 18, 18));
        p.setPen(line(Qt::white, 2.2));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({QPointF(5.5, 10.5), QPointF(8.5, 13.5), QPointF(14.5, 6.5)}));
    });
    // Shares the disc of "verified", 18 wide from 1 to 19, so the two outcomes line up when shown
    // in the same column.
    g.picture(folder, "unverified", QSize(20, 20), [&](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor("#e9573f"));
        p.drawEllipse(QRectF(1, 1, 18, 18));
        p.setPen(line(Qt::white, 2.2));
        p.drawLine(QPointF(6.5, 6.5), QPointF(13.5, 13.5));
        p.drawLine(QPointF(13.5, 6.5), QPointF(6.5, 13.5));
    });
    g.picture(folder, "close_white", QSize(15, 15), [&](QPainter &p) {
        p.setPen(line(QColor("#FEFEFE"), 1.8));
        p.drawLine(QPointF(3.5, 3.5), QPointF(11.5, 11.5));
        p.drawLine(QPointF(11.5, 3.5), QPointF(3.5, 11.5));
    });
    g.picture(folder, "notifications", QSize(40, 40), [&](QPainter &p) {
        // A bell: dome, rim and clapper.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor("#FEFEFE"));
        QPainterPath bell;
        // The outline is symmetric about x 20: 9 and 31 at the rim, 12 and 28 at the sides. The
        // clapper's circle begins at y 29, where the rim closes, and the small knob overlaps the
        // dome's top.
        bell.moveTo(9, 29);
        bell.cubicTo(12, 26, 11, 21, 12, 16);
        bell.cubicTo(13, 10, 17, 8, 20, 8);
        bell.cubicTo(23, 8, 27, 10, 28, 16);
        bell.cubicTo(29, 21, 28, 26, 31, 29);
        bell.closeSubpath();
        p.drawPath(bell);
        p.drawEllipse(QPointF(20, 32), 3, 3);
        p.drawEllipse(QPointF(20, 7), 2, 2);
    });
    // A closed padlock: what the blind-shipment switches lock.
    g.picture(folder, "lock", QSize(40, 40), [&](QPainter &p) {
        p.setPen(line(dark, 2.5));
        p.setBrush(Qt::NoBrush);
        // drawArc() counts in sixteenths of a degree, so this is the upper half of the ellipse. It
        // ends at y 16 on both sides, and the two lines carry the shackle to 19, just behind the
        // body that starts at 18 and is drawn later.
        p.drawArc(QRectF(13, 8, 14, 16), 0, 180 * 16);
        p.drawLine(QPointF(13, 16), QPointF(13, 19));
        p.drawLine(QPointF(27, 16), QPointF(27, 19));
        p.setPen(Qt::NoPen);
        p.setBrush(dark);
        p.drawRoundedRect(QRectF(10, 18, 20, 15), 2.5, 2.5);
        p.setBrush(Qt::white);
        // Keyhole in white over the filled body: a round hole with a narrow slot below it.
        p.drawEllipse(QPointF(20, 24.5), 2, 2);
        p.drawRect(QRectF(19.2, 25, 1.6, 4.5));
    });
    g.picture(folder, "info_hover", QSize(40, 40), [&](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor("#EB5858"));
        p.drawEllipse(QPointF(20, 20), 11, 11);
        p.setPen(line(Qt::white, 2.5));
        p.drawLine(QPointF(20, 18), QPointF(20, 26));
        // A point drawn with a round-capped pen of 2.5 becomes a round dot, here the dot of the
        // "i".
        p.drawPoint(QPointF(20, 14));
    });
    // The driver page's photo while none is stored: a head and shoulders on a
    // pale square, drawn at the photo's own size.
    g.picture(folder, "photo", QSize(166, 166), [](QPainter &p) {
        p.setPen(QPen(QColor("#ccd1d9"), 1));
        p.setBrush(QColor("#f5f7fa"));
        p.drawRoundedRect(QRectF(0.5, 0.5, 165, 165), 4, 4);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor("#aab2bd"));
        p.drawEllipse(QPointF(83, 64), 27, 29);
        QPainterPath shoulders;
        // The shoulders run from 30 to 136, evenly about the head's middle at 83. The head ends at
        // y 93 and the shoulders begin at 98, which leaves a neck-wide gap of 5.
        shoulders.moveTo(30, 150);
        shoulders.cubicTo(30, 108, 55, 98, 83, 98);
        shoulders.cubicTo(111, 98, 136, 108, 136, 150);
        shoulders.closeSubpath();
        p.drawPath(shoulders);
    });
    // The grip of a row that can be dragged: two columns of three dots.
    g.picture(folder, "drawer", QSize(20, 20), [&](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor("#aab2bd"));
        for (qreal x : {7.5, 12.5})
            for (qreal y : {5.0, 10.0, 15.0})
                p.drawEllipse(QPointF(x, y), 1.6, 1.6);
    });
    // The first flag turns the chevron to the right, the second gives the filled hover form.
    g.picture(folder, "collapse", QSize(18, 18), [](QPainter &p) { panelToggle(p, false, false); });
    g.picture(folder, "collapse_hover", QSize(18, 18), [](QPainter &p) { panelToggle(p, false, true); });
    g.picture(folder, "expand", QSize(18, 18), [](QPainter &p) { panelToggle(p, true, false); });
    g.picture(folder, "expand_hover", QSize(18, 18), [](QPainter &p) { panelToggle(p, true, true); });
    // The file viewer's tool bar: a quarter turn either way, and a printer.
    const auto quarterTurn = [dark](QPainter &p, bool clockwise) {
        if (!clockwise) {
            p.translate(17, 0);
            p.scale(-1, 1);
        }
        p.setPen(line(dark, 1.5));
        p.setBrush(Qt::NoBrush);
        // The negative span runs clockwise: from the left point over the top and the right side to
        // the bottom, three quarters of the circle.
        p.drawArc(QRectF(3, 4, 10, 10), 180 * 16, -270 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(dark);
        p.drawPolygon(QPolygonF({QPointF(13.5, 5.5), QPointF(9.5, 2), QPointF(9.5, 9)}));
    };
    g.picture(folder, "rotate_right", QSize(17, 17), [&](QPainter &p) { quarterTurn(p, true); });
    g.picture(folder, "rotate_left", QSize(17, 17), [&](QPainter &p) { quarterTurn(p, false); });
    g.picture(folder, "print", QSize(17, 17), [&](QPainter &p) {
        p.setPen(line(dark, 1.3));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(5, 2, 7, 4));
        p.drawRoundedRect(QRectF(2, 6, 13, 6), 1.5, 1.5);
        p.setBrush(Qt::white);
        // The sheet in front is filled white so that it hides the lower edge of the printer's body
        // where the two overlap, between y 10 and 12.
        p.drawRect(QRectF(5, 10, 7, 5));
        p.drawLine(QPointF(6.5, 12.5), QPointF(10.5, 12.5));
    });
    // The file viewer popup's tools: open in a window and the image edit tools.
    g.picture(folder, "expand_window", QSize(17, 17), [&](QPainter &p) {
        p.setPen(line(dark, 1.3));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(2, 5, 10, 10));
        p.drawLine(QPointF(8, 9), QPointF(15, 2));
        p.drawLine(QPointF(10, 2), QPointF(15, 2));
        p.drawLine(QPointF(15, 2), QPointF(15, 7));
    });
    g.picture(folder, "contrast", QSize(17, 17), [&](QPainter &p) {
        p.setPen(line(dark, 1.3));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(8.5, 8.5), 6, 6);
        p.setPen(Qt::NoPen);
        p.setBrush(dark);
        // Starts at the top and sweeps counterclockwise by half a turn, so the left half is
        // filled. The rectangle has the centre and radius of the ring drawn before.
        p.drawPie(QRectF(2.5, 2.5, 12, 12), 90 * 16, 180 * 16);
    });
    g.picture(folder, "brightness", QSize(17, 17), [&](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(dark);
        p.drawEllipse(QPointF(8.5, 8.5), 3.2, 3.2);
        p.setPen(line(dark, 1.3));
        // Eight rays, 45 degrees apart, from 5 to 7 away from the centre. The disc's radius of 3.2
        // leaves a gap inside, and the outer ends at 15.5 stay within the 17-pixel canvas.
        for (int i = 0; i < 8; ++i) {
            const qreal a = i * M_PI / 4;
            p.drawLine(QPointF(8.5 + 5 * std::cos(a), 8.5 + 5 * std::sin(a)),
                       QPointF(8.5 + 7 * std::cos(a), 8.5 + 7 * std::sin(a)));
        }
    });
    g.picture(folder, "grayscale", QSize(17, 17), [&](QPainter &p) {
        p.setPen(Qt::NoPen);
        const QColor greys[] = {QColor("#e6e9ed"), QColor("#aab2bd"), QColor("#656d78"), QColor("#2b2f36")};
        // Four bars of 3.25 fill exactly the 13 pixels of the frame, which is drawn last so that
        // it lies over their edges.
        for (int i = 0; i < 4; ++i) {
            p.setBrush(greys[i]);
            p.drawRect(QRectF(2 + i * 3.25, 3, 3.25, 11));
        }
        p.setPen(line(dark, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(2, 3, 13, 11));
    });
    g.picture(folder, "crop", QSize(17, 17), [&](QPainter &p) {
        p.setPen(line(dark, 1.5));
        p.setBrush(Qt::NoBrush);
        // The two angles overlap at (4.5, 4.5) and (12.5, 12.5), giving the crossed corners of a
        // crop tool.
        p.drawPolyline(QPolygonF({QPointF(4.5, 1), QPointF(4.5, 12.5), QPointF(16, 12.5)}));
        p.drawPolyline(QPolygonF({QPointF(1, 4.5), QPointF(12.5, 4.5), QPointF(12.5, 16)}));
    });
    g.picture(folder, "erase", QSize(17, 17), [&](QPainter &p) {
        p.save();
        // The origin moves to the canvas centre before the turn, so that the eraser can be given
        // in coordinates around its own middle and turns on the spot. The dark end lies at the
        // lower left after the turn, with its lowest corner at about (6.4, 15.6), right on the
        // line drawn below it.
        p.translate(8.5, 8.5);
        p.rotate(-45);
        p.setPen(line(dark, 1.2));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(-6.5, -3.5, 13, 7), 1.2, 1.2);
        p.setBrush(dark);
        p.drawRoundedRect(QRectF(-6.5, -3.5, 5, 7), 1.2, 1.2);
        // Must come before the base line, which would otherwise be shifted and tilted like the
        // eraser.
        p.restore();
        p.setPen(line(dark, 1.2));
        p.drawLine(QPointF(6, 15.5), QPointF(15.5, 15.5));
    });
    g.picture(folder, "approve", QSize(17, 17), [&](QPainter &p) {
        p.setPen(line(QColor("#37bc9b"), 2.2));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({QPointF(2.5, 9), QPointF(6.5, 13), QPointF(14.5, 4)}));
    });
    g.picture(folder, "disapprove", QSize(17, 17), [&](QPainter &p) {
        p.setPen(line(QColor("#e9573f"), 2.2));
        p.drawLine(QPointF(3.5, 3.5), QPointF(13.5, 13.5));
        p.drawLine(QPointF(13.5, 3.5), QPointF(3.5, 13.5));
    });
    // Built lying flat around the origin and then turned, so the point at (8, 0) ends up at about
    // (14.2, 2.8), the upper right. The tip is filled, the shaft is not.
    g.picture(folder, "edit", QSize(17, 17), [&](QPainter &p) {
        p.save();
        p.translate(8.5, 8.5);
        p.rotate(-45);
        p.setPen(line(dark, 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(-5, -2, 10, 4));
        p.drawLine(QPointF(-2.5, -2), QPointF(-2.5, 2));
        p.setBrush(dark);
        p.drawPolygon(QPolygonF({QPointF(5, -2), QPointF(8, 0), QPointF(5, 2)}));
        p.restore();
    });
    // The emoji action of the message pane.
    g.picture(folder, "smile_grey", QSize(20, 20), [&](QPainter &p) {
        const QColor grey("#7f7f7f");
        p.setPen(line(grey, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(2, 2, 16, 16));
        // From 200 degrees by 140 more, counterclockwise: the arc passes through 270, the lowest
        // point, and so curves as a smile.
        p.drawArc(QRectF(6, 7, 8, 7), 200 * 16, 140 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(grey);
        p.drawEllipse(QPointF(7.5, 8), 1.2, 1.2);
        p.drawEllipse(QPointF(12.5, 8), 1.2, 1.2);
    });
    // The paper clip of a file tile that has no picture to show.
    g.picture(folder, "attach_grey", QSize(20, 21), [&](QPainter &p) {
        p.setPen(line(QColor("#7f7f7f"), 1.6));
        p.setBrush(Qt::NoBrush);
        QPainterPath clip;
        clip.moveTo(13, 6);
        clip.lineTo(13, 15);
        // The wire is one path of straight runs joined by half turns. This arc's right end is (13,
        // 15), the end of the line before it, and its negative sweep takes it round below to (7,
        // 15). The outermost turn reaches down to y 20, which is why the canvas is 21 high.
        clip.arcTo(QRectF(7, 12, 6, 6), 0, -180);
        clip.lineTo(7, 4.5);
        clip.arcTo(QRectF(7, 1.5, 8.5, 6), 180, -180);
        clip.lineTo(15.5, 16);
        clip.arcTo(QRectF(4.5, 10.5, 11, 9.5), 0, -180);
        clip.lineTo(4.5, 6);
        p.drawPath(clip);
    });
}

// The program's mark: a white chevron in a blue disc.
void programMark(QPainter &p, QRectF disc)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor("#0D98DA"));
    p.drawEllipse(disc);
    // The mark is laid out on a disc 32 units wide and scaled from its width: the logo's 80-pixel
    // disc makes a unit 2.5 and the stroke 8.75. The same unit is used for heights, so the
    // rectangle has to be square.
    const qreal unit = disc.width() / 32;
    // Inside this function the path's name hides the chevron() helper.
    QPainterPath chevron;
    chevron.moveTo(disc.left() + 8 * unit, disc.top() + 9 * unit);
    chevron.lineTo(disc.left() + 16 * unit, disc.top() + 24 * unit);
    chevron.lineTo(disc.left() + 24 * unit, disc.top() + 9 * unit);
    p.setPen(line(Qt::white, 3.5 * unit));
    p.setBrush(Qt::NoBrush);
    p.drawPath(chevron);
}

// The logo goes straight into the output folder, since its folder is "/"; the tray icons go with
// the page images.
void generateProgramImages(Generator &g)
{
    // The logo of the sign-in and main pages: the mark beside a truck on a road.
    g.picture(QStringLiteral("/"), "logo", QSize(300, 120), [](QPainter &p) {
        const QColor blue("#0D98DA");
        const QColor dark("#2a3a66");
        programMark(p, QRectF(10, 20, 80, 80));
        p.setPen(Qt::NoPen);
        p.setBrush(dark);
        p.drawRoundedRect(QRectF(110, 38, 110, 46), 4, 4);       // trailer
        p.drawRoundedRect(QRectF(224, 50, 46, 34), 5, 5);        // cab
        p.setBrush(QColor("#e7f5fb"));
        p.drawRoundedRect(QRectF(248, 55, 17, 12), 2, 2);        // window
        // The wheels are filled with white and drawn after the boxes. They reach from y 80 to 96
        // and thus cut into the trailer and cab, which end at 84.
        p.setBrush(Qt::white);
        p.setPen(QPen(dark, 4));
        for (qreal x : {132.0, 160.0, 206.0, 252.0})
            p.drawEllipse(QPointF(x, 88), 8, 8);                 // wheels
        p.setPen(line(blue, 3));
        p.drawLine(QPointF(104, 104), QPointF(290, 104));        // road
        p.setPen(line(blue.lighter(130), 2));
        for (qreal x : {110.0, 150.0, 190.0, 230.0, 270.0})
            p.drawLine(QPointF(x, 112), QPointF(x + 16, 112));
    });
    // The tray icon, plain and with the mark of unread notifications.
    g.picture(QStringLiteral("/images/"), "velquortms", QSize(32, 32),
              [](QPainter &p) { programMark(p, QRectF(1, 1, 30, 30)); });
    g.picture(QStringLiteral("/images/"), "velquortms_mark", QSize(32, 32), [](QPainter &p) {
        programMark(p, QRectF(1, 1, 30, 30));
        p.setPen(QPen(Qt::white, 1.5));
        p.setBrush(QColor("#EB5858"));
        // With half its pen the badge reaches from 0.25 to 7.25 pixels past its centre on each
        // side, so it ends at 31.75 and is not cut off at the canvas edge. It lies over the disc
        // because it is drawn last.
        p.drawEllipse(QPointF(24.5, 7.5), 6.5, 6.5);
    });
}

// Draws for the 20 x 20 theme canvas in near white. Some names, such as "previous" and "view",
// also exist among the page images; those are separate files in dark grey, so a change to one does
// not reach the other.
void generateThemeIcons(Generator &g)
{
    // The theme keeps add, delete and next in the sources; these are the others pages name.
    const QColor white("#FEFEFE");
    g.themeIcon("previous", [&](QPainter &p) { chevron(p, QSizeF(20, 20), white, false); });
    g.themeIcon("view", [&](QPainter &p) {
        p.setPen(line(white, 1.5));
        QPainterPath eye;
        eye.moveTo(2, 10);
        eye.quadTo(10, 2, 18, 10);
        eye.quadTo(10, 18, 2, 10);
        p.drawPath(eye);
        p.setBrush(white);
        p.drawEllipse(QPointF(10, 10), 2.5, 2.5);
    });
    // The arrow's shaft and wings meet at (10, 3.5), and the tray below is an open line. "export"
    // uses the same build with the arrow pointing down into the tray.
    g.themeIcon("upload", [&](QPainter &p) {
        p.setPen(line(white));
        p.drawLine(QPointF(10, 14), QPointF(10, 3.5));
        p.drawPolyline(QPolygonF({QPointF(5.5, 8), QPointF(10, 3.5), QPointF(14.5, 8)}));
        p.drawPolyline(QPolygonF({QPointF(3.5, 13), QPointF(3.5, 16.5), QPointF(16.5, 16.5), QPointF(16.5, 13)}));
    });
    g.themeIcon("available", [&](QPainter &p) {
        p.setPen(line(white));
        p.drawEllipse(QPointF(10, 10), 7, 7);
        p.drawPolyline(QPolygonF({QPointF(10, 5.5), QPointF(10, 10), QPointF(13, 12)}));
    });
    g.themeIcon("menu", [&](QPainter &p) {
        p.setPen(line(white));
        for (qreal y : {5.0, 10.0, 15.0})
            p.drawLine(QPointF(4, y), QPointF(16, y));
    });
    // The buttons of the record tables (comments, files, photos) and the search bar.
    g.themeIcon("clear", [&](QPainter &p) {
        p.setPen(line(white));
        p.drawLine(QPointF(5, 5), QPointF(15, 15));
        p.drawLine(QPointF(15, 5), QPointF(5, 15));
    });
    // A pencil given directly in slanted coordinates, unlike the page image of the same name,
    // which is drawn flat and rotated.
    g.themeIcon("edit", [&](QPainter &p) {
        p.setPen(line(white, 1.5));
        p.drawPolygon(QPolygonF({QPointF(4, 16), QPointF(5, 12), QPointF(13, 4), QPointF(16, 7), QPointF(8, 15)}));
        p.drawLine(QPointF(11.5, 5.5), QPointF(14.5, 8.5));
    });
    g.themeIcon("photo", [&](QPainter &p) {
        p.setPen(line(white, 1.5));
        p.drawRoundedRect(QRectF(2.5, 6, 15, 10.5), 1.5, 1.5);
        p.drawPolyline(QPolygonF({QPointF(6.5, 6), QPointF(8, 3.5), QPointF(12, 3.5), QPointF(13.5, 6)}));
        p.drawEllipse(QPointF(10, 11), 3, 3);
    });
    // A disk with a picture's frame on its label: keep the photo taken.
    g.themeIcon("save_photo", [&](QPainter &p) {
        p.setPen(line(white, 1.5));
        p.drawPolygon(QPolygonF({QPointF(3, 3), QPointF(14, 3), QPointF(17, 6), QPointF(17, 17), QPointF(3, 17)}));
        p.drawRect(QRectF(6.5, 3, 6.5, 4));
        p.drawRect(QRectF(6, 10.5, 8, 6.5));
        p.drawPolyline(QPolygonF({QPointF(6, 16), QPointF(8.5, 13), QPointF(10.5, 15), QPointF(12, 13.5), QPointF(14, 16)}));
    });
    g.themeIcon("export", [&](QPainter &p) {
        p.setPen(line(white, 1.5));
        p.drawLine(QPointF(10, 3), QPointF(10, 12));
        p.drawPolyline(QPolygonF({QPointF(6.5, 8.5), QPointF(10, 12), QPointF(13.5, 8.5)}));
        p.drawPolyline(QPolygonF({QPointF(3.5, 12), QPointF(3.5, 16.5), QPointF(16.5, 16.5), QPointF(16.5, 12)}));
    });
    g.themeIcon("send_via_email", [&](QPainter &p) {
        p.setPen(line(white, 1.5));
        p.drawRect(QRectF(3, 5, 14, 10));
        p.drawPolyline(QPolygonF({QPointF(3, 5), QPointF(10, 11), QPointF(17, 5)}));
    });
}

// A funnel: the filter of a table column.
void funnel(QPainter &p, const QColor &color)
{
    // Sets its own pen and removes the brush, so a brush chosen by the caller has no effect on the
    // funnel.
    p.setPen(line(color, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(QPolygonF({QPointF(3.5, 4.5), QPointF(16.5, 4.5), QPointF(11.5, 10.5), QPointF(11.5, 16),
                             QPointF(8.5, 14.5), QPointF(8.5, 10.5)}));
}

// The pictures of the table control: filter icons of the header and the pager's theme icons.
void generateTableIcons(Generator &g)
{
    g.picture(QStringLiteral("/images/"), "filter-white", QSize(20, 20), [](QPainter &p) { funnel(p, QColor("#FEFEFE")); });
    // The filled form. Since funnel() clears the brush, the body is filled here first and the
    // outline is laid over it. The six points repeat those in funnel() and have to change with
    // them.
    g.picture(QStringLiteral("/images/"), "filter-blue", QSize(20, 20), [](QPainter &p) {
        p.setBrush(QColor("#1d97d4"));
        p.setPen(Qt::NoPen);
        p.drawPolygon(QPolygonF({QPointF(3.5, 4.5), QPointF(16.5, 4.5), QPointF(11.5, 10.5), QPointF(11.5, 16),
                                 QPointF(8.5, 14.5), QPointF(8.5, 10.5)}));
        funnel(p, QColor("#1d97d4"));
    });
    const QColor white("#FEFEFE");
    g.themeIcon("search", [&](QPainter &p) { magnifier(p, white); });
    g.themeIcon("first", [&](QPainter &p) {
        // A canvas width of 22 instead of 20 moves the chevron a little to the right, its tip to
        // 8.36, and so makes room for the bar at 5.5.
        chevron(p, QSizeF(22, 20), white, false);
        p.drawLine(QPointF(5.5, 5), QPointF(5.5, 15));
    });
    g.themeIcon("last", [&](QPainter &p) {
        // The shift by 2 undoes the wider canvas on the other side: the tip comes to 11.64 and the
        // bar to 14.5, the exact mirror images of "first" about x 10.
        p.translate(-2, 0);
        chevron(p, QSizeF(22, 20), white, true);
        p.drawLine(QPointF(16.5, 5), QPointF(16.5, 15));
    });
    g.themeIcon("refresh", [&](QPainter &p) {
        p.setPen(line(white, 1.8));
        // Runs counterclockwise from 60 degrees by 280, which leaves a gap of 80 degrees on the
        // right. The arrow head sits by the arc's starting end.
        p.drawArc(QRectF(4, 4, 12, 12), 60 * 16, 280 * 16);
        p.drawPolyline(QPolygonF({QPointF(13.5, 2.5), QPointF(13.2, 5.8), QPointF(16.5, 6.2)}));
    });
    g.themeIcon("columns", [&](QPainter &p) {
        p.setPen(line(white, 1.5));
        p.drawRect(QRectF(3, 4, 14, 12));
        p.drawLine(QPointF(7.7, 4), QPointF(7.7, 16));
        p.drawLine(QPointF(12.3, 4), QPointF(12.3, 16));
    });
}

// Shapes shared by the pictographs of menus, tabs and buttons, on the 20 x 20 canvas
// of a theme icon; all drawn with the current pen.
const QColor kIconWhite("#FEFEFE");

// The common starting state for the page icons: white round-capped pen, no fill. It can be called
// again within a drawing to return to that state after another pen was used.
void outline(QPainter &p, qreal width = 1.5)
{
    p.setPen(line(kIconWhite, width));
    p.setBrush(Qt::NoBrush);
}

// The line stays open and is never filled, so a closed shape has to repeat its first point at the
// end.
void polyline(QPainter &p, std::initializer_list<QPointF> points)
{
    p.drawPolyline(QPolygonF(QList<QPointF>(points)));
}

// Fills with white and no pen, then restores the caller's painter state. Drawings rely on this
// when they go on with lines after a dot, as the list in "tab_general" does on each pass.
void dot(QPainter &p, QPointF centre, qreal radius = 1)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(kIconWhite);
    p.drawEllipse(centre, radius, radius);
    p.restore();
}

// A sheet with a folded top right corner.
void page(QPainter &p, QRectF r)
{
    // The fold takes 30 % of the width, both across and down: a sheet 12 wide that ends at x 16
    // gets its fold at 12.4. The polygon cuts the corner off, and the line after it draws the
    // turned flap.
    const qreal fold = r.width() * 0.3;
    p.drawPolygon(QPolygonF({r.topLeft(), QPointF(r.right() - fold, r.top()), QPointF(r.right(), r.top() + fold),
                             r.bottomRight(), r.bottomLeft()}));
    polyline(p, {QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold),
                 QPointF(r.right(), r.top() + fold)});
}

// One horizontal line per height, with shared ends. An empty list draws nothing.
void textLines(QPainter &p, qreal left, qreal right, std::initializer_list<qreal> ys)
{
    for (qreal y : ys)
        p.drawLine(QPointF(left, y), QPointF(right, y));
}

// A board with a clip at its top.
void clipboard(QPainter &p)
{
    // Takes up a fixed place on the canvas, 4 to 16 across, so what goes onto the board must be
    // placed to suit. The clip straddles the upper edge at 3.5.
    p.drawRoundedRect(QRectF(4, 3.5, 12, 14), 1.5, 1.5);
    p.drawRect(QRectF(7.5, 2, 5, 3));
}

// Size is the tick's full width, and its height is 0.7 of that. With the centre (10, 10.5) and
// size 12 the points are (4, 10.5), (8.2, 14.7) and (16, 6.3).
void check(QPainter &p, QPointF centre, qreal size)
{
    polyline(p, {centre + QPointF(-size * 0.5, 0), centre + QPointF(-size * 0.15, size * 0.35),
                 centre + QPointF(size * 0.5, -size * 0.35)});
}

// The last argument is half the side: 5 around (10, 10) gives strokes from 5 to 15.
void cross(QPainter &p, QPointF centre, qreal half)
{
    p.drawLine(centre + QPointF(-half, -half), centre + QPointF(half, half));
    p.drawLine(centre + QPointF(half, -half), centre + QPointF(-half, half));
}

// Head and shoulders; the head's centre and a size factor (1 fills the canvas).
void person(QPainter &p, QPointF head, qreal s = 1)
{
    // Everything is measured from the head's centre, so a figure can be moved and shrunk as a
    // whole. At factor 1 it needs 5.5 to either side and 11 below: a head at (10, 6.5) puts the
    // shoulders' ends at 4.5 and 15.5, on y 17.5. The brush in use fills both parts.
    p.drawEllipse(head, 3 * s, 3 * s);
    QPainterPath shoulders;
    shoulders.moveTo(head + QPointF(-5.5 * s, 11 * s));
    shoulders.cubicTo(head + QPointF(-5.5 * s, 4.5 * s), head + QPointF(5.5 * s, 4.5 * s),
                      head + QPointF(5.5 * s, 11 * s));
    p.drawPath(shoulders);
}

// The default height suits a body whose lower edge is at about 13.5, as in truck(): wheels of
// radius 1.8 then just overlap it.
void wheels(QPainter &p, std::initializer_list<qreal> xs, qreal y = 15)
{
    for (qreal x : xs)
        p.drawEllipse(QPointF(x, y), 1.8, 1.8);
}

// A tractor with its trailer, facing right.
void truck(QPainter &p)
{
    // The trailer's box and the cab share the edge at x 12. The cab is an open line, since the box
    // already supplies its back.
    p.drawRect(QRectF(2, 5, 10, 8.5));
    polyline(p, {QPointF(12, 8), QPointF(15.5, 8), QPointF(18, 10.8), QPointF(18, 13.5), QPointF(12, 13.5)});
    wheels(p, {5.5, 15});
}

// A trailer alone: box, coupling and landing leg.
void trailer(QPainter &p, qreal y = 4.5)
{
    // The parameter is the top of the box, and the coupling, leg and wheel follow from it. Two
    // icons pass 7.5 instead of 4.5 to gain room above the trailer for a second sign.
    p.drawRect(QRectF(2, y, 13, 8.5));
    p.drawLine(QPointF(15, y + 7), QPointF(18, y + 7));
    p.drawLine(QPointF(6, y + 8.5), QPointF(6, y + 11));
    wheels(p, {11.5}, y + 10.5);
}

// A "$": two bowls and the stroke through them, centred, h high.
void dollar(QPainter &p, QPointF c, qreal h)
{
    // Each bowl is a circle of radius h / 4, one above the other, touching at the centre c. The
    // upper arc goes counterclockwise from 20 degrees by 250 and ends at its lowest point, which
    // is c; the lower one starts at its top, again c, and sweeps the other way. The "S" is
    // therefore one unbroken line.
    const qreal r = h / 4;
    QPainterPath s;
    const QRectF upper(c.x() - r, c.y() - 2 * r, 2 * r, 2 * r);
    const QRectF lower(c.x() - r, c.y(), 2 * r, 2 * r);
    s.arcMoveTo(upper, 20);
    s.arcTo(upper, 20, 250);
    s.arcTo(lower, 90, -250);
    p.drawPath(s);
    // The stroke sticks out by 1.5 at both ends, so the sign is h + 3 high in all: 11 for a height
    // of 8.
    p.drawLine(QPointF(c.x(), c.y() - h / 2 - 1.5), QPointF(c.x(), c.y() + h / 2 + 1.5));
}

// A cog wheel with its hole.
void gear(QPainter &p, QPointF c, qreal outer, int teeth = 8)
{
    QPolygonF rim;
    // Tooth bottoms lie at 72 % of the outer radius and the hole at 30 %. For an outer radius of
    // 7.5 that is 5.4 and 2.25.
    const qreal inner = outer * 0.72;
    const qreal step = 2 * M_PI / teeth;
    for (int i = 0; i < teeth; ++i) {
        const qreal a = i * step;
        // Four points per tooth: up the flank, across the tip, down again. The offsets are parts
        // of one step, so with eight teeth of 45 degrees the foot spans 28.8 degrees and the tip
        // 14.4; the polygon's straight edge to the next tooth forms the gap. The entries need one
        // common type, hence the same kind of pair for each.
        for (const auto &[offset, radius] : {std::pair{-0.32, inner}, std::pair{-0.16, outer}, std::pair{0.16, outer},
                                             std::pair{0.32, inner}})
            rim << c + QPointF(std::cos(a + offset * step) * radius, std::sin(a + offset * step) * radius);
    }
    p.drawPolygon(rim);
    p.drawEllipse(c, outer * 0.3, outer * 0.3);
}

// A spanner from the end of its handle to the centre of its open ring.
void wrench(QPainter &p, QPointF from, QPointF to, qreal radius = 3.2)
{
    QLineF handle(from, to);
    // QLineF measures angles counterclockwise from the right, as QPainterPath arcs do, so the
    // value can be used for the jaw unchanged. It is read before the handle is shortened to end on
    // the ring's edge. The two points must lie further apart than the radius, or no handle is
    // left.
    const qreal angle = handle.angle();
    handle.setLength(handle.length() - radius);
    p.drawLine(handle);
    // The ring opens away from the handle.
    const QRectF head(to.x() - radius, to.y() - radius, 2 * radius, 2 * radius);
    QPainterPath jaw;
    // The arc leaves 80 degrees open, 40 on each side of the handle's direction. For a handle
    // rising at 45 degrees the opening lies between 5 and 85.
    jaw.arcMoveTo(head, angle + 40);
    jaw.arcTo(head, angle + 40, 280);
    p.drawPath(jaw);
}

// The tail hangs 3.5 below the rectangle, so the caller has to leave that much room: a bubble
// ending at 13.5 reaches down to 17.
void bubble(QPainter &p, QRectF r)
{
    p.drawRoundedRect(r, 3, 3);
    polyline(p, {QPointF(r.left() + 3.5, r.bottom()), QPointF(r.left() + 2.5, r.bottom() + 3.5),
                 QPointF(r.left() + 7, r.bottom())});
}

// The flap's point lies at 60 % of the height, below the middle.
void envelope(QPainter &p, QRectF r)
{
    p.drawRect(r);
    polyline(p, {r.topLeft(), QPointF(r.center().x(), r.top() + r.height() * 0.6), r.topRight()});
}

void arrow(QPainter &p, QPointF from, QPointF to, qreal head = 3.5)
{
    p.drawLine(from, to);
    // This line runs from the tip back to the tail. Each wing is a copy of it, cut to the head's
    // length and turned by 40 degrees to one side, so the head fits whatever the arrow's
    // direction. A head of 0 shrinks the wings to the tip and leaves a plain line.
    const QLineF back(to, from);
    for (qreal turn : {-40.0, 40.0}) {
        QLineF wing = back;
        wing.setLength(head);
        wing.setAngle(back.angle() + turn);
        p.drawLine(wing);
    }
}

void circleIcon(QPainter &p)
{
    p.drawEllipse(QPointF(10, 10), 7.5, 7.5);
}

void briefcase(QPainter &p, QRectF r)
{
    p.drawRoundedRect(r, 1.5, 1.5);
    // The handle sits 2.5 above the rectangle, in the middle of its width, so the caller keeps
    // that space free at the top. The strap crosses at 45 % of the height.
    const qreal cx = r.center().x();
    p.drawRect(QRectF(cx - 2.5, r.top() - 2.5, 5, 2.5));
    p.drawLine(QPointF(r.left(), r.top() + r.height() * 0.45), QPointF(r.right(), r.top() + r.height() * 0.45));
}

// The pictographs the pages name on their buttons, tabs and menu entries. The
// style tints every icon in the text colour of its control, so they are drawn
// as white lines like the other theme icons.
void generatePageIcons(Generator &g)
{
    // Wraps a drawing so that outline() runs before it at each density; the drawings below count
    // on this and set a pen or brush just where they differ. The drawing is captured by value, the
    // generator by reference, as there is one result to collect.
    const auto icon = [&g](const char *name, const Drawing &draw) {
        g.themeIcon(QLatin1String(name), [draw](QPainter &p) {
            outline(p);
            draw(p);
        });
    };

    // Buttons of the record pages.
    icon("config", [](QPainter &p) { gear(p, QPointF(10, 10), 7.5); });
    // The thicker pen has to be set inside the drawing, after outline(), because check() and
    // cross() use whatever pen is current.
    icon("approve", [](QPainter &p) { p.setPen(line(kIconWhite, 2)); check(p, QPointF(10, 10.5), 12); });
    icon("close", [](QPainter &p) { p.setPen(line(kIconWhite, 2)); cross(p, QPointF(10, 10), 5); });
    icon("info", [](QPainter &p) {
        circleIcon(p);
        p.drawLine(QPointF(10, 9), QPointF(10, 14));
        dot(p, QPointF(10, 6.3), 1.1);
    });
    // A single column of three dots, unlike the page image of this name, which has two.
    icon("drawer", [](QPainter &p) {
        for (qreal y : {4.5, 10.0, 15.5})
            dot(p, QPointF(10, y), 1.7);
    });
    icon("update", [](QPainter &p) {
        circleIcon(p);
        arrow(p, QPointF(10, 14.5), QPointF(10, 5.5));
    });
    icon("ai", [](QPainter &p) {
        // A four-pointed sparkle and a small one.
        QPainterPath star;
        // The control points lie close to the star's middle at (8, 10), which pulls the sides
        // inwards and leaves four thin points.
        star.moveTo(8, 2.5);
        star.quadTo(8.5, 9, 14.5, 10);
        star.quadTo(8.5, 11, 8, 17.5);
        star.quadTo(7.5, 11, 1.5, 10);
        star.quadTo(7.5, 9, 8, 2.5);
        p.drawPath(star);
        p.drawLine(QPointF(15.5, 2), QPointF(15.5, 6));
        p.drawLine(QPointF(13.5, 4), QPointF(17.5, 4));
    });

    // Tabs of the record pages.
    icon("tab_general", [](QPainter &p) {
        for (qreal y : {5.0, 10.0, 15.0}) {
            dot(p, QPointF(4, y), 1.2);
            p.drawLine(QPointF(7.5, y), QPointF(16.5, y));
        }
    });
    icon("tab_files", [](QPainter &p) {
        // The folder's outline ends on its first point again, as polyline() does not close it.
        polyline(p, {QPointF(2.5, 16), QPointF(2.5, 4), QPointF(7.5, 4), QPointF(9, 6), QPointF(17.5, 6),
                     QPointF(17.5, 16), QPointF(2.5, 16)});
        p.drawLine(QPointF(2.5, 8.5), QPointF(17.5, 8.5));
    });
    icon("tab_photos", [](QPainter &p) {
        p.drawRoundedRect(QRectF(2.5, 3.5, 15, 13), 1.5, 1.5);
        polyline(p, {QPointF(2.5, 14), QPointF(7, 9.5), QPointF(10.5, 13), QPointF(13, 10.5), QPointF(17.5, 15)});
        p.drawEllipse(QPointF(13, 7), 1.5, 1.5);
    });
    icon("tab_charges", [](QPainter &p) {
        // A price tag with a dollar sign.
        p.drawPolygon(QPolygonF({QPointF(2.5, 10), QPointF(9, 3.5), QPointF(17.5, 3.5), QPointF(17.5, 16.5),
                                 QPointF(9, 16.5)}));
        dot(p, QPointF(7, 10), 1.2);
        // At height 8 the sign is 11 high with its stroke, 4.5 to 15.5, and so stays inside the
        // tag, which runs from 3.5 to 16.5.
        dollar(p, QPointF(13, 10), 8);
    });
    icon("tab_comments", [](QPainter &p) {
        bubble(p, QRectF(2.5, 3, 15, 10.5));
        textLines(p, 6, 14, {6.8, 9.8});
    });
    icon("tab_verification", [](QPainter &p) {
        // A magnifier over a check mark.
        p.drawEllipse(QPointF(8.5, 8.5), 5.5, 5.5);
        p.drawLine(QPointF(12.5, 12.5), QPointF(17, 17));
        check(p, QPointF(8.5, 8.8), 5);
    });
    icon("tab_violations", [](QPainter &p) {
        // A warning sign over a list.
        p.drawPolygon(QPolygonF({QPointF(7, 2.5), QPointF(12, 11), QPointF(2, 11)}));
        p.drawLine(QPointF(7, 5.5), QPointF(7, 8));
        textLines(p, 12.5, 17.5, {4.5, 8.5});
        textLines(p, 2.5, 17.5, {14.5});
    });
    icon("tab_cross_reference", [](QPainter &p) {
        // Two boxes joined by arrows both ways.
        p.drawRect(QRectF(2.5, 2.5, 6, 6));
        p.drawRect(QRectF(11.5, 11.5, 6, 6));
        p.drawLine(QPointF(8.5, 11.5), QPointF(11.5, 8.5));
        polyline(p, {QPointF(9, 8.5), QPointF(11.5, 8.5), QPointF(11.5, 11)});
        polyline(p, {QPointF(11, 11.5), QPointF(8.5, 11.5), QPointF(8.5, 9)});
    });
    icon("tab_log", [](QPainter &p) {
        // A clock beside the lines of a list.
        p.drawEllipse(QPointF(6.5, 6.5), 4, 4);
        polyline(p, {QPointF(6.5, 4.5), QPointF(6.5, 6.5), QPointF(8, 7.5)});
        textLines(p, 12.5, 17.5, {5.5});
        textLines(p, 2.5, 17.5, {13, 16.5});
    });
    icon("log", [](QPainter &p) {
        // A page of lines with its corner turned.
        p.drawPolygon(QPolygonF({QPointF(4, 2.5), QPointF(12.5, 2.5), QPointF(16, 6), QPointF(16, 17.5),
                                 QPointF(4, 17.5)}));
        polyline(p, {QPointF(12.5, 2.5), QPointF(12.5, 6), QPointF(16, 6)});
        textLines(p, 6.5, 13.5, {9, 11.8, 14.6});
    });
    icon("pmi", [](QPainter &p) {
        // A signed sheet: the confirmation of a rate and the bill of a load.
        p.drawRect(QRectF(3.5, 2.5, 13, 15));
        textLines(p, 6, 14, {5.5, 8.3, 11.1});
        polyline(p, {QPointF(6, 15), QPointF(8, 13.5), QPointF(9.5, 15), QPointF(11.5, 13.5), QPointF(14, 15)});
    });
    icon("tab_cargo_dimensions", [](QPainter &p) {
        // A box with the arrows of its length and height.
        p.drawRect(QRectF(6.5, 2.5, 11, 11));
        p.drawLine(QPointF(6.5, 16.5), QPointF(17.5, 16.5));
        polyline(p, {QPointF(8.5, 15), QPointF(6.5, 16.5), QPointF(8.5, 18)});
        polyline(p, {QPointF(15.5, 15), QPointF(17.5, 16.5), QPointF(15.5, 18)});
        p.drawLine(QPointF(3, 2.5), QPointF(3, 13.5));
        polyline(p, {QPointF(1.5, 4.5), QPointF(3, 2.5), QPointF(4.5, 4.5)});
        polyline(p, {QPointF(1.5, 11.5), QPointF(3, 13.5), QPointF(4.5, 11.5)});
    });
    icon("tab_maintenances", [](QPainter &p) {
        // A spanner over the lines of a work list.
        textLines(p, 2.5, 9.5, {4.5, 8, 11.5});
        p.drawLine(QPointF(7.5, 17), QPointF(13.5, 11));
        p.drawEllipse(QPointF(15, 9.5), 2.5, 2.5);
        p.drawEllipse(QPointF(7, 17.5), 1, 1);
    });
    icon("widgets", [](QPainter &p) {
        // Four tiles of a dashboard.
        p.drawRoundedRect(QRectF(2.5, 2.5, 6.5, 6.5), 1, 1);
        p.drawRoundedRect(QRectF(11, 2.5, 6.5, 6.5), 1, 1);
        p.drawRoundedRect(QRectF(2.5, 11, 6.5, 6.5), 1, 1);
        p.drawRoundedRect(QRectF(11, 11, 6.5, 6.5), 1, 1);
    });
    icon("highlighting", [](QPainter &p) {
        // A marker drawing a line.
        p.drawPolygon(QPolygonF({QPointF(11, 3), QPointF(16, 8), QPointF(9, 15), QPointF(4, 10)}));
        polyline(p, {QPointF(4, 10), QPointF(2.5, 15.5), QPointF(9, 15)});
        p.drawLine(QPointF(2.5, 17.5), QPointF(17.5, 17.5));
    });
    icon("tab_express_codes", [](QPainter &p) {
        // A cheque with its code line and a bolt.
        p.drawRoundedRect(QRectF(2, 5, 16, 10), 1.5, 1.5);
        textLines(p, 4.5, 10, {9, 12});
        p.drawPolygon(QPolygonF({QPointF(14.5, 6.5), QPointF(12, 10.3), QPointF(14, 10.3), QPointF(13.3, 13.5),
                                 QPointF(16, 9.5), QPointF(14, 9.5)}));
    });
    icon("tab_fuel_card_transactions", [](QPainter &p) {
        // A card with its stripe and a fuel drop.
        p.drawRoundedRect(QRectF(2, 4.5, 16, 11), 1.5, 1.5);
        p.drawLine(QPointF(2, 8), QPointF(18, 8));
        QPainterPath drop;
        drop.moveTo(13.5, 9.5);
        // The two curves mirror each other about x 13.5 and meet at the tip and at the bottom,
        // which closes the drop.
        drop.cubicTo(15.5, 12, 15.8, 13.5, 13.5, 14);
        drop.cubicTo(11.2, 13.5, 11.5, 12, 13.5, 9.5);
        p.drawPath(drop);
        textLines(p, 4.5, 9, {12.5});
    });
    icon("pto", [](QPainter &p) {
        // A calendar sheet with the sun on it: a day off.
        p.drawRoundedRect(QRectF(2.5, 4, 15, 13.5), 1.5, 1.5);
        p.drawLine(QPointF(6.5, 2), QPointF(6.5, 5.5));
        p.drawLine(QPointF(13.5, 2), QPointF(13.5, 5.5));
        p.drawEllipse(QPointF(10, 11.5), 2.2, 2.2);
        // Eight short rays around the sun, from 3.4 to 4.4 away from its centre; the disc's radius
        // of 2.2 keeps them apart from it.
        for (int i = 0; i < 8; ++i) {
            const qreal a = i * M_PI / 4;
            p.drawLine(QPointF(10 + 3.4 * std::cos(a), 11.5 + 3.4 * std::sin(a)),
                       QPointF(10 + 4.4 * std::cos(a), 11.5 + 4.4 * std::sin(a)));
        }
    });
    icon("inventory", [](QPainter &p) {
        // Three boxes stacked.
        p.drawRect(QRectF(2.5, 10.5, 7, 7));
        p.drawRect(QRectF(10.5, 10.5, 7, 7));
        p.drawRect(QRectF(6.5, 3, 7, 7.5));
        // The tape across each lid.
        for (const QPointF top : {QPointF(6, 10.5), QPointF(14, 10.5), QPointF(10, 3)})
            p.drawLine(top, top + QPointF(0, 2));
    });
    icon("odometer", [](QPainter &p) {
        // A dial with its ticks, the needle and the mileage window below.
        QPainterPath dial;
        dial.arcMoveTo(QRectF(2.5, 3, 15, 15), 200);
        // Clockwise from 200 degrees by 220, over the top to -20.
        dial.arcTo(QRectF(2.5, 3, 15, 15), 200, -220);
        p.drawPath(dial);
        for (int i = 0; i <= 4; ++i) {
            // Five ticks, 55 degrees apart, at 200, 145, 90, 35 and -20, so the first and last
            // match the ends of the dial. The sine is subtracted below because y grows downwards
            // on the canvas while the angle counts upwards.
            const qreal a = (200 - i * 55) * M_PI / 180;
            p.drawLine(QPointF(10 + 5.2 * std::cos(a), 10.5 - 5.2 * std::sin(a)),
                       QPointF(10 + 6.5 * std::cos(a), 10.5 - 6.5 * std::sin(a)));
        }
        p.drawLine(QPointF(10, 10.5), QPointF(13.5, 6.5));
        dot(p, QPointF(10, 10.5), 1);
        p.drawRect(QRectF(6.5, 13.5, 7, 3.5));
    });
    // The order page's tabs.
    icon("tab_stops", [](QPainter &p) {
        // A route: two pins joined by a dashed road.
        p.drawEllipse(QPointF(5, 5), 2.5, 2.5);
        p.drawEllipse(QPointF(15, 15), 2.5, 2.5);
        polyline(p, {QPointF(5, 7.5), QPointF(5, 12), QPointF(12.5, 12), QPointF(12.5, 15)});
        dot(p, QPointF(15, 15), 0.8);
    });
    icon("tab_ltl", [](QPainter &p) {
        // Three small parcels sharing one trailer floor.
        p.drawRect(QRectF(2.5, 9.5, 5, 5));
        p.drawRect(QRectF(8.5, 6.5, 4.5, 8));
        p.drawRect(QRectF(14, 10.5, 3.5, 4));
        p.drawLine(QPointF(1.5, 16.5), QPointF(18.5, 16.5));
    });
    icon("extra_pay", [](QPainter &p) {
        // A coin with a plus beside it.
        p.drawEllipse(QPointF(8, 11), 5.5, 5.5);
        dollar(p, QPointF(8, 11), 6.5);
        p.drawLine(QPointF(15.5, 2.5), QPointF(15.5, 7.5));
        p.drawLine(QPointF(13, 5), QPointF(18, 5));
    });
    icon("tab_billing", [](QPainter &p) {
        // An address label over a second, hidden one.
        p.drawRect(QRectF(5.5, 2.5, 12, 9));
        polyline(p, {QPointF(5.5, 6), QPointF(2.5, 6), QPointF(2.5, 17.5), QPointF(14.5, 17.5), QPointF(14.5, 11.5)});
        textLines(p, 8, 15, {5.5, 8.5});
    });
    icon("tab_bids", [](QPainter &p) {
        // A gavel over its block.
        p.save();
        // The head and its handle are drawn around their own origin and turned together; the
        // restore brings the level canvas back for the block.
        p.translate(9, 8);
        p.rotate(-40);
        p.drawRoundedRect(QRectF(-4.5, -2.5, 9, 5), 1, 1);
        p.drawLine(QPointF(0, 2.5), QPointF(0, 9));
        p.restore();
        p.drawLine(QPointF(9.5, 17.5), QPointF(17.5, 17.5));
    });
    icon("tab_orders", [](QPainter &p) {
        // A clipboard of orders: its clip and three lines.
        p.drawRect(QRectF(4.5, 3.5, 11, 14));
        p.drawRect(QRectF(7.5, 2, 5, 3));
        textLines(p, 7, 13, {8.5, 11.5, 14.5});
    });
    icon("tab_movements", [](QPainter &p) {
        // A leg between two points, with its direction.
        dot(p, QPointF(3.5, 15.5), 1.6);
        p.drawEllipse(QPointF(16, 4.5), 2, 2);
        arrow(p, QPointF(5, 14), QPointF(14, 6));
    });
    icon("print", [](QPainter &p) {
        // A printer with its paper.
        p.drawRect(QRectF(2.5, 7.5, 15, 7));
        polyline(p, {QPointF(5.5, 7.5), QPointF(5.5, 2.5), QPointF(14.5, 2.5), QPointF(14.5, 7.5)});
        p.drawRect(QRectF(5.5, 12, 9, 5.5));
    });

    // Assets.
    icon("driver", [](QPainter &p) {
        person(p, QPointF(10, 7.5));
        // A cap: its crown over the head and its peak.
        p.setBrush(kIconWhite);
        // The upper half of a circle of radius 3.4, slightly larger than the head's 3, closed by a
        // chord at y 7.4. The peak continues that chord to the right, past the face.
        p.drawChord(QRectF(6.6, 4, 6.8, 6.8), 0, 180 * 16);
        p.drawLine(QPointF(6.6, 7.4), QPointF(15.8, 7.4));
    });
    icon("user", [](QPainter &p) { person(p, QPointF(10, 6.5)); });
    icon("driver_group", [](QPainter &p) {
        // At 0.8 each figure is 8.8 wide. Placed 7 apart, their shoulders overlap and they still
        // fit the canvas.
        person(p, QPointF(6.5, 7), 0.8);
        person(p, QPointF(13.5, 7), 0.8);
    });
    icon("truck", [](QPainter &p) { truck(p); });
    icon("trailer", [](QPainter &p) { trailer(p); });
    icon("carrier", [](QPainter &p) {
        // A van: one body with a sloped front.
        polyline(p, {QPointF(2, 13.5), QPointF(2, 5), QPointF(12.5, 5), QPointF(15.5, 9), QPointF(18, 10),
                     QPointF(18, 13.5), QPointF(2, 13.5)});
        p.drawLine(QPointF(12.5, 5), QPointF(12.5, 9));
        p.drawLine(QPointF(12.5, 9), QPointF(15.5, 9));
        wheels(p, {5.5, 14.5});
    });
    icon("fuel_card_transaction", [](QPainter &p) {
        // A fuel pump with its hose.
        p.drawRect(QRectF(3.5, 3, 8, 14));
        p.drawRect(QRectF(5.5, 5, 4, 3.5));
        polyline(p, {QPointF(11.5, 8), QPointF(14.5, 8), QPointF(14.5, 14.5), QPointF(16.5, 14.5),
                     QPointF(16.5, 6.5), QPointF(14.5, 4.5)});
        p.drawLine(QPointF(2, 17), QPointF(13, 17));
    });
    icon("toll", [](QPainter &p) {
        // A barrier: post and striped arm.
        p.drawLine(QPointF(4, 17), QPointF(4, 6));
        p.drawLine(QPointF(2, 17), QPointF(6, 17));
        p.drawRoundedRect(QRectF(4, 6, 14, 3.5), 1, 1);
        for (qreal x : {8.0, 12.0, 16.0})
            p.drawLine(QPointF(x, 6), QPointF(x - 2, 9.5));
    });
    icon("vendor", [](QPainter &p) {
        // A shop front under an awning.
        polyline(p, {QPointF(2.5, 7), QPointF(4, 3), QPointF(16, 3), QPointF(17.5, 7), QPointF(2.5, 7)});
        // These lines divide the upper part into quarters of its lower width: 15 pixels from 2.5
        // make steps of 3.75.
        for (qreal x : {6.25, 10.0, 13.75})
            p.drawLine(QPointF(x, 3), QPointF(x, 7));
        polyline(p, {QPointF(4, 7), QPointF(4, 17), QPointF(16, 17), QPointF(16, 7)});
        p.drawRect(QRectF(7.5, 11, 5, 6));
    });

    // Operation.
    icon("order", [](QPainter &p) {
        page(p, QRectF(4, 2.5, 12, 15));
        textLines(p, 7, 13, {8.5, 11.5, 14.5});
    });
    icon("order_group", [](QPainter &p) {
        page(p, QRectF(6, 2, 11, 13.5));
        // The sheet behind shows as an open line that starts on the front sheet's left edge and
        // ends on its lower edge. Nothing is filled here, so hidden parts have to be left out
        // rather than painted over.
        polyline(p, {QPointF(6, 5), QPointF(3, 5), QPointF(3, 18), QPointF(13, 18), QPointF(13, 15.5)});
        textLines(p, 8.5, 14, {8.5, 11.5});
    });
    icon("planning", [](QPainter &p) {
        p.drawRoundedRect(QRectF(2.5, 4, 15, 13.5), 1.5, 1.5);
        p.drawLine(QPointF(2.5, 8), QPointF(17.5, 8));
        p.drawLine(QPointF(6.5, 2), QPointF(6.5, 5.5));
        p.drawLine(QPointF(13.5, 2), QPointF(13.5, 5.5));
        check(p, QPointF(10, 12.8), 6);
    });
    icon("location", [](QPainter &p) {
        QPainterPath pin;
        pin.moveTo(10, 18);
        pin.cubicTo(6.5, 14, 4.5, 11, 4.5, 8);
        // As in the page image of the pin, the arc begins where the curve before it ends, at (4.5,
        // 8), and goes over the top to (15.5, 8).
        pin.arcTo(QRectF(4.5, 2.5, 11, 11), 180, -180);
        pin.cubicTo(15.5, 11, 13.5, 14, 10, 18);
        p.drawPath(pin);
        p.drawEllipse(QPointF(10, 8), 2, 2);
    });
    icon("trailer_pool", [](QPainter &p) {
        // A trailer standing under a place mark.
        trailer(p, 7.5);
        p.drawEllipse(QPointF(16.5, 3.8), 2.2, 2.2);
        p.drawLine(QPointF(16.5, 6), QPointF(16.5, 10));
    });
    icon("customer", [](QPainter &p) { briefcase(p, QRectF(2.5, 6.5, 15, 10.5)); });
    icon("customer_group", [](QPainter &p) {
        briefcase(p, QRectF(6, 5, 11.5, 8.5));
        polyline(p, {QPointF(6, 9), QPointF(2.5, 9), QPointF(2.5, 17.5), QPointF(14, 17.5), QPointF(14, 13.5)});
    });
    icon("transition_orders", [](QPainter &p) {
        arrow(p, QPointF(3, 7), QPointF(17, 7));
        arrow(p, QPointF(17, 13), QPointF(3, 13));
    });

    // Safety.
    icon("ticket", [](QPainter &p) {
        QPainterPath stub;
        stub.moveTo(2.5, 5);
        stub.lineTo(17.5, 5);
        stub.lineTo(17.5, 8);
        // A half circle around the middle of the edge at (17.5, 10), run counterclockwise from top
        // to bottom, so that it bites into the ticket. The left notch does the same from bottom to
        // top, which keeps the outline going one way round.
        stub.arcTo(QRectF(15.5, 8, 4, 4), 90, 180);
        stub.lineTo(17.5, 15);
        stub.lineTo(2.5, 15);
        stub.lineTo(2.5, 12);
        stub.arcTo(QRectF(0.5, 8, 4, 4), -90, 180);
        stub.closeSubpath();
        p.drawPath(stub);
        p.setPen(QPen(kIconWhite, 1.2, Qt::DotLine));
        p.drawLine(QPointF(13, 6.5), QPointF(13, 13.5));
    });
    icon("accident", [](QPainter &p) {
        p.drawPolygon(QPolygonF({QPointF(10, 2.5), QPointF(18, 16.5), QPointF(2, 16.5)}));
        p.drawLine(QPointF(10, 7.5), QPointF(10, 11.5));
        dot(p, QPointF(10, 14), 1);
    });
    icon("claim", [](QPainter &p) {
        page(p, QRectF(4, 2.5, 12, 15));
        p.drawLine(QPointF(10, 7), QPointF(10, 11.5));
        dot(p, QPointF(10, 14.3), 1);
    });
    icon("inspection", [](QPainter &p) {
        clipboard(p);
        check(p, QPointF(10, 11), 6);
    });
    icon("vehicle_inspection", [](QPainter &p) {
        // A tyre with its rim and spokes.
        circleIcon(p);
        p.drawEllipse(QPointF(10, 10), 3.5, 3.5);
        for (int i = 0; i < 5; ++i) {
            // Five spokes, 72 degrees apart. Taking off a quarter turn puts the first one straight
            // up. They run from the rim at 3.5 to the tyre's edge at 7.5.
            const qreal a = i * 2 * M_PI / 5 - M_PI / 2;
            p.drawLine(QPointF(10 + 3.5 * std::cos(a), 10 + 3.5 * std::sin(a)),
                       QPointF(10 + 7.5 * std::cos(a), 10 + 7.5 * std::sin(a)));
        }
    });
    // A handle rising at 45 degrees; the jaw opens to the upper right.
    icon("maintenance", [](QPainter &p) { wrench(p, QPointF(3.5, 16.5), QPointF(13, 7), 4); });

    // Accounting.
    icon("accounting", [](QPainter &p) {
        page(p, QRectF(4, 2.5, 12, 15));
        dollar(p, QPointF(10, 11), 6.5);
    });
    // The invoicing page's status moves.
    icon("invoice", [](QPainter &p) {
        page(p, QRectF(4, 2.5, 12, 15));
        textLines(p, 6.5, 10, {6.5});
        dollar(p, QPointF(10, 12), 5.5);
    });
    icon("complete", [](QPainter &p) {
        circleIcon(p);
        p.setPen(line(kIconWhite, 1.8));
        check(p, QPointF(10, 10.3), 8);
    });
    icon("roll_back", [](QPainter &p) {
        // An arrow turning back to the left.
        QPainterPath turn;
        // The path starts at the arrow's tip at (5, 8), where the head is added afterwards, and
        // ends at the tail.
        turn.moveTo(5, 8);
        turn.lineTo(12, 8);
        turn.cubicTo(18, 8, 18, 16.5, 12, 16.5);
        turn.lineTo(7, 16.5);
        p.drawPath(turn);
        polyline(p, {QPointF(8.5, 4.5), QPointF(5, 8), QPointF(8.5, 11.5)});
    });
    icon("insurance", [](QPainter &p) {
        // A shield with a check mark.
        QPainterPath shield;
        shield.moveTo(10, 2);
        shield.lineTo(16.5, 4.5);
        shield.quadTo(16.5, 14, 10, 18);
        shield.quadTo(3.5, 14, 3.5, 4.5);
        shield.closeSubpath();
        p.drawPath(shield);
        check(p, QPointF(10, 9.8), 5);
    });
    icon("settlement", [](QPainter &p) {
        // A bank note.
        p.drawRect(QRectF(2, 5, 16, 10));
        p.drawEllipse(QPointF(10, 10), 2.5, 2.5);
        dot(p, QPointF(5, 10), 0.9);
        dot(p, QPointF(15, 10), 0.9);
    });
    icon("deductions", [](QPainter &p) {
        dollar(p, QPointF(8, 10.5), 9);
        p.drawLine(QPointF(13.5, 5), QPointF(18, 5));
    });
    icon("charges", [](QPainter &p) {
        circleIcon(p);
        dollar(p, QPointF(10, 10), 7);
    });
    icon("express_code", [](QPainter &p) {
        p.drawPolygon(QPolygonF({QPointF(11.5, 2), QPointF(4.5, 11.5), QPointF(9.5, 11.5), QPointF(8.5, 18),
                                 QPointF(15.5, 8.5), QPointF(10.5, 8.5)}));
    });
    icon("account", [](QPainter &p) {
        // A bank: pediment, columns and base.
        p.drawPolygon(QPolygonF({QPointF(2.5, 7), QPointF(10, 2.5), QPointF(17.5, 7)}));
        for (qreal x : {5.0, 8.3, 11.7, 15.0})
            p.drawLine(QPointF(x, 9), QPointF(x, 14.5));
        p.drawLine(QPointF(2.5, 17), QPointF(17.5, 17));
    });
    icon("quickbooks", [](QPainter &p) {
        // "qb" in a ring.
        circleIcon(p);
        p.drawEllipse(QPointF(7.5, 10), 2, 2);
        p.drawLine(QPointF(9.5, 8), QPointF(9.5, 14.5));
        p.drawEllipse(QPointF(12.5, 10), 2, 2);
        p.drawLine(QPointF(10.5, 5.5), QPointF(10.5, 12));
    });

    // Reports.
    icon("trucks_report", [](QPainter &p) {
        polyline(p, {QPointF(3, 2.5), QPointF(3, 17), QPointF(17.5, 17)});
        // The second number is the bar's top edge. The bars stand on the axis at y 17, so tops of
        // 11, 6 and 9 make them 6, 11 and 8 high.
        for (const auto &[x, top] : {std::pair{6.5, 11.0}, std::pair{10.5, 6.0}, std::pair{14.5, 9.0}})
            p.drawRect(QRectF(x - 1.2, top, 2.4, 17 - top));
    });
    icon("dispatch_report", [](QPainter &p) {
        page(p, QRectF(2.5, 2.5, 11, 15));
        arrow(p, QPointF(8, 10), QPointF(18, 10), 3);
    });
    icon("released_trailers_report", [](QPainter &p) {
        // An open padlock.
        p.drawRoundedRect(QRectF(4, 9, 12, 8.5), 1.5, 1.5);
        QPainterPath shackle;
        shackle.moveTo(7, 9);
        shackle.lineTo(7, 5.5);
        // The shackle comes up from the body on the left and ends at (13, 5), well above the
        // body's top at 9. That free end is what shows the lock as open.
        shackle.arcTo(QRectF(7, 2, 6, 6), 180, -180);
        p.drawPath(shackle);
        dot(p, QPointF(10, 13), 1.2);
    });
    icon("drop_trailer_report", [](QPainter &p) {
        trailer(p, 7.5);
        arrow(p, QPointF(8.5, 1), QPointF(8.5, 5.5), 2.5);
    });
    icon("ifta", [](QPainter &p) {
        // A folded map.
        p.drawPolygon(QPolygonF({QPointF(2, 5), QPointF(7, 3), QPointF(13, 5), QPointF(18, 3), QPointF(18, 15),
                                 QPointF(13, 17), QPointF(7, 15), QPointF(2, 17)}));
        p.drawLine(QPointF(7, 3), QPointF(7, 15));
        p.drawLine(QPointF(13, 5), QPointF(13, 17));
    });
    icon("movement_history", [](QPainter &p) {
        // A route from a start point to a flag.
        p.drawEllipse(QPointF(4.5, 15.5), 2, 2);
        QPainterPath route;
        route.moveTo(6.5, 15.5);
        route.cubicTo(12, 15.5, 6, 8, 14, 8);
        // Flat caps keep the gaps of the dashed line clear, as round ones would lengthen each dash
        // at both ends. outline() then puts the solid pen back for the flag.
        p.setPen(QPen(kIconWhite, 1.5, Qt::DashLine, Qt::FlatCap));
        p.drawPath(route);
        outline(p);
        polyline(p, {QPointF(14, 13), QPointF(14, 2.5), QPointF(18, 4.25), QPointF(14, 6)});
    });
    icon("mileage-report", [](QPainter &p) {
        // A speedometer.
        p.drawArc(QRectF(2.5, 4, 15, 15), -30 * 16, 240 * 16);
        // Head length 0 makes this a plain needle; the dot drawn next covers its pivot.
        arrow(p, QPointF(10, 11.5), QPointF(14, 7.5), 0);
        dot(p, QPointF(10, 11.5), 1.3);
        // The same centre and angles as the arc above, which runs from -30 to 210 degrees, so the
        // ticks reach its two ends.
        for (qreal a : {210.0, 150.0, 90.0, 30.0, -30.0}) {
            const qreal r = qDegreesToRadians(a);
            p.drawLine(QPointF(10 + 5.5 * std::cos(r), 11.5 - 5.5 * std::sin(r)),
                       QPointF(10 + 7 * std::cos(r), 11.5 - 7 * std::sin(r)));
        }
    });

    // Shop.
    icon("parts", [](QPainter &p) {
        // A nut.
        QPolygonF hexagon;
        // Six corners 60 degrees apart, the first at the right, so the nut stands on a flat side.
        for (int i = 0; i < 6; ++i)
            hexagon << QPointF(10 + 7.5 * std::cos(i * M_PI / 3), 10 + 7.5 * std::sin(i * M_PI / 3));
        p.drawPolygon(hexagon);
        p.drawEllipse(QPointF(10, 10), 3, 3);
    });
    icon("services", [](QPainter &p) {
        // A tool box.
        p.drawRoundedRect(QRectF(2, 7, 16, 10), 1.5, 1.5);
        polyline(p, {QPointF(7, 7), QPointF(7, 4), QPointF(13, 4), QPointF(13, 7)});
        p.drawLine(QPointF(2, 11), QPointF(18, 11));
        p.drawRect(QRectF(8.5, 10, 3, 2.5));
    });
    icon("warehouse", [](QPainter &p) {
        polyline(p, {QPointF(2.5, 17.5), QPointF(2.5, 7), QPointF(10, 2.5), QPointF(17.5, 7), QPointF(17.5, 17.5)});
        polyline(p, {QPointF(6, 17.5), QPointF(6, 10), QPointF(14, 10), QPointF(14, 17.5)});
        textLines(p, 6, 14, {12.5, 15});
    });
    icon("stock_order", [](QPainter &p) {
        // A cart.
        polyline(p, {QPointF(1.5, 3.5), QPointF(4, 3.5), QPointF(6, 13), QPointF(15.5, 13), QPointF(17.5, 6),
                     QPointF(4.8, 6)});
        p.drawEllipse(QPointF(7, 16), 1.4, 1.4);
        p.drawEllipse(QPointF(14.5, 16), 1.4, 1.4);
    });
    icon("work_order", [](QPainter &p) {
        clipboard(p);
        // The smaller radius keeps the spanner's head within the board; the handle is shortened by
        // it as well.
        wrench(p, QPointF(7, 15), QPointF(12, 10), 2.5);
    });
    icon("multipoint_inspection", [](QPainter &p) {
        clipboard(p);
        for (qreal y : {8.0, 11.5, 15.0}) {
            dot(p, QPointF(7, y), 0.9);
            p.drawLine(QPointF(9, y), QPointF(13.5, y));
        }
    });

    // Tools, messaging and help.
    icon("calc", [](QPainter &p) {
        p.drawRoundedRect(QRectF(4, 2, 12, 16), 1.5, 1.5);
        p.drawRect(QRectF(6.5, 4.5, 7, 3));
        for (qreal y : {10.5, 13.0, 15.5})
            for (qreal x : {7.0, 10.0, 13.0})
                dot(p, QPointF(x, y), 0.9);
    });
    icon("change_log", [](QPainter &p) {
        // A clock with the hand of the past.
        p.drawArc(QRectF(2.5, 2.5, 15, 15), 200 * 16, -310 * 16);
        arrow(p, QPointF(2.5, 6), QPointF(3.3, 10.5), 3);
        polyline(p, {QPointF(10, 6), QPointF(10, 10), QPointF(13, 12)});
    });
    icon("scanner", [](QPainter &p) {
        // The corners of a scanned sheet and the light across it.
        for (const auto &[x, y, dx, dy] : {std::tuple{3.0, 3.0, 1, 1}, std::tuple{17.0, 3.0, -1, 1},
                                           std::tuple{3.0, 17.0, 1, -1}, std::tuple{17.0, 17.0, -1, -1}})
            polyline(p, {QPointF(x, y + 4 * dy), QPointF(x, y), QPointF(x + 4 * dx, y)});
        p.drawLine(QPointF(2, 10), QPointF(18, 10));
    });
    icon("send_sms", [](QPainter &p) {
        bubble(p, QRectF(2.5, 3, 15, 10.5));
        // The height of 8.25 is the middle of the bubble without its tail.
        for (qreal x : {6.5, 10.0, 13.5})
            dot(p, QPointF(x, 8.25), 1.1);
    });
    icon("send_email", [](QPainter &p) {
        envelope(p, QRectF(2, 5, 12.5, 10));
        arrow(p, QPointF(12.5, 15.5), QPointF(18.5, 15.5), 2.5);
    });
    icon("send", [](QPainter &p) {
        // A paper plane.
        p.drawPolygon(QPolygonF({QPointF(2.5, 9), QPointF(17.5, 3), QPointF(12.5, 17), QPointF(9.5, 11)}));
        p.drawLine(QPointF(9.5, 11), QPointF(17.5, 3));
    });
    icon("copy", [](QPainter &p) {
        // Two sheets, one over the other.
        p.drawRoundedRect(QRectF(3, 2.5, 10, 12), 1, 1);
        p.drawRoundedRect(QRectF(7, 5.5, 10, 12), 1, 1);
    });
    icon("dispatch", [](QPainter &p) {
        // A load leaving: a box with an arrow out of it.
        p.drawRect(QRectF(2.5, 6.5, 9, 9));
        arrow(p, QPointF(8, 11), QPointF(18, 11), 3);
    });
    icon("hold", [](QPainter &p) {
        // Two bars of a pause in a ring.
        p.drawEllipse(QRectF(2.5, 2.5, 15, 15));
        p.drawLine(QPointF(8, 6.5), QPointF(8, 13.5));
        p.drawLine(QPointF(12, 6.5), QPointF(12, 13.5));
    });
    // A row moved up or down a list.
    icon("up", [](QPainter &p) { arrow(p, QPointF(10, 17), QPointF(10, 3), 4.5); });
    icon("down", [](QPainter &p) { arrow(p, QPointF(10, 3), QPointF(10, 17), 4.5); });
    icon("void", [](QPainter &p) {
        // A ring struck through.
        p.drawEllipse(QRectF(2.5, 2.5, 15, 15));
        // The ends lie 4.8 from the centre each way, about 6.8 along the diagonal, and so stop
        // just inside the ring of radius 7.5.
        p.drawLine(QPointF(5.2, 14.8), QPointF(14.8, 5.2));
    });
    icon("eld", [](QPainter &p) {
        // A logging device: its screen shows the duty graph.
        p.drawRoundedRect(QRectF(2.5, 3.5, 15, 12), 1.5, 1.5);
        polyline(p, {QPointF(5, 11.5), QPointF(7.5, 11.5), QPointF(7.5, 7.5), QPointF(11.5, 7.5), QPointF(11.5, 10),
                     QPointF(15, 10)});
        p.drawLine(QPointF(7, 18), QPointF(13, 18));
    });
    icon("terms_and_condition", [](QPainter &p) {
        page(p, QRectF(4, 2.5, 12, 15));
        textLines(p, 7, 13, {7.5, 10});
        check(p, QPointF(10, 13.5), 4.5);
    });
    icon("privacy_policy", [](QPainter &p) {
        // A shield with a keyhole.
        QPainterPath shield;
        shield.moveTo(10, 2);
        shield.lineTo(16.5, 4.5);
        // Cubic sides make this shield fuller than the one of "insurance", although both share
        // their upper edge.
        shield.cubicTo(16.5, 11, 14, 15.5, 10, 18);
        shield.cubicTo(6, 15.5, 3.5, 11, 3.5, 4.5);
        shield.closeSubpath();
        p.drawPath(shield);
        dot(p, QPointF(10, 8.5), 1.6);
        p.drawLine(QPointF(10, 9.5), QPointF(10, 12.5));
    });
}

} // namespace

// Exit codes: 0 when the files were written, 1 when at least one could not be, 2 for a wrong
// number of arguments. The calling build step can tell a failure by them.
int main(int argc, char *argv[])
{
    // Painting shapes into a QImage needs no window system, so the core application object is
    // enough and the program runs without a display. Drawing text would need a QGuiApplication.
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The program's own name counts as the first argument, so two entries mean one folder.
    if (args.size() != 2) {
        QTextStream(stderr) << "usage: tms-imagegen <output folder>\n";
        return 2;
    }
    // A relative folder is taken from the current directory. The absolute form has no closing
    // slash, which suits the folders that are appended to it.
    Generator generator(QDir(args.at(1)).absolutePath());
    // The order of these calls does not affect the pictures. Several of them write into the same
    // folders, though, and a name used twice in one folder would overwrite the earlier file
    // without a message, so check a new name against the others.
    generateMandatory(generator);
    generateButtons(generator);
    generateCheckBoxAndTabs(generator);
    generateImages(generator);
    generateProgramImages(generator);
    generateThemeIcons(generator);
    generateTableIcons(generator);
    generatePageIcons(generator);
    return generator.ok() ? 0 : 1;
}
