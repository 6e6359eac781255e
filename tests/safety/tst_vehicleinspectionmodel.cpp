// The vehicle inspection editors against the stand-in: the conversions of the
// gauges, types and stickers, what a reply sets and a save sends, the link of an
// Inbound inspection to its Outbound one (truck, driver, the linked half and the
// child tables), photos, photo comments and signing; the multi-point inspection's
// load, save and work order.
#include "../network/networkfixture.h"
#include "core/datetime/datehelper.h"
#include "core/rights/rightschecker.h"
#include "core/settings/configurationmanager.h"
#include "editmodelwaits.h"
#include "gui/models/files/vehicleinspectionphotosmodel.h"
#include "gui/models/pickers/multicomboboxmodel.h"
#include "gui/models/safety/multipointvehicleinspectionmodel.h"
#include "gui/models/safety/vehicleinspectionmodel.h"
#include "gui/models/tables/columnsmodel.h"
#include "gui/models/tables/tablemodel.h"
#include "gui/tools/catalogues/editfactory.h"
#include "temporaryhome.h"
#include "testwaits.h"

#include <QBuffer>
#include <QImage>
#include <QMetaEnum>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using Type = VehicleInspectionModel::Type;
using Gauge = VehicleInspectionModel::Gauge;
using namespace Qt::StringLiterals;

class TestVehicleInspectionModel : public QObject
{
    Q_OBJECT

    std::unique_ptr<TemporaryHome> home;
    // Members are destroyed in reverse order, so the session goes before the server it was built
    // from, and the temporary home goes last. Keep this order when adding members.
    std::unique_ptr<StandInServer> server;
    std::unique_ptr<ClientSession> session;

    // The caller owns the model. qobject_cast gives null when the factory returns another type for
    // this name; listsAndTables() checks that.
    static std::unique_ptr<VehicleInspectionModel> editor()
    {
        return std::unique_ptr<VehicleInspectionModel>(
            qobject_cast<VehicleInspectionModel *>(EditFactory::model(u"vehicle_inspections"_s)));
    }
    // Works like editor(), for the multi-point catalogue name; multipointNewRecord() checks the
    // result for null.
    static std::unique_ptr<MultipointVehicleInspectionModel> multipoint()
    {
        return std::unique_ptr<MultipointVehicleInspectionModel>(
            qobject_cast<MultipointVehicleInspectionModel *>(EditFactory::model(u"multipoint_inspections"_s)));
    }
    // The method and path (with its query) of each request since the journal was cleared.
    QStringList requests(const QString &pathPart) const
    {
        QStringList list;
        for (const QJsonValue &entry : server->journal(pathPart)) {
            const QJsonObject object = entry.toObject();
            QString path = object.value("path").toString();
            // Cuts everything up to and including "api/app/", which is 8 characters long, so
            // expected lines start at the collection name, as in "GET vehicle-inspections/5". A
            // path without that part stays whole.
            const qsizetype root = path.indexOf(u"api/app/");
            if (root >= 0)
                path = path.mid(root + 8);
            QString line = object.value("method").toString() + u' ' + path;
            const QString query = object.value("query").toString();
            // The query is percent-decoded so that a test can spell out JSON in it, as
            // multipointLoadAndSave() does with the relations parameter.
            if (!query.isEmpty())
                line += u'?' + QUrl::fromPercentEncoding(query.toUtf8());
            list.append(line);
        }
        return list;
    }
    // A record stored straight through the stand-in; its id.
    QString create(const char *collection, const QJsonObject &record) const
    {
        const StandInServer::Reply reply = server->callJson("POST", QLatin1String(collection), record, admin());
        // A reply without an id gives "0" here rather than an empty string, because toInteger()
        // falls back to 0.
        return QString::number(reply.object().value("id").toInteger());
    }
    // Signs in again on each call and returns the headers of that new session, so create() does
    // not depend on the client session under test.
    QList<StandInServer::Header> admin() const
    {
        return StandInServer::sessionHeaders(server->signIn(QLatin1String(StandInServer::kAdministrator),
                                                            server->demoPassword(),
                                                            QLatin1String(StandInServer::kFreightTenant)));
    }
    // Runs the event loop until the journal holds `count` requests matching `pathPart`.
    bool waitRequests(const QString &pathPart, int count, const QByteArray &method = {}) const
    {
        // Counts from the last clearing of the journal, so clear it first when only new requests
        // should count. More requests than asked for also pass; a test that needs an exact number
        // compares the size afterwards. Gives up after 10 seconds.
        return TestWaits::waitFor([&] { return server->journal(pathPart, method).size() >= count; }, 10000);
    }
    // Turns the checked variants into ints so that they compare directly with a QList<int>.
    static QList<int> checked(const MultiComboBoxModel *model)
    {
        QList<int> values;
        for (const QVariant &value : model->checkedValues())
            values.append(value.toInt());
        return values;
    }
    // Encodes a small picture in memory. The bytes follow `format` alone, which lets photos_data()
    // pair them with a file name of another type. The buffer must be open for writing before
    // save(), and it writes straight into `data`.
    static QByteArray image(const char *format)
    {
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        QByteArray data;
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, format);
        return data;
    }
    // A saved inspection of `type`, loaded into a fresh editor.
    std::unique_ptr<VehicleInspectionModel> savedInspection(const QString &type)
    {
        auto model = editor();
        const QString id = create("vehicle-inspections", {{"type", type}});
        // Null tells the caller that the load did not settle, so callers check the result before
        // using it.
        if (!loadAndSettle(*model, id))
            return nullptr;
        return model;
    }

private slots:
    // Qt Test runs private slots as tests in the order of declaration. It treats initTestCase() as
    // the one-time setup, init() as the setup before each test, and a name ending in _data as the
    // table for the test of the same name. A new test has to be declared here to run.
    void initTestCase();
    void init();
    void conversions_data();
    void conversions();
    void listsAndTables();
    void newRecordOrder();
    void readReply_data();
    void readReply();
    void loadFailure();
    void linkedInboundLoads();
    void unlinkAndTypeChange();
    void rewritingTheLinkRebinds();
    void updatesFromPickers();
    void saveBody();
    void photos_data();
    void photos();
    void photoComment();
    void signing();
    void signingRefused();
    void nothingSentWithoutAnId();
    void multipointNewRecord();
    void multipointLoadAndSave();
    void multipointFailures();
};

// The order matters: the client is prepared for a server that is already running, and only then is
// the session made and signed in. A failed check here makes Qt Test skip all the tests.
void TestVehicleInspectionModel::initTestCase()
{
    home = std::make_unique<TemporaryHome>();
    server = std::make_unique<StandInServer>();
    QVERIFY2(server->isRunning(), qPrintable(server->errorString()));
    prepareClientFor(*server);
    session = std::make_unique<ClientSession>(*server);
    QVERIFY(session->signIn(*server));
    // Set on the shared configuration instance, so the zone stays in force for the tests that
    // follow.
    ConfigurationManager::instance().setServerValue(ConfigurationManager::TimeZone, QStringLiteral("America/Chicago"));
}

// Runs before each test and before each row of a data table. Without it a scripted refusal, such
// as the one in photoComment(), could answer a later test, and old requests would count in its
// journal checks.
void TestVehicleInspectionModel::init()
{
    server->clearScripts();
    server->clearJournal();
}

void TestVehicleInspectionModel::conversions_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    // The position in both arrays is the gauge value: index 3 is "ThreeEighths" with the text
    // "3/8". The two arrays have to stay in step with each other and with the loop bound of 8.
    const char *keys[] = {"None", "OneEighth", "Quarter", "ThreeEighths", "Half", "FiveEighths", "ThreeQuarters",
                          "SevenEighths", "Full"};
    // The text for None is one space, not an empty string. That sets it apart from a value outside
    // the range, whose text is empty.
    const char *texts[] = {" ", "1/8", "1/4", "3/8", "1/2", "5/8", "3/4", "7/8", "Full"};
    for (int value = 0; value <= 8; ++value)
        QTest::addRow("%s", keys[value]) << value << QString::fromLatin1(keys[value]) << QString::fromLatin1(texts[value]);
    // -1 and 9 are the nearest values on either side of 0 to 8. An empty key in these rows also
    // tells conversions() to leave out the way back from text.
    QTest::newRow("below the range") << -1 << QString() << QString();
    QTest::newRow("above the range") << 9 << QString() << QString();
}

void TestVehicleInspectionModel::conversions()
{
    QFETCH(int, value);
    QFETCH(QString, key);
    QFETCH(QString, text);
    QCOMPARE(VehicleInspectionModel::gaugeText(value), text);
    // valueToKey() returns a null pointer for a value without a key, and fromLatin1() turns that
    // into a null string, which equals the empty key of the two outer rows.
    QCOMPARE(QString::fromLatin1(QMetaEnum::fromType<Gauge>().valueToKey(value)), key);
    if (!key.isEmpty())
        QCOMPARE(VehicleInspectionModel::gaugeFromText(key), value);
    // Keys compare exactly: no other case, no number, no blank.
    for (const QString &wrong : {key.toLower(), key + u' ', QString::number(value), QString()}) {
        // For value 4 the four candidates are "half", "Half ", "4" and an empty string, and each
        // must give -1. In the rows with an empty key, the lower-case and blank candidates equal
        // the key and are skipped, which leaves " " and the number, such as "-1".
        if (wrong != key)
            QCOMPARE(VehicleInspectionModel::gaugeFromText(wrong), -1);
    }
}

void TestVehicleInspectionModel::listsAndTables()
{
    auto model = editor();
    QVERIFY(model);
    QCOMPARE(model->viewSource(), u"qrc:///qml/pages/edit/VehicleInspectionPage.qml"_s);
    // The enumerations are known by name: values convert to and from their key names.
    QCOMPARE(QMetaType::fromName("VehicleInspectionModel::Gauge"), QMetaType::fromType<Gauge>());
    QCOMPARE(QMetaType::fromName("VehicleInspectionModel::Type"), QMetaType::fromType<Type>());
    QCOMPARE(QVariant::fromValue(Gauge::Half).toString(), u"Half"_s);
    // 0 and 3 lie just outside the two types that have a text.
    QCOMPARE(VehicleInspectionModel::typeText(0), QString());
    QCOMPARE(VehicleInspectionModel::typeText(1), u"Outbound"_s);
    QCOMPARE(VehicleInspectionModel::typeText(2), u"Inbound"_s);
    QCOMPARE(VehicleInspectionModel::typeText(3), QString());

    // Renders each row as "text=value" and finds the roles by name, as QML does. Comparing the
    // whole list checks the texts, the values and the order of the rows together.
    const auto rows = [](const QAbstractListModel *list) {
        QStringList shown;
        const QHash<int, QByteArray> roles = list->roleNames();
        for (int row = 0; row < list->rowCount(); ++row) {
            const QModelIndex index = list->index(row);
            shown.append(index.data(roles.key("text")).toString() + u'=' + index.data(roles.key("value")).toString());
        }
        return shown;
    };
    QCOMPARE(rows(model->typeModel()), QStringList({"Outbound=1", "Inbound=2"}));
    QCOMPARE(rows(model->keysModel()), QStringList({" =0", "1=1", "2=2", "3=3"}));
    const QStringList gauges{" =0", "1/8=1", "1/4=2", "3/8=3", "1/2=4", "5/8=5", "3/4=6", "7/8=7", "Full=8"};
    QCOMPARE(rows(model->fuelGaugeModel()), gauges);
    QCOMPARE(rows(model->defGaugeModel()), gauges);
    for (MultiComboBoxModel *stickers : {model->stickersModel(), model->stickersModel2()}) {
        // Four rows carry the values 0, 1, 3 and 4, so a sticker's value must not be taken for its
        // row number.
        QCOMPARE(stickers->rowCount(), 4);
        QCOMPARE(stickers->index(0).data(MultiComboBoxModel::NameRole).toString(), u"Annual inspection"_s);
        QVERIFY(stickers->checkedValues().isEmpty());
        stickers->setCheckedValues({0, 1, 2, 3, 4});
        // There is no sticker 2.
        QCOMPARE(checked(stickers), QList<int>({0, 1, 3, 4}));
    }

    // Both file tables show one column set: ID, Date, Name, Comments.
    for (TableModel *files : {model->filesOutboundModel(), model->filesInboundModel()}) {
        QCOMPARE(files->columns(), model->filesInboundModel()->columns());
        QCOMPARE(files->columns()->rowCount(), 4);
    }
    // The halves need separate tables because each is bound to the path of a different inspection,
    // as linkedInboundLoads() shows.
    QVERIFY(model->photosOutboundModel() != model->photosInboundModel());

    // Every item is a property of both halves, with its comment.
    for (const char *item : VehicleInspectionModel::kItems) {
        // An item x gives four names: x, x2, xComment and xComment2. The 2 of the linked half
        // comes last, after "Comment".
        for (const QString &name : {QString::fromLatin1(item), QString::fromLatin1(item) + u"Comment"_s}) {
            for (const QString &half : {name, name + u'2'}) {
                // Looked up in the meta-object because setProperty() with an undeclared name would
                // quietly add a dynamic property, and a test that writes and reads it back would
                // still pass.
                const int index = model->metaObject()->indexOfProperty(half.toLatin1());
                QVERIFY2(index >= 0, qPrintable(half));
                QVERIFY2(model->metaObject()->property(index).isWritable(), qPrintable(half));
            }
        }
    }
}

void TestVehicleInspectionModel::newRecordOrder()
{
    // The user id must be set before the load, since a new record takes its user from this shared
    // instance. The value outlives the test, so each test that depends on it sets its own.
    RightsChecker::instance().setUserId(7);
    auto model = editor();
    QStringList order;
    // Notes whether the user is already filled in when loaded fires. The expected plain "loaded"
    // means that the defaults of a new record arrive after that signal, so a handler of loaded
    // cannot count on them yet.
    connect(model.get(), &EditModel::loaded, this, [&] { order << u"loaded"_s + (model->userId().isEmpty() ? "" : " with user"); });
    connect(model.get(), &EditModel::dataChanged, this, [&] { order << u"dataChanged"_s; });
    QVERIFY(loadAndSettle(*model, QString()));
    QCOMPARE(order, QStringList({"loaded", "dataChanged"}));
    QCOMPARE(model->userId(), u"7"_s);
    QVERIFY(model->date().isValid());
    // The record's date is taken a little earlier than the time it is compared with, so up to a
    // minute of difference is allowed.
    QVERIFY(qAbs(model->date().secsTo(DateHelper::currentServerDateTime())) < 60);
    QCOMPARE(model->type(), Type::None);
    QCOMPARE(model->fuelGauge(), Gauge::None);
    // A new record asks the server nothing.
    QCOMPARE(requests(u"vehicle-inspections"_s), QStringList());

    // User id 0 stands for no user and must give an empty string, not "0".
    RightsChecker::instance().setUserId(0);
    auto nobody = editor();
    QVERIFY(loadAndSettle(*nobody, QString()));
    QCOMPARE(nobody->userId(), QString());
}

// The expected map lists only the properties that a row cares about; readReply() does not look at
// the others. Its names are those of the model, which can differ from the names in the record:
// carKeys is read back as key.
void TestVehicleInspectionModel::readReply_data()
{
    QTest::addColumn<QJsonObject>("record");
    QTest::addColumn<QVariantMap>("expected");
    QTest::addColumn<QList<int>>("stickers");

    // Ids arrive as numbers and are kept as strings, so 3 becomes "3". Gauges arrive as key names
    // and become their position: "ThreeQuarters" is 6 and "Full" is 8. The absent coolant reads as
    // false.
    QTest::newRow("outbound") << QJsonObject{{"type", "Outbound"}, {"userId", 3}, {"driverId", 2}, {"truckId", 5},
                                             {"miles", 120400}, {"nextOilChange", 125000}, {"oilLevel", true},
                                             {"oilLevelComment", "low"}, {"tires", true}, {"carKeys", 2},
                                             {"fuelGauge", "ThreeQuarters"}, {"defGauge", "Full"},
                                             {"stickerTypes", QJsonArray{0, 4}}}
                              << QVariantMap{{"type", int(Type::Outbound)}, {"userId", "3"}, {"driverId", "2"},
                                             {"truckId", "5"}, {"miles", 120400}, {"nextOilChange", 125000},
                                             {"oilLevel", true}, {"oilLevelComment", "low"}, {"tires", true},
                                             {"coolant", false}, {"key", 2}, {"fuelGauge", 6}, {"defGauge", 8}}
                              << QList<int>{0, 4};
    // A gauge missing from the reply becomes -1, which differs from None with its value 0. Sticker
    // 2 has no row and is dropped, so {2, 3} leaves {3}.
    QTest::newRow("missing gauges, sticker 2") << QJsonObject{{"type", "Outbound"}, {"stickerTypes", QJsonArray{2, 3}}}
                                               << QVariantMap{{"fuelGauge", -1}, {"defGauge", -1}, {"key", 0}}
                                               << QList<int>{3};
    // Type and gauge names must match exactly, so "outbound" and "half" both give -1. The number 4
    // is refused as a gauge too, although it is the value of Half, and a string in place of the
    // sticker array checks nothing.
    QTest::newRow("unknown keys") << QJsonObject{{"type", "outbound"}, {"fuelGauge", "half"}, {"defGauge", 4},
                                                 {"stickerTypes", "0,1"}}
                                  << QVariantMap{{"type", -1}, {"fuelGauge", -1}, {"defGauge", -1}} << QList<int>{};
    QTest::newRow("user 0") << QJsonObject{{"type", "Outbound"}, {"userId", 0}}
                            << QVariantMap{{"userId", ""}} << QList<int>{};
}

void TestVehicleInspectionModel::readReply()
{
    QFETCH(QJsonObject, record);
    QFETCH(QVariantMap, expected);
    QFETCH(QList<int>, stickers);
    const QString id = create("vehicle-inspections", record);
    auto model = editor();
    QVERIFY(loadAndSettle(*model, id));
    QVERIFY2(model->errorText().isEmpty(), qPrintable(model->errorText()));
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it) {
        QVariant value = model->property(it.key().toLatin1());
        // Enum and unsigned properties come back as variants of their own type. They are turned
        // into ints wherever an int is expected; other values are compared as they are.
        if (it.value().typeId() == QMetaType::Int)
            value = value.toInt();
        // QVERIFY2 is used so that a failure names the property and its value, which a plain
        // comparison inside this loop would not show.
        QVERIFY2(value == it.value(), qPrintable(it.key() + u" = "_s + value.toString()));
    }
    QCOMPARE(checked(model->stickersModel()), stickers);
    // The load asks for the record's extra data.
    QCOMPARE(requests(u"vehicle-inspections/"_s + id).first(), u"GET vehicle-inspections/%1?extraData=true"_s.arg(id));
}

void TestVehicleInspectionModel::loadFailure()
{
    auto model = editor();
    QVERIFY(loadAndSettle(*model, u"999999"_s));
    QVERIFY(!model->errorText().isEmpty());
    // Starts as true so that the false checked below can only come from the save itself.
    bool success = true;
    QVERIFY(saveAndWait(*model, &success));
    QVERIFY(!success);
    // A failed load also blocks saving: no PUT leaves the editor, so its default values cannot
    // overwrite a record.
    QCOMPARE(server->journal(u"vehicle-inspections"_s, "PUT").size(), 0);
}

void TestVehicleInspectionModel::linkedInboundLoads()
{
    // The truck, driver and miles differ from those of the Inbound record below, so each check
    // shows which record a value came from.
    const QString outbound = create("vehicle-inspections", {{"type", "Outbound"}, {"truckId", 3}, {"driverId", 2},
                                                            {"userId", 4}, {"miles", 100}, {"oilLevel", true},
                                                            {"oilLevelComment", "ok"}, {"carKeys", 3},
                                                            {"fuelGauge", "Half"}, {"stickerTypes", QJsonArray{1}}});
    const QString inbound = create("vehicle-inspections", {{"type", "Inbound"}, {"outboundInspectionId", outbound.toInt()},
                                                           {"truckId", 5}, {"driverId", 6}, {"miles", 180}});
    server->clearJournal();

    auto model = editor();
    QSignalSpy truck(model.get(), &VehicleInspectionModel::truckChanged);
    QVERIFY(loadAndSettle(*model, inbound));
    // The linked inspection may arrive after the load has settled, hence the waiting comparison.
    // The truck turns from 5 to 3 and the driver from 6 to 2, as the linked record overrides the
    // Inbound one, while the record's own 180 miles stay and the linked 100 go to miles2.
    QTRY_COMPARE(model->truckId(), u"3"_s);
    QCOMPARE(model->driverId(), u"2"_s);
    QCOMPARE(model->type(), Type::Inbound);
    QCOMPARE(model->outboundInspectionId(), outbound);
    QCOMPARE(model->miles(), 180);
    QCOMPARE(model->miles2(), 100);
    QCOMPARE(model->userId2(), u"4"_s);
    QCOMPARE(model->property("oilLevel2").toBool(), true);
    QCOMPARE(model->property("oilLevelComment2").toString(), u"ok"_s);
    QCOMPARE(model->key2(), 3u);
    QCOMPARE(model->fuelGauge2(), Gauge::Half);
    QCOMPARE(checked(model->stickersModel2()), QList<int>{1});
    QVERIFY(model->inboundId().isEmpty());
    // The own row first, then the linked inspection by a plain GET, then one
    // counters request per half.
    QVERIFY(waitRequests(u"/counters"_s, 2));
    QStringList order = requests(u"vehicle-inspections"_s);
    // Requests for photos and files are left out, so only the order of the records and their
    // counters is compared.
    order.removeIf([](const QString &line) { return line.contains(u"/photos") || line.contains(u"/files"); });
    QCOMPARE(order, (QStringList{u"GET vehicle-inspections/%1?extraData=true"_s.arg(inbound),
                                 u"GET vehicle-inspections/%1"_s.arg(outbound),
                                 u"GET vehicle-inspections/%1/counters"_s.arg(outbound),
                                 u"GET vehicle-inspections/%1/counters"_s.arg(inbound)}));
    QCOMPARE(model->photosOutboundModel()->property("path").toString(), u"vehicle-inspections/%1/photos"_s.arg(outbound));
    QCOMPARE(model->filesInboundModel()->property("path").toString(), u"vehicle-inspections/%1/files"_s.arg(inbound));

    // The Outbound inspection knows which Inbound one names it.
    auto other = editor();
    // Seen from the other side, the record's own tables are the Outbound ones. The Inbound tables
    // stay unbound even though the id of the Inbound inspection is known.
    QVERIFY(loadAndSettle(*other, outbound));
    QCOMPARE(other->inboundId(), inbound);
    QCOMPARE(other->photosOutboundModel()->property("path").toString(), u"vehicle-inspections/%1/photos"_s.arg(outbound));
    QCOMPARE(other->photosInboundModel()->property("path").toString(), QString());
}

void TestVehicleInspectionModel::unlinkAndTypeChange()
{
    const QString outbound = create("vehicle-inspections", {{"type", "Outbound"}, {"truckId", 3}, {"driverId", 2},
                                                            {"miles", 100}, {"fuelGauge", "Full"},
                                                            {"stickerTypes", QJsonArray{0}}});
    const QString inbound = create("vehicle-inspections", {{"type", "Inbound"}, {"outboundInspectionId", outbound.toInt()}});
    auto model = editor();
    QVERIFY(loadAndSettle(*model, inbound));
    // The link must have arrived before it is cut; otherwise the cleared values below would prove
    // nothing.
    QTRY_COMPARE(model->miles2(), 100);

    // Unlinking clears truck, driver and the linked half and empties the Outbound tables.
    QSignalSpy truck(model.get(), &VehicleInspectionModel::truckChanged);
    QSignalSpy driver(model.get(), &VehicleInspectionModel::driverChanged);
    QSignalSpy link(model.get(), &VehicleInspectionModel::outboundInspectionIdChanged);
    model->setOutboundInspectionId(QString());
    // Each signal must fire exactly once for one unlinking, even though several fields are cleared
    // together.
    QCOMPARE(link.size(), 1);
    QCOMPARE(truck.size(), 1);
    QCOMPARE(driver.size(), 1);
    QCOMPARE(model->truckId(), QString());
    QCOMPARE(model->driverId(), QString());
    QCOMPARE(model->miles2(), 0);
    // The cleared gauges are -1, the same value as after a reply without gauges, and not None.
    QCOMPARE(model->fuelGauge2(), Gauge(-1));
    QCOMPARE(model->defGauge2(), Gauge(-1));
    QVERIFY(checked(model->stickersModel2()).isEmpty());
    // An empty path means that the table is bound to no record.
    QCOMPARE(model->photosOutboundModel()->property("path").toString(), QString());
    QCOMPARE(model->filesOutboundModel()->property("path").toString(), QString());
    QCOMPARE(model->photosInboundModel()->property("path").toString(), u"vehicle-inspections/%1/photos"_s.arg(inbound));

    // Linked again, then turned Outbound: the link goes, the record's own tables are the Outbound ones.
    model->setOutboundInspectionId(outbound);
    QTRY_COMPARE(model->miles2(), 100);
    QCOMPARE(model->truckId(), u"3"_s);
    QSignalSpy type(model.get(), &VehicleInspectionModel::typeChanged);
    // Turning the record Outbound has the same effect as unlinking, because only an Inbound
    // inspection has a link. The truck that came through the link goes with it.
    model->setType(Type::Outbound);
    QCOMPARE(type.size(), 1);
    QCOMPARE(model->outboundInspectionId(), QString());
    QCOMPARE(model->truckId(), QString());
    QCOMPARE(model->miles2(), 0);
    // The path carries the id held in `inbound`, since that is the record being edited; only its
    // type has changed.
    QCOMPARE(model->photosOutboundModel()->property("path").toString(), u"vehicle-inspections/%1/photos"_s.arg(inbound));
    QCOMPARE(model->photosInboundModel()->property("path").toString(), QString());
    QCOMPARE(model->filesInboundModel()->property("path").toString(), QString());
    // Writing the same type again changes nothing.
    model->setType(Type::Outbound);
    QCOMPARE(type.size(), 1);
}

void TestVehicleInspectionModel::rewritingTheLinkRebinds()
{
    const QString outbound = create("vehicle-inspections", {{"type", "Outbound"}, {"miles", 7}});
    const QString inbound = create("vehicle-inspections", {{"type", "Inbound"}, {"outboundInspectionId", outbound.toInt()}});
    auto model = editor();
    QVERIFY(loadAndSettle(*model, inbound));
    QTRY_COMPARE(model->miles2(), 7);
    // Both counters requests of the first binding must be in before the journal is cleared. A late
    // one would otherwise be taken for part of the second binding.
    QVERIFY(waitRequests(u"/counters"_s, 2));
    server->clearJournal();

    QSignalSpy link(model.get(), &VehicleInspectionModel::outboundInspectionIdChanged);
    model->setOutboundInspectionId(outbound);
    QVERIFY(waitRequests(u"/counters"_s, 2));
    QCOMPARE(link.size(), 0);
    // No new GET of the linked record, but both halves' counters again.
    QCOMPARE(server->journal(u"vehicle-inspections/"_s + outbound, "GET").size(), 1);
    // This one counters request also accounts for the single GET counted above, so the linked
    // record itself was not fetched again.
    QCOMPARE(requests(u"vehicle-inspections/%1/counters"_s.arg(outbound)).size(), 1);

    // A failing linked load is reported and changes nothing.
    auto fresh = editor();
    QVERIFY(loadAndSettle(*fresh, QString()));
    fresh->setType(Type::Inbound);
    fresh->setTruckId(u"9"_s);
    // The spy has to exist before the link is set, and wait() then runs the event loop in which
    // the server's answer arrives.
    QSignalSpy error(fresh.get(), &EditModel::error);
    fresh->setOutboundInspectionId(u"999999"_s);
    QVERIFY(error.wait(10000));
    QCOMPARE(fresh->truckId(), u"9"_s);
}

void TestVehicleInspectionModel::updatesFromPickers()
{
    auto model = editor();
    QVERIFY(loadAndSettle(*model, QString()));
    // A truck's driver fills only an empty driver, and only beside a chosen truck.
    model->updateDriverId(u"4"_s);
    // No truck is chosen yet, so the driver offered is ignored.
    QCOMPARE(model->driverId(), QString());
    model->setTruckId(u"3"_s);
    model->updateDriverId(u"4"_s);
    QCOMPARE(model->driverId(), u"4"_s);
    model->updateDriverId(u"5"_s);
    QCOMPARE(model->driverId(), u"4"_s);
    // The truck is emptied first because updateTruckId() fills only an empty one: 8 goes in, and
    // the 9 that follows is ignored.
    model->setTruckId(QString());
    model->updateTruckId(u"8"_s);
    QCOMPARE(model->truckId(), u"8"_s);
    model->updateTruckId(u"9"_s);
    QCOMPARE(model->truckId(), u"8"_s);

    QSignalSpy info(model.get(), &VehicleInspectionModel::driverInfoChanged);
    model->updateDriverInfo(u"d@x.example"_s, u"Dana Doe"_s);
    model->updateDriverInfo(u"d@x.example"_s, u"Dana Doe"_s);
    // The signal fires on each call, even with equal values, unlike typeChanged, which stays
    // silent when the same type is written again.
    QCOMPARE(info.size(), 2);
    QCOMPARE(model->driverEmail(), u"d@x.example"_s);
    QCOMPARE(model->driverName(), u"Dana Doe"_s);
}

void TestVehicleInspectionModel::saveBody()
{
    const QString outbound = create("vehicle-inspections", {{"type", "Outbound"}, {"truckId", 3}, {"miles", 50}});
    auto model = editor();
    QVERIFY(loadAndSettle(*model, QString()));
    model->setType(Type::Inbound);
    model->setOutboundInspectionId(outbound);
    // Truck 3 comes with the linked record and is expected in the body below, so the save must not
    // start before that record is in.
    QTRY_COMPARE(model->miles2(), 50);
    model->setMiles(77);
    model->setProperty("tires", true);
    model->setProperty("tiresComment", u"worn"_s);
    model->setKey(2);
    model->setFuelGauge(Gauge(-1));
    model->setDefGauge(Gauge::Quarter);
    model->stickersModel()->setCheckedValues({4, 0});
    model->updateDriverInfo(u"d@x.example"_s, u"Dana"_s);
    server->clearJournal();

    bool success = false;
    QVERIFY(saveAndWait(*model, &success));
    QVERIFY2(success, qPrintable(model->errorText()));
    const QJsonObject body = StandInServer::bodyOf(server->journal(u"vehicle-inspections"_s, "POST").first());
    // There are 12 single fields, plus a flag and a comment for each item. The exact size also
    // catches a field that is sent but not named in the checks below; adjust the 12 when the body
    // gains or loses a field.
    QCOMPARE(body.size(), 12 + 2 * VehicleInspectionModel::kItemCount);
    QCOMPARE(body.value("type"), QJsonValue("Inbound"));
    QCOMPARE(body.value("outboundInspectionId"), QJsonValue(outbound.toInt()));
    QCOMPARE(body.value("truckId"), QJsonValue(3));
    // The linked inspection has no driver, so the empty id is sent as null and not as 0 or "".
    QCOMPARE(body.value("driverId"), QJsonValue(QJsonValue::Null));
    QCOMPARE(body.value("miles"), QJsonValue(77));
    QCOMPARE(body.value("tires"), QJsonValue(true));
    QCOMPARE(body.value("tiresComment"), QJsonValue("worn"));
    QCOMPARE(body.value("oilLevel"), QJsonValue(false));
    QCOMPARE(body.value("carKeys"), QJsonValue(2));
    // A gauge of -1 has no key name and goes out as an empty string.
    QCOMPARE(body.value("fuelGauge"), QJsonValue(""));
    QCOMPARE(body.value("defGauge"), QJsonValue("Quarter"));
    // Checked as {4, 0} but sent as [0, 4], so the order of checking does not matter.
    QCOMPARE(body.value("stickerTypes").toArray(), QJsonArray({0, 4}));
    // Values of the linked half and those kept only for display must stay out of the body. The
    // second argument names the offending key when the check fails.
    for (const char *key : {"miles2", "tires2", "inboundId", "driverEmail", "driverName", "extraData"})
        QVERIFY2(!body.contains(QLatin1String(key)), key);
    // The new id binds the record's own tables at once.
    QVERIFY(!model->isNew());
    QCOMPARE(model->photosInboundModel()->property("path").toString(),
             u"vehicle-inspections/%1/photos"_s.arg(model->itemId()));
}

void TestVehicleInspectionModel::photos_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("error");
    QTest::newRow("JPEG") << u"cab.jpg"_s << image("JPEG") << QString();
    // The content decides, not the name: a PNG passes as .txt, while the GIF in the next row is
    // refused in spite of its .jpg name.
    QTest::newRow("PNG named .txt") << u"notes.txt"_s << image("PNG") << QString();
    // The length of 14 is given because the data contains zero bytes, and without it QByteArray
    // would stop at the first one.
    QTest::newRow("GIF named .jpg") << u"fake.jpg"_s << QByteArray("GIF89a\x01\x00\x01\x00\x00\x00\x00;", 14)
                                    << u"Not supported photo format"_s;
    QTest::newRow("empty") << u"empty.jpg"_s << QByteArray() << u"Not supported photo format"_s;
    QTest::newRow("missing file") << u"missing.jpg"_s << QByteArray() << u"Can not open file 'missing.jpg'"_s;
}

void TestVehicleInspectionModel::photos()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, data);
    QFETCH(QString, error);
    auto model = savedInspection(u"Outbound"_s);
    QVERIFY(model);
    QTemporaryDir dir;
    const QString path = dir.filePath(fileName);
    // Only the row "missing file" leaves the file out, so that opening it fails; the row "empty"
    // does create a file, with no bytes in it.
    if (!QTest::currentDataTag() || QByteArray(QTest::currentDataTag()) != "missing file") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(data);
    }
    server->clearJournal();
    QSignalSpy errors(model.get(), &EditModel::error);
    model->addPhotos({QUrl::fromLocalFile(path)});
    const QString photos = u"vehicle-inspections/%1/photos"_s.arg(model->itemId());
    if (!error.isEmpty()) {
        // Checked without waiting, because a refused file is reported before addPhotos() returns.
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.first().first().toString(), error);
        // Gives an upload sent by mistake a short time to reach the journal before the count is
        // taken.
        QTest::qWait(50);
        QCOMPARE(server->journal(photos, "POST").size(), 0);
        return;
    }
    // The upload, then the own photo table reloads.
    QVERIFY(waitRequests(photos + u"/list"_s, 1, "GET"));
    QCOMPARE(errors.size(), 0);
    const QJsonObject upload = server->journal(photos, "POST").first().toObject();
    QVERIFY(upload.value("body").toString().contains(u"name=\"file\"; filename=\"%1\""_s.arg(fileName)));
    QTRY_COMPARE(model->photosOutboundModel()->rowCount(), 1);
}

void TestVehicleInspectionModel::photoComment()
{
    auto model = savedInspection(u"Inbound"_s);
    QVERIFY(model);
    model->addPhoto(u"a.png"_s, image("PNG"));
    TableModel *photos = model->photosInboundModel();
    QTRY_COMPARE(photos->rowCount(), 1);
    // Column 0 holds the id of the photo, which the comment request needs in its path.
    const QString photoId = photos->index(0, 0).data().toString();
    server->clearJournal();

    model->editComment(0, photoId, u"Scratch on the door"_s);
    QTRY_COMPARE(photos->index(0, 2).data(VehicleInspectionPhotosModel::CommentRole).toString(),
                 u"Scratch on the door"_s);
    const QJsonArray puts = server->journal(u"photos/"_s + photoId, "PUT");
    // One edit sends one PUT, and its body holds the comment alone, so no other field of the photo
    // is touched.
    QCOMPARE(puts.size(), 1);
    QCOMPARE(StandInServer::bodyOf(puts.first()), QJsonObject({{"comments", "Scratch on the door"}}));

    // A refused comment keeps the old one and says why.
    server->script("PUT", u"vehicle-inspections/%1/photos/%2"_s.arg(model->itemId(), photoId),
                   {QJsonObject{{"status", 400}, {"body", QJsonObject{{"message", "Comment refused"}}}}});
    // The spy is set up before the edit. Once the error has arrived, the table must still show the
    // earlier comment, so the model may not put in the new text before the server accepts it.
    QSignalSpy errors(model.get(), &EditModel::error);
    model->editComment(0, photoId, u"other"_s);
    QVERIFY(errors.wait(10000));
    QCOMPARE(photos->index(0, 2).data(VehicleInspectionPhotosModel::CommentRole).toString(), u"Scratch on the door"_s);
}

void TestVehicleInspectionModel::signing()
{
    const QString outbound = create("vehicle-inspections", {{"type", "Outbound"}});
    const QString inbound = create("vehicle-inspections", {{"type", "Inbound"}, {"outboundInspectionId", outbound.toInt()}});
    auto model = editor();
    QVERIFY(loadAndSettle(*model, inbound));
    // Waits for the counters of both halves, so that the tables are bound to both records before
    // signing and the journal can be cleared.
    QVERIFY(waitRequests(u"/counters"_s, 2));
    server->clearJournal();

    const QByteArray signature = "data:image/png;base64," + image("PNG").toBase64();
    model->signInspection(signature);
    QVERIFY(waitRequests(u"/files/list"_s, 2, "GET"));
    const QJsonObject post = server->journal(u"/generate"_s, "POST").first().toObject();
    // The signature goes to the record being edited and not to the linked Outbound one.
    QCOMPARE(post.value("path").toString().section(u"api/app/"_s, 1), u"vehicle-inspections/%1/generate"_s.arg(inbound));
    const QString sent = post.value("body").toString();
    QVERIFY(sent.contains(u"name=\"file\"; filename=\"signature.png\""_s));
    QVERIFY(sent.contains(u"image/png"_s));
    // The data-URL text travels byte for byte.
    QVERIFY(sent.contains(QString::fromLatin1(signature) + u"\r\n"_s));
    // The inbound files reload first, then the outbound ones.
    const QStringList lists = requests(u"/files/list"_s);
    QVERIFY(lists.value(0).startsWith(u"GET vehicle-inspections/%1/files/list"_s.arg(inbound)));
    QVERIFY(lists.value(1).startsWith(u"GET vehicle-inspections/%1/files/list"_s.arg(outbound)));
    QTRY_COMPARE(model->filesInboundModel()->rowCount(), 1);
}

void TestVehicleInspectionModel::signingRefused()
{
    auto model = savedInspection(u"Outbound"_s);
    QVERIFY(model);
    QSignalSpy errors(model.get(), &EditModel::error);
    // Base64 without the "data:image/png;base64," prefix, which the signature must carry.
    model->signInspection("iVBORw0KGgo=");
    QVERIFY(errors.wait(10000));
    QCOMPARE(errors.first().first().toString(), u"The signature is not a PNG data URL."_s);
    // The journal was not cleared after the load, so a count of 0 shows two things: a refused
    // signature reloads no file table, and opening an inspection does not ask for a file list
    // either.
    QCOMPARE(server->journal(u"/files/list"_s, "GET").size(), 0);
}

void TestVehicleInspectionModel::nothingSentWithoutAnId()
{
    auto model = editor();
    QVERIFY(loadAndSettle(*model, QString()));
    // Both type changes rebind the tables while the record has no id, and that must not send a
    // request.
    model->setType(Type::Outbound);
    model->setType(Type::Inbound);
    model->addPhoto(u"a.png"_s, image("PNG"));
    model->editComment(0, u"3"_s, u"x"_s);
    model->signInspection("data:image/png;base64,");
    // Leaves time for a request that would go out late; an immediate check could miss it.
    QTest::qWait(100);
    QCOMPARE(requests(u"vehicle-inspections"_s), QStringList());
}

void TestVehicleInspectionModel::multipointNewRecord()
{
    RightsChecker::instance().setUserId(9);
    auto model = multipoint();
    QVERIFY(model);
    QCOMPARE(model->viewSource(), u"qrc:///qml/pages/edit/MultipointVehicleInspectionPage.qml"_s);
    QStringList order;
    // Writes "late" if the user is already set when loaded fires, so the expected "loaded"
    // requires the same order as in newRecordOrder(): first the signal, then the defaults.
    connect(model.get(), &EditModel::loaded, this, [&] { order << (model->userId().isEmpty() ? u"loaded"_s : u"late"_s); });
    connect(model.get(), &EditModel::dataChanged, this, [&] { order << u"dataChanged"_s; });
    QVERIFY(loadAndSettle(*model, QString()));
    QCOMPARE(order, QStringList({"loaded", "dataChanged"}));
    QCOMPARE(model->userId(), u"9"_s);
    QVERIFY(model->date().isValid());
    QCOMPARE(model->workOrderId(), QString());
    // The multi-point items have a single half, so only the flag and its comment are checked here,
    // and each flag must start as false.
    for (const char *item : MultipointVehicleInspectionModel::kItems) {
        QVERIFY2(model->metaObject()->indexOfProperty(item) >= 0, item);
        QVERIFY2(model->metaObject()->indexOfProperty(QByteArray(item) + "Comment") >= 0, item);
        QVERIFY2(!model->property(item).toBool(), item);
    }
    // The multi-point keys of these items differ from the vehicle inspection's.
    for (const char *item : {"coolantOilLeaks", "clearanceLight", "backUpLights", "acHeaterDefroster"})
        QVERIFY2(model->metaObject()->indexOfProperty(item) >= 0, item);
    QCOMPARE(requests(u"multipoint-inspections"_s), QStringList());
}

void TestVehicleInspectionModel::multipointLoadAndSave()
{
    // Customer 0 means none: it reads as an empty string after the load and is saved as null.
    const QString id = create("multipoint-inspections", {{"userId", 4}, {"truckId", 2}, {"customerId", 0},
                                                         {"miles", 1500}, {"nextPm", 9000},
                                                         {"steerTiresThreadRh", "12/32"}, {"glass", true},
                                                         {"glassComment", "chip"}});
    // The link is stored on the work order, not on the inspection. The editor can only learn the
    // work order's id from the relations it asks for when loading.
    const StandInServer::Reply order = server->callJson("POST", u"work-orders"_s, {{"multipointInspectionId", id.toInt()}}, admin());
    const QString workOrder = QString::number(order.object().value("id").toInteger());
    server->clearJournal();

    auto model = multipoint();
    QVERIFY(loadAndSettle(*model, id));
    QVERIFY2(model->errorText().isEmpty(), qPrintable(model->errorText()));
    QCOMPARE(requests(u"multipoint-inspections/"_s + id).first(),
             u"GET multipoint-inspections/%1?relations={\"workOrders\":true}&mergeRelations=true"_s.arg(id));
    QCOMPARE(model->workOrderId(), workOrder);
    QCOMPARE(model->userId(), u"4"_s);
    QCOMPARE(model->truckId(), u"2"_s);
    QCOMPARE(model->customerId(), QString());
    QCOMPARE(model->miles(), 1500);
    QCOMPARE(model->nextPm(), 9000);
    QCOMPARE(model->steerTiresThreadRh(), u"12/32"_s);
    QCOMPARE(model->property("glass").toBool(), true);
    QCOMPARE(model->property("glassComment").toString(), u"chip"_s);
    QCOMPARE(model->photosModel()->property("path").toString(), u"multipoint-inspections/%1/photos"_s.arg(id));

    server->clearJournal();
    model->setMiles(1600);
    bool success = false;
    QVERIFY(saveAndWait(*model, &success));
    QVERIFY2(success, qPrintable(model->errorText()));
    const QJsonObject body = StandInServer::bodyOf(server->journal(u"multipoint-inspections/"_s + id, "PUT").first());
    // There are 9 single fields, plus a flag and a comment for each item. The work order is not
    // among them: it is read with the record but not written back.
    QCOMPARE(body.size(), 9 + 2 * MultipointVehicleInspectionModel::kItemCount);
    QVERIFY(!body.contains("workOrderId"));
    QCOMPARE(body.value("miles"), QJsonValue(1600));
    QCOMPARE(body.value("customerId"), QJsonValue(QJsonValue::Null));
    // The stored record has no trailer, and an id that is absent is sent as null, just like the
    // customer 0 above.
    QCOMPARE(body.value("trailerId"), QJsonValue(QJsonValue::Null));
    QCOMPARE(body.value("glass"), QJsonValue(true));

    // A new record: POST, the reply's id binds the photos.
    auto fresh = multipoint();
    QVERIFY(loadAndSettle(*fresh, QString()));
    fresh->setMiles(3);
    QVERIFY(saveAndWait(*fresh, &success));
    QVERIFY(success);
    QVERIFY(!fresh->isNew());
    QCOMPARE(fresh->photosModel()->property("path").toString(), u"multipoint-inspections/%1/photos"_s.arg(fresh->itemId()));
}

void TestVehicleInspectionModel::multipointFailures()
{
    auto model = multipoint();
    // The scripted reply succeeds but carries an empty object. The editor must treat that as a
    // missing record, not as one with default values.
    server->script("GET", u"multipoint-inspections/424242"_s, {QJsonObject{{"status", 200}, {"body", QJsonObject{}}}});
    QVERIFY(loadAndSettle(*model, u"424242"_s));
    QCOMPARE(model->errorText(), u"Not found!"_s);
    QCOMPARE(model->miles(), 0);

    // Counters without "photos" set the photos counter to 0.
    const QString id = create("multipoint-inspections", {{"miles", 1}});
    server->script("GET", u"multipoint-inspections/%1/counters"_s.arg(id), {QJsonObject{{"status", 200}, {"body", QJsonObject{}}}});
    auto other = multipoint();
    // The counter starts at 5 so that the change to 0 is visible; from 0 the check would pass even
    // if the reply were ignored.
    other->photosModel()->setTotalCount(5);
    QVERIFY(loadAndSettle(*other, id));
    // The counters reply may come after the load has settled, so the comparison waits for it.
    QTRY_COMPARE(other->photosModel()->property("totalCount").toInt(), 0);
}

// Provides main(). The .moc file has to be included below because the class with Q_OBJECT is
// declared in this source file and not in a header.
QTEST_MAIN(TestVehicleInspectionModel)
#include "tst_vehicleinspectionmodel.moc"
