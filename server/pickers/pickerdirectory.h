#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace standin {

// The outside directories behind the pickers, seeded into the stand-in: the map
// provider's gazetteer of places, the US and Canadian zip codes with their
// coordinates, and a company directory for new customers. Matching ignores case.
class PickerDirectory
{
public:
    // Places whose name (byName) or address text (byAddress) contains the text:
    // [{"id", "name", "address", "city", "state", "zip", "country", "latitude", "longitude"}].
    static QJsonArray places(const QString &text, bool byName, bool byAddress, int limit);
    // Zip codes: those named by a zip or postal code inside the text, else those
    // whose "city" or "city, state" begins like the text:
    // [{"zip", "city", "state", "nation", "country", "latitude", "longitude"}].
    static QJsonArray zips(const QString &text, int limit);
    // The map position of an address ({"address", "city", "state", "zip", "country"}):
    // a gazetteer place with that street, city, state and zip, else a zip code with
    // that city and state (case ignored both ways). The answer holds the five texts
    // as sent and "coordinate" {"lat", "lng"}; empty when nothing matches.
    static QJsonObject geocode(const QJsonObject &address);
    // Every seeded zip code, in the directory's order.
    static QStringList allZips();
    // Every seeded zip code with its place, in the directory's order:
    // [{"zip", "city", "state", "nation"}].
    static QJsonArray allZipRecords();
    // The seeded zip codes within `miles` of the zip code `centre` (great-circle
    // distance over their coordinates), the centre first; empty when the
    // directory does not know `centre`. Case is ignored.
    static QStringList zipsWithin(const QString &centre, double miles);
    // The gazetteer place nearest to a position (great-circle distance), in the
    // form of places(); empty for a position that is not finite.
    static QJsonObject nearestPlace(double latitude, double longitude);
    // The great-circle distance of two positions in miles.
    static double milesBetween(double latitude1, double longitude1, double latitude2, double longitude2);
    // Companies whose name contains the text:
    // [{"name", "mcNumber", "dotNumber", "address", "city", "state", "zip", "country",
    // "creditRating"}].
    static QJsonArray companies(const QString &text, int limit);
    // The company registered under an MC number ("MC" and other non-digits are
    // ignored on both sides) or a DOT number; empty when there is none.
    static QJsonObject companyByMc(const QString &mcNumber);
    static QJsonObject companyByDot(const QString &dotNumber);
};

} // namespace standin
