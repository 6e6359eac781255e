// The company preferences model against the stand-in over real HTTP on 127.0.0.1:
// what a new model holds, what a load reads, the change records a save sends and
// how its parts close (the server's configuration event, the wait for it, failed
// requests), this computer's settings, the widget settings and the deletes of
// provider accounts.
#include "../network/networkfixture.h"
#include "core/dashboard/widgetsmanager.h"
#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "core/rights/rightschecker.h"
#include "core/settings/configurationmanager.h"
#include "editmodelwaits.h"
#include "fakehttpscheduler.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/pickers/multicomboboxmodel.h"
#include "gui/models/preferences/preferencesmodel.h"
#include "gui/models/tables/columnsmodel.h"
#include "gui/models/tables/httptablelistmodel.h"
#include "gui/tools/catalogues/editfactory.h"
#include "gui/tools/documents/pngdataurl.h"
#include "gui/tools/documents/printengine.h"
#include "gui/tools/documents/printerprovider.h"
#include "temporaryhome.h"
#include "testwaits.h"

#include <QJsonArray>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <memory>

using Config = ConfigurationManager;

namespace {

// Stands in for the computer's printers, so what the model lists does not depend on the machine
// running the test. The repeated name is deliberate input: Zebra, Office, Zebra must come out as a
// blank row, Zebra and Office.
class FixedPrinters : public PrinterProvider
{
public:
    QStringList printerNames() const override { return {QStringLiteral("Zebra"), QStringLiteral("Office"), QStringLiteral("Zebra")}; }
};

// "name width type" of each column, "hidden" after a hidden one.
QStringList columnsOf(const HttpTableListModel *table)
{
    // Each column becomes one string so that a whole table can be compared at once, order
    // included. A shown column "name" of width 130 and type 0 gives "name 130 0", and a hidden
    // "bankAccount" of width 150 gives "bankAccount 150 0 hidden".
    QStringList out;
    const ColumnsModel *columns = table->columns();
    for (int row = 0; row < columns->rowCount(); ++row) {
        const QModelIndex index = columns->index(row, 0);
        QString text = QStringLiteral("%1 %2 %3")
                           .arg(index.data(ColumnsModel::NameRole).toString())
                           .arg(index.data(ColumnsModel::WidthRole).toInt())
                           .arg(index.data(ColumnsModel::TypeRole).toInt());
        if (index.data(ColumnsModel::HiddenRole).toBool())
            text += QStringLiteral(" hidden");
        out.append(text);
    }
    return out;
}

// Reads two roles from column 0 of every row, in row order. The value stays a QVariant, so a
// caller who does not want to depend on the type the model stored has to convert it, as the group
// template test does with toInt().
QList<QPair<QString, QVariant>> rowsOf(const QAbstractItemModel *list, int textRole, int valueRole)
{
    QList<QPair<QString, QVariant>> rows;
    for (int row = 0; row < list->rowCount(); ++row)
        rows.append({list->index(row, 0).data(textRole).toString(), list->index(row, 0).data(valueRole)});
    return rows;
}

// Keeps the order and any repeats of the records. A record without a key or a name gives an empty
// string instead of being skipped, so a malformed record shows up in the comparison.
QStringList namesOf(const QJsonArray &records)
{
    QStringList names;
    for (const QJsonValue &record : records)
        names.append(record["key"]["name"].toString());
    return names;
}

// Builds a record in the shape appendPreferenceChange() produces: a key made of name and company
// id, and a value. The value is a text here, which lets a test store things such as "abc" for an
// account id. Company 0 holds the settings that are not tied to one company.
QVariantMap change(const char *name, const QString &value, uint companyId)
{
    return {{"key", QVariantMap{{"name", QString::fromLatin1(name)}, {"companyId", companyId}}}, {"value", value}};
}

// Shows the accounting values of another company, as the page does on a pick.
void chooseAccounting(PreferencesModel &model, uint company)
{
    // The company has to be set before the fill, because the fill shows the values of whichever
    // company is chosen at that moment. The setter alone already moves the image paths but does
    // not bring the other company's values.
    model.setAccountingInvoicingCompany(company);
    model.fillCurrentAccountingValues();
}

// The members of one of the two message templates.
struct TemplateTwin
{
    // The order and driver templates behave alike but go by different names, so each test is
    // written once and reaches the members by name through the meta-object. fill, save and builtIn
    // are invokable methods, text and groupId properties, done a signal without arguments. groups
    // and builtInPath are server paths, field is the member of a group's JSON and defaultKey the
    // setting that holds the default text. A misspelt method name shows only at run time, when
    // invokeMethod() returns false.
    const char *fill, *save, *builtIn, *text, *groupId, *done, *groups, *field, *defaultKey, *builtInPath;
};
// The values are matched to the members by position, so a member added or moved in TemplateTwin
// needs the same change in both of these initialisers.
const TemplateTwin kOrderTwin{"fillTemplateOrderGroup", "saveOrderGroupTemplate", "setDefaultOrderGroupTemplate",
                              "templateOrderGroup", "templateOrderGroupId", "templateOrderGroupDone", "order-groups",
                              "orderPickupTemplate", "TemplateOrderPickup", "order-groups/order-message-template"};
const TemplateTwin kDriverTwin{"fillTemplateDriverGroup", "saveDriverGroupTemplate", "setDefaultDriverGroupTemplate",
                               "templateDriverGroup", "templateDriverGroupId", "templateDriverGroupDone",
                               "driver-groups", "settlementMessageTemplate", "TemplateDriverSettlement",
                               "driver-groups/settlement-message-template"};

// Turns the name of an enumerator into its value. QMetaEnum returns -1 for an unknown name and
// nothing here checks for it, so a key must be spelt exactly as in ConfigurationName.
Config::ConfigurationName configName(const char *key)
{
    return Config::ConfigurationName(QMetaEnum::fromType<Config::ConfigurationName>().keyToValue(key));
}

// Builds by hand what the SIGNAL() macro would give: "templateOrderGroupDone" becomes
// "2templateOrderGroupDone()". It fits only signals without arguments. The result is a temporary,
// so callers take constData() inside the very expression that constructs the spy.
QByteArray signalOf(const char *name)
{
    return QByteArray("2") + name + "()";
}

// The exact order in which a save sends the company-wide records. saveSendsEveryChangeInOrder()
// also picks records by position: 1 is CompanyID, 2 a flag, 12 RCCompanyName and 23 ShopMargin. A
// name inserted further up shifts those numbers.
const QStringList kCompanyWideOrder{
    "CompanyName", "CompanyID", "OrderAutoPopulateInvoice", "OrderTimeLocationContinuity", "TrailerNotRequired",
    "DriverNotRequired", "OrderRateConfirmationRequired", "OrderBolPodRequired", "OrderSealNumberRequired",
    "OrderPlanningTruckLocateHide", "OrderPlanningWeekType", "OrderLocationAddressRequired", "RCCompanyName",
    "RCCompanyAddress", "RCCity", "RCState", "RCZip", "RCPhoneNumber", "RCFaxNumber", "RCEmail", "RCInstructions",
    "RCAgreement", "TrailerDropLimitation", "ShopMargin", "ShopTaxRate", "ShopMultipointInspectionRequired",
    "OrderTargetCostPercent", "SettlementsHideYearToDateGross", "SettlementsHideYearToDateNet",
    "SettlementsHideCutoffDate", "SettlementsExpressCodeComments", "UseWireCodes", "UseChargesCodes"};
// Sent after the company-wide records, and only when a staff account saves. An administrator who
// changes the same properties sends none of these.
const QStringList kOperatorOrder{"MapProvider",       "SmartRCProvider",  "LoginEnabled",          "UppercaseFields",
                                 "HideShop",          "EdiTendersEnabled", "RateConfParserEnabled", "SmartReportEnabled"};

} // namespace

class TestPreferencesModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    // Qt Test pairs a slot with the one of the same name ending in _data and runs it once per row,
    // with init() and cleanup() around every row.
    void constructionTables_data();
    void constructionTables();
    void constructionListsAndValues();
    void groupTemplatesFollowTheReply();
    void editorCatalogueMakesIt();
    void comparisonByType_data();
    void comparisonByType();
    void saveSendsEveryChangeInOrder_data();
    void saveSendsEveryChangeInOrder();
    void saveEndsOnTheServersEvent();
    void saveWithoutChangesSendsWidgetsOnly();
    void unrelatedEventBeforeTheAnswerDoesNotCount();
    void missingEventEndsTheSaveWithAnError();
    void failedRequestsGiveTwoLines();
    void localValuesGoToTheIniFile();
    void loadReadsTheConfiguration();
    void loadEndsWhenAManagerFails();
    void badConfigurationEvent();
    void reloadConfigLoadsAfterTheEvent();
    void deletes_data();
    void deletes();
    void failedDeleteReportsAndKeepsTheTable();
    void widgetFill_data();
    void widgetFill();
    void widgetSave_data();
    void widgetSave();
    void widgetFlagWritesAndReloads();
    void companyEditsSurviveSwitches();
    void storedTextsReadAndWriteBack_data();
    void storedTextsReadAndWriteBack();
    void secondCompanyListShowsFreshValues();
    void badCompanyRowsSendNothing();
    void imageEndpointsFollowTheCompany();
    void imagesOfTheChosenCompany();
    void imageDownloadFailures_data();
    void imageDownloadFailures();
    void imageUploads_data();
    void imageUploads();
    void staleImageReplyIsDropped();
    void imageDelete_data();
    void imageDelete();
    void templateShows_data();
    void templateShows();
    void templateSaves_data();
    void templateSaves();
    void templateOddReplies_data();
    void templateOddReplies();

private:
    // A fresh network manager whose server events reach ConfigurationManager, as the program's does.
    void newSession()
    {
        // The old session is destroyed before the new one is built. Assigning the result of
        // make_unique() alone would construct the second session while the first still existed,
        // and for that time two managers would be connected to the one ConfigurationManager.
        session.reset();
        session = std::make_unique<ClientSession>(*server);
        // With a direct connection handleEvents() runs inside the emission, so the configuration
        // has handled an event by the time the signal returns to the manager.
        connect(session->manager(), &HttpManager::newEvent, &Config::instance(), &Config::handleEvents,
                Qt::DirectConnection);
    }
    // Signs in as a new account of the demo company; staff accounts are user 0 to the client.
    bool signInAs(const QString &name, bool staff);
    // Loads a new model; false when the load did not end.
    bool loadModel(PreferencesModel &model);
    // Gives one inner array per request, in journal order. A request whose body is "[]" still
    // counts as an entry, so an empty result means that no request was sent at all since the
    // journal was last cleared.
    QJsonArray bulkBodies() const
    {
        QJsonArray bodies;
        for (const QJsonValue &entry : server->journal("preferences/bulk", "POST"))
            bodies.append(QJsonDocument::fromJson(entry["body"].toString().toUtf8()).array());
        return bodies;
    }

    // Stores preference change records on the stand-in and waits until the
    // configuration has taken them in.
    bool storeOnServer(const QVariantList &changes)
    {
        // The spy exists before the request goes out, so an event that comes back quickly is not
        // missed.
        QSignalSpy reloaded(&Config::instance(), &Config::serverConfigReloaded);
        auto *request = new HttpRequest;
        // Nothing here keeps the pointer after the function returns, so the request is told to
        // delete itself.
        request->setAutoDelete(true);
        request->postBulk(QStringLiteral("preferences"), changes);
        // Waits for the event and not for the answer to the request, since it is the event that
        // brings the new values into ConfigurationManager. Gives false when none arrives within
        // five seconds.
        return reloaded.wait(5000);
    }
    // The groups of a template's kind as the stand-in lists them, by id.
    QJsonArray groupsOf(const char *collection) const
    {
        return server->call("GET", QString::fromLatin1(collection) + "/list?limit=0", {}, callerHeaders)
            .object()["items"].toArray();
    }
    // The per-company records of the one bulk body a save sent: "name/company=value".
    QStringList companyRecordsSent() const
    {
        QStringList out;
        const QJsonArray bodies = bulkBodies();
        for (const QJsonValue &body : bodies) {
            for (const QJsonValue &record : body.toArray()) {
                const qint64 company = record["key"]["companyId"].toInteger();
                // Records of company 0 are left out, so the result shows only what was written for
                // a particular company.
                if (company == 0)
                    continue;
                // A notice "Pay" sent for company 7 reads "InvoiceDirectNotice/7=Pay". A value
                // sent as a number or a flag appears as "<not text>" and fails the comparison,
                // which holds the save to its rule that per-company values are texts. The value is
                // filled in last, so a percent mark inside it cannot be taken for a placeholder.
                out.append(QStringLiteral("%1/%2=%3").arg(record["key"]["name"].toString()).arg(company)
                               .arg(record["value"].isString() ? record["value"].toString() : QStringLiteral("<not text>")));
            }
        }
        return out;
    }

    // The signed-in account's session, for reading the stand-in directly.
    QList<StandInServer::Header> callerHeaders;
    // Members are destroyed in reverse order, so the session goes first, then the server it was
    // built on, and the home last.
    std::unique_ptr<TemporaryHome> home;
    std::unique_ptr<StandInServer> server;
    std::unique_ptr<ClientSession> session;
};

void TestPreferencesModel::initTestCase()
{
    // Runs once before all tests. The server has to be up before prepareClientFor() is given it.
    // If it did not start, the QVERIFY2 reports the server's own error text and Qt Test runs none
    // of the tests.
    home = std::make_unique<TemporaryHome>();
    server = std::make_unique<StandInServer>();
    QVERIFY2(server->isRunning(), qPrintable(server->errorString()));
    prepareClientFor(*server);
    // Made before any session, so the events reach it through newSession() alone.
    Config::instance();
    // Set before any PreferencesModel exists, because a model lists the printers when it is
    // constructed. The provider stays in place for the whole run.
    PrintEngine::instance()->setPrinterProvider(std::make_shared<FixedPrinters>());
}

void TestPreferencesModel::init()
{
    // Runs before every test and every data row. The journal and the scripts are cleared after the
    // sign-in, so the requests of the sign-in do not appear in the counts a test makes. A failed
    // sign-in here skips the test itself.
    server->reset();
    newSession();
    QVERIFY(signInAs("operator", true));
    server->clearJournal();
    server->clearScripts();
}

void TestPreferencesModel::cleanup()
{
    // The user id lives in a singleton and would carry over to the next test. The administrator
    // row of saveSendsEveryChangeInOrder(), for one, leaves it at a value other than 0.
    RightsChecker::instance().setUserId(0);
}

bool TestPreferencesModel::signInAs(const QString &name, bool staff)
{
    const QString email = name + QStringLiteral("@northwind.example");
    server->saveUser({{"email", email}, {"password", server->demoPassword()}, {"firstName", name}, {"staff", staff},
                      {"tenants", QJsonArray{QJsonObject{{"id", StandInServer::kFreightTenant}, {"userType", 4},
                                                         {"rights", QString(128, QLatin1Char('f'))}}}}});
    const QJsonObject granted = server->signIn(email, server->demoPassword(), StandInServer::kFreightTenant);
    // A refused sign-in comes back as an empty object. Leaving here keeps the configuration, the
    // tokens and the headers as they were.
    if (granted.isEmpty())
        return false;
    // The client is brought up from this one reply: tenant name, tokens, configuration and user
    // id. The headers for direct calls come from it as well, so the test and the client act as the
    // same account.
    Config::instance().setServerValue(Config::TenantName, granted.value("tenant").toString());
    session->manager()->setTokens(granted.value("token").toObject());
    callerHeaders = StandInServer::sessionHeaders(granted);
    Config::instance().applyServerConfig(granted.value("config").toArray());
    RightsChecker::instance().setUserId(uint(granted.value("user").toObject().value("id").toInteger()));
    // Many tests wait for events from the server, so signing in counts as done only when the
    // stream that carries them is ready.
    return session->waitForStream();
}

bool TestPreferencesModel::loadModel(PreferencesModel &model)
{
    // loaded may already be emitted inside load(), and QSignalSpy::wait() reports only emissions
    // made after it is called. That is why the spy is made first and the count is looked at before
    // any waiting.
    QSignalSpy loaded(&model, &EditModel::loaded);
    model.load(QStringLiteral("0"));
    return !loaded.isEmpty() || loaded.wait(10000);
}

void TestPreferencesModel::constructionTables_data()
{
    // Each row gives the property that holds the table, the name its column settings are kept
    // under, its path on the server, whether the id column is marked as the default sort, and the
    // columns in the form columnsOf() writes. "provider 110 66" is a column 110 wide of type 66.
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("defaultSort");
    QTest::addColumn<QStringList>("columns");
    // Types: None 0, YesNo 2, Date 4, DateTime 5, FuelCardsProvider 58, EldProvider 66, TollProvider 67,
    // FactoringProvider 68, ApiKeyType 69, ApiServiceType 70, SmtpType 71, EdiUpdateInterval 76,
    // ServiceType 82, QbType 83, LoadBoardProvider 87, ExpressCodeType 91.
    QTest::newRow("API keys") << "apiKeysModel" << "api_keys" << "api-keys" << true
                              << QStringList{"id 50 0", "name 130 0", "type 70 69", "service 80 70", "active 70 2",
                                             "lastUsedDate 90 4"};
    QTest::newRow("ELD") << "eldProvidersModel" << "eld_providers" << "eld-providers" << true
                         << QStringList{"id 50 0", "name 200 0", "provider 110 66", "active 70 2",
                                        "companyName 200 0", "importTrucks 220 2", "importDrivers 220 2"};
    QTest::newRow("QuickBooks") << "qbProvidersModel" << "quickbooks_providers" << "quickbooks-providers" << true
                                << QStringList{"id 50 0", "companyName 200 0", "type 70 83", "bankAccount 150 0 hidden"};
    QTest::newRow("tolls") << "tollProvidersModel" << "toll_providers" << "toll-providers" << true
                           << QStringList{"id 50 0", "name 200 0", "provider 110 67", "active 70 2",
                                          "startDate 110 4", "status 200 0", "lastConnectionDate 160 5"};
    // This is one of the tables whose id column is not marked as the default sort, as are the EDI
    // providers, the express codes and the EDI partnerships. Their sort order is ascending all the
    // same.
    QTest::newRow("factoring") << "factoringProvidersModel" << "factoring_providers" << "factoring-providers" << false
                               << QStringList{"id 50 0", "invoicingCompany 150 0", "provider 110 68",
                                              "email 130 0 hidden", "user 130 0 hidden"};
    QTest::newRow("load boards") << "loadBoardProvidersModel" << "load_boards" << "load-board-providers" << true
                                 << QStringList{"id 50 0", "name 200 0", "provider 150 87",
                                                "customerName 200 0 hidden", "companyName 200 0", "active 70 2"};
    QTest::newRow("fuel cards") << "fuelCardsProvidersModel" << "fuel_card_providers" << "fuel-card-providers" << true
                                << QStringList{"id 50 0", "name 200 0", "provider 110 58", "active 70 2",
                                               "status 200 0", "lastConnectionDate 160 5"};
    QTest::newRow("e-mail") << "emailServiceModel" << "email_smtp_providers" << "email-smtp-providers" << true
                            << QStringList{"id 50 0", "type 100 71", "userName 150 0", "companyName 200 0",
                                           "emailSmtpUsername 150 0", "emailFrom 200 0", "senderDisplayName 200 0",
                                           "emailReplyTo 200 0", "emailSmtpHost 220 0 hidden",
                                           "emailSmtpPort 50 0 hidden", "emailSmtpEncryption 50 2 hidden"};
    QTest::newRow("EDI providers") << "ediProvidersModel" << "edi_providers" << "edi-providers" << false
                                   << QStringList{"id 50 0", "name 200 0", "active 70 2", "companyName 200 0",
                                                  "url 200 0"};
    QTest::newRow("express codes") << "expressCodeProvidersModel" << "express_code_providers"
                                   << "express-code-providers" << false
                                   << QStringList{"id 50 0", "name 200 0", "active 70 2", "companyName 200 0",
                                                  "type 130 91"};
    QTest::newRow("EDI partnerships") << "ediPartnershipsModel" << "edi_partnerships" << "edi-partnerships" << false
                                      << QStringList{"id 50 0", "providerName 200 0", "customerName 200 0",
                                                     "partnershipId 100 0", "updateInterval 100 76 hidden"};
    QTest::newRow("services") << "serviceProvidersModel" << "service_providers" << "service-providers" << true
                              << QStringList{"id 50 0", "active 70 2", "type 110 82", "login 250 0",
                                             "sandbox 90 2"};
}

void TestPreferencesModel::constructionTables()
{
    QFETCH(QString, property);
    QFETCH(QString, key);
    QFETCH(QString, path);
    QFETCH(bool, defaultSort);
    QFETCH(QStringList, columns);
    PreferencesModel model;
    // The table is fetched by property name. A property that does not exist or holds some other
    // object gives null, which the next check catches before the pointer is used.
    auto *table = qobject_cast<HttpTableListModel *>(model.property(property.toLatin1()).value<QObject *>());
    QVERIFY(table);
    // The model is the table's QObject parent and so deletes it. The test must not.
    QCOMPARE(table->parent(), &model);
    QCOMPARE(table->tableName(), key);
    QCOMPARE(table->path(), path);
    QCOMPARE(table->limitCount(), 25);
    QVERIFY(table->columnOptionsKey().contains(key));
    QCOMPARE(columnsOf(table), columns);
    // Column 0 is "id" in every data row, so the default-sort flag is read from there.
    const QModelIndex id = table->columns()->index(0, 0);
    QCOMPARE(table->sortOrder(), Qt::AscendingOrder);
    QCOMPARE(id.data(ColumnsModel::DefaultSortedColumnRole).toBool(), defaultSort);
}

void TestPreferencesModel::constructionListsAndValues()
{
    PreferencesModel model;
    // No load has run, so these are the values the constructor sets. Some flags start as true,
    // which is why loadReadsTheConfiguration() stores a "0" for HideShop and expects it to turn
    // false.
    QCOMPARE(model.mapsProvider(), QStringLiteral("google"));
    QCOMPARE(model.smartRCProvider(), QStringLiteral("v1"));
    QVERIFY(model.loginEnabled() && model.hideShop() && model.invoiceNoticeForFactoring());
    QVERIFY(model.orderPlanningWeekType().isEmpty());
    QVERIFY(!model.ordersWidgetActive() && !model.topTenCustomersWidgetActive());

    using Rows = QList<QPair<QString, QVariant>>;
    const int text = ComboBoxListModel::TextRole;
    const int value = ComboBoxListModel::ValueRole;
    QCOMPARE(rowsOf(model.weekTypeModel(), text, value), (Rows{{"Sun-Sat", "sun-sat"}, {"Mon-Sun", "mon-sun"}}));
    QCOMPARE(rowsOf(model.mapsProviderModel(), text, value),
             (Rows{{"Google Maps", "google"}, {"Trimble Maps (PC*Miler)", "trimble"}}));
    QCOMPARE(rowsOf(model.smartRCProviderModel(), text, value), (Rows{{"V1", "v1"}, {"V2 (Beta)", "v2"}}));
    // The blank row first; a printer listed twice once.
    QCOMPARE(rowsOf(model.shopActivePrinterModel(), text, value),
             (Rows{{" ", QString()}, {"Zebra", "Zebra"}, {"Office", "Office"}}));

    // The rows are not in order of their values: Shop User, 6, stands before Trial, 5. This order
    // matters beyond the display, because checkedValues() and the text sent on a save follow the
    // rows. Checking 5 and 6 is therefore saved as "6,5".
    const Rows widgetRows{{"Coordinator", 1}, {"Safety", 2},  {"Accounting", 3}, {"Administrator", 4},
                          {"Shop User", 6},   {"Trial", 5},   {"Manager", 7},    {"Data Entry", 8}};
    // The seven lists are reached by property name, so the name doubles as the failure message and
    // tells which list was wrong.
    for (const char *list : {"driversEquipmentWidgetModel", "dispatchWidgetModel", "ordersWidgetModel",
                             "quickAccessWidgetModel", "dailyGrossWidgetModel", "topTenRoutesWidgetModel",
                             "topTenCustomersWidgetModel"}) {
        auto *types = qobject_cast<MultiComboBoxModel *>(model.property(list).value<QObject *>());
        QVERIFY2(types, list);
        QCOMPARE(rowsOf(types, MultiComboBoxModel::NameRole, MultiComboBoxModel::ValueRole), widgetRows);
        QVERIFY(types->checkedValues().isEmpty());
    }
}

void TestPreferencesModel::groupTemplatesFollowTheReply()
{
    // Scripted before the model is made, because the constructor itself asks for both group lists;
    // this test never calls load(). The ids come as 5 and then 2, which shows that the rows keep
    // the order of the reply.
    server->script("GET", "order-groups/list*",
                   {QJsonObject{{"status", 200}, {"body", QJsonObject{{"items", QJsonArray{QJsonObject{{"id", 5}, {"name", "North"}},
                                                                                             QJsonObject{{"id", 2}, {"name", "South"}}}}}}}});
    server->script("GET", "driver-groups/list*", {QJsonObject{{"status", 500}}});
    PreferencesModel model;
    // The reply arrives later, so the count is polled. Three rows are the built-in "Default
    // Template" with value 0 and the two groups.
    QTRY_COMPARE(model.templateOrderGroupModel()->rowCount(), 3);
    using Rows = QList<QPair<QString, QVariant>>;
    const Rows rows = rowsOf(model.templateOrderGroupModel(), ComboBoxListModel::TextRole, ComboBoxListModel::ValueRole);
    QCOMPARE(rows.at(0), (QPair<QString, QVariant>{"Default Template", 0}));
    QCOMPARE(rows.at(1).first, QStringLiteral("North"));
    QCOMPARE(rows.at(1).second.toInt(), 5);
    QCOMPARE(rows.at(2).first, QStringLiteral("South"));
    // The driver list has one row before its request as well as after the failure, so checking at
    // once would prove nothing. The test first sees the request in the journal and then gives the
    // failed reply a moment to be handled.
    QTRY_COMPARE(server->journal("driver-groups/list").size(), 1);
    QTest::qWait(50);
    QCOMPARE(model.templateDriverGroupModel()->rowCount(), 1);
}

void TestPreferencesModel::editorCatalogueMakesIt()
{
    // The factory returns a bare pointer that the caller has to delete, hence the unique_ptr.
    std::unique_ptr<EditModel> editor(EditFactory::model(QStringLiteral("config")));
    QVERIFY(qobject_cast<PreferencesModel *>(editor.get()));
    QCOMPARE(editor->viewSource(), QStringLiteral("qrc:///qml/pages/edit/PreferencesPage.qml"));
}

void TestPreferencesModel::comparisonByType_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QVariant>("newValue");
    QTest::addColumn<bool>("sent");
    // Stored values are texts, and the type of the new value decides how they are read. Against a
    // flag, "1" and "yes" both count as true, so writing true sends nothing, while "0" differs and
    // is sent.
    QTest::newRow("flag 1 is true") << "1" << QVariant(true) << false;
    QTest::newRow("flag 0 to true") << "0" << QVariant(true) << true;
    QTest::newRow("flag yes is true") << "yes" << QVariant(true) << false;
    // Against a number the stored text is read as a number: "2.50" equals 2.5 and nothing is sent.
    // In the next row "2.5.1" is no number at all, so it can't equal 2.5 and the change goes out.
    QTest::newRow("2.50 is 2.5") << "2.50" << QVariant(2.5) << false;
    QTest::newRow("2.5.1 is no 2.5") << "2.5.1" << QVariant(2.5) << true;
    QTest::newRow("unsigned 17") << "17" << QVariant(17u) << false;
    QTest::newRow("text exactly") << "Acme" << QVariant(QStringLiteral("Acme")) << false;
    // Texts have to match character for character. A change of case or a trailing space is an edit
    // the user may have meant, so it is sent.
    QTest::newRow("text by case") << "Acme" << QVariant(QStringLiteral("ACME")) << true;
    QTest::newRow("text by a space") << "Acme" << QVariant(QStringLiteral("Acme ")) << true;
}

void TestPreferencesModel::comparisonByType()
{
    QFETCH(QString, stored);
    QFETCH(QVariant, newValue);
    QFETCH(bool, sent);
    // One setting serves all rows, because the comparison goes by the type of the new value and
    // not by the setting. The stored text is put straight into ConfigurationManager, and the
    // function under test is static, so neither a model nor a request is involved.
    Config::instance().setServerValue(Config::RCCity, stored, 0);
    QVariantList changes;
    PreferencesModel::appendPreferenceChange(changes, Config::RCCity, newValue, 0);
    QCOMPARE(changes.size(), sent ? 1 : 0);
    if (sent) {
        // The record carries the new value in its own type: true stays a flag and 2.5 stays a
        // number.
        const QVariantMap record = changes.first().toMap();
        QCOMPARE(record.value("key").toMap().value("name").toString(), QStringLiteral("RCCity"));
        QCOMPARE(record.value("key").toMap().value("companyId").toUInt(), 0u);
        QCOMPARE(record.value("value"), newValue);
    }
    // A text the configuration does not hold is always sent.
    changes.clear();
    PreferencesModel::appendPreferenceChange(changes, Config::ConfigurationName(200), QStringLiteral("x"), 0);
    QVERIFY(changes.isEmpty());
}

void TestPreferencesModel::saveSendsEveryChangeInOrder_data()
{
    QTest::addColumn<bool>("staff");
    QTest::newRow("operator") << true;
    QTest::newRow("administrator") << false;
}

void TestPreferencesModel::saveSendsEveryChangeInOrder()
{
    QFETCH(bool, staff);
    if (!staff) {
        // init() has signed in a staff account already. The administrator row gets a fresh session
        // of its own, and the journal is cleared again after its sign-in.
        newSession();
        QVERIFY(signInAs("admin2", false));
        // The client takes user 0 to be staff. An id of 0 here would make this row repeat the
        // operator row without anyone noticing.
        QVERIFY(RightsChecker::instance().userId() != 0);
        server->clearJournal();
    }
    PreferencesModel model;
    QVERIFY(loadModel(model));
    const QMetaObject *meta = model.metaObject();
    // Every company-wide setting written with a value the demo company does not hold
    // (the per-company values, the group choices and the templates have tests of their own).
    const QByteArrayList companyWideSignals{"dataChanged", "companyNameChanged"};
    // These four properties only choose which company or group is shown. Changing them would
    // switch the page to other values in the middle of the edits.
    const QByteArrayList choices{"shopInvoicingCompany", "bolInvoicingCompany", "templateOrderGroupId",
                                 "templateDriverGroupId"};
    // Starts at propertyOffset(), so only properties declared by PreferencesModel itself are
    // visited and not those it inherits.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        // A property takes part when its notify signal is one of the two company-wide ones. The
        // widget flags are left out, as they travel in the widgets request. A new setting that
        // uses one of these signals is therefore picked up by itself, and its name has to be added
        // to the expected order above.
        if (!property.isWritable() || QByteArray(property.name()).endsWith("WidgetActive")
            || !companyWideSignals.contains(property.notifySignal().name()) || choices.contains(property.name()))
            continue;
        const QVariant current = property.read(&model);
        QVariant changed;
        // The new value is derived from the current one and always differs when compared by its
        // type: a flag is flipped, 2 becomes 3.5, 17 becomes 100017 and "Acme" becomes "Acme-x". A
        // value that came out equal would be dropped from the save and break the list.
        switch (current.typeId()) {
        case QMetaType::Bool: changed = !current.toBool(); break;
        case QMetaType::Double: changed = current.toDouble() + 1.5; break;
        case QMetaType::UInt: changed = current.toUInt() + 100000; break;
        default: changed = current.toString() + QStringLiteral("-x"); break;
        }
        QVERIFY(property.write(&model, changed));
    }
    bool success = false;
    QVERIFY(saveAndWait(model, &success));
    const QJsonArray bodies = bulkBodies();
    QCOMPARE(bodies.size(), 1);
    // Both accounts made the same edits, so the difference in the records comes from the account
    // alone.
    const QStringList expected = staff ? kCompanyWideOrder + kOperatorOrder : kCompanyWideOrder;
    QCOMPARE(namesOf(bodies.at(0).toArray()), expected);
    const QJsonArray records = bodies.at(0).toArray();
    QVERIFY(records.at(2)["value"].isBool());          // flags as booleans
    QVERIFY(records.at(23)["value"].isDouble());       // ShopMargin as a number
    QVERIFY(records.at(12)["value"].isString());       // texts as strings
    QCOMPARE(records.at(1)["key"]["companyId"].toInt(), 0);
    QVERIFY2(success, qPrintable(model.errorText()));
}

void TestPreferencesModel::saveEndsOnTheServersEvent()
{
    PreferencesModel model;
    QVERIFY(loadModel(model));
    // The flag is changed before the margin, yet the records further down are expected as
    // ShopMargin, UseWireCodes. The save follows its own fixed order and not the order of the
    // edits.
    model.setUseWireCodes(!model.useWireCodes());
    model.setShopMargin(2.5);
    QSignalSpy saved(&model, &EditModel::saved);
    QSignalSpy reloaded(&Config::instance(), &Config::serverConfigReloaded);
    model.save();
    QVERIFY(saved.wait(10000));
    QCOMPARE(saved.size(), 1);
    // The first argument of saved tells whether the save succeeded.
    QCOMPARE(saved.first().first().toBool(), true);
    // The save ended with the event, whose values ConfigurationManager holds now.
    QCOMPARE(reloaded.size(), 1);
    QCOMPARE(Config::instance().getValue(Config::UseWireCodes).toBool(), model.useWireCodes());
    QCOMPARE(Config::instance().getValue(Config::ShopMargin).toDouble(), 2.5);
    const QJsonArray records = bulkBodies().at(0).toArray();
    QCOMPARE(namesOf(records), (QStringList{"ShopMargin", "UseWireCodes"}));
    QCOMPARE(records.at(1)["value"], QJsonValue(model.useWireCodes()));
    QCOMPARE(server->journal("widgets/bulk", "POST").size(), 1);
    // Gives a second end of the same save the time to show itself. The answers and the event each
    // arrive on their own, and saved may be emitted only once.
    QTest::qWait(100);
    QCOMPARE(saved.size(), 1);
}

void TestPreferencesModel::saveWithoutChangesSendsWidgetsOnly()
{
    PreferencesModel model;
    QVERIFY(loadModel(model));
    bool success = false;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY2(success, qPrintable(model.errorText()));
    // With nothing changed the preferences request is left out altogether, rather than sent with
    // an empty list. There is then no event to wait for either, and the save still succeeds.
    QVERIFY(bulkBodies().isEmpty());
    const QJsonArray widgets = server->journal("widgets/bulk", "POST");
    QCOMPARE(widgets.size(), 1);
    // The widgets are not compared with what is stored. All seven go out on a save even when none
    // was touched.
    QCOMPARE(QJsonDocument::fromJson(widgets.at(0)["body"].toString().toUtf8()).array().size(), 7);
}

void TestPreferencesModel::unrelatedEventBeforeTheAnswerDoesNotCount()
{
    // The test decides when the model's timers fire, by calling fireNext(). It is in place before
    // the model is made, and without it the test would have to sit through the real wait.
    FakeHttpScheduler scheduler(false);
    PreferencesModel model;
    QVERIFY(loadModel(model));
    model.setUseWireCodes(!model.useWireCodes());
    // The bulk answer comes late; an event of another save arrives meanwhile.
    server->script("POST", "preferences/bulk", {QJsonObject{{"status", 200}, {"delayMs", 600}, {"body", QJsonArray()}}});
    // The order of what follows is the point of the test: the save starts, an event from elsewhere
    // arrives while the answer is still held back for 600 ms, then the answer comes. Only an event
    // after the answer may end the save as a success.
    QSignalSpy saved(&model, &EditModel::saved);
    QSignalSpy reloaded(&Config::instance(), &Config::serverConfigReloaded);
    model.save();
    server->pushEvent(1001, {{"changed", QJsonArray()}}, StandInServer::kFreightTenant);
    QVERIFY(reloaded.wait(5000));
    QTRY_VERIFY_WITH_TIMEOUT(!server->journal("preferences/bulk").isEmpty(), 5000);
    // A pending timer of this length shows that the model has its answer and now waits for the
    // event. Had it counted the earlier event, there would be nothing to wait for.
    QTRY_VERIFY_WITH_TIMEOUT(scheduler.pendingDelaysFor(&model).contains(PreferencesModel::kConfigurationWaitMs), 5000);
    QVERIFY(!saved.wait(500));
    // The scripted answer brings no event of its own: the wait ends the save.
    while (saved.isEmpty() && scheduler.fireNext() >= 0) {
    }
    // The loop above stops as soon as the save ends, or when no timer is left and fireNext() gives
    // a negative number. In the second case this check fails instead of the test hanging.
    QCOMPARE(saved.size(), 1);
    QCOMPARE(saved.first().first().toBool(), false);
}

void TestPreferencesModel::missingEventEndsTheSaveWithAnError()
{
    FakeHttpScheduler scheduler(false);
    PreferencesModel model;
    QVERIFY(loadModel(model));
    const QString storedZip = Config::instance().getStringValue(Config::RCZip);
    // Makes sure the new zip code really is a change. If the configuration already held 60601, no
    // preferences request would be sent and the wait would never begin.
    QVERIFY(storedZip != QLatin1String("60601"));
    model.setRcZip(QStringLiteral("60601"));
    server->script("POST", "preferences/bulk", {QJsonObject{{"status", 200}, {"body", QJsonArray()}}});
    QSignalSpy saved(&model, &EditModel::saved);
    model.save();
    QTRY_VERIFY_WITH_TIMEOUT(scheduler.pendingDelaysFor(&model).contains(PreferencesModel::kConfigurationWaitMs), 5000);
    // Real time passes without effect, because the scheduler holds the timer until it is fired.
    // The save must still be open at this point.
    QTest::qWait(200);
    QVERIFY(saved.isEmpty());
    // Fires the pending timers one after another until the save ends. fireNext() gives a negative
    // number when none is left, so the loop can't run forever.
    while (saved.isEmpty() && scheduler.fireNext() >= 0) {
    }
    QCOMPARE(saved.size(), 1);
    QCOMPARE(saved.first().first().toBool(), false);
    QVERIFY(!model.errorText().isEmpty());
    // One thing went wrong, so the text is one line. Two failed requests give two lines, as the
    // next test shows.
    QVERIFY(!model.errorText().contains('\n'));
    // A late event changes nothing.
    server->pushEvent(1001, {{"changed", QJsonArray()}}, StandInServer::kFreightTenant);
    QTest::qWait(300);
    QCOMPARE(saved.size(), 1);
}

void TestPreferencesModel::failedRequestsGiveTwoLines()
{
    PreferencesModel model;
    QVERIFY(loadModel(model));
    const QString storedZip = Config::instance().getStringValue(Config::RCZip);
    QVERIFY(storedZip != QLatin1String("60601"));
    model.setRcZip(QStringLiteral("60601"));
    server->script("POST", "preferences/bulk", {QJsonObject{{"status", 500}, {"body", QJsonObject{{"message", "Preferences down"}}}}});
    server->script("POST", "widgets/bulk", {QJsonObject{{"status", 500}, {"body", QJsonObject{{"message", "Widgets down"}}}}});
    // Starts as true, the opposite of the expected result, so the check further down can't pass
    // just because nothing was written to it.
    bool success = true;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY(!success);
    // Each failed request adds the server's message as a line of its own. The two answers may come
    // in either order, so the lines are looked for and not compared by position.
    const QStringList lines = model.errorText().split('\n');
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines.contains(QStringLiteral("Preferences down")));
    QVERIFY(lines.contains(QStringLiteral("Widgets down")));
    // The server keeps its values, so the same change goes again next time.
    QCOMPARE(Config::instance().getStringValue(Config::RCZip), storedZip);
}

void TestPreferencesModel::localValuesGoToTheIniFile()
{
    PreferencesModel model;
    QVERIFY(loadModel(model));
    model.setShopActivePrinter(QStringLiteral("Zebra"));
    model.setShopPrinterPaperWidth(3.5);
    model.setShopPrinterPaperHeight(6);
    model.setRcZip(QStringLiteral("60601"));
    // The server's part of the save is made to fail on purpose. The printer settings must reach
    // the file even then, since they don't depend on the server.
    server->script("POST", "preferences/bulk", {QJsonObject{{"status", 500}}});
    bool success = true;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY(!success);
    // Opens the file separately and reads it the way another program would, not through
    // ConfigurationManager. The keys differ from the property names: shopActivePrinter is stored
    // as BarcodePrinter in the group "settings".
    QSettings ini(Config::instance().filePath(), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("settings"));
    QCOMPARE(ini.value(QStringLiteral("BarcodePrinter")).toString(), QStringLiteral("Zebra"));
    QCOMPARE(ini.value(QStringLiteral("BarcodePaperWidth")).toDouble(), 3.5);
    QCOMPARE(ini.value(QStringLiteral("BarcodePaperHeight")).toDouble(), 6.0);
    // Never sent to the server.
    QCOMPARE(namesOf(bulkBodies().at(0).toArray()), QStringList{"RCZip"});
    // A second model starts without the edits, so what it shows after its load was read back from
    // what the first one wrote.
    PreferencesModel again;
    QVERIFY(loadModel(again));
    QCOMPARE(again.shopActivePrinter(), QStringLiteral("Zebra"));
    QCOMPARE(again.shopPrinterPaperWidth(), 3.5);
}

void TestPreferencesModel::loadReadsTheConfiguration()
{
    Config &config = Config::instance();
    // The values are set in ConfigurationManager directly. The load takes them from there, so
    // nothing has to be stored on the server first.
    config.setServerValue(Config::CompanyID, QStringLiteral("0"), 0);
    config.setServerValue(Config::CompanyName, QStringLiteral("Stored Name"), 0);
    config.setServerValue(Config::OrderPlanningWeekType, QStringLiteral("mon-sun"), 0);
    config.setServerValue(Config::RCAgreement, QStringLiteral("Terms"), 0);
    config.setServerValue(Config::HideShop, QStringLiteral("0"), 0);
    // A text that is not a number. The tax rate is expected to read as 0.0 and not as the leading
    // 2.5.
    config.setServerValue(Config::ShopTaxRate, QStringLiteral("2.5.1"), 0);
    PreferencesModel model;
    model.setCompanyId(9);
    QSignalSpy dataChanged(&model, &EditModel::dataChanged);
    QSignalSpy loaded(&model, &EditModel::loaded);
    QVERIFY(loadModel(model));
    // The load waits for several parts, yet announces its end once. loadModel() has a spy of its
    // own, so this one counts every emission since it was made.
    QCOMPARE(loaded.size(), 1);
    QVERIFY(!dataChanged.isEmpty());
    QCOMPARE(model.companyId(), 9u);   // kept while the stored id is 0
    QCOMPARE(model.companyName(), QStringLiteral("Stored Name"));
    QCOMPARE(model.orderPlanningWeekType(), QStringLiteral("mon-sun"));
    QCOMPARE(model.rcAgreement(), QStringLiteral("Terms"));
    QCOMPARE(model.hideShop(), false);
    QCOMPARE(model.shopTaxRate(), 0.0);
    // The name is read with a stored id too.
    config.setServerValue(Config::CompanyID, QStringLiteral("4"), 0);
    config.setServerValue(Config::CompanyName, QStringLiteral("Second Name"), 0);
    // The same model is loaded a second time: an id of 4 now replaces the 9 that was kept while
    // the stored id was 0.
    QVERIFY(loadModel(model));
    QCOMPARE(model.companyId(), 4u);
    QCOMPARE(model.companyName(), QStringLiteral("Second Name"));
}

void TestPreferencesModel::loadEndsWhenAManagerFails()
{
    PreferencesModel model;
    // Two of the sources a load waits for are made to fail. The load must still end, or the page
    // would stay in its loading state; each failure is reported through error instead.
    server->script("GET", "widgets", {QJsonObject{{"status", 500}}});
    server->script("GET", "highlights", {QJsonObject{{"status", 500}}});
    QSignalSpy errors(&model, &EditModel::error);
    QVERIFY(loadModel(model));
    QVERIFY(errors.size() >= 2);
}

void TestPreferencesModel::badConfigurationEvent()
{
    PreferencesModel model;
    QVERIFY(loadModel(model));
    const QString before = model.rcCity();
    QSignalSpy reloaded(&Config::instance(), &Config::serverConfigReloaded);
    // "changed" is a text where a list of records is expected. The event must be taken without
    // harm: ConfigurationManager still announces a reload, and the value on the page stays.
    server->pushEvent(1001, {{"changed", "RCCity"}}, StandInServer::kFreightTenant);
    QVERIFY(reloaded.wait(5000));
    QCOMPARE(model.rcCity(), before);
}

void TestPreferencesModel::reloadConfigLoadsAfterTheEvent()
{
    PreferencesModel model;
    QVERIFY(loadModel(model));
    QSignalSpy loaded(&model, &EditModel::loaded);
    // The request only asks the server to reload. The model loads again when the resulting event
    // has arrived, which is why the test waits for loaded and not for an answer.
    model.reloadConfig();
    QVERIFY(loaded.wait(10000));
    QCOMPARE(server->journal("preferences/reload-config", "POST").size(), 1);

    // Refused: an error and no load.
    QVERIFY(signInAs("admin3", false));
    // Drops the loaded emission of the first half, so the check at the end sees only what the
    // refused request caused.
    loaded.clear();
    QSignalSpy errors(&model, &EditModel::error);
    model.reloadConfig();
    QVERIFY(errors.wait(5000));
    // The error comes first. The pause leaves room for a load that should not follow.
    QTest::qWait(300);
    QVERIFY(loaded.isEmpty());
}

void TestPreferencesModel::deletes_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("table");
    // The first three rows name no record and expect no request at all. An empty id would leave
    // only the path of the collection, and ".." is the parent directory in a URL, so the path
    // would point outside the collection.
    QTest::newRow("empty") << "deleteApiKey" << "" << "" << "";
    QTest::newRow("zero") << "deleteApiKey" << "0" << "" << "";
    QTest::newRow("dot dot") << "deleteApiKey" << ".." << "" << "";
    QTest::newRow("API key 17") << "deleteApiKey" << "17" << "api-keys/17" << "api-keys";
    // The operation is called deleteEdiApiKey, but the path it deletes from is edi-providers, and
    // that is also the table that reloads.
    QTest::newRow("EDI provider") << "deleteEdiApiKey" << "17" << "edi-providers/17" << "edi-providers";
    QTest::newRow("load board") << "deleteLoadBoard" << "17" << "load-board-providers/17" << "load-board-providers";
    QTest::newRow("service provider") << "deleteServiceProvider" << "3" << "service-providers/3" << "service-providers";
}

void TestPreferencesModel::deletes()
{
    QFETCH(QString, operation);
    QFETCH(QString, id);
    QFETCH(QString, path);
    QFETCH(QString, table);
    PreferencesModel model;
    server->script("DELETE", "*", {QJsonObject{{"status", 204}}}, true);
    server->clearJournal();
    QVERIFY(QMetaObject::invokeMethod(&model, operation.toLatin1().constData(), Q_ARG(QString, id)));
    // An empty path in the row means that nothing may be sent. The short wait is needed because a
    // request would reach the journal only after the event loop has run.
    if (path.isEmpty()) {
        QTest::qWait(200);
        QVERIFY(server->journal(QString(), "DELETE").isEmpty());
        return;
    }
    QTRY_COMPARE(server->journal(path, "DELETE").size(), 1);
    QTRY_COMPARE(server->journal(table + "/list", "GET").size(), 1);
    // The pause lets reloads of other tables turn up in the journal if there are any. The check
    // below allows the group lists, because the constructor asks for them and those requests may
    // arrive after the journal was cleared.
    QTest::qWait(100);
    // Only that table reloads.
    for (const QJsonValue &entry : server->journal("/list", "GET"))
        QVERIFY(entry["path"].toString().contains(table + "/list") || entry["path"].toString().contains("-groups/list"));
}

void TestPreferencesModel::failedDeleteReportsAndKeepsTheTable()
{
    PreferencesModel model;
    server->script("DELETE", "api-keys/17", {QJsonObject{{"status", 409}, {"body", QJsonObject{{"message", "In use"}}}}});
    QSignalSpy errors(&model, &EditModel::error);
    model.deleteApiKey(QStringLiteral("17"));
    QVERIFY(errors.wait(5000));
    // The user gets the server's own message, once.
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.first().first().toString(), QStringLiteral("In use"));
    QTest::qWait(100);
    // The record still exists after a refused delete, so the table has nothing new to show and is
    // not fetched again.
    QVERIFY(server->journal("api-keys/list").isEmpty());
}

void TestPreferencesModel::widgetFill_data()
{
    QTest::addColumn<QJsonArray>("config");
    QTest::addColumn<QVariantList>("ordersTypes");
    QTest::addColumn<bool>("ordersActive");
    QTest::addColumn<QVariantList>("routesTypes");
    QTest::addColumn<bool>("routesActive");
    const QJsonObject orders{{"name", "Orders"}, {"active", true}, {"userTypes", "3,4"}};
    QTest::newRow("no top lines") << QJsonArray{orders} << QVariantList{3, 4} << true << QVariantList{} << false;
    // The stored text "5,6,1" comes back as 1, 6, 5. The checked values follow the rows of the
    // list, where Coordinator stands first, Shop User next and Trial after it.
    QTest::newRow("stored order kept by rows") << QJsonArray{QJsonObject{{"name", "Orders"}, {"active", false}, {"userTypes", "5,6,1"}}}
                                               << QVariantList{1, 6, 5} << false << QVariantList{} << false;
    // An empty text checks no user type, and the widget can still be active. The two settings are
    // independent of each other.
    QTest::newRow("both") << QJsonArray{orders, QJsonObject{{"name", "TopTenRoutes"}, {"active", true}, {"userTypes", ""}}}
                          << QVariantList{3, 4} << true << QVariantList{} << true;
}

void TestPreferencesModel::widgetFill()
{
    QFETCH(QJsonArray, config);
    QFETCH(QVariantList, ordersTypes);
    QFETCH(bool, ordersActive);
    QFETCH(QVariantList, routesTypes);
    QFETCH(bool, routesActive);
    PreferencesModel model;
    QVERIFY(loadModel(model));
    QSignalSpy loaded(&model, &EditModel::loaded);
    QSignalSpy dataChanged(&model, &EditModel::dataChanged);
    server->script("GET", "widgets", {QJsonObject{{"status", 200}, {"body", config}}});
    QSignalSpy managerLoaded(WidgetsManager::instance(), &WidgetsManager::loaded);
    // The manager is loaded on its own, without model.load(). The model has to follow the
    // manager's signal and refill its lists and flags.
    WidgetsManager::instance()->load();
    QVERIFY(managerLoaded.wait(5000));
    QCOMPARE(model.ordersWidgetModel()->checkedValues(), ordersTypes);
    QCOMPARE(model.ordersWidgetActive(), ordersActive);
    QCOMPARE(model.topTenRoutesWidgetModel()->checkedValues(), routesTypes);
    QCOMPARE(model.topTenRoutesWidgetActive(), routesActive);
    // The reply does not mention this widget. A widget missing from the reply counts as not active
    // and doesn't keep an earlier state.
    QVERIFY(!model.dispatchWidgetActive());
    // A fill after the load: neither loaded nor dataChanged.
    QVERIFY(loaded.isEmpty());
    QVERIFY(dataChanged.isEmpty());
}

void TestPreferencesModel::widgetSave_data()
{
    QTest::addColumn<QVariantList>("checked");
    QTest::addColumn<bool>("active");
    QTest::addColumn<QString>("userTypes");
    // An active widget without any user type sends an empty text, and the member is still present
    // in the record.
    QTest::newRow("none, active") << QVariantList{} << true << "";
    QTest::newRow("trial and shop user") << QVariantList{5, 6} << false << "6,5";
    // Checked as 4 and then 3 but sent as "3,4", because the text is put together in row order and
    // not in the order of checking.
    QTest::newRow("accounting and administrator") << QVariantList{4, 3} << true << "3,4";
}

void TestPreferencesModel::widgetSave()
{
    QFETCH(QVariantList, checked);
    QFETCH(bool, active);
    QFETCH(QString, userTypes);
    PreferencesModel model;
    QVERIFY(loadModel(model));
    model.dispatchWidgetModel()->setCheckedValues(checked);
    model.setDispatchWidgetActive(active);
    bool success = false;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY2(success, qPrintable(model.errorText()));
    const QJsonArray bodies = server->journal("widgets/bulk", "POST");
    QCOMPARE(bodies.size(), 1);
    const QJsonArray widgets = QJsonDocument::fromJson(bodies.at(0)["body"].toString().toUtf8()).array();
    QStringList names;
    for (const QJsonValue &widget : widgets)
        names.append(widget["name"].toString());
    // The widgets are sent in this fixed order, which is why the Dispatch record can be taken from
    // position 1 below.
    QCOMPARE(names, (QStringList{"DriversAndEquipment", "Dispatch", "Orders", "QuickAccess", "DailyGross",
                                 "TopTenRoutes", "TopTenCustomers"}));
    // The whole object is compared, so a missing member fails the test and so does an extra one.
    QCOMPARE(widgets.at(1).toObject(),
             (QJsonObject{{"name", "Dispatch"}, {"active", active}, {"userTypes", userTypes}}));
}

void TestPreferencesModel::widgetFlagWritesAndReloads()
{
    PreferencesModel model;
    QSignalSpy dataChanged(&model, &EditModel::dataChanged);
    // The flag is false in a new model, so writing false again changes nothing and emits nothing.
    // Writing true after that emits exactly once.
    model.setOrdersWidgetActive(false);
    QVERIFY(dataChanged.isEmpty());
    model.setOrdersWidgetActive(true);
    QCOMPARE(dataChanged.size(), 1);
    dataChanged.clear();
    // NaN is not equal to itself, so a setter that compares old and new sees a change every time,
    // and the second NaN emits just like the first. This pins down a plain comparison without
    // special handling.
    model.setShopMargin(std::nan(""));
    model.setShopMargin(std::nan(""));
    QCOMPARE(dataChanged.size(), 2);
}

void TestPreferencesModel::companyEditsSurviveSwitches()
{
    PreferencesModel model;
    QSignalSpy saveEnabled(&model, &EditModel::saveEnabled);
    QVERIFY(loadModel(model));
    // The keys of the map are the company ids. The checks below rely on the first one being the
    // main company and on there being exactly two.
    const QList<uint> companies = model.accountingValuesByCompany().keys();
    QCOMPARE(companies.size(), 2);
    const uint a = companies.at(0);
    const uint b = companies.at(1);
    // The main company is chosen in every group.
    QCOMPARE(model.accountingInvoicingCompany(), a);
    QCOMPARE(model.shopInvoicingCompany(), a);
    QCOMPARE(model.bolInvoicingCompany(), a);
    const QString noticeOfA = Config::instance().getStringValue(Config::InvoiceDirectNotice, a);
    const QString noticeOfB = Config::instance().getStringValue(Config::InvoiceDirectNotice, b);
    // Precondition for the rest. With equal notices the test could not tell a switch of company
    // from no switch at all.
    QVERIFY(!noticeOfA.isEmpty() && noticeOfA != noticeOfB);
    QCOMPARE(model.invoiceDirectNotice(), noticeOfA);
    QVERIFY(saveEnabled.contains(QVariantList{false}));
    saveEnabled.clear();

    model.setInvoiceDirectNotice(QStringLiteral("Pay A directly"));
    // Account 0 means that no account is chosen and is written as an empty text. The expected
    // record therefore ends in "=" with nothing after it.
    model.setShopPartsIncomeAccountId(0);
    // Switching must put the edits of the first company aside, not lose them and not carry them
    // over. The notice shown now is the stored one of the second company.
    chooseAccounting(model, b);
    QCOMPARE(model.invoiceDirectNotice(), noticeOfB);
    QSignalSpy directFlag(&model, &PreferencesModel::invoiceNoticeForDirectChanged);
    const bool flagOfB = model.invoiceNoticeForDirect();
    // The flag is inverted from whatever the demo data holds, so this is a real change. If it was
    // true, the record sent for it is "0", otherwise "1".
    model.setInvoiceNoticeForDirect(!flagOfB);
    QCOMPARE(directFlag.size(), 1);
    chooseAccounting(model, a);
    QCOMPARE(model.invoiceDirectNotice(), QStringLiteral("Pay A directly"));
    chooseAccounting(model, b);
    QCOMPARE(model.invoiceNoticeForDirect(), !flagOfB);
    // Switching keeps the page dirty: the edits are still to be saved.
    QVERIFY(!saveEnabled.contains(QVariantList{false}));

    bool success = false;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY2(success, qPrintable(model.errorText()));
    // Shop, bill of lading, accounting; companies in ascending order; every value a text.
    QCOMPARE(companyRecordsSent(),
             (QStringList{QStringLiteral("ShopPartsIncomeAccount/%1=").arg(a),
                          QStringLiteral("InvoiceDirectNotice/%1=Pay A directly").arg(a),
                          QStringLiteral("InvoiceNoticeForDirect/%1=%2").arg(b).arg(flagOfB ? 0 : 1)}));
    // The stand-in holds each value under its company.
    QCOMPARE(Config::instance().getStringValue(Config::InvoiceDirectNotice, a), QStringLiteral("Pay A directly"));
    // The first company's notice was edited and the second one's was not, so the second must be
    // exactly what it was before the save.
    QCOMPARE(Config::instance().getStringValue(Config::InvoiceDirectNotice, b), noticeOfB);
    QCOMPARE(Config::instance().getStringValue(Config::ShopPartsIncomeAccount, a), QString());
    // After the save the next accounting fill starts the page clean again.
    chooseAccounting(model, a);
    QVERIFY(saveEnabled.contains(QVariantList{false}));
}

void TestPreferencesModel::storedTextsReadAndWriteBack_data()
{
    // The last column tells what the save may send: "-" stands for no record at all, an empty text
    // for a record whose value is empty. "ofTheCompany" decides whether the text is stored for the
    // main company or for company 0.
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("ofTheCompany");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("shown");
    QTest::addColumn<QString>("sent");
    QTest::newRow("flag 1") << QByteArray("InvoiceNoticeForFactoring") << "1" << true
                            << QByteArray("invoiceNoticeForFactoring") << QVariant(true) << "-";
    // A check box the user did not touch writes nothing back, however its flag is stored.
    QTest::newRow("flag true reads false") << QByteArray("InvoiceNoticeForFactoring") << "true" << true
                                           << QByteArray("invoiceNoticeForFactoring") << QVariant(false) << "-";
    // The flag is stored for company 0 and shown for the main company. Showing it must not create
    // a record for the main company.
    QTest::newRow("flag true of company 0") << QByteArray("SettlementsIncludeDelivered") << "true" << false
                                            << QByteArray("settlementsIncludeDeliveredOrders") << QVariant(false) << "-";
    // Flags are not all read alike. This one takes "2" as true, while the flags in the rows above
    // show "true" as not set.
    QTest::newRow("plain flag 2") << QByteArray("SettlementsHideRate") << "2" << true
                                  << QByteArray("settlementsHideRate") << QVariant(true) << "-";
    QTest::newRow("account id") << QByteArray("ShopPartsAssetAccount") << "17" << true
                                << QByteArray("shopPartsAssetAccountId") << QVariant(17u) << "-";
    // The stored empty text and the shown 0 mean the same, so the save finds no difference and
    // sends nothing.
    QTest::newRow("account id 0 as empty") << QByteArray("ShopPartsAssetAccount") << "" << true
                                           << QByteArray("shopPartsAssetAccountId") << QVariant(0u) << "-";
    // "abc" can't be an account id and is shown as 0. Writing 0 back gives an empty text, which
    // differs from "abc", so this row does send a record although the user touched nothing.
    QTest::newRow("account id not a number") << QByteArray("ShopPartsAssetAccount") << "abc" << true
                                             << QByteArray("shopPartsAssetAccountId") << QVariant(0u) << "";
    // The main company has no text of its own here, so the one of company 0 is shown. It stays
    // with company 0 and is not copied to the company on a save.
    QTest::newRow("text of company 0") << QByteArray("DirectBillingProviderSubject") << "Invoice <InvNumber>" << false
                                       << QByteArray("directBillingProviderSubject")
                                       << QVariant(QStringLiteral("Invoice <InvNumber>")) << "-";
    QTest::newRow("flag of company 0") << QByteArray("SettlementsShowArpm") << "1" << false
                                       << QByteArray("settlementsShowArpm") << QVariant(true) << "-";
}

void TestPreferencesModel::storedTextsReadAndWriteBack()
{
    QFETCH(QByteArray, key);
    QFETCH(QString, stored);
    QFETCH(bool, ofTheCompany);
    QFETCH(QByteArray, property);
    QFETCH(QVariant, shown);
    QFETCH(QString, sent);
    const uint main = Config::instance().getValue(Config::CompanyID, 0).toUInt();
    QVERIFY(storeOnServer({change(key.constData(), stored, ofTheCompany ? main : 0)}));
    // Storing the value was itself a preferences request. Without this it would be counted among
    // the records of the save.
    server->clearJournal();
    PreferencesModel model;
    QVERIFY(loadModel(model));
    QCOMPARE(model.property(property.constData()), shown);
    bool success = false;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY2(success, qPrintable(model.errorText()));
    const QStringList expected;
    // For an empty "sent" the expected record is the key and the company followed by "=" and
    // nothing else.
    QCOMPARE(companyRecordsSent(), sent == "-" ? QStringList()
                                               : QStringList{QStringLiteral("%1/%2=%3").arg(key).arg(main).arg(sent)});
}

void TestPreferencesModel::secondCompanyListShowsFreshValues()
{
    PreferencesModel model;
    QVERIFY(loadModel(model));
    const QList<uint> companies = model.accountingValuesByCompany().keys();
    QCOMPARE(companies.size(), 2);
    // The second company is chosen in two groups, so the test also shows that the choice outlasts
    // the next load.
    chooseAccounting(model, companies.at(1));
    model.setBolInvoicingCompany(companies.at(1));
    model.fillCurrentBolValues();
    // Another administrator changes both companies meanwhile.
    QVERIFY(storeOnServer({change("InvoiceDirectNotice", "Fresh A", companies.at(0)),
                           change("InvoiceDirectNotice", "Fresh B", companies.at(1)),
                           change("BolMailingCity", "Fresh City", companies.at(1))}));
    // Removes the request that played the other administrator, so that the check at the end sees
    // only what this model sends.
    server->clearJournal();
    // The same model loads again with values it already remembers per company. These must be
    // replaced for both companies: the one on show and the one the test switches to next. A
    // remembered old text would be taken for an edit and overwrite the other administrator's work.
    QVERIFY(loadModel(model));
    QCOMPARE(model.invoiceDirectNotice(), QStringLiteral("Fresh B"));
    QCOMPARE(model.bolCity(), QStringLiteral("Fresh City"));
    chooseAccounting(model, companies.at(0));
    QCOMPARE(model.invoiceDirectNotice(), QStringLiteral("Fresh A"));
    bool success = false;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY2(success, qPrintable(model.errorText()));
    // Nothing stale goes back.
    QVERIFY(bulkBodies().isEmpty());
}

void TestPreferencesModel::badCompanyRowsSendNothing()
{
    const uint main = Config::instance().getValue(Config::CompanyID, 0).toUInt();
    // The rows are an id that is no number, a row without an id, an id of 0, and one usable
    // company. The main company is missing on purpose. The sum is made in 64 bits, so adding 1
    // can't wrap around.
    server->script("GET", "companies/list",
                   {QJsonObject{{"status", 200},
                                {"body", QJsonObject{{"items", QJsonArray{QJsonObject{{"id", "abc"}}, QJsonObject{},
                                                                          QJsonObject{{"id", 0}},
                                                                          QJsonObject{{"id", qint64(main) + 1}}}}}}}});
    PreferencesModel model;
    QVERIFY(loadModel(model));
    // The main company stays the choice although the list missed it, and shows what it holds.
    QCOMPARE(model.accountingInvoicingCompany(), main);
    QCOMPARE(model.invoiceDirectNotice(), Config::instance().getStringValue(Config::InvoiceDirectNotice, main));
    // Company 0 would stand for the settings shared by all companies. Taking it in as a company
    // would let edits of one company land there.
    QVERIFY(!model.accountingValuesByCompany().contains(0));
    bool success = false;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY2(success, qPrintable(model.errorText()));
    QVERIFY(bulkBodies().isEmpty());
}

void TestPreferencesModel::imageEndpointsFollowTheCompany()
{
    PreferencesModel model;
    using P = PreferencesModel;
    // Without a load no company is chosen yet, so the path is built with company 0.
    QCOMPARE(model.getConfigImageEndpoint(P::CompanyLogo), QStringLiteral("companies/0/config-files/company-logo"));
    QSignalSpy accounting(&model, &PreferencesModel::accountingValuesChanged);
    model.fillCurrentAccountingValues();
    // Setting the company is enough to move all image paths. No fill is needed in between.
    model.setAccountingInvoicingCompany(17);
    QCOMPARE(model.getConfigImageEndpoint(P::CompanyLogo), QStringLiteral("companies/17/config-files/company-logo"));
    QCOMPARE(model.getConfigImageEndpoint(P::InvoiceFactoringImage),
             QStringLiteral("companies/17/config-files/invoice-logo"));
    QCOMPARE(model.getConfigImageEndpoint(P::InvoiceDirectImage),
             QStringLiteral("companies/17/config-files/direct-invoice-logo"));
    model.setAccountingInvoicingCompany(18);
    QCOMPARE(model.configImageEndpoints().value(P::InvoiceDirectImage),
             QStringLiteral("companies/18/config-files/direct-invoice-logo"));
    // 7 is not one of the known kinds of image. The path is then empty, and callers have to treat
    // that as nothing to send.
    QCOMPARE(model.getConfigImageEndpoint(P::ConfigFile(7)), QString());
    // A kind without a path sends nothing anywhere.
    model.deleteConfigImage(P::ConfigFile(7));
    // The program's own file certainly exists, so a missing file can't be the reason why nothing
    // is sent.
    model.addConfigImage(P::ConfigFile(7), QCoreApplication::applicationFilePath());
    QTest::qWait(100);
    QVERIFY(server->journal("config-files").isEmpty());
    QVERIFY(server->journal(QString(), "DELETE").isEmpty());
    QVERIFY(server->journal(QString(), "POST").isEmpty());
    QVERIFY(accounting.isEmpty());
}

void TestPreferencesModel::imagesOfTheChosenCompany()
{
    PreferencesModel model;
    QSignalSpy errors(&model, &EditModel::error);
    // Made before the load, because the load itself starts the downloads and the logo may arrive
    // before loaded does.
    QSignalSpy logo(&model, &PreferencesModel::invoiceCompanyLogoChanged);
    QVERIFY(loadModel(model));
    QVERIFY(!logo.isEmpty() || logo.wait(5000));
    // The company has neither notice image: none shown and nothing reported.
    QTRY_COMPARE(server->journal("config-files").size(), 3);
    const QString company = QString::number(model.accountingInvoicingCompany());
    const StandInServer::Reply stored = server->call("GET", "companies/" + company + "/config-files/company-logo", {},
                                                     callerHeaders);
    QCOMPARE(stored.status, 200);
    QCOMPARE(model.invoiceCompanyLogo().toLatin1(), toPngDataUrl(stored.body));
    QVERIFY(model.invoiceCompanyLogo().startsWith(QLatin1String("data:image/png;base64,")));
    QSignalSpy shown(&model, &PreferencesModel::showLogo);
    // viewFile() answers at once from the bytes already downloaded. The signal gives the raw
    // image, whereas the property holds it as a data URL for display.
    model.viewFile(PreferencesModel::CompanyLogo);
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().at(0).toByteArray(), stored.body);
    QCOMPARE(shown.first().at(1).toString(), QStringLiteral("northwind-logo.png"));
    QTest::qWait(100);
    QVERIFY(model.invoiceFactoringImage().isEmpty());
    QVERIFY(model.invoiceDirectImage().isEmpty());
    model.viewFile(PreferencesModel::InvoiceDirectImage);
    // The count is still 1 from the logo: an image the company does not have opens nothing.
    QCOMPARE(shown.size(), 1);
    QVERIFY(errors.isEmpty());
}

void TestPreferencesModel::imageDownloadFailures_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("reported");
    QTest::newRow("404 is no image") << 404 << false;
    QTest::newRow("500 is reported") << 500 << true;
}

void TestPreferencesModel::imageDownloadFailures()
{
    QFETCH(int, status);
    QFETCH(bool, reported);
    PreferencesModel model;
    QVERIFY(loadModel(model));
    // The picture has to be there first. Only then is the empty one later on a change that the
    // failed download caused.
    QTRY_VERIFY(!model.invoiceCompanyLogo().isEmpty());
    const QString path = model.getConfigImageEndpoint(PreferencesModel::CompanyLogo);
    server->script("GET", path, {QJsonObject{{"status", status}, {"body", QJsonObject{{"message", "Logo store down"}}}}});
    QSignalSpy errors(&model, &EditModel::error);
    QSignalSpy logo(&model, &PreferencesModel::invoiceCompanyLogoChanged);
    // A fill of the same company downloads its images again, which brings the scripted answer into
    // play.
    model.fillCurrentAccountingValues();
    QVERIFY(logo.wait(5000));
    QVERIFY(model.invoiceCompanyLogo().isEmpty());
    // The file name goes together with the picture, whichever of the two failures it was.
    QVERIFY(model.configImageFileNames().value(PreferencesModel::CompanyLogo).isEmpty());
    QTest::qWait(100);
    QCOMPARE(errors.size(), reported ? 1 : 0);
    if (reported)
        QCOMPARE(errors.first().first().toString(), QStringLiteral("Logo store down"));
}

void TestPreferencesModel::imageUploads_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<bool>("shown");
    // The eight bytes are the PNG signature. With 51,192 bytes after it the file has 51,200 bytes,
    // exactly 50 times 1,024, and is accepted. One byte more is refused before anything is sent.
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    QTest::newRow("51,200 bytes") << png + QByteArray(51192, 'p') << true << "" << true << true;
    QTest::newRow("51,201 bytes") << png + QByteArray(51193, 'p') << true << "File size must be less than 50 Kb!"
                                  << false << false;
    QTest::newRow("cannot be opened") << QByteArray() << false << "Can not open file!" << false << false;
    // "*" in the error column stands for any text that is not empty, because the message comes
    // from the server here. These files pass the checks of the client and are turned down by the
    // server.
    QTest::newRow("0-byte PNG") << QByteArray() << true << "*" << true << false;
    // The length is given because the data contains zero bytes; without it the array would end at
    // the first one.
    QTest::newRow("JPEG named .png") << QByteArray("\xff\xd8\xff\xe0\x00\x10JFIF\x00", 11) << true << "*" << true
                                     << false;
}

void TestPreferencesModel::imageUploads()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, exists);
    QFETCH(QString, error);
    QFETCH(bool, sent);
    QFETCH(bool, shown);
    PreferencesModel model;
    QVERIFY(loadModel(model));
    QTRY_VERIFY(!model.invoiceCompanyLogo().isEmpty());
    const QString before = model.invoiceCompanyLogo();
    QTemporaryDir folder;
    // The space is there on purpose: the name must reach the upload's header in quotes and whole.
    const QString fileName = folder.filePath(QStringLiteral("new logo.png"));
    // The block ends the life of the QFile, which flushes and closes it. The model then reads a
    // complete file. In the row without a file the name points to nothing.
    if (exists) {
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    server->clearJournal();
    QSignalSpy errors(&model, &EditModel::error);
    QSignalSpy logo(&model, &PreferencesModel::invoiceCompanyLogoChanged);
    model.addConfigImage(PreferencesModel::CompanyLogo, fileName);
    // The size and the opening are checked inside addConfigImage() itself, so the error is there
    // without waiting. The picture on show is untouched, since the server still has it.
    if (!sent) {
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.first().first().toString(), error);
        QTest::qWait(100);
        QVERIFY(server->journal("config-files").isEmpty());
        QCOMPARE(model.invoiceCompanyLogo(), before);
        return;
    }
    QVERIFY(logo.wait(5000));
    const QJsonArray posts = server->journal("config-files/company-logo", "POST");
    QCOMPARE(posts.size(), 1);
    // An upload holds arbitrary bytes, so the body is taken from the Base64 copy in the journal.
    const QByteArray body = QByteArray::fromBase64(posts.first()["bodyBase64"].toString().toLatin1());
    QVERIFY2(body.contains("name=\"file\"; filename=\"new logo.png\""), body.left(300).constData());
    if (!shown) {
        // A refused upload leaves no picture that the server does not hold.
        QVERIFY(model.invoiceCompanyLogo().isEmpty());
        // The picture is cleared before the error is necessarily there, so the error is waited
        // for.
        QTRY_COMPARE(errors.size(), 1);
        QVERIFY(!errors.first().first().toString().isEmpty());
        return;
    }
    QCOMPARE(model.invoiceCompanyLogo().toLatin1(), toPngDataUrl(content));
    QSignalSpy shownLogo(&model, &PreferencesModel::showLogo);
    model.viewFile(PreferencesModel::CompanyLogo);
    QCOMPARE(shownLogo.size(), 1);
    QCOMPARE(shownLogo.first().at(0).toByteArray(), content);
    QCOMPARE(shownLogo.first().at(1).toString(), QStringLiteral("new logo.png"));
    // What was sent is shown: it is not downloaded again.
    QTest::qWait(100);
    QVERIFY(server->journal("config-files", "GET").isEmpty());
    QVERIFY(errors.isEmpty());
}

void TestPreferencesModel::staleImageReplyIsDropped()
{
    PreferencesModel model;
    QVERIFY(loadModel(model));
    QTRY_VERIFY(!model.invoiceCompanyLogo().isEmpty());
    const QList<uint> companies = model.accountingValuesByCompany().keys();
    // Read while the first company is still chosen. After the switch the same call would give the
    // path of the other company.
    const QString slowLogo = model.getConfigImageEndpoint(PreferencesModel::CompanyLogo);
    server->script("GET", slowLogo, {QJsonObject{{"pass", true}, {"delayMs", 400}}});
    server->clearJournal();
    QSignalSpy logo(&model, &PreferencesModel::invoiceCompanyLogoChanged);
    model.fillCurrentAccountingValues();
    // The user picks the other company before the logo comes; that one has none.
    chooseAccounting(model, companies.at(1));
    // This change belongs to the second company, whose request is answered without delay and has
    // no logo.
    QVERIFY(logo.wait(5000));
    QVERIFY(model.invoiceCompanyLogo().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(!server->journal(slowLogo, "GET").isEmpty(), 5000);
    QTest::qWait(200);
    QVERIFY(model.invoiceCompanyLogo().isEmpty());
    // Exactly one change: the late logo was dropped without a signal and never appeared under the
    // wrong company.
    QCOMPARE(logo.size(), 1);
}

void TestPreferencesModel::imageDelete_data()
{
    QTest::addColumn<int>("status");
    QTest::newRow("deleted") << 204;
    QTest::newRow("refused") << 500;
}

void TestPreferencesModel::imageDelete()
{
    QFETCH(int, status);
    PreferencesModel model;
    QVERIFY(loadModel(model));
    QTRY_VERIFY(!model.invoiceCompanyLogo().isEmpty());
    const QString path = model.getConfigImageEndpoint(PreferencesModel::CompanyLogo);
    if (status != 204)
        server->script("DELETE", path, {QJsonObject{{"status", status}, {"body", QJsonObject{{"message", "Busy"}}}}});
    QSignalSpy errors(&model, &EditModel::error);
    QSignalSpy logo(&model, &PreferencesModel::invoiceCompanyLogoChanged);
    model.deleteConfigImage(PreferencesModel::CompanyLogo);
    QSignalSpy shown(&model, &PreferencesModel::showLogo);
    if (status != 204) {
        QVERIFY(errors.wait(5000));
        QCOMPARE(errors.first().first().toString(), QStringLiteral("Busy"));
        // A refused delete leaves the image on the server, so the page goes on showing it.
        QVERIFY(!model.invoiceCompanyLogo().isEmpty());
        return;
    }
    QVERIFY(logo.wait(5000));
    QVERIFY(model.invoiceCompanyLogo().isEmpty());
    // The name stays, but there is nothing to view.
    QCOMPARE(model.configImageFileNames().value(PreferencesModel::CompanyLogo), QStringLiteral("northwind-logo.png"));
    model.viewFile(PreferencesModel::CompanyLogo);
    QVERIFY(shown.isEmpty());
    QCOMPARE(server->call("GET", path, {}, callerHeaders).status, 404);
}

void TestPreferencesModel::templateShows_data()
{
    QTest::addColumn<bool>("order");
    QTest::addColumn<QString>("group");
    for (bool order : {true, false}) {
        const char *twin = order ? "order" : "driver";
        // Three cases for each kind of template: the default of the company, a group with a text
        // of its own, and a group that has none.
        QTest::addRow("%s, company default", twin) << order << "default";
        QTest::addRow("%s, group's own", twin) << order << "own";
        QTest::addRow("%s, group without one", twin) << order << "none";
    }
}

void TestPreferencesModel::templateShows()
{
    QFETCH(bool, order);
    QFETCH(QString, group);
    const TemplateTwin &twin = order ? kOrderTwin : kDriverTwin;
    QVERIFY(storeOnServer({change(twin.defaultKey, "Default text", 0)}));
    const QJsonArray groups = groupsOf(twin.groups);
    QVERIFY(!groups.isEmpty());
    // Group 0 stands for the company default, the first row of the group list.
    qint64 groupId = 0;
    QString expected = QStringLiteral("Default text");
    if (group == "own") {
        groupId = groups.first()["id"].toInteger();
        expected = groups.first()[twin.field].toString();
        QVERIFY(!expected.isEmpty());
    } else if (group == "none") {
        // A new group is made without the template member. The text is then expected to be empty;
        // the default is not shown in its place, as that would hide that the group has none.
        const StandInServer::Reply made =
            server->callJson("POST", QString::fromLatin1(twin.groups), {{"name", "Without template"}}, callerHeaders);
        groupId = made.object()["id"].toInteger();
        QVERIFY2(groupId > 0, made.body.constData());
        expected.clear();
    }
    PreferencesModel model;
    QVERIFY(loadModel(model));
    // The load shows the company default.
    QCOMPARE(model.property(twin.text).toString(), QStringLiteral("Default text"));
    server->clearJournal();
    QSignalSpy done(&model, signalOf(twin.done).constData());
    QSignalSpy changed(&model, signalOf(QByteArray(twin.text).append("Changed")).constData());
    // The choice is set before the fill and to the same id. A reply for a group that is not the
    // chosen one is dropped, so a fill without this would show nothing.
    model.setProperty(twin.groupId, uint(groupId));
    QVERIFY(QMetaObject::invokeMethod(&model, twin.fill, Q_ARG(uint, uint(groupId))));
    // The default comes from the configuration, not from a request, so done is emitted inside the
    // call. The text was already on show after the load, hence no change signal.
    if (groupId == 0) {
        QCOMPARE(done.size(), 1);
        QVERIFY(changed.isEmpty());
        QTest::qWait(100);
        QVERIFY(server->journal(QString::fromLatin1(twin.groups)).isEmpty());
    } else {
        QVERIFY(done.wait(5000));
        const QJsonArray lists = server->journal(QString::fromLatin1(twin.groups) + "/list", "GET");
        // The text of a group comes out of a fresh list of all groups, fetched with one request.
        QCOMPARE(lists.size(), 1);
        const QList<QPair<QString, QString>> query = StandInServer::queryOf(lists.first());
        QVERIFY(query.contains({QStringLiteral("limit"), QStringLiteral("0")}));
        QVERIFY(query.contains({QStringLiteral("skipCount"), QStringLiteral("true")}));
    }
    QCOMPARE(model.property(twin.text).toString(), expected);
    // The change signal follows the text and not the request: it is emitted only when the new text
    // differs from the one on show.
    QCOMPARE(changed.size(), expected == QLatin1String("Default text") ? 0 : 1);
}

void TestPreferencesModel::templateSaves_data()
{
    QTest::addColumn<bool>("order");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fails");
    for (bool order : {true, false}) {
        const char *twin = order ? "order" : "driver";
        QTest::addRow("%s, a group", twin) << order << "group" << "Saved for the group" << false;
        QTest::addRow("%s, default unchanged", twin) << order << "default" << "Default text" << false;
        QTest::addRow("%s, default changed", twin) << order << "default" << "New default" << false;
        QTest::addRow("%s, a group, refused", twin) << order << "group" << "Refused" << true;
        QTest::addRow("%s, default, refused", twin) << order << "default" << "Refused" << true;
    }
}

void TestPreferencesModel::templateSaves()
{
    QFETCH(bool, order);
    QFETCH(QString, target);
    QFETCH(QString, text);
    QFETCH(bool, fails);
    const TemplateTwin &twin = order ? kOrderTwin : kDriverTwin;
    const QString groups = QString::fromLatin1(twin.groups);
    QVERIFY(storeOnServer({change(twin.defaultKey, "Default text", 0)}));
    // The first group as listed by id. The group branch below reads the first entry again to find
    // the saved text, which works because the order stays the same.
    const uint groupId = target == "group" ? uint(groupsOf(twin.groups).first()["id"].toInteger()) : 0u;
    PreferencesModel model;
    QVERIFY(loadModel(model));
    model.setProperty(twin.groupId, groupId);
    model.setProperty(twin.text, text);
    server->clearJournal();
    // The path depends on the target: a group is saved under its own address and the default
    // through the preferences. The method is left open with "*".
    if (fails)
        server->script("*", groupId ? groups + "/*" : QStringLiteral("preferences/bulk"),
                       {QJsonObject{{"status", 500}, {"body", QJsonObject{{"message", "Template store down"}}}}});
    QSignalSpy done(&model, signalOf(twin.done).constData());
    QSignalSpy errors(&model, &EditModel::error);
    QVERIFY(QMetaObject::invokeMethod(&model, twin.save));
    // Typed after the save started: the save stands for what it sent.
    model.setProperty(twin.text, QStringLiteral("Typed afterwards"));
    // done is emitted for a refused save as well, so the page can end its waiting state in both
    // cases. Success shows in the absence of an error.
    QVERIFY(done.wait(5000));
    QCOMPARE(done.size(), 1);
    const Config::ConfigurationName defaultKey = configName(twin.defaultKey);
    if (fails) {
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.first().first().toString(), QStringLiteral("Template store down"));
        // After a refusal the default is still the old one, whichever target was meant.
        QCOMPARE(Config::instance().getStringValue(defaultKey, 0), QStringLiteral("Default text"));
        return;
    }
    QVERIFY(errors.isEmpty());
    if (groupId) {
        const QJsonArray puts = server->journal(groups + "/" + QString::number(groupId), "PUT");
        QCOMPARE(puts.size(), 1);
        // The body has the template as its only member, so saving a text can't overwrite the name
        // or anything else of the group.
        QCOMPARE(StandInServer::bodyOf(puts.first()), (QJsonObject{{twin.field, text}}));
        QCOMPARE(groupsOf(twin.groups).first()[twin.field].toString(), text);
        QCOMPARE(Config::instance().getStringValue(defaultKey, 0), QStringLiteral("Default text"));
        return;
    }
    const QJsonArray posts = server->journal("preferences/bulk", "POST");
    QCOMPARE(posts.size(), 1);
    QVERIFY(posts.first()["headers"]["content-type"].toString().startsWith("application/json"));
    const QJsonArray records = QJsonDocument::fromJson(posts.first()["body"].toString().toUtf8()).array();
    if (text == QLatin1String("Default text")) {
        // An unchanged default still sends one request with an empty list. This differs from the
        // save of the whole page, which leaves the request out when nothing has changed.
        QCOMPARE(posts.first()["body"].toString(), QStringLiteral("[]"));
    } else {
        QCOMPARE(records.size(), 1);
        QCOMPARE(records.first()["key"]["name"].toString(), QString::fromLatin1(twin.defaultKey));
        QCOMPARE(records.first()["value"].toString(), text);
    }
    // done came only after the configuration had taken in the new text, so it can be read here
    // without a further wait. The text typed later is not in it.
    QCOMPARE(Config::instance().getStringValue(defaultKey, 0), text);
    // Showing the default again needs no request and brings the saved text.
    QVERIFY(QMetaObject::invokeMethod(&model, twin.fill, Q_ARG(uint, 0u)));
    QCOMPARE(model.property(twin.text).toString(), text);
}

void TestPreferencesModel::templateOddReplies_data()
{
    QTest::addColumn<bool>("order");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("reported");
    for (bool order : {true, false}) {
        const char *twin = order ? "order" : "driver";
        QTest::addRow("%s, built-in default", twin) << order << "builtIn" << QJsonObject() << "*" << false;
        // A null or a number in place of the template is not an error to report. The text on show
        // is kept, and the operation still ends with done.
        QTest::addRow("%s, built-in null", twin)
            << order << "builtIn" << QJsonObject{{"status", 200}, {"body", QJsonObject{{"template", QJsonValue::Null}}}}
            << "Default text" << false;
        QTest::addRow("%s, built-in number", twin)
            << order << "builtIn" << QJsonObject{{"status", 200}, {"body", QJsonObject{{"template", 5}}}}
            << "Default text" << false;
        // Told, the text kept, and still done.
        QTest::addRow("%s, built-in failing", twin)
            << order << "builtIn" << QJsonObject{{"status", 500}, {"body", QJsonObject{{"message", "Templates down"}}}}
            << "Default text" << true;
        QTest::addRow("%s, show failing", twin)
            << order << "show" << QJsonObject{{"status", 500}, {"body", QJsonObject{{"message", "Lists down"}}}}
            << "Default text" << true;
        // The reply is real but 300 ms late, and by then the user has returned to the default.
        QTest::addRow("%s, late show for a group left", twin)
            << order << "staleShow" << QJsonObject{{"pass", true}, {"delayMs", 300}} << "Default text" << false;
    }
}

void TestPreferencesModel::templateOddReplies()
{
    QFETCH(bool, order);
    QFETCH(QString, action);
    QFETCH(QJsonObject, answer);
    QFETCH(QString, expected);
    QFETCH(bool, reported);
    const TemplateTwin &twin = order ? kOrderTwin : kDriverTwin;
    const QString groups = QString::fromLatin1(twin.groups);
    QVERIFY(storeOnServer({change(twin.defaultKey, "Default text", 0)}));
    const uint groupId = uint(groupsOf(twin.groups).first()["id"].toInteger());
    PreferencesModel model;
    QVERIFY(loadModel(model));
    server->clearJournal();
    // Scripted after the load and only for the path that the action uses, so the load itself is
    // not disturbed.
    if (!answer.isEmpty())
        server->script("GET", action == "builtIn" ? QString::fromLatin1(twin.builtInPath) : groups + "/list", {answer},
                       true);
    QSignalSpy done(&model, signalOf(twin.done).constData());
    QSignalSpy errors(&model, &EditModel::error);
    if (action == "builtIn") {
        QVERIFY(QMetaObject::invokeMethod(&model, twin.builtIn));
        QVERIFY(done.wait(5000));
    } else {
        model.setProperty(twin.groupId, groupId);
        QVERIFY(QMetaObject::invokeMethod(&model, twin.fill, Q_ARG(uint, groupId)));
        if (action == "staleShow") {
            // The user goes back to the default before the group's text comes.
            model.setProperty(twin.groupId, 0u);
            QVERIFY(QMetaObject::invokeMethod(&model, twin.fill, Q_ARG(uint, 0u)));
        }
        // The stale case makes two fills and expects done from both: at once for the default, and
        // later for the group whose reply is dropped. Waiting for the second makes sure the late
        // reply has been handled before the text is checked.
        QTRY_COMPARE_WITH_TIMEOUT(done.size(), action == "staleShow" ? 2 : 1, 5000);
    }
    if (expected == "*") {
        const QString builtIn =
            server->call("GET", QString::fromLatin1(twin.builtInPath), {}, callerHeaders).object()["template"].toString();
        QVERIFY(!builtIn.isEmpty());
        QCOMPARE(model.property(twin.text).toString(), builtIn);
    } else {
        QCOMPARE(model.property(twin.text).toString(), expected);
    }
    // A dropped reply and an unusable template are silent. Only a failed request is reported, and
    // only once.
    QCOMPARE(errors.size(), reported ? 1 : 0);
    if (reported)
        QCOMPARE(errors.first().first().toString(),
                 QString::fromLatin1(action == "builtIn" ? "Templates down" : "Lists down"));
    // The built-in text is only shown, never saved.
    QVERIFY(server->journal("preferences/bulk").isEmpty());
}

// Supplies main(), which creates the application object and runs the slots of the class. The class
// with Q_OBJECT is declared in a .cpp file, so the generated moc file has to be included after it.
QTEST_MAIN(TestPreferencesModel)
#include "tst_preferencesmodel.moc"
