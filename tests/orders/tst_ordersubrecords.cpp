// The small editors of an order's own records against the stand-in: a stop, an
// accessorial charge, a movement's driver pay method, a bid and an order group.
// Replies the demo data cannot give are scripted; bodies are read from the journal.
#include "../network/networkfixture.h"
#include "core/rights/rightschecker.h"
#include "editmodelwaits.h"
#include "gui/models/orders/driverpaymethodmodel.h"
#include "gui/models/orders/orderbidsmodel.h"
#include "gui/models/orders/orderchargemodel.h"
#include "gui/models/orders/ordergroupseditmodel.h"
#include "gui/models/orders/orderstopmodel.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/tables/celltextregistry.h"
#include "temporaryhome.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QMetaEnum>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

#include <limits>
#include <memory>

// A shift that stands for "no date" in the tables below.
constexpr int kClear = std::numeric_limits<int>::min();

// Runs the edit models against one server that initTestCase starts for the whole class, while init
// gives each data row a new signed-in client session with no scripts and an empty journal. A test
// usually sets the parent ids on a model, loads it with loadAndSettle, changes it, saves it with
// saveAndWait, and then compares three views: the model's properties, the request body in the
// journal, and the record read back with the administrator's headers. Records that one row saves
// are not removed by init, so tests look ids up and count relative to what they find.
class TestOrderSubrecords : public QObject
{
    Q_OBJECT

    std::unique_ptr<TemporaryHome> home;
    // Members are destroyed in reverse order of declaration, so the session goes before the server
    // it talks to, and the server before the temporary home. Keep this order when adding members.
    std::unique_ptr<StandInServer> server;
    std::unique_ptr<ClientSession> session;
    // Headers of a separate administrator sign-in, used for direct reads and for creating a leg.
    // They do not depend on the client session, which init replaces before each row.
    QList<StandInServer::Header> admin;

    // The checker is a shared instance, so rights set here outlast the test that set them. init
    // therefore puts OrderEdit back before each row, and a test that needs other rights calls this
    // again before it loads its model.
    static void setRights(const QList<int> &rights)
    {
        RightsChecker::instance().setUserType(0);
        RightsChecker::instance().setUserRights(RightsChecker::rightsToHex(rights));
    }
    // The body of the last request of `method` on exactly this path.
    QJsonObject lastBody(const QString &path, const QByteArray &method) const
    {
        // Stays empty when nothing matched, which is why stopSaveBody checks that the body is not
        // empty before reading keys from it.
        QJsonObject body;
        for (const QJsonValue &entry : server->journal(path, method)) {
            // The full path is compared, so a request to orders/2/stops/55 does not count as one
            // to orders/2/stops. Each match overwrites the one before, which leaves the latest
            // body.
            if (entry.toObject().value("path").toString() == QStringLiteral("/api/app/") + path)
                body = StandInServer::bodyOf(entry);
        }
        return body;
    }
    // Uses the same full-path comparison as lastBody; each comparison adds 0 or 1 to the count.
    int sentTo(const QString &path, const QByteArray &method) const
    {
        int count = 0;
        for (const QJsonValue &entry : server->journal(path, method))
            count += entry.toObject().value("path").toString() == QStringLiteral("/api/app/") + path;
        return count;
    }
    // Reads the record straight from the server rather than through a model, so a model that
    // merely remembers its own values cannot make a check pass.
    QJsonObject stored(const QString &path) const { return server->call("GET", path, {}, admin).object(); }
    // A reply without "items" gives an empty array. Callers that take first() or last() from the
    // result need at least one record on that list.
    QJsonArray listOf(const QString &path) const
    {
        return server->call("GET", path, {}, admin).object().value("items").toArray();
    }
    // Keeps the row order, so a comparison checks the order in which the choices are offered as
    // well as which ones there are.
    static QList<int> valuesOf(QAbstractListModel *model)
    {
        QList<int> values;
        for (int row = 0; row < model->rowCount(); ++row)
            values.append(model->index(row).data(ComboBoxListModel::ValueRole).toInt());
        return values;
    }

private slots:
    // Qt Test calls initTestCase once and init before each data row. A slot ending in _data
    // supplies the rows for the slot of the same name without that ending, so the two must be
    // renamed together.
    void initTestCase();
    void init();
    void statics();
    void stopLoad_data();
    void stopLoad();
    void stopSaveBody_data();
    void stopSaveBody();
    void stopMovedLaterNeedsStartPointCheck();
    void stopClone();
    void updateAddress_data();
    void updateAddress();
    void createLocation_data();
    void createLocation();
    void appointment_data();
    void appointment();
    void chargeLoad_data();
    void chargeLoad();
    void chargeSaveBody_data();
    void chargeSaveBody();
    void chargeWithDeductionRoundTrip();
    void payMethodLoad_data();
    void payMethodLoad();
    void payMethodSave_data();
    void payMethodSave();
    void bidSave_data();
    void bidSave();
    void groupRoundTrip();
    void refusedIdsSendNothing();
};

// If a check fails here, Qt Test runs none of the test functions, so the tests can rely on a
// running server and on usable administrator headers.
void TestOrderSubrecords::initTestCase()
{
    home = std::make_unique<TemporaryHome>();
    server = std::make_unique<StandInServer>();
    QVERIFY2(server->isRunning(), qPrintable(server->errorString()));
    prepareClientFor(*server);
    admin = StandInServer::sessionHeaders(server->signIn(QLatin1String(StandInServer::kAdministrator),
                                                         server->demoPassword(),
                                                         QLatin1String(StandInServer::kFreightTenant)));
    QVERIFY(!admin.isEmpty());
}

void TestOrderSubrecords::init()
{
    // The old session is destroyed before the new one is built. Assigning the new one directly
    // would construct it while the old one still existed.
    session.reset();
    session = std::make_unique<ClientSession>(*server);
    QVERIFY(session->signIn(*server));
    server->clearScripts();
    // Cleared after the sign-in, so the journal a test reads holds none of the sign-in's requests.
    // refusedIdsSendNothing walks the whole journal and the counts in sentTo start from zero.
    server->clearJournal();
    setRights({RightsChecker::OrderEdit});
}

// The texts and the copy rule the stop, charge and bid tables use.
void TestOrderSubrecords::statics()
{
    QCOMPARE(OrderStopModel::typeName(OrderStopModel::SplitDrop), QStringLiteral("Split Drop"));
    // The type numbers have gaps. A number without a type must give an empty text, not the name of
    // a neighbour.
    for (const int unused : {0, 5, 8, 13, -1})
        QVERIFY2(OrderStopModel::typeName(unused).isEmpty(), qPrintable(QString::number(unused)));
    QCOMPARE(OrderStopModel::statusName(OrderStopModel::CheckedIn), QStringLiteral("Checked In"));
    QVERIFY(OrderStopModel::statusName(4).isEmpty());
    // Of the two split types only the drop may be copied, which matches the default type list
    // below: it offers 4, the split drop, but not 3, the split pickup.
    QVERIFY(!OrderStopModel::isTypeCloneable(OrderStopModel::SplitPickup));
    QVERIFY(OrderStopModel::isTypeCloneable(OrderStopModel::SplitDrop));
    QCOMPARE(OrderChargeModel::typeName(OrderChargeModel::MetroPickupDelivery), QStringLiteral("Metro Pickup/Delivery"));
    QVERIFY(OrderChargeModel::typeName(31).isEmpty() && OrderChargeModel::typeName(-1).isEmpty());
    QVERIFY(OrderBidsModel::statusName(3).isEmpty());

    OrderStopModel stop;
    // The tester stays attached to the list and reports a test failure if the model breaks the
    // rules of QAbstractItemModel while the stop is in use.
    QAbstractItemModelTester typesTester(stop.typesModel());
    // The lists are in display order, not numeric order. Types run Stop (9), Pickup (1), Delivery
    // (2), SplitDrop (4); statuses run Available (2), InProgress (0), Dispatched (1), CheckedIn
    // (3). Code that takes a row number for a value would pick the wrong entry.
    QCOMPARE(valuesOf(stop.typesModel()), (QList<int>{9, 1, 2, 4}));
    QCOMPARE(valuesOf(stop.statusModel()), (QList<int>{2, 0, 1, 3}));
    QCOMPARE(stop.type(), OrderStopModel::Stop);
    QCOMPARE(stop.status(), OrderStopModel::Available);
    OrderChargeModel charge;
    // The 31 types are numbered 0 to 30, so row 30 is the last one and typeName(31) above is
    // already out of range.
    QCOMPARE(charge.typesModel()->rowCount(), 31);
    QCOMPARE(charge.typesModel()->index(30).data(ComboBoxListModel::TextRole).toString(), QStringLiteral("Deadhead"));
    QCOMPARE(charge.quantity(), 1u);
    QVERIFY(charge.customerCharge());
    DriverPayMethodModel pay;
    // Row and value differ in the middle of this list: row 2 holds 4, row 3 holds 2 and row 4
    // holds 3. From row 5 on they agree again, so index(5) below is method 5. Row 0 shows a single
    // space rather than an empty text.
    QCOMPARE(valuesOf(pay.payMethodsModel()), (QList<int>{0, 1, 4, 2, 3, 5, 6}));
    QCOMPARE(pay.payMethodsModel()->index(5).data(ComboBoxListModel::TextRole).toString(),
             QStringLiteral("Movement Flat Rate"));
    QCOMPARE(pay.payMethodsModel()->index(0).data(ComboBoxListModel::TextRole).toString(), QStringLiteral(" "));
}

// An existing stop as the editor shows it: its status by the order's status, the
// offered types and whether it may be changed.
void TestOrderSubrecords::stopLoad_data()
{
    QTest::addColumn<QJsonObject>("row");
    QTest::addColumn<int>("orderStatus");
    QTest::addColumn<bool>("orderEdit");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("status");
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<bool>("readOnly");

    // The usual extra data of a row: the server allows editing and gives a largest pay unit. A row
    // that passes its own extraData replaces this object as a whole, so maxPayUnit is then missing
    // and is expected to read as 0.
    const QJsonObject editable{{"isStopEditable", true}, {"maxPayUnit", 140.5}};
    const auto row = [&](const char *type, const char *status, const QJsonObject &more = {}) {
        QJsonObject stop{{"id", 55}, {"orderId", 2}, {"type", type}, {"status", status}, {"extraData", editable},
                         {"locationId", 100}};
        // insert replaces a key that is already there, so a row can override a default as well as
        // add to it.
        for (auto it = more.constBegin(); it != more.constEnd(); ++it)
            stop.insert(it.key(), it.value());
        return stop;
    };
    const QList<int> basic{9, 1, 2, 4};
    // The stored text "InProgress" does not settle the shown status by itself. With order status 1
    // it is shown as Available (2), with order status 2 as InProgress (0). An empty or unknown
    // text follows the same rule, as the later rows show, while Dispatched and CheckedIn are shown
    // as stored whatever the order's status.
    QTest::newRow("assigned order shows available") << row("Pickup", "InProgress") << 1 << true << 1 << 2 << basic << false;
    QTest::newRow("in-progress order shows in progress") << row("Pickup", "InProgress") << 2 << true << 1 << 0 << basic << false;
    QTest::newRow("dispatched stays") << row("Delivery", "Dispatched") << 0 << true << 2 << 1 << basic << false;
    QTest::newRow("checked in stays") << row("Stop", "CheckedIn") << 3 << true << 9 << 3 << basic << false;
    // A split pickup that has a partner is offered type 3 in place of 4, so its own type stays
    // selectable although the default list lacks it.
    QTest::newRow("paired split pickup") << row("SplitPickup", "", {{"pairedStopId", 56}}) << 1 << true << 3 << 2
                                         << QList<int>{9, 1, 2, 3} << false;
    // Ids and amounts may arrive as texts. "12.5" must load as the number 12.5, and an LTL order
    // id of "0" must load as no id at all.
    QTest::newRow("paired split drop, numbers as texts")
        << row("SplitDrop", "", {{"pairedStopId", "56"}, {"dropPayUnit", "12.5"}, {"ltlOrderId", "0"}}) << 1 << true << 4
        << 2 << basic << false;
    // An LTL stop gets both LTL types, 6 and 7, added to the basic list. The order pickup and
    // order delivery rows below get only their own type added, 10 or 11.
    QTest::newRow("LTL stop") << row("LTLDelivery", "") << 2 << true << 7 << 0 << QList<int>{9, 1, 2, 4, 6, 7} << false;
    QTest::newRow("order pickup") << row("OrderPickup", "") << 1 << true << 10 << 2 << QList<int>{9, 1, 2, 4, 10} << false;
    // Being dispatched locks an order delivery but not a plain stop, as the next row shows with
    // the same status and order status.
    QTest::newRow("dispatched order delivery") << row("OrderDelivery", "Dispatched") << 2 << true << 11 << 1
                                               << QList<int>{9, 1, 2, 4, 11} << true;
    QTest::newRow("dispatched plain stop") << row("Stop", "Dispatched") << 2 << true << 9 << 1 << basic << false;
    // The last rows each take away one condition for editing: the user's right, an order status
    // that permits it, or the server's own flag. One of them missing is enough to make the stop
    // read-only.
    QTest::newRow("without the edit right") << row("Stop", "") << 1 << false << 9 << 2 << basic << true;
    QTest::newRow("void order") << row("Stop", "") << 6 << true << 9 << 0 << basic << true;
    QTest::newRow("server says not editable") << row("Stop", "", {{"extraData", QJsonObject{{"isStopEditable", false}}}})
                                              << 1 << true << 9 << 2 << basic << true;
    // An unknown type becomes -1 instead of a valid type, and the offered list stays the basic
    // one. The stop itself remains editable.
    QTest::newRow("unknown keys") << row("Teleport", "Lost") << 2 << true << -1 << 0 << basic << false;
}

void TestOrderSubrecords::stopLoad()
{
    QFETCH(QJsonObject, row);
    QFETCH(int, orderStatus);
    QFETCH(bool, orderEdit);
    QFETCH(int, type);
    QFETCH(int, status);
    QFETCH(QList<int>, types);
    QFETCH(bool, readOnly);
    setRights(orderEdit ? QList<int>{RightsChecker::OrderEdit} : QList<int>{});
    // The reply is scripted before the load, because rows such as "Teleport" or numbers sent as
    // texts have to reach the model exactly as written in the table.
    server->script("GET", "orders/2/stops/55", {answer(200, row)});
    OrderStopModel stop;
    QAbstractItemModelTester tester(stop.typesModel());
    // The order id is part of the request path, and the order status decides how the stop's status
    // is shown, so both are set before the load.
    stop.setOrderId("2");
    stop.setOrderStatus(orderStatus);
    QVERIFY(loadAndSettle(stop, "55"));
    QCOMPARE(stop.errorText(), QString());
    QCOMPARE(int(stop.type()), type);
    QCOMPARE(int(stop.status()), status);
    QCOMPARE(valuesOf(stop.typesModel()), types);
    QCOMPARE(stop.readOnly(), readOnly);
    QCOMPARE(stop.maxPayUnit(), row.value("extraData")["maxPayUnit"].toDouble());
    QCOMPARE(stop.locationId(), QStringLiteral("100"));
    QCOMPARE(stop.payUnit(), row.value("dropPayUnit").toVariant().toDouble());
    QCOMPARE(stop.ltlOrderId(), QString());
    QCOMPARE(stop.isShipperConsigneeStop(), type == 10 || type == 11);
    // Compares the complete query, so an added, missing or reordered parameter fails the row.
    const QList<QPair<QString, QString>> query = StandInServer::queryOf(server->journal("orders/2/stops/55").last());
    QCOMPARE(query, (QList<QPair<QString, QString>>{{"extraData", "true"}}));
}

// What a save sends, case by case, and whether it asks for a start-point check.
void TestOrderSubrecords::stopSaveBody_data()
{
    QTest::addColumn<QJsonObject>("row");        // empty: a new stop
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("endShift");           // seconds added to the loaded end; kClear: no end
    QTest::addColumn<int>("arrivalShift");       // the actual arrival, seconds after the end; kClear: none
    QTest::addColumn<QStringList>("absent");
    QTest::addColumn<QString>("lateReason");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("startPointCheck");

    // The loaded window is 14:00 to 15:00 UTC, and the row already carries a late reason and
    // details. The cases can therefore show when a save drops them.
    const auto row = [&](const char *type, const char *status) {
        return QJsonObject{{"id", 55}, {"orderId", 2}, {"type", type}, {"status", status}, {"locationId", 100},
                           {"scheduledDateFrom", "2026-03-03T14:00:00Z"}, {"scheduledDateTo", "2026-03-03T15:00:00Z"},
                           {"lateReason", "WEA"}, {"additionalDetails", "Snow"},
                           {"extraData", QJsonObject{{"isStopEditable", true}}}};
    };
    // Keys that a new stop must leave out altogether. An existing stop sends actualDateFrom even
    // when it has no arrival.
    const QStringList actuals{"actualDateFrom", "actualDateTo"};
    // The status column holds the text that is sent, not the one shown. Under order status 1 a
    // stop with this text shows as Available and still goes out as InProgress.
    QTest::newRow("new stop") << QJsonObject() << 4 << 0 << kClear << actuals << "" << "InProgress" << false;
    // Once a stop is dispatched, its type and location are left out of the body, so a save cannot
    // change them.
    QTest::newRow("dispatched stop") << row("Delivery", "Dispatched") << 2 << 0 << kClear
                                     << QStringList{"type", "locationId"} << "" << "Dispatched" << false;
    // The arrival is at 15:01 against an end of 15:00, so the stop is late and keeps its reason.
    // The next row is just as late, but an order pickup sends an empty reason.
    QTest::newRow("late pickup") << row("Pickup", "InProgress") << 1 << 0 << 60 << QStringList() << "WEA"
                                 << "InProgress" << false;
    QTest::newRow("late order pickup") << row("OrderPickup", "InProgress") << 10 << 0 << 60 << QStringList() << ""
                                       << "InProgress" << false;
    // An arrival exactly at the end of the window is not late, so the loaded reason is dropped.
    // The comparison must stay strict.
    QTest::newRow("arrival at the end") << row("Pickup", "CheckedIn") << 1 << 0 << 0 << QStringList() << ""
                                        << "CheckedIn" << false;
    // Moving the end from 15:00 to 16:00 asks for the start-point check, and so does removing the
    // end in the row below. An arrival time or an unchanged window does not.
    QTest::newRow("end moved") << row("Stop", "") << 9 << 3600 << kClear << QStringList() << "" << "InProgress" << true;
    QTest::newRow("end cleared, start kept") << row("Stop", "") << 9 << kClear << kClear << QStringList() << ""
                                             << "InProgress" << true;
}

void TestOrderSubrecords::stopSaveBody()
{
    QFETCH(QJsonObject, row);
    QFETCH(int, type);
    QFETCH(int, endShift);
    QFETCH(int, arrivalShift);
    QFETCH(QStringList, absent);
    QFETCH(QString, lateReason);
    QFETCH(QString, status);
    QFETCH(bool, startPointCheck);
    const bool isNew = row.isEmpty();
    server->script("GET", "orders/2/stops/55", {answer(200, row)});
    // Both verbs answer with id 55, so after either kind of save the model must hold that id. For
    // a new stop this shows that the id is taken from the reply.
    server->script(isNew ? "POST" : "PUT", isNew ? "orders/2/stops" : "orders/2/stops/55",
                   {answer(200, QJsonObject{{"id", 55}})});
    OrderStopModel stop;
    stop.setOrderId("2");
    stop.setOrderStatus(1);
    QVERIFY(loadAndSettle(stop, isNew ? "0" : "55"));
    // A new stop has no loaded end to shift, so a fixed time stands in for it. The shifts below
    // are applied to whichever of the two was chosen.
    const QDateTime end = isNew ? QDateTime(QDate(2026, 3, 3), QTime(9, 0)) : stop.dateTo();
    QVERIFY(end.isValid());
    stop.setType(OrderStopModel::Type(type));
    stop.setDateTo(endShift == kClear ? QDateTime() : end.addSecs(endShift));
    stop.setRealDateFrom(arrivalShift == kClear ? QDateTime() : end.addSecs(arrivalShift));
    // The reason is set on purpose although the stop has no arrival. The body must still carry an
    // empty one, because only a late arrival lets it through.
    if (isNew) {
        stop.setLateReason("WEA");
        stop.setLocationId("101");
    }
    bool success = false;
    QVERIFY(saveAndWait(stop, &success));
    QVERIFY2(success, qPrintable(stop.errorText()));
    const QJsonObject body = lastBody(isNew ? "orders/2/stops" : "orders/2/stops/55", isNew ? "POST" : "PUT");
    QVERIFY(!body.isEmpty());
    // Presence is checked key by key, since value() of a missing key also converts to an empty
    // text or 0 and would hide the difference.
    for (const QString &key : absent)
        QVERIFY2(!body.contains(key), qPrintable(key));
    QCOMPARE(body.value("lateReason").toString(), lateReason);
    // The details go together with the reason: "Snow" is sent where the reason is sent, and an
    // empty text where it is not.
    QCOMPARE(body.value("additionalDetails").toString(), lateReason.isEmpty() ? QString() : QStringLiteral("Snow"));
    QCOMPARE(body.value("status").toString(), status);
    QCOMPARE(body.value("orderId").toInteger(), 2);
    // The type must be sent as the name of its enum key, for example "OrderPickup" for 10, never
    // as the number.
    if (!absent.contains("type"))
        QCOMPARE(body.value("type").toString(), QString::fromLatin1(QMetaEnum::fromType<OrderStopModel::Type>().valueToKey(type)));
    if (!absent.contains("locationId"))
        QCOMPARE(body.value("locationId").toInteger(), isNew ? 101 : 100);
    QCOMPARE(body.contains("actualDateFrom"), !isNew);
    // isNull() is false for a missing key, which reads as undefined. A cleared end must therefore
    // be sent as an explicit null, and leaving the key out would fail here.
    QCOMPARE(body.value("scheduledDateTo").isNull(), endShift == kClear);
    QCOMPARE(stop.startPointCheckRequired(), startPointCheck);
    QCOMPARE(stop.itemId(), QStringLiteral("55"));
}

// A stop added to order 1 and then moved later shows its new window after a
// reload and asks for a start-point check.
void TestOrderSubrecords::stopMovedLaterNeedsStartPointCheck()
{
    OrderStopModel stop;
    stop.setOrderId("1");
    stop.setOrderStatus(0);
    QVERIFY(loadAndSettle(stop, "0"));
    QCOMPARE(stop.status(), OrderStopModel::Available);
    // The time is fixed in UTC, so the comparison after the reload does not depend on the time
    // zone of the machine.
    const QDateTime from(QDate(2026, 3, 9), QTime(8, 0), Qt::UTC);
    stop.setType(OrderStopModel::Stop);
    stop.setLocationId("100");
    stop.setDateFrom(from);
    stop.setDateTo(from.addSecs(3600));
    bool success = false;
    QVERIFY(saveAndWait(stop, &success));
    QVERIFY2(success, qPrintable(stop.errorText()));
    // A first save has no earlier window to compare with, so it asks for no check.
    QVERIFY(!stop.startPointCheckRequired());
    const QString id = stop.itemId();
    QVERIFY(!id.isEmpty());

    // Loading the stop again makes the saved window, 08:00 to 09:00, the one later changes are
    // measured against. Moving the end to 10:00 then sets the flag.
    QVERIFY(loadAndSettle(stop, id));
    stop.setDateTo(from.addSecs(7200));
    QVERIFY(saveAndWait(stop, &success));
    QVERIFY2(success, qPrintable(stop.errorText()));
    QVERIFY(stop.startPointCheckRequired());

    // A second model takes its values from the server alone. Its flag must be false, because the
    // check belongs to one save and is not a property of the stored stop.
    OrderStopModel again;
    again.setOrderId("1");
    QVERIFY(loadAndSettle(again, id));
    QCOMPARE(again.dateTo(), from.addSecs(7200));
    QCOMPARE(again.dateFrom(), from);
    QVERIFY(!again.startPointCheckRequired());
    QCOMPARE(stored("orders/1/stops/" + id).value("type").toString(), QStringLiteral("Stop"));
}

// A copy takes the other stop's planning data and stays new, with the largest split pay fetched.
void TestOrderSubrecords::stopClone()
{
    // The list is sorted by priority, so this copies the last stop of the order. Its expected
    // values are read from the list rather than written into the test.
    const QJsonObject source = listOf("orders/1/stops/list?sort=priority").last().toObject();
    const QString sourceId = QString::number(source.value("id").toInteger());
    OrderStopModel stop;
    stop.setOrderId("1");
    stop.setOrderStatus(2);
    QVERIFY(loadAndSettle(stop, "0"));
    // The spy is made after the first load, so the signal it waits for is the one that ends the
    // copy.
    QSignalSpy loaded(&stop, &EditModel::loaded);
    stop.clone(sourceId);
    QVERIFY(loaded.wait(10000));
    QCOMPARE(stop.errorText(), QString());
    QVERIFY(stop.isNew());
    QCOMPARE(int(stop.type()),
             CellTextRegistry::exactKeyValue<OrderStopModel::Type>(source.value("type").toString()));
    QCOMPARE(stop.locationId(), QString::number(source.value("locationId").toInteger()));
    QCOMPARE(stop.payUnit(), source.value("dropPayUnit").toDouble());
    // The source is also loaded through a model, so both sides of the date comparison went through
    // the same parsing.
    OrderStopModel original;
    original.setOrderId("1");
    QVERIFY(loadAndSettle(original, sourceId));
    QCOMPARE(stop.dateFrom(), original.dateFrom());
    QCOMPARE(stop.dateTo(), original.dateTo());
    // The status is not taken from the source. It follows from order status 2, the same rule that
    // stopLoad checks.
    QCOMPARE(stop.status(), OrderStopModel::InProgress);
    // The new stop's request and the copy's own.
    QCOMPARE(sentTo("orders/1/stops/max-pay-unit", "GET"), 2);
    // This reads the same path directly, so it has to come after the count above or it might be
    // counted too.
    QCOMPARE(stop.maxPayUnit(), stored("orders/1/stops/max-pay-unit").value("maxPayUnit").toDouble());

    // A source that does not exist still ends with loaded, so whoever waits for that signal is
    // released and finds the reason in errorText.
    stop.clone("999999");
    QVERIFY(loaded.wait(10000));
    QVERIFY(!stop.errorText().isEmpty());
}

void TestOrderSubrecords::updateAddress_data()
{
    QTest::addColumn<QStringList>("parts");
    QTest::addColumn<QString>("shown");
    // The parts are street, city, state, zip and country. The street has its own line; the
    // separators between the others appear only where there is something on both sides, so a zip
    // alone has no leading comma or space.
    QTest::newRow("all") << QStringList{"12 Main St", "Austin", "TX", "78701", "US"}
                         << "12 Main St\nAustin, TX 78701, US";
    QTest::newRow("zip alone") << QStringList{"", "", "", "78701", ""} << "78701";
    QTest::newRow("state without zip") << QStringList{"12 Main St", "Austin", "TX", "", ""} << "12 Main St\nAustin, TX";
    QTest::newRow("zip and country") << QStringList{"", "", "", "78701", "US"} << "78701, US";
    QTest::newRow("street alone") << QStringList{"12 Main St", "", "", "", ""} << "12 Main St";
    QTest::newRow("nothing") << QStringList{"", "", "", "", ""} << "";
}

void TestOrderSubrecords::updateAddress()
{
    QFETCH(QStringList, parts);
    QFETCH(QString, shown);
    OrderStopModel stop;
    QSignalSpy changed(&stop, &OrderStopModel::addressChanged);
    stop.updateAddress(parts[0], parts[1], parts[2], parts[3], parts[4]);
    QCOMPARE(stop.address(), shown);
    // One call gives exactly one signal, also in the row where the composed address is empty.
    QCOMPARE(changed.size(), 1);
}

void TestOrderSubrecords::createLocation_data()
{
    QTest::addColumn<QString>("locationId");
    QTest::addColumn<QString>("zip");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<QString>("expected");
    // A location is created only when the stop has none and a zip is given. The new id, 77, then
    // becomes the stop's location; in the other two rows the location stays as it was.
    QTest::newRow("no location yet") << "" << "78701" << true << "77";
    QTest::newRow("location chosen") << "12" << "78701" << false << "12";
    QTest::newRow("no zip") << "" << "" << false << "";
}

void TestOrderSubrecords::createLocation()
{
    QFETCH(QString, locationId);
    QFETCH(QString, zip);
    QFETCH(bool, sent);
    QFETCH(QString, expected);
    server->script("POST", "locations/create-by-zip", {answer(200, QJsonObject{{"id", 77}})});
    OrderStopModel stop;
    stop.setLocationId(locationId);
    // The spy starts after setLocationId, so a change caused by that call cannot be mistaken for
    // the server's answer.
    QSignalSpy changed(&stop, &EditModel::dataChanged);
    stop.createLocation(zip);
    // Rows that send nothing have no change to wait for, and a wait there would run for the full
    // ten seconds and fail.
    if (sent)
        QVERIFY(changed.wait(10000));
    QCOMPARE(stop.locationId(), expected);
    QCOMPARE(sentTo("locations/create-by-zip", "POST"), sent ? 1 : 0);
    if (sent)
        QCOMPARE(lastBody("locations/create-by-zip", "POST"), (QJsonObject{{"zip", zip}}));
}

// A tender stop's new window: a warning when it ends later, then saved(true) and a reload.
void TestOrderSubrecords::appointment_data()
{
    QTest::addColumn<int>("fromHours");   // from the stop's old start
    QTest::addColumn<int>("toHours");     // -1: no end
    QTest::addColumn<QString>("lateReason");
    QTest::addColumn<bool>("warned");
    QTest::addColumn<bool>("startPointCheck");
    // The old window runs from hour 0 to hour 1. An end at hour 5 is later, so the user is warned
    // and the start-point check is needed. An end at hour 1 is the same, so neither happens.
    QTest::newRow("later") << 2 << 5 << "WEA" << true << true;
    QTest::newRow("same end") << 0 << 1 << "" << false << false;
    // Moves the start back by two hours and, through -1, removes the end. Without a new end there
    // is nothing later to warn about, but the window changed, so the check is still needed.
    QTest::newRow("earlier") << -2 << -1 << "" << false << true;
}

void TestOrderSubrecords::appointment()
{
    QFETCH(int, fromHours);
    QFETCH(int, toHours);
    QFETCH(QString, lateReason);
    QFETCH(bool, warned);
    QFETCH(bool, startPointCheck);
    QString tenderStop;
    for (const QJsonValue &row : listOf("orders/2/stops/list")) {
        // tenderStop holds the stop's own id, not its tenderStopId. The same id loads the stop and
        // stands in the path of the appointment request. If several stops match, the last one is
        // used.
        if (row.toObject().value("tenderStopId").toInteger() > 0)
            tenderStop = QString::number(row.toObject().value("id").toInteger());
    }
    QVERIFY(!tenderStop.isEmpty());
    OrderStopModel stop;
    stop.setOrderId("2");
    stop.setOrderStatus(1);
    QVERIFY(loadAndSettle(stop, tenderStop));
    QVERIFY(!stop.tenderStopId().isEmpty());
    const QDateTime start = stop.dateFrom();
    // Each row starts from an hour-long window.
    const QDateTime oldEnd = start.addSecs(3600);
    // Sets the end in the model only; it is not saved. The stored window may have been moved by an
    // earlier row, so this gives each row the same old window to be compared with.
    stop.setDateTo(oldEnd);
    const QDateTime from = start.addSecs(fromHours * 3600);
    const QDateTime to = toHours < 0 ? QDateTime() : start.addSecs(toHours * 3600);
    QSignalSpy warnings(&stop, &EditModel::warning);
    QSignalSpy saved(&stop, &EditModel::saved);
    QSignalSpy loaded(&stop, &EditModel::loaded);
    // The host reads the flag when saved(true) arrives; the reload after it clears it.
    bool checkOnSave = false;
    // Connected before the appointment is sent, so the flag is recorded at the moment of the
    // signal. Reading it after the waits would give the value left by the reload.
    connect(&stop, &EditModel::saved, &stop, [&] { checkOnSave = stop.startPointCheckRequired(); });
    stop.updateAppointment(from, to, lateReason);
    QVERIFY(saved.wait(10000));
    QCOMPARE(saved.first().first().toBool(), true);
    QCOMPARE(warnings.size(), warned ? 1 : 0);
    if (warned)
        QCOMPARE(warnings.first().first().toString(), QStringLiteral("The new appointment ends later than the previous one."));
    QCOMPARE(checkOnSave, startPointCheck);
    // The reload may already have ended while the test waited for saved. Waiting again in that
    // case would look for a second signal and time out.
    if (loaded.isEmpty())
        QVERIFY(loaded.wait(10000));
    QCOMPARE(stop.dateFrom(), from);
    QCOMPARE(stop.dateTo(), to);
    const QJsonObject body = lastBody("edi-tender-stops/" + tenderStop + "/appointment", "PUT");
    // An empty reason is left out of the body, while a missing end is sent as an explicit null,
    // because isNull() is false for a missing key.
    QCOMPARE(body.contains("lateReason"), !lateReason.isEmpty());
    QCOMPARE(body.value("dateTo").isNull(), !to.isValid());

    // A refused appointment changes nothing and says why.
    QSignalSpy errors(&stop, &EditModel::error);
    stop.updateAppointment(QDateTime(), QDateTime());
    QVERIFY(errors.wait(10000));
    QVERIFY(errors.first().first().toString().contains("dateFrom"));
    QCOMPARE(stop.dateFrom(), from);

    // Several warnings are shown as one text, a line each.
    server->script("PUT", "edi-tender-stops/" + tenderStop + "/appointment",
                   {answer(200, QJsonObject{{"id", tenderStop.toLongLong()},
                                            {"warnings", QJsonArray{"Later than tendered", "Outside dock hours"}}})});
    // The first appointment may have left a warning in the spy. Clearing it makes first() below
    // the one from the scripted reply.
    warnings.clear();
    stop.updateAppointment(from, to);
    QVERIFY(warnings.wait(10000));
    QCOMPARE(warnings.first().first().toString(), QStringLiteral("Later than tendered\nOutside dock hours"));
}

// An existing charge as the editor shows it, with and without driver parts.
void TestOrderSubrecords::chargeLoad_data()
{
    QTest::addColumn<QJsonObject>("row");
    QTest::addColumn<QList<int>>("rights");
    QTest::addColumn<QVariantMap>("expected");

    // The order that belongs to the charge. Its company, 1, is what a driver part shows when it
    // has no company of its own, and its payUnit is what the model gives as targetCost.
    const QJsonObject order{{"status", "Assigned"}, {"driverId", 5}, {"coDriverId", 0}, {"payUnit", 300.0},
                            {"invoicingCompanyId", 1}};
    const auto row = [&](const QJsonObject &more) {
        QJsonObject charge{{"id", 9}, {"orderId", 2}, {"type", "Detention"}, {"rate", 40.0}, {"quantity", 2},
                           {"customerCharge", false}, {"comments", "Two hours"}, {"order", order},
                           {"driverCharge", QJsonValue()}, {"coDriverCharge", QJsonValue()},
                           {"extraData", QJsonObject{{"totalMiles", 512.5}}}};
        for (auto it = more.constBegin(); it != more.constEnd(); ++it)
            charge.insert(it.key(), it.value());
        return charge;
    };
    // Copies the shared order before changing the status, so the rows do not influence one
    // another.
    const auto withStatus = [&](const char *status) {
        QJsonObject other = order;
        other.insert("status", status);
        return row({{"order", other}});
    };
    const QList<int> editor{RightsChecker::OrderEdit};
    const QList<int> finalData{RightsChecker::OrderEdit, RightsChecker::OrderEditFinalData};

    // Only the listed properties are compared, so a row names just what it is about. Here the
    // account's company, 2, takes precedence for the driver, while the co-driver has no part and
    // falls back to the order's company, 1.
    QTest::newRow("driver deduction")
        << row({{"driverCharge", QJsonObject{{"type", "Deduction"}, {"rate", 50.0}, {"accountId", 3}, {"chargesCodeId", 4},
                                             {"account", QJsonObject{{"id", 3}, {"companyId", 2}}}}}})
        << editor
        << QVariantMap{{"driverDeductionSelected", true}, {"driverChargeAmount", 50.0}, {"driverChargeAccountId", "3"},
                       {"driverChargesCodeId", "4"}, {"driverChargeInvoicingCompanyId", "2"},
                       {"coDriverChargeInvoicingCompanyId", "1"}, {"hasDriver", true}, {"hasCoDriver", false},
                       {"targetCost", 300.0}, {"totalMiles", 512.5}, {"description", "Two hours"}, {"rate", 40.0},
                       {"quantity", 2u}, {"customerCharge", false}, {"type", 1}, {"readOnly", false}};
    QTest::newRow("no pay parts")
        << row({}) << editor
        << QVariantMap{{"driverDeductionSelected", false}, {"driverChargeAmount", 0.0}, {"driverChargeAccountId", ""},
                       {"driverChargesCodeId", ""}, {"driverChargeInvoicingCompanyId", "1"}, {"readOnly", false}};
    // Zero means none: a charges code of 0 loads as an empty id, and an account company of 0 gives
    // way to the order's company. The account id arrives as a text and is kept.
    QTest::newRow("earnings, account without company")
        << row({{"coDriverCharge", QJsonObject{{"type", "Earning"}, {"rate", 20.0}, {"accountId", "6"}, {"chargesCodeId", 0},
                                               {"account", QJsonObject{{"id", 6}, {"companyId", 0}}}}}})
        << editor
        << QVariantMap{{"coDriverDeductionSelected", false}, {"coDriverChargeAmount", 20.0},
                       {"coDriverChargeAccountId", "6"}, {"coDriverChargesCodeId", ""},
                       {"coDriverChargeInvoicingCompanyId", "1"}};
    // These rows fix when a charge is locked by the order's status. An invoiced order needs the
    // final data right, while completed and paid orders stay locked even with it. A quote can be
    // edited without any right, and an unknown status counts as locked.
    QTest::newRow("invoiced order") << withStatus("Invoiced") << editor << QVariantMap{{"readOnly", true}};
    QTest::newRow("invoiced order, final data right") << withStatus("Invoiced") << finalData << QVariantMap{{"readOnly", false}};
    QTest::newRow("quote") << withStatus("Quote") << QList<int>{} << QVariantMap{{"readOnly", false}};
    QTest::newRow("TONU") << withStatus("TONU") << editor << QVariantMap{{"readOnly", false}};
    QTest::newRow("delivered") << withStatus("Delivered") << editor << QVariantMap{{"readOnly", false}};
    QTest::newRow("completed, final data right") << withStatus("Completed") << finalData << QVariantMap{{"readOnly", true}};
    QTest::newRow("paid") << withStatus("Paid") << finalData << QVariantMap{{"readOnly", true}};
    QTest::newRow("unknown status") << withStatus("Lost") << finalData << QVariantMap{{"readOnly", true}};
    // As with stops, an unknown type becomes -1 rather than a real type.
    QTest::newRow("unknown type") << row({{"type", "Bribe"}}) << editor << QVariantMap{{"type", -1}};
}

void TestOrderSubrecords::chargeLoad()
{
    QFETCH(QJsonObject, row);
    QFETCH(QList<int>, rights);
    QFETCH(QVariantMap, expected);
    setRights(rights);
    server->script("GET", "orders/2/charges/9", {answer(200, row)});
    OrderChargeModel charge;
    charge.setOrderId("2");
    // Differs on purpose from the status inside the reply. The lock is expected to follow the
    // loaded order, while this value must come through the load unchanged.
    charge.setOrderStatus(4);
    QVERIFY(loadAndSettle(charge, "9"));
    QCOMPARE(charge.errorText(), QString());
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it) {
        // The type is turned into an int first, because its property would hold the enum type. A
        // misspelt property name gives an invalid QVariant, which does not equal the expected
        // value, so a typo in the table fails instead of passing.
        const QVariant value = it.key() == u"type" ? QVariant(int(charge.type())) : charge.property(qPrintable(it.key()));
        QVERIFY2(value == it.value(), qPrintable(it.key() + ": " + value.toString()));
    }
    // The host's order status is kept.
    QCOMPARE(charge.orderStatus(), 4u);
    // The relations are compared as exact text. Without the accounts and the order, the reply
    // could not supply the companies, the target cost and the lock that the model shows.
    const auto query = StandInServer::queryOf(server->journal("orders/2/charges/9").last());
    QCOMPARE(query, (QList<QPair<QString, QString>>{
                        {"relations", R"({"coDriverCharge":{"account":true},"driverCharge":{"account":true},"order":true})"},
                        {"mergeRelations", "true"},
                        {"extraData", "true"}}));
}

void TestOrderSubrecords::chargeSaveBody_data()
{
    QTest::addColumn<QJsonObject>("row");     // empty: a new charge
    QTest::addColumn<QJsonObject>("expected");

    const QJsonObject order{{"status", "Assigned"}, {"driverId", 5}, {"invoicingCompanyId", 1}};
    // A missing driver part is still sent as an object with two empty ids, neither null nor left
    // out.
    const QJsonObject noPart{{"accountId", ""}, {"chargesCodeId", ""}};
    // Loading and saving without a change must not alter the pay. The rate of 50 goes back as
    // driverDeduction with driverEarnings at 0, and the ids go out as the texts "3" and "4"
    // although they arrived as numbers.
    QTest::newRow("deduction unchanged")
        << QJsonObject{{"id", 9}, {"type", "Lumper"}, {"rate", 80.0}, {"quantity", 1}, {"customerCharge", true},
                       {"order", order},
                       {"driverCharge", QJsonObject{{"type", "Deduction"}, {"rate", 50.0}, {"accountId", 3},
                                                    {"chargesCodeId", 4}, {"account", QJsonObject{{"companyId", 2}}}}}}
        << QJsonObject{{"rate", 80.0}, {"type", "Lumper"}, {"comments", ""}, {"orderId", 2}, {"quantity", 1},
                       {"customerCharge", true}, {"driverEarnings", 0}, {"driverDeduction", 50.0},
                       {"coDriverEarnings", 0}, {"coDriverDeduction", 0},
                       {"driverCharge", QJsonObject{{"accountId", "3"}, {"chargesCodeId", "4"}}},
                       {"coDriverCharge", noPart}};
    QTest::newRow("no driver part")
        << QJsonObject{{"id", 9}, {"type", "Tolls"}, {"rate", 12.5}, {"quantity", 3}, {"customerCharge", false},
                       {"comments", "I-80"}, {"order", order}}
        << QJsonObject{{"rate", 12.5}, {"type", "Tolls"}, {"comments", "I-80"}, {"orderId", 2}, {"quantity", 3},
                       {"customerCharge", false}, {"driverEarnings", 0}, {"driverDeduction", 0},
                       {"coDriverEarnings", 0}, {"coDriverDeduction", 0}, {"driverCharge", noPart},
                       {"coDriverCharge", noPart}};
    // What an untouched new charge sends: type Other, quantity 1, charged to the customer, and all
    // amounts 0.
    QTest::newRow("new charge")
        << QJsonObject()
        << QJsonObject{{"rate", 0}, {"type", "Other"}, {"comments", ""}, {"orderId", 2}, {"quantity", 1},
                       {"customerCharge", true}, {"driverEarnings", 0}, {"driverDeduction", 0},
                       {"coDriverEarnings", 0}, {"coDriverDeduction", 0}, {"driverCharge", noPart},
                       {"coDriverCharge", noPart}};
}

void TestOrderSubrecords::chargeSaveBody()
{
    QFETCH(QJsonObject, row);
    QFETCH(QJsonObject, expected);
    const bool isNew = row.isEmpty();
    server->script("GET", "orders/2/charges/9", {answer(200, row)});
    server->script(isNew ? "POST" : "PUT", isNew ? "orders/2/charges" : "orders/2/charges/9",
                   {answer(200, QJsonObject{{"id", 9}})});
    OrderChargeModel charge;
    charge.setOrderId("2");
    QVERIFY(loadAndSettle(charge, isNew ? "0" : "9"));
    bool success = false;
    QVERIFY(saveAndWait(charge, &success));
    QVERIFY2(success, qPrintable(charge.errorText()));
    const QJsonObject body = lastBody(isNew ? "orders/2/charges" : "orders/2/charges/9", isNew ? "POST" : "PUT");
    // Comparing whole bodies as text also catches a key too many. The order in which the keys were
    // written does not matter, because a QJsonObject keeps them sorted, and 80 and 80.0 are
    // written alike.
    QCOMPARE(QJsonDocument(body).toJson(QJsonDocument::Compact), QJsonDocument(expected).toJson(QJsonDocument::Compact));
    QCOMPARE(charge.itemId(), QStringLiteral("9"));
}

// An accessorial with a driver deduction saves and reloads with the deduction.
void TestOrderSubrecords::chargeWithDeductionRoundTrip()
{
    // Read directly first, since a new charge has no record of its own and must show the pay,
    // miles and company of its order.
    const QJsonObject order = stored("orders/2");
    OrderChargeModel charge;
    charge.setOrderId("2");
    charge.setOrderStatus(1);
    QVERIFY(loadAndSettle(charge, "0"));
    QCOMPARE(charge.targetCost(), order.value("payUnit").toDouble());
    QCOMPARE(charge.totalMiles(), order.value("orderTotalMiles").toDouble());
    QVERIFY(charge.hasDriver());
    QCOMPARE(charge.driverChargeInvoicingCompanyId(), QString::number(order.value("invoicingCompanyId").toInteger()));
    QCOMPARE(charge.coDriverChargeInvoicingCompanyId(), charge.driverChargeInvoicingCompanyId());
    const QString account = QString::number(listOf("accounts/list?fields=id").first()["id"].toInteger());
    charge.setType(OrderChargeModel::PalletJack);
    charge.setRate(45);
    charge.setDriverChargeAmount(30);
    // The amount and the kind are set separately. The flag decides whether the 30 is saved as a
    // deduction or as earnings, and the reload below must bring back both.
    charge.setDriverDeductionSelected(true);
    charge.setDriverChargeAccountId(account);
    bool success = false;
    QVERIFY(saveAndWait(charge, &success));
    QVERIFY2(success, qPrintable(charge.errorText()));
    const QString id = charge.itemId();
    QVERIFY(!id.isEmpty());

    // A new model, so the deduction, amount and account can only have come from the server.
    OrderChargeModel again;
    again.setOrderId("2");
    QVERIFY(loadAndSettle(again, id));
    QCOMPARE(again.errorText(), QString());
    QCOMPARE(again.type(), OrderChargeModel::PalletJack);
    QVERIFY(again.driverDeductionSelected());
    QCOMPARE(again.driverChargeAmount(), 30.0);
    QCOMPARE(again.driverChargeAccountId(), account);
    QVERIFY(!again.readOnly());
    QCOMPARE(again.totalMiles(), order.value("orderTotalMiles").toDouble());

    // A charge of another order is not found through this one.
    OrderChargeModel elsewhere;
    elsewhere.setOrderId("1");
    QVERIFY(loadAndSettle(elsewhere, id));
    QVERIFY(!elsewhere.errorText().isEmpty());
}

void TestOrderSubrecords::payMethodLoad_data()
{
    QTest::addColumn<QJsonObject>("row");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("payMethod");
    QTest::addColumn<double>("payValue");
    QTest::addColumn<double>("payValue2");
    QTest::addColumn<double>("percent");
    QTest::addColumn<uint>("guaranteedMiles");
    QTest::addColumn<QString>("error");

    // One leg with two sets of pay fields: driver... for driver 7 and driver2... for co-driver 8.
    // The rows check that the model picks the set that fits its driver id.
    const QJsonObject pay{{"id", 31}, {"orderId", 2}, {"driverId", 7}, {"coDriverId", 8},
                          {"driverPayMethod", 4}, {"driverPayValue", 0.6}, {"driverPayValue2", 0.3},
                          {"driver2PayMethod", 2}, {"driver2PayValue", 25}, {"driver2PayValue2", 0}};
    QJsonObject asDriver = pay;
    asDriver.insert("coDriverId", 0);
    QJsonObject guaranteed = asDriver;
    guaranteed.insert("driverPayMethod", 6);
    guaranteed.insert("driverPayValue", 0.5);
    // A fraction shows the rounding: guaranteedMiles drops it and gives 1500, while payValue2
    // keeps 1500.9.
    guaranteed.insert("driverPayValue2", 1500.9);
    QTest::newRow("driver") << asDriver << 200 << 4 << 0.6 << 0.3 << 0.0 << 0u << "";
    // Reads the driver2 fields. With method 2 the value is also given as percent, so both are 25;
    // with method 4 or 6 percent stays 0.
    QTest::newRow("co-driver") << pay << 200 << 2 << 25.0 << 0.0 << 25.0 << 0u << "";
    QTest::newRow("guaranteed miles") << guaranteed << 200 << 6 << 0.5 << 1500.9 << 0.0 << 1500u << "";
    // A successful reply without a record counts as an error, with the model's own text. In the
    // row below, the server's message is shown instead.
    QTest::newRow("empty reply") << QJsonObject() << 200 << 0 << 0.0 << 0.0 << 0.0 << 0u << "Not found!";
    QTest::newRow("refused") << QJsonObject{{"message", "No such movement"}} << 404 << 0 << 0.0 << 0.0 << 0.0 << 0u
                             << "No such movement";
}

void TestOrderSubrecords::payMethodLoad()
{
    QFETCH(QJsonObject, row);
    QFETCH(int, status);
    QFETCH(int, payMethod);
    QFETCH(double, payValue);
    QFETCH(double, payValue2);
    QFETCH(double, percent);
    QFETCH(uint, guaranteedMiles);
    QFETCH(QString, error);
    server->script("GET", "orders/2/movements/31", {answer(status, row)});
    DriverPayMethodModel pay;
    // The id chosen here decides which pay fields are read. A reply without a co-driver, including
    // the empty one, is asked for as driver 7.
    pay.setDriverId(row.value("coDriverId").toInteger() ? "8" : "7");
    pay.setOrderId("2");
    pay.setMovementId("31");
    // No item id is needed, because the order and the movement already name the record. The model
    // also remains new after the load.
    QVERIFY(loadAndSettle(pay, QString()));
    QCOMPARE(pay.errorText(), error);
    QCOMPARE(pay.payMethod(), payMethod);
    QCOMPARE(pay.payValue(), payValue);
    QCOMPARE(pay.payValue2(), payValue2);
    QCOMPARE(pay.percent(), percent);
    QCOMPARE(pay.guaranteedMiles(), guaranteedMiles);
    QVERIFY(pay.isNew());
}

// What a save sends and what the stand-in keeps, for the team leg of the demo's second order.
void TestOrderSubrecords::payMethodSave_data()
{
    QTest::addColumn<bool>("coDriver");
    QTest::addColumn<int>("payMethod");
    QTest::addColumn<double>("percent");
    QTest::addColumn<uint>("guaranteedMiles");
    QTest::addColumn<double>("payValue");
    QTest::addColumn<double>("payValue2");
    // Percent 30 becomes payValue 30, and payValue2 goes out as 0.
    QTest::newRow("co-driver's percent") << true << 2 << 30.0 << 0u << 30.0 << 0.0;
    // The 1500 miles become payValue2. The test never sets the 0.55: it is the pay value loaded
    // from the leg, which a change of method must leave in place.
    QTest::newRow("driver's guaranteed miles") << false << 6 << 0.0 << 1500u << 0.55 << 1500.0;
}

void TestOrderSubrecords::payMethodSave()
{
    QFETCH(bool, coDriver);
    QFETCH(int, payMethod);
    QFETCH(double, percent);
    QFETCH(uint, guaranteedMiles);
    QFETCH(double, payValue);
    QFETCH(double, payValue2);
    // A team leg no settlement holds: a settled one keeps how it was paid.
    QJsonObject leg;
    for (const QJsonValue &row : listOf("orders/2/movements/list")) {
        if (row.toObject().value("coDriverId").toInteger() > 0)
            leg = row.toObject();
    }
    QVERIFY(!leg.isEmpty());
    // Either of the two settlements is enough to hold the leg, so both are checked before it is
    // used.
    if (leg.value("settlementId").toInteger() > 0 || leg.value("coDriverSettlementId").toInteger() > 0) {
        QList<StandInServer::Header> headers = admin;
        headers.append(StandInServer::Header("Content-Type", "application/json"));
        // The same team, paid as on the demo's leg.
        QJsonObject team{{"status", "Loaded"}, {"distance", 120.0}, {"payUnit", 240.0}};
        // The pay fields are copied as well as the two drivers, so the loaded pay value is the
        // same whether the test uses the found leg or a new one.
        for (const char *key : {"driverId", "coDriverId", "driverPayMethod", "driverPayValue", "driverPayValue2",
                                "driver2PayMethod", "driver2PayValue", "driver2PayValue2"})
            team.insert(QLatin1String(key), leg.value(QLatin1String(key)));
        leg = server->call("POST", "orders/2/movements", QJsonDocument(team).toJson(QJsonDocument::Compact), headers).object();
        QVERIFY2(leg.value("id").toInteger() > 0, QJsonDocument(leg).toJson().constData());
    }
    const QString legId = QString::number(leg.value("id").toInteger());
    const QString driver = QString::number(leg.value(coDriver ? "coDriverId" : "driverId").toInteger());
    DriverPayMethodModel pay;
    pay.setDriverId(driver);
    pay.setOrderId("2");
    pay.setMovementId(legId);
    QVERIFY(loadAndSettle(pay, "0"));
    QCOMPARE(pay.errorText(), QString());
    pay.setPayMethod(payMethod);
    pay.setPercent(percent);
    pay.setGuaranteedMiles(guaranteedMiles);
    bool success = false;
    QVERIFY(saveAndWait(pay, &success));
    QVERIFY2(success, qPrintable(pay.errorText()));
    const QString path = "orders/2/movements/" + legId + "/update-driver-pay-method";
    const QJsonObject body = lastBody(path, "POST");
    QCOMPARE(body.value("payMethod").toInt(), payMethod);
    QCOMPARE(body.value("payValue").toDouble(), payValue);
    QCOMPARE(body.value("payValue2").toDouble(), payValue2);
    QCOMPARE(body.value("driverId").toInteger(), driver.toLongLong());
    // Exactly the four keys read above. An extra key in the request fails here.
    QCOMPARE(body.size(), 4);
    // The co-driver's values are stored under driver2..., the driver's under driver..., so this
    // picks the fields the save should have changed.
    const QString prefix = coDriver ? QStringLiteral("driver2") : QStringLiteral("driver");
    const QJsonObject after = stored("orders/2/movements/" + legId);
    QCOMPARE(after.value(prefix + "PayMethod").toInt(), payMethod);
    QCOMPARE(after.value(prefix + "PayValue").toDouble(), payValue);
    // The pay method has no id of its own, so a successful save leaves the item id empty.
    QCOMPARE(pay.itemId(), QString());

    // Someone who does not drive the leg: the server's refusal, saved(false).
    pay.setDriverId("999999");
    QVERIFY(saveAndWait(pay, &success));
    QVERIFY(!success);
    QVERIFY(!pay.errorText().isEmpty());
}

void TestOrderSubrecords::bidSave_data()
{
    QTest::addColumn<double>("price");
    QTest::addColumn<bool>("withCarrier");
    QTest::addColumn<bool>("success");
    QTest::newRow("price and carrier") << 1200.0 << true << true;
    QTest::newRow("no carrier") << 900.0 << false << false;
    // JSON has no NaN, and Qt writes such a number as null. The save must fail; the request is
    // still sent, because its body is checked below for this row too.
    QTest::newRow("price NaN") << std::numeric_limits<double>::quiet_NaN() << true << false;
}

void TestOrderSubrecords::bidSave()
{
    QFETCH(double, price);
    QFETCH(bool, withCarrier);
    QFETCH(bool, success);
    const QString carrier = QString::number(listOf("carriers/list?fields=id").first()["id"].toInteger());
    // Earlier rows may have added bids to this order, so the test compares with a count taken just
    // before the save.
    const qsizetype before = listOf("orders/2/bids/list?fields=id").size();
    OrderBidsModel bid;
    bid.setOrderId("2");
    QVERIFY(loadAndSettle(bid, "0"));
    bid.setPrice(price);
    bid.setCarrierId(withCarrier ? carrier : QString());
    bool ok = false;
    QVERIFY(saveAndWait(bid, &ok));
    QCOMPARE(ok, success);
    const QJsonObject body = lastBody("orders/2/bids", "POST");
    QCOMPARE(body.value("comments").toString(), QString());
    // No carrier is sent as an explicit null. A missing key would make isNull() false and fail the
    // row.
    QCOMPARE(body.value("carrierId").isNull(), !withCarrier);
    if (withCarrier)
        QCOMPARE(body.value("carrierId").toInteger(), carrier.toLongLong());
    QCOMPARE(listOf("orders/2/bids/list?fields=id").size(), before + (success ? 1 : 0));
    // Only an accepted bid gets an id, so after a refusal the model still counts as a bid that can
    // be added.
    QCOMPARE(bid.itemId().isEmpty(), !success);
    if (!success) {
        QVERIFY(!bid.errorText().isEmpty());
        return;
    }
    QCOMPARE(body.value("price").toDouble(), price);
    // The bid now exists: saving again is refused and sends nothing.
    server->clearJournal();
    QVERIFY(saveAndWait(bid, &ok));
    QVERIFY(!ok);
    QCOMPARE(bid.errorText(), QStringLiteral("Bids can only be added."));
    QCOMPARE(sentTo("orders/2/bids", "POST"), 0);
}

// A group's name and colour (also an empty one) go to the stand-in and come back.
void TestOrderSubrecords::groupRoundTrip()
{
    OrderGroupsEditModel group;
    QVERIFY(loadAndSettle(group, "0"));
    group.setName("Night runs");
    bool success = false;
    QVERIFY(saveAndWait(group, &success));
    QVERIFY2(success, qPrintable(group.errorText()));
    // Compares the whole body, so the colour must be sent even when it is empty, and nothing else
    // may be added.
    QCOMPARE(lastBody("order-groups", "POST"), (QJsonObject{{"name", "Night runs"}, {"color", ""}}));
    const QString id = group.itemId();
    QVERIFY(!id.isEmpty());

    OrderGroupsEditModel again;
    QVERIFY(loadAndSettle(again, id));
    QCOMPARE(again.name(), QStringLiteral("Night runs"));
    QCOMPARE(again.color(), QString());
    again.setColor("#1E90FF");
    QVERIFY(saveAndWait(again, &success));
    QVERIFY2(success, qPrintable(again.errorText()));
    QCOMPARE(stored("order-groups/" + id).value("color").toString(), QStringLiteral("#1E90FF"));

    // A colour the server refuses: its message, saved(false), nothing stored.
    again.setColor(QString(10000, u'f'));
    QVERIFY(saveAndWait(again, &success));
    QVERIFY(!success);
    QVERIFY(again.errorText().contains("color"));
    // The refused colour is still in the model, but the stored group keeps the one accepted before
    // it.
    QCOMPARE(stored("order-groups/" + id).value("color").toString(), QStringLiteral("#1E90FF"));

    server->script("GET", "order-groups/4242", {answer(200, QJsonObject())});
    QVERIFY(loadAndSettle(again, "4242"));
    QCOMPARE(again.errorText(), QStringLiteral("Not found!"));
    // A failed load leaves the values of the group shown before. The error text, not an empty
    // name, tells that nothing was loaded.
    QCOMPARE(again.name(), QStringLiteral("Night runs"));
}

// Ids that cannot name a record end the load or save with an error and send nothing.
void TestOrderSubrecords::refusedIdsSendNothing()
{
    OrderStopModel stop;
    stop.setOrderId("..");
    QSignalSpy stopErrors(&stop, &EditModel::error);
    // Even a new stop asks the server for the largest pay unit of its order, so an unusable order
    // id already ends this load with an error. In a URL path ".." means the parent, so it cannot
    // stand as an id.
    QVERIFY(loadAndSettle(stop, "0"));
    QCOMPARE(stopErrors.size(), 1);
    QVERIFY(loadAndSettle(stop, "5"));
    QVERIFY(!stop.errorText().isEmpty());

    OrderChargeModel charge;
    charge.setOrderId("");
    QVERIFY(loadAndSettle(charge, "9"));
    QVERIFY(!charge.errorText().isEmpty());

    DriverPayMethodModel pay;
    pay.setOrderId("2");
    pay.setMovementId("..");
    QVERIFY(loadAndSettle(pay, "0"));
    QVERIFY(!pay.errorText().isEmpty());
    // Starts as true, so the false checked below must have come from the save.
    bool success = true;
    QVERIFY(saveAndWait(pay, &success));
    QVERIFY(!success);

    // No order id is set here. The load is allowed to end, but the save has no order to add the
    // bid to and must fail.
    OrderBidsModel bid;
    QVERIFY(loadAndSettle(bid, "0"));
    bid.setPrice(100);
    QVERIFY(saveAndWait(bid, &success));
    QVERIFY(!success);

    OrderGroupsEditModel group;
    QVERIFY(loadAndSettle(group, ".."));
    QVERIFY(!group.errorText().isEmpty());

    // Looks through the whole journal instead of single paths, so a request to an unexpected
    // address under orders or order-groups is found too. Other requests, such as those of the
    // session, are allowed.
    for (const QJsonValue &entry : server->journal()) {
        const QString path = entry.toObject().value("path").toString();
        QVERIFY2(!path.contains("orders") && !path.contains("order-groups"), qPrintable(path));
    }
}

// Supplies main, which creates the application object and runs the slots. The moc file is included
// below because the class with Q_OBJECT is defined in a source file, not in a header.
QTEST_MAIN(TestOrderSubrecords)
#include "tst_ordersubrecords.moc"
