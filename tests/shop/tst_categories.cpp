// The built-in part and service categories and the tree models over them: the
// list's shape (expected values typed from the catalogue, never read back from the
// list), the tree builder's placement rules, and the models' indexes, search and
// level stepping, under QAbstractItemModelTester.
#include "gui/models/shop/categorieslistmodel.h"
#include "gui/models/shop/categoriestreemodel.h"
#include "gui/models/shop/categorytreeitem.h"
#include "gui/models/shop/partcategorylist.h"

#include <QAbstractItemModelTester>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

namespace {

// A text without a blank comes back whole, because indexOf() gives -1 and left() with a negative
// length returns everything. "1.1.2. Screw" gives "1.1.2.", trailing dot included.
QString codeOf(const QString &text)
{
    return text.left(text.indexOf(QLatin1Char(' ')));
}

// "10.2.1." gives {10, 2, 1}; SkipEmptyParts drops the empty piece after the trailing dot. As
// numbers 9 sorts before 10, which a comparison of the strings would turn round.
QList<int> numbersOf(const QString &code)
{
    QList<int> numbers;
    for (const QString &part : code.split(QLatin1Char('.'), Qt::SkipEmptyParts))
        numbers << part.toInt();
    return numbers;
}

// "a(b c(d))": the codes of an item's children, each followed by its own children.
QString shape(const QAbstractItemModel &model, const QModelIndex &parent = {})
{
    QStringList parts;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        QString part = index.data(CategoryTreeItem::ID).toString();
        // Brackets appear only around children, so a leaf is its bare code. An item with an empty
        // code still adds an empty part, which shows up as a lone joining blank.
        if (model.rowCount(index) > 0)
            part += QLatin1Char('(') + shape(model, index) + QLatin1Char(')');
        parts << part;
    }
    return parts.join(QLatin1Char(' '));
}

// Counts everything below parent but not parent itself, so a caller that wants the root included
// adds 1.
int itemCount(const QAbstractItemModel &model, const QModelIndex &parent = {})
{
    int count = 0;
    for (int row = 0; row < model.rowCount(parent); ++row)
        count += 1 + itemCount(model, model.index(row, 0, parent));
    return count;
}

// Reads just the rows of the level the model shows at the moment, without descending into them.
QStringList rowCodes(const QAbstractItemModel &model)
{
    QStringList codes;
    for (int row = 0; row < model.rowCount(); ++row)
        codes << model.index(row, 0).data(CategoryTreeItem::ID).toString();
    return codes;
}

const QStringList kLevelOne{
    QStringLiteral("1. Service and maintenance"), QStringLiteral("2. Engine, engine mounting, and equipment"),
    QStringLiteral("3. Electric systems and instruments"), QStringLiteral("4. Transmission"),
    QStringLiteral("5. Brakes"), QStringLiteral("6. Axles, Suspensions, and steering"),
    QStringLiteral("7. Frame, springs, shocks, and wheels"), QStringLiteral("8. Body, can and interior"),
    QStringLiteral("9. Miscellaneous"), QStringLiteral("10. Tires"), QStringLiteral("11. After Treatment"),
    QStringLiteral("12. APU"), QStringLiteral("13. Trailers"), QStringLiteral("14. Shop supply")};

} // namespace

// QtTest runs the private slots in the order declared here. A slot ending in _data is not a test
// of its own: it fills the table for the slot of the same name, which then runs once per row.
class TestCategories : public QObject
{
    Q_OBJECT

private slots:
    void listEntries_data();
    void listEntries();
    void listShape();
    void listNames_data();
    void listNames();
    void builderPlacement_data();
    void builderPlacement();
    void newModel();
    void itemValues_data();
    void itemValues();
    void hasNext_data();
    void hasNext();
    void steppingThroughLevels();
    void resetsThatChangeNothing_data();
    void resetsThatChangeNothing();
    void match_data();
    void match();
    void invalidInput();
};

void TestCategories::listEntries_data()
{
    // Columns have to exist before the first newRow(), and each QFETCH must repeat the column's
    // name and type exactly.
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("text");
    QTest::newRow("first") << 1 << "1. Service and maintenance";
    QTest::newRow("second") << 2 << "1.1. Parts for fastening, spacing, locking and support";
    // Positions count from 1. The list starts 1., 1.1., 1.1.1., 1.1.2., so position 4 is "1.1.2."
    // and, with no 1.1.3., position 5 is already "1.1.4.".
    QTest::newRow("before the gap at 1.1.3.") << 4 << "1.1.2. Screw";
    QTest::newRow("after the gap at 1.1.3.") << 5 << "1.1.4. Nut";
    QTest::newRow("last of 9.") << 454 << "9.9.9. Miscellaneous";
    QTest::newRow("10. without sub-categories") << 455 << "10. Tires";
    QTest::newRow("11. right after 10.") << 456 << "11. After Treatment";
    // From 11. at 456 the tail is 5 entries for 11., 5 for 12., 5 for 13. and one for 14., which
    // ends at 471.
    QTest::newRow("last") << 471 << "14. Shop supply";
}

void TestCategories::listEntries()
{
    QFETCH(int, position);
    QFETCH(QString, text);
    // Must come before the lookup: a failed QCOMPARE leaves the function, so at() is not reached
    // with a position beyond a list that has become too short.
    QCOMPARE(partCategoryList.size(), 471);
    QCOMPARE(partCategoryList.at(position - 1), text);
}

void TestCategories::listShape()
{
    // Indexed by depth minus 1. The pattern below admits one to three numbers and is checked
    // before the count is raised, so the index stays within 0 to 2.
    QList<int> perLevel{0, 0, 0};
    QSet<QString> codes;
    QStringList shallowLeaves;
    int leaves = 0;
    // Level 1 runs from 1 to 14 without leading zeros, and each deeper number is a single digit
    // from 0 to 9. An entry can therefore have ten children at most, and a code such as "1.10."
    // fails here.
    const QRegularExpression codeForm(QStringLiteral("^(1[0-4]|[1-9])\\.([0-9]\\.){0,2}$"));
    for (int i = 0; i < partCategoryList.size(); ++i) {
        const QString &text = partCategoryList.at(i);
        const QString code = codeOf(text);
        QVERIFY2(codeForm.match(code).hasMatch(), qPrintable(text));
        QVERIFY2(!codes.contains(code), qPrintable(text));
        codes.insert(code);
        // A doubled blank after the code would leave codeOf() unchanged but give the name a
        // leading blank, so the texts are checked as well as the codes.
        QVERIFY2(text.trimmed() == text && !text.contains(QLatin1String("  ")) && text.size() <= 91,
                 qPrintable(text));
        const QList<int> numbers = numbersOf(code);
        ++perLevel[numbers.size() - 1];
        // Depth first and ascending: every code is greater than the one before it,
        // and its parent code stands somewhere before it.
        if (i > 0)
            QVERIFY2(numbersOf(codeOf(partCategoryList.at(i - 1))) < numbers, qPrintable(text));
        // Searching back from -2 starts left of the trailing dot. For "1.1.2." it finds the dot at
        // index 3, and left(4) gives the parent code "1.1.".
        if (numbers.size() > 1)
            QVERIFY2(codes.contains(code.left(code.lastIndexOf(QLatin1Char('.'), -2) + 1)), qPrintable(text));
        // Since the order is depth first, looking at the next entry is enough: a first child would
        // stand right there. The trailing dot matters, as "10." does not start with "1." but would
        // start with "1".
        const bool leaf =
            i + 1 == partCategoryList.size() || !codeOf(partCategoryList.at(i + 1)).startsWith(code);
        if (leaf) {
            ++leaves;
            // Collects the leaves that end above level 3, which are selectable categories although
            // they have a short code.
            if (numbers.size() < 3)
                shallowLeaves << code;
        }
    }
    // The totals depend on each other: 14 + 84 + 373 = 471 entries, and the 373 on level 3 plus
    // the 20 shallow leaves listed below make 393 leaves. Adding or removing a category means
    // changing several of them together.
    QCOMPARE(perLevel, (QList<int>{14, 84, 373}));
    QCOMPARE(leaves, 393);
    QCOMPARE(shallowLeaves, (QStringList{"2.0.", "3.0.", "4.0.", "5.0.", "7.0.", "9.3.", "10.", "11.0.", "11.1.",
                                         "11.2.", "11.3.", "12.0.", "12.1.", "12.2.", "12.3.", "13.1.", "13.2.",
                                         "13.3.", "13.4.", "14."}));
    // The numbering has gaps, so a row cannot be worked out from a code: "1.1.4." is the third
    // child of "1.1.", at row 2.
    QVERIFY(!codes.contains(QStringLiteral("1.1.3.")));
    QVERIFY(!codes.contains(QStringLiteral("3.4.")));
}

void TestCategories::listNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("codes");
    // A name does not identify a category, as this one belongs to both "1." and "1.7."; the code
    // does.
    QTest::newRow("Service and maintenance") << "Service and maintenance" << QStringList{"1.", "1.7."};
    QTest::newRow("Tires") << "Tires" << QStringList{"10."};
}

void TestCategories::listNames()
{
    QFETCH(QString, name);
    QFETCH(QStringList, codes);
    QStringList found;
    int miscellaneous = 0;
    int general = 0;
    for (const QString &text : partCategoryList) {
        const QString own = text.mid(text.indexOf(QLatin1Char(' ')) + 1);
        if (own == name)
            found << codeOf(text);
        // The comparison adds 1 or 0. Both totals are taken over the whole list in each data row,
        // whatever name is being looked for.
        miscellaneous += own == QLatin1String("Miscellaneous");
        general += own == QLatin1String("General");
    }
    QCOMPARE(found, codes);
    QCOMPARE(miscellaneous, 68);
    QCOMPARE(general, 12);
}

void TestCategories::builderPlacement_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("expected");
    // The expected string is in the notation of shape(). Here "1.2." closes the level opened by
    // "1.1.1." and "2." closes the one opened by "1.1.".
    QTest::newRow("two levels and back")
        << QStringList{"1. A", "1.1. B", "1.1.1. C", "1.1.2. D", "1.2. E", "2. F"} << "1.(1.1.(1.1.1. 1.1.2.) 1.2.) 2.";
    // The first blank stands at 2 in "9. A" but at 3 in "10. C", and still they are siblings, as
    // are "10." and "11.". The real list has the same passage from "9.9.9." to "10." and "11.". A
    // text that skips a level, like "9.9.9.", goes directly under "9.".
    QTest::newRow("equal positions in a row stay siblings")
        << QStringList{"9. A", "9.9.9. B", "10. C", "11. D", "11.0. E", "12. F"}
        << "9.(9.9.9.) 10. 11.(11.0.) 12.";
    QTest::newRow("texts without a space are skipped")
        << QStringList{"1. A", "garbage", "", "1.1. B"} << "1.(1.1.)";
    QTest::newRow("a text with empty parts is kept") << QStringList{"1.  A"} << "1.";
    // The second item has an empty code, so the expected text ends with the blank that joins the
    // two siblings.
    QTest::newRow("a leading blank lies under the root") << QStringList{"1. A", " B"} << "1. ";
    QTest::newRow("a first text deeper than the root") << QStringList{"1.1. B", "1.1.1. C"} << "1.1.(1.1.1.)";
    // The first blanks stand at 3, 3, 5, 1 and 2. "1" lies further left than the first text and
    // still becomes a top-level row; "2." lies further right than "1" and so becomes its child,
    // whatever the numbers say.
    QTest::newRow("a climb above the root") << QStringList{"10. A", "11. B", "11.1. C", "1 D", "2. E"}
                                             << "10. 11.(11.1.) 1(2.)";
    QTest::newRow("empty list") << QStringList{} << "";
}

void TestCategories::builderPlacement()
{
    QFETCH(QStringList, texts);
    QFETCH(QString, expected);
    CategoriesTreeModel model(texts);
    // The tester examines the model as soon as it is constructed and reports a breach as a failure
    // of the running test. Being declared after the model, it is destroyed before it.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(shape(model), expected);
}

void TestCategories::newModel()
{
    CategoriesTreeModel tree(partCategoryList);
    CategoriesListModel list;
    // The element type is spelled out because the two pointers have different types, from which no
    // common one would be deduced.
    for (QAbstractItemModel *model : std::initializer_list<QAbstractItemModel *>{&tree, &list}) {
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model->rowCount(), 14);
        QCOMPARE(model->columnCount(), 1);
        QStringList names;
        // key() turns the role name back into its number. For an unknown name it would return 0,
        // the display role, so the comparison of roleNames() below is what proves that the name
        // exists.
        for (int row = 0; row < model->rowCount(); ++row)
            names << model->index(row, 0).data(model->roleNames().key("categoryName")).toString();
        QCOMPARE(names, kLevelOne);
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Categories"));
        // The 471 entries plus the root, which itemCount() leaves out.
        QCOMPARE(itemCount(*model) + 1, 472);
        QCOMPARE(model->roleNames(), (QHash<int, QByteArray>{{0, "categoryName"}, {256, "categoryId"}}));
    }
    // The cut at 44 characters falls just after the first digit of the sixth level-3 code: 3 + 5
    // characters for the two opening levels, 5 times 7 for the codes with their blanks, and 1.
    QCOMPARE(shape(tree).left(44), QStringLiteral("1.(1.1.(1.1.1. 1.1.2. 1.1.4. 1.1.5. 1.1.6. 1"));
}

void TestCategories::itemValues_data()
{
    // One row number per level, counted from 0 and independent of the digits in the code: {0, 0,
    // 1} leads through "1." and "1.1." to "1.1.2.".
    QTest::addColumn<QList<int>>("path");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("id");
    // Differs from id for items that have sub-categories: there it is an invalid QVariant, and
    // only a leaf returns its code.
    QTest::addColumn<QVariant>("categoryId");
    QTest::newRow("1. with sub-categories") << QList<int>{0} << "1. Service and maintenance" << QVariant("1.")
                                            << QVariant();
    QTest::newRow("10. without") << QList<int>{9} << "10. Tires" << QVariant("10.") << QVariant("10.");
    QTest::newRow("1.1.2.") << QList<int>{0, 0, 1} << "1.1.2. Screw" << QVariant("1.1.2.") << QVariant("1.1.2.");
    QTest::newRow("11.0. a level-2 leaf") << QList<int>{10, 0} << "11.0. Detroit" << QVariant("11.0.")
                                          << QVariant("11.0.");
    QTest::newRow("8.8.4.") << QList<int>{7, 8, 2} << "8.8.4. Seat belt and other restraining systems"
                            << QVariant("8.8.4.") << QVariant("8.8.4.");
}

void TestCategories::itemValues()
{
    QFETCH(QList<int>, path);
    QFETCH(QString, name);
    QFETCH(QVariant, id);
    QFETCH(QVariant, categoryId);
    CategoriesTreeModel model(partCategoryList);
    QModelIndex index;
    for (int row : path)
        index = model.index(row, 0, index);
    QVERIFY(index.isValid());
    QCOMPARE(index.data(CategoryTreeItem::Name).toString(), name);
    QCOMPARE(index.data(Qt::DisplayRole).toString(), name);
    QCOMPARE(index.data(CategoryTreeItem::ID), id);
    // Compared as QVariant on purpose of the invalid case: after toString() a missing value and an
    // empty text would look the same.
    QCOMPARE(index.data(CategoryTreeItem::CategoryId), categoryId);
    QVERIFY(!index.data(Qt::UserRole + 2).isValid());
    QCOMPARE(model.flags(index), Qt::ItemIsEnabled | Qt::ItemIsSelectable);
}

void TestCategories::hasNext_data()
{
    QTest::addColumn<QString>("categoryId");
    QTest::addColumn<bool>("expected");
    QTest::newRow("empty") << "" << false;
    QTest::newRow("level 3") << "1.1.1." << false;
    QTest::newRow("10. without sub-categories") << "10." << false;
    // Codes have to match in full. "1.1." has sub-categories, yet "1.1" without its last dot is
    // unknown and gives false.
    QTest::newRow("without the trailing dot") << "1.1" << false;
    QTest::newRow("1.") << "1." << true;
    QTest::newRow("11.") << "11." << true;
    QTest::newRow("a dot") << "." << false;
    QTest::newRow("double dot") << "1.." << false;
    QTest::newRow("unknown level 1") << "99." << false;
    QTest::newRow("200 characters") << QString(200, QLatin1Char('1')) << false;
}

void TestCategories::hasNext()
{
    QFETCH(QString, categoryId);
    QFETCH(bool, expected);
    CategoriesListModel model;
    QCOMPARE(model.hasNext(categoryId), expected);
    // The answer does not depend on the level shown.
    model.resetModel(QStringLiteral("8.8."));
    QCOMPARE(model.hasNext(categoryId), expected);
}

void TestCategories::steppingThroughLevels()
{
    CategoriesListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Counts completed resets; the total at the end shows that each of the seven reset calls below
    // caused exactly one.
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    const auto header = [&model] { return model.headerData(0, Qt::Horizontal).toString(); };

    model.resetModel(QStringLiteral("1."));
    QCOMPARE(rowCodes(model), (QStringList{"1.1.", "1.2.", "1.3.", "1.4.", "1.5.", "1.6.", "1.7.", "1.8.", "1.9."}));
    QCOMPARE(header(), QStringLiteral("1. Service and maintenance"));
    model.resetModel(QStringLiteral("1.1."));
    QCOMPARE(rowCodes(model), (QStringList{"1.1.1.", "1.1.2.", "1.1.4.", "1.1.5.", "1.1.6.", "1.1.7."}));
    QCOMPARE(header(), QStringLiteral("1.1. Parts for fastening, spacing, locking and support"));
    // The level's rows are leaves: no children below the current root's rows.
    QCOMPARE(model.rowCount(model.index(0, 0)), 0);
    QVERIFY(!model.parent(model.index(0, 0)).isValid());
    // resetHeader() is the way up: it takes the code of the entry in the header and shows the
    // level which contains that entry. "1.1." leads back to the nine rows of "1.", and "1." to the
    // 14 of level 1.
    model.resetHeader(QStringLiteral("1.1."));
    QCOMPARE(model.rowCount(), 9);
    QCOMPARE(header(), QStringLiteral("1. Service and maintenance"));
    model.resetHeader(QStringLiteral("1."));
    QCOMPARE(rowCodes(model).size(), 14);
    QCOMPARE(header(), QStringLiteral("Categories"));
    // A level-2 code can be opened straight from level 1, without passing through "2." first.
    model.resetModel(QStringLiteral("2.1."));
    QCOMPARE(model.rowCount(), 9);
    QCOMPARE(rowCodes(model).first(), QStringLiteral("2.1.1."));
    model.resetHeader(QString());
    QCOMPARE(model.rowCount(), 14);
    model.resetModel(QString());
    QCOMPARE(model.rowCount(), 14);
    QCOMPARE(resets.count(), 7);
}

void TestCategories::resetsThatChangeNothing_data()
{
    QTest::addColumn<bool>("header");
    QTest::addColumn<QString>("categoryId");
    QTest::newRow("model: a leaf") << false << "1.1.2.";
    QTest::newRow("model: a level-1 leaf") << false << "10.";
    QTest::newRow("model: without the dot") << false << "1.1";
    QTest::newRow("model: a dot") << false << ".";
    QTest::newRow("model: 99.") << false << "99.";
    QTest::newRow("model: 200 characters") << false << QString(200, QLatin1Char('9'));
    QTest::newRow("header: unknown") << true << "1..";
    QTest::newRow("header: a dot") << true << ".";
    QTest::newRow("header: 99.") << true << "99.";
}

void TestCategories::resetsThatChangeNothing()
{
    QFETCH(bool, header);
    QFETCH(QString, categoryId);
    CategoriesListModel model;
    // Starting at "3." makes an unwanted jump visible: level 1 would have 14 rows, while "3." has
    // nine, 3.0. to 3.9. without 3.4.
    model.resetModel(QStringLiteral("3."));
    // Created after the reset above, so that one is not counted. Watching the signal sent before a
    // reset also catches one that begins and ends with the same content.
    QSignalSpy aboutToReset(&model, &QAbstractItemModel::modelAboutToBeReset);
    if (header)
        model.resetHeader(categoryId);
    else
        model.resetModel(categoryId);
    QCOMPARE(aboutToReset.count(), 0);
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("3. Electric systems and instruments"));
    QCOMPARE(model.rowCount(), 9);
}

void TestCategories::match_data()
{
    QTest::addColumn<QString>("shownLevel");
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("found");
    // A row of -1 together with an empty found text stands for an invalid index, that is, no hit.
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("parentText");
    const int leafRole = CategoryTreeItem::CategoryId;
    const int idRole = CategoryTreeItem::ID;
    QTest::newRow("a leaf by code") << "" << leafRole << QVariant("1.1.2.") << "1.1.2. Screw" << 1
                                    << "1.1. Parts for fastening, spacing, locking and support";
    // "1.1.2." and many other leaf codes contain "1.", and still nothing is found, so values are
    // compared for equality even though the test passes MatchContains.
    QTest::newRow("1. has no leaf code") << "" << leafRole << QVariant("1.") << "" << -1 << "";
    QTest::newRow("1. by ID") << "" << idRole << QVariant("1.") << "1. Service and maintenance" << 0 << "";
    QTest::newRow("8.8.4.") << "" << leafRole << QVariant("8.8.4.")
                            << "8.8.4. Seat belt and other restraining systems" << 2 << "8.8. Interior equipment";
    QTest::newRow("by name") << "" << int(CategoryTreeItem::Name) << QVariant("10. Tires") << "10. Tires" << 9 << "";
    QTest::newRow("bytes never equal a text") << "" << leafRole << QVariant(QByteArray("1.1.2.")) << "" << -1 << "";
    QTest::newRow("empty code") << "" << leafRole << QVariant("") << "" << -1 << "";
    // The search covers the shown level and what lies below it, so with "1." open a code from "2."
    // is not found, while the next row finds one two levels down.
    QTest::newRow("another branch after a reset") << "1." << leafRole << QVariant("2.1.1.") << "" << -1 << "";
    QTest::newRow("below the shown level") << "1." << leafRole << QVariant("1.1.2.") << "1.1.2. Screw" << 1
                                           << "1.1. Parts for fastening, spacing, locking and support";
}

void TestCategories::match()
{
    QFETCH(QString, shownLevel);
    QFETCH(int, role);
    QFETCH(QVariant, value);
    QFETCH(QString, found);
    QFETCH(int, row);
    QFETCH(QString, parentText);
    CategoriesListModel model;
    model.resetModel(shownLevel);
    const QModelIndexList hits = model.match(QModelIndex(), role, value, -1, Qt::MatchContains);
    // There is one entry even when nothing matches, and it is then an invalid index. Code that
    // uses the result has to test isValid(), not whether the list is empty.
    QCOMPARE(hits.size(), 1);
    QCOMPARE(hits.first().isValid(), !found.isEmpty());
    QCOMPARE(hits.first().data(CategoryTreeItem::Name).toString(), found);
    QCOMPARE(hits.first().row(), row);
    // A hit on the shown level has an invalid parent, as does an invalid hit; both read as an
    // empty text, which is why those rows expect "".
    QCOMPARE(model.parent(hits.first()).data(CategoryTreeItem::Name).toString(), parentText);
}

void TestCategories::invalidInput()
{
    CategoriesTreeModel model(partCategoryList);
    QCOMPARE(model.flags(QModelIndex()), Qt::NoItemFlags);
    QVERIFY(!model.data(QModelIndex(), Qt::DisplayRole).isValid());
    QVERIFY(!model.headerData(0, Qt::Vertical).isValid());
    QVERIFY(!model.headerData(1, Qt::Horizontal).isValid());
    // Rows 0 to 13 and column 0 exist on level 1, so 14, column 1 and -1 are the nearest values
    // outside.
    QVERIFY(!model.index(14, 0).isValid());
    QVERIFY(!model.index(0, 1).isValid());
    QVERIFY(!model.index(-1, 0).isValid());
}

// Runs on QCoreApplication, so no display is needed. The moc include has to follow because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestCategories)
#include "tst_categories.moc"
