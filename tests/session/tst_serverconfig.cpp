/*
 * Checks how the configuration singleton takes in server settings, from the array that comes with
 * a login and from numbered server events, and how it ends a session. Most tests call the
 * singleton directly and compare the values it holds and the signals it emits. The others run real
 * HTTP requests and an event stream against the server inside the shared fixture. Settings,
 * widgets, fields, tabs and HTTP state live in process-wide singletons, so values outlast the test
 * that wrote them and the tests preset or wait for what they compare.
 */
#include "sessionfixture.h"

#include "core/dashboard/widgetsmanager.h"
#include "core/edit/editfieldshelper.h"
#include "core/edit/edittabshelper.h"
#include "core/highlights/highligtsmanager.h"
#include "core/network/httpmanager.h"
#include "core/network/httpresult.h"
#include "fakehttpscheduler.h"
#include "gui/models/session/loginmodel.h"
#include "gui/models/tenants/tenantslistmodel.h"
#include "testwaits.h"

#include <QMetaEnum>

using Config = ConfigurationManager;

namespace {

// Upper limit for one wait, in milliseconds. The spies and polling macros return as soon as their
// condition holds, so the full time is spent just when something fails to happen.
constexpr int kWaitMs = 15000;

Config &config()
{
    return Config::instance();
}

// Turns a setting's name into its enum value through Qt's meta-object data, which lets the data
// rows of events() name settings as text. A name the enum lacks gives -1 from keyToValue, so a
// misspelt row would address a setting that doesn't exist instead of failing to compile.
Config::ConfigurationName key(const QString &name)
{
    return Config::ConfigurationName(QMetaEnum::fromType<Config::ConfigurationName>().keyToValue(name.toLatin1()));
}

} // namespace

// Qt Test runs the private slots in the order of their declaration and pairs a slot with the one
// of the same name ending in _data, which supplies its rows.
class ServerConfigTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void configEntries_data();
    void configEntries();
    void companyTimeZone_data();
    void companyTimeZone();
    void events_data();
    void events();
    void logoutWithoutSession();
    void widgetsLoadFailureKeepsTable();
    void fieldAndTabSettings();
    void signInEventsAndLogout();
    void duplicateLoginEndsSession_data();
    void duplicateLoginEndsSession();

private:
    // Signs in exactly as the login page does: the login, the tenant dialog when the
    // server offers a choice, until the main page would open.
    bool signInAsPage(const QString &email, const QString &tenant);

    // Built in initTestCase() rather than in a constructor, so a server that can't start is
    // reported as a failed test. Qt Test calls the _data slots after initTestCase(), which is why
    // events_data() may already use it.
    std::unique_ptr<SessionFixture> fixture;
};

void ServerConfigTest::initTestCase()
{
    fixture = std::make_unique<SessionFixture>();
    // A failure here makes Qt Test skip the remaining test functions, so none of them has to check
    // the fixture again.
    QVERIFY2(fixture->ready(), qPrintable(fixture->why()));
}

// Runs before each data row as well as before each plain test. Request counts such as "exactly one
// call" depend on the journal starting empty, and a scripted 500 must not leak into the next test.
void ServerConfigTest::init()
{
    fixture->server.clearJournal();
    fixture->server.clearScripts();
}

// Drives the login model without any page and returns true once authorized has been emitted. The
// slot that picks the tenant is connected before authorize() and runs inside the event loop of the
// wait below, so accounts with and without a choice of tenants take the same path. An id that
// isn't offered selects nothing, and the wait then runs out.
bool ServerConfigTest::signInAsPage(const QString &email, const QString &tenant)
{
    LoginModel model;
    QSignalSpy authorized(&model, &LoginModel::authorized);
    QSignalSpy choice(&model, &LoginModel::tenantSelectionRequired);
    QSignalSpy failed(&model, &LoginModel::error);
    connect(&model, &LoginModel::tenantSelectionRequired, &model, [&model, tenant] {
        // The tenant dialog lists the offered tenants; the user picks one.
        TenantsListModel *tenants = model.tenantsModel();
        // The model pointer is checked on every turn, so a null model just ends the loop.
        for (int row = 0; tenants && row < tenants->rowCount(); ++row) {
            const QString id = tenants->index(row).data(TenantsListModel::IdRole).toString();
            if (id == tenant)
                model.selectTenant(id);
        }
    });
    model.setEmail(email);
    model.setPassword(fixture->server.demoPassword());
    model.authorize();
    // The wait ends early on authorized alone; an error is merely recorded and then printed. An
    // empty text in the warning means that no error was emitted before the time ran out.
    if (!authorized.wait(kWaitMs))
        qWarning() << "login failed:" << (failed.isEmpty() ? QString() : failed.first().first().toString());
    // The result comes from the spy and not from wait(), which counts new emissions only and would
    // miss a signal sent while authorize() was still running.
    return !authorized.isEmpty();
}

// In the name column -1 stands for a setting the enum doesn't know. The stored column is then
// unused, because there is no value to read back.
void ServerConfigTest::configEntries_data()
{
    QTest::addColumn<QJsonObject>("entry");
    QTest::addColumn<int>("name");
    QTest::addColumn<uint>("companyId");
    QTest::addColumn<QVariant>("stored");

    QTest::newRow("text") << QJsonObject{{"name", "RCCity"}, {"companyId", 0}, {"value", "Dallas"}}
                          << int(Config::RCCity) << 0u << QVariant(QStringLiteral("Dallas"));
    // A JSON number isn't converted to text: 12 is stored as an empty string, replacing the old
    // value.
    QTest::newRow("number read as empty") << QJsonObject{{"name", "ShopMargin"}, {"companyId", 0}, {"value", 12}}
                                          << int(Config::ShopMargin) << 0u << QVariant(QString());
    QTest::newRow("company scoped") << QJsonObject{{"name", "CompanyName"}, {"companyId", 5}, {"value", "Five"}}
                                    << int(Config::CompanyName) << 5u << QVariant(QStringLiteral("Five"));
    // An entry without companyId counts as company 0.
    QTest::newRow("company missing") << QJsonObject{{"name", "HideShop"}, {"value", "1"}}
                                     << int(Config::HideShop) << 0u << QVariant(QStringLiteral("1"));
    // An unknown name is still announced, with -1 as the setting, so listeners of configChanged
    // have to cope with that value.
    QTest::newRow("unknown name") << QJsonObject{{"name", "NoSuchSetting"}, {"companyId", 0}, {"value", "x"}}
                                  << -1 << 0u << QVariant();
}

void ServerConfigTest::configEntries()
{
    QFETCH(QJsonObject, entry);
    QFETCH(int, name);
    QFETCH(uint, companyId);
    QFETCH(QVariant, stored);

    // The old value differs from every expected one, so an entry that was ignored can't pass. It
    // is written before the spy exists, which keeps this write out of the signal count.
    if (name >= 0)
        config().setServerValue(Config::ConfigurationName(name), QStringLiteral("before"), companyId);
    QSignalSpy changed(&config(), &Config::configChanged);
    config().applyServerConfig(QJsonArray{entry});
    // No wait is needed, because applyServerConfig() emits before it returns. Argument 0 of the
    // signal is the setting and argument 2 the company.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().at(0).toInt(), name);
    QCOMPARE(changed.first().at(2).toUInt(), companyId);
    if (name >= 0)
        QCOMPARE(config().getValue(Config::ConfigurationName(name), companyId), stored);
}

// The company zone changes only to a zone this computer knows, whether it comes in
// the login's configuration array or in a configuration-change event.
void ServerConfigTest::companyTimeZone_data()
{
    QTest::addColumn<QJsonObject>("entry");
    QTest::addColumn<bool>("viaEvent");
    QTest::addColumn<QString>("stored");

    // Must be the same zone that companyTimeZone() stores beforehand. That test takes an expected
    // value equal to it as the sign that the entry is refused.
    const QString held = QStringLiteral("America/Phoenix");
    // Gives every case twice, once for each way in, so the two paths are held to the same rules.
    // The prefix keeps the row names distinct.
    for (const bool viaEvent : {false, true}) {
        const char *path = viaEvent ? "event" : "login";
        QTest::addRow("%s: known zone", path) << QJsonObject{{"name", "TimeZone"}, {"value", "America/Denver"}}
                                              << viaEvent << QStringLiteral("America/Denver");
        // An alias is kept as it was sent and isn't replaced by the zone's main name.
        QTest::addRow("%s: alias", path) << QJsonObject{{"name", "TimeZone"}, {"value", "US/Central"}} << viaEvent
                                         << QStringLiteral("US/Central");
        QTest::addRow("%s: empty", path) << QJsonObject{{"name", "TimeZone"}, {"value", ""}} << viaEvent << held;
        QTest::addRow("%s: no value", path) << QJsonObject{{"name", "TimeZone"}} << viaEvent << held;
        QTest::addRow("%s: number", path) << QJsonObject{{"name", "TimeZone"}, {"value", 5}} << viaEvent << held;
        QTest::addRow("%s: unknown", path) << QJsonObject{{"name", "TimeZone"}, {"value", "Mars/Olympus_Mons"}}
                                           << viaEvent << held;
        // Qt would read this as a POSIX rule of UTC.
        QTest::addRow("%s: rule-like", path) << QJsonObject{{"name", "TimeZone"}, {"value", "Central"}} << viaEvent
                                             << held;
    }
}

void ServerConfigTest::companyTimeZone()
{
    QFETCH(QJsonObject, entry);
    QFETCH(bool, viaEvent);
    QFETCH(QString, stored);

    config().setServerValue(Config::TimeZone, QStringLiteral("America/Phoenix"));
    // The expected outcome follows from the expected value. For "Mars/Olympus_Mons" the stored
    // column is still America/Phoenix, so the entry counts as refused: one warning, no signal, old
    // zone kept. For "US/Central" it differs, so one signal and no such warning are expected.
    const bool refused = stored == QLatin1String("America/Phoenix");
    const QRegularExpression warning(QStringLiteral("time zone"), QRegularExpression::CaseInsensitiveOption);
    // ignoreMessage() does more than hide the text: the test fails if no matching warning appears.
    // failOnWarning() demands the opposite for accepted zones. Both have to be set up before the
    // entry is applied.
    if (refused)
        QTest::ignoreMessage(QtWarningMsg, warning);
    else
        QTest::failOnWarning(warning);
    QSignalSpy changed(&config(), &Config::configChanged);
    // An event carries its entries as a list under "changed", while the login passes the array
    // itself. The entry is the same in both.
    if (viaEvent)
        config().handleEvents(1001, QVariantMap{{"changed", QVariantList{entry.toVariantMap()}}});
    else
        config().applyServerConfig(QJsonArray{entry});
    QCOMPARE(config().getStringValue(Config::TimeZone), stored);
    QCOMPARE(changed.size(), refused ? 0 : 1);
}

// Each row gives the event number, the settings to store first, the event's data and the settings
// that must change. The last column is exact: a setting that is preset but missing from it must
// not be announced.
void ServerConfigTest::events_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<QVariantMap>("preset");
    QTest::addColumn<QVariantMap>("data");
    QTest::addColumn<QVariantMap>("changes");

    // The event carries the map key in protected form, while the rows expect the plain
    // "map-key-2". The handler therefore has to undo the protection before storing it.
    const QString key = fixture->server.protect(QStringLiteral("map-key-2"));
    // Wraps the changed fields the way a 1004 event does. Type 2 selects the map settings, and
    // "distinct" holds just the fields that changed, so absent ones must keep their values.
    auto maps = [](const QVariantMap &distinct) {
        return QVariantMap{{"type", 2}, {"entity", QVariantMap{{"distinct", distinct}}}};
    };

    QTest::newRow("1001 empty") << 1001 << QVariantMap{} << QVariantMap{} << QVariantMap{};
    QTest::newRow("1001 changed")
        << 1001 << QVariantMap{{"CompanyName", "Old"}}
        << QVariantMap{{"changed", QVariantList{QVariantMap{{"name", "CompanyName"}, {"companyId", 0}, {"value", "New"}}}}}
        << QVariantMap{{"CompanyName", "New"}};
    QTest::newRow("1004 maps, one field") << 1004 << QVariantMap{{"MapAvoidTolls", false}, {"MapProvider", "google"}}
                                          << maps({{"avoidTolls", true}}) << QVariantMap{{"MapAvoidTolls", true}};
    // A key is taken only if a provider is known. Here neither the event nor the settings name
    // one, so nothing is announced. The next row has a stored provider, and the one after it
    // brings the provider in the same event.
    QTest::newRow("1004 maps, key without any provider")
        << 1004 << QVariantMap{{"MapProvider", ""}, {"MapKey", "old"}} << maps({{"password", key}}) << QVariantMap{};
    QTest::newRow("1004 maps, key with stored provider")
        << 1004 << QVariantMap{{"MapProvider", "google"}, {"MapKey", "old"}} << maps({{"password", key}})
        << QVariantMap{{"MapKey", "map-key-2"}};
    // The routing type is stored as a number in text form: "Fastest" becomes "2" here, "Shortest"
    // becomes "1" in signInEventsAndLogout(), and an unknown word becomes "-1" in the next row.
    QTest::newRow("1004 maps, all fields")
        << 1004 << QVariantMap{{"MapProvider", ""}, {"MapKey", "old"}, {"MapHighwayOnly", false},
                               {"MapAvoidHighways", false}, {"MapCloseBorders", false}, {"MapRoutingType", "0"}}
        << maps({{"provider", "trimble"}, {"password", key}, {"highwayOnly", true}, {"avoidHighways", true},
                 {"closeBorders", true}, {"routingType", "Fastest"}})
        << QVariantMap{{"MapProvider", "trimble"}, {"MapKey", "map-key-2"}, {"MapHighwayOnly", true},
                       {"MapAvoidHighways", true}, {"MapCloseBorders", true}, {"MapRoutingType", "2"}};
    QTest::newRow("1004 maps, unknown routing") << 1004 << QVariantMap{{"MapRoutingType", "1"}}
                                                << maps({{"routingType", "Scenic"}})
                                                << QVariantMap{{"MapRoutingType", "-1"}};
    // A missing "active" reads as false and switches the service off, unlike a map field, which is
    // left alone when missing.
    QTest::newRow("1004 fourkites without active")
        << 1004 << QVariantMap{{"FourkitesEnabled", true}}
        << QVariantMap{{"type", 7}, {"entity", QVariantMap{{"distinct", QVariantMap{}}}}}
        << QVariantMap{{"FourkitesEnabled", false}};
    QTest::newRow("1004 macropoint")
        << 1004 << QVariantMap{{"MacropointEnabled", false}}
        << QVariantMap{{"type", 9}, {"entity", QVariantMap{{"distinct", QVariantMap{{"active", true}}}}}}
        << QVariantMap{{"MacropointEnabled", true}};
    QTest::newRow("1004 other service") << 1004 << QVariantMap{{"FourkitesEnabled", true}}
                                        << QVariantMap{{"type", 3}, {"entity", QVariantMap{{"distinct", QVariantMap{{"active", false}}}}}}
                                        << QVariantMap{};
    // Delete switches the setting off, while create and update both switch it on. Provider 14 is
    // the one that counts; the row with provider 3 changes nothing.
    QTest::newRow("1005 wex deleted") << 1005 << QVariantMap{{"WexEnabled", true}}
                                      << QVariantMap{{"action", "delete"}, {"provider", 14}}
                                      << QVariantMap{{"WexEnabled", false}};
    QTest::newRow("1005 wex created") << 1005 << QVariantMap{{"WexEnabled", false}}
                                      << QVariantMap{{"action", "create"}, {"provider", 14}}
                                      << QVariantMap{{"WexEnabled", true}};
    QTest::newRow("1005 wex updated") << 1005 << QVariantMap{{"WexEnabled", false}}
                                      << QVariantMap{{"action", "update"}, {"provider", 14}}
                                      << QVariantMap{{"WexEnabled", true}};
    QTest::newRow("1005 other provider") << 1005 << QVariantMap{{"WexEnabled", false}}
                                         << QVariantMap{{"action", "create"}, {"provider", 3}} << QVariantMap{};
    // EldEnabled holds the number of active items as an unsigned value, not a flag. An event
    // without activeCount leaves the held number alone, as the next row shows.
    QTest::newRow("1006 eld count") << 1006 << QVariantMap{{"EldEnabled", 0u}} << QVariantMap{{"activeCount", 3}}
                                    << QVariantMap{{"EldEnabled", 3u}};
    QTest::newRow("1006 empty") << 1006 << QVariantMap{{"EldEnabled", 2u}} << QVariantMap{} << QVariantMap{};
    QTest::newRow("another listener's event") << 1100 << QVariantMap{} << QVariantMap{{"message", "hi"}}
                                              << QVariantMap{};
}

void ServerConfigTest::events()
{
    QFETCH(int, action);
    QFETCH(QVariantMap, preset);
    QFETCH(QVariantMap, data);
    QFETCH(QVariantMap, changes);

    // The presets are written before the spies are made, so that only the event's own changes are
    // counted.
    for (auto it = preset.cbegin(); it != preset.cend(); ++it)
        config().setServerValue(key(it.key()), it.value(), 0);
    QSignalSpy changed(&config(), &Config::configChanged);
    QSignalSpy reloaded(&config(), &Config::serverConfigReloaded);

    config().handleEvents(action, data);

    QStringList names;
    for (const auto &call : changed)
        names.append(Config::keyName(call.first().value<Config::ConfigurationName>()));
    // The sizes are compared as well as the sets because a set hides repeats: MapKey announced
    // twice would give the same set as once, but a size of 2 against 1.
    QCOMPARE(names.size(), changes.size());
    QCOMPARE(QSet<QString>(names.cbegin(), names.cend()), QSet<QString>(changes.keyBegin(), changes.keyEnd()));
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        QCOMPARE(config().getValue(key(it.key())), it.value());
    // Event 1001 reports a reload once even if its data is empty; the other events in the table
    // don't report one.
    QCOMPARE(reloaded.size(), action == 1001 ? 1 : 0);
}

// With no session open there is nothing to end on the server, so logout() emits loggedOut before
// it returns and sends no request.
void ServerConfigTest::logoutWithoutSession()
{
    config().setSessionOpen(false);
    QSignalSpy loggedOut(&config(), &Config::loggedOut);
    config().logout();
    QCOMPARE(loggedOut.size(), 1);
    QVERIFY(fixture->server.journal(QStringLiteral("auth/logout")).isEmpty());
}

void ServerConfigTest::widgetsLoadFailureKeepsTable()
{
    WidgetsManager *widgets = WidgetsManager::instance();
    // Seeds a known table, so that a failed load has something to lose.
    widgets->setWidgets({QVariantMap{{"name", "Orders"}, {"active", true}, {"userTypes", "0,1,4"}}});
    const QStringList before = widgets->activeWidgets();
    QCOMPARE(before, QStringList{"Orders"});

    // The HTTP manager is shared by the whole process and has to point at the fixture's server
    // before a manager loads anything.
    HttpManager::instance()->setHost(fixture->server.host());
    fixture->server.script("GET", QStringLiteral("widgets"), {scripted(500)});
    QSignalSpy failed(widgets, &WidgetsManager::error);
    QSignalSpy loaded(widgets, &WidgetsManager::loaded);
    widgets->load();
    QVERIFY(failed.wait(kWaitMs));
    QCOMPARE(failed.first().first().toString(), QStringLiteral("Could not load Widgets configuration!"));
    // A failed load must emit error alone. A loaded signal here would tell listeners to read the
    // table again although nothing new arrived.
    QCOMPARE(loaded.size(), 0);
    QCOMPARE(widgets->activeWidgets(), before);

    // The second load succeeds and replaces the table. Dispatch appears although its userTypes,
    // "1,,x,0", contain an empty item and a non-number, so bad items are passed over and don't
    // spoil the list. Orders comes back inactive and drops out.
    fixture->server.script("GET", QStringLiteral("widgets"),
                           {scripted(200, QJsonArray{QJsonObject{{"name", "Dispatch"}, {"active", true}, {"userTypes", "1,,x,0"}},
                                                     QJsonObject{{"name", "Orders"}, {"active", false}, {"userTypes", "0"}}})});
    widgets->load();
    QVERIFY(loaded.wait(kWaitMs));
    QCOMPARE(widgets->activeWidgets(), QStringList{"Dispatch"});
}

void ServerConfigTest::fieldAndTabSettings()
{
    HttpManager::instance()->setHost(fixture->server.host());
    // Both answers are scripted before loadAfterLogin(), since that call starts the two requests.
    fixture->server.script("GET", QStringLiteral("table-fields/list"),
                           {scripted(200, QJsonObject{{"items", QJsonArray{
                               QJsonObject{{"id", 4}, {"tableName", "orders"}, {"fieldName", "po"}, {"hidden", true}, {"required", false}},
                               QJsonObject{{"id", 5}, {"tableName", "orders"}, {"fieldName", "bol"}, {"hidden", false}, {"required", true}}}}})});
    fixture->server.script("GET", QStringLiteral("table-tabs/list"),
                           {scripted(200, QJsonObject{{"items", QJsonArray{
                               QJsonObject{{"id", 9}, {"tableName", "drivers"}, {"tabName", "pay"}, {"hidden", true}}}}})});

    // The empty array brings no settings of its own; the call is made here for the loads it
    // starts.
    config().loadAfterLogin(QJsonArray{});
    // The two replies arrive independently, so each is waited for. The waits look for a hidden
    // item because an item that isn't cached counts as visible, and waiting for a visible one
    // would succeed before any reply.
    QTRY_VERIFY_WITH_TIMEOUT(!EditTabsHelper::instance()->isVisible(QStringLiteral("drivers"), QStringLiteral("pay")),
                             kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!EditFieldsHelper::instance()->isVisible(QStringLiteral("orders"), QStringLiteral("po"), true, false),
                             kWaitMs);
    EditFieldsHelper *fields = EditFieldsHelper::instance();
    QVERIFY(fields->isRequired(QStringLiteral("orders"), QStringLiteral("bol"), true, false));
    // The caller passes false for both defaults, yet the field must be visible: the server's entry
    // wins over what the page passes in.
    QVERIFY(fields->isVisible(QStringLiteral("orders"), QStringLiteral("bol"), false, false));
    // Not cached: the page's own defaults.
    QVERIFY(fields->isVisible(QStringLiteral("orders"), QStringLiteral("notes"), true, false));
    QVERIFY(fields->isRequired(QStringLiteral("orders"), QStringLiteral("notes"), true, true));
    QVERIFY(EditTabsHelper::instance()->isVisible(QStringLiteral("drivers"), QStringLiteral("files")));

    const QJsonArray fieldCalls = fixture->server.journal(QStringLiteral("table-fields/list"), "GET");
    QCOMPARE(fieldCalls.size(), 1);
    // The query is compared as one string, so the order of the parameters counts too. The commas
    // appear as %2C because the journal keeps the encoded form.
    QCOMPARE(fieldCalls.first().toObject().value("query").toString(),
             QStringLiteral("fields=id%2CtableName%2CfieldName%2Chidden%2Crequired&skipCount=true"
                            "&showToolTipsAndColors=false&limit=0&page=0"));
    const QJsonArray tabCalls = fixture->server.journal(QStringLiteral("table-tabs/list"), "GET");
    QCOMPARE(tabCalls.first().toObject().value("query").toString(),
             QStringLiteral("fields=id%2CtableName%2CtabName%2Chidden&skipCount=true&showToolTipsAndColors=false"
                            "&limit=0&page=0"));

    // A failed load keeps what is cached.
    fixture->server.script("GET", QStringLiteral("table-fields/list"), {scripted(500)});
    EditFieldsHelper::instance()->load();
    // The journal isn't cleared within a test, so the second request brings the count to 2.
    QTRY_COMPARE_WITH_TIMEOUT(fixture->server.journal(QStringLiteral("table-fields/list"), "GET").size(), 2, kWaitMs);
    QVERIFY(!fields->isVisible(QStringLiteral("orders"), QStringLiteral("po"), true, false));
}

void ServerConfigTest::signInEventsAndLogout()
{
    // Set before signing in, because the program asks for the map settings as soon as the login is
    // through.
    fixture->server.setTenantSettings(QJsonObject{
        {"tenant", QLatin1String(StandInServer::kLogisticsTenant)},
        {"maps", QJsonObject{{"provider", "trimble"}, {"avoidTolls", true}, {"avoidHighways", false},
                             {"highwayOnly", true}, {"password", "map-secret"}, {"closeBorders", true},
                             {"routingType", "Shortest"}}},
    });
    // Closes any session left by an earlier test, so that sessionOpen() being true below is the
    // work of this login.
    config().setSessionOpen(false);

    QVERIFY(signInAsPage(QLatin1String(StandInServer::kAdministrator), QLatin1String(StandInServer::kLogisticsTenant)));
    HttpManager *manager = HttpManager::instance();
    QVERIFY(!manager->accessToken().isEmpty());
    QVERIFY(config().sessionOpen());
    QCOMPARE(config().getStringValue(Config::TenantName), QLatin1String(StandInServer::kLogisticsTenant));
    QCOMPARE(config().getStringValue(Config::CompanyName), QStringLiteral("Northwind Logistics Inc."));

    // The map settings arrive after the login, from their own request.
    QTRY_COMPARE_WITH_TIMEOUT(config().getStringValue(Config::MapKey), QStringLiteral("map-secret"), kWaitMs);
    QCOMPARE(config().getStringValue(Config::MapProvider), QStringLiteral("trimble"));
    QCOMPARE(config().getValue(Config::MapAvoidTolls), QVariant(true));
    QCOMPARE(config().getValue(Config::MapAvoidHighways), QVariant(false));
    QCOMPARE(config().getValue(Config::MapHighwayOnly), QVariant(true));
    QCOMPARE(config().getValue(Config::MapCloseBorders), QVariant(true));
    QCOMPARE(config().getStringValue(Config::MapRoutingType), QStringLiteral("1"));
    // The stand-in serves the field and tab settings to every signed-in user.
    for (const QString &path : {QStringLiteral("table-fields/list"), QStringLiteral("table-tabs/list")}) {
        // The count is checked first, so that first() in the next check has an entry to read.
        QTRY_COMPARE_WITH_TIMEOUT(fixture->server.journal(path, "GET").size(), 1, kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(fixture->server.journal(path, "GET").first().toObject().value("status").toInt(), 200,
                                  kWaitMs);
    }

    // The event stream is open: pushed configuration reaches the settings.
    QTRY_VERIFY_WITH_TIMEOUT(fixture->server.streamCount() >= 1, kWaitMs);
    QSignalSpy reloaded(&config(), &Config::serverConfigReloaded);
    fixture->server.pushEvent(1001, QJsonObject{{"changed", QJsonArray{QJsonObject{{"name", "UppercaseFields"},
                                                                                  {"companyId", 0},
                                                                                  {"value", "1"}}}}},
                              QLatin1String(StandInServer::kLogisticsTenant));
    QVERIFY(reloaded.wait(kWaitMs));
    QCOMPARE(config().getStringValue(Config::UppercaseFields), QStringLiteral("1"));

    // Events 1002 and 1003 carry no data; they make the program load highlights and widgets again.
    // Each spy is made before its push, so a quick reply can't be missed.
    QSignalSpy highlights(&HighligtsManager::instance(), &HighligtsManager::loaded);
    fixture->server.pushEvent(1002, {}, QLatin1String(StandInServer::kLogisticsTenant));
    QVERIFY(highlights.wait(kWaitMs));
    QSignalSpy widgets(WidgetsManager::instance(), &WidgetsManager::loaded);
    fixture->server.pushEvent(1003, {}, QLatin1String(StandInServer::kLogisticsTenant));
    QVERIFY(widgets.wait(kWaitMs));

    // Closing the main window: the refresh token goes to "auth/logout" and the
    // program hears loggedOut one second later, whatever the server answers.
    const QString refreshToken = manager->refreshToken();
    // Takes over the program's delayed calls and must exist before logout() schedules its one. The
    // second can then be checked as a number, 1000 ms, without waiting for it, while real network
    // traffic goes on.
    FakeHttpScheduler clock(false);
    QSignalSpy loggedOut(&config(), &Config::loggedOut);
    config().logout();
    QCOMPARE(clock.pendingDelaysFor(&config()), QList<qint64>{1000});
    QCOMPARE(loggedOut.size(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(fixture->bodies(QStringLiteral("auth/logout")).size(), 1, kWaitMs);
    QCOMPARE(fixture->bodies(QStringLiteral("auth/logout")).first(), (QJsonObject{{"refreshToken", refreshToken}}));
    // Fires the held timers one by one until loggedOut arrives. A negative result from fireNext()
    // also ends the loop, so a missing signal fails the check below instead of looping forever.
    while (loggedOut.isEmpty() && clock.fireNext() >= 0) {
    }
    QCOMPARE(loggedOut.size(), 1);

    // The server revoked the session: the refresh token is no longer accepted.
    const StandInServer::Reply refresh = fixture->server.callJson(
        "POST", QStringLiteral("auth/refresh-token"), {{"refreshToken", refreshToken}});
    QCOMPARE(refresh.status, 401);
}

// The two columns are opposites. A duplicate login closes the session when the event arrives, so
// the later logout() has nothing to post. Otherwise the session stays open until logout() posts
// the refresh token.
void ServerConfigTest::duplicateLoginEndsSession_data()
{
    QTest::addColumn<bool>("duplicated");
    QTest::addColumn<bool>("posts");
    QTest::newRow("signed in elsewhere") << true << false;
    QTest::newRow("ended by the server") << false << true;
}

void ServerConfigTest::duplicateLoginEndsSession()
{
    QFETCH(bool, duplicated);
    QFETCH(bool, posts);

    QVERIFY(signInAsPage(QLatin1String(StandInServer::kDispatcher), QLatin1String(StandInServer::kFreightTenant)));
    QTRY_VERIFY_WITH_TIMEOUT(fixture->server.streamCount() >= 1, kWaitMs);
    // A dispatcher's pages read the field settings too.
    QTRY_COMPARE_WITH_TIMEOUT(
        fixture->server.journal(QStringLiteral("table-fields/list"), "GET").first().toObject().value("status").toInt(),
        200, kWaitMs);
    // Drops the requests made while signing in, so the checks below see only what follows the
    // event.
    fixture->server.clearJournal();

    QSignalSpy ended(&config(), &Config::serverLogout);
    fixture->server.pushEvent(1000, QJsonObject{{"duplicated", duplicated}, {"message", "You logged in elsewhere."}},
                              QLatin1String(StandInServer::kFreightTenant));
    QVERIFY(ended.wait(kWaitMs));
    QCOMPARE(ended.first().first().toString(), QStringLiteral("You logged in elsewhere."));
    // The event itself decides this, before logout() is called: true for duplicated leaves the
    // session closed, false leaves it open.
    QCOMPARE(config().sessionOpen(), !duplicated);

    FakeHttpScheduler clock(false);
    QSignalSpy loggedOut(&config(), &Config::loggedOut);
    config().logout();
    // With an open session loggedOut is held back for the 1000 ms delay and one request goes out.
    // With a closed one the signal has already been emitted when logout() returns, so the final
    // count is 1 on both paths.
    if (posts) {
        QCOMPARE(loggedOut.size(), 0);
        QCOMPARE(clock.pendingDelaysFor(&config()), QList<qint64>{1000});
        QTRY_COMPARE_WITH_TIMEOUT(fixture->bodies(QStringLiteral("auth/logout")).size(), 1, kWaitMs);
        while (loggedOut.isEmpty() && clock.fireNext() >= 0) {
        }
    } else {
        QVERIFY(fixture->server.journal(QStringLiteral("auth/logout")).isEmpty());
    }
    QCOMPARE(loggedOut.size(), 1);
}

// Runs the tests with an event loop but no GUI application, which is enough for models, signals
// and network. The .moc file is included because a class with Q_OBJECT defined in a .cpp file
// needs its generated code in the same unit.
QTEST_GUILESS_MAIN(ServerConfigTest)
#include "tst_serverconfig.moc"
