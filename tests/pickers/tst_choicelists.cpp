#include "core/settings/configurationmanager.h"
#include "gui/models/pickers/chargestypecomboboxlistmodel.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "core/datetime/datehelper.h"
#include "gui/models/pickers/commoditylistmodel.h"
#include "gui/models/pickers/customperiodlistmodel.h"
#include "gui/models/pickers/orderstosuspendmodel.h"
#include "gui/models/pickers/schedulesendmodel.h"
#include "gui/models/pickers/eldproviderscombobox.h"
#include "gui/models/pickers/gendercomboboxlistmodel.h"
#include "gui/models/pickers/recurringcomboboxlistmodel.h"
#include "gui/models/pickers/taxformcomboboxlistmodel.h"
#include "gui/models/pickers/weekdaycomboboxlistmodel.h"
#include "pickersfixture.h"
#include "testwaits.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

#include <functional>

using Rows = QList<QPair<QString, QVariant>>;
using NameFunction = std::function<QString(int)>;
using ListMaker = std::function<ComboBoxListModel *()>;
// Data columns keep their values as meta types, so the two std::function types are declared here.
// Rows needs no declaration, because Qt registers lists and pairs of known types itself.
Q_DECLARE_METATYPE(NameFunction)
Q_DECLARE_METATYPE(ListMaker)

namespace {

// Goes through index() and data(), as a view would, and reads the text and value roles only.
// Colour and extra data are left out, so two rows that differ only in colour look the same in the
// result.
Rows rowsOf(const QAbstractItemModel &model)
{
    Rows rows;
    for (int row = 0; row < model.rowCount(); ++row)
        rows.append({model.index(row, 0).data(ComboBoxListModel::TextRole).toString(),
                     model.index(row, 0).data(ComboBoxListModel::ValueRole)});
    return rows;
}

// A list menu whose rows repeat ids freely and carry a row model each.
class MenuWithModels : public ListMenuItemsModel
{
public:
    using ListMenuItemsModel::ListMenuItemsModel;
    // Appends without looking for the id, which lets a test hold "a" twice. The QObject gets no
    // parent: the list has to free it when the row goes, and the tests watch for that through a
    // QPointer.
    void addItem(const QString &id) override
    {
        Item item;
        item.id = id;
        item.text = QStringLiteral("T") + id;
        item.itemModel = new QObject;
        appendItem(item);
    }
};

// Noon of a company date in Chicago, as UTC.
QDateTime chicagoNoon(QDate date)
{
    // Noon in Chicago is 17:00 or 18:00 UTC depending on daylight saving, so both zones agree on
    // the date. Cases built on it test the calendar arithmetic alone; a case about the date line
    // needs a moment near midnight instead.
    return QDateTime(date, QTime(12, 0), QTimeZone("America/Chicago")).toUTC();
}

} // namespace

// Choice lists: the combo-box rows, the fixed lists and the ELD accounts.
class ChoiceListsTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs these slots in the order of declaration: initTestCase once, init before every
    // test function and again before each of its data rows. A slot ending in _data fills the table
    // for the slot of the same name without the ending.
    void initTestCase();
    void init();

    void comboBoxAddKeepsRowsDistinct();
    void comboBoxInsertRemoveClear();
    void comboBoxStrictValues_data();
    void comboBoxStrictValues();
    void comboBoxDataAndSetData();

    void fixedLists_data();
    void fixedLists();
    void nameFunctions_data();
    void nameFunctions();
    void commoditiesReadOnceUpperCasedAtFirstUse();

    void periodPresets_data();
    void periodPresets();
    void periodSignalsAndCustomRow();
    void sendMoments_data();
    void sendMoments();
    void sendRowsFollowTheCompanyDate();

    void listMenuChecksAndRemoves();
    void listMenuSetDataAndClear();
    void ordersToSuspend();

    void eldProvidersListActiveAccounts_data();
    void eldProvidersListActiveAccounts();
    void eldProvidersFailureKeepsFileRowAndFinishes();
    void eldProvidersLatestFillWins();

private:
    // Created in initTestCase, where a failed start can still be reported with its reason. A
    // failure there keeps the tests from running, so they use the pointer without checking it.
    std::unique_ptr<PickersFixture> fixture;
};

void ChoiceListsTest::initTestCase()
{
    fixture = std::make_unique<PickersFixture>();
    QVERIFY2(fixture->ready(), qPrintable(fixture->why()));
}

void ChoiceListsTest::init()
{
    // A test may leave a clock behind that refers to its own local variable, as
    // sendRowsFollowTheCompanyDate does. The clock therefore has to be replaced before the next
    // test reads the time.
    DateHelper::setClock({});
    // Every expected date below is a Chicago date. Other settings, such as the week type and
    // upper-casing, are not put back here and carry over, so a test that depends on one has to set
    // it.
    ConfigurationManager::instance().setServerValue(ConfigurationManager::TimeZone, QStringLiteral("America/Chicago"));
    // The ELD tests expect an empty journal at their start and exact request counts later. Without
    // this, the requests of the "drivers" row would already be there when the "trucks" row runs.
    fixture->server.clearJournal();
    fixture->server.clearScripts();
}

// Five calls leave three rows. The second call repeats the first and is dropped, the third differs
// in colour and is kept, and the fourth has no text and is dropped. The tester checks the model's
// signals and indexes throughout and turns a violation into a test failure.
void ChoiceListsTest::comboBoxAddKeepsRowsDistinct()
{
    ComboBoxListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    model.addItem(QStringLiteral("A"), 1);
    model.addItem(QStringLiteral("A"), 1);
    model.addItem(QStringLiteral("A"), 1, QStringLiteral("red"));
    model.addItem(QString(), 2);
    model.addItem(QStringLiteral("B"), 1, QString(), QStringLiteral("x"));
    QCOMPARE(rowsOf(model), (Rows{{"A", 1}, {"A", 1}, {"B", 1}}));
    QCOMPARE(model.index(1, 0).data(ComboBoxListModel::TextColorRole).toString(), QStringLiteral("red"));
    QCOMPARE(inserted.size(), 3);
    // The arguments of rowsInserted are parent, first and last, so this is the first row of the
    // third insertion: "B" went in at row 2, at the end.
    QCOMPARE(inserted.at(2).at(1).toInt(), 2);
}

// A value finds its row only when a page script's === would match it.
void ChoiceListsTest::comboBoxStrictValues_data()
{
    // The expected rows refer to the model in comboBoxStrictValues: 0 holds the number 0, 1 the
    // number 3, 2 the text "3", 3 the number 1, 4 true and 5 an empty text. The order matters,
    // because a loose comparison would stop too early: "3" at row 1, true at row 3 and the empty
    // text at row 0.
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("row");
    QTest::newRow("number") << QVariant(3) << 1;
    // JavaScript has a single number type, so 3.0 coming from a page must find the row stored as
    // the integer 3.
    QTest::newRow("number as double") << QVariant(3.0) << 1;
    QTest::newRow("text of the number") << QVariant(QStringLiteral("3")) << 2;
    QTest::newRow("text matching no row") << QVariant(QStringLiteral("03")) << -1;
    QTest::newRow("boolean true is not 1") << QVariant(true) << 4;
    QTest::newRow("number 1 is not true") << QVariant(1) << 3;
    // The looked-up text is a null QString while the row holds an empty one; the two have to
    // match, since a script sees no difference between them.
    QTest::newRow("empty text is not 0") << QVariant(QString()) << 5;
    QTest::newRow("zero") << QVariant(0) << 0;
    QTest::newRow("undefined") << QVariant() << -1;
    QTest::newRow("null") << QVariant::fromValue(nullptr) << -1;
}

void ChoiceListsTest::comboBoxStrictValues()
{
    QFETCH(QVariant, value);
    QFETCH(int, row);
    ComboBoxListModel model;
    model.addItem(QStringLiteral("None"), 0);
    model.addItem(QStringLiteral("Three"), 3);
    model.addItem(QStringLiteral("Text three"), QStringLiteral("3"));
    model.addItem(QStringLiteral("One"), 1);
    model.addItem(QStringLiteral("Yes"), true);
    model.addItem(QStringLiteral("Empty"), QString(""));
    QCOMPARE(model.indexOfValue(value), row);
}

void ChoiceListsTest::comboBoxInsertRemoveClear()
{
    ComboBoxListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.addItem(QStringLiteral("A"), 3);
    model.addItem(QStringLiteral("B"), 3);
    // insertItem accepts an empty text, which addItem ignores. This is how a list gets a blank
    // first choice.
    model.insertItem(0, QString(), 0);
    QCOMPARE(rowsOf(model), (Rows{{"", 0}, {"A", 3}, {"B", 3}}));
    // Two rows hold the value 3, and the look-up returns the first of them. removeItem(3) below
    // takes out that same row and leaves "B".
    QCOMPARE(model.indexOfValue(3), 1);
    QCOMPARE(model.indexOfValue(42), -1);

    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    model.removeItem(3);
    QCOMPARE(rowsOf(model), (Rows{{"", 0}, {"B", 3}}));
    // A removal is announced as a reset and not as rowsRemoved, so a view rebuilds and code
    // listening for removed rows hears nothing.
    QCOMPARE(reset.size(), 1);
    QCOMPARE(removed.size(), 0);
    // Neither an invalid value nor an unknown one matches a row, so both calls leave the rows
    // alone and announce no reset.
    model.removeItem(QVariant());
    model.removeItem(99);
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(reset.size(), 1);

    model.clear();
    model.clear();
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(reset.size(), 3); // an empty list still announces its reset
}

void ChoiceListsTest::comboBoxDataAndSetData()
{
    ComboBoxListModel model;
    model.addItem(QStringLiteral("A"), 1, QString(), QStringLiteral("extra"));
    // The numbers follow Qt::UserRole, which is 256. Pages bind to the names, so renaming a role
    // breaks delegates without any compile error.
    QCOMPARE(model.roleNames(), (QHash<int, QByteArray>{{257, "text"}, {258, "value"}, {259, "color"}, {260, "extraData"}}));
    QVERIFY(!model.index(0, 0).data(Qt::DisplayRole).isValid());
    QCOMPARE(model.index(0, 0).data(ComboBoxListModel::ExtraDataRole).toString(), QStringLiteral("extra"));
    // The model has one row, so the sibling at row 1 is an invalid index, and data() has to answer
    // it with an invalid value.
    QVERIFY(!model.data(model.index(0, 0).siblingAtRow(1), ComboBoxListModel::TextRole).isValid());

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // setData changes the text only. Writing the same text again or writing to the value role
    // returns false and emits nothing, and a real change names just the text role in dataChanged.
    QVERIFY(!model.setData(model.index(0, 0), QStringLiteral("A"), ComboBoxListModel::TextRole));
    QVERIFY(!model.setData(model.index(0, 0), 7, ComboBoxListModel::ValueRole));
    QCOMPARE(changed.size(), 0);
    QVERIFY(model.setData(model.index(0, 0), QStringLiteral("Z"), ComboBoxListModel::TextRole));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(2).value<QList<int>>(), QList<int>{ComboBoxListModel::TextRole});
    QCOMPARE(model.index(0, 0).data(ComboBoxListModel::TextRole).toString(), QStringLiteral("Z"));
    QCOMPARE(model.index(0, 0).data(ComboBoxListModel::ValueRole).toInt(), 1);
}

void ChoiceListsTest::fixedLists_data()
{
    // The column holds a function that makes the model, not the model itself, because a QObject
    // cannot be copied into a table. fixedLists owns what the function returns and deletes it.
    QTest::addColumn<ListMaker>("make");
    QTest::addColumn<Rows>("rows");
    // The "no choice" row shows a single blank rather than an empty text, and its value is 0.
    QTest::newRow("tax forms") << ListMaker([] { return new TaxFormComboBoxListModel; })
                               << Rows{{" ", 0}, {"1099", 1}, {"W2", 2}};
    QTest::newRow("genders, no empty choice") << ListMaker([] { return new GenderComboBoxListModel; })
                                              << Rows{{"Male", 1}, {"Female", 2}};
    QTest::newRow("week days") << ListMaker([] { return new WeekDayComboBoxListModel; })
                               << Rows{{" ", 0}, {"Monday", 1}, {"Tuesday", 2}, {"Wednesday", 3},
                                       {"Thursday", 4}, {"Friday", 5}, {"Saturday", 6}, {"Sunday", 7}};
    QTest::newRow("recurrence, no one-time row") << ListMaker([] { return new RecurringComboBoxListModel; })
                                                 << Rows{{" ", 0}, {"Weekly", 1}, {"Biweekly", 2}, {"Monthly", 3}};
    QTest::newRow("charge types, no empty choice") << ListMaker([] { return new ChargesTypeComboBoxListModel; })
                                                   << Rows{{"Deduction", 1}, {"Reimbursement", 2}, {"Earnings", 3}};
}

void ChoiceListsTest::fixedLists()
{
    QFETCH(ListMaker, make);
    QFETCH(Rows, rows);
    std::unique_ptr<ComboBoxListModel> model(make());
    QCOMPARE(rowsOf(*model), rows);
    // Checked apart from the rows, because two variants of different number types can compare
    // equal: a value stored as 1.0 would pass the comparison above.
    QCOMPARE(model->index(0, 0).data(ComboBoxListModel::ValueRole).typeId(), QMetaType::Int);
}

// The names cover more than the lists offer: recurring 4 is "One Time" and charge type 0 is a
// blank, though neither is a row of its list. A value outside the known range, such as 8 for a
// week day or -1, gives an empty text.
void ChoiceListsTest::nameFunctions_data()
{
    QTest::addColumn<NameFunction>("name");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    const NameFunction tax = &TaxFormComboBoxListModel::taxFormName;
    const NameFunction gender = &GenderComboBoxListModel::genderName;
    const NameFunction day = &WeekDayComboBoxListModel::weekDayName;
    const NameFunction recurring = &RecurringComboBoxListModel::recurringName;
    const NameFunction type = &ChargesTypeComboBoxListModel::typeName;
    QTest::newRow("tax form none") << tax << 0 << " ";
    QTest::newRow("tax form 1099") << tax << 1 << "1099";
    QTest::newRow("tax form unknown") << tax << 3 << "";
    QTest::newRow("gender none is empty") << gender << 0 << "";
    QTest::newRow("gender female") << gender << 2 << "Female";
    QTest::newRow("week day sunday") << day << 7 << "Sunday";
    QTest::newRow("week day 8") << day << 8 << "";
    QTest::newRow("one time") << recurring << 4 << "One Time";
    QTest::newRow("recurring 5") << recurring << 5 << "";
    QTest::newRow("charge type none") << type << 0 << " ";
    QTest::newRow("earnings") << type << 3 << "Earnings";
    QTest::newRow("negative") << type << -1 << "";
}

void ChoiceListsTest::nameFunctions()
{
    QFETCH(NameFunction, name);
    QFETCH(int, value);
    QFETCH(QString, text);
    QCOMPARE(name(value), text);
}

// The first CommodityListModel of the process fixes the case of the texts, so the second one still
// shows capitals after the setting went to "0". No earlier test may build this model, or the
// setting made here would come too late.
void ChoiceListsTest::commoditiesReadOnceUpperCasedAtFirstUse()
{
    ConfigurationManager::instance().setServerValue(ConfigurationManager::UppercaseFields, QStringLiteral("1"));
    CommodityListModel first;
    ConfigurationManager::instance().setServerValue(ConfigurationManager::UppercaseFields, QStringLiteral("0"));
    CommodityListModel second;
    QCOMPARE(first.rowCount(), 142);
    QCOMPARE(rowsOf(second), rowsOf(first));
    // Only the shown text is upper-cased. The value keeps its mixed case, so look-ups by value
    // work under either setting.
    const int row = first.indexOfValue(QStringLiteral("Dunnage/ Recycle Wood"));
    QVERIFY(row >= 0);
    QCOMPARE(first.index(row, 0).data(ComboBoxListModel::TextRole).toString(), QStringLiteral("DUNNAGE/ RECYCLE WOOD"));
    QCOMPARE(first.index(0, 0).data(ComboBoxListModel::ValueRole).toString(), QStringLiteral("A+ Slabs"));
    QCOMPARE(first.index(141, 0).data(ComboBoxListModel::ValueRole).toString(), QStringLiteral("Wood Pallets"));
}

void ChoiceListsTest::periodPresets_data()
{
    QTest::addColumn<QString>("weekType");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<int>("period");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    const QDate sunday(2026, 12, 13);
    const QDate wednesday(2026, 12, 16);
    // Both ends are inclusive, and a "this" period stops at today. 13 December 2026 is a Sunday:
    // with sun-sat the week has just begun and lasts one day, with mon-sun it began on Monday the
    // 7th. An empty or differently cased setting counts as mon-sun.
    QTest::newRow("sun-sat, Sunday, this week") << "sun-sat" << chicagoNoon(sunday) << 0 << sunday << sunday;
    QTest::newRow("sun-sat, Sunday, last week") << "sun-sat" << chicagoNoon(sunday) << 1 << QDate(2026, 12, 6) << QDate(2026, 12, 12);
    QTest::newRow("mon-sun, Sunday, this week") << "mon-sun" << chicagoNoon(sunday) << 0 << QDate(2026, 12, 7) << sunday;
    QTest::newRow("mon-sun, Sunday, last week") << "mon-sun" << chicagoNoon(sunday) << 1 << QDate(2026, 11, 30) << QDate(2026, 12, 6);
    QTest::newRow("empty is mon-sun") << "" << chicagoNoon(sunday) << 0 << QDate(2026, 12, 7) << sunday;
    QTest::newRow("Sun-Sat is not sun-sat") << "Sun-Sat" << chicagoNoon(sunday) << 0 << QDate(2026, 12, 7) << sunday;
    QTest::newRow("sun-sat, Wednesday") << "sun-sat" << chicagoNoon(wednesday) << 0 << sunday << wednesday;
    QTest::newRow("mon-sun, Wednesday") << "mon-sun" << chicagoNoon(wednesday) << 0 << QDate(2026, 12, 14) << wednesday;
    // 03:00 UTC on 14 December is 21:00 on the 13th in Chicago. This month therefore ends on the
    // 13th; a UTC date would give the 14th.
    QTest::newRow("company date, not UTC") << "mon-sun" << QDateTime(QDate(2026, 12, 14), QTime(3, 0), Qt::UTC) << 2
                                           << QDate(2026, 12, 1) << sunday;
    QTest::newRow("this month") << "" << chicagoNoon(wednesday) << 2 << QDate(2026, 12, 1) << wednesday;
    // Going back a month from the 31st must land in February and end on its last day, the 28th or,
    // in 2024, the 29th.
    QTest::newRow("last month on 31 March") << "" << chicagoNoon(QDate(2026, 3, 31)) << 3 << QDate(2026, 2, 1) << QDate(2026, 2, 28);
    QTest::newRow("last month, leap year") << "" << chicagoNoon(QDate(2024, 3, 31)) << 3 << QDate(2024, 2, 1) << QDate(2024, 2, 29);
    QTest::newRow("this quarter, 15 May") << "" << chicagoNoon(QDate(2026, 5, 15)) << 4 << QDate(2026, 4, 1) << QDate(2026, 5, 15);
    QTest::newRow("last quarter, 15 May") << "" << chicagoNoon(QDate(2026, 5, 15)) << 5 << QDate(2026, 1, 1) << QDate(2026, 3, 31);
    // The quarter before January's lies in the previous year, so both the year and the months have
    // to step back.
    QTest::newRow("last quarter, 15 January") << "" << chicagoNoon(QDate(2026, 1, 15)) << 5 << QDate(2025, 10, 1) << QDate(2025, 12, 31);
    QTest::newRow("this quarter, 1 October") << "" << chicagoNoon(QDate(2026, 10, 1)) << 4 << QDate(2026, 10, 1) << QDate(2026, 10, 1);
    // Six months before 31 August would be 31 February, so the start is cut to the 28th.
    QTest::newRow("last 6 months, 31 August") << "" << chicagoNoon(QDate(2026, 8, 31)) << 6 << QDate(2026, 2, 28) << QDate(2026, 8, 31);
    QTest::newRow("this year") << "" << chicagoNoon(wednesday) << 7 << QDate(2026, 1, 1) << wednesday;
    QTest::newRow("last year") << "" << chicagoNoon(wednesday) << 8 << QDate(2025, 1, 1) << QDate(2025, 12, 31);
}

void ChoiceListsTest::periodPresets()
{
    QFETCH(QString, weekType);
    QFETCH(QDateTime, now);
    QFETCH(int, period);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    // Week type and clock are both in place before the model exists, so whenever it reads them it
    // sees the values of this data row.
    ConfigurationManager::instance().setServerValue(ConfigurationManager::OrderPlanningWeekType, weekType);
    DateHelper::setClock([now] { return now; });
    CustomPeriodListModel model;
    model.setPeriod(period);
    QCOMPARE(model.dateFrom(), from);
    QCOMPARE(model.dateTo(), to);
}

void ChoiceListsTest::periodSignalsAndCustomRow()
{
    DateHelper::setClock([] { return chicagoNoon(QDate(2026, 12, 16)); });
    CustomPeriodListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.rowCount(), 9);
    QVERIFY(model.dateFrom().isNull());
    QSignalSpy dates(&model, &CustomPeriodListModel::dateChanged);
    model.setPeriod(8);
    model.setPeriod(8);
    QCOMPARE(dates.size(), 2); // once per call, also without a change
    // The presets run from 0 to 8. Both 9 and -1 are announced like any other call, which brings
    // the count to 4, but the dates stay those of last year.
    model.setPeriod(9);
    model.setPeriod(-1);
    QCOMPARE(dates.size(), 4);
    QCOMPARE(model.dateFrom(), QDate(2025, 1, 1));
    // Unlike setPeriod, the date setters stay silent when the date does not change: this call adds
    // no signal, and the new end date below adds one.
    model.setDateFrom(QDate(2025, 1, 1));
    QCOMPARE(dates.size(), 4);
    model.setDateTo(QDate(2025, 2, 1));
    QCOMPARE(dates.size(), 5);

    QSignalSpy custom(&model, &CustomPeriodListModel::customDateChanged);
    model.setCustomDate(true);
    model.setCustomDate(false);
    model.setCustomDate(true);
    QCOMPARE(custom.size(), 3);
    // Switching the custom date on, off and on again leaves exactly one extra row, the tenth,
    // whose value 9 follows the last preset.
    QCOMPARE(model.rowCount(), 10);
    QCOMPARE(model.index(9, 0).data(ComboBoxListModel::TextRole).toString(), QStringLiteral("Custom"));
    QCOMPARE(model.index(9, 0).data(ComboBoxListModel::ValueRole).toInt(), 9);
}

// The presets mean 8:00 on the company's date plus one, two or three days. A null moment stands
// for no scheduled time, and it is also the answer for an unset custom date and an unknown choice.
void ChoiceListsTest::sendMoments_data()
{
    QTest::addColumn<int>("time");
    QTest::addColumn<QDateTime>("custom");
    QTest::addColumn<QDateTime>("moment");
    const QDateTime now(QDate(2026, 12, 16), QTime(23, 59)); // company wall clock
    QTest::newRow("immediately") << 0 << QDateTime() << QDateTime();
    QTest::newRow("tomorrow at 23:59") << 1 << QDateTime() << QDateTime(QDate(2026, 12, 17), QTime(8, 0));
    QTest::newRow("day after tomorrow") << 2 << QDateTime() << QDateTime(QDate(2026, 12, 18), QTime(8, 0));
    QTest::newRow("next day") << 3 << QDateTime() << QDateTime(QDate(2026, 12, 19), QTime(8, 0));
    // Seconds and milliseconds are cut, not rounded: 10:37:45.123 becomes 10:37.
    QTest::newRow("custom to the minute") << 4 << QDateTime(QDate(2027, 1, 2), QTime(10, 37, 45, 123))
                                          << QDateTime(QDate(2027, 1, 2), QTime(10, 37));
    QTest::newRow("custom unset") << 4 << QDateTime() << QDateTime();
    QTest::newRow("unknown value") << 7 << QDateTime() << QDateTime();
}

void ChoiceListsTest::sendMoments()
{
    QFETCH(int, time);
    QFETCH(QDateTime, custom);
    QFETCH(QDateTime, moment);
    // 23:59 in Chicago is already the next day in UTC.
    DateHelper::setClock([] { return QDateTime(QDate(2026, 12, 16), QTime(23, 59), QTimeZone("America/Chicago")); });
    // In UTC it is already 05:59 on the 17th, so a model counting from the UTC date would give the
    // 18th for tomorrow instead of the 17th.
    ScheduleSendModel model;
    model.setSendCustomDate(custom);
    const QDateTime got = model.getSendDate(ScheduleSendModel::SendTime(time));
    QCOMPARE(got.isNull(), moment.isNull());
    // Date and time are compared separately because the expected moments are plain wall-clock
    // values; comparing whole QDateTime objects would bring the time zone of the machine into the
    // result.
    if (!moment.isNull()) {
        QCOMPARE(got.date(), moment.date());
        QCOMPARE(got.time(), moment.time());
    }
}

void ChoiceListsTest::sendRowsFollowTheCompanyDate()
{
    QDateTime now = QDateTime(QDate(2026, 12, 16), QTime(23, 59), QTimeZone("America/Chicago")); // a Wednesday
    // The clock reads the variable by reference, so advancing it below moves the time for the
    // existing model.
    DateHelper::setClock([&now] { return now; });
    ScheduleSendModel model(nullptr, false);
    QAbstractListModel *list = model.sendTimeModel();
    const auto texts = [list] {
        QStringList all;
        for (int row = 0; row < list->rowCount(); ++row)
            all.append(list->index(row).data(ComboBoxListModel::TextRole).toString());
        return all;
    };
    const QLocale locale;
    // On Wednesday the 16th tomorrow is Thursday, so the two named rows are Friday (5) and
    // Saturday (6). The names come from the default locale and are therefore not written out here.
    QCOMPARE(texts(), (QStringList{"Immediately", "Tomorrow", locale.dayName(5), locale.dayName(6), "Custom"}));

    now = now.addSecs(120); // past midnight: Thursday
    QSignalSpy changed(list, &QAbstractItemModel::dataChanged);
    // Asking for the list again refreshes the day names in the same object, which is why the
    // pointer taken earlier shows the new texts. Only the two named rows change, one dataChanged
    // each.
    model.sendTimeModel();
    QCOMPARE(texts(), (QStringList{"Immediately", "Tomorrow", locale.dayName(6), locale.dayName(7), "Custom"}));
    QCOMPARE(changed.size(), 2);
    QCOMPARE(model.getSendDate(ScheduleSendModel::DayAfterTomorrow).date().dayOfWeek(), 6);

    ScheduleSendModel beta(nullptr, true);
    QCOMPARE(beta.sendTimeModel()->index(0).data(ComboBoxListModel::TextRole).toString(), QStringLiteral("Immediately"));
    QCOMPARE(beta.sendTimeModel()->index(1).data(ComboBoxListModel::TextRole).toString(), QStringLiteral("Tomorrow (beta)"));

    QSignalSpy send(&model, &ScheduleSendModel::sendChanged);
    model.setSend(true);
    model.setSend(true);
    model.setSendTime(ScheduleSendModel::Custom);
    model.setSendCustomDate(QDateTime(QDate(2027, 1, 1), QTime(9, 0)));
    model.setSendCustomDate(QDateTime(QDate(2027, 1, 1), QTime(9, 0)));
    // Three of the five calls change something: sending on, the choice of Custom and the custom
    // date. The two repeated calls are silent.
    QCOMPARE(send.size(), 3);
    QCOMPARE(model.sendDate().time(), QTime(9, 0));
}

void ChoiceListsTest::listMenuChecksAndRemoves()
{
    MenuWithModels model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    for (const char *id : {"a", "b", "a"})
        model.addItem(QString::fromLatin1(id));
    QCOMPARE(model.roleNames().value(259), QByteArray("itemId"));
    QCOMPARE(model.roleNames().value(262), QByteArray("value"));

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // Checking by id stops at the first row that has it, so the second "a" stays unchecked. An
    // unknown id does nothing.
    model.check(QStringLiteral("a"));
    QCOMPARE(model.checkedIds(), QStringList{"a"});
    QVERIFY(!model.index(2).data(ListMenuItemsModel::CheckedRole).toBool());
    model.check(QStringLiteral("a")); // announced again
    model.check(QStringLiteral("zz"));
    QCOMPARE(changed.size(), 2);

    changed.clear();
    model.checkAll();
    // Every row is announced by itself, including row 0, which was already checked. The loop
    // proves that no signal spans several rows.
    QCOMPARE(changed.size(), 3);
    for (int row = 0; row < 3; ++row) {
        QCOMPARE(changed.at(row).at(0).toModelIndex().row(), row);
        QCOMPARE(changed.at(row).at(1).toModelIndex().row(), row);
        QCOMPARE(changed.at(row).at(2).value<QList<int>>(), QList<int>{ListMenuItemsModel::CheckedRole});
    }
    model.uncheck(QStringLiteral("b"));
    QCOMPARE(model.checkedIds(), (QStringList{"a", "a"}));
    QCOMPARE(model.itemIds(), (QStringList{"a", "b", "a"}));

    QPointer<QObject> rowModel = model.itemModel(QStringLiteral("b"));
    QVERIFY(rowModel);
    QVERIFY(!model.itemModel(QStringLiteral("zz")));
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    // Rows 2 and 3 are asked for but only row 2 exists, so the whole call is refused instead of
    // removing what it can. A negative start and a count of zero are refused as well.
    QVERIFY(!model.removeRows(2, 2));
    QVERIFY(!model.removeRows(-1, 1));
    QVERIFY(!model.removeRows(0, 0));
    QCOMPARE(removed.size(), 0);
    QVERIFY(model.remove(1));
    QCOMPARE(model.itemIds(), (QStringList{"a", "a"}));
    QVERIFY(rowModel); // deleted later, not at once
    // The deletion waits for the event loop, which this macro keeps running while it polls. Code
    // that holds a row's model may still touch it within the same call that removes the row.
    QTRY_VERIFY(!rowModel);
}

void ChoiceListsTest::listMenuSetDataAndClear()
{
    MenuWithModels model;
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.clearEverything();
    // Clearing an empty menu announces nothing, in contrast to ComboBoxListModel::clear, which
    // resets even then.
    QCOMPARE(reset.size(), 0);
    QVERIFY(!model.remove(0));
    model.addItem(QStringLiteral("a"));
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // The extra text is writable, the row's text is not, and writing the same extra text twice
    // counts as no change.
    QVERIFY(model.setData(model.index(0), QStringLiteral("more"), ListMenuItemsModel::ExtraTextRole));
    QVERIFY(!model.setData(model.index(0), QStringLiteral("more"), ListMenuItemsModel::ExtraTextRole));
    QVERIFY(!model.setData(model.index(0), QStringLiteral("x"), ListMenuItemsModel::TextRole));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(2).value<QList<int>>(), QList<int>{ListMenuItemsModel::ExtraTextRole});
    QCOMPARE(model.index(0).data(ListMenuItemsModel::ExtraTextRole).toString(), QStringLiteral("more"));
    QPointer<QObject> rowModel = model.itemModel(QStringLiteral("a"));
    model.clearEverything();
    QCOMPARE(reset.size(), 1);
    QCOMPARE(model.rowCount(), 0);
    QTRY_VERIFY(!rowModel);
}

void ChoiceListsTest::ordersToSuspend()
{
    OrdersToSuspendModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    for (const char *id : {"12", "12a", "0", "00", "", "12", "7", "-3"})
        model.addItem(QString::fromLatin1(id));
    // Eight ids leave two rows. An order id has to be a whole number above zero, which drops
    // "12a", "0", "00", "" and "-3", and the second "12" is a duplicate.
    QCOMPARE(model.itemIds(), (QStringList{"12", "7"}));
    QCOMPARE(model.index(0).data(ListMenuItemsModel::TextRole).toString(), QStringLiteral("12"));
    QCOMPARE(model.orderIds(), (QList<uint>{12, 7}));
    QVERIFY(!model.isItemsChecked());

    QSignalSpy checked(&model, &OrdersToSuspendModel::checkedListChanged);
    model.check(QStringLiteral("7"));
    QCOMPARE(checked.size(), 1);
    QVERIFY(model.isItemsChecked());
    // With one of two rows checked, this checks both. Only when all are checked does the next call
    // uncheck them.
    model.checkAll();
    QCOMPARE(model.checkedOrderIds(), (QList<uint>{12, 7}));
    model.checkAll(); // a toggle
    QVERIFY(model.checkedOrderIds().isEmpty());
    QVERIFY(!model.isItemsChecked());
    // One signal comes from check() and four from the two checkAll() calls on two rows. A changed
    // extra text is not a change of the checked list and adds none.
    QCOMPARE(checked.size(), 5);
    model.setData(model.index(0), QStringLiteral("note"), ListMenuItemsModel::ExtraTextRole);
    QCOMPARE(checked.size(), 5);

    OrdersToSuspendModel empty;
    QSignalSpy none(&empty, &OrdersToSuspendModel::checkedListChanged);
    empty.checkAll();
    QCOMPARE(none.size(), 0);
}

void ChoiceListsTest::eldProvidersListActiveAccounts_data()
{
    QTest::addColumn<QString>("table");
    QTest::newRow("drivers") << "drivers";
    QTest::newRow("trucks") << "trucks";
}

void ChoiceListsTest::eldProvidersListActiveAccounts()
{
    QFETCH(QString, table);
    EldProvidersComboBox model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy tableChanged(&model, &EldProvidersComboBox::tableNameChanged);
    model.setTableName(table);
    model.setTableName(table);
    QCOMPARE(tableChanged.size(), 1);
    // Setting the table name sends no request; only fill() does.
    QVERIFY(fixture->server.journal(QStringLiteral("eld-providers")).isEmpty());

    QSignalSpy finished(&model, &EldProvidersComboBox::finished);
    model.fill();
    // The file row is there as soon as fill() returns, so the user has a choice before the server
    // answers. The accounts are added after it.
    QCOMPARE(rowsOf(model), (Rows{{"From a file", "fromFile"}}));
    QVERIFY(finished.wait(10000));
    const Rows rows = rowsOf(model);
    QCOMPARE(rows.size(), 5);
    QCOMPARE(rows.at(0), (QPair<QString, QVariant>("From a file", "fromFile")));
    QCOMPARE(rows.at(1).first, QStringLiteral("Samsara: Main fleet"));
    QCOMPARE(rows.at(2).first, QStringLiteral("Motive: Owner operators"));
    QCOMPARE(rows.at(3).first, QStringLiteral("ELD: Rovilo Fleet"));
    QCOMPARE(rows.at(4).first, QStringLiteral("ELD: Rovilo Owner Operators"));
    // The account id reaches the list as text, so it has the same type as "fromFile" and strict
    // value look-ups must pass a string.
    QCOMPARE(rows.at(1).second.typeId(), QMetaType::QString);
    QVERIFY(rows.at(1).second.toUInt() > 0);
    // Counted before the direct call below, which asks for the same path again.
    QCOMPARE(fixture->queries(table + QStringLiteral("/eld-providers")).size(), 1);

    // The reply names accounts only: no credential of any kind.
    const StandInServer::Reply reply = fixture->server.call(
        "GET", table + QStringLiteral("/eld-providers"), {},
        StandInServer::sessionHeaders(fixture->server.signIn(QLatin1String(StandInServer::kAdministrator),
                                                             fixture->server.demoPassword(),
                                                             QLatin1String(StandInServer::kFreightTenant))));
    QCOMPARE(reply.status, 200);
    // QJsonObject returns its keys sorted, so the comparison does not depend on the order in the
    // reply. An additional field in the reply fails here.
    for (const QJsonValue &account : reply.json().array())
        QCOMPARE(account.toObject().keys(), (QStringList{"id", "name", "provider"}));
}

void ChoiceListsTest::eldProvidersFailureKeepsFileRowAndFinishes()
{
    EldProvidersComboBox model;
    model.setTableName(QStringLiteral("drivers"));
    // The answers are used up in order, one per fill(): a server error, an object in place of the
    // array, and an array with malformed elements.
    fixture->server.script("GET", QStringLiteral("drivers/eld-providers"),
                           {answer(500), answer(200, QJsonObject{{"id", 1}}),
                            answer(200, QJsonArray{QJsonObject{{"id", QJsonValue::Null}}, 5, QJsonObject{{"id", "9"}, {"name", 3}}})});
    QSignalSpy finished(&model, &EldProvidersComboBox::finished);
    model.fill();
    QVERIFY(finished.wait(10000));
    QCOMPARE(rowsOf(model), (Rows{{"From a file", "fromFile"}}));
    model.fill(); // not an array
    QVERIFY(finished.wait(10000));
    QCOMPARE(rowsOf(model), (Rows{{"From a file", "fromFile"}}));
    model.fill(); // rows with missing keys and wrong types
    QVERIFY(finished.wait(10000));
    // The text is joined from provider and name around ": ", and a missing part stays empty, so a
    // numeric name 3 without provider reads ": 3". The three elements give two rows, and finished
    // comes for every kind of reply.
    QCOMPARE(rowsOf(model), (Rows{{"From a file", "fromFile"}, {": ", ""}, {": 3", "9"}}));
}

void ChoiceListsTest::eldProvidersLatestFillWins()
{
    EldProvidersComboBox model;
    model.setTableName(QStringLiteral("trucks"));
    // The first reply is held back for 400 ms, so the answer to the second fill() arrives before
    // it.
    fixture->server.script("GET", QStringLiteral("trucks/eld-providers"),
                           {QJsonObject{{"status", 200}, {"delayMs", 400},
                                        {"body", QJsonArray{QJsonObject{{"id", 70}, {"name", "Slow"}, {"provider", "Old"}}}}},
                            answer(200, QJsonArray{QJsonObject{{"id", 71}, {"name", "Fast"}, {"provider", "New"}}})});
    QSignalSpy finished(&model, &EldProvidersComboBox::finished);
    model.fill();
    model.fill();
    QVERIFY(finished.wait(10000));
    QCOMPARE(fixture->server.journal(QStringLiteral("trucks/eld-providers")).size(), 2);
    // The superseded reply comes later and must change nothing.
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    // The wait of 1000 ms outlasts the 400 ms delay, so the late reply has had time to arrive. The
    // spy is created after finished, so the rows of the second fill are not counted.
    QVERIFY(!inserted.wait(1000));
    QCOMPARE(finished.size(), 1);
    QCOMPARE(rowsOf(model), (Rows{{"From a file", "fromFile"}, {"New: Fast", "71"}}));
}

// Runs the tests under a QCoreApplication, which provides the event loop for timers and network
// without a display. The include below is needed because the Q_OBJECT class is defined in a source
// file.
QTEST_GUILESS_MAIN(ChoiceListsTest)
#include "tst_choicelists.moc"
