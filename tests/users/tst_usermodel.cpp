// The staff user editor against the stand-in over 127.0.0.1: the type presets,
// the reactions and derived values, the record's load and save bodies, and the
// charges, recurring charges and settlements of the user with their actions.
#include "../network/networkfixture.h"
#include "core/rights/rightschecker.h"
#include "editmodelwaits.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/pickers/gendercomboboxlistmodel.h"
#include "gui/models/tables/httptablelistmodel.h"
#include "gui/models/users/usermodel.h"
#include "gui/models/users/userrightstreemodel.h"
#include "temporaryhome.h"
#include "testwaits.h"

#include <QJsonDocument>
#include <QMetaEnum>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Drives UserModel through loads, edits, saves and settlement actions, and checks its properties,
// its signals and the requests it leaves in the journal of one shared StandInServer. Where an
// exact record or a failure is needed the reply is scripted; the sign-in, role and administrator
// tests use the server's own demo data and rights checks. Tests that talk through the model open a
// ClientSession of their own. Before each row init scripts the list of companies with default
// charges and makes the client an administrator, and tests that need something else replace this
// before they create the model.
class TestUserModel : public QObject
{
    Q_OBJECT

    std::unique_ptr<TemporaryHome> home;
    // Declared after the home, so it is destroyed before it.
    std::unique_ptr<StandInServer> server;

private slots:
    void initTestCase();
    void init();
    void freshModel();
    void presets_data();
    void presets();
    void demoRolesHoldTheirPresets_data();
    void demoRolesHoldTheirPresets();
    void signedInUserIsHisStaffRecord_data();
    void signedInUserIsHisStaffRecord();
    void reactionOrder();
    void derived_data();
    void derived();
    void load_data();
    void load();
    void saveBody_data();
    void saveBody();
    void withoutRightsIsRefused();
    void changedEmailNeedsPassword_data();
    void changedEmailNeedsPassword();
    void tablesFollowTheSavedId();
    void counters();
    void deletes_data();
    void deletes();
    void viewAndDownload();
    void sendSettlement_data();
    void sendSettlement();
    void administratorWalk();
};

namespace {

using R = RightsChecker;

// hexToBits gives one character for each right, so the ones are the rights granted: "ff" counts 8
// and an empty string 0.
int bitCount(const QString &hex)
{
    return int(R::hexToBits(hex).count(QLatin1Char('1')));
}

// A right's number is its position in the bit string. The string may end before that position, and
// then the right counts as not held, so the length is tested before at() is called.
bool holds(const QString &hex, int right)
{
    const QString bits = R::hexToBits(hex);
    return right < bits.size() && bits.at(right) == QLatin1Char('1');
}

// Sets the client's view of the user in the RightsChecker singleton and makes no request, so the
// server still judges by the session's account. No cleanup undoes it; init does so before the next
// row.
void signInAs(int type, const QList<int> &rights)
{
    R::instance().setUserType(type);
    R::instance().setUserRights(R::rightsToHex(rights));
}

// Starts from a small valid record and lets the caller's fields replace or extend it, so a test
// names just what it is about.
QJsonObject userRow(const QJsonObject &extra)
{
    QJsonObject row{{"id", 7}, {"name", "Dana Cole"}, {"email", "dana@example.com"}, {"active", true}};
    for (auto it = extra.constBegin(); it != extra.constEnd(); ++it)
        row.insert(it.key(), it.value());
    return row;
}

// Ids 3 and 5 become two objects with one id each. An empty list becomes an empty array, the reply
// for "no company has default charges".
QJsonArray companyRows(const QList<int> &ids)
{
    QJsonArray rows;
    for (int id : ids)
        rows.append(QJsonObject{{"id", id}});
    return rows;
}

} // namespace

void TestUserModel::initTestCase()
{
    // A fixed default locale keeps the formatting of numbers and dates independent of the machine
    // that runs the tests.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    home = std::make_unique<TemporaryHome>();
    server = std::make_unique<StandInServer>();
    QVERIFY2(server->isRunning(), qPrintable(server->errorString()));
    prepareClientFor(*server);
}

void TestUserModel::init()
{
    server->clearScripts();
    server->clearJournal();
    // Models ask for this list on their own, so an answer must be in place before a test starts.
    // The final true is passed wherever one script has to serve more than a single request.
    // Company 3 is the one that the later records refer to.
    server->script("GET", QStringLiteral("quickbooks-providers/companies-with-charges"),
                   {answer(200, companyRows({3}))}, true);
    signInAs(R::AdministratorType, {});
}

void TestUserModel::freshModel()
{
    // No session and no load: these are the values that the constructor alone sets up.
    UserModel model;
    QVERIFY(model.property("active").toBool());
    QVERIFY(model.property("smsEnabled").toBool());
    QVERIFY(model.property("emailEnabled").toBool());
    QCOMPARE(model.property("gender").toInt(), 1);
    QCOMPARE(model.property("expressCodesLimit").toDouble(), 1000.0);
    QCOMPARE(model.accountType(), 0);
    QVERIFY(model.rightLabel().isEmpty());
    // With no load done, the set of companies with default charges is not known, so loads are off,
    // yet no reason is given for it.
    QVERIFY(!model.isSystemGroupEnabled() && !model.doDefaultChargesSetInPreferences() && !model.isLoadEnabled());
    QVERIFY(model.loadDisabilityReason().isEmpty());
    QCOMPARE(model.viewSource(), QStringLiteral("qrc:///qml/pages/edit/UserPage.qml"));

    QList<int> types;
    for (int row = 0; row < model.userType()->rowCount(); ++row)
        types.append(model.userType()->index(row).data(ComboBoxListModel::ValueRole).toInt());
    // The picker's order is not numeric: 6 comes before 5. Comparing the whole list catches a
    // moved row as well as a missing one.
    QCOMPARE(types, (QList<int>{0, 1, 2, 3, 4, 6, 5, 7, 8}));
    QCOMPARE(model.genderModel()->rowCount(), 3);
    QCOMPARE(model.genderModel()->index(0).data(ComboBoxListModel::ValueRole).toInt(), 0);
    QCOMPARE(model.loadModel()->index(0).data(ComboBoxListModel::TextRole).toString(), QStringLiteral(" "));
    QCOMPARE(UserModel::typeName(1), QStringLiteral("Coordinator"));
    // Type numbers outside the range give an empty name instead of reading past the table.
    QVERIFY(UserModel::typeName(9).isEmpty() && UserModel::typeName(-1).isEmpty());
}

void TestUserModel::presets_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("granted");
    QTest::addColumn<QList<int>>("withheld");
    // Taken from the enum and not written as a number, so the manager row keeps up when a right is
    // added.
    const int all = QMetaEnum::fromType<R::Right>().keyCount();
    QTest::newRow("custom") << 0 << 0 << QList<int>{} << QList<int>{R::DriverView};
    // The two lists spot-check single rights, and the count guards the rest: one right too many or
    // too few changes 92.
    QTest::newRow("coordinator") << 1 << 92 << QList<int>{R::OrderEditGrossPay, R::DriverChargesDelete}
                                 << QList<int>{R::Settlements, R::MovemenstHistoryReport};
    QTest::newRow("safety") << 2 << 55 << QList<int>{R::ClaimDelete, R::IFTAReport} << QList<int>{R::OrderView};
    QTest::newRow("accounting") << 3 << 105 << QList<int>{R::Invoicing, R::UserChargesDelete}
                                << QList<int>{R::OrderAdd};
    // An administrator's preset is empty like that of the custom type. The type itself gives the
    // access, so no rights are listed.
    QTest::newRow("administrator") << 4 << 0 << QList<int>{} << QList<int>{R::DriverView};
    QTest::newRow("trial") << 5 << 63 << QList<int>{R::UserAdd, R::QuickBooks} << QList<int>{R::DriverEdit};
    QTest::newRow("shop user") << 6 << 32 << QList<int>{R::PartAdd, R::MultiPointInspectionView}
                               << QList<int>{R::DriverView};
    // Every value of the catalogue, Empty (0) included, but the six file and delete rights.
    QTest::newRow("manager") << 7 << all - 6 << QList<int>{R::Empty, R::SystemUserEdit, R::TruckGroupDelete}
                             << QList<int>{R::CompanyFilesView, R::CompanyFilesEdit, R::CompanyDelete,
                                           R::VendorFilesView, R::VendorFilesEdit, R::VendorDelete};
    QTest::newRow("data entry") << 8 << 91 << QList<int>{R::MovemenstHistoryReport, R::OrderDispatch}
                                << QList<int>{R::OrderEditGrossPay, R::OrderPlanningEditNotes};
}

void TestUserModel::presets()
{
    QFETCH(int, type);
    QFETCH(int, count);
    QFETCH(QList<int>, granted);
    QFETCH(QList<int>, withheld);
    UserModel model;
    // From another type, so every row is a change.
    model.setAccountType(type == 1 ? 2 : 1);
    // Only a change of type applies the preset, which is why a different type was set just before.
    model.setAccountType(type);
    // The label is compared with the static presetRights and then counted and probed, so an error
    // shared by both is still caught by the figures in the table.
    const QString hex = model.rightLabel();
    QCOMPARE(hex, UserModel::presetRights(type));
    QCOMPARE(bitCount(hex), count);
    for (int right : granted)
        QVERIFY2(holds(hex, right), qPrintable(QString::number(right)));
    for (int right : withheld)
        QVERIFY2(!holds(hex, right), qPrintable(QString::number(right)));
    // The tree shows exactly the preset.
    QCOMPARE(model.userRightsModel()->rightsHex(), R::rightsToHex([&] {
                 // The tree has rows just for the rights in the catalogue. The expected hex is
                 // therefore built from those entries that the preset grants, and not from the
                 // preset string as it stands.
                 QList<int> shown;
                 for (const auto &definition : R::instance().catalogue())
                     if (holds(hex, definition.right))
                         shown.append(definition.right);
                 return shown;
             }()));
}

// The demo's staff who sign in hold their type's preset rights and open the lists of their day.
void TestUserModel::demoRolesHoldTheirPresets_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("lists");
    QTest::newRow("safety manager") << "Morgan Ellis" << int(UserModel::Safety)
                                    << QStringList{"claims/list", "accidents/list", "inspections/list"};
    QTest::newRow("accounts payable clerk") << "Parker Wynn" << int(UserModel::Accounting)
                                            << QStringList{"claims/list", "settlements/driver-list?cutoffDate=2026-12-31", "orders-accounting/list"};
}

void TestUserModel::demoRolesHoldTheirPresets()
{
    QFETCH(QString, name);
    QFETCH(int, type);
    QFETCH(QStringList, lists);
    const QList<StandInServer::Header> admin = administratorHeaders(*server);
    // The filter is JSON with braces, quotes and colons, so it is percent-encoded before it goes
    // into the query. The call passes the path as it is.
    const QString search = QString::fromUtf8(
        QUrl::toPercentEncoding(QStringLiteral("{\"name\":{\"$eq\":\"%1\"}}").arg(name)));
    const QJsonArray found = server->call("GET", QStringLiteral("users/list?fields=id,email,rights,type&search=") + search, {}, admin)
                                 .object().value("items").toArray();
    // Exactly one match: first() below needs at least one, and a second user of that name would
    // make the check ambiguous.
    QCOMPARE(found.size(), 1);
    const QJsonObject user = found.first().toObject();
    // The whole string must match, so a demo role that has drifted from the preset by a single
    // right fails here.
    QCOMPARE(user.value("rights").toString(), UserModel::presetRights(type));
    // The demo's accounts get their passwords from the administrator; this one gets the demo's.
    server->saveUser({{"email", user.value("email")}, {"password", server->demoPassword()}});
    const QList<StandInServer::Header> headers = StandInServer::sessionHeaders(
        server->signIn(user.value("email").toString(), server->demoPassword(), QLatin1String(StandInServer::kFreightTenant)));
    // Without this check a refused sign-in would show up later as a puzzling failure of the first
    // list.
    QVERIFY(!headers.isEmpty());
    for (const QString &list : lists) {
        const StandInServer::Reply reply = server->call("GET", list, {}, headers);
        // The user's own headers are used, not the administrator's. The message joins the path and
        // the reply, since one row tries three lists.
        QVERIFY2(reply.status == 200, qPrintable(list + QLatin1String(": ") + QString::fromUtf8(reply.body)));
    }
}

// The id the sign-in gives the client is the user's own staff record, whatever id his
// sign-in account has: his warehouse, his inspections and his orders name him.
void TestUserModel::signedInUserIsHisStaffRecord_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("walk");
    QTest::newRow("shop user's warehouse and work order") << "Rory Banks" << "work order";
    QTest::newRow("shop user's transition order") << "Rory Banks" << "transition order";
    QTest::newRow("dispatcher's new inspection") << "Casey Nguyen" << "inspection";
}

void TestUserModel::signedInUserIsHisStaffRecord()
{
    QFETCH(QString, name);
    QFETCH(QString, walk);
    const QList<StandInServer::Header> admin = administratorHeaders(*server);
    // The path must already contain a "?", because the search is appended with "&". The headers
    // decide who is asking, so the same helper serves the administrator and the user.
    const auto rows = [this](const QString &path, const QJsonObject &search, const QList<StandInServer::Header> &headers) {
        const QString query = QString::fromUtf8(QUrl::toPercentEncoding(
            QString::fromUtf8(QJsonDocument(search).toJson(QJsonDocument::Compact))));
        return server->call("GET", path + QStringLiteral("&search=") + query, {}, headers).object().value("items").toArray();
    };
    const QJsonArray found = rows(QStringLiteral("users/list?fields=id,email"), {{"name", QJsonObject{{"$eq", name}}}}, admin);
    QCOMPARE(found.size(), 1);
    // The id in the staff list is what the rest of the test measures against. The id that the
    // sign-in returns has to equal it.
    const qint64 record = found.first()["id"].toInteger();
    QString email = found.first()["email"].toString();
    // The branch depends on what the shared server holds. The first shop user row finds no email
    // and stores one; the second finds it there and skips the PUT. The inspection row's dispatcher
    // already has a login.
    if (email.isEmpty()) {
        // The shop user gets his login and his preset rights from the administrator.
        email = QStringLiteral("rory.banks@northwind.example");
        const StandInServer::Reply given = server->callJson(
            "PUT", QStringLiteral("users/%1").arg(record),
            {{"email", email}, {"systemUser", true}, {"rights", UserModel::presetRights(UserModel::ShopUser)}}, admin);
        QVERIFY2(given.status == 200, given.body.constData());
    }
    // Sets the demo password, which the sign-in on the next line needs.
    server->saveUser({{"email", email}, {"password", server->demoPassword()}});
    const QJsonObject granted = server->signIn(email, server->demoPassword(), QLatin1String(StandInServer::kFreightTenant));
    const QList<StandInServer::Header> headers = StandInServer::sessionHeaders(granted);
    QVERIFY(!headers.isEmpty());
    const qint64 userId = granted["user"]["id"].toInteger();
    // A new inspection's User* is the signed-in id.
    QCOMPARE(userId, record);
    // Looks the signed-in id up as a staff record: it must exist there and carry the same name.
    QCOMPARE(server->call("GET", QStringLiteral("users/%1").arg(userId), {}, admin).object().value("name").toString(), name);
    // A new inspection needs no more than the id itself, so this row is done. The other two go on
    // to warehouses and orders.
    if (walk == QLatin1String("inspection"))
        return;

    const QJsonArray yards = rows(QStringLiteral("warehouses/list?fields=id,name"), {{"name", QJsonObject{{"$eq", "North Yard"}}}}, admin);
    QCOMPARE(yards.size(), 1);
    const qint64 northYard = yards.first()["id"].toInteger();
    const QJsonArray shops = rows(QStringLiteral("warehouses/list?fields=id,name"), {{"name", QJsonObject{{"$eq", "Main Shop"}}}}, admin);
    QCOMPARE(shops.size(), 1);
    // Makes the user the owner of North Yard. The picker query below filters by owner and would
    // come back empty without this step.
    QCOMPARE(server->callJson("PUT", QStringLiteral("warehouses/%1").arg(northYard), {{"userId", record}}, admin).status, 200);
    // The Warehouse picker of a new order, as the page filters it.
    const QJsonArray mine = rows(QStringLiteral("warehouses/list?fields=id,name"),
                                 {{"userId", QJsonObject{{"$eq", QString::number(userId)}}},
                                  {"name", QJsonObject{{"$cont", "North"}}}},
                                 headers);
    // The user sees North Yard through his own rights, found by the id from the sign-in. If that
    // id were an account id instead, the filter would match no warehouse.
    QCOMPARE(mine.size(), 1);
    QCOMPARE(mine.first()["id"].toInteger(), northYard);

    if (walk == QLatin1String("work order")) {
        const StandInServer::Reply saved = server->callJson("POST", QStringLiteral("work-orders"),
                                                            {{"warehouseId", northYard}, {"parts", QJsonArray()}}, headers);
        QVERIFY2(saved.status == 200, saved.body.constData());
    } else {
        // Goes from the user's own yard to Main Shop. The body names no user, so the server has to
        // take him from the headers.
        const StandInServer::Reply saved = server->callJson(
            "POST", QStringLiteral("transition-orders"),
            {{"warehouseFromId", northYard}, {"warehouseToId", shops.first()["id"]}, {"parts", QJsonArray()}}, headers);
        QVERIFY2(saved.status == 200, saved.body.constData());
        const QJsonObject order = server->call("GET", QStringLiteral("transition-orders/%1").arg(saved.object()["id"].toInteger()),
                                               {}, admin).object();
        // The name was not sent, so it can match just if the server resolved the signed-in id to
        // the right staff record.
        QCOMPARE(order["userName"].toString(), name);
    }
}

void TestUserModel::reactionOrder()
{
    // Declared before the model so that it is destroyed after it; the model must not outlive the
    // session that it makes requests through.
    ClientSession session(*server);
    QVERIFY(session.signIn(*server));
    UserModel model;
    // The values are chosen so that a wrong order of assignment shows. The Dispatcher preset would
    // overwrite "ff", a change of tax form would clear vendor 17, and a change of method would
    // reset 12.5.
    server->script("GET", QStringLiteral("users/7"),
                   {answer(200, userRow({{"systemUser", true}, {"type", "Dispatcher"}, {"rights", "ff"},
                                         {"invoicingCompanyId", 3}, {"paymentMethod", "GrossPay"},
                                         {"paymentValue", 12.5}, {"taxForm", "F1099"}, {"payToId", 17}}))});
    QVERIFY(loadAndSettle(model, QStringLiteral("7")));
    // The companies with default charges come in a reply of their own, which may arrive after the
    // record has settled, so this one is waited for.
    QTRY_VERIFY(model.isLoadEnabled());
    // The stored values survive their own resets: rights after the preset, the vendor
    // after the tax form, the value after the method.
    QCOMPARE(model.rightLabel(), QStringLiteral("ff"));
    QCOMPARE(model.payToId(), QStringLiteral("17"));
    QCOMPARE(model.paymentMethod(), int(UserModel::PaymentMethod::GrossPay));
    QCOMPARE(model.paymentValue(), 12.5);

    // Each reaction sees the value that set it off already stored.
    QStringList seen;
    // Connected after the load, so the list starts empty of the load's own signals. Each handler
    // notes a related property at the moment of the signal, which shows whether it was already up
    // to date.
    connect(&model, &UserModel::rightLabelChanged, this, [&] { seen.append("rights of " + QString::number(model.accountType())); });
    connect(&model, &UserModel::loadChanged, this, [&] { seen.append("method with load " + QString::number(model.isLoadEnabled())); });
    connect(&model, &UserModel::paymentValueChanged, this, [&] { seen.append("value of " + QString::number(model.paymentMethod())); });
    // Traced from Dispatcher to Safety: the preset is applied when the type already reads 2. The
    // new type has no loads, so the method falls to 0 and takes the value of 12.5 with it.
    // loadChanged comes last, when isLoadEnabled already reads 0.
    model.setAccountType(UserModel::Safety);
    QCOMPARE(seen, (QStringList{"rights of 2", "value of 0", "method with load 0"}));
    QCOMPARE(model.rightLabel(), UserModel::presetRights(UserModel::Safety));
    QCOMPARE(model.userRightsModel()->rightsHex(), UserModel::presetRights(UserModel::Safety));
    QCOMPARE(model.paymentMethod(), 0);
    QCOMPARE(model.paymentValue(), 0.0);

    // The same type again changes nothing; rising again leaves the method alone.
    model.setRightLabel(QStringLiteral("0f"));
    // The type is already Safety, so the preset is not applied again and the hand-written "0f"
    // stays.
    model.setAccountType(UserModel::Safety);
    QCOMPARE(model.rightLabel(), QStringLiteral("0f"));
    model.setPaymentMethod(int(UserModel::PaymentMethod::Flat));
    model.setAccountType(UserModel::Dispatcher);
    QVERIFY(model.isLoadEnabled());
    // The method comes before the value because a change of method resets the value. In the other
    // order the 40 could be lost.
    model.setPaymentMethod(int(UserModel::PaymentMethod::Flat));
    model.setPaymentValue(40);
    // Setting the same type once more must not run the resets, so the value of 40 is still there.
    model.setAccountType(UserModel::Dispatcher);
    QCOMPARE(model.paymentValue(), 40.0);

    // Any change of the tax form clears the vendor; the same form does not.
    model.setPayToId(QStringLiteral("17"));
    // F1099 is the form that the record was loaded with, so this is no change and the vendor
    // stays. W2 below is a change and clears it.
    model.setTaxForm(int(UserModel::TaxForm::F1099));
    QCOMPARE(model.payToId(), QStringLiteral("17"));
    model.setTaxForm(int(UserModel::TaxForm::W2));
    QVERIFY(model.payToId().isEmpty());
}

void TestUserModel::derived_data()
{
    // Each row gives the inputs first: the companies with default charges, the record's company,
    // its type and system flag, and the caller's right. The last four columns are the values the
    // model derives from them.
    QTest::addColumn<QList<int>>("companies");
    QTest::addColumn<QString>("invoicingCompany");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("systemUser");
    QTest::addColumn<bool>("mayEditSystemUsers");
    QTest::addColumn<bool>("systemGroup");
    QTest::addColumn<bool>("charges");
    QTest::addColumn<bool>("load");
    QTest::addColumn<bool>("reason");
    QTest::newRow("no company, any set") << QList<int>{3} << "" << 1 << true << true << true << true << true << false;
    // With no company chosen, one company in the set is enough for the charges; an empty set turns
    // off both charges and loads. This is also a case where the reason is shown.
    QTest::newRow("no company, empty set") << QList<int>{} << "" << 1 << true << true << true << false << false << true;
    QTest::newRow("company in set") << QList<int>{3, 5} << "5" << 1 << true << true << true << true << true << false;
    // A chosen company has to be in the set itself: 5 is not helped by 3 being there. The row
    // after it shows "0" treated as no company, so the set of 3 is enough again.
    QTest::newRow("company not in set") << QList<int>{3} << "5" << 1 << true << true << true << false << false << true;
    QTest::newRow("zero is no company") << QList<int>{3} << "0" << 1 << true << true << true << true << true << false;
    // The reason is given just where a coordinator who is a system user lacks the charges. This
    // row has another type and the next is no system user, so both leave it empty although the
    // charges are missing.
    QTest::newRow("not a coordinator") << QList<int>{} << "5" << 2 << true << true << true << false << false << false;
    QTest::newRow("not a system user") << QList<int>{} << "5" << 1 << false << true << false << false << false << false;
    // The caller's missing right closes the system group and nothing else: charges and loads stay
    // available.
    QTest::newRow("caller lacks 253") << QList<int>{3} << "" << 1 << true << false << false << true << true << false;
}

void TestUserModel::derived()
{
    QFETCH(QList<int>, companies);
    QFETCH(QString, invoicingCompany);
    QFETCH(int, type);
    QFETCH(bool, systemUser);
    QFETCH(bool, mayEditSystemUsers);
    QFETCH(bool, systemGroup);
    QFETCH(bool, charges);
    QFETCH(bool, load);
    QFETCH(bool, reason);
    ClientSession session(*server);
    QVERIFY(session.signIn(*server));
    // Drops the standing answer from init, which would report company 3 in all rows. This must
    // happen before the model is made, since the list is asked for once.
    server->clearScripts();
    server->script("GET", QStringLiteral("quickbooks-providers/companies-with-charges"),
                   {answer(200, companyRows(companies))});
    // Type 1 and not administrator, because an administrator would have the right in both cases.
    signInAs(1, mayEditSystemUsers ? QList<int>{R::SystemUserEdit, R::UserEdit} : QList<int>{R::UserEdit});
    UserModel model;
    QSignalSpy loaded(&model, &EditModel::loaded);
    model.load(QString());
    // Waits until the request has reached the server. The setters below then run while the answer
    // may still be on its way, so the derived values must react to both.
    QTRY_COMPARE(server->journal(QStringLiteral("companies-with-charges")).size(), 1);
    model.setInvoicingCompanyId(invoicingCompany);
    model.setAccountType(type);
    model.setSystemUser(systemUser);
    // Waits for the flag just in rows that expect it to become true; where charges is false the
    // condition holds at once.
    if (!companies.isEmpty())
        QTRY_VERIFY(model.doDefaultChargesSetInPreferences() || !charges);
    // For expected false values there is no change to wait for. The pause lets a late answer
    // arrive, so that the checks see the final state and not the one before the reply.
    QTest::qWait(50);
    QCOMPARE(model.isSystemGroupEnabled(), systemGroup);
    QCOMPARE(model.doDefaultChargesSetInPreferences(), charges);
    QCOMPARE(model.isLoadEnabled(), load);
    QCOMPARE(model.loadDisabilityReason(),
             reason ? QStringLiteral("No default charges expense account set in Preferences") : QString());
}

void TestUserModel::load_data()
{
    QTest::addColumn<QJsonObject>("row");
    QTest::addColumn<QVariantMap>("expected");
    // Names become numbers: "Female" gives 2 and "W2" gives 2. A company id of "0" reads as empty,
    // dates become QDate values, and the loaded email is also kept as initialEmail.
    QTest::newRow("fields") << userRow({{"extraData", QJsonObject{{"userPasswordCreated", true}}},
                                        {"birthDate", "1990-04-02"}, {"connectDate", "2026-12-01T08:30:00.000Z"},
                                        {"gender", "Female"}, {"taxForm", "W2"}, {"expressCodesLimit", 250},
                                        {"extention", "12"}, {"invoicingCompanyId", "0"}})
                            << QVariantMap{{"userPasswordCreated", true}, {"birthDate", QDate(1990, 4, 2)},
                                           {"gender", 2}, {"taxForm", 2}, {"expressCodesLimit", 250.0},
                                           {"extention", "12"}, {"invoicingCompanyId", ""},
                                           {"initialEmail", "dana@example.com"}};
    // Names that are not in the tables read as -1. A number in place of a method name is not
    // accepted as one, and the match is case-sensitive: "f1099" is not "F1099". Null rights read
    // as an empty string.
    QTest::newRow("unknown keys and nulls")
        << userRow({{"type", "Boss"}, {"gender", "X"}, {"paymentMethod", 3}, {"rights", QJsonValue::Null},
                    {"taxForm", "f1099"}})
        << QVariantMap{{"accountType", -1}, {"gender", -1}, {"paymentMethod", -1}, {"rightLabel", ""},
                       {"taxForm", -1}, {"active", true}};
    // A field missing from the record does not keep the default of a new user: active goes from
    // true to false and the code limit from 1000 to 0.
    QTest::newRow("missing fields") << QJsonObject{{"id", 7}}
                                    << QVariantMap{{"accountType", -1}, {"active", false}, {"systemUser", false},
                                                   {"expressCodesLimit", 0.0}, {"name", ""}};
}

void TestUserModel::load()
{
    QFETCH(QJsonObject, row);
    QFETCH(QVariantMap, expected);
    ClientSession session(*server);
    QVERIFY(session.signIn(*server));
    server->script("GET", QStringLiteral("users/7"), {answer(200, row)});
    UserModel model;
    QVERIFY(loadAndSettle(model, QStringLiteral("7")));
    const QJsonArray asked = server->journal(QStringLiteral("users/7"), "GET");
    QVERIFY(!asked.isEmpty());
    // The request has to ask for extraData, because userPasswordCreated sits inside that object.
    QVERIFY(StandInServer::queryOf(asked.first()).contains({QStringLiteral("extraData"), QStringLiteral("true")}));
    // Properties are read by name. An unknown name gives an invalid QVariant, which does not equal
    // the expected value, so a typing error fails too.
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it)
        QCOMPARE(model.property(it.key().toLatin1()), it.value());
}

void TestUserModel::saveBody_data()
{
    QTest::addColumn<bool>("systemUser");
    QTest::addColumn<QList<int>>("callerRights");
    QTest::addColumn<QString>("rights");
    QTest::addColumn<QJsonObject>("expected");
    QTest::addColumn<QStringList>("absent");
    // These keys belong to the system group and leave the body together when the group is closed.
    const QStringList systemKeys{"email", "type", "rights", "emailEnabled", "smsEnabled", "expressCodesLimit"};
    // The full body: enumerations go out as names, an unset company and hire date as null, and ids
    // as numbers. The keys listed as absent are not to be sent at all.
    QTest::newRow("system group")
        << true << QList<int>{R::SystemUserEdit} << "0f"
        << QJsonObject{{"email", "dana@example.com"}, {"type", "Dispatcher"}, {"rights", "0f"},
                       {"expressCodesLimit", 1000}, {"gender", "Male"}, {"taxForm", "F1099"},
                       {"paymentMethod", "GrossPay"}, {"payToId", 17}, {"invoicingCompanyId", QJsonValue::Null},
                       {"birthDate", "1990-04-02"}, {"hireDate", QJsonValue::Null}, {"systemUser", true}}
        << QStringList{"clientVersion", "userPasswordCreated", "ipAddress"};
    // The rights word "Full" is sent as an empty string, but the key itself stays in the body.
    QTest::newRow("full goes out empty") << true << QList<int>{R::SystemUserEdit} << "Full"
                                         << QJsonObject{{"rights", ""}} << QStringList{};
    // The group needs both conditions. Here the record is a system user but the caller may not
    // edit such users; in the next row it is the other way round. The systemUser flag itself is
    // still sent in both.
    QTest::newRow("caller lacks 253") << true << QList<int>{R::UserEdit} << "0f"
                                      << QJsonObject{{"name", "Dana Cole"}, {"systemUser", true}} << systemKeys;
    QTest::newRow("not a system user") << false << QList<int>{R::SystemUserEdit} << ""
                                       << QJsonObject{{"systemUser", false}} << systemKeys;
}

void TestUserModel::saveBody()
{
    QFETCH(bool, systemUser);
    QFETCH(QList<int>, callerRights);
    QFETCH(QString, rights);
    QFETCH(QJsonObject, expected);
    QFETCH(QStringList, absent);
    ClientSession session(*server);
    QVERIFY(session.signIn(*server));
    signInAs(1, callerRights);
    // The server holds values for the system keys in all rows, so when they are absent from the
    // body it is the model that left them out.
    server->script("GET", QStringLiteral("users/7"),
                   {answer(200, userRow({{"systemUser", systemUser}, {"type", "Dispatcher"}, {"rights", rights},
                                         {"taxForm", "F1099"}, {"payToId", 17}, {"birthDate", "1990-04-02"},
                                         {"expressCodesLimit", 1000}, {"gender", "Male"},
                                         {"paymentMethod", "GrossPay"}}))});
    server->script("PUT", QStringLiteral("users/7"), {answer(200, QJsonObject{{"id", 7}})});
    UserModel model;
    QVERIFY(loadAndSettle(model, QStringLiteral("7")));
    bool success = false;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY2(success, qPrintable(model.errorText()));
    const QJsonArray puts = server->journal(QStringLiteral("users/7"), "PUT");
    QCOMPARE(puts.size(), 1);
    const QJsonObject body = StandInServer::bodyOf(puts.first());
    // A key missing from the body gives an undefined value, which differs from null. The rows that
    // expect null therefore also demand that the key is present.
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it)
        QCOMPARE(body.value(it.key()), it.value());
    for (const QString &key : absent)
        QVERIFY2(!body.contains(key), qPrintable(key));
}

void TestUserModel::withoutRightsIsRefused()
{
    ClientSession session(*server);
    QVERIFY(session.signIn(*server));
    // The caller may add users and edit system users, so the refusal below can come just from the
    // empty rights.
    signInAs(1, {R::SystemUserEdit, R::UserAdd});
    UserModel model;
    QVERIFY(loadAndSettle(model, QString()));
    model.setSystemUser(true);
    model.setAccountType(UserModel::None);
    QSignalSpy validated(&model, &EditModel::validated);
    model.save();
    // Checked right after save() without waiting: the refusal is made on the client before a
    // request is sent.
    QCOMPARE(validated.size(), 1);
    QCOMPARE(validated.first().first().toBool(), false);
    QCOMPARE(model.errorText(), QStringLiteral("Not allowed to create user without rights!"));
    // An administrator needs no rights string.
    model.setAccountType(UserModel::Administrator);
    server->script("POST", QStringLiteral("users"), {answer(200, QJsonObject{{"id", 31}})});
    bool success = false;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY(success);
    // One POST in the journal covers both attempts, so the refused save above sent nothing.
    QCOMPARE(server->journal(QStringLiteral("users"), "POST").size(), 1);
    QCOMPARE(StandInServer::bodyOf(server->journal(QStringLiteral("users"), "POST").first()).value("type"),
             QJsonValue("Administrator"));
}

void TestUserModel::changedEmailNeedsPassword_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<bool>("created");
    // Both rows start from a user whose password exists. It belongs to the loaded email, so a new
    // email means that there is no password yet, while saving the same one keeps the flag.
    QTest::newRow("changed") << "new@example.com" << false;
    QTest::newRow("kept") << "dana@example.com" << true;
}

void TestUserModel::changedEmailNeedsPassword()
{
    QFETCH(QString, email);
    QFETCH(bool, created);
    ClientSession session(*server);
    QVERIFY(session.signIn(*server));
    server->script("GET", QStringLiteral("users/7"),
                   {answer(200, userRow({{"extraData", QJsonObject{{"userPasswordCreated", true}}}}))});
    server->script("PUT", QStringLiteral("users/7"), {answer(200, QJsonObject{{"id", 7}})});
    UserModel model;
    QVERIFY(loadAndSettle(model, QStringLiteral("7")));
    // Makes sure the flag is set before the edit; otherwise the false expected in the first row
    // would prove nothing.
    QVERIFY(model.property("userPasswordCreated").toBool());
    model.setProperty("email", email);
    bool success = false;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY(success);
    QCOMPARE(model.property("userPasswordCreated").toBool(), created);
    // After the save the stored address is the new starting point, so a second save without an
    // edit would not count as a change.
    QCOMPARE(model.initialEmail(), email);
}

void TestUserModel::tablesFollowTheSavedId()
{
    ClientSession session(*server);
    QVERIFY(session.signIn(*server));
    server->script("POST", QStringLiteral("users"), {answer(200, QJsonObject{{"id", 31}})});
    server->script("GET", QStringLiteral("users/31/*"), {answer(200, QJsonArray())}, true);
    UserModel model;
    QVERIFY(loadAndSettle(model, QString()));
    // Bound to no user yet: nothing to load.
    model.chargesModel()->select();
    // That no request is sent can be shown just by waiting a little and then looking at the
    // journal.
    QTest::qWait(100);
    QVERIFY(server->journal(QStringLiteral("/charges"), "GET").isEmpty());
    bool success = false;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY(success);
    QCOMPARE(model.itemId(), QStringLiteral("31"));
    // The tables were created while the user had no id. They have to pick up 31 from the save by
    // themselves, since nothing here tells them.
    for (TableModel *table : {model.chargesModel(), model.recurringChargesModel(), model.settlementsModel()})
        table->select();
    QTRY_COMPARE(server->journal(QStringLiteral("users/31/charges"), "GET").size(), 1);
    QTRY_COMPARE(server->journal(QStringLiteral("users/31/recurring-charges"), "GET").size(), 1);
    QTRY_COMPARE(server->journal(QStringLiteral("users/31/settlements"), "GET").size(), 1);
    // The cast is unchecked and holds because settlementsModel returns an HttpTableListModel.
    // Filters are not reached through the TableModel type used in the loop above.
    auto *settlements = static_cast<HttpTableListModel *>(model.settlementsModel());
    QVERIFY(settlements->filterModel());
    // The settlements carry the user as a filter column as well as in the path, so the saved id
    // has to reach both places.
    QCOMPARE(settlements->filterModel()->columns().size(), 1);
    QCOMPARE(settlements->filterModel()->columns().first()->name(), QStringLiteral("UserID"));
    QCOMPARE(settlements->filterModel()->columns().first()->value().toString(), QStringLiteral("31"));
    // Newest charges first.
    QStringList query;
    for (const auto &[key, value] : StandInServer::queryOf(server->journal(QStringLiteral("users/31/charges")).first()))
        query.append(key + '=' + value);
    QVERIFY2(query.join('&').contains(QStringLiteral("date")), qPrintable(query.join('&')));
}

void TestUserModel::counters()
{
    ClientSession session(*server);
    QVERIFY(session.signIn(*server));
    server->script("GET", QStringLiteral("users/7"), {answer(200, userRow({}))});
    server->script("GET", QStringLiteral("users/7/counters"),
                   {answer(200, QJsonObject{{"charges", 4}, {"settlements", "2"}})});
    UserModel model;
    // Preset to 9, so that a count which the reply does not touch cannot pass for a fresh one.
    model.chargesModel()->setTotalCount(9);
    model.recurringChargesModel()->setTotalCount(9);
    QVERIFY(loadAndSettle(model, QStringLiteral("7")));
    // Just the first count is waited for, as all three come from one reply. The text "2" is read
    // as 2, and a count missing from the reply becomes 0 rather than staying at 9.
    QTRY_COMPARE(model.chargesModel()->totalCount(), 4);
    QCOMPARE(model.settlementsModel()->totalCount(), 2);
    QCOMPARE(model.recurringChargesModel()->totalCount(), 0);
}

void TestUserModel::deletes_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("reloaded");
    // An empty path column means that no request may be sent, which is the rule for the ids "" and
    // "0". A settlement is deleted under its own path but listed again under the user.
    QTest::newRow("charge 15") << "deleteCharge" << "15" << "users/7/charges/15" << "users/7/charges";
    QTest::newRow("charge empty") << "deleteCharge" << "" << "" << "";
    QTest::newRow("charge 0") << "deleteCharge" << "0" << "" << "";
    QTest::newRow("recurring 15") << "deleteRecurringCharge" << "15" << "users/7/recurring-charges/15"
                                  << "users/7/recurring-charges";
    QTest::newRow("recurring 0") << "deleteRecurringCharge" << "0" << "" << "";
    QTest::newRow("settlement 15") << "deleteSettlement" << "15" << "settlements/15" << "users/7/settlements";
    QTest::newRow("settlement empty") << "deleteSettlement" << "" << "" << "";
}

void TestUserModel::deletes()
{
    QFETCH(QString, action);
    QFETCH(QString, id);
    QFETCH(QString, path);
    QFETCH(QString, reloaded);
    ClientSession session(*server);
    QVERIFY(session.signIn(*server));
    UserModel model;
    // The id is set without a load, so the journal holds just the requests that the action causes.
    model.setItemId(QStringLiteral("7"));
    // One standing answer covers the deletes and the reloads below the user. Settlements are
    // deleted outside that path and need the script after it.
    server->script("*", QStringLiteral("users/7/*"), {answer(200, QJsonArray())}, true);
    server->script("DELETE", QStringLiteral("settlements/*"), {answer(200, QJsonObject{{"id", 1}})}, true);
    // Called by name, so one test body serves the three actions. invokeMethod returns false if
    // there is no such invokable method.
    QVERIFY(QMetaObject::invokeMethod(&model, action.toLatin1().constData(), Q_ARG(QString, id)));
    if (path.isEmpty()) {
        // Gives a request that should not be sent the time to show up before the journal is read.
        QTest::qWait(150);
        QVERIFY(server->journal(QString(), "DELETE").isEmpty());
        return;
    }
    QTRY_COMPARE(server->journal(path, "DELETE").size(), 1);
    QTRY_COMPARE(server->journal(reloaded, "GET").size(), 1);
    // Only the table of the deleted row loads again.
    for (const char *table : {"users/7/charges", "users/7/recurring-charges", "users/7/settlements"}) {
        if (QLatin1String(table) != reloaded)
            QVERIFY(server->journal(QLatin1String(table), "GET").isEmpty());
    }

    // Clearing both matters: the standing answers would let the second delete succeed, and the
    // reload of the first round would still be counted.
    server->clearJournal();
    server->clearScripts();
    server->script("DELETE", path,
                   {answer(409, QJsonObject{{"message", "held by a settlement"}})});
    QSignalSpy errors(&model, &EditModel::error);
    QVERIFY(QMetaObject::invokeMethod(&model, action.toLatin1().constData(), Q_ARG(QString, id)));
    QTRY_COMPARE(errors.size(), 1);
    QCOMPARE(errors.first().first().toString(), QStringLiteral("held by a settlement"));
    // After a refused delete no table may load again, so the reloads get time to appear before all
    // three are checked.
    QTest::qWait(100);
    for (const char *table : {"users/7/charges", "users/7/recurring-charges", "users/7/settlements"})
        QVERIFY(server->journal(QLatin1String(table), "GET").isEmpty());
}

void TestUserModel::viewAndDownload()
{
    ClientSession session(*server);
    QVERIFY(session.signIn(*server));
    UserModel model;
    model.setItemId(QStringLiteral("7"));
    // Two answers for the same path: the first view gets a document and the second a 404.
    server->script("GET", QStringLiteral("settlements/42/file"),
                   {answer(200, QJsonValue("%PDF-1.4 body")), answer(404, QJsonObject{{"message", "no document"}})});
    QSignalSpy shown(&model, &EditModel::showFile);
    QSignalSpy errors(&model, &EditModel::error);
    model.viewSettlement(QStringLiteral("42"), QStringLiteral("Settlement 42.pdf"));
    // The flag goes down as soon as the call is made, which keeps a second view from starting
    // while the first is still running.
    QVERIFY(!model.viewEnabled());
    QTRY_COMPARE(shown.size(), 1);
    QCOMPARE(shown.first().at(1).toString(), QStringLiteral("Settlement 42.pdf"));
    QVERIFY(model.viewEnabled());
    model.viewSettlement(QStringLiteral("42"), QStringLiteral("Settlement 42.pdf"));
    QTRY_COMPARE(errors.size(), 1);
    QCOMPARE(errors.first().first().toString(), QStringLiteral("no document"));
    // A failed view has to raise the flag as well; otherwise one missing document would block
    // viewing for good.
    QVERIFY(model.viewEnabled());

    // Declared before the QFile, so the file is closed before the folder and its contents are
    // removed.
    QTemporaryDir folder;
    server->script("GET", QStringLiteral("settlements/42/file"), {answer(200, QJsonValue("%PDF-1.4 saved"))});
    const QString target = folder.filePath(QStringLiteral("s.pdf"));
    model.downloadSettlement(QStringLiteral("42"), target);
    QTRY_VERIFY(QFile::exists(target));
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The bytes on disk are those of this reply, not of the document viewed earlier, so the
    // download fetched the file anew.
    QCOMPARE(file.readAll(), QByteArray("%PDF-1.4 saved"));
}

void TestUserModel::sendSettlement_data()
{
    QTest::addColumn<bool>("fileFails");
    QTest::addColumn<bool>("contactFails");
    QTest::addColumn<QStringList>("events");
    // The events are noted as texts: the contact with address and name, the file with name, path
    // and size.
    QTest::newRow("both") << false << false
                          << QStringList{"contact:pay@example.com|Dana Cole",
                                         "url:Settlement_42.pdf|settlements/42/file|1234"};
    // The error reads "Not Found" and not the scripted "gone". A reply to HEAD carries no body, so
    // the message is lost and the HTTP reason is all that remains.
    QTest::newRow("file fails") << true << false
                                << QStringList{"contact:pay@example.com|Dana Cole", "error:Not Found"};
    // The two requests do not depend on each other: without a contact the file is still offered,
    // and in the row above the contact still arrives without a file.
    QTest::newRow("contact fails") << false << true
                                   << QStringList{"error:no contact", "url:Settlement_42.pdf|settlements/42/file|1234"};
}

void TestUserModel::sendSettlement()
{
    QFETCH(bool, fileFails);
    QFETCH(bool, contactFails);
    QFETCH(QStringList, events);
    ClientSession session(*server);
    QVERIFY(session.signIn(*server));
    // HEAD tells the size without fetching the document: a body of 1234 bytes becomes the 1234 in
    // the url event.
    server->script("HEAD", QStringLiteral("settlements/42/file"),
                   {fileFails ? answer(404, QJsonObject{{"message", "gone"}})
                              : QJsonObject{{"bodyBase64", QString::fromLatin1(QByteArray(1234, 'x').toBase64())},
                                            {"contentType", "application/pdf"}}});
    server->script("GET", QStringLiteral("settlements/42/email"),
                   {contactFails ? answer(404, QJsonObject{{"message", "no contact"}})
                                 : answer(200, QJsonObject{{"email", "pay@example.com"}, {"name", "Dana Cole"}})});
    UserModel model;
    model.setItemId(QStringLiteral("7"));
    QStringList seen;
    connect(&model, &UserModel::addContact, this,
            [&](const QString &email, const QString &name) { seen.append("contact:" + email + '|' + name); });
    connect(&model, &UserModel::addUrl, this, [&](const QString &name, const QString &url, uint size) {
        seen.append("url:" + name + '|' + url + '|' + QString::number(size));
    });
    connect(&model, &EditModel::error, this, [&](const QString &text) { seen.append("error:" + text); });
    model.sendSettlement(QStringLiteral("42"));
    // The flag is up as soon as the call returns, before either reply is handled.
    QVERIFY(model.waitForFile());
    QTRY_COMPARE(seen.size(), events.size());
    // The two replies may come in either order, so both lists are sorted and just their content is
    // compared.
    seen.sort();
    events.sort();
    QCOMPARE(seen, events);
    // Must go down in the failing rows as well, so this is checked for all three.
    QTRY_VERIFY(!model.waitForFile());
    // Asked for settlement 42, never for the user.
    QVERIFY(server->journal(QStringLiteral("settlements/7")).isEmpty());
}

// As a new administrator would: open the demo coordinator, create a shop user who
// then sets her password and signs in, and watch the coordinator's own attempt to
// widen his rights fail with the server's message.
void TestUserModel::administratorWalk()
{
    server->clearScripts();
    ClientSession session(*server);
    QVERIFY(session.signIn(*server));
    const QList<StandInServer::Header> admin = administratorHeaders(*server);
    const QString search = QString::fromUtf8(QUrl::toPercentEncoding(
        QStringLiteral("{\"email\":{\"$eq\":\"%1\"}}").arg(QLatin1String(StandInServer::kDispatcher))));
    const QJsonArray found = server->call("GET", QStringLiteral("users/list?fields=id&search=") + search, {}, admin)
                                 .object().value("items").toArray();
    QCOMPARE(found.size(), 1);
    const QString dispatcherId = QString::number(found.first().toObject().value("id").toInteger());

    // Loaded while the session is still the administrator's. The rights label it holds is used at
    // the end as the state before the attempt.
    UserModel coordinator;
    QVERIFY(loadAndSettle(coordinator, dispatcherId));
    QCOMPARE(coordinator.accountType(), int(UserModel::Dispatcher));
    QVERIFY(coordinator.systemUser());
    QVERIFY(coordinator.userRightsModel()->rowCount() > 0);
    QVERIFY(!coordinator.rightLabel().isEmpty());
    // The label is not empty, and the tree has to have taken it over: rows alone would not show
    // that any right is ticked.
    QVERIFY(bitCount(coordinator.userRightsModel()->rightsHex()) > 0);

    UserModel ann;
    QVERIFY(loadAndSettle(ann, QString()));
    ann.setProperty("name", QStringLiteral("Ann"));
    ann.setProperty("email", QStringLiteral("ann@northwind.example"));
    ann.setSystemUser(true);
    // Choosing the type fills in the preset rights, without which the save of a system user would
    // be refused.
    ann.setAccountType(UserModel::ShopUser);
    bool success = false;
    QVERIFY(saveAndWait(ann, &success));
    QVERIFY2(success, qPrintable(ann.errorText()));
    QVERIFY(!ann.isNew());
    // Loaded again into the same model, so the rights compared below are those the server stored
    // and not those set by the preset.
    QVERIFY(loadAndSettle(ann, ann.itemId()));
    // Saving a user creates no password, which is why the reset by mail follows.
    QVERIFY(!ann.property("userPasswordCreated").toBool());
    QCOMPARE(ann.rightLabel(), UserModel::presetRights(UserModel::ShopUser));

    // "Forgot password?": the code goes out by mail, the new password comes back with it.
    const QString email = QStringLiteral("ann@northwind.example");
    QCOMPARE(server->callJson("POST", QStringLiteral("auth/reset-password"), {{"email", email}}).status, 200);
    const QString code = server->lastCode(email);
    QVERIFY(!code.isEmpty());
    const QString password = QStringLiteral("Parts-and-bins-2026!");
    QCOMPARE(server->callJson("POST", QStringLiteral("auth/confirm-reset-password"),
                              {{"email", email}, {"password", password}, {"verificationCode", code}})
                 .status,
             200);
    const QJsonObject granted = server->signIn(email, password, QLatin1String(StandInServer::kFreightTenant));
    QVERIFY(!granted.isEmpty());
    QCOMPARE(granted.value("user").toObject().value("userType").toInt(), int(UserModel::ShopUser));
    const auto annHeaders = StandInServer::sessionHeaders(granted);
    // The server applies the preset she was given: the work orders open, while the orders, which
    // that preset does not grant, return 403.
    QCOMPARE(server->call("GET", QStringLiteral("work-orders/list?limit=1"), {}, annHeaders).status, 200);
    QCOMPARE(server->call("GET", QStringLiteral("orders/list?limit=1"), {}, annHeaders).status, 403);

    // The coordinator signs in and tries to give himself every right.
    const QJsonObject his = server->signIn(QLatin1String(StandInServer::kDispatcher), server->demoPassword(),
                                           QLatin1String(StandInServer::kFreightTenant));
    QVERIFY(!his.isEmpty());
    // Swaps the tokens of the running session, so the model loads after this line are made as the
    // coordinator. Loads that need the administrator have to come before it.
    session.manager()->setTokens(his.value("token").toObject());
    // The client is told that he may view and edit users, more than the server grants him. The
    // refusals below therefore come from the server and not from the client.
    signInAs(UserModel::Dispatcher, {R::UserView, R::UserEdit, R::SystemUserEdit});
    UserModel himself;
    QVERIFY(loadAndSettle(himself, dispatcherId));
    // Even reading the record fails, and the server's message with the name of the missing right
    // reaches the model's error text.
    QVERIFY2(himself.errorText().contains(QStringLiteral("users_view")), qPrintable(himself.errorText()));
    const QString before = coordinator.rightLabel();
    QList<StandInServer::Header> headers = StandInServer::sessionHeaders(his);
    // This call sends raw bytes instead of going through callJson, so the content type has to be
    // added by hand.
    headers.append(StandInServer::Header("Content-Type", "application/json"));
    // Goes past the model on purpose: the model could not load the record, and the question is
    // what the server does with such a body.
    const StandInServer::Reply refused = server->call(
        "PUT", QStringLiteral("users/") + dispatcherId,
        QJsonDocument(QJsonObject{{"type", "Manager"}, {"rights", UserModel::presetRights(UserModel::Manager)}}).toJson(),
        headers);
    QCOMPARE(refused.status, 403);
    QVERIFY(!refused.object().value("message").toString().isEmpty());
    // Read back as the administrator, since the coordinator may not read it. Both fields of the
    // refused body are compared, so a change that was applied in part would show.
    const QJsonObject stored = server->call("GET", QStringLiteral("users/") + dispatcherId, {}, admin).object();
    QCOMPARE(stored.value("rights").toString(), before);
    QCOMPARE(stored.value("type"), QJsonValue("Dispatcher"));
}

// As the test class is declared in this .cpp file, its moc output is included right below, after
// the class is complete.
QTEST_MAIN(TestUserModel)
#include "tst_usermodel.moc"
