/*
 * Answers place, zip code and company lookups from tables compiled into the program. Nothing is
 * loaded or changed at run time, so the static methods share only constant data and can be called
 * in any order. Text searches walk a table from the top and stop at the caller's limit, which
 * makes the table order the result order. Position lookups measure great-circle miles over the
 * same coordinates, and rows are turned into JSON only when they are answered.
 */
#include "server/pickers/pickerdirectory.h"

#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

// The text pointers must not be null, because they are dereferenced unchecked; an unknown text is
// an empty literal. Coordinates are in degrees, north and east positive, so Dallas has a negative
// longitude.
struct Place
{
    const char *id;
    const char *name;
    const char *address;
    const char *city;
    const char *state;
    const char *zip;
    const char *country;
    double latitude;
    double longitude;
};

// No name may be contained in the name of a later row's search result: nearestPlace() finds its
// row again by name and takes the first hit. A later row called "Union Station" would be answered
// as P-1001, "Dallas Union Station".
const Place kPlaces[] = {
    {"P-1001", "Dallas Union Station", "400 S Houston St", "DALLAS", "TX", "75202", "USA", 32.7757, -96.8083},
    {"P-1002", "Dallas Market Hall", "2200 N Stemmons Fwy", "DALLAS", "TX", "75207", "USA", 32.8012, -96.8237},
    {"P-1003", "Fort Worth Stockyards", "131 E Exchange Ave", "FORT WORTH", "TX", "76164", "USA", 32.7890, -97.3466},
    {"P-1004", "Port of Houston Turning Basin", "111 East Loop N", "HOUSTON", "TX", "77029", "USA", 29.7366, -95.2713},
    {"P-1005", "Chicago Union Stockyard Gate", "850 W Exchange Ave", "CHICAGO", "IL", "60609", "USA", 41.8167, -87.6476},
    {"P-1006", "Memphis Intermodal Yard", "3588 Paul R Lowry Rd", "MEMPHIS", "TN", "38109", "USA", 35.0515, -90.1046},
    {"P-1007", "Atlanta State Farmers Market", "16 Forest Pkwy", "FOREST PARK", "GA", "30297", "USA", 33.6247, -84.3773},
    {"P-1008", "Kansas City Rail Yard", "1 W Pershing Rd", "KANSAS CITY", "MO", "64108", "USA", 39.0849, -94.5857},
    {"P-1009", "Toronto Food Terminal", "165 The Queensway", "TORONTO", "ON", "M8Y 1H8", "CANADA", 43.6298, -79.4827},
    {"P-1010", "Montreal Port Gate", "2100 Av Pierre-Dupuy", "MONTREAL", "QC", "H3C 3R5", "CANADA", 45.5005, -73.5494},
};

struct Zip
{
    const char *zip;
    const char *city;
    const char *state;
    const char *nation;
    double latitude;
    double longitude;
};

// Each code appears once, and one city may have several rows. Canadian codes are stored in
// capitals with the space in the middle, the form zips() compares with.
const Zip kZips[] = {
    {"75201", "DALLAS", "TX", "USA", 32.7904, -96.8044},
    {"75202", "DALLAS", "TX", "USA", 32.7787, -96.8054},
    {"75207", "DALLAS", "TX", "USA", 32.7937, -96.8224},
    {"76102", "FORT WORTH", "TX", "USA", 32.7541, -97.3329},
    {"77002", "HOUSTON", "TX", "USA", 29.7569, -95.3625},
    {"78701", "AUSTIN", "TX", "USA", 30.2711, -97.7437},
    {"60607", "CHICAGO", "IL", "USA", 41.8721, -87.6578},
    {"30303", "ATLANTA", "GA", "USA", 33.7529, -84.3925},
    {"38103", "MEMPHIS", "TN", "USA", 35.1516, -90.0491},
    {"64105", "KANSAS CITY", "MO", "USA", 39.1024, -94.5986},
    {"80202", "DENVER", "CO", "USA", 39.7525, -104.9995},
    {"85004", "PHOENIX", "AZ", "USA", 33.4510, -112.0683},
    {"46225", "INDIANAPOLIS", "IN", "USA", 39.7557, -86.1631},
    {"70112", "NEW ORLEANS", "LA", "USA", 29.9566, -90.0771},
    {"96813", "HONOLULU", "HI", "USA", 21.3116, -157.8588},
    {"83814", "COEUR D'ALENE", "ID", "USA", 47.6777, -116.7805},
    {"M5V 3L9", "TORONTO", "ON", "CANADA", 43.6426, -79.3871},
    {"H3B 4W8", "MONTREAL", "QC", "CANADA", 45.5017, -73.5673},
    {"T2P 2V6", "CALGARY", "AB", "CANADA", 51.0486, -114.0708},
    {"V6B 1A1", "VANCOUVER", "BC", "CANADA", 49.2827, -123.1207},
    // The places of the demo records, so that radius searches over them find their neighbours.
    {"50309", "DES MOINES", "IA", "USA", 41.5868, -93.6250},
    {"63103", "ST. LOUIS", "MO", "USA", 38.6244, -90.2225},
    {"77036", "HOUSTON", "TX", "USA", 29.7174, -95.5138},
    {"80216", "DENVER", "CO", "USA", 39.7844, -104.9616},
    {"30336", "ATLANTA", "GA", "USA", 33.7489, -84.5680},
    {"37207", "NASHVILLE", "TN", "USA", 36.1745, -86.7680},
    {"43219", "COLUMBUS", "OH", "USA", 39.9912, -82.9690},
    {"55413", "MINNEAPOLIS", "MN", "USA", 45.0012, -93.2440},
    {"85043", "PHOENIX", "AZ", "USA", 33.4370, -112.1540},
    {"40218", "LOUISVILLE", "KY", "USA", 38.1810, -85.6990},
    {"46241", "INDIANAPOLIS", "IN", "USA", 39.7420, -86.2530},
    {"70130", "NEW ORLEANS", "LA", "USA", 29.9370, -90.0700},
    {"53226", "MILWAUKEE", "WI", "USA", 43.0610, -88.0440},
    {"73129", "OKLAHOMA CITY", "OK", "USA", 35.4330, -97.4980},
    {"68107", "OMAHA", "NE", "USA", 41.2110, -95.9500},
    {"39204", "JACKSON", "MS", "USA", 32.2830, -90.2010},
    {"72764", "SPRINGDALE", "AR", "USA", 36.1530, -94.1540},
    {"67214", "WICHITA", "KS", "USA", 37.7130, -97.3170},
    {"66608", "TOPEKA", "KS", "USA", 39.0610, -95.6720},
    // Where the demo's staff, drivers and vendors live and work.
    {"60601", "CHICAGO", "IL", "USA", 41.8858, -87.6181},
    {"60608", "CHICAGO", "IL", "USA", 41.8515, -87.6694},
    {"60609", "CHICAGO", "IL", "USA", 41.8097, -87.6533},
    {"60611", "CHICAGO", "IL", "USA", 41.8930, -87.6202},
    {"60613", "CHICAGO", "IL", "USA", 41.9543, -87.6575},
    {"60616", "CHICAGO", "IL", "USA", 41.8474, -87.6246},
    {"60618", "CHICAGO", "IL", "USA", 41.9464, -87.7042},
    {"60620", "CHICAGO", "IL", "USA", 41.7418, -87.6521},
    {"60622", "CHICAGO", "IL", "USA", 41.9015, -87.6770},
    {"60623", "CHICAGO", "IL", "USA", 41.8490, -87.7174},
    {"60632", "CHICAGO", "IL", "USA", 41.8093, -87.7052},
    {"60640", "CHICAGO", "IL", "USA", 41.9719, -87.6624},
    {"60654", "CHICAGO", "IL", "USA", 41.8921, -87.6370},
    {"60657", "CHICAGO", "IL", "USA", 41.9399, -87.6528},
    {"30308", "ATLANTA", "GA", "USA", 33.7718, -84.3757},
    {"43215", "COLUMBUS", "OH", "USA", 39.9653, -83.0124},
    {"50312", "DES MOINES", "IA", "USA", 41.5855, -93.6710},
    {"55402", "MINNEAPOLIS", "MN", "USA", 44.9762, -93.2713},
    {"63101", "ST. LOUIS", "MO", "USA", 38.6315, -90.1927},
};

struct Company
{
    const char *name;
    const char *mcNumber;
    const char *dotNumber;
    const char *address;
    const char *city;
    const char *state;
    const char *zip;
    const char *country;
    const char *creditRating;
};

// An MC number may carry its prefix, since both sides are reduced to digits before comparing. A
// DOT number must be stored as bare digits, since companyByDot() strips only the text it is given.
// An empty text means the company has no such number.
const Company kCompanies[] = {
    {"ACME TRUCKING SUPPLY", "123", "2001001", "10 Industrial Pkwy", "DALLAS", "TX", "75207", "USA", "A"},
    {"ACME COLD CHAIN", "", "765", "55 Freezer Ln", "CHICAGO", "IL", "60609", "USA", "B"},
    {"ACME RETAIL GROUP", "", "", "1 Commerce Sq", "ATLANTA", "GA", "30303", "USA", "N"},
    {"BLUE RIVER PRODUCE", "MC448120", "3100442", "900 Market St", "KANSAS CITY", "MO", "64105", "USA", "C"},
    {"CASCADE PAPER MILLS", "MC512003", "2988001", "4100 Mill Rd", "TACOMA", "WA", "98421", "USA", "A"},
    {"DIXIE STEEL WORKS", "MC377290", "1987220", "77 Foundry Ave", "BIRMINGHAM", "AL", "35203", "USA", "D"},
    {"GREAT NORTH GRAIN", "", "2765001", "2 Elevator Row", "WINNIPEG", "MB", "R3C 4T3", "CANADA", ""},
    {"LONE STAR BUILDING SUPPLY", "MC611002", "3320017", "1800 Lumber Ln", "HOUSTON", "TX", "77029", "USA", "F"},
};

QString text(const char *value)
{
    return QString::fromUtf8(value);
}

QJsonObject companyRow(const Company &company)
{
    return {{u"name"_s, text(company.name)}, {u"mcNumber"_s, text(company.mcNumber)},
            {u"dotNumber"_s, text(company.dotNumber)}, {u"address"_s, text(company.address)},
            {u"city"_s, text(company.city)}, {u"state"_s, text(company.state)},
            {u"zip"_s, text(company.zip)}, {u"country"_s, text(company.country)},
            {u"creditRating"_s, text(company.creditRating)}};
}

// Keeps the digits in order, leading zeros included: "MC-448120" gives "448120", while "0123"
// stays different from "123". A text without digits gives an empty result, which the callers must
// not treat as a match.
QString digitsOf(const QString &value)
{
    QString digits;
    for (const QChar c : value) {
        if (c.isDigit())
            digits.append(c);
    }
    return digits;
}

// Builds the line an address search looks into, such as "400 S Houston St, DALLAS, TX, 75202".
// Because the parts are joined by a comma and a space, "dallas, tx" is found across two fields.
// The country is left out, and empty parts are skipped so that no double comma appears.
QString addressText(const Place &place)
{
    QStringList parts;
    for (const char *part : {place.address, place.city, place.state, place.zip}) {
        if (*part)
            parts.append(text(part));
    }
    return parts.join(u", "_s);
}

} // namespace

// An empty search text is contained in every text, so with either flag set it lists the first rows
// up to the limit. With both flags off nothing matches. The text is compared as given, with its
// outer spaces.
QJsonArray PickerDirectory::places(const QString &search, bool byName, bool byAddress, int limit)
{
    QJsonArray rows;
    for (const Place &place : kPlaces) {
        if (rows.size() >= limit)
            break;
        const bool match = (byName && text(place.name).contains(search, Qt::CaseInsensitive))
            || (byAddress && addressText(place).contains(search, Qt::CaseInsensitive));
        if (!match)
            continue;
        rows.append(QJsonObject{{u"id"_s, text(place.id)}, {u"name"_s, text(place.name)}, {u"address"_s, text(place.address)},
                        {u"city"_s, text(place.city)}, {u"state"_s, text(place.state)}, {u"zip"_s, text(place.zip)},
                        {u"country"_s, text(place.country)}, {u"latitude"_s, place.latitude},
                        {u"longitude"_s, place.longitude}});
    }
    return rows;
}

QJsonArray PickerDirectory::allZipRecords()
{
    QJsonArray rows;
    for (const Zip &entry : kZips) {
        rows.append(QJsonObject{{u"zip"_s, text(entry.zip)}, {u"city"_s, text(entry.city)},
                                {u"state"_s, text(entry.state)}, {u"nation"_s, text(entry.nation)}});
    }
    return rows;
}

// A code found anywhere in the text decides alone: "Dallas, TX 75207" answers only 75207, and a
// code the table lacks gives an empty list without falling back to the city. Without a code the
// text is split at the first comma into city and state.
QJsonArray PickerDirectory::zips(const QString &search, int limit)
{
    // Five digits, or a Canadian code with its space. Compiled once and shared by all calls.
    static const QRegularExpression code(u"([0-9]{5})|([A-VXY][0-9][A-Z] [0-9][A-Z][0-9])"_s,
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch found = code.match(search);
    // The pattern ignores case but the comparison below does not, so "m5v 3l9" is raised to "M5V
    // 3L9" first.
    const QString zip = found.hasMatch() ? found.captured(0).toUpper() : QString();
    const QStringList parts = search.split(QLatin1Char(','));
    const QString city = parts.value(0).trimmed();
    const QString state = parts.size() > 1 ? parts.value(1).trimmed() : QString();

    QJsonArray rows;
    for (const Zip &entry : kZips) {
        if (rows.size() >= limit)
            break;
        // City and state are compared by their beginnings: "kansas city, m" finds 64105 in MO, and
        // "dallas," finds all three Dallas rows because an empty state is no condition. An empty
        // city matches nothing, so an empty text gives no rows here, unlike in places().
        const bool match = !zip.isEmpty()
            ? text(entry.zip) == zip
            : !city.isEmpty() && text(entry.city).startsWith(city, Qt::CaseInsensitive)
                  && (state.isEmpty() || text(entry.state).startsWith(state, Qt::CaseInsensitive));
        if (!match)
            continue;
        rows.append(QJsonObject{{u"zip"_s, text(entry.zip)}, {u"city"_s, text(entry.city)},
                                {u"state"_s, text(entry.state)}, {u"nation"_s, text(entry.nation)},
                                {u"country"_s, text(entry.nation)}, {u"latitude"_s, entry.latitude},
                                {u"longitude"_s, entry.longitude}});
    }
    return rows;
}

// City, state and zip are required, the street is not. "400 S Houston St" in Dallas, TX 75202
// gives the station's own 32.7757, -96.8083; another street or none there gives the position of
// the zip code, 32.7787, -96.8054. A missing key or a value that is not a text counts as empty.
QJsonObject PickerDirectory::geocode(const QJsonObject &address)
{
    const auto sent = [&address](const char *key) { return address.value(QLatin1String(key)).toString(); };
    // Outer spaces are dropped for the comparison only; the answer still carries them.
    const auto same = [](const char *stored, const QString &value) {
        return text(stored).compare(value.trimmed(), Qt::CaseInsensitive) == 0;
    };
    const QString street = sent("address");
    const QString city = sent("city");
    const QString state = sent("state");
    const QString zip = sent("zip");
    if (city.trimmed().isEmpty() || state.trimmed().isEmpty() || zip.trimmed().isEmpty())
        return {};
    // The place is matched without regard to case; the answer repeats the texts as
    // sent, which is how the client knows the position is that of its address.
    const auto answer = [&](double latitude, double longitude) {
        return QJsonObject{{u"address"_s, street}, {u"city"_s, city}, {u"state"_s, state}, {u"zip"_s, zip},
                           {u"country"_s, sent("country")},
                           {u"coordinate"_s, QJsonObject{{u"lat"_s, latitude}, {u"lng"_s, longitude}}}};
    };
    // The places come first because a street match is more exact than the one position kept for a
    // whole zip code.
    for (const Place &place : kPlaces) {
        if (same(place.address, street) && same(place.city, city) && same(place.state, state) && same(place.zip, zip))
            return answer(place.latitude, place.longitude);
    }
    for (const Zip &entry : kZips) {
        if (same(entry.zip, zip) && same(entry.city, city) && same(entry.state, state))
            return answer(entry.latitude, entry.longitude);
    }
    return {};
}

QStringList PickerDirectory::allZips()
{
    QStringList all;
    for (const Zip &entry : kZips)
        all.append(text(entry.zip));
    return all;
}

QStringList PickerDirectory::zipsWithin(const QString &centre, double miles)
{
    // Points into the table, so that the centre can be told from the other rows by its address
    // below.
    const Zip *from = nullptr;
    for (const Zip &entry : kZips) {
        if (text(entry.zip).compare(centre.trimmed(), Qt::CaseInsensitive) == 0)
            from = &entry;
    }
    if (!from)
        return {};
    auto distance = [&](const Zip &to) {
        return milesBetween(from->latitude, from->longitude, to.latitude, to.longitude);
    };
    // From 75201, a radius of 1 mile adds 75202, about 0.8 miles away, but not 75207 at about
    // 1.07. The centre is put in beforehand and skipped in the loop, so it is listed once and
    // stays even when the radius is negative.
    QStringList near{text(from->zip)};
    for (const Zip &entry : kZips) {
        if (&entry != from && distance(entry) <= miles)
            near.append(text(entry.zip));
    }
    return near;
}

// The haversine formula on a sphere, with arguments in degrees. One degree of latitude comes to
// about 69.1 miles. The squared sines make the date line harmless: longitudes 179 and -179 count
// as 2 degrees apart, not 358.
double PickerDirectory::milesBetween(double latitude1, double longitude1, double latitude2, double longitude2)
{
    constexpr double kEarthRadiusMiles = 3958.8;
    constexpr double kRadians = M_PI / 180.0;
    const double dLat = (latitude2 - latitude1) * kRadians;
    const double dLon = (longitude2 - longitude1) * kRadians;
    const double a = std::sin(dLat / 2) * std::sin(dLat / 2)
        + std::cos(latitude1 * kRadians) * std::cos(latitude2 * kRadians) * std::sin(dLon / 2) * std::sin(dLon / 2);
    // Rounding can lift the root slightly above 1 for points on opposite sides of the globe, where
    // asin would return NaN; the cap prevents that.
    return 2 * kEarthRadiusMiles * std::asin(std::min(1.0, std::sqrt(a)));
}

QJsonObject PickerDirectory::nearestPlace(double latitude, double longitude)
{
    // Comparisons with NaN are false, so without this check the first place of the table would be
    // answered for such a position.
    if (!std::isfinite(latitude) || !std::isfinite(longitude))
        return {};
    const Place *nearest = nullptr;
    double best = 0;
    for (const Place &place : kPlaces) {
        const double miles = milesBetween(latitude, longitude, place.latitude, place.longitude);
        // The first row is taken unconditionally, so the pointer is set after the loop as long as
        // the table has a row. On a tie the earlier row stays.
        if (!nearest || miles < best) {
            nearest = &place;
            best = miles;
        }
    }
    // Going through places() gives the row the same JSON form as a search. The name always finds
    // at least its own row, so first() has an element to return.
    return places(text(nearest->name), true, false, 1).first().toObject();
}

QJsonArray PickerDirectory::companies(const QString &search, int limit)
{
    QJsonArray rows;
    // Outer spaces are dropped, so " acme " finds the three ACME companies. An empty text matches
    // every name and lists the table up to the limit.
    const QString wanted = search.trimmed();
    for (const Company &company : kCompanies) {
        if (rows.size() >= limit)
            break;
        if (!text(company.name).contains(wanted, Qt::CaseInsensitive))
            continue;
        rows.append(companyRow(company));
    }
    return rows;
}

// "MC 448120" and "448120" both find BLUE RIVER PRODUCE, whose number is stored with the prefix.
QJsonObject PickerDirectory::companyByMc(const QString &mcNumber)
{
    const QString wanted = digitsOf(mcNumber);
    for (const Company &company : kCompanies) {
        // Without the check for an empty number, a text with no digits would match the first
        // company that has no MC number, ACME COLD CHAIN.
        if (!wanted.isEmpty() && digitsOf(text(company.mcNumber)) == wanted)
            return companyRow(company);
    }
    return {};
}

// The given text may have a prefix: "DOT 765" finds ACME COLD CHAIN. The empty check keeps a text
// without digits from matching ACME RETAIL GROUP, which has no DOT number.
QJsonObject PickerDirectory::companyByDot(const QString &dotNumber)
{
    const QString wanted = digitsOf(dotNumber);
    for (const Company &company : kCompanies) {
        if (!wanted.isEmpty() && text(company.dotNumber) == wanted)
            return companyRow(company);
    }
    return {};
}

} // namespace standin
