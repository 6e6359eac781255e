/*
 * Answers the row interface with nothing and keeps the axis names, legend settings and tool tips
 * of a bar chart. Each public or protected setter here compares first and signals only a real
 * change. Tool tips go through a hash: storeToolTip() fills it and getToolTip() reads it by the
 * same key.
 */
#include "gui/models/dashboard/widgetbarchartmodel.h"

WidgetBarChartModel::WidgetBarChartModel(QObject *parent)
    : WidgetModel(parent)
{
}

int WidgetBarChartModel::rowCount(const QModelIndex &) const
{
    return 0;
}

QVariant WidgetBarChartModel::data(const QModelIndex &, int) const
{
    return {};
}

void WidgetBarChartModel::setAxisXLegendAngle(int angle)
{
    if (m_axisXLegendAngle == angle)
        return;
    m_axisXLegendAngle = angle;
    emit axisXLegendAngleChanged();
}

void WidgetBarChartModel::setAxisXLegendVisible(bool visible)
{
    if (m_axisXLegendVisible == visible)
        return;
    m_axisXLegendVisible = visible;
    emit axisXLegendVisibleChanged();
}

QString WidgetBarChartModel::getToolTip(const QString &key) const
{
    return m_toolTips.value(key);
}

void WidgetBarChartModel::setBarCategoriesXAxisShortName(const QStringList &names)
{
    if (m_xShort == names)
        return;
    m_xShort = names;
    emit barCategoriesXAxisShortNameChanged();
}

void WidgetBarChartModel::setBarCategoriesXAxisLongName(const QStringList &names)
{
    if (m_xLong == names)
        return;
    m_xLong = names;
    emit barCategoriesXAxisLongNameChanged();
}

void WidgetBarChartModel::storeToolTip(const QString &key, const QString &toolTip)
{
    // An empty tip is not stored, so one kept earlier under the same key stays.
    if (!toolTip.isEmpty())
        m_toolTips.insert(key, toolTip);
}

QString WidgetBarChartModel::toolTipKey(const QString &title, qsizetype position)
{
    // Title "Gross" at position 2 gives "Gross_2".
    return QStringLiteral("%1_%2").arg(title).arg(position);
}

#include "moc_widgetbarchartmodel.cpp"
