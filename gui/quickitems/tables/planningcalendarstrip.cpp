/*
 * Draws a row of day columns with hour lines, a current-time line and the items' bars, and answers
 * which bar lies at a point. A change in a model or the size runs invalidateLayout(), which works
 * out the day and hour grid at once but only marks the bars stale. ensureBars() places them when
 * they are next needed, and shapedBar() lays out a title only when its bar is drawn, hovered or
 * asked for. Callers that read the bars therefore go through ensureBars() first. While a view
 * range is set, followView() limits drawing to that range and a margin around it.
 */
#include "gui/quickitems/tables/planningcalendarstrip.h"

#include "gui/models/planning/planningcalendardaysmodel.h"
#include "gui/models/planning/planningcalendarhoursmodel.h"
#include "gui/models/planning/planningcalendaritemsmodel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

const QColor kLineColor(0xEF, 0xEF, 0xEF);
const QColor kCurrentTimeColor(0x9a, 0xd3, 0xff);
constexpr qreal kFrameOpacity = 0.8;
constexpr qreal kFrameBorder = 2;
constexpr qreal kTitleOpacity = 0.8;
constexpr qreal kDelayOpacity = 0.5;
constexpr qreal kOverlapOpacity = 0.9;
constexpr int kCurrentTimeWidth = 4;

// Indexed by BandKind in bar(), so the names have to stay in the order of that enum, one for each
// kind below BandCount.
const char *const kBandNames[] = {"pickupDelay", "pickupOverlap", "deliveryDelay", "deliveryOverlap"};

// An empty or unreadable name gives a transparent colour. Its alpha of 0 is what later leaves out
// the bar's border and bands, while the white frame and the title are still drawn.
QColor colorOf(const QString &name)
{
    if (name.isEmpty())
        return Qt::transparent;
    const QColor color(name);
    return color.isValid() ? color : QColor(Qt::transparent);
}

QVariantMap rectMap(const QRectF &rect)
{
    return {{QStringLiteral("x"), rect.x()},
            {QStringLiteral("y"), rect.y()},
            {QStringLiteral("width"), rect.width()},
            {QStringLiteral("height"), rect.height()}};
}

} // namespace

PlanningCalendarStrip::PlanningCalendarStrip(QQuickItem *parent)
    : QQuickPaintedItem(parent)
    , m_titleFont(QStringLiteral("Segoe UI"))
{
    m_titleFont.setBold(true);
    m_titleFont.setPixelSize(12);
    setOpaquePainting(true);
    // paint() fills what it draws.
    setFillColor(QColor());
}

QObject *PlanningCalendarStrip::daysModel() const
{
    return m_days;
}

void PlanningCalendarStrip::setDaysModel(QObject *model)
{
    // An object of another type becomes null here and is treated like having no model.
    auto *days = qobject_cast<PlanningCalendarDaysModel *>(model);
    if (m_days == days)
        return;
    m_days = days;
    watch(m_daysConnections, days);
    if (days) {
        // Added after watch(), which empties the list before filling it; being in the list, the
        // connection is dropped with the others when the model is replaced.
        m_daysConnections.append(
            connect(days, &PlanningCalendarDaysModel::partOfDayChanged, this, &PlanningCalendarStrip::invalidateLayout));
    }
    invalidateLayout();
    emit daysModelChanged();
}

QObject *PlanningCalendarStrip::hoursModel() const
{
    return m_hours;
}

void PlanningCalendarStrip::setHoursModel(QObject *model)
{
    auto *hours = qobject_cast<PlanningCalendarHoursModel *>(model);
    if (m_hours == hours)
        return;
    m_hours = hours;
    watch(m_hoursConnections, hours);
    invalidateLayout();
    emit hoursModelChanged();
}

QObject *PlanningCalendarStrip::itemsModel() const
{
    return m_items;
}

void PlanningCalendarStrip::setItemsModel(QObject *model)
{
    auto *items = qobject_cast<PlanningCalendarItemsModel *>(model);
    if (m_items == items)
        return;
    m_items = items;
    watch(m_itemsConnections, items);
    // The index belongs to the former model's items and would point at an unrelated bar.
    setHoveredIndex(-1);
    invalidateLayout();
    emit itemsModelChanged();
}

// Moves one model's connections to its successor. Each model has its own list, so replacing one
// leaves the other two connected; with a null model the old connections are only dropped.
void PlanningCalendarStrip::watch(QList<QMetaObject::Connection> &connections, QAbstractItemModel *model)
{
    for (const QMetaObject::Connection &connection : std::as_const(connections))
        disconnect(connection);
    connections.clear();
    if (!model)
        return;
    const auto changed = [this, model] {
        // The bars of another list (or of none) are other bars.
        if (model == m_items || !m_items)
            setHoveredIndex(-1);
        invalidateLayout();
    };
    // Any of these changes can alter the grid or the bars, so all of them lead to the same full
    // invalidation.
    connections = {connect(model, &QAbstractItemModel::modelReset, this, changed),
                   connect(model, &QAbstractItemModel::rowsInserted, this, changed),
                   connect(model, &QAbstractItemModel::rowsRemoved, this, changed),
                   connect(model, &QAbstractItemModel::rowsMoved, this, changed),
                   connect(model, &QAbstractItemModel::dataChanged, this, changed),
                   connect(model, &QObject::destroyed, this, changed)};
}

void PlanningCalendarStrip::setColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    updateOpaque();
    update();
    emit colorChanged();
}

void PlanningCalendarStrip::setFillerWidth(qreal width)
{
    if (m_fillerWidth == width)
        return;
    m_fillerWidth = width;
    // The filler's width decides whether its colour has a say in opacity, and it also narrows the
    // calendar, so the grid is worked out anew.
    updateOpaque();
    invalidateLayout();
    emit fillerWidthChanged();
}

void PlanningCalendarStrip::setFillerColor(const QColor &color)
{
    if (m_fillerColor == color)
        return;
    m_fillerColor = color;
    updateOpaque();
    update();
    emit fillerColorChanged();
}

void PlanningCalendarStrip::setViewLeft(qreal left)
{
    if (m_viewLeft == left)
        return;
    m_viewLeft = left;
    followView();
    emit viewChanged();
}

void PlanningCalendarStrip::setViewWidth(qreal width)
{
    if (m_viewWidth == width)
        return;
    m_viewWidth = width;
    followView();
    emit viewChanged();
}

// Keeps a margin of half a view drawn on both sides, so that short scrolling repaints nothing. A
// view at 1000 with a width of 400 draws 800 to 1600; up to a left edge of 1200 it stays inside,
// and at 1201 the range becomes 1001 to 1801. A negative view width means the whole strip is
// drawn.
void PlanningCalendarStrip::followView()
{
    const bool all = m_viewWidth < 0;
    const qreal left = m_viewLeft;
    const qreal right = m_viewLeft + std::max<qreal>(0, m_viewWidth);
    if (all == m_drawsAll && (all || (left >= m_drawnLeft && right <= m_drawnRight)))
        return;
    m_drawsAll = all;
    const qreal margin = std::max<qreal>(0, m_viewWidth) / 2;
    m_drawnLeft = left - margin;
    m_drawnRight = right + margin;
    // Bars that come into the range may have no title laid out yet, so a polish has to come before
    // the painting.
    polish();
    update();
}

// Compares with the widened range and not the view itself; a bar that just touches an end counts
// as drawn.
bool PlanningCalendarStrip::isDrawn(const Bar &bar) const
{
    return m_drawsAll || (bar.rect.right() >= m_drawnLeft && bar.rect.left() <= m_drawnRight);
}

void PlanningCalendarStrip::setHoveredIndex(int index)
{
    // Every index without an item becomes -1, the one value for no hovered bar, so the comparison
    // below doesn't announce a change between two invalid values.
    if (index < 0 || index >= items().size())
        index = -1;
    if (m_hoveredIndex == index)
        return;
    m_hoveredIndex = index;
    // Hovering only changes the painting order, since paint() draws the hovered bar last; no bar
    // has to be placed again.
    update();
    emit hoveredIndexChanged();
    emit hoveredChanged();
}

QRectF PlanningCalendarStrip::hoveredRect()
{
    ensureBars();
    // Read from the placed bars, hence the call above; without a hovered bar the result is an
    // empty rectangle.
    return m_hoveredIndex >= 0 && m_hoveredIndex < m_bars.size() ? m_bars.at(m_hoveredIndex).rect : QRectF();
}

QString PlanningCalendarStrip::hoveredToolTip() const
{
    return m_hoveredIndex >= 0 && m_hoveredIndex < items().size() ? items().at(m_hoveredIndex).toolTip : QString();
}

const QList<PlanningCalendarItem> &PlanningCalendarStrip::items() const
{
    // Returning a reference needs a list that outlives the call, also when there is no model.
    static const QList<PlanningCalendarItem> none;
    return m_items ? m_items->items() : none;
}

int PlanningCalendarStrip::barAt(qreal x, qreal y)
{
    ensureBars();
    // The filler lies right of the calendar width and holds no bars.
    if (x < 0 || x >= m_calendarWidth || y < 0 || y >= height())
        return -1;
    const auto contains = [&](int index) {
        const QRectF &rect = m_bars.at(index).rect;
        // Left and top edges belong to a bar, right and bottom ones do not: where one bar ends at
        // 100 and the next begins there, x = 100 hits only the second.
        return x >= rect.left() && x < rect.right() && y >= rect.top() && y < rect.bottom();
    };
    // The hovered bar is painted on top of the others, so it keeps the pointer where bars overlap.
    if (m_hoveredIndex >= 0 && m_hoveredIndex < m_bars.size() && contains(m_hoveredIndex))
        return m_hoveredIndex;
    // Later bars are painted over earlier ones, so searching from the end finds the one that is
    // seen.
    for (int index = int(m_bars.size()) - 1; index >= 0; --index) {
        if (contains(index))
            return index;
    }
    return -1;
}

QVariantMap PlanningCalendarStrip::bar(int index)
{
    ensureBars();
    if (index < 0 || index >= m_bars.size())
        return {};
    // layOutBars() makes one bar per item in the same order, so one index serves both lists.
    const PlanningCalendarItem &item = items().at(index);
    // The map reports the shown title and whether it was cut, which are known only after shaping,
    // even for a bar outside the drawn range.
    const Bar &bar = shapedBar(index);
    QVariantMap map{{QStringLiteral("itemId"), QVariant::fromValue<uint>(item.id)},
                    {QStringLiteral("tableName"), item.tableName},
                    {QStringLiteral("parentId"), QVariant::fromValue<uint>(item.parentId)},
                    {QStringLiteral("parentProperty"), item.parentProperty},
                    {QStringLiteral("title"), item.title},
                    {QStringLiteral("toolTip"), item.toolTip},
                    {QStringLiteral("x"), bar.rect.x()},
                    {QStringLiteral("width"), bar.rect.width()},
                    {QStringLiteral("height"), bar.rect.height()},
                    {QStringLiteral("titleX"), bar.titleArea.x()},
                    {QStringLiteral("titleAreaWidth"), bar.titleArea.width()},
                    {QStringLiteral("shownTitle"), bar.shownTitle},
                    {QStringLiteral("elided"), bar.elided},
                    {QStringLiteral("titleWidth"), bar.titleWidth}};
    for (int kind = 0; kind < BandCount; ++kind) {
        const Band &band = bar.bands[kind];
        QVariantMap values = rectMap(band.rect);
        values.insert(QStringLiteral("opacity"), band.opacity);
        values.insert(QStringLiteral("visible"), band.visible);
        map.insert(QString::fromLatin1(kBandNames[kind]), values);
    }
    return map;
}

// The offsets are counted from a day's left edge and hold for every day; invalidateLayout() fills
// them at once, so no bars need placing here.
QVariantList PlanningCalendarStrip::hourLines()
{
    QVariantList lines;
    for (int x : std::as_const(m_hourLines))
        lines.append(x);
    return lines;
}

QVariantMap PlanningCalendarStrip::currentTimeLine()
{
    const bool shown = m_currentDay >= 0;
    // The x value counts from the left edge of the current day: half a day at a day width of 200
    // gives 100. Without a current day the day is -1 and the rest is 0.
    return {{QStringLiteral("day"), m_currentDay},
            {QStringLiteral("x"), shown ? qRound(m_partOfDay * m_dayWidth) : 0},
            {QStringLiteral("width"), shown ? kCurrentTimeWidth : 0},
            {QStringLiteral("height"), shown ? height() : 0}};
}

void PlanningCalendarStrip::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // Moving the strip leaves its picture as it is; only a new size needs a new layout.
    if (newGeometry.size() != oldGeometry.size())
        invalidateLayout();
}

// Lays out on the GUI thread what the next frame draws.
void PlanningCalendarStrip::updatePolish()
{
    ensureBars();
    for (int index = 0; index < m_bars.size(); ++index) {
        // Bars outside the range are passed over, which saves shaping titles that are not shown.
        // The hovered bar is included because paint() draws it wherever it lies.
        if (isDrawn(m_bars.at(index)) || index == m_hoveredIndex)
            shapedBar(index);
    }
}

void PlanningCalendarStrip::invalidateLayout()
{
    const qreal calendarWidth = std::max<qreal>(0, width() - m_fillerWidth);
    const int dayCount = m_days ? m_days->rowCount() : 0;
    // Whole pixels keep the day columns equally wide and their lines sharp. A width of 1000 with 7
    // days gives 142 each, and the 6 pixels left over stay at the right.
    const int dayWidth = dayCount > 0 ? int(std::floor(calendarWidth / dayCount)) : 0;
    const int hourCount = m_hours ? m_hours->rowCount() : 0;
    // More than one caption: n + 1 slots, the first and last of them halves.
    const int slotWidth = hourCount > 1 ? dayWidth / (hourCount + 1) : hourCount == 1 ? dayWidth : 0;
    const int barCount = int(items().size());

    m_hourLines.clear();
    // With a day of 142 and 4 captions a slot is 142 / 5 = 28 and the inset 14, so the lines fall
    // at 28, 56, 84 and 112. A single caption takes the whole day as its slot, with its line at
    // 71.
    const int inset = hourCount > 1 ? slotWidth / 2 : 0;
    for (int i = 0; i < hourCount; ++i)
        m_hourLines.append(inset + i * slotWidth + slotWidth / 2);
    m_currentDay = -1;
    // Stops at the first row flagged as the current date; -1 stays when no row is, and no time
    // line is drawn.
    for (int day = 0; day < dayCount && m_currentDay < 0; ++day) {
        if (m_days->data(m_days->index(day), PlanningCalendarDaysModel::IsCurrentDateRole).toBool())
            m_currentDay = day;
    }
    m_partOfDay = m_days ? m_days->partOfDay() : 0;

    // Compared before the fields are overwritten. A new time of day or an item's new contents
    // repaints the strip without announcing a new layout.
    const bool changed = calendarWidth != m_calendarWidth || dayCount != m_dayCount || dayWidth != m_dayWidth
                         || hourCount != m_hourCount || slotWidth != m_slotWidth || barCount != m_barCount;
    m_calendarWidth = calendarWidth;
    m_dayCount = dayCount;
    m_dayWidth = dayWidth;
    m_hourCount = hourCount;
    m_slotWidth = slotWidth;
    m_barCount = barCount;
    // Set before the signals below, so that a handler asking for a bar gets one placed on the new
    // grid.
    m_barsDirty = true;
    polish();
    update();
    if (changed)
        emit layoutChanged();
    // The hovered index can stay the same while its bar's rectangle or tool tip changes.
    if (m_hoveredIndex >= 0)
        emit hoveredChanged();
}

void PlanningCalendarStrip::ensureBars()
{
    if (m_barsDirty)
        layOutBars();
}

void PlanningCalendarStrip::layOutBars()
{
    m_barsDirty = false;
    const QList<PlanningCalendarItem> &items = this->items();
    const qreal barHeight = height();
    const qreal dayWidth = m_dayWidth;
    // A length counted in days, not truncated.
    const auto span = [this](double partOfWeek) {
        // Uses the exact share of the calendar, while left edges use the whole-pixel day width to
        // line up with the columns. Half a day in the example of 1000 and 7 days is 71.4 wide, not
        // 71. Without days every length is 0.
        return m_dayCount > 0 ? partOfWeek * m_calendarWidth / m_dayCount : 0.0;
    };
    // Bars are reused, so all their values are set again below; the title's old glyphs are
    // replaced when it is next shaped.
    m_bars.resize(items.size());
    for (int index = 0; index < items.size(); ++index) {
        const PlanningCalendarItem &item = items.at(index);
        Bar &bar = m_bars[index];
        const double begin = item.orderEvent.xBegin();
        const qreal width = span(item.orderEvent.partOfWeek());
        bar.rect = QRectF(begin * dayWidth, 0, width, barHeight);
        bar.color = colorOf(item.color);
        // A factor below 100 makes lighter() return a darker colour, so the border stands out from
        // the bands.
        bar.border = bar.color.alpha() > 0 ? bar.color.lighter(85) : QColor(Qt::transparent);
        // A band's left edge from the bar's.
        const auto offsetOf = [&](const PlanningCalendarEvent &band) { return (band.xBegin() - begin) * dayWidth; };
        const auto place = [&](BandKind kind, const PlanningCalendarEvent &event, qreal x, qreal bandWidth,
                               qreal opacity) {
            Band &band = bar.bands[kind];
            // Band rectangles count from the bar's left edge, and the 2 pixels left free above and
            // below keep the frame's border visible.
            band.rect = QRectF(x, 2, bandWidth, barHeight - 4);
            band.opacity = opacity;
            band.visible = event.partOfWeek() != 0;
        };
        // Pickup bands begin at 2 or further right, so they don't cover the frame's left border.
        place(PickupDelay, item.pickupDelay, std::max<qreal>(2, offsetOf(item.pickupDelay)),
              span(item.pickupDelay.partOfWeek()), kDelayOpacity);
        place(PickupOverlap, item.pickupOverlap, std::max<qreal>(2, offsetOf(item.pickupOverlap)),
              span(item.pickupOverlap.partOfWeek()), kOverlapOpacity);
        // The 2 pixels taken off leave the right border free where the delay ends with the bar. A
        // very short delay can end up with a negative width, which paintBar() skips.
        place(DeliveryDelay, item.deliveryDelay, offsetOf(item.deliveryDelay),
              span(item.deliveryDelay.partOfWeek()) - 2, kDelayOpacity);
        place(DeliveryOverlap, item.deliveryOverlap, offsetOf(item.deliveryOverlap),
              span(item.deliveryOverlap.partOfWeek()), kOverlapOpacity);

        // The title leaves the overlaps out only when 30 px remain beside them.
        const Band &pickupOverlap = bar.bands[PickupOverlap];
        const Band &deliveryOverlap = bar.bands[DeliveryOverlap];
        const qreal pickupEnd = pickupOverlap.visible ? pickupOverlap.rect.right() : 0;
        const qreal deliveryWidth = deliveryOverlap.visible ? deliveryOverlap.rect.width() : 0;
        const bool room = pickupEnd + deliveryWidth + 30 <= width;
        const qreal leftInset = room ? pickupEnd : 0;
        const qreal rightInset = room ? deliveryWidth : 0;
        // In a bar 200 wide, with a pickup overlap ending at 40 and a delivery overlap 50 wide,
        // 120 are needed, so the title gets 100 from x = 45. In a bar of 110 they don't fit, and
        // the title runs over the bands with 100 from x = 5.
        bar.titleArea = QRectF(5 + leftInset, 0, std::max<qreal>(0, width - 10 - leftInset - rightInset), barHeight);

        bar.titleShaped = false;
    }
}

// Shapes a title on first use and returns the stored result until layOutBars() clears the flag.
// The index isn't checked and the bars must be up to date, so callers run ensureBars() first.
const PlanningCalendarStrip::Bar &PlanningCalendarStrip::shapedBar(int index)
{
    Bar &bar = m_bars[index];
    if (!bar.titleShaped) {
        bar.titleShaped = true;
        // One line: a line break shows as a space.
        QString title = items().at(index).title;
        title.replace(QLatin1Char('\n'), QLatin1Char(' '));
        layOutTitle(bar, title, QFontMetricsF(m_titleFont));
    }
    return bar;
}

// The title is shaped once and drawn from its glyphs. One that does not fit is cut
// at the last character that leaves room for "…"; its glyphs are cut with it when
// they stand one for one with the characters, else the cut title is shaped again.
void PlanningCalendarStrip::layOutTitle(Bar &bar, const QString &title, const QFontMetricsF &metrics) const
{
    // The bar may still hold an earlier title, and the early returns below must leave it with no
    // old glyphs or sizes.
    bar.titleGlyphs.clear();
    bar.shownTitle = title;
    bar.shownAdvance = 0;
    bar.titleHeight = 0;
    bar.titleWidth = 0;
    bar.elided = false;
    if (title.isEmpty())
        return;
    QTextLayout layout(title, m_titleFont);
    QTextLine line = shapeLine(layout);
    if (!line.isValid())
        return;
    const qreal natural = line.naturalTextWidth();
    const qreal available = bar.titleArea.width();
    bar.titleGlyphs = line.glyphRuns();
    bar.shownAdvance = natural;
    bar.titleHeight = line.height();
    // The natural width is kept even when the title is cut, so bar() can tell how much room the
    // whole title needs.
    bar.titleWidth = std::ceil(natural);
    bar.elided = bar.titleWidth > available;
    if (!bar.elided)
        return;

    const QString ellipsis(QChar(0x2026));
    const qreal ellipsisWidth = metrics.horizontalAdvance(ellipsis);
    const qreal limit = available - ellipsisWidth;
    // With one run and as many glyphs as characters, a character position is also a glyph
    // position. Ligatures or a second font for some characters break this and lead to the slower
    // way below, as does an area too narrow for more than the ellipsis.
    if (limit > 0 && bar.titleGlyphs.size() == 1 && bar.titleGlyphs.first().glyphIndexes().size() == title.size()) {
        QGlyphRun &run = bar.titleGlyphs.first();
        const QList<quint32> ellipsisGlyphs = run.rawFont().glyphIndexesForString(ellipsis);
        // Glyph 0 stands for a character the font lacks, so such a font can't supply the ellipsis
        // here.
        if (ellipsisGlyphs.size() == 1 && ellipsisGlyphs.first() != 0) {
            int cut = line.xToCursor(limit, QTextLine::CursorBetweenCharacters);
            // xToCursor() gives the nearest gap, which may lie past the limit. With characters 10
            // wide and a limit of 37 it gives 4, at 40, so the cut goes back to 3, at 30.
            while (cut > 0 && line.cursorToX(cut) > limit)
                --cut;
            const qreal cutX = line.cursorToX(cut);
            QList<quint32> glyphs = run.glyphIndexes().mid(0, cut);
            QList<QPointF> positions = run.positions().mid(0, cut);
            const qreal baseline = run.positions().first().y();
            glyphs.append(ellipsisGlyphs.first());
            positions.append(QPointF(cutX, baseline));
            run.setGlyphIndexes(glyphs);
            run.setPositions(positions);
            bar.shownTitle = title.left(cut) + ellipsis;
            // paintBar() centres the title by this width, so it has to describe the cut title and
            // not the whole one.
            bar.shownAdvance = cutX + ellipsisWidth;
            return;
        }
    }
    bar.shownTitle = metrics.elidedText(title, Qt::ElideRight, available);
    // The glyphs of the whole title must go, or they would be drawn if the cut title comes out
    // empty.
    bar.titleGlyphs.clear();
    bar.shownAdvance = 0;
    if (bar.shownTitle.isEmpty())
        return;
    QTextLayout shown(bar.shownTitle, m_titleFont);
    const QTextLine shownLine = shapeLine(shown);
    if (shownLine.isValid()) {
        bar.titleGlyphs = shownLine.glyphRuns();
        bar.shownAdvance = shownLine.naturalTextWidth();
    }
}

// Lays the text out as a single unwrapped line. The returned line refers to the layout, so the
// layout has to live as long as the line is used.
QTextLine PlanningCalendarStrip::shapeLine(QTextLayout &layout) const
{
    // Keeps the shaping for the glyphs.
    layout.setCacheEnabled(true);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    return line;
}

// Only an opaque background, and an opaque filler where there is one, cover all that lies under
// the strip; otherwise it has to be blended with what is behind it.
void PlanningCalendarStrip::updateOpaque()
{
    setOpaquePainting(m_color.alpha() == 255 && (m_fillerWidth <= 0 || m_fillerColor.alpha() == 255));
}

// Runs at the scene graph's sync, after updatePolish() laid the drawn bars out.
void PlanningCalendarStrip::paint(QPainter *painter)
{
    // Does nothing when updatePolish() has already placed the bars; the same holds for the titles
    // asked for through shapedBar() below.
    ensureBars();
    const qreal cellHeight = height();
    // Only the drawn part: the rest is out of view until followView() has it drawn.
    const qreal drawnLeft = m_drawsAll ? 0 : std::clamp<qreal>(std::floor(m_drawnLeft), 0, width());
    // Rounding outwards covers pixels that are only partly in range, and the lower bound keeps the
    // width from becoming negative when the range lies outside the strip.
    const qreal drawnRight = m_drawsAll ? width() : std::clamp<qreal>(std::ceil(m_drawnRight), drawnLeft, width());
    // The picture is kept between paintings: the background replaces what was there.
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    painter->fillRect(QRectF(drawnLeft, 0, drawnRight - drawnLeft, cellHeight), m_color);
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);

    // The day columns: the hour lines down the middle of their slots, the
    // separator on the day's last pixel and the current-time line in today's.
    if (m_dayWidth > 0) {
        for (int day = 0; day < m_dayCount; ++day) {
            const qreal left = qreal(day) * m_dayWidth;
            // The time line may begin near the end of its day and reach into the next one, so a
            // day counts as in range for its width and 4 pixels more.
            if (left + m_dayWidth + kCurrentTimeWidth < drawnLeft || left > drawnRight)
                continue;
            for (int x : std::as_const(m_hourLines))
                painter->fillRect(QRectF(left + x, 0, 1, cellHeight - 5), kLineColor);
            painter->fillRect(QRectF(left + m_dayWidth - 1, 0, 1, cellHeight), kLineColor);
            if (day == m_currentDay) {
                painter->fillRect(QRectF(left + qRound(m_partOfDay * m_dayWidth), 0, kCurrentTimeWidth, cellHeight),
                                  kCurrentTimeColor);
            }
        }
    }

    // Begins at the exact calendar width and so leaves the pixels lost by rounding the day width
    // to the background.
    if (m_fillerWidth > 0)
        painter->fillRect(QRectF(m_calendarWidth, 0, m_fillerWidth, cellHeight), m_fillerColor);

    if (m_bars.isEmpty() || m_calendarWidth <= 0)
        return;
    painter->save();
    // Bars may begin before the first day or run past the last one; the clip keeps them off the
    // filler.
    painter->setClipRect(QRectF(0, 0, m_calendarWidth, cellHeight));
    painter->setFont(m_titleFont);
    for (int index = 0; index < m_bars.size(); ++index) {
        // The hovered bar is left out here and drawn after the loop, which brings it in front of
        // its neighbours without being painted twice.
        if (index != m_hoveredIndex && isDrawn(m_bars.at(index)))
            paintBar(painter, shapedBar(index));
    }
    if (m_hoveredIndex >= 0 && m_hoveredIndex < m_bars.size())
        paintBar(painter, shapedBar(m_hoveredIndex));
    painter->restore();
}

// Back to front: the white frame, the pickup bands, the title, the delivery bands.
void PlanningCalendarStrip::paintBar(QPainter *painter, const Bar &bar) const
{
    const QRectF &rect = bar.rect;
    if (rect.width() > 0 && rect.height() > 0) {
        painter->setOpacity(kFrameOpacity);
        // Held to half the bar's size so that opposite edges don't overlap: a bar 3 wide gets
        // edges of 1.5 and no white between them.
        const qreal border = std::min({kFrameBorder, rect.width() / 2, rect.height() / 2});
        if (bar.border.alpha() > 0 && border > 0) {
            const QRectF inner = rect.adjusted(border, border, -border, -border);
            // The four edges and the inner part meet without overlapping. They are translucent, so
            // a corner painted twice would come out stronger than the rest.
            painter->fillRect(QRectF(rect.left(), rect.top(), rect.width(), border), bar.border);
            painter->fillRect(QRectF(rect.left(), rect.bottom() - border, rect.width(), border), bar.border);
            painter->fillRect(QRectF(rect.left(), inner.top(), border, inner.height()), bar.border);
            painter->fillRect(QRectF(rect.right() - border, inner.top(), border, inner.height()), bar.border);
            painter->fillRect(inner, Qt::white);
        } else {
            painter->fillRect(rect, Qt::white);
        }
    }
    const auto paintBand = [&](BandKind kind) {
        const Band &band = bar.bands[kind];
        if (!band.visible || band.rect.width() <= 0 || band.rect.height() <= 0 || bar.color.alpha() == 0)
            return;
        // Opacity is set anew for each part, since the frame, the bands and the title differ in it
        // and the painter keeps the last value.
        painter->setOpacity(band.opacity);
        // Moves the band from the bar's coordinates to the strip's.
        painter->fillRect(band.rect.translated(rect.topLeft()), bar.color);
    };
    paintBand(PickupDelay);
    paintBand(PickupOverlap);
    if (!bar.shownTitle.isEmpty() && bar.titleArea.width() > 0) {
        // Centred in its area on whole pixels.
        const QRectF area = bar.titleArea.translated(rect.topLeft());
        // Uses the shown title's own advance and height; whole pixels keep the glyphs sharp.
        const QPointF at(std::round(area.left() + (area.width() - bar.shownAdvance) / 2),
                         std::round(area.top() + (area.height() - bar.titleHeight) / 2));
        painter->setOpacity(kTitleOpacity);
        painter->setPen(Qt::black);
        for (const QGlyphRun &run : bar.titleGlyphs)
            painter->drawGlyphRun(at, run);
    }
    paintBand(DeliveryDelay);
    paintBand(DeliveryOverlap);
    painter->setOpacity(1);
}

#include "moc_planningcalendarstrip.cpp"
