#pragma once

#include <QColor>
#include <QList>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QStaticText>
#include <QStringList>

// Draws a table cell's background, the column line at its right edge, the
// stretched part of a last column and the cell's lines of plain text, each cut
// with "…" when it does not fit. A cell is one opaque picture: moving it while
// the table scrolls costs a copy, and only a cell given new values is drawn
// again. Text is laid out once per change, before the frame is drawn.
//
// The lines come from the cell's text: one line with its line breaks turned to
// blanks, or, for a multi-line cell, the lines that fit the cell's height (the
// last one shown followed by "..." where more were left out). Texts over 1,000
// characters are cut for display. A refill of the rows that leaves a cell's text
// as it was changes nothing here.
//
// The values a rows view hands its cells from the model's roles are held here as
// they came (a delegate makes them required): a refill that brings a cell the
// value it has says nothing, so nothing bound to it is evaluated again. Given the
// view's refillModel the cell reads its row's values again itself when the model
// is refilled, instead of being told of them one role at a time.
class ReusingTableProxyModel;

class CellPainter : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(int row READ row WRITE setRow NOTIFY rowChanged)
    Q_PROPERTY(int column READ column WRITE setColumn NOTIFY columnChanged)
    Q_PROPERTY(ReusingTableProxyModel *refillModel READ refillModel WRITE setRefillModel NOTIFY refillModelChanged)
    Q_PROPERTY(QVariant displayValue READ displayValue WRITE setDisplayValue NOTIFY displayValueChanged)
    Q_PROPERTY(QVariant toolTipValue READ toolTipValue WRITE setToolTipValue NOTIFY toolTipValueChanged)
    Q_PROPERTY(QVariant textAlignmentValue READ textAlignmentValue WRITE setTextAlignmentValue
                   NOTIFY textAlignmentValueChanged)
    Q_PROPERTY(QVariant columnType READ columnType WRITE setColumnType NOTIFY columnTypeChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(QColor lineColor READ lineColor WRITE setLineColor NOTIFY lineColorChanged)
    Q_PROPERTY(qreal stretchWidth READ stretchWidth WRITE setStretchWidth NOTIFY stretchWidthChanged)
    Q_PROPERTY(QColor stretchColor READ stretchColor WRITE setStretchColor NOTIFY stretchColorChanged)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    // The text's own lines, as many as fit the height (otherwise one line).
    Q_PROPERTY(bool multiLine READ multiLine WRITE setMultiLine NOTIFY multiLineChanged)
    // The height a line takes when the fitting lines are counted.
    Q_PROPERTY(qreal textLineHeight READ textLineHeight WRITE setTextLineHeight NOTIFY textLineHeightChanged)
    // An empty line instead of the text (set and cleared to lay the text out again).
    Q_PROPERTY(bool hideText READ hideText WRITE setHideText NOTIFY hideTextChanged)
    // The lines shown before any cutting to the width.
    Q_PROPERTY(QStringList lines READ lines NOTIFY linesChanged)
    // Whether the text had more than the lines show: lines left out or a text cut for display.
    Q_PROPERTY(bool linesCut READ linesCut NOTIFY linesCutChanged)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor NOTIFY textColorChanged)
    Q_PROPERTY(bool underline READ underline WRITE setUnderline NOTIFY underlineChanged)
    Q_PROPERTY(int pixelSize READ pixelSize WRITE setPixelSize NOTIFY pixelSizeChanged)
    Q_PROPERTY(qreal textLeft READ textLeft WRITE setTextLeft NOTIFY textLeftChanged)
    Q_PROPERTY(qreal leftPadding READ leftPadding WRITE setLeftPadding NOTIFY leftPaddingChanged)
    Q_PROPERTY(qreal rightPadding READ rightPadding WRITE setRightPadding NOTIFY rightPaddingChanged)
    Q_PROPERTY(int horizontalAlignment READ horizontalAlignment WRITE setHorizontalAlignment
                   NOTIFY horizontalAlignmentChanged)
    // Whether a shown line was cut to fit the width.
    Q_PROPERTY(bool elided READ elided NOTIFY elidedChanged)
    // The first line's natural width with the paddings.
    Q_PROPERTY(qreal implicitTextWidth READ implicitTextWidth NOTIFY implicitTextWidthChanged)

public:
    explicit CellPainter(QQuickItem *parent = nullptr);

    int row() const { return m_row; }
    void setRow(int row);
    int column() const { return m_column; }
    void setColumn(int column);
    ReusingTableProxyModel *refillModel() const { return m_refillModel; }
    void setRefillModel(ReusingTableProxyModel *model);
    QVariant displayValue() const { return m_displayValue; }
    void setDisplayValue(const QVariant &value);
    QVariant toolTipValue() const { return m_toolTipValue; }
    void setToolTipValue(const QVariant &value);
    QVariant textAlignmentValue() const { return m_textAlignmentValue; }
    void setTextAlignmentValue(const QVariant &value);
    QVariant columnType() const { return m_columnType; }
    void setColumnType(const QVariant &value);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    QColor lineColor() const { return m_lineColor; }
    void setLineColor(const QColor &color);
    qreal stretchWidth() const { return m_stretchWidth; }
    void setStretchWidth(qreal width);
    QColor stretchColor() const { return m_stretchColor; }
    void setStretchColor(const QColor &color);
    QString text() const { return m_text; }
    void setText(const QString &text);
    bool multiLine() const { return m_multiLine; }
    void setMultiLine(bool multiLine);
    qreal textLineHeight() const { return m_textLineHeight; }
    void setTextLineHeight(qreal height);
    bool hideText() const { return m_hideText; }
    void setHideText(bool hide);
    QStringList lines() const { return m_lines; }
    bool linesCut() const { return m_linesCut; }
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor &color);
    bool underline() const { return m_underline; }
    void setUnderline(bool underline);
    int pixelSize() const { return m_pixelSize; }
    void setPixelSize(int size);
    qreal textLeft() const { return m_textLeft; }
    void setTextLeft(qreal left);
    qreal leftPadding() const { return m_leftPadding; }
    void setLeftPadding(qreal padding);
    qreal rightPadding() const { return m_rightPadding; }
    void setRightPadding(qreal padding);
    int horizontalAlignment() const { return m_alignment; }
    void setHorizontalAlignment(int alignment);
    bool elided() const { return m_elided; }
    qreal implicitTextWidth() const { return m_implicitTextWidth; }

    // The lines as they are drawn, cut where they did not fit.
    Q_INVOKABLE QStringList shownTexts();

    void paint(QPainter *painter) override;

signals:
    void rowChanged();
    void columnChanged();
    void refillModelChanged();
    void displayValueChanged();
    void toolTipValueChanged();
    void textAlignmentValueChanged();
    void columnTypeChanged();
    void colorChanged();
    void lineColorChanged();
    void stretchWidthChanged();
    void stretchColorChanged();
    void textChanged();
    void multiLineChanged();
    void textLineHeightChanged();
    void hideTextChanged();
    void linesChanged();
    void linesCutChanged();
    void textColorChanged();
    void underlineChanged();
    void pixelSizeChanged();
    void textLeftChanged();
    void leftPaddingChanged();
    void rightPaddingChanged();
    void horizontalAlignmentChanged();
    void elidedChanged();
    void implicitTextWidthChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void updatePolish() override;

private:
    struct Line
    {
        QStaticText text;
        qreal width = 0;
    };

    // The row's values of the roles the cell holds, read from the refilled model.
    void readValues();
    QFont font() const;
    qreal lineHeight() const;
    // The width left to the text between the paddings.
    qreal textWidth() const;
    void invalidateLayout();
    // The lines of the text as they fit; the layout follows where they changed.
    void splitLines();
    void layOut();
    void updateOpaque();

    int m_row = -1;
    int m_column = -1;
    QPointer<ReusingTableProxyModel> m_refillModel;
    QVariant m_displayValue;
    QVariant m_toolTipValue;
    QVariant m_textAlignmentValue;
    QVariant m_columnType;
    QColor m_color = Qt::white;
    QColor m_lineColor = Qt::transparent;
    qreal m_stretchWidth = 0;
    QColor m_stretchColor = Qt::white;
    QString m_text;
    bool m_multiLine = false;
    qreal m_textLineHeight = 14;
    bool m_hideText = false;
    QStringList m_lines{QString()};
    bool m_linesCut = false;
    QColor m_textColor = Qt::black;
    bool m_underline = false;
    int m_pixelSize = 11;
    qreal m_textLeft = 0;
    qreal m_leftPadding = 0;
    qreal m_rightPadding = 0;
    int m_alignment = Qt::AlignLeft;
    bool m_elided = false;
    qreal m_implicitTextWidth = 0;
    bool m_layoutDirty = true;
    QList<Line> m_laidOut;
};
