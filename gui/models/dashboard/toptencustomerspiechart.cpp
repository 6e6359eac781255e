/*
 * Loads the largest customers of a chosen period and emits one pie slice per row of the reply. The
 * period list holds the dates that query() reads, so load() applies the chosen period to it before
 * sending the request. Every filter change also updates the list's custom row.
 */
#include "gui/models/dashboard/toptencustomerspiechart.h"

#include "core/network/httpresult.h"
#include "core/network/httpresultparser.h"
#include "gui/models/dashboard/widgetfiltersmodel.h"
#include "gui/models/pickers/customperiodlistmodel.h"

TopTenCustomersPieChart::TopTenCustomersPieChart(QObject *parent)
    : WidgetPieChartModel(parent)
    , m_periods(new CustomPeriodListModel(this))
{
    filtersModel()->addFilter(WidgetFiltersModel::ComboBox, QStringLiteral("calcByPeriod"), m_periods);
    setFiltersVisible(true);
    connect(this, &WidgetModel::filterChanged, this, &TopTenCustomersPieChart::updateCustomSelector);
}

void TopTenCustomersPieChart::setCalcByPeriod(int period)
{
    if (m_calcByPeriod == period)
        return;
    m_calcByPeriod = period;
    emit filterChanged();
}

QUrlQuery TopTenCustomersPieChart::query() const
{
    return periodQuery(m_periods);
}

void TopTenCustomersPieChart::load()
{
    setLoading(true);
    if (applyPeriod(m_periods, m_calcByPeriod))
        emit dateChanged();
    request(QStringLiteral("widgets/top-ten-customers"), this, [this](const HttpResult &result) { handleReply(result); });
}

void TopTenCustomersPieChart::calcByCustomPeriod()
{
    m_periods->setCustomDate(true);
    // Set directly rather than through setCalcByPeriod, which returns early on an equal value:
    // newly entered dates must raise filterChanged even when Custom is already chosen.
    m_calcByPeriod = CustomPeriodListModel::Custom;
    emit filterChanged();
}

void TopTenCustomersPieChart::updateCustomSelector()
{
    updateCustomRow(m_periods, m_calcByPeriod);
}

void TopTenCustomersPieChart::handleReply(const HttpResult &reply)
{
    emit clear();
    HttpResult result = reply;
    QVariantMap row = result.parser ? result.parser->first() : QVariantMap();
    // Without rows a single grey slice of value 1 fills the pie, since a pie without any value
    // would draw nothing.
    if (row.isEmpty())
        emit appendPieSlice(QStringLiteral("-"), 1, QColor(QStringLiteral("#E6E7E8")));
    QStringList labels;
    // A missing parser gives an empty row, so the loop is not entered and the parser is not
    // touched.
    for (; !row.isEmpty(); row = result.parser->next()) {
        const double value = row.value(QStringLiteral("value")).toDouble();
        // The label is also the tool tip's key, so it is checked against the earlier labels before
        // joining them.
        const QString label = distinctTitle(labels, row.value(QStringLiteral("title")).toString());
        labels.append(label);
        storeToolTip(label, row.value(QStringLiteral("tooltip")).toString());
        emit appendPieSlice(label, value, QColor(row.value(QStringLiteral("color")).toString()));
    }
    setLoading(false);
}

#include "moc_toptencustomerspiechart.cpp"
