#pragma once

#include <optional>

namespace standin {

// The stand-in's one rule for the miles a truck drives between two points: the
// great-circle distance times a fixed factor for the roads' detours. Orders,
// movements and map routes all count miles by it, so they agree.
class RoadDistance
{
public:
    static constexpr double kRoadFactor = 1.2;
    static constexpr double kEarthRadiusMiles = 3958.8;

    // Great-circle miles between two positions (degrees).
    static double greatCircleMiles(double latitudeA, double longitudeA, double latitudeB, double longitudeB);
    // Road miles, rounded to one decimal; none when a position is outside the
    // globe's ranges or not a finite number.
    static std::optional<double> miles(double latitudeA, double longitudeA, double latitudeB, double longitudeB);
};

} // namespace standin
