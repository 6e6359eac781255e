#include "gui/models/loadboards/posttruckdatmodel.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/pickers/multicomboboxmodel.h"
#include "../network/networkfixture.h"
#include "editmodelwaits.h"
#include "temporaryhome.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

using Answers = QJsonArray;

// Waits until the model's call has been answered.
bool settle(PostTruckDATModel &model)
{
    for (int round = 0; round < 200 && (model.processing() || model.loading()); ++round) {
        QSignalSpy processing(&model, &PostTruckDATModel::processingChanged);
        QSignalSpy loading(&model, &EditModel::loadingChanged);
        if (!processing.wait(50) && !loading.count())
            QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
    return !model.processing() && !model.loading();
}

QStringList checkedStates(const PostTruckDATModel &model)
{
    QStringList codes;
    for (const QVariant &value : model.statesModel()->checkedValues())
        codes.append(value.toString());
    return codes;
}

} // namespace

// The DAT truck posting editor against the stand-in's posting peer: the defaults
// of a new posting, the request bodies and the destination rule, the states list,
// a post, refresh, update and withdrawal of a truck, and what the board refuses.
class PostTruckDatTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void construction();
    void newPostingDefaults_data();
    void newPostingDefaults();
    void idsThatNameNoTruck_data();
    void idsThatNameNoTruck();
    void destinationRule_data();
    void destinationRule();
    void exposureAndUpdateBody();
    void statesReaction();
    void postedDemoTruck();
    void postRefreshUpdateDelete();
    void refusedByTheBoard_data();
    void refusedByTheBoard();
    void postedWithRemarks();
    void replyOddities_data();
    void replyOddities();
    void failedDeleteKeepsPosting();

private:
    QJsonObject truckRecord(qint64 id) const;
    // The demo company's id and a truck without a posting.
    qint64 m_companyId = 0;
    qint64 m_postedTruckId = 0;
    qint64 m_freeTruckId = 0;
    QJsonObject m_freeTruck;

    std::unique_ptr<TemporaryHome> m_home;
    std::unique_ptr<StandInServer> m_server;
    std::unique_ptr<ClientSession> m_session;
    QList<StandInServer::Header> m_admin;
};

void PostTruckDatTest::initTestCase()
{
    m_home = std::make_unique<TemporaryHome>();
    m_server = std::make_unique<StandInServer>();
    QVERIFY2(m_server->isRunning(), qPrintable(m_server->errorString()));
    prepareClientFor(*m_server);
    m_admin = administratorHeaders(*m_server);
    QVERIFY(!m_admin.isEmpty());

    const QJsonArray companies = m_server->call("GET", QStringLiteral("load-boards/companies"), {}, m_admin).json().array();
    QVERIFY(!companies.isEmpty());
    m_companyId = companies.first().toObject().value("id").toInteger();
    const QJsonArray trucks = m_server->call("GET", QStringLiteral("trucks/list?limit=50"), {}, m_admin).object().value("items").toArray();
    for (const QJsonValue &truck : trucks) {
        const QJsonObject record = truck.toObject();
        const bool posted = QJsonDocument::fromJson(record.value("postingData").toVariant().toString().toUtf8()).array().size()
            + record.value("postingData").toArray().size();
        if (posted && m_postedTruckId == 0)
            m_postedTruckId = record.value("id").toInteger();
        if (!posted && m_freeTruckId == 0 && record.value("trailerId").toInteger() > 0) {
            m_freeTruckId = record.value("id").toInteger();
            m_freeTruck = record;
        }
    }
    QVERIFY(m_postedTruckId > 0);
    QVERIFY(m_freeTruckId > 0);
}

void PostTruckDatTest::init()
{
    m_server->clearJournal();
    m_server->clearScripts();
    m_admin = administratorHeaders(*m_server);
    m_session = std::make_unique<ClientSession>(*m_server);
    const QJsonObject granted = m_server->signIn(QLatin1String(StandInServer::kDispatcher), m_server->demoPassword(),
                                                 QLatin1String(StandInServer::kFreightTenant));
    QVERIFY(!granted.isEmpty());
    ConfigurationManager::instance().setServerValue(ConfigurationManager::TenantName, granted.value("tenant").toString());
    m_session->manager()->setTokens(granted.value("token").toObject());
}

void PostTruckDatTest::cleanup()
{
    // Each case leaves the demo postings as seeded.
    if (QTest::currentTestFailed() || QByteArray(QTest::currentTestFunction()) == "postRefreshUpdateDelete")
        m_server->reset();
    m_session.reset();
}

QJsonObject PostTruckDatTest::truckRecord(qint64 id) const
{
    return m_server->call("GET", QStringLiteral("trucks/%1").arg(id), {}, m_admin).object();
}

void PostTruckDatTest::construction()
{
    PostTruckDATModel model;
    QAbstractItemModelTester states(model.statesModel());
    QAbstractItemModelTester contacts(model.contactModel());
    QCOMPARE(model.length(), 1);
    QCOMPARE(model.weight(), 1);
    QCOMPARE(model.contactVia(), PostTruckDATModel::Phone);
    QVERIFY(!model.availableFrom().isValid());
    QVERIFY(model.postDate().isNull());
    QCOMPARE(model.contactModel()->rowCount(), 3);
    QCOMPARE(model.contactModel()->index(1).data(ComboBoxListModel::TextRole).toString(), "Alternate phone/Cell");
    QCOMPARE(model.statesModel()->rowCount(), 56);
    const int texas = [&] {
        for (int row = 0; row < model.statesModel()->rowCount(); ++row) {
            if (model.statesModel()->index(row).data(MultiComboBoxModel::ValueRole).toString() == "TX")
                return row;
        }
        return -1;
    }();
    QVERIFY(texas >= 0);
    QCOMPARE(model.statesModel()->index(texas).data(MultiComboBoxModel::NameRole).toString(), "TX - Texas");
    QVERIFY(model.destinationEditable());
}

void PostTruckDatTest::newPostingDefaults_data()
{
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<QString>("equipment");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("weight");
    QTest::addColumn<QString>("reference");

    // The stand-in's own answer for the demo truck is checked in the test body.
    QTest::newRow("stand-in") << QJsonObject() << QString() << 0 << 0 << QString();
    QTest::newRow("zero and negative become 1, reference cut to 8, unknown code dropped")
        << answer(200, QJsonObject{{"equipmentType", "ZZ"}, {"length", 0}, {"weight", -5}, {"referenceId", "0123456789"}})
        << QString() << 1 << 1 << QString("01234567");
    QTest::newRow("listed code kept, missing numbers become 1")
        << answer(200, QJsonObject{{"equipmentType", "R"}, {"referenceId", "U-7"}}) << QString("R") << 1 << 1
        << QString("U-7");
    QTest::newRow("failed call keeps the defaults silently")
        << answer(500, QJsonObject{{"message", "down"}}) << QString() << 1 << 1 << QString();
}

void PostTruckDatTest::newPostingDefaults()
{
    QFETCH(QJsonObject, reply);
    QFETCH(QString, equipment);
    QFETCH(int, length);
    QFETCH(int, weight);
    QFETCH(QString, reference);
    const QString path = QStringLiteral("trucks/%1/posting-info").arg(m_freeTruckId);
    if (!reply.isEmpty())
        m_server->script("GET", path, Answers{reply});

    PostTruckDATModel model;
    model.setComments("left from before");
    QSignalSpy loaded(&model, &EditModel::loaded);
    QSignalSpy errors(&model, &EditModel::error);
    model.prepareAndLoad(QString::number(m_freeTruckId), QString::number(m_companyId));
    QVERIFY(model.processing());
    QVERIFY(loaded.wait(10000));
    QVERIFY(!model.processing());
    QCOMPARE(m_server->journal(path, "GET").size(), 1);
    QVERIFY(m_server->journal(QStringLiteral("load-boards/truck/get")).isEmpty());
    QCOMPARE(model.availableFrom(), QDate::currentDate());
    QCOMPARE(model.availableTo(), QDate::currentDate());
    QCOMPARE(model.comments(), QString());
    QVERIFY(errors.isEmpty());
    if (reply.isEmpty()) {
        // The demo truck's trailer: its type's code, length, weight capacity; its unit number.
        const QJsonObject trailer = m_server->call("GET", QStringLiteral("trailers/%1").arg(m_freeTruck.value("trailerId").toInteger()),
                                                   {}, m_admin).object();
        QVERIFY(!model.equipmentType().isEmpty());
        QCOMPARE(model.length(), trailer.value("length").toVariant().toInt());
        QCOMPARE(model.weight(), trailer.value("weightCapacity").toVariant().toInt());
        QCOMPARE(model.referenceId(), m_freeTruck.value("unitNumber").toVariant().toString().left(8));
        return;
    }
    QCOMPARE(model.equipmentType(), equipment);
    QCOMPARE(model.length(), length);
    QCOMPARE(model.weight(), weight);
    QCOMPARE(model.referenceId(), reference);
}

void PostTruckDatTest::idsThatNameNoTruck_data()
{
    QTest::addColumn<QString>("truckId");
    QTest::addColumn<QString>("companyId");
    QTest::addColumn<bool>("sent");

    QTest::newRow("zero") << "0" << "0" << false;
    QTest::newRow("empty") << "" << "" << false;
    QTest::newRow("letters") << "abc" << "abc" << true;
    QTest::newRow("path step") << ".." << "1" << false;
}

void PostTruckDatTest::idsThatNameNoTruck()
{
    QFETCH(QString, truckId);
    QFETCH(QString, companyId);
    QFETCH(bool, sent);

    PostTruckDATModel model;
    QSignalSpy loaded(&model, &EditModel::loaded);
    model.prepareAndLoad(truckId, companyId);
    QVERIFY(loaded.count() || loaded.wait(10000));
    QVERIFY(!model.processing());
    QCOMPARE(m_server->journal(QStringLiteral("posting-info")).size(), sent ? 1 : 0);
    const QJsonObject key = model.postingKeyBody();
    if (companyId.isEmpty() || companyId == "0")
        QVERIFY(key.value("companyId").isNull());
    QCOMPARE(model.length(), 1);
}

void PostTruckDatTest::destinationRule_data()
{
    QTest::addColumn<QString>("city");
    QTest::addColumn<QString>("zip");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("states");
    QTest::addColumn<QJsonValue>("expected");

    QTest::newRow("place with its state")
        << "Tulsa" << "74103" << QString() << QStringList()
        << QJsonValue(QJsonObject{{"type", "Place"},
                                  {"placeInfo", QJsonObject{{"city", "Tulsa"}, {"state", "OK"}, {"zip", "74103"}}}});
    QTest::newRow("area of two states in list order")
        << QString() << QString() << QString() << QStringList{"TX", "OK"}
        << QJsonValue(QJsonObject{{"type", "Area"}, {"areaInfo", QJsonObject{{"states", QJsonArray{"OK", "TX"}}}}});
    QTest::newRow("typed text only is open")
        << QString() << QString() << "somewhere east" << QStringList() << QJsonValue(QJsonObject{{"type", "Open"}});
    QTest::newRow("a city without a zip is open")
        << "Tulsa" << QString() << QString() << QStringList() << QJsonValue(QJsonObject{{"type", "Open"}});
    QTest::newRow("nothing at all sends none")
        << QString() << QString() << QString() << QStringList() << QJsonValue(QJsonValue::Undefined);
}

void PostTruckDatTest::destinationRule()
{
    QFETCH(QString, city);
    QFETCH(QString, zip);
    QFETCH(QString, typed);
    QFETCH(QStringList, states);
    QFETCH(QJsonValue, expected);

    PostTruckDATModel model;
    if (!city.isEmpty())
        model.updateDestination(city, "OK");
    if (city.isEmpty() && states.isEmpty())
        model.setDestination(typed);
    model.setDestinationZip(zip);
    if (!states.isEmpty())
        model.statesModel()->setCheckedStringValues(states);
    const QJsonObject body = model.postBody();
    QCOMPARE(body.value("destination"), expected);
    // Always sent on a post, never the visibility.
    QVERIFY(body.contains("comments"));
    QVERIFY(body.contains("origin"));
    QVERIFY(!body.contains("isExposed"));
    QVERIFY(!body.contains("equipmentType"));
    QVERIFY(!body.contains("referenceId"));
}

void PostTruckDatTest::exposureAndUpdateBody()
{
    PostTruckDATModel model;
    QVERIFY(!model.postBody().contains("exposure"));
    model.setAvailableFrom(QDate(2026, 12, 21));
    QCOMPARE(model.postBody().value("exposure").toObject(), QJsonObject({{"earliestAvailability", "2026-12-21"}}));

    model.setAvailableTo(QDate(2026, 12, 23));
    model.setPostingId("DAT-1");
    model.setIsExposed(true);
    model.setContactVia(PostTruckDATModel::Email);
    model.setMinRpM(qQNaN());
    const QJsonObject update = model.updateBody();
    QVERIFY(update.value("companyId").isNull());
    QVERIFY(!update.contains("truckId"));
    const QJsonObject truck = update.value("updatingTruck").toObject();
    QCOMPARE(truck.value("postingId").toString(), "DAT-1");
    QCOMPARE(truck.value("provider").toString(), "dat");
    const QJsonObject data = truck.value("updatingTruckData").toObject();
    QCOMPARE(data.value("isExposed"), QJsonValue(true));
    QCOMPARE(data.value("contactType").toString(), "Email");
    // A rate that is no number goes out as 0, never as a JSON null the board reads as missing.
    QCOMPARE(data.value("minRatePerMile").toDouble(), 0.0);
    QCOMPARE(data.value("exposure").toObject(),
             QJsonObject({{"earliestAvailability", "2026-12-21"}, {"latestAvailability", "2026-12-23"}}));
    QVERIFY(!data.contains("origin"));
    QVERIFY(!data.contains("destination"));
    QVERIFY(!data.contains("equipmentType"));
}

void PostTruckDatTest::statesReaction()
{
    PostTruckDATModel model;
    model.updateDestination("Tulsa", "OK");
    model.setDestinationZip("74103");
    QCOMPARE(checkedStates(model), QStringList{"OK"});
    QCOMPARE(model.destination(), "Tulsa, OK");
    QVERIFY(model.destinationEditable());

    QSignalSpy editable(&model, &PostTruckDATModel::destinationEditableChanged);
    model.statesModel()->setCheckedStringValues({"OK", "TX"});
    QVERIFY(!editable.isEmpty());
    QVERIFY(!model.destinationEditable());
    QCOMPARE(model.destination(), QString());
    QCOMPARE(model.destinationZip(), QString());
    QCOMPARE(model.destinationCity(), QString());
    QCOMPARE(model.destinationState(), QString());
    QCOMPARE(model.postBody().value("destination").toObject().value("type").toString(), "Area");

    // Every state ticked: still an area, with all of them.
    QStringList all;
    for (int row = 0; row < model.statesModel()->rowCount(); ++row)
        all.append(model.statesModel()->index(row).data(MultiComboBoxModel::ValueRole).toString());
    model.statesModel()->setCheckedStringValues(all);
    QCOMPARE(model.postBody().value("destination").toObject().value("areaInfo").toObject().value("states").toArray().size(), 56);

    // A typed zip after the area was cleared completes a place.
    model.clearDestinationInfo();
    QVERIFY(checkedStates(model).isEmpty());
    model.updateDestination("Dallas", "TX");
    QCOMPARE(checkedStates(model), QStringList{"TX"});
    QCOMPARE(model.destinationCity(), "Dallas");
}

void PostTruckDatTest::postedDemoTruck()
{
    PostTruckDATModel model;
    QSignalSpy loaded(&model, &EditModel::loaded);
    model.prepareAndLoad(uint(m_postedTruckId), QString::number(m_companyId), "DAT-7001");
    QVERIFY(model.loading());
    QVERIFY(loaded.wait(10000));
    QVERIFY(settle(model));
    const QJsonArray calls = m_server->journal(QStringLiteral("load-boards/truck/get"), "POST");
    QCOMPARE(calls.size(), 1);
    QCOMPARE(StandInServer::bodyOf(calls.first()),
             QJsonObject({{"companyId", m_companyId}, {"truckId", m_postedTruckId},
                          {"ids", QJsonObject{{"postingId", "DAT-7001"}, {"provider", "dat"}}}}));
    QVERIFY(m_server->journal(QStringLiteral("posting-info")).isEmpty());
    QCOMPARE(model.postingId(), "DAT-7001");
    QVERIFY(!model.comments().isEmpty());
    QVERIFY(model.isCommentMandatory());
    QVERIFY(model.isExposed());
    QCOMPARE(model.contactVia(), PostTruckDATModel::Phone);
    QVERIFY(model.availableFrom().isValid());
    QVERIFY(model.postDate().isValid());
    QVERIFY(!checkedStates(model).isEmpty());
    QVERIFY(!model.origin().isEmpty());
}

void PostTruckDatTest::postRefreshUpdateDelete()
{
    PostTruckDATModel model;
    QSignalSpy loaded(&model, &EditModel::loaded);
    model.prepareAndLoad(QString::number(m_freeTruckId), QString::number(m_companyId), QString());
    QVERIFY(loaded.wait(10000));
    QVERIFY(settle(model));
    model.setComments("Team, hazmat");
    model.statesModel()->setCheckedStringValues({"TX", "OK"});

    QSignalSpy posted(&model, &PostTruckDATModel::postingIdChanged);
    bool success = false;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY(success);
    QCOMPARE(posted.size(), 1);
    const QString postingId = posted.first().first().toString();
    QVERIFY(postingId.startsWith("DAT-"));
    QCOMPARE(model.postingId(), postingId);
    QVERIFY(model.isCommentMandatory());
    const QJsonObject postBody = StandInServer::bodyOf(m_server->journal(QStringLiteral("load-boards/truck/post")).first());
    QCOMPARE(postBody.value("truckId").toInteger(), m_freeTruckId);
    QCOMPARE(postBody.value("comments").toString(), "Team, hazmat");
    QVERIFY(!postBody.contains("isExposed"));
    // The truck record now lists the posting.
    QCOMPARE(truckRecord(m_freeTruckId).value("postingData").toVariant().toString().contains(postingId)
                 || QJsonDocument(truckRecord(m_freeTruckId).value("postingData").toArray()).toJson().contains(postingId.toUtf8()),
             true);

    // A refresh moves the board's update time and sends the posting's key.
    m_server->advanceClock(600);
    model.refresh();
    QVERIFY(model.processing());
    QVERIFY(settle(model));
    const QJsonObject refreshBody = StandInServer::bodyOf(m_server->journal(QStringLiteral("load-boards/truck/refresh")).first());
    QCOMPARE(refreshBody.value("ids").toObject().value("postingId").toString(), postingId);
    QVERIFY(model.updateDate() > model.postDate());
    QCOMPARE(checkedStates(model), (QStringList{"OK", "TX"}));

    // An update keeps the posting and takes the new values.
    model.setLength(48);
    model.setIsExposed(false);
    QVERIFY(saveAndWait(model, &success));
    QVERIFY(success);
    QCOMPARE(model.postingId(), postingId);
    const QJsonObject update = StandInServer::bodyOf(m_server->journal(QStringLiteral("load-boards/truck/update")).first());
    QCOMPARE(update.value("updatingTruck").toObject().value("updatingTruckData").toObject().value("length").toInt(), 48);
    QCOMPARE(model.length(), 48);
    QVERIFY(!model.isExposed());

    // Withdrawn: the id is gone, the popup is asked to close, the truck lists no posting.
    QSignalSpy closing(&model, &PostTruckDATModel::forceClose);
    QSignalSpy forced(&model, &EditModel::forcedClose);
    model.deleteTruck();
    QVERIFY(closing.wait(10000));
    QCOMPARE(forced.size(), 1);
    QCOMPARE(posted.last().first().toString(), QString());
    QCOMPARE(model.postingId(), QString());
    const QJsonValue stored = truckRecord(m_freeTruckId).value("postingData");
    QVERIFY(!stored.toVariant().toString().contains("dat") && !QJsonDocument(stored.toArray()).toJson().contains("dat"));
}

void PostTruckDatTest::refusedByTheBoard_data()
{
    QTest::addColumn<bool>("update");
    QTest::addColumn<QString>("comments");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("message");

    QTest::newRow("post, comments of 71") << false << QString(71, 'x') << 48 << "TX"
                                          << "Provider: DAT. Comments may not be longer than 70 characters.";
    QTest::newRow("post, length 200") << false << "ok" << 200 << "TX"
                                      << "Provider: DAT. The length must be between 1 and 199 feet.";
    QTest::newRow("post, unknown state") << false << "ok" << 48 << "XX" << "Provider: DAT. Unknown state code \"XX\".";
    QTest::newRow("update, length 0") << true << "ok" << 0 << QString()
                                      << "Provider: DAT. The length must be between 1 and 199 feet.";
}

void PostTruckDatTest::refusedByTheBoard()
{
    QFETCH(bool, update);
    QFETCH(QString, comments);
    QFETCH(int, length);
    QFETCH(QString, state);
    QFETCH(QString, message);

    PostTruckDATModel model;
    QSignalSpy loaded(&model, &EditModel::loaded);
    if (update)
        model.prepareAndLoad(uint(m_postedTruckId), QString::number(m_companyId), "DAT-7001");
    else
        model.prepareAndLoad(uint(m_freeTruckId), QString::number(m_companyId));
    QVERIFY(loaded.wait(10000));
    QVERIFY(settle(model));
    model.setComments(comments);
    model.setLength(length);
    if (!state.isEmpty())
        model.updateDestination("Plano", state);
    model.setDestinationZip("75024");

    QSignalSpy posted(&model, &PostTruckDATModel::postingIdChanged);
    QSignalSpy errors(&model, &EditModel::error);
    bool success = true;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY(!success);
    QCOMPARE(model.errorText(), message);
    QVERIFY(posted.isEmpty());
    QCOMPARE(model.postingId(), update ? QString("DAT-7001") : QString());
    QVERIFY(!model.processing());
    if (!update)
        QVERIFY(!truckRecord(m_freeTruckId).value("postingData").toVariant().toString().contains("dat"));
}

void PostTruckDatTest::postedWithRemarks()
{
    // Two lines, one without a provider; the posting was taken all the same.
    m_server->script("POST", QStringLiteral("load-boards/truck/post"),
                     Answers{answer(200, QJsonObject{{"errors", QJsonArray{QJsonObject{{"provider", "DAT"}, {"message", "M1"}},
                                                                           QJsonObject{{"message", "M2"}}}},
                                                     {"ids", QJsonArray{QJsonObject{{"postingId", "DAT-55"}}}}})});
    PostTruckDATModel model;
    QSignalSpy errors(&model, &EditModel::error);
    QSignalSpy posted(&model, &PostTruckDATModel::postingIdChanged);
    bool success = false;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY(success);
    QCOMPARE(model.postingId(), "DAT-55");
    QCOMPARE(posted.size(), 1);
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.first().first().toString(), "Provider: DAT. M1\r\nM2");

    // The same lines without an id: nothing posted, the lines are the save's error.
    m_server->script("POST", QStringLiteral("load-boards/truck/post"),
                     Answers{answer(200, QJsonObject{{"errors", QJsonArray{QJsonObject{{"provider", "DAT"}}}},
                                                     {"ids", QJsonArray()}})});
    PostTruckDATModel refused;
    QVERIFY(saveAndWait(refused, &success));
    QVERIFY(!success);
    QCOMPARE(refused.errorText(), "Provider: DAT. ");
    QCOMPARE(refused.postingId(), QString());
}

void PostTruckDatTest::replyOddities_data()
{
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<int>("contact");
    QTest::addColumn<QString>("comments");
    QTest::addColumn<QString>("error");

    QTest::newRow("empty postedTrucks changes nothing")
        << answer(200, QJsonObject{{"errors", QJsonArray()}, {"postedTrucks", QJsonArray()}}) << 0 << "kept" << QString();
    QTest::newRow("unknown contact selects none")
        << answer(200, QJsonObject{{"postedTrucks", QJsonArray{QJsonObject{{"postedTruckData",
                                                                           QJsonObject{{"contactType", "Fax"}}}}}}})
        << -1 << QString() << QString();
    QTest::newRow("errors without message")
        << answer(200, QJsonObject{{"errors", QJsonArray{QJsonObject{{"provider", "DAT"}}, QJsonObject()}}}) << 0 << "kept"
        << "Provider: DAT. \r\n";
    QTest::newRow("failed call") << answer(422, QJsonObject{{"message", "Board is down"}}) << 0 << "kept"
                                 << "Board is down";
}

void PostTruckDatTest::replyOddities()
{
    QFETCH(QJsonObject, reply);
    QFETCH(int, contact);
    QFETCH(QString, comments);
    QFETCH(QString, error);

    m_server->script("POST", QStringLiteral("load-boards/truck/get"), Answers{reply});
    PostTruckDATModel model;
    model.prepareAndLoad(uint(m_postedTruckId), QString::number(m_companyId), "DAT-7001");
    model.setComments("kept");
    QSignalSpy errors(&model, &EditModel::error);
    QSignalSpy loaded(&model, &EditModel::loaded);
    QVERIFY(loaded.wait(10000));
    QVERIFY(settle(model));
    QCOMPARE(int(model.contactVia()), contact);
    QCOMPARE(model.comments(), comments);
    QCOMPARE(model.isCommentMandatory(), false);
    QCOMPARE(errors.isEmpty(), error.isEmpty());
    if (!error.isEmpty())
        QVERIFY2(errors.first().first().toString().contains(error), qPrintable(errors.first().first().toString()));
    QCOMPARE(model.postingId(), "DAT-7001");
}

void PostTruckDatTest::failedDeleteKeepsPosting()
{
    PostTruckDATModel model;
    model.setPostingId("DAT-404");
    model.prepareAndLoad(uint(m_postedTruckId), QString::number(m_companyId), "DAT-404");
    QVERIFY(settle(model));
    QSignalSpy closing(&model, &PostTruckDATModel::forceClose);
    QSignalSpy loaded(&model, &EditModel::loaded);
    QSignalSpy errors(&model, &EditModel::error);
    model.deleteTruck();
    QVERIFY(loaded.wait(10000));
    QVERIFY(closing.isEmpty());
    QCOMPARE(model.postingId(), "DAT-404");
    QVERIFY(!errors.isEmpty());
    QVERIFY(truckRecord(m_postedTruckId).value("postingData").toVariant().toString().contains("DAT-7001")
            || QJsonDocument(truckRecord(m_postedTruckId).value("postingData").toArray()).toJson().contains("DAT-7001"));

    // An empty reply to a delete counts as done.
    m_server->script("POST", QStringLiteral("load-boards/truck/delete"), Answers{answer(200)});
    model.deleteTruck();
    QVERIFY(closing.wait(10000));
    QCOMPARE(model.postingId(), QString());
}

QTEST_GUILESS_MAIN(PostTruckDatTest)
#include "tst_posttruckdat.moc"
