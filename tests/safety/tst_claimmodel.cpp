// The claim editor and its contact editor against the stand-in: the load query,
// what a reply sets (dotted keys of the embedded driver and order and of the extra
// data), what a save sends, the type and towing rules, the order information, the
// accident links, the contact and charge deletions with their guards, and the counters.
#include "../network/networkfixture.h"
#include "core/settings/configurationmanager.h"
#include "editmodelwaits.h"
#include "gui/models/edit/editfieldsmodel.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/safety/claimcontactmodel.h"
#include "gui/models/safety/claimmodel.h"
#include "gui/models/tables/tablemodel.h"
#include "gui/tools/catalogues/editfactory.h"
#include "temporaryhome.h"
#include "testwaits.h"

#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

#include <memory>

using Status = ClaimModel::Status;
using Type = ClaimModel::Type;

class TestClaimModel : public QObject
{
    Q_OBJECT

    std::unique_ptr<TemporaryHome> home;
    std::unique_ptr<StandInServer> server;
    // Declared after the server so that it is destroyed before it: members go in reverse order,
    // and the session was built on that server.
    std::unique_ptr<ClientSession> session;

    // Builds the editor through the factory by table name, as a caller that knows just the table
    // would. The factory hands back a base pointer and the cast yields null when the name gives a
    // different model type. The returned pointer owns the model.
    template<typename Model>
    static std::unique_ptr<Model> editor(const char *table)
    {
        return std::unique_ptr<Model>(qobject_cast<Model *>(EditFactory::model(QLatin1String(table))));
    }
    static std::unique_ptr<ClaimModel> claim() { return editor<ClaimModel>("claims"); }
    static std::unique_ptr<ClaimContactModel> contact() { return editor<ClaimContactModel>("claim_contacts"); }

    // The method and path of each request since the journal was cleared.
    QStringList requests(const QString &pathPart) const
    {
        // Entries come out as "METHOD path" in the order they were sent, so one list comparison
        // checks the method, the path, the order and that there was no extra request.
        QStringList list;
        for (const QJsonValue &entry : server->journal(pathPart)) {
            const QJsonObject object = entry.toObject();
            QString path = object.value("path").toString();
            // Cuts the path after the API root, whose text is 8 characters long: a path ending in
            // "api/app/claims/4/accidents/1" becomes "claims/4/accidents/1". A path without the
            // root is kept whole.
            const qsizetype root = path.indexOf(u"api/app/");
            if (root >= 0)
                path = path.mid(root + 8);
            list.append(object.value("method").toString() + u' ' + path);
        }
        return list;
    }
    // Signs in as administrator on each call, apart from the client's session. Tests use these
    // headers to prepare or read server state directly, without going through the models under
    // test.
    QList<StandInServer::Header> adminHeaders() const
    {
        return StandInServer::sessionHeaders(server->signIn(QString::fromLatin1(StandInServer::kAdministrator),
                                                            server->demoPassword(),
                                                            QString::fromLatin1(StandInServer::kFreightTenant)));
    }
    // Waits until a later load's counters have come back: whatever the calls before
    // it sent has reached the journal by then.
    void settleWith(const QString &id)
    {
        // The caller must clear the journal first, since an older counters entry for the same id
        // would end the wait at once. A failing check here returns from this helper alone; the
        // calling test is marked as failed but runs on.
        auto later = claim();
        QVERIFY(loadAndSettle(*later, id));
        QTRY_VERIFY(!server->journal(QStringLiteral("claims/%1/counters").arg(id)).isEmpty());
    }

private slots:
    void initTestCase();
    void init();
    void newRecordDefaults();
    void loadQuery();
    void readReply_data();
    void readReply();
    void loadFailure();
    void standInRecord();
    void saveBody_data();
    void saveBody();
    void saveNewThenUpdate();
    void typeAndTowing();
    void orderInformation_data();
    void orderInformation();
    void accidentLinks_data();
    void accidentLinks();
    void childActionGuards_data();
    void childActionGuards();
    void deleteCharge();
    void deleteFailure();
    void deleteContact();
    void counters();
    void contactSaveThenUpdate();
    void contactLoad_data();
    void contactLoad();
};

void TestClaimModel::initTestCase()
{
    home = std::make_unique<TemporaryHome>();
    server = std::make_unique<StandInServer>();
    // A failure in initTestCase makes Qt Test skip the test functions, so a server that did not
    // start is reported once with its own error text.
    QVERIFY2(server->isRunning(), qPrintable(server->errorString()));
    prepareClientFor(*server);
    session = std::make_unique<ClientSession>(*server);
    QVERIFY(session->signIn(*server));
    // Fixes the offset that saved dates carry. The saveBody rows expect -06:00 for a January date,
    // which is Chicago's standard time.
    ConfigurationManager::instance().setServerValue(ConfigurationManager::TimeZone, QStringLiteral("America/Chicago"));
}

// Qt Test calls this before each test function and before each data row, so a scripted answer or
// journal entry cannot leak from one row to the next. The stored records are not touched here.
void TestClaimModel::init()
{
    server->clearScripts();
    server->clearJournal();
}

void TestClaimModel::newRecordDefaults()
{
    // Must be set before the editor is created: the last company check below reads the value
    // straight after construction, with no load in between.
    ConfigurationManager::instance().setServerValue(ConfigurationManager::CompanyID, 12);
    auto model = claim();
    QVERIFY(model);
    QCOMPARE(model->viewSource(), QStringLiteral("qrc:///qml/pages/edit/ClaimPage.qml"));
    // An empty id stands for a new record throughout these tests.
    QVERIFY(loadAndSettle(*model, QString()));
    QCOMPARE(model->status(), Status::Open);
    QCOMPARE(model->typeOfLoss(), Type::None);
    QCOMPARE(model->companyId(), QStringLiteral("12"));
    QCOMPARE(model->countCharges(), 0u);
    QVERIFY(!model->dateOfLost().isValid());
    for (const char *flag : {"payToOwner", "preventable", "towing"})
        QVERIFY2(!model->property(flag).toBool(), flag);
    // A new claim loads nothing and its lists stay unbound.
    QCOMPARE(requests(QStringLiteral("claims")), QStringList());
    for (TableModel *list : {model->accidentsModel(), model->contactsModel(), model->chargesModel(),
                             model->filesModel(), model->commentsModel(), model->photosModel()})
        QCOMPARE(list->property("path").toString(), QString());
    // A company id of 0 means no company and reads as empty text, not "0". The setting is shared
    // by the whole process, so it stays 0 for the tests that follow.
    ConfigurationManager::instance().setServerValue(ConfigurationManager::CompanyID, 0);
    QCOMPARE(claim()->companyId(), QString());

    // The pickers: the type list puts Physical Damage before Property Damage / Liability.
    const auto rows = [](QAbstractListModel *list) {
        // Joins text and value as "Close=1", so one comparison covers the row order, the shown
        // text and the stored number. The order matters for the types, where value 3 is listed
        // before value 2.
        QStringList texts;
        for (int row = 0; row < list->rowCount(); ++row) {
            const QModelIndex index = list->index(row, 0);
            texts.append(index.data(ComboBoxListModel::TextRole).toString() + u'='
                         + index.data(ComboBoxListModel::ValueRole).toString());
        }
        return texts;
    };
    QCOMPARE(rows(model->statusModel()), QStringList({"Open=0", "Close=1", "Pending=2"}));
    QCOMPARE(rows(model->typeModel()), QStringList({" =0", "Cargo Claim=1", "Physical Damage=3",
                                                    "Property Damage / Liability=2", "Occupational=4"}));
    // Type 0 is a real choice shown as a single space, while -1, the value for an unknown key, has
    // no text at all. The two must not be mixed up.
    QCOMPARE(ClaimModel::typeText(0), QStringLiteral(" "));
    QCOMPARE(ClaimModel::typeText(-1), QString());
    QCOMPARE(ClaimModel::statusText(-1), QString());

    // The list tables by their names, as the column options and rights know them.
    QCOMPARE(model->accidentsModel()->tableName(), QStringLiteral("accidents"));
    QCOMPARE(model->contactsModel()->tableName(), QStringLiteral("claim_contacts"));
    QCOMPARE(model->chargesModel()->tableName(), QStringLiteral("driver_charges"));

    // Broker and Invoice Number: only their visibility is the user's to change.
    const EditFieldsModel *fields = model->fieldsModel();
    // The exact number of fields. A field added to or taken from the editor has to be reflected
    // here.
    QCOMPARE(fields->rowCount(), 24);
    for (int row = 0; row < fields->rowCount(); ++row) {
        const QModelIndex index = fields->index(row);
        const QString title = index.data(EditFieldsModel::TextRole).toString();
        QVERIFY(index.data(EditFieldsModel::EditableVisibleRole).toBool());
        // The expected flag is worked out from the title: false for the two named fields and true
        // for the others. Those two values come from the order and are left out of the saved body,
        // so the user cannot make them required.
        QCOMPARE(index.data(EditFieldsModel::EditableRequiredRole).toBool(),
                 title != QLatin1String("Broker") && title != QLatin1String("Invoice Number"));
    }
}

void TestClaimModel::loadQuery()
{
    auto model = claim();
    QVERIFY(loadAndSettle(*model, QStringLiteral("1")));
    // The path part also matches requests below the record, such as claims/1/counters. The
    // record's own request is taken as the first one.
    const QJsonArray gets = server->journal(QStringLiteral("claims/1"), "GET");
    QVERIFY(!gets.isEmpty());
    const QUrlQuery query(gets.first().toObject().value("query").toString());
    // queryItems() keeps the order of the parameters, so the order is checked too. Full decoding
    // lets the expected relations be written as plain JSON instead of percent escapes.
    QCOMPARE(query.queryItems(QUrl::FullyDecoded),
             (QList<std::pair<QString, QString>>{{"relations", R"({"driver":true,"order":true})"},
                                                 {"mergeRelations", "true"},
                                                 {"extraData", "true"}}));
}

void TestClaimModel::readReply_data()
{
    QTest::addColumn<QJsonObject>("reply");
    // Names just the properties a row cares about; the others are not compared for that row.
    QTest::addColumn<QVariantMap>("expected"); // property -> value

    // The type here is deliberately a real one, because amounts are dropped when the type is None.
    // Rows about amounts rely on it.
    const QJsonObject base{{"id", 5}, {"caseNumber", "C-1"}, {"status", "Close"}, {"type", "Cargo"}};
    // Lays a row's keys over the base reply. insert() replaces an existing key, so a row giving
    // "type" as "None" overrides the base's "Cargo".
    const auto with = [&base](const QJsonObject &more) {
        QJsonObject reply = base;
        for (auto it = more.constBegin(); it != more.constEnd(); ++it)
            reply.insert(it.key(), it.value());
        return reply;
    };
    QTest::newRow("keys of status and type") << with({}) << QVariantMap{{"status", 1}, {"typeOfLoss", 1}};
    // Keys are matched exactly, including case: "cargo" is not "Cargo" and gives -1. An unknown
    // type is still not None, so the amount of 5 is read.
    QTest::newRow("unknown status and type") << with({{"status", "Closed"}, {"type", "cargo"}, {"amount", 5}})
                                             << QVariantMap{{"status", -1}, {"typeOfLoss", -1}, {"amountPaid", 5.0}};
    // Values lifted from nested objects: driver.extraData.hasOwner gives payToOwner,
    // order.billCustomerId gives broker as the text "31", and extraData.countCharges gives the
    // count.
    QTest::newRow("embedded driver and order, extra data")
        << with({{"driver", QJsonObject{{"id", 4}, {"extraData", QJsonObject{{"hasOwner", true}}}}},
                 {"order", QJsonObject{{"invoiceNumber", "INV-7"}, {"billCustomerId", 31}}},
                 {"extraData", QJsonObject{{"countCharges", 3}}}})
        << QVariantMap{{"payToOwner", true}, {"invoiceNumber", "INV-7"}, {"broker", "31"}, {"countCharges", 3u}};
    // A bill-to id of 0 counts as no broker, and a driver without extra data gives false for
    // payToOwner.
    QTest::newRow("broker 0, owner missing") << with({{"order", QJsonObject{{"billCustomerId", 0}}},
                                                      {"driver", QJsonObject{{"id", 4}}}})
                                             << QVariantMap{{"broker", ""}, {"payToOwner", false}, {"invoiceNumber", ""}};
    QTest::newRow("charge count as text") << with({{"extraData", QJsonObject{{"countCharges", "3"}}}})
                                          << QVariantMap{{"countCharges", 0u}};
    // The property is unsigned, so a plain conversion of -2 would become a number above four
    // billion. The count falls back to 0 instead.
    QTest::newRow("charge count negative") << with({{"extraData", QJsonObject{{"countCharges", -2}}}})
                                           << QVariantMap{{"countCharges", 0u}};
    QTest::newRow("charge count missing") << with({{"extraData", QJsonObject{}}}) << QVariantMap{{"countCharges", 0u}};
    // Ids are held as text and must be positive numbers: 7 becomes "7" and "12" stays, while 0, a
    // missing key and "x" all become empty.
    QTest::newRow("ids as numbers, zero, missing")
        << with({{"truckId", 7}, {"trailerId", 0}, {"coordinatorId", "12"}, {"orderId", 31}, {"claimantId", "x"}})
        << QVariantMap{{"truckId", "7"}, {"trailerId", ""}, {"driverId", ""}, {"coordinatorId", "12"},
                       {"orderId", "31"}, {"claimantId", ""}};
    // The reply's names differ from the properties: "amount" fills amountPaid, and
    // "amountPaidByOo" fills amountPaidByOO. A different number for each key makes a swapped pair
    // show up.
    QTest::newRow("amounts read with a type")
        << with({{"amount", 100.5}, {"amountClaimed", 200}, {"amountPaidByOo", 1}, {"amountPaidByIc", 2},
                 {"amountPaidByAp", 3}, {"amountDeclined", 4}, {"amountSalvaged", 5}, {"amountSubrogated", 6}})
        << QVariantMap{{"amountPaid", 100.5}, {"amountClaimed", 200.0}, {"amountPaidByOO", 1.0},
                       {"amountPaidByIC", 2.0}, {"amountPaidByAP", 3.0}, {"amountDeclined", 4.0},
                       {"amountSalvaged", 5.0}, {"amountSubrogated", 6.0}};
    // The same rule that setting the type to None follows: without a type there are no amounts, so
    // the 100.5 and the 6 in the reply are ignored.
    QTest::newRow("amounts not read without a type")
        << with({{"type", "None"}, {"amount", 100.5}, {"amountSubrogated", 6}})
        << QVariantMap{{"typeOfLoss", 0}, {"amountPaid", 0.0}, {"amountSubrogated", 0.0}};
    // The ids 8 and 9 are in the reply but are ignored while the towing flag is false, matching
    // what setTowing(false) does in the editor.
    QTest::newRow("towing ids only with towing")
        << with({{"towing", false}, {"towingCompanyId", 8}, {"towingLocationId", 9}})
        << QVariantMap{{"towing", false}, {"towingCompanyId", ""}, {"towingLocationId", ""}};
    QTest::newRow("towing ids with towing") << with({{"towing", true}, {"towingCompanyId", 8}, {"towingLocationId", 9}})
                                            << QVariantMap{{"towing", true}, {"towingCompanyId", "8"},
                                                           {"towingLocationId", "9"}};
    QTest::newRow("texts") << with({{"fileNumber", "3P-1"}, {"checkNumber", "CK 9"}, {"description", "Dented"},
                                    {"preventable", true}})
                           << QVariantMap{{"fileNumber", "3P-1"}, {"checkNumber", "CK 9"}, {"description", "Dented"},
                                          {"preventable", true}, {"caseNumber", "C-1"}};
}

void TestClaimModel::readReply()
{
    QFETCH(QJsonObject, reply);
    QFETCH(QVariantMap, expected);

    server->script("GET", QStringLiteral("claims/5"), {answer(200, reply)});
    auto model = claim();
    // Both spies are attached before the load because they must catch the signals it sends.
    QSignalSpy loaded(model.get(), &EditModel::loaded);
    QSignalSpy counted(model.get(), &ClaimModel::countChargesChanged);
    QVERIFY(loadAndSettle(*model, QStringLiteral("5")));
    QCOMPARE(loaded.size(), 1);
    QCOMPARE(model->errorText(), QString());
    // Holds for the rows with a count of 0 too, so a load announces the count even when its value
    // equals the initial one.
    QVERIFY(counted.size() >= 1);
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it) {
        QVariant value = model->property(it.key().toLatin1());
        // The expected map holds plain numbers for the two enums, so their values are read through
        // the getters and cast to int before comparing.
        if (it.key() == QLatin1String("status"))
            value = int(model->status());
        if (it.key() == QLatin1String("typeOfLoss"))
            value = int(model->typeOfLoss());
        QVERIFY2(value == it.value(), qPrintable(it.key() + QStringLiteral("=") + value.toString()));
    }
}

void TestClaimModel::loadFailure()
{
    // A successful status with an empty object means there is no such record. The load still
    // settles, so a finished wait says nothing about success; the error text does.
    server->script("GET", QStringLiteral("claims/5"), {answer(200, QJsonObject())});
    auto model = claim();
    QVERIFY(loadAndSettle(*model, QStringLiteral("5")));
    QCOMPARE(model->errorText(), QStringLiteral("Not found!"));
    QCOMPARE(model->caseNumber(), QString());
}

void TestClaimModel::standInRecord()
{
    // The values checked below belong to the demo records in their starting state. Each reset in
    // this class is followed by a new sign-in before anything is loaded.
    server->reset();
    QVERIFY(session->signIn(*server));
    // The first demo claim has one driver charge and names the company; its order
    // gives the invoice number and the bill-to customer.
    const StandInServer::Reply stored = server->call(
        "GET", QStringLiteral("claims/1?relations=") + QString::fromLatin1(QUrl::toPercentEncoding(R"({"order":true})")) + QStringLiteral("&mergeRelations=true"),
        {}, adminHeaders());
    QCOMPARE(stored.status, 200);
    const QJsonObject order = stored.object().value("order").toObject();
    auto model = claim();
    QVERIFY(loadAndSettle(*model, QStringLiteral("1")));
    QCOMPARE(model->errorText(), QString());
    QCOMPARE(model->countCharges(), 1u);
    QCOMPARE(model->invoiceNumber(), order.value("invoiceNumber").toString());
    // toInteger() gives 0 when the key is missing, so a missing and a zero customer both lead to
    // an empty broker here, the same rule as in the editor.
    const qint64 broker = order.value("billCustomerId").toInteger();
    QCOMPARE(model->broker(), broker > 0 ? QString::number(broker) : QString());
    QVERIFY(!model->driverId().isEmpty());
    QVERIFY(!model->companyId().isEmpty());
    QCOMPARE(model->typeOfLoss(), Type::Cargo);
}

void TestClaimModel::saveBody_data()
{
    // A QVariantMap is walked in key order, whatever order a row lists its entries in. The amounts
    // are thus written before typeOfLoss, while the type is still None, and must survive; towing
    // comes before towingCompanyId, which is cleared when towing is switched off.
    QTest::addColumn<QVariantMap>("writes");   // property -> value, in order
    QTest::addColumn<QJsonObject>("expected"); // keys of the body

    // Unset ids and dates go out as null, amounts as 0 and texts as an empty string. Status and
    // type are sent as key names, not as their numbers.
    QTest::newRow("empty record") << QVariantMap()
                                  << QJsonObject{{"status", "Open"}, {"type", "None"}, {"orderId", QJsonValue::Null},
                                                 {"towingCompanyId", QJsonValue::Null}, {"dateOfLost", QJsonValue::Null},
                                                 {"amount", 0}, {"towing", false}, {"description", ""}};
    // The type written is PhysicalDamage, so its key is what the body must hold. The truck "7" is
    // sent as the number 7, the coordinator "0" as null, and 08:30 on 15 January 2024 carries the
    // offset of the configured time zone.
    QTest::newRow("closed cargo claim")
        << QVariantMap{{"status", int(Status::Close)}, {"typeOfLoss", int(Type::PhysicalDamage)}, {"amountPaid", 10.5},
                       {"amountPaidByOO", 1.25}, {"amountPaidByIC", 2}, {"amountPaidByAP", 3}, {"truckId", "7"},
                       {"coordinatorId", "0"}, {"caseNumber", "C-9"},
                       {"dateOfLost", QDateTime(QDate(2024, 1, 15), QTime(8, 30))}}
        << QJsonObject{{"status", "Close"}, {"type", "PhysicalDamage"}, {"amount", 10.5}, {"amountPaidByOo", 1.25},
                       {"amountPaidByIc", 2}, {"amountPaidByAp", 3}, {"truckId", 7}, {"coordinatorId", QJsonValue::Null},
                       {"caseNumber", "C-9"}, {"dateOfLost", "2024-01-15T08:30:00.000-06:00"}};
    // What the order and the driver give is shown, never sent.
    QTest::newRow("read-only values stay out")
        << QVariantMap{{"invoiceNumber", "INV-1"}, {"broker", "5"}, {"payToOwner", true}, {"countCharges", 2u},
                       {"towing", true}, {"towingCompanyId", "3"}}
        << QJsonObject{{"towing", true}, {"towingCompanyId", 3}, {"towingLocationId", QJsonValue::Null}};
}

void TestClaimModel::saveBody()
{
    QFETCH(QVariantMap, writes);
    QFETCH(QJsonObject, expected);

    // No company is preset, so the new record starts without one whatever an earlier test left in
    // the shared setting.
    ConfigurationManager::instance().setServerValue(ConfigurationManager::CompanyID, 0);
    auto model = claim();
    QVERIFY(loadAndSettle(*model, QString()));
    for (auto it = writes.constBegin(); it != writes.constEnd(); ++it) {
        QVariant value = it.value();
        if (it.key() == QLatin1String("status"))
            value = QVariant::fromValue(Status(value.toInt()));
        if (it.key() == QLatin1String("typeOfLoss"))
            value = QVariant::fromValue(Type(value.toInt()));
        // setProperty() returns false for a name that is not a declared property or for a value
        // that does not convert, so a mistyped row fails here and not later in the body.
        QVERIFY2(model->setProperty(it.key().toLatin1(), value), qPrintable(it.key()));
    }
    bool success = false;
    // The return value tells that the save finished; whether it worked arrives in the flag. Both
    // have to be checked, as a refused save also finishes.
    QVERIFY(saveAndWait(*model, &success));
    QVERIFY2(success, qPrintable(model->errorText()));
    const QJsonArray posts = server->journal(QStringLiteral("claims"), "POST");
    QCOMPARE(posts.size(), 1);
    const QJsonObject body = StandInServer::bodyOf(posts.first());
    // The full number of keys the body holds. Together with the list of excluded names it catches
    // a value that starts being sent; "amountPaid" is on that list because the body calls it
    // "amount". Adjust the number when a stored field is added.
    QCOMPARE(body.size(), 27);
    for (const char *never : {"invoiceNumber", "broker", "payToOwner", "countCharges", "amountPaid"})
        QVERIFY2(!body.contains(QLatin1String(never)), never);
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it)
        QVERIFY2(body.value(it.key()) == it.value(), qPrintable(it.key()));
}

void TestClaimModel::saveNewThenUpdate()
{
    auto model = claim();
    QVERIFY(loadAndSettle(*model, QString()));
    model->setCaseNumber(QStringLiteral("C-2"));
    bool success = false;
    QVERIFY(saveAndWait(*model, &success));
    QVERIFY(success);
    // The successful save gives the same editor its id, and this is what turns the next save from
    // a POST into a PUT.
    const QString id = model->itemId();
    QVERIFY(!id.isEmpty());
    // The new id binds the six lists.
    QCOMPARE(model->accidentsModel()->property("path").toString(), QStringLiteral("claims/%1/accidents").arg(id));
    QCOMPARE(model->filesModel()->property("path").toString(), QStringLiteral("claims/%1/files").arg(id));
    QCOMPARE(model->photosModel()->property("path").toString(), QStringLiteral("claims/%1/photos").arg(id));
    QCOMPARE(model->commentsModel()->property("path").toString(), QStringLiteral("claims/%1/comments").arg(id));
    QCOMPARE(model->contactsModel()->property("path").toString(), QStringLiteral("claims/%1/contacts").arg(id));
    // The list is read below the claim as "driver-charges", while a single charge is deleted below
    // its driver, as deleteCharge() checks.
    QCOMPARE(model->chargesModel()->property("path").toString(), QStringLiteral("claims/%1/driver-charges").arg(id));

    model->setStatus(Status::Pending);
    QVERIFY(saveAndWait(*model, &success));
    QVERIFY(success);
    const QJsonArray puts = server->journal(QStringLiteral("claims/") + id, "PUT");
    QCOMPARE(puts.size(), 1);
    QCOMPARE(StandInServer::bodyOf(puts.first()).value("status").toString(), QStringLiteral("Pending"));

    // The stand-in keeps the claim's own numbering: Pending is its "2".
    auto again = claim();
    // Read back through a fresh editor, so the values come from the server and not from the one
    // that saved them.
    QVERIFY(loadAndSettle(*again, id));
    QCOMPARE(again->status(), Status::Pending);
    QCOMPARE(again->caseNumber(), QStringLiteral("C-2"));
}

// Works on the setters alone, with no load or save. The amounts depend on the type and the towing
// ids on the towing flag.
void TestClaimModel::typeAndTowing()
{
    auto model = claim();
    model->setTypeOfLoss(Type::Cargo);
    model->setAmountPaid(5);
    model->setAmountSubrogated(7);
    // Attached after the first values are set, so the counts below cover the later calls only.
    QSignalSpy typeSpy(model.get(), &ClaimModel::typeOfLossChanged);
    QSignalSpy dataSpy(model.get(), &EditModel::dataChanged);
    // Setting the value it already has must be silent, otherwise an untouched record would be
    // reported as changed.
    model->setTypeOfLoss(Type::Cargo);
    QCOMPARE(typeSpy.size() + dataSpy.size(), 0);
    model->setTypeOfLoss(Type::None);
    QCOMPARE(typeSpy.size(), 1);
    // Clearing several amounts along with the type is one edit, so it is announced once and not
    // once per amount.
    QCOMPARE(dataSpy.size(), 1);
    QCOMPARE(model->amountPaid(), 0.0);
    QCOMPARE(model->amountSubrogated(), 0.0);
    // The amounts were cleared, not hidden: choosing a type again does not bring back the 5.
    model->setTypeOfLoss(Type::Liability);
    QCOMPARE(model->amountPaid(), 0.0);

    model->setTowing(true);
    model->setTowingCompanyId(QStringLiteral("3"));
    model->setTowingLocationId(QStringLiteral("4"));
    QSignalSpy towingSpy(model.get(), &ClaimModel::towingChanged);
    model->setTowing(false);
    QCOMPARE(towingSpy.size(), 1);
    QCOMPARE(model->towingCompanyId(), QString());
    QCOMPARE(model->towingLocationId(), QString());
    // As with the amounts, switching towing on again starts with empty ids; the earlier "3" is
    // gone.
    model->setTowing(true);
    QCOMPARE(model->towingCompanyId(), QString());
}

void TestClaimModel::orderInformation_data()
{
    // The three columns do not share one order: the truck is first in "before" and "after" but
    // third in "order", which follows the arguments of setOrderInfo().
    QTest::addColumn<QStringList>("before"); // truck, trailer, coordinator, driver
    QTest::addColumn<QStringList>("order");  // driver, co-driver, truck, trailer, coordinator, invoice, broker
    QTest::addColumn<QStringList>("after");  // truck, trailer, coordinator, driver, invoice, broker

    // Each value is different, so two arguments mixed up inside setOrderInfo() would show. With
    // every field empty, truck 22 lands first in the result and driver 11 fourth; co-driver 12 is
    // not used while a driver is given.
    const QStringList order{"11", "12", "22", "33", "44", "INV-5", "55"};
    QTest::newRow("all empty") << QStringList{"", "", "", ""} << order
                               << QStringList{"22", "33", "44", "11", "INV-5", "55"};
    // Order ids fill gaps and do not overwrite: truck "2" stays although the order names 22. The
    // invoice number and broker follow the order in every case.
    QTest::newRow("set ones kept, invoice and broker replaced")
        << QStringList{"2", "3", "4", "1"} << order << QStringList{"2", "3", "4", "1", "INV-5", "55"};
    QTest::newRow("co-driver without a driver") << QStringList{"", "", "", ""}
                                                << QStringList{"", "12", "", "", "", "", ""}
                                                << QStringList{"", "", "", "12", "", ""};
    // Truck "2" wins over the order's "9", while the preset "OLD" and "77" are emptied, because
    // they would belong to another order.
    QTest::newRow("order without invoice or broker empties them") << QStringList{"2", "", "", ""}
                                                                   << QStringList{"", "", "9", "", "", "", ""}
                                                                   << QStringList{"2", "", "", "", "", ""};
    // "0" counts as empty on both sides: a truck of "0" is replaced by "9", and a driver or broker
    // of "0" from the order leaves the field empty.
    QTest::newRow("id 0 is no id") << QStringList{"0", "", "", ""} << QStringList{"", "", "9", "0", "", "", "0"}
                                   << QStringList{"9", "", "", "", "", ""};
}

void TestClaimModel::orderInformation()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, order);
    QFETCH(QStringList, after);

    auto model = claim();
    // Starting values for the two fields that are always replaced, so that a row expecting empty
    // text proves they were cleared.
    model->setInvoiceNumber(QStringLiteral("OLD"));
    model->setBroker(QStringLiteral("77"));
    model->setTruckId(before.at(0));
    model->setTrailerId(before.at(1));
    model->setCoordinatorId(before.at(2));
    model->setDriverId(before.at(3));
    QSignalSpy dataSpy(model.get(), &EditModel::dataChanged);
    model->setOrderInfo(order.at(0), order.at(1), order.at(2), order.at(3), order.at(4), order.at(5), order.at(6));
    QCOMPARE(QStringList({model->truckId(), model->trailerId(), model->coordinatorId(), model->driverId(),
                          model->invoiceNumber(), model->broker()}),
             after);
    // Taking over an order can change up to six fields, yet it is a single edit and sends one
    // signal.
    QCOMPARE(dataSpy.size(), 1);
}

void TestClaimModel::accidentLinks_data()
{
    QTest::addColumn<bool>("link");
    QTest::newRow("link") << true;
    QTest::newRow("unlink") << false;
}

void TestClaimModel::accidentLinks()
{
    QFETCH(bool, link);

    // Each row changes the link, so each starts again from the demo records.
    server->reset();
    QVERIFY(session->signIn(*server));
    // The fourth demo claim has no accident; accident 1 has no claim.
    if (!link)
        QCOMPARE(server->call("POST", QStringLiteral("claims/4/accidents/1"), {}, adminHeaders()).status, 200);
    auto model = claim();
    QVERIFY(loadAndSettle(*model, QStringLiteral("4")));
    // In the unlink row this waits for the count of the load itself. Otherwise the spy below could
    // catch that change and take it for the effect of the deletion.
    QTRY_COMPARE(model->accidentsModel()->totalCount(), link ? 0 : 1);
    // Drops the requests of the load, leaving just what the link or unlink call sends.
    server->clearJournal();
    QSignalSpy counted(model->accidentsModel(), &TableModel::totalCountChanged);
    QSignalSpy errors(model.get(), &EditModel::error);
    if (link)
        model->addAccident(QStringLiteral("1"));
    else
        model->deleteAccident(QStringLiteral("1"));
    QVERIFY(counted.wait(10000));
    QCOMPARE(model->accidentsModel()->totalCount(), link ? 1 : 0);
    QCOMPARE(errors.size(), 0);
    const QString change = (link ? QStringLiteral("POST") : QStringLiteral("DELETE")) + QStringLiteral(" claims/4/accidents/1");
    // One request, and no second attempt. The list reload has a path ending in "list", so it does
    // not match here and is awaited separately.
    QCOMPARE(requests(QStringLiteral("claims/4/accidents/1")), QStringList{change});
    QTRY_VERIFY(!server->journal(QStringLiteral("claims/4/accidents/list")).isEmpty());
    // The link shows from the accident's side as well.
    const StandInServer::Reply claims = server->call("GET", QStringLiteral("accidents/1/claims/list"), {}, adminHeaders());
    QCOMPARE(claims.object().value("items").toArray().size(), link ? 1 : 0);
}

void TestClaimModel::childActionGuards_data()
{
    QTest::addColumn<QString>("claimId"); // "": a new record
    QTest::addColumn<QString>("driverId");
    QTest::addColumn<QString>("childId");

    QTest::newRow("new claim") << "" << "" << "1";
    QTest::newRow("child id empty") << "1" << "1" << "";
    QTest::newRow("child id 0") << "1" << "1" << "0";
    // Put into a path, ".." would step up one level and address something other than a child, so
    // it is refused like an empty id.
    QTest::newRow("child id ..") << "1" << "1" << "..";
    // The "-" marks the row that tries the charge deletion alone, with a valid child id of 1.
    // Accident links and contacts need no driver, so calling them here would send real requests.
    QTest::newRow("no driver") << "1" << "" << "-";
}

void TestClaimModel::childActionGuards()
{
    QFETCH(QString, claimId);
    QFETCH(QString, driverId);
    QFETCH(QString, childId);

    auto model = claim();
    QVERIFY(loadAndSettle(*model, claimId));
    // Set after the load, which would otherwise fill in the stored driver and undo the row's
    // value.
    model->setDriverId(driverId);
    server->clearJournal();
    const QString child = childId == u"-" ? QStringLiteral("1") : childId;
    if (childId != u"-") {
        model->addAccident(child);
        model->deleteAccident(child);
        model->deleteContact(child);
    }
    model->deleteCharge(child);
    settleWith(QStringLiteral("2"));
    // The part between slashes also matches a list reload such as claims/1/accidents/list, so a
    // refused call must neither send its change nor refresh the list.
    QCOMPARE(server->journal(QStringLiteral("/accidents/")).size(), 0);
    QCOMPARE(server->journal(QStringLiteral("/contacts/")).size(), 0);
    QCOMPARE(server->journal(QStringLiteral("/charges/")).size(), 0);
    // Claim 1 keeps its one demo charge and a new record stays at 0: a refused deletion must not
    // lower the count.
    QCOMPARE(model->countCharges(), model->isNew() ? 0u : 1u);
}

void TestClaimModel::deleteCharge()
{
    server->reset();
    QVERIFY(session->signIn(*server));
    auto model = claim();
    QVERIFY(loadAndSettle(*model, QStringLiteral("1")));
    // The editor's own count comes with the record's extra data, while the list's total comes from
    // the separate counters request. A deletion has to bring both down, so both are checked before
    // and after.
    QCOMPARE(model->countCharges(), 1u);
    const StandInServer::Reply listed = server->call("GET", QStringLiteral("claims/1/driver-charges/list"), {}, adminHeaders());
    const QJsonArray items = listed.object().value("items").toArray();
    QCOMPARE(items.size(), 1);
    const QString charge = QString::number(items.first().toObject().value("id").toInteger());
    QTRY_COMPARE(model->chargesModel()->totalCount(), 1);
    server->clearJournal();
    // Attached after the load, because loading announces the count as well.
    QSignalSpy counted(model.get(), &ClaimModel::countChargesChanged);
    model->deleteCharge(charge);
    QVERIFY(counted.wait(10000));
    QCOMPARE(model->countCharges(), 0u);
    QCOMPARE(requests(QStringLiteral("/charges/")), QStringList{QStringLiteral("DELETE drivers/%1/charges/%2")
                                                                    .arg(model->driverId(), charge)});
    QTRY_COMPARE(model->chargesModel()->totalCount(), 0);
    // The server counts none now; a stray success at 0 leaves 0.
    auto again = claim();
    QVERIFY(loadAndSettle(*again, QStringLiteral("1")));
    QCOMPARE(again->countCharges(), 0u);
    // Makes the server report success for a charge that is not counted. Lowering an unsigned 0 by
    // one would wrap to a huge number, so the count has to stop at 0.
    server->script("DELETE", QStringLiteral("drivers/%1/charges/999").arg(again->driverId()), {answer(200, QJsonObject())});
    QSignalSpy reloaded(again->chargesModel(), &TableModel::totalCountChanged);
    again->deleteCharge(QStringLiteral("999"));
    // The list is reloaded after a successful deletion, so this request shows that the answer has
    // been handled before the count is read.
    QTRY_COMPARE(server->journal(QStringLiteral("claims/1/driver-charges/list")).size() > 0, true);
    QCOMPARE(again->countCharges(), 0u);
}

void TestClaimModel::deleteFailure()
{
    auto model = claim();
    QVERIFY(loadAndSettle(*model, QStringLiteral("2")));
    // Sets a known count above 0, so that a wrongly lowered value would be visible after the
    // failed deletion.
    model->setCountCharges(2);
    server->clearJournal();
    QSignalSpy errors(model.get(), &EditModel::error);
    model->deleteCharge(QStringLiteral("999999"));
    QVERIFY(errors.wait(10000));
    QVERIFY(!errors.first().first().toString().isEmpty());
    QCOMPARE(errors.first().at(1).value<EditModel::MessageSize>(), EditModel::TextNormal);
    QCOMPARE(model->countCharges(), 2u);
    model->deleteContact(QStringLiteral("999999"));
    // wait() needs a further signal, so the contact deletion has to report an error of its own;
    // the one from the charge does not count.
    QVERIFY(errors.wait(10000));
    // Gives a wrongly triggered list reload time to reach the journal before the two checks that
    // none was sent.
    settleWith(QStringLiteral("2"));
    QCOMPARE(server->journal(QStringLiteral("claims/2/driver-charges/list")).size(), 0);
    QCOMPARE(server->journal(QStringLiteral("claims/2/contacts/list")).size(), 0);
}

void TestClaimModel::deleteContact()
{
    server->reset();
    QVERIFY(session->signIn(*server));
    auto model = claim();
    QVERIFY(loadAndSettle(*model, QStringLiteral("1")));
    // Lets the count from the load arrive before the spy is attached, so the next change belongs
    // to the deletion.
    QTRY_COMPARE(model->contactsModel()->totalCount(), 2);
    const StandInServer::Reply listed = server->call("GET", QStringLiteral("claims/1/contacts/list"), {}, adminHeaders());
    const QString id = QString::number(listed.object().value("items").toArray().first().toObject().value("id").toInteger());
    QSignalSpy counted(model->contactsModel(), &TableModel::totalCountChanged);
    model->deleteContact(id);
    QVERIFY(counted.wait(10000));
    QCOMPARE(model->contactsModel()->totalCount(), 1);
}

void TestClaimModel::counters()
{
    server->reset();
    QVERIFY(session->signIn(*server));
    auto model = claim();
    QVERIFY(loadAndSettle(*model, QStringLiteral("1")));
    // The demo's first claim: two contacts, one charge, linked to the third accident.
    QTRY_COMPARE(QList<int>({model->contactsModel()->totalCount(), model->chargesModel()->totalCount(),
                             model->accidentsModel()->totalCount()}),
                 QList<int>({2, 1, 1}));
    // The totals of all the lists come from one request, not from loading the lists one by one.
    QCOMPARE(server->journal(QStringLiteral("claims/1/counters")).size(), 1);
    // Scripted: each key to its own list, missing ones 0.
    server->script("GET", QStringLiteral("claims/2/counters"),
                   {answer(200, QJsonObject{{"files", 1}, {"photos", 2}, {"comments", 3}, {"charges", 4}})});
    auto other = claim();
    QVERIFY(loadAndSettle(*other, QStringLiteral("2")));
    // Different numbers for the four keys reveal a count given to the wrong list. Contacts and
    // accidents are missing from the answer and must read 0.
    QTRY_COMPARE(QList<int>({other->filesModel()->totalCount(), other->photosModel()->totalCount(),
                             other->commentsModel()->totalCount(), other->chargesModel()->totalCount(),
                             other->contactsModel()->totalCount(), other->accidentsModel()->totalCount()}),
                 QList<int>({1, 2, 3, 4, 0, 0}));
}

void TestClaimModel::contactSaveThenUpdate()
{
    auto model = contact();
    QVERIFY(model);
    QCOMPARE(model->viewSource(), QStringLiteral("qrc:///qml/pages/edit/ClaimContactPage.qml"));
    // The claim has to be known before saving, as the contact's address lies below it:
    // claims/2/contacts.
    model->setClaimId(QStringLiteral("2"));
    QVERIFY(loadAndSettle(*model, QString()));
    model->setName(QStringLiteral("MIA ROSS"));
    model->setPhone(QStringLiteral("+13125550100x7"));
    bool success = false;
    QVERIFY(saveAndWait(*model, &success));
    QVERIFY2(success, qPrintable(model->errorText()));
    const QJsonArray posts = server->journal(QStringLiteral("claims/2/contacts"), "POST");
    QCOMPARE(posts.size(), 1);
    const QJsonObject body = StandInServer::bodyOf(posts.first());
    QCOMPARE(body.value("claimId"), QJsonValue(2));
    QCOMPARE(body.value("phone").toString(), QStringLiteral("+13125550100x7"));
    // QJsonObject returns its keys sorted, so the expected names are in alphabetical order. The
    // list is complete: an extra key in the body fails here.
    QCOMPARE(body.keys(), QStringList({"claimId", "comments", "email", "fax", "name", "phone", "title"}));
    const QString id = model->itemId();
    QVERIFY(!id.isEmpty());

    model->setTitle(QStringLiteral("ADJUSTER"));
    QVERIFY(saveAndWait(*model, &success));
    QVERIFY(success);
    QCOMPARE(requests(QStringLiteral("claims/2/contacts")),
             QStringList({"POST claims/2/contacts", QStringLiteral("PUT claims/2/contacts/") + id}));

    // A new contact keeps its claim and starts empty.
    QVERIFY(loadAndSettle(*model, QString()));
    QCOMPARE(model->claimId(), QStringLiteral("2"));
    QCOMPARE(model->name(), QString());
    QCOMPARE(model->title(), QString());

    // Without a claim the body names none, and nothing is sent to a made-up path.
    auto orphan = contact();
    orphan->setClaimId(QStringLiteral("0"));
    QCOMPARE(orphan->claimId(), QString());
    // The empty claim id becomes a null foreign key in the body, not 0 or an empty text.
    QCOMPARE(orphan->body().value("claimId").value<DB::ForeignKey>().toJsonValue(), QJsonValue(QJsonValue::Null));
    server->clearJournal();
    // The wait succeeds because the save ends, but it ends as a failure and without a request,
    // since no path can be built without a claim.
    QVERIFY(saveAndWait(*orphan, &success));
    QVERIFY(!success);
    QCOMPARE(server->journal(QStringLiteral("contacts")).size(), 0);
}

void TestClaimModel::contactLoad_data()
{
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("error");

    QTest::newRow("record") << answer(200, QJsonObject{{"id", 6}, {"name", "ANN LEE"}, {"fax", "+13125550101"}})
                            << "ANN LEE" << "";
    QTest::newRow("no record") << answer(200, QJsonObject()) << "" << "Not found!";
}

void TestClaimModel::contactLoad()
{
    // From here on the name hides the fixture's answer() function, so the complete answer is built
    // in the data function.
    QFETCH(QJsonObject, answer);
    QFETCH(QString, name);
    QFETCH(QString, error);

    server->script("GET", QStringLiteral("claims/3/contacts/6"), {answer});
    auto model = contact();
    model->setClaimId(QStringLiteral("3"));
    QVERIFY(loadAndSettle(*model, QStringLiteral("6")));
    QCOMPARE(model->name(), name);
    QCOMPARE(model->errorText(), error);
    // Unlike the claim, a contact is asked for without relations or extra data, so its query is
    // empty.
    QCOMPARE(server->journal(QStringLiteral("claims/3/contacts/6")).first().toObject().value("query").toString(),
             QString());
}

// Supplies main() with the application object whose event loop the network replies and signal
// waits depend on. The moc include after it is needed because the Q_OBJECT class is defined in
// this source file.
QTEST_MAIN(TestClaimModel)
#include "tst_claimmodel.moc"
