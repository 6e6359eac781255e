/*
 * Holds what the route models share: the hazmat option that signals real changes only, the reset
 * of a route's calculated values and a sum over the stored routes.
 */
#include "gui/models/maps/routesinterface.h"

RoutesInterface::RoutesInterface(QObject *parent)
    : QObject(parent)
{
}

void RoutesInterface::setHazMatType(uint type)
{
    if (m_hazMatType == type)
        return;
    m_hazMatType = type;
    emit hazMatTypeChanged();
}

void RoutesInterface::clearRouteResults(RouteRecord &record)
{
    record.distance = 0;
    record.tollDistance = 0;
    record.tollCost = 0;
    record.pointsDistance.clear();
    record.legs.clear();
}

// The member pointer selects the field: &RouteRecord::distance adds up the miles. An empty store
// gives 0.
double RoutesInterface::total(double RouteRecord::*field) const
{
    double sum = 0;
    for (const RouteRecord &record : routes)
        sum += record.*field;
    return sum;
}

#include "moc_routesinterface.cpp"
