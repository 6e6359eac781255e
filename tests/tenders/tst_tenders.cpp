// EDI tenders against the stand-in: the tender record (its reads, load roads,
// answers and the reject protocol), the tender's stops, the tenders list with its
// status tabs, update and buttons, the partnership choice and the tender reply
// parser; closed by a dispatcher's walk over the demo tenders.
#include "../network/networkfixture.h"
#include "core/network/httprequest.h"
#include "gui/models/tables/tablemodel.h"
#include "gui/models/tenders/httpeditenderrequest.h"
#include "gui/models/tenders/httpeditenderresultparser.h"
#include "gui/models/tenders/partnershipsdialogmodel.h"
#include "gui/models/tenders/rejecttenderlistmodel.h"
#include "gui/models/tenders/tendermodel.h"
#include "gui/models/tenders/tenderslistmodel.h"
#include "gui/models/tenders/tenderstopsmodel.h"
#include "gui/tools/catalogues/editfactory.h"
#include "gui/tools/catalogues/tablesfactory.h"
#include "temporaryhome.h"
#include "testwaits.h"

#include <QAbstractItemModelTester>
#include <QGeoAddress>
#include <QGeoCoordinate>
#include <QGeoLocation>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

#include <cmath>
#include <memory>

using Headers = QList<StandInServer::Header>;

namespace {

// A retrieve reply of a tender that is otherwise plain: the keys given over an open one.
QJsonObject tenderReply(const QJsonObject &keys)
{
    // The defaults make a tender that is answerable: status "Available", no offerExpiration,
    // neither accepted nor rejected. A test row therefore names just the keys it is about. The id
    // matches the edi-tenders/5/retrieve path that the callers script.
    QJsonObject reply{{"id", 5}, {"status", "Available"}, {"loadNumber", "T-5"}, {"warnings", QJsonArray()}};
    // insert() replaces the value of a key that is already there, so {"status", "Canceled"}
    // overrides the default "Available". A default can be changed this way but not removed.
    for (auto it = keys.constBegin(); it != keys.constEnd(); ++it)
        reply.insert(it.key(), it.value());
    return reply;
}

// A reply's date-time as rows carry it: the company's wall clock.
QDateTime wallClock(const char *text)
{
    // The expected value goes through HttpResultParser's own text conversion before it is parsed,
    // so a test compares with what a row would hold and no converted hour is written into the
    // tests.
    return QDateTime::fromString(HttpResultParser::textValue(QLatin1String(text)).toString(), Qt::ISODateWithMs);
}

// The numbers stand in row order, so the index of a load number here is also its row in the list.
// dispatcherWalk relies on that to find a tender's id.
QStringList loadNumbers(const TableModel &list)
{
    QStringList numbers;
    for (int row = 0; row < list.rowCount(); ++row)
        numbers << list.value(row, QStringLiteral("loadNumber")).toString();
    return numbers;
}

} // namespace

// Tests of the tender models against one server that lives for the whole run, with a new client
// session for each test. A test either scripts the server's reply to a path or lets the server
// answer from its stored data, then checks the model's state, its signals and the journal of
// calls. Stored tenders outlive the test that made them, so tests that count rows compare with a
// count taken earlier or reset the server.
class TestTenders : public QObject
{
    Q_OBJECT
    std::unique_ptr<TemporaryHome> home;
    // Declared before the session: members are destroyed in reverse order, so a session that still
    // exists at the end goes while its server is there.
    std::unique_ptr<StandInServer> server;
    std::unique_ptr<ClientSession> session;
    // Sign-in headers for the direct calls that prepare or check stored data. They are taken once
    // in initTestCase and don't depend on which user the client session has.
    Headers admin;

    // A tender of the demo company, open for an answer unless the fields say otherwise.
    qint64 makeTender(const QJsonObject &fields) const
    {
        // The given fields override these, as in tenderReply, but here the tender is really
        // stored. Tests need that when the server itself has to answer a read, an accept or a
        // reject.
        QJsonObject body{{"loadNumber", "TL-1"}, {"status", "Available"}, {"rate", 1500}, {"loadedMiles", 600},
                         {"pickupId", 1}, {"deliveryId", 2}, {"billCustomerId", 1}};
        for (auto it = fields.constBegin(); it != fields.constEnd(); ++it)
            body.insert(it.key(), it.value());
        // toInteger() gives 0 for a reply without an id, and 0 is no tender number to the models.
        return server->callJson("POST", QStringLiteral("edi-tenders"), body, admin).object().value("id").toInteger();
    }
    // Both stops get the same time window, so it is the order of the calls that tells them apart.
    // The location may be one the server doesn't know: acceptMakesOrder stores a stop at 999999 on
    // purpose.
    void addStop(qint64 tender, const char *type, qint64 location) const
    {
        server->callJson("POST", QStringLiteral("edi-tenders/%1/stops").arg(tender),
                         {{"type", type}, {"locationId", location}, {"dateFrom", "2027-01-04T08:00:00Z"},
                          {"dateTo", "2027-01-04T12:00:00Z"}},
                         admin);
    }
    QJsonObject storedTender(qint64 id) const
    {
        return server->call("GET", QStringLiteral("edi-tenders/%1").arg(id), {}, admin).object();
    }
    // The calls of `method` whose path ends with `tail`.
    QJsonArray calls(const QByteArray &method, const QString &tail) const
    {
        // Matching the end of the path keeps related calls apart: the tail "edi-tenders/5" counts
        // the read of the tender but not "edi-tenders/5/stops" or "edi-tenders/5/retrieve". An
        // empty tail matches each path, which rejectProtocol uses to show that no POST was sent.
        // The query is a separate key of the entry and plays no part here.
        QJsonArray found;
        for (const QJsonValue &entry : server->journal({}, method)) {
            if (entry.toObject().value("path").toString().endsWith(tail))
                found.append(entry);
        }
        return found;
    }
    // Loads the record and waits until every load step it started has ended.
    static bool open(TenderModel &model, const QString &id, int steps = 1)
    {
        // The spy has to exist before load(), because a load that sends nothing can end inside the
        // call. Both conditions are needed: loaded can be emitted while a further read is still
        // under way, as after a successful accept. The result is false when 10 seconds pass first.
        QSignalSpy loaded(&model, &EditModel::loaded);
        model.load(id);
        return TestWaits::waitFor([&] { return loaded.size() >= steps && !model.loading(); }, 10000);
    }
    // A list of the tenders under a status tab, once listed.
    std::unique_ptr<TendersListModel> listed(int filter)
    {
        // The caller owns the list. The pointer is null when the factory gives a model of another
        // type, and callers check for that before using it.
        std::unique_ptr<TendersListModel> list(
            qobject_cast<TendersListModel *>(TablesFactory::model(QStringLiteral("edi_tenders"))));
        if (!list)
            return list;
        // Set before the filter, because the filter starts the request. The limit has to hold the
        // demo tenders together with those that earlier tests stored, or a load number a test
        // looks for could fall outside the listed rows.
        list->setLimitCount(500);
        QSignalSpy loaded(list.get(), &HttpTableListModel::rowsLoaded);
        // Choosing the tab is what sends the list request; there is no select() call. This holds
        // for tab 0 too, although it is the first one.
        list->setFilter(filter);
        // A timeout is reported as a null list, so a caller's QVERIFY(list) covers both a wrong
        // type and a list that never came.
        if (!loaded.wait(10000))
            list.reset();
        return list;
    }
    // Replaces the session made by init() with one of the given user of the freight tenant. When
    // the sign-in is refused it returns false, with the new session left without tokens.
    bool signInAs(const char *email)
    {
        // One manager at a time: the old session hands it back before the new one starts.
        session.reset();
        session = std::make_unique<ClientSession>(*server);
        // The sign-in is made on the server directly, and its grant is then carried over to the
        // client by hand: first the tenant name, then the tokens. Both must come from the same
        // grant.
        const QJsonObject granted = server->signIn(QLatin1String(email), server->demoPassword(),
                                                   QLatin1String(StandInServer::kFreightTenant));
        if (granted.isEmpty())
            return false;
        ConfigurationManager::instance().setServerValue(ConfigurationManager::TenantName,
                                                        granted.value(QStringLiteral("tenant")).toString());
        session->manager()->setTokens(granted.value(QStringLiteral("token")).toObject());
        return true;
    }

private slots:
    void initTestCase();
    // Qt Test runs init and cleanup around each test function and, where a function has a _data
    // partner, around each of its rows. Sixteen rows of one function would mean sixteen sessions.
    void init();
    void cleanup();

    // Qt Test runs the slots in the order they are declared. The two tests that need the demo data
    // untouched, updateData and dispatcherWalk, reset the server themselves and so don't depend on
    // their place.
    void construction();
    void statusText_data();
    void statusText();
    void status_data();
    void status();
    void values_data();
    void values();
    void loadRoads_data();
    void loadRoads();
    void unusableIds_data();
    void unusableIds();
    void answers_data();
    void answers();
    void acceptMakesOrder();
    void rejectProtocol();
    void parser_data();
    void parser();

    void stops();
    void stopsEmptyAndFailed_data();
    void stopsEmptyAndFailed();
    void stopsOfNewestLoad();
    void stopsTenderId();

    void listFilters_data();
    void listFilters();
    void sameFilterTwice();
    void updateData();
    void updateFailure();
    void listFailureKeepsButtons();

    void partnerships();
    void partnershipFailures_data();
    void partnershipFailures();

    void dispatcherWalk();
};

void TestTenders::initTestCase()
{
    home = std::make_unique<TemporaryHome>();
    server = std::make_unique<StandInServer>();
    // When a check fails in initTestCase, Qt Test runs none of the test functions, so a server
    // that didn't start is reported once with its own error text.
    QVERIFY2(server->isRunning(), qPrintable(server->errorString()));
    prepareClientFor(*server);
    admin = administratorHeaders(*server);
    QVERIFY(!admin.isEmpty());
}

void TestTenders::init()
{
    // cleanup has normally ended the session by now. The reset matters when a test calls init()
    // itself, as updateData does: the old session must be gone before the next one is built.
    session.reset();
    session = std::make_unique<ClientSession>(*server);
    QVERIFY(session->signIn(*server));
    // Cleared last, so that whatever signing in leaves in the journal isn't counted by a test.
    server->clearJournal();
}

void TestTenders::cleanup()
{
    // Several tests script the same path, such as edi-tenders/5/retrieve. A reply left over from a
    // test that ended early would otherwise be given to the next one.
    server->clearScripts();
    session.reset();
}

// The editor of "tenders": read-only, eight fields in order, nothing loaded yet.
void TestTenders::construction()
{
    QObject owner;
    auto *model = qobject_cast<TenderModel *>(EditFactory::model(QStringLiteral("tenders"), &owner));
    QVERIFY(model);
    QCOMPARE(model->tableName(), QStringLiteral("tenders"));
    QCOMPARE(model->viewSource(), QStringLiteral("qrc:///qml/pages/edit/TenderPage"));
    QVERIFY(model->readOnly());
    // A model that has loaded nothing reports true here, while a loaded tender without the key
    // reports false; see "power only missing" in values_data.
    QVERIFY(model->powerOnly());
    QVERIFY(!model->canAcceptReject());
    QVERIFY(qobject_cast<TenderStopsModel *>(model->tenderStopModel()));
    QVERIFY(qobject_cast<RejectTenderListModel *>(model->rejectTenderModel()));
    // As a child of the tender model, the stops model is destroyed with it, so a view must not
    // keep using it longer.
    QCOMPARE(model->tenderStopModel()->parent(), model);
    QStringList titles;
    for (int row = 0; row < model->fieldsModel()->rowCount(); ++row)
        titles << model->fieldsModel()->index(row).data(EditFieldsModel::TextRole).toString();
    QCOMPARE(titles, (QStringList{"Shipper phone", "Consignee phone", "BOL Number", "Seal Number", "Equipment Type",
                                  "Weight", "Pieces", "Pallets"}));
    // Row 3 is "Seal Number" in the order just checked. Moving a field means changing this index
    // as well.
    QVERIFY(model->fieldsModel()->index(3).data(EditFieldsModel::EditableVisibleRole).toBool());
    QVERIFY(!model->fieldsModel()->index(3).data(EditFieldsModel::EditableRequiredRole).toBool());
}

// These are the stored status codes, the same ones the list's search conditions compare with: 1 in
// the canceled tab, 4 in the updated tab. They are not tab numbers: tabs 2 and 3 are accepted and
// rejected, yet 2 and 3 are no status and give an empty text.
void TestTenders::statusText_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("text");
    QTest::newRow("available") << 0 << "Available";
    QTest::newRow("canceled") << 1 << "Canceled";
    QTest::newRow("updated") << 4 << "Updated";
    QTest::newRow("no state 2") << 2 << "";
    QTest::newRow("no state 3") << 3 << "";
    QTest::newRow("negative") << -1 << "";
}

void TestTenders::statusText()
{
    QFETCH(int, status);
    QFETCH(QString, text);
    QCOMPARE(TenderModel::statusText(status), text);
}

// What the Status field shows and whether the tender may still be answered.
void TestTenders::status_data()
{
    QTest::addColumn<QJsonObject>("keys");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("answerable");
    // The two dates lie far enough apart that the rows don't depend on the day of the run. A row
    // without an offerExpiration has no expiry at all.
    const QString past = QStringLiteral("2020-01-01T00:00:00Z");
    const QString future = QStringLiteral("2099-01-01T00:00:00Z");
    // The first three rows fix the order of precedence: accepted, then rejected, then expired, and
    // only then the status text. Each row sets two competing keys or lets the expiry compete with
    // the default "Available".
    QTest::newRow("accepted wins over rejected") << QJsonObject{{"accepted", true}, {"rejected", true}} << "Accepted" << false;
    QTest::newRow("rejected wins over expired") << QJsonObject{{"rejected", true}, {"offerExpiration", past}} << "Rejected" << false;
    QTest::newRow("expired") << QJsonObject{{"offerExpiration", past}} << "Expired" << false;
    QTest::newRow("updated without expiry") << QJsonObject{{"status", "Updated"}} << "Updated" << true;
    // The offer still runs until 2099, so it is the canceled status alone that closes the tender
    // for an answer.
    QTest::newRow("canceled, not expired") << QJsonObject{{"status", "Canceled"}, {"offerExpiration", future}} << "Canceled" << false;
    // A status the model doesn't know is shown as it came and leaves the tender answerable. The
    // comparison is case-sensitive, so "canceled" in the next row counts as unknown too.
    QTest::newRow("unknown status") << QJsonObject{{"status", "Lost"}} << "Lost" << true;
    QTest::newRow("status in lower case") << QJsonObject{{"status", "canceled"}} << "canceled" << true;
    QTest::newRow("unreadable expiry") << QJsonObject{{"offerExpiration", "soon"}} << "Available" << true;
    // The number 1 is shown as the text "1". It isn't translated through statusText, where code 1
    // would give "Canceled" and close the tender.
    QTest::newRow("status not a text") << QJsonObject{{"status", 1}} << "1" << true;
}

void TestTenders::status()
{
    QFETCH(QJsonObject, keys);
    QFETCH(QString, status);
    QFETCH(bool, answerable);
    // The scripted reply carries the whole tender, so no tender 5 has to be stored on the server.
    server->script("POST", "edi-tenders/5/retrieve", {answer(200, tenderReply(keys))});
    TenderModel model;
    QSignalSpy answerableChanged(&model, &TenderModel::canAcceptRejectChanged);
    QVERIFY(open(model, "5"));
    QCOMPARE(model.status(), status);
    QCOMPARE(model.canAcceptReject(), answerable);
    // canAcceptReject starts as false, so the signal comes once when the loaded tender is
    // answerable and not at all when it isn't. A signal without a change would fail here.
    QCOMPARE(answerableChanged.size(), answerable ? 1 : 0);
    // The retrieve brought the tender: it is not asked for again.
    QCOMPARE(calls("GET", "edi-tenders/5").size(), 0);
}

// One value read from the tender row.
void TestTenders::values_data()
{
    QTest::addColumn<QJsonObject>("keys");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");
    // 1500 / 600 gives 2.5. The three rows after it hold the rule for the divisor: miles that are
    // zero, negative or missing give 0 rather than an infinite or negative rate.
    QTest::newRow("rate per mile") << QJsonObject{{"rate", 1500}, {"loadedMiles", 600}} << "ratePerMile" << QVariant(2.5);
    QTest::newRow("no miles") << QJsonObject{{"rate", 1500}, {"loadedMiles", 0}} << "ratePerMile" << QVariant(0.0);
    QTest::newRow("negative miles") << QJsonObject{{"rate", 1500}, {"loadedMiles", -5}} << "ratePerMile" << QVariant(0.0);
    QTest::newRow("miles missing") << QJsonObject{{"rate", 1500}} << "ratePerMile" << QVariant(0.0);
    // State and zip are joined by a space, the other parts by ", ". A missing part takes its
    // separator with it, so the absent city leaves no double comma, and in the next row a zip
    // alone stands without punctuation.
    QTest::newRow("pickup without city")
        << QJsonObject{{"shipper", QJsonObject{{"address", "12 Main St"}, {"state", "TX"}, {"zip", "75001"}, {"country", "US"}}}}
        << "pickupAddress" << QVariant("12 Main St, TX 75001, US");
    QTest::newRow("delivery zip alone") << QJsonObject{{"consignee", QJsonObject{{"zip", "75001"}}}} << "deliveryAddress"
                                        << QVariant("75001");
    QTest::newRow("shipper phone") << QJsonObject{{"shipper", QJsonObject{{"phoneNumber", "214-555-0100"}}}} << "pickupPhone"
                                   << QVariant("214-555-0100");
    QTest::newRow("consignee phone") << QJsonObject{{"consignee", QJsonObject{{"phoneNumber", "713-555-0199"}}}}
                                     << "deliveryPhone" << QVariant("713-555-0199");
    QTest::newRow("linked order") << QJsonObject{{"order", QJsonObject{{"id", 44}}}} << "orderId" << QVariant("44");
    // An id of 0 means no relation and reads as an empty text. The stops model treats locationId 0
    // and tender id "0" the same way.
    QTest::newRow("order 0 is none") << QJsonObject{{"order", QJsonObject{{"id", 0}}}} << "orderId" << QVariant("");
    QTest::newRow("bill-to customer") << QJsonObject{{"billCustomerId", 9}} << "billToCustomerId" << QVariant("9");
    QTest::newRow("seal") << QJsonObject{{"seal", "SL-7"}} << "sealNumber" << QVariant("SL-7");
    QTest::newRow("weight") << QJsonObject{{"weight", 42000}} << "weight" << QVariant(42000);
    QTest::newRow("trailer width") << QJsonObject{{"trailerWidth", 8}} << "trailerWidth" << QVariant(8);
    QTest::newRow("power only missing") << QJsonObject() << "powerOnly" << QVariant(false);
    // A text that is no date gives an invalid QDateTime, not the current time and not an error.
    QTest::newRow("unreadable date") << QJsonObject{{"offerDate", "tomorrow"}} << "offerDate" << QVariant(QDateTime());
    QTest::newRow("pickup window") << QJsonObject{{"pickupDateFrom", "2027-01-04T08:00:00Z"}} << "pickupFrom"
                                   << QVariant(wallClock("2027-01-04T08:00:00Z"));
    // A value of the wrong JSON type isn't turned into text: the list gives an empty comment.
    QTest::newRow("comments as a list") << QJsonObject{{"comments", QJsonArray{"a"}}} << "comments" << QVariant("");
}

void TestTenders::values()
{
    QFETCH(QJsonObject, keys);
    QFETCH(QString, property);
    QFETCH(QVariant, value);
    server->script("POST", "edi-tenders/5/retrieve", {answer(200, tenderReply(keys))});
    TenderModel model;
    QVERIFY(open(model, "5"));
    // The property is read by its name through the meta-object, so one function serves all the
    // rows. A misspelled name compiles and yields an invalid QVariant at run time.
    QCOMPARE(model.property(property.toLatin1()), value);
}

// How a tender is read: the retrieve's row, or the stored tender with its relations
// when the retrieve brings none; a failure ends the load with its text.
void TestTenders::loadRoads_data()
{
    // The load numbers show where the row came from: ROAD-1 is the stored tender, any other one
    // came in the retrieve's reply. An empty load number means that nothing was loaded.
    QTest::addColumn<QJsonArray>("retrieve");
    QTest::addColumn<QJsonArray>("read");
    QTest::addColumn<bool>("readsStored");
    QTest::addColumn<QString>("loadNumber");
    QTest::addColumn<QString>("errorText");
    QTest::newRow("the partner's tender") << QJsonArray{answer(200, tenderReply({{"loadNumber", "FROM-PARTNER"}}))}
                                          << QJsonArray() << false << "FROM-PARTNER" << "";
    QTest::newRow("nothing newer") << QJsonArray{answer(200, QJsonObject())} << QJsonArray() << true << "ROAD-1" << "";
    // A reply that holds nothing but warnings counts as bringing no tender, so the stored one is
    // read, just as for an empty object.
    QTest::newRow("only warnings") << QJsonArray{answer(200, QJsonObject{{"warnings", QJsonArray{"late"}}})}
                                   << QJsonArray() << true << "ROAD-1" << "";
    // The tender inside the array is ignored, because the retrieve's row is taken from a top-level
    // object. The stored tender is read instead, so ROAD-1 is shown and not IN-ARRAY.
    QTest::newRow("an array") << QJsonArray{answer(200, QJsonArray{tenderReply({{"loadNumber", "IN-ARRAY"}})})}
                              << QJsonArray() << true << "ROAD-1" << "";
    // A failed retrieve doesn't fall back to the stored tender. The load ends with the server's
    // text, although ROAD-1 could have been read.
    QTest::newRow("retrieve fails") << QJsonArray{answer(500, QJsonObject{{"message", "The partner is not reachable."}})}
                                    << QJsonArray() << false << "" << "The partner is not reachable.";
    QTest::newRow("read fails") << QJsonArray{answer(200, QJsonObject())}
                                << QJsonArray{answer(500, QJsonObject{{"message", "Store down"}})} << true << ""
                                << "Store down";
}

void TestTenders::loadRoads()
{
    QFETCH(QJsonArray, retrieve);
    QFETCH(QJsonArray, read);
    QFETCH(bool, readsStored);
    QFETCH(QString, loadNumber);
    QFETCH(QString, errorText);
    const qint64 tender = makeTender({{"loadNumber", "ROAD-1"}});
    const QString id = QString::number(tender);
    server->script("POST", QStringLiteral("edi-tenders/%1/retrieve").arg(tender), retrieve);
    // Without a script the server answers the read from its store, which is why a real tender is
    // made first.
    if (!read.isEmpty())
        server->script("GET", QStringLiteral("edi-tenders/%1").arg(tender), read);
    // Making the tender left calls of its own in the journal; the counts below are about the load.
    server->clearJournal();
    TenderModel model;
    QSignalSpy errors(&model, &EditModel::error);
    QVERIFY(open(model, id));
    // A load that succeeds goes on to ask for the stops, and one that fails reports an error, so
    // one of the two marks the end of the road. Checking the journal before that could miss a read
    // that was still to come.
    QTRY_COMPARE_WITH_TIMEOUT(calls("GET", QStringLiteral("edi-tenders/%1/stops").arg(tender)).size() > 0
                                  || !errors.isEmpty(), true, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!model.loading(), 10000);
    QCOMPARE(model.loadNumber(), loadNumber);
    QCOMPARE(errors.isEmpty() ? QString() : errors.first().first().toString(), errorText);
    const QJsonArray sent = calls("POST", QStringLiteral("edi-tenders/%1/retrieve").arg(tender));
    QCOMPARE(sent.size(), 1);
    QCOMPARE(StandInServer::bodyOf(sent.first()), QJsonObject());
    const QJsonArray reads = calls("GET", QStringLiteral("edi-tenders/%1").arg(tender));
    QCOMPARE(reads.size(), readsStored ? 1 : 0);
    if (readsStored) {
        const QUrlQuery query(reads.first().toObject().value("query").toString());
        // The relations travel as JSON inside the query and have to be percent-decoded first.
        // Comparing them as objects leaves the order of the keys open.
        QCOMPARE(QJsonDocument::fromJson(query.queryItemValue("relations", QUrl::FullyDecoded).toUtf8()).object(),
                 (QJsonObject{{"shipper", true}, {"consignee", true}, {"order", true}}));
        QCOMPARE(query.queryItemValue("mergeRelations"), QStringLiteral("true"));
    }
}

// An id that is no tender number sends nothing and ends the load.
void TestTenders::unusableIds_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("reportsError");
    // The id becomes part of the request's path, so a text that isn't a tender number must be
    // refused before a request is built. "0" is refused too, but quietly, as it stands for a
    // record not yet stored.
    QTest::newRow("letters") << "abc" << true;
    QTest::newRow("a path") << "5/../users" << true;
    QTest::newRow("negative") << "-3" << true;
    QTest::newRow("zero: a new record") << "0" << false;
}

void TestTenders::unusableIds()
{
    QFETCH(QString, id);
    QFETCH(bool, reportsError);
    TenderModel model;
    QSignalSpy errors(&model, &EditModel::error);
    // Both spies are set before load(), because with no request to wait for the load may end
    // inside the call. loaded is expected even after an error: it tells a page that the busy state
    // is over.
    QSignalSpy loaded(&model, &EditModel::loaded);
    model.load(id);
    QTRY_VERIFY_WITH_TIMEOUT(!model.loading(), 5000);
    QCOMPARE(loaded.size(), 1);
    QCOMPARE(errors.size(), reportsError ? 1 : 0);
    // Without a tender number there is nothing to reject, so no row may enter the reason queue.
    model.reject();
    QCOMPARE(qobject_cast<RejectTenderListModel *>(model.rejectTenderModel())->rowCount(), 0);
    // Nothing reached the server, not even a list of stops.
    QCOMPARE(server->journal("edi-tenders").size(), 0);
}

// Accepting and rejecting: the call sent, what an error or warnings show, and the
// tender read again (its stops twice) after a success only.
void TestTenders::answers_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QJsonArray>("script");
    QTest::addColumn<QString>("errorText");
    QTest::addColumn<QString>("warningText");
    QTest::addColumn<QString>("status");
    // An empty script leaves the answer to the server, which changes the stored tender. A scripted
    // reply changes nothing there, so after "accepted with warnings" the tender read again is
    // still "Available".
    QTest::newRow("accepted") << "accept" << QJsonArray() << "" << "" << "Accepted";
    QTest::newRow("rejected") << "reject" << QJsonArray() << "" << "" << "Rejected";
    // The warnings are joined by line breaks. The entry 7 is no text and becomes an empty line, so
    // three entries give "First\n\nThird".
    QTest::newRow("accepted with warnings")
        << "accept"
        << QJsonArray{answer(200, QJsonObject{{"accepted", true}, {"warnings", QJsonArray{"First", 7, "Third"}}})} << ""
        << "First\n\nThird" << "Available";
    QTest::newRow("rejected with a warning")
        << "reject" << QJsonArray{answer(200, QJsonObject{{"warnings", QJsonArray{"Sent by mail"}}})} << ""
        << "Sent by mail" << "Available";
    // After a refusal the tender isn't read again. The record keeps what it had loaded, and the
    // user can still answer it.
    QTest::newRow("accept refused") << "accept"
                                    << QJsonArray{answer(409, QJsonObject{{"message", "The tender is accepted already."}})}
                                    << "The tender is accepted already." << "" << "Available";
    QTest::newRow("reject fails") << "reject" << QJsonArray{answer(500, QJsonObject{{"message", "Partner down"}})}
                                  << "Partner down" << "" << "Available";
}

void TestTenders::answers()
{
    QFETCH(QString, action);
    QFETCH(QJsonArray, script);
    QFETCH(QString, errorText);
    QFETCH(QString, warningText);
    QFETCH(QString, status);
    const qint64 tender = makeTender({{"loadNumber", "ANS-1"}});
    addStop(tender, "Pickup", 1);
    addStop(tender, "Delivery", 2);
    TenderModel model;
    QVERIFY(open(model, QString::number(tender)));
    // The stops of the first load must have been asked for before the journal is cleared, or their
    // request would be counted among those that follow the answer.
    QTRY_COMPARE_WITH_TIMEOUT(calls("GET", QStringLiteral("edi-tenders/%1/stops").arg(tender)).size(), 1, 10000);
    QVERIFY(model.canAcceptReject());
    const QString path = QStringLiteral("edi-tenders/%1/%2").arg(tender).arg(action);
    if (!script.isEmpty())
        server->script("POST", path, script);
    server->clearJournal();
    QSignalSpy errors(&model, &EditModel::error);
    QSignalSpy warnings(&model, &EditModel::warning);
    QSignalSpy loaded(&model, &EditModel::loaded);
    auto *queue = qobject_cast<RejectTenderListModel *>(model.rejectTenderModel());

    // Rejecting takes two calls. The first puts the tender in the queue and asks for a reason; the
    // second, with a reason set on row 0, sends it. The queue is emptied as the request leaves,
    // not when the reply arrives.
    if (action == QLatin1String("reject")) {
        model.reject();
        queue->setReason(0, QStringLiteral("MPW"));
        model.reject();
        QCOMPARE(queue->rowCount(), 0);
    } else {
        model.accept(uint(tender));
    }
    QVERIFY(model.loading());
    QVERIFY(loaded.wait(10000));
    const bool succeeded = errorText.isEmpty();
    // A success ends the busy state at once and reads the tender again behind it.
    QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), succeeded ? 2 : 1, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!model.loading(), 10000);
    // Each loaded signal is followed by one request for the stops: two after a success, for the
    // answer itself and for the second read, and one after a failure.
    QTRY_COMPARE_WITH_TIMEOUT(calls("GET", QStringLiteral("edi-tenders/%1/stops").arg(tender)).size(),
                              succeeded ? 2 : 1, 10000);
    QCOMPARE(errors.isEmpty() ? QString() : errors.first().first().toString(), errorText);
    QCOMPARE(warnings.isEmpty() ? QString() : warnings.first().first().toString(), warningText);
    QCOMPARE(calls("GET", QStringLiteral("edi-tenders/%1").arg(tender)).size(), succeeded ? 1 : 0);
    QCOMPARE(model.status(), status);
    QCOMPARE(model.canAcceptReject(), status == QLatin1String("Available"));
    QCOMPARE(queue->rowCount(), 0);

    const QJsonArray sent = calls("POST", path);
    QCOMPARE(sent.size(), 1);
    if (action == QLatin1String("reject")) {
        // The caller sets just the code "MPW". The description that goes with it is looked up on
        // the client and sent along.
        QCOMPARE(StandInServer::bodyOf(sent.first()),
                 (QJsonObject{{"id", tender}, {"reason", "MPW"},
                              {"description", "Middle Position Cannot Handle Unit Assigned because of Width"}}));
        // The stored reason can be checked only where the server handled the reject itself; a
        // scripted reply stores nothing.
        if (script.isEmpty())
            QCOMPARE(storedTender(tender).value("reason").toString(), QStringLiteral("MPW"));
    } else {
        QCOMPARE(StandInServer::bodyOf(sent.first()), QJsonObject());
    }
}

// An accepted tender becomes an order with its stops; a stop at no known location
// is named in a warning, and the record shows the order it became.
void TestTenders::acceptMakesOrder()
{
    const qint64 tender = makeTender({{"loadNumber", "MADE-1"}});
    addStop(tender, "Pickup", 1);
    // This is the second stop of the tender, and the warning below names it as "Stop 2": stops are
    // counted from 1 in the tender's order. The order then gets the other two.
    addStop(tender, "Delivery", 999999);
    addStop(tender, "Delivery", 2);
    TenderModel model;
    QVERIFY(open(model, QString::number(tender)));
    QSignalSpy warnings(&model, &EditModel::warning);
    QSignalSpy loaded(&model, &EditModel::loaded);
    model.accept(uint(tender));
    // The first signal ends the accept and the second ends the read after it. The order's id is
    // checked after the second one, as the read brings the tender with its order relation.
    QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 2, 10000);
    QCOMPARE(warnings.size(), 1);
    QVERIFY2(warnings.first().first().toString().contains(QLatin1String("Stop 2")),
             qPrintable(warnings.first().first().toString()));
    QVERIFY(!model.orderId().isEmpty());
    const QJsonObject order = server->call("GET", QStringLiteral("orders/%1").arg(model.orderId()), {}, admin).object();
    QCOMPARE(order.value("loadNumber").toString(), QStringLiteral("MADE-1"));
    QCOMPARE(order.value("tenderId").toInteger(), tender);
    const QJsonArray stops = server->call("GET", QStringLiteral("orders/%1/stops/list?limit=10").arg(model.orderId()), {}, admin)
                                 .object().value("items").toArray();
    QCOMPARE(stops.size(), 2);
    QCOMPARE(model.status(), QStringLiteral("Accepted"));
    QVERIFY(!model.canAcceptReject());
}

// The first reject asks for a reason and sends nothing; a canceled dialog starts
// over; accept(0) and an id that is no tender number do nothing.
void TestTenders::rejectProtocol()
{
    server->script("POST", "edi-tenders/5/retrieve", {answer(200, tenderReply({{"loadNumber", "Q-5"}}))}, true);
    TenderModel model;
    QVERIFY(open(model, "5"));
    auto *queue = qobject_cast<RejectTenderListModel *>(model.rejectTenderModel());
    QSignalSpy startReject(&model, &TenderModel::startReject);
    server->clearJournal();

    model.reject();
    QCOMPARE(startReject.size(), 1);
    QCOMPARE(queue->rowCount(), 1);
    QCOMPARE(queue->index(0).data(RejectTenderListModel::IdRole).toUInt(), 5u);
    QCOMPARE(queue->index(0).data(RejectTenderListModel::LoadNumberRole).toString(), QStringLiteral("Q-5"));
    QCOMPARE(queue->index(0).data(RejectTenderListModel::ReasonRole).toString(), QString());
    // Clearing the queue is what canceling the dialog amounts to. With no row waiting, the next
    // reject() counts as a first one again: it emits startReject and adds a single row.
    queue->clear();
    model.reject();
    QCOMPARE(startReject.size(), 2);
    QCOMPARE(queue->rowCount(), 1);

    model.accept(0);
    model.accept(QStringLiteral("5/../users"));
    // Neither accept call may have started a request, so the model isn't busy right after them.
    QVERIFY(!model.loading());
    // The editor window's Reject names the record's tender: it asks for the reason again.
    queue->clear();
    model.reject(QStringLiteral("5"));
    QCOMPARE(startReject.size(), 3);
    QCOMPARE(calls("POST", "").size(), 0);
}

// The reply of a tender action: its top-level object, warnings in order.
void TestTenders::parser_data()
{
    QTest::addColumn<QJsonValue>("body");
    QTest::addColumn<QStringList>("warnings");
    QTest::addColumn<QString>("status");
    // An entry that is no text keeps its place as an empty string, so the positions of the others
    // don't shift. This is where the blank line in the joined warnings of answers_data comes from.
    QTest::newRow("warnings in order") << QJsonValue(QJsonObject{{"status", "Updated"}, {"warnings", QJsonArray{"Late", 5, "Rate"}}})
                                       << QStringList{"Late", "", "Rate"} << "Updated";
    QTest::newRow("no warnings") << QJsonValue(QJsonObject{{"status", "Updated"}}) << QStringList() << "Updated";
    QTest::newRow("warnings not a list") << QJsonValue(QJsonObject{{"status", "Updated"}, {"warnings", "Late"}})
                                         << QStringList() << "Updated";
    QTest::newRow("nested warnings are not read")
        << QJsonValue(QJsonObject{{"status", "Updated"}, {"order", QJsonObject{{"warnings", QJsonArray{"x"}}}}})
        << QStringList() << "Updated";
    // Neither the status nor the warnings are taken from an object inside an array. The same rule
    // sends the "an array" row of loadRoads_data to the stored tender.
    QTest::newRow("an array is no tender")
        << QJsonValue(QJsonArray{QJsonObject{{"status", "Updated"}, {"warnings", QJsonArray{"x"}}}}) << QStringList() << "";
    QTest::newRow("an empty object") << QJsonValue(QJsonObject()) << QStringList() << "";
}

void TestTenders::parser()
{
    QFETCH(QJsonValue, body);
    QFETCH(QStringList, warnings);
    QFETCH(QString, status);
    server->script("POST", "edi-tenders/9/accept", {answer(200, body)});
    HttpEdiTenderRequest request;
    request.post("edi-tenders/9/accept", HttpParams(QVariantMap()));
    const HttpResult result = waitFinished(request);
    QVERIFY2(result.isSuccess(), qPrintable(result.errorString()));
    // The parser comes with the request type: HttpEdiTenderRequest yields results whose parser
    // knows the warnings. The cast fails if the request is given another parser.
    auto *parser = qobject_cast<HttpEdiTenderResultParser *>(result.parser);
    QVERIFY(parser);
    QCOMPARE(parser->warnings(), warnings);
    QCOMPARE(result.firstRow().value("status").toString(), status);
    // The row is empty exactly where no status is expected, which tells a reply without a tender
    // from a tender whose status is missing.
    QCOMPARE(result.firstRow().isEmpty(), status.isEmpty());
}

// Rows in the reply's order with their names, addresses and windows, one route of
// all their locations, announced in order inside the reset.
void TestTenders::stops()
{
    // Three shapes of stop: one with all its parts, one with a partly filled location and a null
    // latitude, and one without a location object and with a type that is neither pickup nor
    // delivery.
    const QJsonArray rows{
        QJsonObject{{"type", "Pickup"}, {"locationId", 11}, {"dateFrom", "2027-01-04T08:00:00Z"},
                    {"dateTo", "2027-01-04T12:00:00Z"},
                    {"location", QJsonObject{{"name", "Dallas Yard"}, {"address", "12 Main St"}, {"city", "Dallas"},
                                             {"state", "TX"}, {"zip", "75201"}, {"country", "US"},
                                             {"latitude", 32.78}, {"longitude", -96.8}}}},
        QJsonObject{{"type", "Delivery"}, {"locationId", 12},
                    {"location", QJsonObject{{"name", "Houston Hub"}, {"state", "TX"}, {"zip", "75001"},
                                             {"latitude", QJsonValue()}}}},
        QJsonObject{{"type", "Dock"}, {"locationId", 0}},
    };
    server->script("GET", "edi-tenders/7/stops", {answer(200, rows)});
    TenderStopsModel model;
    // The tester follows the model's signals and fails the test when a reset or a row count breaks
    // the rules of QAbstractItemModel.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QStringList order;
    QList<QVariant> route;
    connect(&model, &TenderStopsModel::startRoutesChanging, this, [&] { order << "startRoutesChanging"; });
    connect(&model, &TenderStopsModel::addRoute, this, [&](const QList<QVariant> &routes) {
        order << "addRoute";
        route = routes;
    });
    connect(&model, &TenderStopsModel::routesChanged, this, [&] { order << "routesChanged"; });
    connect(&model, &QAbstractItemModel::modelReset, this, [&] { order << "modelReset"; });
    model.setTenderId("7");
    model.loadStops();
    // loadStops() resets the model before it returns, so the previous tender's stops are gone
    // while the request is under way. The second modelReset comes with the reply.
    QCOMPARE(order, QStringList{"modelReset"});
    QTRY_COMPARE_WITH_TIMEOUT(model.rowCount(), 3, 10000);
    QCOMPARE(order, (QStringList{"modelReset", "startRoutesChanging", "addRoute", "routesChanged", "modelReset"}));

    QCOMPARE(model.index(0).data(TenderStopsModel::NameRole).toString(), QStringLiteral("Pickup: Dallas Yard"));
    QCOMPARE(model.index(1).data(TenderStopsModel::NameRole).toString(), QStringLiteral("Delivery: Houston Hub"));
    // The type "Dock" gives no prefix and there is no location name, so what remains is the
    // separator.
    QCOMPARE(model.index(2).data(TenderStopsModel::NameRole).toString(), QStringLiteral(": "));
    QCOMPARE(model.index(0).data(TenderStopsModel::AddressRole).toString(), QStringLiteral("12 Main St, Dallas, TX 75201, US"));
    QCOMPARE(model.index(1).data(TenderStopsModel::AddressRole).toString(), QStringLiteral("TX 75001"));
    QCOMPARE(model.index(0).data(TenderStopsModel::LocationRole).toString(), QStringLiteral("11"));
    QCOMPARE(model.index(2).data(TenderStopsModel::LocationRole).toString(), QString());
    QCOMPARE(model.index(0).data(TenderStopsModel::DateFromRole).toDateTime(), wallClock("2027-01-04T08:00:00Z"));
    // The second stop has no dates in the reply. Its window reads as invalid rather than as some
    // default time.
    QVERIFY(!model.index(1).data(TenderStopsModel::DateToRole).toDateTime().isValid());
    // An index one past the last row and a role one past DateToRole both give an invalid QVariant.
    // A role added after DateToRole would need the next check changed.
    QVERIFY(!model.index(3).data(TenderStopsModel::NameRole).isValid());
    QVERIFY(!model.index(0).data(TenderStopsModel::DateToRole + 1).isValid());
    QCOMPARE(model.roleNames().value(TenderStopsModel::LocationRole), QByteArray("location"));

    // The route keeps one entry for each stop, even without coordinates, so a position in it is
    // also a row number. Whoever draws the route has to skip the entries without a place.
    QCOMPARE(route.size(), 3);
    const QGeoLocation first = route.at(0).value<QGeoLocation>();
    QCOMPARE(first.address().city(), QStringLiteral("Dallas"));
    QCOMPARE(first.coordinate().latitude(), 32.78);
    // A null latitude stays NaN. Turned into 0 it would be a real latitude on the equator.
    QVERIFY(std::isnan(route.at(1).value<QGeoLocation>().coordinate().latitude()));
    QVERIFY(std::isnan(route.at(2).value<QGeoLocation>().coordinate().longitude()));
}

void TestTenders::stopsEmptyAndFailed_data()
{
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<QString>("errorText");
    QTest::addColumn<QStringList>("signals_");
    // An empty list still runs through the three route signals with an empty route, so a listener
    // can drop the old one. A failure emits none of them and reports its text instead.
    QTest::newRow("no stops") << answer(200, QJsonArray()) << ""
                              << QStringList{"startRoutesChanging", "addRoute 0", "routesChanged"};
    QTest::newRow("failure") << answer(404, QJsonObject{{"message", "There is no tender 7."}}) << "There is no tender 7."
                             << QStringList();
}

void TestTenders::stopsEmptyAndFailed()
{
    QFETCH(QJsonObject, reply);
    QFETCH(QString, errorText);
    QFETCH(QStringList, signals_);
    // The two replies are used in turn: the first load fills one row, and the second load gets the
    // reply under test. Without that row, a list that wasn't emptied would go unnoticed.
    server->script("GET", "edi-tenders/7/stops", {answer(200, QJsonArray{QJsonObject{{"type", "Pickup"}}}), reply});
    TenderStopsModel model;
    model.setTenderId("7");
    model.loadStops();
    QTRY_COMPARE_WITH_TIMEOUT(model.rowCount(), 1, 10000);
    // Connected after the first load, so that its own route signals aren't recorded.
    QStringList seen;
    QSignalSpy errors(&model, &TenderStopsModel::error);
    connect(&model, &TenderStopsModel::startRoutesChanging, this, [&] { seen << "startRoutesChanging"; });
    connect(&model, &TenderStopsModel::addRoute, this,
            [&](const QList<QVariant> &routes) { seen << QStringLiteral("addRoute %1").arg(routes.size()); });
    connect(&model, &TenderStopsModel::routesChanged, this, [&] { seen << "routesChanged"; });
    model.loadStops();
    // The list is emptied before the request leaves.
    QCOMPARE(model.rowCount(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!seen.isEmpty() || !errors.isEmpty(), 10000);
    QCOMPARE(seen, signals_);
    QCOMPARE(errors.isEmpty() ? QString() : errors.first().first().toString(), errorText);
    QCOMPARE(model.rowCount(), 0);
}

// Two loads in flight: the newer one's rows stay, whichever reply comes last.
void TestTenders::stopsOfNewestLoad()
{
    // The delay of 600 ms makes the reply for tender 7 arrive after the one for tender 8, though
    // it was asked for first.
    server->script("GET", "edi-tenders/7/stops",
                   {QJsonObject{{"status", 200}, {"delayMs", 600},
                                {"body", QJsonArray{QJsonObject{{"type", "Pickup"}, {"location", QJsonObject{{"name", "Old"}}}}}}}});
    server->script("GET", "edi-tenders/8/stops",
                   {answer(200, QJsonArray{QJsonObject{{"type", "Delivery"}, {"location", QJsonObject{{"name", "New"}}}}})});
    TenderStopsModel model;
    QSignalSpy routes(&model, &TenderStopsModel::addRoute);
    model.setTenderId("7");
    model.loadStops();
    model.setTenderId("8");
    model.loadStops();
    QVERIFY(routes.wait(10000));
    QCOMPARE(model.index(0).data(TenderStopsModel::NameRole).toString(), QStringLiteral("Delivery: New"));
    // The older reply has come and gone once its request is deleted.
    QTRY_COMPARE_WITH_TIMEOUT(model.findChildren<HttpRequest *>().size(), 0, 10000);
    // The older request did reach the server, so the single addRoute below means that its reply
    // was dropped and not that it was never sent.
    QCOMPARE(calls("GET", "edi-tenders/7/stops").size(), 1);
    QCOMPARE(routes.size(), 1);
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.index(0).data(TenderStopsModel::NameRole).toString(), QStringLiteral("Delivery: New"));
}

void TestTenders::stopsTenderId()
{
    TenderStopsModel model;
    QSignalSpy changes(&model, &TenderStopsModel::tenderIdChanged);
    // "0" is kept as an empty id and announced once. Setting "12" twice adds one signal and not
    // two, which makes the total of 2 below.
    model.setTenderId("0");
    QCOMPARE(model.tenderId(), QString());
    QCOMPARE(changes.size(), 1);
    model.setTenderId("12");
    model.setTenderId("12");
    QCOMPARE(changes.size(), 2);
    // The property keeps the text as given; it is loadStops() that refuses it and sends nothing.
    model.setTenderId("abc");
    model.loadStops();
    QCOMPARE(model.tenderId(), QStringLiteral("abc"));
    QCOMPARE(calls("GET", "stops").size(), 0);
}

// Each status tab: its query item, its search conditions, and which demo tender it lists.
void TestTenders::listFilters_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("notListed");
    // A tender without an expiry counts as not expired, in agreement with the record's own status.
    // The raw strings need the delimiter j because the conditions contain )" after NOW(, which
    // would end a plain raw string.
    const QString notExpired =
        QString::fromLatin1(R"j({"$or":[{"offerExpiration":{"$gteSD":"NOW()"}},{"offerExpiration":{"$isnull":true}}]})j");
    QTest::newRow("available")
        << 0
        << R"j({"$and":[{"status":{"$ne":1}},{"accepted":{"$ne":true}},{"rejected":{"$ne":true}},)j" + notExpired + "]}"
        << "EDI-40101" << QStringList{"EDI-40103", "EDI-40104", "EDI-40105", "EDI-40106"};
    QTest::newRow("canceled") << 1 << R"j({"$and":[{"status":{"$eq":1}},)j" + notExpired + "]}" << "EDI-40103"
                              << QStringList{"EDI-40101", "EDI-40106"};
    // The accepted and rejected tabs have no expiry condition: an answered tender stays listed
    // after its offer has run out. A canceled one leaves both tabs.
    QTest::newRow("accepted") << 2 << R"j({"$and":[{"accepted":{"$eq":true}},{"status":{"$ne":1}}]})j" << "EDI-40104"
                              << QStringList{"EDI-40101", "EDI-40105"};
    QTest::newRow("rejected") << 3 << R"j({"$and":[{"rejected":{"$eq":true}},{"status":{"$ne":1}}]})j" << "EDI-40105"
                              << QStringList{"EDI-40101", "EDI-40104"};
    QTest::newRow("updated") << 4 << R"j({"$and":[{"status":{"$eq":4}},)j" + notExpired + "]}" << "EDI-40102"
                             << QStringList{"EDI-40101", "EDI-40103"};
    // Answered tenders are kept out of the expired tab, matching the record, where accepted and
    // rejected win over expired.
    QTest::newRow("expired")
        << 5 << R"j({"$and":[{"offerExpiration":{"$ltSD":"NOW()"}},{"accepted":{"$ne":true}},{"rejected":{"$ne":true}}]})j"
        << "EDI-40106" << QStringList{"EDI-40101", "EDI-40104", "EDI-40105"};
}

void TestTenders::listFilters()
{
    QFETCH(int, filter);
    QFETCH(QString, search);
    QFETCH(QString, shown);
    QFETCH(QStringList, notListed);
    std::unique_ptr<TendersListModel> list = listed(filter);
    QVERIFY(list);
    const QJsonArray requests = calls("GET", "edi-tenders/list");
    QCOMPARE(requests.size(), 1);
    const QUrlQuery query(requests.first().toObject().value("query").toString());
    QCOMPARE(query.queryItemValue("status"), QString::number(filter));
    // Compared as parsed JSON, so neither spacing nor the order of the keys matters, while the
    // order of the conditions in the $and list does.
    QCOMPARE(QJsonDocument::fromJson(query.queryItemValue("search", QUrl::FullyDecoded).toUtf8()),
             QJsonDocument::fromJson(search.toUtf8()));
    // These four columns must be requested, and in this order at the end of the list. The fields
    // before them are left open by this check.
    QVERIFY2(query.queryItemValue("fields", QUrl::FullyDecoded).endsWith(QLatin1String(",status,accepted,rejected,loadNumber")),
             qPrintable(query.queryItemValue("fields", QUrl::FullyDecoded)));

    const QStringList numbers = loadNumbers(*list);
    QVERIFY2(numbers.contains(shown), qPrintable(numbers.join(',')));
    for (const QString &other : notListed)
        QVERIFY2(!numbers.contains(other), qPrintable(other));
    auto *buttons = qobject_cast<TableModel *>(list->buttonsModel());
    QVERIFY(buttons);
    // The buttons model runs parallel to the list, one row for each tender, so a view can use the
    // same row number in both. The value is true on the available tab alone, where a tender can
    // still be answered.
    QCOMPARE(buttons->rowCount(), list->rowCount());
    for (int row = 0; row < buttons->rowCount(); ++row)
        QCOMPARE(buttons->index(row, 0).data(Qt::DisplayRole).toBool(), filter == 0);
}

void TestTenders::sameFilterTwice()
{
    std::unique_ptr<TendersListModel> list = listed(2);
    QVERIFY(list);
    QSignalSpy changes(list.get(), &TendersListModel::tendersFilterChanged);
    list->setFilter(2);
    // Events are processed before the counts, so that a signal or request the second call had
    // merely put off would show up.
    QCoreApplication::processEvents();
    QCOMPARE(changes.size(), 0);
    QCOMPARE(calls("GET", "edi-tenders/list").size(), 1);
}

// The partners hand over their three new tenders; the update runs from
// startUpdating (after the call returned) to finishUpdating, then the list follows.
void TestTenders::updateData()
{
    // The partners' new tenders can be fetched once. The reset brings them back if they were taken
    // earlier, and init() then signs in again on the reset server.
    server->reset();
    init();
    std::unique_ptr<TendersListModel> list = listed(0);
    QVERIFY(list);
    const int before = list->rowCount();
    server->clearJournal();
    QStringList order;
    // The -1 tells a finishUpdating that never came from one that came before any list request,
    // which gives the expected 0.
    int listsAtFinish = -1;
    connect(list.get(), &TendersListModel::startUpdating, this, [&] { order << "startUpdating"; });
    connect(list.get(), &TendersListModel::finishUpdating, this, [&] {
        order << "finishUpdating";
        listsAtFinish = calls("GET", "edi-tenders/list").size();
    });
    QSignalSpy loaded(list.get(), &HttpTableListModel::rowsLoaded);
    list->updateData();
    order << "returned";
    QVERIFY(loaded.wait(10000));
    // "returned" stands first because updateData() only schedules the work: a caller can still
    // connect or show its busy state after the call and miss nothing.
    QCOMPARE(order, (QStringList{"returned", "startUpdating", "finishUpdating"}));
    QCOMPARE(listsAtFinish, 0);
    QCOMPARE(calls("POST", "edi-tenders/retrieve").size(), 1);
    QCOMPARE(list->rowCount(), before + 3);
    QVERIFY(loadNumbers(*list).contains(QStringLiteral("EDI-40202")));
    QCOMPARE(qobject_cast<TableModel *>(list->buttonsModel())->rowCount(), before + 3);

    // The partners hold nothing more.
    list->updateData();
    QVERIFY(loaded.wait(10000));
    QCOMPARE(list->rowCount(), before + 3);
}

void TestTenders::updateFailure()
{
    std::unique_ptr<TendersListModel> list = listed(0);
    QVERIFY(list);
    server->script("POST", "edi-tenders/retrieve", {answer(500, QJsonObject{{"message", "Partner down"}})});
    QSignalSpy errors(list.get(), &TableModel::error);
    QSignalSpy finished(list.get(), &TendersListModel::finishUpdating);
    QSignalSpy loaded(list.get(), &HttpTableListModel::rowsLoaded);
    list->updateData();
    QVERIFY(loaded.wait(10000));
    // A failed update still emits finishUpdating, so a busy display that began with startUpdating
    // ends in either case. The list is then read again, which makes two list requests together
    // with the one from listed().
    QCOMPARE(finished.size(), 1);
    QCOMPARE(errors.size(), 1);
    // The model puts its own sentence before the server's message; a page can show the text as it
    // is.
    QCOMPARE(errors.first().first().toString(), QStringLiteral("Can not update Tenders list. Partner down"));
    QCOMPARE(calls("GET", "edi-tenders/list").size(), 2);
}

void TestTenders::listFailureKeepsButtons()
{
    std::unique_ptr<TendersListModel> list = listed(0);
    QVERIFY(list);
    auto *buttons = qobject_cast<TableModel *>(list->buttonsModel());
    const int rows = buttons->rowCount();
    QVERIFY(rows > 0);
    server->script("GET", "edi-tenders/list", {answer(500, QJsonObject{{"message", "Store down"}})});
    QSignalSpy loaded(list.get(), &HttpTableListModel::rowsLoaded);
    // select() repeats the request for the current tab, and this time it fails. rowsLoaded is
    // emitted all the same, so it marks the end of a request and not its success. The buttons keep
    // their rows and values.
    list->select();
    QVERIFY(loaded.wait(10000));
    QCOMPARE(buttons->rowCount(), rows);
    QCOMPARE(buttons->index(0, 0).data(Qt::DisplayRole).toBool(), true);
}

// The demo company's three partnerships, by their identifiers, unchecked.
void TestTenders::partnerships()
{
    // The constructor starts the request by itself; there is no load call to make.
    PartnerShipsDialogModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QTRY_COMPARE_WITH_TIMEOUT(model.rowCount(), 3, 10000);
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row) {
        names << model.index(row).data(MultiComboBoxModel::NameRole).toString();
        QVERIFY(!model.index(row).data(MultiComboBoxModel::CheckedRole).toBool());
    }
    QCOMPARE(names, (QStringList{"SPS-ACME-204", "SPS-GLOBEX-204", "ORD-INITECH"}));
    QCOMPARE(calls("GET", "edi-partnerships").size(), 1);
    QCOMPARE(calls("GET", "edi-partnerships").first().toObject().value("query").toString(), QString());
    const QJsonArray stored = server->call("GET", QStringLiteral("edi-partnerships"), {}, admin).json().array();
    QCOMPARE(stored.size(), 3);
    // The plain list is the collection's own: its rows name their provider and customer.
    QCOMPARE(stored.at(2).toObject().value("providerName").toString(), QStringLiteral("Orderful"));
    QVERIFY(!stored.at(2).toObject().value("customerName").toString().isEmpty());
    // Checking rows 0 and 2 gives the ids of those two in row order, with row 1 left out. The
    // expected ids are read from the server, so the test doesn't depend on how it numbers them.
    model.setData(model.index(0), true, MultiComboBoxModel::CheckedRole);
    model.setData(model.index(2), true, MultiComboBoxModel::CheckedRole);
    QCOMPARE(model.checkedValues(), (QVariantList{stored.at(0).toObject().value("id").toInteger(),
                                                  stored.at(2).toObject().value("id").toInteger()}));
}

void TestTenders::partnershipFailures_data()
{
    QTest::addColumn<QJsonObject>("reply");
    // Each of the three replies ends in an empty list: no rows, an object in place of a list, and
    // rows whose id is missing or no number. A partnership without a usable id couldn't be
    // returned by checkedValues().
    QTest::newRow("no partnerships") << answer(200, QJsonArray());
    QTest::newRow("not a list") << answer(200, QJsonObject{{"partnershipId", "X"}});
    QTest::newRow("rows without ids") << answer(200, QJsonArray{QJsonObject{{"partnershipId", "X"}}, QJsonObject{{"id", "abc"}}});
}

void TestTenders::partnershipFailures()
{
    QFETCH(QJsonObject, reply);
    server->script("GET", "edi-partnerships", {reply});
    PartnerShipsDialogModel model;
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    // The reset has to come even when there is nothing to show, otherwise a dialog waiting for it
    // would wait on.
    QVERIFY(reset.wait(10000));
    QCOMPARE(model.rowCount(), 0);
}

// The demo dispatcher fetches the new tenders, opens one with its places and
// stops, rejects it for "MPW" and accepts another, which shows in the orders.
void TestTenders::dispatcherWalk()
{
    server->reset();
    // The walk runs as the demo dispatcher in place of the session that init() opened, so it also
    // shows that this user may fetch, reject and accept tenders.
    QVERIFY(signInAs(StandInServer::kDispatcher));
    std::unique_ptr<TendersListModel> list = listed(0);
    QVERIFY(list);
    QSignalSpy loaded(list.get(), &HttpTableListModel::rowsLoaded);
    list->updateData();
    QVERIFY(loaded.wait(10000));
    QStringList numbers = loadNumbers(*list);
    QVERIFY2(numbers.contains("EDI-40201") && numbers.contains("EDI-40202") && numbers.contains("EDI-40203"),
             qPrintable(numbers.join(',')));
    // numbers was copied from the list after the update, and the list isn't loaded again below, so
    // the positions still match its rows. The rejected tab is read into a separate model for that
    // reason as well.
    const auto idOf = [&](const QString &loadNumber) {
        return list->value(int(numbers.indexOf(loadNumber)), QStringLiteral("id")).toString();
    };

    TenderModel tender;
    QVERIFY(open(tender, idOf("EDI-40201")));
    auto *stops = qobject_cast<TenderStopsModel *>(tender.tenderStopModel());
    QTRY_COMPARE_WITH_TIMEOUT(stops->rowCount(), 2, 10000);
    QVERIFY(!tender.pickupAddress().isEmpty());
    QVERIFY(!tender.deliveryAddress().isEmpty());
    QVERIFY(stops->index(0).data(TenderStopsModel::NameRole).toString().startsWith(QLatin1String("Pickup: ")));
    QVERIFY(tender.canAcceptReject());
    // Connected after the tender was opened, so the two signals waited for belong to the reject
    // and to the read that follows it.
    QSignalSpy answered(&tender, &EditModel::loaded);
    tender.reject();
    qobject_cast<RejectTenderListModel *>(tender.rejectTenderModel())->setReason(0, QStringLiteral("MPW"));
    tender.reject();
    QTRY_COMPARE_WITH_TIMEOUT(answered.size(), 2, 10000);
    QCOMPARE(tender.status(), QStringLiteral("Rejected"));
    std::unique_ptr<TendersListModel> rejected = listed(3);
    QVERIFY(rejected && loadNumbers(*rejected).contains(QStringLiteral("EDI-40201")));

    TenderModel other;
    QVERIFY(open(other, idOf("EDI-40202")));
    QSignalSpy accepted(&other, &EditModel::loaded);
    // As the editor window does: the id as text.
    other.accept(idOf("EDI-40202"));
    QTRY_COMPARE_WITH_TIMEOUT(accepted.size(), 2, 10000);
    QCOMPARE(other.status(), QStringLiteral("Accepted"));
    QVERIFY(!other.orderId().isEmpty());
    // The unique_ptr owns the model; orderList is the same object seen as the type that has the
    // limit and rowsLoaded.
    std::unique_ptr<TableModel> orders(TablesFactory::model(QStringLiteral("orders")));
    auto *orderList = qobject_cast<HttpTableListModel *>(orders.get());
    QVERIFY(orderList);
    orderList->setLimitCount(500);
    QSignalSpy ordersLoaded(orderList, &HttpTableListModel::rowsLoaded);
    orderList->select();
    QVERIFY(ordersLoaded.wait(10000));
    // The orders list shows the new order; its load number is the tender's.
    QVERIFY(orderList->findRow(other.orderId()) >= 0);
    QCOMPARE(server->call("GET", QStringLiteral("orders/%1").arg(other.orderId()), {}, admin).object().value("loadNumber").toString(),
             QStringLiteral("EDI-40202"));
}

// QTEST_MAIN supplies main() with an application object, which the event loop behind the waits
// needs. The moc file is included because the Q_OBJECT class is declared in a source file and not
// in a header.
QTEST_MAIN(TestTenders)
#include "tst_tenders.moc"
