// The trucks planning list against the stand-in over 127.0.0.1: its query, filters,
// the schedule/timeline switch, day headers, the per-row bars, row getters and
// planning notes; and the stand-in's planning view behind it.
#include "../network/networkfixture.h"
#include "core/datetime/datehelper.h"
#include "core/rights/rightschecker.h"
#include "gui/models/planning/planningcalendarhoursmodel.h"
#include "gui/models/planning/planningcalendaritemsmodel.h"
#include "gui/models/planning/trucksplanninglistmodel.h"
#include "gui/models/tables/activecolumnsmodel.h"
#include "gui/models/tables/columnsmodel.h"
#include "gui/tools/catalogues/tablesfactory.h"
#include "temporaryhome.h"

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QUrlQuery>

using Items = QList<QPair<QString, QString>>;

namespace {

const QString kList = QStringLiteral("trucks-planning/list");

// Sets total to the number of rows given, so a scripted page of three trucks reports a total of 3
// and reads as the complete list. toolTips and colors are sent as empty arrays, which keeps the
// reply in the shape the list model reads.
QJsonObject listBody(const QJsonArray &items)
{
    return {{"items", items}, {"total", items.size()}, {"toolTips", QJsonArray()}, {"colors", QJsonArray()}};
}

// One truck row as the list answers it (keys beyond the requested fields are ignored).
QJsonObject truckRow(int id, const QJsonValue &calendarItems = QJsonValue(QJsonValue::Undefined),
                     const QJsonValue &postingData = QJsonValue(QJsonValue::Undefined))
{
    // The values are computed from the id, so a getter that reads the wrong row or the wrong key
    // gives a visibly wrong result: id 1 has unit 101, driver 41, trailer 71 and movement order
    // 901, while id 2 has 102, 42, 72 and 902. Odd ids come from the chat and even ones do not.
    // coDriverId is null, which rowGetters() expects back as an empty text.
    QJsonObject row{{"id", id}, {"driverName", QStringLiteral("Driver %1").arg(id)}, {"unitNumber", id + 100},
                    {"driverPhone", "+13125550100"}, {"driverId", 40 + id}, {"coDriverId", QJsonValue()},
                    {"trailerId", 70 + id}, {"lastMovementOrderId", 900 + id}, {"companyId", 3},
                    {"isLastMessageFromChat", id % 2 == 1}, {"planningNotes", QStringLiteral("note %1").arg(id)}};
    // Undefined, the default argument, leaves the key out of the row altogether. QJsonValue() is
    // null, not undefined, so a caller that passes it gets the key with a null value.
    if (!calendarItems.isUndefined())
        row.insert("calendarItems", calendarItems);
    // Checked apart from calendarItems, so a test can script either key alone;
    // itemsModelsPerLoad() gives rows with bars and no postingData.
    if (!postingData.isUndefined())
        row.insert("postingData", postingData);
    return row;
}

// The spy is connected before select(), so the signal cannot be missed. True means only that the
// load ended within ten seconds: a failed reply ends with rowsLoaded too, as the scripted 500 in
// itemsModelsPerLoad() shows, so a test that needs a good load also checks rows or errors.
bool load(TrucksPlanningListModel &model)
{
    QSignalSpy loaded(&model, &HttpTableModel::rowsLoaded);
    model.select();
    return loaded.wait(10000);
}

int columnRow(const ColumnsModel &columns, int id)
{
    return columns.indexById(id);
}

// The id is first turned into a row of the columns model, because that model has one row per
// column and the ids are not positions on screen. An invalid index gives an empty QVariant, which
// reads as false.
bool columnFlag(const ColumnsModel &columns, int id, int role)
{
    return columns.index(columnRow(columns, id), 0).data(role).toBool();
}

} // namespace

// One home and one server serve all the tests, while init() gives each test its own signed-in
// session. What a test stores on the server, such as a planning note, is still there for the tests
// after it; scripts and the clock are put back in cleanup(). Members are destroyed in reverse
// order, so a session still open goes before the server it talks to, and the server goes before
// the home.
class TrucksPlanningTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TemporaryHome> home;
    std::unique_ptr<StandInServer> server;
    std::unique_ptr<ClientSession> session;
    StandInServer::Reply adminCall;

    // The model is asked for by its table name, so the factory's mapping from name to class is
    // tested as well. If the factory gives another type, the cast yields null and the result is an
    // empty pointer; query() checks for this, the other tests use the pointer directly.
    std::unique_ptr<TrucksPlanningListModel> create()
    {
        auto *model = qobject_cast<TrucksPlanningListModel *>(TablesFactory::createModel("trucks_planning", nullptr));
        return std::unique_ptr<TrucksPlanningListModel>(model);
    }

    QJsonArray lists() const { return server->journal(kList, "GET"); }

    // Gives an empty list when no list request was made. The test then fails on its comparison,
    // whereas last() must not be called on an empty array.
    Items lastQuery() const
    {
        const QJsonArray calls = lists();
        return calls.isEmpty() ? Items() : StandInServer::queryOf(calls.last());
    }

    // Signs in again on each call and leaves the client's own session alone. That is why
    // notesNeedTheRight() can run the client with a planner's tokens and still read the stored
    // note as administrator.
    QList<StandInServer::Header> adminHeaders() const
    {
        return StandInServer::sessionHeaders(server->signIn(StandInServer::kAdministrator, server->demoPassword(),
                                                            StandInServer::kFreightTenant));
    }

    // The ids of the trucks the stand-in lists for these board items.
    QList<qint64> listedTrucks(const Items &items, int *status = nullptr) const
    {
        // The board items go out exactly as the test gives them, with fields added behind them.
        // Full encoding turns the spaces in a value into percent codes, so that odd values reach
        // the server as one item and not as a broken request.
        QUrlQuery query;
        query.setQueryItems(items);
        query.addQueryItem("fields", "unitNumber,monday,calendarItems");
        const auto reply = server->call("GET", kList + "?" + query.toString(QUrl::FullyEncoded), {}, adminHeaders());
        // A reply without items gives an empty list, just like a filter that matches no truck.
        // Only the status tells the two apart, so standInBadItems() asks for it.
        if (status)
            *status = reply.status;
        QList<qint64> ids;
        for (const QJsonValue &row : reply.object().value("items").toArray())
            ids.append(row.toObject().value("id").toInteger());
        return ids;
    }

private slots:
    void initTestCase()
    {
        home = std::make_unique<TemporaryHome>();
        server = std::make_unique<StandInServer>();
        // A failure in initTestCase() makes Qt Test skip the test functions, so none of them runs
        // against a server that did not start. The check comes before prepareClientFor(), which
        // needs the running server.
        QVERIFY2(server->isRunning(), qPrintable(server->errorString()));
        prepareClientFor(*server);
    }

    void init()
    {
        session = std::make_unique<ClientSession>(*server);
        QVERIFY(session->signIn(*server));
        // Cleared after the sign-in and not before it, so whatever the sign-in asked of the server
        // is gone and the counts in the tests hold only the requests the test itself caused.
        server->clearJournal();
    }

    // Qt Test runs this after a failed test as well, so a script left over or the fixed clock of
    // headerTitles() does not reach the next one. The test's model was a local variable and is
    // already destroyed when the session ends here.
    void cleanup()
    {
        session.reset();
        server->clearScripts();
        DateHelper::setClock(nullptr);
    }

    // --- the list query ---

    void query()
    {
        auto model = create();
        QVERIFY(model);
        QCOMPARE(model->path(), QString("trucks-planning"));
        QSignalSpy loaded(model.get(), &HttpTableModel::rowsLoaded);
        // A new week sends nothing by itself, as headerTitles() checks, but its value travels with
        // the reload that the status write starts. Both values therefore appear in the single
        // request counted below, and the test needs no select() of its own.
        model->setCurrentWeekNumber(-1);
        model->setTruckStatuses("1,3");
        QVERIFY(loaded.wait(10000));
        QCOMPARE(lists().size(), 1);
        QCOMPARE(server->journal(kList, "GET").first().toObject().value("status").toInt(), 200);
        const Items items = lastQuery();
        QVERIFY(items.size() > 7);
        // The board's seven items first, empty ones too, in this order.
        QCOMPARE(items.mid(0, 7), (Items{{"weekNumber", "-1"}, {"truckStatuses", "1,3"}, {"driverGroups", ""},
                                         {"nearbyZip", ""}, {"nearbyDate", ""}, {"nearbyRadius", "0"},
                                         {"calendarEnabled", "0"}}));
        // The fields item is found by its key, because the test fixes the order of the first seven
        // items only.
        QString fields;
        for (const auto &[key, value] : items) {
            if (key == "fields")
                fields = value;
        }
        const QStringList names = fields.split(',');
        // The shown columns, then the ten extra fields; the calendar column has no name.
        QCOMPARE(names.mid(names.size() - 10), (QStringList{"id", "driverName", "driverPhone", "driverId", "coDriverId",
                                                "trailerId", "lastMovementOrderId", "companyId", "postingData",
                                                "isLastMessageFromChat"}));
        QVERIFY(names.contains("monday") && names.contains("planningNotes"));
        // An unnamed column joined with the others would leave two commas side by side or one at
        // an end, and split() turns that into an empty name. This is how the calendar column would
        // show up in the request.
        QVERIFY(!names.contains(QString()));
    }

    void filterWrites_data()
    {
        // Each write is one text that apply() in filterWrites() takes apart. The model starts with
        // statuses 2, groups 5 and a nearby filter of radius 50, so the "same" rows repeat these
        // values. Zip, date and radius are written in one call, and a change in one of them is
        // enough: radius 75 in place of 50 gives one signal.
        QTest::addColumn<QString>("write");
        QTest::addColumn<int>("emitted");
        QTest::newRow("same statuses") << "statuses=2" << 0;
        QTest::newRow("other statuses") << "statuses=1" << 1;
        QTest::newRow("same groups") << "groups=5" << 0;
        QTest::newRow("other groups") << "groups=5,6" << 1;
        QTest::newRow("same nearby") << "nearby=60607,2026-12-16,50" << 0;
        QTest::newRow("radius only") << "nearby=60607,2026-12-16,75" << 1;
        QTest::newRow("date only") << "nearby=60607,,50" << 1;
    }

    void filterWrites()
    {
        QFETCH(QString, write);
        QFETCH(int, emitted);
        auto model = create();
        // Everything behind the first equals sign is the value, so "groups=5,6" passes "5,6" on as
        // one text. Only the nearby filter is split at its commas: in "60607,,50" the middle part
        // is empty, which gives an invalid QDate, that is, no date.
        auto apply = [&model](const QString &text) {
            const QString value = text.section('=', 1);
            if (text.startsWith("statuses"))
                model->setTruckStatuses(value);
            else if (text.startsWith("groups"))
                model->setDriverGroups(value);
            else
                model->setNearbyFilters(value.section(',', 0, 0),
                                        QDate::fromString(value.section(',', 1, 1), Qt::ISODate),
                                        value.section(',', 2, 2).toInt());
        };
        // The stored values, without the reloads their writes cause.
        model->blockSignals(true);
        apply("statuses=2");
        apply("groups=5");
        apply("nearby=60607,2026-12-16,50");
        model->blockSignals(false);
        server->clearJournal();
        // Connected only now, so it counts the write under test alone. Signals emitted while a
        // QObject is blocked are dropped and do not arrive after it is unblocked.
        QSignalSpy changed(model.get(), &TrucksPlanningListModel::filtersChanged);
        apply(write);
        QCOMPARE(changed.size(), emitted);
        if (emitted == 0) {
            // That nothing happens can only be seen by waiting. The 300 ms let the event loop run
            // long enough for an unwanted reload to start, so a wait that times out is the
            // expected result, and the empty journal confirms that no request went out.
            QSignalSpy loaded(model.get(), &HttpTableModel::rowsLoaded);
            QVERIFY(!loaded.wait(300));
            QCOMPARE(lists().size(), 0);
        } else {
            // Connecting after the write is early enough: a reply is handled only while the event
            // loop runs, and that begins with wait().
            QSignalSpy loaded(model.get(), &HttpTableModel::rowsLoaded);
            QVERIFY(loaded.wait(10000));
            QCOMPARE(lists().size(), 1);
        }
    }

    void extraFilterSet_data()
    {
        QTest::addColumn<QString>("zip");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("radius");
        QTest::addColumn<QString>("statuses");
        QTest::addColumn<QString>("groups");
        QTest::addColumn<bool>("expected");
        // Empty texts, an invalid date and a radius of 0 are the unset values. Each later row sets
        // a single filter, so a filter that is not counted cannot hide behind another one.
        QTest::newRow("nothing, only a radius of 0") << "" << QDate() << 0 << "" << "" << false;
        QTest::newRow("radius 1") << "" << QDate() << 1 << "" << "" << true;
        QTest::newRow("zip") << "60607" << QDate() << 0 << "" << "" << true;
        QTest::newRow("date") << "" << QDate(2026, 12, 16) << 0 << "" << "" << true;
        QTest::newRow("statuses") << "" << QDate() << 0 << "2" << "" << true;
        QTest::newRow("groups") << "" << QDate() << 0 << "" << "1" << true;
    }

    void extraFilterSet()
    {
        QFETCH(QString, zip);
        QFETCH(QDate, date);
        QFETCH(int, radius);
        QFETCH(QString, statuses);
        QFETCH(QString, groups);
        QFETCH(bool, expected);
        auto model = create();
        // Set first, then cleared: the flag follows the last write.
        model->setNearbyFilters("1", QDate(2020, 1, 1), 5);
        model->setTruckStatuses("1");
        model->setDriverGroups("2");
        // Checked with all filters set, so that the row which expects false below proves a real
        // change of the flag and not a flag that was never raised.
        QVERIFY(model->isExraFilterSet());
        model->setNearbyFilters(zip, date, radius);
        model->setTruckStatuses(statuses);
        model->setDriverGroups(groups);
        QCOMPARE(model->isExraFilterSet(), expected);
        // Neither the week nor the view is a filter.
        if (!expected) {
            // Tried only where no filter is set. In the other rows the flag is true already, and a
            // week or view wrongly counted as a filter would go unnoticed.
            model->setCurrentWeekNumber(3);
            model->setCalendarEnabled(true);
            QVERIFY(!model->isExraFilterSet());
        }
    }

    // --- schedule and timeline ---

    void viewSwitch()
    {
        auto model = create();
        // Listens to the model's signals through both switches and prints a warning when rows or
        // columns change in a way that breaks the item model rules. In this mode it does not fail
        // the test.
        QAbstractItemModelTester tester(model.get(), QAbstractItemModelTester::FailureReportingMode::Warning);
        // The first load has to be over before the switch. Until then a switch is left to the
        // first select(), as timelineLoadedOnce() shows, while here the switch itself has to cause
        // the reload.
        QVERIFY(load(*model));
        QVERIFY(!model->calendarEnabled());
        const ColumnsModel &columns = *model->columns();
        QVERIFY(columnFlag(columns, TrucksPlanningListModel::Calendar, ColumnsModel::HiddenRole));
        server->clearJournal();

        QSignalSpy changed(model.get(), &TrucksPlanningListModel::calendarEnabledChanged);
        QSignalSpy loaded(model.get(), &HttpTableModel::rowsLoaded);
        model->setCalendarEnabled(true);
        QCOMPARE(changed.size(), 1);
        // The schedule's rows are not shown against the timeline's columns meanwhile.
        QCOMPARE(model->rowCount(), 0);
        // Counts on the day columns having consecutive ids from Monday to NextMonday. A day column
        // must be both hidden and not selectable in the timeline, and the Calendar column just the
        // opposite.
        for (int id = TrucksPlanningListModel::Monday; id <= TrucksPlanningListModel::NextMonday; ++id) {
            QVERIFY(columnFlag(columns, id, ColumnsModel::HiddenRole));
            QVERIFY(!columnFlag(columns, id, ColumnsModel::SelectableRole));
        }
        QVERIFY(!columnFlag(columns, TrucksPlanningListModel::Calendar, ColumnsModel::HiddenRole));
        QVERIFY(columnFlag(columns, TrucksPlanningListModel::Calendar, ColumnsModel::SelectableRole));
        // Reloaded after the event loop has run, once.
        QCOMPARE(lists().size(), 0);
        QVERIFY(loaded.wait(10000));
        QCOMPARE(lists().size(), 1);
        QVERIFY(lastQuery().contains({"calendarEnabled", "1"}));
        QCOMPARE(lists().last().toObject().value("status").toInt(), 200);
        // The day columns are hidden now and the calendar column has no name, so this view is
        // where an empty entry in fields would most easily appear.
        for (const auto &[key, value] : lastQuery()) {
            if (key == "fields")
                QVERIFY2(!value.split(',').contains(QString()), qPrintable(value));
        }
        QVERIFY(model->rowCount() > 0);
        // The drawn column asks for no field, and every row has its bars.
        QCOMPARE(model->visualColumn("monday"), -1);
        // Role 257 is Qt::UserRole + 1, which roleNames() gives the name calendarItemsModel. The
        // bars model travels in the QVariant as a QObject pointer, so null would mean a row
        // without one.
        QVERIFY(qvariant_cast<QObject *>(model->index(0, 0).data(257)));
        QCOMPARE(model->roleNames().value(257), QByteArray("calendarItemsModel"));
        // The demo trucks' orders of this week come as bars.
        int bars = 0;
        // Summed over all rows, because a single truck may well have no order this week.
        for (int row = 0; row < model->rowCount(); ++row)
            bars += model->itemsModel(row)->rowCount();
        QVERIFY(bars > 0);

        model->setCalendarEnabled(true); // unchanged: nothing
        QCOMPARE(changed.size(), 1);
        model->setCalendarEnabled(false);
        QCOMPARE(changed.size(), 2);
        // The way back has to undo both changes. A column that is visible again but still not
        // selectable would pass a check of HiddenRole alone.
        QVERIFY(!columnFlag(columns, TrucksPlanningListModel::Monday, ColumnsModel::HiddenRole));
        QVERIFY(columnFlag(columns, TrucksPlanningListModel::Monday, ColumnsModel::SelectableRole));
        QVERIFY(columnFlag(columns, TrucksPlanningListModel::Calendar, ColumnsModel::HiddenRole));
        QCOMPARE(model->rowCount(), 0);
        // wait() asks for a further emission, so the load already seen in the timeline does not
        // satisfy it.
        QVERIFY(loaded.wait(10000));
        QVERIFY(lastQuery().contains({"calendarEnabled", "0"}));
        // Back in the schedule, each cell holds its own column's value.
        QVERIFY(model->rowCount() > 0);
        // The position is looked up by name, since it moves when the day columns come and go. The
        // demo's unit numbers begin with T, so a value that belongs to a neighbouring column would
        // be noticed.
        const QString unit = model->index(0, model->visualColumn("unitNumber")).data().toString();
        QVERIFY2(unit.startsWith('T'), qPrintable(unit));
        QVERIFY(model->visualColumn("wednesday") >= 0);
    }

    void timelineLoadedOnce_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::newRow("restored with the saved column options") << true;
        QTest::newRow("switched to in the turn of the first select") << false;
    }

    // The timeline, restored with the saved column options or switched to in the
    // same turn as the first select (a page opening over it), is loaded by that
    // select alone: one request, with the timeline's columns.
    void timelineLoadedOnce()
    {
        QFETCH(bool, stored);
        if (stored) {
            // This model only writes the option and is destroyed at the end of the block. The one
            // under test can then know of the timeline solely from the saved column options.
            auto first = create();
            first->setCalendarEnabled(true);
            QCoreApplication::processEvents(); // the column options are saved on the next turn
        }
        auto model = create();
        QCOMPARE(model->calendarEnabled(), stored);
        server->clearJournal();
        QSignalSpy starts(model.get(), &HttpTableModel::startLoading);
        // In the stored row the timeline is on already and this changes nothing. In the other row
        // it is a real switch, and the select() that follows must take it in and not leave a
        // second request waiting.
        model->setCalendarEnabled(true);
        QVERIFY(model->visualColumn("monday") == -1);
        QVERIFY(load(*model));
        // Two more turns of the event loop give a reload queued by the switch its chance to start.
        // It would raise the count of startLoading to 2 even before its request is in the journal.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(starts.size(), 1);
        QCOMPARE(lists().size(), 1);
        QVERIFY(lastQuery().contains({"calendarEnabled", "1"}));
        // Puts the schedule back and lets the option be saved, because the column options outlive
        // this test. The model created next confirms that the saved value is the schedule.
        model->setCalendarEnabled(false);
        QCoreApplication::processEvents();
        auto again = create();
        QVERIFY(!again->calendarEnabled());
    }

    // A switch while the other view's load runs asks again once that load is in,
    // with its own columns.
    void switchDuringLoad()
    {
        auto model = create();
        QVERIFY(!model->calendarEnabled());
        QSignalSpy loaded(model.get(), &HttpTableModel::rowsLoaded);
        // Here select() comes first, the reverse of timelineLoadedOnce(). Its request belongs to
        // the schedule, so the switch right behind it cannot be served by that load and needs a
        // second request.
        model->select();
        model->setCalendarEnabled(true);
        QVERIFY(loaded.wait(10000));
        // Both loads may already have ended within the first wait. Waiting again without looking
        // at the count would then time out although everything has arrived.
        QVERIFY(loaded.size() >= 2 || loaded.wait(10000));
        // The extra turns would bring out a third request, so that the count of two below is
        // final.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(lists().size(), 2);
        QVERIFY(lastQuery().contains({"calendarEnabled", "1"}));
        model->setCalendarEnabled(false);
        QCoreApplication::processEvents();
    }

    // --- headers ---

    void headerTitles_data()
    {
        QTest::addColumn<int>("week");
        QTest::addColumn<QString>("monday");
        QTest::addColumn<QString>("nextMonday");
        // Today is Wednesday 16 December 26.
        QTest::newRow("week before") << -1 << "Monday\n12/7/26" << "Monday\n12/14/26";
        // Weeks are counted from the one that holds today and begin on Monday. Seen from a
        // Wednesday, week 0 starts two days back and week -1 nine days back; in each row
        // nextMonday lies seven days after monday. A number of 1000 moves the Monday by 7000 days,
        // so month and year have to be carried along.
        QTest::newRow("this week") << 0 << "Monday\n12/14/26" << "Monday\n12/21/26";
        QTest::newRow("week after") << 1 << "Monday\n12/21/26" << "Monday\n12/28/26";
        QTest::newRow("far ahead") << 1000 << "Monday\n2/12/46" << "Monday\n2/19/46";
    }

    void headerTitles()
    {
        QFETCH(int, week);
        QFETCH(QString, monday);
        QFETCH(QString, nextMonday);
        // Noon in the server's time zone lies far from midnight on both sides, so a shift of a few
        // hours between time zones cannot move today to another date. cleanup() removes this
        // clock.
        DateHelper::setClock([] { return QDateTime(QDate(2026, 12, 16), QTime(12, 0), DateHelper::serverTimeZone()).toUTC(); });
        auto model = create();
        QSignalSpy headers(model.get(), &QAbstractItemModel::headerDataChanged);
        model->setCurrentWeekNumber(week);
        // headerDataChanged carries the orientation and then the first and the last section. A
        // single signal must cover every column, from 0 to columnCount() - 1.
        QCOMPARE(headers.size(), 1);
        QCOMPARE(headers.first().at(1).toInt(), 0);
        QCOMPARE(headers.first().at(2).toInt(), model->columnCount() - 1);
        auto title = [&model](const QString &name) {
            return model->headerData(model->visualColumn(name), Qt::Horizontal).toString();
        };
        QCOMPARE(title("monday"), monday);
        QCOMPARE(title("nextMonday"), nextMonday);
        QCOMPARE(title("driverName"), QString("Driver"));
        // One section before the first and one behind the last: both give an empty title and no
        // error.
        QVERIFY(model->headerData(-1, Qt::Horizontal).toString().isEmpty());
        QVERIFY(model->headerData(model->columnCount(), Qt::Horizontal).toString().isEmpty());
        // The days model follows the week; a week change sends nothing.
        const auto *days = qobject_cast<QAbstractItemModel *>(model->daysModel());
        // The strip shows a short weekday and the date on one line. section() takes the date from
        // behind the line break of the expected title, so both headers are held to the same
        // Monday.
        QCOMPARE(days->index(0, 0).data(257).toString(), "Mon " + monday.section('\n', 1));
        QCOMPARE(lists().size(), 0);
    }

    void headerLines()
    {
        auto model = create();
        // The height of a header with no second line. The height with one line is read from the
        // model below, so the test fixes only that it is larger and that the other cases equal it.
        const int plain = 30;
        model->resetHeaderLines();
        // Day columns: one line for their dates.
        QVERIFY(model->headerHeight() > plain);
        const int oneLine = model->headerHeight();
        model->setCalendarEnabled(true);
        // Called by the test because it follows a switch of the view. The setTimeInterval() calls
        // below change the height without such a call.
        model->resetHeaderLines();
        // The strip of whole days needs none; hour captions need one, never two.
        QCOMPARE(model->headerHeight(), plain);
        model->setTimeInterval(PlanningCalendarHoursModel::TwoHours);
        QCOMPARE(model->headerHeight(), oneLine);
        QCOMPARE(model->calendarHours()->rowCount(), 11);
        model->setTimeInterval(PlanningCalendarHoursModel::TwentyFourHours);
        QCOMPARE(model->headerHeight(), plain);
        model->setCalendarEnabled(false);
        // With the day columns back, the line is needed for their dates. An interval of hours must
        // not add a second line to it.
        model->setTimeInterval(PlanningCalendarHoursModel::EightHours);
        QCOMPARE(model->headerHeight(), oneLine);
    }

    // --- loaded pages ---

    void itemsModelsPerLoad()
    {
        // The first bar is complete, with partOfWeek given as text that has to read as the number
        // 2.5. The second has its id as text and no event at all.
        const QJsonArray bars{QJsonObject{{"id", 7}, {"title", "#7"}, {"tableName", "orders"},
                                          {"orderEvent", QJsonObject{{"xBegin", 1}, {"partOfWeek", "2.5"}}}},
                              QJsonObject{{"id", "8"}, {"title", "#8"}}};
        // The three replies serve the three load() calls in turn: a page of three rows, a failure,
        // and a page of one. The second truck has no calendarItems and the third has a text in
        // their place; each of them must still get a bars model, an empty one.
        server->script("GET", kList,
                       {answer(200, listBody({truckRow(1, bars), truckRow(2), truckRow(3, "not a list")})),
                        answer(500, QJsonObject{{"message", "list broke"}}),
                        answer(200, listBody({truckRow(4, QJsonArray{bars.first()})}))});
        auto model = create();
        QVERIFY(load(*model));
        QCOMPARE(model->rowCount(), 3);
        // A QPointer turns null when its object is deleted, which lets the end of this test see
        // that the old bars models are really gone.
        QList<QPointer<PlanningCalendarItemsModel>> first;
        for (int row = 0; row < 3; ++row) {
            auto *items = qobject_cast<PlanningCalendarItemsModel *>(qvariant_cast<QObject *>(model->index(row, 0).data(257)));
            QVERIFY(items);
            // The list model is the parent, so bars models still in use are deleted together with
            // it.
            QCOMPARE(items->parent(), model.get());
            first.append(items);
        }
        QCOMPARE(first.at(0)->rowCount(), 2);
        QCOMPARE(first.at(0)->index(0, 0).data(262).value<PlanningCalendarEvent>(), PlanningCalendarEvent(1, 2.5));
        QCOMPARE(first.at(0)->index(1, 0).data(257).toUInt(), 0u); // an id as text reads as 0
        QCOMPARE(first.at(1)->rowCount(), 0);
        QCOMPARE(first.at(2)->rowCount(), 0);
        QVERIFY(!model->index(3, 0).data(257).isValid());

        // A failed load keeps rows and bars.
        QSignalSpy errors(model.get(), &TableModel::error);
        QVERIFY(load(*model));
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.first().first().toString(), QString("list broke"));
        QCOMPARE(model->rowCount(), 3);
        // Compares the objects themselves and not their contents: after a failed load the rows
        // must keep the very same bars models, since a view may be holding them.
        for (int row = 0; row < 3; ++row)
            QCOMPARE(qvariant_cast<QObject *>(model->index(row, 0).data(257)), first.at(row).data());

        // A new page replaces them; the old ones go only after the event loop ran.
        QVERIFY(load(*model));
        QCOMPARE(model->rowCount(), 1);
        auto *fresh = qvariant_cast<QObject *>(model->index(0, 0).data(257));
        // fresh is checked for null first. An entry of first whose object has been deleted is a
        // null QPointer and would match a null fresh.
        QVERIFY(fresh && !first.contains(fresh));
        QCOMPARE(model->itemsModel(1), nullptr);
        // Carries out pending deleteLater() calls at once, without waiting for control to return
        // to the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const auto &old : first)
            QVERIFY(old.isNull());
    }

    void rowGetters()
    {
        server->script("GET", kList, {answer(200, listBody({truckRow(1), truckRow(2)}))});
        auto model = create();
        QVERIFY(load(*model));
        // Row 1 is the second truck, id 2, so truckRow() gives it driver 40 + 2 and movement order
        // 900 + 2.
        QCOMPARE(model->rowId(1), QString("2"));
        QCOMPARE(model->rowId(1, true), QString("2"));
        QCOMPARE(model->truckId(0), 1u);
        QCOMPARE(model->driverName(0), QString("Driver 1"));
        QCOMPARE(model->driverPhoneNumber(0), QString("+13125550100"));
        QCOMPARE(model->driverId(1), QString("42"));
        QCOMPARE(model->coDriverId(0), QString());
        QCOMPARE(model->trailerId(0), QString("71"));
        QCOMPARE(model->movementOrderId(1), QString("902"));
        QCOMPARE(model->companyId(0), QString("3"));
        QVERIFY(model->isLastMessageFromChat(0));
        QVERIFY(!model->isLastMessageFromChat(1));
        QCOMPARE(model->truckPlanningNotes(1), QString("note 2"));
        // One row before the first and one behind the last. The getters asked here answer with an
        // empty text, 0 or false.
        for (int row : {-1, 2}) {
            QCOMPARE(model->rowId(row), QString());
            QCOMPARE(model->truckId(row), 0u);
            QCOMPARE(model->driverName(row), QString());
            QCOMPARE(model->movementOrderId(row), QString());
            QCOMPARE(model->postingIdDAT(row), QString());
            QVERIFY(!model->isLastMessageFromChat(row));
            QCOMPARE(model->truckPlanningNotes(row), QString());
        }
    }

    void postingIdDAT_data()
    {
        // postingData is a text that itself holds a JSON array, and the posting id is taken from
        // the last entry whose provider is exactly "dat". In the row "last dat" the first entry
        // gives A, the second is skipped, and the third replaces A by the number 77, read as text.
        // A broken text or a single object gives an empty id.
        QTest::addColumn<QJsonValue>("postingData");
        QTest::addColumn<QString>("expected");
        QTest::newRow("missing") << QJsonValue() << "";
        QTest::newRow("empty") << QJsonValue("") << "";
        QTest::newRow("not JSON") << QJsonValue("[{\"provider\":") << "";
        QTest::newRow("an object") << QJsonValue(R"({"provider":"dat","postingId":"1"})") << "";
        QTest::newRow("no dat") << QJsonValue(R"([{"provider":"truckstop","postingId":"5"}])") << "";
        QTest::newRow("upper case") << QJsonValue(R"([{"provider":"DAT","postingId":"5"}])") << "";
        QTest::newRow("one dat") << QJsonValue(R"([{"provider":"truckstop","postingId":"5"},{"provider":"dat","postingId":"P-9"}])")
                                 << "P-9";
        QTest::newRow("last dat") << QJsonValue(R"([{"provider":"dat","postingId":"A"},{"provider":"x"},{"provider":"dat","postingId":77}])")
                                  << "77";
    }

    void postingIdDAT()
    {
        QFETCH(QJsonValue, postingData);
        QFETCH(QString, expected);
        server->script("GET", kList, {answer(200, listBody({truckRow(1, QJsonArray(), postingData)}))});
        auto model = create();
        QVERIFY(load(*model));
        QCOMPARE(model->postingIdDAT(0), expected);
    }

    // --- planning notes ---

    void notes()
    {
        server->script("GET", kList, {answer(200, listBody({truckRow(5), truckRow(6)}))}, true);
        auto model = create();
        QVERIFY(load(*model));
        server->clearJournal();

        // Unchanged notes send nothing; changed ones are saved, then the list reloads.
        QSignalSpy loaded(model.get(), &HttpTableModel::rowsLoaded);
        // The same text truckRow(5) gave, written before the real change. A request for it would
        // have been sent ahead of the one for truck 6, so the journal would hold it by the time
        // the list has reloaded.
        model->setTruckPlanningNotes(0, "note 5");
        model->setTruckPlanningNotes(1, "Home by Friday");
        QVERIFY(loaded.wait(10000));
        QCOMPARE(server->journal("trucks/5/notes").size(), 0);
        const QJsonArray puts = server->journal("trucks/6/notes", "PUT");
        QCOMPARE(puts.size(), 1);
        QCOMPARE(StandInServer::bodyOf(puts.first()), (QJsonObject{{"planningNotes", "Home by Friday"}}));
        const auto stored = server->call("GET", "trucks/6", {}, adminHeaders());
        QCOMPARE(stored.object().value("planningNotes").toString(), QString("Home by Friday"));

        // Too long: the stand-in's refusal reaches the page, nothing reloads.
        QSignalSpy errors(model.get(), &TableModel::error);
        model->setTruckPlanningNotes(0, QString(5000, 'n'));
        QVERIFY(errors.wait(10000));
        QVERIFY2(errors.first().first().toString().contains("1024"), qPrintable(errors.first().first().toString()));
        // The one entry is the reload after truck 6 was saved. The refused save must not add a
        // second.
        QCOMPARE(server->journal(kList).size(), 1);
    }

    void notesNeedTheRight()
    {
        server->saveUser({{"email", "planner@northwind.example"}, {"password", server->demoPassword()},
                          {"tenants", QJsonArray{QJsonObject{
                                          {"id", StandInServer::kFreightTenant}, {"userType", 1},
                                          {"rights", RightsChecker::rightsToHex({RightsChecker::OrderPlanningView})}}}}});
        const QJsonObject granted =
            server->signIn("planner@northwind.example", server->demoPassword(), StandInServer::kFreightTenant);
        QVERIFY(!granted.isEmpty());
        // Replaces the tokens of the running session, so the model's requests are made as the
        // planner without a new ClientSession.
        session->manager()->setTokens(granted.value("token").toObject());
        server->script("GET", kList, {answer(200, listBody({truckRow(5)}))});
        auto model = create();
        QVERIFY(load(*model));
        QSignalSpy errors(model.get(), &TableModel::error);
        model->setTruckPlanningNotes(0, "mine");
        QVERIFY(errors.wait(10000));
        // The request does go out, and the refusal comes from the server; the model does not hold
        // the write back.
        QCOMPARE(server->journal("trucks/5/notes", "PUT").size(), 1);
        QVERIFY(!errors.first().first().toString().isEmpty());
        const auto stored = server->call("GET", "trucks/5", {}, adminHeaders());
        QVERIFY(stored.object().value("planningNotes").toString() != "mine");
    }

    // --- the stand-in's planning view ---

    void standInWeekValues()
    {
        // Every listed truck carries its bars and day texts; a truck with orders this
        // week (the demo orders) shows them as bars inside the eight days.
        QUrlQuery query;
        query.addQueryItem("weekNumber", "0");
        query.addQueryItem("fields", "unitNumber,monday,tuesday,nextMonday,calendarItems,postingData,"
                                     "isLastMessageFromChat,driverPhone,lastMovementOrderId");
        query.addQueryItem("limit", "0");
        const auto reply = server->call("GET", kList + "?" + query.toString(QUrl::FullyEncoded), {}, adminHeaders());
        QCOMPARE(reply.status, 200);
        const QJsonArray rows = reply.object().value("items").toArray();
        QVERIFY(!rows.isEmpty());
        int bars = 0;
        for (const QJsonValue &value : rows) {
            const QJsonObject row = value.toObject();
            QVERIFY(row.value("calendarItems").isArray());
            QCOMPARE(row.value("postingData").toString(), QString("[]"));
            QVERIFY(row.value("isLastMessageFromChat").isBool());
            for (const QJsonValue &bar : row.value("calendarItems").toArray()) {
                const QJsonObject event = bar.toObject().value("orderEvent").toObject();
                // Start and length share one scale from 0 to 8, the eight day columns: a bar that
                // begins at 1 and is 2.5 long ends at 3.5. The small excess over 8 allows for
                // rounding in the sum.
                QVERIFY(event.value("xBegin").toDouble() >= 0 && event.value("xBegin").toDouble() <= 8);
                QVERIFY(event.value("xBegin").toDouble() + event.value("partOfWeek").toDouble() <= 8.0001);
                QCOMPARE(bar.toObject().value("tableName").toString(), QString("orders"));
                ++bars;
            }
        }
        // Without any bar the checks inside the loop would never run and the test would pass
        // without having tested them.
        QVERIFY2(bars > 0, "the demo orders give no bars this week");
        // Far weeks have none; week values never crash the list.
        for (const char *week : {"1000", "-1000"}) {
            // addQueryItem() appends and does not replace, so the earlier week has to be removed
            // or the query would carry two.
            query.removeAllQueryItems("weekNumber");
            query.addQueryItem("weekNumber", week);
            const auto far = server->call("GET", kList + "?" + query.toString(QUrl::FullyEncoded), {}, adminHeaders());
            QCOMPARE(far.status, 200);
            for (const QJsonValue &value : far.object().value("items").toArray())
                QVERIFY(value.toObject().value("calendarItems").toArray().isEmpty());
        }
    }

    void standInFilters()
    {
        const QList<qint64> all = listedTrucks({});
        QVERIFY(all.size() > 2);
        // Near a truck's own zip with radius 0: that truck is among the answers,
        // not every truck.
        const auto truck = server->call("GET", QStringLiteral("trucks/%1").arg(all.first()), {}, adminHeaders()).object();
        const QString zip = truck.value("locationZip").toString();
        QVERIFY(!zip.isEmpty());
        const QList<qint64> near = listedTrucks({{"nearbyZip", zip}, {"nearbyRadius", "0"}, {"nearbyDate", ""}});
        QVERIFY(!near.isEmpty());
        // Shows that the radius of 0 is taken as a real limit once a zip is given. As a sign of no
        // filter it would list all trucks.
        QVERIFY(near.size() < all.size());
        // A wider radius never finds fewer.
        QVERIFY(listedTrucks({{"nearbyZip", zip}, {"nearbyRadius", "2000"}}).size() >= near.size());
        // Groups nobody belongs to, and statuses as a set of orders of today.
        QVERIFY(listedTrucks({{"driverGroups", "999999"}}).isEmpty());
        // Only an upper bound is checked, because the number of matches depends on the orders of
        // the day.
        const QList<qint64> onOrders = listedTrucks({{"truckStatuses", "1,2,3"}});
        QVERIFY(onOrders.size() <= all.size());
        // Empty items say nothing.
        QCOMPARE(listedTrucks({{"truckStatuses", ""}, {"driverGroups", ""}, {"nearbyZip", ""},
                               {"nearbyDate", ""}, {"nearbyRadius", "0"}, {"calendarEnabled", "1"}}),
                 all);
    }

    void standInBadItems_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("value");
        // Statuses 1 to 3 are accepted in standInFilters(), so 4 is the first value above them. A
        // list is refused as a whole: "1,x" fails although its first entry is good.
        QTest::newRow("status 4") << "truckStatuses" << "4";
        QTest::newRow("status text") << "truckStatuses" << "1,x";
        QTest::newRow("group text") << "driverGroups" << "a";
        QTest::newRow("negative radius") << "nearbyRadius" << "-5";
        QTest::newRow("bad date") << "nearbyDate" << "16/12/2026";
        QTest::newRow("week text") << "weekNumber" << "soon";
        QTest::newRow("injection") << "driverGroups" << "1) OR 1=1 --";
    }

    void standInBadItems()
    {
        QFETCH(QString, item);
        QFETCH(QString, value);
        int status = 0;
        // A usable zip goes along with each item, so that a bad radius or date is tried in a query
        // that really asks for nearby trucks.
        listedTrucks({{item, value}, {"nearbyZip", "60607"}}, &status);
        QCOMPARE(status, 400);
    }
};

// Creates a QCoreApplication only, so the tests run without a display. The moc file is included
// below because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(TrucksPlanningTest)
#include "tst_trucksplanning.moc"
