// The dashboard's widget configuration and widget models: what the models ask
// the stand-in for (over real HTTP on 127.0.0.1), how they repeat requests, and
// how they turn replies into rows, bar sets and slices.
#include "../pickers/pickersfixture.h"
#include "core/dashboard/widgetsmanager.h"
#include "core/datetime/datehelper.h"
#include "core/rights/rightschecker.h"
#include "fakehttpscheduler.h"
#include "gui/models/dashboard/dailygrossbarchart.h"
#include "gui/models/dashboard/dispatchmodel.h"
#include "gui/models/dashboard/ordersmodel.h"
#include "gui/models/dashboard/quickaccessmodel.h"
#include "gui/models/dashboard/toptencustomerspiechart.h"
#include "gui/models/dashboard/toptenroutesbarchart.h"
#include "gui/models/dashboard/widgetdatalistmodel.h"
#include "gui/models/dashboard/widgetfiltersmodel.h"
#include "gui/models/pickers/customperiodlistmodel.h"
#include "gui/tools/startup/startup.h"
#include "testwaits.h"

#include <QAbstractItemModelTester>
#include <QIcon>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using Config = ConfigurationManager;

namespace {

// Maps a widget name from the data tables to its model, matching exactly and with case. Any name
// not listed ends in the last return, so "DriversAndEquipment" gets the plain list model by
// falling through, and so would a misspelt name. A new widget needs its own branch before that
// return.
std::unique_ptr<WidgetModel> createWidget(const QString &name)
{
    if (name == "DailyGross")
        return std::make_unique<DailyGrossBarChart>();
    if (name == "TopTenRoutes")
        return std::make_unique<TopTenRoutesBarChart>();
    if (name == "TopTenCustomers")
        return std::make_unique<TopTenCustomersPieChart>();
    if (name == "Dispatch")
        return std::make_unique<DispatchModel>();
    if (name == "Orders")
        return std::make_unique<OrdersModel>();
    if (name == "QuickAccess")
        return std::make_unique<QuickAccessModel>();
    // Reached for "DriversAndEquipment", which has no branch of its own: the plain list model
    // takes its path as an argument, so the path in the queries table must be the same text as
    // here.
    return std::make_unique<WidgetDataListModel>(QStringLiteral("widgets/driver-equipment"));
}

// A widget with a query of its own, for the encoding of the request.
class EchoWidget : public WidgetModel
{
public:
    int rowCount(const QModelIndex & = QModelIndex()) const override { return 0; }
    QVariant data(const QModelIndex &, int) const override { return {}; }
    // Sends nothing: the encoding test reads the address from requestUrl() and needs neither a
    // request nor a reply.
    void load() override {}
    QUrlQuery query() const override
    {
        QUrlQuery query;
        // The value holds characters that carry meaning in a query string. QUrlQuery leaves a plus
        // sign as it is, and many servers read that as a space, so the plus is here to show that
        // requestUrl() encodes it itself.
        query.addQueryItem("q", "a b+c/é&d=e");
        query.addQueryItem("n", "1");
        return query;
    }
};

// Builds one bar of a reply as the gross chart reads it. The short title is the first character,
// so "Mon" gives "M" and "W1" gives "W". Without a tooltip argument the field is still sent, as an
// empty string.
QJsonObject bar(const QString &title, double value, const QString &tooltip = {})
{
    return {{"title", title}, {"shortTitle", title.left(1)}, {"value", value}, {"tooltip", tooltip}};
}

} // namespace

class TestDashboardModels : public QObject
{
    Q_OBJECT

private slots:
    // Starts the fixture and pins the clock and time zone that the expected dates rest on. If the
    // fixture isn't ready, QVERIFY2 leaves this slot with the fixture's own reason, and QtTest
    // then skips the test functions instead of letting each of them time out.
    void initTestCase()
    {
        fixture = std::make_unique<PickersFixture>();
        QVERIFY2(fixture->ready(), qPrintable(fixture->why()));
        // Friday, 10 May 2024 in every zone of the Americas.
        DateHelper::setClock([] { return QDateTime(QDate(2024, 5, 10), QTime(15, 0), Qt::UTC); });
        // The date ranges in the queries table hold for this zone together with the fixed clock:
        // 15:00 UTC is 10:00 in Chicago, so both agree on 10 May. Moving either one can shift
        // "today" and with it the expected requests.
        Config::instance().setServerValue(Config::TimeZone, QStringLiteral("America/Chicago"));
    }
    void cleanupTestCase()
    {
        // The clock is set for the whole process and not owned by the fixture, so it has to be
        // taken back separately.
        DateHelper::setClock(nullptr);
        fixture.reset();
    }
    // QtTest calls this before each test function and each data row. Scripted replies left over
    // from one row would otherwise answer the requests of the next, and old journal entries would
    // break the tests that compare the complete list of sent queries or its size.
    void init()
    {
        fixture->server.clearScripts();
        fixture->server.clearJournal();
    }

    // Each row feeds raw records to the widgets manager. "active" is what a user of type userType
    // sees, while "userTypes" is what the manager keeps for the widget called "name", whether or
    // not that user sees it.
    void configuration_data()
    {
        QTest::addColumn<QVariantList>("records");
        QTest::addColumn<int>("userType");
        QTest::addColumn<QStringList>("active");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariantList>("userTypes");
        auto widget = [](const char *name, bool active, const char *types) {
            return QVariantMap{{"name", name}, {"active", active}, {"userTypes", types}};
        };
        // In "1,,4,x" the empty part and the "x" are dropped and 1 and 4 stay, so a user of type 4
        // still sees the widget.
        QTest::newRow("unreadable parts skipped")
            << QVariantList{widget("Orders", true, "1,,4,x")} << 4 << QStringList{"Orders"} << "Orders" << QVariantList{1, 4};
        QTest::newRow("no user types: shown to nobody")
            << QVariantList{widget("Orders", true, "")} << 4 << QStringList{} << "Orders" << QVariantList{};
        // The second Orders record replaces the first as a whole; the two aren't merged. Type 1
        // was listed in the active first record, but the later one is inactive and lists 2 and 4,
        // so nothing is shown and the kept types are 2 and 4.
        QTest::newRow("the later record wins")
            << QVariantList{widget("Orders", true, "1"), widget("Orders", false, "2,4")} << 1 << QStringList{}
            << "Orders" << QVariantList{2, 4};
        // Dispatch is inactive and therefore not shown, yet its user types can still be looked up:
        // widgetUserTypes() doesn't depend on the active flag.
        QTest::newRow("active for the type")
            << QVariantList{widget("Orders", true, "1,4"), widget("Dispatch", false, "1")} << 1 << QStringList{"Orders"}
            << "Dispatch" << QVariantList{1};
        QTest::newRow("another type sees none")
            << QVariantList{widget("Orders", true, "1,4"), widget("Dispatch", false, "1")} << 2 << QStringList{}
            << "Orders" << QVariantList{1, 4};
        // The names go in unsorted, starting with QuickAccess, and come out in alphabetical order,
        // so the order of the active widgets doesn't follow the order of the server's records. The
        // lookup of "Missing" shows that an unknown name gives an empty list.
        QVariantList seven;
        for (const char *name : {"QuickAccess", "DriversAndEquipment", "Orders", "Dispatch", "DailyGross", "TopTenRoutes",
                                 "TopTenCustomers"})
            seven.append(widget(name, true, "4"));
        QTest::newRow("name order") << seven << 4
                                    << QStringList{"DailyGross", "Dispatch", "DriversAndEquipment", "Orders",
                                                   "QuickAccess", "TopTenCustomers", "TopTenRoutes"}
                                    << "Missing" << QVariantList{};
        // Names aren't checked against a list of known widgets: "Weather" has no model in
        // createWidget() and is still reported as active.
        QTest::newRow("unknown name kept") << QVariantList{widget("Weather", true, "4")} << 4 << QStringList{"Weather"}
                                           << "Weather" << QVariantList{4};
        // The widgets manager is one shared instance, and an earlier row gave Orders the type 4.
        // Expecting no types here shows that setWidgets() drops the previous records even when the
        // new list is empty.
        QTest::newRow("empty list") << QVariantList{} << 4 << QStringList{} << "Orders" << QVariantList{};
        // A plain string and a number stand where maps are expected. They add no active widget,
        // and a lookup under the empty name, which such a record might have been filed under,
        // finds no types.
        QTest::newRow("records that are no maps")
            << QVariantList{QVariant("Orders"), QVariant(5)} << 4 << QStringList{} << "" << QVariantList{};
    }

    // Sets the user type before the records, since the active widgets are worked out for the
    // signed-in type, and then checks the result in both places it can be read from: the manager
    // and the configuration value.
    void configuration()
    {
        QFETCH(QVariantList, records);
        QFETCH(int, userType);
        QFETCH(QStringList, active);
        QFETCH(QString, name);
        QFETCH(QVariantList, userTypes);
        RightsChecker::instance().setUserType(userType);
        // Seeds the configuration with a value no row expects. In the rows that expect no active
        // widget, the comparison below would otherwise pass even if setWidgets() never wrote the
        // value.
        Config::instance().setServerValue(Config::ActiveWidgets, QStringList{"stale"});
        QSignalSpy loaded(WidgetsManager::instance(), &WidgetsManager::loaded);
        WidgetsManager::instance()->setWidgets(records);
        // There is no wait before this check, so loaded has to be emitted inside setWidgets(), and
        // just once however many records were passed.
        QCOMPARE(loaded.size(), 1);
        QCOMPARE(WidgetsManager::instance()->activeWidgets(), active);
        QCOMPARE(Config::instance().getValue(Config::ActiveWidgets).toStringList(), active);
        QCOMPARE(WidgetsManager::instance()->widgetUserTypes(name), userTypes);
    }

    // The text is the server's own form: numbers joined by commas without spaces, and an empty
    // text for an empty list.
    void userTypesToString_data()
    {
        QTest::addColumn<QVariantList>("types");
        QTest::addColumn<QString>("text");
        QTest::newRow("two") << QVariantList{1, 4} << "1,4";
        QTest::newRow("none") << QVariantList{} << "";
    }

    void userTypesToString()
    {
        QFETCH(QVariantList, types);
        QFETCH(QString, text);
        QCOMPARE(WidgetsManager::userTypesToString(types), text);
    }

    // Expects the space as %20, the plus as %2B, the slash as %2F, é as its two UTF-8 bytes
    // %C3%A9, the ampersand as %26 and the equals sign as %3D. Left plain, the ampersand would cut
    // the value short and start a second parameter "d". FullyEncoded matters here, because the
    // default form of toString() may show some characters decoded.
    void requestUrlEncodesEachValue()
    {
        EchoWidget widget;
        QCOMPARE(widget.requestUrl("widgets/x").toString(QUrl::FullyEncoded),
                 QStringLiteral("widgets/x?q=a%20b%2Bc%2F%C3%A9%26d%3De&n=1"));
    }

    // Each widget's request, and one more per filter change with the query of that moment.
    void queries_data()
    {
        QTest::addColumn<QString>("widget");
        // A list holding one list names its element QVariant(...): compilers differ on
        // whether QVariantList{QVariantList{...}} holds the inner list or copies it.
        QTest::addColumn<QVariantList>("changes"); // [property, value] pairs, one load each
        QTest::addColumn<QString>("path");
        // One text per request, in the order sent, so a row has one more query than changes. The
        // texts are compared whole and the order of parameters counts: Dispatch and Orders send
        // dateTo first, the top ten widgets dateFrom first.
        QTest::addColumn<QStringList>("queries");
        // The first query shows the defaults, by day and by pickup. Each change then keeps the
        // earlier ones: switching to delivery still asks for the week.
        QTest::newRow("gross") << "DailyGross" << QVariantList{QVariantList{"calcPerDay", false}, QVariantList{"calcByPickup", false}}
                               << "widgets/daily-gross"
                               << QStringList{"period=day&type=pickup", "period=week&type=pickup", "period=week&type=delivery"};
        // Sends dates where the gross chart sends a period name. A day is today at both ends, and
        // a week reaches back seven days from today, from 10 May to 3 May.
        QTest::newRow("dispatch") << "Dispatch" << QVariantList{QVariantList{"calcPerDay", false}, QVariantList{"calcByPickup", false}}
                                  << "widgets/dispatch"
                                  << QStringList{"dateTo=2024-05-10&dateFrom=2024-05-10&type=pickup",
                                                 "dateTo=2024-05-10&dateFrom=2024-05-03&type=pickup",
                                                 "dateTo=2024-05-10&dateFrom=2024-05-03&type=delivery"};
        QTest::newRow("orders") << "Orders" << QVariantList{QVariant(QVariantList{"calcByPickup", false})}
                                << "widgets/orders"
                                << QStringList{"dateTo=2024-05-10&dateFrom=2024-05-10&type=pickup",
                                               "dateTo=2024-05-10&dateFrom=2024-05-10&type=delivery"};
        // calcByPeriod counts from 0 through the options listed in filters_data(). 3 is Last
        // Month, the whole of April; 7 is This Year, which starts on 1 January and stops at today,
        // 10 May. The first query is This Month, which also stops at today.
        QTest::newRow("top lines") << "TopTenRoutes" << QVariantList{QVariantList{"calcByPeriod", 3}, QVariantList{"calcByPeriod", 7}}
                                   << "widgets/top-ten-lines"
                                   << QStringList{"dateFrom=2024-05-01&dateTo=2024-05-10", "dateFrom=2024-04-01&dateTo=2024-04-30",
                                                  "dateFrom=2024-01-01&dateTo=2024-05-10"};
        // 4 is This Quarter, from 1 April to today, and 8 is Last Year, the full calendar year
        // 2023. Periods still running end today, finished ones at their last day.
        QTest::newRow("top customers") << "TopTenCustomers" << QVariantList{QVariantList{"calcByPeriod", 4}, QVariantList{"calcByPeriod", 8}}
                                       << "widgets/top-ten-customers"
                                       << QStringList{"dateFrom=2024-05-01&dateTo=2024-05-10", "dateFrom=2024-04-01&dateTo=2024-05-10",
                                                      "dateFrom=2023-01-01&dateTo=2023-12-31"};
        // One empty text means one request without a query; an empty list would mean that no
        // request went out.
        QTest::newRow("drivers and equipment") << "DriversAndEquipment" << QVariantList{} << "widgets/driver-equipment"
                                               << QStringList{""};
        QTest::newRow("quick access") << "QuickAccess" << QVariantList{} << "widgets/quick-access" << QStringList{""};
    }

    // Loads once, applies the changes one at a time and compares the journal with the expected
    // queries. The wait after each change is essential: a change made while a request is running
    // doesn't send its own request at once, as loadWhileBusyIsRepeatedAfterTheReply() shows, so
    // requests would go missing from the list.
    void queries()
    {
        QFETCH(QString, widget);
        QFETCH(QVariantList, changes);
        QFETCH(QString, path);
        QFETCH(QStringList, queries);
        std::unique_ptr<WidgetModel> model = createWidget(widget);
        QSignalSpy reset(model.get(), &QAbstractItemModel::modelReset);
        QSignalSpy cleared(model.get(), &WidgetModel::clear);
        // Counts handled replies for either kind of widget: list models announce one by a model
        // reset, chart models by clear. The loading flag can't serve here, because the quick
        // access model doesn't raise it, as quickAccess() checks.
        const auto handled = [&]() { return int(reset.size() + cleared.size()); };
        model->load();
        QTRY_COMPARE(handled(), 1);
        for (const QVariant &change : changes) {
            const int before = handled();
            // The property is set by its name, so a change takes the path a QML binding would. A
            // name the model doesn't declare would become a dynamic property and send nothing, and
            // the wait below would then fail.
            model->setProperty(change.toList().value(0).toByteArray().constData(), change.toList().value(1));
            QTRY_VERIFY(handled() > before);
        }
        QVERIFY(!model->loading());
        QStringList sent;
        for (const QJsonValue &entry : fixture->server.journal(path, "GET"))
            sent.append(entry["query"].toString());
        QCOMPARE(sent, queries);
    }

    // A load while the request runs goes out 1 ms after that request finished, with the query of then.
    void loadWhileBusyIsRepeatedAfterTheReply()
    {
        // With this scheduler the models' timed steps wait until the test calls fireNext(), so
        // delays can be read off and run without real time passing.
        FakeHttpScheduler scheduler(false);
        DailyGrossBarChart model;
        QSignalSpy sets(&model, &WidgetBarChartModel::appendBarSet);
        model.load();
        // No event loop runs between load() and this line, so the first request can't have been
        // answered yet. The change therefore has to be remembered and sent later instead of going
        // out beside the running request.
        model.setCalcPerDay(false);
        QTRY_VERIFY(!model.loading());
        QCOMPARE(fixture->server.journal("widgets/daily-gross").size(), 1);
        // A single pending delay of 1 ms means that the repeat is waiting and the first request's
        // one-minute watchdog is gone.
        QTRY_COMPARE(scheduler.pendingDelaysFor(&model), QList<qint64>{1});
        QCOMPARE(scheduler.fireNext(), 1);
        const int handled = int(sets.size());
        // Waits for a new bar set, not for the loading flag, so what follows is known to come
        // after the second reply was handled.
        QTRY_VERIFY(sets.size() > handled);
        const QJsonArray journal = fixture->server.journal("widgets/daily-gross");
        QCOMPARE(journal.size(), 2);
        // The query is built when the repeat goes out, so it says week, although the request it
        // follows was sent for the day.
        QCOMPARE(journal.at(1)["query"].toString(), QStringLiteral("period=week&type=pickup"));
        QVERIFY(!model.loading());
    }

    // A failed reply leaves the widget loading; the same request goes again a minute later.
    void failedReplyIsRetriedAfterAMinute()
    {
        FakeHttpScheduler scheduler(false);
        fixture->server.script("GET", "widgets/dispatch", {QJsonObject{{"status", 400}}});
        DispatchModel model;
        // The tester follows the model's signals for the rest of the test and reports any
        // inconsistency, such as rows changing without the matching begin and end calls, as a test
        // failure.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(scheduler.pendingDelaysFor(&model), QList<qint64>{});
        model.load();
        // This delay is the watchdog started along with the request. It is as long as the retry
        // delay, so the pending list alone can't tell which of the two is waiting.
        QCOMPARE(scheduler.pendingDelaysFor(&model), QList<qint64>{WidgetModel::RetryDelayMs});
        QTRY_COMPARE(fixture->server.journal("widgets/dispatch").size(), 1);
        QTRY_COMPARE(fixture->server.journal("widgets/dispatch").first()["status"].toInt(), 400);
        // The watchdog of the sent request is replaced by the retry of the failed one.
        QTRY_COMPARE(scheduler.delaysFor(&model).size(), 2);
        // Two delays have been scheduled by now and one is pending, so the watchdog was cancelled
        // when the failed reply came in. If it were still running, both would fire and the request
        // would be sent twice.
        QCOMPARE(scheduler.pendingDelaysFor(&model), QList<qint64>{WidgetModel::RetryDelayMs});
        QVERIFY(model.loading());
        QCOMPARE(scheduler.fireNext(), WidgetModel::RetryDelayMs);
        QTRY_VERIFY(!model.loading());
        QCOMPARE(fixture->server.journal("widgets/dispatch").size(), 2);
        QVERIFY(model.rowCount() > 0);
        // The successful reply has to cancel the second request's watchdog as well, or a widget
        // that is already filled would load again a minute later.
        QCOMPARE(scheduler.pendingDelaysFor(&model), QList<qint64>{});
    }

    // A request left unanswered for a minute is given up and sent afresh; the
    // late reply of the first one changes nothing.
    void unansweredRequestIsSentAgainAfterAMinute()
    {
        FakeHttpScheduler scheduler(false);
        // Scripted replies are used up in order: the first request gets "Late" after three
        // seconds, the second gets "Fresh" at once. The different titles show at the end which
        // reply filled the model.
        fixture->server.script("GET", "widgets/orders",
                               {QJsonObject{{"delayMs", 3000}, {"body", QJsonArray{QJsonObject{{"title", "Late"}, {"value", 1}}}}},
                                QJsonObject{{"body", QJsonArray{QJsonObject{{"title", "Fresh"}, {"value", 2}}}}}});
        OrdersModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.load();
        QCOMPARE(scheduler.pendingDelaysFor(&model), QList<qint64>{WidgetModel::RetryDelayMs});
        // The first request must have reached the server before the watchdog is fired; otherwise
        // the second request could take the delayed reply meant for the first.
        QTRY_COMPARE(fixture->server.journal("widgets/orders").size(), 1);
        QVERIFY(model.loading());
        QCOMPARE(scheduler.fireNext(), WidgetModel::RetryDelayMs);
        QTRY_VERIFY(!model.loading());
        QCOMPARE(fixture->server.journal("widgets/orders").size(), 2);
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.index(0).data(WidgetDataListModel::TitleRole).toString(), QStringLiteral("Fresh"));
        QCOMPARE(scheduler.pendingDelaysFor(&model), QList<qint64>{});
    }

    // The chart reads a reply in two ways. By day, each row is a bar set whose value is a list of
    // bars; by week, each row is a single bar and all rows together form one set. Tool tip keys
    // are a title, an underscore and a position counted from 0.
    void grossReplies_data()
    {
        QTest::addColumn<bool>("perDay");
        QTest::addColumn<QJsonValue>("body");
        QTest::addColumn<QVariantList>("sets"); // [title, [values]] per bar set
        QTest::addColumn<int>("categories");
        QTest::addColumn<QPointF>("range");
        QTest::addColumn<QStringList>("toolTipKeys");
        const QJsonArray days{bar("Mon", 5, "a"), bar("Tue", 12, "b"), bar("Wed", 0, "c")};
        QTest::newRow("by day") << true << QJsonValue(QJsonArray{QJsonObject{{"title", "Gross"}, {"value", days}}})
                                << QVariantList{QVariant(QVariantList{"Gross", QVariantList{5.0, 12.0, 0.0}})} << 3
                                << QPointF(0, 12) << QStringList{"Gross_0", "Gross_1", "Gross_2"};
        // Categories are added up over the sets, not shared: two rows of three days give six.
        // Positions in the tool tip keys start again with each set, so the last bar of the second
        // row is "Delivery_2".
        QTest::newRow("by day, two rows")
            << true
            << QJsonValue(QJsonArray{QJsonObject{{"title", "Pickup"}, {"value", days}},
                                     QJsonObject{{"title", "Delivery"}, {"value", days}}})
            << QVariantList{QVariantList{"Pickup", QVariantList{5.0, 12.0, 0.0}},
                            QVariantList{"Delivery", QVariantList{5.0, 12.0, 0.0}}}
            << 6 << QPointF(0, 12) << QStringList{"Delivery_2"};
        // The text "12" isn't a list, so that row still gives a bar set, but one with an empty
        // title, no values and no categories. The second row has no title, which makes its first
        // key "_0". Its three bars alone account for the categories and the range.
        QTest::newRow("by day, value that is no list")
            << true
            << QJsonValue(QJsonArray{QJsonObject{{"title", "Gross"}, {"value", "12"}}, QJsonObject{{"value", days}}})
            << QVariantList{QVariantList{"", QVariantList{}}, QVariantList{"", QVariantList{5.0, 12.0, 0.0}}} << 3
            << QPointF(0, 12) << QStringList{"_0"};
        // The single set carries the title of the last row, W2, but each tool tip key uses its own
        // row's title and position. The range starts at 0 although the smallest value is 10.
        QTest::newRow("by week") << false << QJsonValue(QJsonArray{bar("W1", 10, "first"), bar("W2", 20, "second")})
                                 << QVariantList{QVariant(QVariantList{"W2", QVariantList{10.0, 20.0}})} << 2 << QPointF(0, 20)
                                 << QStringList{"W1_0", "W2_1"};
        // The lower end of the range leaves 0 only for negative values: -5, 3 and -1 give -5 to 3.
        QTest::newRow("negative values") << false << QJsonValue(QJsonArray{bar("W1", -5), bar("W2", 3), bar("W3", -1)})
                                         << QVariantList{QVariant(QVariantList{"W3", QVariantList{-5.0, 3.0, -1.0}})} << 3
                                         << QPointF(-5, 3) << QStringList{};
        // An empty reply still emits one bar set, without title or values, and a range of 0 to 0.
        QTest::newRow("by week, no rows") << false << QJsonValue(QJsonArray{}) << QVariantList{QVariant(QVariantList{"", QVariantList{}})}
                                          << 0 << QPointF(0, 0) << QStringList{};
        // A lone object is read like a list with one row, and a text that isn't a number counts as
        // 0.
        QTest::newRow("an object, value as text and null")
            << false << QJsonValue(QJsonObject{{"title", "W1"}, {"value", "x"}})
            << QVariantList{QVariant(QVariantList{"W1", QVariantList{0.0}})} << 1 << QPointF(0, 0) << QStringList{};
    }

    // Loads one scripted reply and checks the whole announcement it leads to: one clear, the bar
    // sets in order, the categories and a single rangeChanged for the reply, however many sets it
    // held. The spies are created before the load so that none of these signals is missed.
    void grossReplies()
    {
        QFETCH(bool, perDay);
        QFETCH(QJsonValue, body);
        QFETCH(QVariantList, sets);
        QFETCH(int, categories);
        QFETCH(QPointF, range);
        QFETCH(QStringList, toolTipKeys);
        DailyGrossBarChart model;
        fixture->server.script("GET", "widgets/daily-gross", {QJsonObject{{"body", body}}});
        QSignalSpy appended(&model, &WidgetBarChartModel::appendBarSet);
        QSignalSpy ranges(&model, &WidgetBarChartModel::rangeChanged);
        QSignalSpy cleared(&model, &WidgetModel::clear);
        // Switching to weeks loads by itself.
        if (perDay)
            model.load();
        else
            model.setCalcPerDay(false);
        QTRY_VERIFY(!model.loading());
        QCOMPARE(cleared.size(), 1);
        QVariantList got;
        // The inner list is wrapped in a QVariant so that append() adds it as one element; a bare
        // QVariantList would be taken as a list to join on, and its two parts would end up side by
        // side.
        for (const QList<QVariant> &set : appended)
            got.append(QVariant(QVariantList{set.at(0), set.at(1)}));
        QCOMPARE(got, sets);
        QCOMPARE(model.barCategoriesXAxisLongName().size(), categories);
        QCOMPARE(model.barCategoriesXAxisShortName().size(), categories);
        QCOMPARE(ranges.size(), 1);
        QCOMPARE(QPointF(ranges.first().at(0).toDouble(), ranges.first().at(1).toDouble()), range);
        for (const QString &key : toolTipKeys)
            QVERIFY2(!model.getToolTip(key).isEmpty(), qPrintable(key));
    }

    // Checks the texts behind the weekly keys. "W2_0" mixes the title of one row with the position
    // of another; it must find nothing, even though W2 is the title of the whole set. An unknown
    // key gives an empty string.
    void grossToolTipsByWeekKeepTheirRowsTitles()
    {
        DailyGrossBarChart model;
        fixture->server.script("GET", "widgets/daily-gross",
                               {QJsonObject{{"body", QJsonArray{bar("W1", 10, "first"), bar("W2", 20, "second")}}}});
        model.setCalcPerDay(false);
        QTRY_VERIFY(!model.loading());
        QCOMPARE(model.getToolTip("W1_0"), QStringLiteral("first"));
        QCOMPARE(model.getToolTip("W2_1"), QStringLiteral("second"));
        QCOMPARE(model.getToolTip("W2_0"), QString());
    }

    void topLines_data()
    {
        QTest::addColumn<QJsonArray>("rows");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QPointF>("range");
        const auto line = [](const QString &title, const QJsonValue &value) {
            return QJsonObject{{"title", title}, {"value", value}, {"tooltip", title + " tip"}};
        };
        // Chart categories need distinct names, so a later one gets a number in brackets. The
        // second "A" becomes "A(1)", while "AB" stays as it is. "B" becomes "B(1)" although it
        // appears once as a title, because it follows "AB", which contains it.
        QTest::newRow("repeated names") << QJsonArray{line("A", 4), line("A", 3), line("AB", 2), line("B", 1)}
                                        << QStringList{"A", "A(1)", "AB", "B(1)"} << QPointF(0, 4);
        QTest::newRow("no rows") << QJsonArray{} << QStringList{} << QPointF(0, 0);
        // A number sent as text counts as that number, so "7" sets the upper end of the range; the
        // null value beside it adds nothing.
        QTest::newRow("values as text and null") << QJsonArray{line("A", "7"), line("C", QJsonValue())}
                                                 << QStringList{"A", "C"} << QPointF(0, 7);
        // Missing titles are treated as empty ones and numbered in the same way, giving an empty
        // name and then "(1)".
        QTest::newRow("no title") << QJsonArray{QJsonObject{{"value", 2}}, QJsonObject{{"value", 1}}}
                                  << QStringList{"", "(1)"} << QPointF(0, 2);
    }

    // Unlike the gross chart by day, all rows go into one bar set, titled "Routes" whatever the
    // reply says. The rows' own titles become the categories, with the same text for the long and
    // the short form.
    void topLines()
    {
        QFETCH(QJsonArray, rows);
        QFETCH(QStringList, names);
        QFETCH(QPointF, range);
        TopTenRoutesBarChart model;
        QCOMPARE(model.axisXLegendAngle(), 270);
        QVERIFY(model.showTimeSelectors());
        fixture->server.script("GET", "widgets/top-ten-lines", {QJsonObject{{"body", rows}}});
        QSignalSpy appended(&model, &WidgetBarChartModel::appendBarSet);
        QSignalSpy ranges(&model, &WidgetBarChartModel::rangeChanged);
        model.load();
        QTRY_VERIFY(!model.loading());
        QCOMPARE(appended.size(), 1);
        QCOMPARE(appended.first().at(0).toString(), QStringLiteral("Routes"));
        QCOMPARE(appended.first().at(1).toList().size(), rows.size());
        QCOMPARE(model.barCategoriesXAxisLongName(), names);
        QCOMPARE(model.barCategoriesXAxisShortName(), names);
        QCOMPARE(QPointF(ranges.first().at(0).toDouble(), ranges.first().at(1).toDouble()), range);
        // The key uses the set's title and the position, not the name of the line. An empty reply
        // has no first row to compare with.
        if (!rows.isEmpty())
            QCOMPARE(model.getToolTip("Routes_0"), rows.first()["tooltip"].toString());
    }

    // A tool tip stays after a later reply without it; that reply's own ones are added.
    void toolTipsSurviveLaterReplies()
    {
        TopTenRoutesBarChart model;
        fixture->server.script("GET", "widgets/top-ten-lines",
                               {QJsonObject{{"body", QJsonArray{QJsonObject{{"title", "A"}, {"value", 1}, {"tooltip", "old"}}}}},
                                QJsonObject{{"body", QJsonArray{QJsonObject{{"title", "B"}, {"value", 2}},
                                                                QJsonObject{{"title", "C"}, {"value", 3}, {"tooltip", "new"}}}}}});
        model.load();
        QTRY_VERIFY(!model.loading());
        model.load();
        QTRY_VERIFY(!model.loading());
        QTRY_COMPARE(model.barCategoriesXAxisLongName(), (QStringList{"B", "C"}));
        QCOMPARE(model.getToolTip("Routes_0"), QStringLiteral("old"));
        QCOMPARE(model.getToolTip("Routes_1"), QStringLiteral("new"));
    }

    void topCustomers_data()
    {
        QTest::addColumn<QJsonValue>("body");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QStringList>("colors"); // empty: an invalid colour
        // An empty reply isn't drawn as an empty pie: one slice labelled "-" with the value 1
        // fills the circle in grey. The label is a single character, not a customer.
        QTest::newRow("no rows: the grey placeholder") << QJsonValue(QJsonArray{}) << QStringList{"-"} << QVariantList{1}
                                                       << QStringList{"#e6e7e8"};
        // A repeated label is numbered as in the bar charts, and the text "3" counts as 3. A
        // colour that can't be read and a missing one are both passed on as an invalid colour.
        QTest::newRow("rows") << QJsonValue(QJsonArray{
                                     QJsonObject{{"title", "Acme"}, {"value", 10}, {"tooltip", "t"}, {"color", "#102030"}},
                                     QJsonObject{{"title", "Acme"}, {"value", 5}, {"color", "nonsense"}},
                                     QJsonObject{{"title", "Bolt"}, {"value", "3"}}})
                              << QStringList{"Acme", "Acme(1)", "Bolt"} << QVariantList{10.0, 5.0, 3.0}
                              << QStringList{"#102030", "", ""};
        QTest::newRow("an object") << QJsonValue(QJsonObject{{"title", "Acme"}, {"value", 2}}) << QStringList{"Acme"}
                                   << QVariantList{2.0} << QStringList{""};
    }

    void topCustomers()
    {
        QFETCH(QJsonValue, body);
        QFETCH(QStringList, labels);
        QFETCH(QVariantList, values);
        QFETCH(QStringList, colors);
        TopTenCustomersPieChart model;
        fixture->server.script("GET", "widgets/top-ten-customers", {QJsonObject{{"body", body}}});
        QSignalSpy slices(&model, &WidgetPieChartModel::appendPieSlice);
        model.load();
        QTRY_VERIFY(!model.loading());
        QStringList gotLabels;
        QVariantList gotValues;
        QStringList gotColors;
        for (const QList<QVariant> &slice : slices) {
            gotLabels.append(slice.at(0).toString());
            gotValues.append(slice.at(1).toDouble());
            const QColor color = slice.at(2).value<QColor>();
            // An invalid QColor reports the name of black, so it's turned into an empty text here;
            // otherwise a slice without a colour couldn't be told from a black one.
            gotColors.append(color.isValid() ? color.name() : QString());
        }
        QCOMPARE(gotLabels, labels);
        QCOMPARE(gotValues, values);
        QCOMPARE(gotColors, colors);
        // True for the "rows" case alone, which is the one with a tool tip. Pie tool tips are
        // found by the label itself, without a position, so the numbering of repeated labels also
        // keeps their keys apart.
        if (labels.size() > 1)
            QCOMPARE(model.getToolTip("Acme"), QStringLiteral("t"));
    }

    // Values are read back as text: 12.5 stays "12.5" and 3 has no decimals. A missing tool tip, a
    // missing title and a null value all read as empty, but such a row is still kept, hence "||".
    void dataList_data()
    {
        QTest::addColumn<QJsonValue>("body");
        QTest::addColumn<QStringList>("rows"); // title|value|toolTip
        QTest::newRow("numbers as text, missing tool tip")
            << QJsonValue(QJsonArray{QJsonObject{{"title", "Loads"}, {"value", 12.5}, {"tooltip", "all"}},
                                     QJsonObject{{"title", "Drivers"}, {"value", 3}}})
            << QStringList{"Loads|12.5|all", "Drivers|3|"};
        QTest::newRow("no rows") << QJsonValue(QJsonArray{}) << QStringList{};
        QTest::newRow("null value, no title") << QJsonValue(QJsonArray{QJsonObject{{"value", QJsonValue()}}})
                                              << QStringList{"||"};
    }

    void dataList()
    {
        QFETCH(QJsonValue, body);
        QFETCH(QStringList, rows);
        WidgetDataListModel model(QStringLiteral("widgets/driver-equipment"));
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The plain list has no filters: the filters model exists but is empty, and filtersVisible
        // is false.
        QVERIFY(!model.filtersVisible());
        QCOMPARE(model.filtersModel()->rowCount(), 0);
        // An earlier reply's rows are replaced.
        fixture->server.script("GET", "widgets/driver-equipment",
                               {QJsonObject{{"body", QJsonArray{QJsonObject{{"title", "old"}}}}}, QJsonObject{{"body", body}}});
        model.load();
        // The first request has to finish before the second load. Called earlier, that load would
        // be put off instead of sent, and the second scripted reply wouldn't be fetched at this
        // point.
        QTRY_VERIFY(!model.loading());
        model.load();
        QTRY_VERIFY(!model.loading());
        QTRY_COMPARE(fixture->server.journal("widgets/driver-equipment").size(), 2);
        QStringList got;
        for (int row = 0; row < model.rowCount(); ++row) {
            const QModelIndex index = model.index(row);
            got.append(index.data(WidgetDataListModel::TitleRole).toString() + '|' +
                       index.data(WidgetDataListModel::ValueRole).toString() + '|' +
                       index.data(WidgetDataListModel::ToolTipRole).toString());
        }
        QCOMPARE(got, rows);
    }

    void manyRows()
    {
        QJsonArray rows;
        for (int i = 0; i < 10000; ++i)
            rows.append(QJsonObject{{"title", QString::number(i)}, {"value", i}, {"windowName", "orders"}, {"windowType", "Table"}});
        fixture->server.script("GET", "widgets/*", {QJsonObject{{"body", rows}}}, true);
        WidgetDataListModel list(QStringLiteral("widgets/orders"));
        QuickAccessModel shortcuts;
        QSignalSpy reset(&shortcuts, &QAbstractItemModel::modelReset);
        list.load();
        shortcuts.load();
        QTRY_VERIFY(!list.loading());
        // The shortcuts are awaited by their reset, since their loading flag doesn't change during
        // a load.
        QTRY_COMPARE(reset.size(), 1);
        QCOMPARE(list.rowCount(), 10000);
        QCOMPARE(shortcuts.rowCount(), 10000);
    }

    // The demo's shortcuts, as the tile shows them: each with an icon of the theme
    // of its own, never one arrow shared by different windows.
    void demoShortcutsHaveTheirIcons()
    {
        // The icon theme is looked up in the application's resources, so they are registered
        // before the theme name is set and before any icon is asked for.
        Startup::initResources();
        QIcon::setThemeName(QStringLiteral("tms"));
        QuickAccessModel model;
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        model.load();
        QTRY_COMPARE(reset.size(), 1);
        QVERIFY(model.rowCount() >= 3);
        QHash<QString, QString> windowOfIcon;
        for (int row = 0; row < model.rowCount(); ++row) {
            const QModelIndex index = model.index(row);
            const QString icon = index.data(QuickAccessModel::IconSourceRole).toString();
            const QString title = index.data(QuickAccessModel::TitleRole).toString();
            QVERIFY2(QIcon::hasThemeIcon(icon), qPrintable(title + ": " + icon));
            const QString window = index.data(QuickAccessModel::WindowNameRole).toString() + '|'
                + index.data(QuickAccessModel::WindowTypeRole).toString();
            // An icon seen for the first time passes, because value() then returns the current
            // window as its default. Seen again, it must belong to the same window and type: two
            // shortcuts to one window may share an icon, but a table and an edit view of the same
            // name may not.
            QVERIFY2(windowOfIcon.value(icon, window) == window, qPrintable(title + ": " + icon));
            windowOfIcon.insert(icon, window);
        }
    }

    // Six shortcuts go in and four come out. The second "Orders" is dropped because its title is
    // taken, although it opens another window, and "Nowhere" is dropped for its empty window name.
    // Types arrive as numbers: Page 0, Table 1, EditView 2. Matching them minds the case, so
    // "table" gives -1, but that row stays.
    void quickAccess()
    {
        const auto shortcut = [](const char *title, const char *windowName, const char *windowType) {
            return QJsonObject{{"title", title}, {"windowName", windowName}, {"windowType", windowType}, {"iconSource", "add"}};
        };
        fixture->server.script("GET", "widgets/quick-access",
                               {QJsonObject{{"body", QJsonArray{shortcut("Orders", "orders", "Table"),
                                                                shortcut("Orders", "trucks", "Table"),
                                                                shortcut("Nowhere", "", "Page"),
                                                                shortcut("New order", "orders", "EditView"),
                                                                shortcut("Report", "reports/DispatchReportPage", "Page"),
                                                                shortcut("Lower case", "drivers", "table")}}}});
        QuickAccessModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy loading(&model, &WidgetModel::loadingChanged);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        model.load();
        QTRY_COMPARE(reset.size(), 1);
        QStringList got;
        for (int row = 0; row < model.rowCount(); ++row) {
            const QModelIndex index = model.index(row);
            got.append(index.data(QuickAccessModel::TitleRole).toString() + '|' +
                       index.data(QuickAccessModel::WindowNameRole).toString() + '|' +
                       index.data(QuickAccessModel::WindowTypeRole).toString());
        }
        QCOMPARE(got, (QStringList{"Orders|orders|1", "New order|orders|2", "Report|reports/DispatchReportPage|0",
                                   "Lower case|drivers|-1"}));
        QCOMPARE(model.index(0).data(QuickAccessModel::IconSourceRole).toString(), QStringLiteral("add"));
        // This widget loads without announcing it, so a test must not wait for its loading flag.
        QCOMPARE(loading.size(), 0);
        QVERIFY(!model.filtersVisible());
    }

    void filters_data()
    {
        QTest::addColumn<QString>("widget");
        QTest::addColumn<QStringList>("filters"); // type|property|option texts
        // Each filter names the model property it sets, and the order of the filters is compared
        // too. Pickup and Day come first in their lists, in line with the defaults seen in the
        // first query of queries_data().
        QTest::newRow("gross") << "DailyGross" << QStringList{"0|calcByPickup|Pickup,Delivery", "0|calcPerDay|Day,Week"};
        QTest::newRow("dispatch") << "Dispatch" << QStringList{"0|calcByPickup|Pickup,Delivery", "0|calcPerDay|Day,Week"};
        // The position of an option is the value calcByPeriod takes: This Week is 0 and Last Year
        // 8. Inserting or moving an option changes what the numbers in queries_data() and
        // customPeriod() mean. "Custom" is absent until dates are entered by hand.
        QTest::newRow("top customers")
            << "TopTenCustomers"
            << QStringList{"1|calcByPeriod|This Week,Last Week,This Month,Last Month,This Quarter,Last Quarter,"
                           "Last 6 Months,This Year,Last Year"};
    }

    void filters()
    {
        QFETCH(QString, widget);
        QFETCH(QStringList, filters);
        std::unique_ptr<WidgetModel> model = createWidget(widget);
        WidgetFiltersModel *list = model->filtersModel();
        QAbstractItemModelTester tester(list, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(model->filtersVisible());
        // A filter without an options model must be ignored. If it were added, the list read below
        // would hold an extra row for "nothing".
        list->addFilter(WidgetFiltersModel::ComboBox, "nothing", nullptr);
        QStringList got;
        for (int row = 0; row < list->rowCount(); ++row) {
            const QModelIndex index = list->index(row);
            auto *options = index.data(WidgetFiltersModel::FilterModelRole).value<QAbstractListModel *>();
            QStringList texts;
            // The check of the pointer lets a row without options show up as an empty text in the
            // comparison instead of crashing the test.
            for (int option = 0; options && option < options->rowCount(); ++option)
                texts.append(options->index(option).data(ComboBoxListModel::TextRole).toString());
            got.append(index.data(WidgetFiltersModel::TypeRole).toString() + '|' +
                       index.data(WidgetFiltersModel::FilterPropertyRole).toString() + '|' + texts.join(','));
        }
        QCOMPARE(got, filters);
        // QML delegates reach the options by this role name, so changing it would break them
        // without a compile error.
        QCOMPARE(list->roleNames().value(WidgetFiltersModel::FilterModelRole), QByteArray("filterModel"));
    }

    // Dates entered by hand load as they are; a preset chosen afterwards applies its own and drops "Custom".
    void customPeriod_data()
    {
        QTest::addColumn<QString>("widget");
        QTest::addColumn<QString>("path");
        QTest::newRow("top lines") << "TopTenRoutes" << "widgets/top-ten-lines";
        QTest::newRow("top customers") << "TopTenCustomers" << "widgets/top-ten-customers";
    }

    // Enters dates by hand, loads them, then goes back to a preset and compares both requests. The
    // second step starts after the first reply is in, so each one sends its own request.
    void customPeriod()
    {
        QFETCH(QString, widget);
        QFETCH(QString, path);
        std::unique_ptr<WidgetModel> model = createWidget(widget);
        auto *periods = model->property("periodFilterModel").value<CustomPeriodListModel *>();
        QVERIFY(periods);
        periods->setDateFrom(QDate(2024, 2, 3));
        periods->setDateTo(QDate(2024, 2, 20));
        // Created after the two dates are set, so the spy counts just what the load and the preset
        // emit.
        QSignalSpy dates(model.get(), &WidgetModel::dateChanged);
        // Called by name, as QML does, since createWidget() returns the base type. The return
        // value is checked because a missing method would otherwise go unnoticed until the later
        // comparisons.
        QVERIFY(QMetaObject::invokeMethod(model.get(), "calcByCustomPeriod"));
        QTRY_VERIFY(!model->loading());
        // Loading dates entered by hand must not report a date change; choosing a preset reports
        // exactly one, as checked further down.
        QCOMPARE(dates.size(), 0);
        QCOMPARE(model->property("calcByPeriod").toInt(), 9);
        // 9 is the value after the last preset, Last Year with 8. The "Custom" entry exists at
        // this point and is found at the end of the list; once a preset has been chosen the same
        // lookup gives -1.
        QCOMPARE(periods->indexOfValue(9), 9);
        periods->setCustomDate(false);
        model->setProperty("calcByPeriod", 3);
        QTRY_VERIFY(!model->loading());
        QCOMPARE(dates.size(), 1);
        QCOMPARE(periods->indexOfValue(9), -1);
        QStringList sent;
        for (const QJsonValue &entry : fixture->server.journal(path, "GET"))
            sent.append(entry["query"].toString());
        QCOMPARE(sent, (QStringList{"dateFrom=2024-02-03&dateTo=2024-02-20", "dateFrom=2024-04-01&dateTo=2024-04-30"}));
    }

private:
    // Created in initTestCase() and released in cleanupTestCase(), not with the test object, so
    // that the server starts and stops while the application object exists and a failed start can
    // be reported as a test failure.
    std::unique_ptr<PickersFixture> fixture;
};

// Creates the application object before the test object and runs the slots. The moc file has to be
// included after it because the Q_OBJECT class is declared in this source file and not in a
// header.
QTEST_MAIN(TestDashboardModels)
#include "tst_dashboardmodels.moc"
