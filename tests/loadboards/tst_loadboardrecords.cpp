/*
 * Runs Qt Test checks on the load-board models and their helper functions, from plain text lookups
 * up to whole records with several stops. Two builders make the JSON stops that are fed to the
 * load model and the stops model, and a recorder notes the order in which the load model emits its
 * signals. One server serves the whole run, while each test gets its own signed-in session and an
 * emptied journal and script list. The reverse geocoding tests drive the event loop until the
 * model reports that it has finished, then compare the requests in the journal with the streets
 * filled in.
 */
#include "core/datetime/datehelper.h"
#include "gui/models/loadboards/loadboardequipmenttypelistmodel.h"
#include "gui/models/loadboards/loadboardmodel.h"
#include "gui/models/loadboards/loadboardprovidermodel.h"
#include "gui/models/loadboards/loadboardsstopsmodel.h"
#include "gui/models/pickers/equipmenttypelistmodel.h"
#include "gui/models/pickers/suggestionslistfiltermodel.h"
#include "gui/models/pickers/suggestlocationsmodel.h"
#include "gui/models/pickers/zipsuggestion.h"
#include "../network/networkfixture.h"
#include "computerzone.h"
#include "temporaryhome.h"

#include <QAbstractItemModelTester>
#include <QGeoAddress>
#include <QGeoCoordinate>
#include <QGeoLocation>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

using Answers = QJsonArray;

// The load boards' equipment codes with their captions, in list order.
const char *const kEquipment[][2] = {
    {"AC", "Auto Carrier"}, {"BT", "B-Train"}, {"C", "Container"}, {"CI", "Container Insulated"},
    {"CN", "Conestoga"}, {"CR", "Container Refrigerated"}, {"CV", "Conveyor"}, {"DD", "Double Drop"},
    {"DT", "Dump Trailer"}, {"F", "Flatbed"}, {"F2", "Flatbed Double"}, {"FA", "Flatbed Air-Ride"},
    {"FC", "Flatbed w/Chains"}, {"FD", "Flatbed or Step Deck"}, {"FH", "Flatbed Hotshot"}, {"FM", "Flatbed w/Team"},
    {"FN", "Flatbed Conestoga"}, {"FO", "Flatbed Overdimension"}, {"FR", "Flatbed/Van/Reefer"},
    {"FS", "Flatbed w/Sides"}, {"FT", "Flatbed w/Tarps"}, {"FZ", "Flatbed HazMat"}, {"HB", "Hopper Bottom"},
    {"IR", "Insulated Van or Reefer"}, {"LA", "Drop Deck Landoll"}, {"LB", "Lowboy"}, {"LO", "Lowboy Overdimension"},
    {"LR", "Lowboy or Rem Gooseneck(RGN)"}, {"MV", "Moving Van"}, {"MX", "Flatbed Maxi"}, {"NU", "Pneumatic"},
    {"OT", "Van Open Top"}, {"PO", "Power Only"}, {"R", "Reefer"}, {"R2", "Reefer Double"}, {"RA", "Reefer Air-Ride"},
    {"RG", "Removable Gooseneck"}, {"RL", "Reefer Logistics"}, {"RM", "Reefer w/Team"}, {"RN", "Reefer Intermodal"},
    {"RP", "Reefer Pallet Exchange"}, {"RV", "Reefer or Vented Van"}, {"RZ", "Reefer HazMat"},
    {"SB", "Straight Box Truck"}, {"SD", "Step Deck"}, {"SN", "Stepdeck Conestoga"},
    {"SR", "Step Deck or Rem Gooseneck(RGN)"}, {"SS", "Tautliner"}, {"ST", "Stretch Trailer"},
    {"TA", "Tanker Aluminum"}, {"TN", "Tanker Intermodal"}, {"TS", "Tanker Steel"}, {"TT", "Truck and Trailer"},
    {"V", "Van"}, {"V2", "Van Double"}, {"V3", "Van Triple"}, {"VA", "Van Air Ride"}, {"VB", "Van Roller Bed"},
    {"VC", "Van w/Curtains"}, {"VF", "Van or Flatbed"}, {"VG", "Van Lift Gate"}, {"VH", "Van Hotshot"},
    {"VI", "Van Insulated"}, {"VL", "Van Logistics"}, {"VM", "Van w/Team"}, {"VN", "Van Intermodal"},
    {"VP", "Van Pallet Exchange"}, {"VR", "Van or Reefer"}, {"VS", "Van Conestoga"}, {"VT", "Van or Flatbed w/Tarps"},
    {"VV", "Van Vented"}, {"VW", "Van Blanket Wrap"}, {"VZ", "Van HazMat"},
};

// Every text is built from the city, so a check can tell which stop a value came from: "A" gives
// "A Dock", "A Street", "A goods" and "A notes". The two times carry no offset, and the expected
// values below read them as UTC.
QJsonObject stop(const char *type, const char *city, const QJsonObject &extra = {})
{
    QJsonObject address{{"street", QString::fromLatin1(city) + " Street"}, {"city", city}, {"state", "TX"},
                        {"zip", "75201"}, {"country", "US"}};
    QJsonObject location{{"name", QString::fromLatin1(city) + " Dock"}, {"timeZone", "CT"}, {"lat", 32.79},
                         {"lon", -96.8}, {"address", address}};
    QJsonObject object{{"type", type}, {"location", location}, {"scheduledDateFrom", "2026-12-21T14:00:00"},
                       {"scheduledDateTo", "2026-12-21T16:00:00"}, {"commodity", QString::fromLatin1(city) + " goods"},
                       {"notes", QString::fromLatin1(city) + " notes"}, {"weight", 1000}};
    // The extra entries go in last because insert replaces an existing key, so a test can override
    // a default such as the notes or the weight. The replacement works on whole top-level keys: an
    // extra "location" would drop the entire default location.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        object.insert(it.key(), it.value());
    return object;
}

// A stop whose street is missing, at a position.
QJsonObject unnamedStop(const char *type, const QJsonValue &lat, const QJsonValue &lon)
{
    // The position comes in as JSON values and not as doubles, so a caller can pass a number, a
    // text such as "32.7760" or null for a coordinate that is not there.
    QJsonObject location{{"name", "Yard"}, {"timeZone", "CT"}, {"lat", lat}, {"lon", lon},
                         {"address", QJsonObject{{"city", "DALLAS"}, {"state", "TX"}, {"zip", "75201"}}}};
    return {{"type", type}, {"location", location}};
}

// Records the names of a load model's signals in the order they come.
class SignalRecorder : public QObject
{
public:
    // Recording starts at construction, so a test that fills the model twice creates the recorder
    // between the fills to see the second one alone. With the recorder as context object, the
    // connections end when it is destroyed.
    explicit SignalRecorder(LoadBoardModel &model)
    {
        connect(&model, &LoadBoardModel::startRoutesChanging, this, [this] { names.append("startRoutesChanging"); });
        // The route list is kept as well as the name. A later addRoute replaces it, so lastRoutes
        // belongs to the latest emission.
        connect(&model, &LoadBoardModel::addRoute, this, [this](const QList<QVariant> &routes) {
            names.append("addRoute");
            lastRoutes = routes;
        });
        connect(&model, &LoadBoardModel::routesChanged, this, [this] { names.append("routesChanged"); });
        connect(&model, &LoadBoardModel::dataChanged, this, [this] { names.append("dataChanged"); });
        connect(&model, &LoadBoardModel::statusChanged, this, [this] { names.append("statusChanged"); });
    }

    QStringList names;
    QList<QVariant> lastRoutes;
};

// What one fill emits, in order and once each. Tests compare the whole list, so a missing,
// repeated or swapped signal fails them.
const QStringList kFillSignals{"startRoutesChanging", "addRoute", "routesChanged", "dataChanged", "statusChanged"};

} // namespace

// The load-board records: equipment types, booking statuses, address lines,
// provider names and the zones of stop times, the load shown in the dialog and
// the stops of a load being booked (with their reverse geocoding on the stand-in).
class LoadBoardRecordsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void equipmentRows();
    void equipmentFilter();
    // Qt Test pairs a test with its rows through the _data suffix and runs it once per row. Rename
    // both together, or the QFETCH calls find no data.
    void bookStatusText_data();
    void bookStatusText();
    void addressLine_data();
    void addressLine();
    void providerNames_data();
    void providerNames();
    void stopZones_data();
    void stopZones();

    void loadEmptyRecordIsQuiet();
    void loadFillsFromFirstPickupAndLastDelivery();
    void loadWithoutPickupEmptiesOrigin();
    void loadReadsOddValues_data();
    void loadReadsOddValues();
    void loadWritesSignalOnlyOnChange();

    void stopTypes_data();
    void stopTypes();
    void orderStopElements();
    void reverseGeocodesOneAfterAnother();
    void reverseGeocodeFindsNearestPlace();
    void stopsWithoutCheckFinishAtOnce();

private:
    // Members are destroyed in reverse order, so the session goes before the server it was built
    // from, and the zone goes last.
    std::unique_ptr<ComputerZone> m_zone;
    std::unique_ptr<TemporaryHome> m_home;
    std::unique_ptr<StandInServer> m_server;
    std::unique_ptr<ClientSession> m_session;
};

void LoadBoardRecordsTest::initTestCase()
{
    // The zone named here differs from the CT stops' zone, so the two cannot be confused: 18:00
    // UTC in December is 13:00 in New York but 12:00 in Chicago.
    m_zone = std::make_unique<ComputerZone>("America/New_York");
    m_home = std::make_unique<TemporaryHome>();
    m_server = std::make_unique<StandInServer>();
    // A failure here ends the run before any test function starts, since Qt Test skips them all
    // when initTestCase fails. The client is prepared after this check because it needs a running
    // server.
    QVERIFY2(m_server->isRunning(), qPrintable(m_server->errorString()));
    prepareClientFor(*m_server);
}

// Runs before every test function and every data row. Clearing the journal lets a test count its
// own requests exactly, and clearing the scripts keeps unused answers of one test from reaching
// the next.
void LoadBoardRecordsTest::init()
{
    m_server->clearJournal();
    m_server->clearScripts();
    m_session = std::make_unique<ClientSession>(*m_server);
    QVERIFY(m_session->signIn(*m_server));
}

void LoadBoardRecordsTest::cleanup()
{
    // Dropping the session here makes sure it is gone before init builds the next one. The
    // assignment in init alone would construct the new session first and destroy the old one after
    // it.
    m_session.reset();
}

// Row 0 is a blank entry and the 73 codes follow, so the code at table index i sits in row i + 1.
// "SS" has index 47 and is therefore looked up in row 48, "OT" has index 31 and row 32.
void LoadBoardRecordsTest::equipmentRows()
{
    LoadBoardEquipmentTypeListModel model;
    // The tester checks the model's basic consistency when it is constructed and again when the
    // model signals changes, and reports a violation as a test failure.
    QAbstractItemModelTester tester(&model);
    QCOMPARE(model.rowCount(), 74);
    QCOMPARE(model.index(0).data(SuggestionsListModel::ItemIdRole).toString(), QString());
    QCOMPARE(model.index(0).data(SuggestionsListModel::TextRole).toString(), QString());
    for (int i = 0; i < 73; ++i) {
        const QModelIndex row = model.index(i + 1);
        QCOMPARE(row.data(SuggestionsListModel::ItemIdRole).toString(), QString::fromLatin1(kEquipment[i][0]));
        QCOMPARE(row.data(SuggestionsListModel::TextRole).toString(), QString::fromLatin1(kEquipment[i][1]));
        QCOMPARE(loadBoardEquipmentTypeName(QString::fromLatin1(kEquipment[i][0])), QString::fromLatin1(kEquipment[i][1]));
    }
    QCOMPARE(model.index(48).data(SuggestionsListModel::TextRole).toString(), QStringLiteral("Tautliner"));
    QCOMPARE(model.index(32).data(SuggestionsListModel::ItemIdRole).toString(), QStringLiteral("OT"));
    // "SS" is the load boards' own: the shared names do not know it, nor a code in another case.
    QCOMPARE(equipmentTypeName(QStringLiteral("SS")), QString());
    QCOMPARE(loadBoardEquipmentTypeName(QStringLiteral("ss")), QString());
    // Valid rows run from 0 to 73. Reading row 74 gives an invalid variant, which differs from the
    // empty but valid text of the blank row.
    QVERIFY(!model.index(74).data(SuggestionsListModel::TextRole).isValid());
}

// The search looks at the caption, ignores letter case and matches at any position: "flatbed"
// finds F "Flatbed" as well as MX "Flatbed Maxi" and VF "Van or Flatbed". Matches keep the list
// order, and the blank row drops out.
void LoadBoardRecordsTest::equipmentFilter()
{
    LoadBoardEquipmentTypeListModel model;
    SuggestionsListFilterModel filter;
    filter.setModel(&model);
    filter.setSearchText(QStringLiteral("flatbed"));
    QStringList codes;
    for (int row = 0; row < filter.rowCount(); ++row)
        codes.append(filter.index(row, 0).data(SuggestionsListModel::ItemIdRole).toString());
    QCOMPARE(codes, (QStringList{"F", "F2", "FA", "FC", "FD", "FH", "FM", "FN", "FO", "FR", "FS", "FT", "FZ", "MX",
                                 "VF", "VT"}));
    // The index returned is a row of the full list and not of the filtered one, which has just 16
    // rows here. "R2" has table index 34, and the blank row in front makes it 35.
    QCOMPARE(filter.getIndexById(QStringLiteral("R2")), 35);
}

// The text must match exactly, letter case included, and what is not recognised becomes None.
// "Bookable" shows that having an enumerator is not enough for a text to be accepted. The statuses
// travel as int so that the column needs no type of its own.
void LoadBoardRecordsTest::bookStatusText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("status");
    QTest::newRow("in progress") << "InProgress" << int(LoadBoardModel::InProgress);
    QTest::newRow("booked") << "Booked" << int(LoadBoardModel::Booked);
    QTest::newRow("failed") << "Failed" << int(LoadBoardModel::Failed);
    QTest::newRow("cancelled") << "Cancelled" << int(LoadBoardModel::Cancelled);
    QTest::newRow("lower case") << "booked" << int(LoadBoardModel::None);
    QTest::newRow("a status the job never reports") << "Bookable" << int(LoadBoardModel::None);
    QTest::newRow("empty") << "" << int(LoadBoardModel::None);
}

void LoadBoardRecordsTest::bookStatusText()
{
    QFETCH(QString, text);
    QFETCH(int, status);
    QCOMPARE(int(bookStatusFromText(text)), status);
}

// Parts are joined with a comma and a blank, except that state and zip are joined with a blank
// alone. Empty parts leave no separator behind, so a zip without a state follows the city:
// "Dallas, 75001". A state of blanks counts as empty, but a street of blanks is kept. The name
// comes last in the list and first in the line.
void LoadBoardRecordsTest::addressLine_data()
{
    QTest::addColumn<QStringList>("parts"); // street, city, state, zip, country, name
    QTest::addColumn<QString>("line");
    QTest::newRow("whole") << QStringList{"12 Main St", "Dallas", "TX", "75001", "US", ""}
                           << "12 Main St, Dallas, TX 75001, US";
    QTest::newRow("name first") << QStringList{"12 Main St", "Dallas", "TX", "75001", "US", "Dock 4"}
                                << "Dock 4, 12 Main St, Dallas, TX 75001, US";
    QTest::newRow("country only") << QStringList{"", "", "", "", "US", ""} << "US";
    QTest::newRow("blank state, no zip") << QStringList{"", "Dallas", "  ", "", "", ""} << "Dallas";
    QTest::newRow("zip without state") << QStringList{"", "Dallas", "", "75001", "", ""} << "Dallas, 75001";
    QTest::newRow("a street of blanks stays") << QStringList{" ", "Dallas", "TX", "", "", ""} << " , Dallas, TX";
    QTest::newRow("nothing") << QStringList{"", "", "", "", "", ""} << "";
}

void LoadBoardRecordsTest::addressLine()
{
    QFETCH(QStringList, parts);
    QFETCH(QString, line);
    // Each row must hold six texts, with empty ones for missing parts, because the indexes 0 to 5
    // are read without a check of the list's size.
    QCOMPARE(formatAddressFields(parts[0], parts[1], parts[2], parts[3], parts[4], parts[5]), line);
    // The location suggestions use the same line.
    QCOMPARE(SuggestLocationsModel::fullAddress(parts[0], parts[1], parts[2], parts[3], parts[4], parts[5]), line);
}

// Zero is a valid number whose name is a single blank, while numbers outside 0 to 5 give an empty
// text. Code that tests a name for emptiness therefore treats the two differently.
void LoadBoardRecordsTest::providerNames_data()
{
    QTest::addColumn<int>("provider");
    QTest::addColumn<QString>("name");
    QTest::newRow("none") << 0 << " ";
    QTest::newRow("Coyote") << 1 << "Coyote Logistics";
    QTest::newRow("C.H. Robinson") << 2 << "C.H. Robinson";
    QTest::newRow("Uber Freight") << 3 << "Uber Freight";
    QTest::newRow("DAT") << 4 << "DAT";
    QTest::newRow("Truckstop") << 5 << "Truckstop";
    QTest::newRow("past the last") << 6 << "";
    QTest::newRow("unknown name") << -1 << "";
}

void LoadBoardRecordsTest::providerNames()
{
    QFETCH(int, provider);
    QFETCH(QString, name);
    QCOMPARE(LoadBoardProviderModel::providerName(provider), name);
    // A zip suggestion reads as city and state.
    ZipSuggestion zip;
    zip.city = QStringLiteral("Dallas");
    zip.state = QStringLiteral("TX");
    QCOMPARE(zip.displayText(), QStringLiteral("Dallas, TX"));
}

// Zone keys are compared exactly: "M" is known, "MT" and "ct" are not, and an unknown or empty key
// leaves the clock at 18:00. The December date matters, because Chicago is then six hours behind
// UTC and shows 12:00, where daylight saving time would give 13:00.
void LoadBoardRecordsTest::stopZones_data()
{
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QString>("wallClock");
    // 18:00 UTC on a winter day.
    QTest::newRow("CT is Chicago") << "CT" << "2026-12-21 12:00";
    QTest::newRow("M is Denver") << "M" << "2026-12-21 11:00";
    QTest::newRow("ET is New York") << "ET" << "2026-12-21 13:00";
    QTest::newRow("HST is Honolulu") << "HST" << "2026-12-21 08:00";
    QTest::newRow("MT is no key: as written") << "MT" << "2026-12-21 18:00";
    QTest::newRow("lower case is no key") << "ct" << "2026-12-21 18:00";
    QTest::newRow("no zone") << "" << "2026-12-21 18:00";
}

// The same record goes through both models, as JSON into the stops model and as a variant map into
// the load model, so their handling of zones cannot drift apart unnoticed.
void LoadBoardRecordsTest::stopZones()
{
    QFETCH(QString, zone);
    QFETCH(QString, wallClock);
    QJsonObject record = stop("Pickup", "Dallas");
    // toObject returns a copy, so the changed location has to be inserted into the record again.
    // Without that step every row would still test the default "CT".
    QJsonObject location = record.value("location").toObject();
    location.insert("timeZone", zone);
    record.insert("location", location);
    record.insert("scheduledDateTo", "2026-12-21T18:00:00");
    LoadBoardsStopsModel stops;
    stops.setStops(QJsonArray{record});
    QCOMPARE(stops.stops().first().scheduledDateTo.toString(QStringLiteral("yyyy-MM-dd HH:mm")), wallClock);
    LoadBoardModel load;
    load.fillFromLoad({{"loadNumber", "L1"}, {"stops", QVariantList{record.toVariantMap()}}});
    QCOMPARE(load.originTo().toString(QStringLiteral("yyyy-MM-dd HH:mm")), wallClock);
    // The value shows the stop's wall clock but is marked as local time. It is fit for display;
    // converting it to UTC would apply the computer's zone instead of the stop's.
    QCOMPARE(load.originTo().timeSpec(), Qt::LocalTime);
}

// An empty map is ignored: it emits nothing and clears nothing, so the values of the first fill
// stay. A record that merely lacks some fields is treated differently and resets them.
void LoadBoardRecordsTest::loadEmptyRecordIsQuiet()
{
    LoadBoardModel model;
    model.fillFromLoad({{"loadNumber", "L1"}, {"rate", 900}});
    SignalRecorder recorder(model);
    model.fillFromLoad({});
    QVERIFY(recorder.names.isEmpty());
    QCOMPARE(model.loadNumber(), QStringLiteral("L1"));
    QCOMPARE(model.rate(), 900.0);
}

void LoadBoardRecordsTest::loadFillsFromFirstPickupAndLastDelivery()
{
    LoadBoardModel model;
    SignalRecorder recorder(model);
    // The values cover the conversions made on the way in: the code "SS" becomes its caption,
    // numeric temperatures and the customer number become text, the customer's name comes out of a
    // nested object, and status 1 becomes Bookable.
    const QJsonObject load{{"loadNumber", "DAT-1"}, {"rate", 1250.5}, {"loadedMiles", 450}, {"weight", 42000},
                           {"equipmentType", "SS"}, {"minTemperature", 35}, {"maxTemperature", -10.5},
                           {"notes", "Call first"}, {"customerId", 4711},
                           {"customer", QJsonObject{{"companyName", "Acme Foods"}}}, {"status", 1},
                           {"stops", QJsonArray{stop("Pickup", "A"), stop("Pickup", "B"), stop("Delivery", "C"),
                                                stop("Delivery", "D")}}};
    model.fillFromLoad(load.toVariantMap());
    QCOMPARE(recorder.names, kFillSignals);
    QCOMPARE(recorder.lastRoutes.size(), 4);
    QStringList streets;
    for (const QVariant &route : recorder.lastRoutes)
        streets.append(route.value<QGeoLocation>().address().street());
    // All four stops are on the route in record order, while the origin is taken from the first
    // pickup, A, and the destination from the last delivery, D. B and C appear in the route alone.
    QCOMPARE(streets, (QStringList{"A Street", "B Street", "C Street", "D Street"}));
    QVERIFY(recorder.lastRoutes.first().value<QGeoLocation>().coordinate().isValid());
    QCOMPARE(model.loadNumber(), QStringLiteral("DAT-1"));
    QCOMPARE(model.equipmentType(), QStringLiteral("Tautliner"));
    QCOMPARE(model.minTemperature(), QStringLiteral("35"));
    QCOMPARE(model.maxTemperature(), QStringLiteral("-10.5"));
    QCOMPARE(model.customerId(), QStringLiteral("4711"));
    QCOMPARE(model.customerName(), QStringLiteral("Acme Foods"));
    QCOMPARE(model.status(), LoadBoardModel::Bookable);
    QCOMPARE(model.originName(), QStringLiteral("A Dock"));
    QCOMPARE(model.originAddress(), QStringLiteral("A Street, A, TX 75201, US"));
    QCOMPARE(model.originCommodity(), QStringLiteral("A goods"));
    QCOMPARE(model.destinationName(), QStringLiteral("D Dock"));
    QCOMPARE(model.destinationNotes(), QStringLiteral("D notes"));
    QCOMPARE(model.destinationWeight(), 1000.0);
    // The stop's 14:00 is read as UTC, and "CT" in December is six hours behind it, hence 08:00.
    QCOMPARE(model.originFrom().toString(QStringLiteral("HH:mm")), QStringLiteral("08:00"));
}

void LoadBoardRecordsTest::loadWithoutPickupEmptiesOrigin()
{
    LoadBoardModel model;
    model.fillFromLoad({{"loadNumber", "L1"}, {"stops", QJsonArray{stop("Pickup", "A"), stop("Delivery", "B")}.toVariantList()}});
    // Proves that the first fill did set an origin, so the empty values further down come from
    // clearing and not from a field that was never filled.
    QVERIFY(!model.originName().isEmpty());
    SignalRecorder recorder(model);
    // Types are compared exactly: these two are plain stops, though both are on the route.
    model.fillFromLoad({{"loadNumber", "L2"},
                        {"stops", QJsonArray{stop("pickup", "C"), stop("DELIVERY", "D")}.toVariantList()}});
    // Neither record has a status, so it is None before and after, and statusChanged still comes.
    // A fill emits the full sequence regardless of change, unlike setStatus, which stays quiet for
    // an equal value.
    QCOMPARE(recorder.names, kFillSignals);
    QCOMPARE(recorder.lastRoutes.size(), 2);
    QCOMPARE(model.originName(), QString());
    QCOMPARE(model.originAddress(), QString());
    QCOMPARE(model.originWeight(), 0.0);
    QVERIFY(model.originFrom().isNull());
    QCOMPARE(model.destinationName(), QString());
}

// Malformed fields fall back to a neutral value and never abort the fill. An unknown status text
// or number gives None, and a customer id of 0 or "" gives an empty id, while "A7" is kept.
// Entries of the stops array that are no objects still count as routes, so [3, "x", null] gives
// three.
void LoadBoardRecordsTest::loadReadsOddValues_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("routes");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("customerId");
    QTest::newRow("status as a key name") << QByteArray(R"({"loadNumber":"1","status":"Booked","customerId":0})") << 0
                                          << int(LoadBoardModel::Booked) << "";
    QTest::newRow("status as another text") << QByteArray(R"({"loadNumber":"1","status":"Sold","customerId":""})") << 0
                                            << int(LoadBoardModel::None) << "";
    QTest::newRow("stops not an array") << QByteArray(R"({"loadNumber":"1","stops":"none","status":99})") << 0
                                        << int(LoadBoardModel::None) << "";
    QTest::newRow("stops that are no objects")
        << QByteArray(R"({"loadNumber":"1","stops":[3,"x",null],"loadedMiles":"far","customerId":"A7"})") << 3
        << int(LoadBoardModel::None) << "A7";
    QTest::newRow("a stop without coordinates")
        << QByteArray(R"({"loadNumber":"1","stops":[{"type":"Pickup","location":{"address":{"city":"Waco"}}}]})") << 1
        << int(LoadBoardModel::None) << "";
}

void LoadBoardRecordsTest::loadReadsOddValues()
{
    QFETCH(QByteArray, json);
    QFETCH(int, routes);
    QFETCH(int, status);
    QFETCH(QString, customerId);
    LoadBoardModel model;
    // Starting from Cancelled makes the rows that expect None meaningful: they pass only if the
    // fill overwrites the old status.
    model.setStatus(LoadBoardModel::Cancelled);
    SignalRecorder recorder(model);
    model.fillFromLoad(QJsonDocument::fromJson(json).object().toVariantMap());
    QCOMPARE(recorder.names, kFillSignals);
    QCOMPARE(recorder.lastRoutes.size(), routes);
    QCOMPARE(int(model.status()), status);
    QCOMPARE(model.customerId(), customerId);
    QCOMPARE(model.loadedMiles(), 0.0);
    // Only the Waco row yields one route. Missing coordinates must give an invalid position,
    // because 0, 0 would be a real point on the map, and an address with just a city must read
    // "Waco" without separators.
    if (routes == 1) {
        const QGeoLocation location = recorder.lastRoutes.first().value<QGeoLocation>();
        QVERIFY(!location.coordinate().isValid());
        QCOMPARE(location.address().city(), QStringLiteral("Waco"));
        QCOMPARE(model.originAddress(), QStringLiteral("Waco"));
    }
}

void LoadBoardRecordsTest::loadWritesSignalOnlyOnChange()
{
    LoadBoardModel model;
    QSignalSpy data(&model, &LoadBoardModel::dataChanged);
    QSignalSpy status(&model, &LoadBoardModel::statusChanged);
    // A new model already has rate 0 and status None, so writing these same values must emit
    // nothing.
    model.setRate(0);
    model.setStatus(LoadBoardModel::None);
    QCOMPARE(data.size(), 0);
    QCOMPARE(status.size(), 0);
    model.setRate(12.5);
    model.setStatus(LoadBoardModel::Cancelable);
    // Each setter reports through its own signal: after one change of the rate and one of the
    // status, both counts are 1, so setStatus does not emit dataChanged.
    QCOMPARE(data.size(), 1);
    QCOMPARE(status.size(), 1);
    // An id that names no record is dropped, and that is still a change of what was written.
    model.setCustomerId(QStringLiteral("0"));
    QCOMPARE(data.size(), 2);
    QCOMPARE(model.customerId(), QString());
    model.setCustomerId(QStringLiteral("42"));
    QCOMPARE(model.customerId(), QStringLiteral("42"));
    QCOMPARE(data.size(), 3);
}

// The first exact "Pickup" gets 10 and the title "Shipper", the last exact "Delivery" gets 11 and
// "Consignee", and the others get 9 and "Stop". Position between the two does not matter:
// Delivery, Stop, Pickup gives 11, 9, 10. The commodity is that of the stop with 10, and empty if
// there is none.
void LoadBoardRecordsTest::stopTypes_data()
{
    QTest::addColumn<QStringList>("types");
    QTest::addColumn<QList<int>>("orderTypes");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QString>("commodity");
    QTest::newRow("first pickup, last delivery")
        << QStringList{"Pickup", "Pickup", "Delivery", "Delivery"} << QList<int>{10, 9, 9, 11}
        << QStringList{"Shipper", "Stop", "Stop", "Consignee"} << "s0 goods";
    QTest::newRow("letter case differs") << QStringList{"pickup", "DELIVERY"} << QList<int>{9, 9}
                                         << QStringList{"Stop", "Stop"} << "";
    QTest::newRow("delivery before pickup") << QStringList{"Delivery", "Stop", "Pickup"} << QList<int>{11, 9, 10}
                                            << QStringList{"Consignee", "Stop", "Shipper"} << "s2 goods";
    QTest::newRow("one stop both ways") << QStringList{"Pickup"} << QList<int>{10} << QStringList{"Shipper"}
                                        << "s0 goods";
    QTest::newRow("no stops") << QStringList{} << QList<int>{} << QStringList{} << "";
}

void LoadBoardRecordsTest::stopTypes()
{
    QFETCH(QStringList, types);
    QFETCH(QList<int>, orderTypes);
    QFETCH(QStringList, titles);
    QFETCH(QString, commodity);
    LoadBoardsStopsModel model;
    // An older stop is loaded first, so the checks also show that setStops replaces the list. If
    // it appended, the counts would be one too high and the row without stops would report "old
    // goods".
    model.setStops(QJsonArray{stop("Pickup", "old")});
    QJsonArray stops;
    // The pointers passed to stop belong to temporary byte arrays that live until the end of the
    // statement. That is long enough, because stop copies the texts into its JSON object.
    for (int i = 0; i < types.size(); ++i)
        stops.append(stop(types.at(i).toLatin1().constData(), QStringLiteral("s%1").arg(i).toLatin1().constData()));
    model.setStops(stops);
    QCOMPARE(model.count(), types.size());
    QList<int> seen;
    QStringList seenTitles;
    QList<int> priorities;
    for (int i = 0; i < model.count(); ++i) {
        seen.append(model.stops().at(i).type);
        seenTitles.append(model.stopTitle(uint(i)));
        priorities.append(model.orderStops().at(i).toMap().value("priority").toInt());
    }
    QCOMPARE(seen, orderTypes);
    QCOMPARE(seenTitles, titles);
    QCOMPARE(model.pickupCommodity(), commodity);
    // The number of stops is one past the last index, and the title there is empty. For the row
    // without stops this asks for index 0.
    QCOMPARE(model.stopTitle(uint(types.size())), QString());
    // Priorities count from 1 in list order, whatever the type of the stop.
    for (int i = 0; i < priorities.size(); ++i)
        QCOMPARE(priorities.at(i), i + 1);
}

// An element names its place either by locationId or by a full location, never by both in the
// three cases here. A usable number such as "42" replaces the address, while "0" and "A7" leave it
// in place. The id for index 9 has no stop to go to and must be ignored.
void LoadBoardRecordsTest::orderStopElements()
{
    QJsonObject first = stop("Pickup", "A", {{"notes", QString(3500, QLatin1Char('n'))}, {"weight", 1500.5}});
    LoadBoardsStopsModel model;
    model.setStops(QJsonArray{first, stop("Delivery", "B"), stop("Delivery", "C")});
    model.setLocationId(1, QStringLiteral("42"));
    model.setLocationId(2, QStringLiteral("0"));
    model.setLocationId(0, QStringLiteral("A7"));
    model.setLocationId(9, QStringLiteral("5"));
    const QVariantList elements = model.orderStops();
    QCOMPARE(elements.size(), 3);
    const QVariantMap pickup = elements.at(0).toMap();
    // Notes travel as "comments" and are cut to 3000 characters, so 500 of the 3500 are dropped.
    QCOMPARE(pickup.value("comments").toString().size(), 3000);
    QCOMPARE(pickup.value("weight").toDouble(), 1500.5);
    QCOMPARE(pickup.value("type").value<OrderStopModel::Type>(), OrderStopModel::OrderPickup);
    QCOMPARE(pickup.value("status").value<OrderStopModel::Status>(), OrderStopModel::InProgress);
    // "A7" is an id, but not a location's number: the stop keeps its address.
    QVERIFY(!pickup.contains("locationId"));
    // The maps are compared as a whole, so an additional key would fail the test too. The
    // coordinates are texts here, although the record gave them as numbers.
    QCOMPARE(pickup.value("location").toMap(),
             (QVariantMap{{"name", "A Dock"}, {"address", "A Street"}, {"city", "A"}, {"state", "TX"}, {"zip", "75201"},
                          {"country", "US"}, {"latitude", "32.79"}, {"longitude", "-96.8"}}));
    QCOMPARE(elements.at(1).toMap().value("locationId").toULongLong(), 42ull);
    QVERIFY(!elements.at(1).toMap().contains("location"));
    QVERIFY(elements.at(2).toMap().contains("location"));
    QVERIFY(!elements.at(2).toMap().contains("locationId"));
    QCOMPARE(elements.at(2).toMap().value("type").value<OrderStopModel::Type>(), OrderStopModel::OrderDelivery);
    // B is a delivery, but C comes after it, so B is sent as a plain stop.
    QCOMPARE(elements.at(1).toMap().value("type").value<OrderStopModel::Type>(), OrderStopModel::Stop);
}

// Of the five stops, the second has a street and the fourth has no longitude, so neither is looked
// up. The three answers go in order to the first, third and fifth stops. The failure in the middle
// leaves its street empty and does not keep the next request from being sent.
void LoadBoardRecordsTest::reverseGeocodesOneAfterAnother()
{
    m_server->script("POST", QStringLiteral("maps/reverse-geocode"),
                     Answers{answer(200, QJsonObject{{"address", "1 First St"}}),
                             answer(500, QJsonObject{{"message", "Geocoder down"}}),
                             answer(200, QJsonObject{{"address", "3 Third St"}})});
    LoadBoardsStopsModel model;
    model.setStops(QJsonArray{unnamedStop("Pickup", 32.5, -96.5), stop("Stop", "Named"),
                              unnamedStop("Stop", 33.0, -97.0), unnamedStop("Stop", 34.0, QJsonValue()),
                              unnamedStop("Delivery", 35.25, -98.75)});
    QSignalSpy finished(&model, &LoadBoardsStopsModel::validationFinished);
    model.validate();
    // With requests pending, validate returns before the signal comes. This matters for the next
    // line, because wait looks for a new emission and would time out if the signal had already
    // been sent.
    QVERIFY(finished.isEmpty());
    QVERIFY(finished.wait(10000));
    // The signal marks the end of the whole run: one emission for three requests, the failed one
    // included.
    QCOMPARE(finished.size(), 1);
    const QJsonArray calls = m_server->journal(QStringLiteral("maps/reverse-geocode"), "POST");
    QCOMPARE(calls.size(), 3);
    const QList<QPair<double, double>> positions{{32.5, -96.5}, {33.0, -97.0}, {35.25, -98.75}};
    for (int i = 0; i < 3; ++i) {
        const QJsonObject body = StandInServer::bodyOf(calls.at(i));
        // The position must go out as JSON numbers, though the model keeps it as text. The
        // request's key is "lng", where the stop record has "lon".
        QVERIFY(body.value("lat").isDouble());
        QCOMPARE(body.value("lat").toDouble(), positions.at(i).first);
        QCOMPARE(body.value("lng").toDouble(), positions.at(i).second);
    }
    QStringList streets;
    for (const LoadBoardStop &stop : model.stops())
        streets.append(stop.street);
    QCOMPARE(streets, (QStringList{"1 First St", "Named Street", "", "", "3 Third St"}));
    // The street that was found also reaches the order elements, so orderStops must be read after
    // validation has finished.
    QCOMPARE(model.orderStops().at(0).toMap().value("location").toMap().value("address").toString(),
             QStringLiteral("1 First St"));
}

// No answer is scripted, so the server's own lookup replies. The position is close to the place
// but not equal to it, which an exact match would miss.
void LoadBoardRecordsTest::reverseGeocodeFindsNearestPlace()
{
    // A little off the gazetteer's Dallas Union Station.
    LoadBoardsStopsModel model;
    model.setStops(QJsonArray{unnamedStop("Pickup", QStringLiteral("32.7760"), QStringLiteral("-96.8080"))});
    QSignalSpy finished(&model, &LoadBoardsStopsModel::validationFinished);
    model.validate();
    QVERIFY(finished.wait(10000));
    QCOMPARE(model.stops().first().street, QStringLiteral("400 S Houston St"));
    // The coordinates are kept as they were written: the final zero of "32.7760" would be lost on
    // the way through a double.
    QCOMPARE(model.stops().first().latitude, QStringLiteral("32.7760"));
}

// When no stop needs a lookup, because it has a street or lacks a coordinate, validate emits the
// signal before it returns. Callers must therefore connect first. An empty list behaves the same
// way, which prevents an endless wait.
void LoadBoardRecordsTest::stopsWithoutCheckFinishAtOnce()
{
    LoadBoardsStopsModel model;
    QSignalSpy finished(&model, &LoadBoardsStopsModel::validationFinished);
    model.setStops(QJsonArray{stop("Pickup", "A"), unnamedStop("Delivery", QJsonValue(), -97.0)});
    model.validate();
    QCOMPARE(finished.size(), 1);
    model.setStops(QJsonArray{});
    model.validate();
    QCOMPARE(finished.size(), 2);
    QVERIFY(model.orderStops().isEmpty());
    // The journal is asked without a method, and it must hold no geocoding request from either
    // validation.
    QCOMPARE(m_server->journal(QStringLiteral("maps/reverse-geocode")).size(), 0);
}

// Starts the tests with a core application, which provides the event loop that the waiting signal
// spies need without requiring a display.
QTEST_GUILESS_MAIN(LoadBoardRecordsTest)
#include "tst_loadboardrecords.moc"
