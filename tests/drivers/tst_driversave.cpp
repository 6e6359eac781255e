// The driver editor's load, save and actions against the stand-in over
// 127.0.0.1: the record fill and the dates taken from documents, the save body
// under the pay rights, the save questions (coordinator, recurring charges,
// escrow), the sub-record actions, the settlement e-mail and download, photos.
#include "../network/networkfixture.h"
#include "core/rights/rightschecker.h"
#include "editmodelwaits.h"
#include "gui/models/drivers/drivermodel.h"
#include "gui/models/pickers/multicomboboxmodel.h"
#include "gui/models/tables/httptablelistmodel.h"
#include "gui/models/tables/tablefiltercolumn.h"
#include "gui/models/tables/tablefiltermodel.h"
#include "temporaryhome.h"
#include "testwaits.h"

#include <QBuffer>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Drives DriverModel over real HTTP against one local server and checks both ends: the model's
// properties and signals, and the server's journal of what was sent. The home and the server are
// made once for the run, while init() empties scripts and journal before each row, so a test first
// scripts its replies, then signs in through a ClientSession where it needs one, and only then
// loads or calls the model. Slots ending in _data feed the slot of the same name row by row. User
// rights live in a process-wide singleton, so tests that narrow them do so after signing in.
class TestDriverSave : public QObject
{
    Q_OBJECT

    std::unique_ptr<TemporaryHome> home;
    // Declared after home, so it is destroyed first and the temporary home still exists while the
    // server shuts down.
    std::unique_ptr<StandInServer> server;

private slots:
    void initTestCase();
    void init();
    void fill_data();
    void fill();
    void withheldOwnerIsAnnounced();
    void documentDates_data();
    void documentDates();
    void loadQueryAndNotFound();
    void countersAndPhoto();
    void twoLoadsDuringOneGroupFetch();
    void groupFailureBlocksSaving();
    void body_data();
    void body();
    void anotherDeskMeanwhile();
    void newRecord_data();
    void newRecord();
    void escrow_data();
    void escrow();
    void coordinatorQuestion();
    void noTruckNoCoordinatorQuestion();
    void inactiveDriver_data();
    void inactiveDriver();
    void actions_data();
    void actions();
    void oddIdsStayOneSegment_data();
    void oddIdsStayOneSegment();
    void singleChargeCreation();
    void chargeTotals_data();
    void chargeTotals();
    void deductionReloadsCharges_data();
    void deductionReloadsCharges();
    void viewSettlement_data();
    void viewSettlement();
    void sendSettlement_data();
    void sendSettlement();
    void downloadSettlement_data();
    void downloadSettlement();
    void photos();
    void ordersFilter();
    void standInRecord();
};

namespace {

// Serves both as a script path and as a journal filter. The journal also returns longer paths that
// contain the filter, such as drivers/900/counters, so tests that count loads of the record itself
// also check how the path ends.
const QString kDriver = QStringLiteral("drivers/900");

// Replaces the administrator type from init() with user type 1 holding exactly the listed rights;
// an empty list means none of them. The change is process-wide and also applies to models that
// already exist, which lets a test load a record with full rights and save it with fewer.
void grantRights(const QList<int> &rights)
{
    RightsChecker::instance().setUserType(1);
    RightsChecker::instance().setUserRights(RightsChecker::rightsToHex(rights));
}

// Builds the reply for driver 900 from a small active driver plus the fields a test cares about.
// insert() replaces an existing key, so an extra field can also override the base, as
// inactiveDriver() does by passing active as false.
QJsonObject record(const QJsonObject &extra)
{
    QJsonObject row{{"id", 900}, {"firstName", "Ann"}, {"lastName", "Lee"}, {"active", true}};
    for (auto it = extra.constBegin(); it != extra.constEnd(); ++it)
        row.insert(it.key(), it.value());
    return row;
}

// Encodes a plain picture in memory: the buffer writes directly into bytes, so no file is needed.
// Width and height are free because photos() checks how the model scales, while countersAndPhoto()
// only needs distinct bytes to compare.
QByteArray png(int width, int height, Qt::GlobalColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

void TestDriverSave::initTestCase()
{
    // Escrow and advance amounts are compared as formatted text, for example $1,250.00, so the
    // default locale is fixed rather than taken from the machine that runs the tests.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    home = std::make_unique<TemporaryHome>();
    server = std::make_unique<StandInServer>();
    // A failure here makes Qt Test skip the test functions, so no later test has to check that the
    // server started.
    QVERIFY2(server->isRunning(), qPrintable(server->errorString()));
    prepareClientFor(*server);
}

// Qt Test calls this before every test function and again before every data row. Replies left in a
// queue by one row therefore cannot answer the next, and journal counts start at zero.
void TestDriverSave::init()
{
    server->clearScripts();
    server->clearJournal();
    // Undoes an earlier grantRights(). Rows start as administrator, so a test about missing rights
    // has to lower them itself.
    RightsChecker::instance().setUserType(RightsChecker::AdministratorType);
}

// Each row gives the fields added to the base record and the model properties expected from them;
// properties that are not listed are not compared.
void TestDriverSave::fill_data()
{
    QTest::addColumn<QJsonObject>("row");
    QTest::addColumn<QVariantMap>("expected");
    // One payValue field feeds different properties depending on payMethod. With Percent, the 30
    // lands in percent and payValue stays 0; the next row's GuaranteedMiles sends 0.6 to payValue
    // instead.
    QTest::newRow("percent") << QJsonObject{{"payMethod", "Percent"}, {"payValue", 30}}
                             << QVariantMap{{"percent", 30.0}, {"payValue", 0.0}, {"guaranteedMiles", 0u}};
    // The miles exist twice in the model: payValue2 keeps the 2500.7 as received, while
    // guaranteedMiles is a whole number and drops the fraction to give 2500.
    QTest::newRow("guaranteed miles") << QJsonObject{{"payMethod", "GuaranteedMiles"}, {"payValue", 0.6}, {"payValue2", 2500.7}}
                                      << QVariantMap{{"payValue", 0.6}, {"payValue2", 2500.7}, {"guaranteedMiles", 2500u}};
    // fuelDiscount is also split by its type: PerGallon fills the value and leaves the percent at
    // 0, and TransactionAmount in the next row does the reverse.
    QTest::newRow("per gallon") << QJsonObject{{"fuelDiscountType", "PerGallon"}, {"fuelDiscount", 0.05}}
                                << QVariantMap{{"fuelDiscountValue", 0.05}, {"fuelDiscountPercent", 0.0}};
    QTest::newRow("discount percent") << QJsonObject{{"fuelDiscountType", "TransactionAmount"}, {"fuelDiscount", 3}}
                                      << QVariantMap{{"fuelDiscountValue", 0.0}, {"fuelDiscountPercent", 3.0}};
    // Keys are matched exactly, so lowercase "percent" is as unknown as "Boss". An unknown key
    // gives -1, meaning no choice, rather than falling back to a valid one, and text where a
    // number belongs reads as 0.
    QTest::newRow("unknown keys") << QJsonObject{{"payMethod", "percent"}, {"type", "Boss"}, {"gender", "X"},
                                                 {"fuelCardDeducted", "owner"}, {"payValue2", "many"}}
                                  << QVariantMap{{"payMethod", -1}, {"type", -1}, {"gender", -1},
                                                 {"deductFuelCards", -1}, {"payValue2", 0.0}};
    // Shows values that change shape on the way in: the trailer is read from inside the truck
    // object, the numeric dispatcher id 7 becomes text, and a company id of "0" counts as no
    // company and becomes empty.
    QTest::newRow("truck and people")
        << QJsonObject{{"truck", QJsonObject{{"id", 4}, {"unitNumber", "T-4"},
                                             {"trailer", QJsonObject{{"unitNumber", "TR-9"}}}}},
                       {"coordinator", QJsonObject{{"name", "Jordan Lee"}}}, {"dispatcherId", 7}, {"companyId", "0"},
                       {"phoneNumber", "555-0100"}, {"emergencyPhoneNumber", "555-0101"}}
        << QVariantMap{{"truck", "T-4"}, {"trailer", "TR-9"}, {"coordinator", "Jordan Lee"}, {"dispatcherId", "7"},
                       {"companyId", ""}, {"truckIsConnected", true}, {"phone", "555-0100"},
                       {"emergencyPhone", "555-0101"}};
    // The deduction choice is kept as 2 even though the owner id is null, so the two fields are
    // read independently of each other.
    QTest::newRow("owner deduction without owner")
        << QJsonObject{{"fuelCardDeducted", "Owner"}, {"payToOwnerId", QJsonValue::Null}}
        << QVariantMap{{"deductFuelCards", 2}, {"payToOwner", ""}};
}

void TestDriverSave::fill()
{
    QFETCH(QJsonObject, row);
    QFETCH(QVariantMap, expected);
    ClientSession session(*server);
    QVERIFY(session.signIn(*server));
    // The script must be in place before the load starts, because the model asks for the record as
    // part of loading.
    server->script("GET", kDriver, {answer(200, record(row))});
    DriverModel model;
    QVERIFY(loadAndSettle(model, QStringLiteral("900")));
    QCOMPARE(model.errorText(), QString());
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it) {
        // Properties are read by name through the meta-object, which lets one loop check rows with
        // different sets of properties.
        const QVariant actual = model.property(it.key().toLatin1());
        // Plain int expectations stand for choices, whose property may hold an enum type, so both
        // sides are reduced to int. Other values may match directly or as text; 0u is an unsigned
        // value and takes that second branch.
        if (it.value().typeId() == QMetaType::Int)
            QCOMPARE(actual.toInt(), it.value().toInt());
        else
            QVERIFY2(actual == it.value() || actual.toString() == it.value().toString(),
                     qPrintable(it.key() + QStringLiteral(": ") + actual.toString()));
    }
    // The extra fields of a row must not disturb the reading of the base record.
    QCOMPARE(model.firstName(), QStringLiteral("Ann"));
}

void TestDriverSave::withheldOwnerIsAnnounced()
{
    // A reader without the pay rights gets no "payToOwnerId", only whether there is an owner.
    ClientSession session(*server);
    QVERIFY(session.signIn(*server));
    server->script("GET", kDriver, {answer(200, record({{"extraData", QJsonObject{{"hasOwner", true}}}}))});
    DriverModel model;
    QSignalSpy owner(&model, &DriverModel::payToOwnerChanged);
    QVERIFY(loadAndSettle(model, QStringLiteral("900")));
    QVERIFY(model.payToOwnerEnabled());
    QCOMPARE(model.payToOwner(), QString());
    // One announcement is expected although the owner id ends up empty. Listeners therefore learn
    // that an owner exists through payToOwnerEnabled, and cannot rely on the id for it.
    QCOMPARE(owner.count(), 1);
}

// The rows pair the two dates that may come from documents. The stored lastCQDate is 2024-01-15
// throughout, so that date in the result means no document date was used.
void TestDriverSave::documentDates_data()
{
    QTest::addColumn<QJsonValue>("annual");
    QTest::addColumn<QJsonValue>("preEmployment");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<bool>("readOnly");
    const QJsonValue none = QJsonValue::Null;
    // The later of the two dates wins whichever field holds it: here 2025-05-10 beats 2025-03-01,
    // and in the next row the annual 2025-06-01 beats 2025-05-10.
    QTest::newRow("both, later second") << QJsonValue("2025-03-01") << QJsonValue("2025-05-10") << QDate(2025, 5, 10) << true;
    QTest::newRow("both, later first") << QJsonValue("2025-06-01") << QJsonValue("2025-05-10") << QDate(2025, 6, 1) << true;
    QTest::newRow("annual only") << QJsonValue("2025-03-01") << none << QDate(2025, 3, 1) << true;
    QTest::newRow("none") << none << none << QDate(2024, 1, 15) << false;
    // Text that is not a date counts as no date at all: the stored date stays and the field
    // remains editable.
    QTest::newRow("malformed") << QJsonValue("soon") << none << QDate(2024, 1, 15) << false;
}

void TestDriverSave::documentDates()
{
    QFETCH(QJsonValue, annual);
    QFETCH(QJsonValue, preEmployment);
    QFETCH(QDate, date);
    QFETCH(bool, readOnly);
    ClientSession session(*server);
    QVERIFY(session.signIn(*server));
    server->script("GET", kDriver,
                   {answer(200, record({{"lastCQDate", "2024-01-15"},
                                        {"extraData", QJsonObject{{"annualCQIssuedDateFromDocs", annual},
                                                                  {"preEmploymentCQIssuedDateFromDocs", preEmployment}}}}))});
    DriverModel model;
    QVERIFY(loadAndSettle(model, QStringLiteral("900")));
    QCOMPARE(model.lastCQDate()->date(), date);
    QCOMPARE(model.lastCQDateReadOnly(), readOnly);
    // A date taken from documents is shown read-only and left out of the save body, so saving does
    // not write it back as if the user had typed it. A stored date stays editable and is sent.
    QCOMPARE(model.saveBody().contains(QStringLiteral("lastCQDate")), !readOnly);
}

void TestDriverSave::loadQueryAndNotFound()
{
    ClientSession session(*server);
    QVERIFY(session.signIn(*server));
    // A missing record arrives here as status 200 with an empty object, not as an HTTP error, so
    // the model has to recognise the empty object itself.
    server->script("GET", kDriver, {answer(200, QJsonObject{})});
    DriverModel model;
    QVERIFY(loadAndSettle(model, QStringLiteral("900")));
    QCOMPARE(model.errorText(), QStringLiteral("Not found!"));
    // The properties stay as clearing left them.
    QCOMPARE(model.freezePayable(), false);
    QCOMPARE(model.active(), true);
    QCOMPARE(model.gender(), GenderComboBoxListModel::Male);
    QCOMPARE(model.fuelDiscountType(), DriverModel::FuelDiscountTypes::Empty);
    QJsonArray calls;
    // The filter would also return requests below the record, such as its counters; keeping only
    // paths that end in drivers/900 leaves the load itself.
    for (const QJsonValue &entry : server->journal(kDriver, "GET")) {
        if (entry.toObject().value("path").toString().endsWith(kDriver))
            calls.append(entry);
    }
    QCOMPARE(calls.size(), 1);
    const auto query = StandInServer::queryOf(calls.first());
    // The map gives the values by name but sorts its keys, so a separate list keeps the order in
    // which the parameters were sent.
    QMap<QString, QString> items;
    QStringList keys;
    for (const auto &[key, value] : query) {
        items.insert(key, value);
        keys.append(key);
    }
    QCOMPARE(keys, (QStringList{"relations", "mergeRelations", "extraData"}));
    QCOMPARE(items.value("mergeRelations"), QStringLiteral("true"));
    QCOMPARE(items.value("extraData"), QStringLiteral("true"));
    // relations is a JSON text inside a single query parameter. It is parsed before the comparison
    // so that the order of its keys does not matter.
    const QJsonObject relations = QJsonDocument::fromJson(items.value("relations").toUtf8()).object();
    QCOMPARE(relations, (QJsonObject{{"fuelCards", true}, {"transponders", true}}));
    // Not loaded: no counters, no photo, and saving is refused.
    QCOMPARE(server->journal(QStringLiteral("drivers/900/counters")).size(), 0);
    // Starts as true so that the check for false proves the failed save reported its result,
    // rather than reading an untouched initial value.
    bool success = true;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY(!success);
    QCOMPARE(server->journal(kDriver, "PUT").size(), 0);
}

void TestDriverSave::countersAndPhoto()
{
    ClientSession session(*server);
    QVERIFY(session.signIn(*server));
    // Each counter key names one table; the numbers tell them apart.
    const std::pair<const char *, const char *> tables[] = {
        {"files", "filesModel"},
        {"comments", "commentsModel"},
        {"pto", "ptoModel"},
        {"charges", "chargesModel"},
        {"recurringCharges", "deductionsModel"},
        {"expressCodes", "expressCodesModel"},
        {"fuelCardTransactions", "fuelCardTransactionsModel"},
        {"tollTransactions", "tollsModel"},
        {"settlements", "settlementsModel"},
        {"tickets", "ticketsModel"},
        {"claims", "claimsModel"},
        {"accidents", "accidentsModel"},
        {"inspections", "inspectionsModel"},
        {"inventory", "inventoryModel"},
    };
    QJsonObject counts;
    // The counts run from 11 for files to 24 for inventory in the order of the array. As no two
    // are equal, a key wired to the wrong table shows up as a wrong number.
    int number = 11;
    for (const auto &[key, table] : tables)
        counts.insert(QLatin1String(key), number++);
    const QByteArray face = png(20, 20, Qt::green);
    // The record and photo replies are marked as repeating because the driver is loaded twice
    // below. The counters instead get two replies, used in order: the counts first, then the
    // failure.
    server->script("GET", kDriver, {answer(200, record({}))}, true);
    server->script("GET", kDriver + QStringLiteral("/counters"),
                   {answer(200, counts), answer(500, QJsonObject{{"message", "counters down"}})});
    server->script("GET", kDriver + QStringLiteral("/photo"),
                   {QJsonObject{{"bodyBase64", QString::fromLatin1(face.toBase64())}, {"contentType", "image/png"}}},
                   true);
    DriverModel model;
    // Puts an old picture in place, so the load has to replace it rather than fill an empty field.
    // It is set before the spy exists, so this change is not counted.
    model.setDriverPhoto("an older picture");
    QSignalSpy photoChanged(&model, &DriverModel::driverPhotoChanged);
    QVERIFY(loadAndSettle(model, QStringLiteral("900")));
    number = 11;
    for (const auto &[key, table] : tables) {
        const auto *list = model.property(table).value<TableModel *>();
        QVERIFY2(list, table);
        // Settling covers the record but not the counters, which may arrive later, so the totals
        // are waited for.
        QTRY_COMPARE_WITH_TIMEOUT(list->totalCount(), number, 5000);
        ++number;
    }
    // The picture also arrives by its own request. Comparing the whole bytes shows that the served
    // file is kept unchanged.
    QTRY_COMPARE(model.driverPhoto(), face);
    QCOMPARE(photoChanged.count(), 1);

    // Loaded again: failed counters change nothing, the same picture is not announced again.
    QVERIFY(loadAndSettle(model, QStringLiteral("900")));
    QTRY_COMPARE(server->journal(kDriver + QStringLiteral("/counters"), "GET").size(), 2);
    // Nothing signals that a change did not happen, so the late replies get a short time to arrive
    // before the old values are checked.
    QTest::qWait(200);
    // 24 is the inventory count from the first load: the failed second counters request neither
    // cleared it nor set it to zero.
    QCOMPARE(model.inventoryModel()->totalCount(), 24);
    QCOMPARE(model.driverPhoto(), face);
    QCOMPARE(photoChanged.count(), 1);
}

void TestDriverSave::twoLoadsDuringOneGroupFetch()
{
    ClientSession session(*server);
    QVERIFY(session.signIn(*server));
    // Both drivers have a valid reply, so if the first load did go on to ask for its record, the
    // request would succeed and show in the counts below.
    server->script("GET", kDriver, {answer(200, record({}))});
    server->script("GET", QStringLiteral("drivers/901"),
                   {answer(200, QJsonObject{{"id", 901}, {"firstName", "Bea"}, {"lastName", "Ray"}, {"active", true}})});
    DriverModel model;
    QSignalSpy loaded(&model, &EditModel::loaded);
    // The second load starts while the first still waits for the groups.
    model.load(QStringLiteral("900"));
    QVERIFY(loadAndSettle(model, QStringLiteral("901")));
    QTest::qWait(200);
    // The overtaken first load ends silently: one loaded signal covers both calls, and it belongs
    // to driver 901.
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(model.firstName(), QStringLiteral("Bea"));
    QCOMPARE(model.itemId(), QStringLiteral("901"));
    // Counts exact requests by comparing the end of the path, so that the counters and photo of a
    // driver are not taken for a second load.
    const auto reads = [this](const QString &path) {
        int count = 0;
        for (const QJsonValue &entry : server->journal(path, "GET"))
            count += entry.toObject().value("path").toString().endsWith(path) ? 1 : 0;
        return count;
    };
    // Driver 900 is never requested, because its load was overtaken while waiting for the groups.
    // The group request already under way is shared, so there is one for both loads.
    QCOMPARE(reads(kDriver), 0);
    QCOMPARE(reads(QStringLiteral("drivers/901")), 1);
    QCOMPARE(reads(QStringLiteral("drivers/groups")), 1);
}

void TestDriverSave::groupFailureBlocksSaving()
{
    ClientSession session(*server);
    QVERIFY(session.signIn(*server));
    // The groups belong to what a load needs. The record itself is answered normally, so the
    // refusal to save comes from the groups alone.
    server->script("GET", QStringLiteral("drivers/groups"), {answer(500, QJsonObject{{"message", "groups down"}})});
    server->script("GET", kDriver, {answer(200, record({}))});
    DriverModel model;
    QVERIFY(loadAndSettle(model, QStringLiteral("900")));
    // The record is shown, but not counted as loaded.
    QCOMPARE(model.firstName(), QStringLiteral("Ann"));
    QCOMPARE(model.errorText(), QStringLiteral("groups down"));
    QTest::qWait(200);
    QCOMPARE(server->journal(kDriver + QStringLiteral("/counters")).size(), 0);
    // As the record is visible, a user could try to save it. Starting from true shows that the
    // refusal is really reported.
    bool success = true;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY(!success);
    // The save attempt replaces the earlier "groups down" with its own text, which tells the user
    // what to do next.
    QCOMPARE(model.errorText(), QStringLiteral("The item was not loaded. Reload it before saving."));
    QCOMPARE(server->journal(kDriver, "PUT").size(), 0);
}

// Pay data may be sent only with the view and edit rights together; being allowed to see it is not
// enough.
void TestDriverSave::body_data()
{
    QTest::addColumn<QList<int>>("rights");
    QTest::addColumn<bool>("financial");
    QTest::newRow("both rights") << QList<int>{RightsChecker::DriverFinancialDataView, RightsChecker::DriverFinancialDataEdit}
                                 << true;
    QTest::newRow("view only") << QList<int>{RightsChecker::DriverFinancialDataView} << false;
    QTest::newRow("none") << QList<int>{} << false;
}

void TestDriverSave::body()
{
    QFETCH(QList<int>, rights);
    QFETCH(bool, financial);
    ClientSession session(*server);
    QVERIFY(session.signIn(*server));
    // The values are chosen so that each one has something to lose or change on the way back: a
    // fraction of a mile, a discount without a type, and a licence date that comes from documents.
    server->script("GET", kDriver,
                   {answer(200, record({{"payMethod", "GuaranteedMiles"}, {"payValue2", 2500.7}, {"type", "Owner"},
                                        {"gender", "Female"}, {"taxForm", "F1099"}, {"ssn", "900-10-4100"},
                                        {"fuelDiscountType", "None"}, {"fuelDiscount", 4},
                                        {"extraData", QJsonObject{{"cdlDateExpFromDocs", "2027-01-01"}}}}))});
    server->script("PUT", kDriver, {answer(200, QJsonObject{{"id", 900}})});
    DriverModel model;
    QVERIFY(loadAndSettle(model, QStringLiteral("900")));
    // Rights are lowered after the load, so the model already holds the pay values when it saves.
    // This proves that the body is filtered by the rights at save time, not by what happened to be
    // loaded.
    grantRights(rights);
    // Names are trimmed and inner whitespace is reduced to one space, so this becomes "Ann Marie".
    // Comments are free text and must keep their spaces, which is why they get similar input.
    model.setFirstName(QStringLiteral("  Ann \t Marie "));
    model.setComments(QStringLiteral("  keep  spaces "));
    bool success = false;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY2(success, qPrintable(model.errorText()));
    const QJsonArray puts = server->journal(kDriver, "PUT");
    QCOMPARE(puts.size(), 1);
    const QJsonObject body = StandInServer::bodyOf(puts.first());
    QCOMPARE(body.value("firstName").toString(), QStringLiteral("Ann Marie"));
    QCOMPARE(body.value("comments").toString(), QStringLiteral("  keep  spaces "));
    QCOMPARE(body.value("type").toString(), QStringLiteral("Owner"));
    QCOMPARE(body.value("gender").toString(), QStringLiteral("Female"));
    // The licence date came from a document and is left out, like lastCQDate in documentDates().
    // The medical card has no document date in this record, so its field is sent.
    QVERIFY(!body.contains("licenseExpirationDate"));
    QVERIFY(body.contains("medicalCardExpiration"));
    // The id is already in the request path and is not repeated in the body of an update.
    QVERIFY(!body.contains("id"));
    // These keys must be present or absent together. Without the rights they are missing
    // altogether rather than sent as null or 0, which would overwrite the stored pay.
    for (const char *key : {"taxForm", "payMethod", "payToOwnerId", "payValueOwner", "payValue", "payToId", "payValue2",
                            "ssn", "stopFeeRate", "fuelDiscount", "fuelDiscountType", "stopFeeTypes"})
        QVERIFY2(body.contains(QLatin1String(key)) == financial, key);
    if (financial) {
        // The loaded 2500.7 goes back as 2500: for guaranteed miles the body carries the whole
        // number that the editor works with.
        QCOMPARE(body.value("payValue2").toDouble(), 2500.0);
        QCOMPARE(body.value("payMethod").toString(), QStringLiteral("GuaranteedMiles"));
        QCOMPARE(body.value("taxForm").toString(), QStringLiteral("F1099"));
        // The discount type is None, so the loaded amount of 4 is not carried along and 0 is sent.
        QCOMPARE(body.value("fuelDiscount").toDouble(), 0.0);
    }
}

// The driver editor open while another desk writes the driver's address: its
// phone-only save keeps that address.
void TestDriverSave::anotherDeskMeanwhile()
{
    ClientSession session(*server);
    QVERIFY(session.signIn(*server));
    DriverModel model;
    // Driver 3 is not scripted, so the server answers from its own data. This matters because the
    // test depends on two writes really being stored one after the other.
    QVERIFY(loadAndSettle(model, QStringLiteral("3")));
    // Signs in separately from the client under test, so the other desk's requests do not pass
    // through the model or its session.
    QList<StandInServer::Header> admin = StandInServer::sessionHeaders(server->signIn(
        QString::fromLatin1(StandInServer::kAdministrator), server->demoPassword(),
        QString::fromLatin1(StandInServer::kFreightTenant)));
    admin.append(StandInServer::Header("Content-Type", "application/json"));
    // Written after the editor has loaded, so the editor still holds the old address. The check
    // below fails if its save puts that old value back.
    QCOMPARE(server->call("PUT", "drivers/3", R"({"address": "12 Desk Street"})", admin).status, 200);
    model.setPhone(QStringLiteral("(312) 555-0003"));
    bool success = false;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY2(success, qPrintable(model.errorText()));
    // Read back through the other session, so the result is what the server stored and not what
    // the editor remembers.
    const QJsonObject stored = server->call("GET", "drivers/3", {}, admin).object();
    QCOMPARE(stored.value("address").toString(), QStringLiteral("12 Desk Street"));
    QCOMPARE(stored.value("phoneNumber").toString(), QStringLiteral("(312) 555-0003"));
}

void TestDriverSave::newRecord_data()
{
    QTest::addColumn<QString>("enteredId");
    QTest::newRow("no id") << QString();
    QTest::newRow("entered id") << QStringLiteral("55");
}

// Creates a driver with and without an id typed by the user. The typed id travels in the body, but
// it does not turn the creation into an update and is not necessarily the id the record ends up
// with.
void TestDriverSave::newRecord()
{
    QFETCH(QString, enteredId);
    ClientSession session(*server);
    QVERIFY(session.signIn(*server));
    server->script("POST", QStringLiteral("drivers"), {answer(200, QJsonObject{{"id", 77}})});
    DriverModel model;
    // An empty id opens a blank record, so there is nothing to load from the server.
    QVERIFY(loadAndSettle(model, QString()));
    QVERIFY(model.isNew());
    if (!enteredId.isEmpty())
        model.setItemId(enteredId);
    model.setFirstName(QStringLiteral("Bo"));
    // On an existing driver a termination date can lead to the escrow request, as escrow() shows.
    // It is set here to prove that a new driver skips that step.
    model.setTerminationDate(QDate(2026, 1, 5));
    bool success = false;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY2(success, qPrintable(model.errorText()));
    QJsonArray posts;
    // Only paths ending in /drivers create a driver; posts to anything below a driver are left out
    // of the count.
    for (const QJsonValue &entry : server->journal(QStringLiteral("drivers"), "POST")) {
        if (entry.toObject().value("path").toString().endsWith(QLatin1String("/drivers")))
            posts.append(entry);
    }
    QCOMPARE(posts.size(), 1);
    const QJsonObject body = StandInServer::bodyOf(posts.first());
    QCOMPARE(body.contains("id"), !enteredId.isEmpty());
    // Going through a variant accepts the id as a number or as text in the body.
    if (!enteredId.isEmpty())
        QCOMPARE(body.value("id").toVariant().toString(), enteredId);
    QCOMPARE(server->journal(QStringLiteral("drivers"), "PUT").size(), 0);
    // A new driver has no escrow to ask about; it takes the id the server gave.
    QCOMPARE(server->journal(QStringLiteral("/charges/totals")).size(), 0);
    QCOMPARE(model.itemId(), QStringLiteral("77"));
    // Stage 0 means no save is under way, so the editor is ready for the next one.
    QCOMPARE(model.saveStage(), 0);
}

// totalsAsked counts requests for the totals, escrow is the amount shown in the question with an
// empty text meaning no question, and puts tells whether the driver was written.
void TestDriverSave::escrow_data()
{
    QTest::addColumn<bool>("right");
    QTest::addColumn<bool>("terminated");
    QTest::addColumn<QJsonObject>("totals");
    QTest::addColumn<int>("totalsAsked");
    QTest::addColumn<QString>("escrow");
    QTest::addColumn<int>("puts");
    const QList<int> none;
    // A usable reply of 250 is scripted although none should be asked for, so the right alone
    // decides. The next row does the same for a missing termination date.
    QTest::newRow("no right") << false << true << answer(200, QJsonObject{{"totalEscrow", 250}}) << 0 << QString() << 1;
    QTest::newRow("no termination") << true << false << answer(200, QJsonObject{{"totalEscrow", 250}}) << 0 << QString()
                                    << 1;
    // The totals are asked for, but nothing is held in escrow, so the save goes on without a
    // question.
    QTest::newRow("zero") << true << true << answer(200, QJsonObject{{"totalEscrow", 0}}) << 1 << QString() << 1;
    // The amount of 250 reaches the question as $250.00. No write is expected, because the test
    // answers by rejecting the save.
    QTest::newRow("escrow") << true << true << answer(200, QJsonObject{{"totalEscrow", 250}}) << 1
                            << QStringLiteral("$250.00") << 0;
    // If the totals cannot be read, the save stops instead of going on as though there were no
    // escrow.
    QTest::newRow("error") << true << true << answer(500, QJsonObject{{"message", "totals down"}}) << 1 << QString() << 0;
}

void TestDriverSave::escrow()
{
    QFETCH(bool, right);
    QFETCH(bool, terminated);
    QFETCH(QJsonObject, totals);
    QFETCH(int, totalsAsked);
    QFETCH(QString, escrow);
    QFETCH(int, puts);
    ClientSession session(*server);
    QVERIFY(session.signIn(*server));
    server->script("GET", kDriver, {answer(200, record({}))});
    server->script("GET", kDriver + QStringLiteral("/charges/totals"), {totals});
    server->script("PUT", kDriver, {answer(200, QJsonObject{{"id", 900}})});
    DriverModel model;
    QVERIFY(loadAndSettle(model, QStringLiteral("900")));
    // Narrowed after the load, so that loading is the same in all rows and only the save sees the
    // difference.
    grantRights(right ? QList<int>{RightsChecker::DriverChargesView} : QList<int>{});
    if (terminated)
        model.setTerminationDate(QDate(2026, 1, 5));
    // Both spies are created before save(), because signals sent during the call itself would
    // otherwise be missed.
    QSignalSpy question(&model, &DriverModel::openTerminationConfDialog);
    QSignalSpy saved(&model, &EditModel::saved);
    model.save();
    if (escrow.isEmpty()) {
        QTRY_COMPARE(saved.count(), 1);
        // The outcome and the write have to agree: a save reported as successful has sent one PUT,
        // and a failed one has sent none.
        QCOMPARE(saved.first().first().toBool(), puts == 1);
        QCOMPARE(question.count(), 0);
        QCOMPARE(model.saveStage(), 0);
        if (puts == 0)
            QCOMPARE(model.errorText(), QStringLiteral("totals down"));
    } else {
        QTRY_COMPARE(question.count(), 1);
        QCOMPARE(question.first().at(0).toString(), QStringLiteral("Ann Lee"));
        QCOMPARE(question.first().at(1).toString(), escrow);
        // The save now waits at stage 1 for an answer, with nothing written yet.
        QCOMPARE(model.saveStage(), 1);
        // Rejecting ends the waiting save: the stage returns to 0, and saved is sent once with
        // false so that callers are not left waiting.
        model.rejectSaving();
        QCOMPARE(model.saveStage(), 0);
        QCOMPARE(saved.count(), 1);
        QVERIFY(!saved.first().first().toBool());
    }
    // Checked for all rows, since a request without the right or without a termination date would
    // be a fault even if its answer were ignored.
    QCOMPARE(server->journal(kDriver + QStringLiteral("/charges/totals")).size(), totalsAsked);
    QCOMPARE(server->journal(kDriver, "PUT").size(), puts);
}

void TestDriverSave::coordinatorQuestion()
{
    ClientSession session(*server);
    QVERIFY(session.signIn(*server));
    // The question concerns the coordinator of the connected truck, so the record needs a truck as
    // well as a dispatcher that can change from 7 to 8.
    server->script("GET", kDriver, {answer(200, record({{"truck", QJsonObject{{"id", 4}}}, {"dispatcherId", 7}}))});
    server->script("PUT", kDriver, {answer(200, QJsonObject{{"id", 900}})}, true);
    DriverModel model;
    QVERIFY(loadAndSettle(model, QStringLiteral("900")));
    QSignalSpy question(&model, &DriverModel::notifyTruckCoordinatorUpdate);
    model.setDispatcherId(QStringLiteral("8"));
    // validate() asks straight away when called on its own, without a server request, so the count
    // can be checked immediately.
    model.validate();
    QCOMPARE(question.count(), 1);
    // Saved once, the new coordinator is no longer a change.
    bool success = false;
    QSignalSpy saved(&model, &EditModel::saved);
    model.save();
    // save() runs the same validation, asks a second time and then waits for an answer.
    QCOMPARE(question.count(), 2);
    // Answers the question by going on with the next step of the save. Without this call the save
    // would stay paused and saved would not arrive.
    model.validateActiveRecurringCharges();
    QTRY_COMPARE(saved.count(), 1);
    QVERIFY(saved.first().first().toBool());
    // After a successful save, 8 is the value that later edits are compared with. If it were still
    // compared with 7, the question would come back on every save.
    model.validate();
    QCOMPARE(question.count(), 2);
    Q_UNUSED(success);
}

void TestDriverSave::noTruckNoCoordinatorQuestion()
{
    ClientSession session(*server);
    QVERIFY(session.signIn(*server));
    server->script("GET", kDriver, {answer(200, record({{"dispatcherId", 7}}))});
    server->script("PUT", kDriver, {answer(200, QJsonObject{{"id", 900}})});
    DriverModel model;
    QVERIFY(loadAndSettle(model, QStringLiteral("900")));
    // The record has a dispatcher but no truck, which is the one difference from
    // coordinatorQuestion() that matters here.
    QVERIFY(!model.truckIsConnected());
    QSignalSpy question(&model, &DriverModel::notifyTruckCoordinatorUpdate);
    model.setDispatcherId(QStringLiteral("8"));
    bool success = false;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY2(success, qPrintable(model.errorText()));
    QCOMPARE(question.count(), 0);
    // The new dispatcher is saved even without a question. toInt() gives 0 for a JSON text, so
    // this also shows that the id is sent as a number.
    QCOMPARE(StandInServer::bodyOf(server->journal(kDriver, "PUT").first()).value("dispatcherId").toInt(), 8);
}

// The columns are the reply to the count, the reply to the deactivation, whether the question
// appears, whether the save succeeds, and the error shown. An empty deactivation reply means that
// no such request is scripted.
void TestDriverSave::inactiveDriver_data()
{
    QTest::addColumn<QJsonObject>("count");
    QTest::addColumn<QJsonObject>("deactivation");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QString>("error");
    QTest::newRow("none active") << answer(200, QJsonObject{{"count", 0}}) << QJsonObject() << false << true << QString();
    QTest::newRow("two, deactivated") << answer(200, QJsonObject{{"count", 2}}) << answer(200, QJsonObject{}) << true
                                      << true << QString();
    // The user agreed but the charges could not be stopped, so the driver must not be saved as
    // inactive while they still run.
    QTest::newRow("two, deactivation fails") << answer(200, QJsonObject{{"count", 2}})
                                             << answer(500, QJsonObject{{"message", "cannot stop"}}) << true << false
                                             << QStringLiteral("cannot stop");
    // An unknown count is not treated as zero: the save ends with the error and without a
    // question.
    QTest::newRow("count fails") << answer(500, QJsonObject{{"message", "count down"}}) << QJsonObject() << false << false
                                 << QStringLiteral("count down");
}

void TestDriverSave::inactiveDriver()
{
    QFETCH(QJsonObject, count);
    QFETCH(QJsonObject, deactivation);
    QFETCH(bool, asked);
    QFETCH(bool, saved);
    QFETCH(QString, error);
    ClientSession session(*server);
    QVERIFY(session.signIn(*server));
    server->script("GET", kDriver, {answer(200, record({{"active", false}}))});
    server->script("GET", kDriver + QStringLiteral("/active-recurring-charges-count"), {count});
    if (!deactivation.isEmpty())
        server->script("POST", kDriver + QStringLiteral("/recurring-charges/deactivate"), {deactivation});
    server->script("PUT", kDriver, {answer(200, QJsonObject{{"id", 900}})});
    DriverModel model;
    QVERIFY(loadAndSettle(model, QStringLiteral("900")));
    QSignalSpy question(&model, &DriverModel::handleActiveRecurringCharges);
    QSignalSpy errors(&model, &EditModel::error);
    QSignalSpy done(&model, &EditModel::saved);
    // Plays the user who agrees: the question directly triggers the deactivation, which then
    // carries the save on. The spy still counts the question separately.
    connect(&model, &DriverModel::handleActiveRecurringCharges, &model, &DriverModel::deactivateRecurringCharges);
    model.save();
    QTRY_COMPARE(done.count(), 1);
    QCOMPARE(question.count(), asked ? 1 : 0);
    QCOMPARE(done.first().first().toBool(), saved);
    QCOMPARE(errors.isEmpty(), error.isEmpty());
    if (!error.isEmpty())
        QCOMPARE(errors.first().first().toString(), error);
    // The driver is written only once the charges are dealt with, so a failed count or
    // deactivation leaves no PUT behind.
    QCOMPARE(server->journal(kDriver, "PUT").size(), saved ? 1 : 0);
    QCOMPARE(model.saveStage(), 0);
}

// Each row names a model method, the id passed to it, the request it should produce and the table
// it should reload. An empty method marks an id that must not cause a request.
void TestDriverSave::actions_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("table");
    QTest::newRow("add ticket") << "addTicket" << "5" << QByteArray("POST") << "drivers/900/tickets/5" << "ticketsModel";
    QTest::newRow("delete claim") << "deleteClaim" << "6" << QByteArray("DELETE") << "drivers/900/claims/6" << "claimsModel";
    QTest::newRow("add accident") << "addAccident" << "7" << QByteArray("POST") << "drivers/900/accidents/7" << "accidentsModel";
    QTest::newRow("delete inspection") << "deleteInspection" << "8" << QByteArray("DELETE") << "drivers/900/inspections/8"
                                       << "inspectionsModel";
    QTest::newRow("add toll") << "addToll" << "9" << QByteArray("POST") << "drivers/900/tolls/9" << "tollsModel";
    QTest::newRow("add transaction") << "addFuelCardTransactions" << "10" << QByteArray("POST")
                                     << "drivers/900/fuel-card-transactions/10" << "fuelCardTransactionsModel";
    // Adding goes through the driver's path, but removing is addressed to the transaction and ends
    // in /driver. The two paths cannot be derived from each other.
    QTest::newRow("remove transaction") << "deleteFuelCardTransactions" << "11" << QByteArray("DELETE")
                                        << "fuel-card-transactions/11/driver" << "fuelCardTransactionsModel";
    QTest::newRow("express code") << "deleteExpressCodes" << "12" << QByteArray("DELETE") << "drivers/900/money-codes/12"
                                  << "expressCodesModel";
    QTest::newRow("pto") << "deletePto" << "13" << QByteArray("DELETE") << "drivers/900/pto/13" << "ptoModel";
    QTest::newRow("charge") << "deleteCharge" << "14" << QByteArray("DELETE") << "drivers/900/charges/14" << "chargesModel";
    QTest::newRow("recurring charge") << "deleteDeduction" << "18" << QByteArray("DELETE")
                                      << "drivers/900/recurring-charges/18" << "deductionsModel";
    QTest::newRow("delete ticket") << "deleteTicket" << "19" << QByteArray("DELETE") << "drivers/900/tickets/19"
                                   << "ticketsModel";
    QTest::newRow("add claim") << "addClaim" << "20" << QByteArray("POST") << "drivers/900/claims/20" << "claimsModel";
    QTest::newRow("delete accident") << "deleteAccident" << "21" << QByteArray("DELETE") << "drivers/900/accidents/21"
                                     << "accidentsModel";
    QTest::newRow("add inspection") << "addInspection" << "22" << QByteArray("POST") << "drivers/900/inspections/22"
                                    << "inspectionsModel";
    QTest::newRow("delete toll") << "deleteToll" << "23" << QByteArray("DELETE") << "drivers/900/tolls/23" << "tollsModel";
    QTest::newRow("inventory") << "deleteInventory" << "15" << QByteArray("DELETE") << "drivers/900/inventory/15"
                               << "inventoryModel";
    // A settlement is addressed directly, without the driver in the path, although the table to
    // reload belongs to the driver.
    QTest::newRow("settlement") << "deleteSettlement" << "16" << QByteArray("DELETE") << "settlements/16"
                                << "settlementsModel";
    QTest::newRow("e-mail date") << "updateEmailSentDate" << "17" << QByteArray("POST")
                                 << "settlements/17/update-email-sent-date" << "settlementsModel";
    // "0" and an empty id do not name a record. These rows check that such an id stops the call
    // before anything is sent.
    QTest::newRow("charge 0") << "deleteCharge" << "0" << QByteArray() << QString() << QString();
    QTest::newRow("ticket 0") << "deleteTicket" << "0" << QByteArray() << QString() << QString();
    QTest::newRow("settlement empty") << "deleteSettlement" << "" << QByteArray() << QString() << QString();
    QTest::newRow("e-mail date 0") << "updateEmailSentDate" << "0" << QByteArray() << QString() << QString();

}

void TestDriverSave::actions()
{
    QFETCH(QString, action);
    QFETCH(QString, id);
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(QString, table);
    ClientSession session(*server);
    QVERIFY(session.signIn(*server));
    DriverModel model;
    // The actions need only the driver's id, so no record is loaded; this also keeps load requests
    // out of the journal.
    model.setItemId(QStringLiteral("900"));
    // Requests of the row before have landed.
    QTest::qWait(300);
    server->clearJournal();
    // The wildcards accept any method and path below these prefixes, repeatedly, so table reloads
    // are answered too. The exact request is then checked in the journal and not by the script.
    server->script("*", QStringLiteral("drivers/900/*"), {answer(200, QJsonObject{{"id", 1}})}, true);
    server->script("*", QStringLiteral("settlements/*"), {answer(200, QJsonObject{{"id", 1}})}, true);
    server->script("*", QStringLiteral("fuel-card-transactions/*"), {answer(200, QJsonObject{{"id", 1}})}, true);
    // The call goes by name through the meta-object, which requires the method to be invokable
    // with a single string. A renamed method or a changed parameter makes invokeMethod() return
    // false.
    QVERIFY(QMetaObject::invokeMethod(&model, action.toLatin1().constData(), Q_ARG(QString, id)));
    if (method.isEmpty()) {
        QTest::qWait(200);
        // An empty path matches all requests, so a POST or DELETE sent to an unexpected address
        // would be noticed as well.
        QCOMPARE(server->journal(QString(), "POST").size() + server->journal(QString(), "DELETE").size(), 0);
        return;
    }
    QTRY_COMPARE(server->journal(path, method).size(), 1);
    // The table asks again for its rows.
    auto *list = model.property(table.toLatin1()).value<TableModel *>();
    QVERIFY(list);
    QTRY_VERIFY(server->journal(QString(), "GET").size() > 0);

    // An error is reported and nothing is reloaded.
    server->clearScripts();
    server->clearJournal();
    server->script(method, path, {answer(409, QJsonObject{{"message", "refused here"}})});
    QSignalSpy errors(&model, &EditModel::error);
    QVERIFY(QMetaObject::invokeMethod(&model, action.toLatin1().constData(), Q_ARG(QString, id)));
    // (The charges table's reload also asks for the totals of this made-up driver.)
    const auto refused = [&errors] {
        return std::any_of(errors.cbegin(), errors.cend(),
                           [](const QList<QVariant> &e) { return e.first().toString() == QLatin1String("refused here"); });
    };
    QTRY_VERIFY(refused());
    QTest::qWait(100);
    // Cutting the last segment of the action path gives the table's address, for example
    // drivers/900/tickets/5 becomes drivers/900/tickets, and its rows are read from /list below
    // that. Settlement actions do not contain the driver, so their table's address is given in
    // full.
    const QString listPath = table == QLatin1String("settlementsModel") ? QStringLiteral("drivers/900/settlements")
                                                                        : path.section('/', 0, -2);
    QCOMPARE(server->journal(listPath + QStringLiteral("/list"), "GET").size(), 0);
}

// The paths are written as the journal shows them, with the slash of the id readable again.
void TestDriverSave::oddIdsStayOneSegment_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("path");
    QTest::newRow("settlement") << "deleteSettlement" << "settlements/a/b";
    QTest::newRow("inspection") << "addInspection" << "drivers/1/inspections/a/b";
    QTest::newRow("transaction") << "deleteFuelCardTransactions" << "fuel-card-transactions/a/b/driver";
}

void TestDriverSave::oddIdsStayOneSegment()
{
    QFETCH(QString, action);
    QFETCH(QString, path);
    ClientSession session(*server);
    QVERIFY(session.signIn(*server));
    DriverModel model;
    // Driver 1 is among the server's own records and nothing is scripted, so the refusal comes
    // from the server's real check of the id.
    model.setItemId(QStringLiteral("1"));
    QTest::qWait(100);
    server->clearJournal();
    QSignalSpy errors(&model, &EditModel::error);
    // "a/b" names no record: it travels as one encoded segment, which the server
    // refuses as an id (a path of its own segments would find no route at all).
    QVERIFY(QMetaObject::invokeMethod(&model, action.toLatin1().constData(), Q_ARG(QString, QStringLiteral("a/b"))));
    QTRY_COMPARE(errors.count(), 1);
    // Only the end is compared, because the text before it names the parameter and differs between
    // the routes.
    QVERIFY2(errors.first().first().toString().endsWith(QLatin1String("id\" must be a positive number.")),
             qPrintable(errors.first().first().toString()));
    QStringList sent;
    for (const QJsonValue &entry : server->journal()) {
        const QJsonObject object = entry.toObject();
        sent.append(object.value("method").toString() + QLatin1Char(' ') + object.value("path").toString()
                    + QLatin1Char(' ') + QString::number(object.value("status").toInt()));
    }
    // A single entry also shows that the refused action did not go on to reload its table.
    QCOMPARE(sent.size(), 1);
    QVERIFY2(sent.first().endsWith(path + QStringLiteral(" 400")), qPrintable(sent.first()));
}

// Calls the creation twice without returning to the event loop, as a double click could. The
// second call must be dropped while the first is in progress, or the charges could be created
// twice.
void TestDriverSave::singleChargeCreation()
{
    ClientSession session(*server);
    QVERIFY(session.signIn(*server));
    DriverModel model;
    model.setItemId(QStringLiteral("900"));
    server->script("POST", kDriver + QStringLiteral("/recurring-charges/create-charges"),
                   {answer(200, QJsonObject{{"created", 0}})});
    model.createRecurringCharges();
    model.createRecurringCharges();
    QTRY_COMPARE(server->journal(QStringLiteral("create-charges"), "POST").size(), 1);
    // The first wait ends as soon as one request is seen; this pause gives a second one time to
    // appear before the count is checked again.
    QTest::qWait(200);
    QCOMPARE(server->journal(QStringLiteral("create-charges"), "POST").size(), 1);
}

// Empty amounts stand for totals that were not received, which is different from a formatted zero.
void TestDriverSave::chargeTotals_data()
{
    QTest::addColumn<bool>("right");
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<QString>("escrow");
    QTest::addColumn<QString>("advance");
    QTest::addColumn<QString>("error");
    const QJsonObject totals = answer(200, QJsonObject{{"totalEscrow", 1250}, {"totalAdvance", 40.5}});
    // 1250 is shown as $1,250.00 and 40.5 as $40.50, with the grouping and the two decimals of the
    // US locale set in initTestCase().
    QTest::newRow("with the right") << true << totals << QStringLiteral("$1,250.00") << QStringLiteral("$40.50")
                                    << QString();
    QTest::newRow("without the right") << false << totals << QString() << QString() << QString();
    QTest::newRow("error") << true << answer(500, QJsonObject{{"message", "totals down"}}) << QString() << QString()
                           << QStringLiteral("totals down");
}

void TestDriverSave::chargeTotals()
{
    QFETCH(bool, right);
    QFETCH(QJsonObject, reply);
    QFETCH(QString, escrow);
    QFETCH(QString, advance);
    QFETCH(QString, error);
    ClientSession session(*server);
    QVERIFY(session.signIn(*server));
    grantRights(right ? QList<int>{RightsChecker::DriverChargesView} : QList<int>{});
    // The list itself is answered with no rows in all cases, so an error in the result can only
    // come from the totals.
    server->script("GET", kDriver + QStringLiteral("/charges/list"),
                   {answer(200, QJsonObject{{"items", QJsonArray{}}, {"total", 0}})}, true);
    server->script("GET", kDriver + QStringLiteral("/charges/totals"), {reply});
    DriverModel model;
    model.setItemId(QStringLiteral("900"));
    QSignalSpy changed(&model, &DriverModel::totalChargesChanged);
    QSignalSpy errors(&model, &EditModel::error);
    // The totals follow the table's reset, so the number of resets is recorded to compare it with
    // the number of requests.
    QSignalSpy reset(model.chargesModel(), &QAbstractItemModel::modelReset);
    model.chargesModel()->select();
    QTRY_VERIFY(reset.count() > 0);
    QTest::qWait(200);
    // The table may reset more than once during a reload, so the expected number is taken from the
    // spy: one request per reset with the right, and none without it.
    QCOMPARE(server->journal(kDriver + QStringLiteral("/charges/totals"), "GET").size(), right ? reset.count() : 0);
    QCOMPARE(changed.count(), escrow.isEmpty() ? 0 : 1);
    QCOMPARE(model.totalEscrow(), escrow);
    QCOMPARE(model.totalAdvance(), advance);
    QCOMPARE(errors.count(), error.isEmpty() ? 0 : 1);
    if (!error.isEmpty())
        QCOMPARE(errors.first().first().toString(), error);
}

// Deleting a recurring charge can change the charges, so their table is reloaded too, but not
// while it is filtered.
void TestDriverSave::deductionReloadsCharges_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<int>("chargeReloads");
    QTest::newRow("no filter") << QString() << 1;
    QTest::newRow("filtered") << QStringLiteral("Escrow") << 0;
}

void TestDriverSave::deductionReloadsCharges()
{
    QFETCH(QString, filter);
    QFETCH(int, chargeReloads);
    ClientSession session(*server);
    QVERIFY(session.signIn(*server));
    const QJsonObject none = answer(200, QJsonObject{{"items", QJsonArray{}}, {"total", 0}});
    server->script("GET", kDriver + QStringLiteral("/charges/list"), {none}, true);
    server->script("GET", kDriver + QStringLiteral("/recurring-charges/list"), {none}, true);
    server->script("DELETE", kDriver + QStringLiteral("/recurring-charges/5"), {answer(200, QJsonObject{{"id", 5}})});
    DriverModel model;
    model.setItemId(QStringLiteral("900"));
    // The getter returns the general table type, while setFilter() belongs to HttpTableListModel,
    // hence the cast.
    qobject_cast<HttpTableListModel *>(model.chargesModel())->setFilter(filter);
    QTest::qWait(200);
    // Setting the filter may cause requests of its own. After the wait they are dropped, so only
    // those caused by the deletion are counted.
    server->clearJournal();
    model.deleteDeduction(QStringLiteral("5"));
    QTRY_COMPARE(server->journal(kDriver + QStringLiteral("/recurring-charges/list"), "GET").size(), 1);
    // The recurring charges have reloaded by now; the extra time lets an unwanted reload of the
    // charges show up in the row that expects none.
    QTest::qWait(200);
    QCOMPARE(server->journal(kDriver + QStringLiteral("/charges/list"), "GET").size(), chargeReloads);
}

void TestDriverSave::viewSettlement_data()
{
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<QByteArray>("shown");
    QTest::addColumn<QString>("error");
    // bodyBase64 delivers raw bytes with a content type, as a real document would come, while
    // answer() builds the JSON reply used for errors.
    QTest::newRow("shown") << QJsonObject{{"bodyBase64", QString::fromLatin1(QByteArray("%PDF-1.4 s").toBase64())},
                                          {"contentType", "application/pdf"}}
                           << QByteArray("%PDF-1.4 s") << QString();
    QTest::newRow("error") << answer(404, QJsonObject{{"message", "no document"}}) << QByteArray()
                           << QStringLiteral("no document");
}

void TestDriverSave::viewSettlement()
{
    QFETCH(QJsonObject, reply);
    QFETCH(QByteArray, shown);
    QFETCH(QString, error);
    ClientSession session(*server);
    QVERIFY(session.signIn(*server));
    server->script("GET", QStringLiteral("settlements/31/file"), {reply});
    DriverModel model;
    model.setItemId(QStringLiteral("900"));
    QSignalSpy started(&model, &EditModel::fileLoadingStarted);
    QSignalSpy files(&model, &EditModel::showFile);
    QSignalSpy errors(&model, &EditModel::error);
    model.viewSettlement(QStringLiteral("31"), QStringLiteral("Settlement 31.pdf"));
    // The start is announced during the call, before any reply, and carries the file name so that
    // the view can show it while waiting.
    QCOMPARE(started.count(), 1);
    QCOMPARE(started.first().first().toString(), QStringLiteral("Settlement 31.pdf"));
    // Viewing is blocked while a document is being fetched and must be released after success and
    // failure alike, or one error would disable it for good.
    QVERIFY(!model.viewEnabled());
    QTRY_VERIFY(model.viewEnabled());
    QCOMPARE(files.count(), shown.isEmpty() ? 0 : 1);
    if (!shown.isEmpty()) {
        QCOMPARE(files.first().at(0).toByteArray(), shown);
        QCOMPARE(files.first().at(1).toString(), QStringLiteral("Settlement 31.pdf"));
    }
    QCOMPARE(errors.count(), error.isEmpty() ? 0 : 1);
    if (!error.isEmpty())
        QCOMPARE(errors.first().first().toString(), error);
    // An id that cannot name a settlement asks nothing and leaves the view as it is.
    server->clearJournal();
    model.viewSettlement(QStringLiteral("0"), QString());
    // Refused before the view is blocked. If the order were reversed, no reply would ever come to
    // release it.
    QVERIFY(model.viewEnabled());
    QTest::qWait(100);
    QCOMPARE(server->journal(QStringLiteral("settlements/")).size(), 0);
}

void TestDriverSave::sendSettlement_data()
{
    QTest::addColumn<uint>("vendor");
    QTest::addColumn<bool>("headFails");
    QTest::addColumn<QStringList>("order");
    // The events are listed in the order they must arrive. The driver's contact comes from the
    // loaded record, so it precedes the link, which has to wait for the file's size.
    QTest::newRow("driver") << 0u << false
                            << QStringList{"message:Hello", "contact:ann@example.com|Ann Lee",
                                           "url:Settlement_77.pdf|settlements/77/file|1234"};
    // A vendor other than 0 receives the mail instead of the driver. The vendor's address has to
    // be fetched first, so here the contact follows the link.
    QTest::newRow("vendor") << 12u << false
                            << QStringList{"message:Hello", "url:Settlement_77.pdf|settlements/77/file|1234",
                                           "contact:pay@vendor.example|Vendor Co"};
    // A reply to HEAD carries no body, so the server's "gone" cannot reach the client and the
    // status text Not Found is shown. Neither a contact nor a link is added.
    QTest::newRow("head fails") << 0u << true << QStringList{"message:Hello", "error:Not Found"};
}

void TestDriverSave::sendSettlement()
{
    QFETCH(uint, vendor);
    QFETCH(bool, headFails);
    QFETCH(QStringList, order);
    ClientSession session(*server);
    QVERIFY(session.signIn(*server));
    server->script("GET", kDriver, {answer(200, record({{"email", "ann@example.com"}}))});
    server->script("GET", kDriver + QStringLiteral("/settlement-message-template/77"),
                   {answer(200, QJsonObject{{"message", "Hello"}})});
    // The size in the link is learned by HEAD, without downloading the file: the 1234 bytes
    // prepared here return as the 1234 in the expected event.
    server->script("HEAD", QStringLiteral("settlements/77/file"),
                   {headFails ? answer(404, QJsonObject{{"message", "gone"}})
                              : QJsonObject{{"bodyBase64", QString::fromLatin1(QByteArray(1234, 'x').toBase64())},
                                            {"contentType", "application/pdf"}}});
    server->script("GET", QStringLiteral("vendors/12"),
                   {answer(200, QJsonObject{{"email", "pay@vendor.example"}, {"name", "Vendor Co"}})});
    DriverModel model;
    QVERIFY(loadAndSettle(model, QStringLiteral("900")));
    // All signals write into one list, because separate spies would show how often each came but
    // not their order relative to each other.
    QStringList events;
    connect(&model, &DriverModel::addEmailMessage, this, [&](const QString &m) { events.append("message:" + m); });
    connect(&model, &DriverModel::addContact, this,
            [&](const QString &email, const QString &name) { events.append("contact:" + email + '|' + name); });
    connect(&model, &DriverModel::addUrl, this,
            [&](const QString &name, const QString &url, uint size) {
                events.append("url:" + name + '|' + url + '|' + QString::number(size));
            });
    connect(&model, &EditModel::error, this, [&](const QString &text) { events.append("error:" + text); });
    QSignalSpy waiting(&model, &DriverModel::waitForFileChanged);
    model.sendSettlement(QStringLiteral("77"), vendor);
    QVERIFY(model.waitForFile());
    // Waits for the number of events first, so that the comparison after it can report the actual
    // contents if they differ.
    QTRY_COMPARE(events.size(), order.size());
    QCOMPARE(events, order);
    // The waiting state must also end when the file could not be found.
    QTRY_VERIFY(!model.waitForFile());
}

// The content column holds what the target must contain afterwards; an empty value means that the
// file is not compared.
void TestDriverSave::downloadSettlement_data()
{
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<bool>("missingFolder");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QByteArray>("content");
    const QString writeError = QStringLiteral("Could not write the file to selected directory!");
    QTest::newRow("written") << answer(200, QJsonValue("%PDF-1.4 body")) << false << QString() << QByteArray("%PDF-1.4 body");
    // An empty reply is an error, not an empty document, and the file already at the target keeps
    // its old content.
    QTest::newRow("empty body") << answer(200, QJsonValue("")) << false << writeError << QByteArray("older");
    // The parent folder does not exist. The model reports that it cannot write and is not expected
    // to create the folder.
    QTest::newRow("missing folder") << answer(200, QJsonValue("%PDF")) << true << writeError << QByteArray();
    QTest::newRow("server error") << answer(404, QJsonObject{{"message", "no document"}}) << false
                                  << QStringLiteral("no document") << QByteArray("older");
}

void TestDriverSave::downloadSettlement()
{
    QFETCH(QJsonObject, reply);
    QFETCH(bool, missingFolder);
    QFETCH(QString, error);
    QFETCH(QByteArray, content);
    ClientSession session(*server);
    QVERIFY(session.signIn(*server));
    QTemporaryDir folder;
    const QString target = folder.filePath(missingFolder ? QStringLiteral("gone/s.pdf") : QStringLiteral("s.pdf"));
    // An existing file shows whether a failed download damages it and whether a successful one
    // replaces it completely.
    if (!missingFolder) {
        QFile older(target);
        QVERIFY(older.open(QIODevice::WriteOnly));
        older.write("older");
    }
    server->script("GET", QStringLiteral("settlements/31/file"), {reply});
    DriverModel model;
    model.setItemId(QStringLiteral("900"));
    QSignalSpy errors(&model, &EditModel::error);
    model.downloadSettlement(QStringLiteral("31"), target);
    QTRY_COMPARE(server->journal(QStringLiteral("settlements/31/file")).size(), 1);
    if (error.isEmpty()) {
        // The new text has 13 bytes and the old one 5, so waiting for the size is enough to know
        // that the file has been replaced.
        QTRY_COMPARE(QFileInfo(target).size(), content.size());
        QCOMPARE(errors.count(), 0);
    } else {
        QTRY_COMPARE(errors.count(), 1);
        QCOMPARE(errors.first().first().toString(), error);
    }
    if (!content.isEmpty()) {
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), content);
    }
    // Refused ids send nothing.
    server->clearJournal();
    model.downloadSettlement(QStringLiteral("0"), target);
    model.downloadSettlement(QString(), target);
    QTest::qWait(100);
    QCOMPARE(server->journal(QStringLiteral("settlements/")).size(), 0);
}

void TestDriverSave::photos()
{
    ClientSession session(*server);
    QVERIFY(session.signIn(*server));
    QTemporaryDir folder;
    const QString picture = folder.filePath(QStringLiteral("face.png"));
    const QString pdf = folder.filePath(QStringLiteral("face.pdf"));
    const QString empty = folder.filePath(QStringLiteral("empty.png"));
    {
        // The files live in a block of their own so that they are closed, and their data written
        // out, before the model opens them.
        QFile file(picture);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(png(400, 300, Qt::red));
        QFile other(pdf);
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("%PDF-1.4\n%%EOF\n");
        QFile none(empty);
        QVERIFY(none.open(QIODevice::WriteOnly));
    }
    DriverModel model;
    model.setItemId(QStringLiteral("1"));
    QSignalSpy errors(&model, &EditModel::error);
    QSignalSpy changed(&model, &DriverModel::driverPhotoChanged);

    const QString huge = folder.filePath(QStringLiteral("huge.png"));
    {
        QFile file(huge);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 25 × 1024 × 1024 is 26214400, so this is one byte above the limit. Resizing sets the
        // length without preparing 25 MB of picture data.
        QVERIFY(file.resize(26214401));
    }
    model.addPhoto(pdf);
    model.addPhoto(empty);
    model.addPhoto(folder.filePath(QStringLiteral("missing.png")));
    model.addPhoto(huge);
    // All four are refused during the call itself, without asking the server, so no waiting is
    // needed. The messages come in the order of the calls.
    QCOMPARE(errors.count(), 4);
    QCOMPARE(errors.at(0).first().toString(), QStringLiteral("The file is corrupted!"));
    QCOMPARE(errors.at(1).first().toString(), QStringLiteral("Unable to upload empty file"));
    QCOMPARE(errors.at(2).first().toString(), QStringLiteral("Can not open file!"));
    QCOMPARE(errors.at(3).first().toString(), QStringLiteral("File size must be less than 25 Mb!"));
    // A refused file leaves the current picture as it is and announces nothing.
    QCOMPARE(changed.count(), 0);

    model.addPhoto(picture);
    QCOMPARE(changed.count(), 1);
    // The 400 × 300 picture becomes 200 × 150: half of each side, with the proportions kept. It is
    // available at once, before the upload has finished.
    QCOMPARE(QImage::fromData(model.driverPhoto()).size(), QSize(200, 150));
    QTRY_COMPARE(server->journal(QStringLiteral("drivers/1/photo"), "POST").size(), 1);
    QTest::qWait(200);
    QCOMPARE(errors.count(), 4);
    // The stand-in now serves the thumbnail.
    const QJsonObject granted = server->signIn(QLatin1String(StandInServer::kAdministrator), server->demoPassword(),
                                               QLatin1String(StandInServer::kFreightTenant));
    const StandInServer::Reply stored = server->call("GET", QStringLiteral("drivers/1/photo"), {},
                                                     StandInServer::sessionHeaders(granted));
    // The uploaded bytes are the reduced picture held by the model, not the original file.
    QCOMPARE(stored.body, model.driverPhoto());

    // The same picture again sends nothing.
    model.addPhoto(picture);
    QTest::qWait(200);
    QCOMPARE(server->journal(QStringLiteral("drivers/1/photo"), "POST").size(), 1);

    model.removePhoto();
    // The removal is visible at once and the request follows. A second removal finds no picture,
    // so it neither announces a change nor sends another DELETE.
    QCOMPARE(changed.count(), 2);
    QTRY_COMPARE(server->journal(QStringLiteral("drivers/1/photo"), "DELETE").size(), 1);
    model.removePhoto();
    QTest::qWait(200);
    QCOMPARE(server->journal(QStringLiteral("drivers/1/photo"), "DELETE").size(), 1);
    QCOMPARE(errors.count(), 4);
}

void TestDriverSave::ordersFilter()
{
    DriverModel model;
    model.setItemId(QStringLiteral("42"));
    // The caller owns the returned filter. The check for no parent below matters for this, since a
    // parent would delete the object a second time.
    std::unique_ptr<TableFilterModel> filter(model.ordersFilterModel());
    QVERIFY(!filter->parent());
    QCOMPARE(filter->columns().size(), 2);
    // The first column is combined with AND and the second with OR, so the order of the columns is
    // part of the filter's meaning.
    QCOMPARE(filter->columns().at(0)->condition(), QStringLiteral("AND"));
    QCOMPARE(filter->columns().at(1)->condition(), QStringLiteral("OR"));
}

void TestDriverSave::standInRecord()
{
    ClientSession session(*server);
    QVERIFY(session.signIn(*server));
    DriverModel model;
    // Unlike the scripted tests, this one works on a record from the server's own data, so fields
    // are checked for being filled rather than for exact text.
    QVERIFY(loadAndSettle(model, QStringLiteral("1")));
    QCOMPARE(model.errorText(), QString());
    QVERIFY(!model.firstName().isEmpty());
    QVERIFY(!model.truck().isEmpty());
    QVERIFY(model.truckIsConnected());
    QCOMPARE(model.cdlClassificationModel()->checkedValues(), QVariantList{QStringLiteral("A")});

    // Saved by the administrator, then by a coordinator without the pay rights:
    // the stored pay stays.
    model.setPhone(QStringLiteral("555-0199"));
    bool success = false;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY2(success, qPrintable(model.errorText()));
    // Kept for the end: the number is one of the fields that body() shows being left out of a save
    // without the pay rights.
    const QString ssn = model.ssn();
    // The same loaded model is saved again with no rights at all. If it sent empty pay fields
    // instead of leaving them out, the stored values would be lost here.
    grantRights({});
    QVERIFY(saveAndWait(model, &success));
    QVERIFY2(success, qPrintable(model.errorText()));
    // Full rights are restored before the reload, so the pay fields are read under the same
    // conditions as the first time.
    RightsChecker::instance().setUserType(RightsChecker::AdministratorType);
    // Loads again so that the last comparisons use what the server kept and not the values still
    // held in the model.
    QVERIFY(loadAndSettle(model, QStringLiteral("1")));
    QCOMPARE(model.phone(), QStringLiteral("555-0199"));
    QCOMPARE(model.ssn(), ssn);
}

// Provides main() with the application object and event loop on which the waits depend. The class
// with Q_OBJECT is defined in a source file, so its generated moc code has to be included after
// it.
QTEST_MAIN(TestDriverSave)
#include "tst_driversave.moc"
