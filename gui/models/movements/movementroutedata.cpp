/*
 * Carries the route figures of a distance reply over to a save body. take() overwrites every
 * field, so values of an earlier reply cannot linger, and addTo() writes them out under the keys
 * they were read from.
 */
#include "gui/models/movements/movementroutedata.h"

#include "core/network/httpresult.h"

#include <QJsonObject>

#include <cmath>

namespace {

// Accepts numbers sent as text too: "12.5" gives 12.5, while a missing value, plain words, NaN or
// infinity give 0.
double finiteOrZero(const QVariant &value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok && std::isfinite(number) ? number : 0;
}

} // namespace

void MovementRouteData::take(const HttpResult &result)
{
    const QVariantMap row = result.firstRow();
    const QJsonObject reply = result.json.object();
    // The parsed row is only the fallback, for a reply whose top level is no object with this key.
    milesPerState = reply.contains(QStringLiteral("milesPerState"))
        ? reply.value(QStringLiteral("milesPerState")).toVariant()
        : row.value(QStringLiteral("milesPerState"));
    pointDistance = finiteOrZero(row.value(QStringLiteral("pointDistance")));
    tollDistance = finiteOrZero(row.value(QStringLiteral("tollDistance")));
    tollCost = finiteOrZero(row.value(QStringLiteral("tollCost")));
    polyline = row.value(QStringLiteral("polyline")).toString();
    calculatedBy = row.value(QStringLiteral("calculatedBy")).toString();
}

void MovementRouteData::addTo(QVariantMap &body, bool withStates) const
{
    if (polyline.isEmpty())
        return;
    if (withStates && milesPerState.isValid())
        body.insert(QStringLiteral("milesPerState"), milesPerState);
    body.insert(QStringLiteral("pointDistance"), pointDistance);
    body.insert(QStringLiteral("tollDistance"), tollDistance);
    body.insert(QStringLiteral("tollCost"), tollCost);
    body.insert(QStringLiteral("polyline"), polyline);
    body.insert(QStringLiteral("calculatedBy"), calculatedBy);
}
