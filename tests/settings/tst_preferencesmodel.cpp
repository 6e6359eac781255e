// The company preferences model against the stand-in over real HTTP on 127.0.0.1:
// what a new model holds, what a load reads, the change records a save sends and
// how its parts close (the server's configuration event, the wait for it, failed
// requests), this computer's settings, the widget settings and the deletes of
// provider accounts.
#include "../network/networkfixture.h"
#include "core/dashboard/widgetsmanager.h"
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
#include "gui/tools/documents/printengine.h"
#include "gui/tools/documents/printerprovider.h"
#include "temporaryhome.h"

#include <QJsonArray>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <memory>

using Config = ConfigurationManager;

namespace {

class FixedPrinters : public PrinterProvider
{
public:
    QStringList printerNames() const override { return {QStringLiteral("Zebra"), QStringLiteral("Office"), QStringLiteral("Zebra")}; }
};

// "name width type" of each column, "hidden" after a hidden one.
QStringList columnsOf(const HttpTableListModel *table)
{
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

QList<QPair<QString, QVariant>> rowsOf(const QAbstractItemModel *list, int textRole, int valueRole)
{
    QList<QPair<QString, QVariant>> rows;
    for (int row = 0; row < list->rowCount(); ++row)
        rows.append({list->index(row, 0).data(textRole).toString(), list->index(row, 0).data(valueRole)});
    return rows;
}

QStringList namesOf(const QJsonArray &records)
{
    QStringList names;
    for (const QJsonValue &record : records)
        names.append(record["key"]["name"].toString());
    return names;
}

const QStringList kCompanyWideOrder{
    "CompanyName", "CompanyID", "OrderAutoPopulateInvoice", "OrderTimeLocationContinuity", "TrailerNotRequired",
    "DriverNotRequired", "OrderRateConfirmationRequired", "OrderBolPodRequired", "OrderSealNumberRequired",
    "OrderPlanningTruckLocateHide", "OrderPlanningWeekType", "OrderLocationAddressRequired", "RCCompanyName",
    "RCCompanyAddress", "RCCity", "RCState", "RCZip", "RCPhoneNumber", "RCFaxNumber", "RCEmail", "RCInstructions",
    "RCAgreement", "TrailerDropLimitation", "ShopMargin", "ShopTaxRate", "ShopMultipointInspectionRequired",
    "OrderTargetCostPercent", "SettlementsHideYearToDateGross", "SettlementsHideYearToDateNet",
    "SettlementsHideCutoffDate", "SettlementsExpressCodeComments", "UseWireCodes", "UseChargesCodes"};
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

private:
    // A fresh network manager whose server events reach ConfigurationManager, as the program's does.
    void newSession()
    {
        session.reset();
        session = std::make_unique<ClientSession>(*server);
        connect(session->manager(), &HttpManager::newEvent, &Config::instance(), &Config::handleEvents,
                Qt::DirectConnection);
    }
    // Signs in as a new account of the demo company; staff accounts are user 0 to the client.
    bool signInAs(const QString &name, bool staff);
    // Loads a new model; false when the load did not end.
    bool loadModel(PreferencesModel &model);
    QJsonArray bulkBodies() const
    {
        QJsonArray bodies;
        for (const QJsonValue &entry : server->journal("preferences/bulk", "POST"))
            bodies.append(QJsonDocument::fromJson(entry["body"].toString().toUtf8()).array());
        return bodies;
    }

    std::unique_ptr<TemporaryHome> home;
    std::unique_ptr<StandInServer> server;
    std::unique_ptr<ClientSession> session;
};

void TestPreferencesModel::initTestCase()
{
    home = std::make_unique<TemporaryHome>();
    server = std::make_unique<StandInServer>();
    QVERIFY2(server->isRunning(), qPrintable(server->errorString()));
    prepareClientFor(*server);
    // Made before any session, so the events reach it through newSession() alone.
    Config::instance();
    PrintEngine::instance()->setPrinterProvider(std::make_shared<FixedPrinters>());
}

void TestPreferencesModel::init()
{
    server->reset();
    newSession();
    QVERIFY(signInAs("operator", true));
    server->clearJournal();
    server->clearScripts();
}

void TestPreferencesModel::cleanup()
{
    RightsChecker::instance().setUserId(0);
}

bool TestPreferencesModel::signInAs(const QString &name, bool staff)
{
    const QString email = name + QStringLiteral("@northwind.example");
    server->saveUser({{"email", email}, {"password", server->demoPassword()}, {"firstName", name}, {"staff", staff},
                      {"tenants", QJsonArray{QJsonObject{{"id", StandInServer::kFreightTenant}, {"userType", 4},
                                                         {"rights", QString(128, QLatin1Char('f'))}}}}});
    const QJsonObject granted = server->signIn(email, server->demoPassword(), StandInServer::kFreightTenant);
    if (granted.isEmpty())
        return false;
    Config::instance().setServerValue(Config::TenantName, granted.value("tenant").toString());
    session->manager()->setTokens(granted.value("token").toObject());
    Config::instance().applyServerConfig(granted.value("config").toArray());
    RightsChecker::instance().setUserId(uint(granted.value("user").toObject().value("id").toInteger()));
    return session->waitForStream();
}

bool TestPreferencesModel::loadModel(PreferencesModel &model)
{
    QSignalSpy loaded(&model, &EditModel::loaded);
    model.load(QStringLiteral("0"));
    return loaded.wait(10000) || !loaded.isEmpty();
}

void TestPreferencesModel::constructionTables_data()
{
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
    auto *table = qobject_cast<HttpTableListModel *>(model.property(property.toLatin1()).value<QObject *>());
    QVERIFY(table);
    QCOMPARE(table->parent(), &model);
    QCOMPARE(table->tableName(), key);
    QCOMPARE(table->path(), path);
    QCOMPARE(table->limitCount(), 25);
    QVERIFY(table->columnOptionsKey().contains(key));
    QCOMPARE(columnsOf(table), columns);
    const QModelIndex id = table->columns()->index(0, 0);
    QCOMPARE(table->sortOrder(), Qt::AscendingOrder);
    QCOMPARE(id.data(ColumnsModel::DefaultSortedColumnRole).toBool(), defaultSort);
}

void TestPreferencesModel::constructionListsAndValues()
{
    PreferencesModel model;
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

    const Rows widgetRows{{"Coordinator", 1}, {"Safety", 2},  {"Accounting", 3}, {"Administrator", 4},
                          {"Shop User", 6},   {"Trial", 5},   {"Manager", 7},    {"Data Entry", 8}};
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
    server->script("GET", "order-groups/list*",
                   {QJsonObject{{"status", 200}, {"body", QJsonObject{{"items", QJsonArray{QJsonObject{{"id", 5}, {"name", "North"}},
                                                                                             QJsonObject{{"id", 2}, {"name", "South"}}}}}}}});
    server->script("GET", "driver-groups/list*", {QJsonObject{{"status", 500}}});
    PreferencesModel model;
    QTRY_COMPARE(model.templateOrderGroupModel()->rowCount(), 3);
    using Rows = QList<QPair<QString, QVariant>>;
    const Rows rows = rowsOf(model.templateOrderGroupModel(), ComboBoxListModel::TextRole, ComboBoxListModel::ValueRole);
    QCOMPARE(rows.at(0), (QPair<QString, QVariant>{"Default Template", 0}));
    QCOMPARE(rows.at(1).first, QStringLiteral("North"));
    QCOMPARE(rows.at(1).second.toInt(), 5);
    QCOMPARE(rows.at(2).first, QStringLiteral("South"));
    QTRY_COMPARE(server->journal("driver-groups/list").size(), 1);
    QTest::qWait(50);
    QCOMPARE(model.templateDriverGroupModel()->rowCount(), 1);
}

void TestPreferencesModel::editorCatalogueMakesIt()
{
    std::unique_ptr<EditModel> editor(EditFactory::model(QStringLiteral("config")));
    QVERIFY(qobject_cast<PreferencesModel *>(editor.get()));
    QCOMPARE(editor->viewSource(), QStringLiteral("qrc:///qml/pages/edit/PreferencesPage.qml"));
}

void TestPreferencesModel::comparisonByType_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QVariant>("newValue");
    QTest::addColumn<bool>("sent");
    QTest::newRow("flag 1 is true") << "1" << QVariant(true) << false;
    QTest::newRow("flag 0 to true") << "0" << QVariant(true) << true;
    QTest::newRow("flag yes is true") << "yes" << QVariant(true) << false;
    QTest::newRow("2.50 is 2.5") << "2.50" << QVariant(2.5) << false;
    QTest::newRow("2.5.1 is no 2.5") << "2.5.1" << QVariant(2.5) << true;
    QTest::newRow("unsigned 17") << "17" << QVariant(17u) << false;
    QTest::newRow("text exactly") << "Acme" << QVariant(QStringLiteral("Acme")) << false;
    QTest::newRow("text by case") << "Acme" << QVariant(QStringLiteral("ACME")) << true;
    QTest::newRow("text by a space") << "Acme" << QVariant(QStringLiteral("Acme ")) << true;
}

void TestPreferencesModel::comparisonByType()
{
    QFETCH(QString, stored);
    QFETCH(QVariant, newValue);
    QFETCH(bool, sent);
    Config::instance().setServerValue(Config::RCCity, stored, 0);
    QVariantList changes;
    PreferencesModel::appendPreferenceChange(changes, Config::RCCity, newValue, 0);
    QCOMPARE(changes.size(), sent ? 1 : 0);
    if (sent) {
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
        newSession();
        QVERIFY(signInAs("admin2", false));
        QVERIFY(RightsChecker::instance().userId() != 0);
        server->clearJournal();
    }
    PreferencesModel model;
    QVERIFY(loadModel(model));
    const QMetaObject *meta = model.metaObject();
    // Every company-wide setting written with a value the demo company does not hold
    // (the per-company values, the group choices and the templates have tests of their own).
    const QByteArrayList companyWideSignals{"dataChanged", "companyNameChanged"};
    const QByteArrayList choices{"shopInvoicingCompany", "bolInvoicingCompany", "templateOrderGroupId",
                                 "templateDriverGroupId"};
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (!property.isWritable() || QByteArray(property.name()).endsWith("WidgetActive")
            || !companyWideSignals.contains(property.notifySignal().name()) || choices.contains(property.name()))
            continue;
        const QVariant current = property.read(&model);
        QVariant changed;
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
    model.setUseWireCodes(!model.useWireCodes());
    model.setShopMargin(2.5);
    QSignalSpy saved(&model, &EditModel::saved);
    QSignalSpy reloaded(&Config::instance(), &Config::serverConfigReloaded);
    model.save();
    QVERIFY(saved.wait(10000));
    QCOMPARE(saved.size(), 1);
    QCOMPARE(saved.first().first().toBool(), true);
    // The save ended with the event, whose values ConfigurationManager holds now.
    QCOMPARE(reloaded.size(), 1);
    QCOMPARE(Config::instance().getValue(Config::UseWireCodes).toBool(), model.useWireCodes());
    QCOMPARE(Config::instance().getValue(Config::ShopMargin).toDouble(), 2.5);
    const QJsonArray records = bulkBodies().at(0).toArray();
    QCOMPARE(namesOf(records), (QStringList{"ShopMargin", "UseWireCodes"}));
    QCOMPARE(records.at(1)["value"], QJsonValue(model.useWireCodes()));
    QCOMPARE(server->journal("widgets/bulk", "POST").size(), 1);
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
    QVERIFY(bulkBodies().isEmpty());
    const QJsonArray widgets = server->journal("widgets/bulk", "POST");
    QCOMPARE(widgets.size(), 1);
    QCOMPARE(QJsonDocument::fromJson(widgets.at(0)["body"].toString().toUtf8()).array().size(), 7);
}

void TestPreferencesModel::unrelatedEventBeforeTheAnswerDoesNotCount()
{
    FakeHttpScheduler scheduler(false);
    PreferencesModel model;
    QVERIFY(loadModel(model));
    model.setUseWireCodes(!model.useWireCodes());
    // The bulk answer comes late; an event of another save arrives meanwhile.
    server->script("POST", "preferences/bulk", {QJsonObject{{"status", 200}, {"delayMs", 600}, {"body", QJsonArray()}}});
    QSignalSpy saved(&model, &EditModel::saved);
    QSignalSpy reloaded(&Config::instance(), &Config::serverConfigReloaded);
    model.save();
    server->pushEvent(1001, {{"changed", QJsonArray()}}, StandInServer::kFreightTenant);
    QVERIFY(reloaded.wait(5000));
    QTRY_VERIFY_WITH_TIMEOUT(!server->journal("preferences/bulk").isEmpty(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(scheduler.pendingDelaysFor(&model).contains(PreferencesModel::kConfigurationWaitMs), 5000);
    QVERIFY(!saved.wait(500));
    // The scripted answer brings no event of its own: the wait ends the save.
    while (saved.isEmpty() && scheduler.fireNext() >= 0) {
    }
    QCOMPARE(saved.size(), 1);
    QCOMPARE(saved.first().first().toBool(), false);
}

void TestPreferencesModel::missingEventEndsTheSaveWithAnError()
{
    FakeHttpScheduler scheduler(false);
    PreferencesModel model;
    QVERIFY(loadModel(model));
    model.setRcZip(QStringLiteral("60601"));
    server->script("POST", "preferences/bulk", {QJsonObject{{"status", 200}, {"body", QJsonArray()}}});
    QSignalSpy saved(&model, &EditModel::saved);
    model.save();
    QTRY_VERIFY_WITH_TIMEOUT(scheduler.pendingDelaysFor(&model).contains(PreferencesModel::kConfigurationWaitMs), 5000);
    QTest::qWait(200);
    QVERIFY(saved.isEmpty());
    while (saved.isEmpty() && scheduler.fireNext() >= 0) {
    }
    QCOMPARE(saved.size(), 1);
    QCOMPARE(saved.first().first().toBool(), false);
    QVERIFY(!model.errorText().isEmpty());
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
    model.setRcZip(QStringLiteral("60601"));
    server->script("POST", "preferences/bulk", {QJsonObject{{"status", 500}, {"body", QJsonObject{{"message", "Preferences down"}}}}});
    server->script("POST", "widgets/bulk", {QJsonObject{{"status", 500}, {"body", QJsonObject{{"message", "Widgets down"}}}}});
    bool success = true;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY(!success);
    const QStringList lines = model.errorText().split('\n');
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines.contains(QStringLiteral("Preferences down")));
    QVERIFY(lines.contains(QStringLiteral("Widgets down")));
    // The server keeps its values, so the same change goes again next time.
    QCOMPARE(Config::instance().getStringValue(Config::RCZip), QString());
}

void TestPreferencesModel::localValuesGoToTheIniFile()
{
    PreferencesModel model;
    QVERIFY(loadModel(model));
    model.setShopActivePrinter(QStringLiteral("Zebra"));
    model.setShopPrinterPaperWidth(3.5);
    model.setShopPrinterPaperHeight(6);
    model.setRcZip(QStringLiteral("60601"));
    server->script("POST", "preferences/bulk", {QJsonObject{{"status", 500}}});
    bool success = true;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY(!success);
    QSettings ini(Config::instance().filePath(), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("settings"));
    QCOMPARE(ini.value(QStringLiteral("BarcodePrinter")).toString(), QStringLiteral("Zebra"));
    QCOMPARE(ini.value(QStringLiteral("BarcodePaperWidth")).toDouble(), 3.5);
    QCOMPARE(ini.value(QStringLiteral("BarcodePaperHeight")).toDouble(), 6.0);
    // Never sent to the server.
    QCOMPARE(namesOf(bulkBodies().at(0).toArray()), QStringList{"RCZip"});
    PreferencesModel again;
    QVERIFY(loadModel(again));
    QCOMPARE(again.shopActivePrinter(), QStringLiteral("Zebra"));
    QCOMPARE(again.shopPrinterPaperWidth(), 3.5);
}

void TestPreferencesModel::loadReadsTheConfiguration()
{
    Config &config = Config::instance();
    config.setServerValue(Config::CompanyID, QStringLiteral("0"), 0);
    config.setServerValue(Config::CompanyName, QStringLiteral("Stored Name"), 0);
    config.setServerValue(Config::OrderPlanningWeekType, QStringLiteral("mon-sun"), 0);
    config.setServerValue(Config::RCAgreement, QStringLiteral("Terms"), 0);
    config.setServerValue(Config::HideShop, QStringLiteral("0"), 0);
    config.setServerValue(Config::ShopTaxRate, QStringLiteral("2.5.1"), 0);
    PreferencesModel model;
    model.setCompanyId(9);
    QSignalSpy dataChanged(&model, &EditModel::dataChanged);
    QSignalSpy loaded(&model, &EditModel::loaded);
    QVERIFY(loadModel(model));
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
    QVERIFY(loadModel(model));
    QCOMPARE(model.companyId(), 4u);
    QCOMPARE(model.companyName(), QStringLiteral("Second Name"));
}

void TestPreferencesModel::loadEndsWhenAManagerFails()
{
    PreferencesModel model;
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
    server->pushEvent(1001, {{"changed", "RCCity"}}, StandInServer::kFreightTenant);
    QVERIFY(reloaded.wait(5000));
    QCOMPARE(model.rcCity(), before);
}

void TestPreferencesModel::reloadConfigLoadsAfterTheEvent()
{
    PreferencesModel model;
    QVERIFY(loadModel(model));
    QSignalSpy loaded(&model, &EditModel::loaded);
    model.reloadConfig();
    QVERIFY(loaded.wait(10000));
    QCOMPARE(server->journal("preferences/reload-config", "POST").size(), 1);

    // Refused: an error and no load.
    QVERIFY(signInAs("admin3", false));
    loaded.clear();
    QSignalSpy errors(&model, &EditModel::error);
    model.reloadConfig();
    QVERIFY(errors.wait(5000));
    QTest::qWait(300);
    QVERIFY(loaded.isEmpty());
}

void TestPreferencesModel::deletes_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("table");
    QTest::newRow("empty") << "deleteApiKey" << "" << "" << "";
    QTest::newRow("zero") << "deleteApiKey" << "0" << "" << "";
    QTest::newRow("dot dot") << "deleteApiKey" << ".." << "" << "";
    QTest::newRow("API key 17") << "deleteApiKey" << "17" << "api-keys/17" << "api-keys";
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
    if (path.isEmpty()) {
        QTest::qWait(200);
        QVERIFY(server->journal(QString(), "DELETE").isEmpty());
        return;
    }
    QTRY_COMPARE(server->journal(path, "DELETE").size(), 1);
    QTRY_COMPARE(server->journal(table + "/list", "GET").size(), 1);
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
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.first().first().toString(), QStringLiteral("In use"));
    QTest::qWait(100);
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
    QTest::newRow("stored order kept by rows") << QJsonArray{QJsonObject{{"name", "Orders"}, {"active", false}, {"userTypes", "5,6,1"}}}
                                               << QVariantList{1, 6, 5} << false << QVariantList{} << false;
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
    WidgetsManager::instance()->load();
    QVERIFY(managerLoaded.wait(5000));
    QCOMPARE(model.ordersWidgetModel()->checkedValues(), ordersTypes);
    QCOMPARE(model.ordersWidgetActive(), ordersActive);
    QCOMPARE(model.topTenRoutesWidgetModel()->checkedValues(), routesTypes);
    QCOMPARE(model.topTenRoutesWidgetActive(), routesActive);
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
    QTest::newRow("none, active") << QVariantList{} << true << "";
    QTest::newRow("trial and shop user") << QVariantList{5, 6} << false << "6,5";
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
    QCOMPARE(names, (QStringList{"DriversAndEquipment", "Dispatch", "Orders", "QuickAccess", "DailyGross",
                                 "TopTenRoutes", "TopTenCustomers"}));
    QCOMPARE(widgets.at(1).toObject(),
             (QJsonObject{{"name", "Dispatch"}, {"active", active}, {"userTypes", userTypes}}));
}

void TestPreferencesModel::widgetFlagWritesAndReloads()
{
    PreferencesModel model;
    QSignalSpy dataChanged(&model, &EditModel::dataChanged);
    model.setOrdersWidgetActive(false);
    QVERIFY(dataChanged.isEmpty());
    model.setOrdersWidgetActive(true);
    QCOMPARE(dataChanged.size(), 1);
    dataChanged.clear();
    model.setShopMargin(std::nan(""));
    model.setShopMargin(std::nan(""));
    QCOMPARE(dataChanged.size(), 2);
}

QTEST_MAIN(TestPreferencesModel)
#include "tst_preferencesmodel.moc"
