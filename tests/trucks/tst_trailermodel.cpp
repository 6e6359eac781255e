// The trailer editor against the stand-in: the type texts and lists, the year's
// warning colour, the load with its relations and the dimension, replies with
// missing or odd values, and the save bodies and routes of new and existing trailers.
#include "../network/networkfixture.h"
#include "core/datetime/datehelper.h"
#include "core/highlights/highligtsmanager.h"
#include "core/rights/rightschecker.h"
#include "editmodelwaits.h"
#include "gui/models/edit/editfieldsmodel.h"
#include "gui/models/edit/edittabsmodel.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/trailers/trailermodel.h"
#include "temporaryhome.h"
#include "testwaits.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// The fixed date for the year calculations: with a warning limit of 10, 2016 is the newest year
// that turns red.
const QDate kToday(2026, 5, 14);

// A load reply of trailer 5 as the stand-in answers it, with `changes` applied.
QJsonObject trailerReply(const QJsonObject &changes = {})
{
    // The value types are mixed on purpose of coverage: year and temperatures are text, while
    // weight and ids are numbers. The model has to read both.
    QJsonObject trailer{{"id", 5}, {"unitNumber", "TR5"}, {"type", "R"}, {"make", "Utility"}, {"year", "2019"},
                        {"weight", 14000}, {"temperatureMin", "-10"}, {"temperatureMax", "40"}, {"ownerId", 3},
                        {"active", true}, {"truckId", 2}, {"truck", QJsonObject{{"id", 2}, {"unitNumber", "T102"}}},
                        {"extraData", QJsonObject{{"driver", "Ana Diaz"}}},
                        {"dimension", QJsonObject{{"id", 17}, {"trailerId", 5}, {"insideCargoLength", 636},
                                                  {"insideCargoWidth", 98}, {"rearDoorType", "Swing"},
                                                  {"airRide", true}, {"straps", true}}}};
    // Changes replace whole top-level entries and are not merged. Passing a dimension with two
    // keys drops the other dimension values, and a null QJsonValue leaves the key present with
    // null.
    for (auto it = changes.constBegin(); it != changes.constEnd(); ++it)
        trailer.insert(it.key(), it.value());
    return trailer;
}

} // namespace

// The server lives for the whole run and the session for one test or data row. Highlight rules and
// the user type sit in singletons, so init() sets them again each time.
class TestTrailerModel : public QObject
{
    Q_OBJECT

    std::unique_ptr<TemporaryHome> home;
    // Members are destroyed in reverse order, so a remaining session goes before the server it was
    // built on, and the home goes last.
    std::unique_ptr<StandInServer> server;
    std::unique_ptr<ClientSession> session;

    // Queues one answer for trailer 5 and loads that id, so each call serves a single load. It
    // returns whether the load settled, not whether it succeeded: an empty reply also settles,
    // with an error text.
    bool loadScripted(TrailerModel &model, const QJsonObject &reply)
    {
        server->script("GET", "trailers/5", {answer(200, reply)});
        return loadAndSettle(model, QStringLiteral("5"));
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void equipmentTypeTexts_data();
    void equipmentTypeTexts();
    void lists();
    void fieldsAndTabs();
    void yearColor_data();
    void yearColor();
    void loadsADemoTrailer();
    void demoTrailersSaveUnchanged();
    void loadReplies_data();
    void loadReplies();
    void notFoundKeepsTheValues();
    void saveBodies_data();
    void saveBodies();
    void postThenPut();
    void failedPostStaysNew();
};

void TestTrailerModel::initTestCase()
{
    home = std::make_unique<TemporaryHome>();
    server = std::make_unique<StandInServer>();
    QVERIFY2(server->isRunning(), qPrintable(server->errorString()));
    prepareClientFor(*server);
    // The clock is replaced before any model is built, so the colour of a year does not depend on
    // the day the tests run.
    DateHelper::setClock([] { return QDateTime(kToday, QTime(10, 0), Qt::UTC); });
}

void TestTrailerModel::init()
{
    // Answers left unused by a failed test would otherwise be served to the next one, and old
    // journal entries would spoil the request counts.
    server->clearScripts();
    server->clearJournal();
    session = std::make_unique<ClientSession>(*server);
    QVERIFY(session->signIn(*server));
    RightsChecker::instance().setUserType(RightsChecker::AdministratorType);
    // Puts back the default rule, because yearColor() and loadsADemoTrailer() leave theirs in the
    // singleton.
    HighligtsManager::instance().setHighlight(HighligtsManager::TrailerServiceDueYears, HighlightRule());
}

void TestTrailerModel::cleanup()
{
    // Ends the old session before the next init(). Assigning a new one there would construct it
    // while the old one still existed.
    session.reset();
}

// The gap after the code shrinks as the code grows: seven spaces after one character, four after
// two and two after three.
void TestTrailerModel::equipmentTypeTexts_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("one character") << "C" << "C       Container";
    QTest::newRow("two characters") << "AC" << "AC    Auto Carrier";
    QTest::newRow("three characters") << "SDB" << "SDB  Step Deck Beavertail";
    // An unknown code comes back unchanged. lists() relies on this to recognise a listed code that
    // has no name.
    QTest::newRow("unknown code alone") << "ZZ" << "ZZ";
    QTest::newRow("empty") << "" << "";
}

void TestTrailerModel::equipmentTypeTexts()
{
    QFETCH(QString, code);
    QFETCH(QString, text);
    QCOMPARE(equipmentTypeText(code), text);
}

void TestTrailerModel::lists()
{
    TrailerModel model;
    ComboBoxListModel *types = model.typesModel();
    // The tester checks the item model contract and reports a breach as a failure of this test.
    QAbstractItemModelTester tester(types, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // One blank row plus 73 equipment codes.
    QCOMPARE(types->rowCount(), 74);
    QCOMPARE(types->index(0, 0).data(ComboBoxListModel::TextRole).toString(), QStringLiteral(" "));
    // The blank row shows a single space but its value is an empty string, so choosing it clears
    // the type.
    QCOMPARE(types->index(0, 0).data(ComboBoxListModel::ValueRole), QVariant(QString()));
    QStringList codes;
    for (int row = 1; row < types->rowCount(); ++row) {
        const QString code = types->index(row, 0).data(ComboBoxListModel::ValueRole).toString();
        QCOMPARE(types->index(row, 0).data(ComboBoxListModel::TextRole).toString(), equipmentTypeText(code));
        QVERIFY2(equipmentTypeText(code) != code, qPrintable(code)); // every listed code has a name
        codes.append(code);
    }
    // The codes keep a set order that is not alphabetical, with "CN" before "C". These samples pin
    // it at the start, at two places inside and at the end. Positions here are one less than the
    // row, as the blank row is left out.
    QCOMPARE(codes.mid(0, 4), (QStringList{"AC", "BT", "CN", "C"}));
    QCOMPARE(codes.indexOf("DT"), 9);
    QCOMPARE(codes.indexOf("DV"), 52);
    QCOMPARE(codes.last(), QStringLiteral("VM"));
    // A set drops duplicates, so 73 remaining entries prove that no code is listed twice.
    QCOMPARE(QSet<QString>(codes.begin(), codes.end()).size(), 73);

    ComboBoxListModel *cargo = model.cargoTypesModel();
    QStringList rows;
    for (int row = 0; row < cargo->rowCount(); ++row)
        rows.append(cargo->index(row, 0).data(ComboBoxListModel::TextRole).toString() + QLatin1Char('=')
                    + cargo->index(row, 0).data(ComboBoxListModel::ValueRole).toString());
    // The shown text and the stored value can differ: "Roll Up" is saved as "RollUp".
    QCOMPARE(rows, (QStringList{" =", "Swing=Swing", "Roll Up=RollUp"}));
    QVERIFY(model.active());
    QCOMPARE(model.weight(), 0);
}

void TestTrailerModel::fieldsAndTabs()
{
    TrailerModel model;
    // The spy is attached before the table name is set, because setting it is what builds the
    // tabs.
    QSignalSpy tabs(&model, &EditModel::tabsModelChanged);
    model.setTableName(QStringLiteral("trailers"));
    QCOMPARE(tabs.size(), 1);
    EditFieldsModel *fields = model.fieldsModel();
    QStringList titles;
    QString flags;
    for (int row = 0; row < fields->rowCount(); ++row) {
        const QModelIndex index = fields->index(row, 0);
        titles.append(index.data(EditFieldsModel::TextRole).toString());
        // Packs two answers into one digit per field: 1 for a visibility that can be changed, plus
        // 2 for a required mark that can be changed. A field with both gives 3.
        flags += QString::number(int(index.data(EditFieldsModel::EditableVisibleRole).toBool())
                                 | int(index.data(EditFieldsModel::EditableRequiredRole).toBool()) << 1);
        QVERIFY(index.data(EditFieldsModel::VisibleRole).toBool());
        QVERIFY(!index.data(EditFieldsModel::RequiredRole).toBool());
    }
    QCOMPARE(titles, (QStringList{"ID", "Type", "Year", "Customer", "Expiration", "VIN Number", "Lessor", "Lessee",
                                  "Purchase Date", "Weight"}));
    // The first digit belongs to "ID", which may be hidden but not made required; the other nine
    // fields allow both.
    QCOMPARE(flags, QStringLiteral("1333333333"));
    QStringList ids;
    for (int row = 0; row < model.tabsModel()->rowCount(); ++row)
        ids.append(model.tabsModel()->index(row, 0).data(EditTabsModel::IdRole).toString());
    QCOMPARE(ids, (QStringList{"Dimensions", "Inspections", "Files", "Comments", "EngineHours", "Claims", "Accidents"}));
}

// A year turns red when its age reaches the warning limit. With 10, the year 2016 gives 2026 -
// 2016 = 10 and is red, while 2017 gives 9 and is not.
void TestTrailerModel::yearColor_data()
{
    QTest::addColumn<bool>("active");
    QTest::addColumn<QString>("warn");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("color");
    QTest::newRow("ten years old") << true << "10" << "2016" << "Red";
    QTest::newRow("nine years old") << true << "10" << "2017" << "";
    QTest::newRow("future") << true << "10" << "2030" << "";
    QTest::newRow("rule inactive") << false << "10" << "2000" << "";
    QTest::newRow("no warn value") << true << "" << "2000" << "";
    QTest::newRow("empty year") << true << "10" << "" << "";
    QTest::newRow("not a number") << true << "10" << "abc" << "";
    // The whole text has to be a number; the leading "20" is not taken as a year.
    QTest::newRow("digits and letters") << true << "10" << "20x4" << "";
    // Zero counts as no year, although plain subtraction would make it 2026 years old.
    QTest::newRow("zero") << true << "10" << "0" << "";
}

void TestTrailerModel::yearColor()
{
    QFETCH(bool, active);
    QFETCH(QString, warn);
    QFETCH(QString, year);
    QFETCH(QString, color);
    HighlightRule rule;
    rule.active = active;
    rule.warnValue = warn;
    // The rule is stored before the model is built, so the first year already meets it.
    HighligtsManager::instance().setHighlight(HighligtsManager::TrailerServiceDueYears, rule);
    TrailerModel model;
    // Starting from another year makes the next call a real change in every row, including the
    // empty one. In rows with an active limit of 10, 1990 is also old enough to be red, so an
    // empty result there shows that the colour is cleared.
    model.setYear(QStringLiteral("1990"));
    QSignalSpy years(&model, &TrailerModel::yearChanged);
    QSignalSpy colors(&model, &TrailerModel::yearColorChanged);
    QSignalSpy data(&model, &EditModel::dataChanged);
    model.setYear(year);
    // Setting the same year again has to be silent, which is why the counts below stay at one.
    model.setYear(year);
    QCOMPARE(years.size(), 1);
    QCOMPARE(data.size(), 0);
    // Every run announces the colour, also an empty one.
    QCOMPARE(colors.size(), 1);
    QCOMPARE(colors.first().first().toString(), color);
    QCOMPARE(model.yearColor(), color);
}

void TestTrailerModel::loadsADemoTrailer()
{
    // Only the limit is set; the rule is active by default, as the red result below needs it to
    // be.
    HighlightRule rule;
    rule.warnValue = QStringLiteral("5");
    HighligtsManager::instance().setHighlight(HighligtsManager::TrailerServiceDueYears, rule);
    TrailerModel model;
    model.setTableName(QStringLiteral("trailers"));
    QSignalSpy years(&model, &TrailerModel::yearChanged);
    QVERIFY(loadAndSettle(model, QStringLiteral("1")));
    QCOMPARE(model.errorText(), QString());

    QJsonArray calls;
    // The journal is searched by part of a path, so it can also return sub-resources or ids such
    // as 12. Comparing the path without its query leaves the load request itself.
    for (const QJsonValue &entry : server->journal(QStringLiteral("trailers/1"), "GET")) {
        if (entry["path"].toString().section(QLatin1Char('?'), 0, 0) == QLatin1String("/api/app/trailers/1"))
            calls.append(entry);
    }
    QCOMPARE(calls.size(), 1);
    // The query is compared as a list, so the order of the parameters counts too. The relations
    // parameter is what asks for the dimension and the truck.
    QCOMPARE(StandInServer::queryOf(calls.first()),
             (QList<QPair<QString, QString>>{{"relations", R"({"dimension":true,"truck":true})"},
                                             {"mergeRelations", "true"},
                                             {"extraData", "true"}}));
    QCOMPARE(model.type(), QStringLiteral("R"));
    QCOMPARE(model.unitNumber(), QStringLiteral("TR201"));
    QCOMPARE(model.cargoLength(), 53);
    QCOMPARE(model.cargoWidth(), 8);
    QCOMPARE(model.rearDoorType(), QStringLiteral("Swing"));
    QVERIFY(model.airRide());
    QVERIFY(!model.dockHigh());
    QCOMPARE(model.truck(), QStringLiteral("T101"));
    QVERIFY(!model.driver().isEmpty());
    // The seeded year 2016 is ten years old.
    QCOMPARE(years.size(), 1);
    QCOMPARE(model.yearColor(), QStringLiteral("Red"));
    // The alert request follows the load and may reach the server later, so the check is repeated
    // until it does or times out.
    QTRY_COMPARE(server->journal(QStringLiteral("comments-allert-popup")).size(), 1);
}

// Every demo trailer opened in its editor and saved as it is keeps the sizes and
// equipment its list shows, and the editor shows them.
void TestTrailerModel::demoTrailersSaveUnchanged()
{
    const QString fields = QStringLiteral("id,unitNumber,length,width,height,rearDoorWidth,rearDoorHeight,rearDoorType,"
                                          "weightCapacity,airRide,loadBars,platedTrailer,straps,liftGate,dockHigh,"
                                          "palletJacks");
    // Reads the list directly from the server as the tenant's administrator. The comparison
    // therefore does not pass through the model being tested.
    const auto listed = [&] {
        return server->call("GET", QStringLiteral("trailers/list?limit=100&fields=") + fields, {}, server->administratorOf(QString::fromLatin1(StandInServer::kFreightTenant)))
            .object().value("items").toArray();
    };
    const QJsonArray before = listed();
    // An empty list would let the loop below pass without testing anything.
    QVERIFY(before.size() > 2);
    for (const QJsonValue &row : before) {
        const QString id = QString::number(row["id"].toInteger());
        TrailerModel model;
        model.setTableName(QStringLiteral("trailers"));
        QVERIFY(loadAndSettle(model, id));
        QCOMPARE(model.errorText(), QString());
        // The list calls this size "length" while the editor calls it the cargo length. Going
        // through QVariant accepts a number or numeric text.
        QCOMPARE(model.cargoLength(), row["length"].toVariant().toInt());
        QCOMPARE(model.weightCapacity(), row["weightCapacity"].toVariant().toInt());
        QCOMPARE(model.airRide(), row["airRide"].toBool());
        QVERIFY2(model.cargoLength() > 0, qPrintable(row["unitNumber"].toString()));
        bool success = false;
        // Nothing is edited before the save, so any difference found afterwards comes from values
        // the editor failed to load or sent back wrongly.
        QVERIFY(saveAndWait(model, &success));
        QVERIFY2(success, qPrintable(model.errorText()));
    }
    const QJsonArray after = listed();
    QCOMPARE(after.size(), before.size());
    // Rows are compared by position, so a save that reorders the list fails as well.
    for (qsizetype i = 0; i < before.size(); ++i)
        QCOMPARE(after.at(i).toObject(), before.at(i).toObject());
}

void TestTrailerModel::loadReplies_data()
{
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<int>("cargoLength");
    QTest::addColumn<int>("weight");
    QTest::addColumn<bool>("dimensionSent");   // whether the next save names the dimension
    QTest::newRow("dimension") << trailerReply() << 636 << 14000 << true;
    // The sizes of a dimension with id 0 are shown, but 0 is not a stored record, so the next save
    // leaves the id out.
    QTest::newRow("dimension id 0") << trailerReply({{"dimension", QJsonObject{{"id", 0}, {"insideCargoLength", 5}}}})
                                    << 5 << 14000 << false;
    // A null dimension and one of the wrong type both read as no dimension: the length falls to 0
    // and the rest of the trailer still loads.
    QTest::newRow("no dimension") << trailerReply({{"dimension", QJsonValue()}}) << 0 << 14000 << false;
    QTest::newRow("dimension not an object") << trailerReply({{"dimension", "wide"}}) << 0 << 14000 << false;
    // Numeric text is accepted for sizes, weight and id. The id "17" goes back out as the number
    // 17.
    QTest::newRow("numbers as text")
        << trailerReply({{"weight", "15000"}, {"dimension", QJsonObject{{"id", "17"}, {"insideCargoLength", "700"}}}})
        << 700 << 15000 << true;
    // Text that is not a number reads as 0 and does not fail the load or disturb the dimension
    // beside it.
    QTest::newRow("numbers as other text") << trailerReply({{"weight", "heavy"}}) << 636 << 0 << true;
}

void TestTrailerModel::loadReplies()
{
    QFETCH(QJsonObject, reply);
    QFETCH(int, cargoLength);
    QFETCH(int, weight);
    QFETCH(bool, dimensionSent);
    TrailerModel model;
    QVERIFY(loadScripted(model, reply));
    QCOMPARE(model.errorText(), QString());
    QCOMPARE(model.cargoLength(), cargoLength);
    QCOMPARE(model.weight(), weight);
    // The reply holds the owner as the number 3, while the model keeps ids as text.
    QCOMPARE(model.ownerId(), QStringLiteral("3"));
    QCOMPARE(model.truck(), QStringLiteral("T102"));
    QCOMPARE(model.driver(), QStringLiteral("Ana Diaz"));

    // The save is answered by a script too, because the test needs just the body that was sent,
    // which it takes from the journal.
    server->script("PUT", "trailers/5", {answer(200, QJsonObject{{"id", 5}})});
    bool success = false;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY(success);
    const QJsonObject dimension =
        StandInServer::bodyOf(server->journal(QStringLiteral("trailers/5"), "PUT").first()).value("dimension").toObject();
    // Checks the presence of the key itself, since an id sent as 0 or null would not be the same
    // as leaving it out.
    QCOMPARE(dimension.contains("id"), dimensionSent);
    if (dimensionSent)
        QCOMPARE(dimension.value("id"), QJsonValue(17));
}

void TestTrailerModel::notFoundKeepsTheValues()
{
    TrailerModel model;
    QVERIFY(loadScripted(model, trailerReply()));
    // The spies start after the first load, so they count the failed one alone.
    QSignalSpy loaded(&model, &EditModel::loaded);
    QSignalSpy years(&model, &TrailerModel::yearChanged);
    // An empty object with status 200 is how a missing trailer looks to the model.
    QVERIFY(loadScripted(model, QJsonObject()));
    QCOMPARE(model.errorText(), QStringLiteral("Not found!"));
    // The loaded signal also follows a load that found nothing, so it marks the end of loading and
    // not its success. A listener has to look at the error text.
    QCOMPARE(loaded.size(), 1);
    QCOMPARE(years.size(), 0);
    QCOMPARE(model.unitNumber(), QStringLiteral("TR5"));
    QCOMPARE(model.cargoLength(), 636);
    // The alert check follows the first successful load only.
    QCOMPARE(server->journal(QStringLiteral("comments-allert-popup")).size(), 1);
}

// The dimension names its trailer as text but its own id as a number. For a new trailer the
// trailer id is empty, as none exists yet, and the dimension id is absent.
void TestTrailerModel::saveBodies_data()
{
    QTest::addColumn<QJsonObject>("reply");   // empty: a new trailer
    QTest::addColumn<QString>("request");
    QTest::addColumn<QJsonObject>("dimensionKeys"); // the dimension's "trailerId" and "id"
    QTest::newRow("new") << QJsonObject() << "POST trailers" << QJsonObject{{"trailerId", ""}};
    QTest::newRow("existing with its dimension") << trailerReply() << "PUT trailers/5"
                                                 << QJsonObject{{"trailerId", "5"}, {"id", 17}};
    QTest::newRow("existing without one") << trailerReply({{"dimension", QJsonValue()}}) << "PUT trailers/5"
                                          << QJsonObject{{"trailerId", "5"}};
}

void TestTrailerModel::saveBodies()
{
    QFETCH(QJsonObject, reply);
    QFETCH(QString, request);
    QFETCH(QJsonObject, dimensionKeys);
    TrailerModel model;
    // An empty item id opens the editor on a new trailer, so that branch needs no scripted reply.
    if (reply.isEmpty())
        QVERIFY(loadAndSettle(model, QString()));
    else
        QVERIFY(loadScripted(model, reply));
    model.setYear(QStringLiteral("2021"));
    model.setWeight(15500);
    model.setMinTemperature(QStringLiteral("-20"));
    model.setRearDoorType(QStringLiteral("RollUp"));
    model.setLiftGate(true);
    model.setCargoHeight(110);
    // An id of "0" means no lessor and is expected as null in the body.
    model.setLessorId(QStringLiteral("0"));
    // The request column holds verb and path in one string: "PUT trailers/5" splits into "PUT" and
    // "trailers/5".
    const QString verb = request.section(QLatin1Char(' '), 0, 0);
    const QString path = request.section(QLatin1Char(' '), 1);
    server->script(verb.toLatin1(), path, {answer(200, QJsonObject{{"id", 5}})});
    bool success = false;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY(success);
    const QJsonArray calls = server->journal(path, verb.toLatin1());
    QCOMPARE(calls.size(), 1);
    QVERIFY(StandInServer::queryOf(calls.first()).isEmpty());
    const QJsonObject body = StandInServer::bodyOf(calls.first());
    QStringList keys = body.keys();
    // The complete set of keys is compared, so an added key fails as surely as a missing one.
    // Values that were only loaded for display, such as truck and extraData, are not sent back.
    QStringList expected{"type", "make", "year", "ownerId", "lessorId", "lesseeId", "weight", "tag", "state",
                         "vinNumber", "purchaseDate", "temperatureMin", "temperatureMax", "active", "expirationDate",
                         "unitNumber", "comments", "customerId", "locationId", "locationDate", "dimension"};
    keys.sort();
    expected.sort();
    QCOMPARE(keys, expected);
    QCOMPARE(body.value("year"), QJsonValue("2021"));
    QCOMPARE(body.value("weight"), QJsonValue(15500));
    QCOMPARE(body.value("temperatureMin"), QJsonValue("-20"));
    QCOMPARE(body.value("lessorId"), QJsonValue(QJsonValue::Null));
    // The owner was loaded as 3, is kept as text and has to leave as a number again. A new trailer
    // has no owner and sends null.
    QCOMPARE(body.value("ownerId"), reply.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(3));
    const QJsonObject dimension = body.value("dimension").toObject();
    QStringList dimensionNames = dimension.keys();
    QStringList wanted{"insideCargoLength", "insideCargoWidth", "insideCargoHeight", "rearDoorWidth", "rearDoorHeight",
                       "weightCapacity", "rearDoorType", "platedTrailer", "airRide", "loadBars", "dockHigh", "liftGate",
                       "straps", "palletJacks"};
    // The keys that depend on the case join the fixed ones, so a row without "id" also proves that
    // no id was sent.
    wanted.append(dimensionKeys.keys());
    dimensionNames.sort();
    wanted.sort();
    QCOMPARE(dimensionNames, wanted);
    for (auto it = dimensionKeys.constBegin(); it != dimensionKeys.constEnd(); ++it)
        QCOMPARE(dimension.value(it.key()), it.value());
    // The three dimension values set above arrive inside the dimension object and not beside the
    // trailer's own values.
    QCOMPARE(dimension.value("insideCargoHeight"), QJsonValue(110));
    QCOMPARE(dimension.value("rearDoorType"), QJsonValue("RollUp"));
    QCOMPARE(dimension.value("liftGate"), QJsonValue(true));
}

void TestTrailerModel::postThenPut()
{
    // Against the stand-in itself: the new trailer and its dimension are stored.
    TrailerModel model;
    QVERIFY(loadAndSettle(model, QString()));
    model.setUnitNumber(QStringLiteral("TR-NEW"));
    model.setType(QStringLiteral("R"));
    model.setCargoLength(620);
    bool success = false;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY2(success, qPrintable(model.errorText()));
    // The id comes from the server's reply to the POST. A model that kept its empty id would send
    // another POST on the next save.
    const QString id = model.itemId();
    QVERIFY(!id.isEmpty() && id != QLatin1String("0"));
    QCOMPARE(server->journal(QStringLiteral("trailers"), "POST").size(), 1);

    // A second model starts without any values, so the length it shows can only come from what the
    // server stored.
    TrailerModel reread;
    QVERIFY(loadAndSettle(reread, id));
    QCOMPARE(reread.cargoLength(), 620);
    reread.setCargoLength(640);
    QVERIFY(saveAndWait(reread, &success));
    QVERIFY2(success, qPrintable(reread.errorText()));
    QCOMPARE(server->journal(QStringLiteral("trailers/") + id, "PUT").size(), 1);
    // The count is still the one from the first save, so the changed trailer was updated and not
    // created again.
    QCOMPARE(server->journal(QStringLiteral("trailers"), "POST").size(), 1);
    // The second save named the dimension the first one created: still one dimension.
    const QJsonObject put = StandInServer::bodyOf(server->journal(QStringLiteral("trailers/") + id, "PUT").first());
    QVERIFY(put.value("dimension").toObject().value("id").toInteger() > 0);
    // A further fresh model reads the length after the update; the one that made the change would
    // show 640 even if nothing had been stored.
    TrailerModel third;
    QVERIFY(loadAndSettle(third, id));
    QCOMPARE(third.cargoLength(), 640);
}

void TestTrailerModel::failedPostStaysNew()
{
    TrailerModel model;
    QVERIFY(loadAndSettle(model, QString()));
    // An error body that names another record does not turn the editor onto it.
    server->script("POST", "trailers", {answer(422, QJsonObject{{"id", 3}, {"message", "Unit number taken"}})});
    // The spy is attached after the new trailer is set up, so it would catch an id taken over from
    // the error reply.
    QSignalSpy ids(&model, &EditModel::idChanged);
    // Starts as true so that the false checked below must come from the save. The wait itself
    // succeeds, because a refused save is still a finished one.
    bool success = true;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY(!success);
    QCOMPARE(model.errorText(), QStringLiteral("Unit number taken"));
    QVERIFY(model.isNew());
    QCOMPARE(ids.size(), 0);
    // Gives queued calls and late replies a chance to run, so that a delayed second POST would
    // show in the count.
    for (int pass = 0; pass < 50; ++pass)
        QCoreApplication::processEvents();
    // Not sent again.
    QCOMPARE(server->journal(QStringLiteral("trailers"), "POST").size(), 1);
}

QTEST_MAIN(TestTrailerModel)
#include "tst_trailermodel.moc"
