/*
 * Loads the top routes of a chosen period and shows them as one bar set, with a name and a tool
 * tip for each bar. The dates come from the period list, which load() brings in line with the
 * chosen period before the request. A reply clears the old chart, then sends bars, axis names and
 * range, and ends the loading state.
 */
#include "gui/models/dashboard/toptenroutesbarchart.h"

#include "core/network/httpresult.h"
#include "core/network/httpresultparser.h"
#include "gui/models/dashboard/widgetfiltersmodel.h"
#include "gui/models/pickers/customperiodlistmodel.h"

namespace {
// Names the bar set and also forms part of each tool tip key, so both uses must keep the same
// text.
const QString kRoutes = QStringLiteral("Routes");
}

TopTenRoutesBarChart::TopTenRoutesBarChart(QObject *parent)
    : WidgetBarChartModel(parent)
    , m_periods(new CustomPeriodListModel(this))
{
    filtersModel()->addFilter(WidgetFiltersModel::ComboBox, QStringLiteral("calcByPeriod"), m_periods);
    setFiltersVisible(true);
    setAxisXLegendAngle(270);
    setShowTimeSelectors(true);
    connect(this, &WidgetModel::filterChanged, this, &TopTenRoutesBarChart::updateCustomSelector);
}

void TopTenRoutesBarChart::setCalcByPeriod(int period)
{
    if (m_calcByPeriod == period)
        return;
    m_calcByPeriod = period;
    emit filterChanged();
}

QUrlQuery TopTenRoutesBarChart::query() const
{
    return periodQuery(m_periods);
}

void TopTenRoutesBarChart::load()
{
    setLoading(true);
    if (applyPeriod(m_periods, m_calcByPeriod))
        emit dateChanged();
    request(QStringLiteral("widgets/top-ten-lines"), this, [this](const HttpResult &result) { handleReply(result); });
}

void TopTenRoutesBarChart::calcByCustomPeriod()
{
    // The list is switched to custom dates before filterChanged goes out, so listeners already
    // find it in that state.
    m_periods->setCustomDate(true);
    m_calcByPeriod = CustomPeriodListModel::Custom;
    emit filterChanged();
}

void TopTenRoutesBarChart::updateCustomSelector()
{
    updateCustomRow(m_periods, m_calcByPeriod);
}

void TopTenRoutesBarChart::handleReply(const HttpResult &reply)
{
    emit clear();
    HttpResult result = reply;
    QStringList names;
    QVariantList values;
    Range range;
    if (result.parser) {
        for (QVariantMap row = result.parser->first(); !row.isEmpty(); row = result.parser->next()) {
            names.append(distinctTitle(names, row.value(QStringLiteral("title")).toString()));
            const double value = row.value(QStringLiteral("value")).toDouble();
            range.take(value);
            values.append(value);
            // The key uses the bar's index after appending: the first route gets 0.
            storeToolTip(toolTipKey(kRoutes, values.size() - 1), row.value(QStringLiteral("tooltip")).toString());
        }
    }
    // Sent even when the reply had no rows, in which case the set is empty.
    emit appendBarSet(kRoutes, values);
    // Routes have one title only, so the long and the short axis names are the same list.
    setBarCategoriesXAxisLongName(names);
    setBarCategoriesXAxisShortName(names);
    emit rangeChanged(range.lower, range.upper);
    setLoading(false);
}

#include "moc_toptenroutesbarchart.cpp"
