/*
 * Answers the row interface with nothing and keeps the pie slices' tool tips by key.
 */
#include "gui/models/dashboard/widgetpiechartmodel.h"

WidgetPieChartModel::WidgetPieChartModel(QObject *parent)
    : WidgetModel(parent)
{
}

int WidgetPieChartModel::rowCount(const QModelIndex &) const
{
    return 0;
}

QVariant WidgetPieChartModel::data(const QModelIndex &, int) const
{
    return {};
}

QString WidgetPieChartModel::getToolTip(const QString &key) const
{
    return m_toolTips.value(key);
}

void WidgetPieChartModel::storeToolTip(const QString &key, const QString &toolTip)
{
    // An empty tip leaves one stored earlier under this key in place.
    if (!toolTip.isEmpty())
        m_toolTips.insert(key, toolTip);
}

#include "moc_widgetpiechartmodel.cpp"
