// The company's highlight rules: the manager that holds them, the rule editor with
// its presets, and the stand-in routes behind both.
#include "../network/networkfixture.h"
#include "core/highlights/highligtsmanager.h"
#include "gui/models/highlights/highlightsetsmodel.h"
#include "gui/models/highlights/highlightsmodel.h"
#include "gui/models/pickers/multicomboboxmodel.h"
#include "gui/models/tables/sqltablecolumn.h"
#include "temporaryhome.h"
#include "testwaits.h"

#include <QAbstractItemModelTester>

namespace {

// A variant that holds a null, unlike an invalid QVariant(). In a map it stands for a key that is
// present with a null value; as an expected value it stands for a JSON null.
const QVariant kNull = QVariant::fromValue(nullptr);

// The journal keeps a request body as text, so it is parsed again here. A body that is not a JSON
// array gives an empty array, which the size checks then catch.
QJsonArray bodyOf(const QJsonValue &entry)
{
    return QJsonDocument::fromJson(entry.toObject().value(QStringLiteral("body")).toString().toUtf8()).array();
}

// The thresholds are JSON values, so a test chooses the type that goes over the wire: 30 is sent
// as a number, "5" as text. Without an early value the key is still sent, as null.
QJsonObject rule(const QString &name, const QJsonValue &warn, const QJsonValue &early = QJsonValue::Null)
{
    return {{"name", name}, {"warnValue", warn}, {"earlyWarnValue", early}, {"notifyUserTypes", "1,4"},
            {"active", true}, {"notification", false}, {"warnColor", "#eb5858"},
            {"earlyWarnColor", "#ff9933"}, {"failColor", "#eb5858"}};
}

// The editor's row of a kind (the rows keep the order of the editor's table).
int rowOf(const HighlightsModel &, HighligtsManager::HighlightKind kind)
{
    // The position in this list is the row number, for example 0 for TrailerAiDays, 13 for
    // TruckExpirationDays and 29 for TicketCourtDays. A kind missing from the list gives -1. The
    // order has to match the table in thirtyRows(), which checks the real model row by row.
    static const QList<HighligtsManager::HighlightKind> order = {
        HighligtsManager::TrailerAiDays, HighligtsManager::TrailerQiDays, HighligtsManager::TrailerPmiDays,
        HighligtsManager::TrailerServiceDueYears, HighligtsManager::TrailerReeferUnitPMServiceHours,
        HighligtsManager::TrailerExpirationDays, HighligtsManager::TrailerFileExpirationDays,
        HighligtsManager::TruckAiDays, HighligtsManager::TruckAiOdometer, HighligtsManager::TruckQiDays,
        HighligtsManager::TruckPmiDays, HighligtsManager::TruckPmiOdometer, HighligtsManager::TruckTreadWearOdometer,
        HighligtsManager::TruckExpirationDays, HighligtsManager::TruckLiabilityOffDateDays,
        HighligtsManager::TruckTax2290Days, HighligtsManager::TruckFileExpirationDays,
        HighligtsManager::DriverLicenseExpirationDays, HighligtsManager::DriverMedicalCardExpirationDays,
        HighligtsManager::DriverDateMvrDays, HighligtsManager::DriverDateCQDays,
        HighligtsManager::DriverFileExpirationDays, HighligtsManager::DriverDateReviewDays,
        HighligtsManager::CustomerFileExpirationDays, HighligtsManager::CustomerBalanceExpiration,
        HighligtsManager::CarrierFileExpirationDays, HighligtsManager::ShopPartsQuantity,
        HighligtsManager::CompanyFileExpirationDays, HighligtsManager::VendorFileExpirationDays,
        HighligtsManager::TicketCourtDays};
    return int(order.indexOf(kind));
}

} // namespace

// One server runs for the whole test run, while each test gets its own signed-in session. The
// highlights manager is a singleton that outlives every test, so its rules are cleared in init().
// Most editor tests follow one path: load a model, edit rows through its setters, then check the
// model, its signals and the requests in the server's journal.
class HighlightsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TemporaryHome> home;
    // Members are destroyed in reverse order, so the session goes before the server it talks to,
    // and the temporary home goes last.
    std::unique_ptr<StandInServer> server;
    std::unique_ptr<ClientSession> session;

    // An editor whose presets list and company rules have arrived.
    std::unique_ptr<HighlightsModel> loadedModel()
    {
        // QVERIFY ends a void function with a plain return and can't be used here, so each failed
        // step gives null and the caller checks the result. The spy is attached before control
        // returns to the event loop, so the presets' reply can't arrive unseen.
        auto model = std::make_unique<HighlightsModel>();
        QSignalSpy presets(model->highlightSetsModel(), SIGNAL(loaded()));
        if (!presets.wait(10000))
            return nullptr;
        if (!model->reload())
            return nullptr;
        if (!waitLoaded(*model))
            return nullptr;
        return model;
    }

    static bool waitLoaded(HighlightsModel &model)
    {
        // Polls the flag and doesn't wait for a signal, so it also succeeds when the load has
        // already ended.
        return TestWaits::waitFor([&model] { return !model.loadingHighlights(); }, 10000);
    }

    // Row 0 of the presets list is the Default entry with an empty id, so the default row 1 is the
    // first real preset. Qt::UserRole + 2 holds the id and Qt::UserRole + 1 the name. A row that
    // doesn't exist gives an empty string.
    QString presetId(const HighlightsModel &model, int row = 1) const
    {
        const QAbstractListModel *sets = model.highlightSetsModel();
        return sets->data(sets->index(row, 0), Qt::UserRole + 2).toString();
    }

private slots:
    void initTestCase()
    {
        home = std::make_unique<TemporaryHome>();
        server = std::make_unique<StandInServer>();
        // A failed check in initTestCase() makes Qt Test skip all the tests, so a server that
        // doesn't start is reported once, with its own error text.
        QVERIFY2(server->isRunning(), qPrintable(server->errorString()));
        prepareClientFor(*server);
    }

    void init()
    {
        // The server goes back to its starting state before the sign-in, because the journal
        // counts and the preset rows expected below assume that no earlier test has left anything
        // behind.
        server->reset();
        session = std::make_unique<ClientSession>(*server);
        QVERIFY(session->signIn(*server));
        // Without this, rules loaded by one test would still be in the singleton when the next one
        // asks for a default rule.
        HighligtsManager::instance().setHighlights({});
    }

    void cleanup()
    {
        // Runs after a failed test too, so a scripted answer that was never used can't reach the
        // next test.
        session.reset();
        server->clearScripts();
    }

    // --- The manager ---

    void parseHighlight_data()
    {
        QTest::addColumn<QVariant>("element");
        QTest::addColumn<QStringList>("texts"); // name, warn, early, types, warn/early/fail colour
        QTest::addColumn<bool>("active");
        QTest::addColumn<bool>("notification");

        // Warn, early and fail colours that the parser fills in when the element has none.
        const QStringList defaults = {"#eb5858", "#ff9933", "#eb5858"};
        QTest::newRow("name only") << QVariant(QVariantMap{{"name", "TruckAiDays"}})
                                   << (QStringList{"TruckAiDays", "", "", ""} + defaults) << true << false;
        // A null has to count as a missing key. This matters most for "active", which must come
        // out true although a null read as a bool would be false.
        QTest::newRow("null keys") << QVariant(QVariantMap{{"name", "TruckAiDays"}, {"warnValue", kNull},
                                                           {"active", kNull}, {"notification", kNull},
                                                           {"warnColor", kNull}, {"notifyUserTypes", kNull}})
                                   << (QStringList{"TruckAiDays", "", "", ""} + defaults) << true << false;
        // Numbers become text without padding: 30 gives "30" and 1500.5 gives "1500.5".
        QTest::newRow("number thresholds") << QVariant(QVariantMap{{"name", "TruckAiOdometer"}, {"warnValue", 30},
                                                                   {"earlyWarnValue", 1500.5}})
                                           << (QStringList{"TruckAiOdometer", "30", "1500.5", ""} + defaults)
                                           << true << false;
        // The row with no value left at its default. The three colours differ from each other, so
        // two swapped fields would show up in the comparison.
        QTest::newRow("text thresholds and flags")
            << QVariant(QVariantMap{{"name", "TicketCourtDays"}, {"warnValue", "7"}, {"earlyWarnValue", "14"},
                                    {"notifyUserTypes", "1,4"}, {"active", false}, {"notification", true},
                                    {"warnColor", "#000001"}, {"earlyWarnColor", "#000002"}, {"failColor", "#000003"}})
            << QStringList{"TicketCourtDays", "7", "14", "1,4", "#000001", "#000002", "#000003"} << false << true;
        // A rule without a name is still parsed: the name stays empty and the threshold 3 is kept
        // as "3". Rejecting it is not the parser's task.
        QTest::newRow("no name") << QVariant(QVariantMap{{"warnValue", 3}})
                                 << (QStringList{"", "3", "", ""} + defaults) << true << false;
        // A plain string turns into an empty map, so the result is a rule made of defaults and not
        // an error.
        QTest::newRow("not a map") << QVariant(QStringLiteral("TruckAiDays"))
                                   << (QStringList{"", "", "", ""} + defaults) << true << false;
    }

    void parseHighlight()
    {
        QFETCH(QVariant, element);
        QFETCH(QStringList, texts);
        QFETCH(bool, active);
        QFETCH(bool, notification);
        const HighlightRule rule = HighligtsManager::parseHighlight(element.toMap());
        // The fields are compared as one list in the order of the "texts" column. The inner
        // parentheses keep the macro from splitting the braces at their commas.
        QCOMPARE((QStringList{rule.name, rule.warnValue, rule.earlyWarnValue, rule.notifyUserTypes, rule.warnColor,
                              rule.earlyWarnColor, rule.failColor}),
                 texts);
        QCOMPARE(rule.active, active);
        QCOMPARE(rule.notification, notification);
    }

    // init() has cleared the rules, so the lookup finds nothing and returns a default rule. It
    // differs from a parsed rule without colours, which gets "#eb5858" and "#ff9933": here the
    // colours stay empty, and a caller can tell that no rule is configured.
    void defaultRuleHasEmptyColours()
    {
        const HighlightRule rule = HighligtsManager::instance().highlight(HighligtsManager::DriverLicenseExpirationDays);
        QVERIFY(rule.warnColor.isEmpty() && rule.earlyWarnColor.isEmpty() && rule.failColor.isEmpty());
        QVERIFY(rule.warnValue.isEmpty());
        QVERIFY(rule.active);
        QVERIFY(!rule.notification);
        // Any int is accepted as a kind, negative ones included; these give the default rule.
        for (int kind : {0, 31, -1})
            QCOMPARE(HighligtsManager::instance().highlight(kind), HighlightRule());
    }

    // Each load has to replace the whole set and not merge into it. The first answer holds two
    // rules and the second only TicketCourtDays, so TruckAiDays must fall back to a default rule.
    void reloadDropsARuleTheServerDeleted()
    {
        HighligtsManager &manager = HighligtsManager::instance();
        QSignalSpy loaded(&manager, &HighligtsManager::loaded);
        QSignalSpy errors(&manager, &HighligtsManager::error);
        // Scripted answers are used up in order, one for each request. The thresholds mix numbers
        // and text on purpose: 30, "5" and 9 are all read back as text.
        server->script("GET", "highlights",
                       {answer(200, QJsonArray{rule("TruckAiDays", 30), rule("TicketCourtDays", "5")}),
                        answer(200, QJsonArray{rule("TicketCourtDays", 9)})});
        manager.load();
        QVERIFY(loaded.wait());
        QCOMPARE(manager.highlight(HighligtsManager::TruckAiDays).warnValue, QStringLiteral("30"));
        QCOMPARE(manager.highlight(HighligtsManager::TicketCourtDays).warnValue, QStringLiteral("5"));
        manager.load();
        QVERIFY(loaded.wait());
        QCOMPARE(manager.highlight(HighligtsManager::TruckAiDays), HighlightRule());
        QCOMPARE(manager.highlight(HighligtsManager::TicketCourtDays).warnValue, QStringLiteral("9"));
        QCOMPARE(errors.count(), 0);
    }

    // After a failed request the old rules must stay in force, since emptying them would switch
    // off the company's highlights because of a passing server error. Only error() may be emitted,
    // not loaded().
    void failedLoadKeepsTheRules()
    {
        HighligtsManager &manager = HighligtsManager::instance();
        manager.setHighlights({QVariantMap{{"name", "TruckAiDays"}, {"warnValue", 30}}});
        QSignalSpy loaded(&manager, &HighligtsManager::loaded);
        QSignalSpy errors(&manager, &HighligtsManager::error);
        server->script("GET", "highlights", {answer(500)});
        manager.load();
        QVERIFY(errors.wait());
        QCOMPARE(errors.constFirst().constFirst().toString(), QStringLiteral("Could not load Highlights configuration!"));
        QCOMPARE(loaded.count(), 0);
        QCOMPARE(manager.highlight(HighligtsManager::TruckAiDays).warnValue, QStringLiteral("30"));
    }

    // --- The rule editor ---

    void thirtyRows()
    {
        struct Expected
        {
            const char *group;
            const char *title;
            const char *rule;
            const char *pattern;
            // Editable fields as a bit set: 1 early value, 2 critical value, 4 fail, 8
            // notification. So 15 is everything, 11 is everything but fail, and 3 is only the two
            // thresholds.
            int bits;
            int fieldType;
        };
        // Listed in row order, the same order that rowOf() relies on. A row added to or moved in
        // the editor has to be changed in both places.
        const Expected expected[] = {
            {"Trailer", "Annual Inspection (days past)", "TrailerAiDays", "\\d{0,5}", 15, 0},
            {"Trailer", "Quarterly Inspection (days past)", "TrailerQiDays", "\\d{0,5}", 15, 0},
            {"Trailer", "Planned Maintenance Inspection (days past)", "TrailerPmiDays", "\\d{0,5}", 11, 0},
            {"Trailer", "Trailer Age (years)", "TrailerServiceDueYears", "\\d{0,3}", 3, 0},
            {"Trailer", "Reefer Unit PM Service (hours)", "TrailerReeferUnitPMServiceHours", "\\d{0,5}", 3, 0},
            {"Trailer", "Plate Expiration (days before)", "TrailerExpirationDays", "\\d{0,5}", 15, 0},
            {"Trailer", "File Expiration (days before)", "TrailerFileExpirationDays", "\\d{0,5}", 15, 0},
            {"Truck", "Annual Inspection (days past)", "TruckAiDays", "\\d{0,5}", 15, 0},
            {"Truck", "Annual Inspection (odometer miles past)", "TruckAiOdometer", "\\d{0,7}", 11, 0},
            {"Truck", "Quarterly Inspection (days past)", "TruckQiDays", "\\d{0,5}", 15, 0},
            {"Truck", "Planned Maintenance Inspection (days past)", "TruckPmiDays", "\\d{0,5}", 11, 0},
            {"Truck", "Planned Maintenance Inspection (odometer miles past)", "TruckPmiOdometer", "\\d{0,7}", 11, 0},
            {"Truck", "Tread Wear Inspection (odometer miles past)", "TruckTreadWearOdometer", "\\d{0,7}", 11, 0},
            {"Truck", "Plate Expiration (days before)", "TruckExpirationDays", "\\d{0,5}", 15, 0},
            {"Truck", "Liability Expiration (days before)", "TruckLiabilityOffDateDays", "\\d{0,5}", 15, 0},
            {"Truck", "Tax 2290 (days before)", "TruckTax2290Days", "\\d{0,5}", 15, 0},
            {"Truck", "File Expiration (days before)", "TruckFileExpirationDays", "\\d{0,5}", 15, 0},
            {"Driver", "License Expiration (days before)", "DriverLicenseExpirationDays", "\\d{0,5}", 15, 0},
            {"Driver", "Medical Card Expiration (days before)", "DriverMedicalCardExpirationDays", "\\d{0,5}", 15, 0},
            {"Driver", "Annual MVR (days past)", "DriverDateMvrDays", "\\d{0,5}", 15, 0},
            {"Driver", "Clearinghouse Query (days past)", "DriverDateCQDays", "\\d{0,5}", 15, 0},
            {"Driver", "File Expiration (days before)", "DriverFileExpirationDays", "\\d{0,5}", 15, 0},
            {"Driver", "Upcoming Review", "DriverDateReviewDays", "\\d{0,5}", 15, 0},
            {"Customer", "File Expiration (days before)", "CustomerFileExpirationDays", "\\d{0,5}", 15, 0},
            {"Customer", "Credit Limit", "CustomerBalanceExpiration", "\\d{0,5}", 3, 1},
            {"Carrier", "File Expiration (days before)", "CarrierFileExpirationDays", "\\d{0,5}", 15, 0},
            {"Shop", "Parts End (quantity)", "ShopPartsQuantity", "\\d{0,5}", 3, 0},
            {"Invoicing Company", "File Expiration (days before)", "CompanyFileExpirationDays", "\\d{0,5}", 15, 0},
            {"Vendor", "File Expiration (days before)", "VendorFileExpirationDays", "\\d{0,5}", 15, 0},
            {"Ticket", "Court Date (days before)", "TicketCourtDays", "\\d{0,5}", 15, 0},
        };
        auto model = loadedModel();
        QVERIFY(model);
        // Watches the model's signals from here on and reports a broken model contract as a test
        // failure, so it has to exist before the rows are changed.
        QAbstractItemModelTester tester(model.get());
        QCOMPARE(model->rowCount(), 30);
        // Every row of the default preset, changed, is saved under its kind's name.
        for (int row = 0; row < 30; ++row)
            model->setActive(row, !model->data(model->index(row), HighlightsModel::ActiveRole).toBool());
        // In the default preset only changed rules are returned, which is why each row was toggled
        // first. They come in row order, so rules.at(row) below belongs to the same row.
        const QVariantList rules = model->changedRules();
        QCOMPARE(rules.size(), 30);
        for (int row = 0; row < 30; ++row) {
            const Expected &e = expected[row];
            const QModelIndex index = model->index(row);
            QCOMPARE(index.data(HighlightsModel::GroupRole).toString(), QLatin1String(e.group));
            QCOMPARE(index.data(HighlightsModel::NameRole).toString(), QLatin1String(e.title));
            QCOMPARE(rules.at(row).toMap().value("name").toString(), QLatin1String(e.rule));
            QCOMPARE(index.data(HighlightsModel::RegExpRole).toRegularExpression().pattern(), QLatin1String(e.pattern));
            // The shift binds tighter than the bitwise or, so each bool moves to its own bit
            // first. Early and critical alone give 1 | 2 = 3.
            const int bits = index.data(HighlightsModel::EarlyEditableRole).toBool()
                             | index.data(HighlightsModel::CriticalEditableRole).toBool() << 1
                             | index.data(HighlightsModel::FailEditableRole).toBool() << 2
                             | index.data(HighlightsModel::NotificationEditableRole).toBool() << 3;
            QCOMPARE(bits, e.bits);
            QCOMPARE(index.data(HighlightsModel::FieldTypeRole).toInt(), e.fieldType);
            // Overrides belong to presets, so in the default preset no row may report one, changed
            // or not.
            QVERIFY(!index.data(HighlightsModel::OverrideEnabledRole).toBool());
        }
        QCOMPARE(model->roleNames().value(HighlightsModel::OverrideEnabledRole), QByteArray("overrideEnabled"));
        QVERIFY(!model->data(model->index(0), Qt::DisplayRole).isValid());
        // Rows just outside both ends, -1 and 30, give null; 29 is the last valid row.
        QCOMPARE(model->getUserTypesModel(-1), nullptr);
        QCOMPARE(model->getUserTypesModel(30), nullptr);
        QVERIFY(model->getUserTypesModel(29));
    }

    // One request has to serve both the editor and the manager. The demo company's licence rule
    // warns at 30 days and early at 60, and these values must show in the row and, for the warn
    // value, in the manager too.
    void companyRulesReachTheRows()
    {
        auto model = loadedModel();
        QVERIFY(model);
        const int license = rowOf(*model, HighligtsManager::DriverLicenseExpirationDays);
        const QModelIndex index = model->index(license);
        QCOMPARE(index.data(HighlightsModel::ValueRole).toString(), QStringLiteral("30"));
        QCOMPARE(index.data(HighlightsModel::EarlyValueRole).toString(), QStringLiteral("60"));
        QCOMPARE(index.data(HighlightsModel::FailColorRole).toString(), QStringLiteral("#b00020"));
        // The loaded company rules are the manager's as well.
        QCOMPARE(HighligtsManager::instance().highlight(HighligtsManager::DriverLicenseExpirationDays).warnValue,
                 QStringLiteral("30"));
        // A second request would mean that the manager loads the rules again for itself.
        QCOMPARE(server->journal(QStringLiteral("highlights"), "GET").size(), 1);
    }

    // The stored text "4,1,9" is neither in list order nor fully known: no entry has the value 9.
    // The model has to reduce it to "1,4" without treating that as an edit by the user.
    void userTypesInListOrder()
    {
        server->script("GET", "highlights", {answer(200, QJsonArray{[] {
                                                 QJsonObject r = rule("TruckAiDays", 30);
                                                 r.insert("notifyUserTypes", "4,1,9");
                                                 return r;
                                             }()})});
        auto model = loadedModel();
        QVERIFY(model);
        const int row = rowOf(*model, HighligtsManager::TruckAiDays);
        auto *types = qobject_cast<MultiComboBoxModel *>(model->getUserTypesModel(row));
        QVERIFY(types);
        // Values come back in the order of the list, and 9 is dropped.
        QCOMPARE(types->checkedValues(), (QVariantList{1, 4}));
        QCOMPARE(types->rowCount(), 8);
        QStringList names;
        for (int i = 0; i < types->rowCount(); ++i)
            names << types->data(types->index(i), Qt::UserRole + 1).toString();
        QCOMPARE(names, (QStringList{"Coordinator", "Safety", "Accounting", "Administrator", "Shop User", "Trial",
                                     "Manager", "Data Entry"}));
        // Nothing differs from what was loaded: the rewritten text counts as loaded.
        QVERIFY(!model->hasChanges());
        // An unchanged rule is not in changedRules(), so some other field has to change before the
        // rewritten text can be read there.
        model->setActive(row, false);
        QCOMPARE(model->changedRules().constFirst().toMap().value("notifyUserTypes").toString(), QStringLiteral("1,4"));
        // Checking Trial (value 5) puts it in the list's order.
        types->setCheckedStringValues({"1", "4", "5"});
        // Takes the checked entries of the row's list over into the rule, which is then written as
        // "1,4,5".
        model->setNotificationUserTypes(row);
        QCOMPARE(model->changedRules().constFirst().toMap().value("notifyUserTypes").toString(),
                 QStringLiteral("1,4,5"));
    }

    // A reply may only be applied if it belongs to the latest choice. The test goes from the
    // preset to the company set, whose answer is held back, and returns to the preset before that
    // answer comes. The plates row tells the two apart: 45 in the preset, 30 in the company set.
    void lateReplyOfAnotherPresetIgnored()
    {
        auto model = loadedModel();
        QVERIFY(model);
        const QString longHaul = presetId(*model);
        QVERIFY(!longHaul.isEmpty());
        // B is the company set, answered late; A the preset.
        model->setHighlightSetId(longHaul);
        QVERIFY(waitLoaded(*model));
        // Lets the request through to the normal route, but only after 600 ms, long enough to
        // switch back and load the preset first.
        server->script("GET", "highlights", {QJsonObject{{"pass", true}, {"delayMs", 600}}});
        model->setHighlightSetId(QString());
        QVERIFY(model->loadingHighlights());
        model->setHighlightSetId(longHaul);
        QVERIFY(waitLoaded(*model));
        const int plates = rowOf(*model, HighligtsManager::TruckExpirationDays);
        QCOMPARE(model->index(plates).data(HighlightsModel::ValueRole).toString(), QStringLiteral("45"));
        QVERIFY(model->index(plates).data(HighlightsModel::OverrideEnabledRole).toBool());
        // Created after the preset has loaded, so a reset counted here can only come from the late
        // reply.
        QSignalSpy resets(model.get(), &QAbstractItemModel::modelReset);
        // Counts by the end of the path, so requests for a preset's own rules are left out.
        const auto companyLoads = [this] {
            int count = 0;
            for (const QJsonValue &entry : server->journal(QStringLiteral("highlights"), "GET"))
                count += entry["path"].toString().endsWith(QLatin1String("app/highlights"));
            return count;
        };
        // One company load is from loadedModel() and the other is the delayed one. Without this
        // check the test could pass although the slow request was never sent.
        QTRY_COMPARE_WITH_TIMEOUT(companyLoads(), 2, 5000);
        // 900 ms is longer than the 600 ms delay, so the reply has time to arrive before the
        // checks.
        QTest::qWait(900); // the late reply of the company set comes and must change nothing
        QCOMPARE(resets.count(), 0);
        QCOMPARE(model->index(plates).data(HighlightsModel::ValueRole).toString(), QStringLiteral("45"));
        QCOMPARE(model->highlightSetId(), longHaul);
    }

    // Unsaved edits block everything that would replace the rows: switching presets, reloading and
    // creating a preset. Undoing the edit by hand lifts the block without a save.
    void changesLockThePreset()
    {
        auto model = loadedModel();
        QVERIFY(model);
        QSignalSpy errors(model.get(), &HighlightsModel::error);
        QSignalSpy idChanged(model.get(), &HighlightsModel::highlightSetIdChanged);
        QSignalSpy saveEnabled(model.get(), &HighlightsModel::saveEnabled);
        model->setValue(0, QStringLiteral("12"));
        // Emitted when the state changes from nothing to save to something to save.
        QCOMPARE(saveEnabled.count(), 1);
        QVERIFY(saveEnabled.constFirst().constFirst().toBool());
        model->setHighlightSetId(presetId(*model));
        QCOMPARE(errors.count(), 1);
        QCOMPARE(errors.constFirst().constFirst().toString(),
                 QStringLiteral("Apply the current highlighting changes before switching presets."));
        // The id has not changed, yet the signal is expected: a selector that already shows the
        // new choice can read the id again and go back to the old one.
        QCOMPARE(idChanged.count(), 1);
        QVERIFY(model->defaultPreset());
        QVERIFY(!model->reload());
        // Counted first, because loading the presets list has already made requests of its own.
        // Neither call below may add one.
        const int sets = int(server->journal(QStringLiteral("highlight-sets")).size());
        model->createPreset(QStringLiteral("Night"));
        model->createPreset(QStringLiteral("   "));
        // Gives a request sent by mistake time to reach the journal.
        QTest::qWait(50);
        QCOMPARE(server->journal(QStringLiteral("highlight-sets")).size(), sets);
        // Back to the loaded value: nothing to save, and switching works again.
        model->setValue(0, QString());
        // The second emission reports that there is nothing left to save. Row 0 was loaded without
        // a value, so the empty text equals the loaded state.
        QCOMPARE(saveEnabled.count(), 2);
        QVERIFY(model->reload());
    }

    // In a preset a row either has its own values or shows the company's. For the plates row these
    // are 45 with early 90 against 30. Switching the override off and on again has to bring back
    // the preset's loaded values, so the row ends up unchanged.
    void overrideOffAndOn()
    {
        auto model = loadedModel();
        QVERIFY(model);
        const int plates = rowOf(*model, HighligtsManager::TruckExpirationDays);
        model->setOverride(plates, true); // default preset: nothing
        QVERIFY(!model->index(plates).data(HighlightsModel::OverrideEnabledRole).toBool());
        model->setHighlightSetId(presetId(*model));
        QVERIFY(waitLoaded(*model));
        // Taken after the preset has loaded, because a model reset makes earlier indexes invalid.
        const QModelIndex index = model->index(plates);
        QCOMPARE(index.data(HighlightsModel::ValueRole).toString(), QStringLiteral("45"));
        QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
        model->setOverride(plates, false);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(index.data(HighlightsModel::ValueRole).toString(), QStringLiteral("30")); // the company's
        // Removing an override is a change to save, even though the row now equals the company's
        // rule.
        QVERIFY(model->hasChanges());
        model->setOverride(plates, true);
        QCOMPARE(index.data(HighlightsModel::ValueRole).toString(), QStringLiteral("45"));
        QCOMPARE(index.data(HighlightsModel::EarlyValueRole).toString(), QStringLiteral("90"));
        QVERIFY(!model->hasChanges());
        // A whole group at once, one change signal.
        changed.clear();
        model->setGroupOverride(QStringLiteral("Driver"), true);
        QCOMPARE(changed.count(), 1);
        // The Driver group covers rows 17 to 22, and the one signal has to span exactly these.
        QCOMPARE(changed.constFirst().at(0).toModelIndex().row(), 17);
        QCOMPARE(changed.constFirst().at(1).toModelIndex().row(), 22);
        // In a preset this is the whole set of overrides and not just the edits: six Driver rows
        // plus the plates override that was there from the start.
        QCOMPARE(model->changedRules().size(), 7);
    }

    void saveBodies_data()
    {
        QTest::addColumn<bool>("preset");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("early");
        QTest::addColumn<QVariant>("sentValue");
        // The expected early value is a null variant where the body has to carry a JSON null.
        QTest::addColumn<QVariant>("sentEarly");

        const int trailerAi = HighligtsManager::TrailerAiDays;
        // Text "12" is sent as a number, and an empty early text as null, meaning no threshold.
        QTest::newRow("default, a kind the company lacks") << false << trailerAi << "12" << "" << QVariant(12) << kNull;
        // Text that is not wholly a number is sent as 0; the leading digit of "1a" is not used.
        QTest::newRow("default, letters") << false << int(HighligtsManager::TruckAiDays) << "1a" << "20"
                                          << QVariant(0) << QVariant(20);
        // The amount is sent as 1500.75 and not cut to 1500, while "abc" becomes 0 like other text
        // that is not a number.
        QTest::newRow("default, credit limit keeps its fraction")
            << false << int(HighligtsManager::CustomerBalanceExpiration) << "1500.75" << "abc" << QVariant(1500.75)
            << QVariant(0);
        QTest::newRow("preset override") << true << int(HighligtsManager::TicketCourtDays) << "3" << ""
                                         << QVariant(3) << kNull;
    }

    // Edits one row, saves it, and checks the address, the JSON body and the state afterwards. The
    // default preset posts to the company's bulk route, any other preset to the route with its id.
    void saveBodies()
    {
        QFETCH(bool, preset);
        QFETCH(int, kind);
        QFETCH(QString, value);
        QFETCH(QString, early);
        QFETCH(QVariant, sentValue);
        QFETCH(QVariant, sentEarly);
        auto model = loadedModel();
        QVERIFY(model);
        const QString id = presetId(*model);
        if (preset) {
            model->setHighlightSetId(id);
            QVERIFY(waitLoaded(*model));
        }
        const int row = rowOf(*model, HighligtsManager::HighlightKind(kind));
        // Makes the row one of the preset's own before its values are set; only overrides go into
        // a preset's body.
        if (preset)
            model->setOverride(row, true);
        model->setValue(row, value);
        model->setEarlyValue(row, early);
        QSignalSpy saved(model.get(), &HighlightsModel::saved);
        model->save();
        QVERIFY(saved.wait());
        QVERIFY(saved.constFirst().constFirst().toBool());
        const QString path = preset ? QStringLiteral("highlight-set-highlights/%1/bulk").arg(id)
                                    : QStringLiteral("highlights/bulk");
        const QJsonArray calls = server->journal(path, "POST");
        QCOMPARE(calls.size(), 1);
        const QJsonArray body = bodyOf(calls.first());
        QJsonObject sent;
        // The rule is looked up by name, because in a preset the body also holds the plates
        // override.
        for (const QJsonValue &r : body) {
            if (r.toObject().value("name").toString() == HighligtsManager::ruleName(kind))
                sent = r.toObject();
        }
        QCOMPARE(body.size(), preset ? 2 : 1); // a preset sends its plates override too
        // Numeric variants compare by value, so an int 12 equals the 12 read from JSON whatever
        // number type that has.
        QCOMPARE(sent.value("warnValue").toVariant(), sentValue.isNull() ? QVariant() : sentValue);
        // Tested apart from the number, since null would also read as 0 and hide the difference
        // between no threshold and a threshold of 0. A missing key is not null in Qt's JSON
        // classes, so the key has to be in the body.
        QCOMPARE(sent.value("earlyWarnValue").isNull(), sentEarly.isNull());
        if (!sentEarly.isNull())
            QCOMPARE(sent.value("earlyWarnValue").toDouble(), sentEarly.toDouble());
        // Whether a row is overridden is the editor's own state; the server learns it from the
        // rule being in the list.
        QVERIFY(!sent.contains("override"));
        QCOMPARE(QStringList(sent.keys()).size(), 9);
        QVERIFY(!model->hasChanges());

        // What was saved comes back from the server.
        if (!preset) {
            // Right after the save the manager holds the text as typed, for example "1a". After
            // the load below it holds what the server stored, which is "0" for that row.
            QCOMPARE(HighligtsManager::instance().highlight(kind).warnValue, value);
            HighligtsManager::instance().load();
            // The reply is handled in the event loop, which first runs in wait(), so a spy created
            // after load() still sees the signal.
            QSignalSpy loaded(&HighligtsManager::instance(), &HighligtsManager::loaded);
            QVERIFY(loaded.wait());
            // QString::number() keeps six significant digits by default, which is just enough for
            // 1500.75.
            QCOMPARE(HighligtsManager::instance().highlight(kind).warnValue,
                     sentValue.toDouble() == 0 ? QStringLiteral("0") : QString::number(sentValue.toDouble()));
        }
    }

    // An empty save means different things in the two cases. For the company's rules there is
    // nothing to send, so success is reported without a request. For a preset the posted list is
    // its full content, so an empty list has to be sent to remove the last override.
    void saveWithoutChanges()
    {
        auto model = loadedModel();
        QVERIFY(model);
        QSignalSpy saved(model.get(), &HighlightsModel::saved);
        model->save();
        // No wait is needed: the signal has to come from within save() itself.
        QCOMPARE(saved.count(), 1);
        QVERIFY(saved.constFirst().constFirst().toBool());
        QCOMPARE(server->journal(QStringLiteral("bulk"), "POST").size(), 0);

        // A preset without overrides posts an empty list: the preset's whole set.
        model->setHighlightSetId(presetId(*model));
        QVERIFY(waitLoaded(*model));
        // This is the demo preset's only override, so its list is empty from here on.
        model->setOverride(rowOf(*model, HighligtsManager::TruckExpirationDays), false);
        model->save();
        QVERIFY(saved.wait());
        QVERIFY2(saved.last().first().toBool(), qPrintable(model->lastError()));
        const QJsonObject emptySave = server->journal(QStringLiteral("bulk"), "POST").last().toObject();
        QCOMPARE(emptySave["body"].toString(), QStringLiteral("[]"));
        QCOMPARE(emptySave["headers"]["content-type"].toString(), QStringLiteral("application/json"));
        // Nothing has changed since the last save, yet a preset posts its list again, hence the
        // two requests counted below.
        model->save();
        QVERIFY(saved.wait());
        QVERIFY(saved.last().first().toBool());
        QCOMPARE(server->journal(QStringLiteral("bulk"), "POST").size(), 2);
        // Going to the company set and back makes the model fetch the preset again, so the last
        // check reads what the server kept and not what the editor remembered.
        model->setHighlightSetId(QString());
        QVERIFY(waitLoaded(*model));
        model->setHighlightSetId(presetId(*model));
        QVERIFY(waitLoaded(*model));
        QVERIFY(!model->index(rowOf(*model, HighligtsManager::TruckExpirationDays))
                     .data(HighlightsModel::OverrideEnabledRole)
                     .toBool());
    }

    // The editor must keep the user's edits when the server refuses them, so that the save can be
    // tried again. The "message" of the reply's JSON body becomes lastError().
    void failedSaveKeepsChanges()
    {
        auto model = loadedModel();
        QVERIFY(model);
        server->script("POST", "highlights/bulk", {answer(500, QJsonObject{{"message", "Disk full"}})});
        model->setValue(0, QStringLiteral("3"));
        QSignalSpy saved(model.get(), &HighlightsModel::saved);
        model->save();
        QVERIFY(saved.wait());
        QVERIFY(!saved.constFirst().constFirst().toBool());
        QCOMPARE(model->lastError(), QStringLiteral("Disk full"));
        QVERIFY(model->hasChanges());
    }

    // Creating a preset also selects it, and deleting the selected one returns to the default. The
    // spaces around the name have to be gone from both the list and the request.
    void createAndDeletePreset()
    {
        auto model = loadedModel();
        QVERIFY(model);
        QSignalSpy idChanged(model.get(), &HighlightsModel::highlightSetIdChanged);
        model->createPreset(QStringLiteral("  Night Shift "));
        // Creating takes several replies: the model leaves the default preset first and loads the
        // new rules after that, so the two are awaited in turn.
        QTRY_VERIFY_WITH_TIMEOUT(!model->defaultPreset(), 10000);
        QVERIFY(waitLoaded(*model));
        const QAbstractListModel *sets = model->highlightSetsModel();
        // Default, the demo preset and the new one, which is added at the end as row 2.
        QCOMPARE(sets->rowCount(), 3);
        QCOMPARE(sets->data(sets->index(0, 0), Qt::UserRole + 1).toString(), QStringLiteral("Default"));
        QCOMPARE(sets->data(sets->index(0, 0), Qt::UserRole + 2).toString(), QString());
        QCOMPARE(sets->data(sets->index(2, 0), Qt::UserRole + 1).toString(), QStringLiteral("Night Shift"));
        QCOMPARE(model->highlightSetId(), presetId(*model, 2));
        const QJsonArray posts = server->journal(QStringLiteral("highlight-sets"), "POST");
        QCOMPARE(QJsonDocument::fromJson(posts.first()["body"].toString().toUtf8()).object(),
                 (QJsonObject{{"name", "Night Shift"}}));

        // Copied before the deletion, because the model's own id is empty once it is back on the
        // default preset.
        const QString created = model->highlightSetId();
        model->deletePreset();
        QTRY_VERIFY_WITH_TIMEOUT(model->defaultPreset(), 10000);
        QVERIFY(waitLoaded(*model));
        // The list is refreshed apart from the switch to the default preset, so its row count has
        // its own wait.
        QTRY_COMPARE_WITH_TIMEOUT(sets->rowCount(), 2, 10000);
        QCOMPARE(server->journal(QStringLiteral("highlight-sets/") + created, "DELETE").size(), 1);
        // Asks the server directly, past the model, with a fresh administrator session. A 404
        // shows that the preset's rules are gone there and not just hidden from the list.
        QCOMPARE(server->call("GET", "highlight-set-highlights/" + created, {},
                              StandInServer::sessionHeaders(server->signIn(QLatin1String(StandInServer::kAdministrator),
                                                                           server->demoPassword(),
                                                                           QLatin1String(StandInServer::kFreightTenant))))
                     .status,
                 404);
    }

    // The group's box sums up the active flags of its rows: all on is checked, some on is
    // partially checked, none on is unchecked. A click from the partial state switches all rows
    // on, and a click from the checked state switches all off.
    void groupCheckBoxes()
    {
        auto model = loadedModel();
        QVERIFY(model);
        const QString shop = QStringLiteral("Customer"); // two rows
        QCOMPARE(model->groupCheckBoxState(shop), Qt::Checked);
        // The group's rows are 23 and 24, so one of two stays active.
        model->setActive(23, false);
        QCOMPARE(model->groupCheckBoxState(shop), Qt::PartiallyChecked);
        // The second argument is the state the box shows before the click, not the one wanted.
        model->groupCheckBoxChecked(shop, Qt::PartiallyChecked);
        QCOMPARE(model->groupCheckBoxState(shop), Qt::Checked);
        model->groupCheckBoxChecked(shop, Qt::Checked);
        QCOMPARE(model->groupCheckBoxState(shop), Qt::Unchecked);
        // An unknown group has no active row and counts as unchecked.
        QCOMPARE(model->groupCheckBoxState(QStringLiteral("No such group")), Qt::Unchecked);
    }

    // Calls the routes directly, without the client. A dispatcher may read the presets but gets
    // 403 for writes, while an administrator passes that check and gets 400 when the content is
    // wrong.
    void writesNeedAnAdministrator()
    {
        const QJsonObject dispatcher = server->signIn(QLatin1String(StandInServer::kDispatcher), server->demoPassword(),
                                                      QLatin1String(StandInServer::kFreightTenant));
        QVERIFY(!dispatcher.isEmpty());
        const auto headers = StandInServer::sessionHeaders(dispatcher);
        // An empty list is a body the editor itself can send, so the refusal is due to the role
        // and not the content.
        QCOMPARE(server->call("POST", "highlights/bulk", "[]", headers).status, 403);
        QCOMPARE(server->callJson("POST", "highlight-sets", {{"name", "X"}}, headers).status, 403);
        QCOMPARE(server->call("GET", "highlight-sets", {}, headers).status, 200);
        const QJsonObject admin = server->signIn(QLatin1String(StandInServer::kAdministrator), server->demoPassword(),
                                                 QLatin1String(StandInServer::kFreightTenant));
        const auto adminHeaders = StandInServer::sessionHeaders(admin);
        // Here the role is right but the rule has no name, and the next call has a name made only
        // of spaces.
        QCOMPARE(server->call("POST", "highlights/bulk", R"([{"warnValue": 3}])", adminHeaders).status, 400);
        QCOMPARE(server->callJson("POST", "highlight-sets", {{"name", "  "}}, adminHeaders).status, 400);
    }
};

int main(int argc, char **argv)
{
    // The spies and timed waits need an event loop, which this object provides; no window is
    // opened, so the core class is enough.
    QCoreApplication app(argc, argv);
    HighlightsTest test;
    // The result is 0 only if no test failed, so it can serve as the exit code.
    return QTest::qExec(&test, argc, argv);
}
#include "tst_highlights.moc"
