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

#include <functional>

namespace {

constexpr int kScales[] = {1, 2, 3, 4};

QString scaledName(const QString &base, const QString &extension, int scale)
{
    return scale == 1 ? base + extension : QStringLiteral("%1@%2x%3").arg(base).arg(scale).arg(extension);
}

bool save(const QImage &image, const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (image.save(path, "PNG"))
        return true;
    QTextStream(stderr) << "tms-imagegen: cannot write " << path << '\n';
    return false;
}

// The look of one state of a framed background.
struct Look
{
    QColor fill;
    QColor frame;
    qreal radius = 3;
};

// A nine-patch image: the picture inside a 1-pixel border whose black marks give
// the stretchable band (top, left) and the content area (bottom, right).
QImage ninePatch(QSize size, const Look &look, QMargins padding, int scale)
{
    const QSize inner = size * scale;
    QImage image(inner + QSize(2, 2), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal half = scale / 2.0;
    const QRectF body = QRectF(1, 1, inner.width(), inner.height()).adjusted(half, half, -half, -half);
    painter.setPen(look.frame.isValid() ? QPen(look.frame, scale) : QPen(Qt::NoPen));
    painter.setBrush(look.fill);
    painter.drawRoundedRect(body, look.radius * scale, look.radius * scale);
    painter.end();

    const int corner = int(std::ceil(look.radius + 1)) * scale;
    const QRgb black = qRgba(0, 0, 0, 255);
    for (int x = 1 + corner; x <= inner.width() - corner; ++x)
        image.setPixel(x, 0, black);
    for (int y = 1 + corner; y <= inner.height() - corner; ++y)
        image.setPixel(0, y, black);
    for (int x = 1 + padding.left() * scale; x <= inner.width() - padding.right() * scale; ++x)
        image.setPixel(x, inner.height() + 1, black);
    for (int y = 1 + padding.top() * scale; y <= inner.height() - padding.bottom() * scale; ++y)
        image.setPixel(inner.width() + 1, y, black);
    return image;
}

// A plain picture drawn on a logical canvas of the given size.
using Drawing = std::function<void(QPainter &)>;

QImage plain(QSize size, int scale, const Drawing &draw)
{
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    draw(painter);
    return image;
}

class Generator
{
public:
    explicit Generator(const QString &root)
        : m_root(root)
    {
    }

    bool ok() const { return m_ok; }

    void background(const QString &folder, const QString &name, QSize size, const Look &look, QMargins padding)
    {
        for (int scale : kScales)
            m_ok &= save(ninePatch(size, look, padding, scale), m_root + folder + scaledName(name, ".9.png", scale));
    }

    void picture(const QString &folder, const QString &name, QSize size, const Drawing &draw)
    {
        for (int scale : kScales)
            m_ok &= save(plain(size, scale, draw), m_root + folder + scaledName(name, ".png", scale));
    }

    // Theme icons live in one folder per density, under the same name.
    void themeIcon(const QString &name, const Drawing &draw)
    {
        for (int scale : kScales) {
            const QString folder = scale == 1 ? QStringLiteral("/icons/tms/20x20/")
                                              : QStringLiteral("/icons/tms/20x20@%1/").arg(scale);
            m_ok &= save(plain(QSize(20, 20), scale, draw), m_root + folder + name + ".png");
        }
    }

private:
    QString m_root;
    bool m_ok = true;
};

QPen line(const QColor &color, qreal width = 2)
{
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void chevron(QPainter &p, QSizeF size, const QColor &color, bool right)
{
    p.setPen(line(color));
    const qreal w = size.width(), h = size.height();
    const qreal x0 = right ? w * 0.38 : w * 0.62;
    const qreal x1 = right ? w * 0.62 : w * 0.38;
    p.drawPolyline(QPolygonF({QPointF(x0, h * 0.25), QPointF(x1, h * 0.5), QPointF(x0, h * 0.75)}));
}

void downArrow(QPainter &p, QSizeF size, const QColor &color)
{
    p.setPen(line(color));
    const qreal w = size.width(), h = size.height();
    p.drawPolyline(QPolygonF({QPointF(w * 0.25, h * 0.38), QPointF(w * 0.5, h * 0.62), QPointF(w * 0.75, h * 0.38)}));
}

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
    p.setPen(QPen(QColor("#0D98DA"), 1));
    p.setBrush(hover ? QColor("#0D98DA") : QColor("#FEFEFE"));
    p.drawEllipse(QRectF(0.5, 0.5, 17, 17));
    chevron(p, QSizeF(18, 18), hover ? QColor("#FEFEFE") : QColor("#0D98DA"), expand);
}

void generateMandatory(Generator &g)
{
    // The field look with a red frame: text field, text area and combo box.
    const QString folder = QStringLiteral("/imagine-assets-mandatory/");
    const Look normal{QColor("#ffffff"), QColor("#e53935")};
    const Look disabled{QColor("#f5f7fa"), QColor("#ef9a9a")};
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
    const QMargins boxPadding(10, 6, 34, 6);
    const QSize boxSize(120, 30);
    g.background(folder, "combobox-background", boxSize, box, boxPadding);
    g.background(folder, "combobox-background-disabled", boxSize, boxDisabled, boxPadding);
    g.background(folder, "combobox-background-editable", boxSize, normal, boxPadding);
    g.background(folder, "combobox-background-disabled-editable", boxSize, disabled, boxPadding);
    g.background(folder, "combobox-background-open", boxSize, boxDown, boxPadding);
    g.background(folder, "combobox-background-pressed", boxSize, boxDown, boxPadding);
    g.background(folder, "combobox-popup", QSize(30, 30), Look{QColor("#ffffff"), red, 2}, QMargins(1, 1, 1, 1));
    // A small filled triangle, as the style's own indicator.
    const auto indicator = [](const QColor &color) {
        return [color](QPainter &p) {
            p.setPen(Qt::NoPen);
            p.setBrush(color);
            p.drawPolygon(QPolygonF({QPointF(11, 13), QPointF(19, 13), QPointF(15, 17.5)}));
        };
    };
    // White on the grey body; red on the white body of the editable box.
    g.picture(folder, "combobox-indicator", QSize(30, 30), indicator(Qt::white));
    g.picture(folder, "combobox-indicator-disabled", QSize(30, 30), indicator(QColor("#f5f7fa")));
    for (const QString &form : {QStringLiteral("-editable"), QStringLiteral("-editable-mirrored")}) {
        g.picture(folder, "combobox-indicator" + form, QSize(30, 30), indicator(red));
        g.picture(folder, "combobox-indicator-disabled" + form, QSize(30, 30), indicator(QColor("#ef9a9a")));
    }
}

void generateButtons(Generator &g)
{
    // One folder per colour family; nine states each.
    struct Family
    {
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
        const QColor hover = base.lighter(112);
        const QColor down = base.darker(118);
        const QColor frame = base.darker(130);
        const QColor focusFrame = QColor("#2a3a66");
        const QColor faded = QColor::fromHslF(base.hslHueF(), base.hslSaturationF() * 0.45, 0.78);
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

void generateCheckBoxAndTabs(Generator &g)
{
    // The folder that replaces the style's own for CheckBox and TabButton.
    const QString folder = QStringLiteral("/imagine-assets/");
    const QColor blue("#0D98DA");
    const QColor grey("#ccd1d9");
    g.background(folder, "checkbox-background", QSize(10, 10), Look{Qt::transparent, QColor()}, QMargins(2, 2, 2, 2));
    const auto box = [](QColor frame, QColor fill, int mark) {
        return [=](QPainter &p) {
            p.setPen(QPen(frame, 1.5));
            p.setBrush(fill);
            p.drawRoundedRect(QRectF(3.75, 3.75, 16.5, 16.5), 3, 3);
            p.setPen(line(Qt::white, 2.2));
            if (mark == 1)
                p.drawPolyline(QPolygonF({QPointF(7.5, 12), QPointF(10.8, 15.2), QPointF(16.5, 8.8)}));
            else if (mark == 2)
                p.drawLine(QPointF(8, 12), QPointF(16, 12));
        };
    };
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

    const QMargins tabPadding(12, 6, 12, 6);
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

void generateImages(Generator &g)
{
    const QString folder = QStringLiteral("/images/");
    const QColor dark("#656d78");
    const QColor blue("#0D98DA");
    g.picture(folder, "close", QSize(15, 15), [&](QPainter &p) {
        p.setPen(line(dark, 1.8));
        p.drawLine(QPointF(3.5, 3.5), QPointF(11.5, 11.5));
        p.drawLine(QPointF(11.5, 3.5), QPointF(3.5, 11.5));
    });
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
    g.picture(folder, "external-link", QSize(20, 20), [&](QPainter &p) {
        p.setPen(line(dark, 1.5));
        p.drawPolyline(QPolygonF({QPointF(9, 4), QPointF(4, 4), QPointF(4, 16), QPointF(16, 16), QPointF(16, 11)}));
        p.drawLine(QPointF(10, 10), QPointF(16, 4));
        p.drawPolyline(QPolygonF({QPointF(11.5, 4), QPointF(16, 4), QPointF(16, 8.5)}));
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
    g.picture(folder, "info_hover", QSize(40, 40), [&](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor("#EB5858"));
        p.drawEllipse(QPointF(20, 20), 11, 11);
        p.setPen(line(Qt::white, 2.5));
        p.drawLine(QPointF(20, 18), QPointF(20, 26));
        p.drawPoint(QPointF(20, 14));
    });
    // The grip of a row that can be dragged: two columns of three dots.
    g.picture(folder, "drawer", QSize(20, 20), [&](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor("#aab2bd"));
        for (qreal x : {7.5, 12.5})
            for (qreal y : {5.0, 10.0, 15.0})
                p.drawEllipse(QPointF(x, y), 1.6, 1.6);
    });
    g.picture(folder, "collapse", QSize(18, 18), [](QPainter &p) { panelToggle(p, false, false); });
    g.picture(folder, "collapse_hover", QSize(18, 18), [](QPainter &p) { panelToggle(p, false, true); });
    g.picture(folder, "expand", QSize(18, 18), [](QPainter &p) { panelToggle(p, true, false); });
    g.picture(folder, "expand_hover", QSize(18, 18), [](QPainter &p) { panelToggle(p, true, true); });
}

// The program's mark: a white chevron in a blue disc.
void programMark(QPainter &p, QRectF disc)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor("#0D98DA"));
    p.drawEllipse(disc);
    const qreal unit = disc.width() / 32;
    QPainterPath chevron;
    chevron.moveTo(disc.left() + 8 * unit, disc.top() + 9 * unit);
    chevron.lineTo(disc.left() + 16 * unit, disc.top() + 24 * unit);
    chevron.lineTo(disc.left() + 24 * unit, disc.top() + 9 * unit);
    p.setPen(line(Qt::white, 3.5 * unit));
    p.setBrush(Qt::NoBrush);
    p.drawPath(chevron);
}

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
        p.drawEllipse(QPointF(24.5, 7.5), 6.5, 6.5);
    });
}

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
    p.setPen(line(color, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(QPolygonF({QPointF(3.5, 4.5), QPointF(16.5, 4.5), QPointF(11.5, 10.5), QPointF(11.5, 16),
                             QPointF(8.5, 14.5), QPointF(8.5, 10.5)}));
}

// The pictures of the table control: filter icons of the header and the pager's theme icons.
void generateTableIcons(Generator &g)
{
    g.picture(QStringLiteral("/images/"), "filter-white", QSize(20, 20), [](QPainter &p) { funnel(p, QColor("#FEFEFE")); });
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
        chevron(p, QSizeF(22, 20), white, false);
        p.drawLine(QPointF(5.5, 5), QPointF(5.5, 15));
    });
    g.themeIcon("last", [&](QPainter &p) {
        p.translate(-2, 0);
        chevron(p, QSizeF(22, 20), white, true);
        p.drawLine(QPointF(16.5, 5), QPointF(16.5, 15));
    });
    g.themeIcon("refresh", [&](QPainter &p) {
        p.setPen(line(white, 1.8));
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

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        QTextStream(stderr) << "usage: tms-imagegen <output folder>\n";
        return 2;
    }
    Generator generator(QDir(args.at(1)).absolutePath());
    generateMandatory(generator);
    generateButtons(generator);
    generateCheckBoxAndTabs(generator);
    generateImages(generator);
    generateProgramImages(generator);
    generateThemeIcons(generator);
    generateTableIcons(generator);
    return generator.ok() ? 0 : 1;
}
