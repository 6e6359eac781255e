#include "core/app/constants.h"

namespace Constants {

const QByteArray routeFieldMask = QByteArrayLiteral(
    "routes.legs.distanceMeters,routes.legs.polyline.encodedPolyline,"
    "routes.legs.startLocation,routes.legs.endLocation");
const QString travelModeDriving = QStringLiteral("DRIVING");
const QString routeQualityHigh = QStringLiteral("HIGH_QUALITY");
const QString routeQualityOverview = QStringLiteral("OVERVIEW");

const QString emailAccountResource = QStringLiteral("email-smtp-providers");
const QString missingReferenceMarker = QStringLiteral("-1");
const QString accountingApplicationId = QStringLiteral("TMS");

const QByteArray pngSignatureHex = QByteArrayLiteral("89504e470d0a1a0a");
const QByteArray jpegSignatureHex = QByteArrayLiteral("ffd8");
const QByteArray bmpSignatureHex = QByteArrayLiteral("424d");
const QByteArray pdfHeader = QByteArrayLiteral("%PDF-");
const QByteArray pdfEndOfFile = QByteArrayLiteral("%%EOF");

} // namespace Constants

namespace {

const QMap<QString, QString> kUsStateNames = {
    {QStringLiteral("AK"), QStringLiteral("Alaska")},
    {QStringLiteral("AL"), QStringLiteral("Alabama")},
    {QStringLiteral("AR"), QStringLiteral("Arkansas")},
    {QStringLiteral("AS"), QStringLiteral("American Samoa")},
    {QStringLiteral("AZ"), QStringLiteral("Arizona")},
    {QStringLiteral("CA"), QStringLiteral("California")},
    {QStringLiteral("CO"), QStringLiteral("Colorado")},
    {QStringLiteral("CT"), QStringLiteral("Connecticut")},
    {QStringLiteral("DC"), QStringLiteral("District of Columbia")},
    {QStringLiteral("DE"), QStringLiteral("Delaware")},
    {QStringLiteral("FL"), QStringLiteral("Florida")},
    {QStringLiteral("GA"), QStringLiteral("Georgia")},
    {QStringLiteral("GU"), QStringLiteral("Guam")},
    {QStringLiteral("HI"), QStringLiteral("Hawaii")},
    {QStringLiteral("IA"), QStringLiteral("Iowa")},
    {QStringLiteral("ID"), QStringLiteral("Idaho")},
    {QStringLiteral("IL"), QStringLiteral("Illinois")},
    {QStringLiteral("IN"), QStringLiteral("Indiana")},
    {QStringLiteral("KS"), QStringLiteral("Kansas")},
    {QStringLiteral("KY"), QStringLiteral("Kentucky")},
    {QStringLiteral("LA"), QStringLiteral("Louisiana")},
    {QStringLiteral("MA"), QStringLiteral("Massachusetts")},
    {QStringLiteral("MD"), QStringLiteral("Maryland")},
    {QStringLiteral("ME"), QStringLiteral("Maine")},
    {QStringLiteral("MI"), QStringLiteral("Michigan")},
    {QStringLiteral("MN"), QStringLiteral("Minnesota")},
    {QStringLiteral("MO"), QStringLiteral("Missouri")},
    {QStringLiteral("MP"), QStringLiteral("Northern Mariana Islands")},
    {QStringLiteral("MS"), QStringLiteral("Mississippi")},
    {QStringLiteral("MT"), QStringLiteral("Montana")},
    {QStringLiteral("NC"), QStringLiteral("North Carolina")},
    {QStringLiteral("ND"), QStringLiteral("North Dakota")},
    {QStringLiteral("NE"), QStringLiteral("Nebraska")},
    {QStringLiteral("NH"), QStringLiteral("New Hampshire")},
    {QStringLiteral("NJ"), QStringLiteral("New Jersey")},
    {QStringLiteral("NM"), QStringLiteral("New Mexico")},
    {QStringLiteral("NV"), QStringLiteral("Nevada")},
    {QStringLiteral("NY"), QStringLiteral("New York")},
    {QStringLiteral("OH"), QStringLiteral("Ohio")},
    {QStringLiteral("OK"), QStringLiteral("Oklahoma")},
    {QStringLiteral("OR"), QStringLiteral("Oregon")},
    {QStringLiteral("PA"), QStringLiteral("Pennsylvania")},
    {QStringLiteral("PR"), QStringLiteral("Puerto Rico")},
    {QStringLiteral("RI"), QStringLiteral("Rhode Island")},
    {QStringLiteral("SC"), QStringLiteral("South Carolina")},
    {QStringLiteral("SD"), QStringLiteral("South Dakota")},
    {QStringLiteral("TN"), QStringLiteral("Tennessee")},
    {QStringLiteral("TX"), QStringLiteral("Texas")},
    {QStringLiteral("UT"), QStringLiteral("Utah")},
    {QStringLiteral("VA"), QStringLiteral("Virginia")},
    {QStringLiteral("VI"), QStringLiteral("U.S. Virgin Islands")},
    {QStringLiteral("VT"), QStringLiteral("Vermont")},
    {QStringLiteral("WA"), QStringLiteral("Washington")},
    {QStringLiteral("WI"), QStringLiteral("Wisconsin")},
    {QStringLiteral("WV"), QStringLiteral("West Virginia")},
    {QStringLiteral("WY"), QStringLiteral("Wyoming")},
};

} // namespace

QMap<QString, QString> usStateNames()
{
    return kUsStateNames;
}

QMap<QString, QString> usStates()
{
    return kUsStateNames;
}
