// The rights tree of the staff user editor and its visible-rows filter.
#include "temporaryhome.h"

#include "core/rights/rightschecker.h"
#include "core/settings/configurationmanager.h"
#include "gui/models/users/userrightstreefiltermodel.h"
#include "gui/models/users/userrightstreemodel.h"

#include <QAbstractItemModelTester>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

using Model = UserRightsTreeModel;

// The setting goes into the process-wide ConfigurationManager, so a value written by one test row
// is still there for the next; init() restores the three switches these tests touch.
void setSwitch(ConfigurationManager::ConfigurationName name, bool on)
{
    ConfigurationManager::instance().setValue(name, on, 0, true);
}

QList<int> catalogueRights()
{
    // Sorted by number, because known() walks this list and hands its order on to the expected
    // columns.
    QList<int> rights;
    for (const RightsChecker::RightDefinition &definition : RightsChecker::instance().catalogue())
        rights.append(definition.right);
    std::sort(rights.begin(), rights.end());
    return rights;
}

// The rights among `numbers` that the catalogue knows.
QList<int> known(const QList<int> &numbers)
{
    // Walking the catalogue instead of `numbers` gives an ascending result without duplicates, and
    // a number the catalogue lacks simply drops out.
    QList<int> out;
    for (int right : catalogueRights())
        if (numbers.contains(right))
            out.append(right);
    return out;
}

QList<int> range(int from, int to)
{
    // Both ends are included: range(0, 7) gives eight numbers, the rights of one mask byte. With
    // from above to the list is empty.
    QList<int> out;
    for (int i = from; i <= to; ++i)
        out.append(i);
    return out;
}

QStringList titlesOf(const QList<int> &rights)
{
    // The titles are sorted because the tree lists rights by group while the catalogue has its own
    // order; fillFromMask() sorts what it saw the same way before comparing.
    QStringList titles;
    for (const RightsChecker::RightDefinition &definition : RightsChecker::instance().catalogue())
        if (rights.contains(definition.right))
            titles.append(definition.title);
    titles.sort();
    return titles;
}

// Every index of the tree, pre-order.
void collect(const QAbstractItemModel &model, const QModelIndex &parent, QList<QModelIndex> &out)
{
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        // The parent goes in before its children. setDataAnnouncesEveryNodeWhateverTheRole()
        // compares the n-th signal with the n-th entry, so this order is part of the check.
        out.append(index);
        collect(model, index, out);
    }
}

QList<QModelIndex> allIndexes(const QAbstractItemModel &model)
{
    QList<QModelIndex> out;
    collect(model, {}, out);
    return out;
}

QModelIndex find(const QAbstractItemModel &model, const QString &label, const QModelIndex &parent = {})
{
    // Depth first, and the first exact match wins: a group is found before anything below it, and
    // a whole subtree is searched before the next sibling. It needs only the abstract interface,
    // so it serves both the tree model and the filter.
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        if (index.data(Model::RightLabel).toString() == label)
            return index;
        const QModelIndex inner = find(model, label, index);
        if (inner.isValid())
            return inner;
    }
    // No match gives an invalid index, which the hiding test relies on to show that a node is gone
    // from the filter.
    return {};
}

int state(const QModelIndex &index)
{
    // Missing data turns into 0, which equals Qt::Unchecked, so an invalid index also reads as
    // unchecked. Check isValid() first where that matters.
    return index.data(Model::RightState).toInt();
}

// Groups must agree with their children after every fill and every full toggle.
bool groupsConsistent(const QAbstractItemModel &model, const QModelIndex &parent = {})
{
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        const int children = model.rowCount(index);
        // A node without children has nothing to agree with. Without this skip both flags below
        // would stay true and an ordinary unchecked right would be expected to be checked.
        if (children == 0)
            continue;
        // Children that are checked, checked and unchecked clear both flags, so the group must be
        // partial. A partial child clears both by itself, which carries the partial state up
        // through the levels.
        bool all = true;
        bool none = true;
        for (int c = 0; c < children; ++c) {
            const int s = state(model.index(c, 0, index));
            all = all && s == Qt::Checked;
            none = none && s == Qt::Unchecked;
        }
        const int expected = all ? Qt::Checked : none ? Qt::Unchecked : Qt::PartiallyChecked;
        if (state(index) != expected || !groupsConsistent(model, index))
            return false;
    }
    return true;
}

} // namespace

// Each test builds its own model, so the state they share is the RightsChecker and
// ConfigurationManager singletons and the temporary home. A slot ending in _data supplies the rows
// for the slot of the same name.
class UserRightsTreeTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void fillFromMask_data();
    void fillFromMask();
    void shapeAndRoles();
    void toggles_data();
    void toggles();
    void setDataAnnouncesEveryNodeWhateverTheRole();
    void switchesHideButKeepRights_data();
    void switchesHideButKeepRights();

private:
    // Held as a member so that it lasts from initTestCase() until the test object is destroyed,
    // after the last test.
    std::unique_ptr<TemporaryHome> m_home;
};

void UserRightsTreeTest::initTestCase()
{
    // Qt Test runs this once before anything else, so the home exists before init() writes the
    // first switch.
    m_home = std::make_unique<TemporaryHome>();
}

void UserRightsTreeTest::init()
{
    // Qt Test calls init() before each data row, not just each test function. These values are the
    // opposites of the ones switchesHideButKeepRights() sets, so a row starts with its node
    // visible.
    setSwitch(ConfigurationManager::HideShop, false);
    setSwitch(ConfigurationManager::EdiTendersEnabled, true);
    setSwitch(ConfigurationManager::SmartReportEnabled, true);
}

void UserRightsTreeTest::fillFromMask_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QList<int>>("checked"); // sorted right numbers that come back
    QTest::addColumn<QString>("hex");

    const QList<int> every = catalogueRights();
    const QString everyHex = RightsChecker::rightsToHex(every);
    QTest::newRow("empty") << QString() << QList<int>{} << QString();
    // Bits count from the high end of a byte, so 0x80 in the first byte is right 0. The mask sets
    // eight bits but 7f comes back: right 0 is not in the catalogue, and its bit is lost in the
    // round trip.
    QTest::newRow("first byte") << "ff" << known(range(0, 7)) << "7f";
    // 0x80 in byte 0 is right 0, and 0x40 in byte 1 is right 8 + 1 = 9. known() removes whichever
    // the catalogue lacks from both expectations.
    QTest::newRow("two bytes") << "8040" << known({0, 9}) << RightsChecker::rightsToHex(known({0, 9}));
    // Four more digits than the full catalogue needs, so two surplus bytes must be ignored and
    // must not lengthen the result.
    QTest::newRow("every bit") << QString(everyHex.size() + 4, QLatin1Char('f')) << every << everyHex;
    // An unreadable pair counts as a zero byte but keeps its place, so ff is still byte 1 and
    // means rights 8 to 15.
    QTest::newRow("not hex pair") << "zzff" << known(range(8, 15)) << RightsChecker::rightsToHex(known(range(8, 15)));
    // A lone last digit is read as the low half of its byte: f becomes 0f in byte 1, which is
    // rights 12 to 15.
    QTest::newRow("odd trailing digit") << "00f" << known(range(12, 15))
                                        << RightsChecker::rightsToHex(known(range(12, 15)));
}

void UserRightsTreeTest::fillFromMask()
{
    QFETCH(QString, mask);
    QFETCH(QList<int>, checked);
    QFETCH(QString, hex);

    Model model;
    // Attached before the fill so that it also watches the resets; a broken model rule is then
    // reported as a test failure.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.fillRightsTree(mask);

    QStringList seen;
    for (const QModelIndex &index : allIndexes(model)) {
        // Only leaves are compared with the expected rights, since the state of a group follows
        // from its children and is checked by groupsConsistent().
        if (model.rowCount(index) == 0 && state(index) == Qt::Checked)
            seen.append(index.data(Model::RightLabel).toString());
    }
    seen.sort();
    QCOMPARE(seen.join(u"|"), titlesOf(checked).join(u"|"));
    QVERIFY(groupsConsistent(model));
    QCOMPARE(model.rightsHex(), hex);
}

void UserRightsTreeTest::shapeAndRoles()
{
    Model model;
    // A new model has no rows until the first fillRightsTree().
    QCOMPARE(model.rowCount(), 0);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    model.fillRightsTree(QString());
    // One fill resets the model twice, so indexes taken before a fill must not be used after it.
    QCOMPARE(resets.count(), 2);

    // Top-level groups in catalogue order; inside a group sub-groups come before rights.
    const RightsChecker &checker = RightsChecker::instance();
    // The catalogue's root has no row of its own; its children are the top-level rows, whose
    // parent is therefore the invalid index.
    const auto *root = checker.rightsTree();
    QCOMPARE(model.rowCount(), int(root->children.size()));
    QCOMPARE(model.index(0, 0).data(Model::RightLabel).toString(),
             checker.groupTitles().value(root->children.first()->id));
    const QModelIndex assets = find(model, QStringLiteral("Assets"));
    QVERIFY(assets.isValid());
    QCOMPARE(model.index(0, 0, assets).data(Model::RightLabel).toString(), QStringLiteral("Drivers"));
    QVERIFY(model.rowCount(model.index(0, 0, assets)) > 0);
    const QModelIndex drivers = model.index(0, 0, assets);
    const QModelIndex firstRight = model.index(0, 0, drivers);
    QCOMPARE(model.rowCount(firstRight), 0);
    QCOMPARE(model.parent(firstRight), drivers);
    QCOMPARE(model.parent(assets), QModelIndex());

    QCOMPARE(model.columnCount(), 1);
    QCOMPARE(model.columnCount(assets), 1);
    // 50 is 2 + 16 + 32: editable, user-checkable and enabled, but not selectable. The invalid
    // index has no flags.
    QCOMPARE(int(model.flags(assets)), 50);
    QCOMPARE(int(model.flags({})), 0);
    // The roles start at Qt::UserRole + 1, which is 257. QML delegates reach them by these names,
    // so numbers and names are both pinned.
    QCOMPARE(model.roleNames(), (QHash<int, QByteArray>{{257, "state"}, {258, "label"}, {259, "visible"}}));
    const QVariant visible = assets.data(Model::RightVisible);
    // Visibility comes as an int, not a bool, and the type is pinned along with the value.
    QCOMPARE(visible.typeId(), QMetaType::Int);
    QCOMPARE(visible.toInt(), 1);
    QVERIFY(!assets.data(Qt::DisplayRole).isValid());
    QVERIFY(!model.data({}, Model::RightState).isValid());
    QVERIFY(!model.setData({}, Qt::Checked));
}

void UserRightsTreeTest::toggles_data()
{
    QTest::addColumn<QList<int>>("granted");  // rights held before the toggle
    QTest::addColumn<QString>("target");      // label of the node toggled
    QTest::addColumn<int>("newState");
    QTest::addColumn<QString>("group");       // a group whose state is checked afterwards
    QTest::addColumn<int>("groupState");
    QTest::addColumn<QString>("topGroup");
    QTest::addColumn<int>("topState");

    // The drivers group holds rights only; its last right closes it.
    const QList<RightsChecker::RightDefinition> group = RightsChecker::instance().groupRights(1);
    QList<int> everyDriverRight;
    for (const auto &definition : group)
        everyDriverRight.append(definition.right);
    // The group's rights without the last one, so that granting driverDelete is the step that
    // completes the group.
    const QList<int> driversButDelete = everyDriverRight.mid(0, everyDriverRight.size() - 1);
    const QString driverDelete = group.last().title;

    // Checking a group checks the rights below it. Assets holds more than Drivers, so it becomes
    // partial, not checked.
    QTest::newRow("check a group") << QList<int>{} << "Drivers" << int(Qt::Checked) << "Drivers"
                                   << int(Qt::Checked) << "Assets" << int(Qt::PartiallyChecked);
    QTest::newRow("last right checks the group") << driversButDelete << driverDelete << int(Qt::Checked)
                                                  << "Drivers" << int(Qt::Checked) << "Assets"
                                                  << int(Qt::PartiallyChecked);
    QTest::newRow("unchecking one makes it partial") << everyDriverRight << driverDelete << int(Qt::Unchecked)
                                                      << "Drivers" << int(Qt::PartiallyChecked) << "Assets"
                                                      << int(Qt::PartiallyChecked);
    // Drivers starts out partial through this one right; removing it must clear both levels above,
    // not leave them partial.
    QTest::newRow("unchecking the only one") << QList<int>{everyDriverRight.last()} << driverDelete
                                             << int(Qt::Unchecked) << "Drivers" << int(Qt::Unchecked)
                                             << "Assets" << int(Qt::Unchecked);
    // A partial state set by hand goes neither down to the rights nor up to Assets, so here a
    // group may disagree with its children.
    QTest::newRow("partial touches the node alone") << QList<int>{} << "Drivers" << int(Qt::PartiallyChecked)
                                                    << "Drivers" << int(Qt::PartiallyChecked) << "Assets"
                                                    << int(Qt::Unchecked);
}

void UserRightsTreeTest::toggles()
{
    QFETCH(QList<int>, granted);
    QFETCH(QString, target);
    QFETCH(int, newState);
    QFETCH(QString, group);
    QFETCH(int, groupState);
    QFETCH(QString, topGroup);
    QFETCH(int, topState);

    Model model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.fillRightsTree(RightsChecker::rightsToHex(granted));
    // The index is taken after the fill, whose resets would have invalidated an earlier one.
    const QModelIndex node = find(model, target);
    QVERIFY(node.isValid());
    QVERIFY(model.setData(node, newState, Model::RightState));

    QCOMPARE(state(node), newState);
    QCOMPARE(state(find(model, group)), groupState);
    QCOMPARE(state(find(model, topGroup)), topState);
    if (newState != Qt::PartiallyChecked)
        QVERIFY(groupsConsistent(model));
    if (newState == Qt::PartiallyChecked) {
        // Its rights stay as they were, and so does the mask.
        QCOMPARE(model.rightsHex(), RightsChecker::rightsToHex(granted));
        // The row that gets here starts without rights, so the first child must still be
        // unchecked.
        QCOMPARE(state(model.index(0, 0, node)), int(Qt::Unchecked));
    }
}

void UserRightsTreeTest::setDataAnnouncesEveryNodeWhateverTheRole()
{
    Model model;
    model.fillRightsTree(QString());
    const QList<QModelIndex> nodes = allIndexes(model);
    // Created after the fill, so only signals from setData() are counted.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    // The role is not consulted: a label write is a check-state write.
    const QModelIndex drivers = find(model, QStringLiteral("Drivers"));
    QVERIFY(model.setData(drivers, int(Qt::Checked), Model::RightLabel));
    QCOMPARE(drivers.data(Model::RightLabel).toString(), QStringLiteral("Drivers"));
    QCOMPARE(state(drivers), int(Qt::Checked));

    // One toggle announces the whole tree, including nodes whose state did not change, with one
    // signal per node in pre-order.
    QCOMPARE(changed.count(), nodes.size());
    for (int i = 0; i < nodes.size(); ++i) {
        const QModelIndex first = changed.at(i).at(0).value<QModelIndex>();
        // First and last index are the same, so each signal covers a single node; the reported
        // role is the state although the write named the label.
        QCOMPARE(first, changed.at(i).at(1).value<QModelIndex>());
        QCOMPARE(first, nodes.at(i));
        QCOMPARE(changed.at(i).at(2).value<QList<int>>(), QList<int>{Model::RightState});
    }
}

void UserRightsTreeTest::switchesHideButKeepRights_data()
{
    QTest::addColumn<int>("name");
    QTest::addColumn<bool>("value");
    QTest::addColumn<QString>("hidden");
    QTest::addColumn<int>("right"); // a right under (or being) the hidden node

    // HideShop hides when it is true, the two Enabled switches when they are false, so `value` is
    // the hiding value in each row.
    QTest::newRow("shop") << int(ConfigurationManager::HideShop) << true << "Shop"
                          << int(RightsChecker::instance().groupRights(36).first().right);
    QTest::newRow("edi tenders") << int(ConfigurationManager::EdiTendersEnabled) << false << "EDI Tenders"
                                 << int(RightsChecker::TendersView);
    QTest::newRow("smart report") << int(ConfigurationManager::SmartReportEnabled) << false << "Smart Report"
                                  << int(RightsChecker::SmartReport);
}

void UserRightsTreeTest::switchesHideButKeepRights()
{
    QFETCH(int, name);
    QFETCH(bool, value);
    QFETCH(QString, hidden);
    QFETCH(int, right);

    Model model;
    UserRightsTreeFilterModel filter;
    // The spy exists before setModel(), so the one signal counted below belongs to that call.
    QSignalSpy modelChanged(&filter, &UserRightsTreeFilterModel::modelChanged);
    filter.setModel(&model);
    QCOMPARE(filter.model(), &model);
    QCOMPARE(modelChanged.count(), 1);
    QAbstractItemModelTester tester(&filter, QAbstractItemModelTester::FailureReportingMode::QtTest);

    // The mask holds just the right under the node to be hidden, so losing it would show at once
    // in rightsHex().
    const QString mask = RightsChecker::rightsToHex({right});
    model.fillRightsTree(mask);
    QVERIFY(find(filter, hidden).isValid());

    // A switch takes effect at the next fill only.
    setSwitch(ConfigurationManager::ConfigurationName(name), value);
    QVERIFY(find(filter, hidden).isValid());
    model.fillRightsTree(mask);
    QVERIFY(!find(filter, hidden).isValid());
    // Only the filter drops the node. The tree model keeps it with visibility 0, and so its right
    // stays in the mask.
    const QModelIndex node = find(model, hidden);
    QVERIFY(node.isValid());
    QCOMPARE(node.data(Model::RightVisible).toInt(), 0);
    QCOMPARE(model.rightsHex(), mask);

    // Checking all from the top reaches the hidden rights too.
    const QModelIndex top = node.parent().isValid() ? node.parent() : node;
    // The hidden node may be nested or top-level itself; the climb ends at the ancestor whose
    // parent is the invalid index.
    QModelIndex topMost = top;
    while (topMost.parent().isValid())
        topMost = topMost.parent();
    // Clearing first empties the mask, so the right found after the second call can only come from
    // checking the top node. The default role will do, because setData() ignores the role.
    model.setData(topMost, int(Qt::Unchecked));
    QCOMPARE(model.rightsHex(), QString());
    model.setData(topMost, int(Qt::Checked));
    QVERIFY(RightsChecker::hasRightInHex(model.rightsHex(), RightsChecker::RightDefinition(right, {}, {}, 0)));
}

int main(int argc, char **argv)
{
    // Declared before the test object, so it is destroyed after it and the temporary home goes
    // while the application still exists.
    QGuiApplication app(argc, argv);
    UserRightsTreeTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_userrightstree.moc"
