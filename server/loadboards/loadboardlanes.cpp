#include "server/loadboards/loadboardlanes.h"

#include "server/pickers/pickerdirectory.h"

#include <cmath>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

struct Lane
{
    const char *origin;        // gazetteer place names
    const char *destination;
    const char *via;           // a stop on the way, or empty
    const char *equipment;
    double ratePerMile;
    int weight;
    bool bookable;
    bool failsBooking;
    bool originWithoutStreet;  // the board gives the pickup's position only
};

const Lane kLanes[] = {
    {"Dallas Union Station", "Port of Houston Turning Basin", "", "V", 2.85, 38000, true, false, false},
    {"Dallas Market Hall", "Chicago Union Stockyard Gate", "", "R", 2.40, 42000, true, false, false},
    {"Fort Worth Stockyards", "Memphis Intermodal Yard", "", "F", 2.65, 45000, true, false, false},
    {"Dallas Union Station", "Atlanta State Farmers Market", "", "V", 2.10, 30000, true, true, false},
    {"Dallas Market Hall", "Kansas City Rail Yard", "Fort Worth Stockyards", "V", 2.30, 36000, true, false, true},
    {"Fort Worth Stockyards", "Chicago Union Stockyard Gate", "", "V", 1.95, 40000, false, false, false},
    {"Chicago Union Stockyard Gate", "Memphis Intermodal Yard", "", "V", 2.55, 41000, true, false, false},
};

QString prefixOf(const QString &provider)
{
    if (provider == QLatin1String("TruckStop"))
        return u"TS"_s;
    if (provider == QLatin1String("CHRobinson"))
        return u"CHR"_s;
    if (provider == QLatin1String("UberFreight"))
        return u"UF"_s;
    if (provider == QLatin1String("Coyote"))
        return u"COY"_s;
    return provider.toUpper();
}

QJsonObject placeNamed(const char *name)
{
    return PickerDirectory::places(QString::fromLatin1(name), true, false, 1).first().toObject();
}

QString zoneOf(const QJsonObject &place)
{
    const QString state = place.value(u"state"_s).toString();
    if (state == QLatin1String("GA"))
        return u"ET"_s;
    if (state == QLatin1String("CO"))
        return u"M"_s;
    return u"CT"_s;
}

QJsonObject stopAt(const QJsonObject &place, const QString &type, const QDate &day, bool withStreet,
                   const QString &commodity, int weight)
{
    const QString date = day.toString(u"yyyy-MM-dd"_s);
    QJsonObject address{{u"city"_s, place.value(u"city"_s)}, {u"state"_s, place.value(u"state"_s)},
                        {u"zip"_s, place.value(u"zip"_s)}, {u"country"_s, place.value(u"country"_s)}};
    if (withStreet)
        address.insert(u"street"_s, place.value(u"address"_s));
    return {{u"type"_s, type},
            {u"scheduledDateFrom"_s, date + u"T14:00:00"_s},
            {u"scheduledDateTo"_s, date + u"T18:00:00"_s},
            {u"commodity"_s, commodity},
            {u"weight"_s, weight},
            {u"notes"_s, type == QLatin1String("Pickup") ? u"Check in at the guard shack."_s : QString()},
            {u"location"_s, QJsonObject{{u"name"_s, place.value(u"name"_s)},
                                        {u"timeZone"_s, zoneOf(place)},
                                        {u"lat"_s, place.value(u"latitude"_s)},
                                        {u"lon"_s, place.value(u"longitude"_s)},
                                        {u"address"_s, address}}}};
}

} // namespace

QJsonArray LoadBoardLanes::loads(const QJsonObject &account, const QDate &today, const QJsonObject &customer)
{
    const QString provider = account.value(u"provider"_s).toString();
    const qint64 accountId = account.value(u"id"_s).toInteger();
    QJsonArray loads;
    for (int i = 0; i < int(std::size(kLanes)); ++i) {
        const Lane &lane = kLanes[i];
        const QJsonObject origin = placeNamed(lane.origin);
        const QJsonObject destination = placeNamed(lane.destination);
        // Road miles run about a sixth longer than the great circle.
        const double miles = std::round(1.17 * PickerDirectory::milesBetween(
            origin.value(u"latitude"_s).toDouble(), origin.value(u"longitude"_s).toDouble(),
            destination.value(u"latitude"_s).toDouble(), destination.value(u"longitude"_s).toDouble()));
        const double rate = std::round(miles * (lane.ratePerMile + 0.05 * double(accountId % 5)));
        const QDate pickupDay = today.addDays(1 + i % 3);
        const QString loadNumber = u"%1-%2-%3"_s.arg(prefixOf(provider)).arg(accountId).arg(101 + i);
        const QString commodity = lane.equipment == QLatin1String("R") ? u"Frozen foods"_s : u"General freight"_s;
        QJsonArray stops{stopAt(origin, u"Pickup"_s, pickupDay, !lane.originWithoutStreet, commodity, lane.weight)};
        if (*lane.via)
            stops.append(stopAt(placeNamed(lane.via), u"Stop"_s, pickupDay, true, commodity, 0));
        stops.append(stopAt(destination, u"Delivery"_s, pickupDay.addDays(1 + i % 2), true, commodity, lane.weight));
        QJsonObject load{{u"source"_s, provider},
                         {u"loadNumber"_s, loadNumber},
                         {u"rate"_s, rate},
                         {u"loadedMiles"_s, miles},
                         {u"weight"_s, lane.weight},
                         {u"equipmentType"_s, QString::fromLatin1(lane.equipment)},
                         {u"minTemperature"_s, lane.equipment == QLatin1String("R") ? QJsonValue(-10) : QJsonValue(u""_s)},
                         {u"maxTemperature"_s, lane.equipment == QLatin1String("R") ? QJsonValue(0) : QJsonValue(u""_s)},
                         {u"notes"_s, u"Lane %1: no touch freight."_s.arg(i + 1)},
                         {u"contact"_s, QJsonObject{{u"phoneNumber"_s, u"(214) 555-01%1"_s.arg(10 + i)},
                                                    {u"email"_s, u"loads%1@board.example"_s.arg(i + 1)}}},
                         {u"providerId"_s, accountId},
                         {u"isBookable"_s, lane.bookable},
                         {u"_bookDetails"_s, QJsonObject{{u"reference"_s, loadNumber}, {u"board"_s, provider}}},
                         {u"stops"_s, stops}};
        if (const qint64 customerId = customer.value(u"id"_s).toInteger(); customerId > 0 && provider != QLatin1String("DAT")) {
            load.insert(u"customer"_s, QJsonObject{{u"companyName"_s, customer.value(u"name"_s).toString()},
                                                  {u"mcNumber"_s, customer.value(u"mcNumber"_s).toString()}});
            load.insert(u"customerId"_s, customerId);
        }
        loads.append(load);
    }
    return loads;
}

bool LoadBoardLanes::failsBooking(const QString &loadNumber)
{
    for (int i = 0; i < int(std::size(kLanes)); ++i) {
        if (kLanes[i].failsBooking && loadNumber.endsWith(u"-%1"_s.arg(101 + i)))
            return true;
    }
    return false;
}

QString LoadBoardLanes::loadNumberOf(const QJsonObject &bookDetails)
{
    return bookDetails.value(u"reference"_s).toString();
}

} // namespace standin
