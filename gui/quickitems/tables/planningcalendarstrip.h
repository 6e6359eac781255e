#pragma once

#include "core/planning/planningcalendaritem.h"

#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QRectF>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

class QAbstractItemModel;
class QFontMetricsF;
class QTextLayout;
class QTextLine;
class PlanningCalendarDaysModel;
class PlanningCalendarHoursModel;
class PlanningCalendarItemsModel;

// One truck's week of the planning calendar as one picture: the row's background,
// the day columns with their hour lines and separators, the current-time line in
// today's column, the filler after the calendar and the truck's bars with their
// four bands and titles, cut at the calendar's edges. Scrolling moves the picture;
// only a strip given other bars, colours, days or a hovered bar is drawn again.
//
// Days are whole pixels (the calendar's width divided by the days, truncated);
// lengths counted in days are exact shares of the calendar. The hovered bar is
// drawn above the others; barAt() finds the bar a pointer is over the same way.
//
// A strip wider than its view draws only the part in view and half a view on
// either side, and shapes only the titles of the bars there; it is drawn again
// when the view leaves that part.
class PlanningCalendarStrip : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(QObject *daysModel READ daysModel WRITE setDaysModel NOTIFY daysModelChanged)
    Q_PROPERTY(QObject *hoursModel READ hoursModel WRITE setHoursModel NOTIFY hoursModelChanged)
    Q_PROPERTY(QObject *itemsModel READ itemsModel WRITE setItemsModel NOTIFY itemsModelChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    // The part after the calendar closed in fillerColor.
    Q_PROPERTY(qreal fillerWidth READ fillerWidth WRITE setFillerWidth NOTIFY fillerWidthChanged)
    Q_PROPERTY(QColor fillerColor READ fillerColor WRITE setFillerColor NOTIFY fillerColorChanged)
    // The bar lifted above the others, -1 for none. A new list of bars clears it.
    Q_PROPERTY(int hoveredIndex READ hoveredIndex WRITE setHoveredIndex NOTIFY hoveredIndexChanged)
    // The hovered bar's rectangle and tool tip (empty without one).
    Q_PROPERTY(QRectF hoveredRect READ hoveredRect NOTIFY hoveredChanged)
    Q_PROPERTY(QString hoveredToolTip READ hoveredToolTip NOTIFY hoveredChanged)
    // The part of the strip in view (strip coordinates); a width below 0: all of it.
    Q_PROPERTY(qreal viewLeft READ viewLeft WRITE setViewLeft NOTIFY viewChanged)
    Q_PROPERTY(qreal viewWidth READ viewWidth WRITE setViewWidth NOTIFY viewChanged)
    Q_PROPERTY(int barCount READ barCount NOTIFY layoutChanged)
    Q_PROPERTY(qreal calendarWidth READ calendarWidth NOTIFY layoutChanged)
    Q_PROPERTY(int dayCount READ dayCount NOTIFY layoutChanged)
    Q_PROPERTY(int dayWidth READ dayWidth NOTIFY layoutChanged)
    Q_PROPERTY(int hourCount READ hourCount NOTIFY layoutChanged)
    Q_PROPERTY(int slotWidth READ slotWidth NOTIFY layoutChanged)

public:
    explicit PlanningCalendarStrip(QQuickItem *parent = nullptr);

    QObject *daysModel() const;
    void setDaysModel(QObject *model);
    QObject *hoursModel() const;
    void setHoursModel(QObject *model);
    QObject *itemsModel() const;
    void setItemsModel(QObject *model);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    qreal fillerWidth() const { return m_fillerWidth; }
    void setFillerWidth(qreal width);
    QColor fillerColor() const { return m_fillerColor; }
    void setFillerColor(const QColor &color);
    int hoveredIndex() const { return m_hoveredIndex; }
    void setHoveredIndex(int index);
    qreal viewLeft() const { return m_viewLeft; }
    void setViewLeft(qreal left);
    qreal viewWidth() const { return m_viewWidth; }
    void setViewWidth(qreal width);
    QRectF hoveredRect();
    QString hoveredToolTip() const;

    int barCount() const { return m_barCount; }
    qreal calendarWidth() const { return m_calendarWidth; }
    int dayCount() const { return m_dayCount; }
    int dayWidth() const { return m_dayWidth; }
    int hourCount() const { return m_hourCount; }
    int slotWidth() const { return m_slotWidth; }

    // The bar under a point of the strip, the hovered one first, then the later
    // ones before the earlier; -1 outside the calendar or the bars.
    Q_INVOKABLE int barAt(qreal x, qreal y);
    // A bar as drawn: its record (itemId, tableName, parentId, parentProperty,
    // toolTip), x, width, height, the bands by name ({x, y, width, height, opacity,
    // visible}, relative to the bar), the title's area (titleX, titleAreaWidth),
    // the title shown in it (shownTitle, elided) and its full width (titleWidth).
    // Empty for an index out of range.
    Q_INVOKABLE QVariantMap bar(int index);
    // The hour lines' left edges within a day.
    Q_INVOKABLE QVariantList hourLines();
    // Today's column (day) and the line's x in it; day -1 when today is not shown.
    Q_INVOKABLE QVariantMap currentTimeLine();

    void paint(QPainter *painter) override;

signals:
    void daysModelChanged();
    void hoursModelChanged();
    void itemsModelChanged();
    void colorChanged();
    void fillerWidthChanged();
    void fillerColorChanged();
    void hoveredIndexChanged();
    void hoveredChanged();
    void layoutChanged();
    void viewChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void updatePolish() override;

private:
    struct Band
    {
        QRectF rect; // relative to the bar
        qreal opacity = 1;
        bool visible = false;
    };

    enum BandKind { PickupDelay, PickupOverlap, DeliveryDelay, DeliveryOverlap, BandCount };

    struct Bar
    {
        QRectF rect;
        QColor color;
        QColor border;
        Band bands[BandCount];
        QRectF titleArea; // relative to the bar
        QString shownTitle;
        QList<QGlyphRun> titleGlyphs; // the shown title, from its line's top left
        qreal shownAdvance = 0;
        qreal titleHeight = 0;
        qreal titleWidth = 0; // the whole title's
        bool elided = false;
        bool titleShaped = false;
    };

    const QList<PlanningCalendarItem> &items() const;
    // Recomputes the days, lines and counts at once and has the bars laid out
    // again before they are used.
    void invalidateLayout();
    void ensureBars();
    void layOutBars();
    // The bar with its title shaped.
    const Bar &shapedBar(int index);
    // Widens the drawn part to the view with its margins when the view left it.
    void followView();
    void updateOpaque();
    void paintBar(QPainter *painter, const Bar &bar) const;
    bool isDrawn(const Bar &bar) const;
    // Lays a bar's title out in its area, elided when it does not fit.
    void layOutTitle(Bar &bar, const QString &title, const QFontMetricsF &metrics) const;
    // One unwrapped line of the layout's text in the title font.
    QTextLine shapeLine(QTextLayout &layout) const;
    // Follows a model's resets, row changes and changed values.
    void watch(QList<QMetaObject::Connection> &connections, QAbstractItemModel *model);

    QPointer<PlanningCalendarDaysModel> m_days;
    QPointer<PlanningCalendarHoursModel> m_hours;
    QPointer<PlanningCalendarItemsModel> m_items;
    QList<QMetaObject::Connection> m_daysConnections;
    QList<QMetaObject::Connection> m_hoursConnections;
    QList<QMetaObject::Connection> m_itemsConnections;
    QColor m_color = Qt::white;
    qreal m_fillerWidth = 0;
    QColor m_fillerColor = Qt::white;
    int m_hoveredIndex = -1;
    qreal m_viewLeft = 0;
    qreal m_viewWidth = -1;
    // The part whose bars are drawn.
    qreal m_drawnLeft = 0;
    qreal m_drawnRight = 0;
    bool m_drawsAll = true;
    QFont m_titleFont;

    bool m_barsDirty = true;
    int m_barCount = 0;
    qreal m_calendarWidth = 0;
    int m_dayCount = 0;
    int m_dayWidth = 0;
    int m_hourCount = 0;
    int m_slotWidth = 0;
    int m_currentDay = -1;
    qreal m_partOfDay = 0;
    QList<int> m_hourLines;
    QList<Bar> m_bars;
};
