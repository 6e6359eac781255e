#include "server/maps/statereport.h"

#include "server/maps/roaddistance.h"

#include <QMap>

#include <cmath>
#include <utility>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

// A state's or province's centre, and the share of its miles on toll roads at
// what a mile of them costs.
struct StateCentre
{
    const char *code;
    const char *country;
    double latitude;
    double longitude;
    double tollShare;
    double tollPerMile;
};

constexpr StateCentre kStates[] = {
    {"AL", "US", 32.8, -86.8, 0, 0},       {"AZ", "US", 34.2, -111.7, 0, 0},
    {"AR", "US", 34.9, -92.4, 0, 0},       {"CA", "US", 37.2, -119.5, 0.02, 0.3},
    {"CO", "US", 39.0, -105.5, 0.03, 0.25}, {"CT", "US", 41.6, -72.7, 0, 0},
    {"DE", "US", 39.0, -75.5, 0.2, 0.2},   {"FL", "US", 28.6, -82.4, 0.15, 0.12},
    {"GA", "US", 32.7, -83.4, 0, 0},       {"ID", "US", 44.4, -114.6, 0, 0},
    {"IL", "US", 40.0, -89.2, 0.1, 0.15},  {"IN", "US", 39.9, -86.3, 0.1, 0.12},
    {"IA", "US", 42.1, -93.5, 0, 0},       {"KS", "US", 38.5, -98.4, 0.1, 0.1},
    {"KY", "US", 37.5, -85.3, 0, 0},       {"LA", "US", 31.1, -92.0, 0, 0},
    {"ME", "US", 45.4, -69.2, 0.2, 0.1},   {"MD", "US", 39.0, -76.8, 0.1, 0.3},
    {"MA", "US", 42.3, -71.8, 0.15, 0.1},  {"MI", "US", 44.3, -85.4, 0, 0},
    {"MN", "US", 46.3, -94.3, 0, 0},       {"MS", "US", 32.7, -89.7, 0, 0},
    {"MO", "US", 38.4, -92.5, 0, 0},       {"MT", "US", 47.0, -109.6, 0, 0},
    {"NE", "US", 41.5, -99.8, 0, 0},       {"NV", "US", 39.3, -116.6, 0, 0},
    {"NH", "US", 43.7, -71.6, 0.1, 0.1},   {"NJ", "US", 40.2, -74.7, 0.3, 0.25},
    {"NM", "US", 34.4, -106.1, 0, 0},      {"NY", "US", 42.9, -75.5, 0.25, 0.15},
    {"NC", "US", 35.6, -79.4, 0, 0},       {"ND", "US", 47.5, -100.5, 0, 0},
    {"OH", "US", 40.3, -82.8, 0.15, 0.12}, {"OK", "US", 35.6, -97.5, 0.2, 0.12},
    {"OR", "US", 43.9, -120.6, 0, 0},      {"PA", "US", 40.9, -77.8, 0.2, 0.35},
    {"RI", "US", 41.7, -71.5, 0, 0},       {"SC", "US", 33.9, -80.9, 0, 0},
    {"SD", "US", 44.4, -100.2, 0, 0},      {"TN", "US", 35.9, -86.4, 0, 0},
    {"TX", "US", 31.5, -99.3, 0.05, 0.2},  {"UT", "US", 39.3, -111.7, 0, 0},
    {"VT", "US", 44.1, -72.7, 0, 0},       {"VA", "US", 37.5, -78.9, 0.03, 0.2},
    {"WA", "US", 47.4, -120.5, 0.02, 0.2}, {"WV", "US", 38.6, -80.6, 0.2, 0.08},
    {"WI", "US", 44.6, -89.9, 0, 0},       {"WY", "US", 43.0, -107.6, 0, 0},
    {"ON", "CA", 45.5, -79.5, 0.05, 0.25}, {"QC", "CA", 46.5, -72.5, 0, 0},
    {"MB", "CA", 50.0, -97.5, 0, 0},       {"SK", "CA", 51.0, -106.0, 0, 0},
    {"AB", "CA", 52.0, -114.0, 0, 0},      {"BC", "CA", 50.0, -122.0, 0, 0},
};

const StateCentre &nearestState(double latitude, double longitude, double *distance = nullptr)
{
    const StateCentre *nearest = &kStates[0];
    double best = INFINITY;
    for (const StateCentre &state : kStates) {
        const double miles = RoadDistance::greatCircleMiles(latitude, longitude, state.latitude, state.longitude);
        if (miles < best) {
            best = miles;
            nearest = &state;
        }
    }
    if (distance)
        *distance = best;
    return *nearest;
}

double rounded(double value, double unit)
{
    return std::round(value / unit) * unit;
}

QString coordinate(double value)
{
    return QString::number(value, 'f', 6);
}

struct StateMiles
{
    const StateCentre *state = nullptr;
    double miles = 0;
};

} // namespace

QMap<QString, double> StateReport::milesByState(const RouteGeometry::Point &start, const QString &startState,
                                                const RouteGeometry::Point &end, const QString &endState, double miles)
{
    QMap<QString, double> byState;
    const double stretch = miles / kSamplesPerLeg;
    for (int k = 0; k < kSamplesPerLeg; ++k) {
        const double share = (k + 0.5) / kSamplesPerLeg;
        const double latitude = start.latitude + (end.latitude - start.latitude) * share;
        const double longitude = start.longitude + (end.longitude - start.longitude) * share;
        double best = INFINITY;
        QString state = QString::fromLatin1(nearestState(latitude, longitude, &best).code);
        for (const auto &[point, own] : {std::pair{&start, &startState}, std::pair{&end, &endState}}) {
            const double away = RoadDistance::greatCircleMiles(latitude, longitude, point->latitude, point->longitude);
            if (!own->isEmpty() && away < best) {
                best = away;
                state = *own;
            }
        }
        byState[state] += stretch;
    }
    return byState;
}

QJsonObject StateReport::mileageReport(const QList<RouteGeometry::Leg> &legs)
{
    QJsonArray lines;
    double total = 0;
    auto stop = [](const RouteGeometry::Point &point) {
        return QJsonObject{{u"Coords"_s, QJsonObject{{u"Lat"_s, coordinate(point.latitude)},
                                                      {u"Lon"_s, coordinate(point.longitude)}}}};
    };
    if (!legs.isEmpty())
        lines.append(QJsonObject{{u"Stop"_s, stop(legs.first().start)}, {u"LMiles"_s, 0.0}, {u"TMiles"_s, 0.0}});
    for (const RouteGeometry::Leg &leg : legs) {
        total += leg.miles;
        lines.append(QJsonObject{{u"Stop"_s, stop(leg.end)}, {u"LMiles"_s, leg.miles},
                                 {u"TMiles"_s, rounded(total, 0.1)}});
    }
    return {{u"MileageReportLines"_s, lines}};
}

QJsonObject StateReport::stateReport(const QList<RouteGeometry::Leg> &legs, bool avoidTolls)
{
    QMap<QString, StateMiles> byState;
    QStringList order;
    for (const RouteGeometry::Leg &leg : legs) {
        const double stretch = leg.miles / kSamplesPerLeg;
        for (int k = 0; k < kSamplesPerLeg; ++k) {
            const double share = (k + 0.5) / kSamplesPerLeg;
            const StateCentre &state = nearestState(leg.start.latitude + (leg.end.latitude - leg.start.latitude) * share,
                                                    leg.start.longitude + (leg.end.longitude - leg.start.longitude) * share);
            const QString code = QString::fromLatin1(state.code);
            if (!byState.contains(code))
                order.append(code);
            byState[code].state = &state;
            byState[code].miles += stretch;
        }
    }

    QJsonArray lines;
    double total = 0, tollMiles = 0, tolls = 0, usTotal = 0, usToll = 0, usTolls = 0;
    for (const QString &code : order) {
        const StateMiles &entry = byState.value(code);
        const double miles = rounded(entry.miles, 0.1);
        const double toll = avoidTolls ? 0 : rounded(miles * entry.state->tollShare, 0.1);
        const double cost = avoidTolls ? 0 : rounded(toll * entry.state->tollPerMile, 0.01);
        lines.append(QJsonObject{{u"StCntry"_s, code}, {u"Total"_s, miles}, {u"Toll"_s, toll},
                                 {u"Free"_s, rounded(miles - toll, 0.1)}, {u"Tolls"_s, cost}});
        total += miles;
        tollMiles += toll;
        tolls += cost;
        if (qstrcmp(entry.state->country, "US") == 0) {
            usTotal += miles;
            usToll += toll;
            usTolls += cost;
        }
    }
    if (usTotal > 0)
        lines.append(QJsonObject{{u"StCntry"_s, u"US"_s}, {u"Total"_s, rounded(usTotal, 0.1)},
                                 {u"Toll"_s, rounded(usToll, 0.1)}, {u"Tolls"_s, rounded(usTolls, 0.01)}});
    lines.append(QJsonObject{{u"StCntry"_s, u"TOTAL"_s}, {u"Total"_s, rounded(total, 0.1)},
                             {u"Toll"_s, rounded(tollMiles, 0.1)}, {u"Tolls"_s, rounded(tolls, 0.01)}});
    return {{u"StateReportLines"_s, lines}};
}

} // namespace standin
