/*
 * Turns a cell's text into lines, the lines into laid-out static texts, and those into a picture.
 * Setters drop a value equal to the held one; the others either ask for a repaint, as for a plain
 * colour, or go through invalidateLayout(), which marks the layout stale and has updatePolish()
 * run layOut() before the next paint(). Changes to the text, or to what decides which lines show,
 * pass through splitLines() first, which goes on to the layout only when the lines differ. paint()
 * measures no text itself: it relies on the widths that layOut() stored.
 */
#include "gui/quickitems/tables/cellpainter.h"
#include "gui/models/tables/reusingtableproxymodel.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>

#include <algorithm>
#include <cmath>

CellPainter::CellPainter(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    // Matches the defaults, an opaque white cell with no stretched part; updateOpaque() decides it
    // anew once a colour or the stretch width changes.
    setOpaquePainting(true);
}

namespace {

// A value of one of the cell's roles taken; false when it was the one held.
bool take(QVariant &held, const QVariant &value)
{
    // The same type and value: nothing changed.
    if (held.metaType() == value.metaType() && held == value)
        return false;
    // Variants of different number types can compare equal, such as int 1 and double 1.0, so the
    // type was compared as well: that change is taken and announced too.
    held = value;
    return true;
}

} // namespace

void CellPainter::setRow(int row)
{
    if (m_row == row)
        return;
    m_row = row;
    emit rowChanged();
}

void CellPainter::setColumn(int column)
{
    if (m_column == column)
        return;
    m_column = column;
    emit columnChanged();
}

void CellPainter::setRefillModel(ReusingTableProxyModel *model)
{
    if (m_refillModel == model)
        return;
    // Without this the cell would go on reading its values whenever the former model is refilled.
    if (m_refillModel)
        disconnect(m_refillModel, &ReusingTableProxyModel::refilled, this, &CellPainter::readValues);
    m_refillModel = model;
    // Connecting reads nothing yet: the held values stay as they are until this model next emits
    // refilled.
    if (model)
        connect(model, &ReusingTableProxyModel::refilled, this, &CellPainter::readValues);
    emit refillModelChanged();
}

void CellPainter::readValues()
{
    if (!m_refillModel || !m_refillModel->cellsReadValues())
        return;
    // Row and column start at -1, and a refill may leave fewer rows than before; in both cases the
    // index is invalid and the cell keeps its old values.
    const QModelIndex index = m_refillModel->index(m_row, m_column);
    if (!index.isValid())
        return;
    // A negative role means the model has none of that name, and the value held for it is left
    // alone. Unchanged values end in take(), so a refill with equal data emits nothing.
    if (const int role = m_refillModel->refillRole(QByteArrayLiteral("displayValue")); role >= 0)
        setDisplayValue(index.data(role));
    if (const int role = m_refillModel->refillRole(QByteArrayLiteral("toolTipValue")); role >= 0)
        setToolTipValue(index.data(role));
}

void CellPainter::setDisplayValue(const QVariant &value)
{
    if (take(m_displayValue, value))
        emit displayValueChanged();
}

void CellPainter::setToolTipValue(const QVariant &value)
{
    if (take(m_toolTipValue, value))
        emit toolTipValueChanged();
}

void CellPainter::setTextAlignmentValue(const QVariant &value)
{
    if (take(m_textAlignmentValue, value))
        emit textAlignmentValueChanged();
}

void CellPainter::setColumnType(const QVariant &value)
{
    if (take(m_columnType, value))
        emit columnTypeChanged();
}

void CellPainter::setColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    // The opaque flag depends on the colour's alpha and has to be right before the repaint that
    // update() asks for.
    updateOpaque();
    update();
    emit colorChanged();
}

void CellPainter::setLineColor(const QColor &color)
{
    if (m_lineColor == color)
        return;
    m_lineColor = color;
    update();
    emit lineColorChanged();
}

void CellPainter::setStretchWidth(qreal width)
{
    if (m_stretchWidth == width)
        return;
    m_stretchWidth = width;
    updateOpaque();
    // The stretched part is taken from the text's width, so a line that fitted may now need
    // cutting.
    invalidateLayout();
    emit stretchWidthChanged();
}

void CellPainter::setStretchColor(const QColor &color)
{
    if (m_stretchColor == color)
        return;
    m_stretchColor = color;
    updateOpaque();
    update();
    emit stretchColorChanged();
}

void CellPainter::setText(const QString &text)
{
    if (m_text == text)
        return;
    m_text = text;
    splitLines();
    emit textChanged();
}

void CellPainter::setMultiLine(bool multiLine)
{
    if (m_multiLine == multiLine)
        return;
    m_multiLine = multiLine;
    splitLines();
    emit multiLineChanged();
}

void CellPainter::setTextLineHeight(qreal height)
{
    if (m_textLineHeight == height)
        return;
    m_textLineHeight = height;
    // A single-line cell doesn't count lines by height, so the new value matters only once
    // multiLine is set.
    if (m_multiLine)
        splitLines();
    emit textLineHeightChanged();
}

void CellPainter::setHideText(bool hide)
{
    if (m_hideText == hide)
        return;
    m_hideText = hide;
    splitLines();
    emit hideTextChanged();
}

namespace {

// Long values are cut for display; the tool tip keeps the whole text.
constexpr qsizetype kDisplayLimit = 1000;

// Works on its own copy, so the cell's text stays whole.
QString shortened(QString text)
{
    if (text.size() > kDisplayLimit)
        text.truncate(kDisplayLimit);
    return text;
}

bool isLineBreak(QChar c)
{
    return c == u'\r' || c == u'\n';
}

} // namespace

void CellPainter::splitLines()
{
    const bool longText = m_text.size() > kDisplayLimit;
    QStringList lines;
    bool cut = longText;
    if (m_hideText) {
        lines.append(QString());
    } else if (!m_multiLine) {
        QString line = shortened(m_text);
        // Breaks are replaced one for one: "a\r\nb" shows as "a", two blanks and "b".
        for (QChar &c : line) {
            if (isLineBreak(c))
                c = u' ';
        }
        lines.append(line);
    } else {
        // Every \r and every \n ends a line, so "\r\n" leaves an empty one between.
        QStringList all;
        qsizetype start = 0;
        for (qsizetype i = 0; i < m_text.size(); ++i) {
            if (isLineBreak(m_text.at(i))) {
                all.append(m_text.mid(start, i - start));
                start = i + 1;
            }
        }
        // What follows the last break is a line too, so a text ending in a break has an empty last
        // line and a text without breaks is one line.
        all.append(m_text.mid(start));
        // Only the lines that can show are kept; the rest sets the cut flag.
        const qreal cellHeight = height();
        const qreal step = m_textLineHeight;
        // A line is kept when its top lies within the height. With 4 lines, a step of 14 and a
        // height of 30, the tops 0, 14 and 28 pass and 42 does not; the third line gets the dots,
        // as a fourth was left out. A cell of height 0 still keeps its first line.
        for (qsizetype i = 0; i < all.size() && i * step <= cellHeight; ++i) {
            QString line = shortened(all.at(i));
            if (i < all.size() - 1 && (i + 1) * step > cellHeight)
                line += QStringLiteral("...");
            lines.append(line);
        }
        // The last test catches a final line that is kept but only partly visible: 2 lines of 14
        // in a height of 20 are both kept, yet they need 28.
        cut = longText || lines.size() < all.size() || all.size() * step > cellHeight;
    }
    // Another text can give the same lines, as when a single-line cell goes from "a\nb" to "a b";
    // then nothing is laid out or drawn again.
    if (m_lines != lines) {
        m_lines = lines;
        invalidateLayout();
        emit linesChanged();
    }
    if (m_linesCut != cut) {
        m_linesCut = cut;
        emit linesCutChanged();
    }
}

void CellPainter::setTextColor(const QColor &color)
{
    if (m_textColor == color)
        return;
    m_textColor = color;
    update();
    emit textColorChanged();
}

void CellPainter::setUnderline(bool underline)
{
    if (m_underline == underline)
        return;
    m_underline = underline;
    invalidateLayout();
    emit underlineChanged();
}

void CellPainter::setPixelSize(int size)
{
    // QFont takes only pixel sizes above zero, so others are ignored and the old size stays.
    if (m_pixelSize == size || size <= 0)
        return;
    m_pixelSize = size;
    invalidateLayout();
    emit pixelSizeChanged();
}

void CellPainter::setTextLeft(qreal left)
{
    if (m_textLeft == left)
        return;
    m_textLeft = left;
    invalidateLayout();
    emit textLeftChanged();
}

void CellPainter::setLeftPadding(qreal padding)
{
    if (m_leftPadding == padding)
        return;
    m_leftPadding = padding;
    invalidateLayout();
    emit leftPaddingChanged();
}

void CellPainter::setRightPadding(qreal padding)
{
    if (m_rightPadding == padding)
        return;
    m_rightPadding = padding;
    invalidateLayout();
    emit rightPaddingChanged();
}

void CellPainter::setHorizontalAlignment(int alignment)
{
    if (m_alignment == alignment)
        return;
    m_alignment = alignment;
    update();
    emit horizontalAlignmentChanged();
}

// The step between drawn lines, taken from the font; textLineHeight serves only to count how many
// lines to keep.
qreal CellPainter::lineHeight() const
{
    return QFontMetricsF(font()).height();
}

QStringList CellPainter::shownTexts()
{
    // The caller may ask before the frame's polish has run, when the laid-out lines are still
    // those of the old values.
    if (m_layoutDirty)
        layOut();
    QStringList texts;
    texts.reserve(m_laidOut.size());
    for (const Line &line : std::as_const(m_laidOut))
        texts.append(line.text.text());
    return texts;
}

// Runs at the scene graph's sync, after updatePolish() laid the text out.
void CellPainter::paint(QPainter *painter)
{
    // With a width of 120 and a stretch of 20 the cell's own part is 100 wide: the column line
    // lies at 99, the stretched part runs from 100 to 120 and the text is clipped at 99.
    const qreal cellWidth = std::max<qreal>(0, width() - m_stretchWidth);
    painter->fillRect(QRectF(0, 0, cellWidth, height()), m_color);
    if (cellWidth >= 1 && m_lineColor.alpha() > 0)
        painter->fillRect(QRectF(cellWidth - 1, 0, 1, height()), m_lineColor);
    if (m_stretchWidth > 0)
        painter->fillRect(QRectF(cellWidth, 0, m_stretchWidth, height()), m_stretchColor);
    if (m_laidOut.isEmpty())
        return;

    painter->setFont(font());
    painter->setPen(m_textColor);
    // Set after the fills, since it would keep them from the column line and the stretched part.
    painter->setClipRect(QRectF(0, 0, std::max<qreal>(0, cellWidth - 1), height()));
    const qreal left = m_textLeft + m_leftPadding;
    const qreal available = textWidth();
    const qreal step = lineHeight();
    // Centred while the lines fit; from the top when they do not.
    const qreal top = std::max<qreal>(0, std::round((height() - step * m_laidOut.size()) / 2));
    for (int i = 0; i < m_laidOut.size(); ++i) {
        const Line &line = m_laidOut.at(i);
        qreal x = left;
        if (m_alignment & Qt::AlignRight)
            x = left + available - line.width;
        else if (m_alignment & Qt::AlignHCenter)
            x = left + (available - line.width) / 2;
        painter->drawStaticText(QPointF(std::round(x), top + i * step), line.text);
    }
}

void CellPainter::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    // The base class has to see the new geometry as well. After it, a new width can change where
    // lines are cut, and a new height how many lines a multi-line cell keeps.
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.width() != oldGeometry.width())
        invalidateLayout();
    if (m_multiLine && newGeometry.height() != oldGeometry.height())
        splitLines();
}

void CellPainter::updatePolish()
{
    if (m_layoutDirty)
        layOut();
}

QFont CellPainter::font() const
{
    QFont font = QGuiApplication::font();
    font.setPixelSize(m_pixelSize);
    font.setUnderline(m_underline);
    return font;
}

qreal CellPainter::textWidth() const
{
    // The column line takes the cell's last pixel.
    return width() - m_stretchWidth - 1 - m_textLeft - m_leftPadding - m_rightPadding;
}

void CellPainter::invalidateLayout()
{
    // Several setters in a row only set the flag again, so they share one layout at the next
    // polish.
    m_layoutDirty = true;
    polish();
    update();
}

void CellPainter::layOut()
{
    // Cleared first, so that a handler of the signals below that changes a property marks the
    // layout stale again and is not overruled.
    m_layoutDirty = false;
    const QFont font = this->font();
    const QFontMetricsF metrics(font);
    // Held at 0 because paddings can exceed the cell: against a negative width even an empty line
    // would count as cut.
    const qreal available = std::max<qreal>(0, textWidth());
    bool elided = false;
    qreal implicitTextWidth = m_leftPadding + m_rightPadding;
    m_laidOut.clear();
    m_laidOut.reserve(m_lines.size());
    for (int i = 0; i < m_lines.size(); ++i) {
        Line line;
        line.text.setTextFormat(Qt::PlainText);
        line.text.setText(m_lines.at(i));
        // Prepared with the font paint() sets, so the size read next is the drawn one and drawing
        // need not lay the text out again.
        line.text.prepare(QTransform(), font);
        line.width = line.text.size().width();
        // Taken before any cutting, so the implicit width tells what the first line needs and not
        // what the cell now gives it.
        if (i == 0)
            implicitTextWidth += std::ceil(line.width);
        if (line.width > available) {
            elided = true;
            line.text.setText(metrics.elidedText(m_lines.at(i), Qt::ElideRight, available));
            line.text.prepare(QTransform(), font);
            line.width = line.text.size().width();
        }
        m_laidOut.append(line);
    }
    if (m_elided != elided) {
        m_elided = elided;
        emit elidedChanged();
    }
    if (m_implicitTextWidth != implicitTextWidth) {
        m_implicitTextWidth = implicitTextWidth;
        emit implicitTextWidthChanged();
    }
}

void CellPainter::updateOpaque()
{
    // An opaque item isn't cleared before painting, so every fill must cover what lies under it.
    // The stretch colour counts only while that part has a width.
    setOpaquePainting(m_color.alpha() == 255 && (m_stretchWidth <= 0 || m_stretchColor.alpha() == 255));
}

#include "moc_cellpainter.cpp"
