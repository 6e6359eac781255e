/*
 * Checks the two multi-select models through their public interface. The tests of the fixed-list
 * model, MultiComboBoxModel, fill it by hand, change checks, and compare display text, values and
 * signal counts. Those of SearchMultiComboBoxModel send requests to the server held by one shared
 * PickersFixture, wait until fetching stops, then read both the rows and the recorded queries. The
 * fixture is created once, and its journal and scripted answers are emptied before each test, so
 * query positions and counts start from zero in each.
 */
#include "core/session/httpfilterformatter.h"
#include "core/settings/configurationmanager.h"
#include "gui/models/pickers/multicomboboxitem.h"
#include "gui/models/pickers/multicomboboxmodel.h"
#include "gui/models/pickers/searchmulticomboboxmodel.h"
#include "pickersfixture.h"
#include "testwaits.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

using Pairs = QList<QPair<QString, QString>>;

namespace {

// Reads the names through data() and NameRole as a view would, in row order, so the result also
// shows how the model has sorted its rows.
QStringList names(const QAbstractItemModel &model)
{
    QStringList list;
    for (int row = 0; row < model.rowCount(); ++row)
        list.append(model.index(row, 0).data(MultiComboBoxModel::NameRole).toString());
    return list;
}

// Gives the first matching row, or -1 when the name is not listed. The answer holds only until
// rows move, so look it up again after a sort or a new search.
int rowOf(const QAbstractItemModel &model, const QString &name)
{
    return int(names(model).indexOf(name));
}

} // namespace

// Multi-selects: the fixed list of checkable items and the searched one.
class MultiSelectTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase once before the tests and init before each test function, and
    // again for each data row. A slot whose name ends in _data feeds the slot of the same name and
    // is not run as a test itself.
    void initTestCase();
    void init();

    void itemsAndDisplayText();
    void checkingThroughTheModel();
    void checkingByValues_data();
    void checkingByValues();
    void checkedValuesAsJson();
    void storeAndRestore_data();
    void storeAndRestore();

    void searchRequestLines();
    void pagesTwentyAtATime();
    void typingDuringARequest();
    void failedPageAskedAgain();
    void closingAfterASearchAsksOnce();
    void consolidation();
    void savedSelectionAndClear();

private:
    // Empty until initTestCase fills it, so that a failed start is reported as a test failure. It
    // is shared by all tests and must be there before init, which uses it without a check.
    std::unique_ptr<PickersFixture> fixture;
};

void MultiSelectTest::initTestCase()
{
    fixture = std::make_unique<PickersFixture>();
    // A failure here makes Qt Test skip all the test functions, so none of them has to check the
    // fixture again.
    QVERIFY2(fixture->ready(), qPrintable(fixture->why()));
}

void MultiSelectTest::init()
{
    // Several tests read the journal by position or compare its size, so requests left over from
    // an earlier test would shift their results. Clearing the scripts keeps an unused delayed or
    // failing answer from reaching the next test.
    fixture->server.clearJournal();
    fixture->server.clearScripts();
}

void MultiSelectTest::itemsAndDisplayText()
{
    MultiComboBoxModel model;
    // The tester watches the model from its empty state on and turns any break of the item model
    // contract, such as rows changed without the matching signals, into a test failure.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy display(&model, &MultiComboBoxModel::displayTextChanged);
    QSignalSpy listData(&model, &MultiComboBoxModel::listDataChanged);
    QCOMPARE(model.displayText(), QString());
    QVERIFY(model.checkedValues().isEmpty());
    QVERIFY(model.checkedItems().isEmpty());
    QVERIFY(model.checkedValuesAsJson(QStringLiteral("id")).isEmpty());

    model.addItem(QStringLiteral("Zero"), 0, false);
    // Adding an item announces a new display text even when the item is unchecked and the text
    // stays empty.
    QCOMPARE(display.size(), 1);
    QCOMPARE(listData.size(), 1);
    model.addItemWithShortName(QStringLiteral("TX - Texas"), QStringLiteral("TX"), QStringLiteral("TX"), true);
    model.addItem(QStringLiteral("Two"), 2, false);
    model.addItemWithToolTip(QStringLiteral("Three"), QString(), QStringLiteral("tip"), 3, true);
    // The display text takes the short name where one was given, "TX" and not "TX - Texas", and
    // joins the checked items in row order. checkedItems keeps the full name with the value as
    // text, while checkedValues keeps the type, so 3 stays a number there.
    QCOMPARE(model.displayText(), QStringLiteral("TX, Three"));
    QCOMPARE(model.checkedItems(), (Pairs{{"TX - Texas", "TX"}, {"Three", "3"}}));
    QCOMPARE(model.checkedValues(), (QVariantList{QStringLiteral("TX"), 3}));
    QCOMPARE(model.index(3).data(MultiComboBoxModel::ToolTipRole).toString(), QStringLiteral("tip"));
    QCOMPARE(model.index(3).data(MultiComboBoxModel::ValueRole).toInt(), 3);
    QVERIFY(!model.index(3).data(Qt::DisplayRole).isValid());
    // The numbers are Qt::UserRole + 1 onwards. The whole map is compared, so renumbering a role,
    // renaming it or giving a name to another one fails here. The value is readable from C++
    // through ValueRole but has no role name.
    QCOMPARE(model.roleNames(), (QHash<int, QByteArray>{{257, "name"}, {258, "checked"}, {259, "toolTip"}}));
    QVERIFY(model.containsValue(2));
    QVERIFY(!model.containsValue(7));

    display.clear();
    model.clear();
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(display.size(), 1);
    model.uncheckAll();
    QCOMPARE(display.size(), 2); // also when empty
}

void MultiSelectTest::checkingThroughTheModel()
{
    MultiComboBoxModel model;
    model.addItem(QStringLiteral("A"), 1, false);
    model.addItem(QStringLiteral("B"), 2, true);
    QStringList order;
    // All three handlers write into one list, which records the order across the item and the
    // model. Separate signal spies would give counts but not show which signal came first.
    connect(model.itemAt(0), &MultiComboBoxItem::checkedChanged, this, [&order] { order.append("item"); });
    connect(&model, &MultiComboBoxModel::displayTextChanged, this, [&order] { order.append("display"); });
    connect(&model, &QAbstractItemModel::dataChanged, this, [&order] { order.append("data"); });
    // Row 1 is checked already, so setting it to true is refused and emits nothing. Writing a name
    // is refused as well, which is why the list must still be empty below.
    QVERIFY(!model.setData(model.index(1), true, MultiComboBoxModel::CheckedRole));
    QVERIFY(!model.setData(model.index(0), QStringLiteral("x"), MultiComboBoxModel::NameRole));
    QVERIFY(order.isEmpty());
    QVERIFY(model.setData(model.index(0), true, MultiComboBoxModel::CheckedRole));
    // The item changes first, then the display text is announced, then the row. A listener to
    // dataChanged can therefore already read the new display text.
    QCOMPARE(order, (QStringList{"item", "display", "data"}));
    QCOMPARE(model.displayText(), QStringLiteral("A, B"));
    QVERIFY(!model.setData(model.index(5), true, MultiComboBoxModel::CheckedRole));
}

void MultiSelectTest::checkingByValues_data()
{
    QTest::addColumn<bool>("asText");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QStringList>("checked");
    // Each row starts with "five" (number 5) and "abc" checked and "text five" (text "5")
    // unchecked. Text input must equal the value's text exactly, so "5" finds both fives and "05"
    // finds none. Numeric input also finds both, even as 5.0.
    QTest::newRow("text 5 checks the number 5") << true << QVariantList{"5"} << QStringList{"five", "text five"};
    QTest::newRow("text 05 does not") << true << QVariantList{"05"} << QStringList{};
    QTest::newRow("number 5 checks 5 and \"5\"") << false << QVariantList{5} << QStringList{"five", "text five"};
    QTest::newRow("number matches \"05\" as a number") << false << QVariantList{5.0} << QStringList{"five", "text five"};
    QTest::newRow("a text compares as text") << false << QVariantList{"abc"} << QStringList{"abc"};
    QTest::newRow("nothing") << false << QVariantList{} << QStringList{};
}

void MultiSelectTest::checkingByValues()
{
    QFETCH(bool, asText);
    QFETCH(QVariantList, values);
    QFETCH(QStringList, checked);
    MultiComboBoxModel model;
    // Starting with two checked items shows that the call replaces the selection and does not add
    // to it: the "nothing" row passes only if both are unchecked.
    model.addItem(QStringLiteral("five"), 5, true);
    model.addItem(QStringLiteral("text five"), QStringLiteral("5"), false);
    model.addItem(QStringLiteral("abc"), QStringLiteral("abc"), true);
    QSignalSpy data(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy display(&model, &MultiComboBoxModel::displayTextChanged);
    if (asText) {
        QStringList texts;
        for (const QVariant &value : values)
            texts.append(value.toString());
        model.setCheckedStringValues(texts);
    } else {
        model.setCheckedValues(values);
    }
    QCOMPARE(data.size(), 3); // one per row, changed or not
    // The display text is announced once for the whole call, not once for each item that changes.
    QCOMPARE(display.size(), 1);
    QCOMPARE(model.displayText(), checked.join(", "));
}

void MultiSelectTest::checkedValuesAsJson()
{
    MultiComboBoxModel model;
    model.addItem(QStringLiteral("a"), 5, true);
    model.addItem(QStringLiteral("b"), QStringLiteral("12"), true);
    model.addItem(QStringLiteral("c"), QStringLiteral("abc"), true);
    model.addItem(QStringLiteral("d"), QStringLiteral("5000000000"), true);
    model.addItem(QStringLiteral("e"), 7, false);
    // Text that reads as a whole number becomes a number, so "12" gives 12. "abc" is checked but
    // left out because it is no number, and "e" because it is unchecked. 5000000000 is above the
    // 32-bit limit of 2147483647, so the conversion has to be 64-bit.
    QCOMPARE(model.checkedValuesAsJson(QStringLiteral("id")),
             (QVariantList{QVariantMap{{"id", 5}}, QVariantMap{{"id", 12}}, QVariantMap{{"id", 5000000000LL}}}));
}

void MultiSelectTest::storeAndRestore_data()
{
    QTest::addColumn<QString>("stored"); // empty: stored by the model from its checks
    QTest::addColumn<QStringList>("checkedBefore");
    QTest::addColumn<QStringList>("checkedAfter");
    // The result comes in row order, not in the order of storing, hence "2" before "x,y". The
    // value with a comma shows that what storeValues writes is not split at commas when read back.
    QTest::newRow("round trip, comma inside a value") << "" << QStringList{"x,y", "2"} << QStringList{"2", "x,y"};
    QTest::newRow("nothing stored keeps the checks") << "" << QStringList{} << QStringList{"1"};
    // Empty parts between commas are skipped, so ",1,,3," restores just "1" and "3".
    QTest::newRow("old comma form") << ",1,,3," << QStringList{} << QStringList{"1", "3"};
    QTest::newRow("old form splits at commas") << "x,y" << QStringList{} << QStringList{};
}

void MultiSelectTest::storeAndRestore()
{
    QFETCH(QString, stored);
    QFETCH(QStringList, checkedBefore);
    QFETCH(QStringList, checkedAfter);
    // The row's tag is part of the key, so a value stored by one data row is not picked up by the
    // next.
    const QString key = QStringLiteral("PickerTest_%1").arg(QTest::currentDataTag());
    MultiComboBoxModel model;
    for (const char *value : {"1", "2", "3", "x,y"})
        model.addItem(QString::fromLatin1(value), QString::fromLatin1(value), checkedBefore.contains(QString::fromLatin1(value)));
    if (stored.isEmpty())
        model.storeValues(key);
    else
        ConfigurationManager::instance().setLocalValue(key, stored);
    // Puts the model into a state that restoring must visibly change or keep. After a real round
    // trip everything is unchecked, so the checks can only come from the settings. In the other
    // rows "1" is checked: it must survive when the stored selection was empty, and must go when
    // "x,y" matches no item.
    if (!stored.isEmpty() || checkedBefore.isEmpty())
        model.setCheckedStringValues({QStringLiteral("1")});
    else
        model.uncheckAll();
    model.restoreValues(key);
    QStringList checked;
    for (const QVariant &value : model.checkedValues())
        checked.append(value.toString());
    if (stored == QLatin1String("x,y"))
        QCOMPARE(checked, QStringList{}); // "x" and "y" name no item: all unchecked
    else
        QCOMPARE(checked, checkedAfter);
}

void MultiSelectTest::searchRequestLines()
{
    // A ready-made filter handed to the constructor. It is expected in the request ahead of the
    // active filter and the name search.
    const QString system = HttpFilterFormatter::instance().formatColumnFilter(QStringLiteral("systemUser"),
                                                                              HttpFilterFormatter::Equal, true);
    SearchMultiComboBoxModel users(QStringLiteral("users"), QString(), QStringLiteral("id"), {QStringLiteral("name")},
                                   {system}, nullptr);
    QSignalSpy fetching(&users, &SearchMultiComboBoxModel::isFetchingChanged);
    users.setSearchText(QStringLiteral("Blake"));
    users.search();
    QVERIFY(users.isFetching());
    // Two changes mean that fetching went on and off again, so the reply has been handled. The spy
    // has to exist before search(), because isFetching is already true when that call returns.
    QTRY_COMPARE_WITH_TIMEOUT(fetching.size(), 2, 10000);
    // The order of the parameters is part of the comparison. With a single name field the search
    // condition stands directly in the $and list. value(0) gives an empty list when no request was
    // made, so the comparison fails and the test does not crash.
    QCOMPARE(fixture->queries(QStringLiteral("users/list/search")).value(0),
             (Pairs{{"fields", "id,name"},
                    {"search", R"({"$and":[{"systemUser":{"$eq":true}},{"active":{"$eq":true}},{"name":{"$cont":"Blake"}}]})"},
                    {"idName", "id"}, {"distinct", "0"}, {"limit", "20"}, {"page", "1"}}));
    QCOMPARE(names(users), QStringList{"Blake Rivera"});

    SearchMultiComboBoxModel cards(QStringLiteral("fuel-cards"), QStringLiteral("driverId"), QStringLiteral("id"),
                                   {QStringLiteral("cardNumber"), QStringLiteral("rfid")}, nullptr);
    // The table name is derived from the path, with the hyphen turned into an underscore.
    QCOMPARE(cards.tableName(), QStringLiteral("fuel_cards"));
    cards.setSearchText(QStringLiteral("7083"));
    cards.search();
    QTRY_VERIFY_WITH_TIMEOUT(!cards.isFetching(), 10000);
    // Position 1 is the "search" parameter. The second constructor argument adds the condition
    // that driverId is null; the users model above passes it empty and gets no such condition. Two
    // name fields are joined by $or, so a match in either one is enough.
    QCOMPARE(fixture->queries(QStringLiteral("fuel-cards/list/search")).value(0).value(1),
             (QPair<QString, QString>{"search", R"({"$and":[{"active":{"$eq":true}},{"driverId":{"$isnull":true}},)"
                                                R"({"$or":[{"cardNumber":{"$cont":"7083"}},{"rfid":{"$cont":"7083"}}]}]})"}));
}

void MultiSelectTest::pagesTwentyAtATime()
{
    SearchMultiComboBoxModel cards(QStringLiteral("fuel-cards"), QStringLiteral("truckId"), QStringLiteral("id"),
                                   {QStringLiteral("rfid"), QStringLiteral("cardNumber")}, nullptr);
    // No model tester here: it fetches more rows by itself. Nothing is paged
    // before the first search, which the box asks for when it opens.
    QVERIFY(!cards.canFetchMore({}));
    // The first pass loads page 1 through ensureSearched, the second adds page 2. That page was
    // full, so the model can't yet know that it was the last, and the third pass asks for page 3,
    // which brings no rows and marks the end: 20, 40, 40.
    for (int expected : {20, 40, 40}) {
        if (expected == 20)
            cards.ensureSearched();
        else
            cards.fetchMore({});
        QTRY_VERIFY_WITH_TIMEOUT(!cards.isFetching(), 10000);
        const QJsonArray calls = fixture->server.journal(QStringLiteral("fuel-cards/list/search"));
        // Checks the last answer before the row count, so that a failed request prints its journal
        // entry and not just a wrong number of rows.
        QVERIFY2(!calls.isEmpty() && calls.last().toObject().value("status").toInt() == 200,
                 qPrintable(QJsonDocument(calls.isEmpty() ? QJsonObject() : calls.last().toObject()).toJson()));
        QCOMPARE(cards.rowCount(), expected);
    }
    QCOMPARE(cards.page(), 3);
    QVERIFY(!cards.canFetchMore({}));
    cards.search(); // the end is reached: nothing is asked
    QVERIFY(!cards.isFetching());
    QCOMPARE(fixture->queries(QStringLiteral("fuel-cards/list/search")).size(), 3);
    QCOMPARE(names(cards).first(), QStringLiteral("7083500100")); // the first non-empty text field

    cards.search(true); // forced: page 1 again, the list refilled
    QTRY_VERIFY_WITH_TIMEOUT(!cards.isFetching(), 10000);
    QCOMPARE(cards.page(), 1);
    QCOMPARE(cards.rowCount(), 20);
}

void MultiSelectTest::typingDuringARequest()
{
    // The first answer is held back for 300 ms, which leaves time to change the text while the
    // request runs. It returns a record named "Old" that the real data then has to replace. The
    // second request passes through to the server's normal answer.
    fixture->server.script("GET", QStringLiteral("users/list/search"),
                           {QJsonObject{{"status", 200}, {"delayMs", 300}, {"body", QJsonArray{QJsonObject{{"id", 1}, {"name", "Old"}}}}},
                            QJsonObject{{"pass", true}}});
    SearchMultiComboBoxModel users(QStringLiteral("users"), QString(), QStringLiteral("id"), {QStringLiteral("name")}, nullptr);
    users.setSearchText(QStringLiteral("Av"));
    users.search();
    users.setSearchText(QStringLiteral("Casey"));
    users.search(); // ignored while the request runs
    // Nobody calls search() again here: the model itself sends the second request once the first
    // is answered, because the text has changed. The number of queries is awaited first, since
    // isFetching alone could be seen as false after the first answer.
    QTRY_COMPARE_WITH_TIMEOUT(fixture->queries(QStringLiteral("users/list/search")).size(), 2, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!users.isFetching(), 10000);
    const auto queries = fixture->queries(QStringLiteral("users/list/search"));
    // The new text starts at page 1 and does not continue the paging of the old one, and the final
    // list holds no row from the outdated answer.
    QVERIFY(queries.at(1).contains({"page", "1"}));
    QVERIFY(queries.at(1).value(1).second.contains("Casey"));
    QCOMPARE(names(users), QStringList{"Casey Nguyen"});
}

void MultiSelectTest::failedPageAskedAgain()
{
    // Page 1 succeeds, the next request fails with status 500, and the third succeeds. An unforced
    // search() with unchanged text asks for the next page, so the failure falls on page 2.
    fixture->server.script("GET", QStringLiteral("fuel-cards/list/search"),
                           {QJsonObject{{"pass", true}}, answer(500), QJsonObject{{"pass", true}}});
    SearchMultiComboBoxModel cards(QStringLiteral("fuel-cards"), QStringLiteral("driverId"), QStringLiteral("id"),
                                   {QStringLiteral("cardNumber")}, nullptr);
    for (int i = 0; i < 3; ++i) {
        cards.search();
        QTRY_VERIFY_WITH_TIMEOUT(!cards.isFetching(), 10000);
    }
    const auto queries = fixture->queries(QStringLiteral("fuel-cards/list/search"));
    QCOMPARE(queries.size(), 3);
    QCOMPARE(queries.at(1).last(), (QPair<QString, QString>{"page", "2"}));
    // The failed request did not move the page on. Had it done so, the third query would ask for
    // page 3 and twenty rows would be missing from the 40 expected below.
    QCOMPARE(queries.at(2).last(), (QPair<QString, QString>{"page", "2"}));
    QCOMPARE(cards.rowCount(), 40);
}

// The box closed after a search empties the text and asks for page 1 once, even
// with a view attached that asks for more rows at every reset and insertion (the
// model tester does, as item views do).
void MultiSelectTest::closingAfterASearchAsksOnce()
{
    const QString path = QStringLiteral("fuel-cards/list/search");
    SearchMultiComboBoxModel cards(QStringLiteral("fuel-cards"), QStringLiteral("truckId"), QStringLiteral("id"),
                                   {QStringLiteral("rfid"), QStringLiteral("cardNumber")}, nullptr);
    cards.setSearchText(QStringLiteral("12"));
    cards.search();
    QTRY_VERIFY_WITH_TIMEOUT(!cards.isFetching(), 10000);
    QAbstractItemModelTester tester(&cards, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The tester may ask for more rows as soon as it is attached, so this waits for such a request
    // to end before the queries are counted.
    QTRY_VERIFY_WITH_TIMEOUT(!cards.isFetching(), 10000);
    const qsizetype before = fixture->queries(path).size();

    cards.setSearchText(QString());
    cards.search();
    QTRY_VERIFY_WITH_TIMEOUT(!cards.isFetching(), 10000);
    const auto queries = fixture->queries(path);
    // Exactly one more query, for page 1 and without a $cont condition as the text is empty. The
    // calls for more rows that the tester makes while the list is reset and refilled must not turn
    // into a request for page 2.
    QCOMPARE(queries.size(), before + 1);
    QVERIFY(queries.last().contains({"page", "1"}));
    QVERIFY(!queries.last().value(1).second.contains(QLatin1String("$cont")));
    QCOMPARE(cards.page(), 1);
    QCOMPARE(cards.rowCount(), int(SearchMultiComboBoxModel::PageSize));
}

void MultiSelectTest::consolidation()
{
    SearchMultiComboBoxModel users(QStringLiteral("users"), QString(), QStringLiteral("id"), {QStringLiteral("name")}, nullptr);
    QAbstractItemModelTester tester(&users, QAbstractItemModelTester::FailureReportingMode::QtTest);
    users.search();
    QTRY_VERIFY_WITH_TIMEOUT(!users.isFetching(), 10000);
    QVERIFY(users.rowCount() >= 5);
    QSignalSpy display(&users, &SearchMultiComboBoxModel::displayTextChanged);

    // These are plain indexes, not persistent ones. They serve for both setData calls because
    // checking leaves the rows where they are; after sortCheckedToTop rows have moved and must be
    // looked up again.
    const QModelIndex casey = users.index(rowOf(users, "Casey Nguyen"), 0);
    const QModelIndex avery = users.index(rowOf(users, "Avery Stone"), 0);
    QVERIFY(users.setData(casey, true, MultiComboBoxModel::CheckedRole));
    QVERIFY(users.setData(avery, true, MultiComboBoxModel::CheckedRole));
    QCOMPARE(users.displayText(), QString()); // not before the list closes
    QVERIFY(users.checkedValues().isEmpty());
    // Stands for the closing of the list. Newly checked rows join the selection here, sorted by
    // name and not by the order of checking: Casey was checked first, yet Avery comes first. A
    // single display signal covers both.
    users.sortCheckedToTop();
    QCOMPARE(display.size(), 1);
    QCOMPARE(users.displayText(), QStringLiteral("Avery Stone, Casey Nguyen"));
    QCOMPARE(names(users).mid(0, 2), (QStringList{"Avery Stone", "Casey Nguyen"}));
    QCOMPARE(names(users).count("Casey Nguyen"), 1); // not listed twice
    for (int row = 2; row < users.rowCount(); ++row)
        QVERIFY(!users.index(row, 0).data(MultiComboBoxModel::CheckedRole).toBool());
    const QString averyId = users.checkedItems().first().second;
    QCOMPARE(users.checkedValuesAsJson(QStringLiteral("id")).first().toMap().value("id").toString(), averyId);

    // Checked and unchecked again before closing: nothing changes.
    const QModelIndex blake = users.index(rowOf(users, "Blake Rivera"), 0);
    QVERIFY(users.setData(blake, true, MultiComboBoxModel::CheckedRole));
    QVERIFY(users.setData(blake, false, MultiComboBoxModel::CheckedRole));
    users.sortCheckedToTop();
    QCOMPARE(display.size(), 1);

    // Unchecking a selected item counts at once and leaves at closing.
    QVERIFY(users.setData(users.index(0, 0), false, MultiComboBoxModel::CheckedRole));
    // Unlike checking, unchecking a selected item changes the display text at once. The row itself
    // is dropped from the top only by the next sortCheckedToTop, so the list does not jump while
    // it is open.
    QCOMPARE(users.displayText(), QStringLiteral("Casey Nguyen"));
    users.sortCheckedToTop();
    QCOMPARE(names(users).first(), QStringLiteral("Casey Nguyen"));
    QCOMPARE(users.checkedValues().size(), 1);

    // A later search never lists a selected record in the results.
    users.search(true);
    QTRY_VERIFY_WITH_TIMEOUT(!users.isFetching(), 10000);
    QCOMPARE(names(users).count("Casey Nguyen"), 1);
}

void MultiSelectTest::savedSelectionAndClear()
{
    SearchMultiComboBoxModel users(QStringLiteral("users"), QString(), QStringLiteral("id"), {QStringLiteral("name")}, nullptr);
    QAbstractItemModelTester tester(&users, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy display(&users, &SearchMultiComboBoxModel::displayTextChanged);
    users.setCheckedItems({});
    // Replacing an empty selection with an empty one is no change and emits nothing.
    QCOMPARE(display.size(), 0);
    users.setCheckedItems({{"Zed", "9"}, {"Amy", "4"}});
    QCOMPARE(display.size(), 1);
    // Saved items are sorted by name whatever order they come in, and the values follow that
    // order: "4" for Amy, then "9" for Zed. They stay text, as they were passed in.
    QCOMPARE(users.displayText(), QStringLiteral("Amy, Zed"));
    QCOMPARE(users.checkedValues(), (QVariantList{QStringLiteral("4"), QStringLiteral("9")}));

    QSignalSpy text(&users, &SearchMultiComboBoxModel::searchTextChanged);
    users.setSearchText(QStringLiteral("a"));
    users.clear();
    // One signal for setting the text and one for clear() emptying it.
    QCOMPARE(text.size(), 2);
    QCOMPARE(users.searchText(), QString());
    QCOMPARE(users.rowCount(), 0);
    QCOMPARE(users.displayText(), QString());
    // Page 0 is the state before any search, so clear() forgets the paging along with the rows,
    // the text and the selection.
    QCOMPARE(users.page(), 0);
}

// Runs the tests under a QCoreApplication, so no display is needed. There is still an event loop,
// which the waits depend on to let replies arrive.
QTEST_GUILESS_MAIN(MultiSelectTest)
#include "tst_multiselect.moc"
