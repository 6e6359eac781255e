/*
 * Requests the gross figures and turns the reply into bar sets, axis names, tool tips and a value
 * range for the chart. The two switches shape the query and also decide how the reply is read: by
 * day each row holds a list of bars, by week each row is one bar. A reply clears the chart first,
 * and the loading state set by load() ends when the reply has been handled.
 */
#include "gui/models/dashboard/dailygrossbarchart.h"

#include "core/network/httpresult.h"
#include "core/network/httpresultparser.h"

DailyGrossBarChart::DailyGrossBarChart(QObject *parent)
    : WidgetBarChartModel(parent)
{
    addPickupAndDayFilters();
}

void DailyGrossBarChart::setCalcByPickup(bool on)
{
    // Writing the same value again stops here, so a two-way binding cannot set off an endless
    // chain of signals.
    if (m_calcByPickup == on)
        return;
    m_calcByPickup = on;
    emit filterChanged();
}

void DailyGrossBarChart::setCalcPerDay(bool on)
{
    if (m_calcPerDay == on)
        return;
    m_calcPerDay = on;
    emit filterChanged();
}

QUrlQuery DailyGrossBarChart::query() const
{
    QUrlQuery query;
    // With both switches at their initial true, the query is period=day and type=pickup.
    query.addQueryItem(QStringLiteral("period"), m_calcPerDay ? QStringLiteral("day") : QStringLiteral("week"));
    query.addQueryItem(QStringLiteral("type"), m_calcByPickup ? QStringLiteral("pickup") : QStringLiteral("delivery"));
    return query;
}

void DailyGrossBarChart::load()
{
    setLoading(true);
    request(QStringLiteral("widgets/daily-gross"), this, [this](const HttpResult &result) { handleReply(result); });
}

void DailyGrossBarChart::handleReply(const HttpResult &reply)
{
    emit clear();
    HttpResult result = reply;
    QStringList longNames;
    QStringList shortNames;
    Range range;
    QString title;
    QVariantList values;
    // One bar of the reply: its category names, value and tool tip.
    const auto takeBar = [&](const QVariantMap &bar) {
        longNames.append(bar.value(QStringLiteral("title")).toString());
        shortNames.append(bar.value(QStringLiteral("shortTitle")).toString());
        const double value = bar.value(QStringLiteral("value")).toDouble();
        range.take(value);
        values.append(value);
        // The value is appended first, so size() - 1 is the index of this bar in its set: the
        // third bar gets 2.
        storeToolTip(toolTipKey(title, values.size() - 1), bar.value(QStringLiteral("tooltip")).toString());
    };
    if (result.parser) {
        for (QVariantMap row = result.parser->first(); !row.isEmpty(); row = result.parser->next()) {
            if (m_calcPerDay) {
                const QVariant days = row.value(QStringLiteral("value"));
                // A plain text is ruled out explicitly, so a row whose value is text yields no
                // bars.
                if (days.canConvert<QVariantList>() && days.typeId() != QMetaType::QString) {
                    title = row.value(QStringLiteral("title")).toString();
                    for (const QVariant &day : days.toList())
                        takeBar(day.toMap());
                }
                emit appendBarSet(title, values);
                // Each row is its own set by day, so the values start again at index 0, which the
                // tool tip keys count on.
                values.clear();
            } else {
                title = row.value(QStringLiteral("title")).toString();
                takeBar(row);
            }
        }
    }
    // By week the rows have been gathered into one list, so three rows give a single set of three
    // bars.
    if (!m_calcPerDay)
        emit appendBarSet(title, values);
    setBarCategoriesXAxisLongName(longNames);
    setBarCategoriesXAxisShortName(shortNames);
    emit rangeChanged(range.lower, range.upper);
    setLoading(false);
}

#include "moc_dailygrossbarchart.cpp"
