// The planning calendar's day, hour and bar models on a fixed clock, and the US
// state list.
#include "core/app/constants.h"
#include "core/datetime/datehelper.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/planning/planningcalendardaysmodel.h"
#include "gui/models/planning/planningcalendarhoursmodel.h"
#include "gui/models/planning/planningcalendaritemsmodel.h"
#include "temporaryhome.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>

// Test columns carry their values through the meta-type system, and the rows expected to be
// flagged travel as a QList<int>.
Q_DECLARE_METATYPE(QList<int>)

namespace {

// The instant at which the company's clock reads the text.
QDateTime utc(const QString &text)
{
    // The text has no offset, so it parses as local time. setTimeZone then swaps the zone but
    // keeps the reading: 10:00 stays 10:00, now in the server's zone. Converting to that zone
    // instead would shift the hour on machines set to another one.
    QDateTime time = QDateTime::fromString(text, Qt::ISODate);
    time.setTimeZone(DateHelper::serverTimeZone());
    return time.toUTC();
}

// Reads column 0 of each row in order, so one comparison covers the number of rows, their order
// and their texts. Numbers come back as text too, which is how interval values can be compared as
// "2" or "12".
QStringList captions(const QAbstractItemModel &model, int role)
{
    QStringList texts;
    for (int i = 0; i < model.rowCount(); ++i)
        texts.append(model.index(i, 0).data(role).toString());
    return texts;
}

// Returns every flagged row instead of the first, so a second flag left behind after a change of
// day fails the comparison as well.
QList<int> flagged(const PlanningCalendarDaysModel &days)
{
    QList<int> rows;
    for (int i = 0; i < days.rowCount(); ++i) {
        if (days.index(i, 0).data(PlanningCalendarDaysModel::IsCurrentDateRole).toBool())
            rows.append(i);
    }
    return rows;
}

// Fires the days model's refresh timer as its timeout would.
void fire(PlanningCalendarDaysModel &days)
{
    // Emits the signal at once instead of waiting a minute. Unlike a real single-shot timeout this
    // does not stop the timer, so a timer found idle afterwards was stopped by the model. A failed
    // check here leaves only this helper, and the calling test goes on.
    QVERIFY(QMetaObject::invokeMethod(days.refreshTimer(), "timeout"));
}

} // namespace

// Each test builds its own models. The clock reading is what they share, so a test that depends on
// the date or time sets it before constructing a model.
class PlanningCalendarTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TemporaryHome> home;
    // The clock installed in initTestCase reads this member on each call, so assigning it moves
    // time for models that already exist.
    QDateTime now;

private slots:
    void initTestCase()
    {
        home = std::make_unique<TemporaryHome>();
        DateHelper::setClock([this] { return now; });
    }

    // The installed clock captures this object, so it is taken out before the object goes away.
    void cleanupTestCase() { DateHelper::setClock(nullptr); }

    // --- days ---

    void days_data()
    {
        // "week" counts weeks from the one holding "now", and "current" lists the rows flagged as
        // today. Each case expects eight rows, from a Monday to the Monday after it.
        QTest::addColumn<QString>("now");
        QTest::addColumn<int>("week");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QList<int>>("current");
        // The week of Tuesday 12/15 starts on Monday 12/14, which puts today in row 1.
        QTest::newRow("tuesday, this week")
            << "2026-12-15T10:00:00" << 0
            << QStringList{"Mon 12/14/26", "Tue 12/15/26", "Wed 12/16/26", "Thu 12/17/26", "Fri 12/18/26",
                           "Sat 12/19/26", "Sun 12/20/26", "Mon 12/21/26"}
            << QList<int>{1};
        // One week back ends with Monday 12/14, a day short of today, so no row is flagged.
        QTest::newRow("tuesday, week before")
            << "2026-12-15T10:00:00" << -1
            << QStringList{"Mon 12/7/26", "Tue 12/8/26", "Wed 12/9/26", "Thu 12/10/26", "Fri 12/11/26",
                           "Sat 12/12/26", "Sun 12/13/26", "Mon 12/14/26"}
            << QList<int>{};
        // The Monday of this week is 12/21. Seven days on gives 12/28, and the year changes at row
        // 4.
        QTest::newRow("tuesday, week after, across the year")
            << "2026-12-22T10:00:00" << 1
            << QStringList{"Mon 12/28/26", "Tue 12/29/26", "Wed 12/30/26", "Thu 12/31/26", "Fri 1/1/27",
                           "Sat 1/2/27", "Sun 1/3/27", "Mon 1/4/27"}
            << QList<int>{};
        // A Sunday still belongs to the week of the Monday before.
        QTest::newRow("sunday")
            << "2026-12-20T18:00:00" << 0
            << QStringList{"Mon 12/14/26", "Tue 12/15/26", "Wed 12/16/26", "Thu 12/17/26", "Fri 12/18/26",
                           "Sat 12/19/26", "Sun 12/20/26", "Mon 12/21/26"}
            << QList<int>{6};
        // The Monday after is shown, and flagged, with the week before.
        QTest::newRow("monday, week before")
            << "2026-12-21T08:00:00" << -1
            << QStringList{"Mon 12/14/26", "Tue 12/15/26", "Wed 12/16/26", "Thu 12/17/26", "Fri 12/18/26",
                           "Sat 12/19/26", "Sun 12/20/26", "Mon 12/21/26"}
            << QList<int>{7};
    }

    void days()
    {
        // This local text hides the member of the same name, hence the explicit this-> when the
        // clock is set.
        QFETCH(QString, now);
        QFETCH(int, week);
        QFETCH(QStringList, expected);
        QFETCH(QList<int>, current);
        this->now = utc(now);
        PlanningCalendarDaysModel model;
        // Attached before initModel, so it also checks the model's signals and indexes while the
        // rows are being replaced, and reports violations as test failures.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.initModel(week);
        QCOMPARE(captions(model, PlanningCalendarDaysModel::DayRole), expected);
        QCOMPARE(flagged(model), current);
        // The timer runs only while today is shown.
        QCOMPARE(model.refreshTimer()->isActive(), !current.isEmpty());
        QVERIFY(model.refreshTimer()->isSingleShot());
        // In milliseconds: one minute, matching the whole-minute steps of partOfDay.
        QCOMPARE(model.refreshTimer()->interval(), 60000);
        // Qt::UserRole is 256, so 257 is the first custom role. Writing the numbers out makes a
        // reordering of the roles fail here.
        QCOMPARE(model.roleNames().value(257), QByteArray("day"));
        QCOMPARE(model.roleNames().value(258), QByteArray("isCurrentDate"));
        QVERIFY(!model.index(0, 0).data(Qt::DisplayRole).isValid());
    }

    void partOfDay_data()
    {
        // The value is whole minutes since midnight divided by 1440. 23:59:59 counts as 23 * 60 +
        // 59 = 1439 minutes; with its seconds it would come closer to 1 than the comparison
        // tolerates.
        QTest::addColumn<QString>("time");
        QTest::addColumn<double>("expected");
        QTest::newRow("midnight") << "00:00:00" << 0.0;
        QTest::newRow("noon") << "12:00:00" << 0.5;
        QTest::newRow("last minute, seconds ignored") << "23:59:59" << 1439.0 / 1440;
    }

    void partOfDay()
    {
        QFETCH(QString, time);
        QFETCH(double, expected);
        now = utc("2026-12-16T" + time);
        PlanningCalendarDaysModel model;
        // The constructor alone has worked out the value; no initModel or update came before this.
        QCOMPARE(model.partOfDay(), expected);
        // Announced on every update, also when the value stays.
        QSignalSpy changed(&model, &PlanningCalendarDaysModel::partOfDayChanged);
        model.updatePartOfDay();
        QCOMPARE(changed.size(), 1);
        QCOMPARE(model.partOfDay(), expected);
    }

    void midnight()
    {
        // Sunday is row 6 of the week starting 12/14. No initModel follows, so the constructor
        // itself must load the current week.
        now = utc("2026-12-20T23:59:00");
        PlanningCalendarDaysModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(flagged(model), QList<int>{6});
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

        // Past midnight the flag and the line move to the Monday after.
        now = utc("2026-12-21T00:00:00");
        fire(model);
        // Row 7 shows that the refresh keeps the loaded days. A reload for the new week would have
        // put 12/21 in row 0.
        QCOMPARE(flagged(model), QList<int>{7});
        QCOMPARE(model.partOfDay(), 0.0);
        QVERIFY(model.refreshTimer()->isActive());
        // One signal spans rows 0 to 7 and names only the flag's role, so the old and new day are
        // both refreshed without the captions being announced as changed.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().at(0).toModelIndex().row(), 0);
        QCOMPARE(changed.first().at(1).toModelIndex().row(), 7);
        QCOMPARE(changed.first().at(2).value<QList<int>>(), QList<int>{PlanningCalendarDaysModel::IsCurrentDateRole});

        // A day later nothing shown is today: no flag, the timer stops, the line stays.
        now = utc("2026-12-22T00:05:00");
        // Created after the first refresh, so it counts only what the second one announces.
        QSignalSpy part(&model, &PlanningCalendarDaysModel::partOfDayChanged);
        fire(model);
        QCOMPARE(flagged(model), QList<int>{});
        QVERIFY(!model.refreshTimer()->isActive());
        // Recomputed, 00:05 would give 5 / 1440, about 0.0035. The unchanged 0.0 shows the update
        // is skipped once today is out of view.
        QCOMPARE(model.partOfDay(), 0.0);
        QCOMPARE(part.size(), 0);
    }

    void otherWeekKeepsTheLine()
    {
        now = utc("2026-12-16T06:00:00");
        PlanningCalendarDaysModel model;
        // 06:00 is 360 of 1440 minutes.
        QCOMPARE(model.partOfDay(), 0.25);
        QSignalSpy part(&model, &PlanningCalendarDaysModel::partOfDayChanged);
        // Two weeks on starts at 12/28, so today is out of view and the line's value is neither
        // recomputed nor announced.
        model.initModel(2);
        QCOMPARE(flagged(model), QList<int>{});
        QVERIFY(!model.refreshTimer()->isActive());
        QCOMPARE(model.partOfDay(), 0.25);
        QCOMPARE(part.size(), 0);
        // Back to this week: the timer runs again.
        model.initModel();
        // Without an argument the current week is loaded, where Wednesday 12/16 is row 2.
        QCOMPARE(flagged(model), QList<int>{2});
        QVERIFY(model.refreshTimer()->isActive());
    }

    // --- hours ---

    void hours_data()
    {
        // "interval" is the number of parts a day is split into, and the captions are the borders
        // between them, so there is one fewer: 3 parts of 8 hours give 08:00 and 16:00. Midnight
        // gets no caption.
        QTest::addColumn<int>("interval");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("24 hours") << 0 << 0 << QStringList();
        QTest::newRow("12 hours") << 2 << 2 << QStringList{"12:00"};
        QTest::newRow("8 hours") << 3 << 3 << QStringList{"08:00", "16:00"};
        QTest::newRow("2 hours") << 12 << 12
                                 << QStringList{"02:00", "04:00", "06:00", "08:00", "10:00", "12:00",
                                                "14:00", "16:00", "18:00", "20:00", "22:00"};
        // Values the board does not offer draw whole days.
        QTest::newRow("5 parts") << 5 << 0 << QStringList();
        QTest::newRow("48 parts") << 48 << 0 << QStringList();
        QTest::newRow("negative") << -3 << 0 << QStringList();
    }

    void hours()
    {
        QFETCH(int, interval);
        QFETCH(int, stored);
        QFETCH(QStringList, expected);
        PlanningCalendarHoursModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Starting from another split means the cases that expect no captions test that earlier
        // rows are cleared, not just that a new model is empty.
        model.initModel(PlanningCalendarHoursModel::TwoHours);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        model.initModel(interval);
        // Exactly one reset is expected for every interval, including those stored as 0.
        QCOMPARE(reset.size(), 1);
        QCOMPARE(captions(model, PlanningCalendarHoursModel::HourRole), expected);
        QCOMPARE(model.timeInterval(), stored);
        model.initModel();
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.timeInterval(), 0);
    }

    void timeIntervalList()
    {
        PlanningCalendarHoursModel model;
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.roleNames().value(257), QByteArray("hour"));
        const ComboBoxListModel *splits = model.timeIntervalModel();
        // The list is a child of the hours model, so it is destroyed with it and must not be used
        // afterwards.
        QCOMPARE(splits->parent(), &model);
        QCOMPARE(captions(*splits, ComboBoxListModel::TextRole),
                 (QStringList{"24 hours", "12 hours", "8 hours", "2 hours"}));
        // These values are the intervals initModel stores unchanged; the caption next to each
        // gives the length of a part, as in 24 / 3 = 8 hours.
        QCOMPARE(captions(*splits, ComboBoxListModel::ValueRole), (QStringList{"0", "2", "3", "12"}));
    }

    // --- bars ---

    void items()
    {
        PlanningCalendarItem item;
        // Larger than 2147483647, so passing through a signed 32-bit integer would turn it
        // negative.
        item.id = 4000000000u;
        item.parentId = 9;
        item.parentProperty = "orderId";
        item.tableName = "orders";
        item.title = "#7 Chicago - Dallas";
        item.color = "#2196f3";
        item.toolTip = "tip";
        // The first number is where the bar begins, the second its extent. Two further events stay
        // unset, and their roles 264 and 265 must return a default event.
        item.orderEvent = {1.5, 2.25};
        item.pickupDelay = {1.5, 0.5};
        item.deliveryOverlap = {3, 0.75};

        // Declared before the models it parents, so it is destroyed after them. In the opposite
        // order it would try to delete objects that live on the stack.
        QObject owner;
        PlanningCalendarItemsModel model(&owner);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.rowCount(), 0);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        model.setItems({item, PlanningCalendarItem()});
        QCOMPARE(reset.size(), 1);
        QCOMPARE(model.rowCount(), 2);

        const QModelIndex first = model.index(0, 0);
        // The id is an unsigned number, not a text.
        QCOMPARE(first.data(257).metaType(), QMetaType::fromType<uint>());
        QCOMPARE(first.data(257).toUInt(), 4000000000u);
        QCOMPARE(first.data(258).toString(), QString("orders"));
        QCOMPARE(first.data(259).toString(), item.title);
        QCOMPARE(first.data(260).toString(), item.color);
        QCOMPARE(first.data(261).toString(), item.toolTip);
        QCOMPARE(first.data(262).value<PlanningCalendarEvent>(), PlanningCalendarEvent(1.5, 2.25));
        QCOMPARE(first.data(263).value<PlanningCalendarEvent>(), PlanningCalendarEvent(1.5, 0.5));
        QCOMPARE(first.data(264).value<PlanningCalendarEvent>(), PlanningCalendarEvent());
        QCOMPARE(first.data(265).value<PlanningCalendarEvent>(), PlanningCalendarEvent());
        QCOMPARE(first.data(266).value<PlanningCalendarEvent>(), PlanningCalendarEvent(3, 0.75));
        QCOMPARE(first.data(267).toUInt(), 9u);
        QCOMPARE(first.data(268).toString(), QString("orderId"));
        // One past the last role, and below one past the last row: both must give an invalid
        // value.
        QVERIFY(!first.data(269).isValid());
        QVERIFY(!model.index(2, 0).data(257).isValid());
        const QHash<int, QByteArray> names = model.roleNames();
        QCOMPARE(names.value(257), QByteArray("itemId"));
        QCOMPARE(names.value(262), QByteArray("orderEvent"));
        QCOMPARE(names.value(268), QByteArray("parentProperty"));

        // A bar's extent reads in the page engine by its property names.
        const PlanningCalendarEvent event(0.5, 1);
        const QMetaObject &meta = PlanningCalendarEvent::staticMetaObject;
        // The value is nonzero on purpose: an unknown property name would read as 0 and fail.
        QCOMPARE(meta.property(meta.indexOfProperty("xBegin")).readOnGadget(&event).toDouble(), 0.5);
        QVERIFY(!meta.property(meta.indexOfProperty("partOfWeek")).isWritable());

        // A copy keeps the parent and the list.
        const PlanningCalendarItemsModel copy(model);
        QCOMPARE(copy.QObject::parent(), &owner);
        QCOMPARE(copy.items(), model.items());

        // An empty list still resets.
        model.setItems({});
        QCOMPARE(reset.size(), 2);
        QCOMPARE(model.rowCount(), 0);
        // The copy was made before the list was emptied and still has both rows, so the two models
        // do not share later changes.
        QCOMPARE(copy.rowCount(), 2);
    }

    void metaTypes_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("event") << QByteArray("PlanningCalendarEvent");
        QTest::newRow("item") << QByteArray("PlanningCalendarItemsModel::PlanningCalendarItem");
        QTest::newRow("items") << QByteArray("QList<PlanningCalendarItemsModel::PlanningCalendarItem>");
        QTest::newRow("model") << QByteArray("PlanningCalendarItemsModel");
    }

    void metaTypes()
    {
        QFETCH(QByteArray, name);
        // Lookup by name finds only registered types, so a model is constructed before the names
        // are looked up.
        PlanningCalendarItemsModel registering;
        const QMetaType type = QMetaType::fromName(name);
        QVERIFY2(type.isValid(), name.constData());
        // A default-made value of each is usable.
        void *value = type.create();
        QVERIFY(value);
        // The caller owns what create() returns, and destroy() of the same type both destructs and
        // frees it.
        type.destroy(value);
    }

    // --- US states ---

    void usStateList()
    {
        QMap<QString, QString> states = usStates();
        QCOMPARE(states.size(), 56);
        // QMap sorts by key, so the first and last entries follow the abbreviations, not the
        // names.
        QCOMPARE(states.firstKey(), QString("AK"));
        QCOMPARE(states.first(), QString("Alaska"));
        QCOMPARE(states.lastKey(), QString("WY"));
        QCOMPARE(states.value("DC"), QString("District of Columbia"));
        // A caller's change stays its own.
        states.remove("AK");
        states.insert("ZZ", "Nowhere");
        QCOMPARE(usStates().size(), 56);
        QVERIFY(usStates().contains("AK"));
        QVERIFY(!usStates().contains("ZZ"));
        QCOMPARE(usStates(), usStateNames());
    }
};

// Runs under a QCoreApplication, which the timers need, without requiring a display.
QTEST_GUILESS_MAIN(PlanningCalendarTest)
#include "tst_planningcalendar.moc"
