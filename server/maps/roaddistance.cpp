#include "server/maps/roaddistance.h"

#include <algorithm>
#include <cmath>

namespace standin {

namespace {

constexpr double kDegree = 3.14159265358979323846 / 180.0;

bool validPosition(double latitude, double longitude)
{
    return std::isfinite(latitude) && std::isfinite(longitude) && std::abs(latitude) <= 90.0
        && std::abs(longitude) <= 180.0;
}

} // namespace

double RoadDistance::greatCircleMiles(double latitudeA, double longitudeA, double latitudeB, double longitudeB)
{
    const double dLatitude = (latitudeB - latitudeA) * kDegree;
    const double dLongitude = (longitudeB - longitudeA) * kDegree;
    const double a = std::sin(dLatitude / 2) * std::sin(dLatitude / 2)
        + std::cos(latitudeA * kDegree) * std::cos(latitudeB * kDegree) * std::sin(dLongitude / 2)
            * std::sin(dLongitude / 2);
    return 2 * kEarthRadiusMiles * std::atan2(std::sqrt(a), std::sqrt(std::max(0.0, 1 - a)));
}

std::optional<double> RoadDistance::miles(double latitudeA, double longitudeA, double latitudeB, double longitudeB)
{
    if (!validPosition(latitudeA, longitudeA) || !validPosition(latitudeB, longitudeB))
        return std::nullopt;
    return std::round(greatCircleMiles(latitudeA, longitudeA, latitudeB, longitudeB) * kRoadFactor * 10) / 10;
}

} // namespace standin
