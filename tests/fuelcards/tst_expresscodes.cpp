// The express code editor against the stand-in: the load of providers, driver
// groups and the record in its order, the provider rows, the record read, the
// stops of a Relay code, the derived choices, save bodies and replies, void and
// refresh; and the stand-in's express-code and wire-code routes with their refusals.
#include "../network/networkfixture.h"
#include "editmodelwaits.h"
#include "core/datetime/datehelper.h"
#include "gui/models/expresscodes/expresscodemodel.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/pickers/multicomboboxmodel.h"
#include "temporaryhome.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Writes each row as "text=value", so a whole list can be compared at once and a mismatch prints
// readably. The blank row, with a space as text and 0 as value, becomes " =0".
QStringList rowsOf(const QAbstractItemModel &model)
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row, 0);
        rows.append(index.data(ComboBoxListModel::TextRole).toString() + QLatin1Char('=')
                    + index.data(ComboBoxListModel::ValueRole).toString());
    }
    return rows;
}

// Sorted, so the order of the groups in the list doesn't matter. The sort is by text, which would
// put "10" before "5"; expected lists must follow the same order.
QStringList checkedOf(const MultiComboBoxModel &model)
{
    QStringList ids;
    for (const QVariant &value : model.checkedValues())
        ids.append(value.toString());
    ids.sort();
    return ids;
}

// The stored code below belongs to group 6, so after a load "6" alone is expected to be checked.
const QJsonArray kGroups{QJsonObject{{"id", 5}, {"name", "Flatbed"}}, QJsonObject{{"id", 6}, {"name", "Reefer"}}};

// Ids count from 1 and companies from 11, and the first provider alone requires notes. Two types
// give id 1 with company 11 and notes, then id 2 with company 12 and no notes. The comma operator
// raises the id after the row is appended, so id, name, company and notes flag of a row share one
// number.
QJsonArray providersReply(const QJsonArray &types)
{
    QJsonArray rows;
    int id = 1;
    for (const QJsonValue &type : types)
        rows.append(QJsonObject{{"id", id}, {"name", QString("Account %1").arg(id)}, {"type", type},
                                {"companyId", 10 + id}, {"notesRequired", id == 1}}),
            ++id;
    return rows;
}

// A stored EFS code with every field the editor reads.
QJsonObject storedCode()
{
    // The provider company is 2 here, while the provider list gives account 1 company 11. The
    // difference lets a test tell whether the editor shows the record's company or the list's.
    return QJsonObject{
        {"id", 51}, {"refNumber", "700100001"}, {"issuedDate", "2026-12-01"},
        {"updatedAt", "2026-12-02T10:00:00Z"}, {"expiration", "2026-12-09T10:00:00Z"},
        {"driverId", 3}, {"driver", QJsonObject{{"payToOwnerId", 12}}}, {"truckId", 7},
        {"provider", QJsonObject{{"companyId", 2}}}, {"fee", 3.5}, {"originalAmount", 150},
        {"amountUsed", 20}, {"comments", "Lumper"}, {"code", "4100"}, {"void", false},
        {"wireCodeId", 4}, {"accountId", 9}, {"account", QJsonObject{{"companyId", 2}}},
        {"wireCode", QJsonObject{{"requireOrderNumber", true}, {"moveStatuses", QJsonArray{1, 3}}}},
        {"payToOwner", true}, {"order", QJsonObject{{"status", 3}}}, {"locationName", "Dock 4"},
        {"providerId", 1}, {"status", "Used"}, {"driverGroups", QJsonArray{QJsonObject{{"id", 6}}}},
        {"orderId", 0}, {"settlementId", 0}};
}

// Replaces top-level keys whole and doesn't merge nested objects: a patch of "driver" with an
// empty object also drops its payToOwnerId. The text "<missing>" removes the key, which is a
// different case from a null or a 0.
QJsonObject patched(QJsonObject record, const QJsonObject &patch)
{
    for (auto it = patch.begin(); it != patch.end(); ++it) {
        if (it.value() == QJsonValue("<missing>"))
            record.remove(it.key());
        else
            record.insert(it.key(), it.value());
    }
    return record;
}

// Polls about 200 times 5 ms, roughly a second at the least, before giving up. qWait() runs the
// event loop, without which no reply could arrive. The condition is evaluated again for the return
// value, so it must have no side effects.
bool settle(const std::function<bool()> &done)
{
    for (int pass = 0; pass < 200 && !done(); ++pass)
        QTest::qWait(5);
    return done();
}

} // namespace

// One server serves the whole run, while scripts, journal and session are renewed for every data
// row. The scripted tests fix the replies and look at the calls sent; the tests named standIn go
// through the server's own routes. What those create outlives the test, so they delete the records
// that could disturb later ones.
class TestExpressCodes : public QObject
{
    Q_OBJECT

    std::unique_ptr<TemporaryHome> home;
    std::unique_ptr<StandInServer> server;
    // Declared after the server, so it is destroyed before it: members are destroyed in reverse
    // order.
    std::unique_ptr<ClientSession> session;

    // Signs in afresh at each call and turns the reply into request headers. Tests that make
    // several calls as one user keep the result in a local.
    QList<StandInServer::Header> as(const char *email) const
    {
        return StandInServer::sessionHeaders(
            server->signIn(QLatin1String(email), server->demoPassword(), QLatin1String(StandInServer::kFreightTenant)));
    }
    // The editor's calls in the order they came, with their queries as sent.
    QJsonArray paths() const
    {
        QJsonArray found;
        for (const QJsonValue &entry : server->journal()) {
            // Takes what follows the API prefix. A path without that prefix gives an empty text,
            // which matches neither group below, so other traffic of the session stays out of the
            // comparison.
            const QString path = entry.toObject().value("path").toString().section("/api/app/", 1);
            if (path.startsWith("express-codes") || path.startsWith("drivers/groups"))
                found.append(entry.toObject().value("method").toString() + ' ' + path);
        }
        return found;
    }
    // Counts just the entries whose path ends with the one asked for, since the journal's own
    // filter also returns longer paths. A call to "express-codes/51/void" thus adds 0 to the count
    // of "express-codes/51".
    int count(const QString &path, const QByteArray &method) const
    {
        int n = 0;
        for (const QJsonValue &entry : server->journal(path, method))
            n += entry.toObject().value("path").toString().endsWith(path);
        return n;
    }
    // The delays, in milliseconds, let a test decide which of the two lists answers last. The same
    // replies serve tests that don't care about the order.
    void scriptLists(const QJsonArray &providers, int providerDelay = 0, int groupDelay = 0) const
    {
        QJsonObject providerAnswer = answer(200, providers), groupAnswer = answer(200, kGroups);
        providerAnswer.insert("delayMs", providerDelay);
        groupAnswer.insert("delayMs", groupDelay);
        server->script("GET", "express-codes/providers", {providerAnswer}, true);
        server->script("GET", "drivers/groups", {groupAnswer}, true);
    }
    // Asks for a single record. An empty list gives an empty object, because reading past the end
    // of a QJsonArray yields an undefined value and no crash. The search text is percent-encoded,
    // as it becomes part of the query.
    QJsonObject firstItem(const QString &collection, const QString &fields, const QString &search = {}) const
    {
        const QString path = collection + "/list?limit=1&fields=" + fields
                             + (search.isEmpty() ? QString() : "&search=" + QUrl::toPercentEncoding(search));
        return server->call("GET", path, {}, as(StandInServer::kAdministrator))
            .object().value("items").toArray().first().toObject();
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void loadOrder_data();
    void loadOrder();
    void providerListFailure();
    void groupListFailure();
    void providerRows_data();
    void providerRows();
    void recordRead_data();
    void recordRead();
    void relayStops_data();
    void relayStops();
    void overlappingStopLists();
    void providerData_data();
    void providerData();
    void driverRelatedFields_data();
    void driverRelatedFields();
    void acceptableStatuses_data();
    void acceptableStatuses();
    void clearKeepsPresets();
    void saveBodies_data();
    void saveBodies();
    void saveReplies_data();
    void saveReplies();
    void voidAndUpdate_data();
    void voidAndUpdate();

    void standInIssuesCodes();
    void standInRefusals();
    void standInWireCodeSearch_data();
    void standInWireCodeSearch();
    void standInLookups();
};

// The temporary home comes first, so the server and the client code start with it in place. The
// server must be running before the client is prepared for it, hence the check between the two.
void TestExpressCodes::initTestCase()
{
    home = std::make_unique<TemporaryHome>();
    server = std::make_unique<StandInServer>();
    QVERIFY2(server->isRunning(), qPrintable(server->errorString()));
    prepareClientFor(*server);
}

// Runs before each data row. Dropping the scripts lets calls reach the server's own routes again,
// and an empty journal makes the counts below belong to this row alone. A failed sign-in stops the
// row here.
void TestExpressCodes::init()
{
    server->clearScripts();
    server->clearJournal();
    session = std::make_unique<ClientSession>(*server);
    QVERIFY(session->signIn(*server));
}

// Ends the session before the next init(). Without this the old one would still be alive while its
// successor is being built, since the assignment destroys it only afterwards.
void TestExpressCodes::cleanup()
{
    session.reset();
}

// Providers and groups are asked for side by side, the record only once both
// are in, whichever answers last; a second load asks for neither again.
void TestExpressCodes::loadOrder_data()
{
    QTest::addColumn<int>("providerDelay");
    QTest::addColumn<int>("groupDelay");
    QTest::newRow("providers last") << 300 << 0;
    QTest::newRow("groups last") << 0 << 300;
}

void TestExpressCodes::loadOrder()
{
    QFETCH(int, providerDelay);
    QFETCH(int, groupDelay);
    scriptLists(providersReply({"EFS", "Relay"}), providerDelay, groupDelay);
    server->script("GET", "express-codes/51", {answer(200, storedCode())}, true);
    ExpressCodeModel model;
    QStringList rowsAtProviderId;
    // Takes a copy of the provider rows at the moment the record sets the provider. If the record
    // were applied before the list was in, the copy would lack the accounts.
    connect(&model, &ExpressCodeModel::providerIdChanged, &model,
            [&] { rowsAtProviderId = rowsOf(*model.providerModel()); });
    QVERIFY(loadAndSettle(model, "51"));
    QCOMPARE(model.errorText(), QString());
    // The same order is expected in both rows: the delays change which list answers last, not the
    // order of the requests.
    QCOMPARE(paths(), (QJsonArray{"GET express-codes/providers", "GET drivers/groups", "GET express-codes/51"}));
    // The relations are compared as text, so the keys must come in this alphabetical order and
    // without spaces.
    QCOMPARE(StandInServer::queryOf(server->journal("express-codes/51").first()),
             (QList<QPair<QString, QString>>{
                 {"extraData", "true"},
                 {"relations", R"({"account":true,"driver":true,"driverGroups":true,"order":true,"provider":true,)"
                               R"("wireCode":true})"},
                 {"mergeRelations", "true"}}));
    // The record was read with both lists in place.
    QCOMPARE(rowsAtProviderId, (QStringList{" =0", "Account 1=1", "Account 2=2"}));
    QCOMPARE(checkedOf(*model.driverGroupsModel()), QStringList{"6"});

    // From here on the journal holds the second load alone.
    server->clearJournal();
    QVERIFY(loadAndSettle(model, "51"));
    QCOMPARE(paths(), QJsonArray{"GET express-codes/51"});
    // The blank row and two accounts: the second load must not add the rows again.
    QCOMPARE(model.providerModel()->rowCount(), 3);
}

// A failed provider list ends the load itself: one loaded(), no record, no rows,
// and the list is not asked for again.
void TestExpressCodes::providerListFailure()
{
    server->script("GET", "express-codes/providers", {answer(500, QJsonObject{{"message", "Provider list down"}})});
    server->script("GET", "drivers/groups", {answer(200, kGroups)}, true);
    server->script("GET", "express-codes/51", {answer(200, storedCode())}, true);
    ExpressCodeModel model;
    // qOverload picks one signature of a signal that has several; without it the address would be
    // ambiguous.
    QSignalSpy loaded(&model, qOverload<bool>(&EditModel::loaded));
    QSignalSpy errors(&model, qOverload<QString, EditModel::MessageSize>(&EditModel::error));
    QVERIFY(loadAndSettle(model, "51"));
    // Leaves time for a second loaded() or a late request of the record to turn up. Checked at
    // once, the counts of 1 and 0 could hold merely because nothing had arrived yet.
    QTest::qWait(50);
    QCOMPARE(loaded.size(), 1);
    // The failure is found in errorText and not in an error signal. The group list's failure,
    // tested next, does emit one.
    QCOMPARE(errors.size(), 0);
    QCOMPARE(model.errorText(), QString("Provider list down"));
    QCOMPARE(count("express-codes/51", "GET"), 0);
    QCOMPARE(model.providerModel()->rowCount(), 0);

    server->clearJournal();
    QVERIFY(loadAndSettle(model, "51"));
    // The second load goes straight to the record, although the provider list never arrived.
    QCOMPARE(count("express-codes/providers", "GET"), 0);
    QCOMPARE(count("express-codes/51", "GET"), 1);
    QCOMPARE(model.refNumber(), QString("700100001"));
}

// A failed group list is reported and asked for again by the next load; the
// record is loaded all the same.
void TestExpressCodes::groupListFailure()
{
    server->script("GET", "express-codes/providers", {answer(200, providersReply({"EFS"}))}, true);
    // Two answers for two loads: the first fails, the second brings the groups.
    server->script("GET", "drivers/groups", {answer(500, QJsonObject{{"message", ""}}), answer(200, kGroups)});
    server->script("GET", "express-codes/51", {answer(200, storedCode())}, true);
    ExpressCodeModel model;
    QSignalSpy errors(&model, qOverload<QString, EditModel::MessageSize>(&EditModel::error));
    QVERIFY(loadAndSettle(model, "51"));
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.first().first().toString(), QString("Unable to load driver groups."));
    QCOMPARE(count("express-codes/51", "GET"), 1);
    QCOMPARE(model.refNumber(), QString("700100001"));
    // The record came in after the failure, yet the error text of the group list still stands. The
    // next load clears it.
    QVERIFY(!model.errorText().isEmpty());

    QVERIFY(loadAndSettle(model, "51"));
    QCOMPARE(count("drivers/groups", "GET"), 2);
    QCOMPARE(model.errorText(), QString());
    // The second load reads the record again with the groups now listed, so its group 6 can be
    // checked.
    QCOMPARE(checkedOf(*model.driverGroupsModel()), QStringList{"6"});
}

// The blank row, then one row per provider with its type, company and notes
// flag; a new code takes the only provider at once.
void TestExpressCodes::providerRows_data()
{
    QTest::addColumn<QJsonArray>("types");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<uint>("type");
    QTest::addColumn<uint>("firstType");
    QTest::addColumn<QString>("company");
    QTest::newRow("one EFS, new") << QJsonArray{"EFS"} << "" << "1" << 1u << 1u << "11";
    QTest::newRow("one Relay, new") << QJsonArray{"Relay"} << "" << "1" << 2u << 2u << "11";
    // With two accounts nothing is chosen, so type, company and notes flag stay empty, although
    // the first account's row carries type 1.
    QTest::newRow("two, new") << QJsonArray{"EFS", "Relay"} << "" << "" << 0u << 1u << "";
    // Type names are matched with their case. An unknown one gives 4294967295, which is -1 held in
    // a 32-bit unsigned number, and the account is listed and chosen all the same.
    QTest::newRow("unknown type") << QJsonArray{"efs"} << "" << "1" << 4294967295u << 4294967295u << "11";
    // A stored code's company is the record's provider's.
    QTest::newRow("one, stored code") << QJsonArray{"EFS"} << "51" << "" << 0u << 1u << "2";
}

void TestExpressCodes::providerRows()
{
    QFETCH(QJsonArray, types);
    QFETCH(QString, id);
    QFETCH(QString, chosen);
    QFETCH(uint, type);
    QFETCH(uint, firstType);
    QFETCH(QString, company);
    scriptLists(providersReply(types));
    // A providerId of 0 makes the record one without a provider. It is requested just in the row
    // that loads id 51; the others open a new code.
    server->script("GET", "express-codes/51", {answer(200, patched(storedCode(), {{"providerId", 0}}))}, true);
    ExpressCodeModel model;
    QVERIFY(loadAndSettle(model, id));
    QCOMPARE(model.errorText(), QString());
    QStringList expected{" =0"};
    for (int row = 1; row <= types.size(); ++row)
        expected.append(QString("Account %1=%1").arg(row));
    QCOMPARE(rowsOf(*model.providerModel()), expected);
    // rowsOf() turns values into text and would hide their type, so the blank row's 0 is checked
    // here to be an int.
    QCOMPARE(model.providerModel()->index(0, 0).data(ComboBoxListModel::ValueRole).typeId(), int(QMetaType::Int));
    const QVariantMap info = model.providerModel()->index(1, 0).data(ComboBoxListModel::ExtraDataRole).toMap();
    QCOMPARE(info.value("type").toUInt(), firstType);
    QCOMPARE(info.value("companyId").toInt(), 11);
    QCOMPARE(info.value("notesRequired").toBool(), true);
    QCOMPARE(model.providerId(), chosen);
    QCOMPARE(model.providerType(), type);
    QCOMPARE(model.providerCompanyId(), company);
    // The accounts' first row requires notes, so the flag shows whether that account was chosen.
    QCOMPARE(model.notesRequired(), !chosen.isEmpty());
}

// The record's fields as read, with the values that are missing, zero or of the
// wrong kind.
void TestExpressCodes::recordRead_data()
{
    QTest::addColumn<QJsonObject>("patch");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("expected");
    // The marker that patched() takes as an order to remove the key.
    const QJsonValue missing("<missing>");
    QTest::newRow("ref") << QJsonObject{} << "refNumber" << QVariant("700100001");
    QTest::newRow("issued") << QJsonObject{} << "issuedDate" << QVariant(QDate(2026, 12, 1));
    QTest::newRow("updated") << QJsonObject{} << "updatedDate" << QVariant(true);
    QTest::newRow("driver") << QJsonObject{} << "driverId" << QVariant("3");
    QTest::newRow("owner from driver") << QJsonObject{} << "payToOwnerEnabled" << QVariant(true);
    // The id 0 counts as no owner, just as an absent one does.
    QTest::newRow("no owner") << QJsonObject{{"driver", QJsonObject{{"payToOwnerId", 0}}}} << "payToOwnerEnabled"
                              << QVariant(false);
    // The stored choice stands where the driver has no owner.
    QTest::newRow("stored charge without owner") << QJsonObject{{"driver", QJsonObject{}}} << "payToOwner"
                                                 << QVariant(true);
    QTest::newRow("truck") << QJsonObject{} << "truckId" << QVariant("7");
    QTest::newRow("provider company") << QJsonObject{} << "providerCompanyId" << QVariant("2");
    QTest::newRow("amounts") << QJsonObject{} << "amount" << QVariant(150.0);
    // A number sent as text is converted: "12.5" is read as 12.5.
    QTest::newRow("amount as text") << QJsonObject{{"amountUsed", "12.5"}} << "amountUsed" << QVariant(12.5);
    QTest::newRow("wire code") << QJsonObject{} << "wireCodeId" << QVariant("4");
    // References are held as text, and 0 becomes an empty text, so "nothing chosen" has one form
    // whether the key was 0 or absent.
    QTest::newRow("wire code 0") << QJsonObject{{"wireCodeId", 0}} << "wireCodeId" << QVariant("");
    QTest::newRow("account missing") << QJsonObject{{"accountId", missing}} << "accountId" << QVariant("");
    QTest::newRow("invoicing company") << QJsonObject{} << "invoicingCompany" << QVariant("2");
    QTest::newRow("invoicing company 0") << QJsonObject{{"account", QJsonObject{{"companyId", 0}}}}
                                         << "invoicingCompany" << QVariant("");
    QTest::newRow("require order") << QJsonObject{} << "requireOrderNumber" << QVariant(true);
    QTest::newRow("move statuses") << QJsonObject{} << "moveStatus" << QVariant(QStringList{"1", "3"});
    // Statuses that aren't numbers are kept as they came. What they match is settled later, by
    // isAcceptableStatuses().
    QTest::newRow("move statuses of text")
        << QJsonObject{{"wireCode", QJsonObject{{"moveStatuses", QJsonArray{"2; DROP", "x"}}}}} << "moveStatus"
        << QVariant(QStringList{"2; DROP", "x"});
    QTest::newRow("order status") << QJsonObject{} << "orderStatus" << QVariant(3u);
    // The status may come as a number or as its key: 3 is read as 3, and "InProgress" as 2.
    QTest::newRow("order status key") << QJsonObject{{"order", QJsonObject{{"status", "InProgress"}}}}
                                      << "orderStatus" << QVariant(2u);
    QTest::newRow("location") << QJsonObject{} << "locationName" << QVariant("Dock 4");
    QTest::newRow("provider") << QJsonObject{} << "providerId" << QVariant("1");
    QTest::newRow("relay status") << QJsonObject{} << "relayStatus" << QVariant(1);
    QTest::newRow("relay status missing") << QJsonObject{{"status", missing}} << "relayStatus" << QVariant(-1);
    // The match depends on case: "Used" gives 1, while "used" gives -1, the same as a missing
    // status.
    QTest::newRow("relay status unknown") << QJsonObject{{"status", "used"}} << "relayStatus" << QVariant(-1);
    // The record has an amount used of 20 and is still writable. A settlement or a void is what
    // locks it, as the next two rows show.
    QTest::newRow("stored code writable") << QJsonObject{} << "readOnly" << QVariant(false);
    QTest::newRow("settled") << QJsonObject{{"settlementId", 8}} << "readOnly" << QVariant(true);
    QTest::newRow("voided") << QJsonObject{{"void", true}} << "readOnly" << QVariant(true);
    // The order found in the record is remembered apart from the current one, so a later change
    // can be told from the stored value.
    QTest::newRow("order kept") << QJsonObject{{"orderId", 14}} << "prevOrderId" << QVariant("14");
}

void TestExpressCodes::recordRead()
{
    QFETCH(QJsonObject, patch);
    QFETCH(QString, property);
    QFETCH(QVariant, expected);
    scriptLists(providersReply({"EFS"}));
    server->script("GET", "express-codes/51", {answer(200, patched(storedCode(), patch))}, true);
    ExpressCodeModel model;
    QVERIFY(loadAndSettle(model, "51"));
    QCOMPARE(model.errorText(), QString());
    // The property is read by name, so a row's "property" must be spelled exactly as the model
    // declares it.
    const QVariant value = model.property(property.toLatin1().constData());
    // The update time is tested just for being valid, as its row holds a bool. The relay status
    // goes through int, because the expected value is a plain number and the property an enum.
    if (property == "updatedDate")
        QCOMPARE(value.toDateTime().isValid(), expected.toBool());
    else if (property == "relayStatus")
        QCOMPARE(value.toInt(), expected.toInt());
    else if (expected.typeId() == QMetaType::QString)
        QCOMPARE(value.toString(), expected.toString());
    else
        QCOMPARE(value, expected);
}

// A Relay code's stops come with its order; its stop is chosen once they are in,
// also when the list fails.
void TestExpressCodes::relayStops_data()
{
    QTest::addColumn<bool>("fails");
    QTest::newRow("list") << false;
    QTest::newRow("failed list") << true;
}

void TestExpressCodes::relayStops()
{
    QFETCH(bool, fails);
    scriptLists(providersReply({"EFS", "Relay"}));
    // Provider 2 is the second account of the scripted list, the one of type 2. Together with
    // order 14 it makes the load ask for stops, and stop 72 is the second of them.
    server->script("GET", "express-codes/51",
                   {answer(200, patched(storedCode(), {{"orderId", 14}, {"stopId", 72}, {"providerId", 2}}))}, true);
    const QJsonArray stops{QJsonObject{{"id", 71}, {"name", "Pickup - Dock A"}},
                           QJsonObject{{"id", 72}, {"name", "Delivery - Dock B"}}};
    server->script("GET", "express-codes/order-stops",
                   {fails ? answer(404, QJsonObject{{"message", "There is no order 14."}}) : answer(200, stops)});
    ExpressCodeModel model;
    // The page's provider handler, which sets the type.
    connect(&model, &ExpressCodeModel::providerIdChanged, &model, [&] {
        // The model doesn't derive the type from the chosen id by itself: whoever shows the list
        // looks up the row and passes its extra data back. Without this handler the type would
        // stay 0 and no stops would be asked for.
        const int row = model.providerModel()->indexOfValue(model.providerId());
        model.updateProviderData(model.providerModel()->index(row, 0).data(ComboBoxListModel::ExtraDataRole));
    });
    QVERIFY(loadAndSettle(model, "51"));
    QCOMPARE(model.providerType(), 2u);
    // loadAndSettle() returns with the stops still on their way, so the flag must be false here
    // and turn true only while settle() runs the event loop.
    QVERIFY(!model.stopsModelLoaded());
    QVERIFY(settle([&] { return model.stopsModelLoaded(); }));
    QCOMPARE(server->journal("express-codes/order-stops").size(), 1);
    QCOMPARE(StandInServer::queryOf(server->journal("express-codes/order-stops").first()),
             (QList<QPair<QString, QString>>{{"orderId", "14"}}));
    const QStringList listed{"Pickup - Dock A=71", "Delivery - Dock B=72"};
    // The flag becomes true after a failure as well. The list is then empty, stop 72 is still
    // chosen and the error text tells why, so the stored stop isn't lost.
    QCOMPARE(rowsOf(*model.stopsModel()), fails ? QStringList() : listed);
    QCOMPARE(model.stopId(), QString("72"));
    QCOMPARE(model.errorText(), fails ? QString("There is no order 14.") : QString());

    // A user's order change asks again and leaves no stop chosen.
    server->script("GET", "express-codes/order-stops", {answer(200, stops)});
    model.setOrderId("15");
    // Flag and rows are reset inside the setter, before an answer can arrive, so the stops of
    // order 14 can't be picked for order 15.
    QVERIFY(!model.stopsModelLoaded());
    QCOMPARE(model.stopsModel()->rowCount(), 0);
    QVERIFY(settle([&] { return model.stopsModelLoaded(); }));
    // Stop 72 is in the new list too, but the earlier choice isn't taken over when the order was
    // changed by hand.
    QCOMPARE(model.stopId(), QString());
}

// Two stop lists in flight: both add their rows, the same rows once.
void TestExpressCodes::overlappingStopLists()
{
    const QJsonArray stops{QJsonObject{{"id", 71}, {"name", "Pickup - Dock A"}}};
    QJsonObject slow = answer(200, stops);
    // The first answer is held back by 150 ms, so the second request is answered before it.
    slow.insert("delayMs", 150);
    server->script("GET", "express-codes/order-stops",
                   {slow, answer(200, QJsonArray{stops.first(), QJsonObject{{"id", 73}, {"name", "Drop"}}})});
    ExpressCodeModel model;
    model.updateProviderData(QVariantMap{{"type", 2u}});
    // A provider of type 2 without an order asks for nothing; the two changes of the order below
    // send the two requests.
    QVERIFY(server->journal("express-codes/order-stops").isEmpty());
    model.setOrderId("14");
    model.setOrderId("15");
    // Two rows are there as soon as the quick answer is in. The requests are counted as well, so
    // that the check can't end before both were sent.
    QVERIFY(settle([&] { return server->journal("express-codes/order-stops").size() == 2 && model.stopsModelLoaded()
                                && model.stopsModel()->rowCount() == 2; }));
    // Longer than the 150 ms delay, so the slow answer has come by now. It brings stop 71 again,
    // which must not be listed a second time.
    QTest::qWait(250);
    QCOMPARE(rowsOf(*model.stopsModel()), (QStringList{"Pickup - Dock A=71", "Drop=73"}));
}

void TestExpressCodes::providerData_data()
{
    QTest::addColumn<QVariant>("info");
    QTest::addColumn<uint>("type");
    QTest::addColumn<QString>("companyId");
    QTest::addColumn<bool>("notesRequired");
    QTest::newRow("EFS") << QVariant(QVariantMap{{"type", 1u}, {"companyId", 11}, {"notesRequired", true}}) << 1u
                         << "11" << true;
    // The company may be a number or a text and is held as text either way. A missing notes flag
    // counts as false.
    QTest::newRow("Relay") << QVariant(QVariantMap{{"type", 2u}, {"companyId", "12"}}) << 2u << "12" << false;
    QTest::newRow("blank row") << QVariant() << 0u << "" << false;
    // A value that isn't a map is treated like the blank row: it resets the three fields.
    QTest::newRow("not a map") << QVariant("EFS") << 0u << "" << false;
    QTest::newRow("company 0") << QVariant(QVariantMap{{"type", 1u}, {"companyId", 0}}) << 1u << "" << false;
}

void TestExpressCodes::providerData()
{
    QFETCH(QVariant, info);
    QFETCH(uint, type);
    QFETCH(QString, companyId);
    QFETCH(bool, notesRequired);
    ExpressCodeModel model;
    // Fills the three fields with values to be overwritten. Company 99 occurs in no row, so a
    // field left untouched would be noticed.
    model.updateProviderData(QVariantMap{{"type", 2u}, {"companyId", 99}, {"notesRequired", true}});
    QSignalSpy typeChanged(&model, &ExpressCodeModel::providerTypeChanged);
    QSignalSpy notesChanged(&model, &ExpressCodeModel::notesRequiredChanged);
    model.updateProviderData(info);
    QCOMPARE(model.providerType(), type);
    // A signal is expected just when the value changes. The type starts at 2, so the row that
    // passes 2 again must emit nothing; the notes flag starts as true and follows the same rule.
    QCOMPARE(typeChanged.size(), type == 2u ? 0 : 1);
    QCOMPARE(model.providerCompanyId(), companyId);
    QCOMPARE(model.notesRequired(), notesRequired);
    QCOMPARE(notesChanged.size(), notesRequired ? 0 : 1);
    // Without an order no stops are asked for.
    QVERIFY(server->journal("express-codes/order-stops").isEmpty());
}

void TestExpressCodes::driverRelatedFields_data()
{
    QTest::addColumn<QString>("driverId");
    QTest::addColumn<QString>("truckId");
    QTest::addColumn<bool>("ownerCharge");
    QTest::addColumn<QString>("groups");
    QTest::addColumn<QString>("truckAfter");
    QTest::addColumn<bool>("ownerKept");
    QTest::addColumn<QStringList>("checked");
    QTest::newRow("driver with owner charge") << "3" << "8" << true << "5,6" << "8" << true << QStringList{"5", "6"};
    QTest::newRow("driver without") << "3" << "8" << false << "5" << "8" << false << QStringList{"5"};
    // Truck "0" means that the driver has none, so truck 7 stays, while an empty group text
    // unchecks both groups.
    QTest::newRow("truck 0 keeps the truck") << "3" << "0" << true << "" << "7" << true << QStringList();
    // Without a driver the offered truck 8 is ignored and the owner charge goes off although it is
    // passed as true. The groups are applied all the same, and of "6,,x" just the 6 counts.
    QTest::newRow("no driver") << "" << "8" << true << "6,,x" << "7" << false << QStringList{"6"};
}

void TestExpressCodes::driverRelatedFields()
{
    QFETCH(QString, driverId);
    QFETCH(QString, truckId);
    QFETCH(bool, ownerCharge);
    QFETCH(QString, groups);
    QFETCH(QString, truckAfter);
    QFETCH(bool, ownerKept);
    QFETCH(QStringList, checked);
    ExpressCodeModel model;
    // Group 5 starts checked and group 6 unchecked. The row that expects just "6" therefore shows
    // that old checks are removed and new ones set.
    model.driverGroupsModel()->addItem("Flatbed", 5, true);
    model.driverGroupsModel()->addItem("Reefer", 6, false);
    model.setDriverId(driverId);
    model.setTruckId("7");
    model.setPayToOwnerEnabled(true);
    model.setPayToOwner(true);
    // Created after the setters, so it counts the changes made by the update and none of the
    // preparation.
    QSignalSpy payChanged(&model, &ExpressCodeModel::payToOwnerChanged);
    model.updateDriverRelatedFields(truckId, ownerCharge, groups);
    QCOMPARE(model.truckId(), truckAfter);
    QCOMPARE(model.payToOwner(), ownerKept);
    QCOMPARE(model.payToOwnerEnabled(), ownerKept);
    // The charge was on before. Keeping it must be silent, and switching it off must emit once.
    QCOMPARE(payChanged.size(), ownerKept ? 0 : 1);
    QCOMPARE(checkedOf(*model.driverGroupsModel()), checked);
}

void TestExpressCodes::acceptableStatuses_data()
{
    QTest::addColumn<QStringList>("moveStatus");
    QTest::addColumn<uint>("orderStatus");
    QTest::addColumn<bool>("acceptable");
    // An empty list sets no limit, so status 2 is accepted although it is listed nowhere.
    QTest::newRow("none") << QStringList() << 2u << true;
    QTest::newRow("listed") << QStringList{"1", "3"} << 3u << true;
    QTest::newRow("not listed") << QStringList{"1", "3"} << 2u << false;
    // A text that isn't a number counts as 0, so it matches order status 0. The next row shows
    // that it doesn't match 1.
    QTest::newRow("no number matches 0") << QStringList{"x"} << 0u << true;
    QTest::newRow("no number, status 1") << QStringList{"2; DROP"} << 1u << false;
}

void TestExpressCodes::acceptableStatuses()
{
    QFETCH(QStringList, moveStatus);
    QFETCH(uint, orderStatus);
    QFETCH(bool, acceptable);
    ExpressCodeModel model;
    model.setMoveStatus(moveStatus);
    model.setOrderStatus(orderStatus);
    QCOMPARE(model.isAcceptableStatuses(), acceptable);
}

// A host's presets that outlive a load, and what every load resets.
void TestExpressCodes::clearKeepsPresets()
{
    scriptLists(providersReply({"EFS", "Relay"}));
    ExpressCodeModel model;
    // Set before the load, the company must survive the reset and also narrow the provider list:
    // the request below carries invoicingCompanyId=11.
    model.setProviderCompanyId("11");
    model.setDriverIdEnabled(false);
    model.setAddAccessorial(true);
    model.setAddAccessorialVisible(true);
    model.setOrderIdEnabled(false);
    model.setMoveStatus({"1"});
    model.setRefNumber("123");
    model.setAmount(40);
    model.setProviderType(1); // EFS
    QSignalSpy typeChanges(&model, &ExpressCodeModel::providerTypeChanged);
    QVERIFY(loadAndSettle(model, ""));
    // The type is reset by the load and stays 0, because with two accounts none is chosen
    // automatically. A single scripted account would set the type again and spoil this check.
    QCOMPARE(model.providerType(), 0u);
    QVERIFY(!typeChanges.isEmpty());
    QCOMPARE(model.providerCompanyId(), QString("11"));
    QCOMPARE(StandInServer::queryOf(server->journal("express-codes/providers").first()),
             (QList<QPair<QString, QString>>{{"invoicingCompanyId", "11"}}));
    QVERIFY(!model.driverIdEnabled());
    QVERIFY(model.addAccessorial());
    QVERIFY(model.addAccessorialVisible());
    // The order field is enabled again by the load, while the driver field above keeps the host's
    // setting. The two flags look alike but follow different rules.
    QVERIFY(model.orderIdEnabled());
    QCOMPARE(model.moveStatus(), QStringList());
    QCOMPARE(model.refNumber(), QString());
    QCOMPARE(model.amount(), 0.0);
    // A new code is dated by the server's current date, not by the clock of the machine.
    QCOMPARE(model.issuedDate(), DateHelper::currentServerDate());
    QVERIFY(model.isNew());
}

// What a save sends: a provider's new code without a reference, and only a new
// code its provider, stop and expiration.
void TestExpressCodes::saveBodies_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("providerId");
    QTest::addColumn<QString>("sentRef");
    // The reference typed in by the test is not sent here: with a provider, the new code goes out
    // with an empty one.
    QTest::newRow("new with provider") << "" << "1" << "";
    QTest::newRow("new without provider") << "" << "" << "123456";
    QTest::newRow("stored") << "51" << "1" << "123456";
}

void TestExpressCodes::saveBodies()
{
    QFETCH(QString, id);
    QFETCH(QString, providerId);
    QFETCH(QString, sentRef);
    scriptLists(providersReply({"EFS", "Relay"}));
    server->script("GET", "express-codes/51", {answer(200, storedCode())}, true);
    server->script("*", "express-codes", {answer(200, QJsonObject{{"id", 51}, {"code", "4100"}})}, true);
    server->script("PUT", "express-codes/51", {answer(200, QJsonObject{{"id", 51}})}, true);
    ExpressCodeModel model;
    QVERIFY(loadAndSettle(model, id));
    // The fields are set after the load, because a load resets them. The stored row keeps its own
    // id and is saved with PUT, the new ones with POST.
    model.setProviderId(providerId);
    model.setRefNumber("123456");
    model.setDriverId("3");
    // Truck "0" stands for no truck and must be sent as null, as checked below, not as the number
    // 0.
    model.setTruckId("0");
    model.setStopId("72");
    model.setExpiration(QDateTime(QDate(2026, 12, 24), QTime(12, 0)));
    model.setAmount(75.25);
    model.driverGroupsModel()->setCheckedStringValues({"5"});
    bool success = false;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY2(success, qPrintable(model.errorText()));
    const bool isNew = id.isEmpty();
    // The journal is asked for the shorter path, which also finds the PUT to "express-codes/51".
    const QJsonArray calls = server->journal("express-codes", isNew ? "POST" : "PUT");
    QCOMPARE(calls.size(), 1);
    const QJsonObject body = StandInServer::bodyOf(calls.first());
    QCOMPARE(body.value("refNumber").toString(), sentRef);
    // The model holds ids as text but sends them as numbers: "3" goes out as 3.
    QCOMPARE(body.value("driverId"), QJsonValue(3));
    QCOMPARE(body.value("truckId"), QJsonValue(QJsonValue::Null));
    QCOMPARE(body.value("originalAmount").toDouble(), 75.25);
    QCOMPARE(body.value("driverGroups"), QJsonValue(QJsonArray{QJsonObject{{"id", 5}}}));
    // The key must be absent for a stored code, which is not the same as a null: a null would ask
    // the server to clear the value.
    QCOMPARE(body.contains("providerId"), isNew);
    QCOMPARE(body.contains("stopId"), isNew);
    QCOMPARE(body.contains("expiration"), isNew);
    if (isNew) {
        QCOMPARE(body.value("stopId"), QJsonValue(72));
        // For a new code the key is present even without a provider and then holds null.
        QCOMPARE(body.value("providerId"), providerId.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(1));
        // Fewer relations than in a load: groups, order and provider are left out, since a new
        // code is loaded again after its save.
        QCOMPARE(StandInServer::queryOf(calls.first()),
                 (QList<QPair<QString, QString>>{{"extraData", "true"},
                                                 {"relations", R"({"account":true,"driver":true,"wireCode":true})"},
                                                 {"mergeRelations", "true"}}));
    } else {
        QVERIFY(StandInServer::queryOf(calls.first()).isEmpty());
    }
}

// After a save: the accessorial figures always, a new code is loaded again, and
// an EFS code that came back without a code is reported.
void TestExpressCodes::saveReplies_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<uint>("providerType");
    QTest::addColumn<int>("status");
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<bool>("warned");
    // The warning needs three things together: a new code, type 1 and a reply without a code. The
    // following rows take away one of them at a time.
    QTest::newRow("new EFS without code") << "" << 1u << 200 << QJsonObject{{"id", 51}} << true;
    QTest::newRow("new EFS with code") << "" << 1u << 200 << QJsonObject{{"id", 51}, {"code", "4100"}} << false;
    QTest::newRow("new Relay without code") << "" << 2u << 200 << QJsonObject{{"id", 51}} << false;
    QTest::newRow("new, no provider") << "" << 0u << 200 << QJsonObject{{"id", 51}} << false;
    QTest::newRow("stored") << "51" << 1u << 200 << QJsonObject{{"id", 51}} << false;
    QTest::newRow("refused") << "" << 1u << 403 << QJsonObject{{"message", "You may not use this wire code."}}
                             << false;
}

void TestExpressCodes::saveReplies()
{
    QFETCH(QString, id);
    QFETCH(uint, providerType);
    QFETCH(int, status);
    QFETCH(QJsonObject, reply);
    QFETCH(bool, warned);
    scriptLists(providersReply({"EFS", "Relay"}));
    server->script("GET", "express-codes/51", {answer(200, storedCode())}, true);
    // Both replies are scripted, but a row uses just one: POST for a new code, PUT for a stored
    // one.
    server->script("POST", "express-codes", {answer(status, reply)});
    server->script("PUT", "express-codes/51", {answer(status, reply)});
    ExpressCodeModel model;
    QVERIFY(loadAndSettle(model, id));
    // Sets the type without choosing a provider. It has to come after the load, which resets the
    // type to 0 for a new code.
    model.updateProviderData(QVariantMap{{"type", providerType}});
    model.setAmount(80);
    model.setAccountName("Lumper expense");
    // The accessorial option is off, and the figures are still handed out after the save below.
    // Whether to use them is left to the receiver of the signal.
    QVERIFY(!model.addAccessorial());
    QSignalSpy fill(&model, &ExpressCodeModel::fillAccessorial);
    QSignalSpy warnings(&model, qOverload<QString, EditModel::MessageSize>(&EditModel::warning));
    // Forgets the GET of the first load, so the count at the end shows just the load that follows
    // the save.
    server->clearJournal();
    bool success = false;
    QVERIFY(saveAndWait(model, &success));
    QCOMPARE(success, status == 200);
    // A refused save hands out no figures and leaves the code new, so the user can correct it and
    // save again.
    if (status != 200) {
        QCOMPARE(fill.size(), 0);
        QCOMPARE(model.errorText(), QString("You may not use this wire code."));
        QVERIFY(model.isNew());
        return;
    }
    QCOMPARE(fill.size(), 1);
    QCOMPARE(fill.first().at(0).toDouble(), 80.0);
    QCOMPARE(fill.first().at(1).toString(), QString("Lumper expense"));
    QCOMPARE(warnings.size(), warned ? 1 : 0);
    if (warned)
        QCOMPARE(warnings.first().first().toString(),
                 QString("We could not fetch Code from EFS! Please use 'Update' button to refresh Express Code"));
    // The id comes from the reply, so a code that was new a moment ago now counts as stored.
    QCOMPARE(model.itemId(), QString("51"));
    QVERIFY(settle([&] { return !model.loading(); }));
    // One further GET for a new code, none for a stored one.
    QCOMPARE(count("express-codes/51", "GET"), id.isEmpty() ? 1 : 0);
}

// Void and refresh: the action is off while in flight and on again after; a void
// makes the code read-only, a refresh loads it again; refusals are reported.
void TestExpressCodes::voidAndUpdate_data()
{
    QTest::addColumn<bool>("isVoid");
    QTest::addColumn<int>("status");
    QTest::newRow("void") << true << 200;
    QTest::newRow("void refused") << true << 409;
    QTest::newRow("update") << false << 200;
    QTest::newRow("update refused") << false << 400;
}

void TestExpressCodes::voidAndUpdate()
{
    QFETCH(bool, isVoid);
    QFETCH(int, status);
    scriptLists(providersReply({"EFS"}));
    server->script("GET", "express-codes/51", {answer(200, storedCode())}, true);
    const QString path = isVoid ? "express-codes/51/void" : "express-codes/51/update";
    // Success and refusal carry the same body, so the editor has to go by the status alone.
    server->script("POST", path, {answer(status, QJsonObject{{"message", "Refused here."}, {"id", 51}})});
    ExpressCodeModel model;
    QVERIFY(loadAndSettle(model, "51"));
    QSignalSpy messages(&model, qOverload<QString, EditModel::MessageSize>(&EditModel::message));
    QSignalSpy errors(&model, qOverload<QString, EditModel::MessageSize>(&EditModel::error));
    server->clearJournal();
    if (isVoid)
        model.voidMoneyCode();
    else
        model.updateFromEFS();
    // Checked before the event loop runs again: the action must be off as soon as the call
    // returns, or a second click could send the request twice.
    QVERIFY(!(isVoid ? model.voidEnabled() : model.updateEnabled()));
    // The action comes on again after a refusal too. The wait for loading below is for the
    // refresh, which loads the record once its own reply is in.
    QVERIFY(settle([&] { return isVoid ? model.voidEnabled() : model.updateEnabled(); }));
    QVERIFY(settle([&] { return !model.loading(); }));
    QCOMPARE(StandInServer::bodyOf(server->journal(path, "POST").first()), QJsonObject());
    const bool ok = status == 200;
    QCOMPARE(errors.size(), ok ? 0 : 1);
    if (!ok)
        QCOMPARE(errors.first().first().toString(), QString("Refused here."));
    if (isVoid) {
        // A refused void leaves the code writable and unvoided; the flag may change just on the
        // server's word.
        QCOMPARE(model.isVoid(), ok);
        QCOMPARE(model.readOnly(), ok);
        QCOMPARE(messages.size(), ok ? 1 : 0);
        if (ok)
            QCOMPARE(messages.first().first().toString(), QString("Express Code voided successfully!"));
    } else {
        // A refresh that succeeds fetches the record again, while a refused one leaves what is
        // shown and sends no GET.
        QCOMPARE(count("express-codes/51", "GET"), ok ? 1 : 0);
    }
}

// Through the stand-in's own routes: an EFS code and a Relay code of the demo
// accounts, a code from an account without sign-in, refresh and void.
void TestExpressCodes::standInIssuesCodes()
{
    // The first demo order has its stops.
    const qint64 orderId = 1;
    const QJsonObject order = server->call("GET", "orders/1", {}, as(StandInServer::kAdministrator)).object();
    const QJsonArray stops =
        server->call("GET", QString("express-codes/order-stops?orderId=%1").arg(orderId), {},
                     as(StandInServer::kAdministrator)).json().array();
    QVERIFY(!stops.isEmpty());
    ExpressCodeModel efs;
    QVERIFY(loadAndSettle(efs, ""));
    QCOMPARE(efs.errorText(), QString());
    // The rows are found by name, since the ids are given out by the server. The pattern must
    // match the whole "name=id" text, so it ends in a wildcard.
    const int efsRow = rowsOf(*efs.providerModel()).indexOf(QRegularExpression("^EFS money codes=.*"));
    const int relayRow = rowsOf(*efs.providerModel()).indexOf(QRegularExpression("^Relay lumpers=.*"));
    // Row 0 is the blank one and a name that isn't found gives -1, so the test for more than 0
    // rules out both.
    QVERIFY(efsRow > 0 && relayRow > 0);
    const QVariantMap efsInfo = efs.providerModel()->index(efsRow, 0).data(ComboBoxListModel::ExtraDataRole).toMap();
    QCOMPARE(efsInfo.value("type").toUInt(), 1u);
    // Choosing a provider takes two steps, as on the page: the id, then the row's extra data with
    // type and company.
    efs.setProviderId(efs.providerModel()->index(efsRow, 0).data(ComboBoxListModel::ValueRole).toString());
    efs.updateProviderData(efsInfo);
    efs.setDriverId(QString::number(order.value("driverId").toInteger()));
    efs.setOrderId(QString::number(orderId));
    efs.setAmount(60);
    efs.setComments("Fuel stop");
    bool success = false;
    QVERIFY(saveAndWait(efs, &success));
    QVERIFY2(success, qPrintable(efs.errorText()));
    // The save of a new code starts a load. Code, reference and amount are read after it has
    // ended, so they come from the server and not from the fields filled in above.
    QVERIFY(settle([&] { return !efs.loading(); }));
    QCOMPARE(efs.errorText(), QString());
    QVERIFY(!efs.code().isEmpty());
    QVERIFY(!efs.refNumber().isEmpty());
    QCOMPARE(efs.amount(), 60.0);
    QCOMPARE(efs.providerCompanyId(), efsInfo.value("companyId").toString());

    efs.updateFromEFS();
    QVERIFY(settle([&] { return efs.updateEnabled() && !efs.loading(); }));
    QCOMPARE(efs.errorText(), QString());
    QVERIFY(efs.updatedDate().isValid());
    efs.voidMoneyCode();
    // The wait runs until the action is enabled again, which happens when the reply is in.
    QVERIFY(settle([&] { return efs.voidEnabled(); }));
    QVERIFY(efs.isVoid());
    QVERIFY(efs.readOnly());
    // Voided twice: the stand-in refuses, the editor reports it.
    QSignalSpy errors(&efs, qOverload<QString, EditModel::MessageSize>(&EditModel::error));
    // Voiding stays enabled on a voided code, so the second call does reach the server and its
    // refusal can be seen.
    efs.voidMoneyCode();
    QVERIFY(errors.wait(5000));
    QCOMPARE(errors.first().first().toString(), QString("The express code is voided already."));

    ExpressCodeModel relay;
    QVERIFY(loadAndSettle(relay, ""));
    // The row number comes from the first model. It holds here because both editors load the same
    // list, and the type check that follows confirms it.
    const QVariantMap relayInfo =
        relay.providerModel()->index(relayRow, 0).data(ComboBoxListModel::ExtraDataRole).toMap();
    QCOMPARE(relayInfo.value("type").toUInt(), 2u);
    relay.setProviderId(relay.providerModel()->index(relayRow, 0).data(ComboBoxListModel::ValueRole).toString());
    relay.updateProviderData(relayInfo);
    relay.setOrderId(QString::number(orderId));
    // The stops are requested once type and order are both set, so the stop can be chosen only
    // after this wait.
    QVERIFY(settle([&] { return relay.stopsModelLoaded(); }));
    QCOMPARE(relay.stopsModel()->rowCount(), stops.size());
    // The stop has to belong to the order, or the server would refuse the save. The id is a JSON
    // number, and toString() on it directly would give an empty text, hence the way through a
    // QVariant.
    relay.setStopId(stops.last().toObject().value("id").toVariant().toString());
    relay.setAmount(90);
    QVERIFY(saveAndWait(relay, &success));
    QVERIFY2(success, qPrintable(relay.errorText()));
    QVERIFY(settle([&] { return !relay.loading(); }));
    QCOMPARE(relay.relayStatus(), ExpressCodeModel::Active);
    QCOMPARE(relay.prevOrderId(), QString::number(orderId));
    QVERIFY(!relay.code().isEmpty());

    // An EFS account without its sign-in issues no code: the editor says so.
    const QJsonObject created =
        server->callJson("POST", "express-code-providers",
                     QJsonObject{{"type", "EFS"}, {"name", "EFS backup"}, {"active", true},
                                 {"companyId", efsInfo.value("companyId").toInt()}},
                     as(StandInServer::kAdministrator)).object();
    ExpressCodeModel noLogin;
    QVERIFY(loadAndSettle(noLogin, ""));
    // Only the id and the type are set, without the other extra data; that is enough for the save
    // and for the check on the missing code.
    noLogin.setProviderId(QString::number(created.value("id").toInteger()));
    noLogin.updateProviderData(QVariantMap{{"type", 1u}});
    noLogin.setAmount(10);
    QSignalSpy warnings(&noLogin, qOverload<QString, EditModel::MessageSize>(&EditModel::warning));
    QVERIFY(saveAndWait(noLogin, &success));
    // The save itself succeeds and the record exists. The missing code is reported as a warning,
    // not as a failure.
    QVERIFY(success);
    QCOMPARE(warnings.size(), 1);
    // The server is shared by later tests, whose provider lists would otherwise contain this
    // account.
    server->call("DELETE", QString("express-code-providers/%1").arg(created.value("id").toInteger()), {},
                 as(StandInServer::kAdministrator));
}

// What the stand-in refuses: a dispatcher's void, a Relay code without a stop of
// its order, a wire code the user may not use, an edit of a voided code.
void TestExpressCodes::standInRefusals()
{
    const auto admin = as(StandInServer::kAdministrator);
    const auto dispatcher = as(StandInServer::kDispatcher);
    const QJsonArray providers = server->call("GET", "express-codes/providers", {}, dispatcher).json().array();
    qint64 efsId = 0, relayId = 0;
    for (const QJsonValue &provider : providers) {
        // The keys come sorted and are compared as a whole, so a further field, for instance one
        // of the account's sign-in, would fail the test.
        QCOMPARE(provider.toObject().keys(), (QStringList{"companyId", "id", "name", "notesRequired", "type"}));
        if (provider.toObject().value("name") == "EFS money codes")
            efsId = provider.toObject().value("id").toInteger();
        if (provider.toObject().value("name") == "Relay lumpers")
            relayId = provider.toObject().value("id").toInteger();
    }
    QVERIFY(efsId > 0 && relayId > 0);
    const qint64 orderId = 1;

    // The dispatcher may issue a code, and the refusals below start from it: first the void, then
    // the wire code.
    const QJsonObject code =
        server->callJson("POST", "express-codes", QJsonObject{{"providerId", efsId}, {"originalAmount", 20}}, dispatcher)
            .object();
    const qint64 codeId = code.value("id").toInteger();
    QVERIFY(codeId > 0);
    QVERIFY(!code.value("code").toString().isEmpty());
    auto status = [&](const QByteArray &method, const QString &path, const QJsonObject &body,
                      const QList<StandInServer::Header> &who) { return server->callJson(method, path, body, who).status; };
    QCOMPARE(status("POST", QString("express-codes/%1/void").arg(codeId), {}, dispatcher), 403);
    // The order exists but stop 999999 isn't one of its stops. The next call leaves out order and
    // stop altogether; both are answered with 400, while an unknown order in the stop list gives
    // 404.
    QCOMPARE(status("POST", "express-codes", QJsonObject{{"providerId", relayId}, {"orderId", orderId}, {"stopId", 999999}},
                    admin), 400);
    QCOMPARE(status("POST", "express-codes", QJsonObject{{"providerId", relayId}}, admin), 400);
    QCOMPARE(status("GET", "express-codes/order-stops?orderId=999999", {}, admin), 404);

    // A wire code kept for the administrator alone.
    const qint64 adminId = server->signIn(QLatin1String(StandInServer::kAdministrator), server->demoPassword(),
                                          QLatin1String(StandInServer::kFreightTenant))
                               .value("user").toObject().value("id").toInteger();
    // Naming users on a wire code limits it to them, here to the administrator whose id was read
    // from the sign-in reply.
    const QJsonObject wire = server->callJson("POST", "wire-codes",
                                          QJsonObject{{"name", "ADMIN ONLY"}, {"active", true},
                                                      {"users", QJsonArray{QJsonObject{{"id", adminId}}}}},
                                          admin).object();
    const qint64 wireId = wire.value("id").toInteger();
    QVERIFY(wireId > 0);
    // The same change is sent twice, by the dispatcher and by the administrator. Just the user
    // differs, so the 403 is due to the wire code and not to the body.
    QCOMPARE(status("PUT", QString("express-codes/%1").arg(codeId), QJsonObject{{"wireCodeId", wireId}}, dispatcher),
             403);
    QCOMPARE(status("PUT", QString("express-codes/%1").arg(codeId), QJsonObject{{"wireCodeId", wireId}}, admin), 200);
    QCOMPARE(status("POST", QString("express-codes/%1/void").arg(codeId), {}, admin), 200);
    // The administrator was allowed to edit this code a moment ago; the void in between turns the
    // answer into 409.
    QCOMPARE(status("PUT", QString("express-codes/%1").arg(codeId), QJsonObject{{"comments", "later"}}, admin), 409);
    server->call("DELETE", QString("wire-codes/%1").arg(wireId), {}, admin);
}

// The wire codes' search for the express code page: move statuses as text, the
// order-status filter on bound whole numbers only.
void TestExpressCodes::standInWireCodeSearch_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("found");
    QTest::addColumn<QStringList>("left");
    const QStringList none;
    // The number stands in a nested list. Wire codes that list the status are found, while one
    // without statuses, such as FUEL ADVANCE, is left out.
    QTest::newRow("listing 3") << R"({"definedOrderStatus":{"$sqlreplace":[[3]]}})" << 200
                               << QStringList{"DELIVERED", "LUMPER"} << QStringList{"FUEL ADVANCE"};
    // Whole numbers are accepted as JSON numbers and as text, mixed in one list, and one match is
    // enough. DELIVERED lists 1, 2 and 3 and so fits both.
    QTest::newRow("listing 2 or 1") << R"({"definedOrderStatus":{"$sqlreplace":[["2", 1]]}})" << 200
                                    << QStringList{"DELIVERED"} << QStringList{"FUEL ADVANCE"};
    QTest::newRow("listing 5") << R"({"definedOrderStatus":{"$sqlreplace":[[5]]}})" << 200 << none
                               << QStringList{"DELIVERED", "LUMPER"};
    // The text begins with a digit, but the value has to be a whole number from end to end, so the
    // request is refused and not searched for 2.
    QTest::newRow("injection") << R"({"definedOrderStatus":{"$sqlreplace":[["2; DROP"]]}})" << 400 << none << none;
    QTest::newRow("not a number") << R"({"definedOrderStatus":{"$sqlreplace":[["x"]]}})" << 400 << none << none;
    // Turns the question round: this filter finds the codes without statuses, and the next one
    // those that have some.
    QTest::newRow("any status") << R"({"emptyOrderStatus":{"$eq":0}})" << 200 << QStringList{"FUEL ADVANCE"}
                                << QStringList{"DELIVERED"};
    QTest::newRow("limited") << R"({"fullOrderStatus":{"$eq":1}})" << 200 << QStringList{"DELIVERED"}
                             << QStringList{"FUEL ADVANCE"};
}

void TestExpressCodes::standInWireCodeSearch()
{
    QFETCH(QString, filter);
    QFETCH(int, status);
    QFETCH(QStringList, found);
    QFETCH(QStringList, left);
    const auto admin = as(StandInServer::kAdministrator);
    const auto dispatcher = as(StandInServer::kDispatcher);
    // Made anew for each row, with statuses 1, 2 and 3, since the expected lists refer to it by
    // name.
    const QJsonObject wire = server->callJson("POST", "wire-codes",
                                              QJsonObject{{"name", "DELIVERED"}, {"active", true},
                                                          {"moveStatuses", QJsonArray{1, 2, 3}}},
                                              admin).object();
    // The filter is JSON with quotes, braces and a dollar sign, so it must be percent-encoded to
    // pass as one query value.
    const QString path = "wire-codes/list/search?fields=name,moveStatuses,expenseAccountCompanyId&search="
                         + QString::fromLatin1(QUrl::toPercentEncoding(filter));
    const StandInServer::Reply result = server->call("GET", path, {}, dispatcher);
    // Deleted before the first check on the result: a failing QCOMPARE returns from the function
    // at once, and the record would stay behind for the following rows.
    server->call("DELETE", QString("wire-codes/%1").arg(wire.value("id").toInteger()), {}, admin);
    QCOMPARE(result.status, status);
    if (status != 200)
        return;
    QStringList names;
    for (const QJsonValue &row : result.json().array()) {
        names.append(row.toObject().value("name").toString());
        // The statuses were sent as an array and come back as one text, joined by commas.
        if (row.toObject().value("name") == "DELIVERED")
            QCOMPARE(row.toObject().value("moveStatuses"), QJsonValue("1,2,3"));
    }
    // Names are looked for one by one and not compared as a full list, so other wire codes on the
    // server don't matter.
    for (const QString &name : found)
        QVERIFY2(names.contains(name), qPrintable(name));
    for (const QString &name : left)
        QVERIFY2(!names.contains(name), qPrintable(name));
}

// The orders' look-up of the order's driver and the providers of one company.
void TestExpressCodes::standInLookups()
{
    const auto dispatcher = as(StandInServer::kDispatcher);
    const QJsonObject order = firstItem("orders", "id,driverId,driverAdvance,driverPayToOwnerId");
    // The two fields must be present in the answer whatever their value; contains() is true for a
    // null as well.
    QVERIFY(order.contains("driverAdvance"));
    QVERIFY(order.contains("driverPayToOwnerId"));
    const QJsonArray all = server->call("GET", "express-codes/providers", {}, dispatcher).json().array();
    qint64 company = 0;
    for (const QJsonValue &provider : all) {
        if (provider.toObject().value("name") == "EFS money codes")
            company = provider.toObject().value("companyId").toInteger();
    }
    QVERIFY(company > 0);
    const QJsonArray own =
        server->call("GET", QString("express-codes/providers?invoicingCompanyId=%1").arg(company), {}, dispatcher)
            .json().array();
    QVERIFY(!own.isEmpty());
    // Proves that the filter leaves nothing of another company. The check above for a list that
    // isn't empty is needed, as the loop would pass on no rows.
    for (const QJsonValue &provider : own)
        QCOMPARE(provider.toObject().value("companyId").toInteger(), company);
    // A company without accounts gives an empty list and not an error. An id that isn't a number
    // is refused below with 400, so it can't pass for a missing filter.
    QCOMPARE(server->call("GET", QString("express-codes/providers?invoicingCompanyId=%1").arg(company + 1000), {},
                          dispatcher).json().array().size(), 0);
    QCOMPARE(server->call("GET", "express-codes/providers?invoicingCompanyId=x", {}, dispatcher).status, 400);
}

// Supplies main() with an application object and an event loop, then runs the private slots in the
// order they are declared, with init() and cleanup() around each data row.
QTEST_MAIN(TestExpressCodes)
#include "tst_expresscodes.moc"
