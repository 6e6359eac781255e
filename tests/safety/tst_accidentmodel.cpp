// The accident editor against the stand-in: what a reply sets, what a save sends,
// the rules between towing, PADA and the injury kinds, the order information, the
// claim links with the reloads they cause, and the counters.
#include "../network/networkfixture.h"
#include "core/settings/configurationmanager.h"
#include "editmodelwaits.h"
#include "gui/models/edit/editfieldsmodel.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/pickers/multicomboboxmodel.h"
#include "gui/models/safety/accidentmodel.h"
#include "gui/models/tables/tablemodel.h"
#include "gui/tools/catalogues/editfactory.h"
#include "temporaryhome.h"
#include "testwaits.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

#include <memory>

using Status = AccidentModel::Status;

// One home, server and signed-in session serve the whole run, so records saved by one test are
// still there for the next. Qt Test runs the private slots in declaration order and calls init()
// before each data row. A test that depends on demo contents must call reset() itself, as
// claimLinks() and counters() do.
class TestAccidentModel : public QObject
{
    Q_OBJECT

    std::unique_ptr<TemporaryHome> home;
    // Members are destroyed in reverse order: the session goes first, then the server it was made
    // from, then the home. Keep this order when adding members.
    std::unique_ptr<StandInServer> server;
    std::unique_ptr<ClientSession> session;

    // A fresh editor as the editor catalogue makes it.
    static std::unique_ptr<AccidentModel> editor()
    {
        // The factory returns a general type, so the cast gives null when it makes something other
        // than an AccidentModel; newRecordDefaults() checks for that. The caller owns the result.
        return std::unique_ptr<AccidentModel>(qobject_cast<AccidentModel *>(EditFactory::model(QStringLiteral("accidents"))));
    }
    static QList<int> checkedKinds(const AccidentModel &model)
    {
        // The kinds are the picker's integer values: 0 human fatality, 1 bodily injury, 2 tow-away
        // accident, as the saveBody() rows show. Callers compare the list as a whole, so order
        // counts as well as content.
        QList<int> kinds;
        for (const QVariant &value : model.injuryModel()->checkedValues())
            kinds.append(value.toInt());
        return kinds;
    }
    // The method and path (with its query) of each request since the journal was cleared.
    QStringList requests(const QString &pathPart) const
    {
        QStringList list;
        for (const QJsonValue &entry : server->journal(pathPart)) {
            const QJsonObject object = entry.toObject();
            QString path = object.value("path").toString();
            // Everything up to and including the eight characters of "api/app/" is cut off, so a
            // path ending in "api/app/accidents/5" is listed as "accidents/5". A path without that
            // root stays whole.
            const qsizetype root = path.indexOf(u"api/app/");
            if (root >= 0)
                path = path.mid(root + 8);
            QString line = object.value("method").toString() + u' ' + path;
            // The query is added only when there is one, so a plain load reads "GET accidents/7"
            // while a narrowed counter request reads "GET accidents/4/counters?tabs=claims".
            const QString query = object.value("query").toString();
            if (!query.isEmpty())
                line += u'?' + query;
            list.append(line);
        }
        return list;
    }

private slots:
    void initTestCase();
    void init();
    void newRecordDefaults();
    void pickers();
    void readReply_data();
    void readReply();
    void loadFailures_data();
    void loadFailures();
    void saveBody_data();
    void saveBody();
    void saveThenUpdate();
    void dependentProperties_data();
    void dependentProperties();
    void orderInformation_data();
    void orderInformation();
    void claimLinks_data();
    void claimLinks();
    void claimLinkFailure();
    void invalidIdsSendNothing_data();
    void invalidIdsSendNothing();
    void counters_data();
    void counters();
};

// Runs once before the tests. A failed check here makes Qt Test skip the test functions, so a
// server that did not start is reported once with its own error text.
void TestAccidentModel::initTestCase()
{
    home = std::make_unique<TemporaryHome>();
    server = std::make_unique<StandInServer>();
    QVERIFY2(server->isRunning(), qPrintable(server->errorString()));
    prepareClientFor(*server);
    session = std::make_unique<ClientSession>(*server);
    QVERIFY(session->signIn(*server));
    // The date rows rest on this zone: Chicago is five hours behind UTC in May and six in January,
    // which gives the -05:00 read in readReply_data() and the -06:00 sent in saveBody_data().
    ConfigurationManager::instance().setServerValue(ConfigurationManager::TimeZone, QStringLiteral("America/Chicago"));
}

// Scripted answers and journal entries must not leak from one row to the next, because many checks
// count requests exactly. Stored records are not touched here.
void TestAccidentModel::init()
{
    server->clearScripts();
    server->clearJournal();
}

void TestAccidentModel::newRecordDefaults()
{
    // Set before the editor is made, because the default company comes from this setting. The
    // number 12 must come out as the text "12", the form in which the model keeps its ids.
    ConfigurationManager::instance().setServerValue(ConfigurationManager::CompanyID, 12);
    auto model = editor();
    QVERIFY(model);
    QCOMPARE(model->viewSource(), QStringLiteral("qrc:///qml/pages/edit/AccidentPage.qml"));
    // An empty id means a new record. It still has to go through the load, after which the editor
    // may be saved.
    QVERIFY(loadAndSettle(*model, QString()));
    QVERIFY(model->isNew());
    QCOMPARE(model->status(), Status::Open);
    // No injury kind is checked yet, so nothing forces PADA and its switch is free.
    QCOMPARE(model->padaEnabled(), true);
    QCOMPARE(model->companyId(), QStringLiteral("12"));
    for (const char *id : {"locationId", "truckId", "trailerId", "driverId", "claimantId", "orderId", "padaCompanyId",
                           "towingLocationId"})
        QVERIFY2(model->property(id).toString().isEmpty(), id);
    for (const char *flag : {"towing", "loses", "cargoDamage", "policeCalled", "citation", "witnesses",
                             "otherPassengers", "pada", "injury", "dotRecordable"})
        QVERIFY2(!model->property(flag).toBool(), flag);
    // A new record loads nothing: not even counters.
    QCOMPARE(requests(QStringLiteral("accidents")), QStringList());

    // A company of 0 stands for none and must give an empty id, not "0". This editor is never
    // loaded, so the default has to be there without a load. The setting stays at 0 for the tests
    // that follow.
    ConfigurationManager::instance().setServerValue(ConfigurationManager::CompanyID, 0);
    QCOMPARE(editor()->companyId(), QString());

    // Eighteen customisable fields, each one the user may hide and require.
    const EditFieldsModel *fields = model->fieldsModel();
    QCOMPARE(fields->rowCount(), 18);
    QCOMPARE(fields->index(0).data(EditFieldsModel::TextRole).toString(), QStringLiteral("File #"));
    QCOMPARE(fields->index(17).data(EditFieldsModel::TextRole).toString(), QStringLiteral("Description"));
    for (int row = 0; row < fields->rowCount(); ++row) {
        QVERIFY(fields->index(row).data(EditFieldsModel::EditableVisibleRole).toBool());
        QVERIFY(fields->index(row).data(EditFieldsModel::EditableRequiredRole).toBool());
    }
}

void TestAccidentModel::pickers()
{
    auto model = editor();
    // The testers check the models' structure when attached and again on their change signals.
    // Declared after the editor, they are destroyed before the models they watch.
    QAbstractItemModelTester statusTester(model->statusModel());
    QAbstractItemModelTester injuryTester(model->injuryModel());
    // Listed Open, Close, Pending; valued in the enumeration's own order.
    QStringList texts;
    QList<int> values;
    for (int row = 0; row < model->statusModel()->rowCount(); ++row) {
        const QModelIndex index = model->statusModel()->index(row, 0);
        texts.append(index.data(ComboBoxListModel::TextRole).toString());
        values.append(index.data(ComboBoxListModel::ValueRole).toInt());
    }
    QCOMPARE(texts, QStringList({"Open", "Close", "Pending"}));
    // Row and value differ: row 1 shows Close with value 2, and row 2 shows Pending with value 1.
    // Code that takes the row for the status would swap these two.
    QCOMPARE(values, QList<int>({0, 2, 1}));
    QCOMPARE(model->injuryModel()->rowCount(), 3);
    QCOMPARE(model->injuryModel()->index(1, 0).data(MultiComboBoxModel::NameRole).toString(), QStringLiteral("Bodily Injury"));
    // The claims list of the accident.
    QCOMPARE(model->claimsModel()->tableName(), QStringLiteral("claims"));
    QCOMPARE(model->claimsModel()->limitCount(), 25);
}

void TestAccidentModel::readReply_data()
{
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<QVariantMap>("expected"); // property -> value
    QTest::addColumn<QList<int>>("kinds");     // checked injury kinds

    const QJsonObject base{{"id", 5}, {"caseNumber", "F-1"}, {"status", "Pending"}};
    // Lays the given keys over a copy of the base reply; a key already there is replaced. For
    // example, with({{"status", "pending"}}) keeps id 5 and case number F-1 and changes the status
    // alone.
    const auto with = [&base](const QJsonObject &more) {
        QJsonObject reply = base;
        for (auto it = more.constBegin(); it != more.constEnd(); ++it)
            reply.insert(it.key(), it.value());
        return reply;
    };
    QTest::newRow("status key") << with({}) << QVariantMap{{"status", int(Status::Pending)}, {"caseNumber", "F-1"}}
                                << QList<int>{};
    // Status keys are matched with their exact case. An unmatched key gives -1 rather than falling
    // back to Open, so an unknown status is not mistaken for a real one.
    QTest::newRow("status in another case") << with({{"status", "pending"}}) << QVariantMap{{"status", -1}} << QList<int>{};
    QTest::newRow("status not a key") << with({{"status", "Closed"}}) << QVariantMap{{"status", -1}} << QList<int>{};
    // An id counts when it is a positive number, sent as a number or as text: 7 and "7" both
    // become "7". Zero, null, "x" and -4 all become empty, which is the single form of "not set"
    // in the model.
    QTest::newRow("ids as numbers, zero, null, text") << with({{"truckId", 7}, {"trailerId", 0}, {"driverId", QJsonValue::Null},
                                                               {"locationId", "7"}, {"claimantId", "x"}, {"companyId", -4},
                                                               {"orderId", 31}})
                                                      << QVariantMap{{"truckId", "7"}, {"trailerId", ""}, {"driverId", ""},
                                                                     {"locationId", "7"}, {"claimantId", ""},
                                                                     {"companyId", ""}, {"orderId", "31"}}
                                                      << QList<int>{};
    // A reply may carry a place whose switch is off. The load drops that place: facility 9 goes
    // because pada is false, while location 4 stays because towing is true. The next row turns
    // this round.
    QTest::newRow("facility only with pada") << with({{"pada", false}, {"padaCompanyId", 9}, {"towing", true},
                                                      {"towingLocationId", 4}})
                                             << QVariantMap{{"pada", false}, {"padaCompanyId", ""}, {"towing", true},
                                                            {"towingLocationId", "4"}}
                                             << QList<int>{};
    QTest::newRow("towing location only with towing") << with({{"pada", true}, {"padaCompanyId", 9}, {"towing", false},
                                                                {"towingLocationId", 4}})
                                                       << QVariantMap{{"pada", true}, {"padaCompanyId", "9"},
                                                                      {"towing", false}, {"towingLocationId", ""}}
                                                       << QList<int>{};
    // The reply has no pada key, yet PADA ends up true and locked, because bodily injury (kind 1)
    // forces it. The tow-away kind is checked beside it and does not lift the lock.
    QTest::newRow("injury kinds") << with({{"injury", true}, {"bodilyInjury", true}, {"towAwayAccident", true}})
                                  << QVariantMap{{"injury", true}, {"pada", true}, {"padaEnabled", false}}
                                  << QList<int>{1, 2};
    // A missing injury key reads as false, but the checked kind survives and still forces PADA.
    // Loading therefore does not apply the rule of the injury setter, which unchecks the kinds
    // when injury is turned off.
    QTest::newRow("injury key missing") << with({{"humanFatality", true}})
                                        << QVariantMap{{"injury", false}, {"pada", true}, {"padaEnabled", false}}
                                        << QList<int>{0};
    // The offset -05:00 is Chicago's own in May, so the wall clock stays 13:45. Text that is no
    // date gives an invalid QDateTime and does not fail the load.
    QTest::newRow("values and dates") << with({{"damagesCost", 1520.75}, {"dateOfLost", "2024-05-02T13:45:00.000-05:00"},
                                               {"insuranceReportedDate", "not a date"}, {"citation", true},
                                               {"dotRecordable", true}, {"description", "Rear-ended"}})
                                      << QVariantMap{{"damagesCost", 1520.75}, {"citation", true}, {"dotRecordable", true},
                                                     {"description", "Rear-ended"},
                                                     {"dateOfLost", QDateTime(QDate(2024, 5, 2), QTime(13, 45))},
                                                     {"insuranceReportedDate", QDateTime()}}
                                      << QList<int>{};
}

void TestAccidentModel::readReply()
{
    QFETCH(QJsonObject, reply);
    QFETCH(QVariantMap, expected);
    QFETCH(QList<int>, kinds);

    // Scripted before the load starts, so the editor's request for record 5 meets this reply and
    // not a stored record.
    server->script("GET", QStringLiteral("accidents/5"), {answer(200, reply)});
    auto model = editor();
    QSignalSpy loaded(model.get(), &EditModel::loaded);
    QVERIFY(loadAndSettle(*model, QStringLiteral("5")));
    QCOMPARE(loaded.size(), 1);
    QCOMPARE(model->errorText(), QString());
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it) {
        QVariant value = model->property(it.key().toLatin1());
        // The rows write the status as a plain int, so it is taken through the typed getter and
        // converted instead of being compared as an enum inside a QVariant.
        if (it.key() == QLatin1String("status"))
            value = int(model->status());
        // Comparing whole QDateTime values would compare instants, and the expected ones are in
        // the zone of the machine running the test. Date, time and validity are compared apart, so
        // the result does not depend on that zone.
        if (it.key() == QLatin1String("dateOfLost") || it.key() == QLatin1String("insuranceReportedDate")) {
            // The wall clock of the configured zone.
            QCOMPARE(value.toDateTime().date(), it.value().toDateTime().date());
            QCOMPARE(value.toDateTime().time(), it.value().toDateTime().time());
            QCOMPARE(value.toDateTime().isValid(), it.value().toDateTime().isValid());
            continue;
        }
        QVERIFY2(value == it.value(), qPrintable(it.key() + QStringLiteral("=") + value.toString()));
    }
    QCOMPARE(checkedKinds(*model), kinds);
}

void TestAccidentModel::loadFailures_data()
{
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<QString>("error");

    // Success with an empty object also means that the record does not exist, so the HTTP status
    // alone does not decide whether a load worked.
    QTest::newRow("no record") << answer(200, QJsonObject()) << QStringLiteral("Not found!");
    // When the server explains a failure, its message is shown word for word instead of a general
    // text.
    QTest::newRow("server error") << answer(404, QJsonObject{{"message", "There is no record 5"}})
                                  << QStringLiteral("There is no record 5");
}

void TestAccidentModel::loadFailures()
{
    // From here on the name means the fetched column and hides the helper function that builds
    // answers, so {answer} below is a list holding that one scripted reply.
    QFETCH(QJsonObject, answer);
    QFETCH(QString, error);

    // Its own id: requests of earlier cases for record 5 may still reach the journal.
    server->script("GET", QStringLiteral("accidents/7"), {answer});
    auto model = editor();
    QSignalSpy loaded(model.get(), &EditModel::loaded);
    QVERIFY(loadAndSettle(*model, QStringLiteral("7")));
    // The loaded signal also comes after a failed load. A listener has to look at errorText() to
    // tell the two outcomes apart.
    QCOMPARE(loaded.size(), 1);
    QCOMPARE(model->errorText(), error);
    QCOMPARE(model->caseNumber(), QString());
    // Nothing follows a failed load, and a save is refused.
    bool success = true;
    QVERIFY(saveAndWait(*model, &success));
    QVERIFY(!success);
    QCOMPARE(model->errorText(), QStringLiteral("The item was not loaded. Reload it before saving."));
    // The single GET shows that the failed load asked for no counters and that the refused save
    // sent nothing for this record.
    QCOMPARE(requests(QStringLiteral("accidents/7")), QStringList({"GET accidents/7"}));
}

void TestAccidentModel::saveBody_data()
{
    // A QVariantMap is walked in key order, not in the order a row lists its pairs. "pada" is
    // therefore written before "padaCompanyId" and "towing" before "towingLocationId", so each
    // switch is on before its place is set.
    QTest::addColumn<QVariantMap>("writes");   // property -> value, in order
    QTest::addColumn<QList<int>>("kinds");     // checked afterwards
    QTest::addColumn<QJsonObject>("expected"); // keys of the body

    // Unset values are sent, not left out: ids and dates as null, the cost as 0, text as an empty
    // string and flags as false.
    QTest::newRow("empty record") << QVariantMap() << QList<int>()
                                  << QJsonObject{{"status", "Open"}, {"truckId", QJsonValue::Null},
                                                 {"orderId", QJsonValue::Null}, {"padaCompanyId", QJsonValue::Null},
                                                 {"dateOfLost", QJsonValue::Null}, {"damagesCost", 0},
                                                 {"injury", false}, {"humanFatality", false}, {"description", ""}};
    // Ids are text in the model but numbers in the body, so "7" is sent as 7. An id of "0" counts
    // as not set and becomes null. The January time of 08:30 is sent as Chicago wall clock with
    // the winter offset.
    QTest::newRow("ids and values") << QVariantMap{{"truckId", "7"}, {"claimantId", "0"}, {"damagesCost", 99.5},
                                                   {"caseNumber", "F-9"}, {"status", int(Status::Close)},
                                                   {"dateOfLost", QDateTime(QDate(2024, 1, 15), QTime(8, 30))}}
                                    << QList<int>()
                                    << QJsonObject{{"truckId", 7}, {"claimantId", QJsonValue::Null}, {"damagesCost", 99.5},
                                                   {"caseNumber", "F-9"}, {"status", "Close"},
                                                   {"dateOfLost", "2024-01-15T08:30:00.000-06:00"}};
    // No pada value is written here. It is sent as true because human fatality (kind 0) forces it.
    QTest::newRow("injury kinds") << QVariantMap{{"injury", true}} << QList<int>{0, 2}
                                  << QJsonObject{{"injury", true}, {"humanFatality", true}, {"bodilyInjury", false},
                                                 {"towAwayAccident", true}, {"pada", true}};
    // The kind is checked after injury was written as false, and the body reports both as they
    // stand. The save does not clear kinds to fit the injury flag.
    QTest::newRow("injury sent as it is") << QVariantMap{{"injury", false}} << QList<int>{1}
                                                  << QJsonObject{{"injury", false}, {"humanFatality", false},
                                                                 {"bodilyInjury", true}, {"towAwayAccident", false}};
    QTest::newRow("towing and pada with their places") << QVariantMap{{"towing", true}, {"towingLocationId", "4"},
                                                                      {"pada", true}, {"padaCompanyId", "3"}}
                                                       << QList<int>()
                                                       << QJsonObject{{"towing", true}, {"towingLocationId", 4},
                                                                      {"pada", true}, {"padaCompanyId", 3}};
}

void TestAccidentModel::saveBody()
{
    QFETCH(QVariantMap, writes);
    QFETCH(QList<int>, kinds);
    QFETCH(QJsonObject, expected);

    // Removes any default company, so the bodies do not depend on what an earlier test configured.
    ConfigurationManager::instance().setServerValue(ConfigurationManager::CompanyID, 0);
    auto model = editor();
    QVERIFY(loadAndSettle(*model, QString()));
    // setProperty() returns false for a name that is not a declared property, so a misspelt key in
    // a row fails here instead of being skipped.
    for (auto it = writes.constBegin(); it != writes.constEnd(); ++it)
        QVERIFY(model->setProperty(it.key().toLatin1(), it.value()));
    // Kinds come after the writes, because turning injury off would uncheck them. An empty list
    // leaves the picker untouched.
    if (!kinds.isEmpty()) {
        QList<QVariant> values;
        for (const int kind : kinds)
            values.append(kind);
        model->injuryModel()->setCheckedValues(values);
    }
    bool success = false;
    QVERIFY(saveAndWait(*model, &success));
    QVERIFY2(success, qPrintable(model->errorText()));
    const QJsonArray posts = server->journal(QStringLiteral("accidents"), "POST");
    QCOMPARE(posts.size(), 1);
    const QJsonObject body = StandInServer::bodyOf(posts.first());
    // The body has the same 30 keys in every row, whatever was filled in. A field added to or
    // removed from the saved record has to be counted here too.
    QCOMPARE(body.size(), 30);
    // Only the keys a row names are compared, and types matter: 7 differs from "7", and null
    // differs from a missing key. The value is wrapped in an array for the message because a
    // QJsonDocument holds only an object or an array.
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it)
        QVERIFY2(body.value(it.key()) == it.value(),
                 qPrintable(it.key() + QStringLiteral("=") + QString::fromUtf8(QJsonDocument(QJsonArray{body.value(it.key())}).toJson())));
    // The same editor takes over the id from the reply, which turns its next save into an update;
    // saveThenUpdate() follows that path.
    QVERIFY(!model->isNew());
    QVERIFY(!model->itemId().isEmpty());
}

// Follows one editor from creation to update: the first save creates the record and gives it an
// id, and the second must send one PUT to that id and leave it unchanged.
void TestAccidentModel::saveThenUpdate()
{
    auto model = editor();
    QVERIFY(loadAndSettle(*model, QString()));
    model->setCaseNumber(QStringLiteral("F-2"));
    bool success = false;
    QVERIFY(saveAndWait(*model, &success));
    QVERIFY(success);
    const QString id = model->itemId();
    QVERIFY(!id.isEmpty());
    // The new id binds the child lists.
    QCOMPARE(model->claimsModel()->property("path").toString(), QStringLiteral("accidents/%1/claims").arg(id));
    QCOMPARE(model->filesModel()->property("path").toString(), QStringLiteral("accidents/%1/files").arg(id));
    QCOMPARE(model->photosModel()->property("path").toString(), QStringLiteral("accidents/%1/photos").arg(id));
    QCOMPARE(model->commentsModel()->property("path").toString(), QStringLiteral("accidents/%1/comments").arg(id));

    model->setCaseNumber(QStringLiteral("F-3"));
    QVERIFY(saveAndWait(*model, &success));
    QVERIFY(success);
    const QJsonArray puts = server->journal(QStringLiteral("accidents/") + id, "PUT");
    QCOMPARE(puts.size(), 1);
    QCOMPARE(StandInServer::bodyOf(puts.first()).value("caseNumber").toString(), QStringLiteral("F-3"));
    QCOMPARE(model->itemId(), id);

    // A second editor reads the record back, so the new case number must have reached the server
    // and not just stayed in the first model.
    auto again = editor();
    QVERIFY(loadAndSettle(*again, id));
    QCOMPARE(again->caseNumber(), QStringLiteral("F-3"));
    QCOMPARE(again->status(), Status::Open);
}

void TestAccidentModel::dependentProperties_data()
{
    // The signal columns count what the single watched write emits, not the setup before it.
    // dataChanged is expected only in the two rows that clear a place.
    QTest::addColumn<QList<int>>("before");     // checked first, unwatched
    QTest::addColumn<QString>("write");         // "kinds:<list>" or "<property>=<bool>"
    QTest::addColumn<bool>("pada");
    QTest::addColumn<bool>("padaEnabled");
    QTest::addColumn<int>("padaSignals");
    QTest::addColumn<int>("padaEnabledSignals");
    QTest::addColumn<int>("dataSignals");
    QTest::addColumn<bool>("placesKept");      // padaCompanyId and towingLocationId still set

    // PADA starts false and enabled. Checking kind 1 sets it to true and locks it, so each
    // property signals once; dataChanged stays silent.
    QTest::newRow("bodily injury forces pada") << QList<int>{} << "kinds:1" << true << false << 1 << 1 << 0 << true;
    QTest::newRow("human fatality forces pada") << QList<int>{} << "kinds:0" << true << false << 1 << 1 << 0 << true;
    QTest::newRow("tow-away alone leaves both") << QList<int>{} << "kinds:2" << false << true << 0 << 0 << 0 << true;
    // Unchecking the forcing kind frees the switch but does not take the tick back, so only
    // padaEnabledChanged is emitted.
    QTest::newRow("unchecked: enabled, pada kept") << QList<int>{1} << "kinds:" << true << true << 0 << 1 << 0 << true;
    QTest::newRow("no injury unchecks the kinds") << QList<int>{1} << "injury=false" << true << true << 0 << 1 << 0
                                                  << true;
    // padaEnabled describes whether the user may change the switch; the setter itself does not
    // refuse. PADA goes off although bodily injury is checked, it stays locked, and the facility
    // is cleared with one dataChanged.
    QTest::newRow("untick pada despite the injury") << QList<int>{1} << "pada=false" << false << false << 1 << 0 << 1
                                                    << false;
    QTest::newRow("untick towing") << QList<int>{} << "towing=false" << true << true << 0 << 0 << 1 << false;
}

void TestAccidentModel::dependentProperties()
{
    QFETCH(QList<int>, before);
    QFETCH(QString, write);
    QFETCH(bool, pada);
    QFETCH(bool, padaEnabled);
    QFETCH(int, padaSignals);
    QFETCH(int, padaEnabledSignals);
    QFETCH(int, dataSignals);
    QFETCH(bool, placesKept);

    auto model = editor();
    // Injury and towing must be on beforehand, otherwise "injury=false" and "towing=false" would
    // change nothing.
    model->setInjury(true);
    model->setTowing(true);
    model->setTowingLocationId(QStringLiteral("4"));
    const auto check = [&model](const QList<int> &kinds) {
        QList<QVariant> values;
        for (const int kind : kinds)
            values.append(kind);
        model->injuryModel()->setCheckedValues(values);
    };
    check(before);
    model->setPada(true);
    model->setPadaCompanyId(QStringLiteral("3"));
    // Rows that check kinds from an empty start need PADA off, or forcing it on would be no change
    // and emit no signal. Switching it off also clears the facility just set.
    if (write.startsWith(u"kinds:") && before.isEmpty())
        model->setPada(false);

    // Attached after the setup, so the counts belong to the one write below.
    QSignalSpy padaSpy(model.get(), &AccidentModel::padaChanged);
    QSignalSpy enabledSpy(model.get(), &AccidentModel::padaEnabledChanged);
    QSignalSpy dataSpy(model.get(), &EditModel::dataChanged);
    // Some rows reach this point with the facility already cleared by the setup, so "kept" means
    // unchanged from here, not equal to "3".
    const bool keepFacility = !model->padaCompanyId().isEmpty();
    if (write.startsWith(u"kinds:")) {
        QList<int> kinds;
        // mid(6) drops the prefix "kinds:". Skipping empty parts matters for a bare "kinds:": it
        // gives an empty list that unchecks everything, whereas an empty part would convert to 0
        // and check human fatality.
        for (const QString &part : write.mid(6).split(u',', Qt::SkipEmptyParts))
            kinds.append(part.toInt());
        check(kinds);
    } else {
        const QStringList parts = write.split(u'=');
        QVERIFY(model->setProperty(parts.first().toLatin1(), parts.last() == u"true"));
    }
    QCOMPARE(model->pada(), pada);
    QCOMPARE(model->padaEnabled(), padaEnabled);
    QCOMPARE(padaSpy.size(), padaSignals);
    QCOMPARE(enabledSpy.size(), padaEnabledSignals);
    QCOMPARE(dataSpy.size(), dataSignals);
    if (placesKept) {
        QCOMPARE(!model->padaCompanyId().isEmpty(), keepFacility);
        QCOMPARE(model->towingLocationId(), QStringLiteral("4"));
    } else {
        // One row clears the facility and the other the towing location, so one empty place is
        // enough.
        QVERIFY(model->padaCompanyId().isEmpty() || model->towingLocationId().isEmpty());
    }
    if (write == u"injury=false")
        QCOMPARE(checkedKinds(*model), QList<int>());
}

void TestAccidentModel::orderInformation_data()
{
    QTest::addColumn<QString>("orderId");
    QTest::addColumn<QStringList>("before");    // driver, truck, trailer, company
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("dataSignals");

    const QStringList order{"11", "22", "33", "44"};
    // Without an order there is nothing to take details from. An order id of "0" counts as none as
    // well, so both rows stay empty and silent.
    QTest::newRow("no order") << "" << QStringList{"", "", "", ""} << QStringList{"", "", "", ""} << 0;
    QTest::newRow("order 0") << "0" << QStringList{"", "", "", ""} << QStringList{"", "", "", ""} << 0;
    QTest::newRow("all set") << "9" << QStringList{"1", "2", "3", "4"} << QStringList{"1", "2", "3", "4"} << 0;
    // Only empty fields are filled, so the driver already chosen stays "1" while truck, trailer
    // and company come from the order. However many fields are filled, dataChanged is emitted
    // once.
    QTest::newRow("driver kept") << "9" << QStringList{"1", "", "", ""} << QStringList{"1", "22", "33", "44"} << 1;
    QTest::newRow("all empty") << "9" << QStringList{"", "", "", ""} << order << 1;
    QTest::newRow("company kept") << "9" << QStringList{"", "", "", "4"} << QStringList{"11", "22", "33", "4"} << 1;
}

void TestAccidentModel::orderInformation()
{
    QFETCH(QString, orderId);
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QFETCH(int, dataSignals);

    auto model = editor();
    QSignalSpy orderSpy(model.get(), &AccidentModel::orderIdChanged);
    model->setOrderId(orderId);
    // Setting an empty id on a new editor changes nothing and gives no signal. "0" differs from
    // the empty id, so it signals even though it later counts as no order.
    QCOMPARE(orderSpy.size(), orderId.isEmpty() ? 0 : 1);
    model->setDriverId(before.at(0));
    model->setTruckId(before.at(1));
    model->setTrailerId(before.at(2));
    // Written even when empty, so a default company from the settings cannot stand in for the
    // row's starting value.
    model->setCompanyId(before.at(3));
    QSignalSpy dataSpy(model.get(), &EditModel::dataChanged);
    // The arguments are driver, truck, trailer and company, in the same order as the lists of the
    // data rows.
    model->setOrderInfo(QStringLiteral("11"), QStringLiteral("22"), QStringLiteral("33"), QStringLiteral("44"));
    QCOMPARE(QStringList({model->driverId(), model->truckId(), model->trailerId(), model->companyId()}), after);
    QCOMPARE(dataSpy.size(), dataSignals);
}

void TestAccidentModel::claimLinks_data()
{
    QTest::addColumn<bool>("link");
    QTest::newRow("link") << true;
    QTest::newRow("unlink") << false;
}

void TestAccidentModel::claimLinks()
{
    QFETCH(bool, link);

    // Links made by an earlier row would still be stored, so both rows start from the demo data.
    // The session signs in again after the reset.
    server->reset();
    QVERIFY(session->signIn(*server));
    // Claim 3 belongs to the second accident in the demo; the fourth one has none.
    if (!link) {
        // The claim is linked by a direct call in an administrator's own session, so the editor
        // under test does not take part in preparing the link that it is to remove.
        const QJsonObject admin = server->signIn(QString::fromLatin1(StandInServer::kAdministrator),
                                                 server->demoPassword(), QString::fromLatin1(StandInServer::kFreightTenant));
        QCOMPARE(server->call("POST", QStringLiteral("accidents/4/claims/3"), {}, StandInServer::sessionHeaders(admin)).status,
                 200);
    }
    auto model = editor();
    QVERIFY(loadAndSettle(*model, QStringLiteral("4")));
    // Waits for the first counters to arrive. Otherwise their totalCountChanged could be taken for
    // the one that follows the change.
    QTRY_COMPARE(model->claimsModel()->totalCount(), link ? 0 : 1);
    server->clearJournal();
    QSignalSpy counted(model->claimsModel(), &TableModel::totalCountChanged);
    QSignalSpy errors(model.get(), &EditModel::error);
    if (link)
        model->addClaim(QStringLiteral("3"));
    else
        model->deleteClaim(QStringLiteral("3"));
    // The count changes only after the link was answered and the new counters came back, so this
    // one signal covers the whole chain.
    QVERIFY(counted.wait(10000));
    QCOMPARE(model->claimsModel()->totalCount(), link ? 1 : 0);
    QCOMPARE(errors.size(), 0);
    QStringList sent = requests(QStringLiteral("accidents/4"));
    // A late request of the load before the change may still reach the journal first.
    const QString changeLine = (link ? QStringLiteral("POST") : QStringLiteral("DELETE")) + QStringLiteral(" accidents/4/claims/3");
    // Drops whatever precedes the change. If the change was never sent, indexOf() gives -1, the
    // whole list is kept, and the checks below report it.
    sent = sent.mid(std::max<qsizetype>(0, sent.indexOf(changeLine)));
    // Three requests make up a change: the link or unlink itself, the claims list and the claims
    // count.
    QCOMPARE(sent.size(), 3);
    QCOMPARE(sent.at(0), (link ? QStringLiteral("POST") : QStringLiteral("DELETE")) + QStringLiteral(" accidents/4/claims/3"));
    // The list and its count are asked for together; they may arrive in either order.
    QStringList reloads = sent.mid(1);
    // Sorting gives the pair a fixed order: "claims/list" comes before "counters" because "cl"
    // sorts before "co".
    reloads.sort();
    QVERIFY2(reloads.at(0).startsWith(u"GET accidents/4/claims/list"), qPrintable(reloads.at(0)));
    // Only the claims tab is counted again after a link, unlike a load, which sends no "tabs" item
    // and so asks for every counter.
    QCOMPARE(reloads.at(1), QStringLiteral("GET accidents/4/counters?tabs=claims"));
    // The link names its claim in the path alone: no fields go with it.
    const QJsonValue change = server->journal(QStringLiteral("accidents/4/claims/3")).first();
    QCOMPARE(StandInServer::bodyOf(change), QJsonObject());
}

void TestAccidentModel::claimLinkFailure()
{
    auto model = editor();
    QVERIFY(loadAndSettle(*model, QStringLiteral("1")));
    server->clearJournal();
    QSignalSpy errors(model.get(), &EditModel::error);
    // The id is well formed, so the request is really sent and the refusal comes from the server.
    // Ids rejected before sending are covered by invalidIdsSendNothing().
    model->addClaim(QStringLiteral("999999"));
    QVERIFY(errors.wait(10000));
    QVERIFY(!errors.first().first().toString().isEmpty());
    // The error signal carries the text first and the message size second.
    QCOMPARE(errors.first().at(1).value<EditModel::MessageSize>(), EditModel::TextNormal);
    // Nothing is reloaded after a refused link: a later load's counters come alone.
    QVERIFY(loadAndSettle(*model, QStringLiteral("1")));
    // The reload's counters arrive (the first load's may still arrive late as well);
    // the claims are not listed again.
    QTRY_VERIFY(!server->journal(QStringLiteral("accidents/1/counters")).isEmpty());
    // Loading an accident asks for its counters but not for its claims list, so a list request
    // here could only come from the refused link.
    QCOMPARE(server->journal(QStringLiteral("accidents/1/claims/list")).size(), 0);
    // The refused request is sent once and not repeated.
    QCOMPARE(server->journal(QStringLiteral("accidents/1/claims/999999")).size(), 1);
}

void TestAccidentModel::invalidIdsSendNothing_data()
{
    QTest::addColumn<QString>("accident");   // "": a new record
    QTest::addColumn<QString>("claim");

    // The claim id is fine here, but an unsaved accident has no id to build the path from.
    QTest::newRow("new accident") << "" << "3";
    QTest::newRow("empty claim") << "1" << "";
    QTest::newRow("claim 0") << "1" << "0";
    // As a path segment ".." means the parent, so "accidents/1/claims/.." would name the accident
    // instead of a claim.
    QTest::newRow("claim ..") << "1" << "..";
}

void TestAccidentModel::invalidIdsSendNothing()
{
    QFETCH(QString, accident);
    QFETCH(QString, claim);

    auto model = editor();
    QVERIFY(loadAndSettle(*model, accident));
    server->clearJournal();
    // Both calls go through the same row, since linking and unlinking build the same path and must
    // reject the same ids.
    model->addClaim(claim);
    model->deleteClaim(claim);
    // Whatever they sent would have left before a later load's counters arrive.
    auto later = editor();
    QVERIFY(loadAndSettle(*later, QStringLiteral("2")));
    QTRY_COMPARE(server->journal(QStringLiteral("accidents/2/counters")).size(), 1);
    // The search is for "/claims" under any accident, so a request sent with a damaged or empty
    // accident id would be found too.
    QCOMPARE(server->journal(QStringLiteral("/claims")).size(), 0);
}

void TestAccidentModel::counters_data()
{
    QTest::addColumn<QJsonArray>("answers");   // scripted; empty: the stand-in's own
    QTest::addColumn<QList<int>>("expected");  // files, comments, claims, photos

    QTest::newRow("the stand-in's") << QJsonArray() << QList<int>{1, 2, 2, 1};
    // A tab the reply does not mention counts as 0: only "files" is given, so the result is 4, 0,
    // 0, 0.
    QTest::newRow("missing keys") << QJsonArray{answer(200, QJsonObject{{"files", 4}})} << QList<int>{4, 0, 0, 0};
    // After a failed request the totals keep the zeros of the new editor.
    QTest::newRow("failure changes nothing") << QJsonArray{answer(500, QJsonObject{{"message", "down"}})}
                                             << QList<int>{0, 0, 0, 0};
}

void TestAccidentModel::counters()
{
    QFETCH(QJsonArray, answers);
    QFETCH(QList<int>, expected);

    // Restores the demo record whose totals of 1, 2, 2 and 1 the first row expects, whatever the
    // earlier tests stored.
    server->reset();
    QVERIFY(session->signIn(*server));
    if (!answers.isEmpty())
        server->script("GET", QStringLiteral("accidents/3/counters"), answers);
    auto model = editor();
    QVERIFY(loadAndSettle(*model, QStringLiteral("3")));
    // Waits until the request is in the journal, because the counters are asked for as part of the
    // load but may be logged after it settles.
    QTRY_COMPARE(server->journal(QStringLiteral("accidents/3/counters")).size(), 1);
    // One request for every tab (no "tabs" item); replies are taken on a later pass.
    QCOMPARE(server->journal(QStringLiteral("accidents/3/counters")).first().toObject().value("query").toString(), QString());
    // One reply feeds four separate list models. They are compared together, in the order of the
    // data column, and retried until the reply has been taken in.
    QTRY_COMPARE(QList<int>({model->filesModel()->totalCount(), model->commentsModel()->totalCount(),
                             model->claimsModel()->totalCount(), model->photosModel()->totalCount()}),
                 expected);
}

// Supplies main() with an application object and its event loop, which the waits and signal spies
// need. The moc include below is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestAccidentModel)
#include "tst_accidentmodel.moc"
