/*
 * Checks the suggestion lists behind the pickers, from plain in-memory rows to lists filled by
 * server replies, and the model that settles which address a stop uses. Data-driven tests pair a
 * _data function, which declares columns and rows, with a function of the same name that fetches
 * them by column name. Server-fed tests may queue replies with script(), then start a search, wait
 * on a suggestionsUpdated spy and read rows, roles or the journal of requests. The provider
 * setting, journal and scripts outlive a single test, so init() resets them before each test
 * function and data row.
 */
#include "core/settings/configurationmanager.h"
#include "gui/models/pickers/customersuggestionlistmodel.h"
#include "gui/models/pickers/efsfuelcarditemsmodel.h"
#include "gui/models/pickers/locationsmodel.h"
#include "gui/models/pickers/locationsuggestionlistmodel.h"
#include "gui/models/pickers/suggestlocationsmodel.h"
#include "gui/models/pickers/zipsuggestionlistmodel.h"
#include "gui/models/pickers/equipmenttypelistmodel.h"
#include "gui/models/pickers/latereasonlistmodel.h"
#include "gui/models/pickers/suggestionslistfiltermodel.h"
#include "gui/models/pickers/suggestionslistmodel.h"
#include "pickersfixture.h"
#include "testwaits.h"

#include <QAbstractItemModelTester>
#include <QGeoAddress>
#include <QGeoCoordinate>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Collects column 0 in row order, so one comparison checks content, order and count together. It
// takes the abstract model type, which lets the filter be read the same way as the list beneath
// it.
QStringList texts(const QAbstractItemModel &model)
{
    QStringList list;
    for (int row = 0; row < model.rowCount(); ++row)
        list.append(model.index(row, 0).data(SuggestionsListModel::TextRole).toString());
    return list;
}

using Sources = QSet<int>;
using QueryItems = QList<QPair<QString, QString>>;

// The items of the last "locations/search" request, "source" sorted (a set's order carries no meaning).
QList<QPair<QString, QString>> normalized(QList<QPair<QString, QString>> items)
{
    // The bindings are references, so assigning to value edits the list in place. The list itself
    // came in by value, which leaves the caller's copy alone.
    for (auto &[key, value] : items) {
        if (key == QLatin1String("source")) {
            QStringList names;
            // The value is a JSON array in text form: ["places","locations"] becomes
            // locations|places after sorting. Text that is not a JSON array yields no names and
            // therefore an empty value.
            for (const QJsonValue &name : QJsonDocument::fromJson(value.toUtf8()).array())
                names.append(name.toString());
            names.sort();
            value = names.join(QLatin1Char('|'));
        }
    }
    return items;
}

// All five keys are present even when a value is empty, so an empty field and a missing key remain
// separate cases; a row that needs a missing key builds its map by hand.
QVariantMap place(const char *name, const char *address, const char *city, const char *state, const char *zip)
{
    return {{"name", name}, {"address", address}, {"city", city}, {"state", state}, {"zip", zip}};
}

} // namespace

// Suggestion lists: the (id, text) list and its filter, the fixed lists, and
// the server-fed location, customer and zip lists.
class SuggestionsTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this slot once before the others and does not run the test functions if it
    // fails. Slots ending in _data only supply rows and are not run as tests.
    void initTestCase();
    void init();

    void listRowsAndClear();
    void filterKeepsContainingRows_data();
    void filterKeepsContainingRows();
    void filterShowAllAndIds();
    void fixedLists_data();
    void fixedLists();
    void codeNames_data();
    void codeNames();

    void locationSearchRequests_data();
    void locationSearchRequests();
    void locationSuggestionTexts_data();
    void locationSuggestionTexts();
    void locationRepliesAndRows();
    void locationErrorEmptiesSilently();
    void customerSuggestions();
    void customerMessages_data();
    void customerMessages();
    void zipSearchable_data();
    void zipSearchable();
    void zipSuggestions();
    void zipMessages();
    void supersededCustomerAndZipRepliesDropped();

    void fullAddress_data();
    void fullAddress();
    void matchingAddress_data();
    void matchingAddress();
    void addressConfirmation();

private:
    // Shared by the whole run and created in initTestCase, where a fixture that is not ready can
    // still be reported as a test failure with its own reason.
    std::unique_ptr<PickersFixture> fixture;
};

void SuggestionsTest::initTestCase()
{
    fixture = std::make_unique<PickersFixture>();
    QVERIFY2(fixture->ready(), qPrintable(fixture->why()));
}

// locationSearchRequests leaves the provider set to another value, which would keep places out of
// later searches. Unused replies would likewise answer the next test's requests, and old journal
// entries would be taken for its own.
void SuggestionsTest::init()
{
    ConfigurationManager::instance().setServerValue(ConfigurationManager::MapProvider, QStringLiteral("trimble"));
    fixture->server.clearJournal();
    fixture->server.clearScripts();
}

void SuggestionsTest::listRowsAndClear()
{
    SuggestionsListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    // Clearing an empty list must stay silent: there is no last row to name in a removal.
    model.clear();
    QCOMPARE(removed.size(), 0);
    model.addItem(QStringLiteral("1"), QStringLiteral("A"));
    // Ids need not be unique and may be empty; the list takes such rows as they come.
    model.addItem(QStringLiteral("1"), QStringLiteral("B"));
    model.addItem(QString(), QString());
    QCOMPARE(model.rowCount(), 3);
    QVERIFY(model.containsId(QStringLiteral("1")));
    QVERIFY(model.containsId(QString()));
    QVERIFY(!model.containsId(QStringLiteral("2")));
    // Custom roles start right after Qt::UserRole, which is 256. Views bind to these names, so
    // renaming one breaks its users without a compile error.
    QCOMPARE(model.roleNames(), (QHash<int, QByteArray>{{257, "text"}, {258, "itemId"}}));
    // Text is available under TextRole only; the standard display role stays empty.
    QVERIFY(!model.index(0).data(Qt::DisplayRole).isValid());
    model.clear();
    QCOMPARE(removed.size(), 1);
    // The arguments of rowsRemoved are parent, first and last. Three rows leave in one step, so
    // the last row is 2.
    QCOMPARE(removed.at(0).at(2).toInt(), 2);
}

// The filter keeps a row when its text contains the search text anywhere, in either case: "EE"
// finds "Reefer". An empty search keeps every row in source order.
void SuggestionsTest::filterKeepsContainingRows_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("van") << "van" << QStringList{"Dry Van"};
    QTest::newRow("EE") << "EE" << QStringList{"Reefer"};
    QTest::newRow("empty") << "" << QStringList{"Reefer", "Dry Van", "Flatbed"};
    QTest::newRow("inside a word") << "atb" << QStringList{"Flatbed"};
    // "2" is the id of "Dry Van" but occurs in no text, so a filter that also looked at ids would
    // fail here.
    QTest::newRow("ids are not matched") << "2" << QStringList{};
}

void SuggestionsTest::filterKeepsContainingRows()
{
    QFETCH(QString, search);
    QFETCH(QStringList, shown);
    SuggestionsListModel list;
    list.addItem(QStringLiteral("1"), QStringLiteral("Reefer"));
    list.addItem(QStringLiteral("2"), QStringLiteral("Dry Van"));
    list.addItem(QStringLiteral("3"), QStringLiteral("Flatbed"));
    SuggestionsListFilterModel filter;
    QAbstractItemModelTester tester(&filter, QAbstractItemModelTester::FailureReportingMode::QtTest);
    filter.setModel(&list);
    filter.setSearchText(search);
    QCOMPARE(texts(filter), shown);
}

void SuggestionsTest::filterShowAllAndIds()
{
    SuggestionsListFilterModel filter;
    // Both lookups must work before a model is set, answering as they do for an unknown id.
    QCOMPARE(filter.getIndexById(QStringLiteral("1")), -1);
    QCOMPARE(filter.getNameById(QStringLiteral("1")), QString());

    SuggestionsListModel list;
    list.addItem(QStringLiteral("1"), QStringLiteral("Reefer"));
    list.addItem(QStringLiteral("2"), QStringLiteral("Dry Van"));
    list.addItem(QStringLiteral("3"), QStringLiteral("Flatbed"));
    QSignalSpy modelChanged(&filter, &SuggestionsListFilterModel::modelChanged);
    filter.setModel(&list);
    // Setting the same model again is no change, so modelChanged fires once for the two calls.
    filter.setModel(&list);
    QCOMPARE(modelChanged.size(), 1);

    QSignalSpy textChanged(&filter, &SuggestionsListFilterModel::searchTextChanged);
    QSignalSpy showAllChanged(&filter, &SuggestionsListFilterModel::showAllChanged);
    filter.setSearchText(QStringLiteral("flat"));
    QCOMPARE(filter.rowCount(), 1);
    // Only "Flatbed" passes the filter, yet the answer is 2 and not 0. The lookups go past the
    // filter, which is also why "Dry Van" is found while hidden; the number must not be used as a
    // row of the filtered list.
    QCOMPARE(filter.getIndexById(QStringLiteral("3")), 2); // the source row
    QCOMPARE(filter.getNameById(QStringLiteral("2")), QStringLiteral("Dry Van"));
    QCOMPARE(filter.getIndexById(QString()), -1);
    QCOMPARE(filter.getNameById(QString()), QString());
    QCOMPARE(filter.getIndexById(QStringLiteral("9")), -1);

    // Show-all overrides the search text without erasing it: all three rows appear while "flat" is
    // still stored.
    filter.setShowAll(true);
    QCOMPARE(filter.rowCount(), 3);
    filter.setSearchText(QStringLiteral("flat"));
    QVERIFY(filter.showAll()); // the same text changes nothing
    QCOMPARE(textChanged.size(), 1);
    // A really new text switches show-all off again, so typing narrows the list at once. Because
    // only searchTextChanged fires, a listener that depends on the flag has to read it again on
    // that signal too.
    filter.setSearchText(QStringLiteral("dry"));
    QVERIFY(!filter.showAll());
    QCOMPARE(filter.rowCount(), 1);
    QCOMPARE(showAllChanged.size(), 1); // the implied change is not announced
    QCOMPARE(textChanged.size(), 2);
}

// Here rows is the expected size of the whole list and row the position examined, so the last
// entry of 77 is row 76. The table pins order as well as content: inserting or moving an entry
// shifts the positions below it.
void SuggestionsTest::fixedLists_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("text");
    QTest::newRow("fuel items: first") << "efs" << 77 << 0 << "ADD" << "ADD - Additives";
    // The text itself contains a comma, so it has to survive whole and not be cut at that point.
    QTest::newRow("fuel items: quoted comma kept") << "efs" << 77 << 68 << "UNCL"
                                                   << "UNCL - Unleaded cardlock gas, used at some specific cardlock locations";
    QTest::newRow("fuel items: longest") << "efs" << 77 << 14 << "DCSH"
                                         << "DCSH - Cash Advance at an Irving Location (Reported as Dash Cash)";
    QTest::newRow("fuel items: last") << "efs" << 77 << 76 << "WWFL" << "WWFL - WWFL";
    QTest::newRow("equipment: empty first") << "equipment" << 85 << 0 << "" << "";
    QTest::newRow("equipment: pneumatic") << "equipment" << 85 << 32 << "NU" << "Pneumatic";
    QTest::newRow("equipment: one conveyor") << "equipment" << 85 << 7 << "CV" << "Conveyor";
    QTest::newRow("equipment: bulk after team") << "equipment" << 85 << 76 << "BK" << "Container, Bulk";
    QTest::newRow("equipment: last") << "equipment" << 85 << 84 << "TP" << "Trailer, Pneumatic";
    QTest::newRow("late reasons: empty first") << "late" << 12 << 0 << "" << "";
    QTest::newRow("late reasons: last") << "late" << 12 << 11 << "BG" << "Other";
}

void SuggestionsTest::fixedLists()
{
    QFETCH(QString, kind);
    QFETCH(int, rows);
    QFETCH(int, row);
    QFETCH(QString, id);
    QFETCH(QString, text);
    // The three lists are read through their common base, which shows that the same two roles work
    // for each. Any kind other than the first two falls through to the late reasons.
    std::unique_ptr<SuggestionsListModel> model;
    if (kind == QLatin1String("efs"))
        model = std::make_unique<EfsFuelCardItemsModel>();
    else if (kind == QLatin1String("equipment"))
        model = std::make_unique<EquipmentTypeListModel>();
    else
        model = std::make_unique<LateReasonListModel>();
    QCOMPARE(model->rowCount(), rows);
    QCOMPARE(model->index(row).data(SuggestionsListModel::ItemIdRole).toString(), id);
    QCOMPARE(model->index(row).data(SuggestionsListModel::TextRole).toString(), text);
}

// Codes are compared exactly: "AC" has a name and "ac" has none. Unknown and empty codes give an
// empty name, not the code itself. CV and BG also occur in fixedLists_data with the same names, so
// lookup and list have to agree.
void SuggestionsTest::codeNames_data()
{
    QTest::addColumn<bool>("equipment");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::newRow("AC") << true << "AC" << "Auto Carrier";
    QTest::newRow("lower-case ac") << true << "ac" << "";
    QTest::newRow("CV") << true << "CV" << "Conveyor";
    QTest::newRow("TT and TL share a name") << true << "TL" << "Truck and Trailer";
    QTest::newRow("empty code") << true << "" << "";
    QTest::newRow("BG") << false << "BG" << "Other";
    QTest::newRow("AN") << false << "AN" << "Holiday - Closed";
    QTest::newRow("ZZ") << false << "ZZ" << "";
}

void SuggestionsTest::codeNames()
{
    QFETCH(bool, equipment);
    QFETCH(QString, code);
    QFETCH(QString, name);
    QCOMPARE(equipment ? equipmentTypeName(code) : lateReasonName(code), name);
}

// The byFields values act as bits: 2 sends the address field, 3 sends name and address, 0 sends an
// empty array. Sources 0, 1 and 2 go out as places, locations and zips. Each source has its own
// minimum length, and a search left without a source sends nothing.
void SuggestionsTest::locationSearchRequests_data()
{
    QTest::addColumn<QString>("provider");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("byFields");
    QTest::addColumn<Sources>("sources");
    QTest::addColumn<QueryItems>("items"); // empty: nothing sent
    using Items = QueryItems;
    QTest::newRow("places: 2 characters are too few") << "trimble" << "ab" << 2 << Sources{0} << Items{};
    QTest::newRow("places: 5 are enough") << "trimble" << "Dalla" << 2 << Sources{0}
        << Items{{"byField", "[\"address\"]"}, {"source", "places"}, {"sourceLimit", "10"}, {"search", "Dalla"}};
    // One character is enough for locations, and places then goes along although it would be too
    // short for a places search alone.
    QTest::newRow("locations: one character") << "trimble" << "a" << 3 << Sources{1, 0}
        << Items{{"byField", "[\"name\",\"address\"]"}, {"source", "locations|places"}, {"sourceLimit", "10"}, {"search", "a"}};
    // Places needs the exact provider value. When it was the only source, dropping it leaves
    // nothing to ask; in the mixed row further down the request still goes out with locations
    // alone.
    QTest::newRow("no places without trimble") << "google" << "Dallas" << 1 << Sources{0} << Items{};
    QTest::newRow("TRIMBLE is not trimble") << "TRIMBLE" << "Dallas" << 1 << Sources{0} << Items{};
    QTest::newRow("locations only without trimble") << "google" << "a" << 3 << Sources{1, 0}
        << Items{{"byField", "[\"name\",\"address\"]"}, {"source", "locations"}, {"sourceLimit", "10"}, {"search", "a"}};
    QTest::newRow("zips: 3 characters") << "trimble" << "750" << 2 << Sources{2}
        << Items{{"byField", "[\"address\"]"}, {"source", "zips"}, {"sourceLimit", "10"}, {"search", "750"}};
    // Blanks count towards the minimum of three and are sent unchanged: " 7 " has length 3, while
    // "75" has 2 and is refused.
    QTest::newRow("zips: untrimmed length counts") << "trimble" << " 7 " << 0 << Sources{2}
        << Items{{"byField", "[]"}, {"source", "zips"}, {"sourceLimit", "10"}, {"search", " 7 "}};
    QTest::newRow("zips: 2 are too few") << "trimble" << "75" << 2 << Sources{2} << Items{};
    QTest::newRow("no source") << "trimble" << "Dallas" << 2 << Sources{} << Items{};
}

void SuggestionsTest::locationSearchRequests()
{
    QFETCH(QString, provider);
    QFETCH(QString, text);
    QFETCH(int, byFields);
    QFETCH(Sources, sources);
    QFETCH(QueryItems, items);

    // The provider has to be set before the model is created. Changing it afterwards, as done
    // below, must not alter what this instance allows.
    ConfigurationManager::instance().setServerValue(ConfigurationManager::MapProvider, provider);
    LocationSuggestionListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.placesSearchAllowed(), provider == QLatin1String("trimble"));
    ConfigurationManager::instance().setServerValue(ConfigurationManager::MapProvider, QStringLiteral("other"));
    QCOMPARE(model.placesSearchAllowed(), provider == QLatin1String("trimble")); // read once

    QSignalSpy updated(&model, &SuggestionsListModel::suggestionsUpdated);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.search(text, byFields, sources);
    if (items.isEmpty()) {
        // A refused search still resets the model, so old rows disappear, but it does not emit
        // suggestionsUpdated. The 300 ms wait is the time in which a stray signal would be
        // noticed.
        QCOMPARE(reset.size(), 1);
        QVERIFY(!updated.wait(300));
        QVERIFY(fixture->server.journal(QStringLiteral("locations/search")).isEmpty());
        return;
    }
    QVERIFY(updated.wait(10000));
    // If nothing was journaled, value(0) gives an empty list and the comparison fails cleanly
    // instead of reading out of range. The order of the query items is checked too; only the names
    // inside source are sorted.
    QCOMPARE(normalized(fixture->queries(QStringLiteral("locations/search")).value(0)), items);
}

// With byFields 1 the name leads in bold, with 3 it leads in plain type, and with 2 or 0 it is
// left out. The expected texts are rich text, so the only markup in them may be the model's own
// bold tags.
void SuggestionsTest::locationSuggestionTexts_data()
{
    QTest::addColumn<QVariantMap>("item");
    QTest::addColumn<int>("byFields");
    QTest::addColumn<QString>("text");
    // The state is a single blank and must vanish together with its separator, giving "DALLAS,
    // 75201" and not an empty part between commas.
    const QVariantMap depot = place("DEPOT", "1 MAIN ST", "DALLAS", " ", "75201");
    QTest::newRow("name") << depot << 1 << "<b>DEPOT</b> - 1 MAIN ST, DALLAS, 75201";
    QTest::newRow("name and address") << depot << 3 << "DEPOT - 1 MAIN ST, DALLAS, 75201";
    QTest::newRow("address") << depot << 2 << "1 MAIN ST, DALLAS, 75201";
    QTest::newRow("nothing asked") << depot << 0 << "1 MAIN ST, DALLAS, 75201";
    QTest::newRow("no name") << place("", "1 MAIN ST", "DALLAS", "TX", "") << 3 << "1 MAIN ST, DALLAS, TX";
    // The dash belongs to the name and stays when no address follows; the row above, without a
    // name, has no dash.
    QTest::newRow("name only, no address") << place("DEPOT", "", "", "", "") << 1 << "<b>DEPOT</b> - ";
    QTest::newRow("markup is escaped") << place("<i>A&B</i>", "1 <MAIN>", "", "", "") << 1
                                       << "<b>&lt;i&gt;A&amp;B&lt;/i&gt;</b> - 1 &lt;MAIN&gt;";
    // Values are converted to text rather than rejected: the number 5 becomes "5", and a list
    // becomes an empty string that is skipped like a missing key.
    QTest::newRow("missing keys and wrong types") << QVariantMap{{"name", 5}, {"zip", QVariantList{}}} << 3 << "5 - ";
}

void SuggestionsTest::locationSuggestionTexts()
{
    QFETCH(QVariantMap, item);
    QFETCH(int, byFields);
    QFETCH(QString, text);
    LocationSuggestionListModel model;
    QCOMPARE(model.suggestionText(item, byFields), text);
    // The name is returned raw whatever byFields says, so it is neither escaped nor left out where
    // the suggestion text omits it. It is plain text, not something to show as markup.
    QCOMPARE(model.suggestionName(item, byFields), item.value("name").toString());
}

void SuggestionsTest::locationRepliesAndRows()
{
    ConfigurationManager::instance().setServerValue(ConfigurationManager::MapProvider, QStringLiteral("trimble"));
    LocationSuggestionListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy updated(&model, &SuggestionsListModel::suggestionsUpdated);
    model.search(QStringLiteral("Dallas"), 3, {0, 1, 2});
    QVERIFY(updated.wait(10000));
    QStringList sources;
    for (int row = 0; row < model.rowCount(); ++row)
        sources.append(model.locationAt(row).source);
    QVERIFY(sources.contains("places"));
    QVERIFY(sources.contains("zips"));
    // The sources were gathered in row order, so a position in that list is also a row of the
    // model.
    const int zipRow = int(sources.indexOf("zips"));
    const FoundLocation zip = model.locationAt(zipRow);
    QCOMPARE(zip.location.address().city(), QStringLiteral("DALLAS"));
    QVERIFY(zip.location.coordinate().isValid());
    // The item id of a suggestion is its row number, not the id the server sent. It is therefore
    // meaningful only until the next search refills the list.
    QCOMPARE(model.index(zipRow).data(LocationSuggestionListModel::ItemIdRole).toUInt(), uint(zipRow));
    QCOMPARE(model.roleNames().value(259), QByteArray("isValid"));

    // Rows of every shape: missing keys, a null coordinate, an empty address line.
    fixture->server.script("GET", QStringLiteral("locations/search"),
                           {answer(200, QJsonArray{
                                            QJsonObject{{"id", 8}, {"name", "DEPOT"}, {"source", "locations"},
                                                        {"latitude", QJsonValue::Null}, {"longitude", -96.8},
                                                        {"city", "DALLAS"}, {"state", "TX"}},
                                            QJsonObject{{"source", "places"}, {"address", "1 MAIN ST"}},
                                            QJsonObject{}})});
    // Only locations are asked for, yet the scripted places row and the empty object are both
    // kept: a reply is taken row for row without comparing sources.
    model.search(QStringLiteral("de"), 3, {1});
    QVERIFY(updated.wait(10000));
    QCOMPARE(model.rowCount(), 3);
    const FoundLocation depot = model.locationAt(0);
    // The server's numeric id is stored as text here. The same row answers to item id "0" in the
    // lookups below.
    QCOMPARE(depot.id, QStringLiteral("8"));
    QCOMPARE(depot.name, QStringLiteral("DEPOT"));
    // A null latitude becomes NaN while the longitude keeps its value, so the two halves are read
    // independently and a gap is not mistaken for 0 degrees.
    QVERIFY(qIsNaN(depot.location.coordinate().latitude()));
    QCOMPARE(depot.location.coordinate().longitude(), -96.8);
    // Despite its name, the lookup returns the address line: row 0 is called DEPOT but gives
    // "DALLAS, TX".
    QCOMPARE(model.getNameById(QStringLiteral("0")), QStringLiteral("DALLAS, TX"));
    QCOMPARE(model.getNameById(QStringLiteral("1")), QStringLiteral("1 MAIN ST"));
    QCOMPARE(model.getNameById(QStringLiteral("abc")), QStringLiteral("DALLAS, TX")); // reads as row 0
    // Row 2 came from an empty object and still counts as a location; hasLocation checks the range
    // of the row, not its content.
    QVERIFY(model.hasLocation(QStringLiteral("2")));
    QVERIFY(!model.hasLocation(QStringLiteral("3")));
    QVERIFY(!model.hasLocation(QStringLiteral("-1")));
    QCOMPARE(model.getNameById(QStringLiteral("3")), QString());
    QCOMPARE(model.locationById(QStringLiteral("1")).source, QStringLiteral("places"));
    QVERIFY(model.locationAt(7).id.isEmpty());
    // A row out of range gives a default record whose valid flag is true. The flag therefore
    // cannot tell whether a row exists; hasLocation can.
    QVERIFY(model.locationAt(-1).valid);
    QVERIFY(!model.locationAt(-1).location.coordinate().isValid());
    QVERIFY(!model.index(0).data(Qt::DisplayRole).isValid());
}

void SuggestionsTest::locationErrorEmptiesSilently()
{
    LocationSuggestionListModel model;
    // Queued replies are used in request order: a good one, a failure, a good one held back 400
    // ms, and an immediate one.
    fixture->server.script("GET", QStringLiteral("locations/search"),
                           {answer(200, QJsonArray{QJsonObject{{"name", "A"}, {"source", "locations"}}}),
                            answer(500),
                            QJsonObject{{"status", 200}, {"delayMs", 400}, {"body", QJsonArray{QJsonObject{{"name", "Old"}}}}},
                            answer(200, QJsonArray{QJsonObject{{"name", "New"}}})});
    QSignalSpy updated(&model, &SuggestionsListModel::suggestionsUpdated);
    model.search(QStringLiteral("a"), 1, {1});
    QVERIFY(updated.wait(10000));
    QCOMPARE(model.rowCount(), 1);
    // Created after the first search so that it counts only resets from the failing one. An error
    // emits no suggestionsUpdated, which leaves the reset as the signal to wait for.
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.search(QStringLiteral("b"), 1, {1});
    QTRY_COMPARE_WITH_TIMEOUT(fixture->server.journal(QStringLiteral("locations/search")).size(), 2, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(reset.size(), 1, 10000);
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(!updated.wait(300));
    QCOMPARE(updated.size(), 1);

    // A superseded reply changes nothing.
    model.search(QStringLiteral("old"), 1, {1});
    // Sent before the delayed reply can arrive, so two requests are open and only the newer one
    // may fill the list.
    model.search(QStringLiteral("new"), 1, {1});
    QVERIFY(updated.wait(10000));
    QCOMPARE(model.index(0).data(SuggestionsListModel::TextRole).toString(), QStringLiteral("<b>New</b> - "));
    // 800 ms is longer than the 400 ms delay, so the old reply has had time to arrive before the
    // rows are compared again.
    QVERIFY(!updated.wait(800));
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.index(0).data(SuggestionsListModel::TextRole).toString(), QStringLiteral("<b>New</b> - "));
}

void SuggestionsTest::customerSuggestions()
{
    CustomerSuggestionListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy updated(&model, &SuggestionsListModel::suggestionsUpdated);
    // Six characters, but only two once trimmed, which is too few. The model empties and signals
    // within the call itself, so the count is checked without waiting; the location list gives no
    // such signal when it refuses a search.
    model.fillSuggestion(QStringLiteral("  ab  "));
    QCOMPARE(updated.size(), 1);
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(fixture->server.journal(QStringLiteral("customers/search")).isEmpty());

    model.fillSuggestion(QStringLiteral(" acm "));
    QVERIFY(updated.wait(10000));
    // Only the leading blank is removed before sending: " acm " goes out as "acm ".
    QCOMPARE(fixture->queries(QStringLiteral("customers/search")).value(0),
             (QList<QPair<QString, QString>>{{"search", "acm "}}));
    // The MC number is preferred: the first row also has a DOT number, checked below, but does not
    // show it. Without an MC number the DOT label is used, even when nothing follows it.
    QCOMPARE(texts(model), (QStringList{"ACME TRUCKING SUPPLY, MC: 123", "ACME COLD CHAIN, DOT: 765", "ACME RETAIL GROUP, DOT: "}));
    QVERIFY(model.isResultRow(0));
    QVERIFY(!model.isResultRow(3));
    QVERIFY(!model.isResultRow(-1));
    QCOMPARE(model.index(0).data(CustomerSuggestionListModel::IsValidRole).toBool(), true);
    const CustomerSuggestion first = model.resultAt(0);
    QCOMPARE(first.dotNumber, QStringLiteral("2001001"));
    QCOMPARE(first.city, QStringLiteral("DALLAS"));
    QCOMPARE(first.zip, QStringLiteral("75207"));
    // Number 258 means isValid here but itemId in the plain list, so role numbers must not be
    // carried over from one model to the other.
    QCOMPARE(model.roleNames(), (QHash<int, QByteArray>{{257, "text"}, {258, "isValid"}}));
}

void SuggestionsTest::customerMessages_data()
{
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<QString>("message");
    QTest::newRow("no rows") << answer(200, QJsonArray()) << "No matching results found.";
    QTest::newRow("not an array") << answer(200, QJsonObject{{"name", "X"}}) << "No matching results found.";
    QTest::newRow("failed: its own text") << answer(400, QJsonObject{{"message", "Directory offline"}}) << "Directory offline";
}

void SuggestionsTest::customerMessages()
{
    QFETCH(QJsonObject, reply);
    QFETCH(QString, message);
    fixture->server.script("GET", QStringLiteral("customers/search"), {reply}, true);
    CustomerSuggestionListModel model;
    QSignalSpy updated(&model, &SuggestionsListModel::suggestionsUpdated);
    model.fillSuggestion(QStringLiteral("zzz"));
    QVERIFY(updated.wait(10000));
    // The message takes up row 0, so rowCount() is 1 although nothing was found. Callers have to
    // ask isResultRow or IsValidRole before treating a row as a customer.
    QCOMPARE(texts(model), QStringList{message});
    QVERIFY(!model.isResultRow(0));
    QVERIFY(!model.index(0).data(CustomerSuggestionListModel::IsValidRole).toBool());
    // The message row has no record behind it: resultAt returns an empty one, and not even its
    // message field holds the displayed text.
    QVERIFY(model.resultAt(0).name.isEmpty());
    QVERIFY(model.resultAt(0).message.isEmpty());
}

// A text qualifies if it has at least three characters and either contains a zip or postal code
// anywhere or looks like a city name as a whole. "DALLAS, TX 75201" passes through its five
// digits, since a comma is not allowed in a city name.
void SuggestionsTest::zipSearchable_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("searchable");
    QTest::newRow("five digits") << "75201" << true;
    QTest::newRow("city, state and zip") << "DALLAS, TX 75201" << true;
    QTest::newRow("postal code, lower case") << "m5v 3l9" << true;
    QTest::newRow("postal code inside") << "Toronto M5V 3L9" << true;
    QTest::newRow("postal code without blank") << "M5V3L9" << true; // a city-like text as a whole
    QTest::newRow("city with period") << "St. Louis" << true;
    QTest::newRow("city with apostrophe") << "Coeur d'Alene" << true;
    QTest::newRow("city with hyphen") << "Winston-Salem" << true;
    QTest::newRow("city with parentheses") << "Ventura (San Buenaventura)" << true;
    QTest::newRow("city, state") << "Dallas, TX" << false;
    QTest::newRow("two letters") << "Da" << false;
    // A hyphen, tab or similar separator must stand between allowed characters. That rules out a
    // leading hyphen, two in a row and a trailing tab, while "New" and "York" joined by a tab
    // pass.
    QTest::newRow("leading hyphen") << "-Dallas" << false;
    QTest::newRow("two hyphens") << "A--B" << false;
    QTest::newRow("trailing tab") << "Dallas\t" << false;
    QTest::newRow("tab between") << "New\tYork" << true;
    // The city pattern admits only the letters a to z, so an accented letter fails and there is no
    // code to make up for it.
    QTest::newRow("accented") << "Montr\u00e9al" << false;
}

void SuggestionsTest::zipSearchable()
{
    QFETCH(QString, text);
    QFETCH(bool, searchable);
    QCOMPARE(ZipSuggestionListModel::isSearchable(text), searchable);
    // The linear pattern answers as the original, nested one does.
    static const QRegularExpression original(QStringLiteral("^([a-zA-Z0-9.'() ]+(?:[\\s-][a-zA-Z0-9.()' ]+)*$){1,50}"));
    // Unlike the city pattern, this one is not anchored, so a code may sit anywhere in the text.
    // The postal form needs the blank in the middle, and case is ignored only here because the
    // city pattern lists both cases itself.
    static const QRegularExpression code(QStringLiteral("([0-9]{5})|([A-VXY][0-9][A-Z] [0-9][A-Z][0-9])"),
                                         QRegularExpression::CaseInsensitiveOption);
    // Works out the expected answer a second way, so each row checks isSearchable against both the
    // table and these expressions. A change to the accepted texts has to be made in both places.
    const bool before = text.size() >= 3 && (code.match(text).hasMatch() || original.match(text).hasMatch());
    QCOMPARE(ZipSuggestionListModel::isSearchable(text), before);
}

void SuggestionsTest::zipSuggestions()
{
    ZipSuggestionListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy updated(&model, &SuggestionsListModel::suggestionsUpdated);
    // Has neither digits nor a valid city form because of the comma, so the list is emptied and
    // signalled within the call, without a request.
    model.fillSuggestion(QStringLiteral("Dallas, TX"));
    QCOMPARE(updated.size(), 1);
    QCOMPARE(model.rowCount(), 0);

    model.fillSuggestion(QStringLiteral("DALLAS, TX 75201"));
    QVERIFY(updated.wait(10000));
    // Unlike the location list, this model sends no byField item. With a single source there is no
    // order to normalize, so the raw JSON text is compared.
    QCOMPARE(fixture->queries(QStringLiteral("locations/search")).value(0),
             (QList<QPair<QString, QString>>{{"source", "[\"zips\"]"}, {"sourceLimit", "10"}, {"search", "DALLAS, TX 75201"}}));
    // The zip is not part of the visible text; a view has to take it from ZipRole.
    QCOMPARE(texts(model), QStringList{"DALLAS, TX"});
    QVERIFY(model.isResultRow(0));
    const ZipSuggestion zip = model.resultAt(0);
    QCOMPARE(zip.zip, QStringLiteral("75201"));
    QCOMPARE(model.index(0).data(ZipSuggestionListModel::ZipRole).toString(), QStringLiteral("75201"));
    QVERIFY(qAbs(zip.latitude - 32.79) < 0.01);

    fixture->server.script("GET", QStringLiteral("locations/search"),
                           {answer(200, QJsonArray{QJsonObject{{"city", "WACO"}, {"zip", "76701"}, {"latitude", QJsonValue::Null}}})});
    model.fillSuggestion(QStringLiteral("76701"));
    QVERIFY(updated.wait(10000));
    // A missing state leaves the separator in place. The null latitude and the absent longitude
    // both read as NaN, which keeps them apart from the real coordinate 0.
    QCOMPARE(texts(model), QStringList{"WACO, "});
    QVERIFY(qIsNaN(model.resultAt(0).latitude));
    QVERIFY(qIsNaN(model.resultAt(0).longitude));
}

void SuggestionsTest::zipMessages()
{
    ZipSuggestionListModel model;
    // One reply for each of the two searches below, in that order: an empty result, then a failure
    // that carries its own text.
    fixture->server.script("GET", QStringLiteral("locations/search"),
                           {answer(200, QJsonArray()), answer(400, QJsonObject{{"message", "Bad search"}})});
    QSignalSpy updated(&model, &SuggestionsListModel::suggestionsUpdated);
    model.fillSuggestion(QStringLiteral("99999"));
    QVERIFY(updated.wait(10000));
    QCOMPARE(texts(model), QStringList{"No matching results found."});
    QCOMPARE(model.index(0).data(ZipSuggestionListModel::ZipRole).toString(), QString());
    QVERIFY(!model.index(0).data(ZipSuggestionListModel::IsValidRole).toBool());
    QVERIFY(!model.isResultRow(0));
    QVERIFY(!model.isResultRow(-1));
    // A message row yields a record without coordinates, so NaN has to be expected here as well.
    QVERIFY(qIsNaN(model.resultAt(0).latitude));
    model.fillSuggestion(QStringLiteral("99998"));
    QVERIFY(updated.wait(10000));
    QCOMPARE(texts(model), QStringList{"Bad search"});
}

void SuggestionsTest::supersededCustomerAndZipRepliesDropped()
{
    // The first reply is held back 400 ms so that it arrives after the second search has started.
    // If it were accepted, the single OLD row would replace the three expected ones.
    fixture->server.script("GET", QStringLiteral("customers/search"),
                           {QJsonObject{{"status", 200}, {"delayMs", 400}, {"body", QJsonArray{QJsonObject{{"name", "OLD"}}}}},
                            QJsonObject{{"pass", true}}});
    fixture->server.script("GET", QStringLiteral("locations/search"),
                           {QJsonObject{{"status", 200}, {"delayMs", 400}, {"body", QJsonArray{QJsonObject{{"city", "OLD"}}}}}});
    CustomerSuggestionListModel customers;
    ZipSuggestionListModel zips;
    QSignalSpy customersUpdated(&customers, &SuggestionsListModel::suggestionsUpdated);
    QSignalSpy zipsUpdated(&zips, &SuggestionsListModel::suggestionsUpdated);
    customers.fillSuggestion(QStringLiteral("old"));
    customers.fillSuggestion(QStringLiteral("acme"));
    zips.fillSuggestion(QStringLiteral("75201"));
    // A refused text also has to cancel the pending search; otherwise the delayed OLD city would
    // appear under a text that was never searched.
    zips.fillSuggestion(QStringLiteral("ab")); // too short: empties at once
    QVERIFY(customersUpdated.wait(10000));
    QCOMPARE(texts(customers).size(), 3);
    QVERIFY(!customersUpdated.wait(800));
    QCOMPARE(texts(customers).size(), 3);
    // The one signal comes from the immediate emptying. The 800 ms wait above has already
    // outlasted the delayed zip reply, so a late signal would have been counted.
    QCOMPARE(zipsUpdated.size(), 1);
    QCOMPARE(zips.rowCount(), 0);
}

void SuggestionsTest::fullAddress_data()
{
    QTest::addColumn<QStringList>("parts"); // address, city, state, zip, country, name
    QTest::addColumn<QString>("text");
    // The zip follows the state after a blank, while the other parts are joined by a comma and a
    // blank.
    QTest::newRow("all") << QStringList{"1 MAIN ST", "DALLAS", "TX", "75201", "USA", ""} << "1 MAIN ST, DALLAS, TX 75201, USA";
    // The name is the last argument but comes first in the text.
    QTest::newRow("with name") << QStringList{"1 MAIN ST", "DALLAS", "TX", "75201", "USA", "DEPOT"}
                               << "DEPOT, 1 MAIN ST, DALLAS, TX 75201, USA";
    QTest::newRow("no zip") << QStringList{"1 MAIN ST", "DALLAS", "TX", "", "USA", ""} << "1 MAIN ST, DALLAS, TX, USA";
    // Only truly empty parts are skipped. A blank is kept as it is, unlike in the location
    // suggestion texts, where a blank state disappears.
    QTest::newRow("blanks stay") << QStringList{" ", "", "", "", "", ""} << " ";
    QTest::newRow("nothing") << QStringList{"", "", "", "", "", ""} << "";
}

void SuggestionsTest::fullAddress()
{
    QFETCH(QStringList, parts);
    QFETCH(QString, text);
    QCOMPARE(SuggestLocationsModel::fullAddress(parts[0], parts[1], parts[2], parts[3], parts[4], parts[5]), text);
}

// Address, city, state, zip and country have to agree after trimming and without regard to case;
// the name plays no part. A key present on only one side counts as a difference.
void SuggestionsTest::matchingAddress_data()
{
    QTest::addColumn<QVariantMap>("candidate");
    QTest::addColumn<bool>("matches");
    const QVariantMap base{{"address", "1 Main St"}, {"city", "Dallas"}, {"state", "TX"}, {"zip", "75201"}, {"country", "US"}};
    QVariantMap blanks = base;
    blanks["address"] = "  1 MAIN ST ";
    blanks["city"] = "DALLAS";
    QVariantMap zip = base;
    zip["zip"] = "75202";
    QVariantMap named = base;
    named["name"] = "Other";
    QVariantMap missing = base;
    missing.remove("country");
    QTest::newRow("case and blanks") << blanks << true;
    QTest::newRow("another zip") << zip << false;
    QTest::newRow("another name") << named << true;
    QTest::newRow("a key missing on one side") << missing << false;
}

void SuggestionsTest::matchingAddress()
{
    QFETCH(QVariantMap, candidate);
    QFETCH(bool, matches);
    const QVariantMap address{{"name", "Stop 1"}, {"address", "1 Main St"}, {"city", "Dallas"}, {"state", "TX"},
                              {"zip", "75201"}, {"country", "US"}};
    // Stands first in the list and does not match, so the search has to go on past it. The ids
    // show which entry was returned.
    QVariantMap other{{"id", 1}, {"address", "9 Elm"}};
    candidate["id"] = 2;
    // The candidate comes back unchanged, with its own case and blanks, and an empty map means
    // that none matched.
    QCOMPARE(findMatchingAddress(address, {other, candidate}), matches ? candidate : QVariantMap());
}

void SuggestionsTest::addressConfirmation()
{
    SuggestLocationsModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy selected(&model, &SuggestLocationsModel::locationsSelectedChanged);
    // With no rows there is nothing left to decide, so the answer is true from the start.
    QVERIFY(model.locationsSelected());
    const QVariantMap address{{"name", "DEPOT"}, {"address", "1 MAIN ST"}, {"city", "DALLAS"}, {"state", "TX"},
                              {"zip", "75201"}, {"country", "US"}};
    const QVariantMap same{{"id", 12}, {"name", "Depot East"}, {"address", "1 main st"}, {"city", "Dallas"},
                           {"state", "TX"}, {"zip", "75201"}, {"country", "US"}};
    const QVariantMap zero{{"id", 0}, {"name", "Nameless"}, {"address", "2 ELM"}};

    model.addAddress(1, QStringLiteral("Stop 1"), address, {same});
    QCOMPARE(model.currentLocationId(1), QStringLiteral("12"));
    const QModelIndex first = model.index(0);
    // The entered address equals the proposal apart from case and name, so it is not offered as a
    // separate choice.
    QCOMPARE(first.data(SuggestLocationsModel::OriginalLocationVisibleRole).toBool(), false);
    QCOMPARE(first.data(SuggestLocationsModel::OriginalAddressRole).toString(), QStringLiteral("DEPOT, 1 MAIN ST, DALLAS, TX 75201, US"));
    QCOMPARE(first.data(SuggestLocationsModel::SuggestedIdsRole).toStringList(), QStringList{"12"});
    auto *proposals = first.data(SuggestLocationsModel::SuggestedLocationsModelRole).value<LocationsModel *>();
    QVERIFY(proposals);
    QCOMPARE(proposals->index(0).data(LocationsModel::FullAddressRole).toString(),
             QStringLiteral("ID: 12, Depot East, 1 main st, Dallas, TX 75201, US"));
    // The proposals reject this edit and report that nothing was stored.
    QVERIFY(!proposals->setData(proposals->index(0), QStringLiteral("x"), LocationsModel::NameRole));

    // Id 0 is treated as no id. Only the first proposal is considered for preselection, so "12" in
    // second place is not chosen, though its match still hides the entered address.
    model.addAddress(2, QStringLiteral("Stop 2"), address, {zero, same});
    QCOMPARE(model.currentLocationId(2), QString()); // a first proposal without id preselects nothing
    QCOMPARE(model.index(1).data(SuggestLocationsModel::OriginalLocationVisibleRole).toBool(), false);
    auto *second = model.index(1).data(SuggestLocationsModel::SuggestedLocationsModelRole).value<LocationsModel *>();
    QCOMPARE(second->index(0).data(LocationsModel::FullAddressRole).toString(), QStringLiteral("ID: , Nameless, 2 ELM"));
    QVERIFY(!model.locationsSelected());
    // The signal follows the overall answer, not each row: it fires when the first undecided stop
    // turns true into false, and adding a third stop will not repeat it.
    QCOMPARE(selected.size(), 1);

    model.addAddress(3, QStringLiteral("Stop 3"), address, {});
    // A plain index is valid only until the rows change, so this one is taken after the third row
    // is added and last used before another is.
    const QModelIndex third = model.index(2);
    QVERIFY(!third.data(SuggestLocationsModel::SuggestedLocationsModelRole).isValid());
    QCOMPARE(third.data(SuggestLocationsModel::SuggestedIdsRole).toStringList(), QStringList{});
    QCOMPARE(third.data(SuggestLocationsModel::OriginalLocationVisibleRole).toBool(), true);

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // The number is stored as the text "44", although no proposal has that id. Setting the equal
    // text afterwards is no change, so it returns false and sends no dataChanged.
    QVERIFY(model.setData(model.index(1), 44, SuggestLocationsModel::CurrentLocationIdRole));
    QCOMPARE(model.currentLocationId(2), QStringLiteral("44"));
    QVERIFY(!model.setData(model.index(1), QStringLiteral("44"), SuggestLocationsModel::CurrentLocationIdRole));
    QVERIFY(!model.setData(model.index(2), QStringLiteral("x"), SuggestLocationsModel::NameRole)); // stores nothing
    QCOMPARE(changed.size(), 1);
    // Creating the address as entered also settles a stop. Stop 2 already has an id, so this was
    // the last open row and the overall answer becomes true.
    QVERIFY(model.setData(third, true, SuggestLocationsModel::CreateAsEnteredRole));
    QVERIFY(!model.setData(third, true, SuggestLocationsModel::CreateAsEnteredRole));
    QVERIFY(model.locationsSelected());
    QCOMPARE(selected.size(), 2);
    // Setting id 0 withdraws the choice: the stored id is empty again and the stop is undecided.
    QVERIFY(model.setData(model.index(1), 0, SuggestLocationsModel::CurrentLocationIdRole));
    QCOMPARE(model.currentLocationId(2), QString());
    QVERIFY(!model.locationsSelected());
    QCOMPARE(selected.size(), 3);
    QVERIFY(!model.setData(model.index(7), 5, SuggestLocationsModel::CurrentLocationIdRole));

    // A key may occur twice. Lookups stop at the first row that has it, so the answer stays "12",
    // and an unknown key gives an empty text.
    model.addAddress(1, QStringLiteral("Again"), address, {QVariantMap{{"id", 99}}});
    QCOMPARE(model.currentLocationId(1), QStringLiteral("12")); // the first row with the key
    QCOMPARE(model.currentLocationId(8), QString());
    model.clear();
    // Clearing removes the undecided rows, which turns the answer back to true and accounts for
    // the fourth signal.
    QVERIFY(model.locationsSelected());
    QCOMPARE(selected.size(), 4);
}

// Runs with a core application only, so no display is needed, while the event loop that the waits
// depend on still exists. The moc include has to follow because the Q_OBJECT class is declared in
// a source file.
QTEST_GUILESS_MAIN(SuggestionsTest)
#include "tst_suggestions.moc"
